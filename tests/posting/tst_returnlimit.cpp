// A return gives back no more of a bill's lot than the bill gave less what
// its other returns gave back, on every road a return is stored: posted,
// modified, a line added alone.

#include "Logger.h"
#include "ModificationTestSupport.h"
#include "TransactionGuard.h"

using namespace PostingTest;
using namespace ModificationTest;

namespace {

QString billKindOf(const QString &returnKind)
{
    if (returnKind == TransactionType::PURCHASE_RETURN)
        return TransactionType::PURCHASE;
    return returnKind == TransactionType::RETAIL_SALE_RETURN ? TransactionType::RETAIL_SALE
                                                             : TransactionType::WHOLE_SALE;
}

void addKindColumn()
{
    QTest::addColumn<QString>("kind");
}

const QStringList RETURN_KINDS = {TransactionType::PURCHASE_RETURN, TransactionType::RETAIL_SALE_RETURN,
                                  TransactionType::WHOLE_SALE_RETURN};

} // namespace

// B-1 is a purchase from RAM TRADERS, a retail sale or a wholesale sale to
// SHOP, by the kind returned: SOAP (barcode 8901001) 5 and 2 free, and OIL
// 1. Its returns name it in their party number, on its ledger.
class TestReturnLimit : public ModificationYearTest
{
    Q_OBJECT

private slots:
    void init();
    void secondReturnOfAWholeLine_data();
    void secondReturnOfAWholeLine();
    void partialReturnsUpToTheBill_data();
    void partialReturnsUpToTheBill();
    void modifiedReturn_data();
    void modifiedReturn();
    void overReturnedBeforeMayBeLowered_data();
    void overReturnedBeforeMayBeLowered();
    void lineAddedToAReturn_data();
    void lineAddedToAReturn();

private:
    void storeBill(const QString &kind, const LedgerDelegate &party);
    // SOAP given back, paid and free, of lot A unless another is named.
    TransactionItemDelegate soapBack(int paid, int free, qint64 lot = 0) const;
    PostedDocument giveBack(const QString &kind, const QString &entryNo, const QString &partyNo,
                            const QList<TransactionItemDelegate> &lines,
                            const LedgerDelegate &party = LedgerDelegate());
    PostedDocument changeReturn(const QString &kind, const QString &entryNo,
                                const QList<TransactionItemDelegate> &lines);
    // The return is refused with the reason, and nothing of it is written.
    void verifyRefused(const PostedDocument &posted, const QString &before, const QString &reason);
};

void TestReturnLimit::init()
{
    TestSupport::clearSettings();
    openYear();
    QVERIFY(DatabaseProbe::exec(
        m_path, QStringLiteral("UPDATE ITEMS_STOCK SET BARCODE = '8901001' WHERE ID = %1").arg(m_soap.stock.ID)));
}

void TestReturnLimit::storeBill(const QString &kind, const LedgerDelegate &party)
{
    TransactionItemDelegate soap = Fixtures::itemLine(m_soap, "7", "225.00");
    soap.freeQuantity = "2";
    QVERIFY(post(billKindOf(kind), party, {soap, Fixtures::itemLine(m_oil, "1", "120.00")}, "B-1", at(3),
                 "345.00"));
}

TransactionItemDelegate TestReturnLimit::soapBack(int paid, int free, qint64 lot) const
{
    TransactionItemDelegate line =
        Fixtures::itemLine(m_soap, QString::number(paid + free), Money::fromPaise(4500 * paid), lot);
    line.freeQuantity = QString::number(free);
    return line;
}

PostedDocument TestReturnLimit::giveBack(const QString &kind, const QString &entryNo, const QString &partyNo,
                                         const QList<TransactionItemDelegate> &lines, const LedgerDelegate &party)
{
    const LedgerDelegate on = party.ID > 0 ? party : ledgerFor(kind);
    qint64 total = 0;
    for (const TransactionItemDelegate &line : lines)
        total += Money::parsePaise(line.amount);
    Transaction *t = Transaction::instance();
    if (kind == TransactionType::PURCHASE_RETURN)
        return t->postPurchaseReturn(on, lines, entryNo, partyNo, at(5), "03/06/2024", Money::fromPaise(total));
    const bool wholesale = kind == TransactionType::WHOLE_SALE_RETURN;
    return t->postSaleReturn(wholesale, on, lines, entryNo, partyNo, at(5), "03/06/2024", Money::fromPaise(total),
                             wholesale ? -1 : 3);
}

