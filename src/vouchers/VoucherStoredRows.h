#pragma once

#include "TransactionRecords.h"
#include "VoucherKind.h"

#include <QList>
#include <QString>

// A stored voucher as its modify screen reads it, and the bill it settles.
namespace VoucherStoredRows {

// The rows in grid order, the party first: a payment's rows as stored (its
// debit row first), a receipt's reversed (its party row was written last).
// False, with the reason, for no rows, rows of another kind or of several
// vouchers, or a voucher whose rows do not fit the grid (one party row on
// its side, every other row on the other).
bool inGridOrder(const VoucherKind &kind, const QList<AccountTransactionDelegate> &stored,
                 QList<AccountTransactionDelegate> *ordered, QString *problem);

// A stored row as a grid row: the amount without its sign, the ledger's
// balance just before the voucher (signed, two decimals), the settled
// amount cleared; every other field as stored.
AccountTransactionDelegate gridRow(const AccountTransactionDelegate &stored);

// The bill of the party's ledger whose number the voucher carries in
// PARTY_NO; a record with ID -1 when there is none. *ok (when given) tells
// whether the read succeeded: a bill not read is not "no bill".
AccountTransactionDelegate settledBill(const AccountTransactionDelegate &partyRow, bool *ok = nullptr);

} // namespace VoucherStoredRows
