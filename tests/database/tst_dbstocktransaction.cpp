/*
 * Tests DBStockTransaction against a fresh company database for each test, which init opens along
 * with a SOAP item fixture. Each test builds rows with line() and stores them through insert(). It
 * then checks the results either through the class's own queries or by reading the file at m_path
 * directly with DatabaseProbe. The item fixture's lot opens at 10, which the stockBefore sums rely
 * on. StepCounter hooks SQLite's statement profiling so one test can bound how many
 * virtual-machine steps a lot look-up takes.
 */
#include "Constants.h"
#include "DBMisc.h"
#include "DBProducts.h"
#include "DBStockTransaction.h"
#include "DatabaseProbe.h"
#include "Fixtures.h"
#include "SqlHelpers.h"
#include "TestSupport.h"
#include "TransactionGuard.h"

#include <sqlite3.h>

namespace {

// Carries single and double quotes plus an SQL comment mark. It is used as an entry number, column
// value, type filter and search text, and the tests expect it to be matched as plain text or to
// match nothing, never to widen a query.
const QString HOSTILE = QStringLiteral("x' OR '1'='1\" --");

// Expected schema texts, compared with what DatabaseProbe::storedSchema reads for the same name
// after DatabaseProbe::asStored. Any change to the statements DBStockTransaction creates must be
// mirrored here.
const char *AUDIT_CREATE =
    "CREATE TABLE IF NOT EXISTS AUDIT_TRAIL_TABLE (AUDIT_ID INTEGER PRIMARY KEY AUTOINCREMENT,ACTION TEXT NOT "
    "NULL,TIMESTAMP DATETIME DEFAULT CURRENT_TIMESTAMP, TABLE_NAME TEXT DEFAULT NULL,RECORD_ID INTEGER,OLD_DATA "
    "TEXT,NEW_DATA TEXT,USER_ID INTEGER);";
// Quantities and money are TEXT columns, except STOCK_SPECIFIC_BALANCE_STOCK, which is INTEGER;
// insertAndReadBack checks that split with typeof.
const char *TABLE_CREATE =
    "CREATE TABLE IF NOT EXISTS STOCK_TRANSACTIONS (ID INTEGER PRIMARY KEY AUTOINCREMENT DEFAULT 1,LEDGER_ID INTEGER "
    "DEFAULT NULL,ITEM_ID INTEGER DEFAULT NULL,PURCHASE_RATE TEXT DEFAULT NULL,SALE_RATE TEXT DEFAULT NULL, "
    "STOCK_COUNT TEXT DEFAULT NULL,BALANCE_STOCK TEXT DEFAULT NULL,UNIT_ID INTEGER DEFAULT NULL, DISCOUNT_1 TEXT "
    "DEFAULT NULL, DISCOUNT_2 TEXT DEFAULT NULL, FREE_DISCOUNT TEXT DEFAULT NULL, ENTRY_NO TEXT DEFAULT -1, "
    "TRANSACTION_TYPE TEXT DEFAULT NULL,AMOUNT TEXT DEFAULT NULL, STOCK_ID INTEGER DEFAULT -1, TIMESTAMP INTEGER "
    "DEFAULT NULL, STOCK_SPECIFIC_BALANCE_STOCK INTEGER DEFAULT NULL, FOREIGN KEY (UNIT_ID) REFERENCES "
    "UNITS(ID),FOREIGN KEY (LEDGER_ID) REFERENCES LEDGERS(ID),FOREIGN KEY (ITEM_ID) REFERENCES ITEMS(ID),FOREIGN KEY "
    "(STOCK_ID) REFERENCES ITEMS_STOCK(ID));";
// OLD_DATA is a single space on insert. Because SQLite's || gives NULL when either side is NULL, a
// NULL in any listed column makes the whole NEW_DATA NULL, which auditRows relies on.
const char *INSERT_TRIGGER =
    "CREATE TRIGGER IF NOT EXISTS stock_transactions_insert_audit AFTER INSERT ON STOCK_TRANSACTIONS BEGIN INSERT INTO "
    "AUDIT_TRAIL_TABLE (ACTION, TABLE_NAME, RECORD_ID, OLD_DATA, NEW_DATA, USER_ID) VALUES ('INSERT', "
    "'STOCK_TRANSACTIONS', NEW.ID,  \" \",  (\"STOCK_COUNT: \" || NEW.STOCK_COUNT || \", BALANCE_STOCK: \"|| "
    "NEW.BALANCE_STOCK || \", UNIT_ID: \"|| NEW.UNIT_ID ||  \", DISCOUNT_1: \"|| NEW.DISCOUNT_1 || \", DISCOUNT_2: \"|| "
    "NEW.DISCOUNT_2 || \", PURCHASE_RATE: \"|| NEW.PURCHASE_RATE ||  \", FREE_DISCOUNT: \"|| NEW.FREE_DISCOUNT || \", "
    "ENTRY_NO: \" || NEW.ENTRY_NO ||  \", TRANSACTION_TYPE: \" || NEW.TRANSACTION_TYPE || \", AMOUNT: \" || "
    "NEW.AMOUNT), NULL); END;";
// The summary leaves out LEDGER_ID, SALE_RATE, STOCK_ID, TIMESTAMP and
// STOCK_SPECIFIC_BALANCE_STOCK. An update that changes only those writes equal OLD_DATA and
// NEW_DATA.
const char *UPDATE_TRIGGER =
    "CREATE TRIGGER IF NOT EXISTS stock_transactions_update_audit AFTER UPDATE ON STOCK_TRANSACTIONS BEGIN INSERT INTO "
    "AUDIT_TRAIL_TABLE (ACTION, TABLE_NAME, RECORD_ID, OLD_DATA, NEW_DATA, USER_ID) VALUES ('UPDATE', "
    "'STOCK_TRANSACTIONS', NEW.ID,  ( \"STOCK_COUNT: \" || OLD.STOCK_COUNT || \", BALANCE_STOCK: \"|| "
    "OLD.BALANCE_STOCK || \", UNIT_ID: \" || OLD.UNIT_ID ||  \", DISCOUNT_1: \" || OLD.DISCOUNT_1 || \", DISCOUNT_2: "
    "\" || OLD.DISCOUNT_2 || \", PURCHASE_RATE: \"|| OLD.PURCHASE_RATE ||  \", FREE_DISCOUNT: \" || OLD.FREE_DISCOUNT "
    "|| \", ENTRY_NO: \"|| OLD.ENTRY_NO ||  \", TRANSACTION_TYPE: \" || OLD.TRANSACTION_TYPE || \", AMOUNT: \" || "
    "OLD.AMOUNT),  (\"STOCK_COUNT: \" || NEW.STOCK_COUNT || \", BALANCE_STOCK: \"|| NEW.BALANCE_STOCK || \", "
    "UNIT_ID: \"|| NEW.UNIT_ID ||  \", DISCOUNT_1: \" || NEW.DISCOUNT_1 || \", DISCOUNT_2: \" || NEW.DISCOUNT_2 || \", "
    "PURCHASE_RATE: \"|| NEW.PURCHASE_RATE ||  \", FREE_DISCOUNT: \" || NEW.FREE_DISCOUNT || \", ENTRY_NO: \" || "
    "NEW.ENTRY_NO ||  \", TRANSACTION_TYPE: \" || NEW.TRANSACTION_TYPE || \", AMOUNT: \" || NEW.AMOUNT), NULL); END;";

// Milliseconds since the epoch for a fixed month in India time, varying only day and hour. A later
// day always gives a larger value, so tests order rows by passing days alone.
qint64 at(int day, int hour = 10)
{
    return TestSupport::indiaTime(2024, 6, day, hour).toMSecsSinceEpoch();
}

// Keeps the rows' order, so comparing the result checks both which rows came back and their order.
QStringList entriesOf(const QList<StockTransactionDelegate> &rows)
{
    QStringList entries;
    for (const StockTransactionDelegate &r : rows)
        entries << r.ENTRY_NO;
    return entries;
}

// Rows come back in AUDIT_ID order, so trigger rows and RESET rows appear in the order they were
// written.
QList<QVariantList> stockAuditRows(const QString &path)
{
    return DatabaseProbe::rows(path, QStringLiteral("SELECT ACTION, TABLE_NAME, RECORD_ID, OLD_DATA, NEW_DATA FROM "
                                                    "AUDIT_TRAIL_TABLE WHERE TABLE_NAME = 'STOCK_TRANSACTIONS' OR "
                                                    "ACTION = 'RESET' ORDER BY AUDIT_ID"));
}

// SQLite's count of the steps its virtual machine took, over every
// statement the year connection finished while the counter lives: what a
// statement costs in rows visited, whatever the machine's speed.
class StepCounter
{
public:
    // Opens nothing: the false argument only fetches the current connection if it is already open.
    // A null handle leaves counting() false and installs no callback.
    StepCounter()
        : m_handle(SqlHelpers::sqliteHandle(QSqlDatabase::database(DBManager::currentConnectionName(), false)))
    {
        // SQLITE_TRACE_PROFILE fires once as each statement finishes, with this object as the
        // context pointer.
        if (m_handle)
            sqlite3_trace_v2(m_handle, SQLITE_TRACE_PROFILE, &StepCounter::finished, this);
    }
    // A zero mask removes the callback, so the connection never calls into a destroyed counter.
    ~StepCounter()
    {
        if (m_handle)
            sqlite3_trace_v2(m_handle, 0, nullptr, nullptr);
    }
    // The registered callback holds this object's address; a copy's destructor would unregister
    // the hook while the original still counts.
    StepCounter(const StepCounter &) = delete;
    StepCounter &operator=(const StepCounter &) = delete;

