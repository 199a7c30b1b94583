/*
 * Tests DBManager, the static layer over the one SQLite connection named after the open company
 * file. It covers opening and schema-version marking, logging of failures, and INSERT, UPDATE and
 * DELETE built from column lists with bound values. It also covers schema lookups, the readers
 * that pass rows to callbacks, copying a table between files, and TransactionGuard. Most tests
 * open a scratch file holding one table T through openScratchDatabase, act through DBManager, then
 * check the file through DatabaseProbe. Since the probe sees only committed data, the guard tests
 * can tell a commit from a rollback.
 */
#include "Constants.h"
#include "DBManager.h"
#include "DatabaseProbe.h"
#include "Logger.h"
#include "TestSupport.h"
#include "TransactionGuard.h"

#include <QDir>
#include <QFile>
#include <QSqlRecord>

namespace {

const QString HOSTILE = QStringLiteral("x\" OR \"1\"=\"1");
const QString APOSTROPHE = QStringLiteral("O'Brien & Sons");

// A company file with one plain table to exercise the generic statements.
QString openScratchDatabase(const QString &fileName = QStringLiteral("01042024-31032025.DB"))
{
    // Closes whatever a previous test left open, so each test starts on a new file in a new
    // directory.
    DBManager::closeDatabase();
    const QString path = TestSupport::freshDataDirectory() + QLatin1Char('/') + fileName;
    // The first argument becomes the connection name that currentConnectionName later reports.
    if (!DBManager::openDatabase(fileName, path))
        qFatal("cannot open %s", qPrintable(path));
    // QTY defaults to 7 so a test can tell a default from a bound value; TRANSACTION_TYPE uses the
    // column name deleteAllButOpening works on.
    DBManager::executeQuery(QStringLiteral("CREATE TABLE T (ID INTEGER PRIMARY KEY AUTOINCREMENT, NAME TEXT, "
                                           "TRANSACTION_TYPE TEXT, QTY INTEGER DEFAULT 7, FLAG BOOL)"));
    return path;
}

// A null QVariant type is stored as NULL, which gives the untyped rows that deleteAllButOpening
// must keep.
bool insertName(const QString &name, const QVariant &type = QVariant())
{
    return DBManager::writeRecord(DBManager::Insert, QStringLiteral("T"),
                                  {{QStringLiteral("NAME"), name}, {Column::TRANSACTION_TYPE, type}});
}

// Reads through DatabaseProbe, so it sees only committed rows, in ID order.
QStringList names(const QString &path)
{
    QStringList result;
    for (const QVariantList &row : DatabaseProbe::rows(path, QStringLiteral("SELECT NAME FROM T ORDER BY ID")))
        result << row.value(0).toString();
    return result;
}

// The readers a company class uses, opened to the test.
struct Reader : DBManager
{
    using DBManager::readRows;
    using DBManager::readTexts;
    using DBManager::runPrepared;
};

} // namespace

class TestDBManager : public QObject
{
    Q_OBJECT

private slots:
    void nothingRunsBeforeADatabaseIsOpen();
    void schemaVersionOfNewFilesOnly_data();
    void schemaVersionOfNewFilesOnly();
    void closeAfterAFailedOpenRemovesTheName();
    void executeQueryReportsFailure();
    void insertBindsEveryValue_data();
    void insertBindsEveryValue();
    void updateChangesOnlyTheKeyedRows();
    void updateWithoutKeysChangesEveryRow();
    void columnMayAlsoBeAKey();
    void writeRecordRefusesWhatItCannotBuild_data();
    void writeRecordRefusesWhatItCannotBuild();
    void insertOfDefaults();
    void deleteWhereMatchesTheValueOnly_data();
    void deleteWhereMatchesTheValueOnly();
    void deleteAllButOpeningKeepsOpeningAndNullRows();
    void tablesAndColumns();
    void maxIdWhere();
    void readTextsReadsWhatReadRowsReads_data();
    void readTextsReadsWhatReadRowsReads();
    void readTextsReportsFailure();
    void keptStatementReadsTheTableAsItIsNow_data();
    void keptStatementReadsTheTableAsItIsNow();
    void copyTableCopiesRowsWithTheirIds();
    void copyTableFromAnEmptyTable();
    void copyTableFailureKeepsTheDestination();
    void guardRollsBackAtTheEndOfScope();
    void guardCommits();
    void nestedGuardLeavesTheOuterTransactionAlone();
    void guardWithoutDatabaseIsInactive();
};

