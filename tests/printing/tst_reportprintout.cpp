/*
 * Drives the print manager with report hand-overs built the way each screen builds them, prints
 * each one to PDF and checks what is read back: text, word boxes, page count and page size. Before
 * every test function and every data row, init opens a fresh print world and points printing at a
 * PDF output, and cleanup ends PDF printing afterwards, so each test starts from the same stored
 * data and printer state. A test builds a hand-over through report(), sets any further fields it
 * needs (debit and credit totals, heading, stored transactions, voucher date, number and remark)
 * and calls printReport; an empty path means nothing printed. Most tests end by requiring
 * layoutFaults to find nothing.
 */
#include "PrintTestSupport.h"

#include "AppSettings.h"
#include "PrintParts.h"
#include "ReportLayout.h"
#include "SettingsAccess.h"

using namespace PrintTest;

// Reports, lists and vouchers handed to the print manager as their screens
// hand them over, printed to PDF and read back: titles, headings, totals,
// amounts in words, paging, and no word on top of another.
class TestReportPrintout : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before the first init, so font and locale preparation is shared by every test
    // function.
    void initTestCase();
    // Runs before every test function and every data row, so no test sees another's stored changes
    // or output.
    void init();
    // Runs after every test function and every data row, pairing with the PDF printing started in
    // init.
    void cleanup();
    void everyKindPrintsItsTitleColumnsAndTotals_data();
    void everyKindPrintsItsTitleColumnsAndTotals();
    void accountListBalance_data();
    void accountListBalance();
    void longAccountListKeepsItsBalanceLineClear();
    void saleReportOfOnlyAReturnAndAShortRow();
    void partyNameOnOneLineAndThePeriodUnderTheTitle_data();
    void partyNameOnOneLineAndThePeriodUnderTheTitle();
    void fortyRowsOfGrossProfitRunOntoLaterPages();
    void stockIssueFromItsScreenAndFromItsStoredLines();
    void receiptVoucherWithItsYearDateNumberAndRemark();
    void businessWithoutAKnownState();
    void reportAtOtherResolutions_data();
    void reportAtOtherResolutions();
    void reportOnRollPaper();

private:
    // Fills only kind, rows and total, with the total defaulting to 0; callers set every other
    // hand-over field themselves on the returned copy.
    CustomPrintManager::ReportHandOver report(const QString &kind, const QList<QStringList> &rows,
                                              double total = 0) const;

    // Replaced in init for each test; tests read its data folder for the logo and signature images
    // and its items for stock issue lines.
    World m_world;
    // The output that printToPdfAtOnce returned; reportAtOtherResolutions hands it back to
    // setTestOutput with a different dpi.
    QString m_output;
};

void TestReportPrintout::initTestCase()
{
    prepareFontsAndLocale();
}

void TestReportPrintout::init()
{
    // The world must be open first, because printToPdfAtOnce takes it as its argument.
    m_world = openPrintWorld();
    m_output = printToPdfAtOnce(m_world);
}

void TestReportPrintout::cleanup()
{
    endPdfPrinting();
}

CustomPrintManager::ReportHandOver TestReportPrintout::report(const QString &kind, const QList<QStringList> &rows,
                                                              double total) const
{
    CustomPrintManager::ReportHandOver handOver;
    handOver.kind = kind;
    handOver.rows = rows;
    handOver.total = total;
    return handOver;
}

