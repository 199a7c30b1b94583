/*
 * Reads a switch from the "SETTINGS" group as text; isTrue and isFalse each compare that whole
 * text to one flag text.
 */
#include "ItemSettings.h"

#include "Constants.h"
#include "SettingsAccess.h"

namespace ItemSettings {

QString text(const QString &key)
{
    return getSetting(key, SettingKey::SETTINGS).toString();
}

bool isTrue(const QString &key)
{
    return text(key) == Flag::TRUE_TEXT;
}

bool isFalse(const QString &key)
{
    return text(key) == Flag::FALSE_TEXT;
}

} // namespace ItemSettings
