/*
 * Holds the table of every screen the window can open, and openScreen, the routine that opens
 * them. buildTable lists one OpenerRow per Opener in enum order, and openerTable checks that order
 * once so openerRow can index by the enum value. openScreen reports the row to the test probe and
 * refuses rows that have no factory or whose switch reads false. It turns a date-filter action
 * into the DateFilter screen carrying its target, builds through factoryOf (a test override first,
 * else the row's factory), shows the result and records its title for the recent list. The show
 * slots are thin wrappers, and registerScreenOpeners gives ScreenOpeners the openers that screens
 * of other folders call by name.
 */
#include "MainWindow.h"

#include "AboutDialog.h"
#include "AccountTransactionScreeen.h"
#include "BillPickers.h"
#include "Calculator.h"
#include "CategoryMasterWindow.h"
#include "CompanyCreation.h"
#include "CompanyMasterWindow.h"
#include "ConfigureScreen.h"
#include "Constants.h"
#include "DateFilter.h"
#include "GrossProfitReportScreen.h"
#include "HsnSacSelect.h"
#include "ItemOpenerNames.h"
#include "LedgerMaster.h"
#include "NewDealerScreen.h"
#include "NoteList.h"
#include "Notepad.h"
#include "ProfitLossReportScreen.h"
#include "RackNumberMasterWindow.h"
#include "ProductMaster.h"
#include "PurchaseProduct.h"
#include "PurchaseReturnEntry.h"
#include "ReportScreen.h"
#include "SaleProduct.h"
#include "SaleReturnEntry.h"
#include "ScreenOpeners.h"
#include "SettingsAccess.h"
#include "SettingsWidget.h"
#include "StockIssue.h"
#include "StockRecipient.h"
#include "StockTransactionScreen.h"
#include "TransactionFilterPopup.h"
#include "VoucherPayment.h"
#include "VoucherReceipt.h"

#include <QProgressBar>

