#include "AppTestSupport.h"
#include "DBAccountTransaction.h"
#include "Fixtures.h"
#include "LineEdit.h"
#include "ScreenShots.h"
#include "ScreenOpeners.h"
#include "Transaction.h"
#include "VoucherCompanyPanel.h"
#include "VoucherGridModel.h"
#include "VoucherPayment.h"
#include "VoucherReceipt.h"

#include <QAction>
#include <QMenuBar>

// The vouchers in the real main window: the Accounts menu entries behind
// their switches, and the openers through which a bill's own screen opens
// a voucher against the bill it has just saved.
class TestVoucherWiring : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void menuEntriesOpenNewVouchers_data();
    void menuEntriesOpenNewVouchers();
    void voucherForABill_data();
    void voucherForABill();
    void voucherForNoBillOpensNothing();

private:
    void start();

    std::unique_ptr<MainWindow> m_window;
    std::unique_ptr<TestSupport::ClockPin> m_clock;
};

void TestVoucherWiring::initTestCase()
{
    ProgramStart::setDefaultLocale();
    QApplication::setQuitOnLastWindowClosed(false);
}

void TestVoucherWiring::init()
{
    AppTest::newInstallation();
    m_clock = std::make_unique<TestSupport::ClockPin>(TestSupport::indiaTime(2024, 6, 15));
}

void TestVoucherWiring::cleanup()
{
    AppTest::closeScreens();
    m_window.reset();
    m_clock.reset();
}

void TestVoucherWiring::start()
{
    AppTest::storeProfile();
    m_window = AppTest::startWindow();
    QVERIFY(m_window);
}

void TestVoucherWiring::menuEntriesOpenNewVouchers_data()
{
    QTest::addColumn<QString>("featureSwitch");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("recorded");
    QTest::addColumn<QString>("hotkey");
    QTest::addColumn<int>("key");
    QTest::newRow("payment") << "ENABLE_PAYMENT" << "&Accounts > &Payment" << "PAYMENT" << "New Payment"
                             << "New Payment(F7)" << int(Qt::Key_F7);
    QTest::newRow("receipt") << "ENABLE_RECEIPT" << "&Accounts > &Receipt" << "RECEIPT" << "New Receipt"
                             << "New Receipt(F6)" << int(Qt::Key_F6);
}

void TestVoucherWiring::menuEntriesOpenNewVouchers()
{
    QFETCH(QString, featureSwitch);
    QFETCH(QString, path);
    QFETCH(QString, title);
    QFETCH(QString, recorded);
    QFETCH(QString, hotkey);
    QFETCH(int, key);
    AppTest::assignHotkeys({hotkey});
    start();
    QAction *menu = m_window->menuEntry(path);
    QVERIFY(menu);
    QVERIFY(!menu->isVisible());
    // Switched off (as installed), the hot key opens nothing.
    QTest::keyClick(m_window.get(), Qt::Key(key));
    QVERIFY(!TestSupport::visibleScreen(title));

    AppTest::setSwitch(featureSwitch, QStringLiteral("TRUE"));
    m_window->updateUiSensitivities();
    QVERIFY(menu->isVisible());
    QAction *entry = m_window->menuEntry(path + QStringLiteral(" > &New ") + recorded.mid(4));
    QVERIFY(entry);
    QVERIFY(entry->isEnabled());
    entry->trigger();
    Screen *voucher = TestSupport::visibleScreen(title);
    QVERIFY(voucher);
    QVERIFY(qobject_cast<VoucherScreen *>(voucher));
    QCOMPARE(voucher->parentWidget(), m_window.get());
    QCOMPARE(qobject_cast<VoucherScreen *>(voucher)->mode(), VoucherScreen::NewVoucher);
    QCOMPARE(m_window->visitedTitles(), QStringList{recorded});
    TestSupport::saveScreenshots(voucher, QStringLiteral("voucher_from_menu_") + QTest::currentDataTag());
    voucher->close();
    QTRY_VERIFY(!TestSupport::visibleScreen(title));

    QApplication::setActiveWindow(m_window.get());
    QTest::keyClick(m_window.get(), Qt::Key(key));
    QVERIFY(TestSupport::visibleScreen(title));
}

