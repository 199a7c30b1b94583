/*
 * Builds the Database settings page in a three-column grid: the automatic backup switch and its
 * time for every user, and for the administrator (user type 0) the restore archive, backup folder
 * and data folder, each with a Browse button. Nothing is stored while the user edits; apply runs
 * only when SettingsWidget emits signalApplySettings. It writes the folders and the switch, stores
 * the time only when it is valid, and for a chosen archive asks for confirmation before closing
 * the page and emitting signalBackupRestore with the archive's path.
 */
#include "DatabaseSettings.h"

#include "Constants.h"
#include "DisplayScale.h"
#include "FileChooser.h"
#include "LineEdit.h"
#include "MessageBox.h"
#include "PageNotice.h"
#include "SettingSwitch.h"
#include "SettingsAccess.h"
#include "SettingsWidget.h"
#include "StatusBar.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

int truncated(double value)
{
    // The small addition keeps 1.2 × 150 = 179.99… from being cut down to 179; 1.25 × 150 = 187.5
    // gives 187.
    return static_cast<int>(value + 1e-9);
}

// Caption, field and button in the grid's columns 0, 1 and 2, so the fields
// line up whatever the font.
void addRow(QGridLayout *grid, QWidget *page, const QString &caption, LineEdit *field, QPushButton *button = nullptr)
{
    // The next free row, so the rows stack below the checkbox in the order they are added.
    const int row = grid->rowCount();
    grid->addWidget(new QLabel(caption, page), row, 0);
    grid->addWidget(field, row, 1);
    if (button)
        grid->addWidget(button, row, 2);
}

} // namespace

DatabaseSettings::DatabaseSettings(SettingsWidget *settingsWindow, int userType)
    : QWidget(settingsWindow)
    , m_userType(userType)
    , m_settingsWindow(settingsWindow)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setAlignment(Qt::AlignTop);
    auto *grid = new QGridLayout;
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);

    using namespace SettingKey;
    // The stored switch text is read before the checkbox is made, and it sets whether the time
    // field starts read-only.
    const QString backupSwitch = getSetting(ENABLE_AUTOMATIC_BACKUP_OPTION, SETTINGS).toString();
    m_automaticBackup = SettingSwitch::checkBox(tr("Enable Automatic Backup"), ENABLE_AUTOMATIC_BACKUP_OPTION, this);
    m_backupTime = new LineEdit(this);
    m_backupTime->setText(getSetting(AUTOMATIC_BACKUP_TIME, SETTINGS).toString());
    // Only the stored FALSE_TEXT locks the field; any other stored text leaves it editable.
    m_backupTime->setReadOnly(backupSwitch == Flag::FALSE_TEXT);
    m_backupTime->setPlaceholderText(QStringLiteral("hh:mm"));
    m_backupTime->setFixedWidth(truncated(DisplayScale::factor() * 150));
    // Flips the field itself, whatever the box shows.
    connect(m_automaticBackup, &QCheckBox::clicked, this,
            [this] { m_backupTime->setReadOnly(!m_backupTime->isReadOnly()); });
    grid->addWidget(m_automaticBackup, 0, 0, 1, 3);
    addRow(grid, this, QStringLiteral("Backup Time:   "), m_backupTime);

    // For other users the restore and folder fields stay null, which apply checks before using
    // them.
    if (m_userType == 0)
        addAdministratorRows(grid);
    // Settings are written only on the settings window's Apply, never as the user edits.
    connect(m_settingsWindow, &SettingsWidget::signalApplySettings, this, &DatabaseSettings::apply);
}

