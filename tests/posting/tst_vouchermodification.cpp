/*
 * Exercises Transaction::modifyPaymentReceipt, which rewrites a stored payment or receipt voucher
 * from the rows stored for it and a new list of signed ledger lines. Each test starts from a fresh
 * company database built in init and posts bills and vouchers through Transaction. It then changes
 * one voucher through the local modify helper. The outcome is read back from the file at m_path:
 * row amounts and running balances, ledger debit and credit totals, a bill's settled amount, audit
 * rows and log entries. A line's sign picks its side: positive amounts are debits and negative
 * ones credits, as line(m_supplier.ID, 800) against line(1, -800) shows. Refused or failing saves
 * are checked by comparing a dump of the whole database before and after.
 */
#include "Logger.h"
#include "ModificationTestSupport.h"
#include "Money.h"
#include "VoucherTestSupport.h"

#include <cmath>

using namespace PostingTest;
using namespace ModificationTest;
using namespace VoucherTest;

namespace {

// True when the logger holds an entry of exactly this level and text; the whole entry list is
// scanned, so an entry matches whichever step of the test logged it.
bool logged(int level, const QString &text)
{
    for (const LogEntry &entry : Logger::instance()->entries()) {
        if (entry.level == level && entry.text == text)
            return true;
    }
    return false;
}

// Reads the rows stored for entryNo at the moment of the call, so a second change starts from the
// first one's result; the default remark "r" is what rowValues then reports as each row's fourth
// value.
bool modify(const QString &entryNo, const QList<VoucherLedgerEntry> &lines, const QString &remark = QString("r"))
{
    return Transaction::instance()->modifyPaymentReceipt(voucherRows(entryNo), lines, remark);
}

} // namespace

class TestVoucherModification : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void paymentAgainstPurchase();
    void receiptSettledAgain_data();
    void receiptSettledAgain();
    void settlingRowKeepsItsPlace();
    void ledgerAddedAndRemoved();
    void ledgerChangesSide();
    void sameLedgerTwice();
    void remarkReachesEveryRow();
    void refused_data();
    void refused();
    void failureLeavesEverything_data();
    void failureLeavesEverything();

private:
    // Path of the database made by init; every DatabaseProbe read and helper query of a test goes
    // to this file.
    QString m_path;
    // Ledgers made anew by init for each test; ledger(1), the cash side of most vouchers here, is
    // not among them.
    LedgerDelegate m_supplier;
    LedgerDelegate m_shop;
    LedgerDelegate m_rent;
    LedgerDelegate m_salary;
    LedgerDelegate m_power;
    // Posts a voucher with the remark "first"; payment false makes it a receipt, and bill names
    // the entry it settles.
    bool pay(const QList<LedgerDelegate> &credit, const QList<double> &creditAmounts,
             const QList<LedgerDelegate> &debit, const QList<double> &debitAmounts, const QString &entryNo,
             qint64 timestamp, const QString &bill = QString(), bool payment = true);
};

void TestVoucherModification::init()
{
    // A fresh database per test, so no test sees another test's rows, totals or settled amounts.
    m_path = Fixtures::openFreshCompanyDatabase();
    m_supplier = Fixtures::makeLedger("RAM TRADERS", LedgerGroupName::SUNDRY_CREDITORS);
    m_shop = Fixtures::makeLedger("SHOP", LedgerGroupName::SUNDRY_DEBTORS);
    m_rent = Fixtures::makeLedger("RENT", LedgerGroupName::EXPENSES);
    m_salary = Fixtures::makeLedger("SALARY", LedgerGroupName::EXPENSES);
    m_power = Fixtures::makeLedger("ELECTRICITY", LedgerGroupName::EXPENSES);
}

bool TestVoucherModification::pay(const QList<LedgerDelegate> &credit, const QList<double> &creditAmounts,
                                  const QList<LedgerDelegate> &debit, const QList<double> &debitAmounts,
                                  const QString &entryNo, qint64 timestamp, const QString &bill, bool payment)
{
    // The remark "first" matters: ledgerAddedAndRemoved restores the stored lines with it and
    // expects the dump from before its change.
    return Transaction::instance()->postPaymentReceipt(credit, amountTexts(creditAmounts), debit,
                                                       amountTexts(debitAmounts), entryNo, timestamp,
                                                       payment, bill, "first");
}

