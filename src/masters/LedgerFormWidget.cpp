/*
 * Builds the ledger form's fields and grid once, then moves ledgers in and out of them: showLedger
 * copies a stored record into the fields and locks the group and opening, enteredLedger reads the
 * fields back into a record, and setGroup and clearForNext prepare the form for another entry. The
 * account-number caption and field show only for the bank group and start hidden. Text fields pass
 * through assigned so blanks become empty texts, and the GST date through dateText so only
 * complete dates are stored.
 */
#include "LedgerFormWidget.h"

#include "Clock.h"
#include "ComboBox.h"
#include "Constants.h"
#include "DBMaster.h"
#include "DateLineEdit.h"
#include "Label.h"
#include "LedgerFigures.h"
#include "LineEdit.h"
#include "SelectionComboBox.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QRegularExpressionValidator>

namespace {

const QString DATE_FORMAT = QStringLiteral("dd/MM/yyyy");

Label *caption(const QString &text)
{
    return new Label(text, 20, false, false);
}

// The validator is parented to the edit, so it is deleted with it; an empty pattern leaves the
// field without a validator.
LineEdit *lineEdit(const QString &objectName, const QString &pattern = QString(), bool mandatory = false)
{
    auto *edit = new LineEdit(mandatory);
    edit->setObjectName(objectName);
    if (!pattern.isEmpty())
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), edit));
    return edit;
}

QFrame *sunkenLine()
{
    auto *line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// Assigned even when empty, so an empty field is stored as an empty text.
QString assigned(const QString &text)
{
    // Only a null text is replaced; any non-null text, empty or not, passes through unchanged.
    return text.isNull() ? QStringLiteral("") : text;
}

// A complete date as typed, a short entry completed as the field does on
// Enter, else nothing: a half-typed date is never stored.
QString dateText(const DateLineEdit *edit)
{
    const QString entry = edit->text();
    // A blank field stores an empty text, not a null one.
    if (entry.isEmpty())
        return QStringLiteral("");
    // A date that already parses as dd/MM/yyyy is kept exactly as typed.
    if (QDate::fromString(entry, DATE_FORMAT).isValid())
        return entry;
    // Text with a slash that is not a valid full date, such as "12/5", is dropped rather than
    // completed.
    if (entry.contains(QLatin1Char('/')))
        return QStringLiteral("");
    // Only slash-free entries reach completion, against Clock::today(); one that still gives no
    // valid date stores an empty text.
    const QDate completed = DateLineEdit::completeDate(entry, false, Clock::today());
    return completed.isValid() ? completed.toString(DATE_FORMAT) : QStringLiteral("");
}

} // namespace

LedgerFormWidget::LedgerFormWidget(QWidget *parent)
    : QWidget(parent)
{
    build();
}

