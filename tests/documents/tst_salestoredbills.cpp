/*
 * Opens stored sale bills on the sale screen, either to change and save them again or to pick
 * lines for a return, and checks the grid, footer, keys, stored rows and lot balances that result.
 * Fixture bills and returns are posted directly through SalePosting and Transaction, with lines
 * built from each lot's current values. openBill then reads a bill back by entry number and kind
 * and opens it in the given mode over the test's window. Returned quantities count against a bill
 * only by its own number, so a return against RS-10 never lowers RS-1. init opens a new year with
 * a SOAP and an OIL lot for every test, and cleanup closes the screens and removes the receipt
 * opener that one test registers.
 */
#include "DBLedger.h"
#include "DBMisc.h"
#include "DBProducts.h"
#include "DocumentTestSupport.h"
#include "EntryFigures.h"
#include "HeaderLabel.h"
#include "Money.h"
#include "SalePosting.h"
#include "ScreenOpeners.h"
#include "ScreenShots.h"
#include "StoredSaleBill.h"

#include <QSignalSpy>

using namespace DocumentTest;
using TestSupport::DialogAnswerer;

namespace {

// Title of the question Ctrl+S raises on a stored bill; the answerer is keyed on it.
const QString MODIFY_QUESTION = QStringLiteral("MODIFY SALE");

// One line of a fixture bill: the item's lot, quantity, free quantity and
// first discount.
struct Sold
{
    Fixtures::ItemFixture item;
    // Quantities are strings as the grid holds them.
    QString quantity;
    QString free;
    // A percentage; 10 on 5 pieces at 100.00 gives 450.00.
    QString discount1;
};

TransactionItemDelegate lineOf(const Sold &sold)
{
    // The lot is read fresh, so the line carries the balance, MRP and rates stored at this moment.
    const ItemStockDelegate lot = DBProducts::instance()->itemStockById(sold.item.stock.ID);
    const ItemDelegate &item = sold.item.item;
    TransactionItemDelegate line(item.ITEM_NAME, item.ID, lot.BALANCE_STOCK, lot.MRP, item.UNIT_NAME, sold.quantity,
                                 sold.free, lot.PURCHASE_RATE, lot.SALE_RATE, sold.discount1, QString(), item.IGST,
                                 QString(), item.CGST, item.SGST, lot.ID, lot.PUR_TAX_TYPE, "0", "0");
    // The amount is worked out in paise from rate, quantity and first discount and then formatted;
    // the free quantity does not enter it, so 3 with 2 free at 100.00 gives 300.00.
    line.amount = Money::fromPaise(EntryFigures::lineAmountPaise(line.saleRate, line.quantity, line.discount1, ""));
    return line;
}

// A bill posted as the sale screen posts it (exclusive).
void postSale(const QString &billNo, const QList<Sold> &lines, const LedgerDelegate &party = LedgerDelegate(),
              const SalePosting::Customer &customer = SalePosting::Customer())
{
    QList<TransactionItemDelegate> grid;
    for (const Sold &sold : lines)
        grid << lineOf(sold);
    SalePosting::NewBill bill;
    // A party with an ID above zero makes the bill wholesale; otherwise it is retail.
    bill.wholesale = party.ID > 0;
    bill.ledger = party;
    bill.totals = SaleFigures::totals(grid, false);
    bill.billNo = billNo;
    // Every fixture bill carries the same fixed India time, two days before the returns postReturn
    // stamps.
    bill.timestamp = TestSupport::indiaTime(2024, 6, 3, 10).toMSecsSinceEpoch();
    bill.taxType = TaxMode::EXCLUSIVE;
    bill.customer = customer;
    // A failed post stops the whole run with qFatal rather than letting a test carry on without
    // its bill.
    if (!SalePosting::postNew(bill))
        qFatal("cannot post the sale %s", qPrintable(billNo));
}

// A retail return of quantity pieces and free free pieces of the item's lot
// against partyNo, posted as the return screen posts it: the free goods
// counted in the quantity and kept apart too.
void postReturn(const QString &entryNo, const QString &partyNo, const Fixtures::ItemFixture &item,
                const QString &quantity, const QString &free = "0")
{
    TransactionItemDelegate line = lineOf({item, quantity, free, ""});
    // The total is taken before the quantity is raised, so it pays only the charged pieces: 4 with
    // 1 free gives 400.00 on a line of 5.
    const QString total = line.amount;
    line.quantity = QString::number(quantity.toLongLong() + free.toLongLong());
    // Every fixture return is retail, on ledger 1, with no bill date.
    if (!Transaction::instance()->postSaleReturn(false, DBLedger::instance()->ledgerById(1), {line}, entryNo, partyNo,
                                                 TestSupport::indiaTime(2024, 6, 5, 10).toMSecsSinceEpoch(), "",
                                                 total, -1))
        qFatal("cannot post the return %s", qPrintable(entryNo));
}

QStringList quantities(SaleProduct *sale)
{
    QStringList texts;
    // One "NAME:quantity" per grid row, in grid order.
    for (const TransactionItemDelegate &line : sale->model()->rows())
        texts << line.itemName + ":" + line.quantity;
    return texts;
}

} // namespace

