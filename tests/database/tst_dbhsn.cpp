/*
 * A Qt Test suite that checks DBHSN against a new company database for each test. Every test opens
 * that database through Fixtures, adds rows to HSN_CODES with the local insert helper, and then
 * reads them back. Reads go through DBHSN's look-ups and also through DatabaseProbe, which queries
 * the file directly by its path. The expected IDs rely on the default row being ID 1, so inserted
 * rows take IDs 2, 3 and 4 in order. The data-driven test passes quotes, an apostrophe, a column
 * name and a percent sign to each look-up, to check that they are matched only as literal text.
 */
#include "Constants.h"
#include "DBHSN.h"
#include "DBMisc.h"
#include "DatabaseProbe.h"
#include "Fixtures.h"
#include "TestSupport.h"

namespace {

// Holds double quotes and an always-true comparison. The tests expect this text to be stored and
// found exactly as written.
const QString HOSTILE = QStringLiteral("x\" OR \"1\"=\"1");
const QString APOSTROPHE = QStringLiteral("O'Brien & Sons");

// Keeps the order of the list, so a comparison against it checks the ordering as well as the
// membership.
QList<qint64> idsOf(const QList<HSNDelegate> &codes)
{
    QList<qint64> ids;
    for (const HSNDelegate &code : codes)
        ids << code.ID;
    return ids;
}

bool insert(const QString &code, const QString &name, const QString &igst, qint64 typeId = 1)
{
    // The IGST rate is split evenly into SGST and CGST. For example, "5" gives "2.5" for each, and
    // "18" gives "9".
    const QString half = QString::number(igst.toDouble() / 2);
    return DBHSN::instance()->insertHsnCode(code, name, half, half, igst, typeId, "NOS", "0");
}

} // namespace

class TestDBHSN : public QObject
{
    Q_OBJECT

private slots:
    void storedCreateText();
    void newFileHoldsTheDefaultRow();
    void defaultRowIsNotAddedTwice();
    void deletedDefaultRowComesBackWithANewId();
    void listLeavesOutRowOneAndJoinsTheType();
    void lookupsByCode();
    void duplicateCheckComparesTexts();
    void update();
    void valuesAreOnlyValues_data();
    void valuesAreOnlyValues();
    void deleteByTheGenericHelper();
};

void TestDBHSN::storedCreateText()
{
    const QString path = Fixtures::openFreshCompanyDatabase();
    QCOMPARE(DatabaseProbe::storedSchema(path, "HSN_CODES"),
             DatabaseProbe::asStored(
                 "CREATE TABLE IF NOT EXISTS HSN_CODES (ID INTEGER PRIMARY KEY AUTOINCREMENT DEFAULT 1,HSN_CODE TEXT "
                 "DEFAULT NULL,SHORT_NAME TEXT DEFAULT NULL,SGST TEXT DEFAULT NULL,CGST TEXT DEFAULT NULL,IGST TEXT "
                 "DEFAULT NULL,TYPE_ID INTEGER DEFAULT NULL,UQC TEXT DEFAULT NULL,CESS TEXT DEFAULT NULL,FOREIGN KEY "
                 "(TYPE_ID) REFERENCES TYPE_TABLE(ID));"));
}

void TestDBHSN::newFileHoldsTheDefaultRow()
{
    const QString path = Fixtures::openFreshCompanyDatabase();
    const QList<QVariantList> rows = DatabaseProbe::rows(
        path, "SELECT ID, HSN_CODE IS NULL, HSN_CODE, SHORT_NAME IS NULL, SGST, CGST, IGST, TYPE_ID, UQC IS NULL, "
              "CESS IS NULL, UQC || CESS FROM HSN_CODES");
    QCOMPARE(rows.size(), 1);
    // In the default row, HSN_CODE and SHORT_NAME are not NULL, and the rates are the text "0".
    // UQC and CESS are also not NULL, yet they concatenate to "", so both hold empty text.
    QCOMPARE(rows[0], QVariantList({qint64(1), qint64(0), "", qint64(0), "0", "0", "0", qint64(1), qint64(0),
                                    qint64(0), ""}));
    // The unfiltered list leaves out row 1, although hsnExists and the look-ups below still see
    // it.
    QVERIFY(DBHSN::instance()->hsnCodes(QString()).isEmpty());
    QVERIFY(DBHSN::instance()->hsnExists(1));
    QVERIFY(!DBHSN::instance()->hsnExists(2));
    // Look-ups see row 1.
    QCOMPARE(DBHSN::instance()->hsnIdByCode(""), qint64(1));
    QCOMPARE(idsOf(DBHSN::instance()->hsnCodesByCodeAndRate("", "0")), QList<qint64>({1}));
}

