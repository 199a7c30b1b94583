/*
 * Checks DBMisc, which keeps the one-name masters (categories, companies, racks), GST types, units
 * and customers, against a fresh company database that nearly every test opens through Fixtures.
 * Each test writes through DBMisc, then reads back through DBMisc and checks the stored rows or
 * schema through DatabaseProbe. The checks cover new-file seeding, seeding again on reopen, exact
 * and case-insensitive lookups, and text that would change an SQL statement if spliced into it.
 * nothingWithoutADatabase closes the database before calling DBMisc::instance(), so every call
 * there runs with no connection.
 */
#include "Constants.h"
#include "DBMisc.h"
#include "DatabaseProbe.h"
#include "Fixtures.h"
#include "TestSupport.h"

namespace {

// Its double quotes would close a double-quoted literal and add an always-true condition if pasted
// into SQL. Stored and looked up as given, it must match only the row that holds it.
const QString HOSTILE = QStringLiteral("x\" OR \"1\"=\"1");
// The apostrophe closes a single-quoted SQL literal, so this name checks the other quoting style.
const QString APOSTROPHE = QStringLiteral("O'Brien & Sons");

// Keeps the list order, so comparing with a QStringList checks ID order as well as the names.
QStringList namesOf(const QList<IdNameDelegate> &rows)
{
    QStringList names;
    for (const IdNameDelegate &row : rows)
        names << row.NAME;
    return names;
}

// units(true) returns only the units shown to the user. On a new file that is just "PCS", while
// units(false) gives all 4.
QStringList visibleUnits()
{
    QStringList names;
    for (const UnitDelegate &unit : DBMisc::instance()->units(true))
        names << unit.UNIT_NAME;
    return names;
}

// The three one-name masters behind one interface for data-driven cases.
struct OneNameMaster
{
    // Member-function pointers, called as (misc->*m.insert)(name), let one data-driven test run
    // the same steps on categories, companies and racks.
    bool (DBMisc::*insert)(const QString &);
    qint64 (DBMisc::*idByName)(const QString &);
    bool (DBMisc::*exists)(const QString &);
    QList<IdNameDelegate> (DBMisc::*list)(const QString &);
    bool (DBMisc::*rename)(const QString &, const QString &);
};

// Any kind other than "category" or "company" gets the rack functions, so a misspelt kind in the
// data table tests racks without notice.
OneNameMaster master(const QString &kind)
{
    if (kind == "category")
        return {&DBMisc::insertCategory, &DBMisc::categoryIdByName, &DBMisc::categoryExists, &DBMisc::categories,
                &DBMisc::renameCategory};
    if (kind == "company")
        return {&DBMisc::insertCompany, &DBMisc::companyIdByName, &DBMisc::companyExists, &DBMisc::companies,
                &DBMisc::renameCompany};
    return {&DBMisc::insertRack, &DBMisc::rackIdByName, &DBMisc::rackExists, &DBMisc::racks, &DBMisc::renameRack};
}

// REMARK is always "r". An omitted address is a null QString, which customerUpdateIsByMobile reads
// back as NULL through IFNULL.
CustomerDelegate customer(const QString &name, const QString &mobile, const QString &address = QString())
{
    CustomerDelegate c;
    c.CUSTOMER_NAME = name;
    c.MOBILE = mobile;
    c.ADDRESS = address;
    c.REMARK = QStringLiteral("r");
    return c;
}

} // namespace

// Each slot opens its own fresh company database, or closes it, so no test depends on rows another
// test left behind.
class TestDBMisc : public QObject
{
    Q_OBJECT

private slots:
    void storedCreateTexts_data();
    void storedCreateTexts();
    void newFileSeeds();
    void reopeningAddsNoSecondSeed();
    void unitVisibilityOutlivesTheNextOpen();
    void exactNameLookups();
    void oneNameMasters_data();
    void oneNameMasters();
    void listSearchIgnoresCaseKeepsIdOrder();
    void renames();
    void gstTypesAndUnitsByName();
    void customerLookups();
    void customerUpdateIsByMobile();
    void customerById();
    void customerTextIsAValue_data();
    void customerTextIsAValue();
    void nothingWithoutADatabase();
};

