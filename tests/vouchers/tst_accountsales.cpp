/*
 * Checks that stored retail and wholesale sales reopen from the account transaction list and the
 * find-bill popup. init() posts retail bill RS-12 (3 pieces of SOAP, June 3) and wholesale bill
 * WS-1 (2 pieces to RAVI TRADERS, June 4) through postSale(), which builds each line as the sale
 * screen does and posts it through SalePosting. The list tests open a bill by Enter, change its
 * quantity to 4, save it, and check the stored amount, the list's debit column and the running
 * balances. The picker tests open each sale in its return marking and record the signals the list
 * gives, in order.
 */
#include "AccountTransactionModel.h"
#include "AccountTransactionScreeen.h"
#include "BaseTableView.h"
#include "DBLedger.h"
#include "DBProducts.h"
#include "DocumentTestSupport.h"
#include "EntryFigures.h"
#include "HeaderLabel.h"
#include "LineEdit.h"
#include "Money.h"
#include "SaleFigures.h"
#include "SalePosting.h"
#include "ScreenShots.h"
#include "TransactionFilterPopup.h"

#include <QSignalSpy>

using namespace DocumentTest;

namespace {

// Times fall on the given June 2024 day at 10:00 India time, so the picker's expected timestamp
// matches the posting time.
qint64 at(int day)
{
    return TestSupport::indiaTime(2024, 6, day, 10).toMSecsSinceEpoch();
}

// quantity pieces of the item's lot at its sale rate, as the sale screen
// builds the line.
TransactionItemDelegate lineOf(const Fixtures::ItemFixture &fixture, const QString &quantity)
{
    // The lot is read from the database, not from the fixture, so the line carries the stored
    // balance, MRP and rates.
    const ItemStockDelegate lot = DBProducts::instance()->itemStockById(fixture.stock.ID);
    const ItemDelegate &item = fixture.item;
    TransactionItemDelegate line(item.ITEM_NAME, item.ID, lot.BALANCE_STOCK, lot.MRP, item.UNIT_NAME, quantity, "0",
                                 lot.PURCHASE_RATE, lot.SALE_RATE, QString(), QString(), item.IGST, QString(),
                                 item.CGST, item.SGST, lot.ID, lot.PUR_TAX_TYPE, "0", "0");
    // The amount comes from the sale rate and the quantity with no discounts, worked in paise and
    // turned back into money text.
    line.amount = Money::fromPaise(EntryFigures::lineAmountPaise(line.saleRate, line.quantity, "", ""));
    return line;
}

// A bill posted as the sale screen posts it (exclusive): retail without a
// party, wholesale to the party.
void postSale(const QString &billNo, const Fixtures::ItemFixture &item, const QString &quantity, qint64 when,
              const LedgerDelegate &party = LedgerDelegate())
{
    const QList<TransactionItemDelegate> grid = {lineOf(item, quantity)};
    SalePosting::NewBill bill;
    // Only a party with a positive ID makes a wholesale bill; the default party posts a retail
    // bill.
    bill.wholesale = party.ID > 0;
    bill.ledger = party;
    bill.totals = SaleFigures::totals(grid, false);
    bill.billNo = billNo;
    bill.timestamp = when;
    bill.taxType = TaxMode::EXCLUSIVE;
    // A failed posting stops the whole run, since no later check could mean anything.
    if (!SalePosting::postNew(bill))
        qFatal("cannot post the sale %s", qPrintable(billNo));
}

// Makes the screen keyTarget() before showing and activating it. If activation times out, it only
// warns, and the screen is still returned.
template<typename T>
T *showActive(T *screen)
{
    keyTarget() = screen;
    screen->show();
    QApplication::setActiveWindow(screen);
    if (!QTest::qWaitForWindowActive(screen))
        qWarning("the screen did not become active");
    return screen;
}

} // namespace

// Stored sales reopened from the account views and the find-bill popup:
// the sale screen on the stored bill, its saved change reloading the list;
// and the sale return's bill pickers handing back the lines marked in the
// sale screen's return marking.
class TestAccountSales : public QObject
{
    Q_OBJECT

private:
    QString m_path;
    std::unique_ptr<QWidget> m_window;
    Fixtures::ItemFixture m_soap;
    LedgerDelegate m_party;

    // The kind is compared as well because one bill number has several rows, e.g. RS-12's bill row
    // and its "Taxes" row on the GST ledger.
    static void goToEntry(AccountTransactionScreeen *list, const QString &entryNo, const QString &kind)
    {
        for (int row = 0; row < list->model()->rowCount(); ++row) {
            const AccountTransactionDelegate r = list->model()->rowInfo(list->model()->index(row, 0));
            if (r.ENTRY_NO == entryNo && r.TRANSACTION_TYPE == kind) {
                list->view()->setCurrentIndex(list->model()->index(row, 0));
                return;
            }
        }
        QFAIL(qPrintable(QStringLiteral("no row %1 of kind %2").arg(entryNo, kind)));
    }

