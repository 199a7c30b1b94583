#pragma once

#include "LedgerDelegate.h"
#include "TransactionItemDelegate.h"
#include "TransactionRecords.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The modification of a stored document (purchase, purchase return, sale
// return, stock issue, stock receipt, sale) in one database transaction: its bill
// row, its ledger totals, its stock lines rewritten, added or dropped, and
// the running balances of every later row. Nothing is written when the
// document, a line or the ledger is not right.
namespace DocumentModification {

// What differs between the kinds of document.
struct Kind
{
    QStringList billKinds;   // the stored bill must be one of these
    bool debitSide = true;   // its amount is a debit of its ledger
    bool redated = false;    // takes the given time and remark, not a bill date and party number
    bool needsLines = false; // refused without lines, as its posting is
    QString firstLog;        // before the transaction, with the ledger, party number and total
    QString billLog;         // once the bill row is written, with its amount and balance
    QString lineLog;         // prefix of the log line of each rewritten line; empty: none
    bool linesFollowTime = false; // a new time moves every line of the document with the bill
    bool screenCustomer = false;  // a retail bill takes the customer the screen hands over
    // Inside the transaction, after the bill row: what else the kind
    // rewrites (a sale's tax rows), given the bill as stored before and its
    // new time.
    std::function<bool(const AccountTransactionDelegate &storedBill, qint64 time)> afterBill;
};

Kind purchase();
Kind purchaseReturn();
Kind saleReturn();
Kind stockIssue();
Kind stockRecipient();

// A document as stored (the screen's copy: only the IDs are relied on) and
// as entered now.
struct Request
{
    QList<StockTransactionDelegate> storedLines;
    AccountTransactionDelegate bill;
    LedgerDelegate ledger;
    QList<TransactionItemDelegate> lines;
    qint64 amountPaise = 0;
    QString billDate;
    QString partyNo;
    QString remark;
    qint64 timestamp = 0;
    // Null: the bill keeps its TAX_TYPE.
    QString taxMode;
    // Inside the transaction, before the bill row: the customer a retail
    // bill takes (given the screen's CUSTOMER_ID, may change it).
    std::function<bool(qint64 *customerId)> customer;
};

// The whole modification, committed, or nothing. With negative stock
// refused, no lot the document held or holds may end below zero and lower
// than it was (DocumentPosting::LotFloor): neither a line raised nor one of
// a document that brought goods in lowered, moved to another lot or
// removed. A return that names a bill gives back no more of it than is left
// beside the other returns, and a bill keeps what was returned of it
// (DocumentPosting::ReturnLimit).
bool modify(const Kind &kind, const Request &request);

// A line that no stored line takes: written into the stored document like a
// line of its kind's posting, its balances from the item's and lot's
// latest rows before it; later rows and the lot's balance move. Inside the
// caller's transaction; false for a quantity that is not whole, a lot that
// is not the item's, (negative stock refused) a lot it leaves below zero,
// or a stored return it takes beyond its bill.
bool addLine(const QString &kind, qint64 ledgerId, const TransactionItemDelegate &line, const QString &entryNo,
             qint64 timestamp);

// Deletes every stored line whose matched entry is 0 (read again by its
// ID) and takes its count off the later rows and its lot. Inside the
// caller's transaction; false when the lists differ in length, a line is
// gone, (negative stock refused) a lot is left below zero, or a bill would
// keep less than was returned of it.
bool dropLines(bool stockIn, const QList<StockTransactionDelegate> &storedLines, const QList<int> &matched);

} // namespace DocumentModification
