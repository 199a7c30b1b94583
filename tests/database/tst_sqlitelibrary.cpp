#include "DBManager.h"
#include "LogRecord.h"
#include "Logger.h"
#include "SqlHelpers.h"
#include "SqlRunner.h"
#include "TableWatch.h"
#include "TestSupport.h"

#include <QSqlDriver>
#include <QSqlRecord>

#include <sqlite3.h>

namespace {

const QString YEAR_FILE = QStringLiteral("01042024-31032025.DB");
const QString HOSTILE = QStringLiteral("x\" OR \"1\"=\"1");

// A company file with one table holding every kind of value SQLite keeps.
void openScratchDatabase()
{
    DBManager::closeDatabase();
    const QString path = TestSupport::freshDataDirectory() + QLatin1Char('/') + YEAR_FILE;
    if (!DBManager::openDatabase(YEAR_FILE, path))
        qFatal("cannot open %s", qPrintable(path));
    const bool made =
        DBManager::executeQuery(
            QStringLiteral("CREATE TABLE T (ID INTEGER PRIMARY KEY, NAME TEXT, QTY INTEGER, RATE REAL, PICTURE BLOB)"))
        && DBManager::executeQuery(QStringLiteral("INSERT INTO T VALUES (1, 'SOAP', 12, 1.5, x'00ff'), "
                                                  "(2, 'चाय पत्ती', NULL, 100.0, NULL), (3, '', -7, NULL, NULL), "
                                                  "(4, 'SOAP', 0, 0.25, NULL), (5, NULL, 3, 2.0, NULL), "
                                                  "(6, 'x\" OR \"1\"=\"1', 1200, -3.75, NULL)"));
    if (!made)
        qFatal("cannot fill the scratch table");
}

QSqlDatabase connection()
{
    return QSqlDatabase::database(DBManager::currentConnectionName());
}

enum class Library { Linked, Another };

// For its life the driver is taken to run another SQLite than the one
// linked: the check compares the driver's source id with another one.
class DriverLibrary
{
public:
    explicit DriverLibrary(Library library)
    {
        SqlHelpers::setLinkedSourceOverride(library == Library::Another ? QStringLiteral("another SQLite")
                                                                        : QString());
    }
    ~DriverLibrary() { SqlHelpers::setLinkedSourceOverride(QString()); }
};

struct Runner
{
    QStringList errors;
    SqlRunner runner{[] { return DBManager::currentConnectionName(); },
                     [this](const QString &statement, const QString &error) {
                         errors << statement + QStringLiteral(" | ") + error;
                     }};
};

} // namespace

Q_DECLARE_METATYPE(Library)

// TableWatch and SqlRunner call the SQLite library linked to the program on
// the handle Qt's driver opened. That is sound only when the driver runs
// that same library; with another one (a Qt whose SQLite plugin carries its
// own copy), the watch reads everything each time and the texts are read
// through the driver, with the same results.
class TestSqliteLibrary : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanupTestCase();

    void checksTheDriversLibraryOnce();
    void readFieldsGivesWhatTheDriverGives_data();
    void readFieldsGivesWhatTheDriverGives();
    void readTextsGivesTheSameTextsEitherWay_data();
    void readTextsGivesTheSameTextsEitherWay();
    void readTextsRefusesEitherWay_data();
    void readTextsRefusesEitherWay();
    void watchTellsRowsOnlyOnTheLinkedLibrary_data();
    void watchTellsRowsOnlyOnTheLinkedLibrary();

private:
    void libraries();
};

void TestSqliteLibrary::init()
{
    openScratchDatabase();
}

void TestSqliteLibrary::cleanupTestCase()
{
    DBManager::closeDatabase();
}

void TestSqliteLibrary::libraries()
{
    QTest::addColumn<Library>("library");
    QTest::newRow("linked library") << Library::Linked;
    QTest::newRow("another library") << Library::Another;
}

