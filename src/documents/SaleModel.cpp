/*
 * Specializes the sale grid: the PRODUCT cell shows productText(), and typed quantities are
 * checked against the lot's stock through lotRefusal() and lotHasStockFor().
 */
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

QString SaleModel::quantityRefusal(int row, int column, const QString &text)
{
    const TransactionItemDelegate l = rowAt(row);
    // Only the edited column takes the typed text; the other comes from the line. For example,
    // typing FREE 2 on a line with QTY 5 checks 5 and 2 together.
    const qint64 quantity = column == Quantity ? wholeOrZero(text) : wholeOrZero(l.quantity);
    const qint64 free = column == Free ? wholeOrZero(text) : wholeOrZero(l.freeQuantity);
    return lotRefusal(row, quantity, free);
}

bool SaleModel::isQuantityAvailable(const QString &text, int row, bool *ok) const
{
    // *ok stays true unless the stock check reports a failed read.
    if (ok)
        *ok = true;
    if (!isValidNumber(text, false) || !hasRow(row))
        return false;
    return lotHasStockFor(row, wholeOrZero(text), wholeOrZero(rowAt(row).freeQuantity), ok);
}
