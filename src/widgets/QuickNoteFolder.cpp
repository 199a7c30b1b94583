/*
 * Maps note titles to files in the notes folder: titleError() rejects any title that is not a
 * single storable file name, and read(), write() and remove() each check it again before touching
 * the disk. namesMatching(), canHoldNote() and isSameFile() let a caller find names that differ
 * only in case and places taken by a folder or link. Text is stored as Latin-1 bytes through
 * encode() and read back with fromLatin1, so characters outside Latin-1 do not survive a save.
 */
#include "QuickNoteFolder.h"

#include "Constants.h"
#include "Platform.h"
#include "SettingsAccess.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// Longest title accepted: Windows allows 255 characters in a name, but a
// note's whole path must stay under its 260-character limit.
const int MaximumTitleLength = 200;
// Most file systems allow 255 bytes in a name.
const int MaximumEncodedNameLength = 255;

QString translated(const char *text)
{
    return QCoreApplication::translate("QuickNoteFolder", text);
}

bool isForbiddenCharacter(QChar c)
{
    static const QString forbidden = QStringLiteral("/\\<>:\"|?*");
    return c.unicode() < 0x20 || c.unicode() == 0x7f || forbidden.contains(c);
}

// Windows reserves these device names, alone or followed by an extension.
bool isReservedDeviceName(const QString &title)
{
    // Example: "con .txt" gives the stem "con ", trimmed and upper-cased to "CON", which is
    // refused; "COM10" has five characters and passes.
    QString stem = title.section(QLatin1Char('.'), 0, 0);
    while (stem.endsWith(QLatin1Char(' ')))
        stem.chop(1);
    stem = stem.toUpper();
    static const QStringList names = {QStringLiteral("CON"), QStringLiteral("PRN"), QStringLiteral("AUX"),
                                      QStringLiteral("NUL")};
    if (names.contains(stem))
        return true;
    // Only COM or LPT followed by exactly one of the listed characters counts, so "COM" or "LPTX"
    // passes.
    if (stem.size() != 4 || !(stem.startsWith(QLatin1String("COM")) || stem.startsWith(QLatin1String("LPT"))))
        return false;
    const QChar number = stem.at(3);
    return (number >= QLatin1Char('0') && number <= QLatin1Char('9')) || number == QChar(0x00B9)
        || number == QChar(0x00B2) || number == QChar(0x00B3);
}

} // namespace

QString QuickNoteFolder::path()
{
    QString dataDirectory = dataDirectorySetting();
    // Never the file system's root: an unset data folder means the default one.
    if (dataDirectory.isEmpty())
        dataDirectory = Platform::defaultDataDirectory();
    // cleanPath() collapses doubled or trailing separators coming from the setting.
    return QDir::cleanPath(dataDirectory + QStringLiteral("/QUICKNOTES"));
}

QString QuickNoteFolder::notePath(const QString &title)
{
    return path() + QLatin1Char('/') + title;
}

QString QuickNoteFolder::titleError(const QString &title)
{
    if (title.isEmpty())
        return translated("Enter a title for the note");
    for (const QChar c : title) {
        if (isForbiddenCharacter(c))
            return translated("A title cannot contain / \\ : * ? \" < > | or control characters");
    }
    if (title.contains(QLatin1String("..")))
        return translated("A title cannot contain \"..\"");
    // Files whose names begin with a dot are hidden from the note list.
    if (title.startsWith(QLatin1Char('.')))
        return translated("A title cannot begin with a dot");
    if (title.endsWith(QLatin1Char('.')) || title.endsWith(QLatin1Char(' ')))
        return translated("A title cannot end with a dot or a space");
    if (isReservedDeviceName(title))
        return translated("\"%1\" is a device name that Windows reserves").arg(title);
    // Both limits apply: 200 characters, and 255 bytes in the local file-name encoding, which
    // multi-byte characters can reach first.
    if (title.size() > MaximumTitleLength || QFile::encodeName(title).size() > MaximumEncodedNameLength)
        return translated("The title is too long");
    return QString();
}

QStringList QuickNoteFolder::namesMatching(const QString &title)
{
    // Hidden and system files are listed too, so a clash with one of them is still found.
    const QStringList entries =
        QDir(path()).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    QStringList matching;
    for (const QString &name : entries) {
        if (name.compare(title, Qt::CaseInsensitive) == 0)
            matching << name;
    }
    return matching;
}

bool QuickNoteFolder::canHoldNote(const QString &title)
{
    const QFileInfo place(notePath(title));
    // Checked before exists() and isFile(), which follow links; a link counts as taken even when
    // it points at a plain file.
    if (place.isSymLink())
        return false;
    return !place.exists() || place.isFile();
}

bool QuickNoteFolder::isSameFile(const QString &title, const QString &otherTitle)
{
    const QFileInfo first(notePath(title));
    const QFileInfo second(notePath(otherTitle));
    // Requires both files to exist, so two titles with no files on disk never count as the same
    // file.
    return first.exists() && second.exists() && first == second;
}

bool QuickNoteFolder::read(const QString &title, QString *text)
{
    // Cleared first so that every false return leaves an empty text.
    text->clear();
    if (!titleError(title).isEmpty())
        return false;
    const QFileInfo place(notePath(title));
    if (place.isSymLink() || !place.isFile())
        return false;
    QFile file(place.filePath());
    if (!file.open(QIODevice::ReadOnly))
        return false;
    *text = QString::fromLatin1(file.readAll());
    file.close();
    return true;
}

bool QuickNoteFolder::write(const QString &title, const QString &text)
{
    if (!titleError(title).isEmpty() || !canHoldNote(title))
        return false;
    // mkpath() also succeeds when the folder already exists.
    if (!QDir().mkpath(path()))
        return false;
    QSaveFile file(notePath(title));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray content = encode(text);
    // Left uncommitted, the half-written copy is dropped and the old note stays.
    if (file.write(content) != content.size())
        return false;
    return file.commit();
}

bool QuickNoteFolder::remove(const QString &title)
{
    if (!titleError(title).isEmpty())
        return false;
    // A refused title returns before any path is built, so no name holding a separator or ".."
    // reaches QFile::remove().
    return QFile::remove(notePath(title));
}

QByteArray QuickNoteFolder::encode(const QString &text)
{
    QByteArray bytes;
    const QVector<uint> characters = text.toUcs4();
    bytes.reserve(characters.size());
    for (const uint c : characters)
        bytes.append(c <= 0xff ? char(c) : '?');
    return bytes;
}
