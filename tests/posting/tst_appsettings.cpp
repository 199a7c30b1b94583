/*
 * Checks AppSettings' handling of startup and year files, each test starting from a fresh data
 * directory. It covers which financial-year file the pinned clock names, the seeding of the master
 * and year files, the order of the schema, reading a period from a file name, carrying last year
 * forward into a new file, and refusing damaged, newer or unwritable files. It also checks that a
 * new file appears only when complete and that the lot index is added. TestSupport::ClockPin fixes
 * the time the code reads, and ShellStandIn plays the part of whatever answers signalCreateNewDB.
 * Files are compared through YearFileSupport dumps read over their own connections, so results do
 * not depend on the connection AppSettings holds.
 */
#include "AppSettings.h"
#include "Constants.h"
#include "DBLedger.h"
#include "DBManager.h"
#include "DBMisc.h"
#include "DBProducts.h"
#include "DatabaseProbe.h"
#include "Fixtures.h"
#include "Logger.h"
#include "Platform.h"
#include "SettingsAccess.h"
#include "TestSupport.h"
#include "YearFileSupport.h"
#include "YearSchema.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>

#include <memory>

using TestSupport::indiaTime;
using YearFileSupport::dump;
using YearFileSupport::tableRows;

namespace {

// A year file covers 1 April to 31 March and is named by both dates as ddmmyyyy.
const QString YEAR_2024 = QStringLiteral("01042024-31032025.DB");
const QString YEAR_2025 = QStringLiteral("01042025-31032026.DB");

// Stands in for the main window: its slot is connected directly, informs
// nobody and runs the carry-forward before the signal returns.
class ShellStandIn : public QObject
{
public:
    explicit ShellStandIn(bool runCarryForward)
    {
        // Qt::DirectConnection runs the slot inside the emit, so announced and carryForwardResult
        // are already set when openStartUpDatabases returns.
        connect(AppSettings::instance(), &AppSettings::signalCreateNewDB, this, [this, runCarryForward] {
            ++announced;
            if (runCarryForward)
                carryForwardResult = AppSettings::instance()->copyPreviousYearData();
        }, Qt::DirectConnection);
    }
    int announced = 0;
    bool carryForwardResult = false;
};

// This is midnight of 1 April, India time, in ms, the TIMESTAMP an opening row of that year must
// carry.
qint64 aprilFirst(int year)
{
    return indiaTime(year, 4, 1, 0, 0, 0).toMSecsSinceEpoch();
}

QString inData(const QString &name)
{
    return TestSupport::dataDirectory() + QLatin1Char('/') + name;
}

QStringList leftovers()
{
    // QDir::Files lists only files, so folders do not count. What is left after removing the three
    // expected names are strays, such as a ".BUILDING" file.
    QStringList names = QDir(TestSupport::dataDirectory()).entryList(QDir::Files);
    names.removeAll(Constants::MASTER_DB);
    names.removeAll(YEAR_2024);
    names.removeAll(YEAR_2025);
    return names;
}

// Only entries at or after index since count, so callers read the log size just before the step
// they check. Level 6 is taken as an error here.
QList<LogEntry> errorsLogged(int since)
{
    QList<LogEntry> errors;
    const QList<LogEntry> all = Logger::instance()->entries();
    for (int i = since; i < all.size(); ++i)
        if (all.at(i).level == 6)
            errors << all.at(i);
    return errors;
}

// Last year's file as a trader leaves it: masters, postings' totals on the
// ledgers, lots whose balance moved, customers and transaction rows.
struct PreviousYear
{
    qint64 soldLot = 0;
    qint64 debtor = 0;
    qint64 creditor = 0;
};

PreviousYear fillPreviousYear()
{
    PreviousYear made;
    // The default item's lot has opening stock 10. The oil gets a second lot, and both oil lots
    // get their balances set below.
    Fixtures::makeItem();
    Fixtures::ItemFields oil;
    oil.name = QStringLiteral("MUSTARD OIL 1L");
    oil.company = QStringLiteral("DHARA");
    oil.unit = QStringLiteral("BTL");
    oil.category = QStringLiteral("EDIBLE OIL");
    oil.rack = QStringLiteral("B7");
    oil.hsnCode = QStringLiteral("1514");
    oil.igst = QStringLiteral("5");
    oil.openingStock = QStringLiteral("24");
    const Fixtures::ItemFixture oilItem = Fixtures::makeItem(oil);
    ItemStockDelegate lot = oilItem.stock;
    lot.ID = 0;
    lot.BATCH_NO = QStringLiteral("00002");
    lot.OPENING_STOCK = QStringLiteral("12");
    lot.BALANCE_STOCK = QString();
    made.soldLot = Fixtures::makeStockLot(lot).ID;
    // The balances these calls leave become the lots' opening stock in the carried-forward year.
    // The checks expect 5 for this lot and -3 for the oil's first lot.
    DBProducts::instance()->updateBalanceStock(made.soldLot, QStringLiteral("5"));
    DBProducts::instance()->updateBalanceStock(oilItem.stock.ID, QStringLiteral("-3"));

    DBLedger *ledgers = DBLedger::instance();
    // Opening debit 100.00, plus a debit of 250.50, less a credit of 400.00, leaves a net of
    // -49.50. The new year must open this ledger with a credit of 49.50.
    const LedgerDelegate debtor = Fixtures::makeLedger(QStringLiteral("RAVI TRADERS"), LedgerGroupName::SUNDRY_DEBTORS,
                                                       QStringLiteral("100.00"));
    ledgers->addToLedgerBalance(debtor, true, QStringLiteral("250.50"));
    ledgers->addToLedgerBalance(debtor, false, QStringLiteral("400.00"));
    // Opening credit 1000.00 less a debit of 300.00 leaves a credit of 700.00. Cash (ID 1) gets a
    // debit of 1234.56, which becomes its new opening debit.
    const LedgerDelegate creditor = Fixtures::makeLedger(
        QStringLiteral("MEHTA SUPPLIERS"), LedgerGroupName::SUNDRY_CREDITORS, QStringLiteral("0.00"),
        QStringLiteral("1000.00"));
    ledgers->addToLedgerBalance(creditor, true, QStringLiteral("300.00"));
    ledgers->addToLedgerBalance(ledgers->ledgerById(1), true, QStringLiteral("1234.56"));
    made.debtor = debtor.ID;
    made.creditor = creditor.ID;

    CustomerDelegate customer;
    // The quotes in the name and the comma in the address must come through the copy unchanged,
    // since the customer rows are compared with the old file.
    customer.CUSTOMER_NAME = QStringLiteral("ANITA \"RANI\" DESAI");
    customer.MOBILE = QStringLiteral("9876543210");
    customer.ADDRESS = QStringLiteral("12, MG ROAD");
    DBMisc::instance()->insertCustomer(customer);

    // These rows are written straight through DBManager and dated in the old year. The new year
    // must start without them, holding only its opening rows.
    DBManager::writeRecord(DBManager::Insert, Table::ACCOUNT_TRANSACTIONS,
                           {{Column::LEDGER_ID, qint64(1)}, {Column::TRANSACTION_TYPE, RowKind::RETAIL_SALE},
                            {Column::ENTRY_NO, QStringLiteral("RS1")}, {Column::AMOUNT, QStringLiteral("90.00")},
                            {Column::BALANCE_AMOUNT, QStringLiteral("90.00")},
                            {Column::TIMESTAMP, indiaTime(2024, 6, 10).toMSecsSinceEpoch()}});
    DBManager::writeRecord(DBManager::Insert, Table::STOCK_TRANSACTIONS,
                           {{Column::ITEM_ID, oilItem.item.ID}, {Column::STOCK_ID, oilItem.stock.ID},
                            {Column::TRANSACTION_TYPE, RowKind::RETAIL_SALE}, {Column::ENTRY_NO, QStringLiteral("RS1")},
                            {Column::TIMESTAMP, indiaTime(2024, 6, 10).toMSecsSinceEpoch()}});
    return made;
}

bool canWriteTo(const QString &path)
{
    // A folder is writable when a probe file can be created in it. The probe is removed whether or
    // not it opened.
    if (QFileInfo(path).isDir()) {
        QFile probe(path + QStringLiteral("/write-probe"));
        const bool ok = probe.open(QIODevice::WriteOnly);
        probe.remove();
        return ok;
    }
    QFile file(path);
    return file.open(QIODevice::ReadWrite);
}

// Takes the right to write a file or folder away (or gives it back). The
// permission bits do not stop the superuser, so the immutable flag is
// tried too. False when the path stays writable.
bool setWritable(const QString &path, bool writable)
{
    const bool folder = QFileInfo(path).isDir();
    // A folder keeps its execute bits, so it can still be entered and read while it cannot be
    // written.
    const QFile::Permissions readOnly = QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup | QFile::ReadOther
                                        | (folder ? QFile::ExeOwner | QFile::ExeUser | QFile::ExeGroup | QFile::ExeOther
                                                  : QFile::Permissions());
    if (writable) {
        // The immutable flag is cleared first, because an immutable file's permissions cannot be
        // changed.
        QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), path});
        QFile::setPermissions(path, readOnly | QFile::WriteOwner | QFile::WriteUser);
        return canWriteTo(path);
    }
    QFile::setPermissions(path, readOnly);
    // chattr is tried only when the permission bits alone left the path writable. The result is
    // true only when writing now fails.
    if (canWriteTo(path))
        QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path});
    return !canWriteTo(path);
}

} // namespace

