/*
 * Checks the two pending-quantity lists that Transaction keeps, one for sales and one for
 * purchases, each keyed by item and lot, and the available quantity that is derived from a lot's
 * stock. A PendingList table of member pointers lets one data-driven test run the same set, reduce
 * and clear steps against either list. It then compares the per-lot and per-item figures and
 * confirms that the other list stayed empty. Transaction is one shared instance, so init clears
 * both lists before every test function. availableQuantity also opens a fresh company database and
 * later breaks a column, to see a failed read reported through the ok flag.
 */
#include "BrokenRead.h"
#include "Constants.h"
#include "DBProducts.h"
#include "Fixtures.h"
#include "TestSupport.h"
#include "Transaction.h"

namespace {

// The same operations on either list.
struct PendingList
{
    // Each member is called through ->* on the shared instance, with arguments in the order item,
    // lot, quantity, matching the Step fields.
    void (Transaction::*set)(qint64, qint64, qint64);
    void (Transaction::*reduce)(qint64, qint64, qint64);
    // Quantity of one item and lot pair, 0 when the pair has no entry.
    qint64 (Transaction::*pair)(qint64, qint64) const;
    // Sum over every lot of one item: in "two lots of one item", lots 9 and 10 of item 5 give 3 +
    // 4 = 7, and item 6's 50 is not counted.
    qint64 (Transaction::*item)(qint64) const;
    void (Transaction::*clear)();
};

// Initialiser order must follow the struct's fields: set, reduce, pair, item, clear.
const PendingList SALE = {&Transaction::setPendingSaleQuantity, &Transaction::reducePendingSaleQuantity,
                          &Transaction::pendingSaleQuantity, &Transaction::pendingSaleQuantityOfItem,
                          &Transaction::clearPendingSaleQuantities};
const PendingList PURCHASE = {&Transaction::setPendingPurchaseQuantity, &Transaction::reducePendingPurchaseQuantity,
                              &Transaction::pendingPurchaseQuantity, &Transaction::pendingPurchaseQuantityOfItem,
                              &Transaction::clearPendingPurchaseQuantities};

// One step: "set", "reduce" or "clear" with item, lot and quantity.
struct Step
{
    // Any op other than "set" or "reduce" is run as a clear, and item, lot and quantity are then
    // ignored.
    QString op;
    qint64 item;
    qint64 lot;
    qint64 quantity;
};

} // namespace

// Registers the step list so that QTest::addColumn and QFETCH can carry it as a column.
Q_DECLARE_METATYPE(QList<Step>)

class TestPendingQuantities : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void listOperations_data();
    void listOperations();
    void availableQuantity_data();
    void availableQuantity();
    void listsAreSeparate();

private:
    // The instance is shared, so pending entries outlive a test function unless init clears them.
    Transaction *t = Transaction::instance();
};

void TestPendingQuantities::init()
{
    t->clearPendingSaleQuantities();
    t->clearPendingPurchaseQuantities();
}

void TestPendingQuantities::listOperations_data()
{
    QTest::addColumn<bool>("sale");
    QTest::addColumn<QList<Step>>("steps");
    QTest::addColumn<qint64>("pair59");
    QTest::addColumn<qint64>("pair510");
    QTest::addColumn<qint64>("item5");
    // 3000000000 is past the range of a 32-bit signed int, so the "beyond 32 bits" row fails if
    // any path narrows a quantity; the item sum 2 * big checks the addition too.
    const qint64 big = 3000000000LL;
    using Steps = QList<Step>;
    const qint64 none = 0;
    // Each row is added twice, prefixed "sale: " or "purchase: ", so the same expectations must
    // hold for both lists.
    for (bool sale : {true, false}) {
        const auto row = [sale](const char *name) -> QTestData & {
            return QTest::newRow((QByteArray(sale ? "sale: " : "purchase: ") + name).constData()) << sale;
        };
        row("set replaces") << Steps{{"set", 5, 9, 3}, {"set", 5, 9, 7}} << qint64(7) << none << qint64(7);
        // Reducing by the whole 7 removes the entry, so the later reduce by -3 finds nothing and
        // does not bring it back; all three figures stay 0.
        row("reduce to nothing removes") << Steps{{"set", 5, 9, 7}, {"reduce", 5, 9, 7}, {"reduce", 5, 9, -3}}
                                         << none << none << none;
        // 2 - 5 would be -3; the entry is removed instead, and the later reduce by -3 does not
        // recreate it.
        row("reduce below zero removes") << Steps{{"set", 5, 9, 2}, {"reduce", 5, 9, 5}, {"reduce", 5, 9, -3}}
                                         << none << none << none;
        row("reduce part") << Steps{{"set", 5, 9, 7}, {"reduce", 5, 9, 2}} << qint64(5) << none << qint64(5);
        // Reducing a pair that was never set does not create an entry, negative or otherwise.
        row("reduce without entry") << Steps{{"reduce", 5, 9, 2}} << none << none << none;
        row("two lots of one item") << Steps{{"set", 5, 9, 3}, {"set", 5, 10, 4}, {"set", 6, 9, 50}} << qint64(3)
                                    << qint64(4) << qint64(7);
        // A set to 0 keeps the entry: a later reduce by -3 raises it.
        row("set to zero keeps the entry") << Steps{{"set", 5, 9, 0}, {"reduce", 5, 9, -3}} << qint64(3) << none
                                           << qint64(3);
        // The clear drops lot 9, and the set after it shows that the list still works, so only lot
        // 10 with 1 remains.
        row("clear") << Steps{{"set", 5, 9, 3}, {"clear", 0, 0, 0}, {"set", 5, 10, 1}} << none << qint64(1)
                     << qint64(1);
        row("beyond 32 bits") << Steps{{"set", 5, 9, big}, {"set", 5, 10, big}} << big << big << 2 * big;
    }
}

