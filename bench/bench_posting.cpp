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
#include <cstring>
#include <random>
#include <sys/resource.h>

namespace {

const int ITEMS = 500;
const int LEDGERS = 200;
const int YEAR_SALES = 25000;
const int YEAR_PURCHASES = 5000;
const int YEAR_VOUCHERS = 2000;
const int MEASURED_SALES = 300;
const QString YEAR_FILE = QStringLiteral("01042024-31032025.DB");

struct Year
{
    QList<qint64> itemIds;
    QList<qint64> lotIds;
    QList<LedgerDelegate> suppliers;
    QList<LedgerDelegate> customers;
    QString unitName;
};

qint64 yearStart()
{
    return QDateTime(QDate(2024, 4, 1), QTime(9, 0), Qt::LocalTime).toMSecsSinceEpoch();
}

// Empty: the program's own journal mode. --journal-mode tries another one
// on the year files and the baseline alike (the program does not use it).
QString g_journalMode;

void applyJournalMode(QSqlDatabase db)
{
    if (g_journalMode.isEmpty())
        return;
    QSqlQuery pragma(db);
    pragma.exec(QStringLiteral("PRAGMA journal_mode=%1").arg(g_journalMode));
}

void open(const QString &path)
{
    DBManager::closeDatabase();
    if (!DBManager::openDatabase(QFileInfo(path).fileName(), path))
        qFatal("cannot open %s", qPrintable(path));
    if (!g_journalMode.isEmpty())
        DBManager::executeQuery(QStringLiteral("PRAGMA journal_mode=%1").arg(g_journalMode));
}

// The year file's schema in the order a new year file is made.
void createYearSchema()
{
    DBMisc *misc = DBMisc::instance();
    misc->createGstTypesTable();
    misc->createCompaniesTable();
    misc->createCategoriesTable();
    misc->createRackNumbersTable();
    misc->createUnitsTable();
    DBHSN::instance()->createTable();
    DBProducts::instance()->createItemsTable();
    DBProducts::instance()->createItemStockTable();
    DBLedger::instance()->createLedgerGroupsTable();
    DBLedger::instance()->createTable();
    misc->seedUnits();
    misc->seedGstTypes();
    DBStockTransaction::instance()->createTable();
    DBAccountTransaction::instance()->createTable();
    misc->createCustomersTable();
    DBLedger::instance()->createDefaultLedgers();
    DBHSN::instance()->createDefaultHsnCode();
    misc->createDefaultCategory();
    misc->createDefaultRack();
    DBAccountTransaction::instance()->createOpeningEntry();
    DBStockTransaction *stock = DBStockTransaction::instance();
    stock->createAuditTrailTable();
    stock->createUpdateAuditTrigger();
    stock->createInsertAuditTrigger();
    DBAccountTransaction::instance()->createInsertAuditTrigger();
    DBAccountTransaction::instance()->createUpdateAuditTrigger();
    DBProducts::instance()->createInsertAuditTrigger();
    DBProducts::instance()->createUpdateAuditTrigger();
    DBLedger::instance()->createUpdateAuditTrigger();
    DBLedger::instance()->createInsertAuditTrigger();
}

LedgerDelegate makeLedger(const QString &name, const QString &group)
{
    LedgerDelegate ledger;
    ledger.LEDGER_NAME = name;
    ledger.GROUP_ID = DBLedger::instance()->groupIdByName(group);
    ledger.BALANCING_METHOD = QStringLiteral("Bill by Bill");
    ledger.OPENING_CREDIT = QStringLiteral("0.00");
    ledger.OPENING_DEBIT = QStringLiteral("0.00");
    ledger.STATE_ID = 1;
    ledger.DEFAULT_LEDGER = QStringLiteral("NO");
    DBLedger::instance()->insertLedger(ledger);
    return DBLedger::instance()->ledgerById(DBManager::maxIdWhere(Table::LEDGERS, Column::LEDGER_NAME, name));
}

Year makeMasters()
{
    Year year;
    TransactionGuard guard;
    DBMisc *misc = DBMisc::instance();
    misc->insertCompany(QStringLiteral("HUL"));
    misc->insertCategory(QStringLiteral("GROCERY"));
    misc->insertRack(QStringLiteral("A1"));
    DBHSN::instance()->insertHsnCode(QStringLiteral("3401"), QStringLiteral("Soap"), QStringLiteral("9"),
                                     QStringLiteral("9"), QStringLiteral("18"), 1, QStringLiteral("NOS"),
                                     QStringLiteral("0"));
    year.unitName = QStringLiteral("PCS");
    const qint64 hsn = DBHSN::instance()->hsnCodesByCodeAndRate(QStringLiteral("3401"), QStringLiteral("18")).value(0).ID;
    DBProducts *products = DBProducts::instance();
    for (int i = 0; i < ITEMS; ++i) {
        ItemDelegate item;
        item.ITEM_NAME = QStringLiteral("ITEM %1").arg(i);
        item.COMPANY_ID = misc->companyIdByName(QStringLiteral("HUL"));
        item.UNIT_ID = misc->unitIdByName(year.unitName);
        item.HSN_ID = hsn;
        item.CATEGORY_ID = misc->categoryIdByName(QStringLiteral("GROCERY"));
        item.RACK_NO_ID = misc->rackIdByName(QStringLiteral("A1"));
        item.MRP = QStringLiteral("50.00");
        item.PURCHASE_RATE = QStringLiteral("40.00");
        item.SALE_RATE = QStringLiteral("45.00");
        item.STATUS = true;
        products->insertItem(item);
        ItemStockDelegate lot;
        lot.ITEM_ID = products->maxItemId();
        lot.MRP = item.MRP;
        lot.PURCHASE_RATE = item.PURCHASE_RATE;
        lot.SALE_RATE = item.SALE_RATE;
        lot.OPENING_STOCK = QStringLiteral("100000");
        lot.BALANCE_STOCK = lot.OPENING_STOCK;
        lot.BATCH_NO = QStringLiteral("00001");
        products->insertItemStock(lot);
        year.itemIds << lot.ITEM_ID;
        year.lotIds << products->maxItemStockId();
    }
    for (int i = 0; i < LEDGERS; ++i) {
        if (i % 2)
            year.suppliers << makeLedger(QStringLiteral("SUPPLIER %1").arg(i), LedgerGroupName::SUNDRY_CREDITORS);
        else
            year.customers << makeLedger(QStringLiteral("CUSTOMER %1").arg(i), LedgerGroupName::SUNDRY_DEBTORS);
    }
    if (!guard.commit())
        qFatal("cannot make the masters");
    return year;
}

QList<TransactionItemDelegate> lines(const Year &year, int count, std::mt19937 &random)
{
    QList<TransactionItemDelegate> result;
    std::uniform_int_distribution<int> pick(0, ITEMS - 1);
    std::uniform_int_distribution<int> quantity(1, 5);
    for (int i = 0; i < count; ++i) {
        const int k = pick(random);
        const int q = quantity(random);
        result << TransactionItemDelegate(QStringLiteral("ITEM %1").arg(k), year.itemIds[k], QString(),
                                          QStringLiteral("50.00"), year.unitName, QString::number(q),
                                          QStringLiteral("0"), QStringLiteral("40.00"), QStringLiteral("45.00"),
                                          QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("18"),
                                          QString::number(45 * q), QStringLiteral("9"), QStringLiteral("9"),
                                          year.lotIds[k], QString(), QStringLiteral("0"), QStringLiteral("0"));
    }
    return result;
}

QString total(const QList<TransactionItemDelegate> &lines)
{
    double sum = 0;
    for (const TransactionItemDelegate &line : lines)
        sum += line.amount.toDouble();
    return QString::number(sum, 'f', 2);
}

bool sale(const Year &year, int number, qint64 timestamp, int lineCount, std::mt19937 &random)
{
    const QList<TransactionItemDelegate> items = lines(year, lineCount, random);
    const QString amount = total(items);
    const QString tax = QString::number(amount.toDouble() * 18 / 118, 'f', 2);
    const QString half = QString::number(tax.toDouble() / 2, 'f', 2);
    return Transaction::instance()->postRetailSale(items, amount, tax, half, half, QStringLiteral("RS-%1").arg(number),
                                                   -1, timestamp, QString(), TaxMode::INCLUSIVE);
}

// 25,000 sales, 5,000 purchases and 2,000 vouchers in time order.
void fillYear(const Year &year)
{
    std::mt19937 random(2024);
    QList<char> kinds;
    for (int i = 0; i < YEAR_SALES; ++i)
        kinds << 's';
    for (int i = 0; i < YEAR_PURCHASES; ++i)
        kinds << 'p';
    for (int i = 0; i < YEAR_VOUCHERS; ++i)
        kinds << 'v';
    std::shuffle(kinds.begin(), kinds.end(), random);
    const qint64 step = qint64(360) * 24 * 3600 * 1000 / kinds.size();
    QHash<qint64, QString> lastPurchase;
    int counters[3] = {0, 0, 0};
    Transaction *t = Transaction::instance();
    for (int i = 0; i < kinds.size(); ++i) {
        const qint64 when = yearStart() + i * step;
        bool ok = true;
        if (kinds[i] == 's') {
            ok = sale(year, ++counters[0], when, 3, random);
        } else if (kinds[i] == 'p') {
            const LedgerDelegate &supplier = year.suppliers[random() % year.suppliers.size()];
            const QList<TransactionItemDelegate> items = lines(year, 5, random);
            const QString entry = QStringLiteral("P/E-%1").arg(++counters[1]);
            ok = t->postPurchase(supplier, items, entry, QStringLiteral("INV-%1").arg(i), when, QString(),
                                 total(items).toDouble(), TaxMode::EXCLUSIVE);
            lastPurchase.insert(supplier.ID, entry);
        } else {
            const bool payment = ++counters[2] % 2;
            const QString entry = QStringLiteral("%1-%2").arg(payment ? "PV" : "RV").arg(counters[2]);
            if (payment) {
                const LedgerDelegate &supplier = year.suppliers[random() % year.suppliers.size()];
                ok = t->postPaymentReceipt({DBLedger::instance()->ledgerById(1)}, {500}, {supplier}, {500}, entry,
                                           when, true, lastPurchase.value(supplier.ID), QString());
            } else {
                const LedgerDelegate &customer = year.customers[random() % year.customers.size()];
                ok = t->postPaymentReceipt({customer}, {300}, {DBLedger::instance()->ledgerById(1)}, {300}, entry, when,
                                           false, QString(), QString());
            }
        }
        if (!ok)
            qFatal("posting %d of the year failed", i);
    }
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

void printRates(const char *what, int lineCount, const Rates &rates)
{
    std::printf("%s, %2d lines %s %12.1f %12.1f %7.2fx   (%.2f ms a sale)\n", what, lineCount,
                std::strlen(what) < 10 ? "        " : "         ", rates.posting, rates.baseline,
                rates.baseline / rates.posting, 1000.0 / rates.posting);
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
        if (QByteArray(argv[i]) == "--journal-mode")
            g_journalMode = QString::fromLatin1(argv[i + 1]).toUpper();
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

    std::printf("cores: %d, SQLite %s, temp folder %s, journal mode %s\n", QThread::idealThreadCount(),
                qPrintable(sqliteVersion(folder.path() + QStringLiteral("/v.DB"))), qPrintable(folder.path()),
                g_journalMode.isEmpty() ? "as the program (DELETE)" : qPrintable(g_journalMode));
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

    const QString full = yearFile(QStringLiteral("full"));
    QFile::copy(masters, full);
    open(full);
    QElapsedTimer building;
    building.start();
    fillYear(year);
    std::printf("\nfull year built through the posting engine in %.1f s (%d documents)\n",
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
