/*
 * Checks the next document numbers that nextEntryNumber gives for each kind, and the next lot
 * numbers that nextBatchNumber gives for one item. Each entryNumbers row stores account rows with
 * given kinds and numbers, may set one entry-code setting, then compares the number returned for a
 * kind. Each batchNumbers row adds lots to a new item, next to another item's lot. init runs
 * before every data row: it clears settings and opens a fresh company database, so no row sees
 * another row's documents or codes.
 */
#include "Constants.h"
#include "DBAccountTransaction.h"
#include "DBProducts.h"
#include "Fixtures.h"
#include "Numbering.h"
#include "SettingsAccess.h"
#include "TestSupport.h"

namespace {

// Stored documents of one kind, in row order: {kind, entry number}.
using Stored = QList<QPair<QString, QString>>;

// Inserts one row of ledger 1 per pair, with amount and balance 1, each stamped a minute earlier
// than the row before. If an insert fails, QVERIFY fails the test and returns from store, so the
// remaining pairs are not stored.
void store(const Stored &rows)
{
    qint64 minute = 0;
    for (const auto &r : rows) {
        AccountTransactionDelegate row;
        row.LEDGER_ID = 1;
        row.TRANSACTION_TYPE = r.first;
        row.ENTRY_NO = r.second;
        row.AMOUNT = QStringLiteral("1");
        row.BALANCE_AMOUNT = QStringLiteral("1");
        // Later rows get earlier times: the row number decides, not the time.
        row.TIMESTAMP = TestSupport::indiaTime(2024, 6, 1).toMSecsSinceEpoch() - 60000 * ++minute;
        QVERIFY(DBAccountTransaction::instance()->insertAccountTransaction(row));
    }
}

} // namespace

class TestNumbering : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void entryNumbers_data();
    void entryNumbers();
    void batchNumbers_data();
    void batchNumbers();
};

void TestNumbering::init()
{
    TestSupport::clearSettings();
    Fixtures::openFreshCompanyDatabase();
}

void TestNumbering::entryNumbers_data()
{
    QTest::addColumn<Stored>("stored");
    QTest::addColumn<QString>("settingKey");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("expected");
    // An empty key means the row sets no code, because entryNumbers checks the key before it calls
    // setSetting.
    const QString none;
    QTest::newRow("first retail sale") << Stored() << none << none << "RetailSale" << "RS-1";
    QTest::newRow("first purchase") << Stored() << none << none << "Purchase" << "P/E-1";
    QTest::newRow("first wholesale") << Stored() << none << none << "WholeSale" << "WS-1";
    QTest::newRow("first issue") << Stored() << none << none << "StockIssue" << "SI-1";
    QTest::newRow("first recipient") << Stored() << none << none << "StockRecipient" << "SR-1";
    QTest::newRow("first payment") << Stored() << none << none << "Payment" << "PV-1";
    QTest::newRow("first receipt") << Stored() << none << none << "Receipt" << "RV-1";
    QTest::newRow("first purchase return") << Stored() << none << none << "PurchaseReturn" << "P/R-1";
    QTest::newRow("first wholesale return") << Stored() << none << none << "WholeSaleReturn" << "WS/R-1";
    QTest::newRow("first retail return") << Stored() << none << none << "RetailSaleReturn" << "RS/R-1";
    // The next number is one past the highest stored: RS-23 and RS-24 give RS-25.
    QTest::newRow("after RS-24") << Stored{{"RetailSale", "RS-23"}, {"RetailSale", "RS-24"}} << none << none
                                 << "RetailSale" << "RS-25";
    // RS-31 is stored second, so it has the earlier time, yet RS-32 follows it.
    QTest::newRow("the highest row counts, not the time")
        << Stored{{"RetailSale", "RS-30"}, {"RetailSale", "RS-31"}} << none << none << "RetailSale" << "RS-32";
    // A set code replaces the prefix, but the count goes on from the stored number: RS-7 with code
    // SHOP gives SHOP-8.
    QTest::newRow("code set") << Stored{{"RetailSale", "RS-7"}} << SettingKey::RETAIL_SALE_ENTRY_CODE << "SHOP"
                              << "RetailSale" << "SHOP-8";
    QTest::newRow("changed purchase code") << Stored{{"Purchase", "P/E-12"}} << SettingKey::PURCHASE_ENTRY_CODE
                                           << "PUR" << "Purchase" << "PUR-13";
    // The code itself holds a dash, yet MY-SHOP-4 still gives 5, so the row expects the number
    // after the last dash.
    QTest::newRow("code with a dash") << Stored{{"WholeSale", "MY-SHOP-4"}} << SettingKey::WHOLE_SALE_ENTRY_CODE
                                      << "MY-SHOP" << "WholeSale" << "MY-SHOP-5";
    // Blanks around the code are dropped: " RS " gives RS-4.
    QTest::newRow("code kept with blanks around it")
        << Stored{{"RetailSale", "RS-3"}} << SettingKey::RETAIL_SALE_ENTRY_CODE << " RS " << "RetailSale" << "RS-4";
    // A code of blanks only counts as no code, so the default P/R prefix stays.
    QTest::newRow("code of blanks only") << Stored() << SettingKey::PURCHASE_RETURN_ENTRY_CODE << "  "
                                         << "PurchaseReturn" << "P/R-1";
    // SI-0099 is read as 99, and the new number is written without padding: SI-100.
    QTest::newRow("leading zeros dropped") << Stored{{"StockIssue", "SI-0099"}} << none << none << "StockIssue"
                                           << "SI-100";
    // The retail code does not reach stock issues.
    QTest::newRow("no code for issues") << Stored{{"StockIssue", "SI-3"}} << SettingKey::RETAIL_SALE_ENTRY_CODE
                                        << "SHOP" << "StockIssue" << "SI-4";
    // A suffix that is empty or not a number gives no count, so numbering restarts at 1.
    QTest::newRow("ends in a dash") << Stored{{"Receipt", "RV-"}} << none << none << "Receipt" << "RV-1";
    QTest::newRow("not a number") << Stored{{"Payment", "PV-A7"}} << none << none << "Payment" << "PV-1";
    // Only rows of the asked kind count: P/E-9 leaves the first purchase return at 1.
    QTest::newRow("other kinds ignored") << Stored{{"Purchase", "P/E-9"}} << none << none << "PurchaseReturn"
                                         << "P/R-1";
    // Opening and Taxes numbers are bare counts with no prefix, yet the Taxes row's RS-5 still
    // yields 6.
    QTest::newRow("opening") << Stored() << none << none << "Opening" << "1";
    QTest::newRow("taxes") << Stored{{"Taxes", "RS-5"}} << none << none << "Taxes" << "6";
    // Kinds match by case: retailsale is not RetailSale, so it gets 1 despite RS-5.
    QTest::newRow("unknown kind") << Stored{{"RetailSale", "RS-5"}} << none << none << "retailsale" << "1";
}

