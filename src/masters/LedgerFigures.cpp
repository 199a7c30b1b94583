/*
 * Turns a ledger's stored amount texts into paise and display texts, and a typed opening back into
 * stored texts. Amounts are parsed and formatted by Money, and every shown amount goes through
 * amountText for the prefix, so all screens show them alike. Debit counts as positive and credit
 * as negative throughout.
 */
#include "LedgerFigures.h"

#include "AppSettings.h"
#include "Money.h"

#include <QStringList>

namespace LedgerFigures {

namespace {

QString joinNonEmpty(const QStringList &parts)
{
    // Empty parts are dropped, so no doubled or trailing ", " appears; when every part is empty
    // the result is empty.
    QStringList kept;
    for (const QString &part : parts) {
        if (!part.isEmpty())
            kept << part;
    }
    return kept.join(QStringLiteral(", "));
}

} // namespace

qint64 balancePaise(const LedgerDelegate &ledger)
{
    return Money::parsePaise(ledger.OPENING_DEBIT) + Money::parsePaise(ledger.DEBIT)
           - Money::parsePaise(ledger.OPENING_CREDIT) - Money::parsePaise(ledger.CREDIT);
}

QString amountText(qint64 paise)
{
    return AppSettings::amountPrefix() + Money::display(paise);
}

QString amountText(const QString &stored)
{
    return amountText(Money::parsePaise(stored));
}

QString listAmount(qint64 paise)
{
    return paise == 0 ? QString() : amountText(paise);
}

QString balanceText(qint64 paise)
{
    // Zero counts as debit, so a settled ledger reads " Dr"; a negative balance is negated first,
    // so -1500 paise is shown as the text for 1500 with " Cr".
    if (paise >= 0)
        return amountText(paise) + QLatin1Char(' ') + DEBIT_SIDE;
    return amountText(-paise) + QLatin1Char(' ') + CREDIT_SIDE;
}

QString openingText(const LedgerDelegate &ledger)
{
    if (Money::parsePaise(ledger.OPENING_DEBIT) > 0)
        return amountText(ledger.OPENING_DEBIT) + QLatin1Char(' ') + DEBIT_SIDE;
    return amountText(ledger.OPENING_CREDIT) + QLatin1Char(' ') + CREDIT_SIDE;
}

QString addressText(const LedgerDelegate &ledger)
{
    return joinNonEmpty({ledger.ADDRESS, ledger.ADDRESS_ONE, ledger.ADDRESS_TWO});
}

QString phoneText(const LedgerDelegate &ledger)
{
    return joinNonEmpty({ledger.PHONE, ledger.MOBILE});
}

QString registrationType(const LedgerDelegate &ledger)
{
    return ledger.GSTIN.isEmpty() ? QStringLiteral("UNREGISTERED") : QStringLiteral("REGISTERED");
}

QString stateEntry(const StateDelegate &state)
{
    return QStringLiteral("%1-%2").arg(state.STATE_CODE, 2, 10, QLatin1Char('0')).arg(state.STATE_NAME);
}

OpeningEntry openingEntry(const LedgerDelegate &ledger)
{
    // A non-zero credit wins even when the debit is also set; otherwise the debit is returned as
    // its stored text, unparsed.
    if (Money::parsePaise(ledger.OPENING_CREDIT) != 0)
        return {CREDIT_SIDE, ledger.OPENING_CREDIT};
    return {DEBIT_SIDE, ledger.OPENING_DEBIT};
}

Opening openingFromEntry(const QString &amount, const QString &side)
{
    // The unused side is stored as the zero text; any side other than "Cr" counts as debit.
    const QString zero = Money::fromPaise(0);
    const QString stored = Money::toStored(amount);
    if (side == CREDIT_SIDE)
        return {stored, zero};
    return {zero, stored};
}

qint64 signedOpeningPaise(const LedgerDelegate &ledger)
{
    return Money::parsePaise(ledger.OPENING_DEBIT) - Money::parsePaise(ledger.OPENING_CREDIT);
}

} // namespace LedgerFigures
