/*
 * Drives MessageBox and OptionSelection dialogs with simulated keys and mouse clicks, then checks
 * the value each dialog's exec returns, the option text it records and how its labels and buttons
 * are laid out. execAnswered and execWith start a modal exec and send the input from a zero-delay
 * timer, so the input arrives only once the dialog's own event loop is running. A second timer
 * ends any dialog still open after 20 seconds. The answer is the key code given to addButton or
 * addOption, Qt::Key_Escape for Esc, or QDialog::Rejected for a closed window. labelsWithText
 * finds labels by exact text so their fonts, sizes and positions can be inspected, and init and
 * cleanup reset settings and the screen size override around each test.
 */
#include "Constants.h"
#include "MessageBox.h"
#include "MessageBoxButton.h"
#include "OptionSelection.h"
#include "Platform.h"
#include "SettingsAccess.h"
#include "TestSupport.h"

#include <QLabel>
#include <QTimer>

#include <functional>

namespace {

// One simulated keystroke: a Qt key code or a character, with the modifier flags kept as an int
// for QTest.
struct KeyPress
{
    int key;
    int modifiers;
    char text; // 0: no text
};

// plain gives a key with no text, so press sends it as a Qt::Key; letter leaves the key at 0 and
// sends the character instead.
KeyPress plain(int key) { return {key, Qt::NoModifier, 0}; }
KeyPress letter(char c) { return {0, Qt::NoModifier, c}; }

void press(QWidget *target, const KeyPress &k)
{
    // A non-zero character wins over the key code, so letter('y') and letter('Y') reach the dialog
    // as different texts.
    if (k.text)
        QTest::keyClick(target, k.text, Qt::KeyboardModifiers(k.modifiers));
    else
        QTest::keyClick(target, Qt::Key(k.key), Qt::KeyboardModifiers(k.modifiers));
}

// Runs the dialog modally and answers it from a single-shot timer with the
// keys; every key but the last must leave it open. A dialog left open is
// ended with -999 after a generous time so a fault fails instead of hanging.
int execAnswered(QDialog &dialog, const QVector<KeyPress> &keys, bool *closedEarly)
{
    *closedEarly = false;
    // Runs once exec has started the dialog's event loop; because the dialog is the context
    // object, the timer is dropped if the dialog is destroyed first.
    QTimer::singleShot(0, &dialog, [&dialog, keys, closedEarly] {
        for (int i = 0; i < keys.size(); ++i) {
            // Checked before each key, so a dialog closed by any key but the last is caught on the
            // next turn; after the last key nothing checks. For keys {Left, Return}, Left must
            // leave the box visible and Return then answers.
            if (!dialog.isVisible()) {
                *closedEarly = true;
                return;
            }
            press(&dialog, keys.at(i));
        }
    });
    // This timer also has the dialog as context, so it is discarded with the dialog once the test
    // returns.
    QTimer::singleShot(20000, &dialog, [&dialog] { dialog.done(-999); });
    return dialog.exec();
}

// Same pattern as execAnswered for input that is not a key list, such as a mouse click or close();
// the action runs once inside the dialog's event loop.
int execWith(QDialog &dialog, const std::function<void()> &action)
{
    QTimer::singleShot(0, &dialog, action);
    QTimer::singleShot(20000, &dialog, [&dialog] { dialog.done(-999); });
    return dialog.exec();
}

// findChildren searches all descendants, so labels inside buttons are found as well; the match is
// exact, so "Y" does not match "Yes".
QList<QLabel *> labelsWithText(QWidget *root, const QString &text)
{
    QList<QLabel *> found;
    for (QLabel *label : root->findChildren<QLabel *>()) {
        if (label->text() == text)
            found << label;
    }
    return found;
}

} // namespace

// Lets QTest::addColumn and QFETCH carry a vector of KeyPress through QVariant.
Q_DECLARE_METATYPE(QVector<KeyPress>)

class TestMessageBox : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void messageBoxAnswers_data();
    void messageBoxAnswers();
    void sameKeyOnTwoButtons();
    void lastDefaultWins();
    void highlightFollowsArrows();
    void clickAnswers();
    void pressDraggedOffTheButtonAnswersNothing();
    void closingTheWindowRejects();
    void emptyTextAddsNothing();
    void textAndInformativeText();
    void textSizeFollowsScreenWidth_data();
    void textSizeFollowsScreenWidth();
    void iconShownOnlyForKnownTypes_data();
    void iconShownOnlyForKnownTypes();
    void keyLetterShownOnlyWhenAsked();
    void colonWidthFollowsScale_data();
    void colonWidthFollowsScale();

    void optionListAnswers_data();
    void optionListAnswers();
    void yearChoiceWithUnshownKeys_data();
    void yearChoiceWithUnshownKeys();
    void optionClickKeepsItsText();
    void optionTextShownAboveOptions();
};

