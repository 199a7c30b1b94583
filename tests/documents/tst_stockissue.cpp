/*
 * Drives the stock issue screen with real key presses and checks what each key leaves in the grid,
 * the figures, the toasts, the questions asked, the captured print jobs and the rows of the year
 * file. Before each test, init opens a fresh year file and builds two sale items, SOAP on barcode
 * 111 and OIL on barcode 222, a party ledger and a parent window. After each test, cleanup closes
 * the screens and undoes the shared singletons a test may change. A DialogAnswerer is armed with a
 * question's title and a key before the key that raises the question. Stored issues are written
 * straight through Transaction by postIssue and reopened with openStored, so modify tests start
 * from known lot and ledger balances. Pending sale quantities kept in Transaction are shared by
 * every screen, so tests check that each path releases them.
 */
#include "BalanceChecker.h"
#include "DBLedger.h"
#include "DBProducts.h"
#include "HeaderLabel.h"
#include "PrintTestSupport.h"
#include "ScreenOpeners.h"
#include "ScreenShots.h"
#include "StockIssue.h"
#include "StockIssueModel.h"
#include "StockTestSupport.h"

#include <QSignalSpy>
#include <QTemporaryDir>

using namespace StockTest;
using TestSupport::DialogAnswerer;

namespace {

// Title of the question that Ctrl+S raises on a new issue; save() arms the answerer with it so the
// modal question is answered while it is open.
const QString SAVE_QUESTION = QStringLiteral("STOCK ISSUE");
// Title asked instead when the screen holds a stored issue opened through openStored.
const QString MODIFY_QUESTION = QStringLiteral("MODIFY STOCK ISSUED");
// Toast shown when a quantity exceeds what the lot can give while negative stock is switched off;
// tests look for it among toastTexts(1).
const QString REFUSED = QStringLiteral("Quantity more than available stock");

} // namespace

// The stock issue screen driven by keys: the header walk with the party
// picker, lines from the item picker and from barcodes, the stock check,
// Del and the discard question, the save dialog's keys, what is printed,
// and a stored issue opened again, changed and saved.
class TestStockIssue : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before all tests and registers the delegate types, so they can be carried in
    // QVariant and in queued signals during the run.
    void initTestCase();
    // Runs before each test function and each data row, so every test starts on a new year file
    // with new fixtures.
    void init();
    // Runs after each test function and data row and undoes the global state tests change, so one
    // test cannot leave screens, openers or print modes to the next.
    void cleanup();

    void issuedFromTheKeys();
    void scannedLinesAndDel();
    void soldOutLotComesInWithQuantityZero();
    void barcodeOfAnInactiveItemOpensThePicker();
    // Each row here feeds refusedSaves once, with init and cleanup around it.
    void refusedSaves_data();
    void refusedSaves();
    void discardQuestion();
    void printKeyOfANewIssue_data();
    void printKeyOfANewIssue();
    void failedSaveKeepsTheIssue();
    void storedIssueLoweredFromAnEmptyLot();
    void storedIssuePrintsAsStored();
    void issueThatCannotBeReadBackSaysSo_data();
    void issueThatCannotBeReadBackSaysSo();
    void storedIssueMovesToAnotherLot();
    void saveAndReceipt_data();
    void saveAndReceipt();
    void printedIssue();
    void screenshots();

private:
    // Opens an empty issue in NewEntry mode over m_window; on a new year file it is numbered SI-1.
    StockIssue *openNew();
    // Loads the stored issue of this entry number into a screen in modify mode.
    StockIssue *openStored(const QString &entryNo);
    // Posts an issue without the screen, with a fixed remark and time, so a test can open it as
    // stored; the amount must match the lines, e.g. 2 × 100 + 3 × 100 = 500.00.
    void postIssue(const QString &entryNo, const QList<TransactionItemDelegate> &lines, const QString &amount);
    // Arms the answer before pressing Ctrl+S, because the question opens while the key is being
    // handled and must find its answer already set.
    void save(DialogAnswerer &answers, const QString &title, int key);

    // Year file of the current test; the database probe helpers reread it to compare stored rows.
    QString m_path;
    // Parent of every screen opened here; destroying it in cleanup takes any screen still alive
    // with it.
    std::unique_ptr<QWidget> m_window;
    // SOAP has one lot of 5, as the Stock: figure 5/5 and the lot balance show; it prices at rate
    // 100.00 and M.R.P. 150.00 on the grid and in printouts.
    Fixtures::ItemFixture m_soap;
    // OIL has one lot of 20, as the Stock: figure 1/20 shows, and the same 100.00 rate and 150.00
    // M.R.P. in printed rows.
    Fixtures::ItemFixture m_oil;
    // Party of the issues; saveAndReceipt replaces it for one row, and init builds it again before
    // the next test.
    LedgerDelegate m_party;
};

void TestStockIssue::initTestCase()
{
    qRegisterMetaType<ItemStockDelegate>();
    qRegisterMetaType<ItemDelegate>();
}

void TestStockIssue::init()
{
    m_path = openYear();
    m_soap = makeSaleItem(QStringLiteral("SOAP"), QStringLiteral("111"), QStringLiteral("5"));
    m_oil = makeSaleItem(QStringLiteral("OIL"), QStringLiteral("222"), QStringLiteral("20"), QStringLiteral("5"));
    m_party = Fixtures::makeLedger(QStringLiteral("MEHTA STORES"), LedgerGroupName::SUNDRY_DEBTORS);
    // Each test gets a new parent window, so screens from one test never share a parent with the
    // next.
    m_window = mainWindowStandIn();
}

void TestStockIssue::cleanup()
{
    // Closes screens a failed or unfinished test left open, so none of them takes the next test's
    // keys.
    TestSupport::closeScreens();
    // saveAndReceipt registers this opener with a lambda that captures its locals by reference;
    // removing it here keeps later tests from calling into a finished test's stack frame.
    ScreenOpeners::unregisterOpener(OpenerName::RECEIPT_FOR_BILL);
    // printedIssue switches to PrintAtOnce; capture mode is put back so later tests find their
    // jobs in capturedJobs and write no files.
    CustomPrintManager::instance()->setJobHandling(CustomPrintManager::JobHandling::CaptureOnly);
    m_window.reset();
    // Lets the events posted while closing screens and the window run before the next init.
    QApplication::processEvents();
}

StockIssue *TestStockIssue::openNew()
{
    return showScreen(new StockIssue(StockIssue::NewEntry, m_window.get()));
}

