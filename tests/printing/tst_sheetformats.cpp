/*
 * Prints bills in the "Modern", "Simple", "TaxInvoice_1", "TaxInvoice_2" and "Default" formats to
 * PDF and checks what comes out. Each test first stores a format for a bill kind with useFormat.
 * It then posts a bill through the shared helpers, prints it with printBill, and reads the PDF
 * back as plain words, word boxes or page images. The checks cover the printed texts, the print
 * job's tax totals against the stored amount, page counts, and an empty layoutFaults list. init
 * gives every test a fresh world printing to PDF, with A4 on printer rows 2 to 4 and the party
 * RAVI AGENCIES, and cleanup ends the PDF printing after it. Settings, terms and images are set
 * before printBill so that the print picks them up.
 */
#include "PrintTestSupport.h"

#include "AppSettings.h"
#include "PrintParts.h"
#include "SettingsAccess.h"

using namespace PrintTest;

// The "Modern", "Simple", "TaxInvoice_1" and "TaxInvoice_2" bills printed
// to PDF from stored documents and read back: their texts, that their tax
// figures add up to the stored bill, paging, and no word on top of another.
class TestSheetFormats : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void taxFiguresAddUpToTheStoredBill_data();
    void taxFiguresAddUpToTheStoredBill();
    void totalInWordsKeepsItsPaise_data();
    void totalInWordsKeepsItsPaise();
    void taxInvoiceOfAWholesale_data();
    void taxInvoiceOfAWholesale();
    void modernPurchaseIsABillOfSupply();
    void discountPercentageLine_data();
    void discountPercentageLine();
    void imagesAndFiveTermsLines_data();
    void imagesAndFiveTermsLines();
    void simpleFrameStaysOnThePageOfTheGrid();
    void longTaxInvoiceKeepsItsFooterOnThePage();
    void taxInvoiceAtOtherResolutions_data();
    void taxInvoiceAtOtherResolutions();

private:
    void useFormat(const QString &kind, const QString &format);
    // A wholesale bill of SOAP (18 %) and OIL (5 %) whose GST is 2400.05.
    AccountTransactionDelegate wholesaleWithOddGst(const QString &entry);
    QList<LineSpec> lotsOfSoap(int count);
    static void saveImages(const QString &folder);

    // Replaced in init before every test function and data row, so bills and settings from one
    // test do not reach the next.
    World m_world;
    // Kept from init so that taxInvoiceAtOtherResolutions can hand the same output back with
    // another resolution.
    QString m_output;
    // Stored with its address in init, then billed by the wholesales and the purchase; the tax
    // invoices print the address.
    LedgerDelegate m_party;
};

void TestSheetFormats::initTestCase()
{
    // Runs once, before the first test.
    prepareFontsAndLocale();
}

void TestSheetFormats::init()
{
    m_world = openPrintWorld();
    m_output = printToPdfAtOnce(m_world);
    // Rows 2, 3 and 4 all print to the PDF target on A4; totalInWordsKeepsItsPaise overwrites row
    // 2 (retail) or row 3 (wholesale) to change the paper.
    for (int row = 2; row <= 4; ++row)
        storePrinterRow(row, PrintTarget::pdfName(), QStringLiteral("A4 (210 x 297 mm)"));
    m_party = Fixtures::makeLedger("RAVI AGENCIES");
    m_party.ADDRESS = "Round North, Thrissur";
    QVERIFY(DBLedger::instance()->updateLedger(m_party));
}

void TestSheetFormats::cleanup()
{
    // Runs after every test, including a failed one.
    endPdfPrinting();
}

void TestSheetFormats::useFormat(const QString &kind, const QString &format)
{
    // A format that is not saved would leave every later check testing the wrong sheet, so the
    // whole run stops here.
    if (!DBMaster::instance()->savePrintFormat(kind, format))
        qFatal("print format not saved");
}

