/*
 * Paints each entry-grid cell with a light outline, a faint tint and, for the view's current cell
 * only, a pale yellow fill, then draws its text fitted by CellText into the room 8 pixels in from
 * each side. textToDraw and textRoom are the same steps paint() uses, so a caller outside paint()
 * gets the font, text and rectangle that paint() actually draws.
 */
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
    // The tint's alpha is 25 of 255, so it is blended over what is already drawn rather than
    // covering it.
    painter->fillRect(cell, QColor(30, 138, 231, 25));
    // Only the current cell is marked, not its whole row.
    if (view && view->currentIndex() == index)
        painter->fillRect(cell, QColor(QStringLiteral("#fffdaf")));

    painter->setPen(Qt::black);
    const CellText::Fitted text = textToDraw(option, index);
    painter->setFont(text.font);
    painter->drawText(textRoom(cell), textAlignment, text.text);
    painter->restore();
}

CellText::Fitted DrawItemDelegate::textToDraw(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    return CellText::fit(index.data(Qt::DisplayRole).toString(), option.font, textRoom(option.rect).width());
}

QRect DrawItemDelegate::textRoom(const QRect &cell)
{
    return cell.adjusted(8, 0, -8, 0);
}
