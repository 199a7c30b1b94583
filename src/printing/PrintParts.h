#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// Pieces of text that several printouts share: the terms of a kind, the
// discount-percentage switch, a total in words and the signed balance.
namespace PrintParts {

// The terms lines stored for "Purchase", "WholeSale" and "RetailSale";
// every other kind has none.
QStringList termsOf(const QString &kind);
// The two lines printed when a kind has no terms of its own.
QStringList fixedTerms();
// The "Discount % : " line is printed on retail sales only, and only when
// the setting asks for it.
bool discountPercentShown(const QString &kind);

// An amount text in words with its paise, so that the words name the
// figure printed beside them: "-250.75" gives "Minus Two Hundred and Fifty
// and Seventy Five Paise Only", "250.00" "Two Hundred and Fifty Only".
QString totalInWords(const QString &amount);

// |debit - credit| in two decimals followed by " Dr" when debit is the
// larger or both are equal, else " Cr".
QString balanceText(const QString &debitTotal, const QString &creditTotal);

// "Period : 01/06/2024 - 30/06/2024", the days of a report's range; empty
// when either date is not valid (a report of every date).
QString periodHeading(const QDate &from, const QDate &to);

// An amount text (two decimals, or a currency text with its symbol and
// group separators) in paise.
qint64 paiseOf(const QString &amount);

} // namespace PrintParts
