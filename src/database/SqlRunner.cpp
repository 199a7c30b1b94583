#include "SqlRunner.h"

#include "SqlHelpers.h"

#include <QSqlDriver>
#include <QSqlError>

SqlRunner::SqlRunner(std::function<QString()> connectionName, Reporter report)
    : m_connectionName(std::move(connectionName))
    , m_report(std::move(report))
{
}

QSqlDatabase SqlRunner::database() const
{
    const QString name = m_connectionName();
    if (name.isEmpty() || !QSqlDatabase::contains(name))
        return QSqlDatabase();
    return QSqlDatabase::database(name, true);
}

void SqlRunner::report(const QString &statement, const QString &errorText)
{
    if (m_report)
        m_report(statement, errorText);
}

bool SqlRunner::isOpen(const QSqlDatabase &db, const QString &statement)
{
    if (db.isValid() && db.isOpen())
        return true;
    report(statement, QStringLiteral("the database is not open"));
    return false;
}

bool SqlRunner::execute(const QString &sql, const QString &purpose)
{
    const QString reported = purpose.isEmpty() ? sql : purpose;
    QSqlDatabase db = database();
    if (!isOpen(db, reported))
        return false;
    QSqlQuery query(db);
    query.exec(sql);
    const QSqlError error = query.lastError();
    query.clear();
    if (error.type() == QSqlError::NoError)
        return true;
    report(reported, error.text());
    return false;
}

bool SqlRunner::write(int kind, const QString &table, const ColumnValues &columns, const ColumnValues &keys)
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
    const QString purpose = QStringLiteral("Write to %1 failed").arg(table);
    if (sql.isEmpty()) {
        report(purpose, QStringLiteral("a table or column name that is not plain"));
        return false;
    }
    QSqlDatabase db = database();
    if (!isOpen(db, purpose))
        return false;
    QSqlQuery query(db);
    if (SqlHelpers::bindAndRun(query, sql, boundColumns, boundKeys))
        return true;
    report(purpose, query.lastError().text());
    return false;
}

bool SqlRunner::run(QSqlQuery &query, const QString &sql, const QVariantList &values, const Reporter &reportTo)
{
    const Reporter &failed = reportTo ? reportTo : m_report;
    if (!query.driver() || !query.driver()->isOpen()) {
        if (failed)
            failed(sql, QStringLiteral("the database is not open"));
        return false;
    }
    query.setForwardOnly(true);
    if (SqlHelpers::prepareAndRun(query, sql, values))
        return true;
    if (failed)
        failed(sql, query.lastError().text());
    return false;
}

bool SqlRunner::readRows(const QString &sql, const QVariantList &values,
                         const std::function<void(const QSqlQuery &)> &readRow, const Reporter &reportTo)
{
    QSqlQuery query(database());
    if (!run(query, sql, values, reportTo))
        return false;
    while (query.next())
        readRow(query);
    if (query.lastError().type() == QSqlError::NoError)
        return true;
    const Reporter &failed = reportTo ? reportTo : m_report;
    if (failed)
        failed(sql, query.lastError().text());
    return false;
}

// SQLite itself refuses a second BEGIN; a refused one leaves the open
// transaction as it is.
bool SqlRunner::begin()
{
    if (!execute(QStringLiteral("BEGIN TRANSACTION;")))
        return false;
    m_inTransaction = true;
    return true;
}

// A refused COMMIT leaves the transaction open, for the rollback.
bool SqlRunner::commit()
{
    if (!execute(QStringLiteral("COMMIT;")))
        return false;
    m_inTransaction = false;
    return true;
}

bool SqlRunner::rollback()
{
    m_inTransaction = false;
    return execute(QStringLiteral("ROLLBACK;"));
}

bool SqlRunner::inTransaction() const
{
    return m_inTransaction;
}

void SqlRunner::forgetTransaction()
{
    m_inTransaction = false;
}