void TestReportPrintout::everyKindPrintsItsTitleColumnsAndTotals_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::addColumn<QStringList>("expected");
    // True where a Total Amount line is expected; the voucher, stock ledger and item stock rows
    // expect none.
    QTest::addColumn<bool>("amountBlock");

    // Rows with their cells in the order of the kind's headings, as the
    // screens build them.
    QTest::newRow("purchase report")
        << "PurchaseReport"
        << QList<QStringList>{{"1", "03/06/2024", "P/E-1", "SOAP", "10", "HINDUSTAN LEVER", "RAVI AGENCIES", "2",
                               "800.00"}}
        << QStringList{"Purchase Report", "DATE", "BILL NO", "ITEM", "QTY", "COMPANY", "SUPPLIER", "DISC%", "AMT",
                       "AGENCIES", "Total Amount : 800.00", "Eight Hundred Only"}
        << true;
    // The row's amount is 270.00, yet 800.00 is expected, because the test function passes 800 as
    // the hand-over total for every row; the printed total follows that field, not the rows.
    QTest::newRow("sale report")
        << "SaleReport"
        << QList<QStringList>{{"1", "03/06/2024", "RS-1", "SOAP", "-3", "HINDUSTAN LEVER", "CASH", "10", "270.00"}}
        << QStringList{"Sale Report", "BUYER", "Total Amount : 800.00"} << true;
    QTest::newRow("gross profit")
        << "GrossProfitReport"
        << QList<QStringList>{{"1", "03/06/2024", "Monday", "800.00", "640.00", "160.00", "20.00"}}
        << QStringList{"Gross Profit Report", "DATE", "DAY", "SALES AMOUNT", "COST", "GROSS PROFIT", "PROFIT%",
                       "Monday", "Total Amount : 800.00"}
        << true;
    QTest::newRow("sales book")
        << "SalesBookReport"
        << QList<QStringList>{{"1", "03/06/2024", "RS-1", "CASH", "800.00", "640.00", "160.00", "20.00"}}
        << QStringList{"Sale Book Report", "BILL", "PARTY NAME", "BILL VALUE", "GROSS PROFIT", "Total Amount : 800.00"}
        << true;
    QTest::newRow("sales summary")
        << "SaleSummaryReport"
        << QList<QStringList>{{"1", "SOAP", "8", "800.00", "640.00", "160.00", "20.00"}}
        << QStringList{"Sale Summary Report", "PRODUCT", "AMOUNT", "Total Amount : 800.00"} << true;
    QTest::newRow("stock issue")
        << "StockIssue" << QList<QStringList>{{"1", "SOAP", "150", "8", "100", "800"}}
        << QStringList{"Stock Issue Report", "PRODUCT", "MRP", "QTY", "RATE", "AMOUNT", "Total Amount : 800.00"}
        << true;
    QTest::newRow("stock recipient")
        << "StockRecipient" << QList<QStringList>{{"1", "SOAP", "150", "10", "80", "800"}}
        << QStringList{"Stock Recipient Report", "PRODUCT", "Total Amount : 800.00"} << true;
    // A voucher expects no Total Amount line but still expects its amount in words, and the
    // signatory through isVoucher.
    QTest::newRow("payment voucher")
        << "VoucherPayment"
        << QList<QStringList>{{"1", "RAVI AGENCIES", "800.00 Cr", "800.00", ""},
                              {"2", "CASH", "5000.00 Dr", "", "800.00"}}
        << QStringList{"Payment Voucher", "LEDGER NAME", "BALANCE", "DEBIT", "CREDIT", "Narration :",
                       "Eight Hundred Only", "Remark :"}
        << false;
    QTest::newRow("stock ledger")
        << "StockTransaction" << QList<QStringList>{{"1", "P/E-1", "03/06/2024", "RAVI AGENCIES", "10", "", "1010"}}
        << QStringList{"Stock Transaction Report", "BILL NO", "LEDGER", "RECEIVE", "ISSUE", "BALANCE", "1010"}
        << false;
    QTest::newRow("item stock list")
        << "ItemStockDetail" << QList<QStringList>{{"1", "SOAP", "NOS", "1000", "40,000.00"}}
        << QStringList{"Item Stocks Record", "PRODUCT", "UNIT", "STOCK", "VALUE", "1000", "40,000.00"} << false;
}

