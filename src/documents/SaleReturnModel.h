#pragma once

#include "SaleGridModel.h"

// The item grid of the sale return screen (SaleReturnEntry): the nine sale
// columns of SaleGridModel, the item name in PRODUCT.
//
// Goods come back in: no quantity is checked against stock, and the grid
// announces nothing pending (PendingSide::None), so neither the sale
// pickers nor an open sale see a return's lines, and closing the return
// leaves their pending quantities alone.
class SaleReturnModel : public SaleGridModel
{
    Q_OBJECT

public:
    explicit SaleReturnModel(QObject *parent);

protected:
    QString productCell(const TransactionItemDelegate &line) const override;
};
