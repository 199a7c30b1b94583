/*
 * Gives each test process a private temporary world, plus small helpers. The constructor runs
 * before the application object exists: it makes a temporary folder and points HOME, the XDG
 * folders and TZ into it. activate runs after the application object is made: it sets the
 * application names, Qt's test-mode paths, the settings paths and the platform root, and makes the
 * first data folder. The remaining functions pin the clock, build local times, wait for earlier
 * timers, read and write files, and capture Qt messages by swapping the message handler.
 */
#include "TestSupport.h"

#include "Clock.h"
#include "Constants.h"
#include "Platform.h"
#include "SettingsAccess.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTimeZone>
#include <QTimer>

#include <cstdlib>
#include <ctime>

namespace TestSupport {

IsolatedEnvironment::IsolatedEnvironment()
    : m_root(QDir::tempPath() + QStringLiteral("/vorndal-test-XXXXXX"))
{
    if (!m_root.isValid())
        qFatal("cannot create the temporary test folder");
    const QByteArray root = QFile::encodeName(m_root.path());
    QDir(m_root.path()).mkpath(QStringLiteral("home/.config"));
    QDir(m_root.path()).mkpath(QStringLiteral("home/.local/share"));
    QDir(m_root.path()).mkpath(QStringLiteral("home/.cache"));
    qputenv("HOME", root + "/home");
    qputenv("XDG_CONFIG_HOME", root + "/home/.config");
    qputenv("XDG_DATA_HOME", root + "/home/.local/share");
    qputenv("XDG_CACHE_HOME", root + "/home/.cache");
    QDir(m_root.path()).mkpath(QStringLiteral("runtime"));
    // Owner-only permissions, because Qt warns about a runtime directory that others can access.
    QFile::setPermissions(m_root.path() + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", root + "/runtime");
    qputenv("TZ", "Asia/Kolkata");
    // Makes the C library read the new TZ before any local time is computed.
    tzset();
}

void IsolatedEnvironment::activate()
{
    QCoreApplication::setOrganizationName(QStringLiteral("VORNDAL"));
    QCoreApplication::setApplicationName(QStringLiteral("VORNDAL"));
    QStandardPaths::setTestModeEnabled(true);
    const QString settingsFolder = m_root.path() + QStringLiteral("/settings");
    QDir().mkpath(settingsFolder);
    // Set for both formats, so either kind of QSettings stays inside the test folder.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder);
    Platform::setRootOverride(m_root.path() + QStringLiteral("/c"));
    QDir().mkpath(Platform::root());
    freshDataDirectory();
}

QString IsolatedEnvironment::root() const
{
    return m_root.path();
}

IsolatedEnvironment &environment()
{
    // A function-local static is built on its first call, which the test main makes before the
    // application exists, and lasts until the program ends.
    static IsolatedEnvironment env;
    return env;
}

QString rootPath()
{
    return environment().root();
}

QString dataDirectory()
{
    return getSetting(SettingKey::DATA_DIRECTORY, QString()).toString();
}

QString freshDataDirectory()
{
    // The first call gives data-1 and the next data-2; within one process a folder is never
    // reused.
    static int counter = 0;
    const QString path = rootPath() + QStringLiteral("/data-%1").arg(++counter);
    QDir().mkpath(path);
    setSetting(SettingKey::DATA_DIRECTORY, path, QString());
    return path;
}

void clearSettings()
{
    QSettings settings;
    settings.clear();
    settings.sync();
}

ClockPin::ClockPin(const QDateTime &when)
{
    Clock::setFixed(when);
}

ClockPin::~ClockPin()
{
    Clock::clearFixed();
}

QDateTime indiaTime(int year, int month, int day, int hour, int minute, int second)
{
    // With TZ pinned by the environment, local time here is India time.
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::LocalTime);
}

bool runTimersStartedBefore(int intervalMs)
{
    // A timer of the default (coarse) kind may be set up to 5 % later than
    // asked; the own timer is set past that.
    const int due = intervalMs + intervalMs / 20 + 1;
    bool fired = false;
    QObject context;
    // For 100 ms the deadline is 100 + 5 + 1 = 106 ms; for 400 ms it is 421 ms.
    QTimer::singleShot(due, Qt::PreciseTimer, &context, [&fired] { fired = true; });
    // Events are processed until the flag is set, giving up a minute after the deadline.
    return QTest::qWaitFor([&fired] { return fired; }, due + 60000);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // An unreadable file gives an empty array, just like an empty file.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    file.write(content);
}

namespace {

QStringList g_captured;
QtMessageHandler g_previousHandler = nullptr;

void captureMessage(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    // Fatal messages are not recorded; every other message is stored and not printed.
    if (type != QtFatalMsg)
        g_captured << message;
}

} // namespace

MessageCapture::MessageCapture()
{
    // The list is shared by all captures, so each new capture starts it empty.
    g_captured.clear();
    g_previousHandler = qInstallMessageHandler(captureMessage);
}

MessageCapture::~MessageCapture()
{
    qInstallMessageHandler(g_previousHandler);
}

QStringList MessageCapture::messages() const
{
    return g_captured;
}

} // namespace TestSupport
