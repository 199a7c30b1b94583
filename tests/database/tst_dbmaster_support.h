#pragma once

#include "Constants.h"
#include "DBMaster.h"
#include "DatabaseProbe.h"
#include "LogRecord.h"
#include "Platform.h"
#include "TestSupport.h"

#include <QMap>

// What the master tests share: a fresh "MASTER.DB" per test, a picture of
// every table's rows.
namespace MasterTest {

inline const QString FIRST_PRINTER = QStringLiteral("Counter Thermal 80mm");
inline const QString OTHER_PRINTER = QStringLiteral("Office Laser");

// Opens "MASTER.DB" in a new data folder; with withTables the start-up
// creates its tables and seeds.
inline QString openFreshMaster(bool withTables = true)
{
    const QString path = TestSupport::freshDataDirectory() + QLatin1Char('/') + Constants::MASTER_DB;
    if (!DBMaster::openMasterDatabase(path))
        qFatal("cannot open %s", qPrintable(path));
    if (withTables && !DBMaster::instance()->createMasterTables())
        qFatal("cannot create the master tables in %s", qPrintable(path));
    return path;
}

inline QStringList tableNames(const QString &path)
{
    QStringList names;
    for (const QVariantList &row : DatabaseProbe::rows(
             path, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name != 'sqlite_sequence' "
                                  "ORDER BY name")))
        names << row.value(0).toString();
    return names;
}

// Every row of every table, in rowid order.
inline QMap<QString, QList<QVariantList>> snapshot(const QString &path)
{
    QMap<QString, QList<QVariantList>> all;
    for (const QString &table : tableNames(path))
        all[table] = DatabaseProbe::rows(path, QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table));
    return all;
}

inline qint64 rowCount(const QString &path, const QString &table)
{
    return DatabaseProbe::value(path, QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toLongLong();
}

} // namespace MasterTest
