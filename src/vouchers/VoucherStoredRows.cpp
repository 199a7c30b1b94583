/*
 * Turns a stored voucher into the shape its modify screen's grid expects and finds the bill it
 * settled. inGridOrder checks the rows and orders them party first, gridRow reshapes each row, and
 * settledBill looks the bill up by the voucher's PARTY_NO.
 */
#include "VoucherStoredRows.h"

#include "Constants.h"
#include "DBAccountTransaction.h"
#include "Money.h"

#include <QCoreApplication>

#include <algorithm>

namespace VoucherStoredRows {

namespace {

// A local tr under the "VoucherStoredRows" context, since a namespace has no QObject translation.
QString tr(const char *text)
{
    return QCoreApplication::translate("VoucherStoredRows", text);
}

bool onSide(const AccountTransactionDelegate &row, bool debit)
{
    const qint64 amount = Money::parsePaise(row.AMOUNT);
    // A zero amount passes on either side.
    return debit ? amount >= 0 : amount <= 0;
}

} // namespace

bool inGridOrder(const VoucherKind &kind, const QList<AccountTransactionDelegate> &stored,
                 QList<AccountTransactionDelegate> *ordered, QString *problem)
{
    ordered->clear();
    if (stored.isEmpty()) {
        *problem = tr("No voucher to modify");
        return false;
    }
    for (const AccountTransactionDelegate &row : stored) {
        // Every row must carry the kind's type and the first row's entry number.
        if (row.TRANSACTION_TYPE != kind.transactionType || row.ENTRY_NO != stored.first().ENTRY_NO) {
            *problem = kind.notThisKind;
            return false;
        }
    }
    *ordered = stored;
    if (!kind.partyOnDebitSide)
        std::reverse(ordered->begin(), ordered->end());
    for (int i = 0; i < ordered->size(); ++i) {
        const bool partySide = i == 0;
        // Example, party on debit: +500, -300, -200 passes; +500, +300, -800 fails at index 1.
        if (!onSide(ordered->at(i), partySide == kind.partyOnDebitSide)) {
            *problem = tr("Voucher %1 has more than one party and cannot be changed here")
                           .arg(stored.first().ENTRY_NO);
            // Cleared so that a refusal never leaves a partial list behind.
            ordered->clear();
            return false;
        }
    }
    return true;
}

AccountTransactionDelegate gridRow(const AccountTransactionDelegate &stored)
{
    AccountTransactionDelegate row = stored;
    const qint64 amount = Money::parsePaise(stored.AMOUNT);
    row.AMOUNT = Money::fromPaise(qAbs(amount));
    // Example: AMOUNT -250.00 and BALANCE_AMOUNT 1000.00 give a grid amount of 250.00 and a
    // balance of 1000.00 - (-250.00) = 1250.00.
    row.BALANCE_AMOUNT = Money::fromPaise(Money::parsePaise(stored.BALANCE_AMOUNT) - amount);
    row.PAYMENT_SETTLED.clear();
    return row;
}

AccountTransactionDelegate settledBill(const AccountTransactionDelegate &partyRow, bool *ok)
{
    if (ok)
        *ok = true;
    // No PARTY_NO means no bill, with *ok left true.
    if (partyRow.PARTY_NO.isEmpty())
        return AccountTransactionDelegate();
    // Payments, receipts, tax and opening rows that share the number are not bills.
    static const QStringList notBills = {TransactionType::PAYMENT, TransactionType::RECEIPT,
                                         RowKind::TAXES, RowKind::OPENING};
    bool read = true;
    const QList<AccountTransactionDelegate> numbered = DBAccountTransaction::instance()->accountTransactionsWhere(
        Table::ACCOUNT_TRANSACTIONS, Column::ENTRY_NO, partyRow.PARTY_NO, &read);
    if (ok)
        *ok = read;
    if (!read)
        return AccountTransactionDelegate();
    for (const AccountTransactionDelegate &row : numbered) {
        // The first row of the party's ledger with a bill type is returned.
        if (row.LEDGER_ID == partyRow.LEDGER_ID && !notBills.contains(row.TRANSACTION_TYPE))
            return row;
    }
    return AccountTransactionDelegate();
}

} // namespace VoucherStoredRows
