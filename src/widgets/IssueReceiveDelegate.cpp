/*
 * Paints each stock-transaction cell: an outline, a selection fill, and the text fitted by
 * CellText. The text colour depends on the column: receive in green, issue in red, and any other
 * column black, or white when selected. Each colour has a lighter or stronger shade for selected
 * rows so it stays readable on the blue fill.
 */
#include "IssueReceiveDelegate.h"

#include "CellText.h"

#include <QPainter>

IssueReceiveDelegate::IssueReceiveDelegate(QAbstractItemView *view)
    : QStyledItemDelegate(nullptr)
    , textAlignment(Qt::AlignLeft | Qt::AlignVCenter)
{
    Q_UNUSED(view)
}

void IssueReceiveDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const
{
    painter->save();
    const QRect cell = option.rect;
    const bool selected = option.state & QStyle::State_Selected;
    painter->setPen(QPen(QColor(226, 226, 226), 1, Qt::SolidLine));
    painter->drawRect(cell);
    if (selected)
        painter->fillRect(QRect(cell.topLeft(), QSize(cell.width() - 1, cell.height() - 1)), QColor(78, 123, 166));

    QRect textRect = cell;
    // Only the left side is inset, by 4 pixels; on the right the text may run to the cell edge,
    // and CellText's fitting keeps it from being cut there.
    textRect.setLeft(textRect.left() + 4);
    QColor colour;
    if (index.column() == RECEIVE_COLUMN)
        colour = QColor(selected ? QStringLiteral("#44FF44") : QStringLiteral("#44DD44"));
    else if (index.column() == ISSUE_COLUMN)
        colour = QColor(selected ? QStringLiteral("#f87c7c") : QStringLiteral("#FF0000"));
    else
        colour = selected ? Qt::white : Qt::black;
    painter->setPen(colour);
    const CellText::Fitted fitted = CellText::fit(index.data(Qt::DisplayRole).toString(), option.font,
                                                  textRect.width());
    painter->setFont(fitted.font);
    painter->drawText(textRect, textAlignment, fitted.text);
    painter->restore();
}
