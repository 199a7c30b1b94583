/*
 * Checks DBProducts, which writes items (ITEMS) and their stock lots (ITEMS_STOCK) and reads items
 * joined with their company, unit, category, rack and HSN masters. Each test opens a fresh company
 * database through Fixtures and builds items with Fixtures::makeItem and extra lots with
 * makeStockLot. It then compares DBProducts' results with the raw rows and the audit rows the two
 * ITEMS_STOCK triggers write, read through DatabaseProbe. Some tests change the file directly,
 * deleting lots, renaming a table or lowering SQLite's bound-value limit, to reach states the API
 * does not create. Read methods that take a bool* report a failure through it, separately from an
 * empty result.
 */
#include "Constants.h"
#include "DBMisc.h"
#include "DBProducts.h"
#include "DatabaseProbe.h"
#include "Fixtures.h"
#include "SqlHelpers.h"
#include "TestSupport.h"

#include <sqlite3.h>

namespace {

// Shared odd texts: double quotes and an apostrophe, each of which would end an SQL literal if
// pasted into a statement.
const QString HOSTILE = QStringLiteral("x\" OR \"1\"=\"1");
const QString APOSTROPHE = QStringLiteral("O'Brien & Sons");

// Exact CREATE text that storedCreateTexts expects for ITEMS, foreign keys to the masters
// included, so any change to the creation statement must change this text too.
const char *ITEMS_CREATE =
    "CREATE TABLE IF NOT EXISTS ITEMS (ID INTEGER PRIMARY KEY AUTOINCREMENT,ITEM_NAME TEXT,COMPANY_ID INTEGER DEFAULT "
    "NULL, UNIT_ID INTEGER DEFAULT NULL, MRP TEXT DEFAULT NULL, HSN_ID INTEGER DEFAULT NULL, PURCHASE_RATE TEXT DEFAULT "
    "NULL, SALE_RATE TEXT DEFAULT NULL, STATUS BOOL DEFAULT TRUE, MINIMUM_QUANTITY INTEGER DEFAULT 0, MAXIMUM_QUANTITY "
    "INTEGER DEFAULT 0, CATEGORY_ID INTEGER DEFAULT NULL, RACK_NO_ID INTEGER DEFAULT NULL, FOREIGN KEY (COMPANY_ID) "
    "REFERENCES COMPANIES(ID), FOREIGN KEY (UNIT_ID) REFERENCES UNITS(ID), FOREIGN KEY (CATEGORY_ID) REFERENCES "
    "CATEGORIES(ID), FOREIGN KEY (RACK_NO_ID) REFERENCES RACK_NUMBERS(ID), FOREIGN KEY (HSN_ID) REFERENCES "
    "HSN_CODES(ID)); ";
// BATCH_NO defaults to "00001" and EXPIRY_DATE to 0. The stock quantities are TEXT, which is why
// stockTextsComparedAsNumbers checks that they compare as numbers.
const char *ITEMS_STOCK_CREATE =
    "CREATE TABLE IF NOT EXISTS ITEMS_STOCK (ID INTEGER PRIMARY KEY AUTOINCREMENT, ITEM_ID INTEGER, MRP TEXT DEFAULT "
    "NULL, PURCHASE_RATE TEXT DEFAULT NULL, SALE_RATE TEXT DEFAULT NULL, OPENING_STOCK TEXT DEFAULT NULL, BALANCE_STOCK "
    "TEXT DEFAULT NULL, PUR_TAX_TYPE TEXT DEFAULT NULL, SALE_TAX_TYPE TEXT DEFAULT NULL, BATCH_NO TEXT DEFAULT "
    "\"00001\", BARCODE TEXT DEFAULT NULL, EXPIRY_DATE INTEGER DEFAULT 0, FOREIGN KEY (ITEM_ID) REFERENCES ITEMS(ID));";
// The insert trigger writes OLD_DATA as one space and builds NEW_DATA with "||". In SQLite that
// yields NULL when an operand is NULL, so a lot without a balance gets a NULL NEW_DATA.
const char *INSERT_TRIGGER =
    "CREATE TRIGGER IF NOT EXISTS item_stock_insert_audit AFTER INSERT ON ITEMS_STOCK BEGIN INSERT INTO "
    "AUDIT_TRAIL_TABLE (ACTION, TABLE_NAME, RECORD_ID, OLD_DATA, NEW_DATA, USER_ID) VALUES ('INSERT', 'ITEMS_STOCK', "
    "NEW.ID,  \" \",  (\"OPENING_STOCK: \" || NEW.OPENING_STOCK || \", BALANCE_STOCK: \"|| NEW.BALANCE_STOCK ), "
    "NULL); END;";
// The WHEN clause limits audit rows to changes of opening or balance stock, so rate or tax-type
// edits add none.
const char *UPDATE_TRIGGER =
    "CREATE TRIGGER IF NOT EXISTS item_stock_update_audit AFTER UPDATE ON ITEMS_STOCK WHEN OLD.OPENING_STOCK <> "
    "NEW.OPENING_STOCK OR OLD.BALANCE_STOCK <> NEW.BALANCE_STOCK BEGIN INSERT INTO AUDIT_TRAIL_TABLE (ACTION, "
    "TABLE_NAME, RECORD_ID, OLD_DATA, NEW_DATA, USER_ID) VALUES ('UPDATE', 'ITEMS_STOCK', NEW.ID,  (\"OPENING_STOCK: "
    "\" || OLD.OPENING_STOCK || \", BALANCE_STOCK: \"|| OLD.BALANCE_STOCK ),  (\"OPENING_STOCK: \" || "
    "NEW.OPENING_STOCK || \", BALANCE_STOCK: \"|| NEW.BALANCE_STOCK ), NULL); END;";

// Only the name and opening stock vary. Every other field keeps Fixtures' default, a HUL item in
// PCS, category TOILETRIES, rack A1, HSN 3401 at 18%.
Fixtures::ItemFields itemFields(const QString &name, const QString &opening = QStringLiteral("10"))
{
    Fixtures::ItemFields s;
    s.name = name;
    s.openingStock = opening;
    return s;
}

// The lot rates 60.00/48.00/55.00 differ from the item defaults 50.00/40.00/45.00, so a read shows
// which record a rate came from. BALANCE_STOCK is left empty: insertItemStock then stores NULL,
// while makeStockLot gives a balance equal to the opening.
ItemStockDelegate lot(qint64 itemId, const QString &opening, const QString &barcode = QString(),
                      const QString &batch = QStringLiteral("00001"))
{
    ItemStockDelegate l;
    l.ITEM_ID = itemId;
    l.MRP = "60.00";
    l.PURCHASE_RATE = "48.00";
    l.SALE_RATE = "55.00";
    l.OPENING_STOCK = opening;
    l.BARCODE = barcode;
    l.BATCH_NO = batch;
    return l;
}

QStringList namesOf(const QList<ItemDelegate> &items)
{
    QStringList names;
    for (const ItemDelegate &item : items)
        names << item.ITEM_NAME;
    return names;
}

QList<qint64> idsOf(const QList<ItemStockDelegate> &lots)
{
    QList<qint64> ids;
    for (const ItemStockDelegate &l : lots)
        ids << l.ID;
    return ids;
}

// Items and lots as the lists read them, one text each.
QStringList listed(const QList<ItemDelegate> &items)
{
    QStringList texts;
    for (const ItemDelegate &item : items)
        texts << QStringLiteral("%1 %2 %3/%4").arg(item.ID).arg(item.ITEM_NAME, item.BALANCE_STOCK, item.OPENING_STOCK);
    return texts;
}

// count more items with the masters of `like`, each with one lot of 3, in
// two statements on the program's connection.
void addItemsLike(const Fixtures::ItemFixture &like, int count)
{
    // A recursive CTE counts from 1 to count and copies the masters and rates of `like` into items
    // named "ITEM 1", "ITEM 2" and so on, all with STATUS 1. A failing QVERIFY returns only from
    // this helper, so the caller goes on and fails on its own checks.
    QVERIFY(DBManager::executeQuery(
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                       "INSERT INTO ITEMS (ITEM_NAME, COMPANY_ID, UNIT_ID, HSN_ID, CATEGORY_ID, RACK_NO_ID, MRP, "
                       "PURCHASE_RATE, SALE_RATE, STATUS) SELECT 'ITEM ' || i, COMPANY_ID, UNIT_ID, HSN_ID, "
                       "CATEGORY_ID, RACK_NO_ID, MRP, PURCHASE_RATE, SALE_RATE, 1 FROM n, ITEMS WHERE ITEMS.ID = %2")
            .arg(count)
            .arg(like.item.ID)));
    // Every item with an ID above `like`'s gets one lot of 3 at 40.00, so `like` must be the
    // newest item. With `like` at 1 and count 1200, that covers items 2 to 1201.
    QVERIFY(DBManager::executeQuery(
        QStringLiteral("INSERT INTO ITEMS_STOCK (ITEM_ID, PURCHASE_RATE, OPENING_STOCK, BALANCE_STOCK) "
                       "SELECT ID, '40.00', '3', '3' FROM ITEMS WHERE ID > %1")
            .arg(like.item.ID)));
}

