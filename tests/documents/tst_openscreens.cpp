#include "DocumentTestSupport.h"
#include "PurchaseModel.h"
#include "PurchaseProduct.h"
#include "PurchaseTestSupport.h"
#include "ScreenOpeners.h"

#include <QPointer>

using namespace DocumentTest;
using TestSupport::DialogAnswerer;

namespace {

const QString SAVE_QUESTION = QStringLiteral("SALE PRODUCT");
const QString DISCARD_QUESTION = QStringLiteral("SALE ENTRY");
const QString RETURN_SAVE_QUESTION = QStringLiteral("PURCHASE PRODUCT");
const QString RETURN_DISCARD_QUESTION = QStringLiteral("PURCHASE RETURN");
const QString OVER_STOCK = QStringLiteral("Quantity more than available stock");

// Every toast shown, and where the keys go, for a failure's message.
QString toasts()
{
    QWidget *focus = QApplication::focusWidget();
    return TestSupport::toastTexts().join(QStringLiteral(" | ")) + QStringLiteral(" / focus: ")
           + (focus ? focus->objectName() + QLatin1Char(' ') + focus->window()->objectName() : QStringLiteral("none"));
}

} // namespace

// Document screens open at the same time, with negative stock refused: each
// holds its own reservation of a lot and gives back exactly that, so the
// other screen's figures stay right whatever the first does; and what two
// screens sell together never takes a lot below zero.
class TestOpenScreens : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void secondSaleLeavesTheFirstOnesReservation_data();
    void secondSaleLeavesTheFirstOnesReservation();
    void secondSaleSeesWhatTheFirstHolds();
    void lotSoldElsewhereMeanwhileRefusesTheSave();
    void saleAndPurchaseOfOneLot();
    void purchaseReturnSeesWhatTheSaleHolds_data();
    void purchaseReturnSeesWhatTheSaleHolds();
    void saleSeesWhatThePurchaseReturnHolds_data();
    void saleSeesWhatThePurchaseReturnHolds();

private:
    SaleProduct *openSale();
    // Scans SOAP into the first line and types its quantity.
    void holdSoap(SaleProduct *sale, const QString &quantity);
    // The first line's quantity typed key by key, then Enter.
    void typeQuantity(SaleProduct *sale, const QString &quantity);
    // Ctrl+S from the first product cell and "Save"; true when the bill was
    // stored (the screen is then cleared for the next one).
    bool save(SaleProduct *sale, DialogAnswerer &answers);
    qint64 pendingSale() const;
    // A new purchase return to the supplier, SOAP scanned into its first
    // line.
    PurchaseReturnEntry *openReturnOfSoap();
    // The return's first quantity typed key by key, ended by the key.
    void typeReturnQuantity(PurchaseReturnEntry *giveBack, const QString &quantity, int key = Qt::Key_Return);

    QString m_path;
    std::unique_ptr<QWidget> m_window;
    Fixtures::ItemFixture m_soap;
};

void TestOpenScreens::initTestCase()
{
    qRegisterMetaType<ItemStockDelegate>();
    qRegisterMetaType<ItemDelegate>();
    qRegisterMetaType<QList<TransactionItemDelegate>>();
}

void TestOpenScreens::init()
{
    m_path = openYear();
    setSwitch(SettingKey::ENABLE_NEGATIVE_STOCK, "FALSE");
    m_soap = makeSaleItem(QStringLiteral("SOAP"), QStringLiteral("111"));
    m_window = mainWindowStandIn();
}

void TestOpenScreens::cleanup()
{
    TestSupport::closeScreens();
    m_window.reset();
    QApplication::processEvents();
}

SaleProduct *TestOpenScreens::openSale()
{
    return show(new SaleProduct(SaleProduct::RetailSale, m_window.get()));
}

void TestOpenScreens::holdSoap(SaleProduct *sale, const QString &quantity)
{
    activate(sale);
    goTo(sale, 0, SaleModel::Product);
    scan(QStringLiteral("111"));
    typeQuantity(sale, quantity);
}

void TestOpenScreens::typeQuantity(SaleProduct *sale, const QString &quantity)
{
    activate(sale);
    goTo(sale, 0, SaleModel::Quantity);
    for (const QChar c : quantity) {
        QWidget *target = focused();
        QVERIFY(target);
        QTest::keyClick(target, c.toLatin1());
    }
    press(Qt::Key_Return);
}

