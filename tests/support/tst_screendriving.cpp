#include "ScreenDriving.h"
#include "TestSupport.h"
#include "ToastMessage.h"

namespace {

int visibleToasts()
{
    int count = 0;
    for (QWidget *w : TestSupport::visibleWindows())
        count += qobject_cast<ToastMessage *>(w) ? 1 : 0;
    return count;
}

} // namespace

// What every screen test leans on: the record of the toasts shown, kept
// after they expire and per test, and the wait that lets earlier timers run
// before a check that something did not happen.
class TestScreenDriving : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void expiredToastStaysInTheRecord_data();
    void expiredToastStaysInTheRecord();
    void closeToastsClearsTheRecord();
    void eachTestStartsWithAnEmptyRecord_data();
    void eachTestStartsWithAnEmptyRecord();
    void earlierTimersHaveRun_data();
    void earlierTimersHaveRun();

private:
    std::unique_ptr<QWidget> m_anchor;
};

void TestScreenDriving::cleanup()
{
    // Closed without the support's help: the next test must find an empty
    // record by itself.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (qobject_cast<ToastMessage *>(w))
            delete w;
    }
    m_anchor.reset();
}

void TestScreenDriving::expiredToastStaysInTheRecord_data()
{
    QTest::addColumn<bool>("error");
    QTest::addColumn<QStringList>("errors");
    QTest::addColumn<QStringList>("notices");
    QTest::newRow("error") << true << QStringList{"Invalid quantity"} << QStringList();
    QTest::newRow("information") << false << QStringList() << QStringList{"Invalid quantity"};
}

// A toast of one millisecond is gone before the check: still in the record,
// under its own type.
void TestScreenDriving::expiredToastStaysInTheRecord()
{
    QFETCH(bool, error);
    QFETCH(QStringList, errors);
    QFETCH(QStringList, notices);
    m_anchor = TestSupport::mainWindowStandIn();
    QCOMPARE(TestSupport::toastTexts(), QStringList());
    if (error)
        ToastMessage::showError(QStringLiteral("Invalid quantity"), 20, 1, m_anchor.get());
    else
        ToastMessage::showInfo(QStringLiteral("Invalid quantity"), 20, 1, m_anchor.get());
    ToastMessage::showInfo(QStringLiteral("Return Successful"), 20, 1, m_anchor.get());
    QTRY_COMPARE(visibleToasts(), 0);

    QCOMPARE(TestSupport::toastTexts(1), errors);
    QCOMPARE(TestSupport::toastTexts(0), notices + QStringList{"Return Successful"});
    QCOMPARE(TestSupport::toastTexts(), QStringList({"Invalid quantity", "Return Successful"}));
}

void TestScreenDriving::closeToastsClearsTheRecord()
{
    m_anchor = TestSupport::mainWindowStandIn();
    ToastMessage::showError(QStringLiteral("No item added"), 20, 60000, m_anchor.get());
    QCOMPARE(visibleToasts(), 1);
    TestSupport::closeToasts();
    QCOMPARE(visibleToasts(), 0);
    QCOMPARE(TestSupport::toastTexts(), QStringList());

    ToastMessage::showInfo(QStringLiteral("Sale Successful"), 20, 60000, m_anchor.get());
    QCOMPARE(TestSupport::toastTexts(), QStringList{"Sale Successful"});
}

void TestScreenDriving::eachTestStartsWithAnEmptyRecord_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("first row") << "Saved in the first row";
    QTest::newRow("second row") << "Saved in the second row";
}

// The toast of the row before, and of the test before, was neither closed
// through the support nor expired: the record still starts empty.
void TestScreenDriving::eachTestStartsWithAnEmptyRecord()
{
    QFETCH(QString, text);
    QCOMPARE(TestSupport::toastTexts(), QStringList());
    m_anchor = TestSupport::mainWindowStandIn();
    ToastMessage::showInfo(text, 20, 60000, m_anchor.get());
    QCOMPARE(TestSupport::toastTexts(), QStringList{text});
}

void TestScreenDriving::earlierTimersHaveRun_data()
{
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("kind");
    QTest::newRow("zero") << 0 << int(Qt::PreciseTimer);
    QTest::newRow("precise 10 ms") << 10 << int(Qt::PreciseTimer);
    // Coarse timers may fire up to 5 % late.
    QTest::newRow("coarse 400 ms") << 400 << int(Qt::CoarseTimer);
}

// Timers started before the wait, of at most the interval given, have all
// fired when it returns; one a little longer has not.
void TestScreenDriving::earlierTimersHaveRun()
{
    QFETCH(int, interval);
    QFETCH(int, kind);
    QStringList fired;
    QObject context;
    const auto start = [&](int ms, const QString &name) {
        auto *timer = new QTimer(&context);
        timer->setSingleShot(true);
        timer->setTimerType(Qt::TimerType(kind));
        connect(timer, &QTimer::timeout, &context, [&fired, name] { fired << name; });
        timer->start(ms);
    };
    start(interval, QStringLiteral("at the interval"));
    start(interval / 2, QStringLiteral("at half of it"));
    start(interval + 60000, QStringLiteral("a minute later"));
    QVERIFY(TestSupport::runTimersStartedBefore(interval));
    fired.sort();
    QCOMPARE(fired, QStringList({"at half of it", "at the interval"}));
}

VORNDAL_TEST_MAIN_WIDGETS(TestScreenDriving)
#include "tst_screendriving.moc"
