#pragma once

#include "Screen.h"

class LineEdit;

// The administrator password asked before the administrator's settings, the
// dealer form and the delete-all-transactions reset.
class PasswordPopup : public Screen
{
    Q_OBJECT

public:
    // kind 0: the administrator password (the only kind in use).
    PasswordPopup(int kind, QWidget *parent);

    LineEdit *passwordField() const;

signals:
    void signalAuthenticated();

protected:
    QWidget *contentWidget() override;
    void onEnterKey() override;
    void onEscapeKey() override;

private:
    int passwordKind;
    LineEdit *password = nullptr;
};
