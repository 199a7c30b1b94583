#include "../app/AppTestSupport.h"
#include "ReportTestSupport.h"
#include "StandInDocument.h"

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

    void reportEntriesOpenTheirReportForTheFiltersRange_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("recorded");
        QTest::newRow("purchase") << "&Reports > &Purchase Report" << " PURCHASE REPORT" << "Purchase Report";
        QTest::newRow("sale") << "&Reports > &Sale Report" << " SALE REPORT" << "Sale Report";
        QTest::newRow("profit and loss") << "&Reports > P&rofit/Loss Report" << " PROFIT AND LOSS REPORT"
                                         << "Profit/Loss Report";
        QTest::newRow("gross profit") << "&Reports > &Gross Profit Report" << "GROSS PROFIT" << "Gross Profit Report";
    }

    void reportEntriesOpenTheirReportForTheFiltersRange()
    {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QFETCH(QString, recorded);
        const LedgerDelegate cash = DBLedger::instance()->ledgerById(ReportTest::CASH);
        const auto soap = ReportTest::item(QStringLiteral("SOAP"), QStringLiteral("80.00"), QStringLiteral("50"));
        ReportTest::retailSale("RS-1", {ReportTest::line(soap, 2, "200.00")}, ReportTest::at(2024, 12, 5));

        // The filter answers 01/12/2024 - 31/12/2024 with its ledger field
        // hidden, as the operator's Enter would.
        QList<OpenerArguments> asked;
        MainWindow *window = m_window.get();
        window->setScreenFactory(Opener::DateFilter, [&asked](MainWindow *parent, const OpenerArguments &arguments) {
            asked << arguments;
            auto *filter = new Screen(parent);
            filter->setupChrome();
            filter->setTitle(QStringLiteral("DateFilter"));
            filter->setScreenSize(QSize(300, 150));
            QTimer::singleShot(0, filter, [parent, filter, arguments] {
                filter->close();
                parent->openScreen(arguments.then, {TestSupport::indiaTime(2024, 12, 1),
                                                    TestSupport::indiaTime(2024, 12, 31), LedgerDelegate()});
            });
            return filter;
        });
        QAction *entry = window->menuEntry(path);
        QVERIFY(entry && entry->isEnabled());
        entry->trigger();
        QCOMPARE(asked.size(), 1);
        QVERIFY(!asked.first().ledgerShown);

        QTRY_VERIFY(TestSupport::visibleScreen(title));
        Screen *report = TestSupport::visibleScreen(title);
        QCOMPARE(report->parentWidget(), window);
        QVERIFY(TestSupport::labelTexts(report).contains(QStringLiteral("01/12/2024 - 31/12/2024")));
        QCOMPARE(window->visitedTitles(), QStringList{recorded});
        if (auto *sales = qobject_cast<ReportScreen *>(report); sales && sales->mode() == ReportScreen::SaleMode)
            QCOMPARE(sales->totalLabel()->text(), QStringLiteral("200.00"));
        if (auto *profit = qobject_cast<GrossProfitReportScreen *>(report))
            QCOMPARE(profit->tableView()->model()->rowCount(), 1);
        if (auto *account = qobject_cast<ProfitLossReportScreen *>(report))
            QCOMPARE(account->account().sales, qint64(20000));
        TestSupport::saveScreenshots(report, QStringLiteral("report_entry_") + QString(QTest::currentDataTag()).replace(' ', '_'));
    }

    void itemListOpensTheStockLedgerAndReloadsOnItsChange()
    {
        StandInDocuments documents;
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
        CustomPrintManager::instance()->setJobHandling(CustomPrintManager::JobHandling::CaptureOnly);
        const auto soap = ReportTest::item(QStringLiteral("SOAP"), QStringLiteral("80.00"), QStringLiteral("20"));
        ReportTest::retailSale("RS-1", {ReportTest::line(soap, 2, "200.00")}, ReportTest::at(2024, 12, 5));
        ReportTest::retailReturn("RS/R-1", {ReportTest::line(soap, 1, "100.00")}, ReportTest::at(2024, 12, 6));
        auto *book = new SalesBookScreen(TestSupport::indiaTime(2024, 12, 1), TestSupport::indiaTime(2024, 12, 31),
                                         m_window.get());
        book->show();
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
