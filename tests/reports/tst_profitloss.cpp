#include "ReportTestSupport.h"

#include "BaseTableView.h"
#include "ProductMaster.h"
#include "ProductModel.h"
#include "ProfitLossReportScreen.h"
#include "ReadFailure.h"

using namespace ReportTest;

// The profit and loss account: net purchases and net sales of the range's
// whole days, stock valued lot by lot at the first day's start and the
// last day's end.
class TestProfitLoss : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void tradingAccountOfTheYear();
    void aSaleReturnLowersSalesAndRaisesTheClosingStock();
    void stockAtEachInstantComesFromTheLotsLatestLine_data();
    void stockAtEachInstantComesFromTheLotsLatestLine();
    void billsOfTheFirstAndLastMillisecondCount();
    void stockListPanelsPrintoutAndClosingStockAgree();
    void escapeClosesAndNothingPrints();
    void aFailedReadShowsNoFigure_data();
    void aFailedReadShowsNoFigure();

private:
    ProfitLossReportScreen *openReport(const QDateTime &from, const QDateTime &to);
    QStringList figures(QWidget *screen) const;

    QString m_path;
    LedgerDelegate m_ravi;
    std::unique_ptr<QWidget> m_window;
};

void TestProfitLoss::init()
{
    m_path = openYear();
    m_ravi = Fixtures::makeLedger(QStringLiteral("RAVI TRADERS"), LedgerGroupName::SUNDRY_CREDITORS);
    m_window = mainWindowStandIn();
}

void TestProfitLoss::cleanup()
{
    closeAllScreens();
    m_window.reset();
}

ProfitLossReportScreen *TestProfitLoss::openReport(const QDateTime &from, const QDateTime &to)
{
    auto *screen = new ProfitLossReportScreen(from, to, m_window.get());
    screen->show();
    return screen;
}

// Opening, purchases, indirect expenses, nett profit, expense total |
// sales, indirect income, closing, nett loss, income total.
QStringList TestProfitLoss::figures(QWidget *screen) const
{
    QStringList values;
    for (const char *name : {"openingStockValue", "purchasesValue", "indirectExpensesValue", "nettProfitValue",
                             "expenseTotalValue", "salesValue", "indirectIncomeValue", "closingStockValue",
                             "nettLossValue", "incomeTotalValue"})
        values << labelText(screen, QString::fromLatin1(name));
    return values;
}

void TestProfitLoss::tradingAccountOfTheYear()
{
    const auto soap = item(QStringLiteral("SOAP-0"), QStringLiteral("100.00"), QStringLiteral("0"));
    purchase(m_ravi, "P/E-1", {line(soap, 10, "1000.00")}, june(5));
    retailSale("RS-1", {line(soap, 5, "750.00")}, june(10));
    ProfitLossReportScreen *report = openReport(day(2024, 4, 1), day(2025, 3, 31));
    QCOMPARE(TestSupport::visibleScreen(QStringLiteral(" PROFIT AND LOSS REPORT")), report);
    const QString texts = TestSupport::labelTexts(report);
    for (const char *caption : {"Profit and Loss Account", "Opening stock", "Purchase Accounts", "Indirect Expenses",
                                "Nett Profit", "Sales Account", "Indirect Income", "Closing Stock", "Nett Loss",
                                "Total", "01/04/2024 - 31/03/2025", "SRI LAKSHMI STORES"})
        QVERIFY2(texts.contains(QString::fromLatin1(caption)), caption);
    QCOMPARE(figures(report), (QStringList{"0.00", "1,000.00", "0.00", "250.00", "1,250.00", "750.00", "0.00", "500.00",
                                           "0.00", "1,250.00"}));
    TestSupport::saveScreenshots(report, QStringLiteral("profit_and_loss"));
}

