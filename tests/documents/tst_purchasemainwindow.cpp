/*
 * Starts the real main window on a fresh installation and opens the purchase and purchase return
 * screens the way an operator does: menu actions, an assigned function key, and keystrokes through
 * the bill and ledger pick-up lists. Each test writes its switches and hot keys and stores the
 * profile, and only then starts the window, so the window starts with them; documents are posted
 * directly through the test helpers after that. Screens the window opens are found afterwards by
 * type or by window title, and their mode, parent and fields are compared with what was stored.
 */
#include "AccountTransactionModel.h"
#include "AccountTransactionScreeen.h"
#include "AppTestSupport.h"
#include "BalanceChecker.h"
#include "BaseTableView.h"
#include "BillPickerLists.h"
#include "DBLedger.h"
#include "DBStockTransaction.h"
#include "DateFilter.h"
#include "LedgerMaster.h"
#include "LedgerTableModel.h"
#include "MainWindowTestSupport.h"
#include "PurchaseTestSupport.h"
#include "ScreenOpeners.h"
#include "ScreenShots.h"
#include "SelectionComboBox.h"
#include "VoucherPayment.h"
#include "VoucherScreen.h"

#include <QAction>

// The purchase and the purchase return as the program opens them: from
// the main window's menu entries and the assigned hot key, the return's
// submenu behind its switch, and a purchase saved with "Save & Payment"
// from the menu to the payment voucher the program registers.
class TestPurchaseMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void openers_data();
    void openers();
    void purchaseReturnMenuFollowsItsSwitch_data();
    void purchaseReturnMenuFollowsItsSwitch();
    void savedPurchaseOpensThePaymentVoucher();
    void billWiseReturnThroughTheBillList();
    void ledgerWiseReturnThroughTheLedgerAndBillLists();
    void returnPickedFromTwoBills_data();
    void returnPickedFromTwoBills();
    void storedDocumentsThroughTheFilter_data();
    void storedDocumentsThroughTheFilter();

private:
    // Screens of one type open at the moment, wherever the window placed them; used because a menu
    // action opens a screen without handing it back.
    template<typename ScreenType>
    QList<ScreenType *> visible() const;
    // In the bill list the return opened: the bill opened for marking,
    // every line marked and taken; the keys then go to the return again.
    void pickWholeBill(PurchaseReturnEntry *giveBack, const QString &entryNo);

    // Owned here so cleanup can destroy the window after its screens are closed.
    std::unique_ptr<MainWindow> m_window;
    // Held for the whole test and released last in cleanup, after the window that ran under it.
    std::unique_ptr<TestSupport::ClockPin> m_clock;
};

void TestPurchaseMainWindow::init()
{
    m_clock = DocumentTest::startOnNewInstallation();
}

void TestPurchaseMainWindow::cleanup()
{
    // Screens first, then the window that parents them, then the pinned clock: the reverse of how
    // they were made.
    AppTest::closeScreens();
    m_window.reset();
    m_clock.reset();
}

template<typename ScreenType>
QList<ScreenType *> TestPurchaseMainWindow::visible() const
{
    return TestSupport::openScreens<ScreenType>();
}

// A menu path or a key (with the hot key it needs); the screen and mode
// that open and the title recorded.
void TestPurchaseMainWindow::openers_data()
{
    // path and key are alternatives: rows with a path leave key at 0, rows with a key leave path
    // empty and may name the hot key to assign.
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("hotkey");
    QTest::addColumn<bool>("purchase");
    // A mode of -1 marks a row where nothing should open; title is the single entry the window
    // records as visited.
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("title");
    QTest::newRow("new purchase") << "&Transactions > &Purchase > &New Purchase" << 0 << "" << true
                                  << int(PurchaseProduct::NewPurchase) << "New Purchase";
    QTest::newRow("F4") << "" << int(Qt::Key_F4) << "New Purchase(F4)" << true << int(PurchaseProduct::NewPurchase)
                        << "New Purchase";
    // F4 pressed with no hot key assigned: no screen opens and no title is recorded.
    QTest::newRow("F4 not assigned") << "" << int(Qt::Key_F4) << "" << true << -1 << "";
    QTest::newRow("bill wise return") << "&Transactions > Purchase Re&turn > &New Return > &Bill Wise" << 0 << ""
                                      << false << int(PurchaseReturnEntry::BillWise) << "Bill Wise Purchase Return";
    QTest::newRow("ledger wise return") << "&Transactions > Purchase Re&turn > &New Return > &Ledger Wise" << 0 << ""
                                        << false << int(PurchaseReturnEntry::LedgerWise)
                                        << "Ledger Wise Purchase Return";
}