bool TestOpenScreens::save(SaleProduct *sale, DialogAnswerer &answers)
{
    activate(sale);
    goTo(sale, 0, SaleModel::Product);
    const int asked = answers.titles.count(SAVE_QUESTION);
    answers.answer(SAVE_QUESTION, Qt::Key_S);
    press(Qt::Key_S, Qt::ControlModifier);
    if (answers.titles.count(SAVE_QUESTION) != asked + 1)
        qWarning("the save was not asked for");
    return sale->model()->rowAt(0).itemName.isEmpty();
}

qint64 TestOpenScreens::pendingSale() const
{
    return Transaction::instance()->pendingSaleQuantity(m_soap.item.ID, m_soap.stock.ID);
}

// Sale A holds 8 of the lot of 10. A second sale screen B opens, perhaps
// takes a piece of the same lot, and goes: closed, discarded, or saved. A
// still holds its 8, so raising A's line to 12 is refused and A's bill of 8
// leaves the lot at what B left, less 8.
void TestOpenScreens::secondSaleLeavesTheFirstOnesReservation_data()
{
    QTest::addColumn<bool>("stored");    // B is a stored bill of 1 opened to be changed
    QTest::addColumn<QString>("bTakes");  // what B's line of the lot holds; empty: no line
    QTest::addColumn<QString>("bEnds");   // "close", "discard" or "save"
    QTest::addColumn<QString>("lotAfterB");

    QTest::newRow("new bill closed") << false << QString() << "close" << "10";
    QTest::newRow("stored bill opened and closed") << true << QString() << "close" << "9";
    QTest::newRow("stored bill raised and closed") << true << "2" << "close" << "9";
    QTest::newRow("picked and discarded") << false << "1" << "discard" << "10";
    QTest::newRow("picked and saved") << false << "1" << "save" << "9";
}

void TestOpenScreens::secondSaleLeavesTheFirstOnesReservation()
{
    QFETCH(bool, stored);
    QFETCH(QString, bTakes);
    QFETCH(QString, bEnds);
    QFETCH(QString, lotAfterB);

    if (stored)
        QVERIFY(Transaction::instance()->postRetailSale({Fixtures::itemLine(m_soap, "1", "100")}, "100", "0", "0",
                                                        "0", "RS-1", -1, Clock::now().toMSecsSinceEpoch(), "",
                                                        TaxMode::EXCLUSIVE));
    DialogAnswerer answers;
    SaleProduct *a = openSale();
    holdSoap(a, QStringLiteral("8"));
    QCOMPARE(pendingSale(), qint64(8));

    QPointer<SaleProduct> b =
        stored ? show(SaleProduct::openStoredBill(storedBill(QStringLiteral("RS-1"), TransactionType::RETAIL_SALE),
                                                  SaleProduct::ModifySale, m_window.get()))
               : openSale();
    if (!bTakes.isEmpty()) {
        if (stored)
            typeQuantity(b, bTakes);
        else
            holdSoap(b, bTakes);
        // B's own share is on top of A's: 8 + 1 (a stored line holds only
        // its change, 2 - 1).
        QCOMPARE(pendingSale(), qint64(9));
    }
    if (bEnds == "save") {
        QVERIFY2(save(b, answers), qPrintable(toasts()));
        b->close();
    } else if (bEnds == "discard") {
        answers.answer(DISCARD_QUESTION, Qt::Key_Y);
        press(Qt::Key_Escape);
        QCOMPARE(b->model()->rowAt(0).itemName, QString());
        b->close();
    } else {
        b->close();
    }
    QTRY_VERIFY(!b);
    QCOMPARE(lotBalance(m_path, m_soap.stock.ID), lotAfterB);

    // A's 8 is still held: the pickers offer only the rest, and A's line may
    // not rise past the lot.
    QCOMPARE(pendingSale(), qint64(8));
    QCOMPARE(Transaction::instance()->availableQuantity(m_soap.item.ID, m_soap.stock.ID),
             lotAfterB.toLongLong() - 8);
    typeQuantity(a, QStringLiteral("12"));
    QCOMPARE(cell(a, 0, SaleModel::Quantity), QStringLiteral("8"));
    QCOMPARE(pendingSale(), qint64(8));
    // The line takes what the lot still has for it.
    typeQuantity(a, QStringLiteral("7"));
    QCOMPARE(cell(a, 0, SaleModel::Quantity), QStringLiteral("7"));
    typeQuantity(a, QStringLiteral("8"));
    QCOMPARE(cell(a, 0, SaleModel::Quantity), QStringLiteral("8"));

    QVERIFY2(save(a, answers), qPrintable(toasts()));
    QCOMPARE(lotBalance(m_path, m_soap.stock.ID), QString::number(lotAfterB.toLongLong() - 8));
    QCOMPARE(pendingSale(), qint64(0));
}