void TestDBManager::nothingRunsBeforeADatabaseIsOpen()
{
    DBManager::closeDatabase();
    // With nothing open the connection name is empty, and every call below fails without touching
    // a file.
    QVERIFY(DBManager::currentConnectionName().isEmpty());
    QVERIFY(!DBManager::executeQuery(QStringLiteral("SELECT 1")));
    QVERIFY(!DBManager::writeRecord(DBManager::Insert, QStringLiteral("T"), {{QStringLiteral("NAME"), "a"}}));
    QVERIFY(!DBManager::deleteWhere(QStringLiteral("T"), {Column::ID, 1}));
    QVERIFY(!DBManager::tableExists(QStringLiteral("T")));
    QVERIFY(DBManager::tableColumns(QStringLiteral("T")).isEmpty());
    // maxIdWhere reports failure as -1, apart from 0, which means no row matched.
    QCOMPARE(DBManager::maxIdWhere(QStringLiteral("T"), QStringLiteral("NAME"), "a"), qint64(-1));
    QVERIFY(!DBManager::beginTransaction());
    // Closing when nothing is open returns false.
    QVERIFY(!DBManager::closeDatabase());
}

// A new file is marked with this program's schema version; an existing
// file's mark is never rewritten, and a file marked by a newer program is
// not opened, so that this program cannot damage what it does not know.
void TestDBManager::schemaVersionOfNewFilesOnly_data()
{
    QTest::addColumn<int>("existingVersion");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<int>("versionAfter");
    // Negative values are markers handled below: -1 leaves no file and -2 writes an empty one;
    // both count as new and are marked version 1.
    QTest::newRow("new file") << -1 << true << 1;
    QTest::newRow("empty file") << -2 << true << 1;
    QTest::newRow("existing file without a version") << 0 << true << 0;
    QTest::newRow("existing file of this version") << 1 << true << 1;
    // Version 7 is above the version 1 this program marks, so the open is refused and the mark
    // stays.
    QTest::newRow("file of a newer program") << 7 << false << 7;
}

void TestDBManager::schemaVersionOfNewFilesOnly()
{
    QFETCH(int, existingVersion);
    QFETCH(bool, opens);
    QFETCH(int, versionAfter);
    DBManager::closeDatabase();
    const QString name = QStringLiteral("01042024-31032025.DB");
    const QString path = TestSupport::freshDataDirectory() + QLatin1Char('/') + name;
    // SQLite treats a zero-byte file as a new, empty database.
    if (existingVersion == -2)
        TestSupport::writeFile(path, QByteArray());
    if (existingVersion >= 0) {
        // A table makes the file non-empty, so it counts as existing even with user_version 0.
        DatabaseProbe::exec(path, QStringLiteral("CREATE TABLE X (A)"));
        DatabaseProbe::exec(path, QStringLiteral("PRAGMA user_version = %1").arg(existingVersion));
    }

    QCOMPARE(DBManager::openDatabase(name, path), opens);
    // The connection name is recorded even when the open is refused.
    QCOMPARE(DBManager::currentConnectionName(), name);
    QCOMPARE(DatabaseProbe::value(path, QStringLiteral("PRAGMA user_version")).toInt(), versionAfter);
    QCOMPARE(DBManager::executeQuery(QStringLiteral("SELECT 1")), opens);
    // Only a refused open leaves an error that mentions a newer file.
    QCOMPARE(DBManager::openError().contains(QStringLiteral("newer")), !opens);
    // Close succeeds in every case, since each open registered a connection name.
    QVERIFY(DBManager::closeDatabase());
    // A second opening changes nothing.
    if (opens) {
        QVERIFY(DBManager::openDatabase(name, path));
        QCOMPARE(DatabaseProbe::value(path, QStringLiteral("PRAGMA user_version")).toInt(), versionAfter);
        DBManager::closeDatabase();
    }
}

void TestDBManager::closeAfterAFailedOpenRemovesTheName()
{
    DBManager::closeDatabase();
    QVERIFY(!DBManager::closeDatabase());
    const QString path = TestSupport::rootPath() + QStringLiteral("/no/such/folder/X.DB");
    // The folder does not exist, so SQLite cannot create the file.
    QVERIFY(!DBManager::openDatabase(QStringLiteral("X.DB"), path));
    // A failed open still leaves its name current, so closeDatabase is needed to clear it; it
    // returns true once and false afterwards.
    QCOMPARE(DBManager::currentConnectionName(), QStringLiteral("X.DB"));
    QVERIFY(!DBManager::executeQuery(QStringLiteral("SELECT 1")));
    QVERIFY(DBManager::closeDatabase());
    QVERIFY(DBManager::currentConnectionName().isEmpty());
    QVERIFY(!DBManager::closeDatabase());
}

