/*
 * Checks DBLedger against what SQLite actually stores in a company year file. Each test opens a
 * company database through Fixtures, drives DBLedger::instance(), and reads the tables back with
 * DatabaseProbe. The helpers below read or overwrite the four amount columns and the audit trail
 * by raw SQL. This lets a test plant a state DBLedger would not write itself, then check how
 * DBLedger treats it. The stored CREATE texts pin the schema and both audit triggers; the other
 * tests cover default groups and ledgers, searches, amount formatting, year-end reset and
 * carry-forward, migration of an older group table, and the audit rows.
 */
#include "Constants.h"
#include "DBLedger.h"
#include "DatabaseProbe.h"
#include "Fixtures.h"
#include "TestSupport.h"

namespace {

// Text with double quotes and an OR clause; every call that takes a name must store and match it
// as plain text, never as part of a statement.
const QString HOSTILE = QStringLiteral("x\" OR \"1\"=\"1");
// Holds an apostrophe and an ampersand, which must survive both storage and the triggers' text
// concatenation.
const QString APOSTROPHE = QStringLiteral("O'Brien & Sons");

// Keeps the order DBLedger returned, so comparing against an ID list also checks the order of the
// results.
QList<qint64> idsOf(const QList<LedgerDelegate> &ledgers)
{
    QList<qint64> ids;
    for (const LedgerDelegate &ledger : ledgers)
        ids << ledger.ID;
    return ids;
}

// Reads every audit row in insertion order; IFNULL turns a NULL USER_ID into the text 'null' so a
// comparison can tell NULL from an empty string.
QList<QVariantList> auditRows(const QString &path)
{
    return DatabaseProbe::rows(path, QStringLiteral("SELECT ACTION, TABLE_NAME, RECORD_ID, OLD_DATA, NEW_DATA, "
                                                    "IFNULL(USER_ID, 'null') FROM AUDIT_TRAIL_TABLE ORDER BY AUDIT_ID"));
}

// Returns OPENING_DEBIT, OPENING_CREDIT, DEBIT, CREDIT in that order, the order every expected
// list below uses; for an ID with no row, value(0) gives an empty list instead of failing.
QVariantList amounts(const QString &path, qint64 id)
{
    const QList<QVariantList> rows = DatabaseProbe::rows(
        path, QStringLiteral("SELECT OPENING_DEBIT, OPENING_CREDIT, DEBIT, CREDIT FROM LEDGERS WHERE ID = %1").arg(id));
    return rows.value(0);
}

// Writes the four amounts as quoted text straight into the row, past DBLedger's formatting, so
// tests can plant values like "550.5", "1e+06" or empty strings; an empty argument is stored as ''
// and not as NULL.
void setAmounts(const QString &path, qint64 id, const QString &od, const QString &oc, const QString &d, const QString &c)
{
    DatabaseProbe::exec(path, QStringLiteral("UPDATE LEDGERS SET OPENING_DEBIT='%1', OPENING_CREDIT='%2', DEBIT='%3', "
                                             "CREDIT='%4' WHERE ID=%5")
                                  .arg(od, oc, d, c)
                                  .arg(id));
}

// Expected stored text of each schema object; storedCreateTexts compares these exactly, so a
// change of spacing or case in the program's statement fails even when the table shape is the
// same.
const char *LEDGER_GROUPS_CREATE =
    "CREATE TABLE IF NOT EXISTS LEDGER_GROUPS (ID INTEGER PRIMARY KEY AUTOINCREMENT DEFAULT 1,ACCOUNT_NAME TEXT Default "
    "NULL,PARENT_ACCOUNT INTEGER,CREDIT Text Default NULL,DEBIT Text Default NULL, INITIAL_GROUP TEXT DEFAULT NULL);";
const char *LEDGERS_CREATE =
    "CREATE TABLE IF NOT EXISTS LEDGERS (ID INTEGER PRIMARY KEY AUTOINCREMENT DEFAULT 1,LEDGER_NAME TEXT DEFAULT "
    "NULL,GROUP_ID INTEGER DEFAULT -1,BALANCING_METHOD TEXT DEFAULT NULL,OPENING_CREDIT TEXT DEFAULT NULL,OPENING_DEBIT "
    "TEXT DEFAULT NULL,MAIL_CONTACT TEXT DEFAULT NULL,ADDRESS TEXT DEFAULT NULL,ADDRESS_ONE TEXT DEFAULT "
    "NULL,ADDRESS_TWO TEXT DEFAULT NULL,PINCODE TEXT DEFAULT NULL,EMAIL TEXT DEFAULT NULL,CONTACT_PERSON TEXT DEFAULT "
    "NULL,DESIGNATION TEXT DEFAULT NULL,PHONE TEXT DEFAULT NULL,MOBILE TEXT DEFAULT NULL,DRUG_LIC_NO TEXT DEFAULT "
    "NULL,DRUG_LIC_EXP_DATE TEXT DEFAULT NULL,GSTIN TEXT DEFAULT NULL,GSTIN_DATE TEXT DEFAULT NULL,FOOD_LIC_NO TEXT "
    "DEFAULT NULL,FOOD_LIC_EXP_DATE TEXT DEFAULT NULL,IT_PAN_NO TEXT DEFAULT NULL,STATE_ID INTEGER DEFAULT -1, CREDIT "
    "TEXT DEFAULT \"0\",DEBIT TEXT DEFAULT \"0\", ACCOUNT_NUMBER TEXT DEFAULT NULL,DEFAULT_LEDGER TEXT DEFAULT \"No\", "
    "FOREIGN KEY (GROUP_ID) REFERENCES LEDGER_GROUPS(ID));";
// Logs an INSERT with a single space as OLD_DATA, the name and the four amounts joined into
// NEW_DATA, and NULL as USER_ID.
const char *INSERT_TRIGGER =
    "CREATE TRIGGER IF NOT EXISTS ledger_insert_audit AFTER INSERT ON LEDGERS BEGIN INSERT INTO AUDIT_TRAIL_TABLE "
    "(ACTION, TABLE_NAME, RECORD_ID, OLD_DATA, NEW_DATA, USER_ID) VALUES ('INSERT', 'LEDGERS', NEW.ID,  \" \", "
    "(\"LEDGER_NAME: \" || NEW.LEDGER_NAME || \", OPENING_CREDIT: \" || NEW.OPENING_CREDIT || \", OPENING_DEBIT: \"|| "
    "NEW.OPENING_DEBIT ||  \", DEBIT: \" || NEW.DEBIT ||  \", CREDIT: \" || NEW.CREDIT), NULL);END;";
// The WHEN clause compares only the four amount columns, so an update that changes only the name,
// address or another column writes no audit row.
const char *UPDATE_TRIGGER =
    "CREATE TRIGGER IF NOT EXISTS ledger_update_audit AFTER UPDATE ON LEDGERS WHEN OLD.OPENING_CREDIT <> "
    "NEW.OPENING_CREDIT OR OLD.OPENING_DEBIT <> NEW.OPENING_DEBIT OR OLD.DEBIT <> NEW.DEBIT OR OLD.CREDIT <> NEW.CREDIT "
    "BEGIN INSERT INTO AUDIT_TRAIL_TABLE (ACTION, TABLE_NAME, RECORD_ID, OLD_DATA, NEW_DATA, USER_ID) VALUES ('UPDATE', "
    "'LEDGERS', NEW.ID, (\"LEDGER_NAME: \" || OLD.LEDGER_NAME || \", OPENING_CREDIT: \" || OLD.OPENING_CREDIT || \", "
    "OPENING_DEBIT: \"|| OLD.OPENING_DEBIT || \", DEBIT: \"|| OLD.DEBIT ||  \", CREDIT: \" || OLD.CREDIT), "
    "(\"LEDGER_NAME: \" || NEW.LEDGER_NAME || \", OPENING_CREDIT: \" || NEW.OPENING_CREDIT || \", OPENING_DEBIT: \"|| "
    "NEW.OPENING_DEBIT ||  \", DEBIT: \" || NEW.DEBIT ||  \", CREDIT: \" || NEW.CREDIT), NULL);END;";

} // namespace

