/*
 * Tests that reopening a stored sale, purchase or stock-recipient document and pointing a line at
 * another item or lot moves what open screens hold from lot to lot. Each row starts from a fresh
 * year file built by init. A document is posted first, then opened for change, and its grid is
 * driven by scanning barcodes and typing. After each step the test reads the per-lot holds of all
 * open screens from the Transaction singleton. Saving with Ctrl+S and answering the confirmation
 * closes the screen, and the lot balances and stored rows are then read back from the year file.
 */
#include "BalanceChecker.h"
#include "PurchaseTestSupport.h"
#include "SalePosting.h"
#include "StockRecipient.h"
#include "StockRecipientModel.h"
#include "StockTestSupport.h"

using TestSupport::DialogAnswerer;

namespace {

// Compared as whole toast lists, so this text must match the over-stock toast exactly.
const QString OVER_STOCK = QStringLiteral("Quantity more than available stock");

// Quantity that open sale screens hold on one lot of the item, beyond what stored bills already
// took; 0 means no screen holds any.
qint64 pendingSale(const Fixtures::ItemFixture &item, qint64 lotId)
{
    return Transaction::instance()->pendingSaleQuantity(item.item.ID, lotId);
}

// The receipt-side hold; the stock recipient case reads it too, so purchase and stock recipient
// screens share it.
qint64 pendingPurchase(const Fixtures::ItemFixture &item, qint64 lotId)
{
    return Transaction::instance()->pendingPurchaseQuantity(item.item.ID, lotId);
}

// Lots the year file holds below zero.
QString lotsBelowZero(const QString &path)
{
    // The count comes back as text, so "0" means no lot is negative; the cast makes the balance
    // compare as an integer whatever its stored form.
    return DocumentTest::value(path, QStringLiteral("SELECT COUNT(*) FROM ITEMS_STOCK WHERE "
                                                    "CAST(BALANCE_STOCK AS INTEGER) < 0"));
}

} // namespace

// A line of a stored document opened again, given another item or lot on
// the screen: what the stored line held goes back to its old lot, and the
// new lot holds the line's whole new quantity, so that the stock check of
// that lot and the other open screens see what is really taken.
class TestLotChangeScreens : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before any row, so the types are known to the meta-type system for every test.
    void initTestCase();
    // Runs before every data row, so each row starts from the same fresh stock.
    void init();
    // Screens are closed before the window that parents them is dropped, and pending events are
    // handled before the next row opens a new year.
    void cleanup();

    void storedSaleLineGivenAnotherItem_data();
    void storedSaleLineGivenAnotherItem();
    void storedReceiptLineMovedToAnotherLot_data();
    void storedReceiptLineMovedToAnotherLot();
    void storedSaleLineBackOnItsOwnLot_data();
    void storedSaleLineBackOnItsOwnLot();

private:
    // Year file path from init, used by every direct query.
    QString m_path;
    // Parent of every screen the tests open.
    std::unique_ptr<QWidget> m_window;
    Fixtures::ItemFixture m_soap;
    Fixtures::ItemFixture m_tea;
    // SOAP's second lot; tests use its ID wherever lot B is meant.
    ItemStockDelegate m_soapB;
};

void TestLotChangeScreens::initTestCase()
{
    qRegisterMetaType<ItemStockDelegate>();
    qRegisterMetaType<ItemDelegate>();
    qRegisterMetaType<QList<TransactionItemDelegate>>();
}

