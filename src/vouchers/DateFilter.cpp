/*
 * Asks for a date range, and optionally a ledger, and emits the answer as signalFilterAdded. The
 * four preset buttons are kept in m_buttons in Preset order, so a button's index is its Preset for
 * both the key handlers and Enter. A preset fills both fields through presetRange, then either
 * opens the ledger field, when that row is shown, or answers at once. Custom and the invalid-date
 * answer 'Y' make the fields editable instead. Every answer goes through answer(), which reads
 * both fields back in the same format the presets wrote them in.
 */
#include "DateFilter.h"

#include "Clock.h"
#include "DateLineEdit.h"
#include "DisplayScale.h"
#include "Label.h"
#include "LedgerPickers.h"
#include "MessageBox.h"
#include "MessageBoxButton.h"
#include "SelectionComboBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>

namespace {

// The same format writes the fields and parses them in readDates, so the two must stay in step.
const QString DATE_FORMAT = QStringLiteral("dd/MM/yyyy");

} // namespace

DateFilter::DateFilter(QWidget *parent)
    : Screen(parent)
    , m_factor(DisplayScale::factor())
{
    // The fields are touched only after setupChrome, since m_startField and m_endField start null
    // and are assigned in contentWidget.
    setupChrome();
    setTitle(tr("Filter"));
    addFooterButton(tr("Esc-Exit"));
    addFooterButton(tr("Enter -> Proceed"));
    // The size is scaled by the display factor: at 1.5 the screen is 900 by 300.
    setScreenSize(QSize(int(m_factor * 600), int(m_factor * 200)));
    const QString today = Clock::today().toString(DATE_FORMAT);
    m_startField->setDateText(today);
    m_endField->setDateText(today);
}

