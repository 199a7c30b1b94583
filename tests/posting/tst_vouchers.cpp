/*
 * Exercises Transaction::postPaymentReceipt, which posts a payment or receipt voucher from
 * parallel lists of credit and debit ledgers and amounts, optionally against a bill number. Each
 * test opens a fresh company database in init and posts through the pay helper or directly. It
 * then reads rows, balances, ledger totals, settled amounts and log entries back from the file at
 * m_path. Credit amounts are stored negative. A payment settles its bill from a debit row, a
 * receipt from its first credit row. Refused or failing posts are checked by comparing a
 * whole-database dump before and after.
 */
#include "Constants.h"
#include "DBAccountTransaction.h"
#include "Logger.h"
#include "PostingTestSupport.h"
#include "Transaction.h"
#include "VoucherTestSupport.h"

using namespace PostingTest;

class TestVouchers : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void paymentRows();
    void billSettledByTwoPayments();
    void receiptSettlesWithItsFirstCreditRow();
    void billFoundByLedgerKindAndNumber();
    void sameLedgerTwice();
    void voucherWithoutRows();
    void refused_data();
    void refused();
    void failingSettlementRollsBack();
    void backDatedVoucher();
    void cashBalanceOfARetailSale();
    void taxRowBalanceCountsCredits();

private:
    QString m_path;
    LedgerDelegate m_supplier;
    LedgerDelegate m_shop;
    LedgerDelegate m_rent;
    // Posts with the narration "narration", which paymentRows finds on every row; payment false
    // posts a receipt.
    bool pay(const QList<LedgerDelegate> &credit, const QList<double> &creditAmounts,
             const QList<LedgerDelegate> &debit, const QList<double> &debitAmounts, const QString &entryNo,
             qint64 timestamp, const QString &bill = QString(), bool payment = true);
};

void TestVouchers::init()
{
    // A fresh database per test, so row IDs, balances and totals start the same in every test.
    m_path = Fixtures::openFreshCompanyDatabase();
    m_supplier = Fixtures::makeLedger("RAM TRADERS", LedgerGroupName::SUNDRY_CREDITORS);
    m_shop = Fixtures::makeLedger("SHOP", LedgerGroupName::SUNDRY_DEBTORS);
    m_rent = Fixtures::makeLedger("RENT", LedgerGroupName::EXPENSES);
}

bool TestVouchers::pay(const QList<LedgerDelegate> &credit, const QList<double> &creditAmounts,
                       const QList<LedgerDelegate> &debit, const QList<double> &debitAmounts, const QString &entryNo,
                       qint64 timestamp, const QString &bill, bool payment)
{
    return Transaction::instance()->postPaymentReceipt(credit, amountTexts(creditAmounts), debit,
                                                       amountTexts(debitAmounts), entryNo, timestamp,
                                                       payment, bill, "narration");
}

void TestVouchers::paymentRows()
{
    // Cash credits 1200.50 to rent's debit, against no bill.
    QVERIFY(pay({ledger(1)}, {1200.5}, {m_rent}, {1200.5}, "PV-1", at(5)));
    // Debit row first, then the credit row stored negative; each balance equals its amount as
    // neither ledger moved before, and the bill column stays empty.
    QCOMPARE(accountRows(m_path),
             (QList<QVariantList>{{m_rent.ID, -1, "Expenses", "1200.50", "PV-1", "", "", at(5), "1200.50", "Payment",
                                   "0", "narration", ""},
                                  {1, -1, "Cash In Hand", "-1200.50", "PV-1", "", "", at(5), "-1200.50", "Payment",
                                   "0", "narration", ""}}));
    QCOMPARE(totals(m_path, m_rent.ID), (QVariantList{"1200.50", "0.00"}));
    QCOMPARE(totals(m_path, 1), (QVariantList{"0.00", "1200.50"}));
    // Level and text joined into one string, to match log lines in one comparison.
    QStringList texts;
    for (const LogEntry &entry : Logger::instance()->entries())
        texts << QString::number(entry.level) + ' ' + entry.text;
    // With no bill the header reads "No bill".
    QVERIFY(texts.contains("4 Payment/Receipt: Payment Entry no: PV-1 Against bill no: No bill"));
    QVERIFY(texts.contains("2 Debtor: RENT Debit amount: 1200.50 Balance amount: 1200.50"));
    QVERIFY(texts.contains("2 Creditor: CASH Credit amount: -1200.50 Balance amount: -1200.50"));
    VERIFY_BALANCES_CONSISTENT(m_path);
}

