/*
 * Exercises the stock-transaction reports of DBStockTransaction against a fresh company database
 * that init() opens before each test function. Helpers insert stock lines and account rows through
 * the real insert calls, then patch balances or break links with direct DatabaseProbe SQL. Three
 * builders lay out the scenarios: buildSales for the sales and profit queries, buildStockYear for
 * stockSummary's latest line per lot, and buildDocuments for stockReport and reportLines. Every
 * stock line inserted by line() is named in m_rows, so results are compared by name through
 * rowName. Money is compared as text rounded to the paisa, and times are given as India local
 * times in June 2024 through at().
 */
#include "Constants.h"
#include "DBAccountTransaction.h"
#include "DBLedger.h"
#include "DBProducts.h"
#include "DBStockTransaction.h"
#include "DatabaseProbe.h"
#include "Fixtures.h"
#include "Money.h"
#include "TestSupport.h"

#include <QSqlField>
#include <QSqlRecord>

namespace {

// Ledger IDs passed as LEDGER_ID. Ledger 1 comes out of the per-bill reports named CASH, and
// PRODUCTION receives the stock issue lines.
const qint64 CASH = 1;
const qint64 PRODUCTION = 5;

// Gives milliseconds since the epoch for a June 2024 India local time. For example, at(11, 0, 1)
// is 00:01 on 11 June locally but still 10 June in UTC, and the per-day grouping must not follow
// UTC.
qint64 at(int day, int hour, int minute = 0)
{
    return TestSupport::indiaTime(2024, 6, day, hour, minute).toMSecsSinceEpoch();
}

// Round-trips a double through whole paise, so a sum such as 700.1 that carries floating error
// prints as fixed text to the paisa and compares equal to the expected strings.
QString rupees(double value)
{
    return Money::fromPaise(Money::toPaise(value));
}

// Formats in the process's local time zone, so the expected hh:mm texts match only when that zone
// agrees with the India times given to at().
QString hhmm(qint64 timestamp)
{
    return QDateTime::fromMSecsSinceEpoch(timestamp).toString(QStringLiteral("hh:mm"));
}

// "date|label|time|count|sales|cost|profit", money to the paisa.
QStringList describe(const QList<SalesProfitDelegate> &rows, bool perBill)
{
    QStringList out;
    for (const SalesProfitDelegate &r : rows) {
        // Per-bill rows are labelled entry number/ledger name and per-day rows by item name. In
        // the expected data a day's row shows the item and time of its earliest line, e.g. SOAP at
        // 10:00 for 10 June.
        const QString label = perBill ? r.ENTRY_NO + QLatin1Char('/') + r.LEDGER_NAME : r.ITEM_NAME;
        out << QStringList{r.TRANSACTION_DATE.toString(Qt::ISODate), label, hhmm(r.TIMESTAMP), r.STOCK_COUNT,
                           rupees(r.SALES_AMOUNT), rupees(r.COST), rupees(r.GROSS_PROFIT)}
                   .join(QLatin1Char('|'));
    }
    return out;
}

} // namespace

// Each _data slot feeds rows to its same-named test, which runs once per row on a database init()
// has just opened.
class TestDBStockTransactionReports : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void salesGroups_data();
    void salesGroups();
    void salesReadAmountsAsNumbers();
    void salesNeedTheirItemAndLedger();
    void salesNetTheirFreePieces();
    void stockSummaryLatestLine_data();
    void stockSummaryLatestLine();
    void stockSummaryFields();
    void stockReportSelection_data();
    void stockReportSelection();
    void stockReportFields();
    void reportLinesAreStockReportsLines_data();
    void reportLinesAreStockReportsLines();
    void hostileTextsAreOnlyValues();
    void salesProfitReaderDefaults();

private:
    // Path of the company database file, which DatabaseProbe uses to read and write rows outside
    // DBStockTransaction.
    QString m_path;
    Fixtures::ItemFixture m_soap;
    Fixtures::ItemFixture m_oil;
    // A second lot of SOAP (batch 00002, opening 5), so that stockSummary sees two lots of one
    // item.
    ItemStockDelegate m_soapLotB;
    LedgerDelegate m_asha;
    LedgerDelegate m_ravi;
    // Maps the name of each line inserted by line() to its row ID. A repeated name keeps the last
    // ID.
    QHash<QString, qint64> m_rows;

    qint64 line(const QString &name, const Fixtures::ItemFixture &item, const QString &entryNo, qint64 timestamp,
                const QString &count, const QString &amount, const QString &type, qint64 ledgerId,
                const QString &purchaseRate, qint64 stockId = 0);
    void account(qint64 ledgerId, const QString &entryNo, qint64 timestamp, const QString &amount, const QString &type,
                 const QString &partyNo = QString());
    void bill(qint64 ledgerId, const QString &entryNo, qint64 timestamp, const QString &amount, const QString &type);
    void setBalances(qint64 rowId, int item, int lot);
    void buildSales();
    void buildStockYear();
    void buildDocuments();
    QString rowName(qint64 id) const;
};