// SOAP: lot A of 10 (barcode 111) and lot B of 4 (112); TEA: one lot of a
// single piece (333). Negative stock refused.
void TestLotChangeScreens::init()
{
    m_path = DocumentTest::openYear();
    // With negative stock off, a quantity above what a lot has left is refused with the over-stock
    // toast instead of being taken.
    DocumentTest::setSwitch(SettingKey::ENABLE_NEGATIVE_STOCK, Flag::FALSE_TEXT);
    m_soap = DocumentTest::makeSaleItem(QStringLiteral("SOAP"), QStringLiteral("111"), QStringLiteral("10"));
    m_soapB = DocumentTest::addLot(m_soap, QStringLiteral("112"), QStringLiteral("4"));
    m_tea = DocumentTest::makeSaleItem(QStringLiteral("TEA"), QStringLiteral("333"), QStringLiteral("1"));
    // Created last, after the stock exists, so every screen opened later hangs from it.
    m_window = DocumentTest::mainWindowStandIn();
}

void TestLotChangeScreens::cleanup()
{
    TestSupport::closeScreens();
    m_window.reset();
    QApplication::processEvents();
}

void TestLotChangeScreens::storedSaleLineGivenAnotherItem_data()
{
    // Each test runs once with a retail bill (no party) and once with a wholesale bill to a party.
    QTest::addColumn<bool>("wholesale");
    QTest::newRow("retail") << false;
    QTest::newRow("wholesale") << true;
}

