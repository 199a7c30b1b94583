// Modification of stored retail and wholesale sales: the bill, its three tax
// rows, its lines, a move to another party and a new date, in one database
// transaction.

#include "Logger.h"
#include "ModificationTestSupport.h"
#include "TransactionGuard.h"

#include <QMap>

using namespace PostingTest;
using namespace ModificationTest;

namespace {

// The three tax ledgers in the order every test here lists them: ledger 2 takes the whole GST, 3
// the CGST half and 4 the SGST half. The parallel lists of amounts and rises below are indexed the
// same way.
const QList<qint64> TAX_LEDGERS = {2, 3, 4};

// Collects the text of every logger entry at exactly the given level, in the logger's order; the
// list is empty when no entry has that level.
QStringList logTexts(int level)
{
    QStringList texts;
    for (const LogEntry &entry : Logger::instance()->entries()) {
        if (entry.level == level)
            texts << entry.text;
    }
    return texts;
}

// A sale as its screen posts it, with CGST and SGST the halves of the GST.
bool postSale(const QString &kind, const LedgerDelegate &party, const QList<TransactionItemDelegate> &lines,
              const QString &entryNo, qint64 when, const QString &amount, const QString &gst)
{
    // The GST text is taken to paise, split into its two halves and each half turned back into
    // text, so a sale is posted with the GST total and both halves.
    const Money::GstSplit split = Money::splitGst(Money::parsePaise(gst));
    const QString cgst = Money::fromPaise(split.cgst);
    const QString sgst = Money::fromPaise(split.sgst);
    Transaction *t = Transaction::instance();
    // A retail sale takes no party: `party` is ignored for it, and it is posted tax-inclusive. A
    // wholesale sale goes to the given party, tax-exclusive. The two posting calls also take the
    // remark and the time in a different order.
    if (kind == TransactionType::RETAIL_SALE)
        return t->postRetailSale(lines, amount, gst, cgst, sgst, entryNo, 3, when, "r", TaxMode::INCLUSIVE).stored();
    return t->postWholeSale(party, lines, amount, gst, cgst, sgst, entryNo, "r", when, TaxMode::EXCLUSIVE).stored();
}

// Builds the Change a modification takes, setting only the GST text and the timestamp. Every other
// field keeps its default, and the timestamp is 0 unless one is passed.
Change saleChange(const QString &gst, qint64 timestamp = 0)
{
    Change change;
    change.gst = gst;
    change.timestamp = timestamp;
    return change;
}

// Gives a data-driven test one row per entry of SALE_KINDS, each row named after its kind.
void addKindRows()
{
    QTest::addColumn<QString>("kind");
    for (const QString &kind : SALE_KINDS)
        QTest::newRow(qPrintable(kind)) << kind;
}

// First bound of a day range in the fixed test month, in India time. It is one second past
// midnight, so a row stamped exactly at midnight falls outside the range.
qint64 dayStart(int day)
{
    return TestSupport::indiaTime(2024, 6, day, 0, 0, 1).toMSecsSinceEpoch();
}

// Last whole second of the same day; together with dayStart it bounds the per-day account queries
// in redated.
qint64 dayEnd(int day)
{
    return TestSupport::indiaTime(2024, 6, day, 23, 59, 59).toMSecsSinceEpoch();
}

} // namespace

// Qt Test class for sale modification. Each slot posts its own documents on the year that init
// opens, then checks rows, running balances, ledger totals and lot balances after the
// modification.
class TestSaleModification : public ModificationYearTest
{
    Q_OBJECT

private slots:
    // Qt Test runs init before every test function, so each one starts from the year that openYear
    // sets up.
    void init();

    // Each of these data functions only adds one row per sale kind, so its test runs once for
    // retail and once for wholesale.
    void workedExample_data() { addKindRows(); }
    void workedExample();
    void unchangedWritesNothing_data() { addKindRows(); }
    void unchangedWritesNothing();
    void lineValuesWithoutQuantityChange();
    void changedLotMovesTheStock_data() { addKindRows(); }
    void changedLotMovesTheStock();
    void redated_data();
    void redated();
    void untouchedLinesFollowTheDate();
    void wholesaleMovedToAnotherParty_data();
    void wholesaleMovedToAnotherParty();
    void retailStaysOnCash();
    void taxRowsTakeTheHalvesOfTheGst();
    void taxRowsByExactNumber();
    void logLines();

    void refused_data();
    void refused();
    void failureInTheMiddle_data();
    void failureInTheMiddle();
    void roundTrip_data();
    void roundTrip();

private:
    // Ledger a test hands to the sale screen for the given kind.
    LedgerDelegate partyFor(const QString &kind) const;
    // Id of the bill row carrying this entry number and this exact transaction type. The type is
    // part of the query because two documents of different kinds can share a number (see the "bill
    // of another kind" fault).
    qint64 billId(const QString &entryNo, const QString &kind) const;
    // Id of the 'Taxes' row of a document on one tax ledger. The number must match exactly, so
    // RS-10's rows are never returned for RS-1.
    qint64 taxId(const QString &entryNo, qint64 ledgerId) const;
    // One column of one account row, read as text: amounts come back as text like "2360.00" and
    // ids as text like "1".
    QString accountValue(const QString &column, qint64 id) const;
    // Reads an amount column as integer paise, so the checks against sums and differences are
    // exact.
    qint64 paise(const QString &column, qint64 id) const { return Money::parsePaise(accountValue(column, id)); }
    // First value of the ledger's totals (its DEBIT) in paise; totals come as a (debit, credit)
    // pair such as {"50.00", "0.00"}.
    qint64 debit(qint64 ledgerId) const { return Money::parsePaise(totals(m_path, ledgerId).value(0).toString()); }
    // The index-th stock row of a document. When no such row exists, QList::value gives an empty
    // list instead of failing.
    QVariantList stockLine(const QString &entryNo, int index) const
    {
        return stockRows(m_path, QStringLiteral("ENTRY_NO = '%1'").arg(entryNo)).value(index);
    }
    // Checks the daily and per-bill sales reports against the sale bills in the account rows.
    void verifyReportsAgree();

};

void TestSaleModification::init()
{
    openYear();
}

// The ledger the sale screen holds: the cash ledger for a retail bill.
LedgerDelegate TestSaleModification::partyFor(const QString &kind) const
{
    // A retail bill always belongs to cash ledger 1; only a wholesale bill sits on the shop party.
    return kind == TransactionType::RETAIL_SALE ? ledger(1) : m_shop;
}

