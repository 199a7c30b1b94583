/*
 * Drives a fully started main window on a new installation, with the clock pinned to one day and
 * the default locale set to English (India). Reports menu entries go through the date filter to a
 * report opened over the window. The current-stocks item list opens a stock ledger that reloads
 * together with the list when its bill is saved. The sales book opens a sale in modify mode, and
 * saving that sale reloads the book. init builds the installation, the pinned clock, the stored
 * profile and the window in that order; cleanup closes screens while the window still exists and
 * drops the clock pin last.
 */
#include "../app/AppTestSupport.h"
#include "ReportTestSupport.h"
#include "StandInDocument.h"

#include "DateFilter.h"
#include "GrossProfitReportScreen.h"
#include "ProductMaster.h"
#include "ProductModel.h"
#include "ProfitLossReportScreen.h"
#include "ReportScreen.h"
#include "SaleProduct.h"
#include "SalesBookScreen.h"
#include "StockTransactionModel.h"
#include "StockTransactionScreen.h"

#include <QAction>

// The reports reached from the working main window: the Reports menu
// through the date filter (a stand-in here), and the item list's stock
// ledger through the opener the shell registers.
class TestReportEntries : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        AppTest::newInstallation();
        // Pinned before the window starts, and the expected periods in the data rows are worked
        // from this day: the M preset runs from the first of its month to it, and the Y preset
        // from the first of April before it to it.
        m_clock.reset(new TestSupport::ClockPin(TestSupport::indiaTime(2025, 3, 15)));
        AppTest::storeProfile();
        m_window = AppTest::startWindow();
        QVERIFY(m_window);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::India));
    }

    void cleanup()
    {
        AppTest::closeScreens();
        m_window.reset();
        m_clock.reset();
    }

    // The Reports menu asks the date filter (its ledger row hidden); a
    // preset key answers and the report of that range opens over the window.
    void reportEntriesOpenTheirReportForTheFiltersRange_data()
    {
        // path is the menu text with its & mnemonics and " > " between levels. presetKey is
        // pressed on the filter. title is the report's visible title as given, leading space
        // included. period is a label the report must show. recorded is the one entry expected in
        // the window's visited titles.
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("presetKey");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("period");
        QTest::addColumn<QString>("recorded");
        QTest::newRow("purchase, this month") << "&Reports > &Purchase Report" << int(Qt::Key_M) << " PURCHASE REPORT"
                                              << "01/03/2025 - 15/03/2025" << "Purchase Report";
        QTest::newRow("sale, this year") << "&Reports > &Sale Report" << int(Qt::Key_Y) << " SALE REPORT"
                                         << "01/04/2024 - 15/03/2025" << "Sale Report";
        QTest::newRow("profit and loss, this year") << "&Reports > P&rofit/Loss Report" << int(Qt::Key_Y)
                                                    << " PROFIT AND LOSS REPORT" << "01/04/2024 - 15/03/2025"
                                                    << "Profit/Loss Report";
        QTest::newRow("gross profit, this month") << "&Reports > &Gross Profit Report" << int(Qt::Key_M)
                                                  << "GROSS PROFIT" << "01/03/2025 - 15/03/2025"
                                                  << "Gross Profit Report";
    }

    void reportEntriesOpenTheirReportForTheFiltersRange()
    {
        QFETCH(QString, path);
        QFETCH(int, presetKey);
        QFETCH(QString, title);
        QFETCH(QString, period);
        QFETCH(QString, recorded);
        // One sale of two pieces for 200.00 falls before the month range and one of a single piece
        // for 100.00 inside it, so the year range holds both and the month range only the second.
        const auto soap = ReportTest::item(QStringLiteral("SOAP"), QStringLiteral("80.00"), QStringLiteral("50"));
        ReportTest::retailSale("RS-1", {ReportTest::line(soap, 2, "200.00")}, ReportTest::at(2024, 12, 5));
        ReportTest::retailSale("RS-2", {ReportTest::line(soap, 1, "100.00")}, ReportTest::at(2025, 3, 5));

        MainWindow *window = m_window.get();
        QAction *entry = window->menuEntry(path);
        // Checked enabled first, since triggering a disabled QAction does nothing and the filter
        // lookup below would then fail without saying why.
        QVERIFY(entry && entry->isEnabled());
        entry->trigger();
        auto *filter = ReportTest::openScreen<DateFilter>();
        QVERIFY(filter);
        QVERIFY(!filter->isLedgerVisible());
        QTest::keyClick(filter, static_cast<Qt::Key>(presetKey));

        // Polled with the event loop running, so a report shown only after the preset key's events
        // are processed is still found.
        QTRY_VERIFY(TestSupport::visibleScreen(title));
        Screen *report = TestSupport::visibleScreen(title);
        QCOMPARE(report->parentWidget(), window);
        QVERIFY2(TestSupport::labelTexts(report).contains(period), qPrintable(TestSupport::labelTexts(report)));
        // Exactly one visit is recorded, named after the menu entry without its mnemonic rather
        // than after the report's title.
        QCOMPARE(window->visitedTitles(), QStringList{recorded});
        const bool wholeYear = presetKey == Qt::Key_Y;
        // Only the sale-mode report has its total checked: 200.00 + 100.00 = 300.00 for the year,
        // 100.00 for the month.
        if (auto *sales = qobject_cast<ReportScreen *>(report); sales && sales->mode() == ReportScreen::SaleMode)
            QCOMPARE(sales->totalLabel()->text(), wholeYear ? QStringLiteral("300.00") : QStringLiteral("100.00"));
        if (auto *profit = qobject_cast<GrossProfitReportScreen *>(report))
            QCOMPARE(profit->tableView()->model()->rowCount(), 1);
        // The account's sales figure is held in paise: the year's 300.00 of sales gives 30000.
        if (auto *account = qobject_cast<ProfitLossReportScreen *>(report))
            QCOMPARE(account->account().sales, qint64(30000));
        // The filter stays open beneath the report; the pictures show the
        // report the operator has in front.
        filter->close();
        // Runs of non-word characters in the data tag become underscores, so "purchase, this
        // month" names the pictures report_entry_purchase_this_month.
        TestSupport::saveScreenshots(report, QStringLiteral("report_entry_")
                                                 + QString(QTest::currentDataTag()).replace(QRegularExpression("\\W+"), "_"));
    }

    void itemListOpensTheStockLedgerAndReloadsOnItsChange()
    {
        StandInDocuments documents;
        // Opening stock 20 less the 6 sold leaves 14, both in the list and as the ledger's closing
        // balance.
        const auto soap = ReportTest::item(QStringLiteral("SOAP"), QStringLiteral("80.00"), QStringLiteral("20"));
        ReportTest::retailSale("RS-3", {ReportTest::line(soap, 6, "600.00")}, ReportTest::at(2024, 6, 10));
        m_window->openScreen(Opener::CurrentStocks);
        auto *list = ReportTest::openScreen<ProductMaster>();
        QVERIFY(list);
        QCOMPARE(list->mode(), int(ProductMaster::CurrentStocks));
        QCOMPARE(list->model()->index(0, ProductModel::STOCK).data().toString(), QStringLiteral("14"));

        QTest::keyClick(list->tableView(), Qt::Key_Return);
        auto *ledger = ReportTest::openScreen<StockTransactionScreen>();
        QVERIFY(ledger);
        QCOMPARE(ledger->parentWidget(), list);
        QCOMPARE(ReportTest::tableText(ledger->model()),
                 (QStringList{"Opening|01/04/2024|OPENING|20||20", "RS-3|10/06/2024|CASH||6|14"}));
        TestSupport::saveScreenshots(ledger, QStringLiteral("stock_ledger_over_item_list"));

        QTest::keyClick(ledger->tableView(), Qt::Key_Down);
        QTest::keyClick(ledger->tableView(), Qt::Key_Return);
        QCOMPARE(documents.opened.size(), 1);
        const auto stored = DBStockTransaction::instance()->stockTransactionsWhere(Column::ENTRY_NO, "RS-3");
        // The sale is stored again as 9 pieces for 900.00. saved() then stands for the document
        // screen reporting that save, and both the ledger row (20 - 9 = 11) and the list's stock
        // must follow it.
        QVERIFY(Transaction::instance()->modifySale(stored, documents.opened.first(),
                                                    DBLedger::instance()->ledgerById(ReportTest::CASH),
                                                    {ReportTest::line(soap, 9, "900.00")}, "900.00", "0.00",
                                                    QString(), 0));
        documents.last->saved();
        QCOMPARE(ReportTest::rowText(ledger->model(), 1), QStringLiteral("RS-3|10/06/2024|CASH||9|11"));
        QCOMPARE(list->model()->index(0, ProductModel::STOCK).data().toString(), QStringLiteral("11"));
    }

    // The sales book opens a sale in the sale screen's modify mode; its
    // save reloads the book. Kinds without a modify screen open nothing.
    void salesBookOpensTheSaleScreenAndItsSaveReloads()
    {
        // Print jobs are captured rather than previewed while the sale is saved; the last line
        // puts preview handling back.
        CustomPrintManager::instance()->setJobHandling(CustomPrintManager::JobHandling::CaptureOnly);
        const auto soap = ReportTest::item(QStringLiteral("SOAP"), QStringLiteral("80.00"), QStringLiteral("20"));
        ReportTest::retailSale("RS-1", {ReportTest::line(soap, 2, "200.00")}, ReportTest::at(2024, 12, 5));
        // The return is the book's second row; the Down and Return below land on it and must open
        // no sale screen, then Up goes back to the sale.
        ReportTest::retailReturn("RS/R-1", {ReportTest::line(soap, 1, "100.00")}, ReportTest::at(2024, 12, 6));
        auto *book = new SalesBookScreen(TestSupport::indiaTime(2024, 12, 1), TestSupport::indiaTime(2024, 12, 31),
                                         m_window.get());
        book->show();
        // Counts the book's reload signal; exactly one emission is expected after the save.
        QSignalSpy reloaded(book, &SalesBookScreen::signalSalesModified);

        QTest::keyClick(book->tableView(), Qt::Key_Down);
        QTest::keyClick(book->tableView(), Qt::Key_Return);
        QVERIFY(!ReportTest::openScreen<SaleProduct>());

        QTest::keyClick(book->tableView(), Qt::Key_Up);
        QTest::keyClick(book->tableView(), Qt::Key_Return);
        auto *sale = ReportTest::openScreen<SaleProduct>();
        QVERIFY(sale);
        QCOMPARE(sale->mode(), int(SaleProduct::ModifySale));
        QCOMPARE(sale->billNumber(), QStringLiteral("RS-1"));
        QCOMPARE(sale->parentWidget(), book);
        TestSupport::saveScreenshots(sale, QStringLiteral("sale_from_sales_book"));

        // Set up before Ctrl+S, so the confirmation titled MODIFY SALE is answered with S when it
        // appears.
        TestSupport::DialogAnswerer answers;
        answers.answer(QStringLiteral("MODIFY SALE"), Qt::Key_S);
        QTest::keyClick(sale, Qt::Key_S, Qt::ControlModifier);
        QTRY_COMPARE(reloaded.count(), 1);
        QTRY_VERIFY(!ReportTest::openScreen<SaleProduct>());
        CustomPrintManager::instance()->setJobHandling(CustomPrintManager::JobHandling::Preview);
    }

private:
    std::unique_ptr<MainWindow> m_window;
    std::unique_ptr<TestSupport::ClockPin> m_clock;
};

VORNDAL_TEST_MAIN_WIDGETS(TestReportEntries)
#include "tst_reportentries.moc"
