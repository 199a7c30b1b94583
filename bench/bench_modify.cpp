// Modification of stored documents on the realistic posting year: the time,
// the SQL statements and the audit rows of each. Prints figures; asserts
// nothing.

#include "BenchAims.h"
#include "BenchFolder.h"
#include "Constants.h"
#include "DBAccountTransaction.h"
#include "DBLedger.h"
#include "DBManager.h"
#include "DBStockTransaction.h"
#include "Money.h"
#include "PostingRows.h"
#include "PostingYear.h"
#include "Transaction.h"
#include "TransactionGuard.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>

using namespace PostingYear;

namespace {

// Each round trip is measured ROUNDS times forward and ROUNDS times back; print reports the median
// and the maximum of those runs.
const int ROUNDS = 5;
const QString YEAR_FILE = QStringLiteral("01042024-31032025.DB");

QSqlDatabase yearConnection()
{
    return QSqlDatabase::database(DBManager::currentConnectionName());
}

// Counts the statements the program runs on the year file's connection
// while on; trigger programs (SQLite reports them as "-- trigger") are not
// statements of the program.
struct StatementCounter
{
    // While off, traced statements are ignored, so work outside measure is not counted.
    bool on = false;
    qint64 statements = 0;

    // Called by SQLite once for each statement it starts; context is the counter passed to
    // sqlite3_trace_v2 in attach, and text is the SQL, checked for a null pointer before its first
    // two characters are read.
    static int trace(unsigned, void *context, void *, void *text)
    {
        auto *counter = static_cast<StatementCounter *>(context);
        const char *sql = static_cast<const char *>(text);
        if (counter->on && !(sql && sql[0] == '-' && sql[1] == '-'))
            ++counter->statements;
        return 0;
    }

    // Takes the raw sqlite3 handle from the Qt driver and installs the trace on it; any other
    // driver stops the bench, since the count depends on SQLite's tracing.
    void attach()
    {
        const QVariant handle = yearConnection().driver()->handle();
        if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
            qFatal("no SQLite handle");
        sqlite3 *db = *static_cast<sqlite3 *const *>(handle.data());
        // Installs the trace with this object as its context; the global counter below lives for
        // the whole process, so that pointer stays valid.
        sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &StatementCounter::trace, this);
    }
};

StatementCounter counter;

// Returns the first column of the first row as an integer, stopping the bench when the query fails
// or yields no row.
qint64 scalar(const QString &sql)
{
    QSqlQuery query(yearConnection());
    if (!query.exec(sql) || !query.next())
        qFatal("cannot read %s", qPrintable(sql));
    return query.value(0).toLongLong();
}

qint64 auditRows()
{
    return scalar(QStringLiteral("SELECT COUNT(*) FROM AUDIT_TRAIL_TABLE"));
}

struct Figures
{
    double ms = 0;
    qint64 statements = 0;
    qint64 auditRows = 0;
};

// Runs one operation under the statement counter and the timer, and reports its time, the
// statements it ran and the audit rows it added; a failed operation stops the bench.
Figures measure(const std::function<bool()> &operation)
{
    // The audit count is read before the counter is switched on and again after it is off, so
    // neither SELECT is among the counted statements.
    const qint64 auditBefore = auditRows();
    Figures figures;
    counter.statements = 0;
    counter.on = true;
    QElapsedTimer timer;
    timer.start();
    const bool ok = operation();
    figures.ms = timer.nsecsElapsed() / 1e6;
    counter.on = false;
    if (!ok)
        qFatal("a measured modification failed");
    figures.statements = counter.statements;
    figures.auditRows = auditRows() - auditBefore;
    return figures;
}

// One stored document, split as the entry screens hold it: the bill row of the account table and
// its lines of the stock table.
struct StoredDocument
{
    AccountTransactionDelegate bill;
    QList<StockTransactionDelegate> lines;
};

// The document as its entry screen reads it before the operator edits it.
StoredDocument stored(const QString &entryNo, const QString &kind)
{
    // If several account rows of the entry have the kind, the last one read becomes the bill; a
    // default bill is returned when none matches.
    StoredDocument document;
    for (const AccountTransactionDelegate &row : DBAccountTransaction::instance()->accountTransactionsWhere(
             Table::ACCOUNT_TRANSACTIONS, Column::ENTRY_NO, entryNo)) {
        if (row.TRANSACTION_TYPE == kind)
            document.bill = row;
    }
    for (const StockTransactionDelegate &line :
         DBStockTransaction::instance()->stockTransactionsWhere(Column::ENTRY_NO, entryNo)) {
        if (line.TRANSACTION_TYPE == kind)
            document.lines << line;
    }
    return document;
}

