#pragma once

#include "SalesProfitModel.h"

// The sale bills of a range, one row per bill number (returns are bills of
// their own): date, bill, party, value, cost at purchase rate, gross
// profit and its percentage of the cost.
class SalesBookModel : public SalesProfitModel
{
    Q_OBJECT

public:
    enum Column { DATE, BILL, PARTY_NAME, BILL_VALUE, COST, GROSS_PROFIT, PROFIT_PERCENT, COLUMN_COUNT };

    explicit SalesBookModel(QObject *parent = nullptr);

protected:
    bool loadRows() override;
    QString displayText(int row, int column) const override;
};
