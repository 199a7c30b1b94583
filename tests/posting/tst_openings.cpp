/*
 * Tests changing a ledger's opening balance, changing a stock lot's opening quantity, and
 * resetting all transactions, all through the Transaction singleton. For each data row, init
 * creates a fresh company database with the item SOAP and two lots, plus a creditor ledger and a
 * debtor ledger. Lot A is the fixture's lot; lot B is batch 00002 with opening 5. The helpers in
 * the anonymous namespace read stored text straight from the database file at m_path, so checks
 * see what was written, not records held in memory. Refused and failing calls are checked by
 * dumping the whole database before and after and requiring the two dumps to be equal.
 */
#include "DBProducts.h"
#include "ModificationTestSupport.h"
#include "Money.h"
#include "VoucherTestSupport.h"

using namespace PostingTest;
using namespace ModificationTest;

namespace {

// ID -> BALANCE_AMOUNT in paise of every row of the ledger but its opening.
QMap<qint64, qint64> documentBalances(const QString &path, qint64 ledgerId)
{
    // Balances are kept in paise, so a shift can be added as an integer and compared exactly.
    QMap<qint64, qint64> balances;
    const QString sql = QStringLiteral("SELECT ID, BALANCE_AMOUNT FROM ACCOUNT_TRANSACTIONS WHERE LEDGER_ID = %1 AND "
                                       "TRANSACTION_TYPE != 'Opening'")
                            .arg(ledgerId);
    for (const QVariantList &row : DatabaseProbe::rows(path, sql))
        balances.insert(row[0].toLongLong(), Money::parsePaise(row[1].toString()));
    return balances;
}

// ID, AMOUNT, BALANCE_AMOUNT, TIMESTAMP, ENTRY_NO of the ledger's opening rows.
QList<QVariantList> openingRows(const QString &path, qint64 ledgerId)
{
    // Rows are ordered by ID, so [0] is the first opening row; the tests also check that only one
    // exists.
    return DatabaseProbe::rows(path, QStringLiteral("SELECT ID, AMOUNT, BALANCE_AMOUNT, TIMESTAMP, ENTRY_NO FROM "
                                                    "ACCOUNT_TRANSACTIONS WHERE LEDGER_ID = %1 AND TRANSACTION_TYPE = "
                                                    "'Opening' ORDER BY ID")
                                         .arg(ledgerId));
}

// Returns OPENING_DEBIT and OPENING_CREDIT of one ledger; value(0) gives an empty list when the
// ledger does not exist.
QVariantList openings(const QString &path, qint64 ledgerId)
{
    return DatabaseProbe::rows(path, QStringLiteral("SELECT OPENING_DEBIT, OPENING_CREDIT FROM LEDGERS WHERE ID = %1")
                                         .arg(ledgerId))
        .value(0);
}

// Returns OPENING_STOCK and BALANCE_STOCK of one lot, or an empty list when there is no such lot.
QVariantList lot(const QString &path, qint64 stockId)
{
    return DatabaseProbe::rows(path, QStringLiteral("SELECT OPENING_STOCK, BALANCE_STOCK FROM ITEMS_STOCK WHERE ID = "
                                                    "%1")
                                         .arg(stockId))
        .value(0);
}

// BALANCE_STOCK, STOCK_SPECIFIC_BALANCE_STOCK of the stock rows by ID.
QList<QVariantList> stockBalances(const QString &path)
{
    return DatabaseProbe::rows(path, "SELECT BALANCE_STOCK, STOCK_SPECIFIC_BALANCE_STOCK FROM STOCK_TRANSACTIONS ORDER "
                                     "BY ID");
}

// Midnight at the start of the financial year in India time. This is the timestamp expected on an
// opening row that is inserted where a ledger had none.
qint64 yearStart()
{
    return TestSupport::indiaTime(2024, 4, 1, 0, 0).toMSecsSinceEpoch();
}

} // namespace