    bool counting() const { return m_handle; }
    qint64 steps() const { return m_steps; }

private:
    // For profile events the statement argument is the finished sqlite3_stmt. The final 1 resets
    // its step counter after reading, so a prepared statement reused later is not counted twice.
    static int finished(unsigned, void *counter, void *statement, void *)
    {
        static_cast<StepCounter *>(counter)->m_steps +=
            sqlite3_stmt_status(static_cast<sqlite3_stmt *>(statement), SQLITE_STMTSTATUS_VM_STEP, 1);
        return 0;
    }

    // Stays null when the connection or its sqlite3 handle could not be had; every use checks it
    // first.
    sqlite3 *m_handle;
    qint64 m_steps = 0;
};

} // namespace

// Qt Test runs each private slot as a test. A _data slot supplies the rows for the slot of the
// same name, and init runs before every test.
class TestDBStockTransaction : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void storedCreateTexts_data();
    void storedCreateTexts();
    void insertAndReadBack();
    void quantitiesAreWholeNumbers_data();
    void quantitiesAreWholeNumbers();
    void auditRows();
    void linesByColumn_data();
    void linesByColumn();
    void rowWithoutUnitIsHiddenButCounted();
    void filteredLines();
    void searchLines();
    void recentLinesByRowNumber();
    void updateFromAnEditedLine();
    void balanceUpdates();
    void mastersInUse();
    void resetAuditRow();
    void stockBefore();
    void lotLookupsSeekTheLotsRows_data();
    void lotLookupsSeekTheLotsRows();
    void moveStockAfter();

