#pragma once

#include "PickerCellDelegate.h"

// The ledger cell of the payment and receipt voucher grids: Enter hands the
// typed text to signalTextEntered and the voucher opens the ledger picker
// with it.
using LedgerSelectionDelegate = PickerCellDelegate;
