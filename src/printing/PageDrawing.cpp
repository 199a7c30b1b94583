/*
 * Records the calls a paint engine receives for one page and replays them on any painter. Each
 * recording method wraps its arguments in one Call alternative and goes through add, which appends
 * it to a deque and adds a memory estimate to m_bytes. State changes and pictures are held by
 * shared pointer. play replays every call in recording order with a Player inside save and
 * restore. The Player places the recorded transforms under the target painter's own transform and
 * rescales each font from the printer's resolution to the target device's. Font changes are not
 * recorded as state, because every text carries its own font.
 */
#include "PageDrawing.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPixmap>
#include <QRegion>
#include <QTextItem>

// Only the fields that flags marks are filled; the rest keep their defaults, and the Player reads
// them only under the same flags.
struct PageDrawing::State
{
    QPaintEngine::DirtyFlags flags;
    QPen pen;
    QBrush brush;
    QPointF brushOrigin;
    QBrush background;
    Qt::BGMode backgroundMode = Qt::TransparentMode;
    QTransform transform;
    QPainter::RenderHints hints;
    QPainter::CompositionMode composition = QPainter::CompositionMode_SourceOver;
    qreal opacity = 1;
    Qt::ClipOperation clipOperation = Qt::NoClip;
    QPainterPath clipPath;
    QRegion clipRegion;
    bool clipEnabled = false;
};

// One struct serves all three kinds, and only the fields for its kind are filled: source for
// Pixmap and Image, flags for Image, and offset for Tiled.
struct PageDrawing::Picture
{
    enum Kind { Pixmap, Image, Tiled };
    Kind kind = Pixmap;
    QRectF target;
    QPixmap pixmap;
    QImage image;
    QRectF source;
    QPointF offset;
    Qt::ImageConversionFlags flags;
};

// Draws each call again. A text is laid out anew in its font, sized for the
// painter's device as the printer's resolution sized it for the page.
class PageDrawing::Player
{
public:
    Player(QPainter *painter, int resolution)
        : m_painter(painter)
        , m_base(painter->transform())
        , m_fontScale(qreal(resolution) / (painter->device() ? painter->device()->logicalDpiY() : resolution))
    {
    }

    void operator()(const Text &call)
    {
        // The font is set only when it differs from the last recorded font, and always for the
        // first text. The comparison uses the unscaled source font, so an unchanged font is never
        // rescaled twice.
        if (!m_fontSet || !(call.font == m_source)) {
            m_source = call.font;
            QFont shown = call.font;
            // A font sized in pixels has no point size above 0 and is left unscaled.
            if (shown.pointSizeF() > 0)
                shown.setPointSizeF(shown.pointSizeF() * m_fontScale);
            m_painter->setFont(shown);
            m_fontSet = true;
        }
        m_painter->drawText(call.baseline, call.text);
    }

    void operator()(const Rects &call) { m_painter->drawRects(call.rects.constData(), call.rects.size()); }
    void operator()(const Lines &call) { m_painter->drawLines(call.lines.constData(), call.lines.size()); }
    void operator()(const QPainterPath &path) { m_painter->drawPath(path); }
    void operator()(const Ellipse &call) { m_painter->drawEllipse(call.rect); }
    void operator()(const Points &call) { m_painter->drawPoints(call.points.constData(), call.points.size()); }

