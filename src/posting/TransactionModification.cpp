/*
 * Applies edits to documents that are already posted and shifts the running balances of the ledger
 * and stock rows that follow them. The balance helpers first require an open transaction and then
 * move later rows by a signed difference in paise or in quantity. Every public modify method goes
 * through one of two local builders, modifyBill or modifyRedated. Each builder fills a
 * DocumentModification::Request, parses the amount into paise and passes the request and a kind to
 * DocumentModification::modify. The result is reported through outcome under the bill's entry
 * number. addNewItemInModify and deleteItemInModify are single-line steps that also refuse to run
 * outside a transaction.
 */
#include "Transaction.h"

#include "DBAccountTransaction.h"
#include "DBStockTransaction.h"
#include "DocumentModification.h"
#include "DocumentPosting.h"
#include "Money.h"

using namespace DocumentPosting;

// Moves the stock balances of the rows of one item and lot that come after the point given by
// timestamp and rowId, by a signed quantity difference.
bool Transaction::UpdateAllBalanceStock(qint64 timestamp, qint64 difference, qint64 itemId, qint64 stockId,
                                        qint64 rowId)
{
    log(4) << "UpdateAllBalanceStock : New Item Id : " << itemId << " Stock Id: " << stockId
           << " StockDifference: " << difference << " TimeStamp: " << timestamp;
    // Because of the short-circuit, nothing is moved when no transaction is open, and the method
    // returns false.
    return insideTransaction("UpdateAllBalanceStock")
           && DBStockTransaction::instance()->moveStockAfter(itemId, stockId, timestamp, rowId, difference);
}

// The difference arrives as text and is parsed into paise. Later rows of row.LEDGER_ID, placed
// after row's timestamp and id, then shift by that many paise.
bool Transaction::updateAllPurchaseAndSaleBalance(const AccountTransactionDelegate &row, const QString &difference)
{
    qint64 paise = 0;
    // A failed parse or a missing transaction returns false before any balance is touched.
    if (!insideTransaction("updateAllPurchaseAndSaleBalance") || !checkedAmount("difference", difference, &paise))
        return false;
    log(4) << "updateAllPurchaseAndSaleBalance : Amount Difference = " << Money::fromPaise(paise)
           << " Ledger Id: " << row.LEDGER_ID;
    return DBAccountTransaction::instance()->moveBalancesAfter(row.LEDGER_ID, row.TIMESTAMP, row.ID, paise);
}

// Shifts the three tax ledgers by one difference, starting from the timestamp of a stored account
// row.
bool Transaction::updateTaxLedgerBalances(qint64 rowId, const QString &difference)
{
    qint64 paise = 0;
    if (!insideTransaction("updateTaxLedgerBalances") || !checkedAmount("difference", difference, &paise))
        return false;
    DBAccountTransaction *accounts = DBAccountTransaction::instance();
    // The row is looked up again by id. An id that does not match means no such row is stored, so
    // the call is refused rather than moving from a blank timestamp.
    const AccountTransactionDelegate point = accounts->accountRowById(rowId);
    if (point.ID != rowId)
        return refuse(QStringLiteral("no account row %1 to move the tax ledgers from").arg(rowId));
    // The whole amount goes to GST_LEDGER, and the two parts from splitGst go to CGST_LEDGER and
    // SGST_LEDGER.
    const Money::GstSplit halves = Money::splitGst(paise);
    // The moves are chained with &&, so a failed move skips the ledgers after it.
    return accounts->moveBalancesAfter(GST_LEDGER, point.TIMESTAMP, rowId, paise)
           && accounts->moveBalancesAfter(CGST_LEDGER, point.TIMESTAMP, rowId, halves.cgst)
           && accounts->moveBalancesAfter(SGST_LEDGER, point.TIMESTAMP, rowId, halves.sgst);
}

// Recomputes one stored row's balance from the balance just before it plus its own amount. For
// example, 1000 paise before and an amount of 250 gives a balance of 1250. Only row.ID is used
// from the argument, and every other field is read from storage.
bool Transaction::rebaseBalanceAmount(const AccountTransactionDelegate &row)
{
    if (!insideTransaction("rebaseBalanceAmount"))
        return false;
    DBAccountTransaction *accounts = DBAccountTransaction::instance();
    AccountTransactionDelegate stored = accounts->accountRowById(row.ID);
    qint64 before = 0;
    // A non-positive id, a row that is not stored or a failed read of the earlier balance all
    // return false with nothing written.
    if (stored.ID != row.ID || row.ID <= 0
        || !accounts->balanceBefore(stored.LEDGER_ID, stored.TIMESTAMP, stored.ID, &before))
        return false;
    const qint64 amount = Money::parsePaise(stored.AMOUNT);
    stored.BALANCE_AMOUNT = Money::fromPaise(before + amount);
    // The rewritten row is saved first, and then the later rows of the same ledger shift by the
    // row's amount.
    return accounts->updateAccountRow(stored)
           && accounts->moveBalancesAfter(stored.LEDGER_ID, stored.TIMESTAMP, stored.ID, amount);
}

