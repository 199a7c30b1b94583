/*
 * Qt Test cases for the start-up that follows the window showing, and for actions the operator
 * starts later from the window. The start-up covers the financial-year files, the profile form or
 * the login, the choice of year, and keys ignored until start-up ends; the later actions are the
 * reset, backups, restore, the settings user choice and closing. Each case starts from a new
 * installation with the clock pinned to 15 March 2025, which falls in the year file
 * "01042024-31032025.DB". `DialogAnswerer` records each dialog's title and text and answers with
 * keys, `StandIns` replace screen openers and record what they would build, and `probe()` records
 * the opener names reached.
 */
#include "AppTestSupport.h"
#include "ApplicationExit.h"
#include "BackupManager.h"
#include "Calculator.h"
#include "CompanyCreation.h"
#include "DBLedger.h"
#include "DBManager.h"
#include "DBMisc.h"
#include "LineEdit.h"
#include "PasswordPopup.h"
#include "ScreenShots.h"
#include "TitleBar.h"
#include "TransactionGuard.h"
#include "UsernamePopup.h"

#include <QAction>
#include <QDir>
#include <QListWidget>
#include <QMenuBar>
#include <QProgressBar>

using AppTest::StandIns;
using TestSupport::DialogAnswerer;

namespace {

// The `*.DB` files sorted by name, so digit-led year files sort before "MASTER.DB".
QStringList yearFiles()
{
    return QDir(AppSettings::dataDirectory()).entryList({QStringLiteral("*.DB")}, QDir::Files, QDir::Name);
}

// Unsorted `*.zip` names in the backup folder; callers use only the count or whether the list is
// empty.
QStringList backups()
{
    return QDir(BackupManager::backupDirectory()).entryList({QStringLiteral("*.zip")}, QDir::Files);
}

// Makes the master database, then opens a company year file by name and closes it again. The
// window's later start then finds the file already on disk. `qFatal` ends the run if the file
// cannot be made.
void makeYear(const QString &fileName)
{
    AppSettings::instance()->createMasterDatabase();
    if (!AppSettings::instance()->openCompanyDatabase(fileName))
        qFatal("cannot make %s", qPrintable(fileName));
    DBManager::closeDatabase();
}

void typeInto(QWidget *field, const QString &text)
{
    // The field gets focus before the keys are sent to it.
    field->setFocus();
    QTest::keyClicks(field, text);
}

} // namespace

// The start-up after the window shows: the year files, the profile form or
// the login, the year choice, the keys' wait; and what the operator starts
// from the window later: the reset, backups, the restore, the settings
// choice and closing.
class TestStartUp : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<TestSupport::ClockPin> clock;
    // Filled by the opener probe with the name of each opener reached; `probe()` clears it.
    QStringList reached;

    void pinClock(int year, int month, int day)
    {
        // The old pin goes first: its end clears the clock.
        clock.reset();
        // For example, (2025, 4, 2) falls in the year file 01042025-31032026.
        clock.reset(new TestSupport::ClockPin(TestSupport::indiaTime(year, month, day)));
    }

    // Needs a window to exist; it clears earlier names before installing the probe.
    void probe()
    {
        reached.clear();
        window->setOpenerProbe([this](const QString &name) { reached << name; });
    }

    QString title() const
    {
        // Gives text such as "SHREE TRADERS | FY: 01/04/2024-31/03/2025".
        return window->titleBar()->centerText();
    }

