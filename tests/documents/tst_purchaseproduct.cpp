/*
 * Tests the new-purchase entry screen by driving it with keys the way an operator would. Each test
 * starts from init, which gives it a fresh year database, two items, a supplier ledger and a
 * parent window, and then opens a PurchaseProduct with openPurchase. Helpers such as press, scan,
 * typeAndEnter and goTo send keys to the focused widget. A DialogAnswerer answers questions ahead
 * of time by dialog title and records every question asked. The tests check grid cells, footer
 * figures, the pending quantities held by the Transaction singleton, rows read back from the
 * database, and print jobs captured by CustomPrintManager. Several tests are data-driven through
 * their matching _data tables.
 */
#include "BaseTableView.h"
#include "BatchScreen.h"
#include "ComboBox.h"
#include "HeaderLabel.h"
#include "LedgerMaster.h"
#include "LedgerTableModel.h"
#include "ProductMaster.h"
#include "PurchaseTestSupport.h"
#include "ScreenOpeners.h"
#include "DateLineEdit.h"
#include "ScreenShots.h"

#include <QHeaderView>
#include <QSignalSpy>

using namespace PurchaseTest;
using DocumentTest::openYear;
using DocumentTest::storedBill;
using TestSupport::DialogAnswerer;

namespace {

// These dialog titles are the keys the DialogAnswerer matches on. The key registered under a title
// is pressed when a question with that title appears, and each title asked is appended to
// answers.titles.
const QString TAX_QUESTION = QStringLiteral("TAX TYPE");
const QString SAVE_QUESTION = QStringLiteral("PURCHASE PRODUCT");

// Lets test bodies reach a screen line edit by its object name, such as "date", "supplierBillNo",
// "billDate" or "ledgerName".
QLineEdit *field(PurchaseProduct *purchase, const char *name)
{
    return lineField(purchase, name);
}

} // namespace

// The purchase screen driven by keys on a new purchase: the header walk
// with the supplier, the duplicate supplier bill, the tax area and the tax
// question; scanning and picking lines, the walk through a line, the
// figures, deleting and discarding lines; saving, printing and paying.
class TestPurchaseProduct : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before all tests. It registers the delegate types and the list of transaction
    // lines so that they can travel in queued signal arguments and QVariant values.
    void initTestCase();
    // Runs before every test, so each test gets its own data and never sees another test's
    // purchases.
    void init();
    // Runs after every test, including those that fail part way through.
    void cleanup();

    void cashPurchaseWithFreeGoods();
    void dateFieldsTakeOnlyDates_data();
    void dateFieldsTakeOnlyDates();
    void duplicateSupplierBill_data();
    void duplicateSupplierBill();
    void taxQuestion_data();
    void taxQuestion();
    void figuresOfATypedLine_data();
    void figuresOfATypedLine();
    void lineWalk_data();
    void lineWalk();
    void itemAndLotPickers();
    void lotListSwitchedOff();
    void deletingLines();
    void discardQuestion();
    void noSupplierNoSave();
    void saveChoices_data();
    void saveChoices();
    void failedSaveKeepsThePurchase();
    void footerAndKeysOfANewPurchase();
    void screenshots();

private:
    // Opens a new purchase (not an edit of a stored one) as a child of m_window.
    PurchaseProduct *openPurchase();
    // Enter from the date through the supplier bill number and the bill
    // date into the grid; the tax question on the way is the caller's.
    void walkIntoGrid(PurchaseProduct *purchase, const QString &supplierBill = QStringLiteral("INV-9"));
    // Registers the answer to the save question before pressing Ctrl+S, so the question is
    // answered as soon as it appears. Qt::Key_S picks "Save", Key_P "Print", Key_R "Save &
    // Payment" and Key_C "Cancel".
    void save(DialogAnswerer &answers, int key = Qt::Key_S);

    // Path of the year database returned by openYear. SQL checks through value() and DatabaseProbe
    // read it directly, bypassing the screen.
    QString m_path;
    // Parent of every purchase screen opened by the test. Resetting it in cleanup deletes those
    // screens.
    std::unique_ptr<QWidget> m_window;
    // SOAP, with barcode 111, is rebuilt in init with one lot. The cash test reads its opening
    // stock of 10 from the "Stock:" figure.
    Fixtures::ItemFixture m_soap;
    Fixtures::ItemFixture m_oil;
    // A supplier ledger other than CASH. Purchases for it offer "Save & Payment", and its earlier
    // supplier bill numbers are checked for duplicates.
    LedgerDelegate m_supplier;
};

void TestPurchaseProduct::initTestCase()
{
    // Registers the types once per process, which QSignalSpy and queued connections need for these
    // argument types.
    qRegisterMetaType<ItemStockDelegate>();
    qRegisterMetaType<ItemDelegate>();
    qRegisterMetaType<QList<TransactionItemDelegate>>();
}

void TestPurchaseProduct::init()
{
    // openYear creates the year's database and returns its path. The bill numbers asserted later
    // start at P/E-1 because of this fresh year.
    m_path = openYear();
    m_soap = DocumentTest::makeSaleItem(QStringLiteral("SOAP"), QStringLiteral("111"));
    m_oil = DocumentTest::makeSaleItem(QStringLiteral("OIL"), QStringLiteral("222"), QStringLiteral("20"),
                                       QStringLiteral("5"));
    m_supplier = makeSupplier();
    // The screens need a main window as their parent. It lives until cleanup.
    m_window = DocumentTest::mainWindowStandIn();
}

void TestPurchaseProduct::cleanup()
{
    // Closes any screens still open, so pickers or questions left by a failed test do not receive
    // the next test's keys.
    TestSupport::closeScreens();
    // saveChoices registers an opener whose lambda captures its local lists by reference. Removing
    // the opener here keeps a later save from calling into a finished test's stack.
    ScreenOpeners::unregisterOpener(OpenerName::PAYMENT_FOR_BILL);
    m_window.reset();
    // Runs pending events, such as deferred deletions of the closed screens, before the next init.
    QApplication::processEvents();
}

PurchaseProduct *TestPurchaseProduct::openPurchase()
{
    return show(new PurchaseProduct(PurchaseProduct::NewPurchase, m_window.get()));
}

void TestPurchaseProduct::walkIntoGrid(PurchaseProduct *purchase, const QString &supplierBill)
{
    // Starts at the date field. Each Enter moves to the next header field, and the QCOMPAREs pin
    // down that order: date, then supplier bill number, then bill date.
    field(purchase, "date")->setFocus();
    press(Qt::Key_Return);
    QCOMPARE(focused(), field(purchase, "supplierBillNo"));
    field(purchase, "supplierBillNo")->setText(supplierBill);
    press(Qt::Key_Return);
    QCOMPARE(focused(), field(purchase, "billDate"));
    // Leaving the bill date may ask the tax question and then puts the cursor in the grid. The
    // caller must already have registered an answer for TAX_QUESTION.
    press(Qt::Key_Return);
}

