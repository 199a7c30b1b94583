#pragma once

#include "LedgerDelegate.h"

#include <QWidget>

class Label;

// The yellow pane under the ledger list: the selected ledger's address and
// registration ("Address") and its opening, year's totals and balance
// ("Current Status").
class LedgerDetailsPane : public QWidget
{
    Q_OBJECT

public:
    enum Value { Address, Phone, DrugLicence, AccountGroup, Type, Gstin, State, Opening, Debit, Credit, Balance,
                 ValueCount };

    explicit LedgerDetailsPane(QWidget *parent = nullptr);

    void showLedger(const LedgerDelegate &ledger);
    void clear();
    QString valueText(Value value) const;

private:
    Label *m_values[ValueCount] = {};
};
