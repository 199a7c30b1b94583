/*
 * Checks BalanceChecker against a company file whose stored running balances, ledger totals and
 * lot balances were set by hand to agree. init opens a fresh file for each test. buildYear writes
 * the rows through the DB singletons and records the ID of every row and master under a name. The
 * data-driven test then damages one value with raw SQL. substitute turns names in that SQL into
 * IDs, and described prints each finding back with the same names, so an expectation reads as
 * table, name, column, expected and found value. Both the open connection and a read of the file
 * by path must give the same list in the same order.
 */
#include "BalanceChecker.h"
#include "Constants.h"
#include "DBAccountTransaction.h"
#include "DBLedger.h"
#include "DBManager.h"
#include "DBProducts.h"
#include "DBStockTransaction.h"
#include "DatabaseProbe.h"
#include "Fixtures.h"
#include "TestSupport.h"

#include <QRegularExpression>

namespace {

// IDs of two ledgers that every fresh company file already holds; rows are booked on them without
// creating them first.
const qint64 CASH = 1;
const qint64 GST = 2;

// Milliseconds since the epoch of a June 2024 moment in India time; two rows given the same day
// and hour share one timestamp.
qint64 at(int day, int hour, int minute = 0)
{
    return TestSupport::indiaTime(2024, 6, day, hour, minute).toMSecsSinceEpoch();
}

} // namespace

// A small year whose stored balances were worked out by hand: back-dated
// documents, rows sharing a time, an "Opening" row, a ledger opening without
// one, vouchers on two ledgers, two lots of one item.
class TestBalanceChecker : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void freshYearIsConsistent();
    void consistentYear();
    void corruptionIsReported_data();
    void corruptionIsReported();
    void findingNamesTheRow();
    void closedDatabaseIsAFinding();

private:
    // Path of the file init opened; DatabaseProbe reads it directly to learn the ID each insert
    // got.
    QString m_path;
    // Names of the rows and masters by table, for the expectations.
    QHash<QString, QHash<QString, qint64>> m_ids;

    void account(const QString &name, const LedgerDelegate &ledger, const QString &kind, const QString &entryNo,
                 qint64 timestamp, const QString &amount, const QString &balance);
    void stock(const QString &name, const Fixtures::ItemFixture &item, qint64 lotId, const QString &kind,
               const QString &entryNo, qint64 timestamp, const QString &count, const QString &itemBalance,
               const QString &lotBalance);
    void total(const LedgerDelegate &ledger, const QString &debit, const QString &credit);
    void buildYear();
    QString substitute(QString text) const;
    QString described(const BalanceFinding &finding) const;
};

void TestBalanceChecker::init()
{
    m_path = Fixtures::openFreshCompanyDatabase();
    m_ids.clear();
}

// Inserts one account row whose stored BALANCE_AMOUNT is the hand-worked figure passed in, then
// records the new row's ID under the given name.
void TestBalanceChecker::account(const QString &name, const LedgerDelegate &ledger, const QString &kind,
                                 const QString &entryNo, qint64 timestamp, const QString &amount,
                                 const QString &balance)
{
    AccountTransactionDelegate r;
    r.LEDGER_ID = ledger.ID;
    r.CUSTOMER_ID = -1;
    r.LEDGER_TYPE = ledger.ACCOUNT_NAME;
    r.AMOUNT = amount;
    r.BALANCE_AMOUNT = balance;
    r.ENTRY_NO = entryNo;
    r.PARTY_NO = QStringLiteral("");
    r.BILL_DATE = QStringLiteral("");
    r.TIMESTAMP = timestamp;
    r.TRANSACTION_TYPE = kind;
    r.REMARK = QStringLiteral("");
    r.TAX_TYPE = QStringLiteral("");
    QVERIFY(DBAccountTransaction::instance()->insertAccountTransaction(r));
    // MAX(ID) is the row just inserted, since the IDs only grow; the name is how substitute and
    // described refer to it.
    m_ids[Table::ACCOUNT_TRANSACTIONS].insert(
        name, DatabaseProbe::value(m_path, "SELECT MAX(ID) FROM ACCOUNT_TRANSACTIONS").toLongLong());
}

