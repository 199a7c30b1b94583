#include "PreviewPages.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPrintEngine>
#include <QPrinter>

#include <algorithm>

namespace {

// Records each page the keeper wants into a picture of its own and hands it
// over when the page ends; asks the preview printer's own engine everything
// about the page, so that the layout sees the printer it would print on.
class PageKeepingEngine : public QPaintEngine, public QPrintEngine
{
public:
    using Wants = std::function<bool(int page)>;
    using Keep = std::function<void(int page, const QPicture &drawing)>;

    explicit PageKeepingEngine(QPrintEngine *printerEngine)
        : QPaintEngine(PaintEngineFeatures(AllFeatures) & ~PaintEngineFeatures(ObjectBoundingModeGradients))
        , m_printerEngine(printerEngine)
    {
    }

    // For the next run of the layout; empty functions keep nothing.
    void keep(Wants wants, Keep keep)
    {
        m_wants = std::move(wants);
        m_keep = std::move(keep);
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
        if (!m_wants || !m_wants(m_page))
            return;
        m_drawing = QPicture();
        m_painter.reset(new QPainter(&m_drawing));
        // The layout set its pen, font and transform on an earlier page:
        // the picture starts with all of it.
        if (state)
            apply(*state, AllDirty);
    }

    void endPage()
    {
        if (!m_painter)
            return;
        m_painter->end();
        m_painter.reset();
        if (m_keep)
            m_keep(m_page, m_drawing);
        m_drawing = QPicture();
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
    Wants m_wants;
    Keep m_keep;
    QPicture m_drawing;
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

PreviewPages::PreviewPages(QPrinter *printer, std::function<void(QPrinter *)> draw, qint64 keptBytes)
    : m_printer(printer)
    , m_draw(std::move(draw))
    , m_keptBytesAllowed(keptBytes)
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
    if (found == m_pages.constEnd())
        return m_empty;
    m_shown.insert(index);
    return *found;
}

const QPicture *PreviewPages::keptPage(int index) const
{
    const auto found = m_pages.constFind(index);
    return found == m_pages.constEnd() ? nullptr : &*found;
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
    QList<int> drawn = m_shown.values();
    std::sort(drawn.begin(), drawn.end());
    return drawn;
}

QList<int> PreviewPages::keptPages() const
{
    return m_pages.keys();
}

int PreviewPages::runs() const
{
    return m_runs;
}

// Every run starts afresh: the pages it passes are recorded again, those
// nearest the wanted one kept.
void PreviewPages::run(int wanted)
{
    if (!m_standIn)
        m_standIn.reset(new StandIn(m_printer));
    m_pages.clear();
    m_keptBytes = 0;
    m_wanted = wanted;
    m_farEnough = false;
    m_standIn->engine.keep([this](int page) { return wants(page); },
                           [this](int page, const QPicture &drawing) { keep(page, drawing); });
    m_draw(&m_standIn->printer);
    m_pageCount = std::max(1, m_standIn->engine.pages());
    m_standIn->engine.keep({}, {});
    ++m_runs;
}

bool PreviewPages::wants(int) const
{
    return !m_farEnough;
}

// The pages come in order. Past the bound, the kept page farthest from the
// wanted one goes; once that is the page just drawn, every later page lies
// farther still and is not recorded.
void PreviewPages::keep(int page, const QPicture &picture)
{
    m_pages.insert(page, picture);
    m_keptBytes += picture.size();
    while (m_keptBytes > m_keptBytesAllowed && m_pages.size() > 1) {
        const int first = m_pages.firstKey();
        const int last = m_pages.lastKey();
        const bool dropFirst = m_wanted - first > last - m_wanted;
        const int dropped = dropFirst ? first : last;
        m_keptBytes -= m_pages.value(dropped).size();
        m_pages.remove(dropped);
        if (!dropFirst)
            m_farEnough = true;
    }
}