// What an SQLite before 3.32 allows: no statement binds more values.
void limitBoundValues(int most)
{
    // The limit goes on the program's own connection, the one DBProducts queries. From then on,
    // any statement binding more than `most` values fails to prepare.
    sqlite3 *handle = SqlHelpers::sqliteHandle(QSqlDatabase::database(DBManager::currentConnectionName()));
    QVERIFY(handle);
    sqlite3_limit(handle, SQLITE_LIMIT_VARIABLE_NUMBER, most);
}

QList<QVariantList> auditRows(const QString &path)
{
    // Only ITEMS_STOCK audit rows, in the order written. IFNULL shows a NULL NEW_DATA as "null".
    return DatabaseProbe::rows(path, "SELECT ACTION, TABLE_NAME, RECORD_ID, OLD_DATA, IFNULL(NEW_DATA, 'null') FROM "
                                     "AUDIT_TRAIL_TABLE WHERE TABLE_NAME = 'ITEMS_STOCK' ORDER BY AUDIT_ID");
}

} // namespace

class TestDBProducts : public QObject
{
    Q_OBJECT

private slots:
    void storedCreateTexts_data();
    void storedCreateTexts();
    void itemAndLotReadBack();
    void outOfStockFilterWorksPerLot();
    void stockTextsComparedAsNumbers_data();
    void stockTextsComparedAsNumbers();
    void inactiveItems();
    void itemWithoutLots();
    void missingMasterHidesTheItem();
    void listSearchAndFilters();
    void hostileNames_data();
    void hostileNames();
    void itemsByNameKeepsItemsApart();
    void barcodeLookup();
    void lotLists();
    void lotById();
    void uniqueItemName();
    void maxBatchNumberComparesTexts_data();
    void maxBatchNumberComparesTexts();
    void maxIds();
    void updateItemKeepsTheMasters();
    void updateItemStockKeepsBalanceAndBatch();
    void quantitiesAreWholeNumbers_data();
    void quantitiesAreWholeNumbers();
    void auditRowsOfLots();
    void carryForwardAndReset();
    void deleteItemsWhereTakesTheirLots();
    void manyIdsBindWithinEverySqlite();
    void failedReadsAreTold();
};

void TestDBProducts::storedCreateTexts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("statement");
    // The same schema comparison covers tables and triggers, each looked up by its name.
    QTest::newRow("items") << "ITEMS" << ITEMS_CREATE;
    QTest::newRow("lots") << "ITEMS_STOCK" << ITEMS_STOCK_CREATE;
    QTest::newRow("insert trigger") << "item_stock_insert_audit" << INSERT_TRIGGER;
    QTest::newRow("update trigger") << "item_stock_update_audit" << UPDATE_TRIGGER;
}

void TestDBProducts::storedCreateTexts()
{
    QFETCH(QString, name);
    QFETCH(QString, statement);
    const QString path = Fixtures::openFreshCompanyDatabase();
    QCOMPARE(DatabaseProbe::storedSchema(path, name), DatabaseProbe::asStored(statement));
}

