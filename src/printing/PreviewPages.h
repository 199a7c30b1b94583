#pragma once

#include <QList>
#include <QMap>
#include <QPointF>
#include <QSet>
#include <QSizeF>

#include <functional>
#include <memory>

class PageDrawing;
class QPrinter;

// The pages of a print job for the preview. The job's layout runs on a
// stand-in printer with the preview printer's page, resolution and fonts;
// one run records the drawing of every page, so that turning to any page
// afterwards costs no layout. What is kept is bounded: past keptBytes of
// drawings, the pages nearest the one wanted are kept and the others let
// pass (a page turned to later that was let pass runs the layout again,
// keeping the pages around it). The number of pages is known after the
// first run.
class PreviewPages
{
public:
    // The drawings kept unless the constructor is told otherwise: a sale
    // report of 10,000 rows (401 pages) takes some 14 MB, so one of about
    // 30,000 rows is kept whole.
    static constexpr qint64 DEFAULT_KEPT_BYTES = 48 * 1024 * 1024;

    // draw lays the job out on the printer it is given, as printing does.
    PreviewPages(QPrinter *printer, std::function<void(QPrinter *)> draw, qint64 keptBytes = DEFAULT_KEPT_BYTES);
    ~PreviewPages();
    PreviewPages(const PreviewPages &) = delete;
    PreviewPages &operator=(const PreviewPages &) = delete;

    // At least 1 once counted.
    int pageCount();
    // The page's drawing in printer device pixels, to be shown; null out of
    // range. It stays valid until the next page is asked for.
    const PageDrawing *page(int index);
    // The page's drawing as kept, without running the layout; null when it
    // is not kept.
    const PageDrawing *keptPage(int index) const;
    // The paper in printer device pixels, and where the page's drawing
    // (its origin) sits on it.
    QSizeF paperSize() const;
    QPointF pageOrigin() const;

    // The pages shown so far (asked for through page()), ascending; the
    // pages whose drawing is kept; the layout's runs.
    QList<int> drawnPages() const;
    QList<int> keptPages() const;
    int runs() const;

private:
    struct StandIn;

    void run(int wanted);
    bool wants(int page) const;
    void keep(int page, std::shared_ptr<const PageDrawing> drawing);

    std::unique_ptr<StandIn> m_standIn;
    QPrinter *m_printer;
    std::function<void(QPrinter *)> m_draw;
    const qint64 m_keptBytesAllowed;
    int m_pageCount = -1;
    int m_runs = 0;
    // The run under way: the page it is for, and whether the pages still to
    // come lie too far from it to be kept.
    int m_wanted = 0;
    bool m_farEnough = false;
    QMap<int, std::shared_ptr<const PageDrawing>> m_pages;
    qint64 m_keptBytes = 0;
    QSet<int> m_shown;
};
