/*
 * Drives the receipt voucher screen through the keyboard against a fresh year's books, with a sale
 * bill built for each case where one is needed. Each test opens the voucher either for a bill,
 * empty, or from stored rows, then checks the grid cells, totals, cursor and toasts. After saving
 * it reads back the stored lines, the bill's settled amount and the party's totals. Grid cursor
 * positions are read as QPoint(column, row), with column 2 the debit amount and column 3 the
 * credit amount. init pins the clock and sets print jobs to capture only; cleanup closes every
 * screen and puts printing back to preview.
 */
#include "BillDueModel.h"
#include "CustomPrintManager.h"
#include "DueBillsScreen.h"
#include "HeaderLabel.h"
#include "PrintTarget.h"
#include "PrintTestSupport.h"
#include "SearchWidget.h"
#include "VoucherCompanyPanel.h"
#include "VoucherReceipt.h"
#include "VoucherTestSupport.h"

#include <QSignalSpy>
#include <QTemporaryDir>

using namespace VoucherTest;
using TestSupport::DialogAnswerer;
using TestSupport::toastTexts;

// The receipt voucher: the payment's screen with the sides exchanged. What
// differs is driven here: the party on the CREDIT side, the bills picker
// for every party, the stored rows turned round, the texts.
class TestVoucherReceipt : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void againstASaleSettlesIt();
    void aPartyAlwaysPicksABill();
    void noBillLeavesTheAmountToType();
    void moreThanTheDueIsRefused();
    void leavingAsksWithoutIcon();
    void storedReceiptOpensWithTheParty();
    void printedReceipt();

private:
    VoucherReceipt *openFor(const AccountTransactionDelegate &bill);

    QString m_path;
    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<TestSupport::ClockPin> m_clock;
    LedgerDelegate m_shop;
    LedgerDelegate m_petty;
};

void TestVoucherReceipt::init()
{
    // The clock is pinned before the year opens, so the financial year shown in the header and the
    // voucher dates follow from it.
    m_clock = std::make_unique<TestSupport::ClockPin>(TestSupport::indiaTime(2024, 6, 15, 10));
    m_path = openYear();
    m_shop = Fixtures::makeLedger(QStringLiteral("MEENA STORES"), LedgerGroupName::SUNDRY_DEBTORS);
    m_petty = Fixtures::makeLedger(QStringLiteral("PETTY CASH"), LedgerGroupName::CASH_IN_HAND);
    m_window = mainWindowStandIn();
    // Capture-only handling keeps any print job from leaving the test; cleanup sets it back to
    // Preview.
    CustomPrintManager::instance()->setJobHandling(CustomPrintManager::JobHandling::CaptureOnly);
    CustomPrintManager::instance()->clearCapturedJobs();
}

void TestVoucherReceipt::cleanup()
{
    // Screens are closed before the window they are parented to is destroyed.
    closeScreens();
    m_window.reset();
    m_clock.reset();
    PrintTarget::clearTestOutput();
    CustomPrintManager::instance()->setJobHandling(CustomPrintManager::JobHandling::Preview);
}

VoucherReceipt *TestVoucherReceipt::openFor(const AccountTransactionDelegate &bill)
{
    return showActive(new VoucherReceipt(bill, m_window.get()));
}

