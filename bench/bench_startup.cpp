// Time to a usable main window (menus shown, keys live) of the real program,
// offscreen, on the posting benchmark's year of about 100,000 account rows:
// (a) the first start of a new financial year, carried forward from that
// full year's file, (b) the second start of the same year, (c) a start in the
// full year itself. Each start is a process of its own running main()'s
// steps; its two questions (the new year, the year choice) are answered at
// once. Figures: from the process's main() and from its launch.
#include "AppSettings.h"
#include "BenchAims.h"
#include "Clock.h"
#include "Constants.h"
#include "DBManager.h"
#include "DBMaster.h"
#include "KeyedButtonDialog.h"
#include "MainWindow.h"
#include "PostingYear.h"
#include "ProgramStart.h"
#include "SettingsAccess.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMenuBar>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {

const QString YEAR_FILE = QStringLiteral("01042024-31032025.DB");

int runStart(int argc, char *argv[], const QDate &today)
{
    QElapsedTimer sinceMain;
    sinceMain.start();
    Clock::setFixed(QDateTime(today, QTime(10, 0), Qt::LocalTime));
    ProgramStart::setDefaultLocale();
    QApplication app(argc, argv);
    ProgramStart::prepare();
    MainWindow *window = ProgramStart::showMainWindow();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<KeyedButtonDialog *>(w);
            if (box && box->isVisible() && !box->property("answered").toBool()) {
                box->setProperty("answered", true);
                const bool newYear = box->windowTitle() == QStringLiteral("Create New F/Y");
                QTest::keyClick(box, newYear ? Qt::Key_Return : Qt::Key_Escape);
            }
        }
        if (window->keysLive() && window->menuBar()->isVisible()) {
            std::printf("READY %.1f\n", sinceMain.nsecsElapsed() / 1e6);
            std::fflush(stdout);
            poll.stop();
            app.quit();
        }
    });
    poll.start(1);
    app.exec();
    ProgramStart::closeLogFile();
    return 0;
}

struct Start
{
    double fromMain = -1;
    double fromLaunch = -1;
};

Start launch(const QString &program, const QString &date)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    child.start(program, {QStringLiteral("--start"), date});
    Start start;
    while (child.waitForReadyRead(120000)) {
        const QString line = QString::fromUtf8(child.readAll());
        if (line.startsWith(QStringLiteral("READY "))) {
            start.fromLaunch = timer.nsecsElapsed() / 1e6;
            start.fromMain = line.mid(6).trimmed().toDouble();
            break;
        }
    }
    child.waitForFinished(120000);
    return start;
}

qint64 count(const QString &sql)
{
    QSqlQuery query(QSqlDatabase::database(DBManager::currentConnectionName()));
    return query.exec(sql) && query.next() ? query.value(0).toLongLong() : -1;
}

} // namespace

// From launch to a usable main window.
const double START_AIM_MS = 500;

int main(int argc, char *argv[])
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (argc == 3 && QByteArray(argv[1]) == "--start")
        return runStart(argc, argv, QDate::fromString(QString::fromLatin1(argv[2]), Qt::ISODate));

    // A world of its own: settings, data and backup folders under a temporary folder.
    QTemporaryDir root(QDir::tempPath() + QStringLiteral("/bench-startup-XXXXXX"));
    QDir(root.path()).mkpath(QStringLiteral("home"));
    QDir(root.path()).mkpath(QStringLiteral("config"));
    qputenv("HOME", QFile::encodeName(root.path() + QStringLiteral("/home")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(root.path() + QStringLiteral("/config")));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("VORNDAL"));
    QCoreApplication::setApplicationName(QStringLiteral("VORNDAL"));
    ProgramStart::writeDefaultSettings();
    setSetting(SettingKey::ENABLE_AUTOMATIC_BACKUP_OPTION, Flag::FALSE_TEXT, SettingKey::SETTINGS);

    QElapsedTimer building;
    building.start();
    AppSettings::instance()->createMasterDatabase();
    CompanyInformationDelegate company;
    company.COMPANY_NAME = QStringLiteral("SHREE TRADERS");
    company.ADDRESS = QStringLiteral("14, MG Road");
    company.PHONE = QStringLiteral("0484 2201234");
    DBMaster::instance()->insertCompanyInformation(company);
    PostingYear::open(AppSettings::dataDirectory() + QLatin1Char('/') + YEAR_FILE);
    PostingYear::createYearSchema();
    PostingYear::fillYear(PostingYear::makeMasters());
    std::printf("year %s built in %.1f s: %lld account rows, %lld stock rows\n", qPrintable(YEAR_FILE),
                building.elapsed() / 1000.0, count(QStringLiteral("SELECT COUNT(*) FROM ACCOUNT_TRANSACTIONS")),
                count(QStringLiteral("SELECT COUNT(*) FROM STOCK_TRANSACTIONS")));
    DBManager::closeDatabase();

    const QString program = QCoreApplication::applicationFilePath();
    const QList<QPair<QString, QString>> starts = {
        {QStringLiteral("(a) first start of 2025-26, carried forward from the full year"), QStringLiteral("2025-04-15")},
        {QStringLiteral("(b) second start of 2025-26"), QStringLiteral("2025-04-15")},
        {QStringLiteral("(c) start in the full year 2024-25"), QStringLiteral("2025-03-15")},
    };
    for (const auto &entry : starts) {
        const Start start = launch(program, entry.second);
        if (start.fromMain < 0) {
            std::printf("%s: the window did not become usable\n", qPrintable(entry.first));
            return 1;
        }
        std::printf("%s: %.0f ms from main(), %.0f ms from launch  %s\n", qPrintable(entry.first), start.fromMain,
                    start.fromLaunch, BenchAims::ms(start.fromLaunch, START_AIM_MS).c_str());
    }
    return 0;
}
