/*
 * Drives the main window from its first show to a working screen, and on to closing. The first
 * show arms a one-shot timer, and slotInitFinished then opens the master database and the current
 * year's database. It then either reports a failure, asks for company details, asks for a login,
 * or goes straight to selectFinancialYear, checked in that order. A year that opens leads to
 * updateCompanyInfo, which fills the company and dealer panels, shows the working parts and sets
 * working, the flag that keysLive reports. The other slots open the settings, dealer and reset
 * screens behind the administrator password, and run backup and restore; a successful restore
 * reopens the year so the panels match it.
 */
#include "MainWindow.h"

#include "AppSettings.h"
#include "BackupManager.h"
#include "CompanyCreation.h"
#include "Constants.h"
#include "DBMaster.h"
#include "Label.h"
#include "MessageBox.h"
#include "OptionSelection.h"
#include "PasswordPopup.h"
#include "PixmapWidget.h"
#include "SettingsAccess.h"
#include "StatusBar.h"
#include "TitleBar.h"
#include "ToastMessage.h"
#include "Transaction.h"
#include "UsernamePopup.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QListWidget>
#include <QProgressBar>
#include <QTimer>

namespace {

// Appended to the bare names that databaseList returns, giving the file names that openYear takes
// and that currentFinancialYearFileName is compared with: an entry "A" is compared and opened as
// "A.DB".
const QString DATABASE_SUFFIX = QStringLiteral(".DB");

// Truncates toward zero after adding a tiny margin, so a scaled width that floating point leaves
// just below a whole number, such as 149.9999999999, becomes 150 rather than 149.
int truncated(double value)
{
    return static_cast<int>(value + 1e-9);
}

// Shows a modal box whose No button is the default and returns the key of the button pressed;
// callers act only on Qt::Key_Y, so any other result counts as No.
int askYesNo(QWidget *parent, int icon, const QString &title, const QString &text)
{
    MessageBox box(parent);
    box.setIcon(icon);
    box.setWindowTitle(title);
    box.setText(text, QString());
    box.addButton(QStringLiteral("Yes"), Qt::Key_Y, false, true);
    box.addButton(QStringLiteral("No"), Qt::Key_N, true, true);
    return box.exec();
}

// Blocks until the one-button box is closed, so code after a call runs only once the operator has
// dismissed it.
void tell(QWidget *parent, int icon, const QString &title, const QString &text, const QString &informativeText,
          const QString &button, int key, bool isDefault)
{
    MessageBox box(parent);
    box.setIcon(icon);
    box.setWindowTitle(title);
    box.setText(text, informativeText);
    box.addButton(button, key, isDefault, true);
    box.exec();
}

// Appends each non-empty extra line after ", ": "A", "" and "C" give "A, C". The first part is
// kept even when empty, so "", "B" and "" give ", B".
QString joinedAddress(const QString &address, const QString &lineOne, const QString &lineTwo)
{
    QString text = address;
    if (!lineOne.isEmpty())
        text += QStringLiteral(", ") + lineOne;
    if (!lineTwo.isEmpty())
        text += QStringLiteral(", ") + lineTwo;
    return text;
}

// Gives an empty string for an empty value, so a label shows nothing rather than a bare "PHONE: ".
QString prefixed(const QString &prefix, const QString &value)
{
    return value.isEmpty() ? QString() : prefix + value;
}

} // namespace

// Arms the startup work on the first show only; it runs 100 ms later from the event loop, after
// the window is already on screen, and initArmed keeps any later show from arming it again.
void MainWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (initArmed)
        return;
    initArmed = true;
    QTimer::singleShot(100, this, &MainWindow::slotInitFinished);
}