StockIssue *TestStockIssue::openStored(const QString &entryNo)
{
    // The row is looked up by entry number and type, and the screen shows it under MODIFY STOCK
    // ISSUED ENTRY with the Modify and Print footers.
    StockIssue *issue = StockIssue::openStoredDocument(storedBill(entryNo, TransactionType::STOCK_ISSUE), m_window.get());
    return showScreen(issue);
}

void TestStockIssue::postIssue(const QString &entryNo, const QList<TransactionItemDelegate> &lines,
                               const QString &amount)
{
    // QVERIFY in a helper only returns from the helper on failure; the test is marked failed but
    // carries on with what follows the call.
    QVERIFY(Transaction::instance()->postStockIssue(m_party, lines, amount, entryNo, QStringLiteral("to the branch"),
                                                    TestSupport::indiaTime(2024, 6, 5, 10).toMSecsSinceEpoch()));
}

void TestStockIssue::save(DialogAnswerer &answers, const QString &title, int key)
{
    answers.answer(title, key);
    press(Qt::Key_S, Qt::ControlModifier);
}

// Negative stock refused, a lot of 5 at sale rate 100: 6 is refused, 5 is
// saved as "SI-1" of 500.00, and the screen is ready for "SI-2".
void TestStockIssue::issuedFromTheKeys()
{
    // With negative stock off, a line can take at most the 5 in SOAP's lot.
    setSwitch(SettingKey::ENABLE_NEGATIVE_STOCK, "FALSE");
    StockIssue *issue = openNew();
    QCOMPARE(issue->headerLabel()->title(), QStringLiteral("STOCK ISSUE ENTRY"));
    QCOMPARE(footerTexts(issue), QStringList({"Ctrl+S -> Save", "Del -> Delete"}));
    QCOMPARE(issue->billNumber(), QStringLiteral("SI-1"));
    QCOMPARE(focused(), lineField(issue, "date"));
    QCOMPARE(lineField(issue, "date")->text(), QStringLiteral("10/06/2024"));
    press(Qt::Key_Return);
    QCOMPARE(focused(), lineField(issue, "name"));
    // The party field is read-only, so the party comes through pickLedger rather than typing.
    QVERIFY(lineField(issue, "name")->isReadOnly());
    QVERIFY(pickLedger(issue, m_party.LEDGER_NAME));
    QCOMPARE(lineField(issue, "name")->text(), m_party.LEDGER_NAME);
    // Waits because focus reaches the remark after the picker closes, not within the pick call.
    QTRY_COMPARE(focused(), lineField(issue, "remark"));
    QTest::keyClicks(focused(), QStringLiteral("TO BRANCH"));
    press(Qt::Key_Return);
    QCOMPARE(focused(), static_cast<QWidget *>(issue->grid()));
    QCOMPARE(currentCell(issue), QPoint(StockGridModel::Product, 0));

    // A pick from the item list fills the line with quantity 1 at rate 100.00 and puts the cursor
    // on QTY, while a scanned barcode moves on to the next line.
    QVERIFY(pickItem(issue, issue->itemPicker(), QStringLiteral("SOAP")));
    QCOMPARE(cell(issue, 0, StockGridModel::Product), QStringLiteral("SOAP"));
    QCOMPARE(cell(issue, 0, StockGridModel::Quantity), QStringLiteral("1"));
    QCOMPARE(cell(issue, 0, StockGridModel::Rate), QStringLiteral("100.00"));
    QCOMPARE(currentCell(issue), QPoint(StockGridModel::Quantity, 0));
    QCOMPARE(figure(issue, "Item:"), QStringLiteral("SOAP"));
    QCOMPARE(figure(issue, "M.R.P.:"), QStringLiteral("150.00"));

    // 6 exceeds the lot's 5: the toast appears, the earlier 1 stays, and the cursor stays on QTY
    // for another try.
    typeAndEnter(QStringLiteral("6"));
    QVERIFY(TestSupport::toastTexts(1).contains(REFUSED));
    QCOMPARE(cell(issue, 0, StockGridModel::Quantity), QStringLiteral("1"));
    QCOMPARE(currentCell(issue), QPoint(StockGridModel::Quantity, 0));
    TestSupport::closeToasts();
    typeAndEnter(QStringLiteral("5"));
    QVERIFY(TestSupport::toastTexts(1).isEmpty());
    QCOMPARE(currentCell(issue), QPoint(StockGridModel::Product, 1));
    QCOMPARE(issue->model()->rowCount(), 2);
    QCOMPARE(cell(issue, 0, StockGridModel::Amount), QStringLiteral("500.00"));
    QCOMPARE(issue->invoiceValue(), QStringLiteral("500.00"));
    QCOMPARE(figure(issue, "VALUE OF GOODS:"), QStringLiteral("500.00"));
    QCOMPARE(figure(issue, "Balance:"), QStringLiteral("500.00 Dr"));
    QCOMPARE(figure(issue, "M.R.P. Value:"), QStringLiteral("750.00"));
    // With the line holding the whole lot, Stock: reads 5/5 and the 5 is held as a pending sale
    // quantity until the issue is saved or dropped.
    goTo(issue, 0, StockGridModel::Product);
    QCOMPARE(figure(issue, "Stock:"), QStringLiteral("5/5"));
    QCOMPARE(figure(issue, "Sale Qty:"), QStringLiteral("5"));
    QCOMPARE(Transaction::instance()->pendingSaleQuantity(m_soap.item.ID, m_soap.stock.ID), qint64(5));

    DialogAnswerer answers;
    // Answering S saves the issue and also prints it, as the one captured job further down shows.
    save(answers, SAVE_QUESTION, Qt::Key_S);
    QCOMPARE(answers.titles, QStringList{SAVE_QUESTION});
    QVERIFY(answers.asked.first().contains("Select any from below to continue."));
    QVERIFY2(answers.asked.first().endsWith("Save Print Cancel"), qPrintable(answers.asked.first()));
    QVERIFY(TestSupport::toastTexts(0).contains(QStringLiteral("Stock Issued Successfully")));
    // The account row reads party ID, amount and remark as typed; the stock row is lot ID and
    // signed quantity, and -5 empties the lot to 0.
    QCOMPARE(accountRow(m_path, "SI-1", "StockIssue"), QStringLiteral("%1 500.00 TO BRANCH").arg(m_party.ID));
    QCOMPARE(stockRows(m_path, "SI-1", "StockIssue"), QStringLiteral("%1:-5").arg(m_soap.stock.ID));
    QCOMPARE(lotBalance(m_path, m_soap.stock.ID), QStringLiteral("0"));
    // The first total, 500.00, matches the 500.00 Dr shown on the screen before saving.
    QCOMPARE(ledgerTotals(m_path, m_party.ID), QStringLiteral("500.00 0.00"));
    VORNDAL_VERIFY_BALANCES();

    // Printed as stored, then ready for the next issue to the same party.
    const QList<PrintJob> jobs = CustomPrintManager::instance()->capturedJobs();
    QCOMPARE(jobs.size(), 1);
    QCOMPARE(jobs.first().kind, QStringLiteral("StockIssue"));
    QCOMPARE(jobs.first().transactions.value(0).ENTRY_NO, QStringLiteral("SI-1"));
    QCOMPARE(jobs.first().rows, QList<QStringList>({{"1", "SOAP", "150.00", "5", "100.00", "500.00"}}));
    QCOMPARE(jobs.first().total, QStringLiteral("500.00"));
    // After the save the number moves to SI-2, the grid and remark are cleared, the party stays
    // chosen, focus returns to the date, and the pending 5 is released.
    QCOMPARE(issue->billNumber(), QStringLiteral("SI-2"));
    QCOMPARE(issue->model()->rowCount(), 1);
    QCOMPARE(cell(issue, 0, StockGridModel::Product), QString());
    QCOMPARE(issue->invoiceValue(), QStringLiteral("0.00"));
    QCOMPARE(lineField(issue, "remark")->text(), QString());
    QCOMPARE(lineField(issue, "name")->text(), m_party.LEDGER_NAME);
    QCOMPARE(issue->ledger().ID, m_party.ID);
    QCOMPARE(focused(), lineField(issue, "date"));
    QCOMPARE(Transaction::instance()->pendingSaleQuantity(m_soap.item.ID, m_soap.stock.ID), qint64(0));
}

