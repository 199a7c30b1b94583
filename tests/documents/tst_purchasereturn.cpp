#include "HeaderLabel.h"
#include "LedgerMaster.h"
#include "LedgerTableModel.h"
#include "BaseTableView.h"
#include "PurchaseTestSupport.h"
#include "ScreenOpeners.h"
#include "ScreenShots.h"

#include <QSignalSpy>

using namespace PurchaseTest;
using DocumentTest::openYear;
using DocumentTest::setSwitch;
using DocumentTest::storedBill;
using TestSupport::DialogAnswerer;

namespace {

// Title of the question asked on Ctrl+S for a new return; DialogAnswerer matches a dialog by this
// title and answers it with the key it was given, such as S to save or P to print.
const QString SAVE_QUESTION = QStringLiteral("PURCHASE PRODUCT");
// Title of the question asked on Ctrl+S when a stored return is opened for change.
const QString MODIFY_QUESTION = QStringLiteral("MODIFY PRODUCT");

} // namespace

// Stands in for the account transaction list as the return's bill picker:
// a purchase picked opens in its return pick-up; the lines marked there
// come back after the bill, as the list hands them over, and it closes.
class BillListStandIn : public QWidget
{
    Q_OBJECT

public:
    // The ledger is only stored, so a test can check which supplier's bills the return asked for;
    // the window flag makes the list a top-level window of its own.
    BillListStandIn(const LedgerDelegate &ledger, QWidget *parent)
        : QWidget(parent, Qt::Window)
        , supplier(ledger)
    {
        // Closing the list also deletes it, and with it the picking screen it parents; that
        // deletion is what nulls the QPointer kept in m_billLists and lets the tests wait for the
        // list to be gone.
        setAttribute(Qt::WA_DeleteOnClose);
    }

    // Opens the stored bill for picking and wires its hand-over to this list's own signals, which
    // are the ones the return listens to.
    PurchaseProduct *pick(const AccountTransactionDelegate &bill)
    {
        PurchaseProduct *picking = PurchaseProduct::openStoredBill(bill, PurchaseProduct::ReturnPicking, this);
        // Runs once the picking screen hands its marked lines over.
        connect(picking, &PurchaseProduct::signalPurchaseReturnItemAdded, this,
                [this, bill](const QList<TransactionItemDelegate> &lines) {
                    // The bill goes out before its lines, so the return already knows the supplier
                    // and bill number when the lines arrive and are checked against that bill.
                    emit signalAccountTransactionDetails(bill);
                    emit signalPurchaseReturnItem(lines);
                    // Closed from the event loop a moment later rather than inside the handler, so
                    // the picking screen that is still emitting is not deleted under its own emit.
                    QTimer::singleShot(10, this, &QWidget::close);
                });
        return PurchaseTest::show(picking);
    }

    // Ledger the return passed to the opener; a default ledger, whose ID the bill-wise test
    // expects to be -1, when none was given.
    LedgerDelegate supplier;

signals:
    // Carries the picked bill to the return before the lines.
    void signalAccountTransactionDetails(const AccountTransactionDelegate &account);
    // Carries the lines the picking screen marked.
    void signalPurchaseReturnItem(const QList<TransactionItemDelegate> &itemList);
};

// The purchase return screen driven by keys: bill wise through the bill
// list and the purchase's pick-up, ledger wise with typed lines, a stored
// return changed; the limits of picked lines, lines of one lot posted as
// one, each line returned as it was bought, saving, printing and leaving.
class TestPurchaseReturn : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before all tests.
    void initTestCase();
    // Runs before each test, so every test starts on a new year with new fixtures.
    void init();
    // Runs after each test, even a failed one.
    void cleanup();

    void billWiseReturnOfAnInclusivePurchase();
    void pickedQuantityAboveTheBillIsRefused_data();
    void pickedQuantityAboveTheBillIsRefused();
    void pickedFreeGoodsAndTheirLimit_data();
    void pickedFreeGoodsAndTheirLimit();
    void pickedLineTakesWhatTheLotHas_data();
    void pickedLineTakesWhatTheLotHas();
    void pickedLineGivesItsHoldBack_data();
    void pickedLineGivesItsHoldBack();
    void billPickedTwice_data();
    void billPickedTwice();
    void secondScreenOfTheSameBill();
    void twoNewReturnsOpenAtOnce_data();
    void twoNewReturnsOpenAtOnce();
    void printedReturnMatchesItsAmount_data();
    void printedReturnMatchesItsAmount();
    void ledgerWiseWithTypedLinesOfOneLot();
    void soldOutLotComesInWithQuantityZero();
    void storedReturnSavedUnchanged();
    void storedReturnStaysWithItsSupplier();
    void leavingAndClearing();
    void nothingToSaveOrNoSupplier();
    void saveAndPayment_data();
    void saveAndPayment();
    void screenshots();

private:
    PurchaseReturnEntry *openReturn(int mode);
    // Picks the purchase in the bill list the return opened, marks all its
    // lines and hands them over.
    void pickWholeBill(const QString &entryNo, PurchaseReturnEntry *giveBack);
    // The bill list closed without a pick.
    void dismissBillList(PurchaseReturnEntry *giveBack);
    // A retail sale screen whose first line holds that many of the lot of
    // the barcode; none scanned for 0.
    SaleProduct *openSaleHolding(const QString &barcode, int quantity);
    // How much of the item's lot open screens are holding at the moment.
    qint64 pendingSale(const Fixtures::ItemFixture &item) const;

    // Database path of the year opened for the current test; the value() and DatabaseProbe checks
    // read from it.
    QString m_path;
    // Parent of every screen a test opens; cleanup resets it so these screens go away with it.
    std::unique_ptr<QWidget> m_window;
    // Item created through makeSaleItem; the tests read its price as 80.00 before GST, so one
    // piece returned with 18 % GST comes to 94.40, and 4 to 377.60.
    Fixtures::ItemFixture m_soap;
    // Item built by hand with a purchase rate of 118.00, so a return of one piece comes to 118.00
    // when bought inclusive and 139.24 when bought exclusive.
    Fixtures::ItemFixture m_tea;
    // Supplier the purchases and returns are posted against.
    LedgerDelegate m_supplier;
    // Each bill list opened in this test, in order of opening; an entry turns null once its list
    // has closed and deleted itself, so size() counts lists opened and last() tells whether the
    // newest is still open.
    QList<QPointer<BillListStandIn>> m_billLists;
};

// Registration is needed before any signal carrying a line list can be queued or recorded by
// QSignalSpy.
void TestPurchaseReturn::initTestCase()
{
    qRegisterMetaType<QList<TransactionItemDelegate>>();
}

// Order matters: the year must be open before the items and the supplier are written into it, and
// the opener must be in place before a return asks for its bill list.
void TestPurchaseReturn::init()
{
    // A new year per test, so the entry numbers start again at P/R-1 and stock balances start from
    // the fixtures.
    m_path = openYear();
    // SOAP, barcode 111, with the fixture's default rates.
    m_soap = DocumentTest::makeSaleItem(QStringLiteral("SOAP"), QStringLiteral("111"));
    // TEA, barcode 333, with explicit rates: 118.00 to buy, 130.00 to sell and 140.00 as its MRP.
    Fixtures::ItemFields tea;
    tea.name = QStringLiteral("TEA");
    tea.barcode = QStringLiteral("333");
    tea.purchaseRate = QStringLiteral("118.00");
    tea.saleRate = QStringLiteral("130.00");
    tea.mrp = QStringLiteral("140.00");
    m_tea = Fixtures::makeItem(tea);
    // Supplier ledger the purchases and returns go to.
    m_supplier = makeSupplier();
    m_window = DocumentTest::mainWindowStandIn();
    // Lists from the previous test are already deleted; clearing keeps size() counting only this
    // test's lists.
    m_billLists.clear();
    ScreenOpeners::registerOpener(OpenerName::PURCHASE_BILL_PICKER,
                                  [this](QWidget *parent, const std::any &argument) -> QWidget * {
                                      // Null when the argument holds no ledger, in which case a
                                      // default ledger is passed on.
                                      const auto *ledger = ScreenOpeners::argumentAs<LedgerDelegate>(argument);
                                      auto *list = new BillListStandIn(ledger ? *ledger : LedgerDelegate(), parent);
                                      list->show();
                                      // Stored as a QPointer, so the entry survives the list's
                                      // deletion as a null.
                                      m_billLists << list;
                                      return list;
                                  });
}

// Closing the screens first lets each drop its stock holds before the next test, which opens a new
// year and new screens.
void TestPurchaseReturn::cleanup()
{
    // Only screens and bill lists still visible are closed; other top-level widgets are left as
    // they are.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if ((qobject_cast<Screen *>(w) || qobject_cast<BillListStandIn *>(w)) && w->isVisible())
            w->close();
    }
    TestSupport::closeToasts();
    ScreenOpeners::unregisterOpener(OpenerName::PURCHASE_BILL_PICKER);
    // The receipt opener is only set by saveAndPayment; it is removed here as well so the next
    // test never reaches that capture.
    ScreenOpeners::unregisterOpener(OpenerName::RECEIPT_FOR_BILL);
    m_window.reset();
    // Lets the closes and deletions queued above run before the next test starts.
    QApplication::processEvents();
}