void TestVouchers::billSettledByTwoPayments()
{
    QVERIFY(Transaction::instance()->postPurchase(m_supplier, {}, "P/E-1", "INV-9", at(2), "", "1000",
                                                  TaxMode::EXCLUSIVE));
    DBAccountTransaction *accounts = DBAccountTransaction::instance();
    const QString supplierId = QString::number(m_supplier.ID);
    // The new purchase is the supplier's one unsettled bill.
    QCOMPARE(accounts->unsettledBills(m_supplier.ID).size(), 1);

    QVERIFY(pay({ledger(1)}, {400}, {m_supplier}, {400}, "PV-1", at(3), "P/E-1"));
    // Settled on the purchase row with the purchase's sign: -400 of -1000; a part payment leaves
    // the bill unsettled.
    QCOMPARE(accounts->transactionByEntryNo(supplierId, "P/E-1").PAYMENT_SETTLED, QStringLiteral("-400.00"));
    QCOMPARE(accounts->unsettledBills(m_supplier.ID).size(), 1);
    // Columns 3 to 8 of the voucher's row: amount, entry, the bill paid, an empty column, time,
    // and balance -1000 + 400 = -600.
    QCOMPARE(accountRows(m_path, "ENTRY_NO = 'PV-1'").value(0).mid(3, 6),
             (QVariantList{"400.00", "PV-1", "P/E-1", "", at(3), "-600.00"}));

    // The supplier given as ledger(m_supplier.ID) is still matched to the bill.
    QVERIFY(pay({ledger(1)}, {600}, {ledger(m_supplier.ID)}, {600}, "PV-2", at(4), "P/E-1"));
    // -400 - 600 = -1000 settles the whole bill, so no unsettled bill remains and the supplier's
    // balance reaches 0.00.
    QCOMPARE(accounts->transactionByEntryNo(supplierId, "P/E-1").PAYMENT_SETTLED, QStringLiteral("-1000.00"));
    QVERIFY(accounts->unsettledBills(m_supplier.ID).isEmpty());
    QCOMPARE(accountRows(m_path, "ENTRY_NO = 'PV-2'").value(0).value(8).toString(), QStringLiteral("0.00"));
    // The vouchers' own rows are not bills: they keep "0".
    QCOMPARE(accountRows(m_path, "ENTRY_NO = 'PV-2'").value(0).value(10).toString(), QStringLiteral("0"));
    QCOMPARE(totals(m_path, m_supplier.ID), (QVariantList{"1000.00", "1000.00"}));
    VERIFY_BALANCES_CONSISTENT(m_path);
}

void TestVouchers::receiptSettlesWithItsFirstCreditRow()
{
    const LedgerDelegate other = Fixtures::makeLedger("OTHER", LedgerGroupName::SUNDRY_DEBTORS);
    QVERIFY(Transaction::instance()->postWholeSale(m_shop, {}, "1180", "180", "90", "90", "WS-1", "", at(2),
                                                   TaxMode::EXCLUSIVE));
    // SHOP's 700 is the first credit and OTHER's 300 the second; both go against WS-1.
    QVERIFY(pay({m_shop, other}, {700, 300}, {ledger(1)}, {1000}, "RV-1", at(3), "WS-1", false));
    // The tax rows share the bill's number, but only the bill is settled.
    QCOMPARE(DatabaseProbe::rows(m_path, "SELECT PAYMENT_SETTLED FROM ACCOUNT_TRANSACTIONS WHERE ENTRY_NO = 'WS-1'"),
             (QList<QVariantList>{{"700.00"}, {"0"}, {"0"}, {"0"}}));
    // 1180 settled only by 700 leaves the bill unsettled.
    QCOMPARE(DBAccountTransaction::instance()->unsettledBills(m_shop.ID).size(), 1);
    QCOMPARE(accountRows(m_path, "ENTRY_NO = 'RV-1'").size(), 3);
    // Column 9 is the transaction type; payment false stores Receipt.
    QCOMPARE(accountRows(m_path, "ENTRY_NO = 'RV-1'").value(1).value(9).toString(), QStringLiteral("Receipt"));
    VERIFY_BALANCES_CONSISTENT(m_path);
}

