// The sale return's saving, printing and clearing, and the loading of a
// stored return.

#include "SaleReturnEntry.h"

#include "Clock.h"
#include "Constants.h"
#include "CustomPrintManager.h"
#include "DBAccountTransaction.h"
#include "DBLedger.h"
#include "DBProducts.h"
#include "DateLineEdit.h"
#include "EditableTableView.h"
#include "EntryFigures.h"
#include "EntryScreenParts.h"
#include "Label.h"
#include "LineEdit.h"
#include "MessageBox.h"
#include "Numbering.h"
#include "ReadFailure.h"
#include "SaleFigurePanel.h"
#include "SalePosting.h"
#include "SaleReturnModel.h"
#include "ToastMessage.h"
#include "Transaction.h"

#include <QDateTime>

namespace {

// Day/month/year, the text the return's date is set in on clearing and on loading a stored return.
const QString DATE_FORMAT = QStringLiteral("dd/MM/yyyy");

// An error toast over anchor, shown with 1000 as its duration argument; offset defaults to 350,
// and the "No item added" and "Invalid quantity" refusals pass 500.
void error(const QString &text, QWidget *anchor, int offset = 350)
{
    ToastMessage::showError(text, offset, 1000, anchor);
}

} // namespace

// ---- Saving ----

// What must hold before the question: lines that bring something back, a
// party, and picked lots within what their sale left to return.
bool SaleReturnEntry::readyToSave()
{
    // Recomputes first so that itemList reflects the grid as it stands now; a line typed since the
    // last walk would otherwise be missed.
    updateTotals();
    if (m_totals.itemList.isEmpty()) {
        error(QStringLiteral("No item added"), this, 500);
        return false;
    }
    // A stored return keeps the party on its own row, and a new one uses the party picked. Only a
    // wholesale return needs a party, because a retail one posts against ledger 1.
    const qint64 ledgerId = m_mode == ModifyReturn ? m_bill.LEDGER_ID : m_ledger.ID;
    // The party is read back by ID, and a result with another ID counts as no party.
    if (isWholesale() && (ledgerId < 1 || DBLedger::instance()->ledgerById(ledgerId).ID != ledgerId)) {
        error(QStringLiteral("No ledger selected"), this);
        return false;
    }
    const QList<TransactionItemDelegate> lines = m_model->rows();
    const int over = SaleReturnFigures::firstLineOverCap(lines, m_model->quantityCaps());
    const int overFree =
        SaleReturnFigures::firstLineOverCap(lines, m_model->freeCaps(), SaleReturnFigures::Counted::Free);
    if (over >= 0 || overFree >= 0) {
        m_grid->setFocus();
        setCurrentCell(over >= 0 ? over : overFree, over >= 0 ? SaleReturnModel::Quantity : SaleReturnModel::Free);
        error(QStringLiteral("Invalid quantity"), this, 500);
        return false;
    }
    return true;
}

void SaleReturnEntry::saveDialog()
{
    if (!readyToSave())
        return;
    const bool modifying = m_mode == ModifyReturn;
    MessageBox box(this);
    box.setIcon(1);
    box.setWindowTitle(modifying ? QStringLiteral("MODIFY PRODUCT") : QStringLiteral("SALE PRODUCT"));
    box.setText(QStringLiteral("Select any of the option below."), QString());
    box.addButton(QStringLiteral("Save"), Qt::Key_S, !modifying, true);
    box.addButton(QStringLiteral("Print"), Qt::Key_P, false, true);
    box.addButton(QStringLiteral("Cancel"), Qt::Key_C, modifying, true);
    // The answer is the key of the button chosen. For a new return, any answer other than Save or
    // Print stores nothing.
    const int answer = box.exec();
    // On a stored return, Print prints the row as stored, not the edits in the grid. A successful
    // Save emits the signal so the opener can reload, then closes the screen.
    if (modifying) {
        if (answer == Qt::Key_P) {
            printStoredReturn();
        } else if (answer == Qt::Key_S && saveModify()) {
            emit signalSaleReturnModified();
            close();
        }
        return;
    }
    if (answer != Qt::Key_S && answer != Qt::Key_P)
        return;
    // A refused save leaves the grid as it was, so it can be corrected. Print on a new return
    // saves first, then prints the row the save stored, and only a stored return clears the
    // screen.
    if (!saveNew())
        return;
    if (answer == Qt::Key_P) {
        bool read = true;
        const AccountTransactionDelegate saved = savedReturn(&read);
        printReturn(saved, read);
    }
    slotResetAll();
}

qint64 SaleReturnEntry::returnTimestamp() const
{
    return EntryScreenParts::typedDateTimestamp(m_date->text());
}

bool SaleReturnEntry::saveNew()
{
    updateTotals();
    const bool wholesale = isWholesale();
    // A retail return posts against ledger 1, read fresh; a wholesale one posts against the party
    // picked.
    const LedgerDelegate ledger = wholesale ? m_ledger : DBLedger::instance()->ledgerById(1);
    // Only read, never reserved: another return screen saved meanwhile took
    // the number shown when this one opened.
    const QString number = nextEntryNumber(returnKind());
    // The number shown is replaced by the one actually posted with.
    m_entryNumber->setText(number);
    m_posted = Transaction::instance()->postSaleReturn(wholesale, ledger, m_totals.itemList, number,
                                                       m_partyNo->text().trimmed(), returnTimestamp(),
                                                       m_billDate->text().trimmed(), m_totals.billValueText(), -1,
                                                       m_taxMode);
    // m_posted tests false when nothing was stored, and it is handed to showRefusal so that it can
    // say why.
    if (m_posted)
        ToastMessage::showInfo(QStringLiteral("Return Successful"), 350, 1000, this);
    else
        EntryScreenParts::showRefusal(QStringLiteral("Return Failed"), m_posted, this);
    return m_posted.stored();
}

