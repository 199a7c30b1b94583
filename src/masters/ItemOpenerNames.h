#pragma once

#include <QString>

// The name under which the application shell registers the opener the item
// list uses for a screen of another folder (ScreenOpeners). Until it is
// registered its keys open nothing.
namespace OpenerName {

// The stock transactions of one item (StockTransactionScreen). Argument:
// the ItemDelegate of the item. When the screen returned has the signal
// signalStockModified(), the item list reloads on it.
inline const QString STOCK_TRANSACTIONS = QStringLiteral("StockTransactionScreen");

} // namespace OpenerName