namespace {

// A row with no factory, no switch and no recording; the chained calls in buildTable add those. A
// row left without a title is never recorded, and openScreenByTitle cannot reach it.
OpenerRow screen(Opener id, const char *slotName, const QString &title = QString())
{
    OpenerRow row;
    row.id = id;
    row.name = QString::fromLatin1(slotName);
    row.title = title;
    return row;
}

// The name becomes the slot name, a space and the action, for example "dateLedgerFilter
// modifyPurchase", and dateLedgerFilter finds the row by that suffix. The row records its own
// title when the filter shows; then names the row that the filter's answer opens.
OpenerRow dateFilterAction(Opener id, const char *actionName, const QString &title, bool ledgerShown, Opener then)
{
    OpenerRow row = screen(id, "dateLedgerFilter", title);
    row.name += QLatin1Char(' ') + QString::fromLatin1(actionName);
    row.recordsTitle = true;
    row.isDateFilterAction = true;
    row.ledgerShown = ledgerShown;
    row.then = then;
    return row;
}

// The item list in one of its own-screen modes (item details, stock
// openings, current stocks), over the window.
OpenerRow::Factory itemList(ProductMaster::Mode mode)
{
    // Every mode builds the same list class, and the arguments are ignored.
    return [mode](MainWindow *window, const OpenerArguments &) -> QWidget * { return new ProductMaster(mode, window); };
}

// A new sale return in its mode (retail, bill-wise or ledger-wise
// wholesale), over the window.
OpenerRow::Factory saleReturn(SaleReturnEntry::Mode mode)
{
    // The arguments are ignored; the mode alone chooses which return is entered.
    return [mode](MainWindow *window, const OpenerArguments &) -> QWidget * {
        return new SaleReturnEntry(mode, window);
    };
}

// The account transaction list of a mode over the window: the date filter's
// range and ledger, or without dates the whole list (the ledger not read).
OpenerRow::Factory transactionList(AccountTransactionModes::Mode mode)
{
    // Either null date gives the whole list with an empty ledger, even if a ledger was passed.
    // Example: Ctrl+M calls showAllPayment() with its default null dates, so the whole payment
    // list opens. The date filter's answer carries both dates and opens the ranged list for its
    // ledger.
    return [mode](MainWindow *window, const OpenerArguments &arguments) -> QWidget * {
        if (arguments.startDate.isNull() || arguments.endDate.isNull())
            return new AccountTransactionScreeen(mode, LedgerDelegate(), window);
        return new AccountTransactionScreeen(mode, arguments.ledger, arguments.startDate, arguments.endDate, window);
    };
}

// A voucher against the bill handed over, shown over the screen that
// saved the bill; nothing without a bill.
template<typename Voucher>
QWidget *openVoucherForBill(QWidget *parent, const std::any &argument)
{
    // When argumentAs gives null, nothing is built and null is returned.
    const auto *bill = ScreenOpeners::argumentAs<AccountTransactionDelegate>(argument);
    if (!bill)
        return nullptr;
    auto *voucher = new Voucher(*bill, parent);
    voucher->show();
    return voucher;
}

// Names for the ledgerShown argument of dateFilterAction.
const bool LEDGER_SHOWN = true;
const bool LEDGER_HIDDEN = false;

// One row per Opener, in enum order. A screen not built yet has no .opens().
QList<OpenerRow> buildTable()
{
    using namespace ScreenTitle;
    // Row i must carry the Opener whose value is i, or openerTable stops the program. Add a new
    // row at the position of its enum value.
    return {
        // The masters open as lists (not pickers): Enter on a row modifies it.
        screen(Opener::CompanyMaster, "showCompanyMaster", COMPANY_MASTER)
            .recording()
            .opens([](MainWindow *window, const OpenerArguments &) -> QWidget * {
                return new CompanyMasterWindow(false, window);
            }),
        screen(Opener::CategoryMaster, "showCategoryMaster", CATEGORY_MASTER)
            .recording()
            .opens([](MainWindow *window, const OpenerArguments &) -> QWidget * {
                return new CategoryMasterWindow(false, window);
            }),
        screen(Opener::RackNumberMaster, "showRackNumberMaster", RACK_NUMBER_MASTER)
            .recording()
            .opens([](MainWindow *window, const OpenerArguments &) -> QWidget * {
                return new RackNumberMasterWindow(false, window);
            }),
        screen(Opener::HsnSacMaster, "showHSNSACMaster", HSN_SAC_MASTER)
            .recording()
            .refusedWhenFalse(SettingKey::ENABLE_HSN)
            .opens([](MainWindow *window, const OpenerArguments &) -> QWidget * {
                // openScreen refuses this row while the HSN switch reads false. The Ctrl+H binding
                // names no switch, so for that key this row's check is the only one.
                return new HsnSacSelect(false, window);
            }),
        screen(Opener::ItemMaster, "showItemMaster", ITEM_MASTER)
            .recording()
            .opens(itemList(ProductMaster::ItemDetails)),
        screen(Opener::StockOpening, "showStockOpening", STOCK_OPENINGS)
            .recording()
            .opens(itemList(ProductMaster::ItemOpening)),
        screen(Opener::CurrentStocks, "showCurrentStocks", CURRENT_STOCKS)
            .recording()
            .opens(itemList(ProductMaster::CurrentStocks)),
        screen(Opener::LedgerMaster, "showLedgerMaster", LEDGER_MASTER)
            .recording()
            .opens([](MainWindow *window, const OpenerArguments &) -> QWidget * {
                // One class serves three rows in different modes: master, openings and the
                // per-ledger transactions.
                return new LedgerMaster(LedgerMaster::Master, window);
            }),
        screen(Opener::LedgerOpening, "showLedgerOpening", LEDGER_OPENINGS)
            .recording()
            .opens([](MainWindow *window, const OpenerArguments &) -> QWidget * {
                return new LedgerMaster(LedgerMaster::Openings, window);
            }),
        // Enter on a ledger asks ScreenOpeners for its account transactions
        // (OpenerName::LEDGER_TRANSACTIONS, registered below).
        screen(Opener::LedgerAccountTransaction, "showLedgerAccountTransaction", ALL_LEDGERS)
            .recording()
            .opens([](MainWindow *window, const OpenerArguments &) -> QWidget * {
                return new LedgerMaster(LedgerMaster::Transactions, window);
            }),

        screen(Opener::Purchase, "showPurchase", NEW_PURCHASE)
            .recording()
            .opens([](MainWindow *window, const OpenerArguments &) -> QWidget * {
                // Neither this row nor the F4 and F5 bindings name a switch, so only a missing
                // factory stops a purchase.
                return new PurchaseProduct(PurchaseProduct::NewPurchase, window);
            }),
        screen(Opener::Sale, "showSale", NEW_SALE_RETAIL)
            .recording()
            .refusedWhenFalse(SettingKey::ENABLE_RATAIL_SALE)
            .opens([](MainWindow *window, const OpenerArguments &) -> QWidget * {
                // F2 checks this switch in the key map as well. Return and Enter do not, so for
                // them this row's check is the only one.
                return new SaleProduct(SaleProduct::RetailSale, window);
            }),
        screen(Opener::Wholesale, "showWholesale", NEW_SALE_WHOLESALE)
            .recording()
            .refusedWhenFalse(SettingKey::ENABLE_WHOLESALE)
            .opens([](MainWindow *window, const OpenerArguments &) -> QWidget * {
                // Ctrl+W checks the same wholesale switch in the key map before this row checks it
                // again.
                return new SaleProduct(SaleProduct::WholeSale, window);
            }),
        screen(Opener::StockIssue, "showStockIssue", NEW_ISSUE)
            .recording()
            .refusedWhenFalse(SettingKey::ENABLE_STOCK_ISSUE)
            .opens([](MainWindow *window, const OpenerArguments &) -> QWidget * {
                return new StockIssue(StockIssue::NewEntry, window);
            }),
        screen(Opener::StockRecipient, "showStockRecipient", NEW_RECIPIENT)
            .recording()
            .refusedWhenFalse(SettingKey::ENABLE_STOCK_RECIPIENT)
            .opens([](MainWindow *window, const OpenerArguments &) -> QWidget * {
                return new StockRecipient(StockRecipient::NewEntry, window);
            }),
        screen(Opener::PurchaseReturnBillWise, "showPurchaseReturnBillWise", BILL_WISE_PURCHASE_RETURN)
            .recording()
            .opens([](MainWindow *window, const OpenerArguments &) -> QWidget * {
                return new PurchaseReturnEntry(PurchaseReturnEntry::BillWise, window);
            }),
        screen(Opener::PurchaseReturnLedgerWise, "showPurchaseReturnLedgerWise", LEDGER_WISE_PURCHASE_RETURN)
            .recording()
            .opens([](MainWindow *window, const OpenerArguments &) -> QWidget * {
                return new PurchaseReturnEntry(PurchaseReturnEntry::LedgerWise, window);
            }),
        screen(Opener::RetailSaleReturn, "showRetailSaleReturn", RETAIL_SALE_RETURN)
            .recording()
            .refusedWhenFalse(SettingKey::ENABLE_RETAILSALE_RETURN)
            .opens(saleReturn(SaleReturnEntry::RetailReturn)),
        screen(Opener::WholeSaleReturnBillWise, "showWholeSaleReturnBillWise", BILL_WISE_WHOLE_SALE_RETURN)
            .recording()
            .refusedWhenFalse(SettingKey::ENABLE_WHOLESALE_RETURN)
            .opens(saleReturn(SaleReturnEntry::BillWiseReturn)),
        screen(Opener::WholeSaleReturnLedgerWise, "showWholeSaleReturnLedgerWise", LEDGER_WISE_WHOLE_SALE_RETURN)
            .recording()
            .refusedWhenFalse(SettingKey::ENABLE_WHOLESALE_RETURN)
            .opens(saleReturn(SaleReturnEntry::LedgerWiseReturn)),

        screen(Opener::VoucherPayment, "showVoucherPayment", NEW_PAYMENT)
            .recording()
            .refusedWhenFalse(SettingKey::ENABLE_PAYMENT)
            .opens([](MainWindow *window, const OpenerArguments &) -> QWidget * { return new VoucherPayment(window); }),
        screen(Opener::VoucherReceipt, "showVoucherReceipt", NEW_RECEIPT)
            .recording()
            .refusedWhenFalse(SettingKey::ENABLE_RECEIPT)
            .opens([](MainWindow *window, const OpenerArguments &) -> QWidget * { return new VoucherReceipt(window); }),
        // Null dates: the unfiltered list (Books menu, hot keys); else the
        // list of the date filter's range and ledger.
        screen(Opener::AllPayment, "showAllPayment", ALL_PAYMENT)
            .recording()
            .opens(transactionList(AccountTransactionModes::Payments)),
        screen(Opener::AllReceipt, "showAllReceipt", ALL_RECEIPT)
            .recording()
            .opens(transactionList(AccountTransactionModes::Receipts)),
        screen(Opener::AllPurchase, "showAllPurchase", ALL_PURCHASE)
            .recording()
            .opens(transactionList(AccountTransactionModes::Purchases)),
        screen(Opener::AllSale, "showAllSale", ALL_SALE)
            .recording()
            .opens([](MainWindow *window, const OpenerArguments &) -> QWidget * {
                // Always the whole sale list: unlike AllPayment, AllReceipt and AllPurchase, this
                // row ignores any dates, so showAllSale takes no arguments.
                return new AccountTransactionScreeen(AccountTransactionModes::AllSales, LedgerDelegate(), window);
            }),
        screen(Opener::FilteredRetailSale, "showFilteredRetailSale")
            .opens(transactionList(AccountTransactionModes::RetailSales)),
        screen(Opener::FilteredWholeSale, "showFilteredWholeSale")
            .opens(transactionList(AccountTransactionModes::WholeSales)),
        screen(Opener::FilteredRetailSaleReturn, "showFilteredRetailSaleReturn")
            .opens(transactionList(AccountTransactionModes::RetailSaleReturns)),
        screen(Opener::FilteredWholeSaleReturn, "showFilteredWholeSaleReturn")
            .opens(transactionList(AccountTransactionModes::WholeSaleReturns)),
        screen(Opener::FilteredPurchaseReturn, "showFilteredPurchaseReturn")
            .opens(transactionList(AccountTransactionModes::PurchaseReturns)),
        // A list below without .opens(transactionList(...)) gets it once its
        // documents can be modified.
        // Stock issues and receipts go to ledgers of several groups: their
        // lists take no ledger filter.
        screen(Opener::FilteredStockIssue, "showFilteredStockIssue")
            .opens(transactionList(AccountTransactionModes::StockIssues)),
        screen(Opener::FilteredStockRecipient, "showFilteredStockRecipient")
            .opens(transactionList(AccountTransactionModes::StockRecipients)),
        screen(Opener::TransactionFilter, "showTransactionFilter")
            .opens([](MainWindow *window, const OpenerArguments &) -> QWidget * {
                // The login state is passed once, when the popup is built.
                auto *popup = new TransactionFilterPopup(window);
                popup->setOperatorLoggedIn(window->isLoggedIn());
                return popup;
            }),

        // The reports of the date filter's range; the ledger is not used.
        screen(Opener::PurchaseReport, "showPurchaseReport")
            .opens([](MainWindow *window, const OpenerArguments &a) -> QWidget * {
                // Built from the arguments as given. Unlike transactionList, there is no fallback
                // for null dates, so this row relies on the date filter's range.
                return new ReportScreen(ReportScreen::PurchaseMode, a.ledger, a.startDate, a.endDate, window);
            }),
        screen(Opener::SaleReport, "showSaleReport")
            .opens([](MainWindow *window, const OpenerArguments &a) -> QWidget * {
                return new ReportScreen(ReportScreen::SaleMode, a.ledger, a.startDate, a.endDate, window);
            }),
        screen(Opener::ProfitLossReport, "showProfitLossReport")
            .opens([](MainWindow *window, const OpenerArguments &a) -> QWidget * {
                // The answer's ledger is dropped; only the range reaches this screen.
                return new ProfitLossReportScreen(a.startDate, a.endDate, window);
            }),
        screen(Opener::GrossProfitReport, "showGrossProfitReport")
            .opens([](MainWindow *window, const OpenerArguments &a) -> QWidget * {
                return new GrossProfitReportScreen(a.startDate, a.endDate, window);
            }),

        screen(Opener::Calculator, "showCalculator").opens([](MainWindow *window, const OpenerArguments &) -> QWidget * {
            // Tools have no title, so they never enter the recent list and cannot be opened by
            // title.
            return new Calculator(window);
        }),
        screen(Opener::Notepad, "showNotepad").opens([](MainWindow *window, const OpenerArguments &) -> QWidget * {
            return new Notepad(window);
        }),
        screen(Opener::AllNotes, "showAllNotes").opens([](MainWindow *window, const OpenerArguments &) -> QWidget * {
            return new NoteList(window);
        }),
        screen(Opener::PrintConfigure, "showPrintConfigure")
            .showingProgress()
            .opens([](MainWindow *window, const OpenerArguments &) -> QWidget * { return new ConfigureScreen(window); }),
        screen(Opener::ModifyCompany, "showModifyCompany").opens([](MainWindow *window, const OpenerArguments &) -> QWidget * {
            // The form's signal reaches slotCompanyInfoAdded on this window. Qt removes the
            // connection when either object is destroyed.
            auto *form = new CompanyCreation(1, window);
            QObject::connect(form, &CompanyCreation::signalCompanyInfoAdded, window, &MainWindow::slotCompanyInfoAdded);
            return form;
        }),
        screen(Opener::About, "showAbout", ABOUT).opens([](MainWindow *window, const OpenerArguments &) -> QWidget * {
            // Has a title, so openScreenByTitle can reach it, but the row is not marked
            // .recording().
            return new AboutDialog(window);
        }),
        screen(Opener::SettingsHost, "SettingsWidget", SETTINGS)
            .opens([](MainWindow *window, const OpenerArguments &arguments) -> QWidget * {
                // userType comes from the arguments; a call that does not set it passes
                // OpenerArguments' default.
                auto *settings = new SettingsWidget(window, arguments.userType);
                // A settings change runs updateUiSensitivities on the window.
                QObject::connect(settings, &SettingsWidget::signalSettingsChanged, window,
                                 &MainWindow::updateUiSensitivities);
                // Queued: the restore replaces the year file once the settings
                // window's Apply has returned.
                QObject::connect(settings, &SettingsWidget::signalBackupRestoreTrigger, window,
                                 &MainWindow::slotBackupRestoreTriggered, Qt::QueuedConnection);
                return settings;
            }),
        screen(Opener::DealerForm, "NewDealerScreen")
            .opens([](MainWindow *window, const OpenerArguments &) -> QWidget * {
                // A saved dealer reaches slotDealerInfoAdded on the window.
                auto *form = new NewDealerScreen(window);
                QObject::connect(form, &NewDealerScreen::signalDealerInfoAdded, window,
                                 &MainWindow::slotDealerInfoAdded);
                return form;
            }),

        // Shows its ledger field when arguments.ledgerShown; its answer goes to
        // window->openScreen(arguments.then, {start, end, ledger}).
        screen(Opener::DateFilter, "DateFilter")
            .opens([](MainWindow *window, const OpenerArguments &arguments) -> QWidget * {
                // The filter only collects the range. The target is opened through openScreen
                // again, so the target row's own factory and switch checks apply to the answer.
                auto *filter = new DateFilter(window);
                filter->setLedgerVisible(arguments.ledgerShown);
                // Copied before the connect, because arguments refers to openScreen's local copy,
                // which is gone by the time the filter answers.
                const Opener then = arguments.then;
                QObject::connect(filter, &DateFilter::signalFilterAdded, window,
                                 [window, then](const QDateTime &start, const QDateTime &end,
                                                const LedgerDelegate &ledger) {
                                     // Only the range and the ledger are passed on; the target
                                     // reads them like any caller's arguments.
                                     OpenerArguments answer;
                                     answer.startDate = start;
                                     answer.endDate = end;
                                     answer.ledger = ledger;
                                     // window is the connection's context, so the lambda is
                                     // disconnected once the window is destroyed.
                                     window->openScreen(then, answer);
                                 });
                return filter;
            }),
        dateFilterAction(Opener::ModifyPurchase, "modifyPurchase", MODIFY_PURCHASE, LEDGER_SHOWN, Opener::AllPurchase),
        dateFilterAction(Opener::ModifyRetailSale, "modifyRetailSale", MODIFY_SALE_RETAIL, LEDGER_SHOWN,
                         Opener::FilteredRetailSale),
        dateFilterAction(Opener::ModifyWholesale, "modifyWholesale", MODIFY_SALE_WHOLESALE, LEDGER_SHOWN,
                         Opener::FilteredWholeSale),
        dateFilterAction(Opener::ModifyPayment, "modifyPayment", MODIFY_PAYMENT, LEDGER_SHOWN, Opener::AllPayment),
        dateFilterAction(Opener::ModifyReceipt, "modifyReceipt", MODIFY_RECEIPT, LEDGER_SHOWN, Opener::AllReceipt),
        dateFilterAction(Opener::PurchaseReportFilter, "purchaseReport", PURCHASE_REPORT, LEDGER_HIDDEN,
                         Opener::PurchaseReport),
        dateFilterAction(Opener::SaleReportFilter, "saleReport", SALE_REPORT, LEDGER_HIDDEN, Opener::SaleReport),
        dateFilterAction(Opener::ProfitLossReportFilter, "profitAndLossReport", PROFIT_LOSS_REPORT, LEDGER_HIDDEN,
                         Opener::ProfitLossReport),
        dateFilterAction(Opener::GrossProfitReportFilter, "grossProfitReport", GROSS_PROFIT_REPORT, LEDGER_HIDDEN,
                         Opener::GrossProfitReport),
        dateFilterAction(Opener::ModifyStockIssue, "modifyStockIssue", MODIFY_ISSUE, LEDGER_HIDDEN,
                         Opener::FilteredStockIssue),
        dateFilterAction(Opener::ModifyStockRecipient, "modifyStockRecipient", MODIFY_RECIPIENT, LEDGER_HIDDEN,
                         Opener::FilteredStockRecipient),
        dateFilterAction(Opener::ModifyPurchaseReturn, "modifyPurchaseReturn", MODIFY_PURCHASE_RETURN, LEDGER_SHOWN,
                         Opener::FilteredPurchaseReturn),
        dateFilterAction(Opener::ModifyRetailSaleReturn, "modifyRetailSaleReturn", MODIFY_SALE_RETURN_RETAIL,
                         LEDGER_SHOWN, Opener::FilteredRetailSaleReturn),
        dateFilterAction(Opener::ModifyWholeSaleReturn, "modifyWholeSaleReturn", MODIFY_SALE_RETURN_WHOLESALE,
                         LEDGER_SHOWN, Opener::FilteredWholeSaleReturn),
    };
}

} // namespace

