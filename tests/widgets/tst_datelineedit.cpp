/*
 * Qt Test suite for DateLineEdit. On Return, the field expands a partial digit entry into a full
 * dd/MM/yyyy date based on a pinned "today" of 15/06/2024. An entry that is no date is refused,
 * which emits signalInvalidDate, shows an "Invalid Date" toast and restores the last set date.
 * Keys the field does not use go on to its screen. DateForm places the field in a RecordingScreen,
 * so tests see which hooks fired and which keys got past the field. init pins the clock afresh for
 * each test, cleanup closes toasts and releases the pin, and completeDate is also checked directly
 * with other "today" values.
 */
#include "DateLineEdit.h"
#include "RecordingScreen.h"
#include "ScreenDriving.h"
#include "TestSupport.h"

#include <memory>

namespace {

// The date field inside a screen, focused, with today pinned to 15/06/2024.
struct DateForm
{
    // The field is handed to the screen as its content. Members are built in declaration order, so
    // the spy starts after the screen exists.
    explicit DateForm(DateLineEdit *field)
        : edit(field)
        , screen(field)
        , invalid(field, &DateLineEdit::signalInvalidDate)
    {
        screen.show();
        QApplication::setActiveWindow(&screen);
        // Activation is recorded, not asserted, and every test checks form.active before typing.
        active = QTest::qWaitForWindowActive(&screen);
        // Focus in the field lets QTest key clicks land there. Keys it leaves unaccepted then
        // travel up to the screen's keyPressEvent.
        edit->setFocus();
    }

    DateLineEdit *edit;
    RecordingScreen screen;
    // Counts signalInvalidDate emissions, one per refused Return.
    QSignalSpy invalid;
    bool active = false;
};

} // namespace

class TestDateLineEdit : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void completion_data();
    void completion();
    void completeDateOnOtherDays_data();
    void completeDateOnOtherDays();
    void constructorForms_data();
    void constructorForms();
    void fullDateIsKept();
    void tenCharactersThatAreNoDate_data();
    void tenCharactersThatAreNoDate();
    void keysWithoutDigitsGoToTheScreen_data();
    void keysWithoutDigitsGoToTheScreen();
    void whatIsNoDateIsRefused_data();
    void whatIsNoDateIsRefused();
    void digitsAfterARefusalAreADate();
    void backspaceShortensASetDate();
    void backspaceAtStartOrOverSelection();
    void focusSelectsAllSoTypingReplaces();

private:
    // Held in a unique_ptr so cleanup() can release the pin between tests.
    std::unique_ptr<TestSupport::ClockPin> m_clock;
};

void TestDateLineEdit::init()
{
    // Every expected completion below assumes today is 15 June 2024.
    m_clock = std::make_unique<TestSupport::ClockPin>(TestSupport::indiaTime(2024, 6, 15));
}

void TestDateLineEdit::cleanup()
{
    TestSupport::closeToasts();
    m_clock.reset();
}

void TestDateLineEdit::completion_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("tenYearsAhead");
    // Reading of the rows: one or two digits give the day in the current month and year. Three or
    // four digits give day then month, so "123" is day 12 of month 3. Eight digits give a full
    // date. Ten years ahead applies only to an empty entry: "" becomes 15/06/2034, but "5" stays
    // 05/06/2024.
    QTest::addColumn<QString>("expected"); // empty: refused

    QTest::newRow("empty") << "" << false << "15/06/2024";
    QTest::newRow("empty, ten years ahead") << "" << true << "15/06/2034";
    QTest::newRow("5") << "5" << false << "05/06/2024";
    QTest::newRow("5, ten years ahead only when empty") << "5" << true << "05/06/2024";
    QTest::newRow("12") << "12" << false << "12/06/2024";
    QTest::newRow("30 in June") << "30" << false << "30/06/2024";
    // June has 30 days, so day 31 is refused rather than rolled into July.
    QTest::newRow("31 in June") << "31" << false << "";
    QTest::newRow("32") << "32" << false << "";
    QTest::newRow("0") << "0" << false << "";
    QTest::newRow("00") << "00" << false << "";
    QTest::newRow("0503") << "0503" << false << "05/03/2024";
    QTest::newRow("123: one-digit month") << "123" << false << "12/03/2024";
    QTest::newRow("120: month 0") << "120" << false << "";
    QTest::newRow("3102") << "3102" << false << "";
    QTest::newRow("2902 in a leap year") << "2902" << false << "29/02/2024";
    QTest::newRow("0113") << "0113" << false << "";
    QTest::newRow("0100") << "0100" << false << "";
    QTest::newRow("01042025") << "01042025" << false << "01/04/2025";
    QTest::newRow("29022023") << "29022023" << false << "";
    // An explicit year is kept as typed, even when the ten-years-ahead mode is on.
    QTest::newRow("29022028") << "29022028" << true << "29/02/2028";
    // Two-digit years are this century's; other short years are refused.
    QTest::newRow("010424") << "010424" << false << "01/04/2024";
    // Two digits "99" become 2099, in the current century; years of one, three or five digits are
    // refused.
    QTest::newRow("311299") << "311299" << false << "31/12/2099";
    QTest::newRow("0104202: three-digit year") << "0104202" << false << "";
    QTest::newRow("01042: one-digit year") << "01042" << false << "";
    QTest::newRow("010420245: five-digit year") << "010420245" << false << "";
}

