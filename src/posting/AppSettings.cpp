/*
 * Locates the data folder and its SQLite files, and opens or builds the company database of one
 * financial year. openCompanyDatabase checks the name, closes the open year and records the
 * current and previous file names and paths. It then does one of two things. For an existing file,
 * openExistingYear completes its schema in one transaction. For a missing file, buildNewYear
 * builds it under a temporary suffix and renames it into place; that build either seeds default
 * rows or carries last year forward through signalCreateNewDB and copyPreviousYearData.
 * m_carryForward ties the signal's slot to the build: copyPreviousYearData works only while it is
 * Pending, and buildNewYear reads Done to judge success. Failures go through refuseYear, which
 * closes the database and keeps the reason for openError.
 */
#include "AppSettings.h"


#include "CarryForward.h"
#include "Clock.h"
#include "Constants.h"
#include "DBAccountTransaction.h"
#include "DBHSN.h"
#include "DBLedger.h"
#include "DBManager.h"
#include "DBMaster.h"
#include "DBMisc.h"
#include "DBProducts.h"
#include "DBStockTransaction.h"
#include "Logger.h"
#include "Platform.h"
#include "SettingsAccess.h"
#include "TransactionGuard.h"
#include "YearSchema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTimer>

namespace {

// The extension of year file names; periodText strips it before splitting and databaseList strips
// it from listed names.
const QString DATABASE_SUFFIX = QStringLiteral(".DB");
// A new year is built under this suffix and renamed when complete, so that
// an interrupted carry-forward never looks like a finished year.
const QString BUILDING_SUFFIX = QStringLiteral(".BUILDING");

void log(int level, const QString &text)
{
    Logger::instance()->stream(level, 0) << text;
}

void removeDatabaseFile(const QString &path)
{
    // Removes the main file and the SQLite rollback journal, write-ahead log and shared-memory
    // files beside it, so nothing from an earlier attempt stays at the path.
    for (const QString &suffix : {QString(), QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(path + suffix);
}

QStringList listSetting(const QString &key)
{
    // Reads with the same empty group that the setters at the end of the file write with.
    return getSetting(key, QString()).toStringList();
}

} // namespace

AppSettings::AppSettings(QObject *parent)
    : QObject(parent)
{
}

// Created on first use; the post routine deletes it when QCoreApplication is destroyed and resets
// the pointer, so a later call would make a new one.
AppSettings *AppSettings::instance()
{
    static AppSettings *object = nullptr;
    if (!object) {
        object = new AppSettings;
        qAddPostRoutine([] {
            delete object;
            object = nullptr;
        });
    }
    return object;
}

QString AppSettings::dataDirectory()
{
    const QString folder = dataDirectorySetting();
    // A stored folder is mapped through Platform::localPath; only an empty setting falls back to
    // the default folder.
    return folder.isEmpty() ? Platform::defaultDataDirectory() : Platform::localPath(folder);
}

QString AppSettings::masterDatabasePath()
{
    return QStringLiteral("%1/%2").arg(dataDirectory(), Constants::MASTER_DB);
}

int AppSettings::financialYearStart(const QDate &date)
{
    // The year turns on 1 April: 15 March 2025 gives 2024, 1 April 2025 gives 2025.
    return date.month() >= 4 ? date.year() : date.year() - 1;
}

QString AppSettings::yearFileName(int startYear)
{
    // Example: 2024 gives "01042024-31032025.DB".
    return QStringLiteral("0104%1-3103%2.DB").arg(startYear).arg(startYear + 1);
}

QString AppSettings::currentFinancialYearFileName()
{
    return yearFileName(financialYearStart(Clock::today()));
}

int AppSettings::yearFileStart(const QString &fileName)
{
    // Only the exact yearFileName form passes, and the end year must follow the start:
    // "01042024-31032025.DB" gives 2024, "01042024-31032026.DB" gives -1.
    static const QRegularExpression pattern(QStringLiteral("^0104(\\d{4})-3103(\\d{4})\\.DB$"));
    const QRegularExpressionMatch match = pattern.match(fileName);
    if (!match.hasMatch())
        return -1;
    const int start = match.captured(1).toInt();
    return match.captured(2).toInt() == start + 1 ? start : -1;
}

QString AppSettings::periodText(const QString &fileName)
{
    QString name = fileName;
    name.remove(DATABASE_SUFFIX);
    const QStringList parts = name.split(QLatin1Char('-'));
    if (parts.size() != 2)
        return QString();
    QStringList dates;
    for (const QString &part : parts) {
        // Each part is cut into day, month and year and each piece is zero-padded after toInt, so
        // "01042024" becomes "01/04/2024"; a piece that is not a number becomes "00".
        const auto piece = [](const QString &text) { return QStringLiteral("%1").arg(text.toInt(), 2, 10, QLatin1Char('0')); };
        dates << QStringLiteral("%1/%2/%3").arg(piece(part.mid(0, 2)), piece(part.mid(2, 2)), piece(part.right(4)));
    }
    return dates.join(QLatin1Char('-'));
}

bool AppSettings::openStartUpDatabases()
{
    // Both steps run even when the master fails, and progress is emitted before each one; the
    // result is true only when both succeeded.
    emit signalInitProgress(1);
    const bool master = createMasterDatabase();
    emit signalInitProgress(2);
    const bool year = openCompanyDatabase(currentFinancialYearFileName());
    emit signalInitProgress(3);
    return master && year;
}

void AppSettings::scheduleInitFinished(int delayMs)
{
    // The flag is never reset, so signalInitFinished goes out at most once per instance; the
    // timer's context object is this, so it does not fire once the instance is deleted.
    if (m_initFinishedScheduled)
        return;
    m_initFinishedScheduled = true;
    QTimer::singleShot(delayMs, this, &AppSettings::signalInitFinished);
}

bool AppSettings::createMasterDatabase()
{
    // The result of mkpath is not checked; a folder that cannot be made shows up as the open
    // failing.
    QDir().mkpath(dataDirectory());
    const QString path = masterDatabasePath();
    if (!DBMaster::openMasterDatabase(path)) {
        log(6, QStringLiteral("The master database could not be opened: ") + path);
        return false;
    }
    return DBMaster::instance()->createMasterTables();
}

bool AppSettings::openCompanyDatabase(const QString &fileName, OpenMode mode)
{
    // Cleared first, so openError describes this call only and stays empty after a success.
    m_openError.clear();
    // A name with a folder in it would reach outside the data folder; the
    // open year stays open.
    if (fileName.isEmpty() || fileName.contains(QLatin1Char('/')) || fileName.contains(QLatin1Char('\\'))) {
        m_openError = QStringLiteral("Not a year file name: ") + fileName;
        log(6, m_openError);
        return false;
    }
    // From here on, every false return leaves no year open, since refuseYear closes again.
    DBManager::closeDatabase();
    const QString folder = dataDirectory();
    QDir().mkpath(folder);
    const QString path = QStringLiteral("%1/%2").arg(folder, fileName);
    const bool existed = QFileInfo::exists(path);
    // The predecessor of the file being opened, not of today's year: a year
    // is only ever carried forward from the one just before it.
    const int start = yearFileStart(fileName);
    // For "01042024-31032025.DB" the predecessor is "01042023-31032024.DB"; a name that is not a
    // year file name gets start -1, no predecessor, and is seeded rather than carried forward.
    m_previousYearFileName = start > 0 ? yearFileName(start - 1) : QString();
    m_previousYearFilePath =
        m_previousYearFileName.isEmpty() ? QString() : QStringLiteral("%1/%2").arg(folder, m_previousYearFileName);
    // Set before the open or build because both read these members; they keep the requested name
    // even when opening fails.
    m_currentYearFileName = fileName;
    m_currentYearFilePath = path;
    if (existed)
        return openExistingYear(true);
    // A set-aside file means a restore moved the year away; building a fresh year here would put
    // an empty file where the year belongs.
    if (QFileInfo::exists(path + setAsideSuffix()))
        return refuseYear(QStringLiteral("The year file %1 is not in place, but a restore left it at %2: rename it "
                                         "back before the year is opened.")
                              .arg(path, path + setAsideSuffix()));
    if (mode == OpenMode::ExistingOnly)
        return refuseYear(QStringLiteral("The year file %1 is not there.").arg(path));
    // Carried forward only when the predecessor path names a regular file; otherwise the new year
    // gets default rows.
    return buildNewYear(!m_previousYearFilePath.isEmpty() && QFileInfo(m_previousYearFilePath).isFile());
}

QString AppSettings::setAsideSuffix()
{
    // BackupManager::replaceYearFile sets a year aside under this same suffix, and the check above
    // relies on the two agreeing.
    return QStringLiteral(".REPLACED");
}

QString AppSettings::openError() const
{
    return m_openError;
}

bool AppSettings::refuseYear(const QString &why)
{
    // Closing here means a caller never finds a half-checked file open after false.
    DBManager::closeDatabase();
    m_openError = why;
    log(6, why);
    return false;
}

// An older file may lack a table or a default row that this program adds;
// they are added together, or not at all (a year just built has what it
// should, and a carried-forward one gets no default rows of a first year).
// A write comes first, and is undone: a file, folder or disk that cannot be
// written is found now rather than at the operator's first save. Why the
// file cannot be used; empty when it can.
QString AppSettings::completeSchema(bool addDefaultRows)
{
    // Every early return below leaves the guard uncommitted; only the final commit keeps the
    // additions.
    TransactionGuard guard;
    if (!guard.isActive())
        return QStringLiteral("no database transaction can be begun on it");
    // Creating a table needs a write, so a read-only file fails here; rolling back to the
    // savepoint and releasing it removes the probe table without touching the outer transaction.
    if (!DBManager::executeQuery(QStringLiteral("SAVEPOINT WRITE_CHECK"))
        || !DBManager::executeQuery(QStringLiteral("CREATE TABLE WRITE_CHECK (X)"))
        || !DBManager::executeQuery(QStringLiteral("ROLLBACK TO WRITE_CHECK"))
        || !DBManager::executeQuery(QStringLiteral("RELEASE WRITE_CHECK")))
        return QStringLiteral("it cannot be written (a read-only file, folder or disk)");
    // openCompanyDatabase passes true for files it found; buildNewYear's final open passes false,
    // so a carried-forward year gets no first-year default rows.
    if (!YearSchema::createTables() || (addDefaultRows && !YearSchema::createDefaultRows())
        || !YearSchema::createAuditTrail())
        return QStringLiteral("it lacks tables or default rows that cannot be added");
    // Asked after creation, so a table that createTables did not produce still refuses the file.
    const QStringList missing = YearSchema::missingTables();
    if (!missing.isEmpty())
        return QStringLiteral("it lacks tables that cannot be added: ") + missing.join(QStringLiteral(", "));
    if (!guard.commit())
        return QStringLiteral("what it lacked cannot be stored");
    return QString();
}

bool AppSettings::openExistingYear(bool addDefaultRows)
{
    // The connection is named by the file name and opened on the full path recorded in
    // openCompanyDatabase.
    if (!DBManager::openDatabase(m_currentYearFileName, m_currentYearFilePath))
        return refuseYear(QStringLiteral("The year file %1 cannot be opened: %2.")
                              .arg(m_currentYearFilePath, DBManager::openError()));
    const QString unusable = completeSchema(addDefaultRows);
    if (!unusable.isEmpty())
        return refuseYear(QStringLiteral("The year file %1 cannot be used: %2.").arg(m_currentYearFilePath, unusable));
    // Set only after the schema check, so a failed open keeps the previous period text.
    setPeriod(m_currentYearFileName);
    return true;
}

// A new year is built under a name of its own and renamed when complete, so
// that a year file is never half made.
bool AppSettings::buildNewYear(bool carriedForward)
{
    // Example: ".../01042025-31032026.DB" is built as ".../01042025-31032026.DB.BUILDING".
    const QString building = m_currentYearFilePath + BUILDING_SUFFIX;
    // Whatever an interrupted build left is removed, so the build starts from an empty file.
    removeDatabaseFile(building);
    // The connection carries the final name: it names the year for the
    // opening rows and for every later statement.
    bool ok = DBManager::openDatabase(m_currentYearFileName, building) && YearSchema::createTables();
    if (ok && carriedForward) {
        // Pending is what lets copyPreviousYearData run, once, from a slot connected to the signal
        // or from the line below.
        m_carryForward = CarryForwardState::Pending;
        emit signalCreateNewDB();
        // A slot that ran the carry-forward left Done or Failed, so the carry-forward runs here
        // only when no slot ran it, and never twice.
        if (m_carryForward == CarryForwardState::Pending)
            copyPreviousYearData();
        ok = m_carryForward == CarryForwardState::Done;
        // Back to Idle, so a call to copyPreviousYearData outside a build is refused.
        m_carryForward = CarryForwardState::Idle;
    } else if (ok) {
        ok = YearSchema::createDefaultRows();
    }
    ok = ok && YearSchema::createAuditTrail();
    // Closed before the rename, so the connection is not holding the file while it moves.
    DBManager::closeDatabase();
    // A failed rename counts as a failed build: the building file goes and no year file exists, so
    // the next opening tries again.
    if (!ok || !Platform::renameFile(building, m_currentYearFilePath)) {
        removeDatabaseFile(building);
        const QString why = carriedForward
                                ? QStringLiteral("The new financial year %1 could not be carried forward from %2; it was "
                                                 "not created and will be tried again at the next opening.")
                                      .arg(m_currentYearFileName, m_previousYearFileName)
                                : QStringLiteral("The new financial year %1 could not be created in %2; it will be "
                                                 "tried again at the next opening.")
                                      .arg(m_currentYearFileName, dataDirectory());
        return refuseYear(why);
    }
    // Opened like any existing file, which also completes its schema check and sets the period.
    return openExistingYear(false);
}

bool AppSettings::copyPreviousYearData()
{
    // Outside a build, or on a second call within one, the state is not Pending.
    if (m_carryForward != CarryForwardState::Pending) {
        log(6, QStringLiteral("Carry-forward refused: no new financial year is being created."));
        return false;
    }
    // Marked Failed before the work, so any early return reads as failure in buildNewYear.
    m_carryForward = CarryForwardState::Failed;
    if (!carryForward())
        return false;
    m_carryForward = CarryForwardState::Done;
    return true;
}

bool AppSettings::carryForward()
{
    // Last year's file is attached for the copy and detached after the transaction, whatever its
    // result.
    if (!CarryForward::attachPreviousYear(m_previousYearFilePath)) {
        log(6, QStringLiteral("Last year's file could not be read: ") + m_previousYearFilePath);
        return false;
    }
    bool ok = false;
    {
        TransactionGuard guard;
        // The && chain stops at the first failing step, and commit comes last; writeOpeningRows
        // counts the ledgers that copyMasterTables brought in, so the order matters.
        ok = guard.isActive() && copyMasterTables() && DBLedger::instance()->carryForwardBalances()
             && DBProducts::instance()->carryForwardStock() && writeOpeningRows() && guard.commit();
    }
    // Detached only after the block has ended the transaction, whether or not it committed.
    CarryForward::detachPreviousYear();
    return ok;
}

bool AppSettings::copyMasterTables()
{
    // Units, GST types and ledger groups come along too: the copied items,
    // HSN codes and ledgers point at them, and an item whose unit the
    // operator added would otherwise drop out of every item list.
    const QStringList tables = {Table::ITEMS,       Table::CATEGORIES, Table::HSN_CODES,         Table::COMPANIES,
                                Table::ITEMS_STOCK, Table::CUSTOMERS_DETAILS, Table::LEDGERS, Table::RACK_NUMBERS,
                                Table::UNITS,       Table::GST_TYPES,  Table::LEDGER_GROUPS};
    // The first table that fails stops the copy; the enclosing transaction in carryForward decides
    // what is kept.
    for (const QString &table : tables) {
        if (!CarryForward::copyTable(table)) {
            Logger::instance()->stream(6, 0) << "The carry-forward could not copy the table " << table;
            return false;
        }
    }
    return true;
}

// Every ledger gets its row; a ledger the list leaves out (its group is
// gone) would lose its balance, so that fails the carry-forward.
bool AppSettings::writeOpeningRows()
{
    // The ledgers listed with an empty argument are compared in number with the ledger rows
    // copied; a shortfall fails before any opening row is written.
    const QList<LedgerDelegate> ledgers = DBLedger::instance()->ledgers(QString());
    if (ledgers.size() != CarryForward::rowCount(Table::LEDGERS)) {
        log(6, QStringLiteral("Carry-forward: some ledgers belong to no ledger group."));
        return false;
    }
    return DBAccountTransaction::instance()->insertOpeningBalances(ledgers);
}

void AppSettings::setPeriod(const QString &fileName)
{
    const QString period = periodText(fileName);
    // A name that periodText cannot split leaves the previous period in place.
    if (!period.isEmpty())
        m_financialYearPeriod = period;
}

QStringList AppSettings::databaseList() const
{
    // Year names all begin "0104", so name order follows the start year; walking it backwards
    // gives newest first. Files carrying a building or set-aside suffix do not match "*.DB".
    const QStringList names = QDir(dataDirectory())
                                  .entryList({QStringLiteral("*.DB")}, QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    QStringList years;
    for (auto name = names.crbegin(); name != names.crend(); ++name) {
        // Any name containing the master file name is skipped, so only year files remain.
        if (name->contains(Constants::MASTER_DB))
            continue;
        years << QString(*name).remove(DATABASE_SUFFIX);
    }
    return years;
}

QString AppSettings::financialYearPeriod() const
{
    return m_financialYearPeriod;
}

QString AppSettings::currentYearFileName() const
{
    return m_currentYearFileName;
}

QString AppSettings::currentYearFilePath() const
{
    return m_currentYearFilePath;
}

QString AppSettings::previousYearFileName() const
{
    return m_previousYearFileName;
}

QString AppSettings::previousYearFilePath() const
{
    return m_previousYearFilePath;
}

QString AppSettings::openYearFileName() const
{
    // Before any year has been opened this is the clock's year, so backups and restores still have
    // a target.
    return m_currentYearFileName.isEmpty() ? currentFinancialYearFileName() : m_currentYearFileName;
}

QString AppSettings::openYearFilePath() const
{
    return QStringLiteral("%1/%2").arg(dataDirectory(), openYearFileName());
}

QString AppSettings::amountPrefix()
{
    return QStringLiteral(" ");
}

QStringList AppSettings::purchaseTermsAndConditions() const
{
    return listSetting(SettingKey::TERMS_AND_CONDITIONS_PURCHASE);
}

QStringList AppSettings::retailSaleTermsAndConditions() const
{
    return listSetting(SettingKey::TERMS_AND_CONDITIONS_RETAILSALE);
}

QStringList AppSettings::wholeSaleTermsAndConditions() const
{
    return listSetting(SettingKey::TERMS_AND_CONDITIONS_WHOLESALE);
}

QStringList AppSettings::recentItems() const
{
    return listSetting(SettingKey::RECENT_ITEMS);
}

void AppSettings::setPurchaseTermsAndConditions(const QStringList &lines)
{
    // Stored with an empty group, where listSetting reads it back.
    setSetting(SettingKey::TERMS_AND_CONDITIONS_PURCHASE, lines, QString());
}

void AppSettings::setRetailSaleTermsAndConditions(const QStringList &lines)
{
    setSetting(SettingKey::TERMS_AND_CONDITIONS_RETAILSALE, lines, QString());
}

void AppSettings::setWholeSaleTermsAndConditions(const QStringList &lines)
{
    setSetting(SettingKey::TERMS_AND_CONDITIONS_WHOLESALE, lines, QString());
}

void AppSettings::setRecentItems(const QStringList &titles)
{
    setSetting(SettingKey::RECENT_ITEMS, titles, QString());
}
