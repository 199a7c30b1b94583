// The purchase screen's lines: the item and lot lookups of the product
// cell, the walk of the cursor, deleting a line, the current line's figures
// and the totals.

#include "PurchaseProduct.h"

#include "BatchScreen.h"
#include "Constants.h"
#include "DBLedger.h"
#include "DBProducts.h"
#include "EditableTableView.h"
#include "EntryFigures.h"
#include "EntryScreenParts.h"
#include "Label.h"
#include "LedgerFigures.h"
#include "Money.h"
#include "ProductMaster.h"
#include "PurchaseDetailPanel.h"
#include "PurchaseModel.h"
#include "ReadFailure.h"
#include "StockTransactionShowPurchaseModel.h"

using EntryFigures::wholeOrZero;

namespace {

QString trimmedAmount(const QString &amount)
{
    return EntryFigures::amountText(amount).trimmed();
}

} // namespace

// In ReturnPicking mode no item can be added, so the cell neither looks up nor opens anything.
// Otherwise an active item found by its barcode goes straight to its lot, and any other text opens
// the item picker searched by it.
void PurchaseProduct::slotOpenItem(const QString &filter)
{
    if (m_mode == ReturnPicking)
        return;
    // Cleared on each lookup, so a product cell left without a lot can reopen the lot picker from
    // gridWalk.
    m_lotPickerOpened = false;
    const ItemDelegate item = DBProducts::instance()->itemByBarcode(filter.trimmed());
    if (item.ID != 0 && item.STATUS) {
        const QList<ItemStockDelegate> lots = DBProducts::instance()->itemStocks(item.ID, QString(), true);
        // Without the lot list only an item's first lot is bought.
        if (m_batchScreenSetting == Flag::FALSE_TEXT && (lots.isEmpty() || lots.first().ID != item.STOCK_ID))
            return;
        // The lot comes from the item's STOCK_ID, not from the lot list read above.
        const ItemStockDelegate lot = DBProducts::instance()->itemStockById(item.STOCK_ID);
        // Set before the lot is taken, so the gridWalk that follows does not open the lot picker
        // for this same pick.
        m_lotPickerOpened = true;
        slotItemStockSelected(lot);
        return;
    }
    // The picker is made and connected only once and reused afterwards, so later lookups do not
    // add a second connection.
    if (!m_picker) {
        m_picker = new ProductMaster(ProductMaster::PurchasePicker, this);
        connect(m_picker, &ProductMaster::signalItemSelected, this, &PurchaseProduct::slotItemSelected);
    }
    // The picker also gets m_lastItem.ID, the item picked last, along with the typed filter.
    m_picker->searchAndSelect(filter, m_lastItem.ID);
    m_picker->show();
}

void PurchaseProduct::slotItemSelected(const ItemDelegate &chosen)
{
    // An item with a positive ID is read again from the database, so the line gets its stored
    // figures. An ID of 0 or below is used as handed over.
    const ItemDelegate item = chosen.ID > 0 ? DBProducts::instance()->itemById(chosen.ID) : chosen;
    m_lastItem = item;
    m_currentItem = item;
    // currentRow maps "no current cell" (-1) to row 0.
    const int row = currentRow();
    m_model->setRowItem(row, item);
    m_details->setFigure(PurchaseDetailPanel::Item, item.ITEM_NAME);
    m_details->setFigure(PurchaseDetailPanel::Mrp, trimmedAmount(item.MRP));
    m_details->setFigure(PurchaseDetailPanel::SaleRate, trimmedAmount(item.SALE_RATE));
    m_details->setFigure(PurchaseDetailPanel::Stock, item.BALANCE_STOCK);
    runTotals();
    m_grid->setFocus();
    setCurrentCell(row, PurchaseModel::Product);
    // With the lot screen off, the first lot is taken without asking. Otherwise a BatchScreen is
    // opened for the item.
    if (m_batchScreenSetting == Flag::FALSE_TEXT)
        takeFirstLot(item);
    else
        openLotPicker(item);
}

// The item's first lot, as if chosen in the lot picker; an item without a
// lot keeps the line as the item filled it.
void PurchaseProduct::takeFirstLot(const ItemDelegate &item)
{
    // Set even when the item has no lot, so gridWalk will not open a lot picker for this line.
    m_lotPickerOpened = true;
    const QList<ItemStockDelegate> lots = DBProducts::instance()->itemStocks(item.ID, QString(), true);
    if (!lots.isEmpty())
        slotItemStockSelected(lots.first());
}

