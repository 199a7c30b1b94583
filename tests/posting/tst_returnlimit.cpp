// What is given back is held to what was given, on every road: a return
// posted, modified or given a line alone gives back no more than its bill
// (a purchase return: its supplier's purchases) has left; a bill changed
// keeps what its returns gave back, and its party while a return names it.

#include "DBLedger.h"
#include "Logger.h"
#include "ModificationTestSupport.h"
#include "TransactionGuard.h"

using namespace PostingTest;
using namespace ModificationTest;

namespace {

// Maps a return kind to the kind of bill it gives back against. Only PURCHASE_RETURN and
// RETAIL_SALE_RETURN are tested by name, so WHOLE_SALE_RETURN and any other string both give
// WHOLE_SALE.
QString billKindOf(const QString &returnKind)
{
    if (returnKind == TransactionType::PURCHASE_RETURN)
        return TransactionType::PURCHASE;
    return returnKind == TransactionType::RETAIL_SALE_RETURN ? TransactionType::RETAIL_SALE
                                                             : TransactionType::WHOLE_SALE;
}

// The reverse of billKindOf, with the same fall-through: any kind other than PURCHASE or
// RETAIL_SALE gives WHOLE_SALE_RETURN.
QString returnKindOf(const QString &billKind)
{
    if (billKind == TransactionType::PURCHASE)
        return TransactionType::PURCHASE_RETURN;
    return billKind == TransactionType::RETAIL_SALE ? TransactionType::RETAIL_SALE_RETURN
                                                    : TransactionType::WHOLE_SALE_RETURN;
}

// Every table that runs per kind starts with this column, so QFETCH(QString, kind) in the test
// slot finds it under the same name.
void addKindColumn()
{
    QTest::addColumn<QString>("kind");
}

// Most tables add their rows once for each of these, so each case is checked for a purchase
// return, a retail sale return and a wholesale sale return.
const QStringList RETURN_KINDS = {TransactionType::PURCHASE_RETURN, TransactionType::RETAIL_SALE_RETURN,
                                  TransactionType::WHOLE_SALE_RETURN};
// Only billKeepsWhatWasReturned walks the bills themselves; each bill kind is paired with its
// return through returnKindOf.
const QStringList BILL_KINDS = {TransactionType::PURCHASE, TransactionType::RETAIL_SALE,
                                TransactionType::WHOLE_SALE};

// The label refusals give SOAP by, matching the barcode init writes to its stock row; refusals
// about other SOAP rows may name it another way.
const QString SOAP = QStringLiteral("SOAP (barcode 8901001)");

// The count as a refusal prints it: counted(1, true) gives "1 free", counted(5, false) gives "5".
QString counted(int count, bool free)
{
    return free ? QStringLiteral("%1 free").arg(count) : QString::number(count);
}

// A return's refusal: a sale return's bill has too little left, a purchase
// return's supplier.
QString leftReason(const QString &kind, const QString &billNo, int left, int asked, bool free = false,
                   const QString &supplier = QStringLiteral("RAM TRADERS"))
{
    // A purchase return names the supplier and ignores billNo, so the tables pass "" for it.
    // leftReason(PURCHASE_RETURN, "", 10, 11) gives "SOAP (barcode 8901001): the purchases from
    // RAM TRADERS have 10 left to return, 11 asked"; a sale return instead reads "B-1 has 0 left
    // to return, 5 asked".
    const QString holder = kind == TransactionType::PURCHASE_RETURN
                               ? QStringLiteral("the purchases from %1 have").arg(supplier)
                               : QStringLiteral("%1 has").arg(billNo);
    return QStringLiteral("%1: %2 %3 left to return, %4 asked")
        .arg(SOAP, holder, counted(left, free), counted(asked, free));
}

// A changed bill's refusal.
QString keepReason(const QString &billKind, int kept, int returned, bool free = false)
{
    // A purchase compares all of RAM TRADERS' purchases with all returns to RAM TRADERS; a sale
    // compares B-1 with its own returns. keepReason(RETAIL_SALE, 2, 3) gives "SOAP (barcode
    // 8901001): B-1 would keep 2 while its returns gave back 3".
    if (billKind == TransactionType::PURCHASE)
        return QStringLiteral("%1: the purchases from RAM TRADERS would keep %2 while the returns to RAM TRADERS "
                              "gave back %3")
            .arg(SOAP, counted(kept, free), counted(returned, free));
    return QStringLiteral("%1: B-1 would keep %2 while its returns gave back %3")
        .arg(SOAP, counted(kept, free), counted(returned, free));
}

} // namespace

