// The purchase screen's saving, printing and clearing, the loading of a
// stored purchase and the choice of its lines for a return.

#include "PurchaseProduct.h"

#include "BaseTableView.h"
#include "Clock.h"
#include "ComboBox.h"
#include "Constants.h"
#include "DateLineEdit.h"
#include "EditableTableView.h"
#include "EntryFigures.h"
#include "EntryScreenParts.h"
#include "EntrySaveChoice.h"
#include "Label.h"
#include "LineEdit.h"
#include "Numbering.h"
#include "PurchaseDetailPanel.h"
#include "PurchaseModel.h"
#include "ScreenOpeners.h"
#include "StockTransactionShowPurchaseModel.h"
#include "StoredPurchase.h"
#include "ToastMessage.h"
#include "Transaction.h"

#include <QDateTime>

#include <algorithm>

namespace {

const QString DATE_FORMAT = QStringLiteral("dd/MM/yyyy");
const QString CASH_LEDGER_NAME = QStringLiteral("CASH");

void error(const QString &text, QWidget *anchor, int offset = 350)
{
    ToastMessage::showError(text, offset, 1000, anchor);
}

} // namespace

// ---- Saving ----

void PurchaseProduct::saveDialog()
{
    if (m_mode == ReturnPicking) {
        error(tr("Modify Failed"), this, 500);
        return;
    }
    if (m_model->rowCount() == 0
        || m_model->data(m_model->index(0, PurchaseModel::Product)).toString().isEmpty()) {
        error(tr("No item added"), this, 500);
        return;
    }
    if (m_ledger.ID < 1) {
        error(tr("No ledger selected"), this);
        return;
    }
    EntrySaveChoice::Flow flow;
    flow.modify = m_mode == ModifyPurchase;
    flow.settleOpener = OpenerName::PAYMENT_FOR_BILL;
    flow.cashParty = m_ledger.LEDGER_NAME == CASH_LEDGER_NAME;
    flow.save = [this] { return m_mode == ModifyPurchase ? saveModify() : saveNew(); };
    flow.saved = [this](bool *read) { return savedBill(read); };
    flow.announceModified = [this] { emit signalPurchaseModified(); };
    flow.reset = [this] { slotResetAll(); };
    EntrySaveChoice::askAndSave(this, flow);
}

// The saved purchase's own row as stored now, by the ID its save handed
// back.
AccountTransactionDelegate PurchaseProduct::savedBill(bool *read) const
{
    return EntryScreenParts::storedDocument(m_posted, read);
}

// The date typed with the clock's time of day.
qint64 PurchaseProduct::billTimestamp() const
{
    return EntryScreenParts::typedDateTimestamp(m_date->text());
}

bool PurchaseProduct::saveNew()
{
    runTotals();
    // Only read, never reserved: another purchase screen saved meanwhile
    // took the number shown when this one opened.
    m_billNumber->setText(nextEntryNumber(TransactionType::PURCHASE));
    m_posted = Transaction::instance()->postPurchase(
        m_ledger, m_totals.documentLines, m_billNumber->text(), m_supplierBillNo->text().trimmed(), billTimestamp(),
        m_billDate->text(), m_totals.billTotalText(), m_taxInclusive ? TaxMode::INCLUSIVE : TaxMode::EXCLUSIVE);
    if (m_posted)
        ToastMessage::showInfo(tr("Purchase Successful"), 350, 1000, this);
    else
        EntryScreenParts::showRefusal(tr("Purchase Failed"), m_posted, this);
    return m_posted.stored();
}

// The stored purchase keeps its time and tax mode; its supplier is the one
// on the screen (the bill's own unless another was chosen).
bool PurchaseProduct::saveModify()
{
    runTotals();
    m_posted = Transaction::instance()->modifyPurchase(m_storedLines, m_bill, m_ledger, m_totals.documentLines,
                                                       m_billDate->text(), m_supplierBillNo->text().trimmed(),
                                                       m_totals.billTotalText());
    if (!m_posted)
        EntryScreenParts::showRefusal(tr("Modification Failed"), m_posted, this);
    return m_posted.stored();
}

void PurchaseProduct::onPrintKey()
{
    if (m_mode == ModifyPurchase)
        EntrySaveChoice::printStoredById(m_bill.ID, QStringLiteral("the stored purchase ") + m_bill.ENTRY_NO, this);
}

// ---- Clearing for the next purchase ----

void PurchaseProduct::slotResetAll()
{
    m_model->clearRows();
    m_model->appendBlankRows(1);
    m_billNumber->setText(nextEntryNumber(TransactionType::PURCHASE));
    m_ledgerName->clear();
    m_supplierBillNo->clear();
    m_date->setDateText(Clock::today().toString(DATE_FORMAT));
    m_billDate->setDateText(Clock::today().toString(DATE_FORMAT));
    m_details->clearFigures();
    m_invoiceValue->setText(EntryScreenParts::noInvoiceValue());
    m_taxInclusive = false;
    applyTaxOption();
    m_totals = PurchaseFigures::Totals();
    m_historyModel->clear();
    // The name on the screen is gone: so is the supplier of the next one.
    if (m_mode == NewPurchase)
        m_ledger = LedgerDelegate();
    m_lastItem = ItemDelegate();
    m_currentItem = ItemDelegate();
    m_currentLot = ItemStockDelegate();
    m_returnLines.clear();
    m_allMarked = false;
    m_lotPickerOpened = false;
    m_ledgerName->setFocus();
}

