#include "PurchaseDetailPanel.h"

#include "Label.h"

#include <QGridLayout>
#include <QSpacerItem>

namespace {

Label *captionLabel(const QString &text)
{
    return new Label(text, 18, true, true);
}

} // namespace

PurchaseDetailPanel::PurchaseDetailPanel(double scaleFactor, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PurchaseDetail"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#PurchaseDetail {background-color: #fffdaf; border: 1px solid grey;}"));
    auto *outer = new QGridLayout(this);
    const int margin = int(5 * scaleFactor);
    outer->setContentsMargins(margin, margin, margin, margin);

    const auto value = [this](Figure figure, Qt::Alignment alignment) {
        auto *label = new Label(18, false, false);
        label->setObjectName(caption(figure));
        label->setAlignment(alignment | Qt::AlignVCenter);
        m_values.insert(figure, label);
        return label;
    };

    auto *itemGrid = new QGridLayout;
    itemGrid->addWidget(captionLabel(caption(Item)), 0, 0);
    itemGrid->addWidget(value(Item, Qt::AlignLeft), 0, 1, 1, 3);
    itemGrid->addWidget(captionLabel(caption(Mrp)), 1, 0);
    itemGrid->addWidget(value(Mrp, Qt::AlignLeft), 1, 1);
    itemGrid->addWidget(captionLabel(caption(Stock)), 1, 2);
    itemGrid->addWidget(value(Stock, Qt::AlignLeft), 1, 3);
    itemGrid->addWidget(captionLabel(caption(SaleRate)), 2, 0);
    itemGrid->addWidget(value(SaleRate, Qt::AlignLeft), 2, 1);
    itemGrid->addItem(new QSpacerItem(0, int(50 * scaleFactor), QSizePolicy::Minimum, QSizePolicy::Expanding), 3, 0);
    itemGrid->setColumnStretch(1, 1);
    itemGrid->setColumnStretch(3, 2);

    auto *billGrid = new QGridLayout;
    billGrid->setHorizontalSpacing(20);
    const QList<Figure> left = {BillValue, TotalUpto, Amount, Balance, PurchaseQty};
    const QList<Figure> right = {ValueOfGoods, Discount, Gst, Cgst, Sgst};
    for (int row = 0; row < left.size(); ++row) {
        billGrid->addWidget(captionLabel(caption(left.at(row))), row, 0);
        billGrid->addWidget(value(left.at(row), Qt::AlignRight), row, 1);
        billGrid->addWidget(captionLabel(caption(right.at(row))), row, 2);
        billGrid->addWidget(value(right.at(row), Qt::AlignRight), row, 3);
    }
    billGrid->addItem(new QSpacerItem(0, int(10 * scaleFactor)), left.size(), 0);
    billGrid->setColumnMinimumWidth(1, int(170 * scaleFactor));
    billGrid->setColumnMinimumWidth(3, int(150 * scaleFactor));

    outer->addLayout(itemGrid, 0, 0);
    outer->setColumnStretch(0, 1);
    outer->addLayout(billGrid, 0, 5);
}

QString PurchaseDetailPanel::caption(Figure figure)
{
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

void PurchaseDetailPanel::setFigure(Figure figure, const QString &text)
{
    if (Label *label = m_values.value(figure))
        label->setText(text);
}

QString PurchaseDetailPanel::figure(Figure figure) const
{
    Label *label = m_values.value(figure);
    return label ? label->text() : QString();
}

QString PurchaseDetailPanel::figureByCaption(const QString &text) const
{
    for (auto it = m_values.constBegin(); it != m_values.constEnd(); ++it) {
        if (caption(Figure(it.key())) == text)
            return it.value()->text();
    }
    return QString();
}

void PurchaseDetailPanel::clearFigures()
{
    for (Label *label : qAsConst(m_values))
        label->clear();
}