// Settings are cleared before each test function and data row, so the scale factor set in
// colonWidthFollowsScale does not reach later tests.
void TestMessageBox::init()
{
    TestSupport::clearSettings();
}

// Undoes setPrimaryScreenSizeOverride from textSizeFollowsScreenWidth, also when a check fails
// partway through.
void TestMessageBox::cleanup()
{
    Platform::clearPrimaryScreenSizeOverride();
}

void TestMessageBox::messageBoxAnswers_data()
{
    // defaultIndex picks which button is passed as the default: 0 Yes, 1 No, -1 neither. expected
    // is the int returned by exec.
    QTest::addColumn<int>("defaultIndex");
    QTest::addColumn<QVector<KeyPress>>("keys");
    QTest::addColumn<int>("expected");

    const int Esc = Qt::Key_Escape;
    // Buttons: Yes ('Y') then No ('N').
    QTest::newRow("Enter takes the default") << 1 << QVector<KeyPress>{plain(Qt::Key_Return)} << int('N');
    QTest::newRow("keypad Enter takes the default") << 1 << QVector<KeyPress>{plain(Qt::Key_Enter)} << int('N');
    QTest::newRow("Left then Enter") << 1 << QVector<KeyPress>{plain(Qt::Key_Left), plain(Qt::Key_Return)} << int('Y');
    QTest::newRow("Left stops at the first")
        << 1 << QVector<KeyPress>{plain(Qt::Key_Left), plain(Qt::Key_Left), plain(Qt::Key_Return)} << int('Y');
    QTest::newRow("Right stops at the last")
        << 1 << QVector<KeyPress>{plain(Qt::Key_Right), plain(Qt::Key_Return)} << int('N');
    QTest::newRow("Left Right Enter")
        << 1 << QVector<KeyPress>{plain(Qt::Key_Left), plain(Qt::Key_Right), plain(Qt::Key_Return)} << int('N');
    QTest::newRow("Up and Down do not move")
        << 1 << QVector<KeyPress>{plain(Qt::Key_Up), plain(Qt::Key_Down), plain(Qt::Key_Return)} << int('N');
    QTest::newRow("lower-case letter") << 1 << QVector<KeyPress>{letter('y')} << int('Y');
    QTest::newRow("upper-case letter") << 1 << QVector<KeyPress>{letter('Y')} << int('Y');
    QTest::newRow("Shift and letter") << 1 << QVector<KeyPress>{{0, Qt::ShiftModifier, 'y'}} << int('Y');
    QTest::newRow("letter of the default") << 1 << QVector<KeyPress>{letter('n')} << int('N');
    QTest::newRow("Esc") << 1 << QVector<KeyPress>{plain(Qt::Key_Escape)} << Esc;
    QTest::newRow("other keys leave it open")
        << 1
        << QVector<KeyPress>{letter('x'), plain(Qt::Key_Space), plain(Qt::Key_F2), plain(Qt::Key_Tab),
                             plain(Qt::Key_Backspace), letter('y')}
        << int('Y');
    // With no default, Return leaves the box open and the following Esc closes it, so the row
    // passes only if Return was ignored.
    QTest::newRow("no default: Enter does nothing")
        << -1 << QVector<KeyPress>{plain(Qt::Key_Return), plain(Qt::Key_Escape)} << Esc;
    // Arrows without a default neither pick a button nor make Return answer; only the final 'n'
    // answers.
    QTest::newRow("no default: arrows do nothing")
        << -1 << QVector<KeyPress>{plain(Qt::Key_Right), plain(Qt::Key_Left), plain(Qt::Key_Return), letter('n')}
        << int('N');
    QTest::newRow("no default: letter answers") << -1 << QVector<KeyPress>{letter('y')} << int('Y');
    // Starting from the first button, Right moves the highlight to No, so Return answers 'N'.
    QTest::newRow("first as default, Right then Enter")
        << 0 << QVector<KeyPress>{plain(Qt::Key_Right), plain(Qt::Key_Return)} << int('N');
}