// Each row's balance includes the rows before it, the first of the same
// voucher too.
// Bill numbers carry the operator's prefixes, so one number may be another
// ledger's bill, or the same ledger's bill of another kind (a year file made
// before numbers were checked holds such rows). A voucher settles the one
// bill of its ledger and side, and no other row of the number.
void TestVouchers::billFoundByLedgerKindAndNumber()
{
    DBAccountTransaction *accounts = DBAccountTransaction::instance();
    QVERIFY(Transaction::instance()->postPurchase(m_supplier, {}, "X-1", "INV-9", at(2), "", "1000",
                                                  TaxMode::EXCLUSIVE));
    // The purchase row of X-1, read back by its ID, is copied as the base of two more rows under
    // the same number.
    AccountTransactionDelegate sale = accounts->accountRowById(
        DatabaseProbe::value(m_path, "SELECT ID FROM ACCOUNT_TRANSACTIONS WHERE ENTRY_NO = 'X-1'").toLongLong());
    sale.ID = -1;
    // A wholesale row of SHOP for 500 under X-1.
    sale.LEDGER_ID = m_shop.ID;
    sale.AMOUNT = sale.BALANCE_AMOUNT = "500.00";
    sale.TRANSACTION_TYPE = TransactionType::WHOLE_SALE;
    QVERIFY(accounts->insertAccountTransaction(sale));
    AccountTransactionDelegate giveBack = sale;
    // A purchase return of the supplier for 200 under X-1: the same ledger as the purchase,
    // another kind.
    giveBack.LEDGER_ID = m_supplier.ID;
    giveBack.AMOUNT = giveBack.BALANCE_AMOUNT = "200.00";
    giveBack.TRANSACTION_TYPE = TransactionType::PURCHASE_RETURN;
    QVERIFY(accounts->insertAccountTransaction(giveBack));
    const QString settledRows = "SELECT LEDGER_ID, TRANSACTION_TYPE, PAYMENT_SETTLED FROM ACCOUNT_TRANSACTIONS WHERE "
                                "ENTRY_NO = 'X-1' ORDER BY ID";

    // A payment from the supplier's debit side settles only the Purchase row.
    QVERIFY(pay({ledger(1)}, {400}, {m_supplier}, {400}, "PV-1", at(3), "X-1"));
    QCOMPARE(DatabaseProbe::rows(m_path, settledRows),
             (QList<QVariantList>{{m_supplier.ID, "Purchase", "-400.00"},
                                  {m_shop.ID, "WholeSale", "0"},
                                  {m_supplier.ID, "PurchaseReturn", "0"}}));
    // Receipts take the credit side: SHOP's settles its WholeSale row, the supplier's its
    // PurchaseReturn row, and the Purchase row keeps -400.
    QVERIFY(pay({m_shop}, {300}, {ledger(1)}, {300}, "RV-1", at(4), "X-1", false));
    QVERIFY(pay({m_supplier}, {50}, {ledger(1)}, {50}, "RV-2", at(5), "X-1", false));
    QCOMPARE(DatabaseProbe::rows(m_path, settledRows),
             (QList<QVariantList>{{m_supplier.ID, "Purchase", "-400.00"},
                                  {m_shop.ID, "WholeSale", "300.00"},
                                  {m_supplier.ID, "PurchaseReturn", "50.00"}}));
}

void TestVouchers::sameLedgerTwice()
{
    // Two cash debits in one receipt each get a row, the second counting the first: 100 + 50.25 =
    // 150.25.
    QVERIFY(pay({m_shop}, {150.25}, {ledger(1), ledger(1)}, {100, 50.25}, "RV-1", at(3), QString(), false));
    QCOMPARE(DatabaseProbe::rows(m_path, "SELECT AMOUNT, BALANCE_AMOUNT FROM ACCOUNT_TRANSACTIONS WHERE LEDGER_ID = 1 "
                                         "AND ID > 1 ORDER BY ID"),
             (QList<QVariantList>{{"100.00", "100.00"}, {"50.25", "150.25"}}));
    // Two rent credits of 10 and 20 against a shop debit: rent runs -10, then -30.
    QVERIFY(pay({m_rent, m_rent}, {10, 20}, {m_shop}, {30}, "PV-1", at(4)));
    QCOMPARE(DatabaseProbe::rows(m_path, QStringLiteral("SELECT BALANCE_AMOUNT FROM ACCOUNT_TRANSACTIONS WHERE "
                                                        "LEDGER_ID = %1 ORDER BY ID")
                                             .arg(m_rent.ID)),
             (QList<QVariantList>{{"-10.00"}, {"-30.00"}}));
    // Cash's debit total counts both of RV-1's cash rows.
    QCOMPARE(totals(m_path, 1), (QVariantList{"150.25", "0.00"}));
    VERIFY_BALANCES_CONSISTENT(m_path);
}

