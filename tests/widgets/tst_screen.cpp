/*
 * Checks how a Screen routes keys, footer and header clicks to its hooks, opens the F10 and F11
 * tools through ScreenToolRegistry, and places, sizes, drags and shadows its window. Most tests
 * build a RecordingScreen, drive it with QTest key or mouse events, then compare the hook names it
 * appended to calls, or its geometry, against a table row. StandInTool counts its constructions so
 * the registry tests can tell whether a factory ran. init and cleanup run around every test
 * function and every data row. Between them they reset settings, the counter, registered tools,
 * the primary-screen size override, leftover tool windows and any parent window, so no test sees
 * another's state.
 */
#include "FooterWidget.h"
#include "HeaderLabel.h"
#include "LineEdit.h"
#include "Platform.h"
#include "RecordingScreen.h"
#include "ScreenToolRegistry.h"
#include "TestSupport.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Stands in for the calculator and the quick-note editor, which are built
// on top of this framework later.
class StandInTool : public Screen
{
public:
    // Builds the chrome before setting the title, because setTitle on a screen without chrome
    // leaves no title to read back. Each construction bumps created, so a factory call is visible
    // even when no window ends up shown.
    StandInTool(const QString &kind, QWidget *parent)
        : Screen(parent, true)
    {
        setupChrome();
        setTitle(kind);
        setScreenSize(QSize(300, 200));
        ++created;
    }
    // Reset to 0 in init; the F10 and F11 tests compare it to the number of factory calls they
    // expect.
    static int created;
};
int StandInTool::created = 0;

// A screen that, like most screens, only says what Esc does.
class EscapeOnlyScreen : public Screen
{
public:
    explicit EscapeOnlyScreen(QWidget *parent)
        : Screen(parent, true)
    {
        setupChrome();
    }
    // Read right after the close: the screen deletes itself on close, but only once the event loop
    // runs.
    int escapes = 0;

protected:
    // Closing here, with deleteOnClose set in the constructor, is what lets the close test wait
    // for the QPointer to go null.
    void onEscapeKey() override
    {
        ++escapes;
        close();
    }
};

// A focusable child that leaves every key to its window.
QWidget *ignoringChild()
{
    // A plain QWidget ignores key events, so keys sent here propagate to the screen. StrongFocus
    // makes it a realistic focus holder.
    auto *child = new QWidget;
    child->setObjectName(QStringLiteral("ignoringChild"));
    child->setFocusPolicy(Qt::StrongFocus);
    return child;
}

// Tools are windows even when parented to a screen, so they show up among the top-level widgets.
// The visibility check drops tools that are closed but not yet deleted.
QList<StandInTool *> openTools()
{
    QList<StandInTool *> tools;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *tool = dynamic_cast<StandInTool *>(w); tool && tool->isVisible())
            tools << tool;
    }
    return tools;
}

} // namespace

class TestScreen : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void keyReachesItsHook_data();
    void keyReachesItsHook();
    void keysLeftByALineEditReachTheScreen_data();
    void keysLeftByALineEditReachTheScreen();

    void f10AndF11OpenEachToolOnce();
    void toolOpenedElsewhereBlocksTheKey();
    void keysWithoutRegisteredToolsDoNothing();

    void footerButtonClickReachesItsHook();
    void footerButtonsTakeNoFocus();
    void footerTextAfterButtonsChangesNothing();
    void buttonAfterFooterTextFollowsIt();
    void footerButtonTextSize_data();
    void footerButtonTextSize();

    void closeButtonDoesWhatEscDoes_data();
    void closeButtonDoesWhatEscDoes();
    void closeButtonRunsCloseHookOnly();
    void titleAndChromeBeforeSetupAreSafe();

    void geometryAtShow_data();
    void geometryAtShow();
    void screenWithoutParentCoversDesktop_data();
    void screenWithoutParentCoversDesktop();
    void storedSizeAppliesAtNextShow();
    void headerDragMovesTheWindow();
    void theFrameCastsItsShadowOnTheScreen();

