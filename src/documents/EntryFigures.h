#pragma once

#include "TransactionItemDelegate.h"

#include <QList>
#include <QString>
#include <QtGlobal>

// The figures every entry grid shares, in whole paise, as plain functions
// over texts and lines: the line amount after its two discounts, the tax of
// a line and the totals of a bill. The screens show them, the posting
// stores them and the print manager prints them from the stored rows with
// the same per-line tax rule (BillRows::lineTaxPaise), so the three agree to
// the paisa:
//
//   exclusive bill: VALUE OF GOODS = sum of line amounts,
//                   GST            = sum of GST % of each line amount,
//                   bill value     = goods + GST;
//   inclusive bill: bill value     = sum of line amounts,
//                   GST            = sum of the tax contained in each,
//                   VALUE OF GOODS = bill value - GST.
//
// Texts that are not numbers count 0, as everywhere in the grids.
namespace EntryFigures {

// A whole-number text (a quantity): its value, or 0 for an empty text, a
// decimal, letters or anything else.
qint64 wholeOrZero(const QString &text);

// A percentage text ("10", "12.5") in ten-thousandths of a per cent, exact
// to four decimals (more are rounded half away from zero); 0 for anything
// that is not a plain unsigned decimal.
qint64 percentTenThousandths(const QString &text);

// rate x quantity, less discount1 per cent and then discount2 per cent of
// what is left, rounded once to the paisa (half away from zero) from the
// exact product. The quantity is a whole number (else 0); the rate an
// amount text.
qint64 lineAmountPaise(const QString &rate, const QString &quantity, const QString &discount1,
                       const QString &discount2);

// The tax of a line amount: exclusive, GST % of it; inclusive, the tax
// contained in it; rounded to the paisa. The one rule the printout uses.
qint64 lineTaxPaise(qint64 amountPaise, const QString &gstPercent, bool exclusive);

// CGST and SGST of a GST amount: they add up to it, the odd paisa on CGST
// (Money::splitGst, the split the posting engine checks).
struct GstSplit
{
    qint64 cgst = 0;
    qint64 sgst = 0;
};
GstSplit splitGst(qint64 gstPaise);

// What a bill's lines add up to, each line's amount (its `amount` text, as
// the grid keeps it after the discounts) taxed at its `gstPercent`.
struct BillFigures
{
    qint64 goodsPaise = 0;
    qint64 taxPaise = 0;
    qint64 billPaise = 0;
    qint64 cgstPaise = 0;
    qint64 sgstPaise = 0;
};
BillFigures billFigures(const QList<TransactionItemDelegate> &lines, bool exclusive);

// An amount as the entry screens show it: the amount prefix and Indian
// digit grouping with two decimals (" 1,18,000.50").
QString amountText(qint64 paise);
// The same for an amount text; empty stays empty.
QString amountText(const QString &amount);

} // namespace EntryFigures
