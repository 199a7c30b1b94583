#pragma once

#include "EntryGridModel.h"

// The grid of the purchase return screen (PurchaseReturnEntry): eight
// columns, PRODUCT, QTY, FREE, DIS1% and DIS2% typed, PACK, P.RATE and
// AMOUNT shown. A line's amount is its purchase rate x quantity less DIS1 %
// and then DIS2 % of the rest, in fixed two decimals (EntryFigures); the
// free quantity does not enter it.
//
// QTY and FREE take whole numbers only (signalQuantityNotWhole otherwise,
// the cell keeping its value), the discounts plain decimals. A line with an
// item shows QTY "1" and PACK, FREE, DIS1% and DIS2% "0" until they are
// filled.
//
// A line picked from a purchase bill (appendPickedLine) carries what the
// bill still allows to return: previousQuantity (paid quantity) and
// previousFree (free goods), both whole-number texts, and `flag` set. A
// FREE above its limit is not stored (signalFreeOverLimit, the cell keeping
// its value); the screen sets a QTY above its limit back. Any
// other line has no limit (quantityLimit and freeLimit give -1), and a line
// given another lot is no picked line any more. The return takes no
// pending quantities (PendingSide::None). Filling a line from a lot takes
// the item's GST rates as the item's own HSN/SAC row holds them and the
// lot's purchase tax type (taxType), which decides whether the line is
// returned tax-inclusive.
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

signals:
    void signalQuantityNotWhole();
    void signalFreeOverLimit();

protected:
    bool isEmptyLine(const TransactionItemDelegate &line) const override;
    void lotAssigned(TransactionItemDelegate &line) override;
};
