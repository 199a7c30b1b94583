/*
 * Stock issue grid: lines are valued at their sale rate under the header RATE.
 */
#include "StockIssueModel.h"

#include "EntryFigures.h"

StockIssueModel::StockIssueModel(QObject *parent)
    : StockGridModel(PendingSide::Sale, parent)
{
}

QString StockIssueModel::rateOf(const TransactionItemDelegate &line) const
{
    return line.saleRate;
}

QString StockIssueModel::rateHeader() const
{
    return QStringLiteral("RATE");
}

QString StockIssueModel::quantityRefusal(int row, qint64 quantity)
{
    // Both the refusal and fitsStock() use the row's freeQuantity, read through wholeOrZero().
    return lotRefusal(row, quantity, EntryFigures::wholeOrZero(rowAt(row).freeQuantity));
}

bool StockIssueModel::fitsStock(int row, qint64 quantity, bool *ok) const
{
    return lotHasStockFor(row, quantity, EntryFigures::wholeOrZero(rowAt(row).freeQuantity), ok);
}
