/*
 * Builds the application's main window, created once through instance(). The constructor reads
 * settings and builds a column of title bar, menu bar, middle row, bottom row and status bar, with
 * a progress bar floating in the middle. The middle row holds the recent list, a background
 * picture and the hot-key list; the bottom row holds three information panels. The menus are built
 * through addEntry. addEntry keys every action and submenu by its title path in entriesByPath and
 * records each screen entry with its Opener in openerEntries. refreshEntryStates uses that list to
 * enable or disable entries.
 */
#include "MainWindow.h"

#include "AppSettings.h"
#include "BackupManager.h"
#include "ButtonDelegate.h"
#include "Constants.h"
#include "CustomHotkeyItemDelegate.h"
#include "Label.h"
#include "PixmapWidget.h"
#include "Platform.h"
#include "SettingsAccess.h"
#include "StatusBar.h"
#include "TitleBar.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QVBoxLayout>

namespace {

const QString BACKGROUND_PICTURE = QStringLiteral(":/resource/images/logo1200x1200_lowOpacity.png");
// Joins menu titles into the lookup keys of entriesByPath, such as "&Masters > &Item Master".
const QString PATH_SEPARATOR = QStringLiteral(" > ");

// The seller's own sales contact, shown beside the trader's profile.
const QString CONTACT_NAME = QStringLiteral("VORNDAL SALES DESK");
const QString CONTACT_ADDRESS = QStringLiteral("12, Second Floor, Market Road, Ernakulam, Kochi - 682011");
const QString CONTACT_PHONE = QStringLiteral("PHONE: +91 484 2351 100, +91 94470 21100");
const QString CONTACT_EMAIL = QStringLiteral("EMAIL: sales@vorndal.in");

int truncated(double value)
{
    // The epsilon keeps products such as 170 x 0.71 from falling a pixel short.
    return static_cast<int>(value + 1e-9);
}

// Walks up the parent chain while it is made of menus, placing each title in front. The walk stops
// at the first non-menu, the menu bar. Titles keep their "&" marks, so the Bill Wise submenu gives
// "&Transactions > Purchase Re&turn > &New Return".
QString menuPath(const QMenu *menu)
{
    QStringList titles;
    for (const QObject *object = menu; object; object = object->parent()) {
        if (const auto *m = qobject_cast<const QMenu *>(object))
            titles.prepend(m->title());
        else
            break;
    }
    return titles.join(PATH_SEPARATOR);
}

// Every label goes into column 1 of the grid, one per row, with the grid rows chosen by the
// caller.
Label *panelLabel(QGridLayout *grid, int row, int pixelSize, bool bold, bool wordWrap = false,
                  const QString &text = QString())
{
    auto *label = new Label(text, pixelSize, bold, false);
    label->setWordWrap(wordWrap);
    grid->addWidget(label, row, 1);
    return label;
}

Label *nameLabel(QGridLayout *grid, int row, const QString &text = QString())
{
    // Names use 20-pixel bold text, the same as the headings, but red.
    Label *label = panelLabel(grid, row, 20, true, false, text);
    label->setStyleSheet(QStringLiteral("color: red;"));
    return label;
}

} // namespace

MainWindow *MainWindow::instance()
{
    // Created on the first call and reused afterwards; the window has no parent.
    static MainWindow *window = nullptr;
    if (!window)
        window = new MainWindow;
    return window;
}

