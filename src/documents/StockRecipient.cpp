/*
 * Builds the stock recipient entry screen on StockDocumentScreen. recipientKind() supplies its
 * captions, transaction type and a party sign of -1, and setUp() attaches a StockRecipientModel
 * and a purchase picker that yields only an item. After an item is picked, slotItemSelected()
 * fills the row without a lot. It then either takes the item's first lot (when ENABLE_BATCH_SCREEN
 * is the false flag) or opens a BatchScreen through openLotPicker(). m_lotRow carries the target
 * row to slotItemStockSelected(), which sets the lot and enters a quantity of 1. Barcodes skip
 * both pickers, and saveRefusal() blocks saving while any item line lacks a lot.
 */
#include "StockRecipient.h"

#include "BatchScreen.h"
#include "Constants.h"
#include "DBLedger.h"
#include "DBProducts.h"
#include "EditableTableView.h"
#include "EntryFigures.h"
#include "EntryScreenParts.h"
#include "ProductMaster.h"
#include "ReadFailure.h"
#include "ScreenOpeners.h"
#include "SettingsAccess.h"
#include "StockDocument.h"
#include "StockRecipientModel.h"
#include "Transaction.h"

StockRecipient::StockRecipient(int mode, QWidget *parent)
    : StockDocumentScreen(recipientKind(), NewEntry, {}, AccountTransactionDelegate(), LedgerDelegate(), parent)
{
    // The mode argument is ignored: this constructor always opens a NewEntry with no stored lines,
    // bill or ledger.
    Q_UNUSED(mode)
    setUp();
}

StockRecipient::StockRecipient(const QList<StockTransactionDelegate> &lines, const AccountTransactionDelegate &bill,
                               const LedgerDelegate &ledger, int mode, QWidget *parent)
    : StockDocumentScreen(recipientKind(), mode, lines, bill, ledger, parent)
{
    setUp();
}

StockRecipient::~StockRecipient()
{
    // m_picker is a QPointer, so a picker that is already gone is skipped; otherwise its deletion
    // is deferred to the event loop.
    if (m_picker)
        m_picker->deleteLater();
}

StockRecipient *StockRecipient::openStoredDocument(const AccountTransactionDelegate &bill, QWidget *parent)
{
    bool ledgerRead = true;
    bool linesRead = true;
    const LedgerDelegate ledger = DBLedger::instance()->ledgerById(bill.LEDGER_ID, &ledgerRead);
    const QList<StockTransactionDelegate> lines = StockDocument::storedLines(bill, &linesRead);
    auto *screen = new StockRecipient(lines, bill, ledger, Modify, parent);
    // Both reads run before the screen is built, and noteStoredRead() records whether both
    // succeeded.
    screen->noteStoredRead(ledgerRead && linesRead);
    return static_cast<StockRecipient *>(StoredRead::showWhole(screen, parent, QStringLiteral("the stock receipt ") + bill.ENTRY_NO));
}

StockDocumentScreen::Kind StockRecipient::recipientKind()
{
    Kind kind;
    kind.transactionType = TransactionType::STOCK_RECIPIENT;
    kind.title = QStringLiteral("STOCK RECIPIENT ENTRY");
    kind.modifyTitle = QStringLiteral("MODIFY STOCK RECIPIENT ENTRY");
    kind.dialogTitle = QStringLiteral("STOCK RECIPIENT");
    kind.modifyDialogTitle = QStringLiteral("MODIFY STOCK RECIPIENT");
    kind.quantityCaption = QStringLiteral("Receive Qty:");
    kind.savedText = QStringLiteral("Stock Received Successfully");
    kind.failedText = QStringLiteral("Stock Recipient Failed");
    kind.modifyFailedText = QStringLiteral("Modification Failed");
    kind.voucherButton = QStringLiteral("Save & Payment");
    kind.voucherOpener = OpenerName::PAYMENT_FOR_BILL;
    kind.ledgerCaller = LedgerPickers::StockRecipient;
    // The stock issue uses 1 here.
    kind.partySign = -1;
    return kind;
}

void StockRecipient::setUp()
{
    // The setting is read once, when the screen is built.
    m_batchSetting = getSetting(SettingKey::ENABLE_BATCH_SCREEN, SettingKey::SETTINGS).toString();
    m_recipientModel = new StockRecipientModel(this);
    construct(m_recipientModel);
    m_picker = new ProductMaster(ProductMaster::PurchasePicker, this);
    // This picker reports an item, not a lot; the lot is chosen afterwards.
    connect(m_picker, &ProductMaster::signalItemSelected, this, &StockRecipient::slotItemSelected);
}

StockRecipientModel *StockRecipient::recipientModel() const
{
    return m_recipientModel;
}

ProductMaster *StockRecipient::itemPicker() const
{
    return m_picker;
}

void StockRecipient::fillFromBarcode(int row, const ItemDelegate &item)
{
    // A barcode item carries its own lot in STOCK_ID. No stock check follows, since a receipt is
    // never limited by stock, and the cursor then moves on to the next line.
    m_recipientModel->setRowLot(row, item, item.STOCK_ID);
    showItemFigures(item.ITEM_NAME, item.MRP);
    m_recipientModel->setData(m_recipientModel->index(row, StockGridModel::Quantity), QStringLiteral("1"),
                              Qt::EditRole);
    grid()->setFocus();
    goToNextLine(row);
}

void StockRecipient::lookUpItem(const QString &filter)
{
    if (!m_picker)
        return;
    // The picker is given the item picked last, which forgetLastItem() resets.
    m_picker->searchAndSelect(filter, m_lastItem.ID);
    m_picker->show();
}

