#include "SaleReturnModel.h"

SaleReturnModel::SaleReturnModel(QObject *parent)
    : SaleGridModel(PendingSide::None, parent)
{
}

QString SaleReturnModel::productCell(const TransactionItemDelegate &l) const
{
    return l.itemName;
}
