// The sale return's lines: the lines of a picked sale, the item lookup of
// the product cell, the walk of the cursor with the picked quantities'
// limit, deleting a line, the current line's figures and the totals.

#include "SaleReturnEntry.h"

#include "BatchScreen.h"
#include "Constants.h"
#include "DBLedger.h"
#include "DBProducts.h"
#include "DateLineEdit.h"
#include "EditableTableView.h"
#include "EntryFigures.h"
#include "EntryScreenParts.h"
#include "Label.h"
#include "LedgerFigures.h"
#include "LineEdit.h"
#include "Money.h"
#include "ProductMaster.h"
#include "ReadFailure.h"
#include "SaleFigurePanel.h"
#include "SaleReturnModel.h"

#include <QDateTime>


namespace {

const QString DATE_FORMAT = QStringLiteral("dd/MM/yyyy");

} // namespace

// ---- A picked sale ----

// The party, the sale's number and date, and its tax mode. A return is
// against one bill: lines picked earlier from another one give way. A
// party that cannot be read changes nothing, and the bill's lines, handed
// over next, do not come in.
void SaleReturnEntry::slotAccountTransactionDetails(const AccountTransactionDelegate &account)
{
    bool read = true;
    const LedgerDelegate party = DBLedger::instance()->ledgerById(account.LEDGER_ID, &read);
    m_pickedBillRead = read;
    if (!read) {
        ReadFailure::report(QStringLiteral("the party of the sale %1 picked for a return").arg(account.ENTRY_NO),
                            this);
        return;
    }
    if (m_pickedBill.ID > 0 && m_pickedBill.ID != account.ID) {
        m_model->clearRows();
        m_pickedLines.clear();
        m_model->setCaps({}, {});
    }
    m_pickedBill = account;
    m_ledger = party;
    m_name->setText(m_ledger.LEDGER_NAME);
    m_partyNo->setText(account.ENTRY_NO);
    // A sale has no bill date of its own: its date is its time.
    m_billDate->setDateText(account.BILL_DATE.isEmpty()
                                ? QDateTime::fromMSecsSinceEpoch(account.TIMESTAMP).date().toString(DATE_FORMAT)
                                : account.BILL_DATE);
    if (account.TAX_TYPE == TaxMode::INCLUSIVE || account.TAX_TYPE == TaxMode::EXCLUSIVE)
        setTaxMode(account.TAX_TYPE, true);
}

// A pick whose bill, items or lots could not be read brings no line: it
// would come in at 0 % GST, or exclusive where the bill was inclusive, and
// be saved so.
void SaleReturnEntry::slotSaleReturnItemAdded(const QList<TransactionItemDelegate> &saleItemList, qlonglong timeStamp)
{
    const bool billRead = m_pickedBillRead;
    m_pickedBillRead = true;
    bool read = billRead;
    QList<TransactionItemDelegate> lines;
    for (int i = 0; read && i < saleItemList.size(); ++i) {
        const TransactionItemDelegate &picked = saleItemList.at(i);
        const ItemStockDelegate lot = DBProducts::instance()->itemStockById(picked.stockId, &read);
        const ItemDelegate item = read ? DBProducts::instance()->itemById(picked.itemId, &read) : ItemDelegate();
        if (read)
            lines << SaleReturnFigures::pickedLine(picked, lot, item);
    }
    if (!read) {
        // A bill not read was said already.
        if (billRead)
            ReadFailure::report(QStringLiteral("the items and lots of the lines picked for a sale return"), this);
        return;
    }
    m_pickedLines = saleItemList;
    m_model->setCaps(SaleReturnFigures::pickedCaps(saleItemList),
                     SaleReturnFigures::pickedCaps(saleItemList, SaleReturnFigures::Counted::Free));
    m_pickedTimestamp = timeStamp;
    for (const TransactionItemDelegate &line : qAsConst(lines))
        m_model->appendLine(line);
    m_model->removeEmptyRows();
    updateTotals();
    m_date->setFocus();
}

// ---- Items typed in the product cell ----

void SaleReturnEntry::slotOpenItem(const QString &filter)
{
    bool read = true;
    const ItemDelegate item = DBProducts::instance()->itemByBarcode(filter.trimmed(), &read);
    if (!read) {
        // Not read is not "no such barcode": the item list is not offered
        // in its place.
        ReadFailure::report(QStringLiteral("the lot of the barcode %1 scanned on a sale return").arg(filter.trimmed()),
                            this);
        return;
    }
    if (item.ID != 0 && item.STATUS) {
        fillLineFromLot(qMax(0, m_grid->currentIndex().row()), item, item.STOCK_ID, true);
        return;
    }
    // Goods come back whatever the stock: the picker lists every active
    // item, sold out or not, and every lot of it.
    if (!m_picker) {
        m_picker = new ProductMaster(ProductMaster::PurchasePicker, this);
        connect(m_picker, &ProductMaster::signalItemSelected, this, &SaleReturnEntry::slotItemChosen);
    }
    m_picker->searchAndSelect(filter, m_lastLot.ITEM_ID);
    m_picker->show();
}

