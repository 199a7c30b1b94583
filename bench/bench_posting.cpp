// Posting speed on a realistic year file, next to plain SQLite inserts of the
// same rows. Prints figures; asserts nothing.

#include "BenchAims.h"
#include "BenchFolder.h"
#include "Constants.h"
#include "DBAccountTransaction.h"
#include "DBHSN.h"
#include "DBLedger.h"
#include "DBManager.h"
#include "DBMisc.h"
#include "DBProducts.h"
#include "DBStockTransaction.h"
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
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <sys/resource.h>

using namespace PostingYear;

namespace {

const int MEASURED_SALES = 300;
const QString YEAR_FILE = QStringLiteral("01042024-31032025.DB");

void applyJournalMode(QSqlDatabase db)
{
    if (journalMode().isEmpty())
        return;
    QSqlQuery pragma(db);
    pragma.exec(QStringLiteral("PRAGMA journal_mode=%1").arg(journalMode()));
}

// The same rows per sale as a retail sale of the posting engine (four
// account rows and one stock row per line) into plain tables without
// triggers or indexes, one transaction per sale, statements prepared once.
class Baseline
{
public:
    explicit Baseline(const QString &path)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), NAME);
        db.setDatabaseName(path);
        db.open();
        applyJournalMode(db);
        QSqlQuery create(db);
        create.exec(QStringLiteral("CREATE TABLE A (ID INTEGER PRIMARY KEY AUTOINCREMENT, LEDGER_ID INTEGER, AMOUNT "
                                   "TEXT, ENTRY_NO TEXT, TIMESTAMP INTEGER, BALANCE_AMOUNT TEXT, TRANSACTION_TYPE "
                                   "TEXT)"));
        create.exec(QStringLiteral("CREATE TABLE S (ID INTEGER PRIMARY KEY AUTOINCREMENT, ITEM_ID INTEGER, STOCK_ID "
                                   "INTEGER, STOCK_COUNT TEXT, BALANCE_STOCK TEXT, ENTRY_NO TEXT, TIMESTAMP INTEGER, "
                                   "AMOUNT TEXT)"));
        m_account = new QSqlQuery(db);
        m_account->prepare(QStringLiteral("INSERT INTO A (LEDGER_ID, AMOUNT, ENTRY_NO, TIMESTAMP, BALANCE_AMOUNT, "
                                          "TRANSACTION_TYPE) VALUES (?, ?, ?, ?, ?, ?)"));
        m_stock = new QSqlQuery(db);
        m_stock->prepare(QStringLiteral("INSERT INTO S (ITEM_ID, STOCK_ID, STOCK_COUNT, BALANCE_STOCK, ENTRY_NO, "
                                        "TIMESTAMP, AMOUNT) VALUES (?, ?, ?, ?, ?, ?, ?)"));
    }

    ~Baseline()
    {
        delete m_account;
        delete m_stock;
        QSqlDatabase::database(NAME).close();
        QSqlDatabase::removeDatabase(NAME);
    }

    // Milliseconds for count sales of lineCount lines.
    qint64 post(int count, int lineCount)
    {
        QSqlDatabase db = QSqlDatabase::database(NAME);
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < count; ++i) {
            db.transaction();
            const QString entry = QStringLiteral("RS-%1").arg(++m_number);
            for (int ledger = 1; ledger <= 4; ++ledger) {
                m_account->addBindValue(ledger);
                m_account->addBindValue(QStringLiteral("100.00"));
                m_account->addBindValue(entry);
                m_account->addBindValue(qint64(m_number));
                m_account->addBindValue(QStringLiteral("100.00"));
                m_account->addBindValue(QStringLiteral("RetailSale"));
                m_account->exec();
            }
            for (int line = 0; line < lineCount; ++line) {
                m_stock->addBindValue(line);
                m_stock->addBindValue(line);
                m_stock->addBindValue(QStringLiteral("-1"));
                m_stock->addBindValue(QStringLiteral("99"));
                m_stock->addBindValue(entry);
                m_stock->addBindValue(qint64(m_number));
                m_stock->addBindValue(QStringLiteral("45.00"));
                m_stock->exec();
            }
            db.commit();
        }
        return timer.elapsed();
    }

private:
    const QString NAME = QStringLiteral("baseline");
    QSqlQuery *m_account = nullptr;
    QSqlQuery *m_stock = nullptr;
    int m_number = 0;
};

struct Rates
{
    double posting = 0;
    double baseline = 0;
};

