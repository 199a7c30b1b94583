/*
 * Tests the "PRINT SETTINGS" screen (ConfigureScreen) against the master database and the print
 * manager that reads what it stores. Each test starts from a new installation, where the only
 * installed printers are "HP LaserJet" (the default) and "TVS RP3160" and the master database has
 * just been created. Tests open the screen through open(), change its lists and terms lines, and
 * press Apply, Esc or Return. They then compare the four printer rows and the stored print
 * formats, flattened by storedRows(), or the jobs the print manager captured. The QPointer from
 * open() turns null once Apply or Esc has deleted the screen.
 */
#include "AppTestSupport.h"
#include "../printing/PrintTestSupport.h"

#include "ComboBox.h"
#include "DatabaseProbe.h"
#include "ConfigureScreen.h"
#include "HeaderLabel.h"
#include "LineEdit.h"
#include "PrintConfiguration.h"
#include "PrinterChoice.h"
#include "ScreenShots.h"
#include "TransactionGuard.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>

using namespace PrintConfiguration;

// "PRINT SETTINGS": what it offers and shows, what Apply stores for the
// print manager (all or nothing), and the Enter key's one step at a time.
class TestPrintConfig : public QObject
{
    Q_OBJECT

private:
    // Parent of every screen a test opens. Its 1366x768 size matches the counter's display.
    // Resetting it in cleanup() deletes any screen still open.
    std::unique_ptr<QWidget> owner;

    // Shows the screen and handles pending events, so its lists are filled before the test reads
    // them. The QPointer lets a test wait for the screen to be deleted with QTRY_VERIFY(!screen).
    QPointer<ConfigureScreen> open()
    {
        QPointer<ConfigureScreen> screen = new ConfigureScreen(owner.get());
        screen->show();
        QApplication::processEvents();
        return screen;
    }

    // Item texts in list order, so that a comparison also checks the order in which the printers
    // and formats are offered.
    static QStringList entries(QComboBox *list)
    {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->itemText(i);
        return texts;
    }

    // Flattens what Apply stores into one list that can be compared. It holds rows 1 to 4 as
    // "row:printer|paper", then each stored print format as "kind=format". When nothing has been
    // written yet, the result is just "1:|", "2:|", "3:|", "4:|", with no format entries.
    static QStringList storedRows()
    {
        QStringList rows;
        for (int row = 1; row <= 4; ++row) {
            const QPair<QString, QString> stored = DBMaster::instance()->printerSettings(row);
            rows << QStringLiteral("%1:%2|%3").arg(row).arg(stored.first, stored.second);
        }
        for (const auto &format : DBMaster::instance()->printFormats(QString()))
            rows << format.first + "=" + format.second;
        return rows;
    }

    // Selects an entry by its exact text. If the text is not offered, the QVERIFY2 fails and names
    // the missing text. Because that failure only returns from this helper, the test goes on but
    // is marked failed.
    static void choose(QComboBox *list, const QString &text)
    {
        const int index = list->findText(text);
        QVERIFY2(index >= 0, qPrintable(text));
        list->setCurrentIndex(index);
    }

private slots:
    void initTestCase()
    {
        // Without quitting on the last closed window, an Apply or Esc that closes the screen can't
        // end the application during the run.
        ProgramStart::setDefaultLocale();
        QApplication::setQuitOnLastWindowClosed(false);
        Platform::initResources();
    }

    void init()
    {
        // Every test starts from a new installation. The printer override makes the installed
        // printers the same on every machine, with "HP LaserJet" as the default.
        AppTest::newInstallation();
        Platform::setPrintersOverride({QStringLiteral("HP LaserJet"), QStringLiteral("TVS RP3160")},
                                      QStringLiteral("HP LaserJet"));
        QVERIFY(AppSettings::instance()->createMasterDatabase());
        owner.reset(new QWidget);
        owner->resize(1366, 768);
        owner->show();
    }

    void cleanup()
    {
        // Undoes init() in reverse. The screens are closed before their owner is deleted, and the
        // printer override is removed so later test cases see the real printers.
        AppTest::closeScreens();
        owner.reset();
        Platform::clearPrintersOverride();
    }

