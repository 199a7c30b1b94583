/*
 * Exercises DateFilter, a popup that answers a date range and an optional ledger through
 * signalFilterAdded. The static presetRange is checked against fixed dates; the other tests open a
 * popup with openFilter, press keys or footer buttons, and inspect focus, field text, the recorded
 * answers and whether the popup still exists. openFilter records every answer into m_answers,
 * which init clears, and init pins today to 15 March 2025, which every expected date below is
 * based on. A QPointer to the popup goes null once the popup is deleted, and that is how the tests
 * tell that it closed.
 */
#include "AccountViewTestSupport.h"
#include "BaseTableView.h"
#include "DateFilter.h"
#include "DateLineEdit.h"
#include "LedgerMaster.h"
#include "MessageBox.h"
#include "MessageBoxButton.h"
#include "ScreenShots.h"
#include "SelectionComboBox.h"
#include "SettingsAccess.h"

#include <QAbstractItemView>
#include <QSignalSpy>

using namespace AccountViewTest;

// Registers Preset so it can serve as a QTest data column.
Q_DECLARE_METATYPE(DateFilter::Preset)

// The date and ledger filter, driven by its letters, arrows and Enter.
class TestDateFilter : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<TestSupport::ClockPin> m_clock;

    // One emitted filter: the dates without their times, and the ledger's ID and name.
    struct Answer
    {
        QDate start;
        QDate end;
        qint64 ledgerId = 0;
        QString ledgerName;
    };
    QList<Answer> m_answers;

    QPointer<DateFilter> openFilter(bool ledgerShown)
    {
        auto *filter = new DateFilter(m_window.get());
        filter->setLedgerVisible(ledgerShown);
        connect(filter, &DateFilter::signalFilterAdded, this,
                [this](const QDateTime &start, const QDateTime &end, const LedgerDelegate &ledger) {
                    QCOMPARE(start.time(), QTime(0, 0));
                    QCOMPARE(end.time(), QTime(0, 0));
                    m_answers << Answer{start.date(), end.date(), ledger.ID, ledger.LEDGER_NAME};
                });
        return showActive(filter);
    }

    static void press(QWidget *target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(target, key, modifiers);
    }

