/*
 * Opens the account list in a bill-picking mode over the return that asked, choosing the mode from
 * the opener argument. The purchase opener only chooses the mode. The sale opener also wires the
 * list's pick signals to callbacks the caller supplies.
 */
#include "BillPickers.h"

#include "AccountTransactionScreeen.h"
#include "LedgerDelegate.h"
#include "SaleBillPick.h"
#include "ScreenOpeners.h"

namespace BillPickers {

QWidget *openPurchases(QWidget *parent, const std::any &argument)
{
    const LedgerDelegate *ledger = ScreenOpeners::argumentAs<LedgerDelegate>(argument);
    // With no ledger in the argument, or one whose ID is zero or less, the list shows every
    // supplier's purchases bill-wise, with an empty ledger.
    const bool oneSupplier = ledger && ledger->ID > 0;
    auto *list = new AccountTransactionScreeen(oneSupplier ? AccountTransactionModes::PurchasePickerLedgerWise
                                                           : AccountTransactionModes::PurchasePickerBillWise,
                                               oneSupplier ? *ledger : LedgerDelegate(), parent);
    list->show();
    return list;
}

QWidget *openSales(QWidget *parent, const std::any &argument)
{
    const auto *pick = ScreenOpeners::argumentAs<SaleBillPick>(argument);
    // Without a receiver there is nothing to hand a pick to, so no list opens and the caller gets
    // null.
    if (!pick || !pick->receiver)
        return nullptr;
    // The lambdas capture this copy by value, so they do not depend on the argument outliving this
    // call.
    const SaleBillPick handBack = *pick;
    auto *list = new AccountTransactionScreeen(pick->wholesale ? AccountTransactionModes::WholeSalePicker
                                                               : AccountTransactionModes::RetailSalePicker,
                                               pick->ledger, parent);
    // With the receiver as the context object, Qt drops these connections when the receiver is
    // destroyed, so a pick made after that reaches no callback.
    QObject::connect(list, &AccountTransactionScreeen::signalAccountTransactionDetails, handBack.receiver.data(),
                     [handBack](const AccountTransactionDelegate &bill) {
                         // Either callback may be unset; an unset one ignores the pick.
                         if (handBack.billPicked)
                             handBack.billPicked(bill);
                     });
    QObject::connect(list, &AccountTransactionScreeen::signalSaleReturnItem, handBack.receiver.data(),
                     [handBack](const QList<TransactionItemDelegate> &lines, qlonglong timestamp) {
                         if (handBack.linesPicked)
                             handBack.linesPicked(lines, timestamp);
                     });
    list->show();
    return list;
}

} // namespace BillPickers
