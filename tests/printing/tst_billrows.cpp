/*
 * Checks the bill row builder in BillRows with Qt's data-driven tests, where each *_data function
 * supplies named rows that the matching slot fetches and compares. It covers the paise tax of one
 * line, the split of GST into CGST and SGST, reading a stored count as a whole number, merging two
 * lines of one stock lot in every row shape, and picking a shape from the document kind, print
 * format and roll paper.
 */
#include "BillRows.h"
#include "TestSupport.h"

// The bill's rows and totals from its stored lines, in every row shape.
class TestBillRows : public QObject
{
    Q_OBJECT

private slots:
    void lineTax_data();
    void lineTax();
    void gstSplit_data();
    void gstSplit();
    void wholeCount_data();
    void wholeCount();
    void linesOfOneLotMergeInEveryShape_data();
    void linesOfOneLotMergeInEveryShape();
    void shapeByKindFormatAndPaper_data();
    void shapeByKindFormatAndPaper();
};

// Amounts and tax are whole paise. Exclusive tax is the amount times the rate; inclusive tax is
// the part of the amount already holding it, e.g. 20000 x 18 / 118 = 3050.85, expected 3051.
void TestBillRows::lineTax_data()
{
    QTest::addColumn<qint64>("amountPaise");
    QTest::addColumn<double>("gst");
    QTest::addColumn<bool>("exclusive");
    QTest::addColumn<qint64>("taxPaise");
    QTest::newRow("exclusive 270.00 at 18") << qint64(27000) << 18.0 << true << qint64(4860);
    QTest::newRow("exclusive 12.50 at 18") << qint64(1250) << 18.0 << true << qint64(225);
    // 1010 x 5 % = 50.5 paise, and the half paisa rounds up to 51.
    QTest::newRow("exclusive 10.10 at 5, half a paisa up") << qint64(1010) << 5.0 << true << qint64(51);
    QTest::newRow("inclusive 200.00 at 18") << qint64(20000) << 18.0 << false << qint64(3051);
    QTest::newRow("inclusive 118.00 at 18") << qint64(11800) << 18.0 << false << qint64(1800);
    QTest::newRow("exclusive 0 % ") << qint64(50000) << 0.0 << true << qint64(0);
    // 11250 x 12.5 / 112.5 = 1250 exactly, so a fractional rate is covered too.
    QTest::newRow("inclusive 12.5 %") << qint64(11250) << 12.5 << false << qint64(1250);
}

void TestBillRows::lineTax()
{
    QFETCH(qint64, amountPaise);
    QFETCH(double, gst);
    QFETCH(bool, exclusive);
    QFETCH(qint64, taxPaise);
    QCOMPARE(BillRows::lineTaxPaise(amountPaise, gst, exclusive), taxPaise);
}

// The odd paisa goes to CGST, e.g. 225 splits as 113 + 112, so the two halves always add back to
// the GST.
void TestBillRows::gstSplit_data()
{
    QTest::addColumn<qint64>("gst");
    QTest::addColumn<qint64>("cgst");
    QTest::addColumn<qint64>("sgst");
    QTest::newRow("even") << qint64(4860) << qint64(2430) << qint64(2430);
    QTest::newRow("odd paisa on CGST") << qint64(225) << qint64(113) << qint64(112);
    QTest::newRow("one paisa") << qint64(1) << qint64(1) << qint64(0);
    QTest::newRow("none") << qint64(0) << qint64(0) << qint64(0);
}

void TestBillRows::gstSplit()
{
    QFETCH(qint64, gst);
    QFETCH(qint64, cgst);
    QFETCH(qint64, sgst);
    QCOMPARE(BillRows::cgstPaise(gst), cgst);
    QCOMPARE(BillRows::sgstPaise(gst), sgst);
}

// Stored counts are signed text; the expected count is the size without its sign, a text with a
// fraction reads 0, and a thousands separator is accepted.
void TestBillRows::wholeCount_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("count");
    QTest::newRow("sold, stored negative") << "-4" << qint64(4);
    QTest::newRow("bought") << "12" << qint64(12);
    QTest::newRow("a fraction reads 0") << "2.5" << qint64(0);
    QTest::newRow("empty") << "" << qint64(0);
    QTest::newRow("thousands") << "-1,200" << qint64(1200);
}

void TestBillRows::wholeCount()
{
    QFETCH(QString, text);
    QFETCH(qint64, count);
    QCOMPARE(BillRows::wholeCount(text), count);
}

