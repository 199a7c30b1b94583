/*
 * Copies the kind's print name, the grid's print lines and row 0's total, and the screen's date,
 * number and narration into one print-manager hand-over record.
 */
#include "VoucherPrintout.h"

#include "VoucherGridModel.h"

namespace VoucherPrintout {

CustomPrintManager::ReportHandOver handOver(const VoucherKind &kind, const VoucherGridModel &grid,
                                            const QString &date, const QString &number, const QString &narration)
{
    CustomPrintManager::ReportHandOver report;
    report.kind = kind.printKind;
    report.rows = grid.printRows();
    report.total = grid.voucherTotal();
    report.voucherDate = date;
    report.voucherNumber = number;
    report.remark = narration;
    return report;
}

} // namespace VoucherPrintout