void TestPurchaseMainWindow::openers()
{
    QFETCH(QString, path);
    QFETCH(int, key);
    QFETCH(QString, hotkey);
    QFETCH(bool, purchase);
    QFETCH(int, mode);
    QFETCH(QString, title);
    // Hot keys are assigned only for rows that name one, so the F4 row without one presses an
    // unassigned key.
    if (!hotkey.isEmpty())
        AppTest::assignHotkeys({hotkey});
    // The return switch is on in every row so the return's menu entries exist to be triggered.
    AppTest::setSwitch(SettingKey::ENABLE_PURCHASE_RETURN, "TRUE");
    AppTest::storeProfile();
    m_window = AppTest::startWindow();
    QVERIFY(m_window);
    if (!path.isEmpty()) {
        QAction *entry = m_window->menuEntry(path);
        // The entry must exist and be enabled before it is triggered; a null entry fails here
        // instead of crashing on the next line.
        QVERIFY(entry && entry->isEnabled());
        entry->trigger();
    } else {
        // With no path, the row's key is sent to the main window.
        QTest::keyClick(m_window.get(), Qt::Key(key));
    }
    const QList<PurchaseProduct *> purchases = visible<PurchaseProduct>();
    const QList<PurchaseReturnEntry *> returns = visible<PurchaseReturnEntry>();
    if (mode < 0) {
        QVERIFY(purchases.isEmpty() && returns.isEmpty());
        QVERIFY(m_window->visitedTitles().isEmpty());
        return;
    }
    // Exactly one screen of the expected kind and none of the other: a purchase row gives 1
    // purchase and 0 returns, a return row the reverse.
    QCOMPARE(purchases.size(), purchase ? 1 : 0);
    QCOMPARE(returns.size(), purchase ? 0 : 1);
    // Both screen types are handled as Screen here so one parent check serves either.
    Screen *opened = purchase ? static_cast<Screen *>(purchases.first()) : static_cast<Screen *>(returns.first());
    QCOMPARE(purchase ? purchases.first()->mode() : returns.first()->mode(), mode);
    QCOMPARE(opened->parentWidget(), static_cast<QWidget *>(m_window.get()));
    // The recorded title must match the row and be the only one; F4 records "New Purchase", the
    // same as the menu entry.
    QCOMPARE(m_window->visitedTitles(), QStringList{title});
}

void TestPurchaseMainWindow::purchaseReturnMenuFollowsItsSwitch_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("shown");
    QTest::newRow("on") << "TRUE" << true;
    QTest::newRow("off") << "FALSE" << false;
}

void TestPurchaseMainWindow::purchaseReturnMenuFollowsItsSwitch()
{
    QFETCH(QString, value);
    QFETCH(bool, shown);
    AppTest::setSwitch(SettingKey::ENABLE_PURCHASE_RETURN, value);
    AppTest::storeProfile();
    m_window = AppTest::startWindow();
    QVERIFY(m_window);
    // The return's whole submenu follows the switch, while the purchase menu beside it shows in
    // both rows.
    QCOMPARE(m_window->menuEntry("&Transactions > Purchase Re&turn")->isVisible(), shown);
    QVERIFY(m_window->menuEntry("&Transactions > &Purchase")->isVisible());
}