// Built and checked on the first call only. Example: if Sale's row sat before Purchase's, row 10
// would carry Sale's id 11, and qFatal would stop the program on that first call rather than let
// openerRow return the wrong row.
const QList<OpenerRow> &openerTable()
{
    static const QList<OpenerRow> table = [] {
        QList<OpenerRow> rows = buildTable();
        for (int i = 0; i < rows.size(); ++i) {
            if (static_cast<int>(rows.at(i).id) != i)
                qFatal("The opener table is out of the order of its ids at row %d", i);
        }
        return rows;
    }();
    return table;
}

// Indexes the table by the enum value, which openerTable's order check makes the row of that id.
const OpenerRow &openerRow(Opener id)
{
    return openerTable().at(static_cast<int>(id));
}

void MainWindow::registerScreenOpeners()
{
    // Screens of the lower folders that open a screen of another folder ask
    // ScreenOpeners by name (OpenerName in ScreenOpeners.h); each such opener
    // is registered here once its screen is built.
    ScreenOpeners::registerOpener(OpenerName::LEDGER_TRANSACTIONS,
                                  [](QWidget *parent, const std::any &argument) -> QWidget * {
                                      // A ledger ID below zero opens nothing; zero is accepted
                                      // here, while the stock opener below refuses it.
                                      const LedgerDelegate *ledger = ScreenOpeners::argumentAs<LedgerDelegate>(argument);
                                      if (!ledger || ledger->ID < 0)
                                          return nullptr;
                                      auto *list = new AccountTransactionScreeen(
                                          AccountTransactionModes::LedgerTransactions, *ledger, parent);
                                      // Shown here because these openers are not reached through
                                      // openScreen, which is what shows a factory's screen.
                                      list->show();
                                      return list;
                                  });

    // The lists the returns pick their bills from.
    ScreenOpeners::registerOpener(OpenerName::PURCHASE_BILL_PICKER, BillPickers::openPurchases);
    ScreenOpeners::registerOpener(OpenerName::SALE_BILL_PICKER, BillPickers::openSales);

    // The item list's Enter / F7 (OpenerName::STOCK_TRANSACTIONS): the
    // item's stock ledger over the list that asked.
    ScreenOpeners::registerOpener(OpenerName::STOCK_TRANSACTIONS,
                                  [](QWidget *parent, const std::any &argument) -> QWidget * {
                                      const ItemDelegate *item = ScreenOpeners::argumentAs<ItemDelegate>(argument);
                                      // An item ID of zero or below, or an argument that is not an
                                      // item, opens nothing.
                                      if (!item || item->ID <= 0)
                                          return nullptr;
                                      auto *ledger = new StockTransactionScreen(*item, parent);
                                      ledger->show();
                                      return ledger;
                                  });

    // The vouchers against a bill just saved. The bill's own screen asks
    // whatever the payment and receipt menu switches say: settling the bill
    // it has just saved is part of that screen's save.
    ScreenOpeners::registerOpener(OpenerName::RECEIPT_FOR_BILL,
                                  [](QWidget *parent, const std::any &argument) -> QWidget * {
                                      return openVoucherForBill<VoucherReceipt>(parent, argument);
                                  });
    ScreenOpeners::registerOpener(OpenerName::PAYMENT_FOR_BILL,
                                  [](QWidget *parent, const std::any &argument) -> QWidget * {
                                      return openVoucherForBill<VoucherPayment>(parent, argument);
                                  });
}