void TestVoucherReceipt::againstASaleSettlesIt()
{
    // The sale is 1500.00 with 500.00 already settled, so 1500 - 500 = 1000.00 is still due, and
    // that is what the receipt takes in.
    const AccountTransactionDelegate bill =
        saleBill(m_shop, QStringLiteral("WS-1"), QStringLiteral("1500.00"), QStringLiteral("500.00"), at(2));
    VoucherReceipt *voucher = openFor(bill);
    QCOMPARE(voucher->headerLabel()->title(), QStringLiteral("RECEIPT"));
    QVERIFY(TestSupport::labelTexts(voucher).contains(QStringLiteral("RECEIPT VOUCHER (FY: 01/04/2024-31/03/2025)")));
    // A year with no receipts yet numbers the first one RV-1.
    QCOMPARE(voucher->companyPanel()->numberText(), QStringLiteral("RV-1"));
    QCOMPARE(cell(voucher, 0, 0), QStringLiteral("MEENA STORES"));
    // Column 2 is the debit side and column 3 the credit side; the party stands on credit, so its
    // debit cell is empty.
    QCOMPARE(cell(voucher, 0, 2), QString());
    QCOMPARE(cell(voucher, 0, 3), QStringLiteral(" 1,000.00"));
    // The narration names the bill the receipt is against.
    QCOMPARE(voucher->narrationEdit()->text(), QStringLiteral("A/ST WS-1"));
    QCOMPARE(voucher->creditTotalLabel()->text(), QStringLiteral(" 1,000.00"));
    QCOMPARE(voucher->debitTotalLabel()->text(), QStringLiteral(" 0.00"));
    // The cash row is where the operator starts.
    QCOMPARE(cursorOf(voucher), QPoint(0, 1));
    QVERIFY(pickLedger(voucher, QStringLiteral("CASH")));
    // The picked cash ledger takes the party's 1000.00 on the debit side, balancing the voucher,
    // and the cursor moves to that amount.
    QCOMPARE(cell(voucher, 1, 2), QStringLiteral(" 1,000.00"));
    QCOMPARE(cell(voucher, 1, 3), QString());
    QCOMPARE(cursorOf(voucher), QPoint(2, 1));
    TestSupport::saveScreenshots(voucher, QStringLiteral("receipt_against_bill"));

    QPointer<VoucherReceipt> open(voucher);
    // Ctrl+S is pressed while the "SAVE RECEIPT" question is answered; a plain save closes the
    // screen, which the guarded pointer shows.
    QVERIFY(saveWith(voucher, QStringLiteral("SAVE RECEIPT"), Qt::Key_S));
    QTRY_VERIFY(!open);
    // The cash side is stored first, the party's row last.
    QCOMPARE(storedLines(QStringLiteral("RV-1")), (QStringList{"CASH 1000.00 WS-1", "MEENA STORES -1000.00 WS-1"}));
    // The settled amount rises from 500.00 to 1500.00, so the bill has no unsettled rest left.
    QCOMPARE(settledOf(m_path, QStringLiteral("WS-1")), QStringLiteral("1500.00"));
    QCOMPARE(totalsOf(m_path, m_shop.ID), (QStringList{"1500.00", "1000.00"}));
    QVERIFY(DBAccountTransaction::instance()->unsettledBills(m_shop.ID).isEmpty());
    // Checks that the books still balance after the receipt is posted.
    VORNDAL_VERIFY_BALANCES();
}

void TestVoucherReceipt::aPartyAlwaysPicksABill()
{
    // A customer without open bills still gets the picker, with "No Bill".
    QPointer<VoucherReceipt> voucher = showActive(new VoucherReceipt(m_window.get()));
    QVERIFY(pickLedger(voucher, QStringLiteral("MEENA")));
    QTRY_COMPARE(openScreens<DueBillsScreen>().size(), 1);
    DueBillsScreen *bills = openScreens<DueBillsScreen>().first();
    QCOMPARE(bills->model()->rowCount(), 1);
    // The only row is the "No Bill" entry, listed with a zero credit balance.
    QCOMPARE(bills->model()->index(0, 1).data().toString(), QStringLiteral(" 0.00 Cr"));
    // Escape in the bills list with nothing chosen ends the voucher as well.
    press(bills->table(), Qt::Key_Escape);
    QTRY_VERIFY(!voucher);
}

