#pragma once

#include "LedgerDelegate.h"
#include "TransactionRecords.h"
#include "VoucherKind.h"

#include <QList>
#include <QString>

class VoucherGridModel;

// What a voucher's grid stores, and the storing itself through the posting
// engine (one database transaction each). Ledgers are taken by the IDs the
// grid rows keep, read again from the year file, never looked up by name.
namespace VoucherSaving {

struct Line
{
    LedgerDelegate ledger;
    qint64 paise = 0;
};

struct Lines
{
    // Row 0.
    Line party;
    // Rows 1 onward that hold a ledger and an amount, in grid order.
    QList<Line> others;
};

// The grid's lines, or false with the reason for the operator: no ledger
// in row 0 ("No ledger selected"), a ledger that no longer exists, or sides
// that do not balance.
bool collect(const VoucherGridModel &grid, Lines *lines, QString *problem);

// A new voucher: its rows, and the bill settled when billNo is not empty.
bool post(const VoucherKind &kind, const Lines &lines, const QString &voucherNumber, qint64 timestamp,
          const QString &billNo, const QString &narration);

// A stored voucher saved again with every grid line: changed amounts, a
// ledger replaced, rows added or dropped all reach the store.
bool modify(const VoucherKind &kind, const QList<AccountTransactionDelegate> &storedRows, const Lines &lines,
            const QString &narration);

} // namespace VoucherSaving
