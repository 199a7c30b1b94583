#pragma once

#include "EntryGridModel.h"

// What the grids of the sale (SaleModel) and the sale return
// (SaleReturnModel) share: nine columns, PRODUCT, QTY, FREE, DIS1% and
// DIS2% typed, MRP, RATE, GST% and AMOUNT shown. A line's amount is its sale
// rate x quantity less DIS1 % and then DIS2 % of the rest, in fixed two
// decimals (EntryFigures).
//
// Quantities and discounts are whole numbers: any other text in QTY or FREE
// is refused ("Quantity must be a whole number"), in DIS1% or DIS2%
// ("Discount must be a whole number"); a discount above 100 % is refused
// ("Discount cannot be more than 100 %"), and so is QTY or FREE on a line
// without its item and lot ("No item on this line"). A whole quantity the
// grid's quantityRefusal() turns down is refused with its text. A refused
// value is not stored and the cell keeps its value
// (EntryGridModel::refuseValue); a read-only grid refuses everything typed.
class SaleGridModel : public EntryGridModel
{
    Q_OBJECT

public:
    enum Column { Product = 0, Mrp, Quantity, Rate, Free, Discount1, Discount2, Gst, Amount, ColumnCount };

    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // The whole quantity a line comes in with when the screen fills it from
    // a lot: stored without the checks of a typed one (the screen chose
    // it), then completed as an accepted edit. Nothing on a line without
    // its item and lot.
    void fillQuantity(int row, qint64 quantity);

protected:
    SaleGridModel(PendingSide side, QObject *parent);

    // The PRODUCT cell's text for the line.
    virtual QString productCell(const TransactionItemDelegate &line) const = 0;
    // Why the row may not take the whole number typed in QTY or FREE
    // (column); empty when it may (every quantity by default).
    virtual QString quantityRefusal(int row, int column, const QString &text);

    bool isEmptyLine(const TransactionItemDelegate &line) const override;
    // The lot's purchase tax type, for the input tax of the bill; the lot
    // is refused when it cannot be read.
    bool lotAssigned(int row, const TransactionItemDelegate &before) override;

private:
    void recomputeAmount(TransactionItemDelegate &line) const;
};
