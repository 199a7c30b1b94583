/*
 * Prints stored bills through the print manager into PDF files and checks each file: its page
 * count and page size, the words it holds, the totals of the job the manager built, and the layout
 * checks that report words on top of each other or off the page. init gives every test a fresh
 * world, sends output to one PDF folder and sets printer row 2 to A4. Tests that need roll paper
 * or another format rewrite that row or the stored format before they post their bill. The print
 * helper returns the path of the new file, or an empty string when nothing new was written, and
 * every test fails on an empty path before it reads the file.
 */
#include "PrintTestSupport.h"

#include "AppSettings.h"
#include "SettingsAccess.h"

using namespace PrintTest;

// Bills and receipts printed to PDF files and read back with the poppler
// tools: texts, figures, page sizes, and no word on top of another or off
// the page.
class TestPrintLayouts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void exclusiveRetailBillOnA4();
    void freeGoodsAndOddPaisa();
    void returnBillsAndTheirTitles_data();
    void returnBillsAndTheirTitles();
    void longBillContinuesOnASecondPage();
    void wholesaleWithImagesAndTerms();
    void rollReceipts_data();
    void rollReceipts();
    void rollRowsKeepTheirSize_data();
    void rollRowsKeepTheirSize();
    void modernReceiptPaysTheRoundedAmount();
    void printoutsAtOtherResolutions_data();
    void printoutsAtOtherResolutions();

private:
    // Prints one stored bill and returns the path of the file it wrote. The result is empty when
    // the manager refuses the bill or when no new file appears.
    QString print(const AccountTransactionDelegate &bill);

    // Rebuilt by init before each test. The fixture items such as soap and oil, and the data
    // folder the images go to, come from it.
    World m_world;
    // Folder the PDF printouts go to, as returned by printToPdfAtOnce. File paths are checked to
    // start with it.
    QString m_output;
};

void TestPrintLayouts::initTestCase()
{
    // Runs once before any test, so every printout in the run uses the same fonts and locale.
    prepareFontsAndLocale();
}

void TestPrintLayouts::init()
{
    m_world = openPrintWorld();
    m_output = printToPdfAtOnce(m_world);
    // Printer row 2 goes to PDF on A4. The retail sale printouts here take their paper from this
    // row, as rollReceipts shows by storing roll sizes in the same row.
    storePrinterRow(2, PrintTarget::pdfName(), QStringLiteral("A4 (210 x 297 mm)"));
}

void TestPrintLayouts::cleanup()
{
    // Runs after each test, whether it passed or not, and undoes the PDF printing set up in init.
    endPdfPrinting();
}

QString TestPrintLayouts::print(const AccountTransactionDelegate &bill)
{
    CustomPrintManager *manager = CustomPrintManager::instance();
    // The last printed file is read before and after printing. A call that reports success but
    // writes nothing leaves the path unchanged, and that counts as a failure too.
    const QString before = manager->lastPrintedFile();
    if (!manager->printStoredBill(nullptr, bill))
        return QString();
    const QString path = manager->lastPrintedFile();
    if (path == before)
        return QString();
    // VORNDAL_PRINTS=<folder> keeps a copy of every printout to look at.
    const QString keep = qEnvironmentVariable("VORNDAL_PRINTS");
    if (!keep.isEmpty()) {
        QDir().mkpath(keep);
        // Test name and data tag lead the copy's name, so the rows of a data-driven test don't
        // overwrite each other. Anything but letters, digits, underscore, dot and hyphen becomes
        // an underscore, since the tags hold spaces and commas.
        QString name = QString::fromLatin1(QTest::currentTestFunction()) + "_"
                             + QString::fromLatin1(QTest::currentDataTag()) + "_" + QFileInfo(path).fileName();
        QFile::copy(path, keep + "/" + name.replace(QRegularExpression("[^A-Za-z0-9_.-]"), "_"));
    }
    return path;
}