qint64 TestSaleModification::billId(const QString &entryNo, const QString &kind) const
{
    // Entry number and type are matched with '=', never as a pattern, so similar numbers do not
    // match each other.
    return DatabaseProbe::value(m_path, QStringLiteral("SELECT ID FROM ACCOUNT_TRANSACTIONS WHERE ENTRY_NO = '%1' AND "
                                                       "TRANSACTION_TYPE = '%2'")
                                            .arg(entryNo, kind))
        .toLongLong();
}

qint64 TestSaleModification::taxId(const QString &entryNo, qint64 ledgerId) const
{
    // Tax rows are told apart by their ledger, since a document has one 'Taxes' row per tax
    // ledger.
    return DatabaseProbe::value(m_path, QStringLiteral("SELECT ID FROM ACCOUNT_TRANSACTIONS WHERE ENTRY_NO = '%1' AND "
                                                       "TRANSACTION_TYPE = 'Taxes' AND LEDGER_ID = %2")
                                            .arg(entryNo)
                                            .arg(ledgerId))
        .toLongLong();
}

QString TestSaleModification::accountValue(const QString &column, qint64 id) const
{
    // Returns the raw text of the column, so callers compare formatted amounts or convert ids
    // themselves.
    return DatabaseProbe::value(m_path,
                                QStringLiteral("SELECT %1 FROM ACCOUNT_TRANSACTIONS WHERE ID = %2").arg(column).arg(id))
        .toString();
}

// The sales reports, read from the stock lines, and the sale bills of the
// account rows tell the same days and amounts: per local day, and per bill
// (its date, first line time and total). Every sale here has lines whose
// amounts add up to its total.
void TestSaleModification::verifyReportsAgree()
{
    // Adds up the bill amounts per local calendar date of each bill's timestamp, the date
    // QDateTime::fromMSecsSinceEpoch gives.
    QMap<QDate, qint64> billsPerDay;
    QMap<QString, QPair<qint64, qint64>> bills; // entry number: time, amount
    // Only RetailSale and WholeSale rows are read, so tax rows and the rows of purchases and
    // vouchers do not count toward sales.
    for (const QVariantList &row : DatabaseProbe::rows(
             m_path, "SELECT ENTRY_NO, TIMESTAMP, AMOUNT FROM ACCOUNT_TRANSACTIONS WHERE TRANSACTION_TYPE IN "
                     "('RetailSale', 'WholeSale')")) {
        const qint64 when = row[1].toLongLong();
        // Summed in paise, so two bills on one day, such as 210.00 and 45.00, give exactly 25500.
        billsPerDay[QDateTime::fromMSecsSinceEpoch(when).date()] += Money::parsePaise(row[2].toString());
        bills.insert(row[0].toString(), qMakePair(when, Money::parsePaise(row[2].toString())));
    }
    QMap<QDate, qint64> reportPerDay;
    // The report holds one entry per day, so insert is enough here, while the bill side had to
    // accumulate per day.
    for (const SalesProfitDelegate &day : DBStockTransaction::instance()->dailySales(false, 0, 0))
        reportPerDay.insert(day.TRANSACTION_DATE, Money::toPaise(day.SALES_AMOUNT));
    // Comparing whole maps also requires that a day with no bills is missing from the report:
    // after a redate, the old day must vanish from it.
    QCOMPARE(reportPerDay, billsPerDay);
    const QList<SalesProfitDelegate> perBill = DBStockTransaction::instance()->salesByBill(0, 0);
    // With equal counts, and every reported bill found by its number, bills and report rows match
    // one to one.
    QCOMPARE(perBill.size(), bills.size());
    for (const SalesProfitDelegate &bill : perBill) {
        QVERIFY2(bills.contains(bill.ENTRY_NO), qPrintable(bill.ENTRY_NO));
        // The report's bill time must be the bill row's timestamp, so a redate has to reach the
        // stock lines the report reads.
        QCOMPARE(bill.TIMESTAMP, bills[bill.ENTRY_NO].first);
        // The report's date must be the local date of that same time, not a date kept apart from
        // it.
        QCOMPARE(bill.TRANSACTION_DATE, QDateTime::fromMSecsSinceEpoch(bills[bill.ENTRY_NO].first).date());
        // The report's amount, from the lines, must equal the bill's amount; this holds only
        // because every sale here has line amounts summing to its total.
        QCOMPARE(Money::toPaise(bill.SALES_AMOUNT), bills[bill.ENTRY_NO].second);
    }
}

// A sale of 1180.00 with GST 180.00 (a later one of 500.00) becomes 2360.00
// with GST 360.00: the bill, its ledger and the later bill rise by 1180; the
// tax rows become 360.00, 180.00 and 180.00, their ledgers' totals and the
// later sale's tax rows rise by 180, 90 and 90.
void TestSaleModification::workedExample()
{
    // Traced in paise: the amount goes 118000 to 236000, a rise of 118000, and the GST 18000 to
    // 36000, a rise of 18000 split into 9000 and 9000.
    QFETCH(QString, kind);
    const LedgerDelegate party = partyFor(kind);
    QVERIFY(postSale(kind, party, {Fixtures::itemLine(m_soap, "2", "1180.00")}, "S-1", at(5), "1180.00", "180.00"));
    QVERIFY(postSale(kind, party, {Fixtures::itemLine(m_soap, "1", "500.00")}, "S-2", at(9), "500.00", "50.00"));
    const qint64 bill = billId("S-1", kind);
    const qint64 later = billId("S-2", kind);
    // Running balances and ledger debits are read before the change, so each check below is a
    // difference and does not depend on the opening amounts.
    const qint64 billBalance = paise("BALANCE_AMOUNT", bill);
    const qint64 laterBalance = paise("BALANCE_AMOUNT", later);
    const qint64 partyDebit = debit(party.ID);
    QList<qint64> taxDebits;
    QList<qint64> laterTaxes;
    // For each tax ledger, keeps its debit and the running balance of S-2's row on it, in
    // TAX_LEDGERS order.
    for (qint64 tax : TAX_LEDGERS) {
        taxDebits << debit(tax);
        laterTaxes << paise("BALANCE_AMOUNT", taxId("S-2", tax));
    }

    // Timestamp 0 is passed, and S-2 stays after S-1, as its rising balance below shows.
    QVERIFY(modify(kind, stored("S-1", kind), party, {Fixtures::itemLine(m_soap, "4", "2360.00")}, "2360.00",
                   saleChange("360.00")));

    QCOMPARE(accountValue("AMOUNT", bill), QStringLiteral("2360.00"));
    // The bill's own running balance rises by the 1180.00 difference.
    QCOMPARE(paise("BALANCE_AMOUNT", bill), billBalance + 118000);
    // S-2 comes later on the same ledger, so its running balance must take the same 118000 rise.
    QCOMPARE(paise("BALANCE_AMOUNT", later), laterBalance + 118000);
    QCOMPARE(debit(party.ID), partyDebit + 118000);
    const QStringList amounts = {"360.00", "180.00", "180.00"};
    const QList<qint64> rise = {18000, 9000, 9000};
    for (int i = 0; i < TAX_LEDGERS.size(); ++i) {
        QCOMPARE(accountValue("AMOUNT", taxId("S-1", TAX_LEDGERS[i])), amounts[i]);
        // Tax ledger totals rise by the change of each tax row: 18000 on the GST ledger and 9000
        // on each half.
        QCOMPARE(debit(TAX_LEDGERS[i]), taxDebits[i] + rise[i]);
        QCOMPARE(paise("BALANCE_AMOUNT", taxId("S-2", TAX_LEDGERS[i])), laterTaxes[i] + rise[i]);
    }
    // Column 4 of a stock row is the signed quantity; the line now takes 4 pieces instead of 2.
    QCOMPARE(stockLine("S-1", 0).value(4).toString(), QStringLiteral("-4"));
    // S-2's item and lot balances after it: of 15 soap (10 in lot A, 5 in lot B), S-1 now takes 4
    // and S-2 takes 1, leaving 10 of the item and 5 of lot A.
    QCOMPARE(stockLine("S-2", 0).mid(5, 2), (QVariantList{"10", 5}));
    // Lot A keeps 10 - 4 - 1 = 5.
    QCOMPARE(lotBalance(m_path, m_soap.stock.ID), QStringLiteral("5"));
    VORNDAL_VERIFY_BALANCES();
}

