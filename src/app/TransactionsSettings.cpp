/*
 * Builds the Transactions settings page as four tabs of check boxes and entry-number code fields,
 * and stores them when the settings window emits signalApplySettings. Each check box is made
 * through addSwitch, which records it in m_switches under its settings key. Each code field is
 * filled from the stored setting and kept in m_codes under its key. apply trims every code and
 * checks them together; a clash stops it before anything is written. Otherwise it writes the
 * switches, the codes and then the remaining switches.
 */
#include "TransactionsSettings.h"

#include "Constants.h"
#include "EntryCodeCheck.h"
#include "LineEdit.h"
#include "PageNotice.h"
#include "SettingSwitch.h"
#include "SettingsAccess.h"
#include "SettingsWidget.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

TransactionsSettings::TransactionsSettings(SettingsWidget *settingsWindow, int userType)
    : QWidget(settingsWindow)
    , m_userType(userType)
    , m_settingsWindow(settingsWindow)
{
    Q_UNUSED(m_userType)
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setAlignment(Qt::AlignTop);
    m_tabs = new QTabWidget(this);
    m_tabs->setStyleSheet(QStringLiteral("QTabWidget::pane { border: 0; }"));
    layout->addWidget(m_tabs);

    using namespace SettingKey;
    // General comes first, then one tab per document kind. Each tab gets its check boxes and its
    // two code fields as (text, settings key) pairs, so a new switch or code only needs a pair
    // added here and its key added to one of apply's lists.
    m_tabs->addTab(buildGeneralTab(), tr("General"));
    m_tabs->addTab(buildDocumentTab({{tr("Show Purchase Tax Option"), SHOW_PURCHASE_TAX_OPTION},
                                     {tr("Enable Purchase Return"), ENABLE_PURCHASE_RETURN}},
                                    {{QStringLiteral("Entry Number:"), PURCHASE_ENTRY_CODE},
                                     {QStringLiteral("Return Entry Number:"), PURCHASE_RETURN_ENTRY_CODE}}),
                   tr("Purchase"));
    m_tabs->addTab(buildDocumentTab({{tr("Show Sale Tax Option"), SHOW_RETAILSALE_TAX_OPTION},
                                     {tr("Show Discount Percentage"), SHOW_DISCOUNT_PERCENTAGE},
                                     {tr("Enable Retailsale Return"), ENABLE_RETAILSALE_RETURN}},
                                    {{QStringLiteral("Bill Number:"), RETAIL_SALE_ENTRY_CODE},
                                     {QStringLiteral("Return Bill Number:"), RETAIL_SALE_RETURN_ENTRY_CODE}}),
                   tr("Sale (Retail)"));
    m_tabs->addTab(buildDocumentTab({{tr("Show Wholesale Tax Option"), SHOW_WHOLESALE_TAX_OPTION},
                                     {tr("Enable Wholesale Return"), ENABLE_WHOLESALE_RETURN}},
                                    {{QStringLiteral("Bill Number:"), WHOLE_SALE_ENTRY_CODE},
                                     {QStringLiteral("Return Bill Number:"), WHOLE_SALE_RETURN_ENTRY_CODE}}),
                   tr("Sale (Wholesale)"));
    // The page always opens on the General tab, whatever tab was shown before.
    m_tabs->setCurrentIndex(0);
    // This connection is the only way apply runs. It runs in the order in which the pages
    // connected to the window's signal.
    connect(m_settingsWindow, &SettingsWidget::signalApplySettings, this, &TransactionsSettings::apply);
}

QTabWidget *TransactionsSettings::tabs() const
{
    return m_tabs;
}

QCheckBox *TransactionsSettings::switchBox(const QString &key) const
{
    // QHash::value gives null for a key that no tab registered, so callers must check the result.
    return m_switches.value(key);
}

LineEdit *TransactionsSettings::codeField(const QString &key) const
{
    return m_codes.value(key);
}

QCheckBox *TransactionsSettings::addSwitch(const QString &text, const QString &key)
{
    // A second box with the same key would replace the first in m_switches, and apply would then
    // store only the newer one.
    QCheckBox *box = SettingSwitch::checkBox(text, key);
    m_switches.insert(key, box);
    return box;
}