// Rebuilds the screen's line items from the stored stock rows, with the quantity made positive and
// the tax fields fixed at 18, 9 and 9.
QList<TransactionItemDelegate> shownLines(const StoredDocument &document)
{
    QList<TransactionItemDelegate> lines;
    for (const StockTransactionDelegate &row : document.lines) {
        qint64 count = 0;
        Money::parseWholeQuantity(row.STOCK_COUNT, &count);
        // qAbs shows a stored count of -3 as 3, whatever sign the row was stored with.
        lines << TransactionItemDelegate(row.ITEM_NAME, row.ITEM_ID, QString(), row.MRP, row.UNIT_NAME,
                                         QString::number(qAbs(count)), row.FREE_DISCOUNT, row.PURCHASE_RATE,
                                         row.SALE_RATE, row.DISCOUNT_1, row.DISCOUNT_2, QStringLiteral("18"),
                                         row.AMOUNT, QStringLiteral("9"), QStringLiteral("9"), row.STOCK_ID, QString(),
                                         QStringLiteral("0"), QStringLiteral("0"));
    }
    return lines;
}

// Finds the entry number of the earliest document of a kind (first true) or the latest one,
// ordering by TIMESTAMP and breaking ties by ID; a kind with no rows stops the bench.
QString entryOf(const QString &kind, bool first)
{
    QSqlQuery query(yearConnection());
    query.prepare(QStringLiteral("SELECT ENTRY_NO FROM ACCOUNT_TRANSACTIONS WHERE TRANSACTION_TYPE = ? ORDER BY "
                                 "TIMESTAMP %1, ID %1 LIMIT 1")
                      .arg(first ? "ASC" : "DESC"));
    query.addBindValue(kind);
    if (!query.exec() || !query.next())
        qFatal("no %s", qPrintable(kind));
    return query.value(0).toString();
}

// A purchase as the screen saves it, with the first line raised by pieces
// (at 40.00 a piece) and the total with it.
bool savePurchase(const QString &entryNo, const LedgerDelegate &ledger, int pieces)
{
    // The shown lines come from the stored document, so with pieces 0 the purchase is saved
    // exactly as stored.
    const StoredDocument document = stored(entryNo, TransactionType::PURCHASE);
    QList<TransactionItemDelegate> lines = shownLines(document);
    lines[0].quantity = QString::number(lines[0].quantity.toLongLong() + pieces);
    // Money works in paise: one piece at 40.00 is 4000 paise, so pieces = -1 lowers the line's
    // amount by 40.00.
    lines[0].amount = Money::fromPaise(Money::parsePaise(lines[0].amount) + pieces * 4000);
    // The bill's stored amount is negated before the change is added: a stored -1200.00 with
    // pieces = 1 gives a total of 1240.00.
    const QString total = Money::fromPaise(-Money::parsePaise(document.bill.AMOUNT) + pieces * 4000);
    return Transaction::instance()->modifyPurchase(document.lines, document.bill, ledger, lines,
                                                   document.bill.BILL_DATE, document.bill.PARTY_NO, total).stored();
}

