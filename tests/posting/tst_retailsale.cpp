/*
 * Exercises Transaction::postRetailSale end to end against a fresh company database holding a
 * default fixture item and a second item named OIL with 20 in opening stock. Each test posts one
 * or more bills, through the sell helper or directly, then reads back account rows, stock rows,
 * ledger totals, lot balances, the audit trail or log entries through PostingTestSupport helpers.
 * Failure tests break the posting with injected SQLite triggers, a deleted ledger, a held read
 * lock or an already open transaction. They then compare a full database dump taken before the
 * attempt with one taken after, to prove that no part of the bill was written.
 */
#include "Constants.h"
#include "DBAccountTransaction.h"
#include "DBManager.h"
#include "Logger.h"
#include "LoggerFile.h"
#include "PostingTestSupport.h"
#include "Transaction.h"

#include <QSqlDatabase>
#include <QSqlQuery>

using namespace PostingTest;

class TestRetailSale : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void retailSaleRoad();
    void logLines();
    void logWrittenOutOncePerBill();
    void runningBalancesOverSeveralSales();
    void emptyItemList();
    void taxFigures_data();
    void taxFigures();
    void twoLinesOfOneLot();
    void freeQuantityChangesNoBalance();
    void itemBalanceSumsItsLots();
    void backDatedSaleMovesLaterRows();
    void refusedLines_data();
    void refusedLines();
    void missingDefaultLedger_data();
    void missingDefaultLedger();
    void failureInjected_data();
    void failureInjected();
    void failedBegin();
    void failedCommit();
    void hostileTexts();
    void typedCustomerIsStoredWithTheBill_data();
    void typedCustomerIsStoredWithTheBill();

private:
    // Database file of the current test; init creates a new one before every test, so rows and IDs
    // start over each time.
    QString m_path;
    // Default item; the stock rows show its lot starting at 10 with rates 40.00 and 45.00.
    Fixtures::ItemFixture m_soap;
    Fixtures::ItemFixture m_oil;
    // Posts in INCLUSIVE mode with no customer (-1) and an empty remark, passing half as both CGST
    // and SGST, and returns only whether the bill was stored.
    bool sell(const QString &billNo, qint64 timestamp, const QList<TransactionItemDelegate> &lines,
              const QString &amount = "100", const QString &gst = "10", const QString &half = "5");
};

void TestRetailSale::init()
{
    m_path = Fixtures::openFreshCompanyDatabase();
    m_soap = Fixtures::makeItem();
    Fixtures::ItemFields oil;
    oil.name = "OIL";
    oil.purchaseRate = "100.00";
    oil.saleRate = "120.00";
    oil.openingStock = "20";
    m_oil = Fixtures::makeItem(oil);
}

bool TestRetailSale::sell(const QString &billNo, qint64 timestamp, const QList<TransactionItemDelegate> &lines,
                          const QString &amount, const QString &gst, const QString &half)
{
    return Transaction::instance()->postRetailSale(lines, amount, gst, half, half, billNo, -1, timestamp, "",
                                                   TaxMode::INCLUSIVE).stored();
}