void TestReportPrintout::everyKindPrintsItsTitleColumnsAndTotals()
{
    QFETCH(QString, kind);
    QFETCH(QList<QStringList>, rows);
    QFETCH(QStringList, expected);
    QFETCH(bool, amountBlock);
    // Every data row is printed with a total of 800, whatever its rows add up to.
    const QString path = printReport(report(kind, rows, 800));
    QVERIFY(!path.isEmpty());
    QCOMPARE(pdfPages(path), 1);
    QVERIFY2(pdfPageSize(path).contains("(A4)"), qPrintable(pdfPageSize(path)));
    const QString text = pdfWords(path);
    // The business's name and tax number, from the world's company data, head every kind.
    QVERIFY2(text.contains("SRI LAKSHMI STORES") && text.contains("GSTIN : 32ABCDE1234F1Z5"), qPrintable(text));
    for (const QString &word : expected)
        QVERIFY2(text.contains(word), qPrintable(word + "\n" + text));
    QCOMPARE(text.contains("Total Amount :"), amountBlock);
    // The signatory follows the amount block, except on vouchers: the payment voucher row has
    // amountBlock false, yet isVoucher makes the signatory required.
    QCOMPARE(text.contains("Authorised Signatory"), amountBlock || ReportLayout::isVoucher(kind));
    // "TOTAL " with a trailing space is the account list's balance line, which none of these kinds
    // may print.
    QVERIFY2(!text.contains("TOTAL "), qPrintable(text));
    const QStringList faults = layoutFaults(path);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
}

void TestReportPrintout::accountListBalance_data()
{
    QTest::addColumn<double>("debit");
    QTest::addColumn<double>("credit");
    QTest::addColumn<QString>("line");
    // The line lists the credit total, then the debit total, then their difference with Dr or Cr:
    // 2000 credit less 1500 debit leaves 500.00 Cr, and equal totals print 0.00 Dr.
    QTest::newRow("credit larger") << 1500.0 << 2000.0 << "TOTAL 2000.00 1500.00 500.00 Cr";
    QTest::newRow("equal") << 1200.5 << 1200.5 << "TOTAL 1200.50 1200.50 0.00 Dr";
    QTest::newRow("debit larger by a paisa") << 0.01 << 0.0 << "TOTAL 0.00 0.01 0.01 Dr";
}

void TestReportPrintout::accountListBalance()
{
    QFETCH(double, debit);
    QFETCH(double, credit);
    QFETCH(QString, line);
    // The rows stay the same for every data row and only debitTotal and creditTotal vary, so the
    // balance line must come from those two fields.
    CustomPrintManager::ReportHandOver list = report(
        "AccountTransaction", {{"1", "RS-1", "03/06/2024", "", "Sale (Retail)", "", "1500.00", "1500.00 Dr"},
                               {"2", "RV-1", "04/06/2024", "RS-1", "Receipt", "2000.00", "", "500.00 Cr"}});
    list.debitTotal = debit;
    list.creditTotal = credit;
    const QString path = printReport(list);
    QVERIFY(!path.isEmpty());
    QCOMPARE(pdfPages(path), 1);
    const QString text = pdfWords(path);
    for (const char *word : {"Transaction Report", "BILL NO", "AGAINST", "TYPE", "CREDIT", "DEBIT", "BALANCE",
                             "Sale (Retail)"})
        QVERIFY2(text.contains(word), qPrintable(QString(word) + "\n" + text));
    QVERIFY2(text.contains(line), qPrintable(text));
    // The account list carries neither the amount block nor the signatory.
    QVERIFY(!text.contains("Total Amount :") && !text.contains("Authorised Signatory"));
    const QStringList faults = layoutFaults(path);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
}

