/*
 * Builds the yellow figures panel: a left group with the item, its MRP and its stock, and a right
 * group with four figures in one column and the value of goods beside the first. Each value label
 * is stored in m_values under its Figure and named after its caption. setFigure(), figure() and
 * figureByCaption() find labels by enum or by caption, and a figure with no label is ignored or
 * reads as empty. caption() is the single source of the caption texts; only the quantity caption
 * comes from the constructor.
 */
#include "StockFigurePanel.h"

#include "Label.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QSpacerItem>

namespace {

Label *captionLabel(const QString &text)
{
    return new Label(text, 18, true, true);
}

} // namespace

StockFigurePanel::StockFigurePanel(double scaleFactor, const QString &quantityCaption, QWidget *parent)
    : QWidget(parent)
    , m_quantityCaption(quantityCaption)
{
    setObjectName(QStringLiteral("wrapper"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#wrapper {background-color: #fffdaf; border: 1px solid grey;}"));
    auto *layout = new QGridLayout(this);
    const int margin = int(5 * scaleFactor);
    layout->setContentsMargins(margin, margin, margin, margin);

    // Every value label is registered in m_values and named after its caption as it is built, so a
    // figure placed through this lambda can always be found.
    const auto value = [this](Figure figure, Qt::Alignment alignment) {
        auto *label = new Label(18, false, false);
        label->setObjectName(caption(figure));
        label->setAlignment(alignment | Qt::AlignVCenter);
        m_values.insert(figure, label);
        return label;
    };

    auto *itemBox = new QGroupBox;
    itemBox->setFlat(true);
    auto *itemGrid = new QGridLayout(itemBox);
    itemGrid->addWidget(captionLabel(caption(Item)), 0, 0);
    itemGrid->addWidget(value(Item, Qt::AlignLeft), 0, 1, 1, 3);
    itemGrid->addWidget(captionLabel(caption(Mrp)), 1, 0);
    itemGrid->addWidget(value(Mrp, Qt::AlignLeft), 1, 1);
    itemGrid->addWidget(captionLabel(caption(Stock)), 1, 2);
    itemGrid->addWidget(value(Stock, Qt::AlignLeft), 1, 3);
    // The expanding spacer under the second row pushes the item rows to the top of their box.
    itemGrid->addItem(new QSpacerItem(0, int(100 * scaleFactor) / 2, QSizePolicy::Minimum, QSizePolicy::Expanding), 2,
                      0);
    itemGrid->setColumnStretch(1, 1);
    itemGrid->setColumnStretch(3, 1);

    auto *documentBox = new QGroupBox;
    documentBox->setFlat(true);
    auto *documentGrid = new QGridLayout(documentBox);
    documentGrid->setHorizontalSpacing(20);
    // The order of this list is the top-to-bottom order of the left figure column.
    const QList<Figure> left = {TotalUpto, MrpValue, Balance, Quantity};
    for (int row = 0; row < left.size(); ++row) {
        documentGrid->addWidget(captionLabel(caption(left.at(row))), row, 0);
        documentGrid->addWidget(value(left.at(row), Qt::AlignRight), row, 1);
    }
    documentGrid->addWidget(captionLabel(caption(ValueOfGoods)), 0, 2);
    documentGrid->addWidget(value(ValueOfGoods, Qt::AlignRight), 0, 3);
    documentGrid->setColumnMinimumWidth(1, int(170 * scaleFactor));
    documentGrid->setColumnMinimumWidth(3, int(170 * scaleFactor));

    layout->addWidget(itemBox, 0, 0);
    layout->setColumnStretch(0, 1);
    // Column 0 stretches and columns 1 to 4 are empty, so the item box takes the spare width and
    // the figures box sits at the right edge.
    layout->addWidget(documentBox, 0, 5);
}

QString StockFigurePanel::caption(Figure figure) const
{
    switch (figure) {
    case Item: return QStringLiteral("Item:");
    case Mrp: return QStringLiteral("M.R.P.:");
    case Stock: return QStringLiteral("Stock:");
    case TotalUpto: return QStringLiteral("Total Upto:");
    case MrpValue: return QStringLiteral("M.R.P. Value:");
    case Balance: return QStringLiteral("Balance:");
    case Quantity: return m_quantityCaption;
    case ValueOfGoods: return QStringLiteral("VALUE OF GOODS:");
    }
    // This is reached only by a value cast from an int outside the enum.
    return QString();
}

void StockFigurePanel::setFigure(Figure figure, const QString &text)
{
    // A figure with no label in m_values is skipped without an error.
    if (Label *label = m_values.value(figure))
        label->setText(text);
}

QString StockFigurePanel::figure(Figure figure) const
{
    Label *label = m_values.value(figure);
    return label ? label->text() : QString();
}

QString StockFigurePanel::figureByCaption(const QString &text) const
{
    // This is a linear scan over the hash. If the quantity caption equals another caption,
    // whichever entry the hash visits first wins.
    for (auto it = m_values.constBegin(); it != m_values.constEnd(); ++it) {
        if (caption(Figure(it.key())) == text)
            return it.value()->text();
    }
    return QString();
}

void StockFigurePanel::clearFigures()
{
    // Only the values are cleared; the captions stay.
    for (Label *label : qAsConst(m_values))
        label->clear();
}
