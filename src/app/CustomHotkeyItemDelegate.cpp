#include "CustomHotkeyItemDelegate.h"

#include "HotkeyName.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

const char *const CustomHotkeyItemDelegate::HOVER_COLOUR = "#E5F1FB";

CustomHotkeyItemDelegate::CustomHotkeyItemDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

void CustomHotkeyItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                     const QModelIndex &index) const
{
    const QString text = index.data(Qt::DisplayRole).toString();
    const QString title = HotkeyName::title(text);
    const QString key = HotkeyName::keyText(text);

    QStyleOptionButton button;
    button.rect = option.rect;
    button.state = QStyle::State_Enabled | QStyle::State_Raised | QStyle::State_HasFocus;
    button.features = QStyleOptionButton::None;
    // Away from the mouse the row keeps the application's button colour: the
    // list's transparent style sheet (or an invalid colour) would paint it
    // black.
    button.palette = QApplication::palette();
    if (option.state & QStyle::State_MouseOver) {
        button.palette.setColor(QPalette::Button, QColor(QString::fromLatin1(HOVER_COLOUR)));
        button.state |= QStyle::State_MouseOver;
    }
    button.palette.setColor(QPalette::ButtonText, Qt::black);
    QApplication::style()->drawControl(QStyle::CE_PushButton, &button, painter, nullptr);

    painter->save();
    painter->setClipping(false);
    QFont bold = option.font;
    bold.setWeight(75);
    painter->setFont(bold);
    painter->setPen(option.palette.color(QPalette::ButtonText));
    // The title takes what the key leaves of the row, at least the row less
    // 100 pixels; a title longer than that ends in "...".
    const int keyWidth = QFontMetrics(option.font).horizontalAdvance(key) + 15;
    const QRect titleRect = option.rect.adjusted(10, 0, -qMin(100, keyWidth), 0);
    const QString shownTitle = QFontMetrics(bold).elidedText(title, Qt::ElideRight, titleRect.width());
    painter->drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter, shownTitle);
    painter->setFont(option.font);
    painter->drawText(option.rect.adjusted(10, 0, -5, 0), Qt::AlignRight | Qt::AlignVCenter, key);
    painter->restore();
}

QSize CustomHotkeyItemDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(ROW_HEIGHT);
    return size;
}