// B-1 is a purchase from RAM TRADERS, a retail sale or a wholesale sale to
// SHOP, by the kind: SOAP (barcode 8901001) 5 and 2 free, and OIL 1. Its
// returns name it in their party number.
class TestReturnLimit : public ModificationYearTest
{
    Q_OBJECT

private slots:
    void init();
    // Each _data slot builds the table that its namesake reads with QFETCH, and QtTest runs the
    // test slot once per row, after init.
    void returnHeldToItsBillOrSupplier_data();
    void returnHeldToItsBillOrSupplier();
    void partialReturnsUpToTheBill_data();
    void partialReturnsUpToTheBill();
    void modifiedReturn_data();
    void modifiedReturn();
    void overReturnedBeforeMayBeLowered_data();
    void overReturnedBeforeMayBeLowered();
    void lineAddedToAReturn_data();
    void lineAddedToAReturn();
    void purchaseReturnFromSeveralBills_data();
    void purchaseReturnFromSeveralBills();
    void saleReturnHeldToItsBillOnWhateverParty_data();
    void saleReturnHeldToItsBillOnWhateverParty();
    void billKeepsWhatWasReturned_data();
    void billKeepsWhatWasReturned();

private:
    // Posts B-1 or another number given: SOAP 5 paid plus 2 free and OIL 1.
    void storeBill(const QString &billKind, const LedgerDelegate &party, const QString &number = "B-1");
    // SOAP given back, paid and free, of lot A unless another is named.
    TransactionItemDelegate soapBack(int paid, int free, qint64 lot = 0) const;
    // A party with no positive ID means the kind's usual ledger from ledgerFor; passing one tries
    // the return on another party.
    PostedDocument giveBack(const QString &kind, const QString &entryNo, const QString &partyNo,
                            const QList<TransactionItemDelegate> &lines,
                            const LedgerDelegate &party = LedgerDelegate());
    // Rewrites a stored return's lines, keeping its party, party number and bill date.
    PostedDocument changeReturn(const QString &kind, const QString &entryNo,
                                const QList<TransactionItemDelegate> &lines);
    // Rewrites B-1's lines and may put it on another party, which is how a move is tried.
    PostedDocument changeBill(const QString &billKind, const QList<TransactionItemDelegate> &lines,
                              const LedgerDelegate &party);
    // Refused with the reason, logged with its row IDs, and nothing written.
    void verifyRefused(const PostedDocument &posted, const QString &before, const QString &reason);
    // An empty reason means the row expects the document to go through.
    void verifyOutcome(const PostedDocument &posted, const QString &before, const QString &reason);

    // A second supplier, made again in each init, for returns and moves that must not count RAM
    // TRADERS' purchases.
    LedgerDelegate m_shyam;
};

// Runs before every row, so each row builds its bills and returns from the start and its dump
// before any change holds only what that row posted.
void TestReturnLimit::init()
{
    TestSupport::clearSettings();
    openYear();
    m_shyam = Fixtures::makeLedger("SHYAM TRADERS", LedgerGroupName::SUNDRY_CREDITORS);
    // Writes the barcode straight into SOAP's stock row, so refusals about lot A carry the label
    // in SOAP.
    QVERIFY(DatabaseProbe::exec(
        m_path, QStringLiteral("UPDATE ITEMS_STOCK SET BARCODE = '8901001' WHERE ID = %1").arg(m_soap.stock.ID)));
}

void TestReturnLimit::storeBill(const QString &billKind, const LedgerDelegate &party, const QString &number)
{
    // Quantity 7 with 2 free is 5 paid at 45.00, which is 225.00; with OIL at 120.00 the bill
    // totals 345.00. It is dated at(3), before the returns at at(5).
    TransactionItemDelegate soap = Fixtures::itemLine(m_soap, "7", "225.00");
    soap.freeQuantity = "2";
    QVERIFY(post(billKind, party, {soap, Fixtures::itemLine(m_oil, "1", "120.00")}, number, at(3), "345.00"));
}

TransactionItemDelegate TestReturnLimit::soapBack(int paid, int free, qint64 lot) const
{
    // The quantity holds paid and free together and only paid pieces are charged at 45.00:
    // soapBack(3, 1) gives quantity "4", free "1", amount 135.00.
    TransactionItemDelegate line =
        Fixtures::itemLine(m_soap, QString::number(paid + free), Money::fromPaise(4500 * paid), lot);
    line.freeQuantity = QString::number(free);
    return line;
}

