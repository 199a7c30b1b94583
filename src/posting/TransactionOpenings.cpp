/*
 * Sets the opening balances of ledgers and the opening stock of lots, and can clear every
 * transaction except the openings. A ledger's opening is a net of debit minus credit held in a
 * single "OPENING" account row. Changing it writes the ledger's opening fields, shifts every other
 * row of the ledger by the change in net, and then updates or inserts that row. A lot's opening
 * change shifts the lot's stored balance and its stock rows by the difference, under a LotFloor
 * check. Each change runs inside a TransactionGuard and is committed only after every step
 * succeeds, and the public methods report the result through finished.
 */
#include "Transaction.h"

#include "Constants.h"
#include "DBAccountTransaction.h"
#include "DBLedger.h"
#include "DBProducts.h"
#include "DBStockTransaction.h"
#include "DocumentPosting.h"
#include "Money.h"
#include "TransactionGuard.h"

#include <limits>

using namespace DocumentPosting;

namespace {

// The smallest qint64, used as both timestamp and row id, so a move that starts from it covers
// every row of the ledger.
constexpr qint64 FIRST = std::numeric_limits<qint64>::min();

// Before every other row of the ledger: at the start of the financial year,
// or just before a row dated earlier still. False when the rows cannot be
// read.
bool newOpeningTime(qint64 ledgerId, qint64 *time)
{
    *time = DBAccountTransaction::openingTimestamp();
    // Reports whether the query succeeded, not whether any rows were found.
    bool read = false;
    const QList<AccountTransactionDelegate> earlier =
        DBAccountTransaction::instance()->accountTransactions({}, 1, *time, ledgerId, QString(), &read);
    // Each earlier row pulls the time to one below its own timestamp. For example, a year start of
    // 1000 and a row at 900 give 899.
    for (const AccountTransactionDelegate &row : earlier)
        *time = qMin(*time, row.TIMESTAMP - 1);
    return read;
}

bool insertOpeningRow(const LedgerDelegate &ledger, qint64 netPaise)
{
    // Because the new row stands before every other row, its balance equals its own amount.
    AccountTransactionDelegate row;
    // The opening row carries -1 as its customer id and empty party number, bill date, remark and
    // tax type.
    row.CUSTOMER_ID = -1;
    row.LEDGER_ID = ledger.ID;
    row.LEDGER_TYPE = assigned(ledger.ACCOUNT_NAME);
    row.AMOUNT = Money::fromPaise(netPaise);
    row.BALANCE_AMOUNT = row.AMOUNT;
    row.ENTRY_NO = QStringLiteral("OPENING");
    row.PARTY_NO = QStringLiteral("");
    row.BILL_DATE = QStringLiteral("");
    // The time is found before the insert, so a failed read leaves nothing inserted.
    if (!newOpeningTime(ledger.ID, &row.TIMESTAMP))
        return refuse(QStringLiteral("the rows of the ledger %1 could not be read").arg(ledger.LEDGER_NAME),
                      QStringLiteral("ledger %1").arg(ledger.ID));
    row.TRANSACTION_TYPE = RowKind::OPENING;
    row.REMARK = QStringLiteral("");
    row.TAX_TYPE = QStringLiteral("");
    return DBAccountTransaction::instance()->insertAccountTransaction(row);
}

// Every row of the ledger but its "Opening" row carries the opening in its
// balance, wherever it stands; the "Opening" row itself states the new one.
bool moveOpening(const LedgerDelegate &ledger, qint64 netPaise, qint64 differencePaise)
{
    DBAccountTransaction *accounts = DBAccountTransaction::instance();
    // A failed read is not "no opening row": a second one would be added.
    bool read = false;
    const QList<AccountTransactionDelegate> openings =
        accounts->accountTransactions({RowKind::OPENING}, 0, 0, ledger.ID, QString(), &read);
    if (!read)
        return refuse(QStringLiteral("the opening rows of the ledger %1 could not be read").arg(ledger.LEDGER_NAME),
                      QStringLiteral("ledger %1").arg(ledger.ID));
    // More than one opening row cannot be edited safely, so the change is refused.
    if (openings.size() > 1)
        return refuse(QStringLiteral("the ledger %1 has %2 opening rows").arg(ledger.LEDGER_NAME).arg(openings.size()),
                      QStringLiteral("ledger %1").arg(ledger.ID));
    // With no opening row yet, every row of the ledger shifts by the difference, and then a new
    // opening row stating the net is added.
    if (openings.isEmpty())
        return accounts->moveBalancesAfter(ledger.ID, FIRST, FIRST, differencePaise)
               && insertOpeningRow(ledger, netPaise);
    AccountTransactionDelegate opening = openings.first();
    opening.AMOUNT = Money::fromPaise(netPaise);
    opening.BALANCE_AMOUNT = opening.AMOUNT;
    // The rows before the opening row and the rows after it shift by the difference, while the
    // opening row is rewritten to the new net. For example, an old net of 500 and a new net of 800
    // add 300 to every other row.
    return accounts->moveBalancesBetween(ledger.ID, FIRST, FIRST, opening.TIMESTAMP, opening.ID, differencePaise)
           && accounts->moveBalancesAfter(ledger.ID, opening.TIMESTAMP, opening.ID, differencePaise)
           && accounts->updateAccountRow(opening);
}

} // namespace

