/*
 * Tests how the master database is built and seeded when it is opened: the stored CREATE texts,
 * the seeded states, business types and hotkeys, the default printer and user, and that starting
 * again adds nothing. Each test opens its own master file with `openFreshMaster` and reads the
 * file back through `DatabaseProbe`, so the checks see what SQLite stored rather than what
 * `DBMaster` reports. `init` installs two printers before every test, and `cleanup` clears that
 * printer override and the default-user digest setting so no test leaks state into the next.
 * Several tests call `createMasterTables` again on a filled file to check that a second start is
 * idempotent.
 */
#include "tst_dbmaster_support.h"

#include "MasterSchema.h"
#include "SettingsAccess.h"
#include "TransactionGuard.h"

#include <QFile>

using namespace MasterTest;

namespace {

// Short wrapper so the tests read rows as lists of column values. The compared values are `qint64`
// for integer columns.
QList<QVariantList> rowsOf(const QString &path, const QString &sql)
{
    return DatabaseProbe::rows(path, sql);
}

} // namespace

// One private slot per behaviour. The `_data` slots feed the table-driven tests of the same name.
class TestDBMasterSchema : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void storedCreateTexts_data();
    void storedCreateTexts();
    void firstStartCreatesTheTablesButNoPrintFormats();
    void firstStartSeedsStates();
    void firstStartSeedsBusinessTypes();
    void firstStartSeedsHotkeys();
    void firstStartWritesTheDefaultPrinterAndUser();
    void defaultUserDigestComesFromTheSettings();
    void secondStartAddsNoRowAnywhere();
    void defaultPrinterOnlyWhenAPrinterIsInstalled();
    void defaultPrinterIsNeverOverwritten();
    void defaultUserNotRecreatedAfterEveryUserWasDeleted();
    void defaultUserComesWithTheNewTableOnly();
    void emptiedSeedTableIsSeededAgain_data();
    void emptiedSeedTableIsSeededAgain();
    void fullyAssignedHotkeyTableIsNotSeededAgain();
    void seedWithoutItsTableFails_data();
    void seedWithoutItsTableFails();
    void nothingWorksWithoutAnOpenMaster();
};

// Lists `FIRST_PRINTER` before `OTHER_PRINTER` while passing `OTHER_PRINTER` as the second
// argument. `firstStartWritesTheDefaultPrinterAndUser` relies on this order to show which of the
// two ends up in slot 0.
void TestDBMasterSchema::init()
{
    Platform::setPrintersOverride({FIRST_PRINTER, OTHER_PRINTER}, OTHER_PRINTER);
}

void TestDBMasterSchema::cleanup()
{
    // Clearing the digest after every test means a digest set by one test is not used as the
    // default password by later fresh masters.
    Platform::clearPrintersOverride();
    setSetting(SettingKey::DEFAULT_USER_DIGEST, QString(), QString());
}