PostedDocument TestReturnLimit::giveBack(const QString &kind, const QString &entryNo, const QString &partyNo,
                                         const QList<TransactionItemDelegate> &lines, const LedgerDelegate &party)
{
    const LedgerDelegate on = party.ID > 0 ? party : ledgerFor(kind);
    // The total is summed from the lines, so the posted total always matches them and no refusal
    // can come from a total that differs.
    qint64 total = 0;
    for (const TransactionItemDelegate &line : lines)
        total += Money::parsePaise(line.amount);
    Transaction *t = Transaction::instance();
    // Purchase returns and sale returns post through different calls; a sale return picks retail
    // or wholesale by a flag, with one trailing argument differing between the two.
    if (kind == TransactionType::PURCHASE_RETURN)
        return t->postPurchaseReturn(on, lines, entryNo, partyNo, at(5), "03/06/2024", Money::fromPaise(total));
    const bool wholesale = kind == TransactionType::WHOLE_SALE_RETURN;
    return t->postSaleReturn(wholesale, on, lines, entryNo, partyNo, at(5), "03/06/2024", Money::fromPaise(total),
                             wholesale ? -1 : 3);
}

PostedDocument TestReturnLimit::changeReturn(const QString &kind, const QString &entryNo,
                                             const QList<TransactionItemDelegate> &lines)
{
    // Reads the stored return first, so its party number and bill date go into the change
    // unaltered and only the lines differ.
    const StoredDocument document = stored(entryNo, kind);
    Change change;
    change.partyNo = document.bill.PARTY_NO;
    change.billDate = document.bill.BILL_DATE;
    qint64 total = 0;
    for (const TransactionItemDelegate &line : lines)
        total += Money::parsePaise(line.amount);
    // The ledger is looked up from the stored LEDGER_ID, so the changed return stays on the party
    // it was posted to.
    return modify(kind, document, DBLedger::instance()->ledgerById(document.bill.LEDGER_ID), lines,
                  Money::fromPaise(total), change);
}

PostedDocument TestReturnLimit::changeBill(const QString &billKind, const QList<TransactionItemDelegate> &lines,
                                           const LedgerDelegate &party)
{
    qint64 total = 0;
    for (const TransactionItemDelegate &line : lines)
        total += Money::parsePaise(line.amount);
    // Always changes B-1 of that kind.
    return modify(billKind, stored("B-1", billKind), party, lines, Money::fromPaise(total));
}

void TestReturnLimit::verifyRefused(const PostedDocument &posted, const QString &before, const QString &reason)
{
    // A refused post reads false and carries its refusal text, which must equal the reason
    // exactly.
    QVERIFY(!posted);
    QCOMPARE(posted.refusal, reason);
    const QString logged = lastRefusalLogged();
    // The log adds the row IDs behind it.
    QVERIFY2(logged.startsWith(QStringLiteral("Refused: %1 (").arg(reason)), qPrintable(logged));
    // The whole database dump must equal the one taken before the attempt, so a refusal that still
    // wrote a row fails here.
    QCOMPARE(DatabaseProbe::dump(m_path), before);
    VORNDAL_VERIFY_BALANCES();
}

void TestReturnLimit::verifyOutcome(const PostedDocument &posted, const QString &before, const QString &reason)
{
    // A refusal expected is checked in full by verifyRefused; a success is checked only for going
    // through and for balances, and the calling test adds its own checks on the stored rows.
    if (!reason.isEmpty()) {
        verifyRefused(posted, before, reason);
        return;
    }
    QVERIFY2(posted, qPrintable(posted.refusal));
    VORNDAL_VERIFY_BALANCES();
}