class TestAppSettings : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void yearOfTheClock_data();
    void yearOfTheClock();
    void firstStartSeedsBothFilesAndASecondStartAddsNothing();
    void schemaIsCreatedInItsOrder();
    void periodText_data();
    void periodText();
    void oddFileNameLeavesThePeriod();
    void anotherYearCanBeOpened();
    void databaseListNewestFirst();
    void listsReadBackAsStored_data();
    void listsReadBackAsStored();
    void carryForwardOfLastYear_data();
    void carryForwardOfLastYear();
    void failedCarryForwardLeavesNoFileAndIsRetried_data();
    void failedCarryForwardLeavesNoFileAndIsRetried();
    void carryForwardIsRefusedOutsideANewYear();
    void initFinishedIsSignalledOnce();
    void existingYearIsCompletedOrRefused_data();
    void existingYearIsCompletedOrRefused();
    void unwritableYearIsRefusedWhenOpened_data();
    void unwritableYearIsRefusedWhenOpened();
    void newYearAppearsOnlyWhenComplete();
    void yearFilesGetTheLotIndex_data();
    void yearFilesGetTheLotIndex();
};

void TestAppSettings::init()
{
    // The connection is closed before the folder is wiped, so no open file survives into the next
    // test.
    DBManager::closeDatabase();
    TestSupport::freshDataDirectory();
}

