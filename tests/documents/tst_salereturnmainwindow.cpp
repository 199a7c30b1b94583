#include "AppTestSupport.h"
#include "BalanceChecker.h"
#include "SaleReturnTestSupport.h"

#include <QAction>

using namespace SaleReturnTest;

// The sale return screens as the program opens them: the main window's
// menu entries behind their switches, the recent-screens row, and a retail
// return taken from the menu to its stored rows by keys.
class TestSaleReturnMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void openers_data();
    void openers();
    void recentRowOpensItAgain();
    void retailReturnFromTheMenu();

private:
    QList<SaleReturnEntry *> returnScreens() const;

    std::unique_ptr<MainWindow> m_window;
    std::unique_ptr<TestSupport::ClockPin> m_clock;
};

void TestSaleReturnMainWindow::init()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::India));
    AppTest::newInstallation();
    m_clock.reset(new TestSupport::ClockPin(TestSupport::indiaTime(2024, 6, 10, 11, 30)));
    CustomPrintManager::instance()->setJobHandling(CustomPrintManager::JobHandling::CaptureOnly);
    CustomPrintManager::instance()->clearCapturedJobs();
}

void TestSaleReturnMainWindow::cleanup()
{
    AppTest::closeScreens();
    m_window.reset();
    m_clock.reset();
}

QList<SaleReturnEntry *> TestSaleReturnMainWindow::returnScreens() const
{
    QList<SaleReturnEntry *> found;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *screen = qobject_cast<SaleReturnEntry *>(w); screen && screen->isVisible())
            found << screen;
    }
    return found;
}

// The menu path, the switch and its value, the mode that opens (-1: none)
// and the title the recent-screens list takes.
void TestSaleReturnMainWindow::openers_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("switchKey");
    QTest::addColumn<QString>("switchValue");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("title");
    const QString retail = SettingKey::ENABLE_RETAILSALE_RETURN;
    const QString wholesale = SettingKey::ENABLE_WHOLESALE_RETURN;
    const QString retailPath = QStringLiteral("&Transactions > &Sale (Retail) Return > New Return");
    const QString billWise = QStringLiteral("&Transactions > &Sale (Wholesale) Return > New Return > &Bill Wise");
    const QString ledgerWise = QStringLiteral("&Transactions > &Sale (Wholesale) Return > New Return > &Ledger Wise");
    QTest::newRow("retail") << retailPath << retail << "TRUE" << 0 << "Retail Sale Return";
    QTest::newRow("bill-wise") << billWise << wholesale << "TRUE" << 1 << "Bill Wise Whole Sale Return";
    QTest::newRow("ledger-wise") << ledgerWise << wholesale << "TRUE" << 2 << "Ledger Wise Whole Sale Return";
    QTest::newRow("retail, switched off") << retailPath << retail << "FALSE" << -1 << "";
    QTest::newRow("ledger-wise, switched off") << ledgerWise << wholesale << "FALSE" << -1 << "";
}

void TestSaleReturnMainWindow::openers()
{
    QFETCH(QString, path);
    QFETCH(QString, switchKey);
    QFETCH(QString, switchValue);
    QFETCH(int, mode);
    QFETCH(QString, title);
    AppTest::setSwitch(switchKey, switchValue);
    AppTest::storeProfile();
    m_window = AppTest::startWindow();
    QVERIFY(m_window);
    QAction *entry = m_window->menuEntry(path);
    QVERIFY(entry && entry->isEnabled());
    entry->trigger();
    const QList<SaleReturnEntry *> opened = returnScreens();
    if (mode < 0) {
        QVERIFY(opened.isEmpty());
        QVERIFY(m_window->visitedTitles().isEmpty());
        return;
    }
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened.first()->mode(), mode);
    QCOMPARE(opened.first()->parentWidget(), static_cast<QWidget *>(m_window.get()));
    QCOMPARE(m_window->visitedTitles(), QStringList{title});
}

void TestSaleReturnMainWindow::recentRowOpensItAgain()
{
    AppTest::setSwitch(SettingKey::ENABLE_WHOLESALE_RETURN, "TRUE");
    AppTest::storeProfile();
    m_window = AppTest::startWindow();
    QVERIFY(m_window);
    m_window->openScreenByTitle(QStringLiteral("Ledger Wise Whole Sale Return"));
    QCOMPARE(returnScreens().size(), 1);
    QCOMPARE(returnScreens().first()->mode(), int(SaleReturnEntry::LedgerWiseReturn));
}

// What ./run.sh does once retail returns are switched on: the menu entry,
// the bill's lines marked and handed over, Enter into the grid, Ctrl+S and
// "Save".
void TestSaleReturnMainWindow::retailReturnFromTheMenu()
{
    AppTest::setSwitch(SettingKey::ENABLE_RETAILSALE_RETURN, "TRUE");
    AppTest::storeProfile();
    m_window = AppTest::startWindow();
    QVERIFY(m_window);
    BillPickerStandIn picker;
    const Fixtures::ItemFixture soap = DocumentTest::makeSaleItem(QStringLiteral("SOAP"), QStringLiteral("111"));
    picker.bill = postSale("RS-1", {{soap, "3", "", ""}}, true);
    QCOMPARE(DBProducts::instance()->itemStockById(soap.stock.ID).BALANCE_STOCK, QStringLiteral("7"));
    m_window->menuEntry("&Transactions > &Sale (Retail) Return > New Return")->trigger();
    QCOMPARE(returnScreens().size(), 1);
    SaleReturnEntry *screen = returnScreens().first();
    activate(screen);
    QTRY_COMPARE(picker.asked.size(), 1);
    QVERIFY(!picker.asked.first().wholesale);
    markAllAndReturn(screen);
    walkIntoGrid(screen);
    goTo(screen, 0, SaleReturnModel::Quantity);
    typeAndEnter("2");
    TestSupport::DialogAnswerer answers;
    answers.answer(QStringLiteral("SALE PRODUCT"), Qt::Key_S);
    press(Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(answers.titles, QStringList{"SALE PRODUCT"});
    const AccountTransactionDelegate saved = storedReturn("RS/R-1");
    QCOMPARE(saved.AMOUNT, QStringLiteral("-200.00"));
    QCOMPARE(saved.TAX_TYPE, TaxMode::INCLUSIVE);
    QCOMPARE(saved.PARTY_NO, QStringLiteral("RS-1"));
    QCOMPARE(DBProducts::instance()->itemStockById(soap.stock.ID).BALANCE_STOCK, QStringLiteral("9"));
    QCOMPARE(screen->entryNumber(), QStringLiteral("RS/R-2"));
    VORNDAL_VERIFY_BALANCES();
}

VORNDAL_TEST_MAIN_WIDGETS(TestSaleReturnMainWindow)
#include "tst_salereturnmainwindow.moc"
