#pragma once

#include "LedgerDelegate.h"
#include "MainWindowOpeners.h"
#include "MasterRecords.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QStringList>
#include <QWidget>

#include <functional>

class Label;
class PixmapWidget;
class QAction;
class QListWidget;
class QMenu;
class QMenuBar;
class QProgressBar;
class StatusBar;
class TitleBar;

// The program's one top-level window: title bar, menus, the recent-screens
// and hot-key panels beside the background picture, the company, dealer and
// contact panels, the status bar; the start-up that opens the databases,
// asks for the business profile or the login and chooses the year; the key
// map; closing with the exit backup.
//
// How screens are opened (read this before wiring a new screen):
// - Every screen the window opens has one row in openerTable()
//   (MainWindowOpeners.cpp): its Opener id, slot name, title, feature switch
//   and a factory that builds it. The menu entries, the key map, the hot-key
//   rows, the recent rows and openScreenByTitle all end in
//   openScreen(Opener), which checks the row and shows what its factory
//   built. A row without a factory is a screen not built yet: its menu entry
//   is disabled and its keys and rows open nothing and record no title.
// - To enable a screen, give its row a factory with .opens(...) that builds
//   the screen over the window and connects its signals; nothing else
//   changes. The date-filter actions (ModifyPurchase, ...) need the
//   DateFilter row's factory (which sends its answer to
//   window->openScreen(arguments.then, {start, end, ledger})) and the factory
//   of the row they lead to.
// - Tests: setOpenerProbe() hears the name of every opener a key, row or
//   entry reached, whether or not it opened anything; setScreenFactory()
//   stands a screen in for a row of this window only.
// - Screens of lower folders that open screens of other folders do it
//   through ScreenOpeners; registerScreenOpeners() (MainWindowOpeners.cpp)
//   is where the shell registers them.
class MainWindow : public QWidget
{
    Q_OBJECT

public:
    // The program's window, created on the first call.
    static MainWindow *instance();
    // Tests build windows of their own; the program uses instance().
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    using OpenerProbe = std::function<void(const QString &openerName)>;
    void setOpenerProbe(const OpenerProbe &probe);
    void setScreenFactory(Opener id, const OpenerRow::Factory &factory);
    // True when the row (and for a date-filter action, the filter and its
    // target) can build its screen.
    bool isEntryEnabled(Opener id) const;
    // The opener of the row: the feature switch, the building, the title.
    // Returns the screen shown, or null.
    QWidget *openScreen(Opener id, const OpenerArguments &arguments = OpenerArguments());
    static void registerScreenOpeners();

    // Keys and panels.
    bool isHotkeyAssigned(const QString &keyText) const;
    void loadHotkeys();
    void openScreenByTitle(const QString &title);
    QStringList visitedTitles() const;
    int recentRowLimit() const;

    // Start-up.
    void selectFinancialYear();
    void updateCompanyInfo();
    bool isLoggedIn() const;
    // The window reached its working state (menus shown): keys and panel
    // clicks act.
    bool keysLive() const;

    TitleBar *titleBar() const;
    StatusBar *statusBar() const;
    QMenuBar *menuBar() const;
    QProgressBar *progressBar() const;
    QListWidget *recentList() const;
    QListWidget *hotkeyList() const;
    PixmapWidget *backgroundPicture() const;
    QAction *menuEntry(const QString &path) const;

public slots:
    void showCompanyMaster();
    void showCategoryMaster();
    void showRackNumberMaster();
    void showHSNSACMaster();
    void showItemMaster();
    void showStockOpening();
    void showCurrentStocks();
    void showLedgerMaster();
    void showLedgerOpening();
    void showLedgerAccountTransaction();
    void showPurchase();
    void showSale();
    void showWholesale();
    void showStockIssue();
    void showStockRecipient();
    void showPurchaseReturnBillWise();
    void showPurchaseReturnLedgerWise();
    void showRetailSaleReturn();
    void showWholeSaleReturnBillWise();
    void showWholeSaleReturnLedgerWise();
    void showVoucherPayment();
    void showVoucherReceipt();
    void showAllPayment(const QDateTime &startDate = QDateTime(), const QDateTime &endDate = QDateTime(),
                        const LedgerDelegate &ledger = LedgerDelegate());
    void showAllReceipt(const QDateTime &startDate = QDateTime(), const QDateTime &endDate = QDateTime(),
                        const LedgerDelegate &ledger = LedgerDelegate());
    void showAllPurchase(const QDateTime &startDate = QDateTime(), const QDateTime &endDate = QDateTime(),
                         const LedgerDelegate &ledger = LedgerDelegate());
    void showAllSale();
    void showFilteredRetailSale(const QDateTime &startDate, const QDateTime &endDate, const LedgerDelegate &ledger);
    void showFilteredWholeSale(const QDateTime &startDate, const QDateTime &endDate, const LedgerDelegate &ledger);
    void showFilteredRetailSaleReturn(const QDateTime &startDate, const QDateTime &endDate,
                                      const LedgerDelegate &ledger);
    void showFilteredWholeSaleReturn(const QDateTime &startDate, const QDateTime &endDate,
                                     const LedgerDelegate &ledger);
    void showFilteredPurchaseReturn(const QDateTime &startDate, const QDateTime &endDate,
                                    const LedgerDelegate &ledger);
    void showFilteredStockIssue(const QDateTime &startDate, const QDateTime &endDate);
    void showFilteredStockRecipient(const QDateTime &startDate, const QDateTime &endDate);
    void showPurchaseReport(const QDateTime &startDate, const QDateTime &endDate, const LedgerDelegate &ledger);
    void showSaleReport(const QDateTime &startDate, const QDateTime &endDate, const LedgerDelegate &ledger);
    void showProfitLossReport(const QDateTime &startDate, const QDateTime &endDate, const LedgerDelegate &ledger);
    void showGrossProfitReport(const QDateTime &startDate, const QDateTime &endDate);
    void showCalculator();
    void showNotepad();
    void showAllNotes();
    void showTransactionFilter();
    void showPrintConfigure();
    void showModifyCompany();
    void showAbout();
    void dateLedgerFilter(const QString &actionName);
    void slotInitProgress(int value);

