#pragma once

#include <QStyledItemDelegate>

class QAbstractItemView;

// The item stock-transactions table: the receive quantity (column 3) in
// green, the issue quantity (column 4) in red, the other columns plain; a
// text too wide for the cell is fitted as CellText says.
class IssueReceiveDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr int RECEIVE_COLUMN = 3;
    static constexpr int ISSUE_COLUMN = 4;

    // The view is not needed for painting and does not become the parent.
    explicit IssueReceiveDelegate(QAbstractItemView *view);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    int textAlignment;
};
