#pragma once

#include <QFont>
#include <QString>

// What a grid cell draws of its text within the room it has: the text whole
// in the cell's font when it fits; else whole in a smaller size, down to two
// thirds of the font; else shortened with "…" at that size. A figure is
// never drawn cut off by the cell's edge.
namespace CellText {

struct Fitted
{
    QFont font;
    QString text;
};

Fitted fit(const QString &text, const QFont &font, int width);

} // namespace CellText