void TestRetailSale::retailSaleRoad()
{
    TransactionItemDelegate soap = Fixtures::itemLine(m_soap, "2", "90");
    soap.purchaseRate = "1.00"; // the lot's rates are stored, not the line's
    soap.saleRate = "2.00";
    soap.discount1 = "5";
    soap.discount2 = "2";
    // Three OIL at 1090, so the bill's 1180.00 is 90 + 1090.
    const TransactionItemDelegate oil = Fixtures::itemLine(m_oil, "3", "1090");
    const int auditBefore = count(m_path, "AUDIT_TRAIL_TABLE");

    // Customer id 5 is stored on the cash row only; the three tax rows carry -1.
    QVERIFY(Transaction::instance()->postRetailSale({soap, oil}, "1180.00", "180", "90.00", "90", "RS-1", 5, at(3),
                                                    "thanks", TaxMode::INCLUSIVE));

    // By name and amount, ledger 1 is cash and ledgers 2, 3 and 4 take the 180, 90 and 90 of tax.
    // The tax rows repeat the bill number in the next column, where the cash row has it empty, and
    // "90" is stored as "90.00".
    QCOMPARE(accountRows(m_path),
             (QList<QVariantList>{
                 {1, 5, "Cash In Hand", "1180.00", "RS-1", "", "", at(3), "1180.00", "RetailSale", "0", "thanks",
                  "INCLUSIVE"},
                 {2, -1, "Duties and Taxes", "180.00", "RS-1", "RS-1", "", at(3), "180.00", "Taxes", "0", "", ""},
                 {3, -1, "Duties and Taxes", "90.00", "RS-1", "RS-1", "", at(3), "90.00", "Taxes", "0", "", ""},
                 {4, -1, "Duties and Taxes", "90.00", "RS-1", "RS-1", "", at(3), "90.00", "Taxes", "0", "", ""}}));
    QCOMPARE(totals(m_path, 1), (QVariantList{"1180.00", "0.00"}));
    QCOMPARE(totals(m_path, 2), (QVariantList{"180.00", "0.00"}));
    QCOMPARE(totals(m_path, 3), (QVariantList{"90.00", "0.00"}));
    QCOMPARE(totals(m_path, 4), (QVariantList{"90.00", "0.00"}));
    // Per stock row: the quantity as a negative count, the item balance after the sale as text and
    // as an integer, the lot's rates, both discounts, the free quantity, the bill number, the
    // type, the time and the line amount.
    QCOMPARE(stockRows(m_path),
             (QList<QVariantList>{{1, m_soap.unitId, m_soap.item.ID, m_soap.stock.ID, "-2", "8", 8, "40.00", "45.00",
                                   "5", "2", "0", "RS-1", "RetailSale", at(3), "90.00"},
                                  {1, m_oil.unitId, m_oil.item.ID, m_oil.stock.ID, "-3", "17", 17, "100.00", "120.00",
                                   "0", "0", "0", "RS-1", "RetailSale", at(3), "1090.00"}}));
    QCOMPARE(lotBalance(m_path, m_soap.stock.ID), QStringLiteral("8"));
    QCOMPARE(lotBalance(m_path, m_oil.stock.ID), QStringLiteral("17"));
    // Four account rows, two stock rows, two lots and four ledgers changed.
    QCOMPARE(count(m_path, "AUDIT_TRAIL_TABLE") - auditBefore, 12);
    VERIFY_BALANCES_CONSISTENT(m_path);
}

void TestRetailSale::logLines()
{
    // EXCLUSIVE mode and customer 12, so the info line must show both exactly as they were given.
    QVERIFY(Transaction::instance()->postRetailSale({Fixtures::itemLine(m_soap, "2", "90")}, "106.20", "16.20", "8.10",
                                                    "8.10", "RS-7", 12, at(3), "", TaxMode::EXCLUSIVE));
    QStringList info;
    QStringList debug;
    // Level 4 entries are gathered as info and level 2 as debug; entries at other levels are
    // ignored.
    for (const LogEntry &entry : Logger::instance()->entries()) {
        if (entry.level == 4)
            info << entry.text;
        else if (entry.level == 2)
            debug << entry.text;
    }
    QVERIFY(info.contains("RetailSale - billNo: RS-7 Customer Id: 12 Total amount: 106.20 Tax Type: EXCLUSIVE"));
    // On failure QVERIFY2 prints every debug line, so a change in the logged format is easy to
    // spot.
    QVERIFY2(debug.contains(QStringLiteral("RetailSale - Stock Amount: 90.00 stock ledger id: 1 Total amount: %1 bill "
                                           "Number: RS-7 StockCount: -2 BalanceStock: 8 stockId: %2 PurchaseRate: "
                                           "40.00 SaleRate: 45.00")
                                .arg(m_soap.item.ID)
                                .arg(m_soap.stock.ID)),
             qPrintable(debug.join('\n')));
}

namespace {

// The size of the log file on disk as each entry reaches the observers.
class FileSizeAtEachLine : public LoggerObserver
{
public:
    // Records the file's size each time an entry is dispatched, which shows whether earlier
    // entries have reached the disk yet.
    explicit FileSizeAtEachLine(const QString &path)
        : LoggerObserver(0)
        , m_path(path)
    {
    }
    // QFileInfo reads the size afresh on each call, and the entry's contents are not used.
    void write(const LogEntry &) override { sizes << QFileInfo(m_path).size(); }
    QList<qint64> sizes;

private:
    QString m_path;
};

} // namespace