void MainWindow::slotInitFinished()
{
    // initRan makes the startup a one-time run even if this slot is invoked again.
    if (initRan)
        return;
    initRan = true;
    const QString fileName = AppSettings::currentFinancialYearFileName();
    setProgress(1, true);
    const bool masterOpen = AppSettings::instance()->createMasterDatabase();
    setProgress(2, true);
    // The year database is tried only when the master one opened; the && skips openYear otherwise,
    // and yearOpen is then false.
    const bool yearOpen = masterOpen && openYear(fileName);
    // The progress bar is hidden before any of the dialogs below can appear.
    progress->hide();

    // Only the first matching branch runs: master failure, year failure, no company (ID -1), a
    // login when password protection is on and nobody is logged in yet, and otherwise the year
    // selection.
    if (!masterOpen) {
        tell(this, 2, QStringLiteral("DATA FOLDER"), QStringLiteral("The data folder could not be opened."),
             AppSettings::masterDatabasePath(), QStringLiteral("Close"), Qt::Key_C, true);
    } else if (!yearOpen) {
        reportYearNotOpened(fileName);
    } else if (DBMaster::instance()->companyInformation().ID == -1) {
        // The company form opens 100 ms later from the event loop; when it signals that the
        // company was added, slotCompanyInfoAdded runs the year selection.
        QTimer::singleShot(100, this, [this] {
            auto *form = new CompanyCreation(0, this);
            connect(form, &CompanyCreation::signalCompanyInfoAdded, this, &MainWindow::slotCompanyInfoAdded);
            form->show();
        });
    } else if (switchIsTrue(SettingKey::ENABLE_PASSWORD_PROTECTION) && !loggedIn) {
        // The working parts stay hidden until a login succeeds; the lambda then shows them,
        // honouring the hot-key and recent-panel switches, selects the year, and only after that
        // marks the session as logged in.
        hideWorkingParts();
        auto *login = new UsernamePopup(this);
        connect(login, &UsernamePopup::signalAuthenticated, this, [this] {
            menuRow->show();
            bottomRow->show();
            hotkeyPanel->setVisible(switchIsTrue(SettingKey::ENABLE_HOT_KEYS_WIDGET));
            recentPanel->setVisible(switchIsTrue(SettingKey::ENABLE_RECENT_WIDGET));
            statusBarWidget->show();
            selectFinancialYear();
            loggedIn = true;
        });
        login->show();
    } else {
        selectFinancialYear();
    }
    // Runs on every branch, the failure branches included.
    loadHotkeys();
}

// Every year switch in this file goes through here; the result says whether AppSettings could open
// the named database.
bool MainWindow::openYear(const QString &fileName)
{
    return AppSettings::instance()->openCompanyDatabase(fileName);
}

void MainWindow::reportYearNotOpened(const QString &fileName)
{
    // Only the file name is shown; the cause is left to the log file.
    tell(this, 2, QStringLiteral("SELECT F/Y"), QStringLiteral("The financial year could not be opened."),
         QStringLiteral("%1: see the log file for the reason.").arg(fileName), QStringLiteral("Close"), Qt::Key_C,
         true);
}

void MainWindow::slotCreateNewDB()
{
    // Tells the operator that the current year's database will be created, then carries last
    // year's ledgers and stock forward; a failed carry-forward gets its own box.
    tell(this, 1, QStringLiteral("Create New F/Y"),
         QStringLiteral("Could not find database for current F/Y. Database for current F/Y will be automatically "
                        "created."),
         QStringLiteral("You can switch back to older F/Y from F/Y selection pop-up."), QStringLiteral("OK"),
         Qt::Key_K, true);
    // Told now, while the operator still reads about the new year; the year
    // question that follows only says that no year could be opened.
    if (!AppSettings::instance()->copyPreviousYearData())
        tell(this, 2, QStringLiteral("Create New F/Y"),
             QStringLiteral("Last year's ledgers and stock could not be carried forward."),
             QStringLiteral("The new F/Y was not created; see the log file for the reason."), QStringLiteral("Close"),
             Qt::Key_C, true);
}

void MainWindow::slotCompanyInfoAdded()
{
    // Runs once the company form has stored its details; a year that opens leads on to
    // updateCompanyInfo.
    selectFinancialYear();
}

