/*
 * Tests the function keys that open tools: F10 opens a Calculator and F11 a Notepad. Each tool
 * becomes a child of the screen or tool where the key was pressed, and only one of each kind is
 * open at a time. init gives every test two fresh RecordingScreens. cleanup deletes them, removes
 * any leftover tool or toast windows and checks that neither tool still reports itself open.
 * initTestCase registers the tools twice to show that a repeat registration is harmless.
 * openWindows finds tools by scanning the visible top-level widgets.
 */
#include "Calculator.h"
#include "LineEdit.h"
#include "Notepad.h"
#include "RecordingScreen.h"
#include "ScreenToolRegistry.h"
#include "ScreenTools.h"
#include "TestSupport.h"
#include "ToastMessage.h"

#include <QPlainTextEdit>
#include <QPointer>

namespace {

// Tools are found among the top-level widgets even though they have a parent widget. Hidden
// instances are skipped, so a closed but not yet deleted tool does not count.
template <typename Tool>
QList<Tool *> openWindows()
{
    QList<Tool *> found;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *tool = qobject_cast<Tool *>(w); tool && tool->isVisible())
            found << tool;
    }
    return found;
}

} // namespace

class TestScreenTools : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void f10OpensExactlyOneCalculator();
    void f11OpensExactlyOneEditor();
    void f11InsideTheCalculatorOpensANoteOverIt();
    void f10InsideTheEditorOpensACalculatorOverIt();
    void toolOpenedWithoutAKeyBlocksTheKey();
    void keyLeftByAFieldOpensTheTool();
    void closedToolCanBeOpenedAgain();

private:
    // Created in init and deleted in cleanup for each test function.
    RecordingScreen *m_first = nullptr;
    RecordingScreen *m_second = nullptr;
};

void TestScreenTools::initTestCase()
{
    registerScreenTools();
    // Registering twice changes nothing.
    registerScreenTools();
    QVERIFY(ScreenToolRegistry::isRegistered(ScreenToolRegistry::Calculator));
    QVERIFY(ScreenToolRegistry::isRegistered(ScreenToolRegistry::QuickNote));
}

void TestScreenTools::init()
{
    // Each test starts from an empty data directory, so nothing a tool saved earlier carries over.
    TestSupport::freshDataDirectory();
    m_first = new RecordingScreen;
    m_second = new RecordingScreen;
    m_first->show();
    m_second->show();
    // Key clicks are sent only once both screens are exposed, so the keys reach shown windows.
    QVERIFY(QTest::qWaitForWindowExposed(m_first));
    QVERIFY(QTest::qWaitForWindowExposed(m_second));
}

void TestScreenTools::cleanup()
{
    // The tools are children of the screens and go with them.
    delete m_first;
    delete m_second;
    // Removes tools that had no screen as parent, such as ones opened over another tool's window,
    // and any toast messages.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (qobject_cast<Calculator *>(w) || qobject_cast<Notepad *>(w) || qobject_cast<ToastMessage *>(w))
            delete w;
    }
    // After everything is deleted, the tools' own open flags must be clear, or the next test's key
    // press would be blocked.
    QVERIFY(!Calculator::isOpen());
    QVERIFY(!Notepad::isOpen());
}

void TestScreenTools::f10OpensExactlyOneCalculator()
{
    QTest::keyClick(m_first, Qt::Key_F10);
    QCOMPARE(openWindows<Calculator>().size(), 1);
    Calculator *calculator = openWindows<Calculator>().first();
    QCOMPARE(calculator->parentWidget(), m_first);
    QVERIFY(Calculator::isOpen());

    // Pressing F10 again on the same screen, on the other screen with Shift, and inside the
    // calculator itself opens no second calculator.
    QTest::keyClick(m_first, Qt::Key_F10);
    QTest::keyClick(m_second, Qt::Key_F10, Qt::ShiftModifier);
    QTest::keyClick(calculator, Qt::Key_F10);
    QCOMPARE(openWindows<Calculator>().size(), 1);
    // The press inside the calculator also created no nested calculator.
    QCOMPARE(calculator->findChildren<Calculator *>().size(), 0);
    // The key is the tools' own: no hook of the screens saw it.
    QCOMPARE(m_first->calls, QStringList());
    QCOMPARE(m_second->calls, QStringList());
    QCOMPARE(openWindows<Notepad>().size(), 0);
}

void TestScreenTools::f11OpensExactlyOneEditor()
{
    QTest::keyClick(m_first, Qt::Key_F11);
    QCOMPARE(openWindows<Notepad>().size(), 1);
    Notepad *editor = openWindows<Notepad>().first();
    QCOMPARE(editor->parentWidget(), m_first);
    // A note opened by the key starts with an empty title.
    QCOMPARE(editor->titleEdit()->text(), QString());

    QTest::keyClick(m_first, Qt::Key_F11);
    QTest::keyClick(m_second, Qt::Key_F11);
    QTest::keyClick(editor->textEdit(), Qt::Key_F11);
    QCOMPARE(openWindows<Notepad>().size(), 1);
    QCOMPARE(openWindows<Calculator>().size(), 0);
}

