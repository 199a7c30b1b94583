/*
 * Opens the sale screen through a started MainWindow and checks what the user sees and what gets
 * stored. Each test starts on a new installation with a pinned clock from init. It then sets
 * feature switches and hot keys, stores the profile and only then starts the window. cleanup
 * closes the open screens before the window and the clock pin are released. Open sale screens are
 * found through saleScreens, and saved bills are read back as stored rows and checked by number,
 * amount, tax type, party, stock and print jobs.
 */
#include "AppTestSupport.h"
#include "DBProducts.h"
#include "DocumentTestSupport.h"
#include "HeaderLabel.h"
#include "MainWindowTestSupport.h"
#include "ScreenOpeners.h"
#include "ScreenShots.h"
#include "TitleBar.h"
#include "VoucherReceipt.h"
#include "VoucherScreen.h"

#include <QAction>
#include <QListWidget>
#include <QMenuBar>
#include <QScopeGuard>

// The sale screen as the program opens it: from the main window's menu
// entries, Enter and the assigned hot keys, each behind its feature
// switch, and a retail bill sold from Enter to its saved row.
class TestSaleMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void openers_data();
    void openers();
    void sellsFromEnterOnTheMainWindow();
    void wholesaleSaveAndReceiptOpensTheVoucher();
    void guidePictures();

private:
    QList<SaleProduct *> saleScreens() const;

    // Created in each test by AppTest::startWindow and reset in cleanup, so no window outlives its
    // test.
    std::unique_ptr<MainWindow> m_window;
    // Held from init to cleanup so the dates the program sees stay fixed for the whole test.
    std::unique_ptr<TestSupport::ClockPin> m_clock;
};

void TestSaleMainWindow::init()
{
    // Every test starts from a new installation, so the first bill of each kind is numbered 1.
    m_clock = DocumentTest::startOnNewInstallation();
}

void TestSaleMainWindow::cleanup()
{
    // Open screens are closed first, then the window is destroyed, then the clock pin is released.
    AppTest::closeScreens();
    m_window.reset();
    m_clock.reset();
}

QList<SaleProduct *> TestSaleMainWindow::saleScreens() const
{
    // Every SaleProduct currently open; a test that opens one expects exactly one back.
    return TestSupport::openScreens<SaleProduct>();
}

// How the screen is reached: a menu path, or a key with the hot key it
// needs; the switch that must read "TRUE".
void TestSaleMainWindow::openers_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("hotkey");
    QTest::addColumn<QString>("switchKey");
    QTest::addColumn<QString>("switchValue");
    // A mode of -1 marks a row where nothing may open; its title is then empty.
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("title");
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const QString retail = SettingKey::ENABLE_RATAIL_SALE;
    const QString wholesale = SettingKey::ENABLE_WHOLESALE;
    QTest::newRow("retail menu") << "&Transactions > Sale (&Retail) > &New Sale" << 0 << none << "" << retail << "TRUE"
                                 << int(SaleProduct::RetailSale) << "New Sale (Retail)";
    QTest::newRow("wholesale menu") << "&Transactions > Sale (&Wholesale) > &New Sale" << 0 << none << "" << wholesale
                                    << "TRUE" << int(SaleProduct::WholeSale) << "New Sale (Wholesale)";
    QTest::newRow("Enter") << "" << int(Qt::Key_Return) << none << "" << retail << "TRUE"
                           << int(SaleProduct::RetailSale) << "New Sale (Retail)";
    // F2 opens retail sale only after the hot key "New Sale (Retail)(F2)" has been assigned.
    QTest::newRow("F2") << "" << int(Qt::Key_F2) << none << "New Sale (Retail)(F2)" << retail << "TRUE"
                        << int(SaleProduct::RetailSale) << "New Sale (Retail)";
    QTest::newRow("Ctrl+W") << "" << int(Qt::Key_W) << Qt::KeyboardModifiers(Qt::ControlModifier)
                            << "New Sale (Wholesale)(Ctrl + W)" << wholesale << "TRUE" << int(SaleProduct::WholeSale)
                            << "New Sale (Wholesale)";
    // With the retail switch at FALSE, Enter opens no screen.
    QTest::newRow("Enter, retail switched off") << "" << int(Qt::Key_Return) << none << "" << retail << "FALSE" << -1
                                                << "";
    // The menu entry must still exist and be enabled here, yet triggering it must open nothing.
    QTest::newRow("wholesale menu, switched off") << "&Transactions > Sale (&Wholesale) > &New Sale" << 0 << none << ""
                                                  << wholesale << "FALSE" << -1 << "";
}