void TestPrintLayouts::exclusiveRetailBillOnA4()
{
    // Three soap at rate 100 less 10 % come to 270.00. Exclusive 18 % GST adds 48.60, split into
    // 24.30 CGST and 24.30 SGST, for 318.60. The printed discount 131.40 is MRP 150 x 3 = 450.00
    // less 318.60.
    const auto bill = postRetailSale("RS-1", {{&m_world.soap, 3, 0, "10", "270.00"}}, true, "318.60", "48.60");
    const QString path = print(bill);
    QVERIFY(!path.isEmpty());
    // The file name starts with the kind and the entry number, inside the output folder.
    QVERIFY2(path.startsWith(m_output + "/RetailSale_RS-1_"), qPrintable(path));
    QCOMPARE(pdfPages(path), 1);
    QVERIFY2(pdfPageSize(path).contains("(A4)"), qPrintable(pdfPageSize(path)));
    const QString text = pdfWords(path);
    for (const char *expected : {"Invoice", "INVOICE NO. : RS-1", "SRI LAKSHMI STORES", "SOAP", "270.00",
                                 "@Cgst : 24.30", "@Sgst : 24.30", "@Gst : 48.60", "318.60",
                                 "Three Hundred and Eighteen and Sixty Paise Only", "Discount : 131.40", "150.00",
                                 "100.00",
                                 "GSTIN : 32ABCDE1234F1Z5", "03/06/2024", "TERMS AND CONDITIONS",
                                 "1. Goods once sold will not be taken back or exchanged."})
        QVERIFY2(text.contains(QString::fromUtf8(expected)), qPrintable(QString::fromUtf8(expected) + "\n" + text));
    // Both values are strings, so the job's total must match the stored AMOUNT character for
    // character.
    QCOMPARE(CustomPrintManager::instance()->job().total, bill.AMOUNT);
    const QStringList faults = layoutFaults(path);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
}

void TestPrintLayouts::freeGoodsAndOddPaisa()
{
    // 4 sold and 1 free: the free one is neither counted as sold nor taxed.
    const auto free = postRetailSale("RS-2", {{&m_world.soap, 4, 1, "0", "400.00"}}, true, "472.00", "72.00");
    QString path = print(free);
    QVERIFY(!path.isEmpty());
    PrintJob job = CustomPrintManager::instance()->job();
    // Columns 6 to 10 of a row hold quantity, free, discount, tax and amount. 400.00 is four paid
    // pieces at 100, and 72.00 is 18 % of that.
    QCOMPARE(job.rows.value(0).mid(6, 5), QStringList({"4", "1", "0", "72.00", "400.00"}));
    // The free piece is left out of the quantity total, which is 4 and not 5.
    QCOMPARE(job.quantityTotal, QString("4"));
    QCOMPARE(job.total, QString("472.00"));
    QString text = pdfWords(path);
    QVERIFY2(text.contains("@Gst : 72.00") && text.contains("472.00"), qPrintable(text));

    // 18 % of 12.50 is 2.25: the odd paisa goes to CGST.
    const auto odd = postRetailSale("RS-7", {{&m_world.soap, 1, 0, "87.5", "12.50"}}, true, "14.75", "2.25");
    path = print(odd);
    QVERIFY(!path.isEmpty());
    job = CustomPrintManager::instance()->job();
    QCOMPARE(job.taxTotal, QString("2.25"));
    // 2.25 split in two is 1.125 each, so CGST takes the extra paisa and the halves are 1.13 and
    // 1.12.
    QCOMPARE(job.cgstTotal, QString("1.13"));
    QCOMPARE(job.sgstTotal, QString("1.12"));
    QCOMPARE(job.total, odd.AMOUNT);
    text = pdfWords(path);
    QVERIFY2(text.contains("@Gst : 2.25") && text.contains("@Cgst : 1.13") && text.contains("@Sgst : 1.12"),
             qPrintable(text));
    const QStringList faults = layoutFaults(path);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
}

void TestPrintLayouts::returnBillsAndTheirTitles_data()
{
    QTest::addColumn<bool>("wholeSale");
    QTest::addColumn<QString>("title");
    QTest::newRow("retail sale return") << false << "Retail Sale Return Invoice";
    QTest::newRow("wholesale return") << true << "Wholesale Return Invoice";
}

