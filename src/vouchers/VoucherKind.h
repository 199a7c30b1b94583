#pragma once

#include "LedgerPickers.h"

#include <QString>

// What tells a payment voucher from a receipt voucher: on which side the
// party of row 0 stands, which ledgers each row may take, and the texts the
// operator sees. Everything else of the two screens is one.
struct VoucherKind
{
    // Payment: the party is paid (debit side) out of cash ledgers (credit
    // side). Receipt: the party pays (credit side) into cash ledgers.
    bool partyOnDebitSide = true;
    // "Payment" / "Receipt": the stored rows' kind and the numbering.
    QString transactionType;
    // "VoucherPayment" / "VoucherReceipt".
    QString printKind;
    LedgerPickers::Caller firstRowPicker = LedgerPickers::PaymentFirstRow;
    LedgerPickers::Caller otherRowPicker = LedgerPickers::PaymentOtherRow;
    // A payment picks a bill only for a supplier; a receipt for any party.
    QString billGroup;

    QString title;
    QString modifyTitle;
    // "%1" is the financial year's period.
    QString heading;
    QString zeroVoucherTitle;
    QString leaveTitle;
    QString leaveText;
    // 3 (question) or 0 (no icon).
    int leaveIcon = 0;
    QString saveTitle;
    QString modifySaveTitle;
    QString billExceededToast;
    QString sidesExceededToast;
    QString failedToast;
    QString notThisKind;

    static VoucherKind payment();
    static VoucherKind receipt();

    // Whether a party of this ledger group settles one of its bills.
    bool picksBillFor(const QString &groupName) const;
};
