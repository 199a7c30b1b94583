/*
 * A voucher grid with row 0 fixed on the debit side.
 */
#include "VoucherPaymentModel.h"

VoucherPaymentModel::VoucherPaymentModel(QObject *parent)
    : VoucherGridModel(true, parent)
{
}
