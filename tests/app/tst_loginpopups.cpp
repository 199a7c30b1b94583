/*
 * Drives the start-up login popup, the administrator password popup and the administrator password
 * change popup with real key presses. Each test checks what the popup accepts, which toast it
 * shows, whether its signal fires, and whether it stays open or deletes itself. init builds a new
 * installation with its master database, adds one user CASHIER whose password is stored as a
 * digest, and shows a 1366x768 owner that parents every popup. cleanup closes the screens and
 * drops the owner. Popups are held in QPointer, so a popup that deletes itself after success reads
 * as null.
 */
#include "AppTestSupport.h"
#include "HeaderLabel.h"
#include "LineEdit.h"
#include "PasswordChangePopup.h"
#include "PasswordCipher.h"
#include "PasswordPopup.h"
#include "ScreenShots.h"
#include "UsernamePopup.h"

#include <QPointer>
#include <QSignalSpy>

// The login at start and the administrator password popups: what they
// accept, what they refuse and say, and that nothing is shown in the clear.
class TestLoginPopups : public QObject
{
    Q_OBJECT

private:
    // Parent of every popup. Its 1366x768 size is what the centring check in
    // emptyNewPasswordIsNeverStored computes with. init rebuilds it for each test and cleanup
    // frees it, together with any popup still parented to it.
    std::unique_ptr<QWidget> owner;

    // Empty when the setting is absent. It is compared before and after a refused change to prove
    // nothing was written, and against encryptAdminPassword after an accepted one.
    QString storedAdministratorPassword() const
    {
        return getSetting(SettingKey::ADMINISTRATOR_PASSWORD, QString()).toString();
    }

    // Types into a field as the operator would. It focuses first so key events land there, and
    // clears so a second attempt on the same field does not append to the first. Then it presses
    // Return, which is what makes the popups check or move on.
    static void enter(LineEdit *field, const QString &text)
    {
        field->setFocus();
        field->clear();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }

private slots:
    void initTestCase()
    {
        ProgramStart::setDefaultLocale();
        // Popups close and delete themselves during the tests; without this, the last one closing
        // would quit the application.
        QApplication::setQuitOnLastWindowClosed(false);
    }

    void init()
    {
        AppTest::newInstallation();
        AppSettings::instance()->createMasterDatabase();
        UserDelegate cashier;
        cashier.USER_NAME = QStringLiteral("CASHIER");
        // The user row holds the digest, never the plain text that the login rows type.
        cashier.PASSWORD = DBMaster::passwordDigest(QStringLiteral("cash@123"));
        QVERIFY(DBMaster::instance()->insertUser(cashier));
        owner.reset(new QWidget);
        owner->resize(1366, 768);
        owner->show();
    }

    void cleanup()
    {
        AppTest::closeScreens();
        owner.reset();
    }

