#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

// Everything that only Windows provides goes through here: the fixed folders
// under "C:\", the keyboard locks, the primary screen size and the fonts.
// Elsewhere the fixed folders live under the home folder (or a root set by
// tests), the keyboard locks are kept as an in-memory state, and the screen
// size can be overridden.
class Platform
{
public:
    // Root that stands for "C:/" on other systems; tests point it at a temp folder.
    static QString root();
    static void setRootOverride(const QString &path);
    static void clearRootOverride();

    static QString defaultDataDirectory();   // C:/VORNDALDATA
    static QString defaultBackupDirectory(); // C:/VORNDALBACKUP
    // The fixed work folder for the backup details file and the restore's TEMP folder.
    static QString fixedWorkDirectory();
    static QString backupDetailsPath();      // C:/VORNDALDATA/BACKUP_DETAILS
    static QString restoreWorkDirectory();   // C:/VORNDALDATA/TEMP/
    static QString restoreDetailsPath();     // C:/VORNDALDATA/TEMP/BACKUP_DETAILS

    // Maps a Windows path such as "C:\VORNDALBACKUP\x" to this platform's place
    // for it; other paths come back cleaned with "/" separators.
    static QString localPath(const QString &windowsPath);
    static QString joinPath(const QString &folder, const QString &name);

    static bool isCapsLockOn();
    static void setCapsLock(bool on);
    static bool isNumLockOn();
    static void setNumLock(bool on);
    // Forget the simulated keyboard state (no effect where the platform has real locks).
    static void resetKeyboardState();

    static QSize primaryScreenSize();
    static void setPrimaryScreenSizeOverride(const QSize &size);
    static void clearPrimaryScreenSizeOverride();
    // The size a test set, or an invalid size when none is set.
    static QSize primaryScreenSizeOverride();

    // The installed printers by name and the platform's default printer
    // (empty when there is none), from Qt print support unless a test has
    // set them.
    static QStringList installedPrinterNames();
    static QString defaultPrinterName();
    static void setPrintersOverride(const QStringList &names, const QString &defaultName);
    static void clearPrintersOverride();

    // Registers the embedded Roboto Mono family and makes it stand in for
    // "Consolas" where that font is not installed. Returns the families added.
    static QStringList registerApplicationFonts();
    // Makes "Helvetica Neue", the family of every printout, fall back to
    // "Nimbus Sans", then "Liberation Sans" where it is not installed.
    static void registerPrintFonts();
    // Makes the embedded resources (":/resource/...") available; safe to call often.
    static void initResources();
    static QString monospaceFamily(); // "Roboto Mono"

    // Renames a file, as QFile::rename; a test may put a function of its own
    // in its place to make a chosen rename fail.
    using RenameFunction = std::function<bool(const QString &from, const QString &to)>;
    static bool renameFile(const QString &from, const QString &to);
    static void setRenameOverride(const RenameFunction &rename);
    static void clearRenameOverride();
};