void TestDBStockTransactionReports::init()
{
    // Runs before every test function, so no line or account row from an earlier test is left, and
    // m_rows is emptied to match.
    m_path = Fixtures::openFreshCompanyDatabase();
    m_soap = Fixtures::makeItem();
    Fixtures::ItemFields oil;
    oil.name = QStringLiteral("OIL");
    oil.company = QStringLiteral("MARICO");
    oil.purchaseRate = QStringLiteral("100.05");
    oil.openingStock = QStringLiteral("0");
    m_oil = Fixtures::makeItem(oil);
    // Copies SOAP's first lot and zeroes its ID so makeStockLot creates a new lot instead of
    // reusing lot A. The balance is cleared so the copy carries none of lot A's.
    ItemStockDelegate lot = m_soap.stock;
    lot.ID = 0;
    lot.OPENING_STOCK = QStringLiteral("5");
    lot.BALANCE_STOCK.clear();
    lot.BATCH_NO = QStringLiteral("00002");
    m_soapLotB = Fixtures::makeStockLot(lot);
    m_asha = Fixtures::makeLedger(QStringLiteral("ASHA STORES"));
    // RAVI is the party of the purchases and the purchase return; ASHA buys wholesale.
    m_ravi = Fixtures::makeLedger(QStringLiteral("RAVI TRADERS"), LedgerGroupName::SUNDRY_CREDITORS);
    m_rows.clear();
}

// Inserts one stock line through insertStockTransaction and records it under name. A stockId of 0
// falls back to the item's first lot. Every line gets balances of 0, a first discount of 2.5 and
// one free piece, which the free-quantity and field tests rely on.
qint64 TestDBStockTransactionReports::line(const QString &name, const Fixtures::ItemFixture &item,
                                           const QString &entryNo, qint64 timestamp, const QString &count,
                                           const QString &amount, const QString &type, qint64 ledgerId,
                                           const QString &purchaseRate, qint64 stockId)
{
    StockTransactionDelegate r;
    r.LEDGER_ID = ledgerId;
    r.UNIT_ID = item.unitId;
    r.ITEM_ID = item.item.ID;
    r.STOCK_ID = stockId > 0 ? stockId : item.stock.ID;
    r.ENTRY_NO = entryNo;
    r.STOCK_COUNT = count;
    r.BALANCE_STOCK = QStringLiteral("0");
    r.STOCK_SPECIFIC_BALANCE_STOCK = QStringLiteral("0");
    r.PURCHASE_RATE = purchaseRate;
    r.SALE_RATE = item.stock.SALE_RATE;
    r.DISCOUNT_1 = QStringLiteral("2.5");
    r.DISCOUNT_2 = QStringLiteral("0");
    r.FREE_DISCOUNT = QStringLiteral("1");
    r.TRANSACTION_TYPE = type;
    r.TIMESTAMP = timestamp;
    r.AMOUNT = amount;
    // A failed insert aborts the whole run, since every later expectation depends on the line
    // existing.
    if (!DBStockTransaction::instance()->insertStockTransaction(r))
        qFatal("cannot insert the stock line %s", qPrintable(name));
    // Takes the line's ID as the largest in the table, which is the line just inserted as long as
    // IDs grow on each insert.
    const qint64 id = DatabaseProbe::value(m_path, QStringLiteral("SELECT MAX(ID) FROM STOCK_TRANSACTIONS")).toLongLong();
    m_rows.insert(name, id);
    return id;
}

// Writes one account row. A non-empty partyNo turns it into a supplier bill with a fixed bill date
// and exclusive tax; otherwise those fields stay empty text. A null partyNo is stored as empty
// text, not null.
void TestDBStockTransactionReports::account(qint64 ledgerId, const QString &entryNo, qint64 timestamp,
                                            const QString &amount, const QString &type, const QString &partyNo)
{
    AccountTransactionDelegate r;
    r.LEDGER_ID = ledgerId;
    r.CUSTOMER_ID = -1;
    r.LEDGER_TYPE = QStringLiteral("");
    r.AMOUNT = amount;
    r.BALANCE_AMOUNT = amount;
    r.ENTRY_NO = entryNo;
    r.PARTY_NO = partyNo.isNull() ? QStringLiteral("") : partyNo;
    r.BILL_DATE = partyNo.isEmpty() ? QStringLiteral("") : QStringLiteral("01/06/2024");
    r.TIMESTAMP = timestamp;
    r.TRANSACTION_TYPE = type;
    r.REMARK = QStringLiteral("");
    r.TAX_TYPE = partyNo.isEmpty() ? QStringLiteral("") : TaxMode::EXCLUSIVE;
    if (!DBAccountTransaction::instance()->insertAccountTransaction(r))
        qFatal("cannot insert the account row of %s", qPrintable(entryNo));
}

// A sale's bill row and its three tax rows, which share its entry number.
void TestDBStockTransactionReports::bill(qint64 ledgerId, const QString &entryNo, qint64 timestamp,
                                         const QString &amount, const QString &type)
{
    account(ledgerId, entryNo, timestamp, amount, type);
    // Tax rows go to ledgers 2, 3 and 4 under the sale's entry number, so the reports must tell
    // the bill row from them by its transaction type.
    for (qint64 taxLedger : {2, 3, 4})
        account(taxLedger, entryNo, timestamp, QStringLiteral("9.00"), RowKind::TAXES);
}

void TestDBStockTransactionReports::setBalances(qint64 rowId, int item, int lot)
{
    // Overwrites the zero balances line() stored. The item-wide balance is written as text and the
    // lot balance as a number; stockSummary hands both back unchanged.
    QVERIFY(DatabaseProbe::exec(m_path, QStringLiteral("UPDATE STOCK_TRANSACTIONS SET BALANCE_STOCK = '%1', "
                                                       "STOCK_SPECIFIC_BALANCE_STOCK = %2 WHERE ID = %3")
                                            .arg(item)
                                            .arg(lot)
                                            .arg(rowId)));
}