private:
    // Created by the geometry and close tests. Screens created on it with new are freed when
    // cleanup deletes it.
    QWidget *m_parentWindow = nullptr;
};

void TestScreen::init()
{
    // Stored settings would otherwise carry one test's state into the next.
    TestSupport::clearSettings();
    StandInTool::created = 0;
}

void TestScreen::cleanup()
{
    // Without this, a tool registered by one test would still answer F10 or F11 in
    // keysWithoutRegisteredToolsDoNothing.
    ScreenToolRegistry::unregisterTool(ScreenToolRegistry::Calculator);
    ScreenToolRegistry::unregisterTool(ScreenToolRegistry::QuickNote);
    // footerButtonTextSize and screenWithoutParentCoversDesktop set this override; leaving it
    // would skew later geometry and font checks.
    Platform::clearPrimaryScreenSizeOverride();
    // Tools only delete themselves when closed, so any still open are removed here.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (dynamic_cast<StandInTool *>(w))
            delete w;
    }
    delete m_parentWindow;
    m_parentWindow = nullptr;
}

// Each row becomes two test rows: one sends the key straight to the screen, the other to a child
// that ignores it. Both paths must reach the same hook. An empty expected means no hook may run.
void TestScreen::keyReachesItsHook_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("sentToChild");
    QTest::addColumn<QString>("expected");

    struct Row { const char *name; int key; int modifiers; const char *expected; };
    // Shift turns Return into ShiftEnter only without Ctrl, since Ctrl+Shift+Return still gives
    // Enter. Function keys ignore modifiers, as Shift+F3 and Ctrl+F9 show. Letter shortcuts need
    // Ctrl alone: Ctrl+Shift+S, Alt+S and Ctrl+Alt+S call nothing. F10 and F11 call no hook
    // because the tool registry handles them.
    const Row rows[] = {
        {"Esc", Qt::Key_Escape, Qt::NoModifier, "Escape"},
        {"Shift+Esc", Qt::Key_Escape, Qt::ShiftModifier, "Escape"},
        {"Return", Qt::Key_Return, Qt::NoModifier, "Enter"},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, "Enter"},
        {"Ctrl+Return", Qt::Key_Return, Qt::ControlModifier, "Enter"},
        {"Alt+Return", Qt::Key_Return, Qt::AltModifier, "Enter"},
        {"Shift+Return", Qt::Key_Return, Qt::ShiftModifier, "ShiftEnter"},
        {"Shift+Enter", Qt::Key_Enter, Qt::ShiftModifier, "ShiftEnter"},
        {"Ctrl+Shift+Return", Qt::Key_Return, Qt::ControlModifier | Qt::ShiftModifier, "Enter"},
        {"F2", Qt::Key_F2, Qt::NoModifier, "F2"},
        {"F3", Qt::Key_F3, Qt::NoModifier, "F3"},
        {"Shift+F3", Qt::Key_F3, Qt::ShiftModifier, "F3"},
        {"F4", Qt::Key_F4, Qt::NoModifier, "F4"},
        {"F7", Qt::Key_F7, Qt::NoModifier, "F7"},
        {"F8", Qt::Key_F8, Qt::NoModifier, "F8"},
        {"F9", Qt::Key_F9, Qt::NoModifier, "F9"},
        {"Ctrl+F9", Qt::Key_F9, Qt::ControlModifier, "F9"},
        {"Delete", Qt::Key_Delete, Qt::NoModifier, "Delete"},
        {"Ctrl+S", Qt::Key_S, Qt::ControlModifier, "Save"},
        {"Ctrl+D", Qt::Key_D, Qt::ControlModifier, "CtrlD"},
        {"Ctrl+P", Qt::Key_P, Qt::ControlModifier, "Print"},
        {"Ctrl+W", Qt::Key_W, Qt::ControlModifier, "CtrlW"},
        {"Ctrl+R", Qt::Key_R, Qt::ControlModifier, "CtrlR"},
        {"Ctrl+G", Qt::Key_G, Qt::ControlModifier, "CtrlG"},
        {"Ctrl+Shift+S", Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier, ""},
        {"Alt+S", Qt::Key_S, Qt::AltModifier, ""},
        {"Ctrl+Alt+S", Qt::Key_S, Qt::ControlModifier | Qt::AltModifier, ""},
        {"plain S", Qt::Key_S, Qt::NoModifier, ""},
        {"Ctrl+A", Qt::Key_A, Qt::ControlModifier, ""},
        {"F1", Qt::Key_F1, Qt::NoModifier, ""},
        {"F5", Qt::Key_F5, Qt::NoModifier, ""},
        {"F6", Qt::Key_F6, Qt::NoModifier, ""},
        {"F10", Qt::Key_F10, Qt::NoModifier, ""},
        {"F11", Qt::Key_F11, Qt::NoModifier, ""},
        {"F12", Qt::Key_F12, Qt::NoModifier, ""},
        {"Insert", Qt::Key_Insert, Qt::NoModifier, ""},
        {"Backspace", Qt::Key_Backspace, Qt::NoModifier, ""},
        {"Space", Qt::Key_Space, Qt::NoModifier, ""},
    };
    for (const Row &row : rows) {
        for (bool toChild : {false, true}) {
            // Row names read like "Ctrl+S via child" or "Ctrl+S on screen".
            QTest::addRow("%s %s", row.name, toChild ? "via child" : "on screen")
                << row.key << row.modifiers << toChild << QString::fromLatin1(row.expected);
        }
    }
}

