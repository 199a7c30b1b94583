/*
 * Checks the voucher screens inside the real main window: the Accounts menu entries and hot keys
 * that depend on the feature switches, and the named openers through which a bill's screen opens a
 * receipt or payment for the bill just posted. Every test starts from a new installation and a
 * pinned clock, stores a profile and starts the window, then drives it with keys sent to whichever
 * widget has focus. Pickers that open along the way are waited for with waitForScreen and made
 * active before typing. Each data-driven test runs once for the receipt and once for the payment.
 */
#include "AppTestSupport.h"
#include "DBAccountTransaction.h"
#include "DueBillsScreen.h"
#include "EditableTableView.h"
#include "Fixtures.h"
#include "LedgerMaster.h"
#include "LedgerTableModel.h"
#include "LineEdit.h"
#include "ScreenDriving.h"
#include "ScreenShots.h"
#include "ScreenOpeners.h"
#include "Transaction.h"
#include "VoucherCompanyPanel.h"
#include "VoucherGridModel.h"
#include "VoucherPayment.h"
#include "VoucherReceipt.h"

#include <QAction>
#include <QMenuBar>

namespace {

// The keyboard goes to the focused widget of the active window, as at the
// counter; a screen that opens is made active as the window system does.
void typeKeys(const QString &text)
{
    // Each character goes to the current focus widget, so the focus may move between keys as
    // screens open.
    for (const QChar c : text)
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
}

void pressKey(Qt::Key key)
{
    QTest::keyClick(QApplication::focusWidget(), key);
}

template<typename T>
T *waitForScreen()
{
    // Waits up to two seconds for exactly one screen of the type; none, or more than one, gives
    // nullptr.
    if (!QTest::qWaitFor([] { return TestSupport::openScreens<T>().size() == 1; }, 2000))
        return nullptr;
    T *screen = TestSupport::openScreens<T>().first();
    // A screen that has just opened is activated so that the keys sent next reach it.
    TestSupport::activate(screen);
    return screen;
}

} // namespace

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
    void oneEnterPicksTheLedger_data();
    void oneEnterPicksTheLedger();
    void escLeavesTheBillsList_data();
    void escLeavesTheBillsList();

private:
    void start();
    VoucherScreen *openVoucher(bool receipt);

    std::unique_ptr<MainWindow> m_window;
    std::unique_ptr<TestSupport::ClockPin> m_clock;
};

void TestVoucherWiring::initTestCase()
{
    ProgramStart::setDefaultLocale();
    // Closing the last visible screen must not end the test run.
    QApplication::setQuitOnLastWindowClosed(false);
}

