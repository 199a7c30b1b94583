// The sale screen's saving, printing and clearing, the loading of a stored
// bill and the choice of its lines for a return.

#include "SaleProduct.h"

#include "Clock.h"
#include "Constants.h"
#include "DBMisc.h"
#include "DateLineEdit.h"
#include "EditableTableView.h"
#include "EntryFigures.h"
#include "EntryScreenParts.h"
#include "EntrySaveChoice.h"
#include "Label.h"
#include "LineEdit.h"
#include "MessageBox.h"
#include "Numbering.h"
#include "ReadFailure.h"
#include "SaleFigurePanel.h"
#include "SaleModel.h"
#include "SalePosting.h"
#include "ScreenOpeners.h"
#include "StockTransactionShowPurchaseModel.h"
#include "StoredSaleBill.h"
#include "ToastMessage.h"
#include "Transaction.h"

#include <QDateTime>

namespace {

const QString DATE_FORMAT = QStringLiteral("dd/MM/yyyy");

void error(const QString &text, QWidget *anchor, int offset = 350)
{
    ToastMessage::showError(text, offset, 1000, anchor);
}

} // namespace

// ---- Saving ----

bool SaleProduct::receiptOffered() const
{
    return (m_mode == WholeSale || (m_mode == ModifySale && isWholesaleBill())) && m_ledger.ID > 1
           && ScreenOpeners::isRegistered(OpenerName::RECEIPT_FOR_BILL);
}

void SaleProduct::saveDialog()
{
    if (isPicking()) {
        error(QStringLiteral("Modify Failed"), this, 500);
        return;
    }
    if (m_model->rowCount() == 0 || m_model->data(m_model->index(0, SaleModel::Product)).toString().isEmpty()) {
        error(QStringLiteral("No item added"), this);
        return;
    }
    if (isWholesaleBill() && m_ledger.ID < 1) {
        error(QStringLiteral("No ledger selected"), this);
        return;
    }
    MessageBox box(this);
    box.setWindowTitle(m_mode == ModifySale ? QStringLiteral("MODIFY SALE") : QStringLiteral("SALE PRODUCT"));
    box.setText(QStringLiteral("Select any from below to continue.\n\n"), QString());
    box.addButton(QStringLiteral("Save"), Qt::Key_S, m_mode != ModifySale, true);
    if (receiptOffered())
        box.addButton(QStringLiteral("Save & Receipt"), Qt::Key_R, false, true);
    box.addButton(QStringLiteral("Cancel"), Qt::Key_C, m_mode == ModifySale, true);
    const int answer = box.exec();
    if (answer != Qt::Key_S && answer != Qt::Key_R)
        return;
    const bool saved = m_mode == ModifySale ? saveModify() : saveNew();
    if (!saved)
        return;
    // The printout or the receipt is made from the bill as stored: one that
    // cannot be read back stays saved, and is neither printed nor settled.
    bool read = true;
    const AccountTransactionDelegate bill = savedBill(&read);
    // A modified bill's screen closes: what follows opens over the window
    // beneath it.
    QWidget *over = m_mode == ModifySale ? parentWidget() : this;
    if (!read)
        ReadFailure::report(QStringLiteral("the bill just saved, ") + m_posted.number, over);
    if (m_mode == ModifySale) {
        emit signalSaleModified();
        if (read && answer == Qt::Key_R)
            EntrySaveChoice::openForBill(OpenerName::RECEIPT_FOR_BILL, bill, over);
        else if (read)
            EntrySaveChoice::printStored(bill, over);
        close();
        return;
    }
    if (answer == Qt::Key_R) {
        slotResetAll();
        if (read)
            EntrySaveChoice::openForBill(OpenerName::RECEIPT_FOR_BILL, bill, this);
    } else {
        if (read)
            EntrySaveChoice::printStored(bill, this);
        slotResetAll();
    }
}

// The saved bill's own row as stored now, by the ID its save handed back.
AccountTransactionDelegate SaleProduct::savedBill(bool *read) const
{
    return EntryScreenParts::storedDocument(m_posted, read);
}

qint64 SaleProduct::billTimestamp() const
{
    return EntryScreenParts::typedDateTimestamp(m_date->text());
}