void TestDBManager::executeQueryReportsFailure()
{
    const QString path = openScratchDatabase();
    QVERIFY(DBManager::executeQuery(QStringLiteral("INSERT INTO T (NAME) VALUES ('a')")));
    // Counting the entries first lets the test look only at what the three failures add.
    const int logged = Logger::instance()->entries().size();
    QVERIFY(!DBManager::executeQuery(QStringLiteral("INSERT INTO NO_SUCH_TABLE (NAME) VALUES ('a')")));
    QVERIFY(!DBManager::executeQuery(QStringLiteral("THIS IS NOT SQL")));
    // Here the log must name the table but never the bound value.
    QVERIFY(!DBManager::writeRecord(DBManager::Insert, QStringLiteral("NO_SUCH_TABLE"),
                                    {{QStringLiteral("NAME"), QStringLiteral("bound-value")}}));
    // Each failure reaches the program's log with the statement (or what was
    // written) and SQLite's reason; a bound value never does.
    const QList<LogEntry> errors = Logger::instance()->entries().mid(logged);
    QCOMPARE(errors.size(), 3);
    for (const LogEntry &error : errors)
        QCOMPARE(error.level, 6);
    QVERIFY(errors[0].text.contains("no such table: NO_SUCH_TABLE"));
    QVERIFY(errors[0].text.contains("INSERT INTO NO_SUCH_TABLE"));
    QVERIFY(errors[1].text.contains("THIS IS NOT SQL"));
    QVERIFY(errors[2].text.contains("Write to NO_SUCH_TABLE failed"));
    QVERIFY(!errors[2].text.contains("bound-value"));
    // The connection stays usable after a failure.
    QVERIFY(DBManager::executeQuery(QStringLiteral("INSERT INTO T (NAME) VALUES ('b')")));
    QCOMPARE(names(path), QStringList({"a", "b"}));
}

void TestDBManager::insertBindsEveryValue_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("double quotes") << HOSTILE;
    QTest::newRow("apostrophe and ampersand") << APOSTROPHE;
    QTest::newRow("column name") << QStringLiteral("NAME");
    QTest::newRow("placeholder look-alike") << QStringLiteral(":NAME %1 ?");
    // Text that would end the statement if it were spliced in; bound, it is stored as a plain
    // name.
    QTest::newRow("statement end") << QStringLiteral("a'); DROP TABLE T; --");
    // Non-Latin text must come back unchanged.
    QTest::newRow("unicode") << QStringLiteral("चाय पत्ती");
}

void TestDBManager::insertBindsEveryValue()
{
    QFETCH(QString, name);
    const QString path = openScratchDatabase();
    // The integer and the bool are bound with their types, so QTY reads back 12 and FLAG 1.
    QVERIFY(DBManager::writeRecord(DBManager::Insert, QStringLiteral("T"),
                                   {{QStringLiteral("NAME"), name}, {QStringLiteral("QTY"), qint64(12)},
                                    {QStringLiteral("FLAG"), true}}));
    const QList<QVariantList> rows = DatabaseProbe::rows(path, QStringLiteral("SELECT NAME, QTY, FLAG FROM T"));
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0][0].toString(), name);
    QCOMPARE(rows[0][1].toLongLong(), qint64(12));
    QCOMPARE(rows[0][2].toInt(), 1);
}

void TestDBManager::updateChangesOnlyTheKeyedRows()
{
    const QString path = openScratchDatabase();
    insertName("a");
    insertName(HOSTILE);
    insertName("c");
    // Both the new value and the key are bound; only the row holding the quoted text changes.
    QVERIFY(DBManager::writeRecord(DBManager::Update, QStringLiteral("T"), {{QStringLiteral("NAME"), APOSTROPHE}},
                                   {{QStringLiteral("NAME"), HOSTILE}}));
    QCOMPARE(names(path), QStringList({"a", APOSTROPHE, "c"}));
    // Several keys must all hold, here ID 3 and NAME 'c'.
    QVERIFY(DBManager::writeRecord(DBManager::Update, QStringLiteral("T"), {{QStringLiteral("NAME"), "z"}},
                                   {{Column::ID, qint64(3)}, {QStringLiteral("NAME"), "c"}}));
    QCOMPARE(names(path), QStringList({"a", APOSTROPHE, "z"}));
    // A key that matches nothing changes nothing and is still a success.
    QVERIFY(DBManager::writeRecord(DBManager::Update, QStringLiteral("T"), {{QStringLiteral("NAME"), "q"}},
                                   {{Column::ID, qint64(99)}}));
    QCOMPARE(names(path), QStringList({"a", APOSTROPHE, "z"}));
}

