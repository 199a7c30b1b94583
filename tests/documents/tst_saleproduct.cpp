/*
 * Drives SaleProduct by key presses and scans on a new retail or wholesale bill, then checks the
 * grid, the footer figures, the year file's rows and the captured print jobs. openSale sets the
 * tax-question switches and queues the answer before the screen is shown. pick scans a name and
 * takes the picker's highlighted lot with Return. save queues the save question's answer and then
 * presses Ctrl+S. Reservations are read from Transaction's pending sale quantities, which each
 * save, delete, discard and refusal must release or keep as the tests state. cleanup closes the
 * screens and drops the receipt opener that saveAndReceipt may register, so no test sees another's
 * state.
 */
#include "DBLedger.h"
#include "DBMisc.h"
#include "DBProducts.h"
#include "HeaderLabel.h"
#include "DocumentTestSupport.h"
#include "BaseTableView.h"
#include "BrokenRead.h"
#include "LedgerMaster.h"
#include "LedgerTableModel.h"
#include "ProductMaster.h"
#include "ProductModel.h"
#include "ReadFailure.h"
#include "ScreenOpeners.h"
#include "ScreenShots.h"

#include <QHeaderView>
#include <QSignalSpy>

using namespace DocumentTest;
using TestSupport::DialogAnswerer;

namespace {

// Dialog titles that DialogAnswerer matches when it answers a question: the tax-type question and
// the save question.
const QString TAX_QUESTION = QStringLiteral("TAX TYPE");
const QString SAVE_QUESTION = QStringLiteral("SALE PRODUCT");

} // namespace

// The sale screen driven by keys on a new retail or wholesale bill: the
// header walk, scanning and picking lines, the walk through a line, the
// figures, the stock check, deleting and discarding lines, saving and
// printing.
class TestSaleProduct : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void scannedUnitIsSavedAsARetailBill();
    void figuresOfATypedLine_data();
    void figuresOfATypedLine();
    void balanceNotReadIsNoFigure();
    void taxQuestion_data();
    void taxQuestion();
    void mobileLookUp_data();
    void mobileLookUp();
    void retailCustomerIsStoredByItsId();
    void lineWalk_data();
    void lineWalk();
    void stockCheckOnTheScreen();
    void refusedQuantityKeepsTheCursorOnIt_data();
    void refusedQuantityKeepsTheCursorOnIt();
    void soldOutLotComesInWithQuantityZero();
    void deletingLines();
    void discardQuestion();
    void pickerLookUpAndRowFigures();
    void barcodeOfAnInactiveItemOpensThePicker();
    void wholesaleNeedsItsParty();
    void saveAndReceipt_data();
    void saveAndReceipt();
    void failedSaveKeepsTheBill();
    void footerAndKeysOfANewBill();
    void screenshots();

private:
    // Opens a new bill of the given mode; the answerer is needed only when taxAnswer is given.
    SaleProduct *openSale(int mode, DialogAnswerer *answers = nullptr, const QString &taxAnswer = QString());
    // Types the item's name into the current product cell and picks its
    // (only) lot in the item picker.
    void pick(SaleProduct *sale, const QString &name);
    // The sale argument is not used; the key chooses among the save question's buttons.
    void save(SaleProduct *sale, DialogAnswerer &answers, int key = Qt::Key_S);

    // Year file path, read back with value and lotBalance to check what a save wrote.
    QString m_path;
    // Stands in for the main window as the parent of each screen, and is reset in cleanup.
    std::unique_ptr<QWidget> m_window;
    Fixtures::ItemFixture m_soap;
    // OIL is made with a lot of 20 and an extra "5"; in deletingLines its line adds 105.00 to the
    // bill, that is 341.00 − 2 × 118.00.
    Fixtures::ItemFixture m_oil;
};

void TestSaleProduct::initTestCase()
{
    qRegisterMetaType<ItemStockDelegate>();
    qRegisterMetaType<ItemDelegate>();
    // Registers the types the tests pass through queued signals and spies.
    qRegisterMetaType<QList<TransactionItemDelegate>>();
}

void TestSaleProduct::init()
{
    // A fresh year file for each test, with the SOAP and OIL items below.
    m_path = openYear();
    m_soap = makeSaleItem(QStringLiteral("SOAP"), QStringLiteral("111"));
    m_oil = makeSaleItem(QStringLiteral("OIL"), QStringLiteral("222"), QStringLiteral("20"), QStringLiteral("5"));
    m_window = mainWindowStandIn();
}

void TestSaleProduct::cleanup()
{
    TestSupport::closeScreens();
    // The opener is dropped even when saveAndReceipt did not register it, so the next test starts
    // without Save & Receipt.
    ScreenOpeners::unregisterOpener(OpenerName::RECEIPT_FOR_BILL);
    m_window.reset();
    QApplication::processEvents();
}

// With the tax question switched on, taxAnswer answers it on the way into
// the grid.
SaleProduct *TestSaleProduct::openSale(int mode, DialogAnswerer *answers, const QString &taxAnswer)
{
    // With an empty taxAnswer, the switches are left as the test set them, which taxQuestion
    // relies on to set them itself.
    if (!taxAnswer.isEmpty()) {
        setSwitch(SettingKey::ENABLE_HSN, "TRUE");
        setSwitch(mode == SaleProduct::RetailSale ? SettingKey::SHOW_RETAILSALE_TAX_OPTION
                                                  : SettingKey::SHOW_WHOLESALE_TAX_OPTION,
                  "TRUE");
        // The answer is queued before the screen is shown, because the question comes as the walk
        // leaves the remark, inside walkIntoGrid.
        answers->answer(TAX_QUESTION, taxAnswer == "E" ? Qt::Key_E : Qt::Key_I);
    }
    return show(new SaleProduct(mode, m_window.get()));
}

void TestSaleProduct::pick(SaleProduct *sale, const QString &name)
{
    // Scanning a name instead of a barcode opens the item picker, and Return takes its highlighted
    // row, the item's only lot.
    scan(name);
    QTRY_VERIFY_WITH_TIMEOUT(sale->itemPicker() && sale->itemPicker()->isVisible(), 10000);
    // The picker must be the active window to receive the key.
    QApplication::setActiveWindow(sale->itemPicker());
    QTest::keyClick(sale->itemPicker()->tableView(), Qt::Key_Return);
    // Returns only once the picker has closed, so the next keys go to the sale screen.
    QTRY_VERIFY_WITH_TIMEOUT(!sale->itemPicker()->isVisible(), 10000);
}

void TestSaleProduct::save(SaleProduct *, DialogAnswerer &answers, int key)
{
    // The answer is queued first because Ctrl+S raises the save question.
    answers.answer(SAVE_QUESTION, key);
    press(Qt::Key_S, Qt::ControlModifier);
}