void TestReportPrintout::longAccountListKeepsItsBalanceLineClear()
{
    // Rows fill the pages to their bottom; where the list ends the balance
    // line keeps its place near the bottom and no row runs under it.
    QList<QStringList> rows;
    // Forty sales of 100.00 each, with running balances from 100.00 Dr up to 4000.00 Dr; with
    // debitTotal 4000 and no credit the line reads 0.00 credit, 4000.00 debit, 4000.00 Dr.
    for (int i = 1; i <= 40; ++i)
        rows << QStringList{QString::number(i), QString("RS-%1").arg(i), "03/06/2024", "", "Sale (Retail)", "",
                            "100.00", QString("%1.00 Dr").arg(i * 100)};
    CustomPrintManager::ReportHandOver list = report("AccountTransaction", rows);
    list.debitTotal = 4000;
    const QString path = printReport(list);
    QVERIFY(!path.isEmpty());
    const QList<Word> words = pdfWordBoxes(path);
    const int pages = pdfPages(path);
    QVERIFY(pages >= 2);
    // Takes the first TOTAL word in reading order; it has to sit on the last page.
    const auto total = std::find_if(words.cbegin(), words.cend(), [](const Word &w) { return w.text == "TOTAL"; });
    QVERIFY(total != words.cend());
    QCOMPARE(total->page, pages);
    const auto last = std::find_if(words.cbegin(), words.cend(), [](const Word &w) { return w.text == "RS-40"; });
    QVERIFY(last != words.cend());
    QCOMPARE(last->page, pages);
    // Y grows down the page, as the gross profit test also assumes, so the last row ending above
    // the TOTAL word's top means the two do not overlap.
    QVERIFY(last->box.bottom() < total->box.top());
    QVERIFY2(pdfWords(path).contains("TOTAL 0.00 4000.00 4000.00 Dr"), qPrintable(pdfWords(path)));
    const QStringList faults = layoutFaults(path);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
}

void TestReportPrintout::saleReportOfOnlyAReturnAndAShortRow()
{
    // The return's row and a row that lacks its last six cells.
    const QString path = printReport(
        report("SaleReport",
               {{"1", "05/06/2024", "RS/R-1", "SOAP", "2", "HINDUSTAN LEVER", "CASH", "", "-250.00"},
                {"2", "05/06/2024", "RS/R-2"}},
               -250));
    QVERIFY(!path.isEmpty());
    const QString text = pdfWords(path);
    // A negative total keeps its sign, and the amount in words gains a leading Minus.
    QVERIFY2(text.contains("Total Amount : -250.00"), qPrintable(text));
    QVERIFY2(text.contains("Amount (in words) : Minus Two Hundred and Fifty Only"), qPrintable(text));
    // The short row prints its three texts and nothing in its other cells.
    const QStringList lines = pdfText(path).split('\n');
    const auto shortRow =
        std::find_if(lines.cbegin(), lines.cend(), [](const QString &l) { return l.contains("RS/R-2"); });
    QVERIFY(shortRow != lines.cend());
    // simplified collapses the gaps between cells, so any text left in the empty cells would show
    // up after the bill number.
    QCOMPARE(shortRow->simplified(), QString("2 05/06/2024 RS/R-2"));
    const QStringList faults = layoutFaults(path);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
}

void TestReportPrintout::partyNameOnOneLineAndThePeriodUnderTheTitle_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("party");
    QTest::newRow("purchase report") << "PurchaseReport" << "VENKATESWARA DISTRIBUTORS";
    QTest::newRow("sale report") << "SaleReport" << "MAHALAKSHMI WHOLESALE CO.";
}

// A 25-character party name prints on its row's line, beside the bill
// number, and a ten-figure amount in full; the period stands under the
// title, above the business.
void TestReportPrintout::partyNameOnOneLineAndThePeriodUnderTheTitle()
{
    QFETCH(QString, kind);
    QFETCH(QString, party);
    // Both data rows name a 25-character party, the exact case this test is about.
    QCOMPARE(party.size(), 25);
    CustomPrintManager::ReportHandOver handOver = report(
        kind, {{"1", "03/06/2024", "P/E-1234", "SOAP", "1000", "HINDUSTAN LEVER", party, "10.00", "1234567.89"}},
        1234567.89);
    // The period heading must print right after the title in the word stream.
    handOver.heading = PrintParts::periodHeading(QDate(2024, 6, 1), QDate(2024, 6, 30));
    const QString path = printReport(handOver);
    QVERIFY(!path.isEmpty());
    QVERIFY2(pdfWords(path).contains(ReportLayout::title(kind) + " Period : 01/06/2024 - 30/06/2024"),
             qPrintable(pdfWords(path)));
    const QList<Word> words = pdfWordBoxes(path);
    // Returns the box of the first word matching exactly, or a null rectangle when no word
    // matches, which the isNull checks then catch.
    const auto find = [&words](const QString &text) {
        const auto found = std::find_if(words.cbegin(), words.cend(), [&](const Word &w) { return w.text == text; });
        return found == words.cend() ? QRectF() : found->box;
    };
    const QRectF bill = find("P/E-1234");
    QVERIFY(!bill.isNull());
    // Each word of the party name and the amount must share the bill number's top within half a
    // unit; a part wrapped to a second line would sit lower.
    const QStringList onTheRow = party.split(' ') << QStringLiteral("1234567.89");
    for (const QString &part : onTheRow) {
        const QRectF box = find(part);
        QVERIFY2(!box.isNull(), qPrintable(part));
        QVERIFY2(qAbs(box.top() - bill.top()) < 0.5, qPrintable(part + QString(" at %1").arg(box.top())));
    }
    // The period line ends above the top of the business name's first word.
    QVERIFY(find("Period").bottom() < find("SRI").top());
    const QStringList faults = layoutFaults(path);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
}

