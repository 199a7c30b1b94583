#include "Transaction.h"

#include "DBAccountTransaction.h"
#include "DBStockTransaction.h"
#include "DocumentModification.h"
#include "DocumentPosting.h"
#include "Money.h"

#include <QDebug>

using namespace DocumentPosting;

bool Transaction::UpdateAllBalanceStock(qint64 timestamp, qint64 difference, qint64 itemId, qint64 stockId,
                                        qint64 rowId)
{
    log(4) << "UpdateAllBalanceStock : New Item Id : " << itemId << " Stock Id: " << stockId
           << " StockDifference: " << difference << " TimeStamp: " << timestamp;
    return DBStockTransaction::instance()->moveStockAfter(itemId, stockId, timestamp, rowId, difference);
}

bool Transaction::updateAllPurchaseAndSaleBalance(const AccountTransactionDelegate &row, double difference)
{
    const qint64 paise = Money::toPaise(difference);
    log(4) << "updateAllPurchaseAndSaleBalance : Amount Difference = " << Money::fromPaise(paise)
           << " Ledger Id: " << row.LEDGER_ID;
    return DBAccountTransaction::instance()->moveBalancesAfter(row.LEDGER_ID, row.TIMESTAMP, row.ID, paise);
}

bool Transaction::updateTaxLedgerBalances(qint64 rowId, const QString &difference)
{
    DBAccountTransaction *accounts = DBAccountTransaction::instance();
    const AccountTransactionDelegate point = accounts->accountRowById(rowId);
    if (point.ID != rowId) {
        qDebug() << "No account row" << rowId << "to move the tax ledgers from";
        return false;
    }
    const qint64 paise = Money::parsePaise(difference);
    const qint64 half = paise >= 0 ? (paise + 1) / 2 : -((1 - paise) / 2);
    return accounts->moveBalancesAfter(GST_LEDGER, point.TIMESTAMP, rowId, paise)
           && accounts->moveBalancesAfter(CGST_LEDGER, point.TIMESTAMP, rowId, half)
           && accounts->moveBalancesAfter(SGST_LEDGER, point.TIMESTAMP, rowId, half);
}

bool Transaction::rebaseBalanceAmount(const AccountTransactionDelegate &row)
{
    DBAccountTransaction *accounts = DBAccountTransaction::instance();
    AccountTransactionDelegate stored = accounts->accountRowById(row.ID);
    qint64 before = 0;
    if (stored.ID != row.ID || row.ID <= 0
        || !accounts->balanceBefore(stored.LEDGER_ID, stored.TIMESTAMP, stored.ID, &before))
        return false;
    const qint64 amount = Money::parsePaise(stored.AMOUNT);
    stored.BALANCE_AMOUNT = Money::fromPaise(before + amount);
    return accounts->updateAccountRow(stored)
           && accounts->moveBalancesAfter(stored.LEDGER_ID, stored.TIMESTAMP, stored.ID, amount);
}

namespace {

DocumentModification::Request request(const QList<StockTransactionDelegate> &storedLines,
                                      const AccountTransactionDelegate &bill, const LedgerDelegate &ledger,
                                      const QList<TransactionItemDelegate> &lines, qint64 amountPaise)
{
    DocumentModification::Request request;
    request.storedLines = storedLines;
    request.bill = bill;
    request.ledger = ledger;
    request.lines = lines;
    request.amountPaise = amountPaise;
    return request;
}

DocumentModification::Request billRequest(const QList<StockTransactionDelegate> &storedLines,
                                          const AccountTransactionDelegate &bill, const LedgerDelegate &ledger,
                                          const QList<TransactionItemDelegate> &lines, const QString &billDate,
                                          const QString &partyNo, double amount)
{
    DocumentModification::Request r = request(storedLines, bill, ledger, lines, Money::toPaise(amount));
    r.billDate = billDate;
    r.partyNo = partyNo;
    return r;
}

DocumentModification::Request redatedRequest(const QList<StockTransactionDelegate> &storedLines,
                                             const AccountTransactionDelegate &bill, const LedgerDelegate &ledger,
                                             const QList<TransactionItemDelegate> &lines, const QString &amount,
                                             const QString &remark, qint64 timestamp)
{
    DocumentModification::Request r = request(storedLines, bill, ledger, lines, Money::parsePaise(amount));
    r.remark = remark;
    r.timestamp = timestamp;
    return r;
}

} // namespace

