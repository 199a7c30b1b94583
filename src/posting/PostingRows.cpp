#include "PostingRows.h"

#include "DBAccountTransaction.h"
#include "DBStockTransaction.h"
#include "Money.h"

namespace PostingRows {

bool postAccountRow(AccountTransactionDelegate row, bool debitSide, qint64 amountPaise,
                    const std::function<void(const AccountTransactionDelegate &)> &beforeInsert)
{
    DBAccountTransaction *accounts = DBAccountTransaction::instance();
    qint64 before = 0;
    bool laterRows = true;
    if (!accounts->balanceBefore(row.LEDGER_ID, row.TIMESTAMP, NEW_ROW_ID, &before, &laterRows))
        return false;
    const qint64 signedPaise = debitSide ? amountPaise : -amountPaise;
    row.AMOUNT = Money::fromPaise(signedPaise);
    row.BALANCE_AMOUNT = Money::fromPaise(before + signedPaise);
    if (beforeInsert)
        beforeInsert(row);
    return accounts->insertAccountTransaction(row)
           && (!laterRows || accounts->moveBalancesAfter(row.LEDGER_ID, row.TIMESTAMP, NEW_ROW_ID, signedPaise))
           && accounts->moveLedgerTotal(row.LEDGER_ID, debitSide, amountPaise);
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
    row.BALANCE_STOCK = QString::number(item + delta);
    row.STOCK_SPECIFIC_BALANCE_STOCK = QString::number(lot + delta);
    if (beforeInsert)
        beforeInsert(row);
    return stock->insertStockTransaction(row)
           && (!laterRows || stock->moveStockAfter(row.ITEM_ID, row.STOCK_ID, row.TIMESTAMP, NEW_ROW_ID, delta))
           && stock->moveStoredLotBalance(row.STOCK_ID, delta);
}

} // namespace PostingRows
