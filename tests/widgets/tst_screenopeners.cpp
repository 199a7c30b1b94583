/*
 * Tests a global registry that maps names to opener callbacks. Each opener takes a parent widget
 * and a std::any argument and returns the widget it opened. The registry outlives each test
 * function, so cleanup removes the names "a" and "b" and clears the screenshot environment
 * variable after each test. The cases cover replacing an opener by registering again, removing one
 * with an empty opener, an opener unregistering itself while it runs, and typed reads of the
 * argument. A last case checks the screenshot helper, which renders a screen over its window at
 * two picture sizes.
 */
#include "RecordingScreen.h"
#include "ScreenOpeners.h"
#include "ScreenShots.h"
#include "TestSupport.h"

#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

class TestScreenOpeners : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void openerGetsParentAndArgument();
    void unknownNameOpensNothing();
    void registeringAgainReplacesAndNullRemoves();
    void openerMayUnregisterItselfWhileRunning();
    void argumentOfAnotherTypeReadsAsNull();

    void screenshotsOfAScreenOverItsWindowAtBothSizes();
};

void TestScreenOpeners::cleanup()
{
    // Without this, an opener left by one test would still be registered in the next;
    // unknownNameOpensNothing relies on "b" being absent.
    for (const QString &name : {QStringLiteral("a"), QStringLiteral("b")})
        ScreenOpeners::unregisterOpener(name);
    qunsetenv("VORNDAL_SCREENSHOTS");
}

void TestScreenOpeners::openerGetsParentAndArgument()
{
    QWidget parent;
    QWidget *seenParent = nullptr;
    qint64 seenId = 0;
    // The lambda captures locals by reference, so it must not run after this function returns;
    // cleanup takes it out of the registry.
    ScreenOpeners::registerOpener(QStringLiteral("a"), [&](QWidget *p, const std::any &argument) -> QWidget * {
        seenParent = p;
        if (const qint64 *id = ScreenOpeners::argumentAs<qint64>(argument))
            seenId = *id;
        return new QWidget(p);
    });
    QVERIFY(ScreenOpeners::isRegistered(QStringLiteral("a")));
    // The explicit qint64 makes the stored type match the argumentAs<qint64> read in the opener.
    QWidget *opened = ScreenOpeners::open(QStringLiteral("a"), &parent, qint64(42));
    QVERIFY(opened);
    QCOMPARE(opened->parentWidget(), &parent);
    QCOMPARE(seenParent, &parent);
    QCOMPARE(seenId, qint64(42));
}

void TestScreenOpeners::unknownNameOpensNothing()
{
    QVERIFY(!ScreenOpeners::isRegistered(QStringLiteral("b")));
    QCOMPARE(ScreenOpeners::open(QStringLiteral("b"), nullptr), nullptr);
}

void TestScreenOpeners::registeringAgainReplacesAndNullRemoves()
{
    QStringList calls;
    ScreenOpeners::registerOpener(QStringLiteral("a"), [&](QWidget *, const std::any &) -> QWidget * {
        calls << QStringLiteral("first");
        return nullptr;
    });
    ScreenOpeners::registerOpener(QStringLiteral("a"), [&](QWidget *, const std::any &) -> QWidget * {
        calls << QStringLiteral("second");
        return nullptr;
    });
    ScreenOpeners::open(QStringLiteral("a"), nullptr);
    QCOMPARE(calls, QStringList{QStringLiteral("second")});

    // Registering an empty Opener removes the name rather than storing a callable that cannot be
    // called.
    ScreenOpeners::registerOpener(QStringLiteral("a"), ScreenOpeners::Opener());
    QVERIFY(!ScreenOpeners::isRegistered(QStringLiteral("a")));
    ScreenOpeners::open(QStringLiteral("a"), nullptr);
    // Still one entry: opening a removed name called nothing and returned without running an
    // opener.
    QCOMPARE(calls.size(), 1);
}

void TestScreenOpeners::openerMayUnregisterItselfWhileRunning()
{
    int runs = 0;
    ScreenOpeners::registerOpener(QStringLiteral("a"), [&runs](QWidget *, const std::any &) -> QWidget * {
        // The opener removes its own entry while open is still running it, so open must cope with
        // the entry vanishing mid-call.
        ScreenOpeners::unregisterOpener(QStringLiteral("a"));
        ++runs;
        return nullptr;
    });
    ScreenOpeners::open(QStringLiteral("a"), nullptr);
    // The second open finds no entry, so runs stays at 1.
    ScreenOpeners::open(QStringLiteral("a"), nullptr);
    QCOMPARE(runs, 1);
}

void TestScreenOpeners::argumentOfAnotherTypeReadsAsNull()
{
    const std::any text = QStringLiteral("RS-1");
    QVERIFY(!ScreenOpeners::argumentAs<qint64>(text));
    // An empty std::any reads as null just as a wrong type does.
    QVERIFY(!ScreenOpeners::argumentAs<qint64>(std::any()));
    QCOMPARE(*ScreenOpeners::argumentAs<QString>(text), QStringLiteral("RS-1"));
}

void TestScreenOpeners::screenshotsOfAScreenOverItsWindowAtBothSizes()
{
    const QString folder = TestSupport::rootPath() + QStringLiteral("/shots");
    // The screenshot helper writes its pictures into this folder, and the loop below reads them
    // back from it.
    qputenv("VORNDAL_SCREENSHOTS", folder.toUtf8());

    QWidget window;
    QPalette blue = window.palette();
    blue.setColor(QPalette::Window, QColor(0, 0, 255));
    window.setPalette(blue);
    window.setAutoFillBackground(true);
    window.setGeometry(0, 0, 800, 600);
    window.show();
    auto *content = new QLabel(QStringLiteral("content"));
    // Gives the label the application palette so it does not take the window's blue.
    content->setPalette(QApplication::palette());
    // The screen wraps the label as its content and sits over the window as its parent.
    RecordingScreen screen(content, &window);
    screen.setScreenSize(QSize(300, 200));
    screen.show();

    TestSupport::saveScreenshots(&screen, QStringLiteral("screen over window"));

    // One file per size; spaces in the title become underscores, giving for example
    // screen_over_window_1366x768.png.
    for (const QSize &size : {QSize(1366, 768), QSize(1920, 1080)}) {
        const QString path = QStringLiteral("%1/screen_over_window_%2x%3.png").arg(folder).arg(size.width()).arg(size.height());
        const QImage image(path);
        QVERIFY2(!image.isNull(), qPrintable(path));
        QCOMPARE(image.size(), size);
        // The window fills the picture; the screen sits centred over it.
        QCOMPARE(image.pixelColor(5, size.height() - 5), QColor(0, 0, 255));
        QCOMPARE(image.pixelColor(size.width() / 2, size.height() / 2), QColor(Qt::white));
    }
    // Back to the sizes the test had.
    QCOMPARE(window.size(), QSize(800, 600));
    QCOMPARE(screen.size(), QSize(300, 200));
}

VORNDAL_TEST_MAIN_WIDGETS(TestScreenOpeners)
#include "tst_screenopeners.moc"
