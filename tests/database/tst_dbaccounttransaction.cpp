/*
 * Exercises DBAccountTransaction, the store of account rows, on a fresh company file that init
 * opens for every test. Rows are built by row() and written through the singleton. They are
 * checked either through its own readers or through DatabaseProbe, which reads the file directly
 * by path, with lastId giving the ID of the row just inserted. The tests cover the stored schema
 * texts and query plans, how amounts and NULLs are stored, the audit triggers, and which rows each
 * update or settlement touches. They also cover opening rows, filtered lists and their sums,
 * failed reads, literal search, and the running-balance helpers balanceBefore and
 * moveBalancesAfter.
 */
#include "Constants.h"
#include "DBAccountTransaction.h"
#include "DBLedger.h"
#include "DBManager.h"
#include "DBStockTransaction.h"
#include "DatabaseProbe.h"
#include "Fixtures.h"
#include "Logger.h"
#include "Money.h"
#include "TestSupport.h"

#include <QSqlDatabase>

namespace {

// Texts holding quotes, a statement separator, a comment marker and SQL keywords; the tests check
// they are stored and matched as plain values and that LEDGERS keeps its rows.
const QString HOSTILE = QStringLiteral("x\" OR \"1\"=\"1");
const QString APOSTROPHE = QStringLiteral("O'Brien's \"bill\"; DROP TABLE LEDGERS;--");

// The exact create statements the file must hold; storedCreateTexts compares each, as
// DatabaseProbe::asStored renders it, with the file's stored schema text.
const char *TABLE_CREATE =
    "CREATE TABLE IF NOT EXISTS ACCOUNT_TRANSACTIONS (ID INTEGER PRIMARY KEY AUTOINCREMENT DEFAULT 1,LEDGER_ID "
    "INTEGER,CUSTOMER_ID INTEGER,LEDGER_TYPE TEXT, AMOUNT TEXT, ENTRY_NO TEXT, PARTY_NO TEXT, BILL_DATE TEXT, "
    "TIMESTAMP INTEGER DEFAULT NULL, BALANCE_AMOUNT TEXT, TRANSACTION_TYPE TEXT, PAYMENT_SETTLED TEXT DEFAULT \"0\", "
    "REMARK TEXT, TAX_TYPE TEXT, FOREIGN KEY (LEDGER_ID) REFERENCES LEDGER(ID), FOREIGN KEY (CUSTOMER_ID) REFERENCES "
    "CUSTOMERS_DETAILS(ID));";
// The audit summary joins seven columns with ||, and in SQLite one NULL among them makes all of
// NEW_DATA NULL. OLD_DATA of an insert is a single space, and USER_ID is NULL.
const char *INSERT_TRIGGER =
    "CREATE TRIGGER IF NOT EXISTS account_transactions_insert_audit AFTER INSERT ON ACCOUNT_TRANSACTIONS BEGIN INSERT "
    "INTO AUDIT_TRAIL_TABLE (ACTION, TABLE_NAME, RECORD_ID, OLD_DATA, NEW_DATA, USER_ID) VALUES ('INSERT', "
    "'ACCOUNT_TRANSACTIONS', NEW.ID,  \" \", (\"LEDGER_ID: \" || NEW.LEDGER_ID || \", AMOUNT: \"|| NEW.AMOUNT || \", "
    "ENTRY_NO: \"|| NEW.ENTRY_NO ||  \", PARTY_NO: \"|| NEW.PARTY_NO || \", BILL_DATE: \"|| NEW.BILL_DATE || \", "
    "TIMESTAMP: \" || NEW.TIMESTAMP ||  \", BALANCE_AMOUNT: \" || NEW.BALANCE_AMOUNT), NULL);END;";
// The update trigger stores the seven columns as they were before and after the change, in
// OLD_DATA and NEW_DATA.
const char *UPDATE_TRIGGER =
    "CREATE TRIGGER IF NOT EXISTS account_transactions_update_audit AFTER UPDATE ON ACCOUNT_TRANSACTIONS BEGIN INSERT "
    "INTO AUDIT_TRAIL_TABLE (ACTION, TABLE_NAME, RECORD_ID, OLD_DATA, NEW_DATA, USER_ID) VALUES ('UPDATE', "
    "'ACCOUNT_TRANSACTIONS', NEW.ID, (\"LEDGER_ID: \" || OLD.LEDGER_ID || \", AMOUNT: \"|| OLD.AMOUNT || \", "
    "ENTRY_NO: \"|| OLD.ENTRY_NO ||  \", PARTY_NO: \" || OLD.PARTY_NO || \", BILL_DATE: \" || OLD.BILL_DATE || \", "
    "TIMESTAMP: \" || OLD.TIMESTAMP ||  \", BALANCE_AMOUNT: \" || OLD.BALANCE_AMOUNT), (\"LEDGER_ID: \" || "
    "NEW.LEDGER_ID || \", AMOUNT: \" || NEW.AMOUNT || \", ENTRY_NO: \" || NEW.ENTRY_NO ||  \", PARTY_NO: \" || "
    "NEW.PARTY_NO || \", BILL_DATE: \" || NEW.BILL_DATE || \", TIMESTAMP: \" || NEW.TIMESTAMP ||  \", "
    "BALANCE_AMOUNT: \" || NEW.BALANCE_AMOUNT), NULL);END;";

// A June 2024 time in India, at 10:00 unless another hour is given.
qint64 at(int day, int hour = 10)
{
    return TestSupport::indiaTime(2024, 6, day, hour).toMSecsSinceEpoch();
}

// Builds a creditor-typed account row whose stored balance equals its amount; no ID is set, so an
// update built from it must find its rows by other columns.
AccountTransactionDelegate row(qint64 ledgerId, const QString &amount, const QString &entryNo, qint64 timestamp,
                               const QString &type = TransactionType::PURCHASE)
{
    AccountTransactionDelegate r;
    r.LEDGER_ID = ledgerId;
    r.CUSTOMER_ID = -1;
    r.LEDGER_TYPE = QStringLiteral("Sundry Creditors");
    r.AMOUNT = amount;
    r.BALANCE_AMOUNT = amount;
    r.ENTRY_NO = entryNo;
    r.PARTY_NO = QStringLiteral("");
    r.BILL_DATE = QStringLiteral("");
    r.TIMESTAMP = timestamp;
    r.TRANSACTION_TYPE = type;
    r.REMARK = QStringLiteral("");
    r.TAX_TYPE = QStringLiteral("");
    return r;
}

// Entry numbers in list order, so one comparison checks both which rows came back and their order.
QStringList entriesOf(const QList<AccountTransactionDelegate> &rows)
{
    QStringList entries;
    for (const AccountTransactionDelegate &r : rows)
        entries << r.ENTRY_NO;
    return entries;
}

// First row of the given column expressions for one ID, read straight from the file; an empty list
// if no row has that ID.
QVariantList stored(const QString &path, qint64 id, const QString &columns)
{
    const QString sql = QStringLiteral("SELECT %1 FROM ACCOUNT_TRANSACTIONS WHERE ID = %2").arg(columns).arg(id);
    return DatabaseProbe::rows(path, sql).value(0);
}

// Highest ID in the table, which right after an insert is that insert's ID, since the IDs
// autoincrement.
qint64 lastId(const QString &path)
{
    return DatabaseProbe::value(path, QStringLiteral("SELECT MAX(ID) FROM ACCOUNT_TRANSACTIONS")).toLongLong();
}

} // namespace

