/*
 * Drives the ledger form screen. The three public constructors all go through one private
 * constructor, which fixes the mode, the record and an optional preset group. contentWidget then
 * builds a LedgerFormWidget and fills it. Enter on the PAN field, Ctrl+S and the footer button all
 * reach save. save checks the mandatory fields and calls saveNewLedger or saveModifiedLedger,
 * which add the balancing method and group id before handing the record to LedgerSaving.
 * m_balancingMethod mirrors the balancing combo through its signal, so it is seeded once when the
 * form is built.
 */
#include "NewLedgerScreen.h"

#include "ComboBox.h"
#include "DBLedger.h"
#include "Groups.h"
#include "LedgerFormWidget.h"
#include "LedgerSaving.h"
#include "LineEdit.h"
#include "ScreenPlacement.h"
#include "SelectionComboBox.h"
#include "ToastMessage.h"


namespace {

// Offset and duration passed to every ToastMessage call on this screen.
const int TOAST_OFFSET = 120;
const int TOAST_MS = 2000;

} // namespace

NewLedgerScreen::NewLedgerScreen(QWidget *parent)
    : NewLedgerScreen(false, LedgerDelegate(), QString(), parent)
{
}

NewLedgerScreen::NewLedgerScreen(const QString &groupName, QWidget *parent)
    : NewLedgerScreen(false, LedgerDelegate(), groupName, parent)
{
}

NewLedgerScreen::NewLedgerScreen(const LedgerDelegate &ledger, QWidget *parent)
    : NewLedgerScreen(true, ledger, QString(), parent)
{
}

NewLedgerScreen::NewLedgerScreen(bool modify, const LedgerDelegate &ledger, const QString &presetGroup,
                                 QWidget *parent)
    : Screen(parent)
    , m_modify(modify)
    , m_ledger(ledger)
    , m_presetGroup(presetGroup)
{
    if (m_modify) {
        // The stored copy replaces the caller's only when the lookup returns the same ID. For
        // example, a lookup of ID 7 that comes back with ID 0 leaves the caller's values in place.
        const LedgerDelegate stored = DBLedger::instance()->ledgerById(ledger.ID);
        if (stored.ID == ledger.ID)
            m_ledger = stored;
    }
    setupChrome();
    setTitle(m_modify ? QStringLiteral("MODIFY LEDGER") : QStringLiteral("CREATE LEDGER"));
    addFooterButton(QStringLiteral("Ctrl+S -> Save"));
    setScreenSize(QSize(1100, 750));
    new ScreenPlacement(this, ScreenPlacement::Centred);
}

QWidget *NewLedgerScreen::contentWidget()
{
    // In modify mode the form shows the whole stored ledger; otherwise only a non-empty preset
    // group is filled in.
    m_form = new LedgerFormWidget;
    const LedgerFormWidget::Fields &f = m_form->fields();
    if (m_modify)
        m_form->showLedger(m_ledger);
    else if (!m_presetGroup.isEmpty())
        m_form->setGroup(m_presetGroup);
    // currentTextChanged fires only on later changes, so the cache is seeded here, after
    // showLedger. Without this, a form saved without touching the combo would carry an empty
    // balancing method.
    m_balancingMethod = f.balancingMethod->currentText();
    // Triggering the group field does not edit it directly: it opens the group picker.
    connect(f.group, &SelectionComboBox::signalSelectionTrigerred, this, &NewLedgerScreen::handleGroupChanged);
    connect(f.balancingMethod, &QComboBox::currentTextChanged, this, &NewLedgerScreen::handleBalanceMethodChanged);
    return m_form;
}

bool NewLedgerScreen::isModify() const
{
    return m_modify;
}

LedgerFormWidget *NewLedgerScreen::form() const
{
    return m_form;
}

void NewLedgerScreen::showEvent(QShowEvent *event)
{
    Screen::showEvent(event);
    // Focus returns to the name field each time the screen is shown.
    m_form->fields().name->setFocus();
}

