/*
 * Start-up and shut-down steps, kept apart so they can run one by one. run() creates the
 * QApplication and calls prepare(), which sets the locale, identity, missing defaults, pinned data
 * folder, fonts, screen tools, keyboard locks, log file, banner and style sheet in that order.
 * run() then shows the main window and runs the event loop. When the loop ends, it switches Caps
 * Lock off and closes the log file.
 */
#include "ProgramStart.h"

#include "AppSettings.h"
#include "Clock.h"
#include "Constants.h"
#include "Logger.h"
#include "LoggerFile.h"
#include "MainWindow.h"
#include "Platform.h"
#include "ScreenTools.h"
#include "SettingsAccess.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QLocale>

#include <memory>

namespace ProgramStart {

namespace {

std::unique_ptr<LoggerFile> &logFile()
{
    // A function-local static holds the one open log file; openLogFile and closeLogFile share it,
    // and it is empty between a close and the next open.
    static std::unique_ptr<LoggerFile> file;
    return file;
}

const QString STYLE_SHEET = QStringLiteral(":/resource/qss/blue_theme.qss");
const QString SMALL_STYLE_SHEET = QStringLiteral(":/resource/qss/blue_theme_1366x768.qss");

} // namespace

QList<SettingDefault> settingDefaults()
{
    using namespace SettingKey;
    // An empty group means the top level; the no and yes values are the Flag texts that switches
    // are compared with.
    const QString top;
    const QString &group = SETTINGS;
    const QString no = Flag::FALSE_TEXT;
    const QString yes = Flag::TRUE_TEXT;
    return {
        {DATA_DIRECTORY, top, Platform::defaultDataDirectory()},
        {ADMINISTRATOR_PASSWORD, top, Constants::DEFAULT_ADMINISTRATOR_PASSWORD_VALUE},
        {SUPERVISOR_PASSWORD, top, Constants::DEFAULT_SUPERVISOR_PASSWORD_VALUE},
        {ENABLE_FULLSCREEN, group, no},
        {ENABLE_HSN, group, no},
        {ENABLE_WHOLESALE, group, no},
        {ENABLE_NEGATIVE_STOCK, group, no},
        {ENABLE_STOCK_ISSUE, group, no},
        {ENABLE_STOCK_RECIPIENT, group, no},
        {ENABLE_RATAIL_SALE, group, no},
        {ENABLE_RECEIPT, group, no},
        {ENABLE_PAYMENT, group, no},
        {SHOW_DISCOUNT_COLUMN_1, group, yes},
        {SHOW_DISCOUNT_COLUMN_2, group, no},
        {SHOW_FREE_COLUMN, group, yes},
        {SHOW_GST_COLUMN, group, yes},
        {SHOW_COMPANY_COLUMN, group, yes},
        {SHOW_UNIT_COLUMN, group, yes},
        {SHOW_HSN_COLUMN, group, yes},
        {ENABLE_MAXIMUM_QUANTITY, group, yes},
        {ENABLE_MINIMUM_QUANTITY, group, yes},
        {ENABLE_EXPIRY_DATE, group, yes},
        {ENABLE_BATCH_SCREEN, group, yes},
        {SHOW_PURCHASE_TAX_OPTION, group, no},
        {SHOW_RETAILSALE_TAX_OPTION, group, no},
        {SHOW_WHOLESALE_TAX_OPTION, group, no},
        {SHOW_DISCOUNT_PERCENTAGE, group, no},
        {ENABLE_PASSWORD_PROTECTION, group, no},
        {DATABASE_BACKUP_PATH, group, Platform::defaultBackupDirectory()},
        {ENABLE_PURCHASE_RETURN, group, no},
        {ENABLE_RETAILSALE_RETURN, group, no},
        {ENABLE_WHOLESALE_RETURN, group, no},
        {ENABLE_AUTOMATIC_BACKUP_OPTION, group, yes},
        {AUTOMATIC_BACKUP_TIME, group, QStringLiteral("11:00")},
        {DISPLAY_RESOLUTION_FACTOR, top, QStringLiteral("1")},
    };
}

void writeDefaultSettings()
{
    for (const SettingDefault &entry : settingDefaults()) {
        if (getSetting(entry.key, entry.group).isNull())
            setSetting(entry.key, entry.value, entry.group);
    }
}

void setDefaultLocale()
{
    // run() calls this before the QApplication exists, and prepare() calls it again, so callers
    // that use only prepare() get the locale too.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::India));
}

void applyFonts()
{
    Platform::registerApplicationFonts();
    QFont font(QStringLiteral("Consolas"));
    font.setItalic(false);
    font.setStyleHint(QFont::Monospace);
    QApplication::setFont(font);
}

void switchKeyboardLocksOn()
{
    // Each lock is switched only when it is off; a lock that is already on is left alone.
    if (!Platform::isCapsLockOn())
        Platform::setCapsLock(true);
    if (!Platform::isNumLockOn())
        Platform::setNumLock(true);
}

void switchCapsLockOff()
{
    if (Platform::isCapsLockOn())
        Platform::setCapsLock(false);
}

void pinDataDirectory()
{
    pinDataDirectorySetting(getSetting(SettingKey::DATA_DIRECTORY, QString()).toString());
}

void openLogFile()
{
    const QString folder = AppSettings::dataDirectory() + QStringLiteral("/LOGGER/");
    QDir().mkpath(folder);
    // Any earlier file is closed first, so a second call replaces the observer instead of adding
    // another one.
    closeLogFile();
    logFile().reset(new LoggerFile(QStringLiteral("%1/vorndal.log").arg(folder), 0, 2048, 5, true));
    Logger::instance()->addObserver(logFile().get());
}

void closeLogFile()
{
    // Returns at once when no file is open, so a close without an earlier open does nothing.
    if (!logFile())
        return;
    Logger::instance()->removeObserver(logFile().get());
    logFile().reset();
}

void writeBanner()
{
    const QString dashes(86, QLatin1Char('-'));
    Logger::instance()->stream(-1, 0) << dashes;
    Logger::instance()->stream(-1, 0) << "Software Started : " << Clock::today().toString(QStringLiteral("dd/MM/yyyy"));
    Logger::instance()->stream(-1, 0) << dashes;
}

QString applyStyleSheet()
{
    Platform::initResources();
    // A screen taller than 900 pixels gets the full sheet and factor 1; a 1366x768 screen gets the
    // small sheet and factor 0.71.
    const bool tall = Platform::primaryScreenSize().height() > 900;
    const QString path = tall ? STYLE_SHEET : SMALL_STYLE_SHEET;
    // Written at every start, so the factor given in settingDefaults only holds until this runs.
    setSetting(SettingKey::DISPLAY_RESOLUTION_FACTOR, tall ? QStringLiteral("1") : QStringLiteral("0.71"), QString());
    qApp->setStyleSheet(loadStyleSheet(path));
    return path;
}

void prepare()
{
    setDefaultLocale();
    QCoreApplication::setOrganizationName(QStringLiteral("VORNDAL"));
    QCoreApplication::setApplicationName(QStringLiteral("VORNDAL"));
    writeDefaultSettings();
    pinDataDirectory();
    applyFonts();
    registerScreenTools();
    switchKeyboardLocksOn();
    openLogFile();
    writeBanner();
    applyStyleSheet();
}

MainWindow *showMainWindow(MainWindow *window)
{
    // Only the exact true text gives full screen; any other stored value gives a normal window.
    const bool fullScreen =
        getSetting(SettingKey::ENABLE_FULLSCREEN, SettingKey::SETTINGS).toString() == Flag::TRUE_TEXT;
    if (!window)
        window = MainWindow::instance();
    if (fullScreen)
        window->showFullScreen();
    else
        window->show();
    return window;
}

int run(int argc, char *argv[])
{
    setDefaultLocale();
    QApplication app(argc, argv);
    prepare();
    showMainWindow();
    const int exitCode = app.exec();
    // After the event loop ends, Caps Lock is switched off again; Num Lock stays as start-up left
    // it.
    switchCapsLockOff();
    closeLogFile();
    return exitCode;
}

} // namespace ProgramStart