void TestMessageBox::messageBoxAnswers()
{
    QFETCH(int, defaultIndex);
    QFETCH(QVector<KeyPress>, keys);
    QFETCH(int, expected);

    // Type 3 is the question icon in iconShownOnlyForKnownTypes_data; it only fills the layout
    // here.
    MessageBox box;
    box.setIcon(3);
    box.setWindowTitle(QStringLiteral("SALE PRODUCT"));
    box.setText(QStringLiteral("Do you want to save?"), QString());
    box.addButton(QStringLiteral("Yes"), 'Y', defaultIndex == 0, true);
    box.addButton(QStringLiteral("No"), 'N', defaultIndex == 1, true);

    bool closedEarly = false;
    const int result = execAnswered(box, keys, &closedEarly);
    // Without this check, a key that closed the box too early would still pass whenever it
    // happened to give the expected answer.
    QVERIFY2(!closedEarly, "a key before the last one closed the box");
    QCOMPARE(result, expected);
}

// Both buttons answer 'S', so the result only shows that a repeated letter still answers, not
// which of the two buttons took it.
void TestMessageBox::sameKeyOnTwoButtons()
{
    MessageBox box;
    box.addButton(QStringLiteral("Save"), 'S', false, true);
    box.addButton(QStringLiteral("Save and print"), 'S', true, true);
    bool closedEarly = false;
    QCOMPARE(execAnswered(box, {letter('s')}, &closedEarly), int('S'));
}

// Two buttons are marked as the default; the later one becomes current and Return answers with it.
void TestMessageBox::lastDefaultWins()
{
    MessageBox box;
    box.addButton(QStringLiteral("Yes"), 'Y', true, true);
    box.addButton(QStringLiteral("No"), 'N', false, true);
    box.addButton(QStringLiteral("Cancel"), 'C', true, true);
    QCOMPARE(box.currentIndex(), 2);
    bool closedEarly = false;
    QCOMPARE(execAnswered(box, {plain(Qt::Key_Return)}, &closedEarly), int('C'));
}

// Checks the highlight, not Qt focus: isFocused follows currentIndex while the buttons keep
// Qt::NoFocus, so arrow keys reach the box. The box is never shown here, and the key goes straight
// to it.
void TestMessageBox::highlightFollowsArrows()
{
    MessageBox box;
    box.addButton(QStringLiteral("Yes"), 'Y', false, true);
    box.addButton(QStringLiteral("No"), 'N', true, true);
    const QList<MessageBoxButton *> buttons = box.buttons();
    QVERIFY(!buttons.at(0)->isFocused());
    QVERIFY(buttons.at(1)->isFocused());

    QTest::keyClick(&box, Qt::Key_Left);
    QCOMPARE(box.currentIndex(), 0);
    QVERIFY(buttons.at(0)->isFocused());
    QVERIFY(!buttons.at(1)->isFocused());
    // The buttons never take the keyboard focus themselves.
    QCOMPARE(buttons.at(0)->focusPolicy(), Qt::NoFocus);
}

// Clicking a button that is not the default answers with that button's own letter.
void TestMessageBox::clickAnswers()
{
    MessageBox box;
    MessageBoxButton *yes = box.addButton(QStringLiteral("Yes"), 'Y', false, true);
    box.addButton(QStringLiteral("No"), 'N', true, true);
    QCOMPARE(execWith(box, [yes] { QTest::mouseClick(yes, Qt::LeftButton); }), int('Y'));
}

