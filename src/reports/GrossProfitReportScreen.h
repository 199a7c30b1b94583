#pragma once

#include "ReportFrame.h"

class GrossProfitReportModel;
class ProfitSummaryPanel;

// "GROSS PROFIT": one row per day of sales with its amount, cost, gross
// profit and percentage, the range's totals below. The top of the sales
// drill-down: Enter on a day opens that day's sales summary, whose Enter
// opens the sales book, whose Enter opens the bill; a change saved at the
// bottom reloads every level still open.
class GrossProfitReportScreen : public ReportFrame
{
    Q_OBJECT

public:
    GrossProfitReportScreen(const QDateTime &from, const QDateTime &to, QWidget *parent);

    GrossProfitReportModel *model() const;
    void updateSummary();

private slots:
    void slotTableModified();

protected:
    void onEnterKey() override;
    ReportModel *createModel() override;
    QString boxTitle() const override;
    QWidget *createPanel() override;
    QList<double> columnShares() const override;
    QString printKind() const override;
    double printTotal() const override;

private:
    GrossProfitReportModel *m_model = nullptr;
    ProfitSummaryPanel *m_panel = nullptr;
};
