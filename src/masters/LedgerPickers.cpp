/*
 * Maps each entry-screen Caller to a picker mode and the ledger groups it may list. open() builds
 * a LedgerMaster in that mode, applies the groups and the preselected name, and shows it.
 */
#include "LedgerPickers.h"

#include "Constants.h"

namespace LedgerPickers {

// StockIssue and StockRecipient share one setup. A value outside the enum leaves the switch and
// gets a plain Picker with no groups.
Setup setupFor(Caller caller)
{
    using namespace LedgerGroupName;
    switch (caller) {
    case DateFilter: return {LedgerMaster::Picker, {SUNDRY_CREDITORS, SUNDRY_DEBTORS, CASH_IN_HAND}};
    case PaymentFirstRow:
        return {LedgerMaster::Picker,
                {SUNDRY_CREDITORS, EXPENSES, EMPLOYEE_ACCOUNT, PURCHASE_LOCAL, BANK_ACCOUNT, EXPENDITURE_ACCOUNT}};
    // A voucher is paid or received in cash or through a bank account.
    case PaymentOtherRow: return {LedgerMaster::Picker, {CASH_IN_HAND, BANK_ACCOUNT}};
    case ReceiptFirstRow: return {LedgerMaster::Picker, {SUNDRY_DEBTORS}};
    case ReceiptOtherRow: return {LedgerMaster::Picker, {CASH_IN_HAND, BANK_ACCOUNT}};
    case Purchase:
        return {LedgerMaster::PurchasePicker,
                {SUNDRY_CREDITORS, CASH_IN_HAND, EXPENSES, EMPLOYEE_ACCOUNT, PURCHASE_LOCAL, PURCHASE_ACCOUNT,
                 EXPENDITURE_ACCOUNT}};
    case PurchaseReturn:
        return {LedgerMaster::PurchasePicker,
                {SUNDRY_CREDITORS, CASH_IN_HAND, EXPENSES, EMPLOYEE_ACCOUNT, PURCHASE_LOCAL, BANK_ACCOUNT,
                 EXPENDITURE_ACCOUNT}};
    case Sale:
        return {LedgerMaster::SalePicker,
                {SUNDRY_DEBTORS, CASH_IN_HAND, EXPENSES, EMPLOYEE_ACCOUNT, SALES_LOCAL, SALES_ACCOUNT,
                 EXPENDITURE_ACCOUNT, CURRENT_ASSETS}};
    case SaleReturn: return {LedgerMaster::SalePicker, {SUNDRY_DEBTORS, CASH_IN_HAND}};
    case StockIssue:
    case StockRecipient:
        return {LedgerMaster::SalePicker, {SUNDRY_DEBTORS, CASH_IN_HAND, EMPLOYEE_ACCOUNT, CURRENT_ASSETS}};
    }
    return {LedgerMaster::Picker, {}};
}

LedgerMaster *open(Caller caller, QWidget *opener, const QString &preselectedName)
{
    const Setup setup = setupFor(caller);
    // The filter is applied before show(). The picker's constructor loads nothing, so it first
    // appears already filtered and with its row chosen.
    auto *picker = new LedgerMaster(setup.mode, opener);
    picker->setGroupFilter(setup.groups, preselectedName);
    picker->show();
    return picker;
}

} // namespace LedgerPickers
