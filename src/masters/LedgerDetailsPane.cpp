/*
 * Builds a pane of two boxes of caption and value labels, then fills the values from one ledger.
 * Each value is a label in m_values indexed by the Value enum and made once in the constructor, so
 * showLedger, clear and valueText only set or read texts and never touch the layout. The address
 * box holds the wrapped address above six captioned rows; the status box holds four right-aligned
 * amounts. valueText reads back what is shown, by the same enum.
 */
#include "LedgerDetailsPane.h"

#include "DBMaster.h"
#include "Label.h"
#include "LedgerFigures.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QSpacerItem>

namespace {

// Every caption in the pane is made by this one call, so both boxes' captions look alike.
Label *caption(const QString &text)
{
    return new Label(text, 18, true, true);
}

} // namespace

LedgerDetailsPane::LedgerDetailsPane(QWidget *parent)
    : QWidget(parent)
{
    // Every slot up to ValueCount gets a label before any layout uses it; clear and showLedger use
    // all of them without a null check.
    for (Label *&value : m_values)
        value = new Label(18, false, false);

    // The background and border sit on this named wrapper, and the object-name selector keeps the
    // style off the widgets inside it.
    auto *wrapper = new QWidget;
    wrapper->setObjectName(QStringLiteral("wrapper"));
    wrapper->setStyleSheet(QStringLiteral("QWidget#wrapper {background-color: #fffdaf; border: 1px solid grey;}"));
    auto *outer = new QGridLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(wrapper, 0, 0);

    auto *addressBox = new QGroupBox(QStringLiteral("Address"));
    auto *addressGrid = new QGridLayout(addressBox);
    // The address spans all four columns of row 0 at a fixed height of 40 with word wrap, so a
    // long address wraps instead of widening the pane.
    m_values[Address]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_values[Address]->setFixedHeight(40);
    m_values[Address]->setWordWrap(true);
    addressGrid->addWidget(m_values[Address], 0, 0, 1, 4);
    const QList<QPair<QString, Value>> addressRows = {{QStringLiteral("Phone:"), Phone},
                                                      {QStringLiteral("Drug Lic. No.:"), DrugLicence},
                                                      {QStringLiteral("Account Group:"), AccountGroup},
                                                      {QStringLiteral("Type:"), Type},
                                                      {QStringLiteral("GSTIN:"), Gstin},
                                                      {QStringLiteral("State:"), State}};
    // Rows start at 1 because row 0 holds the address; each value spans columns 1 to 3, and column
    // 1 is the one that stretches.
    for (int i = 0; i < addressRows.size(); ++i) {
        addressGrid->addWidget(caption(addressRows.at(i).first), i + 1, 0);
        addressGrid->addWidget(m_values[addressRows.at(i).second], i + 1, 1, 1, 3);
    }
    addressGrid->setColumnStretch(1, 1);

    auto *statusBox = new QGroupBox(QStringLiteral("Current Status"));
    auto *statusGrid = new QGridLayout(statusBox);
    statusGrid->setHorizontalSpacing(20);
    const QList<QPair<QString, Value>> statusRows = {{QStringLiteral("Opening:"), Opening},
                                                     {QStringLiteral("Debit:"), Debit},
                                                     {QStringLiteral("Credit:"), Credit},
                                                     {QStringLiteral("Balance:"), Balance}};
    for (int i = 0; i < statusRows.size(); ++i) {
        statusGrid->addWidget(caption(statusRows.at(i).first), i, 0);
        m_values[statusRows.at(i).second]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        statusGrid->addWidget(m_values[statusRows.at(i).second], i, 1);
    }
    // A fixed-height spacer in the row after the last amount pads the status box below its four
    // rows.
    statusGrid->addItem(new QSpacerItem(0, 100, QSizePolicy::Minimum, QSizePolicy::Fixed), statusRows.size(), 0);

    auto *grid = new QGridLayout(wrapper);
    grid->setContentsMargins(5, 5, 5, 5);
    // The address box spans two of three equally stretched columns, so it takes about two thirds
    // of the width and the status box one third.
    grid->addWidget(addressBox, 0, 0, 1, 2);
    grid->addWidget(statusBox, 0, 2);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
}

void LedgerDetailsPane::showLedger(const LedgerDelegate &ledger)
{
    m_values[Address]->setText(LedgerFigures::addressText(ledger));
    m_values[Phone]->setText(LedgerFigures::phoneText(ledger));
    m_values[DrugLicence]->setText(ledger.DRUG_LIC_NO);
    m_values[AccountGroup]->setText(ledger.ACCOUNT_NAME);
    m_values[Type]->setText(LedgerFigures::registrationType(ledger));
    m_values[Gstin]->setText(ledger.GSTIN);
    // The state name is looked up by STATE_ID on each call; the ledger record itself carries only
    // the id.
    m_values[State]->setText(DBMaster::instance()->stateById(ledger.STATE_ID).STATE_NAME);
    m_values[Opening]->setText(LedgerFigures::openingText(ledger));
    m_values[Debit]->setText(LedgerFigures::amountText(ledger.DEBIT));
    m_values[Credit]->setText(LedgerFigures::amountText(ledger.CREDIT));
    // The balance is derived from the opening and the year's debit and credit, then shown with its
    // side.
    m_values[Balance]->setText(LedgerFigures::balanceText(LedgerFigures::balancePaise(ledger)));
}

void LedgerDetailsPane::clear()
{
    for (Label *value : m_values)
        value->clear();
}

QString LedgerDetailsPane::valueText(Value value) const
{
    return m_values[value]->text();
}
