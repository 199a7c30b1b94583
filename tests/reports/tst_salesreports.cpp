#include "ReportTestSupport.h"
#include "StandInDocument.h"

#include "CompanyBox.h"
#include "ReportFigures.h"
#include "GrossProfitReportModel.h"
#include "GrossProfitReportScreen.h"
#include "SalesBookModel.h"
#include "SalesBookScreen.h"
#include "SalesSummaryModel.h"
#include "SalesSummaryScreen.h"
#include "SearchWidget.h"

#include <QTextDocument>

using namespace ReportTest;

// The sales drill-down driven by keys: gross profit by day, the day's sales
// summary, the sales book, the bill; their panels, printouts and refresh.
// SOAP is bought at 80 and sold without GST; India time.
class TestSalesReports : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void grossProfitNetsTheDaysReturns();
    void rangesAreWholeLocalDays_data();
    void rangesAreWholeLocalDays();
    void salesBookPanelNetsReturns();
    void salesSummaryCountsChargedAndFreePieces();
    void noCostShowsAndPrintsZeroPercent();
    void drillDownOpensEachLevelOverTheLastAndSavedChangesReloadThemAll();
    void aBillThatIsNotWholeOpensNothing_data();
    void aBillThatIsNotWholeOpensNothing();
    void everyLevelPrintsItsRowsAndTotal();
    void typingNeverFiltersAndEscapeEndsTheSearchFirst();
    void companyBoxLeavesOutWhatIsNotKnown_data();
    void companyBoxLeavesOutWhatIsNotKnown();

private:
    GrossProfitReportScreen *openGrossProfit(const QDateTime &from, const QDateTime &to);

    // Path of the year file, through which DatabaseProbe changes stored rows behind the screens'
    // backs.
    QString m_path;
    Fixtures::ItemFixture m_soap;
    std::unique_ptr<QWidget> m_window;
};

void TestSalesReports::init()
{
    m_path = openYear();
    m_soap = item(QStringLiteral("SOAP"), QStringLiteral("80.00"), QStringLiteral("100"));
    m_window = mainWindowStandIn();
}

void TestSalesReports::cleanup()
{
    closeAllScreens();
    m_window.reset();
}

GrossProfitReportScreen *TestSalesReports::openGrossProfit(const QDateTime &from, const QDateTime &to)
{
    auto *screen = new GrossProfitReportScreen(from, to, m_window.get());
    screen->show();
    return screen;
}

void TestSalesReports::grossProfitNetsTheDaysReturns()
{
    // Five pieces sold for 500.00 and one returned for 100.00 on the same day net to 400.00. Cost
    // is 4 x 80 = 320.00 and profit 80.00, and 80 of 320 is 25.00 %.
    retailSale("RS-1", {line(m_soap, 5, "500.00")}, june(10, 12));
    retailReturn("RS/R-1", {line(m_soap, 1, "100.00")}, june(10, 12));
    GrossProfitReportScreen *screen = openGrossProfit(day(2024, 6, 10), day(2024, 6, 10));
    QCOMPARE(headers(screen->model()),
             (QStringList{"Date", "Day", "Sales Amount", "Cost", "Gross Profit", "Profit %"}));
    QCOMPARE(tableText(screen->model()), QStringList{"10/06/2024|Monday|400.00|320.00|80.00|25.00"});
    QCOMPARE(labelText(screen, "billTotalValue"), QStringLiteral("400.00"));
    QCOMPARE(labelText(screen, "costValue"), QStringLiteral("320.00"));
    QCOMPARE(labelText(screen, "profitValue"), QStringLiteral("80.00"));
    QCOMPARE(labelText(screen, "percentageValue"), QStringLiteral("25.00"));
    // Money columns are right-aligned and vertically centred.
    QCOMPARE(screen->model()->index(0, GrossProfitReportModel::COST).data(Qt::TextAlignmentRole).toInt(),
             int(Qt::AlignRight | Qt::AlignVCenter));
    QCOMPARE(TestSupport::visibleScreen(QStringLiteral("GROSS PROFIT")), screen);
    QVERIFY(TestSupport::labelTexts(screen->companyBox()).contains(QStringLiteral("GROSS PROFIT REPORT")));
    TestSupport::saveScreenshots(screen, QStringLiteral("gross_profit"));
}