void TestSaleProduct::scannedUnitIsSavedAsARetailBill()
{
    DialogAnswerer answers;
    SaleProduct *sale = openSale(SaleProduct::RetailSale, &answers, "E");
    // The first retail bill of a fresh year is numbered RS-1, with value 0.00.
    QCOMPARE(sale->billNumber(), QStringLiteral("RS-1"));
    QCOMPARE(sale->invoiceValue(), QStringLiteral("0.00"));
    walkIntoGrid(sale);
    QCOMPARE(currentCell(sale), QPoint(0, 0));
    scan(QStringLiteral("111"));
    QCOMPARE(cell(sale, 0, SaleModel::Product), QStringLiteral("SOAP"));
    QCOMPARE(cell(sale, 0, SaleModel::Quantity), QStringLiteral("1"));
    // A barcode scan fills the line with QTY 1 and moves straight to the product cell of a new
    // line, adding that line.
    QCOMPARE(currentCell(sale), QPoint(0, 1));
    QCOMPARE(sale->model()->rowCount(), 2);
    QVERIFY2(!qobject_cast<QLineEdit *>(focused()), "the next product cell waits for a key, not in an editor");

    save(sale, answers);
    // Exactly two questions were asked, in order: the tax question, then the save question with
    // its Save and Cancel buttons.
    QCOMPARE(answers.titles, QStringList({TAX_QUESTION, SAVE_QUESTION}));
    QVERIFY(answers.asked.last().contains("Select any from below to continue."));
    QVERIFY(answers.asked.last().endsWith("Save Cancel"));
    QVERIFY(TestSupport::toastTexts(0).contains(QStringLiteral("Sale Successful")));
    // A bill without a customer is stored with CUSTOMER_ID −1 and writes no CUSTOMERS_DETAILS row;
    // its amount is 100.00 + 18 % = 118.00, with exclusive tax.
    QCOMPARE(value(m_path, "SELECT LEDGER_ID || ' ' || ENTRY_NO || ' ' || AMOUNT || ' ' || CUSTOMER_ID || ' ' || "
                           "TAX_TYPE FROM ACCOUNT_TRANSACTIONS WHERE TRANSACTION_TYPE = 'RetailSale'"),
             QStringLiteral("1 RS-1 118.00 -1 EXCLUSIVE"));
    // Output tax 18.00 less the input tax of 80.00 bought exclusive.
    QCOMPARE(value(m_path, "SELECT GROUP_CONCAT(LEDGER_ID || ':' || AMOUNT, ' ') FROM (SELECT * FROM "
                           "ACCOUNT_TRANSACTIONS WHERE TRANSACTION_TYPE = 'Taxes' AND ENTRY_NO = 'RS-1' ORDER BY ID)"),
             QStringLiteral("2:3.60 3:1.80 4:1.80"));
    // One piece leaves the stock at 100.00, and the lot falls from 10 to 9.
    QCOMPARE(value(m_path, "SELECT STOCK_COUNT || ' ' || AMOUNT FROM STOCK_TRANSACTIONS WHERE ENTRY_NO = 'RS-1'"),
             QStringLiteral("-1 100.00"));
    QCOMPARE(lotBalance(m_path, m_soap.stock.ID), QStringLiteral("9"));
    QCOMPARE(value(m_path, "SELECT COUNT(*) FROM CUSTOMERS_DETAILS"), QStringLiteral("0"));
    // After the save, the screen is ready for RS-2: a single blank line, value 0.00, the date
    // kept, focus on the date, and SOAP's reservation released.
    QCOMPARE(sale->billNumber(), QStringLiteral("RS-2"));
    QCOMPARE(sale->model()->rowCount(), 1);
    QCOMPARE(cell(sale, 0, SaleModel::Product), QString());
    QCOMPARE(sale->invoiceValue(), QStringLiteral("0.00"));
    QCOMPARE(lineField(sale, "date")->text(), QStringLiteral("10/06/2024"));
    QCOMPARE(focused(), lineField(sale, "date"));
    QCOMPARE(Transaction::instance()->pendingSaleQuantity(m_soap.item.ID, m_soap.stock.ID), qint64(0));
    // Saving printed once, a RetailSale job whose first transaction is RS-1, with total 118.00 and
    // tax 18.00.
    const QList<PrintJob> jobs = CustomPrintManager::instance()->capturedJobs();
    QCOMPARE(jobs.size(), 1);
    QCOMPARE(jobs.first().kind, QStringLiteral("RetailSale"));
    QCOMPARE(jobs.first().transactions.value(0).ENTRY_NO, QStringLiteral("RS-1"));
    QCOMPARE(jobs.first().total, QStringLiteral("118.00"));
    QCOMPARE(jobs.first().taxTotal, QStringLiteral("18.00"));
}

// Rate 100, GST 18 %, QTY 2 and DIS1 10 typed: the screen's figures, the
// posted bill and the printed bill agree.
void TestSaleProduct::figuresOfATypedLine_data()
{
    QTest::addColumn<QString>("taxAnswer");
    QTest::addColumn<QString>("goods");
    QTest::addColumn<QString>("gst");
    QTest::addColumn<QString>("billValue");
    QTest::addColumn<QString>("cgst");
    // Exclusive: 2 × 100 = 200, less 10 % is 180.00 goods, plus 18 % is 32.40, giving 212.40, with
    // CGST at half, 16.20.
    QTest::newRow("exclusive") << "E" << "180.00" << "32.40" << "212.40" << "16.20";
    // Inclusive: the 180.00 already holds the tax, so the goods are 180 / 1.18 = 152.54, the GST
    // is 27.46, and CGST is half of it, 13.73.
    QTest::newRow("inclusive") << "I" << "152.54" << "27.46" << "180.00" << "13.73";
}

void TestSaleProduct::figuresOfATypedLine()
{
    QFETCH(QString, taxAnswer);
    QFETCH(QString, billValue);
    QFETCH(QString, gst);
    DialogAnswerer answers;
    SaleProduct *sale = openSale(SaleProduct::RetailSale, &answers, taxAnswer);
    walkIntoGrid(sale);
    QCOMPARE(sale->isTaxInclusive(), taxAnswer == "I");
    pick(sale, QStringLiteral("SOAP"));
    // A picked lot puts the cursor on QTY, unlike a scan, which moves on to the next line.
    QCOMPARE(currentCell(sale), QPoint(SaleModel::Quantity, 0));
    typeAndEnter(QStringLiteral("2"));
    QCOMPARE(currentCell(sale), QPoint(SaleModel::Free, 0));
    // Return on an untouched FREE or DIS2% cell moves on without typing anything.
    press(Qt::Key_Return);
    QCOMPARE(currentCell(sale), QPoint(SaleModel::Discount1, 0));
    typeAndEnter(QStringLiteral("10"));
    QCOMPARE(currentCell(sale), QPoint(SaleModel::Discount2, 0));
    press(Qt::Key_Return);
    QCOMPARE(currentCell(sale), QPoint(SaleModel::Product, 1));
    // The line amount is the same in both modes: 200.00 less 10 %, 180.00; only the split into
    // goods and GST differs.
    QCOMPARE(cell(sale, 0, SaleModel::Amount).trimmed(), QStringLiteral("180.00"));
    QTEST(figure(sale, "VALUE OF GOODS:"), "goods");
    QCOMPARE(figure(sale, "GST:"), gst);
    QCOMPARE(figure(sale, "Bill Value:"), billValue);
    QCOMPARE(sale->invoiceValue(), billValue);
    // DISCOUNT is 10 % of 200.00, 20.00; M.R.P. Value is 2 × 150.00, 300.00.
    QCOMPARE(figure(sale, "DISCOUNT:"), QStringLiteral("20.00"));
    QTEST(figure(sale, "CGST:"), "cgst");
    QCOMPARE(figure(sale, "M.R.P. Value:"), QStringLiteral("300.00"));
    // The Balance figure equals the bill value here, on a fresh year.
    QCOMPARE(figure(sale, "Balance:"), billValue);

    save(sale, answers);
    QCOMPARE(value(m_path, "SELECT AMOUNT FROM ACCOUNT_TRANSACTIONS WHERE TRANSACTION_TYPE = 'RetailSale'"), billValue);
    // The stock row keeps the line amount and the DIS1% as typed, 10.
    QCOMPARE(value(m_path, "SELECT AMOUNT || ' ' || DISCOUNT_1 FROM STOCK_TRANSACTIONS WHERE ENTRY_NO = 'RS-1'"),
             QStringLiteral("180.00 10"));
    const QList<PrintJob> jobs = CustomPrintManager::instance()->capturedJobs();
    QCOMPARE(jobs.size(), 1);
    QCOMPARE(jobs.first().total, billValue);
    QCOMPARE(jobs.first().taxTotal, gst);
}