void TestReturnLimit::returnHeldToItsBillOrSupplier_data()
{
    addKindColumn();
    QTest::addColumn<QString>("partyNo");
    QTest::addColumn<QString>("what");
    QTest::addColumn<int>("paid");
    QTest::addColumn<int>("free");
    QTest::addColumn<QString>("reason");
    // R-1 has already given back B-1's whole SOAP line, so on lot A B-1 has 0 left; the rows then
    // try R-2 against B-1 and against other party numbers.
    for (const QString &kind : RETURN_KINDS) {
        const bool purchase = kind == TransactionType::PURCHASE_RETURN;
        QTest::newRow(qPrintable(kind + ", one more piece"))
            << kind << "B-1" << "lot A" << 1 << 0 << leftReason(kind, "B-1", 0, 1);
        QTest::newRow(qPrintable(kind + ", one more free piece"))
            << kind << "B-1" << "lot A" << 0 << 1 << leftReason(kind, "B-1", 0, 1, true);
        QTest::newRow(qPrintable(kind + ", the whole line again"))
            << kind << "B-1" << "lot A" << 5 << 2 << leftReason(kind, "B-1", 0, 5);
        // A return naming no bill, or a bill that does not exist, is not held: 9 pieces go
        // through.
        QTest::newRow(qPrintable(kind + ", no party number")) << kind << "" << "lot A" << 9 << 0 << QString();
        QTest::newRow(qPrintable(kind + ", no such bill")) << kind << "B-9" << "lot A" << 9 << 0 << QString();
        // B-10 bought or sold 9 of lot B and none of lot A: its number
        // begins with B-1's.
        QTest::newRow(qPrintable(kind + ", lot A against B-10"))
            << kind << "B-10" << "lot A" << 9 << 0 << (purchase ? leftReason(kind, "B-10", 0, 9) : QString());
        // Against B-1 a purchase return of 9 of lot B fits, since RAM TRADERS bought 9 of lot B on
        // B-10; 10 is one more than that and is refused for a purchase, under the label SOAP (MRP
        // 50.00). Sale returns pass in both rows.
        QTest::newRow(qPrintable(kind + ", a lot B-1 never had"))
            << kind << "B-1" << "lot B" << 9 << 0 << QString();
        QTest::newRow(qPrintable(kind + ", more of it than B-10 had"))
            << kind << "B-1" << "lot B" << 10 << 0
            << (purchase ? leftReason(kind, "B-1", 9, 10).replace(SOAP, QStringLiteral("SOAP (MRP 50.00)"))
                         : QString());
        // Added for purchase and wholesale returns only; R-2 names B-1 but is posted on SHYAM
        // TRADERS or the other customer, and the refusal names B-1's own party.
        if (kind != TransactionType::RETAIL_SALE_RETURN)
            QTest::newRow(qPrintable(kind + ", B-1 on another party"))
                << kind << "B-1" << "elsewhere" << 1 << 0
                << (purchase ? QStringLiteral("B-1 was bought from RAM TRADERS")
                             : QStringLiteral("B-1 was billed to SHOP"));
    }
}

// Two screens picked B-1 before either saved: the first gave back the
// whole SOAP line. B-10 is another bill of the party, of lot B.
void TestReturnLimit::returnHeldToItsBillOrSupplier()
{
    QFETCH(QString, kind);
    QFETCH(QString, partyNo);
    QFETCH(QString, what);
    QFETCH(int, paid);
    QFETCH(int, free);
    QFETCH(QString, reason);
    // B-1 and B-10 are posted on the same party, the one each return kind uses by default.
    storeBill(billKindOf(kind), ledgerFor(kind));
    QVERIFY(post(billKindOf(kind), ledgerFor(kind), {Fixtures::itemLine(m_soap, "9", "405.00", m_soapB.ID)}, "B-10",
                 at(3), "405.00"));
    // R-1 empties B-1's SOAP line before the snapshot, so every row starts from 0 left on lot A.
    QVERIFY(giveBack(kind, "R-1", "B-1", {soapBack(5, 2)}));
    LedgerDelegate party;
    if (what == "elsewhere")
        party = kind == TransactionType::PURCHASE_RETURN ? m_shyam : m_other;
    const QString before = DatabaseProbe::dump(m_path);
    // R-2 also gives back OIL 1, which B-1 still has, so any refusal comes from the SOAP line.
    const PostedDocument posted =
        giveBack(kind, "R-2", partyNo,
                 {Fixtures::itemLine(m_oil, "1", "120.00"), soapBack(paid, free, what == "lot B" ? m_soapB.ID : 0)},
                 party);
    verifyOutcome(posted, before, reason);
    // When R-2 goes through, its SOAP row must keep the party number as given and the count asked:
    // a party number "B-9" with 9 paid reads "B-9:9". ABS compares the count without its sign.
    if (reason.isEmpty())
        QCOMPARE(DatabaseProbe::value(m_path, "SELECT PARTY_NO || ':' || ABS(CAST(s.STOCK_COUNT AS INTEGER)) FROM "
                                              "ACCOUNT_TRANSACTIONS a JOIN STOCK_TRANSACTIONS s ON s.ENTRY_NO = "
                                              "a.ENTRY_NO AND s.TRANSACTION_TYPE = a.TRANSACTION_TYPE WHERE "
                                              "a.ENTRY_NO = 'R-2' AND s.ITEM_ID = "
                                              + QString::number(m_soap.item.ID))
                     .toString(),
                 partyNo + QStringLiteral(":%1").arg(paid + free));
}

void TestReturnLimit::partialReturnsUpToTheBill_data()
{
    addKindColumn();
    // One row for each return kind; the test holds no other variable.
    for (const QString &kind : RETURN_KINDS)
        QTest::newRow(qPrintable(kind)) << kind;
}

