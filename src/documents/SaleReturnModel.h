#pragma once

#include "SaleGridModel.h"
#include "SaleReturnFigures.h"

#include <QHash>

// The item grid of the sale return screen (SaleReturnEntry): the nine sale
// columns of SaleGridModel, the item name in PRODUCT.
//
// Goods come back in: no quantity is checked against stock, and the grid
// announces nothing pending (PendingSide::None), so neither the sale
// pickers nor an open sale see a return's lines, and closing the return
// leaves their pending quantities alone.
//
// Lines picked from a sale bring back no more than the sale left to return
// of their lot (setCaps): a QTY or FREE typed above what the line's lot
// still allows, with the grid's other lines of the lot counted, is refused
// with "Invalid quantity" (EntryGridModel::refuseValue; the cell keeps its
// value). A lot the screen fills in (fillQuantity) is not checked: the save
// refuses a lot over its cap.
class SaleReturnModel : public SaleGridModel
{
    Q_OBJECT

public:
    explicit SaleReturnModel(QObject *parent);

    // Per picked lot, the quantity and the free goods still to return
    // (SaleReturnFigures::pickedCaps); lots not in them have no limit.
    void setCaps(const QHash<SaleReturnFigures::LotKey, qint64> &quantityCaps,
                 const QHash<SaleReturnFigures::LotKey, qint64> &freeCaps);
    const QHash<SaleReturnFigures::LotKey, qint64> &quantityCaps() const;
    const QHash<SaleReturnFigures::LotKey, qint64> &freeCaps() const;

protected:
    QString productCell(const TransactionItemDelegate &line) const override;
    QString quantityRefusal(int row, int column, const QString &text) override;

private:
    QHash<SaleReturnFigures::LotKey, qint64> m_quantityCaps;
    QHash<SaleReturnFigures::LotKey, qint64> m_freeCaps;
};
