// The purchase return's lines: the lines picked from a purchase bill, the
// item and lot lookups of the product cell, the walk of the cursor with the
// picked lines' limits, deleting a line and the totals.

#include "PurchaseReturnEntry.h"

#include "BatchScreen.h"
#include "Constants.h"
#include "DBLedger.h"
#include "DBProducts.h"
#include "DateLineEdit.h"
#include "EditableTableView.h"
#include "EntryFigures.h"
#include "EntryScreenParts.h"
#include "LineEdit.h"
#include "ProductMaster.h"
#include "PurchaseReturnModel.h"
#include "PurchaseReturnSummary.h"
#include "ReadFailure.h"
#include "ToastMessage.h"

using EntryFigures::wholeOrZero;

// The supplier, number and date of the purchase bill returned against; a
// stored return keeps its own. A return goes back to one supplier: a bill
// of another than the one its picked lines came from is not taken, and its
// lines, handed over next, do not come in.
void PurchaseReturnEntry::slotAccountTransactionDetails(const AccountTransactionDelegate &account)
{
    m_pickedBillId = account.ID;
    m_pickedBillTaken = true;
    if (m_mode == ModifyReturn)
        return;
    bool read = true;
    const LedgerDelegate supplier = DBLedger::instance()->ledgerById(account.LEDGER_ID, &read);
    if (!read) {
        m_pickedBillTaken = false;
        ReadFailure::report(QStringLiteral("the supplier of the purchase %1 picked for a return").arg(account.ENTRY_NO),
                            this);
        return;
    }
    const LedgerDelegate picked = m_pickedSupplier.ID > 0 ? m_pickedSupplier : m_ledger;
    if (m_model->holdsPickedLines() && picked.ID > 0 && supplier.ID != picked.ID) {
        m_pickedBillTaken = false;
        ToastMessage::showError(QStringLiteral("%1 is from %2: this return's lines are from %3")
                                    .arg(account.ENTRY_NO, supplier.LEDGER_NAME, picked.LEDGER_NAME),
                                350, 3000, this);
        return;
    }
    if (supplier.ID > 0) {
        m_ledger = supplier;
        m_pickedSupplier = supplier;
    }
    m_name->setText(m_ledger.LEDGER_NAME);
    m_partyNo->setText(account.ENTRY_NO);
    m_partyDate->setDateText(account.BILL_DATE);
}

// Each picked line comes in after the rows already there, with its lot's
// purchase tax type, and no more than its bill line has left and its lot
// has for it. A pick whose bill, items or lots could not be read brings no
// line: it would come in at 0 % GST, or exclusive where the bill was
// inclusive, and be saved so.
void PurchaseReturnEntry::slotPurchaseReturnItemAdded(const QList<TransactionItemDelegate> &purchaseItemList)
{
    const bool billTaken = m_pickedBillTaken;
    m_pickedBillTaken = true;
    bool read = billTaken;
    QList<TransactionItemDelegate> lines;
    for (int i = 0; read && i < purchaseItemList.size(); ++i) {
        const TransactionItemDelegate &picked = purchaseItemList.at(i);
        const ItemStockDelegate lot = DBProducts::instance()->itemStockById(picked.stockId, &read);
        const ItemDelegate item =
            read ? DBProducts::instance()->itemById(lot.ID > 0 ? lot.ITEM_ID : picked.itemId, &read) : ItemDelegate();
        if (!read)
            break;
        lines << TransactionItemDelegate(lot.ID > 0 ? lot.ITEM_NAME : picked.itemName,
                                         item.ID > 0 ? item.ID : picked.itemId, QString(),
                                         lot.ID > 0 ? lot.MRP : picked.mrp, picked.unitName, picked.quantity,
                                         picked.freeQuantity, picked.purchaseRate, picked.saleRate,
                                         picked.discount1, picked.discount2, item.IGST, picked.amount, item.CGST,
                                         item.SGST, picked.stockId, lot.PUR_TAX_TYPE, QString(), QString());
    }
    if (!read) {
        m_pickedBillId = -1;
        // A bill not taken was said already.
        if (billTaken)
            ReadFailure::report(QStringLiteral("the items and lots of the lines picked for a purchase return"), this);
        return;
    }
    const PurchaseReturnModel::PickCuts cuts = m_model->appendPickedLines(m_pickedBillId, lines);
    m_pickedBillId = -1;
    if (cuts.notRead) {
        ReadFailure::report(QStringLiteral("the stock of the lots picked for a purchase return"), this);
        return;
    }
    m_pickedLines = purchaseItemList;
    m_model->removeEmptyRows();
    runTotals();
    if (purchaseItemList.isEmpty())
        return;
    // The new rows are the last ones (they have items, so none was removed).
    m_grid->setFocus();
    setCurrentCell(qMax(0, m_model->rowCount() - purchaseItemList.size()), PurchaseReturnModel::Quantity);
    if (cuts.byLot)
        ToastMessage::showError(PurchaseReturnModel::OVER_STOCK, 350, 1000, this);
    if (cuts.byBill)
        ToastMessage::showError(PurchaseReturnModel::INVALID_QUANTITY, 500, 1000, this);
}