void TestDateLineEdit::completion()
{
    QFETCH(QString, typed);
    QFETCH(bool, tenYearsAhead);
    QFETCH(QString, expected);

    DateForm form(new DateLineEdit(tenYearsAhead));
    QVERIFY(form.active);
    QTest::keyClicks(form.edit, typed);
    // Digits are kept as typed until Return; completion happens only then.
    QCOMPARE(form.edit->text(), typed);
    QTest::keyClick(form.edit, Qt::Key_Return);

    if (expected.isEmpty()) {
        // The field had nothing before the typing, and has nothing again.
        QCOMPARE(form.edit->text(), QString());
        QCOMPARE(form.invalid.count(), 1);
        QCOMPARE(TestSupport::toastTexts(1), QStringList{"Invalid Date"});
        // A refused Return does not reach the screen's Enter hook.
        QCOMPARE(form.screen.calls, QStringList());
    } else {
        QCOMPARE(form.edit->text(), expected);
        QCOMPARE(form.invalid.count(), 0);
        QCOMPARE(form.screen.calls, QStringList{"Enter"});
        // The completed date is not remembered as the last set date.
        QCOMPARE(form.edit->lastDateText(), QString());
    }
}

void TestDateLineEdit::completeDateOnOtherDays_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("tenYearsAhead");
    QTest::addColumn<QDate>("expected");
    QTest::newRow("29 in February of a leap year") << QDate(2024, 2, 10) << "29" << false << QDate(2024, 2, 29);
    // 2023 is no leap year, so there is no 29 February and the result is an invalid QDate.
    QTest::newRow("29 in February of another year") << QDate(2023, 2, 10) << "29" << false << QDate();
    // Ten years from 29/02/2024 lands on 29/02/2034, which does not exist; the result is invalid
    // rather than a nearby day.
    QTest::newRow("empty on 29 February, ten years ahead") << QDate(2024, 2, 29) << "" << true << QDate();
    QTest::newRow("31 in December") << QDate(2024, 12, 1) << "31" << false << QDate(2024, 12, 31);
    // Non-digits count as zero, so "ab" is day 0 and is refused.
    QTest::newRow("letters count as 0") << QDate(2024, 6, 15) << "ab" << false << QDate();
}

void TestDateLineEdit::completeDateOnOtherDays()
{
    QFETCH(QDate, today);
    QFETCH(QString, entry);
    QFETCH(bool, tenYearsAhead);
    QFETCH(QDate, expected);
    QCOMPARE(DateLineEdit::completeDate(entry, tenYearsAhead, today), expected);
}

void TestDateLineEdit::constructorForms_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<QString>("expected");
    QTest::newRow("mode 1") << 1 << "15/06/2034";
    QTest::newRow("mode 0") << 0 << "15/06/2024";
    QTest::newRow("parent only") << 2 << "15/06/2024";
}

void TestDateLineEdit::constructorForms()
{
    QFETCH(int, form);
    QFETCH(QString, expected);
    QWidget owner;
    // Form 2 uses the parent-only constructor. Its expected date matches mode 0, so that
    // constructor does not add ten years.
    DateLineEdit *edit = form == 2 ? new DateLineEdit(&owner) : new DateLineEdit(form, &owner);
    QCOMPARE(edit->parentWidget(), &owner);
    // The field is never shown; keyClick delivers the event straight to the widget, which is
    // enough to trigger completion.
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(edit->text(), expected);
}

void TestDateLineEdit::fullDateIsKept()
{
    DateForm form(new DateLineEdit(false));
    QVERIFY(form.active);
    // A full date set in code passes through Return unchanged and still fires the screen's Enter
    // hook.
    form.edit->setDateText(QStringLiteral("10/05/2024"));
    QTest::keyClick(form.edit, Qt::Key_Return);
    QCOMPARE(form.edit->text(), QString("10/05/2024"));
    QCOMPARE(form.invalid.count(), 0);
    QCOMPARE(form.screen.calls, QStringList{"Enter"});
}

void TestDateLineEdit::tenCharactersThatAreNoDate_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("typed");
    QTest::newRow("99/99/9999") << "99/99/9999" << false;
    QTest::newRow("31/02/2024") << "31/02/2024" << false;
    QTest::newRow("ten digits typed") << "1234567890" << true;
}

