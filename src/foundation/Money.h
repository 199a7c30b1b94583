#pragma once

#include <QString>
#include <QtGlobal>

// Amounts are held as text. Every stored amount, balance, opening and ledger
// total goes through toStored(): fixed two decimals, rounded to the paisa,
// never in exponent or six-significant-digit form.
namespace Money {

// The numeric value of an amount text: "," removed anywhere, white space
// trimmed, C-locale conversion; 0 when the text does not convert.
double parse(const QString &text);

// Whole paise, rounded half away from zero.
qint64 toPaise(double value);
qint64 parsePaise(const QString &text);
QString fromPaise(qint64 paise);

// "1234567.89", "-12345.67", "0.00".
QString toStored(double value);
QString toStored(const QString &text);

// Sum of two amount texts, exact to the paisa, in stored form.
QString add(const QString &a, const QString &b);

// Display form with Indian digit grouping: "1,18,000.50".
QString toDisplay(double value);

// Stock quantities are whole numbers. Returns false (and leaves *value
// untouched) for a text that is not a whole number after removing ",".
bool parseWholeQuantity(const QString &text, qint64 *value);

} // namespace Money
