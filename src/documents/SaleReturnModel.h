#pragma once

#include "EntryGridModel.h"

// The item grid of the sale return screen (SaleReturnEntry): nine columns
// as on the sale screen, PRODUCT, QTY, FREE, DIS1% and DIS2% typed, MRP,
// RATE, GST% and AMOUNT shown. A line's amount is its sale rate x quantity
// less DIS1 % and then DIS2 % of the rest, in fixed two decimals
// (EntryFigures).
//
// Goods come back in: no quantity is checked against stock, and the grid
// announces nothing pending (PendingSide::None), so neither the sale
// pickers nor an open sale see a return's lines, and closing the return
// leaves their pending quantities alone.
//
// Quantities are whole numbers: any other text in QTY or FREE is refused
// (signalQuantityNotWhole; the cell keeps its value); so is a discount that
// is not digits only.
class SaleReturnModel : public EntryGridModel
{
    Q_OBJECT

public:
    enum Column { Product = 0, Mrp, Quantity, Rate, Free, Discount1, Discount2, Gst, Amount, ColumnCount };

    explicit SaleReturnModel(QObject *parent);

    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

signals:
    void signalQuantityNotWhole();

protected:
    bool isEmptyLine(const TransactionItemDelegate &line) const override;
    // The lot's purchase tax type, as the sale grid keeps it.
    void lotAssigned(TransactionItemDelegate &line) override;

private:
    void recomputeAmount(TransactionItemDelegate &line) const;
};
