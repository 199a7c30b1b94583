#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>

class QLabel;

// A short notice floating over a window: takes no focus, and closes and
// deletes itself when its display time (counted from construction) is over.
// Type 1 is an error (light red); anything else is information (light blue).
class ToastMessage : public QWidget
{
    Q_OBJECT

public:
    ToastMessage(const QString &text, int durationMs, QWidget *anchor);

    static void showError(const QString &text, int bottomOffset, int durationMs, QWidget *anchor);
    static void showInfo(const QString &text, int bottomOffset, int durationMs, QWidget *anchor);

    void setType(int type);
    int type() const;
    // Pixels between the anchor's bottom edge and the toast's, for bottom placement.
    void setBottomOffset(int pixels);
    // Qt::AlignBottom (the default): centred near the anchor's bottom;
    // Qt::AlignCenter: centred on the anchor. Set before show().
    void setPlacement(int alignment);
    QString text() const;

signals:
    void signalMessageClosed();

public slots:
    void closeToast();

protected:
    void showEvent(QShowEvent *event) override;

private:
    static void showToast(const QString &text, int type, int bottomOffset, int durationMs, QWidget *anchor);
    QRect anchorRect() const;

    QLabel *m_textLabel = nullptr;
    QPointer<QWidget> m_anchor;
    QTimer m_closeTimer;
    int m_toastType = 0;
    int m_bottomOffset = 0;
    int m_placement = Qt::AlignBottom;
};