// Most slots open a fresh company database, so the five default ledgers hold IDs 1 to 5 and the
// first ledger a test adds gets ID 6.
class TestDBLedger : public QObject
{
    Q_OBJECT

private slots:
    void storedCreateTexts_data();
    void storedCreateTexts();
    void newFileGroups();
    void newFileDefaultLedgers();
    void groupNames();
    void fuzzySearch();
    void searchWithinGroups();
    void exactSearch();
    void hostileNames_data();
    void hostileNames();
    void ledgerWithoutGroup();
    void ledgerByIdOfNoLedger();
    void insertAndUpdate();
    void openingsAndTotalsAreTwoDecimal();
    void addToLedgerBalance_data();
    void addToLedgerBalance();
    void addToAMissingLedgerFails();
    void resetKeepsOpenings();
    void carryForward_data();
    void carryForward();
    void oldGroupTableIsReplaced();
    void missingDefaultLedgerIsAddedAlone();
    void auditRows();
};

// One row per schema object the company file must hold, under the name the file stores it by.
void TestDBLedger::storedCreateTexts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("statement");
    QTest::newRow("groups") << "LEDGER_GROUPS" << LEDGER_GROUPS_CREATE;
    QTest::newRow("ledgers") << "LEDGERS" << LEDGERS_CREATE;
    QTest::newRow("insert trigger") << "ledger_insert_audit" << INSERT_TRIGGER;
    QTest::newRow("update trigger") << "ledger_update_audit" << UPDATE_TRIGGER;
}

void TestDBLedger::storedCreateTexts()
{
    QFETCH(QString, name);
    QFETCH(QString, statement);
    const QString path = Fixtures::openFreshCompanyDatabase();
    // storedSchema reads the text the file kept for the object; asStored puts the expected
    // statement in the same form so the two can be compared.
    QCOMPARE(DatabaseProbe::storedSchema(path, name), DatabaseProbe::asStored(statement));
}