void TestSalesReports::rangesAreWholeLocalDays_data()
{
    // Each row stores one sale at a given instant against a two-day range. Only stamps inside the
    // two whole local days count, down to the millisecond at both ends.
    QTest::addColumn<qint64>("stamp");
    QTest::addColumn<bool>("counted");
    QTest::addColumn<QString>("date");
    // The range is 10/06 to 11/06.
    QTest::newRow("02:30, before midnight in UTC") << at(2024, 6, 10, 2, 30) << true << "10/06/2024";
    QTest::newRow("first millisecond") << at(2024, 6, 10, 0, 0, 0, 0) << true << "10/06/2024";
    QTest::newRow("last day 23:59:59.500") << at(2024, 6, 11, 23, 59, 59, 500) << true << "11/06/2024";
    QTest::newRow("next day's first millisecond") << at(2024, 6, 12, 0, 0, 0, 0) << false << "";
    QTest::newRow("the day before, 23:59:59.999") << at(2024, 6, 9, 23, 59, 59, 999) << false << "";
}

void TestSalesReports::rangesAreWholeLocalDays()
{
    QFETCH(qint64, stamp);
    QFETCH(bool, counted);
    QFETCH(QString, date);
    // The sale is two pieces for 200.00, so a counted row and the total are both 200.00, while an
    // excluded stamp leaves no row and a 0.00 total.
    retailSale("RS-1", {line(m_soap, 2, "200.00")}, stamp);
    GrossProfitReportScreen *screen = openGrossProfit(day(2024, 6, 10), day(2024, 6, 11));
    QCOMPARE(screen->model()->rowCount(), counted ? 1 : 0);
    if (counted)
        QVERIFY(rowText(screen->model(), 0).startsWith(date + "|"));
    QCOMPARE(labelText(screen, "billTotalValue"), counted ? QStringLiteral("200.00") : QStringLiteral("0.00"));

    // The drill-down opens the row's own local day: its rows add up to it.
    if (counted) {
        QTest::keyClick(screen->tableView(), Qt::Key_Return);
        auto *summary = openScreen<SalesSummaryScreen>();
        QVERIFY(summary);
        QCOMPARE(labelText(summary, "totalValue"), QStringLiteral("200.00"));
        // The summary spans only the row's own day, from its first to its last millisecond, not
        // the report's two-day range.
        QCOMPARE(summary->from().toString("dd/MM/yyyy hh:mm:ss.zzz"), date + " 00:00:00.000");
        QCOMPARE(summary->to().toString("dd/MM/yyyy hh:mm:ss.zzz"), date + " 23:59:59.999");
    }
}

void TestSalesReports::salesBookPanelNetsReturns()
{
    const auto cheap = item(QStringLiteral("BRUSH"), QStringLiteral("50.00"), QStringLiteral("100"));
    // At a rate of 50, the sale of 12 for 1000.00 costs 600.00 and earns 400.00, which is 66.67 %
    // of cost. The return of 3 for 250.00 gives -150.00 and -100.00. Totals are 750.00, 450.00 and
    // 300.00, and 300 of 450 is 66.67.
    retailSale("RS-1", {line(cheap, 12, "1000.00")}, june(10, 10));
    retailReturn("RS/R-1", {line(cheap, 3, "250.00")}, june(10, 11));
    auto *book = new SalesBookScreen(day(2024, 6, 10), day(2024, 6, 10), m_window.get());
    book->show();
    QCOMPARE(headers(book->model()),
             (QStringList{"Date", "Bill", "Party Name", "Bill Value", "Cost", "Gross Profit", "Profit %"}));
    QCOMPARE(tableText(book->model()), (QStringList{"10/06/2024|RS-1|CASH|1,000.00|600.00|400.00|66.67",
                                                     "10/06/2024|RS/R-1|CASH|-250.00|-150.00|-100.00|-66.67"}));
    // Grouped on the screen; the printed book keeps its plain figures.
    QCOMPARE(book->model()->printRows().first(),
             (QStringList{"1", "10/06/2024", "RS-1", "CASH", "1000.00", "600.00", "400.00", "66.67"}));
    QCOMPARE(labelText(book, "billTotalValue"), QStringLiteral("750.00"));
    QCOMPARE(labelText(book, "costValue"), QStringLiteral("450.00"));
    // Each column adds up to its total.
    for (const auto &[column, total] : {std::pair{int(SalesBookModel::BILL_VALUE), "billTotalValue"},
                                        {int(SalesBookModel::COST), "costValue"},
                                        {int(SalesBookModel::GROSS_PROFIT), "profitValue"}}) {
        // Cells are summed in paise from their shown text, grouped figures included. For example,
        // 100000 + (-25000) = 75000 paise, which must format as the panel's 750.00.
        qint64 paise = 0;
        for (int row = 0; row < book->model()->rowCount(); ++row)
            paise += Money::parsePaise(book->model()->index(row, column).data().toString());
        QCOMPARE(ReportFigures::amountOfPaise(paise), labelText(book, QString::fromLatin1(total)));
    }
    // A day of returns only: its cost is negative too, row and total.
    retailReturn("RS/R-2", {line(cheap, 1, "80.00")}, june(11, 11));
    // One piece returned for 80.00 costs -50.00 and takes back 30.00. -30 of 50 is -60.00, since
    // the percentage keeps the profit's sign.
    auto *returnsOnly = new SalesBookScreen(day(2024, 6, 11), day(2024, 6, 11), m_window.get());
    returnsOnly->show();
    QCOMPARE(tableText(returnsOnly->model()), QStringList{"11/06/2024|RS/R-2|CASH|-80.00|-50.00|-30.00|-60.00"});
    QCOMPARE(labelText(returnsOnly, "costValue"), QStringLiteral("-50.00"));
    // The first book, which covers only the sale's day, keeps profit 300.00 and 66.67 % after the
    // next day's return is stored.
    QCOMPARE(labelText(book, "profitValue"), QStringLiteral("300.00"));
    QCOMPARE(labelText(book, "percentageValue"), QStringLiteral("66.67"));
    TestSupport::saveScreenshots(book, QStringLiteral("sales_book"));
}

