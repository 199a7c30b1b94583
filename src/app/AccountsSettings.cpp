/*
 * Settings page for user accounts, built as one tab chosen by user type: type 0 gets the
 * administrator tab with the password-protection switch, a searchable user list and a key footer,
 * while every other type gets a form for changing its own password. The administrator's footer
 * buttons and the F2, F3, F4, Return and Delete keys lead to the same new, modify, password and
 * delete actions. The list's search signals filter the model and show or hide the search widget.
 * The protection switch is stored only when the settings window applies its settings. Password
 * checks go to DBMaster, and every message goes through one notice helper.
 */
#include "AccountsSettings.h"

#include "BaseTableView.h"
#include "Constants.h"
#include "DBMaster.h"
#include "DisplayScale.h"
#include "FooterWidget.h"
#include "LineEdit.h"
#include "NewUser.h"
#include "PageNotice.h"
#include "PasswordChangePopup.h"
#include "SearchWidget.h"
#include "SettingSwitch.h"
#include "SettingsWidget.h"
#include "ToastMessage.h"
#include "UserModel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The tiny addition keeps a product that lands just under a whole number from floating-point
// error, such as 28.999999999999996, at 29 instead of dropping to 28.
int truncated(double value)
{
    return static_cast<int>(value + 1e-9);
}

} // namespace

// The scale factor is read once here and sizes the widgets of whichever tab is built.
AccountsSettings::AccountsSettings(SettingsWidget *settingsWindow, int userType)
    : QWidget(settingsWindow)
    , m_userType(userType)
    , m_settingsWindow(settingsWindow)
    , m_factor(DisplayScale::factor())
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setAlignment(Qt::AlignTop);
    m_tabs = new QTabWidget(this);
    m_tabs->setStyleSheet(QStringLiteral("QTabWidget::pane { border: 0; }"));
    layout->addWidget(m_tabs);
    // Only the administrator's tab is built for him: the users and the
    // administrator password are never within a normal user's reach.
    if (m_userType == 0)
        m_tabs->addTab(buildAdministratorTab(), QStringLiteral("Administrator"));
    else
        m_tabs->addTab(buildNormalUserTab(), QStringLiteral("Normal User"));
}

// The model is set on the list before selectRow(0), which needs the model's row count.
QWidget *AccountsSettings::buildAdministratorTab()
{
    auto *tab = new QWidget;
    auto *grid = new QGridLayout(tab);
    grid->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_protection = SettingSwitch::checkBox(QStringLiteral("Enable Password Protection"),
                                           SettingKey::ENABLE_PASSWORD_PROTECTION, tab);
    m_userModel = new UserModel(this);
    m_userList = new BaseTableView(tab);
    m_userList->setModel(m_userModel);
    // As tall as the page allows, up to its design height.
    m_userList->setMinimumHeight(truncated(m_factor * 150));
    m_userList->setMaximumHeight(truncated(m_factor * 420));
    m_footer = new FooterWidget(tab);
    m_footer->setFixedHeight(40);
    // The order of these labels fixes the button indices handled in the lambda below.
    for (const char *text : {"F2 -> New", "F3 -> Modify", "F4 -> Admin Password", "Del -> Delete"})
        m_footer->addButton(QString::fromLatin1(text));
    m_searchWidget = new SearchWidget(tab);
    // Hidden until the list enters search mode.
    m_searchWidget->hide();
    grid->addWidget(m_protection, 0, 0);
    grid->addWidget(m_userList, 1, 0);
    grid->addWidget(m_footer, 2, 0);
    grid->addWidget(m_searchWidget, 3, 0);
    grid->setColumnStretch(0, 1);
    // On an empty list this clears the current index instead of selecting.
    selectRow(0);

    connect(m_footer, &FooterWidget::signalButtonClicked, this, [this](int index) {
        switch (index) {
        case 0: newUser(); break;
        case 1: modifyUser(); break;
        case 2: changeAdministratorPassword(); break;
        case 3: deleteUser(); break;
        default: break;
        }
    });
    connect(m_userList, &BaseTableView::searchKeyModified, this, &AccountsSettings::slotSearch);
    connect(m_userList, &BaseTableView::searchModeActivated, this, [this] {
        m_searchWidget->setSearchActive(true);
        m_searchWidget->show();
    });
    connect(m_userList, &BaseTableView::searchModeDeactivated, this, [this] {
        m_searchWidget->setSearchActive(false);
        m_searchWidget->hide();
    });
    connect(m_userList, &QAbstractItemView::doubleClicked, this, &AccountsSettings::modifyUser);
    // The switch's state is stored only when the settings window applies, not as it is toggled.
    connect(m_settingsWindow, &SettingsWidget::signalApplySettings, this, &AccountsSettings::applySwitch);
    return tab;
}

