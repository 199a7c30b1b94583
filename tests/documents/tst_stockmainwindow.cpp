/*
 * Drives the main window end to end for stock issue and stock recipient documents. Before every
 * test, init resets the installation, pins the clock and captures print jobs. Each test then turns
 * a switch on, stores the profile, starts the window and acts through menu entries, registered
 * screen openers and key presses. Screens are found afterwards by scanning the visible top-level
 * widgets of a type. Results are checked on the widgets and also in stored bills, lot balances and
 * settled amounts. Dialogs are answered in advance by a DialogAnswerer set up before the key that
 * raises them, and a QPointer going null shows that a screen has closed.
 */
#include "AccountTransactionModel.h"
#include "AccountTransactionScreeen.h"
#include "AppTestSupport.h"
#include "DateFilter.h"
#include "DBProducts.h"
#include "HeaderLabel.h"
#include "ItemOpenerNames.h"
#include "ScreenOpeners.h"
#include "StockIssue.h"
#include "StockRecipient.h"
#include "StockTestSupport.h"
#include "StockTransactionModel.h"
#include "StockTransactionScreen.h"
#include "VoucherPayment.h"
#include "VoucherReceipt.h"
#include "VoucherTestSupport.h"

#include <QAction>
#include <QSignalSpy>

// The stock issue and stock recipient screens as the program opens them:
// their menu entries behind their switches, an issue saved from the menu by
// keys, and the voucher of a modified document opened through the openers
// the program registers and saved against it.
class TestStockMainWindow : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test. The default locale is set before any window exists, so every widget
    // built afterwards formats figures the same way on every machine. Then come a fresh
    // installation and a clock pinned to a fixed moment.
    void init();
    // Screens are closed before the window they are parented to is destroyed, and the clock pin is
    // released last.
    void cleanup();

    void openers_data();
    void openers();
    void issuedFromTheMenu();
    void saveAndPaymentSettlesTheReceipt();
    void modifyListsOpenTheStoredDocuments_data();
    void modifyListsOpenTheStoredDocuments();
    void saveAndReceiptSettlesTheIssue();
    void stockLedgerOpensTheStoredDocuments_data();
    void stockLedgerOpensTheStoredDocuments();

private:
    // Returns the visible top-level widgets of type T. An empty list means no screen of that type
    // is showing.
    template<typename T>
    QList<T *> openScreens() const;
    // Turns one switch on, stores the profile and starts the window. A failed QVERIFY here only
    // returns from this helper after recording the failure, and the calling test keeps running.
    void start(const QString &switchKey);

    // Owned by the test, so that cleanup controls when it is destroyed relative to its child
    // screens.
    std::unique_ptr<MainWindow> m_window;
    // Holds the clock at a fixed moment while it is alive, so generated numbers and posting times
    // repeat between runs.
    std::unique_ptr<TestSupport::ClockPin> m_clock;
};

void TestStockMainWindow::init()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::India));
    AppTest::newInstallation();
    m_clock.reset(new TestSupport::ClockPin(TestSupport::indiaTime(2024, 6, 10, 11, 30)));
    // CaptureOnly keeps print jobs in memory for inspection instead of sending them to a printer.
    CustomPrintManager::instance()->setJobHandling(CustomPrintManager::JobHandling::CaptureOnly);
    // Without this, jobs captured by an earlier test would be counted by this one.
    CustomPrintManager::instance()->clearCapturedJobs();
}

void TestStockMainWindow::cleanup()
{
    AppTest::closeScreens();
    m_window.reset();
    m_clock.reset();
}

template<typename T>
QList<T *> TestStockMainWindow::openScreens() const
{
    QList<T *> found;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        // qobject_cast yields null for other types, so this line also filters by type. Screens of
        // the type that are hidden are left out.
        if (auto *screen = qobject_cast<T *>(w); screen && screen->isVisible())
            found << screen;
    }
    return found;
}

void TestStockMainWindow::start(const QString &switchKey)
{
    AppTest::setSwitch(switchKey, "TRUE");
    AppTest::storeProfile();
    m_window = AppTest::startWindow();
    QVERIFY(m_window);
}