    void firstOpeningOffersTheInstalledPrinters()
    {
        QPointer<ConfigureScreen> screen = open();
        QCOMPARE(screen->headerLabel()->title(), QStringLiteral("PRINT SETTINGS"));
        // The screen keeps a fixed 620x768 size. It is checked again after the screenshots, so
        // taking them must not resize the window.
        QCOMPARE(screen->screenSize(), QSize(620, 768));
        TestSupport::saveScreenshots(screen, QStringLiteral("print_settings_first"));
        QCOMPARE(screen->size(), QSize(620, 768));
        QStringList tabs;
        for (int i = 0; i < screen->tabs()->count(); ++i)
            tabs << screen->tabs()->tabText(i);
        QCOMPARE(tabs, QStringList({"General", "Purchase", "Retail Sale", "Whole Sale"}));
        QCOMPARE(screen->tabs()->currentIndex(), int(General));
        // "PDF" is offered after the installed printers, in the order the override gives them.
        const QStringList printers = {"HP LaserJet", "TVS RP3160", "PDF"};
        // Nothing stored yet: every tab shows what its printouts go to, on A4
        // in the Default format.
        for (Tab tab : {General, Purchase, RetailSale, WholeSale}) {
            QCOMPARE(screen->printerList(tab)->currentText(), QStringLiteral("HP LaserJet"));
            QCOMPARE(screen->paperSizeList(tab)->currentText(), QStringLiteral("A4 (210 x 297 mm)"));
            QCOMPARE(screen->formatList(tab)->currentText(), QStringLiteral("Default"));
        }
        QCOMPARE(entries(screen->printerList(RetailSale)), printers);
        QCOMPARE(entries(screen->formatList(RetailSale)), formatNames());
        // The Purchase tab has nothing to choose as paper size, and the General tab has nothing to
        // choose as format.
        QVERIFY(!screen->paperSizeList(Purchase)->isEnabled());
        QVERIFY(!screen->formatList(General)->isEnabled());
        QCOMPARE(screen->previewPath(), QStringLiteral(":/resource/images/purchase_report_default.jpg"));
        QVERIFY(!screen->previewLabel()->pixmap(Qt::ReturnByValue).isNull());
        QCOMPARE(screen->termsLines(Purchase).at(0)->text(), presetTerms().at(0));
        QCOMPARE(screen->termsLines(WholeSale).at(1)->text(), presetTerms().at(1));
        QCOMPARE(screen->termsLines(WholeSale).at(1)->maxLength(), 65);
        TestSupport::saveScreenshots(screen, QStringLiteral("print_settings_general"));

        screen->tabs()->setCurrentIndex(RetailSale);
        QCOMPARE(screen->previewPath(), QStringLiteral(":/resource/images/retailsale_default.jpg"));
        // A roll paper size narrows the formats to "Default" and "Modern" and changes the preview
        // to the roll image.
        choose(screen->paperSizeList(RetailSale), QStringLiteral("(55 x 85 mm)"));
        QCOMPARE(entries(screen->formatList(RetailSale)), QStringList({"Default", "Modern"}));
        QCOMPARE(screen->previewPath(), QStringLiteral(":/resource/images/retailsale_thermal_bill_55x85.jpg"));
        TestSupport::saveScreenshots(screen, QStringLiteral("print_settings_retail_roll"));
        choose(screen->paperSizeList(RetailSale), QStringLiteral("A4 (210 x 297 mm)"));
        QCOMPARE(entries(screen->formatList(RetailSale)), formatNames());
        choose(screen->formatList(RetailSale), QStringLiteral("TaxInvoice_2"));
        QCOMPARE(screen->previewPath(), QStringLiteral(":/resource/images/retailsale_tax_invoice_2.jpg"));
        // Going from A4 with "TaxInvoice_2" to a roll size drops that format. The format falls
        // back to "Default" because the roll list no longer offers it.
        choose(screen->paperSizeList(RetailSale), QStringLiteral("(89 x 130 mm)"));
        QCOMPARE(entries(screen->formatList(RetailSale)), QStringList({"Default", "Modern"}));
        QCOMPARE(screen->formatList(RetailSale)->currentText(), QStringLiteral("Default"));
        choose(screen->formatList(RetailSale), QStringLiteral("Modern"));
        QCOMPARE(screen->previewPath(), QStringLiteral(":/resource/images/retailsale_modern_bill_55x85.jpg"));
        screen->tabs()->setCurrentIndex(WholeSale);
        TestSupport::saveScreenshots(screen, QStringLiteral("print_settings_wholesale"));
    }

