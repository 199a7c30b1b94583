/*
 * Checks the balance-ripple helpers of Transaction and PostingRows against a real company
 * database: after a change at one point in time, the running stock and ledger balances of later
 * rows must move by the difference, while earlier rows, other ledgers and other lots stay put.
 * init gives each test a fresh database with an item (lot A), a second lot B, a creditor and a
 * debtor. Each test posts vouchers through the shared post helper and snapshots rows, balances,
 * the audit log or a whole-database dump with DatabaseProbe. It then runs a helper and compares
 * the results. Writing helpers go through committed, which opens a TransactionGuard first, because
 * outside a transaction they are expected to refuse and write nothing. Expected audit rows pin
 * down which rows were written, not just the end values.
 */
#include "DBProducts.h"
#include "Logger.h"
#include "ModificationTestSupport.h"
#include "PostingRows.h"
#include "TransactionGuard.h"

using namespace PostingTest;
using namespace ModificationTest;

namespace {

// Returns the IDs of the matching rows in ascending ID order, which the tests index by position.
// The where text is pasted into the SQL as is, and the default 1 matches every row.
QList<qint64> ids(const QString &path, const QString &table, const QString &where = QStringLiteral("1"))
{
    QList<qint64> found;
    for (const QVariantList &row :
         DatabaseProbe::rows(path, QStringLiteral("SELECT ID FROM %1 WHERE %2 ORDER BY ID").arg(table, where)))
        found << row.value(0).toLongLong();
    return found;
}

// ID -> BALANCE_STOCK, STOCK_SPECIFIC_BALANCE_STOCK of every stock row.
QHash<qint64, QPair<qint64, qint64>> stockBalances(const QString &path)
{
    QHash<qint64, QPair<qint64, qint64>> balances;
    for (const QVariantList &row : DatabaseProbe::rows(
             path, QStringLiteral("SELECT ID, BALANCE_STOCK, STOCK_SPECIFIC_BALANCE_STOCK FROM STOCK_TRANSACTIONS")))
        balances.insert(row[0].toLongLong(), qMakePair(row[1].toLongLong(), row[2].toLongLong()));
    return balances;
}

// ID -> every value of the account row, for telling which rows changed.
QHash<qint64, QString> accountValues(const QString &path)
{
    QHash<qint64, QString> values;
    for (const QVariantList &row : DatabaseProbe::rows(path, QStringLiteral("SELECT * FROM ACCOUNT_TRANSACTIONS"))) {
        QStringList cells;
        for (const QVariant &cell : row)
            cells << cell.toString();
        // Keyed on the first column, taken as the ID. Joining every cell with '|' makes the string
        // differ when any column changes, so before and after maps show exactly which rows were
        // rewritten.
        values.insert(row[0].toLongLong(), cells.join(QLatin1Char('|')));
    }
    return values;
}

// Gives the balance as text; the tests compare it with strings such as 60.00, so the format
// matters as well as the value.
QString balanceOf(const QString &path, qint64 accountRowId)
{
    return DatabaseProbe::value(path,
                                QStringLiteral("SELECT BALANCE_AMOUNT FROM ACCOUNT_TRANSACTIONS WHERE ID = %1").arg(accountRowId))
        .toString();
}

// The ripples work only inside the caller's database transaction.
bool committed(const std::function<bool()> &work)
{
    TransactionGuard guard;
    // Short-circuits: work runs only if the guard opened a transaction, and commit is tried only
    // if work succeeded. Otherwise the guard is dropped uncommitted, which failedRippleRollsBack
    // expects to leave every table unchanged, and the result is false.
    return guard.isActive() && work() && guard.commit();
}

bool infoLogged(const QString &text)
{
    // Scans every entry the logger holds, not just the newest, for one at level 4 with exactly
    // this text. Wording and number formatting in the expected strings must therefore match the
    // helper's message character for character.
    for (const LogEntry &entry : Logger::instance()->entries()) {
        if (entry.level == 4 && entry.text == text)
            return true;
    }
    return false;
}

} // namespace

class TestBalanceRipple : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void stockRippleByPoint_data();
    void stockRippleByPoint();
    void otherLotMovesItemBalanceOnly();
    void zeroDifferenceWritesNothing();
    void ledgerRippleByTimeNotId();
    void taxLedgerRipple_data();
    void taxLedgerRipple();
    void rebaseAfterMoveToAnotherLedger();
    void rebaseOldestRowStartsFromOpening();
    void moveAccountRow_data();
    void moveAccountRow();
    void changeAndDropStockRow();
    void failedRippleRollsBack_data();
    void failedRippleRollsBack();
    void helpersRefuseOutsideATransaction_data();
    void helpersRefuseOutsideATransaction();