// A bill's log lines reach the disk together, at its end, not one write
// for each line.
void TestRetailSale::logWrittenOutOncePerBill()
{
    const QString path = TestSupport::rootPath() + "/flush-test.log";
    QFile::remove(path);
    LoggerFile file(path, 0, 2048, 5, true);
    FileSizeAtEachLine sizes(path);
    Logger::instance()->addObserver(&file);
    Logger::instance()->addObserver(&sizes);
    // An entry logged before the bill gives a nonzero baseline size on disk to compare against.
    Logger::instance()->log(4, "before the bill", 0);
    const qint64 before = QFileInfo(path).size();
    // Three lines, two of them from the same lot, so three stock debug lines are logged along with
    // the bill's line.
    const bool posted = Transaction::instance()->postRetailSale(
        {Fixtures::itemLine(m_soap, "1", "45"), Fixtures::itemLine(m_soap, "1", "45"), Fixtures::itemLine(m_oil, "1", "120")},
        "210", "32.04", "16.02", "16.02", "RS-1", -1, at(3), "", TaxMode::INCLUSIVE).stored();
    // Both observers are removed before any check, so a failed QVERIFY cannot leave them attached
    // to the shared Logger with dangling stack objects.
    Logger::instance()->removeObserver(&sizes);
    Logger::instance()->removeObserver(&file);
    QVERIFY(posted);
    QVERIFY(before > 0);
    // The bill's line and its three stock lines, none on disk yet as each
    // is logged.
    QCOMPARE(sizes.sizes.size(), 5);
    // mid(1) drops the size seen by the "before the bill" entry, leaving the four bill entries.
    QCOMPARE(sizes.sizes.mid(1), (QList<qint64>{before, before, before, before}));
    // Read once the observers are gone, the file must hold every bill line, so they were written
    // out at the bill's end.
    const QString written = QString::fromLatin1(TestSupport::readFile(path));
    QVERIFY(written.contains("RetailSale - billNo: RS-1"));
    QCOMPARE(written.count("RetailSale - Stock Amount: "), 3);
}

void TestRetailSale::runningBalancesOverSeveralSales()
{
    // Running balances add up: cash 100.50 + 200.25 = 300.75, GST 10.50 + 20 = 30.50, CGST 5.25 +
    // 10 = 15.25.
    QVERIFY(sell("RS-1", at(3), {Fixtures::itemLine(m_soap, "2", "90")}, "100.50", "10.50", "5.25"));
    QVERIFY(sell("RS-2", at(4), {Fixtures::itemLine(m_soap, "3", "135")}, "200.25", "20", "10"));
    QCOMPARE(accountRows(m_path, "LEDGER_ID = 1 AND ID > 1").value(1).value(8).toString(), QStringLiteral("300.75"));
    QCOMPARE(accountRows(m_path, "LEDGER_ID = 2").value(1).value(8).toString(), QStringLiteral("30.50"));
    QCOMPARE(accountRows(m_path, "LEDGER_ID = 3").value(1).value(8).toString(), QStringLiteral("15.25"));
    QCOMPARE(totals(m_path, 1), (QVariantList{"300.75", "0.00"}));
    // Second stock row: 3 more leave the lot, so 10 - 2 - 3 = 5, as text and as an integer.
    QCOMPARE(stockRows(m_path).value(1).mid(4, 3), (QVariantList{"-3", "5", 5}));
    QCOMPARE(lotBalance(m_path, m_soap.stock.ID), QStringLiteral("5"));
    VERIFY_BALANCES_CONSISTENT(m_path);
}

void TestRetailSale::emptyItemList()
{
    // An empty line list still posts a bill: four account rows are written and no stock row.
    QVERIFY(sell("RS-1", at(3), {}));
    QCOMPARE(accountRows(m_path).size(), 4);
    QCOMPARE(count(m_path, "STOCK_TRANSACTIONS"), 0);
    VERIFY_BALANCES_CONSISTENT(m_path);
}

