#pragma once

#include "ColumnValue.h"
#include "FieldSource.h"
#include "SqlRunner.h"

#include <QList>
#include <QObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariantList>

#include <memory>

class QSqlError;

// The company (financial-year) database: its one connection, the generic
// statements every company-database class shares, and database transactions.
// All state is static; the six data-access classes derive from it.
//
// Failures are results (false, an empty list, -1); the failed statement and
// SQLite's error text go to the program's log (level 6) and the debug
// output. Statements run through the company connection's SqlRunner.
class DBManager : public QObject
{
    Q_OBJECT

public:
    // The kinds of DBManager::writeRecord.
    using WriteKind = SqlRunner::WriteKind;
    static constexpr WriteKind Insert = SqlRunner::Insert;
    static constexpr WriteKind Update = SqlRunner::Update;
    static constexpr WriteKind InsertDefaults = SqlRunner::InsertDefaults;

    // Opens filePath under connectionName as the company database. A file
    // that did not exist (or was empty) is new and gets this program's
    // schema version; an existing file's version is never written, and a
    // file of a newer version than this program knows is refused. False
    // (with openError() telling why) when the file does not open.
    static bool openDatabase(const QString &connectionName, const QString &filePath);
    static QString openError();
    static bool closeDatabase();
    // The name of the open company connection; empty when none is open.
    static QString currentConnectionName();

    static bool executeQuery(const QString &sql);
    static bool writeRecord(int kind, const QString &table, const ColumnValues &columns,
                            const ColumnValues &keys = ColumnValues());
    static bool deleteWhere(const QString &table, const ColumnValue &key);
    static bool deleteAllButOpening(const QString &table);
    static bool dropTable(const QString &table);
    static bool tableExists(const QString &table);
    static QStringList tableColumns(const QString &table);
    // 0 when no row matches, -1 when the statement fails.
    static qint64 maxIdWhere(const QString &table, const QString &column, const QString &value);
    static bool copyTable(const QString &sourcePath, const QString &destinationPath, const QString &table,
                          const QString &sourceConnection, const QString &destinationConnection);

    // Prefer TransactionGuard, which cannot forget the rollback.
    static bool beginTransaction();
    static bool commitTransaction();
    static bool rollbackTransaction();
    // Whether a database transaction begun here is open.
    static bool inTransaction();

protected:
    explicit DBManager(QObject *parent = nullptr);

    // The company connection, opened again if it was closed; invalid when no
    // company database is open.
    static QSqlDatabase database();
    static SqlRunner &runner();
    // Prepares sql on query's connection, binds values by position and runs
    // it; a failure is reported here.
    static bool runQuery(QSqlQuery &query, const QString &sql, const QVariantList &values = QVariantList());
    // Runs sql and hands every row to readRow; false when it fails.
    static bool readRows(const QString &sql, const QVariantList &values,
                         const std::function<void(const QSqlQuery &)> &readRow);
    // Runs sql and hands the first column of every row as UTF-8 text
    // (SqlRunner::readTexts); false when it fails.
    static bool readTexts(const QString &sql, const QVariantList &values,
                          const std::function<void(const char *text, int size)> &readText);
    // Runs sql and reads every row into a record with read(FieldSource &).
    // Lists read tens of thousands of rows: each column's place is found on
    // the first row (QueryFields), not by name on every row. When the
    // statement fails (logged by the runner), *ok is false and the records
    // read before the failure, which are never a whole list, come back.
    template<typename Record, typename Read>
    static QList<Record> readRecords(const QString &sql, const QVariantList &values, Read read, bool *ok)
    {
        QList<Record> records;
        std::unique_ptr<QueryFields> fields;
        tellOk(ok, readRows(sql, values, [&](const QSqlQuery &row) {
                   if (!fields)
                       fields.reset(new QueryFields(row));
                   fields->nextRow();
                   records << read(*fields);
               }));
        return records;
    }
    // Sets a caller's *ok, when it asked, to whether its read succeeded.
    static void tellOk(bool *ok, bool succeeded)
    {
        if (ok)
            *ok = succeeded;
    }
    static void reportError(const QString &statement, const QSqlError &error);
    // Runs sql through the kept prepared statements (see PreparedStatements);
    // a failure is reported here.
    static bool runPrepared(const QString &sql, const QVariantList &values, QSqlQuery **query);

    // Field readers for records filled by column name: a column the statement
    // does not select, or a NULL, gives an empty text or 0.
    static QString textOf(const QSqlRecord &record, const QString &column);
    static qint64 integerOf(const QSqlRecord &record, const QString &column);

private:
    static QString s_connectionName;
    static QString s_openError;
};