    void operator()(const Polygon &call)
    {
        // Polyline mode draws an open line; the other modes draw a closed polygon, filled by the
        // winding rule or by odd-even.
        if (call.mode == QPaintEngine::PolylineMode)
            m_painter->drawPolyline(call.points.constData(), call.points.size());
        else
            m_painter->drawPolygon(call.points.constData(), call.points.size(),
                                   call.mode == QPaintEngine::WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
    }

    void operator()(const std::shared_ptr<const Picture> &call)
    {
        switch (call->kind) {
        case Picture::Pixmap: m_painter->drawPixmap(call->target, call->pixmap, call->source); break;
        case Picture::Image: m_painter->drawImage(call->target, call->image, call->source, call->flags); break;
        case Picture::Tiled: m_painter->drawTiledPixmap(call->target, call->pixmap, call->offset); break;
        }
    }

    void operator()(const std::shared_ptr<const State> &call)
    {
        const State &s = *call;
        const QPaintEngine::DirtyFlags flags = s.flags;
        if (flags & QPaintEngine::DirtyPen)
            m_painter->setPen(s.pen);
        if (flags & QPaintEngine::DirtyBrush)
            m_painter->setBrush(s.brush);
        if (flags & QPaintEngine::DirtyBrushOrigin)
            m_painter->setBrushOrigin(s.brushOrigin);
        if (flags & QPaintEngine::DirtyBackground)
            m_painter->setBackground(s.background);
        if (flags & QPaintEngine::DirtyBackgroundMode)
            m_painter->setBackgroundMode(s.backgroundMode);
        // Composing the recorded transform with m_base, the painter's transform when play began,
        // places the page wherever the caller put it.
        if (flags & QPaintEngine::DirtyTransform)
            m_painter->setTransform(s.transform * m_base);
        if (flags & QPaintEngine::DirtyHints)
            m_painter->setRenderHints(s.hints);
        if (flags & QPaintEngine::DirtyCompositionMode)
            m_painter->setCompositionMode(s.composition);
        if (flags & QPaintEngine::DirtyOpacity)
            m_painter->setOpacity(s.opacity);
        // A clip is set only when the recorded operation is not NoClip.
        if ((flags & QPaintEngine::DirtyClipPath) && s.clipOperation != Qt::NoClip)
            m_painter->setClipPath(s.clipPath, s.clipOperation);
        if ((flags & QPaintEngine::DirtyClipRegion) && s.clipOperation != Qt::NoClip)
            m_painter->setClipRegion(s.clipRegion, s.clipOperation);
        if (flags & QPaintEngine::DirtyClipEnabled)
            m_painter->setClipping(s.clipEnabled);
    }

private:
    QPainter *m_painter;
    QTransform m_base;
    qreal m_fontScale;
    QFont m_source;
    bool m_fontSet = false;
};

PageDrawing::PageDrawing(int resolution)
    : m_resolution(resolution > 0 ? resolution : 72)
{
}

PageDrawing::~PageDrawing() = default;

// The font comes with each text; its changes alone are not kept.
void PageDrawing::setState(const QPaintEngineState &state, QPaintEngine::DirtyFlags flags)
{
    // With the font bit removed, a change of font alone records nothing.
    flags &= ~QPaintEngine::DirtyFont;
    if (!flags)
        return;
    auto s = std::make_shared<State>();
    s->flags = flags;
    if (flags & QPaintEngine::DirtyPen)
        s->pen = state.pen();
    if (flags & QPaintEngine::DirtyBrush)
        s->brush = state.brush();
    if (flags & QPaintEngine::DirtyBrushOrigin)
        s->brushOrigin = state.brushOrigin();
    if (flags & QPaintEngine::DirtyBackground)
        s->background = state.backgroundBrush();
    if (flags & QPaintEngine::DirtyBackgroundMode)
        s->backgroundMode = state.backgroundMode();
    if (flags & QPaintEngine::DirtyTransform)
        s->transform = state.transform();
    if (flags & QPaintEngine::DirtyHints)
        s->hints = state.renderHints();
    if (flags & QPaintEngine::DirtyCompositionMode)
        s->composition = state.compositionMode();
    if (flags & QPaintEngine::DirtyOpacity)
        s->opacity = state.opacity();
    // The clip operation is recorded for either kind of clip, since replay needs it for both.
    if (flags & (QPaintEngine::DirtyClipPath | QPaintEngine::DirtyClipRegion)) {
        s->clipOperation = state.clipOperation();
        if (flags & QPaintEngine::DirtyClipPath)
            s->clipPath = state.clipPath();
        if (flags & QPaintEngine::DirtyClipRegion)
            s->clipRegion = state.clipRegion();
    }
    if (flags & QPaintEngine::DirtyClipEnabled)
        s->clipEnabled = state.isClipEnabled();
    add<std::shared_ptr<const State>>(sizeof(State), std::move(s));
}

void PageDrawing::drawPath(const QPainterPath &path)
{
    // The memory is estimated at 24 bytes per path element.
    add<QPainterPath>(qint64(path.elementCount()) * 24, path);
}

void PageDrawing::drawPolygon(const QPointF *points, int pointCount, QPaintEngine::PolygonDrawMode mode)
{
    add<Polygon>(qint64(pointCount) * sizeof(QPointF), Polygon{QVector<QPointF>(points, points + pointCount), mode});
}

void PageDrawing::drawRects(const QRectF *rects, int rectCount)
{
    add<Rects>(qint64(rectCount) * sizeof(QRectF), Rects{QVector<QRectF>(rects, rects + rectCount)});
}

void PageDrawing::drawLines(const QLineF *lines, int lineCount)
{
    add<Lines>(qint64(lineCount) * sizeof(QLineF), Lines{QVector<QLineF>(lines, lines + lineCount)});
}

void PageDrawing::drawEllipse(const QRectF &rect)
{
    add<Ellipse>(0, Ellipse{rect});
}

void PageDrawing::drawPoints(const QPointF *points, int pointCount)
{
    add<Points>(qint64(pointCount) * sizeof(QPointF), Points{QVector<QPointF>(points, points + pointCount)});
}

void PageDrawing::drawPixmap(const QRectF &target, const QPixmap &pixmap, const QRectF &source)
{
    auto picture = std::make_shared<Picture>();
    picture->kind = Picture::Pixmap;
    picture->target = target;
    picture->pixmap = pixmap;
    picture->source = source;
    // The pixel data is estimated as width times height times depth in bytes; for example, a 300
    // by 100 pixmap at 32 bits counts 120000 bytes plus the struct.
    add<std::shared_ptr<const Picture>>(sizeof(Picture) + qint64(pixmap.width()) * pixmap.height() * pixmap.depth() / 8,
                                        std::move(picture));
}

void PageDrawing::drawImage(const QRectF &target, const QImage &image, const QRectF &source,
                            Qt::ImageConversionFlags flags)
{
    auto picture = std::make_shared<Picture>();
    picture->kind = Picture::Image;
    picture->target = target;
    picture->image = image;
    picture->source = source;
    picture->flags = flags;
    add<std::shared_ptr<const Picture>>(sizeof(Picture) + image.sizeInBytes(), std::move(picture));
}

void PageDrawing::drawTiledPixmap(const QRectF &target, const QPixmap &pixmap, const QPointF &offset)
{
    auto picture = std::make_shared<Picture>();
    picture->kind = Picture::Tiled;
    picture->target = target;
    picture->pixmap = pixmap;
    picture->offset = offset;
    add<std::shared_ptr<const Picture>>(sizeof(Picture) + qint64(pixmap.width()) * pixmap.height() * pixmap.depth() / 8,
                                        std::move(picture));
}

// The painter draws a text's underline, overline and strike-out as lines
// of their own, which come here too: the font drawn again leaves them out.
void PageDrawing::drawTextItem(const QPointF &baseline, const QTextItem &text)
{
    QFont font = text.font();
    // Only a font that has a decoration is changed, so that the replay does not draw the separate
    // lines a second time.
    if (font.underline() || font.overline() || font.strikeOut()) {
        font.setUnderline(false);
        font.setOverline(false);
        font.setStrikeOut(false);
    }
    QString characters = text.text();
    // The characters with the string's header and the heap's own share.
    const qint64 size = qint64(characters.size()) * 2 + 64;
    add<Text>(size, baseline, std::move(characters), font);
}

void PageDrawing::play(QPainter *painter) const
{
    painter->save();
    Player player(painter, m_resolution);
    // The state entries take effect for the calls after them, so the calls must be replayed in the
    // order they were recorded.
    for (const Call &call : m_calls)
        std::visit(player, call);
    painter->restore();
}

qint64 PageDrawing::bytes() const
{
    // The total is the sum that add kept: one Call's size per entry plus each entry's estimate.
    return m_bytes;
}
