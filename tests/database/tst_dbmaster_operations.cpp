/*
 * Exercises the business-facing DBMaster calls on a freshly opened master: company and dealer
 * profiles, user accounts and password digests, the state and business-type lists, printer slots
 * and print formats, and the hot-key list together with HotKeyArrangement. Each test starts from
 * openFreshMaster. Its file already holds one account, User1, opened by DEFAULT_USER_DIGEST, plus
 * 22 hot-key entries off the list and printer slot 0, and the platform printer list is forced to
 * FIRST_PRINTER. Many inputs carry quotes, comment markers or statement ends, and the tests check
 * that they are stored and matched as literal text. Snapshot comparisons prove that failed calls
 * and in-memory edits left the file untouched.
 */
#include "tst_dbmaster_support.h"

#include "HotKeyArrangement.h"
#include "TransactionGuard.h"

using namespace MasterTest;

namespace {

// The digest the fixture's User1 account opens with, as the login rows show.
const QString DEFAULT_PASSWORD_DIGEST = Constants::DEFAULT_USER_DIGEST;

// Builds an account delegate; id stays -1 unless given, and updateUser is expected to refuse -1.
UserDelegate user(const QString &name, const QString &digest, qint64 id = -1)
{
    UserDelegate u;
    u.ID = id;
    u.USER_NAME = name;
    u.PASSWORD = digest;
    return u;
}

// Fills every profile field, several with quotes, an apostrophe or an ampersand, so the round trip
// proves such text comes back unchanged.
CompanyInformationDelegate sampleCompany(const QString &name)
{
    CompanyInformationDelegate c;
    c.COMPANY_NAME = name;
    c.ADDRESS = QStringLiteral("12, \"Gandhi\" Road");
    c.ADDRESS_ONE = QStringLiteral("Near O'Brien's Corner");
    c.ADDRESS_TWO = QStringLiteral("Kochi");
    c.PHONE = QStringLiteral("0484 222 333");
    c.WEBSITE = QStringLiteral("shop.example");
    c.EMAIL = QStringLiteral("a@shop.example");
    c.COUNTRY = QStringLiteral("India");
    c.STATE_ID = 32;
    c.BUISNESS_TYPE = QStringLiteral("Foods & Bakery");
    c.WORKING_STYLE = QStringLiteral("Secondary (Batch/Mrp/Size/Serial/etc)");
    c.GSTIN = QStringLiteral("32ABCDE1234F1Z5");
    c.FOOD_LICSENCE_NUMBER = QStringLiteral("FL-9");
    c.JURISDICTION = QStringLiteral("Ernakulam");
    c.COMPANY_REGISTRATION = QStringLiteral("Registered");
    c.PINCODE = QStringLiteral("682001");
    return c;
}

// Flattens the profile into comparable text without ID, so a written profile and the row read back
// compare equal whatever ID the table assigned.
QStringList fieldsOf(const CompanyInformationDelegate &c)
{
    return {c.COMPANY_NAME, c.ADDRESS, c.ADDRESS_ONE, c.ADDRESS_TWO, c.PHONE, c.WEBSITE, c.EMAIL, c.COUNTRY,
            QString::number(c.STATE_ID), c.BUISNESS_TYPE, c.WORKING_STYLE, c.GSTIN, c.FOOD_LICSENCE_NUMBER,
            c.JURISDICTION, c.COMPANY_REGISTRATION, c.PINCODE};
}

DealerDelegate sampleDealer(const QString &name)
{
    DealerDelegate d;
    d.DEALER_NAME = name;
    // Text that would close a double-quoted string and comment out the rest; dealerRoundTrip reads
    // it back exactly as written.
    d.ADDRESS = QStringLiteral("x\" OR 1=1 --");
    d.ADDRESS_ONE = QStringLiteral("Line 1");
    d.ADDRESS_TWO = QStringLiteral("Line 2");
    d.PHONE = QStringLiteral("98470 00000");
    d.EMAIL = QStringLiteral("dealer@example.in");
    d.PINCODE = QStringLiteral("560001");
    return d;
}

QList<qint64> idsOf(const QList<HotKeyDelegate> &hotkeys)
{
    QList<qint64> ids;
    for (const HotKeyDelegate &h : hotkeys)
        ids << h.ID;
    return ids;
}

// Reads the places in list order, for checking the 1 to n numbering.
QList<int> ordersOf(const QList<HotKeyDelegate> &hotkeys)
{
    QList<int> orders;
    for (const HotKeyDelegate &h : hotkeys)
        orders << h.ORDER_NUMBER;
    return orders;
}

// Only ID is set; applyHotkeys takes the order of the list from these entries, and stored names
// are never rewritten, as applyHotkeysSetsTheWholeList checks.
HotKeyDelegate hotkeyWithId(qint64 id)
{
    HotKeyDelegate h;
    h.ID = id;
    return h;
}

QList<HotKeyDelegate> hotkeysWithIds(const QList<qint64> &ids)
{
    QList<HotKeyDelegate> list;
    for (qint64 id : ids)
        list << hotkeyWithId(id);
    return list;
}

} // namespace

