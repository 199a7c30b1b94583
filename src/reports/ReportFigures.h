#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QtGlobal>

// The small figures every report screen shares: whole local days, amounts
// and percentages as the reports show and print them, quantities read as
// whole numbers. Pure functions, tested headless.
namespace ReportFigures {

// 00:00:00.000 and 23:59:59.999 of the day, local time: a range of whole
// days loses no bill stamped in its first or last second.
QDateTime dayStart(const QDate &day);
QDateTime dayEnd(const QDate &day);

// A report's range in milliseconds since the epoch: from the first day's
// start to the last day's end. Both bounds 0 (no range) when either date is
// null.
struct Range
{
    qint64 start = 0;
    qint64 end = 0;
    bool isSet() const { return start > 0 && end > 0; }
};
Range wholeDays(const QDateTime &from, const QDateTime &to);

// "dd/MM/yyyy" of the local date of a time in milliseconds.
QString localDate(qint64 msecs);
QString dateText(const QDate &date);
// The day's long name in the program's locale ("Monday").
QString dayName(const QDate &date);

// Two decimals, "." as the point, no grouping, a minus sign only below
// zero ("-0.00" never shows), rounded to the paisa.
QString amount(double value);
QString amountOfPaise(qint64 paise);
// The profit as a percentage of the cost's absolute value, two decimals;
// "0.00" when the cost is 0 (never inf or nan).
QString percentage(double profit, double cost);
double percentageValue(double profit, double cost);

// A stored quantity read as a whole number; a text that is not one (empty,
// "2.5", letters) counts 0.
qint64 wholeQuantity(const QString &text);
// Its absolute value as text ("5" for "-5", "0" for "2.5").
QString absoluteQuantity(const QString &text);

} // namespace ReportFigures