void TestSaleMainWindow::openers()
{
    QFETCH(QString, path);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, hotkey);
    QFETCH(QString, switchKey);
    QFETCH(QString, switchValue);
    QFETCH(int, mode);
    QFETCH(QString, title);
    // Hot keys are assigned only for rows that use one, so the other rows run with none.
    if (!hotkey.isEmpty())
        AppTest::assignHotkeys({hotkey});
    AppTest::setSwitch(switchKey, switchValue);
    AppTest::storeProfile();
    // The switches, hot keys and profile are all stored before the window starts.
    m_window = AppTest::startWindow();
    QVERIFY(m_window);
    if (!path.isEmpty()) {
        QAction *entry = m_window->menuEntry(path);
        // The entry must exist and be enabled before it is triggered, also in rows where the
        // switch is off.
        QVERIFY(entry && entry->isEnabled());
        entry->trigger();
    } else {
        // Rows without a menu path send their key to the main window itself.
        QTest::keyClick(m_window.get(), Qt::Key(key), modifiers);
    }
    const QList<SaleProduct *> opened = saleScreens();
    // A negative mode expects no screen and no visited title.
    if (mode < 0) {
        QVERIFY(opened.isEmpty());
        QVERIFY(m_window->visitedTitles().isEmpty());
        return;
    }
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened.first()->mode(), mode);
    // The screen opens as a child of the main window, not as a window of its own.
    QCOMPARE(opened.first()->parentWidget(), static_cast<QWidget *>(m_window.get()));
    // Exactly one title is recorded as visited, the opened screen's own.
    QCOMPARE(m_window->visitedTitles(), QStringList{title});
}

// What ./run.sh does once retail sale is switched on: Enter on the main
// window, a scanned lot, Ctrl+S and "Save".
void TestSaleMainWindow::sellsFromEnterOnTheMainWindow()
{
    AppTest::setSwitch(SettingKey::ENABLE_RATAIL_SALE, "TRUE");
    AppTest::storeProfile();
    m_window = AppTest::startWindow();
    QVERIFY(m_window);
    // The item is sold by scanning its barcode "111".
    const Fixtures::ItemFixture soap = DocumentTest::makeSaleItem(QStringLiteral("SOAP"), QStringLiteral("111"));
    QTest::keyClick(m_window.get(), Qt::Key_Return);
    QCOMPARE(saleScreens().size(), 1);
    SaleProduct *sale = DocumentTest::show(saleScreens().first());
    // The defaults of a first start: no tax question, tax-inclusive bills.
    DocumentTest::walkIntoGrid(sale);
    QVERIFY(sale->isTaxInclusive());
    DocumentTest::scan(QStringLiteral("111"));
    TestSupport::DialogAnswerer answers;
    // The answerer presses S on the dialog titled "SALE PRODUCT", choosing a plain save.
    answers.answer(QStringLiteral("SALE PRODUCT"), Qt::Key_S);
    DocumentTest::press(Qt::Key_S, Qt::ControlModifier);
    // Ctrl+S must raise exactly one dialog.
    QCOMPARE(answers.titles, QStringList{QStringLiteral("SALE PRODUCT")});
    // The first retail bill is stored as RS-1 for 100.00 and marked tax-inclusive.
    const AccountTransactionDelegate bill = DocumentTest::storedBill("RS-1", TransactionType::RETAIL_SALE);
    QCOMPARE(bill.AMOUNT, QStringLiteral("100.00"));
    QCOMPARE(bill.TAX_TYPE, TaxMode::INCLUSIVE);
    // After the save the scanned item's stock must read 9.
    QCOMPARE(DBProducts::instance()->itemStockById(soap.stock.ID).BALANCE_STOCK, QStringLiteral("9"));
    // After the save the screen is ready for the next bill, RS-2.
    QCOMPARE(sale->billNumber(), QStringLiteral("RS-2"));
    // A plain save prints once.
    QCOMPARE(CustomPrintManager::instance()->capturedJobs().size(), 1);
}

