/*
 * Manages the program-wide master database: it creates and seeds its tables and stores the
 * business profile, dealer, users, states, business types, printer and print-format settings, and
 * hot keys. Every statement runs through one static SqlRunner on the Constants::MASTER_DB
 * connection. Each failure is reported through report() on one of three channels, the bare log by
 * default. Writes that span several statements run under a TransactionGuard for the master
 * connection, so a failure rolls back the whole group. Seed data is written only into tables that
 * count zero rows.
 */
#include "DBMaster.h"

#include "Constants.h"
#include "Logger.h"
#include "MasterSchema.h"
#include "Platform.h"
#include "Secrets.h"
#include "SqlHelpers.h"
#include "TransactionGuard.h"

#include <QCryptographicHash>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>

namespace {

void logLine(const QString &text)
{
    // Level -1 is the plain log line used for the BareLog channel and for transaction markers.
    Logger::instance()->stream(-1, 0) << text;
}

const int ERROR_LEVEL = 6;

// A null QString binds as NULL, and "'%' || NULL || '%'" matches nothing.
QString nonNull(const QString &text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

} // namespace

DBMaster::DBMaster(QObject *parent)
    : QObject(parent)
{
}

DBMaster *DBMaster::instance()
{
    // A function-local static: it is created on first call and shared by every caller.
    static DBMaster master;
    return &master;
}

SqlRunner &DBMaster::runner()
{
    // The runner's default reporter uses BareLog; run and readRows can pass another channel for a
    // single call.
    static SqlRunner master([] { return Constants::MASTER_DB; },
                            [](const QString &purpose, const QString &text) {
                                report(ErrorChannel::BareLog, purpose, text);
                            });
    return master;
}

bool DBMaster::openMasterDatabase(const QString &path)
{
    // Forget any transaction from the previous connection before that connection is replaced.
    runner().forgetTransaction();
    if (QSqlDatabase::contains(Constants::MASTER_DB))
        QSqlDatabase::removeDatabase(Constants::MASTER_DB);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), Constants::MASTER_DB);
    db.setDatabaseName(path);
    // Unlike the company file, no schema version is checked here; only whether the file opens.
    return db.open();
}

QSqlDatabase DBMaster::database()
{
    return runner().database();
}

void DBMaster::logError(const QString &purpose, const QSqlError &error)
{
    report(ErrorChannel::BareLog, purpose, error.text());
}

void DBMaster::report(ErrorChannel channel, const QString &purpose, const QString &text)
{
    // Every channel logs the same "purpose : text" line, at a different logger level.
    const QString line = QStringLiteral("%1 : %2").arg(purpose, text);
    switch (channel) {
    case ErrorChannel::BareLog:
        logLine(line);
        break;
    case ErrorChannel::ErrorLog:
        Logger::instance()->stream(ERROR_LEVEL, 0) << line;
        break;
    case ErrorChannel::DebugOutput:
        Logger::instance()->stream(4, 0) << line;
        break;
    }
}

QString DBMaster::textOf(const QSqlRecord &record, const QString &column)
{
    return record.value(column).toString();
}

qint64 DBMaster::integerOf(const QSqlRecord &record, const QString &column)
{
    return record.value(column).toLongLong();
}

bool DBMaster::runQuery(QSqlQuery &query, const QString &sql, const QVariantList &values)
{
    return runner().run(query, sql, values);
}

bool DBMaster::run(QSqlQuery &query, const QString &sql, const QVariantList &values, ErrorChannel channel)
{
    return runner().run(query, sql, values, [channel](const QString &purpose, const QString &text) {
        report(channel, purpose, text);
    });
}

bool DBMaster::readRows(const QString &sql, const QVariantList &values,
                        const std::function<void(const QSqlQuery &)> &readRow, ErrorChannel channel)
{
    return runner().readRows(sql, values, readRow, [channel](const QString &purpose, const QString &text) {
        report(channel, purpose, text);
    });
}

// The statement text stays out of the log: a caller's text may hold a value.
bool DBMaster::executeQuery(const QString &sql)
{
    return runner().execute(sql, QStringLiteral("Master statement failed"));
}

