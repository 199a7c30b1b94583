#pragma once

#include "AppTestSupport.h"
#include "ScreenShots.h"
#include "SettingsWidget.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>

// What the tests of the settings window share: a new installation with its
// master database and the clock's year file open, the window over a stand-in
// for the main window, its pages by name and the Apply click.
namespace SettingsTest {

inline QDateTime now()
{
    return TestSupport::indiaTime(2025, 3, 15, 21, 4, 30);
}

// The master database and the year file of now(), as a start leaves them.
inline void openDatabases()
{
    AppTest::newInstallation();
    if (!AppSettings::instance()->createMasterDatabase())
        qFatal("cannot create the master database");
    if (!AppSettings::instance()->openCompanyDatabase(AppSettings::currentFinancialYearFileName()))
        qFatal("cannot open the year file");
}

inline SettingsWidget *open(QWidget *owner, int userType)
{
    auto *settings = new SettingsWidget(owner, userType);
    settings->show();
    return settings;
}

template<typename Page>
Page *page(SettingsWidget *settings, const QString &name)
{
    for (int row = 0; row < settings->pageList()->count(); ++row) {
        if (settings->pageList()->item(row)->text() == name) {
            settings->pageList()->setCurrentRow(row);
            QApplication::processEvents();
            return qobject_cast<Page *>(settings->currentPage());
        }
    }
    return nullptr;
}

inline void apply(SettingsWidget *settings)
{
    QTest::mouseClick(settings->applyButton(), Qt::LeftButton);
}

inline QString setting(const QString &key, const QString &group = SettingKey::SETTINGS)
{
    return getSetting(key, group).toString();
}

inline QCheckBox *box(const QList<QCheckBox *> &boxes, const QString &text)
{
    for (QCheckBox *box : boxes) {
        if (box->text() == text)
            return box;
    }
    return nullptr;
}

// The window at a display factor, seen on both screen sizes.
inline void screenshots(QWidget *shown, const QString &name)
{
    const QString factor = getSetting(SettingKey::DISPLAY_RESOLUTION_FACTOR, QString()).toString();
    TestSupport::saveScreenshots(shown, name + QStringLiteral("_factor_") + factor);
}

} // namespace SettingsTest