AccountTransactionDelegate TestSheetFormats::wholesaleWithOddGst(const QString &entry)
{
    // 18 % of 13055.83 is 2350.0494 (2350.05) and 5 % of 1000.00 is 50.00.
    return postWholeSale(m_party, entry,
                         {{&m_world.soap, 131, 0, "0.34", "13055.83"}, {&m_world.oil, 5, 0, "0", "1000.00"}}, true,
                         "16455.88", "2400.05");
}

QList<LineSpec> TestSheetFormats::lotsOfSoap(int count)
{
    // Each line is one SOAP at 100.00 from its own lot L0, L1, and so on, so 16 lines make 1600.00
    // and 30 make 3000.00.
    QList<LineSpec> specs;
    for (int i = 0; i < count; ++i) {
        ItemStockDelegate lot = m_world.soap.stock;
        // The lot is copied from SOAP's stock with its ID and balance cleared; the line carries
        // the ID that makeStockLot returns.
        lot.ID = 0;
        lot.BATCH_NO = QStringLiteral("L%1").arg(i);
        lot.OPENING_STOCK = QStringLiteral("10");
        lot.BALANCE_STOCK.clear();
        specs << LineSpec{&m_world.soap, 1, 0, "0", "100.00", Fixtures::makeStockLot(lot).ID};
    }
    return specs;
}

void TestSheetFormats::saveImages(const QString &folder)
{
    // Writes three 120 x 120 dark blue PNG files, with no extension, into the folder. A failed
    // QVERIFY returns from this helper only: the test is marked failed but the caller carries on.
    for (const char *name : {"COMPANY_LOGO", "AUTHORISED_SIGNATURE", "QR_CODE"}) {
        QImage image(120, 120, QImage::Format_RGB32);
        image.fill(Qt::darkBlue);
        QVERIFY(image.save(folder + "/" + name, "PNG"));
    }
}

void TestSheetFormats::taxFiguresAddUpToTheStoredBill_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("exclusive");
    // Each format in exclusive and in inclusive tax mode, eight rows in all.
    for (const char *format : {"Modern", "Simple", "TaxInvoice_1", "TaxInvoice_2"}) {
        QTest::newRow(qPrintable(QString("%1, exclusive").arg(format))) << format << true;
        QTest::newRow(qPrintable(QString("%1, inclusive").arg(format))) << format << false;
    }
}

void TestSheetFormats::taxFiguresAddUpToTheStoredBill()
{
    QFETCH(QString, format);
    QFETCH(bool, exclusive);
    useFormat("RetailSale", format);
    // 10 % off SOAP and an odd paisa of GST: 18 % of 12.50 is 2.25.
    const QString amount = exclusive ? "1000.85" : "862.50";
    const QString gst = exclusive ? "138.35" : "117.93";
    const auto bill = postRetailSale("RS-1", {{&m_world.soap, 8, 0, "10", "720.00"},
                                              {&m_world.soap, 1, 0, "87.5", "12.50", m_world.soap.stock.ID},
                                              {&m_world.oil, 1, 0, "35", "130.00"}},
                                     exclusive, amount, gst);
    const QString path = printBill(bill);
    QVERIFY(!path.isEmpty());
    const PrintJob job = CustomPrintManager::instance()->job();
    // The total must match the stored amount as text, not merely as a value.
    QCOMPARE(job.total, bill.AMOUNT);
    const qint64 tax = Money::parsePaise(job.taxTotal);
    // CGST and SGST must add up to the tax exactly, and CGST may be at most one paisa over SGST,
    // so an odd paisa falls to CGST.
    QCOMPARE(Money::parsePaise(job.cgstTotal) + Money::parsePaise(job.sgstTotal), tax);
    QVERIFY(Money::parsePaise(job.cgstTotal) - Money::parsePaise(job.sgstTotal) <= 1);
    const QString text = pdfWords(path);
    QVERIFY2(text.contains(job.total), qPrintable(text));
    if (format.startsWith("TaxInvoice")) {
        // Worked in paise: for the wholesale of wholesaleWithOddGst, 16455.88 - 2400.05 =
        // 14055.83.
        const QString taxable = Money::fromPaise(Money::parsePaise(job.total) - tax);
        // Taxable value + tax = the printed total = the stored amount.
        QVERIFY2(text.contains(QString("%1 %2 %3 %4").arg(taxable, job.cgstTotal, job.sgstTotal, job.taxTotal)),
                 qPrintable(text));
        QVERIFY2(text.contains("TAXABLE VALUE") && text.contains("TOTAL TAX AMOUNT"), qPrintable(text));
        if (format == "TaxInvoice_2") {
            qint64 rowTax = 0;
            // On TaxInvoice_2 the fifth cell of each row holds that row's tax; summed in paise,
            // the cells must equal the total tax.
            for (const QStringList &row : job.rows)
                rowTax += Money::parsePaise(row.value(4));
            QCOMPARE(rowTax, tax);
        }
    } else {
        // Modern and Simple print the three totals as labelled lines instead of a table.
        QVERIFY2(text.contains("@Cgst : " + job.cgstTotal) && text.contains("@Sgst : " + job.sgstTotal)
                     && text.contains("@Gst : " + job.taxTotal),
                 qPrintable(text));
    }
    // The expected words come from the same PrintParts function, so this checks that they are
    // printed, not how they are spelt.
    QVERIFY2(text.contains(PrintParts::totalInWords(job.total)), qPrintable(text));
    const QStringList faults = layoutFaults(path);
    // Any overlap of words found on the pages fails the row, and every fault is listed.
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
}

