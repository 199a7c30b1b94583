#pragma once

#include "DBManager.h"
#include "FieldSource.h"
#include "ItemRecords.h"

#include <QHash>
#include <QList>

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
    // matched anywhere in the item name, company name or HSN code.
    QList<ItemDelegate> activeItems(const QString &search, const QString &companyName, const QString &categoryName,
                                    bool includeOutOfStock);
    // The same for every item, active or not, without a stock condition.
    QList<ItemDelegate> items(const QString &search, const QString &companyName, const QString &categoryName);
    // What activeItems (activeOnly) or items would list with no search key,
    // of the items with these IDs only.
    QList<ItemDelegate> listedItemsWithIds(const QList<qint64> &itemIds, bool activeOnly, const QString &companyName,
                                           const QString &categoryName, bool includeOutOfStock);
    // Lot ID to its ITEM_ID, for the lots that exist.
    QHash<qint64, qint64> itemIdsOfLots(const QList<qint64> &lotIds);
    // An item with at least one lot; the default record otherwise.
    ItemDelegate itemById(qint64 itemId);
    // Items of exactly that name that have lots, one record each, by ID.
    QList<ItemDelegate> itemsByName(const QString &itemName);
    // The item of the first lot with that barcode, carrying the lot's ID,
    // MRP, rates and stock; the default record for an empty barcode.
    ItemDelegate itemByBarcode(const QString &barcode);
    // 0 when the statement fails.
    qint64 countItemsWhere(const QString &column, const QVariant &value);
    // The first "name #n" that no item bears.
    QString uniqueItemName(const QString &name);
    // 0 when empty, -1 when the statement fails.
    qint64 maxItemId();

    // The default record when no lot has that ID.
    ItemStockDelegate itemStockById(qint64 stockId);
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

private:
    explicit DBProducts(QObject *parent = nullptr);

    QList<ItemDelegate> selectItems(const QString &sql, const QVariantList &values);
    QList<ItemStockDelegate> selectStocks(const QString &sql, const QVariantList &values, bool *ok = nullptr);
    qint64 maxIdOf(const QString &table);
};