// A payment of 1000.00 from CASH to the supplier against purchase P-1,
// changed to 800: both rows, both ledgers' later rows and totals and the
// bill's settled amount follow.
void TestVoucherModification::paymentAgainstPurchase()
{
    Transaction *t = Transaction::instance();
    QVERIFY(t->postPurchase(m_supplier, {}, "P-1", "INV-1", at(2), "", "1000", TaxMode::EXCLUSIVE));
    QVERIFY(pay({ledger(1)}, {1000}, {m_supplier}, {1000}, "PV-1", at(3), "P-1"));
    QVERIFY(t->postPurchase(m_supplier, {}, "P-2", "INV-2", at(5), "", "500", TaxMode::EXCLUSIVE));
    QVERIFY(t->postRetailSale({}, "200", "0", "0", "0", "RS-1", -1, at(6), "", TaxMode::INCLUSIVE));
    // Before the change the supplier stands at -1000 + 1000 - 500 = -500 at P-2, and cash at -1000
    // + 200 = -800 at RS-1.
    QCOMPARE(settled(m_path, "P-1"), QStringLiteral("-1000.00"));
    QCOMPARE(balanceOfEntry(m_path, "P-2", m_supplier.ID), QStringLiteral("-500.00"));
    QCOMPARE(balanceOfEntry(m_path, "RS-1", 1), QStringLiteral("-800.00"));

    // Supplier stays a debit and cash a credit, as when posted; only the amount falls by 200.
    QVERIFY(modify("PV-1", {line(m_supplier.ID, 800), line(1, -800)}, "part paid"));

    // Supplier row: -1000 + 800 = -200; the cash row stands at its own -800 because nothing of
    // cash comes before it here.
    QCOMPARE(rowValues(m_path, "PV-1"), (QList<QVariantList>{{m_supplier.ID, "800.00", "-200.00", "part paid"},
                                                             {1, "-800.00", "-800.00", "part paid"}}));
    // Each later row moves by the 200 difference: P-2 falls to -700 and RS-1 rises to -600.
    QCOMPARE(balanceOfEntry(m_path, "P-2", m_supplier.ID), QStringLiteral("-700.00"));
    QCOMPARE(balanceOfEntry(m_path, "RS-1", 1), QStringLiteral("-600.00"));
    // Supplier totals: debit 800 from the voucher, credit 1000 + 500 from the two purchases.
    QCOMPARE(totals(m_path, m_supplier.ID), (QVariantList{"800.00", "1500.00"}));
    QCOMPARE(totals(m_path, 1), (QVariantList{"200.00", "800.00"}));
    QCOMPARE(settled(m_path, "P-1"), QStringLiteral("-800.00"));
    // Level 4 for the voucher as a whole, level 2 for each rewritten row.
    QVERIFY(logged(4, "Modifying payment/receipt for voucher no: PV-1 Comment: part paid"));
    QVERIFY(logged(2, "Updating account transaction record for ledger: RAM TRADERS Amount : 800.00 Balance amount : "
                      "-200.00"));
    VORNDAL_VERIFY_BALANCES();
}

void TestVoucherModification::receiptSettledAgain_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("settledAmount");
    QTest::addColumn<QString>("shopBalance");
    // The shop's balance after the receipt is 1180 - amount, so 800 leaves 380 and the whole 1180
    // leaves 0.00.
    QTest::newRow("1000 changed to 800") << 800.0 << "800.00" << "380.00";
    QTest::newRow("to the whole bill") << 1180.0 << "1180.00" << "0.00";
    QTest::newRow("unchanged") << 1000.0 << "1000.00" << "180.00";
    // The smallest amount still settles: 0.01 leaves 1179.99.
    QTest::newRow("to a paisa") << 0.01 << "0.01" << "1179.99";
}