void TestSalesReports::salesSummaryCountsChargedAndFreePieces()
{
    // 10 pieces leave, 2 of them free; 3 come back, 1 of them free.
    TransactionItemDelegate sold = line(m_soap, 10, "800.00");
    sold.freeQuantity = QStringLiteral("2");
    TransactionItemDelegate returned = line(m_soap, 3, "200.00");
    returned.freeQuantity = QStringLiteral("1");
    retailSale("RS-1", {sold}, june(10, 10));
    retailReturn("RS/R-1", {returned}, june(10, 11));
    const auto oil = item(QStringLiteral("OIL"), QStringLiteral("150.00"), QStringLiteral("50"));
    retailSale("RS-2", {line(oil, 1, "200.00")}, june(10, 12));

    auto *summary = new SalesSummaryScreen(day(2024, 6, 10), day(2024, 6, 10), m_window.get());
    summary->show();
    QCOMPARE(headers(summary->model()), (QStringList{"Product", "Qty.", "Amount", "Cost", "Gross Profit", "Profit"}));
    // SOAP nets 10 - 3 = 7 pieces for 600.00. Its cost of 7 x 80 = 560.00 counts the free pieces
    // too, so profit is 40.00, which is 7.14 % of cost. OIL earns 200.00 against a cost of 150.00,
    // a profit of 50.00 or 33.33 %.
    QCOMPARE(tableText(summary->model()),
             (QStringList{"SOAP|7|600.00|560.00|40.00|7.14", "OIL|1|200.00|150.00|50.00|33.33"}));
    QCOMPARE(labelText(summary, "totalValue"), QStringLiteral("800.00"));
    // Panel figures: quantity 7 + 1 = 8.00, free pieces 2 - 1 = 1, net 8 - 1 = 7.00, cost 560 +
    // 150 = 710.00, and profit 40 + 50 = 90.00.
    QCOMPARE(labelText(summary, "quantityValue"), QStringLiteral("8.00"));
    QCOMPARE(labelText(summary, "freeValue"), QStringLiteral("1"));
    QCOMPARE(labelText(summary, "netValue"), QStringLiteral("7.00"));
    QCOMPARE(labelText(summary, "costValue"), QStringLiteral("710.00"));
    QCOMPARE(labelText(summary, "grossProfitValue"), QStringLiteral("90.00"));
    TestSupport::saveScreenshots(summary, QStringLiteral("sales_summary"));
}