class TestDBAccountTransaction : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void storedCreateTexts_data();
    void storedCreateTexts();
    void lookupIndexes();
    void billRowLookUpUsesTheNumberIndex();
    void insertStoresTwoDecimalsAndNulls();
    void auditRowsOfInsertAndUpdate();
    void updateOfSaleBillRowLeavesTaxRows();
    void updateOfOtherKinds();
    void updateLedgerEntryTouchesOneLedger();
    void paymentSettledOnTheBillRowOnly();
    void cashOpeningRow();
    void openingTimestampFollowsTheYearFile();
    void openingBalances_data();
    void openingBalances();
    void filteredLists_data();
    void filteredLists();
    void aFailedReadIsAFailure_data();
    void aFailedReadIsAFailure();
    void searchTakesTheTypedTextLiterally_data();
    void searchTakesTheTypedTextLiterally();
    void lookupsOnlyByKnownColumns();
    void unsettledBills();
    void byEntryAndLastOfType();
    void counts();
    void hostileTextsStoredExactly();
    void balanceBefore();
    void moveBalancesAfter_data();
    void moveBalancesAfter();
    void keptStatementsSurviveReopening();

private:
    QString m_path;
    AccountTransactionDelegate insertAndRead(const AccountTransactionDelegate &r);
};

// Every test starts on its own fresh company file, which already holds the cash ledger's opening
// row with ID 1.
void TestDBAccountTransaction::init()
{
    m_path = Fixtures::openFreshCompanyDatabase();
}

// Inserts r and reads it back by its new ID through the class's own reader, so stored values come
// back the way callers see them; a failed insert gives a default delegate.
AccountTransactionDelegate TestDBAccountTransaction::insertAndRead(const AccountTransactionDelegate &r)
{
    if (!DBAccountTransaction::instance()->insertAccountTransaction(r))
        return AccountTransactionDelegate();
    return DBAccountTransaction::instance()
        ->accountTransactionsWhere(Table::ACCOUNT_TRANSACTIONS, Column::ID, QString::number(lastId(m_path)))
        .value(0);
}

void TestDBAccountTransaction::storedCreateTexts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("statement");
    QTest::newRow("table") << "ACCOUNT_TRANSACTIONS" << TABLE_CREATE;
    QTest::newRow("insert trigger") << "account_transactions_insert_audit" << INSERT_TRIGGER;
    QTest::newRow("update trigger") << "account_transactions_update_audit" << UPDATE_TRIGGER;
}

void TestDBAccountTransaction::storedCreateTexts()
{
    QFETCH(QString, name);
    QFETCH(QString, statement);
    // The stored text must equal the constant as asStored renders it, both before and after the
    // creates run again.
    QCOMPARE(DatabaseProbe::storedSchema(m_path, name), DatabaseProbe::asStored(statement));
    // Run again on an existing file: nothing changes, nothing fails.
    QVERIFY(DBAccountTransaction::instance()->createTable());
    QVERIFY(DBAccountTransaction::instance()->createInsertAuditTrigger());
    QVERIFY(DBAccountTransaction::instance()->createUpdateAuditTrigger());
    QCOMPARE(DatabaseProbe::storedSchema(m_path, name), DatabaseProbe::asStored(statement));
}

// A report reads its lines' bill rows one look-up per line: each must go
// through the bill number's index, never through every row of the kind or
// of the ledger (a year's sales, for each line).
void TestDBAccountTransaction::billRowLookUpUsesTheNumberIndex()
{
    // billIdOfLine gives an SQL expression that finds a line's bill row. Selecting it for every
    // stock line must use the ENTRY_NO index twice and neither the TYPE nor the LEDGER_TIME index.
    const QList<QVariantList> plan = DatabaseProbe::rows(
        m_path, QStringLiteral("EXPLAIN QUERY PLAN SELECT ") + DBStockTransaction::billIdOfLine("STOCK_TRANSACTIONS")
                    + QStringLiteral(" FROM STOCK_TRANSACTIONS"));
    QString detail;
    for (const QVariantList &step : plan)
        detail += step.last().toString() + QLatin1Char('\n');
    QCOMPARE(detail.count(QStringLiteral("USING INDEX ACCOUNT_TRANSACTIONS_ENTRY_NO_INDEX")), 2);
    QVERIFY2(!detail.contains(QStringLiteral("TYPE_INDEX")) && !detail.contains(QStringLiteral("LEDGER_TIME_INDEX")),
             qPrintable(detail));
}

// The running-balance look-ups must not scan the whole table.
void TestDBAccountTransaction::lookupIndexes()
{
    // Same shape as the running-balance look-up: the newest row of one ledger before a (TIMESTAMP,
    // ID) point, one row only.
    const QList<QVariantList> plan = DatabaseProbe::rows(
        m_path, QStringLiteral("EXPLAIN QUERY PLAN SELECT BALANCE_AMOUNT FROM ACCOUNT_TRANSACTIONS WHERE LEDGER_ID = 3 "
                               "AND (TIMESTAMP, ID) < (5, 9) ORDER BY TIMESTAMP DESC, ID DESC LIMIT 1"));
    QString detail;
    for (const QVariantList &step : plan)
        detail += step.last().toString() + QLatin1Char('\n');
    QVERIFY2(detail.contains(QStringLiteral("ACCOUNT_TRANSACTIONS_LEDGER_TIME_INDEX")), qPrintable(detail));
    // A TEMP B-TREE step would mean a separate sort, so the index must also supply the order.
    QVERIFY(!detail.contains(QStringLiteral("TEMP B-TREE")));
    // The ENTRY_NO index must also exist in the file.
    QVERIFY(!DatabaseProbe::storedSchema(m_path, QStringLiteral("ACCOUNT_TRANSACTIONS_ENTRY_NO_INDEX")).isEmpty());
}

