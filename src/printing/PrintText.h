#pragma once

#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

// Text placement for printouts that never lets a text run into its
// neighbour: long values are shortened with "..." at the room they have,
// numbers too wide for their cell are drawn in a smaller size, and a value
// after a label starts after the label however wide the label prints.
namespace PrintText {

// The family every printout is drawn in.
QString family();
QFont font(int pointSize, bool bold);

// Draws text at the baseline point (x, y), shortened so that it ends
// before maxRight (no limit when maxRight <= x).
void drawAt(QPainter *painter, int x, int y, const QString &text, int maxRight = 0);

// Draws text at the baseline point (x, y) in the painter's font, or in a
// smaller one down to minimumPointSize when it would pass maxRight; what
// still does not fit is shortened with "...". The painter's font is kept.
void drawFittedAt(QPainter *painter, int x, int y, const QString &text, int maxRight, qreal minimumPointSize = 5.0);

// Draws text centred on x at baseline y, kept between minLeft and maxRight.
void drawCentredAt(QPainter *painter, int x, int y, const QString &text, int minLeft, int maxRight);

// Draws label at (x, y) in labelFont and value in valueFont at valueX, or
// just after the label when the label reaches past valueX; the value ends
// before maxRight. Returns the x where the value starts.
int drawLabelValue(QPainter *painter, const QFont &labelFont, const QFont &valueFont, int x, int y,
                   const QString &label, int valueX, const QString &value, int maxRight = 0);

// Draws text inside rect with flags (an alignment, optionally with
// Qt::TextWordWrap), in the painter's font or a smaller one down to
// minimumPointSize when it does not fit; what still does not fit is
// shortened with "...". The painter's font is kept.
void drawInRect(QPainter *painter, const QRectF &rect, int flags, const QString &text, qreal minimumPointSize = 4.0);

// The height the text takes when wrapped into width in the painter's font.
int wrappedHeight(QPainter *painter, qreal width, const QString &text);

} // namespace PrintText
