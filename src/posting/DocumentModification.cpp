#include "DocumentModification.h"

#include "Constants.h"
#include "DBAccountTransaction.h"
#include "DBLedger.h"
#include "DBStockTransaction.h"
#include "DocumentPosting.h"
#include "Money.h"
#include "PostingRows.h"
#include "ReturnLimit.h"
#include "TransactionGuard.h"

#include <QSet>

using namespace DocumentPosting;

namespace DocumentModification {

Kind purchase()
{
    Kind kind;
    kind.billKinds = QStringList{TransactionType::PURCHASE};
    kind.debitSide = false;
    kind.billLog = QStringLiteral("Modify Purchase : Amount : ");
    kind.lineLog = QStringLiteral("Purchase - Stock Amount: ");
    return kind;
}

Kind purchaseReturn()
{
    Kind kind;
    kind.billKinds = QStringList{TransactionType::PURCHASE_RETURN};
    kind.needsLines = true;
    kind.firstLog = QStringLiteral("MODIFY RETURN PURCHASE: LEDGER_NAME: ");
    return kind;
}

Kind saleReturn()
{
    Kind kind;
    kind.billKinds = QStringList{TransactionType::WHOLE_SALE_RETURN, TransactionType::RETAIL_SALE_RETURN};
    kind.debitSide = false;
    kind.firstLog = QStringLiteral("MODIFY RETURN SALE: LEDGER_NAME: ");
    return kind;
}

Kind stockIssue()
{
    Kind kind;
    kind.billKinds = QStringList{TransactionType::STOCK_ISSUE};
    kind.redated = true;
    kind.billLog = QStringLiteral("Modify Stock Issued : Amount : ");
    return kind;
}

Kind stockRecipient()
{
    Kind kind;
    kind.billKinds = QStringList{TransactionType::STOCK_RECIPIENT};
    kind.debitSide = false;
    kind.redated = true;
    kind.billLog = QStringLiteral("Modify Stock Recipeint : Amount : ");
    return kind;
}

namespace {

// What the modification has read and checked before its first write.
struct Checked
{
    AccountTransactionDelegate bill; // as stored now
    LedgerDelegate ledger;           // the chosen one, as stored now
    QList<PostingLine> lines;
    QList<StockTransactionDelegate> stored; // as stored now, in the screen's order
    qint64 time = 0;                        // the bill's new time
    qint64 customerId = -1;                 // a retail sale's, as the screen hands it
};

bool refuse(const QString &why, const QString &detail)
{
    return DocumentPosting::refuse(why, QStringLiteral("modification: ") + detail);
}

// The stored document changed since the screen read it (another screen
// saved it, or the year file was restored meanwhile).
QString changedSinceRead(const QString &entryNo)
{
    return QStringLiteral("%1 is no longer stored as it was opened; open it again").arg(entryNo);
}

// Lines of a modified document are written as its posting writes them, but
// without the posting's line log.
StockMove lineMove(const QString &kind, qint64 ledgerId)
{
    StockMove move = stockMoveFor(kind, ledgerId);
    move.logPrefix.clear();
    return move;
}

bool readStoredLines(const Request &request, Checked *checked)
{
    QSet<qint64> seen;
    for (const StockTransactionDelegate &line : request.storedLines) {
        const StockTransactionDelegate row = DBStockTransaction::instance()->stockRowById(line.ID);
        if (row.ID <= 0 || row.ID != line.ID || row.ENTRY_NO != checked->bill.ENTRY_NO
            || row.TRANSACTION_TYPE != checked->bill.TRANSACTION_TYPE || seen.contains(row.ID))
            return refuse(changedSinceRead(checked->bill.ENTRY_NO),
                          QStringLiteral("stock line %1 is not a line of %2").arg(line.ID).arg(checked->bill.ENTRY_NO));
        seen.insert(row.ID);
        checked->stored << row;
    }
    return true;
}

// The bill is found by its ID, its ledger by the bill's LEDGER_ID; a retail
// sale or return stays on the cash ledger, as it was posted.
bool check(const Kind &kind, const Request &request, Checked *checked)
{
    checked->bill = DBAccountTransaction::instance()->accountRowById(request.bill.ID);
    const AccountTransactionDelegate &bill = checked->bill;
    if (bill.ID <= 0 || bill.ID != request.bill.ID || bill.ENTRY_NO != request.bill.ENTRY_NO
        || !kind.billKinds.contains(bill.TRANSACTION_TYPE))
        return refuse(changedSinceRead(request.bill.ENTRY_NO),
                      QStringLiteral("no %1 bill %2 with row %3")
                          .arg(kind.billKinds.join(QLatin1Char('/')), request.bill.ENTRY_NO)
                          .arg(request.bill.ID));
    const bool retail = bill.TRANSACTION_TYPE == TransactionType::RETAIL_SALE_RETURN
                        || bill.TRANSACTION_TYPE == TransactionType::RETAIL_SALE;
    const qint64 ledgerId = retail ? CASH_LEDGER : request.ledger.ID;
    if (!storedLedger(ledgerId, &checked->ledger))
        return false;
    if (kind.needsLines && request.lines.isEmpty())
        return refuse(QStringLiteral("a purchase return needs its lines"), QStringLiteral("no lines"));
    checked->time = kind.redated && request.timestamp > 0 ? request.timestamp : bill.TIMESTAMP;
    checked->customerId = request.bill.CUSTOMER_ID;
    return prepareLines(request.lines, &checked->lines) && readStoredLines(request, checked);
}

bool moveTotal(qint64 ledgerId, bool debitSide, qint64 paise)
{
    return paise == 0 || DBLedger::instance()->moveLedgerTotal(ledgerId, debitSide, paise);
}

// The amount leaves the side of the old ledger it was booked on and reaches
// the same side of the chosen one (on one ledger: only the difference).
bool moveTotals(const Kind &kind, const Checked &checked, qint64 newPaise)
{
    const qint64 stored = Money::parsePaise(checked.bill.AMOUNT);
    const qint64 oldPaise = kind.debitSide ? stored : -stored;
    if (checked.ledger.ID == checked.bill.LEDGER_ID)
        return moveTotal(checked.ledger.ID, kind.debitSide, newPaise - oldPaise);
    return moveTotal(checked.bill.LEDGER_ID, kind.debitSide, -oldPaise)
           && moveTotal(checked.ledger.ID, kind.debitSide, newPaise);
}

// Every lot the document held or will hold.
QList<qint64> lotsOf(const Checked &checked)
{
    QList<qint64> lots;
    for (const StockTransactionDelegate &row : checked.stored)
        lots << row.STOCK_ID;
    for (const PostingLine &line : checked.lines)
        lots << line.lot.ID;
    return lots;
}

// The bill row as the modification writes it, its balance not yet moved.
AccountTransactionDelegate rewrittenBill(const Kind &kind, const Request &request, const Checked &checked)
{
    AccountTransactionDelegate bill = checked.bill;
    if (checked.ledger.ID != bill.LEDGER_ID) {
        bill.LEDGER_ID = checked.ledger.ID;
        bill.LEDGER_TYPE = assigned(checked.ledger.ACCOUNT_NAME);
    }
    if (kind.screenCustomer && bill.TRANSACTION_TYPE == TransactionType::RETAIL_SALE)
        bill.CUSTOMER_ID = checked.customerId;
    bill.AMOUNT = Money::fromPaise(kind.debitSide ? request.amountPaise : -request.amountPaise);
    bill.TIMESTAMP = checked.time;
    if (kind.redated) {
        bill.REMARK = assigned(request.remark);
        bill.BILL_DATE = QStringLiteral("");
        bill.PARTY_NO = QStringLiteral("");
    } else {
        bill.BILL_DATE = assigned(request.billDate);
        bill.PARTY_NO = assigned(request.partyNo);
    }
    if (!request.taxMode.isNull())
        bill.TAX_TYPE = request.taxMode;
    return bill;
}

bool rewriteBill(const Kind &kind, const Request &request, const Checked &checked)
{
    AccountTransactionDelegate bill = rewrittenBill(kind, request, checked);
    if (!PostingRows::moveAccountRow(checked.bill, &bill))
        return false;
    if (!kind.billLog.isEmpty())
        log(4) << kind.billLog << bill.AMOUNT << " Balance Amount: " << bill.BALANCE_AMOUNT;
    return moveTotals(kind, checked, request.amountPaise);
}

bool sameQuantity(const QString &a, const QString &b)
{
    qint64 x = 0;
    qint64 y = 0;
    return Money::parseWholeQuantity(a, &x) && Money::parseWholeQuantity(b, &y) && x == y;
}

bool unchanged(const StockTransactionDelegate &stored, const StockTransactionDelegate &row)
{
    return stored.LEDGER_ID == row.LEDGER_ID && stored.UNIT_ID == row.UNIT_ID
           && sameQuantity(stored.STOCK_COUNT, row.STOCK_COUNT) && stored.PURCHASE_RATE == row.PURCHASE_RATE
           && stored.SALE_RATE == row.SALE_RATE && stored.DISCOUNT_1 == row.DISCOUNT_1
           && stored.DISCOUNT_2 == row.DISCOUNT_2 && sameQuantity(stored.FREE_DISCOUNT, row.FREE_DISCOUNT)
           && stored.AMOUNT == row.AMOUNT;
}

void logRewrittenLine(const QString &prefix, const StockTransactionDelegate &stored)
{
    log(2) << prefix << stored.AMOUNT << " stock ledger id: " << stored.LEDGER_ID
           << " Total amount: " << stored.ITEM_ID << " bill Number: " << stored.ENTRY_NO
           << " StockCount: " << stored.STOCK_COUNT
           << " BalanceStock: " << DBStockTransaction::instance()->lotForPosting(stored.STOCK_ID).BALANCE_STOCK
           << " stockId: " << stored.STOCK_ID << " PurchaseRate: " << stored.PURCHASE_RATE
           << " SaleRate: " << stored.SALE_RATE;
}

// A stored line taken by a grid line keeps its kind and lot (and its time,
// unless the kind's lines follow the bill's) and takes the grid line's
// values; a line written with its lot's rates keeps the rates it was posted
// with.
bool rewriteLine(const Kind &kind, const StockTransactionDelegate &stored, const PostingLine &line,
                 const StockMove &move, qint64 time)
{
    const qint64 when = kind.linesFollowTime ? time : stored.TIMESTAMP;
    StockTransactionDelegate row = stockRow(line, stored.ENTRY_NO, when, move);
    row.ID = stored.ID;
    if (move.lotRates) {
        row.PURCHASE_RATE = stored.PURCHASE_RATE;
        row.SALE_RATE = stored.SALE_RATE;
    }
    if (unchanged(stored, row) && row.TIMESTAMP == stored.TIMESTAMP)
        return true;
    if (!PostingRows::moveStockRow(stored, row))
        return false;
    if (!kind.lineLog.isEmpty())
        logRewrittenLine(kind.lineLog, stored);
    return true;
}

// Lines of the document that no grid line rewrote (the screen did not hand
// them over) move to the bill's new time and ledger as they are. A line
// not read would stay behind at the old time: the document is then not
// modified at all.
bool moveUntouchedLines(const Checked &checked)
{
    bool read = true;
    const QList<StockTransactionDelegate> lines =
        DBStockTransaction::instance()->documentLines(checked.bill.ENTRY_NO, checked.bill.TRANSACTION_TYPE, &read);
    if (!read)
        return refuse(QStringLiteral("the lines of %1 could not be read").arg(checked.bill.ENTRY_NO),
                      QStringLiteral("%1 lines read before the failure").arg(lines.size()));
    for (const StockTransactionDelegate &row : lines) {
        if (row.TIMESTAMP == checked.time)
            continue;
        StockTransactionDelegate moved = row;
        moved.TIMESTAMP = checked.time;
        moved.LEDGER_ID = checked.ledger.ID;
        if (!PostingRows::moveStockRow(row, moved))
            return false;
    }
    return true;
}

bool addPreparedLine(const PostingLine &line, const StockMove &move, const QString &entryNo, qint64 timestamp)
{
    log(4) << "addNewItemInModify : New Item Id : " << line.line.itemId << " Stock Id: " << line.line.stockId
           << " entryNo: " << entryNo << " Qty: " << line.line.quantity << " TimeStamp: " << timestamp;
    return postStockLine(line, entryNo, timestamp, move);
}

void logStoredLine(bool stockIn, const StockTransactionDelegate &line)
{
    log(2) << (stockIn ? "Purchase - Stock Amount: " : "RetailSale - Stock Amount: ") << line.AMOUNT
           << " stock ledger id: " << line.LEDGER_ID << " Total amount: " << line.ITEM_ID
           << " bill Number: " << line.ENTRY_NO << " StockCount: " << line.STOCK_COUNT
           << " BalanceStock: " << line.BALANCE_STOCK << " stockId: " << line.STOCK_ID
           << " PurchaseRate: " << line.PURCHASE_RATE << " SaleRate: " << line.SALE_RATE;
}

// Each lot is watched just before its first line is dropped: the floor of
// a caller who drops lines alone (a modification has its own over all).
bool dropUnmatched(bool stockIn, const QList<StockTransactionDelegate> &storedLines, const QList<int> &matched,
                   LotFloor *floor)
{
    log(4) << "deleteItemInModify - isPurchase: " << (stockIn ? 1 : 0);
    if (matched.size() != storedLines.size())
        return refuse(QStringLiteral("the stored lines and the lines kept do not match"),
                      QStringLiteral("%1 stored lines but %2 matched entries")
                          .arg(storedLines.size())
                          .arg(matched.size()));
    for (int i = 0; i < storedLines.size(); ++i) {
        logStoredLine(stockIn, storedLines[i]);
        if (matched[i] != 0)
            continue;
        const StockTransactionDelegate row = DBStockTransaction::instance()->stockRowById(storedLines[i].ID);
        if (row.ID <= 0 || row.ID != storedLines[i].ID)
            return refuse(changedSinceRead(storedLines[i].ENTRY_NO),
                          QStringLiteral("stock line %1 is gone").arg(storedLines[i].ID));
        if ((floor && !floor->watch({row.STOCK_ID})) || !PostingRows::dropStockRow(row))
            return false;
    }
    return true;
}

// A grid line takes the first stored line of its item and lot that no
// grid line has taken; a changed lot is a new line, and the stored line of
// the old lot is dropped.
bool modifyLines(const Kind &kind, const Checked &checked)
{
    const StockMove move = lineMove(checked.bill.TRANSACTION_TYPE, checked.ledger.ID);
    QList<int> matched;
    for (int i = 0; i < checked.stored.size(); ++i)
        matched << 0;
    for (const PostingLine &line : checked.lines) {
        int taken = -1;
        for (int i = 0; i < checked.stored.size() && taken < 0; ++i) {
            const StockTransactionDelegate &stored = checked.stored[i];
            if (!matched[i] && stored.ITEM_ID == line.line.itemId && stored.STOCK_ID == line.line.stockId)
                taken = i;
        }
        if (taken < 0) {
            if (!addPreparedLine(line, move, checked.bill.ENTRY_NO, checked.time))
                return false;
            continue;
        }
        matched[taken] = 1;
        if (!rewriteLine(kind, checked.stored[taken], line, move, checked.time))
            return false;
    }
    return dropUnmatched(move.inward, checked.stored, matched, nullptr)
           && (!kind.linesFollowTime || moveUntouchedLines(checked))
           && (checked.ledger.ID == checked.bill.LEDGER_ID
               || DBStockTransaction::instance()->moveDocumentToLedger(checked.bill.ENTRY_NO,
                                                                      checked.bill.TRANSACTION_TYPE, checked.ledger.ID));
}

} // namespace

bool modify(const Kind &kind, const Request &request)
{
    if (!kind.firstLog.isEmpty())
        log(4) << kind.firstLog << request.ledger.LEDGER_NAME << " Bill No: " << request.partyNo
               << " Total amount: " << Money::fromPaise(request.amountPaise);
    // Everything is read again inside the transaction, before the first
    // write; a refusal rolls back an empty transaction.
    TransactionGuard guard;
    Checked checked;
    if (!guard.isActive() || !check(kind, request, &checked) || !totalNotBelowZero(request.amountPaise))
        return false;
    LotFloor floor;
    ReturnLimit returns;
    return floor.watch(lotsOf(checked)) && returns.watch(checked.bill)
           && (!request.customer || request.customer(&checked.customerId)) && rewriteBill(kind, request, checked)
           && (!kind.afterBill || kind.afterBill(checked.bill, checked.time)) && modifyLines(kind, checked)
           && floor.holds() && returns.holds(rewrittenBill(kind, request, checked)) && guard.commit();
}

namespace {

// The stored document of the kind and number (its bill row); none when it
// is not stored.
bool storedDocument(const QString &kind, const QString &entryNo, AccountTransactionDelegate *document)
{
    bool read = true;
    const QList<AccountTransactionDelegate> rows = DBAccountTransaction::instance()->accountTransactionsWhere(
        Table::ACCOUNT_TRANSACTIONS, Column::ENTRY_NO, entryNo, &read);
    if (!read)
        return refuse(QStringLiteral("%1 could not be read").arg(entryNo), QStringLiteral("kind %1").arg(kind));
    for (const AccountTransactionDelegate &row : rows) {
        if (row.TRANSACTION_TYPE == kind && row.ENTRY_NO == entryNo)
            *document = row;
    }
    return true;
}

// The stored return a line is added to, by its number, kind and ledger;
// none (nothing to hold to its bill) for another kind, or a return not
// stored.
bool storedReturn(const QString &kind, qint64 ledgerId, const QString &entryNo, AccountTransactionDelegate *giveBack)
{
    if (kind != TransactionType::PURCHASE_RETURN && kind != TransactionType::RETAIL_SALE_RETURN
        && kind != TransactionType::WHOLE_SALE_RETURN)
        return true;
    AccountTransactionDelegate row;
    if (!storedDocument(kind, entryNo, &row))
        return false;
    if (row.LEDGER_ID == ledgerId)
        *giveBack = row;
    return true;
}

} // namespace

bool addLine(const QString &kind, qint64 ledgerId, const TransactionItemDelegate &line, const QString &entryNo,
             qint64 timestamp)
{
    QList<PostingLine> prepared;
    LotFloor floor;
    AccountTransactionDelegate giveBack;
    ReturnLimit returns;
    return prepareLines({line}, &prepared) && floor.watch({line.stockId})
           && storedReturn(kind, ledgerId, entryNo, &giveBack) && returns.watch(giveBack)
           && addPreparedLine(prepared.first(), lineMove(kind, ledgerId), entryNo, timestamp) && floor.holds()
           && returns.holds(giveBack);
}

namespace {

// The bills (purchases and sales) whose lines are dropped, as stored now: a
// bill keeps what was returned of it. A line not read is the drop's to
// refuse.
bool billsOfDroppedLines(const QList<StockTransactionDelegate> &storedLines, const QList<int> &matched,
                         QList<AccountTransactionDelegate> *bills)
{
    const QStringList billKinds = {TransactionType::PURCHASE, TransactionType::RETAIL_SALE,
                                   TransactionType::WHOLE_SALE};
    QSet<QString> looked;
    for (int i = 0; i < storedLines.size() && i < matched.size(); ++i) {
        if (matched[i] != 0)
            continue;
        const StockTransactionDelegate row = DBStockTransaction::instance()->stockRowById(storedLines[i].ID);
        const QString document = row.TRANSACTION_TYPE + QLatin1Char('\n') + row.ENTRY_NO;
        if (row.ID != storedLines[i].ID || !billKinds.contains(row.TRANSACTION_TYPE) || looked.contains(document))
            continue;
        looked.insert(document);
        AccountTransactionDelegate bill;
        if (!storedDocument(row.TRANSACTION_TYPE, row.ENTRY_NO, &bill))
            return false;
        if (bill.ID > 0)
            bills->append(bill);
    }
    return true;
}

} // namespace

bool dropLines(bool stockIn, const QList<StockTransactionDelegate> &storedLines, const QList<int> &matched)
{
    LotFloor floor;
    QList<AccountTransactionDelegate> bills;
    QList<ReturnLimit> limits;
    if (!billsOfDroppedLines(storedLines, matched, &bills))
        return false;
    for (const AccountTransactionDelegate &bill : qAsConst(bills)) {
        limits << ReturnLimit();
        if (!limits.last().watch(bill))
            return false;
    }
    if (!dropUnmatched(stockIn, storedLines, matched, &floor) || !floor.holds())
        return false;
    for (int i = 0; i < bills.size(); ++i) {
        if (!limits[i].holds(bills[i]))
            return false;
    }
    return true;
}

} // namespace DocumentModification