void TestDBAccountTransaction::insertStoresTwoDecimalsAndNulls()
{
    // "1,180" comes back as 1180.00 and -12345.678 as -12345.68: amounts are stored with two
    // decimals.
    AccountTransactionDelegate r = row(2, QStringLiteral("1,180"), QStringLiteral("RS-1"), at(3),
                                       TransactionType::RETAIL_SALE);
    r.BALANCE_AMOUNT = QStringLiteral("-12345.678");
    r.CUSTOMER_ID = 7;
    r.PARTY_NO = QString(); // never assigned
    r.REMARK = QStringLiteral("paid");
    r.TAX_TYPE = TaxMode::INCLUSIVE;
    const AccountTransactionDelegate read = insertAndRead(r);
    // Ledger 2's name comes back with the row.
    QCOMPARE(read.LEDGER_NAME, QStringLiteral("GST"));
    QCOMPARE(read.AMOUNT, QStringLiteral("1180.00"));
    QCOMPARE(read.BALANCE_AMOUNT, QStringLiteral("-12345.68"));
    QCOMPARE(read.CUSTOMER_ID, qint64(7));
    QCOMPARE(read.TIMESTAMP, at(3));
    // The row sets no PAYMENT_SETTLED, so the column default "0" is read back.
    QCOMPARE(read.PAYMENT_SETTLED, QStringLiteral("0"));
    QCOMPARE(read.REMARK, QStringLiteral("paid"));
    QCOMPARE(read.TAX_TYPE, TaxMode::INCLUSIVE);
    // A null QString is stored as NULL, while an empty one stays an empty text that is not NULL.
    const QVariantList cells = stored(m_path, read.ID, QStringLiteral("PARTY_NO IS NULL, BILL_DATE"));
    QCOMPARE(cells.value(0).toInt(), 1);
    QCOMPARE(cells.value(1).toString(), QStringLiteral(""));
    QVERIFY(!cells.value(1).isNull());
}

void TestDBAccountTransaction::auditRowsOfInsertAndUpdate()
{
    // All audit rows in insertion order; the last column is 1 when USER_ID is NULL.
    const auto audit = [this] {
        return DatabaseProbe::rows(m_path, QStringLiteral("SELECT ACTION, TABLE_NAME, RECORD_ID, OLD_DATA, NEW_DATA, "
                                                          "USER_ID IS NULL FROM AUDIT_TRAIL_TABLE ORDER BY AUDIT_ID"));
    };
    // Only rows added after this count are compared, so audit rows the fresh file may already hold
    // don't matter.
    const int before = audit().size();
    AccountTransactionDelegate r = row(2, QStringLiteral("10"), QStringLiteral("RS-1"), 1717390800000);
    r.PARTY_NO = QStringLiteral("B7");
    r.BILL_DATE = QStringLiteral("03/06/2024");
    const qint64 id = insertAndRead(r).ID;
    // 12.5 is stored as 12.50, so the update's NEW_DATA is the insert summary with both 10.00
    // amounts turned into 12.50.
    r.AMOUNT = QStringLiteral("12.5");
    r.BALANCE_AMOUNT = QStringLiteral("12.5");
    QVERIFY(DBAccountTransaction::instance()->updateLedgerEntry(r));
    const QList<QVariantList> rows = audit().mid(before);
    QCOMPARE(rows.size(), 2);
    const QString first = QStringLiteral("LEDGER_ID: 2, AMOUNT: 10.00, ENTRY_NO: RS-1, PARTY_NO: B7, BILL_DATE: "
                                         "03/06/2024, TIMESTAMP: 1717390800000, BALANCE_AMOUNT: 10.00");
    QCOMPARE(rows[0], (QVariantList{"INSERT", "ACCOUNT_TRANSACTIONS", id, " ", first, 1}));
    QCOMPARE(rows[1].value(0).toString(), QStringLiteral("UPDATE"));
    QCOMPARE(rows[1].value(3).toString(), first);
    QCOMPARE(rows[1].value(4).toString(), QString(first).replace(QStringLiteral("10.00"), QStringLiteral("12.50")));

    // A NULL among the seven values makes the whole summary NULL.
    r.PARTY_NO = QString();
    insertAndRead(r);
    QVERIFY(audit().last().value(4).isNull());
}

void TestDBAccountTransaction::updateOfSaleBillRowLeavesTaxRows()
{
    DBAccountTransaction *db = DBAccountTransaction::instance();
    // A retail sale bill on ledger 1 and its tax row on ledger 2 share the number RS-4.
    QVERIFY(db->insertAccountTransaction(row(1, "100", "RS-4", at(4), TransactionType::RETAIL_SALE)));
    const qint64 billId = lastId(m_path);
    QVERIFY(db->insertAccountTransaction(row(2, "18", "RS-4", at(4), RowKind::TAXES)));
    const qint64 taxId = lastId(m_path);

    AccountTransactionDelegate changed = row(1, "200", "RS-4", at(5), TransactionType::RETAIL_SALE);
    changed.CUSTOMER_ID = 12;
    // Updating as a retail sale rewrites the bill row's amount, customer and time, and leaves the
    // tax row at 18.00, customer -1 and ledger 2.
    QVERIFY(db->updateAccountTransaction(changed));
    QCOMPARE(stored(m_path, billId, "AMOUNT, CUSTOMER_ID, TIMESTAMP"), (QVariantList{"200.00", 12, at(5)}));
    QCOMPARE(stored(m_path, taxId, "AMOUNT, CUSTOMER_ID, LEDGER_ID"), (QVariantList{"18.00", -1, 2}));

    // The tax kind keeps its ledger; every row of the entry number changes.
    AccountTransactionDelegate tax = row(9, "20", "RS-4", at(5), RowKind::TAXES);
    QVERIFY(db->updateAccountTransaction(tax));
    QCOMPARE(stored(m_path, taxId, "AMOUNT, LEDGER_ID"), (QVariantList{"20.00", 2}));
    QCOMPARE(stored(m_path, billId, "AMOUNT, LEDGER_ID"), (QVariantList{"20.00", 1}));
}

void TestDBAccountTransaction::updateOfOtherKinds()
{
    DBAccountTransaction *db = DBAccountTransaction::instance();
    const LedgerDelegate supplier = Fixtures::makeLedger("RAM TRADERS", LedgerGroupName::SUNDRY_CREDITORS);
    QVERIFY(db->insertAccountTransaction(row(supplier.ID, "-500", "P/E-1", at(2))));
    const qint64 id = lastId(m_path);
    AccountTransactionDelegate changed = row(supplier.ID, "-750.5", "P/E-1", at(2));
    changed.CUSTOMER_ID = 33;
    changed.PARTY_NO = QStringLiteral("INV-9");
    QVERIFY(db->updateAccountTransaction(changed));
    // For a purchase the update takes the new amount and party number, but not the customer, which
    // stays at row()'s -1.
    QCOMPARE(stored(m_path, id, "AMOUNT, CUSTOMER_ID, PARTY_NO"), (QVariantList{"-750.50", -1, "INV-9"}));
    // A statement that matches nothing still ran.
    QVERIFY(db->updateAccountTransaction(row(supplier.ID, "1", "P/E-404", at(2))));
}

