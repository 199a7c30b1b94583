#include "PrintTestSupport.h"

#include "CustomPrintPreviewDialog.h"
#include "PreviewPagesView.h"
#include "FooterWidget.h"
#include "OptionSelection.h"
#include "MessageBoxButton.h"
#include "PrinterChoice.h"
#include "ScreenShots.h"
#include "SettingsAccess.h"

#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>

using namespace PrintTest;

// The preview as the operator meets it: it opens over the screen that
// printed without blocking, Enter prints as often as it is pressed, Ctrl+P
// stores another printer for the kind, Esc closes and frees the job.
class TestPrintPreview : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void enterPrintsToPdfFilesWithoutAPrinter();
    void ctrlPStoresThePickedPrinter_data();
    void ctrlPStoresThePickedPrinter();
    void failedPrinterSaveKeepsTheFooter();
    void unwritableFolderIsReported();
    void escapeClosesAndFreesTheJob();
    void longReportIsDrawnPageByPage();

private:
    CustomPrintPreviewDialog *openPreview(const QString &entry = "RS-1");
    QStringList footerTexts(CustomPrintPreviewDialog *dialog);
    // Answers the next printer choice: Down pressed `downs` times, then
    // Enter (or Esc when escape is set).
    void answerPrinterChoice(int downs, bool escape);

    World m_world;
    std::unique_ptr<QWidget> m_screen;
};

void TestPrintPreview::initTestCase()
{
    prepareFontsAndLocale();
}

void TestPrintPreview::init()
{
    m_world = openPrintWorld();
    CustomPrintManager::instance()->setJobHandling(CustomPrintManager::JobHandling::Preview);
    CustomPrintManager::instance()->clearCapturedJobs();
    m_screen = std::make_unique<QWidget>();
    m_screen->resize(1366, 768);
    m_screen->show();
}

void TestPrintPreview::cleanup()
{
    if (CustomPrintPreviewDialog *dialog = CustomPrintManager::instance()->previewDialog())
        dialog->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    closeToasts();
    m_screen.reset();
    PrintTarget::clearTestOutput();
    Platform::clearPrintersOverride();
}

CustomPrintPreviewDialog *TestPrintPreview::openPreview(const QString &entry)
{
    const auto bill = postRetailSale(entry, {{&m_world.soap, 3, 0, "10", "270.00"}}, true, "318.60", "48.60");
    if (!CustomPrintManager::instance()->printStoredBill(m_screen.get(), bill))
        return nullptr;
    return CustomPrintManager::instance()->previewDialog();
}

QStringList TestPrintPreview::footerTexts(CustomPrintPreviewDialog *dialog)
{
    QStringList texts;
    for (QPushButton *button : dialog->footerWidget()->findChildren<QPushButton *>())
        texts << button->text();
    return texts;
}

void TestPrintPreview::answerPrinterChoice(int downs, bool escape)
{
    QTimer::singleShot(0, this, [downs, escape] {
        auto *selection = qobject_cast<OptionSelection *>(QApplication::activeModalWidget());
        if (!selection)
            return;
        for (int i = 0; i < downs; ++i)
            QTest::keyClick(selection, Qt::Key_Down);
        QTest::keyClick(selection, escape ? Qt::Key_Escape : Qt::Key_Return);
    });
}

