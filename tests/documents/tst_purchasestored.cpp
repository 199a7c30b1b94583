#include "HeaderLabel.h"
#include "PurchaseTestSupport.h"
#include "ScreenOpeners.h"
#include "ScreenShots.h"
#include "StoredPurchase.h"

#include <QSignalSpy>

using namespace PurchaseTest;
using DocumentTest::openYear;
using DocumentTest::storedBill;
using TestSupport::DialogAnswerer;

namespace {

// Title of the question that Ctrl+S raises in modify mode; DialogAnswerer is told which key to
// press by this title, and answers.titles records each one asked.
const QString MODIFY_QUESTION = QStringLiteral("MODIFY PRODUCT");

// Renders each grid row as "name:quantity:free" so a whole grid compares in one QCOMPARE; in
// return picking, 10 bought with 2 free, less 4 returned, shows as "SOAP:6:2".
QStringList quantities(PurchaseProduct *purchase)
{
    QStringList texts;
    for (const TransactionItemDelegate &line : purchase->model()->rows())
        texts << line.itemName + ":" + line.quantity + ":" + line.freeQuantity;
    return texts;
}

} // namespace

// The purchase screen on a stored purchase: changed and saved again
// (mode 1), and its lines picked for a return (mode 2), with what its
// returns took back matched by the purchase's own number.
class TestPurchaseStored : public QObject
{
    Q_OBJECT

private slots:
    // Registering the list type lets QSignalSpy store the argument of
    // signalPurchaseReturnItemAdded, which returnPicking reads back with
    // value<QList<TransactionItemDelegate>>(); it must run before any spy is made.
    void initTestCase();
    void init();
    void cleanup();

    void unchangedPurchaseSavesAsItWas();
    void changedQuantityMovesTheLotAndLaterRows();
    void modifyKeysAndFooter();
    void saveChoicesAfterAModification_data();
    void saveChoicesAfterAModification();
    void anotherSupplier();
    void returnPicking();
    void fullyReturnedPurchaseOffersNothing();
    void screenshots();

private:
    PurchaseProduct *openBill(const QString &entryNo, int mode);

    QString m_path;
    // Owned here and passed to openBill as the parent of every opened screen; it is reset in
    // cleanup only after the screens are closed.
    std::unique_ptr<QWidget> m_window;
    Fixtures::ItemFixture m_soap;
    Fixtures::ItemFixture m_oil;
    LedgerDelegate m_supplier;
};

void TestPurchaseStored::initTestCase()
{
    qRegisterMetaType<QList<TransactionItemDelegate>>();
}

// Runs before every test, so each one starts from a newly opened year at m_path with its own two
// items and supplier.
void TestPurchaseStored::init()
{
    m_path = openYear();
    m_soap = DocumentTest::makeSaleItem(QStringLiteral("SOAP"), QStringLiteral("111"));
    m_oil = DocumentTest::makeSaleItem(QStringLiteral("OIL"), QStringLiteral("222"), QStringLiteral("20"),
                                       QStringLiteral("5"));
    m_supplier = makeSupplier();
    m_window = DocumentTest::mainWindowStandIn();
}

// Screens are closed before the window they are parented to is destroyed. The PAYMENT_FOR_BILL
// opener is unregistered because the one from saveChoicesAfterAModification captures that test's
// locals by reference. processEvents lets queued events run before the next init.
void TestPurchaseStored::cleanup()
{
    TestSupport::closeScreens();
    ScreenOpeners::unregisterOpener(OpenerName::PAYMENT_FOR_BILL);
    m_window.reset();
    QApplication::processEvents();
}

// A negative ID means no purchase has that entry number; qFatal stops the whole run, because no
// check in the calling test could work without the screen.
PurchaseProduct *TestPurchaseStored::openBill(const QString &entryNo, int mode)
{
    const AccountTransactionDelegate bill = storedBill(entryNo, TransactionType::PURCHASE);
    if (bill.ID < 0)
        qFatal("no stored purchase %s", qPrintable(entryNo));
    return show(PurchaseProduct::openStoredBill(bill, mode, m_window.get()));
}