void TestAppSettings::yearOfTheClock_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("previous");
    QTest::addColumn<QString>("period");
    QTest::addColumn<int>("startYear");

    // The rows check both edges of the year: 31 March 23:59:59 still belongs to the year begun the
    // April before, and 1 April 00:00:00 starts the next one. January to March also belong to the
    // year begun the previous April.
    QTest::newRow("15 May 2025") << indiaTime(2025, 5, 15) << YEAR_2025 << YEAR_2024 << "01/04/2025-31/03/2026" << 2025;
    QTest::newRow("15 February 2025") << indiaTime(2025, 2, 15) << YEAR_2024 << "01042023-31032024.DB"
                                      << "01/04/2024-31/03/2025" << 2024;
    QTest::newRow("31 March 23:59:59") << indiaTime(2025, 3, 31, 23, 59, 59) << YEAR_2024 << "01042023-31032024.DB"
                                       << "01/04/2024-31/03/2025" << 2024;
    QTest::newRow("1 April 00:00:00") << indiaTime(2025, 4, 1, 0, 0, 0) << YEAR_2025 << YEAR_2024
                                      << "01/04/2025-31/03/2026" << 2025;
    QTest::newRow("1 January 00:00:00") << indiaTime(2025, 1, 1, 0, 0, 0) << YEAR_2024 << "01042023-31032024.DB"
                                        << "01/04/2024-31/03/2025" << 2024;
    QTest::newRow("31 December 23:59:59") << indiaTime(2024, 12, 31, 23, 59, 59) << YEAR_2024
                                          << "01042023-31032024.DB" << "01/04/2024-31/03/2025" << 2024;
}

// The year is named by the injected clock, and the first year's cash
// opening row is dated at the start of that year, also from January to March.
void TestAppSettings::yearOfTheClock()
{
    QFETCH(QDateTime, now);
    QFETCH(QString, current);
    QFETCH(QString, previous);
    QFETCH(QString, period);
    QFETCH(int, startYear);
    // The pinned time lasts until pin leaves scope at the end of the test.
    TestSupport::ClockPin pin(now);

    QCOMPARE(AppSettings::currentFinancialYearFileName(), current);
    AppSettings *settings = AppSettings::instance();
    QVERIFY(settings->openStartUpDatabases());
    QCOMPARE(settings->currentYearFileName(), current);
    QCOMPARE(settings->currentYearFilePath(), inData(current));
    QCOMPARE(settings->previousYearFileName(), previous);
    QCOMPARE(settings->previousYearFilePath(), inData(previous));
    QCOMPARE(settings->financialYearPeriod(), period);
    QVERIFY(QFileInfo(inData(current)).isFile());
    QCOMPARE(DBManager::currentConnectionName(), current);
    // Even with the clock in February 2025, the cash opening row is dated 1 April 2024, the start
    // of the year the clock falls in.
    QCOMPARE(DatabaseProbe::value(inData(current), "SELECT TIMESTAMP FROM ACCOUNT_TRANSACTIONS WHERE LEDGER_ID = 1")
                 .toLongLong(),
             aprilFirst(startYear));
}

void TestAppSettings::firstStartSeedsBothFilesAndASecondStartAddsNothing()
{
    TestSupport::ClockPin pin(indiaTime(2024, 9, 6));
    AppSettings *settings = AppSettings::instance();
    // On a first start there is no previous year, so nothing announces a new year.
    QSignalSpy announced(settings, &AppSettings::signalCreateNewDB);
    QSignalSpy progress(settings, &AppSettings::signalInitProgress);
    QVERIFY(settings->openStartUpDatabases());
    QCOMPARE(announced.count(), 0);
    // Three progress steps are reported, and the last carries 3.
    QCOMPARE(progress.count(), 3);
    QCOMPARE(progress.at(2).at(0).toInt(), 3);

    const QString master = AppSettings::masterDatabasePath();
    const QString year = inData(YEAR_2024);
    QCOMPARE(master, inData(Constants::MASTER_DB));
    QVERIFY(DatabaseProbe::value(master, "SELECT COUNT(*) FROM STATES").toInt() > 0);
    QCOMPARE(DatabaseProbe::value(master, "SELECT COUNT(*) FROM USER_INFORMATION").toInt(), 1);
    QVERIFY(DatabaseProbe::value(master, "SELECT COUNT(*) FROM DEFAULT_HOTKEY").toInt() > 0);

    // The seeded ledgers take IDs 1 to 5 in this order. Other tests use ID 1 as the cash ledger.
    QCOMPARE(tableRows(year, Table::LEDGERS, "ID, LEDGER_NAME"),
             QStringList({"1|CASH", "2|GST", "3|CGST", "4|SGST", "5|PRODUCTION DEPARTMENT"}));
    QCOMPARE(tableRows(year, Table::HSN_CODES, "ID").value(0), QString("1"));
    QCOMPARE(tableRows(year, Table::CATEGORIES, "CATEGORY_NAME"), QStringList({"NONE"}));
    QCOMPARE(tableRows(year, Table::RACK_NUMBERS, "RACK_NUMBER"), QStringList({"NONE"}));
    // The only transaction is the cash opening row at 0.00. Seeding leaves no audit rows, although
    // the triggers exist.
    QCOMPARE(tableRows(year, Table::ACCOUNT_TRANSACTIONS, "LEDGER_ID, TRANSACTION_TYPE, AMOUNT"),
             QStringList({"1|Opening|0.00"}));
    QCOMPARE(DatabaseProbe::value(year, "SELECT COUNT(*) FROM AUDIT_TRAIL_TABLE").toInt(), 0);
    QVERIFY(DatabaseProbe::value(year, "SELECT COUNT(*) FROM sqlite_master WHERE type='trigger'").toInt() > 0);
    // user_version 1 is the schema version this program writes. A file with a higher one is
    // refused, as a later test shows.
    QCOMPARE(DatabaseProbe::value(year, "PRAGMA user_version").toInt(), 1);

    const QStringList masterRows = dump(master);
    const QStringList yearRows = dump(year);
    // A second start must leave both files identical row for row, announce nothing and leave no
    // stray files.
    QVERIFY(settings->openStartUpDatabases());
    QCOMPARE(dump(master), masterRows);
    QCOMPARE(dump(year), yearRows);
    QCOMPARE(announced.count(), 0);
    QCOMPARE(leftovers(), QStringList());
}