void TestPurchaseProduct::save(DialogAnswerer &answers, int key)
{
    // The answer has to be queued before the key press because the save question is modal and
    // would otherwise block the test.
    answers.answer(SAVE_QUESTION, key);
    press(Qt::Key_S, Qt::ControlModifier);
}

// The operator's first purchase: "CASH" chosen in "SELECT LEDGER", a
// scanned lot, QTY 5 and FREE 2 typed.
void TestPurchaseProduct::cashPurchaseWithFreeGoods()
{
    // Registers a payment opener that opens nothing, so saving cannot bring up a real payment
    // voucher during this test.
    ScreenOpeners::registerOpener(OpenerName::PAYMENT_FOR_BILL,
                                  [](QWidget *, const std::any &) -> QWidget * { return nullptr; });
    DialogAnswerer answers;
    // Answering E sets the bill to tax-exclusive, which isTaxInclusive checks after the header
    // walk.
    answers.answer(TAX_QUESTION, Qt::Key_E);
    PurchaseProduct *purchase = openPurchase();
    QCOMPARE(purchase->headerLabel()->title(), QStringLiteral("PURCHASE ENTRY"));
    QCOMPARE(purchase->billNumber(), QStringLiteral("P/E-1"));
    QCOMPARE(purchase->invoiceValue(), QStringLiteral("0.00"));
    QCOMPARE(focused(), field(purchase, "ledgerName"));
    // Enter on the read-only ledger field opens the "SELECT LEDGER" picker as a child of the
    // purchase. QTRY_VERIFY waits for it to appear.
    press(Qt::Key_Return);
    LedgerMaster *picker = nullptr;
    QTRY_VERIFY((picker = purchase->findChild<LedgerMaster *>()) && picker->isVisible());
    QCOMPARE(picker->headerLabel()->title(), QStringLiteral("SELECT LEDGER"));
    const QModelIndex cash = picker->model()->indexOfLedger(QStringLiteral("CASH"));
    QVERIFY(cash.isValid());
    picker->view()->setCurrentIndex(cash);
    // keyClick delivers keys through the active window, so the picker must be made active before
    // Enter will pick the row.
    QApplication::setActiveWindow(picker);
    QTest::keyClick(picker->view(), Qt::Key_Return);
    // Picking CASH sets the ledger to ID 1 and copies the name into the supplier bill number. The
    // focus then moves on to the date field.
    QCOMPARE(purchase->ledger().ID, qint64(1));
    QCOMPARE(field(purchase, "ledgerName")->text(), QStringLiteral("CASH"));
    QCOMPARE(field(purchase, "supplierBillNo")->text(), QStringLiteral("CASH"));
    QTRY_COMPARE(focused(), field(purchase, "date"));

    // The supplier bill is left as "CASH". This ledger's bill number is never checked for
    // duplicates, as the duplicateSupplierBill row for the cash ledger shows.
    walkIntoGrid(purchase, QStringLiteral("CASH"));
    QCOMPARE(answers.titles, QStringList{TAX_QUESTION});
    QVERIFY(!purchase->isTaxInclusive());
    QCOMPARE(focused(), static_cast<QWidget *>(purchase->grid()));
    QCOMPARE(currentCell(purchase), QPoint(PurchaseModel::Product, 0));
    // Scanning barcode 111 fills the product cell with SOAP and a quantity of 1, and moves the
    // cursor to QTY.
    scan(QStringLiteral("111"));
    QCOMPARE(cell(purchase, 0, PurchaseModel::Product), QStringLiteral("SOAP"));
    QCOMPARE(cell(purchase, 0, PurchaseModel::Quantity), QStringLiteral("1"));
    QCOMPARE(currentCell(purchase), QPoint(PurchaseModel::Quantity, 0));
    // 2.5 is refused with a toast. QTY keeps 1 and the cursor stays on QTY.
    typeAndEnter(QStringLiteral("2.5"));
    QVERIFY(TestSupport::toastTexts(1).contains(QStringLiteral("Quantity must be a whole number")));
    QCOMPARE(cell(purchase, 0, PurchaseModel::Quantity), QStringLiteral("1"));
    QCOMPARE(currentCell(purchase), QPoint(PurchaseModel::Quantity, 0));
    // Ended by Tab, the refused quantity keeps the cursor on QTY too.
    TestSupport::closeToasts();
    // Types the refused quantity key by key instead of using typeAndEnter, so that Tab rather than
    // Enter ends the edit.
    for (const char c : {'2', '.', '5'})
        QTest::keyClick(focused(), c);
    press(Qt::Key_Tab);
    QVERIFY(TestSupport::toastTexts(1).contains(QStringLiteral("Quantity must be a whole number")));
    QCOMPARE(cell(purchase, 0, PurchaseModel::Quantity), QStringLiteral("1"));
    QCOMPARE(currentCell(purchase), QPoint(PurchaseModel::Quantity, 0));
    QCOMPARE(focused(), static_cast<QWidget *>(purchase->grid()));
    // A whole quantity moves on to FREE, and FREE moves on to DIS1.
    typeAndEnter(QStringLiteral("5"));
    QCOMPARE(currentCell(purchase), QPoint(PurchaseModel::Free, 0));
    typeAndEnter(QStringLiteral("2"));
    QCOMPARE(currentCell(purchase), QPoint(PurchaseModel::Discount1, 0));
    // Pending quantity counts bought and free goods together: 5 + 2 = 7. The stock figure adds
    // this to the lot's 10 to give 17.
    QCOMPARE(Transaction::instance()->pendingPurchaseQuantity(m_soap.item.ID, m_soap.stock.ID), qint64(7));
    QCOMPARE(figure(purchase, "Stock:"), QStringLiteral("10 + 7 = 17"));
    // Only the 5 paid units are charged, and the bill is tax-exclusive: 5 × 80.00 = 400.00, plus
    // 18 % GST, gives 472.00. The stored line AMOUNT below is the 400.00 before tax.
    QCOMPARE(figure(purchase, "Bill Value:"), QStringLiteral("472.00"));
    QCOMPARE(purchase->invoiceValue(), QStringLiteral("472.00"));

    save(answers);
    QCOMPARE(answers.titles.last(), SAVE_QUESTION);
    // With the CASH ledger the question offers no "Save & Payment". Compare the supplier purchase
    // in figuresOfATypedLine, whose choices end "Save Save & Payment Print Cancel".
    QVERIFY(answers.asked.last().contains("Select any of the option below."));
    QVERIFY2(answers.asked.last().endsWith("Save Print Cancel"), qPrintable(answers.asked.last()));
    QVERIFY(TestSupport::toastTexts(0).contains(QStringLiteral("Purchase Successful")));
    // The purchase is stored against ledger 1 with a negative amount of -472.00, the supplier bill
    // number "CASH" as PARTY_NO, and the tax mode chosen at the question.
    QCOMPARE(value(m_path, "SELECT LEDGER_ID || ' ' || ENTRY_NO || ' ' || AMOUNT || ' ' || PARTY_NO || ' ' || "
                           "TAX_TYPE FROM ACCOUNT_TRANSACTIONS WHERE TRANSACTION_TYPE = 'Purchase'"),
             QStringLiteral("1 P/E-1 -472.00 CASH EXCLUSIVE"));
    QCOMPARE(value(m_path, "SELECT STOCK_COUNT || ' ' || FREE_DISCOUNT || ' ' || AMOUNT FROM STOCK_TRANSACTIONS "
                           "WHERE ENTRY_NO = 'P/E-1'"),
             QStringLiteral("7 2 400.00"));
    // After posting, the lot's stored balance matches the figure that was shown before the save:
    // 10 + 7 = 17.
    QCOMPARE(DocumentTest::lotBalance(m_path, m_soap.stock.ID), QStringLiteral("17"));
    // Checks that the stored running balances are consistent after the posting.
    QCOMPARE(Fixtures::runningBalanceErrors(m_path), QStringList());
    // Saved and cleared for the next one; nothing printed on "Save".
    QCOMPARE(purchase->billNumber(), QStringLiteral("P/E-2"));
    // Clearing leaves a single blank line, no ledger (ID -1) and the cursor back in the ledger
    // field, ready for purchase P/E-2.
    QCOMPARE(purchase->model()->rowCount(), 1);
    QCOMPARE(purchase->invoiceValue(), QStringLiteral("0.00"));
    QCOMPARE(cell(purchase, 0, PurchaseModel::Product), QString());
    QCOMPARE(field(purchase, "ledgerName")->text(), QString());
    QCOMPARE(field(purchase, "supplierBillNo")->text(), QString());
    QCOMPARE(purchase->ledger().ID, qint64(-1));
    QCOMPARE(focused(), field(purchase, "ledgerName"));
    // Saving also empties the pending quantity, so the next purchase's stock figures start from
    // the stored balance again.
    QCOMPARE(Transaction::instance()->pendingPurchaseQuantity(m_soap.item.ID, m_soap.stock.ID), qint64(0));
    QVERIFY(CustomPrintManager::instance()->capturedJobs().isEmpty());
}

