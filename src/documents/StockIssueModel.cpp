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

bool StockIssueModel::acceptQuantity(int row, qint64 quantity)
{
    if (fitsStock(row, quantity))
        return true;
    emit signalNegativeStockTriggered();
    return false;
}

bool StockIssueModel::fitsStock(int row, qint64 quantity)
{
    return lotHasStockFor(row, quantity, EntryFigures::wholeOrZero(rowAt(row).freeQuantity));
}