void LedgerFormWidget::build()
{
    Fields &f = m_fields;
    // The name must start with a letter or digit and may then hold letters, digits, dots, spaces
    // and dashes; true marks the field mandatory.
    f.name = lineEdit(QStringLiteral("ledgerName"), QStringLiteral("^[0-9a-zA-Z][0-9a-zA-Z. -]*"), true);
    f.group = new SelectionComboBox(true, false);
    f.group->setObjectName(QStringLiteral("accountGroup"));
    f.balancingMethod = new ComboBox;
    f.balancingMethod->setObjectName(QStringLiteral("balancingMethod"));
    // showLedger selects among these three texts by exact match.
    f.balancingMethod->addItems({QStringLiteral("Bill by Bill"), QStringLiteral("FIFO Base"), QStringLiteral("On Account")});
    f.accountNumberCaption = caption(QStringLiteral("Account No.:"));
    f.accountNumber = lineEdit(QStringLiteral("accountNumber"), QStringLiteral("[0-9]*"));
    // At most two decimals: an opening is kept to the paisa, never rounded.
    f.opening = lineEdit(QStringLiteral("opening"), QStringLiteral("^\\d{0,13}(\\.\\d{0,2})?$"));
    f.openingSide = new ComboBox;
    f.openingSide->setObjectName(QStringLiteral("openingSide"));
    // The side box holds the same Dr and Cr texts that openingEntry returns and openingFromEntry
    // compares, so a stored opening round-trips through it.
    f.openingSide->addItems({LedgerFigures::DEBIT_SIDE, LedgerFigures::CREDIT_SIDE});
    f.openingSide->setFixedWidth(60);
    f.mailingName = lineEdit(QStringLiteral("mailingName"));
    f.address = lineEdit(QStringLiteral("address"));
    f.addressOne = lineEdit(QStringLiteral("addressOne"));
    f.addressTwo = lineEdit(QStringLiteral("addressTwo"));
    f.pinCode = lineEdit(QStringLiteral("pinCode"), QStringLiteral("[0-9]*"));
    f.state = new ComboBox;
    f.state->setObjectName(QStringLiteral("state"));
    f.state->setFixedWidth(400);
    // Each state item shows "code-name" and carries its ID as item data; setStateById and
    // enteredLedger find states by that data, not by row.
    for (const StateDelegate &state : DBMaster::instance()->states())
        f.state->addItem(LedgerFigures::stateEntry(state), state.ID);
    // Accepts word characters and dots, an @, then letters, one dot and letters; a domain with
    // more dots or with digits is refused.
    f.email = lineEdit(QStringLiteral("email"), QStringLiteral("^[\\w.]+@[a-zA-Z]+\\.[a-zA-Z]+$"));
    f.contactPerson = lineEdit(QStringLiteral("contactPerson"), QStringLiteral("^[a-zA-Z][a-zA-Z ]*"));
    f.designation = lineEdit(QStringLiteral("designation"), QStringLiteral("^[a-zA-Z][a-zA-Z ]*"));
    f.phone = lineEdit(QStringLiteral("phone"));
    f.mobile = lineEdit(QStringLiteral("mobile"));
    f.gstin = lineEdit(QStringLiteral("gstin"), QStringLiteral("[a-zA-Z0-9]*"));
    f.gstDate = new DateLineEdit(0);
    f.gstDate->setObjectName(QStringLiteral("gstDate"));
    // Takes the GSTIN field's height as it is at build time, before the grid has laid anything
    // out.
    f.gstDate->setFixedHeight(f.gstin->height());
    f.drugLicence = lineEdit(QStringLiteral("drugLicence"), QStringLiteral("[a-zA-Z0-9]*"));
    f.pan = lineEdit(QStringLiteral("pan"), QStringLiteral("[a-zA-Z0-9]*"));

    // Four columns: captions in 0 and 2, fields in 1 and 3, the only columns that stretch; wide
    // fields span 1 to 3 and the sunken lines all four.
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(caption(QStringLiteral("Ledger Name*:")), 0, 0);
    grid->addWidget(f.name, 0, 1, 1, 3);
    grid->addWidget(caption(QStringLiteral("Account Group*:")), 1, 0);
    grid->addWidget(f.group, 1, 1, 1, 3);
    grid->addWidget(caption(QStringLiteral("Balancing Method:")), 2, 0);
    grid->addWidget(f.balancingMethod, 2, 1);
    grid->addWidget(f.accountNumberCaption, 2, 2);
    grid->addWidget(f.accountNumber, 2, 3);
    grid->addWidget(caption(QStringLiteral("Opening:")), 3, 0);
    auto *openingRow = new QHBoxLayout;
    openingRow->addWidget(f.opening);
    openingRow->addWidget(f.openingSide);
    grid->addLayout(openingRow, 3, 1);
    grid->addWidget(sunkenLine(), 4, 0, 1, 4);
    grid->addWidget(caption(QStringLiteral("To:")), 5, 0);
    grid->addWidget(f.mailingName, 5, 1, 1, 3);
    grid->addWidget(caption(QStringLiteral("Address:")), 6, 0);
    grid->addWidget(f.address, 6, 1, 1, 3);
    grid->addWidget(f.addressOne, 7, 1, 1, 3);
    grid->addWidget(f.addressTwo, 8, 1, 1, 3);
    grid->addWidget(caption(QStringLiteral("Pin Code:")), 9, 0);
    grid->addWidget(f.pinCode, 9, 1);
    grid->addWidget(caption(QStringLiteral("State:")), 9, 2);
    grid->addWidget(f.state, 9, 3);
    grid->addWidget(caption(QStringLiteral("E-Mail:")), 10, 0);
    grid->addWidget(f.email, 10, 1);
    grid->addWidget(caption(QStringLiteral("Contact Person:")), 11, 0);
    grid->addWidget(f.contactPerson, 11, 1);
    grid->addWidget(caption(QStringLiteral("Designation:")), 11, 2);
    grid->addWidget(f.designation, 11, 3);
    grid->addWidget(caption(QStringLiteral("Phone No. (Off.):")), 12, 0);
    grid->addWidget(f.phone, 12, 1);
    grid->addWidget(caption(QStringLiteral("Mobile:")), 12, 2);
    grid->addWidget(f.mobile, 12, 3);
    grid->addWidget(sunkenLine(), 13, 0, 1, 4);
    grid->addWidget(caption(QStringLiteral("GSTIN:")), 14, 0);
    grid->addWidget(f.gstin, 14, 1);
    grid->addWidget(caption(QStringLiteral("GST Date:")), 14, 2);
    grid->addWidget(f.gstDate, 14, 3);
    grid->addWidget(caption(QStringLiteral("Drug Lic. No.:")), 15, 0);
    grid->addWidget(f.drugLicence, 15, 1);
    grid->addWidget(caption(QStringLiteral("I.T. PAN No.:")), 15, 2);
    grid->addWidget(f.pan, 15, 3);
    // Row 16 takes all spare height, so the rows stay packed at the top.
    grid->setRowStretch(16, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    // Tab order follows this list pair by pair, whatever the grid order; the account number stays
    // in it while hidden.
    const QList<QWidget *> order = {f.name,        f.group,      f.balancingMethod, f.accountNumber, f.opening,
                                    f.openingSide, f.mailingName, f.address,       f.addressOne,    f.addressTwo,
                                    f.pinCode,     f.state,      f.email,           f.contactPerson, f.designation,
                                    f.phone,       f.mobile,     f.gstin,           f.gstDate,       f.drugLicence,
                                    f.pan};
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));

    // The form starts without the bank-only account number; showLedger, setGroup and clearForNext
    // switch it.
    setAccountNumberVisible(false);
}