// The figures as the sale screen hands them over: amounts are read to the
// paisa, CGST and SGST must be the halves of the GST (the odd paisa on
// CGST), and a figure that is no amount refuses the bill before anything is
// written, naming the figure in the log.
void TestRetailSale::taxFigures_data()
{
    QTest::addColumn<QStringList>("figures"); // amount, GST, CGST, SGST
    QTest::addColumn<QStringList>("stored");  // the four as stored; empty: refused
    QTest::addColumn<QString>("reason");
    QTest::newRow("zero") << QStringList{"100", "0", "0", "0"} << QStringList{"100.00", "0.00", "0.00", "0.00"}
                          << QString();
    QTest::newRow("empty") << QStringList{"100", "", "", ""} << QStringList{"100.00", "0.00", "0.00", "0.00"}
                           << QString();
    // Commas in Indian digit grouping are accepted: "1,234.5" is stored as 1234.50, with 617.25 on
    // each half.
    QTest::newRow("grouped") << QStringList{"1,18,000.50", "1,234.5", "617.25", "617.25"}
                             << QStringList{"118000.50", "1234.50", "617.25", "617.25"} << QString();
    QTest::newRow("odd paisa on CGST") << QStringList{"100", "0.01", "0.01", "0"}
                                       << QStringList{"100.00", "0.01", "0.01", "0.00"} << QString();
    // Exactly half a paisa rounds up even for a figure this large: .435 is stored as .44.
    QTest::newRow("half paisa above a crore") << QStringList{"760238523.435", "0", "0", "0"}
                                              << QStringList{"760238523.44", "0.00", "0.00", "0.00"} << QString();
    QTest::newRow("GST not a number") << QStringList{"100", "abc", "0", "0"} << QStringList() << "the GST \"abc\"";
    QTest::newRow("amount with a letter O") << QStringList{"1,180.0O", "180", "90", "90"} << QStringList()
                                            << "the amount \"1,180.0O\"";
    // Exponent notation is refused even though 5e0 equals 5.
    QTest::newRow("SGST in exponent form") << QStringList{"100", "10", "5", "5e0"} << QStringList() << "the SGST";
    QTest::newRow("halves do not add up") << QStringList{"100", "10", "5", "4.99"} << QStringList()
                                          << "not the halves of the GST 10.00";
    // 10.01 splits as 5.01 on CGST and 5.00 on SGST, so 5 and 5.01 are refused and the message
    // names the expected pair.
    QTest::newRow("odd paisa on SGST") << QStringList{"100", "10.01", "5", "5.01"} << QStringList()
                                       << "not the halves of the GST 10.01 (5.01 and 5.00)";
}

void TestRetailSale::taxFigures()
{
    QFETCH(QStringList, figures);
    QFETCH(QStringList, stored);
    QFETCH(QString, reason);
    // The dump is taken before posting so that a refused bill can be shown to leave the file
    // unchanged.
    const QString before = DatabaseProbe::dump(m_path);
    // Only the entries logged after this count are searched for the refusal.
    const int logged = Logger::instance()->entries().size();
    const bool posted = Transaction::instance()->postRetailSale({Fixtures::itemLine(m_soap, "2", "90")}, figures[0],
                                                                figures[1], figures[2], figures[3], "RS-1", -1, at(3),
                                                                "", TaxMode::INCLUSIVE).stored();
    QCOMPARE(posted, !stored.isEmpty());
    if (!posted) {
        // The stock did not leave either.
        QCOMPARE(DatabaseProbe::dump(m_path), before);
        QStringList errors;
        for (const LogEntry &entry : Logger::instance()->entries().mid(logged)) {
            // Level 6 entries are gathered as errors: the first must name the bad figure and the
            // last must say the bill was not saved.
            if (entry.level == 6)
                errors << entry.text;
        }
        QVERIFY2(!errors.isEmpty() && errors.first().contains(reason), qPrintable(errors.join('\n')));
        QCOMPARE(errors.last(), QStringLiteral("RetailSale RS-1 not saved"));
        return;
    }
    const QList<QVariantList> rows = accountRows(m_path);
    QCOMPARE(rows.size(), 4);
    // Row i is on ledger i + 1, and that ledger's first total equals the stored figure because
    // this is the only bill.
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(rows[i].value(3).toString(), stored[i]);
        QCOMPARE(totals(m_path, i + 1).value(0).toString(), stored[i]);
    }
    VERIFY_BALANCES_CONSISTENT(m_path);
}

void TestRetailSale::twoLinesOfOneLot()
{
    // Two lines from one lot: the second row's balance follows from the first's, 10 - 2 = 8 and
    // then 8 - 3 = 5.
    QVERIFY(sell("RS-1", at(3), {Fixtures::itemLine(m_soap, "2", "90"), Fixtures::itemLine(m_soap, "3", "135")}));
    const QList<QVariantList> rows = stockRows(m_path);
    QCOMPARE(rows.value(0).mid(4, 3), (QVariantList{"-2", "8", 8}));
    QCOMPARE(rows.value(1).mid(4, 3), (QVariantList{"-3", "5", 5}));
    QCOMPARE(lotBalance(m_path, m_soap.stock.ID), QStringLiteral("5"));
}

