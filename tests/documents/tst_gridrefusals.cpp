#include "PurchaseTestSupport.h"
#include "SaleReturnEntry.h"
#include "SaleReturnModel.h"
#include "SalePosting.h"
#include "StockIssue.h"
#include "StockRecipient.h"
#include "StockTestSupport.h"
#include "VoucherPayment.h"
#include "VoucherTestSupport.h"

#include <QRegularExpression>

using TestSupport::DialogAnswerer;

namespace {

enum class Kind { Sale, SalePicking, SaleReturn, Purchase, PurchaseReturn, StockIssue, StockRecipient, Voucher };

const QString DISCOUNT_NOT_WHOLE = QStringLiteral("Discount must be a whole number");
const QString INVALID_DISCOUNT = QStringLiteral("Invalid discount");

} // namespace

Q_DECLARE_METATYPE(Kind)

// Every grid that turns down a typed value says why, keeps the cell's value
// and keeps the cursor on the cell, whether Enter or Tab ended the edit.
class TestGridRefusals : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void refusedValueSaysWhyAndStays_data();
    void refusedValueSaysWhyAndStays();
    void refusedSaleDiscountLeavesTheBillAsShown();

private:
    // The kind's screen with its grid's first line filled (a stock grid's
    // line left blank, a voucher's party paid 1500), active.
    QAbstractItemView *openGrid(Kind kind);

    QString m_path;
    std::unique_ptr<QWidget> m_window;
    Fixtures::ItemFixture m_soap;
};

void TestGridRefusals::initTestCase()
{
    qRegisterMetaType<ItemStockDelegate>();
    qRegisterMetaType<ItemDelegate>();
    qRegisterMetaType<QList<TransactionItemDelegate>>();
}

void TestGridRefusals::init()
{
    m_path = DocumentTest::openYear();
    m_soap = DocumentTest::makeSaleItem(QStringLiteral("SOAP"), QStringLiteral("111"));
    m_window = DocumentTest::mainWindowStandIn();
}

void TestGridRefusals::cleanup()
{
    TestSupport::closeScreens();
    m_window.reset();
    QApplication::processEvents();
}

QAbstractItemView *TestGridRefusals::openGrid(Kind kind)
{
    using DocumentTest::show;
    QAbstractItemView *grid = nullptr;
    bool scanSoap = true;
    switch (kind) {
    case Kind::Sale: grid = show(new SaleProduct(SaleProduct::RetailSale, m_window.get()))->grid(); break;
    case Kind::SalePicking: {
        SalePosting::NewBill bill;
        const TransactionItemDelegate sold = Fixtures::itemLine(m_soap, "3", "300.00");
        bill.totals = SaleFigures::totals({sold}, false);
        bill.billNo = QStringLiteral("RS-1");
        bill.timestamp = TestSupport::indiaTime(2024, 6, 3, 10).toMSecsSinceEpoch();
        bill.taxType = TaxMode::EXCLUSIVE;
        if (!SalePosting::postNew(bill))
            qFatal("cannot post the sale");
        grid = show(SaleProduct::openStoredBill(DocumentTest::storedBill("RS-1", TransactionType::RETAIL_SALE),
                                                SaleProduct::RetailReturnPicking, m_window.get()))
                   ->grid();
        scanSoap = false;
        break;
    }
    case Kind::SaleReturn:
        grid = show(new SaleReturnEntry(SaleReturnEntry::LedgerWiseReturn, m_window.get()))->grid();
        break;
    case Kind::Purchase: grid = show(new PurchaseProduct(PurchaseProduct::NewPurchase, m_window.get()))->grid(); break;
    case Kind::PurchaseReturn:
        grid = show(new PurchaseReturnEntry(PurchaseReturnEntry::LedgerWise, m_window.get()))->grid();
        break;
    case Kind::StockIssue:
        grid = StockTest::showScreen(new StockIssue(StockIssue::NewEntry, m_window.get()))->grid();
        scanSoap = false;
        break;
    case Kind::StockRecipient:
        grid = StockTest::showScreen(new StockRecipient(StockRecipient::NewEntry, m_window.get()))->grid();
        scanSoap = false;
        break;
    case Kind::Voucher: {
        Fixtures::makeLedger(QStringLiteral("SHOP RENT"), LedgerGroupName::EXPENSES);
        auto *voucher = TestSupport::showActive(new VoucherPayment(m_window.get()));
        DocumentTest::keyTarget() = voucher;
        if (!VoucherTest::pickLedger(voucher, QStringLiteral("SHOP RENT")))
            qWarning("the party was not picked");
        VoucherTest::typeAmount(voucher, QStringLiteral("1500"));
        grid = voucher->table();
        scanSoap = false;
        break;
    }
    }
    if (scanSoap) {
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(0, 0));
        DocumentTest::scan(QStringLiteral("111"));
    }
    DocumentTest::activate(grid->window());
    return grid;
}