namespace {

// Copies the four fields shared by every modification kind. The builders below add the fields that
// belong to each kind.
DocumentModification::Request request(const QList<StockTransactionDelegate> &storedLines,
                                      const AccountTransactionDelegate &bill, const LedgerDelegate &ledger,
                                      const QList<TransactionItemDelegate> &lines)
{
    DocumentModification::Request request;
    request.storedLines = storedLines;
    request.bill = bill;
    request.ledger = ledger;
    request.lines = lines;
    return request;
}

// A document with a bill date and a supplier's bill number.
PostedDocument modifyBill(const DocumentModification::Kind &kind, const QList<StockTransactionDelegate> &storedLines,
                const AccountTransactionDelegate &bill, const LedgerDelegate &ledger,
                const QList<TransactionItemDelegate> &lines, const QString &billDate, const QString &partyNo,
                const QString &amount, const QString &taxMode = QString())
{
    const Logger::Batch logBatch;
    // Called before the amount is parsed, so any refusal from checkedAmount falls inside this
    // operation.
    beginOperation();
    DocumentModification::Request r = request(storedLines, bill, ledger, lines);
    r.billDate = billDate;
    r.partyNo = partyNo;
    r.taxMode = taxMode;
    // If the amount does not parse, modify is never called and outcome receives false. The report
    // is labelled "Modification of" plus the entry number, with the bill's id and entry number.
    return outcome(checkedAmount("amount", amount, &r.amountPaise) && DocumentModification::modify(kind, r),
                   QStringLiteral("Modification of ") + bill.ENTRY_NO, bill.ID, bill.ENTRY_NO);
}

// A document that takes a new time and remark.
PostedDocument modifyRedated(const DocumentModification::Kind &kind, const QList<StockTransactionDelegate> &storedLines,
                   const AccountTransactionDelegate &bill, const LedgerDelegate &ledger,
                   const QList<TransactionItemDelegate> &lines, const QString &amount, const QString &remark,
                   qint64 timestamp)
{
    const Logger::Batch logBatch;
    beginOperation();
    DocumentModification::Request r = request(storedLines, bill, ledger, lines);
    r.remark = remark;
    // This path carries a new time and remark, but no bill date, party number or tax mode.
    r.timestamp = timestamp;
    return outcome(checkedAmount("amount", amount, &r.amountPaise) && DocumentModification::modify(kind, r),
                   QStringLiteral("Modification of ") + bill.ENTRY_NO, bill.ID, bill.ENTRY_NO);
}

} // namespace

PostedDocument Transaction::modifyPurchase(const QList<StockTransactionDelegate> &storedLines,
                                           const AccountTransactionDelegate &bill, const LedgerDelegate &ledger,
                                           const QList<TransactionItemDelegate> &lines, const QString &billDate,
                                           const QString &partyNo, const QString &amount)
{
    // A purchase passes no tax mode, so the request keeps the default empty QString.
    return modifyBill(DocumentModification::purchase(), storedLines, bill, ledger, lines, billDate, partyNo, amount);
}

PostedDocument Transaction::modifyPurchaseReturn(const QList<StockTransactionDelegate> &storedLines,
                                                 const AccountTransactionDelegate &bill, const LedgerDelegate &ledger,
                                                 const QList<TransactionItemDelegate> &lines, const QString &billDate,
                                                 const QString &partyNo, const QString &amount)
{
    return modifyBill(DocumentModification::purchaseReturn(), storedLines, bill, ledger, lines, billDate, partyNo,
                      amount);
}

PostedDocument Transaction::modifySaleReturn(const QList<StockTransactionDelegate> &storedLines,
                                             const AccountTransactionDelegate &bill, const LedgerDelegate &ledger,
                                             const QList<TransactionItemDelegate> &lines, const QString &billDate,
                                             const QString &partyNo, const QString &amount, const QString &taxMode)
{
    // Sale return is the only bill kind here that forwards a tax mode.
    return modifyBill(DocumentModification::saleReturn(), storedLines, bill, ledger, lines, billDate, partyNo, amount,
                      taxMode);
}

PostedDocument Transaction::modifyStockIssue(const QList<StockTransactionDelegate> &storedLines,
                                             const AccountTransactionDelegate &bill, const LedgerDelegate &ledger,
                                             const QList<TransactionItemDelegate> &lines, const QString &amount,
                                             const QString &remark, qint64 timestamp)
{
    // Stock issues and stock receipts take the redated path, so their amount, remark and timestamp
    // replace the stored ones.
    return modifyRedated(DocumentModification::stockIssue(), storedLines, bill, ledger, lines, amount, remark,
                         timestamp);
}

PostedDocument Transaction::modifyStockRecipient(const QList<StockTransactionDelegate> &storedLines,
                                                 const AccountTransactionDelegate &bill, const LedgerDelegate &ledger,
                                                 const QList<TransactionItemDelegate> &lines, const QString &amount,
                                                 const QString &remark, qint64 timestamp)
{
    return modifyRedated(DocumentModification::stockRecipient(), storedLines, bill, ledger, lines, amount, remark,
                         timestamp);
}

bool Transaction::addNewItemInModify(const QString &kind, const LedgerDelegate &ledger,
                                     const TransactionItemDelegate &line, const QString &entryNo, qint64 timestamp)
{
    // Adds one line during an edit, booked against ledger.ID under the given entry number and
    // timestamp.
    return insideTransaction("addNewItemInModify")
           && DocumentModification::addLine(kind, ledger.ID, line, entryNo, timestamp);
}

bool Transaction::deleteItemInModify(bool stockIn, const QList<StockTransactionDelegate> &storedLines,
                                     const QList<int> &matched)
{
    // Removes stored lines during an edit. The lines to remove are chosen by the matched indices
    // and by whether the document brings stock in.
    return insideTransaction("deleteItemInModify") && DocumentModification::dropLines(stockIn, storedLines, matched);
}