void TestVoucherWiring::init()
{
    // Each test starts from a new installation, where the voucher switches are off.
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
    // The profile is stored before the window starts.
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
    // The last part of the recorded title, after "New ", names the submenu entry; the hotkey text
    // assigns the key in the last column.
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
    // Hot keys are assigned before the window starts.
    AppTest::assignHotkeys({hotkey});
    start();
    QAction *menu = m_window->menuEntry(path);
    QVERIFY(menu);
    // A new installation leaves the switch off, so the menu is hidden.
    QVERIFY(!menu->isVisible());
    // Switched off (as installed), the hot key opens nothing.
    QTest::keyClick(m_window.get(), Qt::Key(key));
    QVERIFY(!TestSupport::visibleScreen(title));

    AppTest::setSwitch(featureSwitch, QStringLiteral("TRUE"));
    // The menu only shows the switch's new value once the window refreshes its sensitivities.
    m_window->updateUiSensitivities();
    QVERIFY(menu->isVisible());
    // For "New Payment", mid(4) gives "Payment", so the path becomes "&Accounts > &Payment > &New
    // Payment".
    QAction *entry = m_window->menuEntry(path + QStringLiteral(" > &New ") + recorded.mid(4));
    QVERIFY(entry);
    QVERIFY(entry->isEnabled());
    entry->trigger();
    Screen *voucher = TestSupport::visibleScreen(title);
    QVERIFY(voucher);
    QVERIFY(qobject_cast<VoucherScreen *>(voucher));
    QCOMPARE(voucher->parentWidget(), m_window.get());
    QCOMPARE(qobject_cast<VoucherScreen *>(voucher)->mode(), VoucherScreen::NewVoucher);
    // Opening from the menu records exactly the one visited title.
    QCOMPARE(m_window->visitedTitles(), QStringList{recorded});
    TestSupport::saveScreenshots(voucher, QStringLiteral("voucher_from_menu_") + QTest::currentDataTag());
    voucher->close();
    QTRY_VERIFY(!TestSupport::visibleScreen(title));

    // The window is made active again after the voucher closes, so the hot key reaches it and now
    // opens the voucher.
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
    // The opener must be registered even while the menu switches are off.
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
    // The voucher opens as a child of the bill's screen, not of the main window.
    QWidget *opened = ScreenOpeners::open(name, billScreen, bill);
    QVERIFY(opened);
    QVERIFY(opened->isVisible());
    QCOMPARE(opened->parentWidget(), billScreen);
    auto *voucher = qobject_cast<VoucherScreen *>(opened);
    QVERIFY(voucher);
    QCOMPARE(bool(qobject_cast<VoucherReceipt *>(opened)), receipt);
    QCOMPARE(bool(qobject_cast<VoucherPayment *>(opened)), !receipt);
    // The opened voucher must have a balance-changed signal for its opener to connect to.
    QVERIFY(opened->metaObject()->indexOfSignal("signalBalanceModified()") >= 0);
    QCOMPARE(voucher->bill().ENTRY_NO, billNo);
    QCOMPARE(voucher->model()->rowInfo(0).LEDGER_NAME, QStringLiteral("RAM TRADERS"));
    // The party row carries the bill's whole 1180 as its amount.
    QCOMPARE(voucher->model()->rowInfo(0).AMOUNT, QStringLiteral("1180.00"));
    QCOMPARE(voucher->narrationEdit()->text(), QStringLiteral("A/ST ") + billNo);
    QCOMPARE(voucher->companyPanel()->numberText(), receipt ? QStringLiteral("RV-1") : QStringLiteral("PV-1"));
    // The party and its amount are given: the operator starts with the
    // cash or bank ledger of the next row.
    QCOMPARE(voucher->model()->rowCount(), 2);
    QCOMPARE(voucher->table()->currentIndex(), voucher->model()->index(1, VoucherGridModel::LedgerColumn));
    QVERIFY(voucher->model()->rowInfo(1).LEDGER_NAME.isEmpty());
    TestSupport::activate(voucher);
    QVERIFY(voucher->table()->hasFocus());
    TestSupport::saveScreenshots(voucher, QStringLiteral("voucher_for_bill_") + QTest::currentDataTag());
    // The first Return opens the ledger cell and the second opens the ledger picker.
    pressKey(Qt::Key_Return);
    pressKey(Qt::Key_Return);
    LedgerMaster *cashPicker = waitForScreen<LedgerMaster>();
    QVERIFY(cashPicker);
    typeKeys(QStringLiteral("CASH"));
    pressKey(Qt::Key_Return);
    QTRY_VERIFY(TestSupport::openScreens<LedgerMaster>().isEmpty());
    QCOMPARE(voucher->model()->rowInfo(1).LEDGER_NAME, QStringLiteral("CASH"));
    // Picking cash fills in the 1180.00 that balances the party's row.
    QCOMPARE(voucher->model()->rowInfo(1).AMOUNT, QStringLiteral("1180.00"));
}

void TestVoucherWiring::voucherForNoBillOpensNothing()
{
    start();
    for (const QString &name : {OpenerName::RECEIPT_FOR_BILL, OpenerName::PAYMENT_FOR_BILL}) {
        // Without a bill, and with only a bill number as text, neither opener shows a voucher.
        QVERIFY(!ScreenOpeners::open(name, m_window.get()));
        QVERIFY(!ScreenOpeners::open(name, m_window.get(), QStringLiteral("WS-1")));
    }
    QVERIFY(TestSupport::visibleScreens(QStringLiteral("PAYMENT")).isEmpty());
    QVERIFY(TestSupport::visibleScreens(QStringLiteral("RECEIPT")).isEmpty());
}


VoucherScreen *TestVoucherWiring::openVoucher(bool receipt)
{
    VoucherScreen *voucher = nullptr;
    if (receipt)
        voucher = new VoucherReceipt(m_window.get());
    else
        voucher = new VoucherPayment(m_window.get());
    // The new voucher is parented to the main window and made active, so the keys reach its grid.
    return TestSupport::showActive(voucher);
}

