/*
 * Keeps running balances right as single account and stock rows are inserted, changed, moved in
 * time or deleted. Each function reads the balance just before the row's place and writes the row
 * with that balance plus its own amount or count. It then shifts the balances of the later rows. A
 * move within one ledger or lot splits the later rows into those between the two places and those
 * after both. The steps are chained with &&, so the first false stops the rest and reaches the
 * caller.
 */
#include "PostingRows.h"

#include "Constants.h"
#include "DBAccountTransaction.h"
#include "DBLedger.h"
#include "DBStockTransaction.h"
#include "Money.h"

#include <limits>

namespace PostingRows {

bool postAccountRow(AccountTransactionDelegate row, bool debitSide, qint64 amountPaise,
                    const std::function<void(const AccountTransactionDelegate &)> &beforeInsert, qint64 *insertedId)
{
    DBAccountTransaction *accounts = DBAccountTransaction::instance();
    qint64 before = 0;
    bool laterRows = true;
    // laterRows starts true, so the later rows are moved unless balanceBefore reports there are
    // none; a failed read stops before anything is written.
    if (!accounts->balanceBefore(row.LEDGER_ID, row.TIMESTAMP, NEW_ROW_ID, &before, &laterRows))
        return false;
    // Debits add and credits subtract: a credit of 250 paise after a balance of 1000 stores AMOUNT
    // -250 and BALANCE_AMOUNT 750, while the ledger total takes the unsigned 250 on its CREDIT
    // side.
    const qint64 signedPaise = debitSide ? amountPaise : -amountPaise;
    row.AMOUNT = Money::fromPaise(signedPaise);
    row.BALANCE_AMOUNT = Money::fromPaise(before + signedPaise);
    if (beforeInsert)
        beforeInsert(row);
    return accounts->insertAccountTransaction(row, insertedId)
           && (!laterRows || accounts->moveBalancesAfter(row.LEDGER_ID, row.TIMESTAMP, NEW_ROW_ID, signedPaise))
           && DBLedger::instance()->moveLedgerTotal(row.LEDGER_ID, debitSide, amountPaise);
}

bool postStockRow(StockTransactionDelegate row, qint64 delta,
                  const std::function<void(const StockTransactionDelegate &)> &beforeInsert)
{
    DBStockTransaction *stock = DBStockTransaction::instance();
    qint64 item = 0;
    qint64 lot = 0;
    bool laterRows = true;
    if (!stock->stockBefore(row.ITEM_ID, row.STOCK_ID, row.TIMESTAMP, NEW_ROW_ID, &item, &lot, &laterRows))
        return false;
    // Both balances move by the same delta: one runs over the whole item, the other over its lot
    // (STOCK_ID).
    row.BALANCE_STOCK = QString::number(item + delta);
    row.STOCK_SPECIFIC_BALANCE_STOCK = QString::number(lot + delta);
    if (beforeInsert)
        beforeInsert(row);
    return stock->insertStockTransaction(row)
           && (!laterRows || stock->moveStockAfter(row.ITEM_ID, row.STOCK_ID, row.TIMESTAMP, NEW_ROW_ID, delta))
           && stock->moveStoredLotBalance(row.STOCK_ID, delta);
}

namespace {

// The row's amount leaves the rows after its old place and reaches those
// after its new place; on one ledger the rows after both places see only
// the difference, so each row is written once.
bool moveLaterBalances(qint64 id, qint64 fromLedger, qint64 fromTime, qint64 fromPaise, qint64 toLedger,
                       qint64 toTime, qint64 toPaise)
{
    DBAccountTransaction *accounts = DBAccountTransaction::instance();
    const qint64 end = std::numeric_limits<qint64>::max();
    // On two ledgers the places never overlap: the old ledger's later rows lose the old amount,
    // and the new ledger's later rows gain the new one.
    if (fromLedger != toLedger)
        return accounts->moveBalancesAfter(fromLedger, fromTime, id, -fromPaise)
               && accounts->moveBalancesAfter(toLedger, toTime, id, toPaise);
    // Example: 500 paise moved from time 10 to time 20 as 700. The rows between 10 and 20 lose
    // 500, and the rows after 20 gain 200. Moved from 20 to 10 instead, the rows between gain 700
    // and the rows after 20 still gain 200.
    const qint64 last = qMax(fromTime, toTime);
    bool ok = true;
    if (fromTime < toTime)
        ok = accounts->moveBalancesBetween(toLedger, fromTime, id, toTime, id, -fromPaise);
    else if (toTime < fromTime)
        ok = accounts->moveBalancesBetween(toLedger, toTime, id, fromTime, id, toPaise);
    return ok && accounts->moveBalancesBetween(toLedger, last, id, end, end, toPaise - fromPaise);
}

} // namespace

bool moveAccountRow(const AccountTransactionDelegate &stored, AccountTransactionDelegate *changed)
{
    if (stored.ID <= 0 || changed->ID != stored.ID)
        return false;
    const qint64 newPaise = Money::parsePaise(changed->AMOUNT);
    qint64 before = 0;
    // The later rows move first. When the row moves later in time, the balance read just before
    // its new place then no longer holds its old amount; the row itself is left out of that read
    // by its ID.
    if (!moveLaterBalances(stored.ID, stored.LEDGER_ID, stored.TIMESTAMP, Money::parsePaise(stored.AMOUNT),
                           changed->LEDGER_ID, changed->TIMESTAMP, newPaise)
        || !DBAccountTransaction::instance()->balanceBefore(changed->LEDGER_ID, changed->TIMESTAMP, changed->ID,
                                                            &before))
        return false;
    changed->AMOUNT = Money::fromPaise(newPaise);
    changed->BALANCE_AMOUNT = Money::fromPaise(before + newPaise);
    return DBAccountTransaction::instance()->updateAccountRow(*changed);
}

namespace {

bool countOf(const StockTransactionDelegate &row, qint64 *count)
{
    return Money::parseWholeQuantity(row.STOCK_COUNT, count);
}

} // namespace

bool changeStockRow(const StockTransactionDelegate &stored, const StockTransactionDelegate &changed)
{
    qint64 oldCount = 0;
    qint64 newCount = 0;
    if (changed.ID != stored.ID || changed.ITEM_ID != stored.ITEM_ID || changed.STOCK_ID != stored.STOCK_ID
        || changed.TIMESTAMP != stored.TIMESTAMP || !countOf(stored, &oldCount) || !countOf(changed, &newCount))
        return false;
    // Example: 10 stored and 12 now gives delta 2. The row's own balances and every later row of
    // its item and lot rise by 2. A delta of 0 leaves the lot's stored balance unwritten.
    const qint64 delta = newCount - oldCount;
    DBStockTransaction *stock = DBStockTransaction::instance();
    return stock->rewriteStockRow(changed, delta)
           && stock->moveStockAfter(stored.ITEM_ID, stored.STOCK_ID, stored.TIMESTAMP, stored.ID, delta)
           && (delta == 0 || stock->moveStoredLotBalance(stored.STOCK_ID, delta));
}

namespace {

// The stock counterpart of moveLaterBalances: rows between the two places
// see only the count that left or arrived, rows after both the difference.
bool moveLaterStock(const StockTransactionDelegate &row, qint64 fromTime, qint64 fromCount, qint64 toTime,
                    qint64 toCount)
{
    DBStockTransaction *stock = DBStockTransaction::instance();
    const qint64 end = std::numeric_limits<qint64>::max();
    const qint64 id = row.ID;
    bool ok = true;
    // The same split as for accounts, always within one item and lot.
    if (fromTime < toTime)
        ok = stock->moveStockBetween(row.ITEM_ID, row.STOCK_ID, fromTime, id, toTime, id, -fromCount);
    else if (toTime < fromTime)
        ok = stock->moveStockBetween(row.ITEM_ID, row.STOCK_ID, toTime, id, fromTime, id, toCount);
    return ok && stock->moveStockBetween(row.ITEM_ID, row.STOCK_ID, qMax(fromTime, toTime), id, end, end,
                                         toCount - fromCount);
}

} // namespace

bool moveStockRow(const StockTransactionDelegate &stored, const StockTransactionDelegate &changed)
{
    // At the same time there is nothing between two places, so changeStockRow's path is enough.
    if (changed.TIMESTAMP == stored.TIMESTAMP)
        return changeStockRow(stored, changed);
    qint64 oldCount = 0;
    qint64 newCount = 0;
    if (stored.ID <= 0 || changed.ID != stored.ID || changed.ITEM_ID != stored.ITEM_ID
        || changed.STOCK_ID != stored.STOCK_ID || !countOf(stored, &oldCount) || !countOf(changed, &newCount))
        return false;
    DBStockTransaction *stock = DBStockTransaction::instance();
    qint64 item = 0;
    qint64 lot = 0;
    if (!stock->stockBefore(stored.ITEM_ID, stored.STOCK_ID, changed.TIMESTAMP, stored.ID, &item, &lot))
        return false;
    // Read before the row moves: an old place before the new one still
    // counts in the stock just before the new place.
    if (stored.TIMESTAMP < changed.TIMESTAMP) {
        item -= oldCount;
        lot -= oldCount;
    }
    StockTransactionDelegate row = changed;
    // Example: 50 in stock just before the new place, including the old count of 10, with a new
    // count of 12: the row stores 40 + 12 = 52.
    row.BALANCE_STOCK = QString::number(item + newCount);
    row.STOCK_SPECIFIC_BALANCE_STOCK = QString::number(lot + newCount);
    const qint64 delta = newCount - oldCount;
    return stock->updateStockRow(row)
           && moveLaterStock(stored, stored.TIMESTAMP, oldCount, changed.TIMESTAMP, newCount)
           && (delta == 0 || stock->moveStoredLotBalance(stored.STOCK_ID, delta));
}

bool dropStockRow(const StockTransactionDelegate &stored)
{
    qint64 count = 0;
    // STOCK_COUNT keeps its sign, so subtracting it undoes an incoming or an outgoing row alike.
    if (stored.ID <= 0 || !countOf(stored, &count))
        return false;
    DBStockTransaction *stock = DBStockTransaction::instance();
    return DBManager::deleteWhere(Table::STOCK_TRANSACTIONS, ColumnValue(Column::ID, stored.ID))
           && stock->moveStockAfter(stored.ITEM_ID, stored.STOCK_ID, stored.TIMESTAMP, stored.ID, -count)
           && (count == 0 || stock->moveStoredLotBalance(stored.STOCK_ID, -count));
}

} // namespace PostingRows
