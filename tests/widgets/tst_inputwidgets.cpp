/*
 * Tests for the application's input widgets: Label, LineEdit, ComboBox and SelectionComboBox. Most
 * tests put real fields in a FormScreen, show it as the active window and drive keys with QTest.
 * They then check focus, popup visibility, the chosen entry and the names the RecordingScreen
 * collects in its calls list, such as "Enter", "Escape", "Save" or "Print". init clears the
 * settings before every test function and data row, so a display resolution factor stored by
 * setFactor in one row never reaches the next. The scale tests store a factor first and only then
 * build the widget, since the sizes checked are read when it is made.
 */
#include "ComboBox.h"
#include "Constants.h"
#include "Label.h"
#include "LineEdit.h"
#include "RecordingScreen.h"
#include "SelectionComboBox.h"
#include "SettingsAccess.h"
#include "TestSupport.h"

#include <QAbstractItemView>
#include <QVBoxLayout>

namespace {

// A screen holding the given fields one below the other, shown and active.
class FormScreen : public RecordingScreen
{
public:
    // The form is built by a static helper inside the initializer list because it must exist
    // before the RecordingScreen base is constructed around it.
    explicit FormScreen(const QList<QWidget *> &fields)
        : RecordingScreen(makeForm(fields))
    {
    }

private:
    static QWidget *makeForm(const QList<QWidget *> &fields)
    {
        auto *form = new QWidget;
        // Giving the layout the form as its parent makes addWidget reparent each field to the
        // form, which is why the tests create fields with new and never delete them.
        auto *layout = new QVBoxLayout(form);
        for (QWidget *field : fields)
            layout->addWidget(field);
        return form;
    }
};

// Key events and focus changes only behave as they do for a user in an active window; callers wrap
// this in QVERIFY so a window that never becomes active fails the test.
bool showActive(QWidget *window)
{
    window->show();
    QApplication::setActiveWindow(window);
    return QTest::qWaitForWindowActive(window);
}

void setFactor(const QString &factor)
{
    // A null factor stands for a row with nothing stored, leaving the settings as init cleared
    // them. Any other string, including a broken one such as "abc", is stored unchanged.
    if (!factor.isNull())
        setSetting(SettingKey::DISPLAY_RESOLUTION_FACTOR, factor, QString());
}

} // namespace

class TestInputWidgets : public QObject
{
    Q_OBJECT

private slots:
    void init() { TestSupport::clearSettings(); }

    void labelFontFollowsScale_data();
    void labelFontFollowsScale();
    void labelTextColour();

    void lineEditHeightFollowsScale_data();
    void lineEditHeightFollowsScale();
    void lineEditCursorIsTwoPixels();
    void focusSelectsAllSoTypingReplaces();
    void mandatoryFieldHoldsTab_data();
    void mandatoryFieldHoldsTab();
    void mandatoryFieldSwallowsEnter_data();
    void mandatoryFieldSwallowsEnter();

    void comboEnter_data();
    void comboEnter();
    void comboOpensWhenReachedByTab();
    void controlKeysInAListBoxReachTheScreen();

    void selectionComboPlaceholder_data();
    void selectionComboPlaceholder();
    void choosingSelectAsksForThePicker();
    void pickerChoiceIsShownAtOnce();
    void selectionComboEnter_data();
    void selectionComboEnter();
};

void TestInputWidgets::labelFontFollowsScale_data()
{
    QTest::addColumn<QString>("factor");
    QTest::addColumn<int>("designSize");
    QTest::addColumn<int>("pixelSize");
    // The expected size is the design size times the factor with the fraction dropped, not
    // rounded: 18 × 0.71 = 12.78 gives 12 and 24 × 0.71 = 17.04 gives 17. A missing or unreadable
    // factor leaves the design size.
    QTest::newRow("20 at 1") << "1" << 20 << 20;
    QTest::newRow("20 at 0.71") << "0.71" << 20 << 14;
    QTest::newRow("24 at 0.71") << "0.71" << 24 << 17;
    QTest::newRow("18 at 0.71") << "0.71" << 18 << 12;
    QTest::newRow("100 at 0.71") << "0.71" << 100 << 71;
    QTest::newRow("20 without a stored factor") << QString() << 20 << 20;
    QTest::newRow("20 with a broken factor") << "abc" << 20 << 20;
}