// A sale saved again as it was read writes nothing, not even an audit row.
void TestSaleModification::unchangedWritesNothing()
{
    QFETCH(QString, kind);
    const LedgerDelegate party = partyFor(kind);
    // A discount and a free quantity on one line cover more stored fields, and every one of them
    // must round-trip without a write.
    TransactionItemDelegate soap = Fixtures::itemLine(m_soap, "2", "85.50");
    soap.discount1 = "5";
    soap.freeQuantity = "1";
    const QList<TransactionItemDelegate> lines = {soap, Fixtures::itemLine(m_oil, "1", "120")};
    QVERIFY(postSale(kind, party, lines, "S-1", at(5), "205.50", "31.34"));
    // A later sale is posted so that any rewrite of running balances would show in the dump as
    // well.
    QVERIFY(postSale(kind, party, lines, "S-2", at(9), "205.50", "31.34"));
    // The dump covers the whole database, so any write at all, even one putting back an equal
    // value or adding an audit row, fails the comparison.
    const QString before = DatabaseProbe::dump(m_path);
    // The same time as posted, at(5), is passed, so nothing here counts as a redate.
    QVERIFY(modify(kind, stored("S-1", kind), party, lines, "205.50", saleChange("31.34", at(5))));
    QCOMPARE(DatabaseProbe::dump(m_path), before);
}

// The quantity stays: the line takes its amount, discounts and free quantity
// from the grid (its rates stay the lot's it was sold at) and no balance
// moves.
void TestSaleModification::lineValuesWithoutQuantityChange()
{
    QVERIFY(postSale("RetailSale", ledger(1), {Fixtures::itemLine(m_soap, "2", "90")}, "S-1", at(5), "90", "13.72"));
    QVERIFY(postSale("RetailSale", ledger(1), {Fixtures::itemLine(m_soap, "1", "45")}, "S-2", at(9), "45", "6.86"));
    const QVariantList laterBefore = stockLine("S-2", 0);
    // Same quantity as stored (2), but a new amount, two discounts and a free piece.
    TransactionItemDelegate line = Fixtures::itemLine(m_soap, "2", "80.10");
    line.discount1 = "7.5";
    line.discount2 = "2";
    line.freeQuantity = "1";
    // A grid purchase rate of 1.00 is set on purpose: the stored row must keep the lot's 40.00, as
    // the check below shows.
    line.purchaseRate = "1.00";
    QVERIFY(modify("RetailSale", stored("S-1", "RetailSale"), ledger(1), {line}, "80.10", saleChange("12.22")));
    const QVariantList row = stockLine("S-1", 0);
    // Quantity -2, item balance 15 - 2 = 13 and lot A balance 10 - 2 = 8, all unchanged.
    QCOMPARE(row.mid(4, 3), (QVariantList{"-2", "13", 8}));
    // Columns 7 to 11 are the purchase rate, the sale rate, the two discounts and the free
    // quantity; the rates are the lot's, the rest are the grid's.
    QCOMPARE(row.mid(7, 5), (QVariantList{"40.00", "45.00", "7.5", "2", "1"}));
    // Column 15 is the line amount taken from the grid.
    QCOMPARE(row.value(15).toString(), QStringLiteral("80.10"));
    // The quantity did not change, so S-2's row, balances included, stays exactly as it was.
    QCOMPARE(stockLine("S-2", 0), laterBefore);
    // Lot A keeps 10 - 2 - 1 = 7.
    QCOMPARE(lotBalance(m_path, m_soap.stock.ID), QStringLiteral("7"));
    VORNDAL_VERIFY_BALANCES();
}

// A line switched to lot B takes its stock from lot B: lot A gets its 2
// back, the line's old row goes and a row of lot B is written at the bill's
// time; the item's later balances do not change.
void TestSaleModification::changedLotMovesTheStock()
{
    QFETCH(QString, kind);
    const LedgerDelegate party = partyFor(kind);
    QVERIFY(postSale(kind, party, {Fixtures::itemLine(m_soap, "2", "90")}, "S-1", at(5), "90", "13.72"));
    QVERIFY(postSale(kind, party, {Fixtures::itemLine(m_soap, "1", "45")}, "S-2", at(9), "45", "6.86"));
    // Before: the item has 15 - 2 - 1 = 12 after S-2, and lot A has 10 - 3 = 7.
    QCOMPARE(stockLine("S-2", 0).mid(5, 2), (QVariantList{"12", 7}));
    // The fourth argument of itemLine selects lot B for the line.
    QVERIFY(modify(kind, stored("S-1", kind), party, {Fixtures::itemLine(m_soap, "2", "90", m_soapB.ID)}, "90",
                   saleChange("13.72")));
    const QList<QVariantList> lines = stockRows(m_path, "ENTRY_NO = 'S-1'");
    // Exactly one stock row is left for S-1, so the lot A row was removed and not kept beside the
    // new one.
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines[0].value(3).toLongLong(), m_soapB.ID);
    // Column 14 is the row time, which must be the bill's at(5).
    QCOMPARE(lines[0].value(14).toLongLong(), at(5));
    // The new row: -2 pieces, item balance 15 - 2 = 13, lot B balance 5 - 2 = 3.
    QCOMPARE(lines[0].mid(4, 3), (QVariantList{"-2", "13", 3}));
    // The item total after S-2 stays 12, but lot A after S-2 is now 10 - 1 = 9, since only S-2
    // draws on it.
    QCOMPARE(stockLine("S-2", 0).mid(5, 2), (QVariantList{"12", 9}));
    QCOMPARE(lotBalance(m_path, m_soap.stock.ID), QStringLiteral("9"));
    QCOMPARE(lotBalance(m_path, m_soapB.ID), QStringLiteral("3"));
    VORNDAL_VERIFY_BALANCES();
}

