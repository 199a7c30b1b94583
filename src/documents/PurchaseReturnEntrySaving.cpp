// The purchase return's saving, printing and clearing, and the loading of a
// stored return.

#include "PurchaseReturnEntry.h"

#include "Clock.h"
#include "Constants.h"
#include "DBAccountTransaction.h"
#include "DBProducts.h"
#include "DateLineEdit.h"
#include "EditableTableView.h"
#include "EntryFigures.h"
#include "EntryScreenParts.h"
#include "EntrySaveChoice.h"
#include "Label.h"
#include "LineEdit.h"
#include "Money.h"
#include "Numbering.h"
#include "PurchaseReturnModel.h"
#include "PurchaseReturnSummary.h"
#include "ScreenOpeners.h"
#include "ToastMessage.h"
#include "Transaction.h"

#include <QDateTime>

namespace {

const QString DATE_FORMAT = QStringLiteral("dd/MM/yyyy");
const QString CASH_LEDGER_NAME = QStringLiteral("CASH");

void error(const QString &text, QWidget *anchor, int offset = 350)
{
    ToastMessage::showError(text, offset, 1000, anchor);
}

} // namespace

void PurchaseReturnEntry::saveDialog()
{
    if (m_model->rowCount() == 0 || m_model->rowAt(0).itemName.isEmpty()) {
        error(tr("No item added"), this, 500);
        return;
    }
    if (m_ledger.ID < 1) {
        error(tr("No ledger selected"), this);
        return;
    }
    EntrySaveChoice::Flow flow;
    flow.modify = m_mode == ModifyReturn;
    // The supplier refunds a return: the receipt voucher settles it.
    flow.settleOpener = OpenerName::RECEIPT_FOR_BILL;
    flow.cashParty = m_ledger.LEDGER_NAME == CASH_LEDGER_NAME;
    flow.save = [this] { return m_mode == ModifyReturn ? saveModify() : saveNew(); };
    flow.saved = [this](bool *read) { return savedReturn(read); };
    flow.announceModified = [this] { emit signalPurchaseReturnModified(); };
    flow.reset = [this] { slotResetAll(); };
    EntrySaveChoice::askAndSave(this, flow);
}

AccountTransactionDelegate PurchaseReturnEntry::savedReturn(bool *read) const
{
    return EntryScreenParts::storedDocument(m_posted, read);
}

qint64 PurchaseReturnEntry::returnTimestamp() const
{
    return EntryScreenParts::typedDateTimestamp(m_date->text());
}

bool PurchaseReturnEntry::saveNew()
{
    runTotals();
    // Only read, never reserved: another return screen saved meanwhile took
    // the number shown when this one opened.
    const QString number = nextEntryNumber(TransactionType::PURCHASE_RETURN);
    m_entryNumber->setText(number);
    m_posted = Transaction::instance()->postPurchaseReturn(m_ledger, m_totals.documentLines, number,
                                                           m_partyNo->text().trimmed(), returnTimestamp(),
                                                           m_partyDate->text(), m_totals.totalText());
    if (m_posted)
        ToastMessage::showInfo(tr("Return Successful"), 350, 1000, this);
    else
        EntryScreenParts::showRefusal(tr("Return Failed"), m_posted, this);
    return m_posted.stored();
}

// The stored return stays with its supplier (the ledger of its LEDGER_ID)
// and keeps its time.
bool PurchaseReturnEntry::saveModify()
{
    runTotals();
    m_posted = Transaction::instance()->modifyPurchaseReturn(m_storedLines, m_bill, m_ledger, m_totals.documentLines,
                                                             m_partyDate->text(), m_partyNo->text().trimmed(),
                                                             m_totals.totalText());
    if (!m_posted)
        EntryScreenParts::showRefusal(tr("Modification Failed"), m_posted, this);
    return m_posted.stored();
}

// A new return's supplier goes with its name: the next return starts
// without one.
void PurchaseReturnEntry::slotResetAll()
{
    m_model->clearRows();
    m_model->appendBlankRows(1);
    m_entryNumber->setText(nextEntryNumber(TransactionType::PURCHASE_RETURN));
    m_name->clear();
    m_partyNo->clear();
    m_date->setDateText(Clock::today().toString(DATE_FORMAT));
    m_partyDate->setDateText(Clock::today().toString(DATE_FORMAT));
    m_summary->clearFigures();
    m_totals = PurchaseReturnFigures::Totals();
    m_pickedLines.clear();
    m_model->forgetBillLines();
    m_pickedSupplier = LedgerDelegate();
    if (m_mode != ModifyReturn)
        m_ledger = LedgerDelegate();
    m_name->setFocus();
}

// The lines' items and lots are read first: a return read in part fills
// nothing and is never shown (StoredRead).
void PurchaseReturnEntry::loadReturn()
{
    bool read = storedReadWhole();
    QHash<qint64, ItemDelegate> items;
    QHash<qint64, ItemStockDelegate> lots;
    for (int i = 0; read && i < m_storedLines.size(); ++i) {
        const StockTransactionDelegate &stored = m_storedLines.at(i);
        if (!lots.contains(stored.STOCK_ID))
            lots.insert(stored.STOCK_ID, DBProducts::instance()->itemStockById(stored.STOCK_ID, &read));
        if (read && !items.contains(stored.ITEM_ID))
            items.insert(stored.ITEM_ID, DBProducts::instance()->itemById(stored.ITEM_ID, &read));
    }
    noteStoredRead(read);
    if (!read)
        return;

    m_name->setText(m_ledger.ID > 0 ? m_ledger.LEDGER_NAME : m_bill.LEDGER_NAME);
    m_entryNumber->setText(m_bill.ENTRY_NO);
    m_partyNo->setText(m_bill.PARTY_NO);
    m_date->setDateText(QDateTime::fromMSecsSinceEpoch(m_bill.TIMESTAMP).date().toString(DATE_FORMAT));
    m_partyDate->setDateText(m_bill.BILL_DATE);
    // A stored line holds, as its previous values, what the return took of
    // its lot already: the grid then holds only a change of it.
    for (const StockTransactionDelegate &stored : qAsConst(m_storedLines)) {
        const ItemStockDelegate &lot = lots[stored.STOCK_ID];
        const ItemDelegate &item = items[stored.ITEM_ID];
        const qint64 count = qAbs(EntryFigures::wholeOrZero(stored.STOCK_COUNT));
        const qint64 free = qMin(count, qAbs(EntryFigures::wholeOrZero(stored.FREE_DISCOUNT)));
        m_model->appendRow(item.ID > 0 ? item.ITEM_NAME : stored.ITEM_NAME, stored.ITEM_ID, QString(),
                           lot.ID > 0 ? lot.MRP : stored.MRP, stored.UNIT_NAME, QString::number(count - free),
                           QString::number(free), stored.PURCHASE_RATE, stored.SALE_RATE, stored.DISCOUNT_1,
                           stored.DISCOUNT_2, item.IGST, Money::fromPaise(qAbs(Money::parsePaise(stored.AMOUNT))),
                           item.CGST, item.SGST, stored.STOCK_ID, lot.PUR_TAX_TYPE, QString::number(count - free),
                           QString::number(free));
    }
    m_model->removeEmptyRows();
    if (m_model->rowCount() == 0)
        m_model->appendBlankRows(1);
    m_model->updatePendingQuantities();
    runTotals();
}
