#pragma once

#include "LedgerMaster.h"

#include <QString>
#include <QStringList>

// Which ledgers each entry screen may pick, and in which picker mode. Every
// caller opens its picker through open(), so a caller's groups are written
// down once, here.
namespace LedgerPickers {

enum Caller {
    // The ledger field of the date and ledger filter.
    DateFilter,
    // The first row of a payment voucher (who is paid), and every other row.
    PaymentFirstRow,
    PaymentOtherRow,
    // The first row of a receipt voucher (who pays), and every other row.
    ReceiptFirstRow,
    ReceiptOtherRow,
    Purchase,
    PurchaseReturn,
    // Retail and wholesale sales.
    Sale,
    SaleReturn,
    StockIssue,
    StockRecipient
};

struct Setup
{
    LedgerMaster::Mode mode;
    QStringList groups;
};

Setup setupFor(Caller caller);

// Builds the caller's picker as a child window of opener, filtered to its
// groups with preselectedName current (the first row when empty; see
// LedgerMaster::setGroupFilter), and shows it. The caller connects
// LedgerMaster::signalLedgerSelected; the picker deletes itself on close.
LedgerMaster *open(Caller caller, QWidget *opener, const QString &preselectedName = QString());

} // namespace LedgerPickers
