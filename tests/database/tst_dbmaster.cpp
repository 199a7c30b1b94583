/*
 * Checks DBMaster's core behaviour against a fresh master file: opening under
 * Constants::MASTER_DB, the generic writeRecord and deleteWhere calls, how SQL errors and
 * transaction steps reach the log, and TransactionGuard rollback. init runs before every test and
 * gives each one a new data directory, a newly opened master and an empty USERS table, so no test
 * sees another's rows. Results are read back through DatabaseProbe on the file path, so each check
 * goes around the methods it tests.
 */
#include "Constants.h"
#include "DBMaster.h"
#include "DatabaseProbe.h"
#include "LogRecord.h"
#include "TestSupport.h"
#include "TransactionGuard.h"

namespace {

// A user name with double quotes and an always-true comparison; the tests expect it written,
// matched and renamed as plain text, like any other name.
const QString HOSTILE = QStringLiteral("x\" OR \"1\"=\"1");

// Returns every USER_NAME in ID order, read straight from the file at path; an empty table gives
// an empty list.
QStringList userNames(const QString &path)
{
    QStringList result;
    for (const QVariantList &row : DatabaseProbe::rows(path, QStringLiteral("SELECT USER_NAME FROM USERS ORDER BY ID")))
        result << row.value(0).toString();
    return result;
}

} // namespace

class TestDBMaster : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void opensUnderTheFixedName();
    void writeRecordKindsZeroAndOne();
    void writeRecordRefusesOtherKinds();
    void sqlErrorsGoToTheLogAsBareLines();
    void transactionsAreLogged();
    void masterGuardRollsBack();

private:
    QString m_path;
};

void TestDBMaster::init()
{
    m_path = TestSupport::freshDataDirectory() + QLatin1Char('/') + Constants::MASTER_DB;
    QVERIFY(DBMaster::openMasterDatabase(m_path));
    QVERIFY(DBMaster::instance()->executeQuery(
        QStringLiteral("CREATE TABLE USERS (ID INTEGER PRIMARY KEY AUTOINCREMENT, USER_NAME TEXT, PASSWORD TEXT)")));
}

void TestDBMaster::opensUnderTheFixedName()
{
    QVERIFY(QSqlDatabase::contains(Constants::MASTER_DB));
    QCOMPARE(DBMaster::database().databaseName(), m_path);
    QVERIFY(DBMaster::instance() == DBMaster::instance());
    // The master's user version is never written.
    QCOMPARE(DatabaseProbe::value(m_path, QStringLiteral("PRAGMA user_version")).toInt(), 0);
}

void TestDBMaster::writeRecordKindsZeroAndOne()
{
    DBMaster *master = DBMaster::instance();
    QVERIFY(master->writeRecord(0, "USERS",
                                {{Column::USER_NAME, HOSTILE}, {Column::PASSWORD, "digest"}}));
    QVERIFY(master->writeRecord(0, "USERS", {{Column::USER_NAME, "O'Brien & Sons"}, {Column::PASSWORD, "d2"}}));
    QCOMPARE(userNames(m_path), QStringList({HOSTILE, "O'Brien & Sons"}));
    // Kind 1 updates: the third argument holds the new values and the fourth selects rows, so only
    // the row whose name equals HOSTILE is renamed and O'Brien & Sons is left alone.
    QVERIFY(master->writeRecord(1, "USERS", {{Column::USER_NAME, "renamed"}}, {{Column::USER_NAME, HOSTILE}}));
    QCOMPARE(userNames(m_path), QStringList({"renamed", "O'Brien & Sons"}));
    QVERIFY(master->deleteWhere("USERS", {Column::USER_NAME, "O'Brien & Sons"}));
    QCOMPARE(userNames(m_path), QStringList({"renamed"}));
}

void TestDBMaster::writeRecordRefusesOtherKinds()
{
    DBMaster *master = DBMaster::instance();
    // Only kinds 0 and 1 are accepted: 3 with no columns and 2 with a column both fail, and a
    // table name carrying a second statement is refused, so USERS still exists and is empty.
    QVERIFY(!master->writeRecord(3, "USERS", {}));
    QVERIFY(!master->writeRecord(2, "USERS", {{Column::USER_NAME, "a"}}));
    QVERIFY(!master->writeRecord(0, "USERS; DROP TABLE USERS", {{Column::USER_NAME, "a"}}));
    QVERIFY(userNames(m_path).isEmpty());
}

void TestDBMaster::sqlErrorsGoToTheLogAsBareLines()
{
    LogRecord observer;
    QVERIFY(!DBMaster::instance()->executeQuery(QStringLiteral("INSERT INTO NO_SUCH_TABLE VALUES ('text-secret')")));
    QVERIFY(!DBMaster::instance()->writeRecord(0, "NO_SUCH_TABLE", {{Column::PASSWORD, "secret-value"}}));
    // Each failure adds exactly one line carrying the driver's error text, whether it came from
    // executeQuery or from writeRecord.
    const QStringList lines = observer.linesAt(-1);
    QCOMPARE(lines.size(), 2);
    QVERIFY(lines[0].contains("no such table"));
    QVERIFY(lines[1].contains("no such table"));
    // Neither a bound value nor the statement text reaches the log.
    QVERIFY(!lines[0].contains("text-secret"));
    QVERIFY(!lines[1].contains("secret-value"));
}

void TestDBMaster::transactionsAreLogged()
{
    LogRecord observer;
    DBMaster *master = DBMaster::instance();
    QVERIFY(master->beginTransaction());
    master->writeRecord(0, "USERS", {{Column::USER_NAME, "a"}});
    {
        // Logged, not also printed to the console on every commit.
        const TestSupport::MessageCapture console;
        QVERIFY(master->commitTransaction());
        QCOMPARE(console.messages(), QStringList());
    }
    QVERIFY(master->beginTransaction());
    master->writeRecord(0, "USERS", {{Column::USER_NAME, "b"}});
    QVERIFY(master->rollbackTransaction());
    QCOMPARE(observer.linesAt(-1), QStringList({"Begin Transaction", "Commit Transaction", "Begin Transaction",
                                                "RollBack Transaction"}));
    // Only "a" remains, because "b" was written inside the transaction that was rolled back.
    QCOMPARE(userNames(m_path), QStringList({"a"}));
    // Nothing is open now.
    QVERIFY(!master->commitTransaction());
}

void TestDBMaster::masterGuardRollsBack()
{
    {
        // The guard opens a master transaction when built; leaving the scope without commit()
        // rolls it back, so "lost" never persists.
        TransactionGuard guard(TransactionGuard::Master);
        QVERIFY(guard.isActive());
        DBMaster::instance()->writeRecord(0, "USERS", {{Column::USER_NAME, "lost"}});
    }
    QVERIFY(userNames(m_path).isEmpty());
    {
        TransactionGuard guard(TransactionGuard::Master);
        DBMaster::instance()->writeRecord(0, "USERS", {{Column::USER_NAME, "kept"}});
        QVERIFY(guard.commit());
    }
    QCOMPARE(userNames(m_path), QStringList({"kept"}));
}

VORNDAL_TEST_MAIN_CORE(TestDBMaster)
#include "tst_dbmaster.moc"