namespace {

bool changeLedgerOpening(qint64 credit, qint64 debit, const LedgerDelegate &ledger)
{
    log(4) << "modifyLedgerOpening : Ledger Id: " << ledger.ID << " Opening Debit: " << Money::fromPaise(debit)
           << " Opening Credit: " << Money::fromPaise(credit);
    // Without an active guard nothing is read or written.
    TransactionGuard guard;
    if (!guard.isActive())
        return false;
    // The old opening as stored, not as the editor read it.
    const LedgerDelegate stored = DBLedger::instance()->ledgerById(ledger.ID);
    // A non-positive id or a ledger that is no longer stored is refused.
    if (ledger.ID <= 0 || stored.ID != ledger.ID)
        return refuse(QStringLiteral("the ledger is no longer stored"), QStringLiteral("ledger %1").arg(ledger.ID));
    // The net is debit minus credit. For example, a debit of 1000 and a credit of 300 give 700.
    const qint64 oldNet = Money::parsePaise(stored.OPENING_DEBIT) - Money::parsePaise(stored.OPENING_CREDIT);
    const qint64 newNet = debit - credit;
    // The ledger's fields are written first, then the rows move. The guard commits only when both
    // steps succeed.
    return DBLedger::instance()->updateOpeningBalance(stored, Money::fromPaise(credit), Money::fromPaise(debit))
           && moveOpening(stored, newNet, newNet - oldNet) && guard.commit();
}

bool changeStockOpening(qint64 stockId, const QString &openingStock, const QString &balanceStock)
{
    qint64 opening = 0;
    qint64 screenBalance = 0;
    // Both quantities are checked before any transaction opens. An empty balance text skips its
    // own check.
    if (!Money::parseWholeQuantity(openingStock, &opening) || opening < 0)
        return refuse(QStringLiteral("the opening stock \"%1\" is not a whole number of 0 or more").arg(openingStock),
                      QStringLiteral("lot %1").arg(stockId));
    if (!balanceStock.trimmed().isEmpty() && !Money::parseWholeQuantity(balanceStock, &screenBalance))
        return refuse(QStringLiteral("the balance \"%1\" is not a whole number").arg(balanceStock),
                      QStringLiteral("lot %1").arg(stockId));
    log(4) << "modifyStockOpening : Stock Id: " << stockId << " Opening Stock: " << opening;
    TransactionGuard guard;
    if (!guard.isActive())
        return false;
    const ItemStockDelegate lot = DBProducts::instance()->itemStockById(stockId);
    if (stockId <= 0 || lot.ID != stockId)
        return refuse(QStringLiteral("the lot is no longer stored"), QStringLiteral("lot %1").arg(stockId));
    qint64 oldOpening = 0;
    // A stored opening or balance that does not parse counts as 0.
    if (!Money::parseWholeQuantity(lot.OPENING_STOCK, &oldOpening))
        oldOpening = 0;
    const qint64 difference = opening - oldOpening;
    qint64 balance = 0;
    if (!Money::parseWholeQuantity(lot.BALANCE_STOCK, &balance))
        balance = 0;
    // A mismatch with the screen is only logged, and the lot's own figure is kept. For example, a
    // balance of 40 with the opening going from 10 to 15 expects 45 on screen.
    if (!balanceStock.trimmed().isEmpty() && screenBalance != balance + difference)
        log(5) << "Opening stock: the screen's balance " << screenBalance << " is not the lot's "
               << balance + difference << "; the lot's is kept";
    LotFloor floor;
    // The floor watches the lot before any write and must hold afterwards, or nothing is
    // committed. A difference of 0 skips the stored-lot move, but the stock rows are still passed
    // to UpdateAllBalanceStock, with 0 as both timestamp and row id.
    return floor.watch({stockId}) && DBProducts::instance()->updateOpeningStock(stockId, QString::number(opening))
           && (difference == 0 || DBStockTransaction::instance()->moveStoredLotBalance(stockId, difference))
           && Transaction::instance()->UpdateAllBalanceStock(0, difference, lot.ITEM_ID, stockId, 0) && floor.holds()
           && guard.commit();
}

} // namespace

bool Transaction::modifyLedgerOpening(const QString &openingCredit, const QString &openingDebit,
                                      const LedgerDelegate &ledger)
{
    const Logger::Batch logBatch;
    qint64 credit = 0;
    qint64 debit = 0;
    // Credit is parsed before debit, and either failure stops the change before the guard is
    // opened.
    return finished(checkedAmount("opening credit", openingCredit, &credit)
                        && checkedAmount("opening debit", openingDebit, &debit)
                        && changeLedgerOpening(credit, debit, ledger),
                    QStringLiteral("Opening of ledger %1").arg(ledger.ID));
}

bool Transaction::modifyStockOpening(qint64 stockId, const QString &openingStock, const QString &balanceStock,
                                     QString *refusal)
{
    const Logger::Batch logBatch;
    beginOperation();
    const bool changed = finished(changeStockOpening(stockId, openingStock, balanceStock),
                                  QStringLiteral("Opening stock of lot %1").arg(stockId));
    // The refusal text is copied only on failure and only when a destination is given.
    if (!changed && refusal)
        *refusal = refusalText();
    return changed;
}

bool Transaction::resetAllTransactions()
{
    const Logger::Batch logBatch;
    log(4) << "resetAllTransactions";
    TransactionGuard guard;
    // Every row except the openings is deleted from both transaction tables, then lot balances and
    // ledger balances are reset and a "RESET" audit record is written. Any failure skips the
    // commit.
    return finished(guard.isActive() && DBManager::deleteAllButOpening(Table::STOCK_TRANSACTIONS)
                        && DBManager::deleteAllButOpening(Table::ACCOUNT_TRANSACTIONS)
                        && DBProducts::instance()->resetBalanceStock() && DBLedger::instance()->resetLedgerBalances()
                        && DBStockTransaction::instance()->insertAuditRecord(QStringLiteral("RESET")) && guard.commit(),
                    QStringLiteral("Reset of all transactions"));
}
