#pragma once

#include "AppSettings.h"
#include "DatabaseProbe.h"
#include "Fixtures.h"
#include "Screen.h"
#include "TestSupport.h"
#include "ToastMessage.h"

#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

// What the ledger screen tests share: a year file with the master database
// beside it, a host window standing in for the main window, the toasts
// shown, and answers to the message boxes a screen asks.
namespace LedgerTest {

// A fresh data folder with a first year file 2024-25 and MASTER.DB (for the
// states); the locale the program sets at start. Returns the year file.
inline QString openYear()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::India));
    const QString path = Fixtures::openFreshCompanyDatabase();
    AppSettings::instance()->createMasterDatabase();
    return path;
}

// The main window's stand-in: a plain frameless window of its size.
inline std::unique_ptr<QWidget> hostWindow()
{
    auto host = std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint);
    host->setGeometry(0, 0, 1366, 768);
    host->show();
    return host;
}

// Shows a screen as the operator gets it: the active window, so that the
// field it focuses gets the focus (and selects its text).
template<typename T>
T *showActive(T *screen)
{
    screen->show();
    QApplication::setActiveWindow(screen);
    if (!QTest::qWaitForWindowActive(screen))
        qWarning("the screen did not become active");
    return screen;
}

inline QList<ToastMessage *> toasts()
{
    QList<ToastMessage *> found;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *toast = qobject_cast<ToastMessage *>(widget); toast && toast->isVisible())
            found << toast;
    }
    return found;
}

inline QStringList toastTexts()
{
    QStringList texts;
    for (ToastMessage *toast : toasts())
        texts << toast->text();
    return texts;
}

inline void closeToasts()
{
    for (ToastMessage *toast : toasts())
        toast->closeToast();
    QApplication::processEvents();
}

// The visible screens of type T over the host (children of it at any depth).
template<typename T>
QList<T *> openScreens(QWidget *host)
{
    QList<T *> found;
    for (T *screen : host->findChildren<T *>()) {
        if (screen->isVisible())
            found << screen;
    }
    return found;
}

// Runs `ask` (which opens a modal message box) and answers the box with
// `answerKey`; returns the box's title and label texts, one a line, or
// "<no message box>" when none was asked.
inline QString answerMessageBox(const std::function<void()> &ask, int answerKey)
{
    auto seen = std::make_shared<QString>(QStringLiteral("<no message box>"));
    QObject whileAsking;
    QTimer::singleShot(0, &whileAsking, [seen, answerKey] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        QStringList texts{modal->windowTitle()};
        for (QLabel *label : modal->findChildren<QLabel *>()) {
            // The answer buttons' own key letters and texts are not the message.
            if (!label->text().isEmpty() && !label->parentWidget()->inherits("MessageBoxButton"))
                texts << label->text();
        }
        *seen = texts.join(QLatin1Char('\n'));
        QTest::keyClick(modal, Qt::Key(answerKey));
    });
    ask();
    return *seen;
}

inline QString value(const QString &path, const QString &sql)
{
    return DatabaseProbe::value(path, sql).toString();
}

} // namespace LedgerTest

#include "DBLedger.h"
#include "LedgerSaving.h"

namespace LedgerTest {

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

} // namespace LedgerTest