private:
    // File path of this test's database, used by DatabaseProbe to read and change tables without
    // going through DBStockTransaction.
    QString m_path;
    // Holds the ids of the SOAP item, its lot, unit, category, company, HSN and rack that the rows
    // and master-use checks refer to.
    Fixtures::ItemFixture m_soap;
    StockTransactionDelegate line(const QString &entryNo, qint64 timestamp, const QString &count = "-1",
                                  const QString &type = TransactionType::RETAIL_SALE) const;
    // Returns the new row's ID, or -1 when insertStockTransaction refuses the row.
    qint64 insert(const StockTransactionDelegate &row);
};

// A new database per test means IDs, counts and audit rows start from empty, so tests can compare
// exact IDs and totals.
void TestDBStockTransaction::init()
{
    m_path = Fixtures::openFreshCompanyDatabase();
    m_soap = Fixtures::makeItem();
}

// Defaults give ledger 1 (read back as CASH), balances of 9, rates of 40.00 and 45.00, and a sale
// of one piece. Tests change single fields from this base.
StockTransactionDelegate TestDBStockTransaction::line(const QString &entryNo, qint64 timestamp, const QString &count,
                                                      const QString &type) const
{
    StockTransactionDelegate r;
    r.LEDGER_ID = 1;
    r.UNIT_ID = m_soap.unitId;
    r.ITEM_ID = m_soap.item.ID;
    r.STOCK_ID = m_soap.stock.ID;
    r.ENTRY_NO = entryNo;
    r.STOCK_COUNT = count;
    r.BALANCE_STOCK = "9";
    r.STOCK_SPECIFIC_BALANCE_STOCK = "9";
    r.PURCHASE_RATE = "40.00";
    r.SALE_RATE = "45.00";
    r.DISCOUNT_1 = "0";
    r.DISCOUNT_2 = "0";
    r.FREE_DISCOUNT = "0";
    r.TRANSACTION_TYPE = type;
    r.TIMESTAMP = timestamp;
    r.AMOUNT = "45";
    return r;
}

// Taking MAX(ID) after a successful insert holds because IDs autoincrement and each test inserts
// one row at a time.
qint64 TestDBStockTransaction::insert(const StockTransactionDelegate &row)
{
    if (!DBStockTransaction::instance()->insertStockTransaction(row))
        return -1;
    return DatabaseProbe::value(m_path, "SELECT MAX(ID) FROM STOCK_TRANSACTIONS").toLongLong();
}

void TestDBStockTransaction::storedCreateTexts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("statement");
    QTest::newRow("audit table") << "AUDIT_TRAIL_TABLE" << AUDIT_CREATE;
    QTest::newRow("table") << "STOCK_TRANSACTIONS" << TABLE_CREATE;
    QTest::newRow("insert trigger") << "stock_transactions_insert_audit" << INSERT_TRIGGER;
    QTest::newRow("update trigger") << "stock_transactions_update_audit" << UPDATE_TRIGGER;
}

// The four create calls must all succeed before the stored text is compared; the expected
// statements use IF NOT EXISTS.
void TestDBStockTransaction::storedCreateTexts()
{
    QFETCH(QString, name);
    QFETCH(QString, statement);
    DBStockTransaction *db = DBStockTransaction::instance();
    QVERIFY(db->createAuditTrailTable() && db->createTable() && db->createInsertAuditTrigger()
            && db->createUpdateAuditTrigger());
    QCOMPARE(DatabaseProbe::storedSchema(m_path, name), DatabaseProbe::asStored(statement));
    // The three indexes are checked only for being present, not for their text.
    for (const char *index :
         {"STOCK_TRANSACTIONS_ITEM_TIME_INDEX", "STOCK_TRANSACTIONS_LOT_TIME_INDEX", "STOCK_TRANSACTIONS_ENTRY_NO_INDEX"})
        QVERIFY2(!DatabaseProbe::storedSchema(m_path, QLatin1String(index)).isEmpty(), index);
}

// Input is normalised on the way in: a count of "-1,000" reads back as "-1000", and an amount of
// "1,234.5" as "1234.50". Ledger, item, unit names and MRP come from the joined master tables.
void TestDBStockTransaction::insertAndReadBack()
{
    StockTransactionDelegate r = line("RS-1", at(2), "-1,000");
    r.AMOUNT = "1,234.5";
    r.FREE_DISCOUNT = "2";
    const qint64 id = insert(r);
    const StockTransactionDelegate read =
        DBStockTransaction::instance()->stockTransactionsWhere("ID", QString::number(id)).value(0);
    QCOMPARE(read.ID, id);
    QCOMPARE(read.LEDGER_NAME, QStringLiteral("CASH"));
    QCOMPARE(read.ITEM_NAME, QStringLiteral("SOAP"));
    QCOMPARE(read.UNIT_NAME, QStringLiteral("PCS"));
    QCOMPARE(read.MRP, QStringLiteral("50.00"));
    QCOMPARE(read.ITEM_ID, m_soap.item.ID);
    QCOMPARE(read.STOCK_ID, m_soap.stock.ID);
    QCOMPARE(read.UNIT_ID, m_soap.unitId);
    QCOMPARE(read.STOCK_COUNT, QStringLiteral("-1000"));
    QCOMPARE(read.AMOUNT, QStringLiteral("1234.50"));
    QCOMPARE(read.FREE_DISCOUNT, QStringLiteral("2"));
    QCOMPARE(read.BALANCE_STOCK, QStringLiteral("9"));
    QCOMPARE(read.STOCK_SPECIFIC_BALANCE_STOCK, QStringLiteral("9"));
    QCOMPARE(read.TIMESTAMP, at(2));
    QCOMPARE(read.TRANSACTION_TYPE, TransactionType::RETAIL_SALE);
    // The lot balance is kept as a number, the item balance as a text.
    QCOMPARE(DatabaseProbe::value(m_path, QStringLiteral("SELECT typeof(STOCK_SPECIFIC_BALANCE_STOCK) || "
                                                         "typeof(BALANCE_STOCK) FROM STOCK_TRANSACTIONS WHERE ID = %1")
                                              .arg(id))
                 .toString(),
             QStringLiteral("integertext"));
}