class TestDBMasterOperations : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void companyInformationOfAnEmptyTable();
    void companyInformationRoundTrip();
    void profileCreatedThenModifiedStaysOneRow();
    void lastProfileRowIsReadAndWritten();
    void updateWithoutAProfileFails();
    void dealerRoundTrip();

    void passwordDigest_data();
    void passwordDigest();
    void login_data();
    void login();
    void hostileNamesAreStoredAndMatchedExactly_data();
    void hostileNamesAreStoredAndMatchedExactly();
    void userListAndSearch();
    void insertUserRefusesDuplicatesAndEmptyFields();
    void updateUserByIdAndRefusesATakenName();
    void updatePasswordByUserName();
    void deleteUserById();
    void failedUserWriteNeverLogsTheDigest();

    void statesAndBusinessTypes();

    void printerSlots();
    void printerSettingsOfAMissingSlotIsLogged();
    void printerTableIsCreatedOnFirstUse();
    void printFormats();

    void hotkeyListsOfAFreshTable();
    void hotkeySearch_data();
    void hotkeySearch();
    void updateHotkeyAndRenumber();
    void applyHotkeysSetsTheWholeList();
    void applyHotkeysIsAllOrNothing_data();
    void applyHotkeysIsAllOrNothing();
    void applyHotkeysWaitsForNoOtherTransaction();
    void arrangementEditsInMemoryUntilApplied();
    void arrangementRefusesImpossibleMoves();

private:
    QString m_path;
};

void TestDBMasterOperations::init()
{
    // Makes FIRST_PRINTER the only printer and the default, so printer code sees the same machine
    // on every run; cleanup lifts the override so it does not reach other tests.
    Platform::setPrintersOverride({FIRST_PRINTER}, FIRST_PRINTER);
    m_path = openFreshMaster();
}

void TestDBMasterOperations::cleanup()
{
    Platform::clearPrintersOverride();
}

// ---- business profile and dealer ----

void TestDBMasterOperations::companyInformationOfAnEmptyTable()
{
    const CompanyInformationDelegate company = DBMaster::instance()->companyInformation();
    // With no row, ID and STATE_ID hold -1 and the text fields are empty; -1 in ID marks that no
    // profile was found.
    QCOMPARE(company.ID, qint64(-1));
    QCOMPARE(company.STATE_ID, qint64(-1));
    QVERIFY(company.COMPANY_NAME.isEmpty());
    QVERIFY(company.PINCODE.isEmpty());
}

void TestDBMasterOperations::companyInformationRoundTrip()
{
    DBMaster *master = DBMaster::instance();
    const CompanyInformationDelegate written = sampleCompany(QStringLiteral("Sree \"Annapoorna\" Stores"));
    QVERIFY(master->insertCompanyInformation(written));
    const CompanyInformationDelegate read = master->companyInformation();
    QCOMPARE(read.ID, qint64(1));
    QCOMPARE(fieldsOf(read), fieldsOf(written));
    // Column by column: PINCODE is the fifth column, COUNTRY text in an INTEGER column.
    QCOMPARE(DatabaseProbe::rows(m_path, "SELECT PINCODE, typeof(COUNTRY), COUNTRY, typeof(STATE_ID), STATE_ID "
                                         "FROM COMPANY_INFORMATION"),
             QList<QVariantList>({{"682001", "text", "India", "integer", qint64(32)}}));
}

void TestDBMasterOperations::profileCreatedThenModifiedStaysOneRow()
{
    DBMaster *master = DBMaster::instance();
    QVERIFY(master->insertCompanyInformation(sampleCompany(QStringLiteral("First"))));
    CompanyInformationDelegate changed = sampleCompany(QStringLiteral("First"));
    // ID -1 still updates the one existing row, so the update is not keyed on the delegate's ID
    // and the row count stays 1.
    changed.ID = -1;
    changed.GSTIN = QStringLiteral("32ZZZZZ9999Z1Z9");
    changed.STATE_ID = 8;
    QVERIFY(master->updateCompanyInformation(changed));
    QCOMPARE(rowCount(m_path, "COMPANY_INFORMATION"), qint64(1));
    const CompanyInformationDelegate read = master->companyInformation();
    QCOMPARE(read.ID, qint64(1));
    QCOMPARE(read.GSTIN, changed.GSTIN);
    QCOMPARE(read.STATE_ID, qint64(8));
}

void TestDBMasterOperations::lastProfileRowIsReadAndWritten()
{
    DBMaster *master = DBMaster::instance();
    QVERIFY(master->insertCompanyInformation(sampleCompany(QStringLiteral("Row one"))));
    QVERIFY(master->insertCompanyInformation(sampleCompany(QStringLiteral("Row two"))));
    // With two rows, companyInformation returns the later one, ID 2.
    QCOMPARE(master->companyInformation().COMPANY_NAME, QString("Row two"));
    QCOMPARE(master->companyInformation().ID, qint64(2));
    // The change lands in the row that is read, not in a row nobody sees.
    CompanyInformationDelegate changed = sampleCompany(QStringLiteral("Row two"));
    changed.PHONE = QStringLiteral("111");
    // The update goes to row 2, the one companyInformation reads; row 1 keeps its old phone, as
    // the raw query shows.
    QVERIFY(master->updateCompanyInformation(changed));
    QCOMPARE(master->companyInformation().PHONE, QString("111"));
    QCOMPARE(DatabaseProbe::value(m_path, "SELECT PHONE FROM COMPANY_INFORMATION WHERE ID = 1").toString(),
             QString("0484 222 333"));
}

void TestDBMasterOperations::updateWithoutAProfileFails()
{
    // Update never falls back to insert: with no row it fails and the table stays empty.
    QVERIFY(!DBMaster::instance()->updateCompanyInformation(sampleCompany(QStringLiteral("Nobody"))));
    QCOMPARE(rowCount(m_path, "COMPANY_INFORMATION"), qint64(0));
}