    void slotOpenScreen();
    void updateRecentScreenList();
    void navigateToSelectedScreen();

    void slotInitFinished();
    void slotCreateNewDB();
    void slotCompanyInfoAdded();
    void slotDealerInfoAdded();
    void updateUiSensitivities();
    void showSettings();
    void showSelectDatabase();
    void slotDefaultBackupTriggered();
    void slotBackupRestoreTriggered(const QString &databaseName);
    // Ctrl+Alt+Shift+R: the administrator password, then the question.
    void showResetTransactions();
    // Ctrl+Alt+Shift+W: the administrator password, then the dealer form.
    void showDealerForm();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildLayout();
    QWidget *buildMenuRow();
    QWidget *buildMiddleRow();
    QWidget *buildBottomRow();
    QWidget *buildCompanyPanel();
    QWidget *buildDealerPanel();
    QWidget *buildContactPanel();
    void buildMenus(QMenuBar *bar);
    QAction *addEntry(QMenu *menu, const QString &text, Opener id);
    QAction *addEntry(QMenu *menu, const QString &text, const std::function<void()> &run);
    void refreshEntryStates();
    void fillRecentList();

    const OpenerRow::Factory &factoryOf(Opener id) const;
    void probe(const QString &name) const;
    void recordTitle(const QString &title);
    bool switchIsTrue(const QString &key) const;
    bool runKey(int key, Qt::KeyboardModifiers modifiers);

    bool openYear(const QString &fileName);
    void reportYearNotOpened(const QString &fileName);
    void hideWorkingParts();
    void showWorkingParts();
    void confirmAdministrator(const std::function<void()> &then);
    void resetTransactions();
    void runBackupAndReport();
    void setProgress(int value, bool visible);

    QAction *hsnAction = nullptr;
    QAction *wholesaleAction = nullptr;
    QAction *retailAction = nullptr;
    QAction *receiptAction = nullptr;
    QAction *paymentAction = nullptr;
    QAction *stockIssueAction = nullptr;
    QAction *stockRecipientAction = nullptr;
    QAction *purchaseReturnAction = nullptr;
    QAction *retailSaleReturnAction = nullptr;
    QAction *wholesaleReturnAction = nullptr;
    QWidget *menuRow = nullptr;
    QWidget *middleRow = nullptr;
    QWidget *companyPanel = nullptr;
    QWidget *recentPanel = nullptr;
    QWidget *hotkeyPanel = nullptr;
    QWidget *dealerPanel = nullptr;
    QWidget *contactPanel = nullptr;
    QWidget *bottomRow = nullptr;
    TitleBar *titleBarWidget = nullptr;
    StatusBar *statusBarWidget = nullptr;
    PixmapWidget *background = nullptr;
    QStringList visited;
    QListWidget *recentListWidget = nullptr;
    QListWidget *hotkeyListWidget = nullptr;
    QList<HotKeyDelegate> assignedHotkeys;
    Label *companyNameLabel = nullptr;
    Label *companyAddressLabel = nullptr;
    Label *gstinLabel = nullptr;
    Label *companyPhoneLabel = nullptr;
    Label *companyEmailLabel = nullptr;
    Label *dealerNameLabel = nullptr;
    Label *dealerAddressLabel = nullptr;
    Label *dealerEmailLabel = nullptr;
    Label *dealerPhoneLabel = nullptr;
    int recentLimit = 16;
    QProgressBar *progress = nullptr;
    bool loggedIn = false;
    double scaleFactor = 1.0;

    QMenuBar *menus = nullptr;
    QHash<QString, QAction *> entriesByPath;
    QList<QPair<QAction *, Opener>> openerEntries;
    QMap<Opener, OpenerRow::Factory> factoryOverrides;
    OpenerProbe openerProbe;
    bool initArmed = false;
    bool initRan = false;
    bool working = false;
};
