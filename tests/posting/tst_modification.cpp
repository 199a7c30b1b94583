/*
 * Tests how stored documents of each modifiable kind are saved again, built on the
 * ModificationYearTest fixture (openYear, post, modify, stored, the SOAP lots, OIL and three
 * ledgers). The cases cover unchanged saves that write nothing, changes of quantity, amount,
 * ledger, lot, texts and date, and how each change ripples into later rows' balances, ledger
 * totals and lot balances. They also cover the two line operations run inside a caller's
 * transaction, refusals and injected write failures that must leave the database exactly as
 * before, and round trips back to the original. The anonymous helpers read rows back by ID, and
 * many checks pick stock-row columns by index, so a change to that column order breaks them.
 */
#include "DBProducts.h"
#include "Logger.h"
#include "ModificationTestSupport.h"
#include "SettingsAccess.h"
#include "TransactionGuard.h"

using namespace PostingTest;
using namespace ModificationTest;

namespace {

// Keeps the texts of the logger's entries at the given level, in the logger's order. The tests use
// levels 2 and 4.
QStringList logTexts(int level)
{
    QStringList texts;
    for (const LogEntry &entry : Logger::instance()->entries()) {
        if (entry.level == level)
            texts << entry.text;
    }
    return texts;
}

// The stored texts a screen shows again when nothing is edited.
Change kept(const StoredDocument &document)
{
    // Copies the bill date, party number and remark, so a modify call hands back the stored texts.
    // Every other field stays as a default-constructed Change has it.
    Change change;
    change.billDate = document.bill.BILL_DATE;
    change.partyNo = document.bill.PARTY_NO;
    change.remark = document.bill.REMARK;
    return change;
}

// The document's amount as the screen shows it: positive.
QString shownAmount(const StoredDocument &document)
{
    // The stored AMOUNT carries a sign (a purchase of 160 is stored as -160.00). Taking the
    // absolute value in paise gives the figure the screen passes back.
    return Money::fromPaise(qAbs(Money::parsePaise(document.bill.AMOUNT)));
}

QVariantList stockRowById(const QString &path, qint64 id)
{
    // value(0) gives an empty list when no stock row has the ID.
    return stockRows(path, QStringLiteral("ID = %1").arg(id)).value(0);
}

// BALANCE_STOCK, STOCK_SPECIFIC_BALANCE_STOCK of a stock row.
QPair<qint64, qint64> balancesOf(const QString &path, qint64 id)
{
    const QVariantList row = stockRowById(path, id);
    // Columns 5 and 6 of the stock row. An empty row reads as (0, 0).
    return qMakePair(row.value(5).toLongLong(), row.value(6).toLongLong());
}

QString accountValue(const QString &path, const QString &column, qint64 id)
{
    // The column name is placed straight into the SQL, so only fixed names from the tests are
    // passed.
    return DatabaseProbe::value(path, QStringLiteral("SELECT %1 FROM ACCOUNT_TRANSACTIONS WHERE ID = %2").arg(column).arg(id))
        .toString();
}

void addKindRows()
{
    // One row per modifiable kind, shared by every _data slot that needs only the kind.
    QTest::addColumn<QString>("kind");
    for (const QString &kind : MODIFIABLE_KINDS)
        QTest::newRow(qPrintable(kind)) << kind;
}

} // namespace

// Database path, items, lots and ledgers come from ModificationYearTest. init reopens the year
// before each row.
class TestModification : public ModificationYearTest
{
    Q_OBJECT

private slots:
    void init();

    void unchangedWritesNothing_data() { addKindRows(); }
    void unchangedWritesNothing();
    void quantityChange_data() { addKindRows(); }
    void quantityChange();
    void raisedLineMayNotTakeALotBelowZero_data();
    void raisedLineMayNotTakeALotBelowZero();
    void purchaseBillDateOnly();
    void purchaseTotalChange();
    void moveToAnotherLedger_data();
    void moveToAnotherLedger();
    void retailReturnStaysOnCash();
    void saleReturnTaxMode();
    void linesNotPassedFollowTheLedger();
    void droppedLine_data() { addKindRows(); }
    void droppedLine();
    void changedLotIsDropAndAdd();
    void linesFollowTheirLot_data() { addKindRows(); }
    void linesFollowTheirLot();
    void stockIssueRedated();
    void screenFormKeepsTime_data();
    void screenFormKeepsTime();
    void logLines();

    void addedLineStartsFromRowsBefore();
    void addedLineWithoutEarlierRows_data();
    void addedLineWithoutEarlierRows();
    void addedSaleLine();
    void deleteItemInModify();

    void refused_data();
    void refused();
    void failureInTheMiddle_data();
    void failureInTheMiddle();
    void roundTrip_data();
    void roundTrip();

private:
    // Purchases and purchase returns belong to the supplier. Every other kind goes to the shop.
    LedgerDelegate ledgerFor(const QString &kind) const;
    // The lowest account-row ID under the entry number. The tests treat this row as the document's
    // bill.
    qint64 billId(const QString &entryNo) const;
    // The document's stock rows in ID order, so that position 0 is its first stored line.
    QList<qint64> lineIds(const QString &entryNo) const;

};

void TestModification::init()
{
    TestSupport::clearSettings();
    // Every row starts from a freshly opened year with default settings.
    openYear();
}

LedgerDelegate TestModification::ledgerFor(const QString &kind) const
{
    return kind.startsWith("Purchase") ? m_supplier : m_shop;
}

qint64 TestModification::billId(const QString &entryNo) const
{
    return DatabaseProbe::value(m_path, QStringLiteral("SELECT MIN(ID) FROM ACCOUNT_TRANSACTIONS WHERE ENTRY_NO = '%1'")
                                            .arg(entryNo))
        .toLongLong();
}

QList<qint64> TestModification::lineIds(const QString &entryNo) const
{
    QList<qint64> ids;
    for (const QVariantList &row : DatabaseProbe::rows(
             m_path, QStringLiteral("SELECT ID FROM STOCK_TRANSACTIONS WHERE ENTRY_NO = '%1' ORDER BY ID").arg(entryNo)))
        ids << row[0].toLongLong();
    return ids;
}

// A document saved again as it was read writes nothing at all, not even
// an audit row.
void TestModification::unchangedWritesNothing()
{
    QFETCH(QString, kind);
    const LedgerDelegate ledger = ledgerFor(kind);
    // Discount and free quantity are set so their stored forms also have to read back unchanged.
    TransactionItemDelegate soap = Fixtures::itemLine(m_soap, "2", "90");
    soap.discount1 = "5";
    soap.freeQuantity = "1";
    const QList<TransactionItemDelegate> lines = {soap, Fixtures::itemLine(m_oil, "1", "120")};
    QVERIFY(post(kind, ledger, lines, "D-1", at(5), "210.50"));
    // D-2 comes later than D-1, so any balance rippled by the save would show in its rows.
    QVERIFY(post(kind, ledger, lines, "D-2", at(9), "210.50"));
    const StoredDocument document = stored("D-1", kind);
    QCOMPARE(document.lines.size(), 2);
    const QString before = DatabaseProbe::dump(m_path);
    // shownAmount and kept hand back exactly what a screen shows when nothing is edited.
    QVERIFY(modify(kind, document, ledger, lines, shownAmount(document), kept(document)));
    // Not even an audit row may appear, so the whole dump must be identical.
    QCOMPARE(DatabaseProbe::dump(m_path), before);
}