bool SaleProduct::saveNew()
{
    runTotals();
    // Only read, never reserved: another sale screen saved meanwhile took
    // the number shown when this one opened.
    m_billNumber->setText(
        nextEntryNumber(m_mode == WholeSale ? TransactionType::WHOLE_SALE : TransactionType::RETAIL_SALE));
    SalePosting::NewBill bill;
    bill.wholesale = m_mode == WholeSale;
    bill.ledger = m_ledger;
    bill.totals = m_totals;
    bill.billNo = m_billNumber->text();
    bill.remark = m_remark->text();
    bill.timestamp = billTimestamp();
    bill.taxType = m_taxInclusive ? TaxMode::INCLUSIVE : TaxMode::EXCLUSIVE;
    bill.customer = {m_name->text().trimmed(), m_mobile->text().trimmed(), m_address->text().trimmed()};
    m_posted = SalePosting::postNew(bill);
    if (m_posted)
        ToastMessage::showInfo(QStringLiteral("Sale Successful"), 350, 1000, this);
    else
        EntryScreenParts::showRefusal(QStringLiteral("Sale Failed"), m_posted, this);
    return m_posted.stored();
}

bool SaleProduct::saveModify()
{
    runTotals();
    SalePosting::ModifiedBill modified;
    modified.storedLines = m_storedLines;
    modified.bill = m_bill;
    modified.ledger = m_ledger;
    modified.totals = m_totals;
    modified.remark = m_remark->text();
    // The bill keeps its time unless its date was changed.
    const QDate storedDate = QDateTime::fromMSecsSinceEpoch(m_bill.TIMESTAMP).date();
    const QDate date = QDate::fromString(m_date->text(), DATE_FORMAT);
    modified.timestamp = !date.isValid() || date == storedDate ? 0 : SalePosting::timestampOf(date);
    modified.customer = {m_name->text().trimmed(), m_mobile->text().trimmed(), m_address->text().trimmed()};
    m_posted = SalePosting::postModified(modified);
    if (m_posted)
        ToastMessage::showInfo(QStringLiteral("Sale Successful"), 350, 1000, this);
    else
        EntryScreenParts::showRefusal(QStringLiteral("Sale Failed"), m_posted, this);
    return m_posted.stored();
}

void SaleProduct::onPrintKey()
{
    if (m_mode == ModifySale)
        EntrySaveChoice::printStoredById(m_bill.ID, QStringLiteral("the stored sale ") + m_bill.ENTRY_NO, this);
}

// ---- Clearing for the next bill ----

void SaleProduct::slotResetAll()
{
    m_model->clearRows();
    m_model->appendBlankRows(1);
    const bool retail = m_mode == RetailSale || m_bill.TRANSACTION_TYPE == TransactionType::RETAIL_SALE;
    m_billNumber->setText(nextEntryNumber(retail ? TransactionType::RETAIL_SALE : TransactionType::WHOLE_SALE));
    m_date->setDateText(Clock::today().toString(DATE_FORMAT));
    m_mobile->clear();
    m_name->clear();
    m_address->clear();
    m_remark->clear();
    m_figures->clearFigures();
    m_invoiceValue->setText(EntryScreenParts::noInvoiceValue());
    m_taxInclusive = false;
    applyTaxOption();
    m_totals = SaleFigures::Totals();
    m_rememberedLot = ItemStockDelegate();
    m_markedLines.clear();
    m_allMarked = false;
    // The name on the screen is gone: so is the party of the next bill.
    if (m_mode == WholeSale)
        m_ledger = LedgerDelegate();
    if (m_historyModel)
        m_historyModel->clear();
    m_date->setFocus();
}

// ---- A stored bill ----