void TestSalesReports::noCostShowsAndPrintsZeroPercent()
{
    // For an item bought at 0.00, the row's percentage is 0.00 both on screen and in print, and
    // the print carries no inf or nan text from a division by zero.
    const auto sample = item(QStringLiteral("SAMPLE"), QStringLiteral("0.00"), QStringLiteral("10"));
    retailSale("RS-1", {line(sample, 2, "50.00")}, june(10));
    PrintToFiles printing;
    GrossProfitReportScreen *screen = openGrossProfit(day(2024, 6, 10), day(2024, 6, 10));
    QCOMPARE(tableText(screen->model()), QStringList{"10/06/2024|Monday|50.00|0.00|50.00|0.00"});
    QCOMPARE(labelText(screen, "percentageValue"), QStringLiteral("0.00"));
    const QString words = printing.printWords(screen);
    QVERIFY2(words.contains("10/06/2024 Monday 50.00 0.00 50.00 0.00"), qPrintable(words));
    QVERIFY(!words.contains("inf") && !words.contains("nan"));
}

void TestSalesReports::drillDownOpensEachLevelOverTheLastAndSavedChangesReloadThemAll()
{
    StandInDocuments documents;
    // RS-1 and RS-2 fall on the first day (7 pieces, 700.00) and RS-3 on the second (100.00),
    // 800.00 in all. Return on the first row opens that day's summary window-modal over the
    // report. Return again opens the book over the summary with its 2 bills.
    retailSale("RS-1", {line(m_soap, 5, "500.00")}, june(10, 10));
    retailSale("RS-2", {line(m_soap, 2, "200.00")}, june(10, 11));
    retailSale("RS-3", {line(m_soap, 1, "100.00")}, june(11, 10));
    GrossProfitReportScreen *profit = openGrossProfit(day(2024, 6, 10), day(2024, 6, 11));
    QCOMPARE(labelText(profit, "billTotalValue"), QStringLiteral("800.00"));

    QTest::keyClick(profit->tableView(), Qt::Key_Return);
    auto *summary = openScreen<SalesSummaryScreen>();
    QVERIFY(summary);
    QCOMPARE(summary->parentWidget(), profit);
    QCOMPARE(summary->windowModality(), Qt::WindowModal);
    QCOMPARE(tableText(summary->model()), QStringList{"SOAP|7|700.00|560.00|140.00|25.00"});

    QTest::keyClick(summary->tableView(), Qt::Key_Return);
    auto *book = openScreen<SalesBookScreen>();
    QVERIFY(book);
    QCOMPARE(book->parentWidget(), summary);
    QCOMPARE(book->model()->rowCount(), 2);

    QTest::keyClick(book->tableView(), Qt::Key_Down);
    QTest::keyClick(book->tableView(), Qt::Key_Return);
    QCOMPARE(documents.opened.size(), 1);
    QCOMPARE(documents.opened.first().ENTRY_NO, QStringLiteral("RS-2"));
    QCOMPARE(documents.opened.first().TRANSACTION_TYPE, QStringLiteral("RetailSale"));
    QCOMPARE(documents.opened.first().AMOUNT, QStringLiteral("200.00"));
    QCOMPARE(documents.parents.first(), book);
    TestSupport::saveScreenshots(book, QStringLiteral("sales_drill_down"));

    // The bill is saved with 4 pieces for 400 instead of 2 for 200.
    const AccountTransactionDelegate bill = documents.opened.first();
    const auto stored = DBStockTransaction::instance()->stockTransactionsWhere(Column::ENTRY_NO, "RS-2");
    QVERIFY(Transaction::instance()->modifySale(stored, bill, DBLedger::instance()->ledgerById(CASH),
                                                {line(m_soap, 4, "400.00")}, "400.00", "0.00", QString(), 0));
    // saved() stands for the bill's screen reporting its save, and each open level then reloads.
    // The book's total becomes 500 + 400 = 900.00 and the summary shows 9 pieces at a cost of
    // 720.00. The day's profit row becomes 900.00 and the report's total 900 + 100, shown grouped
    // as 1,000.00.
    documents.last->saved();

    QCOMPARE(rowText(book->model(), 1), QStringLiteral("10/06/2024|RS-2|CASH|400.00|320.00|80.00|25.00"));
    QCOMPARE(labelText(book, "billTotalValue"), QStringLiteral("900.00"));
    QCOMPARE(tableText(summary->model()), QStringList{"SOAP|9|900.00|720.00|180.00|25.00"});
    QCOMPARE(labelText(summary, "totalValue"), QStringLiteral("900.00"));
    QCOMPARE(rowText(profit->model(), 0), QStringLiteral("10/06/2024|Monday|900.00|720.00|180.00|25.00"));
    QCOMPARE(labelText(profit, "billTotalValue"), QStringLiteral("1,000.00"));

    // Esc closes one level at a time.
    documents.last->close();
    QTest::keyClick(book->tableView(), Qt::Key_Escape);
    QTRY_VERIFY(!openScreen<SalesBookScreen>());
    QVERIFY(summary->isVisible());
    QVERIFY(profit->isVisible());
}

