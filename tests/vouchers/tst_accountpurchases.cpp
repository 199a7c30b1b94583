/*
 * Checks that stored purchases and purchase returns reopen from the account transaction list and
 * the find-bill popup. Each test starts in init() from a fresh year with a SOAP item, a supplier,
 * purchase P/E-1 of 10 pieces and return P/R-1 of 2 pieces against it. The tests drive the list by
 * keys and find the screen that opens by its title through opened(). The modify tests change a
 * quantity, save with Ctrl+S while a dialog answerer presses S, then check the stored amount, the
 * list's modified signal and the running balances. cleanup() closes whatever is still open, so the
 * next init() starts with no screens.
 */
#include "AccountTransactionModel.h"
#include "AccountTransactionScreeen.h"
#include "BaseTableView.h"
#include "HeaderLabel.h"
#include "LineEdit.h"
#include "PurchaseTestSupport.h"
#include "ScreenShots.h"
#include "TransactionFilterPopup.h"

#include <QSignalSpy>

using namespace PurchaseTest;
using DocumentTest::openYear;
using DocumentTest::storedBill;

// Stored purchases and purchase returns reopened from the account views
// and the find-bill popup: the purchase screen and the return screen on the
// stored document, its saved change reloading the list; and the purchase
// return's bill pickers handing back the lines marked in the purchase's
// return pick-up.
class TestAccountPurchases : public QObject
{
    Q_OBJECT

private:
    // The year file from openYear(), read back by runningBalanceErrors().
    QString m_path;
    std::unique_ptr<QWidget> m_window;
    Fixtures::ItemFixture m_soap;
    LedgerDelegate m_supplier;

    // Makes the first row whose ENTRY_NO matches current. Only the number is compared, so with
    // several rows of one number the earliest row wins.
    static void goToEntry(AccountTransactionScreeen *list, const QString &entryNo)
    {
        for (int row = 0; row < list->model()->rowCount(); ++row) {
            if (list->model()->rowInfo(list->model()->index(row, 0)).ENTRY_NO == entryNo) {
                list->view()->setCurrentIndex(list->model()->index(row, 0));
                return;
            }
        }
        QFAIL(qPrintable(QStringLiteral("no row %1").arg(entryNo)));
    }

    // Finds the visible screen with this title and casts it; qobject_cast yields null when no such
    // screen is open or it is of another type, and then nothing is shown.
    template<typename ScreenType>
    static ScreenType *opened(const QString &title)
    {
        auto *screen = qobject_cast<ScreenType *>(TestSupport::visibleScreen(title));
        return screen ? show(screen) : nullptr;
    }

private slots:
    void initTestCase()
    {
        // Registered so the marked lines can travel through signals and spies as a QVariant.
        qRegisterMetaType<QList<TransactionItemDelegate>>();
        // Without this, closing the last screen would quit the application in the middle of the
        // run.
        QApplication::setQuitOnLastWindowClosed(false);
    }

    void init()
    {
        m_path = openYear();
        m_soap = DocumentTest::makeSaleItem(QStringLiteral("SOAP"), QStringLiteral("111"), QStringLiteral("50"));
        m_supplier = makeSupplier();
        m_window = DocumentTest::mainWindowStandIn();
        // Ten pieces bought, so the return below leaves 8 to pick, as purchasePickers expects.
        postPurchase(QStringLiteral("P/E-1"), m_supplier, {{m_soap, "10", "", ""}});
        postReturn(QStringLiteral("P/R-1"), QStringLiteral("P/E-1"), m_supplier, m_soap, QStringLiteral("2"));
    }