QWidget *TransactionsSettings::buildGeneralTab()
{
    using namespace SettingKey;
    auto *tab = new QWidget;
    auto *grid = new QGridLayout(tab);
    grid->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    int row = 0;
    for (const auto &entry : QList<QPair<QString, QString>>{{tr("Show Free Column"), SHOW_FREE_COLUMN},
                                                             {tr("Show Discount Column 1"), SHOW_DISCOUNT_COLUMN_1},
                                                             {tr("Show Discount Column 2"), SHOW_DISCOUNT_COLUMN_2},
                                                             {tr("Show GST Column"), SHOW_GST_COLUMN}})
        grid->addWidget(addSwitch(entry.first, entry.second), row++, 0);
    // The grids have no second discount column yet: the switch keeps what is
    // stored without being offered.
    m_switches.value(SHOW_DISCOUNT_COLUMN_2)->hide();
    return tab;
}

QWidget *TransactionsSettings::buildDocumentTab(const QList<QPair<QString, QString>> &switches,
                                                const QList<QPair<QString, QString>> &codes)
{
    auto *tab = new QWidget;
    auto *grid = new QGridLayout(tab);
    grid->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    int row = 0;
    for (const auto &entry : switches)
        grid->addWidget(addSwitch(entry.first, entry.second), row++, 0, 1, 3);
    for (const auto &entry : codes) {
        auto *field = new LineEdit(tab);
        // The field starts with the value stored under this key, read through getSetting with
        // SettingKey::SETTINGS.
        field->setText(getSetting(entry.second, SettingKey::SETTINGS).toString());
        m_codes.insert(entry.second, field);
        grid->addWidget(new QLabel(entry.first, tab), row, 0, Qt::AlignVCenter);
        grid->addWidget(field, row++, 1, 1, 2, Qt::AlignVCenter);
    }
    return tab;
}

void TransactionsSettings::apply()
{
    // The trimmed codes are gathered once by key. The same map feeds the clash check and the
    // values written below, so what is checked is exactly what is stored.
    QHash<QString, QString> codes;
    for (auto it = m_codes.constBegin(); it != m_codes.constEnd(); ++it)
        codes.insert(it.key(), it.value()->text().trimmed());
    const EntryCodeCheck::Clash clash = EntryCodeCheck::findClash(codes);
    // An empty kind means findClash found no pair of codes in conflict.
    if (!clash.kind.isEmpty()) {
        // Returning here leaves every switch and code of this page as stored before. The page then
        // shows its own error notice.
        PageNotice::showError(this, EntryCodeCheck::message(clash));
        return;
    }

    using namespace SettingKey;
    // The first group of switches is stored before the codes, and the rest after them.
    for (const QString &key : {SHOW_FREE_COLUMN, SHOW_DISCOUNT_COLUMN_1, SHOW_DISCOUNT_COLUMN_2, SHOW_GST_COLUMN,
                               SHOW_PURCHASE_TAX_OPTION, SHOW_RETAILSALE_TAX_OPTION, SHOW_WHOLESALE_TAX_OPTION})
        SettingSwitch::store(m_switches.value(key));
    for (const QString &key : {PURCHASE_ENTRY_CODE, PURCHASE_RETURN_ENTRY_CODE, RETAIL_SALE_ENTRY_CODE,
                               RETAIL_SALE_RETURN_ENTRY_CODE, WHOLE_SALE_ENTRY_CODE, WHOLE_SALE_RETURN_ENTRY_CODE}) {
        setSetting(key, codes.value(key), SETTINGS);
        // The field is rewritten with the trimmed text, so it shows what was stored. For example,
        // " P-" is stored and shown as "P-".
        m_codes.value(key)->setText(codes.value(key));
    }
    // These four switches belong to the document tabs. They are stored last, after the codes.
    for (const QString &key :
         {SHOW_DISCOUNT_PERCENTAGE, ENABLE_PURCHASE_RETURN, ENABLE_RETAILSALE_RETURN, ENABLE_WHOLESALE_RETURN})
        SettingSwitch::store(m_switches.value(key));
}