// The cash ledger's balance beside the bill: while the ledger cannot be read
// it shows no figure, and the operator is told once, not at every key.
void TestSaleProduct::balanceNotReadIsNoFigure()
{
    DialogAnswerer answers;
    SaleProduct *sale = openSale(SaleProduct::RetailSale, &answers, "E");
    walkIntoGrid(sale);
    scan(QStringLiteral("111"));
    // One scanned SOAP puts 118.00 in Balance while the ledgers can be read.
    QCOMPARE(figure(sale, "Balance:"), QStringLiteral("118.00"));

    // The LEDGERS table is taken out of the year file, so the balance read fails while the bill's
    // own figures are still computed.
    const BrokenRead ledgers = BrokenRead::tableGone(QStringLiteral("LEDGERS"));
    QVERIFY(ledgers.breakIn(m_path));
    goTo(sale, 0, SaleModel::Quantity);
    typeAndEnter(QStringLiteral("2"));
    // The bill value still follows the new quantity, 2 × 118.00 = 236.00, while Balance shows the
    // not-read marker.
    QCOMPARE(figure(sale, "Bill Value:"), QStringLiteral("236.00"));
    QCOMPARE(figure(sale, "Balance:"), ReadFailure::NOT_READ);
    goTo(sale, 0, SaleModel::Quantity);
    typeAndEnter(QStringLiteral("3"));
    // A second edit still shows no figure; the toast check below finds a single read-failure
    // toast.
    QCOMPARE(figure(sale, "Balance:"), ReadFailure::NOT_READ);
    QTRY_COMPARE(TestSupport::toastTexts(1), QStringList{ReadFailure::TOAST});

    // Once LEDGERS is restored, the next edit brings the balance back with the current bill value.
    QVERIFY(ledgers.mendIn(m_path));
    goTo(sale, 0, SaleModel::Quantity);
    typeAndEnter(QStringLiteral("2"));
    QCOMPARE(figure(sale, "Balance:"), QStringLiteral("236.00"));
}

// When the tax question comes on leaving the remark, and what a bill
// without it is.
void TestSaleProduct::taxQuestion_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("hsn");
    QTest::addColumn<QString>("option");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("inclusive");
    // The question is asked only when both HSN and the mode's tax option are on; a bill that is
    // not asked comes out inclusive.
    QTest::newRow("retail, question on") << int(SaleProduct::RetailSale) << "TRUE" << "TRUE" << true << false;
    QTest::newRow("retail, question off") << int(SaleProduct::RetailSale) << "TRUE" << "FALSE" << false << true;
    QTest::newRow("retail, HSN off") << int(SaleProduct::RetailSale) << "FALSE" << "TRUE" << false << true;
    QTest::newRow("wholesale, question on") << int(SaleProduct::WholeSale) << "TRUE" << "TRUE" << true << false;
    QTest::newRow("wholesale, HSN off") << int(SaleProduct::WholeSale) << "FALSE" << "TRUE" << false << true;
}

void TestSaleProduct::taxQuestion()
{
    QFETCH(int, mode);
    QFETCH(QString, hsn);
    QFETCH(QString, option);
    QFETCH(bool, asked);
    setSwitch(SettingKey::ENABLE_HSN, hsn);
    setSwitch(mode == SaleProduct::RetailSale ? SettingKey::SHOW_RETAILSALE_TAX_OPTION
                                              : SettingKey::SHOW_WHOLESALE_TAX_OPTION,
              option);
    DialogAnswerer answers;
    // The answer is queued in every row, but asked is true only where the question came.
    answers.answer(TAX_QUESTION, Qt::Key_E);
    // No taxAnswer is passed, so the switches set above stay as they are.
    SaleProduct *sale = openSale(mode);
    lineField(sale, "remark")->setFocus();
    press(Qt::Key_Return);
    QCOMPARE(answers.titles.contains(TAX_QUESTION), asked);
    if (asked)
        QVERIFY(answers.asked.first().contains("INCLUSIVE") && answers.asked.first().contains("EXCLUSIVE"));
    QTEST(sale->isTaxInclusive(), "inclusive");
    // Leaving the remark ends in the grid's first cell, whether or not the question came.
    QCOMPARE(focused(), static_cast<QWidget *>(sale->grid()));
    QCOMPARE(currentCell(sale), QPoint(0, 0));
    // Asked again each time Enter leaves the remark; Esc takes INCLUSIVE.
    if (asked) {
        // Escape answers the repeated question, and the bill turns inclusive.
        answers.answer(TAX_QUESTION, Qt::Key_Escape);
        lineField(sale, "remark")->setFocus();
        press(Qt::Key_Return);
        QCOMPARE(answers.titles.count(TAX_QUESTION), 2);
        QVERIFY(sale->isTaxInclusive());
    }
}

// Customer: name "RAVI", mobile 9847012345, address "MG ROAD".
void TestSaleProduct::mobileLookUp_data()
{
    QTest::addColumn<QString>("mobile");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("address");
    QTest::newRow("known number") << "9847012345" << "RAVI" << "MG ROAD";
    // Only the whole stored mobile fills the header: an unknown number, part of the number, or the
    // customer's id clears the typed name and address.
    QTest::newRow("unknown number") << "9999999999" << "" << "";
    QTest::newRow("part of the number") << "98470" << "" << "";
    QTest::newRow("the customer's id") << "1" << "" << "";
    // An empty mobile leaves the typed name and address as they were.
    QTest::newRow("empty") << "" << "TYPED" << "TYPED ROAD";
}

void TestSaleProduct::mobileLookUp()
{
    QFETCH(QString, mobile);
    CustomerDelegate customer;
    customer.CUSTOMER_NAME = "RAVI";
    customer.MOBILE = "9847012345";
    customer.ADDRESS = "MG ROAD";
    customer.REMARK = "REGULAR";
    QVERIFY(DBMisc::instance()->insertCustomer(customer));
    SaleProduct *sale = openSale(SaleProduct::RetailSale);
    lineField(sale, "name")->setText("TYPED");
    lineField(sale, "address")->setText("TYPED ROAD");
    lineField(sale, "mobile")->setFocus();
    typeAndEnter(mobile);
    // Enter on the mobile always moves to the name field.
    QCOMPARE(focused(), lineField(sale, "name"));
    QTEST(lineField(sale, "name")->text(), "name");
    QTEST(lineField(sale, "address")->text(), "address");
}