// Each row holds the exact text SQLite keeps in `sqlite_master`, including odd spacing such as ",
// STATUS" and the trailing space in STATES. Any change to the schema strings, even whitespace,
// fails here.
void TestDBMasterSchema::storedCreateTexts_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("stored");
    QTest::newRow("STATES") << "STATES"
                            << "CREATE TABLE STATES (ID INTEGER PRIMARY KEY AUTOINCREMENT DEFAULT 1,STATE_NAME TEXT "
                               "DEFAULT NULL,STATE_CODE INTEGER DEFAULT 0 )";
    QTest::newRow("BUSINESS_TYPES") << "BUSINESS_TYPES"
                                    << "CREATE TABLE BUSINESS_TYPES (ID INTEGER PRIMARY KEY AUTOINCREMENT DEFAULT "
                                       "1,BUSINESS_TYPE_NAME TEXT DEFAULT NULL)";
    QTest::newRow("COMPANY_INFORMATION")
        << "COMPANY_INFORMATION"
        << "CREATE TABLE COMPANY_INFORMATION (ID INTEGER PRIMARY KEY AUTOINCREMENT DEFAULT 1,COMPANY_NAME TEXT DEFAULT "
           "NULL,ADDRESS TEXT DEFAULT NULL,ADDRESS_ONE TEXT DEFAULT NULL,ADDRESS_TWO TEXT DEFAULT NULL,PINCODE TEXT "
           "DEFAULT NULL,PHONE TEXT DEFAULT NULL,WEBSITE TEXT DEFAULT NULL,EMAIL TEXT DEFAULT NULL,COUNTRY INTEGER "
           "DEFAULT NULL,STATE_ID INTEGER DEFAULT -1,BUISNESS_TYPE TEXT DEFAULT NULL,WORKING_STYLE TEXT DEFAULT "
           "NULL,GSTIN TEXT DEFAULT NULL,FOOD_LICSENCE_NUMBER TEXT DEFAULT NULL,JURISDICTION TEXT DEFAULT "
           "NULL,COMPANY_REGISTRATION TEXT DEFAULT NULL)";
    QTest::newRow("DEALER_INFORMATION")
        << "DEALER_INFORMATION"
        << "CREATE TABLE DEALER_INFORMATION (ID INTEGER PRIMARY KEY AUTOINCREMENT DEFAULT 1,DEALER_NAME TEXT DEFAULT "
           "NULL,ADDRESS TEXT DEFAULT NULL,ADDRESS_ONE TEXT DEFAULT NULL,ADDRESS_TWO TEXT DEFAULT NULL,PINCODE TEXT "
           "DEFAULT NULL,PHONE TEXT DEFAULT NULL,EMAIL TEXT DEFAULT NULL)";
    QTest::newRow("USER_INFORMATION") << "USER_INFORMATION"
                                      << "CREATE TABLE USER_INFORMATION (ID INTEGER PRIMARY KEY AUTOINCREMENT DEFAULT "
                                         "1,USER_NAME TEXT DEFAULT NULL,PASSWORD TEXT DEFAULT NULL)";
    QTest::newRow("DEFAULT_HOTKEY") << "DEFAULT_HOTKEY"
                                    << "CREATE TABLE DEFAULT_HOTKEY (ID INTEGER PRIMARY KEY AUTOINCREMENT DEFAULT "
                                       "1,HOTKEY_NAME TEXT DEFAULT NULL, STATUS TEXT DEFAULT NULL,ORDER_NUMBER INTEGER "
                                       "DEFAULT NULL)";
    QTest::newRow("PRINTER_SETTINGS") << "PRINTER_SETTINGS"
                                      << "CREATE TABLE PRINTER_SETTINGS (PRINTER_ID INTEGER DEFAULT 0,PRINTER_NAME "
                                         "TEXT DEFAULT NULL,PAPER_SIZE TEXT DEFAULT NULL)";
    QTest::newRow("PRINT_FORMAT_SETTINGS") << "PRINT_FORMAT_SETTINGS"
                                           << "CREATE TABLE PRINT_FORMAT_SETTINGS (ID INTEGER PRIMARY KEY "
                                              "AUTOINCREMENT DEFAULT 1,TRANSACTION_TYPE TEXT DEFAULT NULL,PRINT_FORMAT "
                                              "TEXT DEFAULT NULL)";
}

void TestDBMasterSchema::storedCreateTexts()
{
    QFETCH(QString, table);
    QFETCH(QString, stored);
    const QString path = openFreshMaster();
    // The print formats' table comes with their first read.
    DBMaster::instance()->printFormats(QString());
    // `sqlite_master.sql` stores the CREATE statement as it was issued, so this is a byte-for-byte
    // check of the schema text, not a check of column types.
    QCOMPARE(DatabaseProbe::value(path, QStringLiteral("SELECT sql FROM sqlite_master WHERE name = '%1'").arg(table))
                 .toString(),
             stored);
}

