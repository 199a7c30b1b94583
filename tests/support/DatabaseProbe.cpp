/*
 * Reads a SQLite file through one short-lived connection per call, named so it never meets the
 * program's own connections. Each call opens the file, does its work and closes and removes the
 * connection before returning, so only committed data is seen and calls cannot overlap. The other
 * functions build on rows(): value() takes the first cell, dump() lists every table and then reads
 * each one whole, and storedSchema() searches the schema rows, while exec() runs one statement
 * with its own connection.
 */
#include "DatabaseProbe.h"

#include <QDebug>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace DatabaseProbe {

namespace {

// One fixed connection name, so at most one probe connection can exist at a time.
const QString PROBE = QStringLiteral("test-probe");

template<typename Work>
void withConnection(const QString &path, Work work)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), PROBE);
        db.setDatabaseName(path);
        // A file that cannot be opened only logs a warning; the caller then sees an empty result
        // or false.
        if (!db.open())
            qWarning() << "probe cannot open" << path << db.lastError().text();
        else
            work(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(PROBE);
}

} // namespace

QList<QVariantList> rows(const QString &path, const QString &sql)
{
    QList<QVariantList> result;
    withConnection(path, [&](QSqlDatabase &db) {
        QSqlQuery query(db);
        // A failed statement gives an empty list, the same as a query with no rows.
        if (!query.exec(sql)) {
            qWarning() << "probe query failed" << sql << query.lastError().text();
            return;
        }
        // A row that fails to read ends the loop, so the list keeps only the rows read before it.
        while (query.next()) {
            QVariantList row;
            for (int i = 0; i < query.record().count(); ++i)
                row << query.value(i);
            result << row;
        }
    });
    return result;
}

QVariant value(const QString &path, const QString &sql)
{
    const QList<QVariantList> all = rows(path, sql);
    // Invalid both when there is no row and when the first row has no column.
    return all.isEmpty() || all.first().isEmpty() ? QVariant() : all.first().first();
}

bool exec(const QString &path, const QString &sql)
{
    bool ok = false;
    withConnection(path, [&](QSqlDatabase &db) {
        QSqlQuery query(db);
        ok = query.exec(sql);
        if (!ok)
            qWarning() << "probe statement failed" << sql << query.lastError().text();
    });
    return ok;
}

QString dump(const QString &path)
{
    QString text;
    // Ordered by name so that two dumps list tables in the same order; sqlite_sequence is included
    // as a table.
    const QList<QVariantList> tables =
        rows(path, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
    for (const QVariantList &table : tables) {
        const QString name = table.value(0).toString();
        text += QStringLiteral("== %1\n").arg(name);
        for (const QVariantList &row : rows(path, QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(name))) {
            QStringList cells;
            for (const QVariant &cell : row)
                cells << (cell.isNull() ? QStringLiteral("NULL") : QLatin1Char('\'') + cell.toString() + QLatin1Char('\''));
            text += cells.join(QLatin1Char('|')) + QLatin1Char('\n');
        }
    }
    return text;
}

QString storedSchema(const QString &path, const QString &name)
{
    for (const QVariantList &row : rows(path, QStringLiteral("SELECT name, sql FROM sqlite_master"))) {
        if (row.value(0).toString() == name)
            return row.value(1).toString();
    }
    // An empty string when no schema row has that name.
    return QString();
}

QString asStored(const QString &createStatement)
{
    QString text = createStatement.trimmed();
    // For example, "CREATE TABLE IF NOT EXISTS T (A);" becomes "CREATE TABLE T (A)".
    text.replace(QStringLiteral(" IF NOT EXISTS "), QStringLiteral(" "));
    if (text.endsWith(QLatin1Char(';')))
        text.chop(1);
    return text;
}

} // namespace DatabaseProbe
