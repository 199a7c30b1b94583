/*
 * Screen that edits one ledger's opening balance. It first re-reads the ledger from the database,
 * then builds an amount field and a Dr/Cr box filled from LedgerFigures::openingEntry. Enter moves
 * from the amount to the side box and then saves through LedgerSaving::changeOpening. After a
 * successful save it emits signalBalanceModified and closes; a failed save keeps the screen open
 * with the typed values.
 */
#include "ModifyOpeningBalance.h"

#include "DBLedger.h"
#include "Label.h"
#include "LedgerFigures.h"
#include "LedgerSaving.h"
#include "LineEdit.h"
#include "ScreenPlacement.h"
#include "ToastMessage.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QRegularExpressionValidator>

ModifyOpeningBalance::ModifyOpeningBalance(const LedgerDelegate &ledger, QWidget *parent)
    : Screen(parent)
    , m_ledger(ledger)
{
    // What is stored now, whoever read the record earlier.
    const LedgerDelegate stored = DBLedger::instance()->ledgerById(ledger.ID);
    // A differing ID means no stored record was returned, so the caller's copy is kept rather than
    // an empty ledger.
    if (stored.ID == ledger.ID)
        m_ledger = stored;
    // The fields are only created in contentWidget, so nothing may touch them before this call.
    setupChrome();
    setTitle(QStringLiteral("OPENING BALANCE"));
    setFooterText(QStringLiteral("Enter-Save | Esc-Exit"));
    setScreenSize(QSize(600, 300));
    new ScreenPlacement(this, ScreenPlacement::Centred);
}

QWidget *ModifyOpeningBalance::contentWidget()
{
    auto *content = new QWidget;
    auto *grid = new QGridLayout(content);

    m_amount = new LineEdit;
    m_amount->setObjectName(QStringLiteral("openingAmount"));
    // At most two decimals: an opening is kept to the paisa, never rounded.
    m_amount->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^\\d{0,13}(\\.\\d{0,2})?$")), m_amount));
    m_side = new QComboBox;
    m_side->setObjectName(QStringLiteral("openingSide"));
    m_side->addItems({LedgerFigures::DEBIT_SIDE, LedgerFigures::CREDIT_SIDE});
    m_side->setFixedWidth(60);

    const LedgerFigures::OpeningEntry opening = LedgerFigures::openingEntry(m_ledger);
    // The opening is split into a side and an unsigned amount, so the combo and the text start as
    // stored.
    m_side->setCurrentText(opening.side);
    m_amount->setText(opening.amount);

    grid->addWidget(new Label(QStringLiteral("Ledger Name:"), 20, false, false), 0, 0);
    grid->addWidget(new Label(m_ledger.LEDGER_NAME, 20, false, false), 0, 1, 1, 2);
    grid->addWidget(new Label(QStringLiteral("Under Group:"), 20, false, false), 1, 0);
    grid->addWidget(new Label(m_ledger.ACCOUNT_NAME, 20, false, false), 1, 1, 1, 2);
    grid->addWidget(new Label(QStringLiteral("Amount*:"), 20, false, false), 2, 0);
    auto *amountRow = new QHBoxLayout;
    amountRow->addWidget(m_amount);
    amountRow->addWidget(m_side);
    // Amount and side share row 2 so the side box sits beside the figure it qualifies.
    grid->addLayout(amountRow, 2, 1, 1, 2);
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(1, 1);
    return content;
}

LineEdit *ModifyOpeningBalance::amountEdit() const
{
    return m_amount;
}

QComboBox *ModifyOpeningBalance::sideBox() const
{
    return m_side;
}

void ModifyOpeningBalance::showEvent(QShowEvent *event)
{
    Screen::showEvent(event);
    // Focus is set on show so typing begins in the amount field each time the screen appears.
    m_amount->setFocus();
}

void ModifyOpeningBalance::onEnterKey()
{
    QWidget *focused = focusWidget();
    // Enter works in two steps: from the amount it opens the side choice, and from the side box it
    // saves.
    if (focused == m_amount) {
        m_side->setFocus();
        m_side->showPopup();
    } else if (focused == m_side) {
        // An empty amount is refused here, before any database call, and focus goes back to the
        // field to be filled.
        if (m_amount->text().isEmpty()) {
            ToastMessage::showError(QStringLiteral("Mandatory fields are empty"), 120, 2000, this);
            m_amount->setFocus();
            return;
        }
        save();
    }
}

void ModifyOpeningBalance::onEscapeKey()
{
    close();
}

void ModifyOpeningBalance::save()
{
    // The text and side are passed as shown; LedgerSaving does the conversion and the database
    // work.
    if (!LedgerSaving::changeOpening(m_ledger, m_amount->text(), m_side->currentText())) {
        ToastMessage::showError(QStringLiteral("Modification Failed"), 350, 1000, this);
        return;
    }
    // The signal comes before close so listeners reload while the screen still exists.
    emit signalBalanceModified();
    close();
}
