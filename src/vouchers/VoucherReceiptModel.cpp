/*
 * A voucher grid with row 0 fixed on the credit side.
 */
#include "VoucherReceiptModel.h"

VoucherReceiptModel::VoucherReceiptModel(QObject *parent)
    : VoucherGridModel(false, parent)
{
}
