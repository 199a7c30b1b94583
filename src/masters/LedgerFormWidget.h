#pragma once

#include "LedgerDelegate.h"

#include <QWidget>

class ComboBox;
class DateLineEdit;
class Label;
class LineEdit;
class SelectionComboBox;

// The fields of the ledger form, in a grid of captions and fields: what is
// shown of a stored ledger and what a save reads back. The screen around it
// (NewLedgerScreen) owns the keys, the group picker and the saving.
class LedgerFormWidget : public QWidget
{
    Q_OBJECT

public:
    struct Fields
    {
        LineEdit *name = nullptr;
        SelectionComboBox *group = nullptr;
        ComboBox *balancingMethod = nullptr;
        Label *accountNumberCaption = nullptr;
        LineEdit *accountNumber = nullptr;
        LineEdit *opening = nullptr;
        ComboBox *openingSide = nullptr;
        LineEdit *mailingName = nullptr;
        LineEdit *address = nullptr;
        LineEdit *addressOne = nullptr;
        LineEdit *addressTwo = nullptr;
        LineEdit *pinCode = nullptr;
        ComboBox *state = nullptr;
        LineEdit *email = nullptr;
        LineEdit *contactPerson = nullptr;
        LineEdit *designation = nullptr;
        LineEdit *phone = nullptr;
        LineEdit *mobile = nullptr;
        LineEdit *gstin = nullptr;
        DateLineEdit *gstDate = nullptr;
        LineEdit *drugLicence = nullptr;
        LineEdit *pan = nullptr;
    };

    explicit LedgerFormWidget(QWidget *parent = nullptr);

    const Fields &fields() const;

    // A stored ledger for modification: every field filled; the group and
    // the opening are shown but cannot be changed here.
    void showLedger(const LedgerDelegate &ledger);
    // The form as typed: every column the form writes, the group by name in
    // ACCOUNT_NAME (GROUP_ID is the saver's), the opening in stored form.
    LedgerDelegate enteredLedger() const;

    QString groupName() const;
    bool hasGroup() const;
    // Shows the group as chosen; "Account No.:" appears for "Bank Account".
    void setGroup(const QString &groupName);
    // Ready for the next ledger: texts cleared, the group back to the preset
    // (or none), the first state; balancing method and Dr/Cr keep their
    // choice.
    void clearForNext(const QString &presetGroup);

private:
    void build();
    void setAccountNumberVisible(bool visible);
    void setStateById(qint64 stateId);

    Fields m_fields;
};