QWidget *AccountsSettings::buildNormalUserTab()
{
    auto *tab = new QWidget;
    auto *grid = new QGridLayout(tab);
    grid->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Returns the new field so each member holds its own; secret rows echo as a password.
    const auto addRow = [&](int row, const QString &caption, bool secret) {
        auto *field = new LineEdit(true, tab);
        if (secret)
            field->setEchoMode(QLineEdit::Password);
        grid->addWidget(new QLabel(caption, tab), row, 0, Qt::AlignVCenter);
        grid->addWidget(field, row, 1, Qt::AlignVCenter);
        return field;
    };
    m_userName = addRow(0, QStringLiteral("Username : "), false);
    m_oldPassword = addRow(1, QStringLiteral("Old Password : "), true);
    m_newPassword = addRow(2, QStringLiteral("New Password : "), true);
    m_confirmPassword = addRow(3, QStringLiteral("Confirm New Password : "), true);
    grid->setColumnMinimumWidth(1, truncated(m_factor * 400));
    m_changePassword = new QPushButton(QStringLiteral("Change Password"), tab);
    m_changePassword->setFixedSize(200, 50);
    grid->addWidget(m_changePassword, 4, 1);
    connect(m_changePassword, &QPushButton::clicked, this, &AccountsSettings::changeOwnPassword);
    return tab;
}

QTabWidget *AccountsSettings::tabs() const
{
    return m_tabs;
}

QCheckBox *AccountsSettings::protectionBox() const
{
    return m_protection;
}

BaseTableView *AccountsSettings::userList() const
{
    return m_userList;
}

UserModel *AccountsSettings::userModel() const
{
    return m_userModel;
}

SearchWidget *AccountsSettings::searchWidget() const
{
    return m_searchWidget;
}

FooterWidget *AccountsSettings::footer() const
{
    return m_footer;
}

LineEdit *AccountsSettings::userNameField() const
{
    return m_userName;
}

LineEdit *AccountsSettings::oldPasswordField() const
{
    return m_oldPassword;
}

LineEdit *AccountsSettings::newPasswordField() const
{
    return m_newPassword;
}

LineEdit *AccountsSettings::confirmPasswordField() const
{
    return m_confirmPassword;
}

QPushButton *AccountsSettings::changePasswordButton() const
{
    return m_changePassword;
}

