/*
 * Checks AccountTransactionModel against rows written into the year that init opens: a test stores
 * rows with addRow (and settle), builds a model, sets its filters, calls refresh and reads back
 * cell texts, header data, row records, print rows and totals. The setters only record a filter
 * and rows are read on refresh, while applySearchKey re-reads at once; each read ends in one
 * modelReset. Expected strings come from money() in the locale initTestCase sets, so they carry
 * the same grouping and Dr/Cr suffix as the model's texts.
 */
#include "AccountTransactionModel.h"
#include "AccountViewTestSupport.h"
#include "Fixtures.h"

#include <QSignalSpy>

using namespace AccountViewTest;

// The rows of the account transaction list: what each column shows, what
// the filters select, what is printed and summed.
class TestAccountTransactionModel : public QObject
{
    Q_OBJECT

private:
    // Path of the year database opened for the current test; every addRow and settle call writes
    // there.
    QString m_path;

    // Bill number of each row in the model's own order, so comparing against it checks the order
    // as well as the set of rows.
    QStringList entries(const AccountTransactionModel &model) const
    {
        QStringList found;
        for (int row = 0; row < model.rowCount(); ++row)
            found << model.index(row, AccountTransactionModel::BillNoColumn).data().toString();
        return found;
    }

    // Display text of every column of one row, left to right; a cell with no value becomes an
    // empty string through toString, so it equals QString() in the expected lists.
    QStringList columnTexts(const AccountTransactionModel &model, int row) const
    {
        QStringList texts;
        for (int column = 0; column < model.columnCount(); ++column)
            texts << model.index(row, column).data().toString();
        return texts;
    }

private slots:
    // Set once for the whole run: expected dates such as 03/06/2024 for 3 June and the grouped
    // amounts assume the program's locale.
    void initTestCase()
    {
        useProgramLocale();
    }

    void init()
    {
        m_path = openYear();
    }

