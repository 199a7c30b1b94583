#pragma once

#include "ItemRecords.h"

#include <QString>

// What the item form holds when it saves, already checked by the form: the
// texts of its fields and the choices made.
struct ProductEntry
{
    QString name;
    QString barcode;
    QString unitName;
    QString companyName;
    QString categoryName; // "NONE" when none was chosen
    QString rackName;     // "NONE" when none was chosen
    QString mrp;
    QString saleRate;
    QString purchaseRate;
    // The HSN_CODES row picked in the form; 0 when none was picked (a new
    // item then takes the default row, a changed one keeps its own).
    qint64 hsnId = 0;
    bool status = true;
    // Empty when the form does not show the row: a new item stores 0, a
    // changed one keeps its value.
    bool minimumShown = false;
    QString minimum;
    bool maximumShown = false;
    QString maximum;
    // Milliseconds; used only when the form shows the expiry.
    bool expiryShown = false;
    qint64 expiry = 0;
};

// Writing an item and its first stock lot: both or neither, in one database
// transaction.
namespace ProductSaving {

// The HSN_CODES row of items without a code of their own.
constexpr qint64 DEFAULT_HSN_ID = 1;

// The item's first lot: the one with the lowest id; ID 0 when it has none.
// *ok (when given) is false when the lots could not be read: which lot is
// first is then not known, which is not the same as having none.
ItemStockDelegate firstLot(qint64 itemId, bool *ok = nullptr);
// True when a lot other than exceptLotId carries this barcode; never for
// an empty barcode.
bool barcodeHeldByAnotherLot(const QString &barcode, qint64 exceptLotId);
// True when an item of exactly that name belongs to exactly that company.
bool nameAndCompanyExist(const QString &name, const QString &companyName);

// The item record the entry stands for. stored is the item being changed
// (a default record for a new one); *resolved is false when the unit,
// company, category or rack named in the entry does not exist.
ItemDelegate itemRecord(const ProductEntry &entry, const ItemDelegate &stored, bool *resolved);

enum class Outcome {
    Saved,
    NotSaved,
    // Nothing was written: a read the save depends on failed.
    NotRead
};

// A new item with its first lot; *itemId receives the new item's id.
bool saveNew(const ProductEntry &entry, qint64 *itemId);
// The stored item and its first lot changed; an item that has lost its lot
// gets a new first lot. Lots that cannot be read are not taken for "no
// lot": nothing is written then (NotRead).
Outcome saveModified(const ProductEntry &entry, const ItemDelegate &stored);

} // namespace ProductSaving
