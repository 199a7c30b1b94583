#pragma once

#include <QFont>
#include <QLineF>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QVector>

#include <deque>
#include <memory>
#include <variant>

class QPainter;

// One page of a print job as its layout drew it: the calls its paint
// engine received, kept as they came (values Qt shares, nothing written
// out), to be drawn again on any painter. The preview keeps every page of
// a job this way from one run of the layout; a QPicture would cost that
// run as much again, writing every call into a stream.
class PageDrawing
{
public:
    // resolution: the dots per inch of the printer the layout drew on.
    explicit PageDrawing(int resolution);
    ~PageDrawing();
    PageDrawing(const PageDrawing &) = delete;
    PageDrawing &operator=(const PageDrawing &) = delete;

    // ---- What the engine received, in order ----
    // Only what flags marks changed is taken from state.
    void setState(const QPaintEngineState &state, QPaintEngine::DirtyFlags flags);
    void drawPath(const QPainterPath &path);
    void drawPolygon(const QPointF *points, int pointCount, QPaintEngine::PolygonDrawMode mode);
    void drawRects(const QRectF *rects, int rectCount);
    void drawLines(const QLineF *lines, int lineCount);
    void drawEllipse(const QRectF &rect);
    void drawPoints(const QPointF *points, int pointCount);
    void drawPixmap(const QRectF &target, const QPixmap &pixmap, const QRectF &source);
    void drawImage(const QRectF &target, const QImage &image, const QRectF &source,
                   Qt::ImageConversionFlags flags);
    void drawTiledPixmap(const QRectF &target, const QPixmap &pixmap, const QPointF &offset);
    void drawTextItem(const QPointF &baseline, const QTextItem &text);

    // Draws the page on painter in the printer's device pixels, placed by
    // the painter's transform; the painter is left as it was.
    void play(QPainter *painter) const;
    // Roughly the memory the drawing holds.
    qint64 bytes() const;

private:
    struct State;
    struct Picture;
    struct Text
    {
        Text(const QPointF &at, QString characters, const QFont &shownIn)
            : baseline(at)
            , text(std::move(characters))
            , font(shownIn)
        {
        }
        QPointF baseline;
        QString text;
        QFont font;
    };
    struct Polygon
    {
        QVector<QPointF> points;
        QPaintEngine::PolygonDrawMode mode;
    };
    struct Rects
    {
        QVector<QRectF> rects;
    };
    struct Lines
    {
        QVector<QLineF> lines;
    };
    struct Ellipse
    {
        QRectF rect;
    };
    struct Points
    {
        QVector<QPointF> points;
    };
    using Call = std::variant<Text, Rects, Lines, QPainterPath, Polygon, Ellipse, Points, std::shared_ptr<const State>,
                              std::shared_ptr<const Picture>>;
    class Player;

    // Made in place: a QFont cannot be moved without a copy.
    template<typename Kind, typename... Values>
    void add(qint64 bytes, Values &&...values)
    {
        m_calls.emplace_back(std::in_place_type<Kind>, std::forward<Values>(values)...);
        m_bytes += qint64(sizeof(Call)) + bytes;
    }

    int m_resolution;
    // A deque grows without moving what it holds.
    std::deque<Call> m_calls;
    qint64 m_bytes = 0;
};
