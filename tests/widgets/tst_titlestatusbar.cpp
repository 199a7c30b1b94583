/*
 * Tests the status bar's daily backup signal and clock text, the title bar's sizing, texts,
 * buttons, maximize, drag and full-screen rules, and how PixmapWidget scales and centres its
 * image. The backup tests write settings through setBackup, create a StatusBar, then pin Clock and
 * call slotTick once for each simulated second while a QSignalSpy counts
 * signalDefaultBackupTrigger. init clears the settings and the screen-size override before each
 * test, and cleanup unpins the clock and clears the override, so every test starts from the same
 * state. The title-bar tests build a TitleBarWindow and take its buttons in child order as
 * minimize, maximize and close.
 */
#include "Clock.h"
#include "Constants.h"
#include "PixmapWidget.h"
#include "Platform.h"
#include "SettingsAccess.h"
#include "StatusBar.h"
#include "TestSupport.h"
#include "TitleBar.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

using TestSupport::indiaTime;

namespace {
// Writes only the valid values, so passing QVariant() leaves that setting as it was; after init
// that means the setting is missing.
void setBackup(const QVariant &time, const QVariant &enabled)
{
    const auto put = [](const QString &key, const QVariant &value) {
        // An invalid QVariant means "leave this setting alone", not "clear it".
        if (value.isValid())
            setSetting(key, value, SettingKey::SETTINGS);
    };
    put(SettingKey::AUTOMATIC_BACKUP_TIME, time);
    put(SettingKey::ENABLE_AUTOMATIC_BACKUP_OPTION, enabled);
}

// Ticks once a second from `from` for `seconds` seconds with the clock pinned.
void tickThrough(StatusBar &bar, const QDateTime &from, int seconds)
{
    // Each step pins the clock to from plus s seconds before calling slotTick, so 60 steps cover
    // one full minute.
    for (int s = 0; s < seconds; ++s) {
        Clock::setFixed(from.addSecs(s));
        bar.slotTick();
    }
}

QImage iconImage(const QIcon &icon)
{
    // Renders the icon at 24x24 so two icons can be compared pixel by pixel as images.
    return icon.pixmap(24, 24).toImage();
}

QImage resourceIcon(const char *name)
{
    // Loads an image from the compiled-in resources by file name.
    return iconImage(QIcon(QStringLiteral(":/resource/images/%1").arg(QLatin1String(name))));
}

// Holds a shown 800x600 window, the TitleBar across its top, and the bar's three push buttons.
struct TitleBarWindow
{
    QWidget window;
    TitleBar *bar;
    QPushButton *minimize;
    QPushButton *maximize;
    QPushButton *close;

    TitleBarWindow()
    {
        bar = new TitleBar(&window);
        // The bar is stretched to the window's width so the points used at x 200 and beyond fall
        // on the bar.
        bar->setGeometry(0, 0, 800, bar->height());
        const auto buttons = bar->findChildren<QPushButton *>();
        // value() returns null for a missing index, so a bar with fewer buttons leaves nulls here
        // instead of crashing.
        minimize = buttons.value(0);
        maximize = buttons.value(1);
        close = buttons.value(2);
        window.setGeometry(100, 100, 800, 600);
        window.show();
    }
};

// Sends a mouse event directly to the target; the global position is worked out from the target,
// and the caller sets the held buttons, so a move can say whether the left button is still down.
void sendMouse(QWidget *target, QEvent::Type type, const QPoint &pos, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent event(type, pos, target->mapToGlobal(pos), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}
}

class TestTitleStatusBar : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void backupFiresOnceInItsMinute();
    void backupFiresAgainNextDayAndAfterARestart();
    void backupNeverFires_data();
    void backupNeverFires();
    void backupTimeFormat_data();
    void backupTimeFormat();
    void backupTimeIsTwentyFourHour();
    void changedBackupTimeCountsAtOnce();
    void timerDrivesTheTick();
    void clockText_data();
    void clockText();