void TestProfitLoss::aSaleReturnLowersSalesAndRaisesTheClosingStock()
{
    const auto soap = item(QStringLiteral("SOAP-0"), QStringLiteral("100.00"), QStringLiteral("0"));
    purchase(m_ravi, "P/E-1", {line(soap, 10, "1000.00")}, june(5));
    retailSale("RS-1", {line(soap, 5, "750.00")}, june(10));
    retailReturn("RS/R-1", {line(soap, 1, "150.00")}, june(11));
    // A purchase return nets the purchases.
    purchaseReturn(m_ravi, "P/R-1", {line(soap, 2, "200.00")}, june(12));
    ProfitLossReportScreen *report = openReport(day(2024, 4, 1), day(2025, 3, 31));
    QCOMPARE(figures(report), (QStringList{"0.00", "800.00", "0.00", "200.00", "1,000.00", "600.00", "0.00", "400.00",
                                           "0.00", "1,000.00"}));
}

void TestProfitLoss::stockAtEachInstantComesFromTheLotsLatestLine_data()
{
    QTest::addColumn<int>("fromDay");
    QTest::addColumn<int>("toDay");
    QTest::addColumn<QString>("opening");
    QTest::addColumn<QString>("closing");
    // SOAP lot A (opening 5, rate 100): a sale of 4 stamped 3 June but stored
    // after the purchase of 10 stamped 5 June; lot B (opening 3, rate 50)
    // has no line. OIL, inactive (opening 2, rate 10), has no line; a
    // purchase of 20 OIL lot comes on 20 June.
    QTest::newRow("before every line") << 1 << 2 << "670.00" << "670.00";
    QTest::newRow("between the lines") << 4 << 4 << "270.00" << "270.00";
    QTest::newRow("after the purchase") << 6 << 10 << "1,270.00" << "1,270.00";
    QTest::newRow("over the later purchase") << 6 << 25 << "1,270.00" << "1,470.00";
}

void TestProfitLoss::stockAtEachInstantComesFromTheLotsLatestLine()
{
    QFETCH(int, fromDay);
    QFETCH(int, toDay);
    QFETCH(QString, opening);
    QFETCH(QString, closing);
    const auto soap = item(QStringLiteral("SOAP"), QStringLiteral("100.00"), QStringLiteral("5"));
    secondLot(soap, QStringLiteral("50.00"), QStringLiteral("3"));
    Fixtures::ItemFields oilFields;
    oilFields.name = QStringLiteral("OIL");
    oilFields.igst = QStringLiteral("0");
    oilFields.purchaseRate = QStringLiteral("10.00");
    oilFields.openingStock = QStringLiteral("2");
    oilFields.active = false;
    const Fixtures::ItemFixture oil = Fixtures::makeItem(oilFields);

    purchase(m_ravi, "P/E-1", {line(soap, 10, "1000.00")}, june(5));
    retailSale("RS-1", {line(soap, 4, "400.00")}, june(3));
    purchase(m_ravi, "P/E-2", {line(oil, 20, "200.00")}, june(20));

    ProfitLossReportScreen *report = openReport(day(2024, 6, fromDay), day(2024, 6, toDay));
    QCOMPARE(labelText(report, "openingStockValue"), opening);
    QCOMPARE(labelText(report, "closingStockValue"), closing);
}

void TestProfitLoss::billsOfTheFirstAndLastMillisecondCount()
{
    const auto soap = item(QStringLiteral("SOAP"), QStringLiteral("100.00"), QStringLiteral("0"));
    purchase(m_ravi, "P/E-1", {line(soap, 10, "1000.00")}, at(2024, 6, 10, 0, 0, 0, 0));
    retailSale("RS-1", {line(soap, 1, "150.00")}, at(2024, 6, 12, 23, 59, 59, 999));
    retailSale("RS-2", {line(soap, 1, "150.00")}, at(2024, 6, 13, 0, 0, 0, 0));
    ProfitLossReportScreen *report = openReport(day(2024, 6, 10), day(2024, 6, 12));
    // The purchase of the first millisecond is bought in the range, not held
    // before it; the sale of the last millisecond is sold in it.
    QCOMPARE(figures(report), (QStringList{"0.00", "1,000.00", "0.00", "50.00", "1,050.00", "150.00", "0.00", "900.00",
                                           "0.00", "1,050.00"}));
}