class TestOpenings : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void ledgerOpening_data();
    void ledgerOpening();
    void staleEditorRecord();
    void openingRowInsertedWhenNone();
    void openingRowBeforeAnEarlierRow();
    void rowsBeforeTheOpeningRowMove();
    void ledgerOpeningRefused_data();
    void ledgerOpeningRefused();
    void stockOpening_data();
    void stockOpening();
    void stockOpeningRefused_data();
    void stockOpeningRefused();
    void reset();
    void failureLeavesEverything_data();
    void failureLeavesEverything();

private:
    // Database file of the current data row, read by every DatabaseProbe call.
    QString m_path;
    // SOAP and its first lot, called lot A in the comments below.
    Fixtures::ItemFixture m_soap;
    // SOAP's second lot, lot B.
    ItemStockDelegate m_soapB;
    // Creditor that the purchase in postDocuments comes from.
    LedgerDelegate m_supplier;
    // Debtor that takes the stock issue and the sales.
    LedgerDelegate m_shop;
    // A party ledger with its "Opening" row, as the ledger form and the
    // carry-forward make them.
    LedgerDelegate partyWithOpening(const QString &name, const QString &debit, const QString &credit);
    void postDocuments();
};

void TestOpenings::init()
{
    m_path = Fixtures::openFreshCompanyDatabase();
    m_soap = Fixtures::makeItem();
    // Lot B starts as a copy of lot A. ID 0 makes it a new lot, and its own batch, opening and
    // empty balance keep lot A's values from carrying over.
    ItemStockDelegate second = m_soap.stock;
    second.ID = 0;
    second.BATCH_NO = "00002";
    second.OPENING_STOCK = "5";
    second.BALANCE_STOCK.clear();
    m_soapB = Fixtures::makeStockLot(second);
    m_supplier = Fixtures::makeLedger("RAM TRADERS", LedgerGroupName::SUNDRY_CREDITORS);
    m_shop = Fixtures::makeLedger("SHOP", LedgerGroupName::SUNDRY_DEBTORS);
}

LedgerDelegate TestOpenings::partyWithOpening(const QString &name, const QString &debit, const QString &credit)
{
    const LedgerDelegate party = Fixtures::makeLedger(name, LedgerGroupName::SUNDRY_DEBTORS, debit, credit);
    // The ledger tests need the opening row to exist, so qFatal stops the whole run instead of
    // failing one row.
    if (!DBAccountTransaction::instance()->insertOpeningBalances({party}))
        qFatal("no opening row");
    return party;
}

void TestOpenings::ledgerOpening_data()
{
    QTest::addColumn<QString>("oldDebit");
    QTest::addColumn<QString>("oldCredit");
    QTest::addColumn<QString>("credit");
    QTest::addColumn<QString>("debit");
    QTest::addColumn<QString>("opening");
    // New opening minus old opening, in paise. Every other row of the ledger moves by this amount.
    QTest::addColumn<qint64>("shiftPaise");
    QTest::addColumn<QVariantList>("stored"); // OPENING_DEBIT, OPENING_CREDIT
    // An old debit opening of 500 becomes -200, so the rows move by -700.00, which is -70000
    // paise.
    QTest::newRow("debit 500 to credit 200") << "500.00" << "0.00" << "200" << "0.00" << "-200.00" << qint64(-70000)
                                             << QVariantList{"0.00", "200.00"};
    QTest::newRow("credit 300 to debit 100") << "0.00" << "300.00" << "0.00" << "100.00" << "100.00" << qint64(40000)
                                             << QVariantList{"100.00", "0.00"};
    QTest::newRow("a credit of 0 is no credit") << "500.00" << "0.00" << "0" << "100.00" << "100.00"
                                                << qint64(-40000) << QVariantList{"100.00", "0.00"};
    // Debit 300 and credit 100 are both stored, and the opening is their difference, 200.
    QTest::newRow("both sides: debit minus credit") << "0.00" << "0.00" << "100" << "300" << "200.00" << qint64(20000)
                                                    << QVariantList{"300.00", "100.00"};
    // The grouping comma is dropped on storing: 1,250.55 becomes 1250.55.
    QTest::newRow("grouped digits and paise") << "0.00" << "0.00" << "0.00" << "1,250.55" << "1250.55"
                                              << qint64(125055) << QVariantList{"1250.55", "0.00"};
    QTest::newRow("empty credit") << "0.00" << "25.00" << "" << "75.25" << "75.25" << qint64(10025)
                                  << QVariantList{"75.25", "0.00"};
    // Debit 150 and credit 50 net to the old 100, so no row moves, though both stored texts
    // change.
    QTest::newRow("same net, other texts") << "100.00" << "0.00" << "50" << "150" << "100.00" << qint64(0)
                                           << QVariantList{"150.00", "50.00"};
    QTest::newRow("to nothing") << "500.00" << "0.00" << "0.00" << "0.00" << "0.00" << qint64(-50000)
                                << QVariantList{"0.00", "0.00"};
}

