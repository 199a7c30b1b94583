#pragma once

#include "ReportFrame.h"

class ProfitSummaryPanel;
class SalesBookModel;

// "SALES BOOK": the sale bills of a range, one row per bill, with the
// range's value, cost, profit and percentage below. Enter opens the bill
// (a sale or a sale return) in its modify screen; a change saved there
// reloads this screen and is passed on upward.
class SalesBookScreen : public ReportFrame
{
    Q_OBJECT

public:
    SalesBookScreen(const QDateTime &from, const QDateTime &to, QWidget *parent);

    SalesBookModel *model() const;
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
    SalesBookModel *m_model = nullptr;
    ProfitSummaryPanel *m_panel = nullptr;
};
