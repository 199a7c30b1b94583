/*
 * A modal screen with three masked fields that replaces the stored administrator password. Enter
 * moves focus from the old field to the new one and then to confirm. On confirm, changePassword
 * checks in turn that the new text is not empty, that the old text's cipher equals the stored
 * value, and that new and confirm match. After the new password is stored, a 500 ms timer lets the
 * success toast show before signalPopupClosed is emitted and the popup closes.
 */
#include "PasswordChangePopup.h"

#include "Constants.h"
#include "DisplayScale.h"
#include "Label.h"
#include "LineEdit.h"
#include "PasswordCipher.h"
#include "SettingsAccess.h"
#include "ToastMessage.h"

#include <QGridLayout>

PasswordChangePopup::PasswordChangePopup(int kind, QWidget *parent)
    : Screen(parent, true)
    , passwordKind(kind)
{
    setupChrome();
    setTitle(QStringLiteral("ADMIN PASSWORD"));
    setFooterText(QStringLiteral("Esc-Exit"));
    setScreenSize(DisplayScale::scaled(QSize(500, 200)));
    connect(&closeTimer, &QTimer::timeout, this, [this] {
        closeTimer.stop();
        emit signalPopupClosed();
        close();
    });
    QTimer::singleShot(0, oldPassword, [this] { oldPassword->setFocus(); });
}

QWidget *PasswordChangePopup::contentWidget()
{
    auto *content = new QWidget;
    auto *grid = new QGridLayout(content);
    // Each row puts the caption in column 0 and a password field across columns 1 to 3, and
    // returns the field so the caller can keep it in its member pointer.
    const auto addRow = [&](int row, const QString &caption) {
        auto *field = new LineEdit(content);
        field->setEchoMode(QLineEdit::Password);
        grid->addWidget(new Label(caption, 20, false, false), row, 0, Qt::AlignVCenter);
        grid->addWidget(field, row, 1, 1, 3);
        return field;
    };
    oldPassword = addRow(0, QStringLiteral("Old Password :"));
    newPassword = addRow(1, QStringLiteral("New Password :"));
    confirmPassword = addRow(2, QStringLiteral("Confirm Password :"));
    return content;
}

LineEdit *PasswordChangePopup::oldPasswordField() const
{
    return oldPassword;
}

LineEdit *PasswordChangePopup::newPasswordField() const
{
    return newPassword;
}

LineEdit *PasswordChangePopup::confirmPasswordField() const
{
    return confirmPassword;
}

void PasswordChangePopup::onEnterKey()
{
    QWidget *field = focusWidget();
    if (field == oldPassword) {
        newPassword->setFocus();
    } else if (field == newPassword) {
        // Focus stays on an empty new password, so Enter reaches confirm only when some text has
        // been typed.
        if (newPassword->text().isEmpty())
            refuse(QStringLiteral("Password cannot be empty"));
        else
            confirmPassword->setFocus();
    } else if (field == confirmPassword) {
        changePassword();
    }
}

void PasswordChangePopup::changePassword()
{
    // While the close timer runs, a change has already been stored, so a further Enter is ignored
    // instead of storing again.
    Q_UNUSED(passwordKind)
    if (closeTimer.isActive())
        return;
    // The confirm field can be reached with the mouse past an empty new one.
    if (newPassword->text().isEmpty()) {
        refuse(QStringLiteral("Password cannot be empty"));
        return;
    }
    const QString stored = getSetting(SettingKey::ADMINISTRATOR_PASSWORD, QString()).toString();
    // Cipher is compared with cipher: the typed text goes through the same encryption as the
    // stored value.
    if (encryptAdminPassword(oldPassword->text()) != stored) {
        refuse(QStringLiteral("Invalid password"));
        return;
    }
    if (newPassword->text() != confirmPassword->text()) {
        refuse(QStringLiteral("Password does not match"));
        return;
    }
    setSetting(SettingKey::ADMINISTRATOR_PASSWORD, encryptAdminPassword(newPassword->text()), QString());
    ToastMessage::showError(QStringLiteral("Password changed successfully"), 20, 2000, this);
    closeTimer.start(500);
}

void PasswordChangePopup::refuse(const QString &message)
{
    ToastMessage::showError(message, 20, 2000, this);
}

void PasswordChangePopup::onEscapeKey()
{
    close();
}

void PasswordChangePopup::resizeEvent(QResizeEvent *event)
{
    Screen::resizeEvent(event);
    centreOverMainWindow();
}

// Shown over a page of the settings window, it still centres on the program's
// window: the base class places a screen over its opener at every show.
void PasswordChangePopup::showEvent(QShowEvent *event)
{
    Screen::showEvent(event);
    centreOverMainWindow();
}

void PasswordChangePopup::centreOverMainWindow()
{
    // When there is no parent chain, the popup stays where the base class placed it.
    QWidget *mainWindow = parentWidget();
    while (mainWindow && mainWindow->parentWidget())
        mainWindow = mainWindow->parentWidget();
    if (!mainWindow)
        return;
    const QPoint origin = mainWindow->mapToGlobal(QPoint(0, 0));
    // Example: a 1280x770 window at global (100, 50) and a 500x200 popup give the position (490,
    // 335).
    move(origin.x() + (mainWindow->width() - width()) / 2, origin.y() + (mainWindow->height() - height()) / 2);
}