QWidget *DateFilter::contentWidget()
{
    auto *content = new QWidget;
    auto *grid = new QGridLayout(content);
    grid->setSpacing(15);

    auto *buttonRow = new QHBoxLayout;
    // This order must match the Preset enum, because m_buttons is indexed by Preset and
    // focusedButton's index is cast back to one.
    const QList<QPair<QString, int>> presets = {{tr("Today's"), Qt::Key_T},
                                                {tr("Month's"), Qt::Key_M},
                                                {tr("Year's"), Qt::Key_Y},
                                                {tr("Custom"), Qt::Key_C}};
    for (const auto &preset : presets) {
        auto *button = new MessageBoxButton(preset.first, preset.second, true, content);
        // The buttons are walked with the arrow keys, so they take the focus.
        button->setFocusPolicy(Qt::StrongFocus);
        buttonRow->addWidget(button);
        m_buttons << button;
    }
    connect(m_buttons.at(Today), &MessageBoxButton::clicked, this, &DateFilter::slotTodayClicked);
    connect(m_buttons.at(Month), &MessageBoxButton::clicked, this, &DateFilter::slotMonthlyClicked);
    connect(m_buttons.at(Year), &MessageBoxButton::clicked, this, &DateFilter::slotYearlyClicked);
    connect(m_buttons.at(Custom), &MessageBoxButton::clicked, this, &DateFilter::slotCustomClicked);
    grid->addLayout(buttonRow, 0, 0, 1, 4);

    m_startField = new DateLineEdit(1, content);
    m_startField->setObjectName(QStringLiteral("filterStart"));
    // The dates stay read-only until Custom or the invalid-date answer 'Y' enables them; presets
    // disable them again.
    m_startField->setEnabled(false);
    m_endField = new DateLineEdit(1, content);
    m_endField->setObjectName(QStringLiteral("filterEnd"));
    m_endField->setEnabled(false);
    grid->addWidget(new Label(tr("FROM :"), 20, false, false, content), 1, 0);
    grid->addWidget(m_startField, 1, 1);
    grid->addWidget(new Label(tr("To :"), 20, false, false, content), 1, 2);
    grid->addWidget(m_endField, 1, 3);

    m_ledgerLabel = new Label(tr("Ledger :"), 20, false, false, content);
    m_ledgerField = new SelectionComboBox(false, true, content);
    m_ledgerField->setObjectName(QStringLiteral("filterLedger"));
    connect(m_ledgerField, &SelectionComboBox::signalSelectionTrigerred, this, &DateFilter::slotOpenLedger);
    grid->addWidget(m_ledgerLabel, 2, 0);
    grid->addWidget(m_ledgerField, 2, 1, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return content;
}

void DateFilter::setLedgerVisible(bool visible)
{
    m_ledgerLabel->setVisible(visible);
    m_ledgerField->setVisible(visible);
}

bool DateFilter::isLedgerVisible() const
{
    // isHidden reflects only explicit hiding, so the answer is right even before the screen is
    // shown, when isVisible would still be false.
    return !m_ledgerLabel->isHidden() && !m_ledgerField->isHidden();
}

QPair<QDate, QDate> DateFilter::presetRange(Preset preset, const QDate &today)
{
    switch (preset) {
    case Month: return {QDate(today.year(), today.month(), 1), today};
    case Year: {
        // The year preset runs from 1 April. In month 2 of year Y the range starts on 1 April of
        // Y-1; in month 4 it starts on 1 April of Y.
        const int startYear = today.month() > 3 ? today.year() : today.year() - 1;
        return {QDate(startYear, 4, 1), today};
    }
    case Today:
    case Custom: break;
    }
    // Today and Custom both give today to today; with Custom the fields are then edited by hand.
    return {today, today};
}

DateLineEdit *DateFilter::startField() const
{
    return m_startField;
}

DateLineEdit *DateFilter::endField() const
{
    return m_endField;
}

SelectionComboBox *DateFilter::ledgerField() const
{
    return m_ledgerField;
}

MessageBoxButton *DateFilter::presetButton(Preset preset) const
{
    return m_buttons.value(preset);
}

LedgerDelegate DateFilter::chosenLedger() const
{
    return m_ledger;
}

void DateFilter::showEvent(QShowEvent *event)
{
    Screen::showEvent(event);
    // Today's button takes the focus, so a plain Enter applies the today preset.
    focusButton(Today);
}

void DateFilter::slotTodayClicked()
{
    runPreset(Today);
}

void DateFilter::slotMonthlyClicked()
{
    runPreset(Month);
}

void DateFilter::slotYearlyClicked()
{
    runPreset(Year);
}

void DateFilter::slotCustomClicked()
{
    // Both fields are reset to today each time, even if dates were already typed.
    const QString today = Clock::today().toString(DATE_FORMAT);
    m_startField->setEnabled(true);
    m_endField->setEnabled(true);
    m_startField->setDateText(today);
    m_endField->setDateText(today);
    m_startField->setFocus();
}

void DateFilter::runPreset(Preset preset)
{
    if (preset == Custom) {
        slotCustomClicked();
        return;
    }
    const QPair<QDate, QDate> range = presetRange(preset, Clock::today());
    m_startField->setEnabled(false);
    m_endField->setEnabled(false);
    m_startField->setDateText(range.first.toString(DATE_FORMAT));
    m_endField->setDateText(range.second.toString(DATE_FORMAT));
    // With the ledger row shown, the ledger field opens and Enter there gives the answer;
    // otherwise the answer goes out at once with stayOpen set.
    if (isLedgerVisible())
        openLedgerField();
    else
        answer(false, true);
}

void DateFilter::runButton(Preset preset)
{
    focusButton(preset);
    runPreset(preset);
}

void DateFilter::focusButton(Preset preset)
{
    if (MessageBoxButton *button = m_buttons.value(preset))
        button->setFocus();
}

int DateFilter::focusedButton() const
{
    for (int i = 0; i < m_buttons.size(); ++i) {
        if (m_buttons.at(i)->hasFocus())
            return i;
    }
    return -1;
}

void DateFilter::openLedgerField()
{
    m_ledgerField->setFocus();
    m_ledgerField->showPopup();
}

void DateFilter::keyPressEvent(QKeyEvent *event)
{
    // Keys with Ctrl, Alt or Meta go to Screen untouched, so a shortcut such as Ctrl+T is not
    // taken as a preset.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        Screen::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_T: runButton(Today); break;
    case Qt::Key_M: runButton(Month); break;
    case Qt::Key_Y: runButton(Year); break;
    case Qt::Key_C: runButton(Custom); break;
    case Qt::Key_Left:
    case Qt::Key_Right: {
        const int current = focusedButton();
        // With no preset button focused, the arrows are left to Screen.
        if (current < 0) {
            Screen::keyPressEvent(event);
            return;
        }
        // Left adds size-1 instead of subtracting 1, so the modulo never sees a negative number:
        // from Today (0) with four buttons, (0 + 3) % 4 gives Custom (3).
        const int step = event->key() == Qt::Key_Left ? m_buttons.size() - 1 : 1;
        focusButton(Preset((current + step) % m_buttons.size()));
        break;
    }
    default: Screen::keyPressEvent(event); return;
    }
    // Only keys handled here are accepted; the others have already returned after passing to
    // Screen.
    event->accept();
}