const LedgerFormWidget::Fields &LedgerFormWidget::fields() const
{
    return m_fields;
}

void LedgerFormWidget::showLedger(const LedgerDelegate &ledger)
{
    Fields &f = m_fields;
    f.name->setText(ledger.LEDGER_NAME);
    // An empty group name leaves the picker's selection as it was.
    if (!ledger.ACCOUNT_NAME.isEmpty())
        f.group->setSelection(ledger.ACCOUNT_NAME);
    // A method text not in the list leaves the current choice unchanged.
    const int method = f.balancingMethod->findText(ledger.BALANCING_METHOD);
    if (method >= 0)
        f.balancingMethod->setCurrentIndex(method);
    f.accountNumber->setText(ledger.ACCOUNT_NUMBER);
    f.mailingName->setText(ledger.MAIL_CONTACT);
    f.address->setText(ledger.ADDRESS);
    f.addressOne->setText(ledger.ADDRESS_ONE);
    f.addressTwo->setText(ledger.ADDRESS_TWO);
    f.pinCode->setText(ledger.PINCODE);
    f.email->setText(ledger.EMAIL);
    f.contactPerson->setText(ledger.CONTACT_PERSON);
    f.designation->setText(ledger.DESIGNATION);
    f.phone->setText(ledger.PHONE);
    f.mobile->setText(ledger.MOBILE);
    f.gstin->setText(ledger.GSTIN);
    f.gstDate->setDateText(ledger.GSTIN_DATE);
    f.drugLicence->setText(ledger.DRUG_LIC_NO);
    f.pan->setText(ledger.IT_PAN_NO);
    setStateById(ledger.STATE_ID);

    // Both come from openingEntry, so a credit opening shows "Cr" with its stored credit text.
    const LedgerFigures::OpeningEntry opening = LedgerFigures::openingEntry(ledger);
    f.openingSide->setCurrentText(opening.side);
    f.opening->setText(opening.amount);

    // The opening changes only through the opening editor, with its ripple.
    f.group->setEnabled(false);
    f.opening->setEnabled(false);
    f.openingSide->setEnabled(false);
    // The account number follows the stored group name, not the picker.
    setAccountNumberVisible(ledger.ACCOUNT_NAME == LedgerGroupName::BANK_ACCOUNT);
}

