/*
 * Builds the stock issue entry screen on StockDocumentScreen. issueKind() supplies its captions,
 * transaction type and a party sign of 1, and setUp() attaches a StockIssueModel and a sale
 * picker. A line arrives either from a barcode (fillFromBarcode) or from the picker's lot signal
 * (slotItemStockSelected). Both go through fillLine(), which sets the lot, checks the lot's stock
 * with fitsStock(), and then enters a quantity of 1 or 0. stockText() reports what the grid takes
 * against the lot's balance, and postNew() and postModified() hand the grid lines to Transaction
 * for posting.
 */
#include "StockIssue.h"

#include "Constants.h"
#include "DBLedger.h"
#include "DBProducts.h"
#include "EditableTableView.h"
#include "EntryFigures.h"
#include "EntryScreenParts.h"
#include "ProductMaster.h"
#include "ReadFailure.h"
#include "ScreenOpeners.h"
#include "StockDocument.h"
#include "StockIssueModel.h"
#include "Transaction.h"

StockIssue::StockIssue(int mode, QWidget *parent)
    : StockDocumentScreen(issueKind(), NewEntry, {}, AccountTransactionDelegate(), LedgerDelegate(), parent)
{
    // The mode argument is ignored: this constructor always opens a NewEntry with no stored lines,
    // bill or ledger.
    Q_UNUSED(mode)
    setUp();
}

StockIssue::StockIssue(const QList<StockTransactionDelegate> &lines, const AccountTransactionDelegate &bill,
                       const LedgerDelegate &ledger, int mode, QWidget *parent)
    : StockDocumentScreen(issueKind(), mode, lines, bill, ledger, parent)
{
    setUp();
}

StockIssue::~StockIssue()
{
    // m_picker is a QPointer, so a picker that is already gone is skipped; otherwise its deletion
    // is deferred to the event loop.
    if (m_picker)
        m_picker->deleteLater();
}

StockIssue *StockIssue::openStoredDocument(const AccountTransactionDelegate &bill, QWidget *parent)
{
    // Both flags start true and are cleared by a failed read. Both reads run before the screen is
    // built, and noteStoredRead() records whether the pair succeeded.
    bool ledgerRead = true;
    bool linesRead = true;
    const LedgerDelegate ledger = DBLedger::instance()->ledgerById(bill.LEDGER_ID, &ledgerRead);
    const QList<StockTransactionDelegate> lines = StockDocument::storedLines(bill, &linesRead);
    auto *screen = new StockIssue(lines, bill, ledger, Modify, parent);
    screen->noteStoredRead(ledgerRead && linesRead);
    // showWhole() returns the base screen type, so the result is cast back.
    return static_cast<StockIssue *>(StoredRead::showWhole(screen, parent, QStringLiteral("the stock issue ") + bill.ENTRY_NO));
}

StockDocumentScreen::Kind StockIssue::issueKind()
{
    Kind kind;
    kind.transactionType = TransactionType::STOCK_ISSUE;
    kind.title = QStringLiteral("STOCK ISSUE ENTRY");
    kind.modifyTitle = QStringLiteral("MODIFY STOCK ISSUED ENTRY");
    kind.dialogTitle = QStringLiteral("STOCK ISSUE");
    kind.modifyDialogTitle = QStringLiteral("MODIFY STOCK ISSUED");
    kind.quantityCaption = QStringLiteral("Sale Qty:");
    kind.savedText = QStringLiteral("Stock Issued Successfully");
    kind.failedText = QStringLiteral("Stock Issue Failed");
    kind.modifyFailedText = QStringLiteral("Stock Issue Failed");
    kind.voucherButton = QStringLiteral("Save & Receipt");
    kind.voucherOpener = OpenerName::RECEIPT_FOR_BILL;
    kind.ledgerCaller = LedgerPickers::StockIssue;
    // The stock recipient uses -1 here.
    kind.partySign = 1;
    return kind;
}

void StockIssue::setUp()
{
    // The model must exist before construct() is given it.
    m_issueModel = new StockIssueModel(this);
    construct(m_issueModel);
    m_picker = new ProductMaster(ProductMaster::SalePicker, this);
    // A lot chosen in the picker goes straight into the current line.
    connect(m_picker, &ProductMaster::signalItemStockSelected, this, &StockIssue::slotItemStockSelected);
}

StockIssueModel *StockIssue::issueModel() const
{
    return m_issueModel;
}

ProductMaster *StockIssue::itemPicker() const
{
    return m_picker;
}