// Each row holds the menu path, the switch and the value it gets, whether the issue screen (true)
// or the recipient screen (false) is expected, and the title the window should record. An empty
// title means the entry must open nothing.
void TestStockMainWindow::openers_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("switchKey");
    QTest::addColumn<QString>("switchValue");
    QTest::addColumn<bool>("issue");
    QTest::addColumn<QString>("title");
    QTest::newRow("issue") << "&Transactions > Stock Issue > &New Issue" << SettingKey::ENABLE_STOCK_ISSUE << "TRUE"
                           << true << "New Issue";
    QTest::newRow("recipient") << "&Transactions > Stock Recipient > &New Recipient"
                               << SettingKey::ENABLE_STOCK_RECIPIENT << "TRUE" << false << "New Recipient";
    QTest::newRow("issue switched off") << "&Transactions > Stock Issue > &New Issue" << SettingKey::ENABLE_STOCK_ISSUE
                                        << "FALSE" << true << "";
    QTest::newRow("recipient switched off") << "&Transactions > Stock Recipient > &New Recipient"
                                            << SettingKey::ENABLE_STOCK_RECIPIENT << "FALSE" << false << "";
}

void TestStockMainWindow::openers()
{
    QFETCH(QString, path);
    QFETCH(QString, switchKey);
    QFETCH(QString, switchValue);
    QFETCH(bool, issue);
    QFETCH(QString, title);
    // Unlike start(), this lets the switch be set to FALSE.
    AppTest::setSwitch(switchKey, switchValue);
    AppTest::storeProfile();
    m_window = AppTest::startWindow();
    QVERIFY(m_window);
    // The program's window as on the counter's screen (the offscreen screen
    // is smaller).
    m_window->showNormal();
    // The window size is fixed here because the screen size is compared against it below.
    m_window->setGeometry(0, 0, 1366, 768);
    QAction *entry = m_window->menuEntry(path);
    // The entry must exist and be enabled even in the switched-off rows. The switch only takes
    // effect when the entry is triggered.
    QVERIFY(entry && entry->isEnabled());
    entry->trigger();
    // Only screens of the expected type are counted.
    const int opened = issue ? openScreens<StockIssue>().size() : openScreens<StockRecipient>().size();
    // Switched-off rows: no screen opens and no title is recorded.
    if (title.isEmpty()) {
        QCOMPARE(opened, 0);
        QVERIFY(m_window->visitedTitles().isEmpty());
        return;
    }
    QCOMPARE(opened, 1);
    // The cast gives both branches of the conditional one common type. Without it, the conditional
    // operator cannot convert two different derived pointers to their shared base.
    StockDocumentScreen *screen = issue ? static_cast<StockDocumentScreen *>(openScreens<StockIssue>().first())
                                        : openScreens<StockRecipient>().first();
    QCOMPARE(screen->mode(), int(StockDocumentScreen::NewEntry));
    // The screen is parented to the main window yet still counts as a top-level widget, since
    // openScreens found it there.
    QCOMPARE(screen->parentWidget(), static_cast<QWidget *>(m_window.get()));
    // The width of the program's window, its full height.
    QCOMPARE(screen->size(), QSize(1364, 768));
    // The window recorded this screen's title and no other.
    QCOMPARE(m_window->visitedTitles(), QStringList{title});
}

