#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// The tables of "MASTER.DB" and their seed rows. The creation texts are kept
// exactly as earlier files hold them in sqlite_master, blanks included.
namespace MasterSchema {

QString statesTable();
QString businessTypesTable();
QString companyInformationTable();
QString dealerInformationTable();
QString userInformationTable();
QString hotkeyTable();
QString printerSettingsTable();
QString printFormatSettingsTable();

// Seed rows in insertion order, so that a new file numbers them from 1.
// Two state names end in a tab character, as the first files stored them.
QList<QPair<QString, int>> states();
QStringList businessTypes();
QStringList hotkeyNames();

// "INSERT INTO T (A, B) VALUES (?, ?), (?, ?)" for rows rows; empty when a
// name is not plain or there is no row.
QString multiRowInsert(const QString &table, const QStringList &columns, int rows);

// The printer slot written at start, and its paper size.
inline constexpr int DEFAULT_PRINTER_ID = 0;
inline const QString DEFAULT_PAPER_SIZE = QStringLiteral("A4 (210 x 297 mm)");
// The bill format of a kind that has none stored.
inline const QString DEFAULT_PRINT_FORMAT = QStringLiteral("Default");
inline const QString DEFAULT_USER_NAME = QStringLiteral("User1");

} // namespace MasterSchema