void TestRetailSale::freeQuantityChangesNoBalance()
{
    TransactionItemDelegate line = Fixtures::itemLine(m_soap, "2", "90");
    // The free quantity is recorded in column 11 but not taken off the balance, which stays at 10
    // - 2 = 8.
    line.freeQuantity = "1";
    QVERIFY(sell("RS-1", at(3), {line}));
    QCOMPARE(stockRows(m_path).value(0).mid(4, 3), (QVariantList{"-2", "8", 8}));
    QCOMPARE(stockRows(m_path).value(0).value(11).toString(), QStringLiteral("1"));
    QCOMPARE(lotBalance(m_path, m_soap.stock.ID), QStringLiteral("8"));
}

void TestRetailSale::itemBalanceSumsItsLots()
{
    ItemStockDelegate second;
    second.ITEM_ID = m_soap.item.ID;
    second.OPENING_STOCK = "4";
    second.PURCHASE_RATE = "41.00";
    second.SALE_RATE = "46.00";
    second.BATCH_NO = "00002";
    // A second lot of 4 for the same item, so the item holds 14 across its lots.
    second = Fixtures::makeStockLot(second);
    QVERIFY(sell("RS-1", at(3), {Fixtures::itemLine(m_soap, "1", "46", second.ID)}));
    QVERIFY(sell("RS-2", at(4), {Fixtures::itemLine(m_soap, "2", "90")}));
    // One unit from the second lot leaves the item at 13 and that lot at 3, and the row stores the
    // second lot's rates.
    QCOMPARE(stockRows(m_path).value(0).mid(4, 5), (QVariantList{"-1", "13", 3, "41.00", "46.00"}));
    // Two units from the first lot take the item from 13 to 11 and that lot from 10 to 8.
    QCOMPARE(stockRows(m_path).value(1).mid(4, 3), (QVariantList{"-2", "11", 8}));
    QCOMPARE(lotBalance(m_path, second.ID), QStringLiteral("3"));
    VERIFY_BALANCES_CONSISTENT(m_path);
}

void TestRetailSale::backDatedSaleMovesLaterRows()
{
    // Bills at 10, 20 and then 15: the third is back-dated between the first two.
    QVERIFY(sell("RS-1", at(10), {Fixtures::itemLine(m_soap, "2", "90")}, "100", "10", "5"));
    QVERIFY(sell("RS-2", at(20), {Fixtures::itemLine(m_soap, "3", "135")}, "200", "20", "10"));
    QVERIFY(sell("RS-3", at(15), {Fixtures::itemLine(m_soap, "1", "45")}, "50", "4", "2"));

    // Rows stay in ID order but balances follow time: RS-3 at 15 gets 100 + 50 = 150, and RS-2 at
    // 20 is moved from 300 to 350.
    QCOMPARE(DatabaseProbe::rows(m_path, "SELECT ENTRY_NO, BALANCE_AMOUNT FROM ACCOUNT_TRANSACTIONS WHERE LEDGER_ID = 1 "
                                         "AND ID > 1 ORDER BY ID"),
             (QList<QVariantList>{{"RS-1", "100.00"}, {"RS-2", "350.00"}, {"RS-3", "150.00"}}));
    // GST follows the same order: RS-3 gets 10 + 4 = 14, and RS-2 moves from 30 to 34.
    QCOMPARE(DatabaseProbe::rows(m_path, "SELECT ENTRY_NO, BALANCE_AMOUNT FROM ACCOUNT_TRANSACTIONS WHERE LEDGER_ID = 2 "
                                         "ORDER BY ID"),
             (QList<QVariantList>{{"RS-1", "10.00"}, {"RS-2", "34.00"}, {"RS-3", "14.00"}}));
    // Stock follows as well: RS-3 leaves 8 - 1 = 7, and RS-2 moves from 5 to 4.
    QCOMPARE(DatabaseProbe::rows(m_path, "SELECT ENTRY_NO, BALANCE_STOCK, STOCK_SPECIFIC_BALANCE_STOCK FROM "
                                         "STOCK_TRANSACTIONS ORDER BY ID"),
             (QList<QVariantList>{{"RS-1", "8", 8}, {"RS-2", "4", 4}, {"RS-3", "7", 7}}));
    // The lot ends at 10 - 2 - 3 - 1 = 4 whatever order the bills were posted in.
    QCOMPARE(lotBalance(m_path, m_soap.stock.ID), QStringLiteral("4"));
    QCOMPARE(totals(m_path, 1), (QVariantList{"350.00", "0.00"}));
    // The moved rows leave their audit rows: one account row per ledger and
    // the later stock row.
    QCOMPARE(DatabaseProbe::value(m_path, "SELECT COUNT(*) FROM AUDIT_TRAIL_TABLE WHERE ACTION = 'UPDATE' AND "
                                          "TABLE_NAME IN ('ACCOUNT_TRANSACTIONS', 'STOCK_TRANSACTIONS')")
                 .toInt(),
             5);
    VERIFY_BALANCES_CONSISTENT(m_path);
}