// With A holding 8, B's line of the same lot may take only the 2 left; B
// saves them, and A's 8 then leaves the lot at 0.
void TestOpenScreens::secondSaleSeesWhatTheFirstHolds()
{
    DialogAnswerer answers;
    SaleProduct *a = openSale();
    holdSoap(a, QStringLiteral("8"));
    SaleProduct *b = openSale();
    holdSoap(b, QStringLiteral("1"));
    QCOMPARE(pendingSale(), qint64(9));
    typeQuantity(b, QStringLiteral("5"));
    QCOMPARE(cell(b, 0, SaleModel::Quantity), QStringLiteral("1"));
    typeQuantity(b, QStringLiteral("2"));
    QCOMPARE(cell(b, 0, SaleModel::Quantity), QStringLiteral("2"));
    QVERIFY2(save(b, answers), qPrintable(toasts()));
    QCOMPARE(lotBalance(m_path, m_soap.stock.ID), QStringLiteral("8"));
    // B is cleared for its next bill; A's figures are as they were.
    QCOMPARE(pendingSale(), qint64(8));
    QCOMPARE(Transaction::instance()->availableQuantity(m_soap.item.ID, m_soap.stock.ID), qint64(0));

    // A opened showing RS-1, which B's bill took: A's is stored as RS-2.
    QVERIFY2(save(a, answers), qPrintable(toasts()));
    QCOMPARE(lotBalance(m_path, m_soap.stock.ID), QStringLiteral("0"));
    QCOMPARE(value(m_path, "SELECT STOCK_COUNT FROM STOCK_TRANSACTIONS WHERE ENTRY_NO = 'RS-2'"), QStringLiteral("-8"));
    QCOMPARE(a->billNumber(), QStringLiteral("RS-3"));
}

// The screens check first; when the lot was sold meanwhile by a save that
// did not see A's reservation, the posting itself refuses A's bill with the
// reason, and A keeps its bill.
void TestOpenScreens::lotSoldElsewhereMeanwhileRefusesTheSave()
{
    DialogAnswerer answers;
    SaleProduct *a = openSale();
    holdSoap(a, QStringLiteral("8"));
    QVERIFY(Transaction::instance()->postRetailSale({Fixtures::itemLine(m_soap, "5", "500")}, "500", "0", "0", "0",
                                                    "RS-1", -1, Clock::now().toMSecsSinceEpoch(), "",
                                                    TaxMode::EXCLUSIVE));
    QVERIFY(!save(a, answers));
    // The reason stays up longer than the short "Sale Failed" above it.
    const QStringList reasons = TestSupport::toastTexts(1).filter(QStringLiteral("Not enough stock of SOAP"));
    QCOMPARE(reasons.size(), 1);
    QVERIFY2(reasons.first().contains(QStringLiteral("would be left at -3")), qPrintable(reasons.first()));
    QCOMPARE(lotBalance(m_path, m_soap.stock.ID), QStringLiteral("5"));
    QCOMPARE(value(m_path, "SELECT COUNT(*) FROM ACCOUNT_TRANSACTIONS WHERE ENTRY_NO = 'RS-2'"), QStringLiteral("0"));
    QCOMPARE(value(m_path, "SELECT COUNT(*) FROM STOCK_TRANSACTIONS WHERE ENTRY_NO = 'RS-2'"), QStringLiteral("0"));
    QCOMPARE(cell(a, 0, SaleModel::Quantity), QStringLiteral("8"));
    QCOMPARE(pendingSale(), qint64(8));
}