MainWindow::MainWindow(QWidget *parent)
    : QWidget(parent)
{
    // Runs before buildLayout, which loads the background picture from a resource path.
    Platform::initResources();
    // The full-screen setting picks the window setup: the false value gives a frameless,
    // maximized, active window, and any other value a frameless window of fixed geometry.
    const QString fullScreen = getSetting(SettingKey::ENABLE_FULLSCREEN, SettingKey::SETTINGS).toString();
    if (fullScreen == Flag::FALSE_TEXT) {
        setWindowFlags(windowFlags() | Qt::Window | Qt::FramelessWindowHint);
        // The geometry first: set after the state it would undo the maximizing.
        setGeometry(0, 0, 1366, 768);
        setWindowState(Qt::WindowMaximized | Qt::WindowActive);
    } else {
        setGeometry(0, 0, 1366, 768);
        setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    }
    // Read before buildLayout, which sizes the menu row, progress bar and bottom panels from it.
    scaleFactor = getSetting(SettingKey::DISPLAY_RESOLUTION_FACTOR, QString()).toDouble();
    buildLayout();

    // These connections follow buildLayout because the status bar only exists once the layout is
    // built.
    connect(statusBarWidget, &StatusBar::signalDefaultBackupTrigger, this, &MainWindow::slotDefaultBackupTriggered);
    connect(AppSettings::instance(), &AppSettings::signalInitProgress, this, &MainWindow::slotInitProgress);
    connect(BackupManager::instance(), &BackupManager::signalBackupProgress, this, &MainWindow::slotInitProgress);
    connect(AppSettings::instance(), &AppSettings::signalCreateNewDB, this, &MainWindow::slotCreateNewDB);

    // Filled after buildLayout, because it writes into the recent list created there.
    fillRecentList();
    setFocusPolicy(Qt::StrongFocus);
    // The rows that fit in a new panel (480 pixels high) at 30 pixels a row.
    recentLimit = 480 / 30;

    connect(hotkeyListWidget, &QListWidget::clicked, this, &MainWindow::slotOpenScreen);
    connect(recentListWidget, &QListWidget::clicked, this, &MainWindow::navigateToSelectedScreen);
    // The menu entries are enabled only after the screen openers are registered.
    registerScreenOpeners();
    refreshEntryStates();
}

MainWindow::~MainWindow() = default;

void MainWindow::buildLayout()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    titleBarWidget = new TitleBar(this);
    titleBarWidget->setObjectName(QStringLiteral("mainheader"));
    layout->addWidget(titleBarWidget);
    menuRow = buildMenuRow();
    layout->addWidget(menuRow);
    middleRow = buildMiddleRow();
    layout->addWidget(middleRow, 1);
    bottomRow = buildBottomRow();
    layout->addWidget(bottomRow);
    statusBarWidget = new StatusBar(this);
    statusBarWidget->setObjectName(QStringLiteral("mainfooter"));
    layout->addWidget(statusBarWidget);

    // The progress bar is a direct child that is not in the layout, so resizeEvent positions it by
    // hand.
    progress = new QProgressBar(this);
    progress->setStyleSheet(QStringLiteral("QProgressBar {border: 2px solid grey; text-align: center;}"));
    progress->setMinimumWidth(truncated(scaleFactor * 400));
    // Progress values run from 1 to 4.
    progress->setRange(1, 4);
    progress->show();

    // Everything except the title bar, the background and the progress bar starts hidden.
    menuRow->hide();
    recentPanel->hide();
    hotkeyPanel->hide();
    statusBarWidget->hide();
    companyPanel->hide();
    dealerPanel->hide();
    contactPanel->hide();
}

QWidget *MainWindow::buildMenuRow()
{
    auto *row = new QWidget;
    // The row is 50 pixels at factor 1, and 35 at 0.71.
    row->setFixedHeight(truncated(scaleFactor * 50));
    auto *rowLayout = new QVBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    menus = new QMenuBar;
    rowLayout->addWidget(menus);
    buildMenus(menus);
    return row;
}