// Two bills for the same new customer: a customer row each, the bill
// holding its own row's ID.
void TestSaleProduct::retailCustomerIsStoredByItsId()
{
    CustomerDelegate other;
    other.CUSTOMER_NAME = "RAVI KUMAR";
    other.MOBILE = "9000000001";
    // This customer takes ID 1, so the two bills' new customer rows must be 2 and 3 and not reuse
    // it.
    QVERIFY(DBMisc::instance()->insertCustomer(other));
    DialogAnswerer answers;
    SaleProduct *sale = openSale(SaleProduct::RetailSale);
    for (int bill = 0; bill < 2; ++bill) {
        lineField(sale, "mobile")->setText("9847012345");
        lineField(sale, "name")->setText("RAVI");
        lineField(sale, "address")->setText("MG ROAD");
        // The header fields were filled by setText, so the test goes straight to the product cell
        // without the header walk.
        goTo(sale, 0, SaleModel::Product);
        scan("111");
        save(sale, answers);
    }
    QCOMPARE(value(m_path, "SELECT GROUP_CONCAT(ID || ':' || CUSTOMER_NAME, ' ') FROM CUSTOMERS_DETAILS"),
             QStringLiteral("1:RAVI KUMAR 2:RAVI 3:RAVI"));
    QCOMPARE(value(m_path, "SELECT GROUP_CONCAT(ENTRY_NO || ':' || CUSTOMER_ID, ' ') FROM ACCOUNT_TRANSACTIONS WHERE "
                           "TRANSACTION_TYPE = 'RetailSale'"),
             QStringLiteral("RS-1:2 RS-2:3"));
}

// From the quantity, Enter goes to the first shown of FREE, DIS1% and
// DIS2%, else to the next line; each of them to the next shown one.
void TestSaleProduct::lineWalk_data()
{
    QTest::addColumn<QString>("freeShown");
    QTest::addColumn<QString>("discount1Shown");
    QTest::addColumn<QString>("discount2Shown");
    QTest::addColumn<QList<int>>("walk");
    // −1 in a walk stands for the next line's product cell.
    const int next = -1;
    // With all three shown, the walk goes QTY, FREE, DIS1%, DIS2%, then the next line; hidden
    // columns are skipped.
    QTest::newRow("all shown") << "TRUE" << "TRUE" << "TRUE"
                               << QList<int>{SaleModel::Free, SaleModel::Discount1, SaleModel::Discount2, next};
    QTest::newRow("all hidden") << "FALSE" << "FALSE" << "FALSE" << QList<int>{next};
    QTest::newRow("DIS1 hidden") << "TRUE" << "FALSE" << "TRUE" << QList<int>{SaleModel::Free, next};
    QTest::newRow("FREE hidden") << "FALSE" << "TRUE" << "FALSE" << QList<int>{SaleModel::Discount1, next};
    QTest::newRow("only DIS2") << "FALSE" << "FALSE" << "TRUE" << QList<int>{SaleModel::Discount2, next};
}

void TestSaleProduct::lineWalk()
{
    QFETCH(QString, freeShown);
    QFETCH(QString, discount1Shown);
    QFETCH(QString, discount2Shown);
    QFETCH(QList<int>, walk);
    // The switches must be set before openSale, since the screen is built with them.
    setSwitch(SettingKey::SHOW_FREE_COLUMN, freeShown);
    setSwitch(SettingKey::SHOW_DISCOUNT_COLUMN_1, discount1Shown);
    setSwitch(SettingKey::SHOW_DISCOUNT_COLUMN_2, discount2Shown);
    SaleProduct *sale = openSale(SaleProduct::RetailSale);
    goTo(sale, 0, SaleModel::Product);
    // Enter on an empty product cell opens its editor and stays there.
    press(Qt::Key_Return);
    QVERIFY(qobject_cast<QLineEdit *>(focused()));
    press(Qt::Key_Escape);
    QCOMPARE(currentCell(sale), QPoint(SaleModel::Product, 0));
    pick(sale, QStringLiteral("SOAP"));
    QCOMPARE(currentCell(sale), QPoint(SaleModel::Quantity, 0));
    typeAndEnter(QStringLiteral("3"));
    for (int column : walk) {
        if (column < 0) {
            QCOMPARE(currentCell(sale), QPoint(SaleModel::Product, 1));
            QCOMPARE(sale->model()->rowCount(), 2);
        } else {
            QCOMPARE(currentCell(sale), QPoint(column, 0));
            press(Qt::Key_Return);
        }
    }
    // The walk does not change the typed QTY.
    QCOMPARE(cell(sale, 0, SaleModel::Quantity), QStringLiteral("3"));
    const bool productWide = freeShown == "FALSE" && discount1Shown == "FALSE" && discount2Shown == "FALSE";
    // With FREE and both discounts hidden, the product column takes about 52 % of the header's
    // width.
    if (productWide) {
        const double share = double(sale->grid()->columnWidth(0)) / sale->grid()->horizontalHeader()->width();
        QVERIFY2(qAbs(share - 0.52) < 0.01, qPrintable(QString::number(share)));
    }
}

// Lot of 10, negative stock refused: QTY 8 then FREE 3 is refused and the
// cursor stays; two lines of 6 and 5 refuse the 5 until the 6 is deleted.
void TestSaleProduct::stockCheckOnTheScreen()
{
    setSwitch(SettingKey::ENABLE_NEGATIVE_STOCK, "FALSE");
    SaleProduct *sale = openSale(SaleProduct::RetailSale);
    goTo(sale, 0, SaleModel::Product);
    pick(sale, QStringLiteral("SOAP"));
    typeAndEnter(QStringLiteral("8"));
    QCOMPARE(currentCell(sale), QPoint(SaleModel::Free, 0));
    // FREE 3 with QTY 8 needs 11 of 10: refused with a toast, the cursor stays on FREE, and FREE
    // keeps 0.
    typeAndEnter(QStringLiteral("3"));
    QVERIFY(TestSupport::toastTexts(1).contains(QStringLiteral("Quantity more than available stock")));
    QCOMPARE(currentCell(sale), QPoint(SaleModel::Free, 0));
    QCOMPARE(cell(sale, 0, SaleModel::Free), QStringLiteral("0"));
    // FREE 2 makes 8 + 2 = 10, which is accepted, and the walk moves on to DIS1%.
    typeAndEnter(QStringLiteral("2"));
    QCOMPARE(currentCell(sale), QPoint(SaleModel::Discount1, 0));
    // The reservation counts QTY and FREE together: 8 + 2 = 10.
    QCOMPARE(Transaction::instance()->pendingSaleQuantity(m_soap.item.ID, m_soap.stock.ID), qint64(10));
    TestSupport::closeToasts();

    // The first line becomes 6; a second line of the lot wants 5.
    goTo(sale, 0, SaleModel::Quantity);
    typeAndEnter(QStringLiteral("6"));
    goTo(sale, 0, SaleModel::Free);
    typeAndEnter(QStringLiteral("0"));
    goTo(sale, 1, SaleModel::Product);
    sale->model()->appendBlankRows(1);
    goTo(sale, 1, SaleModel::Product);
    pick(sale, QStringLiteral("SOAP"));
    typeAndEnter(QStringLiteral("5"));
    QVERIFY(TestSupport::toastTexts(1).contains(QStringLiteral("Quantity more than available stock")));
    QCOMPARE(cell(sale, 1, SaleModel::Quantity), QStringLiteral("1"));
    QCOMPARE(currentCell(sale), QPoint(SaleModel::Quantity, 1));
    TestSupport::closeToasts();
    goTo(sale, 0, SaleModel::Product);
    press(Qt::Key_Delete);
    QCOMPARE(sale->model()->rowCount(), 1);
    QCOMPARE(Transaction::instance()->pendingSaleQuantity(m_soap.item.ID, m_soap.stock.ID), qint64(1));
    goTo(sale, 0, SaleModel::Quantity);
    typeAndEnter(QStringLiteral("5"));
    QVERIFY(TestSupport::toastTexts(1).isEmpty());
    QCOMPARE(cell(sale, 0, SaleModel::Quantity), QStringLiteral("5"));
    // A figure that is not whole is refused with its own toast.
    typeAndEnter(QStringLiteral("2.5"));
    QVERIFY(TestSupport::toastTexts(1).contains(QStringLiteral("Quantity must be a whole number")));
}