void TestPendingQuantities::listOperations()
{
    QFETCH(bool, sale);
    QFETCH(QList<Step>, steps);
    QFETCH(qint64, pair59);
    QFETCH(qint64, pair510);
    QFETCH(qint64, item5);
    const PendingList &list = sale ? SALE : PURCHASE;
    for (const Step &step : steps) {
        if (step.op == "set")
            (t->*list.set)(step.item, step.lot, step.quantity);
        else if (step.op == "reduce")
            (t->*list.reduce)(step.item, step.lot, step.quantity);
        else
            (t->*list.clear)();
    }
    // Together the three figures show that entries are held per lot and summed per item.
    QCOMPARE((t->*list.pair)(5, 9), pair59);
    QCOMPARE((t->*list.pair)(5, 10), pair510);
    QCOMPARE((t->*list.item)(5), item5);
    // The other list saw none of it.
    const PendingList &other = sale ? PURCHASE : SALE;
    // The item sum on the list this row did not use must still be 0.
    QCOMPARE((t->*other.item)(5), qint64(0));
}

void TestPendingQuantities::availableQuantity_data()
{
    QTest::addColumn<QString>("balance");
    QTest::addColumn<qint64>("pendingSale");
    QTest::addColumn<qint64>("pendingPurchase");
    QTest::addColumn<qint64>("available");
    QTest::newRow("pending sale") << "10" << qint64(4) << qint64(0) << qint64(6);
    QTest::newRow("nothing pending") << "10" << qint64(0) << qint64(0) << qint64(10);
    QTest::newRow("purchase does not count") << "10" << qint64(0) << qint64(25) << qint64(10);
    // Available quantity can go below zero: 3 in stock minus 5 pending gives -2, not 0.
    QTest::newRow("more pending than stock") << "3" << qint64(5) << qint64(0) << qint64(-2);
}

void TestPendingQuantities::availableQuantity()
{
    QFETCH(QString, balance);
    QFETCH(qint64, pendingSale);
    QFETCH(qint64, pendingPurchase);
    QFETCH(qint64, available);
    const QString path = Fixtures::openFreshCompanyDatabase();
    Fixtures::ItemFields fields;
    fields.openingStock = balance;
    const Fixtures::ItemFixture soap = Fixtures::makeItem(fields);
    t->setPendingSaleQuantity(soap.item.ID, soap.stock.ID, pendingSale);
    // A pending sale on a different lot of the same item must not lower this lot's figure.
    t->setPendingSaleQuantity(soap.item.ID, soap.stock.ID + 1, 100); // another lot
    t->setPendingPurchaseQuantity(soap.item.ID, soap.stock.ID, pendingPurchase);
    bool ok = false;
    QCOMPARE(t->availableQuantity(soap.item.ID, soap.stock.ID, &ok), available);
    QVERIFY(ok);
    // A lot that does not exist has no stock.
    ok = false;
    // An unknown lot reads as zero stock and still counts as a successful read, so ok must come
    // back true.
    QCOMPARE(t->availableQuantity(soap.item.ID, 999, &ok), qint64(0));
    QVERIFY(ok);
    // A lot that cannot be read has no figure, not "no stock".
    QVERIFY(BrokenRead::columnGone(Table::ITEMS_STOCK, Column::BALANCE_STOCK).breakIn(path));
    t->availableQuantity(soap.item.ID, soap.stock.ID, &ok);
    QVERIFY(!ok);
}

// Clearing one list must leave the other as it was, checked in both directions.
void TestPendingQuantities::listsAreSeparate()
{
    t->setPendingSaleQuantity(5, 9, 3);
    t->setPendingPurchaseQuantity(5, 9, 8);
    t->clearPendingSaleQuantities();
    QCOMPARE(t->pendingSaleQuantity(5, 9), qint64(0));
    QCOMPARE(t->pendingPurchaseQuantity(5, 9), qint64(8));
    t->setPendingSaleQuantity(5, 9, 3);
    t->clearPendingPurchaseQuantities();
    QCOMPARE(t->pendingSaleQuantity(5, 9), qint64(3));
    QCOMPARE(t->pendingPurchaseQuantityOfItem(5), qint64(0));
}

VORNDAL_TEST_MAIN_CORE(TestPendingQuantities)
#include "tst_pendingquantities.moc"
