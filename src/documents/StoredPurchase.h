#pragma once

#include "TransactionItemDelegate.h"
#include "TransactionRecords.h"

#include <QHash>
#include <QList>
#include <QString>

// A stored purchase (or purchase return) read back for its screen: its stock
// lines, what a purchase's returns took back, and the grid lines it loads
// as.
namespace StoredPurchase {

// The document's own stock lines (its entry number and its kind, exactly:
// "Purchase" or "PurchaseReturn"; "Purchase" when the bill names none),
// oldest first, with item and unit names. *ok (when given), as every
// reader here tells it: whether every read succeeded (StoredDocumentLines).
QList<StockTransactionDelegate> storedLines(const AccountTransactionDelegate &bill, bool *ok = nullptr);

// What the returns of one lot took back: paid quantity and free goods.
struct Returned
{
    qint64 quantity = 0;
    qint64 free = 0;
};

// Per lot, what the purchase's returns took back: the stock lines of the
// "PurchaseReturn" bills on the purchase's ledger whose PARTY_NO is the
// purchase's entry number exactly ("P/E-10"'s returns are not "P/E-1"'s).
QHash<qint64, Returned> returnedQuantities(const AccountTransactionDelegate &bill, bool *ok = nullptr);

// The grid lines of the stored lines, in stored order. The quantity is
// what the line bought (its count less its free goods) and the free
// quantity its free goods; with `returned`, what came back of the lot is
// taken off the lot's lines in order, never below 0. The amount is the
// stored one unless returns lowered the quantity; then it is worked out
// again from the stored rate and discounts. Rates, discounts and the sale
// rate are the stored ones, GST rates the item's, MRP the lot's. The
// previous quantities are what the purchase holds, so an unchanged line
// announces nothing pending. The lots and items are read; after a failed
// read the lines are not the purchase's.
QList<TransactionItemDelegate> gridLines(const QList<StockTransactionDelegate> &storedLines,
                                         const QHash<qint64, Returned> &returned = QHash<qint64, Returned>(),
                                         bool *ok = nullptr);

} // namespace StoredPurchase