// A barcode fills a line with its lot and quantity 1 and moves to the next
// line; Del takes a line and its stock back.
void TestStockIssue::scannedLinesAndDel()
{
    StockIssue *issue = openNew();
    // Setting the party directly skips the header walk, which issuedFromTheKeys covers.
    issue->slotLedgerSelected(m_party);
    goTo(issue, 0, StockGridModel::Product);
    typeProduct(QStringLiteral("111"));
    QCOMPARE(currentCell(issue), QPoint(StockGridModel::Product, 1));
    QVERIFY2(!qobject_cast<QLineEdit *>(focused()), "the next product cell waits for a key, not in an editor");
    typeProduct(QStringLiteral("222"));
    typeProduct(QStringLiteral("111"));
    // Scans SOAP, OIL, SOAP at 100 each give 300.00; the trailing blank makes 4 rows, and SOAP's
    // two lines hold a pending 2.
    QCOMPARE(issue->model()->rowCount(), 4);
    QCOMPARE(issue->invoiceValue(), QStringLiteral("300.00"));
    QCOMPARE(Transaction::instance()->pendingSaleQuantity(m_soap.item.ID, m_soap.stock.ID), qint64(2));
    // Enter on the filled product cell goes to its quantity; there on to the
    // next line.
    goTo(issue, 1, StockGridModel::Product);
    QCOMPARE(figure(issue, "Stock:"), QStringLiteral("1/20"));
    QCOMPARE(figure(issue, "Total Upto:"), QStringLiteral("200.00"));
    press(Qt::Key_Return);
    QCOMPARE(currentCell(issue), QPoint(StockGridModel::Quantity, 1));
    typeAndEnter(QStringLiteral("3"));
    QCOMPARE(currentCell(issue), QPoint(StockGridModel::Product, 2));
    QCOMPARE(issue->model()->rowCount(), 4);
    QCOMPARE(issue->invoiceValue(), QStringLiteral("500.00"));
    goTo(issue, 2, StockGridModel::Product);
    QCOMPARE(figure(issue, "Stock:"), QStringLiteral("2/5"));
    QCOMPARE(figure(issue, "Sale Qty:"), QStringLiteral("5"));
    goTo(issue, 2, StockGridModel::Quantity);
    // A fraction is refused on Enter: the cell keeps 1 and the cursor stays on QTY.
    typeAndEnter(QStringLiteral("2.5"));
    QCOMPARE(cell(issue, 2, StockGridModel::Quantity), QStringLiteral("1"));
    QCOMPARE(currentCell(issue), QPoint(StockGridModel::Quantity, 2));
    QVERIFY(TestSupport::toastTexts(1).contains(QStringLiteral("Quantity must be a whole number")));
    TestSupport::closeToasts();
    // The same fraction ended by Tab is refused as well, and focus goes back to the grid rather
    // than staying in an editor.
    for (const char c : {'2', '.', '5'})
        QTest::keyClick(focused(), c);
    press(Qt::Key_Tab);
    QCOMPARE(cell(issue, 2, StockGridModel::Quantity), QStringLiteral("1"));
    QCOMPARE(currentCell(issue), QPoint(StockGridModel::Quantity, 2));
    QCOMPARE(focused(), static_cast<QWidget *>(issue->grid()));
    QVERIFY(TestSupport::toastTexts(1).contains(QStringLiteral("Quantity must be a whole number")));
    TestSupport::closeToasts();

    // Del on the blank last line deletes nothing.
    goTo(issue, 3, StockGridModel::Product);
    press(Qt::Key_Delete);
    QCOMPARE(issue->model()->rowCount(), 4);
    goTo(issue, 2, StockGridModel::Product);
    press(Qt::Key_Delete);
    QCOMPARE(issue->model()->rowCount(), 3);
    QCOMPARE(currentCell(issue), QPoint(StockGridModel::Product, 1));
    QCOMPARE(issue->invoiceValue(), QStringLiteral("400.00"));
    QCOMPARE(Transaction::instance()->pendingSaleQuantity(m_soap.item.ID, m_soap.stock.ID), qint64(1));
    for (int i = 0; i < 3; ++i) {
        goTo(issue, 0, StockGridModel::Product);
        press(Qt::Key_Delete);
    }
    QCOMPARE(issue->model()->rowCount(), 1);
    QCOMPARE(currentCell(issue), QPoint(StockGridModel::Product, 0));
    QCOMPARE(Transaction::instance()->pendingSaleQuantity(m_oil.item.ID, m_oil.stock.ID), qint64(0));
    QCOMPARE(Transaction::instance()->pendingSaleQuantity(m_soap.item.ID, m_soap.stock.ID), qint64(0));
}

