/*
 * Drives the Hot Keys and Accounts pages of the settings window with clicks and keys, then checks
 * the master database and the settings behind them. For each test, init pins the clock to now(),
 * makes a new installation with its databases open, and shows a 1366x768 owner widget that stands
 * in for the main window. cleanup undoes these steps in reverse. Helpers turn stored hot keys into
 * "name#order" strings, read a user's stored digest with SQL, and fill a user form field by field
 * with Return. ownPasswordChange runs once for each row of ownPasswordChange_data.
 */
#include "SettingsTestSupport.h"

#include "AccountsSettings.h"
#include "BaseTableView.h"
#include "DefaultHotKeyModel.h"
#include "FooterWidget.h"
#include "HotKeySetting.h"
#include "LineEdit.h"
#include "NewUser.h"
#include "PasswordChangePopup.h"
#include "PasswordCipher.h"
#include "SearchWidget.h"
#include "TransactionGuard.h"
#include "UserModel.h"

#include <QPointer>
#include <QSqlQuery>
#include <QSignalSpy>
#include <QTabWidget>

using namespace SettingsTest;

// The Hot Keys and Accounts pages: the hot-key list arranged in memory and
// stored on Apply, the login users with their form, the administrator
// password, and a normal user's own password.
class TestAccounts : public QObject
{
    Q_OBJECT

private:
    // Parent of every settings window opened here, and the rectangle that the centring checks
    // measure against.
    std::unique_ptr<QWidget> owner;
    std::unique_ptr<TestSupport::ClockPin> clock;

    // Name and order number share one string, e.g. "Item Master(F9)#1", so a single list
    // comparison checks both the order and the numbering.
    static QStringList names(const QList<HotKeyDelegate> &hotkeys)
    {
        QStringList texts;
        for (const HotKeyDelegate &hotkey : hotkeys)
            texts << QStringLiteral("%1#%2").arg(hotkey.HOTKEY_NAME).arg(hotkey.ORDER_NUMBER);
        return texts;
    }

    // Read straight from the master database, apart from the page's models, so a test sees only
    // what Apply actually wrote.
    static QStringList storedList()
    {
        return names(DBMaster::instance()->hotkeys(false));
    }

    // Column 0 text of each row, top to bottom, which is the order the operator sees.
    static QStringList shown(DefaultHotKeyModel *model)
    {
        QStringList texts;
        for (int row = 0; row < model->rowCount(); ++row)
            texts << model->data(model->index(row, 0)).toString();
        return texts;
    }

    // Makes the row current; the arrow buttons act on the current row of their view.
    static void pick(BaseTableView *view, int row)
    {
        view->setCurrentIndex(view->model()->index(row, 0));
    }

    static QStringList userNames()
    {
        QStringList texts;
        for (const UserDelegate &user : DBMaster::instance()->users())
            texts << user.USER_NAME;
        return texts;
    }

    // Stores the same digest that storedDigest later compares against, so such users can be
    // checked the same way as users made through the form.
    static void addUser(const QString &name, const QString &password)
    {
        UserDelegate user;
        user.USER_NAME = name;
        user.PASSWORD = DBMaster::passwordDigest(password);
        QVERIFY(DBMaster::instance()->insertUser(user));
    }

    static void fill(NewUser *form, const QString &name, const QString &password, const QString &confirm)
    {
        // Clearing first keeps a refill after a refused attempt from adding to the text left
        // behind, since a refusal keeps the typed name.
        for (LineEdit *field : {form->userNameField(), form->passwordField(), form->confirmField()})
            field->clear();
        // Return in each field moves on to the next one, and Return in the confirmation submits;
        // the tests look for the resulting toast right after fill.
        form->userNameField()->setFocus();
        QTest::keyClicks(form->userNameField(), name);
        QTest::keyClick(form->userNameField(), Qt::Key_Return);
        QTest::keyClicks(form->passwordField(), password);
        QTest::keyClick(form->passwordField(), Qt::Key_Return);
        QTest::keyClicks(form->confirmField(), confirm);
        QTest::keyClick(form->confirmField(), Qt::Key_Return);
    }