void PurchaseProduct::openLotPicker(const ItemDelegate &item)
{
    m_lotPickerOpened = true;
    // A new BatchScreen, parented to this screen, is made on each call.
    auto *lots = new BatchScreen(BatchScreen::PurchasePickerMode, item, true, false, this);
    connect(lots, &BatchScreen::signalItemStockSelected, this, &PurchaseProduct::slotItemStockSelected);
    lots->show();
}

void PurchaseProduct::slotItemStockSelected(const ItemStockDelegate &itemStock)
{
    ItemDelegate item;
    // pickedLotItem fills item from the lot. When it refuses the lot, the line, history and cursor
    // stay as they were.
    if (!EntryScreenParts::pickedLotItem(itemStock, QStringLiteral("a purchase"), this, &item))
        return;
    m_currentLot = itemStock;
    // The lot's own name wins when it has one; an empty name keeps the item's name.
    item.ITEM_NAME = itemStock.ITEM_NAME.isEmpty() ? item.ITEM_NAME : itemStock.ITEM_NAME;
    m_currentItem = item;
    const int row = currentRow();
    // When the model refuses the lot for this row, the history, quantity and cursor are left
    // untouched.
    if (!m_model->setRowItemStock(row, item, itemStock.ID))
        return;
    // The history table is switched to the lot's item and reloaded.
    m_historyModel->setItemId(int(itemStock.ITEM_ID));
    m_historyModel->reload();
    m_grid->setFocus();
    // Accepted like a typed quantity; the walk it runs stays on the product
    // cell (its lot is taken), so the cursor is put on QTY afterwards.
    m_model->setData(m_model->index(row, PurchaseModel::Quantity), QStringLiteral("1"), Qt::EditRole);
    runTotals();
    setCurrentCell(row, PurchaseModel::Quantity);
    // The detail panel is refreshed for the cell the cursor now stands on.
    rowFigures(m_grid->currentIndex());
}

void PurchaseProduct::handleEnterTriggeredSlot()
{
    gridWalk();
}

int PurchaseProduct::currentRow() const
{
    // With no current index (row -1), row 0 is used.
    return qMax(0, m_grid->currentIndex().row());
}

void PurchaseProduct::setCurrentCell(int row, int column)
{
    // A row past the end gives an invalid index, and then the cursor stays where it is.
    const QModelIndex index = m_model->index(row, column);
    if (index.isValid())
        m_grid->setCurrentIndex(index);
}

// Enter walks Product, Quantity, Free, Discount1, Discount2, skipping hidden columns, then goes to
// the next line. An empty cell keeps the cursor, and other columns do not move it. Every walk ends
// with runTotals.
void PurchaseProduct::gridWalk()
{
    const QModelIndex current = m_grid->currentIndex();
    if (!current.isValid()) {
        runTotals();
        return;
    }
    const int row = current.row();
    const int column = current.column();
    const bool empty = current.data(Qt::DisplayRole).toString().isEmpty();
    const auto shown = [this](int c) { return !m_grid->isColumnHidden(c); };
    if (empty) {
        // The cursor waits for something to be typed.
    } else if (column == PurchaseModel::Product) {
        // The lot picker is reopened only for a line whose item is set but whose lot is not
        // (stockId below 0), and only when no lot pick is already under way.
        if (!m_lotPickerOpened && m_model->rowAt(row).itemId > 0 && m_model->rowAt(row).stockId < 0)
            openLotPicker(DBProducts::instance()->itemById(m_model->rowAt(row).itemId));
    } else if (column == PurchaseModel::Quantity) {
        // firstShownColumn gives -1 when Free and both discounts are all hidden, and the walk then
        // goes straight to the next line.
        const int next = EntryScreenParts::firstShownColumn(
            m_grid, {PurchaseModel::Free, PurchaseModel::Discount1, PurchaseModel::Discount2});
        if (next < 0)
            goToNextLine(row);
        else
            setCurrentCell(row, next);
    } else if (column == PurchaseModel::Free) {
        if (shown(PurchaseModel::Discount1))
            setCurrentCell(row, PurchaseModel::Discount1);
        else
            goToNextLine(row);
    } else if (column == PurchaseModel::Discount1) {
        if (shown(PurchaseModel::Discount2))
            setCurrentCell(row, PurchaseModel::Discount2);
        else
            goToNextLine(row);
    } else if (column == PurchaseModel::Discount2) {
        goToNextLine(row);
    }
    runTotals();
}