// Quantities must be whole numbers: "2.00" is stored, while "1.5", "0.5", "7.25" and letters are
// refused. An empty free discount is accepted.
void TestDBStockTransaction::quantitiesAreWholeNumbers_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("stored");
    QTest::newRow("count 1.5") << "count" << "1.5" << false;
    QTest::newRow("count 2.00") << "count" << "2.00" << true;
    QTest::newRow("count letters") << "count" << "two" << false;
    QTest::newRow("item balance 0.5") << "balance" << "0.5" << false;
    QTest::newRow("lot balance 7.25") << "lot" << "7.25" << false;
    QTest::newRow("free 0.5") << "free" << "0.5" << false;
    QTest::newRow("free empty") << "free" << "" << true;
}

void TestDBStockTransaction::quantitiesAreWholeNumbers()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(bool, stored);
    StockTransactionDelegate r = line("RS-1", at(2));
    if (field == "count")
        r.STOCK_COUNT = text;
    else if (field == "balance")
        r.BALANCE_STOCK = text;
    else if (field == "lot")
        r.STOCK_SPECIFIC_BALANCE_STOCK = text;
    else
        r.FREE_DISCOUNT = text;
    // A refused row must also leave the table empty, not stored in part.
    QCOMPARE(DBStockTransaction::instance()->insertStockTransaction(r), stored);
    QCOMPARE(DatabaseProbe::value(m_path, "SELECT COUNT(*) FROM STOCK_TRANSACTIONS").toInt(), stored ? 1 : 0);
}

// The expected summary shows AMOUNT as 45.00 although line() gives "45", since the amount is
// stored with two decimals. UNIT_ID differs per database, hence the arg.
void TestDBStockTransaction::auditRows()
{
    const qint64 id = insert(line("RS-1", at(2), "-3"));
    const QString summary = QStringLiteral("STOCK_COUNT: -3, BALANCE_STOCK: 9, UNIT_ID: %1, DISCOUNT_1: 0, DISCOUNT_2: "
                                           "0, PURCHASE_RATE: 40.00, FREE_DISCOUNT: 0, ENTRY_NO: RS-1, "
                                           "TRANSACTION_TYPE: RetailSale, AMOUNT: 45.00")
                                .arg(m_soap.unitId);
    // Only the lot balance changes: the summaries stay equal.
    QVERIFY(DBStockTransaction::instance()->updateStockSpecificBalance("RS-1", m_soap.stock.ID, "4", id));
    // A null QString is stored as NULL in DISCOUNT_2, so this row's insert audit has a NULL
    // NEW_DATA.
    StockTransactionDelegate withNull = line("RS-2", at(2));
    withNull.DISCOUNT_2 = QString();
    const qint64 second = insert(withNull);
    const QList<QVariantList> rows = stockAuditRows(m_path);
    QCOMPARE(rows.mid(0, 2), (QList<QVariantList>{{"INSERT", "STOCK_TRANSACTIONS", id, " ", summary},
                                                  {"UPDATE", "STOCK_TRANSACTIONS", id, summary, summary}}));
    // Insert, update, then the second insert: exactly three rows, with none added by the refused
    // or joined look-ups.
    QCOMPARE(rows.size(), 3);
    QVERIFY(DatabaseProbe::value(m_path, QStringLiteral("SELECT NEW_DATA IS NULL FROM AUDIT_TRAIL_TABLE WHERE "
                                                        "RECORD_ID = %1 AND TABLE_NAME = 'STOCK_TRANSACTIONS'")
                                             .arg(second))
                .toBool());
}

// "042" finds the row stored as "42". An empty value returns every row ordered by time: 42 at day
// 3, RS-7 at day 5, HOSTILE at day 9. A column outside the look-up set, or one with SQL in its
// name, returns nothing.
void TestDBStockTransaction::linesByColumn_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("entry with letters") << "ENTRY_NO" << "RS-7" << QStringList{"RS-7"};
    QTest::newRow("numeric entry") << "ENTRY_NO" << "42" << QStringList{"42"};
    QTest::newRow("leading zeros read as number") << "ENTRY_NO" << "042" << QStringList{"42"};
    QTest::newRow("empty value: all, oldest first") << "ENTRY_NO" << "" << QStringList{"42", "RS-7", HOSTILE};
    QTest::newRow("hostile value") << "ENTRY_NO" << HOSTILE << QStringList{HOSTILE};
    QTest::newRow("hostile column") << "ENTRY_NO = 1 OR 1" << "1" << QStringList();
    QTest::newRow("column not for look-ups") << "TRANSACTION_TYPE" << "RetailSale" << QStringList();
}