PostedDocument TestReturnLimit::changeReturn(const QString &kind, const QString &entryNo,
                                             const QList<TransactionItemDelegate> &lines)
{
    const StoredDocument document = stored(entryNo, kind);
    Change change;
    change.partyNo = document.bill.PARTY_NO;
    change.billDate = document.bill.BILL_DATE;
    qint64 total = 0;
    for (const TransactionItemDelegate &line : lines)
        total += Money::parsePaise(line.amount);
    return modify(kind, document, ledgerFor(kind), lines, Money::fromPaise(total), change);
}

void TestReturnLimit::verifyRefused(const PostedDocument &posted, const QString &before, const QString &reason)
{
    QVERIFY(!posted);
    QCOMPARE(posted.refusal, reason);
    const QString logged = lastRefusalLogged();
    // The log adds the row IDs behind it.
    QVERIFY2(logged.startsWith(QStringLiteral("Refused: %1 (item %2, lot %3, return ")
                                   .arg(reason)
                                   .arg(m_soap.item.ID)
                                   .arg(m_soap.stock.ID)),
             qPrintable(logged));
    QCOMPARE(DatabaseProbe::dump(m_path), before);
    VORNDAL_VERIFY_BALANCES();
}

void TestReturnLimit::secondReturnOfAWholeLine_data()
{
    addKindColumn();
    QTest::addColumn<QString>("partyNo");
    QTest::addColumn<QString>("what");
    QTest::addColumn<int>("paid");
    QTest::addColumn<int>("free");
    QTest::addColumn<QString>("reason");
    for (const QString &kind : RETURN_KINDS) {
        QTest::newRow(qPrintable(kind + ", one more piece"))
            << kind << "B-1" << "soap" << 1 << 0 << "SOAP (barcode 8901001): B-1 has 0 left to return, 1 asked";
        QTest::newRow(qPrintable(kind + ", one more free piece"))
            << kind << "B-1" << "soap" << 0 << 1
            << "SOAP (barcode 8901001): B-1 has 0 free left to return, 1 free asked";
        QTest::newRow(qPrintable(kind + ", the whole line again"))
            << kind << "B-1" << "soap" << 5 << 2 << "SOAP (barcode 8901001): B-1 has 0 left to return, 5 asked";
        // Not B-1's goods: no bill named, a lot B-1 never had, another bill
        // whose number begins alike, the number on another ledger.
        QTest::newRow(qPrintable(kind + ", no party number")) << kind << "" << "soap" << 9 << 0 << QString();
        QTest::newRow(qPrintable(kind + ", no such bill")) << kind << "B-9" << "soap" << 9 << 0 << QString();
        QTest::newRow(qPrintable(kind + ", a lot the bill does not hold"))
            << kind << "B-1" << "lot B" << 9 << 0 << QString();
        QTest::newRow(qPrintable(kind + ", B-10, whose number begins with B-1's"))
            << kind << "B-10" << "soap" << 9 << 0 << QString();
        if (kind != TransactionType::RETAIL_SALE_RETURN)
            QTest::newRow(qPrintable(kind + ", the number of another party's bill"))
                << kind << "B-1" << "elsewhere" << 9 << 0 << QString();
    }
}