// This build's Qt runs the system SQLite the program links. Told another
// one, the handle is given to no one, and the log says so once.
void TestSqliteLibrary::checksTheDriversLibraryOnce()
{
    QVERIFY(SqlHelpers::driverRunsLinkedSqlite(connection()));
    QVERIFY(SqlHelpers::sqliteHandle(connection()));
    {
        const LogRecord log;
        DriverLibrary another(Library::Another);
        QVERIFY(!SqlHelpers::driverRunsLinkedSqlite(connection()));
        QVERIFY(!SqlHelpers::sqliteHandle(connection()));
        QVERIFY(!SqlHelpers::sqliteHandle(connection()));
        QCOMPARE(log.texts().size(), 1);
        QVERIFY(log.texts().at(0).contains(QStringLiteral("does not run the SQLite linked to the program")));
        QVERIFY(log.texts().at(0).contains(QStringLiteral("the program links another SQLite")));
    }
    QVERIFY(SqlHelpers::sqliteHandle(connection()));
}

void TestSqliteLibrary::readFieldsGivesWhatTheDriverGives_data()
{
    libraries();
}

// Each field as the driver's own query gives it: its type and value, as a
// text and as a number, a column the statement lacks as nothing.
void TestSqliteLibrary::readFieldsGivesWhatTheDriverGives()
{
    QFETCH(Library, library);
    DriverLibrary driver(library);
    const QString sql = QStringLiteral("SELECT ID, NAME, QTY, RATE, PICTURE FROM T WHERE NAME <> ? OR QTY <> ? ORDER BY ID");
    const QVariantList values = {QStringLiteral("none"), 5};
    const QStringList names = {"id", "NAME", "Qty", "RATE", "PICTURE", "MISSING"};
    QList<QVariantList> expected;
    QSqlQuery query(connection());
    QVERIFY(SqlHelpers::prepareAndRun(query, sql, values));
    while (query.next()) {
        QVariantList row;
        for (const QString &name : names) {
            const int place = query.record().indexOf(name);
            row << (place < 0 ? QVariant() : query.value(place));
        }
        expected << row;
    }
    QCOMPARE(expected.size(), 6);

    Runner reader;
    QList<QVariantList> read;
    QStringList nameTexts;
    QVERIFY(reader.runner.readFields(sql, values, [&](FieldSource &fields) {
        QVariantList row;
        for (const QString &name : names)
            row << fields.value(name);
        for (const QString &name : names)
            row << fields.text(name) << fields.integer(name);
        nameTexts << fields.text(QStringLiteral("NAME"));
        read << row;
    }));
    QCOMPARE(reader.errors, QStringList());
    QCOMPARE(read.size(), expected.size());
    for (int r = 0; r < read.size(); ++r) {
        for (int c = 0; c < names.size(); ++c) {
            const QVariant want = expected.at(r).at(c);
            const QVariant got = read.at(r).at(c);
            QCOMPARE(got.userType(), want.userType());
            QCOMPARE(got, want);
            QCOMPARE(got.isNull(), want.isNull());
            QCOMPARE(read.at(r).at(names.size() + 2 * c).toString(), want.toString());
            QCOMPARE(read.at(r).at(names.size() + 2 * c + 1).toLongLong(), want.toLongLong());
        }
    }
    // The same text down a column is decoded once, on SQLite's own rows.
    if (library == Library::Linked)
        QCOMPARE(nameTexts.at(3).constData(), nameTexts.at(0).constData());
}

void TestSqliteLibrary::readTextsGivesTheSameTextsEitherWay_data()
{
    QTest::addColumn<Library>("library");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<QStringList>("expected");
    const QString byName = QStringLiteral("SELECT NAME FROM T WHERE NAME = ? ORDER BY ID");
    for (const Library library : {Library::Linked, Library::Another}) {
        const char *side = library == Library::Linked ? "linked: " : "another: ";
        const auto row = [side](const char *name) -> QTestData & {
            return QTest::newRow(qPrintable(QLatin1String(side) + QLatin1String(name)));
        };
        row("every text") << library << QStringLiteral("SELECT NAME FROM T ORDER BY ID") << QVariantList()
                          << QStringList{"SOAP", "चाय पत्ती", "", "SOAP", "", HOSTILE};
        row("unicode bound") << library << byName << QVariantList{QStringLiteral("चाय पत्ती")}
                             << QStringList{"चाय पत्ती"};
        row("hostile bound") << library << byName << QVariantList{HOSTILE} << QStringList{HOSTILE};
        row("null text bound") << library << byName << QVariantList{QString()} << QStringList{""};
        row("integers") << library << QStringLiteral("SELECT QTY FROM T WHERE QTY > ? ORDER BY ID")
                        << QVariantList{qint64(-10)} << QStringList{"12", "-7", "0", "3", "1200"};
        row("bool and double bound") << library
                                     << QStringLiteral("SELECT NAME FROM T WHERE ID = ? OR RATE = ? ORDER BY ID")
                                     << QVariantList{true, 0.25} << QStringList{"SOAP", "SOAP"};
        row("null column") << library << QStringLiteral("SELECT RATE FROM T WHERE ID = ?") << QVariantList{3}
                           << QStringList{""};
        row("no row") << library << byName << QVariantList{QStringLiteral("none")} << QStringList();
    }
}

