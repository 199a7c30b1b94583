#pragma once

#include "TransactionRecords.h"

#include <QList>
#include <QString>
#include <QtGlobal>

// Reading a stored document's stock lines back, alike for every kind
// (sale, purchase, their returns, stock issue and recipient). Each reader
// tells through *ok (when given) whether every read it made succeeded;
// after a failure what it gives back is part of the document at most, and
// is never to be shown, saved or printed as the document.
namespace StoredDocumentLines {

// The stock lines of the document with this entry number and kind, exactly
// (an entry number may stand on documents of other kinds), oldest first.
// Each line keeps the unit it was stored with (its UNIT_ID's), whatever the
// item's unit is now; a line whose unit is gone takes the item's unit, a
// line without an item name the item's name. None for an empty entry number
// (a document not stored yet).
QList<StockTransactionDelegate> ofDocument(const QString &entryNo, const QString &kind, bool *ok = nullptr);

// The stock lines of the returns of returnKind that give back goods of the
// bill: the returns whose PARTY_NO is the bill's entry number exactly
// ("P/E-10"'s returns are not "P/E-1"'s), a purchase's on its ledger, a
// sale's on whatever ledger. After a failed read they are not "nothing
// returned".
QList<StockTransactionDelegate> returnLines(const AccountTransactionDelegate &bill, const QString &returnKind,
                                            bool *ok = nullptr);

// A stored count or free quantity without its sign (stock lines store
// outgoing goods negative); 0 for a text that is no whole number.
qint64 unsignedCount(const QString &storedCount);

// Sets *ok, when asked, to whether every read succeeded.
inline void tell(bool *ok, bool read)
{
    if (ok)
        *ok = read;
}

} // namespace StoredDocumentLines
