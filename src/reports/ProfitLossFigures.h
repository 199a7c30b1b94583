#pragma once

#include "ItemRecords.h"
#include "ReportFigures.h"
#include "ReportRecords.h"

#include <QList>

// The trading and profit and loss account of a range, in paise: opening
// stock and net purchases against net sales and closing stock. Stock is
// valued as the item list values it (StockValue), with each lot's balance
// at the instant: its latest stock line's lot balance up to then, else its
// opening stock.
namespace ProfitLossFigures {

struct Account
{
    qint64 openingStock = 0;
    // Purchases less purchase returns.
    qint64 purchases = 0;
    qint64 indirectExpenses = 0;
    qint64 nettProfit = 0;
    qint64 expenseTotal = 0;
    // Sales less sale returns.
    qint64 sales = 0;
    qint64 indirectIncome = 0;
    qint64 closingStock = 0;
    qint64 nettLoss = 0;
    qint64 incomeTotal = 0;
};

// The two sides and whichever of nett profit or nett loss balances them.
Account balance(qint64 openingStock, qint64 purchases, qint64 sales, qint64 closingStock);

// Every lot valued from its latest line (latestLines: one per lot, as
// stockSummary gives them), else from its opening stock.
qint64 stockValue(const QList<ItemStockDelegate> &lots, const QList<StockReportDelegate> &latestLines);

// Read from the open year file. upTo is the last millisecond counted; 0 or
// less values every lot at its opening stock. Each sets *ok to false when a
// read failed (the figure is then not the account's), and leaves it as it
// is otherwise.
qint64 stockValueAt(const QList<ItemStockDelegate> &lots, qint64 upTo, bool *ok);
qint64 purchases(const ReportFigures::Range &range, bool *ok);
qint64 sales(const ReportFigures::Range &range, bool *ok);
// The account of the whole days from..to (null dates: every date). *ok
// tells whether every read succeeded; when one failed the account is only
// what was read, never to be shown.
Account read(const QDateTime &from, const QDateTime &to, bool *ok);

} // namespace ProfitLossFigures
