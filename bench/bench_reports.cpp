// The stock and sales report queries on the realistic posting year, each
// timed through the program and as the same statement in the sqlite3 shell;
// then the report screens over the whole year, from their construction to
// their first paint, with the statements each ran. Drives the screens
// offscreen. Prints figures; asserts nothing.
//
// The year is the busy counter's of the account views' benchmark
// (PostingYear::YearSize::large(): 60,000 bills); --small builds the
// default posting year instead.
//
//   bench_reports [--folder PATH] [--keep] [--year FILE] [--small] [--only TEXT] [--rounds N] [--statements]
// --folder builds the year there (else in the system's temp folder); --keep
// leaves the built year file for a later --year, which measures an existing
// year instead of building one. --only TEXT measures only the lines whose
// name contains TEXT (e.g. --only "sale report"). --rounds N and
// --statements: see bench/README.md.

#include "BenchAims.h"
#include "BenchFolder.h"
#include "BenchShell.h"
#include "DBManager.h"
#include "DBMaster.h"
#include "DBProducts.h"
#include "DBStockTransaction.h"
#include "GrossProfitReportModel.h"
#include "GrossProfitReportScreen.h"
#include "PostingYear.h"
#include "ProfitLossReportScreen.h"
#include "ProfitLossFigures.h"
#include "PurchaseReportModel.h"
#include "ReportScreen.h"
#include "SalesBookModel.h"
#include "SalesBookScreen.h"
#include "SalesSummaryModel.h"
#include "SalesSummaryScreen.h"
#include "StockTransactionScreen.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>

using namespace PostingYear;

namespace {

// --rounds N: more rounds for a profiler to sample.
int rounds = 5;
// --statements: each screen's statements are printed before its line.
bool printStatements = false;
const QString YEAR_FILE = QStringLiteral("01042024-31032025.DB");
const qint64 DAY = qint64(24) * 3600 * 1000;

StatementLog statementLog;
QString onlyLines;

bool skipped(const char *what)
{
    return !onlyLines.isEmpty() && !QString::fromUtf8(what).contains(onlyLines);
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values[values.size() / 2];
}

// Each round's time through the program and, right after it, the same
// statements' in the kept shell: the figures are the medians, the ratio the
// median of each round's ratio, so that a burst of load elsewhere on the
// machine falls on both sides of a round.
struct Paired
{
    QList<double> program;
    QList<double> shell;
    QList<double> ratios;

    void add(double programMs, double shellMs)
    {
        program << programMs;
        shell << shellMs;
        ratios << ratioToShell(programMs, shellMs);
    }
};

std::unique_ptr<ShellSession> shellSession;

// A query through the program against the same statement in the shell.
const double QUERY_AIM_RATIO = 1.3;
// A report screen against the statements it ran, in the shell.
const double SCREEN_AIM_RATIO = 1.3;
// The sale report holds a year's sale lines: its own aims.
const double SALE_REPORT_AIM_RATIO = 1.5;
const double SALE_REPORT_AIM_MS = 500;

void measure(const char *what, const std::function<int()> &report)
{
    if (skipped(what))
        return;
    Paired paired;
    int rows = 0;
    for (int i = 0; i < rounds; ++i) {
        statementLog.start();
        QElapsedTimer timer;
        timer.start();
        rows = report();
        const double ms = timer.nsecsElapsed() / 1e6;
        const QStringList statements = statementLog.stop();
        if (statements.size() != 1 && i == 0)
            std::printf("  (the report ran %d statements; the shell runs them all)\n", int(statements.size()));
        paired.add(ms, shellSession->milliseconds(statements));
    }
    const double ratio = median(paired.ratios);
    std::printf("%-44s %7d %10.1f %10.1f %8.2fx  %s\n", what, rows, median(paired.program), median(paired.shell),
                ratio, BenchAims::ratio(ratio, QUERY_AIM_RATIO).c_str());
}

struct ScreenAim
{
    double ratio = SCREEN_AIM_RATIO;
    // 0: none beyond the ratio.
    double ms = 0;
};

// A report screen built over the window, shown and painted, rounds times,
// each round's statements then run in the shell (Paired): the rows it shows
// and the number of statements of one load.
void measureScreen(const char *what, QWidget *window,
                   const std::function<QWidget *(QWidget *)> &build, const std::function<int(QWidget *)> &rowsOf,
                   const ScreenAim &aim = ScreenAim())
{
    if (skipped(what))
        return;
    Paired paired;
    QStringList statements;
    int rows = 0;
    for (int i = 0; i < rounds; ++i) {
        statementLog.start();
        QElapsedTimer timer;
        timer.start();
        QWidget *screen = build(window);
        screen->show();
        QCoreApplication::processEvents();
        const double ms = timer.nsecsElapsed() / 1e6;
        statements = statementLog.stop();
        rows = rowsOf(screen);
        screen->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        paired.add(ms, shellSession->milliseconds(statements));
    }
    if (printStatements) {
        for (const QString &statement : qAsConst(statements))
            std::printf("  %s;\n", qPrintable(statement));
    }
    const double shell = median(paired.shell);
    const double ms = median(paired.program);
    const double ratio = median(paired.ratios);
    std::printf("%-44s %7d %10.1f %10.1f %8.2fx %10d  %s%s%s\n", what, rows, ms, shell, ratio,
                int(statements.size()), BenchAims::ratio(ratio, aim.ratio).c_str(), aim.ms > 0 ? ", " : "",
                aim.ms > 0 ? BenchAims::ms(ms, aim.ms).c_str() : "");
}

// The model alone, read rounds times: the median time.
void measureModel(const char *what, const std::function<int()> &load)
{
    if (skipped(what))
        return;
    QList<double> times;
    int rows = 0;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        rows = load();
        times << timer.nsecsElapsed() / 1e6;
    }
    std::printf("%-44s %7d %10.1f\n", what, rows, median(times));
}