void StockIssue::fillFromBarcode(int row, const ItemDelegate &item)
{
    // A barcode item carries its own lot in STOCK_ID; passing true moves the cursor to the next
    // line instead of to QTY.
    fillLine(row, item, item.STOCK_ID, true);
}

void StockIssue::lookUpItem(const QString &filter)
{
    if (!m_picker)
        return;
    // The picker is given the item of the lot picked last, which forgetLastItem() resets.
    m_picker->searchAndSelect(filter, m_lastLot.ITEM_ID);
    m_picker->show();
}

void StockIssue::slotItemStockSelected(const ItemStockDelegate &itemStock)
{
    ItemDelegate item;
    if (!EntryScreenParts::pickedLotItem(itemStock, QStringLiteral("a stock issue"), this, &item))
        return;
    m_lastLot = itemStock;
    fillLine(currentRow(), item, itemStock.ID, false);
}

// A lot with nothing left for the line (and negative stock refused) comes
// in with quantity 0 and the cursor on it; otherwise with 1, the cursor on
// the quantity (a picked lot) or on the next line (a scanned one). A lot
// whose balance cannot be read is neither: the line stays as it was.
void StockIssue::fillLine(int row, const ItemDelegate &item, qint64 stockId, bool nextLine)
{
    // This snapshot lets a failed stock read put the row back exactly as it was.
    const TransactionItemDelegate before = m_issueModel->rowAt(row);
    if (!m_issueModel->setRowLot(row, item, stockId))
        return;
    bool read = true;
    // The check is for a quantity of 1, which is what a freshly filled line takes.
    const bool fits = m_issueModel->fitsStock(row, 1, &read);
    if (!read) {
        // The row is restored before the failure is reported, so a half-filled line never stays in
        // the grid.
        m_issueModel->restoreRow(row, before);
        ReadFailure::report(QStringLiteral("the stock of the lot %1 for a stock issue").arg(stockId), this);
        return;
    }
    showItemFigures(item.ITEM_NAME, item.MRP);
    const QModelIndex quantity = m_issueModel->index(row, StockGridModel::Quantity);
    if (!fits) {
        // The 0 goes through setData() like a typed value, so the pending quantity and the amount
        // follow the usual path.
        m_issueModel->setData(quantity, QStringLiteral("0"), Qt::EditRole);
        grid()->setFocus();
        setCurrentCell(row, StockGridModel::Quantity);
        showError(StockIssueModel::OVER_STOCK);
        return;
    }
    // Accepted like a typed quantity: the walk that follows runs the totals.
    m_issueModel->setData(quantity, QStringLiteral("1"), Qt::EditRole);
    grid()->setFocus();
    if (nextLine)
        goToNextLine(row);
    else
        setCurrentCell(row, StockGridModel::Quantity);
}

// What the document's lines take of the lot, and what the lot had for it:
// its balance, with a stored issue's own lines given back.
QString StockIssue::stockText(const TransactionItemDelegate &line) const
{
    if (line.stockId <= 0)
        return QString();
    // A balance that is not a whole number counts as 0.
    qint64 balance = EntryFigures::wholeOrZero(DBProducts::instance()->itemStockById(line.stockId).BALANCE_STOCK);
    // A stored issue's own quantities are added back, since the balance already has them taken
    // out. For example, a balance of 7, a stored issue that took 3, and 4 in the grid show "4/10".
    if (mode() == Modify)
        balance += StockDocument::storedQuantity(storedLines(), line.stockId);
    return QStringLiteral("%1/%2").arg(gridQuantity(line.itemId, line.stockId)).arg(balance);
}

void StockIssue::forgetLastItem()
{
    // Resets the lot whose item the picker starts from.
    m_lastLot = ItemStockDelegate();
}

PostedDocument StockIssue::postNew(const QList<TransactionItemDelegate> &lines, const QString &amount, const QString &billNo,
                         const QString &remark, qint64 timestamp)
{
    return Transaction::instance()->postStockIssue(ledger(), lines, amount, billNo, remark, timestamp);
}

PostedDocument StockIssue::postModified(const QList<TransactionItemDelegate> &lines, const QString &amount,
                              const QString &remark, qint64 timestamp)
{
    // A modification passes the stored lines and the bill along with the new lines.
    return Transaction::instance()->modifyStockIssue(storedLines(), bill(), ledger(), lines, amount, remark,
                                                     timestamp);
}

void StockIssue::emitModified()
{
    emit signalStockIssueModified();
}