void TestRetailSale::refusedLines_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    // Quantity and free quantity must be whole and not negative, and a line's item and lot must
    // both exist and belong together.
    QTest::newRow("quantity 1.5") << "quantity" << "1.5";
    QTest::newRow("quantity text") << "quantity" << "two";
    QTest::newRow("quantity empty") << "quantity" << "";
    QTest::newRow("quantity negative") << "quantity" << "-2";
    QTest::newRow("free 0.5") << "free" << "0.5";
    QTest::newRow("no such item") << "item" << "9999";
    QTest::newRow("no such lot") << "lot" << "9999";
    // refusedLines turns "soap" into the default item's lot ID, giving an OIL line that points at
    // another item's lot.
    QTest::newRow("lot of another item") << "lot" << "soap";
    QTest::newRow("blank line") << "blank" << "";
}

// The bad line is the second one: nothing of the first may stay either.
void TestRetailSale::refusedLines()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    // The bad line starts as a valid OIL line so that each row breaks one field; "blank" replaces
    // it with a default-constructed line.
    TransactionItemDelegate bad = Fixtures::itemLine(m_oil, "1", "120");
    if (field == "quantity")
        bad.quantity = value;
    else if (field == "free")
        bad.freeQuantity = value;
    else if (field == "item")
        bad.itemId = value.toLongLong();
    else if (field == "lot")
        bad.stockId = value == "soap" ? m_soap.stock.ID : value.toLongLong();
    else
        bad = TransactionItemDelegate();
    const QString before = DatabaseProbe::dump(m_path);
    // The good first line comes before the bad one, so the dump comparison also covers its stock
    // and account rows.
    QVERIFY(!sell("RS-1", at(3), {Fixtures::itemLine(m_soap, "2", "90"), bad}));
    QCOMPARE(DatabaseProbe::dump(m_path), before);
}

void TestRetailSale::missingDefaultLedger_data()
{
    // Each ID is deleted before the posting, and the sale must then be refused with the file left
    // as it was.
    QTest::addColumn<int>("ledgerId");
    QTest::newRow("cash") << 1;
    QTest::newRow("GST") << 2;
    QTest::newRow("SGST") << 4;
}

void TestRetailSale::missingDefaultLedger()
{
    QFETCH(int, ledgerId);
    QVERIFY(DatabaseProbe::exec(m_path, QStringLiteral("DELETE FROM LEDGERS WHERE ID = %1").arg(ledgerId)));
    const QString before = DatabaseProbe::dump(m_path);
    QVERIFY(!sell("RS-1", at(3), {Fixtures::itemLine(m_soap, "2", "90")}));
    QCOMPARE(DatabaseProbe::dump(m_path), before);
}