void TestSheetFormats::totalInWordsKeepsItsPaise_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("paper");
    // The figure printed and the words that must name it.
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("words");
    const QString a4 = QStringLiteral("A4 (210 x 297 mm)");
    const QString retailWords =
        QStringLiteral("Three Thousand Eight Hundred and Seventy Nine and Forty Six Paise Only");
    // The same retail bill on each of the five formats, all on A4.
    for (const char *format : {"Default", "Modern", "Simple", "TaxInvoice_1", "TaxInvoice_2"}) {
        QTest::newRow(qPrintable(QString("retail, %1").arg(format)))
            << "RetailSale" << format << a4 << "3879.46" << retailWords;
    }
    QTest::newRow("wholesale, Default") << "WholeSale" << "Default" << a4 << "595.84"
                                        << "Five Hundred and Ninety Five and Eighty Four Paise Only";
    QTest::newRow("wholesale, TaxInvoice_2") << "WholeSale" << "TaxInvoice_2" << a4 << "595.84"
                                             << "Five Hundred and Ninety Five and Eighty Four Paise Only";
    // The receipt prints what is paid, the total rounded to whole rupees,
    // and the words of that.
    QTest::newRow("retail, Modern receipt") << "RetailSale" << "Modern" << "(76 x 85 mm)" << "PAY AMOUNT : 3879.00"
                                            << "Rs.Three Thousand Eight Hundred and Seventy Nine Only";
}

void TestSheetFormats::totalInWordsKeepsItsPaise()
{
    QFETCH(QString, kind);
    QFETCH(QString, format);
    QFETCH(QString, paper);
    QFETCH(QString, total);
    QFETCH(QString, words);
    useFormat(kind, format);
    // Retail bills use printer row 2 and wholesale bills row 3; only the receipt row changes the
    // paper from A4.
    storePrinterRow(kind == "RetailSale" ? 2 : 3, PrintTarget::pdfName(), paper);
    // 39 SOAP (18 %) a little off for 3879.46; 3 OIL (5 %) for 595.84.
    const auto bill = kind == "RetailSale"
                          ? postRetailSale("RS-1", {{&m_world.soap, 39, 0, "0.53", "3879.46"}}, false, "3879.46",
                                           "591.78")
                          : postWholeSale(m_party, "WS-1", {{&m_world.oil, 3, 0, "0.69", "595.84"}}, false, "595.84",
                                          "28.37");
    const QString path = printBill(bill);
    QVERIFY(!path.isEmpty());
    const QString text = pdfWords(path);
    QVERIFY2(text.contains(total), qPrintable(text));
    // The expected words are put before the text so a failure shows at once what was missing.
    QVERIFY2(text.contains(words), qPrintable(words + "\n" + text));
    const QStringList faults = layoutFaults(path);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
}