// A release outside the button answers nothing, and Esc then closes the box, so a result of 'Y'
// would mean the drag counted as a click.
void TestMessageBox::pressDraggedOffTheButtonAnswersNothing()
{
    MessageBox box;
    MessageBoxButton *yes = box.addButton(QStringLiteral("Yes"), 'Y', false, true);
    box.addButton(QStringLiteral("No"), 'N', true, true);
    const int result = execWith(box, [yes, &box] {
        QTest::mousePress(yes, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QTest::mouseRelease(yes, Qt::LeftButton, Qt::NoModifier, QPoint(yes->width() + 50, 5));
        // Esc is sent only while the box is still open, so the result tells which input closed it.
        if (box.isVisible())
            QTest::keyClick(&box, Qt::Key_Escape);
    });
    QCOMPARE(result, int(Qt::Key_Escape));
}

// close() takes the rejected path and returns QDialog::Rejected, not a key code.
void TestMessageBox::closingTheWindowRejects()
{
    MessageBox box;
    box.addButton(QStringLiteral("Yes"), 'Y', true, true);
    QCOMPARE(execWith(box, [&box] { box.close(); }), int(QDialog::Rejected));
}

// An empty main text adds no label at all, not even for its informative text; an empty informative
// text adds only the main label.
void TestMessageBox::emptyTextAddsNothing()
{
    MessageBox box;
    box.setText(QString(), QStringLiteral("informative"));
    QVERIFY(labelsWithText(&box, QStringLiteral("informative")).isEmpty());
    box.setText(QStringLiteral("main"), QString());
    QCOMPARE(labelsWithText(&box, QStringLiteral("main")).size(), 1);
    QVERIFY(labelsWithText(&box, QStringLiteral("informative")).isEmpty());
}

// The main text wraps and is not bold, and the informative text gets weight 75. A second setText
// adds new labels instead of replacing the first ones.
void TestMessageBox::textAndInformativeText()
{
    MessageBox box;
    box.setText(QStringLiteral("Stock is low"), QStringLiteral("Only 2 left"));
    box.setText(QStringLiteral("Second line"), QString());
    const QList<QLabel *> main = labelsWithText(&box, QStringLiteral("Stock is low"));
    const QList<QLabel *> informative = labelsWithText(&box, QStringLiteral("Only 2 left"));
    QCOMPARE(main.size(), 1);
    QCOMPARE(informative.size(), 1);
    QVERIFY(main.first()->wordWrap());
    QVERIFY(!main.first()->font().bold());
    QCOMPARE(informative.first()->font().weight(), 75);
    QVERIFY(main.first()->isVisibleTo(&box));
    // Each call adds below the earlier labels.
    QLabel *second = labelsWithText(&box, QStringLiteral("Second line")).value(0);
    QVERIFY(second);
    // Shown so that the layout places the labels before mapTo compares their positions.
    box.show();
    QVERIFY(second->mapTo(&box, QPoint(0, 0)).y() > informative.first()->mapTo(&box, QPoint(0, 0)).y());
}

// Rows fix the primary screen width: 1366 and 1440 wide give 10-point text, and 1920 wide gives
// 13.
void TestMessageBox::textSizeFollowsScreenWidth_data()
{
    QTest::addColumn<QSize>("primaryScreen");
    QTest::addColumn<int>("pointSize");
    QTest::newRow("1366 wide") << QSize(1366, 768) << 10;
    QTest::newRow("1440 wide") << QSize(1440, 900) << 10;
    QTest::newRow("1920 wide") << QSize(1920, 1080) << 13;
}

void TestMessageBox::textSizeFollowsScreenWidth()
{
    QFETCH(QSize, primaryScreen);
    QFETCH(int, pointSize);
    Platform::setPrimaryScreenSizeOverride(primaryScreen);
    MessageBox box;
    box.setText(QStringLiteral("main"), QStringLiteral("more"));
    MessageBoxButton *button = box.addButton(QStringLiteral("Yes"), 'Y', true, true);
    // The same size must apply to both text labels, to the button's label and to an
    // OptionSelection's text label.
    QCOMPARE(labelsWithText(&box, QStringLiteral("main")).value(0)->font().pointSize(), pointSize);
    QCOMPARE(labelsWithText(&box, QStringLiteral("more")).value(0)->font().pointSize(), pointSize);
    QCOMPARE(labelsWithText(button, QStringLiteral("Yes")).value(0)->font().pointSize(), pointSize);

    OptionSelection options(QStringLiteral("TAX"), QStringLiteral("Choose"));
    QCOMPARE(labelsWithText(&options, QStringLiteral("Choose")).value(0)->font().pointSize(), pointSize);
}

// Types 0 and 5 lie outside the range 1 to 4 and must leave the icon hidden with no pixmap.
void TestMessageBox::iconShownOnlyForKnownTypes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("shown");
    QTest::newRow("0") << 0 << false;
    QTest::newRow("information") << 1 << true;
    QTest::newRow("warning") << 2 << true;
    QTest::newRow("question") << 3 << true;
    QTest::newRow("critical") << 4 << true;
    QTest::newRow("5") << 5 << false;
}

void TestMessageBox::iconShownOnlyForKnownTypes()
{
    QFETCH(int, type);
    QFETCH(bool, shown);
    MessageBox box;
    box.setIcon(type);
    QLabel *iconLabel = nullptr;
    // The icon label is the one fixed at 60 by 60; the QVERIFY below fails if the layout has no
    // such label.
    for (QLabel *label : box.findChildren<QLabel *>()) {
        if (label->minimumSize() == QSize(60, 60) && label->maximumSize() == QSize(60, 60))
            iconLabel = label;
    }
    QVERIFY(iconLabel);
    QCOMPARE(iconLabel->isVisibleTo(&box), shown);
    // pixmap(Qt::ReturnByValue) returns a copy, which is null when no icon was set.
    QCOMPARE(iconLabel->pixmap(Qt::ReturnByValue).isNull(), !shown);
}