// What ./run.sh does: the menu entry, a supplier, a scanned lot, Ctrl+S
// and "Save & Payment": the payment voucher opens for the purchase just
// saved.
void TestPurchaseMainWindow::savedPurchaseOpensThePaymentVoucher()
{
    AppTest::storeProfile();
    m_window = AppTest::startWindow();
    QVERIFY(m_window);
    // The voucher opens through this registered opener; checking it first tells a missing
    // registration apart from a failing save.
    QVERIFY(ScreenOpeners::isRegistered(OpenerName::PAYMENT_FOR_BILL));
    const Fixtures::ItemFixture soap = DocumentTest::makeSaleItem(QStringLiteral("SOAP"), QStringLiteral("111"));
    const LedgerDelegate supplier = PurchaseTest::makeSupplier();
    m_window->menuEntry("&Transactions > &Purchase > &New Purchase")->trigger();
    QCOMPARE(visible<PurchaseProduct>().size(), 1);
    PurchaseProduct *purchase = PurchaseTest::show(visible<PurchaseProduct>().first());
    purchase->slotLedgerSelected(supplier);
    PurchaseTest::lineField(purchase, "supplierBillNo")->setText(QStringLiteral("INV-31"));
    PurchaseTest::goTo(purchase, 0, PurchaseModel::Product);
    // Scanning the barcode puts one piece of SOAP on the first line.
    PurchaseTest::scan(QStringLiteral("111"));
    TestSupport::DialogAnswerer answers;
    // R picks "Save & Payment" in the save question; the check below confirms that choice was on
    // the first question asked.
    answers.answer(QStringLiteral("PURCHASE PRODUCT"), Qt::Key_R);
    DocumentTest::press(Qt::Key_S, Qt::ControlModifier);
    QVERIFY(answers.asked.value(0).contains(QStringLiteral("Save & Payment")));
    VoucherPayment *payment = nullptr;
    // The voucher is looked up as a child of the purchase and waited for until it is visible.
    QTRY_VERIFY((payment = purchase->findChild<VoucherPayment *>()) && payment->isVisible());
    const AccountTransactionDelegate bill = DocumentTest::storedBill("P/E-1", TransactionType::PURCHASE);
    QCOMPARE(bill.LEDGER_ID, supplier.ID);
    QCOMPARE(bill.PARTY_NO, QStringLiteral("INV-31"));
    QCOMPARE(payment->bill().ID, bill.ID);
    // The default settings leave the tax question off: the purchase is
    // tax-inclusive.
    QCOMPARE(bill.TAX_TYPE, TaxMode::INCLUSIVE);
    // One piece at 80.00, tax-inclusive, gives a bill total of 80.00, stored with a negative sign.
    QCOMPARE(bill.AMOUNT, QStringLiteral("-80.00"));
    // The lot held 10 and the scanned piece makes 11.
    QCOMPARE(DBProducts::instance()->itemStockById(soap.stock.ID).BALANCE_STOCK, QStringLiteral("11"));
    // After the save the screen is cleared for the next bill, numbered P/E-2.
    QCOMPARE(purchase->billNumber(), QStringLiteral("P/E-2"));
    TestSupport::saveScreenshots(payment, QStringLiteral("purchase_save_and_payment"));
}

