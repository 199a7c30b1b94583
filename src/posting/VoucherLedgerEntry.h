#pragma once

#include "LedgerDelegate.h"

#include <QString>

// One line of a voucher grid as the voucher screens hand it over when a
// stored voucher is saved again: the amount as a text (Money::checkedPaise),
// the debit side's positive, the credit side's negative.
struct VoucherLedgerEntry
{
    LedgerDelegate ledger;
    QString amount;
    bool isDebit = true;
};