// ---- A stored purchase ----

// What came back of the purchase (when picking a return) and the lines'
// items and lots are read first: a purchase read in part fills nothing and
// is never shown (StoredRead).
void PurchaseProduct::loadPurchase()
{
    bool read = storedReadWhole();
    const QHash<qint64, StoredPurchase::Returned> returned =
        read && m_mode == ReturnPicking ? StoredPurchase::returnedQuantities(m_bill, &read)
                                        : QHash<qint64, StoredPurchase::Returned>();
    const QList<TransactionItemDelegate> lines =
        read ? StoredPurchase::gridLines(m_storedLines, returned, &read) : QList<TransactionItemDelegate>();
    noteStoredRead(read);
    if (!read)
        return;

    m_ledgerName->setText(m_ledger.ID > 0 ? m_ledger.LEDGER_NAME : m_bill.LEDGER_NAME);
    m_billNumber->setText(m_bill.ENTRY_NO);
    m_supplierBillNo->setText(m_bill.PARTY_NO);
    m_date->setDateText(QDateTime::fromMSecsSinceEpoch(m_bill.TIMESTAMP).date().toString(DATE_FORMAT));
    m_billDate->setDateText(m_bill.BILL_DATE);
    m_taxInclusive = m_bill.TAX_TYPE == TaxMode::INCLUSIVE;

    for (const TransactionItemDelegate &line : lines)
        m_model->appendLine(line);
    m_model->removeEmptyRows();
    if (m_model->rowCount() == 0)
        m_model->appendBlankRows(1);
    m_model->updatePendingQuantities();
    runTotals();
}

// ---- Return picking ----

void PurchaseProduct::onCtrlRKey()
{
    toggleMark();
}

void PurchaseProduct::onCtrlGKey()
{
    toggleAllMarks();
}

void PurchaseProduct::onCtrlWKey()
{
    if (m_mode == ReturnPicking)
        handOverReturnLines();
}

// Marks go by lot: every line of the current line's lot that has something
// left is marked or unmarked together, and handed over together.
void PurchaseProduct::toggleMark()
{
    const QModelIndex current = m_grid->currentIndex();
    if (!current.isValid() || current.data(Qt::DisplayRole).toString().isEmpty())
        return;
    const int row = current.row();
    const TransactionItemDelegate line = m_model->rowAt(row);
    if (line.itemId <= 0 || EntryFigures::wholeOrZero(line.quantity) == 0) {
        error(tr("Invalid selection"), this);
        return;
    }
    const bool taken = std::any_of(m_returnLines.cbegin(), m_returnLines.cend(),
                                   [&line](const TransactionItemDelegate &l) { return l.stockId == line.stockId; });
    for (int i = m_returnLines.size() - 1; i >= 0; --i) {
        if (m_returnLines.at(i).stockId == line.stockId)
            m_returnLines.removeAt(i);
    }
    if (!taken) {
        for (const TransactionItemDelegate &other : m_model->rows()) {
            if (other.stockId == line.stockId && EntryFigures::wholeOrZero(other.quantity) != 0)
                m_returnLines << other;
        }
    }
    m_model->setReturnMark(!taken, line.stockId);
    m_allMarked = !taken && m_returnLines.size() == m_totals.documentLines.size();
    setCurrentCell(row + 1 < m_model->rowCount() ? row + 1 : 0, PurchaseModel::Product);
    m_grid->viewport()->update();
}

void PurchaseProduct::toggleAllMarks()
{
    const QList<TransactionItemDelegate> lines = m_model->rows();
    m_returnLines.clear();
    if (m_allMarked) {
        for (const TransactionItemDelegate &line : lines) {
            while (m_model->isReturnMarked(line.stockId))
                m_model->setReturnMark(false, line.stockId);
        }
        m_allMarked = false;
    } else {
        for (const TransactionItemDelegate &line : lines) {
            if (line.itemId > 0 && EntryFigures::wholeOrZero(line.quantity) > 0) {
                m_returnLines << line;
                if (!m_model->isReturnMarked(line.stockId))
                    m_model->setReturnMark(true, line.stockId);
            }
        }
        if (m_returnLines.isEmpty()) {
            error(tr("No valid item"), this);
            return;
        }
        m_allMarked = true;
    }
    m_grid->viewport()->update();
    runTotals();
    setCurrentCell(qMax(0, m_totals.documentLines.size() - 1), PurchaseModel::Product);
}

void PurchaseProduct::handOverReturnLines()
{
    if (m_returnLines.isEmpty()) {
        error(tr("No item selected"), this);
        return;
    }
    emit signalPurchaseReturnItemAdded(m_returnLines);
    close();
}