// Lines of 10 and 3 of lot A in one document and a later issue of 1: the
// first line becomes 12. Its own balances, the same document's later line
// and the later document's line move by the change, and so does the lot.
void TestModification::quantityChange()
{
    QFETCH(QString, kind);
    const LedgerDelegate ledger = ledgerFor(kind);
    // Lines of 10 and 3 of lot A in D-1 on day 5. The later issue of day 8 gives a row outside the
    // document.
    QVERIFY(post(kind, ledger, {Fixtures::itemLine(m_soap, "10", "400"), Fixtures::itemLine(m_soap, "3", "120")}, "D-1",
                 at(5), "520"));
    QVERIFY(post("StockIssue", m_shop, {Fixtures::itemLine(m_soap, "1", "45")}, "SI-9", at(8), "45"));
    // D-1's two rows followed by SI-9's row, in the order their old balances are captured.
    const QList<qint64> rows = lineIds("D-1") << lineIds("SI-9");
    QList<QPair<qint64, qint64>> before;
    for (qint64 id : rows)
        before << balancesOf(m_path, id);
    const qint64 lotBefore = lotBalance(m_path, m_soap.stock.ID).toLongLong();
    // The first line goes from 10 to 12. An inward kind adds 2 to every balance from that row on;
    // an outward kind takes 2 off.
    const qint64 delta = isInward(kind) ? 2 : -2;

    QVERIFY(modify(kind, stored("D-1", kind), ledger,
                   {Fixtures::itemLine(m_soap, "12", "480"), Fixtures::itemLine(m_soap, "3", "120")}, "600"));

    // Column 4 is the signed stock count.
    QCOMPARE(stockRowById(m_path, rows[0]).value(4).toString(), QString::number(isInward(kind) ? 12 : -12));
    // Column 15 is the line amount, stored negative only on sale returns.
    QCOMPARE(stockRowById(m_path, rows[0]).value(15).toString(),
             kind.endsWith("SaleReturn") ? QStringLiteral("-480.00") : QStringLiteral("480.00"));
    // Both balance columns of every row move by the same delta: the changed row itself, D-1's
    // later line and SI-9's line.
    for (int i = 0; i < rows.size(); ++i)
        QCOMPARE(balancesOf(m_path, rows[i]), qMakePair(before[i].first + delta, before[i].second + delta));
    QCOMPARE(lotBalance(m_path, m_soap.stock.ID).toLongLong(), lotBefore + delta);
    VORNDAL_VERIFY_BALANCES();
}

// With negative stock refused, a stored document that takes stock out may
// be raised up to what its lot has (its own 6 back plus the 4 left) but not
// past it; the refusal writes nothing and says why.
void TestModification::raisedLineMayNotTakeALotBelowZero_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("balance"); // empty: refused
    for (const QString &kind : {TransactionType::RETAIL_SALE, TransactionType::WHOLE_SALE, TransactionType::STOCK_ISSUE,
                               TransactionType::PURCHASE_RETURN}) {
        // D-1 takes 6 out of lot A and leaves 4. So 10 is the most the line may hold (6 back plus
        // 4), and 11 would leave -1.
        QTest::newRow(qPrintable(kind + " past the lot")) << kind << "11" << "";
        QTest::newRow(qPrintable(kind + " the whole lot")) << kind << "10" << "0";
        QTest::newRow(qPrintable(kind + " lowered")) << kind << "2" << "8";
    }
}

void TestModification::raisedLineMayNotTakeALotBelowZero()
{
    QFETCH(QString, kind);
    QFETCH(QString, quantity);
    QFETCH(QString, balance);
    const LedgerDelegate ledger = ledgerFor(kind);
    QVERIFY(post(kind, ledger, {Fixtures::itemLine(m_soap, "6", "270")}, "D-1", at(5), "270"));
    QCOMPARE(lotBalance(m_path, m_soap.stock.ID), QStringLiteral("4"));
    // The switch goes off only after D-1 is posted, so only the modification meets the floor.
    setSetting(SettingKey::ENABLE_NEGATIVE_STOCK, "FALSE", SettingKey::SETTINGS);
    const QString before = valuesDump(m_path);

    const PostedDocument modified =
        modify(kind, stored("D-1", kind), ledger, {Fixtures::itemLine(m_soap, quantity, "45")}, "45");
    // A stored result is expected exactly when the row gives a balance.
    QCOMPARE(modified.stored(), !balance.isEmpty());
    if (balance.isEmpty()) {
        // The reason names lot A by its MRP and gives the -1 that raising to 11 would leave.
        QCOMPARE(modified.refusal, QStringLiteral("Not enough stock of SOAP (MRP 50.00): the lot would be left at -1"));
        QCOMPARE(valuesDump(m_path), before);
        return;
    }
    // A stored modification keeps the same bill row and number.
    QCOMPARE(modified.id, billId("D-1"));
    QCOMPARE(modified.number, QStringLiteral("D-1"));
    QCOMPARE(lotBalance(m_path, m_soap.stock.ID), balance);
    VORNDAL_VERIFY_BALANCES();
}

// Only the bill row is written; the unchanged balance is rippled nowhere.
void TestModification::purchaseBillDateOnly()
{
    const QList<TransactionItemDelegate> lines = {Fixtures::itemLine(m_soap, "4", "160")};
    QVERIFY(post("Purchase", m_supplier, lines, "P-1", at(5), "160"));
    QVERIFY(post("Purchase", m_supplier, lines, "P-2", at(9), "160"));
    // Takes the STOCK_TRANSACTIONS section of the dump, from its header to the next "==".
    const QString stockBefore = DatabaseProbe::dump(m_path).section("== STOCK_TRANSACTIONS", 1).section("==", 0, 0);
    const qint64 audit = lastAuditId(m_path);
    Change change;
    // Only the bill date changes. Lines and amount are handed back as they were stored.
    change.billDate = "04/06/2024";
    QVERIFY(modify("Purchase", stored("P-1", "Purchase"), m_supplier, lines, "160", change));
    // Exactly one audit row is expected: the update of P-1's bill row.
    QCOMPARE(auditRowsAfter(m_path, audit), QStringList{QStringLiteral("UPDATE ACCOUNT_TRANSACTIONS %1").arg(billId("P-1"))});
    QCOMPARE(accountValue(m_path, "BILL_DATE", billId("P-1")), QStringLiteral("04/06/2024"));
    QCOMPARE(accountValue(m_path, "AMOUNT", billId("P-1")), QStringLiteral("-160.00"));
    QCOMPARE(DatabaseProbe::dump(m_path).section("== STOCK_TRANSACTIONS", 1).section("==", 0, 0), stockBefore);
    // 18 is lot A's 10 plus the two purchases of 4, unchanged by the new date.
    QCOMPARE(lotBalance(m_path, m_soap.stock.ID), QStringLiteral("18"));
}

