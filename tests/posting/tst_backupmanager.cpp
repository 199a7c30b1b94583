/*
 * Tests the backup singleton as it creates, checks and restores encrypted ZIP archives of the open
 * year database. init fixes the clock, resets settings and the data folder, and reopens the
 * start-up databases. Each test therefore starts with the year file as the current connection and
 * an empty backup folder; cleanup removes any rename override and the fixed clock. Archives are
 * read back with the unzip and sha256sum tools when they are installed. Hand-built archives from
 * YearFileSupport::writeZip drive the refusal paths, after which the tests check the year file's
 * bytes, the connection name, the data folder listing and the log entries added after a saved
 * count.
 */
#include "AppSettings.h"
#include "BackupManager.h"
#include "Clock.h"
#include "Constants.h"
#include "DBLedger.h"
#include "DBManager.h"
#include "DatabaseProbe.h"
#include "Fixtures.h"
#include "Logger.h"
#include "Platform.h"
#include "Secrets.h"
#include "SettingsAccess.h"
#include "TestSupport.h"
#include "TransactionGuard.h"
#include "YearFileSupport.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QStandardPaths>

using TestSupport::indiaTime;
using YearFileSupport::sha256Hex;
using YearFileSupport::tableRows;

namespace {

// Name of the year database file. It is the expected current connection name, the expected first
// archive entry and the file name the restore paths act on.
const QString YEAR = QStringLiteral("01042024-31032025.DB");
// Name of the second archive entry, which holds the hex digest of the database entry.
const QString DETAILS = QStringLiteral("BACKUP_DETAILS");

QString yearPath()
{
    return TestSupport::dataDirectory() + QLatin1Char('/') + YEAR;
}

QString backupFolder()
{
    return Platform::localPath(Constants::DEFAULT_BACKUP_FOLDER);
}

// Both rows of backupOpensWithTheStandardTools pass this to unzip, so it must follow the
// administrator's setting when one is stored.
QByteArray password()
{
    return Secrets::backupArchivePassword().toUtf8();
}

QStringList dataFolderFiles()
{
    return QDir(TestSupport::dataDirectory()).entryList(QDir::Files, QDir::Name);
}

// Scans only the entries logged at or after index since, so messages from earlier steps or earlier
// tests cannot satisfy a check. It matches entries at level 6 whose text contains the given
// fragment.
bool loggedAtError(int since, const QString &text)
{
    const QList<LogEntry> all = Logger::instance()->entries();
    for (int i = since; i < all.size(); ++i)
        if (all.at(i).level == 6 && all.at(i).text.contains(text))
            return true;
    return false;
}

// Returns an empty string when the tool is not on PATH, which the tests treat as a reason to skip.
QString tool(const QString &name)
{
    return QStandardPaths::findExecutable(name);
}

} // namespace

// Each slot runs as a separate QTest function, with init before it and cleanup after it; the _data
// slots feed rows to the slot of the same name.
class TestBackupManager : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void backupOpensWithTheStandardTools_data();
    void backupOpensWithTheStandardTools();
    void unusableBackupFolderFallsBackToTheDefault();
    void backupWaitsForUncommittedChanges();
    void restoreRoundTrips();
    void badArchivesAreRefused_data();
    void badArchivesAreRefused();
    void restoreWaitsForUncommittedChanges();
    void failedRenamesNeverLoseTheYear_data();
    void failedRenamesNeverLoseTheYear();
    void fileHash_data();
    void fileHash();

private:
    QString validBackup();
};

// The order matters: settings and the data folder are reset before the backup path is set, and the
// backup folder is removed so the entryList checks start from nothing. The databases are opened
// last, so the current connection is a fresh year file.
void TestBackupManager::init()
{
    // Backup archive names carry the time from this fixed clock, which is why the tests can
    // compare them exactly.
    Clock::setFixed(indiaTime(2024, 9, 6, 18, 30, 5));
    TestSupport::clearSettings();
    TestSupport::freshDataDirectory();
    setSetting(SettingKey::DATABASE_BACKUP_PATH, Constants::DEFAULT_BACKUP_FOLDER, SettingKey::SETTINGS);
    removeDirectoryRecursively(backupFolder());
    QVERIFY(AppSettings::instance()->openStartUpDatabases());
    QCOMPARE(DBManager::currentConnectionName(), YEAR);
}