void TestRetailSale::failureInjected_data()
{
    QTest::addColumn<QString>("trigger");
    // Each trigger aborts one write at a different stage of the bill; this one lets the first
    // stock row through and fails the second.
    QTest::newRow("second stock row") << "BEFORE INSERT ON STOCK_TRANSACTIONS WHEN (SELECT COUNT(*) FROM "
                                         "STOCK_TRANSACTIONS WHERE ENTRY_NO = NEW.ENTRY_NO) >= 1";
    QTest::newRow("CGST row") << "BEFORE INSERT ON ACCOUNT_TRANSACTIONS WHEN NEW.LEDGER_ID = 3";
    QTest::newRow("cash ledger total") << "BEFORE UPDATE ON LEDGERS WHEN NEW.ID = 1";
    // Fails the update of OIL's lot, after the first line's lot has already been updated.
    QTest::newRow("second lot balance") << "BEFORE UPDATE ON ITEMS_STOCK WHEN NEW.ITEM_ID = (SELECT ID FROM ITEMS "
                                           "WHERE ITEM_NAME = 'OIL')";
    QTest::newRow("moving later account rows") << "BEFORE UPDATE ON ACCOUNT_TRANSACTIONS WHEN NEW.LEDGER_ID = 4";
    QTest::newRow("moving later stock rows") << "BEFORE UPDATE ON STOCK_TRANSACTIONS";
    // Fails only the audit insert for the second stock row, because the condition counts the RS-9
    // stock rows already written.
    QTest::newRow("audit row of the second stock row")
        << "BEFORE INSERT ON AUDIT_TRAIL_TABLE WHEN NEW.TABLE_NAME = 'STOCK_TRANSACTIONS' AND (SELECT COUNT(*) FROM "
           "STOCK_TRANSACTIONS WHERE ENTRY_NO = 'RS-9') >= 2";
}

// A later sale is stored first, so the failing sale is back-dated and moves
// rows; the file must be exactly as before, audit trail included.
void TestRetailSale::failureInjected()
{
    QFETCH(QString, trigger);
    const QList<TransactionItemDelegate> lines = {Fixtures::itemLine(m_soap, "2", "90"),
                                                  Fixtures::itemLine(m_oil, "3", "360")};
    QVERIFY(sell("RS-1", at(25), lines));
    // RAISE(ABORT) makes SQLite fail the statement, and the posting must then undo every write of
    // the bill.
    QVERIFY(DatabaseProbe::exec(m_path, "CREATE TRIGGER inject " + trigger + " BEGIN SELECT RAISE(ABORT, 'injected'); END"));
    const QString before = DatabaseProbe::dump(m_path);

    QVERIFY(!sell("RS-9", at(15), lines));
    QCOMPARE(DatabaseProbe::dump(m_path), before);

    // Nothing is left open: the same sale goes through once the fault is gone.
    QVERIFY(DatabaseProbe::exec(m_path, "DROP TRIGGER inject"));
    QVERIFY(sell("RS-9", at(15), lines));
    // OIL ends at 20 - 3 - 3 = 14 after RS-1 and the retried RS-9.
    QCOMPARE(lotBalance(m_path, m_oil.stock.ID), QStringLiteral("14"));
    VERIFY_BALANCES_CONSISTENT(m_path);
}

void TestRetailSale::failedBegin()
{
    // A transaction is already open on the posting's connection, so the posting's own begin cannot
    // succeed.
    QVERIFY(DBManager::beginTransaction());
    QVERIFY(!sell("RS-1", at(3), {Fixtures::itemLine(m_soap, "2", "90")}));
    // The posting wrote nothing into the transaction it could not begin.
    QCOMPARE(DBAccountTransaction::instance()->accountTransactionsWhere("ACCOUNT_TRANSACTIONS", "ENTRY_NO", "RS-1").size(),
             0);
    // Rolled back so that the next test does not inherit the open transaction.
    QVERIFY(DBManager::rollbackTransaction());
}

// A reader in another connection keeps the commit from getting its lock.
void TestRetailSale::failedCommit()
{
    const QString before = DatabaseProbe::dump(m_path);
    {
        // A second, named connection to the same file, independent of the one the posting uses.
        QSqlDatabase reader = QSqlDatabase::addDatabase("QSQLITE", "reader");
        reader.setDatabaseName(m_path);
        reader.setConnectOptions("QSQLITE_BUSY_TIMEOUT=0");
        QVERIFY(reader.open());
        QSqlQuery reading(reader);
        // next() steps the statement, so the reader holds its lock while the sale tries to commit.
        QVERIFY(reading.exec("SELECT * FROM ITEMS_STOCK") && reading.next());
        QVERIFY(!sell("RS-1", at(3), {Fixtures::itemLine(m_soap, "2", "90")}));
        // The statement is finished and the connection closed inside the block, so no handle is
        // live when removeDatabase runs.
        reading.finish();
        reader.close();
    }
    QSqlDatabase::removeDatabase("reader");
    QCOMPARE(DatabaseProbe::dump(m_path), before);
    // Once the lock is gone the same bill posts, so the failed commit left nothing behind.
    QVERIFY(sell("RS-1", at(3), {Fixtures::itemLine(m_soap, "2", "90")}));
}

