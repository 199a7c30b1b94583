/*
 * Qt Test suite that drives a Calculator widget through keys, keypad keys and its on-screen
 * buttons, and checks the main display and the history line afterwards. The helper enter turns a
 * compact token string into those events, and sequences_data repeats every scenario once per input
 * method. The other slots cover Calculator::formatNumber and the popup's size and placement. They
 * also cover the static isOpen flag, the Escape-twice-to-close notice, the header close button and
 * the focus policy of the buttons. cleanup deletes any calculator or toast left as a top-level
 * window, so one test's leftovers never show up in the next test's visibleToasts.
 */
#include "Calculator.h"
#include "CalculatorButton.h"
#include "HeaderLabel.h"
#include "ScreenDriving.h"
#include "TestSupport.h"
#include "ToastMessage.h"

#include <QPointer>
#include <QPushButton>

#include <cmath>
#include <limits>

namespace {

// Stored as an int in the data table's "input" column and cast back in sequences().
enum class Input { Keys, Keypad, Buttons };

// Linear search over all child buttons by caption. A nullptr result makes enter() fail, which the
// sequences test reports as a missing button.
CalculatorButton *button(Calculator *calculator, const QString &caption)
{
    for (CalculatorButton *b : calculator->findChildren<CalculatorButton *>()) {
        if (b->text() == caption)
            return b;
    }
    return nullptr;
}

// Both '=' and 'E' map to the single equals button, so a keypad-Enter row still runs in Buttons
// mode. Digits, '.', '+', '-' and '%' fall through and use the character itself as the caption.
QString captionOf(QChar token)
{
    switch (token.toLatin1()) {
    case '*': return CalculatorSymbol::MULTIPLY;
    case '/': return CalculatorSymbol::DIVIDE;
    case '=':
    case 'E': return CalculatorSymbol::EQUALS;
    case 'B': return CalculatorSymbol::BACKSPACE;
    case 'C': return CalculatorSymbol::CLEAR;
    case 'S': return CalculatorSymbol::CHANGE_SIGN;
    default: return QString(token);
    }
}

// Tokens: digits . + - * / % as typed; '=' Return (or the "=" button);
// 'E' keypad Enter; 'B' Backspace; 'C' and 'S' only exist as buttons (clear,
// change sign).
bool enter(Calculator *calculator, const QString &sequence, Input input)
{
    // Each token becomes exactly one click, for example "12B" in Keys mode gives the key '1', the
    // key '2' and then Backspace.
    for (const QChar token : sequence) {
        const char c = token.toLatin1();
        // Clear and change sign have no key binding, so they are clicked even in the Keys and
        // Keypad modes.
        const bool buttonOnly = c == 'C' || c == 'S';
        if (input == Input::Buttons || buttonOnly) {
            CalculatorButton *b = button(calculator, captionOf(token));
            // Stops at the first missing caption and leaves the remaining tokens unsent.
            if (!b)
                return false;
            QTest::mouseClick(b, Qt::LeftButton);
            continue;
        }
        // In Keypad mode digits and operators carry KeypadModifier, as a numeric keypad would send
        // them.
        const Qt::KeyboardModifiers keypad = input == Input::Keypad ? Qt::KeypadModifier : Qt::NoModifier;
        // '=' means Return on the main keys but Enter in Keypad mode. 'E' always means keypad
        // Enter, so keypad Enter is covered in every mode.
        if (c == '=')
            QTest::keyClick(calculator, input == Input::Keypad ? Qt::Key_Enter : Qt::Key_Return, keypad);
        else if (c == 'E')
            QTest::keyClick(calculator, Qt::Key_Enter, Qt::KeypadModifier);
        else if (c == 'B')
            QTest::keyClick(calculator, Qt::Key_Backspace);
        else
            QTest::keyClick(calculator, c, c == '%' ? Qt::NoModifier : keypad);
    }
    return true;
}

// Toasts are looked up among top-level widgets. Hidden ones are skipped, so a notice whose time
// has run out no longer counts.
QList<ToastMessage *> visibleToasts()
{
    QList<ToastMessage *> found;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *toast = qobject_cast<ToastMessage *>(w); toast && toast->isVisible())
            found << toast;
    }
    return found;
}

} // namespace

class TestCalculator : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void sequences_data();
    void sequences();
    void formatNumber_data();
    void formatNumber();
    void opensAsAPopupOfItsSize();
    void openFlagFollowsLifetime();
    void firstEscClearsSecondCloses();
    void escAfterTheNoticeClearsAgain();
    void closeButtonClosesAtOnce();
    void spaceClicksNoKey();
};

