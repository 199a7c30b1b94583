#include "ProfitSummaryPanel.h"

#include "Label.h"

ProfitSummaryPanel::ProfitSummaryPanel(QWidget *parent)
    : SummaryPanel(QStringLiteral("summaryWidget"), parent)
{
    m_billTotal = addFigure(tr("Bill Total :"), 0, 2, QStringLiteral("billTotalValue"));
    m_cost = addFigure(tr("Cost :"), 0, 4, QStringLiteral("costValue"));
    m_profit = addFigure(tr("Profit :"), 0, 6, QStringLiteral("profitValue"));
    m_percentage = addFigure(tr("% :"), 1, 6, QStringLiteral("percentageValue"));
}

void ProfitSummaryPanel::showTotals(const SalesProfitModel::Totals &totals)
{
    m_billTotal->setText(ReportFigures::amount(totals.sales()));
    m_cost->setText(ReportFigures::amount(totals.cost()));
    m_profit->setText(ReportFigures::amount(totals.profit()));
    m_percentage->setText(totals.percentage());
}