void TestDBAccountTransaction::updateLedgerEntryTouchesOneLedger()
{
    DBAccountTransaction *db = DBAccountTransaction::instance();
    // Both sides of voucher PV-1: ledger 1 at 300 and ledger 5 at -300.
    QVERIFY(db->insertAccountTransaction(row(1, "300", "PV-1", at(2), TransactionType::PAYMENT)));
    const qint64 cashRow = lastId(m_path);
    QVERIFY(db->insertAccountTransaction(row(5, "-300", "PV-1", at(2), TransactionType::PAYMENT)));
    const qint64 otherRow = lastId(m_path);
    AccountTransactionDelegate changed = row(5, "-350", "PV-1", at(3), TransactionType::PAYMENT);
    changed.REMARK = QStringLiteral("corrected");
    // Only ledger 5's row of PV-1 changes, to -350.00 with the remark and 3 June; ledger 1's row
    // keeps 300.00 and its empty remark.
    QVERIFY(db->updateLedgerEntry(changed));
    QCOMPARE(stored(m_path, otherRow, "AMOUNT, REMARK, TIMESTAMP"), (QVariantList{"-350.00", "corrected", at(3)}));
    QCOMPARE(stored(m_path, cashRow, "AMOUNT, REMARK"), (QVariantList{"300.00", ""}));
}

// Prefixes are the operator's: one number may be another ledger's bill, or
// the same ledger's bill of another kind. A bill is its ledger, kind and
// number together.
void TestDBAccountTransaction::paymentSettledOnTheBillRowOnly()
{
    DBAccountTransaction *db = DBAccountTransaction::instance();
    // A fresh file holds five ledgers, so the two made here get IDs 6 and 7, which the rows below
    // use directly.
    QCOMPARE(Fixtures::makeLedger("SHOP").ID, qint64(6));
    QCOMPARE(Fixtures::makeLedger("RAM TRADERS", LedgerGroupName::SUNDRY_CREDITORS).ID, qint64(7));
    // WS-3 is ledger 6's wholesale bill, a tax row, ledger 7's purchase and ledger 6's stock
    // issue; WS-4 and T-1 are other numbers.
    QVERIFY(db->insertAccountTransaction(row(6, "1180", "WS-3", at(2), TransactionType::WHOLE_SALE)));
    QVERIFY(db->insertAccountTransaction(row(2, "180", "WS-3", at(2), RowKind::TAXES)));
    QVERIFY(db->insertAccountTransaction(row(6, "50", "WS-4", at(2), TransactionType::WHOLE_SALE)));
    QVERIFY(db->insertAccountTransaction(row(7, "-70", "WS-3", at(2), TransactionType::PURCHASE)));
    QVERIFY(db->insertAccountTransaction(row(6, "90", "WS-3", at(2), TransactionType::STOCK_ISSUE)));
    QVERIFY(db->insertAccountTransaction(row(2, "9", "T-1", at(2), RowKind::TAXES)));
    // Only the row matching ledger, kind and number together takes the settled amount, stored as
    // 400.00.
    QVERIFY(db->setPaymentSettled(6, TransactionType::WHOLE_SALE, QStringLiteral("WS-3"), QStringLiteral("400")));
    QCOMPARE(DatabaseProbe::rows(m_path, "SELECT ENTRY_NO, PAYMENT_SETTLED FROM ACCOUNT_TRANSACTIONS WHERE ID > 1 "
                                         "ORDER BY ID"),
             (QList<QVariantList>{{"WS-3", "400.00"},
                                  {"WS-3", "0"},
                                  {"WS-4", "0"},
                                  {"WS-3", "0"},
                                  {"WS-3", "0"},
                                  {"T-1", "0"}}));
    // No row of ledger 6 is a purchase WS-3, and none of ledger 7 carries WS-4, so both calls
    // report false.
    QVERIFY(!db->setPaymentSettled(6, TransactionType::PURCHASE, QStringLiteral("WS-3"), QStringLiteral("1")));
    QVERIFY(!db->setPaymentSettled(7, TransactionType::PURCHASE, QStringLiteral("WS-4"), QStringLiteral("1")));

    QStringList kinds;
    // Only ledger 6's rows of WS-3 come back, in ID order: the wholesale bill and the stock issue.
    for (const AccountTransactionDelegate &bill : db->billsByNumber(6, QStringLiteral("WS-3")))
        kinds << bill.TRANSACTION_TYPE;
    QCOMPARE(kinds, QStringList({TransactionType::WHOLE_SALE, TransactionType::STOCK_ISSUE}));
    QVERIFY(db->billNumberTaken(QStringLiteral("WS-3")));
    QVERIFY(!db->billNumberTaken(QStringLiteral("WS-9")));
    // A number only tax rows or vouchers carry is no document's.
    QVERIFY(!db->billNumberTaken(QStringLiteral("T-1")));
}

void TestDBAccountTransaction::cashOpeningRow()
{
    // The fresh file's only account row is the cash ledger's zero opening, with PARTY_NO and
    // BILL_DATE NULL and the time 1 April 2024 00:00 in India.
    const QList<QVariantList> rows = DatabaseProbe::rows(
        m_path, "SELECT ID, LEDGER_ID, CUSTOMER_ID, LEDGER_TYPE, AMOUNT, BALANCE_AMOUNT, TRANSACTION_TYPE, ENTRY_NO, "
                "REMARK, TAX_TYPE, PARTY_NO IS NULL, BILL_DATE IS NULL, TIMESTAMP FROM ACCOUNT_TRANSACTIONS");
    const qint64 firstApril = TestSupport::indiaTime(2024, 4, 1, 0).toMSecsSinceEpoch();
    QCOMPARE(rows, (QList<QVariantList>{{1, 1, -1, "Cash In Hand", "0.00", "0.00", "Opening", "OPENING", "", "", 1, 1,
                                         firstApril}}));
    // The cash ledger has a row now: no second one, also not on reopening.
    QVERIFY(!DBAccountTransaction::instance()->createOpeningEntry());
    Fixtures::reopenCompanyDatabase(m_path);
    // Reopening the same file still leaves exactly one row.
    QCOMPARE(DatabaseProbe::value(m_path, "SELECT COUNT(*) FROM ACCOUNT_TRANSACTIONS").toInt(), 1);
    // Made before the triggers, so without audit rows.
    QCOMPARE(DatabaseProbe::value(m_path, "SELECT COUNT(*) FROM AUDIT_TRAIL_TABLE WHERE TABLE_NAME = "
                                          "'ACCOUNT_TRANSACTIONS'").toInt(), 0);
}

