#include "PageKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

PageKeys::PageKeys(QWidget *window, std::function<void(int step)> turn)
    : QObject(window)
    , m_window(window)
    , m_turn(std::move(turn))
{
    // Application-wide: the key reaches the focused field first, and a field
    // that takes Ctrl+Tab or Ctrl+PgDn for itself would keep the page still.
    qApp->installEventFilter(this);
}

int PageKeys::stepOf(const QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (!(modifiers & Qt::ControlModifier) || (modifiers & (Qt::AltModifier | Qt::MetaModifier)))
        return 0;
    const bool shift = modifiers & Qt::ShiftModifier;
    switch (event->key()) {
    case Qt::Key_Tab: return shift ? -1 : 1;
    // Shift+Tab arrives as Backtab on most systems.
    case Qt::Key_Backtab: return -1;
    case Qt::Key_PageDown: return shift ? 0 : 1;
    case Qt::Key_PageUp: return shift ? 0 : -1;
    default: return 0;
    }
}

int PageKeys::turned(int current, int step, int count)
{
    if (count <= 0)
        return -1;
    return ((current + step) % count + count) % count;
}

QString PageKeys::footerText()
{
    // Short enough for the narrowest window with pages (the print settings,
    // under half the screen wide).
    return QStringLiteral("Ctrl+Tab/PgDn -> Next  Ctrl+Shift+Tab/PgUp -> Previous  Esc -> Exit");
}

bool PageKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || !m_window || widget->window() != m_window || !m_window->isVisible())
        return false;
    const int step = stepOf(static_cast<QKeyEvent *>(event));
    if (step == 0)
        return false;
    if (event->type() == QEvent::ShortcutOverride) {
        // Claimed here so that no shortcut takes it; the press follows.
        event->accept();
        return true;
    }
    m_turn(step);
    return true;
}