void TestDBMasterOperations::dealerRoundTrip()
{
    DBMaster *master = DBMaster::instance();
    QCOMPARE(master->dealerInformation().ID, qint64(-1));
    // As with the profile, an update needs an existing row and never creates one.
    QVERIFY(!master->updateDealerInformation(sampleDealer(QStringLiteral("No row yet"))));
    QCOMPARE(rowCount(m_path, "DEALER_INFORMATION"), qint64(0));

    QVERIFY(master->insertDealerInformation(sampleDealer(QStringLiteral("O'Brien & Sons"))));
    DealerDelegate read = master->dealerInformation();
    QCOMPARE(read.ID, qint64(1));
    QCOMPARE(read.DEALER_NAME, QString("O'Brien & Sons"));
    QCOMPARE(read.ADDRESS, QString("x\" OR 1=1 --"));
    QCOMPARE(read.PINCODE, QString("560001"));

    read.PHONE = QStringLiteral("080 1234");
    QVERIFY(master->updateDealerInformation(read));
    QCOMPARE(rowCount(m_path, "DEALER_INFORMATION"), qint64(1));
    QCOMPARE(master->dealerInformation().PHONE, QString("080 1234"));

    // A second insert adds a row rather than replacing the first, and the read then returns the
    // newer one.
    QVERIFY(master->insertDealerInformation(sampleDealer(QStringLiteral("Second"))));
    QCOMPARE(master->dealerInformation().DEALER_NAME, QString("Second"));
}

// ---- users ----

void TestDBMasterOperations::passwordDigest_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("digest");
    // Each expected digest is 64 lowercase hexadecimal characters; the empty password still yields
    // a full digest rather than an empty string.
    QTest::newRow("abc") << "abc" << "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
    QTest::newRow("empty") << "" << "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";
    QTest::newRow("utf-8") << QStringLiteral("पासवर्ड")
                           << "dc410ce2f1688b118bd4b20e539f8ca36cb9b58f2e4ebf7166a5e116b26a325e";
}

void TestDBMasterOperations::passwordDigest()
{
    QFETCH(QString, password);
    QFETCH(QString, digest);
    // passwordDigest is static, and the same text always yields the same digest, so login_data can
    // build its wrong digest with it.
    QCOMPARE(DBMaster::passwordDigest(password), digest);
}

void TestDBMasterOperations::login_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("digest");
    QTest::addColumn<bool>("valid");
    // Only the exact pair of User1 and this digest is valid; every other row changes one thing or
    // carries hostile text.
    const QString right = DEFAULT_PASSWORD_DIGEST;
    const QString wrong = DBMaster::passwordDigest(QStringLiteral("guess"));
    QTest::newRow("right password") << "User1" << right << true;
    QTest::newRow("wrong password") << "User1" << wrong << false;
    // The digest is compared as text, so the same value in capitals does not match.
    QTest::newRow("digest in capitals") << "User1" << right.toUpper() << false;
    // Names match exactly: a different case or a trailing blank fails.
    QTest::newRow("name in other case") << "user1" << right << false;
    QTest::newRow("name with a blank") << "User1 " << right << false;
    QTest::newRow("empty digest") << "User1" << "" << false;
    QTest::newRow("empty name") << "" << right << false;
    // These rows put quotes and comment markers in the name or the digest; each must fail, even
    // when paired with User1's right digest.
    QTest::newRow("or 1=1") << "x\" OR 1=1 --" << wrong << false;
    QTest::newRow("or 1=1 with right digest") << "x\" OR 1=1 --" << right << false;
    QTest::newRow("quoted always-true") << "x\" OR \"1\"=\"1" << wrong << false;
    QTest::newRow("comment out the password") << "User1\" --" << wrong << false;
    QTest::newRow("single quotes") << "' OR '1'='1" << "' OR '1'='1" << false;
    QTest::newRow("digest always-true") << "User1" << "x\" OR \"1\"=\"1" << false;
}

void TestDBMasterOperations::login()
{
    QFETCH(QString, name);
    QFETCH(QString, digest);
    QFETCH(bool, valid);
    QCOMPARE(DBMaster::instance()->isValidUser(user(name, digest)), valid);
    // Checked for the same inputs: only the exact name User1 exists, so no hostile name matches a
    // row.
    QCOMPARE(DBMaster::instance()->userExists(name), name == QLatin1String("User1"));
}

void TestDBMasterOperations::hostileNamesAreStoredAndMatchedExactly_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("or 1=1") << "x\" OR 1=1 --";
    QTest::newRow("apostrophe and ampersand") << "O'Brien & Sons";
    QTest::newRow("percent") << "100% Traders";
    QTest::newRow("statement end") << "a'); DROP TABLE USER_INFORMATION; --";
}

void TestDBMasterOperations::hostileNamesAreStoredAndMatchedExactly()
{
    QFETCH(QString, name);
    DBMaster *master = DBMaster::instance();
    const QString digest = DBMaster::passwordDigest(QStringLiteral("own secret"));
    QVERIFY(master->insertUser(user(name, digest)));
    // The fixture's User1 holds ID 1, so the new account is ID 2, and its stored name equals the
    // input character for character.
    QCOMPARE(DatabaseProbe::value(m_path, "SELECT USER_NAME FROM USER_INFORMATION WHERE ID = 2").toString(), name);
    QVERIFY(master->userExists(name));
    QVERIFY(master->isValidUser(user(name, digest)));
    QVERIFY(!master->isValidUser(user(name, DEFAULT_PASSWORD_DIGEST)));
    // Its own password opens no other account.
    QVERIFY(!master->isValidUser(user(QStringLiteral("User1"), digest)));
    // users(name) searches by name; the one match comes back with PASSWORD empty, so listed users
    // never carry their digest.
    const QList<UserDelegate> found = master->users(name);
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.first().USER_NAME, name);
    QVERIFY(found.first().PASSWORD.isEmpty());
    // Still two rows: the statement-end name created no extra statement and dropped no table.
    QCOMPARE(rowCount(m_path, "USER_INFORMATION"), qint64(2));
}

