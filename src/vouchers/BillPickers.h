#pragma once

#include <QWidget>

#include <any>

// The lists a return picks its bill from: the account list in a picker
// mode over the return that asked. The shell registers them as the
// openers OpenerName::PURCHASE_BILL_PICKER and SALE_BILL_PICKER.
namespace BillPickers {

// One supplier's purchases (argument: the supplier's LedgerDelegate), or
// every supplier's (none, or a ledger without ID). The purchase return
// connects the list's pick signals by name.
QWidget *openPurchases(QWidget *parent, const std::any &argument);

// The retail or wholesale sales of a SaleBillPick, handing the bill and
// its marked lines to the return while it lives; none without one.
QWidget *openSales(QWidget *parent, const std::any &argument);

} // namespace BillPickers
