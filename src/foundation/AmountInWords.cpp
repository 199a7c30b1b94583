#include "AmountInWords.h"

namespace {

const char *const UNITS[] = {"",         "One ",      "Two ",       "Three ",    "Four ",
                             "Five ",    "Six ",      "Seven ",     "Eight ",    "Nine ",
                             "Ten ",     "Eleven ",   "Twelve ",    "Thirteen ", "Fourteen ",
                             "Fifteen ", "Sixteen ", "Seventeen ", "Eighteen ", "Nineteen "};

const char *const TENS[] = {"", "", "Twenty ", "Thirty ", "Forty ", "Fifty ", "Sixty ", "Seventy ", "Eighty ", "Ninety "};

const qint64 CRORE = 10000000;

// 0 .. 99 without a unit word; 0 gives "".
QString belowHundred(int value)
{
    if (value < 20)
        return QLatin1String(UNITS[value]);
    return QLatin1String(TENS[value / 10]) + QLatin1String(UNITS[value % 10]);
}

// The words of an amount below a thousand crore without "Only"; 0 gives "".
QString groupWords(qint64 amount)
{
    QString text;
    text += numberToWords(static_cast<int>(amount / CRORE), QStringLiteral("Crore "));
    text += numberToWords(static_cast<int>((amount / 100000) % 100), QStringLiteral("Lakh "));
    text += numberToWords(static_cast<int>((amount / 1000) % 100), QStringLiteral("Thousand "));
    text += numberToWords(static_cast<int>((amount / 100) % 10), QStringLiteral("Hundred "));
    if (amount > 100 && amount % 100 != 0)
        text += QStringLiteral("and ");
    text += numberToWords(static_cast<int>(amount % 100), QString());
    return text;
}

// The words of any amount from 0 without "Only"; 0 gives "". From a
// thousand crore on, the crores are counted in words of their own and the
// rest follows as an amount of its own.
QString wholeWords(qint64 amount)
{
    if (amount / CRORE <= 999)
        return groupWords(amount);
    return wholeWords(amount / CRORE) + QStringLiteral("Crore ") + groupWords(amount % CRORE);
}

QString withZero(const QString &words)
{
    return words.isEmpty() ? QStringLiteral("Zero ") : words;
}

} // namespace

QString numberToWords(int value, const QString &unit)
{
    // Zero has no words of its own: its group is simply left out.
    if (value <= 0 || value > 999)
        return QString();
    QString text;
    if (value >= 100)
        text = QLatin1String(UNITS[value / 100]) + QStringLiteral("Hundred ");
    return text + belowHundred(value % 100) + unit;
}

QString amountInWords(int amount)
{
    const QString sign = amount < 0 ? QStringLiteral("Minus ") : QString();
    return sign + withZero(wholeWords(qAbs(static_cast<qint64>(amount)))) + QStringLiteral("Only");
}

QString moneyInWords(qint64 paise)
{
    // Split before the sign is taken off: the smallest qint64 has no
    // positive counterpart, its rupees and paise each have.
    const qint64 rupees = qAbs(paise / 100);
    const int rest = static_cast<int>(qAbs(paise % 100));
    QString text = paise < 0 ? QStringLiteral("Minus ") : QString();
    text += withZero(wholeWords(rupees));
    if (rest != 0)
        text += QStringLiteral("and ") + belowHundred(rest) + QStringLiteral("Paise ");
    return text + QStringLiteral("Only");
}