PurchaseReturnEntry *TestPurchaseReturn::openReturn(int mode)
{
    // show() waits until the screen is up, so the keys that follow reach it.
    return show(new PurchaseReturnEntry(mode, m_window.get()));
}

// Entry numbers are looked up as stored purchases; the newest bill list is the one the return just
// opened.
void TestPurchaseReturn::pickWholeBill(const QString &entryNo, PurchaseReturnEntry *giveBack)
{
    // The return opens its list by a timer, so this waits until one has been recorded and is still
    // alive.
    QTRY_VERIFY(!m_billLists.isEmpty() && m_billLists.last());
    m_billLists.last()->pick(storedBill(entryNo, TransactionType::PURCHASE));
    press(Qt::Key_G, Qt::ControlModifier);
    press(Qt::Key_W, Qt::ControlModifier);
    // The list closes 10 ms after the hand-over; waiting for its QPointer to turn null makes sure
    // it is deleted before the keys go back.
    QTRY_VERIFY(!m_billLists.last());
    // Gives the return focus again so the following key presses reach its grid.
    backTo(giveBack);
}

// Closed, and gone before the keys go back: on the offscreen platform a
// closed window waiting for its deletion may still take the activation
// back, and after one deleted at once the return never becomes active
// (each key then waits for it in vain).
void TestPurchaseReturn::dismissBillList(PurchaseReturnEntry *giveBack)
{
    // Waits for the list opened for this return.
    QTRY_VERIFY(!m_billLists.isEmpty() && m_billLists.last());
    m_billLists.last()->close();
    // Waits until the list has closed and deleted itself.
    QTRY_VERIFY(!m_billLists.last());
    backTo(giveBack);
}

SaleProduct *TestPurchaseReturn::openSaleHolding(const QString &barcode, int quantity)
{
    SaleProduct *sale = show(new SaleProduct(SaleProduct::RetailSale, m_window.get()));
    // Quantity 0 leaves the sale empty, so it holds nothing of the lot.
    if (quantity > 0) {
        goTo(sale, 0, SaleModel::Product);
        scan(barcode);
        // Typing the quantity is what makes the sale hold that much of the lot, as pendingSale
        // then shows.
        typeInto(sale, 0, SaleModel::Quantity, QString::number(quantity));
    }
    return sale;
}

qint64 TestPurchaseReturn::pendingSale(const Fixtures::ItemFixture &item) const
{
    // Asks for the item and lot of the fixture together, since a hold is kept per lot.
    return Transaction::instance()->pendingSaleQuantity(item.item.ID, item.stock.ID);
}

// TEA bought inclusive at 118.00 with GST 18 %, one piece, from MEHTA.
void TestPurchaseReturn::billWiseReturnOfAnInclusivePurchase()
{
    // The last arguments mark the purchase as inclusive and give the supplier's invoice number and
    // the bill date.
    postPurchase("P/E-1", m_supplier, {{m_tea, "1", "", ""}}, true, "INV-1", TestSupport::indiaTime(2024, 6, 2));
    // Purchases are stored with a negative amount, here the full 118.00 since the rate already
    // includes the tax.
    QCOMPARE(value(m_path, "SELECT AMOUNT FROM ACCOUNT_TRANSACTIONS WHERE ENTRY_NO = 'P/E-1'"),
             QStringLiteral("-118.00"));
    DialogAnswerer answers;
    // Opened bill wise, the return shows the first return number and asks for its bill list by
    // itself.
    PurchaseReturnEntry *giveBack = openReturn(PurchaseReturnEntry::BillWise);
    QCOMPARE(giveBack->headerLabel()->title(), QStringLiteral("PURCHASE RETURN ENTRY"));
    QCOMPARE(giveBack->entryNumber(), QStringLiteral("P/R-1"));
    QCOMPARE(DocumentTest::footerTexts(giveBack), QStringList({"Ctrl+S -> Save", "DEL -> Delete"}));
    // The list of every supplier's purchases opens by itself.
    QTRY_COMPARE(m_billLists.size(), 1);
    // Bill wise, no supplier is chosen yet, so the list gets a ledger with ID -1 and shows every
    // supplier's purchases.
    QCOMPARE(m_billLists.first()->supplier.ID, qint64(-1));
    pickWholeBill("P/E-1", giveBack);

    // Picking the bill fills the supplier, with the purchase's entry number as the party number
    // and its bill date.
    QCOMPARE(lineField(giveBack, "name")->text(), m_supplier.LEDGER_NAME);
    QCOMPARE(lineField(giveBack, "partyNo")->text(), QStringLiteral("P/E-1"));
    QCOMPARE(lineField(giveBack, "partyDate")->text(), QStringLiteral("02/06/2024"));
    QCOMPARE(giveBack->model()->rowCount(), 1);
    QCOMPARE(cell(giveBack, 0, PurchaseReturnModel::Product), QStringLiteral("TEA"));
    QCOMPARE(cell(giveBack, 0, PurchaseReturnModel::Quantity), QStringLiteral("1"));
    // 118.00 inclusive of 18 % GST splits into 118.00 / 1.18 = 100.00 of goods and 18.00 of tax;
    // CGST is half of the GST, 9.00.
    QCOMPARE(figure(giveBack, "VALUE OF GOODS:"), QStringLiteral("100.00"));
    QCOMPARE(figure(giveBack, "GST:"), QStringLiteral("18.00"));
    QCOMPARE(figure(giveBack, "Return Value:"), QStringLiteral("118.00"));
    QCOMPARE(figure(giveBack, "CGST:"), QStringLiteral("9.00"));
    // After the pick the cursor waits on the first line's quantity.
    QCOMPARE(currentCell(giveBack), QPoint(PurchaseReturnModel::Quantity, 0));

    // More than the purchase had is refused where it was typed.
    typeAndEnter(QStringLiteral("2"));
    // The refused value leaves the cell, the cursor and the total as they were.
    QVERIFY(TestSupport::toastTexts(1).contains(QStringLiteral("Invalid quantity")));
    QCOMPARE(cell(giveBack, 0, PurchaseReturnModel::Quantity), QStringLiteral("1"));
    QCOMPARE(currentCell(giveBack), QPoint(PurchaseReturnModel::Quantity, 0));
    QCOMPARE(figure(giveBack, "Return Value:"), QStringLiteral("118.00"));
    TestSupport::closeToasts();
    // The purchase had no free goods to give back.
    goTo(giveBack, 0, PurchaseReturnModel::Free);
    typeAndEnter(QStringLiteral("1"));
    QVERIFY(TestSupport::toastTexts(1).contains(QStringLiteral("Invalid quantity")));
    QCOMPARE(cell(giveBack, 0, PurchaseReturnModel::Free), QStringLiteral("0"));

    // S answers the save question with a plain save.
    answers.answer(SAVE_QUESTION, Qt::Key_S);
    press(Qt::Key_S, Qt::ControlModifier);
    QVERIFY(answers.asked.last().contains("Select any of the option below."));
    // The return is stored with the purchase's entry number and bill date as its party number and
    // bill date.
    QVERIFY(TestSupport::toastTexts(0).contains(QStringLiteral("Return Successful")));
    QCOMPARE(value(m_path, "SELECT LEDGER_ID || ' ' || AMOUNT || ' ' || PARTY_NO || ' ' || BILL_DATE FROM "
                           "ACCOUNT_TRANSACTIONS WHERE TRANSACTION_TYPE = 'PurchaseReturn'"),
             QStringLiteral("%1 118.00 P/E-1 02/06/2024").arg(m_supplier.ID));
    // Stock leaves the lot as a negative count on the return's number.
    QCOMPARE(value(m_path, "SELECT STOCK_COUNT FROM STOCK_TRANSACTIONS WHERE ENTRY_NO = 'P/R-1'"),
             QStringLiteral("-1"));
    // TEA's lot starts at 10; one bought and one returned leaves it at 10.
    QCOMPARE(DocumentTest::lotBalance(m_path, m_tea.stock.ID), QStringLiteral("10"));
    const LedgerDelegate after = DBLedger::instance()->ledgerById(m_supplier.ID);
    // The purchase credited the supplier 118.00 and the return debited the same amount, so debit
    // minus credit is zero.
    QCOMPARE(Money::parsePaise(after.DEBIT) - Money::parsePaise(after.CREDIT), qint64(0));
    QCOMPARE(Fixtures::runningBalanceErrors(m_path), QStringList());
    // Cleared for the next return, which starts without a supplier.
    QCOMPARE(giveBack->entryNumber(), QStringLiteral("P/R-2"));
    QCOMPARE(giveBack->model()->rowCount(), 1);
    QCOMPARE(lineField(giveBack, "name")->text(), QString());
    QCOMPARE(lineField(giveBack, "partyNo")->text(), QString());
    QCOMPARE(giveBack->ledger().ID, qint64(-1));
    QCOMPARE(focused(), lineField(giveBack, "name"));
    // Enter on the name opens the bill list again.
    press(Qt::Key_Return);
    QTRY_COMPARE(m_billLists.size(), 2);
}