void TestInputWidgets::labelFontFollowsScale()
{
    QFETCH(QString, factor);
    QFETCH(int, designSize);
    QFETCH(int, pixelSize);
    setFactor(factor);

    // As the checks below show, the two booleans after the size select bold (weight 75) and
    // italic; without either the weight is 50.
    Label withText(QStringLiteral("Total"), designSize, true, false);
    Label withoutText(designSize, false, true);
    QCOMPARE(withText.text(), QString("Total"));
    QCOMPARE(withText.font().pixelSize(), pixelSize);
    QCOMPARE(withoutText.font().pixelSize(), pixelSize);
    QCOMPARE(withText.font().weight(), 75);
    QVERIFY(!withText.font().italic());
    QCOMPARE(withoutText.font().weight(), 50);
    QVERIFY(withoutText.font().italic());
}

void TestInputWidgets::labelTextColour()
{
    Label label(QStringLiteral("Balance"), 20, false, false);
    label.setTextColor(QColor(255, 0, 0));
    // The colour is checked in all three groups so that the text keeps its colour when the window
    // loses focus or the label is disabled.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        QCOMPARE(label.palette().color(group, label.foregroundRole()), QColor(255, 0, 0));
}

void TestInputWidgets::lineEditHeightFollowsScale_data()
{
    QTest::addColumn<QString>("factor");
    QTest::addColumn<int>("height");
    // The height is 30 scaled by the factor: 30 × 0.71 = 21.3 gives 21. Equal minimum and maximum
    // mean the edit can never be stretched by a layout.
    QTest::newRow("1") << "1" << 30;
    QTest::newRow("0.71") << "0.71" << 21;
    QTest::newRow("absent") << QString() << 30;
}

void TestInputWidgets::lineEditHeightFollowsScale()
{
    QFETCH(QString, factor);
    QFETCH(int, height);
    setFactor(factor);
    LineEdit edit;
    QCOMPARE(edit.minimumHeight(), height);
    QCOMPARE(edit.maximumHeight(), height);
}

void TestInputWidgets::lineEditCursorIsTwoPixels()
{
    LineEdit edit;
    QCOMPARE(edit.style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, &edit), 2);
}

void TestInputWidgets::focusSelectsAllSoTypingReplaces()
{
    auto *first = new LineEdit;
    auto *second = new LineEdit;
    FormScreen screen({first, second});
    QVERIFY(showActive(&screen));
    second->setText(QStringLiteral("old name"));
    // Clearing the selection after setText makes sure the selection seen after Tab comes from
    // gaining focus, not from setting the text.
    second->deselect();
    first->setFocus();
    QTRY_VERIFY(first->hasFocus());

    QTest::keyClick(first, Qt::Key_Tab);
    QTRY_VERIFY(second->hasFocus());
    QCOMPARE(second->selectedText(), QString("old name"));
    // Typing over the full selection replaces "old name" outright, so the text ends as "new" and
    // not "old namenew".
    QTest::keyClicks(second, QStringLiteral("new"));
    QCOMPARE(second->text(), QString("new"));

    // Focus given by the program selects too.
    second->deselect();
    // Focus moves back to the first field so that the next setFocus is a real focus-in event for
    // the second field, with a reason other than Tab.
    first->setFocus();
    second->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(second->hasFocus());
    QCOMPARE(second->selectedText(), QString("new"));
}

void TestInputWidgets::mandatoryFieldHoldsTab_data()
{
    QTest::addColumn<bool>("mandatory");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("focusMoves");

    // Only a forward Tab is held by an empty mandatory field; moving backwards with Backtab or
    // Shift+Tab is always let through.
    QTest::newRow("mandatory empty, Tab") << true << "" << int(Qt::Key_Tab) << int(Qt::NoModifier) << false;
    QTest::newRow("mandatory filled, Tab") << true << "x" << int(Qt::Key_Tab) << int(Qt::NoModifier) << true;
    QTest::newRow("mandatory empty, Backtab") << true << "" << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << true;
    QTest::newRow("mandatory empty, Shift+Tab") << true << "" << int(Qt::Key_Tab) << int(Qt::ShiftModifier) << true;
    QTest::newRow("optional empty, Tab") << false << "" << int(Qt::Key_Tab) << int(Qt::NoModifier) << true;
}

void TestInputWidgets::mandatoryFieldHoldsTab()
{
    QFETCH(bool, mandatory);
    QFETCH(QString, text);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, focusMoves);

    auto *field = new LineEdit(mandatory);
    auto *other = new LineEdit;
    FormScreen screen({field, other});
    QVERIFY(showActive(&screen));
    field->setFocus();
    QTRY_VERIFY(field->hasFocus());
    QTest::keyClicks(field, text);

    QTest::keyClick(field, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QVERIFY(TestSupport::runTimersStartedBefore());
    QCOMPARE(other->hasFocus(), focusMoves);
    QCOMPARE(field->hasFocus(), !focusMoves);
    // No row ever sends a call to the screen, whether focus moves or is held.
    QCOMPARE(screen.calls, QStringList());
}