void TestSaleModification::redated_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("entryNo");
    QTest::addColumn<int>("fromDay");
    QTest::addColumn<int>("toDay");
    // itemShift and lotShift are the signed changes expected in S-2's soap item balance and lot
    // balance, in pieces.
    QTest::addColumn<qint64>("itemShift");
    QTest::addColumn<qint64>("lotShift");
    for (const QString &kind : SALE_KINDS) {
        // S-1 leaves day 5 for day 12, past S-2, a voucher and a purchase:
        // S-2's soap line no longer follows its 2 pieces of lot A.
        QTest::newRow(qPrintable(kind + ": forward")) << kind << "S-1" << 5 << 12 << qint64(2) << qint64(2);
        // S-3 leaves day 14 for day 3, before everything but the first
        // purchase: S-2's soap line now follows its 2 pieces of lot A and
        // the piece of lot B added now.
        QTest::newRow(qPrintable(kind + ": back")) << kind << "S-3" << 14 << 3 << qint64(-3) << qint64(-2);
    }
}

// A sale dated again: every row of the document (bill, tax rows, kept and
// added lines) stands at the new time; balances, the sales reports and the
// day's account list all follow.
void TestSaleModification::redated()
{
    QFETCH(QString, kind);
    QFETCH(QString, entryNo);
    QFETCH(int, fromDay);
    QFETCH(int, toDay);
    QFETCH(qint64, itemShift);
    QFETCH(qint64, lotShift);
    const LedgerDelegate party = partyFor(kind);
    const QList<TransactionItemDelegate> lines = {Fixtures::itemLine(m_soap, "2", "90.00"),
                                                  Fixtures::itemLine(m_oil, "1", "120.00")};
    // P-1 on day 2 is the first purchase, the one thing the backward redate does not pass.
    QVERIFY(post("Purchase", m_supplier, {Fixtures::itemLine(m_soap, "20", "800")}, "P-1", at(2), "800"));
    QVERIFY(postSale(kind, party, lines, "S-1", at(5), "210.00", "32.04"));
    QVERIFY(postSale(kind, party, {Fixtures::itemLine(m_soap, "1", "45.00")}, "S-2", at(8), "45.00", "6.86"));
    // A payment receipt on day 9 puts a voucher among the sales that the forward redate of S-1 to
    // day 12 passes.
    QVERIFY(Transaction::instance()->postPaymentReceipt({m_shop}, {"100"}, {ledger(1)}, {"100"}, "V-1", at(9), false,
                                                        QString(), QString()));
    QVERIFY(post("Purchase", m_supplier, {Fixtures::itemLine(m_soap, "5", "200")}, "P-2", at(11), "200"));
    QVERIFY(postSale(kind, party, lines, "S-3", at(14), "210.00", "32.04"));
    // Snapshot of S-2's soap row, to measure the shift in its balances.
    const QVariantList laterSale = stockLine("S-2", 0);
    // The reports agree before the change, so a mismatch afterwards comes from the modification.
    verifyReportsAgree();

    QList<TransactionItemDelegate> changed = lines;
    // The added line from lot B brings the total from 210.00 to 255.00.
    changed << Fixtures::itemLine(m_soap, "1", "45.00", m_soapB.ID);
    const qint64 when = at(toDay, 16);
    QVERIFY(modify(kind, stored(entryNo, kind), party, changed, "255.00", saleChange("38.90", when)));

    const QString documentRows = QStringLiteral("ENTRY_NO = '%1'").arg(entryNo);
    // One bill row and three tax rows make up the document's account rows.
    QCOMPARE(accountRows(m_path, documentRows).size(), 4);
    for (const QVariantList &row : accountRows(m_path, documentRows))
        QCOMPARE(row.value(7).toLongLong(), when);
    // Soap and oil are kept and the lot B soap line is added: three stock rows, all at the new
    // time.
    QCOMPARE(stockRows(m_path, documentRows).size(), 3);
    for (const QVariantList &row : stockRows(m_path, documentRows))
        QCOMPARE(row.value(14).toLongLong(), when);
    const QVariantList laterNow = stockLine("S-2", 0);
    // Forward: S-1's 2 soap now come after S-2, so S-2's balances rise by 2. Back: S-3's 2 from
    // lot A and 1 from lot B now come before S-2, so the item falls by 3 and lot A by 2.
    QCOMPARE(laterNow.value(5).toLongLong(), laterSale.value(5).toLongLong() + itemShift);
    QCOMPARE(laterNow.value(6).toLongLong(), laterSale.value(6).toLongLong() + lotShift);
    VORNDAL_VERIFY_BALANCES();
    verifyReportsAgree();

    DBAccountTransaction *accounts = DBAccountTransaction::instance();
    // Entry numbers of the rows of one type on one ledger within a single day, through the same
    // account query the day's list uses.
    const auto entryNumbers = [&](const QString &type, int day, qint64 ledgerId) {
        QStringList numbers;
        for (const AccountTransactionDelegate &row :
             accounts->accountTransactions({type}, dayStart(day), dayEnd(day), ledgerId, QString()))
            numbers << row.ENTRY_NO;
        return numbers;
    };
    // The bill is listed on the new day only and has left the old day.
    QCOMPARE(entryNumbers(kind, toDay, party.ID), QStringList{entryNo});
    QCOMPARE(entryNumbers(kind, fromDay, party.ID), QStringList());
    for (qint64 tax : TAX_LEDGERS) {
        // Each tax row moved with the bill on its own ledger.
        QCOMPARE(entryNumbers(RowKind::TAXES, toDay, tax), QStringList{entryNo});
        QCOMPARE(entryNumbers(RowKind::TAXES, fromDay, tax), QStringList());
    }
}