void TestPrintLayouts::returnBillsAndTheirTitles()
{
    QFETCH(bool, wholeSale);
    QFETCH(QString, title);
    const LedgerDelegate party = Fixtures::makeLedger("RAVI AGENCIES");
    // The wholesale return goes to a party ledger, while the retail return uses ledger 1 as read
    // from the database.
    const LedgerDelegate ledger = wholeSale ? party : DBLedger::instance()->ledgerById(1);
    const QString entry = wholeSale ? "WS/R-1" : "RS/R-1";
    // 2 pieces with 1 free taken back, and 1 more: 4 pieces go back.
    QVERIFY(Transaction::instance()->postSaleReturn(wholeSale, ledger,
                                                    lines({{&m_world.soap, 2, 1, "0", "199.50"},
                                                           {&m_world.soap, 1, 0, "0", "100.00"}}),
                                                    entry, "RS-9", at(5), "05/06/2024", "299.50", -1));
    const QString path = print(storedBill(entry));
    QVERIFY(!path.isEmpty());
    const PrintJob job = CustomPrintManager::instance()->job();
    // One lot, one row: its quantity (free pieces included), tax and amount
    // add up; the free pieces carry no amount and no tax.
    QCOMPARE(job.rows.size(), 1);
    QCOMPARE(job.rows.first().size(), 9);
    // The row from column 4 on holds MRP, rate, quantity, tax and amount. 45.68 matches each
    // line's inclusive tax rounded on its own: 199.50 x 18/118 = 30.43 and 100.00 x 18/118 =
    // 15.25.
    QCOMPARE(job.rows.first().mid(4), QStringList({"150.00", "100.00", "4", "45.68", "299.50"}));
    QCOMPARE(job.quantityTotal, QString("4"));
    QCOMPARE(job.total, QString("299.50"));
    const QString text = pdfWords(path);
    // Return bills carry the return title and print no discount line.
    QVERIFY2(text.contains(title) && text.contains("AMOUNT") && !text.contains("Discount :"), qPrintable(text));
    QVERIFY2(text.contains("SOAP") && text.contains("150.00 100.00 4 45.68 299.50"), qPrintable(text));
    // The totals band: MRP x pieces, pieces, amount.
    QVERIFY2(text.contains("Total 600.00 4 299.50"), qPrintable(text));
    QVERIFY2(text.contains("Two Hundred and Ninety Nine and Fifty Paise Only"), qPrintable(text));
    QVERIFY2(text.contains("2. All disputes are subject to this jurisdiction only."), qPrintable(text));
    const QStringList faults = layoutFaults(path);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
}

void TestPrintLayouts::longBillContinuesOnASecondPage()
{
    QList<LineSpec> specs;
    QList<ItemStockDelegate> lots;
    // Each pass makes a new lot, with ID 0, its own batch number and 10 in opening stock. Lines
    // from different lots don't merge, so the bill keeps 30 rows.
    for (int i = 0; i < 30; ++i) {
        ItemStockDelegate lot = m_world.soap.stock;
        lot.ID = 0;
        lot.BATCH_NO = QStringLiteral("B%1").arg(i);
        lot.OPENING_STOCK = QStringLiteral("10");
        lot.BALANCE_STOCK.clear();
        lots << Fixtures::makeStockLot(lot);
    }
    for (const ItemStockDelegate &lot : lots)
        specs << LineSpec{&m_world.soap, 1, 0, "0", "100.00", lot.ID};
    // 30 pieces at 100.00, inclusive, make a total of 3000.00.
    const auto bill = postRetailSale("RS-3", specs, false, "3000.00", "457.63");
    const QString path = print(bill);
    QVERIFY(!path.isEmpty());
    QCOMPARE(CustomPrintManager::instance()->job().rows.size(), 30);
    // Thirty rows overflow one A4 page, and the bill must run to exactly two pages.
    QCOMPARE(pdfPages(path), 2);
    const QString text = pdfWords(path);
    QVERIFY2(text.contains("3000.00") && text.contains("Three Thousand Only"), qPrintable(text));
    const QStringList faults = layoutFaults(path);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
}