// MEHTA has a purchase with supplier bill INV-7 (and CASH one with CASH).
// After the supplier the cursor is in Date: a supplier bill number typed
// there is refused and both dates keep what they showed.
void TestPurchaseProduct::dateFieldsTakeOnlyDates_data()
{
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected"); // empty: refused, today kept
    // Each row types keys into one date field and presses Enter. An empty "expected" means the
    // text is refused and the field keeps the date it showed.
    QTest::newRow("bill number in Date") << "date" << "SB101" << "";
    QTest::newRow("bill number in Bill Date") << "billDate" << "SB101" << "";
    // Month 13 does not exist, so "0113" is refused like a bill number would be.
    QTest::newRow("month 13 in Date") << "date" << "0113" << "";
    // Four digits give day and month. The year is taken from the date the field already showed.
    QTest::newRow("day and month in Date") << "date" << "0106" << "01/06/2024";
    // A single digit gives the day, zero-padded. Month and year are kept from the date already
    // shown.
    QTest::newRow("day in Bill Date") << "billDate" << "9" << "09/06/2024";
}

void TestPurchaseProduct::dateFieldsTakeOnlyDates()
{
    QFETCH(QString, fieldName);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    // An accepted date walks on; the tax question on the way is answered.
    DialogAnswerer answers;
    PurchaseProduct *purchase = openPurchase();
    // The field must be a DateLineEdit. Otherwise date is null and QVERIFY stops the row.
    auto *date = qobject_cast<DateLineEdit *>(field(purchase, fieldName.toLatin1().constData()));
    QVERIFY(date);
    // Each refusal emits signalInvalidDate once. An accepted date emits nothing.
    QSignalSpy refused(date, &DateLineEdit::signalInvalidDate);
    const QString today = date->text();
    QCOMPARE(today, QStringLiteral("10/06/2024"));
    date->setFocus();
    QCOMPARE(focused(), static_cast<QWidget *>(date));
    // Keys are sent to whatever widget has focus, so the setFocus and its check above are needed
    // for the keys to reach the date.
    for (const QChar c : typed)
        QTest::keyClick(focused(), c.toLatin1());
    press(Qt::Key_Return);
    // When refused, the text reverts and the cursor stays put so the operator can retype. When
    // accepted, the field shows the completed date and the focus leaves it.
    if (expected.isEmpty()) {
        QCOMPARE(refused.count(), 1);
        QCOMPARE(date->text(), today);
        QCOMPARE(focused(), static_cast<QWidget *>(date));
        if (typed == QLatin1String("SB101") && fieldName == QLatin1String("date"))
            TestSupport::saveScreenshots(purchase, QStringLiteral("purchase_invalid_date"));
    } else {
        QCOMPARE(refused.count(), 0);
        QCOMPARE(date->text(), expected);
        QVERIFY(focused() != static_cast<QWidget *>(date));
    }
}

void TestPurchaseProduct::duplicateSupplierBill_data()
{
    QTest::addColumn<bool>("cashLedger");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<bool>("passed");
    // Typing a number this supplier already used is refused with a toast. The cursor stays, with
    // the number selected for retyping.
    QTest::newRow("same number, same supplier") << false << "INV-7" << true << false;
    // A number the supplier has not used passes the cursor on to the bill date.
    QTest::newRow("another number") << false << "INV-8" << false << true;
    QTest::newRow("the cash ledger is never compared") << true << "CASH" << false << true;
    // The number must be given: an empty field holds the cursor.
    QTest::newRow("no number") << false << "" << false << false;
}

void TestPurchaseProduct::duplicateSupplierBill()
{
    QFETCH(bool, cashLedger);
    QFETCH(QString, typed);
    QFETCH(bool, refused);
    QFETCH(bool, passed);
    // Stores three earlier purchases: INV-7 and an empty number for the supplier, and "CASH" for
    // ledger 1. Each row's typed number is checked against these.
    postPurchase("P/E-1", m_supplier, {{m_soap, "1", "", ""}}, false, "INV-7");
    postPurchase("P/E-2", DBLedger::instance()->ledgerById(1), {{m_soap, "1", "", ""}}, false, "CASH");
    postPurchase("P/E-3", m_supplier, {{m_soap, "1", "", ""}}, false, "");
    PurchaseProduct *purchase = openPurchase();
    // Calls the selection slot directly instead of going through the ledger picker, to set the
    // ledger for the row.
    purchase->slotLedgerSelected(cashLedger ? DBLedger::instance()->ledgerById(1) : m_supplier);
    field(purchase, "supplierBillNo")->setFocus();
    field(purchase, "supplierBillNo")->setText(typed);
    press(Qt::Key_Return);
    QCOMPARE(TestSupport::toastTexts(1).contains(
                 QStringLiteral("Supplier Bill No. already exists for the same ledger")),
             refused);
    QCOMPARE(focused(), passed ? field(purchase, "billDate") : field(purchase, "supplierBillNo"));
    if (refused)
        QCOMPARE(field(purchase, "supplierBillNo")->selectedText(), typed);
}

