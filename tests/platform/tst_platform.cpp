/*
 * Checks the Platform layer and Clock against a test root provided by TestSupport. It covers the
 * fixed folders under that root, the mapping of Windows drive paths onto it, stored Caps and Num
 * Lock state, a screen-size override, a pinnable clock, the monospace font fallback, and that home
 * and settings stay inside the root. The keyboard, screen and clock tests each put back the shared
 * state they change before returning, so later tests see defaults.
 */
#include "Clock.h"
#include "Platform.h"
#include "TestSupport.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>

class TestPlatform : public QObject
{
    Q_OBJECT

private slots:
    void fixedFoldersLiveUnderTheRoot();
    void localPathMapsWindowsPaths_data();
    void localPathMapsWindowsPaths();
    void keyboardLocksKeepTheirState();
    void screenSizeCanBeOverridden();
    void clockCanBePinnedAndAdvanced();
    void consolasFallsBackToRobotoMono();
    void noTestTouchesTheRealHome();
};

void TestPlatform::fixedFoldersLiveUnderTheRoot()
{
    const QString root = Platform::root();
    // Each fixed folder is the root plus a fixed name, written with forward slashes only.
    QVERIFY(root.startsWith(TestSupport::rootPath()));
    QCOMPARE(Platform::defaultDataDirectory(), root + "/VORNDALDATA");
    QCOMPARE(Platform::defaultBackupDirectory(), root + "/VORNDALBACKUP");
    QCOMPARE(Platform::backupDetailsPath(), root + "/VORNDALDATA/BACKUP_DETAILS");
    // The restore work folder keeps its trailing slash, and its details file sits inside it.
    QCOMPARE(Platform::restoreWorkDirectory(), root + "/VORNDALDATA/TEMP/");
    QCOMPARE(Platform::restoreDetailsPath(), root + "/VORNDALDATA/TEMP/BACKUP_DETAILS");
    QVERIFY(!Platform::defaultDataDirectory().contains('\\'));
}

void TestPlatform::localPathMapsWindowsPaths_data()
{
    QTest::addColumn<QString>("windowsPath");
    QTest::addColumn<QString>("relative"); // to the root; empty means "unchanged but cleaned"
    QTest::addColumn<QString>("plain");

    // The drive letter, in either case, is dropped and the rest is joined under the root with
    // slashes. Dot-dot parts are resolved (d:\x\..\y becomes root/y) and a trailing slash is
    // removed.
    QTest::newRow("backup folder") << "C:\\VORNDALBACKUP" << "VORNDALBACKUP" << "";
    QTest::newRow("details file") << "C:\\VORNDALDATA\\BACKUP_DETAILS" << "VORNDALDATA/BACKUP_DETAILS" << "";
    QTest::newRow("forward slashes") << "C:/VORNDALDATA/TEMP/" << "VORNDALDATA/TEMP" << "";
    QTest::newRow("lower-case drive") << "d:\\x\\..\\y" << "y" << "";
    // A path with no drive is only cleaned: /tmp/a//b/../c becomes /tmp/a/c.
    QTest::newRow("plain path cleaned") << "" << "" << "/tmp/a//b/../c";
}

void TestPlatform::localPathMapsWindowsPaths()
{
    QFETCH(QString, windowsPath);
    QFETCH(QString, relative);
    QFETCH(QString, plain);
    // Rows with a plain path skip the root comparison.
    if (!plain.isEmpty()) {
        QCOMPARE(Platform::localPath(plain), QString("/tmp/a/c"));
        return;
    }
    QCOMPARE(Platform::localPath(windowsPath), Platform::root() + "/" + relative);
}

void TestPlatform::keyboardLocksKeepTheirState()
{
    // Resets first, so the starting state does not depend on earlier tests. The checks then show
    // that each lock changes without touching the other.
    Platform::resetKeyboardState();
    QVERIFY(!Platform::isCapsLockOn());
    QVERIFY(!Platform::isNumLockOn());
    Platform::setCapsLock(true);
    QVERIFY(Platform::isCapsLockOn());
    QVERIFY(!Platform::isNumLockOn());
    Platform::setNumLock(true);
    Platform::setCapsLock(false);
    QVERIFY(!Platform::isCapsLockOn());
    QVERIFY(Platform::isNumLockOn());
    // Leaves both locks off for later tests.
    Platform::resetKeyboardState();
}

void TestPlatform::screenSizeCanBeOverridden()
{
    // While an override is set it replaces the real size, and a second call replaces the first.
    Platform::setPrimaryScreenSizeOverride(QSize(1366, 768));
    QCOMPARE(Platform::primaryScreenSize(), QSize(1366, 768));
    Platform::setPrimaryScreenSizeOverride(QSize(1920, 1080));
    QCOMPARE(Platform::primaryScreenSize(), QSize(1920, 1080));
    // Clearing goes back to the screen the platform reports.
    Platform::clearPrimaryScreenSizeOverride();
    // The offscreen platform reports its own screen.
    QVERIFY(Platform::primaryScreenSize().isValid());
}

void TestPlatform::clockCanBePinnedAndAdvanced()
{
    // Thirty seconds before midnight on 31 March, so advancing one minute crosses into 1 April.
    const QDateTime when = TestSupport::indiaTime(2026, 3, 31, 23, 59, 30);
    {
        // The pin fixes Clock only for this block. Leaving the block releases it, as the check
        // after the block shows.
        TestSupport::ClockPin pin(when);
        QVERIFY(Clock::isFixed());
        QCOMPARE(Clock::now(), when);
        QCOMPARE(Clock::today(), QDate(2026, 3, 31));
        Clock::advance(60 * 1000);
        QCOMPARE(Clock::today(), QDate(2026, 4, 1));
        QCOMPARE(Clock::nowMSecs(), when.toMSecsSinceEpoch() + 60000);
        // India is UTC+05:30 with no daylight saving.
        QCOMPARE(when.offsetFromUtc(), 19800);
    }
    QVERIFY(!Clock::isFixed());
    // Once unpinned, Clock follows system time to within a few seconds.
    QVERIFY(qAbs(Clock::now().secsTo(QDateTime::currentDateTime())) < 5);
}

void TestPlatform::consolasFallsBackToRobotoMono()
{
    // The registered families must include the monospace family. On failure the message lists what
    // was registered.
    const QStringList families = Platform::registerApplicationFonts();
    QVERIFY2(families.contains(Platform::monospaceFamily()), qPrintable(families.join(',')));
    // The fallback can only be observed where Consolas itself is absent.
    if (QFontDatabase().families().contains("Consolas"))
        QSKIP("Consolas is installed here");
    QFont font("Consolas");
    // fontconfig may add a foundry: "Roboto Mono [GOOG]".
    QVERIFY2(QFontInfo(font).family().startsWith(Platform::monospaceFamily()), qPrintable(QFontInfo(font).family()));
    QVERIFY(QFontInfo(font).fixedPitch());
}

void TestPlatform::noTestTouchesTheRealHome()
{
    // Home, the settings file and the data directory must all sit under the test root, so no run
    // writes into the user's own files.
    QVERIFY(QDir::homePath().startsWith(TestSupport::rootPath()));
    QSettings settings;
    QVERIFY2(settings.fileName().startsWith(TestSupport::rootPath()), qPrintable(settings.fileName()));
    QVERIFY(TestSupport::dataDirectory().startsWith(TestSupport::rootPath()));
}

VORNDAL_TEST_MAIN_WIDGETS(TestPlatform)
#include "tst_platform.moc"