// The sale screen on a stored bill: changed and saved again (mode 2), and
// picking the lines that come back for a return (modes 3 and 4), with the
// quantities already returned matched by the exact bill number.
class TestSaleStoredBills : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void storedLinesLoad_data();
    void storedLinesLoad();
    void unchangedBillSavesAsItWas();
    void changedBillIsPostedAndTheScreenCloses();
    void modifyKeysAndFooter();
    void retailCustomerOfAChangedBill_data();
    void retailCustomerOfAChangedBill();
    void wholesalePartyChangeAndReceipt();
    void billKeepsWhatCameBack_data();
    void billKeepsWhatCameBack();
    void returnPicking();
    void returnPickingLeavesThePendingTableAlone();
    void screenshots();

private:
    // Reads a stored bill by entry number and kind and opens it on the sale screen in the given
    // mode.
    SaleProduct *openBill(const QString &entryNo, const QString &kind, int mode);

    // The open year's file, which DatabaseProbe::dump and the SQL checks read.
    QString m_path;
    // Parent of every opened bill, and the parent the receipt opener is expected to be given.
    std::unique_ptr<QWidget> m_window;
    // A fresh SOAP lot of 50 pieces for each test, as the lot checks show.
    Fixtures::ItemFixture m_soap;
    Fixtures::ItemFixture m_oil;
};

void TestSaleStoredBills::initTestCase()
{
    // Registered so QSignalSpy can keep arguments of these types; returnPicking reads the handed
    // lines back as a QList<TransactionItemDelegate>.
    qRegisterMetaType<ItemStockDelegate>();
    qRegisterMetaType<ItemDelegate>();
    qRegisterMetaType<QList<TransactionItemDelegate>>();
}

void TestSaleStoredBills::init()
{
    // Every test starts on a newly opened year with new lots.
    m_path = openYear();
    m_soap = makeSaleItem(QStringLiteral("SOAP"), QStringLiteral("111"), QStringLiteral("50"));
    m_oil = makeSaleItem(QStringLiteral("OIL"), QStringLiteral("222"), QStringLiteral("20"), QStringLiteral("5"));
    m_window = mainWindowStandIn();
}

void TestSaleStoredBills::cleanup()
{
    TestSupport::closeScreens();
    // Only wholesalePartyChangeAndReceipt registers this opener; its lambda captures that test's
    // locals by reference, and removing it here keeps it from being called after the test returns.
    ScreenOpeners::unregisterOpener(OpenerName::RECEIPT_FOR_BILL);
    m_window.reset();
    // Pending events are handled before the next test starts.
    QApplication::processEvents();
}

SaleProduct *TestSaleStoredBills::openBill(const QString &entryNo, const QString &kind, int mode)
{
    const AccountTransactionDelegate bill = storedBill(entryNo, kind);
    // A negative ID means storedBill found nothing, and the run stops there.
    if (bill.ID < 0)
        qFatal("no stored bill %s", qPrintable(entryNo));
    SaleProduct *sale = SaleProduct::openStoredBill(bill, mode, m_window.get());
    return show(sale);
}