// Leaving the bill date: whether the tax area takes the focus, whether the
// question is asked, and the bill's tax mode.
void TestPurchaseProduct::taxQuestion_data()
{
    QTest::addColumn<QString>("registration");
    QTest::addColumn<QString>("hsn");
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("area");
    QTest::addColumn<bool>("areaFocused");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("inclusive");
    // With registration, HSN and the purchase tax option all on, the question is asked and
    // answering E makes the bill exclusive.
    QTest::newRow("question on") << "Registered" << "TRUE" << "TRUE" << "" << false << true << false;
    // When the option is off, or HSN is off, no question is asked and the bill is inclusive.
    QTest::newRow("option off, registered") << "Registered" << "TRUE" << "FALSE" << "" << false << false << true;
    QTest::newRow("HSN off, registered") << "Registered" << "FALSE" << "TRUE" << "" << false << false << true;
    // With tax area selection on, leaving the bill date opens the tax area list first. The
    // question comes only after Enter on the area.
    QTest::newRow("tax area chosen first") << "Registered" << "TRUE" << "TRUE" << "TRUE" << true << true << false;
    // Without a registration the area stays NONE and disabled, so it never takes the focus even
    // though selection is switched on. The question is still asked.
    QTest::newRow("no registration, question on") << "" << "TRUE" << "TRUE" << "TRUE" << false << true << false;
    QTest::newRow("no registration, option off") << "" << "TRUE" << "FALSE" << "" << false << false << true;
}

void TestPurchaseProduct::taxQuestion()
{
    QFETCH(QString, registration);
    QFETCH(QString, area);
    QFETCH(bool, areaFocused);
    QFETCH(bool, asked);
    // A registration is stored only for rows that name one. The row's tax area defaults to LOCAL
    // when a registration is stored and to NONE otherwise.
    if (!registration.isEmpty())
        storeRegistration(registration);
    QFETCH(QString, hsn);
    QFETCH(QString, option);
    DocumentTest::setSwitch(SettingKey::ENABLE_HSN, hsn);
    DocumentTest::setSwitch(SettingKey::SHOW_PURCHASE_TAX_OPTION, option);
    if (!area.isEmpty())
        DocumentTest::setSwitch(SettingKey::ENABLE_TAX_AREA_SELECTION, area);
    DialogAnswerer answers;
    answers.answer(TAX_QUESTION, Qt::Key_E);
    PurchaseProduct *purchase = openPurchase();
    auto *taxArea = purchase->findChild<ComboBox *>("taxArea");
    QCOMPARE(taxArea->currentText(), registration.isEmpty() ? QStringLiteral("NONE") : QStringLiteral("LOCAL"));
    QCOMPARE(taxArea->isEnabled(), !registration.isEmpty());
    field(purchase, "billDate")->setFocus();
    press(Qt::Key_Return);
    if (areaFocused) {
        // When the area takes the focus its popup is open, and the question has not been asked
        // yet.
        QVERIFY(taxArea->view()->isVisible());
        QVERIFY(answers.titles.isEmpty());
        taxArea->hidePopup();
        QCOMPARE(focused(), static_cast<QWidget *>(taxArea));
        // Picks index 2, which the next line checks is CENTRAL, before Enter moves on to the
        // question.
        taxArea->setCurrentIndex(2);
        QCOMPARE(taxArea->currentText(), QStringLiteral("CENTRAL"));
        taxArea->setFocus();
        press(Qt::Key_Return);
    }
    QCOMPARE(answers.titles.contains(TAX_QUESTION), asked);
    if (asked)
        QVERIFY(answers.asked.first().contains("INCLUSIVE") && answers.asked.first().contains("EXCLUSIVE"));
    QTEST(purchase->isTaxInclusive(), "inclusive");
    QCOMPARE(focused(), static_cast<QWidget *>(purchase->grid()));
    QCOMPARE(currentCell(purchase), QPoint(PurchaseModel::Product, 0));

    // The next purchase starts from the settings again.
    purchase->slotResetAll();
    answers.answer(TAX_QUESTION, Qt::Key_Escape);
    field(purchase, "billDate")->setFocus();
    press(Qt::Key_Return);
    if (areaFocused) {
        taxArea->hidePopup();
        taxArea->setFocus();
        press(Qt::Key_Return);
    }
    // The question is asked again for the reset purchase, so rows that ask it count two titles and
    // rows that do not count none.
    QCOMPARE(answers.titles.count(TAX_QUESTION), asked ? 2 : 0);
    // Esc on the question takes INCLUSIVE.
    QVERIFY(purchase->isTaxInclusive());
}

// SOAP at 80.00 (GST 18 %): QTY 2 and DIS1 10 typed. The screen, the
// stored purchase and its printout agree.
void TestPurchaseProduct::figuresOfATypedLine_data()
{
    QTest::addColumn<QString>("taxAnswer");
    QTest::addColumn<QString>("goods");
    QTest::addColumn<QString>("gst");
    QTest::addColumn<QString>("billValue");
    QTest::addColumn<QString>("cgst");
    // Exclusive: 2 × 80.00 = 160.00, less 10 % (16.00), is 144.00 of goods. 18 % GST on that is
    // 25.92, making a bill of 169.92, and CGST is half the GST at 12.96.
    QTest::newRow("exclusive") << "E" << "144.00" << "25.92" << "169.92" << "12.96";
    // Inclusive: the 144.00 already contains the tax. Goods are 144.00 / 1.18 = 122.03, GST is
    // 21.97, and CGST, as half of it, rounds to 10.99.
    QTest::newRow("inclusive") << "I" << "122.03" << "21.97" << "144.00" << "10.99";
}

