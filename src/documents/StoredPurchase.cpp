/*
 * Reads a stored purchase or purchase return back into the lines of its screen grid. storedLines
 * picks the document kind and fetches that document's stock lines. returnedQuantities adds up, per
 * lot, the paid and free goods taken back by purchase returns that point at the bill. gridLines
 * walks the stored lines in order, reads each lot and item, and takes those returned amounts off
 * line by line. Each reader reports through the optional ok pointer whether all its reads
 * succeeded.
 */
#include "StoredPurchase.h"

#include "Constants.h"
#include "DBProducts.h"
#include "EntryFigures.h"
#include "Money.h"
#include "StoredDocumentLines.h"

namespace StoredPurchase {

using StoredDocumentLines::unsignedCount;

QList<StockTransactionDelegate> storedLines(const AccountTransactionDelegate &bill, bool *ok)
{
    // Any type other than a purchase return, an empty one included, is read as a purchase.
    const QString kind = bill.TRANSACTION_TYPE == TransactionType::PURCHASE_RETURN ? TransactionType::PURCHASE_RETURN
                                                                                    : TransactionType::PURCHASE;
    return StoredDocumentLines::ofDocument(bill.ENTRY_NO, kind, ok);
}

QHash<qint64, Returned> returnedQuantities(const AccountTransactionDelegate &bill, bool *ok)
{
    QHash<qint64, Returned> returned;
    // ok is set true first, so the early return for an unsaved bill (empty entry number) reports
    // success with an empty map; otherwise returnLines sets ok again.
    StoredDocumentLines::tell(ok, true);
    if (bill.ENTRY_NO.isEmpty())
        return returned;
    for (const StockTransactionDelegate &line :
         StoredDocumentLines::returnLines(bill, TransactionType::PURCHASE_RETURN, ok)) {
        const qint64 count = unsignedCount(line.STOCK_COUNT);
        // Free goods are capped at the count, so a stored free quantity above it cannot make the
        // paid part negative: count 5 and free 7 give paid 0 and free 5.
        const qint64 free = qMin(count, unsignedCount(line.FREE_DISCOUNT));
        // operator[] makes a zeroed entry for a lot seen first, so several return lines of one lot
        // add up.
        Returned &lot = returned[line.STOCK_ID];
        lot.quantity += count - free;
        lot.free += free;
    }
    return returned;
}

QList<TransactionItemDelegate> gridLines(const QList<StockTransactionDelegate> &storedLines,
                                         const QHash<qint64, Returned> &returned, bool *ok)
{
    // The copy is used up as the stored lines of a lot are walked, so a lot's returns go to its
    // earlier lines first.
    QHash<qint64, Returned> stillToTake = returned;
    QHash<qint64, ItemDelegate> items;
    QList<TransactionItemDelegate> lines;
    bool read = true;
    for (const StockTransactionDelegate &stored : storedLines) {
        // One flag serves both reads: the item is read only after the lot read succeeded, and at
        // most once per item through the items cache.
        const ItemStockDelegate lot = DBProducts::instance()->itemStockById(stored.STOCK_ID, &read);
        if (read && !items.contains(stored.ITEM_ID))
            items.insert(stored.ITEM_ID, DBProducts::instance()->itemById(stored.ITEM_ID, &read));
        // A failed read stops the loop; the lines built so far come back with ok false.
        if (!read)
            break;
        const ItemDelegate &item = items[stored.ITEM_ID];
        const qint64 count = unsignedCount(stored.STOCK_COUNT);
        const qint64 free = qMin(count, unsignedCount(stored.FREE_DISCOUNT));
        const qint64 bought = count - free;

        // Example: lot lines of 10 and 4 with 12 returned: the first gives back 10 and shows 0,
        // the second gives back 2 and shows 2.
        Returned &left = stillToTake[stored.STOCK_ID];
        const qint64 quantityBack = qMin(bought, left.quantity);
        const qint64 freeBack = qMin(free, left.free);
        left.quantity -= quantityBack;
        left.free -= freeBack;

        // An ID above 0 tells that the read found the item or lot; otherwise the stored name and
        // MRP stand.
        TransactionItemDelegate line(
            item.ID > 0 ? item.ITEM_NAME : stored.ITEM_NAME, stored.ITEM_ID, stored.BALANCE_STOCK,
            lot.ID > 0 ? lot.MRP : stored.MRP, stored.UNIT_NAME.isEmpty() ? item.UNIT_NAME : stored.UNIT_NAME,
            QString::number(bought - quantityBack), QString::number(free - freeBack), stored.PURCHASE_RATE,
            stored.SALE_RATE, stored.DISCOUNT_1, stored.DISCOUNT_2, item.IGST, QString(), item.CGST, item.SGST,
            stored.STOCK_ID, QString(), QString::number(bought), QString::number(free));
        // With nothing returned, the stored amount is kept without its sign; otherwise it is
        // recomputed from line.quantity, the quantity left after returns.
        const qint64 amount = quantityBack == 0
                                  ? qAbs(Money::parsePaise(stored.AMOUNT))
                                  : EntryFigures::lineAmountPaise(stored.PURCHASE_RATE, line.quantity,
                                                                  stored.DISCOUNT_1, stored.DISCOUNT_2);
        line.amount = Money::fromPaise(amount);
        lines << line;
    }
    // ok is false if any read failed, even though lines holds what was built before the failure.
    StoredDocumentLines::tell(ok, read);
    return lines;
}

} // namespace StoredPurchase