    void noPrinterInstalledOffersThePdfPrinter()
    {
        // With no installed printer and no default, "PDF" is the only entry on every tab. Apply
        // still stores it, as row 2 shows.
        Platform::setPrintersOverride({}, QString());
        QPointer<ConfigureScreen> screen = open();
        for (Tab tab : {General, Purchase, RetailSale, WholeSale})
            QCOMPARE(entries(screen->printerList(tab)), QStringList{"PDF"});
        QTest::mouseClick(screen->applyButton(), Qt::LeftButton);
        QCOMPARE(DBMaster::instance()->printerSettings(2).first, QStringLiteral("PDF"));
    }

    // What the retail tab and the General tab show is what a retail bill and
    // a report print with: on a new MASTER.DB, on one whose rows were never
    // written, and with stored choices (a stored printer no longer
    // installed gives way to the fall-back, as the printing does).
    void theScreenShowsWhatPrints_data()
    {
        // The setUp column is SQL run against MASTER.DB before the screen opens, and an empty
        // string means nothing is run. The retail and general columns hold printer, paper size and
        // format, in that order.
        QTest::addColumn<QString>("setUp");
        QTest::addColumn<QStringList>("retail");
        QTest::addColumn<QStringList>("general");
        const QString a4 = QStringLiteral("A4 (210 x 297 mm)");
        QTest::newRow("new MASTER.DB") << "" << QStringList{"HP LaserJet", a4, "Default"}
                                       << QStringList{"HP LaserJet", a4, "Default"};
        QTest::newRow("no rows at all") << "DELETE FROM PRINTER_SETTINGS" << QStringList{"HP LaserJet", a4, "Default"}
                                        << QStringList{"HP LaserJet", a4, "Default"};
        QTest::newRow("stored roll receipt")
            << "INSERT INTO PRINTER_SETTINGS (PRINTER_ID, PRINTER_NAME, PAPER_SIZE) VALUES (2, 'TVS RP3160', "
               "'(76 x 85 mm)'), (1, 'PDF', '" + a4 + "')"
            << QStringList{"TVS RP3160", "(76 x 85 mm)", "Modern"} << QStringList{"PDF", a4, "Default"};
        // The retail row names a printer that isn't installed. The screen then shows the default
        // printer but keeps the stored roll size and the "Modern" format.
        QTest::newRow("stored printer gone")
            << "INSERT INTO PRINTER_SETTINGS (PRINTER_ID, PRINTER_NAME, PAPER_SIZE) VALUES (2, 'OLD PRINTER', "
               "'(55 x 85 mm)')"
            << QStringList{"HP LaserJet", "(55 x 85 mm)", "Modern"} << QStringList{"HP LaserJet", a4, "Default"};
    }

