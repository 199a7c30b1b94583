#pragma once

#include <QString>
#include <QtGlobal>

// Proposed numbers for a new document and a new stock lot, derived from what
// is stored; nothing is reserved.

// The prefix of the kind (or its settings code followed by "-") and one more
// than the number after the last "-" of the kind's last stored document.
QString nextEntryNumber(const QString &transactionType);

// One more than the item's highest batch number (compared as texts), at
// least five digits; "00001" when there is none or it is not a number.
QString nextBatchNumber(qint64 itemId);