void TestVoucherReceipt::noBillLeavesTheAmountToType()
{
    // An unsettled 800.00 sale makes the picker list two rows: the bill and "No Bill".
    saleBill(m_shop, QStringLiteral("WS-1"), QStringLiteral("800.00"), QString(), at(2));
    VoucherReceipt *voucher = showActive(new VoucherReceipt(m_window.get()));
    QVERIFY(pickLedger(voucher, QStringLiteral("MEENA")));
    QTRY_COMPARE(openScreens<DueBillsScreen>().size(), 1);
    DueBillsScreen *bills = openScreens<DueBillsScreen>().first();
    QCOMPARE(bills->model()->rowCount(), 2);
    TestSupport::saveScreenshots(bills, QStringLiteral("receipt_bills_due"));
    // Typing narrows the list by bill number; "No Bill" stays.
    QTest::keyClicks(bills->table(), QStringLiteral("XY"));
    // No bill number matches "XY", so only "No Bill" is left and the search key keeps the typed
    // text.
    QCOMPARE(bills->model()->rowCount(), 1);
    QCOMPARE(bills->searchWidget()->searchKey(), QStringLiteral("XY"));
    // Return takes the one row left, "No Bill", so the voucher has no bill and no narration.
    press(bills->table(), Qt::Key_Return);
    QTRY_VERIFY(openScreens<DueBillsScreen>().isEmpty());
    QCOMPARE(voucher->bill().ENTRY_NO, QString());
    QCOMPARE(voucher->narrationEdit()->text(), QString());
    // With no bill to supply the amount, the cursor waits in the party's credit cell.
    QCOMPARE(cursorOf(voucher), QPoint(3, 0));
    typeAmount(voucher, QStringLiteral("300"));
    QCOMPARE(voucher->creditTotalLabel()->text(), QStringLiteral(" 300.00"));
    press(voucher->table(), Qt::Key_Return);
    QVERIFY(pickLedger(voucher, QStringLiteral("PETTY")));
    // The petty cash row is filled with the 300.00 that balances the party's credit.
    QCOMPARE(cell(voucher, 1, 2), QStringLiteral(" 300.00"));
    QPointer<VoucherReceipt> open(voucher);
    QVERIFY(saveWith(voucher, QStringLiteral("SAVE RECEIPT"), Qt::Key_S));
    QTRY_VERIFY(!open);
    // Without a bill the stored lines carry no bill number.
    QCOMPARE(storedLines(QStringLiteral("RV-1")), (QStringList{"PETTY CASH 300.00", "MEENA STORES -300.00"}));
    // The unchosen bill is left untouched, with nothing settled.
    QCOMPARE(settledOf(m_path, QStringLiteral("WS-1")), QStringLiteral("0"));
    VORNDAL_VERIFY_BALANCES();
}

void TestVoucherReceipt::moreThanTheDueIsRefused()
{
    const AccountTransactionDelegate bill =
        saleBill(m_shop, QStringLiteral("WS-1"), QStringLiteral("1500.00"), QStringLiteral("500.00"), at(2));
    // The bill leaves 1000.00 due, which is the most this receipt may take.
    VoucherReceipt *voucher = openFor(bill);
    // Up from the cash row to the party's amount.
    press(voucher->table(), Qt::Key_Up);
    for (int column = 0; column < 3; ++column)
        press(voucher->table(), Qt::Key_Right);
    QCOMPARE(cursorOf(voucher), QPoint(3, 0));
    // One paisa over the 1000.00 due is refused with a toast, and the total keeps the earlier
    // 1,000.00.
    typeAmount(voucher, QStringLiteral("1000.01"));
    QTRY_VERIFY(toastTexts(1).contains(QStringLiteral("Amount exceeds bill receipt amount")));
    QCOMPARE(voucher->creditTotalLabel()->text(), QStringLiteral(" 1,000.00"));
    TestSupport::closeToasts();
    // Return in the same cell checks again, shows the due-amount toast, and keeps the cursor in
    // the cell.
    press(voucher->table(), Qt::Key_Return);
    QCOMPARE(toastTexts(1), QStringList{"Amount exceeds payment due"});
    QCOMPARE(cursorOf(voucher), QPoint(3, 0));

    // A cash row above the receipt is told with the receipt's words.
    TestSupport::closeToasts();
    typeAmount(voucher, QStringLiteral("400"));
    press(voucher->table(), Qt::Key_Return);
    QVERIFY(pickLedger(voucher, QStringLiteral("CASH")));
    // The party's credit is now 400, so 450 on the cash row is more than the receipt and is
    // refused with the receipt's wording.
    typeAmount(voucher, QStringLiteral("450"));
    QTRY_VERIFY(toastTexts(1).contains(QStringLiteral("Amount exceeds receipt amount")));
}