    void theScreenShowsWhatPrints()
    {
        QFETCH(QString, setUp);
        QFETCH(QStringList, retail);
        QFETCH(QStringList, general);
        const QString master = AppSettings::instance()->masterDatabasePath();
        if (!setUp.isEmpty())
            QVERIFY(DatabaseProbe::exec(master, setUp));
        // Only the rows that insert printer settings also store "Modern" as the retail format. The
        // other rows test what is shown when no format has been stored.
        if (setUp.startsWith(QLatin1String("INSERT")))
            QVERIFY(DBMaster::instance()->savePrintFormat(TransactionType::RETAIL_SALE, QStringLiteral("Modern")));
        // A company and a posted retail bill are needed so the print manager has a real bill to
        // print for the retail comparison.
        QVERIFY(DBMaster::instance()->insertCompanyInformation(PrintTest::business()));
        Fixtures::openFreshCompanyDatabase();
        Fixtures::ItemFields fields;
        const Fixtures::ItemFixture soap = Fixtures::makeItem(fields);
        const AccountTransactionDelegate bill =
            PrintTest::postRetailSale("RS-1", {{&soap, 1, 0, "", "45.00"}}, false, "45.00", "8.10");

        QPointer<ConfigureScreen> screen = open();
        const auto shown = [&screen](Tab tab) {
            return QStringList{screen->printerList(tab)->currentText(), screen->paperSizeList(tab)->currentText(),
                               screen->formatList(tab)->currentText()};
        };
        QCOMPARE(shown(RetailSale), retail);
        QCOMPARE(shown(General), general);

        CustomPrintManager *printing = CustomPrintManager::instance();
        // CaptureOnly records each job instead of printing it, so its target, paper size and
        // format can be read back.
        printing->setJobHandling(CustomPrintManager::JobHandling::CaptureOnly);
        printing->clearCapturedJobs();
        QVERIFY(printing->printStoredBill(nullptr, bill));
        CustomPrintManager::ReportHandOver report;
        report.kind = QStringLiteral("SaleReport");
        report.rows = {{"1", "03/06/2024", "RS-1", "SOAP", "1", "HUL", "CASH", "0", "45.00"}};
        QVERIFY(printing->printReportRows(nullptr, report));
        const QList<PrintJob> jobs = printing->capturedJobs();
        // Preview is set back before any comparison. A failed QCOMPARE returns at once and would
        // otherwise leave the shared print manager capturing for later tests.
        printing->setJobHandling(CustomPrintManager::JobHandling::Preview);
        QCOMPARE(jobs.size(), 2);
        for (int i = 0; i < 2; ++i) {
            const PrintJob &job = jobs.at(i);
            // Job 0 is the stored bill, which must match the retail tab. Job 1 is the report,
            // which must match the General tab.
            QCOMPARE((QStringList{job.target, job.paperSize, job.printFormat}), i == 0 ? retail : general);
        }
        // The bill counts as roll paper exactly when the retail paper size isn't A4.
        QCOMPARE(jobs.first().rollPaper, retail.at(1) != QLatin1String("A4 (210 x 297 mm)"));
    }

    // ---- Apply ----

    void applyStoresWhatThePrintManagerReads()
    {
        QPointer<ConfigureScreen> screen = open();
        choose(screen->printerList(Purchase), QStringLiteral("PDF"));
        choose(screen->formatList(Purchase), QStringLiteral("Simple"));
        choose(screen->printerList(RetailSale), QStringLiteral("HP LaserJet"));
        choose(screen->paperSizeList(RetailSale), QStringLiteral("(76 x 85 mm)"));
        choose(screen->formatList(RetailSale), QStringLiteral("Modern"));
        choose(screen->formatList(WholeSale), QStringLiteral("TaxInvoice_1"));
        // Retail lines 1 and 3 filled, the preset line 2 emptied.
        const QList<LineEdit *> retail = screen->termsLines(RetailSale);
        retail.at(0)->setText(QStringLiteral("Thank you, visit again."));
        retail.at(1)->clear();
        retail.at(2)->setText(QStringLiteral("Prices include GST."));
        QTest::mouseClick(screen->applyButton(), Qt::LeftButton);
        // Apply closes and deletes the screen, which the QPointer shows by becoming null.
        QTRY_VERIFY(!screen);

        // The Purchase printer "PDF" is stored in row 4 and the retail choice in row 2. Every
        // tab's format is written, including the tabs left at "Default".
        QCOMPARE(storedRows(), QStringList({"1:HP LaserJet|A4 (210 x 297 mm)", "2:HP LaserJet|(76 x 85 mm)",
                                            "3:HP LaserJet|A4 (210 x 297 mm)", "4:PDF|A4 (210 x 297 mm)",
                                            "General=Default", "Purchase=Simple", "RetailSale=Modern",
                                            "WholeSale=TaxInvoice_1"}));
        QCOMPARE(AppSettings::instance()->retailSaleTermsAndConditions(),
                 QStringList({"Thank you, visit again.", "Prices include GST."}));
        // The Purchase lines were left untouched, so the preset terms shown on the screen are
        // stored as they are.
        QCOMPARE(AppSettings::instance()->purchaseTermsAndConditions(), presetTerms());
        QCOMPARE(PrinterChoice::storedRowForKind(TransactionType::RETAIL_SALE).paperSize,
                 QStringLiteral("(76 x 85 mm)"));
        QCOMPARE(PrinterChoice::targetForKind(TransactionType::PURCHASE), QStringLiteral("PDF"));

        // The next opening shows what was stored, the two lines as 1 and 2.
        screen = open();
        QCOMPARE(screen->printerList(Purchase)->currentText(), QStringLiteral("PDF"));
        QCOMPARE(screen->paperSizeList(RetailSale)->currentText(), QStringLiteral("(76 x 85 mm)"));
        QCOMPARE(screen->formatList(RetailSale)->currentText(), QStringLiteral("Modern"));
        QCOMPARE(screen->formatList(WholeSale)->currentText(), QStringLiteral("TaxInvoice_1"));
        QStringList lines;
        for (LineEdit *line : screen->termsLines(RetailSale))
            lines << line->text();
        QCOMPARE(lines, QStringList({"Thank you, visit again.", "Prices include GST.", "", "", ""}));
    }

