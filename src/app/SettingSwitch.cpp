/*
 * Reads and writes TRUE/FALSE switches in the SETTINGS group and ties check boxes to their keys.
 */
#include "SettingSwitch.h"

#include "Constants.h"
#include "SettingsAccess.h"

#include <QCheckBox>

namespace {
const char *const KEY_PROPERTY = "settingKey";
}

namespace SettingSwitch {

bool isOn(const QString &key)
{
    return getSetting(key, SettingKey::SETTINGS).toString() == Flag::TRUE_TEXT;
}

void store(const QString &key, bool on)
{
    setSetting(key, on ? Flag::TRUE_TEXT : Flag::FALSE_TEXT, SettingKey::SETTINGS);
}

QCheckBox *checkBox(const QString &text, const QString &key, QWidget *parent)
{
    auto *box = new QCheckBox(text, parent);
    // The key is kept on the box as a dynamic property, which store(box) reads back, so the box
    // alone is enough to store it.
    box->setProperty(KEY_PROPERTY, key);
    box->setChecked(isOn(key));
    return box;
}

void store(const QCheckBox *box)
{
    store(box->property(KEY_PROPERTY).toString(), box->isChecked());
}

} // namespace SettingSwitch
