/*
 * Tests the purchase mode and the sale mode of ReportScreen over June 2024, against bills that
 * init posts: a purchase of SOAP and OIL, a purchase return, a retail sale and a retail return.
 * The checks cover the headers and rows shown, the total with returns subtracted, Enter opening
 * the row's bill through StandInDocuments, a saved change reloading the total, and the printed
 * PDF. PurchaseReportModel is also checked reading lines page by page while giving the same rows,
 * print rows and total as a whole read. The last test deletes a stock line behind the open report
 * to show what the report keeps.
 */
#include "ReportTestSupport.h"
#include "StandInDocument.h"

#include "CompanyBox.h"
#include "PurchaseReportModel.h"
#include "ReportScreen.h"

#include <QSqlQuery>

using namespace ReportTest;

// The purchase report (mode 0) and the sale report (mode 1): every stock
// line of the range, newest first, returns netted in the total; Enter opens
// the line's bill, a saved change reloads; Ctrl+P prints.
class TestPurchaseSaleReport : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void purchaseReturnsShowNegativeAndNetTheTotal();
    void saleReportNetsSaleReturns();
    void enterOpensTheLinesBillAndASavedChangeReloads_data();
    void enterOpensTheLinesBillAndASavedChangeReloads();
    void bothReportsPrintTheirRowsAndTotal_data();
    void bothReportsPrintTheirRowsAndTotal();
    void linesReadPageByPageShowAsOneRead_data();
    void linesReadPageByPageShowAsOneRead();
    void aLineGoneBeforeItsPageIsReadShowsEmptyAndOpensNothing();

private:
    ReportScreen *openReport(int mode);

    QString m_path;
    Fixtures::ItemFixture m_soap;
    Fixtures::ItemFixture m_oil;
    LedgerDelegate m_ravi;
    std::unique_ptr<QWidget> m_window;
};

void TestPurchaseSaleReport::init()
{
    m_path = openYear();
    m_soap = item(QStringLiteral("SOAP"), QStringLiteral("100.00"), QStringLiteral("50"), QStringLiteral("150.00"));
    m_oil = item(QStringLiteral("OIL"), QStringLiteral("100.00"), QStringLiteral("50"), QStringLiteral("150.00"));
    m_ravi = Fixtures::makeLedger(QStringLiteral("RAVI TRADERS"), LedgerGroupName::SUNDRY_CREDITORS);
    m_window = mainWindowStandIn();
    // The expected totals follow from these bills: purchases 700 + 300 − 250 = 750.00 and sales
    // 600 − 150 = 450.00. The purchase return is posted before the sale but dated a day later.
    purchase(m_ravi, "P/E-1", {line(m_soap, 7, "700.00"), line(m_oil, 3, "300.00")}, june(10, 10));
    purchaseReturn(m_ravi, "P/R-1", {line(m_soap, 2, "250.00")}, june(12, 10));
    retailSale("RS-1", {line(m_soap, 4, "600.00")}, june(11, 10));
    retailReturn("RS/R-1", {line(m_soap, 1, "150.00")}, june(11, 15));
}

void TestPurchaseSaleReport::cleanup()
{
    closeAllScreens();
    m_window.reset();
}

ReportScreen *TestPurchaseSaleReport::openReport(int mode)
{
    // An empty ledger is passed, and the rows still list every party's bills, RAVI TRADERS and
    // CASH.
    LedgerDelegate anyLedger;
    auto *screen = new ReportScreen(mode, anyLedger, day(2024, 6, 1), day(2024, 6, 30), m_window.get());
    screen->show();
    return screen;
}

