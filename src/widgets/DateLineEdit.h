#pragma once

#include <QDate>
#include <QLineEdit>

// A "dd/MM/yyyy" date field that takes digits only. On Enter a short entry
// is completed from today (day; day and month; day, month and year) and the
// key goes on to the screen. What is no date is refused on Enter: an
// impossible day or month, and any entry during which something other than
// digits and date separators was typed (a bill number such as "SB101" typed
// into the wrong field must not turn into the 10th of January). A refusal
// says "Invalid Date", puts back the value the field had before the typing,
// selects it, emits signalInvalidDate() and keeps the key. Letters, "/",
// Delete, Esc and the function keys are not written into the field and
// pass on to the screen.
class DateLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit DateLineEdit(QWidget *parent = nullptr);
    // tenYearsAhead: an empty entry becomes today ten years ahead (expiry dates).
    explicit DateLineEdit(bool tenYearsAhead, QWidget *parent = nullptr);
    // mode 1 is tenYearsAhead, any other mode the plain date.
    explicit DateLineEdit(int mode, QWidget *parent = nullptr);

    void setDateText(const QString &text);
    QString lastDateText() const;

    // The date a short entry (any length but 10) stands for on the given
    // day; an invalid date when it stands for none.
    static QDate completeDate(const QString &entry, bool tenYearsAhead, const QDate &today);

signals:
    void signalInvalidDate();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    void enterPressed(QKeyEvent *event);
    void backspacePressed(QKeyEvent *event);
    void rejectEntry();
    void noteTypedCharacter(const QKeyEvent *event);

    QString m_lastDateText;
    // What a refused entry gives way to: the text when the field was set or
    // took the focus, or the date last accepted by Enter.
    QString m_keptText;
    // Something other than digits and separators was typed since then.
    bool m_nonDateTyped = false;
    bool m_tenYearsAhead;
};
