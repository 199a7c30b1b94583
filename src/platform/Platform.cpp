/*
 * Implements Platform as static functions over one function-local PlatformState, which holds the
 * test overrides and, off Windows, the simulated lock keys. Each query checks its override first
 * and otherwise asks the real source: the drive or home folder, the key state, the primary
 * QScreen, Qt print support or QFile::rename. All fixed folders derive from root(), so one root
 * override moves them together.
 */
#include "Platform.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPrinterInfo>
#include <QScreen>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

static void initEmbeddedResources()
{
    Q_INIT_RESOURCE(resources);
}

namespace {
struct PlatformState
{
    QString rootOverride;
    QSize screenOverride;
    bool printersOverridden = false;
    QStringList printerNames;
    QString defaultPrinter;
    bool capsLock = false;
    bool numLock = false;
};

PlatformState &state()
{
    static PlatformState s;
    return s;
}

#ifdef Q_OS_WIN
bool keyToggled(int vk)
{
    return (GetKeyState(vk) & 0x0001) != 0;
}

void pressKey(BYTE vk)
{
    // A press followed by a release flips the lock once; the setters check the current state
    // first, so the flip lands on the wanted state.
    keybd_event(vk, 0x45, KEYEVENTF_EXTENDEDKEY, 0);
    keybd_event(vk, 0x45, KEYEVENTF_EXTENDEDKEY | KEYEVENTF_KEYUP, 0);
}
#endif
}

QString Platform::root()
{
    if (!state().rootOverride.isEmpty())
        return state().rootOverride;
#ifdef Q_OS_WIN
    return QStringLiteral("C:/");
#else
    return QDir::homePath();
#endif
}

void Platform::setRootOverride(const QString &path)
{
    // The path is stored cleaned; an empty path clears the override, since root() treats empty as
    // unset.
    state().rootOverride = QDir::cleanPath(path);
}

void Platform::clearRootOverride()
{
    state().rootOverride.clear();
}

QString Platform::defaultDataDirectory()
{
    return joinPath(root(), QStringLiteral("VORNDALDATA"));
}

QString Platform::defaultBackupDirectory()
{
    return joinPath(root(), QStringLiteral("VORNDALBACKUP"));
}

QString Platform::fixedWorkDirectory()
{
    return defaultDataDirectory();
}

QString Platform::backupDetailsPath()
{
    return joinPath(fixedWorkDirectory(), QStringLiteral("BACKUP_DETAILS"));
}

QString Platform::restoreWorkDirectory()
{
    // The trailing slash is added after cleaning, so callers can append a file name directly;
    // restoreDetailsPath still cleans the joined result.
    return joinPath(fixedWorkDirectory(), QStringLiteral("TEMP")) + QLatin1Char('/');
}

QString Platform::restoreDetailsPath()
{
    return joinPath(restoreWorkDirectory(), QStringLiteral("BACKUP_DETAILS"));
}

QString Platform::localPath(const QString &windowsPath)
{
    QString path = windowsPath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Only a letter followed by a colon counts as a drive, so a relative path such as data\x just
    // becomes data/x.
    const bool drivePath = path.size() >= 2 && path.at(1) == QLatin1Char(':') && path.at(0).isLetter();
    if (drivePath) {
#ifdef Q_OS_WIN
        // On Windows a drive path stays as it is unless tests set a root. With a root, both D:\A
        // and C:\A map to <root>/A, because the drive letter is dropped and cleaning collapses the
        // doubled slash.
        if (state().rootOverride.isEmpty())
            return QDir::cleanPath(path);
#endif
        return joinPath(root(), path.mid(2));
    }
    return QDir::cleanPath(path);
}

QString Platform::joinPath(const QString &folder, const QString &name)
{
    return QDir::cleanPath(folder + QLatin1Char('/') + name);
}

bool Platform::isCapsLockOn()
{
#ifdef Q_OS_WIN
    return keyToggled(VK_CAPITAL);
#else
    // Off Windows the locks are only a remembered flag; nothing on the real keyboard changes.
    return state().capsLock;
#endif
}

void Platform::setCapsLock(bool on)
{
#ifdef Q_OS_WIN
    if (keyToggled(VK_CAPITAL) != on)
        pressKey(VK_CAPITAL);
#else
    state().capsLock = on;
#endif
}

bool Platform::isNumLockOn()
{
#ifdef Q_OS_WIN
    return keyToggled(VK_NUMLOCK);
#else
    return state().numLock;
#endif
}

void Platform::setNumLock(bool on)
{
#ifdef Q_OS_WIN
    if (keyToggled(VK_NUMLOCK) != on)
        pressKey(VK_NUMLOCK);
#else
    state().numLock = on;
#endif
}