void TestPrintLayouts::wholesaleWithImagesAndTerms()
{
    // Writes each picture as a PNG under that name in the data folder. The texts checked below
    // show that the printout picks them up.
    for (const char *name : {"COMPANY_LOGO", "AUTHORISED_SIGNATURE", "QR_CODE"}) {
        QImage image(120, 120, QImage::Format_RGB32);
        image.fill(Qt::darkBlue);
        QVERIFY(image.save(m_world.dataFolder + "/" + name, "PNG"));
    }
    AppSettings::instance()->setWholeSaleTermsAndConditions(
        {"1. Goods once sold will not be taken back.", "2. Interest at 18 % after 30 days.",
         "3. Subject to Thrissur jurisdiction."});
    LedgerDelegate party = Fixtures::makeLedger("RAVI AGENCIES");
    // A long address must still stay inside its box. layoutFaults would report any word running
    // off the page or over another.
    party.ADDRESS = "Round North, a long address that runs on and on past the edge of its box on the bill";
    QVERIFY(DBLedger::instance()->updateLedger(party));
    // 2 x 100 = 200.00, plus 18 % GST of 36.00, makes 236.00.
    const auto bill = postWholeSale(party, "WS-1", {{&m_world.soap, 2, 0, "0", "200.00"}}, true, "236.00", "36.00");
    const QString path = print(bill);
    QVERIFY(!path.isEmpty());
    const QString text = pdfWords(path);
    for (const char *expected : {"Payment QR Code", "Authorised Signatory", "3. Subject to Thrissur jurisdiction.",
                                 "BILL TO : RAVI AGENCIES", "Two Hundred and Thirty Six Only"})
        QVERIFY2(text.contains(QString::fromUtf8(expected)), qPrintable(QString::fromUtf8(expected) + "\n" + text));
    const QStringList faults = layoutFaults(path);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
}

void TestPrintLayouts::rollReceipts_data()
{
    QTest::addColumn<QString>("paper");
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("pageMm");
    QTest::addColumn<QString>("payLine");
    // paper is the stored size and pageMm the printed page, whose height depends on the row count.
    // A stored 63 x 85 prints 162 mm tall for nine rows, while 89 x 130 keeps 130 mm for five.
    QTest::newRow("plain, 63 mm, 9 rows") << "(63 x 85 mm)" << "Default" << 9 << "63 x 162" << "Pay Amount :";
    QTest::newRow("Modern, 89 mm, 5 rows") << "(89 x 130 mm)" << "Modern" << 5 << "89 x 130" << "PAY AMOUNT :";
    QTest::newRow("plain, 55 mm, 2 rows") << "(55 x 85 mm)" << "Default" << 2 << "55 x 120" << "Pay Amount :";
    QTest::newRow("Modern, 115 mm, 7 rows") << "(115 x 130 mm)" << "Modern" << 7 << "115 x 161" << "PAY AMOUNT :";
}

void TestPrintLayouts::rollReceipts()
{
    QFETCH(QString, paper);
    QFETCH(QString, format);
    QFETCH(int, rows);
    QFETCH(QString, pageMm);
    QFETCH(QString, payLine);
    // Puts the roll size into the row the retail sale reads, and the next line stores the format
    // to print in.
    storePrinterRow(2, PrintTarget::pdfName(), paper);
    QVERIFY(DBMaster::instance()->savePrintFormat("RetailSale", format));
    CustomerDelegate customer;
    customer.CUSTOMER_NAME = "ANITHA MENON";
    customer.MOBILE = "9847012345";
    customer.ADDRESS = "Kuriachira, Thrissur";
    // Inserted before the bill. postRetailSale gets 1 as its last argument, and the Modern checks
    // below expect that customer's name and mobile.
    QVERIFY(DBMisc::instance()->insertCustomer(customer));
    QList<LineSpec> specs;
    for (int i = 0; i < rows; ++i) {
        ItemStockDelegate lot = m_world.soap.stock;
        lot.ID = 0;
        lot.BATCH_NO = QStringLiteral("R%1").arg(i);
        lot.BALANCE_STOCK.clear();
        // Two pieces at 100 per new lot, so each lot is its own row.
        specs << LineSpec{&m_world.soap, 2, 0, "0", "200.00", Fixtures::makeStockLot(lot).ID};
    }
    // Each row is 200.00, and its inclusive tax is 200 x 18/118 = 30.51, that is 3051 paise. Seven
    // rows therefore give 1400.00 and 213.57.
    const QString total = Money::fromPaise(20000LL * rows);
    const auto bill = postRetailSale("RS-4", specs, false, total, Money::fromPaise(3051LL * rows), 1);
    const QString path = print(bill);
    QVERIFY(!path.isEmpty());
    // The stored roll size must turn the job into a roll-paper job.
    QVERIFY(CustomPrintManager::instance()->job().rollPaper);
    QCOMPARE(pdfPages(path), 1);
    QCOMPARE(pdfPageMillimetres(path), pageMm);
    const QString text = pdfWords(path);
    QVERIFY2(text.contains("INVOICE") && text.contains("SRI LAKSHMI STORES") && text.contains(payLine)
                 && text.contains("Bill No: RS-4") && text.contains("E.&.O.E"),
             qPrintable(text));
    // Only the Modern receipt prints the customer's name and mobile, so only Modern rows check
    // them.
    if (format == "Modern")
        QVERIFY2(text.contains("Customer: ANITHA MENON") && text.contains("Mobile: 9847012345"), qPrintable(text));
    const QStringList faults = layoutFaults(path);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
}