void TestDBLedger::newFileGroups()
{
    const QString path = Fixtures::openFreshCompanyDatabase();
    // The nineteen groups of a new file in ID order; top-level groups have no parent, read as '-',
    // and the last column is INITIAL_GROUP as the text TRUE or FALSE. For example, Tax-SGST (10)
    // sits under Duties and Taxes (8), which sits under Current Liabilities (2).
    const QList<QVariantList> expected = {
        {1, "Current Assets", "-", "FALSE"},       {2, "Current Liabilities", "-", "FALSE"},
        {3, "Profit and Loss Account", "-", "FALSE"}, {4, "Revenue Account", "-", "FALSE"},
        {5, "Bank Account", 1, "TRUE"},            {6, "Cash In Hand", 1, "FALSE"},
        {7, "Sundry Debtors", 1, "TRUE"},          {8, "Duties and Taxes", 2, "FALSE"},
        {9, "Sundry Creditors", 2, "TRUE"},        {10, "Tax-SGST", 8, "FALSE"},
        {11, "Tax-CGST", 8, "FALSE"},              {12, "Sundry Suppliers", 9, "FALSE"},
        {13, "Expenditure Account", 4, "FALSE"},   {14, "Purchase Account", 4, "FALSE"},
        {15, "Sales Account", 4, "FALSE"},         {16, "Expenses", 13, "TRUE"},
        {17, "Purchase Local", 14, "FALSE"},       {18, "Sales Local", 15, "FALSE"},
        {19, "Employee Account", 13, "FALSE"},
    };
    const QList<QVariantList> rows = DatabaseProbe::rows(
        path, "SELECT ID, ACCOUNT_NAME, IFNULL(PARENT_ACCOUNT, '-'), INITIAL_GROUP, CREDIT, DEBIT FROM LEDGER_GROUPS ORDER BY ID");
    QCOMPARE(rows.size(), expected.size());
    for (int i = 0; i < rows.size(); ++i) {
        QCOMPARE(rows[i][0].toInt(), expected[i][0].toInt());
        QCOMPARE(rows[i][1].toString(), expected[i][1].toString());
        QCOMPARE(rows[i][2].toString(), expected[i][2].toString());
        QCOMPARE(rows[i][3].toString(), expected[i][3].toString());
        // A new file leaves the group CREDIT and DEBIT columns NULL.
        QVERIFY(rows[i][4].isNull());
        QVERIFY(rows[i][5].isNull());
    }
    // Reopening must not seed the groups a second time, so the count stays 19.
    Fixtures::reopenCompanyDatabase(path);
    QCOMPARE(DatabaseProbe::value(path, "SELECT COUNT(*) FROM LEDGER_GROUPS").toInt(), 19);
}

void TestDBLedger::newFileDefaultLedgers()
{
    const QString path = Fixtures::openFreshCompanyDatabase();
    const QList<QVariantList> rows = DatabaseProbe::rows(
        path, "SELECT ID, LEDGER_NAME, GROUP_ID, BALANCING_METHOD, OPENING_CREDIT, OPENING_DEBIT, DEBIT, CREDIT, "
              "STATE_ID, ACCOUNT_NUMBER, DEFAULT_LEDGER, IFNULL(ADDRESS, 'null') FROM LEDGERS ORDER BY ID");
    // Default ledgers in ID order with their group IDs, e.g. CASH in group 6 (Cash In Hand) and
    // SGST in group 10 (Tax-SGST).
    const QList<QPair<QString, int>> expected = {
        {"CASH", 6}, {"GST", 8}, {"CGST", 11}, {"SGST", 10}, {"PRODUCTION DEPARTMENT", 1}};
    QCOMPARE(rows.size(), 5);
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(rows[i][0].toInt(), i + 1);
        QCOMPARE(rows[i][1].toString(), expected[i].first);
        QCOMPARE(rows[i][2].toInt(), expected[i].second);
        QCOMPARE(rows[i][3].toString(), QString("Bill by Bill"));
        // Openings are written as two-decimal text, while DEBIT and CREDIT keep the column default
        // "0".
        QCOMPARE(rows[i][4].toString(), QString("0.00"));
        QCOMPARE(rows[i][5].toString(), QString("0.00"));
        QCOMPARE(rows[i][6].toString(), QString("0"));
        QCOMPARE(rows[i][7].toString(), QString("0"));
        QCOMPARE(rows[i][8].toInt(), 1);
        // ACCOUNT_NUMBER is written as an empty string rather than left NULL, whereas ADDRESS
        // stays NULL.
        QVERIFY(!rows[i][9].isNull());
        QVERIFY(rows[i][9].toString().isEmpty());
        // Written as YES, not the column default "No".
        QCOMPARE(rows[i][10].toString(), QString("YES"));
        QCOMPARE(rows[i][11].toString(), QString("null"));
    }
    // Made before the triggers: no audit rows.
    QCOMPARE(DatabaseProbe::value(path, "SELECT COUNT(*) FROM AUDIT_TRAIL_TABLE").toInt(), 0);
    // Reopening must not add the default ledgers again.
    Fixtures::reopenCompanyDatabase(path);
    QCOMPARE(DatabaseProbe::value(path, "SELECT COUNT(*) FROM LEDGERS").toInt(), 5);
    // ledgerById fills ACCOUNT_NAME from the ledger's group: Cash In Hand for GROUP_ID 6.
    const LedgerDelegate cash = DBLedger::instance()->ledgerById(1);
    QCOMPARE(cash.LEDGER_NAME, QString("CASH"));
    QCOMPARE(cash.ACCOUNT_NAME, LedgerGroupName::CASH_IN_HAND);
    QCOMPARE(cash.GROUP_ID, qint64(6));
    QCOMPARE(cash.STATE_ID, qint64(1));
}

