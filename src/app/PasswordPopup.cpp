/*
 * A modal screen with one masked field that guards administrator actions. Enter encrypts the typed
 * text and compares it with the stored administrator password. A mismatch shows a toast and leaves
 * the popup open; a match hides the popup, emits signalAuthenticated and then closes it.
 */
#include "PasswordPopup.h"

#include "Constants.h"
#include "DisplayScale.h"
#include "Label.h"
#include "LineEdit.h"
#include "PasswordCipher.h"
#include "SettingsAccess.h"
#include "ToastMessage.h"

#include <QHBoxLayout>
#include <QTimer>

PasswordPopup::PasswordPopup(int kind, QWidget *parent)
    : Screen(parent, true)
    , passwordKind(kind)
{
    setupChrome();
    setTitle(QStringLiteral("Filter"));
    setFooterText(QStringLiteral("Esc-Exit"));
    setScreenSize(DisplayScale::scaled(QSize(500, 200)));
    // Deferred with a zero timer so focus is set once the event loop runs, not during
    // construction.
    QTimer::singleShot(0, password, [this] { password->setFocus(); });
}

QWidget *PasswordPopup::contentWidget()
{
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setSpacing(15);
    password = new LineEdit(content);
    password->setEchoMode(QLineEdit::Password);
    row->addWidget(new Label(QStringLiteral("Password :"), 20, false, false));
    row->addWidget(password);
    return content;
}

LineEdit *PasswordPopup::passwordField() const
{
    return password;
}

void PasswordPopup::onEnterKey()
{
    Q_UNUSED(passwordKind)
    const QString stored = getSetting(SettingKey::ADMINISTRATOR_PASSWORD, QString()).toString();
    // On a mismatch the typed text stays in the field so it can be corrected.
    if (encryptAdminPassword(password->text()) != stored) {
        ToastMessage::showError(QStringLiteral("Invalid password"), 20, 2000, this);
        return;
    }
    // Closed after the signal: what it starts may run an event loop, which
    // must not delete the popup under its own key.
    hide();
    emit signalAuthenticated();
    close();
}

void PasswordPopup::onEscapeKey()
{
    close();
}
