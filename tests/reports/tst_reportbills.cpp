#include "ReportTestSupport.h"
#include "StandInDocument.h"

#include "GrossProfitReportScreen.h"
#include "PurchaseReportModel.h"
#include "ReadFailure.h"
#include "ReportScreen.h"
#include "SalesBookModel.h"
#include "SalesBookScreen.h"
#include "SalesSummaryScreen.h"
#include "StockTransactionModel.h"
#include "StockTransactionScreen.h"

#include <functional>

using namespace ReportTest;

// What the reports do with the stored bills behind their rows: each row
// opens its own bill by the bill row's ID, even where an older file holds a
// bill number twice; and a report whose rows cannot be read shows none of
// them, no total, prints nothing, and says so, also when the rows it had not
// read yet fail as it prints.
class TestReportBills : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void eachRowOpensItsOwnBill_data();
    void eachRowOpensItsOwnBill();
    void aReportThatCannotBeReadSaysSo_data();
    void aReportThatCannotBeReadSaysSo();
    void aReportWithPagesUnreadPrintsNothing_data();
    void aReportWithPagesUnreadPrintsNothing();

private:
    enum Report { SalesBook, PurchaseReport, SaleReport, StockLedger, GrossProfit, SalesSummary };

    QWidget *openReport(int report);
    static BaseTableView *tableOf(QWidget *screen);
    // The second bill takes the first one's number, as an older file may
    // hold it.
    void renumber(const QString &from, const QString &to);
    // Ledger name -> ID of the bill row of that number and kind.
    QHash<QString, qint64> billIds(const QString &number, const QStringList &kinds);

    QString m_path;
    Fixtures::ItemFixture m_soap;
    LedgerDelegate m_asha;
    LedgerDelegate m_bala;
    std::unique_ptr<QWidget> m_window;
};

void TestReportBills::init()
{
    m_path = openYear();
    m_soap = item(QStringLiteral("SOAP"), QStringLiteral("80.00"), QStringLiteral("100"));
    m_asha = Fixtures::makeLedger(QStringLiteral("ASHA STORES"));
    m_bala = Fixtures::makeLedger(QStringLiteral("BALA AGENCIES"));
    m_window = mainWindowStandIn();
}

void TestReportBills::cleanup()
{
    closeAllScreens();
    m_window.reset();
}

QWidget *TestReportBills::openReport(int report)
{
    const QDateTime from = day(2024, 6, 1);
    const QDateTime to = day(2024, 6, 30);
    QWidget *screen = nullptr;
    switch (report) {
    case SalesBook: screen = new SalesBookScreen(from, to, m_window.get()); break;
    case PurchaseReport: screen = new ReportScreen(ReportScreen::PurchaseMode, {}, from, to, m_window.get()); break;
    case SaleReport: screen = new ReportScreen(ReportScreen::SaleMode, {}, from, to, m_window.get()); break;
    case StockLedger: screen = new StockTransactionScreen(m_soap.item, m_window.get()); break;
    case GrossProfit: screen = new GrossProfitReportScreen(from, to, m_window.get()); break;
    default: screen = new SalesSummaryScreen(from, to, m_window.get()); break;
    }
    screen->show();
    return screen;
}

BaseTableView *TestReportBills::tableOf(QWidget *screen)
{
    if (auto *ledger = qobject_cast<StockTransactionScreen *>(screen))
        return ledger->tableView();
    return qobject_cast<ReportFrame *>(screen)->tableView();
}

void TestReportBills::renumber(const QString &from, const QString &to)
{
    for (const char *table : {"ACCOUNT_TRANSACTIONS", "STOCK_TRANSACTIONS"})
        QVERIFY(DatabaseProbe::exec(m_path, QStringLiteral("UPDATE %1 SET ENTRY_NO = '%2' WHERE ENTRY_NO = '%3'")
                                                .arg(QString::fromLatin1(table), to, from)));
}

