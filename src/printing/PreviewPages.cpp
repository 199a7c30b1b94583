#include "PreviewPages.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPrintEngine>
#include <QPrinter>

#include <algorithm>

namespace {

// Paints into a picture only while on the wanted page; asks the preview
// printer's own engine everything about the page, so that the layout sees
// the printer it would print on.
class PageKeepingEngine : public QPaintEngine, public QPrintEngine
{
public:
    explicit PageKeepingEngine(QPrintEngine *printerEngine)
        : QPaintEngine(PaintEngineFeatures(AllFeatures) & ~PaintEngineFeatures(ObjectBoundingModeGradients))
        , m_printerEngine(printerEngine)
    {
    }

    // For the next run of the layout.
    void keep(int wanted, QPicture *kept)
    {
        m_wanted = wanted;
        m_kept = kept;
        m_page = 0;
    }

    int pages() const { return m_page + 1; }

    // ---- QPaintEngine ----
    bool begin(QPaintDevice *) override
    {
        m_page = 0;
        m_state = QPrinter::Active;
        startPage();
        return true;
    }

    bool end() override
    {
        endPage();
        m_state = QPrinter::Idle;
        return true;
    }

    Type type() const override { return User; }

    void updateState(const QPaintEngineState &changed) override
    {
        if (m_painter)
            apply(changed, changed.state());
    }

    void drawPath(const QPainterPath &path) override
    {
        if (m_painter)
            m_painter->drawPath(path);
    }

    void drawPolygon(const QPointF *points, int pointCount, PolygonDrawMode mode) override
    {
        if (!m_painter)
            return;
        if (mode == PolylineMode)
            m_painter->drawPolyline(points, pointCount);
        else
            m_painter->drawPolygon(points, pointCount, mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
    }

    void drawRects(const QRectF *rects, int rectCount) override
    {
        if (m_painter)
            m_painter->drawRects(rects, rectCount);
    }

    void drawLines(const QLineF *lines, int lineCount) override
    {
        if (m_painter)
            m_painter->drawLines(lines, lineCount);
    }

    void drawEllipse(const QRectF &rect) override
    {
        if (m_painter)
            m_painter->drawEllipse(rect);
    }

    void drawPoints(const QPointF *points, int pointCount) override
    {
        if (m_painter)
            m_painter->drawPoints(points, pointCount);
    }

    void drawPixmap(const QRectF &r, const QPixmap &pixmap, const QRectF &sr) override
    {
        if (m_painter)
            m_painter->drawPixmap(r, pixmap, sr);
    }

    void drawImage(const QRectF &r, const QImage &image, const QRectF &sr, Qt::ImageConversionFlags flags) override
    {
        if (m_painter)
            m_painter->drawImage(r, image, sr, flags);
    }

    void drawTiledPixmap(const QRectF &r, const QPixmap &pixmap, const QPointF &s) override
    {
        if (m_painter)
            m_painter->drawTiledPixmap(r, pixmap, s);
    }

    void drawTextItem(const QPointF &p, const QTextItem &textItem) override
    {
        if (m_painter)
            m_painter->drawTextItem(p, textItem);
    }

    // ---- QPrintEngine ----
    bool newPage() override
    {
        endPage();
        ++m_page;
        startPage();
        return true;
    }

    bool abort() override { return false; }

    int metric(QPaintDevice::PaintDeviceMetric id) const override { return m_printerEngine->metric(id); }

    void setProperty(PrintEnginePropertyKey key, const QVariant &value) override
    {
        m_printerEngine->setProperty(key, value);
    }

    QVariant property(PrintEnginePropertyKey key) const override { return m_printerEngine->property(key); }

    QPrinter::PrinterState printerState() const override { return m_state; }

private:
    void startPage()
    {
        if (m_page != m_wanted || !m_kept)
            return;
        *m_kept = QPicture();
        m_painter.reset(new QPainter(m_kept));
        // The layout set its pen, font and transform on an earlier page:
        // the picture starts with all of it.
        if (state)
            apply(*state, AllDirty);
    }

    void endPage()
    {
        if (m_painter)
            m_painter->end();
        m_painter.reset();
    }

    void apply(const QPaintEngineState &from, DirtyFlags flags)
    {
        if (flags & DirtyPen)
            m_painter->setPen(from.pen());
        if (flags & DirtyBrush)
            m_painter->setBrush(from.brush());
        if (flags & DirtyBrushOrigin)
            m_painter->setBrushOrigin(from.brushOrigin());
        if (flags & DirtyFont)
            m_painter->setFont(from.font());
        if (flags & DirtyBackground)
            m_painter->setBackground(from.backgroundBrush());
        if (flags & DirtyBackgroundMode)
            m_painter->setBackgroundMode(from.backgroundMode());
        if (flags & DirtyTransform)
            m_painter->setTransform(from.transform());
        if (flags & DirtyHints)
            m_painter->setRenderHints(from.renderHints());
        if (flags & DirtyCompositionMode)
            m_painter->setCompositionMode(from.compositionMode());
        if (flags & DirtyOpacity)
            m_painter->setOpacity(from.opacity());
        if ((flags & DirtyClipPath) && from.clipOperation() != Qt::NoClip)
            m_painter->setClipPath(from.clipPath(), from.clipOperation());
        if ((flags & DirtyClipRegion) && from.clipOperation() != Qt::NoClip)
            m_painter->setClipRegion(from.clipRegion(), from.clipOperation());
        if (flags & DirtyClipEnabled)
            m_painter->setClipping(from.isClipEnabled());
    }

    QPrintEngine *m_printerEngine;
    int m_wanted = 0;
    QPicture *m_kept = nullptr;
    int m_page = 0;
    QPrinter::PrinterState m_state = QPrinter::Idle;
    std::unique_ptr<QPainter> m_painter;
};

// The preview printer as the layout sees it, painting through the engine.
class PageKeepingPrinter : public QPrinter
{
public:
    PageKeepingPrinter(PageKeepingEngine *engine)
        : QPrinter(QPrinter::HighResolution)
    {
        setEngines(engine, engine);
    }
};

} // namespace

// The stand-in printer is made once: making a printer asks the platform
// for its default printer.
struct PreviewPages::StandIn
{
    explicit StandIn(QPrinter *printer)
        : engine(printer->printEngine())
        , printer(&engine)
    {
    }

