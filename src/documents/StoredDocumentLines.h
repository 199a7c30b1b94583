#pragma once

#include "TransactionRecords.h"

#include <QList>
#include <QString>
#include <QtGlobal>

// Reading a stored document's stock lines back, alike for every kind
// (sale, purchase, their returns, stock issue and recipient).
namespace StoredDocumentLines {

// The stock lines of the document with this entry number and kind, exactly
// (an entry number may stand on documents of other kinds), oldest first; a
// line without an item or unit name takes the item's.
QList<StockTransactionDelegate> ofDocument(const QString &entryNo, const QString &kind);

// The stock lines of the returns of returnKind that give back goods of the
// bill: the returns on the bill's ledger whose PARTY_NO is the bill's entry
// number exactly ("P/E-10"'s returns are not "P/E-1"'s).
QList<StockTransactionDelegate> returnLines(const AccountTransactionDelegate &bill, const QString &returnKind);

// A stored count or free quantity without its sign (stock lines store
// outgoing goods negative); 0 for a text that is no whole number.
qint64 unsignedCount(const QString &storedCount);

} // namespace StoredDocumentLines