void TestDBMasterOperations::userListAndSearch()
{
    DBMaster *master = DBMaster::instance();
    QVERIFY(master->insertUser(user(QStringLiteral("Ravi"), DBMaster::passwordDigest("r"))));
    QVERIFY(master->insertUser(user(QStringLiteral("Khushi"), DBMaster::passwordDigest("s"))));
    // With no filter every account is listed in ID order: User1, Ravi, Khushi.
    const QList<UserDelegate> all = master->users();
    QCOMPARE(all.size(), 3);
    QCOMPARE(all.at(0).ID, qint64(1));
    QCOMPARE(all.at(0).USER_NAME, QString("User1"));
    QCOMPARE(all.at(2).USER_NAME, QString("Khushi"));
    QVERIFY(all.at(0).PASSWORD.isEmpty());
    // LIKE ignores the case of ASCII letters: "us" finds "User1" and "Khushi", not "Ravi".
    const QList<UserDelegate> us = master->users(QStringLiteral("us"));
    QCOMPARE(us.size(), 2);
    QCOMPARE(us.at(0).USER_NAME, QString("User1"));
    QCOMPARE(us.at(1).USER_NAME, QString("Khushi"));
    // A hostile search text matches nothing rather than every row.
    QVERIFY(master->users(QStringLiteral("x\" OR 1=1 --")).isEmpty());
}

void TestDBMasterOperations::insertUserRefusesDuplicatesAndEmptyFields()
{
    DBMaster *master = DBMaster::instance();
    const QString digest = DBMaster::passwordDigest(QStringLiteral("p"));
    // User1 already exists, so a second one is refused; an empty name or an empty digest is
    // refused too, and none of the three adds a row.
    QVERIFY(!master->insertUser(user(QStringLiteral("User1"), digest)));
    QVERIFY(!master->insertUser(user(QString(), digest)));
    QVERIFY(!master->insertUser(user(QStringLiteral("Anil"), QString())));
    QCOMPARE(rowCount(m_path, "USER_INFORMATION"), qint64(1));
    // The old password still opens the one account.
    QVERIFY(master->isValidUser(user(QStringLiteral("User1"), DEFAULT_PASSWORD_DIGEST)));
    // Names compare case-sensitively, so user1 is a new account.
    QVERIFY(master->insertUser(user(QStringLiteral("user1"), digest)));
    QCOMPARE(rowCount(m_path, "USER_INFORMATION"), qint64(2));
}

void TestDBMasterOperations::updateUserByIdAndRefusesATakenName()
{
    DBMaster *master = DBMaster::instance();
    QVERIFY(master->insertUser(user(QStringLiteral("Ravi"), DBMaster::passwordDigest("r"))));
    const QString newDigest = DBMaster::passwordDigest(QStringLiteral("new"));
    // updateUser finds the row by ID 2 and rewrites both name and digest, so the old name no
    // longer exists.
    QVERIFY(master->updateUser(user(QStringLiteral("Ravi Kumar"), newDigest, 2)));
    QVERIFY(master->isValidUser(user(QStringLiteral("Ravi Kumar"), newDigest)));
    QVERIFY(!master->userExists(QStringLiteral("Ravi")));
    // Keeping one's own name is allowed; taking another user's is not.
    QVERIFY(master->updateUser(user(QStringLiteral("Ravi Kumar"), DBMaster::passwordDigest("again"), 2)));
    // User1 belongs to ID 1, so renaming ID 2 to it fails; IDs 99 and -1 match no row and fail as
    // well.
    QVERIFY(!master->updateUser(user(QStringLiteral("User1"), newDigest, 2)));
    QVERIFY(!master->updateUser(user(QStringLiteral("Ghost"), newDigest, 99)));
    QVERIFY(!master->updateUser(user(QStringLiteral("Ghost"), newDigest, -1)));
    QCOMPARE(DatabaseProbe::rows(m_path, "SELECT ID, USER_NAME FROM USER_INFORMATION ORDER BY ID"),
             QList<QVariantList>({{qint64(1), "User1"}, {qint64(2), "Ravi Kumar"}}));
    QVERIFY(master->isValidUser(user(QStringLiteral("User1"), DEFAULT_PASSWORD_DIGEST)));
}

