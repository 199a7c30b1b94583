#pragma once

#include <QList>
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
double milliseconds(qint64 nanoseconds);

// The timings of one measured step, taken in nanoseconds and read in
// milliseconds.
class Samples
{
public:
    void add(qint64 nanoseconds);
    int count() const;
    // The sample at index count * numerator / denominator of the sorted
    // timings: (1, 2) the median, (9, 10) the 90th percentile.
    double at(int numerator, int denominator) const;
    double median() const;
    double max() const;

private:
    QList<qint64> m_samples;
};
