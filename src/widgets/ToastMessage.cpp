/*
 * Shows short notices that close themselves. showError and showInfo both go through showToast,
 * which builds a toast, sets its type and bottom offset, and shows it. The constructor starts the
 * close timer at once, so the display time counts from construction, not from show(). When the
 * timer fires, closeToast emits signalMessageClosed and closes the widget, and WA_DeleteOnClose
 * then deletes it. showEvent places the toast against its anchor, or against the primary screen
 * once the anchor is gone.
 */
#include "ToastMessage.h"

#include "DisplayScale.h"
#include "Platform.h"

#include <QHBoxLayout>
#include <QLabel>

// With no parent the toast is its own top-level window, so move() in showEvent takes screen
// coordinates.
ToastMessage::ToastMessage(const QString &text, int durationMs, QWidget *anchor)
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint)
    , m_anchor(anchor)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Every toast is made with new and never kept by its caller; close() in closeToast is what
    // frees it.
    setAttribute(Qt::WA_DeleteOnClose);

    m_textLabel = new QLabel(this);
    m_textLabel->setStyleSheet(
        QStringLiteral("color: #000000; padding: 5px; font-size: %1px;").arg(DisplayScale::scaled(20)));

    m_closeTimer.setInterval(durationMs);
    m_textLabel->setText(text);
    // Measured in the font the style sheet gives the label.
    m_textLabel->ensurePolished();
    const QRect textRect = m_textLabel->fontMetrics().boundingRect(QRect(), 0, text);
    // The height is twice the text's height: a 24-pixel line gives a 48-pixel label, with room
    // above and below the text.
    m_textLabel->setMinimumHeight(2 * textRect.height());
    m_textLabel->setAlignment(Qt::AlignCenter);

    // Connecting after start() is enough, because no event loop runs between the two lines.
    m_closeTimer.start();
    connect(&m_closeTimer, &QTimer::timeout, this, &ToastMessage::closeToast);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_textLabel);
    layout->setAlignment(Qt::AlignCenter);
}

void ToastMessage::showError(const QString &text, int bottomOffset, int durationMs, QWidget *anchor)
{
    showToast(text, 1, bottomOffset, durationMs, anchor);
}

void ToastMessage::showInfo(const QString &text, int bottomOffset, int durationMs, QWidget *anchor)
{
    showToast(text, 0, bottomOffset, durationMs, anchor);
}

void ToastMessage::showToast(const QString &text, int type, int bottomOffset, int durationMs, QWidget *anchor)
{
    auto *toast = new ToastMessage(text, durationMs, anchor);
    toast->setType(type);
    toast->setBottomOffset(bottomOffset);
    toast->show();
}

void ToastMessage::setType(int type)
{
    m_toastType = type;
    // Only type 1 picks the error background; any other value, 0 included, gets the information
    // background.
    setStyleSheet(type == 1 ? QStringLiteral("background: #FF8A8A; border: 5px; border-radius: 5px;")
                            : QStringLiteral("background: #9BDDFF; border: 5px; border-radius: 5px;"));
}

int ToastMessage::type() const
{
    return m_toastType;
}

void ToastMessage::setBottomOffset(int pixels)
{
    m_bottomOffset = pixels;
}

void ToastMessage::setPlacement(int alignment)
{
    m_placement = alignment;
}

QString ToastMessage::text() const
{
    return m_textLabel->text();
}

void ToastMessage::closeToast()
{
    m_closeTimer.stop();
    emit signalMessageClosed();
    close();
}

QRect ToastMessage::anchorRect() const
{
    // The anchor may be gone by the time the toast shows (its screen closed
    // right after the notice); the desktop stands in for it then.
    if (!m_anchor)
        return QRect(QPoint(0, 0), Platform::primaryScreenSize());
    // Toast and anchor are compared in screen coordinates, so the anchor's top-left is mapped to
    // global.
    return QRect(m_anchor->mapToGlobal(QPoint(0, 0)), m_anchor->size());
}

void ToastMessage::showEvent(QShowEvent *event)
{
    const QRect anchor = anchorRect();
    // Bottom example: anchor (0,0) 1366x768, toast 200x50, offset 40 gives x = 682 − 99 = 583 and
    // y = 767 − 40 − 50 = 677.
    if (m_placement == Qt::AlignCenter)
        move(anchor.center() - rect().center());
    else
        move(anchor.center().x() - rect().center().x(), anchor.bottom() - m_bottomOffset - height());
    QWidget::showEvent(event);
}
