#pragma once

#include "Constants.h"
#include "DBAccountTransaction.h"
#include "DBLedger.h"
#include "DatabaseProbe.h"
#include "Money.h"
#include "Transaction.h"

#include <QList>
#include <QString>
#include <QVariantList>

// Stored vouchers as the voucher screens read them and hand them back.
namespace VoucherTest {

// Every row of the voucher, ascending ID.
inline QList<AccountTransactionDelegate> voucherRows(const QString &entryNo)
{
    QList<AccountTransactionDelegate> rows;
    for (const AccountTransactionDelegate &row : DBAccountTransaction::instance()->accountTransactionsWhere(
             Table::ACCOUNT_TRANSACTIONS, Column::ENTRY_NO, entryNo)) {
        if (row.TRANSACTION_TYPE == TransactionType::PAYMENT || row.TRANSACTION_TYPE == TransactionType::RECEIPT)
            rows << row;
    }
    return rows;
}

// A grid line: a positive amount is a debit line, a negative one a credit
// line.
inline VoucherLedgerEntry line(qint64 ledgerId, double amount)
{
    VoucherLedgerEntry entry;
    entry.ledger = DBLedger::instance()->ledgerById(ledgerId);
    entry.amount = Money::toStored(amount);
    entry.isDebit = amount >= 0;
    return entry;
}

// The grid lines the stored voucher shows, debit lines first.
inline QList<VoucherLedgerEntry> linesOf(const QList<AccountTransactionDelegate> &rows)
{
    QList<VoucherLedgerEntry> debit;
    QList<VoucherLedgerEntry> credit;
    for (const AccountTransactionDelegate &row : rows) {
        const double amount = row.AMOUNT.toDouble();
        (amount >= 0 ? debit : credit) << line(row.LEDGER_ID, amount);
    }
    return debit + credit;
}

// LEDGER_ID, AMOUNT, BALANCE_AMOUNT, REMARK of the voucher's rows by ID.
inline QList<QVariantList> rowValues(const QString &path, const QString &entryNo)
{
    return DatabaseProbe::rows(path, QStringLiteral("SELECT LEDGER_ID, AMOUNT, BALANCE_AMOUNT, REMARK FROM "
                                                    "ACCOUNT_TRANSACTIONS WHERE ENTRY_NO = '%1' ORDER BY ID")
                                         .arg(entryNo));
}

// The settled amount of the bill row of that number.
inline QString settled(const QString &path, const QString &billNo)
{
    return DatabaseProbe::value(path, QStringLiteral("SELECT group_concat(DISTINCT PAYMENT_SETTLED) FROM "
                                                     "ACCOUNT_TRANSACTIONS WHERE ENTRY_NO = '%1' AND "
                                                     "TRANSACTION_TYPE NOT IN ('Taxes', 'Payment', 'Receipt')")
                                          .arg(billNo))
        .toString();
}

inline QString balanceOfEntry(const QString &path, const QString &entryNo, qint64 ledgerId)
{
    return DatabaseProbe::value(path, QStringLiteral("SELECT BALANCE_AMOUNT FROM ACCOUNT_TRANSACTIONS WHERE ENTRY_NO "
                                                     "= '%1' AND LEDGER_ID = %2")
                                          .arg(entryNo)
                                          .arg(ledgerId))
        .toString();
}

} // namespace VoucherTest