void Platform::resetKeyboardState()
{
    // Only the simulated flags are cleared; on Windows isCapsLockOn and isNumLockOn never read
    // them.
    state().capsLock = false;
    state().numLock = false;
}

QSize Platform::primaryScreenSize()
{
    // An override counts only when valid, so setting a default-constructed QSize has the same
    // effect as clearing it.
    if (state().screenOverride.isValid())
        return state().screenOverride;
    if (QGuiApplication::instance()) {
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            return screen->geometry().size();
    }
    // Without a running application or a primary screen, the size falls back to 1366 by 768.
    return QSize(1366, 768);
}

void Platform::setPrimaryScreenSizeOverride(const QSize &size)
{
    state().screenOverride = size;
}

void Platform::clearPrimaryScreenSizeOverride()
{
    state().screenOverride = QSize();
}

QSize Platform::primaryScreenSizeOverride()
{
    return state().screenOverride;
}

QStringList Platform::installedPrinterNames()
{
    // An override holds even with an empty list, which gives a machine with no printers.
    if (state().printersOverridden)
        return state().printerNames;
    return QPrinterInfo::availablePrinterNames();
}

QString Platform::defaultPrinterName()
{
    if (state().printersOverridden)
        return state().defaultPrinter;
    return QPrinterInfo::defaultPrinterName();
}

void Platform::setPrintersOverride(const QStringList &names, const QString &defaultName)
{
    state().printersOverridden = true;
    state().printerNames = names;
    state().defaultPrinter = defaultName;
}

void Platform::clearPrintersOverride()
{
    state().printersOverridden = false;
    state().printerNames.clear();
    state().defaultPrinter.clear();
}

QString Platform::monospaceFamily()
{
    return QStringLiteral("Roboto Mono");
}

void Platform::initResources()
{
    static bool done = false;
    if (!done) {
        initEmbeddedResources();
        done = true;
    }
}

QStringList Platform::registerApplicationFonts()
{
    initResources();
    // The family's fourteen styles in the order they are registered; the
    // styles not shipped with the program are passed over.
    static const char *const files[] = {
        ":/resource/fonts/RobotoMono-Bold.ttf",       ":/resource/fonts/RobotoMono-BoldItalic.ttf",
        ":/resource/fonts/RobotoMono-ExtraLight.ttf", ":/resource/fonts/RobotoMono-ExtraLightItalic.ttf",
        ":/resource/fonts/RobotoMono-Italic.ttf",     ":/resource/fonts/RobotoMono-Light.ttf",
        ":/resource/fonts/RobotoMono-LightItalic.ttf", ":/resource/fonts/RobotoMono-Medium.ttf",
        ":/resource/fonts/RobotoMono-MediumItalic.ttf", ":/resource/fonts/RobotoMono-Regular.ttf",
        ":/resource/fonts/RobotoMono-SemiBold.ttf",   ":/resource/fonts/RobotoMono-SemiBoldItalic.ttf",
        ":/resource/fonts/RobotoMono-Thin.ttf",       ":/resource/fonts/RobotoMono-ThinItalic.ttf",
    };
    QStringList families;
    for (const char *file : files) {
        // Missing files are skipped before addApplicationFont, and a file the font database
        // rejects is skipped too; neither counts as an error.
        if (!QFile::exists(QString::fromLatin1(file)))
            continue;
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(file));
        if (id < 0)
            continue;
        for (const QString &family : QFontDatabase::applicationFontFamilies(id)) {
            // Several styles report the same family name, so duplicates are dropped and the list
            // keeps the order in which families were first seen.
            if (!families.contains(family))
                families << family;
        }
    }
    const QString consolas = QStringLiteral("Consolas");
    // The substitution is added only when the font database has no Consolas family, so an
    // installed one keeps being used.
    if (!QFontDatabase().families().contains(consolas))
        QFont::insertSubstitution(consolas, monospaceFamily());
    registerPrintFonts();
    return families;
}

void Platform::registerPrintFonts()
{
    const QString family = QStringLiteral("Helvetica Neue");
    if (QFont::substitutes(family).isEmpty() && !QFontDatabase().families().contains(family))
        QFont::insertSubstitutions(family, {QStringLiteral("Nimbus Sans"), QStringLiteral("Liberation Sans")});
}

namespace {

Platform::RenameFunction &renameOverride()
{
    static Platform::RenameFunction function;
    return function;
}

} // namespace

bool Platform::renameFile(const QString &from, const QString &to)
{
    // An empty override means the real QFile::rename; clearRenameOverride sets it back to that.
    return renameOverride() ? renameOverride()(from, to) : QFile::rename(from, to);
}

void Platform::setRenameOverride(const RenameFunction &rename)
{
    renameOverride() = rename;
}

void Platform::clearRenameOverride()
{
    renameOverride() = nullptr;
}