void TestSqliteLibrary::readTextsGivesTheSameTextsEitherWay()
{
    QFETCH(Library, library);
    QFETCH(QString, sql);
    QFETCH(QVariantList, values);
    QFETCH(QStringList, expected);
    DriverLibrary driver(library);
    Runner reader;
    QStringList texts;
    QVERIFY(reader.runner.readTexts(sql, values, [&texts](const char *text, int size) {
        texts << QString::fromUtf8(text, size);
    }));
    QCOMPARE(texts, expected);
    QCOMPARE(reader.errors, QStringList());
}

void TestSqliteLibrary::readTextsRefusesEitherWay_data()
{
    libraries();
}

// A failed statement, a value without its place and a statement that would
// change rows are refused alike, and the connection writes again after.
void TestSqliteLibrary::readTextsRefusesEitherWay()
{
    QFETCH(Library, library);
    DriverLibrary driver(library);
    Runner reader;
    int calls = 0;
    const auto count = [&calls](const char *, int) { ++calls; };
    QVERIFY(!reader.runner.readTexts(QStringLiteral("SELECT NAME FROM NO_SUCH_TABLE"), {}, count));
    QVERIFY(!reader.runner.readTexts(QStringLiteral("SELECT NAME FROM T WHERE NAME = ?"), {1, 2}, count));
    QVERIFY(!reader.runner.readTexts(QStringLiteral("DELETE FROM T"), {}, count));
    QCOMPARE(calls, 0);
    QCOMPARE(reader.errors.size(), 3);
    QVERIFY(reader.errors.at(0).contains(QStringLiteral("no such table: NO_SUCH_TABLE")));
    QVERIFY(reader.errors.at(1).startsWith(QStringLiteral("SELECT NAME FROM T WHERE NAME = ?")));
    QVERIFY(reader.errors.at(2).startsWith(QStringLiteral("DELETE FROM T")));
    QSqlQuery rows(connection());
    QVERIFY(rows.exec(QStringLiteral("SELECT COUNT(*) FROM T")) && rows.next());
    QCOMPARE(rows.value(0).toInt(), 6);
    QVERIFY(DBManager::executeQuery(QStringLiteral("DELETE FROM T WHERE ID = 6")));
}

void TestSqliteLibrary::watchTellsRowsOnlyOnTheLinkedLibrary_data()
{
    libraries();
}

// On the linked library the watch tells the rows written; on another it
// never touches the handle and tells "everything" each time, so that a
// list kept with it reads itself whole.
void TestSqliteLibrary::watchTellsRowsOnlyOnTheLinkedLibrary()
{
    QFETCH(Library, library);
    DriverLibrary driver(library);
    TableWatch watch({QStringLiteral("T")}, {});
    watch.reset();
    QVERIFY(DBManager::executeQuery(QStringLiteral("UPDATE T SET QTY = 13 WHERE ID = 4")));
    TableWatch::Changes changes = watch.take();
    QCOMPARE(changes.everything, library == Library::Another);
    QCOMPARE(changes.rows.value(QStringLiteral("T")),
             library == Library::Linked ? QSet<qint64>{4} : QSet<qint64>());
    changes = watch.take();
    QCOMPARE(changes.everything, library == Library::Another);
    const QVariant handle = connection().driver()->handle();
    sqlite3 *opened = *static_cast<sqlite3 *const *>(handle.data());
    void *hooked = sqlite3_update_hook(opened, nullptr, nullptr);
    QCOMPARE(hooked != nullptr, library == Library::Linked);
    sqlite3_update_hook(opened, nullptr, nullptr);
}

VORNDAL_TEST_MAIN_CORE(TestSqliteLibrary)
#include "tst_sqlitelibrary.moc"
