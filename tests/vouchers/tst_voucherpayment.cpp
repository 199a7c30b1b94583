/*
 * Drives the payment voucher screen through key presses against a year database opened fresh for
 * each test, then checks what each save left behind: stored rows, bill settlement, ledger totals
 * and running balances. A voucher opens in one of three ways: new, against a purchase bill, or
 * over stored rows to modify them. The tests walk its grid with Enter, the arrow keys and the
 * ledger picker, and answer its dialogs through DialogAnswerer by title. Print jobs are captured
 * in memory, so the tests can read back what a save printed. A few tests skip the screen and use
 * VoucherSaving::collect on a bare model, DueBillsScreen on its own, or the grid delegate's text
 * fitting at a small screen size. init must run before each test and cleanup after it, because the
 * print handling, clock and window they set are shared by every test.
 */
#include "BillDueModel.h"
#include "Clock.h"
#include "DrawItemDelegate.h"
#include "CustomPrintManager.h"
#include "DueBillsScreen.h"
#include "FooterWidget.h"
#include "HeaderLabel.h"
#include "Platform.h"
#include "PrintTarget.h"
#include "SettingsAccess.h"
#include "PrintTestSupport.h"
#include "ReadFailure.h"
#include "VoucherCompanyPanel.h"
#include "VoucherPayment.h"
#include "VoucherPaymentModel.h"
#include "VoucherReceipt.h"
#include "VoucherSaving.h"
#include "VoucherTestSupport.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace VoucherTest;
using TestSupport::DialogAnswerer;
using TestSupport::toastTexts;

// The payment voucher driven by keys: against a bill, new with the bills
// picker, Enter walk, questions, saving, printing and modifying a stored
// voucher, each save checked against the stored rows and balances.
class TestVoucherPayment : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void againstAPurchaseSettlesIt();
    void moreThanTheDueIsRefused();
    void newVoucherPicksTheSuppliersBill();
    void leavingTheBillsPicker();
    void anExpenseTakesNoBill();
    void aCashLedgerTwiceStaysOneRow();
    void leaving_data();
    void leaving();
    void bothSidesZeroAsks();
    void saveAndPrintStartsTheNextVoucher();
    void aFailedPostKeepsTheVoucher();
    void aLedgerGoneRefusesTheSave();
    void nothingSavedWithoutAParty();
    void modifyChangesTheAmount();
    void modifyMovesTheRowToAnotherLedger();
    void cancelKeepsTheVoucher();
    void billRefused_data();
    void billRefused();
    void aBillWithoutItsIdIsNotLookedUpByNumber();
    void billsDueThatCannotBeReadSaySo();
    void aBillWhoseLedgerWentIsNotProposed();
    void stateLineOnlyForAKnownState();
    void modifyRefused_data();
    void modifyRefused();
    void modifyPrintsOnlyWithCtrlP();
    void printedVoucher();
    void amountsAreNeverCutAtTheSmallScreen_data();
    void amountsAreNeverCutAtTheSmallScreen();

private:
    VoucherPayment *openNew();
    VoucherPayment *openFor(const AccountTransactionDelegate &bill);
    // From a voucher whose grid balances, Enter to the narration and the
    // save dialog answered with the key.
    // True when the save dialog came (as asked, into *asked).
    bool saveWith(VoucherScreen *voucher, const QString &dialogTitle, int key, QString *asked = nullptr);

    // Path of the year database returned by openYear. DatabaseProbe, totalsOf and settledOf read
    // and change it directly, under the open screens.
    QString m_path;
    // Parent of every voucher opened here. cleanup resets it only after closeScreens, so the
    // screens are closed while their parent still exists.
    std::unique_ptr<QWidget> m_window;
    // Fixed clock for the test, made in init and released in cleanup.
    // saveAndPrintStartsTheNextVoucher moves the time again with Clock::setFixed.
    std::unique_ptr<TestSupport::ClockPin> m_clock;
    // Supplier ledger in the sundry creditors group that purchase bills are raised on. Its ID is
    // what totalsOf and the ledger deletions in the tests use.
    LedgerDelegate m_supplier;
    // Expenses ledger. Picking it never opens the bills picker, so it is the party for payments
    // made without a bill.
    LedgerDelegate m_rent;
};

void TestVoucherPayment::init()
{
    // Every new voucher takes its date from this moment, and a plain save stamps it into
    // TIMESTAMP, as againstAPurchaseSettlesIt checks in milliseconds.
    m_clock = std::make_unique<TestSupport::ClockPin>(TestSupport::indiaTime(2024, 6, 15, 10));
    m_path = openYear();
    m_supplier = Fixtures::makeLedger(QStringLiteral("RAM TRADERS"), LedgerGroupName::SUNDRY_CREDITORS);
    m_rent = Fixtures::makeLedger(QStringLiteral("SHOP RENT"), LedgerGroupName::EXPENSES);
    m_window = mainWindowStandIn();
    // Capture-only handling keeps print jobs in a list instead of sending them anywhere, so tests
    // can read them with capturedJobs. Clearing the list first makes a count of 1 mean one job
    // from this test alone.
    CustomPrintManager::instance()->setJobHandling(CustomPrintManager::JobHandling::CaptureOnly);
    CustomPrintManager::instance()->clearCapturedJobs();
}

void TestVoucherPayment::cleanup()
{
    // Screens close before the window is reset, while their parent still exists.
    closeScreens();
    m_window.reset();
    m_clock.reset();
    // Undoes the output folder set by printedVoucher and goes back to preview printing, so one
    // test's print setup does not reach the next.
    PrintTarget::clearTestOutput();
    CustomPrintManager::instance()->setJobHandling(CustomPrintManager::JobHandling::Preview);
}

VoucherPayment *TestVoucherPayment::openNew()
{
    // showActive shows the screen and makes it active, so the key presses that follow reach its
    // table.
    return showActive(new VoucherPayment(m_window.get()));
}

VoucherPayment *TestVoucherPayment::openFor(const AccountTransactionDelegate &bill)
{
    // The screen fills the party row from the bill it is given. A bill it cannot find closes the
    // screen instead, as billRefused shows.
    return showActive(new VoucherPayment(bill, m_window.get()));
}

bool TestVoucherPayment::saveWith(VoucherScreen *voucher, const QString &dialogTitle, int key, QString *asked)
{
    // Forwards unchanged to VoucherTest::saveWith. It returns true only when the save dialog
    // appeared and was answered with the key.
    return VoucherTest::saveWith(voucher, dialogTitle, key, asked);
}