private:
    // Database opened fresh by init before each test.
    QString m_path;
    // Item with its first lot (lot A), used for most stock lines.
    Fixtures::ItemFixture m_soap;
    // Second lot of the same item: batch 00002, opening 5.
    ItemStockDelegate m_soapB;
    // Creditor ledger the purchases are posted to.
    LedgerDelegate m_supplier;
    // Debtor ledger for sales, issues and receipts.
    LedgerDelegate m_shop;
};

void TestBalanceRipple::init()
{
    m_path = Fixtures::openFreshCompanyDatabase();
    m_soap = Fixtures::makeItem();
    // Lot B starts as a copy of lot A's record with ID reset and balance cleared, so it differs
    // only in batch number and an opening of 5. The item's total opening is lot A's plus 5, which
    // the expected stock numbers rely on.
    ItemStockDelegate lot = m_soap.stock;
    lot.ID = 0;
    lot.BATCH_NO = "00002";
    lot.OPENING_STOCK = "5";
    lot.BALANCE_STOCK.clear();
    m_soapB = Fixtures::makeStockLot(lot);
    m_supplier = Fixtures::makeLedger("RAM TRADERS", LedgerGroupName::SUNDRY_CREDITORS);
    m_shop = Fixtures::makeLedger("SHOP", LedgerGroupName::SUNDRY_DEBTORS);
}

void TestBalanceRipple::stockRippleByPoint_data()
{
    QTest::addColumn<qint64>("timestamp");
    QTest::addColumn<int>("point"); // index of the row whose ID is R; -1: R = 0; 3: a new row
    QTest::addColumn<QList<int>>("moved");
    // The stock rows are r0 (day 5) and r1, r2 (day 10). With point r1 at day 10, only r2 moves,
    // being at the same time with a higher ID. With R = 0, both day-10 rows move. At day 7 with
    // point r2, both day-10 rows are later in time and move, even though r2 is the point.
    QTest::newRow("same time, higher id") << at(10) << 1 << QList<int>{2};
    QTest::newRow("R = 0: every row at that time") << at(10) << -1 << QList<int>{1, 2};
    QTest::newRow("earlier time") << at(7) << 2 << QList<int>{1, 2};
    // With the point at a new row at day 10, no existing day-10 row follows it and nothing moves;
    // from time 0 with R = 0 all three rows move.
    QTest::newRow("after every row at that time") << at(10) << 3 << QList<int>{};
    QTest::newRow("start of the year") << qint64(0) << -1 << QList<int>{0, 1, 2};
}

// Rows at (day 5, a), (day 10, b), (day 10, c): only rows after the point
// move, each in both balances, each with one audit row.
void TestBalanceRipple::stockRippleByPoint()
{
    QFETCH(qint64, timestamp);
    QFETCH(int, point);
    QFETCH(QList<int>, moved);
    QVERIFY(post("Purchase", m_supplier, {Fixtures::itemLine(m_soap, "5", "200")}, "P-1", at(5), "200"));
    QVERIFY(post("StockIssue", m_shop, {Fixtures::itemLine(m_soap, "2", "90"), Fixtures::itemLine(m_soap, "3", "135")},
                 "SI-1", at(10), "225"));
    const QList<qint64> rows = ids(m_path, "STOCK_TRANSACTIONS");
    QCOMPARE(rows.size(), 3);
    // Maps the point column to R: -1 gives 0, 0 to 2 pick an existing row's ID, and 3 gives
    // NEW_ROW_ID.
    const qint64 rowId = point < 0 ? 0 : point < 3 ? rows[point] : NEW_ROW_ID;
    const auto before = stockBalances(m_path);
    const qint64 audit = lastAuditId(m_path);

    // Difference 3 for lot A. Every row here is lot A, so each moved row must gain exactly 3 in
    // both the item balance and the lot balance.
    QVERIFY(committed([&] {
        return Transaction::instance()->UpdateAllBalanceStock(timestamp, 3, m_soap.item.ID, m_soap.stock.ID, rowId);
    }));

    const auto after = stockBalances(m_path);
    QStringList expectedAudit;
    // Expected audit entries are built in ID order, one per moved row, so an extra write, a
    // repeated write or a different order fails the comparison.
    for (int i = 0; i < rows.size(); ++i) {
        const qint64 shift = moved.contains(i) ? 3 : 0;
        QCOMPARE(after[rows[i]].first, before[rows[i]].first + shift);
        QCOMPARE(after[rows[i]].second, before[rows[i]].second + shift);
        if (shift)
            expectedAudit << QStringLiteral("UPDATE STOCK_TRANSACTIONS %1").arg(rows[i]);
    }
    QCOMPARE(auditRowsAfter(m_path, audit), expectedAudit);
    // The helper's log line must carry the item, lot, difference and timestamp in exactly this
    // form.
    QVERIFY(infoLogged(QStringLiteral("UpdateAllBalanceStock : New Item Id : %1 Stock Id: %2 StockDifference: 3 "
                                      "TimeStamp: %3")
                           .arg(m_soap.item.ID)
                           .arg(m_soap.stock.ID)
                           .arg(timestamp)));
}

