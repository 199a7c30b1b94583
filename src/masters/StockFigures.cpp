/*
 * Thin wrappers that turn the stored stock and money texts into list figures, with all parsing
 * done through Money.
 */
#include "StockFigures.h"

#include "Money.h"


namespace StockFigures {

qint64 wholeQuantity(const QString &text)
{
    qint64 value = 0;
    // A failed parse returns 0, so a non-numeric balance adds nothing.
    return Money::parseWholeQuantity(text, &value) ? value : 0;
}

qint64 stockFigure(const QString &balance, qint64 pendingChange)
{
    const qint64 stored = wholeQuantity(balance);
    return stored == 0 ? 0 : stored + pendingChange;
}

QString currentFigure(const QString &balance, qint64 pendingChange)
{
    if (balance.isEmpty())
        return QStringLiteral("0");
    // Example: balance "12" with pendingChange -3 gives "9"; unlike stockFigure, a balance of "0"
    // still moves, here to "-3".
    return QString::number(wholeQuantity(balance) + pendingChange);
}

QString openingCell(const QString &opening)
{
    return Money::parse(opening) != 0 ? opening : QStringLiteral("0");
}

QString currency(const QString &amount)
{
    return currencyOfPaise(Money::parsePaise(amount));
}

QString currencyOfPaise(qint64 paise)
{
    return Money::display(paise);
}

qint64 valuePaise(qint64 quantity, const QString &rate)
{
    return quantity * Money::parsePaise(rate);
}

} // namespace StockFigures