// What a sale's modification writes with the row operations of the posting
// engine: the bill's total, the three tax rows and the first line's
// quantity, each rippled through the later rows, and the ledger totals.
bool rippleSale(const QString &entryNo, int pieces)
{
    // Amounts are in paise: one piece adds 45.00 to the total and 6.86 to GST, whose two halves
    // get 686 / 2 = 343 each; with pieces -1, each half takes -343.
    const qint64 total = pieces * 4500;
    const qint64 gst = pieces * 686;
    // Pairs of tax ledger ID and delta: the GST row on ledger 2 and its halves on ledgers 3 and 4.
    const QList<QPair<qint64, qint64>> taxes = {{2, gst}, {3, gst / 2}, {4, gst / 2}};
    DBAccountTransaction *accounts = DBAccountTransaction::instance();
    TransactionGuard guard;
    if (!guard.isActive())
        return false;
    for (const AccountTransactionDelegate &row :
         accounts->accountTransactionsWhere(Table::ACCOUNT_TRANSACTIONS, Column::ENTRY_NO, entryNo)) {
        // Only the sale row and the three matching tax rows get a nonzero delta; every other row
        // of the entry still passes through moveAccountRow and moveLedgerTotal with 0.
        qint64 delta = row.TRANSACTION_TYPE == TransactionType::RETAIL_SALE ? total : 0;
        for (const auto &tax : taxes) {
            if (row.TRANSACTION_TYPE == RowKind::TAXES && row.LEDGER_ID == tax.first)
                delta = tax.second;
        }
        AccountTransactionDelegate changed = row;
        changed.AMOUNT = Money::fromPaise(Money::parsePaise(row.AMOUNT) + delta);
        // Each row moves before its ledger's total does, and the first failure of either returns
        // false.
        if (!PostingRows::moveAccountRow(row, &changed) || !DBLedger::instance()->moveLedgerTotal(row.LEDGER_ID, true, delta))
            return false;
    }
    DBStockTransaction *stock = DBStockTransaction::instance();
    // The first line is read again by ID after the account rows have moved, so the stock change
    // starts from the row as it is stored now.
    const StockTransactionDelegate line =
        stock->stockRowById(stored(entryNo, TransactionType::RETAIL_SALE).lines.value(0).ID);
    StockTransactionDelegate changed = line;
    // The stock count goes down by pieces: a stored -5 with pieces 1 becomes -6, and pieces -1
    // undoes it.
    changed.STOCK_COUNT = QString::number(line.STOCK_COUNT.toLongLong() - pieces);
    return PostingRows::changeStockRow(line, changed) && guard.commit();
}

// Returns, in paise, the amount of the entry's tax row on ledger 2; an entry without one stops the
// bench.
qint64 gstOf(const QString &entryNo)
{
    for (const AccountTransactionDelegate &row : DBAccountTransaction::instance()->accountTransactionsWhere(
             Table::ACCOUNT_TRANSACTIONS, Column::ENTRY_NO, entryNo)) {
        if (row.TRANSACTION_TYPE == RowKind::TAXES && row.LEDGER_ID == 2)
            return Money::parsePaise(row.AMOUNT);
    }
    qFatal("no GST row of %s", qPrintable(entryNo));
    return 0;
}

// A retail sale as the sale screen saves it through modifySale: the first
// line raised by pieces (at 45.00 a piece, GST 6.86 a piece), the total and
// the GST with it, the bill's time moved by shiftMs.
bool saveSale(const QString &entryNo, int pieces, qint64 shiftMs)
{
    const StoredDocument document = stored(entryNo, TransactionType::RETAIL_SALE);
    QList<TransactionItemDelegate> lines = shownLines(document);
    lines[0].quantity = QString::number(lines[0].quantity.toLongLong() + pieces);
    lines[0].amount = Money::fromPaise(Money::parsePaise(lines[0].amount) + pieces * 4500);
    const QString total = Money::fromPaise(Money::parsePaise(document.bill.AMOUNT) + pieces * 4500);
    // GST is read from the stored tax row, not recomputed from the lines, so pieces 0 saves
    // whatever GST is stored.
    const QString gst = Money::fromPaise(gstOf(entryNo) + pieces * 686);
    // The sale is saved on ledger 1, with the bill's time moved by shiftMs milliseconds; a day
    // forward and then a day back restores it.
    return Transaction::instance()->modifySale(document.lines, document.bill, DBLedger::instance()->ledgerById(1),
                                               lines, total, gst, document.bill.REMARK, document.bill.TIMESTAMP + shiftMs).stored();
}

