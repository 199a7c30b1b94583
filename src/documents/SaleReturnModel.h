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
// Lines picked from a sale bring back no more free goods than the sale gave
// (setFreeCaps): a FREE above what the line's lot still allows is not
// stored, the cell keeps its value and signalFreeOverLimit is emitted.
class SaleReturnModel : public SaleGridModel
{
    Q_OBJECT

public:
    explicit SaleReturnModel(QObject *parent);

    // Per picked lot, the free goods still to return (SaleReturnFigures::
    // pickedCaps with Counted::Free); lots not in it have no limit.
    void setFreeCaps(const QHash<SaleReturnFigures::LotKey, qint64> &caps);
    const QHash<SaleReturnFigures::LotKey, qint64> &freeCaps() const;

signals:
    void signalFreeOverLimit();

protected:
    QString productCell(const TransactionItemDelegate &line) const override;
    bool quantityFits(int row, int column, const QString &text) override;

private:
    QHash<SaleReturnFigures::LotKey, qint64> m_freeCaps;
};
