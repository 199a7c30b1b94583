#include "CalculatorButton.h"

CalculatorButton::CalculatorButton(const QString &text, QWidget *parent)
    : QToolButton(parent)
{
    setText(text);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The keyboard drives the calculator itself; a focused key would turn
    // Space into a click on whatever key last had the focus.
    setFocusPolicy(Qt::NoFocus);
    QFont buttonFont = font();
    buttonFont.setPixelSize(26);
    setFont(buttonFont);
}

QSize CalculatorButton::sizeHint() const
{
    QSize size = QToolButton::sizeHint();
    size.rheight() += 30;
    size.rwidth() = qMax(size.width(), size.height());
    return size;
}

QSize CalculatorButton::minimumSizeHint() const
{
    return QToolButton::sizeHint();
}