void TestModification::purchaseTotalChange()
{
    // Purchases without lines, so only account rows and the ledger total move.
    QVERIFY(post("Purchase", m_supplier, {}, "P-1", at(5), "1000"));
    QVERIFY(post("Purchase", m_supplier, {}, "P-2", at(9), "500"));
    // Running balance of the supplier: -1000 then -1500, since purchases are stored negative.
    QCOMPARE(accountValue(m_path, "BALANCE_AMOUNT", billId("P-2")), QStringLiteral("-1500.00"));
    QVERIFY(modify("Purchase", stored("P-1", "Purchase"), m_supplier, {}, "1200"));
    QCOMPARE(accountValue(m_path, "AMOUNT", billId("P-1")), QStringLiteral("-1200.00"));
    QCOMPARE(accountValue(m_path, "BALANCE_AMOUNT", billId("P-1")), QStringLiteral("-1200.00"));
    // Raising P-1 by 200 ripples to the later P-2: -1500 becomes -1700.
    QCOMPARE(accountValue(m_path, "BALANCE_AMOUNT", billId("P-2")), QStringLiteral("-1700.00"));
    // The supplier's totals as (debit, credit): 1000 + 500 became 1200 + 500 on the credit side.
    QCOMPARE(totals(m_path, m_supplier.ID), (QVariantList{"0.00", "1700.00"}));
    VORNDAL_VERIFY_BALANCES();
}

void TestModification::moveToAnotherLedger_data()
{
    QTest::addColumn<QString>("kind");
    for (const QString &kind : MODIFIABLE_KINDS) {
        // Retail returns stay on the cash ledger, so they cannot move.
        if (kind != TransactionType::RETAIL_SALE_RETURN)
            QTest::newRow(qPrintable(kind)) << kind;
    }
}

// The document of 100 on ledger A (a later one of 50) moves to B (rows of
// 30 before and 20 after it) at 120: A's later rows and total lose the 100,
// the bill takes B's balance before it, B's later rows and total take the
// 120, every stock line of the document names B.
void TestModification::moveToAnotherLedger()
{
    QFETCH(QString, kind);
    const LedgerDelegate a = ledgerFor(kind);
    const QList<TransactionItemDelegate> lines = {Fixtures::itemLine(m_soap, "2", "90"),
                                                  Fixtures::itemLine(m_oil, "1", "10")};
    // On A: D-1 of 100 on day 5 and D-2 of 50 on day 9. On B: D-3 of 30 on day 3 and D-4 of 20 on
    // day 7, so D-1 lands between them.
    QVERIFY(post(kind, a, lines, "D-1", at(5), "100"));
    const QList<TransactionItemDelegate> one = {Fixtures::itemLine(m_oil, "1", "10")};
    QVERIFY(post(kind, a, one, "D-2", at(9), "50"));
    QVERIFY(post(kind, m_other, one, "D-3", at(3), "30"));
    QVERIFY(post(kind, m_other, one, "D-4", at(7), "20"));
    // Outward kinds debit the party and are stored positive. Inward kinds are stored negative.
    const bool debit = !isInward(kind);
    const auto signedText = [debit](double amount) { return Money::toStored(debit ? amount : -amount); };
    // A's totals are read before the move, so the test can check that A loses exactly 100.
    const QVariantList aTotals = totals(m_path, a.ID);

    QVERIFY(modify(kind, stored("D-1", kind), m_other, lines, "120"));

    const qint64 bill = billId("D-1");
    QCOMPARE(accountValue(m_path, "LEDGER_ID", bill).toLongLong(), m_other.ID);
    QCOMPARE(accountValue(m_path, "LEDGER_TYPE", bill), LedgerGroupName::SUNDRY_DEBTORS);
    // The bill takes B's 30 from D-3 before it, plus its own 120: 150.
    QCOMPARE(accountValue(m_path, "BALANCE_AMOUNT", bill), signedText(150));
    // D-4 follows it on B: 150 + 20 = 170.
    QCOMPARE(accountValue(m_path, "BALANCE_AMOUNT", billId("D-4")), signedText(170));
    // The shop starts at 250 and the supplier at 0 (the opening this check uses), so D-2 now shows
    // the opening plus its own 50.
    const double aOpening = a.ID == m_shop.ID ? 250 : 0;
    QCOMPARE(accountValue(m_path, "BALANCE_AMOUNT", billId("D-2")),
             Money::toStored(aOpening + (debit ? 50 : -50)));
    // Index 0 of the totals is the debit side and 1 the credit side.
    const int side = debit ? 0 : 1;
    QCOMPARE(totals(m_path, a.ID).value(side).toString(), Money::toStored(Money::parse(aTotals.value(side).toString()) - 100));
    // B's total is now 30 + 120 + 20 = 170.
    QCOMPARE(totals(m_path, m_other.ID).value(side).toString(), QStringLiteral("170.00"));
    // Column 0 of every stock row of D-1 must now name B.
    for (const QVariantList &row : stockRows(m_path, "ENTRY_NO = 'D-1'"))
        QCOMPARE(row.value(0).toLongLong(), m_other.ID);
    VORNDAL_VERIFY_BALANCES();
}

// A retail return is the cash ledger's row with its customer, whatever
// ledger the screen hands over.
void TestModification::retailReturnStaysOnCash()
{
    // The shop is handed over, but the return is stored on the cash ledger (ID 1).
    QVERIFY(post("RetailSaleReturn", m_shop, {Fixtures::itemLine(m_soap, "1", "45")}, "RR-1", at(5), "45"));
    QVERIFY(modify("RetailSaleReturn", stored("RR-1", "RetailSaleReturn"), m_shop,
                   {Fixtures::itemLine(m_soap, "2", "90")}, "90"));
    const qint64 bill = billId("RR-1");
    QCOMPARE(accountValue(m_path, "LEDGER_ID", bill), QStringLiteral("1"));
    QCOMPARE(accountValue(m_path, "CUSTOMER_ID", bill), QStringLiteral("3"));
    QCOMPARE(accountValue(m_path, "AMOUNT", bill), QStringLiteral("-90.00"));
    // The stock row's ledger column is also the cash ledger.
    QCOMPARE(stockRows(m_path, "ENTRY_NO = 'RR-1'").value(0).value(0).toLongLong(), qint64(1));
    // The cash ledger's credit side holds the 90, and the shop's totals stay untouched.
    QCOMPARE(totals(m_path, 1), (QVariantList{"0.00", "90.00"}));
    QCOMPARE(totals(m_path, m_shop.ID), (QVariantList{"0", "0"}));
    VORNDAL_VERIFY_BALANCES();
}

// A tax mode given replaces the stored one; none keeps it; the same one on
// an unchanged return writes nothing.
void TestModification::saleReturnTaxMode()
{
    const QList<TransactionItemDelegate> lines = {Fixtures::itemLine(m_soap, "2", "90")};
    // WR-1 is a wholesale return against WS-1, stored with the EXCLUSIVE mode at 106.20.
    QVERIFY(Transaction::instance()->postSaleReturn(true, m_shop, lines, "WR-1", "WS-1", at(5), "02/06/2024",
                                                    "106.20", -1, TaxMode::EXCLUSIVE));
    const qint64 bill = billId("WR-1");
    Transaction *t = Transaction::instance();
    const QString before = DatabaseProbe::dump(m_path);
    // The same mode and figures on an unchanged return must write nothing.
    QVERIFY(t->modifySaleReturn(stored("WR-1", "WholeSaleReturn").lines, stored("WR-1", "WholeSaleReturn").bill,
                                m_shop, lines, "02/06/2024", "WS-1", "106.20", TaxMode::EXCLUSIVE));
    QCOMPARE(DatabaseProbe::dump(m_path), before);
    // No mode given: the stored EXCLUSIVE stays.
    QVERIFY(t->modifySaleReturn(stored("WR-1", "WholeSaleReturn").lines, stored("WR-1", "WholeSaleReturn").bill,
                                m_shop, lines, "02/06/2024", "WS-1", "106.20"));
    QCOMPARE(accountValue(m_path, "TAX_TYPE", bill), QStringLiteral("EXCLUSIVE"));
    // INCLUSIVE replaces the stored mode, and the new 90.00 is stored as -90.00. Each call reads
    // the document again, so it works from the current rows.
    QVERIFY(t->modifySaleReturn(stored("WR-1", "WholeSaleReturn").lines, stored("WR-1", "WholeSaleReturn").bill,
                                m_shop, lines, "02/06/2024", "WS-1", "90.00", TaxMode::INCLUSIVE));
    QCOMPARE(accountValue(m_path, "TAX_TYPE", bill), QStringLiteral("INCLUSIVE"));
    QCOMPARE(accountValue(m_path, "AMOUNT", bill), QStringLiteral("-90.00"));
    VORNDAL_VERIFY_BALANCES();
}