// On the normal user's tab, F2, F3, F4 and Delete do nothing but are still accepted, because only
// the default case skips accept.
void AccountsSettings::keyPressEvent(QKeyEvent *event)
{
    const bool administrator = m_userType == 0;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (administrator) {
            modifyUser();
        } else if (focusWidget() == m_confirmPassword) {
            m_changePassword->click();
            m_userName->setFocus();
        } else {
            focusNextChild();
        }
        break;
    case Qt::Key_F2:
        if (administrator)
            newUser();
        break;
    case Qt::Key_F3:
        if (administrator)
            modifyUser();
        break;
    case Qt::Key_F4:
        if (administrator)
            changeAdministratorPassword();
        break;
    case Qt::Key_Delete:
        if (administrator)
            deleteUser();
        break;
    default:
        // Esc and the rest go on to the settings window.
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

// Each search key narrows and reloads the model, and the first matching row is selected.
void AccountsSettings::slotSearch(const QString &searchKey)
{
    m_searchWidget->setSearchKey(searchKey);
    m_userModel->setSearchKey(searchKey);
    m_userModel->refresh();
    selectRow(0);
}

// Also serves the modify form's signal, since both need the same reload.
void AccountsSettings::slotUserAdded()
{
    m_userModel->refresh();
    selectRow(0);
}

// Any row outside the model's range, including row 0 of an empty model, leaves no current row.
void AccountsSettings::selectRow(int row)
{
    if (row < 0 || row >= m_userModel->rowCount()) {
        m_userList->setCurrentIndex(QModelIndex());
        return;
    }
    m_userList->selectRow(row);
    m_userList->setCurrentIndex(m_userModel->index(row, 0));
}

void AccountsSettings::newUser()
{
    auto *form = new NewUser(0, UserDelegate(), this);
    connect(form, &NewUser::signalUserAdded, this, &AccountsSettings::slotUserAdded);
    form->show();
}

void AccountsSettings::modifyUser()
{
    const UserDelegate chosen = m_userModel->user(m_userList->currentIndex());
    // A user with an ID below zero is taken as none chosen, so no form opens.
    if (chosen.ID < 0)
        return;
    auto *form = new NewUser(1, chosen, this);
    connect(form, &NewUser::signalUserModified, this, &AccountsSettings::slotUserAdded);
    form->show();
}

void AccountsSettings::changeAdministratorPassword()
{
    (new PasswordChangePopup(0, this))->show();
}

void AccountsSettings::deleteUser()
{
    const QModelIndex current = m_userList->currentIndex();
    if (m_userModel->user(current).ID < 0)
        return;
    // The row is kept before deleting so the selection stays in place: deleting row 4 of 5 leaves
    // 4 rows and selects min(4, 3) = 3, and deleting the only row gives -1, which clears the
    // selection.
    const int row = current.row();
    if (!m_userModel->deleteUser(current))
        tell(QStringLiteral("User not deleted"));
    selectRow(qMin(row, m_userModel->rowCount() - 1));
}

void AccountsSettings::applySwitch()
{
    SettingSwitch::store(m_protection);
}

// Checks run in order, each stopping at its own message: all four fields filled, new and confirm
// equal, the name is not "Admin", the user exists, then the old password matches.
void AccountsSettings::changeOwnPassword()
{
    const QString name = m_userName->text();
    if (name.isEmpty() || m_oldPassword->text().isEmpty() || m_newPassword->text().isEmpty()
        || m_confirmPassword->text().isEmpty()) {
        tell(QStringLiteral("All fields are mandatory"));
        return;
    }
    if (m_newPassword->text() != m_confirmPassword->text()) {
        tell(QStringLiteral("Password does not match"));
        return;
    }
    if (name == QLatin1String("Admin")) {
        tell(QStringLiteral("Administrator password cannot be changed"));
        return;
    }
    DBMaster *master = DBMaster::instance();
    if (!master->userExists(name)) {
        tell(QStringLiteral("User does not exist"));
        return;
    }
    UserDelegate user;
    user.USER_NAME = name;
    // The digest of the typed old password, not the text itself, is compared with the stored one.
    user.PASSWORD = DBMaster::passwordDigest(m_oldPassword->text());
    if (!master->isValidUser(user)) {
        tell(QStringLiteral("Invalid password"));
        return;
    }
    user.PASSWORD = DBMaster::passwordDigest(m_newPassword->text());
    if (!master->updatePasswordByUserName(user)) {
        tell(QStringLiteral("Password change failed"));
        return;
    }
    tell(QStringLiteral("Password changed successfully"));
    // The fields are cleared only after a successful change, so a failed attempt keeps what was
    // typed.
    for (LineEdit *field : {m_userName, m_oldPassword, m_newPassword, m_confirmPassword})
        field->clear();
}

// Every message, the success one included, is shown through the error notice.
void AccountsSettings::tell(const QString &message)
{
    PageNotice::showError(this, message);
}
