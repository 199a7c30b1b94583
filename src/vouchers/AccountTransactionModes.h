#pragma once

#include <QList>
#include <QStringList>

// What each mode of the account transaction list shows and what Enter on a
// row does. The mode numbers are the ones the openers pass.
namespace AccountTransactionModes {

enum Mode {
    // Every row of one ledger (the ledger list's Enter / F9).
    LedgerTransactions = 0,
    Payments = 1,
    Receipts = 2,
    Purchases = 3,
    AllSales = 4,
    RetailSales = 5,
    WholeSales = 6,
    // The purchase return's bill pickers: the purchases of its ledger, or of
    // every ledger.
    PurchasePickerLedgerWise = 7,
    PurchasePickerBillWise = 8,
    RetailSaleReturns = 9,
    WholeSaleReturns = 10,
    StockIssues = 11,
    StockRecipients = 12,
    PurchaseReturns = 13,
    // The sale return's bill pickers: the retail sales, the wholesale bills.
    RetailSalePicker = 14,
    WholeSalePicker = 15
};

// Where Enter on a row leads.
enum class Pick {
    // The row's document opens in its modify screen.
    Modify,
    // The purchase opens for return marking; its marked lines come back.
    PurchaseReturn,
    // The sale opens for return marking (retail or wholesale).
    RetailSaleReturn,
    WholeSaleReturn
};

struct Setup
{
    // TRANSACTION_TYPE values listed, in this order; empty: every kind.
    QStringList kinds;
    // The opener's range is applied (when both dates are given).
    bool takesRange = false;
    // The opener's ledger limits the list (when its ID is above 0).
    bool takesLedger = true;
    QList<int> hiddenColumns;
    // Modes whose "Against" column is wide: columns 0 to 7 share the width
    // 12/10/12/12/12/12/14/14 %; the others 12/14/14/16/14/14/14 % over
    // columns 0 to 6. Lists that hide no column share it
    // 10/9/17/10/10/10/10/11/11 %.
    bool againstLayout = false;
    Pick pick = Pick::Modify;
};

bool isValid(int mode);
// An unknown mode is set up as mode 0.
Setup setup(int mode);
// Percent of the header's width per column, from column 0.
QList<int> columnPercents(int mode);

} // namespace AccountTransactionModes
