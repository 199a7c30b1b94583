/*
 * Checks that every line grid turns down bad typed values with a toast, keeps the cell's text and
 * the cursor, and adds no row. The grids covered are sale, wholesale, a stored sale opened for
 * return picking, sale return, purchase, purchase return, stock issue and stock recipient, and the
 * voucher. openGrid builds each screen over the fresh year made in init, with SOAP scanned onto
 * its first line or the line left blank. typeIntoCell types as an operator does and waits for the
 * focus to come back to the grid. lineGrids lists the five grids with quantity, free and discount
 * columns, so the data functions can generate the same rows for each of them.
 */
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

// One value per screen that openGrid can open; declared as a metatype below so it can be a test
// column.
enum class Kind {
    Sale,
    WholeSale,
    SalePicking,
    SaleReturn,
    Purchase,
    PurchaseReturn,
    StockIssue,
    StockRecipient,
    Voucher
};

// The data rows pair these texts with grids. Sale and sale return refuse non-whole discounts with
// DISCOUNT_NOT_WHOLE. Purchase and purchase return refuse badly formed numbers with
// INVALID_DISCOUNT.
const QString DISCOUNT_NOT_WHOLE = QStringLiteral("Discount must be a whole number");
const QString INVALID_DISCOUNT = QStringLiteral("Invalid discount");
const QString DISCOUNT_OVER_WHOLE = QStringLiteral("Discount cannot be more than 100 %");
const QString NO_ITEM = QStringLiteral("No item on this line");

// The grids that take quantities, free goods and discounts, their name in a
// row's tag and their columns.
struct LineGrid
{
    Kind kind;
    const char *name;
    // Column numbers taken from that grid's own model enum.
    int quantity;
    int free;
    int discount1;
    int discount2;
    int amount;
};

const QList<LineGrid> &lineGrids()
{
    // Built once, on the first call. SalePicking, the stock grids and the voucher are not listed,
    // so the generated rows cover only these five grids.
    static const QList<LineGrid> grids = {
        {Kind::Sale, "sale", SaleModel::Quantity, SaleModel::Free, SaleModel::Discount1, SaleModel::Discount2,
         SaleModel::Amount},
        {Kind::WholeSale, "wholesale", SaleModel::Quantity, SaleModel::Free, SaleModel::Discount1,
         SaleModel::Discount2, SaleModel::Amount},
        {Kind::SaleReturn, "sale return", SaleReturnModel::Quantity, SaleReturnModel::Free,
         SaleReturnModel::Discount1, SaleReturnModel::Discount2, SaleReturnModel::Amount},
        {Kind::Purchase, "purchase", PurchaseModel::Quantity, PurchaseModel::Free, PurchaseModel::Discount1,
         PurchaseModel::Discount2, PurchaseModel::Amount},
        {Kind::PurchaseReturn, "purchase return", PurchaseReturnModel::Quantity, PurchaseReturnModel::Free,
         PurchaseReturnModel::Discount1, PurchaseReturnModel::Discount2, PurchaseReturnModel::Amount},
    };
    return grids;
}

// Types into the grid's current cell as the operator does (the first key
// opens the cell's editor, which takes the rest) and ends the edit with
// the key. False when no editor opened or the focus did not come back to
// the grid.
bool typeIntoCell(QAbstractItemView *grid, const QString &typed, int key)
{
    // Only the first character goes to the grid. It opens the editor, which becomes the focus
    // widget. isAncestorOf rejects focus that landed in some other window, such as a picker.
    QTest::keyClicks(grid, typed.left(1));
    QWidget *editor = QApplication::focusWidget();
    if (!editor || editor == grid || !grid->isAncestorOf(editor))
        return false;
    QTest::keyClicks(editor, typed.mid(1));
    // The ending key goes to the editor. The wait, at qWaitFor's default timeout, covers the
    // editor closing from the event loop before the grid takes focus back.
    QTest::keyClick(editor, Qt::Key(key));
    return QTest::qWaitFor([grid] { return QApplication::focusWidget() == grid; });
}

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
    void wholeDiscountMakesAFreeLine_data();
    void wholeDiscountMakesAFreeLine();
    void blankLineTakesNoQuantity_data();
    void blankLineTakesNoQuantity();