// June 2024, India time. The 23:59, 00:01 and 01:00 lines all fall on 10 June
// in UTC; locally the last two belong to 11 June.
void TestDBStockTransactionReports::buildSales()
{
    // Six sale-kind lines (the return included) fall across two local days, alongside a purchase
    // L7 and a stock issue L8 that the sales queries leave out. RS-2 holds a SOAP and an OIL line,
    // so its per-bill row sums across items.
    const QString sale = TransactionType::RETAIL_SALE;
    line("L1", m_soap, "RS-1", at(10, 10), "-5", "500.00", sale, CASH, "80.00");
    line("L7", m_soap, "P/E-1", at(10, 11), "20", "1600.00", TransactionType::PURCHASE, m_ravi.ID, "80.00");
    line("L2", m_soap, "RS/R-1", at(10, 12), "1", "-100.00", TransactionType::RETAIL_SALE_RETURN, CASH, "80.00");
    line("L8", m_oil, "SI-1", at(10, 13), "-1", "100.05", TransactionType::STOCK_ISSUE, PRODUCTION, "100.05");
    line("L3", m_oil, "WS-1", at(10, 23, 59), "-2", "300.10", TransactionType::WHOLE_SALE, m_asha.ID, "100.05");
    line("L4", m_soap, "RS-2", at(11, 0, 1), "-3", "135.00", sale, CASH, "40.00");
    line("L5", m_oil, "RS-2", at(11, 0, 1), "-1", "150.20", sale, CASH, "100.05");
    line("L6", m_soap, "RS-3", at(11, 1), "-1", "100.00", sale, CASH, "80.00");
}

void TestDBStockTransactionReports::salesGroups_data()
{
    QTest::addColumn<int>("query"); // 0 per day, 1 per day and item, 2 per bill
    QTest::addColumn<qint64>("start");
    QTest::addColumn<qint64>("end");
    QTest::addColumn<QStringList>("expected");

    // 10 June holds L1, L2 and L3. Count is -5+1-2 = -6, sales are 500-100+300.10 = 700.10, and
    // cost is count times purchase rate, -400+80-200.10 = -520.10. Profit is sales plus cost,
    // 180.00.
    const QString day10 = "2024-06-10|SOAP|10:00|-6|700.10|-520.10|180.00";
    // 11 June locally holds L4, L5 and L6. Count is -5, sales are 135+150.20+100 = 385.20, cost is
    // -120-100.05-80 = -300.05, and profit is 85.15.
    const QString day11 = "2024-06-11|SOAP|00:01|-5|385.20|-300.05|85.15";
    QTest::newRow("per day, local dates") << 0 << qint64(0) << qint64(0) << QStringList{day10, day11};
    // A start of 0 switches the range off entirely, so the end at 10:00 on 10 June is ignored.
    QTest::newRow("range start 0 covers all") << 0 << qint64(0) << at(10, 10) << QStringList{day10, day11};
    // Both bounds are inclusive, so the 23:59 line L3 and the 01:00 line L6 stay in.
    QTest::newRow("bounds included") << 0 << at(10, 23, 59) << at(11, 1)
                                     << QStringList{"2024-06-10|OIL|23:59|-2|300.10|-200.10|100.00", day11};
    // Moving each bound 1 ms inward drops L3 and L6 and leaves L4 and L5: count -4, sales 285.20,
    // cost -220.05.
    QTest::newRow("a millisecond short") << 0 << at(10, 23, 59) + 1 << at(11, 1) - 1
                                         << QStringList{"2024-06-11|SOAP|00:01|-4|285.20|-220.05|65.15"};
    // Split by item, 10 June SOAP is L1 with the return L2: count -5+1 = -4, sales 400.00, cost
    // -320.00.
    QTest::newRow("per day and item")
        << 1 << qint64(0) << qint64(0)
        << QStringList{"2024-06-10|SOAP|10:00|-4|400.00|-320.00|80.00", "2024-06-10|OIL|23:59|-2|300.10|-200.10|100.00",
                       "2024-06-11|SOAP|00:01|-4|235.00|-200.00|35.00", "2024-06-11|OIL|00:01|-1|150.20|-100.05|50.15"};
    // One row per entry number and ledger. RS-2 merges its two items, and the return stays a bill
    // of its own with a positive count and cost.
    QTest::newRow("per bill")
        << 2 << qint64(0) << qint64(0)
        << QStringList{"2024-06-10|RS-1/CASH|10:00|-5|500.00|-400.00|100.00",
                       "2024-06-10|RS/R-1/CASH|12:00|1|-100.00|80.00|-20.00",
                       "2024-06-10|WS-1/ASHA STORES|23:59|-2|300.10|-200.10|100.00",
                       "2024-06-11|RS-2/CASH|00:01|-4|285.20|-220.05|65.15",
                       "2024-06-11|RS-3/CASH|01:00|-1|100.00|-80.00|20.00"};
    QTest::newRow("per bill in range") << 2 << at(11, 1) << at(30, 0)
                                       << QStringList{"2024-06-11|RS-3/CASH|01:00|-1|100.00|-80.00|20.00"};
}

