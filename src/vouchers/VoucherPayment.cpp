/*
 * Opens the shared voucher screen with the payment kind in one of three ways, and passes the
 * screen's modified hook on as signalPaymentModified.
 */
#include "VoucherPayment.h"

VoucherPayment::VoucherPayment(QWidget *parent)
    : VoucherScreen(VoucherKind::payment(), NewVoucher, parent)
{
}

VoucherPayment::VoucherPayment(const AccountTransactionDelegate &bill, QWidget *parent)
    : VoucherScreen(VoucherKind::payment(), NewVoucher, parent)
{
    openAgainstBill(bill);
}

VoucherPayment::VoucherPayment(const QList<AccountTransactionDelegate> &rows, QWidget *parent)
    : VoucherScreen(VoucherKind::payment(), ModifyVoucher, parent)
{
    openStoredVoucher(rows);
}

void VoucherPayment::emitVoucherModified()
{
    emit signalPaymentModified();
}
