#pragma once

#include "LedgerDelegate.h"

// One line of a voucher grid as the voucher screens hand it over when a
// stored voucher is saved again: the debit side's amount positive, the
// credit side's negative.
struct VoucherLedgerEntry
{
    LedgerDelegate ledger;
    double amount = 0;
    bool isDebit = true;
};
