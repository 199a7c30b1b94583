/*
 * Drives the main window the way a user would to open, fill, save and print sale returns, then
 * checks the stored rows, lot balances, party balances and printout that result. Each test sets a
 * return switch, stores the profile and starts its own window. Fixture sales and returns are
 * posted directly through the support helpers before any menu is used, so the screens open over
 * known stock and known bills. Return screens are found among the open widgets, and a list of
 * bills or returns is found as the first visible top-level AccountTransactionScreeen. init pins
 * the clock for a new installation, and cleanup closes the screens and drops the window before it
 * releases that clock.
 */
#include "AccountTransactionModel.h"
#include "AccountTransactionScreeen.h"
#include "AppTestSupport.h"
#include "BaseTableView.h"
#include "BalanceChecker.h"
#include "AppSettings.h"
#include "DateFilter.h"
#include "LedgerMaster.h"
#include "LedgerTableModel.h"
#include "LedgerFigures.h"
#include "MainWindowTestSupport.h"
#include "PrintTestSupport.h"
#include "SaleReturnTestSupport.h"
#include "ScreenShots.h"
#include "SelectionComboBox.h"
#include "StoredSaleBill.h"

#include <QAction>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace SaleReturnTest;

// The sale return screens as the program opens them: the main window's
// menu entries behind their switches, the recent-screens row, retail and
// bill-wise wholesale returns taken from the menu through the list of stored
// sales to their stored rows by keys, and stored returns of both kinds
// changed from their Modify Return lists.
class TestSaleReturnMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void openers_data();
    void openers();
    void recentRowOpensItAgain();
    void retailReturnFromTheMenu();
    void billPickedFromTheListOfSales();
    void billWiseReturnPrintedFromTheListOfWholesaleBills();
    void storedReturnChangedFromTheModifyList_data();
    void storedReturnChangedFromTheModifyList();
    void ledgerWiseReturnKeepsToTheBillsParty_data();
    void ledgerWiseReturnKeepsToTheBillsParty();

private:
    // Every open SaleReturnEntry; after one menu entry the tests expect exactly one.
    QList<SaleReturnEntry *> returnScreens() const;
    // The first visible top-level list of bills or returns, or nullptr while none shows.
    static AccountTransactionScreeen *visibleList();
    // The bill numbers the given list shows, in row order.
    static QStringList entries(AccountTransactionScreeen *list);
    // One colon-joined string per stock row stored for the given return.
    static QStringList stockRows(const AccountTransactionDelegate &bill);
    // Enter on "Name:", the party chosen in the ledger list, then its
    // wholesale bills listed.
    static AccountTransactionScreeen *chooseParty(SaleReturnEntry *screen, const LedgerDelegate &party);

    // Owns the started main window, which parents the screens opened from the menu; it is reset in
    // cleanup only after those screens are closed.
    std::unique_ptr<MainWindow> m_window;
    // Returned by startOnNewInstallation in init and held for the whole test, so the clock stays
    // pinned until cleanup releases it last.
    std::unique_ptr<TestSupport::ClockPin> m_clock;
};

void TestSaleReturnMainWindow::init()
{
    // Each test starts on a new installation, and the returned pin is kept so the time stays fixed
    // until cleanup.
    m_clock = DocumentTest::startOnNewInstallation();
}

void TestSaleReturnMainWindow::cleanup()
{
    // Open screens are closed before the window that parents them is destroyed.
    AppTest::closeScreens();
    // An empty path ends writing printouts to a folder; the bill-wise test points it at a
    // QTemporaryDir that is already removed once that test function returns.
    PrintTarget::setTestOutput(QString(), 600);
    m_window.reset();
    // The clock pin is released after the window, the reverse of the order in which init and the
    // tests create them.
    m_clock.reset();
}

QList<SaleReturnEntry *> TestSaleReturnMainWindow::returnScreens() const
{
    // Each open SaleReturnEntry, in the order TestSupport::openScreens gives them.
    return TestSupport::openScreens<SaleReturnEntry>();
}

AccountTransactionScreeen *TestSaleReturnMainWindow::visibleList()
{
    // Walks all top-level widgets and returns the first visible AccountTransactionScreeen, so a
    // hidden list is skipped; the QTRY_VERIFY calls poll this until a list shows or until it is
    // gone.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *list = qobject_cast<AccountTransactionScreeen *>(w); list && list->isVisible())
            return list;
    }
    return nullptr;
}

