/*
 * Drives AccountTransactionScreeen by keys and mouse over the window from mainWindowStandIn: each
 * test stores rows (storeSale, addRow, addLine), opens a list in a numbered mode through openList
 * and checks what the mode sets in the model and view, the delayed type-to-search, what Enter
 * hands the document openers, the refusal toasts, the return bill pickers' signals and the
 * captured print jobs. Openers installed by standInModify and standInReturn record what they are
 * handed in an Opened. init gives every test a new year, window, item and party and sets printing
 * to capture only; cleanup closes the screens, drops the window and restores the default openers,
 * so no test's openers reach the next.
 */
#include "AccountTransactionModel.h"
#include "AccountTransactionScreeen.h"
#include "AccountViewTestSupport.h"
#include "BaseTableView.h"
#include "CustomPrintManager.h"
#include "DBLedger.h"
#include "LineEdit.h"
#include "ModifyOpeningBalance.h"
#include "ReadFailure.h"
#include "ScreenShots.h"
#include "SearchWidget.h"

#include <QComboBox>
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>

using namespace AccountViewTest;
using Need = StoredDocumentOpeners::Need;
using Mode = AccountTransactionModes::Mode;

// The account transaction list driven by keys: its modes, type-to-search,
// opening the row's document (and what is refused), the bill pickers of the
// return entries, printing.
class TestAccountTransactionScreeen : public QObject
{
    Q_OBJECT

private:
    // Year database of the current test; the rows the lists read are written there.
    QString m_path;
    // Parent of every list; a list takes its size, and cleanup destroys it only after the screens
    // are closed.
    std::unique_ptr<QWidget> m_window;
    // Item whose stock lines addLine writes for the bills.
    Fixtures::ItemFixture m_soap;
    // Sundry-debtor ledger used for wholesale and purchase rows and handed to lists that filter by
    // ledger.
    LedgerDelegate m_party;

    // A valid from date picks the constructor with a range, passing both days at midnight;
    // otherwise the list is built without one and its model keeps a null range. Either way the
    // window is the parent and the list comes back through showActive.
    AccountTransactionScreeen *openList(int mode, const LedgerDelegate &ledger = LedgerDelegate(),
                                        const QDate &from = QDate(), const QDate &to = QDate())
    {
        AccountTransactionScreeen *list = nullptr;
        if (from.isValid())
            list = new AccountTransactionScreeen(mode, ledger, QDateTime(from, QTime(0, 0)), QDateTime(to, QTime(0, 0)),
                                                 m_window.get());
        else
            list = new AccountTransactionScreeen(mode, ledger, m_window.get());
        return showActive(list);
    }

    // Visible top-level Screen widgets, counted before and after Enter to show that no screen was
    // opened.
    static int visibleScreenCount()
    {
        int count = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            count += qobject_cast<Screen *>(w) && w->isVisible() ? 1 : 0;
        return count;
    }

    // Entry numbers read through rowInfo, row by row, so order counts.
    static QStringList entries(AccountTransactionScreeen *list)
    {
        QStringList found;
        for (int row = 0; row < list->model()->rowCount(); ++row)
            found << list->model()->rowInfo(list->model()->index(row, 0)).ENTRY_NO;
        return found;
    }

    // Makes the named entry's row current, since Enter acts on the current row; a missing entry
    // fails the test with its number, though QVERIFY2 returns only from this helper.
    static void goToEntry(AccountTransactionScreeen *list, const QString &entryNo)
    {
        const QStringList found = entries(list);
        const int row = found.indexOf(entryNo);
        QVERIFY2(row >= 0, qPrintable(entryNo));
        list->view()->setCurrentIndex(list->model()->index(row, 0));
    }

    // A retail sale with its line and its three tax rows, as posted.
    void storeSale(const QString &entryNo, qint64 when, const QString &amount = QStringLiteral("45.00"))
    {
        QVERIFY(addRow(m_path, 1, "RetailSale", entryNo, amount, when) > 0);
        // Each tax row, on ledgers 2, 3 and 4, also carries the sale's entry number as its
        // Against.
        for (qint64 taxLedger : {2, 3, 4})
            QVERIFY(addRow(m_path, taxLedger, "Taxes", entryNo, "3.43", when, QString(), entryNo) > 0);
        QVERIFY(addLine(m_soap, 1, "RetailSale", entryNo, "-1", when));
    }

private slots:
    void initTestCase()
    {
        useProgramLocale();
        // Lists and document screens close throughout the run; the application must not quit when
        // the last window closes.
        QApplication::setQuitOnLastWindowClosed(false);
    }