void PurchaseProduct::goToNextLine(int row)
{
    // A blank row is added only when the last row holds something, so repeated Enter does not pile
    // up blank rows. For example, on row 1 of three rows whose row 2 is empty, the cursor moves to
    // row 2 and nothing is added.
    if (!m_model->isLastRowEmpty())
        m_model->appendBlankRows(1);
    setCurrentCell(row + 1, PurchaseModel::Product);
    // The history is cleared only for a new purchase.
    if (m_mode == NewPurchase)
        m_historyModel->clear();
}

void PurchaseProduct::deleteLine()
{
    const QModelIndex current = m_grid->currentIndex();
    // Only a cell holding text deletes its line.
    if (current.isValid() && !current.data(Qt::DisplayRole).toString().isEmpty()) {
        const int row = current.row();
        m_model->removeRow(row);
        // The cursor goes to the product cell of the line above; deleting row 0 keeps it on row 0.
        setCurrentCell(qMax(0, row - 1), PurchaseModel::Product);
        // A grid emptied by the delete gets one blank row, so there is always a line to type into.
        if (m_model->rowCount() == 0) {
            m_model->appendBlankRows(1);
            setCurrentCell(0, PurchaseModel::Product);
        }
        runTotals();
    }
    // The panel is refreshed even when nothing was deleted.
    rowFigures(m_grid->currentIndex());
}

void PurchaseProduct::handleTableRowClicked(const QModelIndex &current)
{
    rowFigures(current);
}

// The current line's item and stock, and the bill's figures up to the
// current line.
void PurchaseProduct::rowFigures(const QModelIndex &current)
{
    if (!current.isValid())
        return;
    const TransactionItemDelegate line = m_model->rowAt(current.row());
    // The item is read only for a line that has one; otherwise a default ItemDelegate supplies the
    // fallbacks.
    const ItemDelegate item = line.itemId > 0 ? DBProducts::instance()->itemById(line.itemId) : ItemDelegate();
    m_details->setFigure(PurchaseDetailPanel::Item, line.itemName);
    // A line's own MRP or sale rate is shown when set, and the item master's otherwise.
    m_details->setFigure(PurchaseDetailPanel::Mrp, trimmedAmount(line.mrp.isEmpty() ? item.MRP : line.mrp));
    m_details->setFigure(PurchaseDetailPanel::SaleRate,
                         trimmedAmount(line.saleRate.isEmpty() ? item.SALE_RATE : line.saleRate));
    m_details->setFigure(PurchaseDetailPanel::Stock, stockText(line));
    // The totals cover rows 0 up to and including the current row: row 2 gives the first three
    // rows. These replace the whole-bill Cgst, Sgst and PurchaseQty that runTotals shows.
    const PurchaseFigures::Totals upTo = PurchaseFigures::totals(m_model->rows().mid(0, current.row() + 1),
                                                                 m_taxInclusive);
    m_details->setFigure(PurchaseDetailPanel::Amount,
                         EntryFigures::amountText(line.amount.isEmpty() ? QStringLiteral("0") : line.amount));
    m_details->setFigure(PurchaseDetailPanel::TotalUpto, EntryFigures::amountText(upTo.bill.billPaise));
    m_details->setFigure(PurchaseDetailPanel::Cgst, EntryFigures::amountText(upTo.bill.cgstPaise));
    m_details->setFigure(PurchaseDetailPanel::Sgst, EntryFigures::amountText(upTo.bill.sgstPaise));
    m_details->setFigure(PurchaseDetailPanel::PurchaseQty, QString::number(upTo.quantity));
    if (line.itemId > 0) {
        m_historyModel->setItemId(int(line.itemId));
        m_historyModel->reload();
    }
}

