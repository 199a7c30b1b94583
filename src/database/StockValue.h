#pragma once

#include "ItemRecords.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QtGlobal>

// What stock is worth, everywhere it is shown or printed: lot by lot, each
// lot's balance times that lot's own purchase rate. An item's lots are often
// bought at different rates, so its one purchase rate times its summed
// balance would not add up to what its lots are worth.
//
// A balance below zero counts with its sign (goods sold before they were
// entered lower the value, as the lot's own details show), and a balance
// that is not a whole number counts 0, as stock quantities are whole.
namespace StockValue {

// One lot's value in paise.
qint64 lotPaise(const QString &balance, const QString &purchaseRate);
// The lots' BALANCE_STOCK valued, in paise.
qint64 ofLots(const QList<ItemStockDelegate> &lots);
// The same, summed per ITEM_ID.
QHash<qint64, qint64> byItem(const QList<ItemStockDelegate> &lots);

} // namespace StockValue