void TestPurchaseSaleReport::purchaseReturnsShowNegativeAndNetTheTotal()
{
    ReportScreen *report = openReport(ReportScreen::PurchaseMode);
    QCOMPARE(TestSupport::visibleScreen(QStringLiteral(" PURCHASE REPORT")), report);
    QVERIFY(TestSupport::labelTexts(report->companyBox()).contains(QStringLiteral("PURCHASE REPORT")));
    QCOMPARE(headers(report->model()),
             (QStringList{"Date", "Bill No", "Item", "Quantity", "Company", "Supplier", "Discount", "Amount"}));
    const QStringList rows = tableText(report->model());
    QCOMPARE(rows.size(), 3);
    // Newest first: the return of 12 June leads the list, and its amount shows negative.
    QVERIFY2(rows.at(0).startsWith("12/06/2024|P/R-1|SOAP|2|HUL|RAVI TRADERS|"), qPrintable(rows.at(0)));
    QVERIFY2(rows.at(0).endsWith("|-250.00"), qPrintable(rows.at(0)));
    // Both lines of P/E-1 share a date; OIL is listed before SOAP.
    QVERIFY2(rows.at(1).startsWith("10/06/2024|P/E-1|OIL|3|HUL|RAVI TRADERS|") && rows.at(1).endsWith("|300.00"),
             qPrintable(rows.at(1)));
    QVERIFY2(rows.at(2).startsWith("10/06/2024|P/E-1|SOAP|7|HUL|RAVI TRADERS|") && rows.at(2).endsWith("|700.00"),
             qPrintable(rows.at(2)));
    QVERIFY(TestSupport::labelTexts(report).contains(QStringLiteral("Total Purchases : ")));
    // 700.00 + 300.00 − 250.00 = 750.00.
    QCOMPARE(report->totalLabel()->text(), QStringLiteral("750.00"));
    TestSupport::saveScreenshots(report, QStringLiteral("purchase_report"));
}

void TestPurchaseSaleReport::saleReportNetsSaleReturns()
{
    ReportScreen *report = openReport(ReportScreen::SaleMode);
    QCOMPARE(TestSupport::visibleScreen(QStringLiteral(" SALE REPORT")), report);
    // In sale mode the party column is headed for buyers instead of suppliers.
    QCOMPARE(report->model()->headerData(PurchaseReportModel::PARTY, Qt::Horizontal).toString(),
             QStringLiteral("Buyer"));
    const QStringList rows = tableText(report->model());
    QCOMPARE(rows.size(), 2);
    // The return at 15:00 comes before the sale at 10:00 on the same day, so rows are ordered by
    // time and not only by date.
    QVERIFY2(rows.at(0).startsWith("11/06/2024|RS/R-1|SOAP|1|HUL|CASH|") && rows.at(0).endsWith("|-150.00"),
             qPrintable(rows.at(0)));
    QVERIFY2(rows.at(1).startsWith("11/06/2024|RS-1|SOAP|4|HUL|CASH|") && rows.at(1).endsWith("|600.00"),
             qPrintable(rows.at(1)));
    QVERIFY(TestSupport::labelTexts(report).contains(QStringLiteral("Total Sales : ")));
    // 600.00 − 150.00 = 450.00.
    QCOMPARE(report->totalLabel()->text(), QStringLiteral("450.00"));
    TestSupport::saveScreenshots(report, QStringLiteral("sale_report"));
}

void TestPurchaseSaleReport::enterOpensTheLinesBillAndASavedChangeReloads_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("entryNo");
    QTest::addColumn<QString>("kind");
    // Row indexes follow the newest-first order of each mode; kind is the TRANSACTION_TYPE the
    // opened bill must carry.
    QTest::newRow("purchase return") << 0 << 0 << "P/R-1" << "PurchaseReturn";
    QTest::newRow("purchase") << 0 << 2 << "P/E-1" << "Purchase";
    QTest::newRow("sale return") << 1 << 0 << "RS/R-1" << "RetailSaleReturn";
    QTest::newRow("sale") << 1 << 1 << "RS-1" << "RetailSale";
}