// A stored line the screen did not hand over is neither taken nor dropped,
// but it moves to the document's new ledger with the rest.
void TestModification::linesNotPassedFollowTheLedger()
{
    const QList<TransactionItemDelegate> lines = {Fixtures::itemLine(m_soap, "2", "80"),
                                                  Fixtures::itemLine(m_oil, "1", "100")};
    QVERIFY(post("Purchase", m_supplier, lines, "P-1", at(5), "180"));
    StoredDocument document = stored("P-1", "Purchase");
    // The OIL line is taken out of the document handed over, so the engine does not see it as a
    // stored line.
    document.lines.removeLast();
    const QVariantList oil = stockRows(m_path, "ENTRY_NO = 'P-1'").value(1);
    // The document moves to m_other with only the SOAP line passed, and the total is kept at 180.
    QVERIFY(modify("Purchase", document, m_other, {lines[0]}, "180"));
    const QList<QVariantList> after = stockRows(m_path, "ENTRY_NO = 'P-1'");
    // Both rows remain: the line that was not handed over is not dropped.
    QCOMPARE(after.size(), 2);
    // The OIL row is unchanged in every column except column 0, the ledger.
    QCOMPARE(after[1].mid(1), oil.mid(1));
    QCOMPARE(after[0].value(0).toLongLong(), m_other.ID);
    QCOMPARE(after[1].value(0).toLongLong(), m_other.ID);
    VORNDAL_VERIFY_BALANCES();
}

// A line left out of the grid: its row goes, and its count comes off the
// lot and the later rows (a stock-out document's quantity comes back).
void TestModification::droppedLine()
{
    QFETCH(QString, kind);
    const LedgerDelegate ledger = ledgerFor(kind);
    QVERIFY(post(kind, ledger, {Fixtures::itemLine(m_soap, "2", "90"), Fixtures::itemLine(m_oil, "1", "120")}, "D-1",
                 at(5), "210"));
    QVERIFY(post("StockIssue", m_shop, {Fixtures::itemLine(m_soap, "1", "45")}, "SI-9", at(9), "45"));
    const qint64 later = lineIds("SI-9").value(0);
    const QPair<qint64, qint64> laterBefore = balancesOf(m_path, later);
    const qint64 lotBefore = lotBalance(m_path, m_soap.stock.ID).toLongLong();
    // Dropping the inward 2 takes 2 off later rows and the lot. Dropping an outward 2 puts it
    // back.
    const qint64 back = isInward(kind) ? -2 : 2;

    // Only the OIL line is handed over, so the SOAP line counts as dropped.
    QVERIFY(modify(kind, stored("D-1", kind), ledger, {Fixtures::itemLine(m_oil, "1", "120")}, "120"));

    QCOMPARE(stockRows(m_path, "ENTRY_NO = 'D-1'").size(), 1);
    // Column 2 is the item ID, and the row left is OIL's.
    QCOMPARE(stockRows(m_path, "ENTRY_NO = 'D-1'").value(0).value(2).toLongLong(), m_oil.item.ID);
    QCOMPARE(balancesOf(m_path, later), qMakePair(laterBefore.first + back, laterBefore.second + back));
    QCOMPARE(lotBalance(m_path, m_soap.stock.ID).toLongLong(), lotBefore + back);
    VORNDAL_VERIFY_BALANCES();
}

// The second line's lot A becomes lot B: its row is dropped and a new one
// added at the document's time; the later issue's lot A line gets the 2
// back, the item's balances are unchanged after the document.
void TestModification::changedLotIsDropAndAdd()
{
    // P-1 has lot A lines of 4 and 2. SI-9 on day 9 issues 1 from lot A and 1 from lot B.
    QVERIFY(post("Purchase", m_supplier, {Fixtures::itemLine(m_soap, "4", "160"), Fixtures::itemLine(m_soap, "2", "80")},
                 "P-1", at(5), "240"));
    QVERIFY(post("StockIssue", m_shop,
                 {Fixtures::itemLine(m_soap, "1", "45"), Fixtures::itemLine(m_soap, "1", "45", m_soapB.ID)}, "SI-9",
                 at(9), "90"));
    const QList<qint64> before = lineIds("P-1");
    const QList<qint64> issue = lineIds("SI-9");
    // Item 20 and lot A 15 at SI-9's lot A row: lots of 10 and 5, plus 6, minus 1.
    QCOMPARE(balancesOf(m_path, issue[0]), qMakePair(qint64(20), qint64(15)));

    // The second line of 2 is moved from lot A to lot B.
    QVERIFY(modify("Purchase", stored("P-1", "Purchase"), m_supplier,
                   {Fixtures::itemLine(m_soap, "4", "160"), Fixtures::itemLine(m_soap, "2", "80", m_soapB.ID)}, "240"));

    const QList<qint64> after = lineIds("P-1");
    QCOMPARE(after.size(), 2);
    QCOMPARE(after[0], before[0]);
    // The re-added row gets an ID above every existing row, SI-9's included.
    QVERIFY(after[1] > issue[1]);
    QCOMPARE(stockRowById(m_path, after[1]).value(3).toLongLong(), m_soapB.ID);
    // Column 14 is the time. The new row takes the document's own day 5.
    QCOMPARE(stockRowById(m_path, after[1]).value(14).toLongLong(), at(5));
    // The kept first row: item 15 + 4 = 19, lot A 10 + 4 = 14.
    QCOMPARE(balancesOf(m_path, before[0]), qMakePair(qint64(19), qint64(14)));
    // The new lot B row: item 19 + 2 = 21, lot B 5 + 2 = 7.
    QCOMPARE(balancesOf(m_path, after[1]), qMakePair(qint64(21), qint64(7)));
    // SI-9's lot A line: item 21 - 1 = 20, lot A 14 - 1 = 13. The 2 is no longer counted on lot A.
    QCOMPARE(balancesOf(m_path, issue[0]), qMakePair(qint64(20), qint64(13)));
    // SI-9's lot B line: item 19, lot B 7 - 1 = 6.
    QCOMPARE(balancesOf(m_path, issue[1]), qMakePair(qint64(19), qint64(6)));
    QCOMPARE(lotBalance(m_path, m_soap.stock.ID), QStringLiteral("13"));
    QCOMPARE(lotBalance(m_path, m_soapB.ID), QStringLiteral("6"));
    VORNDAL_VERIFY_BALANCES();
}

