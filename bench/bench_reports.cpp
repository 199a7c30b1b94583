// The stock and sales report queries on the realistic posting year, each
// timed through the program and as the same statement in the sqlite3 shell.
// Prints figures; asserts nothing.

#include "DBManager.h"
#include "DBStockTransaction.h"
#include "Logger.h"
#include "LoggerFile.h"
#include "PostingYear.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>

using namespace PostingYear;

namespace {

const int ROUNDS = 5;
const QString YEAR_FILE = QStringLiteral("01042024-31032025.DB");
const qint64 DAY = qint64(24) * 3600 * 1000;

// The statements the program runs on the year's connection while on, with
// their bound values filled in; trigger programs are left out.
struct StatementLog
{
    bool on = false;
    QStringList statements;

    static int trace(unsigned, void *context, void *statement, void *text)
    {
        auto *log = static_cast<StatementLog *>(context);
        const char *sql = static_cast<const char *>(text);
        if (!log->on || (sql && sql[0] == '-' && sql[1] == '-'))
            return 0;
        char *expanded = sqlite3_expanded_sql(static_cast<sqlite3_stmt *>(statement));
        log->statements << QString::fromUtf8(expanded ? expanded : sql);
        sqlite3_free(expanded);
        return 0;
    }

    void attach()
    {
        const QVariant handle = QSqlDatabase::database(DBManager::currentConnectionName()).driver()->handle();
        if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
            qFatal("no SQLite handle");
        sqlite3 *db = *static_cast<sqlite3 *const *>(handle.data());
        sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &StatementLog::trace, this);
    }
};

StatementLog statementLog;

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values[values.size() / 2];
}

struct ProgramRun
{
    double ms = 0;
    int rows = 0;
    QString sql;
};

// The report ROUNDS times through the program: the median time, its rows
// and the one statement it ran.
ProgramRun runProgram(const std::function<int()> &report)
{
    ProgramRun run;
    QList<double> times;
    for (int i = 0; i < ROUNDS; ++i) {
        statementLog.statements.clear();
        statementLog.on = true;
        QElapsedTimer timer;
        timer.start();
        run.rows = report();
        times << timer.nsecsElapsed() / 1e6;
        statementLog.on = false;
    }
    run.ms = median(times);
    if (statementLog.statements.size() != 1)
        std::printf("  (the report ran %d statements; the shell runs the last)\n", int(statementLog.statements.size()));
    run.sql = statementLog.statements.value(statementLog.statements.size() - 1);
    return run;
}

// The same statement ROUNDS times in the sqlite3 shell, its output thrown
// away: the median of the shell's own timer (millisecond resolution).
double runShell(const QString &path, const QString &sql)
{
    QString script = QStringLiteral(".output /dev/null\n.timer on\n");
    for (int i = 0; i < ROUNDS; ++i)
        script += sql + QStringLiteral(";\n");
    QProcess shell;
    shell.start(QStringLiteral("sqlite3"), {path});
    if (!shell.waitForStarted())
        qFatal("the sqlite3 shell does not start");
    shell.write(script.toUtf8());
    shell.closeWriteChannel();
    shell.waitForFinished(-1);
    const QString output = QString::fromUtf8(shell.readAllStandardOutput() + shell.readAllStandardError());
    static const QRegularExpression realTime(QStringLiteral("Run Time: real ([0-9.]+)"));
    QList<double> times;
    for (auto match = realTime.globalMatch(output); match.hasNext();)
        times << match.next().captured(1).toDouble() * 1000.0;
    if (times.size() != ROUNDS)
        qFatal("the shell did not time the statement: %s", qPrintable(output.left(400)));
    return median(times);
}

void measure(const QString &path, const char *what, const std::function<int()> &report)
{
    const ProgramRun program = runProgram(report);
    const double shell = runShell(path, program.sql);
    std::printf("%-44s %7d %10.1f %10.1f %8.2fx\n", what, program.rows, program.ms, shell,
                program.ms / std::max(shell, 0.5));
}

} // namespace

int main(int argc, char *argv[])
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // --folder PATH puts the files there instead of the system's temp folder.
    QString parent;
    for (int i = 1; i + 1 < argc; ++i) {
        if (QByteArray(argv[i]) == "--folder")
            parent = QString::fromLocal8Bit(argv[i + 1]);
    }
    QTemporaryDir folder(parent.isEmpty() ? QDir::tempPath() + QStringLiteral("/bench-XXXXXX")
                                          : parent + QStringLiteral("/bench-XXXXXX"));
    qputenv("XDG_CONFIG_HOME", folder.path().toLocal8Bit());
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("VORNDAL-BENCH"));
    QCoreApplication::setApplicationName(QStringLiteral("VORNDAL-BENCH"));
    LoggerFile logFile(folder.path() + QStringLiteral("/vorndal.log"), 0, 2048, 5, true);
    Logger::instance()->addObserver(&logFile);

    const QString path = folder.path() + QLatin1Char('/') + YEAR_FILE;
    open(path);
    createYearSchema();
    const Year year = makeMasters();
    QElapsedTimer building;
    building.start();
    fillYear(year);
    std::printf("SQLite %s; full year built through the posting engine in %.1f s\n", sqlite3_libversion(),
                building.elapsed() / 1000.0);
    statementLog.attach();

    DBStockTransaction *stock = DBStockTransaction::instance();
    const qint64 from = yearStart() - 9 * 3600 * 1000;
    const qint64 to = from + 365 * DAY - 1;
    const qint64 monthFrom = from + 150 * DAY;
    const qint64 monthTo = monthFrom + 30 * DAY - 1;
    std::printf("\n%-44s %7s %10s %10s %9s\n", "median of 5 runs, whole year unless named", "rows", "program ms",
                "shell ms", "ratio");
    measure(path, "dailySales, per day", [&] { return int(stock->dailySales(false, from, to).size()); });
    measure(path, "dailySales, per day and item", [&] { return int(stock->dailySales(true, from, to).size()); });
    measure(path, "salesByBill", [&] { return int(stock->salesByBill(from, to).size()); });
    measure(path, "salesByBill, one month", [&] { return int(stock->salesByBill(monthFrom, monthTo).size()); });
    measure(path, "stockSummary", [&] { return int(stock->stockSummary(false, from, to).size()); });
    measure(path, "stockSummary, one month", [&] { return int(stock->stockSummary(false, monthFrom, monthTo).size()); });
    measure(path, "stockReport, sales", [&] { return int(stock->stockReport("Sale", from, to, 0, QString()).size()); });
    measure(path, "stockReport, every kind", [&] { return int(stock->stockReport(QString(), from, to, 0, QString()).size()); });
    measure(path, "stockReport, every kind, one month",
            [&] { return int(stock->stockReport(QString(), monthFrom, monthTo, 0, QString()).size()); });

    DBManager::closeDatabase();
    Logger::instance()->removeObserver(&logFile);
    return 0;
}