// The receipt the program registers opens for the bill just saved.
void TestSaleMainWindow::wholesaleSaveAndReceiptOpensTheVoucher()
{
    AppTest::setSwitch(SettingKey::ENABLE_WHOLESALE, "TRUE");
    AppTest::storeProfile();
    m_window = AppTest::startWindow();
    QVERIFY(m_window);
    // Save & Receipt depends on the receipt opener being registered.
    QVERIFY(ScreenOpeners::isRegistered(OpenerName::RECEIPT_FOR_BILL));
    DocumentTest::makeSaleItem(QStringLiteral("SOAP"), QStringLiteral("111"));
    const LedgerDelegate party = Fixtures::makeLedger(QStringLiteral("MEHTA STORES"));
    m_window->menuEntry("&Transactions > Sale (&Wholesale) > &New Sale")->trigger();
    QCOMPARE(saleScreens().size(), 1);
    SaleProduct *sale = DocumentTest::show(saleScreens().first());
    // The party is handed to the screen directly through its slot rather than picked from a list.
    sale->slotLedgerSelected(party);
    // The cursor is put on the product cell of row 0 so the scan lands there.
    DocumentTest::goTo(sale, 0, SaleModel::Product);
    DocumentTest::scan(QStringLiteral("111"));
    TestSupport::DialogAnswerer answers;
    // R picks the "Save & Receipt" choice on the same dialog.
    answers.answer(QStringLiteral("SALE PRODUCT"), Qt::Key_R);
    DocumentTest::press(Qt::Key_S, Qt::ControlModifier);
    // The first dialog's text must offer "Save & Receipt".
    QVERIFY(answers.asked.value(0).contains(QStringLiteral("Save & Receipt")));
    VoucherReceipt *receipt = nullptr;
    // QTRY_VERIFY keeps the event loop running and retries until the receipt is found among the
    // sale screen's children and shown.
    QTRY_VERIFY((receipt = sale->findChild<VoucherReceipt *>()) && receipt->isVisible());
    const AccountTransactionDelegate bill = DocumentTest::storedBill("WS-1", TransactionType::WHOLE_SALE);
    // The wholesale bill is stored against the chosen party.
    QCOMPARE(bill.LEDGER_ID, party.ID);
    // The receipt is for the bill just stored, not for a new one.
    QCOMPARE(receipt->bill().ID, bill.ID);
    QCOMPARE(receipt->bill().AMOUNT, QStringLiteral("100.00"));
    QCOMPARE(sale->billNumber(), QStringLiteral("WS-2"));
    // Unlike the plain retail save, Save & Receipt prints nothing.
    QVERIFY(CustomPrintManager::instance()->capturedJobs().isEmpty());
    TestSupport::saveScreenshots(receipt, QStringLiteral("sale_save_and_receipt"));
}

