#pragma once

#include <QPoint>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QPushButton;

// The frameless main window's own title bar: icon, program name and
// version, a centre text, and the window buttons. The window is dragged by
// the bar and maximised or restored by a double click, except full screen.
class TitleBar : public QWidget
{
    Q_OBJECT

public:
    // The parent is the window the bar moves, minimises, maximises and closes.
    explicit TitleBar(QWidget *parent);

    void setCenterText(const QString &text);
    QString centerText() const;
    void setFullScreen(bool on);

public slots:
    void minimizedClicked();
    void maximizedClicked();
    void closeClicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QPushButton *makeWindowButton(const QString &iconPath);
    static bool fullScreenSetting();
    static bool windowFramingAllowed();

    QPoint dragStartPosition;
    bool dragging = false;
    QPushButton *minimizeButton = nullptr;
    QPushButton *maximizeButton = nullptr;
    QPushButton *closeButton = nullptr;
    QWidget *movedWindow = nullptr;
    QHBoxLayout *stripLayout = nullptr;
    QLabel *centerLabel = nullptr;
};