void TestScreen::keyReachesItsHook()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, sentToChild);
    QFETCH(QString, expected);

    QWidget *child = ignoringChild();
    // The child is the screen's content, so a key it ignores travels up to the screen.
    RecordingScreen screen(child);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));

    QTest::keyClick(sentToChild ? child : static_cast<QWidget *>(&screen), Qt::Key(key),
                    Qt::KeyboardModifiers(modifiers));

    // Comparing whole lists checks that at most one hook runs per key.
    const QStringList expectedCalls = expected.isEmpty() ? QStringList() : QStringList{expected};
    QCOMPARE(screen.calls, expectedCalls);
    // The hooks never consume the key: it also reaches the screen's own handling.
    QCOMPARE(screen.keysReached, QList<int>{key});
}

void TestScreen::keysLeftByALineEditReachTheScreen_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("expected");

    QTest::newRow("Esc") << int(Qt::Key_Escape) << int(Qt::NoModifier) << "Escape";
    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier) << "Enter";
    QTest::newRow("Shift+Return") << int(Qt::Key_Return) << int(Qt::ShiftModifier) << "ShiftEnter";
    QTest::newRow("F2") << int(Qt::Key_F2) << int(Qt::NoModifier) << "F2";
    QTest::newRow("F3") << int(Qt::Key_F3) << int(Qt::NoModifier) << "F3";
    QTest::newRow("F9") << int(Qt::Key_F9) << int(Qt::NoModifier) << "F9";
    QTest::newRow("Ctrl+S") << int(Qt::Key_S) << int(Qt::ControlModifier) << "Save";
    QTest::newRow("Ctrl+P") << int(Qt::Key_P) << int(Qt::ControlModifier) << "Print";
    QTest::newRow("Ctrl+G") << int(Qt::Key_G) << int(Qt::ControlModifier) << "CtrlG";
    // Typing stays in the field.
    QTest::newRow("letter") << int(Qt::Key_S) << int(Qt::NoModifier) << "";
}

void TestScreen::keysLeftByALineEditReachTheScreen()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, expected);

    // Keys go to the field itself. Only the ones the LineEdit leaves unused should reach the
    // screen's hooks.
    auto *edit = new LineEdit;
    RecordingScreen screen(edit);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));

    QTest::keyClick(edit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    QCOMPARE(screen.calls, expected.isEmpty() ? QStringList() : QStringList{expected});
}