// The customer, what came back of the bill (when picking a return) and the
// lines' items and lots are read first: a bill read in part fills nothing
// and is never shown (StoredRead).
void SaleProduct::loadStoredBill()
{
    bool read = true;
    CustomerDelegate customer;
    // A retail bill without a customer shows no name: the cash ledger's
    // name would be stored as a customer when the bill is saved again.
    if (!isWholesaleBill() && m_bill.CUSTOMER_ID > 0)
        customer = DBMisc::instance()->customerById(m_bill.CUSTOMER_ID, &read);
    const QHash<qint64, StoredSaleBill::Returned> returned =
        read && isPicking() ? StoredSaleBill::returnedQuantities(m_bill, &read)
                            : QHash<qint64, StoredSaleBill::Returned>();
    const QList<StoredSaleBill::GridLine> lines =
        read ? StoredSaleBill::gridLines(m_storedLines, returned, &read) : QList<StoredSaleBill::GridLine>();
    noteStoredRead(read);
    if (!read)
        return;

    if (isWholesaleBill()) {
        m_name->setText(m_ledger.LEDGER_NAME);
        m_mobile->setText(m_ledger.MOBILE);
        m_address->setText(m_ledger.ADDRESS);
    } else if (m_bill.CUSTOMER_ID > 0) {
        m_name->setText(customer.CUSTOMER_NAME);
        m_mobile->setText(customer.MOBILE);
        m_address->setText(customer.ADDRESS);
    }
    m_remark->setText(m_bill.REMARK);
    m_billNumber->setText(m_bill.ENTRY_NO);
    m_date->setDateText(QDateTime::fromMSecsSinceEpoch(m_bill.TIMESTAMP).date().toString(DATE_FORMAT));
    m_taxInclusive = m_bill.TAX_TYPE == TaxMode::INCLUSIVE;

    m_model->clearRows();
    for (const StoredSaleBill::GridLine &line : lines)
        m_model->appendLine(line.line);
    if (m_model->rowCount() == 0)
        m_model->appendBlankRows(1);
    m_model->updatePendingQuantities();
    runTotals();
}

// ---- Return picking ----

void SaleProduct::onCtrlRKey()
{
    toggleMark();
}

void SaleProduct::onCtrlGKey()
{
    toggleAllMarks();
}

void SaleProduct::onCtrlWKey()
{
    if (isPicking())
        handOverMarkedLines();
}

// Marks go by lot: every line of the current line's lot is marked or
// unmarked together, and handed over together.
void SaleProduct::toggleMark()
{
    const QModelIndex current = m_grid->currentIndex();
    if (!current.isValid() || current.data(Qt::DisplayRole).toString().isEmpty())
        return;
    const int row = current.row();
    const TransactionItemDelegate line = m_model->rowAt(row);
    if (EntryFigures::wholeOrZero(line.quantity) == 0) {
        error(QStringLiteral("Invalid selection"), this);
        return;
    }
    const bool marked = m_model->isReturnMarked(line.stockId);
    for (int i = m_markedLines.size() - 1; i >= 0; --i) {
        if (m_markedLines.at(i).stockId == line.stockId)
            m_markedLines.removeAt(i);
    }
    if (!marked) {
        for (const TransactionItemDelegate &other : m_model->rows()) {
            if (other.stockId == line.stockId && EntryFigures::wholeOrZero(other.quantity) != 0)
                m_markedLines << other;
        }
    }
    m_model->setReturnMark(!marked, line.stockId);
    m_allMarked = !marked && m_markedLines.size() == m_totals.documentLines.size();
    setCurrentCell(row + 1 < m_model->rowCount() ? row + 1 : 0, SaleModel::Product);
    m_grid->viewport()->update();
}

void SaleProduct::toggleAllMarks()
{
    m_markedLines.clear();
    const QList<TransactionItemDelegate> lines = m_model->rows();
    if (m_allMarked) {
        for (const TransactionItemDelegate &line : lines)
            m_model->setReturnMark(false, line.stockId);
        m_allMarked = false;
    } else {
        for (const TransactionItemDelegate &line : lines) {
            m_model->setReturnMark(true, line.stockId);
            if (EntryFigures::wholeOrZero(line.quantity) != 0 && line.itemId > 0)
                m_markedLines << line;
        }
        if (m_markedLines.isEmpty()) {
            error(QStringLiteral("No valid item"), this);
            return;
        }
        m_allMarked = true;
    }
    m_grid->viewport()->update();
    runTotals();
    setCurrentCell(qMax(0, m_totals.documentLines.size() - 1), SaleModel::Product);
}

void SaleProduct::handOverMarkedLines()
{
    if (m_markedLines.isEmpty()) {
        error(QStringLiteral("No item selected"), this);
        return;
    }
    emit signalSaleReturnItemAdded(m_markedLines);
    close();
}