void TestNumbering::entryNumbers()
{
    QFETCH(Stored, stored);
    QFETCH(QString, settingKey);
    QFETCH(QString, code);
    QFETCH(QString, kind);
    QFETCH(QString, expected);
    store(stored);
    if (!settingKey.isEmpty())
        setSetting(settingKey, code, SettingKey::SETTINGS);
    QCOMPARE(nextEntryNumber(kind), expected);
}

void TestNumbering::batchNumbers_data()
{
    QTest::addColumn<QStringList>("batches");
    QTest::addColumn<QString>("expected");
    // With no lot, the first number is 00001, five digits with leading zeros.
    QTest::newRow("no lot") << QStringList() << "00001";
    QTest::newRow("next") << QStringList{"00007", "00041"} << "00042";
    // Past 99999 the number keeps growing and is not cut to five digits.
    QTest::newRow("grows past five digits") << QStringList{"99999"} << "100000";
    // A lot that is not a number is not counted: B-12 gives 00001.
    QTest::newRow("free text") << QStringList{"B-12"} << "00001";
    // The highest lot is picked as text: "99999" sorts above "100000", so the next is 99999 + 1 =
    // 100000, not 100001.
    QTest::newRow("compared as texts") << QStringList{"99999", "100000"} << "100000";
    QTest::newRow("short number padded") << QStringList{"7"} << "00008";
}

void TestNumbering::batchNumbers()
{
    QFETCH(QStringList, batches);
    QFETCH(QString, expected);
    // The other item's lot 55555 is stored first; if it were counted, "no lot" would give 55556
    // instead of 00001.
    Fixtures::ItemFields other;
    other.name = QStringLiteral("OTHER");
    other.batchNo = QStringLiteral("55555");
    Fixtures::makeItem(other);
    ItemDelegate item;
    item.ITEM_NAME = QStringLiteral("SOAP");
    QVERIFY(DBProducts::instance()->insertItem(item));
    // The highest item ID is taken as SOAP's, because SOAP was inserted last.
    const qint64 itemId = DBProducts::instance()->maxItemId();
    for (const QString &batch : batches) {
        ItemStockDelegate lot;
        lot.ITEM_ID = itemId;
        lot.OPENING_STOCK = QStringLiteral("1");
        lot.BATCH_NO = batch;
        Fixtures::makeStockLot(lot);
    }
    QCOMPARE(nextBatchNumber(itemId), expected);
}

VORNDAL_TEST_MAIN_CORE(TestNumbering)
#include "tst_numbering.moc"