// "&Bill Wise" opens the return and, over it, the list of every
// supplier's purchases; Enter on the purchase opens its return pick-up,
// whose marked lines come into the return with the supplier and the bill.
void TestPurchaseMainWindow::billWiseReturnThroughTheBillList()
{
    AppTest::setSwitch(SettingKey::ENABLE_PURCHASE_RETURN, "TRUE");
    AppTest::storeProfile();
    m_window = AppTest::startWindow();
    QVERIFY(m_window);
    // Picking bills into the return goes through this registered opener.
    QVERIFY(ScreenOpeners::isRegistered(OpenerName::PURCHASE_BILL_PICKER));
    QVERIFY(m_window->menuEntry("&Transactions > Purchase Re&turn > &Modify Return")->isEnabled());
    const Fixtures::ItemFixture soap = DocumentTest::makeSaleItem(QStringLiteral("SOAP"), QStringLiteral("111"));
    const LedgerDelegate supplier = PurchaseTest::makeSupplier();
    PurchaseTest::postPurchase("P/E-1", supplier, {{soap, "10", "", ""}});
    m_window->menuEntry("&Transactions > Purchase Re&turn > &New Return > &Bill Wise")->trigger();
    QCOMPARE(visible<PurchaseReturnEntry>().size(), 1);
    PurchaseReturnEntry *giveBack = visible<PurchaseReturnEntry>().first();
    AccountTransactionScreeen *list = nullptr;
    QTRY_VERIFY((list = qobject_cast<AccountTransactionScreeen *>(
                     TestSupport::visibleScreen(QStringLiteral("ACCOUNT TRANSACTIONS")))));
    // The bill list opens in bill-wise picking mode, with the return as its parent.
    QCOMPARE(list->mode(), int(AccountTransactionModes::PurchasePickerBillWise));
    QCOMPARE(list->parentWidget(), static_cast<QWidget *>(giveBack));
    PurchaseTest::show(list);
    // Enter opens the list's current bill; with one purchase posted, that is P/E-1.
    QTest::keyClick(list->view(), Qt::Key_Return);
    auto *picking = qobject_cast<PurchaseProduct *>(TestSupport::visibleScreen(QStringLiteral("PURCHASE ENTRY")));
    QVERIFY(picking);
    PurchaseTest::show(picking);
    // Ctrl+G marks every line of the bill and Ctrl+W takes the marked lines into the return, after
    // which the list closes.
    DocumentTest::press(Qt::Key_G, Qt::ControlModifier);
    DocumentTest::press(Qt::Key_W, Qt::ControlModifier);
    QTRY_VERIFY(!TestSupport::visibleScreen(QStringLiteral("ACCOUNT TRANSACTIONS")));
    PurchaseTest::backTo(giveBack);
    QCOMPARE(PurchaseTest::lineField(giveBack, "name")->text(), supplier.LEDGER_NAME);
    QCOMPARE(PurchaseTest::lineField(giveBack, "partyNo")->text(), QStringLiteral("P/E-1"));
    // All 10 bought come in as the return's quantity.
    QCOMPARE(PurchaseTest::cell(giveBack, 0, PurchaseReturnModel::Quantity), QStringLiteral("10"));
    TestSupport::DialogAnswerer answers;
    answers.answer(QStringLiteral("PURCHASE PRODUCT"), Qt::Key_S);
    DocumentTest::press(Qt::Key_S, Qt::ControlModifier);
    QVERIFY(TestSupport::toastTexts(0).contains(QStringLiteral("Return Successful")));
    const AccountTransactionDelegate stored = DocumentTest::storedBill("P/R-1", TransactionType::PURCHASE_RETURN);
    QCOMPARE(stored.LEDGER_ID, supplier.ID);
    // 944.00 is 10 x 80.00 = 800.00 plus 18 % GST, the same working as the 3-piece return further
    // down.
    QCOMPARE(stored.AMOUNT, QStringLiteral("944.00"));
}

void TestPurchaseMainWindow::pickWholeBill(PurchaseReturnEntry *giveBack, const QString &entryNo)
{
    AccountTransactionScreeen *list = nullptr;
    QTRY_VERIFY((list = qobject_cast<AccountTransactionScreeen *>(
                     TestSupport::visibleScreen(QStringLiteral("ACCOUNT TRANSACTIONS")))));
    QCOMPARE(list->parentWidget(), static_cast<QWidget *>(giveBack));
    PurchaseTest::show(list);
    // Chooses the row by entry number, so the helper works when several bills are listed.
    QVERIFY(BillPickerLists::selectBill(list, entryNo));
    QTest::keyClick(list->view(), Qt::Key_Return);
    auto *picking = qobject_cast<PurchaseProduct *>(TestSupport::visibleScreen(QStringLiteral("PURCHASE ENTRY")));
    QVERIFY(picking);
    // The screen opened for picking must show the bill chosen, not merely the first in the list.
    QCOMPARE(picking->billNumber(), entryNo);
    PurchaseTest::show(picking);
    DocumentTest::press(Qt::Key_G, Qt::ControlModifier);
    DocumentTest::press(Qt::Key_W, Qt::ControlModifier);
    QTRY_VERIFY(!TestSupport::visibleScreen(QStringLiteral("ACCOUNT TRANSACTIONS")));
    PurchaseTest::backTo(giveBack);
}