// A receipt settles the bill from its party's (credit) row, so a smaller
// receipt leaves the sale's bill row settled by exactly the new amount.
void TestVoucherModification::receiptSettledAgain()
{
    QFETCH(double, amount);
    QFETCH(QString, settledAmount);
    QFETCH(QString, shopBalance);
    QVERIFY(Transaction::instance()->postWholeSale(m_shop, {}, "1180", "180", "90", "90", "WS-1", "", at(2),
                                                   TaxMode::EXCLUSIVE));
    QVERIFY(pay({m_shop}, {1000}, {ledger(1)}, {1000}, "RV-1", at(3), "WS-1", false));
    QCOMPARE(settled(m_path, "WS-1"), QStringLiteral("1000.00"));

    // Cash stays the debit and the shop the credit; only the amount changes.
    QVERIFY(modify("RV-1", {line(1, amount), line(m_shop.ID, -amount)}));

    QCOMPARE(settled(m_path, "WS-1"), settledAmount);
    // Still four rows under WS-1: the change rewrites the bill's settled amount without adding a
    // row of that number.
    QCOMPARE(count(m_path, "ACCOUNT_TRANSACTIONS WHERE ENTRY_NO = 'WS-1'"), 4);
    QCOMPARE(balanceOfEntry(m_path, "RV-1", m_shop.ID), shopBalance);
    // The shop's credit total equals the new amount, the receipt being its only credit.
    QCOMPARE(totals(m_path, m_shop.ID), (QVariantList{"1180.00", Money::toStored(amount)}));
    VORNDAL_VERIFY_BALANCES();
}

// Salary leaves the voucher and electricity joins it: the salary row is
// deleted with its total and the later salary rows fall; the electricity
// row is inserted at the voucher's time and the later electricity rows
// rise. Changing it back restores every value.
// The bill stays settled by the row that settled it, the first credit row
// of the receipt, even when the grid lists an added party first.
void TestVoucherModification::settlingRowKeepsItsPlace()
{
    const LedgerDelegate corner = Fixtures::makeLedger("CORNER STORE", LedgerGroupName::SUNDRY_DEBTORS);
    QVERIFY(Transaction::instance()->postWholeSale(m_shop, {}, "1180", "180", "90", "90", "WS-1", "", at(2),
                                                   TaxMode::EXCLUSIVE));
    QVERIFY(pay({m_shop}, {1000}, {ledger(1)}, {1000}, "RV-1", at(3), "WS-1", false));
    // CORNER STORE is listed before SHOP, yet WS-1 ends settled by 700, SHOP's share, not by 300
    // or 1000.
    QVERIFY(modify("RV-1", {line(1, 1000), line(corner.ID, -300), line(m_shop.ID, -700)}));
    QCOMPARE(settled(m_path, "WS-1"), QStringLiteral("700.00"));
    // The new party gets a credit total of 300 and no debit.
    QCOMPARE(totals(m_path, corner.ID), (QVariantList{"0.00", "300.00"}));
    VORNDAL_VERIFY_BALANCES();
}

void TestVoucherModification::ledgerAddedAndRemoved()
{
    // Cash pays 300 at time 5 to rent 200 and salary 100; PV-2 and PV-3 give salary, power and
    // cash later rows to move.
    QVERIFY(pay({ledger(1)}, {300}, {m_rent, m_salary}, {200, 100}, "PV-1", at(5)));
    QVERIFY(pay({ledger(1)}, {50}, {m_salary}, {50}, "PV-2", at(8)));
    QVERIFY(pay({ledger(1)}, {70}, {m_power}, {70}, "PV-3", at(9)));
    // Dump and stored lines are taken before the change, to restore them and compare at the end.
    const QString before = valuesDump(m_path);
    const QList<VoucherLedgerEntry> stored = linesOf(voucherRows("PV-1"));

    // Salary dropped, power added at 150, cash raised to -350.
    QVERIFY(modify("PV-1", {line(m_rent.ID, 200), line(m_power.ID, 150), line(1, -350)}));

    // Kept rows stay in order and the new power row comes last, after cash.
    QCOMPARE(rowValues(m_path, "PV-1"),
             (QList<QVariantList>{{m_rent.ID, "200.00", "200.00", "r"}, {1, "-350.00", "-350.00", "r"},
                                  {m_power.ID, "150.00", "150.00", "r"}}));
    // Salary's later row falls from 150 to 50 once PV-1's 100 leaves.
    QCOMPARE(balanceOfEntry(m_path, "PV-2", m_salary.ID), QStringLiteral("50.00"));
    // Power: 150 + 70 = 220; cash: -350 - 50 - 70 = -470.
    QCOMPARE(balanceOfEntry(m_path, "PV-3", m_power.ID), QStringLiteral("220.00"));
    QCOMPARE(balanceOfEntry(m_path, "PV-3", 1), QStringLiteral("-470.00"));
    QCOMPARE(totals(m_path, m_salary.ID), (QVariantList{"50.00", "0.00"}));
    QCOMPARE(totals(m_path, m_power.ID), (QVariantList{"220.00", "0.00"}));
    QCOMPARE(totals(m_path, 1), (QVariantList{"0.00", "470.00"}));
    // The inserted row takes the voucher's own timestamp, at(5), not the time of the save.
    QCOMPARE(DatabaseProbe::value(m_path, "SELECT TIMESTAMP FROM ACCOUNT_TRANSACTIONS WHERE ENTRY_NO = 'PV-1' AND "
                                          "LEDGER_ID = " + QString::number(m_power.ID))
                 .toLongLong(),
             at(5));
    VORNDAL_VERIFY_BALANCES();

    // Restoring the stored lines with the remark "first" brings back every value of the dump.
    QVERIFY(modify("PV-1", stored, "first"));
    QCOMPARE(valuesDump(m_path), before);
    VORNDAL_VERIFY_BALANCES();
}