// The two pictures of the guide, taken from the program as it starts on a
// 1366x768 screen (its fonts, style sheet and display factor): the working
// main window, then a retail bill of three scanned lines over it.
// tools/make-guide-pictures.sh runs this with VORNDAL_SCREENSHOTS set and
// copies the pictures into docs/images.
void TestSaleMainWindow::guidePictures()
{
    // Without VORNDAL_SCREENSHOTS the test is skipped.
    if (qEnvironmentVariableIsEmpty("VORNDAL_SCREENSHOTS"))
        QSKIP("pictures only: VORNDAL_SCREENSHOTS is not set");
    // The test's own font is kept so the guard can put it back.
    const QFont programFont = QApplication::font();
    ProgramStart::applyFonts();
    ProgramStart::applyStyleSheet();
    // The guard clears the style sheet and restores the font even when a check fails and returns
    // early, so the following tests run with the plain look.
    const auto restoreLook = qScopeGuard([programFont] {
        qApp->setStyleSheet(QString());
        QApplication::setFont(programFont);
    });
    AppTest::setSwitch(SettingKey::ENABLE_RATAIL_SALE, "TRUE");
    AppTest::setSwitch(SettingKey::ENABLE_HOT_KEYS_WIDGET, "TRUE");
    AppTest::setSwitch(SettingKey::ENABLE_RECENT_WIDGET, "TRUE");
    // Five hot keys; the hot key list must show one entry for each.
    const QStringList hotkeys = {"New Sale (Retail)(F2)", "New Purchase(F4)", "Item Master(F9)",
                                 "Ledger Master(F8)", "Current Stocks(Ctrl + T)"};
    AppTest::assignHotkeys(hotkeys);
    AppTest::storeProfile();
    const QStringList recent = {ScreenTitle::ITEM_MASTER, ScreenTitle::NEW_PURCHASE, ScreenTitle::CURRENT_STOCKS};
    // Three recent screens, each of which the recent list must show.
    AppSettings::instance()->setRecentItems(recent);
    m_window = AppTest::startWindow();
    QVERIFY(m_window);
    QVERIFY(m_window->menuBar()->isVisible());
    QVERIFY(m_window->titleBar()->centerText().startsWith(QStringLiteral("SHREE TRADERS | FY: ")));
    QCOMPARE(m_window->hotkeyList()->count(), hotkeys.size());
    QVERIFY(m_window->hotkeyList()->isVisible());
    QCOMPARE(m_window->recentList()->count(), recent.size());
    QVERIFY(m_window->recentList()->isVisible());
    // No screen may be open while the main window is pictured.
    QVERIFY(TestSupport::openScreens<Screen>().isEmpty());
    TestSupport::saveScreenshots(m_window.get(), QStringLiteral("main-window"));

    // Three items whose rates add up to 45.00 + 210.00 + 545.00 = 800.00.
    const QList<QPair<QString, QString>> goods = {{"BATH SOAP 125 G", "45.00"},
                                                  {"COCONUT OIL 1 LITRE", "210.00"},
                                                  {"BASMATI RICE 5 KG", "545.00"}};
    for (int i = 0; i < goods.size(); ++i) {
        Fixtures::ItemFields fields;
        fields.name = goods.at(i).first;
        fields.company = QStringLiteral("GENERAL");
        fields.saleRate = goods.at(i).second;
        fields.mrp = goods.at(i).second;
        fields.purchaseRate = QStringLiteral("30.00");
        fields.openingStock = QStringLiteral("24");
        // Barcodes run from 890101 to 890103, one per item in list order, and are scanned in the
        // same order below.
        fields.barcode = QStringLiteral("89010%1").arg(i + 1);
        Fixtures::makeItem(fields);
    }
    QTest::keyClick(m_window.get(), Qt::Key_Return);
    QCOMPARE(saleScreens().size(), 1);
    SaleProduct *sale = DocumentTest::show(saleScreens().first());
    // Enter and three typed texts, each followed by Enter, fill the bill's header before the items
    // are scanned.
    DocumentTest::press(Qt::Key_Return);
    DocumentTest::typeAndEnter(QStringLiteral("9847012345"));
    DocumentTest::typeAndEnter(QStringLiteral("RAVI KUMAR"));
    DocumentTest::typeAndEnter(QStringLiteral("MG ROAD, KOCHI"));
    DocumentTest::press(Qt::Key_Return);
    for (int i = 0; i < goods.size(); ++i)
        DocumentTest::scan(QStringLiteral("89010%1").arg(i + 1));
    // Enter opened retail sale, and its header is titled SALE ENTRY.
    QCOMPARE(sale->mode(), int(SaleProduct::RetailSale));
    QCOMPARE(sale->headerLabel()->title(), QStringLiteral("SALE ENTRY"));
    // The grid rows hold the items in the order they were scanned.
    for (int i = 0; i < goods.size(); ++i)
        QCOMPARE(DocumentTest::cell(sale, i, SaleModel::Product), goods.at(i).first);
    // The bill total is the sum of the three rates, 800.00.
    QCOMPARE(sale->totals().billTotalText(), QStringLiteral("800.00"));
    TestSupport::saveScreenshots(sale, QStringLiteral("sale"));
}

VORNDAL_TEST_MAIN_WIDGETS(TestSaleMainWindow)
#include "tst_salemainwindow.moc"
