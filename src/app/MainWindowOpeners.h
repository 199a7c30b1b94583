#pragma once

#include "LedgerDelegate.h"

#include <QDateTime>
#include <QString>

#include <functional>

class MainWindow;
class QWidget;

// Everything the main window opens from a menu entry, a key, a hot-key row or
// a recent row. The rows of openerTable() say how (see MainWindow.h).
enum class Opener {
    // Masters
    CompanyMaster,
    CategoryMaster,
    RackNumberMaster,
    HsnSacMaster,
    ItemMaster,
    StockOpening,
    CurrentStocks,
    LedgerMaster,
    LedgerOpening,
    LedgerAccountTransaction,
    // Documents
    Purchase,
    Sale,
    Wholesale,
    StockIssue,
    StockRecipient,
    PurchaseReturnBillWise,
    PurchaseReturnLedgerWise,
    RetailSaleReturn,
    WholeSaleReturnBillWise,
    WholeSaleReturnLedgerWise,
    // Vouchers and lists of stored documents
    VoucherPayment,
    VoucherReceipt,
    AllPayment,
    AllReceipt,
    AllPurchase,
    AllSale,
    FilteredRetailSale,
    FilteredWholeSale,
    FilteredRetailSaleReturn,
    FilteredWholeSaleReturn,
    FilteredPurchaseReturn,
    FilteredStockIssue,
    FilteredStockRecipient,
    TransactionFilter,
    // Reports
    PurchaseReport,
    SaleReport,
    ProfitLossReport,
    GrossProfitReport,
    // Tools and the shell's own screens
    Calculator,
    Notepad,
    AllNotes,
    PrintConfigure,
    ModifyCompany,
    About,
    SettingsHost,
    DealerForm,
    // The date and ledger filter popup, and the actions that open it for a
    // later screen (dateLedgerFilter)
    DateFilter,
    ModifyPurchase,
    ModifyRetailSale,
    ModifyWholesale,
    ModifyPayment,
    ModifyReceipt,
    PurchaseReportFilter,
    SaleReportFilter,
    ProfitLossReportFilter,
    GrossProfitReportFilter,
    ModifyStockIssue,
    ModifyStockRecipient,
    ModifyPurchaseReturn,
    ModifyRetailSaleReturn,
    ModifyWholeSaleReturn,
};

// What an opener hands to the screen it builds. Most screens need nothing;
// the lists and reports get the date range and ledger the date filter
// answered (null dates: unfiltered), the date filter gets whether it shows
// its ledger field and which opener its answer goes to, the settings host
// gets the user type (0 administrator, 2 user).
struct OpenerArguments
{
    QDateTime startDate;
    QDateTime endDate;
    LedgerDelegate ledger;
    bool ledgerShown = true;
    Opener then = Opener::DateFilter;
    int userType = 0;
};

// One row of the opener table.
struct OpenerRow
{
    // Builds the screen over the main window and connects its signals; the
    // main window shows it. Null while the screen is not built: the entry is
    // then present but disabled, and nothing opens.
    using Factory = std::function<QWidget *(MainWindow *window, const OpenerArguments &arguments)>;

    Opener id = Opener::DateFilter;
    // The slot (or "dateLedgerFilter <action>") as the tests' probe names
    // it.
    QString name;
    // The title openScreenByTitle knows the screen by; recorded for the recent
    // list when recordsTitle is set.
    QString title;
    bool recordsTitle = false;
    // Refuses to open when this SETTINGS switch reads exactly "FALSE".
    QString unlessFalse;
    // Shows the progress bar at 1, 2 and 4 around the building.
    bool withProgress = false;
    // A date-filter action: opens the DateFilter row's screen, whose answer
    // goes to `then`.
    bool isDateFilterAction = false;
    bool ledgerShown = true;
    Opener then = Opener::DateFilter;
    Factory open;

    OpenerRow &recording()
    {
        recordsTitle = true;
        return *this;
    }
    OpenerRow &refusedWhenFalse(const QString &featureSwitch)
    {
        unlessFalse = featureSwitch;
        return *this;
    }
    OpenerRow &showingProgress()
    {
        withProgress = true;
        return *this;
    }
    OpenerRow &opens(const Factory &factory)
    {
        open = factory;
        return *this;
    }
};

// The whole table, one row per Opener, in enum order.
const QList<OpenerRow> &openerTable();
const OpenerRow &openerRow(Opener id);