void MainWindow::selectFinancialYear()
{
    const QString current = AppSettings::currentFinancialYearFileName();
    // The current year is opened first, so Escape, picking the current year, or a failed switch
    // all leave it open.
    if (!openYear(current)) {
        reportYearNotOpened(current);
        return;
    }
    const QStringList names = AppSettings::instance()->databaseList();
    // With one database or none there is nothing to choose and no list is shown; otherwise the
    // first listed name is preselected.
    if (names.size() > 1) {
        OptionSelection choice(QStringLiteral("SELECT F/Y"),
                               QStringLiteral("Select financial year. Press escape to load the current financial year."),
                               this);
        // Example: a scaleFactor of 1.5 gives a minimum width of 225.
        choice.setMinimumWidth(truncated(scaleFactor * 150));
        for (int i = 0; i < names.size(); ++i)
            choice.addOption(names.at(i), Qt::Key_unknown, i == 0, false);
        const int answer = choice.exec();
        const QString chosen = choice.selectedText();
        // Another year is opened only when the operator did not press Escape, picked a name, and
        // that name plus ".DB" differs from the current file.
        if (answer != Qt::Key_Escape && !chosen.isEmpty() && chosen + DATABASE_SUFFIX != current
            && !openYear(chosen + DATABASE_SUFFIX)) {
            reportYearNotOpened(chosen + DATABASE_SUFFIX);
            // After a failed switch the current year is reopened so work goes on in it; if that
            // also fails, the method returns without refreshing the panels.
            if (!openYear(current)) {
                reportYearNotOpened(current);
                return;
            }
        }
    }
    updateCompanyInfo();
}

void MainWindow::updateCompanyInfo()
{
    // Refreshes everything that depends on the open year: company labels, the title bar text "NAME
    // | FY: period", and the dealer panel. slotDealerInfoAdded must run before showWorkingParts,
    // which shows the dealer panel only when the name label already has text. Setting working
    // turns on keysLive.
    const CompanyInformationDelegate company = DBMaster::instance()->companyInformation();
    companyNameLabel->setText(company.COMPANY_NAME);
    companyAddressLabel->setText(joinedAddress(company.ADDRESS, company.ADDRESS_ONE, company.ADDRESS_TWO));
    gstinLabel->setText(prefixed(QStringLiteral("GSTIN: "), company.GSTIN));
    companyPhoneLabel->setText(prefixed(QStringLiteral("PHONE: "), company.PHONE));
    companyEmailLabel->setText(prefixed(QStringLiteral("EMAIL: "), company.EMAIL));
    titleBarWidget->setCenterText(
        QStringLiteral("%1 | FY: %2").arg(company.COMPANY_NAME, AppSettings::instance()->financialYearPeriod()));
    slotDealerInfoAdded();
    showWorkingParts();
    working = true;
    updateUiSensitivities();
}

void MainWindow::showWorkingParts()
{
    menuRow->show();
    bottomRow->show();
    companyPanel->show();
    if (switchIsTrue(SettingKey::ENABLE_HOT_KEYS_WIDGET))
        hotkeyPanel->show();
    if (switchIsTrue(SettingKey::ENABLE_RECENT_WIDGET))
        recentPanel->show();
    statusBarWidget->show();
    // The dealer panel appears only when slotDealerInfoAdded has already filled in a dealer name.
    if (!dealerNameLabel->text().isEmpty())
        dealerPanel->show();
    contactPanel->show();
}

void MainWindow::hideWorkingParts()
{
    // The bottom row and the dealer and contact panels are left as they are.
    menuRow->hide();
    companyPanel->hide();
    hotkeyPanel->hide();
    statusBarWidget->hide();
    recentPanel->hide();
}