void TestDateLineEdit::tenCharactersThatAreNoDate()
{
    QFETCH(QString, entry);
    QFETCH(bool, typed);
    DateForm form(new DateLineEdit(false));
    QVERIFY(form.active);
    // This is the value a refusal must restore.
    form.edit->setDateText(QStringLiteral("01/01/2024"));
    if (typed) {
        // Selecting first makes the typed digits replace the set date instead of being appended to
        // it.
        form.edit->selectAll();
        QTest::keyClicks(form.edit, entry);
    } else {
        form.edit->setText(entry);
    }
    QCOMPARE(form.edit->text(), entry);

    QTest::keyClick(form.edit, Qt::Key_Return);
    QCOMPARE(form.edit->text(), QString("01/01/2024"));
    // The restored date is also selected, so the next typing replaces it whole.
    QCOMPARE(form.edit->selectedText(), QString("01/01/2024"));
    QCOMPARE(form.invalid.count(), 1);
    QCOMPARE(form.screen.calls, QStringList());
}

void TestDateLineEdit::keysWithoutDigitsGoToTheScreen_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<char>("character");
    QTest::addColumn<QStringList>("calls");
    QTest::newRow("slash") << 0 << '/' << QStringList();
    QTest::newRow("letter") << 0 << 'a' << QStringList();
    QTest::newRow("space") << 0 << ' ' << QStringList();
    QTest::newRow("Delete") << int(Qt::Key_Delete) << '\0' << QStringList{"Delete"};
    QTest::newRow("Esc") << int(Qt::Key_Escape) << '\0' << QStringList{"Escape"};
    QTest::newRow("F2") << int(Qt::Key_F2) << '\0' << QStringList{"F2"};
    // Home reaches the screen, but Screen has no hook for it, so no call is logged.
    QTest::newRow("Home") << int(Qt::Key_Home) << '\0' << QStringList();
}

void TestDateLineEdit::keysWithoutDigitsGoToTheScreen()
{
    QFETCH(int, key);
    QFETCH(char, character);
    QFETCH(QStringList, calls);
    DateForm form(new DateLineEdit(false));
    QVERIFY(form.active);
    QTest::keyClicks(form.edit, QStringLiteral("15"));

    // For the character rows, the expected key is the Qt key code of the character, for example
    // 'a' gives Qt::Key_A.
    int reached = key;
    if (character) {
        QTest::keyClick(form.edit, character);
        reached = QTest::asciiToKey(character);
    } else {
        QTest::keyClick(form.edit, Qt::Key(key));
    }
    // The field inserts none of these keys and keeps its cursor after "15".
    QCOMPARE(form.edit->text(), QString("15"));
    QCOMPARE(form.edit->cursorPosition(), 2);
    // Only the one tested key reaches the screen; the digits "15" were consumed by the field.
    QCOMPARE(form.screen.keysReached, QList<int>{reached});
    QCOMPARE(form.screen.calls, calls);
}

// The field shows 20/05/2024 when the operator starts typing; keys go to
// the focused field as they would at the counter.
void TestDateLineEdit::whatIsNoDateIsRefused_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected"); // empty: refused, 20/05/2024 kept

    QTest::newRow("a bill number") << "SB101" << "";
    QTest::newRow("digits then a letter") << "101A" << "";
    QTest::newRow("a letter between the digits") << "10x01" << "";
    QTest::newRow("a space") << "10 01" << "";
    QTest::newRow("day 32") << "32" << "";
    QTest::newRow("month 13") << "0113" << "";
    QTest::newRow("31 February") << "3102" << "";
    QTest::newRow("day and month with slashes") << "10/01" << "10/01/2024";
    QTest::newRow("a whole date with dashes") << "10-01-2026" << "10/01/2026";
    QTest::newRow("a whole date with dots") << "10.01.2026" << "10/01/2026";
    QTest::newRow("a day") << "7" << "07/06/2024";
}

void TestDateLineEdit::whatIsNoDateIsRefused()
{
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    DateForm form(new DateLineEdit(false));
    QVERIFY(form.active);
    form.edit->setDateText(QStringLiteral("20/05/2024"));
    form.edit->selectAll();
    // Each key goes to whichever widget holds focus at that moment, so a key would follow focus if
    // it moved during typing.
    for (const QChar c : typed)
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    if (expected.isEmpty()) {
        QCOMPARE(form.edit->text(), QString("20/05/2024"));
        QCOMPARE(form.edit->selectedText(), QString("20/05/2024"));
        // After a refusal the field keeps focus.
        QVERIFY(form.edit->hasFocus());
        QCOMPARE(form.invalid.count(), 1);
        QCOMPARE(TestSupport::toastTexts(1), QStringList{"Invalid Date"});
        QCOMPARE(form.screen.calls, QStringList());
    } else {
        QCOMPARE(form.edit->text(), expected);
        QCOMPARE(form.invalid.count(), 0);
        QVERIFY(TestSupport::toastTexts(1).isEmpty());
        QCOMPARE(form.screen.calls, QStringList{"Enter"});
    }
}