    void barSizesFollowScreenWidth_data();
    void barSizesFollowScreenWidth();
    void titleTexts();
    void fullScreenHasNoMaximizeAndNoFraming();
    void maximizeButtonSwapsIcon();
    void doubleClickTogglesButKeepsIcon();
    void dragMovesTheWindow();
    void minimizeAndClose();

    void pixmapIsScaledAndCentred();
};

// Settings and the screen-size override are cleared before each test, so a missing setting really
// is missing.
void TestTitleStatusBar::init()
{
    TestSupport::clearSettings();
    Platform::clearPrimaryScreenSizeOverride();
}

void TestTitleStatusBar::cleanup()
{
    // Unpins the clock so a pinned time does not carry into the next test.
    Clock::clearFixed();
    Platform::clearPrimaryScreenSizeOverride();
}

// With the backup at 11:00, only the first tick inside that minute fires; the rest of the minute,
// later minutes, and a clock set back into 11:00 on the same day do not fire again.
void TestTitleStatusBar::backupFiresOnceInItsMinute()
{
    setBackup("11:00", "TRUE");
    StatusBar bar(nullptr);
    QSignalSpy spy(&bar, &StatusBar::signalDefaultBackupTrigger);

    // 120 ticks from 10:58:00 end at 10:59:59, just short of the backup minute.
    tickThrough(bar, indiaTime(2024, 5, 14, 10, 58, 0), 120);
    QCOMPARE(spy.count(), 0);
    // Sixty ticks fall in the minute; the signal comes at the first of them.
    Clock::setFixed(indiaTime(2024, 5, 14, 11, 0, 0));
    bar.slotTick();
    QCOMPARE(spy.count(), 1);
    tickThrough(bar, indiaTime(2024, 5, 14, 11, 0, 1), 59);
    QCOMPARE(spy.count(), 1);
    tickThrough(bar, indiaTime(2024, 5, 14, 11, 1, 0), 120);
    QCOMPARE(spy.count(), 1);
    // The clock turned back to the same minute on the same day: still no second backup.
    tickThrough(bar, indiaTime(2024, 5, 14, 11, 0, 30), 5);
    QCOMPARE(spy.count(), 1);
}

// Firing at the backup minute on three different days, including the first day of a new month,
// gives three signals.
void TestTitleStatusBar::backupFiresAgainNextDayAndAfterARestart()
{
    setBackup("11:00", "TRUE");
    {
        StatusBar bar(nullptr);
        QSignalSpy spy(&bar, &StatusBar::signalDefaultBackupTrigger);
        tickThrough(bar, indiaTime(2024, 5, 14, 11, 0, 0), 60);
        // Sixty ticks per day, yet each day adds only one signal.
        tickThrough(bar, indiaTime(2024, 5, 15, 11, 0, 0), 60);
        // Across a month's end too.
        tickThrough(bar, indiaTime(2024, 6, 1, 11, 0, 0), 3);
        QCOMPARE(spy.count(), 3);
    }
    // The day it fired is not stored: a new bar fires again the same day.
    StatusBar restarted(nullptr);
    QSignalSpy spy(&restarted, &StatusBar::signalDefaultBackupTrigger);
    // The new bar starts ticking at 11:00:40, partway through the minute, and still fires once,
    // because the minute is checked on every tick, not only at second zero.
    tickThrough(restarted, indiaTime(2024, 6, 1, 11, 0, 40), 3);
    QCOMPARE(spy.count(), 1);
}

