#include "DBManager.h"

#include "Constants.h"
#include "PreparedStatements.h"
#include "SqlHelpers.h"

#include <QDebug>
#include <QSqlDriver>
#include <QSqlError>

QMutex DBManager::mutex;
QString DBManager::s_connectionName;

namespace {

const QString DRIVER = QStringLiteral("QSQLITE");

bool isOpen(const QSqlDatabase &db)
{
    if (db.isValid() && db.isOpen())
        return true;
    qDebug() << "No company database is open";
    return false;
}

// Adds (or replaces) a plain SQLite connection; SQLite knows no user or
// password, so none is set.
QSqlDatabase addConnection(const QString &name, const QString &path)
{
    if (QSqlDatabase::contains(name))
        QSqlDatabase::removeDatabase(name);
    QSqlDatabase db = QSqlDatabase::addDatabase(DRIVER, name);
    db.setDatabaseName(path);
    return db;
}

} // namespace

DBManager::DBManager(QObject *parent)
    : QObject(parent)
{
}

bool DBManager::openDatabase(const QString &connectionName, const QString &filePath)
{
    s_connectionName = connectionName;
    if (connectionName.isEmpty())
        return false;
    QSqlDatabase db = addConnection(connectionName, filePath);
    if (!db.open())
        return false;
    QSqlQuery query(db);
    if (query.exec(QStringLiteral("PRAGMA user_version")) && query.next()
        && query.value(0).toString() != Constants::SCHEMA_VERSION) {
        query.finish();
        query.exec(QStringLiteral("PRAGMA user_version = %1").arg(Constants::SCHEMA_VERSION));
    }
    return true;
}

bool DBManager::closeDatabase()
{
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
    if (s_connectionName.isEmpty() || !QSqlDatabase::contains(s_connectionName))
        return QSqlDatabase();
    return QSqlDatabase::database(s_connectionName, true);
}

void DBManager::reportError(const QString &statement, const QSqlError &error)
{
    qDebug().noquote() << "SQL error:" << error.text() << "in:" << statement;
}

bool DBManager::runQuery(QSqlQuery &query, const QString &sql, const QVariantList &values)
{
    if (!query.driver() || !query.driver()->isOpen()) {
        qDebug().noquote() << "No company database is open for:" << sql;
        return false;
    }
    query.setForwardOnly(true);
    if (SqlHelpers::prepareAndRun(query, sql, values))
        return true;
    reportError(sql, query.lastError());
    return false;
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
    QMutexLocker lock(&mutex);
    QSqlDatabase db = database();
    if (!isOpen(db))
        return false;
    QSqlQuery query(db);
    query.exec(sql);
    const QSqlError error = query.lastError();
    query.clear();
    if (error.type() == QSqlError::NoError)
        return true;
    reportError(sql, error);
    return false;
}

bool DBManager::writeRecord(int kind, const QString &table, const ColumnValues &columns, const ColumnValues &keys)
{
    QString sql;
    ColumnValues boundColumns = columns;
    ColumnValues boundKeys;
    switch (kind) {
    case Insert:
        sql = SqlHelpers::insertStatement(table, columns);
        break;
    case Update:
        sql = SqlHelpers::updateStatement(table, columns, keys);
        boundKeys = keys;
        break;
    case InsertDefaults:
        if (SqlHelpers::isPlainName(table))
            sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES;").arg(table);
        boundColumns.clear();
        break;
    default:
        return false;
    }
    if (sql.isEmpty()) {
        qDebug().noquote() << "Refused a write with a table or column name that is not plain:" << table;
        return false;
    }
    QMutexLocker lock(&mutex);
    QSqlDatabase db = database();
    if (!isOpen(db))
        return false;
    QSqlQuery query(db);
    const bool ok = SqlHelpers::bindAndRun(query, sql, boundColumns, boundKeys);
    if (!ok)
        reportError(sql, query.lastError());
    return ok;
}

bool DBManager::deleteWhere(const QString &table, const ColumnValue &key)
{
    if (!SqlHelpers::isPlainName(table) || !SqlHelpers::isPlainName(key.column))
        return false;
    const QString sql = QStringLiteral("DELETE FROM %1 WHERE %2=?;").arg(table, key.column);
    QMutexLocker lock(&mutex);
    QSqlQuery query(database());
    return runQuery(query, sql, {key.value});
}

bool DBManager::deleteAllButOpening(const QString &table)
{
    if (!SqlHelpers::isPlainName(table))
        return false;
    const QString sql = QStringLiteral("DELETE FROM %1 WHERE %2 != ?").arg(table, Column::TRANSACTION_TYPE);
    QMutexLocker lock(&mutex);
    QSqlQuery query(database());
    return runQuery(query, sql, {RowKind::OPENING});
}