void DatabaseSettings::addAdministratorRows(QGridLayout *grid)
{
    using namespace SettingKey;
    // The stored backup folder, not the edited field, is where the restore dialog starts.
    m_storedBackupFolder = getSetting(DATABASE_BACKUP_PATH, SETTINGS).toString();
    const auto readOnlyField = [this](const QString &text) {
        auto *field = new LineEdit(this);
        field->setReadOnly(true);
        field->setText(text);
        return field;
    };
    m_restore = readOnlyField(QString());
    m_backupFolder = readOnlyField(m_storedBackupFolder);
    m_dataFolder = readOnlyField(getSetting(DATA_DIRECTORY, QString()).toString());
    m_restoreBrowse = new QPushButton(tr("Browse"), this);
    m_backupFolderBrowse = new QPushButton(tr("Browse"), this);
    m_dataFolderBrowse = new QPushButton(tr("Browse"), this);
    addRow(grid, this, QStringLiteral("Restore Backup:"), m_restore, m_restoreBrowse);
    addRow(grid, this, QStringLiteral("Backup Path:   "), m_backupFolder, m_backupFolderBrowse);
    addRow(grid, this, QStringLiteral("Database Path: "), m_dataFolder, m_dataFolderBrowse);
    grid->addWidget(new QLabel(tr("Used from the next start."), this), grid->rowCount(), 1);

    connect(m_restoreBrowse, &QPushButton::clicked, this, [this] {
        // A cancelled dialog gives an empty name and leaves the field as it was.
        const QString chosen =
            FileChooser::openFileName(this, QStringLiteral("Select Backup"), m_storedBackupFolder, tr("Zip (*.zip)"));
        if (!chosen.isEmpty())
            m_restore->setText(chosen);
    });
    connect(m_backupFolderBrowse, &QPushButton::clicked, this, [this] {
        const QString chosen = FileChooser::existingFolder(this, QStringLiteral("Backup Folder"), QString());
        if (!chosen.isEmpty())
            m_backupFolder->setText(chosen);
    });
    connect(m_dataFolderBrowse, &QPushButton::clicked, this, [this] {
        const QString chosen = FileChooser::existingFolder(this, QStringLiteral("Vorndal Data Folder"), QString());
        if (!chosen.isEmpty())
            m_dataFolder->setText(chosen);
    });
}

QCheckBox *DatabaseSettings::automaticBackupBox() const
{
    return m_automaticBackup;
}

LineEdit *DatabaseSettings::backupTimeField() const
{
    return m_backupTime;
}

LineEdit *DatabaseSettings::restoreField() const
{
    return m_restore;
}

LineEdit *DatabaseSettings::backupFolderField() const
{
    return m_backupFolder;
}

LineEdit *DatabaseSettings::dataFolderField() const
{
    return m_dataFolder;
}

QPushButton *DatabaseSettings::restoreBrowseButton() const
{
    return m_restoreBrowse;
}

QPushButton *DatabaseSettings::backupFolderBrowseButton() const
{
    return m_backupFolderBrowse;
}

QPushButton *DatabaseSettings::dataFolderBrowseButton() const
{
    return m_dataFolderBrowse;
}

void DatabaseSettings::apply()
{
    using namespace SettingKey;
    if (m_userType == 0) {
        // The folders are written without being checked; the data folder is read again only at the
        // next start.
        setSetting(DATABASE_BACKUP_PATH, m_backupFolder->text(), SETTINGS);
        setSetting(DATA_DIRECTORY, m_dataFolder->text(), QString());
    }
    // The switch is stored even when the time below is rejected.
    SettingSwitch::store(m_automaticBackup);
    if (m_automaticBackup->isChecked()) {
        // The status bar compares the clock's "hh:mm" with the stored text,
        // so only that form can ever fire.
        if (StatusBar::isValidBackupTime(m_backupTime->text()))
            setSetting(AUTOMATIC_BACKUP_TIME, m_backupTime->text(), SETTINGS);
        else
            PageNotice::showError(this, tr("Invalid time"));
    }
    // m_restore is null for non-administrators; a restore runs only after the user answers Yes.
    if (m_restore && !m_restore->text().isEmpty() && confirmRestore()) {
        // The page closes before the signal, and the restore gets the archive's full path.
        close();
        emit signalBackupRestore(m_restore->text());
    }
}

bool DatabaseSettings::confirmRestore()
{
    MessageBox box(this);
    box.setIcon(3);
    box.setWindowTitle(tr("Restore Backup"));
    box.setText(tr("All changes will be lost. Are you sure you want to proceed?"), QString());
    box.addButton(QStringLiteral("Yes"), Qt::Key_Y, false, true);
    box.addButton(QStringLiteral("No"), Qt::Key_N, true, true);
    // Only the Yes button's key counts as consent; any other result returns false.
    return box.exec() == Qt::Key_Y;
}
