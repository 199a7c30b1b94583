#pragma once

#include <QStringList>

// The schema of a year file, in the order a year file is made: the tables
// (with the seed units and GST types), then the default rows of a first year,
// then the audit trail and its triggers (after any carry-forward, so copied
// rows leave no audit rows). Each step adds only what is missing and is
// false at the first statement that failed.
namespace YearSchema {

bool createTables();
bool createDefaultRows();
bool createAuditTrail();

// Every table a year file holds.
QStringList tableNames();
// Those the open year file lacks (all of them when none is open).
QStringList missingTables();

} // namespace YearSchema