// The switch must be exactly "TRUE" and the time exactly two-digit HH:MM; any other value, or a
// missing one, must never fire.
void TestTitleStatusBar::backupNeverFires_data()
{
    QTest::addColumn<QVariant>("time");
    QTest::addColumn<QVariant>("enabled");

    QTest::newRow("switched off") << QVariant("11:00") << QVariant("FALSE");
    QTest::newRow("switch missing") << QVariant("11:00") << QVariant();
    // The switch is compared with case: "true" does not turn the backup on.
    QTest::newRow("switch lower case") << QVariant("11:00") << QVariant("true");
    QTest::newRow("switch empty") << QVariant("11:00") << QVariant("");
    QTest::newRow("time missing") << QVariant() << QVariant("TRUE");
    QTest::newRow("minute of one digit") << QVariant("11:0") << QVariant("TRUE");
    QTest::newRow("hour of one digit") << QVariant("9:05") << QVariant("TRUE");
    QTest::newRow("with seconds") << QVariant("11:00:00") << QVariant("TRUE");
    QTest::newRow("leading space") << QVariant(" 11:00") << QVariant("TRUE");
    QTest::newRow("trailing space") << QVariant("11:00 ") << QVariant("TRUE");
    QTest::newRow("twelve-hour text") << QVariant("11:00 AM") << QVariant("TRUE");
    QTest::newRow("dot") << QVariant("11.00") << QVariant("TRUE");
    QTest::newRow("no separator") << QVariant("1100") << QVariant("TRUE");
}

void TestTitleStatusBar::backupNeverFires()
{
    QFETCH(QVariant, time);
    QFETCH(QVariant, enabled);
    setBackup(time, enabled);
    StatusBar bar(nullptr);
    QSignalSpy spy(&bar, &StatusBar::signalDefaultBackupTrigger);
    // Every minute of a whole day.
    const QDateTime dayStart = indiaTime(2024, 5, 14, 0, 0, 30);
    // 1440 ticks, each 30 seconds past a minute, visit every minute of one day, so no time parsed
    // from these values can be skipped.
    for (int minute = 0; minute < 24 * 60; ++minute) {
        Clock::setFixed(dayStart.addSecs(minute * 60));
        bar.slotTick();
    }
    QCOMPARE(spy.count(), 0);
}

// Valid means two digits, a colon and two digits, with hours 00 to 23 and minutes 00 to 59;
// "24:00" and "11:60" fail only on range.
void TestTitleStatusBar::backupTimeFormat_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");

    QTest::newRow("morning") << "11:00" << true;
    QTest::newRow("midnight") << "00:00" << true;
    QTest::newRow("last minute") << "23:59" << true;
    QTest::newRow("hour 24") << "24:00" << false;
    QTest::newRow("minute 60") << "11:60" << false;
    QTest::newRow("one-digit minute") << "11:0" << false;
    QTest::newRow("one-digit hour") << "1:00" << false;
    QTest::newRow("seconds") << "11:00:00" << false;
    QTest::newRow("space") << " 11:00" << false;
    // A trailing newline makes the text invalid, so the check covers the whole string.
    QTest::newRow("newline") << "11:00\n" << false;
    // Digits from another script are rejected even though Unicode counts them as digits.
    QTest::newRow("other digits") << QString::fromUtf8("\u0661\u0661:\u0660\u0660") << false;
    QTest::newRow("empty") << "" << false;
}

void TestTitleStatusBar::backupTimeFormat()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    // isValidBackupTime is static and can be called without a bar or any settings.
    QCOMPARE(StatusBar::isValidBackupTime(text), valid);
}

// "23:30" is read on a 24-hour clock: ticking through 11:30 in the morning fires nothing, and the
// firing tick's clock text shows 11:30:00 PM.
void TestTitleStatusBar::backupTimeIsTwentyFourHour()
{
    setBackup("23:30", "TRUE");
    StatusBar bar(nullptr);
    QSignalSpy spy(&bar, &StatusBar::signalDefaultBackupTrigger);
    tickThrough(bar, indiaTime(2024, 5, 14, 11, 30, 0), 60);
    QCOMPARE(spy.count(), 0);
    Clock::setFixed(indiaTime(2024, 5, 14, 23, 30, 0));
    bar.slotTick();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(bar.clockText(), QString("14/05/2024 11:30:00 PM"));
}