// The ledger's "Opening" row takes the new signed opening (debit - credit)
// and every other row of the ledger moves by the change; the year's
// totals stay.
void TestOpenings::ledgerOpening()
{
    QFETCH(QString, oldDebit);
    QFETCH(QString, oldCredit);
    QFETCH(QString, credit);
    QFETCH(QString, debit);
    QFETCH(QString, opening);
    QFETCH(qint64, shiftPaise);
    QFETCH(QVariantList, stored);
    const LedgerDelegate party = partyWithOpening("PARTY", oldDebit, oldCredit);
    Transaction *t = Transaction::instance();
    // The party's rows are sale WS-1 of 100, receipt RV-1 of 40 booked with ledger 1, then sale
    // WS-2 of 60.
    QVERIFY(t->postWholeSale(party, {}, "100", "0", "0", "0", "WS-1", "", at(3), TaxMode::EXCLUSIVE));
    QVERIFY(t->postPaymentReceipt({party}, amountTexts({40}), {ledger(1)}, amountTexts({40}), "RV-1", at(5), false,
                                  QString(), QString()));
    QVERIFY(t->postWholeSale(party, {}, "60", "0", "0", "0", "WS-2", "", at(7), TaxMode::EXCLUSIVE));
    VORNDAL_VERIFY_BALANCES();
    const QMap<qint64, qint64> before = documentBalances(m_path, party.ID);
    const QVariantList openingBefore = openingRows(m_path, party.ID).value(0);
    const QVariantList totalsBefore = totals(m_path, party.ID);

    {
        // The change is logged, not printed to the console.
        const TestSupport::MessageCapture console;
        QVERIFY(t->modifyLedgerOpening(credit, debit, party));
        QCOMPARE(console.messages(), QStringList());
    }

    QCOMPARE(openings(m_path, party.ID), stored);
    const QVariantList openingAfter = openingRows(m_path, party.ID).value(0);
    QCOMPARE(openingRows(m_path, party.ID).size(), 1);
    // The opening row keeps its ID and its timestamp, so it is updated in place, not replaced.
    QCOMPARE(openingAfter[0], openingBefore[0]);
    QCOMPARE(openingAfter[1].toString(), opening);
    QCOMPARE(openingAfter[2].toString(), opening);
    QCOMPARE(openingAfter[3], openingBefore[3]);
    const QMap<qint64, qint64> after = documentBalances(m_path, party.ID);
    QCOMPARE(after.keys(), before.keys());
    // WS-1, RV-1 and WS-2 each move by the same shift.
    for (qint64 id : before.keys())
        QCOMPARE(after[id], before[id] + shiftPaise);
    QCOMPARE(totals(m_path, party.ID), totalsBefore);
    // Ledger 1's side of the receipt still holds 40.00: only the party's rows move.
    QCOMPARE(VoucherTest::balanceOfEntry(m_path, "RV-1", 1), QStringLiteral("40.00"));
    VORNDAL_VERIFY_BALANCES();
}

