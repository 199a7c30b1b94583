/*
 * Turns a checked form entry into an item record and writes it with its first stock lot.
 * itemRecord resolves the company, unit, category and rack names to ids through DBMisc. saveNew
 * and saveModified then write the item and its lot inside one TransactionGuard and return before
 * commit() whenever a step fails. firstLot, barcodeHeldByAnotherLot and nameAndCompanyExist are
 * lookups for use before saving.
 */
#include "ProductSaving.h"

#include "DBMisc.h"
#include "DBProducts.h"
#include "Money.h"
#include "Numbering.h"
#include "TransactionGuard.h"

namespace ProductSaving {

namespace {

// A whole number as typed; the form's fields take digits only, so anything
// else (an empty field) is 0.
qint64 quantityOf(const QString &text)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? value : 0;
}

void applyRates(const ProductEntry &entry, ItemStockDelegate *lot)
{
    // The lot carries the same rates as the item record, plus the barcode, which itemRecord does
    // not set.
    lot->MRP = Money::toStored(entry.mrp);
    lot->SALE_RATE = Money::toStored(entry.saleRate);
    lot->PURCHASE_RATE = Money::toStored(entry.purchaseRate);
    lot->BARCODE = entry.barcode;
}

bool insertFirstLot(const ProductEntry &entry, qint64 itemId)
{
    ItemStockDelegate lot;
    lot.ITEM_ID = itemId;
    applyRates(entry, &lot);
    // Opening and balance start at zero, and the expiry is stored only when the form shows it.
    lot.OPENING_STOCK = QStringLiteral("0");
    lot.BALANCE_STOCK = QStringLiteral("0");
    lot.BATCH_NO = nextBatchNumber(itemId);
    lot.EXPIRY_DATE = entry.expiryShown ? entry.expiry : 0;
    return DBProducts::instance()->insertItemStock(lot);
}

} // namespace

ItemStockDelegate firstLot(qint64 itemId, bool *ok)
{
    if (ok)
        *ok = true;
    // With no item id there are no lots to read: the result is an empty lot, with *ok still true.
    if (itemId <= 0)
        return ItemStockDelegate();
    bool read = false;
    const QList<ItemStockDelegate> lots = DBProducts::instance()->itemStocks(itemId, QString(), true, &read);
    if (ok)
        *ok = read;
    // What came back before a failure is no first lot to rely on.
    return read ? lots.value(0) : ItemStockDelegate();
}

bool barcodeHeldByAnotherLot(const QString &barcode, qint64 exceptLotId)
{
    if (barcode.isEmpty())
        return false;
    // The search matches parts of batch numbers and barcodes; only an equal
    // barcode counts.
    const QList<ItemStockDelegate> lots = DBProducts::instance()->itemStocks(0, barcode, true);
    for (const ItemStockDelegate &lot : lots) {
        // exceptLotId lets the lot being edited keep its own barcode.
        if (lot.BARCODE == barcode && lot.ID != exceptLotId)
            return true;
    }
    return false;
}

bool nameAndCompanyExist(const QString &name, const QString &companyName)
{
    const QList<ItemDelegate> sameName = DBProducts::instance()->itemsByName(name);
    for (const ItemDelegate &item : sameName) {
        // The company name is compared exactly; items of the same name under other companies do
        // not count.
        if (item.COMPANY_NAME == companyName)
            return true;
    }
    return false;
}

ItemDelegate itemRecord(const ProductEntry &entry, const ItemDelegate &stored, bool *resolved)
{
    DBMisc *misc = DBMisc::instance();
    const bool isNew = stored.ID <= 0;
    ItemDelegate item = stored;
    item.ITEM_NAME = entry.name;
    // Each of the four name lookups must give a positive id for *resolved to be true; the HSN row
    // is not part of that check.
    item.COMPANY_ID = misc->companyIdByName(entry.companyName);
    item.UNIT_ID = misc->unitIdByName(entry.unitName);
    item.CATEGORY_ID = misc->categoryIdByName(entry.categoryName);
    item.RACK_NO_ID = misc->rackIdByName(entry.rackName);
    // A picked HSN row always wins. With none picked, a new item, or a stored one without a valid
    // row, takes DEFAULT_HSN_ID; any other stored item keeps its own.
    if (entry.hsnId > 0)
        item.HSN_ID = entry.hsnId;
    else if (isNew || item.HSN_ID <= 0)
        item.HSN_ID = DEFAULT_HSN_ID;
    item.MRP = Money::toStored(entry.mrp);
    item.SALE_RATE = Money::toStored(entry.saleRate);
    item.PURCHASE_RATE = Money::toStored(entry.purchaseRate);
    // A new item always starts active; a changed item takes the form's status.
    item.STATUS = isNew ? true : entry.status;
    // A shown field is parsed from its text. A hidden field gives 0 on a new item and is left as
    // stored on a changed one.
    if (entry.minimumShown || isNew)
        item.MINIMUM_QUANTITY = entry.minimumShown ? quantityOf(entry.minimum) : 0;
    if (entry.maximumShown || isNew)
        item.MAXIMUM_QUANTITY = entry.maximumShown ? quantityOf(entry.maximum) : 0;
    *resolved = item.COMPANY_ID > 0 && item.UNIT_ID > 0 && item.CATEGORY_ID > 0 && item.RACK_NO_ID > 0;
    return item;
}

bool saveNew(const ProductEntry &entry, qint64 *itemId)
{
    bool resolved = false;
    const ItemDelegate item = itemRecord(entry, ItemDelegate(), &resolved);
    // Checked before the transaction starts, so nothing is begun for an entry whose names do not
    // resolve.
    if (!resolved)
        return false;
    DBProducts *products = DBProducts::instance();
    TransactionGuard guard;
    if (!guard.isActive() || !products->insertItem(item))
        return false;
    // Inside the transaction the highest id is the row just written.
    const qint64 newId = products->maxItemId();
    // *itemId is set only after commit() succeeds; on failure the caller's value is left
    // untouched.
    if (newId <= 0 || !insertFirstLot(entry, newId) || !guard.commit())
        return false;
    *itemId = newId;
    return true;
}

Outcome saveModified(const ProductEntry &entry, const ItemDelegate &stored)
{
    bool resolved = false;
    const ItemDelegate item = itemRecord(entry, stored, &resolved);
    // stored must be an existing item; a default record is refused.
    if (!resolved || item.ID <= 0)
        return Outcome::NotSaved;
    DBProducts *products = DBProducts::instance();
    TransactionGuard guard;
    if (!guard.isActive() || !products->updateItem(item))
        return Outcome::NotSaved;
    // A failed read is not an item without a lot: taken for one, it would
    // give the item a second lot.
    bool lotsRead = false;
    ItemStockDelegate lot = firstLot(item.ID, &lotsRead);
    if (!lotsRead)
        return Outcome::NotRead;
    bool lotSaved = false;
    // An item without a lot gets a fresh first lot. Otherwise the lot keeps its stock and batch,
    // takes the new rates and barcode, and changes its expiry only when the form shows it.
    if (lot.ID == 0) {
        lotSaved = insertFirstLot(entry, item.ID);
    } else {
        applyRates(entry, &lot);
        if (entry.expiryShown)
            lot.EXPIRY_DATE = entry.expiry;
        lotSaved = products->updateItemStock(lot);
    }
    return lotSaved && guard.commit() ? Outcome::Saved : Outcome::NotSaved;
}

} // namespace ProductSaving