// Settings are read again on every tick: moving the time from 11:05 to the current minute fires on
// the very next tick.
void TestTitleStatusBar::changedBackupTimeCountsAtOnce()
{
    setBackup("11:05", "TRUE");
    StatusBar bar(nullptr);
    QSignalSpy spy(&bar, &StatusBar::signalDefaultBackupTrigger);
    tickThrough(bar, indiaTime(2024, 5, 14, 11, 0, 0), 10);
    QCOMPARE(spy.count(), 0);
    // An invalid enabled value leaves the earlier "TRUE" in place.
    setBackup("11:00", QVariant());
    tickThrough(bar, indiaTime(2024, 5, 14, 11, 0, 10), 1);
    QCOMPARE(spy.count(), 1);
    // Switching off and on again within the minute does not repeat it.
    setBackup(QVariant(), "FALSE");
    tickThrough(bar, indiaTime(2024, 5, 14, 11, 0, 11), 1);
    setBackup(QVariant(), "TRUE");
    // Turning the backup back on within the same minute does not fire again, so the bar remembers
    // which minute it last fired in.
    tickThrough(bar, indiaTime(2024, 5, 14, 11, 0, 12), 1);
    QCOMPARE(spy.count(), 1);
}

void TestTitleStatusBar::timerDrivesTheTick()
{
    setBackup("11:00", "TRUE");
    // The clock is pinned before the bar is constructed, so the constructor's first clock text
    // uses the pinned time.
    TestSupport::ClockPin pin(indiaTime(2024, 5, 14, 11, 0, 5));
    StatusBar bar(nullptr);
    // The bar shows the time from the start but leaves the backup to the
    // first tick, when the main window is listening.
    QCOMPARE(bar.clockText(), QString("14/05/2024 11:00:05 AM"));
    QSignalSpy spy(&bar, &StatusBar::signalDefaultBackupTrigger);
    QCOMPARE(spy.count(), 0);
    // The bar's own timer drives this test instead of slotTick; the wait of up to 10 seconds lets
    // its first tick fire the backup at 11:00:05.
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, 10000);
    Clock::setFixed(indiaTime(2024, 5, 14, 11, 0, 9));
    // After the clock is moved to 11:00:09, a later timer tick updates the text; the count stays 1
    // because the minute is unchanged.
    QTRY_COMPARE_WITH_TIMEOUT(bar.clockText(), QString("14/05/2024 11:00:09 AM"), 10000);
    QCOMPARE(spy.count(), 1);
}

// The expected text is day/month/year with a 12-hour clock and AM/PM: midnight reads 12:00:00 AM
// and noon 12:00:00 PM.
void TestTitleStatusBar::clockText_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("text");

    QTest::newRow("morning") << indiaTime(2024, 3, 5, 9, 7, 3) << "05/03/2024 09:07:03 AM";
    QTest::newRow("midnight") << indiaTime(2024, 12, 31, 0, 0, 0) << "31/12/2024 12:00:00 AM";
    QTest::newRow("noon") << indiaTime(2025, 1, 1, 12, 0, 0) << "01/01/2025 12:00:00 PM";
    QTest::newRow("last second") << indiaTime(2025, 2, 28, 23, 59, 59) << "28/02/2025 11:59:59 PM";
}

void TestTitleStatusBar::clockText()
{
    QFETCH(QDateTime, now);
    QFETCH(QString, text);
    StatusBar bar(nullptr);
    TestSupport::ClockPin pin(now);
    // The bar was created before the pin, so slotTick is what brings the text up to the pinned
    // time.
    bar.slotTick();
    QCOMPARE(bar.clockText(), text);
}

// Screens up to 1440 pixels wide get the small sizes (36, 30, 18) and wider screens the large ones
// (50, 40, 22); the 1440 and 1441 rows pin the boundary.
void TestTitleStatusBar::barSizesFollowScreenWidth_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<int>("titleHeight");
    QTest::addColumn<int>("statusHeight");
    QTest::addColumn<int>("textSize");

    QTest::newRow("1366 x 768") << QSize(1366, 768) << 36 << 30 << 18;
    QTest::newRow("1440 wide") << QSize(1440, 900) << 36 << 30 << 18;
    QTest::newRow("1441 wide") << QSize(1441, 900) << 50 << 40 << 22;
    QTest::newRow("1920 x 1080") << QSize(1920, 1080) << 50 << 40 << 22;
}

