#pragma once

#include "Screen.h"

class LineEdit;

// The login asked at start when password protection is on: a user of the
// master database with the password whose digest is stored, or "admin" with
// the administrator password.
class UsernamePopup : public Screen
{
    Q_OBJECT

public:
    explicit UsernamePopup(QWidget *parent);

    LineEdit *userNameField() const;
    LineEdit *passwordField() const;

signals:
    void signalAuthenticated();

protected:
    QWidget *contentWidget() override;
    void onEnterKey() override;
    void onEscapeKey() override;

private:
    void checkLogin();
    void accept();

    LineEdit *userName = nullptr;
    LineEdit *password = nullptr;
};