void TestCalculator::cleanup()
{
    // topLevelWidgets() returns a list by value, so deleting widgets inside the loop does not
    // disturb the iteration.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (qobject_cast<ToastMessage *>(w) || qobject_cast<Calculator *>(w))
            delete w;
    }
}

void TestCalculator::sequences_data()
{
    QTest::addColumn<QString>("sequence");
    QTest::addColumn<int>("input");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("history");

    // Multiply and divide show as symbols rather than '*' and '/', so expected history strings are
    // built with these.
    const QString times = CalculatorSymbol::MULTIPLY;
    const QString by = CalculatorSymbol::DIVIDE;
    struct Row
    {
        const char *name;
        const char *sequence;
        QString display;
        QString history;
    };
    // Worked example, "5+3==": the first '=' gives 8 with history "5+3=". The second '=' repeats
    // the last operation, giving 11 with history "8+3=". Percent rows take the share of the left
    // operand for '+' and '-' (200+10% shows 20) but use a fraction for '*' and '/' (10% becomes
    // 0.1).
    const Row rows[] = {
        {"nothing pressed", "", "0", ""},
        {"digits", "1234567890", "1234567890", ""},
        {"leading zeros ignored", "007", "7", ""},
        {"zero on zero ignored", "00", "0", ""},
        {"add", "5+3=", "8", "5+3="},
        {"equals repeats", "5+3==", "11", "8+3="},
        {"equals repeats again", "5+3===", "14", "11+3="},
        {"equals repeats subtraction", "10-4==", "2", "6-4="},
        {"equals repeats multiplication", "2*3==", "18", "6" + times + "3="},
        {"equals repeats division", "80/2==", "20", "40" + by + "2="},
        {"second minus shows running result", "9-4-", "5", "5-"},
        {"chained minus", "9-4-2=", "3", "5-2="},
        {"left to right, no precedence", "2+3*4=", "20", "5" + times + "4="},
        {"number after result starts afresh", "5+3=2+", "2", "2+"},
        {"number after result then equals", "5+3=2+1=", "3", "2+1="},
        {"operator replaced", "5+*", "5", "5" + times},
        {"replaced operator applies", "5+*3=", "15", "5" + times + "3="},
        {"operator first uses zero", "-5=", "-5", "0-5="},
        {"one third", "1/3=", "0.333333", "1" + by + "3="},
        {"chained six decimals", "1/3=*3=", "0.999999", "0.333333" + times + "3="},
        {"decimal sum", "0.1+0.2=", "0.3", "0.1+0.2="},
        {"decimal product", "1.5*2=", "3", "1.5" + times + "2="},
        {"division by zero", "1/0=", "inf", "1" + by + "0="},
        // A 0 on a display of "0" is ignored, so nothing is there to divide by.
        {"zero typed on zero after operator", "0/0=", "0", "0" + by},
        {"infinite times zero", "1/0=*0=", "nan", "inf" + times + "0="},
        {"clear after division by zero", "1/0=C", "0", ""},
        {"works again after clear", "1/0=C7+1=", "8", "7+1="},
        {"clear mid-chain", "5+3C", "0", ""},
        {"clear forgets the chain", "5+3C2=", "2", "2="},
        {"lone number and equals", "7=", "7", "7="},
        {"equals with nothing to repeat", "7==", "7", "7="},
        {"equals at start", "=", "0", ""},
        {"equals after operator", "5+=", "5", "5+"},
        {"backspace", "12B", "1", ""},
        {"backspace to zero", "12BB", "0", ""},
        {"digit after emptied display", "12BB3", "3", ""},
        {"backspace on result does nothing", "5+3=B", "8", "5+3="},
        {"backspace on operator result does nothing", "9-4-B", "5", "5-"},
        {"backspace on decimal", "1.5B", "1.", ""},
        {"point twice", "1..5", "1.5", ""},
        {"point alone", ".", "0.", ""},
        {"point after result", "5+3=.", "0.", "5+3="},
        {"point after result then digits", "5+3=.5+", "0.5", "0.5+"},
        {"point after operator", "5+.5=", "5.5", "5+0.5="},
        {"sign of zero", "S", "0", ""},
        {"sign of half", "0.5S", "-0.5", ""},
        {"sign back", "0.5SS", "0.5", ""},
        {"negative operand", "5S+3=", "-2", "-5+3="},
        {"sign of result", "5+3=S", "-8", "5+3="},
        {"percent adds share", "200+10%", "20", "200+"},
        {"percent add", "200+10%=", "220", "200+20="},
        {"percent subtract", "200-10%=", "180", "200-20="},
        {"percent multiply", "200*10%=", "20", "200" + times + "0.1="},
        {"percent divide", "50/50%=", "100", "50" + by + "0.5="},
        {"percent with empty history", "7%", "0", ""},
        {"percent after result shows last operand", "5+3=%", "3", "5+3="},
        {"keypad enter", "3+4E", "7", "3+4="},
    };
    // Every row is added three times, with " (keys)", " (keypad)" or " (buttons)" after its name,
    // so each scenario must give the same display and history whatever the input.
    for (const Row &row : rows) {
        for (Input input : {Input::Keys, Input::Keypad, Input::Buttons}) {
            const char *how = input == Input::Keys ? "keys" : input == Input::Keypad ? "keypad" : "buttons";
            QTest::addRow("%s (%s)", row.name, how)
                << QString::fromLatin1(row.sequence) << int(input) << row.display << row.history;
        }
    }
}

