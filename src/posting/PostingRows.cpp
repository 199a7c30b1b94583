#include "PostingRows.h"

#include "DBAccountTransaction.h"
#include "DBLedger.h"
#include "DBProducts.h"
#include "DBStockTransaction.h"
#include "Money.h"

#include <QDebug>

namespace PostingRows {

bool completeAccountRow(AccountTransactionDelegate *row, bool debitSide, qint64 amountPaise)
{
    qint64 before = 0;
    if (!DBAccountTransaction::instance()->balanceBefore(row->LEDGER_ID, row->TIMESTAMP, NEW_ROW_ID, &before))
        return false;
    const qint64 signedPaise = debitSide ? amountPaise : -amountPaise;
    row->AMOUNT = Money::fromPaise(signedPaise);
    row->BALANCE_AMOUNT = Money::fromPaise(before + signedPaise);
    return true;
}

bool storeAccountRow(const AccountTransactionDelegate &row, bool debitSide, qint64 amountPaise)
{
    DBAccountTransaction *accounts = DBAccountTransaction::instance();
    LedgerDelegate ledger;
    ledger.ID = row.LEDGER_ID;
    return accounts->insertAccountTransaction(row)
           && accounts->moveBalancesAfter(row.LEDGER_ID, row.TIMESTAMP, NEW_ROW_ID,
                                          debitSide ? amountPaise : -amountPaise)
           && DBLedger::instance()->addToLedgerBalance(ledger, debitSide, Money::fromPaise(amountPaise));
}

bool completeStockRow(StockTransactionDelegate *row, qint64 delta)
{
    qint64 item = 0;
    qint64 lot = 0;
    if (!DBStockTransaction::instance()->stockBefore(row->ITEM_ID, row->STOCK_ID, row->TIMESTAMP, NEW_ROW_ID, &item,
                                                     &lot))
        return false;
    row->BALANCE_STOCK = QString::number(item + delta);
    row->STOCK_SPECIFIC_BALANCE_STOCK = QString::number(lot + delta);
    return true;
}

namespace {

// An empty stored balance counts as none; one that is not a whole number
// cannot be moved.
bool moveLotBalance(qint64 stockId, qint64 delta)
{
    DBProducts *products = DBProducts::instance();
    const QString stored = products->itemStockById(stockId).BALANCE_STOCK;
    qint64 balance = 0;
    if (!stored.trimmed().isEmpty() && !Money::parseWholeQuantity(stored, &balance)) {
        qDebug().noquote() << "The stock lot" << stockId << "holds a balance that is not a whole number:" << stored;
        return false;
    }
    return products->updateBalanceStock(stockId, QString::number(balance + delta));
}

} // namespace

bool storeStockRow(const StockTransactionDelegate &row, qint64 delta)
{
    DBStockTransaction *stock = DBStockTransaction::instance();
    return stock->insertStockTransaction(row)
           && stock->moveStockAfter(row.ITEM_ID, row.STOCK_ID, row.TIMESTAMP, NEW_ROW_ID, delta)
           && moveLotBalance(row.STOCK_ID, delta);
}

} // namespace PostingRows
