/*
 * Checks how PrintTarget picks a destination for print jobs, how it names and places the PDF files
 * it writes, and how its test output mode sends every job to a PDF. Platform's printer override
 * supplies the installed printers, so no real printer is needed. TestSupport::indiaTime gives
 * fixed times, so the file names come out the same on every run. cleanup runs after each test and
 * removes both the printer override and the test output, so no test sees another test's printers
 * or folder.
 */
#include "Platform.h"
#include "PrintTarget.h"
#include "TestSupport.h"

#include <QPrinter>

// Where print jobs go: installed printers or the virtual "PDF" printer,
// and the names of the files it writes.
class TestPrintTarget : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void fileNames_data();
    void fileNames();
    void targetsAndTheirOrder();
    void anExistingFileIsNeverOverwritten();
    void unwritableFolderSaysWhy();
    void testOutputTakesEveryJob();
};

void TestPrintTarget::cleanup()
{
    // Both overrides are process-wide, so leaving either one set would change targets(),
    // writesFile() and pdfFolder() in every later test.
    Platform::clearPrintersOverride();
    PrintTarget::clearTestOutput();
}

void TestPrintTarget::fileNames_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("name");
    // The name is kind, entry, date as yyyyMMdd, time as HHmmss and milliseconds, joined by
    // underscores. Here 3 June 2024 10:15:02 plus 7 ms gives "20240603_101502_007".
    QTest::newRow("bill") << "RetailSale" << "RS-12" << "RetailSale_RS-12_20240603_101502_007.pdf";
    // A slash in the entry number becomes an underscore, so the number cannot reach into a
    // subfolder.
    QTest::newRow("slash") << "Purchase" << "P/E-1" << "Purchase_P_E-1_20240603_101502_007.pdf";
    // An empty entry number is written as REPORT, so the name still has all of its parts.
    QTest::newRow("no entry") << "SalesBookReport" << "" << "SalesBookReport_REPORT_20240603_101502_007.pdf";
    QTest::newRow("path tricks") << "Payment" << "../..\\x:y" << "Payment_______x_y_20240603_101502_007.pdf";
    // The single non-ASCII character becomes one underscore, which gives "RV-_" plus the
    // separator.
    QTest::newRow("non-ASCII") << "Receipt" << QString::fromUtf8("RV-\u0968") << "Receipt_RV-__20240603_101502_007.pdf";
}

void TestPrintTarget::fileNames()
{
    QFETCH(QString, kind);
    QFETCH(QString, entry);
    QFETCH(QString, name);
    // The added 7 ms show that milliseconds are written with three digits, as "007".
    const QDateTime when = TestSupport::indiaTime(2024, 6, 3, 10, 15, 2).addMSecs(7);
    QCOMPARE(PrintTarget::pdfFileName(kind, entry, when), name);
}

void TestPrintTarget::targetsAndTheirOrder()
{
    // With no printers installed, only the virtual PDF target is listed, and any preferred name
    // falls back to it. writesFile is then true even for a printer name, because the job can only
    // become a file.
    Platform::setPrintersOverride({}, QString());
    QCOMPARE(PrintTarget::targets(), QStringList({"PDF"}));
    QCOMPARE(PrintTarget::choose({"Office Jet", ""}), QString("PDF"));
    QVERIFY(PrintTarget::writesFile("PDF"));
    QVERIFY(PrintTarget::writesFile("Office Jet"));

    Platform::setPrintersOverride({"Counter Laser", "Office Jet", "PDF"}, "Office Jet");
    QCOMPARE(PrintTarget::targets(), QStringList({"Counter Laser", "Office Jet", "PDF"}));
    // choose returns the first preferred name that is installed. It skips names that are gone and
    // empty names.
    QCOMPARE(PrintTarget::choose({"Gone", "", "Office Jet"}), QString("Office Jet"));
    QCOMPARE(PrintTarget::choose({"PDF", "Counter Laser"}), QString("PDF"));
    // When no preference is installed, the first listed target wins, not the default that was
    // passed as the second argument of the override.
    QCOMPARE(PrintTarget::choose({"Gone"}), QString("Counter Laser"));
    QVERIFY(!PrintTarget::writesFile("Counter Laser"));
    // The PDF folder is the given data folder with PRINTS appended.
    QCOMPARE(PrintTarget::pdfFolder("/data"), QString("/data/PRINTS"));
}

void TestPrintTarget::anExistingFileIsNeverOverwritten()
{
    const QString folder = TestSupport::rootPath() + "/prints";
    QString error;
    QVERIFY(PrintTarget::prepareFolder(folder, &error));
    const QDateTime when = TestSupport::indiaTime(2024, 6, 3);
    const QString first = PrintTarget::uniquePdfPath(folder, "RetailSale", "RS-1", when);
    TestSupport::writeFile(first, "%PDF");
    // The first path now exists, so asking again with the same kind, entry and time gives a "_2"
    // suffix rather than the same path.
    const QString second = PrintTarget::uniquePdfPath(folder, "RetailSale", "RS-1", when);
    QVERIFY(second != first);
    QVERIFY(second.endsWith("_2.pdf"));
    TestSupport::writeFile(second, "%PDF");
    QVERIFY(PrintTarget::uniquePdfPath(folder, "RetailSale", "RS-1", when).endsWith("_3.pdf"));
}

void TestPrintTarget::unwritableFolderSaysWhy()
{
    const QString blocked = TestSupport::rootPath() + "/blocked";
    // A plain file takes the place of the parent folder, so PRINTS cannot be created beneath it.
    TestSupport::writeFile(blocked, "a file, not a folder");
    QString error;
    QVERIFY(!PrintTarget::prepareFolder(blocked + "/PRINTS", &error));
    QVERIFY2(error.contains("PRINTS"), qPrintable(error));
}

void TestPrintTarget::testOutputTakesEveryJob()
{
    Platform::setPrintersOverride({"Counter Laser"}, "Counter Laser");
    // In test output mode, every job goes to this folder at 300 dpi, whatever target was chosen.
    PrintTarget::setTestOutput("/tmp/out", 300);
    QVERIFY(PrintTarget::writesFile("Counter Laser"));
    // pdfFolder ignores its argument while test output is set.
    QCOMPARE(PrintTarget::pdfFolder("/data"), QString("/tmp/out"));
    QPrinter printer(QPrinter::HighResolution);
    // apply turns even a real printer into PDF output, using the given file name and the
    // resolution set for test output.
    PrintTarget::apply(&printer, "Counter Laser", "/tmp/out/x.pdf");
    QCOMPARE(printer.outputFormat(), QPrinter::PdfFormat);
    QCOMPARE(printer.outputFileName(), QString("/tmp/out/x.pdf"));
    QCOMPARE(printer.resolution(), 300);
}

VORNDAL_TEST_MAIN_WIDGETS(TestPrintTarget)
#include "tst_printtarget.moc"
