/*
 * Daily gross-profit table built on SalesProfitModel. The constructor names six columns, each with
 * a flag: false for date and day, true for the four figures. loadRows reads the range's daily
 * sales, and displayText formats one cell per column.
 */
#include "GrossProfitReportModel.h"

#include "DBStockTransaction.h"


GrossProfitReportModel::GrossProfitReportModel(QObject *parent)
    : SalesProfitModel({{"Date", false},
                        {"Day", false},
                        {"Sales Amount", true},
                        {"Cost", true},
                        {"Gross Profit", true},
                        {"Profit %", true}},
                       parent)
{
}

bool GrossProfitReportModel::loadRows()
{
    const ReportFigures::Range days = range();
    bool read = false;
    const QList<SalesProfitDelegate> rows =
        DBStockTransaction::instance()->dailySales(false, days.start, days.end, &read);
    // A failed read stores no rows rather than a partial list.
    setRows(read ? rows : QList<SalesProfitDelegate>());
    return read;
}

QString GrossProfitReportModel::displayText(int row, int column) const
{
    using namespace ReportFigures;
    const SalesProfitDelegate &r = rows().at(row);
    switch (column) {
    case DATE: return dateText(r.TRANSACTION_DATE);
    case DAY: return dayName(r.TRANSACTION_DATE);
    case SALES_AMOUNT: return amount(r.SALES_AMOUNT);
    // The cost is shown negated, while the profit percentage takes the stored, unnegated cost as
    // its base.
    case COST: return amount(-r.COST);
    case GROSS_PROFIT: return amount(r.GROSS_PROFIT);
    case PROFIT_PERCENT: return percentage(r.GROSS_PROFIT, r.COST);
    default: return QString();
    }
}