void TestVoucherPayment::againstAPurchaseSettlesIt()
{
    // The bill is for 1000.00 with -400.00 given as the fourth value. The voucher below offers
    // 1000.00 - 400.00 = 600.00 as the amount still due.
    const AccountTransactionDelegate bill =
        purchaseBill(m_supplier, QStringLiteral("P/E-1"), QStringLiteral("1000.00"), QStringLiteral("-400.00"), at(2));
    // The bill's own amount is stored negative: a credit on the supplier.
    QCOMPARE(bill.AMOUNT, QStringLiteral("-1000.00"));
    VoucherPayment *voucher = openFor(bill);
    QCOMPARE(voucher->headerLabel()->title(), QStringLiteral("PAYMENT"));
    QCOMPARE(cell(voucher, 0, 0), QStringLiteral("RAM TRADERS"));
    // The party's debit starts at the amount still due, not the bill's full amount. Amount cells
    // carry a leading space.
    QCOMPARE(cell(voucher, 0, 2), QStringLiteral(" 600.00"));
    QCOMPARE(voucher->model()->rowInfo(0).AMOUNT, QStringLiteral("600.00"));
    QCOMPARE(voucher->narrationEdit()->text(), QStringLiteral("A/ST P/E-1"));
    QCOMPARE(voucher->debitTotalLabel()->text(), QStringLiteral(" 600.00"));
    QCOMPARE(voucher->companyPanel()->numberText(), QStringLiteral("PV-1"));
    // The cash row is where the operator starts.
    QCOMPARE(voucher->model()->rowCount(), 2);
    // The cursor starts on the ledger column of the cash row, ready for the pick.
    QCOMPARE(cursorOf(voucher), QPoint(0, 1));
    QVERIFY(pickLedger(voucher, QStringLiteral("CASH")));
    // Picking cash fills its credit with the sum that balances the debit, and the cursor moves on
    // to that credit cell, column 3.
    QCOMPARE(cell(voucher, 1, 3), QStringLiteral(" 600.00"));
    QCOMPARE(cursorOf(voucher), QPoint(3, 1));
    QCOMPARE(voucher->creditTotalLabel()->text(), QStringLiteral(" 600.00"));
    TestSupport::saveScreenshots(voucher, QStringLiteral("payment_against_bill"));

    // One emission is expected per completed save.
    QSignalSpy stored(voucher, &VoucherScreen::signalBalanceModified);
    // QPointer turns null when the screen is deleted, so a plain Save (key S) is seen closing the
    // voucher.
    QPointer<VoucherPayment> open(voucher);
    QVERIFY(saveWith(voucher, QStringLiteral("SAVE PAYMENT"), Qt::Key_S));
    QTRY_VERIFY(!open);
    QCOMPARE(stored.size(), 1);

    // The party's row is stored as a positive debit and the cash row as a negative credit. Both
    // rows carry the bill's number.
    QCOMPARE(storedLines(QStringLiteral("PV-1")),
             (QStringList{"RAM TRADERS 600.00 P/E-1", "CASH -600.00 P/E-1"}));
    QCOMPARE(voucherRows(QStringLiteral("PV-1")).first().REMARK, QStringLiteral("A/ST P/E-1"));
    QCOMPARE(voucherRows(QStringLiteral("PV-1")).first().TIMESTAMP, TestSupport::indiaTime(2024, 6, 15, 10).toMSecsSinceEpoch());
    // The bill now reads as settled at its full -1000.00: the 400.00 before plus this 600.00.
    QCOMPARE(settledOf(m_path, QStringLiteral("P/E-1")), QStringLiteral("-1000.00"));
    // Supplier totals are 600.00 debit from this payment against the 1000.00 credit of the
    // purchase. Ledger ID 1 is cash(), as nothingSavedWithoutAParty shows, and it has paid out the
    // 600.00.
    QCOMPARE(totalsOf(m_path, m_supplier.ID), (QStringList{"600.00", "1000.00"}));
    QCOMPARE(totalsOf(m_path, 1), (QStringList{"0.00", "600.00"}));
    VORNDAL_VERIFY_BALANCES();

    // The supplier has nothing left to settle.
    VoucherPayment *next = openNew();
    QVERIFY(pickLedger(next, QStringLiteral("RAM")));
    // The picker opens only after the ledger pick has been handled, hence the waiting compare.
    QTRY_COMPARE(openScreens<DueBillsScreen>().size(), 1);
    DueBillsScreen *bills = openScreens<DueBillsScreen>().first();
    QCOMPARE(bills->model()->rowCount(), 1);
    // With the only bill settled, the picker offers nothing but its "No Bill" row.
    QCOMPARE(bills->model()->index(0, 0).data().toString(), QStringLiteral("No Bill"));
}

void TestVoucherPayment::moreThanTheDueIsRefused()
{
    const AccountTransactionDelegate bill =
        purchaseBill(m_supplier, QStringLiteral("P/E-1"), QStringLiteral("1000.00"), QStringLiteral("-400.00"), at(2));
    VoucherPayment *voucher = openFor(bill);
    // Up from the cash row to the party's amount.
    press(voucher->table(), Qt::Key_Up);
    press(voucher->table(), Qt::Key_Right);
    press(voucher->table(), Qt::Key_Right);
    QCOMPARE(cursorOf(voucher), QPoint(2, 0));
    // 700 is more than the 600.00 due. The toast says so, and the totals stay at 600.00 (60000
    // paise), so the typed value is not taken.
    typeAmount(voucher, QStringLiteral("700"));
    QTRY_VERIFY(toastTexts(1).contains(QStringLiteral("Amount exceeds bill payment amount")));
    QCOMPARE(voucher->debitTotalLabel()->text(), QStringLiteral(" 600.00"));
    QCOMPARE(voucher->debitTotalPaise(), 60000);
    QCOMPARE(cursorOf(voucher), QPoint(2, 0));
    TestSupport::closeToasts();

    // Enter on that cell is refused again with its own message. The cursor stays and no row is
    // added.
    press(voucher->table(), Qt::Key_Return);
    QCOMPARE(toastTexts(1), QStringList{"Amount exceeds payment due"});
    QCOMPARE(cursorOf(voucher), QPoint(2, 0));
    QCOMPARE(voucher->model()->rowCount(), 2);

    // Back within the due, the walk goes on.
    TestSupport::closeToasts();
    // 599.99 is within the due. The total follows it, and Enter moves to the cash row's ledger
    // cell.
    typeAmount(voucher, QStringLiteral("599.99"));
    QCOMPARE(voucher->debitTotalLabel()->text(), QStringLiteral(" 599.99"));
    press(voucher->table(), Qt::Key_Return);
    QCOMPARE(cursorOf(voucher), QPoint(0, 1));
    QVERIFY(toastTexts(1).isEmpty());
}