// The tables are created in their fixed order and the audit triggers after
// all of them (a carried-forward year's copied rows must not reach them).
void TestAppSettings::schemaIsCreatedInItsOrder()
{
    TestSupport::ClockPin pin(indiaTime(2024, 9, 6));
    QVERIFY(AppSettings::instance()->openCompanyDatabase(YEAR_2024));
    const QString year = inData(YEAR_2024);
    QStringList tables;
    // In sqlite_master, rowid follows creation order. sqlite_sequence is left out because SQLite
    // creates it by itself.
    for (const QVariantList &row : DatabaseProbe::rows(
             year, "SELECT name FROM sqlite_master WHERE type='table' AND name != 'sqlite_sequence' ORDER BY rowid"))
        tables << row.value(0).toString();
    QCOMPARE(tables, QStringList({"GST_TYPES", "COMPANIES", "CATEGORIES", "RACK_NUMBERS", "UNITS", "HSN_CODES", "ITEMS",
                                  "ITEMS_STOCK", "LEDGER_GROUPS", "LEDGERS", "STOCK_TRANSACTIONS",
                                  "ACCOUNT_TRANSACTIONS", "CUSTOMERS_DETAILS", "AUDIT_TRAIL_TABLE"}));
    const qint64 auditTable =
        DatabaseProbe::value(year, "SELECT rowid FROM sqlite_master WHERE name='AUDIT_TRAIL_TABLE'").toLongLong();
    const qint64 firstTrigger =
        DatabaseProbe::value(year, "SELECT MIN(rowid) FROM sqlite_master WHERE type='trigger'").toLongLong();
    // Every trigger was created after the audit table.
    QVERIFY(firstTrigger > auditTable);
}

void TestAppSettings::periodText_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("period");
    QTest::newRow("year file") << YEAR_2024 << "01/04/2024-31/03/2025";
    QTest::newRow("without .DB") << "01042030-31032031" << "01/04/2030-31/03/2031";
    // A repeated ".DB" is stripped as well.
    QTest::newRow(".DB twice") << "01042024-31032025.DB.DB" << "01/04/2024-31/03/2025";
    // Pieces that are not numbers read as 00, while the digits that do parse are kept.
    QTest::newRow("pieces that are no numbers") << "xx042024-31aa2025.DB" << "00/04/2024-31/00/2025";
    // A name without two dash-separated dates gives an empty period. That covers the master
    // database and a name with three dash parts.
    QTest::newRow("master database") << Constants::MASTER_DB << "";
    QTest::newRow("three parts") << "01-04-2024.DB" << "";
}

void TestAppSettings::periodText()
{
    QFETCH(QString, fileName);
    QFETCH(QString, period);
    QCOMPARE(AppSettings::periodText(fileName), period);
}

void TestAppSettings::oddFileNameLeavesThePeriod()
{
    TestSupport::ClockPin pin(indiaTime(2024, 9, 6));
    AppSettings *settings = AppSettings::instance();
    QVERIFY(settings->openCompanyDatabase(YEAR_2024));
    // A name that is not a year's can be opened. The period of the year opened before is kept, and
    // there is then no previous year.
    QVERIFY(settings->openCompanyDatabase("SCRATCH.DB"));
    QCOMPARE(settings->financialYearPeriod(), QString("01/04/2024-31/03/2025"));
    QCOMPARE(settings->previousYearFileName(), QString());
    // Names that climb out of the data folder are refused with either separator. The open
    // connection stays on SCRATCH.DB, and no file is created outside the folder.
    QVERIFY(!settings->openCompanyDatabase("../" + YEAR_2024));
    QVERIFY(!settings->openCompanyDatabase("..\\" + YEAR_2024));
    QCOMPARE(DBManager::currentConnectionName(), QString("SCRATCH.DB"));
    QVERIFY(!QFileInfo::exists(TestSupport::dataDirectory() + "/../" + YEAR_2024));
}

void TestAppSettings::anotherYearCanBeOpened()
{
    TestSupport::ClockPin pin(indiaTime(2025, 5, 15));
    AppSettings *settings = AppSettings::instance();
    // With the clock in May 2025, the 2024 file is opened first. The start then builds 2025 and
    // announces it once.
    QVERIFY(settings->openCompanyDatabase(YEAR_2024));
    ShellStandIn shell(true);
    QVERIFY(settings->openStartUpDatabases());
    QCOMPARE(shell.announced, 1);
    const QStringList older = dump(inData(YEAR_2024));

    // Reopening an older year neither changes its rows nor announces a new year again.
    // openYearFilePath follows the file that was opened, not the current year.
    QVERIFY(settings->openCompanyDatabase(YEAR_2024));
    QCOMPARE(DBManager::currentConnectionName(), YEAR_2024);
    QCOMPARE(settings->financialYearPeriod(), QString("01/04/2024-31/03/2025"));
    QCOMPARE(settings->openYearFilePath(), inData(YEAR_2024));
    QVERIFY(DBLedger::instance()->ledgerExists("CASH"));
    QCOMPARE(dump(inData(YEAR_2024)), older);
    QCOMPARE(shell.announced, 1);
}

void TestAppSettings::databaseListNewestFirst()
{
    const QString folder = TestSupport::dataDirectory();
    // Only files named like a year file are listed, without ".DB" and newest first. The master
    // database, the ".BUILDING" file, notes.txt, the LOGGER folder and a folder named like a year
    // file are all left out.
    for (const QString &name : {QString("01042023-31032024.DB"), YEAR_2024, Constants::MASTER_DB,
                                QString("01042025-31032026.DB.BUILDING"), QString("notes.txt")})
        TestSupport::writeFile(folder + "/" + name, "x");
    QDir(folder).mkpath("LOGGER");
    QDir(folder).mkpath("01042019-31032020.DB");
    QCOMPARE(AppSettings::instance()->databaseList(), QStringList({"01042024-31032025", "01042023-31032024"}));
}

