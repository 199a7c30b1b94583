#pragma once

#include <QString>
#include <QtGlobal>

// The figures the item list and the lot list show, as plain functions over
// the stored texts. Stock quantities are whole numbers; a text that is
// empty or not a whole number counts as 0.
namespace StockFigures {

qint64 wholeQuantity(const QString &text);

// The STOCK cell: 0 when the stored balance is 0, else the balance moved by
// what the open documents hold (pendingChange: less the pending sale on the
// sale side, plus the pending purchase on the purchase side).
qint64 stockFigure(const QString &balance, qint64 pendingChange);
// The "Current:" value of a details panel: "0" for an empty balance, else
// the balance moved by pendingChange.
QString currentFigure(const QString &balance, qint64 pendingChange);
// The OPENING cell: the text when it reads as a number other than 0, else "0".
QString openingCell(const QString &opening);

// An amount as the lists show it: Indian digit grouping, two decimals, no
// symbol.
QString currency(const QString &amount);
QString currencyOfPaise(qint64 paise);
// Quantity times rate, in paise.
qint64 valuePaise(qint64 quantity, const QString &rate);

} // namespace StockFigures
