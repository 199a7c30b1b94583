/*
 * Builds and fills the year file that the posting benchmarks measure. The expected order is: open
 * the file, which also applies any journal mode set before, then createYearSchema, then
 * makeMasters for items, lots and ledgers, then fillYear to post documents through Transaction.
 * The Year it returns carries the IDs that line and the posting helpers index into. addLots,
 * addUnmovedLot and addHistory reshape the stock tables directly and run inside the caller's
 * transaction.
 */
#include "PostingYear.h"

#include "Constants.h"
#include "DBAccountTransaction.h"
#include "DBHSN.h"
#include "DBLedger.h"
#include "DBManager.h"
#include "DBMisc.h"
#include "DBProducts.h"
#include "DBStockTransaction.h"
#include "Money.h"
#include "Transaction.h"
#include "TransactionGuard.h"
#include "YearSchema.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>

namespace PostingYear {

qint64 yearStart()
{
    // The time is built in local time, so its millisecond value depends on the machine's time
    // zone.
    return QDateTime(QDate(2024, 4, 1), QTime(9, 0), Qt::LocalTime).toMSecsSinceEpoch();
}

namespace {
// This value is shared by setJournalMode and open. While it is empty, open leaves the journal mode
// as the program sets it.
QString g_journalMode;
}

void setJournalMode(const QString &mode)
{
    g_journalMode = mode;
}

QString journalMode()
{
    return g_journalMode;
}

// The connection is named after the file name alone. Because the journal mode is applied here
// after each open, setJournalMode must be called before open to take effect.
void open(const QString &path)
{
    DBManager::closeDatabase();
    if (!DBManager::openDatabase(QFileInfo(path).fileName(), path))
        qFatal("cannot open %s", qPrintable(path));
    if (!g_journalMode.isEmpty())
        DBManager::executeQuery(QStringLiteral("PRAGMA journal_mode=%1").arg(g_journalMode));
}

void createYearSchema()
{
    YearSchema::createTables();
    YearSchema::createDefaultRows();
    YearSchema::createAuditTrail();
}

namespace {

// Inserts the ledger and then reads it back through the highest ID with that name, so when a name
// repeats, the newest ledger is returned.
LedgerDelegate makeLedger(const QString &name, const QString &group)
{
    LedgerDelegate ledger;
    ledger.LEDGER_NAME = name;
    ledger.GROUP_ID = DBLedger::instance()->groupIdByName(group);
    ledger.BALANCING_METHOD = QStringLiteral("Bill by Bill");
    ledger.OPENING_CREDIT = QStringLiteral("0.00");
    ledger.OPENING_DEBIT = QStringLiteral("0.00");
    ledger.STATE_ID = 1;
    ledger.DEFAULT_LEDGER = QStringLiteral("NO");
    DBLedger::instance()->insertLedger(ledger);
    return DBLedger::instance()->ledgerById(DBManager::maxIdWhere(Table::LEDGERS, Column::LEDGER_NAME, name));
}

} // namespace

// Everything is written under one TransactionGuard, and a failed commit is fatal, so a half-made
// set of masters is never used. Item IDs and lot IDs are read as the current maximum right after
// each insert, which keeps year.itemIds[k] and year.lotIds[k] paired with ITEM k.
Year makeMasters()
{
    Year year;
    TransactionGuard guard;
    DBMisc *misc = DBMisc::instance();
    misc->insertCompany(QStringLiteral("HUL"));
    misc->insertCategory(QStringLiteral("GROCERY"));
    misc->insertRack(QStringLiteral("A1"));
    DBHSN::instance()->insertHsnCode(QStringLiteral("3401"), QStringLiteral("Soap"), QStringLiteral("9"),
                                     QStringLiteral("9"), QStringLiteral("18"), 1, QStringLiteral("NOS"),
                                     QStringLiteral("0"));
    year.unitName = QStringLiteral("PCS");
    // Takes the first HSN row that matches code 3401 at rate 18, which is the one inserted just
    // above.
    const qint64 hsn = DBHSN::instance()->hsnCodesByCodeAndRate(QStringLiteral("3401"), QStringLiteral("18")).value(0).ID;
    DBProducts *products = DBProducts::instance();
    for (int i = 0; i < ITEMS; ++i) {
        ItemDelegate item;
        item.ITEM_NAME = QStringLiteral("ITEM %1").arg(i);
        item.COMPANY_ID = misc->companyIdByName(QStringLiteral("HUL"));
        item.UNIT_ID = misc->unitIdByName(year.unitName);
        item.HSN_ID = hsn;
        item.CATEGORY_ID = misc->categoryIdByName(QStringLiteral("GROCERY"));
        item.RACK_NO_ID = misc->rackIdByName(QStringLiteral("A1"));
        item.MRP = QStringLiteral("50.00");
        item.PURCHASE_RATE = QStringLiteral("40.00");
        item.SALE_RATE = QStringLiteral("45.00");
        item.STATUS = true;
        products->insertItem(item);
        ItemStockDelegate lot;
        lot.ITEM_ID = products->maxItemId();
        lot.MRP = item.MRP;
        lot.PURCHASE_RATE = item.PURCHASE_RATE;
        lot.SALE_RATE = item.SALE_RATE;
        lot.OPENING_STOCK = QStringLiteral("100000");
        lot.BALANCE_STOCK = lot.OPENING_STOCK;
        lot.BATCH_NO = QStringLiteral("00001");
        products->insertItemStock(lot);
        year.itemIds << lot.ITEM_ID;
        year.lotIds << products->maxItemStockId();
    }
    // Odd indexes become suppliers and even indexes become customers, so LEDGERS = 200 gives 100
    // of each. Names keep the index, for example CUSTOMER 0 and SUPPLIER 1.
    for (int i = 0; i < LEDGERS; ++i) {
        if (i % 2)
            year.suppliers << makeLedger(QStringLiteral("SUPPLIER %1").arg(i), LedgerGroupName::SUNDRY_CREDITORS);
        else
            year.customers << makeLedger(QStringLiteral("CUSTOMER %1").arg(i), LedgerGroupName::SUNDRY_DEBTORS);
    }
    if (!guard.commit())
        qFatal("cannot make the masters");
    return year;
}

// k is 0-based and indexes both itemIds and lotIds. The amount is 45 times the quantity, so 3
// pieces give "135"; the tax is 18 split 9 and 9.
TransactionItemDelegate line(const Year &year, int k, int quantity)
{
    return TransactionItemDelegate(QStringLiteral("ITEM %1").arg(k), year.itemIds[k], QString(),
                                   QStringLiteral("50.00"), year.unitName, QString::number(quantity),
                                   QStringLiteral("0"), QStringLiteral("40.00"), QStringLiteral("45.00"),
                                   QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("18"),
                                   QString::number(45 * quantity), QStringLiteral("9"), QStringLiteral("9"),
                                   year.lotIds[k], QString(), QStringLiteral("0"), QStringLiteral("0"));
}

QList<TransactionItemDelegate> lines(const Year &year, int count, std::mt19937 &random)
{
    QList<TransactionItemDelegate> result;
    // Each line draws an item from 0 to 499 and then a quantity from 1 to 5. Both draws come from
    // the shared engine, so the sequence depends on every earlier draw.
    std::uniform_int_distribution<int> pick(0, ITEMS - 1);
    std::uniform_int_distribution<int> quantity(1, 5);
    for (int i = 0; i < count; ++i) {
        const int k = pick(random);
        result << line(year, k, quantity(random));
    }
    return result;
}

// Sums the amounts as doubles and prints two decimals; lines of 135 and 90 give "225.00".
QString total(const QList<TransactionItemDelegate> &lines)
{
    double sum = 0;
    for (const TransactionItemDelegate &line : lines)
        sum += line.amount.toDouble();
    return QString::number(sum, 'f', 2);
}

bool sale(const Year &year, int number, qint64 timestamp, int lineCount, std::mt19937 &random)
{
    return sale(lines(year, lineCount, random), number, timestamp);
}

bool sale(const QList<TransactionItemDelegate> &items, int number, qint64 timestamp)
{
    const QString amount = total(items);
    // The tax is carried inside the amount, so the code takes amount * 18 / 118. For 225.00 that
    // is 34.322..., which Money::toPaise turns into paise before splitGst divides it into CGST and
    // SGST halves.
    const qint64 tax = Money::toPaise(amount.toDouble() * 18 / 118);
    const Money::GstSplit halves = Money::splitGst(tax);
    return Transaction::instance()->postRetailSale(items, amount, Money::fromPaise(tax), Money::fromPaise(halves.cgst),
                                                   Money::fromPaise(halves.sgst), QStringLiteral("RS-%1").arg(number),
                                                   -1, timestamp, QString(), TaxMode::INCLUSIVE).stored();
}

// 48,000 + 6,000 + 6,000 + 9,000 gives 69,000 documents.
YearSize YearSize::large()
{
    YearSize size;
    size.retailSales = 48000;
    size.wholeSales = 6000;
    size.purchases = 6000;
    size.vouchers = 9000;
    size.saleLines = 3;
    size.purchaseLines = 3;
    return size;
}

int YearSize::documents() const
{
    return retailSales + wholeSales + purchases + vouchers;
}

bool wholeSale(const Year &year, const LedgerDelegate &customer, int number, qint64 timestamp, int lineCount,
               std::mt19937 &random)
{
    const QList<TransactionItemDelegate> items = lines(year, lineCount, random);
    const QString amount = total(items);
    const qint64 tax = Money::toPaise(amount.toDouble() * 18 / 118);
    const Money::GstSplit halves = Money::splitGst(tax);
    return Transaction::instance()->postWholeSale(customer, items, amount, Money::fromPaise(tax),
                                                  Money::fromPaise(halves.cgst), Money::fromPaise(halves.sgst),
                                                  QStringLiteral("WS-%1").arg(number), QString(), timestamp,
                                                  TaxMode::INCLUSIVE).stored();
}

// By default 25,000 sales, 5,000 purchases and 2,000 vouchers in time order.
void fillYear(const Year &year, const YearSize &size)
{
    // A fixed seed makes the shuffle, the lines and the ledger picks identical on every run.
    std::mt19937 random(2024);
    QList<char> kinds;
    for (int i = 0; i < size.retailSales; ++i)
        kinds << 's';
    for (int i = 0; i < size.purchases; ++i)
        kinds << 'p';
    for (int i = 0; i < size.vouchers; ++i)
        kinds << 'v';
    // After the others, so that the default year's order stays as it was.
    for (int i = 0; i < size.wholeSales; ++i)
        kinds << 'w';
    std::shuffle(kinds.begin(), kinds.end(), random);
    // Spreads the documents evenly over 360 days. For the default 32,000 documents the step is
    // 31,104,000,000 / 32,000 = 972,000 ms, a little over 16 minutes.
    const qint64 step = qint64(360) * 24 * 3600 * 1000 / kinds.size();
    QHash<qint64, QString> lastPurchase;
    // The counters hold the retail sales, purchases, vouchers and wholesale bills in that order,
    // and each one numbers its own entries from 1.
    int counters[4] = {0, 0, 0, 0};
    Transaction *t = Transaction::instance();
    for (int i = 0; i < kinds.size(); ++i) {
        const qint64 when = yearStart() + i * step;
        bool ok = true;
        if (kinds[i] == 's') {
            ok = sale(year, ++counters[0], when, size.saleLines, random);
        } else if (kinds[i] == 'w') {
            // The raw engine output modulo the list size picks a ledger, and that call uses up a
            // draw too.
            const LedgerDelegate &customer = year.customers[random() % year.customers.size()];
            ok = wholeSale(year, customer, ++counters[3], when, size.saleLines, random);
        } else if (kinds[i] == 'p') {
            const LedgerDelegate &supplier = year.suppliers[random() % year.suppliers.size()];
            const QList<TransactionItemDelegate> items = lines(year, size.purchaseLines, random);
            const QString entry = QStringLiteral("P/E-%1").arg(++counters[1]);
            ok = t->postPurchase(supplier, items, entry, QStringLiteral("INV-%1").arg(i), when, QString(), total(items),
                                 TaxMode::EXCLUSIVE).stored();
            // Remembers each supplier's latest purchase entry so that a later payment voucher can
            // refer to it. A supplier with no purchase yet gets an empty string from the hash.
            lastPurchase.insert(supplier.ID, entry);
        } else {
            // Odd voucher counts become payments of 500 from ledger 1 to a supplier (PV). Even
            // counts become receipts of 300 from a customer into ledger 1 (RV).
            const bool payment = ++counters[2] % 2;
            const QString entry = QStringLiteral("%1-%2").arg(payment ? "PV" : "RV").arg(counters[2]);
            if (payment) {
                const LedgerDelegate &supplier = year.suppliers[random() % year.suppliers.size()];
                ok = t->postPaymentReceipt({DBLedger::instance()->ledgerById(1)}, {QStringLiteral("500")}, {supplier},
                                           {QStringLiteral("500")}, entry, when, true, lastPurchase.value(supplier.ID),
                                           QString());
            } else {
                const LedgerDelegate &customer = year.customers[random() % year.customers.size()];
                ok = t->postPaymentReceipt({customer}, {QStringLiteral("300")}, {DBLedger::instance()->ledgerById(1)},
                                           {QStringLiteral("300")}, entry, when, false, QString(), QString());
            }
        }
        // The index i in the message is the document's position in the shuffled order, not its
        // entry number.
        if (!ok)
            qFatal("posting %d of the year failed", i);
    }
}

// Lot counts are topped up to lotsPerItem. An item that already appears in the itemStocks listing
// starts at n = 1, so it gets one lot fewer. Item IDs are taken as 1 to items.
void addLots(int items, int lotsPerItem, std::mt19937 &random, const QString &purchaseTaxType)
{
    DBProducts *products = DBProducts::instance();
    std::uniform_int_distribution<int> stock(-5, 40);
    QSet<qint64> withLots;
    for (const ItemStockDelegate &lot : products->itemStocks(0, QString(), true))
        withLots.insert(lot.ITEM_ID);
    for (qint64 itemId = 1; itemId <= items; ++itemId) {
        for (int n = withLots.contains(itemId) ? 1 : 0; n < lotsPerItem; ++n) {
            ItemStockDelegate lot;
            lot.ITEM_ID = itemId;
            lot.MRP = QStringLiteral("50.00");
            lot.PURCHASE_RATE = QStringLiteral("40.00");
            lot.SALE_RATE = QStringLiteral("45.00");
            // Draws from -5 to 40 are clamped at 0, so 6 of the 46 equally likely outcomes give a
            // sold-out lot.
            lot.OPENING_STOCK = QString::number(std::max(0, stock(random)));
            lot.BALANCE_STOCK = lot.OPENING_STOCK;
            lot.BATCH_NO = QStringLiteral("%1").arg(n + 1, 5, 10, QLatin1Char('0'));
            // Item 7, lot n = 2 gives 89, then 00000007, then 2, which is 89000000072.
            lot.BARCODE = QStringLiteral("89%1%2").arg(itemId, 8, 10, QLatin1Char('0')).arg(n);
            lot.PUR_TAX_TYPE = purchaseTaxType;
            if (!products->insertItemStock(lot))
                qFatal("cannot insert a lot of item %lld", itemId);
        }
    }
}

void addUnmovedLot(qint64 itemId)
{
    ItemStockDelegate lot;
    lot.ITEM_ID = itemId;
    lot.MRP = QStringLiteral("50.00");
    lot.PURCHASE_RATE = QStringLiteral("40.00");
    lot.SALE_RATE = QStringLiteral("45.00");
    lot.OPENING_STOCK = QStringLiteral("12");
    lot.BALANCE_STOCK = lot.OPENING_STOCK;
    lot.BATCH_NO = QStringLiteral("OLD");
    if (!DBProducts::instance()->insertItemStock(lot))
        qFatal("cannot add an unmoved lot to item %lld", itemId);
}

// Rows are written straight to the stock table without the posting engine, so the running balances
// are computed here. The item balance starts as the sum of the opening stocks of all the item's
// lots, and the lot balance starts from that lot's own opening stock. A lotId that is not one of
// the item's lots is fatal.
void addHistory(qint64 itemId, qint64 lotId, int rows, qint64 until)
{
    DBProducts *products = DBProducts::instance();
    DBStockTransaction *stock = DBStockTransaction::instance();
    if (stock->countByItem(itemId) != MasterUse::Unused)
        qFatal("item %lld has rows already", itemId);
    qint64 lotStock = -1;
    qint64 itemStock = 0;
    for (const ItemStockDelegate &lot : products->itemStocks(itemId, QString(), true)) {
        itemStock += lot.OPENING_STOCK.toLongLong();
        if (lot.ID == lotId)
            lotStock = lot.OPENING_STOCK.toLongLong();
    }
    if (lotStock < 0)
        qFatal("lot %lld is not one of item %lld", lotId, itemId);
    StockTransactionDelegate row;
    row.LEDGER_ID = 1;
    row.ITEM_ID = itemId;
    row.STOCK_ID = lotId;
    row.UNIT_ID = products->itemById(itemId).UNIT_ID;
    row.PURCHASE_RATE = QStringLiteral("40.00");
    row.SALE_RATE = QStringLiteral("45.00");
    row.DISCOUNT_1 = QStringLiteral("0");
    row.DISCOUNT_2 = QStringLiteral("0");
    row.FREE_DISCOUNT = QStringLiteral("0");
    for (int i = 0; i < rows; ++i) {
        const bool bought = i % 2 == 0;
        const qint64 delta = bought ? 1 : -1;
        itemStock += delta;
        lotStock += delta;
        row.TRANSACTION_TYPE = bought ? TransactionType::PURCHASE : TransactionType::RETAIL_SALE;
        row.ENTRY_NO = QStringLiteral("%1-%2-%3").arg(bought ? "HP" : "HS").arg(itemId).arg(i + 1);
        row.STOCK_COUNT = QString::number(delta);
        row.AMOUNT = bought ? QStringLiteral("40.00") : QStringLiteral("45.00");
        // Row i is stamped rows - i minutes before until. With 3 rows, that is 3, 2 and 1 minutes
        // before, so the last row is one minute before until.
        row.TIMESTAMP = until - qint64(rows - i) * 60000;
        row.BALANCE_STOCK = QString::number(itemStock);
        row.STOCK_SPECIFIC_BALANCE_STOCK = QString::number(lotStock);
        if (!stock->insertStockTransaction(row))
            qFatal("cannot write the history of item %lld", itemId);
    }
    // Purchases and sales of one piece cancel in pairs, so only an odd row count leaves the lot
    // one piece up. That leftover piece is then applied to the lot's stored balance. For example,
    // a lot opening at 12 in an item holding 112 runs 113, 112, 113 over 3 rows.
    if (rows % 2 != 0 && !stock->moveStoredLotBalance(lotId, 1))
        qFatal("cannot move the balance of lot %lld", lotId);
}

} // namespace PostingYear