void TestBalanceRipple::otherLotMovesItemBalanceOnly()
{
    QVERIFY(post("Purchase", m_supplier, {Fixtures::itemLine(m_soap, "5", "200")}, "P-1", at(5), "200"));
    QVERIFY(post("StockIssue", m_shop, {Fixtures::itemLine(m_soap, "2", "90", m_soapB.ID)}, "SI-1", at(10), "90"));
    const QList<qint64> rows = ids(m_path, "STOCK_TRANSACTIONS");
    // Row 1 is the lot B issue of 2. Its item balance is 10 + 5 opening, + 5 bought, - 2 = 18, and
    // its lot B balance is 5 - 2 = 3.
    QCOMPARE(stockBalances(m_path)[rows[1]], qMakePair(qint64(18), qint64(3)));
    QVERIFY(committed([&] {
        // A +4 ripple for lot A from row 0 at day 5 moves row 1's item balance to 22 but leaves
        // its lot B balance at 3. Row 0 itself keeps 20 and 15 (lot A 10 + 5).
        return Transaction::instance()->UpdateAllBalanceStock(at(5), 4, m_soap.item.ID, m_soap.stock.ID, rows[0]);
    }));
    QCOMPARE(stockBalances(m_path)[rows[1]], qMakePair(qint64(22), qint64(3)));
    QCOMPARE(stockBalances(m_path)[rows[0]], qMakePair(qint64(20), qint64(15)));
}

void TestBalanceRipple::zeroDifferenceWritesNothing()
{
    QVERIFY(post("Purchase", m_supplier, {Fixtures::itemLine(m_soap, "5", "200")}, "P-1", at(5), "200"));
    QVERIFY(post("Purchase", m_supplier, {Fixtures::itemLine(m_soap, "1", "40")}, "P-2", at(9), "40"));
    // ENTRY_NO alone matches several rows of the voucher; value(0) takes the lowest ID, which the
    // log check below expects to be the supplier's row.
    const AccountTransactionDelegate first = DBAccountTransaction::instance()->accountRowById(
        ids(m_path, "ACCOUNT_TRANSACTIONS", QStringLiteral("ENTRY_NO = 'P-1'")).value(0));
    const QString before = DatabaseProbe::dump(m_path);
    // With zero differences, both helpers must succeed yet leave the dump identical.
    QVERIFY(committed([&] {
        return Transaction::instance()->UpdateAllBalanceStock(at(5), 0, m_soap.item.ID, m_soap.stock.ID, 0)
               && Transaction::instance()->updateAllPurchaseAndSaleBalance(first, "0");
    }));
    QCOMPARE(DatabaseProbe::dump(m_path), before);
    // The zero difference is logged to two decimals together with the row's ledger.
    QVERIFY(infoLogged(QStringLiteral("updateAllPurchaseAndSaleBalance : Amount Difference = 0.00 Ledger Id: %1")
                           .arg(m_supplier.ID)));
}

