#include "StockRecipientModel.h"

#include <QDebug>

StockRecipientModel::StockRecipientModel(QObject *parent)
    : StockGridModel(PendingSide::Purchase, parent)
{
}

StockRecipientModel::~StockRecipientModel()
{
    qDebug() << "StockRecipientModel destroyed";
}

QString StockRecipientModel::rateOf(const TransactionItemDelegate &line) const
{
    return line.purchaseRate;
}

QString StockRecipientModel::rateHeader() const
{
    return QStringLiteral("P.RATE");
}