bool DBMaster::writeRecord(int kind, const QString &table, const ColumnValues &columns, const ColumnValues &keys)
{
    // Only Insert and Update are allowed here; InsertDefaults and any other kind return false
    // without running anything.
    if (kind != SqlRunner::Insert && kind != SqlRunner::Update)
        return false;
    return runner().write(kind, table, columns, keys);
}

bool DBMaster::deleteWhere(const QString &table, const ColumnValue &key)
{
    if (!SqlHelpers::isPlainName(table) || !SqlHelpers::isPlainName(key.column))
        return false;
    QSqlQuery query(database());
    return runQuery(query, QStringLiteral("DELETE FROM %1 WHERE %2=?;").arg(table, key.column), {key.value});
}

bool DBMaster::beginTransaction()
{
    logLine(QStringLiteral("Begin Transaction"));
    return runner().begin();
}

bool DBMaster::commitTransaction()
{
    logLine(QStringLiteral("Commit Transaction"));
    return runner().commit();
}

bool DBMaster::rollbackTransaction()
{
    logLine(QStringLiteral("RollBack Transaction"));
    return runner().rollback();
}

// ---- helpers shared by the operations below ----

qint64 DBMaster::countOf(const QString &sql, const QVariantList &values)
{
    // COUNT(*) always returns one row, so -1 survives only when the read fails.
    qint64 count = -1;
    if (!readRows(sql, values, [&count](const QSqlQuery &row) { count = row.value(0).toLongLong(); }))
        return -1;
    return count;
}

qint64 DBMaster::changedRows(const QString &sql, const QVariantList &values)
{
    QSqlQuery query(database());
    if (!runQuery(query, sql, values))
        return -1;
    // The number of rows the write changed; callers use it to tell whether a conditional INSERT or
    // UPDATE actually matched.
    return query.numRowsAffected();
}

// The seed is one statement, so a failed seed leaves the table empty and the
// next start tries again; a table that cannot be counted is left alone
// rather than risk seeding it twice.
bool DBMaster::seedWhenEmpty(const QString &table, const QStringList &columns, const QVariantList &values)
{
    const qint64 rows = countOf(QStringLiteral("SELECT COUNT(*) FROM %1;").arg(table), {});
    // A table that already has rows counts as seeded (true); a count that fails gives false.
    if (rows != 0)
        return rows > 0;
    // The row count is values divided by columns. Example: two columns and ten values make a
    // five-row insert.
    const QString sql = MasterSchema::multiRowInsert(table, columns, values.size() / columns.size());
    QSqlQuery query(database());
    return runQuery(query, sql, values);
}

bool DBMaster::saveKeyedRow(const QString &table, const ColumnValue &key, const ColumnValues &columns)
{
    // The count decides between inserting a new keyed row and updating the existing one.
    const qint64 rows = countOf(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?;").arg(table, key.column),
                                {key.value});
    if (rows < 0) {
        Logger::instance()->stream(ERROR_LEVEL, 0) << "Error executing select query on " << table;
        return false;
    }
    // An insert appends the key to the columns so the new row carries it; an update uses the key
    // only in its WHERE clause.
    const bool ok = rows == 0 ? writeRecord(SqlRunner::Insert, table, ColumnValues(columns) << key)
                              : writeRecord(SqlRunner::Update, table, columns, {key});
    if (!ok)
        Logger::instance()->stream(ERROR_LEVEL, 0) << "Error executing insert/update query on " << table;
    return ok;
}

// ---- schema and seeds ----

bool DBMaster::createMasterTables()
{
    // Each step is on the left of &&, so it runs even after an earlier failure; the result is true
    // only when every step succeeded.
    bool ok = createCompanyInformationTable();
    ok = createPrinterSettingsTable() && ok;
    ok = createStatesTable() && ok;
    ok = createBusinessTypesTable() && ok;
    ok = seedStates() && ok;
    ok = seedBusinessTypes() && ok;
    ok = createHotkeyTable() && ok;
    // Having no installed printer is not a failure; a printer that exists but cannot be saved is.
    ok = (createDefaultPrinterSettings() || Platform::installedPrinterNames().isEmpty()) && ok;
    ok = createDealerInformationTable() && ok;
    ok = createUserInformationTable() && ok;
    return ok;
}

bool DBMaster::createCompanyInformationTable()
{
    return executeQuery(MasterSchema::companyInformationTable());
}