// Long figures (1,23,456.78 as the bill prints it) and a long name on
// every roll: the row cells print in the row's size, the name wraps, and
// where the figures do not fit MRP leaves first, then RATE. Nothing on the
// receipt prints below 6 pt.
void TestPrintLayouts::rollRowsKeepTheirSize_data()
{
    // The headings column lists which columns print. 55 mm shows description, quantity and amount
    // only, 63 and 76 mm add RATE, and from 89 mm up all five show.
    QTest::addColumn<QString>("paper");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QStringList>("headings");
    const QStringList all = {"DESCRIPTION", "QTY", "MRP", "RATE", "AMT"};
    QTest::newRow("55 mm") << "(55 x 85 mm)" << "Default" << QStringList{"DESCRIPTION", "QTY", "AMT"};
    QTest::newRow("55 mm, Modern") << "(55 x 85 mm)" << "Modern" << QStringList{"DESCRIPTION", "QTY", "AMT"};
    QTest::newRow("63 mm") << "(63 x 85 mm)" << "Default" << QStringList{"DESCRIPTION", "QTY", "RATE", "AMT"};
    QTest::newRow("76 mm") << "(76 x 85 mm)" << "Default" << QStringList{"DESCRIPTION", "QTY", "RATE", "AMT"};
    QTest::newRow("89 mm") << "(89 x 130 mm)" << "Default" << all;
    QTest::newRow("101 mm") << "(101 x 130 mm)" << "Default" << all;
    QTest::newRow("115 mm") << "(115 x 130 mm)" << "Default" << all;
    QTest::newRow("115 mm, Modern") << "(115 x 130 mm)" << "Modern" << all;
}

void TestPrintLayouts::rollRowsKeepTheirSize()
{
    QFETCH(QString, paper);
    QFETCH(QString, format);
    QFETCH(QStringList, headings);
    storePrinterRow(2, PrintTarget::pdfName(), paper);
    QVERIFY(DBMaster::instance()->savePrintFormat("RetailSale", format));
    Fixtures::ItemFields fields;
    fields.name = QStringLiteral("BASMATI RICE PREMIUM 25 KG BAG");
    fields.hsnCode = QStringLiteral("1006");
    fields.igst = QStringLiteral("0");
    // An MRP and sale rate of eight digits make the widest figures the rows must hold. GST 0
    // leaves the bill's 30.51 tax to the soap alone.
    fields.mrp = QStringLiteral("123456.78");
    fields.saleRate = QStringLiteral("123456.78");
    fields.purchaseRate = QStringLiteral("100000.00");
    const Fixtures::ItemFixture rice = Fixtures::makeItem(fields);
    // 123456.78 + 200.00 = 123656.78.
    const auto bill = postRetailSale("RS-7", {{&rice, 1, 0, "0", "123456.78"}, {&m_world.soap, 2, 0, "0", "200.00"}},
                                     false, "123656.78", "30.51");
    const QString path = print(bill);
    QVERIFY(!path.isEmpty());
    QVERIFY(CustomPrintManager::instance()->job().rollPaper);
    const QList<Word> words = pdfWordBoxes(path);
    // Returns the first word with exactly this text. When none matches it returns an empty Word,
    // which the checks below catch by its empty text.
    const auto find = [&words](const QString &text) {
        const auto found = std::find_if(words.cbegin(), words.cend(), [&](const Word &w) { return w.text == text; });
        return found == words.cend() ? Word() : *found;
    };
    // The headings on their line, in their order.
    const Word description = find("DESCRIPTION");
    QVERIFY(!description.text.isEmpty());
    QStringList headingLine;
    // Words whose top lies within 0.5 of the DESCRIPTION heading's top count as being on the
    // heading line.
    for (const Word &word : words) {
        if (qAbs(word.box.top() - description.box.top()) < 0.5)
            headingLine << word.text;
    }
    QCOMPARE(headingLine, headings);

    // Every cell of a row in the size of the name beside it; the headings
    // in theirs (7 against 8 pt).
    const double rowHeight = find("BASMATI").box.height();
    QVERIFY(rowHeight > 0);
    // The height of one point in the same units, used to turn 7 pt and 6 pt into box heights.
    const double perPoint = rowHeight / 8;
    QStringList cells = {"RICE", "PREMIUM", "BAG", "123456.78", "SOAP", "200.00"};
    // The soap's rate of 100.00 only prints where a RATE column does.
    if (headings.contains("RATE"))
        cells << "100.00";
    for (const QString &cell : cells) {
        const Word word = find(cell);
        QVERIFY2(!word.text.isEmpty(), qPrintable(cell));
        // 0.2 units of slack allow for rounding in the word boxes.
        QVERIFY2(qAbs(word.box.height() - rowHeight) < 0.2,
                 qPrintable(QString("%1: %2 against %3").arg(cell).arg(word.box.height()).arg(rowHeight)));
    }
    for (const QString &heading : headings)
        QVERIFY2(qAbs(find(heading).box.height() - 7 * perPoint) < 0.2, qPrintable(heading));
    // Every word on the receipt must be at least 6 pt tall, within the same slack: headings,
    // names, figures and totals alike.
    for (const Word &word : words)
        QVERIFY2(word.box.height() > 6 * perPoint - 0.2,
                 qPrintable(QString("%1 at %2 pt").arg(word.text).arg(word.box.height() / perPoint)));
    const QStringList faults = layoutFaults(path);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
}