// 2 + 1 free and 3 + 1 free add up to the line; OIL was never returned and
// may still go back.
void TestReturnLimit::partialReturnsUpToTheBill()
{
    QFETCH(QString, kind);
    // R-1 takes 2 + 1 free and R-2 3 + 1 free, together B-1's 5 + 2, so R-3 asking 1 more finds 0
    // left.
    storeBill(billKindOf(kind), ledgerFor(kind));
    QVERIFY(giveBack(kind, "R-1", "B-1", {soapBack(2, 1)}));
    const PostedDocument second =
        giveBack(kind, "R-2", "B-1", {soapBack(3, 1), Fixtures::itemLine(m_oil, "1", "120.00")});
    QVERIFY2(second, qPrintable(second.refusal));
    const QString before = DatabaseProbe::dump(m_path);
    verifyRefused(giveBack(kind, "R-3", "B-1", {soapBack(1, 0)}), before, leftReason(kind, "B-1", 0, 1));
}

void TestReturnLimit::modifiedReturn_data()
{
    addKindColumn();
    QTest::addColumn<int>("paid");
    QTest::addColumn<int>("free");
    QTest::addColumn<QString>("reason");
    for (const QString &kind : RETURN_KINDS) {
        QTest::newRow(qPrintable(kind + ", raised beyond the bill"))
            << kind << 4 << 1 << leftReason(kind, "B-1", 3, 4);
        QTest::newRow(qPrintable(kind + ", free raised beyond the bill"))
            << kind << 3 << 2 << leftReason(kind, "B-1", 1, 2, true);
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
    storeBill(billKindOf(kind), ledgerFor(kind));
    QVERIFY(giveBack(kind, "R-1", "B-1", {soapBack(2, 1)}));
    QVERIFY(giveBack(kind, "R-2", "B-1", {soapBack(2, 1)}));
    const QString before = DatabaseProbe::dump(m_path);
    // The change goes through changeReturn, which keeps R-1's party number, so the limit counts
    // B-1's other returns against it.
    const PostedDocument changed = changeReturn(kind, "R-1", {soapBack(paid, free)});
    if (!reason.isEmpty()) {
        verifyRefused(changed, before, reason);
        return;
    }
    QVERIFY2(changed, qPrintable(changed.refusal));
    // R-1's stored row must hold the new quantity and free count: 3 + 1 reads "4:1", 1 + 0 reads
    // "1:0".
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
        QTest::newRow(qPrintable(kind + ", raised")) << kind << 4 << leftReason(kind, "B-1", 0, 4);
    }
}

// A year file from before the limit: R-1 gave back B-1's 5 SOAP and R-2
// another 3 of them.
void TestReturnLimit::overReturnedBeforeMayBeLowered()
{
    QFETCH(QString, kind);
    QFETCH(int, paid);
    QFETCH(QString, reason);
    storeBill(billKindOf(kind), ledgerFor(kind));
    QVERIFY(giveBack(kind, "R-1", "B-1", {soapBack(5, 0)}));
    // R-2 is posted naming no bill so it passes, then pointed at B-1 by a direct update, leaving
    // B-1 over-returned on disk.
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
    storeBill(billKindOf(kind), ledgerFor(kind));
    QVERIFY(giveBack(kind, "R-1", "B-1", {soapBack(4, 0)}));
    const QString before = DatabaseProbe::dump(m_path);
    // The && chain stops at the first false, so commit runs only when the guard is active and the
    // line was added, and added is false on any failure.
    const bool added = [&] {
        TransactionGuard guard;
        return guard.isActive()
               && Transaction::instance()->addNewItemInModify(kind, ledgerFor(kind), soapBack(paid, 0), "R-1", at(5))
               && guard.commit();
    }();
    QCOMPARE(added, !refused);
    if (refused) {
        // The refusal counts all of R-1 after the addition against B-1, with R-1's own 4 not taken
        // off: adding 2 reads 5 left, 6 asked.
        QVERIFY(lastRefusalLogged().startsWith(
            QStringLiteral("Refused: %1 (").arg(leftReason(kind, "B-1", 5, 6))));
        QCOMPARE(DatabaseProbe::dump(m_path), before);
    }
    VORNDAL_VERIFY_BALANCES();
}