void TestDBLedger::groupNames()
{
    Fixtures::openFreshCompanyDatabase();
    DBLedger *db = DBLedger::instance();
    // With the second argument false, only groups whose INITIAL_GROUP is TRUE are listed (IDs 5,
    // 7, 9 and 16), in ID order.
    QCOMPARE(db->groupNames(QString(), false),
             QStringList({"Bank Account", "Sundry Debtors", "Sundry Creditors", "Expenses"}));
    // The filter matches case-insensitively anywhere in the name, so "acc" finds every group
    // containing "Account": IDs 3, 4, 5, 13, 14, 15 and 19.
    QCOMPARE(db->groupNames("acc", true),
             QStringList({"Profit and Loss Account", "Revenue Account", "Bank Account", "Expenditure Account",
                          "Purchase Account", "Sales Account", "Employee Account"}));
    QCOMPARE(db->groupNames("sundry", false), QStringList({"Sundry Debtors", "Sundry Creditors"}));
    QCOMPARE(db->groupNames(QString(), true).size(), 19);
    QCOMPARE(db->groupIdByName(LedgerGroupName::SUNDRY_SUPPLIERS), qint64(12));
    // groupIdByName matches the whole name, case-sensitively, and returns -1 when no group has it.
    QCOMPARE(db->groupIdByName("sundry suppliers"), qint64(-1));
    // A value naming a column is only a value.
    QCOMPARE(db->groupIdByName("ACCOUNT_NAME"), qint64(-1));
    // The filter is likewise only text; no group name contains INITIAL_GROUP.
    QVERIFY(db->groupNames("INITIAL_GROUP", true).isEmpty());
}

void TestDBLedger::fuzzySearch()
{
    Fixtures::openFreshCompanyDatabase();
    // These get IDs 6 to 10 after the five defaults: Shop 1 = 6, Beta = 7, Gamma = 8, Delta = 9,
    // Epsilon = 10.
    for (const char *name : {"Shop 1", "Beta", "Gamma", "Delta", "Epsilon"})
        Fixtures::makeLedger(name);
    DBLedger *db = DBLedger::instance();
    // Name or ID containing "1": CASH (ID 1), Shop 1 (ID 6), Epsilon (ID 10).
    QCOMPARE(idsOf(db->ledgers("1")), QList<qint64>({1, 6, 10}));
    QCOMPARE(db->ledgers("cash").value(0).LEDGER_NAME, QString("CASH"));
    QCOMPARE(db->ledgers("GST").value(0).ID, qint64(2));
    // A substring match; GST, CGST and SGST all contain "GST" and come back by ID.
    QCOMPARE(idsOf(db->ledgers("GST")), QList<qint64>({2, 3, 4}));
    // An empty search returns every ledger.
    QCOMPARE(idsOf(db->ledgers(QString())), QList<qint64>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // The match ignores case: "TA" finds Beta and Delta but not Gamma.
    QCOMPARE(idsOf(db->ledgers("TA")), QList<qint64>({7, 9}));
    QVERIFY(db->ledgers("nothing like it").isEmpty());
}

void TestDBLedger::searchWithinGroups()
{
    Fixtures::openFreshCompanyDatabase();
    // The three new ledgers take IDs 6, 7 and 8 in this order.
    Fixtures::makeLedger("Ravi Traders", LedgerGroupName::SUNDRY_DEBTORS);
    Fixtures::makeLedger("Ravi Supplies", LedgerGroupName::SUNDRY_CREDITORS);
    Fixtures::makeLedger("Rent", LedgerGroupName::EXPENSES);
    DBLedger *db = DBLedger::instance();
    QCOMPARE(idsOf(db->ledgers(QString(), {LedgerGroupName::SUNDRY_DEBTORS})), QList<qint64>({6}));
    QCOMPARE(idsOf(db->ledgers("ravi", {LedgerGroupName::SUNDRY_DEBTORS, LedgerGroupName::SUNDRY_CREDITORS})),
             QList<qint64>({6, 7}));
    // Only Rent has an "r"; CASH, the one Cash In Hand ledger, has none in its name or its ID.
    QCOMPARE(idsOf(db->ledgers("r", {LedgerGroupName::EXPENSES, LedgerGroupName::CASH_IN_HAND})),
             QList<qint64>({8}));
    // Matching on the ID still applies within groups: CASH has ID 1.
    QCOMPARE(idsOf(db->ledgers("1", {LedgerGroupName::CASH_IN_HAND})), QList<qint64>({1}));
    // An unknown group name yields nothing; the group filter is not dropped.
    QVERIFY(db->ledgers(QString(), {"No Such Group"}).isEmpty());
}

void TestDBLedger::exactSearch()
{
    Fixtures::openFreshCompanyDatabase();
    DBLedger *db = DBLedger::instance();
    // An exact search compares the whole text, case-sensitively, so "cash" and "CAS" find nothing.
    QCOMPARE(idsOf(db->ledgersExact("CASH")), QList<qint64>({1}));
    QVERIFY(db->ledgersExact("cash").isEmpty());
    QVERIFY(db->ledgersExact("CAS").isEmpty());
    // The text may also equal an ID: "2" is the GST ledger.
    QCOMPARE(idsOf(db->ledgersExact("2")), QList<qint64>({2}));
    QCOMPARE(idsOf(db->ledgersExact("CASH", {LedgerGroupName::CASH_IN_HAND})), QList<qint64>({1}));
    QVERIFY(db->ledgersExact("2", {LedgerGroupName::CASH_IN_HAND}).isEmpty());
    // With an empty text and a group, the ledgers of that group come back; SGST is the only ledger
    // in Tax-SGST.
    QCOMPARE(idsOf(db->ledgersExact(QString(), {"Tax-SGST"})), QList<qint64>({4}));
}

void TestDBLedger::hostileNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("double quotes") << HOSTILE;
    QTest::newRow("apostrophe") << APOSTROPHE;
    // A value that is also a column name must not compare the column with itself.
    QTest::newRow("column name") << "LEDGER_NAME";
    // A percent sign, which LIKE treats as a wildcard.
    QTest::newRow("percent") << "100%";
}