void TestSheetFormats::taxInvoiceOfAWholesale_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("taxColumn");
    // Only TaxInvoice_2 has a tax amount column.
    QTest::newRow("TaxInvoice_1") << "TaxInvoice_1" << false;
    QTest::newRow("TaxInvoice_2") << "TaxInvoice_2" << true;
}

void TestSheetFormats::taxInvoiceOfAWholesale()
{
    QFETCH(QString, format);
    QFETCH(bool, taxColumn);
    useFormat("WholeSale", format);
    // The discount-percentage setting has no effect here.
    setSetting(SettingKey::SHOW_DISCOUNT_PERCENTAGE, "TRUE", SettingKey::SETTINGS);
    const auto bill = wholesaleWithOddGst("WS-1");
    QCOMPARE(bill.AMOUNT, QString("16455.88"));
    const QString path = printBill(bill);
    QVERIFY(!path.isEmpty());
    QCOMPARE(pdfPages(path), 1);
    const PrintJob job = CustomPrintManager::instance()->job();
    // Six cells per row with the tax column, five without it.
    QCOMPARE(job.rows.value(0).size(), taxColumn ? 6 : 5);
    const QString text = pdfWords(path);
    // Total 136 is the quantity 131 + 5; the figures line is taxable, CGST, SGST and tax from
    // wholesaleWithOddGst.
    for (const char *word : {"TAX INVOICE :", "ORIGINAL FOR RECIPIENT", "MOBILE NO :", "Invoice No. Invoice Date",
                             "WS-1", "04/06/2024", "BILL TO", "RAVI AGENCIES", "Address : Round North, Thrissur",
                             "S.NO. ITEMS QTY RATE", "TOTAL DISCOUNT", "TAXABLE VALUE", "CGST", "SGST",
                             "TOTAL TAX AMOUNT", "14055.83 1200.03 1200.02 2400.05", "Total 136",
                             "Sixteen Thousand Four Hundred and Fifty Five and Eighty Eight Paise Only",
                             "TERMS AND CONDITIONS",
                             "2. All disputes are subject to this jurisdiction only."})
        QVERIFY2(text.contains(word), qPrintable(QString(word) + "\n" + text));
    // The header with the tax column appears exactly when taxColumn is set.
    QCOMPARE(text.contains("RATE TAX AMOUNT"), taxColumn);
    QVERIFY2(!text.contains("Discount"), qPrintable(text));
    if (taxColumn) {
        // The row taxes: 18 % of 13055.83 and 5 % of 1000.00.
        QVERIFY2(text.contains("2350.05") && text.contains("50.00"), qPrintable(text));
    }
    // No terms of its own: no signature block.
    QVERIFY(!text.contains("Authorised Signatory"));
    const QStringList faults = layoutFaults(path);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
}

void TestSheetFormats::modernPurchaseIsABillOfSupply()
{
    useFormat("Purchase", "Modern");
    // Exclusive purchase of 10 SOAP for 760.00: 18 % GST is 136.80, so the bill is 896.80.
    QVERIFY(Transaction::instance()->postPurchase(m_party, lines({{&m_world.soap, 10, 2, "5", "760.00"}}), "P/E-1",
                                                  "INV-88", at(2), "02/06/2024", "896.80", "EXCLUSIVE"));
    // Printed from the bill read back from storage, not from what was posted.
    const QString path = printBill(storedBill("P/E-1"));
    QVERIFY(!path.isEmpty());
    const QString text = pdfWords(path);
    // Unlike the tax invoice, this sheet carries a signature block and a plain discount line.
    for (const char *word : {"BILL OF SUPPLY", "ORIGINAL FOR RECIPIENT", "RAVI AGENCIES", "Invoice No : P/E-1",
                             "DATE : 02/06/2024", "BILL TO", "SRI LAKSHMI STORES", "SN ITEM MRP RATE QTY AMT",
                             "Discount : ", "@Gst : 136.80", "896.80",
                             "Eight Hundred and Ninety Six and Eighty Paise Only",
                             "Authorised Signatory"})
        QVERIFY2(text.contains(word), qPrintable(QString(word) + "\n" + text));
    // The recipient's state is not printed.
    const QString state = DBMaster::instance()->stateById(18).STATE_NAME;
    QVERIFY2(!text.contains(state), qPrintable(text));
    const QStringList faults = layoutFaults(path);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
}

