/*
 * Turns a voucher grid into lines of ledgers, read again by ID, with their paise. collect also
 * checks that the other rows add up to row 0. post and modify take those Lines, arrange them by
 * debit and credit side and hand them to the Transaction engine, as a new voucher or as a
 * replacement for a stored one.
 */
#include "VoucherSaving.h"

#include "DBLedger.h"
#include "Money.h"
#include "Transaction.h"
#include "VoucherGridModel.h"
#include "VoucherLedgerEntry.h"

#include <QCoreApplication>

namespace VoucherSaving {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("VoucherSaving", text);
}

bool storedLedger(const AccountTransactionDelegate &row, LedgerDelegate *ledger, QString *problem)
{
    *ledger = DBLedger::instance()->ledgerById(row.LEDGER_ID);
    // Only a positive ID that comes back from the read unchanged is accepted; any other result,
    // including a row with no ledger ID, is refused under the row's ledger name.
    if (row.LEDGER_ID > 0 && ledger->ID == row.LEDGER_ID)
        return true;
    *problem = tr("Ledger %1 no longer exists").arg(row.LEDGER_NAME);
    return false;
}

QList<LedgerDelegate> ledgersOf(const QList<Line> &lines)
{
    QList<LedgerDelegate> ledgers;
    for (const Line &line : lines)
        ledgers << line.ledger;
    return ledgers;
}

// Amounts come in the same order as ledgersOf, so the engine can pair them by position.
QStringList amountsOf(const QList<Line> &lines)
{
    QStringList amounts;
    for (const Line &line : lines)
        amounts << Money::fromPaise(line.paise);
    return amounts;
}

VoucherLedgerEntry entry(const Line &line, bool isDebit)
{
    VoucherLedgerEntry made;
    made.ledger = line.ledger;
    // Credit lines are passed negative: 5000 paise on the credit side becomes
    // Money::fromPaise(-5000).
    made.amount = Money::fromPaise(isDebit ? line.paise : -line.paise);
    made.isDebit = isDebit;
    return made;
}

} // namespace

bool collect(const VoucherGridModel &grid, Lines *lines, QString *problem)
{
    *lines = Lines();
    const AccountTransactionDelegate party = grid.rowInfo(0);
    // rowInfo(0) of an empty grid is a blank record, so an empty grid also ends here.
    if (grid.rowCount() == 0 || party.LEDGER_NAME.isEmpty()) {
        *problem = tr("No ledger selected");
        return false;
    }
    if (!storedLedger(party, &lines->party.ledger, problem))
        return false;
    lines->party.paise = grid.amountPaise(0);
    qint64 others = 0;
    for (int row = 1; row < grid.rowCount(); ++row) {
        const AccountTransactionDelegate info = grid.rowInfo(row);
        // Rows without a ledger or with an empty amount are left out; an amount of "0" is kept as
        // a 0-paise line.
        if (info.LEDGER_NAME.isEmpty() || info.AMOUNT.isEmpty())
            continue;
        Line line;
        if (!storedLedger(info, &line.ledger, problem))
            return false;
        line.paise = grid.amountPaise(row);
        others += line.paise;
        lines->others << line;
    }
    // The paise must match exactly: a party of 50000 against 30000 + 20000 passes, against 30000 +
    // 19999 fails. A party of 0 with no other lines also passes.
    if (others != lines->party.paise) {
        *problem = tr("Debit and credit are not equal");
        return false;
    }
    return true;
}

bool post(const VoucherKind &kind, const Lines &lines, const QString &voucherNumber, qint64 timestamp,
          const QString &billNo, const QString &narration)
{
    const QList<Line> partySide{lines.party};
    // The party is a one-line side; the kind decides whether it is debited or credited.
    const QList<Line> &debits = kind.partyOnDebitSide ? partySide : lines.others;
    const QList<Line> &credits = kind.partyOnDebitSide ? lines.others : partySide;
    return Transaction::instance()->postPaymentReceipt(ledgersOf(credits), amountsOf(credits), ledgersOf(debits),
                                                       amountsOf(debits), voucherNumber, timestamp,
                                                       kind.partyOnDebitSide, billNo, narration);
}

bool modify(const VoucherKind &kind, const QList<AccountTransactionDelegate> &storedRows, const Lines &lines,
            const QString &narration)
{
    // Debit lines first, then credit lines, each side in grid order.
    QList<VoucherLedgerEntry> entries;
    if (kind.partyOnDebitSide) {
        entries << entry(lines.party, true);
        for (const Line &line : lines.others)
            entries << entry(line, false);
    } else {
        for (const Line &line : lines.others)
            entries << entry(line, true);
        entries << entry(lines.party, false);
    }
    return Transaction::instance()->modifyPaymentReceipt(storedRows, entries, narration);
}

} // namespace VoucherSaving