template<typename Model>
int loadModel(const QDateTime &from, const QDateTime &to, const QString &kind = QString())
{
    Model model;
    if constexpr (std::is_same_v<Model, PurchaseReportModel>)
        model.setKind(kind);
    model.setDateRange(from, to);
    model.reload();
    return model.rowCount();
}

int tableRows(QWidget *screen)
{
    const auto *table = screen->findChild<QAbstractItemView *>();
    return table && table->model() ? table->model()->rowCount() : 0;
}

qint64 busiestItem()
{
    QSqlQuery query(QSqlDatabase::database(DBManager::currentConnectionName()));
    query.exec(QStringLiteral("SELECT ITEM_ID, COUNT(*) FROM STOCK_TRANSACTIONS GROUP BY ITEM_ID ORDER BY 2 DESC, 1 "
                              "LIMIT 1"));
    return query.next() ? query.value(0).toLongLong() : 0;
}

qint64 countOf(const QString &table)
{
    QSqlQuery query(QSqlDatabase::database(DBManager::currentConnectionName()));
    query.exec(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table));
    return query.next() ? query.value(0).toLongLong() : -1;
}

void measureScreens(const QString &folder)
{
    // The business profile the screens show comes from MASTER.DB.
    if (!DBMaster::openMasterDatabase(folder + QStringLiteral("/MASTER.DB")) || !DBMaster::instance()->createMasterTables())
        qFatal("cannot open the master database");
    CompanyInformationDelegate company;
    company.COMPANY_NAME = QStringLiteral("BENCH TRADERS");
    company.ADDRESS = QStringLiteral("1 Market Road");
    company.STATE_ID = 18;
    DBMaster::instance()->insertCompanyInformation(company);

    QWidget window;
    window.setGeometry(0, 0, 1366, 768);
    window.show();
    const QDateTime from(QDate(2024, 4, 1), QTime(10, 0));
    const QDateTime to(QDate(2025, 3, 31), QTime(10, 0));
    const qint64 itemId = busiestItem();
    const ItemDelegate item = DBProducts::instance()->itemById(itemId);
    std::printf("\n%lld bills, %lld account rows, %lld stock rows; the busiest item %s has %lld stock rows\n",
                countOf(QStringLiteral("ACCOUNT_TRANSACTIONS WHERE TRANSACTION_TYPE IN ('RetailSale', 'WholeSale', "
                                       "'Purchase', 'PurchaseReturn', 'RetailSaleReturn', 'WholeSaleReturn', "
                                       "'StockIssue', 'StockRecipient')")),
                countOf(QStringLiteral("ACCOUNT_TRANSACTIONS")), countOf(QStringLiteral("STOCK_TRANSACTIONS")),
                qPrintable(item.ITEM_NAME),
                countOf(QStringLiteral("STOCK_TRANSACTIONS WHERE ITEM_ID = %1").arg(itemId)));
    std::printf("\n%-44s %7s %10s\n", qPrintable(QStringLiteral("models alone over the year, median of %1").arg(rounds)),
                "rows", "ms");
    measureModel("gross profit model", [&] { return loadModel<GrossProfitReportModel>(from, to); });
    measureModel("sales summary model", [&] { return loadModel<SalesSummaryModel>(from, to); });
    measureModel("sales book model", [&] { return loadModel<SalesBookModel>(from, to); });
    measureModel("purchase report model", [&] { return loadModel<PurchaseReportModel>(from, to, "Purchase"); });
    measureModel("sale report model", [&] { return loadModel<PurchaseReportModel>(from, to, "Sale"); });
    measureModel("profit and loss figures", [&] {
        bool read = false;
        ProfitLossFigures::read(from, to, &read);
        return read ? 0 : -1;
    });

    std::printf("\n%-44s %7s %10s %10s %9s %10s\n",
                qPrintable(QStringLiteral("screens over the year, median of %1 loads").arg(rounds)), "rows", "ms",
                "shell ms", "ratio", "statements");
    measureScreen("gross profit report", &window,
                  [&](QWidget *parent) { return new GrossProfitReportScreen(from, to, parent); }, tableRows);
    measureScreen("sales summary", &window,
                  [&](QWidget *parent) { return new SalesSummaryScreen(from, to, parent); }, tableRows);
    measureScreen("sales book", &window, [&](QWidget *parent) { return new SalesBookScreen(from, to, parent); },
                  tableRows);
    measureScreen("purchase report", &window, [&](QWidget *parent) {
        return new ReportScreen(ReportScreen::PurchaseMode, LedgerDelegate(), from, to, parent);
    }, tableRows);
    measureScreen("sale report", &window, [&](QWidget *parent) {
        return new ReportScreen(ReportScreen::SaleMode, LedgerDelegate(), from, to, parent);
    }, tableRows, {SALE_REPORT_AIM_RATIO, SALE_REPORT_AIM_MS});
    measureScreen("profit and loss", &window,
                  [&](QWidget *parent) { return new ProfitLossReportScreen(from, to, parent); },
                  [](QWidget *) { return 0; });
    measureScreen("stock ledger of the busiest item", &window,
                  [&](QWidget *parent) { return new StockTransactionScreen(item, parent); }, tableRows);
}

} // namespace