void TestDBMasterSchema::firstStartCreatesTheTablesButNoPrintFormats()
{
    const QString path = openFreshMaster();
    // Seven tables, with PRINT_FORMAT_SETTINGS absent because nothing has read print formats yet.
    // The expected list is alphabetical, so `tableNames` must return names in that order.
    QCOMPARE(tableNames(path), QStringList({"BUSINESS_TYPES", "COMPANY_INFORMATION", "DEALER_INFORMATION",
                                            "DEFAULT_HOTKEY", "PRINTER_SETTINGS", "STATES", "USER_INFORMATION"}));
    // Company and dealer tables are created empty; only states, business types, hotkeys, the
    // printer and the user are seeded.
    QCOMPARE(rowCount(path, "COMPANY_INFORMATION"), qint64(0));
    QCOMPARE(rowCount(path, "DEALER_INFORMATION"), qint64(0));
    // The master file keeps no schema version.
    QCOMPARE(DatabaseProbe::value(path, QStringLiteral("PRAGMA user_version")).toInt(), 0);
}

void TestDBMasterSchema::firstStartSeedsStates()
{
    const QString path = openFreshMaster();
    QCOMPARE(rowCount(path, "STATES"), qint64(40));
    // IDs run 1 to 40 with no gaps, so the `state(id)` lookups below address fixed rows.
    QCOMPARE(DatabaseProbe::value(path, "SELECT MIN(ID) || '-' || MAX(ID) FROM STATES").toString(), QString("1-40"));
    const auto state = [&](int id) {
        return rowsOf(path, QStringLiteral("SELECT STATE_NAME, STATE_CODE FROM STATES WHERE ID = %1").arg(id)).value(0);
    };
    // IDs and codes diverge. ID 1 has code 0, ID 23 has code 22 and ID 25 has code 24, while ID 26
    // jumps to code 26 because no state uses code 25. The last two rows carry codes 97 and 99.
    QCOMPARE(state(1), QVariantList({"OTHER STATE", qint64(0)}));
    QCOMPARE(state(23), QVariantList({"CHATTISGARH", qint64(22)}));
    QCOMPARE(state(25), QVariantList({"GUJARAT", qint64(24)}));
    QCOMPARE(state(26), QVariantList({"DADRA AND NAGAR HAVELI AND DAMAN AND DIU", qint64(26)}));
    QCOMPARE(state(28), QVariantList({"ANDHRA PRADESH(BEFORE DIVISION)", qint64(28)}));
    QCOMPARE(state(31), QVariantList({"LAKSHADWEEP", qint64(31)}));
    // The stored name keeps a trailing tab, and the comparison is exact, so trimming seed names
    // would fail this and the count of tab-bearing names below.
    QCOMPARE(state(32), QVariantList({"KERALA\t", qint64(32)}));
    QCOMPARE(state(37), QVariantList({"ANDHRA PRADESH (NEWLY ADDED)", qint64(37)}));
    QCOMPARE(state(38), QVariantList({"LADAKH (NEWLY ADDED)", qint64(38)}));
    QCOMPARE(state(39), QVariantList({"OTHER TERRITORY", qint64(97)}));
    QCOMPARE(state(40), QVariantList({"CENTRE JURISDICTION\t", qint64(99)}));
    // Exactly two names end in a tab; no state has code 25; codes are numbers.
    QCOMPARE(DatabaseProbe::value(path, "SELECT COUNT(*) FROM STATES WHERE instr(STATE_NAME, char(9)) > 0").toInt(), 2);
    QCOMPARE(DatabaseProbe::value(path, "SELECT COUNT(*) FROM STATES WHERE STATE_CODE = 25").toInt(), 0);
    QCOMPARE(DatabaseProbe::value(path, "SELECT COUNT(*) FROM STATES WHERE typeof(STATE_CODE) != 'integer'").toInt(), 0);
    // 40 distinct codes over 40 rows means no two states share a code.
    QCOMPARE(DatabaseProbe::value(path, "SELECT COUNT(DISTINCT STATE_CODE) FROM STATES").toInt(), 40);
}

