/*
 * Converts amount texts to and from whole paise held in qint64, the unit the arithmetic works in.
 * checkedPaise reads plain decimal text exactly, and parsePaise falls back to parse and toPaise
 * through a double only when checkedPaise rejects the text. fromPaise and display write paise back
 * as stored or Indian-grouped text, and toStored, add and displayText chain these steps.
 */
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
    // Rounding to a millionth of a paisa first removes binary error. For 1.005, the scaled
    // 100.49999… becomes 100.5, and llround then rounds half away from zero to 101.
    const long double nudged = std::nearbyint(scaled * 1e6L) / 1e6L;
    return static_cast<qint64>(std::llround(nudged));
}

qint64 parsePaise(const QString &text)
{
    const CheckedPaise exact = checkedPaise(text);
    // Only a text that checkedPaise rejects, such as "1.5e3", goes through a double, and a text
    // that neither accepts gives 0.
    return exact.ok ? exact.paise : toPaise(parse(text));
}

namespace {

// Below 10^15 paise every amount and every sum of a few of them stays exact
// in a double, which the SQL ripples compute in.
constexpr qint64 PAISE_LIMIT = 1000000000000000LL;

} // namespace

CheckedPaise checkedPaise(const QString &text)
{
    QString plain = text;
    plain.remove(QLatin1Char(','));
    plain = plain.trimmed();
    CheckedPaise result;
    if (plain.isEmpty()) {
        result.ok = true;
        return result;
    }
    int at = 0;
    const bool negative = plain.at(0) == QLatin1Char('-');
    if (negative || plain.at(0) == QLatin1Char('+'))
        ++at;
    qint64 rupees = 0;
    int fractionDigits = 0;
    qint64 fraction = 0;
    bool roundUp = false;
    bool point = false;
    bool digits = false;
    for (; at < plain.size(); ++at) {
        const QChar c = plain.at(at);
        if (c == QLatin1Char('.') && !point) {
            point = true;
            continue;
        }
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return CheckedPaise();
        const int digit = c.unicode() - '0';
        digits = true;
        if (!point) {
            rupees = rupees * 10 + digit;
            // The limit is checked after every rupee digit, so a long run of digits stops before
            // rupees * 10 can overflow qint64. 10^13 rupees is 10^15 paise and is rejected.
            if (rupees * 100 >= PAISE_LIMIT)
                return CheckedPaise();
        } else if (fractionDigits < 2) {
            fraction = fraction * 10 + digit;
            ++fractionDigits;
        } else if (fractionDigits == 2) {
            // The first digit after the paise decides: 5 and above is at
            // least half a paisa.
            roundUp = digit >= 5;
            ++fractionDigits;
        }
    }
    if (!digits)
        return CheckedPaise();
    for (; fractionDigits < 2; ++fractionDigits)
        fraction *= 10;
    // A round-up can carry into the rupees: "0.995" gives 0 + 99 + 1 = 100 paise. A carry can also
    // reach the limit, which is why it is checked again.
    const qint64 magnitude = rupees * 100 + fraction + (roundUp ? 1 : 0);
    if (magnitude >= PAISE_LIMIT)
        return CheckedPaise();
    result.paise = negative ? -magnitude : magnitude;
    result.ok = true;
    return result;
}

GstSplit splitGst(qint64 gstPaise)
{
    GstSplit split;
    // 7 gives cgst (7+1)/2 = 4 and sgst 3, while -7 gives cgst -((1+7)/2) = -4 and sgst -3.
    split.cgst = gstPaise >= 0 ? (gstPaise + 1) / 2 : -((1 - gstPaise) / 2);
    split.sgst = gstPaise - split.cgst;
    return split;
}

QString fromPaise(qint64 paise)
{
    const bool negative = paise < 0;
    // Negating in unsigned arithmetic keeps the most negative qint64 from overflowing.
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
    return display(toPaise(value));
}

QString displayText(const QString &plain)
{
    const CheckedPaise amount = checkedPaise(plain);
    // checkedPaise accepts the empty text as zero, but here it is returned unchanged rather than
    // as "0.00".
    return amount.ok && !plain.trimmed().isEmpty() ? display(amount.paise) : plain;
}

QString display(qint64 paise)
{
    const QString stored = fromPaise(paise);
    const bool negative = stored.startsWith(QLatin1Char('-'));
    const QString unsignedText = negative ? stored.mid(1) : stored;
    const int dot = unsignedText.indexOf(QLatin1Char('.'));
    QString whole = unsignedText.left(dot);
    const QString fraction = unsignedText.mid(dot);

    QString grouped;
    // For 1234567, "567" is taken first, then "34," and "12," are put in front, giving
    // "12,34,567".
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
    // "5.00" fails toLongLong but passes here, while "5.5" fails the trunc test.
    if (!ok || !std::isfinite(number) || number != std::trunc(number) || std::fabs(number) > 9e15)
        return false;
    if (value)
        *value = static_cast<qint64>(number);
    return true;
}

} // namespace Money
