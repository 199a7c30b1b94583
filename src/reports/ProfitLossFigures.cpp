#include "ProfitLossFigures.h"

#include "Constants.h"
#include "DBAccountTransaction.h"
#include "DBProducts.h"
#include "DBStockTransaction.h"
#include "Money.h"
#include "StockValue.h"

#include <QHash>

namespace ProfitLossFigures {

Account balance(qint64 openingStock, qint64 purchases, qint64 sales, qint64 closingStock)
{
    Account account;
    account.openingStock = openingStock;
    account.purchases = purchases;
    account.sales = sales;
    account.closingStock = closingStock;
    const qint64 expenseSide = purchases + openingStock + account.indirectExpenses;
    const qint64 incomeSide = account.indirectIncome + closingStock + sales;
    if (expenseSide > incomeSide)
        account.nettLoss = expenseSide - incomeSide;
    else
        account.nettProfit = incomeSide - expenseSide;
    account.expenseTotal = expenseSide + account.nettProfit;
    account.incomeTotal = incomeSide + account.nettLoss;
    return account;
}

qint64 stockValue(const QList<ItemStockDelegate> &lots, const QList<StockReportDelegate> &latestLines)
{
    QHash<qint64, QString> balanceAt;
    for (const StockReportDelegate &line : latestLines)
        balanceAt.insert(line.stock.STOCK_ID, line.stock.STOCK_SPECIFIC_BALANCE_STOCK);
    QList<ItemStockDelegate> atInstant = lots;
    for (ItemStockDelegate &lot : atInstant)
        lot.BALANCE_STOCK = balanceAt.value(lot.ID, lot.OPENING_STOCK);
    return StockValue::ofLots(atInstant);
}

qint64 stockValueAt(const QList<ItemStockDelegate> &lots, qint64 upTo)
{
    QList<StockReportDelegate> latest;
    if (upTo > 1)
        latest = DBStockTransaction::instance()->stockSummary(false, 1, upTo);
    return stockValue(lots, latest);
}

namespace {

qint64 sumOfAmounts(const QStringList &kinds, const ReportFigures::Range &range)
{
    return DBAccountTransaction::instance()->amountSumPaise(kinds, range.start, range.end, -1);
}

} // namespace

qint64 purchases(const ReportFigures::Range &range)
{
    // The supplier is credited for a purchase and debited for its return.
    return -sumOfAmounts({TransactionType::PURCHASE, TransactionType::PURCHASE_RETURN}, range);
}

qint64 sales(const ReportFigures::Range &range)
{
    // A sale is debited, its return credited.
    return sumOfAmounts({TransactionType::RETAIL_SALE, TransactionType::WHOLE_SALE,
                         TransactionType::RETAIL_SALE_RETURN, TransactionType::WHOLE_SALE_RETURN},
                        range);
}

Account read(const QDateTime &from, const QDateTime &to)
{
    const ReportFigures::Range range = ReportFigures::wholeDays(from, to);
    // Every lot of every item, active or not, for both instants.
    const QList<ItemStockDelegate> lots = DBProducts::instance()->itemStocks(0, QString(), true);
    const qint64 opening = range.isSet() ? stockValueAt(lots, range.start - 1) : stockValue(lots, {});
    const qint64 closing = range.isSet() ? stockValueAt(lots, range.end)
                                         : stockValue(lots, DBStockTransaction::instance()->stockSummary(false, 0, 0));
    return balance(opening, purchases(range), sales(range), closing);
}

} // namespace ProfitLossFigures
