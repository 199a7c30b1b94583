#pragma once

#include <QHash>
#include <QPicture>
#include <QSizeF>

#include <functional>
#include <memory>

class QPrinter;

// The pages of a print job for the preview, drawn as they are asked for.
// The job's layout runs on a stand-in printer with the preview printer's
// page, resolution and fonts; of one run it keeps the drawing of the page
// wanted and lets every other page's drawing pass, so the first page is on
// screen without the others drawn. A page drawn once is kept. The number of
// pages is known after the first run.
class PreviewPages
{
public:
    // draw lays the job out on the printer it is given, as printing does.
    PreviewPages(QPrinter *printer, std::function<void(QPrinter *)> draw);
    ~PreviewPages();
    PreviewPages(const PreviewPages &) = delete;
    PreviewPages &operator=(const PreviewPages &) = delete;

    // At least 1 once counted.
    int pageCount();
    // The page's drawing in printer device pixels; an empty picture out of
    // range.
    const QPicture &page(int index);
    // The paper in printer device pixels, and where the page's drawing
    // (its origin) sits on it.
    QSizeF paperSize() const;
    QPointF pageOrigin() const;

    // What was drawn so far: the pages kept, and the layout's runs.
    QList<int> drawnPages() const;
    int runs() const;

private:
    void run(int wanted);

    struct StandIn;
    std::unique_ptr<StandIn> m_standIn;
    QPrinter *m_printer;
    std::function<void(QPrinter *)> m_draw;
    int m_pageCount = -1;
    int m_runs = 0;
    QHash<int, QPicture> m_pages;
    QPicture m_empty;
};
