#pragma once

#include "DBManager.h"
#include "LedgerDelegate.h"

#include <QList>
#include <QStringList>

// Ledger groups and ledgers of a year file, with the ledgers' openings and
// running totals. Every amount is stored with two decimals.
class DBLedger : public DBManager
{
    Q_OBJECT

public:
    static DBLedger *instance();

    bool createLedgerGroupsTable();
    bool createTable();
    bool createInsertAuditTrigger();
    bool createUpdateAuditTrigger();
    // CASH, GST, CGST, SGST, PRODUCTION DEPARTMENT when missing; always true.
    bool createDefaultLedgers();

    // Exact, case-sensitive; also finds a ledger whose group is gone.
    bool ledgerExists(const QString &name);
    qint64 groupIdByName(const QString &groupName);
    // Groups whose name contains search; only the four a ledger form offers
    // unless allGroups.
    QStringList groupNames(const QString &search, bool allGroups);

    // Ledgers of existing groups, ascending ID: name or ID containing search,
    // restricted to the named groups when any are given.
    QList<LedgerDelegate> ledgers(const QString &search, const QStringList &groupNames = QStringList());
    // The same with name or ID equal to text.
    QList<LedgerDelegate> ledgersExact(const QString &text, const QStringList &groupNames = QStringList());
    // ID -1 when there is no such ledger; *ok (when given) tells a failed
    // read from a ledger that is not there.
    LedgerDelegate ledgerById(qint64 id, bool *ok = nullptr);

    bool insertLedger(const LedgerDelegate &ledger);
    // Every column but ID, DEBIT, CREDIT and DEFAULT_LEDGER, keyed by ID.
    bool updateLedger(const LedgerDelegate &ledger);
    bool updateOpeningBalance(const LedgerDelegate &ledger, const QString &openingCredit, const QString &openingDebit);
    // Note the order: credit first.
    bool updateLedgerBalance(const LedgerDelegate &ledger, const QString &credit, const QString &debit);
    // Adds amount (may be negative) to the ledger's DEBIT or CREDIT total,
    // exact to the paisa; false when the ledger does not exist.
    bool addToLedgerBalance(const LedgerDelegate &ledger, bool debitSide, const QString &amount);
    // The same in paise, in one statement that writes both totals with two
    // decimals; what the postings use.
    bool moveLedgerTotal(qint64 ledgerId, bool debitSide, qint64 paise);
    // Every ledger's totals back to "0.00"; openings stay.
    bool resetLedgerBalances();
    // Year-end fold: the net closing balance becomes the new opening, the
    // totals start again at "0.00".
    bool carryForwardBalances();

    static LedgerDelegate readLedger(const QSqlRecord &record);

private:
    explicit DBLedger(QObject *parent = nullptr);

    bool seedLedgerGroups();
    QList<LedgerDelegate> selectLedgers(const QStringList &conditions, const QVariantList &values,
                                        bool *ok = nullptr);
    QList<LedgerDelegate> searchLedgers(const QString &text, const QStringList &groupNames, bool exact);
};