void TestVoucherWiring::voucherForABill_data()
{
    QTest::addColumn<bool>("receipt");
    QTest::newRow("receipt for a sale") << true;
    QTest::newRow("payment for a purchase") << false;
}

// The switches stay as a new installation leaves them ("FALSE"): the bill's
// screen asks for the voucher of the bill it has just saved.
void TestVoucherWiring::voucherForABill()
{
    QFETCH(bool, receipt);
    start();
    const QString name = receipt ? OpenerName::RECEIPT_FOR_BILL : OpenerName::PAYMENT_FOR_BILL;
    QVERIFY(ScreenOpeners::isRegistered(name));
    const LedgerDelegate party = Fixtures::makeLedger(
        QStringLiteral("RAM TRADERS"), receipt ? LedgerGroupName::SUNDRY_DEBTORS : LedgerGroupName::SUNDRY_CREDITORS);
    const qint64 when = TestSupport::indiaTime(2024, 6, 10).toMSecsSinceEpoch();
    const QString billNo = receipt ? QStringLiteral("WS-1") : QStringLiteral("P/E-1");
    if (receipt)
        QVERIFY(Transaction::instance()->postWholeSale(party, {}, "1180", "0", "0", "0", billNo, QString(), when,
                                                       TaxMode::EXCLUSIVE));
    else
        QVERIFY(Transaction::instance()->postPurchase(party, {}, billNo, "INV-9", when, QString(), "1180",
                                                      TaxMode::EXCLUSIVE));
    AccountTransactionDelegate bill =
        DBAccountTransaction::instance()->transactionByEntryNo(QString::number(party.ID), billNo);
    QVERIFY(bill.ID > 0);

    // A screen over the window stands for the bill's own screen.
    auto *billScreen = new Screen(m_window.get());
    billScreen->setupChrome();
    billScreen->show();
    QWidget *opened = ScreenOpeners::open(name, billScreen, bill);
    QVERIFY(opened);
    QVERIFY(opened->isVisible());
    QCOMPARE(opened->parentWidget(), billScreen);
    auto *voucher = qobject_cast<VoucherScreen *>(opened);
    QVERIFY(voucher);
    QCOMPARE(bool(qobject_cast<VoucherReceipt *>(opened)), receipt);
    QCOMPARE(bool(qobject_cast<VoucherPayment *>(opened)), !receipt);
    QVERIFY(opened->metaObject()->indexOfSignal("signalBalanceModified()") >= 0);
    QCOMPARE(voucher->bill().ENTRY_NO, billNo);
    QCOMPARE(voucher->model()->rowInfo(0).LEDGER_NAME, QStringLiteral("RAM TRADERS"));
    QCOMPARE(voucher->model()->rowInfo(0).AMOUNT, QStringLiteral("1180.00"));
    QCOMPARE(voucher->narrationEdit()->text(), QStringLiteral("A/ST ") + billNo);
    QCOMPARE(voucher->companyPanel()->numberText(), receipt ? QStringLiteral("RV-1") : QStringLiteral("PV-1"));
}

void TestVoucherWiring::voucherForNoBillOpensNothing()
{
    start();
    for (const QString &name : {OpenerName::RECEIPT_FOR_BILL, OpenerName::PAYMENT_FOR_BILL}) {
        QVERIFY(!ScreenOpeners::open(name, m_window.get()));
        QVERIFY(!ScreenOpeners::open(name, m_window.get(), QStringLiteral("WS-1")));
    }
    QVERIFY(TestSupport::visibleScreens(QStringLiteral("PAYMENT")).isEmpty());
    QVERIFY(TestSupport::visibleScreens(QStringLiteral("RECEIPT")).isEmpty());
}

VORNDAL_TEST_MAIN_WIDGETS(TestVoucherWiring)
#include "tst_voucherwiring.moc"