void MainWindow::slotDealerInfoAdded()
{
    const DealerDelegate dealer = DBMaster::instance()->dealerInformation();
    dealerNameLabel->setText(dealer.DEALER_NAME);
    // Example: address "A", further lines "" and "C", and PIN "P" give "A, C - P". This method
    // only ever shows the panel and never hides it.
    QString address = joinedAddress(dealer.ADDRESS, dealer.ADDRESS_ONE, dealer.ADDRESS_TWO);
    if (!dealer.PINCODE.isEmpty())
        address += QStringLiteral(" - ") + dealer.PINCODE;
    dealerAddressLabel->setText(address);
    dealerEmailLabel->setText(prefixed(QStringLiteral("EMAIL: "), dealer.EMAIL));
    dealerPhoneLabel->setText(prefixed(QStringLiteral("PHONE: "), dealer.PHONE));
    // A stored dealer without a name has nothing to show.
    if (dealerPanel->isHidden() && dealer.ID > 0 && !dealer.DEALER_NAME.isEmpty())
        dealerPanel->show();
}

void MainWindow::updateUiSensitivities()
{
    // Action visibility is read from the setting switches on each call, so calling this again
    // after a settings change applies the new values.
    loadHotkeys();
    using namespace SettingKey;
    hsnAction->setVisible(switchIsTrue(ENABLE_HSN));
    wholesaleAction->setVisible(switchIsTrue(ENABLE_WHOLESALE));
    stockIssueAction->setVisible(switchIsTrue(ENABLE_STOCK_ISSUE));
    stockRecipientAction->setVisible(switchIsTrue(ENABLE_STOCK_RECIPIENT));
    retailAction->setVisible(switchIsTrue(ENABLE_RATAIL_SALE));
    receiptAction->setVisible(switchIsTrue(ENABLE_RECEIPT));
    paymentAction->setVisible(switchIsTrue(ENABLE_PAYMENT));
    purchaseReturnAction->setVisible(switchIsTrue(ENABLE_PURCHASE_RETURN));
    retailSaleReturnAction->setVisible(switchIsTrue(ENABLE_RETAILSALE_RETURN));
    wholesaleReturnAction->setVisible(switchIsTrue(ENABLE_WHOLESALE_RETURN));

    const QString picture = AppSettings::dataDirectory() + QStringLiteral("/BACKGROUND_IMAGE");
    // The background picture is optional: without a BACKGROUND_IMAGE file the current pixmap
    // stays.
    if (QFileInfo::exists(picture))
        background->setPixmap(QPixmap(picture));

    // Only the exact FALSE_TEXT value gives a maximised frameless window; any other value, an
    // empty one included, gives full screen.
    if (getSetting(ENABLE_FULLSCREEN, SETTINGS).toString() == Flag::FALSE_TEXT) {
        setWindowFlags(windowFlags() | Qt::Window | Qt::FramelessWindowHint);
        setWindowState(Qt::WindowMaximized | Qt::WindowActive);
        titleBarWidget->setFullScreen(false);
    } else {
        setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
        setWindowState(Qt::WindowFullScreen | Qt::WindowActive);
        titleBarWidget->setFullScreen(true);
    }
    update();
}

void MainWindow::showSelectDatabase()
{
    setProgress(1, true);
    selectFinancialYear();
    setProgress(4, false);
}

void MainWindow::showSettings()
{
    probe(QStringLiteral("showSettings"));
    // Settings are gated by isEntryEnabled. The administrator choice needs the password and opens
    // the screen with userType 0, the user choice opens it at once with userType 2, and any other
    // answer, such as Escape, opens nothing.
    if (!isEntryEnabled(Opener::SettingsHost))
        return;
    OptionSelection choice(QStringLiteral("SELECT USER"), QStringLiteral("Select User"), this);
    choice.setMinimumWidth(truncated(scaleFactor * 400));
    choice.addOption(QStringLiteral("Administrator"), Qt::Key_A, true, true);
    choice.addOption(QStringLiteral("User"), Qt::Key_U, false, true);
    const int answer = choice.exec();
    if (answer == Qt::Key_A) {
        confirmAdministrator([this] {
            OpenerArguments administrator;
            administrator.userType = 0;
            openScreen(Opener::SettingsHost, administrator);
        });
    } else if (answer == Qt::Key_U) {
        OpenerArguments user;
        user.userType = 2;
        openScreen(Opener::SettingsHost, user);
    }
}

