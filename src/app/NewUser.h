#pragma once

#include "MasterRecords.h"
#include "Screen.h"

class LineEdit;

// "NEW USER" (mode 0) or "MODIFY USER" (mode 1): a login user's name and
// password, typed twice. Only the password's digest is stored. The form
// stays open after a save, empty, for the next one.
class NewUser : public Screen
{
    Q_OBJECT

public:
    NewUser(int mode, const UserDelegate &user, QWidget *parent);

    LineEdit *userNameField() const;
    LineEdit *passwordField() const;
    LineEdit *confirmField() const;

signals:
    void signalUserAdded();
    void signalUserModified();

protected:
    QWidget *contentWidget() override;
    void onEnterKey() override;
    void onEscapeKey() override;
    void onFooterButton(int buttonIndex) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void save();
    void modifyUser();
    void createUser();
    void tell(const QString &message);
    void clearFields();
    void centreOverMainWindow();

    int m_mode;
    UserDelegate m_user;
    LineEdit *m_userName = nullptr;
    LineEdit *m_password = nullptr;
    LineEdit *m_confirm = nullptr;
};
