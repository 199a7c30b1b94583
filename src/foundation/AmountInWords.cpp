#include "AmountInWords.h"

namespace {

const char *const UNITS[] = {"",         "One ",      "Two ",       "Three ",    "Four ",
                             "Five ",    "Six ",      "Seven ",     "Eight ",    "Nine ",
                             "Ten ",     "Eleven ",   "Twelve ",    "Thirteen ", "Fourteen ",
                             "Fifteen ", "Sixteen ", "Seventeen ", "Eighteen ", "Nineteen "};

const char *const TENS[] = {"", "", "Twenty ", "Thirty ", "Forty ", "Fifty ", "Sixty ", "Seventy ", "Eighty ", "Ninety "};

// 0 .. 99 without a unit word; 0 gives "".
QString belowHundred(int value)
{
    if (value < 20)
        return QLatin1String(UNITS[value]);
    return QLatin1String(TENS[value / 10]) + QLatin1String(UNITS[value % 10]);
}

QString wordsOf(qint64 amount)
{
    // At most 2^31 / 10^7 = 214 crore, which numberToWords spells.
    QString text;
    text += numberToWords(static_cast<int>(amount / 10000000), QStringLiteral("Crore "));
    text += numberToWords(static_cast<int>((amount / 100000) % 100), QStringLiteral("Lakh "));
    text += numberToWords(static_cast<int>((amount / 1000) % 100), QStringLiteral("Thousand "));
    text += numberToWords(static_cast<int>((amount / 100) % 10), QStringLiteral("Hundred "));
    if (amount > 100 && amount % 100 != 0)
        text += QStringLiteral("and ");
    text += numberToWords(static_cast<int>(amount % 100), QString());
    if (text.isEmpty())
        text = QStringLiteral("Zero ");
    return text + QStringLiteral("Only");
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
    if (amount < 0)
        return QStringLiteral("Minus ") + wordsOf(-static_cast<qint64>(amount));
    return wordsOf(amount);
}
