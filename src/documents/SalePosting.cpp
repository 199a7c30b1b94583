#include "SalePosting.h"

#include "Clock.h"
#include "Constants.h"
#include "DBManager.h"
#include "DBMisc.h"
#include "Transaction.h"

#include <QDateTime>

namespace SalePosting {

namespace {

// The row just stored for the customer, by its exact mobile number (or
// name when it has none); -1 when it was not stored.
qint64 storeCustomer(const Customer &customer)
{
    CustomerDelegate row;
    row.CUSTOMER_NAME = customer.name;
    row.MOBILE = customer.mobile;
    row.ADDRESS = customer.address;
    row.REMARK = QStringLiteral("");
    if (!DBMisc::instance()->insertCustomer(row))
        return -1;
    const bool byMobile = !customer.mobile.isEmpty();
    const qint64 id = DBManager::maxIdWhere(Table::CUSTOMERS_DETAILS, byMobile ? Column::MOBILE : Column::CUSTOMER_NAME,
                                            byMobile ? customer.mobile : customer.name);
    return id > 0 ? id : -1;
}

void removeCustomer(qint64 id)
{
    if (id > 0)
        DBManager::deleteWhere(Table::CUSTOMERS_DETAILS, ColumnValue(Column::ID, id));
}

} // namespace

bool Customer::isEmpty() const
{
    return name.isEmpty() && mobile.isEmpty();
}

CustomerDelegate customerByMobile(const QString &mobile)
{
    if (mobile.trimmed().isEmpty())
        return CustomerDelegate();
    const qint64 id = DBManager::maxIdWhere(Table::CUSTOMERS_DETAILS, Column::MOBILE, mobile.trimmed());
    return id > 0 ? DBMisc::instance()->customerById(id) : CustomerDelegate();
}

qint64 timestampOf(const QDate &date)
{
    return QDateTime(date, Clock::now().time()).toMSecsSinceEpoch();
}

bool postNew(const NewBill &bill)
{
    Transaction *transaction = Transaction::instance();
    const SaleFigures::Totals &t = bill.totals;
    if (bill.wholesale) {
        if (bill.ledger.ID < 1)
            return false;
        return transaction->postWholeSale(bill.ledger, t.documentLines, t.billTotalText(), t.netTaxText(),
                                          t.cgstText(), t.sgstText(), bill.billNo, bill.remark, bill.timestamp,
                                          bill.taxType);
    }
    qint64 customerId = -1;
    if (!bill.customer.isEmpty()) {
        customerId = storeCustomer(bill.customer);
        if (customerId < 0)
            return false;
    }
    const bool posted = transaction->postRetailSale(t.documentLines, t.billTotalText(), t.netTaxText(), t.cgstText(),
                                                    t.sgstText(), bill.billNo, customerId, bill.timestamp,
                                                    bill.remark, bill.taxType);
    if (!posted)
        removeCustomer(customerId);
    return posted;
}

bool postModified(const ModifiedBill &modified)
{
    AccountTransactionDelegate bill = modified.bill;
    qint64 addedCustomer = -1;
    if (bill.TRANSACTION_TYPE == TransactionType::RETAIL_SALE && !modified.customer.isEmpty()) {
        const CustomerDelegate current = DBMisc::instance()->customerById(bill.CUSTOMER_ID);
        if (current.ID > 0 && !modified.customer.mobile.isEmpty() && current.MOBILE == modified.customer.mobile) {
            CustomerDelegate changed = current;
            changed.CUSTOMER_NAME = modified.customer.name;
            changed.ADDRESS = modified.customer.address;
            changed.REMARK = QStringLiteral("");
            if (!DBMisc::instance()->updateCustomer(changed))
                return false;
        } else {
            addedCustomer = storeCustomer(modified.customer);
            if (addedCustomer < 0)
                return false;
            bill.CUSTOMER_ID = addedCustomer;
        }
    }
    const SaleFigures::Totals &t = modified.totals;
    const bool posted =
        Transaction::instance()->modifySale(modified.storedLines, bill, modified.ledger, t.documentLines,
                                            t.billTotalText(), t.netTaxText(), modified.remark, modified.timestamp);
    if (!posted)
        removeCustomer(addedCustomer);
    return posted;
}

} // namespace SalePosting
