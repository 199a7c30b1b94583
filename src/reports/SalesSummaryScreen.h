#pragma once

#include "ReportFrame.h"

class Label;
class SummaryPanel;
class SalesSummaryModel;

// "SALES SUMMARY": the sales of a range item by item and day, with the
// range's amount, pieces, free pieces, charged pieces, cost and gross
// profit below. Enter opens the sales book of the same range; a change
// saved there reloads this screen and is passed on upward.
class SalesSummaryScreen : public ReportFrame
{
    Q_OBJECT

public:
    SalesSummaryScreen(const QDateTime &from, const QDateTime &to, QWidget *parent);

    SalesSummaryModel *model() const;
    void updateSummary();

signals:
    void signalSalesModified();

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
    SalesSummaryModel *m_model = nullptr;
    SummaryPanel *m_panel = nullptr;
    Label *m_total = nullptr;
    Label *m_quantity = nullptr;
    Label *m_free = nullptr;
    Label *m_net = nullptr;
    Label *m_cost = nullptr;
    Label *m_grossProfit = nullptr;
};
