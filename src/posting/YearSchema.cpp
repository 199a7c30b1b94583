/*
 * Builds and checks the tables of a year file by calling each table owner's create, seed and
 * trigger methods in one && chain per step, so a step runs in written order and stops at the first
 * call that returns false. createTables makes the master and transaction tables, createDefaultRows
 * fills in the default masters and the cash opening row, and createAuditTrail adds the audit table
 * and the triggers on stock, account, product and ledger rows. missingTables checks each name from
 * tableNames against DBManager::tableExists.
 */
#include "YearSchema.h"

#include "Constants.h"
#include "DBAccountTransaction.h"
#include "DBHSN.h"
#include "DBLedger.h"
#include "DBMisc.h"
#include "DBProducts.h"
#include "DBStockTransaction.h"

namespace YearSchema {

bool createTables()
{
    DBMisc *misc = DBMisc::instance();
    // seedUnits and seedGstTypes run only after the units and GST types tables were made earlier
    // in this chain; a failed create stops the chain before any seed is tried.
    return misc->createGstTypesTable() && misc->createCompaniesTable() && misc->createCategoriesTable()
           && misc->createRackNumbersTable() && misc->createUnitsTable() && DBHSN::instance()->createTable()
           && DBProducts::instance()->createItemsTable() && DBProducts::instance()->createItemStockTable()
           && DBLedger::instance()->createLedgerGroupsTable() && DBLedger::instance()->createTable()
           && misc->seedUnits() && misc->seedGstTypes() && DBStockTransaction::instance()->createTable()
           && DBAccountTransaction::instance()->createTable() && misc->createCustomersTable();
}

// The cash ledger's opening row is written only when the ledger has no row
// yet; a ledger that has one is no failure.
bool createDefaultRows()
{
    // The opening entry's check uses ledger ID 1 as the cash ledger.
    const qint64 cashLedger = 1;
    DBAccountTransaction *accounts = DBAccountTransaction::instance();
    // countByLedger is read only after every default has been made; when it reports
    // MasterUse::Used, createOpeningEntry is skipped and the step still returns true.
    return DBLedger::instance()->createDefaultLedgers() && DBHSN::instance()->createDefaultHsnCode()
           && DBMisc::instance()->createDefaultCategory() && DBMisc::instance()->createDefaultRack()
           && (accounts->countByLedger(cashLedger) == MasterUse::Used || accounts->createOpeningEntry());
}

bool createAuditTrail()
{
    DBStockTransaction *stock = DBStockTransaction::instance();
    DBAccountTransaction *account = DBAccountTransaction::instance();
    // The audit table is made before any of the triggers, and the chain stops at the first trigger
    // that fails.
    return stock->createAuditTrailTable() && stock->createUpdateAuditTrigger() && stock->createInsertAuditTrigger()
           && account->createInsertAuditTrigger() && account->createUpdateAuditTrigger()
           && DBProducts::instance()->createInsertAuditTrigger() && DBProducts::instance()->createUpdateAuditTrigger()
           && DBLedger::instance()->createUpdateAuditTrigger() && DBLedger::instance()->createInsertAuditTrigger();
}

QStringList tableNames()
{
    // Fourteen names; the audit table is named by a literal rather than a Table constant.
    return {Table::GST_TYPES,          Table::COMPANIES,          Table::CATEGORIES,
            Table::RACK_NUMBERS,       Table::UNITS,              Table::HSN_CODES,
            Table::ITEMS,              Table::ITEMS_STOCK,        Table::LEDGER_GROUPS,
            Table::LEDGERS,            Table::STOCK_TRANSACTIONS, Table::ACCOUNT_TRANSACTIONS,
            Table::CUSTOMERS_DETAILS,  QStringLiteral("AUDIT_TRAIL_TABLE")};
}

QStringList missingTables()
{
    // Missing names keep the order of tableNames.
    QStringList missing;
    for (const QString &table : tableNames()) {
        if (!DBManager::tableExists(table))
            missing << table;
    }
    return missing;
}

} // namespace YearSchema