// Rent moves from the debit side to the credit side and cash the other
// way: each ledger's old amount leaves one total and its new amount
// reaches the other; the rows keep their IDs.
void TestVoucherModification::ledgerChangesSide()
{
    QVERIFY(pay({ledger(1)}, {100}, {m_rent}, {100}, "PV-1", at(5)));
    QVERIFY(pay({ledger(1)}, {10}, {m_rent}, {10}, "PV-2", at(6)));
    // The voucher's row IDs joined into one value, compared after the change to show the rows are
    // rewritten in place rather than replaced.
    const QString idsOfVoucher = "SELECT group_concat(ID) FROM ACCOUNT_TRANSACTIONS WHERE ENTRY_NO = 'PV-1'";
    const QVariant ids = DatabaseProbe::value(m_path, idsOfVoucher);
    // Cash becomes a 40 debit and rent a 40 credit: both swap sides and the amount falls from 100
    // to 40.
    QVERIFY(modify("PV-1", {line(1, 40), line(m_rent.ID, -40)}));
    QCOMPARE(DatabaseProbe::value(m_path, idsOfVoucher), ids);
    // Rent keeps PV-2's debit of 10 and gains a credit of 40; its debit of 100 is gone.
    QCOMPARE(totals(m_path, m_rent.ID), (QVariantList{"10.00", "40.00"}));
    QCOMPARE(totals(m_path, 1), (QVariantList{"40.00", "10.00"}));
    // At PV-2 rent stands at -40 + 10 = -30 and cash at 40 - 10 = 30.
    QCOMPARE(balanceOfEntry(m_path, "PV-2", m_rent.ID), QStringLiteral("-30.00"));
    QCOMPARE(balanceOfEntry(m_path, "PV-2", 1), QStringLiteral("30.00"));
    VORNDAL_VERIFY_BALANCES();
}

// A ledger on two rows of one voucher: each line takes its own row, so
// only the changed row and the rows after it move.
void TestVoucherModification::sameLedgerTwice()
{
    // Cash debits of 100 and 50.25 against a shop credit of 150.25.
    QVERIFY(pay({m_shop}, {150.25}, {ledger(1), ledger(1)}, {100, 50.25}, "RV-1", at(3), QString(), false));
    // Only the second cash line changes, from 50.25 to 60, and the shop credit follows to 160.
    QVERIFY(modify("RV-1", {line(1, 100), line(1, 60), line(m_shop.ID, -160)}));
    // Cash balances run 100, then 100 + 60 = 160.
    QCOMPARE(rowValues(m_path, "RV-1"), (QList<QVariantList>{{1, "100.00", "100.00", "r"},
                                                             {1, "60.00", "160.00", "r"},
                                                             {m_shop.ID, "-160.00", "-160.00", "r"}}));
    QCOMPARE(totals(m_path, 1), (QVariantList{"160.00", "0.00"}));
    VORNDAL_VERIFY_BALANCES();

    // Cash on both sides, the credit line handed over first: each line
    // takes the row of its own side, so no amount moves between rows.
    QVERIFY(pay({ledger(1), m_shop}, {40, 60}, {ledger(1)}, {100}, "RV-2", at(4), QString(), false));
    const QList<QVariantList> before = rowValues(m_path, "RV-2");
    QVERIFY(modify("RV-2", {line(1, -40), line(m_shop.ID, -60), line(1, 100)}, "first"));
    QCOMPARE(rowValues(m_path, "RV-2"), before);
}

