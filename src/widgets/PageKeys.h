#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QKeyEvent;
class QWidget;

// The usual keys for the pages of a window with tabs or a page list, wherever
// the focus is inside that window: Ctrl+Tab and Ctrl+PgDn turn to the next
// page, Ctrl+Shift+Tab and Ctrl+PgUp to the one before, round at the ends.
// The keys are taken before the focused field sees them, so a list box or a
// table inside a page cannot swallow them.
class PageKeys : public QObject
{
    Q_OBJECT

public:
    // Runs turn(+1) or turn(-1) for the keys pressed inside window; lives as
    // long as the window.
    PageKeys(QWidget *window, std::function<void(int step)> turn);

    // +1 for a next-page key, -1 for a previous-page key, else 0.
    static int stepOf(const QKeyEvent *event);
    // The page after (step +1) or before (step -1) current among count
    // pages, round at the ends.
    static int turned(int current, int step, int count);
    // The footer text that names the keys.
    static QString footerText();

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_window;
    std::function<void(int step)> m_turn;
};
