/*
 * Opens each of three stored-document editors by keyboard, lowers an inward quantity from 10 to 5
 * and presses Ctrl+S, checking that the refusal comes as toasts while the screen, its typed value
 * and the database stay as they were. Every test builds the same history: init makes SOAP with an
 * empty lot, the test brings 10 in by its own route, and sellEight sells 8 and only then turns
 * negative stock off. A database dump taken before the editor opens is compared with one taken
 * after, and the screen is watched through a QPointer and a QSignalSpy.
 */
#include "BalanceChecker.h"
#include "LineEdit.h"
#include "ModifyStock.h"
#include "PurchaseTestSupport.h"
#include "ScreenShots.h"
#include "StockRecipient.h"
#include "StockTestSupport.h"

#include <QSignalSpy>

using DocumentTest::press;
using DocumentTest::typeAndEnter;
using TestSupport::DialogAnswerer;

namespace {

// Every test ends at the same figure: the lot starts at 0, gets 10 in and loses 8 to the sale, and
// the 10 lowered to 5 gives 0 + 5 - 8 = -3, so one exact text serves all three.
const QString REASON = QStringLiteral("Not enough stock of SOAP (barcode 111): the lot would be left at -3");

bool toastShown(const QString &text)
{
    // QStringList::contains matches whole entries, so the text must equal one toast exactly, not
    // merely appear inside one.
    return TestSupport::toastTexts(1).contains(text);
}

} // namespace

// With "Enable Negative Stock" off, a stored document that brought goods
// in may not be lowered below what was sold of them since, nor a lot's
// opening: the screen says why in words the operator knows, keeps what was
// typed and stays open, and nothing is written. SOAP's lot (barcode 111)
// starts at 0; 10 come in on 3 June and a retail sale takes 8 on 6 June.
class TestLotFloorScreens : public QObject
{
    Q_OBJECT

private slots:
    // QSignalSpy keeps signal arguments as QVariant, so the list type is registered once for the
    // whole run before any spy is made.
    void initTestCase();
    void init();
    void cleanup();

    void loweredPurchaseIsRefused();
    void loweredStockRecipientIsRefused();
    void loweredOpeningIsRefused();

private:
    void sellEight();

    QString m_path;
    std::unique_ptr<QWidget> m_window;
    Fixtures::ItemFixture m_soap;
};

void TestLotFloorScreens::initTestCase()
{
    qRegisterMetaType<QList<TransactionItemDelegate>>();
}

void TestLotFloorScreens::init()
{
    // Each test gets a fresh year; m_path names its database for the balance and dump checks.
    m_path = DocumentTest::openYear();
    // The third argument leaves SOAP's lot at 0, so the only stock is what each test brings in.
    m_soap = DocumentTest::makeSaleItem(QStringLiteral("SOAP"), QStringLiteral("111"), QStringLiteral("0"));
    m_window = DocumentTest::mainWindowStandIn();
}

void TestLotFloorScreens::cleanup()
{
    // Screens are closed while their parent window still exists; only then is the window
    // destroyed, and pending events run before the next init.
    TestSupport::closeScreens();
    m_window.reset();
    QApplication::processEvents();
}

void TestLotFloorScreens::sellEight()
{
    QVERIFY(Transaction::instance()->postRetailSale({Fixtures::itemLine(m_soap, "8", "800.00")}, "800.00", "0.00",
                                                    "0.00", "0.00", "RS-1", -1,
                                                    TestSupport::indiaTime(2024, 6, 6, 10).toMSecsSinceEpoch(), "",
                                                    TaxMode::INCLUSIVE));
    // Confirms 10 - 8 = 2 before the refusal is tried; the switch goes off only after the sale is
    // posted, so only the later edits are made under it.
    QCOMPARE(DocumentTest::lotBalance(m_path, m_soap.stock.ID), QStringLiteral("2"));
    DocumentTest::setSwitch(SettingKey::ENABLE_NEGATIVE_STOCK, Flag::FALSE_TEXT);
}

void TestLotFloorScreens::loweredPurchaseIsRefused()
{
    const LedgerDelegate supplier = PurchaseTest::makeSupplier();
    PurchaseTest::postPurchase("P/E-1", supplier, {{m_soap, "10", "", ""}});
    sellEight();
    // Snapshot of the whole database, compared at the end to prove the refused save wrote nothing.
    const QString before = DatabaseProbe::dump(m_path);

    PurchaseProduct *purchase = DocumentTest::show(PurchaseProduct::openStoredBill(
        DocumentTest::storedBill("P/E-1", TransactionType::PURCHASE), PurchaseProduct::ModifyPurchase, m_window.get()));
    // The QPointer turns null if the screen is deleted, so the later check catches a screen that
    // closed itself.
    QPointer<PurchaseProduct> alive(purchase);
    QSignalSpy modified(purchase, &PurchaseProduct::signalPurchaseModified);
    PurchaseTest::goTo(purchase, 0, PurchaseModel::Quantity);
    typeAndEnter(QStringLiteral("5"));
    // The answerer must be armed before Ctrl+S, since the confirmation is asked during that key
    // press; S chooses the save.
    DialogAnswerer answers;
    answers.answer(QStringLiteral("MODIFY PRODUCT"), Qt::Key_S);
    press(Qt::Key_S, Qt::ControlModifier);

    // QTRY_VERIFY polls until the failure toast shows; the reason is then checked on its own, with
    // every toast listed if it is missing.
    QTRY_VERIFY(toastShown(QStringLiteral("Modification Failed")));
    QVERIFY2(toastShown(REASON), qPrintable(TestSupport::toastTexts(1).join(" | ")));
    TestSupport::saveScreenshots(purchase, QStringLiteral("lot_floor_purchase"));
    QVERIFY(alive && purchase->isVisible());
    QCOMPARE(modified.count(), 0);
    // The typed 5 must survive the refusal; trimmed() drops any padding the grid puts around the
    // number.
    QCOMPARE(PurchaseTest::cell(purchase, 0, PurchaseModel::Quantity).trimmed(), QStringLiteral("5"));
    QCOMPARE(DatabaseProbe::dump(m_path), before);
    QVERIFY(CustomPrintManager::instance()->capturedJobs().isEmpty());
}