void TestDBMasterSchema::firstStartSeedsBusinessTypes()
{
    const QString path = openFreshMaster();
    const QList<QVariantList> rows = rowsOf(path, "SELECT ID, BUSINESS_TYPE_NAME FROM BUSINESS_TYPES ORDER BY ID");
    QCOMPARE(rows.size(), 33);
    // With IDs starting at 1 and no gaps, list index i holds ID i+1. For example, `rows.at(20)` is
    // ID 21.
    QCOMPARE(rows.first(), QVariantList({qint64(1), "Pharma Shop"}));
    QCOMPARE(rows.at(10), QVariantList({qint64(11), "Foods & Bakery"}));
    QCOMPARE(rows.at(20), QVariantList({qint64(21), "Restaurant"}));
    QCOMPARE(rows.at(23), QVariantList({qint64(24), "CA Accountant"}));
    QCOMPARE(rows.last(), QVariantList({qint64(33), "Photo Studio"}));

    // A file made before the spelling was mended keeps its own row: the
    // profile that chose it still points at the same ID and name.
    QVERIFY(DatabaseProbe::exec(path, "UPDATE BUSINESS_TYPES SET BUSINESS_TYPE_NAME = 'Resturant' WHERE ID = 21"));
    // Running the table creation again leaves the edited row untouched and adds no row, so the
    // table stays at 33. Existing rows are never rewritten by the seed.
    QVERIFY(DBMaster::instance()->createMasterTables());
    QCOMPARE(rowsOf(path, "SELECT ID, BUSINESS_TYPE_NAME FROM BUSINESS_TYPES WHERE ID = 21"),
             QList<QVariantList>({{qint64(21), "Resturant"}}));
    QCOMPARE(rowCount(path, "BUSINESS_TYPES"), qint64(33));
}

void TestDBMasterSchema::firstStartSeedsHotkeys()
{
    const QString path = openFreshMaster();
    const QList<QVariantList> rows = rowsOf(path, "SELECT ID, HOTKEY_NAME, STATUS, ORDER_NUMBER FROM DEFAULT_HOTKEY "
                                                  "ORDER BY ID");
    QCOMPARE(rows.size(), 22);
    // Only ID and name are compared here via `mid(0, 2)`; status and order number are checked for
    // every row in the loop below.
    QCOMPARE(rows.at(0).mid(0, 2), QVariantList({qint64(1), "Company Master(Ctrl + C)"}));
    QCOMPARE(rows.at(1).mid(0, 2), QVariantList({qint64(2), "HSN/SAC Master(Ctrl + H)"}));
    QCOMPARE(rows.at(8).mid(0, 2), QVariantList({qint64(9), "New Sale (Retail)(F2)"}));
    QCOMPARE(rows.at(11).mid(0, 2), QVariantList({qint64(12), "Modify Sale (Wholesale)(Ctrl + J)"}));
    QCOMPARE(rows.at(21).mid(0, 2), QVariantList({qint64(22), "All Ledgers(Ctrl + G)"}));
    for (const QVariantList &row : rows) {
        // Status is stored as the text "FALSE", not as a boolean or integer, and order number
        // stays NULL until hotkeys are assigned. The `QVERIFY2` message names the failing hotkey.
        QCOMPARE(row.at(2).toString(), QString("FALSE"));
        QVERIFY2(row.at(3).isNull(), qPrintable(row.at(1).toString()));
    }
}

void TestDBMasterSchema::firstStartWritesTheDefaultPrinterAndUser()
{
    const QString path = openFreshMaster();
    // Slot 0 gets `FIRST_PRINTER`, the first name in the override list, not the second argument
    // that `init` passed. Its paper size is the A4 text.
    QCOMPARE(rowsOf(path, "SELECT PRINTER_ID, PRINTER_NAME, PAPER_SIZE FROM PRINTER_SETTINGS"),
             QList<QVariantList>({{qint64(0), FIRST_PRINTER, "A4 (210 x 297 mm)"}}));
    // The default user is `User1` with ID 1, and its password column holds a digest, not plain
    // text.
    QCOMPARE(rowsOf(path, "SELECT ID, USER_NAME, PASSWORD FROM USER_INFORMATION"),
             QList<QVariantList>({{qint64(1), "User1", Constants::DEFAULT_USER_DIGEST}}));
}