void TestDBManager::updateWithoutKeysChangesEveryRow()
{
    const QString path = openScratchDatabase();
    insertName("a");
    insertName("b");
    // An empty key list updates every row of the table.
    QVERIFY(DBManager::writeRecord(DBManager::Update, QStringLiteral("T"), {{QStringLiteral("NAME"), "same"}}, {}));
    QCOMPARE(names(path), QStringList({"same", "same"}));
}

void TestDBManager::columnMayAlsoBeAKey()
{
    const QString path = openScratchDatabase();
    insertName("old");
    insertName("other");
    // One column in both SET and WHERE gets a separate binding for each, so only the row whose
    // NAME was 'old' changes.
    QVERIFY(DBManager::writeRecord(DBManager::Update, QStringLiteral("T"), {{QStringLiteral("NAME"), "new"}},
                                   {{QStringLiteral("NAME"), "old"}}));
    QCOMPARE(names(path), QStringList({"new", "other"}));
}

void TestDBManager::writeRecordRefusesWhatItCannotBuild_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    // Kind 0 is an insert and 1 an update, as the row names show. The kind is an int, so values no
    // enumerator names can be passed.
    QTest::newRow("empty insert") << 0 << "T" << "";
    QTest::newRow("empty update") << 1 << "T" << "";
    QTest::newRow("unknown kind 2") << 2 << "T" << "NAME";
    QTest::newRow("unknown kind 9") << 9 << "T" << "NAME";
    // Table and column names cannot be bound, so they are checked before a statement is built.
    QTest::newRow("table name with SQL") << 0 << "T; DROP TABLE T" << "NAME";
    QTest::newRow("column name with SQL") << 0 << "T" << "NAME) VALUES (1); --";
    // A well-formed name that the file lacks fails too.
    QTest::newRow("missing table") << 0 << "NO_SUCH" << "NAME";
    QTest::newRow("missing column") << 1 << "T" << "NO_SUCH";
}

void TestDBManager::writeRecordRefusesWhatItCannotBuild()
{
    QFETCH(int, kind);
    QFETCH(QString, table);
    QFETCH(QString, column);
    const QString path = openScratchDatabase();
    insertName("keep");
    ColumnValues columns;
    if (!column.isEmpty())
        columns << ColumnValue(column, "v");
    // Each case must fail and leave the one existing row untouched.
    QVERIFY(!DBManager::writeRecord(kind, table, columns, {{Column::ID, 1}}));
    QCOMPARE(names(path), QStringList({"keep"}));
}

void TestDBManager::insertOfDefaults()
{
    const QString path = openScratchDatabase();
    // InsertDefaults ignores the columns passed: NAME stays NULL and QTY takes its default 7.
    QVERIFY(DBManager::writeRecord(DBManager::InsertDefaults, QStringLiteral("T"), {{QStringLiteral("NAME"), "x"}}));
    const QList<QVariantList> rows = DatabaseProbe::rows(path, QStringLiteral("SELECT ID, NAME, QTY FROM T"));
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0][0].toLongLong(), qint64(1));
    QVERIFY(rows[0][1].isNull());
    QCOMPARE(rows[0][2].toInt(), 7);
}

void TestDBManager::deleteWhereMatchesTheValueOnly_data()
{
    QTest::addColumn<QString>("target");
    QTest::newRow("double quotes") << HOSTILE;
    QTest::newRow("apostrophe") << APOSTROPHE;
    QTest::newRow("column name") << QStringLiteral("NAME");
}

void TestDBManager::deleteWhereMatchesTheValueOnly()
{
    QFETCH(QString, target);
    const QString path = openScratchDatabase();
    insertName("a");
    insertName(target);
    insertName("b");
    // The value is bound, so only the row holding exactly that text is deleted.
    QVERIFY(DBManager::deleteWhere(QStringLiteral("T"), {QStringLiteral("NAME"), target}));
    QCOMPARE(names(path), QStringList({"a", "b"}));
    QVERIFY(DBManager::deleteWhere(QStringLiteral("T"), {Column::ID, qint64(1)}));
    QCOMPARE(names(path), QStringList({"b"}));
    // A column name that is really an expression is refused, and 'b' survives.
    QVERIFY(!DBManager::deleteWhere(QStringLiteral("T"), {QStringLiteral("NAME=NAME OR 1"), "b"}));
    QVERIFY(!DBManager::deleteWhere(QStringLiteral("NO_SUCH"), {Column::ID, 1}));
    QCOMPARE(names(path), QStringList({"b"}));
}

