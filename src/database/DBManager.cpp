#include "DBManager.h"

#include "Constants.h"
#include "Logger.h"
#include "PreparedStatements.h"
#include "SqlHelpers.h"

#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>

// Read lazily by the runner's name lambda, so setting it redirects every later statement to
// another connection.
QString DBManager::s_connectionName;
// Why the last openDatabase failed; cleared at the start of each open.
QString DBManager::s_openError;

namespace {

const QString DRIVER = QStringLiteral("QSQLITE");

// Adds (or replaces) a plain SQLite connection; SQLite knows no user or
// password, so none is set.
QSqlDatabase addConnection(const QString &name, const QString &path)
{
    // An old connection of the same name is removed first, so the new one starts fresh on path.
    if (QSqlDatabase::contains(name))
        QSqlDatabase::removeDatabase(name);
    QSqlDatabase db = QSqlDatabase::addDatabase(DRIVER, name);
    db.setDatabaseName(path);
    return db;
}

void logError(const QString &statement, const QString &errorText)
{
    // Serves as the runner's reporter for the company connection, so every failed company
    // statement is logged here.
    Logger::instance()->stream(6, 0) << "SQL error: " << errorText << " in: " << statement;
}

// The schema version of an open file; -1 when it cannot be read.
int schemaVersion(QSqlDatabase &db)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next())
        return -1;
    return query.value(0).toInt();
}

} // namespace

DBManager::DBManager(QObject *parent)
    : QObject(parent)
{
}

SqlRunner &DBManager::runner()
{
    // Built once on first use; because the lambda returns s_connectionName at each call, the
    // runner follows whichever file openDatabase last named.
    static SqlRunner company([] { return s_connectionName; }, logError);
    return company;
}

namespace {

// Why the newly added connection must not be used; empty when it may.
QString checkOpened(QSqlDatabase &db, bool isNew)
{
    if (!db.open())
        return db.lastError().text();
    // If the constant's text is not a number, toInt gives 0, and every file with a version of 1 or
    // more would then be refused.
    const int known = Constants::SCHEMA_VERSION.toInt();
    const int version = schemaVersion(db);
    // SQLite opens lazily, so a file that is not a database often passes open() and fails only
    // here, on its first read.
    if (version < 0)
        return QStringLiteral("it is not a database this program can read");
    // Example: a file at version 5 with a program that knows 4 is refused, and the message names
    // both numbers.
    if (version > known)
        return QStringLiteral("it was written by a newer version of the program (schema version %1, this program "
                              "knows %2)")
            .arg(version)
            .arg(known);
    QSqlQuery mark(db);
    // Only new files are stamped; an existing file keeps its older number.
    if (isNew && !mark.exec(QStringLiteral("PRAGMA user_version = %1").arg(known)))
        return mark.lastError().text();
    return QString();
}

} // namespace

