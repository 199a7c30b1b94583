#pragma once

#include "MessageBox.h"
#include "MessageBoxButton.h"
#include "Screen.h"
#include "TestSupport.h"
#include "ToastMessage.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QtTest>

#include <memory>

// What the master screens' tests share: a stand-in for the main window,
// the toasts on screen, and message boxes answered as the operator would.
namespace MasterTestSupport {

// A plain frameless window of the main window's size, shown at the
// top-left corner.
inline std::unique_ptr<QWidget> mainWindowStandIn(const QSize &size = QSize(1366, 768))
{
    auto window = std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint);
    window->setGeometry(QRect(QPoint(0, 0), size));
    window->show();
    return window;
}

inline QStringList toastTexts()
{
    QStringList texts;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *toast = qobject_cast<ToastMessage *>(w); toast && toast->isVisible())
            texts << toast->text();
    }
    return texts;
}

inline int toastType(const QString &text)
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *toast = qobject_cast<ToastMessage *>(w); toast && toast->text() == text)
            return toast->type();
    }
    return -1;
}

inline void closeToasts()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *toast = qobject_cast<ToastMessage *>(w))
            delete toast;
    }
}

// The visible screens of class T (windows opened over the stand-in).
template<typename T>
QList<T *> openScreens()
{
    QList<T *> found;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *screen = qobject_cast<T *>(w); screen && screen->isVisible())
            found << screen;
    }
    return found;
}

// What a message box showed and how it was answered.
struct SeenBox
{
    QString title;
    QString text;
    QStringList buttons;
    bool shown = false;
};

// Answers the next message box with the key once it is open, noting its
// title and text. A box that never opens leaves seen->shown false.
inline void answerMessageBox(int key, SeenBox *seen)
{
    auto *timer = new QTimer(qApp);
    timer->setObjectName(QStringLiteral("messageBoxAnswer"));
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, key, seen, tries] {
        MessageBox *box = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *candidate = qobject_cast<MessageBox *>(w); candidate && candidate->isVisible())
                box = candidate;
        }
        if (!box) {
            if (++*tries > 300) {
                timer->stop();
                timer->deleteLater();
            }
            return;
        }
        timer->stop();
        timer->deleteLater();
        seen->shown = true;
        seen->title = box->windowTitle();
        QStringList texts;
        for (QLabel *label : box->findChildren<QLabel *>()) {
            if (label->wordWrap() && !label->text().isEmpty())
                texts << label->text();
        }
        seen->text = texts.join(QLatin1Char('\n'));
        for (MessageBoxButton *button : box->buttons())
            seen->buttons << button->text();
        QTest::keyClick(box, Qt::Key(key));
    });
    timer->start(10);
}

// Stops the answers still waiting for a box, so that none answers a box of
// a later test.
inline void cancelMessageBoxAnswers()
{
    qDeleteAll(qApp->findChildren<QTimer *>(QStringLiteral("messageBoxAnswer"), Qt::FindDirectChildrenOnly));
}

inline void press(QWidget *target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(target, key, modifiers);
}

} // namespace MasterTestSupport
