#pragma once

#include <QString>
#include <QVariant>

// Reads one settings value; an invalid QVariant when the key is absent.
// Pass SettingKey::SETTINGS as the group for keys of that group, an empty
// text for top-level keys.
QVariant getSetting(const QString &key, const QString &group);
// Writes one value and flushes the store before returning.
void setSetting(const QString &key, const QVariant &value, const QString &group);

// The text of DATA_DIRECTORY (top level) that the running program uses.
// Once pinned at the program's start, a folder stored later takes effect only
// at the next start, so the year file, log, backups, notes and pictures stay
// together in one folder for the whole run. Unpinned, it reads the setting.
QString dataDirectorySetting();
// An empty text unpins it again.
void pinDataDirectorySetting(const QString &folder);
bool isDataDirectorySettingPinned();

// Loads a style sheet, removing its "@name = value" lines and replacing every
// use of each name by its value, in the order the names were defined.
QString loadStyleSheet(const QString &path);

// Removes a folder with its files and subfolders (hidden files stay, and so
// do the folders holding them).
void removeDirectoryRecursively(const QString &path);