void TestDBProducts::itemAndLotReadBack()
{
    Fixtures::openFreshCompanyDatabase();
    Fixtures::ItemFields s = itemFields("SOAP", "12");
    s.barcode = "8901030000001";
    const Fixtures::ItemFixture made = Fixtures::makeItem(s);
    const ItemDelegate &item = made.item;
    QCOMPARE(item.ID, qint64(1));
    QCOMPARE(item.ITEM_NAME, QString("SOAP"));
    QCOMPARE(item.COMPANY_NAME, QString("HUL"));
    QCOMPARE(item.UNIT_NAME, QString("PCS"));
    QCOMPARE(item.CATEGORY_NAME, QString("TOILETRIES"));
    QCOMPARE(item.RACK_NUMBER, QString("A1"));
    QCOMPARE(item.HSN_CODE, QString("3401"));
    QCOMPARE(item.IGST, QString("18"));
    // CGST and SGST are each half of the IGST of 18, written with two decimals.
    QCOMPARE(item.CGST, QString("9.00"));
    QCOMPARE(item.SGST, QString("9.00"));
    QCOMPARE(item.SHORT_NAME, QString("Goods 3401"));
    QCOMPARE(item.MRP, QString("50.00"));
    QCOMPARE(item.PURCHASE_RATE, QString("40.00"));
    QCOMPARE(item.SALE_RATE, QString("45.00"));
    QCOMPARE(item.BALANCE_STOCK, QString("12"));
    QCOMPARE(item.OPENING_STOCK, QString("12"));
    QVERIFY(item.STATUS);
    QCOMPARE(item.COMPANY_ID, made.companyId);
    QCOMPARE(item.UNIT_ID, qint64(2));
    // Category TOILETRIES and rack A1 sit at ID 2, after the seeded "NONE" rows at 1. Unit 2 is
    // the seeded PCS.
    QCOMPARE(item.CATEGORY_ID, qint64(2));
    QCOMPARE(item.RACK_NO_ID, qint64(2));
    QCOMPARE(item.HSN_ID, qint64(2));
    // The item as made carries no lot ID; itemByBarcode is where STOCK_ID gets filled.
    QCOMPARE(item.STOCK_ID, qint64(0));

    const ItemStockDelegate &stock = made.stock;
    QCOMPARE(stock.ID, qint64(1));
    QCOMPARE(stock.ITEM_ID, qint64(1));
    QCOMPARE(stock.ITEM_NAME, QString("SOAP"));
    QCOMPARE(stock.BARCODE, QString("8901030000001"));
    QCOMPARE(stock.BATCH_NO, QString("00001"));
    // Fixture lots are bought tax-exclusive and sold tax-inclusive unless a test changes that.
    QCOMPARE(stock.PUR_TAX_TYPE, TaxMode::EXCLUSIVE);
    QCOMPARE(stock.SALE_TAX_TYPE, TaxMode::INCLUSIVE);
    QCOMPARE(stock.BALANCE_STOCK, QString("12"));
}

void TestDBProducts::outOfStockFilterWorksPerLot()
{
    Fixtures::openFreshCompanyDatabase();
    // MIXED gets its own lot of 5 and a second lot of -1. EMPTY has one lot of 0.
    const qint64 mixed = Fixtures::makeItem(itemFields("MIXED", "5")).item.ID;
    Fixtures::makeStockLot(lot(mixed, "-1"));
    Fixtures::makeItem(itemFields("EMPTY", "0"));
    DBProducts *db = DBProducts::instance();
    // With the last argument false, only lots holding stock count. MIXED shows 5/5 because its -1
    // lot is left out, and EMPTY drops out.
    const QList<ItemDelegate> inStock = db->activeItems(QString(), QString(), QString(), false);
    QCOMPARE(namesOf(inStock), QStringList({"MIXED"}));
    QCOMPARE(inStock[0].BALANCE_STOCK, QString("5"));
    QCOMPARE(inStock[0].OPENING_STOCK, QString("5"));
    const QList<ItemDelegate> all = db->activeItems(QString(), QString(), QString(), true);
    QCOMPARE(namesOf(all), QStringList({"MIXED", "EMPTY"}));
    // With true every lot counts: MIXED sums 5 + -1 = 4, and EMPTY shows 0.
    QCOMPARE(all[0].BALANCE_STOCK, QString("4"));
    QCOMPARE(all[1].BALANCE_STOCK, QString("0"));
}

void TestDBProducts::stockTextsComparedAsNumbers_data()
{
    QTest::addColumn<QString>("balance");
    QTest::addColumn<bool>("listed");
    // As text, "10" sorts below "5" and "0.00" above "0". Listing 10 but not 0.00 shows the
    // comparison is numeric.
    QTest::newRow("five") << "5" << true;
    QTest::newRow("ten") << "10" << true;
    QTest::newRow("zero") << "0" << false;
    QTest::newRow("negative") << "-2" << false;
    QTest::newRow("two-decimal zero") << "0.00" << false;
    QTest::newRow("empty") << "" << false;
}

// A lot counts as holding stock when its balance is a number above 0.
void TestDBProducts::stockTextsComparedAsNumbers()
{
    QFETCH(QString, balance);
    QFETCH(bool, listed);
    const QString path = Fixtures::openFreshCompanyDatabase();
    const Fixtures::ItemFixture made = Fixtures::makeItem(itemFields("TEA"));
    // Sets the balance straight in the file; the fixture made only this one lot.
    DatabaseProbe::exec(path, QStringLiteral("UPDATE ITEMS_STOCK SET BALANCE_STOCK = '%1'").arg(balance));
    DBProducts *db = DBProducts::instance();
    QCOMPARE(db->activeItems(QString(), QString(), QString(), false).size(), listed ? 1 : 0);
    QCOMPARE(db->itemStocks(made.item.ID, QString(), false).size(), listed ? 1 : 0);
    // Item ID 0 lists the lots of every item and must apply the same rule.
    QCOMPARE(db->itemStocks(0, QString(), false).size(), listed ? 1 : 0);
    // With out-of-stock items included, the item is always listed.
    QCOMPARE(db->activeItems(QString(), QString(), QString(), true).size(), 1);
}

void TestDBProducts::inactiveItems()
{
    Fixtures::openFreshCompanyDatabase();
    Fixtures::ItemFields s = itemFields("OLD STOCK");
    s.active = false;
    Fixtures::makeItem(s);
    Fixtures::makeItem(itemFields("NEW STOCK"));
    DBProducts *db = DBProducts::instance();
    // activeItems leaves out an item whose STATUS is false even when everything else is included.
    // items() and itemById() still return it, with STATUS false.
    QCOMPARE(namesOf(db->activeItems(QString(), QString(), QString(), true)), QStringList({"NEW STOCK"}));
    const QList<ItemDelegate> all = db->items(QString(), QString(), QString());
    QCOMPARE(namesOf(all), QStringList({"OLD STOCK", "NEW STOCK"}));
    QVERIFY(!all[0].STATUS);
    QVERIFY(all[1].STATUS);
    QVERIFY(!db->itemById(1).STATUS);
    QCOMPARE(db->itemById(1).ITEM_NAME, QString("OLD STOCK"));
}

void TestDBProducts::itemWithoutLots()
{
    const QString path = Fixtures::openFreshCompanyDatabase();
    Fixtures::makeItem(itemFields("BARE"));
    DatabaseProbe::exec(path, "DELETE FROM ITEMS_STOCK");
    DBProducts *db = DBProducts::instance();
    const QList<ItemDelegate> all = db->items(QString(), QString(), QString());
    QCOMPARE(all.size(), 1);
    // items() lists an item without lots, with empty stock texts.
    QVERIFY(all[0].BALANCE_STOCK.isEmpty());
    QVERIFY(all[0].OPENING_STOCK.isEmpty());
    QVERIFY(db->activeItems(QString(), QString(), QString(), false).isEmpty());
    QCOMPARE(db->activeItems(QString(), QString(), QString(), true).size(), 1);
    // itemById and itemsByName need at least one lot. Here they give the default record (ID 0) and
    // an empty list.
    QCOMPARE(db->itemById(1).ID, qint64(0));
    QVERIFY(db->itemsByName("BARE").isEmpty());
}

