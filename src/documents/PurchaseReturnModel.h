#pragma once

#include "EntryGridModel.h"

// The grid of the purchase return screen (PurchaseReturnEntry): eight
// columns, PRODUCT, QTY, FREE, DIS1% and DIS2% typed, PACK, P.RATE and
// AMOUNT shown. A line's amount is its purchase rate x quantity less DIS1 %
// and then DIS2 % of the rest, in fixed two decimals (EntryFigures); the
// free quantity does not enter it.
//
// QTY and FREE take whole numbers only, the discounts plain decimals. A
// line with an item shows QTY "1" and PACK, FREE, DIS1% and DIS2% "0" until
// they are filled.
//
// A line picked from a purchase bill (appendPickedLine) may give back no
// more than the bill still allows: its quantity and free quantity when
// picked are its limits (quantityLimit, freeLimit). Any other line has no
// limit (-1), and a line given another lot is no picked line any more.
//
// The goods leave the lot: the pending side is Sale, as for a sale, and
// with "ENABLE_NEGATIVE_STOCK" "FALSE" a line may not hold more of its lot,
// QTY and FREE together, than the lot has less what other open screens and
// the grid's other lines hold (EntryGridModel::lotHasStockFor). A stored
// return's lines (previous values set) hold only their change, so a stored
// return can be lowered whatever the lot has now.
//
// Typed values are refused through EntryGridModel::refuseValue, the cell
// keeping its value: not whole ("Quantity must be a whole number"), above a
// picked line's limit ("Invalid quantity"), above the lot
// ("Quantity more than available stock").
//
// Filling a line from a lot takes the item's GST rates as the item's own
// HSN/SAC row holds them and the lot's purchase tax type (taxType), which
// decides whether the line is returned tax-inclusive.
class PurchaseReturnModel : public EntryGridModel
{
    Q_OBJECT

public:
    enum Column { Product = 0, Pack, Quantity, Free, Rate, Discount1, Discount2, Amount, ColumnCount };

    explicit PurchaseReturnModel(QObject *parent);

    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // A line of a purchase bill, limited to its quantity and free quantity.
    void appendPickedLine(const TransactionItemDelegate &line);
    // The most the row may return of its paid quantity and of its free
    // goods; -1 for no limit.
    qint64 quantityLimit(int row) const;
    qint64 freeLimit(int row) const;

protected:
    bool isEmptyLine(const TransactionItemDelegate &line) const override;
    void lotAssigned(int row, const TransactionItemDelegate &before) override;

private:
    struct Limits
    {
        qint64 quantity = -1;
        qint64 free = -1;
    };

    QString quantityRefusal(int row, int column, qint64 typed) const;

    // One per row, in row order: kept so by the model's own row signals.
    QList<Limits> m_limits;
};