    // Null when no visible screen of that title is a SaleProduct; otherwise the screen is shown
    // and made active.
    static SaleProduct *openSale(const QString &title)
    {
        auto *sale = qobject_cast<SaleProduct *>(TestSupport::visibleScreen(title));
        return sale ? showActive(sale) : nullptr;
    }

private slots:
    void initTestCase()
    {
        qRegisterMetaType<QList<TransactionItemDelegate>>();
        QApplication::setQuitOnLastWindowClosed(false);
    }

    void init()
    {
        m_path = openYear();
        m_soap = makeSaleItem(QStringLiteral("SOAP"), QStringLiteral("111"), QStringLiteral("50"));
        // A sundry debtor, so the wholesale bill and its picker have a party.
        m_party = Fixtures::makeLedger(QStringLiteral("RAVI TRADERS"), LedgerGroupName::SUNDRY_DEBTORS);
        m_window = mainWindowStandIn();
        // RS-12 and WS-1 fall on different days, which the picker rows use as their expected
        // timestamps.
        postSale(QStringLiteral("RS-12"), m_soap, QStringLiteral("3"), at(3));
        postSale(QStringLiteral("WS-1"), m_soap, QStringLiteral("2"), at(4), m_party);
    }

    void cleanup()
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (qobject_cast<Screen *>(w) && w->isVisible())
                w->close();
        }
        TestSupport::closeToasts();
        m_window.reset();
        QApplication::processEvents();
    }

    void listOpensTheSale_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<qint64>("ledgerId");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("party");
        // A ledgerId of -1 gives no ledger; the party column is what the sale's name field should
        // show.
        QTest::newRow("retail sales") << int(AccountTransactionModes::RetailSales) << qint64(-1) << "RS-12"
                                      << "RetailSale" << "CASH";
        QTest::newRow("wholesale bills") << int(AccountTransactionModes::WholeSales) << qint64(-1) << "WS-1"
                                         << "WholeSale" << "RAVI TRADERS";
        QTest::newRow("all sales") << int(AccountTransactionModes::AllSales) << qint64(-1) << "WS-1" << "WholeSale"
                                   << "RAVI TRADERS";
        // Ledger 2 is listed with its own rows, and the row picked is RS-12's tax row, which still
        // opens the whole retail bill.
        QTest::newRow("the GST ledger's tax row") << int(AccountTransactionModes::LedgerTransactions) << qint64(2)
                                                  << "RS-12" << "Taxes" << "CASH";
    }

    // Enter on the row opens "MODIFY SALE ENTRY" on the stored bill; a
    // quantity changed and saved reloads the list with the new amount.
    void listOpensTheSale()
    {
        QFETCH(int, mode);
        QFETCH(qint64, ledgerId);
        QFETCH(QString, entry);
        QFETCH(QString, kind);
        QFETCH(QString, party);
        // The ledger is read from the database only for a positive ID, so the list mode alone
        // chooses the rows.
        const LedgerDelegate ledger = ledgerId > 0 ? DBLedger::instance()->ledgerById(ledgerId) : LedgerDelegate();
        auto *list = showActive(new AccountTransactionScreeen(mode, ledger, m_window.get()));
        QSignalSpy modified(list, &AccountTransactionScreeen::signalTransactionsModified);
        // Fails the test when the row of that number and kind is missing.
        goToEntry(list, entry, kind);
        QTest::keyClick(list->view(), Qt::Key_Return);
        QPointer<SaleProduct> sale = openSale(QStringLiteral("MODIFY SALE ENTRY"));
        QVERIFY(sale);
        // The list parents the sale, so the saved change reloads this list.
        QCOMPARE(sale->parentWidget(), list);
        QCOMPARE(sale->billNumber(), entry);
        QCOMPARE(sale->model()->rowCount() > 0, true);
        QCOMPARE(cell(sale, 0, SaleModel::Product), QStringLiteral("SOAP"));
        // A wholesale bill shows its party; a retail bill its (here unnamed)
        // customer.
        QCOMPARE(lineField(sale, "name")->text(), party == QLatin1String("CASH") ? QString() : party);
        TestSupport::saveScreenshots(sale, QStringLiteral("accountsales_modify"));

        goTo(sale, 0, SaleModel::Quantity);
        typeAndEnter(QStringLiteral("4"));
        // Armed before Ctrl+S, since the "MODIFY SALE" dialog comes up during that key press.
        TestSupport::DialogAnswerer answers;
        answers.answer(QStringLiteral("MODIFY SALE"), Qt::Key_S);
        goTo(sale, 0, SaleModel::Product);
        press(Qt::Key_S, Qt::ControlModifier);
        // The sale closes and is deleted after saving, which clears the QPointer.
        QTRY_VERIFY(!sale);
        QCOMPARE(modified.count(), 1);
        // 4 x 100.00 + 18 % GST.
        const AccountTransactionDelegate stored = storedBill(entry, kind == "Taxes" ? "RetailSale" : kind);
        QCOMPARE(stored.AMOUNT, QStringLiteral("472.00"));
        // The debit column is checked only for the bill's own row; the tax row is left out.
        if (kind != QLatin1String("Taxes")) {
            goToEntry(list, entry, kind);
            QCOMPARE(list->model()->index(list->view()->currentIndex().row(), AccountTransactionModel::DebitColumn)
                         .data()
                         .toString(),
                     QLocale().toCurrencyString(472.0, QStringLiteral(" ")));
        }
        // An empty list means the stored running balances still agree after the change.
        QCOMPARE(Fixtures::runningBalanceErrors(m_path), QStringList());
    }

    // "RS-12" opens "MODIFY SALE ENTRY" for RS-12 over the popup, which
    // stays for the next number.
    void findBillOpensTheSale()
    {
        auto *popup = showActive(new TransactionFilterPopup(m_window.get()));
        QTest::keyClicks(popup->numberField(), QStringLiteral("RS-12"));
        QTest::keyClick(popup->numberField(), Qt::Key_Return);
        QPointer<SaleProduct> sale = openSale(QStringLiteral("MODIFY SALE ENTRY"));
        QVERIFY(sale);
        QCOMPARE(sale->billNumber(), QStringLiteral("RS-12"));
        QCOMPARE(sale->parentWidget(), popup);
        TestSupport::saveScreenshots(sale, QStringLiteral("accountsales_findbill"));
        // Closing the sale must not close the popup under it, which stays for the next number.
        sale->close();
        QTRY_VERIFY(!sale);
        QVERIFY(popup->isVisible());
        showActive(popup);
        // Selecting the old text makes the typed number replace "RS-12" instead of being appended
        // to it.
        popup->numberField()->selectAll();
        QTest::keyClicks(popup->numberField(), QStringLiteral("WS-1"));
        QTest::keyClick(popup->numberField(), Qt::Key_Return);
        sale = openSale(QStringLiteral("MODIFY SALE ENTRY"));
        QVERIFY(sale);
        QCOMPARE(sale->billNumber(), QStringLiteral("WS-1"));
    }

    void salePickers_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<qint64>("when");
        // Each row's timestamp is the time its bill was posted in init(), which the return signal
        // must carry back.
        QTest::newRow("14 retail") << int(AccountTransactionModes::RetailSalePicker) << "RS-12" << at(3);
        QTest::newRow("15 wholesale") << int(AccountTransactionModes::WholeSalePicker) << "WS-1" << at(4);
    }

    // The sale return's picker: the sale opens in its return marking;
    // Ctrl+R marks the line and Ctrl+W gives the receiver the bill, then
    // the marked lines with the sale's time, and the list closes.
    void salePickers()
    {
        QFETCH(int, mode);
        QFETCH(QString, entry);
        QFETCH(qint64, when);
        // The wholesale picker lists the party's bills, so it gets the party; the retail picker
        // gets an empty ledger.
        const LedgerDelegate ledger = mode == AccountTransactionModes::WholeSalePicker ? m_party : LedgerDelegate();
        QPointer<AccountTransactionScreeen> list =
            showActive(new AccountTransactionScreeen(mode, ledger, m_window.get()));
        // Each picker lists only its own bill, so Enter on the current row opens it.
        QCOMPARE(list->model()->rowCount(), 1);
        // The handlers append in arrival order, so the comparison also checks that the bill comes
        // before its lines.
        QStringList heard;
        connect(list, &AccountTransactionScreeen::signalAccountTransactionDetails, this,
                [&heard](const AccountTransactionDelegate &bill) { heard << "bill " + bill.ENTRY_NO; });
        connect(list, &AccountTransactionScreeen::signalSaleReturnItem, this,
                [&heard](const QList<TransactionItemDelegate> &lines, qlonglong timeStamp) {
                    heard << QStringLiteral("%1 x %2 at %3")
                                 .arg(lines.value(0).itemName, lines.value(0).quantity)
                                 .arg(timeStamp);
                });
        QTest::keyClick(list->view(), Qt::Key_Return);
        SaleProduct *picking = openSale(QStringLiteral("SALE ENTRY"));
        QVERIFY(picking);
        QCOMPARE(picking->mode(), mode == AccountTransactionModes::RetailSalePicker ? 3 : 4);
        QCOMPARE(picking->billNumber(), entry);
        goTo(picking, 0, SaleModel::Product);
        press(Qt::Key_R, Qt::ControlModifier);
        TestSupport::saveScreenshots(picking, QStringLiteral("accountsales_picking"));
        press(Qt::Key_W, Qt::ControlModifier);
        // No sale has been returned yet, so the whole quantity is offered: 3 for RS-12, 2 for
        // WS-1.
        const QString quantity = entry == "RS-12" ? QStringLiteral("3") : QStringLiteral("2");
        QCOMPARE(heard, (QStringList{"bill " + entry, QStringLiteral("SOAP x %1 at %2").arg(quantity).arg(when)}));
        // The list closes on its own after handing back the lines; the test waits up to ten
        // seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!list, 10000);
    }
};

VORNDAL_TEST_MAIN_WIDGETS(TestAccountSales)
#include "tst_accountsales.moc"