int main(int argc, char *argv[])
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // --folder PATH (read by BenchFolder) puts the files there instead of
    // the system's temp folder.
    QString existingYear;
    bool keep = false;
    bool small = false;
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--year" && i + 1 < argc)
            existingYear = QString::fromLocal8Bit(argv[i + 1]);
        else if (QByteArray(argv[i]) == "--keep")
            keep = true;
        else if (QByteArray(argv[i]) == "--small")
            small = true;
        else if (QByteArray(argv[i]) == "--only" && i + 1 < argc)
            onlyLines = QString::fromLocal8Bit(argv[i + 1]);
        else if (QByteArray(argv[i]) == "--rounds" && i + 1 < argc)
            rounds = qMax(1, QByteArray(argv[i + 1]).toInt());
        else if (QByteArray(argv[i]) == "--statements")
            printStatements = true;
    }
    BenchFolder folder(argc, argv);
    if (keep)
        folder.keepAfterRun();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::India));
    folder.startLog();

    const QString path = folder.path() + QLatin1Char('/') + YEAR_FILE;
    if (existingYear.isEmpty()) {
        open(path);
        createYearSchema();
        const Year year = makeMasters();
        QElapsedTimer building;
        building.start();
        fillYear(year, small ? YearSize() : YearSize::large());
        std::printf("SQLite %s; full year built through the posting engine in %.1f s\n", sqlite3_libversion(),
                    building.elapsed() / 1000.0);
        if (keep)
            std::printf("the year stays at %s\n", qPrintable(path));
    } else {
        QFile::copy(existingYear, path);
        open(path);
        std::printf("SQLite %s; the year of %s\n", sqlite3_libversion(), qPrintable(existingYear));
    }
    statementLog.attach();
    shellSession.reset(new ShellSession(path));

    DBStockTransaction *stock = DBStockTransaction::instance();
    const qint64 from = yearStart() - 9 * 3600 * 1000;
    const qint64 to = from + 365 * DAY - 1;
    const qint64 monthFrom = from + 150 * DAY;
    const qint64 monthTo = monthFrom + 30 * DAY - 1;
    std::printf("\n%-44s %7s %10s %10s %9s\n",
                qPrintable(QStringLiteral("median of %1 runs, whole year unless named").arg(rounds)), "rows", "program ms",
                "shell ms", "ratio");
    measure("dailySales, per day", [&] { return int(stock->dailySales(false, from, to).size()); });
    measure("dailySales, per day and item", [&] { return int(stock->dailySales(true, from, to).size()); });
    measure("salesByBill", [&] { return int(stock->salesByBill(from, to).size()); });
    measure("salesByBill, one month", [&] { return int(stock->salesByBill(monthFrom, monthTo).size()); });
    measure("stockSummary", [&] { return int(stock->stockSummary(false, from, to).size()); });
    measure("stockSummary, one month", [&] { return int(stock->stockSummary(false, monthFrom, monthTo).size()); });
    measure("stockReport, sales", [&] { return int(stock->stockReport("Sale", from, to, 0, QString()).size()); });
    measure("stockReport, every kind", [&] { return int(stock->stockReport(QString(), from, to, 0, QString()).size()); });
    measure("stockReport, every kind, one month",
            [&] { return int(stock->stockReport(QString(), monthFrom, monthTo, 0, QString()).size()); });
    measure("reportLines, sales (every column at once)",
            [&] { return int(stock->reportLines("Sale", from, to).size()); });
    measure("reportKeys, sales (what the sale report holds)",
            [&] { return int(stock->reportKeys("Sale", from, to).size()); });

    measureScreens(folder.path());

    DBManager::closeDatabase();
    folder.stopLog();
    shellSession.reset();
    return 0;
}
