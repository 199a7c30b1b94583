/*
 * Places a Screen over the outermost window of its parent chain through an event filter. Each show
 * of the screen and each resize of that window works out the rectangle again for the kind fixed at
 * construction, using the static geometry helpers. The placement is a child of the screen and is
 * deleted with it.
 */
#include "ScreenPlacement.h"

#include "Screen.h"

#include <QEvent>

ScreenPlacement::ScreenPlacement(Screen *screen, Kind kind)
    : QObject(screen)
    , m_screen(screen)
    , m_kind(kind)
    , m_formSize(screen->screenSize())
{
    m_window = rootWindow(screen->parentWidget());
    screen->installEventFilter(this);
    if (m_window)
        m_window->installEventFilter(this);
}

ScreenPlacement::ScreenPlacement(Screen *screen, double widthDivisor, double heightDivisor)
    : ScreenPlacement(screen, Scaled)
{
    // A divisor of zero or less becomes 1 (full size), so the division in scaledSize stays
    // positive.
    m_widthDivisor = widthDivisor > 0 ? widthDivisor : 1;
    m_heightDivisor = heightDivisor > 0 ? heightDivisor : 1;
}

QWidget *ScreenPlacement::rootWindow(QWidget *widget)
{
    if (!widget)
        return nullptr;
    QWidget *root = widget->window();
    // window() stops at each dialog or other top-level widget, so the loop climbs through their
    // parents to the last one.
    while (root->parentWidget())
        root = root->parentWidget()->window();
    return root;
}

QRect ScreenPlacement::listRect(const QRect &window, Kind kind)
{
    // Example: a 1366-pixel window gives 910 for the wide list (1366*2/3 in integer steps) and 546
    // otherwise.
    const int width = kind == WideLeftList ? window.width() * 2 / 3 : window.width() * 2 / 5;
    return QRect(window.topLeft(), QSize(width, window.height()));
}

QRect ScreenPlacement::centredRect(const QRect &window, const QSize &size)
{
    QRect rect(QPoint(0, 0), size);
    rect.moveCenter(window.center());
    return rect;
}

QSize ScreenPlacement::scaledSize(const QSize &window, double widthDivisor, double heightDivisor)
{
    return QSize(int(window.width() / widthDivisor), int(window.height() / heightDivisor));
}

bool ScreenPlacement::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_screen && event->type() == QEvent::Show) {
        place();
    } else if (m_window && watched == m_window.data() && event->type() == QEvent::Resize) {
        place();
        if (m_screen->isVisible())
            m_screen->applyScreenGeometry();
    }
    return QObject::eventFilter(watched, event);
}

void ScreenPlacement::place()
{
    if (!m_window)
        return;
    const QRect window(m_window->mapToGlobal(QPoint(0, 0)), m_window->size());
    QRect rect;
    switch (m_kind) {
    case LeftList:
    case WideLeftList: rect = listRect(window, m_kind); break;
    case Centred: rect = centredRect(window, m_formSize); break;
    case Scaled: rect = centredRect(window, scaledSize(window.size(), m_widthDivisor, m_heightDivisor)); break;
    }
    m_screen->setScreenSize(rect.size());
    // Both coordinates are clamped at 0, so a window hanging off the left or top edge still gives
    // a non-negative screen position.
    m_screen->setScreenPosition(QPoint(qMax(0, rect.x()), qMax(0, rect.y())));
}
