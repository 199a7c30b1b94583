/*
 * Builds the summary panel under the ledger as two boxes of caption and value label pairs, and
 * fills it from a StockTransactionModel. showRow takes the rates from the current row's lot, and
 * the counts and values from the item, lots and sums the model read at its reload, so the panel
 * reads nothing from the database itself. clearQuantities and showNotRead are the alternatives for
 * an empty ledger and a failed one. The value labels are public fields.
 */
#include "StockLedgerPanel.h"

#include "Label.h"
#include "Money.h"
#include "ReadFailure.h"
#include "ReportFigures.h"
#include "StockTransactionModel.h"

#include <QGridLayout>
#include <QGroupBox>

StockLedgerPanel::StockLedgerPanel(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("wrapper"));
    // Without WA_StyledBackground, a plain QWidget subclass does not paint the stylesheet's
    // background and border.
    setAttribute(Qt::WA_StyledBackground);
    // The #wrapper selector matches only this widget's object name, so the colour and border are
    // not passed on to the child labels.
    setStyleSheet(QStringLiteral("QWidget#wrapper {background-color: #fffdaf; border: 1px solid grey;}"));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(5, 5, 5, 5);

    auto *rates = new QGroupBox;
    auto *ratesGrid = new QGridLayout(rates);
    purchaseRate = addField(ratesGrid, tr("Pur Rate:"), 0, 0, QStringLiteral("purRateValue"));
    cost = addField(ratesGrid, tr("Cost:"), 1, 0, QStringLiteral("costValue"));
    mrp = addField(ratesGrid, tr("MRP:"), 2, 0, QStringLiteral("mrpValue"));
    saleRate = addField(ratesGrid, tr("Sale Rate:"), 3, 0, QStringLiteral("saleRateValue"));

    auto *stock = new QGroupBox;
    auto *stockGrid = new QGridLayout(stock);
    openingStock = addField(stockGrid, tr("Opening stock:"), 0, 0, QStringLiteral("openingStockValue"));
    sales = addField(stockGrid, tr("Sales:"), 1, 0, QStringLiteral("salesValue"));
    purchase = addField(stockGrid, tr("Purchase:"), 2, 0, QStringLiteral("purchaseValue"));
    balance = addField(stockGrid, tr("Balance:"), 3, 0, QStringLiteral("balanceValue"));
    openingValue = addField(stockGrid, tr("Opening value:"), 0, 2, QStringLiteral("openingWorth"));
    saleValue = addField(stockGrid, tr("Sale value:"), 1, 2, QStringLiteral("saleWorth"));
    purchaseValue = addField(stockGrid, tr("Purchase value:"), 2, 2, QStringLiteral("purchaseWorth"));
    valueOfGoods = addField(stockGrid, tr("Value of goods:"), 3, 2, QStringLiteral("goodsWorth"));
    // The money values align right so their digits line up.
    for (Label *value : {openingValue, saleValue, purchaseValue, valueOfGoods})
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    grid->addWidget(rates, 0, 0);
    grid->addWidget(stock, 0, 2);
    grid->setColumnStretch(0, 1);
    // The stock box gets three times the rates box's spare width. Column 1 holds nothing and stays
    // a gap.
    grid->setColumnStretch(2, 3);
}

Label *StockLedgerPanel::addField(QGridLayout *grid, const QString &caption, int row, int column,
                                  const QString &name)
{
    // The caption goes in the given column and its value in the next one, so each field takes two
    // grid columns. That is why the stock box's second set starts at column 2.
    grid->addWidget(new Label(caption, 18, false, true), row, column);
    auto *value = new Label(18, false, false);
    value->setObjectName(name);
    grid->addWidget(value, row, column + 1);
    return value;
}

void StockLedgerPanel::clearQuantities()
{
    // The four value labels are not in this list, so they keep their last text.
    for (Label *label : {purchaseRate, cost, mrp, saleRate, openingStock, sales, purchase, balance})
        label->clear();
}

void StockLedgerPanel::showNotRead()
{
    for (Label *label : {purchaseRate, cost, mrp, saleRate, openingStock, sales, purchase, balance, openingValue,
                         saleValue, purchaseValue, valueOfGoods})
        label->setText(ReadFailure::NOT_READ);
}

void StockLedgerPanel::showRow(const StockTransactionModel &model, const StockTransactionDelegate &row)
{
    const ItemStockDelegate lot = model.lot(row.STOCK_ID);
    const ItemDelegate &item = model.item();
    // A row without a lot leaves the rates empty.
    purchaseRate->setText(Money::displayText(lot.PURCHASE_RATE));
    // Both Pur Rate and Cost show the lot's purchase rate.
    cost->setText(Money::displayText(lot.PURCHASE_RATE));
    mrp->setText(Money::displayText(lot.MRP));
    saleRate->setText(Money::displayText(lot.SALE_RATE));
    // Opening and balance come from the stored item, not from the rows shown, so a search leaves
    // them unchanged. Sales and purchase are summed over the shown rows, so a search changes them.
    openingStock->setText(item.OPENING_STOCK);
    balance->setText(item.BALANCE_STOCK);
    sales->setText(QString::number(model.saleQuantity()));
    purchase->setText(QString::number(model.purchaseQuantity()));
    saleValue->setText(Money::toDisplay(model.saleValue()));
    purchaseValue->setText(Money::toDisplay(model.purchaseValue()));

    // Both values run over all of the item's lots at each lot's own purchase rate, kept in paise
    // so that rounding can't build up. A lot at rate 1250 paise with 4 pieces left adds 5000
    // paise.
    qint64 goodsPaise = 0;
    qint64 openingPaise = 0;
    for (const ItemStockDelegate &each : model.lots()) {
        const qint64 rate = Money::parsePaise(each.PURCHASE_RATE);
        goodsPaise += rate * ReportFigures::wholeQuantity(each.BALANCE_STOCK);
        openingPaise += rate * ReportFigures::wholeQuantity(each.OPENING_STOCK);
    }
    valueOfGoods->setText(Money::display(goodsPaise));
    openingValue->setText(Money::display(openingPaise));
}