void TestDBLedger::hostileNames()
{
    QFETCH(QString, name);
    Fixtures::openFreshCompanyDatabase();
    DBLedger *db = DBLedger::instance();
    // Checked before the insert, so a match afterwards can only come from the new row.
    QVERIFY(!db->ledgerExists(name));
    const LedgerDelegate made = Fixtures::makeLedger(name);
    // The five default ledgers hold IDs 1 to 5.
    QCOMPARE(made.ID, qint64(6));
    QCOMPARE(made.LEDGER_NAME, name);
    QVERIFY(db->ledgerExists(name));
    QCOMPARE(idsOf(db->ledgersExact(name)), QList<qint64>({6}));
    QCOMPARE(idsOf(db->ledgers(name)), QList<qint64>({6}));
    // Fixtures::makeLedger without a group files the ledger under Sundry Debtors, so the search
    // limited to that group finds it.
    QCOMPARE(idsOf(db->ledgers(name, {LedgerGroupName::SUNDRY_DEBTORS})), QList<qint64>({6}));
    QCOMPARE(DBManager::maxIdWhere(Table::LEDGERS, Column::LEDGER_NAME, name), qint64(6));
    // Group names are bound values too: the quoted text names no group.
    QVERIFY(db->ledgersExact(name, {HOSTILE}).isEmpty());
    // A ledger name is not a group name, so the lookup returns -1.
    QCOMPARE(db->groupIdByName(name), qint64(-1));
}

void TestDBLedger::ledgerWithoutGroup()
{
    const QString path = Fixtures::openFreshCompanyDatabase();
    // GROUP_ID 99 refers to no row of LEDGER_GROUPS.
    LedgerDelegate orphan;
    orphan.LEDGER_NAME = "Orphan";
    orphan.GROUP_ID = 99;
    DBLedger *db = DBLedger::instance();
    QVERIFY(db->insertLedger(orphan));
    // Plants non-zero amounts so the year-end passes below would show if they touched this row.
    setAmounts(path, 6, "10.00", "0.00", "5", "0");
    QVERIFY(db->ledgerExists("Orphan"));
    // The searches and ledgerById return only ledgers whose group exists, so they miss the orphan
    // although ledgerExists finds its name.
    QVERIFY(db->ledgers("Orphan").isEmpty());
    QVERIFY(db->ledgersExact("Orphan").isEmpty());
    QCOMPARE(db->ledgerById(6).ID, qint64(-1));
    // Both year-end passes report success yet leave the orphan's amounts exactly as planted, as
    // the last comparison shows.
    QVERIFY(db->resetLedgerBalances());
    QVERIFY(db->carryForwardBalances());
    QCOMPARE(amounts(path, 6), QVariantList({"10.00", "0.00", "5", "0"}));
}

void TestDBLedger::ledgerByIdOfNoLedger()
{
    Fixtures::openFreshCompanyDatabase();
    const LedgerDelegate none = DBLedger::instance()->ledgerById(42);
    // An ID with no ledger gives a record with ID -1 and empty text fields, not a failure.
    QCOMPARE(none.ID, qint64(-1));
    QVERIFY(none.LEDGER_NAME.isEmpty());
    QVERIFY(none.ACCOUNT_NAME.isEmpty());
    QVERIFY(none.DEBIT.isEmpty());
}