// A return of one piece of the bill's line (its lines taken in turn),
// naming the bill, posted at time: a purchase return on the bill's
// supplier, a retail return on the cash ledger.
bool giveBackOne(const QString &billKind, const QString &billNo, int turn, const QString &entryNo, qint64 time)
{
    const StoredDocument bill = stored(billNo, billKind);
    const QList<TransactionItemDelegate> lines = shownLines(bill);
    TransactionItemDelegate line = lines.value(turn % lines.size());
    // The returned line is one piece with no free quantity and no discounts, priced at its
    // purchase rate or its sale rate.
    line.quantity = QStringLiteral("1");
    line.freeQuantity = QStringLiteral("0");
    line.discount1.clear();
    line.discount2.clear();
    Transaction *t = Transaction::instance();
    PostedDocument posted;
    if (billKind == TransactionType::PURCHASE) {
        line.amount = line.purchaseRate;
        // The purchase return goes to the bill's own supplier ledger, with the bill's date.
        posted = t->postPurchaseReturn(DBLedger::instance()->ledgerById(bill.bill.LEDGER_ID), {line}, entryNo,
                                       billNo, time, bill.bill.BILL_DATE, line.amount);
    } else {
        line.amount = line.saleRate;
        // The retail return goes to ledger 1 with TaxMode::INCLUSIVE, and its amount is the line's
        // sale rate.
        posted = t->postSaleReturn(false, DBLedger::instance()->ledgerById(1), {line}, entryNo, billNo, time,
                                   QString(), line.amount, -1, TaxMode::INCLUSIVE);
    }
    if (!posted)
        std::printf("%s not stored: %s\n", qPrintable(entryNo), qPrintable(posted.refusal));
    return posted.stored();
}

// A modified document saved, later rows moved with it.
const double MODIFY_AIM_MS = 500;

// Sorts the run times and prints the middle one as the median (the upper middle for an even count)
// and the largest as the max; the statements and audit rows come from the first run only.
void print(const char *what, const QList<Figures> &runs)
{
    QList<double> times;
    for (const Figures &f : runs)
        times << f.ms;
    std::sort(times.begin(), times.end());
    const Figures &first = runs.first();
    std::printf("%-58s %9.1f %9.1f %11lld %11lld  %s\n", what, times[times.size() / 2], times.last(),
                first.statements, first.auditRows, BenchAims::ms(times[times.size() / 2], MODIFY_AIM_MS).c_str());
}

// Forward and back ROUNDS times: the figures of the forward and of the
// backward runs.
void roundTrips(const char *forward, const char *backward, const std::function<bool()> &there,
                const std::function<bool()> &back)
{
    // Forward and back runs alternate, so each forward change is undone before the next one is
    // measured.
    QList<Figures> out;
    QList<Figures> in;
    for (int i = 0; i < ROUNDS; ++i) {
        out << measure(there);
        in << measure(back);
    }
    print(forward, out);
    print(backward, in);
}

// A digest of every balance, amount and ledger of the year's rows.
QString digest()
{
    // Weights each row's balances, amounts in whole paise and ledger by its ID, so a value moved
    // to another row changes the sum; the ledgers' totals and the lots' balances are hashed
    // together.
    QSqlQuery query(yearConnection());
    query.exec(QStringLiteral(
        "SELECT (SELECT SUM(ID * CAST(ROUND(BALANCE_AMOUNT * 100) AS INTEGER) + ID * LEDGER_ID + ID * "
        "CAST(ROUND(AMOUNT * 100) AS INTEGER)) FROM ACCOUNT_TRANSACTIONS), (SELECT SUM(ID * CAST(BALANCE_STOCK AS "
        "INTEGER) + ID * STOCK_SPECIFIC_BALANCE_STOCK + ID * CAST(STOCK_COUNT AS INTEGER) + ID * LEDGER_ID) FROM "
        "STOCK_TRANSACTIONS), (SELECT group_concat(DEBIT || '/' || CREDIT) FROM LEDGERS), (SELECT "
        "group_concat(BALANCE_STOCK) FROM ITEMS_STOCK)"));
    query.next();
    return query.value(0).toString() + QLatin1Char(' ') + query.value(1).toString() + QLatin1Char(' ')
           + QString::number(qHash(query.value(2).toString() + query.value(3).toString()));
}

} // namespace

