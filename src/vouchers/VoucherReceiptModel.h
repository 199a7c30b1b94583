#pragma once

#include "VoucherGridModel.h"

// The receipt voucher's grid: row 0, the party paying, on the CREDIT side;
// the cash ledgers receiving in rows 1 onward on the DEBIT side.
class VoucherReceiptModel : public VoucherGridModel
{
    Q_OBJECT

public:
    explicit VoucherReceiptModel(QObject *parent);
};
