#pragma once

#include "LedgerDelegate.h"
#include "TransactionItemDelegate.h"
#include "TransactionRecords.h"

#include <QList>
#include <QPointer>

#include <functional>

class QObject;

// What the sale return hands the opener registered under
// OpenerName::SALE_BILL_PICKER (ScreenOpeners.h): the stored sales to pick
// from (retail bills, or wholesale bills, never earlier returns), limited to
// the ledger when its ID is above 0, and what to do with the pick. The
// picker opens the chosen sale for return marking; once lines are marked
// (Ctrl+W) it calls billPicked with the sale's own account row, then
// linesPicked with the marked lines and the sale's TIMESTAMP, and closes.
// Both are called only while receiver lives.
struct SaleBillPick
{
    bool wholesale = false;
    LedgerDelegate ledger;
    QPointer<QObject> receiver;
    std::function<void(const AccountTransactionDelegate &bill)> billPicked;
    std::function<void(const QList<TransactionItemDelegate> &lines, qint64 billTimestamp)> linesPicked;
};
