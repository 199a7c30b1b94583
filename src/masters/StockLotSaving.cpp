/*
 * Saves lot-form entries. A new lot is inserted inside one TransactionGuard. A modified lot first
 * has any opening change posted by the Transaction engine, and then gets its other fields in a
 * second guarded update. applyEntry is the one place that copies the form's rates, barcode and
 * expiry onto a lot.
 */
#include "StockLotSaving.h"

#include "DBProducts.h"
#include "DateLineEdit.h"
#include "Money.h"
#include "Numbering.h"
#include "ProductSaving.h"
#include "StockFigures.h"
#include "Transaction.h"
#include "TransactionGuard.h"

namespace StockLotSaving {

namespace {

const QString DATE_FORMAT = QStringLiteral("dd/MM/yyyy");

QString openingOf(const LotEntry &entry)
{
    // Whitespace-only counts as empty, and a non-empty opening is kept trimmed.
    return entry.opening.trimmed().isEmpty() ? QStringLiteral("0") : entry.opening.trimmed();
}

void applyEntry(const LotEntry &entry, ItemStockDelegate *lot)
{
    lot->MRP = Money::toStored(entry.mrp);
    lot->SALE_RATE = Money::toStored(entry.saleRate);
    lot->PURCHASE_RATE = Money::toStored(entry.purchaseRate);
    lot->BARCODE = entry.barcode;
    // Without the expiry field a modified lot keeps its stored expiry; saveNewLot zeroes it
    // itself.
    if (entry.expiryShown)
        lot->EXPIRY_DATE = entry.expiry;
}

} // namespace

bool barcodeTaken(const QString &barcode, qint64 ownLotId)
{
    return ProductSaving::barcodeHeldByAnotherLot(barcode, ownLotId);
}

bool expiryFromText(const QString &text, const QDateTime &now, qint64 *milliseconds)
{
    QDate date = QDate::fromString(text, DATE_FORMAT);
    // A text that fails the strict format is tried again without its slashes, as a short entry
    // that the date field completes.
    if (text.isEmpty())
        date = now.date().addYears(10);
    else if (!date.isValid())
        date = DateLineEdit::completeDate(QString(text).remove(QLatin1Char('/')), true, now.date());
    if (!date.isValid())
        return false;
    *milliseconds = QDateTime(date, now.time()).toMSecsSinceEpoch();
    return true;
}

QString balanceAfterOpening(const ItemStockDelegate &lot, const QString &newOpening)
{
    using StockFigures::wholeQuantity;
    // Example: opening 10 and balance 7 (3 sold), with a new opening of 15, give 15 + (7 - 10) =
    // 12.
    const qint64 balance =
        wholeQuantity(newOpening) + (wholeQuantity(lot.BALANCE_STOCK) - wholeQuantity(lot.OPENING_STOCK));
    return QString::number(balance);
}

bool changeOpening(const ItemStockDelegate &lot, const QString &opening, QString *refusal)
{
    return Transaction::instance()->modifyStockOpening(lot.ID, opening, balanceAfterOpening(lot, opening), refusal);
}

bool saveNewLot(qint64 itemId, const LotEntry &entry, ItemStockDelegate *stored)
{
    DBProducts *products = DBProducts::instance();
    TransactionGuard guard;
    if (itemId <= 0 || !guard.isActive())
        return false;
    ItemStockDelegate lot;
    lot.ITEM_ID = itemId;
    applyEntry(entry, &lot);
    if (!entry.expiryShown)
        lot.EXPIRY_DATE = 0;
    // The batch number is read inside the transaction, just before the insert.
    lot.BATCH_NO = nextBatchNumber(itemId);
    lot.OPENING_STOCK = entry.openingShown ? openingOf(entry) : QStringLiteral("0");
    lot.BALANCE_STOCK = lot.OPENING_STOCK;
    if (!products->insertItemStock(lot))
        return false;
    // Inside the transaction the highest id is the row just written.
    lot.ID = products->maxItemStockId();
    // *stored is filled only after the commit, so on any failure the caller's lot is left
    // untouched.
    if (lot.ID <= 0 || !guard.commit())
        return false;
    *stored = lot;
    return true;
}

Result saveModifiedLot(qint64 lotId, const LotEntry &entry, bool withOpening, QString *refusal)
{
    DBProducts *products = DBProducts::instance();
    ItemStockDelegate lot = products->itemStockById(lotId);
    if (lotId <= 0 || lot.ID != lotId)
        return Result::LotNotSaved;
    if (withOpening) {
        // The opening change commits on its own, so if the later update fails the new opening
        // stays.
        if (!changeOpening(lot, openingOf(entry), refusal))
            return Result::OpeningRefused;
        // The opening as the engine stored it, so the update below keeps it.
        lot = products->itemStockById(lotId);
    }
    applyEntry(entry, &lot);
    TransactionGuard guard;
    if (!guard.isActive() || !products->updateItemStock(lot) || !guard.commit())
        return Result::LotNotSaved;
    return Result::Saved;
}

} // namespace StockLotSaving
