#include "Fixtures.h"

#include "DBManager.h"
#include "DBMisc.h"
#include "TestSupport.h"

#include <QFileInfo>

namespace Fixtures {

namespace {

void createSchema()
{
    DBMisc *misc = DBMisc::instance();
    misc->createGstTypesTable();
    misc->createCompaniesTable();
    misc->createCategoriesTable();
    misc->createRackNumbersTable();
    misc->createUnitsTable();
    misc->seedUnits();
    misc->seedGstTypes();
    misc->createCustomersTable();
}

void createDefaultRows()
{
    DBMisc::instance()->createDefaultCategory();
    DBMisc::instance()->createDefaultRack();
}

void createAuditTriggers()
{
    createAuditTrailTable();
}

void open(const QString &path)
{
    DBManager::closeDatabase();
    if (!DBManager::openDatabase(QFileInfo(path).fileName(), path))
        qFatal("cannot open %s", qPrintable(path));
    createSchema();
    createDefaultRows();
    createAuditTriggers();
}

} // namespace

QString openFreshCompanyDatabase(const QString &fileName)
{
    const QString path = TestSupport::freshDataDirectory() + QLatin1Char('/') + fileName;
    open(path);
    return path;
}

void reopenCompanyDatabase(const QString &path)
{
    open(path);
}

void createAuditTrailTable()
{
    DBManager::executeQuery(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS AUDIT_TRAIL_TABLE (AUDIT_ID INTEGER PRIMARY KEY AUTOINCREMENT,ACTION TEXT NOT "
        "NULL,TIMESTAMP DATETIME DEFAULT CURRENT_TIMESTAMP, TABLE_NAME TEXT DEFAULT NULL,RECORD_ID INTEGER,OLD_DATA "
        "TEXT,NEW_DATA TEXT,USER_ID INTEGER);"));
}

} // namespace Fixtures
