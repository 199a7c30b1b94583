/*
 * Tests the "Enable Negative Stock" lot floor on every road that moves a lot: modifying inward
 * documents, the two line operations run inside a caller's transaction, and changes to a lot's
 * opening. Before every row, init builds a fresh company database holding SOAP lot A and lot B
 * (both at 0), OIL with opening 3, a supplier and a shop. bringInAndSell then puts 10 into lot A
 * and sells 8, so the lot holds 2. change turns a case name into one engine call and returns an
 * Outcome. The tests compare whole-database dumps taken before and after a change to prove that a
 * refusal writes nothing, and they check both the refusal text handed back and the log line that
 * carries the row IDs.
 */
#include "DBProducts.h"
#include "Logger.h"
#include "ModificationTestSupport.h"
#include "SettingsAccess.h"
#include "TransactionGuard.h"

using namespace PostingTest;
using namespace ModificationTest;

// The lot floor on every road that moves a lot. SOAP's lot A starts at 0
// (barcode 8901001), lot B likewise (8901002). With "Enable Negative
// Stock" off nothing may leave a lot below zero and lower than it was: not
// a document that brought goods in and is lowered, moved or emptied after
// they were sold on, not an opening lowered. With it on, all of it is
// stored as before.
class TestLotFloor : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each row of each test function, so every row starts from a new
    // database and cleared settings.
    void init();
    void everyRoadHoldsTheFloor_data();
    void everyRoadHoldsTheFloor();
    void lotAlreadyBelowZeroMayRise_data();
    void lotAlreadyBelowZeroMayRise();
    void refusalsNameWhatTheScreenShows_data();
    void refusalsNameWhatTheScreenShows();

private:
    // inward is either "Opening" or the name of a document kind that brings goods into lot A.
    void bringInAndSell(const QString &inward);
    // Returns whether the change was stored and, where the call reports one, the refusal text.
    Outcome change(const QString &what);

    // Path of the database file that DatabaseProbe reads, alters and dumps.
    QString m_path;
    Fixtures::ItemFixture m_soap;
    // Second lot of SOAP, used as the target when a line is moved off lot A.
    ItemStockDelegate m_lotB;
    Fixtures::ItemFixture m_oil;
    LedgerDelegate m_supplier;
    LedgerDelegate m_shop;
};

void TestLotFloor::init()
{
    TestSupport::clearSettings();
    // A new database file for each row, so no row sees rows or settings left by another.
    m_path = Fixtures::openFreshCompanyDatabase();
    Fixtures::ItemFields soap;
    soap.openingStock = "0";
    soap.barcode = "8901001";
    m_soap = Fixtures::makeItem(soap);
    // Lot B starts as a copy of lot A's row with its ID cleared. It keeps the item and the other
    // fields but gets its own batch, its own barcode and zero stocks.
    ItemStockDelegate lot = m_soap.stock;
    lot.ID = 0;
    lot.BATCH_NO = "00002";
    lot.BARCODE = "8901002";
    lot.OPENING_STOCK = "0";
    lot.BALANCE_STOCK = "0";
    m_lotB = Fixtures::makeStockLot(lot);
    Fixtures::ItemFields oil;
    oil.name = "OIL";
    // OIL starts with 3, so its lines in the refusal test never meet the floor.
    oil.openingStock = "3";
    m_oil = Fixtures::makeItem(oil);
    m_supplier = Fixtures::makeLedger("RAM TRADERS", LedgerGroupName::SUNDRY_CREDITORS);
    m_shop = Fixtures::makeLedger("SHOP", LedgerGroupName::SUNDRY_DEBTORS);
}

// 10 into lot A on 3 June by the inward document IN-1 (or as the lot's
// opening), then a retail sale RS-1 of 8 on 5 June: the lot holds 2.
void TestLotFloor::bringInAndSell(const QString &inward)
{
    // The second argument matches the balance the lot should have afterwards: here 10 over an
    // empty lot. "opening lowered" later passes 5 and -3.
    if (inward == "Opening") {
        QVERIFY(Transaction::instance()->modifyStockOpening(m_soap.stock.ID, "10", "10"));
    } else {
        // A purchase comes from the supplier. Stock recipients and both kinds of sale return come
        // from the shop.
        const LedgerDelegate from = inward == TransactionType::PURCHASE ? m_supplier : m_shop;
        QVERIFY(post(inward, from, {Fixtures::itemLine(m_soap, "10", "400")}, "IN-1", at(3), "400"));
    }
    // The sale of 8 on day 5 comes after the inward 10 of day 3. Every later change therefore has
    // to leave room for those 8.
    QVERIFY(post(TransactionType::RETAIL_SALE, ledger(1), {Fixtures::itemLine(m_soap, "8", "360")}, "RS-1", at(5),
                 "360"));
    // 10 in, 8 out: each case's expected balance is this 2 plus or minus the change.
    QCOMPARE(lotBalance(m_path, m_soap.stock.ID), QStringLiteral("2"));
}