void TestVoucherWiring::oneEnterPicksTheLedger_data()
{
    QTest::addColumn<bool>("receipt");
    QTest::addColumn<bool>("typedInTheCell");
    QTest::newRow("receipt, name typed in the cell") << true << true;
    QTest::newRow("receipt, name typed in the picker") << true << false;
    QTest::newRow("payment, name typed in the cell") << false << true;
    QTest::newRow("payment, name typed in the picker") << false << false;
}

// The party's name searched, as in the sale's and the purchase's pickers:
// one Enter takes the ledger listed first.
void TestVoucherWiring::oneEnterPicksTheLedger()
{
    QFETCH(bool, receipt);
    QFETCH(bool, typedInTheCell);
    start();
    const QString group = receipt ? LedgerGroupName::SUNDRY_DEBTORS : LedgerGroupName::SUNDRY_CREDITORS;
    // A second ledger in the same group means that typing has to narrow the picker's list.
    Fixtures::makeLedger(QStringLiteral("ANAND AGENCIES"), group);
    const LedgerDelegate party = Fixtures::makeLedger(QStringLiteral("RAM TRADERS"), group);
    VoucherScreen *voucher = openVoucher(receipt);

    pressKey(Qt::Key_Return); // opens the ledger cell
    // The name is typed either into the grid cell before the picker opens, or into the picker
    // after it opens.
    if (typedInTheCell) {
        typeKeys(QStringLiteral("RAM"));
        pressKey(Qt::Key_Return);
        QVERIFY(waitForScreen<LedgerMaster>());
    } else {
        pressKey(Qt::Key_Return);
        QVERIFY(waitForScreen<LedgerMaster>());
        typeKeys(QStringLiteral("RAM"));
    }
    LedgerMaster *picker = TestSupport::openScreens<LedgerMaster>().first();
    // "RAM" matches one ledger only, so one Enter takes it.
    QCOMPARE(picker->model()->rowCount(), 1);
    pressKey(Qt::Key_Return);
    QTRY_VERIFY(TestSupport::openScreens<LedgerMaster>().isEmpty());
    QCOMPARE(voucher->model()->rowInfo(0).LEDGER_NAME, party.LEDGER_NAME);
    // The party's bills come next, asked for by the one Enter.
    QVERIFY(waitForScreen<DueBillsScreen>());
}

void TestVoucherWiring::escLeavesTheBillsList_data()
{
    QTest::addColumn<bool>("receipt");
    QTest::newRow("receipt") << true;
    QTest::newRow("payment") << false;
}

// Esc leaves "BILLS" at once, without a question, as it leaves every list;
// no bill chosen ends the voucher.
void TestVoucherWiring::escLeavesTheBillsList()
{
    QFETCH(bool, receipt);
    start();
    const QString group = receipt ? LedgerGroupName::SUNDRY_DEBTORS : LedgerGroupName::SUNDRY_CREDITORS;
    const LedgerDelegate party = Fixtures::makeLedger(QStringLiteral("RAM TRADERS"), group);
    QPointer<VoucherScreen> voucher = openVoucher(receipt);
    // The party is set in row 0 directly, so the picker opened next can be left with one Return.
    voucher->model()->setLedger(0, party);
    pressKey(Qt::Key_Return);
    pressKey(Qt::Key_Return);
    QVERIFY(waitForScreen<LedgerMaster>());
    pressKey(Qt::Key_Return);
    QPointer<DueBillsScreen> bills = waitForScreen<DueBillsScreen>();
    QVERIFY(bills);
    // The bills screen reports leaving without a bill through this signal.
    QSignalSpy none(bills.data(), &DueBillsScreen::signalNoBillSelected);
    // Any question asked would be answered N; none may be asked.
    TestSupport::DialogAnswerer answers(Qt::Key_N);
    pressKey(Qt::Key_Escape);
    QTRY_VERIFY(!bills);
    // The signal fires once as the list closes, and that ends the voucher.
    QCOMPARE(none.count(), 1);
    QCOMPARE(answers.asked, QStringList());
    QTRY_VERIFY(!voucher);
}

VORNDAL_TEST_MAIN_WIDGETS(TestVoucherWiring)
#include "tst_voucherwiring.moc"