void TestDBStockTransaction::linesByColumn()
{
    QFETCH(QString, column);
    QFETCH(QString, value);
    QFETCH(QStringList, expected);
    // Rows are inserted out of time order, so the empty-value case tests the ordering by timestamp
    // and not by ID.
    insert(line("RS-7", at(5)));
    insert(line("42", at(3)));
    insert(line(HOSTILE, at(9)));
    QCOMPARE(entriesOf(DBStockTransaction::instance()->stockTransactionsWhere(column, value)), expected);
}

// A row whose unit does not exist is stored, but the reading queries leave it out, while
// countByItem still counts it. The item therefore stays in use even though no list shows the row.
void TestDBStockTransaction::rowWithoutUnitIsHiddenButCounted()
{
    StockTransactionDelegate r = line("RS-1", at(2));
    r.UNIT_ID = 999;
    insert(r);
    DBStockTransaction *db = DBStockTransaction::instance();
    QVERIFY(db->stockTransactionsWhere("ENTRY_NO", "RS-1").isEmpty());
    QVERIFY(db->searchStockTransactions("RS-1").isEmpty());
    QCOMPARE(db->countByItem(m_soap.item.ID), MasterUse::Used);
}

// Times are P/E-1 at day 2, RS-2 at day 3 and RS-1 at day 4. The arguments are types, start, end,
// item and search text, with zero or empty meaning no filter.
void TestDBStockTransaction::filteredLines()
{
    insert(line("P/E-1", at(2), "5", TransactionType::PURCHASE));
    insert(line("RS-1", at(4)));
    Fixtures::ItemFields oilFields;
    oilFields.name = "OIL";
    const Fixtures::ItemFixture oil = Fixtures::makeItem(oilFields);
    StockTransactionDelegate r = line("RS-2", at(3));
    r.ITEM_ID = oil.item.ID;
    r.STOCK_ID = oil.stock.ID;
    insert(r);
    DBStockTransaction *db = DBStockTransaction::instance();
    QCOMPARE(entriesOf(db->stockTransactions({}, 0, 0, 0, "")), (QStringList{"P/E-1", "RS-2", "RS-1"}));
    QCOMPARE(entriesOf(db->stockTransactions({"RetailSale"}, 0, 0, 0, "")), (QStringList{"RS-2", "RS-1"}));
    QCOMPARE(entriesOf(db->stockTransactions({}, 0, 0, oil.item.ID, "")), QStringList{"RS-2"});
    // Both ends are inclusive: days 3 to 4 give RS-2 and RS-1.
    QCOMPARE(entriesOf(db->stockTransactions({}, at(3), at(4), 0, "")), (QStringList{"RS-2", "RS-1"}));
    // With a zero start the end is not applied either: all three rows come back, RS-1 at day 4
    // included.
    QCOMPARE(entriesOf(db->stockTransactions({}, 0, at(3), 0, "")).size(), 3);
    // "purch" finds only the purchase line, while "cas" matches every row through the ledger name
    // CASH.
    QCOMPARE(entriesOf(db->stockTransactions({}, 0, 0, 0, "purch")), QStringList{"P/E-1"});
    QCOMPARE(entriesOf(db->stockTransactions({}, 0, 0, 0, "cas")).size(), 3);
    // The search is taken literally: LIKE's wildcards match only themselves.
    QVERIFY(db->stockTransactions({}, 0, 0, 0, "%").isEmpty());
    QVERIFY(db->stockTransactions({}, 0, 0, 0, "RS_1").isEmpty());
    // A slash in the search text is an ordinary character.
    QCOMPARE(entriesOf(db->stockTransactions({}, 0, 0, 0, "P/E")), QStringList{"P/E-1"});
    QVERIFY(db->stockTransactions({HOSTILE}, 0, 0, 0, HOSTILE).isEmpty());
}

// Inserted at days 4, 2 and 3, so row-number order and time order differ.
void TestDBStockTransaction::searchLines()
{
    insert(line("RS-1", at(4)));
    insert(line("SOAPY-9", at(2)));
    insert(line("RS-2", at(3)));
    DBStockTransaction *db = DBStockTransaction::instance();
    // An empty search gives every line in row-number order, not time order.
    QCOMPARE(entriesOf(db->searchStockTransactions("")), (QStringList{"RS-1", "SOAPY-9", "RS-2"}));
    // An entry number that is no item or ledger name gives that document.
    QCOMPARE(entriesOf(db->searchStockTransactions("RS-2")), QStringList{"RS-2"});
    // Text inside the item name gives every line of the item, by row number.
    QCOMPARE(entriesOf(db->searchStockTransactions("oa")), (QStringList{"RS-1", "SOAPY-9", "RS-2"}));
    QVERIFY(db->searchStockTransactions(HOSTILE).isEmpty());
}

// P/E-1 has the latest time (day 20) but the lowest row number. It is left out of the three most
// recent, which shows recency is decided by row number.
void TestDBStockTransaction::recentLinesByRowNumber()
{
    for (int i = 1; i <= 5; ++i)
        insert(line(QStringLiteral("P/E-%1").arg(i), at(i == 1 ? 20 : i), "5", TransactionType::PURCHASE));
    insert(line("WS-1", at(25), "-1", TransactionType::WHOLE_SALE));
    DBStockTransaction *db = DBStockTransaction::instance();
    const QString item = QString::number(m_soap.item.ID);
    // With true the three newest purchase lines of the five come back; with false the sale line
    // does.
    QCOMPARE(entriesOf(db->recentTransactions(true, "ITEM_ID", item)), (QStringList{"P/E-5", "P/E-4", "P/E-3"}));
    QCOMPARE(entriesOf(db->recentTransactions(false, "ITEM_ID", item)), QStringList{"WS-1"});
    QVERIFY(db->recentTransactions(true, "ITEM_ID", "0").isEmpty());
}