void TestDBStockTransactionReports::salesGroups()
{
    QFETCH(int, query);
    QFETCH(qint64, start);
    QFETCH(qint64, end);
    QFETCH(QStringList, expected);
    buildSales();
    DBStockTransaction *db = DBStockTransaction::instance();
    // Query 2 picks the per-bill report; otherwise query 1 asks dailySales to split each day by
    // item.
    const QList<SalesProfitDelegate> rows =
        query == 2 ? db->salesByBill(start, end) : db->dailySales(query == 1, start, end);
    QCOMPARE(describe(rows, query == 2), expected);
}

void TestDBStockTransactionReports::salesReadAmountsAsNumbers()
{
    // Three lines on one day have text amounts of 0.10 and a purchase rate written with a
    // thousands comma, and they must sum as numbers. Sales are 3 x 0.10 = 30 paise, cost is 3 x
    // -1200 = -3600.00, and profit is 0.30 - 3600.00 = -3599.70.
    for (int i = 0; i < 3; ++i)
        line(QString("cent %1").arg(i), m_soap, "RS-1", at(12, 10, i), "-1", "0.10", TransactionType::RETAIL_SALE, CASH,
             "1,200.00");
    const QList<SalesProfitDelegate> rows = DBStockTransaction::instance()->dailySales(false, 0, 0);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(Money::toPaise(rows[0].SALES_AMOUNT), qint64(30));
    QCOMPARE(Money::toPaise(rows[0].COST), qint64(-360000));
    QCOMPARE(Money::toPaise(rows[0].GROSS_PROFIT), qint64(-359970));
    QCOMPARE(rows[0].STOCK_COUNT, QStringLiteral("-3"));
    QCOMPARE(rows[0].FREE_DISCOUNT, QStringLiteral("1"));
    QCOMPARE(rows[0].ITEM_ID, m_soap.item.ID);
}

void TestDBStockTransactionReports::salesNeedTheirItemAndLedger()
{
    line("known", m_soap, "RS-1", at(12, 10), "-1", "45.00", TransactionType::RETAIL_SALE, CASH, "40.00");
    line("no ledger", m_soap, "RS-2", at(12, 11), "-1", "45.00", TransactionType::RETAIL_SALE, 999, "40.00");
    const qint64 orphan =
        line("no item", m_soap, "RS-3", at(12, 12), "-1", "45.00", TransactionType::RETAIL_SALE, CASH, "40.00");
    QVERIFY(DatabaseProbe::exec(m_path, QString("UPDATE STOCK_TRANSACTIONS SET ITEM_ID = 999 WHERE ID = %1").arg(orphan)));
    DBStockTransaction *db = DBStockTransaction::instance();
    // The line on ledger 999 still counts per day, so dailySales needs only the item: 2 lines,
    // 90.00 in sales. salesByBill drops that line as well as the one whose item became 999,
    // leaving RS-1 alone.
    QCOMPARE(describe(db->dailySales(false, 0, 0), false),
             QStringList{"2024-06-12|SOAP|10:00|-2|90.00|-80.00|10.00"});
    QCOMPARE(describe(db->salesByBill(0, 0), true), QStringList{"2024-06-12|RS-1/CASH|10:00|-1|45.00|-40.00|5.00"});
}

// Every line of buildSales gives 1 piece free; a return takes it back.
void TestDBStockTransactionReports::salesNetTheirFreePieces()
{
    buildSales();
    QList<qint64> perDay;
    for (const SalesProfitDelegate &row : DBStockTransaction::instance()->dailySales(false, 0, 0))
        perDay << row.FREE_QUANTITY;
    // 10 June: L1 +1, the return L2 -1 and L3 +1 make 1. 11 June: L4, L5 and L6 make 3. Purchases
    // and issues add nothing.
    QCOMPARE(perDay, (QList<qint64>{1, 3}));
    QList<qint64> perBill;
    for (const SalesProfitDelegate &row : DBStockTransaction::instance()->salesByBill(0, 0))
        perBill << row.FREE_QUANTITY;
    // RS-2 holds two lines and so gets 2.
    QCOMPARE(perBill, (QList<qint64>{1, -1, 1, 2, 1}));
}

// Stock year of SOAP (lot A opening 10, lot B opening 5) and OIL (lot C
// opening 0). In time order: S1 2 Jun, S3 3 Jun (stored last of lot A),
// SA and SB 5 Jun 10:00 (same time), S4 lot B 5 Jun 10:00, S5 OIL 20 Jun.
void TestDBStockTransactionReports::buildStockYear()
{
    const QString sale = TransactionType::RETAIL_SALE;
    // Balances run in time order. After S1 they are 35/30 (opening 10+5, plus 20 on lot A). S3
    // takes 4 to 31/26, SA takes 3 to 28/23 and SB takes 1 to 27/22. S4 then takes lot B from 5 to
    // 4 and SOAP to 26. S3 is inserted after SA and SB, so it has a higher ID but an earlier time.
    setBalances(line("S1", m_soap, "P/E-1", at(2, 11), "20", "800.00", TransactionType::PURCHASE, m_ravi.ID, "40.00"),
                35, 30);
    setBalances(line("SA", m_soap, "RS-1", at(5, 10), "-3", "135.00", sale, CASH, "40.00"), 28, 23);
    setBalances(line("SB", m_soap, "RS-2", at(5, 10), "-1", "45.00", sale, CASH, "40.00"), 27, 22);
    setBalances(line("S3", m_soap, "RS-3", at(3, 10), "-4", "180.00", sale, CASH, "40.00"), 31, 26);
    setBalances(line("S4", m_soap, "RS-4", at(5, 10), "-1", "45.00", sale, CASH, "40.00", m_soapLotB.ID), 26, 4);
    setBalances(line("S5", m_oil, "P/E-2", at(20, 9), "12", "1200.60", TransactionType::PURCHASE, m_ravi.ID, "100.05"),
                12, 12);
}

