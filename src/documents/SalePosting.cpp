/*
 * Implements SalePosting. It builds the customer row from what was typed and finds a stored
 * customer by mobile number. It also stamps the bill's time and hands a new or modified bill to
 * the Transaction singleton, along with the totals' document lines and texts.
 */
#include "SalePosting.h"

#include "Clock.h"
#include "Constants.h"
#include "DBManager.h"
#include "DBMisc.h"
#include "Transaction.h"

#include <QDateTime>

namespace SalePosting {

namespace {

CustomerDelegate typedRow(const Customer &customer)
{
    CustomerDelegate row;
    row.CUSTOMER_NAME = customer.name;
    row.MOBILE = customer.mobile;
    row.ADDRESS = customer.address;
    // The typed customer carries no remark, so the stored row gets an empty one.
    row.REMARK = QStringLiteral("");
    return row;
}

} // namespace

bool Customer::isEmpty() const
{
    // An address alone does not count, so a customer with only an address is posted as no
    // customer.
    return name.isEmpty() && mobile.isEmpty();
}

CustomerDelegate customerByMobile(const QString &mobile)
{
    // The mobile number is trimmed both for the empty check and for the lookup.
    if (mobile.trimmed().isEmpty())
        return CustomerDelegate();
    const qint64 id = DBManager::maxIdWhere(Table::CUSTOMERS_DETAILS, Column::MOBILE, mobile.trimmed());
    // The highest customer ID with that mobile number is read; when none is found (ID 0 or below)
    // a default delegate is returned.
    return id > 0 ? DBMisc::instance()->customerById(id) : CustomerDelegate();
}

qint64 timestampOf(const QDate &date)
{
    // The time of day comes from Clock::now(), so a bill dated back gets the current time on that
    // date.
    return QDateTime(date, Clock::now().time()).toMSecsSinceEpoch();
}

PostedDocument postNew(const NewBill &bill)
{
    Transaction *transaction = Transaction::instance();
    const SaleFigures::Totals &t = bill.totals;
    if (bill.wholesale) {
        // Only the wholesale path checks the ledger; a retail bill never reads bill.ledger.
        if (bill.ledger.ID < 1) {
            PostedDocument refused;
            refused.refusal = QStringLiteral("No ledger selected");
            return refused;
        }
        return transaction->postWholeSale(bill.ledger, t.documentLines, t.billTotalText(), t.netTaxText(),
                                          t.cgstText(), t.sgstText(), bill.billNo, bill.remark, bill.timestamp,
                                          bill.taxType);
    }
    const CustomerDelegate customer = bill.customer.isEmpty() ? CustomerDelegate() : typedRow(bill.customer);
    // Unlike postWholeSale, remark comes after timestamp in this call, so the two argument orders
    // must not be swapped.
    return transaction->postRetailSale(t.documentLines, t.billTotalText(), t.netTaxText(), t.cgstText(), t.sgstText(),
                                       bill.billNo, -1, bill.timestamp, bill.remark, bill.taxType, customer);
}

PostedDocument postModified(const ModifiedBill &modified)
{
    const SaleFigures::Totals &t = modified.totals;
    const CustomerDelegate customer =
        modified.customer.isEmpty() ? CustomerDelegate() : typedRow(modified.customer);
    // The modification receives the bill total and net tax texts but not the CGST and SGST texts.
    return Transaction::instance()->modifySale(modified.storedLines, modified.bill, modified.ledger, t.documentLines,
                                               t.billTotalText(), t.netTaxText(), modified.remark, modified.timestamp,
                                               customer);
}

} // namespace SalePosting
