/*
 * Deletes a master row and every item that points at it as one database transaction, so a failure
 * part way leaves both tables as they were.
 */
#include "MasterDeletion.h"

#include "Constants.h"
#include "DBManager.h"
#include "DBProducts.h"
#include "TransactionGuard.h"

namespace MasterDeletion {

bool deleteWithItems(const QString &table, const QString &itemColumn, qint64 id)
{
    // An early return below leaves the guard uncommitted, so nothing deleted before the failure is
    // kept.
    TransactionGuard guard;
    if (!guard.isActive())
        return false;
    // Items go first, before the master row they refer to.
    if (!DBProducts::instance()->deleteItemsWhere(itemColumn, id))
        return false;
    if (!DBManager::deleteWhere(table, {Column::ID, id}))
        return false;
    return guard.commit();
}

} // namespace MasterDeletion
