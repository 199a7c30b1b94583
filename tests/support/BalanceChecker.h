#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtTest>

class QSqlDatabase;

// One stored value of a year file that differs from what its rows give.
struct BalanceFinding
{
    // ACCOUNT_TRANSACTIONS, STOCK_TRANSACTIONS, LEDGERS or ITEMS_STOCK.
    QString table;
    qint64 id = -1;
    QString column;
    QString expected;
    QString found;
    // Which ledger, item or lot, the row's kind, entry number and time.
    QString context;

    // "ACCOUNT_TRANSACTIONS id 12 BALANCE_AMOUNT: expected 150.00, found
    // 140.00 (ledger 1 CASH, RetailSale RS-2 at 05/06/2024 10:00)"
    QString toString() const;
};

// Recomputes, from the rows alone, every running balance of the open year
// file and every ledger total and lot balance, and lists what differs.
//
// Account rows, per ledger in (TIMESTAMP, ID) order: the balance starts at
// the ledger's OPENING_DEBIT - OPENING_CREDIT; an "Opening" row sets it to
// its own AMOUNT (which must equal that net, come before the ledger's other
// rows, and carry BALANCE_AMOUNT = AMOUNT); every other row adds its AMOUNT
// (debit positive, credit negative). Ledger totals hold the year's movements
// only, never the opening: a debit-side row adds its AMOUNT to DEBIT, a
// credit-side row adds minus its AMOUNT to CREDIT (so a purchase of 1000.00,
// stored as AMOUNT -1000.00, adds 1000.00 to CREDIT). The side follows the
// kind: sales, stock issues, purchase returns and tax rows are debits;
// purchases, sale returns and stock receipts are credits; voucher rows and
// unknown kinds go by the sign of AMOUNT. Amounts compare to the paisa.
//
// Stock rows, in (TIMESTAMP, ID) order: BALANCE_STOCK runs per item from the
// sum of its lots' OPENING_STOCK, STOCK_SPECIFIC_BALANCE_STOCK per lot from
// the lot's OPENING_STOCK, each adding STOCK_COUNT; a lot's BALANCE_STOCK
// must equal its running stock after its last row. Quantities are whole
// numbers; anything else is a finding too.
class BalanceChecker
{
public:
    // On the program's open company connection, so uncommitted writes count.
    static QList<BalanceFinding> findings();
    // On a connection of its own to the file: what was committed.
    static QList<BalanceFinding> findingsIn(const QString &databasePath);

    // One line per finding; empty when every balance is consistent.
    static QStringList check();
    static QStringList check(const QString &databasePath);

    // The lines as one message for QVERIFY2.
    static QString report(const QStringList &lines);

private:
    static QList<BalanceFinding> findingsOn(const QSqlDatabase &db);
};

// QVERIFY that the open year file's balances are consistent, naming every
// row that is not.
#define VORNDAL_VERIFY_BALANCES()                                                                                    \
    do {                                                                                                             \
        const QStringList balanceFindings = BalanceChecker::check();                                                 \
        QVERIFY2(balanceFindings.isEmpty(), qPrintable(BalanceChecker::report(balanceFindings)));                    \
    } while (false)