// Two lines share the entry WS-1. The stored row afterwards shows count -4, balance 6, first
// discount 5, purchase rate 41.00, free 1 and amount 170.00, while sale rate and second discount
// keep 45.00 and 0. The last argument becomes LEDGER_ID.
void TestDBStockTransaction::updateFromAnEditedLine()
{
    const qint64 first = insert(line("WS-1", at(2), "-2", TransactionType::WHOLE_SALE));
    const qint64 second = insert(line("WS-1", at(2), "-3", TransactionType::WHOLE_SALE));
    TransactionItemDelegate edited("SOAP", m_soap.item.ID, "6", "50.00", "PCS", "-4", "1", "41.00", "99.00", "5",
                                   "7", "18", "170", "9", "9", m_soap.stock.ID, "", "0", "0");
    DBStockTransaction *db = DBStockTransaction::instance();
    QVERIFY(db->updateStockTransaction(edited, "WS-1", m_soap.unitId, second, 5));
    const auto cells = [this](qint64 id) {
        return DatabaseProbe::rows(m_path, QStringLiteral("SELECT STOCK_COUNT, BALANCE_STOCK, DISCOUNT_1, "
                                                          "PURCHASE_RATE, FREE_DISCOUNT, AMOUNT, LEDGER_ID, SALE_RATE, "
                                                          "DISCOUNT_2 FROM STOCK_TRANSACTIONS WHERE ID = %1")
                                               .arg(id))
            .value(0);
    };
    // A non-zero row id changes only that row; the first line keeps every default.
    QCOMPARE(cells(second), (QVariantList{"-4", "6", "5", "41.00", "1", "170.00", 5, "45.00", "0"}));
    QCOMPARE(cells(first), (QVariantList{"-2", "9", "0", "40.00", "0", "45.00", 1, "45.00", "0"}));
    // Row 0: every line of the item in the document.
    QVERIFY(db->updateStockTransaction(edited, "WS-1", m_soap.unitId, 0, 6));
    // Both lines now carry ledger 6.
    QCOMPARE(cells(first).value(6).toLongLong(), qint64(6));
    QCOMPARE(cells(second).value(6).toLongLong(), qint64(6));
    // A quantity that is not whole changes nothing.
    edited.quantity = "1.5";
    // The refusal must leave the earlier update in place, so the first line still holds -4.
    QVERIFY(!db->updateStockTransaction(edited, "WS-1", m_soap.unitId, 0, 6));
    QCOMPARE(cells(first).value(0).toString(), QStringLiteral("-4"));
}

// Two rows share entry RS-1. A row id limits an update to that row, and 0 applies it to every row
// of the entry and lot.
void TestDBStockTransaction::balanceUpdates()
{
    const qint64 first = insert(line("RS-1", at(2)));
    const qint64 second = insert(line("RS-1", at(2)));
    DBStockTransaction *db = DBStockTransaction::instance();
    QVERIFY(db->updateBalanceStock("RS-1", m_soap.item.ID, "8", first));
    QVERIFY(!db->updateBalanceStock("RS-1", m_soap.item.ID, "8.5", first));
    QVERIFY(db->updateStockSpecificBalance("RS-1", m_soap.stock.ID, "3", 0));
    // Trace: the first row's item balance is 8 and the second's stays 9, while the lot-wide update
    // set both lot balances to 3.
    QCOMPARE(DatabaseProbe::rows(m_path, "SELECT BALANCE_STOCK, STOCK_SPECIFIC_BALANCE_STOCK FROM STOCK_TRANSACTIONS "
                                         "ORDER BY ID"),
             (QList<QVariantList>{{"8", 3}, {"9", 3}}));
    // Only the second row becomes 1; the first keeps 3.
    QVERIFY(db->updateStockSpecificBalance("RS-1", m_soap.stock.ID, "1", second));
    QCOMPARE(DatabaseProbe::value(m_path, QStringLiteral("SELECT STOCK_SPECIFIC_BALANCE_STOCK FROM STOCK_TRANSACTIONS "
                                                         "WHERE ID = %1").arg(first)).toInt(), 3);
}

// Each count reports a three-way MasterUse. Category 1 is not the fixture's category, so it stays
// Unused.
void TestDBStockTransaction::mastersInUse()
{
    DBStockTransaction *db = DBStockTransaction::instance();
    QCOMPARE(db->countByItem(m_soap.item.ID), MasterUse::Unused);
    QCOMPARE(db->countByCategory(m_soap.categoryId), MasterUse::Unused);
    insert(line("RS-1", at(2)));
    QCOMPARE(db->countByItem(m_soap.item.ID), MasterUse::Used);
    QCOMPARE(db->countByCategory(m_soap.categoryId), MasterUse::Used);
    QCOMPARE(db->countByCompany(m_soap.companyId), MasterUse::Used);
    QCOMPARE(db->countByHsn(m_soap.hsnId), MasterUse::Used);
    QCOMPARE(db->countByRack(m_soap.rackId), MasterUse::Used);
    QCOMPARE(db->countByItem(m_soap.item.ID + 1), MasterUse::Unused);
    QCOMPARE(db->countByCategory(1), MasterUse::Unused);
    QCOMPARE(db->countByCompany(m_soap.companyId + 1), MasterUse::Unused);

    // A count that cannot be read answers neither.
    QVERIFY(DatabaseProbe::exec(m_path, "ALTER TABLE STOCK_TRANSACTIONS RENAME TO STOCK_TRANSACTIONS_GONE"));
    // After the rename every count query fails and answers Unknown, for ids in use and not in use
    // alike. A failed read is therefore never reported as Unused.
    QCOMPARE(db->countByItem(m_soap.item.ID + 1), MasterUse::Unknown);
    QCOMPARE(db->countByCategory(1), MasterUse::Unknown);
    QCOMPARE(db->countByCompany(m_soap.companyId), MasterUse::Unknown);
    QCOMPARE(db->countByHsn(m_soap.hsnId), MasterUse::Unknown);
    QCOMPARE(db->countByRack(m_soap.rackId), MasterUse::Unknown);
}