// The change is taken from the opening as stored, not from the record the
// editor read before an earlier change.
void TestOpenings::staleEditorRecord()
{
    const LedgerDelegate party = partyWithOpening("PARTY", "500.00", "0.00");
    QVERIFY(Transaction::instance()->postWholeSale(party, {}, "100", "0", "0", "0", "WS-1", "", at(3),
                                                   TaxMode::EXCLUSIVE));
    // A fresh record is read here. The opening goes from 500 to 300, so WS-1's balance moves from
    // 600 to 400.
    QVERIFY(Transaction::instance()->modifyLedgerOpening("0.00", "300", ledger(party.ID)));
    QCOMPARE(VoucherTest::balanceOfEntry(m_path, "WS-1", party.ID), QStringLiteral("400.00"));
    // party still says 500. A change taken from it would be -100 and give 300; taken from the
    // stored 300 it is +100, which gives the expected 500.
    QVERIFY(Transaction::instance()->modifyLedgerOpening("0.00", "400", party));
    QCOMPARE(VoucherTest::balanceOfEntry(m_path, "WS-1", party.ID), QStringLiteral("500.00"));
    VORNDAL_VERIFY_BALANCES();
}

// The GST ledger of a first year has no "Opening" row: one is inserted at
// the start of the financial year and the tax rows keep their kind and
// amount. A second change finds that row.
void TestOpenings::openingRowInsertedWhenNone()
{
    Transaction *t = Transaction::instance();
    // Inclusive-tax sales whose Taxes rows in ledger 2 are 10 and 20, with running balances 10 and
    // 30.
    QVERIFY(t->postRetailSale({}, "118", "10", "5", "5", "RS-1", -1, at(3), "", TaxMode::INCLUSIVE));
    QVERIFY(t->postRetailSale({}, "236", "20", "10", "10", "RS-2", -1, at(4), "", TaxMode::INCLUSIVE));
    const QString taxRows = "SELECT TRANSACTION_TYPE, AMOUNT, BALANCE_AMOUNT FROM ACCOUNT_TRANSACTIONS WHERE "
                            "LEDGER_ID = 2 AND ENTRY_NO LIKE 'RS-%' ORDER BY ID";

    // An opening of 50 moves the tax balances from 10 and 30 to 60 and 80.
    QVERIFY(t->modifyLedgerOpening("0.00", "50", ledger(2)));

    const QList<QVariantList> opening = openingRows(m_path, 2);
    QCOMPARE(opening.size(), 1);
    // mid(1) skips the new row's ID and leaves amount, balance, year start and entry number
    // OPENING.
    QCOMPARE(opening[0].mid(1), (QVariantList{"50.00", "50.00", yearStart(), "OPENING"}));
    QCOMPARE(DatabaseProbe::rows(m_path, taxRows),
             (QList<QVariantList>{{"Taxes", "10.00", "60.00"}, {"Taxes", "20.00", "80.00"}}));
    // The inserted row's LEDGER_TYPE is the account name of the ledger's group.
    QCOMPARE(DatabaseProbe::value(m_path, "SELECT LEDGER_TYPE FROM ACCOUNT_TRANSACTIONS WHERE LEDGER_ID = 2 AND "
                                          "TRANSACTION_TYPE = 'Opening'"),
             DatabaseProbe::value(m_path, "SELECT ACCOUNT_NAME FROM LEDGER_GROUPS WHERE ID = (SELECT GROUP_ID FROM "
                                          "LEDGERS WHERE ID = 2)"));
    VORNDAL_VERIFY_BALANCES();

    // Credit 20 makes the opening -20, a shift of -70: balances 60 and 80 become -10 and 10, on
    // the row with the same ID.
    QVERIFY(t->modifyLedgerOpening("20", "0.00", ledger(2)));
    QCOMPARE(openingRows(m_path, 2).size(), 1);
    QCOMPARE(openingRows(m_path, 2)[0].mid(0, 3), (QVariantList{opening[0][0], "-20.00", "-20.00"}));
    QCOMPARE(DatabaseProbe::rows(m_path, taxRows),
             (QList<QVariantList>{{"Taxes", "10.00", "-10.00"}, {"Taxes", "20.00", "10.00"}}));
    VORNDAL_VERIFY_BALANCES();

    // A ledger without any row gets its opening row too.
    QVERIFY(t->modifyLedgerOpening("0.00", "12.34", ledger(5)));
    QCOMPARE(openingRows(m_path, 5).size(), 1);
    QCOMPARE(openingRows(m_path, 5)[0].mid(1, 2), (QVariantList{"12.34", "12.34"}));
    VORNDAL_VERIFY_BALANCES();
}

