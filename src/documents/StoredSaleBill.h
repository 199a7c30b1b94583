#pragma once

#include "TransactionItemDelegate.h"
#include "TransactionRecords.h"

#include <QHash>
#include <QList>
#include <QString>

// A stored retail or wholesale bill read back for the sale screen: its
// stock lines, what its returns took back, and the grid lines it loads as.
namespace StoredSaleBill {

// "RetailSaleReturn" for a retail bill, "WholeSaleReturn" for a
// wholesale one.
QString returnKind(const QString &saleKind);

// The bill's own stock lines (its entry number and kind, exactly), oldest
// first, with item and unit names. *ok (when given), as every reader here
// tells it: whether every read succeeded (StoredDocumentLines).
QList<StockTransactionDelegate> storedLines(const AccountTransactionDelegate &bill, bool *ok = nullptr);

// What the returns of one lot took back: sold quantity and free goods.
struct Returned
{
    qint64 quantity = 0;
    qint64 free = 0;
};

// Per lot, what the bill's returns took back: the stock lines of the
// returns of the bill's return kind, on whatever ledger, whose PARTY_NO is
// the bill's number exactly ("RS-10"'s returns are not "RS-1"'s).
QHash<qint64, Returned> returnedQuantities(const AccountTransactionDelegate &bill, bool *ok = nullptr);

struct GridLine
{
    TransactionItemDelegate line;
    // What the stored line sold (its count less its free quantity).
    qint64 sold = 0;
};

// The grid lines of the stored lines, in stored order. The quantity is
// what the line sold and the free quantity its free goods, each less, when
// `returned` is given, what came back of its lot (shared out over the
// lot's lines in order, never below 0). The
// amount is the stored one unless returns lowered the quantity; then it
// is worked out again from the stored rate and discounts. GST rates come
// from the item, MRP and purchase tax type from the lot; the previous
// quantities are what the bill holds, so an unchanged line holds nothing
// pending. The lots and items are read; after a failed read the lines are
// not the bill's.
QList<GridLine> gridLines(const QList<StockTransactionDelegate> &storedLines,
                          const QHash<qint64, Returned> &returned = QHash<qint64, Returned>(), bool *ok = nullptr);

} // namespace StoredSaleBill