    void cleanup()
    {
        // Only visible Screens are closed; hidden ones and other top-level widgets are left alone.
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (qobject_cast<Screen *>(w) && w->isVisible())
                w->close();
        }
        TestSupport::closeToasts();
        m_window.reset();
        // Lets the closes and deletions queued above run before the next init().
        QApplication::processEvents();
    }

    void listOpensThePurchase_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("ofTheSupplier");
        // An empty LedgerDelegate lists every supplier's purchases; the second row lists only the
        // supplier's ledger rows, so the supplier is passed.
        QTest::newRow("purchases") << int(AccountTransactionModes::Purchases) << false;
        QTest::newRow("the supplier's rows") << int(AccountTransactionModes::LedgerTransactions) << true;
    }

    // Enter on the row opens "MODIFY PURCHASE ENTRY" on the stored purchase
    // with its stored quantity; a quantity changed and saved reloads the
    // list with the new amount.
    void listOpensThePurchase()
    {
        QFETCH(int, mode);
        QFETCH(bool, ofTheSupplier);
        auto *list = show(new AccountTransactionScreeen(mode, ofTheSupplier ? m_supplier : LedgerDelegate(),
                                                        m_window.get()));
        // Counts reloads; one save must give exactly one.
        QSignalSpy modified(list, &AccountTransactionScreeen::signalTransactionsModified);
        goToEntry(list, QStringLiteral("P/E-1"));
        QTest::keyClick(list->view(), Qt::Key_Return);
        QPointer<PurchaseProduct> purchase = opened<PurchaseProduct>(QStringLiteral("MODIFY PURCHASE ENTRY"));
        QVERIFY(purchase);
        QCOMPARE(purchase->mode(), int(PurchaseProduct::ModifyPurchase));
        // The list parents the modify screen, so its saved change reaches this list.
        QCOMPARE(purchase->parentWidget(), list);
        QCOMPARE(purchase->billNumber(), QStringLiteral("P/E-1"));
        QCOMPARE(cell(purchase.data(), 0, PurchaseModel::Quantity), QStringLiteral("10"));
        goTo(purchase.data(), 0, PurchaseModel::Quantity);
        typeAndEnter(QStringLiteral("12"));
        // Armed before Ctrl+S, since the confirmation dialog comes up during that key press.
        TestSupport::DialogAnswerer answers;
        answers.answer(QStringLiteral("MODIFY PRODUCT"), Qt::Key_S);
        press(Qt::Key_S, Qt::ControlModifier);
        // The screen closes and is deleted after the save, which clears the QPointer.
        QTRY_VERIFY(!purchase);
        QCOMPARE(modified.count(), 1);
        // 12 x 80.00 + 18 % GST.
        QCOMPARE(storedBill("P/E-1", TransactionType::PURCHASE).AMOUNT, QStringLiteral("-1132.80"));
        // Purchases are stored negative (-1132.80), yet the list's credit column shows the
        // positive 960 + 172.80 = 1132.80 in the locale's currency format.
        goToEntry(list, QStringLiteral("P/E-1"));
        QCOMPARE(list->model()
                     ->index(list->view()->currentIndex().row(), AccountTransactionModel::CreditColumn)
                     .data()
                     .toString(),
                 QLocale().toCurrencyString(1132.8, QStringLiteral(" ")));
        // An empty list means every stored running balance still agrees after the change.
        QCOMPARE(Fixtures::runningBalanceErrors(m_path), QStringList());
    }

    void listOpensTheReturn()
    {
        auto *list = show(new AccountTransactionScreeen(AccountTransactionModes::PurchaseReturns, LedgerDelegate(),
                                                        m_window.get()));
        QSignalSpy modified(list, &AccountTransactionScreeen::signalTransactionsModified);
        goToEntry(list, QStringLiteral("P/R-1"));
        QTest::keyClick(list->view(), Qt::Key_Return);
        QPointer<PurchaseReturnEntry> giveBack =
            opened<PurchaseReturnEntry>(QStringLiteral("MODIFY PURCHASE RETURN ENTRY"));
        QVERIFY(giveBack);
        QCOMPARE(giveBack->parentWidget(), list);
        QCOMPARE(giveBack->entryNumber(), QStringLiteral("P/R-1"));
        QCOMPARE(cell(giveBack.data(), 0, PurchaseReturnModel::Quantity), QStringLiteral("2"));
        goTo(giveBack.data(), 0, PurchaseReturnModel::Quantity);
        // The return goes from 2 to 3 pieces: 3 x 80.00 = 240.00 plus 18 % (43.20) gives 283.20,
        // stored positive, unlike the purchase.
        typeAndEnter(QStringLiteral("3"));
        TestSupport::DialogAnswerer answers;
        answers.answer(QStringLiteral("MODIFY PRODUCT"), Qt::Key_S);
        press(Qt::Key_S, Qt::ControlModifier);
        QTRY_VERIFY(!giveBack);
        QCOMPARE(modified.count(), 1);
        QCOMPARE(storedBill("P/R-1", TransactionType::PURCHASE_RETURN).AMOUNT, QStringLiteral("283.20"));
        QCOMPARE(Fixtures::runningBalanceErrors(m_path), QStringList());
    }

    void findBillOpensThePurchase()
    {
        // Typing a bill number and pressing Enter opens the stored purchase over the popup, which
        // becomes its parent.
        auto *popup = show(new TransactionFilterPopup(m_window.get()));
        QTest::keyClicks(popup->numberField(), QStringLiteral("P/E-1"));
        QTest::keyClick(popup->numberField(), Qt::Key_Return);
        QPointer<PurchaseProduct> purchase = opened<PurchaseProduct>(QStringLiteral("MODIFY PURCHASE ENTRY"));
        QVERIFY(purchase);
        QCOMPARE(purchase->billNumber(), QStringLiteral("P/E-1"));
        QCOMPARE(purchase->parentWidget(), popup);
    }

    void purchasePickers_data()
    {
        QTest::addColumn<int>("mode");
        // The ledger-wise picker is built with the supplier; the bill-wise picker gets an empty
        // ledger and lists every supplier's purchases.
        QTest::newRow("7 the supplier's purchases") << int(AccountTransactionModes::PurchasePickerLedgerWise);
        QTest::newRow("8 every supplier's purchases") << int(AccountTransactionModes::PurchasePickerBillWise);
    }

    // The purchase opens in its return pick-up with what its return left;
    // Ctrl+R marks the line and Ctrl+W gives the receiver the bill, then the
    // marked lines, and the list closes.
    void purchasePickers()
    {
        QFETCH(int, mode);
        const LedgerDelegate ledger =
            mode == AccountTransactionModes::PurchasePickerLedgerWise ? m_supplier : LedgerDelegate();
        QPointer<AccountTransactionScreeen> list = show(new AccountTransactionScreeen(mode, ledger, m_window.get()));
        // Only P/E-1 is listed here, so Enter on the current row opens that bill.
        QCOMPARE(list->model()->rowCount(), 1);
        // The handlers append in arrival order, so the comparison also checks that the bill comes
        // before its lines.
        QStringList heard;
        connect(list, &AccountTransactionScreeen::signalAccountTransactionDetails, this,
                [&heard](const AccountTransactionDelegate &bill) { heard << "bill " + bill.ENTRY_NO; });
        connect(list, &AccountTransactionScreeen::signalPurchaseReturnItem, this,
                [&heard](const QList<TransactionItemDelegate> &lines) {
                    heard << lines.value(0).itemName + " x " + lines.value(0).quantity;
                });
        QTest::keyClick(list->view(), Qt::Key_Return);
        PurchaseProduct *picking = opened<PurchaseProduct>(QStringLiteral("PURCHASE ENTRY"));
        QVERIFY(picking);
        // The purchase opens in its return pick-up mode, not in its modify mode.
        QCOMPARE(picking->mode(), int(PurchaseProduct::ReturnPicking));
        QCOMPARE(picking->billNumber(), QStringLiteral("P/E-1"));
        goTo(picking, 0, PurchaseModel::Product);
        press(Qt::Key_R, Qt::ControlModifier);
        press(Qt::Key_W, Qt::ControlModifier);
        // 8 pieces are offered: the 10 bought less the 2 that P/R-1 returned.
        QCOMPARE(heard, (QStringList{"bill P/E-1", "SOAP x 8"}));
        // The list closes on its own after handing the lines over; the test waits up to ten
        // seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!list, 10000);
    }
};

VORNDAL_TEST_MAIN_WIDGETS(TestAccountPurchases)
#include "tst_accountpurchases.moc"
