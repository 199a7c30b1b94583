// Reads inside a posting or a modification whose result decides what is
// written: when one fails, nothing is written and the posting says why.

#include "BrokenRead.h"
#include "ModificationTestSupport.h"

using namespace PostingTest;
using namespace ModificationTest;

namespace {

const QStringList ALL_KINDS = SALE_KINDS + MODIFIABLE_KINDS;

} // namespace

class TestPostingReads : public ModificationYearTest
{
    Q_OBJECT

private slots:
    void init();

    void aLineWhoseUnitIsNotReadIsNotStored_data();
    void aLineWhoseUnitIsNotReadIsNotStored();
    void aSaleWithLinesNotReadIsNotRedated_data();
    void aSaleWithLinesNotReadIsNotRedated();
    void aCustomerNotReadIsNotStoredAgain();

private:
    // Breaks the read, runs the posting, mends the read; the posting must
    // have stored nothing, said why, and left every row as it was.
    void expectNothingStored(const BrokenRead &broken, const std::function<PostedDocument()> &posting);
};

void TestPostingReads::init()
{
    TestSupport::clearSettings();
    openYear();
}

void TestPostingReads::expectNothingStored(const BrokenRead &broken,
                                           const std::function<PostedDocument()> &posting)
{
    const QString before = DatabaseProbe::dump(m_path);
    QVERIFY(broken.breakIn(m_path));
    const PostedDocument posted = posting();
    QVERIFY(broken.mendIn(m_path));
    QVERIFY2(!posted.stored(), "stored although a read it depends on failed");
    QVERIFY2(posted.refusal.contains(QLatin1String("could not be read")), qPrintable(posted.refusal));
    QCOMPARE(DatabaseProbe::dump(m_path), before);
}

void TestPostingReads::aLineWhoseUnitIsNotReadIsNotStored_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("modification");
    for (const QString &kind : ALL_KINDS) {
        QTest::newRow(qPrintable(kind + QStringLiteral(" posted"))) << kind << false;
        QTest::newRow(qPrintable(kind + QStringLiteral(" modified"))) << kind << true;
    }
}

// A unit that cannot be read looks like no unit: the line would be stored
// without one.
void TestPostingReads::aLineWhoseUnitIsNotReadIsNotStored()
{
    QFETCH(QString, kind);
    QFETCH(bool, modification);
    const LedgerDelegate party = ledgerFor(kind);
    if (modification)
        QVERIFY(post(kind, party, {Fixtures::itemLine(m_soap, "2", "90")}, "D-1", at(5)).stored());
    const QList<TransactionItemDelegate> lines = {Fixtures::itemLine(m_soap, "1", "45")};
    QVERIFY(!lines.first().unitName.isEmpty());
    expectNothingStored(BrokenRead::tableGone(Table::UNITS), [&]() {
        return modification ? modify(kind, stored("D-1", kind), party, lines, "45")
                            : post(kind, party, lines, "D-2", at(6), "45");
    });
}

void TestPostingReads::aSaleWithLinesNotReadIsNotRedated_data()
{
    QTest::addColumn<QString>("kind");
    for (const QString &kind : SALE_KINDS)
        QTest::newRow(qPrintable(kind)) << kind;
}

// A screen opened the bill before another added OIL to it. Moved to a new
// date, the bill takes every line along, OIL too; when OIL's line cannot
// be read, it would be left at the old date under a bill of the new one.
void TestPostingReads::aSaleWithLinesNotReadIsNotRedated()
{
    QFETCH(QString, kind);
    const LedgerDelegate party = ledgerFor(kind);
    const QList<TransactionItemDelegate> soap = {Fixtures::itemLine(m_soap, "1", "45")};
    QVERIFY(post(kind, party, soap, "S-1", at(5), "45").stored());
    const StoredDocument openedBefore = stored("S-1", kind);
    QVERIFY(modify(kind, openedBefore, party, soap + QList<TransactionItemDelegate>{Fixtures::itemLine(m_oil, "1", "120")},
                   "165")
                .stored());
    QCOMPARE(stored("S-1", kind).lines.size(), 2);
    Change redated;
    redated.timestamp = at(9);
    expectNothingStored(BrokenRead::rowsUnreadable(Table::STOCK_TRANSACTIONS,
                                                       QStringLiteral("ITEM_ID = %1").arg(m_oil.item.ID),
                                                       Column::ENTRY_NO),
                        [&]() { return modify(kind, openedBefore, party, soap, "45", redated); });
}

// The bill's own customer row is updated when the mobile number typed is
// its own; a customer that cannot be read would look like none, and a
// second row of the same customer would be stored with the bill.
void TestPostingReads::aCustomerNotReadIsNotStoredAgain()
{
    CustomerDelegate anu;
    anu.CUSTOMER_NAME = QStringLiteral("ANU");
    anu.MOBILE = QStringLiteral("9000000001");
    const QList<TransactionItemDelegate> soap = {Fixtures::itemLine(m_soap, "1", "45")};
    QVERIFY(Transaction::instance()
                ->postRetailSale(soap, "45", "6.86", "3.43", "3.43", "R-1", -1, at(5), "r", TaxMode::INCLUSIVE, anu)
                .stored());
    const StoredDocument document = stored("R-1", TransactionType::RETAIL_SALE);
    QVERIFY(document.bill.CUSTOMER_ID > 0);
    anu.ADDRESS = QStringLiteral("14, MG Road");
    const BrokenRead customerRow = BrokenRead::rowsUnreadable(
        Table::CUSTOMERS_DETAILS, QStringLiteral("ID = %1").arg(document.bill.CUSTOMER_ID), Column::MOBILE);
    expectNothingStored(customerRow, [&]() {
        return Transaction::instance()->modifySale(document.lines, document.bill, ledger(1), soap, "45", "6.86", "r",
                                                   document.bill.TIMESTAMP, anu);
    });
}

VORNDAL_TEST_MAIN_CORE(TestPostingReads)
#include "tst_postingreads.moc"
