/*
 * Checks, with no window, the pure figure helpers the reports rely on: whole-day ranges, amount,
 * percentage and quantity text, dates, the profit and loss balance and the value of stock. Most
 * checks are table-driven, where the cases differ only in their numbers. The default locale is set
 * once to English (India) before any test runs.
 */
#include "ProfitLossFigures.h"
#include "ReportFigures.h"
#include "TestSupport.h"

#include <QtTest>

#include <limits>

// The figures the reports show and print, and the profit and loss balance,
// headless.
class TestReportFigures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::India)); }

    // Start goes to the first millisecond of the first local day and end to the last millisecond
    // of the last day. From an afternoon on one day to early on the day two later, the range spans
    // 3 days, that is 259,199,999 ms. A null start leaves the range unset.
    void wholeDaysTakeTheFirstAndLastMillisecond()
    {
        // The times of the given dates do not matter: whole local days.
        const auto range = ReportFigures::wholeDays(TestSupport::indiaTime(2024, 6, 10, 15, 20),
                                                    TestSupport::indiaTime(2024, 6, 12, 1, 5));
        QVERIFY(range.isSet());
        QCOMPARE(QDateTime::fromMSecsSinceEpoch(range.start).toString("dd/MM/yyyy hh:mm:ss.zzz"),
                 QStringLiteral("10/06/2024 00:00:00.000"));
        QCOMPARE(QDateTime::fromMSecsSinceEpoch(range.end).toString("dd/MM/yyyy hh:mm:ss.zzz"),
                 QStringLiteral("12/06/2024 23:59:59.999"));
        QCOMPARE(range.end - range.start, qint64(3) * 24 * 3600 * 1000 - 1);
        QVERIFY(!ReportFigures::wholeDays(QDateTime(), TestSupport::indiaTime(2024, 6, 10)).isSet());
    }

    // Amounts round to two decimals without thousands grouping. -0.001 rounds to zero and shows no
    // minus sign, and 0.1 + 0.2 (0.30000000000000004 as a double) still shows 0.30.
    void amounts_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("two decimals") << 400.0 << "400.00";
        QTest::newRow("no grouping") << 1234567.891 << "1234567.89";
        QTest::newRow("negative") << -250.0 << "-250.00";
        QTest::newRow("no minus on zero") << -0.001 << "0.00";
        QTest::newRow("a sum off by a hair") << 0.1 + 0.2 << "0.30";
    }

    void amounts()
    {
        QFETCH(double, value);
        QFETCH(QString, shown);
        QCOMPARE(ReportFigures::amount(value), shown);
    }

    // The percentage is taken of the cost's size and keeps the profit's sign: 80 of a cost of -320
    // is 25.00, -20 of -80 is -25.00, and 300 of 450 is 66.67. A zero cost, a cost below a paisa
    // (5 of 0.001 would be 500000 %) and an infinite profit all show 0.00.
    void percentages_data()
    {
        QTest::addColumn<double>("profit");
        QTest::addColumn<double>("cost");
        QTest::addColumn<QString>("shown");
        QTest::newRow("of the cost") << 80.0 << -320.0 << "25.00";
        QTest::newRow("returns net") << 300.0 << 450.0 << "66.67";
        QTest::newRow("loss") << -20.0 << -80.0 << "-25.00";
        QTest::newRow("cost 0, profit") << 150.0 << 0.0 << "0.00";
        QTest::newRow("cost 0, nothing") << 0.0 << 0.0 << "0.00";
        QTest::newRow("cost below a paisa") << 5.0 << 0.001 << "0.00";
        QTest::newRow("infinite profit") << std::numeric_limits<double>::infinity() << 10.0 << "0.00";
    }

    void percentages()
    {
        QFETCH(double, profit);
        QFETCH(double, cost);
        QFETCH(QString, shown);
        QCOMPARE(ReportFigures::percentage(profit, cost), shown);
    }

    // Only whole numbers count: a fraction, empty text or letters give 0 for both functions, so
    // -2.5 gives "0", not "2.5". absoluteQuantity drops only the sign of a whole count.
    void quantities_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("whole");
        QTest::addColumn<QString>("absolute");
        QTest::newRow("sold") << "-5" << qint64(-5) << "5";
        QTest::newRow("in full") << "1234567" << qint64(1234567) << "1234567";
        QTest::newRow("fraction") << "-2.5" << qint64(0) << "0";
        QTest::newRow("empty") << "" << qint64(0) << "0";
        QTest::newRow("letters") << "abc" << qint64(0) << "0";
    }

    void quantities()
    {
        QFETCH(QString, text);
        QFETCH(qint64, whole);
        QFETCH(QString, absolute);
        QCOMPARE(ReportFigures::wholeQuantity(text), whole);
        QCOMPARE(ReportFigures::absoluteQuantity(text), absolute);
    }

    void datesAndDays()
    {
        QCOMPARE(ReportFigures::dateText(QDate(2024, 6, 10)), QStringLiteral("10/06/2024"));
        QCOMPARE(ReportFigures::dayName(QDate(2024, 6, 10)), QStringLiteral("Monday"));
        // 02:30 India time is the previous day in UTC, but the local date.
        QCOMPARE(ReportFigures::localDate(TestSupport::indiaTime(2024, 6, 10, 2, 30).toMSecsSinceEpoch()),
                 QStringLiteral("10/06/2024"));
    }

    // opening, purchases, sales, closing -> nett profit, nett loss, total.
    void profitAndLossBalances_data()
    {
        QTest::addColumn<qint64>("opening");
        QTest::addColumn<qint64>("purchases");
        QTest::addColumn<qint64>("sales");
        QTest::addColumn<qint64>("closing");
        QTest::addColumn<qint64>("profit");
        QTest::addColumn<qint64>("loss");
        QTest::addColumn<qint64>("total");
        // Worked profit row: expenses are opening + purchases = 100000 and income is sales +
        // closing = 125000, so a profit of 25000 brings both sides to 125000. Loss row: 120000
        // against 60000 gives a loss of 60000. Returns row: purchases of -10000 leave the expense
        // side at 40000, equal to income, so there is neither profit nor loss.
        QTest::newRow("profit") << qint64(0) << qint64(100000) << qint64(75000) << qint64(50000) << qint64(25000)
                                << qint64(0) << qint64(125000);
        QTest::newRow("loss") << qint64(20000) << qint64(100000) << qint64(10000) << qint64(50000) << qint64(0)
                              << qint64(60000) << qint64(120000);
        QTest::newRow("even") << qint64(0) << qint64(100) << qint64(60) << qint64(40) << qint64(0) << qint64(0)
                              << qint64(100);
        QTest::newRow("returns above purchases")
            << qint64(50000) << qint64(-10000) << qint64(0) << qint64(40000) << qint64(0) << qint64(0) << qint64(40000);
    }

    void profitAndLossBalances()
    {
        QFETCH(qint64, opening);
        QFETCH(qint64, purchases);
        QFETCH(qint64, sales);
        QFETCH(qint64, closing);
        QFETCH(qint64, profit);
        QFETCH(qint64, loss);
        QFETCH(qint64, total);
        // In every row both sides end at the same total, and balance adds no indirect expense or
        // income.
        const auto account = ProfitLossFigures::balance(opening, purchases, sales, closing);
        QCOMPARE(account.nettProfit, profit);
        QCOMPARE(account.nettLoss, loss);
        QCOMPARE(account.expenseTotal, total);
        QCOMPARE(account.incomeTotal, total);
        QCOMPARE(account.indirectExpenses, qint64(0));
        QCOMPARE(account.indirectIncome, qint64(0));
    }

    void stockIsValuedLotByLot()
    {
        // Three lots: ID 7 has a stock line, ID 8 has none, and ID 9 has a line whose balance is
        // not a whole number.
        ItemStockDelegate withLines;
        withLines.ID = 7;
        withLines.PURCHASE_RATE = QStringLiteral("90.00");
        withLines.OPENING_STOCK = QStringLiteral("100");
        ItemStockDelegate untouched;
        untouched.ID = 8;
        untouched.PURCHASE_RATE = QStringLiteral("12.50");
        untouched.OPENING_STOCK = QStringLiteral("4");
        ItemStockDelegate fractional;
        fractional.ID = 9;
        fractional.PURCHASE_RATE = QStringLiteral("10.00");
        fractional.OPENING_STOCK = QStringLiteral("3");

        StockReportDelegate latest;
        latest.stock.STOCK_ID = 7;
        // The lot's own rate counts, as the item list values it, not the
        // rate the line was stored with.
        latest.stock.PURCHASE_RATE = QStringLiteral("80.00");
        latest.stock.STOCK_SPECIFIC_BALANCE_STOCK = QStringLiteral("6");
        // In paise: 6 x 9000 + 4 x 1250 + 0 = 59000. Lot 9 counts 0 rather than its opening 3
        // because it has a line, while lot 8, which has no line, stands at its opening 4. Without
        // lines: 100 x 9000 + 4 x 1250 + 3 x 1000 = 908000.
        StockReportDelegate broken;
        broken.stock.STOCK_ID = 9;
        broken.stock.PURCHASE_RATE = QStringLiteral("10.00");
        broken.stock.STOCK_SPECIFIC_BALANCE_STOCK = QStringLiteral("2.5");

        // 6 x 90 + 4 x 12.50 + 0 (a balance that is no whole number).
        QCOMPARE(ProfitLossFigures::stockValue({withLines, untouched, fractional}, {latest, broken}), qint64(59000));
        // Without lines every lot stands at its opening stock.
        QCOMPARE(ProfitLossFigures::stockValue({withLines, untouched, fractional}, {}), qint64(900000 + 5000 + 3000));
    }
};

VORNDAL_TEST_MAIN_CORE(TestReportFigures)
#include "tst_reportfigures.moc"
