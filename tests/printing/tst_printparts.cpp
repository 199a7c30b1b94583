/*
 * Table-driven QtTest cases for printing helpers that need no screen or printer: amounts spelt in
 * words and the debit/credit balance text, how GridPlan::plan spreads grid rows over pages, the
 * headers and widths ReportLayout::columns gives each report kind, and the footer heights
 * CustomPrintManager reserves. Each `_data` slot declares columns and adds named rows. Its paired
 * slot fetches one row and compares the helper's result with it, so each row is reported as its
 * own case.
 */
#include "CustomPrintManager.h"
#include "GridPlan.h"
#include "PrintParts.h"
#include "ReportLayout.h"
#include "TestSupport.h"

#include <QtTest>

#include <numeric>

// The pure parts of the printouts: totals in words and the balance, where
// grid rows fall on the pages, and the columns of each report kind.
class TestPrintParts : public QObject
{
    Q_OBJECT

private slots:
    void totalInWords_data();
    void totalInWords();
    void balanceAndCurrencyTexts_data();
    void balanceAndCurrencyTexts();
    void gridPaging_data();
    void gridPaging();
    void reportColumns_data();
    void reportColumns();
    void footerReserves_data();
    void footerReserves();
};

void TestPrintParts::totalInWords_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("words");
    // Paise follow the rupees as a separate "and … Paise" clause, and every result ends in "Only".
    QTest::newRow("paise spelt") << "1234.99"
                                 << "One Thousand Two Hundred and Thirty Four and Ninety Nine Paise Only";
    // Amounts may arrive as display text with a leading space and grouping commas; they must read
    // the same as a plain decimal.
    QTest::newRow("currency text") << " 3,879.46"
                                   << "Three Thousand Eight Hundred and Seventy Nine and Forty Six Paise Only";
    QTest::newRow("no paise") << "3879.00" << "Three Thousand Eight Hundred and Seventy Nine Only";
    QTest::newRow("a return") << "-250.00" << "Minus Two Hundred and Fifty Only";
    QTest::newRow("paise of a return") << "-250.75" << "Minus Two Hundred and Fifty and Seventy Five Paise Only";
    // A zero rupee part is still spelt "Zero" before the paise.
    QTest::newRow("less than a rupee") << "0.99" << "Zero and Ninety Nine Paise Only";
    // 1,500,000,000 / 10,000,000 = 150, spelt as a crore count with no "and" inside it.
    QTest::newRow("above 99 crore") << "1500000000.00" << "One Hundred Fifty Crore Only";
    // 30,000,000,005 = 3000 crore + 5, so the crore count itself runs into thousands.
    QTest::newRow("beyond the foundation's range")
        << "30000000005.00" << "Three Thousand Crore Five Only";
    // 25,000,000,001,234 = 25 × 100,000 crore + 1234, so the crore count reaches lakhs.
    QTest::newRow("beyond it, negative")
        << "-25000000001234.00" << "Minus Twenty Five Lakh Crore One Thousand Two Hundred and Thirty Four Only";
}

void TestPrintParts::totalInWords()
{
    QFETCH(QString, amount);
    QFETCH(QString, words);
    QCOMPARE(PrintParts::totalInWords(amount), words);
}

void TestPrintParts::balanceAndCurrencyTexts_data()
{
    QTest::addColumn<QString>("debit");
    QTest::addColumn<QString>("credit");
    QTest::addColumn<QString>("balance");
    // The balance is the absolute difference, marked Cr when credit exceeds debit: 2000 − 1500 =
    // 500.00 Cr.
    QTest::newRow("credit larger") << "1500.00" << "2000.00" << "500.00 Cr";
    // A zero balance is marked Dr, so Cr appears only when credit is strictly larger.
    QTest::newRow("equal") << "2000.00" << "2000.00" << "0.00 Dr";
    // 0.10 − 0.09 must print as exactly 0.01, with no binary floating-point residue.
    QTest::newRow("a paisa each way") << "0.10" << "0.09" << "0.01 Dr";
    // 120000.50 − 20000.25 = 100000.25, printed without grouping commas even though the inputs had
    // them.
    QTest::newRow("currency texts") << " 1,20,000.50" << " 20,000.25" << "100000.25 Dr";
}

void TestPrintParts::balanceAndCurrencyTexts()
{
    QFETCH(QString, debit);
    QFETCH(QString, credit);
    QFETCH(QString, balance);
    QCOMPARE(PrintParts::balanceText(debit, credit), balance);
}