// "NAME:count:free:rate:DIS1:amount" of each stock row the return stored.
QStringList TestSaleReturnMainWindow::stockRows(const AccountTransactionDelegate &bill)
{
    QStringList rows;
    // StoredSaleBill::storedLines gives the stock rows stored for the return; each becomes one
    // colon-joined string, so a whole return is compared in a single QCOMPARE. A field stored
    // empty leaves two colons side by side, as the OIL row without a discount shows in the
    // bill-wise test.
    for (const StockTransactionDelegate &row : StoredSaleBill::storedLines(bill))
        rows << QStringList{row.ITEM_NAME, row.STOCK_COUNT, row.FREE_DISCOUNT, row.SALE_RATE, row.DISCOUNT_1, row.AMOUNT}
                    .join(QLatin1Char(':'));
    return rows;
}

QStringList TestSaleReturnMainWindow::entries(AccountTransactionScreeen *list)
{
    QStringList found;
    // Reads the bill number column of every row in the list's model, so a test sees which bills or
    // returns the list offers and in what order.
    for (int row = 0; row < list->model()->rowCount(); ++row)
        found << list->model()->index(row, AccountTransactionModel::BillNoColumn).data().toString();
    return found;
}

// The menu path, the switch and its value, the mode that opens (-1: none)
// and the title the recent-screens list takes.
void TestSaleReturnMainWindow::openers_data()
{
    // Every row expects its menu entry to be present and enabled; only the rows with mode -1
    // expect it to open nothing.
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("switchKey");
    QTest::addColumn<QString>("switchValue");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("title");
    const QString retail = SettingKey::ENABLE_RETAILSALE_RETURN;
    const QString wholesale = SettingKey::ENABLE_WHOLESALE_RETURN;
    const QString retailPath = QStringLiteral("&Transactions > &Sale (Retail) Return > New Return");
    const QString billWise = QStringLiteral("&Transactions > Sale (W&holesale) Return > New Return > &Bill Wise");
    const QString ledgerWise = QStringLiteral("&Transactions > Sale (W&holesale) Return > New Return > &Ledger Wise");
    // Modes are compared as plain ints with SaleReturnEntry::mode(), and the title is what the
    // recent-screens list must then hold.
    QTest::newRow("retail") << retailPath << retail << "TRUE" << 0 << "Retail Sale Return";
    QTest::newRow("bill-wise") << billWise << wholesale << "TRUE" << 1 << "Bill Wise Whole Sale Return";
    QTest::newRow("ledger-wise") << ledgerWise << wholesale << "TRUE" << 2 << "Ledger Wise Whole Sale Return";
    // Only retail and ledger-wise are tried switched off; the bill-wise entry is under the same
    // wholesale switch as ledger-wise.
    QTest::newRow("retail, switched off") << retailPath << retail << "FALSE" << -1 << "";
    QTest::newRow("ledger-wise, switched off") << ledgerWise << wholesale << "FALSE" << -1 << "";
}

void TestSaleReturnMainWindow::openers()
{
    QFETCH(QString, path);
    QFETCH(QString, switchKey);
    QFETCH(QString, switchValue);
    QFETCH(int, mode);
    QFETCH(QString, title);
    // Switch, stored profile and started window come in this order in every test here, so the
    // window starts with the switch already stored.
    AppTest::setSwitch(switchKey, switchValue);
    AppTest::storeProfile();
    m_window = AppTest::startWindow();
    QVERIFY(m_window);
    // The null check comes before isEnabled, so an unknown menu path fails the test instead of
    // being dereferenced.
    QAction *entry = m_window->menuEntry(path);
    QVERIFY(entry && entry->isEnabled());
    entry->trigger();
    const QList<SaleReturnEntry *> opened = returnScreens();
    // A switched-off entry must neither open a return screen nor add a title to the recent-screens
    // list.
    if (mode < 0) {
        QVERIFY(opened.isEmpty());
        QVERIFY(m_window->visitedTitles().isEmpty());
        return;
    }
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened.first()->mode(), mode);
    // A return screen opened from the menu is parented to the main window itself.
    QCOMPARE(opened.first()->parentWidget(), static_cast<QWidget *>(m_window.get()));
    // Exactly one title is recorded, the one openers_data gives for that row.
    QCOMPARE(m_window->visitedTitles(), QStringList{title});
}

void TestSaleReturnMainWindow::recentRowOpensItAgain()
{
    AppTest::setSwitch(SettingKey::ENABLE_WHOLESALE_RETURN, "TRUE");
    AppTest::storeProfile();
    m_window = AppTest::startWindow();
    QVERIFY(m_window);
    // Opening by the title the recent-screens row shows gives the ledger-wise return screen again
    // without going through the menu.
    m_window->openScreenByTitle(QStringLiteral("Ledger Wise Whole Sale Return"));
    QCOMPARE(returnScreens().size(), 1);
    QCOMPARE(returnScreens().first()->mode(), int(SaleReturnEntry::LedgerWiseReturn));
}

