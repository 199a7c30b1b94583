/*
 * Builds the two fixed VoucherKind values, payment and receipt, by setting each field in turn on a
 * default-constructed struct. The screen, grid, saving and printing code read these fields instead
 * of branching on the voucher type. picksBillFor decides from billGroup whether a party's bills
 * are offered.
 */
#include "VoucherKind.h"

#include "Constants.h"

#include <QCoreApplication>

namespace {

// A free function has no QObject tr, so the texts are translated under the fixed "VoucherKind"
// context.
QString tr(const char *text)
{
    return QCoreApplication::translate("VoucherKind", text);
}

} // namespace

VoucherKind VoucherKind::payment()
{
    VoucherKind kind;
    kind.partyOnDebitSide = true;
    kind.transactionType = TransactionType::PAYMENT;
    kind.printKind = PrintKind::VOUCHER_PAYMENT;
    kind.firstRowPicker = LedgerPickers::PaymentFirstRow;
    kind.otherRowPicker = LedgerPickers::PaymentOtherRow;
    // Only a payment names a bill group, so a payment offers bills only to parties of that group.
    kind.billGroup = LedgerGroupName::SUNDRY_CREDITORS;
    kind.title = tr("PAYMENT");
    kind.modifyTitle = tr("MODIFY PAYMENT");
    kind.heading = tr("PAYMENT VOUCHER (FY: %1)");
    kind.zeroVoucherTitle = tr("PAYMENT ERROR");
    kind.leaveTitle = tr("PAYMENT");
    kind.leaveText = tr("Payment voucher details will be deleted.\n\nAre you sure you want to continue?");
    kind.leaveIcon = 3;
    kind.saveTitle = tr("SAVE PAYMENT");
    kind.modifySaveTitle = tr("MODIFY PAYMENT");
    kind.billExceededToast = tr("Amount exceeds bill payment amount");
    kind.sidesExceededToast = tr("Amount exceeds payment amount");
    kind.failedToast = tr("Payment Failed");
    kind.notThisKind = tr("This is not a payment voucher");
    return kind;
}

VoucherKind VoucherKind::receipt()
{
    VoucherKind kind;
    kind.partyOnDebitSide = false;
    kind.transactionType = TransactionType::RECEIPT;
    kind.printKind = PrintKind::VOUCHER_RECEIPT;
    kind.firstRowPicker = LedgerPickers::ReceiptFirstRow;
    // billGroup is left empty here, so picksBillFor is true for every group.
    kind.otherRowPicker = LedgerPickers::ReceiptOtherRow;
    kind.title = tr("RECEIPT");
    kind.modifyTitle = tr(" MODIFY RECEIPT");
    kind.heading = tr("RECEIPT VOUCHER (FY: %1)");
    kind.zeroVoucherTitle = tr("RECEIPT ERROR");
    kind.leaveTitle = tr("RECEIPT");
    kind.leaveText = tr("Receipt voucher details will be deleted.\n\nAre you sure you want to continue?");
    kind.leaveIcon = 0;
    kind.saveTitle = tr("SAVE RECEIPT");
    kind.modifySaveTitle = tr("MODIFY RECEIPT");
    kind.billExceededToast = tr("Amount exceeds bill receipt amount");
    kind.sidesExceededToast = tr("Amount exceeds receipt amount");
    kind.failedToast = tr("Receipt Failed");
    kind.notThisKind = tr("This is not a receipt voucher");
    return kind;
}

bool VoucherKind::picksBillFor(const QString &groupName) const
{
    // An empty billGroup accepts any group; otherwise the names must match exactly.
    return billGroup.isEmpty() || groupName == billGroup;
}