    void aStoredPrinterNoLongerInstalledIsNotShown()
    {
        // Stores row 4 with a printer that isn't installed, and a Purchase format the lists don't
        // offer.
        QVERIFY(DBMaster::instance()->savePrinterSettings(4, QStringLiteral("OLD PRINTER"),
                                                          QStringLiteral("A4 (210 x 297 mm)")));
        QVERIFY(DBMaster::instance()->savePrintFormat(QStringLiteral("Purchase"), QStringLiteral("Fancy")));
        QPointer<ConfigureScreen> screen = open();
        // Both unknown values give way: the printer falls back to the default "HP LaserJet" and
        // the format to "Default".
        QCOMPARE(screen->printerList(Purchase)->currentText(), QStringLiteral("HP LaserJet"));
        QCOMPARE(screen->formatList(Purchase)->currentText(), QStringLiteral("Default"));
    }

    void aFailedSaveStoresNothingAndKeepsTheScreen()
    {
        QPointer<ConfigureScreen> screen = open();
        choose(screen->formatList(Purchase), QStringLiteral("Modern"));
        screen->termsLines(Purchase).at(0)->setText(QStringLiteral("Changed line"));
        {
            // The guard holds a transaction on the master database while Apply runs, so Apply's
            // save fails. Leaving the block ends the guard before the checks below.
            TransactionGuard busy(TransactionGuard::Master);
            QVERIFY(busy.isActive());
            QTest::mouseClick(screen->applyButton(), Qt::LeftButton);
        }
        // Level 1 is the error notice. The screen stays open with the user's changes, so they can
        // try Apply again.
        QCOMPARE(TestSupport::toastTexts(1), QStringList{"Printer settings not saved"});
        QVERIFY(screen);
        QVERIFY(screen->isVisible());
        QCOMPARE(screen->formatList(Purchase)->currentText(), QStringLiteral("Modern"));
        QCOMPARE(screen->termsLines(Purchase).at(0)->text(), QStringLiteral("Changed line"));
        // Nothing reaches the database, not even the rows or formats that Apply would have written
        // before the failure.
        QCOMPARE(storedRows(), QStringList({"1:|", "2:|", "3:|", "4:|"}));
        // On a new installation no terms are stored, even though the screen shows the preset
        // lines.
        QVERIFY(AppSettings::instance()->purchaseTermsAndConditions().isEmpty());
        TestSupport::saveScreenshots(screen, QStringLiteral("print_settings_not_saved"));
    }