// Each row holds the exact CREATE text expected for a table, so changing a column, a default or
// the spacing in the creation code fails the matching row.
void TestDBMisc::storedCreateTexts_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("statement");
    QTest::newRow("categories") << "CATEGORIES"
        << "CREATE TABLE IF NOT EXISTS CATEGORIES (ID INTEGER PRIMARY KEY AUTOINCREMENT DEFAULT 1,CATEGORY_NAME TEXT DEFAULT NULL);";
    QTest::newRow("companies") << "COMPANIES"
        << "CREATE TABLE IF NOT EXISTS COMPANIES (ID INTEGER PRIMARY KEY AUTOINCREMENT DEFAULT 1,COMPANY_NAME TEXT DEFAULT NULL);";
    QTest::newRow("customers") << "CUSTOMERS_DETAILS"
        << "CREATE TABLE IF NOT EXISTS CUSTOMERS_DETAILS (ID INTEGER PRIMARY KEY AUTOINCREMENT DEFAULT 1,CUSTOMER_NAME TEXT DEFAULT NULL, MOBILE TEXT DEFAULT NULL, ADDRESS TEXT DEFAULT NULL, REMARK TEXT DEFAULT NULL);";
    QTest::newRow("racks") << "RACK_NUMBERS"
        << "CREATE TABLE IF NOT EXISTS RACK_NUMBERS (ID INTEGER PRIMARY KEY AUTOINCREMENT DEFAULT 1,RACK_NUMBER TEXT DEFAULT NULL);";
    QTest::newRow("gst types") << "GST_TYPES"
        << "CREATE TABLE IF NOT EXISTS GST_TYPES (ID INTEGER PRIMARY KEY AUTOINCREMENT DEFAULT 1,TYPE_NAME TEXT DEFAULT NULL);";
    QTest::newRow("units") << "UNITS"
        << "CREATE TABLE IF NOT EXISTS UNITS (ID INTEGER PRIMARY KEY AUTOINCREMENT DEFAULT 1,UNIT_NAME TEXT DEFAULT NULL,VISIBLE TEXT DEFAULT \"TRUE\");";
}

void TestDBMisc::storedCreateTexts()
{
    QFETCH(QString, table);
    QFETCH(QString, statement);
    // storedSchema reads the text the file holds, and asStored renders the expected statement for
    // the comparison.
    const QString path = Fixtures::openFreshCompanyDatabase();
    QCOMPARE(DatabaseProbe::storedSchema(path, table), DatabaseProbe::asStored(statement));
}

void TestDBMisc::newFileSeeds()
{
    const QString path = Fixtures::openFreshCompanyDatabase();
    QCOMPARE(DatabaseProbe::rows(path, "SELECT ID, TYPE_NAME FROM GST_TYPES ORDER BY ID"),
             QList<QVariantList>({{qint64(1), "Goods"}, {qint64(2), "Services"}}));
    QCOMPARE(DatabaseProbe::rows(path, "SELECT ID, UNIT_NAME, VISIBLE FROM UNITS ORDER BY ID"),
             QList<QVariantList>({{qint64(1), "KG", "FALSE"}, {qint64(2), "PCS", "TRUE"},
                                  {qint64(3), "LITRE", "FALSE"}, {qint64(4), "GRAM", "FALSE"}}));
    // Categories and racks get a "NONE" row at ID 1; companies get no seed.
    QCOMPARE(DatabaseProbe::rows(path, "SELECT ID, CATEGORY_NAME FROM CATEGORIES"),
             QList<QVariantList>({{qint64(1), "NONE"}}));
    QCOMPARE(DatabaseProbe::rows(path, "SELECT ID, RACK_NUMBER FROM RACK_NUMBERS"),
             QList<QVariantList>({{qint64(1), "NONE"}}));
    DBMisc *misc = DBMisc::instance();
    // The seeded "NONE" is in the table, yet the lists leave it out, so categories and racks list
    // empty on a new file.
    QVERIFY(misc->categories(QString()).isEmpty());
    QVERIFY(misc->racks(QString()).isEmpty());
    QVERIFY(misc->companies(QString()).isEmpty());
    QCOMPARE(misc->gstTypeNames(), QStringList({"Goods", "Services"}));
    QCOMPARE(visibleUnits(), QStringList({"PCS"}));
    QCOMPARE(misc->units(false).size(), 4);
}