private slots:
    void initTestCase()
    {
        useProgramLocale();
        QApplication::setQuitOnLastWindowClosed(false);
    }

    void init()
    {
        openYear();
        m_window = mainWindowStandIn();
        m_answers.clear();
        m_clock.reset(new TestSupport::ClockPin(TestSupport::indiaTime(2025, 3, 15)));
    }

    void cleanup()
    {
        closeScreens();
        m_window.reset();
        m_clock.reset();
    }

    void presetRanges_data()
    {
        QTest::addColumn<DateFilter::Preset>("preset");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        // The year preset starts on 1 April: in March 2025 the year began on 1 April 2024, on 1
        // April 2025 the range is that single day, and on 31 December 2024 it still starts on 1
        // April 2024. Every preset ends on the given day.
        QTest::newRow("year's in March") << DateFilter::Year << QDate(2025, 3, 15) << QDate(2024, 4, 1)
                                         << QDate(2025, 3, 15);
        QTest::newRow("year's on 1 April") << DateFilter::Year << QDate(2025, 4, 1) << QDate(2025, 4, 1)
                                           << QDate(2025, 4, 1);
        QTest::newRow("year's on 31 December") << DateFilter::Year << QDate(2024, 12, 31) << QDate(2024, 4, 1)
                                               << QDate(2024, 12, 31);
        QTest::newRow("month's on the first") << DateFilter::Month << QDate(2025, 2, 1) << QDate(2025, 2, 1)
                                              << QDate(2025, 2, 1);
        // A leap-year case: 29 February 2024 gives 1 to 29 February.
        QTest::newRow("month's") << DateFilter::Month << QDate(2024, 2, 29) << QDate(2024, 2, 1) << QDate(2024, 2, 29);
        QTest::newRow("today's") << DateFilter::Today << QDate(2025, 3, 15) << QDate(2025, 3, 15)
                                 << QDate(2025, 3, 15);
    }

    void presetRanges()
    {
        QFETCH(DateFilter::Preset, preset);
        QFETCH(QDate, today);
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        const QPair<QDate, QDate> range = DateFilter::presetRange(preset, today);
        QCOMPARE(range.first, first);
        QCOMPARE(range.second, last);
    }

    void opensOnTodaysButton()
    {
        QPointer<DateFilter> filter = openFilter(true);
        QCOMPARE(TestSupport::visibleScreen("Filter"), filter.data());
        // The popup opens with Today focused, both dates on today, the start date read-only and
        // the ledger set to ALL LEDGERS.
        QVERIFY(filter->presetButton(DateFilter::Today)->hasFocus());
        QCOMPARE(filter->startField()->text(), QStringLiteral("15/03/2025"));
        QCOMPARE(filter->endField()->text(), QStringLiteral("15/03/2025"));
        QVERIFY(!filter->startField()->isEnabled());
        QCOMPARE(filter->ledgerField()->currentText(), QStringLiteral("ALL LEDGERS"));
        // At display factor 1 the popup measures 600 by 200; smallScreenScalesThePopup expects
        // both sides scaled by the factor.
        QCOMPARE(filter->screenSize(), QSize(600, 200));
        TestSupport::saveScreenshots(filter, QStringLiteral("datefilter_ledger"));
        QPointer<DateFilter> reports = openFilter(false);
        QVERIFY(!reports->isLedgerVisible());
        TestSupport::saveScreenshots(reports, QStringLiteral("datefilter_dates"));
    }

    // With the ledger row hidden a preset answers at once and the popup
    // stays open behind what opens.
    void presetLettersWithoutLedger_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QDate>("start");
        // From today, 15 March 2025: T starts on the 15th, M on 1 March and Y on 1 April 2024.
        QTest::newRow("T") << int(Qt::Key_T) << QDate(2025, 3, 15);
        QTest::newRow("M") << int(Qt::Key_M) << QDate(2025, 3, 1);
        QTest::newRow("Y") << int(Qt::Key_Y) << QDate(2024, 4, 1);
    }

    void presetLettersWithoutLedger()
    {
        QFETCH(int, key);
        QFETCH(QDate, start);
        QPointer<DateFilter> filter = openFilter(false);
        press(filter, Qt::Key(key));
        QCOMPARE(m_answers.size(), 1);
        QCOMPARE(m_answers.first().start, start);
        QCOMPARE(m_answers.first().end, QDate(2025, 3, 15));
        // With no ledger chosen the answer carries ledger ID -1.
        QCOMPARE(m_answers.first().ledgerId, qint64(-1));
        QVERIFY(TestSupport::runTimersStartedBefore());
        QVERIFY(filter && filter->isVisible());
        QCOMPARE(filter->startField()->text(), start.toString("dd/MM/yyyy"));
    }

    // With the ledger row shown a preset goes on to the ledger field; Enter
    // there answers with no ledger (ID -1) and closes.
    void presetThenLedgerField()
    {
        QPointer<DateFilter> filter = openFilter(true);
        press(filter, Qt::Key_Y);
        QVERIFY(m_answers.isEmpty());
        // The open list holds the keyboard; the field is the popup's focus.
        QCOMPARE(filter->focusWidget(), filter->ledgerField());
        // The ledger list opens asynchronously, so the test waits up to ten seconds for it to
        // show.
        QTRY_VERIFY_WITH_TIMEOUT(filter->ledgerField()->view()->isVisible(), 10000);
        TestSupport::saveScreenshots(filter, QStringLiteral("datefilter_ledgerlist"));
        // The list is hidden so that Return reaches the combo box itself.
        filter->ledgerField()->hidePopup();
        press(filter->ledgerField(), Qt::Key_Return);
        QCOMPARE(m_answers.size(), 1);
        QCOMPARE(m_answers.first().start, QDate(2024, 4, 1));
        QCOMPARE(m_answers.first().ledgerId, qint64(-1));
        QTRY_VERIFY(!filter);
    }

    void pickedLedgerIsAnswered()
    {
        const LedgerDelegate customer = Fixtures::makeLedger("RAVI TRADERS", LedgerGroupName::SUNDRY_DEBTORS);
        // RENT also begins with R, but it is an expense ledger, so the picker of debtors,
        // creditors and cash should not offer it, and typing RAVI must land on RAVI TRADERS.
        Fixtures::makeLedger("RENT", LedgerGroupName::EXPENSES);
        QPointer<DateFilter> filter = openFilter(true);
        press(filter, Qt::Key_M);
        filter->ledgerField()->hidePopup();
        // "Select..." opens the ledger picker of the debtors, creditors and cash.
        filter->ledgerField()->setCurrentIndex(1);
        auto *picker = qobject_cast<LedgerMaster *>(TestSupport::visibleScreen("SELECT LEDGER"));
        QVERIFY(picker);
        QCOMPARE(picker->mode(), LedgerMaster::Picker);
        QCOMPARE(picker->parentWidget(), filter.data());
        TestSupport::saveScreenshots(picker, QStringLiteral("datefilter_picker"));
        QTest::keyClicks(picker->view(), "RAVI");
        QTest::keyClick(picker->view(), Qt::Key_Return);
        QTRY_COMPARE(filter->ledgerField()->currentText(), QStringLiteral("RAVI TRADERS"));
        QCOMPARE(filter->chosenLedger().ID, customer.ID);
        // The popup is made active again and its ledger field focused before Return is pressed
        // there.
        showActive(filter.data());
        filter->ledgerField()->setFocus();
        press(filter->ledgerField(), Qt::Key_Return);
        QCOMPARE(m_answers.size(), 1);
        QCOMPARE(m_answers.first().ledgerId, customer.ID);
        QCOMPARE(m_answers.first().ledgerName, QStringLiteral("RAVI TRADERS"));
        QCOMPARE(m_answers.first().start, QDate(2025, 3, 1));
        QTRY_VERIFY(!filter);
    }

    // C makes both dates editable; Enter goes from one to the next and, with
    // the ledger row hidden, answers from the end date and closes.
    void customDates()
    {
        QPointer<DateFilter> filter = openFilter(false);
        press(filter, Qt::Key_C);
        QVERIFY(filter->startField()->isEnabled());
        QVERIFY(filter->startField()->hasFocus());
        QVERIFY(m_answers.isEmpty());
        // Only day and month are typed: 0501 becomes 05/01/2025, taking the year from today, and
        // 2002 later becomes 20/02/2025.
        QTest::keyClicks(filter->startField(), "0501");
        press(filter->startField(), Qt::Key_Return);
        QCOMPARE(filter->startField()->text(), QStringLiteral("05/01/2025"));
        QVERIFY(filter->endField()->hasFocus());
        QTest::keyClicks(filter->endField(), "2002");
        press(filter->endField(), Qt::Key_Return);
        QCOMPARE(m_answers.size(), 1);
        QCOMPARE(m_answers.first().start, QDate(2025, 1, 5));
        QCOMPARE(m_answers.first().end, QDate(2025, 2, 20));
        QCOMPARE(m_answers.first().ledgerId, qint64(-1));
        QTRY_VERIFY(!filter);
    }

    // 'M' typed in a date field runs the month's preset; an emptied field
    // completes to today ten years ahead and Enter moves on.
    void lettersReachThePopupFromTheDateFields()
    {
        QPointer<DateFilter> filter = openFilter(true);
        press(filter, Qt::Key_C);
        // A field cleared and confirmed with Return is completed to today's day and month ten
        // years ahead, 15/03/2035.
        filter->startField()->clear();
        press(filter->startField(), Qt::Key_Return);
        QCOMPARE(filter->startField()->text(), QStringLiteral("15/03/2035"));
        QVERIFY(filter->endField()->hasFocus());
        // The letter M pressed inside the end date still runs the month's preset: the dates become
        // 1 March 2025, the start field is locked again, and focus moves on to the shown ledger
        // field.
        press(filter->endField(), Qt::Key_M);
        QCOMPARE(filter->startField()->text(), QStringLiteral("01/03/2025"));
        QVERIFY(!filter->startField()->isEnabled());
        QCOMPARE(filter->focusWidget(), filter->ledgerField());
    }

    void arrowsWalkTheButtons_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QList<int>>("visited");
        // Right from Today visits Month, Year and Custom, then wraps back to Today; Left walks the
        // same ring the other way.
        QTest::newRow("right") << int(Qt::Key_Right)
                               << QList<int>{DateFilter::Month, DateFilter::Year, DateFilter::Custom,
                                             DateFilter::Today};
        QTest::newRow("left") << int(Qt::Key_Left)
                              << QList<int>{DateFilter::Custom, DateFilter::Year, DateFilter::Month,
                                            DateFilter::Today};
    }

    void arrowsWalkTheButtons()
    {
        QFETCH(int, key);
        QFETCH(QList<int>, visited);
        QPointer<DateFilter> filter = openFilter(false);
        for (int expected : visited) {
            // Each key goes to whichever widget has focus now, since every press moves the focus.
            press(QApplication::focusWidget(), Qt::Key(key));
            QVERIFY2(filter->presetButton(DateFilter::Preset(expected))->hasFocus(), qPrintable(QString::number(expected)));
        }
        // Enter runs the focused button.
        press(filter, Qt::Key_Right);
        // After the loop focus is back on Today, so Right moves to Month and Return answers 1
        // March 2025.
        press(filter, Qt::Key_Return);
        QCOMPARE(m_answers.size(), 1);
        QCOMPARE(m_answers.first().start, QDate(2025, 3, 1));
        // Away from the buttons the arrows belong to the field.
        press(filter, Qt::Key_C);
        // With the dates editable, Left inside the start field moves the cursor from 3 to 2 and
        // does not move focus to a button.
        filter->startField()->setCursorPosition(3);
        press(filter->startField(), Qt::Key_Left);
        QVERIFY(filter->startField()->hasFocus());
        QCOMPARE(filter->startField()->cursorPosition(), 2);
    }

    // Dates that do not read ask; 'Y' goes back to the start date, 'N'
    // closes without an answer.
    void invalidDates_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("stays");
        QTest::newRow("Y corrects") << int(Qt::Key_Y) << true;
        QTest::newRow("N closes") << int(Qt::Key_N) << false;
        QTest::newRow("Esc only closes the question") << int(Qt::Key_Escape) << true;
    }

    void invalidDates()
    {
        QFETCH(int, answer);
        QFETCH(bool, stays);
        QPointer<DateFilter> filter = openFilter(true);
        press(filter, Qt::Key_C);
        // 31 February does not exist, so confirming these dates asks the INVALID DATE question.
        filter->endField()->setText(QStringLiteral("31/02/2025"));
        TestSupport::DialogAnswerer answers;
        answers.answer(QStringLiteral("INVALID DATE"), answer);
        // Footer button 1 is Proceed, the same as Enter; button 0 closes the popup without an
        // answer.
        clickFooterButton(filter, 1);
        QCOMPARE(answers.titles, QStringList{"INVALID DATE"});
        QVERIFY(answers.asked.first().contains(QStringLiteral("Date entered is invalid.")));
        QVERIFY(m_answers.isEmpty());
        // Y keeps the popup and puts focus on the start date, N closes the popup, and Escape
        // dismisses only the question, so the popup stays.
        QTRY_COMPARE(bool(filter), stays);
        if (stays && answer == Qt::Key_Y)
            QCOMPARE(filter->focusWidget(), filter->startField());
    }

    void escapeAndFooterClose()
    {
        QPointer<DateFilter> filter = openFilter(true);
        press(filter, Qt::Key_Escape);
        QTRY_VERIFY(!filter);
        filter = openFilter(true);
        clickFooterButton(filter, 0);
        QTRY_VERIFY(!filter);
        QVERIFY(m_answers.isEmpty());
        // "Enter -> Proceed" answers with the dates shown and the ledger.
        filter = openFilter(true);
        clickFooterButton(filter, 1);
        QCOMPARE(m_answers.size(), 1);
        // Proceeding at once answers with the shown dates, both today, and no ledger.
        QCOMPARE(m_answers.first().start, QDate(2025, 3, 15));
        QCOMPARE(m_answers.first().ledgerId, qint64(-1));
        QTRY_VERIFY(!filter);
    }

    void smallScreenScalesThePopup()
    {
        // At a factor of 0.71 the 600 by 200 popup becomes 426 by 142. The factor is set back to 1
        // at the end so later tests see full size.
        setSetting(QStringLiteral("DISPLAY_RESOLUTION_FACTOR"), QStringLiteral("0.71"), QString());
        QPointer<DateFilter> filter = openFilter(true);
        QCOMPARE(filter->screenSize(), QSize(426, 142));
        TestSupport::saveScreenshots(filter, QStringLiteral("datefilter_small"));
        setSetting(QStringLiteral("DISPLAY_RESOLUTION_FACTOR"), QStringLiteral("1"), QString());
    }
};

VORNDAL_TEST_MAIN_WIDGETS(TestDateFilter)
#include "tst_datefilter.moc"
