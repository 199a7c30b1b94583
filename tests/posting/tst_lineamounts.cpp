// Line amounts and totals below zero, refused by the posting whatever
// screen or caller hands them over: new documents of every kind, their
// modifications and a line added alone.

#include "Logger.h"
#include "ModificationTestSupport.h"
#include "TransactionGuard.h"

using namespace PostingTest;
using namespace ModificationTest;

namespace {

const QStringList ALL_KINDS = SALE_KINDS + MODIFIABLE_KINDS;

} // namespace

// SOAP (barcode 8901001) sells at 45.00 and OIL at 120.00. D-1 of each kind
// is stored first (SOAP 2 for 90.00); the document then posted, changed or
// added to carries SOAP at the amount of the case.
class TestLineAmounts : public ModificationYearTest
{
    Q_OBJECT

private slots:
    void init();
    void lineAmounts_data();
    void lineAmounts();
    void totals_data();
    void totals();

private:
    void storeFirst(const QString &kind);
    Outcome apply(const QString &kind, const QString &road, const QList<TransactionItemDelegate> &lines,
                  const QString &total, const QString &gst = QStringLiteral("10"));
};

void TestLineAmounts::init()
{
    TestSupport::clearSettings();
    openYear();
    QVERIFY(DatabaseProbe::exec(
        m_path, QStringLiteral("UPDATE ITEMS_STOCK SET BARCODE = '8901001' WHERE ID = %1").arg(m_soap.stock.ID)));
}

void TestLineAmounts::storeFirst(const QString &kind)
{
    QVERIFY(post(kind, ledgerFor(kind), {Fixtures::itemLine(m_soap, "2", "90.00")}, "D-1", at(3), "90.00"));
}

// "new" posts D-2, "modified" saves D-1 again with the lines, "line added"
// writes the last line into D-1 inside a transaction of the caller's.
Outcome TestLineAmounts::apply(const QString &kind, const QString &road, const QList<TransactionItemDelegate> &lines,
                               const QString &total, const QString &gst)
{
    const LedgerDelegate party = ledgerFor(kind);
    if (road == "new" && SALE_KINDS.contains(kind)) {
        const Money::GstSplit split = Money::splitGst(Money::parsePaise(gst));
        const QString cgst = Money::fromPaise(split.cgst);
        const QString sgst = Money::fromPaise(split.sgst);
        Transaction *t = Transaction::instance();
        return outcomeOf(kind == TransactionType::RETAIL_SALE
                             ? t->postRetailSale(lines, total, gst, cgst, sgst, "D-2", 3, at(4), "r",
                                                 TaxMode::INCLUSIVE)
                             : t->postWholeSale(party, lines, total, gst, cgst, sgst, "D-2", "r", at(4),
                                                TaxMode::EXCLUSIVE));
    }
    if (road == "new")
        return outcomeOf(post(kind, party, lines, "D-2", at(4), total));
    if (road == "modified") {
        Change change;
        change.gst = gst;
        return outcomeOf(modify(kind, stored("D-1", kind), party, lines, total, change));
    }
    TransactionGuard guard;
    const bool done = guard.isActive()
                      && Transaction::instance()->addNewItemInModify(kind, party, lines.last(), "D-1", at(3))
                      && guard.commit();
    return {done, QString()};
}

void TestLineAmounts::lineAmounts_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("road");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<bool>("refused");
    for (const QString &kind : ALL_KINDS) {
        for (const QString &road : {QStringLiteral("new"), QStringLiteral("modified"), QStringLiteral("line added")}) {
            // SOAP 1 at 45.00 less 150 %.
            QTest::newRow(qPrintable(QStringLiteral("%1 %2, -22.50").arg(kind, road)))
                << kind << road << "-22.50" << true;
            QTest::newRow(qPrintable(QStringLiteral("%1 %2, one paisa below zero").arg(kind, road)))
                << kind << road << "-0.01" << true;
            // Less 100 %: the goods move for nothing.
            QTest::newRow(qPrintable(QStringLiteral("%1 %2, 0.00").arg(kind, road)))
                << kind << road << "0.00" << false;
        }
    }
}

