/*
 * Keeps a Screen at the top-left of the outermost window above it, sized to a fraction of that
 * window's width and its full height. LeftEdgeKeeper watches the host's resize events and is owned
 * by the screen, so it lives no longer than the screen.
 */
#include "HostWindow.h"

#include "Screen.h"
#include "ScreenPlacement.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace {

class LeftEdgeKeeper : public QObject
{
public:
    LeftEdgeKeeper(Screen *screen, QWidget *host, int numerator, int denominator)
        : QObject(screen)
        , m_screen(screen)
        , m_host(host)
        , m_numerator(numerator)
        , m_denominator(denominator)
    {
        host->installEventFilter(this);
        place();
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_host && event->type() == QEvent::Resize) {
            // Recomputed on every host resize: numerator 1, denominator 3 and a 1000-pixel host
            // give 333. A hidden screen only records the new size.
            place();
            if (m_screen->isVisible())
                m_screen->applyScreenGeometry();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void place()
    {
        m_screen->setScreenSize(QSize(m_host->width() * m_numerator / m_denominator, m_host->height()));
        m_screen->setScreenPosition(QPoint(0, 0));
    }

    Screen *m_screen;
    QPointer<QWidget> m_host;
    int m_numerator;
    int m_denominator;
};

} // namespace

namespace HostWindow {

void keepAtLeftEdge(Screen *screen, int numerator, int denominator)
{
    // No keeper is made when no root window is found.
    if (QWidget *host = ScreenPlacement::rootWindow(screen->parentWidget()))
        new LeftEdgeKeeper(screen, host, numerator, denominator);
}

} // namespace HostWindow