void TestReturnLimit::purchaseReturnFromSeveralBills_data()
{
    QTest::addColumn<QString>("supplier");
    QTest::addColumn<QString>("partyNo");
    QTest::addColumn<int>("paid");
    QTest::addColumn<int>("free");
    QTest::addColumn<bool>("bothReturned");
    QTest::addColumn<QString>("reason");
    QTest::newRow("both bills whole, naming the last") << "RAM" << "B-2" << 10 << 2 << false << QString();
    QTest::newRow("both bills whole, naming the first") << "RAM" << "B-1" << 10 << 2 << false << QString();
    QTest::newRow("one more than both bills")
        << "RAM" << "B-2" << 11 << 0 << false << leftReason(TransactionType::PURCHASE_RETURN, "", 10, 11);
    // With R-1 having given back all 10 + 2 of RAM's purchases, one more naming B-1 is refused as
    // 0 left, while a return naming no bill is not held.
    QTest::newRow("after both returned, one more against the first")
        << "RAM" << "B-1" << 1 << 0 << true << leftReason(TransactionType::PURCHASE_RETURN, "", 0, 1);
    QTest::newRow("after both returned, a return naming no bill") << "RAM" << "" << 1 << 0 << true << QString();
    // Naming SHYAM TRADERS' bill on a return to RAM TRADERS is refused by the bill's party, before
    // any count.
    QTest::newRow("another supplier's bill named") << "RAM" << "B-3" << 1 << 0 << false
                                                   << QStringLiteral("B-3 was bought from SHYAM TRADERS");
    // SHYAM TRADERS' 4 are counted apart from RAM's returns: 4 passes after RAM's lots were given
    // back, 5 is refused as 4 left, 5 asked.
    QTest::newRow("the other supplier's own purchases")
        << "SHYAM" << "B-3" << 4 << 0 << true << QString();
    QTest::newRow("beyond the other supplier's own purchases")
        << "SHYAM" << "B-3" << 5 << 0 << true
        << leftReason(TransactionType::PURCHASE_RETURN, "", 4, 5, false, "SHYAM TRADERS");
}

// RAM TRADERS sold SOAP 5 + 2 free of lot A on B-1 and 5 more on B-2; one
// return may pick both. SHYAM TRADERS sold 4 of the lot on B-3, which is
// not RAM's to return.
void TestReturnLimit::purchaseReturnFromSeveralBills()
{
    QFETCH(QString, supplier);
    QFETCH(QString, partyNo);
    QFETCH(int, paid);
    QFETCH(int, free);
    QFETCH(bool, bothReturned);
    QFETCH(QString, reason);
    storeBill(TransactionType::PURCHASE, m_supplier);
    QVERIFY(post(TransactionType::PURCHASE, m_supplier, {Fixtures::itemLine(m_soap, "5", "225.00")}, "B-2", at(3),
                 "225.00"));
    QVERIFY(post(TransactionType::PURCHASE, m_shyam, {Fixtures::itemLine(m_soap, "4", "180.00")}, "B-3", at(3),
                 "180.00"));
    // R-1 names B-2 but gives back 10 + 2, more than B-2's 5, which the supplier-wide count lets
    // through.
    if (bothReturned)
        QVERIFY(giveBack(TransactionType::PURCHASE_RETURN, "R-1", "B-2", {soapBack(10, 2)}));
    const QString before = DatabaseProbe::dump(m_path);
    verifyOutcome(giveBack(TransactionType::PURCHASE_RETURN, "R-2", partyNo, {soapBack(paid, free)},
                           supplier == "RAM" ? m_supplier : m_shyam),
                  before, reason);
}

void TestReturnLimit::saleReturnHeldToItsBillOnWhateverParty_data()
{
    QTest::addColumn<bool>("movedBefore");
    QTest::addColumn<QString>("road");
    QTest::addColumn<int>("paid");
    QTest::addColumn<QString>("reason");
    QTest::newRow("the bill moved to another party")
        << false << "move" << 0 << QStringLiteral("B-1 cannot move to SITA STORES: its return R-1 is on SHOP");
    QTest::newRow("a return on another party than the bill's")
        << false << "new elsewhere" << 1 << QStringLiteral("B-1 was billed to SHOP");
    // After the move B-1 sits on SITA STORES yet R-1 on SHOP still counts against it: a new return
    // of 5 there finds 0 left, and one on SHOP is refused by the bill's new party.
    QTest::newRow("moved before: a new return on its new party")
        << true << "new elsewhere" << 5 << leftReason(TransactionType::WHOLE_SALE_RETURN, "B-1", 0, 5);
    QTest::newRow("moved before: a new return on its old party")
        << true << "new here" << 1 << QStringLiteral("B-1 was billed to SITA STORES");
    // Changing R-1 sets aside its own 5, so 5 are left: 20 is refused, 5 and 3 go through.
    QTest::newRow("moved before: its return raised")
        << true << "change" << 20 << leftReason(TransactionType::WHOLE_SALE_RETURN, "B-1", 5, 20);
    QTest::newRow("moved before: its return kept") << true << "change" << 5 << QString();
    QTest::newRow("moved before: its return lowered") << true << "change" << 3 << QString();
}

