#pragma once

#include <QString>
#include <QtGlobal>

#include <limits>

// Running balances follow the order of (TIMESTAMP, ID). A row that is not
// stored yet gets this ID: it comes after every stored row of its time.
constexpr qint64 NEW_ROW_ID = std::numeric_limits<qint64>::max();

// One ACCOUNT_TRANSACTIONS row: positive AMOUNT is a debit, negative a
// credit; BALANCE_AMOUNT is the ledger's balance after the row. A default
// record (ID -1) is what a look-up that finds nothing returns.
struct AccountTransactionDelegate
{
    qint64 ID = -1;
    qint64 CUSTOMER_ID = -1;
    qint64 LEDGER_ID = -1;
    // Read from LEDGERS; never stored with the row.
    QString LEDGER_NAME;
    QString LEDGER_TYPE;
    QString AMOUNT;
    QString ENTRY_NO;
    QString PARTY_NO;
    qint64 TIMESTAMP = 0;
    QString BILL_DATE;
    QString BALANCE_AMOUNT;
    QString TRANSACTION_TYPE;
    QString PAYMENT_SETTLED;
    QString REMARK;
    QString TAX_TYPE;
};

// One STOCK_TRANSACTIONS row: STOCK_COUNT is negative when stock goes out;
// BALANCE_STOCK is the item's stock over all lots after the row,
// STOCK_SPECIFIC_BALANCE_STOCK the lot's.
struct StockTransactionDelegate
{
    qint64 ID = -1;
    // Written with the row; the line reads do not return it.
    qint64 LEDGER_ID = -1;
    qint64 UNIT_ID = -1;
    qint64 ITEM_ID = -1;
    qint64 STOCK_ID = -1;
    QString ENTRY_NO;
    // The four name fields and MRP are read through joins, never stored.
    QString LEDGER_NAME;
    QString ITEM_NAME;
    QString UNIT_NAME;
    QString STOCK_COUNT;
    QString BALANCE_STOCK;
    QString PURCHASE_RATE;
    QString SALE_RATE;
    QString MRP;
    QString DISCOUNT_1;
    QString DISCOUNT_2;
    QString FREE_DISCOUNT;
    QString TRANSACTION_TYPE;
    qint64 TIMESTAMP = 0;
    QString AMOUNT;
    QString STOCK_SPECIFIC_BALANCE_STOCK;
    // The ID of the line's bill row, where a list reads it (the stock
    // ledger); 0 otherwise or when the bill row is gone.
    qint64 BILL_ID = 0;
};