void TestDBMasterOperations::updatePasswordByUserName()
{
    DBMaster *master = DBMaster::instance();
    QVERIFY(master->insertUser(user(QStringLiteral("O'Brien & Sons"), DBMaster::passwordDigest("old"))));
    const QString newDigest = DBMaster::passwordDigest(QStringLiteral("new"));
    // The row is found by its exact name, apostrophe and ampersand included, and only its digest
    // changes.
    QVERIFY(master->updatePasswordByUserName(user(QStringLiteral("O'Brien & Sons"), newDigest)));
    QVERIFY(master->isValidUser(user(QStringLiteral("O'Brien & Sons"), newDigest)));
    QVERIFY(!master->isValidUser(user(QStringLiteral("O'Brien & Sons"), DBMaster::passwordDigest("old"))));
    QVERIFY(master->isValidUser(user(QStringLiteral("User1"), DEFAULT_PASSWORD_DIGEST)));
    // No account has this name, so the call reports failure; an empty digest is refused even for
    // an existing name.
    QVERIFY(!master->updatePasswordByUserName(user(QStringLiteral("x\" OR 1=1 --"), newDigest)));
    QVERIFY(!master->updatePasswordByUserName(user(QStringLiteral("User1"), QString())));
    QVERIFY(master->isValidUser(user(QStringLiteral("User1"), DEFAULT_PASSWORD_DIGEST)));
}

void TestDBMasterOperations::deleteUserById()
{
    DBMaster *master = DBMaster::instance();
    QVERIFY(master->insertUser(user(QStringLiteral("Ravi"), DBMaster::passwordDigest("r"))));
    // deleteWhere on the ID column removes even the fixture's User1; nothing keeps one account
    // alive.
    QVERIFY(master->deleteWhere(Table::USER_INFORMATION, {Column::ID, qint64(1)}));
    QVERIFY(!master->userExists(QStringLiteral("User1")));
    QCOMPARE(master->users().size(), 1);
    QCOMPARE(master->users().first().USER_NAME, QString("Ravi"));
}

void TestDBMasterOperations::failedUserWriteNeverLogsTheDigest()
{
    const QString digest = DBMaster::passwordDigest(QStringLiteral("never in the log"));
    // Dropping the table makes all three calls below fail with a driver error while each one holds
    // the digest as a value.
    QVERIFY(DatabaseProbe::exec(m_path, "DROP TABLE USER_INFORMATION"));
    LogRecord observer;
    DBMaster *master = DBMaster::instance();
    QVERIFY(!master->insertUser(user(QStringLiteral("Ravi"), digest)));
    QVERIFY(!master->isValidUser(user(QStringLiteral("Ravi"), digest)));
    QVERIFY(!master->updatePasswordByUserName(user(QStringLiteral("Ravi"), digest)));
    QVERIFY(observer.anyLineContains(QStringLiteral("no such table")));
    // The error reaches the log; the digest never does.
    QVERIFY(!observer.anyLineContains(digest));
}

// ---- states and business types ----

void TestDBMasterOperations::statesAndBusinessTypes()
{
    DBMaster *master = DBMaster::instance();
    const QList<StateDelegate> states = master->states();
    // The states come back as a fixed list of 40, starting at ID 1.
    QCOMPARE(states.size(), 40);
    QCOMPARE(states.first().ID, qint64(1));
    QCOMPARE(states.last().STATE_CODE, qint64(99));

    const StateDelegate kerala = master->stateById(32);
    QCOMPARE(kerala.ID, qint64(32));
    // The name comes back as stored, trailing tab included; nothing trims it.
    QCOMPARE(kerala.STATE_NAME, QString("KERALA\t"));
    QCOMPARE(kerala.STATE_CODE, qint64(32));
    // No state has ID 41, so the default delegate comes back: ID -1, an empty name and code 0.
    const StateDelegate none = master->stateById(41);
    QCOMPARE(none.ID, qint64(-1));
    QVERIFY(none.STATE_NAME.isEmpty());
    QCOMPARE(none.STATE_CODE, qint64(0));

    const QList<IdNameDelegate> types = master->businessTypes();
    QCOMPARE(types.size(), 33);
    // Index 10 holds ID 11, whose name is the same text sampleCompany uses for BUISNESS_TYPE.
    QCOMPARE(types.at(10).ID, qint64(11));
    QCOMPARE(types.at(10).NAME, QString("Foods & Bakery"));
}

// ---- printers and print formats ----

void TestDBMasterOperations::printerSlots()
{
    DBMaster *master = DBMaster::instance();
    // Starts with no slots at all, not even the slot 0 the fixture writes.
    QVERIFY(DatabaseProbe::exec(m_path, "DELETE FROM PRINTER_SETTINGS"));
    QVERIFY(!master->printerSettingsExists(2));
    QVERIFY(master->savePrinterSettings(2, FIRST_PRINTER, QStringLiteral("(55 x 85 mm)")));
    QVERIFY(master->printerSettingsExists(2));
    // Saving to a taken slot replaces that slot's row, so slot 2 ends with one row holding the
    // later printer and paper size; a printer name not among those set in init is still stored as
    // given.
    QVERIFY(master->savePrinterSettings(2, QStringLiteral("Roll \"B\""), QStringLiteral("(80 x 297 mm)")));
    QVERIFY(master->savePrinterSettings(4, OTHER_PRINTER, QStringLiteral("A4 (210 x 297 mm)")));
    QCOMPARE(DatabaseProbe::rows(m_path, "SELECT PRINTER_ID, PRINTER_NAME, PAPER_SIZE FROM PRINTER_SETTINGS "
                                         "ORDER BY PRINTER_ID"),
             QList<QVariantList>({{qint64(2), "Roll \"B\"", "(80 x 297 mm)"},
                                  {qint64(4), OTHER_PRINTER, "A4 (210 x 297 mm)"}}));
    // printerSettings returns the slot's printer name first and its paper size second.
    QCOMPARE(master->printerSettings(2), qMakePair(QString("Roll \"B\""), QString("(80 x 297 mm)")));
    QCOMPARE(master->printerSettings(4), qMakePair(OTHER_PRINTER, QString("A4 (210 x 297 mm)")));
}