// A refused file's connection is removed, not just closed: a closed one
// would be opened again by the next statement.
bool DBManager::openDatabase(const QString &connectionName, const QString &filePath)
{
    // The name is set before any check, so after a refused open the runner points at a connection
    // that has been removed and database() is invalid.
    s_connectionName = connectionName;
    s_openError.clear();
    // Without this, inTransaction() could report a transaction begun on the previous file.
    runner().forgetTransaction();
    if (connectionName.isEmpty()) {
        s_openError = QStringLiteral("no connection name");
        return false;
    }
    const QFileInfo file(filePath);
    // SQLite treats a zero-length file as an empty database at version 0, so such a file is
    // handled like a missing one.
    const bool isNew = !file.exists() || file.size() == 0;
    {
        // The inner scope ends this handle before removeDatabase; Qt warns about a connection that
        // is still referenced when it is removed.
        QSqlDatabase db = addConnection(connectionName, filePath);
        s_openError = checkOpened(db, isNew);
        if (s_openError.isEmpty())
            return true;
        db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
    logError(QStringLiteral("open of ") + filePath, s_openError);
    return false;
}

QString DBManager::openError()
{
    return s_openError;
}

bool DBManager::closeDatabase()
{
    runner().forgetTransaction();
    // False only when no connection name was ever set or the database was already closed.
    if (s_connectionName.isEmpty())
        return false;
    QSqlDatabase::removeDatabase(s_connectionName);
    s_connectionName.clear();
    return true;
}

QString DBManager::currentConnectionName()
{
    return s_connectionName;
}

QSqlDatabase DBManager::database()
{
    return runner().database();
}

void DBManager::reportError(const QString &statement, const QSqlError &error)
{
    runner().report(statement, error.text());
}

bool DBManager::runQuery(QSqlQuery &query, const QString &sql, const QVariantList &values)
{
    return runner().run(query, sql, values);
}

bool DBManager::readRows(const QString &sql, const QVariantList &values,
                         const std::function<void(const QSqlQuery &)> &readRow)
{
    return runner().readRows(sql, values, readRow);
}

bool DBManager::readTexts(const QString &sql, const QVariantList &values,
                          const std::function<void(const char *text, int size)> &readText)
{
    return runner().readTexts(sql, values, readText);
}

QString DBManager::textOf(const QSqlRecord &record, const QString &column)
{
    return record.value(column).toString();
}

qint64 DBManager::integerOf(const QSqlRecord &record, const QString &column)
{
    return record.value(column).toLongLong();
}

bool DBManager::executeQuery(const QString &sql)
{
    return runner().execute(sql);
}

bool DBManager::writeRecord(int kind, const QString &table, const ColumnValues &columns, const ColumnValues &keys)
{
    return runner().write(kind, table, columns, keys);
}

bool DBManager::deleteWhere(const QString &table, const ColumnValue &key)
{
    // Table and column names cannot be bound as parameters, so they are checked before they go
    // into the SQL text.
    if (!SqlHelpers::isPlainName(table) || !SqlHelpers::isPlainName(key.column))
        return false;
    QSqlQuery query(database());
    return runQuery(query, QStringLiteral("DELETE FROM %1 WHERE %2=?;").arg(table, key.column), {key.value});
}

bool DBManager::deleteAllButOpening(const QString &table)
{
    if (!SqlHelpers::isPlainName(table))
        return false;
    QSqlQuery query(database());
    // In SQL, NULL != value is not true, so rows whose TRANSACTION_TYPE is NULL survive along with
    // the opening rows.
    return runQuery(query, QStringLiteral("DELETE FROM %1 WHERE %2 != ?").arg(table, Column::TRANSACTION_TYPE),
                    {RowKind::OPENING});
}

bool DBManager::dropTable(const QString &table)
{
    if (!SqlHelpers::isPlainName(table))
        return false;
    return executeQuery(QStringLiteral("DROP TABLE %1").arg(table));
}

bool DBManager::tableExists(const QString &table)
{
    bool found = false;
    // The lambda runs only when a matching row comes back; a failed read also gives false.
    return readRows(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name=?;"), {table},
                    [&found](const QSqlQuery &) { found = true; })
           && found;
}

QStringList DBManager::tableColumns(const QString &table)
{
    QStringList names;
    if (!SqlHelpers::isPlainName(table))
        return names;
    // A missing table gives no rows, so it yields the same empty list as a failed read.
    readRows(QStringLiteral("PRAGMA table_info(%1)").arg(table), {},
             [&names](const QSqlQuery &row) { names << row.value(QStringLiteral("name")).toString(); });
    return names;
}

qint64 DBManager::maxIdWhere(const QString &table, const QString &column, const QString &value)
{
    if (!SqlHelpers::isPlainName(table) || !SqlHelpers::isPlainName(column))
        return -1;
    // MAX over no rows is NULL, which toLongLong turns into 0.
    const QString sql = QStringLiteral("SELECT MAX(%1) FROM %2 WHERE %3 = ?;").arg(Column::ID, table, column);
    qint64 id = 0;
    if (!readRows(sql, {value}, [&id](const QSqlQuery &row) { id = row.value(0).toLongLong(); }))
        return -1;
    return id;
}

bool DBManager::beginTransaction()
{
    return runner().begin();
}

bool DBManager::commitTransaction()
{
    return runner().commit();
}

bool DBManager::rollbackTransaction()
{
    return runner().rollback();
}

bool DBManager::inTransaction()
{
    return runner().inTransaction();
}

namespace {

bool copyRows(QSqlDatabase &source, QSqlDatabase &destination, const QString &table)
{
    // The destination is emptied inside copyTable's transaction, so a later failure rolls this
    // back too.
    QSqlQuery wipe(destination);
    if (!wipe.exec(QStringLiteral("DELETE FROM %1").arg(table))) {
        Logger::instance()->stream(6, 0) << "Failed to delete existing records from destination table:: " << wipe.lastError().text();
        return false;
    }
    QSqlQuery select(source);
    // Forward-only, so large tables are streamed instead of cached.
    select.setForwardOnly(true);
    if (!select.prepare(QStringLiteral("SELECT * FROM %1").arg(table)) || !select.exec()) {
        Logger::instance()->stream(6, 0) << "Failed to select from source table:: " << select.lastError().text();
        return false;
    }
    // Columns are named from the source's result, so the destination may order them differently
    // but must have each one, or prepare fails.
    const QSqlRecord shape = select.record();
    QStringList names;
    QStringList placeholders;
    for (int i = 0; i < shape.count(); ++i) {
        if (!SqlHelpers::isPlainName(shape.fieldName(i))) {
            Logger::instance()->stream(6, 0) << "Failed to select from source table: odd column name " << shape.fieldName(i);
            return false;
        }
        names << shape.fieldName(i);
        placeholders << QStringLiteral("?");
    }
    QSqlQuery insert(destination);
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(table, names.join(QStringLiteral(", ")), placeholders.join(QStringLiteral(", ")));
    if (!insert.prepare(sql)) {
        Logger::instance()->stream(6, 0) << "Failed to insert into destination table:: " << insert.lastError().text();
        return false;
    }
    while (select.next()) {
        // Position i matches names[i] and select.value(i), because both follow the source record's
        // field order.
        for (int i = 0; i < names.size(); ++i)
            insert.bindValue(i, select.value(i));
        if (!insert.exec()) {
            Logger::instance()->stream(6, 0) << "Failed to insert into destination table:: " << insert.lastError().text();
            return false;
        }
    }
    return true;
}

} // namespace

// The copy is one transaction on the destination: a failure leaves the
// destination table as it was instead of half filled.
bool DBManager::copyTable(const QString &sourcePath, const QString &destinationPath, const QString &table,
                          const QString &sourceConnection, const QString &destinationConnection)
{
    if (!SqlHelpers::isPlainName(table))
        return false;
    // addConnection replaces any connection of the same name, so these two names must differ from
    // each other and from the company connection.
    QSqlDatabase source = addConnection(sourceConnection, sourcePath);
    if (!source.open()) {
        Logger::instance()->stream(6, 0) << "Failed to open source database:: " << source.lastError().text();
        return false;
    }
    QSqlDatabase destination = addConnection(destinationConnection, destinationPath);
    if (!destination.open()) {
        Logger::instance()->stream(6, 0) << "Failed to open destination database:: " << destination.lastError().text();
        source.close();
        return false;
    }
    bool ok = destination.transaction();
    if (!ok)
        Logger::instance()->stream(6, 0) << "Failed to begin the copy:: " << destination.lastError().text();
    // copyRows runs only when the transaction began; any failure after that rolls back.
    ok = ok && copyRows(source, destination, table);
    if (ok)
        ok = destination.commit();
    else
        destination.rollback();
    // The connections are closed but stay registered until a later addConnection with the same
    // name replaces them.
    destination.close();
    source.close();
    return ok;
}

bool DBManager::runPrepared(const QString &sql, const QVariantList &values, QSqlQuery **query)
{
    if (PreparedStatements::run(database(), sql, values, query))
        return true;
    // The error text is read from the query that PreparedStatements handed back.
    reportError(sql, (*query)->lastError());
    return false;
}