private slots:
    void initTestCase()
    {
        ProgramStart::setDefaultLocale();
        QApplication::setQuitOnLastWindowClosed(false);
    }

    void init()
    {
        AppTest::newInstallation();
        pinClock(2025, 3, 15);
    }

    void cleanup()
    {
        AppTest::closeScreens();
        window.reset();
        clock.reset();
        // Removes any exit handler a case set, so later exits are not swallowed by a stale lambda.
        ApplicationExit::setHandler(nullptr);
    }

    void firstStartOnAnEmptyDataFolder()
    {
        // Even with protection on, the first start asks for the profile, not a login.
        setSetting(SettingKey::ENABLE_PASSWORD_PROTECTION, QStringLiteral("TRUE"), SettingKey::SETTINGS);
        // No profile is stored, so the start shows the company creation form. Its progress is
        // awaited with the `QTRY` checks below.
        window = AppTest::startWindow(false);
        QTRY_VERIFY_WITH_TIMEOUT(TestSupport::visibleScreen(QStringLiteral("COMPANY CREATION")), 5000);
        // The master file and the year file for 15 March 2025 exist before the profile is entered.
        QCOMPARE(yearFiles(), QStringList({"01042024-31032025.DB", "MASTER.DB"}));
        QVERIFY(!window->keysLive());
        QVERIFY(!window->menuBar()->isVisible());
        Screen *form = TestSupport::visibleScreen(QStringLiteral("COMPANY CREATION"));
        TestSupport::saveScreenshots(form, QStringLiteral("startup_company_creation"));

        typeInto(form->findChild<LineEdit *>(QStringLiteral("companyName")), QStringLiteral("SHREE TRADERS"));
        typeInto(form->findChild<LineEdit *>(QStringLiteral("address")), QStringLiteral("14, MG Road"));
        typeInto(form->findChild<LineEdit *>(QStringLiteral("phone")), QStringLiteral("0484 2201234"));
        QTest::keyClick(form->findChild<LineEdit *>(QStringLiteral("phone")), Qt::Key_S, Qt::ControlModifier);

        // Saving the profile brings up the window: keys work and the menu shows. No login is asked
        // and no one is logged in, even with protection on.
        QTRY_COMPARE(title(), QStringLiteral("SHREE TRADERS | FY: 01/04/2024-31/03/2025"));
        QVERIFY(window->keysLive());
        QVERIFY(window->menuBar()->isVisible());
        QVERIFY(TestSupport::visibleScreens(QStringLiteral("Filter")).isEmpty());
        QVERIFY(!window->isLoggedIn());
        TestSupport::saveScreenshots(window.get(), QStringLiteral("startup_after_profile"));
    }

    void yearFileOfTheDay_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("fileName");
        // The year runs from 1 April to 31 March, so 31 March 2025 still uses the 2024-25 file,
        // while both 1 April 2025 and 10 January 2026 use the 2025-26 file.
        QTest::newRow("31 March") << QDate(2025, 3, 31) << "01042024-31032025.DB";
        QTest::newRow("1 April") << QDate(2025, 4, 1) << "01042025-31032026.DB";
        QTest::newRow("January") << QDate(2026, 1, 10) << "01042025-31032026.DB";
    }

    void yearFileOfTheDay()
    {
        QFETCH(QDate, today);
        QFETCH(QString, fileName);
        pinClock(today.year(), today.month(), today.day());
        AppTest::storeProfile();
        window = AppTest::startWindow();
        QVERIFY(window);
        // Only the file for the pinned day is made beside "MASTER.DB".
        QCOMPARE(yearFiles(), QStringList({fileName, "MASTER.DB"}));
        QCOMPARE(AppSettings::instance()->currentYearFileName(), fileName);
    }

    void newYearIsCarriedForwardFromLastYear()
    {
        AppTest::storeProfile();
        // Last year's file is made at the 15 March clock, and only then is the clock moved into
        // the next year.
        makeYear(QStringLiteral("01042024-31032025.DB"));
        LedgerDelegate party;
        pinClock(2025, 4, 2);
        // Escape answers any other dialog; Return confirms "Create New F/Y".
        DialogAnswerer answers(Qt::Key_Escape);
        answers.answer(QStringLiteral("Create New F/Y"), Qt::Key_Return);
        answers.takeScreenshots(QStringLiteral("startup_new_year"));
        window = AppTest::startWindow();
        QVERIFY(window);
        QCOMPARE(answers.titles, QStringList({"Create New F/Y", "SELECT F/Y"}));
        QVERIFY(answers.asked.at(0).contains(QStringLiteral("Could not find database for current F/Y.")));
        // The newer year first; Esc keeps the current one.
        QVERIFY(answers.asked.at(1).contains(QStringLiteral("01042025-31032026 01042024-31032025")));
        QCOMPARE(title(), QStringLiteral("SHREE TRADERS | FY: 01/04/2025-31/03/2026"));
        // Carried forward: the seeded ledgers came along from last year's file.
        QVERIFY(!DBLedger::instance()->ledgers(QStringLiteral("CASH"), {}).isEmpty());
        QCOMPARE(AppSettings::instance()->currentYearFileName(), QStringLiteral("01042025-31032026.DB"));
    }

    void newYearWithoutLastYearAsksNothing()
    {
        AppTest::storeProfile();
        pinClock(2025, 4, 2);
        DialogAnswerer answers(Qt::Key_Escape);
        window = AppTest::startWindow();
        QVERIFY(window);
        // With no older year file there is nothing to carry forward, so the new year's file is
        // made without any question.
        QVERIFY(answers.titles.isEmpty());
        QCOMPARE(yearFiles(), QStringList({"01042025-31032026.DB", "MASTER.DB"}));
    }

    void aYearThatCannotBeCarriedForwardIsReported()
    {
        AppTest::storeProfile();
        // A text file with a year file's name stands in the place of last year's database.
        TestSupport::writeFile(AppSettings::dataDirectory() + QStringLiteral("/01042024-31032025.DB"),
                               QByteArray("this is not a database, only a few bytes of text"));
        pinClock(2025, 4, 2);
        // Return answers every dialog, including the request to create the new year.
        DialogAnswerer answers(Qt::Key_Return);
        window = AppTest::startWindow(false);
        QTRY_COMPARE_WITH_TIMEOUT(answers.titles.size(), 3, 5000);
        QCOMPARE(answers.titles.at(0), QStringLiteral("Create New F/Y"));
        // The failed carry-forward is told at once, under the same title.
        QCOMPARE(answers.titles.at(1), QStringLiteral("Create New F/Y"));
        QVERIFY2(answers.asked.at(1).contains(QStringLiteral("could not be carried forward")),
                 qPrintable(answers.asked.at(1)));
        QVERIFY2(answers.asked.at(2).contains(QStringLiteral("The financial year could not be opened.")),
                 qPrintable(answers.asked.at(2)));
        // None of the start-up's own delays may bring the window to work
        // after the year failed.
        QVERIFY(TestSupport::runTimersStartedBefore());
        QVERIFY(!window->keysLive());
        QVERIFY(!window->menuBar()->isVisible());
        // The failed carry-forward leaves no new year file behind.
        QVERIFY(!QFile::exists(AppSettings::dataDirectory() + QStringLiteral("/01042025-31032026.DB")));
    }

    void chooseAnotherYearAndBack()
    {
        AppTest::storeProfile();
        // A 2023-24 file exists, and the 2024-25 file for the pinned date does not yet.
        makeYear(QStringLiteral("01042023-31032024.DB"));
        DialogAnswerer answers(Qt::Key_Escape);
        // In "SELECT F/Y", Down and Return pick the second, older year. Later dialogs get Escape.
        answers.answerWithKeys(QStringLiteral("SELECT F/Y"), {Qt::Key_Down, Qt::Key_Return});
        window = AppTest::startWindow(false);
        QTRY_VERIFY_WITH_TIMEOUT(window->keysLive(), 5000);
        QCOMPARE(title(), QStringLiteral("SHREE TRADERS | FY: 01/04/2023-31/03/2024"));
        QCOMPARE(AppSettings::instance()->currentYearFileName(), QStringLiteral("01042023-31032024.DB"));

        // Saving the profile asks again; Esc there reopens this year's file.
        window->menuEntry(QStringLiteral("T&ools > &Modify Company Info"))->trigger();
        Screen *form = TestSupport::visibleScreen(QStringLiteral("MODIFY COMPANY INFO"));
        QVERIFY(form);
        // On the modify form the company name cannot be edited.
        QVERIFY(!form->findChild<LineEdit *>(QStringLiteral("companyName"))->isEnabled());
        // Saving the profile asks for the year again; the Escape answer reopens the 2024-25 file.
        QTest::keyClick(form, Qt::Key_S, Qt::ControlModifier);
        QTRY_COMPARE(title(), QStringLiteral("SHREE TRADERS | FY: 01/04/2024-31/03/2025"));
        // Last year's file was there when this year's was made.
        QCOMPARE(answers.titles, QStringList({"Create New F/Y", "SELECT F/Y", "SELECT F/Y"}));
        QCOMPARE(AppSettings::instance()->currentYearFileName(), QStringLiteral("01042024-31032025.DB"));

        // "Select F/Y" from the menu.
        answers.answerWithKeys(QStringLiteral("SELECT F/Y"), {Qt::Key_Down, Qt::Key_Return});
        // Down and Return from the menu's year choice switch back to 2023-24. Only this one dialog
        // is added, for four in all.
        window->menuEntry(QStringLiteral("T&ools > Select &F/Y"))->trigger();
        QCOMPARE(title(), QStringLiteral("SHREE TRADERS | FY: 01/04/2023-31/03/2024"));
        QVERIFY(window->progressBar()->isHidden());
        QCOMPARE(answers.titles.size(), 4);
    }

    void loginComesFirstWithProtectionOn()
    {
        AppTest::storeProfile();
        // With a profile stored and protection on, the login popup comes first. The hotkey widget
        // setting makes the hotkey list visible after login.
        setSetting(SettingKey::ENABLE_PASSWORD_PROTECTION, QStringLiteral("TRUE"), SettingKey::SETTINGS);
        setSetting(SettingKey::ENABLE_HOT_KEYS_WIDGET, QStringLiteral("TRUE"), SettingKey::SETTINGS);
        window = AppTest::startWindow(false);
        QTRY_VERIFY_WITH_TIMEOUT(TestSupport::visibleScreen(QStringLiteral("Filter")), 5000);
        auto *login = qobject_cast<UsernamePopup *>(TestSupport::visibleScreen(QStringLiteral("Filter")));
        QVERIFY(login);
        QVERIFY(!window->menuBar()->isVisible());
        QVERIFY(!window->keysLive());
        TestSupport::saveScreenshots(login, QStringLiteral("startup_login"));

        // The user name is confirmed with Return before the password is typed.
        QTest::keyClicks(login->userNameField(), QStringLiteral("admin"));
        QTest::keyClick(login->userNameField(), Qt::Key_Return);
        QTest::keyClicks(login->passwordField(), QStringLiteral("admin1234"));
        QTest::keyClick(login->passwordField(), Qt::Key_Return);
        QTRY_VERIFY(window->keysLive());
        QVERIFY(window->isLoggedIn());
        QVERIFY(window->menuBar()->isVisible());
        QVERIFY(window->hotkeyList()->isVisible());
        QCOMPARE(title(), QStringLiteral("SHREE TRADERS | FY: 01/04/2024-31/03/2025"));
    }

    void keysWaitForTheLogin()
    {
        AppTest::storeProfile();
        setSetting(SettingKey::ENABLE_PASSWORD_PROTECTION, QStringLiteral("TRUE"), SettingKey::SETTINGS);
        // Retail sale is enabled, so the F2 hotkey has a screen to reach.
        setSetting(SettingKey::ENABLE_RATAIL_SALE, QStringLiteral("TRUE"), SettingKey::SETTINGS);
        AppTest::assignHotkeys({QStringLiteral("New Sale (Retail)(F2)"), QStringLiteral("Modify Purchase(F5)"),
                                QStringLiteral("Item Master(F9)")});
        window = AppTest::startWindow(false);
        QTRY_VERIFY_WITH_TIMEOUT(TestSupport::visibleScreen(QStringLiteral("Filter")), 5000);
        Screen *login = TestSupport::visibleScreen(QStringLiteral("Filter"));
        // Escaping the login leaves the window shown but with no user logged in.
        QTest::keyClick(login, Qt::Key_Escape);
        QTRY_VERIFY(TestSupport::visibleScreens(QStringLiteral("Filter")).isEmpty());
        probe();
        StandIns standIns;
        standIns.standIn(window.get(), Opener::Sale);
        standIns.standIn(window.get(), Opener::SettingsHost);
        // F2, F5 and F9 are the assigned hotkeys; the other keys are shortcuts. None of them may
        // reach an opener, open the calculator, or show the menu.
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_F2, Qt::Key_F5, Qt::Key_F9, Qt::Key_F10,
                            Qt::Key_F11})
            QTest::keyClick(window.get(), key);
        QTest::keyClick(window.get(), Qt::Key_Question, Qt::ShiftModifier);
        QTest::keyClick(window.get(), Qt::Key_X, Qt::ControlModifier);
        QTest::keyClick(window.get(), Qt::Key_R, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
        QVERIFY2(reached.isEmpty(), qPrintable(reached.join(',')));
        QVERIFY(!Calculator::isOpen());
        QVERIFY(standIns.built.isEmpty());
        QVERIFY(!window->menuBar()->isVisible());
        TestSupport::saveScreenshots(window.get(), QStringLiteral("startup_bare_window"));

        // Esc and Alt+E still ask to close.
        DialogAnswerer answers(Qt::Key_N);
        QTest::keyClick(window.get(), Qt::Key_Escape);
        QTest::keyClick(window.get(), Qt::Key_E, Qt::AltModifier);
        QCOMPARE(answers.titles, QStringList({"CLOSE APPLICATION", "CLOSE APPLICATION"}));
        QVERIFY(window->isVisible());
    }

    void keysWaitForTheStartUp()
    {
        AppTest::storeProfile();
        // Built and shown directly rather than through `AppTest::startWindow`, so keys arrive
        // while start-up is still running.
        window = std::make_unique<MainWindow>();
        probe();
        window->show();
        QTest::keyClick(window.get(), Qt::Key_F10);
        QTest::keyClick(window.get(), Qt::Key_Return);
        // F10 and Return pressed before start-up ends reach no opener.
        QVERIFY(reached.isEmpty());
        QVERIFY(!Calculator::isOpen());
        QTRY_VERIFY_WITH_TIMEOUT(window->keysLive(), 5000);
        // Once keys are live, F10 reaches "showCalculator".
        QTest::keyClick(window.get(), Qt::Key_F10);
        QCOMPARE(reached, QStringList{"showCalculator"});
        QTRY_VERIFY(Calculator::isOpen());
    }

    void resetAsksTheAdministratorFirst()
    {
        AppTest::storeProfile();
        window = AppTest::startWindow();
        QVERIFY(window);
        const auto ctrlAltShift = Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier;
        // Y answers the delete question once it is asked.
        DialogAnswerer answers(Qt::Key_Y);
        QTest::keyClick(window.get(), Qt::Key_R, ctrlAltShift);
        auto *password = qobject_cast<PasswordPopup *>(TestSupport::visibleScreen(QStringLiteral("Filter")));
        QVERIFY(password);
        QCOMPARE(password->passwordField()->echoMode(), QLineEdit::Password);
        TestSupport::saveScreenshots(password, QStringLiteral("reset_password"));
        QTest::keyClicks(password->passwordField(), QStringLiteral("wrong"));
        QTest::keyClick(password->passwordField(), Qt::Key_Return);
        // A wrong password only shows a toast. Even after the pending timers run, no delete
        // question appears and the popup stays open.
        QCOMPARE(TestSupport::toastTexts(1), QStringList{"Invalid password"});
        QVERIFY(TestSupport::runTimersStartedBefore());
        QVERIFY(answers.titles.isEmpty());
        QVERIFY(password->isVisible());

        // Cleared first so the correct password is not appended to "wrong".
        password->passwordField()->clear();
        QTest::keyClicks(password->passwordField(), QStringLiteral("admin1234"));
        QTest::keyClick(password->passwordField(), Qt::Key_Return);
        QTRY_COMPARE(answers.titles, QStringList{"Delete Transactions"});
        QVERIFY(answers.asked.first().contains(
            QStringLiteral("All transactions will be deleted.\nYou cannot recover it further.\n\nAre you sure")));
        QTRY_COMPARE(TestSupport::toastTexts(0), QStringList{"Reset Successful"});
    }

    void closingAsksAndBacksUp()
    {
        AppTest::storeProfile();
        window = AppTest::startWindow();
        QVERIFY(window);
        StandIns standIns;
        standIns.standIn(window.get(), Opener::ItemMaster);
        window->showItemMaster();
        AppTest::closeScreens();
        QVERIFY(backups().isEmpty());

        {
            // N to the close question keeps the window shown, makes no backup and stores no recent
            // items.
            DialogAnswerer no(Qt::Key_N);
            window->menuEntry(QStringLiteral("&Masters > E&xit"))->trigger();
            QCOMPARE(no.titles, QStringList{"CLOSE APPLICATION"});
        }
        QVERIFY(window->isVisible());
        QVERIFY(backups().isEmpty());
        QVERIFY(getSetting(SettingKey::RECENT_ITEMS, QString()).isNull());

        // Y to the close question hides the window, stores the recent item and writes one backup.
        DialogAnswerer yes(Qt::Key_Y);
        QTest::keyClick(window.get(), Qt::Key_Escape);
        QVERIFY(!window->isVisible());
        QCOMPARE(AppSettings::instance()->recentItems(), QStringList{"Item Master"});
        QCOMPARE(backups().size(), 1);
        QCOMPARE(yes.titles, QStringList{"CLOSE APPLICATION"});
    }

    void failedBackupsAreReported()
    {
        AppTest::storeProfile();
        window = AppTest::startWindow();
        QVERIFY(window);
        // A backup is refused while the year holds uncommitted changes.
        TransactionGuard open;
        QVERIFY(open.isActive());
        QVERIFY(DBMisc::instance()->insertCategory(QStringLiteral("NOT COMMITTED")));
        DialogAnswerer answers(Qt::Key_C);
        answers.answer(QStringLiteral("CREATE BACKUP"), Qt::Key_Y);
        answers.answer(QStringLiteral("CLOSE APPLICATION"), Qt::Key_Y);
        // The backup question is answered Y, and its failure is reported under the same "CREATE
        // BACKUP" title.
        window->slotDefaultBackupTriggered();
        QCOMPARE(answers.titles, QStringList({"CREATE BACKUP", "CREATE BACKUP"}));
        QVERIFY(answers.asked.at(1).contains(QStringLiteral("Backup failed !")));
        // Closing asks once and then reports the failed backup, and the window is hidden all the
        // same.
        window->close();
        QCOMPARE(answers.titles.mid(2), QStringList({"CLOSE APPLICATION", "CREATE BACKUP"}));
        QVERIFY(answers.asked.at(3).contains(QStringLiteral("Backup failed !")));
        // The program still ends.
        QVERIFY(!window->isVisible());
        QVERIFY(backups().isEmpty());
    }

    void dailyBackupOnYes()
    {
        AppTest::storeProfile();
        window = AppTest::startWindow();
        QVERIFY(window);
        // N answers the first backup question, so no zip is written. After Y is set for that
        // title, the second call writes exactly one.
        DialogAnswerer answers(Qt::Key_N);
        window->slotDefaultBackupTriggered();
        QVERIFY(backups().isEmpty());
        answers.answer(QStringLiteral("CREATE BACKUP"), Qt::Key_Y);
        window->slotDefaultBackupTriggered();
        QCOMPARE(backups().size(), 1);
        QCOMPARE(answers.titles, QStringList({"CREATE BACKUP", "CREATE BACKUP"}));
    }

    void restoreReopensTheRestoredYear()
    {
        AppTest::storeProfile();
        window = AppTest::startWindow();
        QVERIFY(window);
        // The backup is taken before the ledger is added, so a restore must drop that ledger.
        QVERIFY(BackupManager::instance()->createBackup());
        const QString archive = BackupManager::instance()->lastBackupPath();
        LedgerDelegate party;
        party.LEDGER_NAME = QStringLiteral("ADDED AFTER THE BACKUP");
        party.GROUP_ID = DBLedger::instance()->groupIdByName(QStringLiteral("Sundry Debtors"));
        party.OPENING_CREDIT = party.OPENING_DEBIT = QStringLiteral("0.00");
        QVERIFY(DBLedger::instance()->insertLedger(party));
        // Clearing the title means the title check below passes only if the restore sets it again.
        window->titleBar()->setCenterText(QString());

        DialogAnswerer answers(Qt::Key_C);
        window->slotBackupRestoreTriggered(archive);
        QVERIFY2(answers.asked.value(0).contains(QStringLiteral("Backup restored successfully !")),
                 qPrintable(answers.asked.join('|')));
        QVERIFY(DBLedger::instance()->ledgers(QStringLiteral("ADDED AFTER"), {}).isEmpty());
        QCOMPARE(title(), QStringLiteral("SHREE TRADERS | FY: 01/04/2024-31/03/2025"));

        // A path with no file behind it is reported as a failed restore.
        window->slotBackupRestoreTriggered(archive + QStringLiteral(".missing"));
        QVERIFY(answers.asked.value(1).contains(QStringLiteral("Backup restore failed !")));
    }

    void settingsAskWhoIsAsking()
    {
        AppTest::storeProfile();
        window = AppTest::startWindow();
        QVERIFY(window);
        probe();
        DialogAnswerer answers(Qt::Key_Escape);
        StandIns standIns;
        standIns.standIn(window.get(), Opener::SettingsHost);
        QVERIFY(window->menuEntry(QStringLiteral("T&ools > &Settings"))->isEnabled());
        // The three "SELECT USER" questions are answered in order: U, then Escape, then A.
        answers.answer(QStringLiteral("SELECT USER"), Qt::Key_U);
        answers.answer(QStringLiteral("SELECT USER"), Qt::Key_Escape);
        answers.answer(QStringLiteral("SELECT USER"), Qt::Key_A);
        answers.takeScreenshots(QStringLiteral("settings"));
        QTest::keyClick(window.get(), Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(standIns.built.size(), 1);
        QCOMPARE(standIns.built.at(0).arguments.userType, 2);
        AppTest::closeScreens();
        // Escape on the second question builds nothing.
        QTest::keyClick(window.get(), Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(standIns.built.size(), 1);

        // A, given through the title opener, asks for the password, and nothing is built until it
        // is entered. The build then uses user type 0.
        window->openScreenByTitle(QStringLiteral("Settings"));
        auto *password = qobject_cast<PasswordPopup *>(TestSupport::visibleScreen(QStringLiteral("Filter")));
        QVERIFY(password);
        QCOMPARE(standIns.built.size(), 1);
        QTest::keyClicks(password->passwordField(), QStringLiteral("admin1234"));
        QTest::keyClick(password->passwordField(), Qt::Key_Return);
        QCOMPARE(standIns.built.size(), 2);
        QCOMPARE(standIns.built.at(1).arguments.userType, 0);
        QCOMPARE(reached.first(), QStringLiteral("showSettings"));
        QCOMPARE(answers.titles, QStringList({"SELECT USER", "SELECT USER", "SELECT USER"}));
        QVERIFY(answers.asked.first().contains(QStringLiteral("Administrator")));
    }

    void profileFormEscOnFirstStartEndsTheProgram()
    {
        QList<int> exits;
        // The handler records exit codes instead of ending the process.
        ApplicationExit::setHandler([&exits](int code) { exits << code; });
        window = AppTest::startWindow(false);
        QTRY_VERIFY_WITH_TIMEOUT(TestSupport::visibleScreen(QStringLiteral("COMPANY CREATION")), 5000);
        Screen *form = TestSupport::visibleScreen(QStringLiteral("COMPANY CREATION"));
        DialogAnswerer answers(Qt::Key_N);
        answers.answer(QStringLiteral("COMPANY CREATION"), Qt::Key_N);
        answers.answer(QStringLiteral("COMPANY CREATION"), Qt::Key_Y);
        // The first Esc is answered N, so the form stays. The second is answered Y and exits with
        // code 0.
        QTest::keyClick(form, Qt::Key_Escape);
        QVERIFY(exits.isEmpty());
        QVERIFY(form->isVisible());
        QTest::keyClick(form, Qt::Key_Escape);
        QCOMPARE(exits, QList<int>{0});
        QVERIFY(answers.asked.at(1).contains(QStringLiteral("This will close the entire application.")));
        // Ending there asks nothing more and stores nothing.
        QCOMPARE(answers.titles.size(), 2);
        QVERIFY(backups().isEmpty());
    }
};

VORNDAL_TEST_MAIN_WIDGETS(TestStartUp)
#include "tst_startup.moc"
