#include "Numbering.h"

#include "Constants.h"
#include "DBAccountTransaction.h"
#include "DBProducts.h"
#include "SettingsAccess.h"

#include <limits>

namespace {

QString prefixOf(const QString &kind)
{
    for (const EntryPrefixRule &rule : entryPrefixRules()) {
        if (rule.kind != kind)
            continue;
        // A code kept with blanks around it (stored so by an earlier
        // version) would number bills " RS -1" that no return's trimmed
        // "Party No." names; a code of blanks only is no code.
        const QString code = rule.settingKey.isEmpty()
                                 ? QString()
                                 : getSetting(rule.settingKey, SettingKey::SETTINGS).toString().trimmed();
        return entryPrefix(rule, code);
    }
    return QString();
}

} // namespace

QList<EntryPrefixRule> entryPrefixRules()
{
    return {
        {TransactionType::PURCHASE, SettingKey::PURCHASE_ENTRY_CODE, QStringLiteral("P/E-")},
        {TransactionType::RETAIL_SALE, SettingKey::RETAIL_SALE_ENTRY_CODE, QStringLiteral("RS-")},
        {TransactionType::WHOLE_SALE, SettingKey::WHOLE_SALE_ENTRY_CODE, QStringLiteral("WS-")},
        {TransactionType::STOCK_ISSUE, QString(), QStringLiteral("SI-")},
        {TransactionType::STOCK_RECIPIENT, QString(), QStringLiteral("SR-")},
        {TransactionType::PAYMENT, QString(), QStringLiteral("PV-")},
        {TransactionType::RECEIPT, QString(), QStringLiteral("RV-")},
        {TransactionType::PURCHASE_RETURN, SettingKey::PURCHASE_RETURN_ENTRY_CODE, QStringLiteral("P/R-")},
        {TransactionType::WHOLE_SALE_RETURN, SettingKey::WHOLE_SALE_RETURN_ENTRY_CODE, QStringLiteral("WS/R-")},
        {TransactionType::RETAIL_SALE_RETURN, SettingKey::RETAIL_SALE_RETURN_ENTRY_CODE, QStringLiteral("RS/R-")},
    };
}

QString entryPrefix(const EntryPrefixRule &rule, const QString &code)
{
    if (!rule.settingKey.isEmpty() && !code.isEmpty())
        return code + QLatin1Char('-');
    return rule.fixedPrefix;
}

// The count goes on from the last document of the kind whatever prefix it
// carries, so a changed code continues the series.
QString nextEntryNumber(const QString &transactionType)
{
    const QString last = DBAccountTransaction::instance()->lastTransactionOfType(transactionType).ENTRY_NO;
    bool ok = false;
    const qint64 number = last.split(QLatin1Char('-')).last().toLongLong(&ok, 10);
    const bool counts = ok && number >= 0 && number < std::numeric_limits<qint64>::max();
    const QString next = counts ? QString::number(number + 1) : QStringLiteral("1");
    return prefixOf(transactionType) + next;
}

QString nextBatchNumber(qint64 itemId)
{
    bool ok = false;
    const qint64 highest = DBProducts::instance()->maxBatchNumber(itemId).toLongLong(&ok, 10);
    if (!ok || highest < 0 || highest == std::numeric_limits<qint64>::max())
        return QStringLiteral("00001");
    return QStringLiteral("%1").arg(highest + 1, 5, 10, QLatin1Char('0'));
}