bool DBMaster::createPrinterSettingsTable()
{
    return executeQuery(MasterSchema::printerSettingsTable());
}

bool DBMaster::createStatesTable()
{
    return executeQuery(MasterSchema::statesTable());
}

bool DBMaster::createBusinessTypesTable()
{
    return executeQuery(MasterSchema::businessTypesTable());
}

bool DBMaster::createDealerInformationTable()
{
    return executeQuery(MasterSchema::dealerInformationTable());
}

bool DBMaster::seedStates()
{
    QVariantList values;
    for (const QPair<QString, int> &state : MasterSchema::states())
        values << state.first << qint64(state.second);
    return seedWhenEmpty(Table::STATES, {Column::STATE_NAME, Column::STATE_CODE}, values);
}

bool DBMaster::seedBusinessTypes()
{
    QVariantList values;
    for (const QString &name : MasterSchema::businessTypes())
        values << name;
    return seedWhenEmpty(Table::BUSINESS_TYPES, {Column::BUSINESS_TYPE_NAME}, values);
}

bool DBMaster::createHotkeyTable()
{
    if (!executeQuery(MasterSchema::hotkeyTable()))
        return false;
    QVariantList values;
    for (const QString &name : MasterSchema::hotkeyNames())
        values << name << Flag::FALSE_TEXT;
    return seedWhenEmpty(Table::DEFAULT_HOTKEY, {Column::HOTKEY_NAME, Column::HOTKEY_STATUS}, values);
}

bool DBMaster::createDefaultPrinterSettings()
{
    const QStringList printers = Platform::installedPrinterNames();
    // The first installed printer becomes the default.
    if (printers.isEmpty() || printers.first().isEmpty())
        return false;
    if (printerSettingsExists(MasterSchema::DEFAULT_PRINTER_ID))
        return true;
    return savePrinterSettings(MasterSchema::DEFAULT_PRINTER_ID, printers.first(), MasterSchema::DEFAULT_PAPER_SIZE);
}

// The default user belongs to a new master database only: it is written with
// the table in one transaction, so a start that stops half-way leaves no
// table and the next start tries again, while a table the operator emptied
// stays empty.
bool DBMaster::createUserInformationTable()
{
    const qint64 existing =
        countOf(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = ? AND name = ?;"),
                {QStringLiteral("table"), Table::USER_INFORMATION});
    // If the lookup fails, the table is neither created nor seeded, so no second default user can
    // be written.
    if (existing < 0)
        return false;
    if (existing > 0)
        return executeQuery(MasterSchema::userInformationTable());
    TransactionGuard guard(TransactionGuard::Master);
    // Returning before commit() leaves the guard to roll back, which removes the half-created
    // table as well.
    if (!guard.isActive() || !executeQuery(MasterSchema::userInformationTable()))
        return false;
    UserDelegate user;
    user.USER_NAME = MasterSchema::DEFAULT_USER_NAME;
    user.PASSWORD = Secrets::defaultUserDigest();
    if (!insertUser(user))
        return false;
    return guard.commit();
}

// ---- business profile and dealer ----

