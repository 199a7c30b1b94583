/*
 * Builds the "Items" settings page. It has one checkbox per unit from DBMisc, showing whether the
 * unit is visible, followed by seven setting switches. Nothing is stored until the settings window
 * emits its apply signal. apply then writes all unit boxes in one database transaction and stores
 * each switch through SettingSwitch.
 */
#include "ItemsSettings.h"

#include "Constants.h"
#include "DBMisc.h"
#include "PageNotice.h"
#include "SettingSwitch.h"
#include "SettingsWidget.h"
#include "TransactionGuard.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

ItemsSettings::ItemsSettings(SettingsWidget *settingsWindow, int userType)
    : QWidget(settingsWindow)
    , m_userType(userType)
    , m_settingsWindow(settingsWindow)
{
    Q_UNUSED(m_userType)
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setAlignment(Qt::AlignTop);

    layout->addWidget(new QLabel(tr("Show/Hide Units"), this));
    // One box per unit returned by units(false); with no units, only the label heading appears and
    // apply skips the unit transaction.
    for (const UnitDelegate &unit : DBMisc::instance()->units(false)) {
        // "&" in a name is shown, not taken as a mnemonic.
        auto *box = new QCheckBox(QString(unit.UNIT_NAME).replace(QLatin1Char('&'), QStringLiteral("&&")), this);
        // The raw name is kept in a property, since the box text has the doubled ampersands and
        // cannot be sent back as the unit name.
        box->setProperty("unitName", unit.UNIT_NAME);
        // Only the exact Flag::TRUE_TEXT value counts as visible; any other stored value starts
        // unchecked.
        box->setChecked(unit.VISIBLE == Flag::TRUE_TEXT);
        layout->addWidget(box);
        m_unitBoxes << box;
    }

    layout->addSpacing(12);
    using namespace SettingKey;
    const QList<QPair<QString, QString>> switches = {
        {tr("Show Company Column"), SHOW_COMPANY_COLUMN},    {tr("Show Unit Column"), SHOW_UNIT_COLUMN},
        {tr("Show HSN Column"), SHOW_HSN_COLUMN},            {tr("Show Minimum Quantity"), ENABLE_MINIMUM_QUANTITY},
        {tr("Show Maximum Quantity"), ENABLE_MAXIMUM_QUANTITY}, {tr("Show Expiry Date"), ENABLE_EXPIRY_DATE},
        {tr("Enable Batch Screen"), ENABLE_BATCH_SCREEN},
    };
    for (const auto &entry : switches) {
        QCheckBox *box = SettingSwitch::checkBox(entry.first, entry.second, this);
        layout->addWidget(box);
        m_switchBoxes << box;
    }
    connect(m_settingsWindow, &SettingsWidget::signalApplySettings, this, &ItemsSettings::apply);
}

QList<QCheckBox *> ItemsSettings::unitBoxes() const
{
    return m_unitBoxes;
}

QList<QCheckBox *> ItemsSettings::switchBoxes() const
{
    return m_switchBoxes;
}

void ItemsSettings::apply()
{
    // A unit failure shows an error but does not stop the switches below from being stored.
    if (!m_unitBoxes.isEmpty() && !storeUnits())
        PageNotice::showError(this, tr("Units not saved"));
    for (const QCheckBox *box : qAsConst(m_switchBoxes))
        SettingSwitch::store(box);
}

// All units or none, so the item form never offers half of a choice.
bool ItemsSettings::storeUnits()
{
    TransactionGuard guard;
    // If no transaction could be opened, nothing is written and apply reports the failure.
    if (!guard.isActive())
        return false;
    for (const QCheckBox *box : qAsConst(m_unitBoxes)) {
        // The first failed unit returns before commit, so the guard is left uncommitted.
        if (!DBMisc::instance()->setUnitVisible(box->property("unitName").toString(), box->isChecked()))
            return false;
    }
    return guard.commit();
}
