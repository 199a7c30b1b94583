#pragma once

#include <QStyledItemDelegate>

// The rows of the main window's hot-key panel: a raised button with the
// screen title in bold on the left and its key on the right, light blue under
// the mouse.
class CustomHotkeyItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr int ROW_HEIGHT = 40;
    static const char *const HOVER_COLOUR; // "#E5F1FB"

    explicit CustomHotkeyItemDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