    // Gives a null string when the query fails or no such user exists, so a missing user never
    // equals a real digest.
    static QString storedDigest(const QString &name)
    {
        QSqlQuery query(DBMaster::database());
        query.prepare(QStringLiteral("SELECT PASSWORD FROM USER_INFORMATION WHERE USER_NAME = ?"));
        query.addBindValue(name);
        return query.exec() && query.next() ? query.value(0).toString() : QString();
    }

private slots:
    void initTestCase()
    {
        ProgramStart::setDefaultLocale();
        // Closing a settings window or form must not end the application in the middle of the run.
        QApplication::setQuitOnLastWindowClosed(false);
    }

    void init()
    {
        // The clock is pinned before openDatabases, so the year file it opens belongs to now().
        clock.reset(new TestSupport::ClockPin(now()));
        openDatabases();
        owner.reset(new QWidget);
        owner->resize(1366, 768);
        owner->show();
    }

    void cleanup()
    {
        // Screens are closed while their owner still exists, then the owner goes, then the clock;
        // this is init in reverse.
        AppTest::closeScreens();
        owner.reset();
        clock.reset();
    }

    // ---- Hot Keys ----

    void aNewListStartsEmpty()
    {
        // User type 0 opens the administrator's view, as the Accounts tab text shows in a later
        // test.
        SettingsWidget *settings = open(owner.get(), 0);
        auto *hotkeys = page<HotKeySetting>(settings, "Hot Keys");
        // A new installation has 22 hot keys, none assigned, and the first one is current.
        QCOMPARE(hotkeys->unassignedModel()->rowCount(), 22);
        QCOMPARE(hotkeys->assignedModel()->rowCount(), 0);
        QCOMPARE(hotkeys->unassignedView()->currentIndex().row(), 0);
        QCOMPARE(hotkeys->assignedModel()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Hot Key"));
        screenshots(settings, QStringLiteral("settings_hotkeys_new"));
    }

    void movesAreStoredOnApplyAndDroppedByEsc()
    {
        // Esc closes and deletes the window; QPointer turns null then, which is what QTRY_VERIFY
        // waits for.
        QPointer<SettingsWidget> settings = open(owner.get(), 0);
        auto *hotkeys = page<HotKeySetting>(settings, "Hot Keys");
        // Taken before any move, so the expected orders come from the page's own list and not from
        // written-out names.
        const QStringList all = shown(hotkeys->unassignedModel());
        // First batch: the first two entries, the second one moved up.
        QTest::mouseClick(hotkeys->rightButton(), Qt::LeftButton);
        // After row 0 moves, the entry below it takes row 0 and stays current, so the second click
        // moves all[1].
        QCOMPARE(hotkeys->unassignedView()->currentIndex().row(), 0);
        QTest::mouseClick(hotkeys->rightButton(), Qt::LeftButton);
        // The entry just added is current, so Up then swaps it above all[0].
        QCOMPARE(hotkeys->assignedView()->currentIndex().row(), 1);
        QTest::mouseClick(hotkeys->upButton(), Qt::LeftButton);
        QCOMPARE(shown(hotkeys->assignedModel()), QStringList({all.at(1), all.at(0)}));
        // Nothing is written before Apply.
        QVERIFY(storedList().isEmpty());
        screenshots(settings, QStringLiteral("settings_hotkeys_moved"));
        apply(settings);
        // Order numbers start at 1 and follow the assigned list's order.
        QCOMPARE(storedList(), QStringList({all.at(1) + "#1", all.at(0) + "#2"}));

        // Second batch, and a user created on the Accounts page meanwhile.
        pick(hotkeys->unassignedView(), hotkeys->unassignedModel()->rowCount() - 1);
        QTest::mouseClick(hotkeys->rightButton(), Qt::LeftButton);
        QCOMPARE(hotkeys->unassignedView()->currentIndex().row(), hotkeys->unassignedModel()->rowCount() - 1);
        pick(hotkeys->assignedView(), 0);
        QTest::mouseClick(hotkeys->leftButton(), Qt::LeftButton);
        auto *accounts = page<AccountsSettings>(settings, "Accounts");
        // The Accounts page stores a new user at once through its form, apart from Apply.
        QTest::keyClick(accounts->userList(), Qt::Key_F2);
        auto *form = qobject_cast<NewUser *>(TestSupport::visibleScreen(QStringLiteral("NEW USER")));
        QVERIFY(form);
        fill(form, QStringLiteral("CASHIER"), QStringLiteral("c1"), QStringLiteral("c1"));
        QCOMPARE(TestSupport::toastTexts(1), QStringList{"User created successfully"});
        QTest::keyClick(form, Qt::Key_Escape);
        QTest::keyClick(settings.data(), Qt::Key_Escape);
        QTRY_VERIFY(!settings);

        // Esc without Apply drops the second batch of moves, while the user created in the
        // meantime stays.
        QCOMPARE(storedList(), QStringList({all.at(1) + "#1", all.at(0) + "#2"}));
        QVERIFY(userNames().contains(QStringLiteral("CASHIER")));
    }

    void unassigningRenumbersTheRest()
    {
        // Assigned in the database before the window opens, so the page loads these three in this
        // order.
        AppTest::assignHotkeys({QStringLiteral("Item Master(F9)"), QStringLiteral("Ledger Master(F8)"),
                                QStringLiteral("New Purchase(F4)")});
        SettingsWidget *settings = open(owner.get(), 0);
        auto *hotkeys = page<HotKeySetting>(settings, "Hot Keys");
        QCOMPARE(shown(hotkeys->assignedModel()).size(), 3);
        pick(hotkeys->assignedView(), 1);
        QTest::mouseClick(hotkeys->leftButton(), Qt::LeftButton);
        // At the ends the arrows change nothing.
        pick(hotkeys->assignedView(), 0);
        QTest::mouseClick(hotkeys->upButton(), Qt::LeftButton);
        pick(hotkeys->assignedView(), 1);
        QTest::mouseClick(hotkeys->downButton(), Qt::LeftButton);
        // 22 − 3 assigned + 1 returned gives 20.
        QCOMPARE(hotkeys->unassignedModel()->rowCount(), 20);
        QVERIFY(shown(hotkeys->unassignedModel()).contains(QStringLiteral("Ledger Master(F8)")));
        apply(settings);
        // New Purchase moves from #3 to #2, so the numbering has no gap where Ledger Master was.
        QCOMPARE(storedList(), QStringList({"Item Master(F9)#1", "New Purchase(F4)#2"}));
    }

    void aFailedStoreIsReportedAndKeptForTheNextApply()
    {
        SettingsWidget *settings = open(owner.get(), 0);
        auto *hotkeys = page<HotKeySetting>(settings, "Hot Keys");
        QTest::mouseClick(hotkeys->rightButton(), Qt::LeftButton);
        {
            // The page's store is expected to fail while this guard holds a transaction on the
            // master database; the scope ends the guard before the second Apply.
            TransactionGuard busy(TransactionGuard::Master);
            QVERIFY(busy.isActive());
            apply(settings);
        }
        QCOMPARE(TestSupport::toastTexts(1), QStringList{"Hot keys not saved"});
        QVERIFY(storedList().isEmpty());
        // Old toasts are cleared so the check after the second Apply sees only what that Apply
        // raised; the pending entry is still in memory and gets stored.
        TestSupport::closeToasts();
        apply(settings);
        QCOMPARE(storedList().size(), 1);
        QVERIFY(TestSupport::toastTexts(1).isEmpty());
    }

    // ---- Accounts: the administrator ----

    void administratorManagesTheUsers()
    {
        // Stored directly; "User1" comes from the new installation, so two users are listed.
        addUser(QStringLiteral("MANAGER"), QStringLiteral("m1"));
        SettingsWidget *settings = open(owner.get(), 0);
        auto *accounts = page<AccountsSettings>(settings, "Accounts");
        QCOMPARE(accounts->tabs()->count(), 1);
        QCOMPARE(accounts->tabs()->tabText(0), QStringLiteral("Administrator"));
        QCOMPARE(accounts->userModel()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("USERNAME"));
        QCOMPARE(userNames(), QStringList({"User1", "MANAGER"}));
        QCOMPARE(accounts->userModel()->rowCount(), 2);
        screenshots(settings, QStringLiteral("settings_accounts_administrator"));

        accounts->userList()->setFocus();
        QTest::keyClick(accounts->userList(), Qt::Key_F2);
        QPointer<NewUser> form = qobject_cast<NewUser *>(TestSupport::visibleScreen(QStringLiteral("NEW USER")));
        QVERIFY(form);
        // Over the middle of the program's window, not of the page.
        const QPoint offset = form->geometry().center() - owner->geometry().center();
        QVERIFY2(offset.manhattanLength() <= 2, qPrintable(QStringLiteral("%1,%2").arg(offset.x()).arg(offset.y())));
        QCOMPARE(form->passwordField()->echoMode(), QLineEdit::Password);
        QCOMPARE(form->confirmField()->echoMode(), QLineEdit::Password);
        // A mismatched confirmation is refused and keeps the typed name.
        fill(form, QStringLiteral("CASHIER"), QStringLiteral("cash@1"), QStringLiteral("cash@2"));
        QCOMPARE(TestSupport::toastTexts(1), QStringList{"Password does not match"});
        QCOMPARE(form->userNameField()->text(), QStringLiteral("CASHIER"));
        TestSupport::closeToasts();
        // A name that already exists is refused before any password check matters.
        fill(form, QStringLiteral("MANAGER"), QStringLiteral("x"), QStringLiteral("x"));
        QCOMPARE(TestSupport::toastTexts(1), QStringList{"User already exists"});
        TestSupport::closeToasts();
        fill(form, QStringLiteral("CASHIER"), QStringLiteral("cash@1"), QStringLiteral("cash@1"));
        QCOMPARE(TestSupport::toastTexts(1), QStringList{"User created successfully"});
        TestSupport::saveScreenshots(form, QStringLiteral("settings_new_user_created"));
        // The form stays, empty, for the next user; the list shows the new one.
        QVERIFY(form->isVisible());
        QVERIFY(form->userNameField()->text().isEmpty());
        QCOMPARE(form->focusWidget(), form->userNameField());
        QCOMPARE(accounts->userModel()->rowCount(), 3);
        // The list's current row goes back to 0 after the new user is added.
        QCOMPARE(accounts->userList()->currentIndex().row(), 0);
        QCOMPARE(storedDigest(QStringLiteral("CASHIER")), DBMaster::passwordDigest(QStringLiteral("cash@1")));
        // The column holds the digest, never the typed text; every digest has this one length.
        QCOMPARE(storedDigest(QStringLiteral("CASHIER")).size(), 64);
        QTest::keyClick(form, Qt::Key_Escape);
        QTRY_VERIFY(!form);

        // Modify the last row.
        pick(accounts->userList(), 2);
        QTest::keyClick(accounts->userList(), Qt::Key_F3);
        form = qobject_cast<NewUser *>(TestSupport::visibleScreen(QStringLiteral("MODIFY USER")));
        QVERIFY(form);
        QCOMPARE(form->userNameField()->text(), QStringLiteral("CASHIER"));
        // The stored digest is not shown back; the password has to be typed again.
        QVERIFY(form->passwordField()->text().isEmpty());
        TestSupport::closeToasts();
        fill(form, QStringLiteral("CASHIER"), QStringLiteral("new"), QStringLiteral("other"));
        QCOMPARE(TestSupport::toastTexts(1), QStringList{"Password does not match"});
        TestSupport::closeToasts();
        // Renaming to another user's name is refused, just as it is when creating.
        fill(form, QStringLiteral("MANAGER"), QStringLiteral("new"), QStringLiteral("new"));
        QCOMPARE(TestSupport::toastTexts(1), QStringList{"User already exists"});
        TestSupport::closeToasts();
        fill(form, QStringLiteral("CASHIER 2"), QStringLiteral("new"), QStringLiteral("new"));
        QCOMPARE(TestSupport::toastTexts(1), QStringList{"User updated successfully"});
        QCOMPARE(userNames(), QStringList({"User1", "MANAGER", "CASHIER 2"}));
        QCOMPARE(storedDigest(QStringLiteral("CASHIER 2")), DBMaster::passwordDigest(QStringLiteral("new")));
        QTest::keyClick(form, Qt::Key_Escape);
        QTRY_VERIFY(!form);

        // Search, then Del deletes the row found, without a question.
        TestSupport::DialogAnswerer answers;
        // Typing into the list opens the search and filters it down to MANAGER alone.
        QTest::keyClicks(accounts->userList(), "man");
        QVERIFY(accounts->searchWidget()->isVisible());
        QCOMPARE(accounts->userModel()->rowCount(), 1);
        QTest::keyClick(accounts->userList(), Qt::Key_Delete);
        QCOMPARE(userNames(), QStringList({"User1", "CASHIER 2"}));
        QVERIFY(answers.titles.isEmpty());
        // The filter still hides the rest, so the list is empty and the next Delete has no row to
        // remove.
        QCOMPARE(accounts->userModel()->rowCount(), 0);
        QTest::keyClick(accounts->userList(), Qt::Key_Delete);
        QCOMPARE(userNames().size(), 2);
    }

    void protectionSwitchIsStoredOnApply()
    {
        SettingsWidget *settings = open(owner.get(), 0);
        auto *accounts = page<AccountsSettings>(settings, "Accounts");
        // Unchecked on a new installation; the setting stays "FALSE" until Apply.
        QVERIFY(!accounts->protectionBox()->isChecked());
        accounts->protectionBox()->setChecked(true);
        QCOMPARE(setting(SettingKey::ENABLE_PASSWORD_PROTECTION), QStringLiteral("FALSE"));
        apply(settings);
        QCOMPARE(setting(SettingKey::ENABLE_PASSWORD_PROTECTION), QStringLiteral("TRUE"));
    }

    void administratorPasswordChangeNeedsTheSameConfirmation()
    {
        // The stored value is read with an empty group, and the refusal below must leave it
        // unchanged.
        const QString stored = setting(SettingKey::ADMINISTRATOR_PASSWORD, QString());
        SettingsWidget *settings = open(owner.get(), 0);
        auto *accounts = page<AccountsSettings>(settings, "Accounts");
        accounts->userList()->setFocus();
        QTest::keyClick(accounts->userList(), Qt::Key_F4);
        auto *popup = qobject_cast<PasswordChangePopup *>(TestSupport::visibleScreen(QStringLiteral("ADMIN PASSWORD")));
        QVERIFY(popup);
        const QPoint offset = popup->geometry().center() - owner->geometry().center();
        QVERIFY2(offset.manhattanLength() <= 2, qPrintable(QStringLiteral("%1,%2").arg(offset.x()).arg(offset.y())));
        popup->oldPasswordField()->setFocus();
        QTest::keyClicks(popup->oldPasswordField(), "admin1234");
        QTest::keyClick(popup->oldPasswordField(), Qt::Key_Return);
        QTest::keyClicks(popup->newPasswordField(), "shop@2025");
        QTest::keyClick(popup->newPasswordField(), Qt::Key_Return);
        // The new password and the confirmation differ by one character, so the change is refused
        // and the popup stays open.
        QTest::keyClicks(popup->confirmPasswordField(), "shop@2024");
        QTest::keyClick(popup->confirmPasswordField(), Qt::Key_Return);
        QCOMPARE(TestSupport::toastTexts(1), QStringList{"Password does not match"});
        QCOMPARE(setting(SettingKey::ADMINISTRATOR_PASSWORD, QString()), stored);
        QVERIFY(popup->isVisible());
        TestSupport::saveScreenshots(popup, QStringLiteral("settings_admin_password"));
    }

    // ---- Accounts: a normal user ----

    void aNormalUserReachesNothingButHisOwnPassword()
    {
        addUser(QStringLiteral("CASHIER"), QStringLiteral("cash@1"));
        // User type 2 opens the normal user's view.
        SettingsWidget *settings = open(owner.get(), 2);
        auto *accounts = page<AccountsSettings>(settings, "Accounts");
        QCOMPARE(accounts->tabs()->count(), 1);
        QCOMPARE(accounts->tabs()->tabText(0), QStringLiteral("Normal User"));
        // In this view the page builds neither the user list nor the protection box, so the
        // accessors return null.
        QVERIFY(!accounts->userList());
        QVERIFY(!accounts->protectionBox());
        for (LineEdit *field :
             {accounts->oldPasswordField(), accounts->newPasswordField(), accounts->confirmPasswordField()})
            QCOMPARE(field->echoMode(), QLineEdit::Password);
        accounts->userNameField()->setFocus();
        // These are the keys that open forms and delete users in the administrator's view; here
        // they must open nothing.
        for (Qt::Key key : {Qt::Key_F2, Qt::Key_F3, Qt::Key_F4, Qt::Key_Delete})
            QTest::keyClick(accounts->userNameField(), key);
        QVERIFY(TestSupport::runTimersStartedBefore());
        for (const char *title : {"NEW USER", "MODIFY USER", "ADMIN PASSWORD"})
            QVERIFY2(!TestSupport::visibleScreen(QLatin1String(title)), title);
        QCOMPARE(userNames(), QStringList({"User1", "CASHIER"}));
        // Apply from this view leaves the protection setting as it was.
        apply(settings);
        QCOMPARE(setting(SettingKey::ENABLE_PASSWORD_PROTECTION), QStringLiteral("FALSE"));
        screenshots(settings, QStringLiteral("settings_accounts_user"));
    }

    void ownPasswordChange_data()
    {
        // Four strings typed in turn into user name, old, new and confirmation.
        QTest::addColumn<QStringList>("typed"); // name, old, new, confirm
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("password"); // the one that works afterwards
        QTest::newRow("changed") << QStringList{"CASHIER", "cash@1", "cash@2", "cash@2"}
                                 << "Password changed successfully" << "cash@2";
        QTest::newRow("a field empty") << QStringList{"CASHIER", "", "cash@2", "cash@2"}
                                       << "All fields are mandatory" << "cash@1";
        QTest::newRow("confirmation differs") << QStringList{"CASHIER", "cash@1", "cash@2", "cash@3"}
                                              << "Password does not match" << "cash@1";
        // Typing "Admin" is refused by name, before any password is checked.
        QTest::newRow("Admin") << QStringList{"Admin", "x", "y", "y"} << "Administrator password cannot be changed"
                               << "cash@1";
        QTest::newRow("unknown user") << QStringList{"MANAGER", "x", "y", "y"} << "User does not exist" << "cash@1";
        QTest::newRow("wrong old password") << QStringList{"CASHIER", "cash@9", "y", "y"} << "Invalid password"
                                            << "cash@1";
    }

    void ownPasswordChange()
    {
        QFETCH(QStringList, typed);
        QFETCH(QString, message);
        QFETCH(QString, password);
        addUser(QStringLiteral("CASHIER"), QStringLiteral("cash@1"));
        SettingsWidget *settings = open(owner.get(), 2);
        auto *accounts = page<AccountsSettings>(settings, "Accounts");
        const QList<LineEdit *> fields = {accounts->userNameField(), accounts->oldPasswordField(),
                                          accounts->newPasswordField(), accounts->confirmPasswordField()};
        for (int i = 0; i < fields.size(); ++i) {
            fields.at(i)->setFocus();
            QTest::keyClicks(fields.at(i), typed.at(i));
            // Return comes only after a non-empty field, and the focus is then checked on the next
            // field; for an empty field the loop's setFocus moves on instead.
            if (i < 3 && !typed.at(i).isEmpty()) {
                QTest::keyClick(fields.at(i), Qt::Key_Return);
                QCOMPARE(accounts->focusWidget(), fields.at(i + 1));
            }
        }
        // The final Return in the confirmation submits the change.
        QTest::keyClick(fields.last(), Qt::Key_Return);
        QCOMPARE(TestSupport::toastTexts(1), QStringList{message});
        UserDelegate check;
        check.USER_NAME = QStringLiteral("CASHIER");
        check.PASSWORD = DBMaster::passwordDigest(password);
        // The password expected to work afterwards must validate: the new one after success, the
        // old one after any refusal.
        QVERIFY(DBMaster::instance()->isValidUser(check));
        const bool changed = message == QStringLiteral("Password changed successfully");
        // The old-password field is cleared after a success; after a refusal it keeps what was
        // typed, which is empty only in the empty-field row.
        QCOMPARE(fields.at(1)->text().isEmpty(), changed || typed.at(1).isEmpty());
        if (QTest::currentDataTag() == QByteArray("confirmation differs"))
            screenshots(settings, QStringLiteral("settings_accounts_user_refused"));
    }
};

VORNDAL_TEST_MAIN_WIDGETS(TestAccounts)
#include "tst_accounts.moc"
