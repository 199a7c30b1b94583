#pragma once

#include "ColumnValue.h"

#include <QMutex>
#include <QObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariantList>

class QSqlError;

// The company (financial-year) database: its one connection, the generic
// statements every company-database class shares, and database transactions.
// All state is static; the six data-access classes derive from it.
//
// Failures are results (false, an empty list, -1); the SQL error text goes to
// the debug output. Every statement holds DBManager's mutex while it runs (a
// select through its read loop), never across a database transaction.
class DBManager : public QObject
{
    Q_OBJECT

public:
    // The kinds of DBManager::writeRecord.
    enum WriteKind { Insert = 0, Update = 1, InsertDefaults = 3 };

    static bool openDatabase(const QString &connectionName, const QString &filePath);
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

protected:
    explicit DBManager(QObject *parent = nullptr);

    // The company connection, opened again if it was closed; invalid when no
    // company database is open.
    static QSqlDatabase database();
    // Prepares sql on the company connection, binds values by position and
    // runs it. The caller holds the mutex; a failure is reported here.
    static bool runQuery(QSqlQuery &query, const QString &sql, const QVariantList &values = QVariantList());
    static void reportError(const QString &statement, const QSqlError &error);
    // Runs sql through the kept prepared statements (see PreparedStatements);
    // the caller holds the mutex, a failure is reported here.
    static bool runPrepared(const QString &sql, const QVariantList &values, QSqlQuery **query);

    // Field readers for records filled by column name: a column the statement
    // does not select, or a NULL, gives an empty text or 0.
    static QString textOf(const QSqlRecord &record, const QString &column);
    static qint64 integerOf(const QSqlRecord &record, const QString &column);

    static QMutex mutex;

private:
    static QString s_connectionName;
};