namespace {

CompanyInformationDelegate companyFrom(const QSqlRecord &record)
{
    CompanyInformationDelegate c;
    c.ID = DBMaster::integerOf(record, Column::ID);
    c.COMPANY_NAME = DBMaster::textOf(record, Column::COMPANY_NAME);
    c.ADDRESS = DBMaster::textOf(record, Column::ADDRESS);
    c.ADDRESS_ONE = DBMaster::textOf(record, Column::ADDRESS_ONE);
    c.ADDRESS_TWO = DBMaster::textOf(record, Column::ADDRESS_TWO);
    c.PHONE = DBMaster::textOf(record, Column::PHONE);
    c.WEBSITE = DBMaster::textOf(record, Column::WEBSITE);
    c.EMAIL = DBMaster::textOf(record, Column::EMAIL);
    c.COUNTRY = DBMaster::textOf(record, Column::COUNTRY);
    c.STATE_ID = DBMaster::integerOf(record, Column::STATE_ID);
    c.BUISNESS_TYPE = DBMaster::textOf(record, Column::BUISNESS_TYPE);
    c.WORKING_STYLE = DBMaster::textOf(record, Column::WORKING_STYLE);
    c.GSTIN = DBMaster::textOf(record, Column::GSTIN);
    c.FOOD_LICSENCE_NUMBER = DBMaster::textOf(record, Column::FOOD_LICSENCE_NUMBER);
    c.JURISDICTION = DBMaster::textOf(record, Column::JURISDICTION);
    c.COMPANY_REGISTRATION = DBMaster::textOf(record, Column::COMPANY_REGISTRATION);
    c.PINCODE = DBMaster::textOf(record, Column::PINCODE);
    return c;
}

ColumnValues companyColumns(const CompanyInformationDelegate &c)
{
    // ID is left out, so inserts let SQLite assign it and updates never change it; called with an
    // empty delegate, this also supplies the column names for readColumns.
    return {{Column::COMPANY_NAME, c.COMPANY_NAME},
            {Column::ADDRESS, c.ADDRESS},
            {Column::ADDRESS_ONE, c.ADDRESS_ONE},
            {Column::ADDRESS_TWO, c.ADDRESS_TWO},
            {Column::PHONE, c.PHONE},
            {Column::WEBSITE, c.WEBSITE},
            {Column::EMAIL, c.EMAIL},
            {Column::COUNTRY, c.COUNTRY},
            {Column::STATE_ID, c.STATE_ID},
            {Column::BUISNESS_TYPE, c.BUISNESS_TYPE},
            {Column::WORKING_STYLE, c.WORKING_STYLE},
            {Column::GSTIN, c.GSTIN},
            {Column::FOOD_LICSENCE_NUMBER, c.FOOD_LICSENCE_NUMBER},
            {Column::JURISDICTION, c.JURISDICTION},
            {Column::COMPANY_REGISTRATION, c.COMPANY_REGISTRATION},
            {Column::PINCODE, c.PINCODE}};
}

DealerDelegate dealerFrom(const QSqlRecord &record)
{
    DealerDelegate d;
    d.ID = DBMaster::integerOf(record, Column::ID);
    d.DEALER_NAME = DBMaster::textOf(record, Column::DEALER_NAME);
    d.ADDRESS = DBMaster::textOf(record, Column::ADDRESS);
    d.ADDRESS_ONE = DBMaster::textOf(record, Column::ADDRESS_ONE);
    d.ADDRESS_TWO = DBMaster::textOf(record, Column::ADDRESS_TWO);
    d.PHONE = DBMaster::textOf(record, Column::PHONE);
    d.EMAIL = DBMaster::textOf(record, Column::EMAIL);
    d.PINCODE = DBMaster::textOf(record, Column::PINCODE);
    return d;
}

ColumnValues dealerColumns(const DealerDelegate &d)
{
    return {{Column::DEALER_NAME, d.DEALER_NAME}, {Column::ADDRESS, d.ADDRESS}, {Column::ADDRESS_ONE, d.ADDRESS_ONE},
            {Column::ADDRESS_TWO, d.ADDRESS_TWO}, {Column::PHONE, d.PHONE},     {Column::EMAIL, d.EMAIL},
            {Column::PINCODE, d.PINCODE}};
}

// The ID and the columns a record is written with: what its reader reads,
// named, so that a column another program added is not read.
QString readColumns(const ColumnValues &written)
{
    QStringList names{Column::ID};
    for (const ColumnValue &column : written)
        names << column.column;
    return names.join(QStringLiteral(", "));
}

} // namespace

CompanyInformationDelegate DBMaster::companyInformation(bool *ok)
{
    CompanyInformationDelegate company;
    // Rows come in ID order and each one overwrites company, so the highest-ID row wins; a table
    // with no rows leaves the delegate as default-constructed.
    const bool read = readRows(
        QStringLiteral("SELECT %1 FROM %2 ORDER BY %3;")
            .arg(readColumns(companyColumns({})), Table::COMPANY_INFORMATION, Column::ID),
        {},
        [&company](const QSqlQuery &row) { company = companyFrom(row.record()); }, ErrorChannel::DebugOutput);
    if (ok)
        *ok = read;
    return company;
}

bool DBMaster::insertCompanyInformation(const CompanyInformationDelegate &company)
{
    return writeRecord(SqlRunner::Insert, Table::COMPANY_INFORMATION, companyColumns(company));
}

