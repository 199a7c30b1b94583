#pragma once

#include "DBLedger.h"
#include "DatabaseProbe.h"
#include "Fixtures.h"
#include "Money.h"
#include "TestSupport.h"

#include <QtTest>

// Shared by the posting tests: times in June 2024 of the year file
// 01042024-31032025, and the rows written, read back through a connection
// of their own.
namespace PostingTest {

inline qint64 at(int day, int hour = 10, int minute = 0)
{
    return TestSupport::indiaTime(2024, 6, day, hour, minute).toMSecsSinceEpoch();
}

inline QList<QVariantList> accountRows(const QString &path, const QString &where = QStringLiteral("ID > 1"))
{
    return DatabaseProbe::rows(path, QStringLiteral("SELECT LEDGER_ID, CUSTOMER_ID, LEDGER_TYPE, AMOUNT, ENTRY_NO, "
                                                    "PARTY_NO, BILL_DATE, TIMESTAMP, BALANCE_AMOUNT, "
                                                    "TRANSACTION_TYPE, PAYMENT_SETTLED, REMARK, TAX_TYPE FROM "
                                                    "ACCOUNT_TRANSACTIONS WHERE %1 ORDER BY ID")
                                         .arg(where));
}

// LEDGER_ID, UNIT_ID, ITEM_ID, STOCK_ID, STOCK_COUNT, BALANCE_STOCK,
// STOCK_SPECIFIC_BALANCE_STOCK, PURCHASE_RATE, SALE_RATE, DISCOUNT_1,
// DISCOUNT_2, FREE_DISCOUNT, ENTRY_NO, TRANSACTION_TYPE, TIMESTAMP, AMOUNT.
inline QList<QVariantList> stockRows(const QString &path, const QString &where = QStringLiteral("1"))
{
    return DatabaseProbe::rows(path, QStringLiteral("SELECT LEDGER_ID, UNIT_ID, ITEM_ID, STOCK_ID, STOCK_COUNT, "
                                                    "BALANCE_STOCK, STOCK_SPECIFIC_BALANCE_STOCK, PURCHASE_RATE, "
                                                    "SALE_RATE, DISCOUNT_1, DISCOUNT_2, FREE_DISCOUNT, ENTRY_NO, "
                                                    "TRANSACTION_TYPE, TIMESTAMP, AMOUNT FROM STOCK_TRANSACTIONS "
                                                    "WHERE %1 ORDER BY ID")
                                         .arg(where));
}

// DEBIT, CREDIT of a ledger as stored.
inline QVariantList totals(const QString &path, qint64 ledgerId)
{
    return DatabaseProbe::rows(path, QStringLiteral("SELECT DEBIT, CREDIT FROM LEDGERS WHERE ID = %1").arg(ledgerId))
        .value(0);
}

inline QString lotBalance(const QString &path, qint64 stockId)
{
    return DatabaseProbe::value(path, QStringLiteral("SELECT BALANCE_STOCK FROM ITEMS_STOCK WHERE ID = %1").arg(stockId))
        .toString();
}

inline int count(const QString &path, const QString &table)
{
    return DatabaseProbe::value(path, QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt();
}

// The amounts of a voucher side as the screens hand them over.
inline QStringList amountTexts(const QList<double> &amounts)
{
    QStringList texts;
    for (double amount : amounts)
        texts << Money::toStored(amount);
    return texts;
}

// The ledger as a screen holds it, read afresh.
inline LedgerDelegate ledger(qint64 id)
{
    return DBLedger::instance()->ledgerById(id);
}

} // namespace PostingTest

#define VERIFY_BALANCES_CONSISTENT(path)                                                                              \
    do {                                                                                                              \
        const QStringList balanceErrors = Fixtures::runningBalanceErrors(path);                                       \
        QVERIFY2(balanceErrors.isEmpty(), qPrintable(balanceErrors.join(QLatin1Char('\n'))));                         \
    } while (false)