// A stored sale of 5 SOAP (5 left of lot A) opened to be changed, its line
// given TEA: TEA holds the 1 the line takes, SOAP nothing; 5 of TEA is
// refused where it was typed; a second sale is offered none of TEA; saved,
// SOAP's 5 are back and TEA's piece is gone.
void TestLotChangeScreens::storedSaleLineGivenAnotherItem()
{
    using namespace DocumentTest;
    QFETCH(bool, wholesale);
    const LedgerDelegate party = wholesale ? Fixtures::makeLedger(QStringLiteral("MEHTA STORES")) : LedgerDelegate();
    TransactionItemDelegate sold = Fixtures::itemLine(m_soap, "5", "500.00");
    SalePosting::NewBill posted;
    posted.wholesale = wholesale;
    posted.ledger = party;
    posted.totals = SaleFigures::totals({sold}, false);
    posted.billNo = wholesale ? QStringLiteral("WS-1") : QStringLiteral("RS-1");
    posted.timestamp = TestSupport::indiaTime(2024, 6, 3, 10).toMSecsSinceEpoch();
    posted.taxType = TaxMode::EXCLUSIVE;
    // Posting takes 5 from lot A, leaving 10 − 5 = 5.
    QVERIFY(SalePosting::postNew(posted));
    QCOMPARE(lotBalance(m_path, m_soap.stock.ID), QStringLiteral("5"));

    const AccountTransactionDelegate bill =
        storedBill(posted.billNo, wholesale ? TransactionType::WHOLE_SALE : TransactionType::RETAIL_SALE);
    SaleProduct *changed = show(SaleProduct::openStoredBill(bill, SaleProduct::ModifySale, m_window.get()));
    QPointer<SaleProduct> alive(changed);
    QCOMPARE(cell(changed, 0, SaleModel::Quantity), QStringLiteral("5"));
    // The stored 5 already left lot A when the bill was posted, so the screen holds nothing more
    // of it.
    QCOMPARE(pendingSale(m_soap, m_soap.stock.ID), qint64(0));

    goTo(changed, 0, SaleModel::Product);
    // Scanning TEA replaces the item and the quantity falls to TEA's single piece, while the
    // stored 5 of SOAP count as free again.
    scan(QStringLiteral("333"));
    QCOMPARE(cell(changed, 0, SaleModel::Product), QStringLiteral("TEA"));
    QCOMPARE(cell(changed, 0, SaleModel::Quantity), QStringLiteral("1"));
    QCOMPARE(pendingSale(m_tea, m_tea.stock.ID), qint64(1));
    QCOMPARE(pendingSale(m_soap, m_soap.stock.ID), qint64(0));
    QVERIFY(!TestSupport::toastTexts(1).contains(OVER_STOCK));

    goTo(changed, 0, SaleModel::Quantity);
    // 5 is more than TEA's one piece, so the edit is refused: the cell keeps 1, focus stays on the
    // quantity cell and the hold stays 1.
    typeAndEnter(QStringLiteral("5"));
    QCOMPARE(TestSupport::toastTexts(1), QStringList{OVER_STOCK});
    QCOMPARE(currentCell(changed), QPoint(SaleModel::Quantity, 0));
    QCOMPARE(cell(changed, 0, SaleModel::Quantity), QStringLiteral("1"));
    QCOMPARE(pendingSale(m_tea, m_tea.stock.ID), qint64(1));
    TestSupport::closeToasts();

    // Another sale, open at the same time, finds TEA's only piece taken.
    SaleProduct *other = show(new SaleProduct(SaleProduct::RetailSale, m_window.get()));
    goTo(other, 0, SaleModel::Product);
    scan(QStringLiteral("333"));
    QCOMPARE(cell(other, 0, SaleModel::Product), QStringLiteral("TEA"));
    // The changed bill holds TEA's only piece, so the scan gives 0 and shows the over-stock toast
    // at once.
    QCOMPARE(cell(other, 0, SaleModel::Quantity), QStringLiteral("0"));
    QCOMPARE(currentCell(other), QPoint(SaleModel::Quantity, 0));
    QCOMPARE(TestSupport::toastTexts(1), QStringList{OVER_STOCK});
    TestSupport::closeToasts();
    // Even 1 is refused here, since nothing of TEA is left for this screen.
    typeAndEnter(QStringLiteral("1"));
    QCOMPARE(TestSupport::toastTexts(1), QStringList{OVER_STOCK});
    QCOMPARE(cell(other, 0, SaleModel::Quantity), QStringLiteral("0"));
    QCOMPARE(pendingSale(m_tea, m_tea.stock.ID), qint64(1));

    DialogAnswerer answers;
    // The confirmation titled MODIFY SALE is answered with S.
    answers.answer(QStringLiteral("MODIFY SALE"), Qt::Key_S);
    activate(changed);
    press(Qt::Key_S, Qt::ControlModifier);
    // Saving deletes the screen; the QPointer going null shows the save went through.
    QTRY_VERIFY(!alive);
    QVERIFY(TestSupport::toastTexts(0).contains(QStringLiteral("Sale Successful")));
    // The stored 5 of SOAP return to lot A (5 + 5 = 10), and TEA's single piece is taken.
    QCOMPARE(lotBalance(m_path, m_soap.stock.ID), QStringLiteral("10"));
    QCOMPARE(lotBalance(m_path, m_tea.stock.ID), QStringLiteral("0"));
    QCOMPARE(lotsBelowZero(m_path), QStringLiteral("0"));
    // The bill keeps one stock row, on TEA's lot with count −1; with a TEA lot ID of 7 it would
    // read "7:-1".
    QCOMPARE(value(m_path, QStringLiteral("SELECT GROUP_CONCAT(STOCK_ID || ':' || STOCK_COUNT, ' ') FROM "
                                          "STOCK_TRANSACTIONS WHERE ENTRY_NO = '%1'")
                               .arg(posted.billNo)),
             QStringLiteral("%1:-1").arg(m_tea.stock.ID));
    // The screen that is left holds nothing of TEA.
    QCOMPARE(pendingSale(m_tea, m_tea.stock.ID), qint64(0));
    VORNDAL_VERIFY_BALANCES();
}

void TestLotChangeScreens::storedReceiptLineMovedToAnotherLot_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("purchase") << QStringLiteral("purchase");
    QTest::newRow("stock recipient") << QStringLiteral("stock recipient");
}