QWidget *MainWindow::buildMiddleRow()
{
    auto *row = new QWidget;
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    const int desktopWidth = Platform::primaryScreenSize().width();
    // Factors of 0.9 and above get 18-pixel list text; smaller ones get 14.
    const QString listStyle = scaleFactor >= 0.9
                                  ? QStringLiteral("QListWidget{background-color: transparent; font-size: 18px; border: none;}")
                                  : QStringLiteral("QListWidget{background-color: transparent; font-size: 14px; border: none;}");

    recentPanel = new QWidget;
    recentPanel->setObjectName(QStringLiteral("recentWidget"));
    // Side panel widths follow the primary screen, not the window: on a 1366-pixel screen the
    // recent panel is 232 and the hot-key panel 259.
    recentPanel->setFixedWidth(truncated(0.17 * desktopWidth));
    recentPanel->setStyleSheet(
        QStringLiteral("QWidget#recentWidget {background-color: transparent; border-right: 1px solid #aaaaaa;}"));
    auto *recentLayout = new QVBoxLayout(recentPanel);
    recentLayout->setContentsMargins(5, 5, 5, 5);
    recentLayout->setAlignment(Qt::AlignTop);
    recentListWidget = new QListWidget;
    recentListWidget->setItemDelegate(new ButtonDelegate(recentListWidget));
    recentListWidget->setStyleSheet(listStyle);
    // Neither list takes keyboard focus; both react only to clicks.
    recentListWidget->setFocusPolicy(Qt::NoFocus);
    recentLayout->addWidget(recentListWidget);

    background = new PixmapWidget(row);
    background->setPixmap(QPixmap(BACKGROUND_PICTURE));

    hotkeyPanel = new QWidget;
    hotkeyPanel->setObjectName(QStringLiteral("HotkeysList"));
    hotkeyPanel->setFixedWidth(truncated(0.19 * desktopWidth));
    hotkeyPanel->setStyleSheet(
        QStringLiteral("QWidget#HotkeysList {background-color: transparent; border-left: 1px solid #aaaaaa;}"));
    auto *hotkeyLayout = new QVBoxLayout(hotkeyPanel);
    hotkeyLayout->setContentsMargins(5, 5, 5, 5);
    hotkeyLayout->setAlignment(Qt::AlignTop);
    hotkeyListWidget = new QListWidget;
    hotkeyListWidget->setItemDelegate(new CustomHotkeyItemDelegate(hotkeyListWidget));
    hotkeyListWidget->setStyleSheet(listStyle);
    hotkeyListWidget->setFocusPolicy(Qt::NoFocus);
    // Mouse tracking lets the hot-key item delegate receive hover movement without a pressed
    // button.
    hotkeyListWidget->setMouseTracking(true);
    hotkeyLayout->addWidget(hotkeyListWidget);

    rowLayout->addWidget(recentPanel);
    rowLayout->addWidget(background, 1);
    rowLayout->addWidget(hotkeyPanel);
    return row;
}

QWidget *MainWindow::buildBottomRow()
{
    auto *row = new QWidget;
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    companyPanel = buildCompanyPanel();
    dealerPanel = buildDealerPanel();
    contactPanel = buildContactPanel();
    rowLayout->addWidget(companyPanel);
    rowLayout->addWidget(dealerPanel);
    rowLayout->addWidget(contactPanel);
    return row;
}

QWidget *MainWindow::buildCompanyPanel()
{
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("company-info"));
    // The three bottom panels share one height, 170 pixels scaled, for example 120 at factor 0.71.
    panel->setFixedHeight(truncated(scaleFactor * 170));
    auto *grid = new QGridLayout(panel);
    // The heading takes grid row 1 and the name row 2; the fields follow from row 3.
    panelLabel(grid, 1, 20, true, false, QStringLiteral("AUTHORISED USER : "));
    companyNameLabel = nameLabel(grid, 2);
    companyAddressLabel = panelLabel(grid, 3, 16, false, true);
    // The company panel has a GSTIN row, so its phone and email sit one row lower than the
    // dealer's.
    gstinLabel = panelLabel(grid, 4, 16, false);
    companyPhoneLabel = panelLabel(grid, 5, 16, false);
    companyEmailLabel = panelLabel(grid, 6, 16, false);
    return panel;
}

QWidget *MainWindow::buildDealerPanel()
{
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("authorized-dealer-info"));
    panel->setFixedHeight(truncated(scaleFactor * 170));
    auto *grid = new QGridLayout(panel);
    panelLabel(grid, 1, 20, true, false, QStringLiteral("AUTHORISED DEALER : "));
    dealerNameLabel = nameLabel(grid, 2);
    dealerAddressLabel = panelLabel(grid, 3, 16, false, true);
    dealerPhoneLabel = panelLabel(grid, 4, 16, false);
    dealerEmailLabel = panelLabel(grid, 5, 16, false);
    return panel;
}