// Lot of 10, negative stock refused: a quantity beyond the stock (or one
// that is not whole) is refused where it was typed, whatever column follows
// QTY and whether Enter, the keypad's Enter or Tab ends it; the quantity the
// line had stays, no editor opens elsewhere, and the next quantity typed
// there is checked again.
void TestSaleProduct::refusedQuantityKeepsTheCursorOnIt_data()
{
    QTest::addColumn<QString>("freeShown");
    QTest::addColumn<QString>("discountShown");
    QTest::addColumn<QString>("before");
    // nextColumn is the cell the walk reaches once 10 is accepted; −1 means the next line's
    // product cell.
    QTest::addColumn<int>("nextColumn"); // after an accepted quantity; -1 the next line
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("refused");
    QTest::addColumn<QString>("toast");
    const QString overStock = QStringLiteral("Quantity more than available stock");
    const QString notWhole = QStringLiteral("Quantity must be a whole number");
    const int free = SaleModel::Free;
    // The rows vary what follows QTY (FREE, DIS1% or the next line) and the key that ends the edit
    // (Return, keypad Enter or Tab); 12 of 10 is refused in each.
    QTest::newRow("FREE next, quantity as picked") << "TRUE" << "TRUE" << "" << free << int(Qt::Key_Return) << "12"
                                                   << overStock;
    QTest::newRow("FREE next, 4 typed before") << "TRUE" << "TRUE" << "4" << free << int(Qt::Key_Return) << "12"
                                               << overStock;
    QTest::newRow("FREE next, on the keypad") << "TRUE" << "TRUE" << "4" << free << int(Qt::Key_Enter) << "12"
                                              << overStock;
    QTest::newRow("FREE next, Tab") << "TRUE" << "TRUE" << "4" << free << int(Qt::Key_Tab) << "12" << overStock;
    QTest::newRow("FREE next, Tab, not whole") << "TRUE" << "TRUE" << "4" << free << int(Qt::Key_Tab) << "2.5"
                                               << notWhole;
    QTest::newRow("DIS1 next") << "FALSE" << "TRUE" << "4" << int(SaleModel::Discount1) << int(Qt::Key_Return)
                               << "12" << overStock;
    QTest::newRow("next line") << "FALSE" << "FALSE" << "4" << -1 << int(Qt::Key_Return) << "12" << overStock;
    QTest::newRow("next line, Tab") << "FALSE" << "FALSE" << "4" << -1 << int(Qt::Key_Tab) << "12" << overStock;
}

void TestSaleProduct::refusedQuantityKeepsTheCursorOnIt()
{
    QFETCH(QString, freeShown);
    QFETCH(QString, discountShown);
    QFETCH(QString, before);
    QFETCH(int, nextColumn);
    QFETCH(int, key);
    QFETCH(QString, refused);
    QFETCH(QString, toast);
    // Digits and the closing key as the counter's keyboard sends them: the
    // keypad sends its digits with the keypad modifier.
    const auto enterQuantity = [key](const QString &text) {
        // Keypad Enter is sent with the keypad modifier on every digit as well, as that keyboard
        // sends them.
        const Qt::KeyboardModifiers modifiers = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
        for (const QChar c : text)
            QTest::keyClick(focused(), c.toLatin1(), modifiers);
        press(Qt::Key(key), modifiers);
    };
    // Negative stock is off, and DIS2% is always hidden, so the column after QTY is set by the
    // first two switches alone.
    setSwitch(SettingKey::ENABLE_NEGATIVE_STOCK, "FALSE");
    setSwitch(SettingKey::SHOW_FREE_COLUMN, freeShown);
    setSwitch(SettingKey::SHOW_DISCOUNT_COLUMN_1, discountShown);
    setSwitch(SettingKey::SHOW_DISCOUNT_COLUMN_2, "FALSE");
    SaleProduct *sale = openSale(SaleProduct::RetailSale);
    goTo(sale, 0, SaleModel::Product);
    pick(sale, QStringLiteral("SOAP"));
    activate(sale);
    QCOMPARE(currentCell(sale), QPoint(SaleModel::Quantity, 0));
    // A picked line holds QTY 1 until something else is typed.
    QString kept = QStringLiteral("1");
    if (!before.isEmpty()) {
        enterQuantity(before);
        kept = before;
        // An accepted "before" moves the cursor on, so the test goes back to QTY for the refused
        // figure.
        goTo(sale, 0, SaleModel::Quantity);
    }

    enterQuantity(refused);
    // The toast is awaited with QTRY_VERIFY; then the cursor and focus must still be on QTY in the
    // grid, with no editor open.
    QTRY_VERIFY(TestSupport::toastTexts(1).contains(toast));
    QCOMPARE(currentCell(sale), QPoint(SaleModel::Quantity, 0));
    QCOMPARE(focused(), static_cast<QWidget *>(sale->grid()));
    QCOMPARE(cell(sale, 0, SaleModel::Quantity), kept);
    // The reservation still equals the kept quantity: 1 as picked, or the 4 typed before.
    QCOMPARE(Transaction::instance()->pendingSaleQuantity(m_soap.item.ID, m_soap.stock.ID), kept.toLongLong());
    TestSupport::closeToasts();

    // The stock there is is taken, and the walk goes on from QTY.
    enterQuantity(QStringLiteral("10"));
    QCOMPARE(cell(sale, 0, SaleModel::Quantity), QStringLiteral("10"));
    QVERIFY(TestSupport::toastTexts(1).isEmpty());
    QCOMPARE(currentCell(sale), nextColumn < 0 ? QPoint(SaleModel::Product, 1) : QPoint(nextColumn, 0));
    QCOMPARE(focused(), static_cast<QWidget *>(sale->grid()));
}

