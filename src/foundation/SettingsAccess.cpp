/*
 * Wraps QSettings for single reads and writes, keeps a pinned data folder in a function-local
 * static that overrides the stored setting for the rest of the run, expands "@name = value"
 * variables in style sheets, and deletes folder trees. Each settings call opens its own default
 * QSettings, so no settings object is shared between calls.
 */
#include "SettingsAccess.h"

#include "Constants.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPair>
#include <QSettings>
#include <QVector>

QVariant getSetting(const QString &key, const QString &group)
{
    QSettings settings;
    if (!group.isEmpty())
        settings.beginGroup(group);
    const QVariant value = settings.value(key, QVariant());
    if (!group.isEmpty())
        settings.endGroup();
    return value;
}

void setSetting(const QString &key, const QVariant &value, const QString &group)
{
    QSettings settings;
    if (!group.isEmpty())
        settings.beginGroup(group);
    settings.setValue(key, value);
    if (!group.isEmpty())
        settings.endGroup();
    // sync() pushes the value to the store before returning, so other QSettings objects see it at
    // once.
    settings.sync();
}

namespace {
QString &pinnedDataDirectory()
{
    // Empty means unpinned, so pinning an empty folder is the same as unpinning.
    static QString folder;
    return folder;
}
} // namespace

QString dataDirectorySetting()
{
    if (!pinnedDataDirectory().isEmpty())
        return pinnedDataDirectory();
    return getSetting(SettingKey::DATA_DIRECTORY, QString()).toString();
}

void pinDataDirectorySetting(const QString &folder)
{
    pinnedDataDirectory() = folder;
}

bool isDataDirectorySettingPinned()
{
    return !pinnedDataDirectory().isEmpty();
}

QString loadStyleSheet(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();

    QString result;
    QVector<QPair<QString, QString>> definitions;
    while (!file.atEnd()) {
        // readLine() keeps the line ending, so kept lines join back unchanged while definition
        // lines are dropped whole.
        const QString line = QString::fromUtf8(file.readLine());
        if (line.startsWith(QLatin1Char('@'))) {
            const QStringList parts = line.split(QLatin1Char('='));
            // A line without "=" defines nothing.
            if (parts.size() < 2)
                continue;
            definitions.append({parts.at(0).trimmed(), parts.at(1).trimmed()});
            continue;
        }
        result += line;
    }
    for (const auto &definition : definitions)
        result.replace(definition.first, definition.second);
    return result;
}

void removeDirectoryRecursively(const QString &path)
{
    QDir dir(path);
    if (!dir.exists())
        return;
    // Without QDir::Hidden, hidden files are not listed, so a folder holding them survives and the
    // rmdir below then fails quietly.
    const QStringList files = dir.entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QString &name : files)
        dir.remove(name);
    const QFileInfoList folders = dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo &folder : folders) {
        // A link to a folder is removed as a link; what it points to stays.
        if (folder.isSymLink())
            QFile::remove(folder.absoluteFilePath());
        else
            removeDirectoryRecursively(folder.absoluteFilePath());
    }
    QDir().rmdir(path);
}
