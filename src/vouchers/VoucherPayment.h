#pragma once

#include "VoucherScreen.h"

// "PAYMENT": money paid out. Row 0 is the ledger paid (a supplier, an
// expense, employee, purchase, bank or expenditure ledger) on the DEBIT
// side; the cash ledgers paying are below it on the CREDIT side. A
// supplier's bill is picked in "BILLS" and settled by the payment.
//
// How it is opened:
//   new VoucherPayment(parent)               a new voucher (Accounts menu)
//   new VoucherPayment(billRow, parent)      against a stored purchase: its
//                                            ACCOUNT_TRANSACTIONS row (read
//                                            again by ID); the supplier in
//                                            row 0, the amount still due
//                                            proposed, "A/ST <bill>"
//   new VoucherPayment(voucherRows, parent)  a stored voucher to change:
//                                            every ACCOUNT_TRANSACTIONS row
//                                            of its ENTRY_NO (kind
//                                            "Payment"), as stored
// then show() (a stored voucher through StoredRead::showWhole: it reads the
// bill it settled as it is built, and is not shown when that read failed).
// A bill or voucher that cannot be shown is refused with an error toast
// over the parent and the screen closes itself.
//
// A list that opened a stored voucher reloads on signalPaymentModified(),
// emitted after the changed voucher was stored, just before the screen
// closes. signalBalanceModified() follows every save that stored something.
class VoucherPayment : public VoucherScreen
{
    Q_OBJECT

public:
    explicit VoucherPayment(QWidget *parent);
    VoucherPayment(const AccountTransactionDelegate &bill, QWidget *parent);
    VoucherPayment(const QList<AccountTransactionDelegate> &rows, QWidget *parent);

signals:
    void signalPaymentModified();

protected:
    void emitVoucherModified() override;
};