// A row dated before the year's first day still comes after the opening.
void TestOpenings::openingRowBeforeAnEarlierRow()
{
    const qint64 march = TestSupport::indiaTime(2024, 3, 30, 9, 0).toMSecsSinceEpoch();
    QVERIFY(Transaction::instance()->postWholeSale(m_shop, {}, "118", "10", "5", "5", "WS-1", "", march,
                                                   TaxMode::EXCLUSIVE));
    QVERIFY(Transaction::instance()->modifyLedgerOpening("0.00", "50", ledger(3)));
    // The sale is dated before the year start, so the opening row is stamped one millisecond
    // before it and still comes first by time.
    QCOMPARE(openingRows(m_path, 3).value(0).value(3).toLongLong(), march - 1);
    VORNDAL_VERIFY_BALANCES();
}

// A cash sale dated before the cash ledger's "Opening" row carries the
// opening in its balance too, and moves with it.
void TestOpenings::rowsBeforeTheOpeningRowMove()
{
    const qint64 march = TestSupport::indiaTime(2024, 3, 30, 9, 0).toMSecsSinceEpoch();
    QVERIFY(Transaction::instance()->postRetailSale({}, "118", "0", "0", "0", "RS-1", -1, march, "",
                                                    TaxMode::INCLUSIVE));
    QVERIFY(Transaction::instance()->modifyLedgerOpening("0.00", "100", ledger(1)));
    // The early cash sale of 118 now shows 118 + 100 = 218.
    QCOMPARE(VoucherTest::balanceOfEntry(m_path, "RS-1", 1), QStringLiteral("218.00"));
    QCOMPARE(openingRows(m_path, 1).value(0).mid(1, 2), (QVariantList{"100.00", "100.00"}));
}

void TestOpenings::ledgerOpeningRefused_data()
{
    QTest::addColumn<QString>("credit");
    QTest::addColumn<QString>("debit");
    QTest::addColumn<qint64>("ledgerId");
    QTest::addColumn<bool>("twoOpeningRows");
    QTest::newRow("debit not a number") << "0.00" << "abc" << qint64(1) << false;
    QTest::newRow("credit with a letter") << "12x" << "0.00" << qint64(1) << false;
    QTest::newRow("no such ledger") << "0.00" << "10" << qint64(999) << false;
    QTest::newRow("no ledger at all") << "0.00" << "10" << qint64(-1) << false;
    QTest::newRow("two opening rows") << "0.00" << "10" << qint64(1) << true;
}

void TestOpenings::ledgerOpeningRefused()
{
    QFETCH(QString, credit);
    QFETCH(QString, debit);
    QFETCH(qint64, ledgerId);
    QFETCH(bool, twoOpeningRows);
    QVERIFY(Transaction::instance()->postRetailSale({}, "118", "10", "5", "5", "RS-1", -1, at(3), "",
                                                    TaxMode::INCLUSIVE));
    // This second opening row is in place before the dump, so the dump compares only what the
    // refused call does.
    if (twoOpeningRows)
        QVERIFY(DBAccountTransaction::instance()->insertOpeningBalances({ledger(1)}));
    LedgerDelegate target = ledger(1);
    // Ledger 1's record with only its ID replaced, so the missing-ledger rows reach the call with
    // otherwise valid fields.
    target.ID = ledgerId;
    const QString before = DatabaseProbe::dump(m_path);
    QVERIFY(!Transaction::instance()->modifyLedgerOpening(credit, debit, target));
    QCOMPARE(DatabaseProbe::dump(m_path), before);
}

