/*
 * Stores ledgers for the ledger screens. createLedger uses insertWithOpening, which writes the
 * ledger and its opening account row under one TransactionGuard and commits only when both writes
 * succeed. modifyLedger rewrites a stored ledger but keeps its stored openings. changeOpening
 * turns a typed amount and side into credit and debit figures and passes them to Transaction.
 */
#include "LedgerSaving.h"

#include "Constants.h"
#include "DBAccountTransaction.h"
#include "DBLedger.h"
#include "LedgerFigures.h"
#include "Logger.h"
#include "Money.h"
#include "Transaction.h"
#include "TransactionGuard.h"

namespace LedgerSaving {

namespace {

// Any return before guard.commit() leaves the transaction uncommitted. *ledgerId stays 0 when the
// insert itself fails.
bool insertWithOpening(const LedgerDelegate &ledger, qint64 *ledgerId)
{
    TransactionGuard guard;
    if (!guard.isActive() || !DBLedger::instance()->insertLedger(ledger))
        return false;
    // Names need not be unique; inside this transaction the highest ID of the
    // name is the row just inserted.
    *ledgerId = DBManager::maxIdWhere(Table::LEDGERS, Column::LEDGER_NAME, ledger.LEDGER_NAME);
    // Short-circuit order matters here. The ID must be positive before the opening row is written,
    // and the commit comes only after that row is stored.
    return *ledgerId > 0
           && DBAccountTransaction::instance()->insertAccountTransaction(openingRow(ledger, *ledgerId))
           && guard.commit();
}

} // namespace

// CUSTOMER_ID is -1 and ENTRY_NO is "OPENING". The row's balance starts equal to its own signed
// amount.
AccountTransactionDelegate openingRow(const LedgerDelegate &ledger, qint64 ledgerId)
{
    AccountTransactionDelegate row;
    row.CUSTOMER_ID = -1;
    row.LEDGER_ID = ledgerId;
    row.LEDGER_TYPE = ledger.ACCOUNT_NAME;
    row.AMOUNT = Money::fromPaise(LedgerFigures::signedOpeningPaise(ledger));
    row.BALANCE_AMOUNT = row.AMOUNT;
    row.ENTRY_NO = QStringLiteral("OPENING");
    row.TRANSACTION_TYPE = RowKind::OPENING;
    row.TIMESTAMP = DBAccountTransaction::openingTimestamp();
    // Assigned, not null: the audit trail's summary of the row needs values.
    row.PARTY_NO = QStringLiteral("");
    row.BILL_DATE = QStringLiteral("");
    row.REMARK = QStringLiteral("");
    row.TAX_TYPE = QStringLiteral("");
    return row;
}

// Success is logged with the new ID and both openings. Failure is logged with the name alone,
// since the ID may never have been found.
bool createLedger(const LedgerDelegate &ledger)
{
    qint64 ledgerId = 0;
    const bool saved = insertWithOpening(ledger, &ledgerId);
    if (saved)
        Logger::instance()->stream(4, 0) << "New ledger: " << ledger.LEDGER_NAME << " Id: " << ledgerId
                                         << " Opening Debit: " << ledger.OPENING_DEBIT
                                         << " Opening Credit: " << ledger.OPENING_CREDIT;
    else
        Logger::instance()->stream(6, 0) << "New ledger not saved: " << ledger.LEDGER_NAME;
    return saved;
}

// An ID of zero or below, or one with no stored match, returns false before anything is written. A
// form that sends group 0 or below keeps the stored group.
bool modifyLedger(const LedgerDelegate &ledger)
{
    const LedgerDelegate stored = DBLedger::instance()->ledgerById(ledger.ID);
    if (ledger.ID <= 0 || stored.ID != ledger.ID)
        return false;
    LedgerDelegate changed = ledger;
    changed.OPENING_CREDIT = stored.OPENING_CREDIT;
    changed.OPENING_DEBIT = stored.OPENING_DEBIT;
    if (changed.GROUP_ID <= 0)
        changed.GROUP_ID = stored.GROUP_ID;
    return DBLedger::instance()->updateLedger(changed);
}

// Parsing of the typed amount and side is left to LedgerFigures, and the posting to Transaction.
bool changeOpening(const LedgerDelegate &ledger, const QString &amount, const QString &side)
{
    const LedgerFigures::Opening opening = LedgerFigures::openingFromEntry(amount, side);
    return Transaction::instance()->modifyLedgerOpening(opening.credit, opening.debit, ledger);
}

} // namespace LedgerSaving
