#pragma once

#include <QDate>
#include <QLineEdit>

// A "dd/MM/yyyy" date field that takes digits only. On Enter a short entry
// is completed from today (day; day and month; day, month and year) and the
// key goes on to the screen; an impossible date is selected, reported by
// signalInvalidDate() and the key stops here. Letters, "/", Delete, Esc and
// the function keys pass straight on to the screen.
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

    QString m_lastDateText;
    bool m_tenYearsAhead;
};