// P/E-1 bought 10 of SOAP on 3 June, 3 of them went back by its return on
// 5 June; P/E-2 bought 1 more on 4 June.
void TestPurchaseStored::unchangedPurchaseSavesAsItWas()
{
    postPurchase("P/E-1", m_supplier, {{m_soap, "10", "", "5"}});
    postPurchase("P/E-2", m_supplier, {{m_soap, "1", "", ""}}, false, "INV-2", TestSupport::indiaTime(2024, 6, 4));
    postReturn("P/R-1", "P/E-1", m_supplier, m_soap, "3");
    // Snapshot of the whole database: saving an unchanged purchase must leave every row as it was.
    const QString before = DatabaseProbe::dump(m_path);

    DialogAnswerer answers;
    PurchaseProduct *purchase = openBill("P/E-1", PurchaseProduct::ModifyPurchase);
    // The QPointer goes null when the screen is destroyed, so QTRY_VERIFY(!alive) waits for the
    // screen to close after saving.
    QPointer<PurchaseProduct> alive(purchase);
    QSignalSpy modified(purchase, &PurchaseProduct::signalPurchaseModified);
    QCOMPARE(quantities(purchase), QStringList{"SOAP:10:0"});
    QCOMPARE(purchase->billNumber(), QStringLiteral("P/E-1"));
    QCOMPARE(lineField(purchase, "ledgerName")->text(), m_supplier.LEDGER_NAME);
    QCOMPARE(lineField(purchase, "supplierBillNo")->text(), QStringLiteral("INV-1"));
    QCOMPARE(lineField(purchase, "date")->text(), QStringLiteral("03/06/2024"));
    QCOMPARE(lineField(purchase, "billDate")->text(), QStringLiteral("03/06/2024"));
    QVERIFY(lineField(purchase, "date")->isReadOnly());
    QCOMPARE(cell(purchase, 0, PurchaseModel::Amount).trimmed(), QStringLiteral("760.00"));
    QCOMPARE(figure(purchase, "Bill Value:"), QStringLiteral("896.80"));
    // Opening a stored purchase reserves nothing as pending; compare the 2 that appears once 12 is
    // typed over 10 in the next test.
    QCOMPARE(Transaction::instance()->pendingPurchaseQuantity(m_soap.item.ID, m_soap.stock.ID), qint64(0));
    // The lot holds 10 + 10 + 1 - 3; 10 of it is this purchase's.
    goTo(purchase, 0, PurchaseModel::Product);
    QCOMPARE(figure(purchase, "Stock:"), QStringLiteral("8 + 10 = 18"));
    // The supplier's balance with this purchase as it stands: 896.80 and
    // 94.40 bought, 283.20 returned.
    QCOMPARE(figure(purchase, "Balance:"), QStringLiteral("708.00 Cr"));

    // The answer is registered before the key press that raises the question; Key_S picks Save
    // from "Save Print Cancel".
    answers.answer(MODIFY_QUESTION, Qt::Key_S);
    press(Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(answers.titles, QStringList{MODIFY_QUESTION});
    QVERIFY2(answers.asked.first().endsWith("Save Print Cancel"), qPrintable(answers.asked.first()));
    // One modified signal is sent even when nothing changed.
    QCOMPARE(modified.count(), 1);
    QTRY_VERIFY(!alive);
    QCOMPARE(DatabaseProbe::dump(m_path), before);
    // Save rather than Print was chosen, so no print job is captured.
    QVERIFY(CustomPrintManager::instance()->capturedJobs().isEmpty());
}

void TestPurchaseStored::changedQuantityMovesTheLotAndLaterRows()
{
    postPurchase("P/E-1", m_supplier, {{m_soap, "10", "", ""}});
    postPurchase("P/E-2", m_supplier, {{m_soap, "1", "", ""}}, false, "INV-2", TestSupport::indiaTime(2024, 6, 4));
    postReturn("P/R-1", "P/E-1", m_supplier, m_soap, "3");
    // Lists every stock row's running balance in timestamp order, to show how an edit of an
    // earlier row carries into the rows after it.
    const QString laterRows = QStringLiteral("SELECT GROUP_CONCAT(ENTRY_NO || ':' || BALANCE_STOCK, ' ') FROM (SELECT "
                                             "* FROM STOCK_TRANSACTIONS ORDER BY TIMESTAMP, ID)");
    // Running balance: 20 after P/E-1, then +1 for P/E-2 gives 21, then -3 for P/R-1 gives 18.
    QCOMPARE(value(m_path, laterRows), QStringLiteral("P/E-1:20 P/E-2:21 P/R-1:18"));
    DialogAnswerer answers;
    PurchaseProduct *purchase = openBill("P/E-1", PurchaseProduct::ModifyPurchase);
    QPointer<PurchaseProduct> alive(purchase);
    goTo(purchase, 0, PurchaseModel::Quantity);
    typeAndEnter(QStringLiteral("12"));
    // Only the difference from the stored quantity is pending: 12 typed over 10 stored gives 2.
    QCOMPARE(Transaction::instance()->pendingPurchaseQuantity(m_soap.item.ID, m_soap.stock.ID), qint64(2));
    QCOMPARE(figure(purchase, "Stock:"), QStringLiteral("8 + 12 = 20"));
    // 12 × 94.40 = 1,132.80, the same unit cost as the 94.40 bill for one SOAP.
    QCOMPARE(figure(purchase, "Bill Value:"), QStringLiteral("1,132.80"));
    answers.answer(MODIFY_QUESTION, Qt::Key_S);
    press(Qt::Key_S, Qt::ControlModifier);
    QTRY_VERIFY(!alive);
    // Raising P/E-1 by 2 lifts it and every later row by 2: 22, 23, 20.
    QCOMPARE(value(m_path, laterRows), QStringLiteral("P/E-1:22 P/E-2:23 P/R-1:20"));
    QCOMPARE(DocumentTest::lotBalance(m_path, m_soap.stock.ID), QStringLiteral("20"));
    // A purchase is stored as a negative amount on the supplier's side.
    QCOMPARE(value(m_path, "SELECT AMOUNT FROM ACCOUNT_TRANSACTIONS WHERE ENTRY_NO = 'P/E-1'"),
             QStringLiteral("-1132.80"));
    QCOMPARE(Fixtures::runningBalanceErrors(m_path), QStringList());
    // Once the bill is saved, the pending quantity goes back to zero.
    QCOMPARE(Transaction::instance()->pendingPurchaseQuantity(m_soap.item.ID, m_soap.stock.ID), qint64(0));
}

void TestPurchaseStored::modifyKeysAndFooter()
{
    // The trailing true makes the bill tax-inclusive, as isTaxInclusive confirms below.
    postPurchase("P/E-1", m_supplier, {{m_soap, "2", "", ""}}, true);
    DialogAnswerer answers;
    PurchaseProduct *purchase = openBill("P/E-1", PurchaseProduct::ModifyPurchase);
    QCOMPARE(purchase->headerLabel()->title(), QStringLiteral("MODIFY PURCHASE ENTRY"));
    QCOMPARE(DocumentTest::footerTexts(purchase),
             QStringList({"Ctrl+S -> Modify", "DEL -> Delete", "Ctrl + P -> Print"}));
    QCOMPARE(focused(), lineField(purchase, "ledgerName"));
    QVERIFY(purchase->isTaxInclusive());
    QCOMPARE(figure(purchase, "Bill Value:"), QStringLiteral("160.00"));
    // No tax question on a stored purchase, whatever the settings.
    DocumentTest::setSwitch(SettingKey::SHOW_PURCHASE_TAX_OPTION, "TRUE");
    lineField(purchase, "billDate")->setFocus();
    press(Qt::Key_Return);
    // Return on the bill date goes straight to the grid, with no tax question asked even though
    // the switch is now on.
    QCOMPARE(focused(), static_cast<QWidget *>(purchase->grid()));
    QVERIFY(answers.titles.isEmpty());
    // Ctrl+P prints the bill as stored without saving or asking anything.
    press(Qt::Key_P, Qt::ControlModifier);
    const QList<PrintJob> jobs = CustomPrintManager::instance()->capturedJobs();
    QCOMPARE(jobs.size(), 1);
    QCOMPARE(jobs.first().transactions.value(0).ENTRY_NO, QStringLiteral("P/E-1"));
    QCOMPARE(jobs.first().total, QStringLiteral("160.00"));
    // Cancel is the default answer.
    const QString before = DatabaseProbe::dump(m_path);
    answers.answer(MODIFY_QUESTION, Qt::Key_Return);
    press(Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(answers.titles, QStringList{MODIFY_QUESTION});
    // Cancel keeps the screen open and leaves the database untouched.
    QVERIFY(purchase->isVisible());
    QCOMPARE(DatabaseProbe::dump(m_path), before);
    // Esc leaves a stored purchase without a question.
    QPointer<PurchaseProduct> alive(purchase);
    goTo(purchase, 0, PurchaseModel::Product);
    press(Qt::Key_Escape);
    QTRY_VERIFY(!alive);
    // Only the one earlier modify question was ever asked.
    QCOMPARE(answers.titles.size(), 1);
}

// "Print" and "Save & Payment" after a modification: the purchase as stored
// now, over the window beneath the screen, which closes.
void TestPurchaseStored::saveChoicesAfterAModification_data()
{
    // The key that answers the modify question in each row.
    QTest::addColumn<int>("key");
    QTest::newRow("Print") << int(Qt::Key_P);
    QTest::newRow("Save & Payment") << int(Qt::Key_R);
}

void TestPurchaseStored::saveChoicesAfterAModification()
{
    QFETCH(int, key);
    postPurchase("P/E-1", m_supplier, {{m_soap, "2", "", ""}});
    postPurchase("P/E-2", m_supplier, {{m_oil, "2", "", ""}});
    QList<AccountTransactionDelegate> opened;
    QList<QWidget *> parents;
    // This opener only records the bill and the parent it was given; returning nullptr means no
    // payment screen opens.
    ScreenOpeners::registerOpener(OpenerName::PAYMENT_FOR_BILL,
                                  [&](QWidget *parent, const std::any &argument) -> QWidget * {
                                      // argumentAs yields a pointer only when the std::any holds
                                      // that type; otherwise only the parent is recorded.
                                      if (const auto *bill =
                                              ScreenOpeners::argumentAs<AccountTransactionDelegate>(argument))
                                          opened << *bill;
                                      parents << parent;
                                      return nullptr;
                                  });
    DialogAnswerer answers;
    PurchaseProduct *purchase = openBill("P/E-1", PurchaseProduct::ModifyPurchase);
    QPointer<PurchaseProduct> alive(purchase);
    QSignalSpy modified(purchase, &PurchaseProduct::signalPurchaseModified);
    goTo(purchase, 0, PurchaseModel::Quantity);
    // 3 × 94.40 = 283.20, the total that both the print job and the payment bill must carry.
    typeAndEnter(QStringLiteral("3"));
    answers.answer(MODIFY_QUESTION, key);
    press(Qt::Key_S, Qt::ControlModifier);
    QTRY_VERIFY(!alive);
    QCOMPARE(modified.count(), 1);
    const QList<PrintJob> jobs = CustomPrintManager::instance()->capturedJobs();
    if (key == Qt::Key_P) {
        QCOMPARE(jobs.size(), 1);
        QCOMPARE(jobs.first().transactions.value(0).ENTRY_NO, QStringLiteral("P/E-1"));
        QCOMPARE(jobs.first().total, QStringLiteral("283.20"));
        QVERIFY(opened.isEmpty());
    } else {
        QVERIFY(jobs.isEmpty());
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.first().ENTRY_NO, QStringLiteral("P/E-1"));
        QCOMPARE(opened.first().AMOUNT, QStringLiteral("-283.20"));
        // The payment screen is parented to the window beneath, since the purchase screen closes.
        QCOMPARE(parents.first(), m_window.get());
    }
}

// P/E-1 moved from MEHTA to SHAH: the bill, its lines and both balances.
void TestPurchaseStored::anotherSupplier()
{
    const LedgerDelegate shah = makeSupplier(QStringLiteral("SHAH AGENCIES"));
    postPurchase("P/E-1", m_supplier, {{m_soap, "2", "", ""}});
    DialogAnswerer answers;
    PurchaseProduct *purchase = openBill("P/E-1", PurchaseProduct::ModifyPurchase);
    QPointer<PurchaseProduct> alive(purchase);
    // The slot is called directly in place of choosing the ledger from a list.
    purchase->slotLedgerSelected(shah);
    QCOMPARE(lineField(purchase, "ledgerName")->text(), shah.LEDGER_NAME);
    answers.answer(MODIFY_QUESTION, Qt::Key_S);
    goTo(purchase, 0, PurchaseModel::Product);
    press(Qt::Key_S, Qt::ControlModifier);
    QTRY_VERIFY(!alive);
    QCOMPARE(value(m_path, "SELECT LEDGER_ID FROM ACCOUNT_TRANSACTIONS WHERE ENTRY_NO = 'P/E-1'"),
             QString::number(shah.ID));
    QCOMPARE(value(m_path, "SELECT LEDGER_ID FROM STOCK_TRANSACTIONS WHERE ENTRY_NO = 'P/E-1'"),
             QString::number(shah.ID));
    // With its only bill moved away, the old supplier's credit falls back to 0.00.
    QCOMPARE(value(m_path, QStringLiteral("SELECT CREDIT FROM LEDGERS WHERE ID = %1").arg(m_supplier.ID)),
             QStringLiteral("0.00"));
    QCOMPARE(Fixtures::runningBalanceErrors(m_path), QStringList());
}

// P/E-1: SOAP 10 + 2 free, OIL 3; its return took 4 SOAP and the 3 OIL.
void TestPurchaseStored::returnPicking()
{
    postPurchase("P/E-1", m_supplier, {{m_soap, "10", "2", ""}, {m_oil, "3", "", ""}});
    postReturn("P/R-1", "P/E-1", m_supplier, m_soap, "4");
    postReturn("P/R-2", "P/E-1", m_supplier, m_oil, "3");
    // Stands for another purchase screen underneath holding 4 OIL as pending; picking must not
    // touch this.
    Transaction::instance()->setPendingPurchaseQuantity(m_oil.item.ID, m_oil.stock.ID, 4);
    const QString before = DatabaseProbe::dump(m_path);
    PurchaseProduct *purchase = openBill("P/E-1", PurchaseProduct::ReturnPicking);
    QPointer<PurchaseProduct> alive(purchase);
    QSignalSpy handed(purchase, &PurchaseProduct::signalPurchaseReturnItemAdded);
    QCOMPARE(purchase->headerLabel()->title(), QStringLiteral("PURCHASE ENTRY"));
    QCOMPARE(DocumentTest::footerTexts(purchase), QStringList({"Ctrl + R -> Select/Unselect", "Ctrl + W -> Return",
                                                                "Ctrl + G -> Select/Unselect All"}));
    // What is left to return: SOAP 10 − 4 = 6 with its 2 free, and OIL 3 − 3 = 0.
    QCOMPARE(quantities(purchase), QStringList({"SOAP:6:2", "OIL:0:0"}));
    QCOMPARE(focused(), static_cast<QWidget *>(purchase->grid()));
    QCOMPARE(currentCell(purchase), QPoint(0, 0));

    // Saving is refused in picking mode and reported by a toast.
    press(Qt::Key_S, Qt::ControlModifier);
    QVERIFY(TestSupport::toastTexts(1).contains(QStringLiteral("Modify Failed")));
    goTo(purchase, 0, PurchaseModel::Quantity);
    // Typing into the quantity leaves the line unchanged, so the quantities cannot be edited while
    // picking.
    typeAndEnter(QStringLiteral("5"));
    QCOMPARE(quantities(purchase), QStringList({"SOAP:6:2", "OIL:0:0"}));
    // Delete does not remove rows in picking mode.
    press(Qt::Key_Delete);
    QCOMPARE(purchase->model()->rowCount(), 2);
    // Return with no line marked is refused.
    press(Qt::Key_W, Qt::ControlModifier);
    QVERIFY(TestSupport::toastTexts(1).contains(QStringLiteral("No item selected")));
    goTo(purchase, 1, PurchaseModel::Product);
    // OIL has nothing left to return, so marking it is refused.
    press(Qt::Key_R, Qt::ControlModifier);
    QVERIFY(TestSupport::toastTexts(1).contains(QStringLiteral("Invalid selection")));

    // Ctrl+G marks the lines with something left; again, it unmarks them.
    press(Qt::Key_G, Qt::ControlModifier);
    QCOMPARE(cell(purchase, 0, PurchaseModel::Product), QStringLiteral("R   SOAP"));
    QCOMPARE(cell(purchase, 1, PurchaseModel::Product), QStringLiteral("OIL"));
    // Only SOAP is marked, because OIL has nothing left.
    QCOMPARE(purchase->returnLines().size(), 1);
    press(Qt::Key_G, Qt::ControlModifier);
    QCOMPARE(cell(purchase, 0, PurchaseModel::Product), QStringLiteral("SOAP"));
    QVERIFY(purchase->returnLines().isEmpty());

    goTo(purchase, 0, PurchaseModel::Product);
    press(Qt::Key_R, Qt::ControlModifier);
    QCOMPARE(cell(purchase, 0, PurchaseModel::Product), QStringLiteral("R   SOAP"));
    QCOMPARE(currentCell(purchase), QPoint(0, 1));
    press(Qt::Key_W, Qt::ControlModifier);
    QCOMPARE(handed.count(), 1);
    // The first argument of the first emission carries the marked lines.
    const QList<TransactionItemDelegate> lines = handed.first().first().value<QList<TransactionItemDelegate>>();
    QCOMPARE(lines.size(), 1);
    const TransactionItemDelegate &soap = lines.first();
    // The amount is 6 × 80.00 = 480.00, and previousQuantity keeps the 10 originally bought.
    QCOMPARE(QStringList({soap.quantity, soap.freeQuantity, soap.amount, soap.purchaseRate, soap.previousQuantity}),
             QStringList({"6", "2", "480.00", "80.00", "10"}));
    QCOMPARE(soap.stockId, m_soap.stock.ID);
    QCOMPARE(soap.itemId, m_soap.item.ID);
    QTRY_VERIFY(!alive);
    // Picking writes nothing itself; the lines leave only through the signal.
    QCOMPARE(DatabaseProbe::dump(m_path), before);
    // The purchase underneath keeps its own pending lines.
    QCOMPARE(Transaction::instance()->pendingPurchaseQuantity(m_oil.item.ID, m_oil.stock.ID), qint64(4));
    // Clears the quantity set above so it cannot carry into later tests.
    Transaction::instance()->clearPendingPurchaseQuantities();
}

void TestPurchaseStored::fullyReturnedPurchaseOffersNothing()
{
    postPurchase("P/E-1", m_supplier, {{m_soap, "2", "", ""}});
    postReturn("P/R-1", "P/E-1", m_supplier, m_soap, "2");
    PurchaseProduct *purchase = openBill("P/E-1", PurchaseProduct::ReturnPicking);
    // Everything bought was returned: 2 − 2 = 0.
    QCOMPARE(quantities(purchase), QStringList({"SOAP:0:0"}));
    press(Qt::Key_G, Qt::ControlModifier);
    // Select-all finds no line with anything left, reports it and marks nothing.
    QVERIFY(TestSupport::toastTexts(1).contains(QStringLiteral("No valid item")));
    QVERIFY(purchase->returnLines().isEmpty());
}

void TestPurchaseStored::screenshots()
{
    postPurchase("P/E-1", m_supplier, {{m_soap, "10", "2", "5"}, {m_oil, "3", "", ""}});
    postReturn("P/R-1", "P/E-1", m_supplier, m_oil, "1");
    PurchaseProduct *purchase = openBill("P/E-1", PurchaseProduct::ModifyPurchase);
    goTo(purchase, 0, PurchaseModel::Quantity);
    TestSupport::saveScreenshots(purchase, QStringLiteral("purchase_modify"));
    // The modify screen is closed before the same bill is opened again for picking.
    purchase->close();
    PurchaseProduct *picking = openBill("P/E-1", PurchaseProduct::ReturnPicking);
    // Marks the first row so that the picking screenshot shows the "R" mark.
    press(Qt::Key_R, Qt::ControlModifier);
    TestSupport::saveScreenshots(picking, QStringLiteral("purchase_return_picking"));
    QCOMPARE(cell(picking, 0, PurchaseModel::Product), QStringLiteral("R   SOAP"));
}

VORNDAL_TEST_MAIN_WIDGETS(TestPurchaseStored)
#include "tst_purchasestored.moc"