// RS-1: SOAP 3 + 2 free, SOAP 4, OIL 1 (one lot each). Returned before:
// by RS-1's returns SOAP 4 + 1 free and OIL 1; by RS-10's SOAP 5. Each
// line: name, quantity, free, what the bill sold and gave free, amount.
void TestSaleStoredBills::storedLinesLoad_data()
{
    // lessReturned chooses whether gridLines gets the returned quantities or an empty hash.
    QTest::addColumn<bool>("lessReturned");
    QTest::addColumn<QStringList>("lines");
    // As stored: quantity and free equal what was sold, each piece at 100.00.
    QTest::newRow("as stored") << false
                               << QStringList{"SOAP:3:2:3:2:300.00", "SOAP:4:0:4:0:400.00", "OIL:1:0:1:0:100.00"};
    // The free piece that came back is not sold goods: it leaves one free.
    QTest::newRow("what is left to return")
        << true << QStringList{"SOAP:0:1:3:2:0.00", "SOAP:3:0:4:0:300.00", "OIL:0:0:1:0:0.00"};
}

void TestSaleStoredBills::storedLinesLoad()
{
    QFETCH(bool, lessReturned);
    QFETCH(QStringList, lines);
    postSale("RS-1", {{m_soap, "3", "2", ""}, {m_soap, "4", "0", ""}, {m_oil, "1", "0", ""}});
    postReturn("RS/R-1", "RS-1", m_soap, "4", "1");
    postReturn("RS/R-2", "RS-1", m_oil, "1");
    // RS-10 is a different bill, so its return must not count against RS-1.
    postReturn("RS/R-3", "RS-10", m_soap, "5");
    const AccountTransactionDelegate bill = storedBill("RS-1", TransactionType::RETAIL_SALE);
    const QList<StockTransactionDelegate> stored = StoredSaleBill::storedLines(bill);
    QCOMPARE(stored.size(), 3);
    // Keyed by lot ID: the return of 4 with 1 free was stored as 5 pieces, yet it counts as 4
    // charged and 1 free.
    const QHash<qint64, StoredSaleBill::Returned> returned = StoredSaleBill::returnedQuantities(bill);
    QCOMPARE(returned.value(m_soap.stock.ID).quantity, qint64(4));
    QCOMPARE(returned.value(m_soap.stock.ID).free, qint64(1));
    QCOMPARE(returned.value(m_oil.stock.ID).quantity, qint64(1));
    QCOMPARE(returned.value(m_oil.stock.ID).free, qint64(0));
    QStringList loaded;
    // With the returned quantities, the 4 charged are taken from the first SOAP line (3 to 0) and
    // then the next (4 to 3), and the free piece from the first line's 2.
    for (const StoredSaleBill::GridLine &grid : StoredSaleBill::gridLines(
             stored, lessReturned ? returned : QHash<qint64, StoredSaleBill::Returned>())) {
        const TransactionItemDelegate &l = grid.line;
        loaded << QStringList{l.itemName, l.quantity, l.freeQuantity, l.previousQuantity, l.previousFree, l.amount}
                      .join(":");
        // Unit, tax mode and MRP come from the item and lot on every line, whatever was returned.
        QCOMPARE(l.unitName, QStringLiteral("PCS"));
        QCOMPARE(l.taxType, TaxMode::EXCLUSIVE);
        QCOMPARE(l.mrp, QStringLiteral("150.00"));
    }
    QCOMPARE(loaded, lines);
}

