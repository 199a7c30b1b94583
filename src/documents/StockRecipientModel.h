#pragma once

#include "StockGridModel.h"

// The item grid of the stock recipient screen (StockRecipient): P.RATE is
// the lot's purchase rate. Goods come in, so no quantity is limited by
// stock; the lines announce what they bring in the pending-purchase table.
class StockRecipientModel : public StockGridModel
{
    Q_OBJECT

public:
    explicit StockRecipientModel(QObject *parent);

    QString rateOf(const TransactionItemDelegate &line) const override;

protected:
    QString rateHeader() const override;
};