void TestDBAccountTransaction::openingTimestampFollowsTheYearFile()
{
    // In February 2026 the open file of 2024-25 still opens on 1 April 2024.
    TestSupport::ClockPin pin(TestSupport::indiaTime(2026, 2, 15));
    QCOMPARE(DBAccountTransaction::openingTimestamp(), TestSupport::indiaTime(2024, 4, 1, 0).toMSecsSinceEpoch());
    // A file whose name is not a year's falls back on today's financial year.
    Fixtures::openFreshCompanyDatabase(QStringLiteral("SCRATCH.DB"));
    // 15 February 2026 falls in the year that began on 1 April 2025, so that is SCRATCH.DB's
    // opening time.
    QCOMPARE(DBAccountTransaction::openingTimestamp(), TestSupport::indiaTime(2025, 4, 1, 0).toMSecsSinceEpoch());
}

void TestDBAccountTransaction::openingBalances_data()
{
    QTest::addColumn<QString>("openingDebit");
    QTest::addColumn<QString>("openingCredit");
    QTest::addColumn<QString>("expected");
    // The expected amount is OPENING_DEBIT - OPENING_CREDIT with two decimals, e.g. 100.00 - 40.25
    // = 59.75, and empty texts count as 0.
    QTest::newRow("credit") << "0.00" << "250.50" << "-250.50";
    QTest::newRow("debit") << "1500" << "0.00" << "1500.00";
    QTest::newRow("one-character zero") << "0" << "0.00" << "0.00";
    QTest::newRow("both sides") << "100.00" << "40.25" << "59.75";
    QTest::newRow("empty texts") << "" << "" << "0.00";
    QTest::newRow("paisa") << "0.00" << "12345.67" << "-12345.67";
}

void TestDBAccountTransaction::openingBalances()
{
    QFETCH(QString, openingDebit);
    QFETCH(QString, openingCredit);
    QFETCH(QString, expected);
    LedgerDelegate ledger = Fixtures::makeLedger("PARTY", LedgerGroupName::SUNDRY_DEBTORS);
    ledger.OPENING_DEBIT = openingDebit;
    ledger.OPENING_CREDIT = openingCredit;
    // One Opening row is written for the ledger, with equal amount and balance, its group as
    // LEDGER_TYPE and the year's opening time.
    QVERIFY(DBAccountTransaction::instance()->insertOpeningBalances({ledger}));
    const QVariantList cells = stored(m_path, lastId(m_path), "LEDGER_ID, LEDGER_TYPE, AMOUNT, BALANCE_AMOUNT, "
                                                              "TRANSACTION_TYPE, ENTRY_NO, TIMESTAMP");
    QCOMPARE(cells, (QVariantList{ledger.ID, "Sundry Debtors", expected, expected, "Opening", "OPENING",
                                  TestSupport::indiaTime(2024, 4, 1, 0).toMSecsSinceEpoch()}));
    // An empty list writes nothing and still succeeds.
    QVERIFY(DBAccountTransaction::instance()->insertOpeningBalances({}));
}

void TestDBAccountTransaction::filteredLists_data()
{
    QTest::addColumn<QStringList>("types");
    QTest::addColumn<qint64>("start");
    QTest::addColumn<qint64>("end");
    QTest::addColumn<qint64>("ledger");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("expected");
    // With the cash opening row there are five listed rows in this order; the row on ledger 404 is
    // never among them.
    const QStringList all = {"OPENING", "15", "50", "P/E-7", "RS-9"};
    // Ledger 0 and -1 both mean any ledger, and a start of 0 means no time filter, even when an
    // end is given.
    QTest::newRow("no filter") << QStringList() << qint64(0) << qint64(0) << qint64(0) << "" << all;
    QTest::newRow("ledger -1") << QStringList() << qint64(0) << qint64(0) << qint64(-1) << "" << all;
    QTest::newRow("ledger") << QStringList() << qint64(0) << qint64(0) << qint64(3) << "" << QStringList{"15", "P/E-7"};
    QTest::newRow("types") << QStringList{"Receipt", "RetailSale"} << qint64(0) << qint64(0) << qint64(0) << ""
                           << QStringList{"50", "RS-9"};
    // Both ends are included: the rows at exactly 2 June and 3 June are listed.
    QTest::newRow("range") << QStringList() << at(2) << at(3) << qint64(0) << "" << QStringList{"15", "50"};
    QTest::newRow("range without start") << QStringList() << qint64(0) << at(3) << qint64(0) << "" << all;
    // "5" finds 15 and 50. RS-9's amount 45.75 also holds a 5 but is not listed, so amounts are
    // not searched.
    QTest::newRow("digit") << QStringList() << qint64(0) << qint64(0) << qint64(0) << "5" << QStringList{"15", "50"};
    // "purch" matches the kind Purchase regardless of case.
    QTest::newRow("kind text") << QStringList() << qint64(0) << qint64(0) << qint64(0) << "purch"
                               << QStringList{"15", "P/E-7"};
    // "cgs" matches only through the name of ledger 3, the ledger of rows 15 and P/E-7.
    QTest::newRow("ledger name") << QStringList() << qint64(0) << qint64(0) << qint64(0) << "cgs"
                                 << QStringList{"15", "P/E-7"};
    // "INV" is found in RS-9's party number, INV-1.
    QTest::newRow("party number") << QStringList() << qint64(0) << qint64(0) << qint64(0) << "INV"
                                  << QStringList{"RS-9"};
    QTest::newRow("all filters") << QStringList{"Purchase"} << at(1) << at(30) << qint64(3) << "P/E"
                                 << QStringList{"P/E-7"};
    // The quote-laden text as kind and as search matches nothing.
    QTest::newRow("hostile") << QStringList{HOSTILE} << qint64(0) << qint64(0) << qint64(0) << HOSTILE
                             << QStringList();
}

void TestDBAccountTransaction::filteredLists()
{
    QFETCH(QStringList, types);
    QFETCH(qint64, start);
    QFETCH(qint64, end);
    QFETCH(qint64, ledger);
    QFETCH(QString, search);
    QFETCH(QStringList, expected);
    DBAccountTransaction *db = DBAccountTransaction::instance();
    // Amounts apart, so that a sum tells which rows it took.
    QVERIFY(db->insertAccountTransaction(row(3, "1200.50", "15", at(2))));
    QVERIFY(db->insertAccountTransaction(row(4, "0.25", "50", at(3), TransactionType::RECEIPT)));
    QVERIFY(db->insertAccountTransaction(row(3, "300.00", "P/E-7", at(9))));
    AccountTransactionDelegate sale = row(1, "45.75", "RS-9", at(12), TransactionType::RETAIL_SALE);
    sale.PARTY_NO = QStringLiteral("INV-1");
    QVERIFY(db->insertAccountTransaction(sale));
    // A row whose ledger does not exist is never listed.
    QVERIFY(db->insertAccountTransaction(row(404, "1", "15-ORPHAN", at(2))));
    bool read = false;
    // read must be set to true when the list is read.
    const QList<AccountTransactionDelegate> listed = db->accountTransactions(types, start, end, ledger, search, &read);
    QVERIFY(read);
    QCOMPARE(entriesOf(listed), expected);
    // The sum the profit and loss account takes counts the same rows.
    if (search.isEmpty()) {
        // Money::parsePaise turns 1200.50 into 120050, so the listed rows' paise must add up to
        // amountSumPaise for the same filters. For the ledger 3 case that is 120050 + 30000 =
        // 150050; the check is skipped with a search, because the sum takes no search text.
        qint64 paise = 0;
        for (const AccountTransactionDelegate &listedRow : listed)
            paise += Money::parsePaise(listedRow.AMOUNT);
        qint64 sum = -1;
        QVERIFY(db->amountSumPaise(types, start, end, ledger, &sum));
        QCOMPARE(sum, paise);
    }
}

