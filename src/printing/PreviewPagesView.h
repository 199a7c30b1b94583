#pragma once

#include <QAbstractScrollArea>

#include <functional>
#include <memory>

class PreviewPages;
class QPrinter;

// The print preview's page: one page at a time, fitted into the view on
// its sheet. The scroll bar, the wheel and the keys PageDown / PageUp,
// Down / Up, Home / End turn the pages. A page is drawn when it is first
// shown (PreviewPages), so a long report is on screen as soon as its first
// page is.
class PreviewPagesView : public QAbstractScrollArea
{
    Q_OBJECT

public:
    // draw lays the job out on the printer it is given.
    PreviewPagesView(QPrinter *printer, std::function<void(QPrinter *)> draw, QWidget *parent = nullptr);
    ~PreviewPagesView() override;

    // Counting the pages lays the job out once (keeping its first page).
    int pageCount();
    // From 0.
    int currentPage() const;
    void setCurrentPage(int page);
    // The pages drawn so far, ascending.
    QList<int> drawnPages() const;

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
