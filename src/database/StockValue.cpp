/*
 * Values stock lots in paise as whole balance times purchase rate, summed over a list of lots or
 * per item id.
 */
#include "StockValue.h"

#include "Money.h"

namespace StockValue {

qint64 lotPaise(const QString &balance, const QString &purchaseRate)
{
    qint64 quantity = 0;
    // A balance that parseWholeQuantity refuses counts 0. A balance of 3 at a rate parsed as 1250
    // paise gives 3750.
    if (!Money::parseWholeQuantity(balance.trimmed(), &quantity))
        return 0;
    return quantity * Money::parsePaise(purchaseRate);
}

qint64 ofLots(const QList<ItemStockDelegate> &lots)
{
    qint64 paise = 0;
    for (const ItemStockDelegate &lot : lots)
        paise += lotPaise(lot.BALANCE_STOCK, lot.PURCHASE_RATE);
    return paise;
}

QHash<qint64, qint64> byItem(const QList<ItemStockDelegate> &lots)
{
    QHash<qint64, qint64> paise;
    for (const ItemStockDelegate &lot : lots)
        paise[lot.ITEM_ID] += lotPaise(lot.BALANCE_STOCK, lot.PURCHASE_RATE);
    return paise;
}

} // namespace StockValue