// Without clearing the override, a rename failure injected by failedRenamesNeverLoseTheYear would
// leak into the following tests.
void TestBackupManager::cleanup()
{
    Platform::clearRenameOverride();
    Clock::clearFixed();
}

// QVERIFY expands to a bare return, which cannot compile in a function returning QString, so a
// failed backup aborts the run with qFatal instead.
QString TestBackupManager::validBackup()
{
    if (!BackupManager::instance()->createBackup())
        qFatal("no backup could be made");
    return BackupManager::instance()->lastBackupPath();
}

void TestBackupManager::backupOpensWithTheStandardTools_data()
{
    QTest::addColumn<QString>("archivePassword");
    // An empty value leaves the password setting unset, so the default password applies.
    QTest::newRow("the default password") << QString();
    QTest::newRow("a password set by the administrator") << QString("Dükan#2024 pass");
}

void TestBackupManager::backupOpensWithTheStandardTools()
{
    QFETCH(QString, archivePassword);
    if (!archivePassword.isEmpty())
        setSetting(SettingKey::BACKUP_ARCHIVE_PASSWORD, archivePassword, QString());
    Fixtures::makeLedger("RAVI TRADERS");
    BackupManager *backups = BackupManager::instance();
    QSignalSpy progress(backups, &BackupManager::signalBackupProgress);
    QSignalSpy fileProgress(backups, &BackupManager::signalFileProgress);

    // The archive name is BACKUP_ followed by day, month, year, hour, minute and second from the
    // fixed clock, each joined by underscores.
    QVERIFY(backups->createBackup());
    const QString archive = backupFolder() + "/BACKUP_06_09_2024_18_30_05.zip";
    QCOMPARE(backups->lastBackupPath(), archive);
    QCOMPARE(QDir(backupFolder()).entryList(QDir::Files), QStringList({"BACKUP_06_09_2024_18_30_05.zip"}));
    // The digest file written during the backup must be gone once the archive exists.
    QVERIFY(!QFileInfo::exists(Platform::backupDetailsPath()));
    // A backup reports stage 1 first; a restore reports stages 2 and 3, as restoreRoundTrips
    // checks.
    QCOMPARE(progress.value(0).value(0).toInt(), 1);
    // The per-file progress ends at 100.
    QCOMPARE(fileProgress.last().value(0).toInt(), 100);

    const QByteArray database = TestSupport::readFile(yearPath());
    const QString digest = sha256Hex(database);
    // Encrypted: the digest is not readable in the archive's bytes.
    QVERIFY(!TestSupport::readFile(archive).contains(digest.toLatin1()));

    // The checks above still run when the tools are missing; only the tool-based checks are
    // skipped.
    if (tool("unzip").isEmpty() || tool("sha256sum").isEmpty())
        QSKIP("unzip or sha256sum is not installed");
    int exitCode = 0;
    // unzip -Z1 prints one entry name per line without needing the password, because ZIP
    // encryption covers entry contents, not names.
    const QByteArray names = YearFileSupport::run(tool("unzip"), {"-Z1", archive}, &exitCode);
    QCOMPARE(exitCode, 0);
    // The database entry must come first and the digest entry second, with nothing else in the
    // archive.
    QCOMPARE(QString::fromUtf8(names).split('\n', Qt::SkipEmptyParts), QStringList({YEAR, DETAILS}));
    const QByteArray stored = YearFileSupport::run(tool("unzip"), {"-P", password(), "-p", archive, DETAILS}, &exitCode);
    QCOMPARE(exitCode, 0);
    const QByteArray sum = YearFileSupport::run(tool("sha256sum"), {yearPath()}, &exitCode);
    QCOMPARE(exitCode, 0);
    // sha256sum prints the 64 hex characters of the digest, then the file name, so only the first
    // 64 bytes are compared with the stored entry.
    QCOMPARE(stored, sum.left(64));
    QCOMPARE(QString::fromLatin1(stored), digest);
    const QByteArray unpacked = YearFileSupport::run(tool("unzip"), {"-P", password(), "-p", archive, YEAR}, &exitCode);
    QCOMPARE(exitCode, 0);
    QVERIFY(unpacked == database);
    // unzip -t with a wrong password must exit with a non-zero code.
    YearFileSupport::run(tool("unzip"), {"-P", "wrong password", "-t", archive}, &exitCode);
    QVERIFY(exitCode != 0);
}

