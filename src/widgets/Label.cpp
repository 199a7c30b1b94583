/*
 * Both constructors pass through applyFont, which sets the pixel size scaled by DisplayScale, a
 * bold or normal weight, and italic as asked.
 */
#include "Label.h"

#include "DisplayScale.h"

Label::Label(const QString &text, int pixelSize, bool bold, bool italic, QWidget *parent)
    : QLabel(text, parent)
{
    applyFont(pixelSize, bold, italic);
}

Label::Label(int pixelSize, bool bold, bool italic, QWidget *parent)
    : QLabel(parent)
{
    applyFont(pixelSize, bold, italic);
}

void Label::applyFont(int pixelSize, bool bold, bool italic)
{
    QFont font;
    // qMax keeps the size at least 1 pixel, even if a small design size scales down to 0.
    font.setPixelSize(qMax(1, DisplayScale::scaled(pixelSize)));
    font.setWeight(bold ? 75 : 50);
    font.setItalic(italic);
    setFont(font);
}

void Label::setTextColor(const QColor &colour)
{
    QPalette textPalette = palette();
    textPalette.setBrush(foregroundRole(), colour);
    setPalette(textPalette);
}