// Two screens picked B-1 before either saved: the first gives back the
// whole SOAP line. B-10 is another bill of the ledger, of SOAP 9.
void TestReturnLimit::secondReturnOfAWholeLine()
{
    QFETCH(QString, kind);
    QFETCH(QString, partyNo);
    QFETCH(QString, what);
    QFETCH(int, paid);
    QFETCH(int, free);
    QFETCH(QString, reason);
    storeBill(kind, ledgerFor(kind));
    QVERIFY(post(billKindOf(kind), ledgerFor(kind), {Fixtures::itemLine(m_soap, "9", "405.00")}, "B-10", at(3),
                 "405.00"));
    QVERIFY(giveBack(kind, "R-1", "B-1", {soapBack(5, 2)}));
    LedgerDelegate party;
    if (what == "elsewhere")
        party = kind == TransactionType::PURCHASE_RETURN
                    ? Fixtures::makeLedger("SHYAM TRADERS", LedgerGroupName::SUNDRY_CREDITORS)
                    : m_other;
    const QString before = DatabaseProbe::dump(m_path);
    const PostedDocument posted =
        giveBack(kind, "R-2", partyNo,
                 {Fixtures::itemLine(m_oil, "1", "120.00"), soapBack(paid, free, what == "lot B" ? m_soapB.ID : 0)},
                 party);
    if (!reason.isEmpty()) {
        verifyRefused(posted, before, reason);
        return;
    }
    QVERIFY2(posted, qPrintable(posted.refusal));
    QCOMPARE(DatabaseProbe::value(m_path, "SELECT PARTY_NO || ':' || ABS(CAST(s.STOCK_COUNT AS INTEGER)) FROM "
                                          "ACCOUNT_TRANSACTIONS a JOIN STOCK_TRANSACTIONS s ON s.ENTRY_NO = "
                                          "a.ENTRY_NO AND s.TRANSACTION_TYPE = a.TRANSACTION_TYPE WHERE a.ENTRY_NO = "
                                          "'R-2' AND s.ITEM_ID = "
                                          + QString::number(m_soap.item.ID))
                 .toString(),
             partyNo + QStringLiteral(":9"));
    VORNDAL_VERIFY_BALANCES();
}

void TestReturnLimit::partialReturnsUpToTheBill_data()
{
    addKindColumn();
    for (const QString &kind : RETURN_KINDS)
        QTest::newRow(qPrintable(kind)) << kind;
}

// 2 + 1 free and 3 + 1 free add up to the line; OIL was never returned and
// may still go back.
void TestReturnLimit::partialReturnsUpToTheBill()
{
    QFETCH(QString, kind);
    storeBill(kind, ledgerFor(kind));
    QVERIFY(giveBack(kind, "R-1", "B-1", {soapBack(2, 1)}));
    const PostedDocument second =
        giveBack(kind, "R-2", "B-1", {soapBack(3, 1), Fixtures::itemLine(m_oil, "1", "120.00")});
    QVERIFY2(second, qPrintable(second.refusal));
    const QString before = DatabaseProbe::dump(m_path);
    verifyRefused(giveBack(kind, "R-3", "B-1", {soapBack(1, 0)}), before,
                  "SOAP (barcode 8901001): B-1 has 0 left to return, 1 asked");
    VORNDAL_VERIFY_BALANCES();
}

void TestReturnLimit::modifiedReturn_data()
{
    addKindColumn();
    QTest::addColumn<int>("paid");
    QTest::addColumn<int>("free");
    QTest::addColumn<QString>("reason");
    for (const QString &kind : RETURN_KINDS) {
        QTest::newRow(qPrintable(kind + ", raised beyond the bill"))
            << kind << 4 << 1 << "SOAP (barcode 8901001): B-1 has 3 left to return, 4 asked";
        QTest::newRow(qPrintable(kind + ", free raised beyond the bill"))
            << kind << 3 << 2 << "SOAP (barcode 8901001): B-1 has 1 free left to return, 2 free asked";
        QTest::newRow(qPrintable(kind + ", raised to what is left")) << kind << 3 << 1 << QString();
        QTest::newRow(qPrintable(kind + ", lowered")) << kind << 1 << 0 << QString();
        QTest::newRow(qPrintable(kind + ", kept")) << kind << 2 << 1 << QString();
    }
}

