#pragma once

#include <QWidget>

class BaseTableView;
class FooterWidget;
class LineEdit;
class QCheckBox;
class QPushButton;
class QTabWidget;
class SearchWidget;
class SettingsWidget;
class UserModel;

// The "Accounts" page. The administrator (user type 0) gets the tab
// "Administrator": the password-protection switch and the login users, with
// F2 new, F3 (or Enter) modify, F4 the administrator password and Del
// delete. A normal user (type 2) gets only the tab "Normal User", where he
// changes his own password; the list keys do nothing for him.
class AccountsSettings : public QWidget
{
    Q_OBJECT

public:
    AccountsSettings(SettingsWidget *settingsWindow, int userType);

    QTabWidget *tabs() const;
    // The administrator's tab; null for a normal user.
    QCheckBox *protectionBox() const;
    BaseTableView *userList() const;
    UserModel *userModel() const;
    SearchWidget *searchWidget() const;
    FooterWidget *footer() const;
    // The normal user's tab; null for the administrator.
    LineEdit *userNameField() const;
    LineEdit *oldPasswordField() const;
    LineEdit *newPasswordField() const;
    LineEdit *confirmPasswordField() const;
    QPushButton *changePasswordButton() const;

public slots:
    void slotSearch(const QString &searchKey);
    void slotUserAdded();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QWidget *buildAdministratorTab();
    QWidget *buildNormalUserTab();
    void newUser();
    void modifyUser();
    void changeAdministratorPassword();
    void deleteUser();
    void changeOwnPassword();
    void selectRow(int row);
    void tell(const QString &message);
    void applySwitch();

    int m_userType;
    SettingsWidget *m_settingsWindow;
    double m_factor;
    QTabWidget *m_tabs = nullptr;
    QCheckBox *m_protection = nullptr;
    BaseTableView *m_userList = nullptr;
    UserModel *m_userModel = nullptr;
    FooterWidget *m_footer = nullptr;
    SearchWidget *m_searchWidget = nullptr;
    LineEdit *m_userName = nullptr;
    LineEdit *m_oldPassword = nullptr;
    LineEdit *m_newPassword = nullptr;
    LineEdit *m_confirmPassword = nullptr;
    QPushButton *m_changePassword = nullptr;
};