// What ./run.sh does once retail returns are switched on: the menu entry,
// the bill's lines marked and handed over, Enter into the grid, Ctrl+S and
// "Save".
void TestSaleReturnMainWindow::retailReturnFromTheMenu()
{
    AppTest::setSwitch(SettingKey::ENABLE_RETAILSALE_RETURN, "TRUE");
    AppTest::storeProfile();
    m_window = AppTest::startWindow();
    QVERIFY(m_window);
    // The bill is picked in the stand-in here; the list of sales is the next
    // test's.
    BillPickerStandIn picker;
    const Fixtures::ItemFixture soap = DocumentTest::makeSaleItem(QStringLiteral("SOAP"), QStringLiteral("111"));
    // The sale of 3 brings the SOAP lot to 7, so the lot held 10 before it.
    picker.bill = postSale("RS-1", {{soap, "3", "", ""}}, true);
    QCOMPARE(DBProducts::instance()->itemStockById(soap.stock.ID).BALANCE_STOCK, QStringLiteral("7"));
    m_window->menuEntry("&Transactions > &Sale (Retail) Return > New Return")->trigger();
    QCOMPARE(returnScreens().size(), 1);
    SaleReturnEntry *screen = returnScreens().first();
    activate(screen);
    // Activating the new return screen asks for a bill exactly once, and the request is not for a
    // wholesale bill.
    QTRY_COMPARE(picker.asked.size(), 1);
    QVERIFY(!picker.asked.first().wholesale);
    // All of the bill's lines are marked and handed over, then the cursor is walked from the
    // header into the grid.
    markAllAndReturn(screen);
    walkIntoGrid(screen);
    goTo(screen, 0, SaleReturnModel::Quantity);
    // The returned quantity is lowered to 2 of the 3 sold.
    typeAndEnter("2");
    // The answerer presses S on the SALE PRODUCT question that Ctrl+S raises and records every
    // question's title; only that one question may come.
    TestSupport::DialogAnswerer answers;
    answers.answer(QStringLiteral("SALE PRODUCT"), Qt::Key_S);
    press(Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(answers.titles, QStringList{"SALE PRODUCT"});
    const AccountTransactionDelegate saved = storedReturn("RS/R-1");
    // Two pieces at 100.00, tax inclusive, give 200.00, and a return is stored with the amount
    // negative.
    QCOMPARE(saved.AMOUNT, QStringLiteral("-200.00"));
    QCOMPARE(saved.TAX_TYPE, TaxMode::INCLUSIVE);
    // The return's party number holds the number of the bill it came from.
    QCOMPARE(saved.PARTY_NO, QStringLiteral("RS-1"));
    // Only the 2 pieces returned go back to the lot: 7 becomes 9.
    QCOMPARE(DBProducts::instance()->itemStockById(soap.stock.ID).BALANCE_STOCK, QStringLiteral("9"));
    // After the save the screen stays open for the next return, with the entry number moved on by
    // one.
    QCOMPARE(screen->entryNumber(), QStringLiteral("RS/R-2"));
    VORNDAL_VERIFY_BALANCES();
}

// The list of stored sales the program opens over a new retail return
// lists retail sales only (not wholesale bills, not earlier returns); Enter
// opens the sale for marking, Ctrl+W hands the lines to the return and the
// list goes.
void TestSaleReturnMainWindow::billPickedFromTheListOfSales()
{
    AppTest::setSwitch(SettingKey::ENABLE_RETAILSALE_RETURN, "TRUE");
    AppTest::storeProfile();
    m_window = AppTest::startWindow();
    QVERIFY(m_window);
    // Checks that the opener under which the list of sales opens is registered once the window has
    // started.
    QVERIFY(ScreenOpeners::isRegistered(OpenerName::SALE_BILL_PICKER));
    const Fixtures::ItemFixture soap = DocumentTest::makeSaleItem(QStringLiteral("SOAP"), QStringLiteral("111"));
    const LedgerDelegate party = Fixtures::makeLedger(QStringLiteral("MEHTA STORES"));
    // Three stored documents: a sale of 3 with 10 % off, a wholesale bill to a party, and an
    // earlier return of 1 against RS-1; of these only RS-1 may be listed.
    postSale("RS-1", {{soap, "3", "", "10"}}, false);
    postSale("WS-1", {{soap, "1", "", ""}}, false, party);
    QVERIFY(Transaction::instance()->postSaleReturn(false, DBLedger::instance()->ledgerById(1),
                                                    {saleLine({soap, "1", "", ""})}, "RS/R-1", "RS-1",
                                                    TestSupport::indiaTime(2024, 6, 4).toMSecsSinceEpoch(), "",
                                                    "118.00", -1, TaxMode::EXCLUSIVE));
    // The lot is read after all fixtures are posted, so the check at the end counts only what this
    // return brings back.
    const qint64 lotBefore = DBProducts::instance()->itemStockById(soap.stock.ID).BALANCE_STOCK.toLongLong();
    m_window->menuEntry("&Transactions > &Sale (Retail) Return > New Return")->trigger();
    QCOMPARE(returnScreens().size(), 1);
    SaleReturnEntry *screen = returnScreens().first();
    activate(screen);
    QTRY_VERIFY(visibleList());
    AccountTransactionScreeen *list = visibleList();
    QCOMPARE(list->mode(), int(AccountTransactionModes::RetailSalePicker));
    // The list is parented to the return screen, not to the main window.
    QCOMPARE(list->parentWidget(), static_cast<QWidget *>(screen));
    QCOMPARE(entries(list), QStringList{"RS-1"});
    TestSupport::saveScreenshots(list, QStringLiteral("salereturn_billpicker"));
    // The QPointer turns null once the list is deleted, which is how the test waits for it to go.
    QPointer<AccountTransactionScreeen> listGuard(list);
    activate(list);
    // Enter on the current, and only, row opens RS-1 for marking.
    QTest::keyClick(list->view(), Qt::Key_Return);
    // RS-1 sold 3, one came back with RS/R-1: 2 are left.
    markAllAndReturn(screen);
    QTRY_VERIFY(!listGuard);
    QCOMPARE(lines(screen), QStringList{"SOAP:2:0"});
    QCOMPARE(field(screen, "partyNo")->text(), QStringLiteral("RS-1"));
    QCOMPARE(screen->taxMode(), TaxMode::EXCLUSIVE);
    walkIntoGrid(screen);
    goTo(screen, 0, SaleReturnModel::Quantity);
    // Typing 3 over a line with only 2 left is not taken: the line stays at 2.
    typeAndEnter("3");
    QCOMPARE(lines(screen).first(), QStringLiteral("SOAP:2:0"));
    TestSupport::DialogAnswerer answers;
    answers.answer(QStringLiteral("SALE PRODUCT"), Qt::Key_S);
    press(Qt::Key_S, Qt::ControlModifier);
    const AccountTransactionDelegate saved = storedReturn("RS/R-2");
    // 2 x 100 less 10 %, 18 % on top.
    QCOMPARE(saved.AMOUNT, QStringLiteral("-212.40"));
    QCOMPARE(saved.TAX_TYPE, TaxMode::EXCLUSIVE);
    QCOMPARE(saved.PARTY_NO, QStringLiteral("RS-1"));
    // A retail return is stored on ledger 1, the same ledger the fixture return uses.
    QCOMPARE(saved.LEDGER_ID, qint64(1));
    // The stored row keeps the rate 100.00, the discount 10 and the line amount -180.00, which is
    // before tax.
    QCOMPARE(stockRows(saved), QStringList{"SOAP:2:0:100.00:10:-180.00"});
    // The lot grows by exactly the 2 pieces returned.
    QCOMPARE(DBProducts::instance()->itemStockById(soap.stock.ID).BALANCE_STOCK, QString::number(lotBefore + 2));
    VORNDAL_VERIFY_BALANCES();
}

// A bill-wise wholesale return from the menu: the list holds every party's
// wholesale bills (no retail sale, no return); Down and Enter open JOSHI's
// bill for marking, the lines come over with the party, one quantity is
// lowered and "P" stores and prints it: the return's row on the party, one
// stock row per lot, the lots and the party's balance moved by it, and its
// own printout.
void TestSaleReturnMainWindow::billWiseReturnPrintedFromTheListOfWholesaleBills()
{
    // The printout is written into this temporary folder and printed at once, so lastPrintedFile
    // names a PDF that still exists while the test runs.
    QTemporaryDir folder;
    PrintTarget::setTestOutput(folder.path(), 600);
    CustomPrintManager::instance()->setJobHandling(CustomPrintManager::JobHandling::PrintAtOnce);
    AppTest::setSwitch(SettingKey::ENABLE_WHOLESALE_RETURN, "TRUE");
    AppTest::storeProfile();
    m_window = AppTest::startWindow();
    QVERIFY(m_window);
    const Fixtures::ItemFixture soap = DocumentTest::makeSaleItem(QStringLiteral("SOAP"), QStringLiteral("111"));
    const Fixtures::ItemFixture oil =
        DocumentTest::makeSaleItem(QStringLiteral("OIL"), QStringLiteral("222"), QStringLiteral("10"), "5");
    const LedgerDelegate mehta = Fixtures::makeLedger(QStringLiteral("MEHTA STORES"));
    const LedgerDelegate joshi = Fixtures::makeLedger(QStringLiteral("JOSHI AGENCIES"));
    postSale("WS-1", {{soap, "1", "", ""}}, false, mehta);
    postSale("RS-1", {{soap, "1", "", ""}}, true);
    postSale("WS-2", {{soap, "3", "1", "10"}, {oil, "2", "", ""}}, false, joshi);
    // WS-1 already has a return, WS/R-1, so this test's return becomes WS/R-2 and its printout
    // must not carry WS/R-1.
    QVERIFY(Transaction::instance()->postSaleReturn(true, mehta, {saleLine({soap, "1", "", ""})}, "WS/R-1", "WS-1",
                                                    TestSupport::indiaTime(2024, 6, 4).toMSecsSinceEpoch(),
                                                    "03/06/2024", "118.00", -1, TaxMode::EXCLUSIVE));
    // Reads a lot's balance as a number so that before and after can be compared by arithmetic.
    const auto lot = [](const Fixtures::ItemFixture &item) {
        return DBProducts::instance()->itemStockById(item.stock.ID).BALANCE_STOCK.toLongLong();
    };
    const qint64 soapBefore = lot(soap);
    const qint64 oilBefore = lot(oil);
    // WS-2: 3 x 100 less 10 % and 18 %, 2 x 100 and 5 %.
    QCOMPARE(LedgerFigures::balancePaise(DBLedger::instance()->ledgerById(joshi.ID)), qint64(52860));

    m_window->menuEntry("&Transactions > Sale (W&holesale) Return > New Return > &Bill Wise")->trigger();
    QCOMPARE(returnScreens().size(), 1);
    SaleReturnEntry *screen = returnScreens().first();
    activate(screen);
    QTRY_VERIFY(visibleList());
    AccountTransactionScreeen *list = visibleList();
    QCOMPARE(list->mode(), int(AccountTransactionModes::WholeSalePicker));
    QCOMPARE(entries(list), QStringList({"WS-1", "WS-2"}));
    QPointer<AccountTransactionScreeen> listGuard(list);
    activate(list);
    // Down moves from WS-1 to the second row, WS-2, before Enter opens it.
    QTest::keyClick(list->view(), Qt::Key_Down);
    QCOMPARE(list->view()->currentIndex().row(), 1);
    QTest::keyClick(list->view(), Qt::Key_Return);
    markAllAndReturn(screen);
    QTRY_VERIFY(!listGuard);
    // SOAP comes over with the bill's free piece: 3 charged and 1 free.
    QCOMPARE(lines(screen), QStringList({"SOAP:3:1", "OIL:2:0"}));
    QCOMPARE(field(screen, "name")->text(), QStringLiteral("JOSHI AGENCIES"));
    QCOMPARE(screen->ledger().ID, joshi.ID);
    QCOMPARE(field(screen, "partyNo")->text(), QStringLiteral("WS-2"));
    QCOMPARE(screen->taxMode(), TaxMode::EXCLUSIVE);

    walkIntoGrid(screen);
    goTo(screen, 0, SaleReturnModel::Quantity);
    // Only SOAP's charged quantity is lowered, from 3 to 2; its free piece stays.
    typeAndEnter("2");
    QCOMPARE(lines(screen).mid(0, 2), QStringList({"SOAP:2:1", "OIL:2:0"}));
    // SOAP 2 x 100 less 10 % = 180.00 with 32.40; OIL 200.00 with 10.00.
    QCOMPARE(SaleReturnTest::figures(screen, {"VALUE OF GOODS:", "GST:", "Bill Value:"}),
             QStringList({"380.00", "42.40", "422.40"}));
    TestSupport::DialogAnswerer answers;
    // P answers the question with the store-and-print choice, so the save also prints.
    answers.answer(QStringLiteral("SALE PRODUCT"), Qt::Key_P);
    press(Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(answers.titles, QStringList{"SALE PRODUCT"});

    const AccountTransactionDelegate saved = storedReturn("WS/R-2");
    QCOMPARE(saved.TRANSACTION_TYPE, TransactionType::WHOLE_SALE_RETURN);
    QCOMPARE(saved.LEDGER_ID, joshi.ID);
    QCOMPARE(saved.AMOUNT, QStringLiteral("-422.40"));
    QCOMPARE(saved.TAX_TYPE, TaxMode::EXCLUSIVE);
    QCOMPARE(saved.PARTY_NO, QStringLiteral("WS-2"));
    QCOMPARE(saved.BILL_DATE, QStringLiteral("03/06/2024"));
    // SOAP's stored count is 3, the 2 charged plus the 1 free, with the free piece also kept in
    // its own field; OIL has no discount, so its DIS1 is empty.
    QCOMPARE(stockRows(saved), QStringList({"SOAP:3:1:100.00:10:-180.00", "OIL:2:0:100.00::-200.00"}));
    // Each lot gains what its stored row counts: 3 of SOAP, free piece included, and 2 of OIL.
    QCOMPARE(lot(soap), soapBefore + 3);
    QCOMPARE(lot(oil), oilBefore + 2);
    // The party's balance falls by the 422.40 returned, 42240 paise, from 52860 to 10620.
    QCOMPARE(LedgerFigures::balancePaise(DBLedger::instance()->ledgerById(joshi.ID)), qint64(52860 - 42240));

    const QString pdf = CustomPrintManager::instance()->lastPrintedFile();
    // An empty name means nothing was printed.
    QVERIFY(!pdf.isEmpty());
    const QString text = PrintTest::pdfWords(pdf);
    QVERIFY2(text.contains("Wholesale Return Invoice"), qPrintable(text));
    // Only the new return's number may appear on its printout.
    QVERIFY2(text.contains("WS/R-2") && !text.contains("WS/R-1"), qPrintable(text));
    QVERIFY2(text.contains("JOSHI AGENCIES") && text.contains("422.40"), qPrintable(text));
    const QStringList faults = PrintTest::layoutFaults(pdf);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));

    // Cleared for the next return, without a party.
    QCOMPARE(screen->entryNumber(), QStringLiteral("WS/R-3"));
    QCOMPARE(field(screen, "name")->text(), QString());
    QCOMPARE(screen->model()->rowCount(), 0);
    VORNDAL_VERIFY_BALANCES();
}