void MainWindow::confirmAdministrator(const std::function<void()> &then)
{
    // The popup is parented to the window and runs then only on signalAuthenticated, so if
    // authentication never succeeds nothing runs. connect stores its own copy of the callable,
    // which therefore outlives the caller's argument.
    auto *popup = new PasswordPopup(0, this);
    connect(popup, &PasswordPopup::signalAuthenticated, this, then);
    popup->show();
}

void MainWindow::showResetTransactions()
{
    probe(QStringLiteral("showResetTransactions"));
    confirmAdministrator([this] { resetTransactions(); });
}

void MainWindow::resetTransactions()
{
    // Deleting needs a Yes on a box whose default is No, after the administrator password from
    // showResetTransactions; the toast reports what resetAllTransactions returned.
    const int answer = askYesNo(this, 3, QStringLiteral("Delete Transactions"),
                                QStringLiteral("All transactions will be deleted.\nYou cannot recover it further.\n\n"
                                               "Are you sure you want to continue?"));
    if (answer != Qt::Key_Y)
        return;
    if (Transaction::instance()->resetAllTransactions())
        ToastMessage::showInfo(QStringLiteral("Reset Successful"), 500, 1000, this);
    else
        ToastMessage::showError(QStringLiteral("Reset Failed"), 500, 1000, this);
}

void MainWindow::showDealerForm()
{
    probe(QStringLiteral("showDealerForm"));
    // The entry check comes before the password, so a disabled dealer form never asks for it.
    if (!isEntryEnabled(Opener::DealerForm))
        return;
    confirmAdministrator([this] { openScreen(Opener::DealerForm); });
}

void MainWindow::slotDefaultBackupTriggered()
{
    if (askYesNo(this, 3, QStringLiteral("CREATE BACKUP"), QStringLiteral("Do you want to create backup now?"))
        == Qt::Key_Y)
        runBackupAndReport();
}

void MainWindow::runBackupAndReport()
{
    setProgress(1, true);
    const bool ok = BackupManager::instance()->createBackup();
    setProgress(4, false);
    // A successful backup is silent; only a failure shows a box.
    if (!ok)
        tell(this, 2, QStringLiteral("CREATE BACKUP"), QStringLiteral("Backup failed !"), QString(),
             QStringLiteral("Close"), Qt::Key_C, false);
}

void MainWindow::slotBackupRestoreTriggered(const QString &databaseName)
{
    setProgress(1, true);
    const bool ok = BackupManager::instance()->restoreBackup(databaseName);
    setProgress(4, false);
    // Only a successful restore reopens the year named by openYearFileName and refreshes the
    // panels. The final box reports the restore itself, so a restore that succeeds but whose year
    // fails to open shows both the year error and the success message.
    if (ok) {
        // The title bar and the panels show the year as restored.
        const QString year = AppSettings::instance()->openYearFileName();
        if (openYear(year))
            updateCompanyInfo();
        else
            reportYearNotOpened(year);
    }
    tell(this, ok ? 1 : 2, QStringLiteral("RESTORE BACKUP"),
         ok ? QStringLiteral("Backup restored successfully !") : QStringLiteral("Backup restore failed !"), QString(),
         QStringLiteral("Close"), Qt::Key_C, false);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    const int answer = askYesNo(this, 3, QStringLiteral("CLOSE APPLICATION"),
                                QStringLiteral("Are you sure you want to close the application?"));
    // On Yes, the recent list's texts are saved in display order and a backup runs before the
    // close is accepted. The close goes ahead whether or not the backup succeeded, after any
    // failure box has been shown. On No the event is ignored and the window stays open.
    if (answer == Qt::Key_Y) {
        QStringList titles;
        for (int i = 0; i < recentListWidget->count(); ++i)
            titles << recentListWidget->item(i)->text();
        AppSettings::instance()->setRecentItems(titles);
        runBackupAndReport();
        event->accept();
    } else {
        event->ignore();
    }
    setFocus();
}

bool MainWindow::isLoggedIn() const
{
    return loggedIn;
}

bool MainWindow::keysLive() const
{
    // Reports working, which only updateCompanyInfo sets, so it stays false until a year has been
    // opened and the panels filled.
    return working;
}