void NewLedgerScreen::handleGroupChanged()
{
    // A child of the form, so that it stays above it; it takes its size and
    // place from the host window all the same.
    auto *groups = new Groups(true, this);
    // The picker reports the chosen account name back through onAccountSelected, which writes it
    // into the form's group.
    connect(groups, &Groups::accountSelected, this, &NewLedgerScreen::onAccountSelected);
    groups->show();
}

void NewLedgerScreen::onAccountSelected(const QString &accountName)
{
    m_form->setGroup(accountName);
}

void NewLedgerScreen::handleBalanceMethodChanged(const QString &text)
{
    m_balancingMethod = text;
}

void NewLedgerScreen::onEnterKey()
{
    const LedgerFormWidget::Fields &f = m_form->fields();
    QWidget *focused = focusWidget();
    if (focused == f.pan) {
        save();
        return;
    }
    // The copy overwrites whatever is already in the mailing name each time Enter leaves the name
    // field.
    if (focused == f.name)
        f.mailingName->setText(f.name->text());
    focusNextChild();
}

void NewLedgerScreen::onEscapeKey()
{
    close();
}

void NewLedgerScreen::onSaveKey()
{
    save();
}

void NewLedgerScreen::onFooterButton(int buttonIndex)
{
    if (buttonIndex == 0)
        save();
}

bool NewLedgerScreen::mandatoryFieldsFilled()
{
    // The name is not trimmed, so a name made only of spaces counts as filled.
    if (!m_form->fields().name->text().isEmpty() && m_form->hasGroup())
        return true;
    ToastMessage::showError(QStringLiteral("Mandatory fields are empty"), TOAST_OFFSET, TOAST_MS, this);
    m_form->fields().name->setFocus();
    return false;
}

void NewLedgerScreen::save()
{
    if (!mandatoryFieldsFilled())
        return;
    if (m_modify)
        saveModifiedLedger();
    else
        saveNewLedger();
}

void NewLedgerScreen::saveNewLedger()
{
    LedgerDelegate ledger = m_form->enteredLedger();
    ledger.BALANCING_METHOD = m_balancingMethod;
    // The group id is looked up from the entered record's ACCOUNT_NAME. A result of zero or less
    // refuses the save before LedgerSaving is called, because of the short-circuit on the next
    // check.
    ledger.GROUP_ID = DBLedger::instance()->groupIdByName(ledger.ACCOUNT_NAME);
    // New ledgers made here are always stored as non-default.
    ledger.DEFAULT_LEDGER = QStringLiteral("NO");
    if (ledger.GROUP_ID <= 0 || !LedgerSaving::createLedger(ledger)) {
        ToastMessage::showError(QStringLiteral("Error: Ledger Not Saved"), TOAST_OFFSET, TOAST_MS, this);
        return;
    }
    emit signalLedgerAdded();
    // The form keeps the preset group, so a run of ledgers can be entered under one group.
    m_form->clearForNext(m_presetGroup);
    ToastMessage::showInfo(QStringLiteral("New ledger saved"), TOAST_OFFSET, TOAST_MS, this);
    m_form->fields().name->setFocus();
}

void NewLedgerScreen::saveModifiedLedger()
{
    LedgerDelegate ledger = m_form->enteredLedger();
    // The ID is taken from the loaded record so the save targets the same row whatever the form
    // returns.
    ledger.ID = m_ledger.ID;
    ledger.BALANCING_METHOD = m_balancingMethod;
    // The group id comes from the loaded record's ACCOUNT_NAME, not the form's, so an edit in the
    // group field does not reach this save.
    ledger.GROUP_ID = DBLedger::instance()->groupIdByName(m_ledger.ACCOUNT_NAME);
    if (!LedgerSaving::modifyLedger(ledger)) {
        ToastMessage::showError(QStringLiteral("Modification Failed"), TOAST_OFFSET, TOAST_MS, this);
        return;
    }
    emit signalLedgerModified();
    // The screen closes only after a successful modify; on failure it stays open with the entered
    // values.
    close();
}