QString TestDBStockTransactionReports::rowName(qint64 id) const
{
    // Reverse lookup of m_rows. IDs that no helper named print as "row N", so a mismatch still
    // reads clearly.
    return m_rows.key(id, QStringLiteral("row %1").arg(id));
}

void TestDBStockTransactionReports::stockSummaryLatestLine_data()
{
    QTest::addColumn<qint64>("start");
    QTest::addColumn<qint64>("end");
    QTest::addColumn<QStringList>("expected");
    // Lots in ascending ID: SOAP lot A, OIL lot C, SOAP lot B.
    QTest::newRow("latest by time, then id") << qint64(1) << at(5, 23, 59) << QStringList{"SB 27 22", "S4 26 4"};
    // Ending 1 ms before 10:00 on 5 June leaves S3 of 3 June as lot A's latest line, while lot B
    // has no line yet.
    QTest::newRow("back-dated line is the latest before") << qint64(1) << at(5, 10) - 1 << QStringList{"S3 31 26"};
    QTest::newRow("end on the shared time takes both") << qint64(1) << at(5, 10) << QStringList{"SB 27 22", "S4 26 4"};
    // Before S1 no lot has a line, and a lot without a line in range gives no row at all.
    QTest::newRow("lot before its first line") << qint64(1) << at(2, 11) - 1 << QStringList{};
    // With start 0 there is no range, so OIL's S5 of 20 June joins between the SOAP lots, in lot
    // ID order.
    QTest::newRow("no range") << qint64(0) << qint64(0) << QStringList{"SB 27 22", "S5 12 12", "S4 26 4"};
    // From 20 June on only S5 is in range, and SOAP's lots, whose lines are all earlier, give
    // nothing.
    QTest::newRow("range start") << at(20, 0) << at(30, 0) << QStringList{"S5 12 12"};
}

void TestDBStockTransactionReports::stockSummaryLatestLine()
{
    QFETCH(qint64, start);
    QFETCH(qint64, end);
    QFETCH(QStringList, expected);
    buildStockYear();
    // Both values of the first argument must give the same rows for these data.
    for (bool firstDate : {false, true}) {
        QStringList found;
        for (const StockReportDelegate &r : DBStockTransaction::instance()->stockSummary(firstDate, start, end))
            found << QStringLiteral("%1 %2 %3")
                         .arg(rowName(r.stock.ID), r.stock.BALANCE_STOCK, r.stock.STOCK_SPECIFIC_BALANCE_STOCK);
        QCOMPARE(found, expected);
    }
}

void TestDBStockTransactionReports::stockSummaryFields()
{
    buildStockYear();
    // Up to 12:00 on 2 June only S1 exists.
    const QList<StockReportDelegate> rows = DBStockTransaction::instance()->stockSummary(false, 1, at(2, 12));
    QCOMPARE(rows.size(), 1);
    const StockReportDelegate &r = rows[0];
    const qint64 id = m_rows.value("S1");
    // The account part carries the stock line's own ID and amount. buildStockYear writes no
    // account row, so PARTY_NO comes back empty.
    QCOMPARE(r.account.ID, id);
    QCOMPARE(r.account.LEDGER_NAME, QStringLiteral("RAVI TRADERS"));
    QCOMPARE(r.account.AMOUNT, QStringLiteral("800.00"));
    QCOMPARE(r.account.ENTRY_NO, QStringLiteral("P/E-1"));
    QCOMPARE(r.account.TIMESTAMP, at(2, 11));
    QCOMPARE(r.account.TRANSACTION_TYPE, TransactionType::PURCHASE);
    QVERIFY(r.account.PARTY_NO.isEmpty());
    QCOMPARE(r.stock.ID, id);
    QCOMPARE(r.stock.ITEM_ID, m_soap.item.ID);
    QCOMPARE(r.stock.STOCK_ID, m_soap.stock.ID);
    QCOMPARE(r.stock.UNIT_ID, m_soap.unitId);
    QCOMPARE(r.stock.ITEM_NAME, QStringLiteral("SOAP"));
    QCOMPARE(r.stock.UNIT_NAME, QStringLiteral("PCS"));
    QCOMPARE(r.stock.LEDGER_NAME, QStringLiteral("RAVI TRADERS"));
    QCOMPARE(r.stock.STOCK_COUNT, QStringLiteral("20"));
    QCOMPARE(r.stock.PURCHASE_RATE, QStringLiteral("40.00"));
    QCOMPARE(r.stock.SALE_RATE, QStringLiteral("45.00"));
    QCOMPARE(r.stock.DISCOUNT_1, QStringLiteral("2.5"));
    QCOMPARE(r.stock.FREE_DISCOUNT, QStringLiteral("1"));
    QCOMPARE(r.stock.BALANCE_STOCK, QStringLiteral("35"));
    QCOMPARE(r.stock.STOCK_SPECIFIC_BALANCE_STOCK, QStringLiteral("30"));
    // Neither MRP is filled by stockSummary, and DISCOUNT_2 comes back empty although line()
    // stored "0".
    QVERIFY(r.stock.MRP.isEmpty());
    QVERIFY(r.stock.DISCOUNT_2.isEmpty());
    // item.ID is the stock line's ID as well; the item's own ID is in stock.ITEM_ID.
    QCOMPARE(r.item.ID, id);
    QCOMPARE(r.item.STOCK_ID, m_soap.stock.ID);
    QCOMPARE(r.item.ITEM_NAME, QStringLiteral("SOAP"));
    QCOMPARE(r.item.COMPANY_NAME, QStringLiteral("HUL"));
    QCOMPARE(r.item.UNIT_NAME, QStringLiteral("PCS"));
    QCOMPARE(r.item.PURCHASE_RATE, QStringLiteral("40.00"));
    QCOMPARE(r.item.BALANCE_STOCK, QStringLiteral("35"));
    QVERIFY(r.item.MRP.isEmpty());
}