void TestSaleProduct::soldOutLotComesInWithQuantityZero()
{
    setSwitch(SettingKey::ENABLE_NEGATIVE_STOCK, "FALSE");
    // The lot's balance is set to 0 in the year file before the screen opens.
    QVERIFY(DatabaseProbe::exec(m_path, QStringLiteral("UPDATE ITEMS_STOCK SET BALANCE_STOCK = '0' WHERE ID = %1")
                                            .arg(m_soap.stock.ID)));
    SaleProduct *sale = openSale(SaleProduct::RetailSale);
    goTo(sale, 0, SaleModel::Product);
    scan("111");
    QCOMPARE(cell(sale, 0, SaleModel::Product), QStringLiteral("SOAP"));
    // A scan of a sold-out lot still adds the line, but with QTY 0, a stock toast, and the cursor
    // held on QTY.
    QCOMPARE(cell(sale, 0, SaleModel::Quantity), QStringLiteral("0"));
    QCOMPARE(currentCell(sale), QPoint(SaleModel::Quantity, 0));
    QVERIFY(TestSupport::toastTexts(1).contains(QStringLiteral("Quantity more than available stock")));
    // The next quantity typed is taken and checked like any other.
    typeAndEnter("1");
    // 1 of a balance of 0 is refused in turn: QTY stays 0 and the cursor does not move.
    QCOMPARE(cell(sale, 0, SaleModel::Quantity), QStringLiteral("0"));
    QCOMPARE(currentCell(sale), QPoint(SaleModel::Quantity, 0));
}

void TestSaleProduct::deletingLines()
{
    SaleProduct *sale = openSale(SaleProduct::RetailSale);
    goTo(sale, 0, SaleModel::Product);
    scan("111");
    scan("222");
    scan("111");
    // Three scanned lines plus the blank line the last scan added make 4.
    QCOMPARE(sale->model()->rowCount(), 4);
    // The two SOAP lines reserve 1 each.
    QCOMPARE(Transaction::instance()->pendingSaleQuantity(m_soap.item.ID, m_soap.stock.ID), qint64(2));
    // 2 × 118.00 for SOAP plus 105.00 for OIL gives 341.00.
    QCOMPARE(figure(sale, "Bill Value:"), QStringLiteral("341.00"));
    // Del on the empty product cell deletes nothing.
    press(Qt::Key_Delete);
    QCOMPARE(sale->model()->rowCount(), 4);
    goTo(sale, 1, SaleModel::Product);
    QCOMPARE(figure(sale, "Stock:"), QStringLiteral("1/20"));
    // Total Upto adds the lines up to the current one: 118.00 + 105.00 = 223.00.
    QCOMPARE(figure(sale, "Total Upto:"), QStringLiteral("223.00"));
    goTo(sale, 2, SaleModel::Product);
    QCOMPARE(figure(sale, "Stock:"), QStringLiteral("2/10"));
    QCOMPARE(figure(sale, "Item:"), QStringLiteral("SOAP"));
    QCOMPARE(figure(sale, "M.R.P.:"), QStringLiteral("150.00"));
    press(Qt::Key_Delete);
    QCOMPARE(sale->model()->rowCount(), 3);
    QCOMPARE(currentCell(sale), QPoint(SaleModel::Product, 1));
    QCOMPARE(Transaction::instance()->pendingSaleQuantity(m_soap.item.ID, m_soap.stock.ID), qint64(1));
    QCOMPARE(figure(sale, "Bill Value:"), QStringLiteral("223.00"));
    // Two presses delete the two goods lines; the third lands on the empty product cell and
    // deletes nothing.
    for (int i = 0; i < 3; ++i) {
        goTo(sale, 0, SaleModel::Product);
        press(Qt::Key_Delete);
    }
    QCOMPARE(sale->model()->rowCount(), 1);
    QCOMPARE(cell(sale, 0, SaleModel::Product), QString());
    QCOMPARE(currentCell(sale), QPoint(SaleModel::Product, 0));
    // Deleting the OIL line released its reservation too.
    QCOMPARE(Transaction::instance()->pendingSaleQuantity(m_oil.item.ID, m_oil.stock.ID), qint64(0));
}

void TestSaleProduct::discardQuestion()
{
    DialogAnswerer answers;
    SaleProduct *sale = openSale(SaleProduct::RetailSale);
    // QPointer turns null once the screen is deleted, which the final check waits for.
    QPointer<SaleProduct> alive(sale);
    goTo(sale, 0, SaleModel::Product);
    scan("111");
    // N keeps the bill, and the screen stays with its line.
    answers.answer(QStringLiteral("SALE ENTRY"), Qt::Key_N);
    press(Qt::Key_Escape);
    QVERIFY(answers.asked.last().contains("Product list will be deleted."));
    QVERIFY(answers.asked.last().contains("Are you sure you want to continue?"));
    QVERIFY(alive && sale->isVisible());
    QCOMPARE(cell(sale, 0, SaleModel::Product), QStringLiteral("SOAP"));
    // Y clears the bill and releases its reservation, but the screen stays open.
    answers.answer(QStringLiteral("SALE ENTRY"), Qt::Key_Y);
    press(Qt::Key_Escape);
    QVERIFY(alive && sale->isVisible());
    QCOMPARE(sale->model()->rowCount(), 1);
    QCOMPARE(cell(sale, 0, SaleModel::Product), QString());
    QCOMPARE(Transaction::instance()->pendingSaleQuantity(m_soap.item.ID, m_soap.stock.ID), qint64(0));
    QCOMPARE(answers.titles.size(), 2);
    // Escape on an empty bill closes the screen without a third question.
    press(Qt::Key_Escape);
    QTRY_VERIFY(!alive);
    QCOMPARE(answers.titles.size(), 2);
}

// A name opens the picker with that search; the item of the last lot
// picked is preselected the next time.
void TestSaleProduct::pickerLookUpAndRowFigures()
{
    SaleProduct *sale = openSale(SaleProduct::RetailSale);
    goTo(sale, 0, SaleModel::Product);
    pick(sale, "OIL");
    // A picked lot fills the line with QTY 1, shown in Item, Stock (1/20) and Sale Qty.
    QCOMPARE(cell(sale, 0, SaleModel::Product), QStringLiteral("OIL"));
    QCOMPARE(figure(sale, "Item:"), QStringLiteral("OIL"));
    QCOMPARE(figure(sale, "Stock:"), QStringLiteral("1/20"));
    QCOMPARE(figure(sale, "Sale Qty:"), QStringLiteral("1"));
    typeAndEnter("3");
    // QTY 3 moves Stock to 3/20 and reserves 3 of OIL.
    QCOMPARE(figure(sale, "Stock:"), QStringLiteral("3/20"));
    QCOMPARE(Transaction::instance()->pendingSaleQuantity(m_oil.item.ID, m_oil.stock.ID), qint64(3));
    goTo(sale, 1, SaleModel::Product);
    sale->model()->appendBlankRows(1);
    goTo(sale, 1, SaleModel::Product);
    scan("");
    QTRY_VERIFY(sale->itemPicker()->isVisible());
    // The item of the last lot picked, OIL, is highlighted when the picker opens again.
    QCOMPARE(sale->itemPicker()->highlightedItem().ID, m_oil.item.ID);
    // The picker shows what this bill has not taken yet.
    QCOMPARE(sale->itemPicker()->model()->rowCount(), 2);
    QApplication::setActiveWindow(sale->itemPicker());
    QTest::keyClick(sale->itemPicker()->tableView(), Qt::Key_Escape);
    QTRY_VERIFY(!sale->itemPicker()->isVisible());
    // Escape from the picker leaves the product cell empty.
    QCOMPARE(cell(sale, 1, SaleModel::Product), QString());
}

