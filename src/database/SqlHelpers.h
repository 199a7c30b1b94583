#pragma once

#include "ColumnValue.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

struct sqlite3;

// Statement building shared by the master and the company connections.
// Names (tables, columns) can only be pasted into SQL, never bound, so every
// name that reaches a statement is checked to be a plain identifier first.
namespace SqlHelpers {

bool isPlainName(const QString &name);
bool arePlainNames(const ColumnValues &columns);

// "INSERT INTO T (A, B) VALUES (:A, :B)"; empty when a name is not plain.
QString insertStatement(const QString &table, const ColumnValues &columns);
// "UPDATE T SET A=:A WHERE 1=1 AND ID=:KEY_ID "; keys get their own
// placeholders so that a column may also be a key.
QString updateStatement(const QString &table, const ColumnValues &columns, const ColumnValues &keys);
QString keyPlaceholder(const QString &column);

// Prepares the statement on the query's connection, binds the values by
// position and runs it. The error, if any, stays in query.lastError(). Meant
// for conditions: a null text is bound as the empty text.
bool prepareAndRun(QSqlQuery &query, const QString &sql, const QVariantList &values);

// Binds every column (and key) value to its named placeholder and runs it.
bool bindAndRun(QSqlQuery &query, const QString &sql, const ColumnValues &columns, const ColumnValues &keys);

// SQLite's own handle of a connection (for its hooks and for reading
// without the driver's values); null when it is not an open SQLite one.
sqlite3 *sqliteHandle(const QSqlDatabase &db);

// A fragment that matches the bound text anywhere in the column, ignoring
// the case of ASCII letters. The text is taken literally: "%", "_" and "\"
// typed by the operator match themselves, never stand for other characters.
QString containsPattern(const QString &qualifiedColumn);

// The columns a stored row may be looked up by with an equal value.
bool isLookupColumn(const QString &column);

// SQL for a stored amount text as whole paise, and for the stored
// two-decimal text of a paise expression, as Money::fromPaise writes it
// (never "-0.00"). The paise expression appears three times in the result.
QString paiseOfSql(const QString &column);
QString storedFromPaiseSql(const QString &paise);

// "T.A, T.B, ..." for a select list.
QString qualified(const QString &table, const QStringList &columns);

} // namespace SqlHelpers