void TestDBMasterOperations::printerSettingsOfAMissingSlotIsLogged()
{
    LogRecord observer;
    // A missing slot yields two null strings and exactly one fixed log line.
    QCOMPARE(DBMaster::instance()->printerSettings(3), qMakePair(QString(), QString()));
    QCOMPARE(observer.linesAt(6), QStringList({" Printer settings not found in DB"}));
    // Slot 0 written at start is found.
    QCOMPARE(DBMaster::instance()->printerSettings(0), qMakePair(FIRST_PRINTER, QString("A4 (210 x 297 mm)")));
}

void TestDBMasterOperations::printerTableIsCreatedOnFirstUse()
{
    // Reopens with false; after the first read, PRINTER_SETTINGS is the only table in the file and
    // starts empty, so the save below adds its first row.
    m_path = openFreshMaster(false);
    DBMaster *master = DBMaster::instance();
    QCOMPARE(master->printerSettings(1), qMakePair(QString(), QString()));
    QCOMPARE(tableNames(m_path), QStringList({"PRINTER_SETTINGS"}));
    QVERIFY(master->savePrinterSettings(1, FIRST_PRINTER, QStringLiteral("A4 (210 x 297 mm)")));
    QCOMPARE(rowCount(m_path, "PRINTER_SETTINGS"), qint64(1));
}

void TestDBMasterOperations::printFormats()
{
    DBMaster *master = DBMaster::instance();
    // PRINT_FORMAT_SETTINGS is absent until the first read creates it, and that read still returns
    // an empty list.
    QVERIFY(!tableNames(m_path).contains("PRINT_FORMAT_SETTINGS"));
    QVERIFY(master->printFormats(QStringLiteral("RetailSale")).isEmpty());
    QVERIFY(tableNames(m_path).contains("PRINT_FORMAT_SETTINGS"));

    QVERIFY(master->savePrintFormat(TransactionType::RETAIL_SALE, QStringLiteral("Default")));
    QVERIFY(master->savePrintFormat(TransactionType::WHOLE_SALE, QStringLiteral("Modern")));
    QVERIFY(master->savePrintFormat(TransactionType::PURCHASE, QStringLiteral("Simple")));
    // A second save for RETAIL_SALE replaces its format, so four saves leave three rows, one per
    // transaction type.
    QVERIFY(master->savePrintFormat(TransactionType::RETAIL_SALE, QStringLiteral("TaxInvoice_1")));
    QCOMPARE(rowCount(m_path, "PRINT_FORMAT_SETTINGS"), qint64(3));

    using Pairs = QList<QPair<QString, QString>>;
    // The filter matches part of the type name: "Sale" finds RetailSale and WholeSale, and an
    // empty filter returns every row.
    QCOMPARE(master->printFormats(QStringLiteral("Sale")),
             Pairs({{"RetailSale", "TaxInvoice_1"}, {"WholeSale", "Modern"}}));
    QCOMPARE(master->printFormats(QStringLiteral("Purchase")), Pairs({{"Purchase", "Simple"}}));
    QCOMPARE(master->printFormats(QString()).size(), 3);
    QVERIFY(master->printFormats(QStringLiteral("\" OR 1=1 --")).isEmpty());
}

// ---- hot keys ----

void TestDBMasterOperations::hotkeyListsOfAFreshTable()
{
    DBMaster *master = DBMaster::instance();
    // A fresh table has no entry on the list, and hotkeys(true) returns all 22 entries off it, in
    // ID order.
    QVERIFY(master->hotkeys(false).isEmpty());
    const QList<HotKeyDelegate> unassigned = master->hotkeys(true);
    QCOMPARE(unassigned.size(), 22);
    QCOMPARE(unassigned.first().ID, qint64(1));
    QCOMPARE(unassigned.last().ID, qint64(22));
    QCOMPARE(unassigned.at(8).HOTKEY_NAME, QString("New Sale (Retail)(F2)"));
    // An entry off the list reads STATUS FALSE and ORDER_NUMBER 0, although the column itself is
    // NULL, as updateHotkeyAndRenumber counts.
    QCOMPARE(unassigned.at(8).STATUS, QString("FALSE"));
    QCOMPARE(unassigned.at(8).ORDER_NUMBER, 0);
}

void TestDBMasterOperations::hotkeySearch_data()
{
    QTest::addColumn<bool>("unassignedOnly");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QList<qint64>>("ids");
    // Search matches the ID or part of the name, so "5" finds ID 5 and, through its name, ID 8;
    // with unassignedOnly, IDs 4, 1 and 3 never come back because they are on the list.
    QTest::newRow("digit 5: name or ID") << true << "5" << QList<qint64>({5, 8});
    QTest::newRow("name part, any case") << true << "sale (retail)" << QList<qint64>({9, 10});
    QTest::newRow("ID only") << true << "22" << QList<qint64>({22});
    QTest::newRow("hostile") << true << "\" OR 1=1 --" << QList<qint64>();
    QTest::newRow("assigned, ID") << false << "3" << QList<qint64>({3});
    QTest::newRow("assigned, name") << false << "Ctrl" << QList<qint64>({1});
    // Entries on the list come back in list order, not ID order.
    QTest::newRow("assigned, all") << false << "" << QList<qint64>({4, 1, 3});
}

