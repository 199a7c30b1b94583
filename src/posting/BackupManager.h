#pragma once

#include <QObject>
#include <QString>

class QuaZip;

// Backups of the open financial year's database as password-protected zip
// archives ("BACKUP_dd_MM_yyyy_hh_mm_ss.zip" holding the year file and
// "BACKUP_DETAILS" with its SHA-256 digest), and their restore.
//
// A backup is a consistent copy of committed data: it is refused while a
// connection holds uncommitted changes. A restore never loses the current
// year: the archive is checked, unpacked into the work folder, copied next
// to the year file and opened before the year file is replaced; any failure
// leaves the current file open and unchanged. The archive password comes
// from Secrets and is never logged.
class BackupManager : public QObject
{
    Q_OBJECT

public:
    static BackupManager *instance();

    // Writes a new archive of the open year (of the current year by the
    // clock when none is open) into DATABASE_BACKUP_PATH, or the default
    // backup folder when that cannot be created. True when the archive is
    // complete; a failed backup leaves no archive behind.
    bool createBackup();
    // The archive the last successful createBackup wrote.
    QString lastBackupPath() const;

    // Restores an archive of the open year's file. False, with the current
    // file open and unchanged, for an archive that cannot be opened, a wrong
    // password, a digest that does not match, another year's file, entry
    // names other than the two expected plain ones, a copy that fails or a
    // restored file that does not open. Should the year file, once set
    // aside, not go back in place, the restore stops there: no year is
    // opened (none is created in its place) and restoreError() tells where
    // the year file lies.
    bool restoreBackup(const QString &archivePath);
    // Why the last restore failed, for the operator; empty after a success.
    QString restoreError() const;

    // Unpacks the archive's two entries into the restore work folder after
    // checking their names; the name of the ".DB" entry, or an empty text.
    QString extractBackup(const QString &archivePath);

    // Lower-case hexadecimal SHA-256 of a file; empty when it cannot be read.
    static QString fileHash(const QString &path);

    // Adds a file as one encrypted, deflated entry named after the file.
    bool addFileToZip(const QString &path, QuaZip &zip);

    // Copies a database file over destination (creating its folder); true
    // when the copy is complete.
    bool copyDatabaseFile(const QString &source, const QString &destination);

    // The backup folder: DATABASE_BACKUP_PATH, or the default one when the
    // setting is empty.
    static QString backupDirectory();

signals:
    // 1 when a backup starts, 2 when the copy of a restored file starts, 3
    // just before its bytes are copied.
    void signalBackupProgress(int value);
    // Percent done of the long file step under way (zipping, unpacking,
    // copying, hashing), for a progress bar.
    void signalFileProgress(int percent);

private:
    explicit BackupManager(QObject *parent = nullptr);

    QString archivePathIn(const QString &folder) const;
    QString usableBackupFolder() const;
    bool writeArchive(const QString &archivePath, const QString &databasePath);
    bool restoreChecked(const QString &archivePath, const QString &yearFileName);
    bool refuseRestore(const QString &why);
    QString checkedRestoredDigest(const QString &restoredPath);
    bool stageRestoredFile(const QString &restoredPath, const QString &stagedPath, const QString &digest);
    bool replaceYearFile(const QString &stagedPath, const QString &yearFileName);
    bool reopenYear(const QString &yearFileName);

    QString m_lastBackupPath;
    QString m_restoreError;
};
