#pragma once

#include "CellText.h"

#include <QStyledItemDelegate>

class QAbstractItemView;

// Cells of the entry grids: a light outline, a faint blue tint, the view's
// current cell in pale yellow, and the text kept 8 pixels clear of each side.
// A text wider than that room is drawn smaller, or shortened with "…",
// never cut by the cell's edge (CellText). Base of the picker-cell
// delegates, which add their own editors.
class DrawItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    // The view is also the parent; it decides which cell is current.
    explicit DrawItemDelegate(QObject *view);
    DrawItemDelegate(int alignment, QObject *view);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // The font and text paint() draws for the index in option.rect.
    CellText::Fitted textToDraw(const QStyleOptionViewItem &option, const QModelIndex &index) const;
    // Where the text of a cell stands: 8 pixels in from each side.
    static QRect textRoom(const QRect &cell);

protected:
    QAbstractItemView *view;
    int textAlignment;
};