// Lot A takes in 30 at 1200, and lot B gives out 2 at 90 to the shop.
void TestOpenings::postDocuments()
{
    QVERIFY(post("Purchase", m_supplier, {Fixtures::itemLine(m_soap, "30", "1200")}, "P-1", at(5), "1200"));
    QVERIFY(post("StockIssue", m_shop, {Fixtures::itemLine(m_soap, "2", "90", m_soapB.ID)}, "SI-1", at(7), "90"));
}

void TestOpenings::stockOpening_data()
{
    QTest::addColumn<QString>("opening");
    QTest::addColumn<QString>("screenBalance");
    QTest::addColumn<QVariantList>("lotAfter");
    QTest::addColumn<QList<QVariantList>>("rows");
    // For an opening of 15 (up 5), the item-wide balances 45 and 43 become 50 and 48. Lot A's
    // balance on the purchase row, 40, becomes 45, and lot B's 3 stays.
    const QList<QVariantList> up = {{"50", "45"}, {"48", "3"}};
    QTest::newRow("10 to 15, balance 40") << "15" << "45" << QVariantList{"15", "45"} << up;
    // The balance from the screen plays no part: 99 and an empty text give the same 45 as the
    // right value.
    QTest::newRow("the screen's balance is stale") << "15" << "99" << QVariantList{"15", "45"} << up;
    QTest::newRow("no balance from the screen") << "15" << "" << QVariantList{"15", "45"} << up;
    // An opening of 0 moves every row by -10.
    QTest::newRow("to nothing") << "0" << "30" << QVariantList{"0", "30"}
                                << QList<QVariantList>{{"35", "30"}, {"33", "3"}};
    // A whole number written with decimals is accepted and stored as 12.
    QTest::newRow("whole number with decimals") << "12.00" << "42" << QVariantList{"12", "42"}
                                                << QList<QVariantList>{{"47", "42"}, {"45", "3"}};
    // 1,010 is stored as 1010. The shift of 1000 gives 1045 and 1043.
    QTest::newRow("grouped digits") << "1,010" << "1,040" << QVariantList{"1010", "1040"}
                                    << QList<QVariantList>{{"1045", "1040"}, {"1043", "3"}};
}

// Lot A (opening 10) took in 30, lot B (opening 5) gave out 2. A's opening
// changes: A's stored balance and every row of the item move, only A's rows
// in their lot balance.
void TestOpenings::stockOpening()
{
    QFETCH(QString, opening);
    QFETCH(QString, screenBalance);
    QFETCH(QVariantList, lotAfter);
    QFETCH(QList<QVariantList>, rows);
    postDocuments();
    // Before the change: the purchase row is 45 item-wide and 40 in lot A; the issue row is 43
    // item-wide and 3 in lot B.
    QCOMPARE(stockBalances(m_path), (QList<QVariantList>{{"45", "40"}, {"43", "3"}}));
    QVERIFY(Transaction::instance()->modifyStockOpening(m_soap.stock.ID, opening, screenBalance));
    QCOMPARE(lot(m_path, m_soap.stock.ID), lotAfter);
    QCOMPARE(lot(m_path, m_soapB.ID), (QVariantList{"5", "3"}));
    QCOMPARE(stockBalances(m_path), rows);
    VORNDAL_VERIFY_BALANCES();
}

void TestOpenings::stockOpeningRefused_data()
{
    QTest::addColumn<qint64>("stockId");
    QTest::addColumn<QString>("opening");
    QTest::addColumn<QString>("balance");
    QTest::newRow("half a piece") << qint64(1) << "2.5" << "32.5";
    QTest::newRow("negative") << qint64(1) << "-3" << "27";
    QTest::newRow("empty") << qint64(1) << "" << "30";
    QTest::newRow("not a number") << qint64(1) << "abc" << "30";
    // The screen's balance must still be a whole number, even though a valid one does not affect
    // the result.
    QTest::newRow("balance not whole") << qint64(1) << "12" << "41.5";
    QTest::newRow("no such lot") << qint64(999) << "12" << "42";
}