// Each grid's typed cells that refuse, the key that ends the edit, the text
// typed and what the operator is told.
void TestGridRefusals::refusedValueSaysWhyAndStays_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    const int enter = Qt::Key_Return;
    const int tab = Qt::Key_Tab;
    QTest::newRow("sale DIS1% 2.5, Enter") << Kind::Sale << int(SaleModel::Discount1) << enter << "2.5"
                                           << DISCOUNT_NOT_WHOLE;
    QTest::newRow("sale DIS1% 2.5, Tab") << Kind::Sale << int(SaleModel::Discount1) << tab << "2.5"
                                         << DISCOUNT_NOT_WHOLE;
    QTest::newRow("sale DIS2% letters, Tab") << Kind::Sale << int(SaleModel::Discount2) << tab << "ten"
                                             << DISCOUNT_NOT_WHOLE;
    QTest::newRow("sale picked for a return, QTY") << Kind::SalePicking << int(SaleModel::Quantity) << enter << "2"
                                                   << QStringLiteral("Lines cannot be changed while picking");
    QTest::newRow("sale return DIS1% 2.5, Tab") << Kind::SaleReturn << int(SaleReturnModel::Discount1) << tab
                                                << "2.5" << DISCOUNT_NOT_WHOLE;
    QTest::newRow("sale return DIS2% 1,5, Enter") << Kind::SaleReturn << int(SaleReturnModel::Discount2) << enter
                                                  << "1,5" << DISCOUNT_NOT_WHOLE;
    QTest::newRow("purchase DIS1% 12., Tab") << Kind::Purchase << int(PurchaseModel::Discount1) << tab << "12."
                                             << INVALID_DISCOUNT;
    QTest::newRow("purchase DIS2% 1,5, Enter") << Kind::Purchase << int(PurchaseModel::Discount2) << enter << "1,5"
                                               << INVALID_DISCOUNT;
    QTest::newRow("purchase return DIS1% -3, Enter") << Kind::PurchaseReturn << int(PurchaseReturnModel::Discount1)
                                                     << enter << "-3" << INVALID_DISCOUNT;
    QTest::newRow("purchase return DIS2% .5, Tab") << Kind::PurchaseReturn << int(PurchaseReturnModel::Discount2)
                                                   << tab << ".5" << INVALID_DISCOUNT;
    QTest::newRow("stock issue QTY of a blank line, Enter") << Kind::StockIssue << int(StockGridModel::Quantity)
                                                            << enter << "3" << QStringLiteral("No item on this line");
    QTest::newRow("stock recipient QTY of a blank line, Tab") << Kind::StockRecipient
                                                              << int(StockGridModel::Quantity) << tab << "3"
                                                              << QStringLiteral("No item on this line");
    QTest::newRow("voucher DEBIT 1,500, Enter") << Kind::Voucher << int(VoucherGridModel::DebitColumn) << enter
                                                << "1,500" << QStringLiteral("Invalid amount");
    QTest::newRow("voucher DEBIT 15., Tab") << Kind::Voucher << int(VoucherGridModel::DebitColumn) << tab << "15."
                                            << QStringLiteral("Invalid amount");
}