// The later rows are those later in time: a back-dated receipt entered after
// the sale keeps its balance, a row at the sale's time with a higher ID moves,
// and the other ledger of a voucher is not touched.
void TestBalanceRipple::ledgerRippleByTimeNotId()
{
    Transaction *t = Transaction::instance();
    // Ledger 1 takes the other side of the receipts; its rows are checked to stay untouched.
    const LedgerDelegate cash = ledger(1);
    QVERIFY(post("WholeSale", m_shop, {}, "WS-1", at(5), "100"));
    QVERIFY(post("WholeSale", m_shop, {}, "WS-2", at(7), "40"));
    QVERIFY(t->postPaymentReceipt({m_shop}, {"20"}, {cash}, {"20"}, "RV-1", at(7), false, QString(), QString()));
    // RV-2 is entered last but dated day 3, so it has the highest ID yet the earliest time.
    QVERIFY(t->postPaymentReceipt({m_shop}, {"40"}, {cash}, {"40"}, "RV-2", at(3), false, QString(), QString()));
    const QString shopRows = QStringLiteral("LEDGER_ID = %1").arg(m_shop.ID);
    const QList<qint64> rows = ids(m_path, "ACCOUNT_TRANSACTIONS", shopRows); // WS-1, WS-2, RV-1, RV-2
    // In time order the shop runs: RV-2 -40, WS-1 +100 = 60, WS-2 +40 = 100, RV-1 -20 = 80.
    QCOMPARE(balanceOf(m_path, rows[0]), QStringLiteral("60.00"));
    const QList<qint64> cashRows = ids(m_path, "ACCOUNT_TRANSACTIONS", "LEDGER_ID = 1");
    const QHash<qint64, QString> before = accountValues(m_path);
    const qint64 audit = lastAuditId(m_path);

    QVERIFY(committed([&] {
        return t->updateAllPurchaseAndSaleBalance(DBAccountTransaction::instance()->accountRowById(rows[0]), "50.50");
    }));

    // A +50.50 ripple from WS-1 moves only rows later in time: WS-2 goes from 100 to 150.50 and
    // RV-1 from 80 to 130.50. WS-1 itself and the back-dated RV-2 keep their balances.
    QCOMPARE(balanceOf(m_path, rows[1]), QStringLiteral("150.50"));
    QCOMPARE(balanceOf(m_path, rows[2]), QStringLiteral("130.50"));
    QCOMPARE(balanceOf(m_path, rows[0]), QStringLiteral("60.00"));
    QCOMPARE(balanceOf(m_path, rows[3]), QStringLiteral("-40.00"));
    const QHash<qint64, QString> after = accountValues(m_path);
    for (qint64 id : cashRows)
        QCOMPARE(after[id], before[id]);
    // Exactly the two moved rows are audited, in ID order.
    QCOMPARE(auditRowsAfter(m_path, audit), (QStringList{QStringLiteral("UPDATE ACCOUNT_TRANSACTIONS %1").arg(rows[1]),
                                                         QStringLiteral("UPDATE ACCOUNT_TRANSACTIONS %1").arg(rows[2])}));
}

void TestBalanceRipple::taxLedgerRipple_data()
{
    QTest::addColumn<QString>("difference");
    QTest::addColumn<QString>("gst");
    QTest::addColumn<QString>("cgst");
    QTest::addColumn<QString>("sgst");
    // GST moves by the full difference, and its halves go to CGST and SGST. An odd paisa goes to
    // CGST, so 0.05 splits as 0.03 + 0.02 and -0.05 as -0.03 and -0.02.
    QTest::newRow("10") << "10" << "40.00" << "20.00" << "20.00";
    QTest::newRow("odd paisa on CGST") << "0.05" << "30.05" << "15.03" << "15.02";
    QTest::newRow("negative") << "-0.05" << "29.95" << "14.97" << "14.98";
}

// Sales on days 3, 5 and 7 with GST 10, CGST 5, SGST 5: rippling from the
// second sale's SGST row moves only the third sale's tax rows, CGST and
// SGST by the halves of the GST's change, so the three ledgers keep adding
// up.
void TestBalanceRipple::taxLedgerRipple()
{
    QFETCH(QString, difference);
    QFETCH(QString, gst);
    QFETCH(QString, cgst);
    QFETCH(QString, sgst);
    for (int day : {3, 5, 7})
        QVERIFY(post("RetailSale", m_shop, {}, QStringLiteral("RS-%1").arg(day), at(day), "118"));
    // Base balances are GST 10, 20, 30 on ledger 2, and CGST and SGST 5, 10, 15 on ledgers 3 and
    // 4. The point is the day-5 sale's ledger-4 row, so only the day-7 values may change.
    const qint64 point = ids(m_path, "ACCOUNT_TRANSACTIONS", "LEDGER_ID = 4 AND ENTRY_NO = 'RS-5'").value(0);
    QVERIFY(committed([&] { return Transaction::instance()->updateTaxLedgerBalances(point, difference); }));
    const auto balances = [this](qint64 ledgerId) {
        QStringList found;
        for (const QVariantList &row : DatabaseProbe::rows(m_path, QStringLiteral("SELECT BALANCE_AMOUNT FROM "
                                                                                  "ACCOUNT_TRANSACTIONS WHERE LEDGER_ID "
                                                                                  "= %1 ORDER BY TIMESTAMP")
                                                                       .arg(ledgerId)))
            found << row[0].toString();
        return found;
    };
    QCOMPARE(balances(2), (QStringList{"10.00", "20.00", gst}));
    QCOMPARE(balances(3), (QStringList{"5.00", "10.00", cgst}));
    QCOMPARE(balances(4), (QStringList{"5.00", "10.00", sgst}));
    // A point ID with no row makes the helper fail, so committed returns false.
    QVERIFY(!committed([&] { return Transaction::instance()->updateTaxLedgerBalances(9999, difference); }));
}

