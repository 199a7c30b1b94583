#pragma once

#include "ColumnValue.h"

#include <QMutex>
#include <QObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariantList>

class QSqlError;

// The master database "MASTER.DB": opened once at start-up and kept for the
// whole process. SQL errors go to the log as bare lines (never a bound value).
class DBMaster : public QObject
{
    Q_OBJECT

public:
    static DBMaster *instance();

    static bool openMasterDatabase(const QString &path);

    // Static, so they serve both DBMaster::instance()->... and DBMaster::...
    static bool executeQuery(const QString &sql);
    // Kinds 0 (insert) and 1 (update keyed by keys) only.
    static bool writeRecord(int kind, const QString &table, const ColumnValues &columns,
                            const ColumnValues &keys = ColumnValues());
    static bool deleteWhere(const QString &table, const ColumnValue &key);

    // Prefer TransactionGuard(TransactionGuard::Master).
    static bool beginTransaction();
    static bool commitTransaction();
    static bool rollbackTransaction();

    // For the master operations built on this frame: the connection, a
    // prepared statement with values bound by position (the caller holds
    // mutex; a null text is bound as the empty text), and the log line of a
    // failed statement (the purpose and SQLite's message, never the values).
    static QSqlDatabase database();
    static bool runQuery(QSqlQuery &query, const QString &sql, const QVariantList &values = QVariantList());
    static void logError(const QString &purpose, const QSqlError &error);
    static QString textOf(const QSqlRecord &record, const QString &column);
    static qint64 integerOf(const QSqlRecord &record, const QString &column);

    static QMutex mutex;

private:
    explicit DBMaster(QObject *parent = nullptr);
};