private:
    // The kind's screen with its grid's first line filled with SOAP, or
    // left blank (a stock grid's line always), a voucher's party paid 1500;
    // active.
    QAbstractItemView *openGrid(Kind kind, bool blankLine = false);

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
    // Each test gets a fresh year file, SOAP with barcode 111, and a parent window for its
    // screens.
    m_path = DocumentTest::openYear();
    m_soap = DocumentTest::makeSaleItem(QStringLiteral("SOAP"), QStringLiteral("111"));
    m_window = DocumentTest::mainWindowStandIn();
}

void TestGridRefusals::cleanup()
{
    // Screens are closed before their parent window is reset, and pending events are run so the
    // closing settles before the next test.
    TestSupport::closeScreens();
    m_window.reset();
    QApplication::processEvents();
}

QAbstractItemView *TestGridRefusals::openGrid(Kind kind, bool blankLine)
{
    using DocumentTest::show;
    QAbstractItemView *grid = nullptr;
    // Only screens that take a barcode get SOAP scanned onto a filled line. The picking, stock and
    // voucher branches turn the scan off.
    bool scanSoap = !blankLine;
    switch (kind) {
    case Kind::Sale: grid = show(new SaleProduct(SaleProduct::RetailSale, m_window.get()))->grid(); break;
    case Kind::WholeSale: grid = show(new SaleProduct(SaleProduct::WholeSale, m_window.get()))->grid(); break;
    case Kind::SalePicking: {
        SalePosting::NewBill bill;
        const TransactionItemDelegate sold = Fixtures::itemLine(m_soap, "3", "300.00");
        bill.totals = SaleFigures::totals({sold}, false);
        bill.billNo = QStringLiteral("RS-1");
        bill.timestamp = TestSupport::indiaTime(2024, 6, 3, 10).toMSecsSinceEpoch();
        bill.taxType = TaxMode::EXCLUSIVE;
        // Picking needs a stored bill: a retail sale RS-1 of 3 SOAP at 300.00 is posted first. A
        // failed post stops the run, since there would be nothing to open.
        if (!SalePosting::postNew(bill))
            qFatal("cannot post the sale");
        // The stored bill opens in RetailReturnPicking mode, where the picking data row expects a
        // quantity edit to be refused.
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
        // Stock screens become the key target through showScreen, which warns but goes on if the
        // window never becomes active.
        grid = StockTest::showScreen(new StockIssue(StockIssue::NewEntry, m_window.get()))->grid();
        scanSoap = false;
        break;
    case Kind::StockRecipient:
        grid = StockTest::showScreen(new StockRecipient(StockRecipient::NewEntry, m_window.get()))->grid();
        scanSoap = false;
        break;
    case Kind::Voucher: {
        // The voucher's grid needs a party and an amount first: SHOP RENT, an expense ledger, is
        // picked and paid 1500. A failed pick only warns.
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
    // Scanning 111 on row 0, column 0 fills SOAP's line.
    if (scanSoap) {
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(0, 0));
        DocumentTest::scan(QStringLiteral("111"));
    }
    // The grid's window is activated so the keys that follow reach it.
    DocumentTest::activate(grid->window());
    return grid;
}

// Each grid's typed cells that refuse, the key that ends the edit, the text
// typed and what the operator is told; the line is SOAP's unless blank.
void TestGridRefusals::refusedValueSaysWhyAndStays_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("blankLine");
    const int enter = Qt::Key_Return;
    const int tab = Qt::Key_Tab;
    QTest::newRow("sale DIS1% 2.5, Enter") << Kind::Sale << int(SaleModel::Discount1) << enter << "2.5"
                                           << DISCOUNT_NOT_WHOLE << false;
    QTest::newRow("sale DIS1% 2.5, Tab") << Kind::Sale << int(SaleModel::Discount1) << tab << "2.5"
                                         << DISCOUNT_NOT_WHOLE << false;
    QTest::newRow("sale DIS2% letters, Tab") << Kind::Sale << int(SaleModel::Discount2) << tab << "ten"
                                             << DISCOUNT_NOT_WHOLE << false;
    // While picking for a return, a quantity edit on the stored bill's line is refused with its
    // own message.
    QTest::newRow("sale picked for a return, QTY") << Kind::SalePicking << int(SaleModel::Quantity) << enter << "2"
                                                   << QStringLiteral("Lines cannot be changed while picking") << false;
    QTest::newRow("sale return DIS1% 2.5, Tab") << Kind::SaleReturn << int(SaleReturnModel::Discount1) << tab
                                                << "2.5" << DISCOUNT_NOT_WHOLE << false;
    QTest::newRow("sale return DIS2% 1,5, Enter") << Kind::SaleReturn << int(SaleReturnModel::Discount2) << enter
                                                  << "1,5" << DISCOUNT_NOT_WHOLE << false;
    QTest::newRow("purchase DIS1% 12., Tab") << Kind::Purchase << int(PurchaseModel::Discount1) << tab << "12."
                                             << INVALID_DISCOUNT << false;
    QTest::newRow("purchase DIS2% 1,5, Enter") << Kind::Purchase << int(PurchaseModel::Discount2) << enter << "1,5"
                                               << INVALID_DISCOUNT << false;
    QTest::newRow("purchase return DIS1% -3, Enter") << Kind::PurchaseReturn << int(PurchaseReturnModel::Discount1)
                                                     << enter << "-3" << INVALID_DISCOUNT << false;
    QTest::newRow("purchase return DIS2% .5, Tab") << Kind::PurchaseReturn << int(PurchaseReturnModel::Discount2)
                                                   << tab << ".5" << INVALID_DISCOUNT << false;
    QTest::newRow("stock issue QTY of a blank line, Enter") << Kind::StockIssue << int(StockGridModel::Quantity)
                                                            << enter << "3" << NO_ITEM << true;
    QTest::newRow("stock recipient QTY of a blank line, Tab") << Kind::StockRecipient
                                                              << int(StockGridModel::Quantity) << tab << "3"
                                                              << NO_ITEM << true;
    // A thousands comma and a trailing dot are both refused as amounts.
    QTest::newRow("voucher DEBIT 1,500, Enter") << Kind::Voucher << int(VoucherGridModel::DebitColumn) << enter
                                                << "1,500" << QStringLiteral("Invalid amount") << false;
    QTest::newRow("voucher DEBIT 15., Tab") << Kind::Voucher << int(VoucherGridModel::DebitColumn) << tab << "15."
                                            << QStringLiteral("Invalid amount") << false;

    // A discount above 100 % would take the line below zero.
    for (const LineGrid &g : lineGrids()) {
        // Each of the five line grids gets four rows: 150 and 100.01 in both discounts, each ended
        // by one of the two keys.
        const QString name = QString::fromLatin1(g.name);
        QTest::newRow(qPrintable(name + " DIS1% 150, Enter"))
            << g.kind << g.discount1 << enter << "150" << DISCOUNT_OVER_WHOLE << false;
        QTest::newRow(qPrintable(name + " DIS1% 100.01, Tab"))
            << g.kind << g.discount1 << tab << "100.01" << DISCOUNT_OVER_WHOLE << false;
        QTest::newRow(qPrintable(name + " DIS2% 150, Tab"))
            << g.kind << g.discount2 << tab << "150" << DISCOUNT_OVER_WHOLE << false;
        QTest::newRow(qPrintable(name + " DIS2% 100.01, Enter"))
            << g.kind << g.discount2 << enter << "100.01" << DISCOUNT_OVER_WHOLE << false;
    }
    // A line without its item takes no quantity: the lot it gets next
    // would hold it.
    for (const LineGrid &g : lineGrids()) {
        // Quantity and free on a blank line of each of the five grids.
        const QString name = QString::fromLatin1(g.name);
        QTest::newRow(qPrintable(name + " QTY of a blank line, Enter"))
            << g.kind << g.quantity << enter << "3" << NO_ITEM << true;
        QTest::newRow(qPrintable(name + " FREE of a blank line, Tab"))
            << g.kind << g.free << tab << "50" << NO_ITEM << true;
    }
}

void TestGridRefusals::refusedValueSaysWhyAndStays()
{
    QFETCH(Kind, kind);
    QFETCH(int, column);
    QFETCH(int, key);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(bool, blankLine);
    // Collects the titles of dialogs that come up, for the check below.
    DialogAnswerer answers;
    QAbstractItemView *grid = openGrid(kind, blankLine);
    QAbstractItemModel *model = grid->model();
    const QModelIndex cell = model->index(0, column);
    grid->setFocus();
    grid->setCurrentIndex(cell);
    // The cell's text and the row count are read before typing, to compare with afterwards.
    const QString before = cell.data().toString();
    const int rows = model->rowCount();
    // Toasts left from opening the screen are closed, so toastTexts sees only the refusal.
    TestSupport::closeToasts();

    QVERIFY(typeIntoCell(grid, typed, key));

    QCOMPARE(TestSupport::toastTexts(1), QStringList{message});
    QCOMPARE(cell.data().toString(), before);
    QCOMPARE(grid->currentIndex(), cell);
    QCOMPARE(model->rowCount(), rows);
    // No dialog may come up, or only TAX TYPE.
    QVERIFY(answers.titles.isEmpty() || answers.titles == QStringList{"TAX TYPE"});
    QString name = QString::fromLatin1(QTest::currentDataTag());
    // Each run of non-alphanumeric characters in the tag becomes "_": "sale DIS1% 2.5, Enter"
    // gives the screenshot name "refused_sale_DIS1_2_5_Enter".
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
    // Key_2 opens the discount editor; ".5" then makes 2.5.
    QTest::keyClick(sale->grid(), Qt::Key_2);
    QWidget *editor = QApplication::focusWidget();
    QVERIFY(editor && editor != sale->grid());
    QTest::keyClicks(editor, QStringLiteral(".5"));
    QTest::keyClick(editor, Qt::Key_Tab);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(sale->grid()));
    QCOMPARE(TestSupport::toastTexts(1), QStringList{DISCOUNT_NOT_WHOLE});
    QCOMPARE(currentCell(sale), QPoint(SaleModel::Discount1, 0));
    // The discount stays "0", and the total stays 100.00 plus 18 % GST, exclusive = 118.00.
    QCOMPARE(cell(sale, 0, SaleModel::Discount1), QStringLiteral("0"));
    QCOMPARE(sale->invoiceValue(), QStringLiteral("118.00"));

    // The SALE PRODUCT dialog is answered with S before Ctrl+S saves.
    answers.answer(QStringLiteral("SALE PRODUCT"), Qt::Key_S);
    press(Qt::Key_S, Qt::ControlModifier);
    QVERIFY(TestSupport::toastTexts(0).contains(QStringLiteral("Sale Successful")));
    QCOMPARE(value(m_path, "SELECT AMOUNT FROM ACCOUNT_TRANSACTIONS WHERE TRANSACTION_TYPE = 'RetailSale'"),
             QStringLiteral("118.00"));
    // DISCOUNT_1 is stored as empty text, so the joined value ends in a space.
    QCOMPARE(value(m_path, "SELECT AMOUNT || ' ' || DISCOUNT_1 FROM STOCK_TRANSACTIONS WHERE ENTRY_NO = 'RS-1'"),
             QStringLiteral("100.00 "));
    QCOMPARE(CustomPrintManager::instance()->capturedJobs().value(0).total, QStringLiteral("118.00"));
}