void TestAppSettings::listsReadBackAsStored_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("lines");
    // The comma and the ampersand must come back unchanged.
    const QStringList terms = {"Goods once sold will not be taken back.", "Subject to Pune jurisdiction, E&OE"};
    for (const QString &key : {SettingKey::TERMS_AND_CONDITIONS_PURCHASE, SettingKey::TERMS_AND_CONDITIONS_RETAILSALE,
                               SettingKey::TERMS_AND_CONDITIONS_WHOLESALE, SettingKey::RECENT_ITEMS}) {
        QTest::newRow(qPrintable(key + " two lines")) << key << terms;
        QTest::newRow(qPrintable(key + " one line")) << key << QStringList({"New Sale (Retail)"});
        QTest::newRow(qPrintable(key + " empty")) << key << QStringList();
    }
}

void TestAppSettings::listsReadBackAsStored()
{
    QFETCH(QString, key);
    QFETCH(QStringList, lines);
    // Settings are cleared so that every key starts out empty.
    TestSupport::clearSettings();
    AppSettings *settings = AppSettings::instance();
    using Getter = QStringList (AppSettings::*)() const;
    using Setter = void (AppSettings::*)(const QStringList &);
    // Each key is paired with its getter and setter, so one row can check its own key and then the
    // other three.
    const QMap<QString, QPair<Getter, Setter>> access = {
        {SettingKey::TERMS_AND_CONDITIONS_PURCHASE,
         {&AppSettings::purchaseTermsAndConditions, &AppSettings::setPurchaseTermsAndConditions}},
        {SettingKey::TERMS_AND_CONDITIONS_RETAILSALE,
         {&AppSettings::retailSaleTermsAndConditions, &AppSettings::setRetailSaleTermsAndConditions}},
        {SettingKey::TERMS_AND_CONDITIONS_WHOLESALE,
         {&AppSettings::wholeSaleTermsAndConditions, &AppSettings::setWholeSaleTermsAndConditions}},
        {SettingKey::RECENT_ITEMS, {&AppSettings::recentItems, &AppSettings::setRecentItems}}};
    const auto pair = access.value(key);
    QCOMPARE((settings->*pair.first)(), QStringList());
    (settings->*pair.second)(lines);
    QCOMPARE((settings->*pair.first)(), lines);
    // A top-level key, read by other parts without the SETTINGS group.
    QCOMPARE(getSetting(key, QString()).toStringList(), lines);
    QVERIFY(!getSetting(key, SettingKey::SETTINGS).isValid());
    // Setting one list leaves the others empty.
    for (const auto &other : access.keys())
        if (other != key)
            QCOMPARE((settings->*access.value(other).first)(), QStringList());
}

void TestAppSettings::carryForwardOfLastYear_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<bool>("slotRunsIt");
    QTest::newRow("May, the shell's slot carries forward") << indiaTime(2025, 5, 15) << true;
    QTest::newRow("February, the shell's slot carries forward") << indiaTime(2026, 2, 20) << true;
    // With nothing connected, the same results are expected, so the carry-forward does not depend
    // on a slot running it.
    QTest::newRow("nothing connected to the signal") << indiaTime(2025, 4, 1, 0, 0, 1) << false;
}