void TestPurchaseProduct::figuresOfATypedLine()
{
    QFETCH(QString, taxAnswer);
    QFETCH(QString, billValue);
    QFETCH(QString, gst);
    ScreenOpeners::registerOpener(OpenerName::PAYMENT_FOR_BILL,
                                  [](QWidget *, const std::any &) -> QWidget * { return nullptr; });
    DialogAnswerer answers;
    answers.answer(TAX_QUESTION, taxAnswer == "E" ? Qt::Key_E : Qt::Key_I);
    PurchaseProduct *purchase = openPurchase();
    purchase->slotLedgerSelected(m_supplier);
    walkIntoGrid(purchase);
    scan(QStringLiteral("111"));
    // QTY becomes 2. The next Enter leaves FREE empty and stops on DIS1.
    typeAndEnter(QStringLiteral("2"));
    press(Qt::Key_Return);
    QCOMPARE(currentCell(purchase), QPoint(PurchaseModel::Discount1, 0));
    typeAndEnter(QStringLiteral("10"));
    // Enter past DIS2 moves to the product cell of a new second line, which shows the walk through
    // the line is finished.
    press(Qt::Key_Return);
    QCOMPARE(currentCell(purchase), QPoint(PurchaseModel::Product, 1));
    // The line amount is 144.00 in both modes. Only the split between goods and GST changes.
    QCOMPARE(cell(purchase, 0, PurchaseModel::Amount).trimmed(), QStringLiteral("144.00"));
    QTEST(figure(purchase, "VALUE OF GOODS:"), "goods");
    QCOMPARE(figure(purchase, "GST:"), gst);
    QCOMPARE(figure(purchase, "Bill Value:"), billValue);
    QCOMPARE(purchase->invoiceValue(), billValue);
    QCOMPARE(figure(purchase, "DISCOUNT:"), QStringLiteral("16.00"));
    QTEST(figure(purchase, "CGST:"), "cgst");
    QCOMPARE(figure(purchase, "Purchase Qty:"), QStringLiteral("2"));
    // The supplier's balance shows the bill value as a credit.
    QCOMPARE(figure(purchase, "Balance:"), billValue + QStringLiteral(" Cr"));

    // P saves and prints. Because the ledger is a supplier, the question also lists "Save &
    // Payment".
    save(answers, Qt::Key_P);
    QVERIFY(answers.asked.last().endsWith("Save Save & Payment Print Cancel"));
    // The posted amount is the bill value with a negative sign, and the line stores its 144.00 and
    // the DIS1 of 10.
    QCOMPARE(value(m_path, "SELECT AMOUNT FROM ACCOUNT_TRANSACTIONS WHERE TRANSACTION_TYPE = 'Purchase'"),
             QStringLiteral("-") + billValue);
    QCOMPARE(value(m_path, "SELECT AMOUNT || ' ' || DISCOUNT_1 FROM STOCK_TRANSACTIONS WHERE ENTRY_NO = 'P/E-1'"),
             QStringLiteral("144.00 10"));
    // Exactly one print job is captured. It is for P/E-1, and its total and tax total match the
    // figures shown on screen.
    const QList<PrintJob> jobs = CustomPrintManager::instance()->capturedJobs();
    QCOMPARE(jobs.size(), 1);
    QCOMPARE(jobs.first().kind, QStringLiteral("Purchase"));
    QCOMPARE(jobs.first().transactions.value(0).ENTRY_NO, QStringLiteral("P/E-1"));
    QCOMPARE(jobs.first().total, billValue);
    QCOMPARE(jobs.first().taxTotal, gst);
    QCOMPARE(purchase->billNumber(), QStringLiteral("P/E-2"));
}

// From QTY, Enter goes to the first shown of FREE, DIS1% and DIS2%, else to
// the next line; each of them on to the next shown one.
void TestPurchaseProduct::lineWalk_data()
{
    QTest::addColumn<QString>("freeShown");
    QTest::addColumn<QString>("discount1Shown");
    QTest::addColumn<QString>("discount2Shown");
    QTest::addColumn<QList<int>>("walk");
    // -1 marks the step where the cursor must be on the product cell of the next line.
    const int next = -1;
    QTest::newRow("all shown") << "TRUE" << "TRUE" << "TRUE"
                               << QList<int>{PurchaseModel::Free, PurchaseModel::Discount1, PurchaseModel::Discount2,
                                             next};
    // With FREE and both discounts hidden, Enter on QTY goes straight to the next line.
    QTest::newRow("all hidden") << "FALSE" << "FALSE" << "FALSE" << QList<int>{next};
    QTest::newRow("FREE hidden") << "FALSE" << "TRUE" << "FALSE" << QList<int>{PurchaseModel::Discount1, next};
    QTest::newRow("only DIS2") << "FALSE" << "FALSE" << "TRUE" << QList<int>{PurchaseModel::Discount2, next};
}

void TestPurchaseProduct::lineWalk()
{
    QFETCH(QString, freeShown);
    QFETCH(QString, discount1Shown);
    QFETCH(QString, discount2Shown);
    QFETCH(QList<int>, walk);
    // The switches are set before the screen opens, because the columns shown depend on them when
    // the screen opens.
    DocumentTest::setSwitch(SettingKey::SHOW_FREE_COLUMN, freeShown);
    DocumentTest::setSwitch(SettingKey::SHOW_DISCOUNT_COLUMN_1, discount1Shown);
    DocumentTest::setSwitch(SettingKey::SHOW_DISCOUNT_COLUMN_2, discount2Shown);
    PurchaseProduct *purchase = openPurchase();
    // goTo places the cursor on the line's product cell. The scan then fills it and moves to QTY.
    goTo(purchase, 0, PurchaseModel::Product);
    scan(QStringLiteral("111"));
    QCOMPARE(currentCell(purchase), QPoint(PurchaseModel::Quantity, 0));
    // Enter on QTY as it came (1) walks on, as a typed 3 does.
    typeAndEnter(QStringLiteral("3"));
    // Each shown column is checked in order, then Enter moves on. Reaching -1 checks that the line
    // ended and a second row was added.
    for (int column : walk) {
        if (column < 0) {
            QCOMPARE(currentCell(purchase), QPoint(PurchaseModel::Product, 1));
            QCOMPARE(purchase->model()->rowCount(), 2);
        } else {
            QCOMPARE(currentCell(purchase), QPoint(column, 0));
            press(Qt::Key_Return);
        }
    }
    QCOMPARE(cell(purchase, 0, PurchaseModel::Quantity), QStringLiteral("3"));
    if (freeShown == "FALSE" && discount1Shown == "FALSE" && discount2Shown == "FALSE") {
        // With all three optional columns hidden, the product column takes about 52 % of the
        // header's width.
        const double share =
            double(purchase->grid()->columnWidth(0)) / purchase->grid()->horizontalHeader()->width();
        QVERIFY2(qAbs(share - 0.52) < 0.01, qPrintable(QString::number(share)));
    }
}