void TestScreenTools::f11InsideTheCalculatorOpensANoteOverIt()
{
    QTest::keyClick(m_first, Qt::Key_F10);
    Calculator *calculator = openWindows<Calculator>().first();
    // With the calculator focused, F11 parents the note to the calculator rather than to the
    // screen.
    QTest::keyClick(calculator, Qt::Key_F11);

    QCOMPARE(openWindows<Notepad>().size(), 1);
    QCOMPARE(openWindows<Notepad>().first()->parentWidget(), calculator);
    QCOMPARE(openWindows<Calculator>().size(), 1);
    // F11 is no calculator key.
    QCOMPARE(calculator->displayText(), QString("0"));
}

void TestScreenTools::f10InsideTheEditorOpensACalculatorOverIt()
{
    QTest::keyClick(m_first, Qt::Key_F11);
    Notepad *editor = openWindows<Notepad>().first();
    QTest::keyClicks(editor->textEdit(), QStringLiteral("12"));
    QTest::keyClick(editor->textEdit(), Qt::Key_F10);

    QCOMPARE(openWindows<Calculator>().size(), 1);
    QCOMPARE(openWindows<Calculator>().first()->parentWidget(), editor);
    QCOMPARE(editor->textEdit()->toPlainText(), QString("12"));
}

void TestScreenTools::toolOpenedWithoutAKeyBlocksTheKey()
{
    // As the main window's menu opens them: directly, over another window.
    QWidget mainWindow;
    mainWindow.show();
    // Tools built directly and parented to an unrelated window still count as the open instance,
    // so the key presses below open nothing new.
    auto *calculator = new Calculator(&mainWindow);
    calculator->show();
    auto *editor = new Notepad(&mainWindow);
    editor->show();

    QTest::keyClick(m_first, Qt::Key_F10);
    QTest::keyClick(m_first, Qt::Key_F11);
    QCOMPARE(openWindows<Calculator>(), QList<Calculator *>{calculator});
    QCOMPARE(openWindows<Notepad>(), QList<Notepad *>{editor});

    // Once the directly opened tools are deleted, the keys open tools again.
    delete calculator;
    delete editor;
    QTest::keyClick(m_first, Qt::Key_F10);
    QTest::keyClick(m_first, Qt::Key_F11);
    QCOMPARE(openWindows<Calculator>().size(), 1);
    QCOMPARE(openWindows<Notepad>().size(), 1);
}

void TestScreenTools::keyLeftByAFieldOpensTheTool()
{
    auto *field = new LineEdit;
    // The field is the screen's content. It receives F10 but leaves the key to the screen, so the
    // calculator is parented to the screen and the typed text stays unchanged.
    RecordingScreen screen(field);
    screen.show();
    QTest::keyClicks(field, QStringLiteral("abc"));
    QTest::keyClick(field, Qt::Key_F10);
    QCOMPARE(openWindows<Calculator>().size(), 1);
    QCOMPARE(openWindows<Calculator>().first()->parentWidget(), &screen);
    QCOMPARE(field->text(), QString("abc"));
    delete openWindows<Calculator>().first();
}

void TestScreenTools::closedToolCanBeOpenedAgain()
{
    QTest::keyClick(m_first, Qt::Key_F10);
    QPointer<Calculator> calculator = openWindows<Calculator>().first();
    // The calculator gets Escape twice and the note once. QPointer turns null once the tool is
    // deleted, and the waits allow up to 5 s for that to happen after the key event.
    QTest::keyClick(calculator, Qt::Key_Escape);
    QTest::keyClick(calculator, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(calculator.isNull(), 5000);

    QTest::keyClick(m_first, Qt::Key_F11);
    QPointer<Notepad> editor = openWindows<Notepad>().first();
    QTest::keyClick(editor->textEdit(), Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(editor.isNull(), 5000);

    // Reopening both tools from the second screen shows that closing cleared each tool's open
    // state.
    QTest::keyClick(m_second, Qt::Key_F10);
    QTest::keyClick(m_second, Qt::Key_F11);
    QCOMPARE(openWindows<Calculator>().size(), 1);
    QCOMPARE(openWindows<Calculator>().first()->parentWidget(), m_second);
    QCOMPARE(openWindows<Notepad>().size(), 1);
    QCOMPARE(openWindows<Notepad>().first()->parentWidget(), m_second);
}

VORNDAL_TEST_MAIN_WIDGETS(TestScreenTools)
#include "tst_screentools.moc"