// P/E-1 bought TEA 3. A QTY above 3 on the picked line is refused with
// "Invalid quantity" where it was typed, whether Enter or Tab ended it: the
// cell keeps 3 and the cursor, so the 1 typed next is the quantity saved.
void TestPurchaseReturn::pickedQuantityAboveTheBillIsRefused_data()
{
    // Key that ends the edit, stored as an int so it can be cast back to Qt::Key.
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    QTest::newRow("Tab") << int(Qt::Key_Tab);
}

void TestPurchaseReturn::pickedQuantityAboveTheBillIsRefused()
{
    QFETCH(int, key);
    // Keypad Enter needs the keypad modifier to reach the grid as that key; the others are sent
    // plain.
    const Qt::KeyboardModifiers modifiers = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
    postPurchase("P/E-1", m_supplier, {{m_tea, "3", "", ""}});
    PurchaseReturnEntry *giveBack = openReturn(PurchaseReturnEntry::BillWise);
    pickWholeBill("P/E-1", giveBack);
    QCOMPARE(cell(giveBack, 0, PurchaseReturnModel::Quantity), QStringLiteral("3"));
    QCOMPARE(currentCell(giveBack), QPoint(PurchaseReturnModel::Quantity, 0));

    // The key goes to whatever has focus, which after the pick is the grid on the quantity cell.
    QTest::keyClick(focused(), '5', modifiers);
    press(Qt::Key(key), modifiers);
    // Typing 5 over the bill's 3 is refused.
    QCOMPARE(TestSupport::toastTexts(1), QStringList{QStringLiteral("Invalid quantity")});
    QCOMPARE(cell(giveBack, 0, PurchaseReturnModel::Quantity), QStringLiteral("3"));
    QCOMPARE(currentCell(giveBack), QPoint(PurchaseReturnModel::Quantity, 0));
    // The editor has closed and focus is back on the grid, so the next digit starts a new edit of
    // the same cell.
    QCOMPARE(focused(), static_cast<QWidget *>(giveBack->grid()));
    // One picture is enough, so it is taken only for the Enter row.
    if (key == Qt::Key_Return)
        TestSupport::saveScreenshots(giveBack, QStringLiteral("purchase_return_refused"));
    TestSupport::closeToasts();

    // A quantity within the bill's 3 is accepted and the cursor moves on to the free column.
    QTest::keyClick(focused(), '1', modifiers);
    press(Qt::Key(key), modifiers);
    QVERIFY(TestSupport::toastTexts(1).isEmpty());
    QCOMPARE(cell(giveBack, 0, PurchaseReturnModel::Quantity), QStringLiteral("1"));
    QCOMPARE(currentCell(giveBack), QPoint(PurchaseReturnModel::Free, 0));
    DialogAnswerer answers;
    answers.answer(SAVE_QUESTION, Qt::Key_S);
    press(Qt::Key_S, Qt::ControlModifier);
    QVERIFY(TestSupport::toastTexts(0).contains(QStringLiteral("Return Successful")));
    // The stored line has a count of -1 and an amount of 118.00.
    QCOMPARE(value(m_path, "SELECT STOCK_COUNT || ':' || AMOUNT FROM STOCK_TRANSACTIONS WHERE ENTRY_NO = 'P/R-1'"),
             QStringLiteral("-1:118.00"));
}

// OIL: bought on P/E-1 (paid and free goods), some sold on RS-1; a sale
// screen may hold some of what is left. With negative stock refused, the
// return picking P/E-1 takes only what the lot has left for it, paid goods
// first, and says so; the sale is then refused one piece more than it
// holds. With negative stock allowed the line comes in whole. The return
// saves what it holds.
void TestPurchaseReturn::pickedLineTakesWhatTheLotHas_data()
{
    // True when negative stock is refused, so the lot's balance limits what a line may hold.
    QTest::addColumn<bool>("floor");
    QTest::addColumn<int>("bought");
    QTest::addColumn<int>("boughtFree");
    QTest::addColumn<int>("sold");
    QTest::addColumn<int>("saleHolds");
    // Paid pieces the picked line is expected to hold.
    QTest::addColumn<int>("comesIn");
    // Free pieces the picked line is expected to hold.
    QTest::addColumn<int>("comesInFree");
    // 10 bought and 7 sold leave 3, all of which the return may take.
    QTest::newRow("nothing held elsewhere") << true << 10 << 0 << 7 << 0 << 3 << 0;
    // 3 left, of which the sale holds 2, so the return gets 1.
    QTest::newRow("a sale holds 2") << true << 10 << 0 << 7 << 2 << 1 << 0;
    // 3 paid plus 3 free bought and 2 sold leave 4: the paid 3 are taken first and the free goods
    // get the 1 that remains.
    QTest::newRow("free goods take what the paid leave") << true << 3 << 3 << 2 << 0 << 3 << 1;
    // With negative stock allowed the bill's whole line of 10 comes in, even though only 3 are
    // left.
    QTest::newRow("negative stock allowed") << false << 10 << 0 << 7 << 2 << 10 << 0;
}

void TestPurchaseReturn::pickedLineTakesWhatTheLotHas()
{
    QFETCH(bool, floor);
    QFETCH(int, bought);
    QFETCH(int, boughtFree);
    QFETCH(int, sold);
    QFETCH(int, saleHolds);
    QFETCH(int, comesIn);
    QFETCH(int, comesInFree);
    // The switch holds the opposite sense to floor: refusing negative stock is the floor case.
    setSwitch(SettingKey::ENABLE_NEGATIVE_STOCK, floor ? "FALSE" : "TRUE");
    // OIL's lot starts empty, since its balance is checked to equal bought plus free less sold.
    const Fixtures::ItemFixture oil = DocumentTest::makeSaleItem(QStringLiteral("OIL"), QStringLiteral("555"), "0");
    postPurchase("P/E-1", m_supplier, {{oil, QString::number(bought), QString::number(boughtFree), ""}});
    // The sale is posted straight through Transaction rather than through a screen, so it holds
    // nothing afterwards; each piece is sold at 100.
    QVERIFY(Transaction::instance()->postRetailSale(
        {Fixtures::itemLine(oil, QString::number(sold), QString::number(sold * 100))}, QString::number(sold * 100),
        "0", "0", "0", "RS-1", -1, Clock::now().toMSecsSinceEpoch(), "", TaxMode::EXCLUSIVE));
    const int left = bought + boughtFree - sold;
    QCOMPARE(DocumentTest::lotBalance(m_path, oil.stock.ID), QString::number(left));
    // Opened before the return, so the sale's hold is already in place when the return picks.
    SaleProduct *sale = openSaleHolding(QStringLiteral("555"), saleHolds);
    QCOMPARE(pendingSale(oil), qint64(saleHolds));
    QVERIFY(TestSupport::toastTexts(1).isEmpty());

    PurchaseReturnEntry *giveBack = openReturn(PurchaseReturnEntry::BillWise);
    pickWholeBill("P/E-1", giveBack);
    QCOMPARE(giveBack->model()->rowCount(), 1);
    QCOMPARE(cell(giveBack, 0, PurchaseReturnModel::Quantity), QString::number(comesIn));
    QCOMPARE(cell(giveBack, 0, PurchaseReturnModel::Free), QString::number(comesInFree));
    // A line cut to what the lot has is reported with the over-stock toast; a whole line comes in
    // silently.
    QCOMPARE(TestSupport::toastTexts(1), floor ? QStringList{EntryGridModel::OVER_STOCK} : QStringList());
    // The return's line holds its paid and free pieces on top of the sale's hold.
    QCOMPARE(pendingSale(oil), qint64(saleHolds + comesIn + comesInFree));
    // Only the paid pieces count towards the value of goods, at 80.00 each; free pieces add
    // nothing.
    QCOMPARE(figure(giveBack, "VALUE OF GOODS:"), Money::fromPaise(comesIn * 8000));
    TestSupport::closeToasts();

    // When negative stock is refused the return and the sale together hold the whole lot that is
    // left.
    if (floor) {
        // The whole lot is held: the sale finds nothing left for it.
        QCOMPARE(pendingSale(oil), qint64(left));
        // A sale holding nothing gets its first line now: scanned, it comes in with quantity 0
        // since nothing is left for it.
        if (saleHolds == 0) {
            DocumentTest::activate(sale);
            goTo(sale, 0, SaleModel::Product);
            scan(QStringLiteral("555"));
            QCOMPARE(DocumentTest::cell(sale, 0, SaleModel::Quantity), QStringLiteral("0"));
            TestSupport::closeToasts();
        }
        // One more than the sale holds is refused and the sale keeps its quantity.
        typeInto(sale, 0, SaleModel::Quantity, QString::number(saleHolds + 1));
        QCOMPARE(TestSupport::toastTexts(1), QStringList{EntryGridModel::OVER_STOCK});
        QCOMPARE(DocumentTest::cell(sale, 0, SaleModel::Quantity), QString::number(saleHolds));
        QCOMPARE(pendingSale(oil), qint64(left));
    }

    DialogAnswerer answers;
    // Focus goes back to the return so that Ctrl+S reaches it rather than the sale.
    backTo(giveBack);
    answers.answer(SAVE_QUESTION, Qt::Key_S);
    press(Qt::Key_S, Qt::ControlModifier);
    QVERIFY(TestSupport::toastTexts(0).contains(QStringLiteral("Return Successful")));
    // The stored count includes the free pieces, and FREE_DISCOUNT holds the free part alone; for
    // the third row that is -4:1.
    QCOMPARE(value(m_path, "SELECT STOCK_COUNT || ':' || FREE_DISCOUNT FROM STOCK_TRANSACTIONS WHERE ENTRY_NO = "
                           "'P/R-1'"),
             QStringLiteral("-%1:%2").arg(comesIn + comesInFree).arg(comesInFree));
    // Saving takes the return's pieces out of the lot.
    QCOMPARE(DocumentTest::lotBalance(m_path, oil.stock.ID), QString::number(left - comesIn - comesInFree));
    // Once saved, the return's hold is gone; the sale's hold stays.
    QCOMPARE(pendingSale(oil), qint64(saleHolds));
}

