#pragma once

#include "LedgerDelegate.h"
#include "Screen.h"

class LineEdit;
class QComboBox;

// "OPENING BALANCE": changes a stored ledger's opening. The posting engine
// moves its "Opening" row and every later balance of the ledger with it, in
// one database transaction.
//
// Keys: Enter on the amount goes to the Dr/Cr box and opens it; Enter on
// the box saves (an empty amount is refused); Esc leaves without saving.
// Closes after a successful save only.
class ModifyOpeningBalance : public Screen
{
    Q_OBJECT

public:
    ModifyOpeningBalance(const LedgerDelegate &ledger, QWidget *parent);

    LineEdit *amountEdit() const;
    QComboBox *sideBox() const;

signals:
    void signalBalanceModified();

protected:
    QWidget *contentWidget() override;
    void onEnterKey() override;
    void onEscapeKey() override;
    void showEvent(QShowEvent *event) override;

private:
    void save();

    LedgerDelegate m_ledger;
    LineEdit *m_amount = nullptr;
    QComboBox *m_side = nullptr;
};