void TestDBStockTransaction::resetAuditRow()
{
    // A RESET record writes RESET as both action and table name, NULL record and data fields, and
    // the column's default timestamp.
    QVERIFY(DBStockTransaction::instance()->insertAuditRecord("RESET"));
    QCOMPARE(DatabaseProbe::rows(m_path, "SELECT ACTION, TABLE_NAME, RECORD_ID IS NULL, OLD_DATA IS NULL, NEW_DATA IS "
                                         "NULL, TIMESTAMP IS NOT NULL FROM AUDIT_TRAIL_TABLE WHERE ACTION = 'RESET'"),
             (QList<QVariantList>{{"RESET", "RESET", 1, 1, 1, 1}}));
}

// stockBefore gives the item and lot balances just before a time and row id. A stored row at the
// same time counts as before only when its ID is lower. NEW_ROW_ID is passed when asking about a
// row not yet stored.
void TestDBStockTransaction::stockBefore()
{
    DBStockTransaction *db = DBStockTransaction::instance();
    ItemStockDelegate second;
    second.ITEM_ID = m_soap.item.ID;
    second.OPENING_STOCK = "4";
    second.BATCH_NO = "00002";
    second = Fixtures::makeStockLot(second);
    qint64 item = 0;
    qint64 lot = 0;
    // No rows: the openings, 10 + 4.
    QVERIFY(db->stockBefore(m_soap.item.ID, second.ID, at(5), NEW_ROW_ID, &item, &lot));
    QCOMPARE(item, qint64(14));
    QCOMPARE(lot, qint64(4));

    // Every row keeps BALANCE_STOCK "9", yet the item sums below never show 9. The item figure is
    // built from each lot's latest lot balance, or its opening when the lot has no earlier row.
    StockTransactionDelegate r = line("RS-1", at(5));
    r.STOCK_SPECIFIC_BALANCE_STOCK = "7";
    const qint64 firstRow = insert(r);
    r.STOCK_SPECIFIC_BALANCE_STOCK = "6";
    insert(r); // same time, later row
    r.STOCK_SPECIFIC_BALANCE_STOCK = "2";
    r.TIMESTAMP = at(9);
    insert(r);

    // Passing firstRow excludes it and everything after it, leaving the openings: lot 10, item 10
    // + 4.
    QVERIFY(db->stockBefore(m_soap.item.ID, m_soap.stock.ID, at(5), firstRow, &item, &lot));
    QCOMPARE(lot, qint64(10));
    QCOMPARE(item, qint64(14));
    QVERIFY(db->stockBefore(m_soap.item.ID, m_soap.stock.ID, at(5), firstRow + 1, &item, &lot));
    QCOMPARE(lot, qint64(7));
    // At day 7 the latest soap lot row holds 6, so the item is 6 + 4, the other lot's opening.
    QVERIFY(db->stockBefore(m_soap.item.ID, m_soap.stock.ID, at(7), NEW_ROW_ID, &item, &lot));
    QCOMPARE(lot, qint64(6));
    QCOMPARE(item, qint64(10)); // 6 + the other lot's opening 4
    bool later = true;
    // At day 30 the soap lot's last row (day 9) holds 2, so the item is 2 + 4, and no row lies
    // after.
    QVERIFY(db->stockBefore(m_soap.item.ID, second.ID, at(30), NEW_ROW_ID, &item, &lot, &later));
    QCOMPARE(item, qint64(6));
    QCOMPARE(lot, qint64(4));
    QVERIFY(!later);
    // Rows of the item in another lot count as later rows.
    QVERIFY(db->stockBefore(m_soap.item.ID, second.ID, at(7), NEW_ROW_ID, &item, &lot, &later));
    QVERIFY(later);

    // A lot of another item, or none at all, is refused.
    Fixtures::ItemFields oilFields;
    oilFields.name = "OIL";
    const Fixtures::ItemFixture oil = Fixtures::makeItem(oilFields);
    // Both calls must return false.
    QVERIFY(!db->stockBefore(m_soap.item.ID, oil.stock.ID, at(5), NEW_ROW_ID, &item, &lot));
    QVERIFY(!db->stockBefore(m_soap.item.ID, 999, at(5), NEW_ROW_ID, &item, &lot));
}

// A lot with no row of its own (an old batch never sold since) among an
// item's many rows: finding the lot's row just before a time, or its latest
// in a range, must not visit the item's rows one by one. SQLite's step count
// of the look-up stays below the number of the item's rows.
void TestDBStockTransaction::lotLookupsSeekTheLotsRows_data()
{
    QTest::addColumn<bool>("summary");
    QTest::newRow("the lot's stock before a new row") << false;
    QTest::newRow("the lot's latest line in a stock summary") << true;
}

