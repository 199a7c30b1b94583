/*
 * A login popup with a user-name field and a password field. Enter moves from the name to the
 * password and then checks the login; Esc closes the popup. The name "admin" is checked against
 * the stored administrator password. Other names must exist in the master database and pass
 * isValidUser with the password digest. Success hides the popup, emits signalAuthenticated and
 * then closes it.
 */
#include "UsernamePopup.h"

#include "Constants.h"
#include "DBMaster.h"
#include "Label.h"
#include "LineEdit.h"
#include "PasswordCipher.h"
#include "SettingsAccess.h"
#include "ToastMessage.h"

#include <QGridLayout>
#include <QTimer>

namespace {
const QString ADMINISTRATOR = QStringLiteral("admin");
}

UsernamePopup::UsernamePopup(QWidget *parent)
    : Screen(parent, true)
{
    setupChrome();
    setTitle(QStringLiteral("Filter"));
    setFooterText(QStringLiteral("Esc-Exit"));
    setScreenSize(QSize(500, 200));
    // The zero-delay timer sets the focus once the event loop runs, after the popup has been built
    // and shown. Using userName as the context drops the call if the field is gone by then.
    QTimer::singleShot(0, userName, [this] { userName->setFocus(); });
}

QWidget *UsernamePopup::contentWidget()
{
    auto *content = new QWidget;
    auto *grid = new QGridLayout(content);
    userName = new LineEdit(content);
    password = new LineEdit(content);
    password->setEchoMode(QLineEdit::Password);
    grid->addWidget(new Label(QStringLiteral("Username :"), 20, false, false), 0, 0, Qt::AlignVCenter);
    grid->addWidget(userName, 0, 1, 1, 3);
    grid->addWidget(new Label(QStringLiteral("Password :"), 20, false, false), 1, 0, Qt::AlignVCenter);
    grid->addWidget(password, 1, 1, 1, 3);
    return content;
}

LineEdit *UsernamePopup::userNameField() const
{
    return userName;
}

LineEdit *UsernamePopup::passwordField() const
{
    return password;
}

void UsernamePopup::onEnterKey()
{
    // Enter in any other field moves to the password instead of checking.
    if (focusWidget() == password)
        checkLogin();
    else
        password->setFocus();
}

void UsernamePopup::onEscapeKey()
{
    close();
}

void UsernamePopup::checkLogin()
{
    const QString name = userName->text();
    // The digest is made before the branch, but only the non-administrator path uses it.
    const QString digest = DBMaster::passwordDigest(password->text());
    if (name == ADMINISTRATOR) {
        const QString stored = getSetting(SettingKey::ADMINISTRATOR_PASSWORD, QString()).toString();
        // A wrong administrator password returns without a message, unlike the two checks below.
        if (encryptAdminPassword(password->text()) == stored)
            accept();
        return;
    }
    if (!DBMaster::instance()->userExists(name)) {
        ToastMessage::showError(QStringLiteral("User does not exist"), 20, 2000, this);
        return;
    }
    UserDelegate user;
    // ID -1 with the name and digest forms the record that isValidUser checks.
    user.ID = -1;
    user.USER_NAME = name;
    user.PASSWORD = digest;
    if (DBMaster::instance()->isValidUser(user))
        accept();
    else
        ToastMessage::showError(QStringLiteral("Invalid password"), 20, 2000, this);
}

void UsernamePopup::accept()
{
    // Closed after the signal: what it starts may run an event loop, which
    // must not delete the popup under its own key.
    hide();
    emit signalAuthenticated();
    close();
}
