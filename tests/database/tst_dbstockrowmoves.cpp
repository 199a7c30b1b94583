// The stock-row statements a document dated again relies on: balances moved
// between two places, a row rewritten whole, and a document's lines read as
// stored.

#include "Constants.h"
#include "DBProducts.h"
#include "DBStockTransaction.h"
#include "DatabaseProbe.h"
#include "Fixtures.h"
#include "TestSupport.h"

namespace {

qint64 at(int day, int hour = 10)
{
    return TestSupport::indiaTime(2024, 6, day, hour).toMSecsSinceEpoch();
}

int stockUpdates(const QString &path)
{
    return DatabaseProbe::value(path, "SELECT COUNT(*) FROM AUDIT_TRAIL_TABLE WHERE ACTION = 'UPDATE' AND TABLE_NAME "
                                      "= 'STOCK_TRANSACTIONS'")
        .toInt();
}

} // namespace

class TestDBStockRowMoves : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void moveStockBetween();
    void updateStockRow();
    void documentLines();
    void documentLinesNameTheirOwnUnit();

private:
    StockTransactionDelegate line(const QString &entryNo, qint64 timestamp) const;
    qint64 insert(const StockTransactionDelegate &row);
    QVariantList stored(qint64 id, const QString &columns) const;

    QString m_path;
    Fixtures::ItemFixture m_soap;
};

void TestDBStockRowMoves::init()
{
    m_path = Fixtures::openFreshCompanyDatabase();
    m_soap = Fixtures::makeItem();
}

StockTransactionDelegate TestDBStockRowMoves::line(const QString &entryNo, qint64 timestamp) const
{
    StockTransactionDelegate r;
    r.LEDGER_ID = 1;
    r.UNIT_ID = m_soap.unitId;
    r.ITEM_ID = m_soap.item.ID;
    r.STOCK_ID = m_soap.stock.ID;
    r.ENTRY_NO = entryNo;
    r.STOCK_COUNT = "-1";
    r.BALANCE_STOCK = "9";
    r.STOCK_SPECIFIC_BALANCE_STOCK = "9";
    r.PURCHASE_RATE = "40.00";
    r.SALE_RATE = "45.00";
    r.DISCOUNT_1 = "0";
    r.DISCOUNT_2 = "0";
    r.FREE_DISCOUNT = "0";
    r.TRANSACTION_TYPE = TransactionType::RETAIL_SALE;
    r.TIMESTAMP = timestamp;
    r.AMOUNT = "45";
    return r;
}

qint64 TestDBStockRowMoves::insert(const StockTransactionDelegate &row)
{
    if (!DBStockTransaction::instance()->insertStockTransaction(row))
        return -1;
    return DatabaseProbe::value(m_path, "SELECT MAX(ID) FROM STOCK_TRANSACTIONS").toLongLong();
}

QVariantList TestDBStockRowMoves::stored(qint64 id, const QString &columns) const
{
    const QString sql = QStringLiteral("SELECT %1 FROM STOCK_TRANSACTIONS WHERE ID = %2").arg(columns).arg(id);
    return DatabaseProbe::rows(m_path, sql).value(0);
}

// Rows strictly between (day 3, first) and (day 8, fourth) move: the same
// time with a higher ID is inside, the end row itself is not; another lot of
// the item moves in its item balance only, another item not at all.
void TestDBStockRowMoves::moveStockBetween()
{
    ItemStockDelegate other;
    other.ITEM_ID = m_soap.item.ID;
    other.OPENING_STOCK = "4";
    other.BATCH_NO = "00002";
    other = Fixtures::makeStockLot(other);
    const qint64 first = insert(line("A", at(3)));
    const qint64 sameTime = insert(line("B", at(3)));
    StockTransactionDelegate r = line("C", at(5));
    r.STOCK_ID = other.ID;
    const qint64 otherLot = insert(r);
    const qint64 end = insert(line("D", at(8)));
    const qint64 after = insert(line("E", at(9)));
    Fixtures::ItemFields oilFields;
    oilFields.name = "OIL";
    const Fixtures::ItemFixture oil = Fixtures::makeItem(oilFields);
    r = line("F", at(6));
    r.ITEM_ID = oil.item.ID;
    r.STOCK_ID = oil.stock.ID;
    const qint64 otherItem = insert(r);
    DBStockTransaction *db = DBStockTransaction::instance();

    QVERIFY(db->moveStockBetween(m_soap.item.ID, m_soap.stock.ID, at(3), first, at(8), end, 2));
    const QString balances = QStringLiteral("BALANCE_STOCK, STOCK_SPECIFIC_BALANCE_STOCK");
    QCOMPARE(stored(first, balances), (QVariantList{"9", 9}));
    QCOMPARE(stored(sameTime, balances), (QVariantList{"11", 11}));
    QCOMPARE(stored(otherLot, balances), (QVariantList{"11", 9}));
    QCOMPARE(stored(end, balances), (QVariantList{"9", 9}));
    QCOMPARE(stored(after, balances), (QVariantList{"9", 9}));
    QCOMPARE(stored(otherItem, balances), (QVariantList{"9", 9}));
    QCOMPARE(stockUpdates(m_path), 2);

    // Nothing to move writes nothing.
    QVERIFY(db->moveStockBetween(m_soap.item.ID, m_soap.stock.ID, at(1), 0, at(30), 0, 0));
    QCOMPARE(stockUpdates(m_path), 2);
}

