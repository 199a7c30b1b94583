/*
 * Makes and restores encrypted zip backups of the open year's database. createBackup holds a
 * snapshot lock on the year file while it hashes it with SHA-256 and writes an archive with the
 * file and a details entry holding the hex digest. The archive is written under a ".part" name and
 * renamed when complete. restoreBackup clears a work folder and runs restoreChecked, which
 * extracts exactly the two expected entries and refuses another year's backup. It then compares
 * the file's hash with the stored digest, copies the file beside the year, re-hashes and
 * test-opens it, and swaps it in through replaceYearFile, which sets the old file aside and puts
 * it back on failure. restoreError keeps the reason for the operator.
 */
#include "BackupManager.h"

#include "AppSettings.h"
#include "BackupArchive.h"
#include "Clock.h"
#include "Constants.h"
#include "DBManager.h"
#include "DatabaseSnapshotLock.h"
#include "Logger.h"
#include "Platform.h"
#include "Secrets.h"
#include "SettingsAccess.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <quazip/quazip.h>

namespace {

// The entry that holds the database file's hex digest.
const QString DETAILS_ENTRY = QStringLiteral("BACKUP_DETAILS");
const QString DATABASE_SUFFIX = QStringLiteral(".DB");
// Example: "BACKUP_15_03_2025_10_30_00.zip"; names differ only by the second.
const QString ARCHIVE_TIME_FORMAT = QStringLiteral("dd_MM_yyyy_hh_mm_ss");
// Beside the year file while a restore replaces it; neither matches "*.DB".
const QString STAGED_SUFFIX = QStringLiteral(".RESTORING");

void log(int level, const QString &text)
{
    Logger::instance()->stream(level, 0) << text;
}

QByteArray archivePassword()
{
    // The same password is used for writing and for extraction, as UTF-8 bytes.
    return Secrets::backupArchivePassword().toUtf8();
}

void removeDatabaseFile(const QString &path)
{
    for (const QString &suffix : {QString(), QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(path + suffix);
}

bool hasPendingJournal(const QString &path)
{
    // A journal or write-ahead log means changes not yet in the main file; swapping the main file
    // under it would pair the new file with a log of the old one.
    return QFileInfo::exists(path + QStringLiteral("-journal")) || QFileInfo::exists(path + QStringLiteral("-wal"));
}

// A file that SQLite reads without complaint and that holds a year's ledgers.
bool opensAsYearDatabase(const QString &path)
{
    const QString connection = QStringLiteral("RESTORE_CHECK");
    bool ok = false;
    {
        // A connection of its own name leaves the year's connection alone; the inner block ends db
        // and query before removeDatabase, which Qt requires.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        // Read-only, so the check never writes to the file it judges.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery query(db);
            // quick_check returns one row "ok" for a sound file.
            ok = query.exec(QStringLiteral("PRAGMA quick_check")) && query.next()
                 && query.value(0).toString() == QLatin1String("ok");
            // The first statement is released before the query is prepared again.
            query.finish();
            ok = ok && query.prepare(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type='table' AND name=?"));
            query.addBindValue(Table::LEDGERS);
            // Exactly one ledgers table must exist for the file to count as a year.
            ok = ok && query.exec() && query.next() && query.value(0).toInt() == 1;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return ok;
}

// The one database entry among exactly the two expected plain names; empty
// (and logged) otherwise. Entry names come from whoever made the archive.
QString expectedDatabaseEntry(const QStringList &names)
{
    if (names.isEmpty()) {
        log(6, QStringLiteral("Error: No files found in the ZIP archive."));
        return QString();
    }
    QString database;
    int details = 0;
    // Example: "01042024-31032025.DB" and "BACKUP_DETAILS" give the database name. One name that
    // is not plain rejects the whole list, as does a second ".DB" name or any other name.
    for (const QString &name : names) {
        if (!BackupArchive::isPlainEntryName(name)) {
            database.clear();
            details = -1;
            break;
        }
        if (name == DETAILS_ENTRY)
            ++details;
        else if (name.endsWith(DATABASE_SUFFIX) && database.isEmpty())
            database = name;
        else
            details = -1;
    }
    if (names.size() != 2 || details != 1 || database.isEmpty()) {
        log(6, QStringLiteral("Error: The backup archive holds other entries than one database file and %1.")
                   .arg(DETAILS_ENTRY));
        return QString();
    }
    return database;
}

} // namespace

BackupManager::BackupManager(QObject *parent)
    : QObject(parent)
{
}

BackupManager *BackupManager::instance()
{
    static BackupManager *object = nullptr;
    if (!object) {
        object = new BackupManager;
        qAddPostRoutine([] {
            delete object;
            object = nullptr;
        });
    }
    return object;
}

QString BackupManager::backupDirectory()
{
    // Read from the SETTINGS group; an empty value falls back to the platform default.
    const QString folder = getSetting(SettingKey::DATABASE_BACKUP_PATH, SettingKey::SETTINGS).toString();
    return folder.isEmpty() ? Platform::defaultBackupDirectory() : Platform::localPath(folder);
}

QString BackupManager::restoreError() const
{
    return m_restoreError;
}

QString BackupManager::lastBackupPath() const
{
    return m_lastBackupPath;
}

QString BackupManager::usableBackupFolder() const
{
    const QString folder = backupDirectory();
    // mkpath also succeeds for a folder that already exists.
    if (QDir().mkpath(folder))
        return folder;
    const QString fallback = Platform::defaultBackupDirectory();
    log(6, QStringLiteral("Backup destination not available : %1 Creating backup at default path : %2")
               .arg(folder, fallback));
    QDir().mkpath(fallback);
    return fallback;
}

QString BackupManager::archivePathIn(const QString &folder) const
{
    return QStringLiteral("%1/BACKUP_%2.zip").arg(folder, Clock::now().toString(ARCHIVE_TIME_FORMAT));
}

bool BackupManager::createBackup()
{
    emit signalBackupProgress(1);
    // The open year's file, or the clock's year when none has been opened.
    const QString databasePath = AppSettings::instance()->openYearFilePath();
    const QString archivePath = archivePathIn(usableBackupFolder());
    bool ok = false;
    {
        // The archive is written only while the lock is held; the block ends before the result is
        // recorded.
        DatabaseSnapshotLock lock(databasePath);
        if (lock.isHeld())
            ok = writeArchive(archivePath, databasePath);
        else
            log(6, QStringLiteral("Backup of %1 not possible now: %2").arg(databasePath, lock.errorText()));
    }
    if (ok)
        m_lastBackupPath = archivePath;
    log(-1, ok ? QStringLiteral("Backup created successfully.") : QStringLiteral("Backup creation failed."));
    return ok;
}

// Written under a temporary name and renamed when complete, so that a
// failure never leaves something that looks like a backup.
bool BackupManager::writeArchive(const QString &archivePath, const QString &databasePath)
{
    const QString partial = archivePath + QStringLiteral(".part");
    // A ".part" left by an earlier failure is removed before QuaZip creates the file.
    QFile::remove(partial);
    bool ok = false;
    {
        QuaZip zip(partial);
        if (!zip.open(QuaZip::mdCreate)) {
            log(6, QStringLiteral("Failed to create backup file."));
            return false;
        }
        // Hashed before the file is added, both under the caller's lock; an empty digest means the
        // hash failed and nothing is added.
        const QByteArray digest = fileHash(databasePath).toLatin1();
        ok = !digest.isEmpty() && addFileToZip(databasePath, zip);
        if (ok) {
            // The digest text becomes the second entry, which checkedRestoredDigest compares
            // against after extraction.
            QBuffer details;
            details.setData(digest);
            details.open(QIODevice::ReadOnly);
            ok = BackupArchive::writeEntry(zip, DETAILS_ENTRY, details, digest.size(), archivePassword());
            if (!ok)
                log(6, QStringLiteral("Failed to add file to zip:") + DETAILS_ENTRY);
        }
        // Closing writes the central directory; its error is checked along with the entries.
        zip.close();
        ok = ok && zip.getZipError() == ZIP_OK;
    }
    if (ok) {
        // An existing archive of the same name is removed first, since the rename does not replace
        // it.
        QFile::remove(archivePath);
        ok = QFile::rename(partial, archivePath);
    }
    if (!ok)
        QFile::remove(partial);
    return ok;
}

bool BackupManager::addFileToZip(const QString &path, QuaZip &zip)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        log(6, QStringLiteral("Failed to open file:") + path);
        return false;
    }
    // The entry is named by the bare file name, e.g. "01042024-31032025.DB", which restoreChecked
    // later compares with the open year's name.
    const bool ok = BackupArchive::writeEntry(zip, QFileInfo(path).fileName(), file, file.size(), archivePassword(),
                                              nullptr, [this](int percent) { emit signalFileProgress(percent); });
    if (!ok)
        log(6, QStringLiteral("Failed to add file to zip:") + path);
    return ok;
}

QString BackupManager::fileHash(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        log(6, QStringLiteral("Failed to open file:") + file.errorString());
        return QString();
    }
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // A null output makes pump only feed the hash.
    if (!BackupArchive::pump(file, nullptr, file.size(), &hash, BackupArchive::Progress())) {
        log(6, QStringLiteral("Failed to calculate hash for file:") + file.errorString());
        return QString();
    }
    // SHA-256 gives 64 hex characters.
    const QString digest = QString::fromLatin1(hash.result().toHex());
    log(4, QStringLiteral("HASH of file : %1 : %2").arg(path, digest));
    return digest;
}

QString BackupManager::extractBackup(const QString &archivePath)
{
    log(6, QStringLiteral("Extracting from zip archive : ") + archivePath);
    QuaZip zip(archivePath);
    if (!zip.open(QuaZip::mdUnzip)) {
        log(6, QStringLiteral("Error: Failed to open ZIP file for extraction."));
        return QString();
    }
    const QStringList names = zip.getFileNameList();
    // The names are vetted before any entry is written to disk.
    const QString database = expectedDatabaseEntry(names);
    const QString work = Platform::restoreWorkDirectory();
    if (!database.isEmpty() && !QDir().mkpath(work)) {
        log(-1, QStringLiteral("Failed to create destination directory: ") + work);
        zip.close();
        return QString();
    }
    bool ok = !database.isEmpty();
    const QByteArray password = archivePassword();
    // Walks every entry and stops at the first failure, so a wrong password ends the extraction.
    for (bool more = ok && zip.goToFirstFile(); ok && more; more = zip.goToNextFile()) {
        const QString name = zip.getCurrentFileName();
        // The entry under the cursor is checked again against the vetted list before its name is
        // used as a path.
        ok = names.contains(name) && BackupArchive::isPlainEntryName(name)
             && BackupArchive::extractCurrentEntry(zip, Platform::joinPath(work, name), password,
                                                   [this](int percent) { emit signalFileProgress(percent); });
        if (!ok)
            log(6, QStringLiteral("Error: Failed to open file from the ZIP archive. Possible incorrect password."));
    }
    zip.close();
    // Only the database entry's name is returned; the details entry lies beside it in the work
    // folder.
    return ok ? database : QString();
}

bool BackupManager::restoreBackup(const QString &archivePath)
{
    log(-1, QStringLiteral("Restore Backup:  ") + archivePath);
    const QString work = Platform::restoreWorkDirectory();
    // What an earlier failed restore left must not stand in for this archive.
    removeDirectoryRecursively(work);
    m_restoreError.clear();
    const bool ok = restoreChecked(archivePath, AppSettings::instance()->openYearFileName());
    // A step that failed without setting a reason gets this general one.
    if (!ok && m_restoreError.isEmpty())
        m_restoreError = QStringLiteral("The backup was not restored; the year is as it was.");
    removeDirectoryRecursively(work);
    log(-1, ok ? QStringLiteral("Backup restored successfully.") : QStringLiteral("Backup restore failed."));
    return ok;
}

bool BackupManager::restoreChecked(const QString &archivePath, const QString &yearFileName)
{
    const QString name = extractBackup(archivePath);
    if (name.isEmpty()) {
        log(6, QStringLiteral("Backup restoration failed. Backup name: ") + archivePath);
        return false;
    }
    // Only a backup of the open year is restored; its entry name must equal the year file name.
    if (name != yearFileName) {
        log(6, QStringLiteral("Backup of another financial year refused: %1 (open year %2)").arg(name, yearFileName));
        return false;
    }
    const QString restored = Platform::joinPath(Platform::restoreWorkDirectory(), name);
    const QString digest = checkedRestoredDigest(restored);
    if (digest.isEmpty())
        return false;
    // Staged in the data folder itself, so the final move is a rename within one folder; the
    // suffix keeps it out of "*.DB" listings.
    const QString staged = Platform::joinPath(AppSettings::dataDirectory(), name) + STAGED_SUFFIX;
    const bool ok = stageRestoredFile(restored, staged, digest) && replaceYearFile(staged, yearFileName);
    // Removed in every case; after a successful swap the staged path no longer exists.
    removeDatabaseFile(staged);
    return ok;
}

QString BackupManager::checkedRestoredDigest(const QString &restoredPath)
{
    QFile details(Platform::restoreDetailsPath());
    if (!details.open(QIODevice::ReadOnly | QIODevice::Text)) {
        log(6, QStringLiteral("Could not open the file"));
        return QString();
    }
    // At most 256 bytes are read and trimmed; the digest itself is 64 characters.
    const QString stored = QString::fromLatin1(details.read(256)).trimmed();
    details.close();
    // The details file is deleted once read, whether or not the digests match.
    if (!details.remove())
        log(6, QStringLiteral("Error: Failed to delete file."));
    const QString actual = fileHash(restoredPath);
    // An empty hash means the file could not be read and is refused like a mismatch.
    if (actual.isEmpty() || stored != actual) {
        log(6, QStringLiteral("Backup file corrupted"));
        return QString();
    }
    return actual;
}

bool BackupManager::stageRestoredFile(const QString &restoredPath, const QString &stagedPath, const QString &digest)
{
    if (!copyDatabaseFile(restoredPath, stagedPath))
        return false;
    // The copy is hashed again, so a copy that changed on the way is refused.
    if (fileHash(stagedPath) != digest) {
        log(6, QStringLiteral("The copy of the restored database differs from the backup: ") + stagedPath);
        return false;
    }
    if (!opensAsYearDatabase(stagedPath)) {
        log(6, QStringLiteral("The restored database does not open as a year file: ") + stagedPath);
        return false;
    }
    return true;
}

bool BackupManager::refuseRestore(const QString &why)
{
    m_restoreError = why;
    log(6, why);
    return false;
}

// The current file is set aside, not deleted, until its replacement has
// been opened; every failure puts it back and opens it again. Each rename is
// checked: should the year not go back in place, nothing is opened, since
// opening the year would make a new, empty one where it belongs.
bool BackupManager::replaceYearFile(const QString &stagedPath, const QString &yearFileName)
{
    const QString path = Platform::joinPath(AppSettings::dataDirectory(), yearFileName);
    const QString replaced = path + AppSettings::setAsideSuffix();
    const bool exists = QFileInfo::exists(path);
    // A missing year with a set-aside file means an earlier restore was left unfinished; restoring
    // now would bury that file.
    if (!exists && QFileInfo::exists(replaced))
        return refuseRestore(QStringLiteral("Restore refused: the year file is not in place and an earlier restore "
                                            "left it at %1; put it back as %2 first.")
                                 .arg(replaced, path));
    if (exists) {
        // The lock is taken only to test that nothing is pending and is released at the end of
        // this block.
        DatabaseSnapshotLock lock(path);
        if (!lock.isHeld())
            return refuseRestore(QStringLiteral("Restore refused, the open year has uncommitted changes: ")
                                 + lock.errorText());
    }
    DBManager::closeDatabase();
    // The untouched year is opened again before refusing.
    if (hasPendingJournal(path)) {
        reopenYear(yearFileName);
        return refuseRestore(QStringLiteral("Restore refused, the year file has a journal pending: ") + path);
    }
    // Any older set-aside copy and its side files are removed, so the rename below does not meet
    // them.
    removeDatabaseFile(replaced);
    if (exists && !Platform::renameFile(path, replaced)) {
        reopenYear(yearFileName);
        return refuseRestore(QStringLiteral("Old database deletion failed: %1 could not be set aside.").arg(path));
    }
    const bool moved = Platform::renameFile(stagedPath, path);
    // reopenYear also checks the ledgers table, so a file that opens but lacks it counts as
    // failed.
    if (moved && reopenYear(yearFileName)) {
        removeDatabaseFile(replaced);
        return true;
    }
    // The failed replacement is closed and, when it was moved in, deleted before the old file
    // returns.
    DBManager::closeDatabase();
    if (moved)
        removeDatabaseFile(path);
    // With no previous file there is nothing to bring back.
    if (!exists)
        return refuseRestore(QStringLiteral("The restored database could not be put in place: ") + path);
    if (!Platform::renameFile(replaced, path)) {
        return refuseRestore(QStringLiteral("The restored database could not be put in place, and the year file could "
                                            "not be put back either: it now lies at %1. Rename it to %2 before the "
                                            "year is opened again.")
                                 .arg(replaced, path));
    }
    reopenYear(yearFileName);
    return refuseRestore(QStringLiteral("The restored database could not be put in place; the previous one stays: ")
                         + path);
}

// Only the file that is there: a missing one must not be made anew.
bool BackupManager::reopenYear(const QString &yearFileName)
{
    // ExistingOnly, so a missing file is refused rather than built anew.
    return AppSettings::instance()->openCompanyDatabase(yearFileName, AppSettings::OpenMode::ExistingOnly)
           && DBManager::tableExists(Table::LEDGERS);
}

bool BackupManager::copyDatabaseFile(const QString &source, const QString &destination)
{
    log(-1, QStringLiteral("Source database file: %1 Destination database file path : %2").arg(source, destination));
    // Progress 2 before the copy starts and 3 once the destination folder is ready.
    emit signalBackupProgress(2);
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        log(-1, QStringLiteral("Source database file does not exist:") + source);
        return false;
    }
    const QString folder = QFileInfo(destination).absolutePath();
    if (!QDir().mkpath(folder)) {
        log(-1, QStringLiteral("Failed to create destination directory: ") + folder);
        return false;
    }
    // The old destination is removed so no earlier staged data survives.
    QFile::remove(destination);
    emit signalBackupProgress(3);
    QFile out(destination);
    bool ok = out.open(QIODevice::WriteOnly | QIODevice::Truncate)
              && BackupArchive::pump(in, &out, in.size(), nullptr,
                                     [this](int percent) { emit signalFileProgress(percent); });
    out.close();
    // The error is read after closing, so a failed flush of the copy also fails.
    ok = ok && out.error() == QFileDevice::NoError;
    log(-1, ok ? QStringLiteral("Database backup completed successfully")
               : QStringLiteral("Failed to create database backup:") + destination);
    return ok;
}