void TestVoucherModification::remarkReachesEveryRow()
{
    QVERIFY(pay({ledger(1)}, {300}, {m_rent, m_salary}, {200, 100}, "PV-1", at(5)));
    // Last audit ID before the save, so only the save's own audit rows are counted.
    const qint64 audit = lastAuditId(m_path);
    // The same lines read back from the stored rows: only the remark differs.
    QVERIFY(modify("PV-1", linesOf(voucherRows("PV-1")), "new narration"));
    QCOMPARE(rowValues(m_path, "PV-1"), (QList<QVariantList>{{m_rent.ID, "200.00", "200.00", "new narration"},
                                                             {m_salary.ID, "100.00", "100.00", "new narration"},
                                                             {1, "-300.00", "-300.00", "new narration"}}));
    // Each row is written once; the ledgers' totals are not touched.
    QCOMPARE(auditRowsAfter(m_path, audit).size(), 3);
    for (const QString &row : auditRowsAfter(m_path, audit))
        QVERIFY(row.startsWith("UPDATE ACCOUNT_TRANSACTIONS"));
}

// Each fault names one way refused breaks an otherwise valid save.
void TestVoucherModification::refused_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("no rows") << "no rows";
    QTest::newRow("no lines") << "no lines";
    QTest::newRow("a stored row not among the rows") << "row missing";
    QTest::newRow("a row that is not stored") << "row not stored";
    QTest::newRow("rows of two vouchers") << "two vouchers";
    QTest::newRow("not a voucher") << "purchase";
    QTest::newRow("debit line with a credit amount") << "sign";
    QTest::newRow("unknown ledger") << "ledger";
    QTest::newRow("amount not a number") << "nan";
    QTest::newRow("amount with a letter O") << "letters";
    QTest::newRow("bill without a line to settle it") << "no settling line";
    QTest::newRow("bill of another ledger") << "other ledger";
}

// A save that cannot be stored as asked stores nothing.
void TestVoucherModification::refused()
{
    QFETCH(QString, fault);
    QVERIFY(Transaction::instance()->postPurchase(m_supplier, {}, "P-1", "INV-1", at(2), "", "1000",
                                                  TaxMode::EXCLUSIVE));
    // PV-1 settles P-1 from its supplier row; PV-2 is a second voucher whose rows can be mixed in.
    QVERIFY(pay({ledger(1)}, {1100}, {m_supplier, m_rent}, {1000, 100}, "PV-1", at(3), "P-1"));
    QVERIFY(pay({ledger(1)}, {10}, {m_rent}, {10}, "PV-2", at(4)));
    QList<AccountTransactionDelegate> rows = voucherRows("PV-1");
    // A valid change on its own: supplier 900 + rent 100 against cash -1000.
    QList<VoucherLedgerEntry> lines = {line(m_supplier.ID, 900), line(m_rent.ID, 100), line(1, -1000)};
    // Each branch breaks the save one way: rows emptied, cut short, padded with an unknown ID or
    // mixed with PV-2's or P-1's rows; or lines emptied, given an unknown ledger, a wrong sign, a
    // non-number amount, or no line for the supplier whose bill is named.
    if (fault == "no rows")
        rows.clear();
    else if (fault == "no lines")
        lines.clear();
    else if (fault == "row missing")
        rows.removeLast();
    else if (fault == "row not stored") {
        // A copy of a stored row under an ID no row holds.
        rows << rows.last();
        rows.last().ID = 999;
    } else if (fault == "two vouchers")
        rows << voucherRows("PV-2");
    else if (fault == "purchase")
        rows = {DBAccountTransaction::instance()->transactionByEntryNo(QString::number(m_supplier.ID), "P-1")};
    else if (fault == "sign")
        lines[1].amount = "-100";
    else if (fault == "ledger")
        lines[1].ledger.ID = 999;
    else if (fault == "nan")
        lines[0].amount = "nan";
    else if (fault == "letters")
        lines[0].amount = "9OO";
    else if (fault == "no settling line")
        lines = {line(1, -1000)};
    else
        lines = {line(m_rent.ID, 1000), line(1, -1000)};
    // A whole-database dump, so any row, total or settled amount written would show.
    const QString before = DatabaseProbe::dump(m_path);
    QVERIFY(!Transaction::instance()->modifyPaymentReceipt(rows, lines, "x"));
    QCOMPARE(DatabaseProbe::dump(m_path), before);
}