void TestDBLedger::insertAndUpdate()
{
    const QString path = Fixtures::openFreshCompanyDatabase();
    DBLedger *db = DBLedger::instance();
    LedgerDelegate ledger;
    ledger.LEDGER_NAME = "Ravi Traders";
    ledger.GROUP_ID = db->groupIdByName(LedgerGroupName::SUNDRY_DEBTORS);
    ledger.BALANCING_METHOD = "Bill by Bill";
    // A thousands separator and one decimal place; it is stored as "1250.50".
    ledger.OPENING_DEBIT = "1,250.5";
    ledger.ADDRESS = "12 Main Road";
    ledger.GSTIN = "29ABCDE1234F1Z5";
    ledger.MOBILE = "9876543210";
    ledger.STATE_ID = 29;
    ledger.ACCOUNT_NUMBER = "0012";
    ledger.DEFAULT_LEDGER = "NO";
    QVERIFY(db->insertLedger(ledger));
    LedgerDelegate stored = db->ledgerById(6);
    QCOMPARE(stored.LEDGER_NAME, QString("Ravi Traders"));
    QCOMPARE(stored.ACCOUNT_NAME, LedgerGroupName::SUNDRY_DEBTORS);
    QCOMPARE(stored.GROUP_ID, qint64(7));
    // Openings are normalised, separators dropped and two decimals kept; the unset credit opening
    // becomes "0.00".
    QCOMPARE(stored.OPENING_DEBIT, QString("1250.50"));
    QCOMPARE(stored.OPENING_CREDIT, QString("0.00"));
    // insertLedger does not write DEBIT, so it keeps the column default "0".
    QCOMPARE(stored.DEBIT, QString("0"));
    QCOMPARE(stored.STATE_ID, qint64(29));
    QCOMPARE(stored.GSTIN, QString("29ABCDE1234F1Z5"));
    QCOMPARE(stored.DEFAULT_LEDGER, QString("NO"));

    // A record read back keeps its group when written again.
    db->addToLedgerBalance(stored, true, "100");
    stored.ADDRESS = "New Address";
    stored.DEFAULT_LEDGER = "YES";
    // Set only to show that updateLedger does not write it.
    stored.DEBIT = "999";
    QVERIFY(db->updateLedger(stored));
    const LedgerDelegate updated = db->ledgerById(6);
    QCOMPARE(updated.ADDRESS, QString("New Address"));
    QCOMPARE(updated.ACCOUNT_NAME, LedgerGroupName::SUNDRY_DEBTORS);
    // updateLedger leaves DEFAULT_LEDGER, DEBIT and the openings as the row holds them: the
    // record's YES and 999 are not written, and DEBIT keeps the 100.00 added above.
    QCOMPARE(updated.DEFAULT_LEDGER, QString("NO"));
    QCOMPARE(updated.DEBIT, QString("100.00"));
    QCOMPARE(updated.OPENING_DEBIT, QString("1250.50"));
    // Only the ID keys an update; other ledgers stay.
    QCOMPARE(db->ledgerById(1).ADDRESS, QString());
}

void TestDBLedger::openingsAndTotalsAreTwoDecimal()
{
    const QString path = Fixtures::openFreshCompanyDatabase();
    DBLedger *db = DBLedger::instance();
    const LedgerDelegate cash = db->ledgerById(1);
    QVERIFY(db->updateOpeningBalance(cash, "2,500", "0.1"));
    // Large totals stay in plain two-decimal form: 12345678.9 is written as "12345678.90", not in
    // exponent form.
    QVERIFY(db->updateLedgerBalance(cash, "1000000", "12345678.9"));
    // Credit comes first in the arguments, DEBIT is written first.
    QCOMPARE(amounts(path, 1), QVariantList({"0.10", "2500.00", "12345678.90", "1000000.00"}));
}

void TestDBLedger::addToLedgerBalance_data()
{
    // Each row gives the amount already on the chosen side, the side, the amount added, and the
    // DEBIT and CREDIT expected afterwards.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("debitSide");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("debit");
    QTest::addColumn<QString>("credit");
    QTest::newRow("first debit") << "0" << true << "250.5" << "250.50" << "0.00";
    QTest::newRow("past a million") << "999999" << true << "1" << "1000000.00" << "0.00";
    // 0.1 + 0.2 must give "0.30", with no floating-point residue in the text.
    QTest::newRow("no drift") << "0.1" << true << "0.2" << "0.30" << "0.00";
    QTest::newRow("credit side") << "0" << false << "118.00" << "0.00" << "118.00";
    // A negative amount subtracts: 500.00 - 120.25 = 379.75.
    QTest::newRow("negative amount") << "500.00" << true << "-120.25" << "379.75" << "0.00";
    // Indian digit grouping: "1,18,000.50" is read as 118000.50.
    QTest::newRow("thousands separators") << "0" << true << "1,18,000.50" << "118000.50" << "0.00";
    // A stored value in exponent form is read as 1000000, so adding 0.01 gives 1000000.01.
    QTest::newRow("old short form") << "1e+06" << true << "0.01" << "1000000.01" << "0.00";
    // 98765432.10 + 1234567.89 = 99999999.99, exact to the last paisa.
    QTest::newRow("crores") << "98765432.10" << true << "1234567.89" << "99999999.99" << "0.00";
}

void TestDBLedger::addToLedgerBalance()
{
    QFETCH(QString, stored);
    QFETCH(bool, debitSide);
    QFETCH(QString, amount);
    QFETCH(QString, debit);
    QFETCH(QString, credit);
    const QString path = Fixtures::openFreshCompanyDatabase();
    // Plants the starting value on ledger 2 (GST), on the side under test, and "0" on the other
    // side.
    setAmounts(path, 2, "0.00", "0.00", debitSide ? stored : "0", debitSide ? "0" : stored);
    DBLedger *db = DBLedger::instance();
    QVERIFY(db->addToLedgerBalance(db->ledgerById(2), debitSide, amount));
    // The other side is rewritten too: its "0" comes back as "0.00".
    QCOMPARE(amounts(path, 2), QVariantList({"0.00", "0.00", debit, credit}));
    // Ledger 1 still holds its defaults, so only the given ID was written.
    QCOMPARE(amounts(path, 1), QVariantList({"0.00", "0.00", "0", "0"}));
}

