/*
 * Computes the trading account. read() turns the dates into a whole-day range, loads every lot
 * once, and values stock just before the range and at its end. It then sums the purchase and sale
 * ledger amounts, and balance() closes the two sides. Every reader ANDs its success into the
 * shared *ok, which read() sets true first, so a single failure anywhere leaves it false.
 */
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
    // Indirect expenses and income are still zero here. Example: opening 1000, purchases 5000,
    // sales 7000 and closing 2000 give 6000 against 9000, a nett profit of 3000.
    const qint64 expenseSide = purchases + openingStock + account.indirectExpenses;
    const qint64 incomeSide = account.indirectIncome + closingStock + sales;
    if (expenseSide > incomeSide)
        account.nettLoss = expenseSide - incomeSide;
    else
        account.nettProfit = incomeSide - expenseSide;
    // Adding the balancing figure makes both totals equal (9000 in the example). At most one of
    // nettProfit and nettLoss is non-zero, and equal sides leave both at zero.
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

namespace {

// Keeps a failure: *ok turns false and stays so.
void noteRead(bool *ok, bool read)
{
    *ok = *ok && read;
}

qint64 sumOfAmounts(const QStringList &kinds, const ReportFigures::Range &range, bool *ok)
{
    qint64 paise = 0;
    noteRead(ok, DBAccountTransaction::instance()->amountSumPaise(kinds, range.start, range.end, -1, &paise));
    return paise;
}

} // namespace

qint64 stockValueAt(const QList<ItemStockDelegate> &lots, qint64 upTo, bool *ok)
{
    QList<StockReportDelegate> latest;
    // With upTo at 1 or less no lines are read, and every lot is valued at its opening stock.
    if (upTo > 1) {
        bool read = false;
        latest = DBStockTransaction::instance()->stockSummary(false, 1, upTo, &read);
        noteRead(ok, read);
    }
    return stockValue(lots, latest);
}

qint64 purchases(const ReportFigures::Range &range, bool *ok)
{
    // The supplier is credited for a purchase and debited for its return.
    return -sumOfAmounts({TransactionType::PURCHASE, TransactionType::PURCHASE_RETURN}, range, ok);
}

qint64 sales(const ReportFigures::Range &range, bool *ok)
{
    // A sale is debited, its return credited.
    return sumOfAmounts({TransactionType::RETAIL_SALE, TransactionType::WHOLE_SALE,
                         TransactionType::RETAIL_SALE_RETURN, TransactionType::WHOLE_SALE_RETURN},
                        range, ok);
}

Account read(const QDateTime &from, const QDateTime &to, bool *ok)
{
    *ok = true;
    const ReportFigures::Range range = ReportFigures::wholeDays(from, to);
    // Every lot of every item, active or not, for both instants.
    bool read = false;
    const QList<ItemStockDelegate> lots = DBProducts::instance()->itemStocks(0, QString(), true, &read);
    noteRead(ok, read);
    // Opening stock is valued up to the millisecond before the range starts; with no range, every
    // lot is valued at its opening stock.
    const qint64 opening = range.isSet() ? stockValueAt(lots, range.start - 1, ok) : stockValue(lots, {});
    qint64 closing = 0;
    if (range.isSet()) {
        closing = stockValueAt(lots, range.end, ok);
    } else {
        // With no range, closing stock comes from the stock summary read with 0 and 0 as its
        // bounds.
        closing = stockValue(lots, DBStockTransaction::instance()->stockSummary(false, 0, 0, &read));
        noteRead(ok, read);
    }
    const qint64 bought = purchases(range, ok);
    const qint64 sold = sales(range, ok);
    return balance(opening, bought, sold, closing);
}

} // namespace ProfitLossFigures