// An empty probe silences it, because probe() checks before calling.
void MainWindow::setOpenerProbe(const OpenerProbe &newProbe)
{
    openerProbe = newProbe;
}

void MainWindow::setScreenFactory(Opener id, const OpenerRow::Factory &factory)
{
    factoryOverrides.insert(id, factory);
    refreshEntryStates();
}

// An override, even an empty one, hides the row's own factory.
const OpenerRow::Factory &MainWindow::factoryOf(Opener id) const
{
    const auto found = factoryOverrides.constFind(id);
    return found != factoryOverrides.constEnd() ? found.value() : openerRow(id).open;
}

// A date-filter action is enabled only when both the DateFilter row and its target can build.
// Example: ModifyStockIssue needs DateFilter and FilteredStockIssue.
bool MainWindow::isEntryEnabled(Opener id) const
{
    const OpenerRow &row = openerRow(id);
    if (row.isDateFilterAction)
        return factoryOf(Opener::DateFilter) && factoryOf(row.then);
    return bool(factoryOf(id));
}

void MainWindow::probe(const QString &name) const
{
    if (openerProbe)
        openerProbe(name);
}

// The probe hears the name first, so tests see disabled rows too; only then do the factory and
// switch checks refuse with null.
QWidget *MainWindow::openScreen(Opener id, const OpenerArguments &arguments)
{
    const OpenerRow &row = openerRow(id);
    probe(row.name);
    if (!isEntryEnabled(id))
        return nullptr;
    // Only the exact false text refuses. An unset switch or any other value lets the screen open.
    if (!row.unlessFalse.isEmpty()
        && getSetting(row.unlessFalse, SettingKey::SETTINGS).toString() == Flag::FALSE_TEXT)
        return nullptr;

    OpenerArguments given = arguments;
    Opener building = id;
    // A date-filter action builds the DateFilter screen instead, and the row's own ledgerShown and
    // then replace whatever the caller passed.
    if (row.isDateFilterAction) {
        given.ledgerShown = row.ledgerShown;
        given.then = row.then;
        building = Opener::DateFilter;
    }
    // The bar is set to 1 before building, 2 after, and hidden at 4 after the show. This happens
    // only for rows marked showingProgress, here the print configuration.
    if (row.withProgress)
        setProgress(1, true);
    QWidget *shown = factoryOf(building)(this, given);
    if (row.withProgress)
        setProgress(2, true);
    if (shown)
        shown->show();
    if (row.withProgress)
        setProgress(4, false);
    // A null screen records nothing. A date-filter action records its own title, for example
    // MODIFY_PURCHASE, when the filter shows, before any range is chosen.
    if (shown && row.recordsTitle)
        recordTitle(row.title);
    return shown;
}

