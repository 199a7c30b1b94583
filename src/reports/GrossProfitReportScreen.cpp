/*
 * Report screen built on ReportFrame: one row per day of the range, with a totals panel below. The
 * constructor runs setupFrame before updateSummary, because updateSummary dereferences m_model and
 * m_panel, which only createModel and createPanel set. Enter on a row opens that day's sales
 * summary, and a save there reloads this screen too.
 */
#include "GrossProfitReportScreen.h"

#include "Constants.h"
#include "GrossProfitReportModel.h"
#include "ProfitSummaryPanel.h"
#include "SalesSummaryScreen.h"

GrossProfitReportScreen::GrossProfitReportScreen(const QDateTime &from, const QDateTime &to, QWidget *parent)
    : ReportFrame(from, to, parent)
{
    setupFrame(tr("GROSS PROFIT"));
    updateSummary();
}

ReportModel *GrossProfitReportScreen::createModel()
{
    m_model = new GrossProfitReportModel(this);
    return m_model;
}

GrossProfitReportModel *GrossProfitReportScreen::model() const
{
    return m_model;
}

QString GrossProfitReportScreen::boxTitle() const
{
    return tr("GROSS PROFIT REPORT");
}

QWidget *GrossProfitReportScreen::createPanel()
{
    m_panel = new ProfitSummaryPanel;
    return m_panel;
}

QList<double> GrossProfitReportScreen::columnShares() const
{
    // Six shares for the six model columns, adding up to 1.
    return {0.1, 0.1, 0.2, 0.2, 0.2, 0.2};
}

void GrossProfitReportScreen::updateSummary()
{
    m_panel->showTotals(m_model->totals(), m_model->isRead());
}

void GrossProfitReportScreen::slotTableModified()
{
    // The rows are reloaded first, so the panel then totals the new rows.
    reloadRows();
    updateSummary();
}

void GrossProfitReportScreen::onEnterKey()
{
    const int row = currentRow();
    // A negative row means no row is selected, so nothing opens.
    if (row < 0)
        return;
    const QDate day = m_model->rows().at(row).TRANSACTION_DATE;
    // The summary covers the whole selected day and is parented to this screen.
    auto *summary = new SalesSummaryScreen(ReportFigures::dayStart(day), ReportFigures::dayEnd(day), this);
    connect(summary, &SalesSummaryScreen::signalSalesModified, this, &GrossProfitReportScreen::slotTableModified);
    summary->show();
}

QString GrossProfitReportScreen::printKind() const
{
    return PrintKind::GROSS_PROFIT_REPORT;
}

double GrossProfitReportScreen::printTotal() const
{
    // The printed total is the sales total of the range.
    return m_model->totals().sales();
}
