/*
 * Fills the sales book's table with the per-bill sales that the stock transaction store returns
 * for the model's range, and turns each row's fields into its column text. The shared base class
 * keeps the rows and sums them.
 */
#include "SalesBookModel.h"

#include "DBStockTransaction.h"


SalesBookModel::SalesBookModel(QObject *parent)
    : SalesProfitModel({{"Date", false},
                        {"Bill", false},
                        {"Party Name", false},
                        {"Bill Value", true},
                        {"Cost", true},
                        {"Gross Profit", true},
                        {"Profit %", true}},
                       parent)
{
}

bool SalesBookModel::loadRows()
{
    const ReportFigures::Range days = range();
    bool read = false;
    const QList<SalesProfitDelegate> rows = DBStockTransaction::instance()->salesByBill(days.start, days.end, &read);
    // A failed read leaves no rows, so neither the table nor the totals show part of a reading or
    // an earlier one. The flag goes back to the caller.
    setRows(read ? rows : QList<SalesProfitDelegate>());
    return read;
}

QString SalesBookModel::displayText(int row, int column) const
{
    using namespace ReportFigures;
    const SalesProfitDelegate &r = rows().at(row);
    switch (column) {
    // Each case turns one record field into text. Money columns go through ReportFigures::amount,
    // and the date through localDate.
    case DATE: return localDate(r.TIMESTAMP);
    case BILL: return r.ENTRY_NO;
    case PARTY_NAME: return r.LEDGER_NAME;
    case BILL_VALUE: return amount(r.SALES_AMOUNT);
    // Stored costs are negative for sales: a return's cost shows negative,
    // as its bill value does, so that the column adds up to its total.
    case COST: return amount(-r.COST);
    case GROSS_PROFIT: return amount(r.GROSS_PROFIT);
    case PROFIT_PERCENT: return percentage(r.GROSS_PROFIT, r.COST);
    default: return QString();
    }
}
