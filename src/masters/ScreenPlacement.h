#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>

class Screen;
class QWidget;

// Keeps a master screen placed over the program's window, the outermost
// window above its parent (the main window, whatever screen opened it):
// a list fills the left two fifths at full height (the ledger list, with its
// amount columns and details pane, the left two thirds), a form is centred
// on it, and a scaled screen takes a fraction of its size, centred on it.
// The place is worked out again at every show and whenever that window is
// resized, so a screen opened from a picker or a form still lines up with
// the main window.
class ScreenPlacement : public QObject
{
    Q_OBJECT

public:
    enum Kind { LeftList, WideLeftList, Centred, Scaled };

    // Installs itself on the screen; the screen owns it.
    ScreenPlacement(Screen *screen, Kind kind);
    // Scaled: the window's width and height divided by the two divisors
    // (whole pixels), centred on it.
    ScreenPlacement(Screen *screen, double widthDivisor, double heightDivisor);

    // The outermost window of the parent chain; null for null.
    static QWidget *rootWindow(QWidget *widget);
    // The list's rectangle on the desktop over a window rectangle: its width
    // divided by 2.5 (WideLeftList: by 1.5), in whole pixels, its full
    // height, at its top-left corner.
    static QRect listRect(const QRect &window, Kind kind = LeftList);
    static QRect centredRect(const QRect &window, const QSize &size);
    static QSize scaledSize(const QSize &window, double widthDivisor, double heightDivisor);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();

    Screen *m_screen;
    Kind m_kind;
    QSize m_formSize;
    double m_widthDivisor = 1;
    double m_heightDivisor = 1;
    QPointer<QWidget> m_window;
};