void TestSheetFormats::discountPercentageLine_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("line");
    // The MRP discount comes to 40 %, printed with the label of each format.
    QTest::newRow("Modern retail") << "Modern" << "RetailSale" << "Discount % : 40.00";
    QTest::newRow("Simple retail") << "Simple" << "RetailSale" << "Disc% : 40.00";
    // An empty line means this sheet must show no percentage line at all.
    QTest::newRow("Modern wholesale") << "Modern" << "WholeSale" << "";
}

void TestSheetFormats::discountPercentageLine()
{
    QFETCH(QString, format);
    QFETCH(QString, kind);
    QFETCH(QString, line);
    useFormat(kind, format);
    setSetting(SettingKey::SHOW_DISCOUNT_PERCENTAGE, "TRUE", SettingKey::SETTINGS);
    // MRP 150 x 3 = 450.00; the bill 270.00: 180.00 off, 40 %.
    const QList<LineSpec> specs = {{&m_world.soap, 3, 0, "10", "270.00"}};
    const auto bill = kind == "RetailSale" ? postRetailSale("RS-1", specs, false, "270.00", "41.19")
                                           : postWholeSale(m_party, "WS-1", specs, false, "270.00", "41.19");
    const QString path = printBill(bill);
    QVERIFY(!path.isEmpty());
    const QString text = pdfWords(path);
    // The discount amount prints on every row, whatever happens to the percentage.
    QVERIFY2(text.contains("Discount : 180.00"), qPrintable(text));
    if (line.isEmpty())
        QVERIFY2(!text.contains("Discount %") && !text.contains("Disc%"), qPrintable(text));
    else
        QVERIFY2(text.contains(line), qPrintable(text));
    const QStringList faults = layoutFaults(path);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
}

void TestSheetFormats::imagesAndFiveTermsLines_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("terms");
    // Each format with a short and a long block of terms, six rows.
    for (const char *format : {"Modern", "Simple", "TaxInvoice_2"}) {
        QTest::newRow(qPrintable(QString("%1, two terms lines").arg(format))) << format << 2;
        QTest::newRow(qPrintable(QString("%1, five terms lines").arg(format))) << format << 5;
    }
}

void TestSheetFormats::imagesAndFiveTermsLines()
{
    QFETCH(QString, format);
    QFETCH(int, terms);
    useFormat("WholeSale", format);
    // The logo, signature and QR images go into the data folder before printing.
    saveImages(m_world.dataFolder);
    QStringList lines;
    // Each term is long, so five of them push against the footer.
    for (int i = 1; i <= terms; ++i)
        lines << QString("%1. Term number %1 of the wholesale bills, long enough to reach towards the signature "
                         "block of the footer")
                     .arg(i);
    AppSettings::instance()->setWholeSaleTermsAndConditions(lines);
    const QString path = printBill(wholesaleWithOddGst("WS-1"));
    QVERIFY(!path.isEmpty());
    // Even with five long terms and the images, the bill must keep to one page.
    QCOMPARE(pdfPages(path), 1);
    const QString text = pdfWords(path);
    // The last term's number shows that every term line was printed.
    QVERIFY2(text.contains("Payment QR Code") && text.contains("Authorised Signatory")
                 && text.contains(QString("%1. Term number %1").arg(terms)),
             qPrintable(text));
    const QStringList faults = layoutFaults(path);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
}

