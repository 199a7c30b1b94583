#pragma once

#include <QWidget>

class LineEdit;
class QCheckBox;
class QLabel;
class QPushButton;
class SettingsWidget;

// The "Database" page: the daily backup question and its time for every
// user; for the administrator also the backup folder, the data folder (used
// from the next start) and the choice of a backup archive to restore, which
// is confirmed here and then handed to the main window.
class DatabaseSettings : public QWidget
{
    Q_OBJECT

public:
    DatabaseSettings(SettingsWidget *settingsWindow, int userType);

    QCheckBox *automaticBackupBox() const;
    LineEdit *backupTimeField() const;
    // Null for a user who is not the administrator.
    LineEdit *restoreField() const;
    LineEdit *backupFolderField() const;
    LineEdit *dataFolderField() const;
    QPushButton *restoreBrowseButton() const;
    QPushButton *backupFolderBrowseButton() const;
    QPushButton *dataFolderBrowseButton() const;

signals:
    // The full path of the archive to restore.
    void signalBackupRestore(const QString &databaseName);

private:
    void addAdministratorRows(class QGridLayout *grid);
    void apply();
    bool confirmRestore();

    int m_userType;
    SettingsWidget *m_settingsWindow;
    QCheckBox *m_automaticBackup = nullptr;
    LineEdit *m_backupTime = nullptr;
    LineEdit *m_restore = nullptr;
    LineEdit *m_backupFolder = nullptr;
    LineEdit *m_dataFolder = nullptr;
    QPushButton *m_restoreBrowse = nullptr;
    QPushButton *m_backupFolderBrowse = nullptr;
    QPushButton *m_dataFolderBrowse = nullptr;
    QString m_storedBackupFolder;
};