// What ./run.sh does once stock issues are switched on: the menu entry, the
// header walk with the party picker, a scanned lot and Ctrl+S, "Save".
void TestStockMainWindow::issuedFromTheMenu()
{
    // Only the issue switch is turned on. The item and party below are created after the window
    // has started.
    start(SettingKey::ENABLE_STOCK_ISSUE);
    // The item's barcode is 111, which typeProduct scans below.
    const Fixtures::ItemFixture soap = DocumentTest::makeSaleItem(QStringLiteral("SOAP"), QStringLiteral("111"));
    const LedgerDelegate party = Fixtures::makeLedger(QStringLiteral("MEHTA STORES"));
    m_window->menuEntry("&Transactions > Stock Issue > &New Issue")->trigger();
    // value(0) is used instead of first(), so an empty list yields null for the check below rather
    // than tripping the list's assertion.
    StockIssue *issue = StockTest::showScreen(openScreens<StockIssue>().value(0));
    QVERIFY(issue);
    // Picking the party moves focus on through the header. QTRY_COMPARE waits until focus lands on
    // the remark field.
    QVERIFY(StockTest::pickLedger(issue, party.LEDGER_NAME));
    QTRY_COMPARE(DocumentTest::focused(), StockTest::lineField(issue, "remark"));
    // Return on the remark enters the grid, where the barcode is then typed.
    DocumentTest::press(Qt::Key_Return);
    StockTest::typeProduct(QStringLiteral("111"));
    // The answer for the save question titled STOCK ISSUE must be in place before Ctrl+S raises
    // the dialog.
    TestSupport::DialogAnswerer answers;
    answers.answer(QStringLiteral("STOCK ISSUE"), Qt::Key_S);
    DocumentTest::press(Qt::Key_S, Qt::ControlModifier);
    // Exactly one question was asked.
    QCOMPARE(answers.titles, QStringList{QStringLiteral("STOCK ISSUE")});
    // The first issue number is SI-1. The stored bill is looked up by that number together with
    // the transaction type.
    const AccountTransactionDelegate bill = DocumentTest::storedBill("SI-1", TransactionType::STOCK_ISSUE);
    QCOMPARE(bill.AMOUNT, QStringLiteral("100.00"));
    QCOMPARE(bill.LEDGER_ID, party.ID);
    // The one scanned unit leaves 9 in the item's lot.
    QCOMPARE(DBProducts::instance()->itemStockById(soap.stock.ID).BALANCE_STOCK, QStringLiteral("9"));
    // After saving, the screen stays open for the next issue and already shows the following
    // number.
    QCOMPARE(issue->billNumber(), QStringLiteral("SI-2"));
}

// A stored receipt of 500.00 saved with "Save & Payment": the payment
// voucher opens over the main window for it and settles it when saved.
void TestStockMainWindow::saveAndPaymentSettlesTheReceipt()
{
    start(SettingKey::ENABLE_STOCK_RECIPIENT);
    // Starting the window registers the payment opener that Save & Payment goes through.
    QVERIFY(ScreenOpeners::isRegistered(OpenerName::PAYMENT_FOR_BILL));
    const Fixtures::ItemFixture soap = DocumentTest::makeSaleItem(QStringLiteral("SOAP"), QStringLiteral("111"));
    const LedgerDelegate party = Fixtures::makeLedger(QStringLiteral("RAVI KUMAR"), LedgerGroupName::EMPLOYEE_ACCOUNT);
    Transaction *t = Transaction::instance();
    // A fixed moment for posting. SR-2 is posted one millisecond after SR-1, so the two documents
    // have distinct times.
    const qint64 when = TestSupport::indiaTime(2024, 6, 5, 10).toMSecsSinceEpoch();
    // SR-1 belongs to the same party and is kept only to prove that settling SR-2 leaves it
    // untouched.
    QVERIFY(t->postStockRecipient(party, {Fixtures::itemLine(soap, "1", "80.00")}, "80.00", "SR-1", "", when));
    QVERIFY(t->postStockRecipient(party, {Fixtures::itemLine(soap, "5", "500.00")}, "500.00", "SR-2", "", when + 1));
    const QString path = TestSupport::dataDirectory() + QStringLiteral("/01042024-31032025.DB");
    // SR-1's settled value is read before the save so it can be compared afterwards.
    const QString otherSettled = VoucherTest::settledOf(path, QStringLiteral("SR-1"));
    // Opened straight from the stored bill in modify mode, with the main window as its parent.
    StockRecipient *recipient = StockTest::showScreen(StockRecipient::openStoredDocument(
        DocumentTest::storedBill("SR-2", TransactionType::STOCK_RECIPIENT), m_window.get()));
    // The QPointer becomes null when the screen is deleted, which is how the test sees the screen
    // close.
    QPointer<StockRecipient> alive(recipient);
    // Moves focus into the screen's grid before the save key is pressed.
    StockTest::goTo(recipient, 0, StockGridModel::Product);
    {
        // The answerer lives only for this block, so it stops answering once the save has gone
        // through.
        TestSupport::DialogAnswerer answers;
        // R picks Save & Payment in the modify question.
        answers.answer(QStringLiteral("MODIFY STOCK RECIPIENT"), Qt::Key_R);
        DocumentTest::press(Qt::Key_S, Qt::ControlModifier);
        QVERIFY(answers.asked.value(0).contains(QStringLiteral("Save & Payment")));
    }
    // The receipt screen closes itself once the save and the hand-over to the payment are done.
    QTRY_VERIFY(!alive);
    QCOMPARE(openScreens<VoucherPayment>().size(), 1);
    VoucherPayment *payment = openScreens<VoucherPayment>().first();
    // The payment voucher gets the same parent the receipt screen had.
    QCOMPARE(payment->parentWidget(), static_cast<QWidget *>(m_window.get()));
    QCOMPARE(payment->headerLabel()->title(), QStringLiteral("PAYMENT"));
    // The voucher is bound to the bill it settles, with that party's row carrying the full 500.00.
    QCOMPARE(payment->bill().ENTRY_NO, QStringLiteral("SR-2"));
    QCOMPARE(payment->model()->rowInfo(0).LEDGER_NAME, party.LEDGER_NAME);
    QCOMPARE(payment->model()->rowInfo(0).AMOUNT, QStringLiteral("500.00"));
    QCOMPARE(payment->narrationEdit()->text(), QStringLiteral("A/ST SR-2"));

    VoucherTest::activate(payment);
    // Return in the table moves to the second row. There the cash ledger is picked, and its amount
    // column (row 1, column 3) is filled with 500.00.
    VoucherTest::press(payment->table(), Qt::Key_Return);
    QVERIFY(VoucherTest::pickLedger(payment, QStringLiteral("CASH")));
    QCOMPARE(VoucherTest::cell(payment, 1, 3).trimmed(), QStringLiteral("500.00"));
    QPointer<VoucherPayment> open(payment);
    // saveWith answers the SAVE PAYMENT question with S.
    QVERIFY(VoucherTest::saveWith(payment, QStringLiteral("SAVE PAYMENT"), Qt::Key_S));
    QTRY_VERIFY(!open);
    // Receipts are stored with negative amounts, and the settled value carries the same sign. SR-1
    // keeps the value it had before.
    QCOMPARE(VoucherTest::settledOf(path, QStringLiteral("SR-2")), QStringLiteral("-500.00"));
    QCOMPARE(VoucherTest::settledOf(path, QStringLiteral("SR-1")), otherSettled);
    VORNDAL_VERIFY_BALANCES();
}