// RS-1 sold 5 of SOAP; 2 came back by its return and 1 by RS-10's.
void TestSaleStoredBills::unchangedBillSavesAsItWas()
{
    postSale("RS-1", {{m_soap, "5", "", "10"}});
    postReturn("RS/R-1", "RS-1", m_soap, "2");
    postReturn("RS/R-2", "RS-10", m_soap, "1");
    const QString before = DatabaseProbe::dump(m_path);

    // Picking shows 5 less the 2 returned against RS-1; the piece returned against RS-10 is not
    // taken off.
    SaleProduct *picking = openBill("RS-1", TransactionType::RETAIL_SALE, SaleProduct::RetailReturnPicking);
    QCOMPARE(quantities(picking), QStringList{"SOAP:3"});
    picking->close();

    DialogAnswerer answers;
    SaleProduct *sale = openBill("RS-1", TransactionType::RETAIL_SALE, SaleProduct::ModifySale);
    QPointer<SaleProduct> alive(sale);
    QSignalSpy modified(sale, &SaleProduct::signalSaleModified);
    // Modify mode shows the bill as sold, with its returns ignored.
    QCOMPARE(quantities(sale), QStringList{"SOAP:5"});
    QCOMPARE(cell(sale, 0, SaleModel::Amount).trimmed(), QStringLiteral("450.00"));
    // 450.00 plus 18 % is 531.00.
    QCOMPARE(figure(sale, "Bill Value:"), QStringLiteral("531.00"));
    // Opening a stored bill adds no pending sale quantity.
    QCOMPARE(Transaction::instance()->pendingSaleQuantity(m_soap.item.ID, m_soap.stock.ID), qint64(0));
    answers.answer(MODIFY_QUESTION, Qt::Key_S);
    goTo(sale, 0, SaleModel::Product);
    press(Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(answers.titles, QStringList{MODIFY_QUESTION});
    // The question's text ends with the Save and Cancel choices.
    QVERIFY(answers.asked.first().endsWith("Save Cancel"));
    QCOMPARE(modified.count(), 1);
    QTRY_VERIFY(!alive);
    // Saving a bill left unchanged still emits the modified signal once and prints one job, yet
    // the stored rows stay exactly as they were.
    QCOMPARE(DatabaseProbe::dump(m_path), before);
    const QList<PrintJob> jobs = CustomPrintManager::instance()->capturedJobs();
    QCOMPARE(jobs.size(), 1);
    QCOMPARE(jobs.first().transactions.value(0).ENTRY_NO, QStringLiteral("RS-1"));
    QCOMPARE(jobs.first().total, QStringLiteral("531.00"));
}

// A line raised from 5 to 7 and the bill dated a day later: the bill, its
// tax rows and the lot follow; the running balances stay right.
void TestSaleStoredBills::changedBillIsPostedAndTheScreenCloses()
{
    // Negative stock is switched off; raising the line to 7 still fits the lot of 50.
    setSwitch(SettingKey::ENABLE_NEGATIVE_STOCK, "FALSE");
    postSale("RS-1", {{m_soap, "5", "", ""}});
    DialogAnswerer answers;
    SaleProduct *sale = openBill("RS-1", TransactionType::RETAIL_SALE, SaleProduct::ModifySale);
    QPointer<SaleProduct> alive(sale);
    // 5 at 100.00 plus 18 % is 590.00.
    QCOMPARE(figure(sale, "Balance:"), QStringLiteral("590.00"));
    goTo(sale, 0, SaleModel::Quantity);
    typeAndEnter("7");
    // While the screen is open the pending quantity counts only the increase, 7 less 5.
    QCOMPARE(Transaction::instance()->pendingSaleQuantity(m_soap.item.ID, m_soap.stock.ID), qint64(2));
    // 7 at 100.00 is 700.00, plus 126.00 tax, 826.00.
    QCOMPARE(figure(sale, "Bill Value:"), QStringLiteral("826.00"));
    QCOMPARE(figure(sale, "Balance:"), QStringLiteral("826.00"));
    QCOMPARE(figure(sale, "Stock:"), QStringLiteral("7/50"));
    lineField(sale, "date")->setText("04/06/2024");
    answers.answer(MODIFY_QUESTION, Qt::Key_S);
    goTo(sale, 0, SaleModel::Product);
    press(Qt::Key_S, Qt::ControlModifier);
    QTRY_VERIFY(!alive);
    QCOMPARE(value(m_path, "SELECT AMOUNT FROM ACCOUNT_TRANSACTIONS WHERE TRANSACTION_TYPE = 'RetailSale'"),
             QStringLiteral("826.00"));
    // The timestamp is stored in milliseconds; the query shifts it by +05:30 to read the bill's
    // India date.
    QCOMPARE(value(m_path, "SELECT date(TIMESTAMP / 1000, 'unixepoch', '+05:30') FROM ACCOUNT_TRANSACTIONS WHERE "
                           "TRANSACTION_TYPE = 'RetailSale'"),
             QStringLiteral("2024-06-04"));
    // Output 126.00 less input 7 x 80.00 x 18 % = 100.80.
    QCOMPARE(value(m_path, "SELECT GROUP_CONCAT(AMOUNT, ' ') FROM (SELECT AMOUNT FROM ACCOUNT_TRANSACTIONS WHERE "
                           "TRANSACTION_TYPE = 'Taxes' ORDER BY LEDGER_ID)"),
             QStringLiteral("25.20 12.60 12.60"));
    // 50 less the 7 now sold.
    QCOMPARE(lotBalance(m_path, m_soap.stock.ID), QStringLiteral("43"));
    QCOMPARE(Fixtures::runningBalanceErrors(m_path), QStringList());
    // The save clears the pending quantity again.
    QCOMPARE(Transaction::instance()->pendingSaleQuantity(m_soap.item.ID, m_soap.stock.ID), qint64(0));
}

void TestSaleStoredBills::modifyKeysAndFooter()
{
    postSale("RS-1", {{m_soap, "2", "", ""}});
    DialogAnswerer answers;
    SaleProduct *sale = openBill("RS-1", TransactionType::RETAIL_SALE, SaleProduct::ModifySale);
    QCOMPARE(sale->headerLabel()->title(), QStringLiteral("MODIFY SALE ENTRY"));
    QCOMPARE(footerTexts(sale), QStringList({"Ctrl+S -> Modify", "DEL -> Delete", "Ctrl + P -> Print"}));
    QCOMPARE(sale->billNumber(), QStringLiteral("RS-1"));
    QCOMPARE(lineField(sale, "date")->text(), QStringLiteral("03/06/2024"));
    // A retail bill's name field stays editable in modify mode.
    QVERIFY(!lineField(sale, "name")->isReadOnly());
    // No tax question on a stored bill.
    lineField(sale, "remark")->setFocus();
    press(Qt::Key_Return);
    QCOMPARE(focused(), static_cast<QWidget *>(sale->grid()));
    // The bill stays exclusive, as it was posted.
    QVERIFY(!sale->isTaxInclusive());
    // Ctrl+P captures one print job, for RS-1.
    press(Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(CustomPrintManager::instance()->capturedJobs().size(), 1);
    QCOMPARE(CustomPrintManager::instance()->capturedJobs().first().transactions.value(0).ENTRY_NO,
             QStringLiteral("RS-1"));
    // Cancel is the default answer.
    const QString before = DatabaseProbe::dump(m_path);
    answers.answer(MODIFY_QUESTION, Qt::Key_Return);
    press(Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(answers.titles, QStringList{MODIFY_QUESTION});
    // Cancel keeps the screen open and the year file unchanged.
    QVERIFY(sale->isVisible());
    QCOMPARE(DatabaseProbe::dump(m_path), before);
    // Esc leaves a stored bill without a question.
    QPointer<SaleProduct> alive(sale);
    press(Qt::Key_Escape);
    QTRY_VERIFY(!alive);
    QCOMPARE(answers.titles.size(), 1);
}

// RS-1 for RAVI (9847012345). The name changed: the customer row follows;
// a new mobile number: a customer row of its own.
void TestSaleStoredBills::retailCustomerOfAChangedBill_data()
{
    QTest::addColumn<QString>("mobile");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("customers");
    QTest::addColumn<QString>("billCustomer");
    // Same mobile number: the existing customer row takes the new name, and the bill keeps
    // customer 1.
    QTest::newRow("name changed") << "9847012345" << "RAVI K" << "1:RAVI K:9847012345" << "1";
    // A new number adds customer 2 and the bill moves to it; row 1 stays as it was.
    QTest::newRow("new mobile number") << "9000000002" << "RAVI" << "1:RAVI:9847012345 2:RAVI:9000000002" << "2";
    // Emptying both fields leaves the customer row and the bill's link unchanged.
    QTest::newRow("both emptied") << "" << "" << "1:RAVI:9847012345" << "1";
}

void TestSaleStoredBills::retailCustomerOfAChangedBill()
{
    QFETCH(QString, mobile);
    QFETCH(QString, name);
    postSale("RS-1", {{m_soap, "2", "", ""}}, LedgerDelegate(), {"RAVI", "9847012345", "MG ROAD"});
    DialogAnswerer answers;
    SaleProduct *sale = openBill("RS-1", TransactionType::RETAIL_SALE, SaleProduct::ModifySale);
    QCOMPARE(lineField(sale, "name")->text(), QStringLiteral("RAVI"));
    QCOMPARE(lineField(sale, "mobile")->text(), QStringLiteral("9847012345"));
    QCOMPARE(lineField(sale, "address")->text(), QStringLiteral("MG ROAD"));
    lineField(sale, "mobile")->setText(mobile);
    lineField(sale, "name")->setText(name);
    answers.answer(MODIFY_QUESTION, Qt::Key_S);
    goTo(sale, 0, SaleModel::Product);
    press(Qt::Key_S, Qt::ControlModifier);
    // The save reports success in a toast.
    QVERIFY(TestSupport::toastTexts(0).contains(QStringLiteral("Sale Successful")));
    // Checked against the row's customers column: ID, name and number joined by colons, rows by
    // spaces.
    QTEST(value(m_path, "SELECT GROUP_CONCAT(ID || ':' || CUSTOMER_NAME || ':' || MOBILE, ' ') FROM CUSTOMERS_DETAILS"),
          "customers");
    QTEST(value(m_path, "SELECT CUSTOMER_ID FROM ACCOUNT_TRANSACTIONS WHERE TRANSACTION_TYPE = 'RetailSale'"),
          "billCustomer");
}

// WS-1 to MEHTA, moved to SHAH and saved with "Save & Receipt": the voucher
// opens for the bill as stored now, over the window beneath the closed
// screen.
void TestSaleStoredBills::wholesalePartyChangeAndReceipt()
{
    const LedgerDelegate mehta = Fixtures::makeLedger("MEHTA");
    const LedgerDelegate shah = Fixtures::makeLedger("SHAH");
    postSale("WS-1", {{m_soap, "2", "", ""}}, mehta);
    QList<AccountTransactionDelegate> opened;
    QList<QWidget *> parents;
    // The opener records the bill it is given and its parent, and returns nullptr, so no receipt
    // screen opens.
    ScreenOpeners::registerOpener(OpenerName::RECEIPT_FOR_BILL,
                                  [&](QWidget *parent, const std::any &argument) -> QWidget * {
                                      if (const auto *bill =
                                              ScreenOpeners::argumentAs<AccountTransactionDelegate>(argument))
                                          opened << *bill;
                                      parents << parent;
                                      return nullptr;
                                  });
    DialogAnswerer answers;
    SaleProduct *sale = openBill("WS-1", TransactionType::WHOLE_SALE, SaleProduct::ModifySale);
    QPointer<SaleProduct> alive(sale);
    QSignalSpy modified(sale, &SaleProduct::signalSaleModified);
    QCOMPARE(lineField(sale, "name")->text(), QStringLiteral("MEHTA"));
    // A wholesale bill's name field is read-only, so the party is changed through
    // slotLedgerSelected.
    QVERIFY(lineField(sale, "name")->isReadOnly());
    sale->slotLedgerSelected(shah);
    // R picks the Save & Receipt choice.
    answers.answer(MODIFY_QUESTION, Qt::Key_R);
    goTo(sale, 0, SaleModel::Product);
    press(Qt::Key_S, Qt::ControlModifier);
    QVERIFY(answers.asked.first().contains("Save & Receipt"));
    QTRY_VERIFY(!alive);
    QCOMPARE(modified.count(), 1);
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened.first().ENTRY_NO, QStringLiteral("WS-1"));
    QCOMPARE(opened.first().LEDGER_ID, shah.ID);
    // 2 at 100.00 plus 18 % is 236.00, now on the new party.
    QCOMPARE(opened.first().AMOUNT, QStringLiteral("236.00"));
    // The receipt's parent is the window beneath, not the sale screen that closed.
    QCOMPARE(parents.first(), m_window.get());
    QCOMPARE(value(m_path, "SELECT LEDGER_ID FROM ACCOUNT_TRANSACTIONS WHERE TRANSACTION_TYPE = 'WholeSale'"),
             QString::number(shah.ID));
    QCOMPARE(Fixtures::runningBalanceErrors(m_path), QStringList());
}

void TestSaleStoredBills::billKeepsWhatCameBack_data()
{
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("refusal");
    // 4 is below the 6 returned, so the save is refused with this reason.
    QTest::newRow("lowered below what came back")
        << "4" << "SOAP (barcode 111): RS-1 would keep 4 while its returns gave back 6";
    // 6 keeps all that came back, so the save goes through; the lot ends at 50, that is 50 less 10
    // sold, plus 6 returned, plus the 4 taken off the bill.
    QTest::newRow("lowered to what came back") << "6" << QString();
}

// RS-1 sold SOAP 10, and its return took 6 back. Lowered to 4, the lot would
// gain 6 pieces that do not exist and the cash ledger would have refunded 6
// of a bill that sold 4: refused, and the bill stays on the screen as typed.
void TestSaleStoredBills::billKeepsWhatCameBack()
{
    QFETCH(QString, quantity);
    QFETCH(QString, refusal);
    postSale("RS-1", {{m_soap, "10", "", ""}});
    postReturn("RS/R-1", "RS-1", m_soap, "6");
    const QString before = DatabaseProbe::dump(m_path);
    DialogAnswerer answers;
    SaleProduct *sale = openBill("RS-1", TransactionType::RETAIL_SALE, SaleProduct::ModifySale);
    QPointer<SaleProduct> alive(sale);
    goTo(sale, 0, SaleModel::Quantity);
    typeAndEnter(quantity);
    QCOMPARE(quantities(sale).value(0), "SOAP:" + quantity);
    answers.answer(MODIFY_QUESTION, Qt::Key_S);
    goTo(sale, 0, SaleModel::Product);
    press(Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(answers.titles, QStringList{MODIFY_QUESTION});
    if (refusal.isEmpty()) {
        QTRY_VERIFY(!alive);
        QCOMPARE(lotBalance(m_path, m_soap.stock.ID), QStringLiteral("50"));
        QCOMPARE(Fixtures::runningBalanceErrors(m_path), QStringList());
        return;
    }
    // The refusal is a two-text toast, and the screen stays open with the quantity as typed.
    QCOMPARE(TestSupport::toastTexts(1), QStringList({"Sale Failed", refusal}));
    QVERIFY(alive && sale->isVisible());
    QCOMPARE(quantities(sale).value(0), "SOAP:" + quantity);
    QCOMPARE(DatabaseProbe::dump(m_path), before);
}

// RS-1: SOAP 3, SOAP 2 (one lot), OIL 1; its return took SOAP 2 and OIL 1.
void TestSaleStoredBills::returnPicking()
{
    postSale("RS-1", {{m_soap, "3", "", ""}, {m_soap, "2", "", ""}, {m_oil, "1", "", ""}});
    postReturn("RS/R-1", "RS-1", m_soap, "2");
    postReturn("RS/R-2", "RS-1", m_oil, "1");
    SaleProduct *sale = openBill("RS-1", TransactionType::RETAIL_SALE, SaleProduct::RetailReturnPicking);
    QPointer<SaleProduct> alive(sale);
    QSignalSpy handed(sale, &SaleProduct::signalSaleReturnItemAdded);
    QCOMPARE(sale->headerLabel()->title(), QStringLiteral("SALE ENTRY"));
    QCOMPARE(footerTexts(sale), QStringList({"Ctrl + R -> Select/Unselect", "Ctrl + W -> Return",
                                             "Ctrl + G -> Select/Unselect All"}));
    // 3 less the 2 returned leaves 1 on the first SOAP line, the second keeps its 2, and OIL's 1
    // came back in full.
    QCOMPARE(quantities(sale), QStringList({"SOAP:1", "SOAP:2", "OIL:0"}));
    QCOMPARE(currentCell(sale), QPoint(0, 0));
    QCOMPARE(focused(), static_cast<QWidget *>(sale->grid()));

    // Ctrl+S is refused in picking mode.
    press(Qt::Key_S, Qt::ControlModifier);
    QVERIFY(TestSupport::toastTexts(1).contains(QStringLiteral("Modify Failed")));
    // Typing 5 leaves the quantities as they were: lines are not edited while picking.
    typeAndEnter("5");
    QCOMPARE(quantities(sale), QStringList({"SOAP:1", "SOAP:2", "OIL:0"}));
    press(Qt::Key_W, Qt::ControlModifier);
    QVERIFY(TestSupport::toastTexts(1).contains(QStringLiteral("No item selected")));
    // OIL has nothing left, so marking it is refused.
    goTo(sale, 2, SaleModel::Product);
    press(Qt::Key_R, Qt::ControlModifier);
    QVERIFY(TestSupport::toastTexts(1).contains(QStringLiteral("Invalid selection")));

    // Ctrl+G marks every line and takes those with something left; again,
    // it unmarks them.
    press(Qt::Key_G, Qt::ControlModifier);
    QCOMPARE(cell(sale, 2, SaleModel::Product), QStringLiteral("R   OIL"));
    QCOMPARE(sale->markedLines().size(), 2);
    press(Qt::Key_G, Qt::ControlModifier);
    QCOMPARE(cell(sale, 0, SaleModel::Product), QStringLiteral("SOAP"));
    QVERIFY(sale->markedLines().isEmpty());

    // The lot's two lines are marked together, and go together.
    goTo(sale, 1, SaleModel::Product);
    press(Qt::Key_R, Qt::ControlModifier);
    QCOMPARE(cell(sale, 0, SaleModel::Product), QStringLiteral("R   SOAP"));
    QCOMPARE(cell(sale, 1, SaleModel::Product), QStringLiteral("R   SOAP"));
    QCOMPARE(currentCell(sale), QPoint(0, 2));
    press(Qt::Key_W, Qt::ControlModifier);
    // One signal carries both lines of the lot, each with what is left: 1 and 2 at 100.00.
    QCOMPARE(handed.count(), 1);
    const QList<TransactionItemDelegate> lines = handed.first().first().value<QList<TransactionItemDelegate>>();
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.at(0).quantity, QStringLiteral("1"));
    QCOMPARE(lines.at(0).amount, QStringLiteral("100.00"));
    QCOMPARE(lines.at(1).quantity, QStringLiteral("2"));
    QCOMPARE(lines.at(1).amount, QStringLiteral("200.00"));
    QCOMPARE(lines.at(1).stockId, m_soap.stock.ID);
    QCOMPARE(lines.at(1).itemId, m_soap.item.ID);
    QCOMPARE(lines.at(1).saleRate, QStringLiteral("100.00"));
    // Handing the lines over closes the picking screen.
    QTRY_VERIFY(!alive);
}

// The return screen beneath keeps its own pending lines.
void TestSaleStoredBills::returnPickingLeavesThePendingTableAlone()
{
    postSale("RS-1", {{m_soap, "3", "", ""}});
    // A pending OIL quantity of 4 is set before the picking screen opens.
    Transaction::instance()->setPendingSaleQuantity(m_oil.item.ID, m_oil.stock.ID, 4);
    SaleProduct *sale = openBill("RS-1", TransactionType::RETAIL_SALE, SaleProduct::RetailReturnPicking);
    QPointer<SaleProduct> alive(sale);
    // Opening in picking mode adds no pending quantity for the bill's SOAP.
    QCOMPARE(Transaction::instance()->pendingSaleQuantity(m_soap.item.ID, m_soap.stock.ID), qint64(0));
    press(Qt::Key_Escape);
    QTRY_VERIFY(!alive);
    // Closing the picking screen with Escape leaves OIL's 4 as it was.
    QCOMPARE(Transaction::instance()->pendingSaleQuantity(m_oil.item.ID, m_oil.stock.ID), qint64(4));
}

void TestSaleStoredBills::screenshots()
{
    postSale("RS-1", {{m_soap, "3", "1", "10"}, {m_oil, "2", "", ""}}, LedgerDelegate(),
             {"RAVI SHANKAR", "9847012345", "14, MG ROAD"});
    // One of the two OIL pieces is returned first, so the picking image shows less than the bill
    // sold.
    postReturn("RS/R-1", "RS-1", m_oil, "1");
    SaleProduct *sale = openBill("RS-1", TransactionType::RETAIL_SALE, SaleProduct::ModifySale);
    goTo(sale, 0, SaleModel::Quantity);
    TestSupport::saveScreenshots(sale, QStringLiteral("sale_modify"));
    sale->close();
    SaleProduct *picking = openBill("RS-1", TransactionType::RETAIL_SALE, SaleProduct::RetailReturnPicking);
    // Ctrl+R marks the first line, so the picking image shows a mark.
    press(Qt::Key_R, Qt::ControlModifier);
    TestSupport::saveScreenshots(picking, QStringLiteral("sale_return_picking"));
    QCOMPARE(cell(picking, 0, SaleModel::Product), QStringLiteral("R   SOAP"));
}

VORNDAL_TEST_MAIN_WIDGETS(TestSaleStoredBills)
#include "tst_salestoredbills.moc"