void TestGridRefusals::refusedValueSaysWhyAndStays()
{
    QFETCH(Kind, kind);
    QFETCH(int, column);
    QFETCH(int, key);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    DialogAnswerer answers;
    QAbstractItemView *grid = openGrid(kind);
    QAbstractItemModel *model = grid->model();
    const QModelIndex cell = model->index(0, column);
    grid->setFocus();
    grid->setCurrentIndex(cell);
    const QString before = cell.data().toString();
    const int rows = model->rowCount();
    TestSupport::closeToasts();

    // The first key opens the cell's editor, which takes the rest.
    QTest::keyClicks(grid, typed.left(1));
    QWidget *editor = QApplication::focusWidget();
    QVERIFY(editor && editor != grid && grid->isAncestorOf(editor));
    QTest::keyClicks(editor, typed.mid(1));
    QTest::keyClick(editor, Qt::Key(key));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(grid));

    QCOMPARE(TestSupport::toastTexts(1), QStringList{message});
    QCOMPARE(cell.data().toString(), before);
    QCOMPARE(grid->currentIndex(), cell);
    QCOMPARE(model->rowCount(), rows);
    QVERIFY(answers.titles.isEmpty() || answers.titles == QStringList{"TAX TYPE"});
    QString name = QString::fromLatin1(QTest::currentDataTag());
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
    TestSupport::saveScreenshots(grid->window(), QStringLiteral("refused_") + name);
}

// A DIS1% of 2.5 on a sale line of 100.00 (GST 18 %, exclusive), ended by
// Tab and then Ctrl+S: refused with its reason, the bill is saved at the
// 118.00 the screen showed, with no discount.
void TestGridRefusals::refusedSaleDiscountLeavesTheBillAsShown()
{
    using namespace DocumentTest;
    DialogAnswerer answers;
    auto *sale = static_cast<SaleProduct *>(openGrid(Kind::Sale)->window());
    goTo(sale, 0, SaleModel::Discount1);
    QTest::keyClick(sale->grid(), Qt::Key_2);
    QWidget *editor = QApplication::focusWidget();
    QVERIFY(editor && editor != sale->grid());
    QTest::keyClicks(editor, QStringLiteral(".5"));
    QTest::keyClick(editor, Qt::Key_Tab);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(sale->grid()));
    QCOMPARE(TestSupport::toastTexts(1), QStringList{DISCOUNT_NOT_WHOLE});
    QCOMPARE(currentCell(sale), QPoint(SaleModel::Discount1, 0));
    QCOMPARE(cell(sale, 0, SaleModel::Discount1), QStringLiteral("0"));
    QCOMPARE(sale->invoiceValue(), QStringLiteral("118.00"));

    answers.answer(QStringLiteral("SALE PRODUCT"), Qt::Key_S);
    press(Qt::Key_S, Qt::ControlModifier);
    QVERIFY(TestSupport::toastTexts(0).contains(QStringLiteral("Sale Successful")));
    QCOMPARE(value(m_path, "SELECT AMOUNT FROM ACCOUNT_TRANSACTIONS WHERE TRANSACTION_TYPE = 'RetailSale'"),
             QStringLiteral("118.00"));
    QCOMPARE(value(m_path, "SELECT AMOUNT || ' ' || DISCOUNT_1 FROM STOCK_TRANSACTIONS WHERE ENTRY_NO = 'RS-1'"),
             QStringLiteral("100.00 "));
    QCOMPARE(CustomPrintManager::instance()->capturedJobs().value(0).total, QStringLiteral("118.00"));
}

VORNDAL_TEST_MAIN_WIDGETS(TestGridRefusals)
#include "tst_gridrefusals.moc"