void TestInputWidgets::mandatoryFieldSwallowsEnter_data()
{
    QTest::addColumn<bool>("mandatory");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("key");
    QTest::addColumn<QStringList>("calls");
    // Enter is passed on to the screen only when the field has text or is optional; Return and
    // keypad Enter are treated alike.
    QTest::newRow("mandatory empty, Return") << true << "" << int(Qt::Key_Return) << QStringList();
    QTest::newRow("mandatory empty, keypad Enter") << true << "" << int(Qt::Key_Enter) << QStringList();
    QTest::newRow("mandatory filled, Return") << true << "CASH" << int(Qt::Key_Return) << QStringList{"Enter"};
    QTest::newRow("optional empty, Return") << false << "" << int(Qt::Key_Return) << QStringList{"Enter"};
    // Only Enter is held: Esc still leaves the screen.
    QTest::newRow("mandatory empty, Esc") << true << "" << int(Qt::Key_Escape) << QStringList{"Escape"};
}

void TestInputWidgets::mandatoryFieldSwallowsEnter()
{
    QFETCH(bool, mandatory);
    QFETCH(QString, text);
    QFETCH(int, key);
    QFETCH(QStringList, calls);

    auto *field = new LineEdit(mandatory);
    FormScreen screen({field});
    QVERIFY(showActive(&screen));
    field->setFocus();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key(key));
    QCOMPARE(screen.calls, calls);
}

void TestInputWidgets::comboEnter_data()
{
    QTest::addColumn<bool>("popupOnEnter");
    QTest::addColumn<int>("currentIndex");
    QTest::addColumn<bool>("popupShown");
    QTest::addColumn<QStringList>("calls");
    // With popupOnEnter and no current item (index -1), Enter opens the list and is kept from the
    // screen; once an item is current, Enter goes to the screen as usual.
    QTest::newRow("popupOnEnter, nothing chosen") << true << -1 << true << QStringList();
    QTest::newRow("popupOnEnter, item chosen") << true << 1 << false << QStringList{"Enter"};
    QTest::newRow("plain, nothing chosen") << false << -1 << false << QStringList{"Enter"};
}

void TestInputWidgets::comboEnter()
{
    QFETCH(bool, popupOnEnter);
    QFETCH(int, currentIndex);
    QFETCH(bool, popupShown);
    QFETCH(QStringList, calls);

    auto *combo = new ComboBox(popupOnEnter);
    combo->addItems({QStringLiteral("INCLUSIVE"), QStringLiteral("EXCLUSIVE")});
    combo->setCurrentIndex(currentIndex);
    FormScreen screen({combo});
    QVERIFY(showActive(&screen));
    combo->setFocus();
    QTRY_VERIFY(combo->hasFocus());
    QVERIFY(!combo->view()->isVisible());

    QTest::keyClick(combo, Qt::Key_Return);
    QCOMPARE(combo->view()->isVisible(), popupShown);
    QCOMPARE(screen.calls, calls);
    // 30 is the height at the default factor, which applies here because init cleared the
    // settings.
    QCOMPARE(combo->height(), 30);
    // The list is closed so an open popup does not outlive this data row.
    combo->hidePopup();
}

void TestInputWidgets::comboOpensWhenReachedByTab()
{
    auto *edit = new LineEdit;
    auto *combo = new ComboBox;
    combo->addItems({QStringLiteral("A"), QStringLiteral("B")});
    FormScreen screen({edit, combo});
    QVERIFY(showActive(&screen));

    // Focus by the program does not open the list.
    combo->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(combo->hasFocus());
    QVERIFY(!combo->view()->isVisible());

    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    QTest::keyClick(edit, Qt::Key_Tab);
    QTRY_VERIFY(combo->view()->isVisible());
    combo->hidePopup();
}