// Inserts one stock line with hand-worked item and lot running balances, booked on the cash ledger
// with a zero amount and the rates of the item's first lot.
void TestBalanceChecker::stock(const QString &name, const Fixtures::ItemFixture &item, qint64 lotId,
                               const QString &kind, const QString &entryNo, qint64 timestamp, const QString &count,
                               const QString &itemBalance, const QString &lotBalance)
{
    StockTransactionDelegate r;
    r.LEDGER_ID = CASH;
    r.UNIT_ID = item.unitId;
    r.ITEM_ID = item.item.ID;
    r.STOCK_ID = lotId;
    r.ENTRY_NO = entryNo;
    r.STOCK_COUNT = count;
    r.BALANCE_STOCK = itemBalance;
    r.STOCK_SPECIFIC_BALANCE_STOCK = lotBalance;
    r.PURCHASE_RATE = item.stock.PURCHASE_RATE;
    r.SALE_RATE = item.stock.SALE_RATE;
    r.DISCOUNT_1 = r.DISCOUNT_2 = r.FREE_DISCOUNT = QStringLiteral("0");
    r.TRANSACTION_TYPE = kind;
    r.TIMESTAMP = timestamp;
    r.AMOUNT = QStringLiteral("0");
    QVERIFY(DBStockTransaction::instance()->insertStockTransaction(r));
    m_ids[Table::STOCK_TRANSACTIONS].insert(
        name, DatabaseProbe::value(m_path, "SELECT MAX(ID) FROM STOCK_TRANSACTIONS").toLongLong());
}

// Adds a ledger's year totals to its stored debit and credit; the flag picks the side, and the
// figures must equal the row sums, e.g. cash debits 1180 + 100 + 590 + 200 = 2070.00 and credits
// 50 + 400 = 450.00.
void TestBalanceChecker::total(const LedgerDelegate &ledger, const QString &debit, const QString &credit)
{
    QVERIFY(DBLedger::instance()->addToLedgerBalance(ledger, true, debit));
    QVERIFY(DBLedger::instance()->addToLedgerBalance(ledger, false, credit));
}

