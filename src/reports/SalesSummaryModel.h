#pragma once

#include "SalesProfitModel.h"

// The sales of a range item by item and day: pieces, amount, cost at
// purchase rate, gross profit and its percentage of the cost.
class SalesSummaryModel : public SalesProfitModel
{
    Q_OBJECT

public:
    enum Column { PRODUCT, QUANTITY, AMOUNT, COST, GROSS_PROFIT, PROFIT_PERCENT, COLUMN_COUNT };

    explicit SalesSummaryModel(QObject *parent = nullptr);

protected:
    bool loadRows() override;
    QString displayText(int row, int column) const override;
};