void TestPrintPreview::enterPrintsToPdfFilesWithoutAPrinter()
{
    CustomPrintPreviewDialog *dialog = openPreview();
    QVERIFY(dialog);
    // Shown at once, window-modal over the screen, and this test goes on.
    QTRY_VERIFY_WITH_TIMEOUT(dialog->isVisible(), 10000);
    QCOMPARE(dialog->windowModality(), Qt::WindowModal);
    QCOMPARE(dialog->parentWidget(), m_screen.get());
    QCOMPARE(dialog->width(), int(1366 / 1.2));
    QCOMPARE(footerTexts(dialog), QStringList({"PDF (Ctrl+P -> Change Printer)", "ENTER -> Print"}));
    QTRY_VERIFY_WITH_TIMEOUT(dialog->previewWidget()->pageCount() == 1, 10000);
    TestSupport::saveScreenshots(dialog, "print_preview");

    const QString prints = m_world.dataFolder + "/PRINTS";
    for (int i = 1; i <= 3; ++i) {
        QTest::keyClick(dialog, Qt::Key_Return);
        QCOMPARE(QDir(prints).entryList({"*.pdf"}, QDir::Files).size(), i);
    }
    const QStringList files = QDir(prints).entryList({"*.pdf"}, QDir::Files);
    const QStringList told = toastTexts(0);
    QCOMPARE(told.size(), 3);
    for (const QString &file : files) {
        QVERIFY2(file.startsWith("RetailSale_RS-1_"), qPrintable(file));
        QVERIFY2(told.filter(file).size() == 1, qPrintable(told.join('\n')));
        QVERIFY(pdfWords(prints + "/" + file).contains("318.60"));
    }
    QVERIFY(dialog->isVisible());
}

void TestPrintPreview::ctrlPStoresThePickedPrinter_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("row");
    QTest::newRow("retail sale: row 2") << "RetailSale" << 2;
    QTest::newRow("purchase return: row 1") << "PurchaseReturn" << 1;
}

