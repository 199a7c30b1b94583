/*
 * Builds the sale screen's figure panel on one grid. The left box holds the current line's item,
 * MRP and stock. The right box holds the bill's figures in two caption-and-value column pairs.
 * Values are made and keyed by Figure through FigurePanel. setFigure, figure and clearFigures pass
 * straight to FigurePanel's value handling.
 */
#include "SaleFigurePanel.h"

#include "Label.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QSpacerItem>

SaleFigurePanel::SaleFigurePanel(double scaleFactor, QWidget *parent)
    : FigurePanel(QStringLiteral("wrapper"), parent)
{
    auto *layout = new QGridLayout(this);
    const int margin = int(5 * scaleFactor);
    layout->setContentsMargins(margin, margin, margin, margin);

    const auto value = [this](Figure figure, Qt::Alignment alignment) {
        return valueLabel(figure, caption(figure), alignment);
    };

    auto *itemBox = new QGroupBox;
    itemBox->setFlat(true);
    auto *itemGrid = new QGridLayout(itemBox);
    itemGrid->addWidget(captionLabel(caption(Item)), 0, 0);
    // The item's value spans the three columns right of its caption, above the MRP and stock
    // pairs.
    itemGrid->addWidget(value(Item, Qt::AlignLeft), 0, 1, 1, 3);
    itemGrid->addWidget(captionLabel(caption(Mrp)), 1, 0);
    itemGrid->addWidget(value(Mrp, Qt::AlignLeft), 1, 1);
    itemGrid->addWidget(captionLabel(caption(Stock)), 1, 2);
    itemGrid->addWidget(value(Stock, Qt::AlignLeft), 1, 3);
    // An expanding spacer under the rows keeps them at the top of the box; its height is half the
    // scaled 100, with integer division: a scale of 1.25 gives 125 / 2 = 62.
    itemGrid->addItem(new QSpacerItem(0, int(100 * scaleFactor) / 2, QSizePolicy::Minimum, QSizePolicy::Expanding), 2,
                      0);
    itemGrid->setColumnStretch(1, 1);
    itemGrid->setColumnStretch(3, 1);

    auto *billBox = new QGroupBox;
    billBox->setFlat(true);
    auto *billGrid = new QGridLayout(billBox);
    // Horizontal spacing of 20 does not grow with the scale factor.
    billGrid->setHorizontalSpacing(20);
    const QList<Figure> left = {BillValue, TotalUpto, MrpValue, Amount, Balance, SaleQty};
    for (int row = 0; row < left.size(); ++row) {
        billGrid->addWidget(captionLabel(caption(left.at(row))), row, 0);
        billGrid->addWidget(value(left.at(row), Qt::AlignRight), row, 1);
    }
    // Five figures on the right beside six on the left leave the right pair empty on the SaleQty
    // row.
    const QList<Figure> right = {ValueOfGoods, Discount, Gst, Sgst, Cgst};
    for (int row = 0; row < right.size(); ++row) {
        billGrid->addWidget(captionLabel(caption(right.at(row))), row, 2);
        billGrid->addWidget(value(right.at(row), Qt::AlignRight), row, 3);
    }
    billGrid->setColumnMinimumWidth(1, int(150 * scaleFactor));
    // Both value columns get the same scaled minimum, 150 at scale 1, so the figures line up in
    // width.
    billGrid->setColumnMinimumWidth(3, int(150 * scaleFactor));

    layout->addWidget(itemBox, 0, 0);
    // Only column 0 stretches, so the item box takes the spare width and the bill box keeps its
    // own size at the right.
    layout->setColumnStretch(0, 1);
    layout->addWidget(billBox, 0, 5);
}

QString SaleFigurePanel::caption(Figure figure)
{
    switch (figure) {
    case Item: return QStringLiteral("Item:");
    case Mrp: return QStringLiteral("M.R.P.:");
    case Stock: return QStringLiteral("Stock:");
    case BillValue: return QStringLiteral("Bill Value:");
    case TotalUpto: return QStringLiteral("Total Upto:");
    case MrpValue: return QStringLiteral("M.R.P. Value:");
    case Amount: return QStringLiteral("Amount:");
    case Balance: return QStringLiteral("Balance:");
    case SaleQty: return QStringLiteral("Sale Qty:");
    case ValueOfGoods: return QStringLiteral("VALUE OF GOODS:");
    case Discount: return QStringLiteral("DISCOUNT:");
    case Gst: return QStringLiteral("GST:");
    case Sgst: return QStringLiteral("SGST:");
    case Cgst: return QStringLiteral("CGST:");
    }
    return QString();
}

void SaleFigurePanel::setFigure(Figure figure, const QString &text)
{
    setValue(figure, text);
}

QString SaleFigurePanel::figure(Figure figure) const
{
    return value(figure);
}

void SaleFigurePanel::clearFigures()
{
    clearValues();
}