// Modify Return of either kind: the date filter, the list of that kind's
// returns, Enter opens the return in its modify screen; the change saved,
// the screen closes and the list hears of it.
void TestSaleReturnMainWindow::storedReturnChangedFromTheModifyList_data()
{
    QTest::addColumn<bool>("wholesale");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("listMode");
    QTest::newRow("retail") << false << "&Transactions > &Sale (Retail) Return > &Modify Return"
                            << int(AccountTransactionModes::RetailSaleReturns);
    QTest::newRow("wholesale") << true << "&Transactions > Sale (W&holesale) Return > Modify Return"
                               << int(AccountTransactionModes::WholeSaleReturns);
}

void TestSaleReturnMainWindow::storedReturnChangedFromTheModifyList()
{
    QFETCH(bool, wholesale);
    QFETCH(QString, path);
    QFETCH(int, listMode);
    // Only the switch for the kind under test is set.
    AppTest::setSwitch(wholesale ? SettingKey::ENABLE_WHOLESALE_RETURN : SettingKey::ENABLE_RETAILSALE_RETURN, "TRUE");
    AppTest::storeProfile();
    m_window = AppTest::startWindow();
    QVERIFY(m_window);
    const Fixtures::ItemFixture soap = DocumentTest::makeSaleItem(QStringLiteral("SOAP"), QStringLiteral("111"));
    // A wholesale return gets a party of its own; a retail one is stored on ledger 1.
    const LedgerDelegate party =
        wholesale ? Fixtures::makeLedger(QStringLiteral("MEHTA STORES")) : DBLedger::instance()->ledgerById(1);
    const QString entry = wholesale ? QStringLiteral("WS/R-1") : QStringLiteral("RS/R-1");
    // A return of each kind: the list shows its own kind only.
    QVERIFY(Transaction::instance()->postSaleReturn(wholesale, party, {saleLine({soap, "2", "", ""})}, entry, "S-9",
                                                    TestSupport::indiaTime(2024, 6, 5).toMSecsSinceEpoch(), "",
                                                    "200.00", -1, TaxMode::INCLUSIVE));
    // The other kind's return swaps the parties: ledger 1 in the wholesale row, a new party in the
    // retail row, with entry number OTHER-1.
    QVERIFY(Transaction::instance()->postSaleReturn(!wholesale,
                                                    wholesale ? DBLedger::instance()->ledgerById(1)
                                                              : Fixtures::makeLedger(QStringLiteral("JOSHI AGENCIES")),
                                                    {saleLine({soap, "1", "", ""})}, "OTHER-1", "S-8",
                                                    TestSupport::indiaTime(2024, 6, 5).toMSecsSinceEpoch(), "",
                                                    "100.00", -1, TaxMode::INCLUSIVE));
    QAction *modify = m_window->menuEntry(path);
    QVERIFY(modify && modify->isEnabled());
    modify->trigger();
    // The Modify Return entry first opens a date filter, found among the visible screens by its
    // title.
    auto *filter = qobject_cast<DateFilter *>(TestSupport::visibleScreen(QStringLiteral("Filter")));
    QVERIFY(filter);
    QTest::keyClick(filter, Qt::Key_Y);
    // The ledger field's popup is hidden first, so the Enter that follows goes to the field and
    // the filter moves on to the list.
    filter->ledgerField()->hidePopup();
    QTest::keyClick(filter->ledgerField(), Qt::Key_Return);
    QTRY_VERIFY(visibleList());
    AccountTransactionScreeen *list = visibleList();
    QCOMPARE(list->mode(), listMode);
    QCOMPARE(entries(list), QStringList{entry});
    // Spies the list's modified signal; saving the changed return must emit it exactly once.
    QSignalSpy reloaded(list, &AccountTransactionScreeen::signalTransactionsModified);
    activate(list);
    QTest::keyClick(list->view(), Qt::Key_Return);
    QTRY_VERIFY(!returnScreens().isEmpty());
    QPointer<SaleReturnEntry> screen = returnScreens().first();
    // Enter on the list opens the return in ModifyReturn mode, parented to the list, with its
    // entry number and party filled in.
    QCOMPARE(screen->mode(), int(SaleReturnEntry::ModifyReturn));
    QCOMPARE(screen->parentWidget(), static_cast<QWidget *>(list));
    QCOMPARE(screen->entryNumber(), entry);
    QCOMPARE(field(screen, "name")->text(), party.LEDGER_NAME);
    activate(screen);
    goTo(screen, 0, SaleReturnModel::Quantity);
    // The stored quantity is lowered from 2 to 1.
    typeAndEnter("1");
    TestSupport::DialogAnswerer answers;
    answers.answer(QStringLiteral("MODIFY PRODUCT"), Qt::Key_S);
    press(Qt::Key_S, Qt::ControlModifier);
    // Saving a modified return closes its screen; the QPointer goes null when the screen is
    // deleted.
    QTRY_VERIFY(!screen);
    QCOMPARE(reloaded.count(), 1);
    const AccountTransactionDelegate changed = storedReturn(entry);
    // One piece at 100.00, tax inclusive, leaves -100.00, and the party is kept.
    QCOMPARE(changed.AMOUNT, QStringLiteral("-100.00"));
    QCOMPARE(changed.LEDGER_ID, party.ID);
    QCOMPARE(stockRows(changed), QStringList{"SOAP:1:0:100.00::-100.00"});
    // 10, 2 and 1 came back; 1 of the 2 is taken back out.
    QCOMPARE(DBProducts::instance()->itemStockById(soap.stock.ID).BALANCE_STOCK, QStringLiteral("12"));
    VORNDAL_VERIFY_BALANCES();
}

