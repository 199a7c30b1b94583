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

// The most values one statement may bind on any SQLite the program may be
// built with (SQLite before 3.32 allows 999).
const int MAX_BOUND_VALUES = 999;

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
// without the driver's values); null when it is not an open SQLite one, and
// when the driver does not run the SQLite library linked here
// (driverRunsLinkedSqlite): the linked library must never work on a handle
// another copy of SQLite opened. Whoever gets null takes the driver's road.
sqlite3 *sqliteHandle(const QSqlDatabase &db);

// The number a pragma of one integer gives on SQLite's own handle
// ("PRAGMA data_version"); -1 without a handle or when it cannot be read.
qint64 pragmaNumber(sqlite3 *handle, const char *pragma);

// Whether Qt's SQLite driver runs the very SQLite library this program
// links (true with a Qt whose plugin links the system SQLite; false with a
// plugin carrying its own copy): the driver's sqlite_source_id() is the
// linked library's, and the plugin resolves SQLite's functions to the
// library loaded for this program. Checked once, on the first open SQLite
// connection asked; a "no" is logged once.
bool driverRunsLinkedSqlite(const QSqlDatabase &db);

// Tests: the source id taken for the linked library's (empty: its own), so
// that the check sees another library; the next call checks again.
void setLinkedSourceOverride(const QString &sourceId);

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
