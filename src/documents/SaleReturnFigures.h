#pragma once

#include "EntryFigures.h"
#include "ItemRecords.h"
#include "TransactionItemDelegate.h"
#include "TransactionRecords.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QtGlobal>

// The figures of a sale return from its grid lines, in paise, and the
// lines it posts: what the return screen shows and hands to the posting
// engine. Plain functions over records, no database and no widgets.
//
// The return is taxed as the bill it returns was (exclusive or inclusive),
// on each line's discounted amount, and its tax is worked out on the lines
// it posts, one per lot, with the per-line rule of the printout: so
// VALUE OF GOODS + GST = bill value on the screen, on the stored bill row
// and on the printout, to the paisa.
namespace SaleReturnFigures {

using LotKey = QPair<qint64, qint64>; // item id, lot id

// The lines the return posts: one per lot, in the order the lots first
// appear, holding the quantity, free quantity and amount of all the grid's
// lines of that lot (the posted quantity counts the free goods too; the
// free quantity is also kept apart); the other fields are the first line's.
// Lines without an item and lots with nothing to bring back are left out.
QList<TransactionItemDelegate> itemList(const QList<TransactionItemDelegate> &lines);

struct Totals
{
    // VALUE OF GOODS, GST, bill value and its CGST/SGST halves, over the
    // item list.
    EntryFigures::BillFigures bill;
    // The first discounts: DIS1 % of rate x quantity, line by line.
    qint64 discountPaise = 0;
    // MRP x quantity.
    qint64 mrpValuePaise = 0;
    // Quantity plus free quantity.
    qint64 returnQuantity = 0;
    // The amount of the last grid line.
    qint64 lastAmountPaise = 0;
    QList<TransactionItemDelegate> itemList;

    // The bill value in fixed two decimals, as the posting takes it.
    QString billValueText() const;
};

Totals totals(const QList<TransactionItemDelegate> &lines, bool exclusive);

// ---- Picked quantities ----
// A picked line limits its sold quantity and its free goods apart, each to
// what the sale's line gave less what earlier returns took back.
enum class Counted { Quantity, Free };
// Per lot, the quantity (or free quantity) the picked lines still allow
// back (their sum).
QHash<LotKey, qint64> pickedCaps(const QList<TransactionItemDelegate> &picked, Counted counted = Counted::Quantity);
// The most the grid line `row` may bring back: its lot's cap less what the
// grid's other lines of the lot bring back (never below 0); -1 when the
// lot was not picked (no cap).
qint64 allowedQuantity(const QList<TransactionItemDelegate> &lines, int row, const QHash<LotKey, qint64> &caps,
                       Counted counted = Counted::Quantity);
// The first grid line whose lot holds more than its cap, or -1.
int firstLineOverCap(const QList<TransactionItemDelegate> &lines, const QHash<LotKey, qint64> &caps,
                     Counted counted = Counted::Quantity);

// ---- Grid lines ----
// A line picked from a stored sale, as the grid takes it: the picked line's
// unit, quantities, rates, discounts and amount, the lot's name and MRP,
// the item's GST rates.
TransactionItemDelegate pickedLine(const TransactionItemDelegate &picked, const ItemStockDelegate &lot,
                                   const ItemDelegate &item);
// A stored line of a return, loaded again: quantity |STOCK_COUNT| less
// FREE_DISCOUNT, the stored free quantity, rates and discounts, amount
// |AMOUNT|; the lot's MRP and the item's GST rates.
TransactionItemDelegate storedLine(const StockTransactionDelegate &stored, const ItemStockDelegate &lot,
                                   const ItemDelegate &item);

} // namespace SaleReturnFigures