void TestSaleProduct::barcodeOfAnInactiveItemOpensThePicker()
{
    ItemDelegate oil = m_oil.item;
    // OIL is made inactive before the screen opens.
    oil.STATUS = false;
    QVERIFY(DBProducts::instance()->updateItem(oil));
    SaleProduct *sale = openSale(SaleProduct::RetailSale);
    goTo(sale, 0, SaleModel::Product);
    scan("222");
    QTRY_VERIFY(sale->itemPicker() && sale->itemPicker()->isVisible());
    // Its barcode does not fill the line; the picker opens, and the product cell stays empty.
    QCOMPARE(cell(sale, 0, SaleModel::Product), QString());
}

// Enter on the date opens the ledger picker; the chosen party fills the
// header; without one, Ctrl+S refuses.
void TestSaleProduct::wholesaleNeedsItsParty()
{
    const LedgerDelegate party = Fixtures::makeLedger(QStringLiteral("MEHTA STORES"));
    // The party's mobile and address are set in the year file so the header can show them after
    // the pick.
    QVERIFY(DatabaseProbe::exec(m_path, QStringLiteral("UPDATE LEDGERS SET MOBILE = '9400000000', ADDRESS = 'FORT' "
                                                       "WHERE ID = %1")
                                            .arg(party.ID)));
    DialogAnswerer answers;
    SaleProduct *sale = openSale(SaleProduct::WholeSale);
    QCOMPARE(sale->billNumber(), QStringLiteral("WS-1"));
    // A wholesale bill is numbered WS-1, and its name field is read-only, filled only by the
    // chosen party.
    QVERIFY(lineField(sale, "name")->isReadOnly());
    goTo(sale, 0, SaleModel::Product);
    scan("111");
    // A dump taken before Ctrl+S shows that the refused save wrote nothing and asked no question.
    const QString before = DatabaseProbe::dump(m_path);
    press(Qt::Key_S, Qt::ControlModifier);
    QVERIFY(TestSupport::toastTexts(1).contains(QStringLiteral("No ledger selected")));
    QVERIFY(answers.titles.isEmpty());
    QCOMPARE(DatabaseProbe::dump(m_path), before);

    lineField(sale, "date")->setFocus();
    // Enter on the date opens the ledger picker in its sale mode, as a child of the screen.
    press(Qt::Key_Return);
    LedgerMaster *picker = nullptr;
    QTRY_VERIFY((picker = sale->findChild<LedgerMaster *>()) && picker->isVisible());
    QCOMPARE(picker->mode(), LedgerMaster::SalePicker);
    // The party's row is found by its name and made current, and Return takes it.
    const QModelIndex row = picker->model()->indexOfLedger(party.LEDGER_NAME);
    QVERIFY(row.isValid());
    picker->view()->setCurrentIndex(row);
    QApplication::setActiveWindow(picker);
    QTest::keyClick(picker->view(), Qt::Key_Return);
    // The chosen party becomes the bill's ledger and fills name, mobile and address, and focus
    // moves to the remark.
    QCOMPARE(sale->ledger().ID, party.ID);
    QCOMPARE(lineField(sale, "name")->text(), party.LEDGER_NAME);
    QCOMPARE(lineField(sale, "mobile")->text(), QStringLiteral("9400000000"));
    QCOMPARE(lineField(sale, "address")->text(), QStringLiteral("FORT"));
    QTRY_COMPARE(focused(), lineField(sale, "remark"));

    goTo(sale, 1, SaleModel::Product);
    save(sale, answers);
    QVERIFY(TestSupport::toastTexts(0).contains(QStringLiteral("Sale Successful")));
    QCOMPARE(value(m_path, QStringLiteral("SELECT LEDGER_ID || ' ' || AMOUNT FROM ACCOUNT_TRANSACTIONS WHERE "
                                          "TRANSACTION_TYPE = 'WholeSale' AND ENTRY_NO = 'WS-1'")),
             QStringLiteral("%1 118.00").arg(party.ID));
    QCOMPARE(sale->billNumber(), QStringLiteral("WS-2"));
    QCOMPARE(CustomPrintManager::instance()->capturedJobs().value(0).kind, QStringLiteral("WholeSale"));
    // The next bill starts without a party.
    QCOMPARE(sale->ledger().ID, qint64(-1));
}

// "Save & Receipt" is offered for a party other than the cash ledger while
// the receipt voucher's opener is registered; it opens the voucher for the
// saved bill as stored.
void TestSaleProduct::saveAndReceipt_data()
{
    QTest::addColumn<bool>("registered");
    QTest::addColumn<bool>("cashParty");
    QTest::addColumn<bool>("offered");
    QTest::newRow("party, voucher registered") << true << false << true;
    QTest::newRow("party, no voucher yet") << false << false << false;
    QTest::newRow("cash ledger") << true << true << false;
}

void TestSaleProduct::saveAndReceipt()
{
    QFETCH(bool, registered);
    QFETCH(bool, cashParty);
    QFETCH(bool, offered);
    QList<AccountTransactionDelegate> opened;
    if (registered) {
        ScreenOpeners::registerOpener(OpenerName::RECEIPT_FOR_BILL,
                                      [&opened](QWidget *, const std::any &argument) -> QWidget * {
                                          if (const auto *bill = ScreenOpeners::argumentAs<AccountTransactionDelegate>(
                                                  argument))
                                              opened << *bill;
                                          return nullptr;
                                      });
    }
    // Ledger 1 serves as the cash ledger, for which Save & Receipt is not offered.
    const LedgerDelegate party = cashParty ? DBLedger::instance()->ledgerById(1) : Fixtures::makeLedger("MEHTA");
    DialogAnswerer answers;
    SaleProduct *sale = openSale(SaleProduct::WholeSale);
    // The party is set through the slot directly, without the ledger picker.
    sale->slotLedgerSelected(party);
    goTo(sale, 0, SaleModel::Product);
    scan("111");
    // R picks Save & Receipt when it is offered; otherwise C is sent, and the bill number staying
    // WS-1 shows that nothing was saved.
    save(sale, answers, offered ? Qt::Key_R : Qt::Key_C);
    QCOMPARE(answers.asked.last().contains("Save & Receipt"), offered);
    if (offered) {
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.first().ENTRY_NO, QStringLiteral("WS-1"));
        QCOMPARE(opened.first().TRANSACTION_TYPE, QStringLiteral("WholeSale"));
        QCOMPARE(opened.first().LEDGER_ID, party.ID);
        QCOMPARE(opened.first().AMOUNT, QStringLiteral("118.00"));
        // Save & Receipt hands the stored bill, WS-1 of 118.00 to the party, to the voucher
        // opener, prints nothing, and moves on to WS-2.
        QVERIFY(CustomPrintManager::instance()->capturedJobs().isEmpty());
        QCOMPARE(sale->billNumber(), QStringLiteral("WS-2"));
    } else {
        QVERIFY(opened.isEmpty());
        QCOMPARE(sale->billNumber(), QStringLiteral("WS-1"));
    }
}