void TestPrintParts::gridPaging_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("top");
    // Height kept free at the foot of the last page.
    QTest::addColumn<int>("reserve");
    QTest::addColumn<int>("totalsBand");
    QTest::addColumn<bool>("wholeHeight");
    // Height the last page's rows must stay above, measured up from the grid bottom.
    QTest::addColumn<int>("keepClear");
    // Per page: grid height, then rows on it.
    QTest::addColumn<QList<int>>("heights");
    QTest::addColumn<QList<int>>("counts");

    // Pages 1000 high, rows 100; the first page's grid starts at 300 with
    // its heading band.
    QTest::newRow("fits above the reserve") << 3 << 300 << 200 << 0 << false << 0 << QList<int>{500} << QList<int>{3};
    // Six rows need the whole 700, which leaves nothing for the 200 reserve on this page.
    QTest::newRow("fits only without the reserve: the block goes to a new page")
        << 6 << 300 << 200 << 0 << false << 0 << QList<int>{700} << QList<int>{6};
    // The last page's grid is 1000 − 200 = 800 high.
    QTest::newRow("runs on; the last page keeps its reserve")
        << 12 << 300 << 200 << 0 << false << 0 << QList<int>{700, 800} << QList<int>{6, 6};
    QTest::newRow("a bill's totals band is never shared with a row")
        << 5 << 300 << 200 << 100 << false << 0 << QList<int>{700} << QList<int>{5};
    QTest::newRow("whole height, no totals below") << 3 << 300 << 200 << 0 << true << 0 << QList<int>{700}
                                                   << QList<int>{3};
    // The whole-height grid stays 700, and three rows still end above 700 − 300.
    QTest::newRow("account list: rows stay above its balance line")
        << 3 << 300 << 200 << 0 << true << 300 << QList<int>{700} << QList<int>{3};
    // Five rows on one page would end below 700 − 300, so four stay on page one and one row goes
    // to a full-height page.
    QTest::newRow("account list: a row moves on rather than run under the balance")
        << 5 << 300 << 200 << 0 << true << 300 << QList<int>{700, 1000} << QList<int>{4, 1};
    // 6 + 10 + 7 = 23. Seven rows end at 700, which is within 1000 − 300.
    QTest::newRow("account list over three pages")
        << 23 << 300 << 200 << 0 << true << 300 << QList<int>{700, 1000, 1000} << QList<int>{6, 10, 7};
    // Zero rows still yield one page, sized as if the reserve applied.
    QTest::newRow("no rows") << 0 << 300 << 200 << 0 << false << 0 << QList<int>{500} << QList<int>{0};
}

void TestPrintParts::gridPaging()
{
    QFETCH(int, rows);
    QFETCH(int, top);
    QFETCH(int, reserve);
    QFETCH(int, totalsBand);
    QFETCH(bool, wholeHeight);
    QFETCH(int, keepClear);
    QFETCH(QList<int>, heights);
    QFETCH(QList<int>, counts);
    GridPlan::Input in;
    in.rows = rows;
    in.top = top;
    // Here this is always 700, the space below the first page's grid top.
    in.available = 1000 - top;
    in.pageHeight = 1000;
    in.rowHeight = 100;
    in.reserve = reserve;
    in.totalsBand = totalsBand;
    in.wholeHeight = wholeHeight;
    in.keepClear = keepClear;
    const QList<GridPlan::Page> pages = GridPlan::plan(in);
    QList<int> gotHeights;
    QList<int> gotCounts;
    // Pages must run on from one another, each starting at the row after the previous page's last
    // row, so no row is lost or repeated.
    int next = 0;
    for (const GridPlan::Page &page : pages) {
        gotHeights << page.height;
        gotCounts << page.rowCount;
        QCOMPARE(page.firstRow, next);
        next += page.rowCount;
        // No row reaches into the totals band or below the grid.
        QVERIFY(page.rowsBottom <= page.bottom() - totalsBand);
    }
    QCOMPARE(gotHeights, heights);
    QCOMPARE(gotCounts, counts);
    QCOMPARE(next, rows);
    // keepClear binds only the last page; earlier pages may fill down to their bottom.
    if (keepClear > 0)
        QVERIFY(pages.last().rowsBottom <= pages.last().bottom() - keepClear);
}

