#pragma once

#include "VoucherScreen.h"

// "RECEIPT": money received. Row 0 is the customer paying (a "Sundry
// Debtors" ledger) on the CREDIT side; the cash ledgers receiving are below
// it on the DEBIT side. Choosing the customer always opens "BILLS" to pick
// the bill the money settles (or "No Bill").
//
// How it is opened:
//   new VoucherReceipt(parent)               a new voucher (Accounts menu)
//   new VoucherReceipt(billRow, parent)      against a stored sale: its
//                                            ACCOUNT_TRANSACTIONS row (read
//                                            again by ID); the customer in
//                                            row 0, the amount still due
//                                            proposed, "A/ST <bill>"
//   new VoucherReceipt(voucherRows, parent)  a stored voucher to change:
//                                            every ACCOUNT_TRANSACTIONS row
//                                            of its ENTRY_NO (kind
//                                            "Receipt"), as stored; the
//                                            screen turns them round so the
//                                            customer's row comes first
// then show() (a stored voucher through StoredRead::showWhole: it reads the
// bill it settled as it is built, and is not shown when that read failed).
// A bill or voucher that cannot be shown is refused with an error toast
// over the parent and the screen closes itself.
//
// A list that opened a stored voucher reloads on signalReceiptModified(),
// emitted after the changed voucher was stored, just before the screen
// closes. signalBalanceModified() follows every save that stored something.
class VoucherReceipt : public VoucherScreen
{
    Q_OBJECT

public:
    explicit VoucherReceipt(QWidget *parent);
    VoucherReceipt(const AccountTransactionDelegate &bill, QWidget *parent);
    VoucherReceipt(const QList<AccountTransactionDelegate> &rows, QWidget *parent);

signals:
    void signalReceiptModified();

protected:
    void emitVoucherModified() override;
};