void TestPurchaseMainWindow::returnPickedFromTwoBills_data()
{
    // second is the bill picked after P/E-1; refusal is the toast expected when it is refused,
    // empty when it is taken; lines are product:quantity per row in order; partyNo is the bill
    // number the return shows at the end.
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("partyNo");
    // Both of the first supplier's bills are taken: two TEA lines of 5, and the party number
    // follows the later pick.
    QTest::newRow("two bills of the supplier") << "P/E-2" << QString() << QStringList({"TEA:5", "TEA:5"}) << "P/E-2";
    // The other supplier's bill is refused with a message naming both suppliers, leaving only the
    // first line and P/E-1.
    QTest::newRow("a bill of another supplier")
        << "P/E-3" << "P/E-3 is from SHYAM AGENCIES: this return's lines are from RAM TRADERS"
        << QStringList({"TEA:5"}) << "P/E-1";
}

// A bill-wise return picks RAM TRADERS' P/E-1 (TEA 5) from the bill list,
// then Enter on "Name:" opens the list again for a second pick: RAM's
// P/E-2 (TEA 5 more of the same lot) comes in beside it and the return of
// both saves; SHYAM AGENCIES' P/E-3 is refused where it is picked, and the
// return stays RAM's.
void TestPurchaseMainWindow::returnPickedFromTwoBills()
{
    QFETCH(QString, second);
    QFETCH(QString, refusal);
    QFETCH(QStringList, lines);
    QFETCH(QString, partyNo);
    AppTest::setSwitch(SettingKey::ENABLE_PURCHASE_RETURN, "TRUE");
    AppTest::storeProfile();
    m_window = AppTest::startWindow();
    QVERIFY(m_window);
    // TEA gets a purchase rate of 100.00 and its own barcode, separate from the SOAP fixtures.
    Fixtures::ItemFields teaFields;
    teaFields.name = QStringLiteral("TEA");
    teaFields.barcode = QStringLiteral("333");
    teaFields.purchaseRate = QStringLiteral("100.00");
    const Fixtures::ItemFixture tea = Fixtures::makeItem(teaFields);
    const LedgerDelegate ram = PurchaseTest::makeSupplier(QStringLiteral("RAM TRADERS"));
    const LedgerDelegate shyam = PurchaseTest::makeSupplier(QStringLiteral("SHYAM AGENCIES"));
    // Three bills of 5 each, two from the first supplier and one from the second, so the second
    // pick can test both outcomes.
    PurchaseTest::postPurchase("P/E-1", ram, {{tea, "5", "", ""}});
    PurchaseTest::postPurchase("P/E-2", ram, {{tea, "5", "", ""}});
    PurchaseTest::postPurchase("P/E-3", shyam, {{tea, "5", "", ""}});
    m_window->menuEntry("&Transactions > Purchase Re&turn > &New Return > &Bill Wise")->trigger();
    QCOMPARE(visible<PurchaseReturnEntry>().size(), 1);
    PurchaseReturnEntry *giveBack = visible<PurchaseReturnEntry>().first();
    pickWholeBill(giveBack, "P/E-1");
    QLineEdit *name = PurchaseTest::lineField(giveBack, "name");
    name->setFocus();
    // Enter on the supplier name opens the bill list again for a second pick.
    DocumentTest::press(Qt::Key_Return);
    pickWholeBill(giveBack, second);
    const QStringList toasts = TestSupport::toastTexts(1);
    // With a refusal expected it must be among the toasts; without one, the empty text must not
    // be.
    QCOMPARE(toasts.contains(refusal), !refusal.isEmpty());
    QStringList shown;
    // Builds product:quantity for each row of the return, such as TEA:5, to compare with the
    // expected lines in order.
    for (int row = 0; row < giveBack->model()->rowCount(); ++row)
        shown << PurchaseTest::cell(giveBack, row, PurchaseReturnModel::Product) + ":"
                     + PurchaseTest::cell(giveBack, row, PurchaseReturnModel::Quantity);
    QCOMPARE(shown, lines);
    // The supplier stays the first one in both rows, even after the refused pick.
    QCOMPARE(name->text(), ram.LEDGER_NAME);
    QCOMPARE(PurchaseTest::lineField(giveBack, "partyNo")->text(), partyNo);
    TestSupport::saveScreenshots(giveBack, second == "P/E-2" ? QStringLiteral("purchase_return_two_picks")
                                                             : QStringLiteral("purchase_return_pick_refused"));

    TestSupport::DialogAnswerer answers;
    answers.answer(QStringLiteral("PURCHASE PRODUCT"), Qt::Key_S);
    // The save goes ahead in both rows; after the refused pick only P/E-1's line is stored.
    DocumentTest::press(Qt::Key_S, Qt::ControlModifier);
    QVERIFY2(TestSupport::toastTexts(0).contains(QStringLiteral("Return Successful")),
             qPrintable(TestSupport::toastTexts(0).join(" | ")));
    const AccountTransactionDelegate stored = DocumentTest::storedBill("P/R-1", TransactionType::PURCHASE_RETURN);
    QCOMPARE(stored.LEDGER_ID, ram.ID);
    QCOMPARE(stored.PARTY_NO, partyNo);
    // Sums the stored return's stock lines: each returned line counts -5, so two lines give -10
    // and one gives -5.
    qint64 returned = 0;
    for (const StockTransactionDelegate &line :
         DBStockTransaction::instance()->documentLines("P/R-1", TransactionType::PURCHASE_RETURN))
        returned += line.STOCK_COUNT.toLongLong();
    QCOMPARE(returned, qint64(-5 * lines.size()));
    VORNDAL_VERIFY_BALANCES();
}