// Each row lists the printed columns of that shape in order, so the expected rows also pin the
// column layout.
void TestBillRows::linesOfOneLotMergeInEveryShape_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<QList<QStringList>>("rows");
    // Pieces printed in all: a bill leaves the free one out, a return
    // counts it among the pieces taken back.
    QTest::addColumn<qint64>("quantity");
    // Two lines of lot 7 (2 and 3 + 1 free, 10 % off on the later one) and
    // one of lot 9, exclusive at 18 %.
    QTest::newRow("roll") << int(BillRows::Shape::Roll)
                          << QList<QStringList>{{"SOAP", "5", "150.00", "100.00", "470.00"},
                                                {"OIL", "1", "210.00", "200.00", "200.00"}}
                          << qint64(6);
    QTest::newRow("Modern, Simple")
        << int(BillRows::Shape::ModernSimple)
        << QList<QStringList>{{"1", "SOAP", "150.00", "100.00", "5", "470.00"},
                              {"2", "OIL", "210.00", "200.00", "1", "200.00"}}
        << qint64(6);
    QTest::newRow("tax invoice 1") << int(BillRows::Shape::TaxInvoice1)
                                   << QList<QStringList>{{"1", "SOAP", "5", "100.00", "470.00"},
                                                         {"2", "OIL", "1", "200.00", "200.00"}}
                                   << qint64(6);
    QTest::newRow("tax invoice 2") << int(BillRows::Shape::TaxInvoice2)
                                   << QList<QStringList>{{"1", "SOAP", "5", "100.00", "84.60", "470.00"},
                                                         {"2", "OIL", "1", "200.00", "36.00", "200.00"}}
                                   << qint64(6);
    QTest::newRow("return") << int(BillRows::Shape::Return)
                            << QList<QStringList>{
                                   {"1", "SOAP", "PCS", "3401", "150.00", "100.00", "6", "84.60", "470.00"},
                                   {"2", "OIL", "LTR", "1513", "210.00", "200.00", "1", "36.00", "200.00"}}
                            << qint64(7);
    QTest::newRow("full") << int(BillRows::Shape::Full)
                          << QList<QStringList>{{"1", "SOAP", "PCS", "3401", "150.00", "100.00", "5", "1", "10",
                                                 "84.60", "470.00", ""},
                                                {"2", "OIL", "LTR", "1513", "210.00", "200.00", "1", "0", "0.0",
                                                 "36.00", "200.00", ""}}
                          << qint64(6);
}

void TestBillRows::linesOfOneLotMergeInEveryShape()
{
    QFETCH(int, shape);
    QFETCH(QList<QStringList>, rows);
    QFETCH(qint64, quantity);
    // SOAP's two lines share stock id 7 and must merge into one row; OIL (lot 9) stays a row of
    // its own.
    BillRows::Line soap;
    soap.stockId = 7;
    soap.name = "SOAP";
    soap.unit = "PCS";
    soap.hsn = "3401";
    // Given as "150" but expected as "150.00", so the printed MRP is formatted to two places.
    soap.mrp = "150";
    soap.rate = "100";
    soap.count = 2;
    soap.discount = "0";
    soap.amountPaise = 20000;
    soap.gstPercent = 18;
    // The later line copies SOAP and changes count, free and discount. Merged, the bill shows 2 +
    // 4 - 1 = 5 pieces, and a return shows 2 + 4 + 1 = 7 with the free piece counted.
    BillRows::Line again = soap;
    again.count = 4;
    again.free = 1;
    again.discount = "10";
    again.amountPaise = 27000;
    BillRows::Line oil;
    oil.stockId = 9;
    oil.name = "OIL";
    oil.unit = "LTR";
    oil.hsn = "1513";
    oil.mrp = "210.00";
    oil.rate = "200.00";
    oil.count = 1;
    oil.amountPaise = 20000;
    oil.gstPercent = 18;
    // OIL is passed between the two SOAP lines, yet the expected rows put SOAP first, so a merged
    // row keeps the place of its lot's first line. The final true prices the lines as
    // tax-exclusive.
    const BillRows::Figures figures = BillRows::build({soap, oil, again}, BillRows::Shape(shape), true);
    QCOMPARE(figures.rows, rows);
    QCOMPARE(figures.quantity, quantity);
    // Exclusive at 18 %: 20000 gives 3600, 27000 gives 4860, and OIL's 20000 gives 3600. SOAP's
    // printed tax 84.60 is 3600 + 4860.
    QCOMPARE(figures.taxPaise, qint64(3600 + 4860 + 3600));
    // Lines plus tax: 20000 + 27000 + 20000 + 12060 = 79060 paise.
    QCOMPARE(figures.totalPaise, qint64(20000 + 27000 + 20000 + 12060));
    // MRP x the pieces printed: the OIL's one and the rest SOAP.
    QCOMPARE(figures.mrpPaise, 15000 * (quantity - 1) + 21000);
}

// For a wholesale the roll flag is not read and the shape is Full; both return kinds give the
// Return shape whatever the format.
void TestBillRows::shapeByKindFormatAndPaper_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("roll");
    QTest::addColumn<int>("shape");
    QTest::newRow("retail on a roll") << "RetailSale" << "Modern" << true << int(BillRows::Shape::Roll);
    QTest::newRow("wholesale: roll flag unread") << "WholeSale" << "Default" << true << int(BillRows::Shape::Full);
    QTest::newRow("retail on A4, Simple") << "RetailSale" << "Simple" << false << int(BillRows::Shape::ModernSimple);
    QTest::newRow("purchase, tax invoice 2") << "Purchase" << "TaxInvoice_2" << false
                                             << int(BillRows::Shape::TaxInvoice2);
    QTest::newRow("purchase return") << "PurchaseReturn" << "Default" << false << int(BillRows::Shape::Return);
    QTest::newRow("wholesale return") << "WholeSaleReturn" << "Default" << false << int(BillRows::Shape::Return);
}

void TestBillRows::shapeByKindFormatAndPaper()
{
    QFETCH(QString, kind);
    QFETCH(QString, format);
    QFETCH(bool, roll);
    QFETCH(int, shape);
    QCOMPARE(int(BillRows::shapeFor(kind, format, roll)), shape);
}

// Starts the Qt test runner for TestBillRows; the moc file included below carries the slot
// metadata that runner uses to find the tests.
VORNDAL_TEST_MAIN_CORE(TestBillRows)
#include "tst_billrows.moc"