// A refusal starts the entry afresh: digits typed for the date are taken.
void TestDateLineEdit::digitsAfterARefusalAreADate()
{
    DateForm form(new DateLineEdit(false));
    QVERIFY(form.active);
    form.edit->setDateText(QStringLiteral("20/05/2024"));
    form.edit->selectAll();
    QTest::keyClicks(form.edit, QStringLiteral("SB101"));
    QTest::keyClick(form.edit, Qt::Key_Return);
    QCOMPARE(form.edit->text(), QString("20/05/2024"));
    QCOMPARE(form.invalid.count(), 1);

    // The refusal left the restored date selected, so "1006" replaces it and completes to 10 June
    // of the pinned year.
    QTest::keyClicks(form.edit, QStringLiteral("1006"));
    QTest::keyClick(form.edit, Qt::Key_Return);
    QCOMPARE(form.edit->text(), QString("10/06/2024"));
    // The count is unchanged, which proves the second entry was accepted.
    QCOMPARE(form.invalid.count(), 1);
    QCOMPARE(form.screen.calls, QStringList{"Enter"});

    // The accepted date is what a later refusal gives back.
    form.edit->selectAll();
    QTest::keyClicks(form.edit, QStringLiteral("99"));
    QTest::keyClick(form.edit, Qt::Key_Return);
    // The restored value is now 10/06/2024, the most recently accepted date, not the earlier
    // 20/05/2024.
    QCOMPARE(form.edit->text(), QString("10/06/2024"));
    QCOMPARE(form.invalid.count(), 2);
}

void TestDateLineEdit::backspaceShortensASetDate()
{
    DateForm form(new DateLineEdit(false));
    QVERIFY(form.active);
    form.edit->setDateText(QStringLiteral("15/06/2024"));
    form.edit->deselect();
    // Position 10 is the end of the ten-character date.
    form.edit->setCursorPosition(10);

    QTest::keyClick(form.edit, Qt::Key_Backspace);
    QCOMPARE(form.edit->text(), QString("15/06/202"));
    QCOMPARE(form.edit->cursorPosition(), 9);

    // At position 3 the character before the cursor is the first '/'. Backspace removes it, giving
    // "1506/202" with the cursor at 2.
    form.edit->setCursorPosition(3);
    QTest::keyClick(form.edit, Qt::Key_Backspace);
    QCOMPARE(form.edit->text(), QString("1506/202"));
    QCOMPARE(form.edit->cursorPosition(), 2);
    // Backspace is handled by the field itself and never reaches the screen.
    QCOMPARE(form.screen.keysReached, QList<int>());
}

void TestDateLineEdit::backspaceAtStartOrOverSelection()
{
    DateForm form(new DateLineEdit(false));
    QVERIFY(form.active);
    form.edit->setDateText(QStringLiteral("15/06/2024"));
    form.edit->deselect();
    form.edit->setCursorPosition(0);
    // With nothing before the cursor there is nothing to delete, and the text stays whole.
    QTest::keyClick(form.edit, Qt::Key_Backspace);
    QCOMPARE(form.edit->text(), QString("15/06/2024"));

    form.edit->selectAll();
    // With everything selected, one Backspace empties the field.
    QTest::keyClick(form.edit, Qt::Key_Backspace);
    QCOMPARE(form.edit->text(), QString());
}

void TestDateLineEdit::focusSelectsAllSoTypingReplaces()
{
    auto *edit = new DateLineEdit(false);
    DateForm form(edit);
    QVERIFY(form.active);
    edit->setDateText(QStringLiteral("15/06/2024"));
    edit->deselect();
    // Focus is cleared and then set with TabFocusReason, so the field sees a fresh focus-in, as if
    // tabbed into. QTRY waits until focus has actually arrived.
    edit->clearFocus();
    edit->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(edit->hasFocus());
    QCOMPARE(edit->selectedText(), QString("15/06/2024"));

    QTest::keyClicks(edit, QStringLiteral("0104"));
    QCOMPARE(edit->text(), QString("0104"));
    QTest::keyClick(edit, Qt::Key_Return);
    // "0104" completes to 1 April of the pinned year.
    QCOMPARE(edit->text(), QString("01/04/2024"));
}

// Same macro and .moc include as the calculator suite, for this file's Q_OBJECT class.
VORNDAL_TEST_MAIN_WIDGETS(TestDateLineEdit)
#include "tst_datelineedit.moc"
