#pragma once

#include <QString>
#include <QVariant>

// Reads one settings value; an invalid QVariant when the key is absent.
// Pass SettingKey::SETTINGS as the group for keys of that group, an empty
// text for top-level keys.
QVariant getSetting(const QString &key, const QString &group);
// Writes one value and flushes the store before returning.
void setSetting(const QString &key, const QVariant &value, const QString &group);

// Loads a style sheet, removing its "@name = value" lines and replacing every
// use of each name by its value, in the order the names were defined.
QString loadStyleSheet(const QString &path);

// Removes a folder with its files and subfolders (hidden files stay, and so
// do the folders holding them).
void removeDirectoryRecursively(const QString &path);