void TestDBMasterSchema::defaultUserDigestComesFromTheSettings()
{
    // The digest is set before the master is opened, so the first start stores it in place of
    // `Constants::DEFAULT_USER_DIGEST`.
    const QString digest = DBMaster::passwordDigest(QStringLiteral("counter-7"));
    setSetting(SettingKey::DEFAULT_USER_DIGEST, digest, QString());
    const QString path = openFreshMaster();
    QCOMPARE(DatabaseProbe::value(path, "SELECT PASSWORD FROM USER_INFORMATION WHERE USER_NAME = 'User1'").toString(),
             digest);
    UserDelegate user;
    user.USER_NAME = QStringLiteral("User1");
    user.PASSWORD = digest;
    // `isValidUser` accepts the name with the stored digest, showing that the password column is
    // compared as a digest.
    QVERIFY(DBMaster::instance()->isValidUser(user));
}

void TestDBMasterSchema::secondStartAddsNoRowAnywhere()
{
    const QString path = openFreshMaster();
    // Reading print formats first creates the eighth table, so the snapshot covers every master
    // table.
    DBMaster::instance()->printFormats(QString());
    const auto before = snapshot(path);
    QCOMPARE(before.size(), 8);

    // Reopening and recreating must leave every table's rows identical, including the seeded ones
    // and the user.
    QVERIFY(DBMaster::openMasterDatabase(path));
    QVERIFY(DBMaster::instance()->createMasterTables());
    QCOMPARE(snapshot(path), before);
    // A third start with another printer installed changes nothing either.
    Platform::setPrintersOverride({OTHER_PRINTER}, OTHER_PRINTER);
    QVERIFY(DBMaster::openMasterDatabase(path));
    QVERIFY(DBMaster::instance()->createMasterTables());
    QCOMPARE(snapshot(path), before);
}

void TestDBMasterSchema::defaultPrinterOnlyWhenAPrinterIsInstalled()
{
    Platform::setPrintersOverride({}, QString());
    // `false` leaves the tables to the explicit `createMasterTables` call below, made while no
    // printer is installed.
    const QString path = openFreshMaster(false);
    // No printer is not a failure of the start.
    QVERIFY(DBMaster::instance()->createMasterTables());
    // `createDefaultPrinterSettings` reports false when no printer exists, yet
    // `createMasterTables` still succeeds. A missing printer leaves slot 0 empty instead of
    // failing the start.
    QVERIFY(!DBMaster::instance()->createDefaultPrinterSettings());
    QCOMPARE(rowCount(path, "PRINTER_SETTINGS"), qint64(0));
    // An absent slot reads back as a pair of null strings.
    QCOMPARE(DBMaster::instance()->printerSettings(0), qMakePair(QString(), QString()));

    // The next start that finds a printer writes slot 0.
    Platform::setPrintersOverride({OTHER_PRINTER, FIRST_PRINTER}, FIRST_PRINTER);
    QVERIFY(DBMaster::instance()->createMasterTables());
    // Again the first listed name (`OTHER_PRINTER`) is written, not the second argument
    // (`FIRST_PRINTER`).
    QCOMPARE(rowsOf(path, "SELECT PRINTER_ID, PRINTER_NAME, PAPER_SIZE FROM PRINTER_SETTINGS"),
             QList<QVariantList>({{qint64(0), OTHER_PRINTER, "A4 (210 x 297 mm)"}}));
}

