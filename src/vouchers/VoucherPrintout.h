#pragma once

#include "CustomPrintManager.h"
#include "VoucherKind.h"

class VoucherGridModel;

// The print job of a voucher as the print manager takes it: the grid's
// printable rows, row 0's amount as the total, the date and number the
// screen shows and the narration.
namespace VoucherPrintout {

CustomPrintManager::ReportHandOver handOver(const VoucherKind &kind, const VoucherGridModel &grid,
                                            const QString &date, const QString &number, const QString &narration);

} // namespace VoucherPrintout
