/*
 * A fixed-height panel with an item group and a stock group of labels, filled by showLot from one
 * stock lot record. The constructor lays out the fields, gives each value label an object name and
 * right-aligns the two value figures. showLot formats the rates as currency and shows the opening
 * and current quantities, each valued at the lot's purchase rate.
 */
#include "LotDetailsPanel.h"

#include "Label.h"
#include "StockFigures.h"

LotDetailsPanel::LotDetailsPanel(QWidget *parent)
    : DetailsPanel(parent)
{
    setFixedHeight(100);
    const int item = addGroup(QStringLiteral("Item details"), 0, 0, 3, 8);
    const int stock = addGroup(QStringLiteral("Stock details"), 0, 3, 1, 5);
    m_unit = addField(item, QStringLiteral("Unit:"), 0, 0);
    m_barcode = addField(item, QStringLiteral("Barcode:"), 0, 2);
    m_batch = addField(item, QStringLiteral("Batch No:"), 0, 4);
    m_mrp = addField(item, QStringLiteral("MRP:"), 1, 0);
    m_purchaseRate = addField(item, QStringLiteral("Pur Rate:"), 1, 2);
    m_saleRate = addField(item, QStringLiteral("Sale Rate:"), 1, 4);
    m_opening = addField(stock, QStringLiteral("Opening:"), 0, 0);
    m_openingValue = addField(stock, QStringLiteral("Value:"), 0, 2, 1, true);
    m_current = addField(stock, QStringLiteral("Current:"), 1, 0);
    m_currentValue = addField(stock, QStringLiteral("Value:"), 1, 2, 1, true);
    // Each value label gets an object name, by which findChild() or a style sheet can reach it.
    const QList<QPair<Label *, const char *>> names = {
        {m_unit, "unitValue"},       {m_barcode, "barcodeValue"},      {m_batch, "batchValue"},
        {m_mrp, "mrpValue"},         {m_purchaseRate, "purRateValue"}, {m_saleRate, "saleRateValue"},
        {m_opening, "openingValue"}, {m_openingValue, "openingWorth"}, {m_current, "currentValue"},
        {m_currentValue, "currentWorth"}};
    for (const auto &named : names)
        named.first->setObjectName(QString::fromLatin1(named.second));
    for (Label *value : {m_openingValue, m_currentValue})
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void LotDetailsPanel::showLot(const QString &unitName, const ItemStockDelegate &lot, qint64 currentChange)
{
    using namespace StockFigures;
    m_unit->setText(unitName);
    m_barcode->setText(lot.BARCODE);
    m_batch->setText(lot.BATCH_NO);
    m_mrp->setText(currency(lot.MRP));
    m_purchaseRate->setText(currency(lot.PURCHASE_RATE));
    m_saleRate->setText(currency(lot.SALE_RATE));
    // An empty opening-stock text shows as "0".
    m_opening->setText(lot.OPENING_STOCK.isEmpty() ? QStringLiteral("0") : lot.OPENING_STOCK);
    // currentChange is passed to currentFigure together with the stored balance stock.
    m_current->setText(currentFigure(lot.BALANCE_STOCK, currentChange));
    // Both values use the purchase rate: the whole quantity is valued in paise and then formatted
    // as currency.
    m_openingValue->setText(currencyOfPaise(valuePaise(wholeQuantity(lot.OPENING_STOCK), lot.PURCHASE_RATE)));
    m_currentValue->setText(currencyOfPaise(valuePaise(wholeQuantity(lot.BALANCE_STOCK), lot.PURCHASE_RATE)));
}