QWidget *MainWindow::buildContactPanel()
{
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("marketing-team-info"));
    panel->setFixedHeight(truncated(scaleFactor * 170));
    auto *grid = new QGridLayout(panel);
    panelLabel(grid, 1, 20, true, false, QStringLiteral("MARKETING TEAM : "));
    nameLabel(grid, 2, CONTACT_NAME);
    panelLabel(grid, 3, 16, false, true, CONTACT_ADDRESS);
    panelLabel(grid, 4, 16, false, false, CONTACT_PHONE);
    panelLabel(grid, 5, 16, false, false, CONTACT_EMAIL);
    return panel;
}

void MainWindow::buildMenus(QMenuBar *bar)
{
    QMenu *masters = bar->addMenu(QStringLiteral("&Masters"));
    addEntry(masters, QStringLiteral("&Company Master"), Opener::CompanyMaster);
    addEntry(masters, QStringLiteral("Ca&tegory Master"), Opener::CategoryMaster);
    addEntry(masters, QStringLiteral("&Rack Number Master"), Opener::RackNumberMaster);
    hsnAction = addEntry(masters, QStringLiteral("&HSN/SAC Master"), Opener::HsnSacMaster);
    addEntry(masters, QStringLiteral("&Item Master"), Opener::ItemMaster);
    addEntry(masters, QStringLiteral("&Ledger Master"), Opener::LedgerMaster);
    addEntry(masters, QStringLiteral("Ledger &Openings"), Opener::LedgerOpening);
    addEntry(masters, QStringLiteral("&Stock Openings"), Opener::StockOpening);
    masters->addSeparator();
    // Exit goes through the function overload, so it is not in openerEntries and
    // refreshEntryStates never touches it.
    addEntry(masters, QStringLiteral("E&xit"), [this] { close(); });

    QMenu *transactions = bar->addMenu(QStringLiteral("&Transactions"));
    transactions->setMinimumWidth(300);
    // A submenu is keyed by its own path with no entry text appended, and its menu action is
    // stored, so menuEntry can find a whole submenu as well.
    const auto submenu = [this](QMenu *menu, const QString &title) {
        QMenu *sub = menu->addMenu(title);
        entriesByPath.insert(menuPath(sub), sub->menuAction());
        return sub;
    };
    QMenu *purchase = submenu(transactions, QStringLiteral("&Purchase"));
    addEntry(purchase, QStringLiteral("&New Purchase"), Opener::Purchase);
    addEntry(purchase, QStringLiteral("&Modify Purchase"), Opener::ModifyPurchase);
    QMenu *retail = submenu(transactions, QStringLiteral("Sale (&Retail)"));
    retailAction = retail->menuAction();
    addEntry(retail, QStringLiteral("&New Sale"), Opener::Sale);
    addEntry(retail, QStringLiteral("&Modify Sale"), Opener::ModifyRetailSale);
    QMenu *wholesale = submenu(transactions, QStringLiteral("Sale (&Wholesale)"));
    wholesaleAction = wholesale->menuAction();
    addEntry(wholesale, QStringLiteral("&New Sale"), Opener::Wholesale);
    addEntry(wholesale, QStringLiteral("&Modify Sale"), Opener::ModifyWholesale);
    QMenu *issue = submenu(transactions, QStringLiteral("Stock Issue"));
    stockIssueAction = issue->menuAction();
    addEntry(issue, QStringLiteral("&New Issue"), Opener::StockIssue);
    addEntry(issue, QStringLiteral("&Modify Issue"), Opener::ModifyStockIssue);
    QMenu *recipient = submenu(transactions, QStringLiteral("Stock Recipient"));
    stockRecipientAction = recipient->menuAction();
    addEntry(recipient, QStringLiteral("&New Recipient"), Opener::StockRecipient);
    addEntry(recipient, QStringLiteral("&Modify Recipient"), Opener::ModifyStockRecipient);
    QMenu *purchaseReturn = submenu(transactions, QStringLiteral("Purchase Re&turn"));
    purchaseReturnAction = purchaseReturn->menuAction();
    // The two return submenus with a "New Return" level have three-level paths for their entries.
    QMenu *purchaseReturnNew = submenu(purchaseReturn, QStringLiteral("&New Return"));
    addEntry(purchaseReturnNew, QStringLiteral("&Bill Wise"), Opener::PurchaseReturnBillWise);
    addEntry(purchaseReturnNew, QStringLiteral("&Ledger Wise"), Opener::PurchaseReturnLedgerWise);
    addEntry(purchaseReturn, QStringLiteral("&Modify Return"), Opener::ModifyPurchaseReturn);
    QMenu *retailReturn = submenu(transactions, QStringLiteral("&Sale (Retail) Return"));
    retailSaleReturnAction = retailReturn->menuAction();
    addEntry(retailReturn, QStringLiteral("New Return"), Opener::RetailSaleReturn);
    addEntry(retailReturn, QStringLiteral("&Modify Return"), Opener::ModifyRetailSaleReturn);
    QMenu *wholesaleReturn = submenu(transactions, QStringLiteral("Sale (W&holesale) Return"));
    wholesaleReturnAction = wholesaleReturn->menuAction();
    QMenu *wholesaleReturnNew = submenu(wholesaleReturn, QStringLiteral("New Return"));
    addEntry(wholesaleReturnNew, QStringLiteral("&Bill Wise"), Opener::WholeSaleReturnBillWise);
    addEntry(wholesaleReturnNew, QStringLiteral("&Ledger Wise"), Opener::WholeSaleReturnLedgerWise);
    addEntry(wholesaleReturn, QStringLiteral("Modify Return"), Opener::ModifyWholeSaleReturn);

    QMenu *stocks = bar->addMenu(QStringLiteral("&Stocks"));
    addEntry(stocks, QStringLiteral("&Current Stocks"), Opener::CurrentStocks);

    QMenu *accounts = bar->addMenu(QStringLiteral("&Accounts"));
    QMenu *payment = submenu(accounts, QStringLiteral("&Payment"));
    paymentAction = payment->menuAction();
    addEntry(payment, QStringLiteral("&New Payment"), Opener::VoucherPayment);
    addEntry(payment, QStringLiteral("&Modify Payment"), Opener::ModifyPayment);
    QMenu *receipt = submenu(accounts, QStringLiteral("&Receipt"));
    receiptAction = receipt->menuAction();
    addEntry(receipt, QStringLiteral("&New Receipt"), Opener::VoucherReceipt);
    addEntry(receipt, QStringLiteral("&Modify Receipt"), Opener::ModifyReceipt);

    QMenu *books = bar->addMenu(QStringLiteral("&Books"));
    addEntry(books, QStringLiteral("&All Ledgers"), Opener::LedgerAccountTransaction);
    addEntry(books, QStringLiteral("All &Payment"), Opener::AllPayment);
    addEntry(books, QStringLiteral("All &Receipt"), Opener::AllReceipt);
    addEntry(books, QStringLiteral("All P&urchase"), Opener::AllPurchase);
    addEntry(books, QStringLiteral("All &Sale"), Opener::AllSale);

    QMenu *reports = bar->addMenu(QStringLiteral("&Reports"));
    reports->setFixedWidth(210);
    addEntry(reports, QStringLiteral("&Purchase Report"), Opener::PurchaseReportFilter);
    addEntry(reports, QStringLiteral("&Sale Report"), Opener::SaleReportFilter);
    addEntry(reports, QStringLiteral("P&rofit/Loss Report"), Opener::ProfitLossReportFilter);
    addEntry(reports, QStringLiteral("&Gross Profit Report"), Opener::GrossProfitReportFilter);

    QMenu *tools = bar->addMenu(QStringLiteral("T&ools"));
    addEntry(tools, QStringLiteral("&Calculator"), Opener::Calculator);
    addEntry(tools, QStringLiteral("&Notepad"), Opener::AllNotes);
    // The settings action runs showSettings rather than openScreen, so it is added to
    // openerEntries by hand.
    QAction *settings = addEntry(tools, QStringLiteral("&Settings"), [this] { showSettings(); });
    // The settings entry opens the user choice, which leads to the host.
    openerEntries.append({settings, Opener::SettingsHost});
    addEntry(tools, QStringLiteral("&Printer Setup"), Opener::PrintConfigure);
    addEntry(tools, QStringLiteral("&Modify Company Info"), Opener::ModifyCompany);
    // Select F/Y, like Exit, is not tied to an Opener and so stays out of the enabling pass.
    addEntry(tools, QStringLiteral("Select &F/Y"), [this] { showSelectDatabase(); });

    QMenu *help = bar->addMenu(QStringLiteral("&Help"));
    addEntry(help, QStringLiteral("&About"), Opener::About);
}