// A barcode whose item or lot cannot be read brings no line (it would come
// in with no name at 0 % GST), nor the item list in its place.
void PurchaseReturnEntry::slotOpenItem(const QString &filter)
{
    bool read = true;
    const ItemDelegate found = DBProducts::instance()->itemByBarcode(filter.trimmed(), &read);
    const bool scanned = read && found.ID != 0 && found.STATUS;
    const ItemStockDelegate lot =
        scanned ? DBProducts::instance()->itemStockById(found.STOCK_ID, &read) : ItemStockDelegate();
    ItemDelegate item = scanned && read ? DBProducts::instance()->itemById(found.ID, &read) : ItemDelegate();
    if (!read) {
        ReadFailure::report(
            QStringLiteral("the item and lot of the barcode %1 scanned on a purchase return").arg(filter.trimmed()),
            this);
        return;
    }
    if (scanned) {
        item.SALE_RATE = lot.SALE_RATE;
        item.PURCHASE_RATE = lot.PURCHASE_RATE;
        item.MRP = lot.MRP;
        item.BALANCE_STOCK = lot.BALANCE_STOCK;
        const int row = currentRow();
        bool hasRoom = false;
        if (!takeLot(row, item, lot.ID, &hasRoom))
            return;
        m_currentItem = item;
        m_currentLot = lot;
        m_summary->setFigure(PurchaseReturnSummary::Item, item.ITEM_NAME);
        m_summary->setFigure(PurchaseReturnSummary::Stock, lot.BALANCE_STOCK);
        m_grid->setFocus();
        if (fillFirstQuantity(row, hasRoom))
            goToNextLine(row);
        runTotals();
        return;
    }
    if (!m_picker) {
        m_picker = new ProductMaster(ProductMaster::PurchasePicker, this);
        connect(m_picker, &ProductMaster::signalItemSelected, this, &PurchaseReturnEntry::slotItemSelected);
    }
    m_picker->searchAndSelect(filter, 0);
    m_picker->show();
}

// The item's rates and GST as its own HSN/SAC row holds them; then its lot.
void PurchaseReturnEntry::slotItemSelected(const ItemDelegate &chosen)
{
    const ItemDelegate item = chosen.ID > 0 ? DBProducts::instance()->itemById(chosen.ID) : chosen;
    m_currentItem = item;
    const int row = currentRow();
    m_model->setRowItem(row, item);
    m_summary->setFigure(PurchaseReturnSummary::Item, item.ITEM_NAME);
    runTotals();
    m_grid->setFocus();
    setCurrentCell(row, PurchaseReturnModel::Product);
    if (m_batchScreenSetting == Flag::FALSE_TEXT) {
        const QList<ItemStockDelegate> lots = DBProducts::instance()->itemStocks(item.ID, QString(), true);
        if (!lots.isEmpty())
            slotItemStockSelected(lots.first());
    } else {
        openLotPicker(item);
    }
}

void PurchaseReturnEntry::openLotPicker(const ItemDelegate &item)
{
    auto *lots = new BatchScreen(BatchScreen::PurchasePickerMode, item, true, false, this);
    connect(lots, &BatchScreen::signalItemStockSelected, this, &PurchaseReturnEntry::slotItemStockSelected);
    lots->show();
}

void PurchaseReturnEntry::slotItemStockSelected(const ItemStockDelegate &itemStock)
{
    ItemDelegate item;
    if (!EntryScreenParts::pickedLotItem(itemStock, QStringLiteral("a purchase return"), this, &item))
        return;
    item.ITEM_NAME = itemStock.ITEM_NAME.isEmpty() ? item.ITEM_NAME : itemStock.ITEM_NAME;
    const int row = currentRow();
    bool hasRoom = false;
    if (!takeLot(row, item, itemStock.ID, &hasRoom))
        return;
    m_currentLot = itemStock;
    m_currentItem = item;
    m_summary->setFigure(PurchaseReturnSummary::Item, item.ITEM_NAME);
    m_summary->setFigure(PurchaseReturnSummary::Stock, itemStock.BALANCE_STOCK);
    m_summary->setFigure(PurchaseReturnSummary::Batch, itemStock.BATCH_NO);
    m_grid->setFocus();
    fillFirstQuantity(row, hasRoom);
    runTotals();
    setCurrentCell(row, PurchaseReturnModel::Quantity);
}

// The line takes the lot, and *hasRoom tells whether the lot has one piece
// for it. A lot the grid refuses, or whose balance cannot be read, leaves
// the line as it was: false.
bool PurchaseReturnEntry::takeLot(int row, const ItemDelegate &item, qint64 stockId, bool *hasRoom)
{
    const TransactionItemDelegate before = m_model->rowAt(row);
    // The grid said why it kept the line as it was.
    if (!m_model->setRowItemStock(row, item, stockId))
        return false;
    bool read = true;
    *hasRoom = m_model->lotHasStockFor(row, 1, wholeOrZero(m_model->rowAt(row).freeQuantity), &read);
    if (read)
        return true;
    m_model->restoreRow(row, before);
    ReadFailure::report(QStringLiteral("the stock of the lot %1 for a purchase return").arg(stockId), this);
    return false;
}

