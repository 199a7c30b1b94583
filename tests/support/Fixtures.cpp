#include "Fixtures.h"

#include "DBHSN.h"
#include "DBLedger.h"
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
    DBHSN::instance()->createTable();
    DBLedger::instance()->createLedgerGroupsTable();
    DBLedger::instance()->createTable();
    misc->seedUnits();
    misc->seedGstTypes();
    misc->createCustomersTable();
}

void createDefaultRows()
{
    DBLedger::instance()->createDefaultLedgers();
    DBHSN::instance()->createDefaultHsnCode();
    DBMisc::instance()->createDefaultCategory();
    DBMisc::instance()->createDefaultRack();
}

void createAuditTriggers()
{
    createAuditTrailTable();
    DBLedger::instance()->createUpdateAuditTrigger();
    DBLedger::instance()->createInsertAuditTrigger();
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

LedgerDelegate makeLedger(const QString &name, const QString &groupName, const QString &openingDebit,
                          const QString &openingCredit)
{
    DBLedger *db = DBLedger::instance();
    LedgerDelegate ledger;
    ledger.LEDGER_NAME = name;
    ledger.GROUP_ID = db->groupIdByName(groupName);
    ledger.BALANCING_METHOD = QStringLiteral("On Account");
    ledger.OPENING_DEBIT = openingDebit;
    ledger.OPENING_CREDIT = openingCredit;
    ledger.STATE_ID = 1;
    ledger.DEFAULT_LEDGER = QStringLiteral("NO");
    if (!db->insertLedger(ledger))
        return LedgerDelegate();
    return db->ledgerById(DBManager::maxIdWhere(Table::LEDGERS, Column::LEDGER_NAME, name));
}

} // namespace Fixtures