// A posting that fails leaves the bill, its figures and its reservations
// on the screen, and no customer row behind: the customer is written inside
// the bill's own transaction.
void TestSaleProduct::failedSaveKeepsTheBill()
{
    DialogAnswerer answers;
    SaleProduct *sale = openSale(SaleProduct::RetailSale);
    lineField(sale, "name")->setText("RAVI");
    goTo(sale, 0, SaleModel::Product);
    scan("111");
    // The lot is deleted after the line was added, so posting the bill fails.
    QVERIFY(DatabaseProbe::exec(m_path, QStringLiteral("DELETE FROM ITEMS_STOCK WHERE ID = %1").arg(m_soap.stock.ID)));
    // A customer row written before the bill and deleted again would stay:
    // this file refuses every delete of a customer.
    QVERIFY(DatabaseProbe::exec(m_path, QStringLiteral("CREATE TRIGGER keep BEFORE DELETE ON CUSTOMERS_DETAILS BEGIN "
                                                       "SELECT RAISE(ABORT, 'kept'); END")));
    save(sale, answers);
    QVERIFY(TestSupport::toastTexts(1).contains(QStringLiteral("Sale Failed")));
    // Only the Opening rows remain, with no stock rows and no customer row, so the customer was
    // rolled back with the bill.
    QCOMPARE(value(m_path, "SELECT COUNT(*) FROM ACCOUNT_TRANSACTIONS WHERE TRANSACTION_TYPE <> 'Opening'"),
             QStringLiteral("0"));
    QCOMPARE(value(m_path, "SELECT COUNT(*) FROM STOCK_TRANSACTIONS"), QStringLiteral("0"));
    QCOMPARE(value(m_path, "SELECT COUNT(*) FROM CUSTOMERS_DETAILS"), QStringLiteral("0"));
    // The screen keeps the line, RS-1, the typed name, the value 118.00 and the reservation of 1,
    // and prints nothing.
    QCOMPARE(cell(sale, 0, SaleModel::Product), QStringLiteral("SOAP"));
    QCOMPARE(sale->billNumber(), QStringLiteral("RS-1"));
    QCOMPARE(lineField(sale, "name")->text(), QStringLiteral("RAVI"));
    QCOMPARE(sale->invoiceValue(), QStringLiteral("118.00"));
    QCOMPARE(Transaction::instance()->pendingSaleQuantity(m_soap.item.ID, m_soap.stock.ID), qint64(1));
    QVERIFY(CustomPrintManager::instance()->capturedJobs().isEmpty());
}

void TestSaleProduct::footerAndKeysOfANewBill()
{
    SaleProduct *sale = openSale(SaleProduct::RetailSale);
    QCOMPARE(sale->headerLabel()->title(), QStringLiteral("SALE ENTRY"));
    // A new bill shows the SALE ENTRY title and two footer texts, with focus on the date.
    QCOMPARE(footerTexts(sale), QStringList({"Ctrl+S -> Save", "DEL -> Delete"}));
    QCOMPARE(focused(), lineField(sale, "date"));
    // Nothing to save, print or hand over.
    goTo(sale, 0, SaleModel::Product);
    press(Qt::Key_S, Qt::ControlModifier);
    // Ctrl+S on an empty bill is refused with a toast.
    QVERIFY(TestSupport::toastTexts(1).contains(QStringLiteral("No item added")));
    // On an empty bill, Ctrl+P prints nothing and Ctrl+W sends no sale-return signal; the screen
    // stays open.
    QSignalSpy handed(sale, &SaleProduct::signalSaleReturnItemAdded);
    press(Qt::Key_P, Qt::ControlModifier);
    press(Qt::Key_W, Qt::ControlModifier);
    QVERIFY(CustomPrintManager::instance()->capturedJobs().isEmpty());
    QVERIFY(handed.isEmpty());
    QVERIFY(sale->isVisible());
    // The footer's texts do what their keys do.
    scan("111");
    goTo(sale, 0, SaleModel::Product);
    // Clicking the footer's delete text removes the current line, as Del does.
    for (QPushButton *button : sale->footerWidget()->findChildren<QPushButton *>()) {
        if (button->text() == "DEL -> Delete")
            button->click();
    }
    QCOMPARE(cell(sale, 0, SaleModel::Product), QString());
}

// At the display factor the program sets for each screen size.
void TestSaleProduct::screenshots()
{
    const LedgerDelegate party = Fixtures::makeLedger(QStringLiteral("MEHTA GENERAL STORES"));
    for (const QString &factor : {QStringLiteral("0.71"), QStringLiteral("1")}) {
        // Each pass sets the display factor before opening the screens, so both bills are drawn at
        // that factor.
        setSetting(SettingKey::DISPLAY_RESOLUTION_FACTOR, factor, QString());
        const QString suffix = factor == "1" ? QStringLiteral("_scale1") : QStringLiteral("_scale071");
        DialogAnswerer answers;
        SaleProduct *sale = openSale(SaleProduct::RetailSale, &answers, "E");
        lineField(sale, "mobile")->setText("9847012345");
        walkIntoGrid(sale);
        lineField(sale, "name")->setText("RAVI SHANKAR");
        lineField(sale, "address")->setText("14, MG ROAD, ERNAKULAM");
        goTo(sale, 0, SaleModel::Product);
        // Five scans alternate SOAP and OIL, each adding a line and moving to the next.
        for (const char *code : {"111", "222", "111", "222", "111"})
            scan(code);
        goTo(sale, 0, SaleModel::Quantity);
        typeAndEnter("12");
        typeAndEnter("1");
        typeAndEnter("10");
        goTo(sale, 0, SaleModel::Product);
        TestSupport::saveScreenshots(sale, QStringLiteral("sale_retail") + suffix);
        sale->close();
        // The retail screen's reservations are cleared after it closes, so the wholesale screen
        // starts with its lots unreserved.
        Transaction::instance()->clearPendingSaleQuantities();

        SaleProduct *wholesale = openSale(SaleProduct::WholeSale);
        wholesale->slotLedgerSelected(party);
        goTo(wholesale, 0, SaleModel::Product);
        for (const char *code : {"222", "111", "222"})
            scan(code);
        goTo(wholesale, 0, SaleModel::Product);
        TestSupport::saveScreenshots(wholesale, QStringLiteral("sale_wholesale") + suffix);
        // The wholesale screen carries a child widget named saleHistoryTable.
        QVERIFY(wholesale->findChild<QWidget *>("saleHistoryTable"));
        wholesale->close();
    }
}

// The test entry point, with widget support, for TestSaleProduct.
VORNDAL_TEST_MAIN_WIDGETS(TestSaleProduct)
#include "tst_saleproduct.moc"