void TestVouchers::voucherWithoutRows()
{
    const QString before = DatabaseProbe::dump(m_path);
    // Empty lists count as posted yet leave the whole database unchanged.
    QVERIFY(pay({}, {}, {}, {}, "PV-1", at(3)));
    QCOMPARE(DatabaseProbe::dump(m_path), before);
}

// Each fault is a post that must be rejected without writing anything.
void TestVouchers::refused_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("bill but no row to settle it") << "no settling row";
    QTest::newRow("more amounts than ledgers") << "amounts";
    QTest::newRow("unknown ledger") << "ledger";
    QTest::newRow("bill of another ledger") << "bill";
    QTest::newRow("no such bill") << "no bill";
    QTest::newRow("a receipt against a purchase") << "receipt";
    QTest::newRow("an amount that is no number") << "amount";
}

void TestVouchers::refused()
{
    QFETCH(QString, fault);
    QVERIFY(Transaction::instance()->postPurchase(m_supplier, {}, "P/E-1", "INV-9", at(2), "", "1000",
                                                  TaxMode::EXCLUSIVE));
    const QString before = DatabaseProbe::dump(m_path);
    bool posted = true;
    // With a bill but no debit ledger a payment has no row to settle it; the other branches give
    // an extra credit amount, an unknown ledger ID, rent against the supplier's bill, a receipt
    // from the supplier where only a purchase carries the number, an amount with the letter O, and
    // a bill number no row carries.
    if (fault == "no settling row")
        posted = pay({ledger(1)}, {400}, {}, {}, "PV-1", at(3), "P/E-1");
    else if (fault == "amounts")
        posted = pay({ledger(1)}, {400, 5}, {m_supplier}, {400}, "PV-1", at(3));
    else if (fault == "ledger") {
        LedgerDelegate gone = m_supplier;
        gone.ID = 999;
        posted = pay({ledger(1)}, {400}, {gone}, {400}, "PV-1", at(3));
    } else if (fault == "bill")
        posted = pay({ledger(1)}, {400}, {m_rent}, {400}, "PV-1", at(3), "P/E-1");
    else if (fault == "receipt")
        posted = pay({m_supplier}, {400}, {ledger(1)}, {400}, "RV-1", at(3), "P/E-1", false);
    else if (fault == "amount")
        posted = Transaction::instance()->postPaymentReceipt({ledger(1)}, {"4OO"}, {m_supplier}, {"400"}, "PV-1",
                                                             at(3), true, "P/E-1", "");
    else
        posted = pay({ledger(1)}, {400}, {m_supplier}, {400}, "PV-1", at(3), "P/E-404");
    QVERIFY(!posted);
    QCOMPARE(DatabaseProbe::dump(m_path), before);
}

void TestVouchers::failingSettlementRollsBack()
{
    QVERIFY(Transaction::instance()->postPurchase(m_supplier, {}, "P/E-1", "INV-9", at(2), "", "1000",
                                                  TaxMode::EXCLUSIVE));
    // Aborts any write to PAYMENT_SETTLED, the settlement of the purchase row.
    QVERIFY(DatabaseProbe::exec(m_path, "CREATE TRIGGER inject BEFORE UPDATE OF PAYMENT_SETTLED ON ACCOUNT_TRANSACTIONS "
                                        "BEGIN SELECT RAISE(ABORT, 'injected'); END"));
    const QString before = DatabaseProbe::dump(m_path);
    // The post fails at settlement, and the dump shows no row, total or other value of PV-1 left
    // behind.
    QVERIFY(!pay({ledger(1)}, {400}, {m_supplier}, {400}, "PV-1", at(3), "P/E-1"));
    QCOMPARE(DatabaseProbe::dump(m_path), before);
}