void TestDBMisc::reopeningAddsNoSecondSeed()
{
    const QString path = Fixtures::openFreshCompanyDatabase();
    // Opening the same file again runs start-up seeding again, and the counts stay at their
    // new-file values 2, 4, 1 and 1.
    Fixtures::reopenCompanyDatabase(path);
    for (const char *table : {"GST_TYPES", "UNITS", "CATEGORIES", "RACK_NUMBERS"}) {
        const int expected = QString(table) == "GST_TYPES" ? 2 : QString(table) == "UNITS" ? 4 : 1;
        QCOMPARE(DatabaseProbe::value(path, QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt(), expected);
    }
    // A missing "NONE" comes back, with the next free ID.
    DatabaseProbe::exec(path, "DELETE FROM CATEGORIES WHERE ID = 1");
    // AUTOINCREMENT keeps the highest used ID in sqlite_sequence, so the recreated "NONE" gets 2,
    // not the freed 1.
    Fixtures::reopenCompanyDatabase(path);
    QCOMPARE(DBMisc::instance()->categoryIdByName("NONE"), qint64(2));
}

void TestDBMisc::unitVisibilityOutlivesTheNextOpen()
{
    const QString path = Fixtures::openFreshCompanyDatabase();
    DBMisc *misc = DBMisc::instance();
    // BOX and DOZEN take IDs 5 and 6 after the four seeds and start visible through the VISIBLE
    // default "TRUE".
    QVERIFY(misc->insertUnit("BOX"));
    QVERIFY(misc->insertUnit("DOZEN"));
    QVERIFY(misc->setUnitVisible("DOZEN", false));
    QVERIFY(misc->setUnitVisible("KG", true));
    // Visible units come in ID order: KG (1), PCS (2) and BOX (5). DOZEN (6) is hidden.
    QCOMPARE(visibleUnits(), QStringList({"KG", "PCS", "BOX"}));
    // Only a new table's seeds start hidden; a reopened year keeps the choice.
    Fixtures::reopenCompanyDatabase(path);
    QCOMPARE(visibleUnits(), QStringList({"KG", "PCS", "BOX"}));
    const QList<UnitDelegate> all = misc->units(false);
    QCOMPARE(all.size(), 6);
    // all[5] is the sixth row by ID, the hidden DOZEN.
    QCOMPARE(all[5].UNIT_NAME, QString("DOZEN"));
    QCOMPARE(all[5].VISIBLE, QString("FALSE"));
    QCOMPARE(all[5].ID, qint64(6));
}

void TestDBMisc::exactNameLookups()
{
    Fixtures::openFreshCompanyDatabase();
    DBMisc *misc = DBMisc::instance();
    // Lookups are exact and case-sensitive. A missing name gives -1, "none" and the prefix "NON"
    // miss, and an empty name finds nothing.
    QCOMPARE(misc->categoryIdByName("MISSING"), qint64(-1));
    QVERIFY(!misc->categoryExists("none"));
    QVERIFY(misc->categoryExists("NONE"));
    QCOMPARE(misc->rackIdByName("NONE"), qint64(1));
    QVERIFY(!misc->rackExists("NON"));
    QVERIFY(!misc->companyExists(QString()));
}

void TestDBMisc::oneNameMasters_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("name");
    for (const char *kind : {"category", "company", "rack"}) {
        QTest::addRow("%s double quotes", kind) << kind << HOSTILE;
        QTest::addRow("%s apostrophe", kind) << kind << APOSTROPHE;
        // A name equal to a column name must be compared as text. Companies use "COMPANY_NAME",
        // the other two kinds "ID".
        QTest::addRow("%s column name", kind) << kind << (QString(kind) == "company" ? "COMPANY_NAME" : "ID");
    }
}