void TestVoucherReceipt::leavingAsksWithoutIcon()
{
    QPointer<VoucherReceipt> voucher = showActive(new VoucherReceipt(m_window.get()));
    QVERIFY(pickLedger(voucher, QStringLiteral("MEENA")));
    QTRY_COMPARE(openScreens<DueBillsScreen>().size(), 1);
    // Return takes the list's current row and closes the bills screen, leaving the voucher open
    // with a party.
    press(openScreens<DueBillsScreen>().first()->table(), Qt::Key_Return);
    QTRY_VERIFY(openScreens<DueBillsScreen>().isEmpty());
    activate(voucher);
    // The answerer replies Y to a dialog titled "RECEIPT" and records every question it is asked.
    DialogAnswerer answers;
    answers.answer(QStringLiteral("RECEIPT"), Qt::Key_Y);
    // Escape on a voucher holding data asks once before discarding it; the Y answer then closes
    // the screen.
    press(voucher->table(), Qt::Key_Escape);
    QCOMPARE(answers.asked.size(), 1);
    QVERIFY(answers.asked.first().startsWith(
        "RECEIPT: Receipt voucher details will be deleted.\n\nAre you sure you want to continue?"));
    QTRY_VERIFY(!voucher);
}

// A receipt of 900 from the customer into two cash ledgers (500 and 400),
// changed to 700 (400 and 300): the customer comes first, the cash rows
// in the opposite order to their storage, and the bill's settled amount
// falls by exactly 200.
void TestVoucherReceipt::storedReceiptOpensWithTheParty()
{
    // A 2000.00 sale with nothing settled, against which the 900 receipt is posted.
    saleBill(m_shop, QStringLiteral("WS-1"), QStringLiteral("2000.00"), QString(), at(2));
    // The party's credit of 900 and the two cash debits are posted as RV-1 against WS-1, settling
    // 900.00 of the bill.
    postVoucher({{m_shop}, {"900"}}, {{cash(), m_petty}, {"500", "400"}}, QStringLiteral("RV-1"), at(3), false,
                QStringLiteral("WS-1"), QStringLiteral("A/ST WS-1"));
    QCOMPARE(settledOf(m_path, QStringLiteral("WS-1")), QStringLiteral("900.00"));

    // Built from the stored rows of RV-1, so the screen opens in modify mode.
    auto *voucher = showActive(new VoucherReceipt(voucherRows(QStringLiteral("RV-1")), m_window.get()));
    // A saved change reports itself through this signal rather than by closing the screen.
    QSignalSpy modified(voucher, &VoucherReceipt::signalReceiptModified);
    QCOMPARE(voucher->headerLabel()->title(), QStringLiteral(" MODIFY RECEIPT"));
    QCOMPARE(cell(voucher, 0, 0), QStringLiteral("MEENA STORES"));
    // Cash was stored before petty cash, and the rows come back in reverse order below the party.
    QCOMPARE(cell(voucher, 1, 0), QStringLiteral("PETTY CASH"));
    QCOMPARE(cell(voucher, 2, 0), QStringLiteral("CASH"));
    // The kept stored rows start with the party's line too, so the party is the first of them.
    QCOMPARE(voucher->storedRows().first().LEDGER_ID, m_shop.ID);
    QCOMPARE(cell(voucher, 0, 3), QStringLiteral(" 900.00"));
    QCOMPARE(cell(voucher, 1, 2), QStringLiteral(" 400.00"));
    // The customer's balance before the receipt: the sale's debit.
    QCOMPARE(cell(voucher, 0, 1), QStringLiteral(" 2,000.00 Dr"));
    QCOMPARE(voucher->creditTotalLabel()->text(), QStringLiteral(" 900.00"));
    QCOMPARE(voucher->debitTotalLabel()->text(), QStringLiteral(" 900.00"));
    // The cursor starts on the party's credit amount, the first thing to change.
    QCOMPARE(cursorOf(voucher), QPoint(3, 0));
    TestSupport::saveScreenshots(voucher, QStringLiteral("receipt_modify"));

    typeAmount(voucher, QStringLiteral("700"));
    // After the party's amount is entered, the cursor moves to the first cash row's debit amount.
    QCOMPARE(cursorOf(voucher), QPoint(2, 1));
    typeAmount(voucher, QStringLiteral("300"));
    press(voucher->table(), Qt::Key_Down);
    QCOMPARE(cursorOf(voucher), QPoint(2, 2));
    typeAmount(voucher, QStringLiteral("400"));
    // Ctrl+M is answered for the "MODIFY RECEIPT" question.
    QVERIFY(saveWith(voucher, QStringLiteral("MODIFY RECEIPT"), Qt::Key_M));
    QTRY_COMPARE(modified.size(), 1);

    QCOMPARE(storedLines(QStringLiteral("RV-1")),
             (QStringList{"CASH 400.00 WS-1", "PETTY CASH 300.00 WS-1", "MEENA STORES -700.00 WS-1"}));
    // The bill's settled amount falls from 900.00 to 700.00, exactly the 200 taken off the
    // receipt.
    QCOMPARE(settledOf(m_path, QStringLiteral("WS-1")), QStringLiteral("700.00"));
    QCOMPARE(totalsOf(m_path, m_shop.ID), (QStringList{"2000.00", "700.00"}));
    VORNDAL_VERIFY_BALANCES();
}

