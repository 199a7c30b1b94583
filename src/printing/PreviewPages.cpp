#include "PreviewPages.h"

#include "PageDrawing.h"

#include <QPaintEngine>
#include <QPainterPath>
#include <QPrintEngine>
#include <QPrinter>

#include <algorithm>

namespace {

// Records each page the keeper wants into a drawing of its own and hands it
// over when the page ends; asks the preview printer's own engine everything
// about the page, so that the layout sees the printer it would print on.
class PageKeepingEngine : public QPaintEngine, public QPrintEngine
{
public:
    using Wants = std::function<bool(int page)>;
    using Keep = std::function<void(int page, std::shared_ptr<const PageDrawing> drawing)>;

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
        if (m_drawing)
            m_drawing->setState(changed, changed.state());
    }

    void drawPath(const QPainterPath &path) override
    {
        if (m_drawing)
            m_drawing->drawPath(path);
    }

    void drawPolygon(const QPointF *points, int pointCount, PolygonDrawMode mode) override
    {
        if (m_drawing)
            m_drawing->drawPolygon(points, pointCount, mode);
    }

    void drawRects(const QRectF *rects, int rectCount) override
    {
        if (m_drawing)
            m_drawing->drawRects(rects, rectCount);
    }

    void drawLines(const QLineF *lines, int lineCount) override
    {
        if (m_drawing)
            m_drawing->drawLines(lines, lineCount);
    }

    void drawEllipse(const QRectF &rect) override
    {
        if (m_drawing)
            m_drawing->drawEllipse(rect);
    }

    void drawPoints(const QPointF *points, int pointCount) override
    {
        if (m_drawing)
            m_drawing->drawPoints(points, pointCount);
    }

    void drawPixmap(const QRectF &r, const QPixmap &pixmap, const QRectF &sr) override
    {
        if (m_drawing)
            m_drawing->drawPixmap(r, pixmap, sr);
    }

    void drawImage(const QRectF &r, const QImage &image, const QRectF &sr, Qt::ImageConversionFlags flags) override
    {
        if (m_drawing)
            m_drawing->drawImage(r, image, sr, flags);
    }

    void drawTiledPixmap(const QRectF &r, const QPixmap &pixmap, const QPointF &s) override
    {
        if (m_drawing)
            m_drawing->drawTiledPixmap(r, pixmap, s);
    }

    void drawTextItem(const QPointF &p, const QTextItem &textItem) override
    {
        if (m_drawing)
            m_drawing->drawTextItem(p, textItem);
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
        m_drawing.reset(new PageDrawing(m_printerEngine->metric(QPaintDevice::PdmDpiY)));
        // The layout set its pen and transform on an earlier page: the
        // drawing starts with all of it.
        if (state)
            m_drawing->setState(*state, AllDirty);
    }

    void endPage()
    {
        if (!m_drawing)
            return;
        std::shared_ptr<const PageDrawing> drawing(m_drawing.release());
        if (m_keep)
            m_keep(m_page, std::move(drawing));
    }

    QPrintEngine *m_printerEngine;
    Wants m_wants;
    Keep m_keep;
    int m_page = 0;
    QPrinter::PrinterState m_state = QPrinter::Idle;
    std::unique_ptr<PageDrawing> m_drawing;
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

const PageDrawing *PreviewPages::page(int index)
{
    if (index < 0 || (m_pageCount >= 0 && index >= m_pageCount))
        return nullptr;
    if (!m_pages.contains(index))
        run(index);
    const PageDrawing *drawing = keptPage(index);
    if (drawing)
        m_shown.insert(index);
    return drawing;
}

const PageDrawing *PreviewPages::keptPage(int index) const
{
    return m_pages.value(index).get();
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
                           [this](int page, std::shared_ptr<const PageDrawing> drawing) {
                               keep(page, std::move(drawing));
                           });
    m_draw(&m_standIn->printer);
    m_pageCount = std::max(1, m_standIn->engine.pages());
    m_standIn->engine.keep({}, {});
    ++m_runs;
    // A layout that drew nothing shows a blank page, and is not run again
    // for it.
    if (wanted < m_pageCount && !m_pages.contains(wanted))
        m_pages.insert(wanted, std::make_shared<const PageDrawing>(m_printer->resolution()));
}

bool PreviewPages::wants(int) const
{
    return !m_farEnough;
}

// The pages come in order. Past the bound, the kept page farthest from the
// wanted one goes; once that is the page just drawn, every later page lies
// farther still and is not recorded.
void PreviewPages::keep(int page, std::shared_ptr<const PageDrawing> drawing)
{
    m_keptBytes += drawing->bytes();
    m_pages.insert(page, std::move(drawing));
    while (m_keptBytes > m_keptBytesAllowed && m_pages.size() > 1) {
        const int first = m_pages.firstKey();
        const int last = m_pages.lastKey();
        const bool dropFirst = m_wanted - first > last - m_wanted;
        const int dropped = dropFirst ? first : last;
        m_keptBytes -= m_pages.value(dropped)->bytes();
        m_pages.remove(dropped);
        if (!dropFirst)
            m_farEnough = true;
    }
}
