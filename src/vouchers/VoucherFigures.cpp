/*
 * Checks voucher amounts, converts them to paise, and gives their screen and print text, using
 * Money and LedgerFigures.
 */
#include "VoucherFigures.h"

#include "LedgerFigures.h"
#include "Money.h"

#include <QRegularExpression>

namespace VoucherFigures {

bool isValidAmount(const QString &text)
{
    // Accepts one to thirteen whole digits and an optional fraction: "12.50" passes, while ".5",
    // "-3" and "1,000" fail.
    static const QRegularExpression plainDecimal(QStringLiteral("^[0-9]{1,13}(\\.[0-9]+)?$"));
    return plainDecimal.match(text).hasMatch();
}

qint64 paise(const QString &amount)
{
    return Money::parsePaise(amount);
}

QString amountText(qint64 paise)
{
    return LedgerFigures::amountText(paise);
}

QString balanceText(qint64 paise)
{
    return LedgerFigures::balanceText(paise);
}

QString printAmount(qint64 paise)
{
    return Money::fromPaise(paise);
}

QString printBalance(qint64 paise)
{
    // Zero and positive balances print as Dr; negatives print their magnitude as Cr, so -150 paise
    // gives fromPaise(150) + " Cr".
    if (paise >= 0)
        return Money::fromPaise(paise) + QStringLiteral(" Dr");
    return Money::fromPaise(-paise) + QStringLiteral(" Cr");
}

qint64 signedDuePaise(const AccountTransactionDelegate &bill)
{
    // This is the amount less what has been settled; duePaise drops the sign.
    return Money::parsePaise(bill.AMOUNT) - Money::parsePaise(bill.PAYMENT_SETTLED);
}

qint64 duePaise(const AccountTransactionDelegate &bill)
{
    return qAbs(signedDuePaise(bill));
}

QString proposal(qint64 paise)
{
    return Money::fromPaise(paise);
}

QString againstBillNarration(const QString &billNo)
{
    return QStringLiteral("A/ST ") + billNo;
}

} // namespace VoucherFigures