// Each title enters visited once, in the order first opened; a repeat neither moves it nor touches
// the recent list.
void MainWindow::recordTitle(const QString &title)
{
    if (title.isEmpty() || visited.contains(title))
        return;
    visited.append(title);
    updateRecentScreenList();
}

// The leading space keeps the match to a whole action name: "Purchase" does not match
// "dateLedgerFilter modifyPurchase". An unknown name opens nothing.
void MainWindow::dateLedgerFilter(const QString &actionName)
{
    for (const OpenerRow &row : openerTable()) {
        if (row.isDateFilterAction && row.name.endsWith(QLatin1Char(' ') + actionName)) {
            openScreen(row.id);
            return;
        }
    }
}

// Each slot without parameters opens its row with default arguments.
void MainWindow::showCompanyMaster() { openScreen(Opener::CompanyMaster); }
void MainWindow::showCategoryMaster() { openScreen(Opener::CategoryMaster); }
void MainWindow::showRackNumberMaster() { openScreen(Opener::RackNumberMaster); }
void MainWindow::showHSNSACMaster() { openScreen(Opener::HsnSacMaster); }
void MainWindow::showItemMaster() { openScreen(Opener::ItemMaster); }
void MainWindow::showStockOpening() { openScreen(Opener::StockOpening); }
void MainWindow::showCurrentStocks() { openScreen(Opener::CurrentStocks); }
void MainWindow::showLedgerMaster() { openScreen(Opener::LedgerMaster); }
void MainWindow::showLedgerOpening() { openScreen(Opener::LedgerOpening); }
void MainWindow::showLedgerAccountTransaction() { openScreen(Opener::LedgerAccountTransaction); }
void MainWindow::showPurchase() { openScreen(Opener::Purchase); }
void MainWindow::showSale() { openScreen(Opener::Sale); }
void MainWindow::showWholesale() { openScreen(Opener::Wholesale); }
void MainWindow::showStockIssue() { openScreen(Opener::StockIssue); }
void MainWindow::showStockRecipient() { openScreen(Opener::StockRecipient); }
void MainWindow::showPurchaseReturnBillWise() { openScreen(Opener::PurchaseReturnBillWise); }
void MainWindow::showPurchaseReturnLedgerWise() { openScreen(Opener::PurchaseReturnLedgerWise); }
void MainWindow::showRetailSaleReturn() { openScreen(Opener::RetailSaleReturn); }
void MainWindow::showWholeSaleReturnBillWise() { openScreen(Opener::WholeSaleReturnBillWise); }
void MainWindow::showWholeSaleReturnLedgerWise() { openScreen(Opener::WholeSaleReturnLedgerWise); }
void MainWindow::showVoucherPayment() { openScreen(Opener::VoucherPayment); }
void MainWindow::showVoucherReceipt() { openScreen(Opener::VoucherReceipt); }

