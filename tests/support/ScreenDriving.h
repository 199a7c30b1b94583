#pragma once

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <memory>

class QWidget;
class Screen;

namespace TestSupport {

// Answers the program's modal questions (message boxes and option lists)
// while it lives, as an operator would: by pressing a key on the box. The
// key is chosen by the box's window title; a title without an answer gets
// the default key. Every box it saw is noted as "<title>: <texts>".
class DialogAnswerer : public QObject
{
public:
    explicit DialogAnswerer(int defaultKey = Qt::Key_Escape);
    // The next box of this title is answered with the key; later boxes take
    // the answers queued after it, then the default key.
    void answer(const QString &windowTitle, int key);
    // The next box of this title gets these keys one after the other (Down,
    // Return).
    void answerWithKeys(const QString &windowTitle, const QList<int> &keys);
    // Saves a picture of each box as <name>_<title> before answering it.
    void takeScreenshots(const QString &name);

    QStringList asked;
    // The titles of the boxes seen, in order.
    QStringList titles;

private:
    void poll();

    int m_defaultKey;
    QMap<QString, QList<QList<int>>> m_answers;
    QString m_screenshotName;
    QTimer m_poll;
};

// The visible screens (Screen or subclass) whose header shows the title.
QList<Screen *> visibleScreens(const QString &title);
Screen *visibleScreen(const QString &title);
// Every toast the program shows is noted as it is shown, so that a check
// sees it even when it has already expired: on a busy machine a toast of a
// second can be gone before the test looks. The record starts empty for each
// test function (and each row of its data) and is cleared by closeToasts().
struct ShownToast
{
    QString text;
    // 1 error, 0 information.
    int type = 0;
};
// The toasts shown since the test started or since the last closeToasts(),
// in the order shown, visible or not.
QList<ShownToast> shownToasts();
// Their texts; type 1 error, 0 information, -1 both.
QStringList toastTexts(int type = -1);
// Closes every toast at once and clears the record, so that the next check
// sees only new ones.
void closeToasts();
// The texts of a widget's labels, joined with spaces.
QString labelTexts(QWidget *root);
// Pixels of the widget drawn in the program's focus colours (the yellow of
// a focused field, the blue frame of a focused list or button): none when
// the focus cannot be seen.
int focusPixels(QWidget *widget);

// A plain frameless window of the main window's size, shown at the top-left
// corner: what the screens under test place themselves over.
std::unique_ptr<QWidget> mainWindowStandIn(const QSize &size = QSize(1366, 768));
// Makes the window the active one, as the window system does when it is
// shown or a picker over it closes, so the field it focuses gets the keys.
void activate(QWidget *window);
// Shows a screen as the operator gets it: the active window.
template<typename T>
T *showActive(T *screen)
{
    screen->show();
    activate(screen);
    return screen;
}
// The visible top-level windows, in the application's order.
QList<QWidget *> visibleWindows();
// The visible windows of class T (screens opened over the stand-in).
template<typename T>
QList<T *> openScreens()
{
    QList<T *> found;
    for (QWidget *w : visibleWindows()) {
        if (auto *screen = qobject_cast<T *>(w))
            found << screen;
    }
    return found;
}
// The first visible child window of class T of the parent (a picker the
// screen opened over itself); null when none is shown.
template<typename T>
T *visibleChild(QWidget *parent)
{
    for (T *child : parent->findChildren<T *>()) {
        if (child->isVisible())
            return child;
    }
    return nullptr;
}
// Closes every visible Screen (stand-ins, pickers, popups) and toast a test
// left open.
void closeScreens();

} // namespace TestSupport