void TestOpenings::stockOpeningRefused()
{
    QFETCH(qint64, stockId);
    QFETCH(QString, opening);
    QFETCH(QString, balance);
    postDocuments();
    const QString before = DatabaseProbe::dump(m_path);
    // stockId 1 in the data stands for lot A, whose ID is only known after init.
    QVERIFY(!Transaction::instance()->modifyStockOpening(stockId == 1 ? m_soap.stock.ID : stockId, opening, balance));
    QCOMPARE(DatabaseProbe::dump(m_path), before);
}

// Everything but the openings goes: only "Opening" rows stay, with their
// amounts; lots are back at their opening stock, every ledger total at
// "0.00"; one "RESET" audit row; the open documents' pending quantities stay.
void TestOpenings::reset()
{
    Transaction *t = Transaction::instance();
    // A credit opening of 75.50 is stored as -75.50 on the party's opening row.
    const LedgerDelegate party = partyWithOpening("PARTY", "0.00", "75.50");
    QVERIFY(t->modifyLedgerOpening("0.00", "500", ledger(1)));
    postDocuments();
    QVERIFY(post("RetailSale", m_shop, {Fixtures::itemLine(m_soap, "3", "135")}, "RS-1", at(8), "135"));
    QVERIFY(post("WholeSale", party, {Fixtures::itemLine(m_soap, "1", "45", m_soapB.ID)}, "WS-1", at(9), "45"));
    QVERIFY(t->postPaymentReceipt({party}, amountTexts({45}), {ledger(1)}, amountTexts({45}), "RV-1", at(10), false,
                                  "WS-1", ""));
    // Pending quantity 4 on lot A, which is checked to survive the reset.
    t->setPendingSaleQuantity(m_soap.item.ID, m_soap.stock.ID, 4);
    VORNDAL_VERIFY_BALANCES();

    QVERIFY(t->resetAllTransactions());

    // Only ledger 1's and the party's opening rows remain, in ID order, with their amounts
    // unchanged.
    QCOMPARE(DatabaseProbe::rows(m_path, "SELECT LEDGER_ID, TRANSACTION_TYPE, AMOUNT, BALANCE_AMOUNT FROM "
                                         "ACCOUNT_TRANSACTIONS ORDER BY ID"),
             (QList<QVariantList>{{1, "Opening", "500.00", "500.00"}, {party.ID, "Opening", "-75.50", "-75.50"}}));
    QCOMPARE(count(m_path, "STOCK_TRANSACTIONS"), 0);
    QCOMPARE(lot(m_path, m_soap.stock.ID), (QVariantList{"10", "10"}));
    QCOMPARE(lot(m_path, m_soapB.ID), (QVariantList{"5", "5"}));
    // Counts the ledgers whose DEBIT or CREDIT is not "0.00", nulls included; none may be left.
    QCOMPARE(DatabaseProbe::value(m_path, "SELECT COUNT(*) FROM LEDGERS WHERE DEBIT != '0.00' OR CREDIT != '0.00' OR "
                                          "DEBIT IS NULL OR CREDIT IS NULL")
                 .toInt(),
             0);
    // The stored opening fields are kept as they were set.
    QCOMPARE(openings(m_path, 1), (QVariantList{"500.00", "0.00"}));
    // The newest audit row is the reset, and the next check finds exactly one RESET row.
    QCOMPARE(DatabaseProbe::rows(m_path, "SELECT ACTION, TABLE_NAME FROM AUDIT_TRAIL_TABLE ORDER BY AUDIT_ID DESC "
                                         "LIMIT 1"),
             (QList<QVariantList>{{"RESET", "RESET"}}));
    QCOMPARE(DatabaseProbe::value(m_path, "SELECT COUNT(*) FROM AUDIT_TRAIL_TABLE WHERE ACTION = 'RESET'").toInt(), 1);
    QCOMPARE(t->pendingSaleQuantity(m_soap.item.ID, m_soap.stock.ID), qint64(4));
    t->clearPendingSaleQuantities();
    VORNDAL_VERIFY_BALANCES();

    // The year goes on from the openings.
    QVERIFY(post("RetailSale", m_shop, {Fixtures::itemLine(m_soap, "1", "45")}, "RS-2", at(11), "45"));
    // The cash ledger carries on from its 500 opening: 500 + 45 = 545.
    QCOMPARE(VoucherTest::balanceOfEntry(m_path, "RS-2", 1), QStringLiteral("545.00"));
    VORNDAL_VERIFY_BALANCES();
}