// The third constructor argument decides whether an underlined letter label and a ':' label sit
// beside the text; without it, only the text label exists.
void TestMessageBox::keyLetterShownOnlyWhenAsked()
{
    MessageBoxButton shown(QStringLiteral("Yes"), 'Y', true);
    MessageBoxButton hidden(QStringLiteral("Yes"), 'Y', false);
    QCOMPARE(labelsWithText(&shown, QStringLiteral("Y")).size(), 1);
    QVERIFY(labelsWithText(&shown, QStringLiteral("Y")).first()->font().underline());
    QCOMPARE(labelsWithText(&shown, QStringLiteral(":")).size(), 1);
    QVERIFY(labelsWithText(&hidden, QStringLiteral("Y")).isEmpty());
    QVERIFY(labelsWithText(&hidden, QStringLiteral(":")).isEmpty());
    QCOMPARE(labelsWithText(&hidden, QStringLiteral("Yes")).size(), 1);
}

// The ':' label is 10 wide, scaled by the resolution factor: 10 × 0.71 = 7.1, which comes out as
// 7. With no setting, it behaves like factor 1.
void TestMessageBox::colonWidthFollowsScale_data()
{
    QTest::addColumn<QString>("factor");
    QTest::addColumn<int>("width");
    QTest::newRow("1") << "1" << 10;
    QTest::newRow("0.71") << "0.71" << 7;
    QTest::newRow("absent") << QString() << 10;
}

void TestMessageBox::colonWidthFollowsScale()
{
    QFETCH(QString, factor);
    QFETCH(int, width);
    // A null factor writes no setting, so the default applies.
    if (!factor.isNull())
        setSetting(SettingKey::DISPLAY_RESOLUTION_FACTOR, factor, QString());
    MessageBoxButton button(QStringLiteral("Yes"), 'Y', true);
    QCOMPARE(labelsWithText(&button, QStringLiteral(":")).value(0)->width(), width);
}

void TestMessageBox::optionListAnswers_data()
{
    // selectedText is what selectedText() returns after exec; it is empty where the answer came
    // without choosing an option.
    QTest::addColumn<QVector<KeyPress>>("keys");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QString>("selectedText");

    // Options: INCLUSIVE ('I', default), EXCLUSIVE ('E'), NONE ('O').
    QTest::newRow("Enter takes the default") << QVector<KeyPress>{plain(Qt::Key_Return)} << int('I') << "INCLUSIVE";
    // Down moves from INCLUSIVE to EXCLUSIVE; Return answers with that option's letter and records
    // its text.
    QTest::newRow("Down then Enter")
        << QVector<KeyPress>{plain(Qt::Key_Down), plain(Qt::Key_Return)} << int('E') << "EXCLUSIVE";
    // Three presses of Down from the first of three options stop at NONE.
    QTest::newRow("Down stops at the last")
        << QVector<KeyPress>{plain(Qt::Key_Down), plain(Qt::Key_Down), plain(Qt::Key_Down), plain(Qt::Key_Return)}
        << int('O') << "NONE";
    QTest::newRow("Up stops at the first")
        << QVector<KeyPress>{plain(Qt::Key_Up), plain(Qt::Key_Return)} << int('I') << "INCLUSIVE";
    QTest::newRow("Down Up Enter")
        << QVector<KeyPress>{plain(Qt::Key_Down), plain(Qt::Key_Up), plain(Qt::Key_Return)} << int('I')
        << "INCLUSIVE";
    // The option list moves only vertically, unlike the row of buttons in MessageBox.
    QTest::newRow("Left and Right do not move")
        << QVector<KeyPress>{plain(Qt::Key_Right), plain(Qt::Key_Left), plain(Qt::Key_Right), plain(Qt::Key_Return)}
        << int('I') << "INCLUSIVE";
    // A key letter answers but leaves the chosen text as it was.
    QTest::newRow("letter") << QVector<KeyPress>{letter('e')} << int('E') << "";
    QTest::newRow("letter after moving")
        << QVector<KeyPress>{plain(Qt::Key_Down), letter('o')} << int('O') << "";
    QTest::newRow("Esc") << QVector<KeyPress>{plain(Qt::Key_Escape)} << int(Qt::Key_Escape) << "";
    QTest::newRow("Esc after moving")
        << QVector<KeyPress>{plain(Qt::Key_Down), plain(Qt::Key_Escape)} << int(Qt::Key_Escape) << "";
    // x, Space and F10 neither answer nor close the list; the final 'i' answers.
    QTest::newRow("other keys leave it open")
        << QVector<KeyPress>{letter('x'), plain(Qt::Key_Space), plain(Qt::Key_F10), letter('i')} << int('I') << "";
}

