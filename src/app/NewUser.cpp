/*
 * Creates or modifies a login user: mode 1 loads the given user's name and password and updates
 * that row, while any other mode inserts a new one. Enter moves from username to password to
 * confirmation and saves from there, and the first footer button saves too. save checks that all
 * three fields are filled and that the two passwords match. modifyUser and createUser then reject
 * a name that is already taken, store only DBMaster::passwordDigest of the password, clear the
 * fields and emit their signal. The screen re-centres over the program window whenever it is shown
 * or resized.
 */
#include "NewUser.h"

#include "DBMaster.h"
#include "DisplayScale.h"
#include "Label.h"
#include "LineEdit.h"
#include "PageNotice.h"
#include "ToastMessage.h"

#include <QGridLayout>
#include <QTimer>

NewUser::NewUser(int mode, const UserDelegate &user, QWidget *parent)
    : Screen(parent, true)
    , m_mode(mode)
    , m_user(user)
{
    setupChrome();
    setTitle(m_mode == 1 ? QStringLiteral("MODIFY USER") : QStringLiteral("NEW USER"));
    addFooterButton(QStringLiteral("Enter-Save"));
    addFooterButton(QStringLiteral("Esc-Exit"));
    setScreenSize(DisplayScale::scaled(QSize(500, 400)));
    if (m_mode == 1) {
        m_userName->setText(m_user.USER_NAME);
        m_password->setText(m_user.PASSWORD);
    }
    // Focus is set from the event loop once construction is done, and the call is dropped if the
    // field is destroyed first.
    QTimer::singleShot(0, m_userName, [this] { m_userName->setFocus(); });
}

QWidget *NewUser::contentWidget()
{
    auto *content = new QWidget;
    auto *grid = new QGridLayout(content);
    const auto addRow = [&](int row, const QString &caption, bool secret) {
        auto *field = new LineEdit(content);
        if (secret)
            field->setEchoMode(QLineEdit::Password);
        grid->addWidget(new Label(caption, 20, false, false), row, 0);
        grid->addWidget(field, row, 1);
        return field;
    };
    m_userName = addRow(0, QStringLiteral("Username *:"), false);
    m_password = addRow(1, QStringLiteral("Password *:"), true);
    m_confirm = addRow(2, QStringLiteral("Confirm Password *:"), true);
    grid->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), 3, 0);
    return content;
}

LineEdit *NewUser::userNameField() const
{
    return m_userName;
}

LineEdit *NewUser::passwordField() const
{
    return m_password;
}

LineEdit *NewUser::confirmField() const
{
    return m_confirm;
}

void NewUser::onEnterKey()
{
    QWidget *field = focusWidget();
    if (field == m_confirm) {
        save();
        // Focus returns to the username after every save attempt, whether or not it succeeded.
        m_userName->setFocus();
    } else if (field == m_userName) {
        m_password->setFocus();
    } else if (field == m_password) {
        m_confirm->setFocus();
    }
}

void NewUser::onEscapeKey()
{
    close();
}

void NewUser::onFooterButton(int buttonIndex)
{
    if (buttonIndex == 0) {
        save();
        m_userName->setFocus();
    } else if (buttonIndex == 1) {
        onEscapeKey();
    }
}

void NewUser::save()
{
    // Any empty field stops the save before the password comparison; mode alone decides between
    // modify and create.
    if (m_userName->text().isEmpty() || m_password->text().isEmpty() || m_confirm->text().isEmpty()) {
        tell(QStringLiteral("All fields are mandatory"));
        return;
    }
    if (m_password->text() != m_confirm->text()) {
        tell(QStringLiteral("Password does not match"));
        return;
    }
    if (m_mode == 1)
        modifyUser();
    else
        createUser();
}

void NewUser::modifyUser()
{
    DBMaster *master = DBMaster::instance();
    // The duplicate check is skipped when the name is unchanged, so a user can keep their own
    // name.
    if (m_userName->text() != m_user.USER_NAME && master->userExists(m_userName->text())) {
        tell(QStringLiteral("User already exists"));
        return;
    }
    UserDelegate changed = m_user;
    changed.USER_NAME = m_userName->text();
    changed.PASSWORD = DBMaster::passwordDigest(m_password->text());
    if (!master->updateUser(changed)) {
        tell(QStringLiteral("User updation failed"));
        return;
    }
    // m_user keeps the new name, so a second modification in the same session checks duplicates
    // against it.
    m_user.USER_NAME = changed.USER_NAME;
    tell(QStringLiteral("User updated successfully"));
    clearFields();
    emit signalUserModified();
}

void NewUser::createUser()
{
    DBMaster *master = DBMaster::instance();
    if (master->userExists(m_userName->text())) {
        tell(QStringLiteral("User already exists"));
        return;
    }
    UserDelegate created;
    created.USER_NAME = m_userName->text();
    created.PASSWORD = DBMaster::passwordDigest(m_password->text());
    if (!master->insertUser(created)) {
        tell(QStringLiteral("User creation failed"));
        return;
    }
    tell(QStringLiteral("User created successfully"));
    clearFields();
    emit signalUserAdded();
}

void NewUser::tell(const QString &message)
{
    // Every message, success messages included, is shown through the error toast.
    ToastMessage::showError(message, 20, 2000, this);
}

void NewUser::clearFields()
{
    m_userName->clear();
    m_password->clear();
    m_confirm->clear();
}

void NewUser::resizeEvent(QResizeEvent *event)
{
    Screen::resizeEvent(event);
    centreOverMainWindow();
}

void NewUser::showEvent(QShowEvent *event)
{
    Screen::showEvent(event);
    centreOverMainWindow();
}

void NewUser::centreOverMainWindow()
{
    QWidget *mainWindow = PageNotice::programWindow(parentWidget());
    // Without a program window the screen stays where it is.
    if (!mainWindow)
        return;
    const QPoint origin = mainWindow->mapToGlobal(QPoint(0, 0));
    // Example: a 1000x800 program window at (0,0) and a 500x400 screen give a position of
    // (250,200).
    move(origin.x() + (mainWindow->width() - width()) / 2, origin.y() + (mainWindow->height() - height()) / 2);
}
