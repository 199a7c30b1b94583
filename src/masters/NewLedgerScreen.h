#pragma once

#include "LedgerDelegate.h"
#include "Screen.h"

class LedgerFormWidget;

// "CREATE LEDGER" / "MODIFY LEDGER": the ledger form. A new ledger is stored
// with its "Opening" account row in one database transaction; the form then
// clears for the next one and stays open. A stored ledger's fields are
// changed in place (its group and opening only show: the opening changes
// through ModifyOpeningBalance); the form closes after the save.
//
// Keys: Enter moves to the next field (from the name it first copies the
// name into "To:"; on the PAN field it saves), Ctrl+S saves, Esc leaves.
// Choosing "Select..." in the group field opens the group picker.
class NewLedgerScreen : public Screen
{
    Q_OBJECT

public:
    // A new ledger without a group.
    explicit NewLedgerScreen(QWidget *parent);
    // A new ledger with this group chosen; the group stays after each save.
    NewLedgerScreen(const QString &groupName, QWidget *parent);
    // The stored ledger with this ID, read again.
    NewLedgerScreen(const LedgerDelegate &ledger, QWidget *parent);

    bool isModify() const;
    LedgerFormWidget *form() const;

signals:
    // A new ledger and its opening row were stored.
    void signalLedgerAdded();
    // A stored ledger was changed; the form closes.
    void signalLedgerModified();

protected:
    QWidget *contentWidget() override;
    void onEnterKey() override;
    void onEscapeKey() override;
    void onSaveKey() override;
    void onFooterButton(int buttonIndex) override;
    void showEvent(QShowEvent *event) override;

private slots:
    void handleGroupChanged();
    void onAccountSelected(const QString &accountName);
    void handleBalanceMethodChanged(const QString &text);

private:
    NewLedgerScreen(bool modify, const LedgerDelegate &ledger, const QString &presetGroup, QWidget *parent);
    bool mandatoryFieldsFilled();
    void save();
    void saveNewLedger();
    void saveModifiedLedger();

    bool m_modify;
    QString m_balancingMethod;
    LedgerDelegate m_ledger;
    QString m_presetGroup;
    LedgerFormWidget *m_form = nullptr;
};
