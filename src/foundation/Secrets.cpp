#include "Secrets.h"

#include "Constants.h"
#include "SettingsAccess.h"

namespace {
QString settingOr(const QString &key, const QString &fallback)
{
    const QString value = getSetting(key, QString()).toString();
    return value.isEmpty() ? fallback : value;
}
}

namespace Secrets {

QString backupArchivePassword()
{
    return settingOr(SettingKey::BACKUP_ARCHIVE_PASSWORD, Constants::DEFAULT_BACKUP_ARCHIVE_PASSWORD);
}

// The two texts the administrator cipher key is built from: a 7-letter
// upper-case name and a GUID.
QString cipherKeyName()
{
    return settingOr(SettingKey::CIPHER_KEY_NAME, QStringLiteral("VORNDAL"));
}

QString cipherKeyGuid()
{
    return settingOr(SettingKey::CIPHER_KEY_GUID, QStringLiteral("5d3f9a7e-2c41-4b8e-9f06-e1a7c3d52b98"));
}

QString defaultUserDigest()
{
    return settingOr(SettingKey::DEFAULT_USER_DIGEST, Constants::DEFAULT_USER_DIGEST);
}

} // namespace Secrets