// A purchase and a sale of the same lot: each side's table keeps the
// other's figures when one screen saves or closes.
void TestOpenScreens::saleAndPurchaseOfOneLot()
{
    DialogAnswerer answers;
    SaleProduct *sale = openSale();
    holdSoap(sale, QStringLiteral("3"));
    QPointer<PurchaseProduct> purchase = show(new PurchaseProduct(PurchaseProduct::NewPurchase, m_window.get()));
    purchase->grid()->setFocus();
    purchase->grid()->setCurrentIndex(purchase->model()->index(0, PurchaseModel::Product));
    scan(QStringLiteral("111"));
    purchase->grid()->setCurrentIndex(purchase->model()->index(0, PurchaseModel::Quantity));
    typeAndEnter(QStringLiteral("5"));
    Transaction *t = Transaction::instance();
    QCOMPARE(t->pendingPurchaseQuantity(m_soap.item.ID, m_soap.stock.ID), qint64(5));
    QCOMPARE(pendingSale(), qint64(3));

    purchase->close();
    QTRY_VERIFY(!purchase);
    QCOMPARE(t->pendingPurchaseQuantity(m_soap.item.ID, m_soap.stock.ID), qint64(0));
    QCOMPARE(pendingSale(), qint64(3));

    purchase = show(new PurchaseProduct(PurchaseProduct::NewPurchase, m_window.get()));
    purchase->grid()->setFocus();
    purchase->grid()->setCurrentIndex(purchase->model()->index(0, PurchaseModel::Product));
    scan(QStringLiteral("111"));
    QCOMPARE(t->pendingPurchaseQuantity(m_soap.item.ID, m_soap.stock.ID), qint64(1));
    QPointer<SaleProduct> closing = sale;
    sale->close();
    QTRY_VERIFY(!closing);
    QCOMPARE(pendingSale(), qint64(0));
    QCOMPARE(t->pendingPurchaseQuantity(m_soap.item.ID, m_soap.stock.ID), qint64(1));
}

PurchaseReturnEntry *TestOpenScreens::openReturnOfSoap()
{
    auto *giveBack = show(new PurchaseReturnEntry(PurchaseReturnEntry::LedgerWise, m_window.get()));
    giveBack->slotLedgerSelected(PurchaseTest::makeSupplier());
    activate(giveBack);
    PurchaseTest::goTo(giveBack, 0, PurchaseReturnModel::Product);
    scan(QStringLiteral("111"));
    return giveBack;
}

void TestOpenScreens::typeReturnQuantity(PurchaseReturnEntry *giveBack, const QString &quantity, int key)
{
    activate(giveBack);
    PurchaseTest::goTo(giveBack, 0, PurchaseReturnModel::Quantity);
    for (const QChar c : quantity) {
        QWidget *target = focused();
        QVERIFY(target);
        QTest::keyClick(target, c.toLatin1());
    }
    press(Qt::Key(key));
}

// A sale holds 8 of the lot of 10: a purchase return of the same lot takes
// 1 and 2, but 5 is refused where it was typed, with the sale grid's
// message, the cell keeping its value and the cursor. The return's 2 saved,
// the sale's 8 leave the lot at 0.
void TestOpenScreens::purchaseReturnSeesWhatTheSaleHolds_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Tab") << int(Qt::Key_Tab);
}

void TestOpenScreens::purchaseReturnSeesWhatTheSaleHolds()
{
    QFETCH(int, key);
    DialogAnswerer answers;
    SaleProduct *sale = openSale();
    holdSoap(sale, QStringLiteral("8"));
    PurchaseReturnEntry *giveBack = openReturnOfSoap();
    QCOMPARE(PurchaseTest::cell(giveBack, 0, PurchaseReturnModel::Quantity), QStringLiteral("1"));
    QCOMPARE(pendingSale(), qint64(9));

    typeReturnQuantity(giveBack, QStringLiteral("5"), key);
    QCOMPARE(TestSupport::toastTexts(1), QStringList{OVER_STOCK});
    QCOMPARE(PurchaseTest::cell(giveBack, 0, PurchaseReturnModel::Quantity), QStringLiteral("1"));
    QCOMPARE(PurchaseTest::currentCell(giveBack), QPoint(PurchaseReturnModel::Quantity, 0));
    QCOMPARE(focused(), static_cast<QWidget *>(giveBack->grid()));
    QCOMPARE(pendingSale(), qint64(9));
    TestSupport::closeToasts();
    typeReturnQuantity(giveBack, QStringLiteral("2"));
    QCOMPARE(PurchaseTest::cell(giveBack, 0, PurchaseReturnModel::Quantity), QStringLiteral("2"));
    QVERIFY(TestSupport::toastTexts(1).isEmpty());
    QCOMPARE(pendingSale(), qint64(10));

    // Nor may the sale take what the return holds.
    typeQuantity(sale, QStringLiteral("9"));
    QCOMPARE(cell(sale, 0, SaleModel::Quantity), QStringLiteral("8"));
    TestSupport::closeToasts();

    activate(giveBack);
    answers.answer(RETURN_SAVE_QUESTION, Qt::Key_S);
    press(Qt::Key_S, Qt::ControlModifier);
    QVERIFY2(TestSupport::toastTexts(0).contains(QStringLiteral("Return Successful")), qPrintable(toasts()));
    QCOMPARE(value(m_path, "SELECT STOCK_COUNT FROM STOCK_TRANSACTIONS WHERE ENTRY_NO = 'P/R-1'"),
             QStringLiteral("-2"));
    QCOMPARE(pendingSale(), qint64(8));
    QVERIFY2(save(sale, answers), qPrintable(toasts()));
    QCOMPARE(lotBalance(m_path, m_soap.stock.ID), QStringLiteral("0"));
    QCOMPARE(pendingSale(), qint64(0));
}

