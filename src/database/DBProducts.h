#pragma once

#include "DBManager.h"
#include "FieldSource.h"
#include "ItemRecords.h"

#include <QHash>
#include <QList>
#include <QVector>

// Items and their stock lots in a year file. An item's stock is the sum
// over its lots; lot quantities are whole numbers.
class DBProducts : public DBManager
{
    Q_OBJECT

public:
    static DBProducts *instance();

    bool createItemsTable();
    // Also the look-up indexes on the lots' item and barcode.
    bool createItemStockTable();
    bool createInsertAuditTrigger();
    bool createUpdateAuditTrigger();

    // Active items with complete masters, lots summed, ascending ID. Empty
    // names filter nothing; without includeOutOfStock only lots holding more
    // than 0 count, and an item without such a lot is left out. search is
    // matched anywhere in the item name, company name or HSN code. ok (when
    // given) tells a failed read from an empty list.
    QList<ItemDelegate> activeItems(const QString &search, const QString &companyName, const QString &categoryName,
                                    bool includeOutOfStock, bool *ok = nullptr);
    // The same for every item, active or not, without a stock condition.
    QList<ItemDelegate> items(const QString &search, const QString &companyName, const QString &categoryName,
                              bool *ok = nullptr);
    // What activeItems (activeOnly) or items would list with no search key,
    // of the items with these IDs only, ascending ID. However many IDs, no
    // statement binds more than SqlHelpers::MAX_BOUND_VALUES values. Empty
    // with ok false when a read fails.
    QList<ItemDelegate> listedItemsWithIds(const QList<qint64> &itemIds, bool activeOnly, const QString &companyName,
                                           const QString &categoryName, bool includeOutOfStock, bool *ok = nullptr);
    // Lot ID to its ITEM_ID, for the lots that exist; empty with ok false
    // when a read fails.
    QHash<qint64, qint64> itemIdsOfLots(const QList<qint64> &lotIds, bool *ok = nullptr);
    // What a lot is worth (StockValue::lotPaise), with its ITEM_ID.
    struct LotValue
    {
        qint64 itemId = 0;
        qint64 paise = 0;
    };
    // Of every lot, or of the given items' lots; empty with ok false when a
    // read fails.
    QVector<LotValue> lotValues(bool *ok = nullptr);
    QVector<LotValue> lotValuesOfItems(const QList<qint64> &itemIds, bool *ok = nullptr);
    // An item with at least one lot; the default record otherwise. *ok
    // (when given) tells a failed read from an item that is not there.
    ItemDelegate itemById(qint64 itemId, bool *ok = nullptr);
    // Items of exactly that name that have lots, one record each, by ID.
    QList<ItemDelegate> itemsByName(const QString &itemName);
    // The item of the first lot with that barcode, carrying the lot's ID,
    // MRP, rates and stock; the default record for an empty barcode. *ok as
    // for itemById.
    ItemDelegate itemByBarcode(const QString &barcode, bool *ok = nullptr);
    // 0 when the statement fails.
    qint64 countItemsWhere(const QString &column, const QVariant &value);
    // The first "name #n" that no item bears.
    QString uniqueItemName(const QString &name);
    // 0 when empty, -1 when the statement fails.
    qint64 maxItemId();

    // The default record when no lot has that ID; *ok as for itemById.
    ItemStockDelegate itemStockById(qint64 stockId, bool *ok = nullptr);
    // Lots of the item (every lot when itemId is 0), ascending lot ID;
    // search is matched anywhere in the batch number or barcode.
    // *ok (when given) tells whether the read succeeded.
    QList<ItemStockDelegate> itemStocks(qint64 itemId, const QString &search, bool includeOutOfStock,
                                        bool *ok = nullptr);
    // Compared as texts; empty when the item has no lot.
    QString maxBatchNumber(qint64 itemId);
    qint64 maxItemStockId();

    bool insertItem(const ItemDelegate &item);
    bool updateItem(const ItemDelegate &item);
    // Stock quantities must be whole numbers (an empty one is stored as it
    // is); anything else is refused.
    bool insertItemStock(const ItemStockDelegate &stock);
    // MRP, rates, barcode, opening and expiry date; the balance, batch number
    // and tax types stay.
    bool updateItemStock(const ItemStockDelegate &stock);
    bool updateBalanceStock(qint64 stockId, const QString &balanceStock);
    bool updateOpeningStock(qint64 stockId, const QString &openingStock);
    bool updatePurchaseTaxType(qint64 stockId, const QString &taxType);
    bool resetBalanceStock();
    // Every lot opens the new year with its balance.
    bool carryForwardStock();
    // Removes the items whose column (a master's id column of ITEMS) holds
    // id, with their lots: two statements, so the caller runs it inside a
    // TransactionGuard to have both or neither.
    bool deleteItemsWhere(const QString &column, qint64 id);

    static ItemDelegate readItem(const QSqlRecord &record);
    static ItemDelegate readItem(FieldSource &fields);
    static ItemStockDelegate readItemStock(const QSqlRecord &record);
    static ItemStockDelegate readItemStock(FieldSource &fields);

private:
    explicit DBProducts(QObject *parent = nullptr);

    // What listItems reads besides the conditions on the item rows.
    struct ItemListing
    {
        // Only lots above 0 summed, and items without such a lot left out.
        bool inStockOnly = false;
        // Only these items (at most SqlHelpers::MAX_BOUND_VALUES of them,
        // less the conditions' values).
        const QList<qint64> *itemIds = nullptr;
    };

    QList<ItemDelegate> listItems(const QStringList &conditions, const QVariantList &values,
                                  const ItemListing &listing, bool *ok);
    template<typename Record, typename Read>
    static bool selectRecords(const QString &sql, const QVariantList &values, QList<Record> *records, Read read);
    QList<ItemDelegate> selectItems(const QString &sql, const QVariantList &values, bool *ok = nullptr);
    static QString lotValueSelect();
    bool readLotValues(const QString &sql, const QVariantList &values, QVector<LotValue> *lots);
    QList<ItemStockDelegate> selectStocks(const QString &sql, const QVariantList &values, bool *ok = nullptr);
    qint64 maxIdOf(const QString &table);
};