void TestReportPrintout::fortyRowsOfGrossProfitRunOntoLaterPages()
{
    QList<QStringList> rows;
    for (int i = 1; i <= 40; ++i)
        rows << QStringList{QString::number(i), QString("%1/06/2024").arg(i % 28 + 1, 2, 10, QChar('0')), "Monday",
                            "1000.00", "800.00", "200.00", "20.00"};
    const QString path = printReport(report("GrossProfitReport", rows, 40000));
    QVERIFY(!path.isEmpty());
    // At 600 dpi an A4 page is 6346 pixels high inside its margins and a
    // row 250: the grid starts at 1750 and cannot keep 800 free below 41
    // bands, so it takes page 1 to its bottom (17 rows); the other 23 do not
    // fit above 800 free on page 2 either and take it whole, and the amount
    // block goes to page 3.
    QCOMPARE(pdfPages(path), 3);
    const QList<Word> words = pdfWordBoxes(path);
    // The first SN word is the serial heading; its right edge bounds the serial column.
    const auto heading = std::find_if(words.cbegin(), words.cend(), [](const Word &w) { return w.text == "SN"; });
    QVERIFY(heading != words.cend());
    const int headings = std::count_if(words.cbegin(), words.cend(), [](const Word &w) { return w.text == "SN"; });
    // The serial column: under the heading, on every page.
    QMap<int, int> serials;
    const Word *lastRow = nullptr;
    const Word *totalLabel = nullptr;
    for (const Word &w : words) {
        // A word is in the serial column when its right edge is no more than 10 units past the
        // heading's, and it lies below the heading on page 1 or anywhere on a later page.
        const bool serialColumn = w.box.right() <= heading->box.right() + 10
                                  && (w.page > 1 || w.box.top() > heading->box.bottom());
        // toInt gives 0 for words that are not numbers, so only positive integers count as
        // serials.
        if (serialColumn && w.text.toInt() > 0)
            ++serials[w.text.toInt()];
        if (serialColumn && w.text == "40")
            lastRow = &w;
        if (w.text == "Total" && !totalLabel)
            totalLabel = &w;
    }
    // The heading prints once, on page 1; later pages repeat no heading.
    QCOMPARE(headings, 1);
    QCOMPARE(serials.size(), 40);
    QCOMPARE(serials.firstKey(), 1);
    QCOMPARE(serials.lastKey(), 40);
    // Each serial exactly once: no row is lost or printed twice at a page break.
    for (int count : serials)
        QCOMPARE(count, 1);
    QVERIFY(lastRow && totalLabel);
    // The Total label must come after row 40, either on a later page or lower on the same page.
    QVERIFY(totalLabel->page > lastRow->page
            || (totalLabel->page == lastRow->page && totalLabel->box.top() > lastRow->box.bottom()));
    QVERIFY2(pdfWords(path).contains("Total Amount : 40000.00 Amount (in words) : Forty Thousand Only"),
             qPrintable(pdfWords(path)));
    const QStringList faults = layoutFaults(path);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
}

