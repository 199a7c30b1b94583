#pragma once

#include "TransactionRecords.h"

#include <QHash>
#include <QList>
#include <QString>

namespace DocumentPosting {

// A return gives back no more of a bill's lot than the bill gave, less what
// the bill's other returns gave back, whatever was saved since its screen
// picked the bill: two screens that picked the same bill cannot both return
// its whole line. A return names a bill when its PARTY_NO is the number of a
// bill of the returned kind (purchase, retail sale, wholesale sale) on the
// return's own ledger, as the return screens tie them. Paid and free goods
// are held apart, as the screens cap them: free goods returned as paid ones
// would be credited at their rate. A lot the bill does not hold is no line
// of it (the screens let any lot be scanned into a return) and is not held
// to it; nor is a return that names no bill. A return stored beyond its bill
// before this held may keep or lower what it gives back of a lot: only a
// rise is refused.
class ReturnLimit
{
public:
    // Before the first write of a change to a stored return (any other
    // document is let be): what it gave back of its bill until now.
    bool watch(const AccountTransactionDelegate &storedReturn);
    // After the writes, with the return as it now stands (its kind, ledger,
    // number and PARTY_NO): refused, naming the item, lot and bill, when it
    // asks more of a lot than the bill has left. True for any other kind.
    bool holds(const AccountTransactionDelegate &returnRow) const;

    // Paid goods and free goods of a lot.
    struct Goods
    {
        qint64 paid = 0;
        qint64 free = 0;
    };

private:
    AccountTransactionDelegate m_stored;
    QHash<qint64, Goods> m_before;
};

} // namespace DocumentPosting