void TestBackupManager::unusableBackupFolderFallsBackToTheDefault()
{
    // A plain file at this path makes the configured folder beneath it impossible to create, which
    // forces the fallback.
    const QString blocker = TestSupport::rootPath() + "/a-plain-file";
    TestSupport::writeFile(blocker, "not a folder");
    setSetting(SettingKey::DATABASE_BACKUP_PATH, blocker + "/BACKUPS", SettingKey::SETTINGS);
    const int logged = Logger::instance()->entries().size();
    QVERIFY(BackupManager::instance()->createBackup());
    QCOMPARE(BackupManager::instance()->lastBackupPath(),
             Platform::defaultBackupDirectory() + "/BACKUP_06_09_2024_18_30_05.zip");
    QVERIFY(QFileInfo::exists(BackupManager::instance()->lastBackupPath()));
    // The fallback is logged with the unusable path.
    QVERIFY(loggedAtError(logged, "Backup destination not available : " + blocker + "/BACKUPS"));
}

// A backup holds committed data only: while a connection has uncommitted
// changes it is refused and leaves no archive.
void TestBackupManager::backupWaitsForUncommittedChanges()
{
    BackupManager *backups = BackupManager::instance();
    {
        // The guard keeps a transaction open on the current connection until commit, so the ledger
        // made inside it is uncommitted while the backup is attempted.
        TransactionGuard guard;
        QVERIFY(guard.isActive());
        QVERIFY(Fixtures::makeLedger("UNCOMMITTED").ID > 0);
        QVERIFY(!backups->createBackup());
        QCOMPARE(QDir(backupFolder()).entryList(QDir::Files), QStringList());
        // Committing after the refused backup shows the connection and its transaction were left
        // untouched.
        QVERIFY(guard.commit());
    }
    QVERIFY(backups->createBackup());
    // extractBackup returns the entry name and unpacks it into the restore work directory, where
    // it is read back to confirm the committed row is included.
    const QString name = backups->extractBackup(backups->lastBackupPath());
    QCOMPARE(name, YEAR);
    // The work directory path is joined to the file name without a separator, so it must already
    // end with one.
    const QString unpacked = Platform::restoreWorkDirectory() + YEAR;
    QCOMPARE(DatabaseProbe::value(unpacked, "SELECT COUNT(*) FROM LEDGERS WHERE LEDGER_NAME='UNCOMMITTED'").toInt(), 1);
    removeDirectoryRecursively(Platform::restoreWorkDirectory());
}

