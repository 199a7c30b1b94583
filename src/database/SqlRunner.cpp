#include "SqlRunner.h"

#include "SqlHelpers.h"

#include <QSqlDriver>
#include <QSqlError>

#include <sqlite3.h>

#include <memory>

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

namespace {

using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

int bindText(sqlite3_stmt *statement, int place, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    return sqlite3_bind_text(statement, place, utf8.constData(), utf8.size(), SQLITE_TRANSIENT);
}

// Binds as prepareAndRun does through Qt: a null text as the empty text.
int bindValue(sqlite3_stmt *statement, int place, const QVariant &value)
{
    switch (value.userType()) {
    case QMetaType::UnknownType:
        return sqlite3_bind_null(statement, place);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Bool:
        return sqlite3_bind_int64(statement, place, value.toLongLong());
    case QMetaType::Double:
        return sqlite3_bind_double(statement, place, value.toDouble());
    default:
        return value.isNull() && value.userType() != QMetaType::QString ? sqlite3_bind_null(statement, place)
                                                                         : bindText(statement, place, value.toString());
    }
}

} // namespace

bool SqlRunner::readTexts(const QString &sql, const QVariantList &values,
                          const std::function<void(const char *text, int size)> &readText)
{
    QSqlDatabase db = database();
    if (!isOpen(db, sql))
        return false;
    sqlite3 *handle = SqlHelpers::sqliteHandle(db);
    if (!handle) {
        report(sql, QStringLiteral("the connection is not SQLite's"));
        return false;
    }
    sqlite3_stmt *prepared = nullptr;
    const QByteArray text = sql.toUtf8();
    int result = sqlite3_prepare_v2(handle, text.constData(), text.size(), &prepared, nullptr);
    Statement statement(prepared, &sqlite3_finalize);
    for (int i = 0; result == SQLITE_OK && i < values.size(); ++i)
        result = bindValue(prepared, i + 1, values.at(i));
    if (result == SQLITE_OK && sqlite3_column_count(prepared) < 1) {
        report(sql, QStringLiteral("the statement returns no column"));
        return false;
    }
    while (result == SQLITE_OK || result == SQLITE_ROW) {
        result = sqlite3_step(prepared);
        if (result == SQLITE_ROW) {
            const auto *row = reinterpret_cast<const char *>(sqlite3_column_text(prepared, 0));
            readText(row ? row : "", row ? sqlite3_column_bytes(prepared, 0) : 0);
        }
    }
    if (result == SQLITE_DONE)
        return true;
    report(sql, QString::fromUtf8(sqlite3_errmsg(handle)));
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