void TestAppSettings::carryForwardOfLastYear()
{
    QFETCH(QDateTime, now);
    QFETCH(bool, slotRunsIt);
    AppSettings *settings = AppSettings::instance();
    PreviousYear previous;
    {
        TestSupport::ClockPin pin(indiaTime(2024, 6, 10));
        QVERIFY(settings->openCompanyDatabase(YEAR_2024));
        previous = fillPreviousYear();
    }
    const QString oldFile = inData(YEAR_2024);
    const QString newFile = inData(YEAR_2025);
    // The old file is closed so it can be dumped as stored before the new year is built.
    DBManager::closeDatabase();
    const QStringList oldRows = dump(oldFile);

    TestSupport::ClockPin pin(now);
    std::unique_ptr<ShellStandIn> shell(slotRunsIt ? new ShellStandIn(true) : nullptr);
    QVERIFY(settings->openStartUpDatabases());
    if (shell) {
        QCOMPARE(shell->announced, 1);
        QVERIFY(shell->carryForwardResult);
    }
    QCOMPARE(settings->financialYearPeriod(), QString("01/04/2025-31/03/2026"));
    QCOMPARE(DBManager::currentConnectionName(), YEAR_2025);
    // Building the new year must not change the old file.
    QCOMPARE(dump(oldFile), oldRows);
    QCOMPARE(leftovers(), QStringList());

    // The master tables are copied row for row, IDs included.
    for (const QString &table : {Table::ITEMS, Table::CATEGORIES, Table::HSN_CODES, Table::COMPANIES,
                                 Table::CUSTOMERS_DETAILS, Table::RACK_NUMBERS, Table::UNITS, Table::GST_TYPES,
                                 Table::LEDGER_GROUPS})
        QCOMPARE(tableRows(newFile, table), tableRows(oldFile, table));
    const QString lotColumns = "ID, ITEM_ID, BATCH_NO, MRP, PURCHASE_RATE, SALE_RATE, BALANCE_STOCK";
    QCOMPARE(tableRows(newFile, Table::ITEMS_STOCK, lotColumns), tableRows(oldFile, Table::ITEMS_STOCK, lotColumns));
    // Each lot opens the new year with the old balance: the default lot's 10, then -3 and 5.
    QCOMPARE(tableRows(newFile, Table::ITEMS_STOCK, "ID, OPENING_STOCK"),
             QStringList({"1|10", "2|-3", QString("%1|5").arg(previous.soldLot)}));

    // Openings come from the net of each ledger's old totals, on the side of that net, and DEBIT
    // and CREDIT start again at 0.00. RAVI TRADERS: 100.00 + 250.50 - 400.00 = -49.50, so a credit
    // of 49.50.
    QCOMPARE(tableRows(newFile, Table::LEDGERS, "ID, LEDGER_NAME, OPENING_DEBIT, OPENING_CREDIT, DEBIT, CREDIT"),
             QStringList({"1|CASH|1234.56|0.00|0.00|0.00", "2|GST|0.00|0.00|0.00|0.00", "3|CGST|0.00|0.00|0.00|0.00",
                          "4|SGST|0.00|0.00|0.00|0.00", "5|PRODUCTION DEPARTMENT|0.00|0.00|0.00|0.00",
                          QString("%1|RAVI TRADERS|0.00|49.50|0.00|0.00").arg(previous.debtor),
                          QString("%1|MEHTA SUPPLIERS|0.00|700.00|0.00|0.00").arg(previous.creditor)}));
    const QString opening = QString::number(aprilFirst(2025));
    // There is one opening row per ledger, dated 1 April 2025, with debits positive and credits
    // negative, so -49.50 and -700.00.
    QCOMPARE(tableRows(newFile, Table::ACCOUNT_TRANSACTIONS,
                       "LEDGER_ID, TRANSACTION_TYPE, ENTRY_NO, AMOUNT, BALANCE_AMOUNT, TIMESTAMP"),
             QStringList({"1|Opening|OPENING|1234.56|1234.56|" + opening, "2|Opening|OPENING|0.00|0.00|" + opening,
                          "3|Opening|OPENING|0.00|0.00|" + opening, "4|Opening|OPENING|0.00|0.00|" + opening,
                          "5|Opening|OPENING|0.00|0.00|" + opening,
                          QString("%1|Opening|OPENING|-49.50|-49.50|").arg(previous.debtor) + opening,
                          QString("%1|Opening|OPENING|-700.00|-700.00|").arg(previous.creditor) + opening}));
    // No stock or account rows of the old year and no audit rows are carried over.
    QCOMPARE(tableRows(newFile, Table::STOCK_TRANSACTIONS), QStringList());
    QCOMPARE(tableRows(newFile, "AUDIT_TRAIL_TABLE"), QStringList());
    // The item whose unit the operator added is still listed.
    QCOMPARE(DBProducts::instance()->items("MUSTARD", QString(), QString()).size(), 1);

    // The carried-forward year is complete: a later start changes nothing.
    const QStringList newRows = dump(newFile);
    // Because the new year is complete, a later start neither rebuilds it nor announces it again.
    QVERIFY(settings->openStartUpDatabases());
    QCOMPARE(dump(newFile), newRows);
    if (shell)
        QCOMPARE(shell->announced, 1);
    // Its triggers work from here on.
    QVERIFY(DBLedger::instance()->addToLedgerBalance(DBLedger::instance()->ledgerById(1), true, "1.00"));
    QVERIFY(DatabaseProbe::value(newFile, "SELECT COUNT(*) FROM AUDIT_TRAIL_TABLE").toInt() > 0);
}

void TestAppSettings::failedCarryForwardLeavesNoFileAndIsRetried_data()
{
    QTest::addColumn<QString>("breakIt");
    QTest::addColumn<QString>("repairIt");
    // An extra column in the old RACK_NUMBERS breaks the copy of that table, per the row's name.
    // Dropping the column repairs it.
    QTest::newRow("the last master table cannot be copied")
        << "ALTER TABLE RACK_NUMBERS ADD COLUMN SHELF_COLOUR TEXT" << "ALTER TABLE RACK_NUMBERS DROP COLUMN SHELF_COLOUR";
    // Moving the ledger's GROUP_ID out of range leaves it in no group. Moving it back repairs it.
    QTest::newRow("a ledger outside every group")
        << "UPDATE LEDGERS SET GROUP_ID = GROUP_ID + 1000 WHERE LEDGER_NAME = 'RAVI TRADERS'"
        << "UPDATE LEDGERS SET GROUP_ID = GROUP_ID - 1000 WHERE LEDGER_NAME = 'RAVI TRADERS'";
}

void TestAppSettings::failedCarryForwardLeavesNoFileAndIsRetried()
{
    QFETCH(QString, breakIt);
    QFETCH(QString, repairIt);
    AppSettings *settings = AppSettings::instance();
    {
        TestSupport::ClockPin pin(indiaTime(2024, 6, 10));
        QVERIFY(settings->openCompanyDatabase(YEAR_2024));
        fillPreviousYear();
    }
    DBManager::closeDatabase();
    const QString oldFile = inData(YEAR_2024);
    // The damage is done over a connection of the probe's own, while AppSettings has the file
    // closed.
    QVERIFY(DatabaseProbe::exec(oldFile, breakIt));
    const QStringList oldRows = dump(oldFile);

    TestSupport::ClockPin pin(indiaTime(2025, 5, 15));
    ShellStandIn shell(true);
    const int logged = Logger::instance()->entries().size();
    // The start fails even though the slot ran. No new year file and no stray file remain, no
    // connection stays open, and the old file is unchanged.
    QVERIFY(!settings->openStartUpDatabases());
    QCOMPARE(shell.announced, 1);
    QVERIFY(!shell.carryForwardResult);
    QVERIFY(!QFileInfo::exists(inData(YEAR_2025)));
    QCOMPARE(leftovers(), QStringList());
    QCOMPARE(DBManager::currentConnectionName(), QString());
    QCOMPARE(dump(oldFile), oldRows);
    // The logged error must name the year file that could not be built.
    bool reported = false;
    for (const LogEntry &entry : errorsLogged(logged))
        reported = reported || entry.text.contains(YEAR_2025);
    QVERIFY(reported);

    // What a crash in the middle of an attempt would leave: a half-built
    // file and its journal. They are no year file and must not survive.
    TestSupport::writeFile(inData(YEAR_2025 + ".BUILDING"), "half built");
    TestSupport::writeFile(inData(YEAR_2025 + ".BUILDING-journal"), "stale journal");
    // The stray files are not listed as a year.
    QCOMPARE(settings->databaseList(), QStringList({"01042024-31032025"}));
    QVERIFY(DatabaseProbe::exec(oldFile, repairIt));
    // After the repair, the next start retries. It removes the stray files, announces a second
    // time and copies everything.
    QVERIFY(settings->openStartUpDatabases());
    QCOMPARE(leftovers(), QStringList());
    QCOMPARE(shell.announced, 2);
    QVERIFY(shell.carryForwardResult);
    // Equal counts mean that each ledger got exactly its one opening row.
    QCOMPARE(DatabaseProbe::value(inData(YEAR_2025), "SELECT COUNT(*) FROM ACCOUNT_TRANSACTIONS").toInt(),
             DatabaseProbe::value(inData(YEAR_2025), "SELECT COUNT(*) FROM LEDGERS").toInt());
    QCOMPARE(tableRows(inData(YEAR_2025), Table::RACK_NUMBERS, "RACK_NUMBER"),
             tableRows(oldFile, Table::RACK_NUMBERS, "RACK_NUMBER"));
}