void TestDBHSN::defaultRowIsNotAddedTwice()
{
    const QString path = Fixtures::openFreshCompanyDatabase();
    // Reopening runs the default-row setup again. The explicit call must also succeed without
    // adding a second row.
    Fixtures::reopenCompanyDatabase(path);
    QVERIFY(DBHSN::instance()->createDefaultHsnCode());
    QCOMPARE(DatabaseProbe::value(path, "SELECT COUNT(*) FROM HSN_CODES").toInt(), 1);
}

void TestDBHSN::deletedDefaultRowComesBackWithANewId()
{
    const QString path = Fixtures::openFreshCompanyDatabase();
    insert("1001", "Tea", "5");
    QVERIFY(DBManager::deleteWhere(Table::HSN_CODES, {Column::ID, qint64(1)}));
    Fixtures::reopenCompanyDatabase(path);
    // AUTOINCREMENT does not reuse deleted IDs. Tea has ID 2, so the recreated default row takes
    // ID 3.
    QCOMPARE(DatabaseProbe::value(path, "SELECT group_concat(ID) FROM HSN_CODES").toString(), QString("2,3"));
}

void TestDBHSN::listLeavesOutRowOneAndJoinsTheType()
{
    Fixtures::openFreshCompanyDatabase();
    QVERIFY(insert("1001", "Green Tea", "5"));
    QVERIFY(insert("998313", "IT consulting", "18", 2));
    // No type row exists for ID 9, so this row, ID 4, is missing from the list below.
    QVERIFY(insert("2202", "Tea drinks", "12", 9));
    DBHSN *db = DBHSN::instance();
    const QList<HSNDelegate> all = db->hsnCodes(QString());
    QCOMPARE(idsOf(all), QList<qint64>({2, 3}));
    QCOMPARE(all[0].TYPE_NAME, QString("Goods"));
    QCOMPARE(all[0].SGST, QString("2.5"));
    QCOMPARE(all[0].UQC, QString("NOS"));
    QCOMPARE(all[1].TYPE_NAME, QString("Services"));
    // The filter matches part of the name or the code. "tea" finds "Green Tea" despite the
    // different case, and "99" finds code 998313.
    QCOMPARE(idsOf(db->hsnCodes("tea")), QList<qint64>({2}));
    QCOMPARE(idsOf(db->hsnCodes("99")), QList<qint64>({3}));
    // A type with no GST_TYPES row drops out of the list, not out of the look-ups.
    QCOMPARE(db->hsnByCode("2202").ID, qint64(4));
    QVERIFY(db->hsnByCode("2202").TYPE_NAME.isEmpty());
}

void TestDBHSN::lookupsByCode()
{
    Fixtures::openFreshCompanyDatabase();
    insert("1001", "Tea 5", "5");
    insert("1001", "Tea 12", "12");
    DBHSN *db = DBHSN::instance();
    // When two rows share a code, hsnIdByCode returns the first one (ID 2) and hsnByCode returns
    // the last one (ID 3).
    QCOMPARE(db->hsnIdByCode("1001"), qint64(2));
    const HSNDelegate last = db->hsnByCode("1001");
    QCOMPARE(last.ID, qint64(3));
    QCOMPARE(last.SHORT_NAME, QString("Tea 12"));
    QCOMPARE(last.IGST, QString("12"));
    QCOMPARE(last.CESS, QString("0"));
    const HSNDelegate none = db->hsnByCode("4004");
    // A code that is not found gives ID -1 and empty text fields, not an error.
    QCOMPARE(none.ID, qint64(-1));
    QVERIFY(none.HSN_CODE.isEmpty() && none.SHORT_NAME.isEmpty() && none.IGST.isEmpty());
    QCOMPARE(db->hsnIdByCode("4004"), qint64(-1));
}

