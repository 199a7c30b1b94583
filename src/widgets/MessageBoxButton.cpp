/*
 * Draws an answer button by hand: a row of labels (the underlined key letter and a colon when
 * shown, then the text) over a fill and border that paintEvent() picks from three flags. Pressed
 * wins over hovered, and hovered over focused, so the focus border shows only while the mouse is
 * away. The button refuses keyboard focus, so the owning dialog marks its current button through
 * setFocused().
 */
#include "MessageBoxButton.h"

#include "DisplayScale.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace {
QLabel *makeLabel(const QString &text, int pointSize, Qt::Alignment alignment, bool underline)
{
    auto *label = new QLabel(text);
    QFont font = label->font();
    font.setPointSize(pointSize);
    font.setUnderline(underline);
    label->setFont(font);
    label->setAlignment(alignment);
    return label;
}
}

MessageBoxButton::MessageBoxButton(const QString &text, int keyCode, bool showKey, QWidget *parent)
    : QWidget(parent)
    , m_text(text)
    , m_keyCode(keyCode)
    , m_scaleFactor(DisplayScale::factor())
{
    setObjectName(QStringLiteral("custombutton"));
    setFocusPolicy(Qt::NoFocus);
    auto *layout = new QHBoxLayout(this);
    layout->setAlignment(Qt::AlignCenter);
    const int pointSize = DisplayScale::isNarrowScreen() ? 10 : 13;
    if (showKey) {
        // QChar(keyCode) shows the key code as its character, so the code 'Y' labels the button
        // "Y".
        layout->addWidget(makeLabel(QString(QChar(keyCode)), pointSize, Qt::AlignRight, true));
        QLabel *colon = makeLabel(QStringLiteral(":"), pointSize, Qt::AlignCenter, false);
        // The epsilon lifts a product that lands a hair below a whole number, such as 11.9999…,
        // back over it before truncation; a factor of 1.25 gives 12.5, cut to 12.
        colon->setFixedWidth(static_cast<int>(m_scaleFactor * 10 + 1e-9));
        layout->addWidget(colon);
    }
    layout->addWidget(makeLabel(text, pointSize, Qt::AlignLeft, false));
    setStyleSheet(QStringLiteral("QWidget#custombutton { background-color: white; border: 1px solid #e1e1e1;} "
                                 "QWidget#button:hover { background-color: #e5f1fb; border: 1px solid #0078D7;}"));
}

QString MessageBoxButton::text() const
{
    return m_text;
}

int MessageBoxButton::keyCode() const
{
    return m_keyCode;
}

bool MessageBoxButton::isFocused() const
{
    return m_focused;
}

void MessageBoxButton::setFocused(bool focused)
{
    // repaint() draws at once instead of queueing a paint like update().
    m_focused = focused;
    repaint();
}

void MessageBoxButton::mousePressEvent(QMouseEvent *)
{
    // Setting hovered as well keeps the highlight once the press ends, even if no enter event came
    // before the press.
    m_pressed = true;
    m_hovered = true;
    repaint();
}

void MessageBoxButton::mouseReleaseEvent(QMouseEvent *event)
{
    m_pressed = false;
    repaint();
    // A press dragged off the button and released elsewhere answers nothing.
    if (rect().contains(event->pos()))
        emit clicked();
}

void MessageBoxButton::focusInEvent(QFocusEvent *)
{
    setFocused(true);
}

void MessageBoxButton::focusOutEvent(QFocusEvent *)
{
    setFocused(false);
}

void MessageBoxButton::enterEvent(QEvent *)
{
    m_hovered = true;
    repaint();
}

void MessageBoxButton::leaveEvent(QEvent *)
{
    // Leaving clears pressed too, so a press dragged off the button drops its pressed look before
    // the release arrives outside.
    m_pressed = false;
    m_hovered = false;
    repaint();
}

void MessageBoxButton::paintEvent(QPaintEvent *)
{
    QColor border;
    QColor fill;
    if (m_pressed) {
        border = QColor(QStringLiteral("#00559B"));
        fill = QColor(QStringLiteral("#CDE4F7"));
    } else if (m_hovered) {
        border = QColor(QStringLiteral("#0078D7"));
        fill = QColor(QStringLiteral("#E5F1FB"));
    } else {
        border = QColor(m_focused ? QStringLiteral("#0078D7") : QStringLiteral("#E1E1E1"));
        fill = QColor(QStringLiteral("#E1E1E1"));
    }
    QPainter painter(this);
    painter.fillRect(rect(), fill);
    painter.setPen(QPen(border, 2));
    // Inset by one pixel so the 2-pixel pen, centred on the rectangle's edge, stays within the
    // widget.
    painter.drawRect(1, 1, width() - 2, height() - 2);
}
