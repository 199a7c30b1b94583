#pragma once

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

} // namespace Fixtures
