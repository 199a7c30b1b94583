/*
 * Reads back the stock lines of stored documents. ofDocument() loads a document's lines and fills
 * a missing item or unit name from the item's record. returnLines() gathers the lines of the
 * return documents that name a bill, and unsignedCount() reads a stored count as its size
 * regardless of sign.
 */
#include "StoredDocumentLines.h"

#include "Constants.h"
#include "DBAccountTransaction.h"
#include "DBProducts.h"
#include "DBStockTransaction.h"
#include "EntryFigures.h"
#include "Logger.h"

#include <QHash>

namespace StoredDocumentLines {

QList<StockTransactionDelegate> ofDocument(const QString &entryNo, const QString &kind, bool *ok)
{
    // Success is reported up front, so an empty entry number returns an empty list with ok true.
    tell(ok, true);
    if (entryNo.isEmpty())
        return {};
    bool read = true;
    QList<StockTransactionDelegate> lines = DBStockTransaction::instance()->documentLines(entryNo, kind, &read);
    QHash<qint64, ItemDelegate> items;
    // The loop stops at the first failed read; the lines after it are returned without their names
    // filled in.
    for (int i = 0; read && i < lines.size(); ++i) {
        StockTransactionDelegate &line = lines[i];
        // Each item is read once per document, however many lines share it.
        if (!items.contains(line.ITEM_ID))
            items.insert(line.ITEM_ID, DBProducts::instance()->itemById(line.ITEM_ID, &read));
        const ItemDelegate &item = items[line.ITEM_ID];
        if (line.ITEM_NAME.isEmpty())
            line.ITEM_NAME = item.ITEM_NAME;
        // A unit that is gone names nothing to keep: the line takes the
        // item's (and is stored with it when saved), rather than leave the
        // document unopenable.
        if (line.UNIT_NAME.isEmpty()) {
            Logger::instance()->stream(6, 0) << "Line " << line.ID << " of " << entryNo << " names no stored unit ("
                                             << line.UNIT_ID << "): it takes its item's, " << item.UNIT_NAME;
            line.UNIT_NAME = item.UNIT_NAME;
        }
    }
    tell(ok, read);
    return lines;
}

QList<StockTransactionDelegate> returnLines(const AccountTransactionDelegate &bill, const QString &returnKind,
                                            bool *ok)
{
    QList<StockTransactionDelegate> lines;
    bool read = true;
    const QList<AccountTransactionDelegate> naming =
        DBAccountTransaction::instance()->accountTransactionsWhere(Table::ACCOUNT_TRANSACTIONS, Column::PARTY_NO,
                                                                   bill.ENTRY_NO, &read);
    // A sale's number is its own whatever party it is on now; a purchase
    // return names its own supplier's bill.
    const bool onItsLedger = returnKind == TransactionType::PURCHASE_RETURN;
    for (int i = 0; read && i < naming.size(); ++i) {
        const AccountTransactionDelegate &giveBack = naming[i];
        // Each return found by PARTY_NO is checked again for kind and party number, and for a
        // purchase return also for ledger.
        if (giveBack.TRANSACTION_TYPE != returnKind || (onItsLedger && giveBack.LEDGER_ID != bill.LEDGER_ID)
            || giveBack.PARTY_NO != bill.ENTRY_NO)
            continue;
        // A failed read stops the loop, and the lines already gathered are returned with ok false.
        lines << DBStockTransaction::instance()->documentLines(giveBack.ENTRY_NO, returnKind, &read);
    }
    tell(ok, read);
    return lines;
}

qint64 unsignedCount(const QString &storedCount)
{
    const qint64 value = EntryFigures::wholeOrZero(storedCount);
    // For example, "-5" gives 5, and a count that is not a whole number gives 0.
    return value < 0 ? -value : value;
}

} // namespace StoredDocumentLines