// "F + E = S": the lot's stock without this purchase, what this purchase
// brings of it, and the stock once it is saved. A stored purchase's own
// quantity is already in the lot's balance, so it is taken out of F.
// Picking lines for a return changes nothing: E is 0.
QString PurchaseProduct::stockText(const TransactionItemDelegate &line) const
{
    // A line without an item or a lot shows no stock.
    if (line.itemId <= 0 || line.stockId <= 0)
        return QString();
    const ItemStockDelegate lot = DBProducts::instance()->itemStockById(line.stockId);
    qint64 before = wholeOrZero(lot.BALANCE_STOCK);
    if (m_mode == ModifyPurchase) {
        for (const StockTransactionDelegate &stored : m_storedLines) {
            // Only the stored quantity's size is taken out, whatever its sign. For example, a lot
            // balance of 50 with a stored line of 10 gives F = 40.
            if (stored.STOCK_ID == line.stockId)
                before -= qAbs(wholeOrZero(stored.STOCK_COUNT));
        }
    }
    qint64 brought = 0;
    if (m_mode != ReturnPicking) {
        // Every grid line with the same item and lot counts, including this one. With lines of 10
        // + 2 free and 5, E = 17, and 40 + 17 = 57 is shown.
        for (const TransactionItemDelegate &other : m_model->rows()) {
            if (other.itemId == line.itemId && other.stockId == line.stockId)
                brought += wholeOrZero(other.quantity) + wholeOrZero(other.freeQuantity);
        }
    }
    return QStringLiteral("%1 + %2 = %3").arg(before).arg(brought).arg(before + brought);
}

// The supplier's balance with this purchase as it stands now (a stored
// purchase's own amount, already in the balance, is taken out first).
// Picking lines changes no bill: the balance the stored purchase left
// stands.
QString PurchaseProduct::balanceText(qint64 billPaise) const
{
    if (m_mode == ReturnPicking)
        return LedgerFigures::balanceText(Money::parsePaise(m_bill.BALANCE_AMOUNT));
    // With no supplier chosen, no balance is shown.
    if (m_ledger.ID < 1)
        return QString();
    qint64 balance = LedgerFigures::balancePaise(DBLedger::instance()->ledgerById(m_ledger.ID));
    // The stored amount is taken out only while the screen's supplier is still the bill's own. For
    // example, a balance of 100000 paise on a stored bill of 30000 gives 70000, and a bill of
    // 35000 now shows 35000.
    if (m_mode == ModifyPurchase && m_ledger.ID == m_bill.LEDGER_ID)
        balance -= Money::parsePaise(m_bill.AMOUNT);
    return LedgerFigures::balanceText(balance - billPaise);
}

void PurchaseProduct::runTotals()
{
    // runTotals does nothing until both the model and the panel exist.
    if (!m_model || !m_details)
        return;
    // m_totals is what saveNew and saveModify post, so they call runTotals first.
    m_totals = PurchaseFigures::totals(m_model->rows(), m_taxInclusive);
    const EntryFigures::BillFigures &bill = m_totals.bill;
    const QString billValue = EntryFigures::amountText(bill.billPaise);
    m_details->setFigure(PurchaseDetailPanel::ValueOfGoods, EntryFigures::amountText(bill.goodsPaise));
    m_details->setFigure(PurchaseDetailPanel::Gst, EntryFigures::amountText(bill.taxPaise));
    m_details->setFigure(PurchaseDetailPanel::Cgst, EntryFigures::amountText(bill.cgstPaise));
    m_details->setFigure(PurchaseDetailPanel::Sgst, EntryFigures::amountText(bill.sgstPaise));
    m_details->setFigure(PurchaseDetailPanel::Discount, EntryFigures::amountText(m_totals.discountPaise));
    m_details->setFigure(PurchaseDetailPanel::BillValue, billValue);
    // TotalUpto starts as the whole bill; rowFigures narrows it to the current line.
    m_details->setFigure(PurchaseDetailPanel::TotalUpto, billValue);
    // Amount shows lastAmountPaise from the totals.
    m_details->setFigure(PurchaseDetailPanel::Amount, EntryFigures::amountText(m_totals.lastAmountPaise));
    m_details->setFigure(PurchaseDetailPanel::PurchaseQty, QString::number(m_totals.quantity));
    m_details->setFigure(PurchaseDetailPanel::Balance, balanceText(bill.billPaise));
    m_invoiceValue->setText(billValue.trimmed());
}
