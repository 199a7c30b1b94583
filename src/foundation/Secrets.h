#pragma once

#include <QString>

// Secrets the program needs but must not have built in: each is a setting
// that falls back to the program's default. Never log what these return.
namespace Secrets {

QString backupArchivePassword();
QString cipherKeyName();
QString cipherKeyGuid();
QString defaultUserDigest();

} // namespace Secrets