void TestAppSettings::carryForwardIsRefusedOutsideANewYear()
{
    TestSupport::ClockPin pin(indiaTime(2025, 5, 15));
    AppSettings *settings = AppSettings::instance();
    QVERIFY(settings->openCompanyDatabase(YEAR_2024));
    fillPreviousYear();
    ShellStandIn shell(true);
    QVERIFY(settings->openStartUpDatabases());
    // A change is posted in the new year before the second copy is asked for.
    QVERIFY(DBLedger::instance()->addToLedgerBalance(DBLedger::instance()->ledgerById(1), true, "10.00"));
    const QStringList rows = dump(inData(YEAR_2025));
    // The new year already exists and has been used, so copying again is refused and its rows stay
    // as they were.
    QVERIFY(!settings->copyPreviousYearData());
    QCOMPARE(dump(inData(YEAR_2025)), rows);
}

void TestAppSettings::initFinishedIsSignalledOnce()
{
    AppSettings *settings = AppSettings::instance();
    QSignalSpy finished(settings, &AppSettings::signalInitFinished);
    QElapsedTimer clock;
    clock.start();
    // Two requests before the timer fires give a single signal, no earlier than about 100 ms. The
    // check allows 90 ms for timer precision.
    settings->scheduleInitFinished(100);
    settings->scheduleInitFinished(100);
    QVERIFY(finished.wait(10000));
    QVERIFY(clock.elapsed() >= 90);
    // A request after the signal has fired brings no second one.
    settings->scheduleInitFinished(10);
    // Past the second 100 ms call and the 10 ms one.
    QVERIFY(TestSupport::runTimersStartedBefore(100));
    QCOMPARE(finished.count(), 1);
}

// An existing year file lacking a table gets it, together with whatever else
// it lacks, in one transaction; a file that cannot be completed, or that a
// newer program wrote, is refused and left as it was.
void TestAppSettings::existingYearIsCompletedOrRefused_data()
{
    QTest::addColumn<QStringList>("damage");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QString>("reason");
    // Both dropped tables are created again, and the file opens.
    QTest::newRow("two tables missing") << QStringList{"DROP TABLE CUSTOMERS_DETAILS", "DROP TABLE RACK_NUMBERS"}
                                        << true << QString();
    // An index now holds the name CUSTOMERS_DETAILS, so the table cannot be created. The open
    // fails with "lacks tables", and the other missing table is not added either.
    QTest::newRow("a missing table that cannot be made")
        << QStringList{"DROP TABLE RACK_NUMBERS", "DROP TABLE CUSTOMERS_DETAILS",
                       "CREATE INDEX CUSTOMERS_DETAILS ON UNITS (UNIT_NAME)"}
        << false << "lacks tables";
    // A user_version above 1 counts as a file written by a newer program.
    QTest::newRow("written by a newer program") << QStringList{"PRAGMA user_version = 2"} << false << "newer";
}

void TestAppSettings::existingYearIsCompletedOrRefused()
{
    QFETCH(QStringList, damage);
    QFETCH(bool, opens);
    QFETCH(QString, reason);
    TestSupport::ClockPin pin(indiaTime(2024, 6, 10));
    AppSettings *settings = AppSettings::instance();
    QVERIFY(settings->openCompanyDatabase(YEAR_2024));
    DBManager::closeDatabase();
    const QString year = inData(YEAR_2024);
    for (const QString &statement : damage)
        QVERIFY(DatabaseProbe::exec(year, statement));
    const QStringList rows = dump(year);
    const int version = DatabaseProbe::value(year, "PRAGMA user_version").toInt();

    const int logged = Logger::instance()->entries().size();
    QCOMPARE(settings->openCompanyDatabase(YEAR_2024), opens);
    // user_version is unchanged whether the file was completed or refused.
    QCOMPARE(DatabaseProbe::value(year, "PRAGMA user_version").toInt(), version);
    if (opens) {
        QVERIFY(settings->openError().isEmpty());
        QVERIFY(DBManager::tableExists(Table::CUSTOMERS_DETAILS));
        QVERIFY(DBManager::tableExists(Table::RACK_NUMBERS));
        // The recreated RACK_NUMBERS gets its seed row NONE.
        QCOMPARE(tableRows(year, Table::RACK_NUMBERS, "RACK_NUMBER"), QStringList({"NONE"}));
        return;
    }
    // The refusal gives both the reason and the file's path, is logged as an error, leaves no
    // connection and leaves every row as it was.
    QVERIFY2(settings->openError().contains(reason), qPrintable(settings->openError()));
    QVERIFY(settings->openError().contains(year));
    QVERIFY(!errorsLogged(logged).isEmpty());
    QCOMPARE(DBManager::currentConnectionName(), QString());
    QCOMPARE(dump(year), rows);
}

