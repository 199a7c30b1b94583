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
// The amount text in whole paise: exact for a plain decimal text (see
// checkedPaise); a stored short form with an exponent is read through a
// double; 0 for a text that is no number.
qint64 parsePaise(const QString &text);

// An amount text as the postings take it: "," removed anywhere, white space
// trimmed, an optional sign, digits with at most one decimal point. Read
// digit by digit, never through a double, and rounded to the paisa half
// away from zero on the exact digits. The empty text is 0.00. Anything else
// (letters, a second point, "inf", "nan", an exponent, an amount of
// 10^13 rupees or more) is not an amount: ok is false.
struct CheckedPaise
{
    qint64 paise = 0;
    bool ok = false;
};
CheckedPaise checkedPaise(const QString &text);

// The one split of a GST amount into its CGST and SGST halves: they add up
// to the GST, and an odd paisa goes to CGST (away from zero, so a negative
// GST splits as its positive counterpart negated).
struct GstSplit
{
    qint64 cgst = 0;
    qint64 sgst = 0;
};
GstSplit splitGst(qint64 gstPaise);
QString fromPaise(qint64 paise);

// "1234567.89", "-12345.67", "0.00".
QString toStored(double value);
QString toStored(const QString &text);

// Sum of two amount texts, exact to the paisa, in stored form.
QString add(const QString &a, const QString &b);

// The one form of an amount on screen, exact from the paise: Indian digit
// grouping and two decimals ("1,18,000.50", "-1,360.00", "0.00"). Every
// screen shows amounts through it (with the amount prefix where the screen
// adds one); printouts keep their own layouts.
QString display(qint64 paise);
// The same from a value, rounded to the paisa first.
QString toDisplay(double value);
// A plain amount text ("1234.50", as toStored writes it) in display form;
// a text that is no amount is returned unchanged.
QString displayText(const QString &plain);

// Stock quantities are whole numbers. Returns false (and leaves *value
// untouched) for a text that is not a whole number after removing ",".
bool parseWholeQuantity(const QString &text, qint64 *value);

} // namespace Money