// Writes the year in entry order, not time order, so some documents are back-dated: RS-3 on 4 June
// is entered after RS-2 on 5 June. Cash then runs RS-1 1180.00, RS-3 1280.00, RS-2 1870.00, RV-1
// 2070.00 (same time as RS-2, higher ID), RS/R-1 2020.00 and PV-1 1620.00. ASHA starts from its
// ledger opening of 250.50 without an Opening row; RAVI starts from its Opening row of -500.00.
void TestBalanceChecker::buildYear()
{
    DBLedger *ledgers = DBLedger::instance();
    const LedgerDelegate cash = ledgers->ledgerById(CASH);
    const LedgerDelegate gst = ledgers->ledgerById(GST);
    const LedgerDelegate asha = Fixtures::makeLedger("ASHA STORES", LedgerGroupName::SUNDRY_DEBTORS, "250.50", "0.00");
    const LedgerDelegate ravi =
        Fixtures::makeLedger("RAVI TRADERS", LedgerGroupName::SUNDRY_CREDITORS, "0.00", "500.00");
    m_ids[Table::LEDGERS] = {{"CASH", CASH}, {"GST", GST}, {"ASHA", asha.ID}, {"RAVI", ravi.ID}};
    // The fresh file's cash opening row has ID 1 and is not inserted here, so its name is given by
    // hand.
    m_ids[Table::ACCOUNT_TRANSACTIONS].insert("CASH opening", 1);

    const QString sale = TransactionType::RETAIL_SALE;
    account("RAVI opening", ravi, RowKind::OPENING, "OPENING", DBAccountTransaction::openingTimestamp(), "-500.00",
            "-500.00");
    account("P/E-1", ravi, TransactionType::PURCHASE, "P/E-1", at(2, 11), "-1000.00", "-1500.00");
    account("RS-1", cash, sale, "RS-1", at(3, 10), "1180.00", "1180.00");
    account("RS-1 GST", gst, RowKind::TAXES, "RS-1", at(3, 10), "180.00", "180.00");
    account("RS-2", cash, sale, "RS-2", at(5, 10), "590.00", "1870.00");
    account("WS-1", asha, TransactionType::WHOLE_SALE, "WS-1", at(4, 15), "300.00", "550.50");
    account("RV-1 ASHA", asha, TransactionType::RECEIPT, "RV-1", at(5, 10), "-200.00", "350.50");
    account("RV-1 CASH", cash, TransactionType::RECEIPT, "RV-1", at(5, 10), "200.00", "2070.00");
    account("RS-3", cash, sale, "RS-3", at(4, 10), "100.00", "1280.00");
    account("RS-3 GST", gst, RowKind::TAXES, "RS-3", at(4, 10), "18.00", "198.00");
    account("RS/R-1", cash, TransactionType::RETAIL_SALE_RETURN, "RS/R-1", at(6, 12), "-50.00", "2020.00");
    account("P/R-1", ravi, TransactionType::PURCHASE_RETURN, "P/R-1", at(7, 9), "120.50", "-1379.50");
    account("PV-1 RAVI", ravi, TransactionType::PAYMENT, "PV-1", at(7, 9), "400.00", "-979.50");
    account("PV-1 CASH", cash, TransactionType::PAYMENT, "PV-1", at(7, 9), "-400.00", "1620.00");
    total(cash, "2070.00", "450.00");
    total(gst, "198.00", "0");
    total(asha, "300.00", "200.00");
    total(ravi, "520.50", "1000.00");

    const Fixtures::ItemFixture soap = Fixtures::makeItem();
    // A copy of the first soap lot with ID 0 and no balance is stored as a second lot of the same
    // item, with 5 in opening stock and its own batch number.
    ItemStockDelegate lotB = soap.stock;
    lotB.ID = 0;
    lotB.OPENING_STOCK = "5";
    lotB.BALANCE_STOCK.clear();
    lotB.BATCH_NO = "00002";
    lotB = Fixtures::makeStockLot(lotB);
    // A second item with nothing in opening stock, so its one purchase line sets both of its
    // balances to 12.
    Fixtures::ItemFields oilFields;
    oilFields.name = "OIL";
    oilFields.openingStock = "0";
    const Fixtures::ItemFixture oil = Fixtures::makeItem(oilFields);
    const qint64 lotA = soap.stock.ID;
    const qint64 lotC = oil.stock.ID;
    m_ids[Table::ITEMS_STOCK] = {{"lot A", lotA}, {"lot B", lotB.ID}, {"lot C", lotC}};

    // Soap holds 15 before the year, lot A's 10 and lot B's 5, as a purchase of 20 giving 35 and
    // 30 shows. The item balance runs over both lots in time order (35, 32, 30, 29 on 4 June, 25,
    // 23), while each lot keeps its own run (A 30, 27, 23, 21; B 3, 2).
    stock("P/E-1 SOAP", soap, lotA, TransactionType::PURCHASE, "P/E-1", at(2, 11), "20", "35", "30");
    stock("RS-1 SOAP A", soap, lotA, sale, "RS-1", at(3, 10), "-3", "32", "27");
    stock("RS-1 SOAP B", soap, lotB.ID, sale, "RS-1", at(3, 10), "-2", "30", "3");
    stock("RS-2 SOAP A", soap, lotA, sale, "RS-2", at(5, 10), "-4", "25", "23");
    stock("RS-3 SOAP B", soap, lotB.ID, sale, "RS-3", at(4, 10), "-1", "29", "2");
    stock("P/E-1 OIL", oil, lotC, TransactionType::PURCHASE, "P/E-1", at(2, 11), "12", "12", "12");
    stock("P/R-1 SOAP A", soap, lotA, TransactionType::PURCHASE_RETURN, "P/R-1", at(7, 9), "-2", "23", "21");
    // Each lot's stored balance must equal its last lot running balance: 21, 2 and 12.
    DBProducts *products = DBProducts::instance();
    QVERIFY(products->updateBalanceStock(lotA, "21") && products->updateBalanceStock(lotB.ID, "2")
            && products->updateBalanceStock(lotC, "12"));
}

// "{RS-2}" becomes the ID of that account row, "{s:RS-2 SOAP A}" of that stock
// row, "{L:RAVI}" of that ledger, "{lot:lot A}" of that lot, "{t:day,hour}" a
// June time.
QString TestBalanceChecker::substitute(QString text) const
{
    // Group 1 is the optional prefix, group 2 the name or the day,hour pair; no prefix means an
    // account row.
    static const QRegularExpression placeholder(QStringLiteral("\\{(?:(s|L|lot|t):)?([^}]*)\\}"));
    QRegularExpressionMatch m;
    // Each pass matches again from the start of the text; every replacement is a plain number, so
    // the loop ends once no brace pair is left.
    while ((m = placeholder.match(text)).hasMatch()) {
        const QString kind = m.captured(1);
        QString value;
        if (kind == "t") {
            const QStringList parts = m.captured(2).split(',');
            // For example "{t:5,10}" becomes at(5, 10), the millisecond time of 5 June at 10:00.
            value = QString::number(at(parts[0].toInt(), parts[1].toInt()));
        } else {
            const QString table = kind == "s"     ? Table::STOCK_TRANSACTIONS
                                  : kind == "L"   ? Table::LEDGERS
                                  : kind == "lot" ? Table::ITEMS_STOCK
                                                  : Table::ACCOUNT_TRANSACTIONS;
            // A name missing from the fixture gives -999, an ID no row has, so a mistyped name
            // makes the SQL change nothing and the comparison of findings fails.
            value = QString::number(m_ids.value(table).value(m.captured(2), -999));
        }
        text.replace(m.capturedStart(), m.capturedLength(), value);
    }
    return text;
}