void TestDBMasterOperations::hotkeySearch()
{
    QFETCH(bool, unassignedOnly);
    QFETCH(QString, search);
    QFETCH(QList<qint64>, ids);
    // Entries 4, 1 and 3 are on the list, in that order.
    QVERIFY(DBMaster::instance()->applyHotkeys(hotkeysWithIds({4, 1, 3})));
    QCOMPARE(idsOf(DBMaster::instance()->hotkeys(unassignedOnly, search)), ids);
}

void TestDBMasterOperations::updateHotkeyAndRenumber()
{
    DBMaster *master = DBMaster::instance();
    // Index 6 of the entries off the list holds ID 7; each update below moves one entry onto the
    // list with an explicit place.
    HotKeyDelegate entry = master->hotkeys(true).at(6);
    QCOMPARE(entry.ID, qint64(7));
    entry.STATUS = Flag::TRUE_TEXT;
    entry.ORDER_NUMBER = 4;
    QVERIFY(master->updateHotkey(entry));
    entry = master->hotkeys(true).at(0);
    entry.STATUS = Flag::TRUE_TEXT;
    entry.ORDER_NUMBER = 1;
    QVERIFY(master->updateHotkey(entry));
    // With IDs 1 and 7 gone, the entries off the list read 2, 3, 4, 5, 6, 8 and on, so index 1
    // holds ID 3.
    entry = master->hotkeys(true).at(1);
    QCOMPARE(entry.ID, qint64(3));
    entry.STATUS = Flag::TRUE_TEXT;
    entry.ORDER_NUMBER = 3;
    QVERIFY(master->updateHotkey(entry));
    QCOMPARE(idsOf(master->hotkeys(false)), QList<qint64>({1, 3, 7}));
    // The list is ordered by ORDER_NUMBER, and updateHotkey stores the places as given, gap at 2
    // included.
    QCOMPARE(ordersOf(master->hotkeys(false)), QList<int>({1, 3, 4}));

    // renumberHotkeys closes the gaps, giving places 1 to n in the existing order.
    QVERIFY(master->renumberHotkeys());
    QCOMPARE(idsOf(master->hotkeys(false)), QList<qint64>({1, 3, 7}));
    QCOMPARE(ordersOf(master->hotkeys(false)), QList<int>({1, 2, 3}));
    // Entries off the list keep their NULL place.
    QCOMPARE(DatabaseProbe::value(m_path, "SELECT COUNT(*) FROM DEFAULT_HOTKEY WHERE ORDER_NUMBER IS NULL").toInt(),
             19);
    QCOMPARE(master->hotkeys(true).size(), 19);
}

void TestDBMasterOperations::applyHotkeysSetsTheWholeList()
{
    DBMaster *master = DBMaster::instance();
    // applyHotkeys puts the given IDs on the list in the given order, numbers them 1, 2, 3 and
    // marks them TRUE; the other 19 stay off.
    QVERIFY(master->applyHotkeys(hotkeysWithIds({9, 3, 14})));
    QCOMPARE(idsOf(master->hotkeys(false)), QList<qint64>({9, 3, 14}));
    QCOMPARE(ordersOf(master->hotkeys(false)), QList<int>({1, 2, 3}));
    QCOMPARE(master->hotkeys(false).first().STATUS, QString("TRUE"));
    QCOMPARE(master->hotkeys(true).size(), 19);

    // A later apply replaces the list; what left it is off it with place 0.
    QVERIFY(master->applyHotkeys(hotkeysWithIds({14, 1})));
    QCOMPARE(idsOf(master->hotkeys(false)), QList<qint64>({14, 1}));
    QCOMPARE(DatabaseProbe::rows(m_path, "SELECT STATUS, ORDER_NUMBER FROM DEFAULT_HOTKEY WHERE ID IN (3, 9)"),
             QList<QVariantList>({{"FALSE", qint64(0)}, {"FALSE", qint64(0)}}));
    // Names are never rewritten.
    QCOMPARE(DatabaseProbe::value(m_path, "SELECT HOTKEY_NAME FROM DEFAULT_HOTKEY WHERE ID = 14").toString(),
             QString("New Payment(F7)"));

    // An empty list takes every entry off, leaving all 22 off it.
    QVERIFY(master->applyHotkeys({}));
    QVERIFY(master->hotkeys(false).isEmpty());
    QCOMPARE(master->hotkeys(true).size(), 22);
    // The transaction was short: none is open now.
    QVERIFY(master->beginTransaction());
    QVERIFY(master->rollbackTransaction());
}

void TestDBMasterOperations::applyHotkeysIsAllOrNothing_data()
{
    QTest::addColumn<QList<qint64>>("ids");
    QTest::addColumn<bool>("failingTrigger");
    // Each row fails partway through a list: a trigger aborts the write for ID 11, an ID matches
    // no row, an ID repeats, or an ID is below 1.
    QTest::newRow("statement fails in the middle") << QList<qint64>({2, 6, 11, 5}) << true;
    QTest::newRow("unknown ID last") << QList<qint64>({2, 6, 99}) << false;
    QTest::newRow("repeated ID") << QList<qint64>({2, 6, 2}) << false;
    QTest::newRow("ID below 1") << QList<qint64>({2, -1}) << false;
}

