#pragma once

#include "ItemRecords.h"

// What the item list writes itself: a copy of an item and the removal of an
// item, each in one database transaction.
namespace ItemListSaving {

// A copy of the item under the first free "name #n", with its masters
// (HSN/SAC row, company, unit, category, rack) by the ids the source holds,
// and one first lot at the item's rates with the next batch number, the
// source's first-lot expiry, no stock and no barcode. *newId receives the
// copy's id. Nothing is written when the source's lots cannot be read;
// *unread (when given) then says so.
bool duplicateItem(const ItemDelegate &source, qint64 *newId, bool *unread = nullptr);
// The item and its lots; the caller has made sure no stock row uses it.
bool deleteItem(qint64 itemId);

} // namespace ItemListSaving
