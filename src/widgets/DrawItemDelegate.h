#pragma once

#include <QStyledItemDelegate>

class QAbstractItemView;

// Cells of the entry grids: a light outline, a faint blue tint, the view's
// current cell in pale yellow, and the text kept 8 pixels clear of each side.
// Base of the picker-cell delegates, which add their own editors.
class DrawItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    // The view is also the parent; it decides which cell is current.
    explicit DrawItemDelegate(QObject *view);
    DrawItemDelegate(int alignment, QObject *view);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    QAbstractItemView *view;
    int textAlignment;
};
