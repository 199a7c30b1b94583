#pragma once

#include "EntryGridModel.h"

// The item grid of the purchase screen (PurchaseProduct): nine columns,
// PRODUCT, QTY, FREE, DIS1% and DIS2% typed, MRP, P.RATE, GST% and AMOUNT
// shown. A line's amount is its purchase rate x quantity less DIS1 % and
// then DIS2 % of the rest, in fixed two decimals (EntryFigures); neither the
// free quantity nor the GST rate enter it.
//
// QTY and FREE take whole numbers only (anything else is refused with
// "Quantity must be a whole number", EntryGridModel::refuseValue, the cell
// keeping its value), and only on a line with its item and lot ("No item
// on this line"); the discounts and the rate take plain decimals
// ("Invalid discount", "Invalid rate"), a discount no more than 100 %
// ("Discount cannot be more than 100 %"). A line with an item shows QTY "1"
// and FREE, DIS1% and DIS2% "0" until something is typed, while its fields
// stay empty.
//
// The pending side is Purchase: what the unsaved lines bring in shows in
// the pickers' stock. A grid that only offers a stored purchase's lines for
// a return is made with PendingSide::None and read-only, so that it neither
// announces nor clears what an open purchase underneath holds. Return marks
// go by lot and repeat: Ctrl+R twice on one lot needs two unmarks.
class PurchaseModel : public EntryGridModel
{
    Q_OBJECT

public:
    enum Column { Product = 0, Mrp, Rate, Quantity, Free, Discount1, Discount2, Gst, Amount, ColumnCount };

    explicit PurchaseModel(QObject *parent, PendingSide side = PendingSide::Purchase);

    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // rate x quantity less the two discounts, fixed two decimals; empty
    // for a line without an item.
    // (The purchase return's lines are priced the same way.)
    static QString lineAmount(const TransactionItemDelegate &line);
    // The blank-line rule of the purchase and the purchase return grids:
    // no item, unit, quantities, rate, discounts or amount.
    static bool isBlankLine(const TransactionItemDelegate &line);

protected:
    bool isEmptyLine(const TransactionItemDelegate &line) const override;
    bool repeatsReturnMarks() const override;
};
