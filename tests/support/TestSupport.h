#pragma once

#include <QApplication>
#include <QDateTime>
#include <QGuiApplication>
#include <QString>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace TestSupport {

// Points HOME, the XDG folders, the settings store, the platform root and
// DATA_DIRECTORY into one temporary folder and pins TZ to Asia/Kolkata.
// Built before the application object exists (environment()), and
// activate()d right after it.
class IsolatedEnvironment
{
public:
    IsolatedEnvironment();
    void activate();
    QString root() const;

private:
    QTemporaryDir m_root;
};

IsolatedEnvironment &environment();

// The root of this test process's temporary world.
QString rootPath();
// The current data folder (DATA_DIRECTORY).
QString dataDirectory();
// A new, empty data folder under the root, made current as DATA_DIRECTORY.
QString freshDataDirectory();
// Removes every key of the isolated settings store.
void clearSettings();

// Pins the clock for its lifetime.
class ClockPin
{
public:
    explicit ClockPin(const QDateTime &when);
    ~ClockPin();
};

QDateTime indiaTime(int year, int month, int day, int hour = 10, int minute = 0, int second = 0);

// For a check that something did NOT happen: returns once every timer of at
// most `intervalMs` started before the call has fired (and what it did has
// run), by waiting for a single-shot timer of its own started now. Qt fires
// due timers in the order of their deadlines, so its own comes last however
// slowly a busy machine gets there: the wait is on that event, not on a
// time. False only when its own timer never fired. The default is longer
// than any delay the program puts between a key and what it starts from the
// event loop (a picker, a question, a step of the start-up); a toast's
// display time and the status bar's tick are longer and are not waited for.
bool runTimersStartedBefore(int intervalMs = 100);

QByteArray readFile(const QString &path);
void writeFile(const QString &path, const QByteArray &content);

// The debug output (and warnings) written while it lives, instead of the
// console.
class MessageCapture
{
public:
    MessageCapture();
    ~MessageCapture();
    QStringList messages() const;
};

} // namespace TestSupport

#define VORNDAL_TEST_MAIN_IMPL(AppType, TestObject)                                                               \
    int main(int argc, char *argv[])                                                                              \
    {                                                                                                             \
        TestSupport::environment();                                                                               \
        AppType app(argc, argv);                                                                                  \
        TestSupport::environment().activate();                                                                    \
        TestObject test;                                                                                          \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                \
        return QTest::qExec(&test, argc, argv);                                                                   \
    }

// Headless test without widgets.
#define VORNDAL_TEST_MAIN_CORE(TestObject) VORNDAL_TEST_MAIN_IMPL(QCoreApplication, TestObject)
// Test that builds real widgets (run with QT_QPA_PLATFORM=offscreen).
#define VORNDAL_TEST_MAIN_WIDGETS(TestObject) VORNDAL_TEST_MAIN_IMPL(QApplication, TestObject)