QHash<QString, qint64> TestReportBills::billIds(const QString &number, const QStringList &kinds)
{
    QHash<QString, qint64> ids;
    const auto found = DatabaseProbe::rows(
        m_path, QStringLiteral("SELECT l.LEDGER_NAME, a.ID FROM ACCOUNT_TRANSACTIONS a JOIN LEDGERS l ON l.ID = "
                               "a.LEDGER_ID WHERE a.ENTRY_NO = '%1' AND a.TRANSACTION_TYPE IN ('%2')")
                    .arg(number, kinds.join(QStringLiteral("', '"))));
    for (const QVariantList &row : found)
        ids.insert(row.at(0).toString(), row.at(1).toLongLong());
    return ids;
}

void TestReportBills::eachRowOpensItsOwnBill_data()
{
    QTest::addColumn<int>("report");
    QTest::addColumn<int>("ledgerColumn");
    QTest::newRow("sales book: a retail and a wholesale bill") << int(SalesBook) << int(SalesBookModel::PARTY_NAME);
    QTest::newRow("purchase report: two suppliers' purchases") << int(PurchaseReport)
                                                               << int(PurchaseReportModel::PARTY);
    QTest::newRow("sale report: two parties' wholesale bills") << int(SaleReport) << int(PurchaseReportModel::PARTY);
    QTest::newRow("stock ledger: two suppliers' purchases") << int(StockLedger)
                                                            << int(StockTransactionModel::LEDGER);
}

// Two bills under one number: each row opens the bill it was read from,
// not the first of that number.
void TestReportBills::eachRowOpensItsOwnBill()
{
    QFETCH(int, report);
    QFETCH(int, ledgerColumn);
    QHash<QString, qint64> bills;
    if (report == SalesBook) {
        retailSale("S-1", {line(m_soap, 1, "100.00")}, june(10, 10));
        wholeSale(m_asha, "S-2", {line(m_soap, 2, "200.00")}, june(10, 11));
        renumber("S-2", "S-1");
        bills = billIds("S-1", {TransactionType::RETAIL_SALE, TransactionType::WHOLE_SALE});
    } else if (report == SaleReport) {
        wholeSale(m_asha, "WS-1", {line(m_soap, 1, "100.00")}, june(10, 10));
        wholeSale(m_bala, "WS-2", {line(m_soap, 2, "200.00")}, june(11, 10));
        renumber("WS-2", "WS-1");
        bills = billIds("WS-1", {TransactionType::WHOLE_SALE});
    } else {
        purchase(m_asha, "P/E-1", {line(m_soap, 1, "80.00")}, june(5));
        purchase(m_bala, "P/E-2", {line(m_soap, 2, "160.00")}, june(6));
        renumber("P/E-2", "P/E-1");
        bills = billIds("P/E-1", {TransactionType::PURCHASE});
    }
    QCOMPARE(bills.size(), 2);

    StandInDocuments documents;
    QWidget *screen = openReport(report);
    BaseTableView *table = tableOf(screen);
    QAbstractItemModel *model = table->model();
    QStringList seen;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QString ledger = model->index(row, ledgerColumn).data().toString();
        // The stock ledger's opening row is no bill.
        if (!bills.contains(ledger))
            continue;
        seen << ledger;
        table->setCurrentIndex(model->index(row, 0));
        const int before = documents.opened.size();
        QTest::keyClick(table, Qt::Key_Return);
        QCOMPARE(documents.opened.size(), before + 1);
        QCOMPARE(documents.opened.last().ID, bills.value(ledger));
        documents.last->close();
    }
    seen.sort();
    QStringList wanted = bills.keys();
    wanted.sort();
    QCOMPARE(seen, wanted);
}

void TestReportBills::aReportThatCannotBeReadSaysSo_data()
{
    QTest::addColumn<int>("report");
    QTest::addColumn<QString>("totalName");
    QTest::newRow("sales book") << int(SalesBook) << "billTotalValue";
    QTest::newRow("gross profit") << int(GrossProfit) << "billTotalValue";
    QTest::newRow("sales summary") << int(SalesSummary) << "totalValue";
    QTest::newRow("sale report") << int(SaleReport) << "totalValue";
    QTest::newRow("stock ledger") << int(StockLedger) << "";
}