// Negative stock refused. SOAP's lot: 10 and 5 bought on P/E-1; a sale
// holds 12 of the 15, so the return picking P/E-1 holds the other 3. Its
// hold goes back whichever way the return goes, the sale's stays, and the
// sale may then take what the lot has.
void TestPurchaseReturn::pickedLineGivesItsHoldBack_data()
{
    // How the return ends: by deleting its line, clearing by Escape, closing the screen, or
    // saving.
    QTest::addColumn<QString>("ends");
    // SOAP's lot after the return ends; its hold of 3 only leaves the lot when it is saved, 15 - 3
    // = 12.
    QTest::addColumn<qint64>("lotAfter");
    QTest::newRow("line deleted") << "delete" << qint64(15);
    QTest::newRow("cleared") << "discard" << qint64(15);
    QTest::newRow("closed") << "close" << qint64(15);
    QTest::newRow("saved") << "save" << qint64(12);
}

void TestPurchaseReturn::pickedLineGivesItsHoldBack()
{
    QFETCH(QString, ends);
    QFETCH(qint64, lotAfter);
    // Only with negative stock refused does the lot limit what the return picks.
    setSwitch(SettingKey::ENABLE_NEGATIVE_STOCK, "FALSE");
    // SOAP's lot, 10 to start with, gets 5 more: 15 in all.
    postPurchase("P/E-1", m_supplier, {{m_soap, "5", "", ""}});
    // The sale holds 12 of the 15 before the return picks.
    SaleProduct *sale = openSaleHolding(QStringLiteral("111"), 12);
    QCOMPARE(pendingSale(m_soap), qint64(12));
    // Kept in a QPointer because the close case deletes the screen.
    QPointer<PurchaseReturnEntry> giveBack = openReturn(PurchaseReturnEntry::BillWise);
    pickWholeBill("P/E-1", giveBack);
    // The bill's 5 is cut to the 3 the sale leaves free, so together they hold all 15.
    QCOMPARE(cell(giveBack.data(), 0, PurchaseReturnModel::Quantity), QStringLiteral("3"));
    QCOMPARE(pendingSale(m_soap), qint64(15));

    DialogAnswerer answers;
    // The return must be active for its keys; the sale was opened before it.
    backTo(giveBack);
    // Delete on the product cell takes the line off, leaving an empty product.
    if (ends == "delete") {
        goTo(giveBack.data(), 0, PurchaseReturnModel::Product);
        press(Qt::Key_Delete);
        QCOMPARE(cell(giveBack.data(), 0, PurchaseReturnModel::Product), QString());
    } else if (ends == "discard") {
        // Escape asks whether to clear; Y clears the whole screen.
        answers.answer(QStringLiteral("PURCHASE RETURN"), Qt::Key_Y);
        press(Qt::Key_Escape);
        QCOMPARE(cell(giveBack.data(), 0, PurchaseReturnModel::Product), QString());
    } else if (ends == "close") {
        // Closing deletes the screen, which the QPointer shows by turning null.
        giveBack->close();
        QTRY_VERIFY(!giveBack);
    } else {
        answers.answer(SAVE_QUESTION, Qt::Key_S);
        press(Qt::Key_S, Qt::ControlModifier);
        QVERIFY(TestSupport::toastTexts(0).contains(QStringLiteral("Return Successful")));
        QCOMPARE(value(m_path, "SELECT STOCK_COUNT FROM STOCK_TRANSACTIONS WHERE ENTRY_NO = 'P/R-1'"),
                 QStringLiteral("-3"));
    }
    QCOMPARE(DocumentTest::lotBalance(m_path, m_soap.stock.ID), QString::number(lotAfter));
    // However the return ended, its hold is gone and only the sale's 12 remains.
    QCOMPARE(pendingSale(m_soap), qint64(12));
    TestSupport::closeToasts();
    // One more than the lot is refused and the sale keeps its 12.
    typeInto(sale, 0, SaleModel::Quantity, QString::number(lotAfter + 1));
    QCOMPARE(TestSupport::toastTexts(1), QStringList{EntryGridModel::OVER_STOCK});
    QCOMPARE(DocumentTest::cell(sale, 0, SaleModel::Quantity), QStringLiteral("12"));
    // The whole lot is accepted, so the sale's hold grows to what the lot has.
    typeInto(sale, 0, SaleModel::Quantity, QString::number(lotAfter));
    QCOMPARE(DocumentTest::cell(sale, 0, SaleModel::Quantity), QString::number(lotAfter));
    QCOMPARE(pendingSale(m_soap), lotAfter);
}

// P/E-1 bought TEA 5 + 2 free. The return picks it, perhaps lowers the
// line, and picks it again: the second line comes in with what the bill
// has left beside the first, saying that it was cut, and may take no more. Deleting the first line frees the bill's
// line for the second; the return stores no more than the bill gave.
void TestPurchaseReturn::billPickedTwice_data()
{
    // What the first line is lowered to before the second pick; the second columns give what the
    // second line then comes in with.
    QTest::addColumn<QString>("firstQuantity");
    QTest::addColumn<QString>("firstFree");
    QTest::addColumn<QString>("secondQuantity");
    QTest::addColumn<QString>("secondFree");
    // First line kept at the bill's 5 + 2 leaves nothing, so the second line comes in at 0 and 0.
    QTest::newRow("first line whole") << "5" << "2" << "0" << "0";
    // Lowered to 3 + 1, the first line leaves 2 + 1 for the second.
    QTest::newRow("first line lowered") << "3" << "1" << "2" << "1";
}

void TestPurchaseReturn::billPickedTwice()
{
    QFETCH(QString, firstQuantity);
    QFETCH(QString, firstFree);
    QFETCH(QString, secondQuantity);
    QFETCH(QString, secondFree);
    postPurchase("P/E-1", m_supplier, {{m_tea, "5", "2", ""}});
    PurchaseReturnEntry *giveBack = openReturn(PurchaseReturnEntry::BillWise);
    pickWholeBill("P/E-1", giveBack);
    // typeInto edits one cell and ends it, so the two values are written one after the other.
    typeInto(giveBack, 0, PurchaseReturnModel::Quantity, firstQuantity);
    typeInto(giveBack, 0, PurchaseReturnModel::Free, firstFree);
    QCOMPARE(cell(giveBack, 0, PurchaseReturnModel::Quantity), firstQuantity);
    QCOMPARE(cell(giveBack, 0, PurchaseReturnModel::Free), firstFree);
    // Values within the bill's line are accepted without a toast.
    QVERIFY(TestSupport::toastTexts(1).isEmpty());

    // Enter on the name opens another bill list even though the supplier is already filled.
    lineField(giveBack, "name")->setFocus();
    press(Qt::Key_Return);
    QTRY_COMPARE(m_billLists.size(), 2);
    pickWholeBill("P/E-1", giveBack);
    QCOMPARE(giveBack->model()->rowCount(), 2);
    QCOMPARE(cell(giveBack, 1, PurchaseReturnModel::Quantity), secondQuantity);
    QCOMPARE(cell(giveBack, 1, PurchaseReturnModel::Free), secondFree);
    // The second line comes in cut, and this is said with the invalid quantity toast.
    QCOMPARE(TestSupport::toastTexts(1), QStringList{EntryGridModel::INVALID_QUANTITY});
    if (secondQuantity != "0")
        TestSupport::saveScreenshots(giveBack, QStringLiteral("purchase_return_picked_twice"));
    TestSupport::closeToasts();

    // For each of the two columns, one above what the second line has is refused and the cell, the
    // cursor and the grid's focus all stay.
    for (const int column : {int(PurchaseReturnModel::Quantity), int(PurchaseReturnModel::Free)}) {
        const QString kept = cell(giveBack, 1, column);
        typeInto(giveBack, 1, column, QString::number(kept.toInt() + 1));
        QCOMPARE(TestSupport::toastTexts(1), QStringList{EntryGridModel::INVALID_QUANTITY});
        QCOMPARE(cell(giveBack, 1, column), kept);
        QCOMPARE(currentCell(giveBack), QPoint(column, 1));
        QCOMPARE(focused(), static_cast<QWidget *>(giveBack->grid()));
        TestSupport::closeToasts();
    }

    // Deleting the first line frees the whole bill line for the one that is left, now row 0.
    goTo(giveBack, 0, PurchaseReturnModel::Product);
    press(Qt::Key_Delete);
    QCOMPARE(giveBack->model()->rowCount(), 1);
    // The bill's full 5 + 2 is now accepted on that line.
    typeInto(giveBack, 0, PurchaseReturnModel::Quantity, QStringLiteral("5"));
    typeInto(giveBack, 0, PurchaseReturnModel::Free, QStringLiteral("2"));
    QVERIFY(TestSupport::toastTexts(1).isEmpty());
    QCOMPARE(cell(giveBack, 0, PurchaseReturnModel::Quantity), QStringLiteral("5"));
    QCOMPARE(cell(giveBack, 0, PurchaseReturnModel::Free), QStringLiteral("2"));

    DialogAnswerer answers;
    answers.answer(SAVE_QUESTION, Qt::Key_S);
    press(Qt::Key_S, Qt::ControlModifier);
    QVERIFY(TestSupport::toastTexts(0).contains(QStringLiteral("Return Successful")));
    // A single stored line of 7 pieces, 2 of them free: no more than the bill gave.
    QCOMPARE(value(m_path, "SELECT GROUP_CONCAT(STOCK_COUNT || ':' || FREE_DISCOUNT, ' ') FROM STOCK_TRANSACTIONS "
                           "WHERE ENTRY_NO = 'P/R-1'"),
             QStringLiteral("-7:2"));
}

