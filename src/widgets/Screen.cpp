#include "Screen.h"

#include "FooterWidget.h"
#include "HeaderLabel.h"
#include "Platform.h"
#include "ScreenToolRegistry.h"
#include "Logger.h"

#include <QCoreApplication>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

Screen::Screen(QWidget *parent, bool deleteOnClose)
    : QWidget(parent, Qt::Dialog)
{
    setWindowModality(Qt::WindowModal);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    if (deleteOnClose)
        setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_TranslucentBackground);
    installEventFilter(this);
}

Screen::~Screen() = default;

void Screen::setupChrome()
{
    if (m_header) {
        Logger::instance()->stream(6, 0) << "Screen::setupChrome called twice for " << metaObject()->className();
        return;
    }
    auto *outerLayout = new QVBoxLayout(this);
    // The free strip on the right and at the bottom shows the frame's shadow.
    outerLayout->setContentsMargins(0, 0, 10, 10);

    // The frame's shadow is painted by the screen under the frame (see
    // paintEvent), not by an effect on the frame: an effect draws its widget
    // into a pixmap and blurs all of it again at every update inside, so
    // each keystroke in a list waited for the whole screen to be blurred.
    auto *frame = new QWidget;
    m_frame = frame;
    frame->setObjectName(QStringLiteral("screen"));
    frame->setStyleSheet(QStringLiteral("QWidget#screen { background-color: white; border: 2px solid grey; }"));
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(5, 5, 5, 5);

    m_header = new HeaderLabel(this);
    connect(m_header, &HeaderLabel::signalCloseClicked, this, &Screen::slotCloseClicked);
    m_footer = new FooterWidget;
    connect(m_footer, &FooterWidget::signalButtonClicked, this, &Screen::slotButtonClicked);

    frameLayout->addWidget(m_header, 0, Qt::AlignTop);
    if (QWidget *content = contentWidget())
        frameLayout->addWidget(content);
    frameLayout->addWidget(m_footer);
    outerLayout->addWidget(frame);
}

namespace {

// The drop shadow of an opaque frame of this size, as the frame's effect
// drew it (offset 20, blur radius 20, black at alpha 150), with the frame's
// white under it; *origin is where it lies against the frame's corner.
QPixmap frameShadow(const QSize &size, QPoint *origin)
{
    QGraphicsScene scene;
    QGraphicsRectItem *frame = scene.addRect(QRectF(QPointF(0, 0), QSizeF(size)), Qt::NoPen, Qt::white);
    auto *shadow = new QGraphicsDropShadowEffect;
    shadow->setOffset(20, 20);
    shadow->setBlurRadius(20);
    shadow->setColor(QColor(0, 0, 0, 150));
    frame->setGraphicsEffect(shadow);
    const QRect bounds = shadow->boundingRectFor(frame->boundingRect()).toAlignedRect();
    QPixmap pixmap(bounds.size());
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    scene.render(&painter, QRectF(QPointF(0, 0), QSizeF(bounds.size())), bounds);
    *origin = bounds.topLeft();
    return pixmap;
}

struct FrameShadow
{
    QSize size;
    QPixmap pixmap;
    QPoint origin;
};

// Screens open again and again at the same few sizes (each takes its share
// of the main window), and blurring a whole screen's shadow is most of the
// time it takes to show one: the last few shadows are kept for every screen.
QList<FrameShadow> &recentShadows()
{
    static QList<FrameShadow> recent;
    return recent;
}

bool dropAtExit = false;

void dropRecentShadows()
{
    recentShadows().clear();
    dropAtExit = false;
}

const FrameShadow &sharedFrameShadow(const QSize &size)
{
    QList<FrameShadow> &recent = recentShadows();
    const int KEPT = 3;
    if (!dropAtExit) {
        // Pixmaps must go before the application does.
        qAddPostRoutine(dropRecentShadows);
        dropAtExit = true;
    }
    for (int i = 0; i < recent.size(); ++i) {
        if (recent.at(i).size == size) {
            recent.move(i, 0);
            return recent.first();
        }
    }
    FrameShadow shadow;
    shadow.size = size;
    shadow.pixmap = frameShadow(size, &shadow.origin);
    recent.prepend(shadow);
    while (recent.size() > KEPT)
        recent.removeLast();
    return recent.first();
}

} // namespace

