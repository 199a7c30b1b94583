#pragma once

#include "LedgerDelegate.h"
#include "MasterRecords.h"

#include <QString>
#include <QtGlobal>

// What the ledger screens show of a ledger and how a typed opening is
// stored: plain functions over the record, kept apart from the widgets.
namespace LedgerFigures {

inline const QString DEBIT_SIDE = QStringLiteral("Dr");
inline const QString CREDIT_SIDE = QStringLiteral("Cr");

// OPENING_DEBIT + DEBIT - OPENING_CREDIT - CREDIT, in paise.
qint64 balancePaise(const LedgerDelegate &ledger);

// An amount as the screens show it: the amount prefix, then Indian digit
// grouping with two decimals (" 1,18,000.50").
QString amountText(qint64 paise);
QString amountText(const QString &stored);
// The same, but empty for 0 (the list's cells).
QString listAmount(qint64 paise);
// The balance with " Dr" when it is 0 or more, else its absolute value with
// " Cr".
QString balanceText(qint64 paise);
// The opening debit with " Dr" when it is above 0, else the opening credit
// with " Cr".
QString openingText(const LedgerDelegate &ledger);

// ADDRESS, ADDRESS_ONE, ADDRESS_TWO: the non-empty ones joined by ", ".
QString addressText(const LedgerDelegate &ledger);
// PHONE and MOBILE, the non-empty ones joined by ", ".
QString phoneText(const LedgerDelegate &ledger);
// "REGISTERED" with a GSTIN, else "UNREGISTERED".
QString registrationType(const LedgerDelegate &ledger);
// "07-Delhi": the state code in two digits, a dash and the name.
QString stateEntry(const StateDelegate &state);

// A stored opening as the editors show it: "Cr" with the stored credit text
// when the credit is not 0, else "Dr" with the stored debit text.
struct OpeningEntry
{
    QString side;
    QString amount;
};
OpeningEntry openingEntry(const LedgerDelegate &ledger);

// A typed opening ready to store: the amount on its side, the other side
// "0.00", both with two decimals; an empty amount is "0.00".
struct Opening
{
    QString credit;
    QString debit;
};
Opening openingFromEntry(const QString &amount, const QString &side);

// The opening as one signed amount (debit positive, credit negative), in
// paise: what the ledger's "Opening" row carries.
qint64 signedOpeningPaise(const LedgerDelegate &ledger);

} // namespace LedgerFigures