    void init()
    {
        m_path = openYear();
        m_window = mainWindowStandIn();
        m_soap = Fixtures::makeItem();
        m_party = Fixtures::makeLedger("RAVI TRADERS", LedgerGroupName::SUNDRY_DEBTORS);
        // Print jobs are captured for the printing tests to inspect, and the captures start empty
        // for each test.
        CustomPrintManager::instance()->setJobHandling(CustomPrintManager::JobHandling::CaptureOnly);
        CustomPrintManager::instance()->clearCapturedJobs();
    }

    void cleanup()
    {
        // Screens are closed before their parent window goes, and the openers are restored so this
        // test's installed openers do not reach the next.
        closeScreens();
        m_window.reset();
        StoredDocumentOpeners::restoreDefaults();
    }

    // Per mode: the transaction types the model gets, the columns the view hides, whether the 1 to
    // 5 June range handed in is kept, and whether the party ledger is kept. The pickers (7, 8, 14,
    // 15) and mode 0 drop the range, mode 8 also drops the ledger, and mode 0 hides Ledger along
    // with Amount Due.
    void modes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("kinds");
        QTest::addColumn<QList<int>>("hidden");
        QTest::addColumn<bool>("takesRange");
        QTest::addColumn<bool>("takesLedger");
        using M = AccountTransactionModel;
        const QList<int> due = {M::AmountDueColumn};
        const QList<int> againstAndDue = {M::AgainstColumn, M::AmountDueColumn};
        QTest::newRow("0 ledger") << 0 << QStringList() << QList<int>{M::LedgerColumn, M::AmountDueColumn} << false
                                  << true;
        QTest::newRow("1 payments") << 1 << QStringList{"Payment"} << due << true << true;
        QTest::newRow("2 receipts") << 2 << QStringList{"Receipt"} << due << true << true;
        QTest::newRow("3 purchases") << 3 << QStringList{"Purchase", "PurchaseReturn"} << due << true << true;
        // All sales list four kinds in this order and hide Against as well as Amount Due.
        QTest::newRow("4 all sales") << 4
                                     << QStringList{"RetailSale", "WholeSale", "WholeSaleReturn", "RetailSaleReturn"}
                                     << againstAndDue << true << true;
        QTest::newRow("5 retail") << 5 << QStringList{"RetailSale"} << againstAndDue << true << true;
        QTest::newRow("6 wholesale") << 6 << QStringList{"WholeSale"} << againstAndDue << true << true;
        QTest::newRow("7 purchase picker") << 7 << QStringList{"Purchase"} << QList<int>() << false << true;
        QTest::newRow("8 purchase picker, any ledger") << 8 << QStringList{"Purchase"} << QList<int>() << false
                                                       << false;
        QTest::newRow("9 retail returns") << 9 << QStringList{"RetailSaleReturn"} << due << true << true;
        QTest::newRow("10 wholesale returns") << 10 << QStringList{"WholeSaleReturn"} << due << true << true;
        QTest::newRow("11 stock issues") << 11 << QStringList{"StockIssue"} << QList<int>() << true << true;
        QTest::newRow("12 stock receipts") << 12 << QStringList{"StockRecipient"} << QList<int>() << true << true;
        QTest::newRow("13 purchase returns") << 13 << QStringList{"PurchaseReturn"} << due << true << true;
        QTest::newRow("14 retail sale picker") << 14 << QStringList{"RetailSale"} << due << false << true;
        QTest::newRow("15 wholesale picker") << 15 << QStringList{"WholeSale"} << due << false << true;
    }

    void modes()
    {
        QFETCH(int, mode);
        QFETCH(QStringList, kinds);
        QFETCH(QList<int>, hidden);
        QFETCH(bool, takesRange);
        QFETCH(bool, takesLedger);
        // Every mode is opened with the same ledger and range, so the table alone decides what is
        // kept.
        AccountTransactionScreeen *list = openList(mode, m_party, QDate(2024, 6, 1), QDate(2024, 6, 5));
        QCOMPARE(list->headerLabel() != nullptr, true);
        QCOMPARE(TestSupport::visibleScreen("ACCOUNT TRANSACTIONS"), list);
        QCOMPARE(list->model()->transactionTypes(), kinds);
        for (int column = 0; column < AccountTransactionModel::ColumnCount; ++column)
            QCOMPARE(list->view()->isColumnHidden(column), hidden.contains(column));
        QCOMPARE(list->model()->rangeStart().isValid(), takesRange);
        if (takesRange)
            QCOMPARE(list->model()->rangeEnd(), QDateTime(QDate(2024, 6, 5), QTime(23, 59, 59, 999)));
        // A mode that ignores the ledger leaves ledgerId at -1.
        QCOMPARE(list->model()->ledgerId(), takesLedger ? int(m_party.ID) : -1);
        // The list takes its opener's whole size.
        QCOMPARE(list->size(), m_window->size());
    }

    // With no range a June and a September return are both listed; a range of 2 September keeps
    // only the second.
    void withoutARangeEveryDateIsListed()
    {
        QVERIFY(addRow(m_path, 1, "RetailSaleReturn", "RS/R-1", "-10", at(2024, 6, 2)) > 0);
        QVERIFY(addRow(m_path, 1, "RetailSaleReturn", "RS/R-2", "-10", at(2024, 9, 2)) > 0);
        QCOMPARE(entries(openList(Mode::RetailSaleReturns)), (QStringList{"RS/R-1", "RS/R-2"}));
        QCOMPARE(entries(openList(Mode::RetailSaleReturns, LedgerDelegate(), QDate(2024, 9, 2), QDate(2024, 9, 2))),
                 QStringList{"RS/R-2"});
    }

    // Widths are a share of the header width with integer division: at 1000 px column 0 gets 120,
    // column 1 gets 100 and Debit 140; in the sales list Date and Ledger each get 14 percent while
    // Against is hidden.
    void columnWidthsFollowTheHeader()
    {
        AccountTransactionScreeen *list = openList(Mode::Payments);
        const int width = list->view()->horizontalHeader()->width();
        QCOMPARE(list->view()->columnWidth(0), width * 12 / 100);
        QCOMPARE(list->view()->columnWidth(1), width * 10 / 100);
        QCOMPARE(list->view()->columnWidth(6), width * 14 / 100);
        AccountTransactionScreeen *sales = openList(Mode::AllSales);
        const int salesWidth = sales->view()->horizontalHeader()->width();
        QCOMPARE(sales->view()->columnWidth(1), salesWidth * 14 / 100);
        QCOMPARE(sales->view()->columnWidth(2), salesWidth * 14 / 100);
        QVERIFY(sales->view()->isColumnHidden(3));
    }

    // Lists that show every column (the purchase pickers, the stock lists)
    // still fit them all beside each other at the smallest screen.
    void everyShownColumnFitsTheHeader_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("purchase picker") << int(Mode::PurchasePickerLedgerWise);
        QTest::newRow("stock issues") << int(Mode::StockIssues);
        QTest::newRow("stock receipts") << int(Mode::StockRecipients);
        QTest::newRow("payments") << int(Mode::Payments);
        QTest::newRow("ledger") << int(Mode::LedgerTransactions);
    }

    void everyShownColumnFitsTheHeader()
    {
        QFETCH(int, mode);
        // Resized before openList, since the list takes the window's size.
        m_window->resize(1366, 768);
        AccountTransactionScreeen *list = openList(mode, m_party);
        QHeaderView *header = list->view()->horizontalHeader();
        int used = 0;
        for (int column = 0; column < AccountTransactionModel::ColumnCount; ++column) {
            if (list->view()->isColumnHidden(column))
                continue;
            // Each shown column is wider than 40 px; the message names the failing column.
            QVERIFY2(header->sectionSize(column) > 40, qPrintable(QString::number(column)));
            used += header->sectionSize(column);
        }
        // The summed widths must not pass the header width, and no horizontal scroll bar may
        // appear.
        QVERIFY2(used <= header->width(), qPrintable(QStringLiteral("%1 > %2").arg(used).arg(header->width())));
        QVERIFY(!list->view()->horizontalScrollBar()->isVisible());
    }

    // A burst of keys searches once, after the pause; the selection is then
    // on row 0, and Esc lists every row again.
    void typeToSearch()
    {
        // Three retail sales on ledger 1 and one wholesale on the party; RS-1 and RS-12 share the
        // prefix the test types.
        for (const char *entry : {"RS-1", "RS-2", "RS-12", "WS-4"}) {
            const bool wholesale = QByteArray(entry).startsWith("WS");
            QVERIFY(addRow(m_path, wholesale ? m_party.ID : 1, wholesale ? "WholeSale" : "RetailSale",
                           QString::fromLatin1(entry), "10", at(2024, 6, 2)) > 0);
        }
        AccountTransactionScreeen *list = openList(Mode::AllSales);
        // Row 3 is made current first, so the move to row 0 after the search is seen.
        list->view()->setCurrentIndex(list->model()->index(3, 0));
        QSignalSpy resets(list->model(), &QAbstractItemModel::modelReset);
        // The keys reach the search widget at once, but the model is not reset until the pause
        // ends, which the test waits up to 10 s for.
        QTest::keyClicks(list->view(), "RS-1");
        QCOMPARE(list->searchWidget()->searchKey(), QStringLiteral("RS-1"));
        QCOMPARE(resets.count(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(resets.count(), 1, 10000);
        // RS-1 matches RS-1 and RS-12, not RS-2 or WS-4.
        QCOMPARE(entries(list), (QStringList{"RS-1", "RS-12"}));
        QCOMPARE(list->view()->currentIndex().row(), 0);
        QVERIFY(list->view()->isSearchActive());

        // Escape with a search active clears the search instead of closing the list, unlike
        // escapeCloses.
        QTest::keyClick(list->view(), Qt::Key_Escape);
        QVERIFY(list->isVisible());
        // Clearing the search is one more reset, bringing back all four rows.
        QTRY_COMPARE_WITH_TIMEOUT(resets.count(), 2, 10000);
        QCOMPARE(entries(list).size(), 4);
        QCOMPARE(list->view()->currentIndex().row(), 0);
        QVERIFY(!list->view()->isSearchActive());
        TestSupport::saveScreenshots(list, QStringLiteral("accounttransactions_sales"));
    }

    // Enter right after typing opens a row of the list the typed key gives.
    void enterDuringThePauseSearchesFirst()
    {
        Opened opened;
        // Only opens of WholeSale documents are recorded here.
        standInModify("WholeSale", Need::Lines, &opened);
        storeSale("RS-1", at(2024, 6, 2));
        QVERIFY(addRow(m_path, m_party.ID, "WholeSale", "WS-4", "10", at(2024, 6, 3)) > 0);
        QVERIFY(addLine(m_soap, m_party.ID, "WholeSale", "WS-4", "-1", at(2024, 6, 3)));
        AccountTransactionScreeen *list = openList(Mode::AllSales);
        QTest::keyClicks(list->view(), "WS");
        // Return comes before the search pause ends; the one document opened is WS-4, the only row
        // matching WS.
        QTest::keyClick(list->view(), Qt::Key_Return);
        QCOMPARE(opened.documents.size(), 1);
        QCOMPARE(opened.documents.first().bill.ENTRY_NO, QStringLiteral("WS-4"));
    }

    // What the row's document screen is handed, kind by kind.
    void enterOpensTheDocument_data()
    {
        // Per row: the kind whose opener is installed and the Need it asks for, the row picked by
        // entry and kind, then the bill kind, the counts of stock lines and voucher rows, and the
        // ledger name the opener must receive.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("need");
        QTest::addColumn<QString>("pickedEntry");
        QTest::addColumn<QString>("pickedKind");
        QTest::addColumn<QString>("billKind");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("voucherRows");
        QTest::addColumn<QString>("ledger");
        QTest::newRow("retail sale") << "RetailSale" << int(Need::Lines) << "RS-5" << "RetailSale" << "RetailSale"
                                     << 1 << 0 << "CASH";
        // A tax row of RS-5 hands over the RetailSale bill with its line and the sale's CASH
        // ledger.
        QTest::newRow("taxes open their sale") << "RetailSale" << int(Need::Lines) << "RS-5" << "Taxes"
                                               << "RetailSale" << 1 << 0 << "CASH";
        // WS-2 is stored with two lines at different times.
        QTest::newRow("wholesale of a party") << "WholeSale" << int(Need::Lines) << "WS-2" << "WholeSale"
                                              << "WholeSale" << 2 << 0 << "RAVI TRADERS";
        // A payment asks for voucher rows, not lines: both PV-1 rows, the CASH side and the party
        // side.
        QTest::newRow("payment with its rows") << "Payment" << int(Need::VoucherRows) << "PV-1" << "Payment"
                                               << "Payment" << 0 << 2 << "CASH";
    }

    void enterOpensTheDocument()
    {
        QFETCH(QString, kind);
        QFETCH(int, need);
        QFETCH(QString, pickedEntry);
        QFETCH(QString, pickedKind);
        QFETCH(QString, billKind);
        QFETCH(int, lines);
        QFETCH(int, voucherRows);
        QFETCH(QString, ledger);
        Opened opened;
        standInModify(kind, Need(need), &opened);
        storeSale("RS-5", at(2024, 6, 2));
        QVERIFY(addRow(m_path, m_party.ID, "WholeSale", "WS-2", "90", at(2024, 6, 3)) > 0);
        QVERIFY(addLine(m_soap, m_party.ID, "WholeSale", "WS-2", "-1", at(2024, 6, 3)));
        QVERIFY(addLine(m_soap, m_party.ID, "WholeSale", "WS-2", "-1", at(2024, 6, 3, 11)));
        QVERIFY(addRow(m_path, 1, "Payment", "PV-1", "-50", at(2024, 6, 4), QString(), "P/E-1") > 0);
        QVERIFY(addRow(m_path, m_party.ID, "Payment", "PV-1", "50", at(2024, 6, 4), QString(), "P/E-1") > 0);

        // No ledger is given, so every ledger's rows are listed, the tax rows and both payment
        // rows included.
        AccountTransactionScreeen *list = openList(Mode::LedgerTransactions, LedgerDelegate());
        QVERIFY(list->model()->rowCount() > 5);
        for (int row = 0; row < list->model()->rowCount(); ++row) {
            const AccountTransactionDelegate r = list->model()->rowInfo(list->model()->index(row, 0));
            // Entry and kind together pick the row, since RS-5 appears as a sale and as three tax
            // rows; the first matching PV-1 row is taken.
            if (r.ENTRY_NO == pickedEntry && r.TRANSACTION_TYPE == pickedKind) {
                list->view()->setCurrentIndex(list->model()->index(row, 0));
                break;
            }
        }
        QTest::keyClick(list->view(), Qt::Key_Return);
        QCOMPARE(opened.documents.size(), 1);
        const StoredDocument &document = opened.documents.first();
        // The document keeps the row picked, which can differ in kind from the bill it opened.
        QCOMPARE(document.row.TRANSACTION_TYPE, pickedKind);
        QCOMPARE(document.bill.ENTRY_NO, pickedEntry);
        QCOMPARE(document.bill.TRANSACTION_TYPE, billKind);
        QCOMPARE(document.lines.size(), lines);
        for (const StockTransactionDelegate &line : document.lines)
            QCOMPARE(line.ENTRY_NO, pickedEntry);
        QCOMPARE(document.voucherRows.size(), voucherRows);
        QCOMPARE(document.ledger.LEDGER_NAME, ledger);
        QVERIFY(opened.last && opened.last->isVisible());
        // The opened screen is a child of the list.
        QCOMPARE(opened.last->parentWidget(), list);
        TestSupport::saveScreenshots(opened.last, QStringLiteral("accounttransactions_opened"));
    }

    void doubleClickIsEnter()
    {
        Opened opened;
        standInModify("RetailSale", Need::Lines, &opened);
        storeSale("RS-1", at(2024, 6, 2));
        storeSale("RS-2", at(2024, 6, 3));
        AccountTransactionScreeen *list = openList(Mode::RetailSales);
        // Row 1 is selected by a single click first; the double click then opens that row's
        // document exactly once.
        const QRect second = list->view()->visualRect(list->model()->index(1, 0));
        QTest::mouseClick(list->view()->viewport(), Qt::LeftButton, Qt::NoModifier, second.center());
        QTest::mouseDClick(list->view()->viewport(), Qt::LeftButton, Qt::NoModifier, second.center());
        QCOMPARE(opened.documents.size(), 1);
        QCOMPARE(opened.documents.first().bill.ENTRY_NO, QStringLiteral("RS-2"));
    }

    // A change saved in the opened document reloads the list, which says so.
    void aChangeReloadsTheList()
    {
        Opened opened;
        standInModify("RetailSale", Need::Lines, &opened);
        storeSale("RS-1", at(2024, 6, 2));
        AccountTransactionScreeen *list = openList(Mode::RetailSales);
        QSignalSpy modified(list, &AccountTransactionScreeen::signalTransactionsModified);
        QTest::keyClick(list->view(), Qt::Key_Return);
        QVERIFY(opened.last);
        // The stored amount is changed behind the list's back, so only a reload can show 99.00.
        QVERIFY(DatabaseProbe::exec(m_path, "UPDATE ACCOUNT_TRANSACTIONS SET AMOUNT = '99.00' WHERE ENTRY_NO = 'RS-1' "
                                            "AND TRANSACTION_TYPE = 'RetailSale'"));
        // The opened screen announces a saved change; the list re-reads and passes the signal on
        // once.
        emit opened.last->signalModified();
        QCOMPARE(modified.count(), 1);
        QCOMPARE(list->model()->index(0, AccountTransactionModel::DebitColumn).data().toString(), money(99));
    }

    // In a ledger's list an "Opening" row opens that ledger's opening, also
    // after a sale was opened through one of the ledger's tax rows; the saved
    // opening reloads the list.
    void openingRowOpensTheLedgersOpening()
    {
        Opened opened;
        standInModify("RetailSale", Need::Lines, &opened);
        // Ledger 2, labelled GST on the opening screen, gets zero openings, which puts an OPENING
        // row in its list.
        LedgerDelegate gst = DBLedger::instance()->ledgerById(2);
        gst.OPENING_DEBIT = QStringLiteral("0.00");
        gst.OPENING_CREDIT = QStringLiteral("0.00");
        QVERIFY(DBAccountTransaction::instance()->insertOpeningBalances({gst}));
        storeSale("RS-5", at(2024, 6, 2));
        AccountTransactionScreeen *list = openList(Mode::LedgerTransactions, gst);
        QCOMPARE(entries(list), (QStringList{"OPENING", "RS-5"}));
        goToEntry(list, "RS-5");
        QTest::keyClick(list->view(), Qt::Key_Return);
        QCOMPARE(opened.documents.size(), 1);
        // The sale opened through the tax row carries its own ledger, CASH, not the list's.
        QCOMPARE(opened.documents.first().ledger.LEDGER_NAME, QStringLiteral("CASH"));
        opened.last->close();

        QSignalSpy modified(list, &AccountTransactionScreeen::signalTransactionsModified);
        goToEntry(list, "OPENING");
        QTest::keyClick(list->view(), Qt::Key_Return);
        // The list's ledger, not the last opened document's, reaches the opening editor.
        auto *editor = qobject_cast<ModifyOpeningBalance *>(TestSupport::visibleScreen("OPENING BALANCE"));
        QVERIFY(editor);
        QVERIFY(TestSupport::labelTexts(editor).contains(QStringLiteral("GST")));
        QVERIFY(!TestSupport::labelTexts(editor).contains(QStringLiteral("CASH")));
        TestSupport::saveScreenshots(editor, QStringLiteral("accounttransactions_opening"));
        showActive(editor);
        editor->amountEdit()->setFocus();
        // 250 and Return in the amount, then Return in the side box; an open popup is hidden first
        // so the key reaches the combo box.
        QTest::keyClicks(editor->amountEdit(), "250");
        QTest::keyClick(editor->amountEdit(), Qt::Key_Return);
        QApplication::processEvents();
        if (editor->sideBox()->view()->isVisible())
            editor->sideBox()->hidePopup();
        editor->sideBox()->setFocus();
        QTest::keyClick(editor->sideBox(), Qt::Key_Return);
        // The save reaches the list as one modification within 10 s.
        QTRY_COMPARE_WITH_TIMEOUT(modified.count(), 1, 10000);
        // The reloaded OPENING row and the list's ledger both carry the new 250.00 debit.
        QCOMPARE(list->model()->rowInfo(list->model()->index(0, 0)).BALANCE_AMOUNT, QStringLiteral("250.00"));
        QCOMPARE(list->ledger().OPENING_DEBIT, QStringLiteral("250.00"));
    }

    // What cannot be opened is refused with a reason; no screen gets a
    // default record.
    void refusals_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("toast");
        // WS-9's ledger is deleted after the list is read, so its row is still there to pick.
        QTest::newRow("ledger gone") << "WS-9" << "WholeSale" << StoredDocumentOpeners::LEDGER_MISSING;
        // A Taxes row naming RS-7 when no RS-7 sale exists.
        QTest::newRow("taxes without their sale") << "RS-7" << "Taxes" << StoredDocumentOpeners::SALE_MISSING;
        // RS-8 is a sale row stored without any stock line.
        QTest::newRow("bill without lines") << "RS-8" << "RetailSale" << StoredDocumentOpeners::LINES_MISSING;
    }

    void refusals()
    {
        QFETCH(QString, entry);
        QFETCH(QString, kind);
        QFETCH(QString, toast);
        Opened opened;
        standInModify("RetailSale", Need::Lines, &opened);
        // Both sale kinds have installed openers, so any document that got through would be
        // recorded.
        standInModify("WholeSale", Need::Lines, &opened);
        const LedgerDelegate shortLived = Fixtures::makeLedger("GONE TRADERS");
        QVERIFY(addRow(m_path, shortLived.ID, "WholeSale", "WS-9", "10", at(2024, 6, 2)) > 0);
        QVERIFY(addLine(m_soap, shortLived.ID, "WholeSale", "WS-9", "-1", at(2024, 6, 2)));
        QVERIFY(addRow(m_path, 2, "Taxes", "RS-7", "1", at(2024, 6, 3), QString(), "RS-7") > 0);
        QVERIFY(addRow(m_path, 1, "RetailSale", "RS-8", "10", at(2024, 6, 4)) > 0);
        AccountTransactionScreeen *list = openList(Mode::LedgerTransactions, LedgerDelegate());
        QVERIFY(DatabaseProbe::exec(m_path, QStringLiteral("DELETE FROM LEDGERS WHERE ID = %1").arg(shortLived.ID)));
        for (int row = 0; row < list->model()->rowCount(); ++row) {
            const AccountTransactionDelegate r = list->model()->rowInfo(list->model()->index(row, 0));
            if (r.ENTRY_NO == entry && r.TRANSACTION_TYPE == kind)
                list->view()->setCurrentIndex(list->model()->index(row, 0));
        }
        // Entry and kind are unique here; the check proves the chosen row is current.
        QCOMPARE(list->model()->rowInfo(list->view()->currentIndex()).ENTRY_NO, entry);
        // Old toasts are cleared so toastTexts(1) sees only the refusal.
        TestSupport::closeToasts();
        QTest::keyClick(list->view(), Qt::Key_Return);
        QVERIFY(opened.documents.isEmpty());
        QCOMPARE(TestSupport::toastTexts(1), QStringList{toast});
        QVERIFY(list->isVisible());
    }

    void kindWithoutAScreenOpensNothing()
    {
        // Every kind the program writes has its screen: a row of a kind it
        // does not know (a year file written elsewhere) stays in the list.
        QVERIFY(addRow(m_path, m_party.ID, "Journal", "J-1", "10", at(2024, 6, 2)) > 0);
        AccountTransactionScreeen *list = openList(Mode::LedgerTransactions, m_party);
        QCOMPARE(entries(list), QStringList{"J-1"});
        TestSupport::closeToasts();
        // Screens are counted before Enter; the count must not grow and no toast may appear.
        const int before = visibleScreenCount();
        QTest::keyClick(list->view(), Qt::Key_Return);
        QVERIFY(TestSupport::runTimersStartedBefore());
        QCOMPARE(visibleScreenCount(), before);
        QVERIFY(TestSupport::toastTexts().isEmpty());
        QVERIFY(!StoredDocumentOpeners::canModify("Journal"));

        // An empty list: Enter does nothing.
        AccountTransactionScreeen *empty = openList(Mode::StockRecipients);
        QCOMPARE(empty->model()->rowCount(), 0);
        QTest::keyClick(empty->view(), Qt::Key_Return);
        QVERIFY(empty->isVisible());
    }

    // The sale return's bill picker: the sale opens in its return marking;
    // Ctrl+W there gives the receiver the bill, then the marked lines with
    // the sale's time, and the list closes about 10 ms later.
    void billPickers_data()
    {
        // The marking mode each picker is expected to open its bill in.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("markingMode");
        QTest::newRow("14 retail sale") << 14 << "RetailSale" << "RS-3" << 3;
        QTest::newRow("15 wholesale") << 15 << "WholeSale" << "WS-3" << 4;
        QTest::newRow("7 purchase of the ledger") << 7 << "Purchase" << "P/E-3" << 2;
        QTest::newRow("8 purchase of any ledger") << 8 << "Purchase" << "P/E-3" << 2;
    }

    void billPickers()
    {
        QFETCH(int, mode);
        QFETCH(QString, kind);
        QFETCH(QString, entry);
        QFETCH(int, markingMode);
        Opened opened;
        standInReturn(kind, &opened);
        // Retail sales are on ledger 1, the other kinds on the party.
        const qint64 ledgerId = kind == "RetailSale" ? 1 : m_party.ID;
        const qint64 when = at(2024, 6, 9, 16, 45);
        QVERIFY(addRow(m_path, ledgerId, kind, entry, "-100", when) > 0);
        QVERIFY(addLine(m_soap, ledgerId, kind, entry, "1", when));
        // A bill of another ledger: listed only when the picker takes any.
        const LedgerDelegate other = Fixtures::makeLedger("OTHER TRADERS");
        // A smaller bill on another ledger, numbered as the picked entry plus a trailing 0.
        QVERIFY(addRow(m_path, other.ID, kind, entry + "0", "-5", when) > 0);

        // Mode 8 and retail bills get the bill's own ledger; the rest get the party, which is also
        // their bill's ledger.
        const LedgerDelegate pickerLedger = mode == 8 || kind == "RetailSale" ? DBLedger::instance()->ledgerById(ledgerId)
                                                                             : m_party;
        // Mode 14 is opened with no ledger at all.
        QPointer<AccountTransactionScreeen> list = openList(mode, mode == 14 ? LedgerDelegate() : pickerLedger);
        // The other ledger's bill shows only where no ledger narrows the list: mode 8 ignores it
        // and mode 14 was given none.
        QCOMPARE(entries(list).contains(entry + "0"), mode == 8 || mode == 14);
        QStringList heard;
        // The three signals are logged in the order they arrive.
        connect(list, &AccountTransactionScreeen::signalAccountTransactionDetails, this,
                [&heard](const AccountTransactionDelegate &bill) { heard << "bill " + bill.ENTRY_NO; });
        connect(list, &AccountTransactionScreeen::signalSaleReturnItem, this,
                [&heard](const QList<TransactionItemDelegate> &lines, qlonglong timeStamp) {
                    heard << QStringLiteral("sale lines %1 at %2").arg(lines.size()).arg(timeStamp);
                });
        connect(list, &AccountTransactionScreeen::signalPurchaseReturnItem, this,
                [&heard](const QList<TransactionItemDelegate> &lines) {
                    heard << QStringLiteral("purchase lines %1").arg(lines.size());
                });
        QSignalSpy modified(list.data(), &AccountTransactionScreeen::signalTransactionsModified);
        goToEntry(list, entry);
        QTest::keyClick(list->view(), Qt::Key_Return);
        // One return document was opened, in the expected marking mode, with the bill and its
        // single line.
        QCOMPARE(opened.markingModes, QList<int>{markingMode});
        QCOMPARE(opened.documents.first().bill.ENTRY_NO, entry);
        QCOMPARE(opened.documents.first().lines.size(), 1);
        QVERIFY(opened.last);
        TestSupport::saveScreenshots(opened.last, QStringLiteral("accounttransactions_picker"));

        // Ctrl+W in the opened screen sends the bill first, then the lines: sale lines with the
        // bill's time stamp, purchase lines without one.
        QTest::keyClick(opened.last, Qt::Key_W, Qt::ControlModifier);
        const QString lines = kind == "Purchase" ? QStringLiteral("purchase lines 1")
                                                 : QStringLiteral("sale lines 1 at %1").arg(when);
        QCOMPARE(heard, (QStringList{"bill " + entry, lines}));
        // The list still exists right after the signals and is deleted later; picking never
        // reports a modification.
        QVERIFY(list);
        QTRY_VERIFY_WITH_TIMEOUT(!list, 10000);
        QCOMPARE(modified.count(), 0);
    }

    void printing()
    {
        QVERIFY(addRow(m_path, 1, "Receipt", "RV-1", "100.50", at(2024, 6, 2), "100.50") > 0);
        QVERIFY(addRow(m_path, 1, "Payment", "PV-1", "-40.25", at(2024, 6, 3), "60.25", "P/E-1") > 0);
        // Ledger 1's list holds three rows, one more than the two vouchers stored here.
        AccountTransactionScreeen *list = openList(Mode::LedgerTransactions, DBLedger::instance()->ledgerById(1));
        QTest::keyClick(list->view(), Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(CustomPrintManager::instance()->capturedJobs().size(), 1);
        const PrintJob job = CustomPrintManager::instance()->capturedJobs().first();
        QCOMPARE(job.kind, QStringLiteral("AccountTransaction"));
        // The job carries exactly the model's print rows.
        QCOMPARE(job.rows, list->model()->printRows());
        QCOMPARE(job.rows.size(), 3);
        // Totals go as two-decimal text: the receipt's 100.50 on the debit side and the payment's
        // 40.25 on the credit side.
        QCOMPARE(job.debitTotal, QStringLiteral("100.50"));
        QCOMPARE(job.creditTotal, QStringLiteral("40.25"));

        // The footer button prints the same.
        clickFooterButton(list, 0);
        QCOMPARE(CustomPrintManager::instance()->capturedJobs().size(), 2);

        // An empty list has nothing to print: the print manager says so.
        TestSupport::closeToasts();
        AccountTransactionScreeen *empty = openList(Mode::StockRecipients);
        QTest::keyClick(empty->view(), Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(CustomPrintManager::instance()->capturedJobs().size(), 2);
        QCOMPARE(TestSupport::toastTexts(1), QStringList{"No item added"});
    }

    // Rows that cannot be read are not shown as an empty ledger, nor
    // printed: the list says so.
    void aListThatCannotBeReadSaysSo()
    {
        QVERIFY(addRow(m_path, 1, "Receipt", "RV-1", "100.50", at(2024, 6, 2), "100.50") > 0);
        // The table is dropped before the list opens, so its first read fails.
        QVERIFY(DatabaseProbe::exec(m_path, QStringLiteral("DROP TABLE ACCOUNT_TRANSACTIONS")));
        AccountTransactionScreeen *list = openList(Mode::LedgerTransactions, DBLedger::instance()->ledgerById(1));
        // The toast may come after the list is shown, hence the retrying compare.
        QTRY_COMPARE(TestSupport::toastTexts(1), QStringList{ReadFailure::TOAST});
        // The model reports the read as failed and holds no rows.
        QVERIFY(!list->model()->isRead());
        QCOMPARE(list->model()->rowCount(), 0);

        TestSupport::closeToasts();
        // Printing repeats the read-failure toast and captures no job.
        QTest::keyClick(list->view(), Qt::Key_P, Qt::ControlModifier);
        QTRY_COMPARE(TestSupport::toastTexts(1), QStringList{ReadFailure::TOAST});
        QVERIFY(CustomPrintManager::instance()->capturedJobs().isEmpty());
    }

    void escapeCloses()
    {
        // A receipts list with no search active: Escape closes it, and the QPointer turns null
        // once it is deleted.
        QPointer<AccountTransactionScreeen> list = openList(Mode::Receipts);
        QTest::keyClick(list->view(), Qt::Key_Escape);
        QTRY_VERIFY(!list);
    }
};

VORNDAL_TEST_MAIN_WIDGETS(TestAccountTransactionScreeen)
#include "tst_accounttransactionscreeen.moc"