bool DBManager::dropTable(const QString &table)
{
    if (!SqlHelpers::isPlainName(table))
        return false;
    return executeQuery(QStringLiteral("DROP TABLE %1").arg(table));
}

bool DBManager::tableExists(const QString &table)
{
    QMutexLocker lock(&mutex);
    QSqlQuery query(database());
    if (!runQuery(query, QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name=?;"), {table}))
        return false;
    return query.next();
}

QStringList DBManager::tableColumns(const QString &table)
{
    QStringList names;
    if (!SqlHelpers::isPlainName(table))
        return names;
    QMutexLocker lock(&mutex);
    QSqlQuery query(database());
    if (!runQuery(query, QStringLiteral("PRAGMA table_info(%1)").arg(table)))
        return names;
    while (query.next())
        names << textOf(query.record(), QStringLiteral("name"));
    return names;
}

qint64 DBManager::maxIdWhere(const QString &table, const QString &column, const QString &value)
{
    if (!SqlHelpers::isPlainName(table) || !SqlHelpers::isPlainName(column))
        return -1;
    const QString sql = QStringLiteral("SELECT MAX(%1) FROM (select * from %2 WHERE %3 = ?);")
                            .arg(Column::ID, table, column);
    QMutexLocker lock(&mutex);
    QSqlQuery query(database());
    if (!runQuery(query, sql, {value}))
        return -1;
    return query.next() ? query.value(0).toLongLong() : 0;
}

bool DBManager::beginTransaction()
{
    return executeQuery(QStringLiteral("BEGIN TRANSACTION;"));
}

bool DBManager::commitTransaction()
{
    return executeQuery(QStringLiteral("COMMIT;"));
}

bool DBManager::rollbackTransaction()
{
    return executeQuery(QStringLiteral("ROLLBACK;"));
}

namespace {

bool copyRows(QSqlDatabase &source, QSqlDatabase &destination, const QString &table)
{
    QSqlQuery wipe(destination);
    if (!wipe.exec(QStringLiteral("DELETE FROM %1").arg(table))) {
        qDebug().noquote() << "Failed to delete existing records from destination table:" << wipe.lastError().text();
        return false;
    }
    QSqlQuery select(source);
    select.setForwardOnly(true);
    if (!select.prepare(QStringLiteral("SELECT * FROM %1").arg(table)) || !select.exec()) {
        qDebug().noquote() << "Failed to select from source table:" << select.lastError().text();
        return false;
    }
    const QSqlRecord shape = select.record();
    QStringList names;
    QStringList placeholders;
    for (int i = 0; i < shape.count(); ++i) {
        if (!SqlHelpers::isPlainName(shape.fieldName(i))) {
            qDebug().noquote() << "Failed to select from source table: odd column name" << shape.fieldName(i);
            return false;
        }
        names << shape.fieldName(i);
        placeholders << QStringLiteral("?");
    }
    QSqlQuery insert(destination);
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(table, names.join(QStringLiteral(", ")), placeholders.join(QStringLiteral(", ")));
    if (!insert.prepare(sql)) {
        qDebug().noquote() << "Failed to insert into destination table:" << insert.lastError().text();
        return false;
    }
    while (select.next()) {
        for (int i = 0; i < names.size(); ++i)
            insert.bindValue(i, select.value(i));
        if (!insert.exec()) {
            qDebug().noquote() << "Failed to insert into destination table:" << insert.lastError().text();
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
    QSqlDatabase source = addConnection(sourceConnection, sourcePath);
    if (!source.open()) {
        qDebug().noquote() << "Failed to open source database:" << source.lastError().text();
        return false;
    }
    QSqlDatabase destination = addConnection(destinationConnection, destinationPath);
    if (!destination.open()) {
        qDebug().noquote() << "Failed to open destination database:" << destination.lastError().text();
        source.close();
        return false;
    }
    bool ok = destination.transaction();
    if (!ok)
        qDebug().noquote() << "Failed to begin the copy:" << destination.lastError().text();
    ok = ok && copyRows(source, destination, table);
    if (ok)
        ok = destination.commit();
    else
        destination.rollback();
    destination.close();
    source.close();
    return ok;
}

bool DBManager::runPrepared(const QString &sql, const QVariantList &values, QSqlQuery **query)
{
    if (PreparedStatements::run(database(), sql, values, query))
        return true;
    reportError(sql, (*query)->lastError());
    return false;
}