int main(int argc, char *argv[])
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // --folder PATH puts the files there instead of the system's temp folder.
    // --without-update-audit drops the update audit triggers of the two
    // transaction tables once the year is built, to show what the audit
    // rows cost; the program always keeps them.
    bool withoutUpdateAudit = false;
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--without-update-audit")
            withoutUpdateAudit = true;
    }
    BenchFolder folder(argc, argv);
    QCoreApplication app(argc, argv);
    folder.startLog();

    const QString path = folder.path() + QLatin1Char('/') + YEAR_FILE;
    // These come from PostingYear and run in this order: the file, its tables, the master rows,
    // then a full year of documents.
    open(path);
    createYearSchema();
    const Year year = makeMasters();
    QElapsedTimer building;
    building.start();
    fillYear(year);
    std::printf("SQLite %s; full year built through the posting engine in %.1f s: %lld account rows (%lld on the "
                "cash ledger, %lld on GST), %lld stock rows, %lld audit rows\n",
                sqlite3_libversion(), building.elapsed() / 1000.0,
                scalar(QStringLiteral("SELECT COUNT(*) FROM ACCOUNT_TRANSACTIONS")),
                scalar(QStringLiteral("SELECT COUNT(*) FROM ACCOUNT_TRANSACTIONS WHERE LEDGER_ID = 1")),
                scalar(QStringLiteral("SELECT COUNT(*) FROM ACCOUNT_TRANSACTIONS WHERE LEDGER_ID = 2")),
                scalar(QStringLiteral("SELECT COUNT(*) FROM STOCK_TRANSACTIONS")), auditRows());
    // The triggers are dropped after the year is built, so the building still writes audit rows
    // and only the measured operations run without them.
    if (withoutUpdateAudit) {
        QSqlQuery drop(yearConnection());
        if (!drop.exec(QStringLiteral("DROP TRIGGER account_transactions_update_audit"))
            || !drop.exec(QStringLiteral("DROP TRIGGER stock_transactions_update_audit")))
            qFatal("cannot drop the update audit triggers");
        std::printf("update audit triggers dropped: these figures are not the program's\n");
    }
    // The trace is attached only after the building, and it counts nothing until measure switches
    // it on.
    counter.attach();

    const QString firstPurchase = entryOf(TransactionType::PURCHASE, true);
    const QString lastPurchase = entryOf(TransactionType::PURCHASE, false);
    const QString firstSale = entryOf(TransactionType::RETAIL_SALE, true);
    const QString lastSale = entryOf(TransactionType::RETAIL_SALE, false);
    const LedgerDelegate supplier =
        DBLedger::instance()->ledgerById(stored(firstPurchase, TransactionType::PURCHASE).bill.LEDGER_ID);
    const LedgerDelegate lastSupplier =
        DBLedger::instance()->ledgerById(stored(lastPurchase, TransactionType::PURCHASE).bill.LEDGER_ID);
    // Takes the first of the year's suppliers unless it is the first purchase's own supplier, in
    // which case the second is read.
    const LedgerDelegate other = year.suppliers[year.suppliers.first().ID == supplier.ID ? 1 : 0];
    // Counts the rows on the first purchase's supplier ledger that are dated after that purchase:
    // the later rows a modification of it moves.
    const qint64 rowsAfter = scalar(
        QStringLiteral("SELECT COUNT(*) FROM ACCOUNT_TRANSACTIONS a, ACCOUNT_TRANSACTIONS b WHERE b.ENTRY_NO = '%1' AND "
                       "b.TRANSACTION_TYPE = 'Purchase' AND a.LEDGER_ID = b.LEDGER_ID AND a.TIMESTAMP > b.TIMESTAMP")
            .arg(firstPurchase));
    std::printf("first purchase %s (supplier %s, %lld later rows of it), last purchase %s; first sale %s, last sale "
                "%s\n",
                qPrintable(firstPurchase), qPrintable(supplier.LEDGER_NAME), rowsAfter, qPrintable(lastPurchase),
                qPrintable(firstSale), qPrintable(lastSale));
    // Both sales are saved once before the figures, so that the round trips
    // start from what the modification stores.
    const QString posted = digest();
    if (!saveSale(firstSale, 0, 0) || !saveSale(lastSale, 0, 0))
        qFatal("a sale could not be saved");
    std::printf("the first and last sale saved once through modifySale before the figures: %s\n",
                digest() == posted ? "nothing changed" : "their CGST/SGST halves now add up to the GST");
    // Every round trip below returns to its starting values, so the digest taken after them must
    // equal this one.
    const QString before = digest();

    std::printf("\n%-58s %9s %9s %11s %11s\n", "median of 5 runs", "ms", "max ms", "statements", "audit rows");
    roundTrips("first purchase, saved unchanged", "first purchase, saved unchanged again",
               [&] { return savePurchase(firstPurchase, supplier, 0); },
               [&] { return savePurchase(firstPurchase, supplier, 0); });
    roundTrips("first purchase: first line +1 piece, total +40.00", "  ... and back",
               [&] { return savePurchase(firstPurchase, supplier, 1); },
               [&] { return savePurchase(firstPurchase, supplier, -1); });
    roundTrips("last purchase: first line +1 piece, total +40.00", "  ... and back",
               [&] { return savePurchase(lastPurchase, lastSupplier, 1); },
               [&] { return savePurchase(lastPurchase, lastSupplier, -1); });
    roundTrips("first purchase moved to another supplier", "  ... and back",
               [&] { return savePurchase(firstPurchase, other, 0); },
               [&] { return savePurchase(firstPurchase, supplier, 0); });
    roundTrips("first retail sale rippled: total, 3 tax rows, a line +1", "  ... and back",
               [&] { return rippleSale(firstSale, 1); }, [&] { return rippleSale(firstSale, -1); });
    roundTrips("last retail sale rippled: total, 3 tax rows, a line +1", "  ... and back",
               [&] { return rippleSale(lastSale, 1); }, [&] { return rippleSale(lastSale, -1); });
    const qint64 day = qint64(24) * 3600 * 1000;
    roundTrips("modifySale: first retail sale, saved unchanged", "modifySale: first retail sale, unchanged again",
               [&] { return saveSale(firstSale, 0, 0); }, [&] { return saveSale(firstSale, 0, 0); });
    roundTrips("modifySale: first retail sale, a line +1, total, GST", "  ... and back",
               [&] { return saveSale(firstSale, 1, 0); }, [&] { return saveSale(firstSale, -1, 0); });
    roundTrips("modifySale: last retail sale, a line +1, total, GST", "  ... and back",
               [&] { return saveSale(lastSale, 1, 0); }, [&] { return saveSale(lastSale, -1, 0); });
    roundTrips("modifySale: first retail sale dated a day later", "  ... and back",
               [&] { return saveSale(firstSale, 0, day); }, [&] { return saveSale(firstSale, 0, -day); });
    roundTrips("modifySale: first retail sale a day later, a line +1", "  ... and back",
               [&] { return saveSale(firstSale, 1, day); }, [&] { return saveSale(firstSale, -1, -day); });

    std::printf("\nevery balance, amount and total as before the round trips: %s\n",
                digest() == before ? "yes" : "NO");

    // Returns are held to what their bill (a purchase return: its supplier's
    // purchases) gave, and a bill changed to what its returns gave back.
    // Each return is the year's last row, so that no ripple hides the reads.
    const qint64 lastTime = scalar(QStringLiteral("SELECT MAX(TIMESTAMP) FROM ACCOUNT_TRANSACTIONS"));
    QList<Figures> purchaseReturns;
    QList<Figures> saleReturns;
    // Returns alternate between purchase and sale, a minute apart, after the year's last row:
    // round i posts at lastTime plus 2i + 1 and 2i + 2 minutes, so 1 and 2 minutes for round 0.
    for (int i = 0; i < ROUNDS; ++i) {
        purchaseReturns << measure([&] {
            return giveBackOne(TransactionType::PURCHASE, firstPurchase, i, QStringLiteral("BENCH/PR-%1").arg(i),
                               lastTime + (2 * i + 1) * 60000);
        });
        saleReturns << measure([&] {
            return giveBackOne(TransactionType::RETAIL_SALE, firstSale, i, QStringLiteral("BENCH/RSR-%1").arg(i),
                               lastTime + (2 * i + 2) * 60000);
        });
    }
    std::printf("\n");
    print("purchase return of 1 piece naming the first purchase", purchaseReturns);
    print("retail return of 1 piece naming the first sale", saleReturns);
    roundTrips("first purchase, its returns stored: a line +1 piece", "  ... and back",
               [&] { return savePurchase(firstPurchase, supplier, 1); },
               [&] { return savePurchase(firstPurchase, supplier, -1); });
    roundTrips("modifySale: first retail sale, its returns stored: a line +1", "  ... and back",
               [&] { return saveSale(firstSale, 1, 0); }, [&] { return saveSale(firstSale, -1, 0); });
    std::printf("year file %.1f MB\n", QFileInfo(path).size() / 1048576.0);
    DBManager::closeDatabase();
    folder.stopLog();
    return 0;
}
