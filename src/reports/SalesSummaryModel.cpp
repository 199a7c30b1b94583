/*
 * Fills the sales summary table from the store's daily sales for the model's range and turns each
 * row into its column text. The base class keeps and sums the rows.
 */
#include "SalesSummaryModel.h"

#include "DBStockTransaction.h"


SalesSummaryModel::SalesSummaryModel(QObject *parent)
    : SalesProfitModel({{"Product", false},
                        {"Qty.", false},
                        {"Amount", false},
                        {"Cost", false},
                        {"Gross Profit", true},
                        {"Profit", true}},
                       parent)
{
}

bool SalesSummaryModel::loadRows()
{
    const ReportFigures::Range days = range();
    bool read = false;
    const QList<SalesProfitDelegate> rows =
        DBStockTransaction::instance()->dailySales(true, days.start, days.end, &read);
    // A failed read leaves an empty table, never part of one, and the flag is returned to the
    // caller.
    setRows(read ? rows : QList<SalesProfitDelegate>());
    return read;
}

QString SalesSummaryModel::displayText(int row, int column) const
{
    using namespace ReportFigures;
    const SalesProfitDelegate &r = rows().at(row);
    switch (column) {
    case PRODUCT: return r.ITEM_NAME;
    // Sales carry negative counts, so the absolute value shows the pieces as a plain count.
    case QUANTITY: return absoluteQuantity(r.STOCK_COUNT);
    case AMOUNT: return amount(r.SALES_AMOUNT);
    // The cost is negated, as in the sales book, so it shows with the sign of the amount.
    case COST: return amount(-r.COST);
    case GROSS_PROFIT: return amount(r.GROSS_PROFIT);
    case PROFIT_PERCENT: return percentage(r.GROSS_PROFIT, r.COST);
    default: return QString();
    }
}