// The defaults are null dates, so the key map's call opens the whole list, while the date filter's
// answer passes its range.
void MainWindow::showAllPayment(const QDateTime &startDate, const QDateTime &endDate, const LedgerDelegate &ledger)
{
    // OpenerArguments is filled in member order: start, end, then ledger.
    openScreen(Opener::AllPayment, {startDate, endDate, ledger});
}

void MainWindow::showAllReceipt(const QDateTime &startDate, const QDateTime &endDate, const LedgerDelegate &ledger)
{
    openScreen(Opener::AllReceipt, {startDate, endDate, ledger});
}

void MainWindow::showAllPurchase(const QDateTime &startDate, const QDateTime &endDate, const LedgerDelegate &ledger)
{
    openScreen(Opener::AllPurchase, {startDate, endDate, ledger});
}

void MainWindow::showAllSale() { openScreen(Opener::AllSale); }

void MainWindow::showFilteredRetailSale(const QDateTime &startDate, const QDateTime &endDate,
                                        const LedgerDelegate &ledger)
{
    openScreen(Opener::FilteredRetailSale, {startDate, endDate, ledger});
}

void MainWindow::showFilteredWholeSale(const QDateTime &startDate, const QDateTime &endDate,
                                       const LedgerDelegate &ledger)
{
    openScreen(Opener::FilteredWholeSale, {startDate, endDate, ledger});
}

