#pragma once

#include "Screen.h"

#include <QTimer>

class LineEdit;

// "ADMIN PASSWORD": changes the administrator password after the old one.
// The new password is never empty.
class PasswordChangePopup : public Screen
{
    Q_OBJECT

public:
    // kind 0: the administrator password (the only kind in use).
    PasswordChangePopup(int kind, QWidget *parent);

    LineEdit *oldPasswordField() const;
    LineEdit *newPasswordField() const;
    LineEdit *confirmPasswordField() const;

signals:
    // Just before the popup closes after a change.
    void signalPopupClosed();

protected:
    QWidget *contentWidget() override;
    void onEnterKey() override;
    void onEscapeKey() override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void changePassword();
    void refuse(const QString &message);
    void centreOverMainWindow();

    int passwordKind;
    LineEdit *oldPassword = nullptr;
    LineEdit *newPassword = nullptr;
    LineEdit *confirmPassword = nullptr;
    QTimer closeTimer;
};
