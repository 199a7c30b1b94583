#include "EntryCodeCheck.h"

#include "Constants.h"
#include "Numbering.h"

#include <QCoreApplication>

namespace EntryCodeCheck {

namespace {

// What tells the kind apart: the part before the first "-".
QString kindMark(const QString &prefix)
{
    return prefix.section(QLatin1Char('-'), 0, 0).trimmed().toUpper();
}

// As the numbering reads it: a code of blanks only is no code.
QString codeOf(const QHash<QString, QString> &codes, const EntryPrefixRule &rule)
{
    return rule.settingKey.isEmpty() ? QString() : codes.value(rule.settingKey).trimmed();
}

} // namespace

Clash findClash(const QHash<QString, QString> &codes)
{
    const QList<EntryPrefixRule> rules = entryPrefixRules();
    // Bills already stored keep the built-in prefixes, so a built-in prefix
    // stays taken even when its kind has a code of its own now.
    QList<QStringList> taken;
    for (const EntryPrefixRule &rule : rules) {
        QStringList marks{kindMark(rule.fixedPrefix)};
        if (!codeOf(codes, rule).isEmpty())
            marks << kindMark(entryPrefix(rule, codeOf(codes, rule)));
        taken << marks;
    }
    for (int i = 0; i < rules.size(); ++i) {
        const QString code = codeOf(codes, rules.at(i));
        if (code.isEmpty())
            continue;
        const QString mark = kindMark(entryPrefix(rules.at(i), code));
        for (int j = 0; j < rules.size(); ++j) {
            if (j != i && taken.at(j).contains(mark))
                return {rules.at(i).kind, rules.at(j).kind, code};
        }
    }
    return {};
}

QString kindName(const QString &kind)
{
    using namespace TransactionType;
    const QList<QPair<QString, const char *>> names = {
        {PURCHASE, "Purchase"},
        {PURCHASE_RETURN, "Purchase Return"},
        {RETAIL_SALE, "Sale (Retail)"},
        {RETAIL_SALE_RETURN, "Sale (Retail) Return"},
        {WHOLE_SALE, "Sale (Wholesale)"},
        {WHOLE_SALE_RETURN, "Sale (Wholesale) Return"},
        {STOCK_ISSUE, "Stock Issue"},
        {STOCK_RECIPIENT, "Stock Recipient"},
        {PAYMENT, "Payment"},
        {RECEIPT, "Receipt"},
    };
    for (const auto &entry : names) {
        if (entry.first == kind)
            return QCoreApplication::translate("EntryCodeCheck", entry.second);
    }
    return kind;
}

QString message(const Clash &clash)
{
    return QCoreApplication::translate("EntryCodeCheck", "\"%1\" is already the prefix of %2")
        .arg(clash.prefix, kindName(clash.otherKind));
}

} // namespace EntryCodeCheck