// Accepted like a typed quantity; the walk it runs stays on the product
// cell (its lot is taken).
bool PurchaseReturnEntry::fillFirstQuantity(int row, bool hasRoom)
{
    const QModelIndex quantity = m_model->index(row, PurchaseReturnModel::Quantity);
    if (hasRoom) {
        m_model->setData(quantity, QStringLiteral("1"), Qt::EditRole);
        return true;
    }
    m_model->setData(quantity, QStringLiteral("0"), Qt::EditRole);
    setCurrentCell(row, PurchaseReturnModel::Quantity);
    ToastMessage::showError(PurchaseReturnModel::OVER_STOCK, 350, 1000, this);
    return false;
}

void PurchaseReturnEntry::handleEnterTriggeredSlot()
{
    gridWalk();
}

int PurchaseReturnEntry::currentRow() const
{
    return qMax(0, m_grid->currentIndex().row());
}

void PurchaseReturnEntry::setCurrentCell(int row, int column)
{
    const QModelIndex index = m_model->index(row, column);
    if (index.isValid())
        m_grid->setCurrentIndex(index);
}

void PurchaseReturnEntry::gridWalk()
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
    const TransactionItemDelegate line = m_model->rowAt(row);
    if (empty) {
        // The cursor waits for something to be typed.
    } else if (column == PurchaseReturnModel::Product) {
        if (line.itemId > 0 && line.stockId < 0)
            openLotPicker(DBProducts::instance()->itemById(line.itemId));
    } else if (column == PurchaseReturnModel::Quantity || column == PurchaseReturnModel::Free) {
        const QList<int> after = column == PurchaseReturnModel::Quantity
                                     ? QList<int>{PurchaseReturnModel::Free, PurchaseReturnModel::Discount1,
                                                  PurchaseReturnModel::Discount2}
                                     : QList<int>{PurchaseReturnModel::Discount1, PurchaseReturnModel::Discount2};
        const int next = EntryScreenParts::firstShownColumn(m_grid, after);
        if (next < 0)
            goToNextLine(row);
        else
            setCurrentCell(row, next);
    } else if (column == PurchaseReturnModel::Discount1) {
        if (shown(PurchaseReturnModel::Discount2))
            setCurrentCell(row, PurchaseReturnModel::Discount2);
        else
            goToNextLine(row);
    } else if (column == PurchaseReturnModel::Discount2) {
        goToNextLine(row);
    }
    runTotals();
}

void PurchaseReturnEntry::goToNextLine(int row)
{
    if (!m_model->isLastRowEmpty())
        m_model->appendBlankRows(1);
    setCurrentCell(row + 1, PurchaseReturnModel::Product);
}

void PurchaseReturnEntry::deleteLine()
{
    const QModelIndex current = m_grid->currentIndex();
    if (!m_grid->hasFocus() || !current.isValid() || current.data(Qt::DisplayRole).toString().isEmpty())
        return;
    const int row = current.row();
    m_model->removeRow(row);
    if (m_model->rowCount() == 0)
        m_model->appendBlankRows(1);
    setCurrentCell(qMax(0, qMin(row, m_model->rowCount() - 1)), PurchaseReturnModel::Product);
    runTotals();
}

void PurchaseReturnEntry::handleTableRowClicked(const QModelIndex &current)
{
    if (!current.isValid())
        return;
    const TransactionItemDelegate line = m_model->rowAt(current.row());
    m_summary->setFigure(PurchaseReturnSummary::Item, line.itemName);
    const ItemStockDelegate lot =
        line.stockId > 0 ? DBProducts::instance()->itemStockById(line.stockId) : ItemStockDelegate();
    m_summary->setFigure(PurchaseReturnSummary::Stock, lot.BALANCE_STOCK);
    m_summary->setFigure(PurchaseReturnSummary::Batch, lot.BATCH_NO);
}

void PurchaseReturnEntry::runTotals()
{
    if (!m_model || !m_summary)
        return;
    m_totals = PurchaseReturnFigures::totals(m_model->rows());
    m_summary->setFigure(PurchaseReturnSummary::ValueOfGoods, EntryFigures::amountText(m_totals.goodsPaise));
    m_summary->setFigure(PurchaseReturnSummary::Discount, EntryFigures::amountText(m_totals.discountPaise));
    m_summary->setFigure(PurchaseReturnSummary::Gst, EntryFigures::amountText(m_totals.taxPaise));
    m_summary->setFigure(PurchaseReturnSummary::Cgst, EntryFigures::amountText(m_totals.cgstPaise));
    m_summary->setFigure(PurchaseReturnSummary::Sgst, EntryFigures::amountText(m_totals.sgstPaise));
    m_summary->setFigure(PurchaseReturnSummary::ReturnValue, EntryFigures::amountText(m_totals.totalPaise));
}
