#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// What the year-file and backup tests share: whole-file dumps to compare
// databases row by row, and hand-made zip archives.
namespace YearFileSupport {

// Every row of every table (sqlite_sequence included), table by table in
// name order, rows in rowid order; one text line per row.
QStringList dump(const QString &databasePath);
// The rows of one table as text lines, in rowid order.
QStringList tableRows(const QString &databasePath, const QString &table, const QString &columns = QStringLiteral("*"));

QString sha256Hex(const QByteArray &data);

// Writes a zip archive with these entries (name, content) in order, each
// deflated and encrypted with password (none when empty).
bool writeZip(const QString &archivePath, const QList<QPair<QString, QByteArray>> &entries,
              const QByteArray &password);

// Runs a program and returns its standard output; *exitCode gets its exit
// code (-1 when it did not start).
QByteArray run(const QString &program, const QStringList &arguments, int *exitCode);

} // namespace YearFileSupport
