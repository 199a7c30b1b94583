#pragma once

#include "AccountTransactionModel.h"
#include "AccountTransactionScreeen.h"
#include "BaseTableView.h"
#include "Constants.h"
#include "LedgerDelegate.h"
#include "SaleBillPick.h"
#include "ScreenOpeners.h"
#include "ScreenDriving.h"
#include "TestSupport.h"

#include <QApplication>

// The return screens' bill pickers as the main window registers them, for
// tests that link the account views but not the main window: the account
// list in its picker modes, which opens the chosen bill for marking and
// hands its marked lines to the return.
namespace BillPickerLists {

inline QWidget *openPurchasePicker(QWidget *parent, const std::any &argument)
{
    const LedgerDelegate *ledger = ScreenOpeners::argumentAs<LedgerDelegate>(argument);
    const bool oneSupplier = ledger && ledger->ID > 0;
    auto *list = new AccountTransactionScreeen(oneSupplier ? AccountTransactionModes::PurchasePickerLedgerWise
                                                           : AccountTransactionModes::PurchasePickerBillWise,
                                               oneSupplier ? *ledger : LedgerDelegate(), parent);
    list->show();
    return list;
}

inline QWidget *openSalePicker(QWidget *parent, const std::any &argument)
{
    const auto *pick = ScreenOpeners::argumentAs<SaleBillPick>(argument);
    if (!pick || !pick->receiver)
        return nullptr;
    const SaleBillPick handBack = *pick;
    auto *list = new AccountTransactionScreeen(pick->wholesale ? AccountTransactionModes::WholeSalePicker
                                                               : AccountTransactionModes::RetailSalePicker,
                                               pick->ledger, parent);
    QObject::connect(list, &AccountTransactionScreeen::signalAccountTransactionDetails, handBack.receiver.data(),
                     [handBack](const AccountTransactionDelegate &bill) {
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

// Registered while it lives.
class Registered
{
public:
    Registered()
    {
        ScreenOpeners::registerOpener(OpenerName::PURCHASE_BILL_PICKER, openPurchasePicker);
        ScreenOpeners::registerOpener(OpenerName::SALE_BILL_PICKER, openSalePicker);
    }
    ~Registered()
    {
        ScreenOpeners::unregisterOpener(OpenerName::PURCHASE_BILL_PICKER);
        ScreenOpeners::unregisterOpener(OpenerName::SALE_BILL_PICKER);
    }
    Registered(const Registered &) = delete;
    Registered &operator=(const Registered &) = delete;
};

// The bill list shown, if any.
inline AccountTransactionScreeen *shownList()
{
    const QList<AccountTransactionScreeen *> lists = TestSupport::openScreens<AccountTransactionScreeen>();
    return lists.isEmpty() ? nullptr : lists.last();
}

// Puts the list's cursor on the bill of this entry number; false when the
// list does not show it.
inline bool selectBill(AccountTransactionScreeen *list, const QString &entryNo)
{
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        const QModelIndex index = list->model()->index(row, 0);
        if (list->model()->rowInfo(index).ENTRY_NO == entryNo) {
            list->view()->setCurrentIndex(index);
            return true;
        }
    }
    return false;
}

} // namespace BillPickerLists