void TestTitleStatusBar::barSizesFollowScreenWidth()
{
    QFETCH(QSize, screen);
    QFETCH(int, titleHeight);
    QFETCH(int, statusHeight);
    QFETCH(int, textSize);
    // The override is set before the bars are constructed, so their sizes come from it.
    Platform::setPrimaryScreenSizeOverride(screen);

    TitleBar title(nullptr);
    StatusBar status(nullptr);
    QCOMPARE(title.minimumHeight(), titleHeight);
    QCOMPARE(title.maximumHeight(), titleHeight);
    QCOMPARE(status.minimumHeight(), statusHeight);
    QCOMPARE(status.maximumHeight(), statusHeight);

    const QString titleStyle = QString("QLabel{font-size:%1px; color:#ffffff;}").arg(textSize);
    // On small screens status labels use 16 pixels, not the title's 18; on large screens both use
    // 22.
    const QString statusStyle = QString("QLabel{font-size:%1px; color:#ffffff;}").arg(textSize == 18 ? 16 : 22);
    for (QLabel *label : title.findChildren<QLabel *>()) {
        // Labels that show a pixmap carry no text style and are skipped.
        if (!label->pixmap(Qt::ReturnByValue).isNull())
            continue;
        // Polishing applies the style sheet, so the font's pixel size matches the size in the
        // sheet.
        label->ensurePolished();
        QCOMPARE(label->styleSheet(), titleStyle);
        QCOMPARE(label->font().pixelSize(), textSize);
    }
    const auto statusLabels = status.findChildren<QLabel *>();
    // The status bar has exactly two labels, and both get the same style.
    QCOMPARE(statusLabels.size(), 2);
    for (QLabel *label : statusLabels)
        QCOMPARE(label->styleSheet(), statusStyle);
}

void TestTitleStatusBar::titleTexts()
{
    TitleBar bar(nullptr);
    QStringList texts;
    for (QLabel *label : bar.findChildren<QLabel *>())
        texts << label->text();
    // The version caption is set when the bar is constructed, before any setCenterText call.
    QVERIFY(texts.contains("VORNDAL (S/W VERSION: 1.0.0)"));
    // setCenterText changes the text of one label; the test then looks for it among all labels.
    bar.setCenterText("SHREE TRADERS  01/04/2024 - 31/03/2025");
    texts.clear();
    for (QLabel *label : bar.findChildren<QLabel *>())
        texts << label->text();
    QVERIFY(texts.contains("SHREE TRADERS  01/04/2024 - 31/03/2025"));

    StatusBar status(nullptr);
    QStringList statusTexts;
    for (QLabel *label : status.findChildren<QLabel *>())
        statusTexts << label->text();
    QVERIFY(statusTexts.contains("F10 -> CALCULATOR | F11 - QUICK NOTE | ? - FIND BILL"));

    // The window buttons show the embedded images and never take the focus.
    const auto buttons = bar.findChildren<QPushButton *>();
    QCOMPARE(buttons.size(), 3);
    // In button order the expected images are minimize, restore and close, so the second button
    // starts with the restore image.
    const char *icons[] = {"windowminimize.png", "windowrestore.png", "windowclose.png"};
    for (int i = 0; i < 3; ++i) {
        // Checking that the resource loads keeps the comparison below from passing between two
        // null images.
        QVERIFY(!resourceIcon(icons[i]).isNull());
        QCOMPARE(iconImage(buttons[i]->icon()), resourceIcon(icons[i]));
        QCOMPARE(buttons[i]->focusPolicy(), Qt::NoFocus);
        // Each window button is a fixed 40x40, whatever the bar's width.
        QCOMPARE(buttons[i]->size(), QSize(40, 40));
    }
}