void TestOpenings::failureLeavesEverything_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("trigger");
    // Each trigger text completes CREATE TRIGGER inject below, so that SQLite aborts one chosen
    // write; here it is the update of a later row.
    QTest::newRow("opening: a later row")
        << "ledger" << "BEFORE UPDATE ON ACCOUNT_TRANSACTIONS WHEN NEW.ENTRY_NO = 'WS-1'";
    QTest::newRow("opening: the opening row")
        << "ledger" << "BEFORE UPDATE ON ACCOUNT_TRANSACTIONS WHEN NEW.TRANSACTION_TYPE = 'Opening'";
    QTest::newRow("opening: the ledger") << "ledger" << "BEFORE UPDATE ON LEDGERS";
    // Ledger 2 has no opening row, so this call reaches the insert of one.
    QTest::newRow("opening: the inserted row") << "tax ledger" << "BEFORE INSERT ON ACCOUNT_TRANSACTIONS";
    QTest::newRow("stock opening: a later row")
        << "stock" << "BEFORE UPDATE ON STOCK_TRANSACTIONS WHEN NEW.ENTRY_NO = 'SI-1'";
    QTest::newRow("stock opening: the lot") << "stock" << "BEFORE UPDATE OF BALANCE_STOCK ON ITEMS_STOCK";
    QTest::newRow("reset: the audit row") << "reset" << "BEFORE INSERT ON AUDIT_TRAIL_TABLE WHEN NEW.ACTION = 'RESET'";
    // Aborts the reset when it updates the ledger with ID 3.
    QTest::newRow("reset: a ledger") << "reset" << "BEFORE UPDATE ON LEDGERS WHEN NEW.ID = 3";
    QTest::newRow("reset: a lot") << "reset" << "BEFORE UPDATE ON ITEMS_STOCK";
}

// A step refused in the middle (a test trigger) leaves every table exactly
// as it was; without the trigger the same operation goes through.
void TestOpenings::failureLeavesEverything()
{
    QFETCH(QString, operation);
    QFETCH(QString, trigger);
    const LedgerDelegate party = partyWithOpening("PARTY", "100.00", "0.00");
    postDocuments();
    QVERIFY(post("WholeSale", party, {Fixtures::itemLine(m_soap, "1", "45")}, "WS-1", at(9), "45"));
    QVERIFY(DatabaseProbe::exec(
        m_path, QStringLiteral("CREATE TRIGGER inject %1 BEGIN SELECT RAISE(ABORT, 'injected'); END").arg(trigger)));
    Transaction *t = Transaction::instance();
    // run picks the call from operation; any other text, here "reset", resets all transactions.
    const auto run = [&] {
        if (operation == "ledger")
            return t->modifyLedgerOpening("20", "0.00", party);
        if (operation == "tax ledger")
            return t->modifyLedgerOpening("0.00", "20", ledger(2));
        if (operation == "stock")
            return t->modifyStockOpening(m_soap.stock.ID, "12", "42");
        return t->resetAllTransactions();
    };
    const QString before = DatabaseProbe::dump(m_path);
    // The aborted write must leave the database exactly as dumped, including any writes made
    // earlier in the same call.
    QVERIFY(!run());
    QCOMPARE(DatabaseProbe::dump(m_path), before);

    QVERIFY(DatabaseProbe::exec(m_path, "DROP TRIGGER inject"));
    // With the trigger dropped, the same call succeeds and changes the database, so the earlier
    // failure came from the trigger alone.
    QVERIFY(run());
    QVERIFY(DatabaseProbe::dump(m_path) != before);
    VORNDAL_VERIFY_BALANCES();
}

VORNDAL_TEST_MAIN_CORE(TestOpenings)
#include "tst_openings.moc"