void TestVoucherReceipt::printedReceipt()
{
    QTemporaryDir folder;
    // Printed output goes into the temporary folder, and jobs print at once instead of being
    // captured.
    PrintTarget::setTestOutput(folder.path(), 600);
    CustomPrintManager::instance()->setJobHandling(CustomPrintManager::JobHandling::PrintAtOnce);
    const AccountTransactionDelegate bill =
        saleBill(m_shop, QStringLiteral("WS-7"), QStringLiteral("1180.00"), QString(), at(2));
    VoucherReceipt *voucher = openFor(bill);
    // Part of the bill is received: up to the party's amount first.
    press(voucher->table(), Qt::Key_Up);
    for (int column = 0; column < 3; ++column)
        press(voucher->table(), Qt::Key_Right);
    // The party pays 1000 of the 1180 due, which leaves the cash rows to split 1000.
    typeAmount(voucher, QStringLiteral("1000"));
    press(voucher->table(), Qt::Key_Return);
    QVERIFY(pickLedger(voucher, QStringLiteral("CASH")));
    typeAmount(voucher, QStringLiteral("600"));
    press(voucher->table(), Qt::Key_Return);
    QVERIFY(pickLedger(voucher, QStringLiteral("PETTY")));
    // Petty cash is given the rest: 1000 - 600 = 400.00.
    QCOMPARE(cell(voucher, 2, 2), QStringLiteral(" 400.00"));
    const QString before = CustomPrintManager::instance()->lastPrintedFile();
    // Ctrl+P saves and prints in one step; the new PDF path must differ from the one held before.
    QVERIFY(saveWith(voucher, QStringLiteral("SAVE RECEIPT"), Qt::Key_P));
    const QString pdf = CustomPrintManager::instance()->lastPrintedFile();
    QVERIFY(!pdf.isEmpty() && pdf != before);
    PrintTest::keepCopy(pdf);
    const QString words = PrintTest::pdfWords(pdf);
    // Each expected word must appear in the PDF's text; a failure message lists all the words
    // found.
    for (const char *expected : {"Receipt Voucher", "RV-1", "15/06/2024", "MEENA STORES", "PETTY CASH", "1000.00",
                                 "600.00", "400.00", "A/ST WS-7"})
        QVERIFY2(words.contains(QLatin1String(expected)),
                 qPrintable(QStringLiteral("%1 missing in: %2").arg(expected, words)));
    // The printed layout must report no faults.
    QCOMPARE(PrintTest::layoutFaults(pdf), QStringList());
    QCOMPARE(storedLines(QStringLiteral("RV-1")),
             (QStringList{"CASH 600.00 WS-7", "PETTY CASH 400.00 WS-7", "MEENA STORES -1000.00 WS-7"}));
    // After a print-save the screen is still there, and its number has moved on to RV-2 for the
    // next receipt.
    QCOMPARE(voucher->companyPanel()->numberText(), QStringLiteral("RV-2"));
}

VORNDAL_TEST_MAIN_WIDGETS(TestVoucherReceipt)
#include "tst_voucherreceipt.moc"