// Two screens picked P/E-1 (TEA 5 + 2 free) before either saved, both
// showing P/R-1. The first gives back the whole line; the second's save,
// under the next number, is refused with the reason, and it keeps what the
// operator entered.
void TestPurchaseReturn::secondScreenOfTheSameBill()
{
    postPurchase("P/E-1", m_supplier, {{m_tea, "5", "2", ""}});
    // The first return is picked and left unsaved while a second is opened.
    PurchaseReturnEntry *first = openReturn(PurchaseReturnEntry::BillWise);
    pickWholeBill("P/E-1", first);
    PurchaseReturnEntry *second = openReturn(PurchaseReturnEntry::BillWise);
    // The second still shows P/R-1, since nothing has been saved yet.
    QCOMPARE(second->entryNumber(), QStringLiteral("P/R-1"));
    // The second return opened its own list; the first one's is already gone.
    QTRY_COMPARE(m_billLists.size(), 2);
    pickWholeBill("P/E-1", second);
    // Both screens hold the whole bill line, as neither knows of the other's unsaved pick.
    for (PurchaseReturnEntry *giveBack : {first, second}) {
        QCOMPARE(cell(giveBack, 0, PurchaseReturnModel::Quantity), QStringLiteral("5"));
        QCOMPARE(cell(giveBack, 0, PurchaseReturnModel::Free), QStringLiteral("2"));
    }

    DialogAnswerer answers;
    answers.answer(SAVE_QUESTION, Qt::Key_S);
    backTo(first);
    // The first save succeeds and takes P/R-1.
    press(Qt::Key_S, Qt::ControlModifier);
    QVERIFY(TestSupport::toastTexts(0).contains(QStringLiteral("Return Successful")));
    TestSupport::closeToasts();
    // Snapshot of the whole database, to show that the refused save writes nothing.
    const QString before = DatabaseProbe::dump(m_path);

    backTo(second);
    answers.answer(SAVE_QUESTION, Qt::Key_S);
    press(Qt::Key_S, Qt::ControlModifier);
    // The second save still asks its question; the refusal comes after the answer.
    QCOMPARE(answers.asked.size(), 2);
    // The toast gives the reason: the item, its barcode, the supplier, what is left to return and
    // what was asked.
    QCOMPARE(TestSupport::toastTexts(1),
             QStringList({QStringLiteral("Return Failed"),
                          QStringLiteral("TEA (barcode 333): the purchases from MEHTA TRADERS have 0 left to "
                                         "return, 5 asked")}));
    // Nothing was written by the refused save.
    QCOMPARE(DatabaseProbe::dump(m_path), before);
    QVERIFY(second->isVisible());
    // The number its save asked for.
    QCOMPARE(second->entryNumber(), QStringLiteral("P/R-2"));
    QCOMPARE(lineField(second, "name")->text(), m_supplier.LEDGER_NAME);
    QCOMPARE(lineField(second, "partyNo")->text(), QStringLiteral("P/E-1"));
    QCOMPARE(second->model()->rowCount(), 1);
    QCOMPARE(cell(second, 0, PurchaseReturnModel::Product), QStringLiteral("TEA"));
    QCOMPARE(cell(second, 0, PurchaseReturnModel::Quantity), QStringLiteral("5"));
    QCOMPARE(cell(second, 0, PurchaseReturnModel::Free), QStringLiteral("2"));
    // The picture shows the refused screen alone.
    delete first;
    TestSupport::saveScreenshots(second, QStringLiteral("purchase_return_second_screen_refused"));
}

// Two new returns open at once, both showing P/R-1: SOAP typed into the
// first, TEA into the second. The first saved takes P/R-1; the second,
// saved or printed after it, is stored as P/R-2, that is the return its
// printout shows, and it clears for P/R-3.
void TestPurchaseReturn::twoNewReturnsOpenAtOnce_data()
{
    // Key answering the second screen's save question: S saves, P prints.
    QTest::addColumn<int>("secondAnswer");
    QTest::newRow("Save") << int(Qt::Key_S);
    QTest::newRow("Print") << int(Qt::Key_P);
}