// A purchase and its return on RAVI, a retail sale of two lines and a
// wholesale sale each with three tax rows, a stock issue.
void TestDBStockTransactionReports::buildDocuments()
{
    line("P/E-1 SOAP", m_soap, "P/E-1", at(2, 11), "20", "800.00", TransactionType::PURCHASE, m_ravi.ID, "40.00");
    // The purchase's account row carries party number INV-77 and a negative amount.
    account(m_ravi.ID, "P/E-1", at(2, 11), "-800.00", TransactionType::PURCHASE, "INV-77");
    bill(CASH, "RS-1", at(3, 10), "180.00", TransactionType::RETAIL_SALE);
    line("RS-1 SOAP", m_soap, "RS-1", at(3, 10), "-3", "135.00", TransactionType::RETAIL_SALE, CASH, "40.00");
    line("RS-1 OIL", m_oil, "RS-1", at(3, 10), "-1", "45.00", TransactionType::RETAIL_SALE, CASH, "100.05");
    bill(m_asha.ID, "WS-1", at(4, 15), "300.00", TransactionType::WHOLE_SALE);
    line("WS-1 OIL", m_oil, "WS-1", at(4, 15), "-2", "300.00", TransactionType::WHOLE_SALE, m_asha.ID, "100.05");
    // The stock issue has a plain account row with no tax rows.
    line("SI-1 SOAP", m_soap, "SI-1", at(5, 9), "-1", "40.00", TransactionType::STOCK_ISSUE, PRODUCTION, "40.00");
    account(PRODUCTION, "SI-1", at(5, 9), "40.00", TransactionType::STOCK_ISSUE);
    line("P/R-1 SOAP", m_soap, "P/R-1", at(7, 9), "-2", "80.00", TransactionType::PURCHASE_RETURN, m_ravi.ID, "40.00");
    account(m_ravi.ID, "P/R-1", at(7, 9), "80.00", TransactionType::PURCHASE_RETURN, "INV-77");
}

void TestDBStockTransactionReports::stockReportSelection_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<qint64>("start");
    QTest::addColumn<qint64>("end");
    QTest::addColumn<QString>("ledger");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("expected");

    // Newest first, and Purchase also takes purchase returns.
    const QStringList purchases = {"P/R-1 SOAP", "P/E-1 SOAP"};
    // RS-1's two lines share a time, and OIL, inserted later, comes before SOAP.
    const QStringList sales = {"WS-1 OIL", "RS-1 OIL", "RS-1 SOAP"};
    // Each line once, with its bill row: the tax rows share a sale's number
    // but are no bill of it.
    const QStringList everyLine = {"P/R-1 SOAP", "SI-1 SOAP", "WS-1 OIL", "RS-1 OIL", "RS-1 SOAP", "P/E-1 SOAP"};
    const qint64 none = 0;

    QTest::newRow("purchases and returns, newest first") << "Purchase" << none << none << "" << "" << purchases;
    // Kind matches regardless of case.
    QTest::newRow("kind in any case") << "purchase" << none << none << "" << "" << purchases;
    QTest::newRow("sales without their tax rows") << "Sale" << none << none << "" << "" << sales;
    QTest::newRow("no kind: once per line") << "" << none << none << "" << "" << everyLine;
    // ProfitAndLoss selects the same rows as an empty kind.
    QTest::newRow("profit and loss: no kind filter") << "ProfitAndLoss" << none << none << "" << "" << everyLine;
    QTest::newRow("ledger") << "" << none << none << "RAVI TRADERS" << "" << purchases;
    QTest::newRow("ledger and kind") << "Sale" << none << none << "CASH" << "" << QStringList{"RS-1 OIL", "RS-1 SOAP"};
    QTest::newRow("bounds included") << "Sale" << at(3, 10) << at(4, 15) << "" << "" << sales;
    QTest::newRow("a millisecond short") << "Sale" << at(3, 10) << at(4, 15) - 1 << "" << ""
                                         << QStringList{"RS-1 OIL", "RS-1 SOAP"};
    // As in the sales reports, a start of 0 ignores the end given.
    QTest::newRow("range start 0 is no range") << "Sale" << none << at(3, 10) << "" << "" << sales;
    // Search matches whole values of the ledger name, entry number, transaction type or item ID.
    // Part of a name, such as RAVI, matches nothing.
    QTest::newRow("search ledger name") << "" << none << none << "" << "RAVI TRADERS" << purchases;
    QTest::newRow("search entry number") << "Sale" << none << none << "" << "RS-1" << QStringList{"RS-1 OIL", "RS-1 SOAP"};
    QTest::newRow("search account kind") << "" << none << none << "" << "WholeSale" << QStringList{"WS-1 OIL"};
    // The test replaces <SOAP> with SOAP's item ID, which is known only at run time.
    QTest::newRow("search item id") << "Purchase" << none << none << "" << "<SOAP>" << purchases;
    QTest::newRow("search is a whole value") << "" << none << none << "" << "RAVI" << QStringList{};
    QTest::newRow("search naming nothing") << "Sale" << none << none << "" << "NOBODY" << QStringList{};
}

