/*
 * Shows one page of a print job at a time, fitted into the viewport on a white sheet over a grey
 * desk. The vertical scroll bar's value is the current page index: the keys, the wheel and
 * setCurrentPage only move that value, and scrollContentsBy and resizeEvent turn any move or
 * resize into a repaint. Each paint asks PreviewPages for the page's drawing, which runs the job's
 * layout when that page is not kept. The scroll bar's range starts at 0..0 and is widened to the
 * page count once, through countPages, before a paint or a page change relies on it.
 */
#include "PreviewPagesView.h"

#include "PageDrawing.h"
#include "PreviewPages.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

namespace {
const int SHEET_MARGIN = 12;
const QColor DESK(0x80, 0x80, 0x80);
const QColor SHADOW(0x50, 0x50, 0x50);
} // namespace

PreviewPagesView::PreviewPagesView(QPrinter *printer, std::function<void(QPrinter *)> draw, QWidget *parent)
    : QAbstractScrollArea(parent)
    , m_pages(new PreviewPages(printer, std::move(draw)))
{
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A range of 0..0 until the pages are counted, so the value stays on page 0 until then.
    verticalScrollBar()->setRange(0, 0);
    // A single step and a page step are each one page.
    verticalScrollBar()->setSingleStep(1);
    verticalScrollBar()->setPageStep(1);
}

PreviewPagesView::~PreviewPagesView() = default;

int PreviewPagesView::pageCount()
{
    countPages();
    return m_pages->pageCount();
}

void PreviewPagesView::countPages()
{
    if (m_counted)
        return;
    // Set before counting, so the range is set only once even though counting may run the whole
    // layout.
    m_counted = true;
    verticalScrollBar()->setRange(0, m_pages->pageCount() - 1);
}

int PreviewPagesView::currentPage() const
{
    return verticalScrollBar()->value();
}

void PreviewPagesView::setCurrentPage(int page)
{
    countPages();
    // setValue clamps to the range, so a page past the end shows the last page and a negative one
    // the first.
    verticalScrollBar()->setValue(page);
}

QList<int> PreviewPagesView::drawnPages() const
{
    return m_pages->drawnPages();
}

int PreviewPagesView::layoutRuns() const
{
    return m_pages->runs();
}

const PageDrawing *PreviewPagesView::keptPage(int page) const
{
    return m_pages->keptPage(page);
}

void PreviewPagesView::paintEvent(QPaintEvent *)
{
    countPages();
    QPainter painter(viewport());
    const QRect area = viewport()->rect();
    painter.fillRect(area, DESK);
    const QSizeF paper = m_pages->paperSize();
    // A page layout with no size leaves only the desk, and keeps the scale below from dividing by
    // zero.
    if (paper.isEmpty())
        return;
    const QRectF room = QRectF(area).adjusted(SHEET_MARGIN, SHEET_MARGIN, -SHEET_MARGIN, -SHEET_MARGIN);
    // The smaller ratio fits the whole sheet: a 500 x 700 room and a 4960 x 7016 paper give
    // min(0.1008, 0.0998), so the height sets the scale.
    const qreal scale = qMin(room.width() / paper.width(), room.height() / paper.height());
    const QSizeF shown = paper * scale;
    const QRectF sheet(room.center().x() - shown.width() / 2, room.center().y() - shown.height() / 2,
                       shown.width(), shown.height());
    painter.fillRect(sheet.translated(3, 3), SHADOW);
    painter.fillRect(sheet, Qt::white);
    const int page = currentPage();
    // May be null; the white sheet is already filled, so a null drawing shows a blank page.
    const PageDrawing *drawing = m_pages->page(page);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setClipRect(sheet);
    // The order matters: move to the sheet's corner in view pixels, scale device pixels down to
    // the view, then shift by the page origin in device pixels, because the drawing starts at the
    // paintable area and not at the paper's edge.
    painter.translate(sheet.topLeft());
    painter.scale(scale, scale);
    painter.translate(m_pages->pageOrigin());
    if (drawing)
        drawing->play(&painter);
    painter.end();
    emit pageShown(page);
}

void PreviewPagesView::keyPressEvent(QKeyEvent *event)
{
    QScrollBar *bar = verticalScrollBar();
    switch (event->key()) {
    case Qt::Key_PageDown:
    // setValue clamps, so Down or PageDown on the last page stays there.
    case Qt::Key_Down: bar->setValue(bar->value() + 1); break;
    case Qt::Key_PageUp:
    case Qt::Key_Up: bar->setValue(bar->value() - 1); break;
    case Qt::Key_Home: bar->setValue(0); break;
    case Qt::Key_End: bar->setValue(bar->maximum()); break;
    // Keys not handled here go to the base class and are not accepted by this view.
    default: QAbstractScrollArea::keyPressEvent(event); return;
    }
    event->accept();
}

// A notch of the wheel turns one page.
void PreviewPagesView::wheelEvent(QWheelEvent *event)
{
    const int notch = event->angleDelta().y();
    // Only the sign counts: each event with any nonzero vertical delta turns exactly one page, a
    // negative delta forward.
    if (notch != 0)
        verticalScrollBar()->setValue(currentPage() + (notch < 0 ? 1 : -1));
    event->accept();
}

void PreviewPagesView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    viewport()->update();
}

void PreviewPagesView::scrollContentsBy(int, int)
{
    // The offsets are ignored; paintEvent reads the page index from the scroll bar.
    viewport()->update();
}