// B-1 sold SOAP 5 + 2 free to SHOP, and R-1 of SHOP gave it all back. A
// year file from before this held may have B-1 moved to SITA STORES since.
void TestReturnLimit::saleReturnHeldToItsBillOnWhateverParty()
{
    QFETCH(bool, movedBefore);
    QFETCH(QString, road);
    QFETCH(int, paid);
    QFETCH(QString, reason);
    const QString kind = TransactionType::WHOLE_SALE_RETURN;
    storeBill(TransactionType::WHOLE_SALE, m_shop);
    // When the move is to come, R-1 names no bill so the move is not refused; it is pointed at B-1
    // only after.
    QVERIFY(giveBack(kind, "R-1", movedBefore ? "" : "B-1", {soapBack(5, 2)}));
    // B-1's lines are rebuilt as stored, so the bill change alters only its party.
    TransactionItemDelegate soap = Fixtures::itemLine(m_soap, "7", "225.00");
    soap.freeQuantity = "2";
    const QList<TransactionItemDelegate> billLines = {soap, Fixtures::itemLine(m_oil, "1", "120.00")};
    if (movedBefore) {
        QVERIFY(changeBill(TransactionType::WHOLE_SALE, billLines, m_other));
        QVERIFY(DatabaseProbe::exec(m_path, "UPDATE ACCOUNT_TRANSACTIONS SET PARTY_NO = 'B-1' WHERE ENTRY_NO = 'R-1'"));
    }
    const QString before = DatabaseProbe::dump(m_path);
    PostedDocument outcome;
    if (road == "move") {
        outcome = changeBill(TransactionType::WHOLE_SALE, billLines, m_other);
    } else if (road == "change") {
        outcome = changeReturn(kind, "R-1", {soapBack(paid, 2)});
    } else {
        outcome = giveBack(kind, "R-2", "B-1", {soapBack(paid, 0)}, road == "new here" ? m_shop : m_other);
    }
    verifyOutcome(outcome, before, reason);
}

void TestReturnLimit::billKeepsWhatWasReturned_data()
{
    addKindColumn();
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("reason");
    for (const QString &kind : BILL_KINDS) {
        const bool purchase = kind == TransactionType::PURCHASE;
        QTest::newRow(qPrintable(kind + ", SOAP lowered below what came back"))
            << kind << "soap 2+2" << keepReason(kind, 2, 3);
        QTest::newRow(qPrintable(kind + ", SOAP lowered to what came back")) << kind << "soap 3+1" << QString();
        QTest::newRow(qPrintable(kind + ", free goods lowered below"))
            << kind << "soap 5+0" << keepReason(kind, 0, 1, true);
        QTest::newRow(qPrintable(kind + ", SOAP raised")) << kind << "soap 8+2" << QString();
        // Deleting the SOAP line, moving it to lot B or dropping it alone leaves 0 of lot A
        // against 3 returned.
        QTest::newRow(qPrintable(kind + ", the SOAP line deleted"))
            << kind << "oil only" << keepReason(kind, 0, 3);
        QTest::newRow(qPrintable(kind + ", the SOAP line moved to lot B"))
            << kind << "soap lot B" << keepReason(kind, 0, 3);
        QTest::newRow(qPrintable(kind + ", the OIL line deleted")) << kind << "soap only" << QString();
        QTest::newRow(qPrintable(kind + ", the SOAP line dropped alone"))
            << kind << "drop soap" << keepReason(kind, 0, 3);
        // Another bill of the party with SOAP 5 + 1 free: a supplier's other
        // purchases hold his returns too, a customer's other bills do not.
        QTest::newRow(qPrintable(kind + ", the SOAP line deleted beside another bill"))
            << kind << "oil only, B-2" << (purchase ? QString() : keepReason(kind, 0, 3));
        QTest::newRow(qPrintable(kind + ", the SOAP line deleted, its return naming no bill"))
            << kind << "oil only, no bill named" << QString();
        // A year file from before this held: two returns gave back 7 of
        // its 5.
        QTest::newRow(qPrintable(kind + ", over-returned before, kept")) << kind << "soap 5+2, R-2" << QString();
        QTest::newRow(qPrintable(kind + ", over-returned before, raised")) << kind << "soap 6+2, R-2" << QString();
        QTest::newRow(qPrintable(kind + ", over-returned before, lowered"))
            << kind << "soap 4+2, R-2" << keepReason(kind, 4, 7);
        // Added for purchases and wholesale sales only; the other party is SHYAM TRADERS or SITA
        // STORES, and R-1's party stops the move.
        if (kind != TransactionType::RETAIL_SALE)
            QTest::newRow(qPrintable(kind + ", moved to another party"))
                << kind << "elsewhere"
                << (purchase ? QStringLiteral("B-1 cannot move to SHYAM TRADERS: its return R-1 is on RAM TRADERS")
                             : QStringLiteral("B-1 cannot move to SITA STORES: its return R-1 is on SHOP"));
    }
}