void TestPurchaseReturn::twoNewReturnsOpenAtOnce()
{
    QFETCH(int, secondAnswer);
    QList<PurchaseReturnEntry *> screens;
    // One ledger-wise return per barcode, SOAP first, then TEA.
    for (const QString &barcode : {QStringLiteral("111"), QStringLiteral("333")}) {
        PurchaseReturnEntry *giveBack = openReturn(PurchaseReturnEntry::LedgerWise);
        // Setting the supplier directly opens the bill list for that supplier, which is closed
        // without a pick.
        giveBack->slotLedgerSelected(m_supplier);
        QTRY_COMPARE(m_billLists.size(), screens.size() + 1);
        dismissBillList(giveBack);
        goTo(giveBack, 0, PurchaseReturnModel::Product);
        // The scan fills the first line with one piece of the item.
        scan(barcode);
        // Each screen shows P/R-1, since neither has saved yet.
        QCOMPARE(giveBack->entryNumber(), QStringLiteral("P/R-1"));
        screens << giveBack;
    }

    DialogAnswerer answers;
    answers.answer(SAVE_QUESTION, Qt::Key_S);
    // The first screen saves first and takes P/R-1.
    backTo(screens.at(0));
    press(Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(TestSupport::toastTexts(), QStringList{"Return Successful"});
    TestSupport::closeToasts();
    answers.answer(SAVE_QUESTION, secondAnswer);
    // The second is saved or printed after the first.
    backTo(screens.at(1));
    press(Qt::Key_S, Qt::ControlModifier);
    // Both screens asked the save question once each.
    QCOMPARE(answers.titles, QStringList({SAVE_QUESTION, SAVE_QUESTION}));
    const QStringList toasts = TestSupport::toastTexts();
    QVERIFY2(toasts == QStringList{"Return Successful"}, qPrintable(toasts.join(" | ")));

    // SOAP 80.00 × 1.18 = 94.40 on P/R-1 and TEA 118.00 × 1.18 = 139.24 on P/R-2, in order of
    // posting.
    QCOMPARE(value(m_path, "SELECT GROUP_CONCAT(ENTRY_NO || ' ' || AMOUNT, ', ') FROM (SELECT ENTRY_NO, AMOUNT "
                           "FROM ACCOUNT_TRANSACTIONS WHERE TRANSACTION_TYPE = 'PurchaseReturn' ORDER BY ID)"),
             QStringLiteral("P/R-1 94.40, P/R-2 139.24"));
    QCOMPARE(value(m_path, "SELECT GROUP_CONCAT(ENTRY_NO || ' ' || STOCK_ID || ':' || STOCK_COUNT, ', ') FROM "
                           "(SELECT ENTRY_NO, STOCK_ID, STOCK_COUNT FROM STOCK_TRANSACTIONS WHERE "
                           "TRANSACTION_TYPE = 'PurchaseReturn' ORDER BY ID)"),
             QStringLiteral("P/R-1 %1:-1, P/R-2 %2:-1").arg(m_soap.stock.ID).arg(m_tea.stock.ID));
    // The supplier is debited 94.40 + 139.24 = 233.64, that is 23364 paise.
    QCOMPARE(Money::parsePaise(DBLedger::instance()->ledgerById(m_supplier.ID).DEBIT), qint64(23364));
    // Each lot started at 10 and gave back one piece.
    QCOMPARE(DocumentTest::lotBalance(m_path, m_soap.stock.ID), QStringLiteral("9"));
    QCOMPARE(DocumentTest::lotBalance(m_path, m_tea.stock.ID), QStringLiteral("9"));
    QCOMPARE(Fixtures::runningBalanceErrors(m_path), QStringList());
    const QList<PrintJob> jobs = CustomPrintManager::instance()->capturedJobs();
    // Only the Print answer sends a print job, and it prints the number the return was actually
    // stored under.
    QCOMPARE(jobs.size(), secondAnswer == Qt::Key_P ? 1 : 0);
    if (!jobs.isEmpty())
        QCOMPARE(jobs.first().transactions.value(0).ENTRY_NO, QStringLiteral("P/R-2"));

    PurchaseReturnEntry *second = screens.at(1);
    // After saving, the second screen clears and moves on to P/R-3, with focus on the name.
    QCOMPARE(second->entryNumber(), QStringLiteral("P/R-3"));
    QCOMPARE(second->model()->rowCount(), 1);
    QCOMPARE(cell(second, 0, PurchaseReturnModel::Product), QString());
    QCOMPARE(lineField(second, "name")->text(), QString());
    QCOMPARE(focused(), lineField(second, "name"));
}

// The printout of a return adds up to what the supplier was debited,
// whether the goods were bought inclusive or exclusive.
// P/E-1 bought SOAP 10 + 2 free; an earlier return may have given back
// SOAP 1 + 1 free. FREE on the picked line takes at most what the bill gave
// less what went back; more is refused with "Invalid quantity", the cell
// keeping the value it had (here 1, typed first) and the cursor.
void TestPurchaseReturn::pickedFreeGoodsAndTheirLimit_data()
{
    // Whether SOAP 1 + 1 free was given back on an earlier return before this one picks.
    QTest::addColumn<bool>("earlierReturn");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    // Key that ends the edit.
    QTest::addColumn<Qt::Key>("end");
    // 2 free is all the bill gave.
    QTest::newRow("all that was given") << false << "2" << "2" << Qt::Key_Return;
    // 3 free is refused and the cell keeps the 1 typed before it.
    QTest::newRow("more than given") << false << "3" << "1" << Qt::Key_Return;
    QTest::newRow("more than given, Tab") << false << "3" << "1" << Qt::Key_Tab;
    // After the earlier return only 1 free is left to give back.
    QTest::newRow("all that is left") << true << "1" << "1" << Qt::Key_Return;
    QTest::newRow("more than is left") << true << "2" << "1" << Qt::Key_Return;
}

void TestPurchaseReturn::pickedFreeGoodsAndTheirLimit()
{
    QFETCH(bool, earlierReturn);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QFETCH(Qt::Key, end);
    // SOAP 10 bought with 2 free.
    postPurchase("P/E-1", m_supplier, {{m_soap, "10", "2", ""}});
    // Posted straight through the support helper, without a screen.
    if (earlierReturn)
        postReturn("P/R-1", "P/E-1", m_supplier, m_soap, "1", "1");
    PurchaseReturnEntry *giveBack = openReturn(PurchaseReturnEntry::BillWise);
    pickWholeBill("P/E-1", giveBack);
    // The picked line comes in with what is left to give back: 2 free, or 1 after the earlier
    // return.
    QCOMPARE(cell(giveBack, 0, PurchaseReturnModel::Free), earlierReturn ? QStringLiteral("1") : QStringLiteral("2"));
    goTo(giveBack, 0, PurchaseReturnModel::Free);
    // 1 free is typed first and always accepted, so a refused value can be seen to leave the cell
    // at 1.
    typeAndEnter(QStringLiteral("1"));
    QVERIFY(TestSupport::toastTexts(1).isEmpty());
    goTo(giveBack, 0, PurchaseReturnModel::Free);
    // Each character is sent as its own key press into the cell.
    for (const QChar c : typed)
        QTest::keyClick(focused(), c.toLatin1());
    press(end);
    QCOMPARE(cell(giveBack, 0, PurchaseReturnModel::Free), kept);
    // A row is a refusal exactly when the cell ended with a value other than the one typed.
    const bool refused = typed != kept;
    QCOMPARE(TestSupport::toastTexts(1).contains(QStringLiteral("Invalid quantity")), refused);
    // A refused edit leaves the cursor on the free cell and focus on the grid.
    if (refused) {
        QCOMPARE(currentCell(giveBack), QPoint(PurchaseReturnModel::Free, 0));
        QCOMPARE(focused(), static_cast<QWidget *>(giveBack->grid()));
    }
}

void TestPurchaseReturn::printedReturnMatchesItsAmount_data()
{
    // Whether the purchase's rate already includes GST.
    QTest::addColumn<bool>("inclusive");
    QTest::addColumn<QString>("amount");
    // 2 × 118.00 with the tax inside the rate.
    QTest::newRow("bought inclusive") << true << "236.00";
    // 2 × 118.00 × 1.18 = 278.48, with the tax added on top.
    QTest::newRow("bought exclusive") << false << "278.48";
}

void TestPurchaseReturn::printedReturnMatchesItsAmount()
{
    QFETCH(bool, inclusive);
    QFETCH(QString, amount);
    postPurchase("P/E-1", m_supplier, {{m_tea, "2", "", ""}}, inclusive);
    DialogAnswerer answers;
    PurchaseReturnEntry *giveBack = openReturn(PurchaseReturnEntry::BillWise);
    pickWholeBill("P/E-1", giveBack);
    // P answers the save question by saving and printing at once.
    answers.answer(SAVE_QUESTION, Qt::Key_P);
    press(Qt::Key_S, Qt::ControlModifier);
    // The amount stored for the return is what the printout must total.
    QCOMPARE(value(m_path, "SELECT AMOUNT FROM ACCOUNT_TRANSACTIONS WHERE TRANSACTION_TYPE = 'PurchaseReturn'"),
             amount);
    const QList<PrintJob> jobs = CustomPrintManager::instance()->capturedJobs();
    QCOMPARE(jobs.size(), 1);
    QCOMPARE(jobs.first().kind, QStringLiteral("PurchaseReturn"));
    QCOMPARE(jobs.first().transactions.value(0).ENTRY_NO, QStringLiteral("P/R-1"));
    // The print job's total matches the stored amount in both cases.
    QCOMPARE(jobs.first().total, amount);
}

// Ledger wise: the supplier first, then his bills; lines typed by barcode
// have no limit, and two rows of one lot are posted as one line.
void TestPurchaseReturn::ledgerWiseWithTypedLinesOfOneLot()
{
    DialogAnswerer answers;
    // Ledger wise, focus starts on the supplier name.
    PurchaseReturnEntry *giveBack = openReturn(PurchaseReturnEntry::LedgerWise);
    QCOMPARE(focused(), lineField(giveBack, "name"));
    // Runs the timers the return started, past its picker delay; still no bill list opens, since
    // ledger wise waits for a supplier.
    QVERIFY(TestSupport::runTimersStartedBefore(PurchaseReturnEntry::BILL_PICKER_DELAY_MS));
    QVERIFY(m_billLists.isEmpty());
    // Enter on the empty name opens the ledger picker as a child of the return.
    press(Qt::Key_Return);
    LedgerMaster *picker = nullptr;
    // Waits until the picker exists and is visible, keeping the pointer for the next steps.
    QTRY_VERIFY((picker = giveBack->findChild<LedgerMaster *>()) && picker->isVisible());
    QCOMPARE(picker->mode(), LedgerMaster::PurchasePicker);
    const QModelIndex row = picker->model()->indexOfLedger(m_supplier.LEDGER_NAME);
    QVERIFY(row.isValid());
    picker->view()->setCurrentIndex(row);
    // The picker is made active so that the Enter sent to its view is taken.
    QApplication::setActiveWindow(picker);
    QTest::keyClick(picker->view(), Qt::Key_Return);
    QCOMPARE(lineField(giveBack, "name")->text(), m_supplier.LEDGER_NAME);
    // Once the supplier is chosen, the bill list opens for that supplier's purchases alone.
    QTRY_COMPARE(m_billLists.size(), 1);
    QCOMPARE(m_billLists.first()->supplier.ID, m_supplier.ID);
    dismissBillList(giveBack);
    // With the list closed, focus goes to the date, then on Enter through the party number and
    // party date to the grid.
    QTRY_COMPARE(focused(), lineField(giveBack, "date"));
    press(Qt::Key_Return);
    QCOMPARE(focused(), lineField(giveBack, "partyNo"));
    typeAndEnter(QStringLiteral("INV-77"));
    QCOMPARE(focused(), lineField(giveBack, "partyDate"));
    press(Qt::Key_Return);
    QCOMPARE(focused(), static_cast<QWidget *>(giveBack->grid()));
    QCOMPARE(currentCell(giveBack), QPoint(0, 0));
    // The scan fills row 0 with SOAP and moves the cursor down to the next row.
    scan(QStringLiteral("111"));
    QCOMPARE(cell(giveBack, 0, PurchaseReturnModel::Product), QStringLiteral("SOAP"));
    QCOMPARE(currentCell(giveBack), QPoint(0, 1));
    scan(QStringLiteral("111"));
    // A second scan of the same barcode fills row 1; a blank row stays at the end, making 3.
    QCOMPARE(giveBack->model()->rowCount(), 3);
    goTo(giveBack, 0, PurchaseReturnModel::Quantity);
    // Row 0 gets 2 paid; Enter moves on to its free cell, which gets 1.
    typeAndEnter(QStringLiteral("2"));
    typeAndEnter(QStringLiteral("1"));
    goTo(giveBack, 1, PurchaseReturnModel::Quantity);
    // Row 1 gets 3; typed lines have no bill behind them, so none of this is refused.
    typeAndEnter(QStringLiteral("3"));
    QVERIFY(!TestSupport::toastTexts(1).contains(QStringLiteral("Invalid quantity")));
    // 5 paid pieces of SOAP at 80.00 come to 400.00, and 400.00 × 1.18 = 472.00.
    QCOMPARE(figure(giveBack, "Return Value:"), QStringLiteral("472.00"));
    // Del takes the current row off.
    goTo(giveBack, 2, PurchaseReturnModel::Product);
    press(Qt::Key_Delete);
    QCOMPARE(giveBack->model()->rowCount(), 3);
    // TEA scanned into the blank row, then deleted: a blank row takes its place and the count
    // stays 3.
    scan(QStringLiteral("333"));
    goTo(giveBack, 2, PurchaseReturnModel::Product);
    press(Qt::Key_Delete);
    QCOMPARE(giveBack->model()->rowCount(), 3);
    QCOMPARE(cell(giveBack, 2, PurchaseReturnModel::Product), QString());

    answers.answer(SAVE_QUESTION, Qt::Key_S);
    press(Qt::Key_S, Qt::ControlModifier);
    QVERIFY(TestSupport::toastTexts(0).contains(QStringLiteral("Return Successful")));
    // The two SOAP rows of one lot are stored as one line: 2 + 1 + 3 = 6 pieces, 1 free, amount
    // 400.00.
    QCOMPARE(value(m_path, "SELECT GROUP_CONCAT(STOCK_COUNT || ':' || FREE_DISCOUNT || ':' || AMOUNT, ' ') FROM "
                           "STOCK_TRANSACTIONS WHERE ENTRY_NO = 'P/R-1'"),
             QStringLiteral("-6:1:400.00"));
    // The party number typed on the screen is stored with the amount.
    QCOMPARE(value(m_path, "SELECT AMOUNT || ' ' || PARTY_NO FROM ACCOUNT_TRANSACTIONS WHERE TRANSACTION_TYPE = "
                           "'PurchaseReturn'"),
             QStringLiteral("472.00 INV-77"));
    // SOAP's lot of 10 less the 6 returned.
    QCOMPARE(DocumentTest::lotBalance(m_path, m_soap.stock.ID), QStringLiteral("4"));
}

// Negative stock refused, SOAP's lot empty: scanned into a return it comes
// in with QTY 0 and the cursor on it, and holds nothing of the lot.
void TestPurchaseReturn::soldOutLotComesInWithQuantityZero()
{
    // Only with negative stock refused does the empty lot limit the line.
    setSwitch(SettingKey::ENABLE_NEGATIVE_STOCK, "FALSE");
    // The lot's balance is set to 0 straight in the database.
    QVERIFY(DatabaseProbe::exec(m_path, QStringLiteral("UPDATE ITEMS_STOCK SET BALANCE_STOCK = '0' WHERE ID = %1")
                                            .arg(m_soap.stock.ID)));
    PurchaseReturnEntry *giveBack = openReturn(PurchaseReturnEntry::LedgerWise);
    // Setting the supplier directly opens his bill list, which is then closed without a pick.
    giveBack->slotLedgerSelected(m_supplier);
    QTRY_COMPARE(m_billLists.size(), 1);
    dismissBillList(giveBack);
    goTo(giveBack, 0, PurchaseReturnModel::Product);
    scan(QStringLiteral("111"));
    QCOMPARE(cell(giveBack, 0, PurchaseReturnModel::Product), QStringLiteral("SOAP"));
    // Scanned into an empty lot, the line comes in with quantity 0, the cursor stays on it and the
    // over-stock toast is shown.
    QCOMPARE(cell(giveBack, 0, PurchaseReturnModel::Quantity), QStringLiteral("0"));
    QCOMPARE(currentCell(giveBack), QPoint(PurchaseReturnModel::Quantity, 0));
    QCOMPARE(TestSupport::toastTexts(1), QStringList{QStringLiteral("Quantity more than available stock")});
    // A line of 0 holds nothing of the lot.
    QCOMPARE(Transaction::instance()->pendingSaleQuantity(m_soap.item.ID, m_soap.stock.ID), qint64(0));
    TestSupport::closeToasts();
    // The next quantity typed is checked like any other.
    typeAndEnter(QStringLiteral("1"));
    // Any quantity above 0 is refused the same way, leaving 0 in the cell.
    QCOMPARE(TestSupport::toastTexts(1), QStringList{QStringLiteral("Quantity more than available stock")});
    QCOMPARE(cell(giveBack, 0, PurchaseReturnModel::Quantity), QStringLiteral("0"));
    QCOMPARE(currentCell(giveBack), QPoint(PurchaseReturnModel::Quantity, 0));
}

// P/E-1 bought SOAP 10 + 1 free; P/R-1 gave back 4 + 1 free (stored -5,
// free 1).
void TestPurchaseReturn::storedReturnSavedUnchanged()
{
    // SOAP 10 bought with 1 free.
    postPurchase("P/E-1", m_supplier, {{m_soap, "10", "1", ""}});
    postReturn("P/R-1", "P/E-1", m_supplier, m_soap, "4", "1");
    // 4 paid and 1 free are stored as a count of -5 with 1 free.
    QCOMPARE(value(m_path, "SELECT STOCK_COUNT || ':' || FREE_DISCOUNT FROM STOCK_TRANSACTIONS WHERE ENTRY_NO = "
                           "'P/R-1'"),
             QStringLiteral("-5:1"));
    // Snapshot of the database, to show that saving the unchanged return writes nothing new.
    const QString before = DatabaseProbe::dump(m_path);
    DialogAnswerer answers;
    // Stored returns are opened through openStoredReturn with the return's own entry number.
    PurchaseReturnEntry *giveBack = show(PurchaseReturnEntry::openStoredReturn(
        storedBill("P/R-1", TransactionType::PURCHASE_RETURN), m_window.get()));
    // The screen closes and deletes itself after the change is saved; the QPointer shows that.
    QPointer<PurchaseReturnEntry> alive(giveBack);
    // Counts how often the screen reports that the stored return was changed.
    QSignalSpy modified(giveBack, &PurchaseReturnEntry::signalPurchaseReturnModified);
    QCOMPARE(giveBack->headerLabel()->title(), QStringLiteral("MODIFY PURCHASE RETURN ENTRY"));
    QCOMPARE(DocumentTest::footerTexts(giveBack),
             QStringList({"Ctrl+S -> Modify", "DEL -> Delete", "Ctrl+F8 -> Select"}));
    // The date of a stored return cannot be changed, so it is read-only even while it has focus.
    QCOMPARE(focused(), lineField(giveBack, "date"));
    QVERIFY(lineField(giveBack, "date")->isReadOnly());
    QCOMPARE(giveBack->entryNumber(), QStringLiteral("P/R-1"));
    QCOMPARE(lineField(giveBack, "partyNo")->text(), QStringLiteral("P/E-1"));
    // The screen splits the stored count back into 4 paid and 1 free.
    QCOMPARE(cell(giveBack, 0, PurchaseReturnModel::Quantity), QStringLiteral("4"));
    QCOMPARE(cell(giveBack, 0, PurchaseReturnModel::Free), QStringLiteral("1"));
    // 4 × 80.00 = 320.00, and 320.00 × 1.18 = 377.60; the free piece adds nothing.
    QCOMPARE(figure(giveBack, "Return Value:"), QStringLiteral("377.60"));
    // What the return gave back left the lot when it was saved: opened
    // again, it holds nothing of the lot.
    QCOMPARE(Transaction::instance()->pendingSaleQuantity(m_soap.item.ID, m_soap.stock.ID), qint64(0));
    // A stored return never opens the bill list, even after its timers have run.
    QVERIFY(TestSupport::runTimersStartedBefore(PurchaseReturnEntry::BILL_PICKER_DELAY_MS));
    QVERIFY(m_billLists.isEmpty());
    // S answers the modify question by saving.
    answers.answer(MODIFY_QUESTION, Qt::Key_S);
    press(Qt::Key_S, Qt::ControlModifier);
    // The modify question offers a Cancel choice.
    QVERIFY(answers.asked.first().contains("Cancel"));
    // Saving reports the change once and closes the screen.
    QCOMPARE(modified.count(), 1);
    QTRY_VERIFY(!alive);
    // Saved unchanged, the database is exactly as before.
    QCOMPARE(DatabaseProbe::dump(m_path), before);
}

// After its posting MEHTA was renamed and another ledger took his old
// name: the changed return stays on MEHTA's ledger.
void TestPurchaseReturn::storedReturnStaysWithItsSupplier()
{
    // SOAP 10 bought, then 4 returned on P/R-1.
    postPurchase("P/E-1", m_supplier, {{m_soap, "10", "", ""}});
    postReturn("P/R-1", "P/E-1", m_supplier, m_soap, "4");
    // The supplier's ledger is renamed straight in the database.
    QVERIFY(DatabaseProbe::exec(m_path, QStringLiteral("UPDATE LEDGERS SET LEDGER_NAME = 'MEHTA BROS' WHERE ID = %1")
                                            .arg(m_supplier.ID)));
    // A second supplier now carries the first one's old name.
    const LedgerDelegate namesake = makeSupplier(m_supplier.LEDGER_NAME);
    DialogAnswerer answers;
    PurchaseReturnEntry *giveBack = show(PurchaseReturnEntry::openStoredReturn(
        storedBill("P/R-1", TransactionType::PURCHASE_RETURN), m_window.get()));
    QPointer<PurchaseReturnEntry> alive(giveBack);
    // The stored return shows its ledger's current name.
    QCOMPARE(lineField(giveBack, "name")->text(), QStringLiteral("MEHTA BROS"));
    goTo(giveBack, 0, PurchaseReturnModel::Quantity);
    // The return is lowered from 4 to 3.
    typeAndEnter(QStringLiteral("3"));
    // Lowered by 1: the lot gets that 1 back only when the return is saved.
    QCOMPARE(Transaction::instance()->pendingSaleQuantity(m_soap.item.ID, m_soap.stock.ID), qint64(0));
    answers.answer(MODIFY_QUESTION, Qt::Key_S);
    press(Qt::Key_S, Qt::ControlModifier);
    QTRY_VERIFY(!alive);
    // Saved, the return keeps the first supplier's ledger ID and comes to 3 × 80.00 × 1.18 =
    // 283.20.
    QCOMPARE(value(m_path, "SELECT LEDGER_ID || ' ' || AMOUNT FROM ACCOUNT_TRANSACTIONS WHERE ENTRY_NO = 'P/R-1'"),
             QStringLiteral("%1 283.20").arg(m_supplier.ID));
    QCOMPARE(value(m_path, "SELECT STOCK_COUNT FROM STOCK_TRANSACTIONS WHERE ENTRY_NO = 'P/R-1'"),
             QStringLiteral("-3"));
    // Nothing is debited to the ledger that took the old name.
    QCOMPARE(Money::parsePaise(DBLedger::instance()->ledgerById(namesake.ID).DEBIT), qint64(0));
    // SOAP's lot: 10 to start, 10 bought and 3 returned, 10 + 10 - 3 = 17.
    QCOMPARE(DocumentTest::lotBalance(m_path, m_soap.stock.ID), QStringLiteral("17"));
    QCOMPARE(Fixtures::runningBalanceErrors(m_path), QStringList());
}

void TestPurchaseReturn::leavingAndClearing()
{
    // Checks Escape in its three cases: refused clearing, clearing, and closing an empty screen.
    DialogAnswerer answers;
    PurchaseReturnEntry *giveBack = openReturn(PurchaseReturnEntry::LedgerWise);
    QPointer<PurchaseReturnEntry> alive(giveBack);
    // Setting the supplier directly opens the bill list, which is closed without a pick.
    giveBack->slotLedgerSelected(m_supplier);
    QTRY_COMPARE(m_billLists.size(), 1);
    dismissBillList(giveBack);
    goTo(giveBack, 0, PurchaseReturnModel::Product);
    scan(QStringLiteral("111"));
    // N answers the clearing question with no, so the screen and its line stay.
    answers.answer(QStringLiteral("PURCHASE RETURN"), Qt::Key_N);
    press(Qt::Key_Escape);
    // The question warns that the product list will be deleted.
    QVERIFY(answers.asked.last().contains("Product list will be deleted."));
    QVERIFY(alive && giveBack->isVisible());
    QCOMPARE(cell(giveBack, 0, PurchaseReturnModel::Product), QStringLiteral("SOAP"));
    // Y clears the whole screen: one blank line, no total, no supplier, focus on the name.
    answers.answer(QStringLiteral("PURCHASE RETURN"), Qt::Key_Y);
    press(Qt::Key_Escape);
    QVERIFY(alive && giveBack->isVisible());
    QCOMPARE(giveBack->model()->rowCount(), 1);
    QCOMPARE(cell(giveBack, 0, PurchaseReturnModel::Product), QString());
    QCOMPARE(figure(giveBack, "Return Value:"), QString());
    QCOMPARE(giveBack->ledger().ID, qint64(-1));
    QCOMPARE(focused(), lineField(giveBack, "name"));
    // Escape on the cleared screen closes it without asking; only the two earlier questions were
    // asked.
    press(Qt::Key_Escape);
    QTRY_VERIFY(!alive);
    QCOMPARE(answers.titles.size(), 2);
}

void TestPurchaseReturn::nothingToSaveOrNoSupplier()
{
    DialogAnswerer answers;
    PurchaseReturnEntry *giveBack = openReturn(PurchaseReturnEntry::LedgerWise);
    // No supplier is chosen, and the grid is still empty.
    goTo(giveBack, 0, PurchaseReturnModel::Product);
    // Saving with no lines is refused with "No item added".
    press(Qt::Key_S, Qt::ControlModifier);
    QVERIFY(TestSupport::toastTexts(1).contains(QStringLiteral("No item added")));
    TestSupport::closeToasts();
    // One line scanned, but still no supplier.
    scan(QStringLiteral("111"));
    const QString before = DatabaseProbe::dump(m_path);
    press(Qt::Key_S, Qt::ControlModifier);
    // Saving now is refused with "No ledger selected", before any question is asked and without
    // writing anything.
    QVERIFY(TestSupport::toastTexts(1).contains(QStringLiteral("No ledger selected")));
    QVERIFY(answers.titles.isEmpty());
    QCOMPARE(DatabaseProbe::dump(m_path), before);
}

// "Save & Payment" posts the return and opens the receipt voucher for the
// supplier's refund of it; the cash ledger is not offered it.
void TestPurchaseReturn::saveAndPayment_data()
{
    // Whether the return is made against the cash ledger instead of the supplier.
    QTest::addColumn<bool>("cash");
    QTest::newRow("supplier") << false;
    // Ledger 1 is taken as the cash ledger for this row.
    QTest::newRow("cash ledger") << true;
}

void TestPurchaseReturn::saveAndPayment()
{
    QFETCH(bool, cash);
    QList<AccountTransactionDelegate> opened;
    // Catches the bill the return would open a receipt voucher for and opens no screen; cleanup
    // removes this opener.
    ScreenOpeners::registerOpener(OpenerName::RECEIPT_FOR_BILL, [&](QWidget *, const std::any &argument) -> QWidget * {
        if (const auto *bill = ScreenOpeners::argumentAs<AccountTransactionDelegate>(argument))
            opened << *bill;
        return nullptr;
    });
    DialogAnswerer answers;
    PurchaseReturnEntry *giveBack = openReturn(PurchaseReturnEntry::LedgerWise);
    // Setting the ledger directly opens the bill list, which is closed without a pick.
    giveBack->slotLedgerSelected(cash ? DBLedger::instance()->ledgerById(1) : m_supplier);
    QTRY_COMPARE(m_billLists.size(), 1);
    dismissBillList(giveBack);
    goTo(giveBack, 0, PurchaseReturnModel::Product);
    scan(QStringLiteral("111"));
    // R answers the save question with "Save & Payment" for the supplier; the cash ledger is
    // answered with C.
    answers.answer(SAVE_QUESTION, cash ? Qt::Key_C : Qt::Key_R);
    press(Qt::Key_S, Qt::ControlModifier);
    // The question text offers "Save & Payment" only when the ledger is not the cash ledger.
    QCOMPARE(answers.asked.last().contains("Save & Payment"), !cash);
    if (cash) {
        // Against the cash ledger no receipt voucher is opened.
        QVERIFY(opened.isEmpty());
        return;
    }
    // The receipt opener was asked once, with the return just posted: P/R-1 for one SOAP, 94.40.
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened.first().ENTRY_NO, QStringLiteral("P/R-1"));
    QCOMPARE(opened.first().TRANSACTION_TYPE, QStringLiteral("PurchaseReturn"));
    QCOMPARE(opened.first().AMOUNT, QStringLiteral("94.40"));
    // The screen has moved on to the next number.
    QCOMPARE(giveBack->entryNumber(), QStringLiteral("P/R-2"));
}

