#include "Constants.h"
#include "Logger.h"
#include "LoggerFile.h"
#include "Platform.h"
#include "SettingsAccess.h"
#include "Clock.h"
#include "ScreenTools.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QLabel>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("VORNDAL"));
    QCoreApplication::setApplicationName(QStringLiteral("VORNDAL"));

    if (getSetting(SettingKey::DATA_DIRECTORY, QString()).toString().isEmpty())
        setSetting(SettingKey::DATA_DIRECTORY, Platform::defaultDataDirectory(), QString());
    const QString dataDirectory = getSetting(SettingKey::DATA_DIRECTORY, QString()).toString();

    Platform::registerApplicationFonts();
    registerScreenTools();
    QApplication::setFont(QFont(QStringLiteral("Consolas")));

    const QString logFolder = dataDirectory + QStringLiteral("/LOGGER/");
    QDir().mkpath(logFolder);
    LoggerFile logFile(QStringLiteral("%1/vorndal.log").arg(logFolder), 0, 2048, 5, true);
    Logger::instance()->addObserver(&logFile);
    const QString dashes(86, QLatin1Char('-'));
    Logger::instance()->stream(-1, 0) << dashes;
    Logger::instance()->stream(-1, 0) << "Software Started : " << Clock::today().toString(QStringLiteral("dd/MM/yyyy"));
    Logger::instance()->stream(-1, 0) << dashes;

    // The main window comes with the application shell; until then say so.
    QLabel placeholder(QStringLiteral("VORNDAL\n\nThe billing screens are not built yet.\nData folder: %1")
                           .arg(QDir::toNativeSeparators(dataDirectory)));
    placeholder.setAlignment(Qt::AlignCenter);
    placeholder.resize(480, 200);
    placeholder.show();
    const int result = app.exec();
    Logger::instance()->removeObserver(&logFile);
    return result;
}
