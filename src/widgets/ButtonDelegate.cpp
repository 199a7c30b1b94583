/*
 * Paints every item of the view as a raised push button showing the item's display text, drawn by
 * the application style rather than the delegate's usual item look. Each row is given the fixed
 * height ROW_HEIGHT, whatever its text.
 */
#include "ButtonDelegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOptionButton>

ButtonDelegate::ButtonDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

void ButtonDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The save and restore pair keeps the font and clipping changes made here from carrying into
    // the painting of the next item.
    painter->save();
    QStyleOptionButton button;
    button.rect = option.rect;
    button.text = index.data(Qt::DisplayRole).toString();
    button.fontMetrics = option.fontMetrics;
    // The button is drawn enabled, raised and focused whatever the item's own state; only the
    // hover state is taken from the option.
    button.state = QStyle::State_Enabled | QStyle::State_Raised | QStyle::State_HasFocus;
    // A plain light face when idle keeps the black text readable.
    QColor face(QStringLiteral("#FDFDFD"));
    if (option.state & QStyle::State_MouseOver) {
        face = QColor(QStringLiteral("#E5F1FB"));
        button.state |= QStyle::State_MouseOver;
    }
    button.palette = option.palette;
    button.palette.setColor(QPalette::All, QPalette::Button, face);
    button.palette.setColor(QPalette::All, QPalette::ButtonText, Qt::black);
    painter->setFont(option.font);
    QApplication::style()->drawControl(QStyle::CE_PushButton, &button, painter);
    painter->setClipping(false);
    painter->restore();
}

QSize ButtonDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // Only the height is overridden; the width stays the base delegate's measure of the item.
    size.setHeight(ROW_HEIGHT);
    return size;
}
