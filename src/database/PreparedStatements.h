#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>

// The statements the postings run for every line, compiled once and kept:
// SQLite compiles the audit triggers into each insert and update, which
// costs more than running them. A statement whose connection has since been
// closed is prepared again on the current one, and one that returns rows is
// prepared again once the file's schema has changed. Kept statements name
// the columns they read. GUI thread only, as every connection.
namespace PreparedStatements {

// Runs sql on db with values bound by position. *query is the kept query
// that ran; on failure its lastError() tells why.
bool run(const QSqlDatabase &db, const QString &sql, const QVariantList &values, QSqlQuery **query);

// "INSERT INTO T (A, B) VALUES (?, ?)"; empty when a name is not plain.
QString insertStatement(const QString &table, const QStringList &columns);

} // namespace PreparedStatements