// R-1 gave back 2 + 1 free, R-2 2 + 1 free: a change of R-1 counts R-2, not
// what R-1 gave back before.
void TestReturnLimit::modifiedReturn()
{
    QFETCH(QString, kind);
    QFETCH(int, paid);
    QFETCH(int, free);
    QFETCH(QString, reason);
    storeBill(kind, ledgerFor(kind));
    QVERIFY(giveBack(kind, "R-1", "B-1", {soapBack(2, 1)}));
    QVERIFY(giveBack(kind, "R-2", "B-1", {soapBack(2, 1)}));
    const QString before = DatabaseProbe::dump(m_path);
    const PostedDocument changed = changeReturn(kind, "R-1", {soapBack(paid, free)});
    if (!reason.isEmpty()) {
        verifyRefused(changed, before, reason);
        return;
    }
    QVERIFY2(changed, qPrintable(changed.refusal));
    QCOMPARE(DatabaseProbe::value(m_path, "SELECT ABS(CAST(STOCK_COUNT AS INTEGER)) || ':' || FREE_DISCOUNT FROM "
                                          "STOCK_TRANSACTIONS WHERE ENTRY_NO = 'R-1'")
                 .toString(),
             QStringLiteral("%1:%2").arg(paid + free).arg(free));
    VORNDAL_VERIFY_BALANCES();
}

void TestReturnLimit::overReturnedBeforeMayBeLowered_data()
{
    addKindColumn();
    QTest::addColumn<int>("paid");
    QTest::addColumn<QString>("reason");
    for (const QString &kind : RETURN_KINDS) {
        QTest::newRow(qPrintable(kind + ", kept")) << kind << 3 << QString();
        QTest::newRow(qPrintable(kind + ", lowered, still beyond")) << kind << 2 << QString();
        QTest::newRow(qPrintable(kind + ", raised"))
            << kind << 4 << "SOAP (barcode 8901001): B-1 has 0 left to return, 4 asked";
    }
}

// A year file from before the limit: R-1 gave back B-1's 5 SOAP and R-2
// another 3 of them.
void TestReturnLimit::overReturnedBeforeMayBeLowered()
{
    QFETCH(QString, kind);
    QFETCH(int, paid);
    QFETCH(QString, reason);
    storeBill(kind, ledgerFor(kind));
    QVERIFY(giveBack(kind, "R-1", "B-1", {soapBack(5, 0)}));
    QVERIFY(giveBack(kind, "R-2", "", {soapBack(3, 0)}));
    QVERIFY(DatabaseProbe::exec(m_path, "UPDATE ACCOUNT_TRANSACTIONS SET PARTY_NO = 'B-1' WHERE ENTRY_NO = 'R-2'"));
    const QString before = DatabaseProbe::dump(m_path);
    const PostedDocument changed = changeReturn(kind, "R-2", {soapBack(paid, 0)});
    if (!reason.isEmpty()) {
        verifyRefused(changed, before, reason);
        return;
    }
    QVERIFY2(changed, qPrintable(changed.refusal));
    VORNDAL_VERIFY_BALANCES();
}

void TestReturnLimit::lineAddedToAReturn_data()
{
    addKindColumn();
    QTest::addColumn<int>("paid");
    QTest::addColumn<bool>("refused");
    for (const QString &kind : RETURN_KINDS) {
        QTest::newRow(qPrintable(kind + ", up to the bill")) << kind << 1 << false;
        QTest::newRow(qPrintable(kind + ", beyond it")) << kind << 2 << true;
    }
}

// R-1 gave back 4 SOAP; a line added to it alone, in the caller's
// transaction.
void TestReturnLimit::lineAddedToAReturn()
{
    QFETCH(QString, kind);
    QFETCH(int, paid);
    QFETCH(bool, refused);
    storeBill(kind, ledgerFor(kind));
    QVERIFY(giveBack(kind, "R-1", "B-1", {soapBack(4, 0)}));
    const QString before = DatabaseProbe::dump(m_path);
    const bool added = [&] {
        TransactionGuard guard;
        return guard.isActive()
               && Transaction::instance()->addNewItemInModify(kind, ledgerFor(kind), soapBack(paid, 0), "R-1", at(5))
               && guard.commit();
    }();
    QCOMPARE(added, !refused);
    if (refused) {
        QVERIFY(lastRefusalLogged().startsWith(
            QStringLiteral("Refused: SOAP (barcode 8901001): B-1 has 5 left to return, 6 asked (")));
        QCOMPARE(DatabaseProbe::dump(m_path), before);
    }
    VORNDAL_VERIFY_BALANCES();
}

VORNDAL_TEST_MAIN_CORE(TestReturnLimit)

#include "tst_returnlimit.moc"