void TestDBAccountTransaction::aFailedReadIsAFailure_data()
{
    QTest::addColumn<int>("reader");
    QTest::newRow("sum of amounts") << 0;
    QTest::newRow("list") << 1;
    QTest::newRow("rows by column") << 2;
    QTest::newRow("unsettled bills") << 3;
    QTest::newRow("stored row by ID") << 4;
}

// A read that fails is never "no rows" or a sum of 0: the reader says it
// failed, and the statement with SQLite's text is logged.
void TestDBAccountTransaction::aFailedReadIsAFailure()
{
    QFETCH(int, reader);
    DBAccountTransaction *db = DBAccountTransaction::instance();
    AccountTransactionDelegate bill = row(3, "300.00", "P/E-7", at(9));
    QVERIFY(db->insertAccountTransaction(bill));
    const qint64 id = lastId(m_path);
    // Runs the chosen reader once. Case 0 returns the sum in rupees (30000 paise give 300), cases
    // 1 to 3 a row count, and case 4 gives 1 when the row read by ID has that ID.
    const auto readOnce = [&](bool *ok) {
        qint64 paise = 0;
        switch (reader) {
        case 0: *ok = db->amountSumPaise({TransactionType::PURCHASE}, 0, 0, 0, &paise); return int(paise / 100);
        case 1: return int(db->accountTransactions({}, 0, 0, 3, QString(), ok).size());
        case 2:
            return int(db->accountTransactionsWhere(Table::ACCOUNT_TRANSACTIONS, Column::ENTRY_NO, "P/E-7", ok).size());
        case 3: return int(db->unsettledBills(3, ok).size());
        default: return int(db->storedRowById(id, ok).ID == id);
        }
    };
    bool ok = false;
    QCOMPARE(readOnce(&ok), reader == 0 ? 300 : 1);
    QVERIFY(ok);

    // With the table gone, every reader's statement fails.
    QVERIFY(DatabaseProbe::exec(m_path, QStringLiteral("DROP TABLE ACCOUNT_TRANSACTIONS")));
    const int logged = Logger::instance()->entries().size();
    // ok starts as true here, so only the reader can turn it false; on the first call it started
    // as false and had to be set.
    ok = true;
    // A zero or an empty list alone would look like a year without rows, so the false ok is what
    // marks the failure.
    QCOMPARE(readOnce(&ok), 0);
    QVERIFY(!ok);
    QStringList errors;
    for (const LogEntry &entry : Logger::instance()->entries().mid(logged)) {
        // Entries of level 6 are gathered as errors; SQLite's "no such table" text must be among
        // those logged after the drop.
        if (entry.level == 6)
            errors << entry.text;
    }
    QVERIFY2(errors.join('\n').contains(QStringLiteral("no such table: ACCOUNT_TRANSACTIONS")),
             qPrintable(errors.join('\n')));
}

void TestDBAccountTransaction::searchTakesTheTypedTextLiterally_data()
{
    QTest::addColumn<QString>("search");
    // "%" and "_" are LIKE wildcards, and backslash a common escape; each case checks the typed
    // character matches only itself.
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("percent after a digit") << "50%" << QStringList{"50%"};
    QTest::newRow("percent alone") << "%" << QStringList{"50%"};
    QTest::newRow("underscore") << "_" << QStringList{"A_B"};
    QTest::newRow("underscore between letters") << "a_b" << QStringList{"A_B"};
    QTest::newRow("backslash") << "\\" << QStringList{"C\\D"};
    // A typed backslash followed by a percent sign matches only that two-character text, which no
    // entry holds.
    QTest::newRow("escape sequence typed") << "\\%" << QStringList();
    QTest::newRow("plain text still ignores case") << "axb" << QStringList{"AXB"};
}

// "%", "_" and "\" typed by the operator match only themselves: "50%" must
// not list every row holding a 50.
void TestDBAccountTransaction::searchTakesTheTypedTextLiterally()
{
    QFETCH(QString, search);
    QFETCH(QStringList, expected);
    DBAccountTransaction *db = DBAccountTransaction::instance();
    // The entries are chosen so a wildcard would match too much: "50%" as a pattern would take
    // 500, and "_" would take AXB and 5A0.
    for (const char *entry : {"50%", "500", "5A0", "A_B", "AXB", "C\\D"})
        QVERIFY(db->insertAccountTransaction(row(3, "1", QString::fromLatin1(entry), at(2))));
    QCOMPARE(entriesOf(db->accountTransactions({}, 0, 0, 0, search)), expected);
}

void TestDBAccountTransaction::lookupsOnlyByKnownColumns()
{
    DBAccountTransaction *db = DBAccountTransaction::instance();
    // The remark holds the same text as the entry number, so an empty result for a look-up by
    // REMARK shows the column is refused rather than unmatched.
    AccountTransactionDelegate r = row(3, "1", "P/E-1", at(2));
    r.REMARK = QStringLiteral("P/E-1");
    QVERIFY(db->insertAccountTransaction(r));
    QCOMPARE(entriesOf(db->accountTransactionsWhere(Table::ACCOUNT_TRANSACTIONS, Column::ENTRY_NO, "P/E-1")),
             QStringList{"P/E-1"});
    // REMARK and TRANSACTION_TYPE are not accepted look-up columns and give an empty list.
    QVERIFY(db->accountTransactionsWhere(Table::ACCOUNT_TRANSACTIONS, Column::REMARK, "P/E-1").isEmpty());
    QVERIFY(db->accountTransactionsWhere(Table::ACCOUNT_TRANSACTIONS, Column::TRANSACTION_TYPE, "Purchase").isEmpty());
}