void TestGridRefusals::wholeDiscountMakesAFreeLine_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("discount");
    QTest::addColumn<int>("amount");
    for (const LineGrid &g : lineGrids()) {
        const QString name = QString::fromLatin1(g.name);
        QTest::newRow(qPrintable(name + " DIS1%")) << g.kind << g.discount1 << g.amount;
        QTest::newRow(qPrintable(name + " DIS2%")) << g.kind << g.discount2 << g.amount;
    }
}

// SOAP's line (one piece): 150 % refused, then 100 % taken, the line a free
// one of 0.00, and the cursor goes on.
void TestGridRefusals::wholeDiscountMakesAFreeLine()
{
    QFETCH(Kind, kind);
    QFETCH(int, discount);
    QFETCH(int, amount);
    DialogAnswerer answers;
    QAbstractItemView *grid = openGrid(kind);
    QAbstractItemModel *model = grid->model();
    const QModelIndex cell = model->index(0, discount);
    // The line must start at a nonzero amount, so that 0.00 afterwards shows the 100 % taking
    // effect.
    QVERIFY(model->index(0, amount).data().toString().trimmed() != QStringLiteral("0.00"));
    grid->setFocus();
    grid->setCurrentIndex(cell);
    TestSupport::closeToasts();

    QVERIFY(typeIntoCell(grid, QStringLiteral("150"), Qt::Key_Return));
    QCOMPARE(TestSupport::toastTexts(1), QStringList{DISCOUNT_OVER_WHOLE});
    // After 150 is refused the cell still reads "0".
    QCOMPARE(cell.data().toString(), QStringLiteral("0"));
    QCOMPARE(grid->currentIndex(), cell);
    TestSupport::closeToasts();

    QVERIFY(typeIntoCell(grid, QStringLiteral("100"), Qt::Key_Return));
    QCOMPARE(cell.data().toString(), QStringLiteral("100"));
    QCOMPARE(model->index(0, amount).data().toString().trimmed(), QStringLiteral("0.00"));
    // An accepted value ended by Enter moves the cursor on, and no toast is shown.
    QVERIFY(grid->currentIndex() != cell);
    QVERIFY(TestSupport::toastTexts(1).isEmpty());
}

