// Posting speed on a realistic year file, next to plain SQLite inserts of the
// same rows. Prints figures; asserts nothing.

#include "Constants.h"
#include "DBAccountTransaction.h"
#include "DBHSN.h"
#include "DBLedger.h"
#include "DBManager.h"
#include "DBMisc.h"
#include "DBProducts.h"
#include "DBStockTransaction.h"
#include "Logger.h"
#include "LoggerFile.h"
#include "Numbering.h"
#include "PostingYear.h"
#include "Transaction.h"
#include "TransactionGuard.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <random>
#include <sys/resource.h>

using namespace PostingYear;

namespace {

const int MEASURED_SALES = 300;
const QString YEAR_FILE = QStringLiteral("01042024-31032025.DB");

// Retail sales of the given size at the end of the open year, per second.
double postingRate(const Year &year, int lineCount, qint64 from, int firstNumber)
{
    std::mt19937 random(lineCount);
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < MEASURED_SALES; ++i) {
        if (!sale(year, firstNumber + i, from + i * 60000, lineCount, random))
            qFatal("a measured sale failed");
    }
    return MEASURED_SALES * 1000.0 / timer.elapsed();
}

// The same rows per sale (four account rows and one stock row per line)
// into plain tables, one transaction per sale, statements prepared once.
double baselineRate(const QString &folder, int lineCount)
{
    const QString name = QStringLiteral("baseline-%1").arg(lineCount);
    double rate = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(folder + QLatin1Char('/') + name + QStringLiteral(".DB"));
        db.open();
        QSqlQuery create(db);
        create.exec(QStringLiteral("CREATE TABLE A (ID INTEGER PRIMARY KEY AUTOINCREMENT, LEDGER_ID INTEGER, AMOUNT "
                                   "TEXT, ENTRY_NO TEXT, TIMESTAMP INTEGER, BALANCE_AMOUNT TEXT, TRANSACTION_TYPE "
                                   "TEXT)"));
        create.exec(QStringLiteral("CREATE TABLE S (ID INTEGER PRIMARY KEY AUTOINCREMENT, ITEM_ID INTEGER, STOCK_ID "
                                   "INTEGER, STOCK_COUNT TEXT, BALANCE_STOCK TEXT, ENTRY_NO TEXT, TIMESTAMP INTEGER, "
                                   "AMOUNT TEXT)"));
        QSqlQuery account(db);
        account.prepare(QStringLiteral("INSERT INTO A (LEDGER_ID, AMOUNT, ENTRY_NO, TIMESTAMP, BALANCE_AMOUNT, "
                                       "TRANSACTION_TYPE) VALUES (?, ?, ?, ?, ?, ?)"));
        QSqlQuery stock(db);
        stock.prepare(QStringLiteral("INSERT INTO S (ITEM_ID, STOCK_ID, STOCK_COUNT, BALANCE_STOCK, ENTRY_NO, "
                                     "TIMESTAMP, AMOUNT) VALUES (?, ?, ?, ?, ?, ?, ?)"));
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < MEASURED_SALES; ++i) {
            db.transaction();
            const QString entry = QStringLiteral("RS-%1").arg(i);
            for (int ledger = 1; ledger <= 4; ++ledger) {
                account.addBindValue(ledger);
                account.addBindValue(QStringLiteral("100.00"));
                account.addBindValue(entry);
                account.addBindValue(qint64(i));
                account.addBindValue(QStringLiteral("100.00"));
                account.addBindValue(QStringLiteral("RetailSale"));
                account.exec();
            }
            for (int line = 0; line < lineCount; ++line) {
                stock.addBindValue(line);
                stock.addBindValue(line);
                stock.addBindValue(QStringLiteral("-1"));
                stock.addBindValue(QStringLiteral("99"));
                stock.addBindValue(entry);
                stock.addBindValue(qint64(i));
                stock.addBindValue(QStringLiteral("45.00"));
                stock.exec();
            }
            db.commit();
        }
        rate = MEASURED_SALES * 1000.0 / timer.elapsed();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return rate;
}

long peakMemoryKb()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

