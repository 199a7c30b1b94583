#pragma once

#include <QString>
#include <QtGlobal>

// A whole amount in words in the Indian numbering system, ending in "Only":
// 12,34,56,789 gives "Twelve Crore Thirty Four Lakh Fifty Six Thousand
// Seven Hundred and Eighty Nine Only". No currency word; the printouts add
// their own labels.
//
// Beyond the usual 0 .. 99,99,99,999: a negative amount is spelt after
// "Minus ", and a crore count of 100 or more is spelt in hundreds
// ("Two Hundred Fourteen Crore ..."), so every int has a wording.
QString amountInWords(int amount);

// An amount of money in paise in words: the rupees as amountInWords spells
// them, then "and <paise> Paise " when the paise are not zero, ending in
// "Only". 3,879.46 gives "Three Thousand Eight Hundred and Seventy Nine and
// Forty Six Paise Only", 3,879.00 "... and Seventy Nine Only". From a
// thousand crore on, the rupees are spelt as a count of crores followed by
// the rest ("Three Thousand Crore Five Only"), so every qint64 has a wording.
QString moneyInWords(qint64 paise);

// One group with its unit word, each word followed by a space:
// numberToWords(34, "Lakh ") gives "Thirty Four Lakh ", 0 gives "".
// Values from 100 to 999 are spelt with "Hundred " and no "and "; negative
// values and values above 999 give "".
QString numberToWords(int value, const QString &unit);
