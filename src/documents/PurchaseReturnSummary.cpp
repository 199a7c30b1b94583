/*
 * Builds the purchase return's figure panel as two flat boxes side by side. The left box holds the
 * current line's details on a four-column grid. The right box holds the return's figures on a
 * two-column grid. Each figure is a caption label and a value label made through FigurePanel and
 * keyed by its Figure. setFigure and figure write and read those value labels, and clearFigures
 * empties a chosen subset of them.
 */
#include "PurchaseReturnSummary.h"

#include "Label.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>

PurchaseReturnSummary::PurchaseReturnSummary(double scaleFactor, QWidget *parent)
    : FigurePanel(QStringLiteral("wrapper"), parent)
{
    auto *layout = new QHBoxLayout(this);
    // Margins, like the figure column's width, grow with the screen's scale factor.
    const int margin = int(5 * scaleFactor);
    layout->setContentsMargins(margin, margin, margin, margin);

    const auto value = [this](Figure figure, Qt::Alignment alignment) {
        return valueLabel(figure, caption(figure), alignment);
    };

    auto *itemBox = new QGroupBox;
    itemBox->setFlat(true);
    auto *itemGrid = new QGridLayout(itemBox);
    const QList<Figure> first = {Item, Batch, Expiry, Challan};
    for (int row = 0; row < first.size(); ++row) {
        itemGrid->addWidget(captionLabel(caption(first.at(row))), row, 0);
        itemGrid->addWidget(value(first.at(row), Qt::AlignLeft), row, 1);
    }
    // Stock and Date sit in columns 2 and 3 beside the first two rows, Item and Batch.
    const QList<Figure> second = {Stock, Date};
    for (int row = 0; row < second.size(); ++row) {
        itemGrid->addWidget(captionLabel(caption(second.at(row))), row, 2);
        itemGrid->addWidget(value(second.at(row), Qt::AlignLeft), row, 3);
    }
    // Stretch 3 to 1: the item details widen three times as fast as stock and date.
    itemGrid->setColumnStretch(1, 3);
    itemGrid->setColumnStretch(3, 1);

    auto *figureBox = new QGroupBox;
    figureBox->setFlat(true);
    auto *figureGrid = new QGridLayout(figureBox);
    const QList<Figure> figures = {ValueOfGoods, Discount, Gst, Cgst, Sgst, ReturnValue};
    for (int row = 0; row < figures.size(); ++row) {
        figureGrid->addWidget(captionLabel(caption(figures.at(row))), row, 0);
        figureGrid->addWidget(value(figures.at(row), Qt::AlignRight), row, 1);
    }
    figureGrid->setColumnMinimumWidth(1, int(170 * scaleFactor));

    // The two boxes share spare width 3 to 2.
    layout->addWidget(itemBox, 3);
    layout->addWidget(figureBox, 2);
}

QString PurchaseReturnSummary::caption(Figure figure)
{
    switch (figure) {
    case Item: return tr("Item:");
    case Batch: return tr("Batch:");
    case Expiry: return tr("Expiry:");
    case Challan: return tr("Chall.:");
    case Stock: return tr("Stock.:");
    case Date: return tr("Date:");
    case ValueOfGoods: return tr("VALUE OF GOODS:");
    case Discount: return tr("DISCOUNT:");
    case Gst: return tr("GST:");
    case Cgst: return tr("CGST:");
    case Sgst: return tr("SGST:");
    case ReturnValue: return tr("Return Value:");
    }
    // Reached only for a value outside the enumeration, which gets an empty caption.
    return QString();
}

void PurchaseReturnSummary::setFigure(Figure figure, const QString &text)
{
    setValue(figure, text);
}

QString PurchaseReturnSummary::figure(Figure figure) const
{
    return value(figure);
}

void PurchaseReturnSummary::clearFigures()
{
    // Expiry, Challan, Stock and Date keep their text.
    for (Figure figure : {Item, Batch, ValueOfGoods, Discount, Gst, Cgst, Sgst, ReturnValue})
        setFigure(figure, QString());
}