AccountTransactionScreeen *TestSaleReturnMainWindow::chooseParty(SaleReturnEntry *screen, const LedgerDelegate &party)
{
    // Enter on the name field opens the ledger list as a child of the return screen.
    field(screen, "name")->setFocus();
    press(Qt::Key_Return);
    LedgerMaster *picker = nullptr;
    // Waits, for up to qWaitFor's default time, for a visible LedgerMaster child; if none shows,
    // nullptr comes back and the caller's QVERIFY fails.
    if (!QTest::qWaitFor([&] { return (picker = screen->findChild<LedgerMaster *>()) && picker->isVisible(); }))
        return nullptr;
    // The party is looked up by name; a name the model lacks gives an invalid index and nullptr.
    const QModelIndex row = picker->model()->indexOfLedger(party.LEDGER_NAME);
    if (!row.isValid())
        return nullptr;
    picker->view()->setCurrentIndex(row);
    activate(picker);
    QTest::keyClick(picker->view(), Qt::Key_Return);
    AccountTransactionScreeen *list = nullptr;
    // The result of this wait is not checked: if no list appears, list stays null and is returned
    // that way.
    QTest::qWaitFor([&] { return (list = visibleList()) != nullptr; });
    return list;
}

void TestSaleReturnMainWindow::ledgerWiseReturnKeepsToTheBillsParty_data()
{
    QTest::addColumn<bool>("pickAgain");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QStringList>("expected");
    // Escape on the second party's list leaves the first bill's lines, 5 charged and 2 free, under
    // the new party, and the save is refused with this reason.
    QTest::newRow("another party chosen, its list left") << false << "WS-1 was billed to MEHTA STORES"
                                                         << QStringList{"SOAP:5:2"};
    // Picking the second party's bill replaces the lines with its single piece, and the save goes
    // through.
    QTest::newRow("another party chosen, its bill picked") << true << QString() << QStringList{"SOAP:1:0"};
}

