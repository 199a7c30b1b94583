/*
 * Computes the entry-grid figures in whole paise with exact integer arithmetic: percentages become
 * ten-thousandths, products are taken in __int128, and roundedQuotient rounds each product once.
 * Per-line tax and the CGST/SGST split come from BillRows and Money, and billFigures sums the
 * lines with that same per-line rule.
 */
#include "EntryFigures.h"

#include "AppSettings.h"
#include "BillRows.h"
#include "Money.h"

#include <QRegularExpression>

namespace EntryFigures {

namespace {

// 100 % in ten-thousandths of a per cent.
constexpr qint64 WHOLE_PERCENT = 1000000;

// value / divisor rounded half away from zero.
__int128 roundedQuotient(__int128 value, __int128 divisor)
{
    // Rounds the magnitudes and then applies the sign: 7/2 gives 4, -7/2 gives -4 and 5/3 gives 2.
    const bool negative = (value < 0) != (divisor < 0);
    const __int128 a = value < 0 ? -value : value;
    const __int128 b = divisor < 0 ? -divisor : divisor;
    const __int128 q = (a + b / 2) / b;
    return negative ? -q : q;
}

} // namespace

qint64 wholeOrZero(const QString &text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok, 10);
    return ok ? value : 0;
}

qint64 percentTenThousandths(const QString &text)
{
    static const QRegularExpression plain(QStringLiteral("^([0-9]+)(?:\\.([0-9]+))?$"));
    const QRegularExpressionMatch match = plain.match(text.trimmed());
    // More than nine whole digits counts as 0, which keeps the value times 10000 inside qint64.
    if (!match.hasMatch() || match.captured(1).size() > 9)
        return 0;
    qint64 value = match.captured(1).toLongLong() * 10000;
    QString decimals = match.captured(2);
    // Only the fifth decimal decides the rounding: "12.34567" keeps "3456" for 123456, plus 1 for
    // the 6, giving 123457; "5.5" pads to "5000" for 55000.
    const bool roundUp = decimals.size() > 4 && decimals.at(4) >= QLatin1Char('5');
    decimals = decimals.left(4).leftJustified(4, QLatin1Char('0'));
    value += decimals.toLongLong();
    return roundUp ? value + 1 : value;
}

qint64 lineAmountPaise(const QString &rate, const QString &quantity, const QString &discount1,
                       const QString &discount2)
{
    const __int128 gross = __int128(Money::parsePaise(rate)) * wholeOrZero(quantity);
    const __int128 kept1 = WHOLE_PERCENT - percentTenThousandths(discount1);
    const __int128 kept2 = WHOLE_PERCENT - percentTenThousandths(discount2);
    // Both discounts are multiplied in before the one division: rate 100.00 (10000 paise),
    // quantity 3 and discounts 10 and 5 give 30000 x 900000 x 950000 / 10^12 = 25650 paise.
    return qint64(roundedQuotient(gross * kept1 * kept2, __int128(WHOLE_PERCENT) * WHOLE_PERCENT));
}

qint64 lineTaxPaise(qint64 amountPaise, const QString &gstPercent, bool exclusive)
{
    return BillRows::lineTaxPaise(amountPaise, Money::parse(gstPercent), exclusive);
}

GstSplit splitGst(qint64 gstPaise)
{
    const Money::GstSplit money = Money::splitGst(gstPaise);
    GstSplit split;
    split.cgst = money.cgst;
    split.sgst = money.sgst;
    return split;
}

BillFigures billFigures(const QList<TransactionItemDelegate> &lines, bool exclusive)
{
    BillFigures figures;
    qint64 amounts = 0;
    for (const TransactionItemDelegate &line : lines) {
        const qint64 amount = Money::parsePaise(line.amount);
        amounts += amount;
        figures.taxPaise += lineTaxPaise(amount, line.gstPercent, exclusive);
    }
    // Inclusive amounts already contain their tax, so the goods are what remains after it, and
    // billPaise comes back to the plain sum of the amounts.
    figures.goodsPaise = exclusive ? amounts : amounts - figures.taxPaise;
    figures.billPaise = figures.goodsPaise + figures.taxPaise;
    const GstSplit split = splitGst(figures.taxPaise);
    figures.cgstPaise = split.cgst;
    figures.sgstPaise = split.sgst;
    return figures;
}

QString amountText(qint64 paise)
{
    return AppSettings::amountPrefix() + Money::display(paise);
}

QString amountText(const QString &amount)
{
    // An empty text shows nothing rather than a zero amount.
    if (amount.trimmed().isEmpty())
        return QString();
    return amountText(Money::parsePaise(amount));
}

} // namespace EntryFigures
