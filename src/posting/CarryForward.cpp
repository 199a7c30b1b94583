/*
 * Copies whole tables from last year's file into the open year over the company connection. Last
 * year's file is attached under a fixed schema name. Each table is copied by clearing the open
 * year's rows, then inserting last year's rows in rowid order over the columns last year's table
 * reports. The file is then detached. Table and column names are spliced into the SQL text, so
 * each must pass isPlainName first; only the path is bound as a value.
 */
#include "CarryForward.h"

#include "SqlHelpers.h"

#include <QSqlError>
#include <QStringList>

namespace {
const QString PREVIOUS_YEAR = QStringLiteral("PREVIOUS_YEAR");
}

bool CarryForward::attachPreviousYear(const QString &path)
{
    QSqlQuery query(database());
    return runQuery(query, QStringLiteral("ATTACH DATABASE ? AS %1").arg(PREVIOUS_YEAR), {path});
}

bool CarryForward::detachPreviousYear()
{
    QSqlQuery query(database());
    return runQuery(query, QStringLiteral("DETACH DATABASE %1").arg(PREVIOUS_YEAR));
}

bool CarryForward::copyTable(const QString &table)
{
    if (!SqlHelpers::isPlainName(table))
        return false;
    QSqlQuery query(database());
    if (!runQuery(query, QStringLiteral("PRAGMA %1.table_info(%2)").arg(PREVIOUS_YEAR, table)))
        return false;
    QStringList columns;
    while (query.next()) {
        const QString column = query.value(QStringLiteral("name")).toString();
        if (!SqlHelpers::isPlainName(column)) {
            reportError(QStringLiteral("copy of ") + table, QSqlError(QStringLiteral("odd column name ") + column));
            return false;
        }
        columns << column;
    }
    query.finish();
    if (columns.isEmpty()) {
        reportError(QStringLiteral("copy of ") + table, QSqlError(QStringLiteral("no such table last year")));
        return false;
    }
    const QString list = columns.join(QStringLiteral(", "));
    // Rows are deleted before the insert so that the kept ids cannot collide with rows already in
    // the open year.
    return runQuery(query, QStringLiteral("DELETE FROM main.%1").arg(table))
           && runQuery(query, QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM %3.%1 ORDER BY rowid")
                                  .arg(table, list, PREVIOUS_YEAR));
}

qint64 CarryForward::rowCount(const QString &table)
{
    if (!SqlHelpers::isPlainName(table))
        return -1;
    QSqlQuery query(database());
    if (!runQuery(query, QStringLiteral("SELECT COUNT(*) FROM main.%1").arg(table)) || !query.next())
        return -1;
    return query.value(0).toLongLong();
}
