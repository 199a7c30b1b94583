#include "DrCrItemDelegate.h"

#include "CellText.h"

#include <QPainter>

DrCrItemDelegate::DrCrItemDelegate(int alignment, QAbstractItemView *view)
    : QStyledItemDelegate(nullptr)
    , textAlignment(alignment)
{
    Q_UNUSED(view)
}

void DrCrItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    painter->save();
    const QRect cell = option.rect;
    const bool selected = option.state & QStyle::State_Selected;
    painter->setPen(QPen(QColor(238, 238, 238), 1, Qt::SolidLine));
    painter->drawRect(cell);
    if (selected)
        painter->fillRect(QRect(cell.topLeft(), QSize(cell.width() - 1, cell.height() - 1)), QColor(78, 123, 166));

    const QRect textRect = cell.adjusted(8, 0, -8, 0);
    const QColor base = selected ? Qt::white : Qt::black;
    // A balance too wide for its column is drawn smaller, or shortened and
    // then plain, never cut by the cell's edge.
    const CellText::Fitted fitted = CellText::fit(index.data(Qt::DisplayRole).toString(), option.font,
                                                  textRect.width());
    const QString &text = fitted.text;
    painter->setFont(fitted.font);

    const bool credit = text.endsWith(QLatin1String("Cr"));
    const bool debit = text.endsWith(QLatin1String("Dr"));
    if (credit || debit) {
        const QString amount = text.left(text.size() - 2);
        const QString suffix = text.right(2);
        QColor suffixColour;
        if (credit)
            suffixColour = QColor(selected ? QStringLiteral("#f87c7c") : QStringLiteral("#FF0000"));
        else
            suffixColour = QColor(selected ? QStringLiteral("#44FF44") : QStringLiteral("#44DD44"));
        // Lay the two parts out where the whole text would stand, so the
        // suffix lands on its own place whatever the alignment or font.
        const QRect whole = painter->boundingRect(textRect, textAlignment, text);
        painter->setClipRect(textRect, Qt::IntersectClip);
        painter->setPen(base);
        painter->drawText(whole, Qt::AlignLeft | (textAlignment & Qt::AlignVertical_Mask), amount);
        painter->setPen(suffixColour);
        painter->drawText(whole, Qt::AlignRight | (textAlignment & Qt::AlignVertical_Mask), suffix);
    } else {
        painter->setPen(base);
        painter->drawText(textRect, textAlignment, text);
    }
    painter->restore();
}
