#pragma once

#include <QString>
#include <QtGlobal>

// Deleting a master row together with the items that refer to it.
namespace MasterDeletion {

// Removes the items whose itemColumn holds id (with their stock lots) and
// then the row of table with that ID, in one database transaction: all of
// it or, on any failure, nothing.
bool deleteWithItems(const QString &table, const QString &itemColumn, qint64 id);

} // namespace MasterDeletion