void TestDBStockTransactionReports::stockReportSelection()
{
    QFETCH(QString, kind);
    QFETCH(qint64, start);
    QFETCH(qint64, end);
    QFETCH(QString, ledger);
    QFETCH(QString, search);
    QFETCH(QStringList, expected);
    buildDocuments();
    // ledgersExact resolves the name to an ID; 0 means no ledger filter.
    const qint64 ledgerId = ledger.isEmpty() ? 0 : DBLedger::instance()->ledgersExact(ledger).value(0).ID;
    search.replace(QStringLiteral("<SOAP>"), QString::number(m_soap.item.ID));
    QStringList found;
    for (const StockReportDelegate &r : DBStockTransaction::instance()->stockReport(kind, start, end, ledgerId, search))
        found << rowName(r.stock.ID);
    QCOMPARE(found, expected);
}

void TestDBStockTransactionReports::stockReportFields()
{
    buildDocuments();
    const QList<StockReportDelegate> rows =
        DBStockTransaction::instance()->stockReport(TransactionType::PURCHASE, 0, 0, m_ravi.ID, QStringLiteral("P/E-1"));
    QCOMPARE(rows.size(), 1);
    const StockReportDelegate &r = rows[0];
    const qint64 id = m_rows.value("P/E-1 SOAP");
    QCOMPARE(r.account.ID, id);
    QCOMPARE(r.account.LEDGER_NAME, QStringLiteral("RAVI TRADERS"));
    // This is the stock line's 800.00, not the account row's -800.00.
    QCOMPARE(r.account.AMOUNT, QStringLiteral("800.00"));
    QCOMPARE(r.account.ENTRY_NO, QStringLiteral("P/E-1"));
    QCOMPARE(r.account.TIMESTAMP, at(2, 11));
    QCOMPARE(r.account.TRANSACTION_TYPE, TransactionType::PURCHASE);
    // These three come from the account row written with INV-77, whereas stockSummary left
    // PARTY_NO empty.
    QCOMPARE(r.account.PARTY_NO, QStringLiteral("INV-77"));
    QCOMPARE(r.account.BILL_DATE, QStringLiteral("01/06/2024"));
    QCOMPARE(r.account.TAX_TYPE, TaxMode::EXCLUSIVE);
    // This report fills neither the account part's LEDGER_ID nor its BALANCE_AMOUNT.
    QCOMPARE(r.account.LEDGER_ID, qint64(0));
    QVERIFY(r.account.BALANCE_AMOUNT.isEmpty());
    QCOMPARE(r.stock.ID, id);
    // Unlike stockSummary, this report fills MRP.
    QCOMPARE(r.stock.MRP, QStringLiteral("50.00"));
    QCOMPARE(r.stock.STOCK_COUNT, QStringLiteral("20"));
    QCOMPARE(r.stock.DISCOUNT_1, QStringLiteral("2.5"));
    QCOMPARE(r.stock.LEDGER_NAME, QStringLiteral("RAVI TRADERS"));
    QCOMPARE(r.stock.UNIT_NAME, QStringLiteral("PCS"));
    QCOMPARE(r.stock.STOCK_ID, m_soap.stock.ID);
    QVERIFY(r.stock.DISCOUNT_2.isEmpty());
    QCOMPARE(r.item.ID, id);
    QCOMPARE(r.item.ITEM_NAME, QStringLiteral("SOAP"));
    QCOMPARE(r.item.COMPANY_NAME, QStringLiteral("HUL"));
    QCOMPARE(r.item.MRP, QStringLiteral("50.00"));
    QCOMPARE(r.item.STOCK_ID, m_soap.stock.ID);
}

// The short lines of the purchase and sale reports are stockReport's lines,
// field for field and in its order, also where a line lost its bill row,
// lot, ledger, unit or its item's company.
void TestDBStockTransactionReports::reportLinesAreStockReportsLines_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<qint64>("start");
    QTest::addColumn<qint64>("end");
    QTest::addColumn<QString>("broken");
    QTest::addColumn<int>("count");

    const qint64 none = 0;
    QTest::newRow("purchases and returns") << "Purchase" << none << none << "" << 2;
    QTest::newRow("sales") << "Sale" << none << none << "" << 3;
    QTest::newRow("every kind") << "" << none << none << "" << 6;
    QTest::newRow("bounds included") << "Sale" << at(3, 10) << at(4, 15) << "" << 3;
    QTest::newRow("a millisecond short") << "Sale" << at(3, 10) << at(4, 15) - 1 << "" << 2;
    // % is taken as a literal kind, not as a wildcard, so it selects nothing.
    QTest::newRow("a wildcard is a letter") << "%" << none << none << "" << 0;
    // Retyping WS-1's bill row drops its one line, so a sale line needs a bill row of its own
    // kind: 3 lines become 2.
    QTest::newRow("a line without its bill row") << "Sale" << none << none << "UPDATE ACCOUNT_TRANSACTIONS SET "
                                                    "TRANSACTION_TYPE = 'Other' WHERE ENTRY_NO = 'WS-1' AND "
                                                    "TRANSACTION_TYPE = 'WholeSale'" << 2;
    // With its lot gone, SI-1 drops out and 6 lines become 5.
    QTest::newRow("a lot gone") << "" << none << none << "UPDATE STOCK_TRANSACTIONS SET STOCK_ID = 999 WHERE "
                                                         "ENTRY_NO = 'SI-1'" << 5;
    // Only P/E-1 remains of the two purchase-side lines.
    QTest::newRow("a ledger gone") << "Purchase" << none << none << "UPDATE STOCK_TRANSACTIONS SET LEDGER_ID = 999 "
                                                                   "WHERE ENTRY_NO = 'P/R-1'" << 1;
    // Both RS-1 lines lose their unit, which leaves WS-1 alone.
    QTest::newRow("a unit gone") << "Sale" << none << none << "UPDATE STOCK_TRANSACTIONS SET UNIT_ID = 999 WHERE "
                                                             "ENTRY_NO = 'RS-1'" << 1;
    // Both OIL lines, RS-1 OIL and WS-1 OIL, drop, so 6 become 4.
    QTest::newRow("a company gone") << "" << none << none << "UPDATE ITEMS SET COMPANY_ID = 999 WHERE ITEM_NAME = "
                                                           "'OIL'" << 4;
}