void TestDBManager::deleteAllButOpeningKeepsOpeningAndNullRows()
{
    const QString path = openScratchDatabase();
    insertName("opening", RowKind::OPENING);
    insertName("sale", TransactionType::RETAIL_SALE);
    insertName("no kind");
    insertName("tax", RowKind::TAXES);
    insertName("opening lower", QStringLiteral("opening"));
    // Keeps rows whose TRANSACTION_TYPE is RowKind::OPENING or NULL; the sale, the taxes row and
    // the lowercase 'opening' type are all deleted.
    QVERIFY(DBManager::deleteAllButOpening(QStringLiteral("T")));
    QCOMPARE(names(path), QStringList({"opening", "no kind"}));
}

void TestDBManager::tablesAndColumns()
{
    openScratchDatabase();
    QVERIFY(DBManager::tableExists(QStringLiteral("T")));
    QVERIFY(!DBManager::tableExists(QStringLiteral("NO_SUCH")));
    // A name containing quotes matches no table rather than widening the lookup.
    QVERIFY(!DBManager::tableExists(QStringLiteral("T' OR '1'='1")));
    // Columns come back in declaration order.
    QCOMPARE(DBManager::tableColumns(QStringLiteral("T")),
             QStringList({"ID", "NAME", "TRANSACTION_TYPE", "QTY", "FLAG"}));
    QVERIFY(DBManager::tableColumns(QStringLiteral("NO_SUCH")).isEmpty());
    QVERIFY(DBManager::tableColumns(QStringLiteral("T); DROP TABLE T; --")).isEmpty());
    QVERIFY(DBManager::dropTable(QStringLiteral("T")));
    QVERIFY(!DBManager::tableExists(QStringLiteral("T")));
    // Dropping a table that is already gone fails.
    QVERIFY(!DBManager::dropTable(QStringLiteral("T")));
}

void TestDBManager::maxIdWhere()
{
    openScratchDatabase();
    insertName("a");
    insertName(HOSTILE);
    insertName("a");
    insertName("NAME");
    // Two rows hold 'a', so the larger ID, 3, is returned.
    QCOMPARE(DBManager::maxIdWhere(QStringLiteral("T"), QStringLiteral("NAME"), "a"), qint64(3));
    QCOMPARE(DBManager::maxIdWhere(QStringLiteral("T"), QStringLiteral("NAME"), HOSTILE), qint64(2));
    // A value that names a column matches only the rows holding that text.
    QCOMPARE(DBManager::maxIdWhere(QStringLiteral("T"), QStringLiteral("NAME"), "NAME"), qint64(4));
    // 0 means no row holds the value; the -1 below means the table could not be queried.
    QCOMPARE(DBManager::maxIdWhere(QStringLiteral("T"), QStringLiteral("NAME"), "ID"), qint64(0));
    QCOMPARE(DBManager::maxIdWhere(QStringLiteral("T"), QStringLiteral("NAME"), "none"), qint64(0));
    QCOMPARE(DBManager::maxIdWhere(QStringLiteral("NO_SUCH"), QStringLiteral("NAME"), "a"), qint64(-1));
}

void TestDBManager::readTextsReadsWhatReadRowsReads_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<QStringList>("expected");
    // byName binds its one placeholder from the values column.
    const QString byName = QStringLiteral("SELECT NAME FROM T WHERE NAME = ? ORDER BY ID");
    // The rows are inserted in this order: '', the non-Latin name (QTY 12, FLAG true), HOSTILE,
    // '1200.50' and NULL. A NULL NAME is read as an empty text.
    QTest::newRow("every text") << QStringLiteral("SELECT NAME FROM T ORDER BY ID") << QVariantList()
                                << QStringList{"", "चाय पत्ती", HOSTILE, "1200.50", ""};
    QTest::newRow("unicode bound") << byName << QVariantList{QStringLiteral("चाय पत्ती")} << QStringList{"चाय पत्ती"};
    QTest::newRow("hostile bound") << byName << QVariantList{HOSTILE} << QStringList{HOSTILE};
    // As run() binds it: a null text is the empty text, never NULL.
    QTest::newRow("null text bound") << byName << QVariantList{QString()} << QStringList{""};
    // Only row 2 has QTY 12; the others keep the default 7, which is not above 7.
    QTest::newRow("integer column and integer bound")
        << QStringLiteral("SELECT QTY FROM T WHERE QTY > ? AND ID <= ? ORDER BY ID")
        << QVariantList{qint64(7), 4} << QStringList{"12"};
    // FLAG = true hits row 2 and CAST('1200.50' AS REAL) = 1200.5 hits row 4; '' casts to 0, so no
    // other row matches.
    QTest::newRow("bool and double bound")
        << QStringLiteral("SELECT NAME FROM T WHERE FLAG = ? OR CAST(NAME AS REAL) = ? ORDER BY ID")
        << QVariantList{true, 1200.5} << QStringList{"चाय पत्ती", "1200.50"};
    // Row 1 was inserted with a null type, so its TRANSACTION_TYPE is NULL and reads as ''.
    QTest::newRow("null column") << QStringLiteral("SELECT TRANSACTION_TYPE FROM T WHERE ID = ?")
                                 << QVariantList{1} << QStringList{""};
    // With no matching row the read still succeeds, with no callback.
    QTest::newRow("no row") << byName << QVariantList{QStringLiteral("none")} << QStringList();
}