// The row written is the row companyInformation() reads, so a change is
// never stored where nobody looks.
bool DBMaster::updateCompanyInformation(const CompanyInformationDelegate &company)
{
    // The target ID comes from the row that companyInformation() returns; the caller's company.ID
    // is ignored.
    const qint64 id = companyInformation().ID;
    if (id < 1)
        return false;
    return writeRecord(SqlRunner::Update, Table::COMPANY_INFORMATION, companyColumns(company), {{Column::ID, id}});
}

DealerDelegate DBMaster::dealerInformation()
{
    DealerDelegate dealer;
    // As with the company, the last row in ID order wins; a failed read is reported and the dealer
    // comes back default-constructed.
    readRows(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3;")
                 .arg(readColumns(dealerColumns({})), Table::DEALER_INFORMATION, Column::ID),
             {},
             [&dealer](const QSqlQuery &row) { dealer = dealerFrom(row.record()); });
    return dealer;
}

bool DBMaster::insertDealerInformation(const DealerDelegate &dealer)
{
    return writeRecord(SqlRunner::Insert, Table::DEALER_INFORMATION, dealerColumns(dealer));
}

bool DBMaster::updateDealerInformation(const DealerDelegate &dealer)
{
    // Unlike the company update, this one is keyed on the caller's own ID.
    if (dealer.ID < 1)
        return false;
    return writeRecord(SqlRunner::Update, Table::DEALER_INFORMATION, dealerColumns(dealer), {{Column::ID, dealer.ID}});
}

// ---- users ----

QString DBMaster::passwordDigest(const QString &password)
{
    // SHA-256 of the UTF-8 bytes, as 64 lowercase hex characters.
    return QString::fromLatin1(QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Sha256).toHex());
}

QList<UserDelegate> DBMaster::users(const QString &search)
{
    QList<UserDelegate> result;
    // Only ID and name are read, so the list never carries passwords.
    QString sql = QStringLiteral("SELECT %1, %2 FROM %3").arg(Column::ID, Column::USER_NAME, Table::USER_INFORMATION);
    QVariantList values;
    // An empty search adds no filter and lists every user.
    if (!search.isEmpty()) {
        sql += QStringLiteral(" WHERE ") + SqlHelpers::containsPattern(Column::USER_NAME);
        values << search;
    }
    sql += QStringLiteral(" ORDER BY %1;").arg(Column::ID);
    readRows(sql, values, [&result](const QSqlQuery &row) {
        UserDelegate user;
        user.ID = row.value(0).toLongLong();
        user.USER_NAME = row.value(1).toString();
        result << user;
    });
    return result;
}

bool DBMaster::userExists(const QString &userName)
{
    // Only rows with an ID above 0 count as users.
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ? AND %3 > 0;")
                            .arg(Table::USER_INFORMATION, Column::USER_NAME, Column::ID);
    qint64 count = 0;
    return readRows(sql, {nonNull(userName)}, [&count](const QSqlQuery &row) { count = row.value(0).toLongLong(); },
                    ErrorChannel::ErrorLog)
           && count > 0;
}

// Both values are bound, so no name can change what the statement asks.
bool DBMaster::isValidUser(const UserDelegate &user)
{
    if (user.USER_NAME.isEmpty() || user.PASSWORD.isEmpty())
        return false;
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ? AND %3 = ? AND %4 > 0;")
                            .arg(Table::USER_INFORMATION, Column::USER_NAME, Column::PASSWORD, Column::ID);
    qint64 count = 0;
    // The stored PASSWORD is compared as given, so the caller must pass it in the same form it was
    // stored in.
    return readRows(sql, {user.USER_NAME, user.PASSWORD},
                    [&count](const QSqlQuery &row) { count = row.value(0).toLongLong(); })
           && count > 0;
}

// One statement that inserts only when the name is free, so two users can
// never share a name.
bool DBMaster::insertUser(const UserDelegate &user)
{
    if (user.USER_NAME.isEmpty() || user.PASSWORD.isEmpty())
        return false;
    const QString sql =
        QStringLiteral("INSERT INTO %1 (%2, %3) SELECT ?, ? WHERE NOT EXISTS (SELECT 1 FROM %1 WHERE %2 = ?);")
            .arg(Table::USER_INFORMATION, Column::USER_NAME, Column::PASSWORD);
    // When the name is taken, the INSERT changes zero rows and the result is false.
    return changedRows(sql, {user.USER_NAME, user.PASSWORD, user.USER_NAME}) == 1;
}