// A name opens "SELECT ITEM" with that search; the item picked opens its
// lots; the lot picked fills the line with QTY 1 and the cursor on QTY. The
// item is preselected the next time.
void TestPurchaseProduct::itemAndLotPickers()
{
    // Adds a second OIL lot with barcode 223 and a stock of 4, the 4 that the "Stock:" figure
    // shows below.
    const ItemStockDelegate second = DocumentTest::addLot(m_oil, QStringLiteral("223"), QStringLiteral("4"));
    PurchaseProduct *purchase = openPurchase();
    goTo(purchase, 0, PurchaseModel::Product);
    // A name that is not a barcode opens the item picker, highlighting the match, instead of
    // filling the line.
    scan(QStringLiteral("OIL"));
    QTRY_VERIFY(purchase->itemPicker() && purchase->itemPicker()->isVisible());
    QCOMPARE(purchase->itemPicker()->mode(), int(ProductMaster::PurchasePicker));
    QCOMPARE(purchase->itemPicker()->highlightedItem().ID, m_oil.item.ID);
    QApplication::setActiveWindow(purchase->itemPicker());
    QTest::keyClick(purchase->itemPicker()->tableView(), Qt::Key_Return);
    QTRY_VERIFY(!purchase->itemPicker()->isVisible());
    BatchScreen *lots = nullptr;
    // Picking the item fills the product cell and opens the lot list in purchase mode. The line
    // waits for a lot to be picked.
    QTRY_VERIFY((lots = purchase->findChild<BatchScreen *>()) && lots->isVisible());
    QCOMPARE(lots->mode(), int(BatchScreen::PurchasePickerMode));
    QCOMPARE(cell(purchase, 0, PurchaseModel::Product), QStringLiteral("OIL"));
    QCOMPARE(figure(purchase, "Item:"), QStringLiteral("OIL"));
    // Row 1 of the lot list is expected to be the second lot, which the stockId check below
    // confirms.
    lots->tableView()->setCurrentIndex(lots->tableView()->model()->index(1, 0));
    QApplication::setActiveWindow(lots);
    QTest::keyClick(lots->tableView(), Qt::Key_Return);
    QTRY_VERIFY(!purchase->findChild<BatchScreen *>());
    QCOMPARE(purchase->model()->rowAt(0).stockId, second.ID);
    QCOMPARE(cell(purchase, 0, PurchaseModel::Quantity), QStringLiteral("1"));
    QCOMPARE(currentCell(purchase), QPoint(PurchaseModel::Quantity, 0));
    // The stock figure is this lot's 4 plus the pending 1. Typing 4 after this changes it to 4 + 4
    // = 8.
    QCOMPARE(figure(purchase, "Stock:"), QStringLiteral("4 + 1 = 5"));
    QCOMPARE(figure(purchase, "M.R.P.:"), QStringLiteral("150.00"));
    QCOMPARE(figure(purchase, "Sale Rate:"), QStringLiteral("100.00"));
    QCOMPARE(Transaction::instance()->pendingPurchaseQuantity(m_oil.item.ID, second.ID), qint64(1));
    // Sends the following typed keys to the purchase, now that the pickers have closed.
    DocumentTest::keyTarget() = purchase;
    typeAndEnter(QStringLiteral("4"));
    QCOMPARE(figure(purchase, "Stock:"), QStringLiteral("4 + 4 = 8"));

    goTo(purchase, 1, PurchaseModel::Product);
    // Adds a blank row, then moves to it again so that the scan below edits the new line.
    purchase->model()->appendBlankRows(1);
    goTo(purchase, 1, PurchaseModel::Product);
    // An empty scan opens the item picker with the last picked item, OIL, preselected. Esc closes
    // it and leaves the line empty.
    scan(QString());
    QTRY_VERIFY(purchase->itemPicker()->isVisible());
    QCOMPARE(purchase->itemPicker()->highlightedItem().ID, m_oil.item.ID);
    QApplication::setActiveWindow(purchase->itemPicker());
    QTest::keyClick(purchase->itemPicker()->tableView(), Qt::Key_Escape);
    QTRY_VERIFY(!purchase->itemPicker()->isVisible());
    QCOMPARE(cell(purchase, 1, PurchaseModel::Product), QString());
}

// Without the lot list, an item's first lot is bought: a barcode of its
// second lot does nothing; picking the item takes the first lot.
void TestPurchaseProduct::lotListSwitchedOff()
{
    // Turned off before the second lot is added and before the screen opens. From then on an
    // item's first lot is used and no lot list is shown.
    DocumentTest::setSwitch(SettingKey::ENABLE_BATCH_SCREEN, "FALSE");
    DocumentTest::addLot(m_oil, QStringLiteral("223"), QStringLiteral("4"));
    PurchaseProduct *purchase = openPurchase();
    goTo(purchase, 0, PurchaseModel::Product);
    // Barcode 223 belongs to the second lot. With the lot list off it does not fill the line, and
    // no item picker opens.
    scan(QStringLiteral("223"));
    QCOMPARE(cell(purchase, 0, PurchaseModel::Product), QString());
    QVERIFY(!purchase->itemPicker());
    // The cell's editor keeps the text for the operator to put right.
    auto *editor = qobject_cast<QLineEdit *>(focused());
    QVERIFY(editor);
    QCOMPARE(editor->text(), QStringLiteral("223"));
    editor->clear();
    // Typing the name opens the item picker. Picking OIL takes its first lot directly and puts the
    // cursor on QTY.
    typeAndEnter(QStringLiteral("OIL"));
    QTRY_VERIFY(purchase->itemPicker() && purchase->itemPicker()->isVisible());
    QApplication::setActiveWindow(purchase->itemPicker());
    QTest::keyClick(purchase->itemPicker()->tableView(), Qt::Key_Return);
    QTRY_VERIFY(!purchase->itemPicker()->isVisible());
    QVERIFY(!purchase->findChild<BatchScreen *>());
    QCOMPARE(purchase->model()->rowAt(0).stockId, m_oil.stock.ID);
    QCOMPARE(currentCell(purchase), QPoint(PurchaseModel::Quantity, 0));
}

void TestPurchaseProduct::deletingLines()
{
    PurchaseProduct *purchase = openPurchase();
    goTo(purchase, 0, PurchaseModel::Product);
    // Each code is scanned and its line walked with four Enters: QTY at 1, then FREE, DIS1, DIS2
    // and on to the next line. This gives three lines plus a trailing blank row.
    for (const char *code : {"111", "222", "111"}) {
        scan(QString::fromLatin1(code));
        press(Qt::Key_Return);
        press(Qt::Key_Return);
        press(Qt::Key_Return);
        press(Qt::Key_Return);
    }
    QCOMPARE(purchase->model()->rowCount(), 4);
    QCOMPARE(Transaction::instance()->pendingPurchaseQuantity(m_soap.item.ID, m_soap.stock.ID), qint64(2));
    // Two SOAP lines at 94.40 (80.00 + 18 %) and one OIL line at 84.00 add up to 272.80.
    QCOMPARE(figure(purchase, "Bill Value:"), QStringLiteral("272.80"));
    // Del on the empty product cell deletes nothing.
    press(Qt::Key_Delete);
    QCOMPARE(purchase->model()->rowCount(), 4);
    goTo(purchase, 1, PurchaseModel::Product);
    // "Total Upto" sums the lines up to and including the current one: 94.40 + 84.00 = 178.40.
    QCOMPARE(figure(purchase, "Total Upto:"), QStringLiteral("178.40"));
    QCOMPARE(figure(purchase, "Item:"), QStringLiteral("OIL"));
    press(Qt::Key_Delete);
    QCOMPARE(purchase->model()->rowCount(), 3);
    // Deleting the OIL line moves the cursor to the first line, clears OIL's pending quantity, and
    // leaves 2 × 94.40 = 188.80.
    QCOMPARE(currentCell(purchase), QPoint(PurchaseModel::Product, 0));
    QCOMPARE(Transaction::instance()->pendingPurchaseQuantity(m_oil.item.ID, m_oil.stock.ID), qint64(0));
    QCOMPARE(figure(purchase, "Bill Value:"), QStringLiteral("188.80"));
    // Three more deletes on the first line remove both SOAP lines and then hit the blank row. The
    // screen always keeps one empty line.
    for (int i = 0; i < 3; ++i) {
        goTo(purchase, 0, PurchaseModel::Product);
        press(Qt::Key_Delete);
    }
    QCOMPARE(purchase->model()->rowCount(), 1);
    QCOMPARE(cell(purchase, 0, PurchaseModel::Product), QString());
    QCOMPARE(currentCell(purchase), QPoint(PurchaseModel::Product, 0));
    QCOMPARE(Transaction::instance()->pendingPurchaseQuantity(m_soap.item.ID, m_soap.stock.ID), qint64(0));
}