void TestCalculator::sequences()
{
    QFETCH(QString, sequence);
    QFETCH(int, input);
    QFETCH(QString, display);
    QFETCH(QString, history);

    // Made without a parent and waited on until exposed, so the simulated key events reach a real
    // shown window.
    auto *calculator = new Calculator(nullptr);
    calculator->show();
    QVERIFY(QTest::qWaitForWindowExposed(calculator));
    QVERIFY2(enter(calculator, sequence, Input(input)), "a button of the sequence is missing");

    QCOMPARE(calculator->displayText(), display);
    QCOMPARE(calculator->historyText(), history);
    // No sequence here may close the calculator; only Escape and the close button do that, and
    // they are tested separately.
    QVERIFY(calculator->isVisible());
    delete calculator;
}

void TestCalculator::formatNumber_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("12.5") << 12.5 << "12.5";
    QTest::newRow("3") << 3.0 << "3";
    QTest::newRow("100") << 100.0 << "100";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("one third") << 1.0 / 3.0 << "0.333333";
    QTest::newRow("two thirds rounds") << 2.0 / 3.0 << "0.666667";
    // Values below the sixth decimal round to zero, and the negative case shows no "-0" sign.
    QTest::newRow("below six decimals") << 0.0000001 << "0";
    QTest::newRow("tiny negative") << -0.0000001 << "0";
    QTest::newRow("negative") << -2.5 << "-2.5";
    // 0.9999996 rounds at six decimals to a whole 1, and the expected text keeps no trailing
    // zeros. In the same way, 1234567.125 keeps only the three decimals it has.
    QTest::newRow("rounds up to whole") << 0.9999996 << "1";
    QTest::newRow("large") << 1234567.125 << "1234567.125";
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << "inf";
    QTest::newRow("minus infinite") << -std::numeric_limits<double>::infinity() << "-inf";
}

void TestCalculator::formatNumber()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(Calculator::formatNumber(value), text);
}

void TestCalculator::opensAsAPopupOfItsSize()
{
    // An opener at (100,100) sized 1200x800 gives a known centre for the calculator's popup
    // placement to match.
    QWidget opener;
    opener.setGeometry(100, 100, 1200, 800);
    opener.show();
    auto *calculator = new Calculator(&opener);
    calculator->show();
    QVERIFY(QTest::qWaitForWindowExposed(calculator));

    QCOMPARE(calculator->headerLabel()->title(), QString("CALCULATOR"));
    QCOMPARE(calculator->size(), QSize(450, 550));
    QCOMPARE(calculator->geometry().center(), opener.geometry().center());
    QVERIFY(calculator->testAttribute(Qt::WA_DeleteOnClose));
    // Counts every CalculatorButton child, so adding or removing a key changes this number.
    QCOMPARE(calculator->findChildren<CalculatorButton *>().size(), 20);
}

void TestCalculator::openFlagFollowsLifetime()
{
    // isOpen() is static. It is false before any calculator exists and true as soon as one is
    // constructed, even before show().
    QVERIFY(!Calculator::isOpen());
    auto *calculator = new Calculator(nullptr);
    QVERIFY(Calculator::isOpen());
    calculator->show();
    QPointer<Calculator> watched(calculator);
    calculator->close();
    // Close must lead to deletion through WA_DeleteOnClose. QTRY keeps the event loop running
    // until the deferred delete clears the QPointer.
    QTRY_VERIFY_WITH_TIMEOUT(watched.isNull(), 5000);
    QVERIFY(!Calculator::isOpen());
}

