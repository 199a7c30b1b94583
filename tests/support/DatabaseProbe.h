#pragma once

#include <QList>
#include <QString>
#include <QVariant>

// Looks at a database file through a connection of its own, so that a test
// sees what was committed, independent of the program's connections.
namespace DatabaseProbe {

QList<QVariantList> rows(const QString &path, const QString &sql);
// First column of the first row; invalid when there is no row.
QVariant value(const QString &path, const QString &sql);
// Runs one statement; false (with a warning) when it fails.
bool exec(const QString &path, const QString &sql);

// Every row of every table (and the autoincrement counters), in row order:
// two dumps are equal exactly when nothing was written in between.
QString dump(const QString &path);

// The CREATE text SQLite keeps for a table, index or trigger.
QString storedSchema(const QString &path, const QString &name);
// How SQLite keeps a CREATE statement: without "IF NOT EXISTS", the blanks
// around it and the final semicolon.
QString asStored(const QString &createStatement);

} // namespace DatabaseProbe