bool Transaction::modifyPurchase(const QList<StockTransactionDelegate> &storedLines,
                                 const AccountTransactionDelegate &bill, const LedgerDelegate &ledger,
                                 const QList<TransactionItemDelegate> &lines, const QString &billDate,
                                 const QString &partyNo, double amount)
{
    return DocumentModification::modify(DocumentModification::purchase(),
                                        billRequest(storedLines, bill, ledger, lines, billDate, partyNo, amount));
}

bool Transaction::modifyPurchase(const QList<StockTransactionDelegate> &storedLines,
                                 const AccountTransactionDelegate &bill, const LedgerDelegate &ledger,
                                 const QList<TransactionItemDelegate> &lines, qint64 timestamp,
                                 const QString &billDate, const QString &partyNo, double amount)
{
    Q_UNUSED(timestamp)
    return modifyPurchase(storedLines, bill, ledger, lines, billDate, partyNo, amount);
}

bool Transaction::modifyPurchaseReturn(const QList<StockTransactionDelegate> &storedLines,
                                       const AccountTransactionDelegate &bill, const LedgerDelegate &ledger,
                                       const QList<TransactionItemDelegate> &lines, const QString &billDate,
                                       const QString &partyNo, double amount)
{
    return DocumentModification::modify(DocumentModification::purchaseReturn(),
                                        billRequest(storedLines, bill, ledger, lines, billDate, partyNo, amount));
}

bool Transaction::modifyPurchaseReturn(const QList<StockTransactionDelegate> &storedLines,
                                       const AccountTransactionDelegate &bill, const LedgerDelegate &ledger,
                                       const QList<TransactionItemDelegate> &lines, qint64 timestamp,
                                       const QString &billDate, const QString &partyNo, double amount)
{
    Q_UNUSED(timestamp)
    return modifyPurchaseReturn(storedLines, bill, ledger, lines, billDate, partyNo, amount);
}

bool Transaction::modifySaleReturn(const QList<StockTransactionDelegate> &storedLines,
                                   const AccountTransactionDelegate &bill, const LedgerDelegate &ledger,
                                   const QList<TransactionItemDelegate> &lines, const QString &billDate,
                                   const QString &partyNo, double amount)
{
    return DocumentModification::modify(DocumentModification::saleReturn(),
                                        billRequest(storedLines, bill, ledger, lines, billDate, partyNo, amount));
}

bool Transaction::modifySaleReturn(const QList<StockTransactionDelegate> &storedLines,
                                   const AccountTransactionDelegate &bill, const LedgerDelegate &ledger,
                                   const QList<TransactionItemDelegate> &lines, qint64 timestamp,
                                   const QString &billDate, const QString &partyNo, double amount)
{
    Q_UNUSED(timestamp)
    return modifySaleReturn(storedLines, bill, ledger, lines, billDate, partyNo, amount);
}

bool Transaction::modifyStockIssue(const QList<StockTransactionDelegate> &storedLines,
                                   const AccountTransactionDelegate &bill, const LedgerDelegate &ledger,
                                   const QList<TransactionItemDelegate> &lines, const QString &amount,
                                   const QString &remark, qint64 timestamp)
{
    return DocumentModification::modify(DocumentModification::stockIssue(),
                                        redatedRequest(storedLines, bill, ledger, lines, amount, remark, timestamp));
}

bool Transaction::modifyStockRecipient(const QList<StockTransactionDelegate> &storedLines,
                                       const AccountTransactionDelegate &bill, const LedgerDelegate &ledger,
                                       const QList<TransactionItemDelegate> &lines, const QString &amount,
                                       const QString &remark, qint64 timestamp)
{
    return DocumentModification::modify(DocumentModification::stockRecipient(),
                                        redatedRequest(storedLines, bill, ledger, lines, amount, remark, timestamp));
}

bool Transaction::addNewItemInModify(const QString &kind, const LedgerDelegate &ledger,
                                     const TransactionItemDelegate &line, const QString &entryNo, qint64 timestamp)
{
    return DocumentModification::addLine(kind, ledger.ID, line, entryNo, timestamp);
}

bool Transaction::deleteItemInModify(bool stockIn, const QList<StockTransactionDelegate> &storedLines,
                                     const QList<int> &matched)
{
    return DocumentModification::dropLines(stockIn, storedLines, matched);
}