bool DBMaster::updateUser(const UserDelegate &user)
{
    if (user.ID < 1 || user.USER_NAME.isEmpty() || user.PASSWORD.isEmpty())
        return false;
    // The NOT EXISTS test skips the user's own row. Example: user 3 may keep its own name, but
    // renaming it to user 5's name changes zero rows and gives false.
    const QString sql = QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ? WHERE %4 = ? "
                                       "AND NOT EXISTS (SELECT 1 FROM %1 WHERE %2 = ? AND %4 <> ?);")
                            .arg(Table::USER_INFORMATION, Column::USER_NAME, Column::PASSWORD, Column::ID);
    return changedRows(sql, {user.USER_NAME, user.PASSWORD, user.ID, user.USER_NAME, user.ID}) == 1;
}

bool DBMaster::updatePasswordByUserName(const UserDelegate &user)
{
    if (user.USER_NAME.isEmpty() || user.PASSWORD.isEmpty())
        return false;
    const QString sql =
        QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?;").arg(Table::USER_INFORMATION, Column::PASSWORD, Column::USER_NAME);
    // Every row with that name gets the new password; zero rows, meaning no such user, gives
    // false.
    return changedRows(sql, {user.PASSWORD, user.USER_NAME}) > 0;
}

// ---- states and business types ----

namespace {

StateDelegate stateFrom(const QSqlRecord &record)
{
    StateDelegate state;
    state.ID = DBMaster::integerOf(record, Column::ID);
    state.STATE_NAME = DBMaster::textOf(record, Column::STATE_NAME);
    state.STATE_CODE = DBMaster::integerOf(record, Column::STATE_CODE);
    return state;
}

QString stateColumns()
{
    return QStringList{Column::ID, Column::STATE_NAME, Column::STATE_CODE}.join(QStringLiteral(", "));
}

} // namespace

QList<StateDelegate> DBMaster::states()
{
    QList<StateDelegate> result;
    readRows(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3;").arg(stateColumns(), Table::STATES, Column::ID), {},
             [&result](const QSqlQuery &row) { result << stateFrom(row.record()); });
    return result;
}

StateDelegate DBMaster::stateById(qint64 id, bool *ok)
{
    StateDelegate state;
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?;").arg(stateColumns(), Table::STATES, Column::ID);
    // With no matching row, the read still succeeds, so *ok is true and the state is
    // default-constructed; *ok reports only a failed read.
    const bool read = readRows(sql, {id}, [&state](const QSqlQuery &row) { state = stateFrom(row.record()); });
    if (ok)
        *ok = read;
    return state;
}

QList<IdNameDelegate> DBMaster::businessTypes()
{
    QList<IdNameDelegate> result;
    const QString sql = QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %1;")
                            .arg(Column::ID, Column::BUSINESS_TYPE_NAME, Table::BUSINESS_TYPES);
    readRows(sql, {}, [&result](const QSqlQuery &row) {
        IdNameDelegate type;
        type.ID = row.value(0).toLongLong();
        type.NAME = row.value(1).toString();
        result << type;
    });
    return result;
}

// ---- printers and print formats ----

QPair<QString, QString> DBMaster::printerSettings(int printerId)
{
    // The table is created on each call, so a master file that lacks it still works.
    if (!createPrinterSettingsTable()) {
        Logger::instance()->stream(ERROR_LEVEL, 0) << "Failed to initialize the printer settings table.";
        Logger::instance()->stream(ERROR_LEVEL, 0) << "Failed to initialize the printer settings table.";
        return {};
    }
    const QString sql = QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ?;")
                            .arg(Column::PRINTER_NAME, Column::PAPER_SIZE, Table::PRINTER_SETTINGS, Column::PRINTER_ID);
    QPair<QString, QString> settings;
    bool found = false;
    readRows(sql, {printerId},
             [&](const QSqlQuery &row) {
                 // Only the first matching row is used; found also notes any later rows.
                 if (!found)
                     settings = {row.value(0).toString(), row.value(1).toString()};
                 found = true;
             },
             ErrorChannel::ErrorLog);
    if (!found)
        Logger::instance()->stream(ERROR_LEVEL, 0) << " Printer settings not found in DB";
    // An empty pair when no row matched or the read failed.
    return settings;
}

