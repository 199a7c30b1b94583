/*
 * Tests the ProgramStart steps that run before the main window against a settings store that init
 * empties before every test. It covers the defaults a first start writes, which of them a later
 * start keeps, the style sheet and display factor chosen from the primary screen's height, the
 * caps and num lock handling, the log file's banner, and the state the main window is shown in.
 * Screen sizes come from a Platform override that the tests using it set and clear themselves. The
 * keyboard states come from Platform calls in the same way.
 */
#include "AppTestSupport.h"
#include "Clock.h"
#include "Logger.h"

#include <QFile>
#include <QSettings>

// The program start before the main window: the settings defaults, the
// style sheet and scale factor, the keyboard locks, the log file, and the
// window's state as the start shows it.
class TestProgramStart : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before all tests. Turning off quit on last window closed means hiding the main
    // window in windowStateAtStart does not end the application.
    void initTestCase()
    {
        ProgramStart::setDefaultLocale();
        QApplication::setQuitOnLastWindowClosed(false);
    }

    void init()
    {
        // Runs before every test and every data row, so each one starts as a first start with no
        // settings. Tests that need a later start call writeDefaultSettings twice themselves.
        TestSupport::clearSettings();
    }

    // One row per key the first start writes: the key, its group (an empty QString for the top
    // level, "SETTINGS" for the settings group) and the exact text expected.
    void firstStartWritesTheDefaults_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("value");
        const QString top;
        const QString s = QStringLiteral("SETTINGS");
        // Each data row is named after its key, so a failing row reports which key differs.
        const auto row = [](const char *key, const QString &group, const char *value) {
            QTest::newRow(key) << QString::fromLatin1(key) << group << QString::fromLatin1(value);
        };
        row("ADMINISTRATOR_PASSWORD", top, "BLrZS5XgzaelITEniJepzpE=");
        row("SUPERVISOR_PASSWORD", top, "4f8961f42f246617abdd583c37413a9df4865df74d64891219a0cd85d5c47bfa");
        row("ENABLE_FULLSCREEN", s, "FALSE");
        row("ENABLE_HSN", s, "FALSE");
        row("ENABLE_WHOLESALE", s, "FALSE");
        row("ENABLE_NEGATIVE_STOCK", s, "FALSE");
        row("ENABLE_STOCK_ISSUE", s, "FALSE");
        row("ENABLE_STOCK_RECIPIENT", s, "FALSE");
        row("ENABLE_RATAIL_SALE", s, "FALSE");
        row("ENABLE_RECEIPT", s, "FALSE");
        row("ENABLE_PAYMENT", s, "FALSE");
        row("SHOW_DISCOUNT_COLUMN_1", s, "TRUE");
        row("SHOW_DISCOUNT_COLUMN_2", s, "FALSE");
        row("SHOW_FREE_COLUMN", s, "TRUE");
        row("SHOW_GST_COLUMN", s, "TRUE");
        row("SHOW_COMPANY_COLUMN", s, "TRUE");
        row("SHOW_UNIT_COLUMN", s, "TRUE");
        row("SHOW_HSN_COLUMN", s, "TRUE");
        row("ENABLE_MAXIMUM_QUANTITY", s, "TRUE");
        row("ENABLE_MINIMUM_QUANTITY", s, "TRUE");
        row("ENABLE_EXPIRY_DATE", s, "TRUE");
        row("ENABLE_BATCH_SCREEN", s, "TRUE");
        row("SHOW_PURCHASE_TAX_OPTION", s, "FALSE");
        row("SHOW_RETAILSALE_TAX_OPTION", s, "FALSE");
        row("SHOW_WHOLESALE_TAX_OPTION", s, "FALSE");
        row("SHOW_DISCOUNT_PERCENTAGE", s, "FALSE");
        row("ENABLE_PASSWORD_PROTECTION", s, "FALSE");
        row("ENABLE_PURCHASE_RETURN", s, "FALSE");
        row("ENABLE_RETAILSALE_RETURN", s, "FALSE");
        row("ENABLE_WHOLESALE_RETURN", s, "FALSE");
        row("ENABLE_AUTOMATIC_BACKUP_OPTION", s, "TRUE");
        row("AUTOMATIC_BACKUP_TIME", s, "11:00");
        // The default factor is 1, but applyStyleSheet rewrites it from the screen height, as
        // styleSheetFollowsTheScreenHeight shows.
        row("DISPLAY_RESOLUTION_FACTOR", top, "1");
        // The two directory defaults depend on the platform, so their expected values come from
        // Platform at test time rather than from fixed text.
        QTest::newRow("DATA_DIRECTORY") << QStringLiteral("DATA_DIRECTORY") << top << Platform::defaultDataDirectory();
        QTest::newRow("DATABASE_BACKUP_PATH")
            << QStringLiteral("DATABASE_BACKUP_PATH") << s << Platform::defaultBackupDirectory();
    }

    void firstStartWritesTheDefaults()
    {
        QFETCH(QString, key);
        QFETCH(QString, group);
        QFETCH(QString, value);
        ProgramStart::writeDefaultSettings();
        // The compare is on the stored text, so a default must be stored exactly as "FALSE",
        // "TRUE" or the value listed.
        QCOMPARE(getSetting(key, group).toString(), value);
    }

    void firstStartWritesNothingElse()
    {
        ProgramStart::writeDefaultSettings();
        QSettings settings;
        // 35 is the number of rows in firstStartWritesTheDefaults_data: 33 written through row()
        // plus the two directories. A default added to writeDefaultSettings must therefore be
        // added to both tests.
        QCOMPARE(settings.allKeys().size(), 35);
        // The panels' switches, the recent list, prefixes and terms stay absent.
        for (const QString &absent : {QStringLiteral("SETTINGS/ENABLE_HOT_KEYS_WIDGET"),
                                      QStringLiteral("SETTINGS/ENABLE_RECENT_WIDGET"), QStringLiteral("RECENT_ITEMS"),
                                      QStringLiteral("SETTINGS/RETAIL_SALE_ENTRY_CODE"),
                                      QStringLiteral("TERMS_AND_CONDITIONS_PURCHASE")})
            QVERIFY2(!settings.contains(absent), qPrintable(absent));
        // Never the program's own keys for secrets.
        QVERIFY(!settings.contains(QStringLiteral("BACKUP_ARCHIVE_PASSWORD")));
    }

    void secondStartKeepsWhatTheOperatorChanged()
    {
        ProgramStart::writeDefaultSettings();
        // Each value set here differs from its default, so the second writeDefaultSettings call
        // shows that keys already present are left as they are.
        setSetting(SettingKey::ENABLE_RATAIL_SALE, QStringLiteral("TRUE"), SettingKey::SETTINGS);
        setSetting(SettingKey::AUTOMATIC_BACKUP_TIME, QStringLiteral("18:30"), SettingKey::SETTINGS);
        setSetting(SettingKey::ENABLE_HSN, QStringLiteral(""), SettingKey::SETTINGS);
        setSetting(SettingKey::DATA_DIRECTORY, TestSupport::rootPath() + QStringLiteral("/shop"), QString());
        // 0.5 differs from what a 1080-high screen gives. After applyStyleSheet the factor reads
        // "1", so unlike the other values the display factor follows the screen, not the operator.
        setSetting(SettingKey::DISPLAY_RESOLUTION_FACTOR, QStringLiteral("0.5"), QString());
        // The override must be in place before applyStyleSheet, which picks the factor from this
        // height.
        Platform::setPrimaryScreenSizeOverride(QSize(1920, 1080));

        ProgramStart::writeDefaultSettings();
        ProgramStart::applyStyleSheet();

        QCOMPARE(getSetting(SettingKey::ENABLE_RATAIL_SALE, SettingKey::SETTINGS).toString(), QStringLiteral("TRUE"));
        QCOMPARE(getSetting(SettingKey::AUTOMATIC_BACKUP_TIME, SettingKey::SETTINGS).toString(), QStringLiteral("18:30"));
        // An empty text is a present value.
        QCOMPARE(getSetting(SettingKey::ENABLE_HSN, SettingKey::SETTINGS).toString(), QString());
        QCOMPARE(getSetting(SettingKey::DATA_DIRECTORY, QString()).toString(), TestSupport::rootPath() + "/shop");
        QCOMPARE(getSetting(SettingKey::DISPLAY_RESOLUTION_FACTOR, QString()).toString(), QStringLiteral("1"));
        // Cleared so the override does not carry into later tests.
        Platform::clearPrimaryScreenSizeOverride();
    }

    void styleSheetFollowsTheScreenHeight_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("styleSheet");
        QTest::addColumn<QString>("factor");
        // The rows pin the boundary: heights up to 900 (768 and 900) get the 1366x768 sheet and
        // factor 0.71, and heights from 901 up get the full sheet and factor 1.
        QTest::newRow("768") << 768 << ":/resource/qss/blue_theme_1366x768.qss" << "0.71";
        QTest::newRow("900") << 900 << ":/resource/qss/blue_theme_1366x768.qss" << "0.71";
        QTest::newRow("901") << 901 << ":/resource/qss/blue_theme.qss" << "1";
        QTest::newRow("1080") << 1080 << ":/resource/qss/blue_theme.qss" << "1";
    }

    void styleSheetFollowsTheScreenHeight()
    {
        QFETCH(int, height);
        QFETCH(QString, styleSheet);
        QFETCH(QString, factor);
        Platform::setPrimaryScreenSizeOverride(QSize(1600, height));
        // applyStyleSheet returns the resource path it chose, stores the factor as text and sets
        // that sheet's content on the application.
        QCOMPARE(ProgramStart::applyStyleSheet(), styleSheet);
        QCOMPARE(getSetting(SettingKey::DISPLAY_RESOLUTION_FACTOR, QString()).toString(), factor);
        QCOMPARE(qApp->styleSheet(), loadStyleSheet(styleSheet));
        // Without this, both sides being empty would let the compare above pass even if the
        // resource loaded nothing.
        QVERIFY(!qApp->styleSheet().isEmpty());
        Platform::clearPrimaryScreenSizeOverride();
        // Reset so later tests, and the window built in windowStateAtStart, are not styled by this
        // row's sheet.
        qApp->setStyleSheet(QString());
    }

    void keyboardLocks_data()
    {
        QTest::addColumn<bool>("capsAtStart");
        QTest::addColumn<bool>("numAtStart");
        QTest::newRow("both off") << false << false;
        QTest::newRow("caps on") << true << false;
        QTest::newRow("num on") << false << true;
    }

    void keyboardLocks()
    {
        QFETCH(bool, capsAtStart);
        QFETCH(bool, numAtStart);
        // Reset first so each row begins from known lock states before the row's own caps and num
        // values are set.
        Platform::resetKeyboardState();
        Platform::setCapsLock(capsAtStart);
        Platform::setNumLock(numAtStart);
        // Whatever the starting state, both locks end on, so switchKeyboardLocksOn sets the locks
        // rather than toggling them. If it toggled, the "caps on" row would end with caps off.
        ProgramStart::switchKeyboardLocksOn();
        QVERIFY(Platform::isCapsLockOn());
        QVERIFY(Platform::isNumLockOn());
        // Only caps lock goes off; num lock stays as switchKeyboardLocksOn left it.
        ProgramStart::switchCapsLockOff();
        QVERIFY(!Platform::isCapsLockOn());
        QVERIFY(Platform::isNumLockOn());
    }

    void logFileAndBanner()
    {
        // Pinning the clock fixes the day the banner prints, so the banner line can be compared as
        // exact text.
        TestSupport::ClockPin pin(TestSupport::indiaTime(2025, 3, 15));
        const QString data = TestSupport::rootPath() + QStringLiteral("/newdata");
        // The log file lands under this DATA_DIRECTORY, in its LOGGER folder, so the setting must
        // be written before openLogFile runs.
        setSetting(SettingKey::DATA_DIRECTORY, data, QString());
        ProgramStart::openLogFile();
        ProgramStart::writeBanner();
        // A line logged after the banner must come directly after it, which shows the banner is
        // exactly three lines.
        Logger::instance()->stream(4, 0) << "after the banner";
        // Closed before reading, so everything written is in the file.
        ProgramStart::closeLogFile();
        const QString path = data + QStringLiteral("/LOGGER/vorndal.log");
        QVERIFY(QFile::exists(path));
        // Lines end with CR LF; splitting on "\n" alone would leave a trailing CR on each line and
        // fail every compare.
        const QStringList lines = QString::fromUtf8(TestSupport::readFile(path)).split(QStringLiteral("\r\n"));
        const QString dashes(86, QLatin1Char('-'));
        // The banner's three lines plus the logged one. The fourth is checked with endsWith
        // because the logged line carries text before the message.
        QVERIFY(lines.size() >= 4);
        QCOMPARE(lines.at(0), dashes);
        QCOMPARE(lines.at(1), QStringLiteral("Software Started : 15/03/2025"));
        QCOMPARE(lines.at(2), dashes);
        QVERIFY(lines.at(3).endsWith(QStringLiteral("after the banner")));
    }

    void windowStateAtStart_data()
    {
        QTest::addColumn<QString>("fullScreen");
        QTest::addColumn<int>("state");
        // ENABLE_FULLSCREEN is matched as exact text: "TRUE" gives full screen, "FALSE" gives
        // maximized, and any other text, such as "YES", gives neither.
        QTest::newRow("TRUE") << "TRUE" << int(Qt::WindowFullScreen);
        QTest::newRow("FALSE") << "FALSE" << int(Qt::WindowMaximized);
        QTest::newRow("other text") << "YES" << int(Qt::WindowNoState);
    }

    void windowStateAtStart()
    {
        QFETCH(QString, fullScreen);
        QFETCH(int, state);
        AppTest::newInstallation();
        // Written after newInstallation, so the row's value replaces whatever that call stored.
        setSetting(SettingKey::ENABLE_FULLSCREEN, fullScreen, SettingKey::SETTINGS);
        MainWindow window;
        // The window is frameless from construction, before showMainWindow runs.
        QVERIFY(window.windowFlags() & Qt::FramelessWindowHint);
        ProgramStart::showMainWindow(&window);
        // Only the full screen and maximized bits are compared; other state bits, such as active,
        // are masked off.
        QCOMPARE(int(window.windowState() & (Qt::WindowFullScreen | Qt::WindowMaximized)), state);
        if (state == Qt::WindowNoState)
            QCOMPARE(window.size(), QSize(1366, 768));
        // Hidden here; the window itself is destroyed when it leaves scope.
        window.hide();
    }
};

VORNDAL_TEST_MAIN_WIDGETS(TestProgramStart)
#include "tst_programstart.moc"
