/*
 * Works out a sale return's posted lines, totals and per-lot return limits from its grid lines, as
 * plain functions over records with money held as qint64 paise. itemList folds grid lines into one
 * line per (item id, lot id) key. totals builds its bill figures on that folded list, but sums
 * discounts, MRP value and quantities over the raw grid lines. pickedCaps turns the lines picked
 * from a sale into per-lot limits, which allowedQuantity and firstLineOverCap check grid lines
 * against, counting either quantity or free quantity. pickedLine and storedLine build grid lines
 * from a picked sale line or a stored return row, together with its lot and item.
 */
#include "SaleReturnFigures.h"

#include "Money.h"

namespace SaleReturnFigures {

using EntryFigures::wholeOrZero;

namespace {

// storedLine uses this to load a stored count or amount as its magnitude, whatever its sign.
qint64 absolute(qint64 value)
{
    return value < 0 ? -value : value;
}

LotKey keyOf(const TransactionItemDelegate &line)
{
    return qMakePair(line.itemId, line.stockId);
}

// Reads freeQuantity for Counted::Free and quantity otherwise, so the two limits never mix.
qint64 countOf(const TransactionItemDelegate &line, Counted counted)
{
    return wholeOrZero(counted == Counted::Free ? line.freeQuantity : line.quantity);
}

} // namespace

QList<TransactionItemDelegate> itemList(const QList<TransactionItemDelegate> &lines)
{
    QList<TransactionItemDelegate> merged;
    QList<qint64> quantities;
    QList<qint64> frees;
    QList<qint64> amounts;
    // Maps each lot key to its index in merged and in the three sum lists; these stay aligned
    // because all four are appended together.
    QHash<LotKey, int> places;
    for (const TransactionItemDelegate &line : lines) {
        // A line with no item or no lot cannot form a key, so it is neither summed nor posted.
        if (line.itemId <= 0 || line.stockId <= 0)
            continue;
        const qint64 free = wholeOrZero(line.freeQuantity);
        // The posted quantity folds the free goods in: quantity 5 with free 1 posts 6, while free
        // stays 1.
        const qint64 quantity = wholeOrZero(line.quantity) + free;
        const qint64 amount = Money::parsePaise(line.amount);
        const auto found = places.constFind(keyOf(line));
        if (found == places.constEnd()) {
            places.insert(keyOf(line), merged.size());
            merged << line;
            quantities << quantity;
            frees << free;
            amounts << amount;
        } else {
            quantities[found.value()] += quantity;
            frees[found.value()] += free;
            amounts[found.value()] += amount;
        }
    }
    QList<TransactionItemDelegate> posted;
    for (int i = 0; i < merged.size(); ++i) {
        // A lot whose summed quantity, free included, is zero or below is dropped entirely.
        if (quantities.at(i) <= 0)
            continue;
        // Only the three summed fields are rewritten on the first line's copy; the amount is
        // written back in fixed form from the summed paise.
        TransactionItemDelegate line = merged.at(i);
        line.quantity = QString::number(quantities.at(i));
        line.freeQuantity = QString::number(frees.at(i));
        line.amount = Money::fromPaise(amounts.at(i));
        posted << line;
    }
    return posted;
}

QString Totals::billValueText() const
{
    return Money::fromPaise(bill.billPaise);
}

Totals totals(const QList<TransactionItemDelegate> &lines, bool exclusive)
{
    Totals totals;
    totals.itemList = itemList(lines);
    totals.bill = EntryFigures::billFigures(totals.itemList, exclusive);
    // These sums run over every raw grid line, including itemless ones, unlike bill, which is
    // built on the folded item list.
    for (const TransactionItemDelegate &line : lines) {
        const qint64 quantity = wholeOrZero(line.quantity);
        const qint64 gross = EntryFigures::lineAmountPaise(line.saleRate, line.quantity, QString(), QString());
        // The discount is the gross line amount less the amount with only DISCOUNT 1 applied,
        // added line by line.
        totals.discountPaise +=
            gross - EntryFigures::lineAmountPaise(line.saleRate, line.quantity, line.discount1, QString());
        totals.mrpValuePaise += Money::parsePaise(line.mrp) * quantity;
        totals.returnQuantity += quantity + wholeOrZero(line.freeQuantity);
        // This is overwritten on each pass, so it ends as the last grid line's amount, or 0 when
        // there are no lines.
        totals.lastAmountPaise = Money::parsePaise(line.amount);
    }
    return totals;
}

QHash<LotKey, qint64> pickedCaps(const QList<TransactionItemDelegate> &picked, Counted counted)
{
    QHash<LotKey, qint64> caps;
    for (const TransactionItemDelegate &line : picked) {
        // Picked lines of the same lot add into a single cap: lines of 4 and 3 give a cap of 7.
        if (line.itemId > 0 && line.stockId > 0)
            caps[keyOf(line)] += countOf(line, counted);
    }
    return caps;
}

qint64 allowedQuantity(const QList<TransactionItemDelegate> &lines, int row, const QHash<LotKey, qint64> &caps,
                       Counted counted)
{
    // An out-of-range row also gets -1, so callers treat it as having no limit.
    if (row < 0 || row >= lines.size())
        return -1;
    const LotKey key = keyOf(lines.at(row));
    const auto cap = caps.constFind(key);
    if (cap == caps.constEnd())
        return -1;
    qint64 others = 0;
    for (int i = 0; i < lines.size(); ++i) {
        if (i != row && keyOf(lines.at(i)) == key)
            others += countOf(lines.at(i), counted);
    }
    // With a cap of 10, other lines of 3 and 4 leave 3; if the other lines held 12, the result is
    // 0 rather than -2.
    return qMax<qint64>(0, cap.value() - others);
}

int firstLineOverCap(const QList<TransactionItemDelegate> &lines, const QHash<LotKey, qint64> &caps, Counted counted)
{
    // The totals run per lot in grid order: with a cap of 5 and lines of 3 then 4, the second line
    // is returned, because that is where the sum first passes the cap.
    QHash<LotKey, qint64> held;
    for (int i = 0; i < lines.size(); ++i) {
        const LotKey key = keyOf(lines.at(i));
        const auto cap = caps.constFind(key);
        if (cap == caps.constEnd())
            continue;
        held[key] += countOf(lines.at(i), counted);
        if (held.value(key) > cap.value())
            return i;
    }
    return -1;
}

TransactionItemDelegate pickedLine(const TransactionItemDelegate &picked, const ItemStockDelegate &lot,
                                   const ItemDelegate &item)
{
    TransactionItemDelegate line = picked;
    // When a lot record was read (ID > 0), its item id and MRP replace the picked ones; the name
    // is the lot's whenever the lot has one.
    line.itemName = lot.ITEM_NAME.isEmpty() ? picked.itemName : lot.ITEM_NAME;
    line.itemId = lot.ID > 0 ? lot.ITEM_ID : picked.itemId;
    line.balanceStock = QString();
    line.mrp = lot.ID > 0 ? lot.MRP : picked.mrp;
    line.gstPercent = item.IGST;
    line.cgstPercent = item.CGST;
    line.sgstPercent = item.SGST;
    line.taxType = lot.PUR_TAX_TYPE;
    line.previousQuantity = QStringLiteral("0");
    line.previousFree = QStringLiteral("0");
    return line;
}

TransactionItemDelegate storedLine(const StockTransactionDelegate &stored, const ItemStockDelegate &lot,
                                   const ItemDelegate &item)
{
    const qint64 free = wholeOrZero(stored.FREE_DISCOUNT);
    // The free part is taken off the stored count's magnitude: STOCK_COUNT -12 with FREE_DISCOUNT
    // 2 loads quantity 10 and free 2, and a free part above the count leaves 0.
    const qint64 quantity = qMax<qint64>(0, absolute(wholeOrZero(stored.STOCK_COUNT)) - free);
    TransactionItemDelegate line(stored.ITEM_NAME.isEmpty() ? item.ITEM_NAME : stored.ITEM_NAME, stored.ITEM_ID,
                                 stored.BALANCE_STOCK, lot.MRP,
                                 stored.UNIT_NAME.isEmpty() ? item.UNIT_NAME : stored.UNIT_NAME,
                                 QString::number(quantity), QString::number(free), stored.PURCHASE_RATE,
                                 stored.SALE_RATE, stored.DISCOUNT_1, stored.DISCOUNT_2, item.IGST,
                                 Money::fromPaise(absolute(Money::parsePaise(stored.AMOUNT))), item.CGST, item.SGST,
                                 stored.STOCK_ID, lot.PUR_TAX_TYPE, QString::number(quantity),
                                 QString::number(free));
    return line;
}

} // namespace SaleReturnFigures