// Moving a purchase from supplier A to supplier B the way the modification
// used to: the row is put on B, re-based there, and A's later rows move
// back by its amount.
void TestBalanceRipple::rebaseAfterMoveToAnotherLedger()
{
    const LedgerDelegate other = Fixtures::makeLedger("SITA STORES", LedgerGroupName::SUNDRY_CREDITORS);
    // Creditor balances run negative. The first supplier has P-1 at -1000 and P-2 at -1200; the
    // second has P-3 at -300 and P-4 at -350.
    QVERIFY(post("Purchase", m_supplier, {}, "P-1", at(5), "1000"));
    QVERIFY(post("Purchase", m_supplier, {}, "P-2", at(8), "200"));
    QVERIFY(post("Purchase", other, {}, "P-3", at(3), "300"));
    QVERIFY(post("Purchase", other, {}, "P-4", at(10), "50"));
    DBAccountTransaction *accounts = DBAccountTransaction::instance();
    const qint64 moved = ids(m_path, "ACCOUNT_TRANSACTIONS", "ENTRY_NO = 'P-1'").value(0);
    const AccountTransactionDelegate old = accounts->accountRowById(moved);
    AccountTransactionDelegate onOther = old;
    onOther.LEDGER_ID = other.ID;
    {
        TransactionGuard guard;
        // The row is rewritten onto the second supplier, re-based from that ledger's earlier row,
        // and the first supplier's later rows move back by the old amount. All of it runs in one
        // guard, so a failure commits none of it.
        QVERIFY(accounts->updateAccountRow(onOther));
        QVERIFY(Transaction::instance()->rebaseBalanceAmount(onOther));
        QVERIFY(Transaction::instance()->updateAllPurchaseAndSaleBalance(old, "1000"));
        // Totals use the units of Money::parsePaise as in moveAccountRow, so 100000 is the 1000.00
        // taken off one ledger and put on the other.
        QVERIFY(DBLedger::instance()->moveLedgerTotal(m_supplier.ID, false, -100000));
        QVERIFY(DBLedger::instance()->moveLedgerTotal(other.ID, false, 100000));
        QVERIFY(guard.commit());
    }
    // P-1 now follows P-3: -300 - 1000 = -1300. P-4 follows at -1350, and P-2 on the first
    // supplier drops back to -200.
    QCOMPARE(balanceOf(m_path, moved), QStringLiteral("-1300.00"));
    QCOMPARE(balanceOf(m_path, ids(m_path, "ACCOUNT_TRANSACTIONS", "ENTRY_NO = 'P-4'").value(0)),
             QStringLiteral("-1350.00"));
    QCOMPARE(balanceOf(m_path, ids(m_path, "ACCOUNT_TRANSACTIONS", "ENTRY_NO = 'P-2'").value(0)),
             QStringLiteral("-200.00"));
    VORNDAL_VERIFY_BALANCES();
    // A default-constructed row cannot be re-based.
    QVERIFY(!committed([] { return Transaction::instance()->rebaseBalanceAmount(AccountTransactionDelegate()); }));
}

// With no row before it, a row's balance starts from its ledger's opening.
void TestBalanceRipple::rebaseOldestRowStartsFromOpening()
{
    // The 250.00 argument is the opening the moved row must start from.
    const LedgerDelegate shop2 = Fixtures::makeLedger("SHOP 2", LedgerGroupName::SUNDRY_DEBTORS, "250.00", "0.00");
    QVERIFY(post("WholeSale", m_shop, {}, "WS-1", at(5), "100"));
    QVERIFY(post("WholeSale", shop2, {}, "WS-2", at(9), "40"));
    // The TRANSACTION_TYPE filter keeps the voucher's other rows with the same entry number out.
    const qint64 moved = ids(m_path, "ACCOUNT_TRANSACTIONS", "ENTRY_NO = 'WS-1' AND TRANSACTION_TYPE = 'WholeSale'")
                             .value(0);
    AccountTransactionDelegate row = DBAccountTransaction::instance()->accountRowById(moved);
    row.LEDGER_ID = shop2.ID;
    QVERIFY(committed([&] {
        return DBAccountTransaction::instance()->updateAccountRow(row) && Transaction::instance()->rebaseBalanceAmount(row);
    }));
    // With nothing before it on the second shop, WS-1 starts from the opening: 250 + 100 = 350.
    // WS-2 after it goes from 290 to 390.
    QCOMPARE(balanceOf(m_path, moved), QStringLiteral("350.00"));
    QCOMPARE(balanceOf(m_path, ids(m_path, "ACCOUNT_TRANSACTIONS", "ENTRY_NO = 'WS-2' AND TRANSACTION_TYPE = "
                                                                   "'WholeSale'")
                                   .value(0)),
             QStringLiteral("390.00"));
}

