#pragma once

#include "ReportModel.h"
#include "ReportRecords.h"

#include <QList>

// The rows of the sales reports (gross profit by day, sales summary by day
// and item, sales book by bill): sale lines netted against their returns,
// and their sums to the paisa. Each row's cost is shown with the sign of
// its value (a return's negative), so the column adds up to cost().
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
        // The cost of what left, as the rows show it: positive for sales,
        // returns netted against them (negative when returns outweigh them).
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
