#pragma once

#include <QStyledItemDelegate>

class QAbstractItemView;

// Balance columns whose text ends in "Dr" or "Cr": the suffix is drawn green
// for debit and red for credit, the amount in the row's text colour. A text
// too wide for the cell is fitted as CellText says.
class DrCrItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    // The view is not needed for painting and does not become the parent.
    DrCrItemDelegate(int alignment, QAbstractItemView *view);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    int textAlignment;
};