// "TABLE name COLUMN | expected | found", the row named as the fixture does.
QString TestBalanceChecker::described(const BalanceFinding &finding) const
{
    // Reverse look-up of the fixture name by table and ID; an ID without a name is printed as its
    // number.
    const QString name = m_ids.value(finding.table).key(finding.id, QString::number(finding.id));
    return QStringLiteral("%1 %2 %3 | %4 | %5").arg(finding.table, name, finding.column, finding.expected, finding.found);
}

// check() with no path reads the open connection; a file straight from init, and one with an item
// and a ledger added, must give no findings.
void TestBalanceChecker::freshYearIsConsistent()
{
    QVERIFY2(BalanceChecker::check().isEmpty(), qPrintable(BalanceChecker::report(BalanceChecker::check())));
    Fixtures::makeItem();
    Fixtures::makeLedger("ASHA STORES");
    VORNDAL_VERIFY_BALANCES();
}

// The hand-worked year must pass both through the open connection and, via check(m_path), through
// a read of the file by path.
void TestBalanceChecker::consistentYear()
{
    buildYear();
    VORNDAL_VERIFY_BALANCES();
    const QStringList onFile = BalanceChecker::check(m_path);
    QVERIFY2(onFile.isEmpty(), qPrintable(BalanceChecker::report(onFile)));
}

