/*
 * Implements the date field. Digits reach QLineEdit; any other character is noted and passed on.
 * Enter either rewrites the entry as a full dd/MM/yyyy date or refuses it. A ten-character entry
 * is parsed as an already formatted date, while any other length is completed from Clock::today()
 * by completeDate. m_keptText holds what a refusal restores; it is reset by setDateText, on
 * focus-in and on each accepted Enter.
 */
#include "DateLineEdit.h"

#include "Clock.h"
#include "ToastMessage.h"

#include <QKeyEvent>
#include <QRegularExpressionValidator>

namespace {
const QString DATE_FORMAT = QStringLiteral("dd/MM/yyyy");

// A one-digit part gets a leading zero; any part must lie in [1, maximum].
int dayOrMonth(const QString &part, int fallback, int maximum)
{
    if (part.isEmpty())
        return fallback;
    bool ok = false;
    const int value = part.toInt(&ok);
    return ok && value >= 1 && value <= maximum ? value : 0;
}

// Two digits are a year of this century and four digits a year as typed; a
// year of one, three or more than four digits is refused rather than taken
// literally (010424 must never become the year 24).
int yearOf(const QString &part)
{
    if (part.size() != 2 && part.size() != 4)
        return 0;
    bool ok = false;
    const int value = part.toInt(&ok);
    if (!ok)
        return 0;
    return part.size() == 2 ? 2000 + value : value;
}
}

DateLineEdit::DateLineEdit(QWidget *parent)
    : DateLineEdit(false, parent)
{
}

DateLineEdit::DateLineEdit(bool tenYearsAhead, QWidget *parent)
    : QLineEdit(parent)
    , m_tenYearsAhead(tenYearsAhead)
{
}

DateLineEdit::DateLineEdit(int mode, QWidget *parent)
    : DateLineEdit(mode == 1, parent)
{
}

void DateLineEdit::setDateText(const QString &text)
{
    m_lastDateText = text;
    m_keptText = text;
    m_nonDateTyped = false;
    setText(text);
    // Installed once, on the first setDateText. setText bypasses validators, so formatted dates
    // with slashes can still be shown.
    if (!validator())
        setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
}

QString DateLineEdit::lastDateText() const
{
    return m_lastDateText;
}

QDate DateLineEdit::completeDate(const QString &entry, bool tenYearsAhead, const QDate &today)
{
    const QString dayPart = entry.left(2);
    const QString monthPart = entry.mid(2, 2);
    const QString yearPart = entry.mid(4);

    // Traces: "15" takes the month and year from today; "1506" is 15 June of this year; "150630"
    // is 15 June 2030.
    const int day = dayOrMonth(dayPart, today.day(), 31);
    const int month = dayOrMonth(monthPart, today.month(), 12);
    int year = today.year();
    if (!yearPart.isEmpty())
        year = yearOf(yearPart);
    else if (tenYearsAhead && entry.isEmpty())
        year += 10;
    if (day == 0 || month == 0 || year == 0)
        return QDate();
    // Checking against the month's length refuses 31 in a 30-day month and 29 February in a year
    // that is not a leap year.
    const QDate firstOfMonth(year, month, 1);
    if (!firstOfMonth.isValid() || day > firstOfMonth.daysInMonth())
        return QDate();
    return QDate(year, month, day);
}

void DateLineEdit::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        enterPressed(event);
        return;
    case Qt::Key_Backspace:
        backspacePressed(event);
        return;
    case Qt::Key_Left:
    case Qt::Key_Right:
        QLineEdit::keyPressEvent(event);
        return;
    default:
        break;
    }
    // Only digits are written into the field. Everything else is left unaccepted so that it
    // reaches the screen.
    if (!event->text().isEmpty() && event->text().at(0).isDigit()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    noteTypedCharacter(event);
    event->ignore();
}

// Separators are what an operator types between the parts of a date; any
// other character means the entry was meant for something else.
void DateLineEdit::noteTypedCharacter(const QKeyEvent *event)
{
    // Shortcut chords are not typing, so they never mark the entry as non-date.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return;
    const QString typed = event->text();
    if (typed.isEmpty() || !typed.at(0).isPrint())
        return;
    static const QString separators = QStringLiteral("/-.");
    if (!separators.contains(typed.at(0)))
        m_nonDateTyped = true;
}

void DateLineEdit::enterPressed(QKeyEvent *event)
{
    const QString entry = text();
    QDate date;
    if (!m_nonDateTyped) {
        // Any non-date character typed since the entry began refuses the entry outright, whatever
        // its digits would have made.
        date = entry.size() == 10 ? QDate::fromString(entry, DATE_FORMAT)
                                  : completeDate(entry, m_tenYearsAhead, Clock::today());
    }
    if (!date.isValid()) {
        rejectEntry();
        event->accept();
        return;
    }
    // The entry is rewritten in full and kept as the new restore point. QLineEdit's own Enter
    // handling then still runs.
    setText(date.toString(DATE_FORMAT));
    m_keptText = text();
    QLineEdit::keyPressEvent(event);
}

void DateLineEdit::rejectEntry()
{
    m_nonDateTyped = false;
    setText(m_keptText);
    selectAll();
    ToastMessage::showError(tr("Invalid Date"), 350, 2000, window());
    emit signalInvalidDate();
}

void DateLineEdit::backspacePressed(QKeyEvent *event)
{
    const int position = cursorPosition();
    // At the start of the field, or with a selection, the base class handles the key normally, for
    // example by deleting the selection.
    if (position == 0 || hasSelectedText()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // Set directly: the digits-only validator would refuse "15/06/202".
    QString shortened = text();
    shortened.remove(position - 1, 1);
    setText(shortened);
    setCursorPosition(position - 1);
}

void DateLineEdit::focusInEvent(QFocusEvent *event)
{
    // Each visit to the field is judged afresh against the text it had on arrival. Selecting
    // everything lets typing replace that text.
    m_keptText = text();
    m_nonDateTyped = false;
    selectAll();
    QLineEdit::focusInEvent(event);
}
