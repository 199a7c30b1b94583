#include "Money.h"

#include <QLocale>
#include <cmath>

namespace Money {

double parse(const QString &text)
{
    QString cleaned = text;
    cleaned.remove(QLatin1Char(','));
    bool ok = false;
    const double value = QLocale::c().toDouble(cleaned.trimmed(), &ok);
    return ok ? value : 0.0;
}

qint64 toPaise(double value)
{
    if (!std::isfinite(value))
        return 0;
    // Scale through long double so that e.g. 1.005 does not fall to 100.4999.
    const long double scaled = static_cast<long double>(value) * 100.0L;
    const long double nudged = std::nearbyint(scaled * 1e6L) / 1e6L;
    return static_cast<qint64>(std::llround(nudged));
}

qint64 parsePaise(const QString &text)
{
    return toPaise(parse(text));
}

QString fromPaise(qint64 paise)
{
    const bool negative = paise < 0;
    const quint64 magnitude = negative ? quint64(0) - quint64(paise) : quint64(paise);
    const QString text = QStringLiteral("%1.%2")
                             .arg(magnitude / 100)
                             .arg(magnitude % 100, 2, 10, QLatin1Char('0'));
    return negative ? QLatin1Char('-') + text : text;
}

QString toStored(double value)
{
    return fromPaise(toPaise(value));
}

QString toStored(const QString &text)
{
    return fromPaise(parsePaise(text));
}

QString add(const QString &a, const QString &b)
{
    return fromPaise(parsePaise(a) + parsePaise(b));
}

QString toDisplay(double value)
{
    const QString stored = toStored(value);
    const bool negative = stored.startsWith(QLatin1Char('-'));
    const QString unsignedText = negative ? stored.mid(1) : stored;
    const int dot = unsignedText.indexOf(QLatin1Char('.'));
    QString whole = unsignedText.left(dot);
    const QString fraction = unsignedText.mid(dot);

    QString grouped;
    if (whole.size() > 3) {
        grouped = whole.right(3);
        whole.chop(3);
        while (whole.size() > 2) {
            grouped.prepend(whole.right(2) + QLatin1Char(','));
            whole.chop(2);
        }
        grouped.prepend(whole + QLatin1Char(','));
    } else {
        grouped = whole;
    }
    return (negative ? QStringLiteral("-") : QString()) + grouped + fraction;
}

bool parseWholeQuantity(const QString &text, qint64 *value)
{
    QString cleaned = text;
    cleaned.remove(QLatin1Char(','));
    cleaned = cleaned.trimmed();
    bool ok = false;
    const qint64 whole = cleaned.toLongLong(&ok);
    if (ok) {
        if (value)
            *value = whole;
        return true;
    }
    // "5.00" is still the whole number 5; "5.5" is not.
    const double number = QLocale::c().toDouble(cleaned, &ok);
    if (!ok || !std::isfinite(number) || number != std::trunc(number) || std::fabs(number) > 9e15)
        return false;
    if (value)
        *value = static_cast<qint64>(number);
    return true;
}

} // namespace Money