void TestBalanceRipple::moveAccountRow_data()
{
    QTest::addColumn<int>("day");
    QTest::addColumn<bool>("otherLedger");
    QTest::addColumn<QString>("amount");
    // Each case rewrites the day-5 sale of 20 with a new day, ledger or amount. The later and
    // earlier days move it across the other rows, the ledger cases move it to the second shop, and
    // the last case repeats the stored values.
    QTest::newRow("amount only") << 5 << false << "25.50";
    QTest::newRow("later in time") << 8 << false << "20";
    QTest::newRow("later, another amount") << 10 << false << "30";
    QTest::newRow("earlier in time") << 2 << false << "25";
    QTest::newRow("earlier, past a row") << 4 << false << "19.99";
    QTest::newRow("another ledger") << 5 << true << "20";
    QTest::newRow("another ledger and time") << 9 << true << "7";
    QTest::newRow("nothing changes") << 5 << false << "20";
}

// The day-5 sale of 20 among sales of 10, 40 and 80 on days 3, 7, 9 (and 1
// and 2 on days 4 and 8 of another ledger) is changed: every balance agrees
// with the rows afterwards, and exactly the rows whose values changed were
// written, each once.
void TestBalanceRipple::moveAccountRow()
{
    QFETCH(int, day);
    QFETCH(bool, otherLedger);
    QFETCH(QString, amount);
    const LedgerDelegate shop2 = Fixtures::makeLedger("SHOP 2", LedgerGroupName::SUNDRY_DEBTORS);
    const QList<QPair<int, QString>> sales = {{3, "10"}, {5, "20"}, {7, "40"}, {9, "80"}};
    for (const auto &sale : sales)
        QVERIFY(post("WholeSale", m_shop, {}, QStringLiteral("WS-%1").arg(sale.first), at(sale.first), sale.second));
    // Second-shop rows on days 4 and 8; entry numbers follow the day, so they don't collide with
    // the shop's.
    QVERIFY(post("WholeSale", shop2, {}, "WS-4", at(4), "1"));
    QVERIFY(post("WholeSale", shop2, {}, "WS-8", at(8), "2"));
    const qint64 id = ids(m_path, "ACCOUNT_TRANSACTIONS", "ENTRY_NO = 'WS-5' AND TRANSACTION_TYPE = 'WholeSale'")
                          .value(0);
    DBAccountTransaction *accounts = DBAccountTransaction::instance();
    const AccountTransactionDelegate stored = accounts->accountRowById(id);
    AccountTransactionDelegate changed = stored;
    changed.LEDGER_ID = otherLedger ? shop2.ID : m_shop.ID;
    changed.TIMESTAMP = at(day);
    changed.AMOUNT = amount;
    const QHash<qint64, QString> before = accountValues(m_path);
    const qint64 audit = lastAuditId(m_path);
    {
        TransactionGuard guard;
        // moveAccountRow writes the row and the balances it affects, and fills
        // changed.BALANCE_AMOUNT, which is checked against the stored row below.
        QVERIFY(PostingRows::moveAccountRow(stored, &changed));
        // Ledger totals are moved separately: 2000 is the stored 20.00 taken off the shop, and the
        // new amount goes onto the target ledger.
        QVERIFY(DBLedger::instance()->moveLedgerTotal(m_shop.ID, true, -2000));
        QVERIFY(DBLedger::instance()->moveLedgerTotal(changed.LEDGER_ID, true, Money::parsePaise(amount)));
        QVERIFY(guard.commit());
    }
    VORNDAL_VERIFY_BALANCES();
    const QHash<qint64, QString> after = accountValues(m_path);
    QStringList changedRows;
    // Rows whose joined values differ are the ones that must have been written.
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        if (before.value(it.key()) != it.value())
            changedRows << QStringLiteral("UPDATE ACCOUNT_TRANSACTIONS %1").arg(it.key());
    }
    QStringList audited;
    for (const QString &row : auditRowsAfter(m_path, audit)) {
        if (row.contains("ACCOUNT_TRANSACTIONS"))
            audited << row;
    }
    // Sorting ignores write order, but a second write of one row still makes the lists differ.
    changedRows.sort();
    audited.sort();
    QCOMPARE(audited, changedRows);
    QCOMPARE(changed.BALANCE_AMOUNT, balanceOf(m_path, id));
    // In the unchanged case nothing at all may be written.
    if (QTest::currentDataTag() == QLatin1String("nothing changes"))
        QVERIFY(changedRows.isEmpty());
}