// A stored receipt of 6 SOAP into lot A (A: 16) opened to be changed: the
// line raised to 8 holds 2 of lot A; moved to lot B by its barcode it holds
// nothing of A, and the 4 typed there are lot B's whole hold. Saved, A is
// back to 10 and B has its 4 more.
void TestLotChangeScreens::storedReceiptLineMovedToAnotherLot()
{
    QFETCH(QString, kind);
    // The data row picks the screen kind; the rest of the test is shared.
    const bool purchase = kind == QStringLiteral("purchase");
    // A purchase needs a supplier, while the stock recipient case uses an employee ledger.
    const LedgerDelegate party = purchase ? PurchaseTest::makeSupplier()
                                          : Fixtures::makeLedger(QStringLiteral("RAVI KUMAR"),
                                                                 LedgerGroupName::EMPLOYEE_ACCOUNT);
    // Filled in by whichever branch runs, so the steps after it work the same on either screen and
    // grid.
    QWidget *screen = nullptr;
    QAbstractItemView *grid = nullptr;
    int productColumn = 0;
    int quantityColumn = 0;
    QString question;
    if (purchase) {
        // Receiving 6 raises lot A from 10 to 16.
        PurchaseTest::postPurchase("P/E-1", party, {{m_soap, "6", "", ""}});
        auto *stored = PurchaseTest::show(PurchaseProduct::openStoredBill(
            DocumentTest::storedBill("P/E-1", TransactionType::PURCHASE), PurchaseProduct::ModifyPurchase,
            m_window.get()));
        screen = stored;
        grid = stored->grid();
        productColumn = PurchaseModel::Product;
        quantityColumn = PurchaseModel::Quantity;
        question = QStringLiteral("MODIFY PRODUCT");
    } else {
        QVERIFY(Transaction::instance()->postStockRecipient(
            party, {Fixtures::itemLine(m_soap, "6", "480.00")}, QStringLiteral("480.00"), QStringLiteral("SR-1"),
            QString(), TestSupport::indiaTime(2024, 6, 5, 10).toMSecsSinceEpoch()));
        auto *stored = StockTest::showScreen(StockRecipient::openStoredDocument(
            DocumentTest::storedBill("SR-1", TransactionType::STOCK_RECIPIENT), m_window.get()));
        screen = stored;
        grid = stored->grid();
        productColumn = StockGridModel::Product;
        quantityColumn = StockGridModel::Quantity;
        question = QStringLiteral("MODIFY STOCK RECIPIENT");
    }
    QPointer<QWidget> alive(screen);
    QAbstractItemModel *model = grid->model();
    // Focus is set first so that the keys typed next reach this grid.
    const auto goTo = [grid, model](int row, int column) {
        grid->setFocus();
        grid->setCurrentIndex(model->index(row, column));
    };
    QCOMPARE(DocumentTest::lotBalance(m_path, m_soap.stock.ID), QStringLiteral("16"));
    QCOMPARE(model->index(0, quantityColumn).data().toString(), QStringLiteral("6"));

    goTo(0, quantityColumn);
    DocumentTest::typeAndEnter(QStringLiteral("8"));
    // Only the quantity above the stored receipt is held: 8 − 6 = 2.
    QCOMPARE(pendingPurchase(m_soap, m_soap.stock.ID), qint64(2));

    // The barcode typed over the product cell.
    goTo(0, productColumn);
    // The barcode moves the line to lot B with quantity 1. Lot A holds 0 because the stored 6 go
    // back to it, and lot B holds the 1.
    DocumentTest::typeAndEnter(QStringLiteral("112"));
    QCOMPARE(model->index(0, quantityColumn).data().toString(), QStringLiteral("1"));
    QCOMPARE(pendingPurchase(m_soap, m_soap.stock.ID), qint64(0));
    QCOMPARE(pendingPurchase(m_soap, m_soapB.ID), qint64(1));
    goTo(0, quantityColumn);
    // The line stored nothing on lot B, so the whole 4 is its hold there.
    DocumentTest::typeAndEnter(QStringLiteral("4"));
    QCOMPARE(model->index(0, quantityColumn).data().toString(), QStringLiteral("4"));
    QCOMPARE(pendingPurchase(m_soap, m_soapB.ID), qint64(4));
    QCOMPARE(pendingPurchase(m_soap, m_soap.stock.ID), qint64(0));
    // Receipts add stock, so no over-stock toast can be raised here.
    QVERIFY(TestSupport::toastTexts(1).isEmpty());

    DialogAnswerer answers;
    answers.answer(question, Qt::Key_S);
    DocumentTest::activate(screen);
    DocumentTest::press(Qt::Key_S, Qt::ControlModifier);
    QTRY_VERIFY(!alive);
    // Exactly one confirmation is asked, and it carries this kind's title.
    QCOMPARE(answers.titles, QStringList{question});
    // Lot A loses the stored 6 (16 − 6 = 10), and lot B gains 4 (4 + 4 = 8).
    QCOMPARE(DocumentTest::lotBalance(m_path, m_soap.stock.ID), QStringLiteral("10"));
    QCOMPARE(DocumentTest::lotBalance(m_path, m_soapB.ID), QStringLiteral("8"));
    QCOMPARE(lotsBelowZero(m_path), QStringLiteral("0"));
    QCOMPARE(pendingPurchase(m_soap, m_soapB.ID), qint64(0));
    VORNDAL_VERIFY_BALANCES();
}