void MainWindow::showFilteredRetailSaleReturn(const QDateTime &startDate, const QDateTime &endDate,
                                              const LedgerDelegate &ledger)
{
    openScreen(Opener::FilteredRetailSaleReturn, {startDate, endDate, ledger});
}

void MainWindow::showFilteredWholeSaleReturn(const QDateTime &startDate, const QDateTime &endDate,
                                             const LedgerDelegate &ledger)
{
    openScreen(Opener::FilteredWholeSaleReturn, {startDate, endDate, ledger});
}

void MainWindow::showFilteredPurchaseReturn(const QDateTime &startDate, const QDateTime &endDate,
                                            const LedgerDelegate &ledger)
{
    openScreen(Opener::FilteredPurchaseReturn, {startDate, endDate, ledger});
}

// Stock lists take no ledger, so an empty LedgerDelegate is passed.
void MainWindow::showFilteredStockIssue(const QDateTime &startDate, const QDateTime &endDate)
{
    openScreen(Opener::FilteredStockIssue, {startDate, endDate, LedgerDelegate()});
}

void MainWindow::showFilteredStockRecipient(const QDateTime &startDate, const QDateTime &endDate)
{
    openScreen(Opener::FilteredStockRecipient, {startDate, endDate, LedgerDelegate()});
}