void TestMessageBox::optionListAnswers()
{
    QFETCH(QVector<KeyPress>, keys);
    QFETCH(int, expected);
    QFETCH(QString, selectedText);

    // The options are built fresh for each row, so no selection carries over.
    OptionSelection options(QStringLiteral("TAX"), QStringLiteral("Select the tax mode"));
    options.addOption(QStringLiteral("INCLUSIVE"), 'I', true, true);
    options.addOption(QStringLiteral("EXCLUSIVE"), 'E', false, true);
    options.addOption(QStringLiteral("NONE"), 'O', false, true);

    bool closedEarly = false;
    const int result = execAnswered(options, keys, &closedEarly);
    QVERIFY2(!closedEarly, "a key before the last one closed the list");
    QCOMPARE(result, expected);
    QCOMPARE(options.selectedText(), selectedText);
}

// Both years use Qt::Key_unknown as their letter, so exec returns the same value for either one
// and only selectedText tells them apart.
void TestMessageBox::yearChoiceWithUnshownKeys_data()
{
    QTest::addColumn<QVector<KeyPress>>("keys");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QString>("selectedText");
    QTest::newRow("Enter") << QVector<KeyPress>{plain(Qt::Key_Return)} << int(Qt::Key_unknown) << "01042024-31032025";
    QTest::newRow("Down Enter") << QVector<KeyPress>{plain(Qt::Key_Down), plain(Qt::Key_Return)}
                                << int(Qt::Key_unknown) << "01042023-31032024";
    QTest::newRow("Esc") << QVector<KeyPress>{plain(Qt::Key_Escape)} << int(Qt::Key_Escape) << "";
}

void TestMessageBox::yearChoiceWithUnshownKeys()
{
    QFETCH(QVector<KeyPress>, keys);
    QFETCH(int, expected);
    QFETCH(QString, selectedText);

    // An empty text, which per optionTextShownAboveOptions adds no label.
    OptionSelection years(QStringLiteral("FINANCIAL YEAR"), QString());
    years.addOption(QStringLiteral("01042024-31032025"), Qt::Key_unknown, true, false);
    years.addOption(QStringLiteral("01042023-31032024"), Qt::Key_unknown, false, false);
    bool closedEarly = false;
    QCOMPARE(execAnswered(years, keys, &closedEarly), expected);
    QVERIFY(!closedEarly);
    QCOMPARE(years.selectedText(), selectedText);
}

// A click answers like the letter does, but unlike a typed letter it also records the option's
// text.
void TestMessageBox::optionClickKeepsItsText()
{
    OptionSelection options;
    options.addOption(QStringLiteral("Print"), 'P', true, true);
    MessageBoxButton *preview = options.addOption(QStringLiteral("Preview"), 'V', false, true);
    QCOMPARE(execWith(options, [preview] { QTest::mouseClick(preview, Qt::LeftButton); }), int('V'));
    QCOMPARE(options.selectedText(), QString("Preview"));
}

void TestMessageBox::optionTextShownAboveOptions()
{
    OptionSelection withText(QStringLiteral("TITLE"), QStringLiteral("Pick one"));
    MessageBoxButton *option = withText.addOption(QStringLiteral("A"), 'A', true, true);
    QCOMPARE(withText.windowTitle(), QString("TITLE"));
    QLabel *text = labelsWithText(&withText, QStringLiteral("Pick one")).value(0);
    QVERIFY(text);
    withText.show();
    QVERIFY(text->isVisible());
    // Compares vertical positions in the dialog's own coordinates after show, once the layout has
    // placed both.
    QVERIFY(text->mapTo(&withText, QPoint(0, 0)).y() < option->mapTo(&withText, QPoint(0, 0)).y());

    OptionSelection withoutText(QStringLiteral("TITLE"), QString());
    // With an empty text, the dialog has no QLabel at all.
    QVERIFY(withoutText.findChildren<QLabel *>().isEmpty());
}

VORNDAL_TEST_MAIN_WIDGETS(TestMessageBox)
#include "tst_messagebox.moc"