void TestBalanceChecker::corruptionIsReported_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("expected");
    const QString AT = "ACCOUNT_TRANSACTIONS ";
    const QString ST = "STOCK_TRANSACTIONS ";

    // Only the damaged row is reported: RV-1 CASH after it still agrees, because every row is
    // measured against a balance recomputed from the amounts, not against the stored one before
    // it.
    QTest::newRow("running balance in the middle")
        << "UPDATE ACCOUNT_TRANSACTIONS SET BALANCE_AMOUNT = '1860.00' WHERE ID = {RS-2}"
        << QStringList{AT + "RS-2 BALANCE_AMOUNT | 1870.00 | \"1860.00\""};
    QTest::newRow("one paisa off")
        << "UPDATE ACCOUNT_TRANSACTIONS SET BALANCE_AMOUNT = '350.49' WHERE ID = {RV-1 ASHA}"
        << QStringList{AT + "RV-1 ASHA BALANCE_AMOUNT | 350.50 | \"350.49\""};
    // A NULL is shown as NULL without quotes, while stored texts are shown inside quotes.
    QTest::newRow("no balance") << "UPDATE ACCOUNT_TRANSACTIONS SET BALANCE_AMOUNT = NULL WHERE ID = {RS-1 GST}"
                                << QStringList{AT + "RS-1 GST BALANCE_AMOUNT | 180.00 | NULL"};
    QTest::newRow("ledger debit total") << "UPDATE LEDGERS SET DEBIT = '2069.99' WHERE ID = {L:CASH}"
                                        << QStringList{"LEDGERS CASH DEBIT | 2070.00 | \"2069.99\""};
    QTest::newRow("ledger credit total") << "UPDATE LEDGERS SET CREDIT = '999' WHERE ID = {L:RAVI}"
                                         << QStringList{"LEDGERS RAVI CREDIT | 1000.00 | \"999\""};
    // Moving RAVI's 1000.00 credit onto the debit side gives 520.50 + 1000.00 = 1520.50 debit and
    // 0.00 credit, so there are two findings.
    QTest::newRow("credit added to the debit side")
        << "UPDATE LEDGERS SET DEBIT = '1520.50', CREDIT = '0.00' WHERE ID = {L:RAVI}"
        << QStringList{"LEDGERS RAVI DEBIT | 520.50 | \"1520.50\"", "LEDGERS RAVI CREDIT | 1000.00 | \"0.00\""};
    QTest::newRow("lot balance") << "UPDATE ITEMS_STOCK SET BALANCE_STOCK = '20' WHERE ID = {lot:lot A}"
                                 << QStringList{"ITEMS_STOCK lot A BALANCE_STOCK | 21 | \"20\""};
    QTest::newRow("item running balance")
        << "UPDATE STOCK_TRANSACTIONS SET BALANCE_STOCK = '26' WHERE ID = {s:RS-2 SOAP A}"
        << QStringList{ST + "RS-2 SOAP A BALANCE_STOCK | 25 | \"26\""};
    QTest::newRow("lot running balance")
        << "UPDATE STOCK_TRANSACTIONS SET STOCK_SPECIFIC_BALANCE_STOCK = 3 WHERE ID = {s:RS-3 SOAP B}"
        << QStringList{ST + "RS-3 SOAP B STOCK_SPECIFIC_BALANCE_STOCK | 2 | \"3\""};
    // RS-3 moved to 5 June 10:00 ties with RS-2 and RV-1 CASH but has the highest ID, so it comes
    // last among them. The run becomes 1180.00, RS-2 1770.00, RV-1 1970.00, RS-3 2070.00, and
    // RS/R-1 still lands on 2020.00.
    QTest::newRow("account row out of time order")
        << "UPDATE ACCOUNT_TRANSACTIONS SET TIMESTAMP = {t:5,10} WHERE ID = {RS-3}"
        << QStringList{AT + "RS-2 BALANCE_AMOUNT | 1770.00 | \"1870.00\"",
                       AT + "RV-1 CASH BALANCE_AMOUNT | 1970.00 | \"2070.00\"",
                       AT + "RS-3 BALANCE_AMOUNT | 2070.00 | \"1280.00\""};
    // With RS-3 SOAP B moved to 6 June, RS-2 now follows 30 and gives 26, and RS-3 then gives 25.
    // Lot B's own run of 3, 2 is unchanged, so there is no lot finding.
    QTest::newRow("stock row out of time order")
        << "UPDATE STOCK_TRANSACTIONS SET TIMESTAMP = {t:6,10} WHERE ID = {s:RS-3 SOAP B}"
        << QStringList{ST + "RS-2 SOAP A BALANCE_STOCK | 26 | \"25\"", ST + "RS-3 SOAP B BALANCE_STOCK | 25 | \"29\""};
    QTest::newRow("opening row balance")
        << "UPDATE ACCOUNT_TRANSACTIONS SET BALANCE_AMOUNT = '-400.00' WHERE ID = {RAVI opening}"
        << QStringList{AT + "RAVI opening BALANCE_AMOUNT | -500.00 | \"-400.00\""};
    // The Opening row's amount must equal OPENING_DEBIT - OPENING_CREDIT: 0 - 600.00 = -600.00
    // against the stored -500.00, and only this one finding is expected.
    QTest::newRow("opening row and ledger opening differ")
        << "UPDATE LEDGERS SET OPENING_CREDIT = '600.00' WHERE ID = {L:RAVI}"
        << QStringList{AT + "RAVI opening AMOUNT | -600.00 (OPENING_DEBIT - OPENING_CREDIT) | \"-500.00\""};
    // ASHA has no Opening row, so its run starts from the ledger opening: 250.00 + 300.00 =
    // 550.00, then 550.00 - 200.00 = 350.00.
    QTest::newRow("ledger opening without an opening row")
        << "UPDATE LEDGERS SET OPENING_DEBIT = '250.00' WHERE ID = {L:ASHA}"
        << QStringList{AT + "WS-1 BALANCE_AMOUNT | 550.00 | \"550.50\"",
                       AT + "RV-1 ASHA BALANCE_AMOUNT | 350.00 | \"350.50\""};
    // With the Opening row moved to 3 June, the expectations after it restart from its -500.00:
    // P/R-1 is -500.00 + 120.50 = -379.50 and PV-1 adds 400.00 for 20.50. P/E-1 before it gives no
    // finding.
    QTest::newRow("opening row after another row")
        << "UPDATE ACCOUNT_TRANSACTIONS SET TIMESTAMP = {t:3,10} WHERE ID = {RAVI opening}"
        << QStringList{AT + "RAVI opening TIMESTAMP | before every other row of the ledger | 03/06/2024 10:00:00",
                       AT + "P/R-1 BALANCE_AMOUNT | -379.50 | \"-1379.50\"",
                       AT + "PV-1 RAVI BALANCE_AMOUNT | 20.50 | \"-979.50\""};
    // ASHA loses WS-1, so RV-1 becomes 250.50 - 200.00 = 50.50 and ASHA's debit total 0.00. WS-1
    // is run on its own from zero to 300.00 and is also flagged for its ledger.
    QTest::newRow("row of a missing ledger")
        << "UPDATE ACCOUNT_TRANSACTIONS SET LEDGER_ID = 99 WHERE ID = {WS-1}"
        << QStringList{AT + "RV-1 ASHA BALANCE_AMOUNT | 50.50 | \"350.50\"",
                       AT + "WS-1 LEDGER_ID | an existing ledger | \"99\"", AT + "WS-1 BALANCE_AMOUNT | 300.00 | \"550.50\"",
                       "LEDGERS ASHA DEBIT | 0.00 | \"300.00\""};
    // Lot C loses its only line, so its expected balance is 0, while the item's own running
    // balance is not flagged.
    QTest::newRow("line of a missing lot")
        << "UPDATE STOCK_TRANSACTIONS SET STOCK_ID = 99 WHERE ID = {s:P/E-1 OIL}"
        << QStringList{ST + "P/E-1 OIL STOCK_ID | an existing stock lot | \"99\"",
                       "ITEMS_STOCK lot C BALANCE_STOCK | 0 | \"12\""};
    // A quantity that is not whole is flagged and then counts as nothing, so the line's two
    // running balances and lot C's balance all expect 0.
    QTest::newRow("quantity that is not whole")
        << "UPDATE STOCK_TRANSACTIONS SET STOCK_COUNT = '12.5' WHERE ID = {s:P/E-1 OIL}"
        << QStringList{ST + "P/E-1 OIL STOCK_COUNT | a whole number | \"12.5\"",
                       ST + "P/E-1 OIL BALANCE_STOCK | 0 | \"12\"",
                       ST + "P/E-1 OIL STOCK_SPECIFIC_BALANCE_STOCK | 0 | \"12\"",
                       "ITEMS_STOCK lot C BALANCE_STOCK | 0 | \"12\""};
}