    // An empty toast column means no toast at all: a wrong administrator password is refused
    // silently, while a wrong user password says Invalid password. Names are matched exactly, so
    // Admin and cashier are unknown, and a name full of quotes is looked up as plain text.
    void login_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("toast");
        QTest::newRow("administrator") << "admin" << "admin1234" << true << QString();
        QTest::newRow("administrator, wrong password") << "admin" << "admin" << false << QString();
        QTest::newRow("Admin is not the administrator") << "Admin" << "admin1234" << false << "User does not exist";
        QTest::newRow("user") << "CASHIER" << "cash@123" << true << QString();
        QTest::newRow("user, wrong password") << "CASHIER" << "cash@124" << false << "Invalid password";
        QTest::newRow("user name is exact") << "cashier" << "cash@123" << false << "User does not exist";
        QTest::newRow("unknown user") << "MANAGER" << "x" << false << "User does not exist";
        QTest::newRow("seeded user has no known password") << "User1" << "" << false << "Invalid password";
        QTest::newRow("quotes are only text") << "CASHIER\" OR \"1\"=\"1" << "x" << false << "User does not exist";
    }

    void login()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(bool, accepted);
        QFETCH(QString, toast);
        // QPointer turns null once an accepted popup deletes itself, which is what
        // QTRY_VERIFY(!popup) waits for.
        QPointer<UsernamePopup> popup = new UsernamePopup(owner.get());
        QSignalSpy authenticated(popup.data(), &UsernamePopup::signalAuthenticated);
        popup->show();
        QCOMPARE(popup->passwordField()->echoMode(), QLineEdit::Password);
        popup->userNameField()->setFocus();
        QTest::keyClicks(popup->userNameField(), user);
        QTest::keyClick(popup->userNameField(), Qt::Key_Return);
        // Return on the name moves focus to the password field; nothing is checked yet.
        QCOMPARE(popup->focusWidget(), popup->passwordField());
        QTest::keyClicks(popup->passwordField(), password);
        QTest::keyClick(popup->passwordField(), Qt::Key_Return);
        QCOMPARE(authenticated.count(), accepted ? 1 : 0);
        // Exactly the expected toast, or none when the column is empty.
        QCOMPARE(TestSupport::toastTexts(1), toast.isEmpty() ? QStringList() : QStringList{toast});
        if (accepted)
            QTRY_VERIFY(!popup);
        else
            QVERIFY(popup->isVisible());
        // Only the wrong-password row keeps a screenshot, taken while the refused popup is still
        // open.
        if (QTest::currentDataTag() == QByteArray("user, wrong password"))
            TestSupport::saveScreenshots(popup.data(), QStringLiteral("login_invalid_password"));
    }

    void loginEscEmitsNothing()
    {
        // Esc must close and delete the login popup without announcing anyone. The test also pins
        // the popup's 500x200 size and its header title, which reads Filter.
        QPointer<UsernamePopup> popup = new UsernamePopup(owner.get());
        QSignalSpy authenticated(popup.data(), &UsernamePopup::signalAuthenticated);
        popup->show();
        QCOMPARE(popup->size(), QSize(500, 200));
        QCOMPARE(popup->headerLabel()->title(), QStringLiteral("Filter"));
        QTest::keyClick(popup.data(), Qt::Key_Escape);
        QTRY_VERIFY(!popup);
        QCOMPARE(authenticated.count(), 0);
    }

    void administratorPassword()
    {
        // A wrong administrator password leaves the typed text in place and the popup open, with a
        // toast. The right one emits once and the popup goes away. Both attempts go through enter
        // on the same field, whose clear keeps admin1234 from being appended to admin12345.
        QPointer<PasswordPopup> popup = new PasswordPopup(0, owner.get());
        QSignalSpy authenticated(popup.data(), &PasswordPopup::signalAuthenticated);
        popup->show();
        QCOMPARE(popup->passwordField()->echoMode(), QLineEdit::Password);
        enter(popup->passwordField(), QStringLiteral("admin12345"));
        QCOMPARE(TestSupport::toastTexts(1), QStringList{"Invalid password"});
        QCOMPARE(popup->passwordField()->text(), QStringLiteral("admin12345"));
        QCOMPARE(authenticated.count(), 0);
        enter(popup->passwordField(), QStringLiteral("admin1234"));
        QCOMPARE(authenticated.count(), 1);
        QTRY_VERIFY(!popup);
    }

    void passwordChange_data()
    {
        // The confirmation must equal the new password exactly, case included. A wrong old
        // password is refused even when the new password and its confirmation match.
        QTest::addColumn<QString>("oldPassword");
        QTest::addColumn<QString>("newPassword");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<bool>("changed");
        QTest::newRow("changed") << "admin1234" << "Shop#2025" << "Shop#2025" << "Password changed successfully" << true;
        QTest::newRow("wrong old password") << "admin" << "Shop#2025" << "Shop#2025" << "Invalid password" << false;
        QTest::newRow("not matching") << "admin1234" << "Shop#2025" << "Shop#2026" << "Password does not match" << false;
        QTest::newRow("case matters") << "admin1234" << "Shop#2025" << "shop#2025" << "Password does not match" << false;
    }

    void passwordChange()
    {
        // Steps through the three fields with Return, checking that each Return moves focus to the
        // next. A refused change leaves the stored value and the popup as they were. An accepted
        // one stores encryptAdminPassword of the new text and keeps the popup visible for a while.
        // It then closes within ten seconds and emits signalPopupClosed once.
        QFETCH(QString, oldPassword);
        QFETCH(QString, newPassword);
        QFETCH(QString, confirmation);
        QFETCH(QString, toast);
        QFETCH(bool, changed);
        const QString before = storedAdministratorPassword();
        QPointer<PasswordChangePopup> popup = new PasswordChangePopup(0, owner.get());
        QSignalSpy closed(popup.data(), &PasswordChangePopup::signalPopupClosed);
        popup->show();
        QCOMPARE(popup->headerLabel()->title(), QStringLiteral("ADMIN PASSWORD"));
        for (LineEdit *field : {popup->oldPasswordField(), popup->newPasswordField(), popup->confirmPasswordField()})
            QCOMPARE(field->echoMode(), QLineEdit::Password);
        enter(popup->oldPasswordField(), oldPassword);
        QCOMPARE(popup->focusWidget(), popup->newPasswordField());
        enter(popup->newPasswordField(), newPassword);
        QCOMPARE(popup->focusWidget(), popup->confirmPasswordField());
        enter(popup->confirmPasswordField(), confirmation);
        QCOMPARE(TestSupport::toastTexts(1), QStringList{toast});
        if (!changed) {
            QCOMPARE(storedAdministratorPassword(), before);
            QVERIFY(popup->isVisible());
            return;
        }
        QCOMPARE(storedAdministratorPassword(), encryptAdminPassword(newPassword));
        QVERIFY(popup->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!popup, 10000);
        QCOMPARE(closed.count(), 1);

        // The new password opens the administrator's doors; the old one no longer.
        auto *check = new PasswordPopup(0, owner.get());
        // check is parented to owner, so cleanup frees it. Typing the old password first proves it
        // no longer opens; then the new one emits once.
        QSignalSpy authenticated(check, &PasswordPopup::signalAuthenticated);
        check->show();
        enter(check->passwordField(), QStringLiteral("admin1234"));
        QCOMPARE(authenticated.count(), 0);
        enter(check->passwordField(), newPassword);
        QCOMPARE(authenticated.count(), 1);
    }

    void emptyNewPasswordIsNeverStored()
    {
        // An empty new password is refused with a toast and focus stays on it. Reaching the
        // confirm field by mouse and confirming empty is refused too, and neither attempt writes
        // the setting.
        const QString before = storedAdministratorPassword();
        QPointer<PasswordChangePopup> popup = new PasswordChangePopup(0, owner.get());
        popup->show();
        // Centred over the window it was opened from, also after a resize.
        popup->resize(520, 230);
        const QPoint origin = owner->mapToGlobal(QPoint(0, 0));
        // Centre of the 1366x768 owner for a 520x230 popup: (1366 - 520) / 2 = 423 and (768 - 230)
        // / 2 = 269, measured from the owner's global origin.
        QCOMPARE(popup->pos(), origin + QPoint((1366 - 520) / 2, (768 - 230) / 2));
        enter(popup->oldPasswordField(), QStringLiteral("admin1234"));
        // Enter on the empty new password stays there.
        enter(popup->newPasswordField(), QString());
        QCOMPARE(TestSupport::toastTexts(1), QStringList{"Password cannot be empty"});
        QCOMPARE(popup->focusWidget(), popup->newPasswordField());
        // Closes the first toast, so the next toastTexts check sees only the one raised from the
        // confirm field.
        TestSupport::closeToasts();

        // The confirm field reached with the mouse, confirmation empty too.
        QTest::mouseClick(popup->confirmPasswordField(), Qt::LeftButton);
        // Confirming with both new fields empty must bring the same refusal as the new field gave.
        QTest::keyClick(popup->confirmPasswordField(), Qt::Key_Return);
        QCOMPARE(TestSupport::toastTexts(1), QStringList{"Password cannot be empty"});
        QCOMPARE(storedAdministratorPassword(), before);
        QVERIFY(popup->isVisible());
        TestSupport::saveScreenshots(popup.data(), QStringLiteral("password_change_empty"));
    }
};

VORNDAL_TEST_MAIN_WIDGETS(TestLoginPopups)
#include "tst_loginpopups.moc"