void TestDBMasterSchema::defaultPrinterIsNeverOverwritten()
{
    const QString path = openFreshMaster();
    DBMaster *master = DBMaster::instance();
    // The embedded double quotes must survive storage unchanged, as the later comparison shows.
    QVERIFY(master->savePrinterSettings(0, QStringLiteral("Chosen \"Printer\""), QStringLiteral("(80 x 297 mm)")));
    QVERIFY(master->savePrinterSettings(2, FIRST_PRINTER, QStringLiteral("(55 x 85 mm)")));
    Platform::setPrintersOverride({OTHER_PRINTER}, OTHER_PRINTER);
    // `createDefaultPrinterSettings` returns true when slot 0 already exists, even though the
    // installed printer differs from the stored one.
    QVERIFY(master->createDefaultPrinterSettings());
    QVERIFY(master->createMasterTables());
    QCOMPARE(rowsOf(path, "SELECT PRINTER_ID, PRINTER_NAME, PAPER_SIZE FROM PRINTER_SETTINGS ORDER BY PRINTER_ID"),
             QList<QVariantList>({{qint64(0), "Chosen \"Printer\"", "(80 x 297 mm)"},
                                  {qint64(2), FIRST_PRINTER, "(55 x 85 mm)"}}));
    // Removing every printer later does not remove the row either.
    Platform::setPrintersOverride({}, QString());
    QVERIFY(master->createMasterTables());
    QCOMPARE(rowCount(path, "PRINTER_SETTINGS"), qint64(2));
}

void TestDBMasterSchema::defaultUserNotRecreatedAfterEveryUserWasDeleted()
{
    const QString path = openFreshMaster();
    DBMaster *master = DBMaster::instance();
    // Deletes the only user, ID 1, leaving the table empty.
    QVERIFY(master->deleteWhere(Table::USER_INFORMATION, {Column::ID, qint64(1)}));
    QCOMPARE(rowCount(path, "USER_INFORMATION"), qint64(0));

    QVERIFY(DBMaster::openMasterDatabase(path));
    QVERIFY(master->createMasterTables());
    // Neither the full table creation nor the user table call brings `User1` back. The default
    // user is tied to creating the table, not to the table being empty.
    QVERIFY(master->createUserInformationTable());
    QCOMPARE(rowCount(path, "USER_INFORMATION"), qint64(0));
    QVERIFY(master->users().isEmpty());

    // A user made afterwards is the only one, and no default comes back.
    UserDelegate user;
    user.USER_NAME = QStringLiteral("Meena");
    user.PASSWORD = DBMaster::passwordDigest(QStringLiteral("m"));
    // The new user gets ID 2 because AUTOINCREMENT does not reuse the deleted ID 1.
    QVERIFY(master->insertUser(user));
    QVERIFY(master->createMasterTables());
    QCOMPARE(rowsOf(path, "SELECT ID, USER_NAME FROM USER_INFORMATION"), QList<QVariantList>({{qint64(2), "Meena"}}));
}

void TestDBMasterSchema::defaultUserComesWithTheNewTableOnly()
{
    const QString path = openFreshMaster(false);
    DBMaster *master = DBMaster::instance();
    {
        // The table and its user are one transaction, so neither can be
        // written while another master transaction is open.
        TransactionGuard other(TransactionGuard::Master);
        QVERIFY(other.isActive());
        // With another master transaction open, creating the user table fails, and the check below
        // shows no half-made table is left behind.
        QVERIFY(!master->createUserInformationTable());
    }
    QVERIFY(!tableNames(path).contains("USER_INFORMATION"));
    // The next start tries again and gets both.
    QVERIFY(master->createUserInformationTable());
    // The second call finds the table and adds nothing, so exactly one `User1` row remains.
    QVERIFY(master->createUserInformationTable());
    QCOMPARE(rowsOf(path, "SELECT ID, USER_NAME FROM USER_INFORMATION"), QList<QVariantList>({{qint64(1), "User1"}}));
    // An empty table made elsewhere counts as an existing one.
    const QString other = openFreshMaster(false);
    // A table created directly through the probe, from the same schema text, has no default user.
    // The call after it then adds none, leaving zero rows.
    QVERIFY(DatabaseProbe::exec(other, MasterSchema::userInformationTable()));
    QVERIFY(master->createUserInformationTable());
    QCOMPARE(rowCount(other, "USER_INFORMATION"), qint64(0));
}

