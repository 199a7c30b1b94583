/*
 * Specializes the sale grid for returns: it has no pending side, shows the item name as the
 * product, and holds two per-lot cap tables that setCaps replaces whole and quantityRefusal checks
 * typed values against.
 */
#include "SaleReturnModel.h"

SaleReturnModel::SaleReturnModel(QObject *parent)
    : SaleGridModel(PendingSide::None, parent)
{
}

void SaleReturnModel::setCaps(const QHash<SaleReturnFigures::LotKey, qint64> &quantityCaps,
                              const QHash<SaleReturnFigures::LotKey, qint64> &freeCaps)
{
    m_quantityCaps = quantityCaps;
    m_freeCaps = freeCaps;
}

const QHash<SaleReturnFigures::LotKey, qint64> &SaleReturnModel::quantityCaps() const
{
    return m_quantityCaps;
}

const QHash<SaleReturnFigures::LotKey, qint64> &SaleReturnModel::freeCaps() const
{
    return m_freeCaps;
}

QString SaleReturnModel::productCell(const TransactionItemDelegate &l) const
{
    return l.itemName;
}

QString SaleReturnModel::quantityRefusal(int row, int column, const QString &text)
{
    // The Free column is checked against the free caps, counting free quantity; any other column
    // uses the quantity caps.
    const bool free = column == Free;
    const qint64 allowed = SaleReturnFigures::allowedQuantity(
        rows(), row, free ? m_freeCaps : m_quantityCaps,
        free ? SaleReturnFigures::Counted::Free : SaleReturnFigures::Counted::Quantity);
    // An empty answer accepts the value, and so does -1 (no cap, or a bad row). The typed text
    // stands in for the row's own value, because that row is left out of the others' sum.
    if (allowed < 0 || EntryFigures::wholeOrZero(text) <= allowed)
        return QString();
    return INVALID_QUANTITY;
}
