#pragma once

#include <QString>
#include <QWidget>

// A painted answer button of the message box and the option list: its key
// letter underlined (when shown), a colon and its text. It never takes the
// keyboard focus; the dialog marks its current button as focused.
class MessageBoxButton : public QWidget
{
    Q_OBJECT

public:
    MessageBoxButton(const QString &text, int keyCode, bool showKey, QWidget *parent = nullptr);

    QString text() const;
    int keyCode() const;
    bool isFocused() const;
    void setFocused(bool focused);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_focused = false;
    bool m_pressed = false;
    bool m_hovered = false;
    QString m_text;
    int m_keyCode;
    double m_scaleFactor;
};