void TestDBManager::readTextsReadsWhatReadRowsReads()
{
    QFETCH(QString, sql);
    QFETCH(QVariantList, values);
    QFETCH(QStringList, expected);
    openScratchDatabase();
    QVERIFY(insertName(QStringLiteral("")));
    QVERIFY(DBManager::writeRecord(DBManager::Insert, QStringLiteral("T"),
                                   {{QStringLiteral("NAME"), QStringLiteral("चाय पत्ती")},
                                    {QStringLiteral("QTY"), qint64(12)},
                                    {QStringLiteral("FLAG"), true}}));
    QVERIFY(insertName(HOSTILE));
    QVERIFY(insertName(QStringLiteral("1200.50")));
    QVERIFY(DBManager::executeQuery(QStringLiteral("INSERT INTO T (NAME) VALUES (NULL)")));
    QStringList texts;
    // readTexts passes each first-column value as UTF-8 bytes plus a length, so the text is built
    // from exactly that many bytes.
    QVERIFY(Reader::readTexts(sql, values, [&texts](const char *text, int size) {
        texts << QString::fromUtf8(text, size);
    }));
    QCOMPARE(texts, expected);
    QStringList rows;
    // readRows passes the positioned query instead; both readers must produce the same list in
    // every case.
    QVERIFY(Reader::readRows(sql, values, [&rows](const QSqlQuery &row) { rows << row.value(0).toString(); }));
    QCOMPARE(rows, texts);
}

void TestDBManager::readTextsReportsFailure()
{
    const QString path = openScratchDatabase();
    const int logged = Logger::instance()->entries().size();
    int calls = 0;
    // Counts callbacks; a failed read must make none.
    const auto count = [&calls](const char *, int) { ++calls; };
    QVERIFY(!Reader::readTexts(QStringLiteral("SELECT NAME FROM NO_SUCH_TABLE"), {}, count));
    // More values than places is a failed bind, not a statement run without them.
    QVERIFY(!Reader::readTexts(QStringLiteral("SELECT NAME FROM T WHERE NAME = ?"), {1, 2}, count));
    // A statement without a column to read is refused before it runs.
    QVERIFY(insertName(QStringLiteral("kept")));
    QVERIFY(!Reader::readTexts(QStringLiteral("DELETE FROM T"), {}, count));
    QCOMPARE(names(path), QStringList{"kept"});
    QCOMPARE(calls, 0);
    const QList<LogEntry> errors = Logger::instance()->entries().mid(logged);
    QCOMPARE(errors.size(), 3);
    QVERIFY(errors[0].text.contains("no such table: NO_SUCH_TABLE"));
    // The failed bind is logged with the statement text.
    QVERIFY(errors[1].text.contains("SELECT NAME FROM T WHERE NAME = ?"));
    QVERIFY(errors[2].text.contains("DELETE FROM T"));
    DBManager::closeDatabase();
    // With no connection the read fails too, still without calling back.
    QVERIFY(!Reader::readTexts(QStringLiteral("SELECT 1"), {}, count));
    QCOMPARE(calls, 0);
}

void TestDBManager::keptStatementReadsTheTableAsItIsNow_data()
{
    QTest::addColumn<QString>("select");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("expected"); // NAME, QTY, then EXTRA when read
    const QString whole = QStringLiteral("SELECT * FROM T WHERE ID = ?");
    const QString named = QStringLiteral("SELECT NAME, QTY FROM T WHERE ID = ?");
    const QString added = QStringLiteral("ALTER TABLE T ADD COLUMN EXTRA TEXT DEFAULT 'new'");
    const QString computed =
        QStringLiteral("ALTER TABLE T ADD COLUMN EXTRA GENERATED ALWAYS AS (NAME || '+') VIRTUAL");
    // SELECT * picks up the added column's default, 'new'.
    QTest::newRow("whole row, column added") << whole << added << QStringList{"B", "7", "new"};
    // A virtual column is computed when read: 'B' || '+' gives 'B+'.
    QTest::newRow("whole row, computed column added") << whole << computed << QStringList{"B", "7", "B+"};
    QTest::newRow("whole row, column dropped")
        << whole << QStringLiteral("ALTER TABLE T DROP COLUMN FLAG") << QStringList{"B", "7"};
    // A select that names its columns never gains the new one.
    QTest::newRow("named columns, column added") << named << added << QStringList{"B", "7"};
    QTest::newRow("named columns, computed column added") << named << computed << QStringList{"B", "7"};
}

