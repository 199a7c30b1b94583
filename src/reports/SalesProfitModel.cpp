/*
 * Holds the rows shared by the sales report models and sums them. Subclasses load rows through
 * setRows, views read them through rowCount, rows and rowAt, and totals adds every row up in whole
 * paise so the sums don't drift as doubles would.
 */
#include "SalesProfitModel.h"

#include "Money.h"

SalesProfitModel::SalesProfitModel(const QList<ColumnSpec> &columns, QObject *parent)
    : ReportModel(columns, parent)
{
}

double SalesProfitModel::Totals::sales() const
{
    return salesPaise / 100.0;
}

double SalesProfitModel::Totals::cost() const
{
    // The stored sales cost is negative, so it is negated here. For example, a costPaise of -25000
    // gives 250.0.
    return -costPaise / 100.0;
}

double SalesProfitModel::Totals::profit() const
{
    return profitPaise / 100.0;
}

QString SalesProfitModel::Totals::percentage() const
{
    // Profit is measured against the positive cost(), not the stored negative sum.
    return ReportFigures::percentage(profit(), cost());
}

int SalesProfitModel::rowCount(const QModelIndex &parent) const
{
    // The table is flat: a valid parent index has no child rows.
    return parent.isValid() ? 0 : m_rows.size();
}

SalesProfitDelegate SalesProfitModel::rowAt(const QModelIndex &index) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_rows.size())
        return SalesProfitDelegate();
    return m_rows.at(index.row());
}

const QList<SalesProfitDelegate> &SalesProfitModel::rows() const
{
    return m_rows;
}

SalesProfitModel::Totals SalesProfitModel::totals() const
{
    Totals totals;
    for (const SalesProfitDelegate &row : m_rows) {
        totals.salesPaise += Money::toPaise(row.SALES_AMOUNT);
        totals.costPaise += Money::toPaise(row.COST);
        totals.profitPaise += Money::toPaise(row.GROSS_PROFIT);
        // Sold pieces carry negative counts, so subtracting them makes the pieces that left
        // positive. A sale of -3 and a return of +1 give a quantity of 2.
        totals.quantity -= ReportFigures::wholeQuantity(row.STOCK_COUNT);
        totals.freeQuantity += row.FREE_QUANTITY;
    }
    return totals;
}

void SalesProfitModel::setRows(const QList<SalesProfitDelegate> &rows)
{
    m_rows = rows;
}