void SaleReturnEntry::slotItemChosen(const ItemDelegate &item)
{
    const QList<ItemStockDelegate> lots = DBProducts::instance()->itemStocks(item.ID, QString(), true);
    if (lots.size() == 1) {
        slotItemStockSelected(lots.first());
        return;
    }
    if (lots.isEmpty())
        return;
    auto *lotPicker = new BatchScreen(BatchScreen::PurchasePickerMode, item, true, false, this);
    connect(lotPicker, &BatchScreen::signalItemStockSelected, this, &SaleReturnEntry::slotItemStockSelected);
    lotPicker->show();
}

void SaleReturnEntry::slotItemStockSelected(const ItemStockDelegate &itemStock)
{
    ItemDelegate item;
    if (!EntryScreenParts::pickedLotItem(itemStock, QStringLiteral("a sale return"), this, &item))
        return;
    m_lastLot = itemStock;
    fillLineFromLot(qMax(0, m_grid->currentIndex().row()), item, itemStock.ID, false);
}

// A lot comes in with quantity 1: a scanned one with the cursor on the next
// line, a picked one with the cursor on its quantity. No stock is asked
// for: the goods come back. Nor is a picked lot's cap: the save refuses a
// lot brought back beyond it, with the cursor on its line. A lot the grid
// refuses (its tax type not read) leaves the line as it was.
void SaleReturnEntry::fillLineFromLot(int row, const ItemDelegate &item, qint64 stockId, bool nextLine)
{
    if (m_model->rowCount() == 0)
        m_model->appendBlankRows(1);
    settleTaxMode();
    // The grid said why it kept the line as it was.
    if (!m_model->setRowItemStock(row, item, stockId))
        return;
    m_figures->setFigure(SaleFigurePanel::Mrp, EntryFigures::amountText(item.MRP).trimmed());
    m_figures->setFigure(SaleFigurePanel::Item, item.ITEM_NAME);
    m_grid->setFocus();
    setCurrentCell(row, SaleReturnModel::Product);
    // Accepted like a typed quantity: the walk that follows (from the filled
    // product cell to the quantity) runs the totals.
    m_model->fillQuantity(row, 1);
    if (nextLine) {
        if (!m_model->isLastRowEmpty())
            m_model->appendBlankRows(1);
        setCurrentCell(row + 1, SaleReturnModel::Product);
    } else {
        setCurrentCell(row, SaleReturnModel::Quantity);
    }
}

// ---- The walk ----

void SaleReturnEntry::handleEnterTriggeredSlot()
{
    gridWalk();
}

void SaleReturnEntry::setCurrentCell(int row, int column)
{
    const QModelIndex index = m_model->index(row, column);
    if (index.isValid())
        m_grid->setCurrentIndex(index);
}

// Quantity goes on to the next line, as free quantity and the discounts
// do; every other filled cell to the next cell. A refused value never gets
// here: the grid keeps the cursor on it.
void SaleReturnEntry::gridWalk()
{
    const QModelIndex current = m_grid->currentIndex();
    if (!current.isValid()) {
        updateTotals();
        return;
    }
    const int row = current.row();
    const int column = current.column();
    const bool empty = current.data(Qt::DisplayRole).toString().isEmpty();
    if (empty) {
        updateTotals();
        return;
    }
    if (column == SaleReturnModel::Product) {
        setCurrentCell(row, SaleReturnModel::Quantity);
    } else if (column == SaleReturnModel::Quantity || column == SaleReturnModel::Free
               || column == SaleReturnModel::Discount1 || column == SaleReturnModel::Discount2) {
        goToNextLine(row);
    } else if (column + 1 < SaleReturnModel::ColumnCount) {
        setCurrentCell(row, column + 1);
    }
    updateTotals();
}

void SaleReturnEntry::goToNextLine(int row)
{
    if (!m_model->isLastRowEmpty())
        m_model->appendBlankRows(1);
    setCurrentCell(row + 1, SaleReturnModel::Product);
}

