/*
 * Turns dates into local whole-day bounds and epoch-millisecond ranges, and formats dates,
 * amounts, percentages and quantities the way every report shows and prints them. Each function is
 * pure.
 */
#include "ReportFigures.h"

#include "Money.h"

#include <QLocale>
#include <QTime>

#include <cmath>

namespace ReportFigures {

QDateTime dayStart(const QDate &day)
{
    return QDateTime(day, QTime(0, 0, 0, 0), Qt::LocalTime);
}

QDateTime dayEnd(const QDate &day)
{
    return QDateTime(day, QTime(23, 59, 59, 999), Qt::LocalTime);
}

Range wholeDays(const QDateTime &from, const QDateTime &to)
{
    Range range;
    if (from.isNull() || to.isNull() || !from.isValid() || !to.isValid())
        return range;
    // Converts to local time first, so the day taken is the local calendar day of each bound.
    range.start = dayStart(from.toLocalTime().date()).toMSecsSinceEpoch();
    range.end = dayEnd(to.toLocalTime().date()).toMSecsSinceEpoch();
    return range;
}

QString localDate(qint64 msecs)
{
    return dateText(QDateTime::fromMSecsSinceEpoch(msecs, Qt::LocalTime).date());
}

QString dateText(const QDate &date)
{
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

QString dayName(const QDate &date)
{
    return QLocale().toString(date, QStringLiteral("dddd"));
}

QString amountOfPaise(qint64 paise)
{
    return Money::fromPaise(paise);
}

QString amount(double value)
{
    return amountOfPaise(Money::toPaise(value));
}

double percentageValue(double profit, double cost)
{
    // Uses the absolute cost, so a negative cost never flips the sign: profit 25 on cost -100
    // gives 25.
    const double base = std::fabs(cost);
    // A cost under half a paisa counts as zero and gives 0, as does any non-finite result.
    if (base < 0.005)
        return 0;
    const double value = profit / base * 100.0;
    return std::isfinite(value) ? value : 0;
}

QString percentage(double profit, double cost)
{
    // Hundredths of a per cent print as paise do: two decimals, no "-0.00".
    return amount(percentageValue(profit, cost));
}

qint64 wholeQuantity(const QString &text)
{
    qint64 value = 0;
    // A text that does not parse as a whole number yields 0 rather than a partial value.
    return Money::parseWholeQuantity(text.trimmed(), &value) ? value : 0;
}

QString absoluteQuantity(const QString &text)
{
    return QString::number(qAbs(wholeQuantity(text)));
}

} // namespace ReportFigures