QString sqliteVersion(const QString &path)
{
    QString version;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("version"));
        db.setDatabaseName(path);
        db.open();
        QSqlQuery query(db);
        if (query.exec(QStringLiteral("SELECT sqlite_version()")) && query.next())
            version = query.value(0).toString();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("version"));
    return version;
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
    // Keep the real settings store out of it.
    qputenv("XDG_CONFIG_HOME", folder.path().toLocal8Bit());
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("VORNDAL-BENCH"));
    QCoreApplication::setApplicationName(QStringLiteral("VORNDAL-BENCH"));
    // Postings write their log lines to a file, as in the program.
    LoggerFile logFile(folder.path() + QStringLiteral("/vorndal.log"), 0, 2048, 5, true);
    Logger::instance()->addObserver(&logFile);

    std::printf("cores: %d, SQLite %s, temp folder %s\n", QThread::idealThreadCount(),
                qPrintable(sqliteVersion(folder.path() + QStringLiteral("/v.DB"))), qPrintable(folder.path()));
    const QString masters = folder.path() + QStringLiteral("/masters.DB");
    open(masters);
    createYearSchema();
    const Year year = makeMasters();
    DBManager::closeDatabase();

    const QList<int> sizes = {1, 5, 20};
    QHash<int, double> baseline;
    for (int size : sizes)
        baseline.insert(size, baselineRate(folder.path(), size));

    std::printf("\n%-28s %12s %12s %8s\n", "retail sales per second", "posting", "raw SQLite", "ratio");
    for (int size : sizes) {
        const QString path = folder.path() + QStringLiteral("/empty-%1-").arg(size) + YEAR_FILE;
        QFile::copy(masters, path);
        open(path);
        const double rate = postingRate(year, size, yearStart() + qint64(30) * 24 * 3600 * 1000, 1);
        std::printf("empty year, %2d lines         %12.1f %12.1f %7.2fx\n", size, rate, baseline[size],
                    baseline[size] / rate);
    }

    // --empty-only stops here (for profiling the posting itself).
    if (QCoreApplication::arguments().contains(QStringLiteral("--empty-only")))
        return 0;

    const QString full = folder.path() + QStringLiteral("/") + YEAR_FILE;
    QFile::copy(masters, full);
    open(full);
    QElapsedTimer building;
    building.start();
    fillYear(year);
    std::printf("\nfull year built through the posting engine in %.1f s (%d documents)\n",
                building.elapsed() / 1000.0, YEAR_SALES + YEAR_PURCHASES + YEAR_VOUCHERS);
    const qint64 lateInYear = yearStart() + qint64(361) * 24 * 3600 * 1000;
    int number = YEAR_SALES;
    for (int size : sizes) {
        const double rate = postingRate(year, size, lateInYear + size * 3600000, number + 1);
        number += MEASURED_SALES;
        std::printf("full year, %2d lines          %12.1f %12.1f %7.2fx   (%.2f ms a sale)\n", size, rate,
                    baseline[size], baseline[size] / rate, 1000.0 / rate);
    }

    // A sale dated in the middle of the year moves every later row of the
    // cash and tax ledgers and of its items.
    std::mt19937 random(7);
    QElapsedTimer backDated;
    backDated.start();
    const int backDatedSales = 5;
    for (int i = 0; i < backDatedSales; ++i)
        sale(year, ++number, yearStart() + qint64(180) * 24 * 3600 * 1000 + i, 20, random);
    std::printf("full year, 20 lines, dated six months back: %.1f ms a sale\n",
                backDated.elapsed() / double(backDatedSales));

    QElapsedTimer numbering;
    numbering.start();
    for (int i = 0; i < 1000; ++i)
        nextEntryNumber(TransactionType::RETAIL_SALE);
    std::printf("next entry number on the full year: %.3f ms\n", numbering.elapsed() / 1000.0);
    std::printf("\npeak memory: %.1f MB; year file %.1f MB\n", peakMemoryKb() / 1024.0,
                QFileInfo(full).size() / 1048576.0);
    DBManager::closeDatabase();
    Logger::instance()->removeObserver(&logFile);
    return 0;
}