void Screen::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (!m_frame || m_frame->size().isEmpty())
        return;
    // Blurred again only for a frame size no recent screen had; every other
    // paint copies the part it needs.
    if (m_shadowFor != m_frame->size()) {
        const FrameShadow &shadow = sharedFrameShadow(m_frame->size());
        m_shadow = shadow.pixmap;
        m_shadowOrigin = shadow.origin;
        m_shadowFor = m_frame->size();
    }
    QPainter painter(this);
    painter.drawPixmap(m_frame->pos() + m_shadowOrigin, m_shadow);
}

void Screen::setTitle(const QString &text)
{
    if (m_header)
        m_header->setTitle(text);
}

QPushButton *Screen::addFooterButton(const QString &text)
{
    return m_footer ? m_footer->addButton(text) : nullptr;
}

void Screen::setFooterText(const QString &text)
{
    if (m_footer)
        m_footer->setFooterText(text);
}

void Screen::setScreenPosition(const QPoint &position)
{
    m_screenPosition = position;
}

void Screen::setScreenSize(const QSize &size)
{
    m_screenSize = size;
}

QPoint Screen::screenPosition() const
{
    return m_screenPosition;
}

QSize Screen::screenSize() const
{
    return m_screenSize;
}

HeaderLabel *Screen::headerLabel() const
{
    return m_header;
}

FooterWidget *Screen::footerWidget() const
{
    return m_footer;
}

void Screen::slotButtonClicked(int buttonIndex)
{
    onFooterButton(buttonIndex);
}

void Screen::slotCloseClicked()
{
    onCloseClicked();
}

void Screen::onCloseClicked()
{
    onEscapeKey();
}

void Screen::onFooterButton(int)
{
}

QWidget *Screen::contentWidget()
{
    return nullptr;
}

bool Screen::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && event->type() == QEvent::KeyPress) {
        const auto *keyEvent = static_cast<QKeyEvent *>(event);
        dispatchKey(keyEvent->key(), keyEvent->modifiers());
    }
    // Never consumed: the key also goes on to the screen's own key handling.
    return QWidget::eventFilter(watched, event);
}

void Screen::dispatchKey(int key, Qt::KeyboardModifiers modifiers)
{
    switch (key) {
    case Qt::Key_Escape: onEscapeKey(); break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (modifiers == Qt::ShiftModifier)
            onShiftEnterKey();
        else
            onEnterKey();
        break;
    case Qt::Key_F2: onF2Key(); break;
    case Qt::Key_F3: onF3Key(); break;
    case Qt::Key_F4: onF4Key(); break;
    case Qt::Key_F7: onF7Key(); break;
    case Qt::Key_F8: onF8Key(); break;
    case Qt::Key_F9: onF9Key(); break;
    case Qt::Key_F10: ScreenToolRegistry::open(ScreenToolRegistry::Calculator, this); break;
    case Qt::Key_F11: ScreenToolRegistry::open(ScreenToolRegistry::QuickNote, this); break;
    case Qt::Key_Delete: onDeleteKey(); break;
    default:
        if (modifiers == Qt::ControlModifier)
            dispatchControlKey(key);
        break;
    }
}

void Screen::dispatchControlKey(int key)
{
    switch (key) {
    case Qt::Key_S: onSaveKey(); break;
    case Qt::Key_D: onCtrlDKey(); break;
    case Qt::Key_P: onPrintKey(); break;
    case Qt::Key_W: onCtrlWKey(); break;
    case Qt::Key_R: onCtrlRKey(); break;
    case Qt::Key_G: onCtrlGKey(); break;
    default: break;
    }
}

QRect Screen::openerRect() const
{
    // The parent's rectangle on the desktop: the same as its geometry for a
    // window, and still right when the parent is a widget inside a window.
    if (const QWidget *opener = parentWidget())
        return QRect(opener->mapToGlobal(QPoint(0, 0)), opener->size());
    return QRect(QPoint(0, 0), Platform::primaryScreenSize());
}

void Screen::showEvent(QShowEvent *)
{
    applyScreenGeometry();
}

void Screen::applyScreenGeometry()
{
    const QRect opener = openerRect();
    if (m_screenSize.width() < 0 || m_screenSize.height() < 0)
        resize(opener.size());
    else
        resize(m_screenSize);

    if (m_screenPosition.x() >= 0 && m_screenPosition.y() >= 0)
        move(m_screenPosition);
    else
        move(opener.center() - rect().center());
}