QAction *MainWindow::addEntry(QMenu *menu, const QString &text, Opener id)
{
    // Screen entries open through openScreen with their Opener and are also kept for
    // refreshEntryStates.
    QAction *action = addEntry(menu, text, [this, id] { openScreen(id); });
    openerEntries.append({action, id});
    return action;
}

QAction *MainWindow::addEntry(QMenu *menu, const QString &text, const std::function<void()> &run)
{
    QAction *action = menu->addAction(text);
    // The function is copied into the lambda, so the caller's temporary need not outlive the
    // action.
    connect(action, &QAction::triggered, this, [run] { run(); });
    // QHash::insert replaces an earlier action with the same path; the two "&New Sale" entries
    // differ by their submenu part.
    entriesByPath.insert(menuPath(menu) + PATH_SEPARATOR + text, action);
    return action;
}

void MainWindow::refreshEntryStates()
{
    // Each screen entry is enabled or disabled by the current answer of isEntryEnabled for its
    // Opener.
    for (const auto &entry : qAsConst(openerEntries))
        entry.first->setEnabled(isEntryEnabled(entry.second));
}

void MainWindow::fillRecentList()
{
    const QStringList stored = AppSettings::instance()->recentItems();
    for (const QString &title : stored)
        recentListWidget->addItem(title);
    // The last stored title becomes the current row; an empty list gets no current row.
    if (recentListWidget->count() > 0)
        recentListWidget->setCurrentRow(recentListWidget->count() - 1);
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    // Centres the progress bar: a 400-pixel bar in a 1366-pixel window is placed at x 483.
    progress->move(width() / 2 - progress->width() / 2, height() / 2 - progress->height() / 2);
    QWidget::resizeEvent(event);
}

