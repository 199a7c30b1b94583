/*
 * Builds the text pieces that printouts share from the job's kind, stored settings and amount
 * texts. Amounts arrive as text and are turned into whole paise by paiseOf before any arithmetic
 * or wording, so totalInWords and balanceText work on exact integers.
 */
#include "PrintParts.h"

#include "AmountInWords.h"
#include "AppSettings.h"
#include "Constants.h"
#include "Money.h"
#include "SettingsAccess.h"

#include <QRegularExpression>

namespace PrintParts {

QStringList termsOf(const QString &kind)
{
    if (kind == TransactionType::WHOLE_SALE)
        return AppSettings::instance()->wholeSaleTermsAndConditions();
    if (kind == TransactionType::PURCHASE)
        return AppSettings::instance()->purchaseTermsAndConditions();
    if (kind == TransactionType::RETAIL_SALE)
        return AppSettings::instance()->retailSaleTermsAndConditions();
    // Every other kind, the return kinds among them, gets an empty list.
    return QStringList();
}

QStringList fixedTerms()
{
    return {QStringLiteral("1. Goods once sold will not be taken back or exchanged."),
            QStringLiteral("2. All disputes are subject to this jurisdiction only.")};
}

bool discountPercentShown(const QString &kind)
{
    // Only the exact text TRUE turns the line on; any other value leaves it off.
    return kind == TransactionType::RETAIL_SALE
           && getSetting(SettingKey::SHOW_DISCOUNT_PERCENTAGE, SettingKey::SETTINGS).toString()
                  == QLatin1String("TRUE");
}

QString totalInWords(const QString &amount)
{
    return moneyInWords(paiseOf(amount));
}

QString balanceText(const QString &debitTotal, const QString &creditTotal)
{
    // Example: debit 100.00 and credit 250.50 give -15050 paise, printed as 150.50 Cr; equal
    // totals give 0 and Dr.
    const qint64 difference = paiseOf(debitTotal) - paiseOf(creditTotal);
    return Money::fromPaise(qAbs(difference)) + (difference >= 0 ? QStringLiteral(" Dr") : QStringLiteral(" Cr"));
}

qint64 paiseOf(const QString &amount)
{
    // Currency texts carry a symbol (a blank by default) and Indian group
    // separators; only the sign, the digits and the point count.
    static const QRegularExpression notNumber(QStringLiteral("[^0-9.\\-]"));
    QString plain = amount;
    // For example, a text such as "₹ 1,23,456.78" is left as 123456.78.
    plain.remove(notNumber);
    return Money::parsePaise(plain);
}

QString periodHeading(const QDate &from, const QDate &to)
{
    if (!from.isValid() || !to.isValid())
        return QString();
    const QString format = QStringLiteral("dd/MM/yyyy");
    return QStringLiteral("Period : %1 - %2").arg(from.toString(format), to.toString(format));
}

} // namespace PrintParts