// Modify Issue / Modify Recipient: the date filter without its ledger row,
// "Y" for the year so far, the list of every party's documents (no ledger
// of a fixed name needed), Enter on a row opens it in its screen, and the
// saved change reloads the list.
void TestStockMainWindow::modifyListsOpenTheStoredDocuments_data()
{
    // One row per document kind. The same steps run against the issue list and the receipt list.
    QTest::addColumn<bool>("issue");
    QTest::newRow("stock issues") << true;
    QTest::newRow("stock receipts") << false;
}

void TestStockMainWindow::modifyListsOpenTheStoredDocuments()
{
    QFETCH(bool, issue);
    start(issue ? SettingKey::ENABLE_STOCK_ISSUE : SettingKey::ENABLE_STOCK_RECIPIENT);
    // A fixed window size, as in openers().
    m_window->showNormal();
    m_window->setGeometry(0, 0, 1366, 768);
    const Fixtures::ItemFixture soap = DocumentTest::makeSaleItem(QStringLiteral("SOAP"), QStringLiteral("111"));
    const LedgerDelegate debtor = Fixtures::makeLedger(QStringLiteral("MEHTA STORES"));
    // A debtor and an employee, so the list is shown to cover parties of different groups.
    const LedgerDelegate employee =
        Fixtures::makeLedger(QStringLiteral("RAVI KUMAR"), LedgerGroupName::EMPLOYEE_ACCOUNT);
    const QString kind = issue ? TransactionType::STOCK_ISSUE : TransactionType::STOCK_RECIPIENT;
    const QString prefix = issue ? QStringLiteral("SI-") : QStringLiteral("SR-");
    Transaction *t = Transaction::instance();
    const qint64 when = TestSupport::indiaTime(2024, 6, 5, 10).toMSecsSinceEpoch();
    // Quantity 2 is worth 200.00 for an issue and 160.00 for a receipt, that is 100.00 or 80.00
    // per unit.
    const QList<TransactionItemDelegate> lines = {Fixtures::itemLine(soap, "2", issue ? "200.00" : "160.00")};
    const QString amount = issue ? QStringLiteral("200.00") : QStringLiteral("160.00");
    for (const LedgerDelegate &party : {debtor, employee}) {
        // The debtor's document gets number 1 and the employee's gets number 2. Both are posted at
        // the same time.
        const QString number = prefix + QString::number(party.ID == debtor.ID ? 1 : 2);
        QVERIFY(issue ? t->postStockIssue(party, lines, amount, number, QString(), when)
                      : t->postStockRecipient(party, lines, amount, number, QString(), when));
    }

    const QString path = issue ? QStringLiteral("&Transactions > Stock Issue > &Modify Issue")
                               : QStringLiteral("&Transactions > Stock Recipient > &Modify Recipient");
    QAction *entry = m_window->menuEntry(path);
    QVERIFY(entry && entry->isEnabled());
    entry->trigger();
    // Triggering the entry shows a date filter titled Filter, with its ledger row hidden for these
    // lists.
    auto *filter = qobject_cast<DateFilter *>(TestSupport::visibleScreen(QStringLiteral("Filter")));
    QVERIFY(filter);
    QVERIFY(!filter->isLedgerVisible());
    // The filter must be the active window for the key to reach it. qWaitForWindowActive waits
    // until it is.
    QApplication::setActiveWindow(filter);
    QVERIFY(QTest::qWaitForWindowActive(filter));
    QTest::keyClick(filter, Qt::Key_Y);
    auto *list =
        qobject_cast<AccountTransactionScreeen *>(TestSupport::visibleScreen(QStringLiteral("ACCOUNT TRANSACTIONS")));
    QVERIFY(list);
    QCOMPARE(list->mode(), int(issue ? AccountTransactionModes::StockIssues : AccountTransactionModes::StockRecipients));
    // A ledger id of -1 means the list is not restricted to one party, so both documents are
    // shown.
    QCOMPARE(list->model()->ledgerId(), -1);
    QCOMPARE(list->model()->rowCount(), 2);
    // The test makes no assumption about list order and finds the employee's row by ledger id.
    int employeeRow = -1;
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        if (list->model()->rowInfo(list->model()->index(row, 0)).LEDGER_ID == employee.ID)
            employeeRow = row;
    }
    QVERIFY(employeeRow >= 0);

    // The spy counts the list's modified signal, which must fire once after the saved change.
    QSignalSpy reloaded(list, &AccountTransactionScreeen::signalTransactionsModified);
    // The row is selected and the list made active before Return opens the document in its screen.
    list->view()->setCurrentIndex(list->model()->index(employeeRow, 0));
    QApplication::setActiveWindow(list);
    QTest::keyClick(list->view(), Qt::Key_Return);
    StockDocumentScreen *screen = nullptr;
    if (issue)
        screen = openScreens<StockIssue>().value(0);
    else
        screen = openScreens<StockRecipient>().value(0);
    QVERIFY(screen);
    QPointer<StockDocumentScreen> alive(screen);
    StockTest::showScreen(screen);
    QCOMPARE(screen->mode(), int(StockDocumentScreen::Modify));
    // The screen is parented to the list it was opened from, not to the main window.
    QCOMPARE(screen->parentWidget(), static_cast<QWidget *>(list));
    QCOMPARE(screen->billNumber(), prefix + QStringLiteral("2"));
    QCOMPARE(screen->ledger().ID, employee.ID);
    // Quantity 2 becomes 3. For an issue that is 3 × 100.00 = 300.00. For a receipt it is 3 ×
    // 80.00, stored as -240.00.
    StockTest::goTo(screen, 0, StockGridModel::Quantity);
    DocumentTest::typeAndEnter(QStringLiteral("3"));
    {
        TestSupport::DialogAnswerer answers;
        // The two modify questions have different titles.
        answers.answer(issue ? QStringLiteral("MODIFY STOCK ISSUED") : QStringLiteral("MODIFY STOCK RECIPIENT"),
                       Qt::Key_S);
        DocumentTest::press(Qt::Key_S, Qt::ControlModifier);
    }
    QTRY_VERIFY(!alive);
    QCOMPARE(reloaded.size(), 1);
    const AccountTransactionDelegate stored = DocumentTest::storedBill(prefix + QStringLiteral("2"), kind);
    QCOMPARE(stored.AMOUNT, issue ? QStringLiteral("300.00") : QStringLiteral("-240.00"));
    // After the reload, some row must show the stored id together with the new amount, not the
    // amount from before the change.
    bool listed = false;
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        const AccountTransactionDelegate shown = list->model()->rowInfo(list->model()->index(row, 0));
        listed = listed || (shown.ID == stored.ID && shown.AMOUNT == stored.AMOUNT);
    }
    QVERIFY2(listed, "the list shows the document as now stored");
    VORNDAL_VERIFY_BALANCES();
}

