/*
 * Builds test data through the program's own database classes and checks the result through
 * DatabaseProbe. A test first opens a fresh or existing company file with open(), which also lays
 * down the year schema. It then makes ledgers, items and stock lots, each read back after
 * insertion so the caller holds the stored row with its ID. runningBalanceErrors() then rereads
 * the committed file and recomputes every ledger balance and stock balance from the transaction
 * rows, returning one text line per mismatch.
 */
#include "Fixtures.h"

#include "DBAccountTransaction.h"
#include "DBHSN.h"
#include "DBLedger.h"
#include "DBManager.h"
#include "DBMisc.h"
#include "DBProducts.h"
#include "DBStockTransaction.h"
#include "DatabaseProbe.h"
#include "Money.h"
#include "TestSupport.h"
#include "YearSchema.h"

#include <QFileInfo>

namespace Fixtures {

namespace {

void open(const QString &path)
{
    // Closes whatever file is open first, so each test starts on one connection to the file it
    // names.
    DBManager::closeDatabase();
    if (!DBManager::openDatabase(QFileInfo(path).fileName(), path))
        qFatal("cannot open %s", qPrintable(path));
    // A reopened file goes through the same three steps, so they run on a schema that already
    // exists.
    YearSchema::createTables();
    YearSchema::createDefaultRows();
    YearSchema::createAuditTrail();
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
    DBStockTransaction::instance()->createAuditTrailTable();
}

LedgerDelegate makeLedger(const QString &name, const QString &groupName, const QString &openingDebit,
                          const QString &openingCredit)
{
    DBLedger *db = DBLedger::instance();
    LedgerDelegate ledger;
    ledger.LEDGER_NAME = name;
    // The group is looked up by name. Whatever groupIdByName() gives for an unknown name is stored
    // as it is.
    ledger.GROUP_ID = db->groupIdByName(groupName);
    ledger.BALANCING_METHOD = QStringLiteral("On Account");
    ledger.OPENING_DEBIT = openingDebit;
    ledger.OPENING_CREDIT = openingCredit;
    ledger.STATE_ID = 1;
    ledger.DEFAULT_LEDGER = QStringLiteral("NO");
    // An empty LedgerDelegate tells the caller that the insert failed.
    if (!db->insertLedger(ledger))
        return LedgerDelegate();
    // Read back by the largest ID with this name, so with duplicate names the newest ledger is
    // returned.
    return db->ledgerById(DBManager::maxIdWhere(Table::LEDGERS, Column::LEDGER_NAME, name));
}

namespace {

// Looks the name up, inserts it only when the lookup gives -1, and looks it up again. The insert's
// result is ignored, so a failed insert still returns -1.
qint64 ensure(qint64 (DBMisc::*idByName)(const QString &), bool (DBMisc::*insert)(const QString &),
              const QString &name)
{
    DBMisc *misc = DBMisc::instance();
    if ((misc->*idByName)(name) == -1)
        (misc->*insert)(name);
    return (misc->*idByName)(name);
}

qint64 ensureHsn(const QString &code, const QString &igst)
{
    DBHSN *hsn = DBHSN::instance();
    if (hsn->hsnCodesByCodeAndRate(code, igst).isEmpty()) {
        // CGST and SGST each get half the IGST: an IGST of 18 stores 9 and 9.
        const QString half = Money::toStored(Money::parse(igst) / 2);
        hsn->insertHsnCode(code, QStringLiteral("Goods ") + code, half, half, igst, 1, QStringLiteral("NOS"),
                           QStringLiteral("0"));
    }
    return hsn->hsnCodesByCodeAndRate(code, igst).value(0).ID;
}

} // namespace

ItemFixture makeItem(const ItemFields &fields)
{
    ItemFixture made;
    made.companyId = ensure(&DBMisc::companyIdByName, &DBMisc::insertCompany, fields.company);
    made.unitId = ensure(&DBMisc::unitIdByName, &DBMisc::insertUnit, fields.unit);
    made.categoryId = ensure(&DBMisc::categoryIdByName, &DBMisc::insertCategory, fields.category);
    made.rackId = ensure(&DBMisc::rackIdByName, &DBMisc::insertRack, fields.rack);
    made.hsnId = ensureHsn(fields.hsnCode, fields.igst);

    ItemDelegate item;
    item.ITEM_NAME = fields.name;
    item.COMPANY_ID = made.companyId;
    item.UNIT_ID = made.unitId;
    item.HSN_ID = made.hsnId;
    item.CATEGORY_ID = made.categoryId;
    item.RACK_NO_ID = made.rackId;
    item.MRP = fields.mrp;
    item.PURCHASE_RATE = fields.purchaseRate;
    item.SALE_RATE = fields.saleRate;
    item.STATUS = fields.active;
    DBProducts *products = DBProducts::instance();
    if (!products->insertItem(item))
        qFatal("cannot make the item %s", qPrintable(fields.name));
    // The item just inserted is taken to be the one with the largest ID.
    const qint64 itemId = products->maxItemId();

    ItemStockDelegate lot;
    lot.ITEM_ID = itemId;
    lot.MRP = fields.mrp;
    lot.PURCHASE_RATE = fields.purchaseRate;
    lot.SALE_RATE = fields.saleRate;
    lot.OPENING_STOCK = fields.openingStock;
    lot.BATCH_NO = fields.batchNo;
    lot.BARCODE = fields.barcode;
    // Every fixture lot buys with tax exclusive and sells with tax inclusive.
    lot.PUR_TAX_TYPE = TaxMode::EXCLUSIVE;
    lot.SALE_TAX_TYPE = TaxMode::INCLUSIVE;
    made.stock = makeStockLot(lot);
    // The item is read back after its lot exists, so made.item holds the stored row.
    made.item = products->itemById(itemId);
    return made;
}

qint64 giveItemUnit(qint64 itemId, const QString &unitName)
{
    ItemDelegate item = DBProducts::instance()->itemById(itemId);
    item.UNIT_ID = ensure(&DBMisc::unitIdByName, &DBMisc::insertUnit, unitName);
    // -1 when no item has that ID, when the unit cannot be found or made, or when the update
    // fails.
    if (item.ID != itemId || item.UNIT_ID <= 0 || !DBProducts::instance()->updateItem(item))
        return -1;
    return item.UNIT_ID;
}

ItemStockDelegate makeStockLot(ItemStockDelegate lot)
{
    // A lot given no balance starts at its opening stock, which is the state of a lot with no
    // movement yet.
    if (lot.BALANCE_STOCK.isEmpty())
        lot.BALANCE_STOCK = lot.OPENING_STOCK;
    DBProducts *products = DBProducts::instance();
    if (!products->insertItemStock(lot))
        qFatal("cannot make a stock lot for item %lld", lot.ITEM_ID);
    return products->itemStockById(products->maxItemStockId());
}

TransactionItemDelegate itemLine(const ItemFixture &item, const QString &quantity, const QString &amount,
                                 qint64 stockId)
{
    // With no stock ID given, the item's own first lot supplies the rates, MRP and current
    // balance.
    const ItemStockDelegate lot = DBProducts::instance()->itemStockById(stockId > 0 ? stockId : item.stock.ID);
    return TransactionItemDelegate(item.item.ITEM_NAME, item.item.ID, lot.BALANCE_STOCK, lot.MRP, item.item.UNIT_NAME,
                                   quantity, QStringLiteral("0"), lot.PURCHASE_RATE, lot.SALE_RATE,
                                   QStringLiteral("0"), QStringLiteral("0"), item.item.IGST, amount, item.item.CGST,
                                   item.item.SGST, lot.ID, lot.PUR_TAX_TYPE, QStringLiteral("0"), QStringLiteral("0"));
}

namespace {

void checkLedgers(const QString &path, QStringList *errors)
{
    const QList<QVariantList> ledgers =
        DatabaseProbe::rows(path, QStringLiteral("SELECT ID, OPENING_DEBIT, OPENING_CREDIT, DEBIT, CREDIT FROM LEDGERS"));
    for (const QVariantList &ledger : ledgers) {
        const qint64 id = ledger.value(0).toLongLong();
        // The running balance starts from the ledger's opening net in paise: opening debit 100.00
        // with credit 0.00 gives 10000.
        qint64 running = Money::parsePaise(ledger.value(1).toString()) - Money::parsePaise(ledger.value(2).toString());
        qint64 moved = 0;
        const QList<QVariantList> rows = DatabaseProbe::rows(
            path, QStringLiteral("SELECT ID, AMOUNT, BALANCE_AMOUNT, TRANSACTION_TYPE FROM ACCOUNT_TRANSACTIONS WHERE "
                                 "LEDGER_ID = %1 ORDER BY TIMESTAMP, ID")
                      .arg(id));
        for (const QVariantList &row : rows) {
            const qint64 amount = Money::parsePaise(row.value(1).toString());
            // An opening row states the balance the ledger starts from; it
            // moves nothing itself.
            const bool opening = row.value(3).toString() == RowKind::OPENING;
            // An opening row adds nothing, so its stored balance must equal the opening net. A
            // later sale of 50.00 must show 150.00.
            running += opening ? 0 : amount;
            moved += opening ? 0 : amount;
            // The stored text is compared with the paise value formatted back, so a balance stored
            // in another format is reported even when it is numerically equal.
            if (row.value(2).toString() != Money::fromPaise(running))
                *errors << QStringLiteral("account row %1 of ledger %2: balance %3, expected %4")
                               .arg(row.value(0).toString())
                               .arg(id)
                               .arg(row.value(2).toString(), Money::fromPaise(running));
        }
        // DEBIT - CREDIT must equal the sum of the non-opening amounts. The line reports both
        // values in paise, for example 5000 for 50.00.
        const qint64 totals = Money::parsePaise(ledger.value(3).toString()) - Money::parsePaise(ledger.value(4).toString());
        if (totals != moved)
            *errors << QStringLiteral("ledger %1: DEBIT - CREDIT %2, rows %3").arg(id).arg(totals).arg(moved);
    }
}

void checkStock(const QString &path, const QString &owner, const QString &balanceColumn, QStringList *errors)
{
    // ITEM_ID sums the opening and balance of all lots of each item, while STOCK_ID takes each lot
    // alone. Both are cast to integers.
    const QString openings = owner == QLatin1String("ITEM_ID")
                                 ? QStringLiteral("SELECT ITEM_ID, SUM(CAST(OPENING_STOCK AS INTEGER)), "
                                                  "SUM(CAST(BALANCE_STOCK AS INTEGER)) FROM ITEMS_STOCK GROUP BY ITEM_ID")
                                 : QStringLiteral("SELECT ID, CAST(OPENING_STOCK AS INTEGER), CAST(BALANCE_STOCK AS "
                                                  "INTEGER) FROM ITEMS_STOCK");
    for (const QVariantList &opening : DatabaseProbe::rows(path, openings)) {
        const qint64 id = opening.value(0).toLongLong();
        qint64 running = opening.value(1).toLongLong();
        const QList<QVariantList> rows = DatabaseProbe::rows(
            path, QStringLiteral("SELECT ID, STOCK_COUNT, %1 FROM STOCK_TRANSACTIONS WHERE %2 = %3 ORDER BY TIMESTAMP, ID")
                      .arg(balanceColumn, owner)
                      .arg(id));
        for (const QVariantList &row : rows) {
            running += row.value(1).toLongLong();
            // Compared as text with the integer, so a stored "12.0" does not match 12.
            if (row.value(2).toString() != QString::number(running))
                *errors << QStringLiteral("stock row %1, %2: %3, expected %4")
                               .arg(row.value(0).toString(), balanceColumn, row.value(2).toString())
                               .arg(running);
        }
        // The stored balance must equal the running stock after the last row. With an opening of
        // 10 and rows of +5 and -3, rows show 15 and 12 and the lot must hold 12.
        if (opening.value(2).toLongLong() != running)
            *errors << QStringLiteral("%1 %2: stored balance %3, rows give %4")
                           .arg(owner)
                           .arg(id)
                           .arg(opening.value(2).toLongLong())
                           .arg(running);
    }
}

} // namespace

QStringList runningBalanceErrors(const QString &path)
{
    QStringList errors;
    // Ledger lines come first, then the per-item stock lines, then the per-lot stock lines.
    checkLedgers(path, &errors);
    checkStock(path, QStringLiteral("ITEM_ID"), QStringLiteral("BALANCE_STOCK"), &errors);
    checkStock(path, QStringLiteral("STOCK_ID"), QStringLiteral("STOCK_SPECIFIC_BALANCE_STOCK"), &errors);
    return errors;
}

} // namespace Fixtures
