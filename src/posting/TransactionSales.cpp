#include "Transaction.h"

#include "Constants.h"
#include "DBAccountTransaction.h"
#include "DBLedger.h"
#include "DBMisc.h"
#include "DocumentModification.h"
#include "DocumentPosting.h"
#include "Money.h"
#include "PostingRows.h"

using namespace DocumentPosting;

namespace {

// A sale's tax rows by the exact bill number: a search by text would take
// "RS-10"'s rows for "RS-1". Exactly one row on each tax ledger, in the
// order GST, CGST, SGST.
bool findTaxRows(const QString &entryNo, QList<AccountTransactionDelegate> *rows)
{
    const QList<AccountTransactionDelegate> numbered =
        DBAccountTransaction::instance()->accountTransactionsWhere(Table::ACCOUNT_TRANSACTIONS, Column::ENTRY_NO,
                                                                   entryNo);
    const QList<QPair<qint64, QString>> taxLedgers = {{GST_LEDGER, QStringLiteral("GST")},
                                                      {CGST_LEDGER, QStringLiteral("CGST")},
                                                      {SGST_LEDGER, QStringLiteral("SGST")}};
    for (const QPair<qint64, QString> &tax : taxLedgers) {
        const qint64 ledgerId = tax.first;
        QList<AccountTransactionDelegate> found;
        for (const AccountTransactionDelegate &row : numbered) {
            if (row.LEDGER_ID == ledgerId && row.TRANSACTION_TYPE == RowKind::TAXES)
                found << row;
        }
        if (found.size() != 1)
            return refuse(QStringLiteral("%1 has %2 %3 rows instead of one")
                              .arg(entryNo)
                              .arg(found.size())
                              .arg(tax.second),
                          QStringLiteral("ledger %1").arg(ledgerId));
        rows->append(found.first());
    }
    return true;
}

// GST, CGST and SGST in paise, by the one split.
QList<qint64> taxSplit(qint64 gstPaise)
{
    const Money::GstSplit halves = Money::splitGst(gstPaise);
    return {gstPaise, halves.cgst, halves.sgst};
}

// Each tax row takes its figure (and the new time, unless time is 0); its
// ledger's later rows and DEBIT total move by its own change.
bool rewriteTaxRows(const QString &entryNo, qint64 gstPaise, qint64 time)
{
    QList<AccountTransactionDelegate> rows;
    if (!findTaxRows(entryNo, &rows))
        return false;
    const QList<qint64> figures = taxSplit(gstPaise);
    for (int i = 0; i < rows.size(); ++i) {
        AccountTransactionDelegate changed = rows[i];
        changed.AMOUNT = Money::fromPaise(figures[i]);
        if (time > 0)
            changed.TIMESTAMP = time;
        const qint64 change = figures[i] - Money::parsePaise(rows[i].AMOUNT);
        if (!PostingRows::moveAccountRow(rows[i], &changed)
            || (change != 0 && !DBLedger::instance()->moveLedgerTotal(rows[i].LEDGER_ID, true, change)))
            return false;
    }
    return true;
}

DocumentModification::Kind sale(qint64 gstPaise)
{
    DocumentModification::Kind kind;
    kind.billKinds = QStringList{TransactionType::RETAIL_SALE, TransactionType::WHOLE_SALE};
    kind.redated = true;
    kind.linesFollowTime = true;
    kind.screenCustomer = true;
    kind.billLog = QStringLiteral("Modify Sale : Amount : ");
    kind.lineLog = QStringLiteral("RetailSale - Stock Amount: ");
    kind.afterBill = [gstPaise](const AccountTransactionDelegate &bill, qint64 time) {
        return rewriteTaxRows(bill.ENTRY_NO, gstPaise, time);
    };
    return kind;
}

} // namespace

namespace {

// The customer typed on a stored retail bill, written with the bill: its own
// customer row when that has the same mobile number, else a new row.
bool writeCustomer(const CustomerDelegate &typed, qint64 *customerId)
{
    DBMisc *misc = DBMisc::instance();
    // A customer not read would look like none, and a second row of the
    // same customer would be stored.
    bool read = true;
    const CustomerDelegate current = misc->customerById(*customerId, &read);
    if (!read)
        return refuse(QStringLiteral("the customer of the bill could not be read"),
                      QStringLiteral("customer %1").arg(*customerId));
    CustomerDelegate row = typed;
    row.REMARK = QStringLiteral("");
    if (current.ID > 0 && !typed.MOBILE.isEmpty() && current.MOBILE == typed.MOBILE)
        return misc->updateCustomer(row) || refuse(QStringLiteral("the customer %1 was not updated").arg(typed.MOBILE));
    if (!misc->insertCustomer(row, customerId) || *customerId <= 0)
        return refuse(QStringLiteral("the customer %1 (%2) was not stored").arg(typed.CUSTOMER_NAME, typed.MOBILE));
    return true;
}

} // namespace

PostedDocument Transaction::modifySale(const QList<StockTransactionDelegate> &storedLines,
                                       const AccountTransactionDelegate &bill, const LedgerDelegate &ledger,
                                       const QList<TransactionItemDelegate> &lines, const QString &amount,
                                       const QString &gst, const QString &remark, qint64 timestamp,
                                       const CustomerDelegate &customer)
{
    const Logger::Batch logBatch;
    beginOperation();
    DocumentModification::Request request;
    request.storedLines = storedLines;
    request.bill = bill;
    request.ledger = ledger;
    request.lines = lines;
    request.remark = remark;
    request.timestamp = timestamp;
    if (bill.TRANSACTION_TYPE == TransactionType::RETAIL_SALE
        && (!customer.CUSTOMER_NAME.isEmpty() || !customer.MOBILE.isEmpty()))
        request.customer = [customer](qint64 *customerId) { return writeCustomer(customer, customerId); };
    qint64 gstPaise = 0;
    return outcome(checkedAmount("amount", amount, &request.amountPaise) && checkedAmount("GST", gst, &gstPaise)
                       && DocumentModification::modify(sale(gstPaise), request),
                   QStringLiteral("Modification of ") + bill.ENTRY_NO, bill.ID, bill.ENTRY_NO);
}

bool Transaction::modifyTaxEntries(const QString &gst, const QString &billNo)
{
    qint64 gstPaise = 0;
    return insideTransaction("modifyTaxEntries") && checkedAmount("GST", gst, &gstPaise)
           && rewriteTaxRows(billNo, gstPaise, 0);
}
