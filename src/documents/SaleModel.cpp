#include "SaleModel.h"

#include "EntryFigures.h"


using EntryFigures::wholeOrZero;

SaleModel::SaleModel(QObject *parent, PendingSide side)
    : SaleGridModel(side, parent)
{
}

QString SaleModel::productCell(const TransactionItemDelegate &l) const
{
    return productText(l);
}

bool SaleModel::quantityFits(int row, int column, const QString &text)
{
    const TransactionItemDelegate &l = line(row);
    const qint64 quantity = column == Quantity ? wholeOrZero(text) : wholeOrZero(l.quantity);
    const qint64 free = column == Free ? wholeOrZero(text) : wholeOrZero(l.freeQuantity);
    if (lotHasStockFor(row, quantity, free))
        return true;
    emit signalNegativeStockTriggered();
    return false;
}

bool SaleModel::isQuantityAvailable(const QString &text, int row)
{
    if (!isValidNumber(text, false) || !hasRow(row))
        return false;
    if (lotHasStockFor(row, wholeOrZero(text), wholeOrZero(line(row).freeQuantity)))
        return true;
    emit signalNegativeStockTriggered();
    return false;
}