    PageKeepingEngine engine;
    PageKeepingPrinter printer;
};

PreviewPages::PreviewPages(QPrinter *printer, std::function<void(QPrinter *)> draw)
    : m_printer(printer)
    , m_draw(std::move(draw))
{
}

PreviewPages::~PreviewPages() = default;

int PreviewPages::pageCount()
{
    if (m_pageCount < 0)
        run(0);
    return m_pageCount;
}

const QPicture &PreviewPages::page(int index)
{
    if (index < 0 || (m_pageCount >= 0 && index >= m_pageCount))
        return m_empty;
    if (!m_pages.contains(index))
        run(index);
    const auto found = m_pages.constFind(index);
    return found == m_pages.constEnd() ? m_empty : *found;
}

QSizeF PreviewPages::paperSize() const
{
    return m_printer->pageLayout().fullRectPixels(m_printer->resolution()).size();
}

QPointF PreviewPages::pageOrigin() const
{
    return m_printer->pageLayout().paintRectPixels(m_printer->resolution()).topLeft();
}

QList<int> PreviewPages::drawnPages() const
{
    QList<int> drawn = m_pages.keys();
    std::sort(drawn.begin(), drawn.end());
    return drawn;
}

int PreviewPages::runs() const
{
    return m_runs;
}

void PreviewPages::run(int wanted)
{
    if (!m_standIn)
        m_standIn.reset(new StandIn(m_printer));
    QPicture kept;
    m_standIn->engine.keep(wanted, &kept);
    m_draw(&m_standIn->printer);
    m_pageCount = std::max(1, m_standIn->engine.pages());
    m_standIn->engine.keep(-1, nullptr);
    ++m_runs;
    if (wanted < m_pageCount)
        m_pages.insert(wanted, kept);
}