void TestPurchaseSaleReport::enterOpensTheLinesBillAndASavedChangeReloads()
{
    QFETCH(int, mode);
    QFETCH(int, row);
    QFETCH(QString, entryNo);
    QFETCH(QString, kind);
    StandInDocuments documents;
    ReportScreen *report = openReport(mode);
    // Each row a page of its own: the row opened is read when it is reached.
    report->model()->setPageRows(1);
    // Reloads so that the model reads again with one-row pages.
    report->slotTableModified();
    // Moves down from row 0 to the row under test.
    for (int i = 0; i < row; ++i)
        QTest::keyClick(report->tableView(), Qt::Key_Down);
    QTest::keyClick(report->tableView(), Qt::Key_Return);
    QCOMPARE(documents.opened.size(), 1);
    QCOMPARE(documents.opened.first().ENTRY_NO, entryNo);
    QCOMPARE(documents.opened.first().TRANSACTION_TYPE, kind);
    // The bill opens as a child of the report screen.
    QCOMPARE(documents.parents.first(), report);

    // The purchase is saved with 8 pieces of SOAP for 800 instead of 7.
    const QString before = report->totalLabel()->text();
    // Only the purchase is really changed. SOAP goes from 7 pieces to 8, which raises purchases by
    // 100, so 750.00 becomes 850.00. For the other kinds saved() signals with nothing changed, and
    // the total must stay as it was.
    if (kind == QLatin1String("Purchase")) {
        const auto stored = DBStockTransaction::instance()->stockTransactionsWhere(Column::ENTRY_NO, "P/E-1");
        QVERIFY(Transaction::instance()->modifyPurchase(stored, documents.opened.first(), m_ravi,
                                                        {line(m_soap, 8, "800.00"), line(m_oil, 3, "300.00")},
                                                        "01/06/2024", "INV-P/E-1", "1100.00"));
    }
    // Emits the signal that the opener wired through follow.changeSignal. The comparison right
    // after it shows that the report reloads within the emit.
    documents.last->saved();
    QCOMPARE(report->totalLabel()->text(), kind == QLatin1String("Purchase") ? QStringLiteral("850.00") : before);
}

void TestPurchaseSaleReport::bothReportsPrintTheirRowsAndTotal_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("party");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("total");
    // The party's name stays on its row; the sale report heads its party
    // column for buyers, as its screen does.
    QTest::newRow("purchase") << 0 << "Purchase Report" << "SUPPLIER NAME"
                              << QStringList{"1 12/06/2024 P/R-1 SOAP 2 HUL RAVI TRADERS 0 -250.00",
                                             "3 10/06/2024 P/E-1 SOAP 7 HUL RAVI TRADERS 0 700.00"}
                              << "750.00";
    // Printed rows are numbered by their place in the report. The purchase checks rows 1 and 3,
    // and the OIL row counts only through the total; the 0 column is the discount.
    QTest::newRow("sale") << 1 << "Sale Report" << "BUYER"
                          << QStringList{"1 11/06/2024 RS/R-1 SOAP 1 HUL CASH 0 -150.00",
                                         "2 11/06/2024 RS-1 SOAP 4 HUL CASH 0 600.00"}
                          << "450.00";
}

void TestPurchaseSaleReport::bothReportsPrintTheirRowsAndTotal()
{
    QFETCH(int, mode);
    QFETCH(QString, title);
    QFETCH(QString, party);
    QFETCH(QStringList, rows);
    QFETCH(QString, total);
    PrintToFiles printing;
    ReportScreen *report = openReport(mode);
    const QString words = printing.printWords(report);
    QVERIFY2(words.contains(title + " Period : 01/06/2024 - 30/06/2024"), qPrintable(words));
    QVERIFY2(words.contains("COMPANY " + party + " DISC%"), qPrintable(words));
    // The purchase printout heads its party column SUPPLIER NAME, and the sale printout never
    // shows the word.
    QCOMPARE(words.contains("SUPPLIER"), mode == 0);
    for (const QString &row : rows)
        QVERIFY2(words.contains(row), qPrintable(row + " in " + words));
    QVERIFY2(words.contains("Total Amount : " + total), qPrintable(words));
    // Checks the very file this test printed, which printWords noted.
    QVERIFY(PrintTest::layoutFaults(printing.lastFile).isEmpty());
}

void TestPurchaseSaleReport::linesReadPageByPageShowAsOneRead_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("pageRows");
    QTest::addColumn<int>("pages");
    QTest::addColumn<double>("total");
    // The pages follow from the line counts: 3 purchase lines give 3 pages of one row or 2 pages
    // of two and one, and 2 sale lines give one page of two or 2 pages of one.
    QTest::newRow("purchases, a line a page") << "Purchase" << 1 << 3 << 750.0;
    QTest::newRow("purchases, a last page of one") << "Purchase" << 2 << 2 << 750.0;
    QTest::newRow("sales, one page") << "Sale" << 2 << 1 << 450.0;
    QTest::newRow("sales, a line a page") << "Sale" << 1 << 2 << 450.0;
}