void DateFilter::onEnterKey()
{
    QWidget *focused = focusWidget();
    const int button = focusedButton();
    if (button >= 0) {
        runPreset(Preset(button));
    } else if (focused == m_startField) {
        // An empty start field keeps the focus where it is; the dates are not checked until
        // answer().
        if (!m_startField->text().isEmpty())
            m_endField->setFocus();
    } else if (focused == m_endField) {
        if (m_endField->text().isEmpty())
            return;
        if (isLedgerVisible())
            openLedgerField();
        else
            answer(false, false);
    } else if (focused == m_ledgerField) {
        // The chosen ledger goes out only if the ledger row is shown, which answer() checks again.
        answer(true, false);
    }
}

void DateFilter::onEscapeKey()
{
    close();
}

void DateFilter::onFooterButton(int buttonIndex)
{
    if (buttonIndex == 0)
        onEscapeKey();
    else if (buttonIndex == 1)
        answer(true, false);
}

bool DateFilter::readDates(QDateTime *start, QDateTime *end) const
{
    const QDate first = QDate::fromString(m_startField->text(), DATE_FORMAT);
    const QDate last = QDate::fromString(m_endField->text(), DATE_FORMAT);
    if (!first.isValid() || !last.isValid())
        return false;
    *start = QDateTime(first, QTime(0, 0));
    *end = QDateTime(last, QTime(0, 0));
    return true;
}

void DateFilter::answer(bool withLedger, bool stayOpen)
{
    QDateTime start;
    QDateTime end;
    if (!readDates(&start, &end)) {
        askInvalidDate();
        return;
    }
    // A hidden ledger row sends an empty LedgerDelegate even if a ledger was chosen earlier.
    emit signalFilterAdded(start, end, withLedger && isLedgerVisible() ? m_ledger : LedgerDelegate());
    if (!stayOpen)
        close();
}

void DateFilter::askInvalidDate()
{
    MessageBox question(this);
    question.setWindowTitle(tr("INVALID DATE"));
    question.setText(tr("Date entered is invalid.\n\nPress 'Y' to change Date, 'N' to close."), QString());
    question.addButton(tr("Yes"), Qt::Key_Y, true, true);
    question.addButton(tr("No"), Qt::Key_N, false, true);
    const int chosen = question.exec();
    // exec returns the key of the button pressed; any other result leaves the screen as it is.
    if (chosen == Qt::Key_Y) {
        m_startField->setEnabled(true);
        m_endField->setEnabled(true);
        m_startField->setFocus();
    } else if (chosen == Qt::Key_N) {
        close();
    }
}

void DateFilter::slotOpenLedger()
{
    // Each trigger opens and connects a new picker, so a ledger chosen in any of them lands in
    // m_ledger.
    LedgerMaster *picker = LedgerPickers::open(LedgerPickers::DateFilter, this);
    connect(picker, &LedgerMaster::signalLedgerSelected, this, &DateFilter::slotLedgerSelected);
}

void DateFilter::slotLedgerSelected(const LedgerDelegate &ledger)
{
    m_ledger = ledger;
    m_ledgerName = ledger.LEDGER_NAME;
    m_ledgerField->setSelection(m_ledgerName);
    // The focus returns to the ledger field, so the next Enter answers with this ledger.
    m_ledgerField->setFocus();
}