void TestPrintLayouts::modernReceiptPaysTheRoundedAmount()
{
    storePrinterRow(2, PrintTarget::pdfName(), "(76 x 85 mm)");
    QVERIFY(DBMaster::instance()->savePrintFormat("RetailSale", "Modern"));
    // 12 pieces at 1234.56, inclusive. Modern rounds the amount to pay to the rupee, 1235.00, and
    // spells out that rounded figure.
    const auto modern = postRetailSale("RS-5", {{&m_world.soap, 12, 0, "0", "1234.56"}}, false, "1234.56", "188.32");
    QString text = pdfWords(print(modern));
    QVERIFY2(text.contains("PAY AMOUNT : 1235.00"), qPrintable(text));
    QVERIFY2(text.contains("Rs.One Thousand Two Hundred and Thirty Five Only"), qPrintable(text));

    // The same stored bill printed again in Default shows the amount unrounded.
    QVERIFY(DBMaster::instance()->savePrintFormat("RetailSale", "Default"));
    text = pdfWords(print(modern));
    QVERIFY2(text.contains("Pay Amount : 1234.56"), qPrintable(text));
}

void TestPrintLayouts::printoutsAtOtherResolutions_data()
{
    QTest::addColumn<int>("dpi");
    QTest::addColumn<QString>("paper");
    QTest::newRow("A4 bill, 300 dpi") << 300 << "A4 (210 x 297 mm)";
    QTest::newRow("A4 bill, 1200 dpi") << 1200 << "A4 (210 x 297 mm)";
    QTest::newRow("receipt, 300 dpi") << 300 << "(63 x 85 mm)";
    QTest::newRow("receipt, 1200 dpi") << 1200 << "(63 x 85 mm)";
}

void TestPrintLayouts::printoutsAtOtherResolutions()
{
    QFETCH(int, dpi);
    QFETCH(QString, paper);
    // Sets the test output again at the resolution of this data row, in the same folder, so the
    // file path still starts with m_output.
    PrintTarget::setTestOutput(m_output, dpi);
    storePrinterRow(2, PrintTarget::pdfName(), paper);
    // Soap as before comes to 270.00 + 48.60. Two oil at 200 with 5 % GST add 400.00 + 20.00, for
    // 738.60 in all with 68.60 of tax.
    const auto bill = postRetailSale("RS-6", {{&m_world.soap, 3, 0, "10", "270.00"}, {&m_world.oil, 2, 0, "0", "400.00"}},
                                     true, "738.60", "68.60");
    const QString path = print(bill);
    QVERIFY(!path.isEmpty());
    QCOMPARE(CustomPrintManager::instance()->job().total, QString("738.60"));
    const QString text = pdfWords(path);
    QVERIFY2(text.contains("738.60") && text.contains("COCONUT OIL"), qPrintable(text));
    const QStringList faults = layoutFaults(path);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
}

VORNDAL_TEST_MAIN_WIDGETS(TestPrintLayouts)
#include "tst_printlayouts.moc"