void TestSheetFormats::simpleFrameStaysOnThePageOfTheGrid()
{
    useFormat("RetailSale", "Simple");
    // 16 rows fill the first page with the grid but leave no room for the
    // footer, which goes to page 2 alone.
    const auto bill = postRetailSale("RS-1", lotsOfSoap(16), false, "1600.00", "244.07");
    const QString path = printBill(bill);
    QVERIFY(!path.isEmpty());
    QCOMPARE(pdfPages(path), 2);
    const QList<Word> words = pdfWordBoxes(path);
    // The word "16" stands for the last grid row and "(in" for the footer; pages are counted from
    // 1.
    const auto words16 = std::find_if(words.cbegin(), words.cend(), [](const Word &w) { return w.text == "16"; });
    const auto inWords = std::find_if(words.cbegin(), words.cend(), [](const Word &w) { return w.text == "(in"; });
    QVERIFY(words16 != words.cend() && inWords != words.cend());
    QCOMPARE(words16->page, 1);
    QCOMPARE(inWords->page, 2);
    // The frame runs round the printable area, 40 points in from each edge:
    // at 150 dpi a pixel on its left edge half-way down is dark on page 1
    // only.
    for (int page : {1, 2}) {
        const QImage image = pdfPageImage(path, page, 150);
        QVERIFY(!image.isNull());
        // 40 points at 150 dpi is 40 x 150 / 72 = 83.3 pixels, so 83; columns 80 to 86 are sampled
        // to allow for the line's width.
        const int edge = qRound(40 * 150 / 72.0);
        // Starts at white; the darkest gray of the seven samples is kept.
        int darkest = 255;
        for (int x = edge - 3; x <= edge + 3; ++x)
            darkest = qMin(darkest, qGray(image.pixel(x, image.height() / 2)));
        // Below 200 counts as the frame line; above 245 counts as blank paper.
        if (page == 1)
            QVERIFY2(darkest < 200, qPrintable(QString::number(darkest)));
        else
            QVERIFY2(darkest > 245, qPrintable(QString::number(darkest)));
    }
    const QStringList faults = layoutFaults(path);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
}

void TestSheetFormats::longTaxInvoiceKeepsItsFooterOnThePage()
{
    // Thirty lines and five terms force a second page.
    useFormat("RetailSale", "TaxInvoice_2");
    AppSettings::instance()->setRetailSaleTermsAndConditions({"1. One", "2. Two", "3. Three", "4. Four", "5. Five"});
    const auto bill = postRetailSale("RS-1", lotsOfSoap(30), false, "3000.00", "457.63");
    const QString path = printBill(bill);
    QVERIFY(!path.isEmpty());
    // The grid runs over to page 2; the words, the last term and the signature must all still
    // print.
    QCOMPARE(pdfPages(path), 2);
    const QString text = pdfWords(path);
    QVERIFY2(text.contains("Three Thousand Only") && text.contains("5. Five") && text.contains("Authorised Signatory"),
             qPrintable(text));
    const QStringList faults = layoutFaults(path);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
}

void TestSheetFormats::taxInvoiceAtOtherResolutions_data()
{
    QTest::addColumn<int>("dpi");
    // The same tax invoice rendered at two more resolutions.
    QTest::newRow("300 dpi") << 300;
    QTest::newRow("1200 dpi") << 1200;
}

void TestSheetFormats::taxInvoiceAtOtherResolutions()
{
    QFETCH(int, dpi);
    // Set before printing, so this bill's output uses the row's resolution.
    PrintTarget::setTestOutput(m_output, dpi);
    useFormat("WholeSale", "TaxInvoice_2");
    saveImages(m_world.dataFolder);
    AppSettings::instance()->setWholeSaleTermsAndConditions({"1. Goods once sold will not be taken back.",
                                                            "2. Interest at 18 % after 30 days.",
                                                            "3. Subject to Thrissur jurisdiction."});
    const QString path = printBill(wholesaleWithOddGst("WS-1"));
    QVERIFY(!path.isEmpty());
    QCOMPARE(pdfPages(path), 1);
    const QString text = pdfWords(path);
    // The figures must not shift with the resolution.
    QVERIFY2(text.contains("14055.83 1200.03 1200.02 2400.05") && text.contains("16455.88"), qPrintable(text));
    const QStringList faults = layoutFaults(path);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
}

VORNDAL_TEST_MAIN_WIDGETS(TestSheetFormats)
#include "tst_sheetformats.moc"