// A year file that cannot be written is refused at once, with the reason,
// rather than at the operator's first save.
void TestAppSettings::unwritableYearIsRefusedWhenOpened_data()
{
    QTest::addColumn<bool>("folder");
    QTest::newRow("read-only file") << false;
    QTest::newRow("read-only folder") << true;
}

void TestAppSettings::unwritableYearIsRefusedWhenOpened()
{
    QFETCH(bool, folder);
    TestSupport::ClockPin pin(indiaTime(2024, 6, 10));
    AppSettings *settings = AppSettings::instance();
    QVERIFY(settings->openCompanyDatabase(YEAR_2024));
    DBManager::closeDatabase();
    const QString year = inData(YEAR_2024);
    // The folder row locks the whole data directory rather than the file itself.
    const QString locked = folder ? TestSupport::dataDirectory() : year;
    const QStringList rows = dump(year);
    // Where the right to write cannot be taken away, it is given back before skipping, so later
    // tests find the folder writable.
    if (!setWritable(locked, false)) {
        setWritable(locked, true);
        QSKIP("this system cannot take the right to write away");
    }
    // The results are kept and writing is allowed again before any check. A failing QVERIFY
    // returns at once and would otherwise leave the path locked.
    const bool opened = settings->openCompanyDatabase(YEAR_2024);
    const QString error = settings->openError();
    const QString connection = DBManager::currentConnectionName();
    DBManager::closeDatabase();
    QVERIFY(setWritable(locked, true));
    QVERIFY(!opened);
    QVERIFY2(error.contains("read-only"), qPrintable(error));
    QCOMPARE(connection, QString());
    QCOMPARE(dump(year), rows);
    // Once writable again, the same file opens.
    QVERIFY(settings->openCompanyDatabase(YEAR_2024));
}

// A new year file is built under another name and appears under its own
// only when complete: when that last step fails there is no year file, and
// the next opening builds it again.
void TestAppSettings::newYearAppearsOnlyWhenComplete()
{
    TestSupport::ClockPin pin(indiaTime(2024, 6, 10));
    AppSettings *settings = AppSettings::instance();
    // The rename override makes the last step fail: moving the finished file to its own name.
    Platform::setRenameOverride([](const QString &, const QString &) { return false; });
    const bool opened = settings->openCompanyDatabase(YEAR_2024);
    Platform::clearRenameOverride();
    QVERIFY(!opened);
    QVERIFY(settings->openError().contains(YEAR_2024));
    // No year file remains, and the file built under the other name is gone too.
    QVERIFY(!QFileInfo::exists(inData(YEAR_2024)));
    QCOMPARE(leftovers(), QStringList());
    QCOMPARE(DBManager::currentConnectionName(), QString());

    // The next open builds the year again in full, and no table is missing.
    QVERIFY(settings->openCompanyDatabase(YEAR_2024));
    QCOMPARE(tableRows(inData(YEAR_2024), Table::LEDGERS, "LEDGER_NAME").size(), 5);
    QVERIFY(YearSchema::missingTables().isEmpty());
}

// A lot's rows before or after a time are found through an index of their
// own. A year file made before the program had it gets it when opened; a
// new year carried forward from such a file is made with it.
void TestAppSettings::yearFilesGetTheLotIndex_data()
{
    QTest::addColumn<QString>("opened");
    QTest::addColumn<QDateTime>("now");
    QTest::newRow("the older file itself, opened again") << YEAR_2024 << indiaTime(2024, 6, 11);
    QTest::newRow("the next year, carried forward from it") << YEAR_2025 << indiaTime(2025, 6, 11);
}

void TestAppSettings::yearFilesGetTheLotIndex()
{
    QFETCH(QString, opened);
    QFETCH(QDateTime, now);
    const QString lotIndex = QStringLiteral("STOCK_TRANSACTIONS_LOT_TIME_INDEX");
    const QString columns = QStringLiteral("SELECT name FROM pragma_index_info('%1') ORDER BY seqno").arg(lotIndex);
    AppSettings *settings = AppSettings::instance();
    {
        TestSupport::ClockPin pin(indiaTime(2024, 6, 10));
        QVERIFY(settings->openCompanyDatabase(YEAR_2024));
        fillPreviousYear();
    }
    DBManager::closeDatabase();
    const QString older = inData(YEAR_2024);
    // Dropping the index makes the older file look like one made before the index existed.
    QVERIFY(DatabaseProbe::exec(older, "DROP INDEX " + lotIndex));
    QVERIFY(DatabaseProbe::storedSchema(older, lotIndex).isEmpty());

    TestSupport::ClockPin pin(now);
    QVERIFY(settings->openCompanyDatabase(opened));
    QCOMPARE(DBManager::currentConnectionName(), opened);
    // The index keys on STOCK_ID, ITEM_ID, TIMESTAMP and ID, in that order.
    QCOMPARE(DatabaseProbe::rows(inData(opened), columns),
             (QList<QVariantList>{{"STOCK_ID"}, {"ITEM_ID"}, {"TIMESTAMP"}, {"ID"}}));
    // Adding the index must leave the file intact.
    QCOMPARE(DatabaseProbe::value(inData(opened), "PRAGMA integrity_check").toString(), QString("ok"));
}

VORNDAL_TEST_MAIN_CORE(TestAppSettings)
#include "tst_appsettings.moc"
