/*
 * Drives one item's stock ledger screen through its table, side panel, search, document opening,
 * printing and a failing reload, each test on a freshly opened year file under a pinned clock.
 * init builds a shared item with an opening stock of 20 and one retail sale of 6, so the ledger
 * starts with an opening row and one sale row. Every test adds its own lines before opening the
 * screen, whose rows are compared right after it is shown. cleanup closes the screens before
 * dropping the window that parents them, then releases the clock.
 */
#include "ReportTestSupport.h"
#include "StandInDocument.h"

#include "ReadFailure.h"
#include "SearchWidget.h"
#include "StockLedgerPanel.h"
#include "StockTransactionModel.h"
#include "StockTransactionScreen.h"

using namespace ReportTest;

// An item's stock ledger: its opening row and lines, the panel of the
// current row, the literal search, opening the row's document, printing,
// and a reload that cannot be read.
// The 2023-24 year is open while the clock stands in 2025.
class TestStockLedger : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void openingRowIsDatedTheOpenYearsFirstDay();
    void enterOpensTheRowsDocumentAndASavedChangeReloads();
    void panelShowsTheCurrentRowsLotAndTheItemsFigures();
    void panelFiguresAreReadOncePerReload();
    void searchIsLiteralAndKeepsTheOpeningRow_data();
    void searchIsLiteralAndKeepsTheOpeningRow();
    void quantitiesShowAndPrintInFull();
    void anItemWithoutOpeningOrLinesLeavesTheRatesEmpty();
    void aReloadThatFailsLeavesNoFigure_data();
    void aReloadThatFailsLeavesNoFigure();

private:
    StockTransactionScreen *openLedger(const ItemDelegate &item);

    // Released last in cleanup, after every screen that could read the time is closed.
    std::unique_ptr<TestSupport::ClockPin> m_clock;
    QString m_path;
    // The item every test shares: purchase rate 80.00 and opening stock 20, as the opening row and
    // panel figures below bear out.
    Fixtures::ItemFixture m_soap;
    std::unique_ptr<QWidget> m_window;
};

void TestStockLedger::init()
{
    m_clock = std::make_unique<TestSupport::ClockPin>(TestSupport::indiaTime(2025, 2, 14, 16, 45));
    m_path = openYear(QStringLiteral("01042023-31032024.DB"));
    m_soap = item(QStringLiteral("SOAP"), QStringLiteral("80.00"), QStringLiteral("20"));
    // One sale of 6 for 600.00, so the opening 20 leaves a balance of 14 and each piece sells at
    // 100.00.
    retailSale("RS-3", {line(m_soap, 6, "600.00")}, at(2023, 6, 10));
    m_window = mainWindowStandIn();
}

void TestStockLedger::cleanup()
{
    // Screens go first: each is a child of m_window, and resetting the window next would delete
    // any still open.
    closeAllScreens();
    m_window.reset();
    m_clock.reset();
}

StockTransactionScreen *TestStockLedger::openLedger(const ItemDelegate &item)
{
    // Parented to the window, which owns and deletes it; callers never delete the returned screen.
    auto *screen = new StockTransactionScreen(item, m_window.get());
    screen->show();
    return screen;
}

void TestStockLedger::openingRowIsDatedTheOpenYearsFirstDay()
{
    StockTransactionScreen *ledger = openLedger(m_soap.item);
    QCOMPARE(TestSupport::visibleScreen(QStringLiteral("Financial Year")), ledger);
    QCOMPARE(labelText(ledger, "itemName"), QStringLiteral("SOAP"));
    QCOMPARE(headers(ledger->model()), (QStringList{"Bill No.", "Date", "Ledger", "Receive", "Issue", "Balance"}));
    // Receive and Issue each hold only their own side, and Balance runs on: 20 in gives 20, then 6
    // out gives 14.
    QCOMPARE(tableText(ledger->model()),
             (QStringList{"Opening|01/04/2023|OPENING|20||20", "RS-3|10/06/2023|CASH||6|14"}));
    const StockTransactionDelegate opening = ledger->model()->rows().first();
    // The opening row is not a real stock line: a STOCK_ID of -1 marks it, yet it carries the
    // item's ID.
    QCOMPARE(opening.STOCK_ID, qint64(-1));
    QCOMPARE(opening.ITEM_ID, m_soap.item.ID);
    TestSupport::saveScreenshots(ledger, QStringLiteral("stock_ledger"));
}