void TestVoucherModification::failureLeavesEverything_data()
{
    QTest::addColumn<QString>("trigger");
    // Each trigger aborts one kind of write the save makes: ledger totals, the later P-2 row, the
    // dropped rent row, the inserted power row, the bill's settlement, and the audit row of the
    // cash line.
    QTest::newRow("ledger total") << "BEFORE UPDATE ON LEDGERS";
    QTest::newRow("later row of a ledger")
        << "BEFORE UPDATE ON ACCOUNT_TRANSACTIONS WHEN NEW.ENTRY_NO = 'P-2'";
    QTest::newRow("dropped row") << "BEFORE DELETE ON ACCOUNT_TRANSACTIONS";
    QTest::newRow("added row") << "BEFORE INSERT ON ACCOUNT_TRANSACTIONS";
    QTest::newRow("settlement") << "BEFORE UPDATE OF PAYMENT_SETTLED ON ACCOUNT_TRANSACTIONS";
    // Matches only the audit row holding AMOUNT: -850.00, the cash line, last of the three lines.
    QTest::newRow("audit trail of the last row")
        << "BEFORE INSERT ON AUDIT_TRAIL_TABLE WHEN NEW.NEW_DATA LIKE '%AMOUNT: -850.00%'";
}

// A step that fails in the middle (a statement refused by a test trigger)
// leaves every table exactly as it was; without the trigger the same save
// goes through.
void TestVoucherModification::failureLeavesEverything()
{
    QFETCH(QString, trigger);
    Transaction *t = Transaction::instance();
    QVERIFY(t->postPurchase(m_supplier, {}, "P-1", "INV-1", at(2), "", "1000", TaxMode::EXCLUSIVE));
    QVERIFY(pay({ledger(1)}, {1100}, {m_supplier, m_rent}, {1000, 100}, "PV-1", at(3), "P-1"));
    QVERIFY(t->postPurchase(m_supplier, {}, "P-2", "INV-2", at(5), "", "500", TaxMode::EXCLUSIVE));
    // Against the stored supplier 1000, rent 100, cash -1100: supplier falls to 800, rent is
    // dropped, power is added at 50 and cash becomes -850.
    const QList<VoucherLedgerEntry> lines = {line(m_supplier.ID, 800), line(m_power.ID, 50), line(1, -850)};
    // RAISE(ABORT) makes the matching statement fail, so the save has to undo anything it already
    // wrote.
    QVERIFY(DatabaseProbe::exec(
        m_path, QStringLiteral("CREATE TRIGGER inject %1 BEGIN SELECT RAISE(ABORT, 'injected'); END").arg(trigger)));
    const QString before = DatabaseProbe::dump(m_path);
    QVERIFY(!modify("PV-1", lines));
    QCOMPARE(DatabaseProbe::dump(m_path), before);

    QVERIFY(DatabaseProbe::exec(m_path, "DROP TRIGGER inject"));
    QVERIFY(modify("PV-1", lines));
    // P-1 is settled by the new 800; P-2's supplier balance is -1000 + 800 - 500 = -700.
    QCOMPARE(settled(m_path, "P-1"), QStringLiteral("-800.00"));
    QCOMPARE(balanceOfEntry(m_path, "P-2", m_supplier.ID), QStringLiteral("-700.00"));
    VORNDAL_VERIFY_BALANCES();
}

VORNDAL_TEST_MAIN_CORE(TestVoucherModification)
#include "tst_vouchermodification.moc"