void TestDBMasterSchema::emptiedSeedTableIsSeededAgain_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("rows");
    QTest::newRow("STATES") << "STATES" << 40;
    QTest::newRow("BUSINESS_TYPES") << "BUSINESS_TYPES" << 33;
    QTest::newRow("DEFAULT_HOTKEY") << "DEFAULT_HOTKEY" << 22;
}

void TestDBMasterSchema::emptiedSeedTableIsSeededAgain()
{
    QFETCH(QString, table);
    QFETCH(int, rows);
    const QString path = openFreshMaster();
    // Empties the seeded table while keeping the table itself.
    QVERIFY(DatabaseProbe::exec(path, QStringLiteral("DELETE FROM %1").arg(table)));
    // An empty seed table counts as unseeded, so the full seed is written again.
    QVERIFY(DBMaster::instance()->createMasterTables());
    QCOMPARE(rowCount(path, table), qint64(rows));
    // AUTOINCREMENT does not reuse the numbers of the deleted rows.
    QCOMPARE(DatabaseProbe::value(path, QStringLiteral("SELECT MIN(ID) FROM %1").arg(table)).toInt(), rows + 1);
}

void TestDBMasterSchema::fullyAssignedHotkeyTableIsNotSeededAgain()
{
    const QString path = openFreshMaster();
    // Marks every hotkey as assigned, so all rows differ from the seed values.
    QVERIFY(DatabaseProbe::exec(path, "UPDATE DEFAULT_HOTKEY SET STATUS = 'TRUE', ORDER_NUMBER = 0"));
    // The table still has rows, so no seed is added. Reseeding follows an empty table, not the
    // hotkeys' status or order.
    QVERIFY(DBMaster::instance()->createMasterTables());
    QCOMPARE(rowCount(path, "DEFAULT_HOTKEY"), qint64(22));
}

void TestDBMasterSchema::seedWithoutItsTableFails_data()
{
    QTest::addColumn<int>("seed");
    QTest::newRow("states") << 0;
    QTest::newRow("business types") << 1;
}

void TestDBMasterSchema::seedWithoutItsTableFails()
{
    QFETCH(int, seed);
    const QString path = openFreshMaster(false);
    // `LogRecord` collects log lines from its construction, so the SQLite error from the seed call
    // below can be checked.
    LogRecord observer;
    DBMaster *master = DBMaster::instance();
    // Data values 0 and 1 pick `seedStates` or `seedBusinessTypes`. Each seed fails on its own
    // rather than creating the table it needs.
    QVERIFY(!(seed == 0 ? master->seedStates() : master->seedBusinessTypes()));
    QVERIFY(tableNames(path).isEmpty());
    // The failure is logged with SQLite's "no such table" message.
    QVERIFY(observer.anyLineContains(QStringLiteral("no such table")));
}

void TestDBMasterSchema::nothingWorksWithoutAnOpenMaster()
{
    // The folder does not exist, so the open fails before any file is made.
    const QString path = TestSupport::rootPath() + QStringLiteral("/no/such/folder/MASTER.DB");
    QVERIFY(!DBMaster::openMasterDatabase(path));
    DBMaster *master = DBMaster::instance();
    // Every call made after a failed open returns its empty or failed value: false, ID -1 or an
    // empty list. The last check confirms none of them created the file.
    QVERIFY(!master->createMasterTables());
    QCOMPARE(master->companyInformation().ID, qint64(-1));
    QVERIFY(master->users().isEmpty());
    QVERIFY(!master->userExists(QStringLiteral("User1")));
    QCOMPARE(master->stateById(1).ID, qint64(-1));
    QVERIFY(master->hotkeys(true).isEmpty());
    QVERIFY(!master->applyHotkeys({}));
    QVERIFY(!QFile::exists(path));
}

VORNDAL_TEST_MAIN_CORE(TestDBMasterSchema)
#include "tst_dbmaster_schema.moc"
