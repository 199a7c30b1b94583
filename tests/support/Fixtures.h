#pragma once

#include "Constants.h"
#include "LedgerDelegate.h"

#include <QString>

// Small fixture masters on a real company database file.
namespace Fixtures {

// A new year file in a fresh data folder, opened as a year without a
// predecessor is: its tables, default rows, the audit trail and the triggers.
// Returns the file's path.
QString openFreshCompanyDatabase(const QString &fileName = QStringLiteral("01042024-31032025.DB"));

// Opens an existing year file again the same way (tables, missing default
// rows, triggers), as the next start of the program would.
void reopenCompanyDatabase(const QString &path);

// The audit trail table the triggers write into, as the year files hold it.
void createAuditTrailTable();

// A ledger of the ledger form's kind (DEFAULT_LEDGER "NO", state 1) in the
// named group, as read back from the database (ID -1 when it failed).
LedgerDelegate makeLedger(const QString &name, const QString &groupName = LedgerGroupName::SUNDRY_DEBTORS,
                          const QString &openingDebit = QStringLiteral("0.00"),
                          const QString &openingCredit = QStringLiteral("0.00"));

} // namespace Fixtures