bool SaleReturnEntry::saveModify()
{
    updateTotals();
    const LedgerDelegate ledger = DBLedger::instance()->ledgerById(m_bill.LEDGER_ID);
    m_posted = Transaction::instance()->modifySaleReturn(m_storedLines, m_bill, ledger, m_totals.itemList,
                                                         m_billDate->text().trimmed(), m_partyNo->text().trimmed(),
                                                         m_totals.billValueText(), m_taxMode);
    if (!m_posted)
        EntryScreenParts::showRefusal(QStringLiteral("Modification Failed"), m_posted, this);
    return m_posted.stored();
}

// The return just posted, by the ID its save handed back.
AccountTransactionDelegate SaleReturnEntry::savedReturn(bool *read) const
{
    return EntryScreenParts::storedDocument(m_posted, read);
}

// A return whose row could not be read is not "not found": it may well be
// stored.
void SaleReturnEntry::printReturn(const AccountTransactionDelegate &bill, bool read)
{
    // The number in the report is the stored row's in mode 3 and the posting's otherwise.
    if (!read)
        ReadFailure::report(QStringLiteral("the sale return %1 for printing")
                                .arg(m_mode == ModifyReturn ? m_bill.ENTRY_NO : m_posted.number),
                            this);
    else if (bill.ID > 0)
        CustomPrintManager::instance()->printStoredBill(this, bill);
    else
        error(QStringLiteral("Return not found for printing"), this);
}

void SaleReturnEntry::printStoredReturn()
{
    bool read = true;
    // The row is read again rather than taken from m_bill, so the printout shows what is stored.
    const AccountTransactionDelegate stored = DBAccountTransaction::instance()->accountRowById(m_bill.ID, &read);
    printReturn(stored, read);
}

void SaleReturnEntry::onPrintKey()
{
    // A new return has no row to print yet; it prints through the save dialog after saving.
    if (m_mode == ModifyReturn)
        printStoredReturn();
}

// ---- Clearing for the next return ----

// A retail return stays on the cash ledger; a wholesale one starts without
// a party, its bill, its picked lines and their limits.
void SaleReturnEntry::slotResetAll()
{
    m_model->clearRows();
    m_entryNumber->setText(nextEntryNumber(returnKind()));
    if (m_mode == RetailReturn) {
        m_name->setText(m_ledger.LEDGER_NAME);
    } else {
        m_ledger = LedgerDelegate();
        m_name->clear();
    }
    m_partyNo->clear();
    m_billDate->clear();
    m_date->setDateText(Clock::today().toString(DATE_FORMAT));
    m_figures->clearFigures();
    // This is the balance with nothing being returned. It comes out empty for a wholesale return,
    // whose party was just cleared (ID below 1), and as the cash ledger's balance for a retail
    // one.
    m_figures->setFigure(SaleFigurePanel::Balance, balanceText(0));
    m_invoiceValue->setText(EntryScreenParts::noInvoiceValue());
    m_totals = SaleReturnFigures::Totals();
    m_pickedBill = AccountTransactionDelegate();
    m_pickedLines.clear();
    m_model->setCaps({}, {});
    m_pickedTimestamp = 0;
    m_lastLot = ItemStockDelegate();
    // The mode is inclusive but not settled, so the next lot's settleTaxMode may still ask about
    // it or change it.
    setTaxMode(TaxMode::INCLUSIVE, false);
    m_name->setFocus();
}

// ---- A stored return ----

// The party and the lines' items and lots are read first: a return read in
// part fills nothing and is never shown (StoredRead).
void SaleReturnEntry::loadStoredReturn()
{
    bool read = true;
    // Every read shares one flag: the loop stops at the first failure, and noteStoredRead records
    // the outcome that decides whether the screen is shown.
    m_ledger = DBLedger::instance()->ledgerById(m_bill.LEDGER_ID, &read);
    QList<TransactionItemDelegate> lines;
    for (int i = 0; read && i < m_storedLines.size(); ++i) {
        const StockTransactionDelegate &stored = m_storedLines.at(i);
        const ItemStockDelegate lot = DBProducts::instance()->itemStockById(stored.STOCK_ID, &read);
        const ItemDelegate item = read ? DBProducts::instance()->itemById(stored.ITEM_ID, &read) : ItemDelegate();
        lines << SaleReturnFigures::storedLine(stored, lot, item);
    }
    noteStoredRead(read);
    if (!read)
        return;

    // When the ledger read returns another ID, the name falls back to the one stored on the
    // return's own row.
    m_name->setText(m_ledger.ID == m_bill.LEDGER_ID ? m_ledger.LEDGER_NAME : m_bill.LEDGER_NAME);
    m_entryNumber->setText(m_bill.ENTRY_NO);
    m_partyNo->setText(m_bill.PARTY_NO);
    // The return's date comes from its timestamp, while the bill date is the stored text as it is.
    m_date->setDateText(QDateTime::fromMSecsSinceEpoch(m_bill.TIMESTAMP).date().toString(DATE_FORMAT));
    m_billDate->setDateText(m_bill.BILL_DATE);
    // The printout reads any other tax type as inclusive.
    setTaxMode(m_bill.TAX_TYPE == TaxMode::EXCLUSIVE ? TaxMode::EXCLUSIVE : TaxMode::INCLUSIVE, true);
    m_model->clearRows();
    for (const TransactionItemDelegate &line : qAsConst(lines))
        m_model->appendLine(line);
    // One blank row is kept so the grid always has a product cell to type in.
    if (m_model->rowCount() == 0)
        m_model->appendBlankRows(1);
    // The balance shown here takes this return's own stored amount out first, since the ledger's
    // balance already holds it.
    updateTotals();
}
