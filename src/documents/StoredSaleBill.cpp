/*
 * Reads a stored retail or wholesale bill back into sale grid lines. storedLines fetches the
 * bill's own stock lines by its entry number and type. returnedQuantities adds up, per lot, what
 * the returns of the matching return kind took back. gridLines walks the stored lines in order,
 * reads each lot and item, and shares those returns out over the lot's lines. It pairs each grid
 * line with the quantity it sold before returns. Each reader reports read success through the
 * optional ok pointer.
 */
#include "StoredSaleBill.h"

#include "Constants.h"
#include "DBProducts.h"
#include "EntryFigures.h"
#include "Money.h"
#include "StoredDocumentLines.h"

#include <QHash>

namespace StoredSaleBill {

using StoredDocumentLines::unsignedCount;

QString returnKind(const QString &saleKind)
{
    // Only the two wholesale kinds map to the wholesale return; any other kind, an unknown or
    // empty one included, maps to the retail return.
    if (saleKind == TransactionType::WHOLE_SALE || saleKind == TransactionType::WHOLE_SALE_RETURN)
        return TransactionType::WHOLE_SALE_RETURN;
    return TransactionType::RETAIL_SALE_RETURN;
}

QList<StockTransactionDelegate> storedLines(const AccountTransactionDelegate &bill, bool *ok)
{
    // Unlike the purchase reader, the bill's own type is passed on as the kind, with no fallback.
    return StoredDocumentLines::ofDocument(bill.ENTRY_NO, bill.TRANSACTION_TYPE, ok);
}

QHash<qint64, Returned> returnedQuantities(const AccountTransactionDelegate &bill, bool *ok)
{
    QHash<qint64, Returned> returned;
    const QString kind = returnKind(bill.TRANSACTION_TYPE);
    // ok is left to returnLines alone; nothing here sets it.
    for (const StockTransactionDelegate &line : StoredDocumentLines::returnLines(bill, kind, ok)) {
        // A return's count holds its free goods too.
        const qint64 count = unsignedCount(line.STOCK_COUNT);
        // Free goods are capped at the count: count 4 and free 6 give sold 0 and free 4.
        const qint64 free = qMin(count, unsignedCount(line.FREE_DISCOUNT));
        // operator[] starts a lot at zero, so return lines of the same lot add up.
        Returned &lot = returned[line.STOCK_ID];
        lot.quantity += count - free;
        lot.free += free;
    }
    return returned;
}

QList<GridLine> gridLines(const QList<StockTransactionDelegate> &storedLines, const QHash<qint64, Returned> &returned,
                          bool *ok)
{
    // The copy is used up in stored order, so a lot sold on two lines gives its returns to the
    // first line before the second.
    QHash<qint64, Returned> stillToTake = returned;
    QHash<qint64, ItemDelegate> items;
    QList<GridLine> lines;
    bool read = true;
    for (const StockTransactionDelegate &stored : storedLines) {
        // One flag serves both reads: the item is read only if the lot read succeeded, and each
        // item only once per call.
        const ItemStockDelegate lot = DBProducts::instance()->itemStockById(stored.STOCK_ID, &read);
        if (read && !items.contains(stored.ITEM_ID))
            items.insert(stored.ITEM_ID, DBProducts::instance()->itemById(stored.ITEM_ID, &read));
        if (!read)
            break;
        const ItemDelegate &item = items[stored.ITEM_ID];
        // Here free is not capped at the count; instead sold is held at 0. Count 3 and free 5 give
        // sold 0 with free 5 kept.
        const qint64 free = EntryFigures::wholeOrZero(stored.FREE_DISCOUNT);
        GridLine grid;
        grid.sold = qMax<qint64>(0, unsignedCount(stored.STOCK_COUNT) - free);
        Returned &left = stillToTake[stored.STOCK_ID];
        // Example: sold 6, with 8 of the lot returned: back is 6, quantity 0, and 2 remain for the
        // lot's next line.
        const qint64 back = qMin(grid.sold, left.quantity);
        const qint64 freeBack = qMin(free, left.free);
        left.quantity -= back;
        left.free -= freeBack;
        const qint64 quantity = grid.sold - back;

        TransactionItemDelegate &line = grid.line;
        // A stored item name wins and the item's name fills in only when it is empty. MRP and
        // purchase tax type always come from the lot read.
        line = TransactionItemDelegate(
            stored.ITEM_NAME.isEmpty() ? item.ITEM_NAME : stored.ITEM_NAME, stored.ITEM_ID, stored.BALANCE_STOCK,
            lot.MRP, stored.UNIT_NAME.isEmpty() ? item.UNIT_NAME : stored.UNIT_NAME, QString::number(quantity),
            QString::number(free - freeBack), stored.PURCHASE_RATE, stored.SALE_RATE, stored.DISCOUNT_1, stored.DISCOUNT_2,
            item.IGST, QString(), item.CGST, item.SGST, stored.STOCK_ID, lot.PUR_TAX_TYPE,
            QString::number(grid.sold), QString::number(free));
        // When returns lowered the quantity, the amount is recomputed at the sale rate on the
        // remaining quantity; otherwise the stored amount is kept without its sign.
        const qint64 amount = back == 0 ? qAbs(Money::parsePaise(stored.AMOUNT))
                                        : EntryFigures::lineAmountPaise(stored.SALE_RATE, line.quantity,
                                                                        stored.DISCOUNT_1, stored.DISCOUNT_2);
        line.amount = Money::fromPaise(amount);
        lines << grid;
    }
    // ok is false after any failed read, even though lines holds the lines built before the break.
    StoredDocumentLines::tell(ok, read);
    return lines;
}

} // namespace StoredSaleBill
