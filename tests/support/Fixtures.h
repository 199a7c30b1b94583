#pragma once

#include "Constants.h"
#include "ItemRecords.h"
#include "LedgerDelegate.h"
#include "TransactionItemDelegate.h"

#include <QString>
#include <QStringList>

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

// What makeItem builds; masters that do not exist yet are made.
struct ItemFields
{
    QString name = QStringLiteral("SOAP");
    QString company = QStringLiteral("HUL");
    QString unit = QStringLiteral("PCS");
    QString category = QStringLiteral("TOILETRIES");
    QString rack = QStringLiteral("A1");
    QString hsnCode = QStringLiteral("3401");
    // CGST and SGST are half of it.
    QString igst = QStringLiteral("18");
    QString mrp = QStringLiteral("50.00");
    QString purchaseRate = QStringLiteral("40.00");
    QString saleRate = QStringLiteral("45.00");
    bool active = true;
    // The one stock lot: opening and balance.
    QString openingStock = QStringLiteral("10");
    QString batchNo = QStringLiteral("00001");
    QString barcode;
};

struct ItemFixture
{
    ItemDelegate item;       // as itemById reads it
    ItemStockDelegate stock; // as itemStockById reads it
    qint64 companyId = -1;
    qint64 unitId = -1;
    qint64 categoryId = -1;
    qint64 rackId = -1;
    qint64 hsnId = -1;
};

// An item with its company, unit, category, rack, HSN code and one stock lot
// on the open company database.
ItemFixture makeItem(const ItemFields &fields = ItemFields());

// Gives the stored item the unit of this name, stored first when there is
// none, as the item master does; the unit's ID, -1 when either write failed.
qint64 giveItemUnit(qint64 itemId, const QString &unitName);

// Inserts a stock lot (an empty BALANCE_STOCK takes OPENING_STOCK) and
// returns it as itemStockById reads it.
ItemStockDelegate makeStockLot(ItemStockDelegate lot);

// A document line as the entry screens build it: the item's fixture lot
// unless another lot is named, its unit, the lot's rates and the given
// quantity and amount; no free quantity, no discounts.
TransactionItemDelegate itemLine(const ItemFixture &item, const QString &quantity, const QString &amount,
                                 qint64 stockId = 0);

// Every running balance of the open year file checked against the rows, in
// (TIMESTAMP, ID) order: each account row's balance is the one before it
// plus its amount (an "Opening" row carries the balance before it, the
// ledger's opening when it comes first), each stock row's item
// and lot balances likewise from the lots' opening stock; every ledger's
// DEBIT - CREDIT is the sum of its rows other than the opening, every lot's
// stored balance its last running balance. Empty when all hold.
QStringList runningBalanceErrors(const QString &path);

} // namespace Fixtures
