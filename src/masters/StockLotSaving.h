#pragma once

#include "ItemRecords.h"

#include <QDateTime>
#include <QString>

// What the lot form holds when it saves: the texts of its fields, already
// checked by the form (rates present, opening a whole number).
struct LotEntry
{
    QString mrp;
    QString saleRate;
    QString purchaseRate;
    QString barcode;
    // Used only when the form shows the opening; empty counts as 0.
    bool openingShown = false;
    QString opening;
    // Milliseconds; used only when the form shows the expiry.
    bool expiryShown = false;
    qint64 expiry = 0;
};

// Writing stock lots and their opening stock. Every change of an opening
// goes through the posting engine, which moves the lot's balance and the
// running balances of the item's stock rows by the change.
namespace StockLotSaving {

enum class Result { Saved, OpeningRefused, LotNotSaved };

// True when a lot other than ownLotId carries this barcode (0 for a new
// lot: any lot); never for an empty barcode.
bool barcodeTaken(const QString &barcode, qint64 ownLotId);

// An expiry field's text in milliseconds: a date ("dd/MM/yyyy", or a short
// entry completed as the field completes it) at the time of day of now;
// empty is ten years from now. False for a text that is no date.
bool expiryFromText(const QString &text, const QDateTime &now, qint64 *milliseconds);

// The balance a lot has after its opening becomes newOpening: the balance
// moved by the change of the opening, whole numbers.
QString balanceAfterOpening(const ItemStockDelegate &lot, const QString &newOpening);
// The lot's opening stock becomes opening (a whole number), the balance and
// the later stock rows moving with it, in one database transaction. lot is
// the lot as the caller holds it (ID, opening and balance). refusal, when
// given, gets the reason of a refusal (a lot that would be left below zero).
bool changeOpening(const ItemStockDelegate &lot, const QString &opening, QString *refusal = nullptr);

// A new lot of the item with the next batch number of the item at this
// moment, opening and balance the entry's opening, no tax types. *stored
// receives the lot as written, with its id.
bool saveNewLot(qint64 itemId, const LotEntry &entry, ItemStockDelegate *stored);
// The stored lot takes the entry's rates, barcode and expiry; with
// withOpening its opening first changes through changeOpening, and nothing
// else is written when that is refused. Its batch number and balance are
// never written here. refusal, when given, gets the reason the opening was
// refused.
Result saveModifiedLot(qint64 lotId, const LotEntry &entry, bool withOpening, QString *refusal = nullptr);

} // namespace StockLotSaving
