/*
 * Stock receipt grid: lines are valued at their purchase rate under P.RATE and are entered on the
 * pending purchase side.
 */
#include "StockRecipientModel.h"


StockRecipientModel::StockRecipientModel(QObject *parent)
    : StockGridModel(PendingSide::Purchase, parent)
{
}

QString StockRecipientModel::rateOf(const TransactionItemDelegate &line) const
{
    return line.purchaseRate;
}

QString StockRecipientModel::rateHeader() const
{
    return QStringLiteral("P.RATE");
}
