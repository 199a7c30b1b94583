#pragma once

#include "LedgerDelegate.h"
#include "ReportFrame.h"

class Label;
class PurchaseReportModel;

// The purchase report (mode 0, " PURCHASE REPORT") and the sale report
// (mode 1, " SALE REPORT"): every stock line of the range's purchases or
// sales with their returns, newest first, and the total below. Enter opens
// the line's bill in its modify screen; a change saved there reloads the
// report.
class ReportScreen : public ReportFrame
{
    Q_OBJECT

public:
    enum Mode { PurchaseMode = 0, SaleMode = 1 };

    // The ledger is kept, not used: the report lists every party.
    ReportScreen(int mode, const LedgerDelegate &ledger, const QDateTime &from, const QDateTime &to,
                 QWidget *parent);

    int mode() const;
    LedgerDelegate ledger() const;
    PurchaseReportModel *model() const;
    Label *totalLabel() const;

public slots:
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
    void setupFrame();
    // The total, or "Not read" when the lines could not be read.
    QString totalText() const;

    int m_mode;
    LedgerDelegate m_ledger;
    PurchaseReportModel *m_model = nullptr;
    Label *m_total = nullptr;
};
