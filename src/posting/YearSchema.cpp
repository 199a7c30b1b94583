#include "YearSchema.h"

#include "DBAccountTransaction.h"
#include "DBHSN.h"
#include "DBLedger.h"
#include "DBMisc.h"
#include "DBProducts.h"
#include "DBStockTransaction.h"

namespace YearSchema {

void createTables()
{
    DBMisc *misc = DBMisc::instance();
    misc->createGstTypesTable();
    misc->createCompaniesTable();
    misc->createCategoriesTable();
    misc->createRackNumbersTable();
    misc->createUnitsTable();
    DBHSN::instance()->createTable();
    DBProducts::instance()->createItemsTable();
    DBProducts::instance()->createItemStockTable();
    DBLedger::instance()->createLedgerGroupsTable();
    DBLedger::instance()->createTable();
    misc->seedUnits();
    misc->seedGstTypes();
    DBStockTransaction::instance()->createTable();
    DBAccountTransaction::instance()->createTable();
    misc->createCustomersTable();
}

void createDefaultRows()
{
    DBLedger::instance()->createDefaultLedgers();
    DBHSN::instance()->createDefaultHsnCode();
    DBMisc::instance()->createDefaultCategory();
    DBMisc::instance()->createDefaultRack();
    DBAccountTransaction::instance()->createOpeningEntry();
}

void createAuditTrail()
{
    DBStockTransaction *stock = DBStockTransaction::instance();
    DBAccountTransaction *account = DBAccountTransaction::instance();
    stock->createAuditTrailTable();
    stock->createUpdateAuditTrigger();
    stock->createInsertAuditTrigger();
    account->createInsertAuditTrigger();
    account->createUpdateAuditTrigger();
    DBProducts::instance()->createInsertAuditTrigger();
    DBProducts::instance()->createUpdateAuditTrigger();
    DBLedger::instance()->createUpdateAuditTrigger();
    DBLedger::instance()->createInsertAuditTrigger();
}

} // namespace YearSchema
