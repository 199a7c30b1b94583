#pragma once

#include "AppSettings.h"
#include "DBLedger.h"
#include "DatabaseProbe.h"
#include "Fixtures.h"
#include "LedgerSaving.h"
#include "MessageBox.h"
#include "MessageBoxButton.h"
#include "Screen.h"
#include "ScreenDriving.h"
#include "TestSupport.h"

#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

// What the master screens' tests share: a year file, a stand-in for the main
// window, screens shown as the operator gets them, the toasts on screen,
// message boxes answered as the operator would, and ledgers stored as the
// ledger form stores them.
namespace MasterTestSupport {

// A fresh data folder with a first year file 2024-25 and MASTER.DB (for the
// states); the locale the program sets at start. Returns the year file.
inline QString openYear()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::India));
    const QString path = Fixtures::openFreshCompanyDatabase();
    AppSettings::instance()->createMasterDatabase();
    return path;
}

using TestSupport::closeToasts;
using TestSupport::mainWindowStandIn;
using TestSupport::openScreens;
using TestSupport::showActive;
using TestSupport::toastTexts;

// The type of the last toast shown with this text since the test started
// or the last closeToasts() (1 error, 0 information); -1 when none was.
inline int toastType(const QString &text)
{
    const QList<TestSupport::ShownToast> shown = TestSupport::shownToasts();
    for (auto toast = shown.crbegin(); toast != shown.crend(); ++toast) {
        if (toast->text == text)
            return toast->type;
    }
    return -1;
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
// title and text in *seen, which must outlive the answer. A box that never
// opens leaves seen->shown false. Returns the waiting answer (gone once it
// answered or gave up).
inline QTimer *answerMessageBox(int key, SeenBox *seen)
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
    return timer;
}

// Runs `ask`, answering the message box it opens (if any) with the key.
inline SeenBox answerMessageBox(const std::function<void()> &ask, int key)
{
    SeenBox seen;
    QPointer<QTimer> answer = answerMessageBox(key, &seen);
    ask();
    delete answer.data();
    return seen;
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

inline QString value(const QString &path, const QString &sql)
{
    return DatabaseProbe::value(path, sql).toString();
}

// A ledger as the ledger form stores it: with its "Opening" row. Returns it
// as read back (ID -1 when the save failed).
inline LedgerDelegate makeFormLedger(const QString &name, const QString &group, const QString &openingDebit,
                                     const QString &openingCredit)
{
    LedgerDelegate ledger;
    ledger.LEDGER_NAME = name;
    ledger.ACCOUNT_NAME = group;
    ledger.GROUP_ID = DBLedger::instance()->groupIdByName(group);
    ledger.BALANCING_METHOD = QStringLiteral("Bill by Bill");
    ledger.OPENING_DEBIT = openingDebit;
    ledger.OPENING_CREDIT = openingCredit;
    ledger.STATE_ID = 1;
    ledger.DEFAULT_LEDGER = QStringLiteral("NO");
    if (!LedgerSaving::createLedger(ledger))
        return LedgerDelegate();
    const QList<LedgerDelegate> found = DBLedger::instance()->ledgersExact(name);
    return found.isEmpty() ? LedgerDelegate() : found.last();
}

} // namespace MasterTestSupport
