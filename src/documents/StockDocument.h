#pragma once

#include "TransactionItemDelegate.h"
#include "TransactionRecords.h"

#include <QList>
#include <QString>
#include <QStringList>

// A stored stock issue or stock receipt read back for its entry screen and
// its printout: its lines as stored, the grid lines they load as, and the
// rows printed of it. Neither document has tax, discounts or free goods.
namespace StockDocument {

// The document's own stock lines (its entry number and kind, exactly),
// oldest first, with item and unit names. *ok (when given), as every reader
// here tells it: whether every read succeeded (StoredDocumentLines).
QList<StockTransactionDelegate> storedLines(const AccountTransactionDelegate &bill, bool *ok = nullptr);

// Only the lines of the kind: an entry number may be shared by documents
// of other kinds.
QList<StockTransactionDelegate> linesOfKind(const QList<StockTransactionDelegate> &lines, const QString &kind);

// The grid lines of the stored lines, in stored order: the stored quantity
// (whole, positive), rates and amount; MRP from the lot, GST rates from
// the item. The previous quantity is the stored one, so an unchanged line
// holds nothing pending.
QList<TransactionItemDelegate> gridLines(const QList<StockTransactionDelegate> &stored, bool *ok = nullptr);

// What the stored lines of the lot moved (whole, positive).
qint64 storedQuantity(const QList<StockTransactionDelegate> &stored, qint64 stockId);

// The printed rows of a stored document of the kind: SN, product, MRP,
// QTY, rate (an issue's sale rate, a receipt's purchase rate) and AMOUNT,
// amounts in fixed two decimals. The MRP is the lot's, read.
QList<QStringList> printRows(const QList<StockTransactionDelegate> &stored, const QString &kind, bool *ok = nullptr);
// The sum of the stored lines' amounts, in paise.
qint64 totalPaise(const QList<StockTransactionDelegate> &stored);

// The grid lines the posting takes: those with an item.
QList<TransactionItemDelegate> linesToSave(const QList<TransactionItemDelegate> &gridRows);

} // namespace StockDocument