void TestBackupManager::restoreRoundTrips()
{
    Fixtures::makeLedger("BEFORE BACKUP");
    // This snapshot of the ledger rows is what the file must match after the restore.
    const QStringList backedUp = tableRows(yearPath(), Table::LEDGERS);
    const QString archive = validBackup();
    Fixtures::makeLedger("AFTER BACKUP");
    QVERIFY(DBLedger::instance()->ledgerExists("AFTER BACKUP"));

    BackupManager *backups = BackupManager::instance();
    QSignalSpy progress(backups, &BackupManager::signalBackupProgress);
    QVERIFY(backups->restoreBackup(archive));
    QCOMPARE(DBManager::currentConnectionName(), YEAR);
    QVERIFY(DBLedger::instance()->ledgerExists("BEFORE BACKUP"));
    QVERIFY(!DBLedger::instance()->ledgerExists("AFTER BACKUP"));
    QCOMPARE(tableRows(yearPath(), Table::LEDGERS), backedUp);
    // Exactly two progress signals, for stages 2 and 3, are expected during a restore.
    QCOMPARE(progress.count(), 2);
    QCOMPARE(progress.at(0).at(0).toInt(), 2);
    QCOMPARE(progress.at(1).at(0).toInt(), 3);
    // The temporary work directory must be removed on success, so that the data folder holds only
    // the year and master files.
    QVERIFY(!QFileInfo::exists(Platform::restoreWorkDirectory()));
    QCOMPARE(dataFolderFiles(), QStringList({YEAR, Constants::MASTER_DB}));
    // The restored year takes postings at once.
    QVERIFY(Fixtures::makeLedger("AFTER RESTORE").ID > 0);
    QCOMPARE(DatabaseProbe::value(yearPath(), "SELECT COUNT(*) FROM LEDGERS WHERE LEDGER_NAME='AFTER RESTORE'").toInt(), 1);
}

// Each row names how the crafted archive is spoiled and a fragment the refusal must log.
void TestBackupManager::badArchivesAreRefused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("expectedLog");
    QTest::newRow("tampered database entry") << "tampered" << "Backup file corrupted";
    QTest::newRow("wrong password") << "wrong password" << "Possible incorrect password";
    QTest::newRow("entries without encryption") << "unencrypted" << "Possible incorrect password";
    QTest::newRow("another year's file") << "another year" << "another financial year";
    // This row and the two rows after it are handled by the kind.contains(YEAR) branch, which uses
    // the kind itself as the entry name.
    QTest::newRow("parent folder in the name") << "../" + YEAR << "other entries";
    QTest::newRow("absolute name") << "absolute" << "other entries";
    QTest::newRow("backslashes in the name") << "..\\" + YEAR << "other entries";
    QTest::newRow("drive letter") << "C:" + YEAR << "other entries";
    QTest::newRow("an entry too many") << "extra" << "other entries";
    QTest::newRow("no digest") << "no details" << "other entries";
    QTest::newRow("no database") << "no database" << "other entries";
    // An archive with no entries is expected to fail at the open step, like a non-ZIP file or an
    // absent one.
    QTest::newRow("no entries") << "empty" << "Failed to open ZIP file";
    QTest::newRow("not a zip file") << "garbage" << "Failed to open ZIP file";
    QTest::newRow("no such archive") << "missing" << "Failed to open ZIP file";
    // The digest matches the junk entry, so only the check that the unpacked file opens as a
    // database can refuse it.
    QTest::newRow("matching digest but no database") << "not a database" << "does not open";
}