// A ledger-wise wholesale return picks MEHTA STORES' WS-1 through the
// ledger list and his bills; then Enter on "Name:" chooses SHAH AND SONS.
// Left with MEHTA's lines, the return is refused on SHAH's ledger; with
// SHAH's WS-2 picked, it is SHAH's return of WS-2.
void TestSaleReturnMainWindow::ledgerWiseReturnKeepsToTheBillsParty()
{
    QFETCH(bool, pickAgain);
    QFETCH(QString, refusal);
    QFETCH(QStringList, expected);
    AppTest::setSwitch(SettingKey::ENABLE_WHOLESALE_RETURN, "TRUE");
    AppTest::storeProfile();
    m_window = AppTest::startWindow();
    QVERIFY(m_window);
    const Fixtures::ItemFixture soap = DocumentTest::makeSaleItem(QStringLiteral("SOAP"), QStringLiteral("111"));
    const LedgerDelegate mehta = Fixtures::makeLedger(QStringLiteral("MEHTA STORES"));
    const LedgerDelegate shah = Fixtures::makeLedger(QStringLiteral("SHAH AND SONS"));
    // Each party has one wholesale bill, so each party's list must hold a single entry.
    postSale("WS-1", {{soap, "5", "2", ""}}, false, mehta);
    postSale("WS-2", {{soap, "1", "", ""}}, false, shah);
    m_window->menuEntry("&Transactions > Sale (W&holesale) Return > New Return > &Ledger Wise")->trigger();
    QCOMPARE(returnScreens().size(), 1);
    SaleReturnEntry *screen = returnScreens().first();
    activate(screen);

    AccountTransactionScreeen *list = chooseParty(screen, mehta);
    QVERIFY(list);
    QCOMPARE(entries(list), QStringList{"WS-1"});
    activate(list);
    QTest::keyClick(list->view(), Qt::Key_Return);
    markAllAndReturn(screen);
    QTRY_VERIFY(!visibleList());
    QCOMPARE(lines(screen), QStringList{"SOAP:5:2"});

    // Choosing a second party opens the list again, now with that party's bill only.
    list = chooseParty(screen, shah);
    QVERIFY(list);
    QCOMPARE(entries(list), QStringList{"WS-2"});
    activate(list);
    if (pickAgain) {
        QTest::keyClick(list->view(), Qt::Key_Return);
        markAllAndReturn(screen);
    } else {
        QTest::keyClick(list->view(), Qt::Key_Escape);
    }
    QTRY_VERIFY(!visibleList());
    activate(screen);
    QCOMPARE(field(screen, "name")->text(), shah.LEDGER_NAME);
    QCOMPARE(lines(screen), expected);
    // Earlier toasts are closed and the year file dumped first, so the refusal can be read as the
    // one new toast and the file shown unchanged.
    TestSupport::closeToasts();
    const QString before = DatabaseProbe::dump(AppSettings::instance()->openYearFilePath());
    TestSupport::DialogAnswerer answers;
    answers.answer(QStringLiteral("SALE PRODUCT"), Qt::Key_S);
    press(Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(answers.titles, QStringList{"SALE PRODUCT"});
    if (!refusal.isEmpty()) {
        // A refused save shows two texts, the failure and its reason, writes nothing to the year
        // file and keeps the screen open with its lines.
        QCOMPARE(TestSupport::toastTexts(1), QStringList({"Return Failed", refusal}));
        QCOMPARE(DatabaseProbe::dump(AppSettings::instance()->openYearFilePath()), before);
        QVERIFY(screen->isVisible());
        QCOMPARE(lines(screen), expected);
        return;
    }
    // With the second bill picked, the first wholesale return number is used, on that bill's
    // party, with one stock row.
    const AccountTransactionDelegate saved = storedReturn("WS/R-1");
    QCOMPARE(saved.LEDGER_ID, shah.ID);
    QCOMPARE(saved.PARTY_NO, QStringLiteral("WS-2"));
    QCOMPARE(stockRows(saved).size(), 1);
    VORNDAL_VERIFY_BALANCES();
}

VORNDAL_TEST_MAIN_WIDGETS(TestSaleReturnMainWindow)
#include "tst_salereturnmainwindow.moc"