// Each change as the screens (or the engine's callers inside a
// transaction of their own) make it.
Outcome TestLotFloor::change(const QString &what)
{
    Transaction *t = Transaction::instance();
    // Every line built here is on lot A, the lot that the balance checks watch.
    const auto lotA = [this](const QString &quantity, const QString &amount) {
        return Fixtures::itemLine(m_soap, quantity, amount);
    };
    // 10 lowered to 5 takes 5 off a lot that holds 2, leaving -3.
    if (what == "purchase lowered")
        return outcomeOf(modify(TransactionType::PURCHASE, stored("IN-1", TransactionType::PURCHASE), m_supplier,
                                {lotA("5", "200")}, "200"));
    // 10 lowered to 8, the quantity sold, leaves exactly 0. This is the one change that the floor
    // must let through.
    if (what == "purchase lowered to what was sold")
        return outcomeOf(modify(TransactionType::PURCHASE, stored("IN-1", TransactionType::PURCHASE), m_supplier,
                                {lotA("8", "320")}, "320"));
    // The whole 10 moves to lot B, so lot A loses all of it: 2 - 10 = -8.
    if (what == "purchase moved to lot B")
        return outcomeOf(modify(TransactionType::PURCHASE, stored("IN-1", TransactionType::PURCHASE), m_supplier,
                                {Fixtures::itemLine(m_soap, "10", "400", m_lotB.ID)}, "400"));
    if (what == "purchase emptied")
        return outcomeOf(
            modify(TransactionType::PURCHASE, stored("IN-1", TransactionType::PURCHASE), m_supplier, {}, "0"));
    // The line operation returns only a bool, so the Outcome carries no text. The guard is
    // committed only when it is active and the call succeeded; otherwise it is left uncommitted.
    // The matched list {0} marks the one stored line as not kept.
    if (what == "purchase line deleted") {
        TransactionGuard guard;
        const bool done = guard.isActive()
                          && t->deleteItemInModify(true, stored("IN-1", TransactionType::PURCHASE).lines, {0})
                          && guard.commit();
        return {done, QString()};
    }
    // Adding 3 more to the sale of day 5 takes lot A from 2 to -1.
    if (what == "sale line added") {
        TransactionGuard guard;
        const bool done = guard.isActive()
                          && t->addNewItemInModify(TransactionType::RETAIL_SALE, ledger(1), lotA("3", "135"), "RS-1",
                                                   at(5))
                          && guard.commit();
        return {done, QString()};
    }
    if (what == "recipient lowered")
        return outcomeOf(modify(TransactionType::STOCK_RECIPIENT, stored("IN-1", TransactionType::STOCK_RECIPIENT),
                                m_shop, {lotA("5", "200")}, "200"));
    if (what == "recipient emptied")
        return outcomeOf(modify(TransactionType::STOCK_RECIPIENT, stored("IN-1", TransactionType::STOCK_RECIPIENT),
                                m_shop, {}, "0"));
    if (what == "retail return lowered")
        return outcomeOf(modify(TransactionType::RETAIL_SALE_RETURN,
                                stored("IN-1", TransactionType::RETAIL_SALE_RETURN), ledger(1), {lotA("5", "200")},
                                "200"));
    if (what == "wholesale return emptied")
        return outcomeOf(modify(TransactionType::WHOLE_SALE_RETURN, stored("IN-1", TransactionType::WHOLE_SALE_RETURN),
                                m_shop, {}, "0"));
    // Opening 10 lowered to 5 takes 5 off the 2, leaving -3.
    if (what == "opening lowered") {
        Outcome outcome;
        outcome.done = t->modifyStockOpening(m_soap.stock.ID, "5", "-3", &outcome.refusal);
        return outcome;
    }
    // An unknown case name stops the run rather than passing silently.
    qFatal("no change %s", qPrintable(what));
    return Outcome();
}