void TestInputWidgets::controlKeysInAListBoxReachTheScreen()
{
    auto *combo = new ComboBox;
    combo->addItems({QStringLiteral("PCS"), QStringLiteral("SACHET")});
    combo->setCurrentIndex(0);
    auto *selection = new SelectionComboBox(false, false);
    FormScreen screen({combo, selection});
    QVERIFY(showActive(&screen));

    // Both boxes are cast to QComboBox so the braced list has a single element type for the loop.
    for (QComboBox *box : {static_cast<QComboBox *>(combo), static_cast<QComboBox *>(selection)}) {
        screen.calls.clear();
        const int index = box->currentIndex();
        box->setFocus();
        QTRY_VERIFY(box->hasFocus());
        // Without the hand-over the box searches its entries for "S" and
        // the save never happens.
        QTest::keyClick(box, Qt::Key_S, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(screen.calls, (QStringList{QStringLiteral("Save"), QStringLiteral("Print")}));
        // The current entry is unchanged, so neither Ctrl key was used to search the entries.
        QCOMPARE(box->currentIndex(), index);
    }
}

void TestInputWidgets::selectionComboPlaceholder_data()
{
    QTest::addColumn<bool>("allLedgers");
    QTest::addColumn<QString>("placeholder");
    QTest::newRow("none") << false << "NONE";
    QTest::newRow("all ledgers") << true << "ALL LEDGERS";
}

void TestInputWidgets::selectionComboPlaceholder()
{
    QFETCH(bool, allLedgers);
    QFETCH(QString, placeholder);
    SelectionComboBox combo(false, allLedgers);
    // A new box holds exactly two items: the placeholder at index 0, current, and "Select..." at
    // index 1.
    QCOMPARE(combo.count(), 2);
    QCOMPARE(combo.itemText(0), placeholder);
    QCOMPARE(combo.itemText(1), QString("Select..."));
    QCOMPARE(combo.currentIndex(), 0);
    QVERIFY(!combo.hasSelection());

    // The chosen name takes the placeholder's place at index 0: the count stays 2 and "Select..."
    // keeps index 1. resetSelection restores the placeholder.
    combo.setSelection(QStringLiteral("CASH"));
    QCOMPARE(combo.count(), 2);
    QCOMPARE(combo.currentText(), QString("CASH"));
    QCOMPARE(combo.itemText(1), QString("Select..."));
    QVERIFY(combo.hasSelection());

    combo.resetSelection();
    QCOMPARE(combo.currentText(), placeholder);
    QVERIFY(!combo.hasSelection());
}

void TestInputWidgets::choosingSelectAsksForThePicker()
{
    auto *combo = new SelectionComboBox(false, true);
    FormScreen screen({combo});
    QVERIFY(showActive(&screen));
    combo->setFocus();
    QSignalSpy asked(combo, &SelectionComboBox::signalSelectionTrigerred);

    // Down would normally move to "Select..."; instead the box emits the signal once and stays on
    // index 0, still showing the placeholder.
    QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(asked.count(), 1);
    QCOMPARE(combo->currentIndex(), 0);
    QCOMPARE(combo->currentText(), QString("ALL LEDGERS"));

    combo->setSelection(QStringLiteral("SUNDRY DEBTORS"));
    // With a name chosen, Down asks for the picker again but keeps the chosen name on show.
    QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(asked.count(), 2);
    QCOMPARE(combo->currentText(), QString("SUNDRY DEBTORS"));
    QVERIFY(combo->hasSelection());
}

void TestInputWidgets::pickerChoiceIsShownAtOnce()
{
    auto *combo = new SelectionComboBox(false, false);
    FormScreen screen({combo});
    QVERIFY(showActive(&screen));
    combo->setFocus();
    // The owner's picker answers while the signal is still being delivered.
    connect(combo, &SelectionComboBox::signalSelectionTrigerred, combo,
            [combo] { combo->setSelection(QStringLiteral("CASH")); });

    QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(combo->currentIndex(), 0);
    QCOMPARE(combo->currentText(), QString("CASH"));
    QVERIFY(combo->hasSelection());
}

void TestInputWidgets::selectionComboEnter_data()
{
    QTest::addColumn<bool>("popupOnEnter");
    QTest::addColumn<bool>("chosen");
    QTest::addColumn<bool>("popupShown");
    QTest::addColumn<QStringList>("calls");
    QTest::newRow("popupOnEnter, nothing chosen") << true << false << true << QStringList();
    QTest::newRow("popupOnEnter, name chosen") << true << true << false << QStringList{"Enter"};
    QTest::newRow("plain, nothing chosen") << false << false << false << QStringList{"Enter"};
}

void TestInputWidgets::selectionComboEnter()
{
    QFETCH(bool, popupOnEnter);
    QFETCH(bool, chosen);
    QFETCH(bool, popupShown);
    QFETCH(QStringList, calls);

    auto *combo = new SelectionComboBox(popupOnEnter, false);
    // The name is set before the screen is shown, so at Return a chosen name counts like a current
    // item in comboEnter and Enter reaches the screen.
    if (chosen)
        combo->setSelection(QStringLiteral("CASH"));
    FormScreen screen({combo});
    QVERIFY(showActive(&screen));
    combo->setFocus();
    QTRY_VERIFY(combo->hasFocus());

    QTest::keyClick(combo, Qt::Key_Return);
    QCOMPARE(combo->view()->isVisible(), popupShown);
    QCOMPARE(screen.calls, calls);
    combo->hidePopup();
}

VORNDAL_TEST_MAIN_WIDGETS(TestInputWidgets)
#include "tst_inputwidgets.moc"