void TestDBAccountTransaction::unsettledBills()
{
    DBAccountTransaction *db = DBAccountTransaction::instance();
    // Ledger 5 has two purchase bills and a payment; ledger 4 has one bill.
    QVERIFY(db->insertAccountTransaction(row(5, "-1000", "P/E-1", at(2))));
    QVERIFY(db->insertAccountTransaction(row(5, "-100", "P/E-2", at(3))));
    QVERIFY(db->insertAccountTransaction(row(5, "-70", "PV-1", at(3), TransactionType::PAYMENT)));
    QVERIFY(db->insertAccountTransaction(row(4, "-30", "P/E-3", at(3))));
    // Settled in full; "100" and "-100.00" texts compare as numbers.
    QVERIFY(DatabaseProbe::exec(m_path, "UPDATE ACCOUNT_TRANSACTIONS SET PAYMENT_SETTLED = '-100', AMOUNT = "
                                        "'-100.00' WHERE ENTRY_NO = 'P/E-2'"));
    // P/E-2 counts as settled because -100 equals -100.00, and PV-1 is a payment, so only P/E-1 is
    // left.
    QCOMPARE(entriesOf(db->unsettledBills(5)), QStringList{"P/E-1"});
    QCOMPARE(entriesOf(db->unsettledBills(4)), QStringList{"P/E-3"});
    // A ledger with only its opening row has no bills.
    QVERIFY(db->unsettledBills(1).isEmpty());
}

void TestDBAccountTransaction::byEntryAndLastOfType()
{
    DBAccountTransaction *db = DBAccountTransaction::instance();
    // There are two P/E-1 rows on ledger 5: -10 on 2 June, then -20 on the earlier 1 June with a
    // higher ID.
    QVERIFY(db->insertAccountTransaction(row(5, "-10", "P/E-1", at(2))));
    QVERIFY(db->insertAccountTransaction(row(5, "-20", "P/E-1", at(1))));
    QVERIFY(db->insertAccountTransaction(row(5, "-30", "P/E-2", at(1))));
    // Of the two, the -20.00 row is returned; for a ledger without that number the row's ID is -1.
    QCOMPARE(db->transactionByEntryNo("5", "P/E-1").AMOUNT, QStringLiteral("-20.00"));
    QCOMPARE(db->transactionByEntryNo("6", "P/E-1").ID, qint64(-1));
    // P/E-2 has the highest ID but not the latest time, so the last row of a kind is the last one
    // inserted; with no stock issue the result is an empty row with ID -1.
    QCOMPARE(db->lastTransactionOfType(TransactionType::PURCHASE).ENTRY_NO, QStringLiteral("P/E-2"));
    const AccountTransactionDelegate none = db->lastTransactionOfType(TransactionType::STOCK_ISSUE);
    QCOMPARE(none.ID, qint64(-1));
    QVERIFY(none.ENTRY_NO.isEmpty() && none.AMOUNT.isEmpty() && none.TRANSACTION_TYPE.isEmpty());
}

void TestDBAccountTransaction::counts()
{
    DBAccountTransaction *db = DBAccountTransaction::instance();
    AccountTransactionDelegate r = row(5, "-10", "P/E-1", at(2));
    // A party number with quotes and a semicolon must still be matched exactly.
    r.PARTY_NO = APOSTROPHE;
    QVERIFY(db->insertAccountTransaction(r));
    // countPartyBill needs the ledger, the party number and the kind all to match.
    QVERIFY(db->countPartyBill(5, APOSTROPHE, TransactionType::PURCHASE));
    QVERIFY(!db->countPartyBill(5, APOSTROPHE, TransactionType::WHOLE_SALE));
    QVERIFY(!db->countPartyBill(6, APOSTROPHE, TransactionType::PURCHASE));
    QCOMPARE(db->countByLedger(5), MasterUse::Used);
    // Ledger 1 counts as used through its opening row alone.
    QCOMPARE(db->countByLedger(1), MasterUse::Used);
    QCOMPARE(db->countByLedger(3), MasterUse::Unused);
    // Once the table is renamed the count can't be read, and the answer is Unknown rather than
    // Unused.
    QVERIFY(DatabaseProbe::exec(m_path, "ALTER TABLE ACCOUNT_TRANSACTIONS RENAME TO ACCOUNT_TRANSACTIONS_GONE"));
    QCOMPARE(db->countByLedger(3), MasterUse::Unknown);
}

void TestDBAccountTransaction::hostileTextsStoredExactly()
{
    AccountTransactionDelegate r = row(5, "-10", HOSTILE, at(2));
    r.REMARK = APOSTROPHE;
    r.PARTY_NO = APOSTROPHE;
    const AccountTransactionDelegate read = insertAndRead(r);
    QCOMPARE(read.ENTRY_NO, HOSTILE);
    QCOMPARE(read.REMARK, APOSTROPHE);
    QCOMPARE(read.PARTY_NO, APOSTROPHE);
    DBAccountTransaction *db = DBAccountTransaction::instance();
    QCOMPARE(entriesOf(db->accountTransactionsWhere(Table::ACCOUNT_TRANSACTIONS, Column::ENTRY_NO, HOSTILE)),
             QStringList{HOSTILE});
    QCOMPARE(db->transactionByEntryNo("5", HOSTILE).ID, read.ID);
    // A column text holding SQL is refused rather than spliced in, so there are no rows.
    QVERIFY(db->accountTransactionsWhere(Table::ACCOUNT_TRANSACTIONS, QStringLiteral("ID = 1 OR 1"), "1").isEmpty());
    // Settling by the quote-laden number finds the row and stores 5 as 5.00.
    QVERIFY(db->setPaymentSettled(5, TransactionType::PURCHASE, HOSTILE, QStringLiteral("5")));
    QCOMPARE(stored(m_path, read.ID, "PAYMENT_SETTLED").value(0).toString(), QStringLiteral("5.00"));
    // There are still the five ledgers of a fresh file, so the DROP TABLE inside APOSTROPHE never
    // ran.
    QCOMPARE(DatabaseProbe::value(m_path, "SELECT COUNT(*) FROM LEDGERS").toInt(), 5);
}

