#include "Transaction.h"

#include "Constants.h"
#include "DBAccountTransaction.h"
#include "DBLedger.h"
#include "DocumentPosting.h"
#include "Money.h"
#include "PostingRows.h"
#include "TransactionGuard.h"

#include <QSet>
#include <QVector>

using namespace DocumentPosting;

namespace {

bool refuse(const char *why)
{
    return DocumentPosting::refuse(QStringLiteral("voucher modification: ") + QLatin1String(why));
}

// A grid line with its ledger as stored and the stored row it takes over.
struct VoucherLine
{
    VoucherLedgerEntry entry;
    LedgerDelegate ledger;
    qint64 paise = 0;
    int row = -1;
};

bool isDebitRow(const AccountTransactionDelegate &row)
{
    return Money::parsePaise(row.AMOUNT) >= 0;
}

bool prepareEntries(const QList<VoucherLedgerEntry> &entries, QList<VoucherLine> *lines)
{
    for (const VoucherLedgerEntry &entry : entries) {
        VoucherLine line;
        line.entry = entry;
        if (!checkedAmount(QStringLiteral("amount of ledger %1").arg(entry.ledger.ID), entry.amount, &line.paise))
            return false;
        if ((entry.isDebit && line.paise < 0) || (!entry.isDebit && line.paise > 0))
            return refuse("an amount has the sign of the other side");
        if (!storedLedger(entry.ledger.ID, &line.ledger))
            return false;
        lines->append(line);
    }
    return true;
}

// The voucher as stored, in ID order. The screen must have read exactly
// these rows: a row it does not know of is never deleted on its word.
bool storedVoucher(const QList<AccountTransactionDelegate> &screenRows, QList<AccountTransactionDelegate> *rows)
{
    const QString entryNo = screenRows.first().ENTRY_NO;
    const QString kind = screenRows.first().TRANSACTION_TYPE;
    if (kind != TransactionType::PAYMENT && kind != TransactionType::RECEIPT)
        return refuse("not a payment or receipt");
    QSet<qint64> screenIds;
    for (const AccountTransactionDelegate &row : screenRows) {
        if (row.ENTRY_NO != entryNo || row.TRANSACTION_TYPE != kind)
            return refuse("the rows are not of one voucher");
        screenIds.insert(row.ID);
    }
    QSet<qint64> storedIds;
    for (const AccountTransactionDelegate &row : DBAccountTransaction::instance()->accountTransactionsWhere(
             Table::ACCOUNT_TRANSACTIONS, Column::ENTRY_NO, entryNo)) {
        if (row.TRANSACTION_TYPE == kind) {
            rows->append(row);
            storedIds.insert(row.ID);
        }
    }
    if (rows->isEmpty() || storedIds != screenIds || screenIds.size() != screenRows.size())
        return refuse("the voucher's rows are not those stored");
    return true;
}

// Each line takes an untaken row of its ledger, one on its own side first,
// so that a ledger on both sides keeps its rows where they are.
void pairLines(QList<VoucherLine> *lines, const QList<AccountTransactionDelegate> &rows, QVector<bool> *taken)
{
    for (bool sameSide : {true, false}) {
        for (VoucherLine &line : *lines) {
            for (int i = 0; line.row < 0 && i < rows.size(); ++i) {
                if (!(*taken)[i] && rows[i].LEDGER_ID == line.ledger.ID
                    && (!sameSide || isDebitRow(rows[i]) == line.entry.isDebit)) {
                    line.row = i;
                    (*taken)[i] = true;
                }
            }
        }
    }
}

// What settled the bill: the first row of the paying (payment) or paid
// (receipt) side, as the posting chose it, and its size. Rows keep their
// order, so it stays the first row of that side after a modification.
struct Settlement
{
    qint64 ledgerId = -1;
    qint64 paise = 0;
};

Settlement storedSettlement(const QList<AccountTransactionDelegate> &rows, bool isPayment)
{
    for (const AccountTransactionDelegate &row : rows) {
        if (isDebitRow(row) == isPayment)
            return {row.LEDGER_ID, qAbs(Money::parsePaise(row.AMOUNT))};
    }
    return {};
}

// The first row of the side once the lines are stored: kept rows in their
// order, then the added ones in grid order.
Settlement newSettlement(const QList<VoucherLine> &lines, bool isPayment)
{
    const VoucherLine *first = nullptr;
    for (const VoucherLine &line : lines) {
        if (line.entry.isDebit != isPayment)
            continue;
        if (!first || (line.row >= 0 && (first->row < 0 || line.row < first->row)))
            first = &line;
    }
    return first ? Settlement{first->ledger.ID, qAbs(first->paise)} : Settlement{};
}

// The old settling amount comes off the bill and the new one goes on.
bool settleAgain(bool isPayment, const QString &billNo, const Settlement &before, const Settlement &after)
{
    if (billNo.isEmpty())
        return true;
    if (after.ledgerId <= 0)
        return refuse("the voucher names a bill but has no line to settle it with");
    Transaction *transaction = Transaction::instance();
    if (before.ledgerId == after.ledgerId)
        return before.paise == after.paise
               || transaction->settleBill(isPayment, QString::number(after.ledgerId), billNo,
                                          Money::fromPaise(after.paise - before.paise));
    return (before.ledgerId <= 0
            || transaction->settleBill(isPayment, QString::number(before.ledgerId), billNo,
                                       Money::fromPaise(-before.paise)))
           && transaction->settleBill(isPayment, QString::number(after.ledgerId), billNo,
                                      Money::fromPaise(after.paise));
}

// A row's old amount leaves the total of its side, the new one reaches the
// total of its own side.
bool moveTotals(qint64 ledgerId, qint64 oldPaise, qint64 newPaise)
{
    DBLedger *ledgers = DBLedger::instance();
    const bool oldDebit = oldPaise >= 0;
    const bool newDebit = newPaise >= 0;
    if (oldDebit == newDebit) {
        const qint64 change = qAbs(newPaise) - qAbs(oldPaise);
        return change == 0 || ledgers->moveLedgerTotal(ledgerId, newDebit, change);
    }
    return ledgers->moveLedgerTotal(ledgerId, oldDebit, -qAbs(oldPaise))
           && ledgers->moveLedgerTotal(ledgerId, newDebit, qAbs(newPaise));
}

bool rewriteRow(const AccountTransactionDelegate &stored, const VoucherLine &line, const QString &remark)
{
    AccountTransactionDelegate changed = stored;
    changed.AMOUNT = Money::fromPaise(line.paise);
    changed.REMARK = assigned(remark);
    if (!PostingRows::moveAccountRow(stored, &changed))
        return false;
    log(2) << "Updating account transaction record for ledger: " << stored.LEDGER_NAME
           << " Amount : " << changed.AMOUNT << " Balance amount : " << changed.BALANCE_AMOUNT;
    return moveTotals(stored.LEDGER_ID, Money::parsePaise(stored.AMOUNT), line.paise);
}

bool dropRow(const AccountTransactionDelegate &stored)
{
    const qint64 paise = Money::parsePaise(stored.AMOUNT);
    log(2) << "Removing ledger from voucher: " << stored.LEDGER_NAME << " Amount : " << stored.AMOUNT;
    DBAccountTransaction *accounts = DBAccountTransaction::instance();
    return DBManager::deleteWhere(Table::ACCOUNT_TRANSACTIONS, ColumnValue(Column::ID, stored.ID))
           && accounts->moveBalancesAfter(stored.LEDGER_ID, stored.TIMESTAMP, stored.ID, -paise)
           && (paise == 0 || DBLedger::instance()->moveLedgerTotal(stored.LEDGER_ID, paise >= 0, -qAbs(paise)));
}

// A ledger new to the voucher gets its row at the voucher's time, after the
// voucher's other rows of that time.
bool addRow(const VoucherLine &line, const AccountTransactionDelegate &voucher, const QString &remark)
{
    AccountTransactionDelegate row =
        documentRow(line.ledger, voucher.TRANSACTION_TYPE, voucher.ENTRY_NO, voucher.TIMESTAMP);
    row.PARTY_NO = assigned(voucher.PARTY_NO);
    row.REMARK = assigned(remark);
    const auto logRow = [&line](const AccountTransactionDelegate &done) {
        log(2) << "Adding ledger to voucher: " << line.ledger.LEDGER_NAME << " Amount : " << done.AMOUNT
               << " Balance amount : " << done.BALANCE_AMOUNT;
    };
    return PostingRows::postAccountRow(row, line.entry.isDebit, qAbs(line.paise), logRow);
}

bool modifyVoucher(const QList<AccountTransactionDelegate> &voucherRows, const QList<VoucherLedgerEntry> &entries,
                   const QString &remark)
{
    QList<VoucherLine> lines;
    QList<AccountTransactionDelegate> rows;
    TransactionGuard guard;
    if (!guard.isActive() || !prepareEntries(entries, &lines) || !storedVoucher(voucherRows, &rows))
        return false;
    const AccountTransactionDelegate voucher = rows.first();
    const bool isPayment = voucher.TRANSACTION_TYPE == TransactionType::PAYMENT;
    const Settlement before = storedSettlement(rows, isPayment);
    QVector<bool> taken(rows.size(), false);
    pairLines(&lines, rows, &taken);
    for (int i = 0; i < rows.size(); ++i) {
        if (!taken[i] && !dropRow(rows[i]))
            return false;
    }
    for (const VoucherLine &line : lines) {
        if (!(line.row >= 0 ? rewriteRow(rows[line.row], line, remark) : addRow(line, voucher, remark)))
            return false;
    }
    return settleAgain(isPayment, voucher.PARTY_NO, before, newSettlement(lines, isPayment)) && guard.commit();
}

} // namespace

bool Transaction::modifyPaymentReceipt(const QList<AccountTransactionDelegate> &voucherRows,
                                       const QList<VoucherLedgerEntry> &entries, const QString &remark)
{
    const Logger::Batch logBatch;
    if (voucherRows.isEmpty() || entries.isEmpty())
        return finished(refuse("a voucher without rows or without lines"), QStringLiteral("Voucher modification"));
    log(4) << "Modifying payment/receipt for voucher no: " << voucherRows.first().ENTRY_NO << " Comment: " << remark;
    return finished(modifyVoucher(voucherRows, entries, remark),
                    QStringLiteral("Modification of voucher ") + voucherRows.first().ENTRY_NO);
}

