#pragma once

#include "EntryGridModel.h"

// What the grids of the stock issue and the stock recipient share: five
// columns, PRODUCT and QTY typed, MRP, the rate and AMOUNT shown; a line's
// amount is its rate x quantity in fixed two decimals (no discounts, no
// tax). StockIssueModel values a line at the lot's sale rate and checks the
// lot's stock; StockRecipientModel values it at the purchase rate.
//
// Quantities are whole numbers: any other text is refused ("Quantity must
// be a whole number"), so is a quantity on a line without its item and lot
// ("No item on this line"), and so is a quantity the grid's
// quantityRefusal() turns down, with its text (EntryGridModel::refuseValue:
// the cell keeps its value, setData returns false and the screen's Enter
// handling does not run). An accepted quantity ends with
// handleEnterTriggered.
class StockGridModel : public EntryGridModel
{
    Q_OBJECT

public:
    enum Column { Product = 0, Mrp, Quantity, Rate, Amount, ColumnCount };

    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // Fills the row from the item and its lot (a line that takes another
    // item or lot starts afresh there: EntryGridModel::setRowItemStock);
    // false when the line stays as it was.
    bool setRowLot(int row, const ItemDelegate &item, qint64 stockId);
    // The same without a lot (the lot is chosen next).
    void setRowItemOnly(int row, const ItemDelegate &item);

    // The rate a line is valued at.
    virtual QString rateOf(const TransactionItemDelegate &line) const = 0;

    // The sum of the lines' amounts, in paise.
    qint64 totalPaise() const;

protected:
    StockGridModel(PendingSide side, QObject *parent);

    virtual QString rateHeader() const = 0;
    // Why the line may not hold this quantity; empty when it may (every
    // quantity by default).
    virtual QString quantityRefusal(int row, qint64 quantity);
    bool isEmptyLine(const TransactionItemDelegate &line) const override;

private:
    void recomputeAmount(TransactionItemDelegate &line) const;
};
