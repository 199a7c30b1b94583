#pragma once

#include "AccountTransactionModel.h"
#include "AccountTransactionScreeen.h"
#include "BaseTableView.h"
#include "BillPickers.h"
#include "Constants.h"
#include "ScreenOpeners.h"
#include "ScreenDriving.h"
#include "TestSupport.h"

#include <QApplication>

// The return screens' bill pickers registered as the main window registers
// them, for tests that link the account views but not the main window.
namespace BillPickerLists {

// Registered while it lives.
class Registered
{
public:
    Registered()
    {
        ScreenOpeners::registerOpener(OpenerName::PURCHASE_BILL_PICKER, BillPickers::openPurchases);
        ScreenOpeners::registerOpener(OpenerName::SALE_BILL_PICKER, BillPickers::openSales);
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