void TestDBProducts::missingMasterHidesTheItem()
{
    Fixtures::openFreshCompanyDatabase();
    Fixtures::ItemFields s = itemFields("LOOSE");
    s.category = "GONE";
    s.barcode = "111";
    const Fixtures::ItemFixture made = Fixtures::makeItem(s);
    // The item's category "GONE" is its own, so deleting that master row touches no other item.
    QVERIFY(DBManager::deleteWhere(Table::CATEGORIES, {Column::ID, made.categoryId}));
    DBProducts *db = DBProducts::instance();
    // The list reads, itemById and itemsByName all require every master, so a missing category
    // hides the item from each of them.
    QVERIFY(db->items(QString(), QString(), QString()).isEmpty());
    QVERIFY(db->activeItems(QString(), QString(), QString(), true).isEmpty());
    QCOMPARE(db->itemById(made.item.ID).ID, qint64(0));
    QVERIFY(db->itemsByName("LOOSE").isEmpty());
    // itemByBarcode still finds the item. The missing category's name comes back empty while the
    // rack's still reads.
    const ItemDelegate scanned = db->itemByBarcode("111");
    QCOMPARE(scanned.ID, made.item.ID);
    QCOMPARE(scanned.ITEM_NAME, QString("LOOSE"));
    QVERIFY(scanned.CATEGORY_NAME.isEmpty());
    QCOMPARE(scanned.RACK_NUMBER, QString("A1"));
}

void TestDBProducts::listSearchAndFilters()
{
    Fixtures::openFreshCompanyDatabase();
    // Green Tea is Tata, BEVERAGES, HSN 0902 at 5%. Lux Soap is HUL with the TOILETRIES and 3401
    // defaults. Masala Tea is HUL, BEVERAGES, 0902.
    Fixtures::ItemFields a = itemFields("Green Tea");
    a.company = "Tata";
    a.category = "BEVERAGES";
    a.hsnCode = "0902";
    a.igst = "5";
    Fixtures::makeItem(a);
    Fixtures::ItemFields b = itemFields("Lux Soap");
    b.company = "HUL";
    Fixtures::makeItem(b);
    Fixtures::ItemFields c = itemFields("Masala Tea");
    c.company = "HUL";
    c.category = "BEVERAGES";
    c.hsnCode = "0902";
    c.igst = "5";
    Fixtures::makeItem(c);
    DBProducts *db = DBProducts::instance();
    // The search text matches the item name and the company name regardless of case, and the HSN
    // code as a substring, so "09" finds both 0902 items.
    QCOMPARE(namesOf(db->activeItems("TEA", QString(), QString(), false)), QStringList({"Green Tea", "Masala Tea"}));
    QCOMPARE(namesOf(db->activeItems("tata", QString(), QString(), false)), QStringList({"Green Tea"}));
    QCOMPARE(namesOf(db->activeItems("3401", QString(), QString(), false)), QStringList({"Lux Soap"}));
    // The company and category filters compare whole names with case, so "hul" finds nothing.
    QCOMPARE(namesOf(db->activeItems(QString(), "HUL", QString(), false)), QStringList({"Lux Soap", "Masala Tea"}));
    QVERIFY(db->activeItems(QString(), "hul", QString(), false).isEmpty());
    // Search and filters combine: "tea" from HUL in BEVERAGES leaves only Masala Tea.
    QCOMPARE(namesOf(db->activeItems("tea", "HUL", "BEVERAGES", false)), QStringList({"Masala Tea"}));
    QCOMPARE(namesOf(db->items(QString(), QString(), "BEVERAGES")), QStringList({"Green Tea", "Masala Tea"}));
    QCOMPARE(namesOf(db->items("soap", "HUL", QString())), QStringList({"Lux Soap"}));
    QCOMPARE(namesOf(db->items("09", QString(), QString())), QStringList({"Green Tea", "Masala Tea"}));
    QCOMPARE(db->activeItems("0902", QString(), QString(), false).value(0).IGST, QString("5"));
}

void TestDBProducts::hostileNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("double quotes") << HOSTILE;
    QTest::newRow("apostrophe") << APOSTROPHE;
    QTest::newRow("column name") << "ITEM_NAME";
}

void TestDBProducts::hostileNames()
{
    QFETCH(QString, name);
    Fixtures::openFreshCompanyDatabase();
    // "Plain" is made first, so a condition that matched every row would show it in the results.
    Fixtures::makeItem(itemFields("Plain"));
    Fixtures::ItemFields s = itemFields(name);
    s.company = name;
    s.category = name;
    // Company, category and barcode take the odd text too, so every filter and lookup gets it as a
    // value.
    s.barcode = name;
    const Fixtures::ItemFixture made = Fixtures::makeItem(s);
    DBProducts *db = DBProducts::instance();
    QCOMPARE(made.item.ITEM_NAME, name);
    QCOMPARE(namesOf(db->activeItems(name, QString(), QString(), false)), QStringList({name}));
    QCOMPARE(namesOf(db->activeItems(QString(), name, name, false)), QStringList({name}));
    QCOMPARE(namesOf(db->items(QString(), name, QString())), QStringList({name}));
    QCOMPARE(namesOf(db->itemsByName(name)), QStringList({name}));
    QCOMPARE(db->itemByBarcode(name).STOCK_ID, made.stock.ID);
    QCOMPARE(idsOf(db->itemStocks(0, name, true)), QList<qint64>({made.stock.ID}));
    QCOMPARE(db->countItemsWhere(Column::ITEM_NAME, name), qint64(1));
    // uniqueItemName appends " #1" because the name is taken.
    QCOMPARE(db->uniqueItemName(name), name + " #1");
    // A column argument that is not a known column counts nothing instead of running as SQL.
    // deleteItemsWhere refuses such text the same way.
    QCOMPARE(db->countItemsWhere("ITEM_NAME = ITEM_NAME OR 1", name), qint64(0));
}

void TestDBProducts::itemsByNameKeepsItemsApart()
{
    Fixtures::openFreshCompanyDatabase();
    const qint64 first = Fixtures::makeItem(itemFields("SOAP", "3")).item.ID;
    const qint64 second = Fixtures::makeItem(itemFields("SOAP", "7")).item.ID;
    Fixtures::makeItem(itemFields("SOAP BAR", "1"));
    Fixtures::makeItem(itemFields("soap", "1"));
    // itemsByName matches the whole name with case, so "SOAP BAR" and "soap" stay out. The two
    // SOAP items come back as separate records in ID order, each with its own balance.
    const QList<ItemDelegate> found = DBProducts::instance()->itemsByName("SOAP");
    QCOMPARE(found.size(), 2);
    QCOMPARE(found[0].ID, first);
    QCOMPARE(found[0].BALANCE_STOCK, QString("3"));
    QCOMPARE(found[1].ID, second);
    QCOMPARE(found[1].BALANCE_STOCK, QString("7"));
    QCOMPARE(found[1].COMPANY_NAME, QString("HUL"));
}