void TestScreen::f10AndF11OpenEachToolOnce()
{
    // Each factory receives the widget the key came from as parent; the checks on parentWidget
    // rely on that.
    ScreenToolRegistry::registerTool(ScreenToolRegistry::Calculator,
                                     [](QWidget *parent) { return new StandInTool(QStringLiteral("calculator"), parent); });
    ScreenToolRegistry::registerTool(ScreenToolRegistry::QuickNote,
                                     [](QWidget *parent) { return new StandInTool(QStringLiteral("note"), parent); });
    RecordingScreen first;
    RecordingScreen second;
    first.show();
    second.show();

    // The first F10 must create exactly one visible tool, parented to the screen that got the key.
    QTest::keyClick(&first, Qt::Key_F10);
    QCOMPARE(StandInTool::created, 1);
    QCOMPARE(openTools().size(), 1);
    StandInTool *calculator = openTools().first();
    QCOMPARE(calculator->headerLabel()->title(), QString("calculator"));
    QCOMPARE(calculator->parentWidget(), &first);

    // Open anywhere means no second one: from the same screen, another screen
    // or the calculator itself.
    QTest::keyClick(&first, Qt::Key_F10);
    QTest::keyClick(&second, Qt::Key_F10);
    // The calculator is itself a Screen, so F10 pressed inside it goes through the same registry
    // check.
    QTest::keyClick(calculator, Qt::Key_F10);
    QCOMPARE(StandInTool::created, 1);

    // Each key looks at its own tool only.
    QTest::keyClick(calculator, Qt::Key_F11);
    QCOMPARE(StandInTool::created, 2);
    StandInTool *note = nullptr;
    for (StandInTool *tool : openTools()) {
        if (tool->headerLabel()->title() == QLatin1String("note"))
            note = tool;
    }
    QVERIFY(note);
    // F11 from inside the calculator gives the note the calculator as parent.
    QCOMPARE(note->parentWidget(), calculator);
    QTest::keyClick(&second, Qt::Key_F11);
    QCOMPARE(StandInTool::created, 2);

    // Once closed, the key opens a new one.
    QPointer<StandInTool> closed(calculator);
    note->close();
    calculator->close();
    // F10 is pressed only after the calculator is gone, and up to 5 s is allowed for the event
    // loop to delete it.
    QTRY_VERIFY_WITH_TIMEOUT(closed.isNull(), 5000);
    QTest::keyClick(&second, Qt::Key_F10);
    QCOMPARE(StandInTool::created, 3);
    // The new calculator is parented to the screen where F10 was pressed this time, not to the
    // first one.
    QCOMPARE(openTools().first()->parentWidget(), &second);

    // No hook of the screens saw F10 or F11.
    QCOMPARE(first.calls, QStringList());
    QCOMPARE(second.calls, QStringList());
}

void TestScreen::toolOpenedElsewhereBlocksTheKey()
{
    // A tool class that keeps its own process-wide open flag (as when the
    // main window opened it without going through a screen).
    static bool calculatorOpen = false;
    // The third argument is a predicate the registry asks before creating. While it returns true,
    // F10 creates nothing, even though no StandInTool window exists.
    ScreenToolRegistry::registerTool(
        ScreenToolRegistry::Calculator,
        [](QWidget *parent) { return new StandInTool(QStringLiteral("calculator"), parent); },
        [] { return calculatorOpen; });
    RecordingScreen screen;
    screen.show();

    calculatorOpen = true;
    QTest::keyClick(&screen, Qt::Key_F10);
    QCOMPARE(StandInTool::created, 0);

    calculatorOpen = false;
    QTest::keyClick(&screen, Qt::Key_F10);
    QCOMPARE(StandInTool::created, 1);
}