void TestDBAccountTransaction::balanceBefore()
{
    DBAccountTransaction *db = DBAccountTransaction::instance();
    // Opening of 100.50 debit and 20.25 credit, so the balance before any row is 80.25, which is
    // 8025 paise.
    LedgerDelegate party = Fixtures::makeLedger("PARTY", LedgerGroupName::SUNDRY_DEBTORS, "100.50", "20.25");
    qint64 paise = 0;
    // No row yet: the opening, debit less credit.
    QVERIFY(db->balanceBefore(party.ID, at(5), NEW_ROW_ID, &paise));
    QCOMPARE(paise, qint64(8025));
    AccountTransactionDelegate r = row(party.ID, "1", "A", at(5));
    r.BALANCE_AMOUNT = "500.00";
    QVERIFY(db->insertAccountTransaction(r));
    const qint64 firstId = lastId(m_path);
    r.BALANCE_AMOUNT = "700.00";
    r.ENTRY_NO = "B";
    QVERIFY(db->insertAccountTransaction(r)); // same time, higher ID
    r.BALANCE_AMOUNT = "900.00";
    r.TIMESTAMP = at(9);
    QVERIFY(db->insertAccountTransaction(r));
    // Another ledger's rows never count.
    QVERIFY(db->insertAccountTransaction(row(1, "5", "C", at(6))));

    // Before the first row, at its own time and ID, lies only the opening: 8025.
    QVERIFY(db->balanceBefore(party.ID, at(5), firstId, &paise));
    QCOMPARE(paise, qint64(8025));
    // The second row at the same time follows the first by ID, so it starts from 500.00.
    QVERIFY(db->balanceBefore(party.ID, at(5), firstId + 1, &paise));
    QCOMPARE(paise, qint64(50000));
    // NEW_ROW_ID sorts after every row at that time, giving the second row's 700.00.
    QVERIFY(db->balanceBefore(party.ID, at(5), NEW_ROW_ID, &paise));
    QCOMPARE(paise, qint64(70000));
    QVERIFY(db->balanceBefore(party.ID, at(8), NEW_ROW_ID, &paise));
    QCOMPARE(paise, qint64(70000));
    bool later = false;
    // The optional flag reports rows after the point: the 9 June row lies after 8 June.
    QVERIFY(db->balanceBefore(party.ID, at(8), NEW_ROW_ID, &paise, &later));
    QVERIFY(later);
    // The 9 June row has nothing after it on this ledger; the cash ledger's row on 6 June doesn't
    // count.
    QVERIFY(db->balanceBefore(party.ID, at(9), firstId + 2, &paise, &later));
    QVERIFY(!later);
    // After all rows, the balance is the last row's 900.00.
    QVERIFY(db->balanceBefore(party.ID, at(20), NEW_ROW_ID, &paise, &later));
    QCOMPARE(paise, qint64(90000));
    QVERIFY(!later);
    // An unknown ledger is a failure, not a zero.
    QVERIFY(!db->balanceBefore(404, at(20), NEW_ROW_ID, &paise));
}

void TestDBAccountTransaction::moveBalancesAfter_data()
{
    QTest::addColumn<QString>("balance");
    QTest::addColumn<qint64>("delta");
    QTest::addColumn<QString>("expected");
    // delta is in paise: 100.00 + 10.50 = 110.50, 5.00 - 10.01 = -5.01, and -0.50 + 0.50 is
    // written as 0.00.
    QTest::newRow("up") << "100.00" << qint64(1050) << "110.50";
    QTest::newRow("down through zero") << "5.00" << qint64(-1001) << "-5.01";
    QTest::newRow("to zero, not -0.00") << "-0.50" << qint64(50) << "0.00";
    QTest::newRow("paisa below zero") << "0.00" << qint64(-1) << "-0.01";
    // 98765432.10 + 1234567.89 = 99999999.99, and "-12345.7" is read as -12345.70 before 3 paise
    // are taken off.
    QTest::newRow("large") << "98765432.10" << qint64(123456789) << "99999999.99";
    QTest::newRow("odd stored text") << "-12345.7" << qint64(-3) << "-12345.73";
}

void TestDBAccountTransaction::moveBalancesAfter()
{
    QFETCH(QString, balance);
    QFETCH(qint64, delta);
    QFETCH(QString, expected);
    DBAccountTransaction *db = DBAccountTransaction::instance();
    AccountTransactionDelegate r = row(5, "1", "EARLY", at(3));
    r.BALANCE_AMOUNT = "1.00";
    QVERIFY(db->insertAccountTransaction(r));
    const qint64 early = lastId(m_path);
    r.ENTRY_NO = "SAME-TIME";
    QVERIFY(db->insertAccountTransaction(r));
    const qint64 sameTime = lastId(m_path);
    // The same-time row gets the case's balance by raw SQL, so texts the class would not write,
    // such as "-12345.7", are read back in.
    QVERIFY(DatabaseProbe::exec(m_path, QStringLiteral("UPDATE ACCOUNT_TRANSACTIONS SET BALANCE_AMOUNT = '%1' WHERE "
                                                       "ID = %2").arg(balance).arg(sameTime)));
    r.ENTRY_NO = "LATER";
    r.TIMESTAMP = at(7);
    r.BALANCE_AMOUNT = balance;
    QVERIFY(db->insertAccountTransaction(r));
    const qint64 later = lastId(m_path);
    QVERIFY(db->insertAccountTransaction(row(6, "1", "OTHER LEDGER", at(9))));
    const qint64 other = lastId(m_path);
    const int auditBefore = DatabaseProbe::value(m_path, "SELECT COUNT(*) FROM AUDIT_TRAIL_TABLE").toInt();

    // Moves ledger 5's rows after the point (3 June, early): the same-time row with a higher ID
    // and the later row both shift by delta, while early itself and ledger 6's row keep 1.00.
    QVERIFY(db->moveBalancesAfter(5, at(3), early, delta));
    QCOMPARE(stored(m_path, early, "BALANCE_AMOUNT").value(0).toString(), QStringLiteral("1.00"));
    QCOMPARE(stored(m_path, sameTime, "BALANCE_AMOUNT").value(0).toString(), expected);
    QCOMPARE(stored(m_path, later, "BALANCE_AMOUNT").value(0).toString(), expected);
    QCOMPARE(stored(m_path, other, "BALANCE_AMOUNT").value(0).toString(), QStringLiteral("1.00"));
    // Each moved row leaves its audit row.
    QCOMPARE(DatabaseProbe::value(m_path, "SELECT COUNT(*) FROM AUDIT_TRAIL_TABLE").toInt(), auditBefore + 2);
}

// Writes keep their compiled statements; closing the connection, or
// replacing it, must not break the next write.
void TestDBAccountTransaction::keptStatementsSurviveReopening()
{
    DBAccountTransaction *db = DBAccountTransaction::instance();
    QVERIFY(db->insertAccountTransaction(row(5, "1", "A", at(2))));
    // The connection is closed underneath the class, and the next insert must still succeed.
    QSqlDatabase::database(DBManager::currentConnectionName(), false).close();
    QVERIFY(db->insertAccountTransaction(row(5, "2", "B", at(3))));
    // Reopening replaces the connection.
    Fixtures::reopenCompanyDatabase(m_path);
    QVERIFY(db->insertAccountTransaction(row(5, "3", "C", at(4))));
    qint64 paise = 0;
    // Only ledger 5's rows count, and the last one, C, holds 3.00, which is 300 paise, since row()
    // sets the balance to the amount.
    QVERIFY(db->balanceBefore(5, at(9), NEW_ROW_ID, &paise));
    QCOMPARE(paise, qint64(300));
    QCOMPARE(entriesOf(db->accountTransactions({}, 0, 0, 5, "")), (QStringList{"A", "B", "C"}));
}

VORNDAL_TEST_MAIN_CORE(TestDBAccountTransaction)
#include "tst_dbaccounttransaction.moc"
