// The sale screen's lines: the item lookup of the product cell, the walk of
// the cursor, deleting a line, the current line's figures and the totals.

#include "SaleProduct.h"

#include "DBLedger.h"
#include "DBProducts.h"
#include "EditableTableView.h"
#include "EntryFigures.h"
#include "EntryScreenParts.h"
#include "Label.h"
#include "LedgerFigures.h"
#include "Money.h"
#include "ProductMaster.h"
#include "ReadFailure.h"
#include "SaleFigurePanel.h"
#include "SaleModel.h"
#include "StockTransactionShowPurchaseModel.h"
#include "ToastMessage.h"

#include <QHeaderView>

void SaleProduct::slotOpenItem(const QString &filter)
{
    if (isPicking())
        return;
    const ItemDelegate item = DBProducts::instance()->itemByBarcode(filter.trimmed());
    if (item.ID != 0 && item.STATUS) {
        const int row = qMax(0, m_grid->currentIndex().row());
        fillLineFromLot(row, item, item.STOCK_ID, SaleModel::Product, true);
        return;
    }
    if (!m_picker) {
        m_picker = new ProductMaster(ProductMaster::SalePicker, this);
        connect(m_picker, &ProductMaster::signalItemStockSelected, this, &SaleProduct::slotItemStockSelected);
    }
    m_picker->searchAndSelect(filter, m_rememberedLot.ITEM_ID);
    m_picker->show();
}

void SaleProduct::slotItemStockSelected(const ItemStockDelegate &itemStock)
{
    ItemDelegate item;
    if (!EntryScreenParts::pickedLotItem(itemStock, QStringLiteral("a sale"), this, &item))
        return;
    m_rememberedLot = itemStock;
    const int row = qMax(0, m_grid->currentIndex().row());
    if (m_historyModel) {
        m_historyModel->setItemId(int(itemStock.ITEM_ID));
        m_historyModel->reload();
    }
    fillLineFromLot(row, item, itemStock.ID, SaleModel::Quantity, false);
}

// A lot with nothing left for the line (and negative stock refused) comes
// in with quantity 0 and the cursor on it; otherwise with 1, the cursor on
// the quantity (a picked lot) or on the next line (a scanned one). The line
// starts afresh on the lot and the grid's own stock check decides, as for a
// typed quantity. A lot the grid refuses, or whose balance cannot be read,
// leaves the line as it was.
void SaleProduct::fillLineFromLot(int row, const ItemDelegate &item, qint64 stockId, int nextColumn, bool nextLine)
{
    const TransactionItemDelegate before = m_model->rowAt(row);
    // The grid said why it kept the line as it was.
    if (!m_model->setRowItemStock(row, item, stockId))
        return;
    bool read = true;
    const bool available = m_model->isQuantityAvailable(QStringLiteral("1"), row, &read);
    if (!read) {
        m_model->restoreRow(row, before);
        ReadFailure::report(QStringLiteral("the stock of the lot %1 for a sale").arg(stockId), this);
        return;
    }
    m_figures->setFigure(SaleFigurePanel::Mrp, EntryFigures::amountText(item.MRP).trimmed());
    m_figures->setFigure(SaleFigurePanel::Item, item.ITEM_NAME);
    const QModelIndex quantity = m_model->index(row, SaleModel::Quantity);
    if (!available) {
        m_model->setData(quantity, QStringLiteral("0"), Qt::EditRole);
        m_grid->setFocus();
        setCurrentCell(row, SaleModel::Quantity);
        ToastMessage::showError(SaleModel::OVER_STOCK, 350, 1000, this);
        return;
    }
    // Accepted like a typed quantity: the walk that follows runs the totals.
    m_model->setData(quantity, QStringLiteral("1"), Qt::EditRole);
    m_grid->setFocus();
    if (nextLine) {
        if (!m_model->isLastRowEmpty())
            m_model->appendBlankRows(1);
        setCurrentCell(row + 1, SaleModel::Product);
    } else {
        setCurrentCell(row, nextColumn);
    }
}

void SaleProduct::handleEnterTriggeredSlot()
{
    gridWalk();
}