// A stored line the screen did not hand over keeps its values but moves
// with the bill to the new date (and party).
void TestSaleModification::untouchedLinesFollowTheDate()
{
    const QList<TransactionItemDelegate> lines = {Fixtures::itemLine(m_soap, "2", "90"),
                                                  Fixtures::itemLine(m_oil, "1", "120")};
    QVERIFY(postSale("WholeSale", m_shop, lines, "S-1", at(5), "210", "32.04"));
    QVERIFY(postSale("WholeSale", m_shop, {Fixtures::itemLine(m_oil, "1", "120")}, "S-2", at(8), "120", "18.30"));
    StoredDocument document = stored("S-1", "WholeSale");
    // Drops the oil line from the stored lines handed to the modification, so that line is one the
    // screen did not hand over.
    document.lines.removeLast();
    // The oil row before the change, column by column.
    const QVariantList oil = stockLine("S-1", 1);
    // The modification moves the bill to another party and to day 10, past S-2's day 8, and
    // changes nothing else.
    QVERIFY(modify("WholeSale", document, m_other, {lines[0]}, "210", saleChange("32.04", at(10))));
    const QVariantList moved = stockLine("S-1", 1);
    // Column 0 of a stock row is its party ledger, now the new one.
    QCOMPARE(moved.value(0).toLongLong(), m_other.ID);
    QCOMPARE(moved.value(14).toLongLong(), at(10));
    // Every column but the party (0), the balances (5, 6) and the time (14) is the same as before.
    for (int column : {1, 2, 3, 4, 7, 8, 9, 10, 11, 12, 13, 15})
        QCOMPARE(moved.value(column), oil.value(column));
    // Oil starts at 3: S-2, now first, leaves 2, and S-1 at day 10 leaves 1 of the item and 1 of
    // the lot.
    QCOMPARE(moved.mid(5, 2), (QVariantList{"1", 1}));
    // S-2's row now has S-1's piece after it and no longer before it, so its balances become 2 and
    // 2.
    QCOMPARE(stockLine("S-2", 0).mid(5, 2), (QVariantList{"2", 2}));
    VORNDAL_VERIFY_BALANCES();
}

void TestSaleModification::wholesaleMovedToAnotherParty_data()
{
    QTest::addColumn<int>("day");
    QTest::addColumn<QString>("billBalance");
    QTest::addColumn<QString>("laterOtherBalance");
    // B holds 30 on day 3 and 20 on day 7.
    QTest::newRow("same time") << 5 << "150.00" << "170.00";
    // Day 8: the bill follows S-4, giving 30 + 20 + 120 = 170, while S-4 keeps 30 + 20 = 50.
    QTest::newRow("and dated again") << 8 << "170.00" << "50.00";
}

// The bill of 100 on party A (opening 250, a later bill of 50) moves to B at
// 120: A's later rows and DEBIT lose the 100; the bill takes B's balance
// before it plus 120; B's later rows and DEBIT gain the 120; its lines and
// tax rows follow.
void TestSaleModification::wholesaleMovedToAnotherParty()
{
    QFETCH(int, day);
    QFETCH(QString, billBalance);
    QFETCH(QString, laterOtherBalance);
    // Bills with no lines and no GST, which only set up the running balances of both parties.
    QVERIFY(postSale("WholeSale", m_other, {}, "S-3", at(3), "30", "0"));
    QVERIFY(postSale("WholeSale", m_shop, {Fixtures::itemLine(m_soap, "1", "100")}, "S-1", at(5), "100", "15.26"));
    QVERIFY(postSale("WholeSale", m_other, {}, "S-4", at(7), "20", "0"));
    QVERIFY(postSale("WholeSale", m_shop, {}, "S-2", at(9), "50", "0"));
    // A's debit before the move is 100 + 50.
    QCOMPARE(totals(m_path, m_shop.ID).value(0).toString(), QStringLiteral("150.00"));

    QVERIFY(modify("WholeSale", stored("S-1", "WholeSale"), m_other, {Fixtures::itemLine(m_soap, "1", "120")}, "120",
                   saleChange("18.30", at(day))));

    const qint64 bill = billId("S-1", "WholeSale");
    QCOMPARE(accountValue("LEDGER_ID", bill).toLongLong(), m_other.ID);
    QCOMPARE(accountValue("BALANCE_AMOUNT", bill), billBalance);
    QCOMPARE(accountValue("BALANCE_AMOUNT", billId("S-4", "WholeSale")), laterOtherBalance);
    // A's later bill loses the 100: its running balance is A's opening plus only its own 50.
    QCOMPARE(accountValue("BALANCE_AMOUNT", billId("S-2", "WholeSale")), QStringLiteral("300.00"));
    QCOMPARE(totals(m_path, m_shop.ID), (QVariantList{"50.00", "0.00"}));
    // B's debit is 30 + 20 + 120.
    QCOMPARE(totals(m_path, m_other.ID), (QVariantList{"170.00", "0.00"}));
    QCOMPARE(stockLine("S-1", 0).value(0).toLongLong(), m_other.ID);
    QCOMPARE(stockLine("S-1", 0).value(14).toLongLong(), at(day));
    for (qint64 tax : TAX_LEDGERS)
        QCOMPARE(accountValue("LEDGER_ID", taxId("S-1", tax)).toLongLong(), tax);
    VORNDAL_VERIFY_BALANCES();
}

// A retail bill is the cash ledger's, whatever ledger the screen hands over;
// the customer the screen sets on the bill is stored.
void TestSaleModification::retailStaysOnCash()
{
    QVERIFY(postSale("RetailSale", ledger(1), {Fixtures::itemLine(m_soap, "1", "45")}, "R-1", at(5), "45", "6.86"));
    StoredDocument document = stored("R-1", "RetailSale");
    // Sets a customer on the stored bill, the way the screen would before saving.
    document.bill.CUSTOMER_ID = 7;
    // m_other is handed over as the ledger, and a retail bill must ignore it.
    QVERIFY(modify("RetailSale", document, m_other, {Fixtures::itemLine(m_soap, "2", "90")}, "90",
                   saleChange("13.72")));
    const qint64 bill = billId("R-1", "RetailSale");
    QCOMPARE(accountValue("LEDGER_ID", bill), QStringLiteral("1"));
    QCOMPARE(accountValue("CUSTOMER_ID", bill), QStringLiteral("7"));
    QCOMPARE(stockLine("R-1", 0).value(0).toLongLong(), qint64(1));
    // Cash's debit is the new 90.00 in place of the old 45.00.
    QCOMPARE(totals(m_path, 1), (QVariantList{"90.00", "0.00"}));
    // The handed-over ledger keeps its untouched totals "0" and "0", so nothing was posted to it.
    QCOMPARE(totals(m_path, m_other.ID), (QVariantList{"0", "0"}));
    VORNDAL_VERIFY_BALANCES();
}

