/*
 * Maps a report kind string to what its printout needs: a title, the table's headings and pixel
 * widths, and the block that follows the table. columns() picks the heading list for the kind and
 * passes it to layOut. layOut gives the serial column 5% of the table, gives each heading with a
 * share that fraction, and splits what is left equally among the headings whose share is 0.
 * blockOf uses title() to tell a known kind from an unknown one, so a kind missing from the title
 * table gets Block::None.
 */
#include "ReportLayout.h"

#include <QHash>

namespace ReportLayout {

QString title(const QString &kind)
{
    // Built once, on the first call. value() returns an empty QString for a kind not in the table,
    // and blockOf reads that as "not a report kind".
    static const QHash<QString, QString> titles = {
        {QStringLiteral("PurchaseReport"), QStringLiteral("Purchase Report")},
        {QStringLiteral("SaleReport"), QStringLiteral("Sale Report")},
        {QStringLiteral("AccountTransaction"), QStringLiteral("Transaction Report")},
        {QStringLiteral("StockTransaction"), QStringLiteral("Stock Transaction Report")},
        {QStringLiteral("ItemStockDetail"), QStringLiteral("Item Stocks Record")},
        {QStringLiteral("SaleSummaryReport"), QStringLiteral("Sale Summary Report")},
        {QStringLiteral("SalesBookReport"), QStringLiteral("Sale Book Report")},
        {QStringLiteral("GrossProfitReport"), QStringLiteral("Gross Profit Report")},
        {QStringLiteral("VoucherPayment"), QStringLiteral("Payment Voucher")},
        {QStringLiteral("VoucherReceipt"), QStringLiteral("Receipt Voucher")},
        {QStringLiteral("StockIssue"), QStringLiteral("Stock Issue Report")},
        {QStringLiteral("StockRecipient"), QStringLiteral("Stock Recipient Report")},
    };
    return titles.value(kind);
}

bool isVoucher(const QString &kind)
{
    // Both voucher kinds share one column layout and the Voucher block.
    return kind == QLatin1String("VoucherPayment") || kind == QLatin1String("VoucherReceipt");
}

namespace {

// A fixed heading takes a share of the table; the rest of the table is
// shared equally by the others.
struct Heading
{
    const char *text;
    double share; // 0: an equal part of the rest
};

Columns layOut(int tableWidth, std::initializer_list<Heading> headings)
{
    Columns columns;
    // SN is always 5% of the table, truncated toward zero; a 1000-pixel table gives 50.
    const int serial = int(tableWidth * 0.05);
    int fixed = serial;
    int shared = 0;
    // The first pass adds up the fixed widths, each truncated on its own, and counts the headings
    // that split the remainder.
    for (const Heading &h : headings) {
        if (h.share > 0)
            fixed += int(tableWidth * h.share);
        else
            ++shared;
    }
    // Integer division drops the remainder, so the widths can add up to a few pixels less than the
    // table. Example: PurchaseReport at 1000 pixels fixes 50+115+100+140+50+285+60+105 = 905,
    // leaving 95 for COMPANY. When no heading shares, rest is 0.
    const int rest = shared > 0 ? (tableWidth - fixed) / shared : 0;
    // SN heads the first column of every layout, ahead of the kind's own headings.
    columns.headers << QStringLiteral("SN");
    columns.widths << serial;
    for (const Heading &h : headings) {
        columns.headers << QString::fromLatin1(h.text);
        // Each fixed width is computed the same way as in the first pass, so together they match
        // fixed.
        columns.widths << (h.share > 0 ? int(tableWidth * h.share) : rest);
    }
    return columns;
}

} // namespace

Columns columns(const QString &kind, int tableWidth)
{
    const int w = tableWidth;
    // The party column holds a 25-character name on one line, the date and
    // a 9-figure amount theirs; item and company names take two lines.
    if (kind == QLatin1String("PurchaseReport"))
        return layOut(w, {{"DATE", 0.115},
                          {"BILL NO", 0.10},
                          {"ITEM", 0.14},
                          {"QTY", 0.05},
                          {"COMPANY", 0},
                          {"SUPPLIER NAME", 0.285},
                          {"DISC%", 0.06},
                          {"AMT", 0.105}});
    if (kind == QLatin1String("SaleReport"))
        return layOut(w, {{"DATE", 0.115},
                          {"BILL NO", 0.10},
                          {"ITEM", 0.14},
                          {"QTY", 0.05},
                          {"COMPANY", 0},
                          {"BUYER", 0.285},
                          {"DISC%", 0.06},
                          {"AMT", 0.105}});
    // Every heading shares here: at 1000 pixels, the 950 left after SN split six ways gives 158
    // each.
    if (kind == QLatin1String("GrossProfitReport"))
        return layOut(w, {{"DATE", 0},
                          {"DAY", 0},
                          {"SALES AMOUNT", 0},
                          {"COST", 0},
                          {"GROSS PROFIT", 0},
                          {"PROFIT%", 0}});
    if (kind == QLatin1String("SalesBookReport"))
        return layOut(w, {{"DATE", 0},
                          {"BILL", 0},
                          {"PARTY NAME", 0},
                          {"BILL VALUE", 0},
                          {"COST", 0},
                          {"GROSS PROFIT", 0},
                          {"PROFIT%", 0}});
    // At 1000 pixels, SN and PRODUCT fix 330, and the other five columns get 134 each.
    if (kind == QLatin1String("SaleSummaryReport"))
        return layOut(w, {{"PRODUCT", 0.28},
                          {"QTY", 0},
                          {"AMOUNT", 0},
                          {"COST", 0},
                          {"GROSS PROFIT", 0},
                          {"PROFIT%", 0}});
    // At 1000 pixels, SN and LEDGER NAME fix 330, and BALANCE, DEBIT and CREDIT get 223 each.
    if (isVoucher(kind))
        return layOut(w, {{"LEDGER NAME", 0.28}, {"BALANCE", 0}, {"DEBIT", 0}, {"CREDIT", 0}});
    if (kind == QLatin1String("AccountTransaction"))
        return layOut(w, {{"BILL NO", 0.15},
                          {"DATE", 0.11},
                          {"AGAINST", 0.15},
                          {"TYPE", 0.12},
                          {"CREDIT", 0},
                          {"DEBIT", 0},
                          {"BALANCE", 0}});
    if (kind == QLatin1String("StockIssue") || kind == QLatin1String("StockRecipient"))
        return layOut(w, {{"PRODUCT", 0.30}, {"MRP", 0}, {"QTY", 0}, {"RATE", 0}, {"AMOUNT", 0}});
    if (kind == QLatin1String("StockTransaction"))
        return layOut(w, {{"BILL NO", 0.15},
                          {"DATE", 0.11},
                          {"LEDGER", 0.15},
                          {"RECEIVE", 0},
                          {"ISSUE", 0},
                          {"BALANCE", 0}});
    // At 1000 pixels, SN, PRODUCT and UNIT fix 700, and STOCK and VALUE get 150 each.
    if (kind == QLatin1String("ItemStockDetail"))
        return layOut(w, {{"PRODUCT", 0.50}, {"UNIT", 0.15}, {"STOCK", 0}, {"VALUE", 0}});
    // An unknown kind gets no headers and no widths.
    return Columns();
}

Block blockOf(const QString &kind)
{
    // The two stock kinds have titles but print no block, so they are tested before the title
    // check.
    if (kind == QLatin1String("StockTransaction") || kind == QLatin1String("ItemStockDetail"))
        return Block::None;
    if (kind == QLatin1String("AccountTransaction"))
        return Block::Balance;
    if (isVoucher(kind))
        return Block::Voucher;
    // Any other titled kind gets the amount block; an unknown kind gets none.
    if (title(kind).isEmpty())
        return Block::None;
    return Block::Amount;
}

} // namespace ReportLayout
