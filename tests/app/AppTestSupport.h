#pragma once

#include "AppSettings.h"
#include "Constants.h"
#include "DBMaster.h"
#include "MainWindow.h"
#include "Platform.h"
#include "ProgramStart.h"
#include "Screen.h"
#include "ScreenDriving.h"
#include "SettingsAccess.h"
#include "TestSupport.h"

#include <QApplication>
#include <QtTest>

#include <memory>

// What the shell's tests share: a new installation with its defaults, a
// stored business profile, hot keys assigned by name, windows started and
// stand-in screens for the rows whose screens are not built yet.
namespace AppTest {

// Settings as a first start leaves them, a fresh data folder and a backup
// folder of its own.
inline void newInstallation()
{
    TestSupport::clearSettings();
    const QString data = TestSupport::freshDataDirectory();
    ProgramStart::writeDefaultSettings();
    setSetting(SettingKey::DATABASE_BACKUP_PATH, data + QStringLiteral("-backups"), SettingKey::SETTINGS);
    Platform::setPrimaryScreenSizeOverride(QSize(1366, 768));
}

inline CompanyInformationDelegate profile(const QString &name)
{
    CompanyInformationDelegate company;
    company.COMPANY_NAME = name;
    company.ADDRESS = QStringLiteral("14, MG Road");
    company.ADDRESS_ONE = QStringLiteral("Near Bus Stand");
    company.PHONE = QStringLiteral("0484 2201234");
    company.EMAIL = QStringLiteral("shree@example.in");
    company.COUNTRY = QStringLiteral("India");
    company.STATE_ID = 32;
    return company;
}

inline void storeProfile(const QString &name = QStringLiteral("SHREE TRADERS"))
{
    AppSettings::instance()->createMasterDatabase();
    if (!DBMaster::instance()->insertCompanyInformation(profile(name)))
        qFatal("cannot store the business profile");
}

// Puts these hot-key names on the operator's list, in this order.
inline void assignHotkeys(const QStringList &names)
{
    AppSettings::instance()->createMasterDatabase();
    QList<HotKeyDelegate> assigned;
    for (const QString &name : names) {
        bool found = false;
        for (const HotKeyDelegate &hotkey : DBMaster::instance()->hotkeys(true, QString())) {
            if (hotkey.HOTKEY_NAME == name) {
                assigned << hotkey;
                found = true;
            }
        }
        if (!found)
            qFatal("no hot key named %s", qPrintable(name));
    }
    if (!DBMaster::instance()->applyHotkeys(assigned))
        qFatal("cannot assign the hot keys");
}

inline void setSwitch(const QString &key, const QString &value)
{
    if (value.isNull())
        QSettings().remove(SettingKey::SETTINGS + QLatin1Char('/') + key);
    else
        setSetting(key, value, SettingKey::SETTINGS);
}

// A shown main window; with waitForWork, once its start-up reached the
// working window (null when it did not within the time).
inline std::unique_ptr<MainWindow> startWindow(bool waitForWork = true)
{
    auto window = std::make_unique<MainWindow>();
    window->show();
    if (waitForWork && !QTest::qWaitFor([&] { return window->keysLive(); }, 10000))
        return nullptr;
    return window;
}

// Screens standing in for those not built yet: each is a bare Screen titled
// "<row name>", and every building is noted with its arguments.
class StandIns
{
public:
    struct Built
    {
        Opener id;
        OpenerArguments arguments;
    };

    void standIn(MainWindow *window, Opener id)
    {
        window->setScreenFactory(id, [this, id](MainWindow *parent, const OpenerArguments &arguments) -> QWidget * {
            built.append({id, arguments});
            auto *screen = new Screen(parent);
            screen->setupChrome();
            screen->setTitle(openerRow(id).name);
            screen->setScreenSize(QSize(400, 200));
            return screen;
        });
    }

    QList<Built> built;
};

using TestSupport::closeScreens;

} // namespace AppTest