// The tax rows take the GST total and its halves, which add up to it, the
// odd paisa on CGST.
void TestSaleModification::taxRowsTakeTheHalvesOfTheGst()
{
    QVERIFY(postSale("WholeSale", m_shop, {Fixtures::itemLine(m_soap, "1", "45")}, "S-1", at(5), "45", "6.86"));
    const StoredDocument document = stored("S-1", "WholeSale");
    // modifySale is called directly with the stored lines and bill, the party, new lines, the
    // amount, the GST, the remark and the time. The bill amount need not match its one 45 line
    // here.
    QVERIFY(Transaction::instance()->modifySale(document.lines, document.bill, m_shop,
                                                {Fixtures::itemLine(m_soap, "1", "45")}, "1180.01", "180.01", "r",
                                                at(5)));
    // 18001 paise split into 9001 for CGST (ledger 3) and 9000 for SGST (ledger 4), which add back
    // up to 18001.
    QCOMPARE(accountValue("AMOUNT", taxId("S-1", 2)), QStringLiteral("180.01"));
    QCOMPARE(accountValue("AMOUNT", taxId("S-1", 3)), QStringLiteral("90.01"));
    QCOMPARE(accountValue("AMOUNT", taxId("S-1", 4)), QStringLiteral("90.00"));
    QCOMPARE(accountValue("AMOUNT", billId("S-1", "WholeSale")), QStringLiteral("1180.01"));
    VORNDAL_VERIFY_BALANCES();
}

// "RS-10", posted first, is what a search for "RS-1" finds first; the
// modification of RS-1 and of its tax rows alone touch RS-1's own rows.
void TestSaleModification::taxRowsByExactNumber()
{
    QVERIFY(postSale("RetailSale", ledger(1), {}, "RS-10", at(3), "200", "20.00"));
    QVERIFY(postSale("RetailSale", ledger(1), {}, "RS-1", at(5), "100", "10.00"));
    // A number search for "RS-1" on ledger 2 returns RS-10's row first, so looking rows up by that
    // search would hit the wrong document.
    QCOMPARE(DBAccountTransaction::instance()
                 ->accountTransactions({RowKind::TAXES}, 0, 0, 2, "RS-1")
                 .value(0)
                 .ENTRY_NO,
             QStringLiteral("RS-10"));

    // RS-1's GST goes from 10.00 to 30.00.
    QVERIFY(modify("RetailSale", stored("RS-1", "RetailSale"), ledger(1), {}, "100", saleChange("30.00")));
    const QStringList tenAmounts = {"20.00", "10.00", "10.00"};
    const QStringList oneAmounts = {"30.00", "15.00", "15.00"};
    for (int i = 0; i < TAX_LEDGERS.size(); ++i) {
        QCOMPARE(accountValue("AMOUNT", taxId("RS-10", TAX_LEDGERS[i])), tenAmounts[i]);
        // RS-10 is first on every tax ledger, so each running balance equals its amount, and it
        // must stay untouched.
        QCOMPARE(accountValue("BALANCE_AMOUNT", taxId("RS-10", TAX_LEDGERS[i])), tenAmounts[i]);
        QCOMPARE(accountValue("AMOUNT", taxId("RS-1", TAX_LEDGERS[i])), oneAmounts[i]);
    }
    VORNDAL_VERIFY_BALANCES();

    // The tax rows alone, inside a caller's transaction: RS-10 keeps its
    // time, RS-1's rows after it fall with it.
    {
        // modifyTaxEntries runs inside the transaction the guard opens and commits.
        TransactionGuard guard;
        // RS-10's GST becomes 12.00, split into 6.00 and 6.00.
        QVERIFY(Transaction::instance()->modifyTaxEntries("12.00", "RS-10"));
        QVERIFY(guard.commit());
    }
    const QStringList ten = {"12.00", "6.00", "6.00"};
    // RS-1's running balances: 12 + 30 = 42 on the GST ledger, 6 + 15 = 21 on each half.
    const QStringList oneBalances = {"42.00", "21.00", "21.00"};
    for (int i = 0; i < TAX_LEDGERS.size(); ++i) {
        const qint64 row = taxId("RS-10", TAX_LEDGERS[i]);
        QCOMPARE(accountValue("AMOUNT", row), ten[i]);
        QCOMPARE(accountValue("TIMESTAMP", row).toLongLong(), at(3));
        QCOMPARE(accountValue("AMOUNT", taxId("RS-1", TAX_LEDGERS[i])), oneAmounts[i]);
        QCOMPARE(accountValue("BALANCE_AMOUNT", taxId("RS-1", TAX_LEDGERS[i])), oneBalances[i]);
    }
    QCOMPARE(totals(m_path, 2).value(0).toString(), QStringLiteral("42.00"));
    // Only the tax rows change; RS-10's bill keeps 200.00.
    QCOMPARE(accountValue("AMOUNT", billId("RS-10", "RetailSale")), QStringLiteral("200.00"));
    VORNDAL_VERIFY_BALANCES();

    const QString before = DatabaseProbe::dump(m_path);
    TransactionGuard guard;
    // A bare prefix and a number with no document are both refused. Even after the commit, the
    // dump shows that neither call wrote anything.
    QVERIFY(!Transaction::instance()->modifyTaxEntries("12.00", "RS-"));
    QVERIFY(!Transaction::instance()->modifyTaxEntries("12.00", "RS-2"));
    QVERIFY(guard.commit());
    QCOMPARE(DatabaseProbe::dump(m_path), before);
}

void TestSaleModification::logLines()
{
    QVERIFY(postSale("RetailSale", ledger(1), {Fixtures::itemLine(m_soap, "2", "1180.00")}, "S-1", at(5), "1180.00",
                     "180.00"));
    QVERIFY(modify("RetailSale", stored("S-1", "RetailSale"), ledger(1), {Fixtures::itemLine(m_soap, "4", "2360.00")},
                   "2360.00", saleChange("360.00")));
    // Level-4 entry for the bill: the new amount, and the new balance, since this is the only bill
    // on cash.
    QVERIFY(logTexts(4).contains("Modify Sale : Amount : 2360.00 Balance Amount: 2360.00"));
    // The expected level-2 text is matched exactly, with the item and lot ids filled in from the
    // fixtures.
    const QString line = QStringLiteral("RetailSale - Stock Amount: 1180.00 stock ledger id: 1 Total amount: %1 bill "
                                        "Number: S-1 StockCount: -2 BalanceStock: 6 stockId: %2 PurchaseRate: 40.00 "
                                        "SaleRate: 45.00")
                             .arg(m_soap.item.ID)
                             .arg(m_soap.stock.ID);
    QVERIFY2(logTexts(2).contains(line), qPrintable(line));
    // Level-4 entry for the removal of the line's stock row.
    QVERIFY(logTexts(4).contains("deleteItemInModify - isPurchase: 0"));
}