void TestStockLedger::enterOpensTheRowsDocumentAndASavedChangeReloads()
{
    StandInDocuments documents;
    StockTransactionScreen *ledger = openLedger(m_soap.item);
    QSignalSpy modified(ledger, &StockTransactionScreen::signalStockModified);

    // The first row is current on opening and is the opening row, so Return opens no document.
    QTest::keyClick(ledger->tableView(), Qt::Key_Return);
    QVERIFY(documents.opened.isEmpty());

    QTest::keyClick(ledger->tableView(), Qt::Key_Down);
    QTest::keyClick(ledger->tableView(), Qt::Key_Return);
    QCOMPARE(documents.opened.size(), 1);
    QCOMPARE(documents.opened.first().ENTRY_NO, QStringLiteral("RS-3"));
    QCOMPARE(documents.opened.first().TRANSACTION_TYPE, QStringLiteral("RetailSale"));
    // The document is opened as a child of the ledger screen.
    QCOMPARE(documents.parents.first(), ledger);

    // The sale is saved with 9 pieces instead of 6.
    const auto stored = DBStockTransaction::instance()->stockTransactionsWhere(Column::ENTRY_NO, "RS-3");
    QVERIFY(Transaction::instance()->modifySale(stored, documents.opened.first(),
                                                DBLedger::instance()->ledgerById(CASH), {line(m_soap, 9, "900.00")},
                                                "900.00", "0.00", QString(), 0));
    // Reporting the document as saved makes the ledger emit signalStockModified once and reload,
    // so the row now shows 9 issued and 20 - 9 = 11.
    documents.last->saved();
    QCOMPARE(modified.count(), 1);
    QCOMPARE(tableText(ledger->model()),
             (QStringList{"Opening|01/04/2023|OPENING|20||20", "RS-3|10/06/2023|CASH||9|11"}));
    QCOMPARE(labelText(ledger->panel(), "balanceValue"), QStringLiteral("11"));
}

void TestStockLedger::panelShowsTheCurrentRowsLotAndTheItemsFigures()
{
    // 6 + 4 out, 22 in.
    retailSale("RS-4", {line(m_soap, 4, "400.00")}, at(2023, 6, 20));
    // A creditor to buy from; the purchase of 22 takes the balance to 20 - 10 + 22 = 32.
    const LedgerDelegate ravi = Fixtures::makeLedger(QStringLiteral("RAVI TRADERS"), LedgerGroupName::SUNDRY_CREDITORS);
    purchase(ravi, "P/E-1", {line(m_soap, 22, "1760.00")}, at(2023, 7, 1));
    StockTransactionScreen *ledger = openLedger(m_soap.item);
    StockLedgerPanel *panel = ledger->panel();
    // Opening, RS-3, RS-4 and P/E-1.
    QCOMPARE(ledger->model()->rowCount(), 4);
    // The opening row stands for no lot; the item's figures are shown all
    // the same.
    QCOMPARE(labelText(panel, "purRateValue"), QString());
    QCOMPARE(labelText(panel, "mrpValue"), QString());
    QCOMPARE(labelText(panel, "openingStockValue"), QStringLiteral("20"));
    QCOMPARE(labelText(panel, "salesValue"), QStringLiteral("10"));
    QCOMPARE(labelText(panel, "purchaseValue"), QStringLiteral("22"));
    QCOMPARE(labelText(panel, "balanceValue"), QStringLiteral("32"));
    // Sale worth sums the sale values, 600.00 + 400.00; opening worth is 20 x 80.00 and goods
    // worth the balance, 32 x 80.00.
    QCOMPARE(labelText(panel, "saleWorth"), QStringLiteral("1,000.00"));
    QCOMPARE(labelText(panel, "purchaseWorth"), QStringLiteral("1,760.00"));
    QCOMPARE(labelText(panel, "openingWorth"), QStringLiteral("1,600.00"));
    QCOMPARE(labelText(panel, "goodsWorth"), QStringLiteral("2,560.00"));
    TestSupport::saveScreenshots(ledger, QStringLiteral("stock_ledger_opening_row"));

    QTest::keyClick(ledger->tableView(), Qt::Key_Down);
    // The sale row's lot was bought at 80.00 and sold at 600.00 / 6 = 100.00 per piece.
    QCOMPARE(labelText(panel, "purRateValue"), QStringLiteral("80.00"));
    QCOMPARE(labelText(panel, "costValue"), QStringLiteral("80.00"));
    QCOMPARE(labelText(panel, "saleRateValue"), QStringLiteral("100.00"));
    TestSupport::saveScreenshots(ledger, QStringLiteral("stock_ledger_sale_row"));
    // Whatever row is current, the totals are the item's.
    for (int row = 1; row < 4; ++row) {
        // Starting on row 1 after the Down above, each pass moves one row on, through rows 1, 2
        // and 3.
        QCOMPARE(ledger->tableView()->currentIndex().row(), row);
        QCOMPARE(labelText(panel, "salesValue"), QStringLiteral("10"));
        QCOMPARE(labelText(panel, "purchaseValue"), QStringLiteral("22"));
        QTest::keyClick(ledger->tableView(), Qt::Key_Down);
    }
}

