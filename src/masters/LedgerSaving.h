#pragma once

#include "LedgerDelegate.h"
#include "TransactionRecords.h"

#include <QString>

// How the ledger screens store what the operator typed. A screen calls these
// and reports their result; each write is all or nothing.
namespace LedgerSaving {

// The "Opening" row of a new ledger: the signed opening (debit positive,
// credit negative) as amount and balance, dated 00:00 on 1 April of the open
// year file's financial year.
AccountTransactionDelegate openingRow(const LedgerDelegate &ledger, qint64 ledgerId);

// Inserts the ledger and its "Opening" row in one database transaction; the
// row goes to the ledger row just inserted. False with nothing stored.
bool createLedger(const LedgerDelegate &ledger);

// Writes the form's fields over the stored ledger with this ID. Its opening
// and running totals stay as stored: the opening changes only through
// changeOpening. False when the ledger is gone or the update fails.
bool modifyLedger(const LedgerDelegate &ledger);

// The ledger's opening becomes the amount on the side ("Dr" or "Cr"); its
// "Opening" row and later balances move with it (the posting engine).
bool changeOpening(const LedgerDelegate &ledger, const QString &amount, const QString &side);

} // namespace LedgerSaving