void TestSaleModification::refused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("fault");
    const QStringList faults = {"quantity 2.5",         "free quantity 1.5",    "negative quantity",
                                "lot of another item",  "no such ledger",       "stored line gone",
                                "line of another document", "bill of another kind", "no such bill",
                                "missing CGST row",     "second GST row",       "SGST row of another kind",
                                "amount not a number",  "GST not a number"};
    for (const QString &kind : SALE_KINDS) {
        for (const QString &fault : faults) {
            // Retail ignores the ledger the screen hands over, so an unknown ledger is not a fault
            // for it.
            if (fault == "no such ledger" && kind == TransactionType::RETAIL_SALE)
                continue; // a retail sale stays on the cash ledger
            QTest::newRow(qPrintable(kind + ": " + fault)) << kind << fault;
        }
    }
}

// Nothing is written when any part of the modification is not right.
void TestSaleModification::refused()
{
    QFETCH(QString, kind);
    QFETCH(QString, fault);
    const LedgerDelegate party = partyFor(kind);
    QList<TransactionItemDelegate> lines = {Fixtures::itemLine(m_soap, "2", "90"),
                                            Fixtures::itemLine(m_oil, "1", "120")};
    QVERIFY(postSale(kind, party, lines, "D-1", at(5), "210", "32.04"));
    QVERIFY(postSale(kind, party, lines, "D-2", at(9), "210", "32.04"));
    StoredDocument document = stored("D-1", kind);
    LedgerDelegate chosen = party;
    // A valid change that every case carries, so the refusal must come from the fault alone and
    // not from an empty change.
    lines[0].quantity = "3";
    // A failing QVERIFY inside the lambda only returns from the lambda; the failure is recorded
    // and the test body goes on.
    const auto exec = [this](const QString &sql) { QVERIFY(DatabaseProbe::exec(m_path, sql)); };
    if (fault == "quantity 2.5")
        lines[1].quantity = "2.5";
    else if (fault == "free quantity 1.5")
        lines[1].freeQuantity = "1.5";
    else if (fault == "negative quantity")
        lines[1].quantity = "-1";
    else if (fault == "lot of another item")
        lines[1].stockId = m_soap.stock.ID;
    else if (fault == "no such ledger")
        chosen.ID = 999;
    else if (fault == "stored line gone")
        document.lines[1].ID = 999;
    else if (fault == "line of another document")
        document.lines[1] = stored("D-2", kind).lines[1];
    else if (fault == "no such bill")
        document.bill.ID = -1;
    else if (fault == "missing CGST row")
        exec("DELETE FROM ACCOUNT_TRANSACTIONS WHERE ENTRY_NO = 'D-1' AND LEDGER_ID = 3");
    else if (fault == "second GST row")
        exec("INSERT INTO ACCOUNT_TRANSACTIONS (LEDGER_ID, CUSTOMER_ID, LEDGER_TYPE, AMOUNT, ENTRY_NO, PARTY_NO, "
             "BILL_DATE, TIMESTAMP, BALANCE_AMOUNT, TRANSACTION_TYPE, REMARK, TAX_TYPE) SELECT LEDGER_ID, CUSTOMER_ID, "
             "LEDGER_TYPE, AMOUNT, ENTRY_NO, PARTY_NO, BILL_DATE, TIMESTAMP, BALANCE_AMOUNT, TRANSACTION_TYPE, REMARK, "
             "TAX_TYPE FROM ACCOUNT_TRANSACTIONS WHERE ENTRY_NO = 'D-1' AND LEDGER_ID = 2");
    else if (fault == "SGST row of another kind")
        exec("UPDATE ACCOUNT_TRANSACTIONS SET TRANSACTION_TYPE = 'Payment' WHERE ENTRY_NO = 'D-1' AND LEDGER_ID = 4");
    if (fault == "bill of another kind") {
        // Two kinds under one number, as a year file made before numbers
        // were checked may hold.
        QVERIFY(post("Purchase", m_supplier, {}, "D-9", at(6), "5"));
        // The purchase is renumbered to D-1, and the bill id below points at that purchase instead
        // of the sale.
        exec("UPDATE ACCOUNT_TRANSACTIONS SET ENTRY_NO = 'D-1' WHERE ENTRY_NO = 'D-9'");
        document.bill.ID = billId("D-1", "Purchase");
    }
    // The dump is taken after the fault is set up, so the comparison catches only what the refused
    // modification writes.
    const QString before = DatabaseProbe::dump(m_path);
    // "2,9O" (with a letter O) and "44.2.4" are not numbers. The at(7) time makes every case a
    // redate too, so nothing may be written on the redate path either.
    QVERIFY(!modify(kind, document, chosen, lines, fault == "amount not a number" ? "2,9O" : "290",
                    saleChange(fault == "GST not a number" ? "44.2.4" : "44.24", at(7))));
    QCOMPARE(DatabaseProbe::dump(m_path), before);
}

void TestSaleModification::failureInTheMiddle_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("redated");
    QTest::addColumn<QString>("trigger");
    // Each trigger aborts one kind of write the modification makes: a bill or tax row of D-1 or of
    // the later D-2, a ledger total, a stock row update, insert or delete, or a lot balance.
    const QList<QPair<QString, QString>> points = {
        {"bill row", "BEFORE UPDATE ON ACCOUNT_TRANSACTIONS WHEN NEW.ENTRY_NO = 'D-1' AND NEW.TRANSACTION_TYPE != "
                     "'Taxes'"},
        {"SGST row", "BEFORE UPDATE ON ACCOUNT_TRANSACTIONS WHEN NEW.ENTRY_NO = 'D-1' AND NEW.LEDGER_ID = 4"},
        {"later bill row", "BEFORE UPDATE ON ACCOUNT_TRANSACTIONS WHEN NEW.ENTRY_NO = 'D-2' AND NEW.TRANSACTION_TYPE "
                           "!= 'Taxes'"},
        {"later tax row", "BEFORE UPDATE ON ACCOUNT_TRANSACTIONS WHEN NEW.ENTRY_NO = 'D-2' AND NEW.LEDGER_ID = 3"},
        {"CGST total", "BEFORE UPDATE ON LEDGERS WHEN NEW.ID = 3"},
        {"party total", "BEFORE UPDATE ON LEDGERS WHEN NEW.ID NOT IN (2, 3, 4)"},
        {"rewritten line", "BEFORE UPDATE ON STOCK_TRANSACTIONS WHEN NEW.ENTRY_NO = 'D-1'"},
        {"later stock row", "BEFORE UPDATE ON STOCK_TRANSACTIONS WHEN NEW.ENTRY_NO = 'D-2'"},
        {"added line", "BEFORE INSERT ON STOCK_TRANSACTIONS"},
        {"dropped line", "BEFORE DELETE ON STOCK_TRANSACTIONS"},
        {"lot balance", "BEFORE UPDATE ON ITEMS_STOCK"},
    };
    for (const QString &kind : SALE_KINDS) {
        for (bool redated : {false, true}) {
            // Every point is tried for both kinds, with and without a redate.
            for (const auto &point : points)
                QTest::newRow(qPrintable(kind + (redated ? ", dated again: " : ": ") + point.first))
                    << kind << redated << point.second;
        }
    }
}