// Each is refused with the current year open and unchanged; nothing is
// unpacked outside the work folder and nothing is left behind.
void TestBackupManager::badArchivesAreRefused()
{
    QFETCH(QString, kind);
    QFETCH(QString, expectedLog);
    Fixtures::makeLedger("CURRENT DATA");
    const QByteArray database = TestSupport::readFile(yearPath());
    const QByteArray digest = sha256Hex(database).toLatin1();
    const QString archive = TestSupport::rootPath() + "/crafted.zip";
    // An entry named with this absolute path would land here if names were honoured as given; the
    // test checks it never exists.
    const QString escaped = TestSupport::rootPath() + "/escaped/" + YEAR;
    QFile::remove(archive);
    QByteArray tampered = database;
    // XOR with a non-zero byte changes the middle byte, so the database entry no longer matches
    // the stored digest.
    tampered[tampered.size() / 2] = char(tampered.at(tampered.size() / 2) ^ 0x5a);
    const QByteArray junk("this is no SQLite file at all");

    QList<QPair<QString, QByteArray>> entries = {{YEAR, database}, {DETAILS, digest}};
    QByteArray archivePassword = password();
    // The garbage and missing kinds match no branch here and are handled when the archive is
    // written below.
    if (kind == "tampered")
        entries[0].second = tampered;
    else if (kind == "wrong password")
        archivePassword = "Trbnmol$4062wqezy";
    else if (kind == "unencrypted")
        archivePassword.clear();
    else if (kind == "another year")
        entries[0].first = "01042023-31032024.DB";
    else if (kind == "absolute")
        entries[0].first = escaped;
    else if (kind.contains(YEAR))
        entries[0].first = kind;
    else if (kind == "extra")
        entries << qMakePair(QString("README.TXT"), QByteArray("hello"));
    else if (kind == "no details")
        entries.removeLast();
    else if (kind == "no database")
        entries.removeFirst();
    else if (kind == "empty")
        entries.clear();
    else if (kind == "not a database")
        entries = {{YEAR, junk}, {DETAILS, sha256Hex(junk).toLatin1()}};
    // The garbage file begins like a ZIP header but has nothing after it, and the missing kind
    // writes no archive at all.
    if (kind == "garbage")
        TestSupport::writeFile(archive, "PK\x03\x04 but nothing more");
    else if (kind != "missing")
        QVERIFY(YearFileSupport::writeZip(archive, entries, archivePassword));

    const int logged = Logger::instance()->entries().size();
    QVERIFY(!BackupManager::instance()->restoreBackup(archive));
    QVERIFY2(loggedAtError(logged, expectedLog), qPrintable(expectedLog));
    // The open year file must be byte-for-byte the same as before the attempt.
    QVERIFY(TestSupport::readFile(yearPath()) == database);
    QCOMPARE(DBManager::currentConnectionName(), YEAR);
    QVERIFY(DBLedger::instance()->ledgerExists("CURRENT DATA"));
    // Posting must still work afterwards, so the connection cannot have been closed or swapped.
    QVERIFY(Fixtures::makeLedger("STILL WORKING").ID > 0);
    QVERIFY(!QFileInfo::exists(Platform::restoreWorkDirectory()));
    QVERIFY(!QFileInfo::exists(escaped));
    // This is where an entry named with a leading ../ would land if joined to the work directory.
    QVERIFY(!QFileInfo::exists(Platform::restoreWorkDirectory() + "../" + YEAR));
    QCOMPARE(dataFolderFiles(), QStringList({YEAR, Constants::MASTER_DB}));
}

void TestBackupManager::restoreWaitsForUncommittedChanges()
{
    const QString archive = validBackup();
    TransactionGuard guard;
    QVERIFY(guard.isActive());
    QVERIFY(Fixtures::makeLedger("IN FLIGHT").ID > 0);
    // A restore is refused while any transaction is open.
    QVERIFY(!BackupManager::instance()->restoreBackup(archive));
    QCOMPARE(DBManager::currentConnectionName(), YEAR);
    // The commit still succeeding shows the refused restore did not replace or close the
    // connection.
    QVERIFY(guard.commit());
    QCOMPARE(DatabaseProbe::value(yearPath(), "SELECT COUNT(*) FROM LEDGERS WHERE LEDGER_NAME='IN FLIGHT'").toInt(), 1);
    QCOMPARE(dataFolderFiles(), QStringList({YEAR, Constants::MASTER_DB}));
}

// A restore moves the year file aside, the restored file in, and the year
// file back when that fails. Any of these renames may fail (a virus scanner
// holding the file, a full disk): the year must never be lost, nor replaced
// by a new empty year.
void TestBackupManager::failedRenamesNeverLoseTheYear_data()
{
    QTest::addColumn<QStringList>("failingSources");
    QTest::addColumn<bool>("yearStaysInPlace");
    QTest::addColumn<QString>("expectedLog");
    // The set-aside rename has YEAR as its source, so failing it stops the restore before the year
    // moves.
    QTest::newRow("the year cannot be set aside") << QStringList{YEAR} << true << "Old database deletion failed";
    QTest::newRow("the restored file cannot be put in place") << QStringList{YEAR + ".RESTORING"} << true
                                                              << "could not be put in place";
    // With the staged file and the set-aside year both unable to move, the year stays under its
    // .REPLACED name and no year is open.
    QTest::newRow("nor the year put back") << QStringList{YEAR + ".RESTORING", YEAR + ".REPLACED"} << false
                                           << "now lies at";
}