void TestVouchers::backDatedVoucher()
{
    // PV-1 at time 20 is posted first; PV-2 is posted after it but dated 10.
    QVERIFY(pay({ledger(1)}, {100}, {m_rent}, {100}, "PV-1", at(20)));
    QVERIFY(pay({ledger(1)}, {30}, {m_rent}, {30}, "PV-2", at(10)));
    // In ID order: PV-2's balance counts only the earlier-dated rows, -30, while PV-1 falls from
    // -100 to -130.
    QCOMPARE(DatabaseProbe::rows(m_path, "SELECT ENTRY_NO, BALANCE_AMOUNT FROM ACCOUNT_TRANSACTIONS WHERE LEDGER_ID = 1 "
                                         "AND ID > 1 ORDER BY ID"),
             (QList<QVariantList>{{"PV-1", "-130.00"}, {"PV-2", "-30.00"}}));
    VERIFY_BALANCES_CONSISTENT(m_path);
}

// Opening debit 500.00, then debits of 2000 and credits of 300: the sale of
// 1180.00 stands at 3380.00 and the debit total at 3180.00.
void TestVouchers::cashBalanceOfARetailSale()
{
    // Opening debit 500 on cash, written to the ledger and to row ID 1, the row the ID > 1 queries
    // of this file skip.
    QVERIFY(DBLedger::instance()->updateOpeningBalance(ledger(1), "0.00", "500.00"));
    QVERIFY(DatabaseProbe::exec(m_path, "UPDATE ACCOUNT_TRANSACTIONS SET AMOUNT = '500.00', BALANCE_AMOUNT = '500.00' "
                                        "WHERE ID = 1"));
    Transaction *t = Transaction::instance();
    QVERIFY(t->postRetailSale({}, "2000", "0", "0", "0", "RS-1", -1, at(2), "", TaxMode::INCLUSIVE));
    QVERIFY(pay({ledger(1)}, {300}, {m_rent}, {300}, "PV-1", at(3)));
    // The opening 500 stays out of the totals: only the sale's debit 2000 and the payment's credit
    // 300.
    QCOMPARE(totals(m_path, 1), (QVariantList{"2000.00", "300.00"}));

    QVERIFY(t->postRetailSale({}, "1180.00", "180", "90", "90", "RS-2", -1, at(4), "", TaxMode::INCLUSIVE));
    // 500 + 2000 - 300 + 1180 = 3380: the balance counts the opening that the totals leave out.
    QCOMPARE(accountRows(m_path, "ENTRY_NO = 'RS-2' AND LEDGER_ID = 1").value(0).value(8).toString(),
             QStringLiteral("3380.00"));
    QCOMPARE(totals(m_path, 1), (QVariantList{"3180.00", "300.00"}));
    VERIFY_BALANCES_CONSISTENT(m_path);
}

// A tax ledger with debits of 90 and credits of 40: a tax row of 9.00
// stands at 59.00, the same base balance as any other row.
void TestVouchers::taxRowBalanceCountsCredits()
{
    Transaction *t = Transaction::instance();
    // The sale's tax of 90 lands on ledger 2 as a debit.
    QVERIFY(t->postRetailSale({}, "590", "90", "45", "45", "RS-1", -1, at(2), "", TaxMode::INCLUSIVE));
    // Ledger 2 credits 40 to rent.
    QVERIFY(pay({ledger(2)}, {40}, {m_rent}, {40}, "PV-1", at(3)));
    QCOMPARE(totals(m_path, 2), (QVariantList{"90.00", "40.00"}));
    QVERIFY(t->postRetailSale({}, "59", "9.00", "4.50", "4.50", "RS-2", -1, at(4), "", TaxMode::INCLUSIVE));
    // 90 - 40 + 9 = 59: the tax row's balance subtracts the credit total like any other row's.
    QCOMPARE(accountRows(m_path, "ENTRY_NO = 'RS-2' AND LEDGER_ID = 2").value(0).value(8).toString(),
             QStringLiteral("59.00"));
    // 99 = 90 + 9, the credit total untouched by the sale.
    QCOMPARE(totals(m_path, 2), (QVariantList{"99.00", "40.00"}));
    VERIFY_BALANCES_CONSISTENT(m_path);
}

VORNDAL_TEST_MAIN_CORE(TestVouchers)
#include "tst_vouchers.moc"