// With nothing registered, F10 and F11 must do nothing, and open returns null instead of a widget.
void TestScreen::keysWithoutRegisteredToolsDoNothing()
{
    RecordingScreen screen;
    screen.show();
    QTest::keyClick(&screen, Qt::Key_F10);
    QTest::keyClick(&screen, Qt::Key_F11);
    QVERIFY(!ScreenToolRegistry::isRegistered(ScreenToolRegistry::Calculator));
    QCOMPARE(ScreenToolRegistry::open(ScreenToolRegistry::Calculator, &screen), static_cast<QWidget *>(nullptr));
    QCOMPARE(openTools().size(), 0);
}

void TestScreen::footerButtonClickReachesItsHook()
{
    RecordingScreen screen;
    screen.addFooterButton(QStringLiteral("F2 : New"));
    screen.addFooterButton(QStringLiteral("F3 : Modify"));
    // Buttons are numbered from 0 in the order they were added, so this third button reports
    // Footer2.
    QPushButton *third = screen.addFooterButton(QStringLiteral("Esc : Close"));
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));

    QTest::mouseClick(third, Qt::LeftButton);
    QCOMPARE(screen.calls, QStringList{"Footer2"});
    // The button's text can change without changing its number.
    third->setText(QStringLiteral("Esc : Back"));
    QTest::mouseClick(third, Qt::LeftButton);
    QCOMPARE(screen.calls, (QStringList{"Footer2", "Footer2"}));
}

// Clicking a footer button must run its hook without taking focus from the field being edited.
void TestScreen::footerButtonsTakeNoFocus()
{
    auto *edit = new LineEdit;
    RecordingScreen screen(edit);
    QPushButton *button = screen.addFooterButton(QStringLiteral("Ctrl+S : Save"));
    screen.show();
    // The window must be active before setFocus takes effect. QTRY allows for the focus change
    // arriving through events.
    QApplication::setActiveWindow(&screen);
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());

    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(screen.calls, QStringList{"Footer0"});
    QVERIFY(edit->hasFocus());
}

// Text set after a button is ignored: no label named footer appears, and the single button stays
// the only one.
void TestScreen::footerTextAfterButtonsChangesNothing()
{
    RecordingScreen screen;
    screen.addFooterButton(QStringLiteral("F2 : New"));
    screen.setFooterText(QStringLiteral("Enter : Select"));
    QCOMPARE(screen.footerWidget()->findChildren<QLabel *>(QStringLiteral("footer")).size(), 0);
    QCOMPARE(screen.footerWidget()->findChildren<QPushButton *>().size(), 1);
}

// With text first, the label sits before the button in the strip's layout, and a second
// setFooterText adds no label.
void TestScreen::buttonAfterFooterTextFollowsIt()
{
    RecordingScreen screen;
    screen.setFooterText(QStringLiteral("Enter : Select"));
    QPushButton *button = screen.addFooterButton(QStringLiteral("Esc : Close"));
    auto *label = screen.footerWidget()->findChild<QLabel *>(QStringLiteral("footer"));
    QVERIFY(label);
    QCOMPARE(label->text(), QString("Enter : Select"));
    QLayout *layout = screen.footerWidget()->layout();
    QVERIFY(layout);
    QVERIFY(layout->indexOf(label) >= 0);
    QVERIFY(layout->indexOf(button) > layout->indexOf(label));
    // A second text is refused: the strip already holds one.
    screen.setFooterText(QStringLiteral("other"));
    QCOMPARE(screen.footerWidget()->findChildren<QLabel *>(QStringLiteral("footer")).size(), 1);
}

// Button text is 17 px up to a 1440-wide primary screen and 20 px above it; the 1440 and 1441 rows
// sit on either side of that limit.
void TestScreen::footerButtonTextSize_data()
{
    QTest::addColumn<QSize>("primaryScreen");
    QTest::addColumn<int>("pixelSize");
    QTest::newRow("1366 wide") << QSize(1366, 768) << 17;
    QTest::newRow("1440 wide") << QSize(1440, 900) << 17;
    QTest::newRow("1441 wide") << QSize(1441, 900) << 20;
    QTest::newRow("1920 wide") << QSize(1920, 1080) << 20;
}