void TestReportPrintout::stockIssueFromItsScreenAndFromItsStoredLines()
{
    // value(0) gives a default-constructed ledger when no ledger has this name, instead of
    // failing.
    const LedgerDelegate department = DBLedger::instance()->ledgers("PRODUCTION DEPARTMENT").value(0);
    QVERIFY(department.ID > 0);
    // Posts bill SI-1 with 3 of the soap and 1 of the oil, 300.00 plus 200.00, so storedBill can
    // find it below.
    QVERIFY(Transaction::instance()->postStockIssue(department, lines({{&m_world.soap, 3, 0, "0", "300.00"},
                                                                       {&m_world.oil, 1, 0, "0", "200.00"}}),
                                                    "500.00", "SI-1", QString(), at(6)));
    // As the screen hands it over: its document, its rows and its total.
    CustomPrintManager::ReportHandOver issue =
        report("StockIssue",
               {{"1", "SOAP", "150", "3", "100", "300"}, {"2", "COCONUT OIL 1 LITRE", "210", "1", "200", "200"}}, 500);
    // The stored bill stays attached for both prints; the second print depends on it once the rows
    // are gone.
    issue.transactions = {storedBill("SI-1")};
    QString path = printReport(issue);
    QVERIFY(!path.isEmpty());
    QString text = pdfWords(path);
    for (const char *word : {"Stock Issue Report", "PRODUCT", "MRP", "QTY", "RATE", "AMOUNT", "Total Amount : 500.00",
                             "Amount (in words) : Five Hundred Only", "COCONUT OIL 1 LITRE"})
        QVERIFY2(text.contains(word), qPrintable(QString(word) + "\n" + text));
    QStringList faults = layoutFaults(path);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));

    // Without rows its stored lines print, in the same columns.
    issue.rows.clear();
    // With the total zeroed, the 500.00 printed below can only come from the stored bill.
    issue.total = 0;
    path = printReport(issue);
    QVERIFY(!path.isEmpty());
    text = pdfWords(path);
    // Stored lines print MRP and rate with two decimals, where the screen's rows gave plain 150
    // and 100.
    QVERIFY2(text.contains("1 SOAP 150.00 3 100.00 300.00") && text.contains("Total Amount : 500.00"),
             qPrintable(text));
    faults = layoutFaults(path);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
}

void TestReportPrintout::receiptVoucherWithItsYearDateNumberAndRemark()
{
    // The opened company database supplies the financial year that the voucher heading prints.
    QVERIFY(AppSettings::instance()->openCompanyDatabase("01042024-31032025.DB"));
    CustomPrintManager::ReportHandOver voucher = report(
        "VoucherReceipt",
        {{"1", "RAVI AGENCIES", "0.00 Dr", "", "1234.99"}, {"2", "CASH", "1234.99 Dr", "1234.99", ""}}, 1234.99);
    voucher.voucherDate = "07/06/2024";
    voucher.voucherNumber = "RV-12";
    // The remark is long enough to wrap, so both its first words and its last words are checked.
    voucher.remark = "A/ST WS-4 received by cheque 004512 drawn on the State Bank of India, Round North branch, "
                     "cleared on the seventh";
    const QString path = printReport(voucher);
    QVERIFY(!path.isEmpty());
    const QString text = pdfWords(path);
    // In reading order the narration label is followed by the two column sums, and the amount in
    // words names the paise separately.
    for (const char *word : {"Receipt Voucher", "(FY: 01/04/2024-31/03/2025)", "DATE: 07/06/2024",
                             "VOUCHER NO.: RV-12", "Narration : 1234.99 1234.99",
                             "Amount (in words) : One Thousand Two Hundred and Thirty Four and Ninety Nine Paise Only",
                             "Remark : A/ST WS-4",
                             "cleared on the seventh", "Authorised Signatory"})
        QVERIFY2(text.contains(word), qPrintable(QString(word) + "\n" + text));
    const QStringList faults = layoutFaults(path);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
}