    // Each row gives the stored kind, amount, balance and settled part, then the expected Credit,
    // Debit, Balance and Amount Due texts and the Type label. A negative amount shows under Credit
    // and a positive one under Debit; the expected due is the amount less the settled part, so in
    // the first row -1000.00 minus -400.00 is -600.00, shown as 600.00 Cr.
    void cellTexts_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("balance");
        QTest::addColumn<QString>("settled");
        QTest::addColumn<QString>("credit");
        QTest::addColumn<QString>("debit");
        QTest::addColumn<QString>("balanceText");
        QTest::addColumn<QString>("due");
        QTest::addColumn<QString>("label");
        QTest::newRow("purchase part paid") << "Purchase" << "-1000.00" << "-1000.00" << "-400.00" << money(1000)
                                            << QString() << money(1000) + " Cr" << money(600) + " Cr" << "Purchase";
        QTest::newRow("retail sale") << "RetailSale" << "118.50" << "2118.50" << "0" << QString() << money(118.5)
                                     << money(2118.5) + " Dr" << money(118.5) + " Dr" << "Sale (Retail)";
        // A payment shows its amount and balance but leaves Amount Due blank; the receipt below
        // does the same.
        QTest::newRow("payment has no due") << "Payment" << "500.00" << "-250.00" << "0" << QString() << money(500)
                                            << money(250) + " Cr" << QString() << "Payment";
        QTest::newRow("receipt has no due") << "Receipt" << "-300.00" << "0.00" << "0" << money(300) << QString()
                                            << money(0) + " Dr" << QString() << "Receipt";
        // Zero counts as Dr for balance and due (0.00 Dr) but fills neither Credit nor Debit.
        QTest::newRow("zero amount, settled in full") << "WholeSale" << "0.00" << "0.00" << "0.00" << QString()
                                                      << QString() << money(0) + " Dr" << money(0) + " Dr"
                                                      << "Sale (Wholesale)";
        // One paisa still reaches the Credit column, and a seven-digit balance is grouped in
        // lakhs.
        QTest::newRow("paisa kept") << "WholeSaleReturn" << "-0.01" << "-1234567.89" << "0" << money(0.01)
                                    << QString() << money(1234567.89) + " Cr" << money(0.01) + " Cr"
                                    << "Sale Return (Wholesale)";
        // The due follows the row's own amount, not the balance: -10.00 gives 10.00 Cr while the
        // balance reads 5.00 Dr.
        QTest::newRow("retail return label") << "RetailSaleReturn" << "-10.00" << "5.00" << "0" << money(10)
                                             << QString() << money(5) + " Dr" << money(10) + " Cr"
                                             << "Sale Return (Retail)";
        QTest::newRow("purchase return label") << "PurchaseReturn" << "10.00" << "5.00" << "0" << QString()
                                               << money(10) << money(5) + " Dr" << money(10) + " Dr"
                                               << "Purchase Return";
        // StockIssue has no display label here and shows as stored.
        QTest::newRow("stock issue as stored") << "StockIssue" << "10.00" << "5.00" << "0" << QString() << money(10)
                                               << money(5) + " Dr" << money(10) + " Dr" << "StockIssue";
    }

    void cellTexts()
    {
        QFETCH(QString, kind);
        QFETCH(QString, amount);
        QFETCH(QString, balance);
        QFETCH(QString, settled);
        QFETCH(QString, credit);
        QFETCH(QString, debit);
        QFETCH(QString, balanceText);
        QFETCH(QString, due);
        QFETCH(QString, label);
        const qint64 when = at(2024, 6, 3, 14, 30);
        // Ledger 5 is expected to read PRODUCTION DEPARTMENT, and INV-9 lands in the Against
        // column.
        QVERIFY(addRow(m_path, 5, kind, "X-1", amount, when, balance, "INV-9") > 0);
        // The Amount Due text expected below depends on this settled part.
        QVERIFY(settle(m_path, "X-1", settled));
        AccountTransactionModel model;
        // The year also holds an OPENING row, so the type filter is what leaves exactly one row.
        model.setTransactionTypes({kind});
        // Nothing is read until refresh; the setter above only records the filter.
        model.refresh();
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(columnTexts(model, 0), (QStringList{"X-1", "03/06/2024", "PRODUCTION DEPARTMENT", "INV-9", label,
                                                     credit, debit, balanceText, due}));
        // An amount on neither side holds no value at all.
        QCOMPARE(model.index(0, AccountTransactionModel::CreditColumn).data().isValid(), !credit.isEmpty());
        QCOMPARE(model.index(0, AccountTransactionModel::DebitColumn).data().isValid(), !debit.isEmpty());
    }

    // The argument is in paise: 123456789 is 12,34,567.89 and 10000000 is 1,00,000.00. drCrText
    // drops the sign and names the side: -60000 is 600.00 Cr, and zero counts as Dr.
    void amountsAreGroupedInLakhsAndCrores()
    {
        // A blank for the symbol, two decimals, the grouping of every screen.
        QCOMPARE(AccountTransactionModel::amountText(123456789), QStringLiteral(" 12,34,567.89"));
        QCOMPARE(AccountTransactionModel::amountText(10000000), QStringLiteral(" 1,00,000.00"));
        QCOMPARE(AccountTransactionModel::amountText(136000), QStringLiteral(" 1,360.00"));
        QCOMPARE(AccountTransactionModel::drCrText(-60000), QStringLiteral(" 600.00 Cr"));
        QCOMPARE(AccountTransactionModel::drCrText(0), QStringLiteral(" 0.00 Dr"));
    }

    void alignmentsAndHeaders()
    {
        AccountTransactionModel model;
        const QStringList headers = {"Bill No.", "Date", "Ledger", "Against", "Type", "Credit", "Debit",
                                     "Balance", "Amount Due"};
        for (int column = 0; column < headers.size(); ++column) {
            QCOMPARE(model.headerData(column, Qt::Horizontal).toString(), headers.at(column));
            // Columns 5 to 8 (Credit, Debit, Balance, Amount Due) align right and the text columns
            // left, all centred vertically.
            const int expected = (column >= 5 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
            QCOMPARE(model.headerData(column, Qt::Horizontal, Qt::TextAlignmentRole).toInt(), expected);
        }
        QVERIFY(!model.headerData(0, Qt::Vertical).isValid());
        QVERIFY(addRow(m_path, 1, "Receipt", "RV-1", "10", at(2024, 6, 1)) > 0);
        model.refresh();
        QCOMPARE(model.index(0, 8).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
        QCOMPARE(model.index(0, 2).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignLeft | Qt::AlignVCenter));
        // Cell 0 answers nothing for EditRole, and the flags leave out ItemIsEditable.
        QVERIFY(!model.index(0, 0).data(Qt::EditRole).isValid());
        QCOMPARE(model.flags(model.index(0, 0)), Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    }

    // Each row sets the type list, the ledger (-1 for none set, 0 also meaning every ledger), the
    // date range, the search key, and the bill numbers expected in model order.
    void filters_data()
    {
        QTest::addColumn<QStringList>("kinds");
        QTest::addColumn<int>("ledger");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("expected");
        // The unfiltered result: the year's OPENING row, then the seven rows filters stores, in
        // the order they are stored.
        const QStringList all = {"OPENING", "RS-1", "RS/R-1", "WS-1", "P/E-1", "PV-1", "RS-2", "RS-3"};
        QTest::newRow("nothing set") << QStringList() << -1 << QDate() << QDate() << "" << all;
        QTest::newRow("ledger 0 is every ledger") << QStringList() << 0 << QDate() << QDate() << "" << all;
        QTest::newRow("one ledger") << QStringList() << 6 << QDate() << QDate() << "" << QStringList{"WS-1", "P/E-1"};
        QTest::newRow("kinds") << QStringList{"WholeSale", "RetailSaleReturn"} << -1 << QDate() << QDate() << ""
                               << QStringList{"RS/R-1", "WS-1"};
        // The first millisecond of the first day and the last of the last day
        // are inside the range; the next ones are not.
        QTest::newRow("range takes whole days") << QStringList() << -1 << QDate(2024, 6, 2) << QDate(2024, 6, 3)
                                                << "" << QStringList{"RS-1", "RS/R-1", "WS-1", "P/E-1"};
        // 4 June keeps both its midnight row and its row at 23:59:59.999.
        QTest::newRow("one day") << QStringList() << -1 << QDate(2024, 6, 4) << QDate(2024, 6, 4) << ""
                                 << QStringList{"PV-1", "RS-2"};
        // Search matches the stored kind: "Retail" hits RetailSale and RetailSaleReturn on any
        // ledger, while the displayed label below finds nothing.
        QTest::newRow("stored kind, not label") << QStringList() << -1 << QDate() << QDate() << "Retail"
                                                << QStringList{"RS-1", "RS/R-1", "RS-2", "RS-3"};
        QTest::newRow("label finds nothing") << QStringList() << -1 << QDate() << QDate() << "Sale (Retail)"
                                             << QStringList();
        // "50%" finds only ledger 6's rows, whose name holds 50%; "_" below likewise finds only
        // RS-3 on ledger A_B.
        QTest::newRow("percent is itself") << QStringList() << -1 << QDate() << QDate() << "50%"
                                           << QStringList{"WS-1", "P/E-1"};
        QTest::newRow("underscore is itself") << QStringList() << -1 << QDate() << QDate() << "_"
                                              << QStringList{"RS-3"};
        // Matching ignores case and covers the Against text: inv-7 finds P/E-1 through its INV-7.
        QTest::newRow("party number") << QStringList() << -1 << QDate() << QDate() << "inv-7"
                                      << QStringList{"P/E-1"};
    }

    // Rows on ledgers 1 (CASH), 6 ("50% OFF STORE") and 7 ("A_B"), over
    // four days of June 2024.
    void filters()
    {
        QFETCH(QStringList, kinds);
        QFETCH(int, ledger);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QString, search);
        QFETCH(QStringList, expected);
        // The rows below name ledgers by number, so the new ledgers must come out as 6 and 7.
        QCOMPARE(Fixtures::makeLedger("50% OFF STORE").ID, qint64(6));
        QCOMPARE(Fixtures::makeLedger("A_B").ID, qint64(7));
        // Rows sit at the first or last millisecond of a day where the range rows test an edge.
        QVERIFY(addRow(m_path, 1, "RetailSale", "RS-1", "100", at(2024, 6, 2, 0, 0, 0, 0)) > 0);
        QVERIFY(addRow(m_path, 1, "RetailSaleReturn", "RS/R-1", "-10", at(2024, 6, 2, 12)) > 0);
        QVERIFY(addRow(m_path, 6, "WholeSale", "WS-1", "200", at(2024, 6, 3, 9)) > 0);
        QVERIFY(addRow(m_path, 6, "Purchase", "P/E-1", "-300", at(2024, 6, 3, 23, 59, 59, 999), QString(), "INV-7")
                > 0);
        QVERIFY(addRow(m_path, 1, "Payment", "PV-1", "-50", at(2024, 6, 4, 0, 0, 0, 0)) > 0);
        QVERIFY(addRow(m_path, 1, "RetailSale", "RS-2", "100", at(2024, 6, 4, 23, 59, 59, 999)) > 0);
        QVERIFY(addRow(m_path, 7, "RetailSale", "RS-3", "100", at(2024, 6, 5)) > 0);
        AccountTransactionModel model;
        model.setTransactionTypes(kinds);
        // Without a from date no range is set and the model keeps its null range, so every date
        // passes.
        if (from.isValid())
            model.setDateRange(QDateTime(from, QTime(0, 0)), QDateTime(to, QTime(0, 0)));
        model.setLedgerId(ledger);
        model.setSearchKey(search);
        QCOMPARE(model.rowCount(), 0);
        model.refresh();
        QCOMPARE(entries(model), expected);
    }

    // Narrowing the rows read finds exactly what the database's search finds.
    void searchNarrowsLikeTheDatabase_data()
    {
        // Keys include the SQL LIKE wildcards % and _, a backslash, non-ASCII UTF-8 text, a blank
        // and a hyphen, each checked against the database's own search.
        QTest::addColumn<QString>("key");
        for (const char *key : {"r", "RS", "rs-1", "50%", "%", "_", "a_b", "Sale", "sale (retail)", "\\", "\xc3\xa9",
                                "\xc3\x89" "COLE", "ecole", "INV-7", "Q", " ", "-"})
            QTest::newRow(key) << QString::fromUtf8(key);
    }

    void searchNarrowsLikeTheDatabase()
    {
        QFETCH(QString, key);
        // Ledgers 6, 7 and 8 carry names with %, _ and non-ASCII text for the keys to hit.
        QCOMPARE(Fixtures::makeLedger("50% OFF STORE").ID, qint64(6));
        QCOMPARE(Fixtures::makeLedger("A_B").ID, qint64(7));
        QCOMPARE(Fixtures::makeLedger(QString::fromUtf8("\xc3\x89" "COLE")).ID, qint64(8));
        QVERIFY(addRow(m_path, 1, "RetailSale", "RS-1", "100", at(2024, 6, 2)) > 0);
        QVERIFY(addRow(m_path, 1, "RetailSaleReturn", "RS/R-1", "-10", at(2024, 6, 2)) > 0);
        QVERIFY(addRow(m_path, 6, "WholeSale", "WS-1", "200", at(2024, 6, 3)) > 0);
        QVERIFY(addRow(m_path, 6, "Purchase", "P/E-1", "-300", at(2024, 6, 3), QString(), "INV-7") > 0);
        QVERIFY(addRow(m_path, 7, "RetailSale", "RS-12", "100", at(2024, 6, 5)) > 0);
        QVERIFY(addRow(m_path, 8, "Payment", "C\\D", "100", at(2024, 6, 5)) > 0);
        AccountTransactionModel model;
        model.refresh();
        // Six stored rows plus the year's OPENING row.
        QCOMPARE(model.rowCount(), 7);
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        // applySearchKey re-reads on its own, with exactly one reset and no refresh call.
        model.applySearchKey(key);
        QCOMPARE(resets.count(), 1);
        QStringList fromDatabase;
        // The database's own search for the same key; the model's entries must match it in order
        // too.
        for (const AccountTransactionDelegate &row : DBAccountTransaction::instance()->accountTransactions({}, 0, 0, 0, key))
            fromDatabase << row.ENTRY_NO;
        QCOMPARE(entries(model), fromDatabase);
        QCOMPARE(model.searchKey(), key);
        // A refresh keeps the search.
        model.refresh();
        QCOMPARE(entries(model), fromDatabase);
        // An empty key lifts the search and brings back all seven rows.
        model.applySearchKey(QString());
        QCOMPARE(model.rowCount(), 7);
    }

    // A fresh model has no range; setDateRange keeps only the days, turning 15:20 on 2 June into
    // 00:00:00.000 and 08:00 on 3 June into 23:59:59.999.
    void rangeRunsOverWholeDays()
    {
        AccountTransactionModel model;
        QVERIFY(model.rangeStart().isNull() && model.rangeEnd().isNull());
        model.setDateRange(QDateTime(QDate(2024, 6, 2), QTime(15, 20)), QDateTime(QDate(2024, 6, 3), QTime(8, 0)));
        QCOMPARE(model.rangeStart(), QDateTime(QDate(2024, 6, 2), QTime(0, 0, 0, 0)));
        QCOMPARE(model.rangeEnd(), QDateTime(QDate(2024, 6, 3), QTime(23, 59, 59, 999)));
    }

    // Each refresh is one full modelReset and never a dataChanged; setSearchKey alone resets
    // nothing, so the count stays at two until applySearchKey adds a third.
    void refreshResetsTheModel()
    {
        for (int i = 0; i < 3; ++i)
            QVERIFY(addRow(m_path, 1, "RetailSale", QStringLiteral("RS-%1").arg(i), "10", at(2024, 6, 2 + i)) > 0);
        AccountTransactionModel model;
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
        model.refresh();
        model.setSearchKey("RS-1");
        model.refresh();
        QCOMPARE(resets.count(), 2);
        QCOMPARE(changes.count(), 0);
        // Of RS-0, RS-1 and RS-2, only RS-1 contains the key.
        QCOMPARE(model.rowCount(), 1);
        model.applySearchKey("RS-2");
        QCOMPARE(resets.count(), 3);
        QCOMPARE(changes.count(), 0);
    }

    void rowInfo()
    {
        QVERIFY(addRow(m_path, 1, "RetailSale", "RS-1", "10", at(2024, 6, 2)) > 0);
        AccountTransactionModel model;
        model.setTransactionTypes({"RetailSale"});
        model.refresh();
        QCOMPARE(model.rowInfo(model.index(0, 3)).ENTRY_NO, QStringLiteral("RS-1"));
        // An invalid index, or a row past the end, gives a record with ID -1.
        QCOMPARE(model.rowInfo(QModelIndex()).ID, qint64(-1));
        QCOMPARE(model.rowInfo(model.index(5, 0)).ID, qint64(-1));
    }

    void printRowsAndTotals()
    {
        // All on ledger 1: amounts 1000.10, -0.20, 0.00 and 0.10 with their balances; the payment
        // carries P/E-4 as its Against.
        QVERIFY(addRow(m_path, 1, "RetailSale", "RS-1", "1000.10", at(2024, 6, 2), "1000.10") > 0);
        QVERIFY(addRow(m_path, 1, "Payment", "PV-1", "-0.20", at(2024, 6, 3), "999.90", "P/E-4") > 0);
        QVERIFY(addRow(m_path, 1, "WholeSale", "WS-1", "0.00", at(2024, 6, 4), "999.90") > 0);
        QVERIFY(addRow(m_path, 1, "PurchaseReturn", "P/R-1", "0.10", at(2024, 6, 5), "1000.00") > 0);
        AccountTransactionModel model;
        model.setLedgerId(1);
        model.setTransactionTypes({"RetailSale", "Payment", "WholeSale", "PurchaseReturn"});
        model.refresh();
        // Each print row is serial number from 1, bill, date, Against, type label, credit, debit
        // and balance, with no Ledger and no Amount Due.
        const QList<QStringList> rows = model.printRows();
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows.at(0), (QStringList{"1", "RS-1", "02/06/2024", "", "Sale (Retail)", "", money(1000.10),
                                          money(1000.10) + " Dr"}));
        QCOMPARE(rows.at(1), (QStringList{"2", "PV-1", "03/06/2024", "P/E-4", "Payment", money(0.20), "",
                                          money(999.90) + " Dr"}));
        QCOMPARE(rows.at(2).at(4), QStringLiteral("Sale (Wholesale)"));
        // A zero amount prints blank on both sides.
        QCOMPARE(rows.at(2).mid(5, 2), (QStringList{"", ""}));
        // The printout names only the two sale kinds.
        QCOMPARE(rows.at(3).at(4), QStringLiteral("PurchaseReturn"));
        // Summed in paise: 1000.10 + 0.10 exactly, not 1000.1999.
        QCOMPARE(model.debitTotal(), 1000.20);
        QCOMPARE(model.creditTotal(), 0.20);

        // A filter that matches nothing gives no print rows and zero totals.
        AccountTransactionModel empty;
        empty.setTransactionTypes({"StockIssue"});
        empty.refresh();
        QVERIFY(empty.printRows().isEmpty());
        QCOMPARE(empty.debitTotal(), 0.0);
        QCOMPARE(empty.creditTotal(), 0.0);
    }
};

VORNDAL_TEST_MAIN_WIDGETS(TestAccountTransactionModel)
#include "tst_accounttransactionmodel.moc"