// Retail sales of the given size from the given time on, and as many plain
// sales, in alternating rounds so that both meet the same disk.
Rates measure(const Year &year, Baseline &baseline, int lineCount, qint64 from, int *number)
{
    const int rounds = 6;
    const int perRound = MEASURED_SALES / rounds;
    std::mt19937 random(lineCount);
    qint64 postingMs = 0;
    qint64 baselineMs = 0;
    for (int round = 0; round < rounds; ++round) {
        baselineMs += baseline.post(perRound, lineCount);
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < perRound; ++i) {
            ++*number;
            if (!sale(year, *number, from + *number * 60000LL, lineCount, random))
                qFatal("a measured sale failed");
        }
        postingMs += timer.elapsed();
    }
    return {rounds * perRound * 1000.0 / std::max<qint64>(postingMs, 1),
            rounds * perRound * 1000.0 / std::max<qint64>(baselineMs, 1)};
}

// A posted sale is part of Ctrl+S, whose aim is 50 ms.
const double SALE_AIM_MS = 50;

void printRates(const char *what, int lineCount, const Rates &rates)
{
    std::printf("%s, %2d lines %s %12.1f %12.1f %7.2fx   (%.2f ms a sale; %s)\n", what, lineCount,
                std::strlen(what) < 10 ? "        " : "         ", rates.posting, rates.baseline,
                rates.baseline / rates.posting, 1000.0 / rates.posting,
                BenchAims::ms(1000.0 / rates.posting, SALE_AIM_MS).c_str());
}

// A 20-line sale of items whose first lot has a long history and whose
// second lot has no row yet (an old batch carried into the year, never
// sold since), next to the same sale on the same items without history.
const int HISTORY_ITEMS = 20;
const int HISTORY_ROWS = 20000;
const int HISTORY_ROUNDS = 5;
const int HISTORY_SALES_PER_ROUND = 3;
const double HISTORY_SALE_AIM_MS = 10;
const double HISTORY_RATIO_AIM = 1.5;

// The masters with a second, unmoved lot for the first HISTORY_ITEMS items,
// and, when rows > 0, that many earlier rows of each one's first lot.
void shapeHistoryYear(const Year &year, int rows, qint64 until)
{
    TransactionGuard guard;
    for (int k = 0; k < HISTORY_ITEMS; ++k) {
        addUnmovedLot(year.itemIds[k]);
        if (rows > 0)
            addHistory(year.itemIds[k], year.lotIds[k], rows, until);
    }
    if (!guard.commit())
        qFatal("cannot shape the history year");
}

// Milliseconds of one 20-line sale: one line of each history item, from its
// first lot, at time when.
double historySale(const Year &year, int number, qint64 when)
{
    QList<TransactionItemDelegate> items;
    for (int k = 0; k < HISTORY_ITEMS; ++k)
        items << line(year, k, 1 + k % 3);
    QElapsedTimer timer;
    timer.start();
    if (!sale(items, number, when))
        qFatal("a sale of the history items failed");
    return timer.nsecsElapsed() / 1e6;
}

double medianOf(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.value(values.size() / 2);
}

