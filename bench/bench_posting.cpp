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

void open(const QString &path)
{
    DBManager::closeDatabase();
    if (!DBManager::openDatabase(QFileInfo(path).fileName(), path))
        qFatal("cannot open %s", qPrintable(path));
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
