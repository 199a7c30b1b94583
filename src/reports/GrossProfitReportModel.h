#pragma once

#include "SalesProfitModel.h"

// The gross profit of each day of a range: the day's sales (less their
// returns), the goods' cost at purchase rate, the profit and its
// percentage of the cost.
class GrossProfitReportModel : public SalesProfitModel
{
    Q_OBJECT

public:
    enum Column { DATE, DAY, SALES_AMOUNT, COST, GROSS_PROFIT, PROFIT_PERCENT, COLUMN_COUNT };

    explicit GrossProfitReportModel(QObject *parent = nullptr);

protected:
    bool loadRows() override;
    QString displayText(int row, int column) const override;
};
