/*
 * Parses each argument through parseAmount, which hands the text to Money::parse. Each function
 * then returns the raw double of one fixed expression. Nothing is rounded, checked or kept between
 * calls.
 */
#include "AmountArithmetic.h"

#include "Money.h"

// The parentheses below spell out the evaluation order on purpose; do not
// "simplify" them.

double parseAmount(const QString &text)
{
    return Money::parse(text);
}

double calculateAmount(const QString &price, const QString &quantity)
{
    const double p = parseAmount(price);
    const double q = parseAmount(quantity);
    // Multiplied as q times p; a price of 12.50 and a quantity of 4 give 50.
    return q * p;
}

double calculateTaxAmount(const QString &price, const QString &taxPercent, const QString &quantity)
{
    const double p = parseAmount(price);
    const double t = parseAmount(taxPercent);
    const double q = parseAmount(quantity);
    // With p 100, t 18 and q 2 this gives 36, as does calculateGstAmount; only the grouping of the
    // products differs.
    return ((t * 0.01) * p) * q;
}

double calculateGstAmount(const QString &price, const QString &taxPercent, const QString &quantity)
{
    const double p = parseAmount(price);
    const double t = parseAmount(taxPercent);
    const double q = parseAmount(quantity);
    return (t * 0.01) * (q * p);
}

double calculateExclusiveTax(const QString &price, const QString &taxPercent, const QString &quantity)
{
    const double p = parseAmount(price);
    const double t = parseAmount(taxPercent);
    const double q = parseAmount(quantity);
    // Worked: p 100, t 18, q 2 give (18 + 100) x 2 - 200 = 36.
    return ((((t / 100.0) * p) + p) * q) - (q * p);
}

double calculateInclusiveTax(const QString &price, const QString &taxPercent, const QString &quantity)
{
    const double p = parseAmount(price);
    const double t = parseAmount(taxPercent);
    const double q = parseAmount(quantity);
    // Worked: p 118, t 18, q 1 give 118 - 100 = 18.
    return (q * p) - (((100.0 / (t + 100.0)) * p) * q);
}

double calculateIncludedTax(const QString &price, const QString &quantity, const QString &taxPercent)
{
    const double p = parseAmount(price);
    const double q = parseAmount(quantity);
    const double t = parseAmount(taxPercent);
    // Worked: p 118, t 18, q 2 give (118 - 100) x 2 = 36.
    return (p - (p / ((t * 0.01) + 1.0))) * q;
}

double calculateTaxableValue(const QString &price, const QString &quantity, const QString &taxPercent)
{
    const double p = parseAmount(price);
    const double q = parseAmount(quantity);
    const double t = parseAmount(taxPercent);
    // Worked: p 118, t 18, q 2 give 100 x 2 = 200.
    return (p / ((t * 0.01) + 1.0)) * q;
}

double calculateTotalWithTax(const QString &amount, const QString &taxPercent, const QString &price,
                             const QString &quantity)
{
    const double a = parseAmount(amount);
    const double t = parseAmount(taxPercent);
    const double p = parseAmount(price);
    const double q = parseAmount(quantity);
    // Worked: a 200, t 18, p 100, q 2 give 36 + 200 = 236.
    return (((t * 0.01) * p) * q) + a;
}