void TestGridRefusals::blankLineTakesNoQuantity_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QList<int>>("columns");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<int>("quantity");
    QTest::addColumn<int>("free");
    // Sale is checked on FREE alone; purchase return on QTY and then FREE, each refused in turn.
    QTest::newRow("sale, FREE 50") << Kind::Sale << QList<int>{SaleModel::Free} << QStringList{"50"}
                                   << int(SaleModel::Quantity) << int(SaleModel::Free);
    QTest::newRow("purchase return, QTY 40 and FREE 30")
        << Kind::PurchaseReturn << QList<int>{PurchaseReturnModel::Quantity, PurchaseReturnModel::Free}
        << QStringList{"40", "30"} << int(PurchaseReturnModel::Quantity) << int(PurchaseReturnModel::Free);
}

// Negative stock refused; OIL has one lot of 5. What is typed on a blank
// line is refused there, so that OIL scanned onto it comes in with one
// piece and no free goods, and holds that one only: other screens are
// offered the other 4.
void TestGridRefusals::blankLineTakesNoQuantity()
{
    QFETCH(Kind, kind);
    QFETCH(QList<int>, columns);
    QFETCH(QStringList, typed);
    QFETCH(int, quantity);
    QFETCH(int, free);
    // With negative stock off, whatever a line holds comes off what availableQuantity offers to
    // other screens.
    DocumentTest::setSwitch(SettingKey::ENABLE_NEGATIVE_STOCK, Flag::FALSE_TEXT);
    const Fixtures::ItemFixture oil =
        DocumentTest::makeSaleItem(QStringLiteral("OIL"), QStringLiteral("222"), QStringLiteral("5"));
    DialogAnswerer answers;
    QAbstractItemView *grid = openGrid(kind, true);
    QAbstractItemModel *model = grid->model();
    for (int i = 0; i < columns.size(); ++i) {
        TestSupport::closeToasts();
        const QModelIndex cell = model->index(0, columns.at(i));
        grid->setFocus();
        grid->setCurrentIndex(cell);
        QVERIFY(typeIntoCell(grid, typed.at(i), Qt::Key_Return));
        QCOMPARE(TestSupport::toastTexts(1), QStringList{NO_ITEM});
        // On a blank line the refused cell stays empty, not "0".
        QCOMPARE(cell.data().toString(), QString());
        QCOMPARE(grid->currentIndex(), cell);
    }
    TestSupport::closeToasts();

    grid->setFocus();
    grid->setCurrentIndex(model->index(0, 0));
    // OIL arrives with quantity 1 and free 0, nothing kept from the refused typing.
    DocumentTest::scan(QStringLiteral("222"));
    QCOMPARE(model->index(0, 0).data().toString(), QStringLiteral("OIL"));
    QCOMPARE(model->index(0, quantity).data().toString(), QStringLiteral("1"));
    QCOMPARE(model->index(0, free).data().toString(), QStringLiteral("0"));
    // Both screens hold on the sale side: 1 held, so 5 - 1 = 4 stay available.
    QCOMPARE(Transaction::instance()->pendingSaleQuantity(oil.item.ID, oil.stock.ID), qint64(1));
    QCOMPARE(Transaction::instance()->availableQuantity(oil.item.ID, oil.stock.ID), qint64(4));
    QVERIFY(TestSupport::toastTexts(1).isEmpty());
}

VORNDAL_TEST_MAIN_WIDGETS(TestGridRefusals)
#include "tst_gridrefusals.moc"