// One item from lots A (opening 10) and B (opening 5): lowering the B line
// rewrites the B row and leaves the A row alone; a line then moved from A
// to B gives A its stock back and takes it from B. Matched by item alone,
// the lowered B line would rewrite the A row, and lot A would move.
void TestModification::linesFollowTheirLot()
{
    QFETCH(QString, kind);
    const LedgerDelegate ledger = ledgerFor(kind);
    const qint64 sign = isInward(kind) ? 1 : -1;
    const qint64 lotA = m_soap.stock.ID;
    const qint64 lotB = m_soapB.ID;
    // Lot A opens at 10 and lot B at 5. D-1 holds 2 from A and 3 from B.
    QVERIFY(post(kind, ledger, {Fixtures::itemLine(m_soap, "2", "90"), Fixtures::itemLine(m_soap, "3", "135", lotB)},
                 "D-1", at(5), "225"));
    const QList<qint64> posted = lineIds("D-1");
    QCOMPARE(posted.size(), 2);
    // Columns 4 and 3 of the row: the signed count and the lot ID.
    const auto countAndLot = [this](qint64 id) {
        const QVariantList row = stockRowById(m_path, id);
        return qMakePair(row.value(4).toLongLong(), row.value(3).toLongLong());
    };

    // The lot B line goes from 3 to 1. The lot A line is handed over unchanged.
    QVERIFY(modify(kind, stored("D-1", kind), ledger,
                   {Fixtures::itemLine(m_soap, "2", "90"), Fixtures::itemLine(m_soap, "1", "45", lotB)}, "135"));
    // The same row IDs remain: both lines were matched to their own rows by lot.
    QCOMPARE(lineIds("D-1"), posted);
    QCOMPARE(countAndLot(posted[0]), qMakePair(2 * sign, lotA));
    QCOMPARE(countAndLot(posted[1]), qMakePair(1 * sign, lotB));
    QCOMPARE(lotBalance(m_path, lotA), QString::number(10 + 2 * sign));
    QCOMPARE(lotBalance(m_path, lotB), QString::number(5 + 1 * sign));
    VORNDAL_VERIFY_BALANCES();

    // The lot A line now names lot B. It is treated as dropped from A and added to B.
    QVERIFY(modify(kind, stored("D-1", kind), ledger,
                   {Fixtures::itemLine(m_soap, "2", "90", lotB), Fixtures::itemLine(m_soap, "1", "45", lotB)}, "135"));
    QList<QPair<qint64, qint64>> lines;
    for (qint64 id : lineIds("D-1"))
        lines << countAndLot(id);
    // The rows are sorted because the moved line's row is replaced, so row order says nothing
    // about which line is which.
    std::sort(lines.begin(), lines.end());
    QList<QPair<qint64, qint64>> expected = {qMakePair(2 * sign, lotB), qMakePair(1 * sign, lotB)};
    std::sort(expected.begin(), expected.end());
    QCOMPARE(lines, expected);
    // Lot A is back at its opening 10. Lot B holds 5 plus both lines.
    QCOMPARE(lotBalance(m_path, lotA), QStringLiteral("10"));
    QCOMPARE(lotBalance(m_path, lotB), QString::number(5 + 3 * sign));
    VORNDAL_VERIFY_BALANCES();
}

// A stock issue saved with another date: the bill takes the new time and
// remark, its kept line its old time, a line added now the new time.
void TestModification::stockIssueRedated()
{
    QVERIFY(post("StockIssue", m_shop, {Fixtures::itemLine(m_soap, "2", "90")}, "SI-1", at(5), "90"));
    // The purchase of OIL on day 8 (supplier) and the wholesale on day 10 (shop) give rows on both
    // sides of the new date.
    QVERIFY(post("Purchase", m_supplier, {Fixtures::itemLine(m_oil, "5", "500")}, "P-1", at(8), "500"));
    QVERIFY(post("WholeSale", m_shop, {}, "WS-1", at(10), "10"));
    Change change;
    // Day 12 moves the bill after the day-10 wholesale.
    change.timestamp = at(12);
    change.remark = "to the branch";
    // An OIL line is added, and the total rises from 90 to 190.
    QVERIFY(modify("StockIssue", stored("SI-1", "StockIssue"), m_shop,
                   {Fixtures::itemLine(m_soap, "2", "90"), Fixtures::itemLine(m_oil, "1", "100")}, "190", change));
    const qint64 bill = billId("SI-1");
    QCOMPARE(accountValue(m_path, "TIMESTAMP", bill).toLongLong(), at(12));
    QCOMPARE(accountValue(m_path, "REMARK", bill), QStringLiteral("to the branch"));
    // The shop's 250, plus the day-10 wholesale's 10, plus 190 gives 450, because the bill now
    // comes after WS-1.
    QCOMPARE(accountValue(m_path, "BALANCE_AMOUNT", bill), QStringLiteral("450.00"));
    // WS-1 no longer follows the issue: 250 + 10 = 260.
    QCOMPARE(accountValue(m_path, "BALANCE_AMOUNT", billId("WS-1")), QStringLiteral("260.00"));
    const QList<QVariantList> lines = stockRows(m_path, "ENTRY_NO = 'SI-1'");
    // The kept SOAP line keeps day 5. The added OIL line takes day 12.
    QCOMPARE(lines.value(0).value(14).toLongLong(), at(5));
    QCOMPARE(lines.value(1).value(14).toLongLong(), at(12));
    // Count -1, then the item and lot balances. The balances are 7 because OIL's day-8 purchase of
    // 5 comes before the day-12 line.
    QCOMPARE(lines.value(1).mid(4, 3), (QVariantList{"-1", "7", 7}));
    VORNDAL_VERIFY_BALANCES();
}

void TestModification::screenFormKeepsTime_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("Purchase") << "Purchase";
    QTest::newRow("PurchaseReturn") << "PurchaseReturn";
    QTest::newRow("WholeSaleReturn") << "WholeSaleReturn";
}

// These three take no time: the document keeps its own, and takes the bill
// date, the supplier's bill number and the amount.
void TestModification::screenFormKeepsTime()
{
    QFETCH(QString, kind);
    const LedgerDelegate ledger = ledgerFor(kind);
    const QList<TransactionItemDelegate> lines = {Fixtures::itemLine(m_soap, "2", "90")};
    QVERIFY(post(kind, ledger, lines, "D-1", at(5), "90"));
    const StoredDocument d = stored("D-1", kind);
    Transaction *t = Transaction::instance();
    // These screen calls take the bill date, the party number and the amount, but no time.
    if (kind == "Purchase")
        QVERIFY(t->modifyPurchase(d.lines, d.bill, ledger, lines, "09/06/2024", "INV-9", "95"));
    else if (kind == "PurchaseReturn")
        QVERIFY(t->modifyPurchaseReturn(d.lines, d.bill, ledger, lines, "09/06/2024", "INV-9", "95"));
    else
        QVERIFY(t->modifySaleReturn(d.lines, d.bill, ledger, lines, "09/06/2024", "INV-9", "95"));
    const qint64 bill = billId("D-1");
    QCOMPARE(accountValue(m_path, "TIMESTAMP", bill).toLongLong(), at(5));
    QCOMPARE(accountValue(m_path, "PARTY_NO", bill), QStringLiteral("INV-9"));
    QCOMPARE(accountValue(m_path, "BILL_DATE", bill), QStringLiteral("09/06/2024"));
    // 95 is 9500 paise, negative on the inward kinds.
    QCOMPARE(Money::parsePaise(accountValue(m_path, "AMOUNT", bill)), isInward(kind) ? -9500 : 9500);
    VORNDAL_VERIFY_BALANCES();
}