void TestDBProducts::barcodeLookup()
{
    Fixtures::openFreshCompanyDatabase();
    Fixtures::ItemFields s = itemFields("SOAP", "4");
    // Lot 1 (the item's own, balance 4) and lot 2 (balance 6, dated) share barcode "890"; lot 3
    // has "123".
    s.barcode = "890";
    const Fixtures::ItemFixture made = Fixtures::makeItem(s);
    ItemStockDelegate second = lot(made.item.ID, "6", "890");
    second.EXPIRY_DATE = 1767225600000;
    Fixtures::makeStockLot(second);
    const ItemStockDelegate third = Fixtures::makeStockLot(lot(made.item.ID, "9", "123"));
    DBProducts *db = DBProducts::instance();

    // An empty, unknown or partial barcode gives the default record, ID 0.
    QCOMPARE(db->itemByBarcode(QString()).ID, qint64(0));
    QCOMPARE(db->itemByBarcode("999").ID, qint64(0));
    QCOMPARE(db->itemByBarcode("89").ID, qint64(0));
    // Of the two lots with "890", the one with the lower ID, lot 1, is returned with its balance
    // 4.
    const ItemDelegate shared = db->itemByBarcode("890");
    QCOMPARE(shared.ID, made.item.ID);
    QCOMPARE(shared.STOCK_ID, made.stock.ID);
    QCOMPARE(shared.BALANCE_STOCK, QString("4"));
    const ItemDelegate own = db->itemByBarcode("123");
    QCOMPARE(own.STOCK_ID, third.ID);
    // Rates and stock come from the lot (60.00/48.00/55.00, balance 9). Name, unit, tax and status
    // come from the item and its masters.
    QCOMPARE(own.MRP, QString("60.00"));
    QCOMPARE(own.PURCHASE_RATE, QString("48.00"));
    QCOMPARE(own.SALE_RATE, QString("55.00"));
    QCOMPARE(own.BALANCE_STOCK, QString("9"));
    QCOMPARE(own.OPENING_STOCK, QString("9"));
    QCOMPARE(own.ITEM_NAME, QString("SOAP"));
    QCOMPARE(own.UNIT_NAME, QString("PCS"));
    QCOMPARE(own.IGST, QString("18"));
    QVERIFY(own.STATUS);
}

void TestDBProducts::lotLists()
{
    const QString path = Fixtures::openFreshCompanyDatabase();
    // The lots are: 1 SOAP 5 (batch 00001, no barcode), 2 TEA 8, 3 SOAP 0 (barcode 8901, batch
    // 00002), 4 SOAP 3 (barcode 7702, batch 00003, dated), and 5 for a missing item 99 with
    // balance 50.
    const qint64 soap = Fixtures::makeItem(itemFields("SOAP", "5")).item.ID;
    const qint64 tea = Fixtures::makeItem(itemFields("TEA", "8")).item.ID;
    Fixtures::makeStockLot(lot(soap, "0", "8901", "00002"));
    ItemStockDelegate dated = lot(soap, "3", "7702", "00003");
    dated.EXPIRY_DATE = 1767225600000;
    Fixtures::makeStockLot(dated);
    DatabaseProbe::exec(path, "INSERT INTO ITEMS_STOCK (ITEM_ID, BALANCE_STOCK) VALUES (99, '50')");
    DBProducts *db = DBProducts::instance();
    // With true, lots without stock are included; with false, lot 3 drops out.
    QCOMPARE(idsOf(db->itemStocks(soap, QString(), true)), QList<qint64>({1, 3, 4}));
    QCOMPARE(idsOf(db->itemStocks(soap, QString(), false)), QList<qint64>({1, 4}));
    // Item ID 0 lists the lots of every existing item. Lot 5, whose item 99 does not exist, never
    // appears.
    QCOMPARE(idsOf(db->itemStocks(0, QString(), true)), QList<qint64>({1, 2, 3, 4}));
    QCOMPARE(idsOf(db->itemStocks(0, QString(), false)), QList<qint64>({1, 2, 4}));
    // The search matches batch numbers and barcodes as substrings. "0000" is in all three SOAP
    // batches, "00003" only in lot 4, and "890" in lot 3's barcode 8901.
    QCOMPARE(idsOf(db->itemStocks(soap, "0000", true)), QList<qint64>({1, 3, 4}));
    QCOMPARE(idsOf(db->itemStocks(soap, "00003", true)), QList<qint64>({4}));
    QCOMPARE(idsOf(db->itemStocks(soap, "890", true)), QList<qint64>({3}));
    // Lot 3 matches "890" but holds no stock, so with false nothing is left.
    QCOMPARE(idsOf(db->itemStocks(0, "890", false)), QList<qint64>());
    // The search stays within the given item, and TEA has no "77".
    QCOMPARE(idsOf(db->itemStocks(tea, "77", true)), QList<qint64>());
    QCOMPARE(db->itemStocks(soap, "7702", true).value(0).EXPIRY_DATE, qint64(1767225600000));
    QCOMPARE(db->itemStocks(tea, QString(), true).value(0).ITEM_NAME, QString("TEA"));
}

void TestDBProducts::lotById()
{
    Fixtures::openFreshCompanyDatabase();
    const qint64 soap = Fixtures::makeItem(itemFields("SOAP", "5")).item.ID;
    ItemStockDelegate dated = lot(soap, "3", "7702", "00002");
    dated.EXPIRY_DATE = 1767225600000;
    const ItemStockDelegate stored = Fixtures::makeStockLot(dated);
    DBProducts *db = DBProducts::instance();
    // The item's own lot is 1, so the added lot is 2, stored with its expiry, rates and batch.
    QCOMPARE(stored.ID, qint64(2));
    QCOMPARE(stored.EXPIRY_DATE, qint64(1767225600000));
    QCOMPARE(stored.MRP, QString("60.00"));
    QCOMPARE(stored.BATCH_NO, QString("00002"));
    // An ID that names no lot, 0 included, gives the default record.
    for (qint64 missing : {qint64(0), qint64(3), qint64(-1)}) {
        const ItemStockDelegate none = db->itemStockById(missing);
        QCOMPARE(none.ID, qint64(0));
        QVERIFY(none.BATCH_NO.isEmpty());
    }
}