// Another program (or a newer version of this one) changes the open year
// file's tables while a statement is kept for the next posting: the
// statement still reads every row whole and right.
void TestDBManager::keptStatementReadsTheTableAsItIsNow()
{
    QFETCH(QString, select);
    QFETCH(QString, change);
    QFETCH(QStringList, expected);
    const QString path = openScratchDatabase();
    QVERIFY(insertName("A"));
    QVERIFY(insertName("B"));
    QSqlQuery *query = nullptr;
    // runPrepared points query at a statement the reader keeps, which is run again below with a
    // different ID.
    QVERIFY(Reader::runPrepared(select, {1}, &query));
    QVERIFY(query->next());
    QCOMPARE(query->value(QStringLiteral("NAME")).toString(), QStringLiteral("A"));
    // Done with its row, as the program's readers are: the file is not held.
    query->finish();

    // The table is changed through DatabaseProbe's connection, not through DBManager.
    QVERIFY(DatabaseProbe::exec(path, change));
    // Three runs show the kept statement stays correct each time it is reused, not only on the
    // first run after the change.
    for (int run = 0; run < 3; ++run) {
        QVERIFY(Reader::runPrepared(select, {2}, &query));
        QVERIFY(query->next());
        const QSqlRecord row = query->record();
        QStringList read;
        for (const QString &column : {QStringLiteral("NAME"), QStringLiteral("QTY"), QStringLiteral("EXTRA")}) {
            if (row.indexOf(column) >= 0)
                read << row.value(column).toString();
        }
        QCOMPARE(read, expected);
        // Only one row has ID 2.
        QVERIFY(!query->next());
    }
}

void TestDBManager::copyTableCopiesRowsWithTheirIds()
{
    const QString folder = TestSupport::freshDataDirectory();
    const QString source = folder + QStringLiteral("/01042023-31032024.DB");
    const QString destination = folder + QStringLiteral("/01042024-31032025.DB");
    DatabaseProbe::exec(source, QStringLiteral("CREATE TABLE C (ID INTEGER PRIMARY KEY AUTOINCREMENT, NAME TEXT, N INTEGER)"));
    DatabaseProbe::exec(source, QStringLiteral("INSERT INTO C (ID, NAME, N) VALUES (3, 'x\" OR \"1\"=\"1', 5), (8, NULL, 6)"));
    DatabaseProbe::exec(destination, QStringLiteral("CREATE TABLE C (ID INTEGER PRIMARY KEY AUTOINCREMENT, NAME TEXT, N INTEGER)"));
    DatabaseProbe::exec(destination, QStringLiteral("INSERT INTO C (NAME) VALUES ('old')"));

    // The destination's 'old' row is replaced by the source rows with their IDs 3 and 8; NULL and
    // quoted text arrive unchanged.
    QVERIFY(DBManager::copyTable(source, destination, QStringLiteral("C"), QStringLiteral("01042023-31032024.DB"),
                                 QStringLiteral("01042024-31032025.DB")));
    const QList<QVariantList> rows = DatabaseProbe::rows(destination, QStringLiteral("SELECT ID, NAME, N FROM C ORDER BY ID"));
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0], QVariantList({qint64(3), HOSTILE, qint64(5)}));
    QCOMPARE(rows[1][0].toLongLong(), qint64(8));
    QVERIFY(rows[1][1].isNull());
}

void TestDBManager::copyTableFromAnEmptyTable()
{
    const QString folder = TestSupport::freshDataDirectory();
    const QString source = folder + QStringLiteral("/S.DB");
    const QString destination = folder + QStringLiteral("/D.DB");
    DatabaseProbe::exec(source, QStringLiteral("CREATE TABLE C (ID INTEGER PRIMARY KEY, NAME TEXT)"));
    DatabaseProbe::exec(destination, QStringLiteral("CREATE TABLE C (ID INTEGER PRIMARY KEY, NAME TEXT)"));
    DatabaseProbe::exec(destination, QStringLiteral("INSERT INTO C (NAME) VALUES ('old')"));
    // An empty source leaves the destination empty, so its old row is removed.
    QVERIFY(DBManager::copyTable(source, destination, QStringLiteral("C"), QStringLiteral("S.DB"), QStringLiteral("D.DB")));
    QCOMPARE(DatabaseProbe::value(destination, QStringLiteral("SELECT COUNT(*) FROM C")).toInt(), 0);
}

