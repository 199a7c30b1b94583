#pragma once

#include "LedgerDelegate.h"
#include "MiscRecords.h"
#include "PostedDocument.h"
#include "SaleFigures.h"
#include "TransactionRecords.h"

#include <QDate>
#include <QList>
#include <QString>

// Saving a sale bill, apart from the screen: the retail customer, the
// posting of a new retail or wholesale bill and of a stored bill changed.
// Customers and ledgers are read by ID; the posting is Transaction's, one
// database transaction each.
namespace SalePosting {

// What the operator typed about a retail customer.
struct Customer
{
    QString name;
    QString mobile;
    QString address;

    bool isEmpty() const;
};

// The customer whose mobile number is exactly this text (the latest such
// row); ID -1 for an empty text or when none has it.
CustomerDelegate customerByMobile(const QString &mobile);

// The bill's time: the date with the clock's time of day.
qint64 timestampOf(const QDate &date);

struct NewBill
{
    bool wholesale = false;
    // The party of a wholesale bill; a retail bill goes to the cash ledger.
    LedgerDelegate ledger;
    SaleFigures::Totals totals;
    QString billNo;
    QString remark;
    qint64 timestamp = 0;
    QString taxType;
    Customer customer;
};

// Posts the bill. A retail bill with a name or mobile number stores the
// customer (a new row each time) inside the bill's transaction, so that
// neither is stored without the other. A wholesale bill without a party
// (ledger ID below 1) is refused. The bill stored, or why it was not.
PostedDocument postNew(const NewBill &bill);

struct ModifiedBill
{
    QList<StockTransactionDelegate> storedLines;
    AccountTransactionDelegate bill;
    LedgerDelegate ledger;
    SaleFigures::Totals totals;
    QString remark;
    // 0 keeps the bill's time.
    qint64 timestamp = 0;
    Customer customer;
};

// Posts the changed bill through the sale modification. A retail bill's
// customer: with name and mobile empty it keeps its customer; when its
// customer has the same mobile number the customer row is updated,
// otherwise a new customer row is stored for it; either inside the bill's
// transaction.
PostedDocument postModified(const ModifiedBill &modified);

} // namespace SalePosting