void TestPurchaseProduct::discardQuestion()
{
    DialogAnswerer answers;
    PurchaseProduct *purchase = openPurchase();
    // The QPointer becomes null once the screen is deleted, which the test uses to see when Esc
    // closes it.
    QPointer<PurchaseProduct> alive(purchase);
    goTo(purchase, 0, PurchaseModel::Product);
    scan(QStringLiteral("111"));
    // With lines on the screen, Esc asks this question. N keeps the screen and its lines.
    answers.answer(QStringLiteral("PURCHASE ENTRY"), Qt::Key_N);
    press(Qt::Key_Escape);
    QVERIFY(answers.asked.last().contains("Product list will be deleted."));
    QVERIFY(answers.asked.last().contains("Are you sure you want to continue?"));
    QVERIFY(alive && purchase->isVisible());
    QCOMPARE(cell(purchase, 0, PurchaseModel::Product), QStringLiteral("SOAP"));
    // Y clears the lines and their pending quantities but keeps the screen open. Only a later Esc
    // closes it.
    answers.answer(QStringLiteral("PURCHASE ENTRY"), Qt::Key_Y);
    press(Qt::Key_Escape);
    QVERIFY(alive && purchase->isVisible());
    QCOMPARE(purchase->model()->rowCount(), 1);
    QCOMPARE(cell(purchase, 0, PurchaseModel::Product), QString());
    QCOMPARE(Transaction::instance()->pendingPurchaseQuantity(m_soap.item.ID, m_soap.stock.ID), qint64(0));
    QCOMPARE(answers.titles.size(), 2);
    // With no lines left, Esc closes the screen without asking, so the number of questions stays
    // at 2.
    press(Qt::Key_Escape);
    QTRY_VERIFY(!alive);
    QCOMPARE(answers.titles.size(), 2);
    // Closing the screen empties the pending table.
    QCOMPARE(Transaction::instance()->pendingPurchaseQuantity(m_soap.item.ID, m_soap.stock.ID), qint64(0));
}

void TestPurchaseProduct::noSupplierNoSave()
{
    DialogAnswerer answers;
    PurchaseProduct *purchase = openPurchase();
    goTo(purchase, 0, PurchaseModel::Product);
    // With no item on the screen, Ctrl+S stops at the "No item added" toast before checking for a
    // ledger.
    press(Qt::Key_S, Qt::ControlModifier);
    QVERIFY(TestSupport::toastTexts(1).contains(QStringLiteral("No item added")));
    TestSupport::closeToasts();
    scan(QStringLiteral("111"));
    // A dump of the whole database taken before the save, compared afterwards to show that nothing
    // was written.
    const QString before = DatabaseProbe::dump(m_path);
    press(Qt::Key_S, Qt::ControlModifier);
    QVERIFY(TestSupport::toastTexts(1).contains(QStringLiteral("No ledger selected")));
    // The missing ledger is reported before the save question would be asked, and the line stays
    // on the screen.
    QVERIFY(answers.titles.isEmpty());
    QCOMPARE(DatabaseProbe::dump(m_path), before);
    QCOMPARE(cell(purchase, 0, PurchaseModel::Product), QStringLiteral("SOAP"));
}

// "Print" saves and prints the purchase as stored; "Save & Payment" saves
// and opens the payment voucher for it; "Cancel" saves nothing.
void TestPurchaseProduct::saveChoices_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<int>("printed");
    QTest::addColumn<int>("paid");
    // Each row gives the key pressed at the save question, whether P/E-1 gets stored, and how many
    // print jobs and payment openings follow.
    QTest::newRow("Save") << int(Qt::Key_S) << true << 0 << 0;
    QTest::newRow("Print") << int(Qt::Key_P) << true << 1 << 0;
    QTest::newRow("Save & Payment") << int(Qt::Key_R) << true << 0 << 1;
    QTest::newRow("Cancel") << int(Qt::Key_C) << false << 0 << 0;
}

void TestPurchaseProduct::saveChoices()
{
    QFETCH(int, key);
    QFETCH(bool, saved);
    QFETCH(int, printed);
    QFETCH(int, paid);
    QList<AccountTransactionDelegate> opened;
    QList<QWidget *> parents;
    // The opener records each bill it is given and the parent it is opened under. It captures
    // locals by reference, which is why cleanup removes it.
    ScreenOpeners::registerOpener(OpenerName::PAYMENT_FOR_BILL,
                                  [&](QWidget *parent, const std::any &argument) -> QWidget * {
                                      // argumentAs gives a pointer to the argument only if it
                                      // holds an AccountTransactionDelegate. Any other argument
                                      // records only the parent.
                                      if (const auto *bill =
                                              ScreenOpeners::argumentAs<AccountTransactionDelegate>(argument))
                                          opened << *bill;
                                      parents << parent;
                                      return nullptr;
                                  });
    DialogAnswerer answers;
    PurchaseProduct *purchase = openPurchase();
    purchase->slotLedgerSelected(m_supplier);
    // The supplier bill number is set directly. It reaches the payment voucher as PARTY_NO.
    field(purchase, "supplierBillNo")->setText(QStringLiteral("INV-55"));
    goTo(purchase, 0, PurchaseModel::Product);
    scan(QStringLiteral("111"));
    save(answers, key);
    const AccountTransactionDelegate bill = storedBill("P/E-1", TransactionType::PURCHASE);
    // storedBill reads back P/E-1. A positive ID means it was stored, and only then does the next
    // bill number become P/E-2.
    QCOMPARE(bill.ID > 0, saved);
    QCOMPARE(purchase->billNumber(), saved ? QStringLiteral("P/E-2") : QStringLiteral("P/E-1"));
    QCOMPARE(CustomPrintManager::instance()->capturedJobs().size(), printed);
    QCOMPARE(opened.size(), paid);
    if (paid) {
        QCOMPARE(opened.first().ID, bill.ID);
        // The payment voucher receives the stored bill itself: one SOAP at 94.40, stored as a
        // negative amount, opened under the purchase screen.
        QCOMPARE(opened.first().AMOUNT, QStringLiteral("-94.40"));
        QCOMPARE(opened.first().PARTY_NO, QStringLiteral("INV-55"));
        QCOMPARE(parents.first(), static_cast<QWidget *>(purchase));
    }
    if (printed)
        QCOMPARE(CustomPrintManager::instance()->capturedJobs().first().transactions.value(0).ID, bill.ID);
}