void TestModification::logLines()
{
    QVERIFY(post("Purchase", m_supplier, {Fixtures::itemLine(m_soap, "2", "80")}, "P-1", at(5), "80"));
    QVERIFY(modify("Purchase", stored("P-1", "Purchase"), m_supplier, {Fixtures::itemLine(m_soap, "3", "120")}, "120"));
    // The log texts are compared word for word, so any change to their wording breaks these
    // checks.
    QVERIFY(logTexts(4).contains("Modify Purchase : Amount : -120.00 Balance Amount: -120.00"));
    QVERIFY(logTexts(2).contains(QStringLiteral("Purchase - Stock Amount: 80.00 stock ledger id: %1 Total amount: %2 "
                                                "bill Number: P-1 StockCount: 2 BalanceStock: 13 stockId: %3 "
                                                "PurchaseRate: 40.00 SaleRate: 45.00")
                                     .arg(m_supplier.ID)
                                     .arg(m_soap.item.ID)
                                     .arg(m_soap.stock.ID)));
    // Modifying a purchase runs deleteItemInModify with isPurchase set.
    QVERIFY(logTexts(4).contains("deleteItemInModify - isPurchase: 1"));

    QVERIFY(post("PurchaseReturn", m_supplier, {Fixtures::itemLine(m_soap, "1", "40")}, "PR-1", at(6), "40"));
    QVERIFY(modify("PurchaseReturn", stored("PR-1", "PurchaseReturn"), m_supplier,
                   {Fixtures::itemLine(m_soap, "1", "40")}, "41.5"));
    QVERIFY(logTexts(4).contains("MODIFY RETURN PURCHASE: LEDGER_NAME: RAM TRADERS Bill No: INV-1 Total amount: 41.50"));
    QVERIFY(post("StockRecipient", m_shop, {}, "SR-1", at(7), "10"));
    QVERIFY(modify("StockRecipient", stored("SR-1", "StockRecipient"), m_shop, {}, "12"));
    QVERIFY(logTexts(4).contains("Modify Stock Recipeint : Amount : -12.00 Balance Amount: 238.00"));
}

// Lot A (opening 8) has a purchase of 4 on day 3 and a receipt of 3 on day
// 9; lot B of the same item holds 8 and has no row. A line of 4 added to a
// purchase of day 5 starts from lot A's day-3 row: 20 + 4 for the item, 12
// + 4 for the lot; the lot ends at 19 and the day-9 row rises by 4.
void TestModification::addedLineStartsFromRowsBefore()
{
    // Both SOAP lots are set to opening 8, so the item starts at 16 and lot A at 8.
    QVERIFY(DatabaseProbe::exec(m_path, QStringLiteral("UPDATE ITEMS_STOCK SET OPENING_STOCK = '8', BALANCE_STOCK = '8' "
                                                       "WHERE ITEM_ID = %1")
                                            .arg(m_soap.item.ID)));
    QVERIFY(post("Purchase", m_supplier, {Fixtures::itemLine(m_soap, "4", "160")}, "P-3", at(3), "160"));
    QVERIFY(post("Purchase", m_supplier, {Fixtures::itemLine(m_oil, "1", "100")}, "P-5", at(5), "100"));
    // SR-9 on day 9 brings 3 more: lot A 8 + 4 + 3 = 15.
    QVERIFY(post("StockRecipient", m_shop, {Fixtures::itemLine(m_soap, "3", "0")}, "SR-9", at(9), "0"));
    QCOMPARE(lotBalance(m_path, m_soap.stock.ID), QStringLiteral("15"));
    const qint64 later = lineIds("SR-9").value(0);
    TransactionItemDelegate added = Fixtures::itemLine(m_soap, "4", "160");
    // The purchase rate and discount2 differ from the fixture's, so the row must show that they
    // come from the line.
    added.purchaseRate = "38.00";
    added.discount2 = "2";
    QVERIFY(modify("Purchase", stored("P-5", "Purchase"), m_supplier, {Fixtures::itemLine(m_oil, "1", "100"), added},
                   "260"));
    const QVariantList row = stockRowById(m_path, lineIds("P-5").value(1));
    // Item, lot, count 4, then the item's 20 + 4 = 24 and lot A's 12 + 4 = 16, taken from the
    // day-3 row rather than the lot's current 15.
    QCOMPARE(row.mid(2, 5), (QVariantList{m_soap.item.ID, m_soap.stock.ID, "4", "24", 16}));
    // Purchase rate, sale rate, discount1, discount2, free, entry, kind, the document's time and
    // the amount.
    QCOMPARE(row.mid(7, 9), (QVariantList{"38.00", "45.00", "0", "2", "0", "P-5", "Purchase", at(5), "160.00"}));
    QCOMPARE(lotBalance(m_path, m_soap.stock.ID), QStringLiteral("19"));
    // SR-9's row rises by 4: item 23 + 4 = 27, lot 15 + 4 = 19.
    QCOMPARE(balancesOf(m_path, later), qMakePair(qint64(27), qint64(19)));
    VORNDAL_VERIFY_BALANCES();
}

void TestModification::addedLineWithoutEarlierRows_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("opening");
    QTest::addColumn<QVariantList>("balances");
    // With no row before it, the added line starts from the opening: 0 + 4, 0 - 4, 7 + 4, 7 - 4.
    QTest::newRow("stock in, opening 0") << "Purchase" << "0" << QVariantList{"4", 4};
    QTest::newRow("stock out, opening 0") << "StockIssue" << "0" << QVariantList{"-4", -4};
    QTest::newRow("stock in, opening 7") << "Purchase" << "7" << QVariantList{"11", 11};
    QTest::newRow("stock out, opening 7") << "PurchaseReturn" << "7" << QVariantList{"3", 3};
}

// An item without any row before the line starts from its opening stock.
void TestModification::addedLineWithoutEarlierRows()
{
    QFETCH(QString, kind);
    QFETCH(QString, opening);
    QFETCH(QVariantList, balances);
    Fixtures::ItemFields fields;
    fields.name = "GHEE";
    fields.openingStock = opening;
    const Fixtures::ItemFixture ghee = Fixtures::makeItem(fields);
    const LedgerDelegate ledger = ledgerFor(kind);
    QVERIFY(post(kind, ledger, {Fixtures::itemLine(m_soap, "1", "45")}, "D-1", at(5), "45"));
    // GHEE's only row is D-2's on day 9, after D-1. So the line added to D-1 has no earlier row.
    QVERIFY(post(kind, ledger, {Fixtures::itemLine(ghee, "2", "90")}, "D-2", at(9), "90"));
    QVERIFY(modify(kind, stored("D-1", kind), ledger,
                   {Fixtures::itemLine(m_soap, "1", "45"), Fixtures::itemLine(ghee, "4", "180")}, "225"));
    // Columns 5 and 6 are the item and lot balances, compared as text and as a number.
    QCOMPARE(stockRowById(m_path, lineIds("D-1").value(1)).mid(5, 2), balances);
    VORNDAL_VERIFY_BALANCES();
}

