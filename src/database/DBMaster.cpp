#include "DBMaster.h"

#include "Constants.h"
#include "Logger.h"
#include "SqlHelpers.h"

#include <QDebug>
#include <QSqlDriver>
#include <QSqlError>

QMutex DBMaster::mutex;

namespace {

void logLine(const QString &text)
{
    Logger::instance()->stream(-1, 0) << text;
}

} // namespace

DBMaster::DBMaster(QObject *parent)
    : QObject(parent)
{
}

DBMaster *DBMaster::instance()
{
    static DBMaster master;
    return &master;
}

bool DBMaster::openMasterDatabase(const QString &path)
{
    if (QSqlDatabase::contains(Constants::MASTER_DB))
        QSqlDatabase::removeDatabase(Constants::MASTER_DB);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), Constants::MASTER_DB);
    db.setDatabaseName(path);
    return db.open();
}

QSqlDatabase DBMaster::database()
{
    if (!QSqlDatabase::contains(Constants::MASTER_DB))
        return QSqlDatabase();
    return QSqlDatabase::database(Constants::MASTER_DB, true);
}

void DBMaster::logError(const QString &purpose, const QSqlError &error)
{
    logLine(QStringLiteral("%1 : %2").arg(purpose, error.text()));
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
    if (!query.driver() || !query.driver()->isOpen()) {
        logLine(QStringLiteral("Master database is not open"));
        return false;
    }
    query.setForwardOnly(true);
    if (SqlHelpers::prepareAndRun(query, sql, values))
        return true;
    logError(QStringLiteral("Master query failed"), query.lastError());
    return false;
}

bool DBMaster::executeQuery(const QString &sql)
{
    QMutexLocker lock(&mutex);
    QSqlDatabase db = database();
    if (!db.isValid() || !db.isOpen()) {
        logLine(QStringLiteral("Master database is not open"));
        return false;
    }
    QSqlQuery query(db);
    query.exec(sql);
    const QSqlError error = query.lastError();
    query.clear();
    if (error.type() == QSqlError::NoError)
        return true;
    logError(QStringLiteral("Master statement failed"), error);
    return false;
}

bool DBMaster::writeRecord(int kind, const QString &table, const ColumnValues &columns, const ColumnValues &keys)
{
    QString sql;
    if (kind == SqlHelpers::Insert)
        sql = SqlHelpers::insertStatement(table, columns);
    else if (kind == SqlHelpers::Update)
        sql = SqlHelpers::updateStatement(table, columns, keys);
    else
        return false;
    if (sql.isEmpty()) {
        logLine(QStringLiteral("Refused a write with a table or column name that is not plain: %1").arg(table));
        return false;
    }
    QMutexLocker lock(&mutex);
    QSqlDatabase db = database();
    if (!db.isValid() || !db.isOpen()) {
        logLine(QStringLiteral("Master database is not open"));
        return false;
    }
    QSqlQuery query(db);
    const bool ok = SqlHelpers::bindAndRun(query, sql, columns, kind == SqlHelpers::Update ? keys : ColumnValues());
    if (!ok)
        logError(QStringLiteral("Write to %1 failed").arg(table), query.lastError());
    return ok;
}

bool DBMaster::deleteWhere(const QString &table, const ColumnValue &key)
{
    if (!SqlHelpers::isPlainName(table) || !SqlHelpers::isPlainName(key.column))
        return false;
    QMutexLocker lock(&mutex);
    QSqlQuery query(database());
    return runQuery(query, QStringLiteral("DELETE FROM %1 WHERE %2=?;").arg(table, key.column), {key.value});
}

bool DBMaster::beginTransaction()
{
    logLine(QStringLiteral("Begin Transaction"));
    return executeQuery(QStringLiteral("BEGIN TRANSACTION;"));
}

bool DBMaster::commitTransaction()
{
    logLine(QStringLiteral("Commit Transaction"));
    qDebug() << "Commit Transaction";
    return executeQuery(QStringLiteral("COMMIT;"));
}

bool DBMaster::rollbackTransaction()
{
    logLine(QStringLiteral("RollBack Transaction"));
    qDebug() << "RollBack Transaction";
    return executeQuery(QStringLiteral("ROLLBACK;"));
}
