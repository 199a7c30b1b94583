#pragma once

#include <QAbstractScrollArea>

#include <functional>
#include <memory>

class PageDrawing;
class PreviewPages;
class QPrinter;

// The print preview's page: one page at a time, fitted into the view on
// its sheet. The scroll bar, the wheel and the keys PageDown / PageUp,
// Down / Up, Home / End turn the pages. The job is laid out once, when its
// first page is shown, and the drawing of every page is kept from that run
// (PreviewPages), so turning to any page later draws it at once.
class PreviewPagesView : public QAbstractScrollArea
{
    Q_OBJECT

public:
    // draw lays the job out on the printer it is given.
    PreviewPagesView(QPrinter *printer, std::function<void(QPrinter *)> draw, QWidget *parent = nullptr);
    ~PreviewPagesView() override;

    // Counting the pages lays the job out once (keeping its pages).
    int pageCount();
    // From 0.
    int currentPage() const;
    void setCurrentPage(int page);
    // The pages drawn so far, ascending.
    QList<int> drawnPages() const;
    // How often the job was laid out, and a page's drawing as the layout
    // left it (null when it is not kept): what tests compare with the
    // printout.
    int layoutRuns() const;
    const PageDrawing *keptPage(int page) const;

signals:
    // The shown page was drawn on the screen.
    void pageShown(int page);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void countPages();

    std::unique_ptr<PreviewPages> m_pages;
    bool m_counted = false;
};