void TestLotFloor::everyRoadHoldsTheFloor_data()
{
    QTest::addColumn<QString>("inward");
    QTest::addColumn<QString>("what");
    QTest::addColumn<bool>("barcoded"); // lot A keeps its barcode, or has none
    QTest::addColumn<qint64>("left");   // lot A after the change, where it is stored
    // False for the two line operations, whose calls hand back no refusal text. The log line is
    // still checked for them.
    QTest::addColumn<bool>("reasonHandedBack");
    // One row per road. left is the balance lot A reaches once the change is stored with the
    // switch on.
    const struct
    {
        const char *inward;
        const char *what;
        bool barcoded;
        qint64 left;
        bool reasonHandedBack;
    } cases[] = {
        {"Purchase", "purchase lowered", true, -3, true},
        {"Purchase", "purchase moved to lot B", true, -8, true},
        {"Purchase", "purchase emptied", false, -8, true},
        {"Purchase", "purchase line deleted", true, -8, false},
        {"Purchase", "sale line added", true, -1, false},
        {"StockRecipient", "recipient lowered", true, -3, true},
        {"StockRecipient", "recipient emptied", true, -8, true},
        {"RetailSaleReturn", "retail return lowered", false, -3, true},
        {"WholeSaleReturn", "wholesale return emptied", true, -8, true},
        {"Opening", "opening lowered", true, -3, true},
    };
    // Rows are named after the change alone. Each row then runs with the switch off and, if
    // refused, again with it on.
    for (const auto &c : cases) {
        QTest::newRow(qPrintable(QStringLiteral("%1, negative stock off").arg(QLatin1String(c.what))))
            << c.inward << c.what << c.barcoded << c.left << c.reasonHandedBack;
    }
    // Down to what was sold leaves the lot at 0: no refusal.
    QTest::newRow("purchase lowered to what was sold, negative stock off")
        << "Purchase" << "purchase lowered to what was sold" << true << qint64(0) << true;
}

// For each road: with the switch off, a change that would leave lot A below zero is refused,
// writes nothing and is logged; with it on, the same change is stored.
void TestLotFloor::everyRoadHoldsTheFloor()
{
    QFETCH(QString, inward);
    QFETCH(QString, what);
    QFETCH(bool, barcoded);
    QFETCH(qint64, left);
    QFETCH(bool, reasonHandedBack);
    bringInAndSell(inward);
    // A lot without a barcode is named in the refusal by its MRP instead, so both forms of the
    // name are covered.
    if (!barcoded)
        QVERIFY(DatabaseProbe::exec(m_path, QStringLiteral("UPDATE ITEMS_STOCK SET BARCODE = '' WHERE ID = %1")
                                                .arg(m_soap.stock.ID)));

    // FALSE runs first. A refusal writes nothing, so the TRUE pass applies the same change to the
    // same rows. When a run stores the change the test returns, so a row with left >= 0 never
    // reaches the TRUE pass.
    for (const QString &negativeStock : {QStringLiteral("FALSE"), QStringLiteral("TRUE")}) {
        setSetting(SettingKey::ENABLE_NEGATIVE_STOCK, negativeStock, SettingKey::SETTINGS);
        const QString before = DatabaseProbe::dump(m_path);
        const Outcome outcome = change(what);
        // With the switch on, or when the lot stays at 0 or above, the change must go through.
        if (negativeStock == "TRUE" || left >= 0) {
            QVERIFY2(outcome.done, qPrintable(negativeStock + ": " + outcome.refusal));
            QCOMPARE(lotBalance(m_path, m_soap.stock.ID), QString::number(left));
            VORNDAL_VERIFY_BALANCES();
            return;
        }
        QVERIFY(!outcome.done);
        // The expected reason names the lot the way the screen does (barcode or MRP) and gives the
        // balance that was refused.
        const QString reason = QStringLiteral("Not enough stock of SOAP (%1): the lot would be left at %2")
                                   .arg(barcoded ? QStringLiteral("barcode 8901001") : QStringLiteral("MRP 50.00"))
                                   .arg(left);
        if (reasonHandedBack)
            QCOMPARE(outcome.refusal, reason);
        // The log keeps the row IDs the operator never sees.
        QCOMPARE(lastRefusalLogged(), QStringLiteral("Refused: %1 (item %2, lot %3, balance 2 before)")
                                          .arg(reason)
                                          .arg(m_soap.item.ID)
                                          .arg(m_soap.stock.ID));
        // Every table must match the dump byte for byte: nothing of a refused change may remain.
        QCOMPARE(DatabaseProbe::dump(m_path), before);
        QCOMPARE(lotBalance(m_path, m_soap.stock.ID), QStringLiteral("2"));
        // Lot B stays at 0 as well, which matters for the move case, where the refused change
        // would have put 10 on it.
        QCOMPARE(lotBalance(m_path, m_lotB.ID), QStringLiteral("0"));
        VORNDAL_VERIFY_BALANCES();
    }
}

