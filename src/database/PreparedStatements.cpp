#include "PreparedStatements.h"

#include "SqlHelpers.h"

#include <QHash>
#include <QSqlDriver>

namespace PreparedStatements {

namespace {

struct Kept
{
    ~Kept() { qDeleteAll(statements); }
    QHash<QString, QSqlQuery *> statements;
};

QHash<QString, QSqlQuery *> &kept()
{
    static Kept all;
    return all.statements;
}

} // namespace

namespace {

bool prepare(const QSqlDatabase &db, const QString &sql, QSqlQuery **statement)
{
    *statement = new QSqlQuery(db);
    (*statement)->setForwardOnly(true);
    return (*statement)->prepare(sql);
}

bool bindAndRun(QSqlQuery *statement, const QVariantList &values)
{
    statement->finish();
    for (int i = 0; i < values.size(); ++i)
        statement->bindValue(i, values.at(i));
    return statement->exec();
}

} // namespace

bool run(const QSqlDatabase &db, const QString &sql, const QVariantList &values, QSqlQuery **query)
{
    QSqlQuery *&statement = kept()[sql];
    // A closed connection's driver is gone, and its statements with it.
    if (statement && (!db.driver() || statement->driver() != db.driver())) {
        delete statement;
        statement = nullptr;
    }
    if (statement) {
        *query = statement;
        if (bindAndRun(statement, values))
            return true;
        // A connection closed and opened again keeps its driver but not its
        // statements: compile once more. A statement that failed changed
        // nothing, so running it again is safe.
        delete statement;
        statement = nullptr;
    }
    const bool prepared = prepare(db, sql, &statement);
    *query = statement;
    return prepared && bindAndRun(statement, values);
}

QString insertStatement(const QString &table, const QStringList &columns)
{
    QStringList placeholders;
    for (const QString &column : columns) {
        if (!SqlHelpers::isPlainName(column))
            return QString();
        placeholders << QStringLiteral("?");
    }
    if (!SqlHelpers::isPlainName(table))
        return QString();
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(table, columns.join(QStringLiteral(", ")), placeholders.join(QStringLiteral(", ")));
}

} // namespace PreparedStatements