void TestPrintParts::reportColumns_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("headers");
    QTest::addColumn<QList<int>>("widths");
    // A table 4000 wide: SN 200, a percentage p takes 4000 p, the rest is
    // shared.
    QTest::newRow("purchase report") << "PurchaseReport"
                                     << QStringList{"SN", "DATE", "BILL NO", "ITEM", "QTY", "COMPANY",
                                                    "SUPPLIER NAME", "DISC%", "AMT"}
                                     << QList<int>{200, 460, 400, 560, 200, 380, 1140, 240, 420};
    QTest::newRow("sale report") << "SaleReport"
                                 << QStringList{"SN", "DATE", "BILL NO", "ITEM", "QTY", "COMPANY", "BUYER", "DISC%",
                                                "AMT"}
                                 << QList<int>{200, 460, 400, 560, 200, 380, 1140, 240, 420};
    // Six equal shares of 4000 − 200 = 3800 are truncated to 633 each, totalling 3998.
    QTest::newRow("gross profit") << "GrossProfitReport"
                                  << QStringList{"SN", "DATE", "DAY", "SALES AMOUNT", "COST", "GROSS PROFIT", "PROFIT%"}
                                  << QList<int>{200, 633, 633, 633, 633, 633, 633};
    QTest::newRow("account list") << "AccountTransaction"
                                  << QStringList{"SN", "BILL NO", "DATE", "AGAINST", "TYPE", "CREDIT", "DEBIT",
                                                 "BALANCE"}
                                  << QList<int>{200, 600, 440, 600, 480, 560, 560, 560};
    // The 2680 left after 1120 splits into three truncated shares of 893.
    QTest::newRow("voucher") << "VoucherReceipt" << QStringList{"SN", "LEDGER NAME", "BALANCE", "DEBIT", "CREDIT"}
                             << QList<int>{200, 1120, 893, 893, 893};
    QTest::newRow("item stock list") << "ItemStockDetail" << QStringList{"SN", "PRODUCT", "UNIT", "STOCK", "VALUE"}
                                     << QList<int>{200, 2000, 600, 600, 600};
    // A kind that is not a report gets no headers and no widths.
    QTest::newRow("not a report") << "RetailSale" << QStringList() << QList<int>();
}

void TestPrintParts::reportColumns()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, headers);
    QFETCH(QList<int>, widths);
    const ReportLayout::Columns columns = ReportLayout::columns(kind, 4000);
    QCOMPARE(columns.headers, headers);
    QCOMPARE(columns.widths.toList(), widths);
    // Truncated shares may leave a few units unused, but the widths never exceed the table width.
    QVERIFY(std::accumulate(columns.widths.cbegin(), columns.widths.cend(), 0) <= 4000);
}

void TestPrintParts::footerReserves_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("discountLine");
    QTest::addColumn<int>("reserve");
    // No terms are stored: they count as two lines.
    QTest::newRow("report") << "SaleReport" << "Default" << false << 800;
    QTest::newRow("return") << "PurchaseReturn" << "Default" << false << 1200;
    QTest::newRow("retail, Modern, discount line") << "RetailSale" << "Modern" << true << 1300;
    // The tax invoice reserve is a 600 strip plus the footer height at argument 0, which is 700.
    QTest::newRow("tax invoice: strip and footer") << "WholeSale" << "TaxInvoice_2" << false << 600 + 700;
}

void TestPrintParts::footerReserves()
{
    QFETCH(QString, kind);
    QFETCH(QString, format);
    QFETCH(bool, discountLine);
    QFETCH(int, reserve);
    // Settings are cleared before each row so every reserve is computed with nothing stored.
    TestSupport::clearSettings();
    QCOMPARE(CustomPrintManager::footerReserve(kind, format, discountLine), reserve);
    // The footer height steps by 110 from 700 through 810 and 920 to 1030 across arguments 0, 3, 4
    // and 9.
    QCOMPARE(CustomPrintManager::taxInvoiceFooterHeight(0), 700);
    QCOMPARE(CustomPrintManager::taxInvoiceFooterHeight(3), 810);
    QCOMPARE(CustomPrintManager::taxInvoiceFooterHeight(4), 920);
    QCOMPARE(CustomPrintManager::taxInvoiceFooterHeight(9), 1030);
}

VORNDAL_TEST_MAIN_CORE(TestPrintParts)
#include "tst_printparts.moc"
