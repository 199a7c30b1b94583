#pragma once

#include "VoucherGridModel.h"

// The payment voucher's grid: row 0, the party paid, on the DEBIT side;
// the cash ledgers paying out of rows 1 onward on the CREDIT side.
class VoucherPaymentModel : public VoucherGridModel
{
    Q_OBJECT

public:
    explicit VoucherPaymentModel(QObject *parent);
};
