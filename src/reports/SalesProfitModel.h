#pragma once

#include "ReportModel.h"
#include "ReportRecords.h"

#include <QList>

// The rows of the sales reports (gross profit by day, sales summary by day
// and item, sales book by bill): sale lines netted against their returns,
// and their sums to the paisa.
class SalesProfitModel : public ReportModel
{
    Q_OBJECT

public:
    // Sums over every row; cost keeps its sign (negative for sales).
    struct Totals
    {
        qint64 salesPaise = 0;
        qint64 costPaise = 0;
        qint64 profitPaise = 0;
        // Pieces that left (sales less returns, free included) and the free
        // ones among them.
        qint64 quantity = 0;
        qint64 freeQuantity = 0;

        double sales() const;
        // The absolute value of the signed sum: returns net against sales.
        double cost() const;
        double profit() const;
        QString percentage() const;
    };

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    // A copy of the row; an empty record for an invalid index.
    SalesProfitDelegate rowAt(const QModelIndex &index) const;
    const QList<SalesProfitDelegate> &rows() const;
    Totals totals() const;

protected:
    SalesProfitModel(const QList<ColumnSpec> &columns, QObject *parent);

    void setRows(const QList<SalesProfitDelegate> &rows);

private:
    QList<SalesProfitDelegate> m_rows;
};