void TestStockIssue::soldOutLotComesInWithQuantityZero()
{
    // Negative stock is off and SOAP's lot is set to 0 in the year file, so the scan has nothing
    // to give.
    setSwitch(SettingKey::ENABLE_NEGATIVE_STOCK, "FALSE");
    QVERIFY(DatabaseProbe::exec(m_path, QStringLiteral("UPDATE ITEMS_STOCK SET BALANCE_STOCK = '0' WHERE ID = %1")
                                            .arg(m_soap.stock.ID)));
    StockIssue *issue = openNew();
    goTo(issue, 0, StockGridModel::Product);
    // The empty lot still comes onto the line, with quantity 0, a value of 0.00, the refusal toast
    // and the cursor held on QTY instead of moving on.
    typeProduct(QStringLiteral("111"));
    QCOMPARE(cell(issue, 0, StockGridModel::Product), QStringLiteral("SOAP"));
    QCOMPARE(cell(issue, 0, StockGridModel::Quantity), QStringLiteral("0"));
    QCOMPARE(currentCell(issue), QPoint(StockGridModel::Quantity, 0));
    QCOMPARE(issue->invoiceValue(), QStringLiteral("0.00"));
    QVERIFY(TestSupport::toastTexts(1).contains(REFUSED));
    TestSupport::closeToasts();
    // The next quantity typed is checked like any other, and the cursor
    // stays on it.
    typeAndEnter(QStringLiteral("1"));
    QVERIFY(TestSupport::toastTexts(1).contains(REFUSED));
    QCOMPARE(cell(issue, 0, StockGridModel::Quantity), QStringLiteral("0"));
    QCOMPARE(currentCell(issue), QPoint(StockGridModel::Quantity, 0));
    // Ended by Tab, the refused quantity keeps the cursor on QTY too.
    TestSupport::closeToasts();
    QTest::keyClick(focused(), '1');
    press(Qt::Key_Tab);
    QVERIFY(TestSupport::toastTexts(1).contains(REFUSED));
    QCOMPARE(cell(issue, 0, StockGridModel::Quantity), QStringLiteral("0"));
    QCOMPARE(currentCell(issue), QPoint(StockGridModel::Quantity, 0));
    QCOMPARE(focused(), static_cast<QWidget *>(issue->grid()));
    // Negative stock allowed: the same lot comes in with 1.
    setSwitch(SettingKey::ENABLE_NEGATIVE_STOCK, "TRUE");
    goTo(issue, 1, StockGridModel::Product);
    issue->model()->appendBlankRows(1);
    goTo(issue, 1, StockGridModel::Product);
    typeProduct(QStringLiteral("111"));
    QCOMPARE(cell(issue, 1, StockGridModel::Quantity), QStringLiteral("1"));
}

void TestStockIssue::barcodeOfAnInactiveItemOpensThePicker()
{
    // OIL is marked inactive in the product table while its lot and barcode stay as they were.
    ItemDelegate oil = m_oil.item;
    oil.STATUS = false;
    QVERIFY(DBProducts::instance()->updateItem(oil));
    StockIssue *issue = openNew();
    goTo(issue, 0, StockGridModel::Product);
    typeProduct(QStringLiteral("222"));
    // The inactive item's barcode fills nothing and opens the item picker instead; QTRY waits for
    // it to show.
    QTRY_VERIFY(issue->itemPicker()->isVisible());
    QCOMPARE(cell(issue, 0, StockGridModel::Product), QString());
    // The picker and the screen are closed so the keys of the next part go to the new screen.
    issue->itemPicker()->close();
    issue->close();

    // A typed text is looked up as it is: no quote makes it another barcode.
    StockIssue *next = openNew();
    goTo(next, 0, StockGridModel::Product);
    // The quoted text matches nothing, so it takes the same path as an unknown barcode: picker
    // open, cell empty.
    typeProduct(QStringLiteral("x' OR '1'='1"));
    QTRY_VERIFY(next->itemPicker()->isVisible());
    QCOMPARE(cell(next, 0, StockGridModel::Product), QString());
}

// What Ctrl+S refuses before any question.
void TestStockIssue::refusedSaves_data()
{
    QTest::addColumn<bool>("withParty");
    QTest::addColumn<QStringList>("barcodes");
    QTest::addColumn<QString>("message");
    QTest::newRow("no item") << true << QStringList() << "No item added";
    QTest::newRow("first line blank") << true << QStringList({"", "111"}) << "No item added";
    QTest::newRow("no party") << false << QStringList({"111"}) << "No ledger selected";
}

void TestStockIssue::refusedSaves()
{
    QFETCH(bool, withParty);
    QFETCH(QStringList, barcodes);
    StockIssue *issue = openNew();
    if (withParty)
        issue->slotLedgerSelected(m_party);
    goTo(issue, 0, StockGridModel::Product);
    for (const QString &code : barcodes) {
        if (code.isEmpty()) {
            issue->model()->appendBlankRows(1);
            goTo(issue, 1, StockGridModel::Product);
        } else {
            typeProduct(code);
        }
    }
    // The whole year file is dumped before the key and compared after, to show nothing was
    // written.
    const QString before = DatabaseProbe::dump(m_path);
    // Constructed with S, so any question that did appear would be answered Save; an empty title
    // list shows none was asked.
    DialogAnswerer answers(Qt::Key_S);
    press(Qt::Key_S, Qt::ControlModifier);
    // Compares the first error toast with the row's message column.
    QTEST(TestSupport::toastTexts(1).value(0), "message");
    QVERIFY(answers.titles.isEmpty());
    QCOMPARE(DatabaseProbe::dump(m_path), before);
    QVERIFY(CustomPrintManager::instance()->capturedJobs().isEmpty());
}

void TestStockIssue::discardQuestion()
{
    DialogAnswerer answers;
    StockIssue *issue = openNew();
    // QPointer becomes null once the screen is deleted, which is how the close is detected.
    QPointer<StockIssue> alive(issue);
    goTo(issue, 0, StockGridModel::Product);
    typeProduct(QStringLiteral("111"));
    // Esc on a screen with lines asks under the screen's own title; N keeps the lines and the
    // screen.
    answers.answer(QStringLiteral("STOCK ISSUE ENTRY"), Qt::Key_N);
    press(Qt::Key_Escape);
    QVERIFY(answers.asked.last().contains("Product list will be deleted."));
    QVERIFY(answers.asked.last().contains("Are you sure you want to continue?"));
    QVERIFY(alive && issue->isVisible());
    QCOMPARE(cell(issue, 0, StockGridModel::Product), QStringLiteral("SOAP"));
    // Y clears the grid to one blank row and releases SOAP's pending 1, but the screen stays open.
    answers.answer(QStringLiteral("STOCK ISSUE ENTRY"), Qt::Key_Y);
    press(Qt::Key_Escape);
    QVERIFY(alive && issue->isVisible());
    QCOMPARE(issue->model()->rowCount(), 1);
    QCOMPARE(cell(issue, 0, StockGridModel::Product), QString());
    QCOMPARE(Transaction::instance()->pendingSaleQuantity(m_soap.item.ID, m_soap.stock.ID), qint64(0));
    // Esc on an empty grid closes without a third question, so exactly two were asked.
    press(Qt::Key_Escape);
    QTRY_VERIFY(!alive);
    QCOMPARE(answers.titles.size(), 2);
}

