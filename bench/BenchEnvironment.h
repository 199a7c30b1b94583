#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>

// A throw-away world for a benchmark: its own settings store, platform root
// and data folder under a temporary folder, never the operator's.
class BenchEnvironment
{
public:
    BenchEnvironment();
    QString dataDirectory() const;
    QString root() const;

private:
    QTemporaryDir m_root;
};

// Runs fn on a plain connection of its own to path, inside one transaction.
template<typename Fn>
bool withBulkConnection(const QString &path, Fn fn)
{
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("BENCH_BULK"));
        db.setDatabaseName(path);
        ok = db.open() && db.transaction();
        ok = ok && fn(db);
        ok = ok && db.commit();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("BENCH_BULK"));
    return ok;
}

double seconds(qint64 nanoseconds);
