/*
 * Drives the program's widgets from tests. A polling DialogAnswerer presses keys on visible
 * KeyedButtonDialog boxes. A recorder installed at application start-up notes every ToastMessage
 * as it is shown. Helper functions find, activate and close windows. The answerer checks every 10
 * ms: each visible box not yet answered is marked, noted in asked and titles, optionally
 * photographed, and then given the keys queued for its title or the default key. The toast record
 * is tied to the running test function and data row, so it resets itself when another one starts,
 * and closeToasts clears it directly.
 */
#include "ScreenDriving.h"

#include "HeaderLabel.h"
#include "KeyedButtonDialog.h"
#include "MessageBoxButton.h"
#include "Screen.h"
#include "ScreenShots.h"
#include "ToastMessage.h"

#include <QApplication>
#include <QLabel>
#include <QtTest>

namespace TestSupport {

DialogAnswerer::DialogAnswerer(int defaultKey)
    : m_defaultKey(defaultKey)
{
    connect(&m_poll, &QTimer::timeout, this, &DialogAnswerer::poll);
    // The poll runs every 10 ms for as long as the answerer lives, because the timer is a member.
    m_poll.start(10);
}

void DialogAnswerer::answer(const QString &windowTitle, int key)
{
    answerWithKeys(windowTitle, {key});
}

void DialogAnswerer::answerWithKeys(const QString &windowTitle, const QList<int> &keys)
{
    // Each call queues one key sequence, and each box consumes one. Calling answer("Delete",
    // Return) twice means three "Delete" boxes get Return, Return and then the default key.
    m_answers[windowTitle].append(keys);
}

void DialogAnswerer::takeScreenshots(const QString &name)
{
    m_screenshotName = name;
}

void DialogAnswerer::poll()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        auto *box = qobject_cast<KeyedButtonDialog *>(w);
        // Marked on the box itself: a later box may take a closed one's address.
        if (!box || !box->isVisible() || box->property("answeredInTest").toBool())
            continue;
        box->setProperty("answeredInTest", true);
        const QString title = box->windowTitle();
        QStringList texts;
        texts << labelTexts(box);
        for (MessageBoxButton *button : box->buttons())
            texts << button->text();
        asked << title + QStringLiteral(": ") + texts.join(QLatin1Char(' '));
        titles << title;
        if (!m_screenshotName.isEmpty())
            saveScreenshots(box, m_screenshotName + QLatin1Char('_') + title);
        QList<QList<int>> &queued = m_answers[title];
        const QList<int> keys = queued.isEmpty() ? QList<int>{m_defaultKey} : queued.takeFirst();
        // The box may be destroyed before the delayed call runs, or by one of the earlier keys;
        // the guard then turns null.
        QPointer<QWidget> guard(box);
        // Pressed from the event loop, not from inside this poll.
        QTimer::singleShot(0, box, [guard, keys] {
            for (int key : keys) {
                // Checked before each key: once a key such as Return closes the box, the remaining
                // keys are skipped.
                if (guard && guard->isVisible())
                    QTest::keyClick(guard.data(), static_cast<Qt::Key>(key));
            }
        });
    }
}

QList<Screen *> visibleScreens(const QString &title)
{
    QList<Screen *> found;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        auto *screen = qobject_cast<Screen *>(w);
        // Screens without a header label are skipped rather than dereferenced.
        if (screen && screen->isVisible() && screen->headerLabel() && screen->headerLabel()->title() == title)
            found << screen;
    }
    return found;
}

Screen *visibleScreen(const QString &title)
{
    const QList<Screen *> found = visibleScreens(title);
    // The first match in QApplication's top-level order, or null when none is visible.
    return found.isEmpty() ? nullptr : found.first();
}

namespace {

// The test function and data row running now: a record made under another
// one belongs to an earlier test.
QByteArray runningTest()
{
    // A test without data rows has an empty tag, giving "function/".
    return QByteArray(QTest::currentTestFunction()) + '/' + QByteArray(QTest::currentDataTag());
}

// Watches every object of the application for the show event of a toast;
// installed when the application object is made, before any test runs.
class ToastRecorder : public QObject
{
public:
    using QObject::QObject;

    QList<ShownToast> shown()
    {
        // Resets before answering, so a new test that has shown no toast still reads an empty
        // record.
        forgetEarlierTests();
        return m_shown;
    }

    void clear()
    {
        m_shown.clear();
        m_test = runningTest();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto *toast = qobject_cast<ToastMessage *>(watched)) {
                forgetEarlierTests();
                // Text and type are read when the toast is shown, so they stay available after it
                // expires.
                m_shown.append({toast->text(), toast->type()});
            }
        }
        // Always false: the show event still reaches the toast unchanged.
        return false;
    }

private:
    void forgetEarlierTests()
    {
        if (m_test != runningTest())
            clear();
    }

    QList<ShownToast> m_shown;
    QByteArray m_test;
};

// Stays null if the start-up function never ran; shownToasts then returns an empty list.
ToastRecorder *recorder = nullptr;

void installToastRecorder()
{
    // Parented to the application object, so it lives as long as the application does.
    recorder = new ToastRecorder(QCoreApplication::instance());
    // Installed on the application, so it sees events for every object.
    QCoreApplication::instance()->installEventFilter(recorder);
}

} // namespace

// Every test program that reads toasts links this file, so the recorder is
// in place for all of them without a call of their own.
Q_COREAPP_STARTUP_FUNCTION(installToastRecorder)

QList<ShownToast> shownToasts()
{
    return recorder ? recorder->shown() : QList<ShownToast>();
}

QStringList toastTexts(int type)
{
    QStringList texts;
    for (const ShownToast &toast : shownToasts()) {
        if (type < 0 || toast.type == type)
            texts << toast.text;
    }
    return texts;
}

void closeToasts()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *toast = qobject_cast<ToastMessage *>(w))
            toast->closeToast();
    }
    // Pending events run before the clear, so any toast they record is cleared with the rest.
    QApplication::processEvents();
    if (recorder)
        recorder->clear();
}

QString labelTexts(QWidget *root)
{
    QStringList texts;
    // The search is recursive, so nested labels count too; empty labels are skipped so no extra
    // spaces appear.
    for (QLabel *label : root->findChildren<QLabel *>()) {
        if (!label->text().isEmpty())
            texts << label->text();
    }
    return texts.join(QLatin1Char(' '));
}

int focusPixels(QWidget *widget)
{
    // Only exact colour matches count, so a 100-pixel line in the focus yellow gives 100.
    const QImage image = widget->grab().toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel == QColor("#FFF29D") || pixel == QColor(28, 76, 122))
                ++count;
        }
    }
    return count;
}

std::unique_ptr<QWidget> mainWindowStandIn(const QSize &size)
{
    // No parent: the caller owns the window through the returned pointer.
    auto window = std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint);
    window->setGeometry(QRect(QPoint(0, 0), size));
    window->show();
    return window;
}

void activate(QWidget *window)
{
    QApplication::setActiveWindow(window);
    // A failed wait only warns, and the test goes on.
    if (!QTest::qWaitForWindowActive(window))
        qWarning("the screen did not become active");
}

QList<QWidget *> visibleWindows()
{
    QList<QWidget *> found;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isVisible())
            found << w;
    }
    return found;
}

void closeScreens()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        // Only visible Screens are closed here; toasts are closed by closeToasts.
        if (qobject_cast<Screen *>(w) && w->isVisible())
            w->close();
    }
    closeToasts();
    QApplication::processEvents();
}

} // namespace TestSupport