// A hostile or odd name is stored and found exactly, and matches nothing else.
void TestDBMisc::oneNameMasters()
{
    QFETCH(QString, kind);
    QFETCH(QString, name);
    const QString path = Fixtures::openFreshCompanyDatabase();
    DBMisc *misc = DBMisc::instance();
    const OneNameMaster m = master(kind);
    // "Alpha" before the odd name and "Beta" after it show that a lookup for the odd name neither
    // returns nor counts its neighbours.
    QVERIFY((misc->*m.insert)("Alpha"));
    QVERIFY((misc->*m.insert)(name));
    QVERIFY((misc->*m.insert)("Beta"));
    // Categories and racks hold the seeded "NONE" at ID 1, so Alpha is 2 and the odd name 3.
    // Companies have no seed, so Alpha is 1 and the name 2. firstId is Alpha's ID.
    const qint64 firstId = kind == "company" ? 1 : 2;
    QCOMPARE((misc->*m.idByName)(name), firstId + 1);
    QVERIFY((misc->*m.exists)(name));
    QCOMPARE(namesOf((misc->*m.list)(name)), QStringList({name}));
    // The empty search lists every row in ID order, without "NONE".
    QCOMPARE(namesOf((misc->*m.list)(QString())), QStringList({"Alpha", name, "Beta"}));

    // A rename keeps the row's ID, so name + " 2" sits at firstId + 1.
    QVERIFY((misc->*m.rename)(name, name + " 2"));
    QVERIFY(!(misc->*m.exists)(name));
    QCOMPARE((misc->*m.idByName)(name + " 2"), firstId + 1);
    // Once freed, the old name can go to Beta, whose ID firstId + 2 now carries it. The final list
    // shows both renames in ID order.
    QVERIFY((misc->*m.rename)("Beta", name));
    QCOMPARE((misc->*m.idByName)(name), firstId + 2);
    QCOMPARE(namesOf((misc->*m.list)(QString())), QStringList({"Alpha", name + " 2", name}));
}

void TestDBMisc::listSearchIgnoresCaseKeepsIdOrder()
{
    Fixtures::openFreshCompanyDatabase();
    DBMisc *misc = DBMisc::instance();
    // These take IDs 1 to 7 in this order.
    for (const char *name : {"LAB TOOLS", "Cipla", "Kabir", "xAbx", "Zeta", "100% Pure", "A_B"})
        misc->insertCompany(name);
    // The match is a case-insensitive substring: "ab" finds LAB TOOLS (1), Kabir (3) and xAbx (4)
    // in ID order. It misses A_B, whose letters are not adjacent.
    QCOMPARE(namesOf(misc->companies("ab")), QStringList({"LAB TOOLS", "Kabir", "xAbx"}));
    // "%" and "_" typed in a search are the characters themselves.
    QCOMPARE(namesOf(misc->companies("c_pla")), QStringList());
    QCOMPARE(namesOf(misc->companies("0%")), QStringList({"100% Pure"}));
    // As wildcards, "%" would match all seven companies and "_" every non-empty name. One result
    // each shows both are taken literally.
    QCOMPARE(namesOf(misc->companies("%")), QStringList({"100% Pure"}));
    QCOMPARE(namesOf(misc->companies("_")), QStringList({"A_B"}));
    const QList<IdNameDelegate> all = misc->companies(QString());
    QCOMPARE(all.size(), 7);
    QCOMPARE(all.first().ID, qint64(1));
    QCOMPARE(all.last().ID, qint64(7));
}

void TestDBMisc::renames()
{
    const QString path = Fixtures::openFreshCompanyDatabase();
    DBMisc *misc = DBMisc::instance();
    misc->insertRack("A1");
    // Renaming a name that no row holds still returns true and changes nothing.
    QVERIFY(misc->renameRack("NO SUCH", "B2"));
    QCOMPARE(DatabaseProbe::rows(path, "SELECT RACK_NUMBER FROM RACK_NUMBERS ORDER BY ID"),
             QList<QVariantList>({{"NONE"}, {"A1"}}));
    // Only the first row of a name that occurs twice is renamed.
    misc->insertRack("A1");
    // Of the two "A1" rows, only the one with the lower ID, 2, becomes "C3". Row 3 keeps "A1".
    QVERIFY(misc->renameRack("A1", "C3"));
    QCOMPARE(DatabaseProbe::rows(path, "SELECT RACK_NUMBER FROM RACK_NUMBERS ORDER BY ID"),
             QList<QVariantList>({{"NONE"}, {"C3"}, {"A1"}}));
}