void SaleProduct::setCurrentCell(int row, int column)
{
    const QModelIndex index = m_model->index(row, column);
    if (index.isValid())
        m_grid->setCurrentIndex(index);
}

void SaleProduct::gridWalk()
{
    const QModelIndex current = m_grid->currentIndex();
    if (!current.isValid()) {
        runTotals();
        return;
    }
    const int row = current.row();
    const int column = current.column();
    const bool empty = current.data(Qt::DisplayRole).toString().isEmpty();
    const auto hidden = [this](int c) { return m_grid->isColumnHidden(c); };
    if (column == SaleModel::Product) {
        if (!empty)
            setCurrentCell(row, SaleModel::Quantity);
    } else if (column == SaleModel::Quantity) {
        const int next = EntryScreenParts::firstShownColumn(
            m_grid, {SaleModel::Free, SaleModel::Discount1, SaleModel::Discount2});
        if (next < 0)
            goToNextLine(row);
        else
            setCurrentCell(row, next);
    } else if (column == SaleModel::Free && !empty) {
        if (hidden(SaleModel::Discount1))
            goToNextLine(row);
        else
            setCurrentCell(row, SaleModel::Discount1);
    } else if (column == SaleModel::Discount1 && !empty) {
        if (hidden(SaleModel::Discount2))
            goToNextLine(row);
        else
            setCurrentCell(row, SaleModel::Discount2);
    } else if (column == SaleModel::Discount2 && !empty) {
        goToNextLine(row);
    } else if (!empty && column + 1 < SaleModel::ColumnCount) {
        setCurrentCell(row, column + 1);
    }
    runTotals();
}

void SaleProduct::goToNextLine(int row)
{
    if (!m_model->isLastRowEmpty())
        m_model->appendBlankRows(1);
    setCurrentCell(row + 1, SaleModel::Product);
    if (m_historyModel)
        m_historyModel->clear();
}

void SaleProduct::deleteLine()
{
    const QModelIndex current = m_grid->currentIndex();
    if (current.isValid() && !current.data(Qt::DisplayRole).toString().isEmpty()) {
        const int row = current.row();
        m_model->removeRow(row);
        setCurrentCell(qMax(0, row - 1), SaleModel::Product);
        runTotals();
        if (m_model->rowCount() == 0) {
            m_model->appendBlankRows(1);
            setCurrentCell(0, SaleModel::Product);
        }
    }
    rowFigures(m_grid->currentIndex());
}

void SaleProduct::handleTableRowClicked(const QModelIndex &current)
{
    rowFigures(current);
}

// The current line's lot and stock ("held in this bill / there before
// it"), and the bill's figures up to the current line.
void SaleProduct::rowFigures(const QModelIndex &current)
{
    if (!current.isValid())
        return;
    const TransactionItemDelegate line = m_model->rowAt(current.row());
    const ItemStockDelegate lot =
        line.stockId > 0 ? DBProducts::instance()->itemStockById(line.stockId) : ItemStockDelegate();
    m_figures->setFigure(SaleFigurePanel::Mrp, EntryFigures::amountText(lot.MRP).trimmed());
    m_figures->setFigure(SaleFigurePanel::Item, lot.ITEM_NAME);
    if (line.itemId > 0) {
        qint64 held = 0;
        for (const TransactionItemDelegate &other : m_model->rows()) {
            if (other.itemId == line.itemId && other.stockId == line.stockId)
                held += EntryFigures::wholeOrZero(other.quantity) + EntryFigures::wholeOrZero(other.freeQuantity);
        }
        qint64 stored = 0;
        for (const StockTransactionDelegate &storedLine : qAsConst(m_storedLines)) {
            if (storedLine.STOCK_ID == line.stockId)
                stored -= EntryFigures::wholeOrZero(storedLine.STOCK_COUNT);
        }
        const qint64 base = EntryFigures::wholeOrZero(lot.BALANCE_STOCK) + (isPicking() ? 0 : stored);
        m_figures->setFigure(SaleFigurePanel::Stock, QStringLiteral("%1/%2").arg(held).arg(base));
    } else {
        m_figures->setFigure(SaleFigurePanel::Stock, QString());
    }
    const SaleFigures::Totals upTo = SaleFigures::totals(m_model->rows().mid(0, current.row() + 1), m_taxInclusive);
    m_figures->setFigure(SaleFigurePanel::Amount, EntryFigures::amountText(line.amount.isEmpty() ? QStringLiteral("0")
                                                                                                  : line.amount));
    m_figures->setFigure(SaleFigurePanel::Cgst, EntryFigures::amountText(upTo.bill.cgstPaise));
    m_figures->setFigure(SaleFigurePanel::Sgst, EntryFigures::amountText(upTo.bill.sgstPaise));
    m_figures->setFigure(SaleFigurePanel::MrpValue, EntryFigures::amountText(upTo.mrpValuePaise));
    m_figures->setFigure(SaleFigurePanel::TotalUpto, EntryFigures::amountText(upTo.bill.billPaise));
    m_figures->setFigure(SaleFigurePanel::SaleQty, QString::number(upTo.saleQuantity));
    if (m_historyModel && line.itemId > 0) {
        m_historyModel->setItemId(int(line.itemId));
        m_historyModel->reload();
    }
}