void TestSalesReports::aBillThatIsNotWholeOpensNothing_data()
{
    // Each row deletes one stored part of the wholesale bill (its bill row, its lines or its
    // party's ledger) and gives the toast that Return must then show.
    QTest::addColumn<QString>("removal");
    QTest::addColumn<QString>("message");
    QTest::newRow("bill row") << "DELETE FROM ACCOUNT_TRANSACTIONS WHERE ENTRY_NO = 'WS-1' AND TRANSACTION_TYPE = "
                                 "'WholeSale'"
                              << "Bill of this entry not found";
    QTest::newRow("lines") << "DELETE FROM STOCK_TRANSACTIONS WHERE ENTRY_NO = 'WS-1'"
                           << "No items stored for this bill";
    QTest::newRow("ledger") << "DELETE FROM LEDGERS WHERE LEDGER_NAME = 'ASHA STORES'"
                            << "Ledger of this entry not found";
}

void TestSalesReports::aBillThatIsNotWholeOpensNothing()
{
    QFETCH(QString, removal);
    QFETCH(QString, message);
    StandInDocuments documents;
    const LedgerDelegate asha = Fixtures::makeLedger(QStringLiteral("ASHA STORES"));
    wholeSale(asha, "WS-1", {line(m_soap, 1, "100.00")}, june(10));
    auto *book = new SalesBookScreen(day(2024, 6, 10), day(2024, 6, 10), m_window.get());
    book->show();
    QCOMPARE(book->model()->rowCount(), 1);

    // Removed only after the book has read its row, so the row is still listed when Return is
    // pressed; nothing opens, and one toast names the missing part.
    QVERIFY(DatabaseProbe::exec(m_path, removal));
    QTest::keyClick(book->tableView(), Qt::Key_Return);
    QVERIFY(documents.opened.isEmpty());
    QCOMPARE(TestSupport::toastTexts(1), QStringList{message});
}

void TestSalesReports::everyLevelPrintsItsRowsAndTotal()
{
    retailSale("RS-1", {line(m_soap, 5, "500.00")}, june(10, 10));
    retailReturn("RS/R-1", {line(m_soap, 1, "100.00")}, june(10, 11));
    PrintToFiles printing;
    GrossProfitReportScreen *profit = openGrossProfit(day(2024, 6, 10), day(2024, 6, 10));
    // Printed rows lead with a serial number, and the net of 400.00 after the return shows in both
    // the row and the total.
    QString words = printing.printWords(profit);
    QVERIFY2(words.contains("Gross Profit Report"), qPrintable(words));
    QVERIFY2(words.contains("1 10/06/2024 Monday 400.00 320.00 80.00 25.00"), qPrintable(words));
    QVERIFY2(words.contains("Total Amount : 400.00"), qPrintable(words));
    // Layout faults are checked on this first printout only.
    QVERIFY(PrintTest::layoutFaults(printing.lastFile).isEmpty());

    QTest::keyClick(profit->tableView(), Qt::Key_Return);
    auto *summary = openScreen<SalesSummaryScreen>();
    QVERIFY(summary);
    words = printing.printWords(summary);
    QVERIFY2(words.contains("Sale Summary Report"), qPrintable(words));
    // The summary prints the net 4 pieces at a cost of 320.00.
    QVERIFY2(words.contains("1 SOAP 4 400.00 320.00 80.00 25.00"), qPrintable(words));
    QVERIFY2(words.contains("Total Amount : 400.00"), qPrintable(words));

    QTest::keyClick(summary->tableView(), Qt::Key_Return);
    auto *book = openScreen<SalesBookScreen>();
    QVERIFY(book);
    // The footer button prints as Ctrl+P does.
    const QString before = CustomPrintManager::instance()->lastPrintedFile();
    // Index 0 is the footer's print button; the last printed file must change, which shows that a
    // print took place.
    book->slotButtonClicked(0);
    QVERIFY(CustomPrintManager::instance()->lastPrintedFile() != before);
    words = printing.printWords(book);
    QVERIFY2(words.contains("Sale Book Report Period : 10/06/2024 - 10/06/2024"), qPrintable(words));
    // The book prints each bill in its own row: the sale at 500.00 with a cost of 400.00, and the
    // return with every money figure negative.
    QVERIFY2(words.contains("1 10/06/2024 RS-1 CASH 500.00 400.00 100.00 25.00"), qPrintable(words));
    QVERIFY2(words.contains("2 10/06/2024 RS/R-1 CASH -100.00 -80.00 -20.00 -25.00"), qPrintable(words));
    QVERIFY2(words.contains("Total Amount : 400.00"), qPrintable(words));
}