    void escWritesNothing()
    {
        QPointer<ConfigureScreen> screen = open();
        choose(screen->formatList(WholeSale), QStringLiteral("Simple"));
        // Esc closes the screen without saving, so the changed format never reaches the database.
        QTest::keyClick(screen.data(), Qt::Key_Escape);
        QTRY_VERIFY(!screen);
        QCOMPARE(storedRows(), QStringList({"1:|", "2:|", "3:|", "4:|"}));
    }

    // ---- Enter ----

    void enterOnAListOpensOnlyThatList()
    {
        QPointer<ConfigureScreen> screen = open();
        screen->tabs()->setCurrentIndex(Purchase);
        ComboBox *printer = screen->printerList(Purchase);
        printer->setFocus();
        // Return on a list that has focus opens only that list's popup. The focus stays on the
        // list and nothing is saved.
        QTest::keyClick(printer, Qt::Key_Return);
        QTRY_VERIFY(printer->view()->isVisible());
        QCOMPARE(screen->focusWidget(), printer);
        QVERIFY(!screen->paperSizeList(Purchase)->view()->isVisible());
        QCOMPARE(storedRows(), QStringList({"1:|", "2:|", "3:|", "4:|"}));
        TestSupport::saveScreenshots(screen, QStringLiteral("print_settings_printer_list"));
    }

    void enterGoesOneStepAtATime()
    {
        QPointer<ConfigureScreen> screen = open();
        screen->tabs()->setCurrentIndex(Purchase);
        ComboBox *printer = screen->printerList(Purchase);
        ComboBox *format = screen->formatList(Purchase);
        printer->setFocus();
        // Open, choose the second printer, move on to the format (the paper
        // size offers nothing to choose here).
        QTest::keyClick(printer, Qt::Key_Return);
        QTRY_VERIFY(printer->view()->isVisible());
        // Down and Return inside the open popup choose the second printer and close the popup.
        QTest::keyClick(printer->view(), Qt::Key_Down);
        QTest::keyClick(printer->view(), Qt::Key_Return);
        QTRY_VERIFY(!printer->view()->isVisible());
        QCOMPARE(printer->currentText(), QStringLiteral("TVS RP3160"));
        // The list has been opened and closed, so Return now moves on. It skips the paper size,
        // which is disabled on Purchase, and goes to the format.
        QTest::keyClick(printer, Qt::Key_Return);
        QTRY_COMPARE(screen->focusWidget(), format);
        QVERIFY(!format->view()->isVisible());
        // The format list opens on its first Return. Esc closes the popup without moving on, and
        // the following Return then goes to the first terms line.
        QTest::keyClick(format, Qt::Key_Return);
        QTRY_VERIFY(format->view()->isVisible());
        QTest::keyClick(format->view(), Qt::Key_Escape);
        QTRY_VERIFY(!format->view()->isVisible());
        QTest::keyClick(format, Qt::Key_Return);
        // The terms lines, one after the other, then "Apply", which saves.
        const QList<LineEdit *> lines = screen->termsLines(Purchase);
        QTRY_COMPARE(screen->focusWidget(), lines.at(0));
        // Each Return moves from one terms line to the next, and the last line hands the focus to
        // Apply.
        for (int i = 0; i < lines.size(); ++i)
            QTest::keyClick(lines.at(i), Qt::Key_Return);
        QCOMPARE(screen->focusWidget(), screen->applyButton());
        // Moving the focus onto Apply doesn't save. Only Return on the button does, which then
        // stores the chosen printer in row 4.
        QCOMPARE(storedRows(), QStringList({"1:|", "2:|", "3:|", "4:|"}));
        QTest::keyClick(screen->applyButton(), Qt::Key_Return);
        QTRY_VERIFY(!screen);
        QCOMPARE(DBMaster::instance()->printerSettings(4).first, QStringLiteral("TVS RP3160"));
    }
};

// Q_OBJECT is declared in this .cpp, so the moc output must be included after the class.
VORNDAL_TEST_MAIN_WIDGETS(TestPrintConfig)
#include "tst_printconfig.moc"
