/*
 * Builds the four labelled figures of a profit summary and fills them from a totals record, or
 * shows every figure as not read when the rows could not be read.
 */
#include "ProfitSummaryPanel.h"

#include "Label.h"
#include "Money.h"

ProfitSummaryPanel::ProfitSummaryPanel(QWidget *parent)
    : SummaryPanel(QStringLiteral("summaryWidget"), parent)
{
    m_billTotal = addFigure(tr("Bill Total :"), 0, 2, QStringLiteral("billTotalValue"));
    m_cost = addFigure(tr("Cost :"), 0, 4, QStringLiteral("costValue"));
    m_profit = addFigure(tr("Profit :"), 0, 6, QStringLiteral("profitValue"));
    m_percentage = addFigure(tr("% :"), 1, 6, QStringLiteral("percentageValue"));
}

void ProfitSummaryPanel::showTotals(const SalesProfitModel::Totals &totals, bool read)
{
    // Returns before any label is set, so no stale figure from an earlier read stays beside the
    // "not read" state.
    if (!read) {
        showNotRead();
        return;
    }
    m_billTotal->setText(Money::toDisplay(totals.sales()));
    m_cost->setText(Money::toDisplay(totals.cost()));
    m_profit->setText(Money::toDisplay(totals.profit()));
    // The percentage comes from the totals already as text, so it is set as it is, not passed
    // through Money.
    m_percentage->setText(totals.percentage());
}