void TestVoucherPayment::newVoucherPicksTheSuppliersBill()
{
    // Two bills are open on the supplier: 600.00 is left on the first, and the second is due in
    // full at 250.50 (no amount paid given).
    purchaseBill(m_supplier, QStringLiteral("P/E-1"), QStringLiteral("1000.00"), QStringLiteral("-400.00"), at(2));
    purchaseBill(m_supplier, QStringLiteral("P/E-2"), QStringLiteral("250.50"), QString(), at(3));
    VoucherPayment *voucher = openNew();
    // A new voucher takes the first number of the series and the pinned clock's date.
    QCOMPARE(voucher->companyPanel()->numberText(), QStringLiteral("PV-1"));
    QCOMPARE(voucher->companyPanel()->dateText(), QStringLiteral("15/06/2024"));
    QVERIFY(TestSupport::labelTexts(voucher).contains(QStringLiteral("PAYMENT VOUCHER (FY: 01/04/2024-31/03/2025)")));
    QVERIFY(TestSupport::labelTexts(voucher).contains(QStringLiteral("SHREE TRADERS")));
    // The list is checked for emptiness first, so that first() below is never called on an empty
    // list.
    QVERIFY(!voucher->footerWidget()->findChildren<QPushButton *>().isEmpty());
    QCOMPARE(voucher->footerWidget()->findChildren<QPushButton *>().first()->text(), QStringLiteral("Enter -> Save"));

    QVERIFY(pickLedger(voucher, QStringLiteral("RAM")));
    QTRY_COMPARE(openScreens<DueBillsScreen>().size(), 1);
    DueBillsScreen *bills = openScreens<DueBillsScreen>().first();
    QCOMPARE(bills->headerLabel()->title(), QStringLiteral("BILLS"));
    QStringList listed;
    // Each listed entry joins the bill column and the amount column, as "P/E-1" + " 600.00 Cr".
    // The space comes from the amount text.
    for (int row = 0; row < bills->model()->rowCount(); ++row)
        listed << bills->model()->index(row, 0).data().toString() + bills->model()->index(row, 1).data().toString();
    // Both open bills are listed with the amount still due, and the "No Bill" row comes last.
    QCOMPARE(listed, (QStringList{"P/E-1 600.00 Cr", "P/E-2 250.50 Cr", "No Bill 0.00 Cr"}));
    TestSupport::saveScreenshots(bills, QStringLiteral("payment_bills_due"));

    // Down moves from the first bill to the second, and Enter picks it and closes the picker.
    press(bills->table(), Qt::Key_Down);
    press(bills->table(), Qt::Key_Return);
    QTRY_VERIFY(openScreens<DueBillsScreen>().isEmpty());
    // The picked bill sets the voucher's bill, the narration and the party's debit of 250.50, with
    // the cursor left on that amount.
    QCOMPARE(voucher->bill().ENTRY_NO, QStringLiteral("P/E-2"));
    QCOMPARE(voucher->narrationEdit()->text(), QStringLiteral("A/ST P/E-2"));
    QCOMPARE(cell(voucher, 0, 2), QStringLiteral(" 250.50"));
    QCOMPARE(cursorOf(voucher), QPoint(2, 0));

    // Another party drops the bill and the narration it gave.
    press(voucher->table(), Qt::Key_Left);
    press(voucher->table(), Qt::Key_Left);
    // Choosing the expense ledger on the party row clears the bill and the narration the bill
    // gave, and no picker opens.
    QVERIFY(pickLedger(voucher, QStringLiteral("SHOP RENT")));
    QVERIFY(openScreens<DueBillsScreen>().isEmpty());
    QCOMPARE(voucher->bill().ENTRY_NO, QString());
    QCOMPARE(voucher->narrationEdit()->text(), QString());
}

void TestVoucherPayment::leavingTheBillsPicker()
{
    // A single open bill, so the picker holds that bill and the "No Bill" row.
    purchaseBill(m_supplier, QStringLiteral("P/E-1"), QStringLiteral("1000.00"), QString(), at(2));
    QPointer<VoucherPayment> voucher = openNew();
    QVERIFY(pickLedger(voucher, QStringLiteral("RAM")));
    QTRY_COMPARE(openScreens<DueBillsScreen>().size(), 1);
    QPointer<DueBillsScreen> bills = openScreens<DueBillsScreen>().first();
    // These spies tell whether the picker ended with a bill or without one.
    QSignalSpy picked(bills.data(), &DueBillsScreen::signalBillSelected);
    QSignalSpy none(bills.data(), &DueBillsScreen::signalNoBillSelected);
    // Esc first ends a search, as in every list; the next one leaves at
    // once, without a question.
    QTest::keyClicks(bills->table(), QStringLiteral("P/E"));
    QVERIFY(bills->table()->isSearchActive());
    press(bills->table(), Qt::Key_Escape);
    QVERIFY(bills && bills->isVisible());
    QVERIFY(!bills->table()->isSearchActive());
    QCOMPARE(none.size(), 0);
    // Any dialog would be answered No. The empty asked list below proves the second Esc left
    // without a question.
    DialogAnswerer answers(Qt::Key_N);
    press(bills->table(), Qt::Key_Escape);
    QTRY_VERIFY(!bills);
    QCOMPARE(answers.asked, QStringList());
    // Leaving the picker counts once as "no bill selected", and it closes the voucher as well.
    QCOMPARE(none.size(), 1);
    QCOMPARE(picked.size(), 0);
    // The voucher goes with it.
    QTRY_VERIFY(!voucher);
    QVERIFY(voucherRows(QStringLiteral("PV-1")).isEmpty());
}

void TestVoucherPayment::anExpenseTakesNoBill()
{
    VoucherPayment *voucher = openNew();
    QVERIFY(pickLedger(voucher, QStringLiteral("SHOP RENT")));
    QVERIFY(openScreens<DueBillsScreen>().isEmpty());
    // With no bill, the cursor goes straight to the party's debit, which starts at 0.00.
    QCOMPARE(cursorOf(voucher), QPoint(2, 0));
    QCOMPARE(cell(voucher, 0, 2), QStringLiteral(" 0.00"));
    typeAmount(voucher, QStringLiteral("1500"));
    // Totals show with thousands separators.
    QCOMPARE(voucher->debitTotalLabel()->text(), QStringLiteral(" 1,500.00"));
    press(voucher->table(), Qt::Key_Return);
    QCOMPARE(cursorOf(voucher), QPoint(0, 1));
    // The cash pick fills its credit with the whole 1,500.00 debit.
    QVERIFY(pickLedger(voucher, QStringLiteral("CASH")));
    QCOMPARE(cell(voucher, 1, 3), QStringLiteral(" 1,500.00"));

    // A cash row larger than the payment is told, and Enter goes nowhere.
    typeAmount(voucher, QStringLiteral("1600"));
    QTRY_VERIFY(toastTexts(1).contains(QStringLiteral("Amount exceeds payment amount")));
    TestSupport::closeToasts();
    press(voucher->table(), Qt::Key_Return);
    // The second Enter gives the same toast. The cursor stays on the credit cell and focus does
    // not move to the narration.
    QCOMPARE(toastTexts(1), QStringList{"Amount exceeds payment amount"});
    QCOMPARE(cursorOf(voucher), QPoint(3, 1));
    QVERIFY(!voucher->narrationEdit()->hasFocus());

    // Less than the payment: Enter appends the next cash row once.
    typeAmount(voucher, QStringLiteral("1000"));
    press(voucher->table(), Qt::Key_Return);
    // 1000 of the 1500 leaves 500 still to cover, so Enter adds a third row and moves to its
    // ledger cell.
    QCOMPARE(voucher->model()->rowCount(), 3);
    QCOMPARE(cursorOf(voucher), QPoint(0, 2));
    // Back up to the cash credit, then Enter again: no fourth row is added, and the cursor returns
    // to the blank row already there.
    press(voucher->table(), Qt::Key_Up);
    press(voucher->table(), Qt::Key_Right);
    press(voucher->table(), Qt::Key_Right);
    press(voucher->table(), Qt::Key_Right);
    press(voucher->table(), Qt::Key_Return);
    QCOMPARE(voucher->model()->rowCount(), 3);
    QCOMPARE(cursorOf(voucher), QPoint(0, 2));
}

void TestVoucherPayment::aCashLedgerTwiceStaysOneRow()
{
    // A second cash-in-hand ledger, so the same cash ledger can be picked on two rows.
    Fixtures::makeLedger(QStringLiteral("PETTY CASH"), LedgerGroupName::CASH_IN_HAND);
    VoucherPayment *voucher = openNew();
    QVERIFY(pickLedger(voucher, QStringLiteral("SHOP RENT")));
    typeAmount(voucher, QStringLiteral("1000"));
    press(voucher->table(), Qt::Key_Return);
    QVERIFY(pickLedger(voucher, QStringLiteral("PETTY")));
    typeAmount(voucher, QStringLiteral("600"));
    press(voucher->table(), Qt::Key_Return);
    // 600 of the 1000 leaves 400 open, so Enter starts a third row.
    QCOMPARE(cursorOf(voucher), QPoint(0, 2));
    // Picking the same ledger again on the new row folds it into the existing one. The row count
    // drops back to 2, and the cursor goes to that row's credit, which keeps its 600.00.
    QVERIFY(pickLedger(voucher, QStringLiteral("PETTY")));
    QCOMPARE(voucher->model()->rowCount(), 2);
    QCOMPARE(cursorOf(voucher), QPoint(3, 1));
    QCOMPARE(cell(voucher, 1, 3), QStringLiteral(" 600.00"));
}