void TestLotFloorScreens::loweredStockRecipientIsRefused()
{
    const LedgerDelegate party = Fixtures::makeLedger(QStringLiteral("RAVI KUMAR"), LedgerGroupName::EMPLOYEE_ACCOUNT);
    // Here the 10 come in through a stock recipient rather than a purchase, dated 3 June so the 6
    // June sale follows it.
    QVERIFY(Transaction::instance()->postStockRecipient(party, {Fixtures::itemLine(m_soap, "10", "800.00")}, "800.00",
                                                        "SR-1", QStringLiteral("returned"),
                                                        TestSupport::indiaTime(2024, 6, 3, 10).toMSecsSinceEpoch()));
    sellEight();
    const QString before = DatabaseProbe::dump(m_path);

    StockRecipient *recipient = StockTest::showScreen(StockRecipient::openStoredDocument(
        DocumentTest::storedBill("SR-1", TransactionType::STOCK_RECIPIENT), m_window.get()));
    QPointer<StockRecipient> alive(recipient);
    QSignalSpy modified(recipient, &StockRecipient::signalStockRecipientModified);
    StockTest::goTo(recipient, 0, StockGridModel::Quantity);
    typeAndEnter(QStringLiteral("5"));
    DialogAnswerer answers;
    answers.answer(QStringLiteral("MODIFY STOCK RECIPIENT"), Qt::Key_S);
    press(Qt::Key_S, Qt::ControlModifier);

    QTRY_VERIFY(toastShown(QStringLiteral("Modification Failed")));
    QVERIFY2(toastShown(REASON), qPrintable(TestSupport::toastTexts(1).join(" | ")));
    TestSupport::saveScreenshots(recipient, QStringLiteral("lot_floor_stock_recipient"));
    QVERIFY(alive && recipient->isVisible());
    QCOMPARE(modified.count(), 0);
    QCOMPARE(StockTest::cell(recipient, 0, StockGridModel::Quantity), QStringLiteral("5"));
    QCOMPARE(DatabaseProbe::dump(m_path), before);
    QVERIFY(CustomPrintManager::instance()->capturedJobs().isEmpty());
}

// "MODIFY OPENING" of a lot whose opening of 10 was sold down to 2.
void TestLotFloorScreens::loweredOpeningIsRefused()
{
    // Sets the lot's opening to 10, so the sale leaves 2 and an opening of 5 would leave -3.
    QVERIFY(Transaction::instance()->modifyStockOpening(m_soap.stock.ID, "10", "10"));
    sellEight();
    const QString before = DatabaseProbe::dump(m_path);

    auto *editor = DocumentTest::show(new ModifyStock(DBProducts::instance()->itemStockById(m_soap.stock.ID),
                                                      m_window.get()));
    QPointer<ModifyStock> alive(editor);
    QSignalSpy modified(editor, &ModifyStock::signalStockModified);
    // Waits until the editor has put focus on the opening field, so the keys below reach it.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(editor->openingField()));
    // Selecting first makes the typed 5 replace the 10 instead of being appended to it.
    editor->openingField()->selectAll();
    QTest::keyClicks(editor->openingField(), QStringLiteral("5"));
    press(Qt::Key_S, Qt::ControlModifier);

    QTRY_VERIFY(toastShown(QStringLiteral("Modification Failed")));
    QVERIFY2(toastShown(REASON), qPrintable(TestSupport::toastTexts(1).join(" | ")));
    TestSupport::saveScreenshots(editor, QStringLiteral("lot_floor_opening"));
    QVERIFY(alive && editor->isVisible());
    QCOMPARE(modified.count(), 0);
    QCOMPARE(editor->openingField()->text(), QStringLiteral("5"));
    QCOMPARE(DatabaseProbe::dump(m_path), before);
    QCOMPARE(DocumentTest::lotBalance(m_path, m_soap.stock.ID), QStringLiteral("2"));
}

VORNDAL_TEST_MAIN_WIDGETS(TestLotFloorScreens)
#include "tst_lotfloorscreens.moc"