void TestRetailSale::hostileTexts()
{
    // Quotes, comment markers, SQL fragments and LIKE wildcards must be stored exactly as given
    // and run nothing; ITEMS must still hold its two items afterwards.
    const QString billNo = "RS-\"1' OR '1'='1";
    const QString remark = "Robert'); DROP TABLE ITEMS;-- \"quoted\" %_";
    const QString taxMode = "INCLUSIVE\"; --";
    QVERIFY(Transaction::instance()->postRetailSale({Fixtures::itemLine(m_soap, "2", "90")}, "100", "10", "5", "5",
                                                    billNo, -1, at(3), remark, taxMode));
    const QVariantList cash = accountRows(m_path).value(0);
    // On the cash row, column 4 holds the bill number, 11 the remark and 12 the tax mode; tax rows
    // repeat the bill number in column 5 and stock rows in column 12.
    QCOMPARE(cash.value(4).toString(), billNo);
    QCOMPARE(cash.value(11).toString(), remark);
    QCOMPARE(cash.value(12).toString(), taxMode);
    QCOMPARE(accountRows(m_path).value(1).value(5).toString(), billNo);
    QCOMPARE(stockRows(m_path).value(0).value(12).toString(), billNo);
    QCOMPARE(count(m_path, "ITEMS"), 2);
}

// A customer typed on the bill is written inside the bill's transaction:
// stored with it, or, when any write of the bill fails, not at all.
void TestRetailSale::typedCustomerIsStoredWithTheBill_data()
{
    QTest::addColumn<QString>("failure"); // a trigger that fails a write of the bill; empty: none
    QTest::newRow("stored") << QString();
    QTest::newRow("bill row fails") << QStringLiteral(
        "CREATE TRIGGER inject BEFORE INSERT ON ACCOUNT_TRANSACTIONS BEGIN SELECT RAISE(ABORT, 'injected'); END");
    QTest::newRow("stock line fails") << QStringLiteral(
        "CREATE TRIGGER inject BEFORE INSERT ON STOCK_TRANSACTIONS BEGIN SELECT RAISE(ABORT, 'injected'); END");
}

void TestRetailSale::typedCustomerIsStoredWithTheBill()
{
    QFETCH(QString, failure);
    // The trigger is created before posting, so the customer insert runs inside the bill's failing
    // transaction.
    if (!failure.isEmpty())
        QVERIFY(DatabaseProbe::exec(m_path, failure));
    CustomerDelegate ravi;
    ravi.CUSTOMER_NAME = QStringLiteral("RAVI");
    ravi.MOBILE = QStringLiteral("9847012345");
    ravi.ADDRESS = QStringLiteral("MG ROAD");
    const PostedDocument posted = Transaction::instance()->postRetailSale(
        {Fixtures::itemLine(m_soap, "2", "90")}, "90", "0", "0", "0", "RS-1", -1, at(3), "", TaxMode::INCLUSIVE, ravi);
    // The bill is stored exactly when no failure trigger was set.
    QCOMPARE(posted.stored(), failure.isEmpty());
    const QString customers = DatabaseProbe::value(m_path, "SELECT COUNT(*) FROM CUSTOMERS_DETAILS").toString();
    if (!failure.isEmpty()) {
        // A failed bill must leave no customer row.
        QCOMPARE(customers, QStringLiteral("0"));
        return;
    }
    QCOMPARE(customers, QStringLiteral("1"));
    // The bill's CUSTOMER_ID must point at the new row holding the typed name, mobile and address.
    QCOMPARE(DatabaseProbe::value(m_path, QStringLiteral("SELECT c.CUSTOMER_NAME || ' ' || c.MOBILE || ' ' || c.ADDRESS "
                                                         "FROM ACCOUNT_TRANSACTIONS a JOIN CUSTOMERS_DETAILS c ON "
                                                         "c.ID = a.CUSTOMER_ID WHERE a.ID = %1")
                                      .arg(posted.id))
                 .toString(),
             QStringLiteral("RAVI 9847012345 MG ROAD"));
}

VORNDAL_TEST_MAIN_CORE(TestRetailSale)
#include "tst_retailsale.moc"