void MainWindow::slotInitProgress(int value)
{
    // Only sets the value; visibility changes go through setProgress.
    progress->setValue(value);
}

void MainWindow::setProgress(int value, bool visible)
{
    progress->setValue(value);
    progress->setVisible(visible);
}

TitleBar *MainWindow::titleBar() const
{
    return titleBarWidget;
}

StatusBar *MainWindow::statusBar() const
{
    return statusBarWidget;
}

QMenuBar *MainWindow::menuBar() const
{
    return menus;
}

QProgressBar *MainWindow::progressBar() const
{
    return progress;
}

QListWidget *MainWindow::recentList() const
{
    return recentListWidget;
}

QListWidget *MainWindow::hotkeyList() const
{
    return hotkeyListWidget;
}

PixmapWidget *MainWindow::backgroundPicture() const
{
    return background;
}

QAction *MainWindow::menuEntry(const QString &path) const
{
    // Unknown paths give nullptr; paths must match the titles exactly, including their "&" marks
    // and the " > " separators.
    return entriesByPath.value(path, nullptr);
}

bool MainWindow::switchIsTrue(const QString &key) const
{
    // Only the exact Flag::TRUE_TEXT counts as on; a missing key or any other text counts as off.
    return getSetting(key, SettingKey::SETTINGS).toString() == Flag::TRUE_TEXT;
}