void TestVoucherPayment::leaving_data()
{
    QTest::addColumn<bool>("withParty");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("closes");
    // Without a party, Esc closes without asking, so the Y answer is never used. With a party it
    // asks, and only Y closes.
    QTest::newRow("nothing entered") << false << int(Qt::Key_Y) << false << true;
    QTest::newRow("party, No") << true << int(Qt::Key_N) << true << false;
    QTest::newRow("party, Yes") << true << int(Qt::Key_Y) << true << true;
}

void TestVoucherPayment::leaving()
{
    QFETCH(bool, withParty);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, closes);
    QPointer<VoucherPayment> voucher = openNew();
    if (withParty)
        QVERIFY(pickLedger(voucher, QStringLiteral("SHOP RENT")));
    // The answer is registered for dialogs titled "PAYMENT". The asked list records every question
    // text shown.
    DialogAnswerer answers;
    answers.answer(QStringLiteral("PAYMENT"), answer);
    press(voucher->table(), Qt::Key_Escape);
    QCOMPARE(answers.asked.size(), asked ? 1 : 0);
    if (asked)
        QVERIFY(answers.asked.first().startsWith(
            "PAYMENT: Payment voucher details will be deleted.\n\nAre you sure you want to continue?"));
    if (closes)
        QTRY_VERIFY(!voucher);
    else
        QVERIFY(voucher && voucher->isVisible());
}

void TestVoucherPayment::bothSidesZeroAsks()
{
    QPointer<VoucherPayment> voucher = openNew();
    // A party is picked but its amount is left at zero, so both totals are zero.
    QVERIFY(pickLedger(voucher, QStringLiteral("SHOP RENT")));
    {
        // The answerer lives inside this block, so it is destroyed before the second one is made
        // below.
        DialogAnswerer answers;
        answers.answer(QStringLiteral("PAYMENT ERROR"), Qt::Key_N);
        press(voucher->table(), Qt::Key_Return);
        QCOMPARE(answers.asked.size(), 1);
        QVERIFY(answers.asked.first().startsWith(
            "PAYMENT ERROR: Debit and Credit can not be 0.\n\nPress 'Y' to close this transasction."));
    }
    QVERIFY(voucher && voucher->isVisible());
    DialogAnswerer answers;
    answers.answer(QStringLiteral("PAYMENT ERROR"), Qt::Key_Y);
    // Y to the same question closes the voucher with nothing stored.
    press(voucher->table(), Qt::Key_Return);
    QTRY_VERIFY(!voucher);
    QVERIFY(voucherRows(QStringLiteral("PV-1")).isEmpty());
}

// Each voucher is dated when it is saved; Save & Print starts the next one.
void TestVoucherPayment::saveAndPrintStartsTheNextVoucher()
{
    // The clock is set just before midnight while the voucher is entered, then moved past midnight
    // before saving. The stored TIMESTAMP and the printed date must show the moment of the save,
    // not the moment of opening.
    Clock::setFixed(TestSupport::indiaTime(2024, 6, 15, 23, 58));
    VoucherPayment *voucher = openNew();
    QVERIFY(pickLedger(voucher, QStringLiteral("SHOP RENT")));
    typeAmount(voucher, QStringLiteral("250.75"));
    press(voucher->table(), Qt::Key_Return);
    QVERIFY(pickLedger(voucher, QStringLiteral("CASH")));
    voucher->narrationEdit()->setText(QStringLiteral("June rent"));
    Clock::setFixed(TestSupport::indiaTime(2024, 6, 16, 0, 5));
    // Key P answers the save dialog with Save & Print.
    QVERIFY(saveWith(voucher, QStringLiteral("SAVE PAYMENT"), Qt::Key_P));

    QCOMPARE(storedLines(QStringLiteral("PV-1")), (QStringList{"SHOP RENT 250.75", "CASH -250.75"}));
    QCOMPARE(voucherRows(QStringLiteral("PV-1")).first().TIMESTAMP,
             TestSupport::indiaTime(2024, 6, 16, 0, 5).toMSecsSinceEpoch());
    const QList<PrintJob> jobs = CustomPrintManager::instance()->capturedJobs();
    QCOMPARE(jobs.size(), 1);
    QCOMPARE(jobs.first().kind, QStringLiteral("VoucherPayment"));
    // Each printed row holds a serial, the ledger, a balance text, and the amount in the debit or
    // credit place, with the other place empty.
    QCOMPARE(jobs.first().rows, (QList<QStringList>{{"1", "SHOP RENT", "0.00 Dr", "250.75", ""},
                                                    {"2", "CASH", "0.00 Dr", "", "250.75"}}));
    QCOMPARE(jobs.first().total, QStringLiteral("250.75"));
    QCOMPARE(jobs.first().voucherDate, QStringLiteral("16/06/2024"));
    QCOMPARE(jobs.first().voucherNumber, QStringLiteral("PV-1"));
    QCOMPARE(jobs.first().remark, QStringLiteral("June rent"));

    // The screen stays for the next voucher, numbered and dated anew.
    QVERIFY(voucher->isVisible());
    // After Save & Print the screen resets for the next voucher: the next number, the current
    // date, one blank row, no narration and no bill (ID -1).
    QCOMPARE(voucher->companyPanel()->numberText(), QStringLiteral("PV-2"));
    QCOMPARE(voucher->companyPanel()->dateText(), QStringLiteral("16/06/2024"));
    QCOMPARE(voucher->model()->rowCount(), 1);
    QCOMPARE(cell(voucher, 0, 0), QString());
    QCOMPARE(cursorOf(voucher), QPoint(0, 0));
    QCOMPARE(voucher->narrationEdit()->text(), QString());
    QCOMPARE(voucher->debitTotalLabel()->text(), QString());
    QCOMPARE(voucher->bill().ID, qint64(-1));

    QVERIFY(pickLedger(voucher, QStringLiteral("SHOP RENT")));
    typeAmount(voucher, QStringLiteral("10"));
    press(voucher->table(), Qt::Key_Return);
    QVERIFY(pickLedger(voucher, QStringLiteral("CASH")));
    QPointer<VoucherPayment> open(voucher);
    // Key S saves and closes, unlike P above.
    QVERIFY(saveWith(voucher, QStringLiteral("SAVE PAYMENT"), Qt::Key_S));
    QTRY_VERIFY(!open);
    QCOMPARE(storedLines(QStringLiteral("PV-2")), (QStringList{"SHOP RENT 10.00", "CASH -10.00"}));
    // Rent's debit adds both vouchers: 250.75 + 10.00 = 260.75. Cash's credit is the same.
    QCOMPARE(totalsOf(m_path, m_rent.ID), (QStringList{"260.75", "0.00"}));
    QCOMPARE(totalsOf(m_path, 1), (QStringList{"0.00", "260.75"}));
    VORNDAL_VERIFY_BALANCES();
}