void TestPurchaseReturn::screenshots()
{
    // A purchase of two items, so the picked return shows two lines; SOAP carries a fourth value
    // in its line, passed as it stands.
    postPurchase("P/E-1", m_supplier, {{m_soap, "10", "2", "5"}, {m_tea, "3", "", ""}}, false, "GD/2024/00871");
    // One picture at each display scale.
    for (const QString &factor : {QStringLiteral("0.71"), QStringLiteral("1")}) {
        // The scale setting is changed before the screen is opened, which the picture then shows.
        setSetting(SettingKey::DISPLAY_RESOLUTION_FACTOR, factor, QString());
        const QString suffix = factor == "1" ? QStringLiteral("_scale1") : QStringLiteral("_scale071");
        PurchaseReturnEntry *giveBack = openReturn(PurchaseReturnEntry::BillWise);
        pickWholeBill("P/E-1", giveBack);
        TestSupport::saveScreenshots(giveBack, QStringLiteral("purchase_return") + suffix);
        QCOMPARE(giveBack->model()->rowCount(), 2);
        // The return is closed before the next round.
        giveBack->close();
        // Cleared so the next round's pickWholeBill sees only the list that round opens.
        m_billLists.clear();
    }
}

// Builds the main function that runs these tests with widgets.
VORNDAL_TEST_MAIN_WIDGETS(TestPurchaseReturn)
#include "tst_purchasereturn.moc"