// With full screen on, maximize stays hidden even after setFullScreen(false), and neither a double
// click nor a drag on the bar changes the window.
void TestTitleStatusBar::fullScreenHasNoMaximizeAndNoFraming()
{
    setSetting(SettingKey::ENABLE_FULLSCREEN, "TRUE", SettingKey::SETTINGS);
    TitleBarWindow w;
    QVERIFY(w.maximize && !w.maximize->isVisibleTo(&w.window));
    QVERIFY(w.minimize->isVisibleTo(&w.window));
    w.bar->setFullScreen(false);
    QVERIFY(!w.maximize->isVisibleTo(&w.window));

    const QPoint start = w.window.pos();
    QTest::mouseDClick(w.bar, Qt::LeftButton, Qt::NoModifier, QPoint(200, 10));
    QVERIFY(!w.window.isMaximized());
    // A press, a move of (60, 30) with the left button held, then a release: the position
    // comparison shows no drag took place.
    sendMouse(w.bar, QEvent::MouseButtonPress, QPoint(200, 10), Qt::LeftButton, Qt::LeftButton);
    sendMouse(w.bar, QEvent::MouseMove, QPoint(260, 40), Qt::NoButton, Qt::LeftButton);
    sendMouse(w.bar, QEvent::MouseButtonRelease, QPoint(260, 40), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(w.window.pos(), start);
}

// With the setting "FALSE", setFullScreen(true) does not hide maximize; each click toggles the
// maximized state and swaps the icon between the restore and maximize images.
void TestTitleStatusBar::maximizeButtonSwapsIcon()
{
    setSetting(SettingKey::ENABLE_FULLSCREEN, "FALSE", SettingKey::SETTINGS);
    TitleBarWindow w;
    QVERIFY(w.maximize->isVisibleTo(&w.window));
    w.bar->setFullScreen(true); // the setting says windowed: the button stays
    QVERIFY(w.maximize->isVisibleTo(&w.window));

    QTest::mouseClick(w.maximize, Qt::LeftButton);
    QVERIFY(w.window.isMaximized());
    QCOMPARE(iconImage(w.maximize->icon()), resourceIcon("windowrestore.png"));
    QTest::mouseClick(w.maximize, Qt::LeftButton);
    QVERIFY(!w.window.isMaximized());
    QCOMPARE(iconImage(w.maximize->icon()), resourceIcon("windowmaximize.png"));
    // The two images differ, so the icon comparisons above can tell the states apart.
    QVERIFY(resourceIcon("windowmaximize.png") != resourceIcon("windowrestore.png"));
}

// A double click on the bar toggles the maximized state both ways, but unlike the button it leaves
// the icon unchanged.
void TestTitleStatusBar::doubleClickTogglesButKeepsIcon()
{
    setSetting(SettingKey::ENABLE_FULLSCREEN, "FALSE", SettingKey::SETTINGS);
    TitleBarWindow w;
    const QImage icon = iconImage(w.maximize->icon());
    QTest::mouseDClick(w.bar, Qt::LeftButton, Qt::NoModifier, QPoint(200, 10));
    QVERIFY(w.window.isMaximized());
    QCOMPARE(iconImage(w.maximize->icon()), icon);
    QTest::mouseDClick(w.bar, Qt::LeftButton, Qt::NoModifier, QPoint(200, 10));
    QVERIFY(!w.window.isMaximized());
    QCOMPARE(iconImage(w.maximize->icon()), icon);
}

void TestTitleStatusBar::dragMovesTheWindow()
{
    setSetting(SettingKey::ENABLE_FULLSCREEN, "FALSE", SettingKey::SETTINGS);
    TitleBarWindow w;
    // The window must be exposed before its position counts as a starting point for the drag.
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    const QPoint start = w.window.pos();
    // The press at (200, 10) and the move to (230, 25) differ by (30, 15), and the window is
    // expected to move by the same amount.
    const QPoint moved = start + QPoint(30, 15);
    sendMouse(w.bar, QEvent::MouseButtonPress, QPoint(200, 10), Qt::LeftButton, Qt::LeftButton);
    sendMouse(w.bar, QEvent::MouseMove, QPoint(230, 25), Qt::NoButton, Qt::LeftButton);
    // QTRY_COMPARE waits because the new position arrives through the event loop.
    QTRY_COMPARE(w.window.pos(), moved);
    sendMouse(w.bar, QEvent::MouseButtonRelease, QPoint(230, 25), Qt::LeftButton, Qt::NoButton);
    // After the release a move without the button leaves the window alone.
    sendMouse(w.bar, QEvent::MouseMove, QPoint(300, 30), Qt::NoButton, Qt::NoButton);
    // A move reaches the window through the window system's queue.
    QVERIFY(TestSupport::runTimersStartedBefore());
    QCOMPARE(w.window.pos(), moved);

    // A missing switch counts as full screen: no dragging.
    TestSupport::clearSettings();
    // After the settings are cleared the switch is missing, so this drag of (60, 0) must leave the
    // window at its earlier position.
    sendMouse(w.bar, QEvent::MouseButtonPress, QPoint(200, 10), Qt::LeftButton, Qt::LeftButton);
    sendMouse(w.bar, QEvent::MouseMove, QPoint(260, 10), Qt::NoButton, Qt::LeftButton);
    sendMouse(w.bar, QEvent::MouseButtonRelease, QPoint(260, 10), Qt::LeftButton, Qt::NoButton);
    QVERIFY(TestSupport::runTimersStartedBefore());
    QCOMPARE(w.window.pos(), moved);
}

// Minimize and close act on the top-level window holding the bar: showNormal brings it back, and
// close hides it.
void TestTitleStatusBar::minimizeAndClose()
{
    TitleBarWindow w;
    QTest::mouseClick(w.minimize, Qt::LeftButton);
    QVERIFY(w.window.isMinimized());
    w.window.showNormal();
    QVERIFY(w.window.isVisible());
    QTest::mouseClick(w.close, Qt::LeftButton);
    QVERIFY(!w.window.isVisible());
}

// A 400x100 image in a 200x200 widget scales by half to 200x50 and is centred vertically, filling
// y 75 to 124.
void TestTitleStatusBar::pixmapIsScaledAndCentred()
{
    QPixmap image(400, 100);
    image.fill(Qt::red);
    PixmapWidget widget(nullptr);
    widget.resize(200, 200);
    QPalette pal = widget.palette();
    pal.setColor(QPalette::Window, Qt::white);
    widget.setPalette(pal);
    widget.setAutoFillBackground(true);
    widget.setPixmap(image);

    const QImage shown = widget.grab().toImage();
    QCOMPARE(shown.size(), QSize(200, 200));
    const QColor red(Qt::red);
    // 200 x 50 at (0, 75).
    QCOMPARE(shown.pixelColor(0, 75), red);
    QCOMPARE(shown.pixelColor(199, 124), red);
    QCOMPARE(shown.pixelColor(100, 100), red);
    // The pixels just above and below the scaled image show that it is exactly 50 pixels tall.
    QVERIFY(shown.pixelColor(100, 74) != red);
    QVERIFY(shown.pixelColor(100, 125) != red);

    // A tall image in a wide widget stands in the middle.
    QPixmap tall(50, 100);
    tall.fill(Qt::red);
    widget.setPixmap(tall);
    widget.resize(300, 100);
    const QImage wide = widget.grab().toImage();
    QCOMPARE(wide.pixelColor(125, 50), red);
    QCOMPARE(wide.pixelColor(174, 50), red);
    // The pixels at x 124 and 175 fall just outside the image, so they show it is not stretched
    // wider.
    QVERIFY(wide.pixelColor(124, 50) != red);
    QVERIFY(wide.pixelColor(175, 50) != red);

    // Without a pixmap only the background is painted.
    PixmapWidget empty(nullptr);
    empty.resize(50, 50);
    empty.setPalette(pal);
    empty.setAutoFillBackground(true);
    // A widget that was never given a pixmap paints only its filled white background.
    QCOMPARE(empty.grab().toImage().pixelColor(25, 25), QColor(Qt::white));
}

VORNDAL_TEST_MAIN_WIDGETS(TestTitleStatusBar)
#include "tst_titlestatusbar.moc"