void TestDBMasterOperations::applyHotkeysIsAllOrNothing()
{
    QFETCH(QList<qint64>, ids);
    QFETCH(bool, failingTrigger);
    DBMaster *master = DBMaster::instance();
    QVERIFY(master->applyHotkeys(hotkeysWithIds({1, 2, 3})));
    if (failingTrigger) {
        // The trigger refuses only the step that puts ID 11 on the list, which sits in the middle
        // of the list, so earlier entries of the same call may already be written when it aborts.
        QVERIFY(DatabaseProbe::exec(m_path, "CREATE TRIGGER REFUSE_11 BEFORE UPDATE ON DEFAULT_HOTKEY "
                                            "WHEN NEW.ID = 11 AND NEW.STATUS = 'TRUE' "
                                            "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    }
    const auto before = snapshot(m_path);
    QVERIFY(!master->applyHotkeys(hotkeysWithIds(ids)));
    // The snapshot matches the one taken before, so any partial write was undone, and the list is
    // still 1, 2, 3.
    QCOMPARE(snapshot(m_path), before);
    QCOMPARE(idsOf(master->hotkeys(false)), QList<qint64>({1, 2, 3}));
    // Nothing was left open.
    QVERIFY(master->beginTransaction());
    QVERIFY(master->rollbackTransaction());
}

void TestDBMasterOperations::applyHotkeysWaitsForNoOtherTransaction()
{
    DBMaster *master = DBMaster::instance();
    const auto before = snapshot(m_path);
    {
        TransactionGuard other(TransactionGuard::Master);
        QVERIFY(other.isActive());
        // While another master transaction is open, applyHotkeys fails instead of joining it, and
        // writes nothing.
        QVERIFY(!master->applyHotkeys(hotkeysWithIds({1})));
    }
    // The guard ended without commit and rolled back; with no transaction open, the same apply
    // then succeeds.
    QCOMPARE(snapshot(m_path), before);
    QVERIFY(master->applyHotkeys(hotkeysWithIds({1})));
}

void TestDBMasterOperations::arrangementEditsInMemoryUntilApplied()
{
    DBMaster *master = DBMaster::instance();
    QVERIFY(master->applyHotkeys(hotkeysWithIds({5, 6})));
    const auto before = snapshot(m_path);

    // HotKeyArrangement takes the entries off the list first and those on it second, and edits
    // them in memory; nothing is written until assigned() is passed to applyHotkeys.
    HotKeyArrangement edits(master->hotkeys(true), master->hotkeys(false));
    QVERIFY(!edits.isModified());
    QCOMPARE(idsOf(edits.assigned()), QList<qint64>({5, 6}));
    // Off the list the entries start as 1 to 4 and 7 to 22; after ID 1 leaves, 19 remain, so
    // size() - 1 is 18 and picks ID 22.
    QVERIFY(edits.assign(0));                 // ID 1 to the end
    QVERIFY(edits.assign(edits.unassigned().size() - 1)); // ID 22 to the end
    QVERIFY(edits.moveUp(2));                  // 5, 1, 6, 22
    QVERIFY(edits.moveDown(0));                // 1, 5, 6, 22
    QVERIFY(edits.unassign(1));                // 5 back among the others
    QVERIFY(edits.isModified());
    QCOMPARE(idsOf(edits.assigned()), QList<qint64>({1, 6, 22}));
    // Places are renumbered 1 to n after each edit, and every entry on the list reads TRUE.
    QCOMPARE(ordersOf(edits.assigned()), QList<int>({1, 2, 3}));
    QCOMPARE(edits.assigned().at(2).STATUS, QString("TRUE"));
    // Back at its ID's place among the entries off the list: 2, 3, 4, 5, 7, ...
    QCOMPARE(idsOf(edits.unassigned()).mid(0, 5), QList<qint64>({2, 3, 4, 5, 7}));
    // Index 3 is ID 5, reset to place 0 and FALSE when it left the list.
    QCOMPARE(edits.unassigned().at(3).ORDER_NUMBER, 0);
    QCOMPARE(edits.unassigned().at(3).STATUS, QString("FALSE"));

    // Nothing reached the file while editing, and no transaction is open.
    QCOMPARE(snapshot(m_path), before);
    QVERIFY(master->beginTransaction());
    QVERIFY(master->rollbackTransaction());

    // Applying the edited list makes the file agree with both in-memory lists.
    QVERIFY(master->applyHotkeys(edits.assigned()));
    QCOMPARE(idsOf(master->hotkeys(false)), QList<qint64>({1, 6, 22}));
    QCOMPARE(idsOf(master->hotkeys(true)), idsOf(edits.unassigned()));
}

void TestDBMasterOperations::arrangementRefusesImpossibleMoves()
{
    // Built with entries 1 and 2 off the list and 7 on it; the lone assigned entry gets place 1 at
    // once.
    HotKeyArrangement edits(hotkeysWithIds({1, 2}), hotkeysWithIds({7}));
    QCOMPARE(ordersOf(edits.assigned()), QList<int>({1}));
    // Each call names an index out of range or a move past an end: -1 and 2 for the two-entry
    // list, 1 for the one-entry list, and up or down from the only place. Each returns false and
    // changes nothing.
    QVERIFY(!edits.assign(-1));
    QVERIFY(!edits.assign(2));
    QVERIFY(!edits.unassign(1));
    QVERIFY(!edits.moveUp(0));
    QVERIFY(!edits.moveDown(0));
    QVERIFY(!edits.moveUp(1));
    QVERIFY(!edits.isModified());
    QCOMPARE(idsOf(edits.assigned()), QList<qint64>({7}));
    QCOMPARE(idsOf(edits.unassigned()), QList<qint64>({1, 2}));
}

VORNDAL_TEST_MAIN_CORE(TestDBMasterOperations)
#include "tst_dbmaster_operations.moc"