// Every value of the row is written from the record, the time and both
// balances included; the same values again write nothing; a quantity or
// balance that is not whole is refused.
void TestDBStockRowMoves::updateStockRow()
{
    const qint64 id = insert(line("A", at(3)));
    insert(line("B", at(4)));
    StockTransactionDelegate r = line("A", at(7));
    r.ID = id;
    r.LEDGER_ID = 2;
    r.STOCK_COUNT = "-3";
    r.BALANCE_STOCK = "12";
    r.STOCK_SPECIFIC_BALANCE_STOCK = "5";
    r.PURCHASE_RATE = "41.00";
    r.SALE_RATE = "46.00";
    r.DISCOUNT_1 = "5";
    r.DISCOUNT_2 = "2";
    r.FREE_DISCOUNT = "1";
    r.AMOUNT = "130.5";
    DBStockTransaction *db = DBStockTransaction::instance();
    QVERIFY(db->updateStockRow(r));
    QCOMPARE(stored(id, "LEDGER_ID, STOCK_COUNT, BALANCE_STOCK, STOCK_SPECIFIC_BALANCE_STOCK, PURCHASE_RATE, "
                        "SALE_RATE, DISCOUNT_1, DISCOUNT_2, FREE_DISCOUNT, AMOUNT, TIMESTAMP, ENTRY_NO"),
             (QVariantList{2, "-3", "12", 5, "41.00", "46.00", "5", "2", "1", "130.50", at(7), "A"}));
    QCOMPARE(stockUpdates(m_path), 1);
    QVERIFY(db->updateStockRow(r));
    QCOMPARE(stockUpdates(m_path), 1);

    const QString before = DatabaseProbe::dump(m_path);
    StockTransactionDelegate fraction = r;
    fraction.STOCK_COUNT = "-1.5";
    QVERIFY(!db->updateStockRow(fraction));
    fraction = r;
    fraction.STOCK_SPECIFIC_BALANCE_STOCK = "2.5";
    QVERIFY(!db->updateStockRow(fraction));
    QCOMPARE(DatabaseProbe::dump(m_path), before);
}

// The lines of one document and kind as stored, in row order, with their
// ledger, also a line whose unit no longer exists (which the joined reads
// leave out).
void TestDBStockRowMoves::documentLines()
{
    const qint64 first = insert(line("RS-1", at(5)));
    StockTransactionDelegate r = line("RS-1", at(3));
    r.UNIT_ID = 999;
    r.LEDGER_ID = 7;
    const qint64 second = insert(r);
    r = line("RS-1", at(5));
    r.TRANSACTION_TYPE = TransactionType::WHOLE_SALE;
    insert(r);
    insert(line("RS-10", at(5)));
    const QList<StockTransactionDelegate> lines =
        DBStockTransaction::instance()->documentLines("RS-1", TransactionType::RETAIL_SALE);
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0].ID, first);
    QCOMPARE(lines[1].ID, second);
    QCOMPARE(lines[1].LEDGER_ID, qint64(7));
    QCOMPARE(lines[1].UNIT_ID, qint64(999));
    QCOMPARE(lines[1].TIMESTAMP, at(3));
    QCOMPARE(DBStockTransaction::instance()->stockTransactionsWhere(Column::ENTRY_NO, "RS-1").size(), 2);
    QVERIFY(DBStockTransaction::instance()->documentLines("RS-", TransactionType::RETAIL_SALE).isEmpty());
}

// A line names the unit it was stored with, not the one its item has now;
// a line whose unit no longer exists names none and is still read.
void TestDBStockRowMoves::documentLinesNameTheirOwnUnit()
{
    insert(line("RS-1", at(5)));
    StockTransactionDelegate gone = line("RS-1", at(6));
    gone.UNIT_ID = 999;
    insert(gone);
    const qint64 box = Fixtures::giveItemUnit(m_soap.item.ID, QStringLiteral("BOX"));
    QVERIFY(box > 0 && box != m_soap.unitId);
    QCOMPARE(DBProducts::instance()->itemById(m_soap.item.ID).UNIT_NAME, QStringLiteral("BOX"));

    bool read = false;
    const QList<StockTransactionDelegate> lines =
        DBStockTransaction::instance()->documentLines("RS-1", TransactionType::RETAIL_SALE, &read);
    QVERIFY(read);
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0].UNIT_ID, m_soap.unitId);
    QCOMPARE(lines[0].UNIT_NAME, QStringLiteral("PCS"));
    QCOMPARE(lines[1].UNIT_ID, qint64(999));
    QCOMPARE(lines[1].UNIT_NAME, QString());
}

VORNDAL_TEST_MAIN_CORE(TestDBStockRowMoves)
#include "tst_dbstockrowmoves.moc"