void MainWindow::showPurchaseReport(const QDateTime &startDate, const QDateTime &endDate,
                                    const LedgerDelegate &ledger)
{
    openScreen(Opener::PurchaseReport, {startDate, endDate, ledger});
}

void MainWindow::showSaleReport(const QDateTime &startDate, const QDateTime &endDate, const LedgerDelegate &ledger)
{
    openScreen(Opener::SaleReport, {startDate, endDate, ledger});
}

void MainWindow::showProfitLossReport(const QDateTime &startDate, const QDateTime &endDate,
                                      const LedgerDelegate &ledger)
{
    openScreen(Opener::ProfitLossReport, {startDate, endDate, ledger});
}

// The gross profit report takes no ledger, so an empty LedgerDelegate is passed.
void MainWindow::showGrossProfitReport(const QDateTime &startDate, const QDateTime &endDate)
{
    openScreen(Opener::GrossProfitReport, {startDate, endDate, LedgerDelegate()});
}

// Tools and dialogs that take no arguments.
void MainWindow::showCalculator() { openScreen(Opener::Calculator); }
void MainWindow::showNotepad() { openScreen(Opener::Notepad); }
void MainWindow::showAllNotes() { openScreen(Opener::AllNotes); }
void MainWindow::showTransactionFilter() { openScreen(Opener::TransactionFilter); }
void MainWindow::showPrintConfigure() { openScreen(Opener::PrintConfigure); }
void MainWindow::showModifyCompany() { openScreen(Opener::ModifyCompany); }
void MainWindow::showAbout() { openScreen(Opener::About); }
