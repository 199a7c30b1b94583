#pragma once

#include "SalesProfitModel.h"
#include "SummaryPanel.h"

class Label;

// The totals under the gross profit report and the sales book: bill total,
// cost, profit and the profit's percentage of the cost.
class ProfitSummaryPanel : public SummaryPanel
{
    Q_OBJECT

public:
    explicit ProfitSummaryPanel(QWidget *parent = nullptr);

    // read false: the rows could not be read, no figure is shown.
    void showTotals(const SalesProfitModel::Totals &totals, bool read);

private:
    Label *m_billTotal = nullptr;
    Label *m_cost = nullptr;
    Label *m_profit = nullptr;
    Label *m_percentage = nullptr;
};