void TestDBProducts::uniqueItemName()
{
    Fixtures::openFreshCompanyDatabase();
    DBProducts *db = DBProducts::instance();
    // A suffix is added even when the name is free.
    QCOMPARE(db->uniqueItemName("SOAP"), QString("SOAP #1"));
    Fixtures::makeItem(itemFields("SOAP"));
    Fixtures::makeItem(itemFields("SOAP #1"));
    Fixtures::makeItem(itemFields("SOAP #2"));
    // With SOAP, SOAP #1 and SOAP #2 present, the answer is SOAP #3.
    QCOMPARE(db->uniqueItemName("SOAP"), QString("SOAP #3"));
    // countItemsWhere compares whole values. "SOAP" counts 1, not the suffixed names. All three
    // share company 1. The column name given as a value counts 0.
    QCOMPARE(db->countItemsWhere(Column::ITEM_NAME, "SOAP"), qint64(1));
    QCOMPARE(db->countItemsWhere(Column::COMPANY_ID, qint64(1)), qint64(3));
    QCOMPARE(db->countItemsWhere(Column::ITEM_NAME, "ITEM_NAME"), qint64(0));
}

void TestDBProducts::maxBatchNumberComparesTexts_data()
{
    QTest::addColumn<QStringList>("batches");
    QTest::addColumn<QString>("largest");
    // Batch numbers compare as text. "00010" beats "00009" when padded, but unpadded "9" beats
    // "10".
    QTest::newRow("padded") << QStringList({"00009", "00010"}) << "00010";
    QTest::newRow("unpadded") << QStringList({"9", "10"}) << "9";
    QTest::newRow("one lot") << QStringList({"00001"}) << "00001";
}

void TestDBProducts::maxBatchNumberComparesTexts()
{
    QFETCH(QStringList, batches);
    QFETCH(QString, largest);
    Fixtures::openFreshCompanyDatabase();
    Fixtures::ItemFields s = itemFields("SOAP");
    s.batchNo = batches.first();
    const qint64 soap = Fixtures::makeItem(s).item.ID;
    const qint64 tea = Fixtures::makeItem(itemFields("TEA")).item.ID;
    for (int i = 1; i < batches.size(); ++i)
        Fixtures::makeStockLot(lot(soap, "1", QString(), batches[i]));
    DBProducts *db = DBProducts::instance();
    QCOMPARE(db->maxBatchNumber(soap), largest);
    // TEA's single lot keeps the default batch "00001". An item with no lots gives empty text.
    QCOMPARE(db->maxBatchNumber(tea), QString("00001"));
    QVERIFY(db->maxBatchNumber(42).isEmpty());
}

void TestDBProducts::maxIds()
{
    Fixtures::openFreshCompanyDatabase();
    DBProducts *db = DBProducts::instance();
    // On an empty file both maxima are 0. After one item and a second lot they are 1 and 2.
    QCOMPARE(db->maxItemId(), qint64(0));
    QCOMPARE(db->maxItemStockId(), qint64(0));
    const Fixtures::ItemFixture made = Fixtures::makeItem(itemFields("SOAP"));
    Fixtures::makeStockLot(lot(made.item.ID, "1"));
    QCOMPARE(db->maxItemId(), qint64(1));
    QCOMPARE(db->maxItemStockId(), qint64(2));
    // With no database the maxima give -1, and the other reads give empty or 0.
    DBManager::closeDatabase();
    QCOMPARE(db->maxItemId(), qint64(-1));
    QCOMPARE(db->maxItemStockId(), qint64(-1));
    QVERIFY(db->maxBatchNumber(1).isEmpty());
    QCOMPARE(db->countItemsWhere(Column::ITEM_NAME, "SOAP"), qint64(0));
    QVERIFY(db->activeItems(QString(), QString(), QString(), true).isEmpty());
}

void TestDBProducts::updateItemKeepsTheMasters()
{
    Fixtures::openFreshCompanyDatabase();
    const Fixtures::ItemFixture made = Fixtures::makeItem(itemFields("SOAP"));
    Fixtures::makeItem(itemFields("TEA"));
    DBProducts *db = DBProducts::instance();
    // The update starts from itemById, so every field not changed here keeps its stored value.
    ItemDelegate item = db->itemById(made.item.ID);
    item.ITEM_NAME = APOSTROPHE;
    item.SALE_RATE = "47.50";
    item.MINIMUM_QUANTITY = 2;
    item.MAXIMUM_QUANTITY = 40;
    QVERIFY(db->updateItem(item));
    const ItemDelegate updated = db->itemById(made.item.ID);
    QCOMPARE(updated.ITEM_NAME, APOSTROPHE);
    QCOMPARE(updated.SALE_RATE, QString("47.50"));
    QCOMPARE(updated.MINIMUM_QUANTITY, qint64(2));
    QCOMPARE(updated.MAXIMUM_QUANTITY, qint64(40));
    // The masters, the status and the other item stay as they were.
    QCOMPARE(updated.COMPANY_NAME, QString("HUL"));
    QCOMPARE(updated.CATEGORY_NAME, QString("TOILETRIES"));
    QVERIFY(updated.STATUS);
    QCOMPARE(db->itemById(2).ITEM_NAME, QString("TEA"));
}

void TestDBProducts::updateItemStockKeepsBalanceAndBatch()
{
    const QString path = Fixtures::openFreshCompanyDatabase();
    Fixtures::ItemFields s = itemFields("SOAP", "10");
    s.batchNo = "00007";
    const Fixtures::ItemFixture made = Fixtures::makeItem(s);
    DBProducts *db = DBProducts::instance();
    // The balance is set to 6 first, so the update below can be seen to leave it alone.
    QVERIFY(db->updateBalanceStock(made.stock.ID, "6"));
    ItemStockDelegate changed = db->itemStockById(made.stock.ID);
    changed.MRP = "55.00";
    changed.OPENING_STOCK = "12";
    changed.BALANCE_STOCK = "999";
    changed.BATCH_NO = "99999";
    changed.PUR_TAX_TYPE = TaxMode::INCLUSIVE;
    changed.BARCODE = HOSTILE;
    changed.EXPIRY_DATE = 1767225600000;
    // updateItemStock writes MRP, opening, barcode and expiry but keeps balance 6, batch 00007 and
    // the purchase tax type. Balance and tax type change only through their own methods.
    QVERIFY(db->updateItemStock(changed));
    QCOMPARE(DatabaseProbe::rows(path, "SELECT MRP, OPENING_STOCK, BALANCE_STOCK, BATCH_NO, PUR_TAX_TYPE, BARCODE, "
                                       "EXPIRY_DATE FROM ITEMS_STOCK"),
             QList<QVariantList>({{"55.00", "12", "6", "00007", TaxMode::EXCLUSIVE, HOSTILE, qint64(1767225600000)}}));
    QVERIFY(db->updatePurchaseTaxType(made.stock.ID, TaxMode::INCLUSIVE));
    // updateOpeningStock leaves the balance at 6.
    QVERIFY(db->updateOpeningStock(made.stock.ID, "15"));
    QCOMPARE(DatabaseProbe::rows(path, "SELECT OPENING_STOCK, BALANCE_STOCK, PUR_TAX_TYPE FROM ITEMS_STOCK"),
             QList<QVariantList>({{"15", "6", TaxMode::INCLUSIVE}}));
}