// With negative stock allowed, P-1 bought 10 and RS-1 sold 15: lot A is at
// -5 when the switch goes off. A change that raises the lot, even to a
// figure still below zero, or leaves it where it is, is stored; one that
// takes it lower is refused.
void TestLotFloor::lotAlreadyBelowZeroMayRise_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("left"); // lot A afterwards
    QTest::addColumn<bool>("done");
    // 10 raised to 12 lifts the lot from -5 to -3. It is still below zero, but higher than before,
    // so it is stored.
    QTest::newRow("purchase raised") << "purchase raised" << "-3" << true;
    // The quantity is unchanged and only the bill number differs. The lot stays at -5, which is
    // not lower, so it is stored.
    QTest::newRow("purchase kept, its bill number changed") << "purchase kept" << "-5" << true;
    // 10 lowered to 9 takes the lot from -5 to -6, lower than it was, so it is refused.
    QTest::newRow("purchase lowered") << "purchase lowered" << "-6" << false;
    QTest::newRow("new purchase of 2") << "new purchase" << "-3" << true;
    // Opening 0 raised to 2 lifts the lot from -5 to -3.
    QTest::newRow("opening raised") << "opening raised" << "-3" << true;
    QTest::newRow("sale lowered") << "sale lowered" << "-3" << true;
    // The sale raised from 15 to 16 takes the lot from -5 to -6, so it is refused.
    QTest::newRow("sale raised") << "sale raised" << "-6" << false;
}

void TestLotFloor::lotAlreadyBelowZeroMayRise()
{
    QFETCH(QString, what);
    QFETCH(QString, left);
    QFETCH(bool, done);
    // The sale of 15 against 10 is stored while settings are as clearSettings left them, which
    // lets the lot reach -5.
    QVERIFY(
        post(TransactionType::PURCHASE, m_supplier, {Fixtures::itemLine(m_soap, "10", "400")}, "P-1", at(3), "400"));
    QVERIFY(post(TransactionType::RETAIL_SALE, ledger(1), {Fixtures::itemLine(m_soap, "15", "675")}, "RS-1", at(5),
                 "675"));
    QCOMPARE(lotBalance(m_path, m_soap.stock.ID), QStringLiteral("-5"));
    // The switch goes off only after the lot is already below zero.
    setSetting(SettingKey::ENABLE_NEGATIVE_STOCK, "FALSE", SettingKey::SETTINGS);
    const QString before = DatabaseProbe::dump(m_path);

    // Both documents are read before any change, so every branch modifies the rows exactly as they
    // were stored.
    const StoredDocument purchase = stored("P-1", TransactionType::PURCHASE);
    const StoredDocument sale = stored("RS-1", TransactionType::RETAIL_SALE);
    Outcome outcome;
    if (what == "purchase raised") {
        outcome = outcomeOf(modify(TransactionType::PURCHASE, purchase, m_supplier,
                                   {Fixtures::itemLine(m_soap, "12", "480")}, "480"));
    } else if (what == "purchase kept") {
        Change change;
        change.partyNo = "INV-9";
        outcome = outcomeOf(modify(TransactionType::PURCHASE, purchase, m_supplier,
                                   {Fixtures::itemLine(m_soap, "10", "400")}, "400", change));
    } else if (what == "purchase lowered") {
        outcome = outcomeOf(modify(TransactionType::PURCHASE, purchase, m_supplier,
                                   {Fixtures::itemLine(m_soap, "9", "360")}, "360"));
    } else if (what == "new purchase") {
        outcome = outcomeOf(
            post(TransactionType::PURCHASE, m_supplier, {Fixtures::itemLine(m_soap, "2", "80")}, "P-2", at(6), "80"));
    } else if (what == "opening raised") {
        outcome.done = Transaction::instance()->modifyStockOpening(m_soap.stock.ID, "2", "-3", &outcome.refusal);
    } else if (what == "sale lowered") {
        outcome = outcomeOf(modify(TransactionType::RETAIL_SALE, sale, ledger(1),
                                   {Fixtures::itemLine(m_soap, "13", "585")}, "585"));
    } else if (what == "sale raised") {
        outcome = outcomeOf(modify(TransactionType::RETAIL_SALE, sale, ledger(1),
                                   {Fixtures::itemLine(m_soap, "16", "720")}, "720"));
    }
    // A refused change must hand back the reason with the balance it would have reached and leave
    // every table untouched.
    QCOMPARE(outcome.done, done);
    if (!done) {
        QCOMPARE(outcome.refusal,
                 QStringLiteral("Not enough stock of SOAP (barcode 8901001): the lot would be left at %1").arg(left));
        QCOMPARE(DatabaseProbe::dump(m_path), before);
        return;
    }
    QCOMPARE(lotBalance(m_path, m_soap.stock.ID), left);
    VORNDAL_VERIFY_BALANCES();
}

