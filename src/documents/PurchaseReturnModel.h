#pragma once

#include "EntryGridModel.h"

// The grid of the purchase return screen (PurchaseReturnEntry): eight
// columns, PRODUCT, QTY, FREE, DIS1% and DIS2% typed, PACK, P.RATE and
// AMOUNT shown. A line's amount is its purchase rate x quantity less DIS1 %
// and then DIS2 % of the rest, in fixed two decimals (EntryFigures); the
// free quantity does not enter it.
//
// QTY and FREE take whole numbers only, and only on a line with its item
// and lot; the discounts take plain decimals up to 100 %. A line with an
// item shows QTY "1" and PACK, FREE, DIS1% and DIS2% "0" until they are
// filled.
//
// Lines picked from a purchase bill (appendPickedLines) belong to their
// bill line, the bill and the lot: what the pick handed over of that lot
// (the bill less what stored returns took back) is the most that all the
// return's rows of the bill line may give back together, paid quantity and
// free goods each. A second pick of the same bill finds its bill lines
// taken by the rows already there; a row deleted frees its part. Rows typed
// in by hand and the rows a stored return opens with belong to no bill line
// and have no such limit, and a row given another lot leaves its bill line.
//
// The goods leave the lot: the pending side is Sale, as for a sale, and
// with "ENABLE_NEGATIVE_STOCK" "FALSE" a line may not hold more of its lot,
// QTY and FREE together, than the lot has less what other open screens and
// the grid's other lines hold (EntryGridModel::lotHasStockFor). A stored
// return's lines (previous values set) hold only their change, so a stored
// return can be lowered whatever the lot has now.
//
// Typed values are refused through EntryGridModel::refuseValue, the cell
// keeping its value: a quantity on a line without its lot ("No item on this
// line"), not whole ("Quantity must be a whole number"), above a picked
// line's limit ("Invalid quantity"), above the lot ("Quantity more than
// available stock"), needing more of a lot whose balance cannot be read
// ("Could not read the year file"); a discount that is no plain decimal
// ("Invalid discount") or above 100 % ("Discount cannot be more than
// 100 %").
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

    // Which picked lines came in with less than they were picked with.
    struct PickCuts
    {
        // by what the lot has for them (negative stock refused)
        bool byLot = false;
        // by what their bill lines have left
        bool byBill = false;
        // a lot's stock could not be read: no line came in
        bool notRead = false;
    };
    // The lines handed over from the purchase bill billId, appended in
    // order. Each comes in with at most what is left of its bill line and,
    // with "ENABLE_NEGATIVE_STOCK" "FALSE", what its lot has for it
    // (lotRoomFor): its paid quantity first, then free goods from what is
    // left; a line with nothing left comes in with 0. The amount follows a
    // cut quantity. When a lot's stock cannot be read no line comes in.
    PickCuts appendPickedLines(qint64 billId, const QList<TransactionItemDelegate> &lines);
    // The bill lines are forgotten (a cleared return starts anew).
    void forgetBillLines();
    // Whether a row still holds a line picked from a bill (its lot kept).
    bool holdsPickedLines() const;
    // The most the row may hold of its paid quantity and of its free goods:
    // what its bill line allows less what the other rows of the bill line
    // hold; -1 for a row of no bill line.
    qint64 quantityLimit(int row) const;
    qint64 freeLimit(int row) const;
    // The row's bill line comes back with the line.
    void restoreRow(int row, const TransactionItemDelegate &before) override;

protected:
    bool isEmptyLine(const TransactionItemDelegate &line) const override;
    bool lotAssigned(int row, const TransactionItemDelegate &before) override;

private:
    // Paid quantity and free goods of a bill line.
    struct Goods
    {
        qint64 quantity = 0;
        qint64 free = 0;
    };
    // (purchase bill, lot)
    using BillLine = QPair<qint64, qint64>;

    QString quantityRefusal(int row, int column, qint64 typed) const;
    // The row's bill line, when it has one and still holds its lot.
    bool billLineOf(int row, BillLine *billLine) const;
    // What the rows of the bill line hold, leaving out one row.
    Goods heldOfBillLine(const BillLine &billLine, int exceptRow) const;
    // Paid and free of a picked row, cut to its bill line and its lot.
    bool cutToLot(int row, qint64 *quantity, qint64 *free, bool *read) const;

    // Per bill line, what its pick handed over.
    QHash<BillLine, Goods> m_billLimits;
    // One per row, in row order (kept so by the model's own row signals):
    // the row's bill line, or (-1, -1).
    QList<BillLine> m_rowBillLines;
    // Stands for the bill of a pick that named none: no two such picks
    // share a bill line.
    qint64 m_unnamedBill = -1;
    // The row whose lot was last assigned, and the bill line it had before:
    // restoreRow gives it back. Forgotten when rows come or go.
    QPair<int, BillLine> m_billLineLeft{-1, BillLine(-1, -1)};
};
