#include "PreparedStatements.h"

#include "SqlHelpers.h"

#include <QHash>
#include <QSqlDriver>

namespace PreparedStatements {

namespace {

struct Statement
{
    QSqlQuery *query = nullptr;
    // The file's schema version when the statement was compiled.
    int schema = -1;
};

struct Kept
{
    ~Kept()
    {
        for (const Statement &statement : qAsConst(statements))
            delete statement.query;
    }
    QHash<QString, Statement> statements;
};

QHash<QString, Statement> &kept()
{
    static Kept all;
    return all.statements;
}

// SQLite's count of the changes to the file's schema, by any connection;
// -1 when it cannot be read.
int schemaVersion(const QSqlDatabase &db)
{
    if (sqlite3 *handle = SqlHelpers::sqliteHandle(db))
        return int(SqlHelpers::pragmaNumber(handle, "PRAGMA schema_version"));
    QSqlQuery pragma(db);
    if (!pragma.exec(QStringLiteral("PRAGMA schema_version")) || !pragma.next())
        return -1;
    return pragma.value(0).toInt();
}

// A connection compiles a statement with the schema it read last and
// notices another connection's change only when a statement runs: running
// one over the schema makes it read the schema again, so that what is
// compiled next has the columns the tables have now.
void readSchemaAgain(const QSqlDatabase &db)
{
    QSqlQuery tables(db);
    if (tables.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")))
        tables.next();
}

bool prepare(const QSqlDatabase &db, const QString &sql, Statement *statement)
{
    readSchemaAgain(db);
    statement->schema = schemaVersion(db);
    statement->query = new QSqlQuery(db);
    statement->query->setForwardOnly(true);
    return statement->query->prepare(sql);
}

bool bindAndRun(QSqlQuery *statement, const QVariantList &values)
{
    statement->finish();
    for (int i = 0; i < values.size(); ++i)
        statement->bindValue(i, values.at(i));
    return statement->exec();
}

void forget(Statement *statement)
{
    delete statement->query;
    *statement = Statement();
}

// Whether the kept statement may run again as it was compiled. SQLite
// compiles a statement again by itself when the file's schema changed (a
// column added by another program or a newer version of this one), and a
// statement that returns rows may then return more columns than it did;
// Qt's driver sizes a row by the columns it saw before the statement ran
// and writes past it. A statement that returns rows is therefore made
// afresh after any change of the schema; one that returns none has no row
// to size.
bool stillCompiledFor(const QSqlDatabase &db, const Statement &statement)
{
    if (!db.driver() || statement.query->driver() != db.driver())
        return false;
    return !statement.query->isSelect() || (statement.schema >= 0 && statement.schema == schemaVersion(db));
}

} // namespace

bool run(const QSqlDatabase &db, const QString &sql, const QVariantList &values, QSqlQuery **query)
{
    Statement &statement = kept()[sql];
    // A closed connection's driver is gone, and its statements with it.
    if (statement.query && !stillCompiledFor(db, statement))
        forget(&statement);
    if (statement.query) {
        *query = statement.query;
        if (bindAndRun(statement.query, values))
            return true;
        // A connection closed and opened again keeps its driver but not its
        // statements: compile once more. A statement that failed changed
        // nothing, so running it again is safe.
        forget(&statement);
    }
    const bool prepared = prepare(db, sql, &statement);
    *query = statement.query;
    return prepared && bindAndRun(statement.query, values);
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