void TestLotChangeScreens::storedSaleLineBackOnItsOwnLot_data()
{
    QTest::addColumn<bool>("wholesale");
    QTest::addColumn<QString>("awayBarcode");
    // Rows move the line away either to SOAP's other lot or to another item before bringing it
    // back.
    QTest::newRow("retail, by SOAP's lot B") << false << QStringLiteral("112");
    QTest::newRow("retail, by TEA") << false << QStringLiteral("333");
    QTest::newRow("wholesale, by SOAP's lot B") << true << QStringLiteral("112");
}

// Two stored sales of 5 SOAP each leave lot A at 0. The second, opened to be
// changed, has its line scanned to another lot and back to lot A: it comes
// back with 1 and takes its 5 again, refused nowhere, and holds nothing of
// either lot. Saved, the bill is stored as it was and lot A is still 0.
void TestLotChangeScreens::storedSaleLineBackOnItsOwnLot()
{
    using namespace DocumentTest;
    QFETCH(bool, wholesale);
    QFETCH(QString, awayBarcode);
    const LedgerDelegate party = wholesale ? Fixtures::makeLedger(QStringLiteral("MEHTA STORES")) : LedgerDelegate();
    const QString prefix = wholesale ? QStringLiteral("WS-") : QStringLiteral("RS-");
    const QString kind = wholesale ? TransactionType::WHOLE_SALE : TransactionType::RETAIL_SALE;
    // Two bills of 5 SOAP, posted an hour apart at 11 and 12.
    for (int number = 1; number <= 2; ++number) {
        SalePosting::NewBill posted;
        posted.wholesale = wholesale;
        posted.ledger = party;
        posted.totals = SaleFigures::totals({Fixtures::itemLine(m_soap, "5", "500.00")}, false);
        posted.billNo = prefix + QString::number(number);
        posted.timestamp = TestSupport::indiaTime(2024, 6, 3, 10 + number).toMSecsSinceEpoch();
        posted.taxType = TaxMode::EXCLUSIVE;
        QVERIFY(SalePosting::postNew(posted));
    }
    // Lot A: 10 − 5 − 5 = 0.
    QCOMPARE(lotBalance(m_path, m_soap.stock.ID), QStringLiteral("0"));
    const QString billNo = prefix + QStringLiteral("2");
    // Every stock row of the second bill, joined as item:lot:count:amount.
    const QString storedRows = QStringLiteral("SELECT GROUP_CONCAT(ITEM_ID || ':' || STOCK_ID || ':' || STOCK_COUNT "
                                              "|| ':' || AMOUNT, ' ') FROM STOCK_TRANSACTIONS WHERE ENTRY_NO = '%1'")
                                   .arg(billNo);
    // The account row of the second bill, as ledger and amount.
    const QString billRow = QStringLiteral("SELECT LEDGER_ID || ' ' || AMOUNT FROM ACCOUNT_TRANSACTIONS WHERE "
                                           "ENTRY_NO = '%1' AND TRANSACTION_TYPE = '%2'")
                                .arg(billNo, kind);
    const QString rowsBefore = value(m_path, storedRows);
    const QString billBefore = value(m_path, billRow);
    // One row: SOAP, lot A, −5, amount 500.00.
    QCOMPARE(rowsBefore, QStringLiteral("%1:%2:-5:500.00").arg(m_soap.item.ID).arg(m_soap.stock.ID));

    SaleProduct *changed =
        show(SaleProduct::openStoredBill(storedBill(billNo, kind), SaleProduct::ModifySale, m_window.get()));
    QPointer<SaleProduct> alive(changed);
    QCOMPARE(cell(changed, 0, SaleModel::Quantity), QStringLiteral("5"));

    goTo(changed, 0, SaleModel::Product);
    // The line leaves lot A, and its quantity resets to 1.
    scan(awayBarcode);
    QCOMPARE(cell(changed, 0, SaleModel::Quantity), QStringLiteral("1"));
    QVERIFY(changed->model()->rowAt(0).stockId != m_soap.stock.ID);
    TestSupport::closeToasts();

    goTo(changed, 0, SaleModel::Product);
    // Lot A's balance is 0, yet the scan gives 1 with no refusal, because the bill's own stored 5
    // count as available to its line.
    scan(QStringLiteral("111"));
    QCOMPARE(cell(changed, 0, SaleModel::Product), QStringLiteral("SOAP"));
    QCOMPARE(changed->model()->rowAt(0).stockId, m_soap.stock.ID);
    QCOMPARE(cell(changed, 0, SaleModel::Quantity), QStringLiteral("1"));
    goTo(changed, 0, SaleModel::Quantity);
    // Typing 5 needs only the bill's own stored 5, so nothing is refused and every hold stays 0.
    typeAndEnter(QStringLiteral("5"));
    QCOMPARE(cell(changed, 0, SaleModel::Quantity), QStringLiteral("5"));
    // On failure, the message lists every toast that was shown.
    QVERIFY2(TestSupport::toastTexts(1).isEmpty(), qPrintable(TestSupport::toastTexts(1).join(" | ")));
    QCOMPARE(pendingSale(m_soap, m_soap.stock.ID), qint64(0));
    QCOMPARE(pendingSale(m_soap, m_soapB.ID), qint64(0));
    QCOMPARE(pendingSale(m_tea, m_tea.stock.ID), qint64(0));

    DialogAnswerer answers;
    answers.answer(QStringLiteral("MODIFY SALE"), Qt::Key_S);
    activate(changed);
    press(Qt::Key_S, Qt::ControlModifier);
    QTRY_VERIFY(!alive);
    QVERIFY(TestSupport::toastTexts(0).contains(QStringLiteral("Sale Successful")));
    // The bill is stored exactly as before: the same stock rows and the same account row.
    QCOMPARE(value(m_path, storedRows), rowsBefore);
    QCOMPARE(value(m_path, billRow), billBefore);
    // No lot moved: A stays 0, B stays 4 and TEA stays 1.
    QCOMPARE(lotBalance(m_path, m_soap.stock.ID), QStringLiteral("0"));
    QCOMPARE(lotBalance(m_path, m_soapB.ID), QStringLiteral("4"));
    QCOMPARE(lotBalance(m_path, m_tea.stock.ID), QStringLiteral("1"));
    QCOMPARE(lotsBelowZero(m_path), QStringLiteral("0"));
    VORNDAL_VERIFY_BALANCES();
}

VORNDAL_TEST_MAIN_WIDGETS(TestLotChangeScreens)
#include "tst_lotchangescreens.moc"