void TestPrintPreview::ctrlPStoresThePickedPrinter()
{
    QFETCH(QString, kind);
    QFETCH(int, row);
    Platform::setPrintersOverride({"Counter Laser", "Office Jet"}, "Counter Laser");
    storePrinterRow(row, "Counter Laser", "(76 x 85 mm)");
    CustomPrintManager::ReportHandOver nothing;
    CustomPrintManager *manager = CustomPrintManager::instance();
    manager->showProgress(m_screen.get());
    manager->setTransactions({}, kind);
    manager->setRows({{"1"}});
    QVERIFY(manager->printReport());
    CustomPrintPreviewDialog *dialog = manager->previewDialog();
    QVERIFY(dialog);
    QCOMPARE(footerTexts(dialog).value(0), QString("Counter Laser (Ctrl+P -> Change Printer)"));

    // Esc in the choice changes nothing.
    answerPrinterChoice(1, true);
    QTest::keyClick(dialog, Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(DBMaster::instance()->printerSettings(row).first, QString("Counter Laser"));

    // The list is the installed printers and "PDF", the current one first
    // chosen; one Down picks "Office Jet".
    answerPrinterChoice(1, false);
    QTest::keyClick(dialog, Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(DBMaster::instance()->printerSettings(row), qMakePair(QString("Office Jet"), QString("(76 x 85 mm)")));
    QCOMPARE(footerTexts(dialog).value(0), QString("Office Jet (Ctrl+P -> Change Printer)"));
    QCOMPARE(PrinterChoice::targetForKind(kind), QString("Office Jet"));

    answerPrinterChoice(1, false);
    dialog->choosePrinter();
    QCOMPARE(DBMaster::instance()->printerSettings(row).first, QString("PDF"));
}

void TestPrintPreview::failedPrinterSaveKeepsTheFooter()
{
    Platform::setPrintersOverride({"Counter Laser"}, QString());
    CustomPrintPreviewDialog *dialog = openPreview();
    QVERIFY(dialog);
    QVERIFY(DBMaster::executeQuery("CREATE TRIGGER refuse_printer BEFORE INSERT ON PRINTER_SETTINGS "
                                   "BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
    const QString before = footerTexts(dialog).value(0);
    QCOMPARE(before, QString("Counter Laser (Ctrl+P -> Change Printer)"));
    answerPrinterChoice(1, false);
    QTest::keyClick(dialog, Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(footerTexts(dialog).value(0), before);
    QCOMPARE(toastTexts(1), QStringList({"The printer could not be saved"}));
    QVERIFY(!DBMaster::instance()->printerSettingsExists(2));
}

void TestPrintPreview::unwritableFolderIsReported()
{
    CustomPrintPreviewDialog *dialog = openPreview();
    QVERIFY(dialog);
    // A file where the folder should be.
    TestSupport::writeFile(m_world.dataFolder + "/PRINTS", "not a folder");
    QTest::keyClick(dialog, Qt::Key_Return);
    const QStringList errors = toastTexts(1);
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.first().contains("PRINTS"), qPrintable(errors.first()));
    QVERIFY(toastTexts(0).isEmpty());
}

void TestPrintPreview::escapeClosesAndFreesTheJob()
{
    QPointer<CustomPrintPreviewDialog> dialog = openPreview();
    QVERIFY(dialog);
    QCOMPARE(m_screen->findChildren<QProgressBar *>().size(), 1);
    QVERIFY(m_screen->findChildren<QProgressBar *>().first()->isHidden());
    QTest::keyClick(dialog, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(dialog.isNull(), 10000);
    QCOMPARE(m_screen->findChildren<QProgressBar *>().size(), 0);
    QVERIFY(!CustomPrintManager::instance()->previewDialog());

    // A later job opens its own preview.
    QVERIFY(openPreview("RS-2"));
    QCOMPARE(CustomPrintManager::instance()->job().recipientLines.value(3), QString("RS-2"));
}

// A report of many pages: the preview is on screen with its first page
// drawn and no other; a page is drawn when it is turned to, once; Enter
// still prints every page.
void TestPrintPreview::longReportIsDrawnPageByPage()
{
    CustomPrintManager::ReportHandOver report;
    report.kind = QStringLiteral("SaleReport");
    for (int i = 1; i <= 300; ++i)
        report.rows << QStringList{QString::number(i), "03/06/2024", QStringLiteral("RS-%1").arg(i), "SOAP", "-3",
                                   "HINDUSTAN LEVER", "CASH", "10", "270.00"};
    report.total = 81000;
    QVERIFY(CustomPrintManager::instance()->printReportRows(m_screen.get(), report));
    CustomPrintPreviewDialog *dialog = CustomPrintManager::instance()->previewDialog();
    QVERIFY(dialog);
    PreviewPagesView *pages = dialog->previewWidget();
    QSignalSpy shown(pages, &PreviewPagesView::pageShown);
    QTRY_VERIFY_WITH_TIMEOUT(!shown.isEmpty(), 10000);
    QCOMPARE(shown.first().first().toInt(), 0);
    const int count = pages->pageCount();
    QVERIFY2(count >= 4, qPrintable(QString::number(count)));
    QCOMPARE(pages->drawnPages(), QList<int>{0});
    TestSupport::saveScreenshots(dialog, "print_preview_report");

    QTest::keyClick(pages, Qt::Key_PageDown);
    QTRY_COMPARE(pages->drawnPages(), (QList<int>{0, 1}));
    QCOMPARE(pages->currentPage(), 1);
    QTest::keyClick(pages, Qt::Key_End);
    QTRY_COMPARE(pages->drawnPages(), (QList<int>{0, 1, count - 1}));
    QCOMPARE(pages->currentPage(), count - 1);
    // Turned back to: drawn already.
    QTest::keyClick(pages, Qt::Key_Home);
    QTRY_COMPARE(shown.last().first().toInt(), 0);
    QCOMPARE(pages->drawnPages(), (QList<int>{0, 1, count - 1}));

    QTest::keyClick(dialog, Qt::Key_Return);
    const QStringList files = QDir(m_world.dataFolder + "/PRINTS").entryList({"*.pdf"}, QDir::Files);
    QCOMPARE(files.size(), 1);
    const QString printed = m_world.dataFolder + "/PRINTS/" + files.first();
    QCOMPARE(pdfPages(printed), count);
    QVERIFY(pdfWords(printed).contains("RS-300"));
}

VORNDAL_TEST_MAIN_WIDGETS(TestPrintPreview)
#include "tst_printpreview.moc"