// A line added to a sale through the line operation: it leaves stock and
// keeps the line's discounts; a quantity that is not whole is refused.
void TestModification::addedSaleLine()
{
    QVERIFY(post("RetailSale", m_shop, {Fixtures::itemLine(m_soap, "1", "45")}, "RS-1", at(5), "45"));
    TransactionItemDelegate line = Fixtures::itemLine(m_soap, "2", "85.50");
    line.discount1 = "5";
    line.freeQuantity = "1";
    {
        // The block scope closes the guard right after the commit.
        TransactionGuard guard;
        QVERIFY(Transaction::instance()->addNewItemInModify("RetailSale", ledger(1), line, "RS-1", at(5)));
        QVERIFY(guard.commit());
    }
    const QVariantList row = stockRowById(m_path, lineIds("RS-1").value(1));
    // Count -2, then the item's 14 and lot A's 9 after RS-1's first line, less 2: the free 1 is
    // not taken off.
    QCOMPARE(row.mid(4, 3), (QVariantList{"-2", "12", 7}));
    // Discount1, discount2, free quantity, entry and kind, as the line gave them.
    QCOMPARE(row.mid(9, 5), (QVariantList{"5", "0", "1", "RS-1", "RetailSale"}));
    QVERIFY(logTexts(4).contains(QStringLiteral("addNewItemInModify : New Item Id : %1 Stock Id: %2 entryNo: RS-1 Qty: "
                                                "2 TimeStamp: %3")
                                     .arg(m_soap.item.ID)
                                     .arg(m_soap.stock.ID)
                                     .arg(at(5))));
    VORNDAL_VERIFY_BALANCES();
    line.quantity = "1.5";
    const QString before = DatabaseProbe::dump(m_path);
    {
        // The guard is left uncommitted, and the block ends with it, so nothing written may
        // remain.
        TransactionGuard guard;
        QVERIFY(!Transaction::instance()->addNewItemInModify("RetailSale", ledger(1), line, "RS-1", at(5)));
    }
    QCOMPARE(DatabaseProbe::dump(m_path), before);
}

// The line operation on its own: matched lines stay (but are logged); a
// dropped line's later rows at the same time move when their ID is higher.
void TestModification::deleteItemInModify()
{
    // P-1 of 5, 3 and 2 on day 5. SI-1 issues 1 on day 9.
    QVERIFY(post("Purchase", m_supplier, {Fixtures::itemLine(m_soap, "5", "200"), Fixtures::itemLine(m_soap, "3", "120"),
                                          Fixtures::itemLine(m_soap, "2", "80")},
                 "P-1", at(5), "400"));
    QVERIFY(post("StockIssue", m_shop, {Fixtures::itemLine(m_soap, "1", "45")}, "SI-1", at(9), "45"));
    const StoredDocument purchase = stored("P-1", "Purchase");
    const QList<qint64> rows = lineIds("P-1");
    Transaction *t = Transaction::instance();
    // The matched list has one flag per stored line. A 0 marks a line to drop, a 1 a line kept.
    const auto dropped = [t](bool stockIn, const QList<StockTransactionDelegate> &lines, const QList<int> &matched) {
        TransactionGuard guard;
        return guard.isActive() && t->deleteItemInModify(stockIn, lines, matched) && guard.commit();
    };
    const QString before = DatabaseProbe::dump(m_path);
    // With every line kept, nothing is written, but each line is logged at level 2 with its
    // amount.
    QVERIFY(dropped(true, purchase.lines, {1, 1, 1}));
    QCOMPARE(DatabaseProbe::dump(m_path), before);
    const QStringList logged = logTexts(2).mid(logTexts(2).size() - 3);
    QCOMPARE(logged.size(), 3);
    for (int i = 0; i < 3; ++i)
        QVERIFY2(logged[i].startsWith(QStringLiteral("Purchase - Stock Amount: %1 stock ledger id: ")
                                          .arg(QStringList{"200.00", "120.00", "80.00"}[i])),
                 qPrintable(logged[i]));
    // A list shorter than the lines is refused and writes nothing.
    QVERIFY(!dropped(true, purchase.lines, {1, 0}));
    QCOMPARE(DatabaseProbe::dump(m_path), before);

    // Only the middle line of 3 is dropped.
    QVERIFY(dropped(true, purchase.lines, {1, 0, 1}));
    QCOMPARE(lineIds("P-1"), (QList<qint64>{rows[0], rows[2]}));
    // The first row keeps item 15 + 5 = 20 and lot A 10 + 5 = 15.
    QCOMPARE(balancesOf(m_path, rows[0]), qMakePair(qint64(20), qint64(15)));
    // The last row has the same time but a higher ID, so it loses the 3: 25 - 3 = 22 and 20 - 3 =
    // 17.
    QCOMPARE(balancesOf(m_path, rows[2]), qMakePair(qint64(22), qint64(17)));
    QCOMPARE(balancesOf(m_path, lineIds("SI-1").value(0)), qMakePair(qint64(21), qint64(16)));
    // 10 + 5 + 2 - 1 = 16 for lot A.
    QCOMPARE(lotBalance(m_path, m_soap.stock.ID), QStringLiteral("16"));
    VORNDAL_VERIFY_BALANCES();
    // The line is gone now.
    QVERIFY(!dropped(true, purchase.lines, {1, 0, 1}));

    // A stock issue's dropped count comes back.
    QVERIFY(dropped(false, stored("SI-1", "StockIssue").lines, {0}));
    // The issue's 1 goes back to lot A: 16 + 1 = 17.
    QCOMPARE(lotBalance(m_path, m_soap.stock.ID), QStringLiteral("17"));
    QVERIFY(logTexts(2).last().startsWith("RetailSale - Stock Amount: 45.00"));
    VORNDAL_VERIFY_BALANCES();
}

void TestModification::refused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("fault");
    const QStringList faults = {"quantity 2.5",         "free quantity 1.5",      "lot of another item",
                                "no such ledger",       "stored line gone",       "line of another document",
                                "bill of another kind", "no such bill",           "no lines",
                                "amount not a number"};
    for (const QString &kind : MODIFIABLE_KINDS) {
        for (const QString &fault : faults) {
            // The no-lines fault runs only for purchase returns.
            if (fault == "no such ledger" && kind == TransactionType::RETAIL_SALE_RETURN)
                continue; // a retail return stays on the cash ledger
            if (fault == "no lines" && kind != TransactionType::PURCHASE_RETURN)
                continue;
            QTest::newRow(qPrintable(kind + ": " + fault)) << kind << fault;
        }
    }
}

// Nothing is written when any part of the modification is not right.
void TestModification::refused()
{
    QFETCH(QString, kind);
    QFETCH(QString, fault);
    const LedgerDelegate ledger = ledgerFor(kind);
    // D-1 and D-2 are posted alike, so a line of D-2 can pass for one of D-1.
    QList<TransactionItemDelegate> lines = {Fixtures::itemLine(m_soap, "2", "90"), Fixtures::itemLine(m_oil, "1", "100")};
    QVERIFY(post(kind, ledger, lines, "D-1", at(5), "190"));
    QVERIFY(post(kind, ledger, lines, "D-2", at(9), "190"));
    StoredDocument document = stored("D-1", kind);
    LedgerDelegate chosen = ledger;
    // The first line also goes from 2 to 3, so every fault sits beside a good change that must not
    // be stored either.
    lines[0].quantity = "3";
    if (fault == "quantity 2.5")
        lines[1].quantity = "2.5";
    else if (fault == "free quantity 1.5")
        lines[1].freeQuantity = "1.5";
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
    else if (fault == "no lines")
        lines.clear();
    if (fault == "bill of another kind") {
        // Two kinds under one number, as a year file made before numbers
        // were checked may hold.
        QVERIFY(post("WholeSale", m_shop, {}, "D-9", at(6), "5"));
        // The wholesale bill is renamed to D-1, and its ID is handed over as though it were the
        // document's bill.
        QVERIFY(DatabaseProbe::exec(m_path, "UPDATE ACCOUNT_TRANSACTIONS SET ENTRY_NO = 'D-1' WHERE ENTRY_NO = 'D-9'"));
        document.bill.ID = DatabaseProbe::value(m_path, "SELECT MAX(ID) FROM ACCOUNT_TRANSACTIONS WHERE ENTRY_NO = "
                                                        "'D-1' AND TRANSACTION_TYPE = 'WholeSale'")
                               .toLongLong();
    }
    const QString before = DatabaseProbe::dump(m_path);
    // "29O" has a letter O in place of the final zero.
    QVERIFY(!modify(kind, document, chosen, lines, fault == "amount not a number" ? "29O" : "290"));
    QCOMPARE(DatabaseProbe::dump(m_path), before);
}

