#pragma once

#include <QPoint>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QPushButton;

// The dark-blue strip at the top of a screen: the title, a close button, and
// a handle by which the screen (the parent given at construction) is dragged.
class HeaderLabel : public QWidget
{
    Q_OBJECT

public:
    explicit HeaderLabel(QWidget *parent);

    void setTitle(const QString &text);
    QString title() const;
    QPushButton *closeButton() const;

signals:
    void signalCloseClicked();

public slots:
    void slotCloseClicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QPoint m_dragStartPosition;
    bool m_dragging = false;
    QPushButton *m_closeButton = nullptr;
    QWidget *m_movedWindow = nullptr;
    QHBoxLayout *m_stripLayout = nullptr;
    QLabel *m_titleLabel = nullptr;
};