void TestCalculator::firstEscClearsSecondCloses()
{
    auto *calculator = new Calculator(nullptr);
    calculator->show();
    QVERIFY(QTest::qWaitForWindowExposed(calculator));
    QPointer<Calculator> watched(calculator);
    // Leaves a partly entered sum, so the following Escape has something to clear.
    QVERIFY(enter(calculator, QStringLiteral("5+3"), Input::Keys));

    // The first Escape clears the display and history and keeps the window open, showing a notice
    // instead.
    QTest::keyClick(calculator, Qt::Key_Escape);
    QCOMPARE(calculator->displayText(), QString("0"));
    QCOMPARE(calculator->historyText(), QString());
    QVERIFY(calculator->isVisible());
    QCOMPARE(visibleToasts().size(), 1);
    QPointer<ToastMessage> notice = visibleToasts().first();
    QCOMPARE(notice->text(), QString("Press again to close"));
    QCOMPARE(notice->type(), 0);
    // The notice is centred on the calculator, not on the screen.
    QCOMPARE(notice->geometry().center(), calculator->geometry().center());

    // A second Escape while the notice is still showing closes the calculator.
    QTest::keyClick(calculator, Qt::Key_Escape);
    QVERIFY(!calculator->isVisible());
    // Deleted here, before any timer runs: the notice has to go with the
    // calculator it spoke of, not at the end of its own second.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(watched.isNull());
    QVERIFY(!Calculator::isOpen());
    // Passes whether the notice was deleted (a null QPointer) or only hidden.
    QVERIFY(!notice || !notice->isVisible());
}

void TestCalculator::escAfterTheNoticeClearsAgain()
{
    auto *calculator = new Calculator(nullptr);
    calculator->show();
    QVERIFY(QTest::qWaitForWindowExposed(calculator));
    // Waits up to ten seconds for the notice to go away. After that, Escape counts as a first
    // press again: it clears and shows a new notice rather than closing.
    QTest::keyClick(calculator, Qt::Key_Escape);
    QCOMPARE(visibleToasts().size(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(visibleToasts().isEmpty(), 10000);

    QVERIFY(enter(calculator, QStringLiteral("42"), Input::Keys));
    QTest::keyClick(calculator, Qt::Key_Escape);
    QVERIFY(calculator->isVisible());
    QCOMPARE(calculator->displayText(), QString("0"));
    QCOMPARE(visibleToasts().size(), 1);
    delete calculator;
}

void TestCalculator::closeButtonClosesAtOnce()
{
    auto *calculator = new Calculator(nullptr);
    calculator->show();
    QVERIFY(QTest::qWaitForWindowExposed(calculator));
    QPointer<Calculator> watched(calculator);
    // The header close button closes without the first-press notice, so no toast text is left.
    QTest::mouseClick(calculator->headerLabel()->closeButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(watched.isNull(), 5000);
    QCOMPARE(TestSupport::toastTexts(), QStringList());
}

void TestCalculator::spaceClicksNoKey()
{
    auto *calculator = new Calculator(nullptr);
    calculator->show();
    // The window is made active so that Space and Tab go to whatever holds focus inside it.
    QApplication::setActiveWindow(calculator);
    QVERIFY(QTest::qWaitForWindowActive(calculator));
    QVERIFY(enter(calculator, QStringLiteral("12"), Input::Keys));
    // With NoFocus, Tab cannot move focus onto a button, so Space has no button to click. The
    // display stays at "12".
    for (CalculatorButton *b : calculator->findChildren<CalculatorButton *>())
        QCOMPARE(b->focusPolicy(), Qt::NoFocus);
    QTest::keyClick(calculator, Qt::Key_Space);
    QTest::keyClick(calculator, Qt::Key_Tab);
    QTest::keyClick(calculator, Qt::Key_Space);
    QCOMPARE(calculator->displayText(), QString("12"));
    delete calculator;
}

// VORNDAL_TEST_MAIN_WIDGETS supplies main for the suite. The .moc include is needed because the
// Q_OBJECT test class is declared in this .cpp.
VORNDAL_TEST_MAIN_WIDGETS(TestCalculator)
#include "tst_calculator.moc"