LedgerDelegate LedgerFormWidget::enteredLedger() const
{
    const Fields &f = m_fields;
    LedgerDelegate ledger;
    ledger.LEDGER_NAME = f.name->text();
    ledger.ACCOUNT_NAME = groupName();
    ledger.BALANCING_METHOD = f.balancingMethod->currentText();
    // The opening fields are read even while disabled, so a modified ledger writes back the shown
    // opening in stored form.
    const LedgerFigures::Opening opening =
        LedgerFigures::openingFromEntry(f.opening->text(), f.openingSide->currentText());
    ledger.OPENING_CREDIT = opening.credit;
    ledger.OPENING_DEBIT = opening.debit;
    ledger.MAIL_CONTACT = assigned(f.mailingName->text());
    ledger.ADDRESS = assigned(f.address->text());
    ledger.ADDRESS_ONE = assigned(f.addressOne->text());
    ledger.ADDRESS_TWO = assigned(f.addressTwo->text());
    ledger.PINCODE = assigned(f.pinCode->text());
    ledger.EMAIL = assigned(f.email->text());
    ledger.CONTACT_PERSON = assigned(f.contactPerson->text());
    ledger.DESIGNATION = assigned(f.designation->text());
    ledger.PHONE = assigned(f.phone->text());
    ledger.MOBILE = assigned(f.mobile->text());
    ledger.DRUG_LIC_NO = assigned(f.drugLicence->text());
    // The licence-expiry and food-licence columns are not on this form and are always written as
    // empty texts.
    ledger.DRUG_LIC_EXP_DATE = QStringLiteral("");
    ledger.GSTIN = assigned(f.gstin->text());
    ledger.GSTIN_DATE = dateText(f.gstDate);
    ledger.FOOD_LIC_NO = QStringLiteral("");
    ledger.FOOD_LIC_EXP_DATE = QStringLiteral("");
    ledger.IT_PAN_NO = assigned(f.pan->text());
    // With no state chosen, -1 is stored as the state id.
    ledger.STATE_ID = f.state->currentIndex() >= 0 ? f.state->currentData().toLongLong() : -1;
    ledger.ACCOUNT_NUMBER = assigned(f.accountNumber->text());
    return ledger;
}

QString LedgerFormWidget::groupName() const
{
    // The picker's first item is taken as the chosen group; with no selection the name is a null
    // text.
    return hasGroup() ? m_fields.group->itemText(0) : QString();
}

bool LedgerFormWidget::hasGroup() const
{
    return m_fields.group->hasSelection();
}

void LedgerFormWidget::setGroup(const QString &groupName)
{
    m_fields.group->setSelection(groupName);
    const bool bank = groupName == LedgerGroupName::BANK_ACCOUNT;
    // A number typed for a bank is not kept, out of sight, for another group.
    if (!bank)
        m_fields.accountNumber->clear();
    setAccountNumberVisible(bank);
}

void LedgerFormWidget::clearForNext(const QString &presetGroup)
{
    Fields &f = m_fields;
    // The opening and account number are cleared with the rest; enabled states set by showLedger
    // are left as they are.
    for (LineEdit *edit : {f.name, f.opening, f.mailingName, f.address, f.addressOne, f.addressTwo, f.pinCode,
                           f.email, f.contactPerson, f.designation, f.phone, f.mobile, f.drugLicence, f.gstin,
                           f.pan, f.accountNumber})
        edit->clear();
    f.gstDate->setDateText(QString());
    // The state goes back to the first row, whatever the previous ledger's state was.
    if (f.state->count() > 0)
        f.state->setCurrentIndex(0);
    if (presetGroup.isEmpty()) {
        // With no preset the picker is reset and the account number hidden without going through
        // setGroup.
        f.group->resetSelection();
        setAccountNumberVisible(false);
    } else {
        setGroup(presetGroup);
    }
}

void LedgerFormWidget::setAccountNumberVisible(bool visible)
{
    m_fields.accountNumberCaption->setVisible(visible);
    m_fields.accountNumber->setVisible(visible);
}

void LedgerFormWidget::setStateById(qint64 stateId)
{
    // An id not among the items leaves the current state as it was.
    const int index = m_fields.state->findData(stateId);
    if (index >= 0)
        m_fields.state->setCurrentIndex(index);
}