bool DBMaster::printerSettingsExists(qint64 printerId)
{
    const QString sql =
        QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?;").arg(Table::PRINTER_SETTINGS, Column::PRINTER_ID);
    // A failed count (-1) is treated as no row.
    return countOf(sql, {printerId}) > 0;
}

bool DBMaster::savePrinterSettings(int printerId, const QString &printerName, const QString &paperSize)
{
    if (!createPrinterSettingsTable()) {
        Logger::instance()->stream(ERROR_LEVEL, 0) << "Failed to initialize the printer settings table.";
        return false;
    }
    return saveKeyedRow(Table::PRINTER_SETTINGS, {Column::PRINTER_ID, printerId},
                        {{Column::PRINTER_NAME, nonNull(printerName)}, {Column::PAPER_SIZE, nonNull(paperSize)}});
}

QList<QPair<QString, QString>> DBMaster::printFormats(const QString &transactionType)
{
    QList<QPair<QString, QString>> result;
    if (!executeQuery(MasterSchema::printFormatSettingsTable())) {
        Logger::instance()->stream(ERROR_LEVEL, 0) << "Failed to initialize the print format settings table.";
        return result;
    }
    // The type is matched as a contained substring, so a short type text can also return formats
    // stored under longer types that contain it.
    const QString sql = QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 ORDER BY %5;")
                            .arg(Column::TRANSACTION_TYPE, Column::PRINT_FORMAT, Table::PRINT_FORMAT_SETTINGS,
                                 SqlHelpers::containsPattern(Column::TRANSACTION_TYPE), Column::ID);
    readRows(sql, {nonNull(transactionType)},
             [&result](const QSqlQuery &row) { result << qMakePair(row.value(0).toString(), row.value(1).toString()); },
             ErrorChannel::ErrorLog);
    return result;
}

bool DBMaster::savePrintFormat(const QString &transactionType, const QString &printFormat)
{
    if (!executeQuery(MasterSchema::printFormatSettingsTable())) {
        Logger::instance()->stream(ERROR_LEVEL, 0) << "Failed to initialize the print format settings table.";
        return false;
    }
    // Saving is keyed on the exact type text, unlike the substring lookup above.
    return saveKeyedRow(Table::PRINT_FORMAT_SETTINGS, {Column::TRANSACTION_TYPE, nonNull(transactionType)},
                        {{Column::PRINT_FORMAT, nonNull(printFormat)}});
}

// ---- hot keys ----

QList<HotKeyDelegate> DBMaster::hotkeys(bool unassignedOnly, const QString &search)
{
    // A hot key matches when its name contains search or its ID equals search; an empty search
    // matches every name.
    const QString filter = QStringLiteral("(%1 OR %2 = ?)").arg(SqlHelpers::containsPattern(Column::HOTKEY_NAME), Column::ID);
    const QString columns = QStringList{Column::ID, Column::HOTKEY_NAME, Column::HOTKEY_STATUS, Column::ORDER_NUMBER}
                                .join(QStringLiteral(", "));
    QString sql;
    QVariantList values;
    // Unassigned keys (status FALSE_TEXT) come in ID order; otherwise keys with an order number
    // above 0 come sorted by that number, then by ID.
    if (unassignedOnly) {
        sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND %4 ORDER BY %5;")
                  .arg(columns, Table::DEFAULT_HOTKEY, Column::HOTKEY_STATUS, filter, Column::ID);
        values << Flag::FALSE_TEXT;
    } else {
        sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 > 0 AND %4 ORDER BY %3, %5;")
                  .arg(columns, Table::DEFAULT_HOTKEY, Column::ORDER_NUMBER, filter, Column::ID);
    }
    // search is bound twice, once for each placeholder in filter; in the unassigned case it
    // follows the status value, matching the placeholders' order.
    values << nonNull(search) << nonNull(search);
    QList<HotKeyDelegate> result;
    readRows(sql, values, [&result](const QSqlQuery &row) {
        const QSqlRecord record = row.record();
        HotKeyDelegate hotkey;
        hotkey.ID = integerOf(record, Column::ID);
        hotkey.HOTKEY_NAME = textOf(record, Column::HOTKEY_NAME);
        hotkey.STATUS = textOf(record, Column::HOTKEY_STATUS);
        hotkey.ORDER_NUMBER = record.value(Column::ORDER_NUMBER).toInt();
        result << hotkey;
    }, ErrorChannel::ErrorLog);
    return result;
}

