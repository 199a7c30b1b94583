#pragma once

// The schema of a year file, in the order a year file is made: the tables
// (with the seed units and GST types), then the default rows of a first year,
// then the audit trail and its triggers (after any carry-forward, so copied
// rows leave no audit rows). Each step adds only what is missing.
namespace YearSchema {

void createTables();
void createDefaultRows();
void createAuditTrail();

} // namespace YearSchema
