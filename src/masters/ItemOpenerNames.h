#pragma once

#include <QString>

// The names under which the application shell registers the openers the
// item list uses for screens of other folders (ScreenOpeners). Until one is
// registered its key opens nothing.
namespace OpenerName {

// The stock transactions of one item (StockTransactionScreen). Argument:
// the ItemDelegate of the item. When the screen returned has the signal
// signalStockModified(), the item list reloads on it.
inline const QString STOCK_TRANSACTIONS = QStringLiteral("StockTransactionScreen");
// The item stock list handed to the print manager (report kind
// "ItemStockDetail"). Argument: QList<QStringList>, one row per listed
// item: number from 1, item name, unit, stored balance.
inline const QString ITEM_STOCK_PRINT = QStringLiteral("ItemStockDetailPrint");

} // namespace OpenerName