void TestDBProducts::quantitiesAreWholeNumbers_data()
{
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("stored");
    QTest::newRow("whole") << "12" << true << "12";
    QTest::newRow("negative") << "-3" << true << "-3";
    // Thousands separators are dropped and "5.00" is stored as 5. Fractions and letters are
    // refused.
    QTest::newRow("thousands") << "1,000" << true << "1000";
    QTest::newRow("two decimals of a whole") << "5.00" << true << "5";
    QTest::newRow("fraction") << "2.5" << false << "";
    QTest::newRow("letters") << "abc" << false << "";
}

void TestDBProducts::quantitiesAreWholeNumbers()
{
    QFETCH(QString, quantity);
    QFETCH(bool, accepted);
    QFETCH(QString, stored);
    const QString path = Fixtures::openFreshCompanyDatabase();
    const Fixtures::ItemFixture made = Fixtures::makeItem(itemFields("SOAP", "10"));
    DBProducts *db = DBProducts::instance();
    // All three writers apply the same rule and return whether they accepted the text.
    QCOMPARE(db->updateBalanceStock(made.stock.ID, quantity), accepted);
    QCOMPARE(db->updateOpeningStock(made.stock.ID, quantity), accepted);
    QCOMPARE(db->insertItemStock(lot(made.item.ID, quantity)), accepted);
    const QList<QVariantList> rows = DatabaseProbe::rows(path, "SELECT OPENING_STOCK, BALANCE_STOCK FROM ITEMS_STOCK ORDER BY ID");
    // When accepted, the first lot holds the value as both balance and opening, and the new lot
    // has the opening with a NULL balance, since lot() sets none. When refused, nothing changed
    // and the lot stays 10/10.
    if (accepted) {
        QCOMPARE(rows, QList<QVariantList>({{stored, stored}, {stored, QVariant(QVariant::String)}}));
    } else {
        QCOMPARE(rows, QList<QVariantList>({{"10", "10"}}));
    }
}

void TestDBProducts::auditRowsOfLots()
{
    const QString path = Fixtures::openFreshCompanyDatabase();
    const Fixtures::ItemFixture made = Fixtures::makeItem(itemFields("SOAP", "10"));
    DBProducts *db = DBProducts::instance();
    // Making the item wrote one insert row, with OLD_DATA a single space and NEW_DATA both stock
    // texts.
    QCOMPARE(auditRows(path), QList<QVariantList>({{"INSERT", "ITEMS_STOCK", qint64(1), " ",
                                                    "OPENING_STOCK: 10, BALANCE_STOCK: 10"}}));
    // A change of rates alone leaves no row.
    ItemStockDelegate changed = made.stock;
    changed.SALE_RATE = "46.00";
    QVERIFY(db->updateItemStock(changed));
    QVERIFY(db->updatePurchaseTaxType(made.stock.ID, TaxMode::INCLUSIVE));
    // Still only the insert row, because the update trigger's WHEN ignores rate and tax-type
    // changes.
    QCOMPARE(auditRows(path).size(), 1);
    QVERIFY(db->updateBalanceStock(made.stock.ID, "7"));
    // Moving the balance from 10 to 7 fires the trigger, which records the old and new stock
    // texts.
    QCOMPARE(auditRows(path).value(1), QVariantList({"UPDATE", "ITEMS_STOCK", qint64(1),
                                                     "OPENING_STOCK: 10, BALANCE_STOCK: 10",
                                                     "OPENING_STOCK: 10, BALANCE_STOCK: 7"}));
    // A lot without a balance leaves an audit row without data.
    ItemStockDelegate bare = lot(made.item.ID, "4");
    QVERIFY(db->insertItemStock(bare));
    // NEW_DATA is NULL, shown as "null", because the concatenation meets the NULL balance.
    QCOMPARE(auditRows(path).value(2), QVariantList({"INSERT", "ITEMS_STOCK", qint64(2), " ", "null"}));
}

void TestDBProducts::carryForwardAndReset()
{
    const QString path = Fixtures::openFreshCompanyDatabase();
    const Fixtures::ItemFixture made = Fixtures::makeItem(itemFields("SOAP", "10"));
    // Lot 1 is the item's own (10, MRP 50.00), lot 2 opens at 4, and lot 3 at 2 with an expiry.
    // The balances then move to 3 for lot 1 and 9 for lot 3.
    Fixtures::makeStockLot(lot(made.item.ID, "4"));
    ItemStockDelegate dated = lot(made.item.ID, "2");
    dated.EXPIRY_DATE = 1767225600000;
    Fixtures::makeStockLot(dated);
    DBProducts *db = DBProducts::instance();
    db->updateBalanceStock(1, "3");
    db->updateBalanceStock(3, "9");
    // Counted after those updates, so only the carry-forward's rows are compared.
    const int auditBefore = auditRows(path).size();
    // carryForwardStock copies each balance into the opening, giving 3/3, 4/4 and 9/9, and leaves
    // MRP and expiry untouched.
    QVERIFY(db->carryForwardStock());
    QCOMPARE(DatabaseProbe::rows(path, "SELECT OPENING_STOCK, BALANCE_STOCK, MRP, EXPIRY_DATE FROM ITEMS_STOCK ORDER BY ID"),
             QList<QVariantList>({{"3", "3", "50.00", qint64(0)},
                                  {"4", "4", "60.00", qint64(0)},
                                  {"9", "9", "60.00", qint64(1767225600000)}}));
    // One audit row for each lot whose opening changed.
    const QList<QVariantList> rows = auditRows(path);
    // Lot 2's opening was already 4, so only lots 1 and 3 get audit rows, in that order.
    QCOMPARE(rows.size(), auditBefore + 2);
    QCOMPARE(rows[auditBefore][2].toLongLong(), qint64(1));
    QCOMPARE(rows[auditBefore + 1][2].toLongLong(), qint64(3));

    db->updateBalanceStock(1, "-2");
    // resetBalanceStock sets each balance back to its opening, so lot 1's -2 returns to 3.
    QVERIFY(db->resetBalanceStock());
    QCOMPARE(DatabaseProbe::value(path, "SELECT group_concat(BALANCE_STOCK) FROM ITEMS_STOCK").toString(),
             QString("3,4,9"));
}

