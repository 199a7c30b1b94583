#include "DrawItemDelegate.h"

#include <QAbstractItemView>
#include <QPainter>

DrawItemDelegate::DrawItemDelegate(QObject *view)
    : DrawItemDelegate(Qt::AlignLeft | Qt::AlignVCenter, view)
{
}

DrawItemDelegate::DrawItemDelegate(int alignment, QObject *view)
    : QStyledItemDelegate(view)
    , view(qobject_cast<QAbstractItemView *>(view))
    , textAlignment(alignment)
{
}

void DrawItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    painter->save();
    const QRect cell = option.rect;
    painter->setPen(QPen(QColor(226, 226, 226), 1, Qt::SolidLine));
    painter->drawRect(cell);
    painter->fillRect(cell, QColor(30, 138, 231, 25));
    // Only the current cell is marked, not its whole row.
    if (view && view->currentIndex() == index)
        painter->fillRect(cell, QColor(QStringLiteral("#fffdaf")));

    painter->setPen(Qt::black);
    painter->setFont(option.font);
    QRect textRect = cell;
    textRect.setLeft(textRect.left() + 8);
    textRect.setWidth(textRect.width() - 8);
    painter->drawText(textRect, textAlignment, index.data(Qt::DisplayRole).toString());
    painter->restore();
}
