#include "SaleReturnModel.h"

SaleReturnModel::SaleReturnModel(QObject *parent)
    : SaleGridModel(PendingSide::None, parent)
{
}

void SaleReturnModel::setFreeCaps(const QHash<SaleReturnFigures::LotKey, qint64> &caps)
{
    m_freeCaps = caps;
}

const QHash<SaleReturnFigures::LotKey, qint64> &SaleReturnModel::freeCaps() const
{
    return m_freeCaps;
}

QString SaleReturnModel::productCell(const TransactionItemDelegate &l) const
{
    return l.itemName;
}

bool SaleReturnModel::quantityFits(int row, int column, const QString &text)
{
    if (column != Free)
        return true;
    const qint64 allowed =
        SaleReturnFigures::allowedQuantity(rows(), row, m_freeCaps, SaleReturnFigures::Counted::Free);
    if (allowed < 0 || EntryFigures::wholeOrZero(text) <= allowed)
        return true;
    emit signalFreeOverLimit();
    return false;
}