// A wholesale bill shows its party's balance, every other bill the cash
// ledger's (ID 1), with this bill as it stands now: a stored bill's own
// amount, already in its ledger's balance, is taken out first. Picking
// lines for a return shows the balance the stored bill left. False when the
// ledger could not be read.
bool SaleProduct::balanceWithBill(qint64 billPaise, qint64 *balance) const
{
    // Picking lines changes no bill: the balance the bill left stands.
    if (isPicking()) {
        *balance = Money::parsePaise(m_bill.BALANCE_AMOUNT);
        return true;
    }
    const qint64 ledgerId = isWholesaleBill() ? m_ledger.ID : 1;
    if (ledgerId < 1) {
        *balance = billPaise;
        return true;
    }
    bool read = false;
    const LedgerDelegate ledger = DBLedger::instance()->ledgerById(ledgerId, &read);
    if (!read)
        return false;
    *balance = LedgerFigures::balancePaise(ledger) + billPaise;
    if (m_mode >= ModifySale && ledgerId == m_bill.LEDGER_ID)
        *balance -= Money::parsePaise(m_bill.AMOUNT);
    return true;
}

// The ledger's balance, or "Not read" (said once until it reads again).
void SaleProduct::showBalance(qint64 billPaise)
{
    qint64 balance = 0;
    const bool read = balanceWithBill(billPaise, &balance);
    m_figures->setFigure(SaleFigurePanel::Balance,
                         read ? EntryFigures::amountText(balance) : ReadFailure::NOT_READ);
    if (!read && !m_balanceUnread)
        ReadFailure::report(QStringLiteral("the balance of the bill's ledger"), this);
    m_balanceUnread = !read;
}

void SaleProduct::runTotals()
{
    if (m_model->rowCount() == 0)
        return;
    m_totals = SaleFigures::totals(m_model->rows(), m_taxInclusive);
    const EntryFigures::BillFigures &bill = m_totals.bill;
    const QString billValue = EntryFigures::amountText(bill.billPaise);
    m_figures->setFigure(SaleFigurePanel::ValueOfGoods, EntryFigures::amountText(bill.goodsPaise));
    m_figures->setFigure(SaleFigurePanel::Gst, EntryFigures::amountText(bill.taxPaise));
    m_figures->setFigure(SaleFigurePanel::Cgst, EntryFigures::amountText(bill.cgstPaise));
    m_figures->setFigure(SaleFigurePanel::Sgst, EntryFigures::amountText(bill.sgstPaise));
    m_figures->setFigure(SaleFigurePanel::BillValue, billValue);
    m_figures->setFigure(SaleFigurePanel::TotalUpto, billValue);
    m_figures->setFigure(SaleFigurePanel::Amount, EntryFigures::amountText(m_totals.lastAmountPaise));
    m_figures->setFigure(SaleFigurePanel::MrpValue, EntryFigures::amountText(m_totals.mrpValuePaise));
    m_figures->setFigure(SaleFigurePanel::Discount, EntryFigures::amountText(m_totals.discountPaise));
    showBalance(bill.billPaise);
    m_invoiceValue->setText(billValue.trimmed());
}
