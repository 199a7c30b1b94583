/*
 * Builds and runs the SQL for items and their stock lots: table and trigger creation, item lists
 * with summed lots, lot reads for valuation, counters, and writes. Statements are assembled from
 * small string builders (col, join, where, itemColumns and others) so that every item read names
 * the same columns. Rows come back either through readRows or through runner().readFields into
 * readItem and readItemStock. The many-item lists read lot sums grouped by item and item rows in
 * separate statements, both in ascending item ID, and merge them in one pass, so both must keep
 * that order. Long ID lists are split by idRuns into ascending runs within the bind limit, and
 * each caller-supplied opening or balance quantity passes through storedQuantity before it is
 * written.
 */
#include "DBProducts.h"

#include "Constants.h"
#include "Logger.h"
#include "Money.h"
#include "SqlHelpers.h"
#include "StockValue.h"

#include <algorithm>


namespace {

QString col(const QString &table, const QString &column)
{
    // Qualified names are needed because the joined tables share column names such as ID and MRP.
    return table + QLatin1Char('.') + column;
}

QString join(const char *kind, const QString &table, const QString &left, const QString &right)
{
    // kind is spliced in as written (INNER or LEFT here); the leading space lets the clauses be
    // appended one after another.
    return QStringLiteral(" %1 JOIN %2 ON %3 = %4").arg(QLatin1String(kind), table, left, right);
}

QString where(const QStringList &conditions)
{
    // An empty list gives an empty text, so callers append the result unconditionally. Conditions
    // are joined by AND, so any OR inside one must already carry its own parentheses, as
    // itemSearch does.
    return conditions.isEmpty() ? QString() : QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
}

// The item, its masters' names, its HSN code's rates and its master IDs.
QString itemColumns()
{
    // readItem looks these up by their bare column names, so no two of them may share a bare name.
    // The lot sums and rates are appended by the callers.
    return QStringList({col(Table::ITEMS, Column::ID), col(Table::ITEMS, Column::ITEM_NAME),
                        col(Table::COMPANIES, Column::COMPANY_NAME), col(Table::CATEGORIES, Column::CATEGORY_NAME),
                        col(Table::RACK_NUMBERS, Column::RACK_NUMBER), col(Table::UNITS, Column::UNIT_NAME),
                        col(Table::HSN_CODES, Column::HSN_CODE), col(Table::HSN_CODES, Column::IGST),
                        col(Table::HSN_CODES, Column::CGST), col(Table::HSN_CODES, Column::SGST),
                        col(Table::HSN_CODES, Column::SHORT_NAME), col(Table::ITEMS, Column::ITEM_STATUS),
                        col(Table::ITEMS, Column::MINIMUM_QUANTITY), col(Table::ITEMS, Column::MAXIMUM_QUANTITY),
                        col(Table::ITEMS, Column::COMPANY_ID), col(Table::ITEMS, Column::UNIT_ID),
                        col(Table::ITEMS, Column::HSN_ID), col(Table::ITEMS, Column::CATEGORY_ID),
                        col(Table::ITEMS, Column::RACK_NO_ID)})
        .join(QStringLiteral(", "));
}

// An item is listed only when all five of its masters exist.
QString mastersJoined()
{
    // Being INNER joins, they also leave out an item whose master ID is NULL, which is the column
    // default.
    return join("INNER", Table::COMPANIES, col(Table::ITEMS, Column::COMPANY_ID), col(Table::COMPANIES, Column::ID))
           + join("INNER", Table::UNITS, col(Table::ITEMS, Column::UNIT_ID), col(Table::UNITS, Column::ID))
           + join("INNER", Table::HSN_CODES, col(Table::ITEMS, Column::HSN_ID), col(Table::HSN_CODES, Column::ID))
           + join("INNER", Table::CATEGORIES, col(Table::ITEMS, Column::CATEGORY_ID), col(Table::CATEGORIES, Column::ID))
           + join("INNER", Table::RACK_NUMBERS, col(Table::ITEMS, Column::RACK_NO_ID),
                  col(Table::RACK_NUMBERS, Column::ID));
}

// One row per item with its lots summed; lotsRequired leaves out items
// without any lot.
QString itemSelect(bool lotsRequired)
{
    // Aliased to the bare column names so that readItem finds them. SUM over these TEXT columns
    // adds their numeric values, and a NULL balance adds nothing.
    const QString sums = QStringLiteral("SUM(%1.%2) AS %2, SUM(%1.%3) AS %3")
                             .arg(Table::ITEMS_STOCK, Column::BALANCE_STOCK, Column::OPENING_STOCK);
    const QString rates = QStringList({col(Table::ITEMS, Column::MRP), col(Table::ITEMS, Column::PURCHASE_RATE),
                                       col(Table::ITEMS, Column::SALE_RATE)})
                              .join(QStringLiteral(", "));
    // With the LEFT join an item without lots still gives a row, its sums NULL; with INNER it
    // gives none.
    return QStringLiteral("SELECT ") + itemColumns() + QStringLiteral(", ") + rates + QStringLiteral(", ") + sums
           + QStringLiteral(" FROM ") + Table::ITEMS + mastersJoined()
           + join(lotsRequired ? "INNER" : "LEFT", Table::ITEMS_STOCK, col(Table::ITEMS_STOCK, Column::ITEM_ID),
                  col(Table::ITEMS, Column::ID));
}

QString groupedById()
{
    // Needed because the lot join yields one row per lot: an item with three lots collapses to one
    // row whose balance is the sum of the three.
    return QStringLiteral(" GROUP BY %1 ORDER BY %1").arg(col(Table::ITEMS, Column::ID));
}

// The item and its masters, without its lots (listItems adds their sums).
QString itemRowSelect()
{
    const QString rates = QStringList({col(Table::ITEMS, Column::MRP), col(Table::ITEMS, Column::PURCHASE_RATE),
                                       col(Table::ITEMS, Column::SALE_RATE)})
                              .join(QStringLiteral(", "));
    // No join to ITEMS_STOCK here, so each item row comes once and the GROUP BY of itemSelect is
    // not needed.
    return QStringLiteral("SELECT ") + itemColumns() + QStringLiteral(", ") + rates + QStringLiteral(" FROM ")
           + Table::ITEMS + mastersJoined();
}

// The lots summed per item, as itemSelect sums them.
QString lotSumSelect()
{
    // Arguments fill markers by number, not by position in the text, so %1 after FROM is the table
    // and %2 is ITEM_ID.
    return QStringLiteral("SELECT %2, SUM(%3) AS %3, SUM(%4) AS %4 FROM %1")
        .arg(Table::ITEMS_STOCK, Column::ITEM_ID, Column::BALANCE_STOCK, Column::OPENING_STOCK);
}

// In ascending ITEM_ID, as the items are read.
QString lotsGroupedByItem()
{
    // listItems merges these sums into the item rows by walking both in ascending ID; without this
    // ORDER BY the merge would miss matches.
    return QStringLiteral(" GROUP BY %1 ORDER BY %1").arg(Column::ITEM_ID);
}

// Numeric, so that "0.00", "-2" and "" count as empty lots and "10" as stock.
QString lotInStock()
{
    return QStringLiteral("CAST(%1 AS NUMERIC) > 0").arg(col(Table::ITEMS_STOCK, Column::BALANCE_STOCK));
}

QString itemSearch()
{
    // The three markers are bound in the same order by addItemFilters, each with the same search
    // text.
    return QStringLiteral("(%1 OR %2 OR %3)")
        .arg(SqlHelpers::containsPattern(col(Table::ITEMS, Column::ITEM_NAME)),
             SqlHelpers::containsPattern(col(Table::COMPANIES, Column::COMPANY_NAME)),
             SqlHelpers::containsPattern(col(Table::HSN_CODES, Column::HSN_CODE)));
}

// Company, category and search conditions shared by both item lists.
void addItemFilters(const QString &search, const QString &companyName, const QString &categoryName,
                    QStringList *conditions, QVariantList *values)
{
    // An empty name means no filter. Each condition's values are appended in the same order as the
    // conditions, so the placeholders line up once where() joins them.
    if (!companyName.isEmpty()) {
        *conditions << col(Table::COMPANIES, Column::COMPANY_NAME) + QStringLiteral(" = ?");
        *values << companyName;
    }
    if (!categoryName.isEmpty()) {
        *conditions << col(Table::CATEGORIES, Column::CATEGORY_NAME) + QStringLiteral(" = ?");
        *values << categoryName;
    }
    if (!search.isEmpty()) {
        *conditions << itemSearch();
        *values << search << search << search;
    }
}

QString stockSelect()
{
    // ITEMS.ID is aliased ITEM_ID so it does not clash with the lot's ID. The name comes from the
    // item, while rates and quantities come from the lot.
    return QStringLiteral("SELECT ")
           + QStringList({col(Table::ITEMS_STOCK, Column::ID),
                          col(Table::ITEMS, Column::ID) + QStringLiteral(" AS ") + Column::ITEM_ID,
                          col(Table::ITEMS, Column::ITEM_NAME), col(Table::ITEMS_STOCK, Column::MRP),
                          col(Table::ITEMS_STOCK, Column::PURCHASE_RATE), col(Table::ITEMS_STOCK, Column::SALE_RATE),
                          col(Table::ITEMS_STOCK, Column::OPENING_STOCK), col(Table::ITEMS_STOCK, Column::BALANCE_STOCK),
                          col(Table::ITEMS_STOCK, Column::BARCODE), col(Table::ITEMS_STOCK, Column::BATCH_NO),
                          col(Table::ITEMS, Column::ITEM_STATUS), col(Table::ITEMS_STOCK, Column::PUR_TAX_TYPE),
                          col(Table::ITEMS_STOCK, Column::SALE_TAX_TYPE), col(Table::ITEMS_STOCK, Column::EXPIRY_DATE)})
                 .join(QStringLiteral(", "))
           + QStringLiteral(" FROM ") + Table::ITEMS_STOCK
           + join("INNER", Table::ITEMS, col(Table::ITEMS_STOCK, Column::ITEM_ID), col(Table::ITEMS, Column::ID));
}

QString lotsById()
{
    return QStringLiteral(" ORDER BY ") + col(Table::ITEMS_STOCK, Column::ID);
}

// A stock quantity as stored: a whole number in plain digits. An empty text
// is kept as it is; anything else is refused.
bool storedQuantity(const QString &text, QString *stored)
{
    // Whitespace-only text is kept exactly as given, spaces included, rather than trimmed.
    if (text.trimmed().isEmpty()) {
        *stored = text;
        return true;
    }
    qint64 value = 0;
    // On success the stored text is the parsed value printed again with QString::number, for
    // example 12 gives "12".
    if (!Money::parseWholeQuantity(text, &value)) {
        Logger::instance()->stream(6, 0) << "Refused a stock quantity that is not a whole number: " << text;
        return false;
    }
    *stored = QString::number(value);
    return true;
}

ColumnValues itemColumnValues(const ItemDelegate &item)
{
    // ID is left out, so inserts get an AUTOINCREMENT ID and updates key on item.ID separately.
    // STATUS is written to the ITEM_STATUS column.
    return {{Column::ITEM_NAME, item.ITEM_NAME},
            {Column::COMPANY_ID, item.COMPANY_ID},
            {Column::UNIT_ID, item.UNIT_ID},
            {Column::MRP, item.MRP},
            {Column::HSN_ID, item.HSN_ID},
            {Column::PURCHASE_RATE, item.PURCHASE_RATE},
            {Column::SALE_RATE, item.SALE_RATE},
            {Column::ITEM_STATUS, item.STATUS},
            {Column::RACK_NO_ID, item.RACK_NO_ID},
            {Column::CATEGORY_ID, item.CATEGORY_ID},
            {Column::MINIMUM_QUANTITY, item.MINIMUM_QUANTITY},
            {Column::MAXIMUM_QUANTITY, item.MAXIMUM_QUANTITY}};
}

QString idsIn(const QString &column, int count)
{
    // One marker per ID; for example, count 3 on ITEMS.ID gives "ITEMS.ID IN (?,?,?)".
    QStringList marks;
    for (int i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return column + QStringLiteral(" IN (") + marks.join(QLatin1Char(',')) + QLatin1Char(')');
}

// The IDs in ascending order, in runs that leave room for the statement's
// other values within what any SQLite binds.
QList<QList<qint64>> idRuns(QList<qint64> ids, int otherValues)
{
    // The list is taken by value, so sorting leaves the caller's list as it was; duplicates are
    // kept.
    std::sort(ids.begin(), ids.end());
    // This leaves room for the statement's other bound values. Example with a run of 3: IDs 9, 2,
    // 5, 7 give runs {2, 5, 7} and {9}; an empty list gives no runs.
    const int run = SqlHelpers::MAX_BOUND_VALUES - otherValues;
    QList<QList<qint64>> runs;
    for (int from = 0; from < ids.size(); from += run)
        runs << ids.mid(from, run);
    return runs;
}

} // namespace

DBProducts::DBProducts(QObject *parent)
    : DBManager(parent)
{
}

DBProducts *DBProducts::instance()
{
    // Built once on first use and destroyed at exit; the only instance, as with DBMisc.
    static DBProducts products;
    return &products;
}

bool DBProducts::createItemsTable()
{
    return executeQuery(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS ITEMS (ID INTEGER PRIMARY KEY AUTOINCREMENT,ITEM_NAME TEXT,COMPANY_ID INTEGER "
        "DEFAULT NULL, UNIT_ID INTEGER DEFAULT NULL, MRP TEXT DEFAULT NULL, HSN_ID INTEGER DEFAULT NULL, PURCHASE_RATE "
        "TEXT DEFAULT NULL, SALE_RATE TEXT DEFAULT NULL, STATUS BOOL DEFAULT TRUE, MINIMUM_QUANTITY INTEGER DEFAULT 0, "
        "MAXIMUM_QUANTITY INTEGER DEFAULT 0, CATEGORY_ID INTEGER DEFAULT NULL, RACK_NO_ID INTEGER DEFAULT NULL, "
        "FOREIGN KEY (COMPANY_ID) REFERENCES COMPANIES(ID), FOREIGN KEY (UNIT_ID) REFERENCES UNITS(ID), FOREIGN KEY "
        "(CATEGORY_ID) REFERENCES CATEGORIES(ID), FOREIGN KEY (RACK_NO_ID) REFERENCES RACK_NUMBERS(ID), FOREIGN KEY "
        "(HSN_ID) REFERENCES HSN_CODES(ID)); "));
}

bool DBProducts::createItemStockTable()
{
    // Quantities and rates are TEXT, which is why lotInStock casts and storedQuantity normalizes.
    // BATCH_NO defaults to the text 00001 and EXPIRY_DATE to 0. The ITEM_ID index serves the
    // per-item lot reads and lot sums; each step runs only if the one before it succeeded.
    const bool ok = executeQuery(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS ITEMS_STOCK (ID INTEGER PRIMARY KEY AUTOINCREMENT, ITEM_ID INTEGER, MRP TEXT "
        "DEFAULT NULL, PURCHASE_RATE TEXT DEFAULT NULL, SALE_RATE TEXT DEFAULT NULL, OPENING_STOCK TEXT DEFAULT NULL, "
        "BALANCE_STOCK TEXT DEFAULT NULL, PUR_TAX_TYPE TEXT DEFAULT NULL, SALE_TAX_TYPE TEXT DEFAULT NULL, BATCH_NO "
        "TEXT DEFAULT \"00001\", BARCODE TEXT DEFAULT NULL, EXPIRY_DATE INTEGER DEFAULT 0, FOREIGN KEY (ITEM_ID) "
        "REFERENCES ITEMS(ID));"));
    // The counter looks lots up by barcode on every scan.
    return ok
           && executeQuery(QStringLiteral("CREATE INDEX IF NOT EXISTS ITEMS_STOCK_ITEM_ID_INDEX ON %1 (%2)")
                               .arg(Table::ITEMS_STOCK, Column::ITEM_ID))
           && executeQuery(QStringLiteral("CREATE INDEX IF NOT EXISTS ITEMS_STOCK_BARCODE_INDEX ON %1 (%2)")
                               .arg(Table::ITEMS_STOCK, Column::BARCODE));
}

bool DBProducts::createInsertAuditTrigger()
{
    // Each new lot writes one audit row with its opening and balance; AUDIT_TRAIL_TABLE must exist
    // when a lot is inserted, because the trigger's insert runs within the same statement.
    return executeQuery(QStringLiteral(
        "CREATE TRIGGER IF NOT EXISTS item_stock_insert_audit AFTER INSERT ON ITEMS_STOCK BEGIN INSERT INTO "
        "AUDIT_TRAIL_TABLE (ACTION, TABLE_NAME, RECORD_ID, OLD_DATA, NEW_DATA, USER_ID) VALUES ('INSERT', "
        "'ITEMS_STOCK', NEW.ID,  \" \",  (\"OPENING_STOCK: \" || NEW.OPENING_STOCK || \", BALANCE_STOCK: \"|| "
        "NEW.BALANCE_STOCK ), NULL); END;"));
}

bool DBProducts::createUpdateAuditTrigger()
{
    // The WHEN clause logs only changes to opening or balance stock; an update that changes only
    // rates, barcode or expiry writes no audit row.
    return executeQuery(QStringLiteral(
        "CREATE TRIGGER IF NOT EXISTS item_stock_update_audit AFTER UPDATE ON ITEMS_STOCK WHEN OLD.OPENING_STOCK <> "
        "NEW.OPENING_STOCK OR OLD.BALANCE_STOCK <> NEW.BALANCE_STOCK BEGIN INSERT INTO AUDIT_TRAIL_TABLE (ACTION, "
        "TABLE_NAME, RECORD_ID, OLD_DATA, NEW_DATA, USER_ID) VALUES ('UPDATE', 'ITEMS_STOCK', NEW.ID,  "
        "(\"OPENING_STOCK: \" || OLD.OPENING_STOCK || \", BALANCE_STOCK: \"|| OLD.BALANCE_STOCK ),  "
        "(\"OPENING_STOCK: \" || NEW.OPENING_STOCK || \", BALANCE_STOCK: \"|| NEW.BALANCE_STOCK ), NULL); END;"));
}

ItemDelegate DBProducts::readItem(const QSqlRecord &record)
{
    // Wraps the record so both item reads share the one field-by-name reader below.
    RecordFields fields(record);
    return readItem(fields);
}

ItemDelegate DBProducts::readItem(FieldSource &fields)
{
    ItemDelegate item;
    // One reader serves every item select, so each select must name its columns as read here.
    // STOCK_ID, for instance, is selected only by itemByBarcode.
    item.ID = fields.integer(Column::ID);
    item.MAXIMUM_QUANTITY = fields.integer(Column::MAXIMUM_QUANTITY);
    item.MINIMUM_QUANTITY = fields.integer(Column::MINIMUM_QUANTITY);
    item.COMPANY_ID = fields.integer(Column::COMPANY_ID);
    item.UNIT_ID = fields.integer(Column::UNIT_ID);
    item.HSN_ID = fields.integer(Column::HSN_ID);
    item.CATEGORY_ID = fields.integer(Column::CATEGORY_ID);
    item.RACK_NO_ID = fields.integer(Column::RACK_NO_ID);
    item.STOCK_ID = fields.integer(Column::STOCK_ID);
    item.STATUS = fields.value(Column::ITEM_STATUS).toBool();
    item.ITEM_NAME = fields.text(Column::ITEM_NAME);
    item.COMPANY_NAME = fields.text(Column::COMPANY_NAME);
    item.UNIT_NAME = fields.text(Column::UNIT_NAME);
    item.MRP = fields.text(Column::MRP);
    item.HSN_CODE = fields.text(Column::HSN_CODE);
    item.SGST = fields.text(Column::SGST);
    item.CGST = fields.text(Column::CGST);
    item.IGST = fields.text(Column::IGST);
    item.SHORT_NAME = fields.text(Column::SHORT_NAME);
    item.PURCHASE_RATE = fields.text(Column::PURCHASE_RATE);
    item.SALE_RATE = fields.text(Column::SALE_RATE);
    item.CATEGORY_NAME = fields.text(Column::CATEGORY_NAME);
    item.RACK_NUMBER = fields.text(Column::RACK_NUMBER);
    item.OPENING_STOCK = fields.text(Column::OPENING_STOCK);
    item.BALANCE_STOCK = fields.text(Column::BALANCE_STOCK);
    return item;
}

ItemStockDelegate DBProducts::readItemStock(const QSqlRecord &record)
{
    RecordFields fields(record);
    return readItemStock(fields);
}

ItemStockDelegate DBProducts::readItemStock(FieldSource &fields)
{
    ItemStockDelegate stock;
    // ID here is the lot's own ID; the item's ID comes in ITEM_ID.
    stock.ID = fields.integer(Column::ID);
    stock.ITEM_ID = fields.integer(Column::ITEM_ID);
    stock.ITEM_NAME = fields.text(Column::ITEM_NAME);
    stock.MRP = fields.text(Column::MRP);
    stock.PURCHASE_RATE = fields.text(Column::PURCHASE_RATE);
    stock.SALE_RATE = fields.text(Column::SALE_RATE);
    stock.OPENING_STOCK = fields.text(Column::OPENING_STOCK);
    stock.BALANCE_STOCK = fields.text(Column::BALANCE_STOCK);
    stock.BARCODE = fields.text(Column::BARCODE);
    stock.BATCH_NO = fields.text(Column::BATCH_NO);
    stock.PUR_TAX_TYPE = fields.text(Column::PUR_TAX_TYPE);
    stock.SALE_TAX_TYPE = fields.text(Column::SALE_TAX_TYPE);
    stock.EXPIRY_DATE = fields.integer(Column::EXPIRY_DATE);
    return stock;
}

// The item lists read tens of thousands of rows, most of their texts
// repeated (companies, units, rates): SqlRunner::readFields.
template<typename Record, typename Read>
bool DBProducts::selectRecords(const QString &sql, const QVariantList &values, QList<Record> *records, Read read)
{
    // records is appended to and never cleared; read turns each row into one record.
    return runner().readFields(sql, values, [&](FieldSource &fields) { *records << read(fields); });
}

QList<ItemDelegate> DBProducts::selectItems(const QString &sql, const QVariantList &values, bool *ok)
{
    QList<ItemDelegate> result;
    tellOk(ok, selectRecords(sql, values, &result, [](FieldSource &fields) { return readItem(fields); }));
    return result;
}

QList<ItemStockDelegate> DBProducts::selectStocks(const QString &sql, const QVariantList &values, bool *ok)
{
    QList<ItemStockDelegate> result;
    tellOk(ok, selectRecords(sql, values, &result, [](FieldSource &fields) { return readItemStock(fields); }));
    return result;
}

// The lists of many items read their lots' sums and then the item rows
// apart, matching them by ID as the rows come: one statement joining every
// lot to its item costs more than both together on a large master, each
// lot being reached through the item index.
QList<ItemDelegate> DBProducts::listItems(const QStringList &conditions, const QVariantList &values,
                                          const ItemListing &listing, bool *ok)
{
    // The caller's company, category, status and search conditions go only to the item statement.
    // The lot statement gets the stock condition and the IDs, so lots of items that are filtered
    // out are summed but never matched.
    QStringList itemConditions = conditions;
    QVariantList itemValues = values;
    QStringList lotConditions;
    QVariantList lotValues;
    // With inStockOnly, empty lots drop out of the sums, and an item with no lot in stock gets no
    // sum at all; the merge below then leaves it out.
    if (listing.inStockOnly)
        lotConditions << lotInStock();
    if (listing.itemIds) {
        // The ID markers come after the caller's conditions, and the IDs are appended after the
        // caller's values, so placeholders and values stay aligned.
        itemConditions << idsIn(col(Table::ITEMS, Column::ID), listing.itemIds->size());
        lotConditions << idsIn(col(Table::ITEMS_STOCK, Column::ITEM_ID), listing.itemIds->size());
        for (qint64 id : *listing.itemIds) {
            itemValues << id;
            lotValues << id;
        }
    }
    struct LotSums
    {
        qint64 itemId;
        QString balance;
        QString opening;
    };
    QVector<LotSums> sums;
    // The sums are read first and kept in memory, in ascending ITEM_ID.
    bool read = runner().readFields(lotSumSelect() + where(lotConditions) + lotsGroupedByItem(), lotValues,
                                    [&sums](FieldSource &lot) {
                                        LotSums sum;
                                        sum.itemId = lot.integer(Column::ITEM_ID);
                                        sum.balance = lot.text(Column::BALANCE_STOCK);
                                        sum.opening = lot.text(Column::OPENING_STOCK);
                                        sums << sum;
                                    });
    QList<ItemDelegate> listed;
    // Index into sums; it only ever moves forward as the item rows come.
    int next = 0;
    const QString itemSql =
        itemRowSelect() + where(itemConditions) + QStringLiteral(" ORDER BY ") + col(Table::ITEMS, Column::ID);
    // The item statement runs only if the sums were read.
    read = read && runner().readFields(itemSql, itemValues, [&](FieldSource &fields) {
        ItemDelegate item = readItem(fields);
        // Skips sums of items that are not listed. Example: sums for items 2, 5 and 9 with item
        // rows 1, 2, 3, 5: item 1 finds 2 and has no match, item 2 matches, item 3 moves on to 5
        // and has no match, and item 5 matches.
        while (next < sums.size() && sums.at(next).itemId < item.ID)
            ++next;
        // An item with no matching sum is kept without lot totals, except when only stocked items
        // are wanted.
        if (next < sums.size() && sums.at(next).itemId == item.ID) {
            item.BALANCE_STOCK = sums.at(next).balance;
            item.OPENING_STOCK = sums.at(next).opening;
        } else if (listing.inStockOnly) {
            return;
        }
        listed << item;
    });
    if (ok)
        *ok = read;
    // A failed read gives an empty list, not the rows read before the failure.
    return read ? listed : QList<ItemDelegate>();
}

// Without includeOutOfStock the condition is on each lot, so the sums cover
// only the lots holding stock.
QList<ItemDelegate> DBProducts::activeItems(const QString &search, const QString &companyName,
                                            const QString &categoryName, bool includeOutOfStock, bool *ok)
{
    // Only items with status 1 are listed.
    QStringList conditions = {col(Table::ITEMS, Column::ITEM_STATUS) + QStringLiteral(" = 1")};
    QVariantList values;
    addItemFilters(search, companyName, categoryName, &conditions, &values);
    ItemListing listing;
    listing.inStockOnly = !includeOutOfStock;
    return listItems(conditions, values, listing, ok);
}

QList<ItemDelegate> DBProducts::items(const QString &search, const QString &companyName, const QString &categoryName,
                                      bool *ok)
{
    QStringList conditions;
    QVariantList values;
    addItemFilters(search, companyName, categoryName, &conditions, &values);
    // Without a status or stock filter, every item is listed, items without lots included.
    return listItems(conditions, values, ItemListing(), ok);
}

// Run by run, so that a key of many IDs never binds more values than SQLite
// takes; the runs come in ascending ID, as the lists are read.
QList<ItemDelegate> DBProducts::listedItemsWithIds(const QList<qint64> &itemIds, bool activeOnly,
                                                   const QString &companyName, const QString &categoryName,
                                                   bool includeOutOfStock, bool *ok)
{
    // Set first, so an empty ID list (no runs) reports success with an empty list.
    if (ok)
        *ok = true;
    QStringList conditions;
    QVariantList values;
    if (activeOnly)
        conditions << col(Table::ITEMS, Column::ITEM_STATUS) + QStringLiteral(" = 1");
    // No search here, so no search markers; values holds only the company and category values.
    addItemFilters(QString(), companyName, categoryName, &conditions, &values);
    QList<ItemDelegate> listed;
    // values.size() is reserved because the item statement binds those values on top of each run's
    // IDs; the lot statement binds only the IDs.
    for (const QList<qint64> &run : idRuns(itemIds, values.size())) {
        ItemListing listing;
        // The stock filter applies only with activeOnly; otherwise includeOutOfStock has no
        // effect.
        listing.inStockOnly = activeOnly && !includeOutOfStock;
        listing.itemIds = &run;
        bool read = false;
        listed << listItems(conditions, values, listing, &read);
        // One failed run discards every item read so far.
        if (!read) {
            if (ok)
                *ok = false;
            return {};
        }
    }
    return listed;
}

QHash<qint64, qint64> DBProducts::itemIdsOfLots(const QList<qint64> &lotIds, bool *ok)
{
    // Maps each lot ID to its item ID; lots that are not found are simply absent from the hash.
    QHash<qint64, qint64> items;
    bool read = true;
    for (const QList<qint64> &run : idRuns(lotIds, 0)) {
        QVariantList values;
        for (qint64 id : run)
            values << id;
        const QString sql = QStringLiteral("SELECT %1, %2 FROM %3 WHERE ")
                                .arg(Column::ID, Column::ITEM_ID, Table::ITEMS_STOCK)
                            + idsIn(Column::ID, run.size());
        // Each run's result is checked; the loop stops at the first failure, and the hash is then
        // dropped.
        read = readRows(sql, values, [&items](const QSqlQuery &row) {
            items.insert(row.value(0).toLongLong(), row.value(1).toLongLong());
        });
        if (!read)
            break;
    }
    if (ok)
        *ok = read;
    return read ? items : QHash<qint64, qint64>();
}

// Three columns of each lot, not the lot records: the item lists value
// tens of thousands of lots on each full read.
bool DBProducts::readLotValues(const QString &sql, const QVariantList &values, QVector<LotValue> *lots)
{
    // One LotValue per lot, not per item; the value is what StockValue::lotPaise returns for the
    // balance and purchase-rate texts.
    return runner().readFields(sql, values, [lots](FieldSource &lot) {
        LotValue value;
        value.itemId = lot.integer(Column::ITEM_ID);
        const QString balance = lot.text(Column::BALANCE_STOCK);
        value.paise = StockValue::lotPaise(balance, lot.text(Column::PURCHASE_RATE));
        *lots << value;
    });
}

QString DBProducts::lotValueSelect()
{
    // No WHERE and no ORDER BY, so callers append their own WHERE directly.
    return QStringLiteral("SELECT %1, %2, %3 FROM %4")
        .arg(Column::ITEM_ID, Column::BALANCE_STOCK, Column::PURCHASE_RATE, Table::ITEMS_STOCK);
}

QVector<DBProducts::LotValue> DBProducts::lotValues(bool *ok)
{
    QVector<LotValue> lots;
    const bool read = readLotValues(lotValueSelect(), {}, &lots);
    if (ok)
        *ok = read;
    return read ? lots : QVector<LotValue>();
}

QVector<DBProducts::LotValue> DBProducts::lotValuesOfItems(const QList<qint64> &itemIds, bool *ok)
{
    QVector<LotValue> lots;
    bool read = true;
    for (const QList<qint64> &run : idRuns(itemIds, 0)) {
        QVariantList values;
        for (qint64 id : run)
            values << id;
        // Lots are appended run after run into the same vector.
        read = readLotValues(lotValueSelect() + QStringLiteral(" WHERE ") + idsIn(Column::ITEM_ID, run.size()), values,
                             &lots);
        if (!read)
            break;
    }
    if (ok)
        *ok = read;
    return read ? lots : QVector<LotValue>();
}

ItemDelegate DBProducts::itemById(qint64 itemId, bool *ok)
{
    // The INNER join to the lots means an item without any lot is not found and the default record
    // comes back. GROUP BY makes a single row with summed lots.
    const QString sql = itemSelect(true) + where({col(Table::ITEMS, Column::ID) + QStringLiteral(" = ?")}) + groupedById();
    const QList<ItemDelegate> found = selectItems(sql, {itemId}, ok);
    return found.isEmpty() ? ItemDelegate() : found.first();
}

// One record per item: items that share a name keep their own stock.
QList<ItemDelegate> DBProducts::itemsByName(const QString &itemName)
{
    // Items with no lots are left out here as well.
    const QString sql =
        itemSelect(true) + where({col(Table::ITEMS, Column::ITEM_NAME) + QStringLiteral(" = ?")}) + groupedById();
    return selectItems(sql, {itemName});
}

// Category and rack are joined loosely: a lot stays scannable when its
// item's category or rack row is gone.
ItemDelegate DBProducts::itemByBarcode(const QString &barcode, bool *ok)
{
    // An empty barcode returns the default record as a success without querying.
    if (ok)
        *ok = true;
    if (barcode.isEmpty())
        return ItemDelegate();
    // The lot ID is aliased STOCK_ID so that ID still reads as the item's ID. The lot's MRP and
    // rates take the bare rate names, so readItem fills the item's rates from this lot.
    const QString lotColumns =
        QStringList({col(Table::ITEMS_STOCK, Column::ID) + QStringLiteral(" AS ") + Column::STOCK_ID,
                     col(Table::ITEMS_STOCK, Column::MRP), col(Table::ITEMS_STOCK, Column::PURCHASE_RATE),
                     col(Table::ITEMS_STOCK, Column::SALE_RATE), col(Table::ITEMS_STOCK, Column::BALANCE_STOCK),
                     col(Table::ITEMS_STOCK, Column::OPENING_STOCK), col(Table::ITEMS_STOCK, Column::BARCODE),
                     col(Table::ITEMS_STOCK, Column::EXPIRY_DATE)})
            .join(QStringLiteral(", "));
    // The barcode index serves the WHERE; with ORDER BY lot ID and LIMIT 1, the lowest-ID lot wins
    // when several share a barcode.
    const QString sql =
        QStringLiteral("SELECT ") + itemColumns() + QStringLiteral(", ") + lotColumns + QStringLiteral(" FROM ")
        + Table::ITEMS_STOCK
        + join("INNER", Table::ITEMS, col(Table::ITEMS, Column::ID), col(Table::ITEMS_STOCK, Column::ITEM_ID))
        + join("INNER", Table::COMPANIES, col(Table::ITEMS, Column::COMPANY_ID), col(Table::COMPANIES, Column::ID))
        + join("INNER", Table::UNITS, col(Table::ITEMS, Column::UNIT_ID), col(Table::UNITS, Column::ID))
        + join("INNER", Table::HSN_CODES, col(Table::ITEMS, Column::HSN_ID), col(Table::HSN_CODES, Column::ID))
        + join("LEFT", Table::CATEGORIES, col(Table::ITEMS, Column::CATEGORY_ID), col(Table::CATEGORIES, Column::ID))
        + join("LEFT", Table::RACK_NUMBERS, col(Table::ITEMS, Column::RACK_NO_ID), col(Table::RACK_NUMBERS, Column::ID))
        + where({col(Table::ITEMS_STOCK, Column::BARCODE) + QStringLiteral(" = ?")}) + lotsById()
        + QStringLiteral(" LIMIT 1");
    const QList<ItemDelegate> found = selectItems(sql, {barcode}, ok);
    return found.isEmpty() ? ItemDelegate() : found.first();
}

qint64 DBProducts::countItemsWhere(const QString &column, const QVariant &value)
{
    // The column is spliced into the text, so anything but a plain name is refused and counted as
    // 0.
    if (!SqlHelpers::isPlainName(column))
        return 0;
    QSqlQuery query(database());
    const QString sql = QStringLiteral("SELECT COUNT(%1) FROM %2 WHERE %3 = ?").arg(Column::ID, Table::ITEMS, column);
    // A failed statement also gives 0.
    if (!runQuery(query, sql, {value}) || !query.next())
        return 0;
    return query.value(0).toLongLong();
}

QString DBProducts::uniqueItemName(const QString &name)
{
    // Tries suffixes from 1 upward. Example: with "Soap #1" taken, "Soap" gives "Soap #2".
    for (qint64 n = 1;; ++n) {
        const QString candidate = QStringLiteral("%1 #%2").arg(name).arg(n);
        if (countItemsWhere(Column::ITEM_NAME, candidate) <= 0)
            return candidate;
    }
}

qint64 DBProducts::maxIdOf(const QString &table)
{
    QSqlQuery query(database());
    // -1 only when the statement fails.
    if (!runQuery(query, QStringLiteral("SELECT MAX(%1) FROM %2").arg(Column::ID, table)))
        return -1;
    // MAX over an empty table yields one NULL row, which toLongLong turns into 0.
    return query.next() ? query.value(0).toLongLong() : 0;
}

qint64 DBProducts::maxItemId()
{
    return maxIdOf(Table::ITEMS);
}

qint64 DBProducts::maxItemStockId()
{
    return maxIdOf(Table::ITEMS_STOCK);
}

// A lot that does not exist, the ID 0 included, gives the default record.
ItemStockDelegate DBProducts::itemStockById(qint64 stockId, bool *ok)
{
    // The INNER join to ITEMS means a lot whose item row is gone is not found either.
    const QString sql = stockSelect() + where({col(Table::ITEMS_STOCK, Column::ID) + QStringLiteral(" = ?")});
    const QList<ItemStockDelegate> found = selectStocks(sql, {stockId}, ok);
    return found.isEmpty() ? ItemStockDelegate() : found.first();
}

QList<ItemStockDelegate> DBProducts::itemStocks(qint64 itemId, const QString &search, bool includeOutOfStock,
                                                bool *ok)
{
    QStringList conditions;
    QVariantList values;
    // Item ID 0 lists the lots of all items.
    if (itemId != 0) {
        conditions << col(Table::ITEMS_STOCK, Column::ITEM_ID) + QStringLiteral(" = ?");
        values << itemId;
    }
    if (!includeOutOfStock)
        conditions << lotInStock();
    if (!search.isEmpty()) {
        // Two markers, bound in order with the same search text: batch number, then barcode.
        conditions << QStringLiteral("(%1 OR %2)")
                          .arg(SqlHelpers::containsPattern(col(Table::ITEMS_STOCK, Column::BATCH_NO)),
                               SqlHelpers::containsPattern(col(Table::ITEMS_STOCK, Column::BARCODE)));
        values << search << search;
    }
    return selectStocks(stockSelect() + where(conditions) + lotsById(), values, ok);
}

QString DBProducts::maxBatchNumber(qint64 itemId)
{
    QSqlQuery query(database());
    // MAX compares the TEXT batch numbers as text: "00010" beats "00009", but "9" beats "10". With
    // no lots the NULL result comes back as an empty string.
    const QString sql = QStringLiteral("SELECT MAX(%1) FROM %2 WHERE %3 = ?;")
                            .arg(Column::BATCH_NO, Table::ITEMS_STOCK, Column::ITEM_ID);
    if (!runQuery(query, sql, {itemId}) || !query.next())
        return QString();
    return query.value(0).toString();
}

bool DBProducts::insertItem(const ItemDelegate &item)
{
    return writeRecord(Insert, Table::ITEMS, itemColumnValues(item));
}

bool DBProducts::updateItem(const ItemDelegate &item)
{
    // Every column of itemColumnValues is rewritten, so the caller must pass a complete record.
    return writeRecord(Update, Table::ITEMS, itemColumnValues(item), {{Column::ID, item.ID}});
}

bool DBProducts::insertItemStock(const ItemStockDelegate &stock)
{
    QString opening;
    QString balance;
    // Both quantities are checked before anything is written, so a refused one writes nothing.
    if (!storedQuantity(stock.OPENING_STOCK, &opening) || !storedQuantity(stock.BALANCE_STOCK, &balance))
        return false;
    // The ID is left to AUTOINCREMENT, and the insert trigger logs the new lot.
    return writeRecord(Insert, Table::ITEMS_STOCK,
                       {{Column::ITEM_ID, stock.ITEM_ID},
                        {Column::MRP, stock.MRP},
                        {Column::OPENING_STOCK, opening},
                        {Column::BALANCE_STOCK, balance},
                        {Column::PURCHASE_RATE, stock.PURCHASE_RATE},
                        {Column::SALE_RATE, stock.SALE_RATE},
                        {Column::BARCODE, stock.BARCODE},
                        {Column::BATCH_NO, stock.BATCH_NO},
                        {Column::PUR_TAX_TYPE, stock.PUR_TAX_TYPE},
                        {Column::SALE_TAX_TYPE, stock.SALE_TAX_TYPE},
                        {Column::EXPIRY_DATE, stock.EXPIRY_DATE}});
}

bool DBProducts::updateItemStock(const ItemStockDelegate &stock)
{
    QString opening;
    if (!storedQuantity(stock.OPENING_STOCK, &opening))
        return false;
    // Balance, batch number and tax types are left as stored; the update trigger logs the lot if
    // its opening changed.
    return writeRecord(Update, Table::ITEMS_STOCK,
                       {{Column::MRP, stock.MRP},
                        {Column::PURCHASE_RATE, stock.PURCHASE_RATE},
                        {Column::SALE_RATE, stock.SALE_RATE},
                        {Column::BARCODE, stock.BARCODE},
                        {Column::OPENING_STOCK, opening},
                        {Column::EXPIRY_DATE, stock.EXPIRY_DATE}},
                       {{Column::ID, stock.ID}});
}

bool DBProducts::updateBalanceStock(qint64 stockId, const QString &balanceStock)
{
    QString balance;
    // Because of the &&, a refused quantity writes nothing and returns false.
    return storedQuantity(balanceStock, &balance)
           && writeRecord(Update, Table::ITEMS_STOCK, {{Column::BALANCE_STOCK, balance}}, {{Column::ID, stockId}});
}

bool DBProducts::updateOpeningStock(qint64 stockId, const QString &openingStock)
{
    QString opening;
    return storedQuantity(openingStock, &opening)
           && writeRecord(Update, Table::ITEMS_STOCK, {{Column::OPENING_STOCK, opening}}, {{Column::ID, stockId}});
}

bool DBProducts::updatePurchaseTaxType(qint64 stockId, const QString &taxType)
{
    return writeRecord(Update, Table::ITEMS_STOCK, {{Column::PUR_TAX_TYPE, taxType}}, {{Column::ID, stockId}});
}

bool DBProducts::resetBalanceStock()
{
    // One statement for every lot. The opening text is copied as it is, without storedQuantity,
    // and the update trigger logs each lot whose balance changes.
    return executeQuery(QStringLiteral("UPDATE %1 SET %2 = %3")
                            .arg(Table::ITEMS_STOCK, Column::BALANCE_STOCK, Column::OPENING_STOCK));
}

// One statement: every lot at once, or none. The update trigger records each
// lot whose opening changes.
bool DBProducts::carryForwardStock()
{
    // The balance text is copied unchanged, without storedQuantity.
    return executeQuery(QStringLiteral("UPDATE %1 SET %2 = %3")
                            .arg(Table::ITEMS_STOCK, Column::OPENING_STOCK, Column::BALANCE_STOCK));
}

bool DBProducts::deleteItemsWhere(const QString &column, qint64 id)
{
    // The column is spliced into both statements, so only a plain name is accepted.
    if (!SqlHelpers::isPlainName(column))
        return false;
    QSqlQuery lots(database());
    // The lots go first: their subquery finds the items by this column, and deleting the items
    // first would leave it selecting nothing.
    const QString lotsSql = QStringLiteral("DELETE FROM %1 WHERE %2 IN (SELECT %3 FROM %4 WHERE %5 = ?)")
                                .arg(Table::ITEMS_STOCK, Column::ITEM_ID, Column::ID, Table::ITEMS, column);
    if (!runQuery(lots, lotsSql, {id}))
        return false;
    QSqlQuery items(database());
    return runQuery(items, QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(Table::ITEMS, column), {id});
}
