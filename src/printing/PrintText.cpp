/*
 * Draws printout text with QPainter so that it stays inside given bounds, measuring with the
 * painter's own font and device so that widths are those of the printer and not of the screen. Two
 * remedies are tried in turn: stepping the font down by half points to a floor, then eliding at
 * the right. drawFittedAt and drawInRect change the painter's font while they measure and restore
 * it before returning, while drawLabelValue leaves the painter on the value font. drawCentredAt
 * and drawLabelValue both end in drawAt, which does the eliding.
 */
#include "PrintText.h"

#include <QFontMetricsF>
#include <QPainter>

namespace PrintText {

QString family()
{
    return QStringLiteral("Helvetica Neue");
}

QFont font(int pointSize, bool bold)
{
    QFont f(family(), pointSize, bold ? QFont::Bold : QFont::Normal, false);
    return f;
}

namespace {

QString elided(QPainter *painter, const QString &text, qreal width)
{
    // No room means no shortening at all, rather than an empty text.
    if (width <= 0)
        return text;
    const QFontMetricsF metrics(painter->font(), painter->device());
    return metrics.elidedText(text, Qt::ElideRight, width);
}

bool fits(QPainter *painter, const QRectF &rect, int flags, const QString &text)
{
    const QFontMetricsF metrics(painter->font(), painter->device());
    // A near-unbounded height lets wrapped text take every line it needs, so overflow in both
    // directions can be checked; the half pixel of slack absorbs rounding.
    const QRectF needed = metrics.boundingRect(QRectF(rect.topLeft(), QSizeF(rect.width(), 1e9)), flags, text);
    return needed.width() <= rect.width() + 0.5 && needed.height() <= rect.height() + 0.5;
}

} // namespace

void drawAt(QPainter *painter, int x, int y, const QString &text, int maxRight)
{
    // The default maxRight of 0 lies at or left of any non-negative x, so it means no limit.
    const QString shown = maxRight > x ? elided(painter, text, maxRight - x) : text;
    painter->drawText(QPointF(x, y), shown);
}

void drawFittedAt(QPainter *painter, int x, int y, const QString &text, int maxRight, qreal minimumPointSize)
{
    if (text.isEmpty())
        return;
    const QFont original = painter->font();
    QFont f = original;
    const auto width = [painter](const QString &t) {
        return QFontMetricsF(painter->font(), painter->device()).horizontalAdvance(t);
    };
    // The width lambda reads the painter's font, which is set to each smaller size. Example: 10 pt
    // with a floor of 5 tries 9.5, 9, and so on, stopping at 5; drawAt then elides whatever still
    // passes maxRight.
    while (x + width(text) > maxRight && f.pointSizeF() - 0.5 >= minimumPointSize) {
        f.setPointSizeF(f.pointSizeF() - 0.5);
        painter->setFont(f);
    }
    drawAt(painter, x, y, text, maxRight);
    painter->setFont(original);
}

void drawCentredAt(QPainter *painter, int x, int y, const QString &text, int minLeft, int maxRight)
{
    const QFontMetricsF metrics(painter->font(), painter->device());
    const qreal room = maxRight - minLeft;
    const qreal textWidth = qMin<qreal>(metrics.horizontalAdvance(text), room);
    // textWidth is capped at the room, so the lower bound never exceeds the upper. Example: x 100,
    // a text 60 wide and bounds 0..120 give 70, clamped to 60.
    const int left = int(qBound<qreal>(minLeft, x - textWidth / 2, maxRight - textWidth));
    drawAt(painter, left, y, text, maxRight);
}

int drawLabelValue(QPainter *painter, const QFont &labelFont, const QFont &valueFont, int x, int y,
                   const QString &label, int valueX, const QString &value, int maxRight)
{
    painter->setFont(labelFont);
    painter->drawText(QPointF(x, y), label);
    const QFontMetricsF metrics(labelFont, painter->device());
    // One average character of gap follows the label, and start never lies left of valueX.
    const int afterLabel = int(x + metrics.horizontalAdvance(label) + metrics.averageCharWidth());
    const int start = qMax(valueX, afterLabel);
    painter->setFont(valueFont);
    drawAt(painter, start, y, value, maxRight);
    return start;
}

void drawInRect(QPainter *painter, const QRectF &rect, int flags, const QString &text, qreal minimumPointSize)
{
    if (text.isEmpty())
        return;
    const QFont original = painter->font();
    QFont f = original;
    // Measuring is most of a long report's layout: each size once.
    bool fitting = fits(painter, rect, flags, text);
    // When no size fits, the loop ends at the smallest size, and that size is used for the elided
    // line.
    while (!fitting && f.pointSizeF() - 0.5 >= minimumPointSize) {
        f.setPointSizeF(f.pointSizeF() - 0.5);
        painter->setFont(f);
        fitting = fits(painter, rect, flags, text);
    }
    if (fitting)
        painter->drawText(rect, flags, text);
    else
        painter->drawText(rect, flags & ~Qt::TextWordWrap, elided(painter, text, rect.width()));
    painter->setFont(original);
}

int wrappedHeight(QPainter *painter, qreal width, const QString &text)
{
    const QFontMetricsF metrics(painter->font(), painter->device());
    // Rounds the height up to whole pixels, so 41.2 becomes 42.
    return int(metrics.boundingRect(QRectF(0, 0, width, 1e9), Qt::TextWordWrap, text).height() + 0.999);
}

} // namespace PrintText