// Six hundred rows of one lot, a minute apart from day 2, push the item balance to 614 and the lot
// balance to 610. The second lot, opening 4, never moves.
void TestDBStockTransaction::lotLookupsSeekTheLotsRows()
{
    QFETCH(bool, summary);
    const int rows = 600;
    ItemStockDelegate unmoved;
    unmoved.ITEM_ID = m_soap.item.ID;
    unmoved.OPENING_STOCK = "4";
    unmoved.BATCH_NO = "00002";
    unmoved = Fixtures::makeStockLot(unmoved);
    DBStockTransaction *db = DBStockTransaction::instance();
    {
        // The inserts run in one transaction, committed before the counter exists, so only the
        // look-up's statements are counted.
        TransactionGuard guard;
        for (int i = 0; i < rows; ++i) {
            StockTransactionDelegate r = line(QStringLiteral("RS-%1").arg(i + 1), at(2) + i * 60000, "1");
            r.BALANCE_STOCK = QString::number(14 + i + 1);
            r.STOCK_SPECIFIC_BALANCE_STOCK = QString::number(10 + i + 1);
            QVERIFY(db->insertStockTransaction(r));
        }
        QVERIFY(guard.commit());
    }
    const qint64 after = at(20);

    StepCounter counter;
    QVERIFY(counter.counting());
    if (summary) {
        // The one expected line carries the soap lot's last balance, 10 + 600.
        const QList<StockReportDelegate> lines = db->stockSummary(false, at(1), after);
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines.first().stock.STOCK_SPECIFIC_BALANCE_STOCK, QString::number(10 + rows));
    } else {
        qint64 item = 0;
        qint64 lot = 0;
        QVERIFY(db->stockBefore(m_soap.item.ID, unmoved.ID, after, NEW_ROW_ID, &item, &lot));
        QCOMPARE(lot, qint64(4));
        // The item figure is the moved lot's last balance, 610, plus the unmoved lot's opening, 4.
        QCOMPARE(item, qint64(10 + rows + 4));
    }
    // Without at least one counted step the upper bound below would pass even if the hook never
    // fired.
    QVERIFY2(counter.steps() > 0, "no statement was counted");
    QVERIFY2(counter.steps() < rows, qPrintable(QStringLiteral("%1 steps for an item of %2 rows")
                                                    .arg(counter.steps())
                                                    .arg(rows)));
}

// The second soap lot opens at 4. Rows are A (soap lot, day 3), B (same time, higher ID), C (other
// lot, day 8) and D (another item, day 9).
void TestDBStockTransaction::moveStockAfter()
{
    ItemStockDelegate other;
    other.ITEM_ID = m_soap.item.ID;
    other.OPENING_STOCK = "4";
    other.BATCH_NO = "00002";
    other = Fixtures::makeStockLot(other);
    const qint64 early = insert(line("A", at(3)));
    const qint64 sameTime = insert(line("B", at(3)));
    StockTransactionDelegate r = line("C", at(8));
    r.STOCK_ID = other.ID;
    const qint64 otherLot = insert(r);
    Fixtures::ItemFields oilFields;
    oilFields.name = "OIL";
    const Fixtures::ItemFixture oil = Fixtures::makeItem(oilFields);
    r = line("D", at(9));
    r.ITEM_ID = oil.item.ID;
    r.STOCK_ID = oil.stock.ID;
    const qint64 otherItem = insert(r);

    // Shifts by -5 every row of the item after day 3 and row A. B drops to 4 on both balances, C
    // only on the item balance, while A and D stay at 9.
    QVERIFY(DBStockTransaction::instance()->moveStockAfter(m_soap.item.ID, m_soap.stock.ID, at(3), early, -5));
    const auto balances = [this](qint64 id) {
        return DatabaseProbe::rows(m_path, QStringLiteral("SELECT BALANCE_STOCK, STOCK_SPECIFIC_BALANCE_STOCK FROM "
                                                          "STOCK_TRANSACTIONS WHERE ID = %1")
                                               .arg(id))
            .value(0);
    };
    QCOMPARE(balances(early), (QVariantList{"9", 9}));
    QCOMPARE(balances(sameTime), (QVariantList{"4", 4}));
    // Same item, other lot: only the item balance moves.
    QCOMPARE(balances(otherLot), (QVariantList{"4", 9}));
    QCOMPARE(balances(otherItem), (QVariantList{"9", 9}));
    // Each later row moved once, with one audit row.
    QCOMPARE(DatabaseProbe::value(m_path, "SELECT COUNT(*) FROM AUDIT_TRAIL_TABLE WHERE ACTION = 'UPDATE' AND "
                                          "TABLE_NAME = 'STOCK_TRANSACTIONS'")
                 .toInt(),
             2);
    // The stored balance is the lot's alone.
    QCOMPARE(DBProducts::instance()->itemStockById(m_soap.stock.ID).BALANCE_STOCK, QStringLiteral("10"));
    QVERIFY(DBStockTransaction::instance()->moveStoredLotBalance(m_soap.stock.ID, -5));
    QCOMPARE(DBProducts::instance()->itemStockById(m_soap.stock.ID).BALANCE_STOCK, QStringLiteral("5"));
    QCOMPARE(DBProducts::instance()->itemStockById(other.ID).BALANCE_STOCK, QStringLiteral("4"));
    QVERIFY(!DBStockTransaction::instance()->moveStoredLotBalance(999, -5));
}

VORNDAL_TEST_MAIN_CORE(TestDBStockTransaction)
#include "tst_dbstocktransaction.moc"