void TestDBHSN::duplicateCheckComparesTexts()
{
    Fixtures::openFreshCompanyDatabase();
    insert("1001", "Tea", "5");
    insert("1001", "Tea", "12");
    DBHSN *db = DBHSN::instance();
    QCOMPARE(idsOf(db->hsnCodesByCodeAndRate("1001", "5")), QList<qint64>({2}));
    // Rates are compared as text, so "5.00" does not match the stored "5".
    QVERIFY(db->hsnCodesByCodeAndRate("1001", "5.00").isEmpty());
    QVERIFY(db->hsnCodesByCodeAndRate("1001", "18").isEmpty());
    QCOMPARE(db->hsnCodesByCodeAndRate("1001", "12").value(0).SHORT_NAME, QString("Tea"));
}

void TestDBHSN::update()
{
    const QString path = Fixtures::openFreshCompanyDatabase();
    insert("1001", "Tea", "5");
    insert("2202", "Drinks", "12");
    QVERIFY(DBHSN::instance()->updateHsnCode(2, "1001", APOSTROPHE, "9", "9", "18", 2, "KGS", "1"));
    QCOMPARE(DatabaseProbe::rows(path, "SELECT HSN_CODE, SHORT_NAME, SGST, CGST, IGST, TYPE_ID, UQC, CESS FROM "
                                       "HSN_CODES WHERE ID = 2"),
             QList<QVariantList>({{"1001", APOSTROPHE, "9", "9", "18", qint64(2), "KGS", "1"}}));
    // Only row 2 changes; row 3 keeps its name.
    QCOMPARE(DBHSN::instance()->hsnByCode("2202").SHORT_NAME, QString("Drinks"));
}

void TestDBHSN::valuesAreOnlyValues_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QList<qint64>>("listed");
    QTest::newRow("double quotes") << HOSTILE << QList<qint64>({3});
    QTest::newRow("apostrophe") << APOSTROPHE << QList<qint64>({3});
    // If HSN_CODE were read as a column rather than a value, it would match every row. Here only
    // the new row matches.
    QTest::newRow("column name") << "HSN_CODE" << QList<qint64>({3});
    // The list search takes "%" as the character itself: 1001 is not found.
    QTest::newRow("percent and digit") << "%1" << QList<qint64>({3});
}

void TestDBHSN::valuesAreOnlyValues()
{
    QFETCH(QString, code);
    QFETCH(QList<qint64>, listed);
    Fixtures::openFreshCompanyDatabase();
    insert("1001", "Tea", "5");
    DBHSN *db = DBHSN::instance();
    QCOMPARE(db->hsnIdByCode(code), qint64(-1));
    QCOMPARE(db->hsnByCode(code).ID, qint64(-1));
    QVERIFY(db->hsnCodesByCodeAndRate(code, "5").isEmpty());
    QVERIFY(db->hsnCodesByCodeAndRate("1001", code).isEmpty());
    // The test value is used as both code and name. It follows row 2, so it gets ID 3.
    QVERIFY(insert(code, code, "5"));
    QCOMPARE(db->hsnIdByCode(code), qint64(3));
    QCOMPARE(db->hsnByCode(code).SHORT_NAME, code);
    QCOMPARE(idsOf(db->hsnCodesByCodeAndRate(code, "5")), QList<qint64>({3}));
    QCOMPARE(idsOf(db->hsnCodes(code)), listed);
}

void TestDBHSN::deleteByTheGenericHelper()
{
    Fixtures::openFreshCompanyDatabase();
    insert("1001", "Tea", "5");
    insert(HOSTILE, "Odd", "5");
    // The generic helper, called through the DBHSN instance, removes the row holding HOSTILE and
    // leaves the Tea row in place.
    QVERIFY(DBHSN::instance()->deleteWhere(Table::HSN_CODES, {Column::ID, qint64(3)}));
    QCOMPARE(idsOf(DBHSN::instance()->hsnCodes(QString())), QList<qint64>({2}));
}

VORNDAL_TEST_MAIN_CORE(TestDBHSN)
#include "tst_dbhsn.moc"