void TestReportPrintout::businessWithoutAKnownState()
{
    CompanyInformationDelegate company = DBMaster::instance()->companyInformation();
    const QString state = DBMaster::instance()->stateById(company.STATE_ID).STATE_NAME;
    QVERIFY(!state.isEmpty());
    QString text = pdfWords(printReport(report("SaleSummaryReport", {{"1", "SOAP", "8", "800.00"}}, 800)));
    QVERIFY2(text.contains(state), qPrintable(text));

    // A state id that matches no stored state leaves the business without a state name.
    company.STATE_ID = 9999;
    QVERIFY(DBMaster::instance()->updateCompanyInformation(company));
    const QString path = printReport(report("SaleSummaryReport", {{"1", "SOAP", "8", "800.00"}}, 800));
    QVERIFY(!path.isEmpty());
    // The issuer line that held the state is empty rather than removed.
    QCOMPARE(CustomPrintManager::instance()->job().issuerLines.value(2), QString());
    text = pdfWords(path);
    // With that line empty, the address words run straight into the tax number label.
    QVERIFY2(!text.contains(state) && text.contains("Near Bus Stand Thrissur GSTIN :"), qPrintable(text));
}

void TestReportPrintout::reportAtOtherResolutions_data()
{
    QTest::addColumn<int>("dpi");
    QTest::newRow("300 dpi") << 300;
    QTest::newRow("1200 dpi") << 1200;
}

void TestReportPrintout::reportAtOtherResolutions()
{
    QFETCH(int, dpi);
    // Sends output to the same target at the row's dpi instead of the default used by the other
    // tests.
    PrintTarget::setTestOutput(m_output, dpi);
    // Images saved under these names in the data folder give the header a logo and the footer a
    // signature to scale at each resolution.
    for (const char *name : {"COMPANY_LOGO", "AUTHORISED_SIGNATURE"}) {
        QImage image(120, 120, QImage::Format_RGB32);
        image.fill(Qt::darkBlue);
        QVERIFY(image.save(m_world.dataFolder + "/" + name, "PNG"));
    }
    QList<QStringList> rows;
    // Twenty rows whose product name needs two lines each, expected to fill two pages at every
    // resolution tested.
    for (int i = 1; i <= 20; ++i)
        rows << QStringList{QString::number(i), "03/06/2024", QString("RS-%1").arg(i),
                            "COCONUT OIL 1 LITRE, a long name that needs two lines", "2", "KERALA OIL MILLS", "CASH",
                            "10", "400.00"};
    const QString path = printReport(report("SaleReport", rows, 8000));
    QVERIFY(!path.isEmpty());
    QCOMPARE(pdfPages(path), 2);
    const QString text = pdfWords(path);
    QVERIFY2(text.contains("Total Amount : 8000.00") && text.contains("Eight Thousand Only"), qPrintable(text));
    const QStringList faults = layoutFaults(path);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
}

void TestReportPrintout::reportOnRollPaper()
{
    // A report whose printer row names a roll is laid out on the roll's
    // width; the business's texts start right of its logo there too.
    storePrinterRow(1, PrintTarget::pdfName(), "(89 x 130 mm)");
    QImage logo(120, 120, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    QVERIFY(logo.save(m_world.dataFolder + "/COMPANY_LOGO", "PNG"));
    const QString path =
        printReport(report("SaleSummaryReport", {{"1", "SOAP", "8", "800.00", "640.00", "160.00", "20.00"}}, 800));
    QVERIFY(!path.isEmpty());
    QVERIFY2(pdfPageMillimetres(path).startsWith("89 x "), qPrintable(pdfPageMillimetres(path)));
    const QList<Word> words = pdfWordBoxes(path);
    const auto name = std::find_if(words.cbegin(), words.cend(), [](const Word &w) { return w.text == "SRI"; });
    QVERIFY(name != words.cend());
    // The logo: 400 units wide from 100 units in, no page margins.
    QVERIFY2(name->box.left() > 500 / 600.0 * 72, qPrintable(QString::number(name->box.left())));
    QVERIFY2(pdfWords(path).contains("Total Amount : 800.00"), qPrintable(pdfWords(path)));
    const QStringList faults = layoutFaults(path);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
}

VORNDAL_TEST_MAIN_WIDGETS(TestReportPrintout)
#include "tst_reportprintout.moc"