// The same for a stored issue and the receipt voucher.
void TestStockMainWindow::saveAndReceiptSettlesTheIssue()
{
    start(SettingKey::ENABLE_STOCK_ISSUE);
    const Fixtures::ItemFixture soap = DocumentTest::makeSaleItem(QStringLiteral("SOAP"), QStringLiteral("111"));
    const LedgerDelegate party = Fixtures::makeLedger(QStringLiteral("MEHTA STORES"));
    // Three units at 300.00, that is 100.00 each.
    QVERIFY(Transaction::instance()->postStockIssue(party, {Fixtures::itemLine(soap, "3", "300.00")}, "300.00",
                                                    "SI-1", "", TestSupport::indiaTime(2024, 6, 5).toMSecsSinceEpoch()));
    StockIssue *issue = StockTest::showScreen(
        StockIssue::openStoredDocument(DocumentTest::storedBill("SI-1", TransactionType::STOCK_ISSUE), m_window.get()));
    QPointer<StockIssue> alive(issue);
    StockTest::goTo(issue, 0, StockGridModel::Quantity);
    // Quantity 3 becomes 4, so the issue is now worth 4 × 100.00 = 400.00.
    DocumentTest::typeAndEnter(QStringLiteral("4"));
    {
        TestSupport::DialogAnswerer answers;
        // R picks Save & Receipt in the issue's modify question.
        answers.answer(QStringLiteral("MODIFY STOCK ISSUED"), Qt::Key_R);
        DocumentTest::press(Qt::Key_S, Qt::ControlModifier);
        QVERIFY(answers.asked.value(0).contains(QStringLiteral("Save & Receipt")));
    }
    QTRY_VERIFY(!alive);
    QCOMPARE(openScreens<VoucherReceipt>().size(), 1);
    VoucherReceipt *receipt = openScreens<VoucherReceipt>().first();
    QCOMPARE(receipt->bill().ENTRY_NO, QStringLiteral("SI-1"));
    // The receipt voucher carries the new value of the issue, not the 300.00 that was posted.
    QCOMPARE(receipt->model()->rowInfo(0).AMOUNT, QStringLiteral("400.00"));
    QCOMPARE(receipt->narrationEdit()->text(), QStringLiteral("A/ST SI-1"));
    VoucherTest::activate(receipt);
    VoucherTest::press(receipt->table(), Qt::Key_Return);
    QVERIFY(VoucherTest::pickLedger(receipt, QStringLiteral("CASH")));
    QPointer<VoucherReceipt> open(receipt);
    QVERIFY(VoucherTest::saveWith(receipt, QStringLiteral("SAVE RECEIPT"), Qt::Key_S));
    QTRY_VERIFY(!open);
    const QString path = TestSupport::dataDirectory() + QStringLiteral("/01042024-31032025.DB");
    // An issue settles to a positive 400.00, the opposite sign of the receipt case.
    QCOMPARE(VoucherTest::settledOf(path, QStringLiteral("SI-1")), QStringLiteral("400.00"));
    VORNDAL_VERIFY_BALANCES();
}