// The line takes the item; its lot comes from the lot picker, or is the
// item's first lot when the lot picker is switched off.
void StockRecipient::slotItemSelected(const ItemDelegate &item)
{
    m_lastItem = item;
    const int row = currentRow();
    // The row loses its lot and amount here, so the totals are run again before a lot is chosen.
    m_recipientModel->setRowItemOnly(row, item);
    showItemFigures(item.ITEM_NAME, item.MRP);
    runTotals();
    grid()->setFocus();
    setCurrentCell(row, StockGridModel::Product);
    // Only the exact false flag skips the lot picker; any other value, including an empty one,
    // opens it.
    if (m_batchSetting == Flag::FALSE_TEXT) {
        const QList<ItemStockDelegate> lots = DBProducts::instance()->itemStocks(item.ID, QString(), true);
        // With no lot to take, the row keeps its item without a lot, and saving is refused until a
        // lot is chosen.
        if (lots.isEmpty()) {
            showError(QStringLiteral("No batch for this item"));
            return;
        }
        // slotItemStockSelected() reads its target row from m_lotRow, so the row is set before the
        // direct call.
        m_lotRow = row;
        slotItemStockSelected(lots.first());
        return;
    }
    openLotPicker(row);
}

void StockRecipient::openLotPicker(int row)
{
    const TransactionItemDelegate line = m_recipientModel->rowAt(row);
    // A row without an item has no lots to choose from.
    if (line.itemId <= 0)
        return;
    // The lot picker needs only the item's ID and name, also of an item
    // that has no lot left.
    ItemDelegate item = DBProducts::instance()->itemById(line.itemId);
    // The id and name are taken from the line when the item read comes back without them.
    item.ID = line.itemId;
    if (item.ITEM_NAME.isEmpty())
        item.ITEM_NAME = line.itemName;
    // The lot picker's signal carries only the lot, so the row it fills is remembered here.
    m_lotRow = row;
    auto *lots = new BatchScreen(BatchScreen::PurchasePickerMode, item, true, false, this);
    connect(lots, &BatchScreen::signalItemStockSelected, this, &StockRecipient::slotItemStockSelected);
    lots->show();
}

void StockRecipient::slotItemStockSelected(const ItemStockDelegate &itemStock)
{
    ItemDelegate item;
    if (!EntryScreenParts::pickedLotItem(itemStock, QStringLiteral("a stock receipt"), this, &item))
        return;
    // The row comes from m_lotRow, not from the cursor, because the cursor may have moved while
    // the lot picker was open.
    const int row = m_lotRow;
    // When setRowLot() leaves the row as it was, no quantity is entered.
    if (!m_recipientModel->setRowLot(row, item, itemStock.ID))
        return;
    showItemFigures(item.ITEM_NAME, item.MRP);
    setCurrentCell(row, StockGridModel::Product);
    // Accepted like a typed quantity: the walk that follows runs the totals.
    m_recipientModel->setData(m_recipientModel->index(row, StockGridModel::Quantity), QStringLiteral("1"),
                              Qt::EditRole);
    grid()->setFocus();
    setCurrentCell(row, StockGridModel::Quantity);
}

void StockRecipient::productCellEntered(int row)
{
    // Pressing Enter on the product of a line that has no lot yet reopens the lot picker instead
    // of moving on.
    if (m_recipientModel->rowAt(row).stockId <= 0) {
        openLotPicker(row);
        return;
    }
    setCurrentCell(row, StockGridModel::Quantity);
}

// The lot's stock before this document, what the document brings, and the
// two together.
QString StockRecipient::stockText(const TransactionItemDelegate &line) const
{
    if (line.stockId <= 0)
        return QString();
    qint64 before = EntryFigures::wholeOrZero(DBProducts::instance()->itemStockById(line.stockId).BALANCE_STOCK);
    // The balance already includes a stored receipt's own quantities, so they are taken out. For
    // example, a balance of 15 that includes a stored 5, with 8 in the grid, shows "10 + 8 = 18".
    if (mode() == Modify)
        before -= StockDocument::storedQuantity(storedLines(), line.stockId);
    const qint64 added = gridQuantity(line.itemId, line.stockId);
    return QStringLiteral("%1 + %2 = %3").arg(before).arg(added).arg(before + added);
}

QString StockRecipient::saveRefusal() const
{
    for (const TransactionItemDelegate &line : m_recipientModel->rows()) {
        // The first line that has an item but no lot is named, and saving stops there.
        if (line.itemId > 0 && line.stockId <= 0)
            return QStringLiteral("No batch selected for %1").arg(line.itemName);
    }
    return QString();
}

void StockRecipient::forgetLastItem()
{
    m_lastItem = ItemDelegate();
}

PostedDocument StockRecipient::postNew(const QList<TransactionItemDelegate> &lines, const QString &amount,
                             const QString &billNo, const QString &remark, qint64 timestamp)
{
    return Transaction::instance()->postStockRecipient(ledger(), lines, amount, billNo, remark, timestamp);
}

PostedDocument StockRecipient::postModified(const QList<TransactionItemDelegate> &lines, const QString &amount,
                                  const QString &remark, qint64 timestamp)
{
    // A modification passes the stored lines and the bill along with the new lines.
    return Transaction::instance()->modifyStockRecipient(storedLines(), bill(), ledger(), lines, amount, remark,
                                                         timestamp);
}

void StockRecipient::emitModified()
{
    emit signalStockRecipientModified();
}
