#pragma once

#include <QString>

// Arithmetic on amount texts as the screens show them ("1,18,000.50").
// Every argument is parsed with parseAmount(); results are unrounded
// doubles, the callers round and format them.
//
// The argument orders differ between functions and the operations run in
// a fixed order: screens add and compare results of different functions,
// so a reordered product would change the last bits of a total.

// The value of an amount text: "," removed, trimmed, C-locale number; 0
// when the text does not convert.
double parseAmount(const QString &text);

// quantity x price
double calculateAmount(const QString &price, const QString &quantity);

// Tax on a tax-exclusive price: ((t x 0.01) x p) x q.
double calculateTaxAmount(const QString &price, const QString &taxPercent, const QString &quantity);

// The same tax, multiplied as (t x 0.01) x (q x p).
double calculateGstAmount(const QString &price, const QString &taxPercent, const QString &quantity);

// Tax on a tax-exclusive price as ((t / 100) x p + p) x q - q x p.
double calculateExclusiveTax(const QString &price, const QString &taxPercent, const QString &quantity);

// Tax contained in a tax-inclusive price: q x p - (100 / (t + 100)) x p x q.
double calculateInclusiveTax(const QString &price, const QString &taxPercent, const QString &quantity);

// Tax contained in a tax-inclusive price: (p - p / (t x 0.01 + 1)) x q.
double calculateIncludedTax(const QString &price, const QString &quantity, const QString &taxPercent);

// Value before tax of a tax-inclusive price: (p / (t x 0.01 + 1)) x q.
double calculateTaxableValue(const QString &price, const QString &quantity, const QString &taxPercent);

// An amount plus the tax on a tax-exclusive price: ((t x 0.01) x p) x q + a.
double calculateTotalWithTax(const QString &amount, const QString &taxPercent, const QString &price,
                             const QString &quantity);