void TestDBMisc::gstTypesAndUnitsByName()
{
    Fixtures::openFreshCompanyDatabase();
    DBMisc *misc = DBMisc::instance();
    QCOMPARE(misc->gstTypeIdByName("Goods"), qint64(1));
    QCOMPARE(misc->gstTypeIdByName("Services"), qint64(2));
    // Both a different case and a column name miss: "goods" and "TYPE_NAME" give -1.
    QCOMPARE(misc->gstTypeIdByName("goods"), qint64(-1));
    QCOMPARE(misc->gstTypeIdByName("TYPE_NAME"), qint64(-1));
    QCOMPARE(misc->unitIdByName("PCS"), qint64(2));
    QCOMPARE(misc->unitIdByName("UNIT_NAME"), qint64(-1));
    QVERIFY(misc->insertUnit(APOSTROPHE));
    // 5 is the next ID after the four seeded units.
    QCOMPARE(misc->unitIdByName(APOSTROPHE), qint64(5));
    // setUnitVisible returns true even though no unit has this name, and it hides nothing. The
    // list still holds PCS and the new unit, which starts visible.
    QVERIFY(misc->setUnitVisible(HOSTILE, false));
    QCOMPARE(visibleUnits(), QStringList({"PCS", APOSTROPHE}));
}

void TestDBMisc::customerLookups()
{
    Fixtures::openFreshCompanyDatabase();
    DBMisc *misc = DBMisc::instance();
    // With no customers the result is the default record: ID -1 and an empty name.
    QCOMPARE(misc->findCustomer("anyone").ID, qint64(-1));
    QVERIFY(misc->findCustomer("anyone").CUSTOMER_NAME.isEmpty());
    // Ravi 1 to 6 take IDs 1 to 6 with mobiles "900000001" to "900000006". Sita is 7, Gita is 8
    // with Sita's mobile, and the nameless customer is 9.
    for (int i = 1; i <= 6; ++i)
        misc->insertCustomer(customer(QStringLiteral("Ravi %1").arg(i), QStringLiteral("90000000%1").arg(i)));
    misc->insertCustomer(customer("Sita", "9876543210", "Main Road"));
    misc->insertCustomer(customer("Gita", "9876543210"));
    misc->insertCustomer(customer(QString(), "9999999999"));

    // Two customers share this mobile, and the higher ID, Gita at 8, is returned.
    const CustomerDelegate byMobile = misc->findCustomer("9876543210");
    QCOMPARE(byMobile.ID, qint64(8));
    QCOMPARE(byMobile.CUSTOMER_NAME, QString("Gita"));
    // Names match regardless of case.
    QCOMPARE(misc->findCustomer("sita").ADDRESS, QString("Main Road"));
    // The empty text matches every customer with a name.
    QCOMPARE(misc->findCustomer(QString()).ID, qint64(8));
    // "7" appears in no name and matches no whole mobile, yet Sita, whose ID is 7, comes back.
    QCOMPARE(misc->findCustomer("7").CUSTOMER_NAME, QString("Sita"));
    // The nameless customer 9, whom the empty text skips, is still reached by its whole mobile.
    QCOMPARE(misc->findCustomer("9999999999").ID, qint64(9));
    // The mobile number must match whole.
    QCOMPARE(misc->findCustomer("98765").ID, qint64(-1));
}

// A customer whose name or mobile number reads like another's ID is still
// found only by its own ID.
void TestDBMisc::customerById()
{
    Fixtures::openFreshCompanyDatabase();
    DBMisc *misc = DBMisc::instance();
    QCOMPARE(misc->customerById(1).ID, qint64(-1));
    misc->insertCustomer(customer("Sita", "9876543210", "Main Road"));
    // Customer 2 is named "2" and has mobile "1", so a lookup that looked at names or mobiles
    // would confuse it with IDs 1 and 2.
    misc->insertCustomer(customer("2", "1"));
    misc->insertCustomer(customer("Gita", "9876543210"));
    const CustomerDelegate first = misc->customerById(1);
    QCOMPARE(first.ID, qint64(1));
    QCOMPARE(first.CUSTOMER_NAME, QString("Sita"));
    QCOMPARE(first.ADDRESS, QString("Main Road"));
    QCOMPARE(misc->customerById(2).CUSTOMER_NAME, QString("2"));
    QCOMPARE(misc->customerById(3).CUSTOMER_NAME, QString("Gita"));
    // An ID past the last row and a negative ID both give -1.
    QCOMPARE(misc->customerById(4).ID, qint64(-1));
    QCOMPARE(misc->customerById(-1).ID, qint64(-1));
}