void TestScreen::footerButtonTextSize()
{
    QFETCH(QSize, primaryScreen);
    QFETCH(int, pixelSize);
    // Set before the screen is built, so its footer buttons see this size; cleanup clears it
    // again.
    Platform::setPrimaryScreenSizeOverride(primaryScreen);
    RecordingScreen screen;
    QPushButton *button = screen.addFooterButton(QStringLiteral("F2 : New"));
    // Polishing first means any style applied at polish time is already in the font being read.
    button->ensurePolished();
    QCOMPARE(button->font().pixelSize(), pixelSize);
}

void TestScreen::closeButtonDoesWhatEscDoes_data()
{
    QTest::addColumn<bool>("useCloseButton");
    QTest::newRow("Esc") << false;
    QTest::newRow("close button") << true;
}

// Both Esc and the header close button must run onEscapeKey exactly once, for a screen that only
// overrides that hook. By contrast, closeButtonRunsCloseHookOnly records only CloseClicked, and
// that screen stays open.
void TestScreen::closeButtonDoesWhatEscDoes()
{
    QFETCH(bool, useCloseButton);
    m_parentWindow = new QWidget;
    m_parentWindow->show();
    // A QPointer, because the screen deletes itself after closing.
    QPointer<EscapeOnlyScreen> screen = new EscapeOnlyScreen(m_parentWindow);
    screen->show();
    QVERIFY(QTest::qWaitForWindowExposed(screen));

    if (useCloseButton)
        QTest::mouseClick(screen->headerLabel()->closeButton(), Qt::LeftButton);
    else
        QTest::keyClick(screen, Qt::Key_Escape);

    QCOMPARE(screen->escapes, 1);
    QVERIFY(!screen->isVisible());
    // Created with deleteOnClose: gone once the event loop runs.
    QTRY_VERIFY_WITH_TIMEOUT(screen.isNull(), 5000);
}

// The close button takes no focus, and a click must record CloseClicked and nothing else.
void TestScreen::closeButtonRunsCloseHookOnly()
{
    RecordingScreen screen;
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    QPushButton *close = screen.headerLabel()->closeButton();
    QCOMPARE(close->focusPolicy(), Qt::NoFocus);
    QTest::mouseClick(close, Qt::LeftButton);
    QCOMPARE(screen.calls, QStringList{"CloseClicked"});
    // Kept alive: this screen was made with deleteOnClose false.
    QVERIFY(screen.isVisible());
}

// Before setupChrome, setTitle and setFooterText leave nothing behind, addFooterButton returns
// null and headerLabel is null. A second setupChrome call keeps the same header and adds no second
// one.
void TestScreen::titleAndChromeBeforeSetupAreSafe()
{
    class Bare : public Screen
    {
    public:
        Bare()
            : Screen(nullptr, false)
        {
        }
    } bare;
    bare.setTitle(QStringLiteral("early"));
    QCOMPARE(bare.addFooterButton(QStringLiteral("x")), static_cast<QPushButton *>(nullptr));
    bare.setFooterText(QStringLiteral("x"));
    QCOMPARE(bare.headerLabel(), static_cast<HeaderLabel *>(nullptr));

    bare.setupChrome();
    bare.setTitle(QStringLiteral("SALE"));
    QCOMPARE(bare.headerLabel()->title(), QString("SALE"));
    HeaderLabel *header = bare.headerLabel();
    bare.setupChrome();
    QCOMPARE(bare.headerLabel(), header);
    QCOMPARE(bare.findChildren<HeaderLabel *>().size(), 1);
}