// "&Ledger Wise": Enter on "Name:" lists the creditors; the supplier
// chosen lists his purchases only; the purchase's marked line comes into
// the return and is saved against that supplier.
void TestPurchaseMainWindow::ledgerWiseReturnThroughTheLedgerAndBillLists()
{
    AppTest::setSwitch(SettingKey::ENABLE_PURCHASE_RETURN, "TRUE");
    AppTest::storeProfile();
    m_window = AppTest::startWindow();
    QVERIFY(m_window);
    const Fixtures::ItemFixture soap = DocumentTest::makeSaleItem(QStringLiteral("SOAP"), QStringLiteral("111"));
    const LedgerDelegate supplier = PurchaseTest::makeSupplier();
    // A second supplier's purchase of 4 checks that the ledger-wise list shows only the chosen
    // supplier's bills.
    const LedgerDelegate other = PurchaseTest::makeSupplier(QStringLiteral("KAPOOR AGENCIES"));
    PurchaseTest::postPurchase("P/E-1", supplier, {{soap, "10", "", ""}});
    PurchaseTest::postPurchase("P/E-2", other, {{soap, "4", "", ""}});
    m_window->menuEntry("&Transactions > Purchase Re&turn > &New Return > &Ledger Wise")->trigger();
    QCOMPARE(visible<PurchaseReturnEntry>().size(), 1);
    PurchaseReturnEntry *giveBack = PurchaseTest::show(visible<PurchaseReturnEntry>().first());
    // The ledger-wise return starts with focus on the supplier name, so the Enter below opens the
    // creditor list.
    QCOMPARE(DocumentTest::focused(), PurchaseTest::lineField(giveBack, "name"));
    DocumentTest::press(Qt::Key_Return);
    LedgerMaster *picker = nullptr;
    QTRY_VERIFY((picker = giveBack->findChild<LedgerMaster *>()) && picker->isVisible());
    const QModelIndex row = picker->model()->indexOfLedger(supplier.LEDGER_NAME);
    QVERIFY(row.isValid());
    picker->view()->setCurrentIndex(row);
    // The picker is made the active window, not the return beneath it, before Enter is sent to its
    // view.
    QApplication::setActiveWindow(picker);
    QTest::keyClick(picker->view(), Qt::Key_Return);
    AccountTransactionScreeen *list = nullptr;
    QTRY_VERIFY((list = qobject_cast<AccountTransactionScreeen *>(
                     TestSupport::visibleScreen(QStringLiteral("ACCOUNT TRANSACTIONS")))));
    // Ledger-wise picking mode with a single row, P/E-1; the other supplier's P/E-2 is left out.
    QCOMPARE(list->mode(), int(AccountTransactionModes::PurchasePickerLedgerWise));
    QCOMPARE(list->parentWidget(), static_cast<QWidget *>(giveBack));
    QCOMPARE(list->model()->rowCount(), 1);
    QCOMPARE(list->model()->rowInfo(list->model()->index(0, 0)).ENTRY_NO, QStringLiteral("P/E-1"));
    PurchaseTest::show(list);
    TestSupport::saveScreenshots(list, QStringLiteral("purchase_return_ledger_wise_bill_list"));
    QTest::keyClick(list->view(), Qt::Key_Return);
    auto *picking = qobject_cast<PurchaseProduct *>(TestSupport::visibleScreen(QStringLiteral("PURCHASE ENTRY")));
    QVERIFY(picking);
    // The bill opens in ReturnPicking mode, where lines are marked and taken rather than edited.
    QCOMPARE(picking->mode(), int(PurchaseProduct::ReturnPicking));
    PurchaseTest::show(picking);
    PurchaseTest::goTo(picking, 0, PurchaseModel::Product);
    // Ctrl+R marks only the current line, the first; Ctrl+W takes it into the return and the list
    // closes.
    DocumentTest::press(Qt::Key_R, Qt::ControlModifier);
    DocumentTest::press(Qt::Key_W, Qt::ControlModifier);
    QTRY_VERIFY(!TestSupport::visibleScreen(QStringLiteral("ACCOUNT TRANSACTIONS")));
    PurchaseTest::backTo(giveBack);
    QCOMPARE(PurchaseTest::lineField(giveBack, "name")->text(), supplier.LEDGER_NAME);
    QCOMPARE(PurchaseTest::lineField(giveBack, "partyNo")->text(), QStringLiteral("P/E-1"));
    QCOMPARE(giveBack->model()->rowCount(), 1);
    PurchaseTest::goTo(giveBack, 0, PurchaseReturnModel::Quantity);
    // The line arrives with the 10 bought; 3 is typed over it before saving.
    PurchaseTest::typeAndEnter(QStringLiteral("3"));
    TestSupport::saveScreenshots(giveBack, QStringLiteral("purchase_return_ledger_wise_picked"));
    TestSupport::DialogAnswerer answers;
    answers.answer(QStringLiteral("PURCHASE PRODUCT"), Qt::Key_S);
    DocumentTest::press(Qt::Key_S, Qt::ControlModifier);
    QVERIFY(TestSupport::toastTexts(0).contains(QStringLiteral("Return Successful")));
    const AccountTransactionDelegate stored = DocumentTest::storedBill("P/R-1", TransactionType::PURCHASE_RETURN);
    QCOMPARE(stored.LEDGER_ID, supplier.ID);
    QCOMPARE(stored.PARTY_NO, QStringLiteral("P/E-1"));
    // 3 x 80.00 + 18 % GST.
    QCOMPARE(stored.AMOUNT, QStringLiteral("283.20"));
}