void TestDBMisc::customerUpdateIsByMobile()
{
    const QString path = Fixtures::openFreshCompanyDatabase();
    DBMisc *misc = DBMisc::instance();
    // Sita (1) and Gita (3) share a mobile; Other (2) does not.
    misc->insertCustomer(customer("Sita", "9876543210"));
    misc->insertCustomer(customer("Other", "9000000000"));
    misc->insertCustomer(customer("Gita", "9876543210"));
    CustomerDelegate changed = customer(APOSTROPHE, "9876543210", HOSTILE);
    // The ID 2 is ignored because the update picks rows by mobile. Both holders of 9876543210
    // change, and row 2, Other, keeps its name and NULL address.
    changed.ID = 2;
    QVERIFY(misc->updateCustomer(changed));
    QCOMPARE(DatabaseProbe::rows(path, "SELECT CUSTOMER_NAME, IFNULL(ADDRESS, '-') FROM CUSTOMERS_DETAILS ORDER BY ID"),
             QList<QVariantList>({{APOSTROPHE, HOSTILE}, {"Other", "-"}, {APOSTROPHE, HOSTILE}}));
}

void TestDBMisc::customerTextIsAValue_data()
{
    QTest::addColumn<QString>("text");
    // A column name as search text must not end up comparing a column with itself.
    QTest::newRow("column name MOBILE") << "MOBILE";
    QTest::newRow("column name ID") << "ID";
    QTest::newRow("double quotes") << HOSTILE;
    QTest::newRow("apostrophe") << APOSTROPHE;
}

// Searching a text finds only the customer holding it, however it reads.
void TestDBMisc::customerTextIsAValue()
{
    QFETCH(QString, text);
    Fixtures::openFreshCompanyDatabase();
    DBMisc *misc = DBMisc::instance();
    misc->insertCustomer(customer("Ravi", "9000000001"));
    misc->insertCustomer(customer("Sita", "9000000002"));
    // Before any customer holds the text, the search returns -1, so none of these texts matches
    // Ravi or Sita.
    QCOMPARE(misc->findCustomer(text).ID, qint64(-1));
    misc->insertCustomer(customer("Shop " + text + " Corner", "9000000003"));
    // "Latest" has the highest ID. Getting 3 shows the text matched inside the name and did not
    // match every row.
    misc->insertCustomer(customer("Latest", "9000000004"));
    const CustomerDelegate found = misc->findCustomer(text);
    QCOMPARE(found.ID, qint64(3));
    QCOMPARE(found.CUSTOMER_NAME, "Shop " + text + " Corner");
}

void TestDBMisc::nothingWithoutADatabase()
{
    // After closing, DBMisc has no connection, so each read gives -1, false or empty and each
    // write gives false.
    DBManager::closeDatabase();
    DBMisc *misc = DBMisc::instance();
    QCOMPARE(misc->categoryIdByName("NONE"), qint64(-1));
    QVERIFY(!misc->companyExists("x"));
    QVERIFY(misc->companies(QString()).isEmpty());
    QVERIFY(misc->units(false).isEmpty());
    QVERIFY(misc->gstTypeNames().isEmpty());
    QCOMPARE(misc->findCustomer(QString()).ID, qint64(-1));
    QVERIFY(!misc->insertCategory("x"));
    // A seed that could not be written says so: a year file is complete or
    // refused.
    QVERIFY(!misc->seedUnits());
    QVERIFY(!misc->seedGstTypes());
    QVERIFY(!misc->createDefaultCategory());
    QVERIFY(!misc->createDefaultRack());
}

VORNDAL_TEST_MAIN_CORE(TestDBMisc)
#include "tst_dbmisc.moc"