// Sizes with any negative side cover the parent; (600, -1) covers it too. A 600 x 200 screen is
// centred: x = 100 + (900 - 600) / 2 = 250 and y = 50 + (700 - 200) / 2 = 300. A position with any
// negative part centres on both axes, and (0, 0) is taken literally, not relative to the parent.
void TestScreen::geometryAtShow_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<QRect>("expected");

    // The parent window sits at (100, 50) and is 900 x 700: its centre is (549, 399).
    QTest::newRow("no size covers the parent") << QSize(-1, -1) << QPoint(-1, -1) << QRect(100, 50, 900, 700);
    QTest::newRow("negative height covers the parent") << QSize(600, -1) << QPoint(-1, -1) << QRect(100, 50, 900, 700);
    QTest::newRow("size centred on the parent") << QSize(600, 200) << QPoint(-1, -1) << QRect(250, 300, 600, 200);
    QTest::newRow("top-left corner") << QSize(600, 200) << QPoint(0, 0) << QRect(0, 0, 600, 200);
    QTest::newRow("given position") << QSize(600, 200) << QPoint(30, 40) << QRect(30, 40, 600, 200);
    QTest::newRow("negative x still centres") << QSize(600, 200) << QPoint(-1, 5) << QRect(250, 300, 600, 200);
    QTest::newRow("negative y still centres") << QSize(600, 200) << QPoint(5, -1) << QRect(250, 300, 600, 200);
}

void TestScreen::geometryAtShow()
{
    QFETCH(QSize, size);
    QFETCH(QPoint, position);
    QFETCH(QRect, expected);

    m_parentWindow = new QWidget;
    m_parentWindow->setGeometry(100, 50, 900, 700);
    m_parentWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_parentWindow));
    // The expected rectangles hold only if the window system kept the requested parent geometry.
    QCOMPARE(m_parentWindow->geometry(), QRect(100, 50, 900, 700));

    // The first argument is the content (none here), the second the parent that owns this screen.
    auto *screen = new RecordingScreen(nullptr, m_parentWindow);
    screen->setScreenSize(size);
    screen->setScreenPosition(position);
    screen->show();
    QVERIFY(QTest::qWaitForWindowExposed(screen));
    QCOMPARE(screen->geometry(), expected);
}

void TestScreen::screenWithoutParentCoversDesktop_data()
{
    QTest::addColumn<QSize>("desktop");
    QTest::newRow("small") << QSize(1366, 768);
    QTest::newRow("large") << QSize(1920, 1080);
}

// Without a parent, a screen with no size fills the primary screen from (0, 0). A 400 x 300 screen
// is centred on it; for 1366 x 768, x = (1366 - 400) / 2 = 483, which puts its centre at (682,
// 383).
void TestScreen::screenWithoutParentCoversDesktop()
{
    QFETCH(QSize, desktop);
    Platform::setPrimaryScreenSizeOverride(desktop);
    RecordingScreen screen;
    screen.show();
    QCOMPARE(screen.geometry(), QRect(QPoint(0, 0), desktop));

    RecordingScreen popup;
    popup.setScreenSize(QSize(400, 300));
    popup.show();
    QCOMPARE(popup.geometry().center(), QRect(QPoint(0, 0), desktop).center());
}

// Inside a 1000 x 800 parent at (100, 50), a 500 x 400 screen lands at x = 100 + 250 = 350 and y =
// 50 + 200 = 250.
void TestScreen::storedSizeAppliesAtNextShow()
{
    m_parentWindow = new QWidget;
    m_parentWindow->setGeometry(100, 50, 1000, 800);
    m_parentWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_parentWindow));
    QCOMPARE(m_parentWindow->geometry(), QRect(100, 50, 1000, 800));
    auto *screen = new RecordingScreen(nullptr, m_parentWindow);
    screen->setScreenSize(QSize(500, 400));
    screen->show();
    QCOMPARE(screen->geometry(), QRect(350, 250, 500, 400));

    // A new size is only stored while the screen is shown. At the next show, 700 x 300 lands at x
    // = 100 + 150 = 250 and y = 50 + 250 = 300.
    screen->setScreenSize(QSize(700, 300));
    QCOMPARE(screen->size(), QSize(500, 400));
    screen->hide();
    screen->show();
    QCOMPARE(screen->geometry(), QRect(250, 300, 700, 300));

    // Moved away while hidden, a kept screen is fitted again at its next show.
    screen->hide();
    screen->move(3, 3);
    screen->show();
    QCOMPARE(screen->geometry(), QRect(250, 300, 700, 300));
}