// "&Modify Purchase", its hot key F5 and "&Modify Return" ask the filter,
// list the stored documents, and Enter opens the one chosen in its screen
// with its stored quantity and its date read-only.
void TestPurchaseMainWindow::storedDocumentsThroughTheFilter_data()
{
    // path and hotkey are alternatives: the F5 row leaves path empty and assigns the hot key;
    // title is the opened screen's window title; quantity is the first line's stored quantity.
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("hotkey");
    QTest::addColumn<QString>("entryNo");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("quantity");
    QTest::newRow("modify purchase") << "&Transactions > &Purchase > &Modify Purchase" << "" << "P/E-1"
                                     << "MODIFY PURCHASE ENTRY" << "10";
    QTest::newRow("F5") << "" << "Modify Purchase(F5)" << "P/E-1" << "MODIFY PURCHASE ENTRY" << "10";
    // The return of 3 posted against P/E-1 in the test body.
    QTest::newRow("modify return") << "&Transactions > Purchase Re&turn > &Modify Return" << "" << "P/R-1"
                                   << "MODIFY PURCHASE RETURN ENTRY" << "3";
}

void TestPurchaseMainWindow::storedDocumentsThroughTheFilter()
{
    QFETCH(QString, path);
    QFETCH(QString, hotkey);
    QFETCH(QString, entryNo);
    QFETCH(QString, title);
    QFETCH(QString, quantity);
    if (!hotkey.isEmpty())
        AppTest::assignHotkeys({hotkey});
    AppTest::setSwitch(SettingKey::ENABLE_PURCHASE_RETURN, "TRUE");
    AppTest::storeProfile();
    m_window = AppTest::startWindow();
    QVERIFY(m_window);
    const Fixtures::ItemFixture soap = DocumentTest::makeSaleItem(QStringLiteral("SOAP"), QStringLiteral("111"));
    const LedgerDelegate supplier = PurchaseTest::makeSupplier();
    PurchaseTest::postPurchase("P/E-1", supplier, {{soap, "10", "", ""}});
    // A return of 3 against P/E-1, so both kinds of stored document exist whichever entry is
    // opened.
    PurchaseTest::postReturn("P/R-1", "P/E-1", supplier, soap, "3");
    if (path.isEmpty()) {
        // Rows without a path reach the filter through F5, which only that row assigned.
        QTest::keyClick(m_window.get(), Qt::Key_F5);
    } else {
        QAction *entry = m_window->menuEntry(path);
        QVERIFY(entry && entry->isEnabled());
        entry->trigger();
    }
    auto *filter = qobject_cast<DateFilter *>(TestSupport::visibleScreen(QStringLiteral("Filter")));
    QVERIFY(filter);
    // The filter is made active and waited for, so the key clicks below reach it.
    QApplication::setActiveWindow(filter);
    QVERIFY(QTest::qWaitForWindowActive(filter));
    QTest::keyClick(filter, Qt::Key_Y);
    // The ledger field's popup is closed first so the Enter goes to the field and not to its popup
    // list.
    filter->ledgerField()->hidePopup();
    QTest::keyClick(filter->ledgerField(), Qt::Key_Return);
    auto *list =
        qobject_cast<AccountTransactionScreeen *>(TestSupport::visibleScreen(QStringLiteral("ACCOUNT TRANSACTIONS")));
    QVERIFY(list);
    // The purchase list shows the bill with its tax row; either opens it.
    int row = -1;
    // The row < 0 condition ends the loop at the first row with the entry number.
    for (int r = 0; r < list->model()->rowCount() && row < 0; ++r) {
        if (list->model()->rowInfo(list->model()->index(r, 0)).ENTRY_NO == entryNo)
            row = r;
    }
    QVERIFY(row >= 0);
    PurchaseTest::show(list);
    list->view()->setCurrentIndex(list->model()->index(row, 0));
    QTest::keyClick(list->view(), Qt::Key_Return);
    Screen *opened = qobject_cast<Screen *>(TestSupport::visibleScreen(title));
    QVERIFY(opened);
    // The stored document opens over the list, as its child.
    QCOMPARE(opened->parentWidget(), static_cast<QWidget *>(list));
    // A purchase is read through billNumber and a return through entryNumber, so each kind is
    // checked in its own branch.
    if (auto *purchase = qobject_cast<PurchaseProduct *>(opened)) {
        QCOMPARE(purchase->mode(), int(PurchaseProduct::ModifyPurchase));
        QCOMPARE(purchase->billNumber(), entryNo);
        QCOMPARE(PurchaseTest::cell(purchase, 0, PurchaseModel::Quantity), quantity);
    } else {
        auto *giveBack = qobject_cast<PurchaseReturnEntry *>(opened);
        QVERIFY(giveBack);
        QCOMPARE(giveBack->mode(), int(PurchaseReturnEntry::ModifyReturn));
        QCOMPARE(giveBack->entryNumber(), entryNo);
        QCOMPARE(PurchaseTest::cell(giveBack, 0, PurchaseReturnModel::Quantity), quantity);
    }
    QVERIFY(PurchaseTest::lineField(opened, "date")->isReadOnly());
}

VORNDAL_TEST_MAIN_WIDGETS(TestPurchaseMainWindow)
#include "tst_purchasemainwindow.moc"
