#pragma once

#include "TransactionRecords.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

namespace DocumentPosting {

// What is given back is held to what was given, whatever was saved since a
// screen picked the bill, per lot, paid and free goods apart (free goods
// returned as paid ones would be credited at their rate).
//
// A return names a bill when its PARTY_NO is the number of a bill of the
// returned kind (entry numbers are unique across kinds). It must stand on
// the bill's party: "WS-1 was billed to MEHTA STORES". A sale return is
// held to its bill: no more than the bill gave less what the bill's other
// returns gave back. A purchase return is held to its supplier: one return
// may be picked from several of his bills but stores one number, so it gives
// back no more than his purchases of the year put into the lot less what
// his other bill-naming returns gave back.
//
// A stored bill changed keeps at least what was returned of it, lot by lot
// (a purchase: its supplier's purchases keep what was returned to him), and
// stays on its party while a return names it.
//
// Left free: a return that names no bill, and a lot its bill (or supplier)
// never had, which the screens let be scanned into any return. A year file
// from before these rules may keep or lower what it stands at: only a rise
// of a return, or a fall of a bill, is refused, and a return already
// stored on another party than its bill's may be saved again as it is.
class ReturnLimit
{
public:
    // Before the first write of a change to a stored document: what a
    // return gave back under its bill or supplier, or what a bill and its
    // returns hold. Any other kind is let be.
    bool watch(const AccountTransactionDelegate &stored);
    // After the writes, with the document as it now stands (a new one is
    // never watched): refused, naming the item, lot and bill or supplier,
    // when a return asks more than is left or a bill keeps less than was
    // returned of it. True for any other kind.
    bool holds(const AccountTransactionDelegate &now) const;

    // Paid goods and free goods of a lot.
    struct Goods
    {
        qint64 paid = 0;
        qint64 free = 0;
    };
    using Lots = QHash<qint64, Goods>;

    // What a return is held to.
    struct Hold
    {
        enum Kind { None, Bill, Supplier };
        Kind kind = None;
        QString billKind;
        QString billNo;       // the bill it names
        qint64 billParty = -1; // that bill's ledger
        qint64 party = -1;    // the return's own ledger
    };

private:
    bool watchReturn(const AccountTransactionDelegate &stored);
    bool watchBill(const AccountTransactionDelegate &stored);
    bool returnHolds(const AccountTransactionDelegate &giveBack) const;
    bool billHolds(const AccountTransactionDelegate &bill) const;

    AccountTransactionDelegate m_stored;
    // A stored return: its hold and what it gave back under it.
    Hold m_hold;
    Lots m_ownBefore;
    // A stored bill: its lots that its returns gave back (a purchase's:
    // that its supplier's returns did), in the bill's order, what it (its
    // supplier) held of them and what was returned; and the parties of the
    // returns that name it, with one such return each.
    QList<qint64> m_heldLots;
    QHash<qint64, qint64> m_itemOf;
    Lots m_billBefore;
    Lots m_returned;
    QList<QPair<qint64, QString>> m_namingParties;
};

} // namespace DocumentPosting