// Lot A opening 10: a purchase of 5 (day 5), an issue of 2 and 3 (day 10)
// and an issue of 1 (day 12). The first issue line grows to 4, then the
// second is dropped.
void TestBalanceRipple::changeAndDropStockRow()
{
    QVERIFY(post("Purchase", m_supplier, {Fixtures::itemLine(m_soap, "5", "200")}, "P-1", at(5), "200"));
    QVERIFY(post("StockIssue", m_shop, {Fixtures::itemLine(m_soap, "2", "90"), Fixtures::itemLine(m_soap, "3", "135")},
                 "SI-1", at(10), "225"));
    QVERIFY(post("StockIssue", m_shop, {Fixtures::itemLine(m_soap, "1", "45")}, "SI-2", at(12), "45"));
    // Item and lot A balances of rows 0 to 3, with item opening 15: purchase +5 gives (20, 15),
    // issue -2 gives (18, 13), issue -3 gives (15, 10), issue -1 gives (14, 9).
    const QList<qint64> rows = ids(m_path, "STOCK_TRANSACTIONS");
    DBStockTransaction *stock = DBStockTransaction::instance();
    const StockTransactionDelegate second = stock->stockRowById(rows[1]);
    QCOMPARE(second.LEDGER_ID, m_shop.ID);
    StockTransactionDelegate changed = second;
    changed.STOCK_COUNT = "-4";
    changed.AMOUNT = "180";
    qint64 audit = lastAuditId(m_path);
    // Growing the issue from 2 to 4 lowers row 1 and every later row by 2: row 1 to (16, 11), row
    // 2 to (13, 8), row 3 to (12, 7). Lot A ends at 7.
    QVERIFY(PostingRows::changeStockRow(second, changed));
    QCOMPARE(stockBalances(m_path)[rows[1]], qMakePair(qint64(16), qint64(11)));
    QCOMPARE(stockBalances(m_path)[rows[3]], qMakePair(qint64(12), qint64(7)));
    QCOMPARE(lotBalance(m_path, m_soap.stock.ID), QStringLiteral("7"));
    // Column 15 of the stock row must hold the new amount in two-decimal form.
    QCOMPARE(stockRows(m_path, QStringLiteral("ID = %1").arg(rows[1])).value(0).value(15), QVariant("180.00"));
    QStringList expected;
    for (int i : {1, 2, 3})
        expected << QStringLiteral("UPDATE STOCK_TRANSACTIONS %1").arg(rows[i]);
    QStringList audited = auditRowsAfter(m_path, audit);
    // The lot's own update is removed before comparing, leaving exactly one update per stock row
    // from row 1 on, in ID order.
    audited.removeAll(QStringLiteral("UPDATE ITEMS_STOCK %1").arg(m_soap.stock.ID));
    QCOMPARE(audited, expected);
    VORNDAL_VERIFY_BALANCES();

    audit = lastAuditId(m_path);
    // Dropping the -3 line deletes row 2 and gives 3 back to every later row: row 3 goes from (12,
    // 7) to (15, 10), and lot A to 10.
    QVERIFY(PostingRows::dropStockRow(stock->stockRowById(rows[2])));
    QCOMPARE(ids(m_path, "STOCK_TRANSACTIONS").size(), 3);
    QCOMPARE(stockBalances(m_path)[rows[3]], qMakePair(qint64(15), qint64(10)));
    QCOMPARE(lotBalance(m_path, m_soap.stock.ID), QStringLiteral("10"));
    VORNDAL_VERIFY_BALANCES();

    // The same values again write nothing.
    const QString before = DatabaseProbe::dump(m_path);
    const StockTransactionDelegate again = stock->stockRowById(rows[1]);
    // A row passed as its own replacement must succeed with no write; a replacement read from
    // another row is refused.
    QVERIFY(PostingRows::changeStockRow(again, again));
    QCOMPARE(DatabaseProbe::dump(m_path), before);
    QVERIFY(!PostingRows::changeStockRow(again, stock->stockRowById(rows[3])));
}

void TestBalanceRipple::failedRippleRollsBack_data()
{
    QTest::addColumn<QString>("table");
    QTest::newRow("account rows") << "ACCOUNT_TRANSACTIONS";
    QTest::newRow("stock rows") << "STOCK_TRANSACTIONS";
}