// A modification that changes the total and the GST, changes one line,
// drops one and adds one (and is dated past the next sale) fails at each of
// its writes in turn: every table stays exactly as it was. Without the
// failure the same modification goes through.
void TestSaleModification::failureInTheMiddle()
{
    QFETCH(QString, kind);
    QFETCH(bool, redated);
    QFETCH(QString, trigger);
    const LedgerDelegate party = partyFor(kind);
    QVERIFY(postSale(kind, party, {Fixtures::itemLine(m_soap, "2", "90"), Fixtures::itemLine(m_oil, "1", "120")}, "D-1",
                     at(5), "210", "32.04"));
    QVERIFY(postSale(kind, party, {Fixtures::itemLine(m_soap, "1", "45"), Fixtures::itemLine(m_oil, "1", "120")}, "D-2",
                     at(9), "165", "25.18"));
    // A SQLite BEFORE trigger using RAISE(ABORT) makes the matching statement fail with an error.
    QVERIFY(DatabaseProbe::exec(m_path, QStringLiteral("CREATE TRIGGER inject %1 BEGIN SELECT RAISE(ABORT, "
                                                       "'injected'); END")
                                            .arg(trigger)));
    // Taken after the trigger exists, so the trigger is part of both dumps.
    const QString before = DatabaseProbe::dump(m_path);
    // Soap goes from 2 to 4, oil is dropped and a lot B soap line is added: an update, a delete
    // and an insert of stock rows.
    const QList<TransactionItemDelegate> lines = {Fixtures::itemLine(m_soap, "4", "180"),
                                                  Fixtures::itemLine(m_soap, "1", "45", m_soapB.ID)};
    // at(11) moves D-1 past D-2 at day 9; 0 leaves the date alone.
    const Change change = saleChange("34.32", redated ? at(11) : 0);
    QVERIFY(!modify(kind, stored("D-1", kind), party, lines, "225", change));
    // An identical dump means every earlier write of the failed modification was rolled back.
    QCOMPARE(DatabaseProbe::dump(m_path), before);

    QVERIFY(DatabaseProbe::exec(m_path, "DROP TRIGGER inject"));
    // With the trigger gone, the same modification succeeds, so the refusal above came from the
    // injected failure.
    QVERIFY(modify(kind, stored("D-1", kind), party, lines, "225", change));
    VORNDAL_VERIFY_BALANCES();
}

void TestSaleModification::roundTrip_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("change");
    const QStringList changes = {"quantities and amount", "GST",           "remark",
                                 "added line",            "dropped line",  "changed lot",
                                 "discounts and free",    "no lines",      "dated forward",
                                 "dated back",            "another party", "another party, dated forward"};
    for (const QString &kind : SALE_KINDS) {
        for (const QString &change : changes) {
            // Retail bills stay on cash, so moving them to another party makes no change to undo.
            if (change.startsWith("another party") && kind == TransactionType::RETAIL_SALE)
                continue;
            QTest::newRow(qPrintable(kind + ": " + change)) << kind << change;
        }
    }
}

// Modified and modified back, among documents before and after it: every
// row value, balance, ledger total and lot balance is as it was.
void TestSaleModification::roundTrip()
{
    QFETCH(QString, kind);
    QFETCH(QString, change);
    const LedgerDelegate party = partyFor(kind);
    const QList<TransactionItemDelegate> lines = {Fixtures::itemLine(m_soap, "2", "90"),
                                                  Fixtures::itemLine(m_oil, "1", "100"),
                                                  Fixtures::itemLine(m_soap, "1", "45")};
    // D-0 before, D-1 the document under change, a purchase on day 9, and D-2 on day 11. For
    // wholesale, D-2 is on m_other, so a move to that party has later rows to adjust.
    QVERIFY(postSale(kind, party, lines, "D-0", at(3), "235", "35.84"));
    QVERIFY(postSale(kind, party, lines, "D-1", at(5), "235", "35.84"));
    QVERIFY(post("Purchase", m_supplier, lines, "P-9", at(9), "235"));
    QVERIFY(postSale(kind, kind == TransactionType::RETAIL_SALE ? party : m_other, lines, "D-2", at(11), "235",
                     "35.84"));
    // Values of every table before the change.
    const QString before = valuesDump(m_path);

    QList<TransactionItemDelegate> changed = lines;
    LedgerDelegate chosen = party;
    // By default the edit keeps D-1 at its posted time, at(5).
    Change edit = saleChange("35.84", at(5));
    QString amount = "235";
    if (change == "quantities and amount") {
        changed[0].quantity = "7";
        // A quantity of 0 for the third line.
        changed[2].quantity = "0";
        amount = "512.25";
    } else if (change == "GST") {
        edit.gst = "41.07";
    } else if (change == "remark") {
        edit.remark = "changed";
    } else if (change == "added line") {
        // Inserted at position 1, between the stored lines.
        changed.insert(1, Fixtures::itemLine(m_soap, "6", "270", m_soapB.ID));
    } else if (change == "dropped line") {
        changed.removeLast();
    } else if (change == "changed lot") {
        changed[2].stockId = m_soapB.ID;
    } else if (change == "discounts and free") {
        changed[0].discount1 = "7.5";
        changed[0].discount2 = "2";
        changed[0].freeQuantity = "1";
        changed[0].amount = "80.10";
    } else if (change == "no lines") {
        changed.clear();
    } else if (change == "dated forward") {
        edit.timestamp = at(10);
    } else if (change == "dated back") {
        // Day 2 is before D-0, so D-1 passes an earlier sale.
        edit.timestamp = at(2);
    } else if (change == "another party") {
        chosen = m_other;
    } else if (change == "another party, dated forward") {
        chosen = m_other;
        // Day 12 is past D-2, the later bill already on m_other.
        edit.timestamp = at(12);
    }
    QVERIFY(modify(kind, stored("D-1", kind), chosen, changed, amount, edit));
    VORNDAL_VERIFY_BALANCES();
    // The values must differ after the edit, so the round trip is never trivially equal.
    QVERIFY(valuesDump(m_path) != before);

    // The stored document is read again after the first change, then put back to the original
    // party, lines, amount, GST and time.
    QVERIFY(modify(kind, stored("D-1", kind), party, lines, "235", saleChange("35.84", at(5))));
    VORNDAL_VERIFY_BALANCES();
    // The values must match the snapshot exactly: rows, running balances, ledger totals and lot
    // balances.
    QCOMPARE(valuesDump(m_path), before);
}

VORNDAL_TEST_MAIN_CORE(TestSaleModification)
#include "tst_salemodification.moc"