void TestStockLedger::panelFiguresAreReadOncePerReload()
{
    StockTransactionScreen *ledger = openLedger(m_soap.item);
    // Nothing is read while the cursor moves: a lot changed behind the
    // screen shows only after a reload.
    QVERIFY(DatabaseProbe::exec(m_path, QStringLiteral("UPDATE ITEMS_STOCK SET PURCHASE_RATE = '99.00'")));
    QTest::keyClick(ledger->tableView(), Qt::Key_Down);
    // Still the rate read when the screen was opened.
    QCOMPARE(labelText(ledger->panel(), "purRateValue"), QStringLiteral("80.00"));
    // An empty search reloads, and the panel figures are read again with it.
    ledger->slotSearch(QString());
    QTest::keyClick(ledger->tableView(), Qt::Key_Down);
    QCOMPARE(labelText(ledger->panel(), "purRateValue"), QStringLiteral("99.00"));
}

void TestStockLedger::searchIsLiteralAndKeepsTheOpeningRow_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("bills");
    QTest::addColumn<QString>("saleValue");
    // Each row gives the typed text, the bill numbers left in the table and the sale worth of
    // those rows.
    QTest::newRow("bill number") << "RS-3" << QStringList{"Opening", "RS-3"} << "600.00";
    QTest::newRow("ledger, any case") << "cash" << QStringList{"Opening", "RS-3"} << "600.00";
    // "purchase" keeps only the purchase line.
    QTest::newRow("purchases only") << "purchase" << QStringList{"Opening", "P/E-1"} << "0.00";
    // In an SQL LIKE pattern % and _ are wildcards; here they must match only themselves, so
    // nothing but the opening row stays.
    QTest::newRow("per cent is a character") << "%" << QStringList{"Opening"} << "0.00";
    QTest::newRow("underscore is a character") << "RS_3" << QStringList{"Opening"} << "0.00";
    // A single quote must neither break the search nor match anything.
    QTest::newRow("quote") << "RS'3" << QStringList{"Opening"} << "0.00";
}

void TestStockLedger::searchIsLiteralAndKeepsTheOpeningRow()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, bills);
    QFETCH(QString, saleValue);
    const LedgerDelegate ravi = Fixtures::makeLedger(QStringLiteral("RAVI TRADERS"), LedgerGroupName::SUNDRY_CREDITORS);
    // With a purchase of 10 the item holds 20 - 6 + 10 = 24, worth 24 x 80.00 = 1,920.00 whatever
    // the search filters out.
    purchase(ravi, "P/E-1", {line(m_soap, 10, "800.00")}, at(2023, 7, 1));
    StockTransactionScreen *ledger = openLedger(m_soap.item);
    // Keys typed into the table reach the search widget, whose key must equal the typed text.
    QTest::keyClicks(ledger->tableView(), typed);
    QCOMPARE(ledger->searchWidget()->searchKey(), typed);
    QStringList shown;
    for (const StockTransactionDelegate &row : ledger->model()->rows())
        shown << row.ENTRY_NO;
    QCOMPARE(shown, bills);
    // The sums follow the rows shown, the lots' values do not.
    QCOMPARE(labelText(ledger->panel(), "saleWorth"), saleValue);
    QCOMPARE(labelText(ledger->panel(), "goodsWorth"), QStringLiteral("1,920.00"));

    QTest::keyClick(ledger->tableView(), Qt::Key_Escape);
    // Escape clears the search and brings back all three rows without closing the screen.
    QCOMPARE(ledger->model()->rowCount(), 3);
    QVERIFY(ledger->isVisible());
}

void TestStockLedger::quantitiesShowAndPrintInFull()
{
    // 1,234,567 pieces at 1.00, so every quantity runs past six digits.
    const auto bulk = item(QStringLiteral("NAILS"), QStringLiteral("1.00"), QStringLiteral("1234567"));
    retailSale("RS-4", {line(bulk, 1000000, "1500000.00")}, at(2023, 8, 1));
    PrintToFiles printing;
    StockTransactionScreen *ledger = openLedger(bulk.item);
    QCOMPARE(tableText(ledger->model()),
             (QStringList{"Opening|01/04/2023|OPENING|1234567||1234567", "RS-4|01/08/2023|CASH||1000000|234567"}));
    // The printed text is checked as words: each line starts with its serial number and keeps the
    // quantities whole.
    const QString words = printing.printWords(ledger);
    // It names its item and the year it covers.
    QVERIFY2(words.contains("Stock Transaction Report Item : NAILS Period : 01/04/2023 - 31/03/2024"),
             qPrintable(words));
    QVERIFY2(words.contains("1 Opening 01/04/2023 OPENING 1234567 1234567"), qPrintable(words));
    QVERIFY2(words.contains("2 RS-4 01/08/2023 CASH 1000000 234567"), qPrintable(words));
    // No quantity may be printed in exponent form.
    QVERIFY(!words.contains("e+"));
    QVERIFY(PrintTest::layoutFaults(printing.lastFile).isEmpty());
    // 1234567 x 1.00, grouped in the Indian style as 12,34,567.00.
    QCOMPARE(labelText(ledger->panel(), "openingWorth"), QStringLiteral("12,34,567.00"));
}

