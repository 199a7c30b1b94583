#pragma once

#include <QToolButton>

// A key of the calculator's keypad: taller than a tool button and at least
// as wide as it is tall, so the keypad stays square-ish at any size.
class CalculatorButton : public QToolButton
{
    Q_OBJECT

public:
    explicit CalculatorButton(const QString &text, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    // The plain tool button's size, so the keypad still fits the fixed
    // window when the text is large.
    QSize minimumSizeHint() const override;
};
