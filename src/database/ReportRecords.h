#pragma once

#include "ItemRecords.h"
#include "TransactionRecords.h"

#include <QDate>
#include <QString>
#include <QtGlobal>

// One group of sale lines (a day, a day and item, or a bill), netted against
// their returns. Money is summed to the paisa; COST is negative for sales.
struct SalesProfitDelegate
{
    // The local calendar date of the group.
    QDate TRANSACTION_DATE;
    qint64 ITEM_ID = 0;
    // The earliest line of the group; ITEM_NAME, FREE_DISCOUNT and
    // LEDGER_NAME are that line's.
    qint64 TIMESTAMP = 0;
    double SALES_AMOUNT = 0;
    double COST = 0;
    double GROSS_PROFIT = 0;
    QString ITEM_NAME;
    // The net quantity: negative when more was sold than returned.
    QString STOCK_COUNT;
    QString FREE_DISCOUNT;
    // The free pieces given in the group: its sales' free quantities less
    // its returns'.
    qint64 FREE_QUANTITY = 0;
    // Only for bills: the bill's number, kind and ledger, by which its bill
    // row is found when it is opened (DBStockTransaction::billIdOf).
    QString ENTRY_NO;
    QString TRANSACTION_TYPE;
    qint64 LEDGER_ID = 0;
    QString LEDGER_NAME;
};

// One stock line read together with its bill and its item. Columns that the
// three share (ID, ENTRY_NO, TIMESTAMP, AMOUNT, ...) are the stock line's in
// all three parts.
struct StockReportDelegate
{
    StockReportDelegate() = default;
    StockReportDelegate(const AccountTransactionDelegate &accountRow, const StockTransactionDelegate &stockRow,
                        const ItemDelegate &itemRecord)
        : account(accountRow)
        , stock(stockRow)
        , item(itemRecord)
    {
    }

    AccountTransactionDelegate account;
    StockTransactionDelegate stock;
    ItemDelegate item;
};

// One stock line as the purchase and sale reports list it, as stored: its
// time, bill, kind, item and the item's company, the line's ledger, pieces,
// first discount and amount.
struct StockReportLine
{
    qint64 ID = 0;
    qint64 TIMESTAMP = 0;
    QString ENTRY_NO;
    QString TRANSACTION_TYPE;
    QString ITEM_NAME;
    QString COMPANY_NAME;
    QString LEDGER_NAME;
    QString STOCK_COUNT;
    QString DISCOUNT_1;
    QString AMOUNT;
    // The ID of the line's bill row; 0 when it is gone or was not read.
    qint64 BILL_ID = 0;
};

// A report line as held before it is shown: its ID, and its amount in
// paise with what the report's total needs to know of its kind.
struct StockReportKey
{
    qint64 ID = 0;
    qint64 AMOUNT_PAISE = 0;
    bool PURCHASE_RETURN = false;
};