// The rows, their printout and the total do not depend on how the lines
// are read; the total is there before any line is.
void TestPurchaseSaleReport::linesReadPageByPageShowAsOneRead()
{
    QFETCH(QString, kind);
    QFETCH(int, pageRows);
    QFETCH(int, pages);
    QFETCH(double, total);
    PurchaseReportModel whole;
    whole.setKind(kind);
    whole.setDateRange(day(2024, 6, 1), day(2024, 6, 30));
    whole.reload();
    PurchaseReportModel paged;
    paged.setKind(kind);
    paged.setPageRows(pageRows);
    paged.setDateRange(day(2024, 6, 1), day(2024, 6, 30));
    paged.reload();

    // Right after the reload no page is read, yet the total and the row count are already known.
    QCOMPARE(paged.pagesRead(), 0);
    QCOMPARE(paged.totals(), total);
    QCOMPARE(paged.rowCount(), whole.rowCount());
    // Asking for the last row first must give the same bill as the whole read.
    QCOMPARE(paged.rowAt(paged.index(paged.rowCount() - 1, 0)).ENTRY_NO,
             whole.rowAt(whole.index(whole.rowCount() - 1, 0)).ENTRY_NO);
    // Reading every row, and then the print rows, must match the whole read, and the total must be
    // unchanged after all pages are read.
    QCOMPARE(tableText(&paged), tableText(&whole));
    QCOMPARE(paged.printRows(), whole.printRows());
    QCOMPARE(paged.pagesRead(), pages);
    QCOMPARE(paged.totals(), total);
    // An index one past the last row gives an empty row whose ID is 0.
    QCOMPARE(paged.rowAt(paged.index(paged.rowCount(), 0)).ID, qint64(0));
}

// Another screen may change a bill while the report is open: the report
// shows what it read until it is reloaded, and never opens a line it no
// longer finds.
void TestPurchaseSaleReport::aLineGoneBeforeItsPageIsReadShowsEmptyAndOpensNothing()
{
    StandInDocuments documents;
    ReportScreen *report = openReport(ReportScreen::PurchaseMode);
    // One row per page and a reload, so the OIL row is not yet read when it is deleted.
    report->model()->setPageRows(1);
    report->slotTableModified();
    QSqlQuery removal(QSqlDatabase::database(DBManager::currentConnectionName()));
    // The OIL line of P/E-1 is the only line of that bill with a count of 3; it is deleted
    // straight in SQL.
    QVERIFY(removal.exec(QStringLiteral("DELETE FROM STOCK_TRANSACTIONS WHERE ENTRY_NO = 'P/E-1' AND STOCK_COUNT = '3'")));
    QCOMPARE(removal.numRowsAffected(), 1);

    const QStringList rows = tableText(report->model());
    QCOMPARE(rows.size(), 3);
    QVERIFY2(rows.at(0).startsWith("12/06/2024|P/R-1|SOAP|2|"), qPrintable(rows.at(0)));
    // The gone line keeps its place and its amount in the total read.
    QCOMPARE(rows.at(1), QStringLiteral("|||||||300.00"));
    QVERIFY2(rows.at(2).startsWith("10/06/2024|P/E-1|SOAP|7|"), qPrintable(rows.at(2)));
    // The total still holds the 300.00 of the deleted line, taken from the read made before the
    // deletion.
    QCOMPARE(report->totalLabel()->text(), QStringLiteral("750.00"));

    QTest::keyClick(report->tableView(), Qt::Key_Down);
    QCOMPARE(report->tableView()->currentIndex().row(), 1);
    // Enter on the emptied row opens nothing.
    QTest::keyClick(report->tableView(), Qt::Key_Return);
    QTest::keyClick(report->tableView(), Qt::Key_Down);
    // Enter on the SOAP line of P/E-1 opens that bill.
    QTest::keyClick(report->tableView(), Qt::Key_Return);
    // The Enter on the line that is there opens its bill; the one before did not.
    QCOMPARE(documents.opened.size(), 1);
    QCOMPARE(documents.opened.first().ENTRY_NO, QStringLiteral("P/E-1"));

    // The reload drops the gone line, leaving 2 rows and 750.00 − 300.00 = 450.00.
    report->slotTableModified();
    QCOMPARE(report->model()->rowCount(), 2);
    QCOMPARE(report->totalLabel()->text(), QStringLiteral("450.00"));
}

VORNDAL_TEST_MAIN_WIDGETS(TestPurchaseSaleReport)
#include "tst_purchasesalereport.moc"