// An item bought at two rates is worth what its lots are worth: the stock
// list's total, the sum of the items' panels, the printed stock list and
// the account's closing stock all read the same figure.
void TestProfitLoss::stockListPanelsPrintoutAndClosingStockAgree()
{
    const auto tea = item(QStringLiteral("TEA"), QStringLiteral("560.00"), QStringLiteral("5"));
    const ItemStockDelegate dearer = secondLot(tea, QStringLiteral("585.00"), QStringLiteral("10"));
    item(QStringLiteral("SUGAR"), QStringLiteral("100.00"), QStringLiteral("3"));
    retailSale("RS-1", {line(tea, 2, "1400.00", dearer.ID)}, june(10));
    // TEA 5 x 560 + 8 x 585, SUGAR 3 x 100; the item's own rate would give
    // 13 x 560 + 300 = 7,580.00.
    const QString worth = QStringLiteral("7,780.00");

    auto *list = new ProductMaster(ProductMaster::CurrentStocks, m_window.get());
    list->show();
    QCOMPARE(list->model()->rowCount(), 2);
    QCOMPARE(labelText(list, "totalWorth"), worth);
    qint64 panels = 0;
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        list->tableView()->setCurrentIndex(list->model()->index(row, 0));
        QTRY_COMPARE(labelText(list, "itemValue"), list->model()->index(row, ProductModel::NAME).data().toString());
        panels += Money::parsePaise(labelText(list, "currentWorth"));
    }
    QCOMPARE(Money::display(panels), worth);

    PrintToFiles printing;
    const QString printed = printing.printWords(list->tableView());
    QVERIFY2(printed.contains(QStringLiteral("1 TEA PCS 13 7,480.00")), qPrintable(printed));
    QVERIFY2(printed.contains(QStringLiteral("2 SUGAR PCS 3 300.00")), qPrintable(printed));
    QVERIFY2(printed.contains(QStringLiteral("TOTAL 16 ") + worth), qPrintable(printed));

    ProfitLossReportScreen *report = openReport(day(2024, 4, 1), day(2025, 3, 31));
    QCOMPARE(labelText(report, "closingStockValue"), worth);
}

void TestProfitLoss::escapeClosesAndNothingPrints()
{
    PrintToFiles printing;
    ProfitLossReportScreen *report = openReport(day(2024, 6, 1), day(2024, 6, 30));
    QPointer<ProfitLossReportScreen> alive(report);
    QVERIFY(TestSupport::labelTexts(report).contains(QStringLiteral("ESC - CLOSE")));
    QVERIFY(printing.printWords(report).isEmpty());
    QTest::keyClick(report, Qt::Key_Escape);
    QTRY_VERIFY(!alive);
}

void TestProfitLoss::aFailedReadShowsNoFigure_data()
{
    QTest::addColumn<QString>("table");
    QTest::newRow("amounts") << "ACCOUNT_TRANSACTIONS";
    QTest::newRow("stock lines") << "STOCK_TRANSACTIONS";
    QTest::newRow("lots") << "ITEMS_STOCK";
}

// A sum or a stock value whose read failed is not the account's: the screen
// shows no figure and says so, instead of a 0 or a part taken for the whole.
void TestProfitLoss::aFailedReadShowsNoFigure()
{
    QFETCH(QString, table);
    const auto soap = item(QStringLiteral("SOAP-0"), QStringLiteral("100.00"), QStringLiteral("0"));
    purchase(m_ravi, "P/E-1", {line(soap, 10, "1000.00")}, june(5));
    retailSale("RS-1", {line(soap, 5, "750.00")}, june(10));
    QVERIFY(DatabaseProbe::exec(m_path, QStringLiteral("DROP TABLE %1").arg(table)));

    ProfitLossReportScreen *report = openReport(day(2024, 4, 1), day(2025, 3, 31));
    QTRY_COMPARE(TestSupport::toastTexts(1), QStringList{ReadFailure::TOAST});
    QVERIFY(!report->isRead());
    const QStringList shown = figures(report);
    QCOMPARE(shown.size(), 10);
    for (const QString &figure : shown)
        QCOMPARE(figure, ReadFailure::NOT_READ);
    TestSupport::saveScreenshots(report, QStringLiteral("profit_and_loss_not_read_") + table.toLower());
}

VORNDAL_TEST_MAIN_WIDGETS(TestProfitLoss)
#include "tst_profitloss.moc"
