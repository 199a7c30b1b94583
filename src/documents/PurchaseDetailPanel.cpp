/*
 * Builds the yellow detail panel as two grids inside one outer grid: the current line's item
 * figures on the left and the bill figures on the right. Every value is a label that
 * FigurePanel::valueLabel makes and keys by its Figure. setFigure, figure and clearFigures only
 * pass through to the base's setValue, value and clearValues. Callers therefore address a value by
 * its Figure and never hold the label.
 */
#include "PurchaseDetailPanel.h"

#include "Label.h"

#include <QGridLayout>
#include <QSpacerItem>

PurchaseDetailPanel::PurchaseDetailPanel(double scaleFactor, QWidget *parent)
    : FigurePanel(QStringLiteral("PurchaseDetail"), parent)
{
    auto *outer = new QGridLayout(this);
    // The margin scales with the display. For example, scaleFactor 1.5 gives int(7.5) = 7 pixels
    // on each side.
    const int margin = int(5 * scaleFactor);
    outer->setContentsMargins(margin, margin, margin, margin);

    // Each value label is made with its figure's caption as the second argument to valueLabel, so
    // the caption text is written only once, in caption().
    const auto value = [this](Figure figure, Qt::Alignment alignment) {
        return valueLabel(figure, caption(figure), alignment);
    };

    auto *itemGrid = new QGridLayout;
    itemGrid->addWidget(captionLabel(caption(Item)), 0, 0);
    // The item name spans columns 1 to 3 of row 0 (one row, three columns), so it gets the whole
    // width above the MRP and stock pairs.
    itemGrid->addWidget(value(Item, Qt::AlignLeft), 0, 1, 1, 3);
    itemGrid->addWidget(captionLabel(caption(Mrp)), 1, 0);
    itemGrid->addWidget(value(Mrp, Qt::AlignLeft), 1, 1);
    itemGrid->addWidget(captionLabel(caption(Stock)), 1, 2);
    itemGrid->addWidget(value(Stock, Qt::AlignLeft), 1, 3);
    itemGrid->addWidget(captionLabel(caption(SaleRate)), 2, 0);
    itemGrid->addWidget(value(SaleRate, Qt::AlignLeft), 2, 1);
    // The expanding spacer in row 3 pushes rows 0 to 2 to the top, with a scaled minimum height of
    // 50.
    itemGrid->addItem(new QSpacerItem(0, int(50 * scaleFactor), QSizePolicy::Minimum, QSizePolicy::Expanding), 3, 0);
    // Spare width goes to the two value columns in a 1:2 ratio, so the stock value gets twice the
    // extra width that the MRP value gets.
    itemGrid->setColumnStretch(1, 1);
    itemGrid->setColumnStretch(3, 2);

    auto *billGrid = new QGridLayout;
    billGrid->setHorizontalSpacing(20);
    // The two lists are paired row by row, and the loop indexes right by left's size, so both
    // lists must keep the same length (five each).
    const QList<Figure> left = {BillValue, TotalUpto, Amount, Balance, PurchaseQty};
    const QList<Figure> right = {ValueOfGoods, Discount, Gst, Cgst, Sgst};
    for (int row = 0; row < left.size(); ++row) {
        billGrid->addWidget(captionLabel(caption(left.at(row))), row, 0);
        billGrid->addWidget(value(left.at(row), Qt::AlignRight), row, 1);
        billGrid->addWidget(captionLabel(caption(right.at(row))), row, 2);
        billGrid->addWidget(value(right.at(row), Qt::AlignRight), row, 3);
    }
    // The spacer goes in the row after the last pair (row 5 here) and leaves scaled space below
    // the bill figures.
    billGrid->addItem(new QSpacerItem(0, int(10 * scaleFactor)), left.size(), 0);
    billGrid->setColumnMinimumWidth(1, int(170 * scaleFactor));
    billGrid->setColumnMinimumWidth(3, int(150 * scaleFactor));

    outer->addLayout(itemGrid, 0, 0);
    outer->setColumnStretch(0, 1);
    // Only outer column 0 stretches, so the item grid takes the spare width and the bill grid
    // stays at the right edge.
    outer->addLayout(billGrid, 0, 5);
}

QString PurchaseDetailPanel::caption(Figure figure)
{
    // The cases cover every Figure enumerator, so the empty string below is reached only by a
    // value outside the enum.
    switch (figure) {
    case Item: return tr("Item:");
    case Mrp: return tr("M.R.P.:");
    case Stock: return tr("Stock:");
    case SaleRate: return tr("Sale Rate:");
    case BillValue: return tr("Bill Value:");
    case TotalUpto: return tr("Total Upto:");
    case Amount: return tr("Amount:");
    case Balance: return tr("Balance:");
    case PurchaseQty: return tr("Purchase Qty:");
    case ValueOfGoods: return tr("VALUE OF GOODS:");
    case Discount: return tr("DISCOUNT:");
    case Gst: return tr("GST:");
    case Cgst: return tr("CGST:");
    case Sgst: return tr("SGST:");
    }
    return QString();
}

// The setter, the reader and clearFigures below add nothing of their own; they map the Figure API
// onto FigurePanel's keyed values.
void PurchaseDetailPanel::setFigure(Figure figure, const QString &text)
{
    setValue(figure, text);
}

QString PurchaseDetailPanel::figure(Figure figure) const
{
    return value(figure);
}

void PurchaseDetailPanel::clearFigures()
{
    clearValues();
}
