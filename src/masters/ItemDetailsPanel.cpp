/*
 * Shows one item's master data and stock figures as captioned labels in two groups of a
 * DetailsPanel. The constructor lays out the labels once; showItem fills them from an
 * ItemDelegate, from totals passed by the caller, and from the item's lots read through
 * DBProducts. When that read fails, showLotsNotRead marks the lot-based labels, and
 * m_lotsReadFailed keeps the failure from being reported again until a read succeeds.
 */
#include "ItemDetailsPanel.h"

#include "DBProducts.h"
#include "Label.h"
#include "ReadFailure.h"
#include "StockFigures.h"
#include "StockValue.h"

#include <QDateTime>

ItemDetailsPanel::ItemDetailsPanel(bool expiryShown, QWidget *parent)
    : DetailsPanel(parent)
{
    const int item = addGroup(QStringLiteral("Item details"), 0, 0, 3, 3);
    const int stock = addGroup(QStringLiteral("Stock details"), 0, 3, 1, 1);
    m_item = addField(item, QStringLiteral("Item:"), 0, 0, 5);
    m_company = addField(item, QStringLiteral("Company:"), 1, 0, 4);
    m_category = addField(item, QStringLiteral("Category:"), 1, 8);
    m_hsn = addField(item, QStringLiteral("HSN/SAC:"), 2, 0);
    m_unit = addField(item, QStringLiteral("Unit:"), 2, 2);
    m_barcode = addField(item, QStringLiteral("Barcode:"), 2, 4);
    m_batch = addField(item, QStringLiteral("Batch No:"), 2, 6);
    m_rack = addField(item, QStringLiteral("Rack No:"), 2, 8);
    m_mrp = addField(item, QStringLiteral("MRP:"), 3, 0);
    m_purchaseRate = addField(item, QStringLiteral("Pur Rate:"), 3, 2);
    m_saleRate = addField(item, QStringLiteral("Sale Rate:"), 3, 4);
    // Without expiryShown no Expiry label is made, and later code tests m_expiry before using it.
    if (expiryShown)
        m_expiry = addField(item, QStringLiteral("Expiry:"), 3, 6);
    m_status = addField(item, QStringLiteral("Status:"), 3, 8);
    m_opening = addField(stock, QStringLiteral("Opening:"), 0, 0);
    m_openingValue = addField(stock, QStringLiteral("Value:"), 0, 2, 1, true);
    m_current = addField(stock, QStringLiteral("Current:"), 1, 0);
    m_currentValue = addField(stock, QStringLiteral("Value:"), 1, 2, 1, true);
    addLine(stock, 2, 4);
    m_totalStock = addField(stock, QStringLiteral("Total Stock:"), 3, 0);
    m_totalValue = addField(stock, QStringLiteral("Value:"), 3, 2, 1, true);

    // Object names let each value label be looked up by name; a missing expiry label is skipped in
    // the loop below.
    const QList<QPair<Label *, const char *>> names = {
        {m_item, "itemValue"},           {m_company, "companyValue"},      {m_category, "categoryValue"},
        {m_hsn, "hsnValue"},             {m_unit, "unitValue"},            {m_barcode, "barcodeValue"},
        {m_batch, "batchValue"},         {m_rack, "rackValue"},            {m_mrp, "mrpValue"},
        {m_purchaseRate, "purRateValue"}, {m_saleRate, "saleRateValue"},   {m_expiry, "expiryValue"},
        {m_status, "statusValue"},       {m_opening, "openingValue"},      {m_openingValue, "openingWorth"},
        {m_current, "currentValue"},     {m_currentValue, "currentWorth"}, {m_totalStock, "totalStockValue"},
        {m_totalValue, "totalWorth"}};
    for (const auto &named : names) {
        if (named.first)
            named.first->setObjectName(QString::fromLatin1(named.second));
    }
    for (Label *value : {m_openingValue, m_currentValue, m_totalValue})
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void ItemDetailsPanel::showItem(const ItemDelegate &item, qint64 currentChange, qint64 totalStock,
                                qint64 totalStockPaise)
{
    using namespace StockFigures;
    m_item->setText(item.ITEM_NAME);
    m_company->setText(item.COMPANY_NAME);
    m_category->setText(item.CATEGORY_NAME);
    m_hsn->setText(item.HSN_CODE);
    m_unit->setText(item.UNIT_NAME);
    m_rack->setText(item.RACK_NUMBER);
    m_mrp->setText(currency(item.MRP));
    m_purchaseRate->setText(currency(item.PURCHASE_RATE));
    m_saleRate->setText(currency(item.SALE_RATE));
    m_status->setText(item.STATUS ? QStringLiteral("ACTIVE") : QStringLiteral("DISCONTINUED"));
    m_opening->setText(item.OPENING_STOCK.isEmpty() ? QStringLiteral("0") : item.OPENING_STOCK);
    m_current->setText(currentFigure(item.BALANCE_STOCK, currentChange));

    // Every lot, whatever the list's stock condition.
    bool lotsRead = false;
    // lotsRead stays false unless the call reports a successful read, so a failed read goes to
    // showLotsNotRead.
    const QList<ItemStockDelegate> lots = DBProducts::instance()->itemStocks(item.ID, QString(), true, &lotsRead);
    // The totals come from the caller and are shown before the lot check, so they are current even
    // when the lots can't be read.
    m_totalStock->setText(QString::number(totalStock));
    m_totalValue->setText(currencyOfPaise(totalStockPaise));
    if (!lotsRead) {
        showLotsNotRead(item);
        return;
    }
    // A successful read clears the flag, so a later failure is reported again.
    m_lotsReadFailed = false;
    qint64 openingWorth = 0;
    for (const ItemStockDelegate &lot : lots) {
        const qint64 opening = wholeQuantity(lot.OPENING_STOCK);
        // Only lots with a positive opening quantity add to the opening worth, in paise; a lot
        // with opening 0 or less adds nothing.
        if (opening > 0)
            openingWorth += valuePaise(opening, lot.PURCHASE_RATE);
    }
    m_openingValue->setText(currencyOfPaise(openingWorth));
    m_currentValue->setText(currencyOfPaise(StockValue::ofLots(lots)));
    // value(0) gives a default-constructed lot when the item has none, instead of indexing past
    // the list.
    const ItemStockDelegate first = lots.value(0);
    m_barcode->setText(first.BARCODE);
    m_batch->setText(first.BATCH_NO);
    if (m_expiry)
        m_expiry->setText(first.EXPIRY_DATE > 0
                              ? QDateTime::fromMSecsSinceEpoch(first.EXPIRY_DATE).toString(QStringLiteral("dd/MM/yyyy"))
                              : QString());
}

// What the item's lots give (their worth, the first lot's barcode, batch and
// expiry) is not shown from a read that failed. The operator is told once,
// not again for every row the cursor passes while the lots stay unreadable.
void ItemDetailsPanel::showLotsNotRead(const ItemDelegate &item)
{
    for (Label *label : {m_openingValue, m_currentValue, m_barcode, m_batch, m_expiry}) {
        // m_expiry is null when the panel has no expiry field.
        if (label)
            label->setText(ReadFailure::NOT_READ);
    }
    if (!m_lotsReadFailed)
        ReadFailure::report(QStringLiteral("the lots of ") + item.ITEM_NAME, window());
    // Set after the check, so only the first failure in a run of failed reads is reported.
    m_lotsReadFailed = true;
}