// A posting that fails leaves the purchase, its figures and its pending
// lines on the screen.
void TestPurchaseProduct::failedSaveKeepsThePurchase()
{
    DialogAnswerer answers;
    PurchaseProduct *purchase = openPurchase();
    purchase->slotLedgerSelected(m_supplier);
    goTo(purchase, 0, PurchaseModel::Product);
    scan(QStringLiteral("111"));
    // Removing the lot's stock row behind the screen's back makes the posting fail.
    QVERIFY(DatabaseProbe::exec(m_path, QStringLiteral("DELETE FROM ITEMS_STOCK WHERE ID = %1").arg(m_soap.stock.ID)));
    save(answers);
    QVERIFY(TestSupport::toastTexts(1).contains(QStringLiteral("Purchase Failed")));
    // Only the year's opening entries remain and no stock rows were written, so a failed posting
    // leaves nothing partly stored.
    QCOMPARE(value(m_path, "SELECT COUNT(*) FROM ACCOUNT_TRANSACTIONS WHERE TRANSACTION_TYPE <> 'Opening'"),
             QStringLiteral("0"));
    QCOMPARE(value(m_path, "SELECT COUNT(*) FROM STOCK_TRANSACTIONS"), QStringLiteral("0"));
    QCOMPARE(cell(purchase, 0, PurchaseModel::Product), QStringLiteral("SOAP"));
    // After the failure the bill number is not advanced, and the ledger, value and pending
    // quantity stay as they were, so the operator can try again.
    QCOMPARE(purchase->billNumber(), QStringLiteral("P/E-1"));
    QCOMPARE(field(purchase, "ledgerName")->text(), m_supplier.LEDGER_NAME);
    QCOMPARE(purchase->invoiceValue(), QStringLiteral("94.40"));
    QCOMPARE(Transaction::instance()->pendingPurchaseQuantity(m_soap.item.ID, m_soap.stock.ID), qint64(1));
}

void TestPurchaseProduct::footerAndKeysOfANewPurchase()
{
    PurchaseProduct *purchase = openPurchase();
    // A new purchase shows only the save and delete keys. The date can be typed into, while the
    // ledger field is read-only and opens the picker.
    QCOMPARE(DocumentTest::footerTexts(purchase), QStringList({"Ctrl+S -> Save", "DEL -> Delete"}));
    QVERIFY(!field(purchase, "date")->isReadOnly());
    QVERIFY(field(purchase, "ledgerName")->isReadOnly());
    goTo(purchase, 0, PurchaseModel::Product);
    scan(QStringLiteral("111"));
    // Watches for a line being handed to a purchase return. Ctrl+W must not send one here.
    QSignalSpy handed(purchase, &PurchaseProduct::signalPurchaseReturnItemAdded);
    // Ctrl+P prints nothing and Ctrl+W hands nothing over, and the screen stays open.
    press(Qt::Key_P, Qt::ControlModifier);
    press(Qt::Key_W, Qt::ControlModifier);
    QVERIFY(CustomPrintManager::instance()->capturedJobs().isEmpty());
    QVERIFY(handed.isEmpty());
    QVERIFY(purchase->isVisible());
    // Marks are kept in a new purchase too, where nothing uses them.
    goTo(purchase, 0, PurchaseModel::Product);
    // Ctrl+R marks the line, and the mark shows as an "R" in front of the product name.
    press(Qt::Key_R, Qt::ControlModifier);
    QCOMPARE(cell(purchase, 0, PurchaseModel::Product), QStringLiteral("R   SOAP"));
    // The footer's texts do what their keys do.
    goTo(purchase, 0, PurchaseModel::Product);
    // Clicking the footer's "DEL -> Delete" button deletes the current line, the same as pressing
    // Delete.
    for (QPushButton *button : purchase->footerWidget()->findChildren<QPushButton *>()) {
        if (button->text() == "DEL -> Delete")
            button->click();
    }
    QCOMPARE(cell(purchase, 0, PurchaseModel::Product), QString());
}

// At the display factor the program sets for each screen size.
void TestPurchaseProduct::screenshots()
{
    const LedgerDelegate supplier = makeSupplier(QStringLiteral("SHREE GANESH DISTRIBUTORS PVT LTD"));
    // Runs once at factor 0.71 and once at factor 1. The suffix keeps the two sets of screenshots
    // apart.
    for (const QString &factor : {QStringLiteral("0.71"), QStringLiteral("1")}) {
        setSetting(SettingKey::DISPLAY_RESOLUTION_FACTOR, factor, QString());
        const QString suffix = factor == "1" ? QStringLiteral("_scale1") : QStringLiteral("_scale071");
        DialogAnswerer answers;
        answers.answer(TAX_QUESTION, Qt::Key_E);
        PurchaseProduct *purchase = openPurchase();
        purchase->slotLedgerSelected(supplier);
        walkIntoGrid(purchase, QStringLiteral("GD/2024/00871"));
        // Five lines, alternating SOAP and OIL, each with QTY 120, FREE 12 and DIS1 7.5, then
        // Enter past DIS2 to the next line, giving a full grid for the picture.
        for (const char *code : {"111", "222", "111", "222", "111"}) {
            scan(QString::fromLatin1(code));
            typeAndEnter(QStringLiteral("120"));
            typeAndEnter(QStringLiteral("12"));
            typeAndEnter(QStringLiteral("7.5"));
            press(Qt::Key_Return);
        }
        goTo(purchase, 0, PurchaseModel::Quantity);
        TestSupport::saveScreenshots(purchase, QStringLiteral("purchase_new") + suffix);
        // The screenshot includes the purchase history table shown next to the grid.
        QVERIFY(purchase->findChild<QWidget *>("PurchaseHistoryTable"));
        purchase->close();
        // Closing the screen leaves these pending quantities behind in this loop, so they are
        // cleared before the second pass, whose stock figures would otherwise include the first
        // pass's lines.
        Transaction::instance()->clearPendingPurchaseQuantities();
    }
}

// Builds the test's main function with a widget application, which the screens and key events
// need.
VORNDAL_TEST_MAIN_WIDGETS(TestPurchaseProduct)
#include "tst_purchaseproduct.moc"