// A purchase return holds 8 of the lot of 10: a sale of the same lot takes
// 1, and 5 is refused where it was typed. However the return goes (saved,
// closed, cleared, its line deleted) it gives back exactly its 8, and the
// sale may then take what the lot has.
void TestOpenScreens::saleSeesWhatThePurchaseReturnHolds_data()
{
    QTest::addColumn<QString>("returnEnds");
    QTest::addColumn<qint64>("lotAfter");
    QTest::newRow("saved") << "save" << qint64(2);
    QTest::newRow("closed") << "close" << qint64(10);
    QTest::newRow("cleared") << "discard" << qint64(10);
    QTest::newRow("line deleted") << "delete" << qint64(10);
}

void TestOpenScreens::saleSeesWhatThePurchaseReturnHolds()
{
    QFETCH(QString, returnEnds);
    QFETCH(qint64, lotAfter);
    DialogAnswerer answers;
    QPointer<PurchaseReturnEntry> giveBack = openReturnOfSoap();
    typeReturnQuantity(giveBack, QStringLiteral("8"));
    QCOMPARE(pendingSale(), qint64(8));
    SaleProduct *sale = openSale();
    holdSoap(sale, QStringLiteral("5"));
    QCOMPARE(TestSupport::toastTexts(1), QStringList{OVER_STOCK});
    QCOMPARE(cell(sale, 0, SaleModel::Quantity), QStringLiteral("1"));
    QCOMPARE(currentCell(sale), QPoint(SaleModel::Quantity, 0));
    QCOMPARE(pendingSale(), qint64(9));
    TestSupport::closeToasts();

    activate(giveBack);
    if (returnEnds == "save") {
        answers.answer(RETURN_SAVE_QUESTION, Qt::Key_S);
        press(Qt::Key_S, Qt::ControlModifier);
        QVERIFY2(TestSupport::toastTexts(0).contains(QStringLiteral("Return Successful")), qPrintable(toasts()));
    } else if (returnEnds == "close") {
        giveBack->close();
        QTRY_VERIFY(!giveBack);
    } else if (returnEnds == "discard") {
        answers.answer(RETURN_DISCARD_QUESTION, Qt::Key_Y);
        press(Qt::Key_Escape);
        QCOMPARE(PurchaseTest::cell(giveBack.data(), 0, PurchaseReturnModel::Product), QString());
    } else {
        PurchaseTest::goTo(giveBack.data(), 0, PurchaseReturnModel::Product);
        press(Qt::Key_Delete);
        QCOMPARE(PurchaseTest::cell(giveBack.data(), 0, PurchaseReturnModel::Product), QString());
    }
    QCOMPARE(lotBalance(m_path, m_soap.stock.ID), QString::number(lotAfter));
    QCOMPARE(pendingSale(), qint64(1));

    typeQuantity(sale, QString::number(lotAfter + 1));
    QCOMPARE(cell(sale, 0, SaleModel::Quantity), QStringLiteral("1"));
    typeQuantity(sale, QString::number(lotAfter));
    QCOMPARE(cell(sale, 0, SaleModel::Quantity), QString::number(lotAfter));
    QCOMPARE(pendingSale(), lotAfter);
}

VORNDAL_TEST_MAIN_WIDGETS(TestOpenScreens)

#include "tst_openscreens.moc"