void TestDBManager::copyTableFailureKeepsTheDestination()
{
    const QString folder = TestSupport::freshDataDirectory();
    const QString source = folder + QStringLiteral("/S.DB");
    const QString destination = folder + QStringLiteral("/D.DB");
    DatabaseProbe::exec(source, QStringLiteral("CREATE TABLE C (ID INTEGER PRIMARY KEY, NAME TEXT)"));
    DatabaseProbe::exec(source, QStringLiteral("INSERT INTO C (NAME) VALUES ('a'), (NULL), ('c')"));
    // The second source row breaks the destination's NOT NULL rule.
    DatabaseProbe::exec(destination, QStringLiteral("CREATE TABLE C (ID INTEGER PRIMARY KEY, NAME TEXT NOT NULL)"));
    DatabaseProbe::exec(destination, QStringLiteral("INSERT INTO C (NAME) VALUES ('old')"));
    // The copy is all or nothing: after the NOT NULL failure the destination holds only 'old', not
    // the 'a' that came before the failing row.
    QVERIFY(!DBManager::copyTable(source, destination, QStringLiteral("C"), QStringLiteral("S.DB"), QStringLiteral("D.DB")));
    QCOMPARE(DatabaseProbe::value(destination, QStringLiteral("SELECT group_concat(NAME) FROM C")).toString(),
             QStringLiteral("old"));

    // A table the source lacks, and a destination in a folder that does not exist, also fail.
    QVERIFY(!DBManager::copyTable(source, destination, QStringLiteral("NO_SUCH"), QStringLiteral("S.DB"), QStringLiteral("D.DB")));
    QVERIFY(!DBManager::copyTable(source, folder + QStringLiteral("/none/D.DB"), QStringLiteral("C"),
                                  QStringLiteral("S.DB"), QStringLiteral("D.DB")));
    // A copy never changes the source.
    QCOMPARE(DatabaseProbe::value(source, QStringLiteral("SELECT COUNT(*) FROM C")).toInt(), 3);
}

void TestDBManager::guardRollsBackAtTheEndOfScope()
{
    const QString path = openScratchDatabase();
    insertName("before");
    {
        // The guard begins a transaction when it is created.
        TransactionGuard guard;
        QVERIFY(guard.isActive());
        insertName("inside");
        // The probe sees only committed rows, so 'inside' is not visible yet.
        QCOMPARE(names(path), QStringList({"before"}));
    }
    // Leaving the scope without a commit rolls the work back.
    QCOMPARE(names(path), QStringList({"before"}));
    // The connection is out of the transaction again.
    insertName("after");
    // 'after' is visible at once, so it was committed on its own.
    QCOMPARE(names(path), QStringList({"before", "after"}));
}

void TestDBManager::guardCommits()
{
    const QString path = openScratchDatabase();
    {
        TransactionGuard guard;
        insertName("one");
        insertName("two");
        // A commit ends the guard, so a second commit fails.
        QVERIFY(guard.commit());
        QVERIFY(!guard.isActive());
        QVERIFY(!guard.commit());
    }
    QCOMPARE(names(path), QStringList({"one", "two"}));
    {
        TransactionGuard guard;
        insertName("three");
        // An explicit rollback also ends the guard, so a second rollback fails.
        QVERIFY(guard.rollback());
        QVERIFY(!guard.rollback());
    }
    QCOMPARE(names(path), QStringList({"one", "two"}));
}

void TestDBManager::nestedGuardLeavesTheOuterTransactionAlone()
{
    const QString path = openScratchDatabase();
    TransactionGuard outer;
    QVERIFY(outer.isActive());
    insertName("outer");
    {
        TransactionGuard inner;
        // A transaction is already open, so the inner guard begins none and stays inactive.
        QVERIFY(!inner.isActive());
        // An inactive guard cannot commit.
        QVERIFY(!inner.commit());
    }
    // The inner guard neither committed nor rolled back the outer work.
    QCOMPARE(names(path), QStringList());
    QVERIFY(outer.commit());
    QCOMPARE(names(path), QStringList({"outer"}));
}

void TestDBManager::guardWithoutDatabaseIsInactive()
{
    DBManager::closeDatabase();
    TransactionGuard guard;
    // With no database open the guard cannot begin a transaction.
    QVERIFY(!guard.isActive());
    QVERIFY(!guard.commit());
}

VORNDAL_TEST_MAIN_CORE(TestDBManager)
#include "tst_dbmanager.moc"