void TestDBLedger::addToAMissingLedgerFails()
{
    Fixtures::openFreshCompanyDatabase();
    LedgerDelegate missing;
    missing.ID = 77;
    // No ledger has ID 77, so nothing is updated and the call reports failure.
    QVERIFY(!DBLedger::instance()->addToLedgerBalance(missing, true, "10"));
    // A default-constructed ledger fails the same way.
    QVERIFY(!DBLedger::instance()->addToLedgerBalance(LedgerDelegate(), false, "10"));
}

void TestDBLedger::resetKeepsOpenings()
{
    const QString path = Fixtures::openFreshCompanyDatabase();
    // Planted totals such as "550.5" and "20" must be cleared while the openings stay.
    setAmounts(path, 1, "100.00", "0.00", "550.5", "20");
    setAmounts(path, 3, "0.00", "30.00", "1", "2");
    QVERIFY(DBLedger::instance()->resetLedgerBalances());
    // DEBIT and CREDIT become "0.00"; both ledgers keep their openings.
    QCOMPARE(amounts(path, 1), QVariantList({"100.00", "0.00", "0.00", "0.00"}));
    QCOMPARE(amounts(path, 3), QVariantList({"0.00", "30.00", "0.00", "0.00"}));
}

void TestDBLedger::carryForward_data()
{
    QTest::addColumn<QString>("openingDebit");
    QTest::addColumn<QString>("openingCredit");
    QTest::addColumn<QString>("debit");
    QTest::addColumn<QString>("credit");
    QTest::addColumn<QString>("newOpeningDebit");
    QTest::addColumn<QString>("newOpeningCredit");
    // The closing balance is opening debit - opening credit + debit - credit. It becomes the new
    // debit opening when positive and the credit opening when negative: 100 + 500 - 200 = 400
    // debit.
    QTest::newRow("debit balance") << "100.00" << "0.00" << "500" << "200" << "400.00" << "0.00";
    // 50 - 300 = -250, so the new opening is 250.00 credit and the debit opening becomes 0.00.
    QTest::newRow("credit balance keeps the debit opening") << "50.00" << "0.00" << "0" << "300" << "0.00" << "250.00";
    QTest::newRow("equal totals carry the opening") << "100.00" << "0.00" << "300" << "300" << "100.00" << "0.00";
    // 100 - 40 + 10 = 70 debit; both old openings are replaced.
    QTest::newRow("both openings") << "100.00" << "40.00" << "10" << "0" << "70.00" << "0.00";
    // -1000 + 250.25 - 500.50 = -1250.25, a credit opening of 1250.25.
    QTest::newRow("credit opening grows") << "0.00" << "1000.00" << "250.25" << "500.50" << "0.00" << "1250.25";
    QTest::newRow("nets to nothing") << "0.00" << "100.00" << "100" << "0" << "0.00" << "0.00";
    QTest::newRow("paise survive") << "0.00" << "0.00" << "1000000.01" << "0.02" << "999999.99" << "0.00";
    // Empty texts count as zero.
    QTest::newRow("empty texts") << "" << "" << "" << "" << "0.00" << "0.00";
}

void TestDBLedger::carryForward()
{
    QFETCH(QString, openingDebit);
    QFETCH(QString, openingCredit);
    QFETCH(QString, debit);
    QFETCH(QString, credit);
    QFETCH(QString, newOpeningDebit);
    QFETCH(QString, newOpeningCredit);
    const QString path = Fixtures::openFreshCompanyDatabase();
    // Fixtures::makeLedger gives the party the next free ID.
    const LedgerDelegate party = Fixtures::makeLedger("Party");
    setAmounts(path, party.ID, openingDebit, openingCredit, debit, credit);
    QVERIFY(DBLedger::instance()->carryForwardBalances());
    // After carrying, the totals are cleared to "0.00".
    QCOMPARE(amounts(path, party.ID), QVariantList({newOpeningDebit, newOpeningCredit, "0.00", "0.00"}));
    QCOMPARE(DBLedger::instance()->ledgerById(party.ID).ACCOUNT_NAME, LedgerGroupName::SUNDRY_DEBTORS);
    // Every ledger is processed: ledger 1, with its "0" totals, also comes back as "0.00".
    QCOMPARE(amounts(path, 1), QVariantList({"0.00", "0.00", "0.00", "0.00"}));
}