// The window moves by the cursor's offset from the press point inside the header. A press at (10,
// 10) then a move to (30, 25) moves it by (20, 15), from (100, 100) to (120, 115). Because the
// header moves with the window, a move to (15, 5) then gives (100 + 5, 100 + 10) = (125, 110).
// Moves after the release, and moves after a right-button press, leave it there.
void TestScreen::headerDragMovesTheWindow()
{
    RecordingScreen screen;
    screen.setScreenSize(QSize(600, 400));
    screen.setScreenPosition(QPoint(100, 100));
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    HeaderLabel *header = screen.headerLabel();

    auto send = [header](QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons) {
        // Sending events directly avoids needing a real cursor; the global position is computed
        // for the header's place at send time.
        QMouseEvent event(type, pos, header->mapToGlobal(pos), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(header, &event);
    };
    send(QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, QPoint(30, 25), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(screen.pos(), QPoint(120, 115));
    send(QEvent::MouseMove, QPoint(15, 5), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(screen.pos(), QPoint(125, 110));
    send(QEvent::MouseButtonRelease, QPoint(15, 5), Qt::LeftButton, Qt::NoButton);
    send(QEvent::MouseMove, QPoint(60, 60), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(screen.pos(), QPoint(125, 110));
    // A right-button press starts no drag.
    send(QEvent::MouseButtonPress, QPoint(10, 10), Qt::RightButton, Qt::RightButton);
    send(QEvent::MouseMove, QPoint(40, 40), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(screen.pos(), QPoint(125, 110));
}

VORNDAL_TEST_MAIN_WIDGETS(TestScreen)

// The screen draws the frame's shadow itself, blurred once for the
// frame's size: on the right of the frame, below the shadow's offset, and
// again after the screen changed size and the frame's content changed.
void TestScreen::theFrameCastsItsShadowOnTheScreen()
{
    auto *label = new QLabel(QStringLiteral("first"));
    RecordingScreen screen(label);
    screen.setScreenSize(QSize(600, 400));
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    // The frame is found by its object name and must contain the content label.
    auto *frame = screen.findChild<QWidget *>(QStringLiteral("screen"));
    QVERIFY(frame && frame->isAncestorOf(label));
    // Renders the whole screen into a transparent image, so each pixel's alpha comes only from
    // what the screen and its children paint.
    const auto alphaAt = [&screen](const QPoint &point) {
        QImage image(screen.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        screen.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return qAlpha(image.pixel(point));
    };
    // The second round repeats the checks after the screen grew by 40 x 30 and the label changed,
    // so a shadow kept at the old frame size would fail.
    for (int round = 0; round < 2; ++round) {
        const QRect f = frame->geometry();
        // Needs more than 5 px to the right of the frame, or the shadow sample would fall outside
        // the screen.
        QVERIFY2(screen.width() > f.right() + 5, "no strip right of the frame for its shadow");
        const int beside = alphaAt(QPoint(f.right() + 5, f.center().y()));
        const int aboveOffset = alphaAt(QPoint(f.right() + 5, f.top() + 1));
        QVERIFY2(beside > 60, qPrintable(QString::number(beside)));
        // Near the frame's top the shadow must be under half as dense as at mid-height, because
        // the shadow is shifted downward.
        QVERIFY2(aboveOffset < beside / 2, qPrintable(QString::number(aboveOffset)));
        QCOMPARE(alphaAt(f.center()), 255);
        screen.resize(screen.size() + QSize(40, 30));
        label->setText(QStringLiteral("second"));
        // The frame widens by the same 40 px as the screen once the layout runs, which QTRY waits
        // for.
        QTRY_COMPARE(frame->width(), f.width() + 40);
    }
}

#include "tst_screen.moc"
