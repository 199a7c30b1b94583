#pragma once

#include "DBManager.h"
#include "FieldSource.h"
#include "LedgerDelegate.h"
#include "MasterUse.h"
#include "TransactionRecords.h"

#include <QList>
#include <QStringList>

// The money rows of a year file (ACCOUNT_TRANSACTIONS) and their audit
// triggers. AMOUNT, BALANCE_AMOUNT and PAYMENT_SETTLED are stored with two
// decimals; a text the caller never assigned is stored as NULL.
class DBAccountTransaction : public DBManager
{
    Q_OBJECT

public:
    static DBAccountTransaction *instance();

    // Also the look-up indexes the postings and the lists need.
    bool createTable();
    bool createInsertAuditTrigger();
    bool createUpdateAuditTrigger();

    // insertedId, when given, gets the new row's ID.
    bool insertAccountTransaction(const AccountTransactionDelegate &row, qint64 *insertedId = nullptr);
    // The bill row of a document: a sale's kind is a key, so its tax rows
    // (same entry number) are left alone.
    bool updateAccountTransaction(const AccountTransactionDelegate &row);
    // The row of that ledger and entry number.
    bool updateLedgerEntry(const AccountTransactionDelegate &row);
    // The settled amount of one bill row, found by its ledger, its kind and
    // its number (prefixes are the operator's, so two kinds may share a
    // number). False unless exactly that one row was written.
    bool setPaymentSettled(qint64 ledgerId, const QString &billKind, const QString &entryNo,
                           const QString &settledAmount);
    // The ledger's bill rows (rows of a document kind: no tax, voucher or
    // opening row) of that number, ascending ID.
    QList<AccountTransactionDelegate> billsByNumber(qint64 ledgerId, const QString &entryNo);
    // Whether a stored document's bill row carries the number; true when
    // it cannot be read.
    bool billNumberTaken(const QString &entryNo);
    // The kinds of the documents' bill rows.
    static QStringList documentKinds();

    // The cash ledger's opening row, only when the cash ledger has no row.
    bool createOpeningEntry();
    // One opening row per ledger: opening debit - opening credit. Stops at
    // the first failure.
    bool insertOpeningBalances(const QList<LedgerDelegate> &ledgers);
    // 00:00 on 1 April of the financial year of the open year file (by its
    // name), else of today's financial year.
    static qint64 openingTimestamp();

    // The readers of rows below tell *ok (when given) whether the read
    // succeeded: after a failure the rows are only those read before it.

    // Rows whose table.column equals value, ascending ID.
    QList<AccountTransactionDelegate> accountTransactionsWhere(const QString &table, const QString &column,
                                                               const QString &value, bool *ok = nullptr);
    // Filters that are empty (no types, ledger <= 0, a range bound <= 0, no
    // search) select nothing away. search matches anywhere in the ledger
    // name, entry number, party number or kind.
    QList<AccountTransactionDelegate> accountTransactions(const QStringList &types, qint64 rangeStart,
                                                          qint64 rangeEnd, qint64 ledgerId, const QString &search,
                                                          bool *ok = nullptr);
    // The sum of the AMOUNT of the rows accountTransactions(types,
    // rangeStart, rangeEnd, ledgerId, "") gives, in paise, each read as
    // Money::parsePaise reads it; only the amounts are read. False when the
    // read failed: *sumPaise is then the sum of the amounts read before the
    // failure, never a figure to show.
    bool amountSumPaise(const QStringList &types, qint64 rangeStart, qint64 rangeEnd, qint64 ledgerId,
                        qint64 *sumPaise);
    // Purchases and sales of the ledger whose settled amount differs from
    // their amount.
    QList<AccountTransactionDelegate> unsettledBills(qint64 ledgerId, bool *ok = nullptr);
    // The last such row; ID -1 when none.
    AccountTransactionDelegate transactionByEntryNo(const QString &ledgerId, const QString &entryNo);
    // The row of that kind with the highest ID; ID -1 when none.
    AccountTransactionDelegate lastTransactionOfType(const QString &transactionType);
    bool countPartyBill(qint64 ledgerId, const QString &partyNo, const QString &transactionType);
    // Whether any account row is on the ledger (so it must not be deleted);
    // Unknown when the count failed.
    MasterUse countByLedger(qint64 ledgerId);

    // The ledger's balance just before (timestamp, id): its latest earlier
    // row's balance, else its opening (debit - credit); laterRows tells
    // whether any row of the ledger comes after. Row id itself never counts,
    // wherever it stands, so a row being moved can ask about its new place.
    // False when the ledger does not exist or the statement fails.
    bool balanceBefore(qint64 ledgerId, qint64 timestamp, qint64 id, qint64 *paise, bool *laterRows = nullptr);
    // Moves the balance of every row of the ledger after (timestamp, id) by
    // delta paise, in one statement.
    bool moveBalancesAfter(qint64 ledgerId, qint64 timestamp, qint64 id, qint64 deltaPaise);
    // The same for the rows after (timestamp, id) and before (untilTimestamp,
    // untilId), both ends excluded.
    bool moveBalancesBetween(qint64 ledgerId, qint64 timestamp, qint64 id, qint64 untilTimestamp, qint64 untilId,
                             qint64 deltaPaise);
    // Rewrites the row with this ID: ledger, group name, customer, amount,
    // party number, bill date, time, balance, remark and tax type. A row whose values
    // are already these is not written (and gets no audit row).
    bool updateAccountRow(const AccountTransactionDelegate &row);
    // The row with its ledger's name; ID -1 when there is none. *ok (when
    // given) tells a failed read from a row that is not there.
    AccountTransactionDelegate accountRowById(qint64 id, bool *ok = nullptr);
    // The row with its ledger's name, or with none when its ledger is gone;
    // ID -1 when there is no such row.
    AccountTransactionDelegate storedRowById(qint64 id, bool *ok = nullptr);

    // What a posting reads of a ledger: ID, LEDGER_NAME and its group's name
    // (ACCOUNT_NAME); ID -1 when the ledger or its group does not exist.
    LedgerDelegate ledgerForPosting(qint64 ledgerId);

    static AccountTransactionDelegate readAccountTransaction(const QSqlRecord &record);
    static AccountTransactionDelegate readAccountTransaction(FieldSource &fields);

private:
    explicit DBAccountTransaction(QObject *parent = nullptr);

    QList<AccountTransactionDelegate> selectRows(const QString &sql, const QVariantList &values, bool *ok = nullptr);
    static QString listConditions(const QStringList &types, qint64 rangeStart, qint64 rangeEnd, qint64 ledgerId,
                                  const QString &search, QVariantList *values);
    bool countIsPositive(const QString &sql, const QVariantList &values);
};