// The balances are verified before the damage, so every finding comes from the one statement.
// findings() reads the open connection and findingsIn reads the file by path, and both lists must
// match the expectation in order.
void TestBalanceChecker::corruptionIsReported()
{
    QFETCH(QString, sql);
    QFETCH(QStringList, expected);
    buildYear();
    VORNDAL_VERIFY_BALANCES();
    QVERIFY(DatabaseProbe::exec(m_path, substitute(sql)));
    for (const QList<BalanceFinding> &found : {BalanceChecker::findings(), BalanceChecker::findingsIn(m_path)}) {
        QStringList described;
        for (const BalanceFinding &f : found)
            described << this->described(f);
        QCOMPARE(described, expected);
    }
}

// check() turns a finding into one line with the row's ID, its ledger, its kind and number and the
// time in day/month/year form. report puts the count in front and gives an empty text for no
// lines.
void TestBalanceChecker::findingNamesTheRow()
{
    buildYear();
    QVERIFY(DatabaseProbe::exec(m_path, substitute("UPDATE ACCOUNT_TRANSACTIONS SET BALANCE_AMOUNT = '1860.00' "
                                                   "WHERE ID = {RS-2}")));
    const QStringList lines = BalanceChecker::check();
    QCOMPARE(lines, QStringList{substitute("ACCOUNT_TRANSACTIONS id {RS-2} BALANCE_AMOUNT: expected 1870.00, found "
                                           "\"1860.00\" (ledger 1 CASH, RetailSale RS-2 at 05/06/2024 10:00:00)")});
    QCOMPARE(BalanceChecker::report(lines), "1 balance finding(s):\n" + lines.first());
    QVERIFY(BalanceChecker::report(QStringList()).isEmpty());
}

// A closed connection and a path that can't be opened are each reported as exactly one finding
// rather than as an empty list.
void TestBalanceChecker::closedDatabaseIsAFinding()
{
    QVERIFY(DBManager::closeDatabase());
    QCOMPARE(BalanceChecker::check().size(), 1);
    const QString missing = TestSupport::rootPath() + "/no-such-folder/none.DB";
    QCOMPARE(BalanceChecker::check(missing).size(), 1);
}

VORNDAL_TEST_MAIN_CORE(TestBalanceChecker)
#include "tst_balancechecker.moc"