void TestStockLedger::anItemWithoutOpeningOrLinesLeavesTheRatesEmpty()
{
    // Opening stock 0 and no lines: the table has not even an opening row.
    const auto fresh = item(QStringLiteral("NEW SOAP"), QStringLiteral("70.00"), QStringLiteral("0"));
    StockTransactionScreen *ledger = openLedger(fresh.item);
    QCOMPARE(ledger->model()->rowCount(), 0);
    for (const char *name : {"purRateValue", "costValue", "mrpValue", "saleRateValue", "openingStockValue",
                             "salesValue", "purchaseValue", "balanceValue"})
        QCOMPARE(labelText(ledger->panel(), QString::fromLatin1(name)), QString());
    // Return on an empty table must leave the screen open.
    QTest::keyClick(ledger->tableView(), Qt::Key_Return);
    QVERIFY(ledger->isVisible());
}

void TestStockLedger::aReloadThatFailsLeavesNoFigure_data()
{
    QTest::addColumn<QString>("breaking");
    QTest::newRow("its lines") << "ALTER TABLE STOCK_TRANSACTIONS RENAME TO STOCK_TRANSACTIONS_GONE";
    QTest::newRow("its lots") << "ALTER TABLE ITEMS_STOCK RENAME TO ITEMS_STOCK_GONE";
    // The item is read with its HSN/SAC row, the lines without it.
    QTest::newRow("the item") << "ALTER TABLE HSN_CODES RENAME TO HSN_CODES_GONE";
}

// A search reloads the ledger; when that read fails the table is empty and
// no figure of the reading before stays in the panel beside it.
void TestStockLedger::aReloadThatFailsLeavesNoFigure()
{
    QFETCH(QString, breaking);
    PrintToFiles printing;
    StockTransactionScreen *ledger = openLedger(m_soap.item);
    // The opening row and RS-3; goods worth is the balance 14 x 80.00 = 1,120.00.
    QCOMPARE(ledger->model()->rowCount(), 2);
    QCOMPARE(labelText(ledger->panel(), "goodsWorth"), QStringLiteral("1,120.00"));
    QCOMPARE(labelText(ledger->panel(), "saleWorth"), QStringLiteral("600.00"));

    // Renaming a table makes the next read of it fail.
    QVERIFY(DatabaseProbe::exec(m_path, breaking));
    // One typed character starts a search, and with it the failing reload.
    QTest::keyClicks(ledger->tableView(), QStringLiteral("R"));
    QCOMPARE(ledger->searchWidget()->searchKey(), QStringLiteral("R"));
    QTRY_COMPARE(TestSupport::toastTexts(1), QStringList{ReadFailure::TOAST});
    // The table is emptied, and each of the twelve panel labels shows NOT_READ rather than a stale
    // or blank figure.
    QCOMPARE(ledger->model()->rowCount(), 0);
    for (const char *name : {"purRateValue", "costValue", "mrpValue", "saleRateValue", "openingStockValue",
                             "salesValue", "purchaseValue", "balanceValue", "openingWorth", "saleWorth",
                             "purchaseWorth", "goodsWorth"})
        QCOMPARE(labelText(ledger->panel(), QString::fromLatin1(name)), ReadFailure::NOT_READ);
    TestSupport::saveScreenshots(ledger, QStringLiteral("stock_ledger_not_read"));
    // One failed reload, one toast.
    QCoreApplication::processEvents();
    QCOMPARE(TestSupport::toastTexts(1).size(), 1);

    TestSupport::closeToasts();
    // With the ledger unread, printing yields nothing and raises the toast again.
    QVERIFY(printing.printWords(ledger).isEmpty());
    QTRY_COMPARE(TestSupport::toastTexts(1), QStringList{ReadFailure::TOAST});
}

VORNDAL_TEST_MAIN_WIDGETS(TestStockLedger)
#include "tst_stockledger.moc"