void SaleReturnEntry::deleteLine()
{
    const QModelIndex current = m_grid->currentIndex();
    if (current.isValid() && !current.data(Qt::DisplayRole).toString().isEmpty()) {
        const int row = current.row();
        m_model->removeRow(row);
        setCurrentCell(qMax(0, row - 1), SaleReturnModel::Product);
        if (m_model->rowCount() == 0) {
            m_model->appendBlankRows(1);
            setCurrentCell(0, SaleReturnModel::Product);
        }
        updateTotals();
    }
    rowFigures(m_grid->currentIndex());
}

// ---- Figures ----

void SaleReturnEntry::handleTableRowClicked(const QModelIndex &current)
{
    rowFigures(current);
}

// What the stored return brought in of the lot (mode 3): the lot's balance
// holds it already.
qint64 SaleReturnEntry::storedCount(qint64 stockId) const
{
    qint64 count = 0;
    for (const StockTransactionDelegate &stored : m_storedLines) {
        if (stored.STOCK_ID == stockId)
            count += EntryFigures::wholeOrZero(stored.STOCK_COUNT);
    }
    return count;
}

// The current line's lot and stock ("coming back in this return / there
// before it"), and the return's figures up to the current line.
void SaleReturnEntry::rowFigures(const QModelIndex &current)
{
    if (!current.isValid())
        return;
    const QList<TransactionItemDelegate> lines = m_model->rows();
    const TransactionItemDelegate line = m_model->rowAt(current.row());
    const ItemStockDelegate lot =
        line.stockId > 0 ? DBProducts::instance()->itemStockById(line.stockId) : ItemStockDelegate();
    m_figures->setFigure(SaleFigurePanel::Mrp, EntryFigures::amountText(lot.MRP).trimmed());
    m_figures->setFigure(SaleFigurePanel::Item, lot.ITEM_NAME);
    if (line.itemId > 0) {
        qint64 coming = 0;
        for (const TransactionItemDelegate &other : lines) {
            if (other.itemId == line.itemId && other.stockId == line.stockId)
                coming += EntryFigures::wholeOrZero(other.quantity) + EntryFigures::wholeOrZero(other.freeQuantity);
        }
        const qint64 before = EntryFigures::wholeOrZero(lot.BALANCE_STOCK) - storedCount(line.stockId);
        m_figures->setFigure(SaleFigurePanel::Stock, QStringLiteral("%1/%2").arg(coming).arg(before));
    } else {
        m_figures->setFigure(SaleFigurePanel::Stock, QString());
    }
    const SaleReturnFigures::Totals upTo =
        SaleReturnFigures::totals(lines.mid(0, current.row() + 1), m_taxMode == TaxMode::EXCLUSIVE);
    m_figures->setFigure(SaleFigurePanel::Amount,
                         EntryFigures::amountText(line.amount.isEmpty() ? QStringLiteral("0") : line.amount));
    m_figures->setFigure(SaleFigurePanel::Cgst, EntryFigures::amountText(upTo.bill.cgstPaise));
    m_figures->setFigure(SaleFigurePanel::Sgst, EntryFigures::amountText(upTo.bill.sgstPaise));
    m_figures->setFigure(SaleFigurePanel::MrpValue, EntryFigures::amountText(upTo.mrpValuePaise));
    m_figures->setFigure(SaleFigurePanel::TotalUpto, EntryFigures::amountText(upTo.bill.billPaise));
    m_figures->setFigure(SaleFigurePanel::SaleQty, QString::number(upTo.returnQuantity));
}

// The party's balance with this return as it stands now (the cash
// ledger's for a retail return): a stored return's own amount, already in
// the balance, comes out first. Empty while no party is chosen.
QString SaleReturnEntry::balanceText(qint64 billPaise) const
{
    const qint64 ledgerId = isWholesale() ? m_ledger.ID : 1;
    if (ledgerId < 1)
        return QString();
    const LedgerDelegate ledger = DBLedger::instance()->ledgerById(ledgerId);
    if (ledger.ID != ledgerId)
        return QString();
    qint64 balance = LedgerFigures::balancePaise(ledger);
    if (m_mode == ModifyReturn && ledgerId == m_bill.LEDGER_ID)
        balance -= Money::parsePaise(m_bill.AMOUNT);
    return EntryFigures::amountText(balance - billPaise);
}

void SaleReturnEntry::updateTotals()
{
    if (m_model->rowCount() == 0)
        return;
    m_totals = SaleReturnFigures::totals(m_model->rows(), m_taxMode == TaxMode::EXCLUSIVE);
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
    m_figures->setFigure(SaleFigurePanel::SaleQty, QString::number(m_totals.returnQuantity));
    m_figures->setFigure(SaleFigurePanel::Balance, balanceText(bill.billPaise));
    m_invoiceValue->setText(billValue.trimmed());
}