void TestModification::failureInTheMiddle_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("trigger");
    // Each trigger clause aborts one kind of write that the modification makes.
    const QList<QPair<QString, QString>> points = {
        {"bill row", "BEFORE UPDATE ON ACCOUNT_TRANSACTIONS WHEN NEW.ENTRY_NO = 'D-1'"},
        {"later account row", "BEFORE UPDATE ON ACCOUNT_TRANSACTIONS WHEN NEW.ENTRY_NO = 'D-2'"},
        {"ledger total", "BEFORE UPDATE ON LEDGERS"},
        {"rewritten line", "BEFORE UPDATE ON STOCK_TRANSACTIONS WHEN NEW.ENTRY_NO = 'D-1'"},
        {"later stock row", "BEFORE UPDATE ON STOCK_TRANSACTIONS WHEN NEW.ENTRY_NO = 'D-2'"},
        {"added line", "BEFORE INSERT ON STOCK_TRANSACTIONS"},
        {"dropped line", "BEFORE DELETE ON STOCK_TRANSACTIONS"},
        {"lot balance", "BEFORE UPDATE ON ITEMS_STOCK"},
    };
    for (const QString &kind : MODIFIABLE_KINDS) {
        for (const auto &point : points)
            QTest::newRow(qPrintable(kind + ": " + point.first)) << kind << point.second;
    }
}

// A modification that changes the amount, changes one line, drops one and
// adds one fails at each of its writes in turn: every table stays exactly
// as it was.
void TestModification::failureInTheMiddle()
{
    QFETCH(QString, kind);
    QFETCH(QString, trigger);
    const LedgerDelegate ledger = ledgerFor(kind);
    QVERIFY(post(kind, ledger, {Fixtures::itemLine(m_soap, "2", "90"), Fixtures::itemLine(m_oil, "1", "100")}, "D-1",
                 at(5), "190"));
    QVERIFY(post(kind, ledger, {Fixtures::itemLine(m_soap, "1", "45"), Fixtures::itemLine(m_oil, "1", "100")}, "D-2",
                 at(9), "145"));
    // The trigger raises ABORT, so the engine's write fails at that point.
    QVERIFY(DatabaseProbe::exec(m_path, QStringLiteral("CREATE TRIGGER inject %1 BEGIN SELECT RAISE(ABORT, "
                                                       "'injected'); END")
                                            .arg(trigger)));
    // The dump is taken after the trigger is created, so the trigger is in both dumps.
    const QString before = DatabaseProbe::dump(m_path);
    // SOAP goes from 2 to 4, OIL is dropped, a lot B line is added and the amount is changed to
    // 225. This reaches every write listed in the data.
    QVERIFY(!modify(kind, stored("D-1", kind), ledger,
                    {Fixtures::itemLine(m_soap, "4", "180"), Fixtures::itemLine(m_soap, "1", "45", m_soapB.ID)}, "225"));
    QCOMPARE(DatabaseProbe::dump(m_path), before);
}

void TestModification::roundTrip_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("change");
    const QStringList changes = {"quantities and amount", "texts",        "another ledger",     "added line",
                                 "dropped last line",     "changed lot",  "discounts and free", "new date"};
    for (const QString &kind : MODIFIABLE_KINDS) {
        for (const QString &change : changes) {
            // A new date is tried only on kinds whose names start with "Stock".
            if (change == "new date" && !kind.startsWith("Stock"))
                continue;
            if (change == "another ledger" && kind == TransactionType::RETAIL_SALE_RETURN)
                continue;
            QTest::newRow(qPrintable(kind + ": " + change)) << kind << change;
        }
    }
}

// Modified and modified back, among documents before and after it: every
// row value, balance, ledger total and lot balance is as it was.
void TestModification::roundTrip()
{
    QFETCH(QString, kind);
    QFETCH(QString, change);
    const LedgerDelegate ledger = ledgerFor(kind);
    const QList<TransactionItemDelegate> lines = {Fixtures::itemLine(m_soap, "2", "90"),
                                                  Fixtures::itemLine(m_oil, "1", "100"),
                                                  Fixtures::itemLine(m_soap, "1", "45")};
    // D-0 before D-1, then SI-9 and D-2 after it on m_other. Changes ripple both within the ledger
    // and across to the other.
    QVERIFY(post(kind, ledger, lines, "D-0", at(3), "235"));
    QVERIFY(post(kind, ledger, lines, "D-1", at(5), "235"));
    QVERIFY(post("StockIssue", m_other, lines, "SI-9", at(9), "235"));
    QVERIFY(post(kind, m_other, lines, "D-2", at(11), "235"));
    // The reference is taken before the change.
    const QString before = valuesDump(m_path);

    QList<TransactionItemDelegate> changed = lines;
    LedgerDelegate chosen = ledger;
    Change texts = kept(stored("D-1", kind));
    QString amount = "235";
    if (change == "quantities and amount") {
        changed[0].quantity = "7";
        // The third line is lowered to 0 rather than removed.
        changed[2].quantity = "0";
        amount = "512.25";
    } else if (change == "texts") {
        texts = Change();
        texts.billDate = "07/06/2024";
        texts.partyNo = "CHANGED";
        texts.remark = "changed";
    } else if (change == "another ledger") {
        chosen = m_other;
    } else if (change == "added line") {
        // A lot B line is inserted in the middle.
        changed.insert(1, Fixtures::itemLine(m_soap, "6", "270", m_soapB.ID));
    } else if (change == "dropped last line") {
        changed.removeLast();
    } else if (change == "changed lot") {
        changed[2].stockId = m_soapB.ID;
    } else if (change == "discounts and free") {
        changed[0].discount1 = "7.5";
        changed[0].discount2 = "2";
        changed[0].freeQuantity = "1";
        changed[0].amount = "80.10";
    } else if (change == "new date") {
        texts.timestamp = at(10);
    }
    QVERIFY(modify(kind, stored("D-1", kind), chosen, changed, amount, texts));
    VORNDAL_VERIFY_BALANCES();
    // The change must have written something, or the return trip would prove nothing.
    QVERIFY(valuesDump(m_path) != before);

    // D-0 was posted exactly as D-1 was, so its texts stand for D-1's original ones. Day 5 undoes
    // the new date.
    Change back = kept(stored("D-0", kind));
    back.timestamp = at(5);
    // The original lines, ledger and amount are handed back.
    QVERIFY(modify(kind, stored("D-1", kind), ledger, lines, "235", back));
    VORNDAL_VERIFY_BALANCES();
    // Every row value, balance, total and lot must match the values dump taken before the change.
    QCOMPARE(valuesDump(m_path), before);
}

VORNDAL_TEST_MAIN_CORE(TestModification)
#include "tst_modification.moc"