// A refusal the screen shows names the item and its lot as the screen
// does, never a row ID; the IDs stay in the log line.
void TestLotFloor::refusalsNameWhatTheScreenShows_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("reason");
    // Each row spoils one field of a line, the ledger, or the stored document. The refusal must
    // name the item and lot as the screen shows them.
    QTest::newRow("quantity not whole")
        << "quantity" << "SOAP (barcode 8901001): the quantity \"2.5\" is not a whole number of 0 or more";
    QTest::newRow("free quantity not whole") << "free"
                                             << "SOAP (barcode 8901002): the free quantity \"x\" is not a whole number";
    QTest::newRow("amount not an amount") << "amount" << "OIL (MRP 50.00): the amount \"forty\" is not an amount";
    QTest::newRow("lot of another item") << "lot" << "OIL: the lot chosen is not one of the item's stored lots";
    QTest::newRow("ledger gone") << "ledger" << "the ledger chosen is no longer stored";
    QTest::newRow("document changed since it was opened")
        << "stale" << "P-1 is no longer stored as it was opened; open it again";
}

void TestLotFloor::refusalsNameWhatTheScreenShows()
{
    QFETCH(QString, what);
    QFETCH(QString, reason);
    // P-1 gives the stale case a stored document to reopen, and the other cases a non-empty year.
    QVERIFY(
        post(TransactionType::PURCHASE, m_supplier, {Fixtures::itemLine(m_soap, "10", "400")}, "P-1", at(3), "400"));
    const QString before = DatabaseProbe::dump(m_path);
    // A good line by default. Each case below spoils just one thing about it.
    TransactionItemDelegate line = Fixtures::itemLine(m_soap, "1", "45");
    LedgerDelegate supplier = m_supplier;
    PostedDocument posted;
    // The stale case renames P-1's stock rows behind the engine's back. The document read
    // beforehand then no longer matches what is stored.
    if (what == "stale") {
        const StoredDocument purchase = stored("P-1", TransactionType::PURCHASE);
        QVERIFY(DatabaseProbe::exec(m_path, "UPDATE STOCK_TRANSACTIONS SET ENTRY_NO = 'P-9' WHERE ENTRY_NO = 'P-1'"));
        // The reference dump is taken after the tampering, so it proves that the modification
        // itself wrote nothing.
        const QString changed = DatabaseProbe::dump(m_path);
        posted = modify(TransactionType::PURCHASE, purchase, m_supplier, {Fixtures::itemLine(m_soap, "9", "360")},
                        "360");
        QCOMPARE(DatabaseProbe::dump(m_path), changed);
    } else {
        if (what == "quantity") {
            line.quantity = "2.5";
        } else if (what == "free") {
            // The line is put on lot B so that the reason names the lot by lot B's barcode.
            line = Fixtures::itemLine(m_soap, "1", "45", m_lotB.ID);
            line.freeQuantity = "x";
        } else if (what == "amount") {
            // OIL has no barcode, so its reason names the lot by MRP.
            line = Fixtures::itemLine(m_oil, "1", "forty");
        } else if (what == "lot") {
            // An OIL line that points at SOAP's lot must be refused as a lot of another item.
            line = Fixtures::itemLine(m_oil, "1", "45", m_soap.stock.ID);
        } else if (what == "ledger") {
            // No ledger with ID 999 is stored.
            supplier.ID = 999;
        }
        posted = post(TransactionType::PURCHASE, supplier, {line}, "P-2", at(4), "45");
        QCOMPARE(DatabaseProbe::dump(m_path), before);
    }
    // A refused document converts to false and carries the reason the screen would show.
    QVERIFY(!posted);
    QCOMPARE(posted.refusal, reason);
    const QString logged = lastRefusalLogged();
    // The log line begins with the same reason the screen gets and then adds the details in
    // brackets.
    QVERIFY2(logged.startsWith(QStringLiteral("Refused: ") + reason + QStringLiteral(" (")), qPrintable(logged));
    // The stale and ledger refusals concern no single line, so only the other cases must log the
    // line's item and lot IDs.
    if (what != "stale" && what != "ledger")
        QVERIFY2(logged.contains(QStringLiteral("item %1, lot %2,").arg(line.itemId).arg(line.stockId)),
                 qPrintable(logged));
}

VORNDAL_TEST_MAIN_CORE(TestLotFloor)
#include "tst_lotfloor.moc"
