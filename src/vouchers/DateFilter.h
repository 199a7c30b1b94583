#pragma once

#include "LedgerDelegate.h"
#include "Screen.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPair>

class DateLineEdit;
class Label;
class MessageBoxButton;
class SelectionComboBox;

// "Filter": asks for a date range, and for the modification lists a ledger,
// before a list or a report opens; the answer is signalFilterAdded.
//
// Keys: T, M and Y run the presets (today, this month, this financial year
// up to today) and C makes both dates editable; Left and Right move among
// the four buttons; Enter runs the focused button, moves from the start date
// to the end date and on to the ledger field, and from the ledger field
// gives the answer. A preset with the ledger row hidden answers at once and
// leaves the popup open (behind what opens); every other answer closes it.
// Dates that do not read ask the "INVALID DATE" question: 'Y' to correct
// them, 'N' to close.
class DateFilter : public Screen
{
    Q_OBJECT

public:
    enum Preset { Today, Month, Year, Custom };

    explicit DateFilter(QWidget *parent);

    void setLedgerVisible(bool visible);
    bool isLedgerVisible() const;

    // The first and last day a preset gives on the given day.
    static QPair<QDate, QDate> presetRange(Preset preset, const QDate &today);

    DateLineEdit *startField() const;
    DateLineEdit *endField() const;
    SelectionComboBox *ledgerField() const;
    MessageBoxButton *presetButton(Preset preset) const;
    LedgerDelegate chosenLedger() const;

signals:
    void signalFilterAdded(const QDateTime &startDate, const QDateTime &endDate, const LedgerDelegate &ledgerDelegate);

private slots:
    void slotLedgerSelected(const LedgerDelegate &ledger);
    void slotOpenLedger();
    void slotTodayClicked();
    void slotMonthlyClicked();
    void slotYearlyClicked();
    void slotCustomClicked();

protected:
    QWidget *contentWidget() override;
    void onEnterKey() override;
    void onEscapeKey() override;
    void onFooterButton(int buttonIndex) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void runPreset(Preset preset);
    void runButton(Preset preset);
    void focusButton(Preset preset);
    int focusedButton() const;
    void openLedgerField();
    // Both dates read: emits with the chosen ledger (or none) and, unless
    // told to stay, closes; else asks the invalid-date question.
    void answer(bool withLedger, bool stayOpen);
    void askInvalidDate();
    bool readDates(QDateTime *start, QDateTime *end) const;

    DateLineEdit *m_startField = nullptr;
    DateLineEdit *m_endField = nullptr;
    SelectionComboBox *m_ledgerField = nullptr;
    Label *m_ledgerLabel = nullptr;
    LedgerDelegate m_ledger;
    QString m_ledgerName;
    QList<MessageBoxButton *> m_buttons;
    double m_factor = 1.0;
};