// "Print" and Ctrl+P on a new issue save it first; nothing prints that is
// not stored.
void TestStockIssue::printKeyOfANewIssue_data()
{
    QTest::addColumn<bool>("controlP");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("stored");
    // answer is the key given to the SAVE question; stored tells whether SI-1 must exist
    // afterwards.
    QTest::newRow("dialog, Print") << false << int(Qt::Key_P) << true;
    QTest::newRow("Ctrl+P, Print") << true << int(Qt::Key_P) << true;
    QTest::newRow("Ctrl+P, Cancel") << true << int(Qt::Key_C) << false;
}

void TestStockIssue::printKeyOfANewIssue()
{
    QFETCH(bool, controlP);
    QFETCH(int, answer);
    QFETCH(bool, stored);
    StockIssue *issue = openNew();
    // Nothing on the grid: nothing to print.
    goTo(issue, 0, StockGridModel::Product);
    // Ctrl+P on an empty grid stops at the no-item check before any question or print.
    press(Qt::Key_P, Qt::ControlModifier);
    QVERIFY(TestSupport::toastTexts(1).contains(QStringLiteral("No item added")));
    QVERIFY(CustomPrintManager::instance()->capturedJobs().isEmpty());
    TestSupport::closeToasts();

    issue->slotLedgerSelected(m_party);
    goTo(issue, 0, StockGridModel::Product);
    typeProduct(QStringLiteral("222"));
    DialogAnswerer answers;
    answers.answer(SAVE_QUESTION, answer);
    // The dialog case reaches the same question through Ctrl+S and answers Print there.
    press(controlP ? Qt::Key_P : Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(answers.titles, QStringList{SAVE_QUESTION});
    const QList<PrintJob> jobs = CustomPrintManager::instance()->capturedJobs();
    // Print saves SI-1, prints one OIL row of 1 × 100.00 = 100.00 at M.R.P. 150.00 and moves on to
    // SI-2; Cancel stores nothing, prints nothing and keeps the OIL line.
    QCOMPARE(jobs.size(), stored ? 1 : 0);
    QCOMPARE(storedBill("SI-1", TransactionType::STOCK_ISSUE).ID > 0, stored);
    if (stored) {
        QCOMPARE(jobs.first().transactions.value(0).ENTRY_NO, QStringLiteral("SI-1"));
        QCOMPARE(jobs.first().rows.value(0), QStringList({"1", "OIL", "150.00", "1", "100.00", "100.00"}));
        QCOMPARE(issue->billNumber(), QStringLiteral("SI-2"));
    } else {
        QCOMPARE(cell(issue, 0, StockGridModel::Product), QStringLiteral("OIL"));
    }
}

// A posting that fails prints nothing and leaves the issue, its figures and
// its pending quantities on the screen.
void TestStockIssue::failedSaveKeepsTheIssue()
{
    StockIssue *issue = openNew();
    issue->slotLedgerSelected(m_party);
    goTo(issue, 0, StockGridModel::Product);
    typeProduct(QStringLiteral("111"));
    // SOAP's lot row is deleted after the line is in, which makes the posting fail.
    QVERIFY(DatabaseProbe::exec(m_path, QStringLiteral("DELETE FROM ITEMS_STOCK WHERE ID = %1").arg(m_soap.stock.ID)));
    // Save and Print are tried in turn; each reports failure, and the second runs on the screen as
    // the first left it.
    for (int key : {Qt::Key_S, Qt::Key_P}) {
        DialogAnswerer answers;
        save(answers, SAVE_QUESTION, key);
        QVERIFY(TestSupport::toastTexts(1).contains(QStringLiteral("Stock Issue Failed")));
        TestSupport::closeToasts();
    }
    // No account row of this type exists, nothing was printed, and the screen still holds SI-1
    // with SOAP at 100.00 and a pending 1.
    QCOMPARE(value(m_path, "SELECT COUNT(*) FROM ACCOUNT_TRANSACTIONS WHERE TRANSACTION_TYPE = 'StockIssue'"),
             QStringLiteral("0"));
    QVERIFY(CustomPrintManager::instance()->capturedJobs().isEmpty());
    QCOMPARE(cell(issue, 0, StockGridModel::Product), QStringLiteral("SOAP"));
    QCOMPARE(issue->billNumber(), QStringLiteral("SI-1"));
    QCOMPARE(issue->invoiceValue(), QStringLiteral("100.00"));
    QCOMPARE(Transaction::instance()->pendingSaleQuantity(m_soap.item.ID, m_soap.stock.ID), qint64(1));
}

// A stored issue of 5 from a lot now at 0: raised to 6 it is refused,
// lowered to 3 it is saved; the lot then holds 2 and the screen has closed.
void TestStockIssue::storedIssueLoweredFromAnEmptyLot()
{
    setSwitch(SettingKey::ENABLE_NEGATIVE_STOCK, "FALSE");
    // Issuing 5 from SOAP's lot of 5 leaves it at 0 before the screen opens.
    postIssue(QStringLiteral("SI-1"), {Fixtures::itemLine(m_soap, "5", "500.00")}, QStringLiteral("500.00"));
    QCOMPARE(lotBalance(m_path, m_soap.stock.ID), QStringLiteral("0"));
    StockIssue *issue = openStored(QStringLiteral("SI-1"));
    QPointer<StockIssue> alive(issue);
    // Counts the modified signal, which the save of the change must emit once.
    QSignalSpy modified(issue, &StockIssue::signalStockIssueModified);
    QCOMPARE(issue->headerLabel()->title(), QStringLiteral("MODIFY STOCK ISSUED ENTRY"));
    QCOMPARE(footerTexts(issue), QStringList({"Ctrl+S -> Modify", "Del -> Delete", "Ctrl + P -> Print"}));
    QCOMPARE(issue->billNumber(), QStringLiteral("SI-1"));
    QCOMPARE(lineField(issue, "name")->text(), m_party.LEDGER_NAME);
    QCOMPARE(lineField(issue, "remark")->text(), QStringLiteral("to the branch"));
    QCOMPARE(lineField(issue, "date")->text(), QStringLiteral("05/06/2024"));
    QCOMPARE(issue->model()->rowCount(), 1);
    QCOMPARE(cell(issue, 0, StockGridModel::Quantity), QStringLiteral("5"));
    QCOMPARE(issue->invoiceValue(), QStringLiteral("500.00"));
    // The stored issue is already in the party's balance.
    QCOMPARE(figure(issue, "Balance:"), QStringLiteral("500.00 Dr"));
    goTo(issue, 0, StockGridModel::Product);
    // Stock: reads 5/5 though the lot holds 0: the stored issue's own 5 counts as available, and
    // loading it sets no pending quantity.
    QCOMPARE(figure(issue, "Stock:"), QStringLiteral("5/5"));
    QCOMPARE(Transaction::instance()->pendingSaleQuantity(m_soap.item.ID, m_soap.stock.ID), qint64(0));

    goTo(issue, 0, StockGridModel::Quantity);
    // 6 exceeds the 5 available, lot 0 plus the stored 5, so it is refused and the cell keeps 5; 3
    // is accepted, 3 × 100 = 300.00, and the balance drops from 500.00 to 300.00 Dr.
    typeAndEnter(QStringLiteral("6"));
    QVERIFY(TestSupport::toastTexts(1).contains(REFUSED));
    QCOMPARE(cell(issue, 0, StockGridModel::Quantity), QStringLiteral("5"));
    QCOMPARE(currentCell(issue), QPoint(StockGridModel::Quantity, 0));
    typeAndEnter(QStringLiteral("3"));
    QCOMPARE(cell(issue, 0, StockGridModel::Quantity), QStringLiteral("3"));
    QCOMPARE(issue->invoiceValue(), QStringLiteral("300.00"));
    QCOMPARE(figure(issue, "Balance:"), QStringLiteral("300.00 Dr"));

    DialogAnswerer answers;
    save(answers, MODIFY_QUESTION, Qt::Key_S);
    QCOMPARE(answers.titles, QStringList{MODIFY_QUESTION});
    // Cancel is the default of a modification; no voucher without its opener.
    QVERIFY2(answers.asked.first().endsWith("Save Print Cancel"), qPrintable(answers.asked.first()));
    // Saving a change closes the screen; QTRY waits for it to be deleted.
    QTRY_VERIFY(!alive);
    QCOMPARE(modified.size(), 1);
    // The lot gets back the 2 no longer issued, 0 + 5 - 3 = 2, and the account row, stock row and
    // party debit are rewritten to 300.00 and -3.
    QCOMPARE(lotBalance(m_path, m_soap.stock.ID), QStringLiteral("2"));
    QCOMPARE(accountRow(m_path, "SI-1", "StockIssue"), QStringLiteral("%1 300.00 to the branch").arg(m_party.ID));
    QCOMPARE(stockRows(m_path, "SI-1", "StockIssue"), QStringLiteral("%1:-3").arg(m_soap.stock.ID));
    QCOMPARE(ledgerTotals(m_path, m_party.ID), QStringLiteral("300.00 0.00"));
    QCOMPARE(Transaction::instance()->pendingSaleQuantity(m_soap.item.ID, m_soap.stock.ID), qint64(0));
    VORNDAL_VERIFY_BALANCES();
    // The stored issue as it now stands was printed.
    const QList<PrintJob> jobs = CustomPrintManager::instance()->capturedJobs();
    // The print shows the issue as stored after the change, 3 × 100 = 300.00.
    QCOMPARE(jobs.size(), 1);
    QCOMPARE(jobs.first().rows, QList<QStringList>({{"1", "SOAP", "150.00", "3", "100.00", "300.00"}}));
    QCOMPARE(jobs.first().total, QStringLiteral("300.00"));
}

// Ctrl+P and "Print" on a stored issue print it as stored and keep the
// edits on the screen; Esc then closes at once.
void TestStockIssue::storedIssuePrintsAsStored()
{
    postIssue(QStringLiteral("SI-1"),
              {Fixtures::itemLine(m_soap, "2", "200.00"), Fixtures::itemLine(m_oil, "3", "300.00")},
              QStringLiteral("500.00"));
    // Kept so both print jobs can be checked against this stored row's ID.
    const AccountTransactionDelegate bill = storedBill("SI-1", TransactionType::STOCK_ISSUE);
    StockIssue *issue = openStored(QStringLiteral("SI-1"));
    QPointer<StockIssue> alive(issue);
    goTo(issue, 0, StockGridModel::Quantity);
    // SOAP raised to 4 on the screen only: 4 × 100 + 300 = 700.00, unsaved.
    typeAndEnter(QStringLiteral("4"));
    // Dumped so the two prints can be shown to write nothing to the year file.
    const QString before = DatabaseProbe::dump(m_path);
    // Ctrl+P prints once; the Print answer to the MODIFY question prints a second time.
    press(Qt::Key_P, Qt::ControlModifier);
    DialogAnswerer answers;
    save(answers, MODIFY_QUESTION, Qt::Key_P);
    const QList<PrintJob> jobs = CustomPrintManager::instance()->capturedJobs();
    QCOMPARE(jobs.size(), 2);
    for (const PrintJob &job : jobs) {
        QCOMPARE(job.kind, QStringLiteral("StockIssue"));
        QCOMPARE(job.transactions.size(), 1);
        QCOMPARE(job.transactions.first().ID, bill.ID);
        // Both jobs carry the stored 2 and 3 and total 500.00, not the screen's 4 and 700.00.
        QCOMPARE(job.rows, QList<QStringList>({{"1", "SOAP", "150.00", "2", "100.00", "200.00"},
                                               {"2", "OIL", "150.00", "3", "100.00", "300.00"}}));
        QCOMPARE(job.total, QStringLiteral("500.00"));
    }
    QCOMPARE(DatabaseProbe::dump(m_path), before);
    QVERIFY(alive && issue->isVisible());
    QCOMPARE(cell(issue, 0, StockGridModel::Quantity), QStringLiteral("4"));
    QCOMPARE(issue->invoiceValue(), QStringLiteral("700.00"));
    // Esc closes without asking although the edit was never saved, and SOAP's pending quantity is
    // released.
    press(Qt::Key_Escape);
    QTRY_VERIFY(!alive);
    QCOMPARE(answers.titles, QStringList{MODIFY_QUESTION});
    QCOMPARE(Transaction::instance()->pendingSaleQuantity(m_soap.item.ID, m_soap.stock.ID), qint64(0));
}

// What is printed is read back from the year file. An issue whose row or
// lines cannot be read back there (gone, or stored under another number by
// the file itself) prints nothing and says so by its number: it is not
// "No item added", and a new issue stays saved.
void TestStockIssue::issueThatCannotBeReadBackSaysSo_data()
{
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QString>("sql"); // run on the year file before the print
    QTest::addColumn<int>("answer");  // 0: Ctrl+P on the stored issue
    // The first three rows damage a stored SI-1 before it prints; the last makes a new SI-1's
    // stock lines land under another entry number as they are inserted.
    QTest::newRow("stored, its row gone, Ctrl+P")
        << true << "DELETE FROM ACCOUNT_TRANSACTIONS WHERE ENTRY_NO = 'SI-1' AND TRANSACTION_TYPE = 'StockIssue'" << 0;
    QTest::newRow("stored, its lines gone, Ctrl+P")
        << true << "DELETE FROM STOCK_TRANSACTIONS WHERE ENTRY_NO = 'SI-1'" << 0;
    QTest::newRow("stored, its lines gone, Print")
        << true << "DELETE FROM STOCK_TRANSACTIONS WHERE ENTRY_NO = 'SI-1'" << int(Qt::Key_P);
    // The trigger fires on each stock line inserted for SI-1 and renumbers it, so the account row
    // saves but no lines remain under SI-1 to read back.
    QTest::newRow("new, its lines renumbered as stored, Save")
        << false
        << "CREATE TRIGGER RENUMBER AFTER INSERT ON STOCK_TRANSACTIONS WHEN NEW.ENTRY_NO = 'SI-1' BEGIN UPDATE "
           "STOCK_TRANSACTIONS SET ENTRY_NO = 'SI-X' WHERE ID = NEW.ID; END"
        << int(Qt::Key_S);
}

void TestStockIssue::issueThatCannotBeReadBackSaysSo()
{
    QFETCH(bool, stored);
    QFETCH(QString, sql);
    QFETCH(int, answer);
    DialogAnswerer answers;
    StockIssue *issue = nullptr;
    if (stored) {
        postIssue(QStringLiteral("SI-1"), {Fixtures::itemLine(m_oil, "2", "200.00")}, QStringLiteral("200.00"));
        issue = openStored(QStringLiteral("SI-1"));
    } else {
        issue = openNew();
        issue->slotLedgerSelected(m_party);
        goTo(issue, 0, StockGridModel::Product);
        typeProduct(QStringLiteral("222"));
    }
    // The SQL runs after the screen has loaded, so the screen still shows its lines while the year
    // file no longer matches them.
    QVERIFY(DatabaseProbe::exec(m_path, sql));
    // Answer 0 means Ctrl+P on the stored issue; any other value answers the save question with
    // that key.
    if (answer == 0)
        press(Qt::Key_P, Qt::ControlModifier);
    else
        save(answers, stored ? MODIFY_QUESTION : SAVE_QUESTION, answer);
    QVERIFY(CustomPrintManager::instance()->capturedJobs().isEmpty());
    const QStringList errors = TestSupport::toastTexts(1);
    // The error list holds exactly this one message, so the no-item message does not appear with
    // it.
    QCOMPARE(errors, QStringList{QStringLiteral("SI-1 could not be read back for printing")});
    // For the new issue the save itself went through: success toast, an account row of 1 × 100 =
    // 100.00 with an empty remark, and the number moved to SI-2.
    if (!stored) {
        QVERIFY(TestSupport::toastTexts(0).contains(QStringLiteral("Stock Issued Successfully")));
        QCOMPARE(accountRow(m_path, "SI-1", "StockIssue"), QStringLiteral("%1 100.00 ").arg(m_party.ID));
        QCOMPARE(issue->billNumber(), QStringLiteral("SI-2"));
    }
}

// A line of a stored issue picked again from lot B: lot A gets its stock
// back, lot B gives it.
void TestStockIssue::storedIssueMovesToAnotherLot()
{
    // A second SOAP lot on barcode 112 holds 4; the posting then takes 2 from the first lot,
    // leaving it 3.
    const ItemStockDelegate lotB = addLot(m_soap, QStringLiteral("112"), QStringLiteral("4"));
    postIssue(QStringLiteral("SI-1"), {Fixtures::itemLine(m_soap, "2", "200.00")}, QStringLiteral("200.00"));
    StockIssue *issue = openStored(QStringLiteral("SI-1"));
    QPointer<StockIssue> alive(issue);
    // Typing over the filled product cell replaces its product.
    goTo(issue, 0, StockGridModel::Product);
    // Typing 112 over the filled product cell moves the line to lot B at quantity 1.
    typeAndEnter(QStringLiteral("112"));
    QCOMPARE(cell(issue, 0, StockGridModel::Quantity), QStringLiteral("1"));
    QCOMPARE(issue->model()->rowAt(0).stockId, lotB.ID);
    goTo(issue, 0, StockGridModel::Quantity);
    // Quantity 3 is held as pending against lot B only.
    typeAndEnter(QStringLiteral("3"));
    QCOMPARE(Transaction::instance()->pendingSaleQuantity(m_soap.item.ID, lotB.ID), qint64(3));
    DialogAnswerer answers;
    save(answers, MODIFY_QUESTION, Qt::Key_S);
    QTRY_VERIFY(!alive);
    // After the save lot A is back to 3 + 2 = 5, lot B is 4 - 3 = 1, and SI-1's only stock row is
    // lot B at -3.
    QCOMPARE(lotBalance(m_path, m_soap.stock.ID), QStringLiteral("5"));
    QCOMPARE(lotBalance(m_path, lotB.ID), QStringLiteral("1"));
    QCOMPARE(stockRows(m_path, "SI-1", "StockIssue"), QStringLiteral("%1:-3").arg(lotB.ID));
    VORNDAL_VERIFY_BALANCES();
}

// "Save & Receipt" is offered on a stored issue of a party other than the
// cash ledger while the receipt's opener is registered; it saves, closes
// the screen and opens the receipt over the screen's parent.
void TestStockIssue::saveAndReceipt_data()
{
    QTest::addColumn<bool>("registered");
    QTest::addColumn<bool>("cashParty");
    QTest::addColumn<bool>("offered");
    QTest::newRow("party, receipt registered") << true << false << true;
    QTest::newRow("no receipt yet") << false << false << false;
    QTest::newRow("cash ledger") << true << true << false;
}

void TestStockIssue::saveAndReceipt()
{
    QFETCH(bool, registered);
    QFETCH(bool, cashParty);
    QFETCH(bool, offered);
    QList<AccountTransactionDelegate> opened;
    QList<QWidget *> parents;
    if (registered) {
        // The lambda captures opened and parents by reference, records the bill and parent it is
        // called with, and returns nullptr so no screen opens; cleanup unregisters it.
        ScreenOpeners::registerOpener(OpenerName::RECEIPT_FOR_BILL,
                                      [&](QWidget *parent, const std::any &argument) -> QWidget * {
                                          if (const auto *b = ScreenOpeners::argumentAs<AccountTransactionDelegate>(
                                                  argument))
                                              opened << *b;
                                          parents << parent;
                                          return nullptr;
                                      });
    }
    if (cashParty)
        m_party = DBLedger::instance()->ledgerById(1);
    postIssue(QStringLiteral("SI-1"), {Fixtures::itemLine(m_oil, "2", "200.00")}, QStringLiteral("200.00"));
    // A new issue never offers it.
    StockIssue *fresh = openNew();
    fresh->slotLedgerSelected(m_party);
    goTo(fresh, 0, StockGridModel::Product);
    typeProduct(QStringLiteral("222"));
    DialogAnswerer answers;
    // C cancels the question, so the new issue is not saved; the check reads the question's text.
    save(answers, SAVE_QUESTION, Qt::Key_C);
    QVERIFY(!answers.asked.last().contains("Save & Receipt"));
    fresh->close();

    StockIssue *issue = openStored(QStringLiteral("SI-1"));
    QPointer<StockIssue> alive(issue);
    goTo(issue, 0, StockGridModel::Quantity);
    // 3 × 100 = 300.00 replaces the stored 200.00.
    typeAndEnter(QStringLiteral("3"));
    // R picks Save & Receipt when it is offered; otherwise C cancels, the screen stays open and
    // the opener is never called.
    save(answers, MODIFY_QUESTION, offered ? Qt::Key_R : Qt::Key_C);
    QCOMPARE(answers.asked.last().contains("Save & Receipt"), offered);
    if (!offered) {
        QVERIFY(opened.isEmpty());
        QVERIFY(alive);
        return;
    }
    // The opener is called once, over m_window, with the saved SI-1 at its new 300.00, and nothing
    // is printed.
    QTRY_VERIFY(!alive);
    QCOMPARE(opened.size(), 1);
    QCOMPARE(parents.value(0), m_window.get());
    QCOMPARE(opened.first().ENTRY_NO, QStringLiteral("SI-1"));
    QCOMPARE(opened.first().TRANSACTION_TYPE, QStringLiteral("StockIssue"));
    QCOMPARE(opened.first().AMOUNT, QStringLiteral("300.00"));
    QVERIFY(CustomPrintManager::instance()->capturedJobs().isEmpty());
}

// The printout as it leaves the printer, from the real screen.
void TestStockIssue::printedIssue()
{
    // QTemporaryDir removes its folder, with the PDFs in it, when it goes out of scope at the end
    // of the test.
    QTemporaryDir folder;
    PrintTarget::setTestOutput(folder.path(), 600);
    // PrintAtOnce writes a real file; cleanup puts capture mode back.
    CustomPrintManager::instance()->setJobHandling(CustomPrintManager::JobHandling::PrintAtOnce);
    // 12346 × 100 = 1234600.00 and a total of 1234800.00 must print as plain digits; the e+ check
    // catches exponent notation.
    postIssue(QStringLiteral("SI-1"),
              {Fixtures::itemLine(m_soap, "2", "200.00"), Fixtures::itemLine(m_oil, "12346", "1234600.00")},
              QStringLiteral("1234800.00"));
    StockIssue *issue = openStored(QStringLiteral("SI-1"));
    // Comparing lastPrintedFile before and after the key shows this print wrote a new file.
    const QString before = CustomPrintManager::instance()->lastPrintedFile();
    press(Qt::Key_P, Qt::ControlModifier);
    const QString pdf = CustomPrintManager::instance()->lastPrintedFile();
    QVERIFY(!pdf.isEmpty() && pdf != before);
    PrintTest::keepCopy(pdf);
    const QString words = PrintTest::pdfWords(pdf);
    for (const char *expected : {"Stock Issue Report", "SOAP", "OIL", "12346", "1234600.00", "1234800.00"})
        QVERIFY2(words.contains(QLatin1String(expected)),
                 qPrintable(QStringLiteral("%1 missing in: %2").arg(expected, words)));
    QVERIFY(!words.contains(QLatin1String("e+")));
    // Any layout fault found in the PDF fails the comparison with an empty list.
    QCOMPARE(PrintTest::layoutFaults(pdf), QStringList());
    issue->close();
}

// At the display factor the program sets for each screen size.
void TestStockIssue::screenshots()
{
    // A party with a long name, so the header field shows how long text fits.
    const LedgerDelegate party = Fixtures::makeLedger(QStringLiteral("SRI GANESH GENERAL STORES"));
    postIssue(QStringLiteral("SI-1"),
              {Fixtures::itemLine(m_soap, "2", "200.00"), Fixtures::itemLine(m_oil, "3", "300.00")},
              QStringLiteral("500.00"));
    // Both display factors are set in turn; the suffix keeps each factor's images apart.
    for (const QString &factor : {QStringLiteral("0.71"), QStringLiteral("1")}) {
        setSetting(SettingKey::DISPLAY_RESOLUTION_FACTOR, factor, QString());
        const QString suffix = factor == "1" ? QStringLiteral("_scale1") : QStringLiteral("_scale071");
        StockIssue *issue = openNew();
        issue->slotLedgerSelected(party);
        lineField(issue, "remark")->setText(QStringLiteral("SAMPLES FOR THE KOCHI BRANCH"));
        goTo(issue, 0, StockGridModel::Product);
        for (const char *code : {"111", "222", "222"})
            typeProduct(QString::fromLatin1(code));
        goTo(issue, 1, StockGridModel::Quantity);
        typeAndEnter(QStringLiteral("12"));
        goTo(issue, 1, StockGridModel::Product);
        TestSupport::saveScreenshots(issue, QStringLiteral("stock_issue") + suffix);
        issue->close();
        // Lets the closing screen go before the next one opens at the same factor.
        QApplication::processEvents();

        StockIssue *stored = openStored(QStringLiteral("SI-1"));
        goTo(stored, 0, StockGridModel::Product);
        TestSupport::saveScreenshots(stored, QStringLiteral("stock_issue_modify") + suffix);
        // At each factor the first grid column must end up wider than the second.
        QVERIFY(stored->grid()->columnWidth(0) > stored->grid()->columnWidth(1));
        stored->close();
        QApplication::processEvents();
    }
}

VORNDAL_TEST_MAIN_WIDGETS(TestStockIssue)
#include "tst_stockissue.moc"