void measureHistory(const Year &year, const QString &masters, const std::function<QString(const QString &)> &yearFile)
{
    const qint64 when = yearStart() + qint64(200) * 24 * 3600 * 1000;
    const QString withHistory = yearFile(QStringLiteral("history"));
    const QString without = yearFile(QStringLiteral("no-history"));
    QFile::copy(masters, withHistory);
    QFile::copy(masters, without);
    QElapsedTimer building;
    building.start();
    open(withHistory);
    shapeHistoryYear(year, HISTORY_ROWS, when);
    open(without);
    shapeHistoryYear(year, 0, when);
    std::printf("\n%d items with %d earlier rows each and a second lot no row has moved, written in %.1f s\n",
                HISTORY_ITEMS, HISTORY_ROWS, building.elapsed() / 1000.0);
    // In turns, so that both meet the same machine; the first sale after
    // opening a file warms its statements and pages and is not counted.
    QList<double> historyMs;
    QList<double> plainMs;
    int number = 0;
    for (int round = 0; round < HISTORY_ROUNDS; ++round) {
        for (const bool history : {true, false}) {
            open(history ? withHistory : without);
            for (int i = 0; i <= HISTORY_SALES_PER_ROUND; ++i) {
                ++number;
                const double ms = historySale(year, number, when + number * 60000LL);
                if (i > 0)
                    (history ? historyMs : plainMs) << ms;
            }
        }
    }
    DBManager::closeDatabase();
    const double history = medianOf(historyMs);
    const double plain = medianOf(plainMs);
    std::printf("20-line sale, items with history and an unmoved lot: median %.2f ms, max %.2f ms  %s\n", history,
                *std::max_element(historyMs.begin(), historyMs.end()),
                BenchAims::ms(history, HISTORY_SALE_AIM_MS).c_str());
    std::printf("the same sale, same items and lots without history:  median %.2f ms, max %.2f ms\n", plain,
                *std::max_element(plainMs.begin(), plainMs.end()));
    std::printf("with history over without: %.2fx  %s\n", history / plain,
                BenchAims::ratio(history / plain, HISTORY_RATIO_AIM).c_str());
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
    for (int i = 1; i + 1 < argc; ++i) {
        if (QByteArray(argv[i]) == "--journal-mode")
            setJournalMode(QString::fromLatin1(argv[i + 1]).toUpper());
    }
    BenchFolder folder(argc, argv);
    QCoreApplication app(argc, argv);
    folder.startLog();

    std::printf("cores: %d, SQLite %s, temp folder %s, journal mode %s\n", QThread::idealThreadCount(),
                qPrintable(sqliteVersion(folder.path() + QStringLiteral("/v.DB"))), qPrintable(folder.path()),
                journalMode().isEmpty() ? "as the program (DELETE)" : qPrintable(journalMode()));
    // Every copy keeps the year file's name: the opening rows' time follows it.
    const auto yearFile = [&folder](const QString &sub) {
        QDir(folder.path()).mkpath(sub);
        return folder.path() + QLatin1Char('/') + sub + QLatin1Char('/') + YEAR_FILE;
    };
    const QString masters = yearFile(QStringLiteral("masters"));
    open(masters);
    createYearSchema();
    const Year year = makeMasters();
    DBManager::closeDatabase();

    const QList<int> sizes = {1, 5, 20};
    Baseline baseline(folder.path() + QStringLiteral("/baseline.DB"));
    std::printf("\n%-28s %12s %12s %8s\n", "retail sales per second", "posting", "raw SQLite", "ratio");
    for (int size : sizes) {
        const QString path = yearFile(QStringLiteral("empty-%1").arg(size));
        QFile::copy(masters, path);
        open(path);
        int number = 0;
        printRates("empty year", size, measure(year, baseline, size, yearStart() + qint64(30) * 24 * 3600 * 1000,
                                               &number));
    }

    // --empty-only stops here (for profiling the posting itself).
    if (QCoreApplication::arguments().contains(QStringLiteral("--empty-only")))
        return 0;
    measureHistory(year, masters, yearFile);
    // --history-only stops after the items with history.
    if (QCoreApplication::arguments().contains(QStringLiteral("--history-only")))
        return 0;

    const QString full = yearFile(QStringLiteral("full"));
    QFile::copy(masters, full);
    open(full);
    QElapsedTimer building;
    building.start();
    fillYear(year);
    // Every fifth item gets a second lot that no row moves: some lines of the
    // measured sales are of such items, as at a counter.
    {
        TransactionGuard guard;
        for (int k = 0; k < ITEMS; k += 5)
            addUnmovedLot(year.itemIds[k]);
        if (!guard.commit())
            qFatal("cannot add the unmoved lots");
    }
    std::printf("\nfull year built through the posting engine in %.1f s (%d documents; every fifth item with a "
                "second lot not moved)\n",
                building.elapsed() / 1000.0, YEAR_SALES + YEAR_PURCHASES + YEAR_VOUCHERS);
    // After the year's last document, as the next day's bills are.
    const qint64 lateInYear = yearStart() + qint64(361) * 24 * 3600 * 1000 - qint64(YEAR_SALES) * 60000;
    int number = YEAR_SALES;
    for (int size : sizes)
        printRates("full year", size, measure(year, baseline, size, lateInYear, &number));

    // A sale dated in the middle of the year moves every later row of the
    // cash and tax ledgers and of its items.
    std::mt19937 random(7);
    QElapsedTimer backDated;
    backDated.start();
    const int backDatedSales = 5;
    for (int i = 0; i < backDatedSales; ++i)
        sale(year, ++number, yearStart() + qint64(180) * 24 * 3600 * 1000 + i, 20, random);
    const double backDatedMs = backDated.elapsed() / double(backDatedSales);
    std::printf("full year, 20 lines, dated six months back: %.1f ms a sale  %s\n", backDatedMs,
                BenchAims::ms(backDatedMs, SALE_AIM_MS).c_str());

    QElapsedTimer numbering;
    numbering.start();
    for (int i = 0; i < 1000; ++i)
        nextEntryNumber(TransactionType::RETAIL_SALE);
    std::printf("next entry number on the full year: %.3f ms\n", numbering.elapsed() / 1000.0);
    std::printf("\npeak memory: %.1f MB; year file %.1f MB\n", peakMemoryKb() / 1024.0,
                QFileInfo(full).size() / 1048576.0);
    DBManager::closeDatabase();
    folder.stopLog();
    return 0;
}