void TestSalesReports::typingNeverFiltersAndEscapeEndsTheSearchFirst()
{
    retailSale("RS-1", {line(m_soap, 1, "100.00")}, june(10));
    retailSale("RS-2", {line(m_soap, 1, "100.00")}, june(11));
    GrossProfitReportScreen *screen = openGrossProfit(day(2024, 6, 10), day(2024, 6, 11));
    QPointer<GrossProfitReportScreen> alive(screen);
    // Typing starts a search on the table, but both rows stay. The first Esc ends the search and
    // keeps the screen, and the second closes it. The QPointer turns null once the screen is
    // deleted, which the last check waits for.
    QTest::keyClicks(screen->tableView(), QStringLiteral("zz"));
    QVERIFY(screen->tableView()->isSearchActive());
    QCOMPARE(screen->model()->rowCount(), 2);
    QTest::keyClick(screen->tableView(), Qt::Key_Escape);
    QVERIFY(alive && alive->isVisible());
    QTest::keyClick(screen->tableView(), Qt::Key_Escape);
    QTRY_VERIFY(!alive);
}

void TestSalesReports::companyBoxLeavesOutWhatIsNotKnown_data()
{
    // stateId is the company's state, and gstin and phone are its other details. Every entry in
    // lines must be shown, and no shown line may start with a caption listed in absent. A state ID
    // that matches no state, or -1, leaves STATE out, and an empty GSTIN or phone leaves its line
    // out.
    QTest::addColumn<qint64>("stateId");
    QTest::addColumn<QString>("gstin");
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("absent");
    QTest::newRow("everything") << qint64(32) << "32ABCDE1234F1Z5" << "0487 2420011"
                                << QStringList{"STATE: KERALA", "GSTIN: 32ABCDE1234F1Z5", "PHONE: 0487 2420011"}
                                << QStringList{};
    QTest::newRow("a state that does not exist")
        << qint64(999) << "32ABCDE1234F1Z5" << "" << QStringList{"GSTIN: 32ABCDE1234F1Z5"}
        << QStringList{"STATE:", "PHONE:"};
    QTest::newRow("no state, GSTIN or phone")
        << qint64(-1) << "" << "" << QStringList{} << QStringList{"STATE:", "GSTIN:", "PHONE:"};
}

void TestSalesReports::companyBoxLeavesOutWhatIsNotKnown()
{
    QFETCH(qint64, stateId);
    QFETCH(QString, gstin);
    QFETCH(QString, phone);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, absent);
    // Starts from the print tests' business, whose name and address lines are checked below
    // whatever the data row changes.
    CompanyInformationDelegate company = PrintTest::business();
    company.STATE_ID = stateId;
    company.GSTIN = gstin;
    company.PHONE = phone;
    CompanyBox box(QStringLiteral("SALES BOOK"), company, day(2024, 6, 1), day(2024, 6, 30));
    QStringList shown;
    // Label texts may carry HTML, so each one is turned into plain text through QTextDocument
    // before comparing.
    for (QLabel *label : box.findChildren<QLabel *>()) {
        QTextDocument text;
        text.setHtml(label->text());
        shown << text.toPlainText();
    }
    QVERIFY(shown.contains(QStringLiteral("SALES BOOK")));
    QVERIFY(shown.contains(QStringLiteral("SRI LAKSHMI STORES")));
    QVERIFY(shown.contains(QStringLiteral("12 Market Road, Near Bus Stand, Thrissur")));
    QVERIFY(shown.contains(QStringLiteral("Date: 01/06/2024 - 30/06/2024")));
    for (const QString &line : lines)
        QVERIFY2(shown.contains(line), qPrintable(line + " in " + shown.join(" / ")));
    for (const QString &caption : absent) {
        for (const QString &line : shown)
            QVERIFY2(!line.startsWith(caption), qPrintable(line));
    }
}

VORNDAL_TEST_MAIN_WIDGETS(TestSalesReports)
#include "tst_salesreports.moc"