// A later row that cannot be rewritten fails the ripple; the caller's
// rollback leaves every table as it was.
void TestBalanceRipple::failedRippleRollsBack()
{
    QFETCH(QString, table);
    // Purchases on days 5, 7 and 9 give later rows in both tables for a ripple from day 5 to
    // reach.
    for (int day : {5, 7, 9})
        QVERIFY(post("Purchase", m_supplier, {Fixtures::itemLine(m_soap, "1", "40")}, QStringLiteral("P-%1").arg(day),
                     at(day), "40"));
    const qint64 last = ids(m_path, table).last();
    // The trigger aborts any update of the highest-ID row of the chosen table, so the ripple fails
    // after earlier rows may already have been rewritten.
    QVERIFY(DatabaseProbe::exec(m_path, QStringLiteral("CREATE TRIGGER inject BEFORE UPDATE ON %1 WHEN NEW.ID = %2 "
                                                       "BEGIN SELECT RAISE(ABORT, 'injected'); END")
                                            .arg(table)
                                            .arg(last)));
    // The dump is taken after the trigger exists, so the trigger is part of both snapshots.
    const QString before = DatabaseProbe::dump(m_path);
    const AccountTransactionDelegate first =
        DBAccountTransaction::instance()->accountRowById(ids(m_path, "ACCOUNT_TRANSACTIONS", "ENTRY_NO = 'P-5'").value(0));
    {
        TransactionGuard guard;
        QVERIFY(guard.isActive());
        // Either ripple must report failure; the guard then leaves scope without commit.
        if (table == "ACCOUNT_TRANSACTIONS")
            QVERIFY(!Transaction::instance()->updateAllPurchaseAndSaleBalance(first, "-5"));
        else
            QVERIFY(!Transaction::instance()->UpdateAllBalanceStock(at(5), 2, m_soap.item.ID, m_soap.stock.ID, 0));
    }
    // Nothing the failed ripple wrote may survive.
    QCOMPARE(DatabaseProbe::dump(m_path), before);
}

void TestBalanceRipple::helpersRefuseOutsideATransaction_data()
{
    QTest::addColumn<QString>("helper");
    for (const char *name : {"UpdateAllBalanceStock", "updateAllPurchaseAndSaleBalance", "updateTaxLedgerBalances",
                             "rebaseBalanceAmount", "postTaxEntries", "settleBill", "modifyTaxEntries",
                             "addNewItemInModify", "deleteItemInModify"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// The helpers that write part of a document do so only inside the caller's
// database transaction: called on their own they would leave a half-written
// document behind. Outside one they refuse and write nothing.
void TestBalanceRipple::helpersRefuseOutsideATransaction()
{
    QFETCH(QString, helper);
    // Purchases on days 5 and 9 and a sale on day 7 give every helper rows, lines and tax entries
    // to act on.
    QVERIFY(post("Purchase", m_supplier, {Fixtures::itemLine(m_soap, "5", "200")}, "P-1", at(5), "200"));
    QVERIFY(post("Purchase", m_supplier, {Fixtures::itemLine(m_soap, "1", "40")}, "P-2", at(9), "40"));
    QVERIFY(post("RetailSale", m_shop, {Fixtures::itemLine(m_soap, "1", "45")}, "RS-1", at(7), "45"));
    const StoredDocument purchase = stored("P-1", "Purchase");
    const qint64 gstRow = ids(m_path, "ACCOUNT_TRANSACTIONS", "LEDGER_ID = 2").value(0);
    Transaction *t = Transaction::instance();
    // Each helper is bound to arguments that make it write inside a transaction; the keys must
    // match the names in the data rows.
    const QMap<QString, std::function<bool()>> helpers = {
        {"UpdateAllBalanceStock", [&] { return t->UpdateAllBalanceStock(at(5), 3, m_soap.item.ID, m_soap.stock.ID, 0); }},
        {"updateAllPurchaseAndSaleBalance", [&] { return t->updateAllPurchaseAndSaleBalance(purchase.bill, "10"); }},
        {"updateTaxLedgerBalances", [&] { return t->updateTaxLedgerBalances(gstRow, "10"); }},
        {"rebaseBalanceAmount", [&] { return t->rebaseBalanceAmount(purchase.bill); }},
        {"postTaxEntries", [&] { return t->postTaxEntries("10", "5", "5", "RS-2", at(8)); }},
        {"settleBill", [&] { return t->settleBill(true, QString::number(m_supplier.ID), "P-1", "100"); }},
        {"modifyTaxEntries", [&] { return t->modifyTaxEntries("12", "RS-1"); }},
        {"addNewItemInModify",
         [&] { return t->addNewItemInModify("Purchase", m_supplier, Fixtures::itemLine(m_soap, "1", "40"), "P-1", at(5)); }},
        {"deleteItemInModify", [&] { return t->deleteItemInModify(true, purchase.lines, {0}); }},
    };
    const QString before = DatabaseProbe::dump(m_path);
    // Called with no transaction open, the helper must return false and write nothing.
    QVERIFY(!helpers.value(helper)());
    QCOMPARE(DatabaseProbe::dump(m_path), before);
    // The same call inside committed must succeed and change the database, so the refusal above
    // came from the missing transaction, not from bad arguments.
    QVERIFY(committed(helpers.value(helper)));
    QVERIFY(DatabaseProbe::dump(m_path) != before);
}

// Expands to the test's main. The .moc include below is needed because this Q_OBJECT class is
// declared in a .cpp file.
VORNDAL_TEST_MAIN_CORE(TestBalanceRipple)
#include "tst_balanceripple.moc"