void TestVoucherPayment::aFailedPostKeepsTheVoucher()
{
    const AccountTransactionDelegate bill =
        purchaseBill(m_supplier, QStringLiteral("P/E-1"), QStringLiteral("1000.00"), QString(), at(2));
    VoucherPayment *voucher = openFor(bill);
    QVERIFY(pickLedger(voucher, QStringLiteral("CASH")));
    // The trigger aborts any insert of a Payment row, so the save fails inside the database.
    QVERIFY(DatabaseProbe::exec(m_path, QStringLiteral("CREATE TRIGGER refuse_payment BEFORE INSERT ON "
                                                       "ACCOUNT_TRANSACTIONS WHEN NEW.TRANSACTION_TYPE = 'Payment' "
                                                       "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    // The database's full dump before and after the failed save must match, so no partial rows or
    // balances were left.
    const QString before = DatabaseProbe::dump(m_path);
    QVERIFY(saveWith(voucher, QStringLiteral("SAVE PAYMENT"), Qt::Key_S));
    QTRY_VERIFY(toastTexts(1).contains(QStringLiteral("Payment Failed")));
    QCOMPARE(DatabaseProbe::dump(m_path), before);
    // Everything entered stays on screen, so the same voucher can be saved again unchanged.
    QVERIFY(voucher->isVisible());
    QCOMPARE(cell(voucher, 0, 2), QStringLiteral(" 1,000.00"));
    QCOMPARE(cell(voucher, 1, 3), QStringLiteral(" 1,000.00"));
    QCOMPARE(voucher->narrationEdit()->text(), QStringLiteral("A/ST P/E-1"));
    QCOMPARE(voucher->creditTotalLabel()->text(), QStringLiteral(" 1,000.00"));
    QCOMPARE(voucher->bill().ENTRY_NO, QStringLiteral("P/E-1"));

    // With the trigger gone, the same screen saves the 1000.00 and settles the bill in full.
    QVERIFY(DatabaseProbe::exec(m_path, QStringLiteral("DROP TRIGGER refuse_payment")));
    TestSupport::closeToasts();
    QPointer<VoucherPayment> open(voucher);
    QVERIFY(saveWith(voucher, QStringLiteral("SAVE PAYMENT"), Qt::Key_S));
    QTRY_VERIFY(!open);
    QCOMPARE(storedLines(QStringLiteral("PV-1")), (QStringList{"RAM TRADERS 1000.00 P/E-1", "CASH -1000.00 P/E-1"}));
    QCOMPARE(settledOf(m_path, QStringLiteral("P/E-1")), QStringLiteral("-1000.00"));
    VORNDAL_VERIFY_BALANCES();
}

void TestVoucherPayment::aLedgerGoneRefusesTheSave()
{
    const LedgerDelegate petty = Fixtures::makeLedger(QStringLiteral("PETTY CASH"), LedgerGroupName::CASH_IN_HAND);
    VoucherPayment *voucher = openNew();
    QVERIFY(pickLedger(voucher, QStringLiteral("SHOP RENT")));
    typeAmount(voucher, QStringLiteral("75"));
    press(voucher->table(), Qt::Key_Return);
    QVERIFY(pickLedger(voucher, QStringLiteral("PETTY")));
    // The cash ledger is deleted after it was picked. The save checks the ledger again, refuses
    // with its name, and stores nothing.
    QVERIFY(DatabaseProbe::exec(m_path, QStringLiteral("DELETE FROM LEDGERS WHERE ID = %1").arg(petty.ID)));
    QVERIFY(saveWith(voucher, QStringLiteral("SAVE PAYMENT"), Qt::Key_S));
    QTRY_VERIFY(toastTexts(1).contains(QStringLiteral("Ledger PETTY CASH no longer exists")));
    QVERIFY(voucher->isVisible());
    QVERIFY(voucherRows(QStringLiteral("PV-1")).isEmpty());
}

// Saving reads the ledgers by the IDs the rows keep: a renamed ledger is
// still the one picked, and a grid without a party saves nothing.
void TestVoucherPayment::nothingSavedWithoutAParty()
{
    // A bare grid model, with no screen and no parent. collect reads only the grid and the
    // database.
    VoucherPaymentModel grid(nullptr);
    VoucherSaving::Lines lines;
    QString problem;
    // An empty grid gives no lines and a problem text.
    QVERIFY(!VoucherSaving::collect(grid, &lines, &problem));
    QCOMPARE(problem, QStringLiteral("No ledger selected"));

    // The model's first row plus one appended gives rows 0 and 1 for the party and the cash side.
    grid.appendBlankRows(1);
    grid.setLedger(0, ledgerNamed(QStringLiteral("SHOP RENT")));
    grid.setLedger(1, cash());
    // "99.5" and "99.50" are parsed to the same 9950 paise, so the sides balance.
    QVERIFY(grid.setData(grid.index(0, 2), QStringLiteral("99.5")));
    QVERIFY(grid.setData(grid.index(1, 3), QStringLiteral("99.50")));
    // The ledger is renamed after it was put in the grid. collect returns the new name under the
    // same ID, so it reads each ledger by the ID its row keeps.
    QVERIFY(DatabaseProbe::exec(m_path, QStringLiteral("UPDATE LEDGERS SET LEDGER_NAME = 'RENT \"A\"' WHERE ID = %1")
                                            .arg(m_rent.ID)));
    QVERIFY(VoucherSaving::collect(grid, &lines, &problem));
    QCOMPARE(lines.party.ledger.ID, m_rent.ID);
    QCOMPARE(lines.party.ledger.LEDGER_NAME, QStringLiteral("RENT \"A\""));
    QCOMPARE(lines.party.paise, 9950);
    QCOMPARE(lines.others.size(), 1);
    QCOMPARE(lines.others.first().ledger.ID, qint64(1));

    // One paisa short: 9950 against 9949 is refused.
    QVERIFY(grid.setData(grid.index(1, 3), QStringLiteral("99.49")));
    QVERIFY(!VoucherSaving::collect(grid, &lines, &problem));
    QCOMPARE(problem, QStringLiteral("Debit and credit are not equal"));
}

void TestVoucherPayment::modifyChangesTheAmount()
{
    purchaseBill(m_supplier, QStringLiteral("P/E-1"), QStringLiteral("1000.00"), QString(), at(2));
    // A stored payment of 1000 that settles the bill and carries its narration, posted at(3).
    postVoucher({{cash()}, {"1000"}}, {{ledgerNamed(QStringLiteral("RAM TRADERS"))}, {"1000"}}, QStringLiteral("PV-1"),
                at(3), true, QStringLiteral("P/E-1"), QStringLiteral("A/ST P/E-1"));
    // A later payment from cash, whose balance must follow.
    postVoucher({{cash()}, {"50"}}, {{ledgerNamed(QStringLiteral("SHOP RENT"))}, {"50"}}, QStringLiteral("PV-2"), at(5),
                true);
    QCOMPARE(settledOf(m_path, QStringLiteral("P/E-1")), QStringLiteral("-1000.00"));

    // A screen built over stored rows opens them for modification under their own number and date.
    auto *voucher = showActive(new VoucherPayment(voucherRows(QStringLiteral("PV-1")), m_window.get()));
    QSignalSpy modified(voucher, &VoucherPayment::signalPaymentModified);
    QSignalSpy balances(voucher, &VoucherScreen::signalBalanceModified);
    QCOMPARE(voucher->headerLabel()->title(), QStringLiteral("MODIFY PAYMENT"));
    QStringList hints;
    for (QPushButton *button : voucher->footerWidget()->findChildren<QPushButton *>())
        hints << button->text();
    QCOMPARE(hints, (QStringList{"Enter -> Modify", "Ctrl + P -> Print"}));
    QCOMPARE(voucher->companyPanel()->numberText(), QStringLiteral("PV-1"));
    QCOMPARE(voucher->companyPanel()->dateText(), QStringLiteral("03/06/2024"));
    QCOMPARE(cell(voucher, 0, 0), QStringLiteral("RAM TRADERS"));
    // The supplier's balance before this payment: the purchase's credit.
    QCOMPARE(cell(voucher, 0, 1), QStringLiteral(" 1,000.00 Cr"));
    QCOMPARE(cell(voucher, 0, 2), QStringLiteral(" 1,000.00"));
    QCOMPARE(cell(voucher, 1, 0), QStringLiteral("CASH"));
    QCOMPARE(cell(voucher, 1, 3), QStringLiteral(" 1,000.00"));
    QCOMPARE(voucher->debitTotalLabel()->text(), QStringLiteral(" 1,000.00"));
    QCOMPARE(voucher->narrationEdit()->text(), QStringLiteral("A/ST P/E-1"));
    QCOMPARE(cursorOf(voucher), QPoint(2, 0));
    TestSupport::saveScreenshots(voucher, QStringLiteral("payment_modify"));

    // More than the bill could take is refused here too.
    typeAmount(voucher, QStringLiteral("1000.01"));
    QTRY_VERIFY(toastTexts(1).contains(QStringLiteral("Amount exceeds bill payment amount")));
    TestSupport::closeToasts();
    // 800 is accepted and the cursor moves to the cash credit, where the same 800 balances the
    // voucher.
    typeAmount(voucher, QStringLiteral("800"));
    QCOMPARE(cursorOf(voucher), QPoint(3, 1));
    typeAmount(voucher, QStringLiteral("800"));
    // Key M confirms the modify dialog. One modified signal and one balance signal follow.
    QVERIFY(saveWith(voucher, QStringLiteral("MODIFY PAYMENT"), Qt::Key_M));
    QTRY_COMPARE(modified.size(), 1);
    QCOMPARE(balances.size(), 1);

    QCOMPARE(storedLines(QStringLiteral("PV-1")),
             (QStringList{"RAM TRADERS 800.00 P/E-1", "CASH -800.00 P/E-1"}));
    // The bill now reads -800.00 settled, so 200.00 is open again.
    QCOMPARE(settledOf(m_path, QStringLiteral("P/E-1")), QStringLiteral("-800.00"));
    QCOMPARE(totalsOf(m_path, m_supplier.ID), (QStringList{"800.00", "1000.00"}));
    // Cash's credit is 800.00 from this voucher plus the 50.00 of PV-2.
    QCOMPARE(totalsOf(m_path, 1), (QStringList{"0.00", "850.00"}));
    VORNDAL_VERIFY_BALANCES();
}

void TestVoucherPayment::modifyMovesTheRowToAnotherLedger()
{
    const LedgerDelegate bank = Fixtures::makeLedger(QStringLiteral("SBI CURRENT"), LedgerGroupName::BANK_ACCOUNT);
    postVoucher({{cash()}, {"500"}}, {{ledgerNamed(QStringLiteral("SHOP RENT"))}, {"500"}}, QStringLiteral("PV-1"), at(3),
                true, QString(), QStringLiteral("May rent"));
    postVoucher({{cash()}, {"20"}}, {{ledgerNamed(QStringLiteral("SHOP RENT"))}, {"20"}}, QStringLiteral("PV-2"), at(6),
                true);
    auto *voucher = showActive(new VoucherPayment(voucherRows(QStringLiteral("PV-1")), m_window.get()));
    // The arrows pass over the cells no row of that side uses.
    press(voucher->table(), Qt::Key_Left);
    QCOMPARE(cursorOf(voucher), QPoint(0, 0));
    press(voucher->table(), Qt::Key_Down);
    QCOMPARE(cursorOf(voucher), QPoint(0, 1));
    // Changing the cash row's ledger to the bank keeps its 500.00 credit.
    QVERIFY(pickLedger(voucher, QStringLiteral("SBI")));
    QCOMPARE(cell(voucher, 1, 0), QStringLiteral("SBI CURRENT"));
    QCOMPARE(cell(voucher, 1, 3), QStringLiteral(" 500.00"));
    voucher->narrationEdit()->setText(QStringLiteral("May rent by cheque"));
    QSignalSpy modified(voucher, &VoucherPayment::signalPaymentModified);
    QVERIFY(saveWith(voucher, QStringLiteral("MODIFY PAYMENT"), Qt::Key_M));
    QTRY_COMPARE(modified.size(), 1);

    QCOMPARE(storedLines(QStringLiteral("PV-1")), (QStringList{"SHOP RENT 500.00", "SBI CURRENT -500.00"}));
    // The new narration is written to every row of the voucher.
    for (const AccountTransactionDelegate &row : voucherRows(QStringLiteral("PV-1")))
        QCOMPARE(row.REMARK, QStringLiteral("May rent by cheque"));
    // Cash keeps only PV-2's 20.00, and the bank now holds the 500.00.
    QCOMPARE(totalsOf(m_path, 1), (QStringList{"0.00", "20.00"}));
    QCOMPARE(totalsOf(m_path, bank.ID), (QStringList{"0.00", "500.00"}));
    // PV-2's cash row balance becomes -20.00, now that PV-1 no longer takes cash before it.
    QCOMPARE(DatabaseProbe::value(m_path, QStringLiteral("SELECT BALANCE_AMOUNT FROM ACCOUNT_TRANSACTIONS WHERE "
                                                         "ENTRY_NO = 'PV-2' AND LEDGER_ID = 1"))
                 .toString(),
             QStringLiteral("-20.00"));
    VORNDAL_VERIFY_BALANCES();
}

void TestVoucherPayment::cancelKeepsTheVoucher()
{
    VoucherPayment *voucher = openNew();
    QVERIFY(pickLedger(voucher, QStringLiteral("SHOP RENT")));
    typeAmount(voucher, QStringLiteral("40"));
    press(voucher->table(), Qt::Key_Return);
    QVERIFY(pickLedger(voucher, QStringLiteral("CASH")));
    QString asked;
    // Key C cancels. The dialog text ends with the button labels, which the failure message
    // prints.
    QVERIFY(saveWith(voucher, QStringLiteral("SAVE PAYMENT"), Qt::Key_C, &asked));
    QVERIFY2(asked.endsWith("Save Print Cancel"), qPrintable(asked));
    QVERIFY(voucher->isVisible());
    // Nothing is stored, and the grid keeps its amounts for another try.
    QVERIFY(voucherRows(QStringLiteral("PV-1")).isEmpty());
    QCOMPARE(cell(voucher, 1, 3), QStringLiteral(" 40.00"));
    QCOMPARE(voucher->debitTotalLabel()->text(), QStringLiteral(" 40.00"));
}

void TestVoucherPayment::billRefused_data()
{
    QTest::addColumn<QString>("gone");
    QTest::addColumn<QString>("message");
    // Deleting the bill or its ledger both end in "not found" for the bill's number.
    QTest::newRow("bill deleted") << "DELETE FROM ACCOUNT_TRANSACTIONS WHERE ENTRY_NO = 'P/E-1'"
                                  << "Bill P/E-1 not found";
    QTest::newRow("ledger deleted") << "DELETE FROM LEDGERS WHERE LEDGER_NAME = 'RAM TRADERS'"
                                    << "Bill P/E-1 not found";
    // A renamed table makes the read itself fail, which gives the read-failure toast instead of
    // "not found".
    QTest::newRow("bills not read") << "ALTER TABLE ACCOUNT_TRANSACTIONS RENAME TO ACCOUNT_TRANSACTIONS_GONE"
                                    << ReadFailure::TOAST;
    QTest::newRow("ledgers not read") << "ALTER TABLE LEDGERS RENAME TO LEDGERS_GONE" << ReadFailure::TOAST;
}

// A bill handed over that is no longer stored, or that cannot be read,
// opens nothing.
void TestVoucherPayment::billRefused()
{
    QFETCH(QString, gone);
    QFETCH(QString, message);
    const AccountTransactionDelegate bill =
        purchaseBill(m_supplier, QStringLiteral("P/E-1"), QStringLiteral("300.00"), QString(), at(2));
    QVERIFY(DatabaseProbe::exec(m_path, gone));
    // Shown directly instead of through showActive. The QPointer turns null when the screen
    // removes itself.
    QPointer<VoucherPayment> voucher = new VoucherPayment(bill, m_window.get());
    voucher->show();
    QTRY_VERIFY(!voucher);
    QTRY_COMPARE(toastTexts(1), QStringList{message});
    QVERIFY(voucherRows(QStringLiteral("PV-1")).isEmpty());
}

// A number may stand on more than one bill: a bill handed over without its
// row ID opens nothing, rather than whichever bill of its ledger has that
// number.
void TestVoucherPayment::aBillWithoutItsIdIsNotLookedUpByNumber()
{
    AccountTransactionDelegate bill =
        purchaseBill(m_supplier, QStringLiteral("P/E-1"), QStringLiteral("300.00"), QString(), at(2));
    // The number and ledger are kept but the row ID is dropped, so only a lookup by number could
    // find the bill.
    bill.ID = -1;
    QPointer<VoucherPayment> voucher = new VoucherPayment(bill, m_window.get());
    voucher->show();
    QTRY_VERIFY(!voucher);
    QCOMPARE(toastTexts(1), QStringList{QStringLiteral("Bill P/E-1 not found")});
    QVERIFY(voucherRows(QStringLiteral("PV-1")).isEmpty());
}

// Bills due that cannot be read are never offered as "no bill due".
void TestVoucherPayment::billsDueThatCannotBeReadSaySo()
{
    purchaseBill(m_supplier, QStringLiteral("P/E-1"), QStringLiteral("300.00"), QString(), at(2));
    // With the table gone, the bills due cannot be read at all.
    QVERIFY(DatabaseProbe::exec(m_path, QStringLiteral("DROP TABLE ACCOUNT_TRANSACTIONS")));
    DueBillsScreen *bills = showActive(new DueBillsScreen(m_supplier, m_window.get()));
    QTRY_COMPARE(toastTexts(1), QStringList{ReadFailure::TOAST});
    // Only the "No Bill" row is listed. The read-failure toast is what tells this apart from a
    // supplier with nothing due.
    QCOMPARE(bills->model()->rowCount(), 1);
    QCOMPARE(bills->model()->rowInfo(bills->model()->index(0, 0)).ENTRY_NO, BillDueModel::noBillRow().ENTRY_NO);
}

void TestVoucherPayment::aBillWhoseLedgerWentIsNotProposed()
{
    purchaseBill(m_supplier, QStringLiteral("P/E-1"), QStringLiteral("300.00"), QString(), at(2));
    VoucherPayment *voucher = openNew();
    QVERIFY(pickLedger(voucher, QStringLiteral("RAM")));
    QTRY_COMPARE(openScreens<DueBillsScreen>().size(), 1);
    // The supplier is deleted while the picker is open with its bill.
    QVERIFY(DatabaseProbe::exec(m_path, QStringLiteral("DELETE FROM LEDGERS WHERE ID = %1").arg(m_supplier.ID)));
    // Enter picks the first listed bill. The screen finds its ledger gone and takes nothing into
    // the voucher.
    press(openScreens<DueBillsScreen>().first()->table(), Qt::Key_Return);
    QTRY_VERIFY(openScreens<DueBillsScreen>().isEmpty());
    QCOMPARE(toastTexts(1), QStringList{"The ledger of bill P/E-1 no longer exists"});
    QCOMPARE(voucher->bill().ENTRY_NO, QString());
    QCOMPARE(voucher->model()->rowInfo(0).AMOUNT, QString());
    QCOMPARE(voucher->narrationEdit()->text(), QString());
}

void TestVoucherPayment::stateLineOnlyForAKnownState()
{
    // The company details shown in the panel are read from this database in the data directory.
    const QString master = TestSupport::dataDirectory() + QStringLiteral("/MASTER.DB");
    VoucherPayment *known = openNew();
    QVERIFY(TestSupport::labelTexts(known->companyPanel()).contains(QStringLiteral("<b>STATE: </b>KERALA")));
    known->close();
    // A state ID with no matching state drops the state line, while the other company lines, such
    // as the phone, still show.
    QVERIFY(DatabaseProbe::exec(master, QStringLiteral("UPDATE COMPANY_INFORMATION SET STATE_ID = 999")));
    VoucherPayment *unknown = openNew();
    QVERIFY(!TestSupport::labelTexts(unknown->companyPanel()).contains(QStringLiteral("STATE")));
    QVERIFY(TestSupport::labelTexts(unknown->companyPanel()).contains(QStringLiteral("<b>PHONE: </b>0484 2201234")));
}

void TestVoucherPayment::modifyRefused_data()
{
    QTest::addColumn<bool>("receiptRows");
    QTest::addColumn<QString>("message");
    QTest::newRow("no rows") << false << "No voucher to modify";
    QTest::newRow("a receipt") << true << "This is not a payment voucher";
}

void TestVoucherPayment::modifyRefused()
{
    QFETCH(bool, receiptRows);
    QFETCH(QString, message);
    // Left empty for the "no rows" case.
    QList<AccountTransactionDelegate> rows;
    if (receiptRows) {
        const LedgerDelegate shop = Fixtures::makeLedger(QStringLiteral("SHOP"), LedgerGroupName::SUNDRY_DEBTORS);
        // Posted with false, unlike the payments above, so the rows handed over are a receipt.
        postVoucher({{shop}, {"10"}}, {{cash()}, {"10"}}, QStringLiteral("RV-1"), at(3), false);
        rows = voucherRows(QStringLiteral("RV-1"));
    }
    QPointer<VoucherPayment> voucher = new VoucherPayment(rows, m_window.get());
    voucher->show();
    QTRY_VERIFY(!voucher);
    QTRY_COMPARE(toastTexts(1), QStringList{message});
}

void TestVoucherPayment::modifyPrintsOnlyWithCtrlP()
{
    postVoucher({{cash()}, {"500"}}, {{ledgerNamed(QStringLiteral("SHOP RENT"))}, {"500"}}, QStringLiteral("PV-1"), at(3),
                true, QString(), QStringLiteral("May rent"));
    auto *voucher = showActive(new VoucherPayment(voucherRows(QStringLiteral("PV-1")), m_window.get()));
    // P in the modify dialog neither prints nor closes the screen, and no job is captured.
    QVERIFY(saveWith(voucher, QStringLiteral("MODIFY PAYMENT"), Qt::Key_P));
    QVERIFY(voucher->isVisible());
    QVERIFY(CustomPrintManager::instance()->capturedJobs().isEmpty());
    // Cancel is the default of a modification.
    QString asked;
    // Return takes the default answer, Cancel, and the screen stays.
    QVERIFY(saveWith(voucher, QStringLiteral("MODIFY PAYMENT"), Qt::Key_Return, &asked));
    QVERIFY2(asked.endsWith("Modify Print Cancel"), qPrintable(asked));
    QVERIFY(voucher->isVisible());
    // Ctrl+P prints the voucher as stored: its own number, date, narration and total.
    press(voucher->table(), Qt::Key_P, Qt::ControlModifier);
    const QList<PrintJob> jobs = CustomPrintManager::instance()->capturedJobs();
    QCOMPARE(jobs.size(), 1);
    QCOMPARE(jobs.first().voucherNumber, QStringLiteral("PV-1"));
    QCOMPARE(jobs.first().voucherDate, QStringLiteral("03/06/2024"));
    QCOMPARE(jobs.first().remark, QStringLiteral("May rent"));
    QCOMPARE(jobs.first().total, QStringLiteral("500.00"));
    QCOMPARE(jobs.first().rows.size(), 2);
    // Nothing was stored again.
    QCOMPARE(storedLines(QStringLiteral("PV-1")), (QStringList{"SHOP RENT 500.00", "CASH -500.00"}));
}

// The voucher as it leaves the printer, from the real screen.
void TestVoucherPayment::printedVoucher()
{
    QTemporaryDir folder;
    // Printer output goes to the temporary folder, which is removed when the test ends.
    PrintTarget::setTestOutput(folder.path(), 600);
    // Print-at-once makes Save & Print write a file, so its path can be read from lastPrintedFile.
    CustomPrintManager::instance()->setJobHandling(CustomPrintManager::JobHandling::PrintAtOnce);
    const AccountTransactionDelegate bill =
        purchaseBill(m_supplier, QStringLiteral("P/E-1"), QStringLiteral("1250000.50"), QString(), at(2));
    VoucherPayment *voucher = openFor(bill);
    QVERIFY(pickLedger(voucher, QStringLiteral("CASH")));
    // The path from before the save lets the check tell a new file from an older one.
    const QString before = CustomPrintManager::instance()->lastPrintedFile();
    QVERIFY(saveWith(voucher, QStringLiteral("SAVE PAYMENT"), Qt::Key_P));
    const QString pdf = CustomPrintManager::instance()->lastPrintedFile();
    QVERIFY(!pdf.isEmpty() && pdf != before);
    PrintTest::keepCopy(pdf);
    const QString words = PrintTest::pdfWords(pdf);
    // The amount is looked for as printed, without thousands separators.
    for (const char *expected : {"Payment Voucher", "SHREE TRADERS", "PV-1", "RAM TRADERS", "CASH", "1250000.50",
                                 "A/ST P/E-1"})
        QVERIFY2(words.contains(QLatin1String(expected)), qPrintable(QStringLiteral("%1 missing in: %2").arg(expected, words)));
    // The PDF's layout is checked too, and must show no faults.
    QCOMPARE(PrintTest::layoutFaults(pdf), QStringList());
}

void TestVoucherPayment::amountsAreNeverCutAtTheSmallScreen_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("shown");
    // Drawn in the grid's own size, or smaller to stay whole.
    QTest::addColumn<bool>("fullSize");
    // 10000.00 fits at the grid's font size. The crore value, in Indian grouping "
    // 1,23,45,678.90", has to be drawn in a smaller font to fit.
    QTest::newRow("ten thousand") << "10000.00" << " 10,000.00" << true;
    QTest::newRow("a crore") << "12345678.90" << " 1,23,45,678.90" << false;
}

// At 1366x768 the program draws its screens at 0.71 with the small theme.
// There a five-figure amount stands whole in the DEBIT and CREDIT columns,
// and one too wide for its cell is drawn whole in a smaller size: never cut
// by the cell's edge.
void TestVoucherPayment::amountsAreNeverCutAtTheSmallScreen()
{
    QFETCH(QString, amount);
    QFETCH(QString, shown);
    QFETCH(bool, fullSize);
    Platform::initResources();
    Platform::registerApplicationFonts();
    Platform::setPrimaryScreenSizeOverride(QSize(1366, 768));
    setSetting(SettingKey::DISPLAY_RESOLUTION_FACTOR, QStringLiteral("0.71"), QString());
    qApp->setStyleSheet(loadStyleSheet(QStringLiteral(":/resource/qss/blue_theme_1366x768.qss")));
    // The guard restores the style sheet, the resolution factor and the screen size even when a
    // check returns early.
    const auto restore = qScopeGuard([] {
        qApp->setStyleSheet(QString());
        setSetting(SettingKey::DISPLAY_RESOLUTION_FACTOR, QStringLiteral("1"), QString());
        Platform::clearPrimaryScreenSizeOverride();
    });
    // The window gets the small screen's size, so the grid is laid out at that size.
    m_window->resize(1366, 768);

    VoucherPayment *voucher = openFor(purchaseBill(m_supplier, QStringLiteral("P/E-1"), amount, QString(), at(2)));
    QVERIFY(pickLedger(voucher, QStringLiteral("CASH")));
    EditableTableView *grid = voucher->table();
    QCOMPARE(cell(voucher, 0, VoucherGridModel::DebitColumn), shown);
    QCOMPARE(cell(voucher, 1, VoucherGridModel::CreditColumn), shown);

    // The party's debit on row 0 and the cash credit on row 1, each as a point (column, row).
    for (const QPoint &at : {QPoint(VoucherGridModel::DebitColumn, 0), QPoint(VoucherGridModel::CreditColumn, 1)}) {
        const QModelIndex index = voucher->model()->index(at.y(), at.x());
        auto *delegate = qobject_cast<DrawItemDelegate *>(grid->itemDelegateForColumn(at.x()));
        QVERIFY(delegate);
        // The cell as the view paints it: the grid's font, the cell's place.
        QStyleOptionViewItem option;
        option.initFrom(grid->viewport());
        option.font = grid->font();
        option.rect = grid->visualRect(index);
        // room is the width textRoom leaves for text inside the cell's rectangle.
        const int room = DrawItemDelegate::textRoom(option.rect).width();
        const CellText::Fitted drawn = delegate->textToDraw(option, index);
        QCOMPARE(drawn.text, shown);
        // The fitted text in its chosen font must not be wider than the room. The failure message
        // gives both.
        QVERIFY2(QFontMetricsF(drawn.font).horizontalAdvance(drawn.text) <= room,
                 qPrintable(QString("'%1' is wider than its %2 pixels").arg(drawn.text).arg(room)));
        // The font height matches the grid's exactly when the amount was drawn full size.
        QCOMPARE(QFontMetricsF(drawn.font).height() == QFontMetricsF(grid->font()).height(), fullSize);
    }
    TestSupport::saveScreenshots(voucher, QStringLiteral("payment_large_amount"));
}

VORNDAL_TEST_MAIN_WIDGETS(TestVoucherPayment)
#include "tst_voucherpayment.moc"