bool DBMaster::updateHotkey(const HotKeyDelegate &hotkey)
{
    return writeRecord(SqlRunner::Update, Table::DEFAULT_HOTKEY,
                       {{Column::HOTKEY_NAME, hotkey.HOTKEY_NAME},
                        {Column::HOTKEY_STATUS, hotkey.STATUS},
                        {Column::ORDER_NUMBER, hotkey.ORDER_NUMBER}},
                       {{Column::ID, hotkey.ID}});
}

// One statement, so a failure leaves every number as it was.
bool DBMaster::renumberHotkeys()
{
    // Ranks the assigned keys by their current order, ties by ID, and writes 1..n. Example: orders
    // 3, 7, 7 on IDs 5, 2, 9 become 1, 2, 3 for IDs 5, 2, 9.
    const QString sql =
        QStringLiteral("UPDATE %1 SET %2 = (SELECT ranked.place FROM (SELECT %3, ROW_NUMBER() OVER (ORDER BY %2, %3) "
                       "AS place FROM %1 WHERE %4 = ?) AS ranked WHERE ranked.%3 = %1.%3) WHERE %4 = ?;")
            .arg(Table::DEFAULT_HOTKEY, Column::ORDER_NUMBER, Column::ID, Column::HOTKEY_STATUS);
    QSqlQuery query(database());
    // TRUE_TEXT is bound twice: once for the ranking subquery and once for the outer WHERE, so
    // unassigned rows are left untouched.
    return run(query, sql, {Flag::TRUE_TEXT, Flag::TRUE_TEXT}, ErrorChannel::ErrorLog);
}

bool DBMaster::applyHotkeys(const QList<HotKeyDelegate> &assigned)
{
    QSet<qint64> seen;
    for (const HotKeyDelegate &hotkey : assigned) {
        // Invalid or repeated IDs are refused before anything is written; an empty list passes and
        // clears every assignment.
        if (hotkey.ID < 1 || seen.contains(hotkey.ID))
            return false;
        seen.insert(hotkey.ID);
    }
    TransactionGuard guard(TransactionGuard::Master);
    if (!guard.isActive() || !writeAssignedHotkeys(assigned))
        return false;
    return guard.commit();
}

// Runs inside applyHotkeys' transaction: takes every entry off the list, then
// puts the given ones on it in order. An ID that names no row is a failure.
bool DBMaster::writeAssignedHotkeys(const QList<HotKeyDelegate> &assigned)
{
    // Every key that is assigned or has an order number above 0 becomes unassigned with order 0.
    const QString clear = QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ? WHERE %2 = ? OR %3 > 0;")
                              .arg(Table::DEFAULT_HOTKEY, Column::HOTKEY_STATUS, Column::ORDER_NUMBER);
    const QString place = QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ? WHERE %4 = ?;")
                              .arg(Table::DEFAULT_HOTKEY, Column::HOTKEY_STATUS, Column::ORDER_NUMBER, Column::ID);
    QSqlQuery query(database());
    if (!runQuery(query, clear, {Flag::FALSE_TEXT, 0, Flag::TRUE_TEXT}))
        return false;
    // Prepared once and rebound for each key in the loop.
    if (!query.prepare(place)) {
        logError(place, query.lastError());
        return false;
    }
    for (int i = 0; i < assigned.size(); ++i) {
        query.bindValue(0, Flag::TRUE_TEXT);
        // Order numbers start at 1 and follow the list's order.
        query.bindValue(1, i + 1);
        query.bindValue(2, assigned.at(i).ID);
        if (!query.exec()) {
            logError(place, query.lastError());
            return false;
        }
        // Zero rows affected means the ID names no key; returning false lets the guard roll back
        // the clear as well.
        if (query.numRowsAffected() != 1) {
            logLine(QStringLiteral("No hot key with ID %1").arg(assigned.at(i).ID));
            return false;
        }
    }
    return true;
}