void TestBackupManager::failedRenamesNeverLoseTheYear()
{
    QFETCH(QStringList, failingSources);
    QFETCH(bool, yearStaysInPlace);
    QFETCH(QString, expectedLog);
    const QString archive = validBackup();
    Fixtures::makeLedger("AFTER BACKUP");
    const QStringList ledgers = tableRows(yearPath(), Table::LEDGERS);
    const QString setAside = yearPath() + ".REPLACED";
    // The override fails any rename whose source file name is listed, and passes every other
    // rename to QFile::rename.
    Platform::setRenameOverride([failingSources](const QString &from, const QString &to) {
        return !failingSources.contains(QFileInfo(from).fileName()) && QFile::rename(from, to);
    });

    const int logged = Logger::instance()->entries().size();
    QVERIFY(!BackupManager::instance()->restoreBackup(archive));
    QVERIFY2(loggedAtError(logged, expectedLog), qPrintable(expectedLog));
    if (yearStaysInPlace) {
        QCOMPARE(tableRows(yearPath(), Table::LEDGERS), ledgers);
        QCOMPARE(DBManager::currentConnectionName(), YEAR);
        QVERIFY(DBLedger::instance()->ledgerExists("AFTER BACKUP"));
        QCOMPARE(dataFolderFiles(), QStringList({YEAR, Constants::MASTER_DB}));
        // Even when the year stays in place, the failure must leave a non-empty restoreError.
        QVERIFY(!BackupManager::instance()->restoreError().isEmpty());
        return;
    }
    // No year is opened in its place: neither a new empty one nor one
    // carried forward. The operator is told where the year lies.
    QVERIFY(!QFileInfo::exists(yearPath()));
    QCOMPARE(tableRows(setAside, Table::LEDGERS), ledgers);
    QVERIFY(DBManager::currentConnectionName().isEmpty());
    QCOMPARE(dataFolderFiles(), QStringList({YEAR + ".REPLACED", Constants::MASTER_DB}));
    QVERIFY(BackupManager::instance()->restoreError().contains(setAside));
    QVERIFY(loggedAtError(logged, setAside));
    // Nor does opening the year later make a new one in its place.
    Platform::clearRenameOverride();
    // With renames working again, opening the year must still fail and point at the set-aside file
    // instead of creating an empty year.
    QVERIFY(!AppSettings::instance()->openCompanyDatabase(YEAR));
    QVERIFY(AppSettings::instance()->openError().contains(setAside));
    QVERIFY(!QFileInfo::exists(yearPath()));
    // A later restore does not throw the set-aside year away either.
    QVERIFY(!BackupManager::instance()->restoreBackup(archive));
    QCOMPARE(tableRows(setAside, Table::LEDGERS), ledgers);
    QVERIFY(!QFileInfo::exists(yearPath()));
}

void TestBackupManager::fileHash_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QString>("digest");
    // Rows give the expected lowercase hex digest for three bytes and for zero bytes. A missing
    // file must yield an empty string, not the digest of empty content.
    QTest::newRow("abc") << QByteArray("abc") << true
                         << "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
    QTest::newRow("empty file") << QByteArray() << true
                                << "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";
    QTest::newRow("missing file") << QByteArray() << false << "";
}

void TestBackupManager::fileHash()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, exists);
    QFETCH(QString, digest);
    const QString path = TestSupport::rootPath() + "/hashed";
    // Removing the file first makes the missing-file row independent of earlier rows, which write
    // to the same path.
    QFile::remove(path);
    if (exists)
        TestSupport::writeFile(path, content);
    QCOMPARE(BackupManager::fileHash(path), digest);
}

VORNDAL_TEST_MAIN_CORE(TestBackupManager)
#include "tst_backupmanager.moc"
