/*
 * Opens the shared voucher screen with the receipt kind in one of three ways, and passes the
 * screen's modified hook on as signalReceiptModified.
 */
#include "VoucherReceipt.h"

VoucherReceipt::VoucherReceipt(QWidget *parent)
    : VoucherScreen(VoucherKind::receipt(), NewVoucher, parent)
{
}

VoucherReceipt::VoucherReceipt(const AccountTransactionDelegate &bill, QWidget *parent)
    : VoucherScreen(VoucherKind::receipt(), NewVoucher, parent)
{
    openAgainstBill(bill);
}

VoucherReceipt::VoucherReceipt(const QList<AccountTransactionDelegate> &rows, QWidget *parent)
    : VoucherScreen(VoucherKind::receipt(), ModifyVoucher, parent)
{
    openStoredVoucher(rows);
}

void VoucherReceipt::emitVoucherModified()
{
    emit signalReceiptModified();
}