// R-1 gave back 3 + 1 free of B-1's SOAP; B-1 is changed.
void TestReturnLimit::billKeepsWhatWasReturned()
{
    QFETCH(QString, kind);
    QFETCH(QString, change);
    QFETCH(QString, reason);
    const LedgerDelegate party = ledgerFor(kind);
    storeBill(kind, party);
    const QString returnKind = returnKindOf(kind);
    // The "no bill named" row posts R-1 without a party number, so B-1 holds nothing back and its
    // SOAP line may go.
    QVERIFY(giveBack(returnKind, "R-1", change.endsWith("no bill named") ? "" : "B-1", {soapBack(3, 1)}));
    if (change.endsWith("B-2")) {
        // Quantity 6 with 1 free is 5 paid: enough for a supplier's returns, yet not B-1's for a
        // customer.
        TransactionItemDelegate more = Fixtures::itemLine(m_soap, "6", "225.00");
        more.freeQuantity = "1";
        QVERIFY(post(kind, party, {more}, "B-2", at(3), "225.00"));
    }
    // R-2 is posted naming no bill, then its stored entry number is used to point it at B-1.
    if (change.endsWith("R-2"))
        QVERIFY(DatabaseProbe::exec(m_path, QStringLiteral("UPDATE ACCOUNT_TRANSACTIONS SET PARTY_NO = 'B-1' WHERE "
                                                           "ENTRY_NO = '%1'")
                                                .arg(giveBack(returnKind, "R-2", "", {soapBack(4, 0)}).number)));
    const QString before = DatabaseProbe::dump(m_path);
    // Builds SOAP lines as soapBack does, 45.00 for each paid piece.
    const auto soap = [this](int paid, int free, qint64 lot = 0) {
        TransactionItemDelegate line =
            Fixtures::itemLine(m_soap, QString::number(paid + free), Money::fromPaise(4500 * paid), lot);
        line.freeQuantity = QString::number(free);
        return line;
    };
    const TransactionItemDelegate oil = Fixtures::itemLine(m_oil, "1", "120.00");
    PostedDocument outcome;
    // The line is dropped on its own through deleteItemInModify, with SOAP lines marked 0 and the
    // rest 1; the row always expects a refusal, seen only in the log and in an unchanged dump.
    if (change == "drop soap") {
        const StoredDocument bill = stored("B-1", kind);
        QList<int> matched;
        for (const StockTransactionDelegate &line : bill.lines)
            matched << (line.ITEM_ID == m_soap.item.ID ? 0 : 1);
        TransactionGuard guard;
        const bool dropped = guard.isActive()
                             && Transaction::instance()->deleteItemInModify(kind == TransactionType::PURCHASE,
                                                                           bill.lines, matched)
                             && guard.commit();
        QVERIFY(!dropped);
        QVERIFY2(lastRefusalLogged().startsWith(QStringLiteral("Refused: %1 (").arg(reason)),
                 qPrintable(lastRefusalLogged()));
        QCOMPARE(DatabaseProbe::dump(m_path), before);
        return;
    }
    QList<TransactionItemDelegate> lines;
    LedgerDelegate to = party;
    if (change.startsWith("soap ") && change.contains('+')) {
        // The three characters after "soap " are split on '+': "soap 2+2" gives 2 and 2, and "soap
        // 5+2, R-2" gives 5 and 2, so each figure must be a single digit.
        const QStringList figures = change.mid(5, 3).split('+');
        lines << soap(figures[0].toInt(), figures[1].toInt()) << oil;
    } else if (change == "soap lot B") {
        lines << soap(5, 2, m_soapB.ID) << oil;
    } else if (change.startsWith("oil only")) {
        lines << oil;
    } else if (change == "soap only") {
        lines << soap(5, 2);
    } else if (change == "elsewhere") {
        lines << soap(5, 2) << oil;
        to = kind == TransactionType::PURCHASE ? m_shyam : m_other;
    }
    // A change string matching no branch would leave no lines and is caught here rather than
    // posting an empty bill.
    QVERIFY(!lines.isEmpty());
    verifyOutcome(changeBill(kind, lines, to), before, reason);
}

VORNDAL_TEST_MAIN_CORE(TestReturnLimit)

#include "tst_returnlimit.moc"
