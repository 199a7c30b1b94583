#include "AccountTransactionModes.h"

#include "AccountTransactionModel.h"
#include "Constants.h"

namespace AccountTransactionModes {

namespace {

using M = AccountTransactionModel;

const QList<int> LEDGER_AND_DUE_HIDDEN = {M::LedgerColumn, M::AmountDueColumn};
const QList<int> DUE_HIDDEN = {M::AmountDueColumn};
const QList<int> AGAINST_AND_DUE_HIDDEN = {M::AgainstColumn, M::AmountDueColumn};

Setup listOf(const QStringList &kinds, const QList<int> &hidden, bool againstLayout)
{
    Setup s;
    s.kinds = kinds;
    s.takesRange = true;
    s.hiddenColumns = hidden;
    s.againstLayout = againstLayout;
    return s;
}

Setup pickerOf(const QString &kind, Pick pick, bool takesLedger)
{
    Setup s;
    s.kinds = QStringList{kind};
    s.takesLedger = takesLedger;
    s.pick = pick;
    return s;
}

Setup salePickerOf(const QString &kind, Pick pick)
{
    Setup s = pickerOf(kind, pick, true);
    s.hiddenColumns = DUE_HIDDEN;
    s.againstLayout = true;
    return s;
}

} // namespace

bool isValid(int mode)
{
    return mode >= LedgerTransactions && mode <= WholeSalePicker;
}

Setup setup(int mode)
{
    using namespace TransactionType;
    switch (mode) {
    case Payments: return listOf({PAYMENT}, DUE_HIDDEN, true);
    case Receipts: return listOf({RECEIPT}, DUE_HIDDEN, true);
    case Purchases: return listOf({PURCHASE, PURCHASE_RETURN}, DUE_HIDDEN, true);
    case AllSales:
        return listOf({RETAIL_SALE, WHOLE_SALE, WHOLE_SALE_RETURN, RETAIL_SALE_RETURN}, AGAINST_AND_DUE_HIDDEN, false);
    case RetailSales: return listOf({RETAIL_SALE}, AGAINST_AND_DUE_HIDDEN, false);
    case WholeSales: return listOf({WHOLE_SALE}, AGAINST_AND_DUE_HIDDEN, false);
    case PurchasePickerLedgerWise: return pickerOf(PURCHASE, Pick::PurchaseReturn, true);
    case PurchasePickerBillWise: return pickerOf(PURCHASE, Pick::PurchaseReturn, false);
    case RetailSaleReturns: return listOf({RETAIL_SALE_RETURN}, DUE_HIDDEN, true);
    case WholeSaleReturns: return listOf({WHOLE_SALE_RETURN}, DUE_HIDDEN, true);
    // Stock issues and receipts go to ledgers of several groups: the list
    // holds every ledger's unless the opener names one.
    case StockIssues: return listOf({STOCK_ISSUE}, {}, false);
    case StockRecipients: return listOf({STOCK_RECIPIENT}, {}, false);
    case PurchaseReturns: return listOf({PURCHASE_RETURN}, DUE_HIDDEN, true);
    // The sale pickers take the sale-return lists' columns: without the
    // amount due, the rest fits the width.
    case RetailSalePicker: return salePickerOf(RETAIL_SALE, Pick::RetailSaleReturn);
    case WholeSalePicker: return salePickerOf(WHOLE_SALE, Pick::WholeSaleReturn);
    default: {
        Setup s;
        s.hiddenColumns = LEDGER_AND_DUE_HIDDEN;
        return s;
    }
    }
}

QList<int> columnPercents(int mode)
{
    const Setup s = setup(mode);
    // Lists that show every column (the purchase pickers and the stock lists)
    // get a layout of their own: the two below name only seven or eight
    // columns and would push Balance and Amount Due behind a scroll bar. The
    // ledger's name keeps the widest share.
    if (s.hiddenColumns.isEmpty())
        return {10, 9, 17, 10, 10, 10, 10, 11, 11};
    if (s.againstLayout)
        return {12, 10, 12, 12, 12, 12, 14, 14};
    return {12, 14, 14, 16, 14, 14, 14};
}

} // namespace AccountTransactionModes