void TestDBProducts::deleteItemsWhereTakesTheirLots()
{
    const QString path = Fixtures::openFreshCompanyDatabase();
    Fixtures::ItemFields other = itemFields("TEA");
    other.category = "BEVERAGES";
    // SOAP and SHAMPOO take the default TOILETRIES category and TEA takes BEVERAGES. SOAP gets a
    // second lot.
    const Fixtures::ItemFixture soap = Fixtures::makeItem(itemFields("SOAP"));
    Fixtures::makeStockLot(lot(soap.item.ID, "3", QString(), "00002"));
    Fixtures::makeItem(itemFields("SHAMPOO"));
    const Fixtures::ItemFixture tea = Fixtures::makeItem(other);
    DBProducts *db = DBProducts::instance();

    // Deleting by SOAP's category removes SOAP, SHAMPOO and all three of their lots, leaving TEA
    // and its lot.
    QVERIFY(db->deleteItemsWhere(Column::CATEGORY_ID, soap.categoryId));
    QCOMPARE(DatabaseProbe::rows(path, "SELECT ID FROM ITEMS"), QList<QVariantList>({{tea.item.ID}}));
    QCOMPARE(DatabaseProbe::rows(path, "SELECT ID FROM ITEMS_STOCK"), QList<QVariantList>({{tea.stock.ID}}));
    // A column text that is not a known column makes deleteItemsWhere return false and delete
    // nothing.
    QVERIFY(!db->deleteItemsWhere(HOSTILE, tea.categoryId));
    QCOMPARE(DatabaseProbe::value(path, "SELECT COUNT(*) FROM ITEMS").toInt(), 1);
}

// The items written since a list read them can be many (a carried-forward
// master, a bulk edit): the statements that read them by ID bind no more
// values than SQLite before 3.32 allows, however many IDs, with a filter's
// value among them.
void TestDBProducts::manyIdsBindWithinEverySqlite()
{
    const QString path = Fixtures::openFreshCompanyDatabase();
    const Fixtures::ItemFixture soap = Fixtures::makeItem(itemFields("SOAP"));
    // 1,200 copies of SOAP, IDs 2 to 1201, each with one lot of 3.
    addItemsLike(soap, 1200);
    // From here on, DBProducts' connection refuses any statement binding more than
    // SqlHelpers::MAX_BOUND_VALUES values.
    limitBoundValues(SqlHelpers::MAX_BOUND_VALUES);
    DBProducts *db = DBProducts::instance();
    const QList<ItemDelegate> all = db->activeItems(QString(), QString(), QString(), true);
    QCOMPARE(all.size(), 1201);
    QList<qint64> itemIds;
    for (const ItemDelegate &item : all)
        itemIds.prepend(item.ID);
    bool ok = false;
    QCOMPARE(listed(db->listedItemsWithIds(itemIds, true, QString(), QString(), false, &ok)), listed(all));
    QVERIFY(ok);
    ok = false;
    // With both flags flipped and HUL, the company every copy shares, as the filter, the result is
    // the same 1,201 items.
    QCOMPARE(listed(db->listedItemsWithIds(itemIds, false, QStringLiteral("HUL"), QString(), true, &ok)), listed(all));
    QVERIFY(ok);

    QList<qint64> lotIds;
    for (const QVariantList &row : DatabaseProbe::rows(path, QStringLiteral("SELECT ID FROM ITEMS_STOCK")))
        lotIds << row.value(0).toLongLong();
    ok = false;
    // Maps each lot ID to its item. The last lot read belongs to the highest item, which
    // prepending put first in itemIds.
    const QHash<qint64, qint64> itemOfLot = db->itemIdsOfLots(lotIds, &ok);
    QVERIFY(ok);
    QCOMPARE(itemOfLot.size(), lotIds.size());
    QCOMPARE(itemOfLot.value(lotIds.last()), itemIds.first());
    ok = false;
    qint64 paise = 0;
    // The lots' paise must total 10 × 4000 + 1,200 × 3 × 4000 = 40,000 + 14,400,000 = 14,440,000.
    for (const DBProducts::LotValue &lot : db->lotValuesOfItems(itemIds, &ok))
        paise += lot.paise;
    QVERIFY(ok);
    // SOAP's 10 at 40.00 and 1,200 lots of 3 at 40.00.
    QCOMPARE(paise, qint64(10 * 4000 + 1200 * 3 * 4000));
}

// A list that cannot be read says so, apart from an empty one.
void TestDBProducts::failedReadsAreTold()
{
    const QString path = Fixtures::openFreshCompanyDatabase();
    Fixtures::ItemFields fields = itemFields("SOAP");
    fields.barcode = QStringLiteral("111");
    const Fixtures::ItemFixture soap = Fixtures::makeItem(fields);
    DBProducts *db = DBProducts::instance();
    bool ok = false;
    // A read that succeeds with no rows sets ok to true, so an empty list can be told apart from a
    // failure.
    QCOMPARE(db->activeItems(QStringLiteral("none"), QString(), QString(), true, &ok).size(), 0);
    QVERIFY(ok);
    ok = false;
    QCOMPARE(db->itemByBarcode(QStringLiteral("999"), &ok).ID, qint64(0));
    QVERIFY(ok);
    // Renaming ITEMS_STOCK in the file makes every DBProducts read that needs lots fail.
    QVERIFY(DatabaseProbe::exec(path, QStringLiteral("ALTER TABLE ITEMS_STOCK RENAME TO LOTS_AWAY")));
    QCOMPARE(db->itemByBarcode(QStringLiteral("111"), &ok).ID, qint64(0));
    QVERIFY(!ok);
    // ok is set to the opposite of the expected value before each call, so each method must write
    // it.
    ok = true;
    QVERIFY(db->activeItems(QString(), QString(), QString(), true, &ok).isEmpty());
    QVERIFY(!ok);
    ok = true;
    QVERIFY(db->items(QString(), QString(), QString(), &ok).isEmpty());
    QVERIFY(!ok);
    ok = true;
    QVERIFY(db->listedItemsWithIds({soap.item.ID}, true, QString(), QString(), true, &ok).isEmpty());
    QVERIFY(!ok);
    ok = true;
    QVERIFY(db->itemIdsOfLots({soap.stock.ID}, &ok).isEmpty());
    QVERIFY(!ok);
    ok = true;
    QVERIFY(db->lotValues(&ok).isEmpty());
    QVERIFY(!ok);
    ok = true;
    QVERIFY(db->lotValuesOfItems({soap.item.ID}, &ok).isEmpty());
    QVERIFY(!ok);
}

VORNDAL_TEST_MAIN_CORE(TestDBProducts)
#include "tst_dbproducts.moc"
