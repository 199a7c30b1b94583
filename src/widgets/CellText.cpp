#include "CellText.h"

#include <QFontMetrics>
#include <QFontMetricsF>

namespace CellText {

namespace {

bool fits(const QFont &font, const QString &text, int width)
{
    return QFontMetricsF(font).horizontalAdvance(text) <= width;
}

} // namespace

Fitted fit(const QString &text, const QFont &font, int width)
{
    Fitted fitted{font, text};
    if (fits(font, text, width))
        return fitted;
    // Fonts of the grids are set in pixels or in points; shrink in the unit
    // the font was given in.
    const bool pixels = font.pixelSize() > 0;
    const qreal size = pixels ? font.pixelSize() : font.pointSizeF();
    const qreal step = pixels ? 1.0 : 0.5;
    for (qreal smaller = size - step; smaller >= size * 2.0 / 3.0; smaller -= step) {
        QFont candidate = font;
        if (pixels)
            candidate.setPixelSize(qRound(smaller));
        else
            candidate.setPointSizeF(smaller);
        fitted.font = candidate;
        if (fits(candidate, text, width))
            return fitted;
    }
    fitted.text = QFontMetrics(fitted.font).elidedText(text, Qt::ElideRight, qMax(0, width));
    return fitted;
}

} // namespace CellText