// The year file's stock lines are gone from under the reports: no row, no
// total as a number, nothing printed, and an error toast.
void TestReportBills::aReportThatCannotBeReadSaysSo()
{
    QFETCH(int, report);
    QFETCH(QString, totalName);
    wholeSale(m_asha, "WS-1", {line(m_soap, 1, "100.00")}, june(10, 10));
    QVERIFY(DatabaseProbe::exec(m_path, QStringLiteral("DROP TABLE STOCK_TRANSACTIONS")));
    PrintToFiles printing;
    QWidget *screen = openReport(report);
    QTRY_COMPARE(TestSupport::toastTexts(1), QStringList{ReadFailure::TOAST});
    QCOMPARE(tableOf(screen)->model()->rowCount(), 0);
    if (!totalName.isEmpty())
        QCOMPARE(labelText(screen, totalName), ReadFailure::NOT_READ);
    TestSupport::saveScreenshots(screen, QStringLiteral("not_read_%1").arg(report));

    TestSupport::closeToasts();
    QVERIFY(printing.printWords(screen).isEmpty());
    QTRY_COMPARE(TestSupport::toastTexts(1), QStringList{ReadFailure::TOAST});
}

void TestReportBills::aReportWithPagesUnreadPrintsNothing_data()
{
    QTest::addColumn<int>("report");
    QTest::newRow("purchase report") << int(PurchaseReport);
    QTest::newRow("sale report") << int(SaleReport);
}

// The purchase and sale reports read a page of lines when one of its rows
// is first shown; printing reads the pages not shown yet. When that read
// fails the print stops: no rows with only a number and an amount.
void TestReportBills::aReportWithPagesUnreadPrintsNothing()
{
    QFETCH(int, report);
    const int lineCount = 60;
    for (int i = 0; i < lineCount; ++i) {
        const qint64 time = june(1 + i % 28, 9 + i / 28);
        if (report == PurchaseReport)
            purchase(m_asha, QStringLiteral("P/E-%1").arg(i + 1), {line(m_soap, 1, "80.00")}, time);
        else
            wholeSale(m_asha, QStringLiteral("WS-%1").arg(i + 1), {line(m_soap, 1, "100.00")}, time);
    }
    PrintToFiles printing;
    CustomPrintManager::instance()->clearCapturedJobs();
    auto *screen = qobject_cast<ReportScreen *>(openReport(report));
    QVERIFY(screen);
    PurchaseReportModel *model = screen->model();
    model->setPageRows(4);
    screen->slotTableModified();
    QVERIFY(QTest::qWaitForWindowExposed(screen));
    QCOMPARE(model->rowCount(), lineCount);
    // The rows in view are read; the last page is read only by the print.
    QTRY_VERIFY(model->pagesRead() > 0);
    QVERIFY(model->pagesRead() < lineCount / 4);
    QVERIFY(model->isRead());
    QVERIFY(TestSupport::toastTexts(1).isEmpty());

    QVERIFY(DatabaseProbe::exec(m_path, "ALTER TABLE STOCK_TRANSACTIONS RENAME TO STOCK_TRANSACTIONS_GONE"));
    const QString output = TestSupport::dataDirectory() + "/out";
    QVERIFY(printing.printWords(screen).isEmpty());
    QTRY_COMPARE(TestSupport::toastTexts(1), QStringList{ReadFailure::TOAST});
    QVERIFY(QDir(output).entryList({"*.pdf"}, QDir::Files).isEmpty());
    QVERIFY(CustomPrintManager::instance()->capturedJobs().isEmpty());
    QCOMPARE(labelText(screen, "totalValue"), ReadFailure::NOT_READ);
}

VORNDAL_TEST_MAIN_WIDGETS(TestReportBills)
#include "tst_reportbills.moc"