void TestDBLedger::oldGroupTableIsReplaced()
{
    // Builds an older group table by hand: lowercase initial_group, no CREDIT or DEBIT columns,
    // and 23 rows instead of 19.
    const QString path = TestSupport::freshDataDirectory() + "/01042024-31032025.DB";
    DatabaseProbe::exec(path, "CREATE TABLE LEDGER_GROUPS (ID INTEGER PRIMARY KEY AUTOINCREMENT, ACCOUNT_NAME TEXT, "
                              "PARENT_ACCOUNT INTEGER, initial_group TEXT)");
    DatabaseProbe::exec(path, "INSERT INTO LEDGER_GROUPS (ACCOUNT_NAME) VALUES ('A'), ('B'), ('C'), ('D'), ('E'), "
                              "('F'), ('G'), ('H'), ('I'), ('J'), ('K'), ('L'), ('M'), ('N'), ('O'), ('P'), ('Q'), "
                              "('R'), ('S'), ('T'), ('U'), ('V'), ('W')");
    DatabaseProbe::exec(path, LEDGERS_CREATE);
    // A ledger that points at group 7 before the table is replaced.
    DatabaseProbe::exec(path, "INSERT INTO LEDGERS (LEDGER_NAME, GROUP_ID) VALUES ('Old Party', 7)");
    // Opening through the program replaces the group table with the current schema and the
    // nineteen standard groups.
    Fixtures::reopenCompanyDatabase(path);
    QCOMPARE(DatabaseProbe::storedSchema(path, "LEDGER_GROUPS"), DatabaseProbe::asStored(LEDGER_GROUPS_CREATE));
    QCOMPARE(DatabaseProbe::value(path, "SELECT COUNT(*) FROM LEDGER_GROUPS").toInt(), 19);
    QCOMPARE(DatabaseProbe::value(path, "SELECT MIN(ID) || '-' || MAX(ID) FROM LEDGER_GROUPS").toString(),
             QString("1-19"));
    const QList<QVariantList> party = DatabaseProbe::rows(path, "SELECT ID, GROUP_ID FROM LEDGERS WHERE LEDGER_NAME = 'Old Party'");
    // The ledger keeps its ID and GROUP_ID; after the migration, group 7 is Sundry Debtors.
    QCOMPARE(party, QList<QVariantList>({{qint64(1), qint64(7)}}));
    QCOMPARE(DBLedger::instance()->ledgerById(1).ACCOUNT_NAME, LedgerGroupName::SUNDRY_DEBTORS);
}

void TestDBLedger::missingDefaultLedgerIsAddedAlone()
{
    const QString path = Fixtures::openFreshCompanyDatabase();
    // Removes the default ledger at ID 2.
    DatabaseProbe::exec(path, "DELETE FROM LEDGERS WHERE LEDGER_NAME = 'GST'");
    // Reopening adds back only GST. AUTOINCREMENT never reuses ID 2, so GST returns as 6, and the
    // other defaults keep their IDs without duplicates.
    Fixtures::reopenCompanyDatabase(path);
    QCOMPARE(DatabaseProbe::rows(path, "SELECT ID, LEDGER_NAME FROM LEDGERS ORDER BY ID"),
             QList<QVariantList>({{qint64(1), "CASH"}, {qint64(3), "CGST"}, {qint64(4), "SGST"},
                                  {qint64(5), "PRODUCTION DEPARTMENT"}, {qint64(6), "GST"}}));
}

void TestDBLedger::auditRows()
{
    const QString path = Fixtures::openFreshCompanyDatabase();
    DBLedger *db = DBLedger::instance();
    // Creating the ledger fires the insert trigger once.
    LedgerDelegate party = Fixtures::makeLedger(APOSTROPHE);
    // The :: prefix calls the file-level helper, not this slot of the same name.
    QList<QVariantList> rows = ::auditRows(path);
    QCOMPARE(rows.size(), 1);
    // OLD_DATA is a single space for an insert, the apostrophe arrives intact in NEW_DATA, and
    // USER_ID is NULL.
    QCOMPARE(rows[0], QVariantList({"INSERT", "LEDGERS", qint64(6), " ",
                                    "LEDGER_NAME: O'Brien & Sons, OPENING_CREDIT: 0.00, OPENING_DEBIT: 0.00, DEBIT: 0, "
                                    "CREDIT: 0",
                                    "null"}));
    // A change of address alone leaves no row.
    party.ADDRESS = "Elsewhere";
    QVERIFY(db->updateLedger(party));
    QCOMPARE(::auditRows(path).size(), 1);
    // DEBIT going from 0 to 150.00 meets the trigger's WHEN clause; CREDIT is rewritten from "0"
    // to "0.00" in the same update.
    QVERIFY(db->addToLedgerBalance(party, true, "150"));
    rows = ::auditRows(path);
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[1], QVariantList({"UPDATE", "LEDGERS", qint64(6),
                                    "LEDGER_NAME: O'Brien & Sons, OPENING_CREDIT: 0.00, OPENING_DEBIT: 0.00, DEBIT: 0, "
                                    "CREDIT: 0",
                                    "LEDGER_NAME: O'Brien & Sons, OPENING_CREDIT: 0.00, OPENING_DEBIT: 0.00, DEBIT: "
                                    "150.00, CREDIT: 0.00",
                                    "null"}));
    // Neither trigger names TIMESTAMP, so its value must come from the audit table itself.
    QVERIFY(!DatabaseProbe::value(path, "SELECT TIMESTAMP FROM AUDIT_TRAIL_TABLE WHERE AUDIT_ID = 2").toString().isEmpty());
}

VORNDAL_TEST_MAIN_CORE(TestDBLedger)
#include "tst_dbledger.moc"