// The item's stock ledger, opened through the opener the program
// registers: Enter on an issue or receipt row opens that document in its
// screen to be changed; the saved change closes the screen and the ledger
// shows the new quantity.
void TestStockMainWindow::stockLedgerOpensTheStoredDocuments_data()
{
    QTest::addColumn<bool>("issue");
    QTest::newRow("stock issue") << true;
    QTest::newRow("stock receipt") << false;
}

void TestStockMainWindow::stockLedgerOpensTheStoredDocuments()
{
    QFETCH(bool, issue);
    start(issue ? SettingKey::ENABLE_STOCK_ISSUE : SettingKey::ENABLE_STOCK_RECIPIENT);
    const Fixtures::ItemFixture soap = DocumentTest::makeSaleItem(QStringLiteral("SOAP"), QStringLiteral("111"));
    const LedgerDelegate party = Fixtures::makeLedger(QStringLiteral("MEHTA STORES"));
    const QString kind = issue ? TransactionType::STOCK_ISSUE : TransactionType::STOCK_RECIPIENT;
    const QString number = issue ? QStringLiteral("SI-1") : QStringLiteral("SR-1");
    const qint64 when = TestSupport::indiaTime(2024, 6, 5, 10).toMSecsSinceEpoch();
    // Two units worth 200.00 for an issue or 160.00 for a receipt. The lot starts from the
    // fixture's balance.
    const QList<TransactionItemDelegate> lines = {Fixtures::itemLine(soap, "2", issue ? "200.00" : "160.00")};
    Transaction *t = Transaction::instance();
    QVERIFY(issue ? t->postStockIssue(party, lines, "200.00", number, QString(), when)
                  : t->postStockRecipient(party, lines, "160.00", number, QString(), when));

    // The stock ledger is reached only through the opener the window registers, which is given the
    // item.
    QVERIFY(ScreenOpeners::isRegistered(OpenerName::STOCK_TRANSACTIONS));
    // qobject_cast yields null if the opener returned another kind of widget.
    auto *ledger = qobject_cast<StockTransactionScreen *>(
        ScreenOpeners::open(OpenerName::STOCK_TRANSACTIONS, m_window.get(), soap.item));
    QVERIFY(ledger);
    QSignalSpy reloaded(ledger, &StockTransactionScreen::signalStockModified);
    // Finds the document's row by entry number and transaction type, or returns -1. It is called
    // again after the save so the check reads the reloaded rows.
    const auto rowOfDocument = [&] {
        const QList<StockTransactionDelegate> rows = ledger->model()->rows();
        for (int row = 0; row < rows.size(); ++row) {
            if (rows.at(row).ENTRY_NO == number && rows.at(row).TRANSACTION_TYPE == kind)
                return row;
        }
        return -1;
    };
    const int row = rowOfDocument();
    // The document is expected below the first row of the ledger.
    QVERIFY(row > 0);
    QApplication::setActiveWindow(ledger);
    // The row is selected and the ledger made active before Return opens the document.
    ledger->tableView()->setCurrentIndex(ledger->model()->index(row, 0));
    QTest::keyClick(ledger->tableView(), Qt::Key_Return);
    StockDocumentScreen *screen = nullptr;
    if (issue)
        screen = openScreens<StockIssue>().value(0);
    else
        screen = openScreens<StockRecipient>().value(0);
    QVERIFY(screen);
    QPointer<StockDocumentScreen> alive(screen);
    StockTest::showScreen(screen);
    QCOMPARE(screen->mode(), int(StockDocumentScreen::Modify));
    // The document screen is parented to the ledger it was opened from.
    QCOMPARE(screen->parentWidget(), static_cast<QWidget *>(ledger));
    QCOMPARE(screen->billNumber(), number);
    QCOMPARE(screen->ledger().ID, party.ID);

    StockTest::goTo(screen, 0, StockGridModel::Quantity);
    // Quantity 2 becomes 3.
    DocumentTest::typeAndEnter(QStringLiteral("3"));
    {
        TestSupport::DialogAnswerer answers;
        answers.answer(issue ? QStringLiteral("MODIFY STOCK ISSUED") : QStringLiteral("MODIFY STOCK RECIPIENT"),
                       Qt::Key_S);
        DocumentTest::press(Qt::Key_S, Qt::ControlModifier);
    }
    QTRY_VERIFY(!alive);
    // The ledger reloads once after the saved change.
    QCOMPARE(reloaded.size(), 1);
    const int after = rowOfDocument();
    QVERIFY(after > 0);
    // Issued quantities show as negative counts and received ones as positive, so -3 or 3.
    QCOMPARE(ledger->model()->rows().at(after).STOCK_COUNT.toLongLong(), issue ? -3 : 3);
    // The lot balance becomes 10 − 3 = 7 after the issue or 10 + 3 = 13 after the receipt. That
    // shows the stored 2 was replaced, not added to.
    QCOMPARE(DBProducts::instance()->itemStockById(soap.stock.ID).BALANCE_STOCK,
             issue ? QStringLiteral("7") : QStringLiteral("13"));
    VORNDAL_VERIFY_BALANCES();
}

VORNDAL_TEST_MAIN_WIDGETS(TestStockMainWindow)
#include "tst_stockmainwindow.moc"
