#include "ItemListSaving.h"

#include "Constants.h"
#include "DBProducts.h"
#include "Numbering.h"
#include "ProductSaving.h"
#include "TransactionGuard.h"

namespace ItemListSaving {

bool duplicateItem(const ItemDelegate &source, qint64 *newId, bool *unread)
{
    if (unread)
        *unread = false;
    if (source.ID <= 0)
        return false;
    DBProducts *products = DBProducts::instance();
    TransactionGuard guard;
    if (!guard.isActive())
        return false;
    ItemDelegate copy = source;
    copy.ITEM_NAME = products->uniqueItemName(source.ITEM_NAME);
    if (!products->insertItem(copy))
        return false;
    // Inside the transaction the highest id is the row just written.
    const qint64 copyId = products->maxItemId();
    if (copyId <= 0 || copyId == source.ID)
        return false;
    ItemStockDelegate lot;
    lot.ITEM_ID = copyId;
    lot.MRP = source.MRP;
    lot.PURCHASE_RATE = source.PURCHASE_RATE;
    lot.SALE_RATE = source.SALE_RATE;
    lot.OPENING_STOCK = QStringLiteral("0");
    lot.BALANCE_STOCK = QStringLiteral("0");
    lot.BATCH_NO = nextBatchNumber(copyId);
    // The copy's expiry is its source's: not known when the source's lots
    // cannot be read, and then no copy is made.
    bool lotsRead = false;
    lot.EXPIRY_DATE = ProductSaving::firstLot(source.ID, &lotsRead).EXPIRY_DATE;
    if (!lotsRead) {
        if (unread)
            *unread = true;
        return false;
    }
    if (!products->insertItemStock(lot) || !guard.commit())
        return false;
    *newId = copyId;
    return true;
}

bool deleteItem(qint64 itemId)
{
    if (itemId <= 0)
        return false;
    TransactionGuard guard;
    return guard.isActive() && DBProducts::instance()->deleteItemsWhere(Column::ID, itemId) && guard.commit();
}

} // namespace ItemListSaving