// The line below zero comes after a good one: nothing of either may stay.
void TestLineAmounts::lineAmounts()
{
    QFETCH(QString, kind);
    QFETCH(QString, road);
    QFETCH(QString, amount);
    QFETCH(bool, refused);
    storeFirst(kind);
    TransactionItemDelegate line = Fixtures::itemLine(m_soap, "1", amount);
    line.discount1 = refused ? "150" : "100";
    const QString before = DatabaseProbe::dump(m_path);
    const Outcome outcome = apply(kind, road, {Fixtures::itemLine(m_oil, "1", "120.00"), line}, "120.00");
    if (!refused) {
        QVERIFY2(outcome.done, qPrintable(outcome.refusal));
        const QString entryNo = road == "new" ? QStringLiteral("D-2") : QStringLiteral("D-1");
        QCOMPARE(DatabaseProbe::value(m_path, QStringLiteral("SELECT AMOUNT FROM STOCK_TRANSACTIONS WHERE ENTRY_NO = "
                                                             "'%1' AND STOCK_ID = %2 AND ABS(STOCK_COUNT) = 1")
                                                  .arg(entryNo)
                                                  .arg(m_soap.stock.ID))
                     .toString(),
                 QStringLiteral("0.00"));
        VORNDAL_VERIFY_BALANCES();
        return;
    }
    QVERIFY(!outcome.done);
    const QString reason = QStringLiteral("SOAP (barcode 8901001): the line amount %1 is below zero").arg(amount);
    if (road != "line added")
        QCOMPARE(outcome.refusal, reason);
    // The log keeps the row IDs the operator never sees.
    QCOMPARE(lastRefusalLogged(), QStringLiteral("Refused: %1 (item %2, lot %3, quantity 1, amount %4)")
                                      .arg(reason)
                                      .arg(m_soap.item.ID)
                                      .arg(m_soap.stock.ID)
                                      .arg(amount));
    QCOMPARE(DatabaseProbe::dump(m_path), before);
    VORNDAL_VERIFY_BALANCES();
}

void TestLineAmounts::totals_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("road");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("gst");
    QTest::addColumn<QString>("reason");
    for (const QString &kind : ALL_KINDS) {
        for (const QString &road : {QStringLiteral("new"), QStringLiteral("modified")}) {
            QTest::newRow(qPrintable(QStringLiteral("%1 %2, total below zero").arg(kind, road)))
                << kind << road << "-59.00" << "10" << "the total -59.00 is below zero";
        }
    }
    // Sold below what it was bought for: the GST left after the input tax
    // is below zero, and the bill is stored.
    for (const QString &kind : SALE_KINDS) {
        for (const QString &road : {QStringLiteral("new"), QStringLiteral("modified")})
            QTest::newRow(qPrintable(QStringLiteral("%1 %2, GST below zero").arg(kind, road)))
                << kind << road << "120.00" << "-9.00" << QString();
    }
}

// Every line is 0.00 or more.
void TestLineAmounts::totals()
{
    QFETCH(QString, kind);
    QFETCH(QString, road);
    QFETCH(QString, total);
    QFETCH(QString, gst);
    QFETCH(QString, reason);
    storeFirst(kind);
    const QString before = DatabaseProbe::dump(m_path);
    const Outcome outcome = apply(kind, road, {Fixtures::itemLine(m_oil, "1", "120.00")}, total, gst);
    VORNDAL_VERIFY_BALANCES();
    if (reason.isEmpty()) {
        QVERIFY2(outcome.done, qPrintable(outcome.refusal));
        QCOMPARE(DatabaseProbe::value(m_path, "SELECT AMOUNT FROM ACCOUNT_TRANSACTIONS WHERE LEDGER_ID = 2 AND "
                                              "ENTRY_NO = '" + QString(road == "new" ? "D-2" : "D-1") + "'")
                     .toString(),
                 gst);
        return;
    }
    QVERIFY(!outcome.done);
    QCOMPARE(outcome.refusal, reason);
    QCOMPARE(DatabaseProbe::dump(m_path), before);
}

VORNDAL_TEST_MAIN_CORE(TestLineAmounts)

#include "tst_lineamounts.moc"