void TestDBStockTransactionReports::reportLinesAreStockReportsLines()
{
    QFETCH(QString, kind);
    QFETCH(qint64, start);
    QFETCH(qint64, end);
    QFETCH(QString, broken);
    QFETCH(int, count);
    buildDocuments();
    // The breaking SQL runs after the documents exist and before either report is read, so both
    // reports see the same damage.
    if (!broken.isEmpty())
        QVERIFY(DatabaseProbe::exec(m_path, broken));
    DBStockTransaction *db = DBStockTransaction::instance();
    QStringList expected;
    // stockReport with ledger 0 and an empty search is the reference, and reportLines must give
    // the same fields in the same order.
    for (const StockReportDelegate &r : db->stockReport(kind, start, end, 0, QString()))
        expected << QStringList{QString::number(r.stock.ID), QString::number(r.stock.TIMESTAMP), r.stock.ENTRY_NO,
                                r.stock.TRANSACTION_TYPE, r.item.ITEM_NAME, r.item.COMPANY_NAME, r.stock.LEDGER_NAME,
                                r.stock.STOCK_COUNT, r.stock.DISCOUNT_1, r.stock.AMOUNT}
                        .join(QLatin1Char('|'));
    QStringList found;
    for (const StockReportLine &r : db->reportLines(kind, start, end))
        found << QStringList{QString::number(r.ID), QString::number(r.TIMESTAMP), r.ENTRY_NO, r.TRANSACTION_TYPE,
                             r.ITEM_NAME, r.COMPANY_NAME, r.LEDGER_NAME, r.STOCK_COUNT, r.DISCOUNT_1, r.AMOUNT}
                     .join(QLatin1Char('|'));
    QCOMPARE(found, expected);
    // The count keeps both reports from passing by being empty or equally wrong.
    QCOMPARE(found.size(), count);
}

void TestDBStockTransactionReports::hostileTextsAreOnlyValues()
{
    buildDocuments();
    DBStockTransaction *db = DBStockTransaction::instance();
    // Quote-breaking and statement-ending texts, given first as kind and then as search, must
    // match nothing, as any text naming no row would.
    for (const QString &text : {QStringLiteral("x\" OR \"1\"=\"1"), QStringLiteral("x' OR '1'='1"),
                                QStringLiteral("\"; DROP TABLE STOCK_TRANSACTIONS;--")}) {
        QVERIFY(db->stockReport(text, 0, 0, 0, QString()).isEmpty());
        QVERIFY(db->stockReport(QString(), 0, 0, 0, text).isEmpty());
    }
    // The table still holds buildDocuments's six lines, so none of the texts ran as a statement.
    QCOMPARE(DatabaseProbe::value(m_path, "SELECT COUNT(*) FROM STOCK_TRANSACTIONS").toInt(), 6);
}

void TestDBStockTransactionReports::salesProfitReaderDefaults()
{
    // The record holds only SALES_AMOUNT and TRANSACTION_DATE. The other fields fall back to zero
    // or empty, the date text is read as an ISO date, and an empty record gives an invalid date.
    QSqlRecord record;
    QSqlField sales(QStringLiteral("SALES_AMOUNT"), QVariant::Double);
    sales.setValue(12.5);
    record.append(sales);
    QSqlField date(QStringLiteral("TRANSACTION_DATE"), QVariant::String);
    date.setValue(QStringLiteral("2024-06-11"));
    record.append(date);
    const SalesProfitDelegate r = DBStockTransaction::readSalesProfit(record);
    QCOMPARE(r.TRANSACTION_DATE, QDate(2024, 6, 11));
    QCOMPARE(r.SALES_AMOUNT, 12.5);
    QCOMPARE(r.COST, 0.0);
    QCOMPARE(r.ITEM_ID, qint64(0));
    QVERIFY(r.ENTRY_NO.isEmpty() && r.LEDGER_NAME.isEmpty() && r.STOCK_COUNT.isEmpty());
    QVERIFY(!DBStockTransaction::readSalesProfit(QSqlRecord()).TRANSACTION_DATE.isValid());
}

VORNDAL_TEST_MAIN_CORE(TestDBStockTransactionReports)
#include "tst_dbstocktransactionreports.moc"
