/*
 * Recomputes every running balance in a year file and reports each stored value that disagrees, as
 * a list of findings. Checker makes two passes: first ledgers with their account rows, then stock
 * lots with their stock rows. Each pass reads two tables whole, and if either read fails it
 * records one finding and skips that pass. Account rows are taken grouped by ledger and in time
 * order, each ledger's balance running from its opening net. Stock rows are taken in time order
 * across all items, running one balance per item and one per lot. The public entry points only
 * choose the connection and turn findings into text.
 */
#include "BalanceChecker.h"

#include "Constants.h"
#include "DBManager.h"
#include "Money.h"

#include <QDateTime>
#include <QHash>
#include <QMap>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

namespace {

QString shown(const QVariant &value)
{
    // NULL is shown bare and any text in quotes, so an empty text reads "" and stays apart from
    // NULL.
    return value.isNull() ? QStringLiteral("NULL") : QLatin1Char('"') + value.toString() + QLatin1Char('"');
}

QString timeText(const QVariant &timestamp)
{
    if (timestamp.isNull())
        return QStringLiteral("no time");
    // Timestamps are milliseconds since the epoch, shown in local time.
    return QDateTime::fromMSecsSinceEpoch(timestamp.toLongLong()).toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

// An amount text in paise; false for NULL, an empty text or no number.
bool paiseOf(const QVariant &value, qint64 *paise)
{
    QString text = value.toString();
    // Commas are dropped so a grouped figure such as "12,34,567.00" passes the number check.
    text.remove(QLatin1Char(','));
    bool ok = false;
    // Only whether the text is a number is used here; the paise come from Money::parsePaise below.
    text.trimmed().toDouble(&ok);
    if (value.isNull() || !ok)
        return false;
    *paise = Money::parsePaise(text);
    return true;
}

bool wholeOf(const QVariant &value, qint64 *quantity)
{
    // NULL is rejected before parsing; otherwise Money::parseWholeQuantity decides.
    return !value.isNull() && Money::parseWholeQuantity(value.toString(), quantity);
}

// Which ledger total a row moves; see the class comment.
bool isDebitSide(const QString &kind, qint64 amountPaise)
{
    static const QStringList debits = {TransactionType::RETAIL_SALE, TransactionType::WHOLE_SALE,
                                       TransactionType::PURCHASE_RETURN, TransactionType::STOCK_ISSUE, RowKind::TAXES};
    static const QStringList credits = {TransactionType::PURCHASE, TransactionType::RETAIL_SALE_RETURN,
                                        TransactionType::WHOLE_SALE_RETURN, TransactionType::STOCK_RECIPIENT};
    // Kinds in these lists pick their side whatever the sign; any other kind goes debit when its
    // amount is zero or positive and credit when negative, so an unlisted row of -250 paise is
    // credit side.
    if (debits.contains(kind))
        return true;
    if (credits.contains(kind))
        return false;
    return amountPaise >= 0;
}

// A failed query leaves records empty and error set; an empty error means the read succeeded.
struct Rows
{
    QList<QSqlRecord> records;
    QString error;
};

Rows select(const QSqlDatabase &db, const QString &sql)
{
    Rows rows;
    QSqlQuery query(db);
    // Forward-only, as each row is copied once, in order.
    query.setForwardOnly(true);
    if (!query.exec(sql)) {
        rows.error = query.lastError().text();
        return rows;
    }
    while (query.next())
        rows.records << query.record();
    return rows;
}

class Checker
{
public:
    explicit Checker(const QSqlDatabase &db)
        : m_db(db)
    {
    }

    // Findings accumulate in order, so every account finding comes before any stock finding.
    QList<BalanceFinding> run()
    {
        checkAccounts();
        checkStock();
        return m_findings;
    }

private:
    struct Ledger
    {
        // The ledger's row from LEDGERS, kept for its name and its stored DEBIT and CREDIT.
        QSqlRecord record;
        // OPENING_DEBIT minus OPENING_CREDIT, in paise.
        qint64 openingNet = 0;
        // Sums over the ledger's non-opening rows; credit adds the negated amount, so a
        // credit-side row of -500 paise raises it by 500.
        qint64 debit = 0;
        qint64 credit = 0;
    };

    struct Lot
    {
        // The lot's row, kept for its stored BALANCE_STOCK.
        QSqlRecord record;
        qint64 itemId = 0;
        // Starts at the lot's opening stock and takes the count of each of its stock rows.
        qint64 running = 0;
    };

    void add(const QString &table, qint64 id, const QString &column, const QString &expected, const QString &found,
             const QString &context)
    {
        m_findings << BalanceFinding{table, id, column, expected, found, context};
    }

    bool read(const QString &table, const QString &sql, Rows *rows)
    {
        *rows = select(m_db, sql);
        if (rows->error.isEmpty())
            return true;
        // A failed read becomes one finding with no id or column, the driver's error as found and
        // the query as context.
        add(table, -1, QString(), QStringLiteral("readable rows"), rows->error, sql);
        return false;
    }

    // Openings and totals of an amount column that must hold a number.
    qint64 amountIn(const QString &table, const QSqlRecord &r, const QString &column, const QString &context)
    {
        qint64 paise = 0;
        // A blank or NULL column counts as 0 with no finding; only text that is not a number is
        // reported, and it too counts as 0. Example: OPENING_CREDIT "" gives 0 silently, "abc"
        // gives 0 and a finding.
        if (!paiseOf(r.value(column), &paise) && !r.value(column).toString().trimmed().isEmpty())
            add(table, r.value(Column::ID).toLongLong(), column, QStringLiteral("an amount"), shown(r.value(column)),
                context);
        return paise;
    }

    void checkAccounts()
    {
        Rows ledgerRows;
        Rows accountRows;
        // If LEDGERS cannot be read, the second read is not tried.
        if (!read(Table::LEDGERS,
                  QStringLiteral("SELECT %1, %2, %3, %4, %5, %6 FROM %7 ORDER BY %1")
                      .arg(Column::ID, Column::LEDGER_NAME, Column::OPENING_DEBIT, Column::OPENING_CREDIT,
                           Column::DEBIT, Column::CREDIT, Table::LEDGERS),
                  &ledgerRows)
            || !read(Table::ACCOUNT_TRANSACTIONS,
                     QStringLiteral("SELECT %1, %2, %3, %4, %5, %6, %7 FROM %8 ORDER BY %2, %5, %1")
                         .arg(Column::ID, Column::LEDGER_ID, Column::AMOUNT, Column::BALANCE_AMOUNT, Column::TIMESTAMP,
                              Column::TRANSACTION_TYPE, Column::ENTRY_NO, Table::ACCOUNT_TRANSACTIONS),
                     &accountRows))
            return;

        // Keyed by ledger id; each ledger here gets its totals checked, even one without account
        // rows, whose totals must then be zero.
        QMap<qint64, Ledger> ledgers;
        for (const QSqlRecord &r : ledgerRows.records) {
            Ledger ledger;
            ledger.record = r;
            const QString name = r.value(Column::LEDGER_NAME).toString();
            ledger.openingNet = amountIn(Table::LEDGERS, r, Column::OPENING_DEBIT, name)
                                - amountIn(Table::LEDGERS, r, Column::OPENING_CREDIT, name);
            ledgers.insert(r.value(Column::ID).toLongLong(), ledger);
        }

        int first = 0;
        // Cuts the sorted rows into runs of equal LEDGER_ID: ids 3, 3, 5 give one run of two rows
        // and one of a single row.
        while (first < accountRows.records.size()) {
            const qint64 ledgerId = accountRows.records[first].value(Column::LEDGER_ID).toLongLong();
            int end = first;
            while (end < accountRows.records.size()
                   && accountRows.records[end].value(Column::LEDGER_ID).toLongLong() == ledgerId)
                ++end;
            checkLedgerRows(ledgerId, accountRows.records.mid(first, end - first), &ledgers);
            first = end;
        }

        // After all rows, each ledger's stored DEBIT and CREDIT is compared with the sums
        // gathered.
        for (auto it = ledgers.cbegin(); it != ledgers.cend(); ++it)
            checkLedgerTotals(it.key(), it.value());
    }

    void checkLedgerRows(qint64 ledgerId, const QList<QSqlRecord> &rows, QMap<qint64, Ledger> *ledgers)
    {
        // Tested before operator[] below, which inserts a default Ledger for an unknown id.
        const bool known = ledgers->contains(ledgerId);
        Ledger &ledger = (*ledgers)[ledgerId];
        const QString ledgerText = QStringLiteral("ledger %1 %2")
                                       .arg(ledgerId)
                                       .arg(known ? ledger.record.value(Column::LEDGER_NAME).toString()
                                                  : QStringLiteral("(missing)"));
        // Rows before any Opening row run on from the ledger's opening net.
        qint64 running = ledger.openingNet;
        int openings = 0;
        bool otherRowSeen = false;
        for (const QSqlRecord &r : rows) {
            const qint64 id = r.value(Column::ID).toLongLong();
            const QString kind = r.value(Column::TRANSACTION_TYPE).toString();
            const QString context = QStringLiteral("%1, %2 %3 at %4")
                                        .arg(ledgerText, kind, r.value(Column::ENTRY_NO).toString(),
                                             timeText(r.value(Column::TIMESTAMP)));
            const QString &T = Table::ACCOUNT_TRANSACTIONS;
            // Every row of an unknown ledger is reported, not just the first.
            if (!known)
                add(T, id, Column::LEDGER_ID, QStringLiteral("an existing ledger"), shown(r.value(Column::LEDGER_ID)),
                    context);
            if (r.value(Column::TIMESTAMP).isNull())
                add(T, id, Column::TIMESTAMP, QStringLiteral("a time"), QStringLiteral("NULL"), context);
            qint64 amount = 0;
            // An unreadable amount is reported and then counts as 0, so the running balance goes
            // on.
            if (!paiseOf(r.value(Column::AMOUNT), &amount))
                add(T, id, Column::AMOUNT, QStringLiteral("an amount"), shown(r.value(Column::AMOUNT)), context);

            if (kind == RowKind::OPENING) {
                // Each Opening row after the first gets its own finding.
                if (++openings > 1)
                    add(T, id, Column::TRANSACTION_TYPE, QStringLiteral("one \"Opening\" row per ledger"),
                        QStringLiteral("another one"), context);
                if (otherRowSeen)
                    add(T, id, Column::TIMESTAMP, QStringLiteral("before every other row of the ledger"),
                        timeText(r.value(Column::TIMESTAMP)), context);
                // Example: OPENING_DEBIT 100.00 and OPENING_CREDIT blank need an Opening row whose
                // amount is 100.00.
                if (known && amount != ledger.openingNet)
                    add(T, id, Column::AMOUNT,
                        Money::fromPaise(ledger.openingNet) + QStringLiteral(" (OPENING_DEBIT - OPENING_CREDIT)"),
                        shown(r.value(Column::AMOUNT)), context);
                // The balance restarts from the stored opening amount, not the computed net, so a
                // wrong opening is reported once and the later balances are checked against what
                // is stored.
                running = amount;
            } else {
                otherRowSeen = true;
                running += amount;
                if (isDebitSide(kind, amount))
                    ledger.debit += amount;
                else
                    ledger.credit -= amount;
            }
            qint64 balance = 0;
            // Example: a running 10000 paise after the opening and a row of 60000 need a
            // BALANCE_AMOUNT of 70000 paise.
            if (!paiseOf(r.value(Column::BALANCE_AMOUNT), &balance) || balance != running)
                add(T, id, Column::BALANCE_AMOUNT, Money::fromPaise(running), shown(r.value(Column::BALANCE_AMOUNT)),
                    context);
        }
        // Removing the entry inserted above keeps checkLedgerTotals from running for a ledger that
        // does not exist.
        if (!known)
            ledgers->remove(ledgerId);
    }

    void checkLedgerTotals(qint64 id, const Ledger &ledger)
    {
        const QString context = ledger.record.value(Column::LEDGER_NAME).toString();
        for (const auto &total : {qMakePair(Column::DEBIT, ledger.debit), qMakePair(Column::CREDIT, ledger.credit)}) {
            const QVariant stored = ledger.record.value(total.first);
            qint64 paise = 0;
            // A ledger without movements may still hold the column default.
            const bool empty = stored.isNull() || stored.toString().trimmed().isEmpty();
            // An empty stored total passes only when the sum is zero; a filled one must parse and
            // match.
            if (empty ? total.second != 0 : (!paiseOf(stored, &paise) || paise != total.second))
                add(Table::LEDGERS, id, total.first, Money::fromPaise(total.second), shown(stored), context);
        }
    }

    void checkStock()
    {
        Rows lotRows;
        Rows stockRows;
        // Same short-circuit as for accounts: no stock rows are read if the lots cannot be.
        if (!read(Table::ITEMS_STOCK,
                  QStringLiteral("SELECT %1, %2, %3, %4 FROM %5 ORDER BY %1")
                      .arg(Column::ID, Column::ITEM_ID, Column::OPENING_STOCK, Column::BALANCE_STOCK, Table::ITEMS_STOCK),
                  &lotRows)
            || !read(Table::STOCK_TRANSACTIONS,
                     QStringLiteral("SELECT %1, %2, %3, %4, %5, %6, %7, %8, %9 FROM %10 ORDER BY %7, %1")
                         .arg(Column::ID, Column::ITEM_ID, Column::STOCK_ID, Column::STOCK_COUNT, Column::BALANCE_STOCK,
                              Column::STOCK_SPECIFIC_BALANCE_STOCK, Column::TIMESTAMP, Column::TRANSACTION_TYPE,
                              Column::ENTRY_NO)
                         .arg(Table::STOCK_TRANSACTIONS),
                     &stockRows))
            return;

        QMap<qint64, Lot> lots;
        // Per item, seeded with the sum of its lots' opening stocks.
        QHash<qint64, qint64> itemRunning;
        for (const QSqlRecord &r : lotRows.records) {
            Lot lot;
            lot.record = r;
            lot.itemId = r.value(Column::ITEM_ID).toLongLong();
            // An opening stock that is not a whole number is reported.
            if (!wholeOf(r.value(Column::OPENING_STOCK), &lot.running))
                add(Table::ITEMS_STOCK, r.value(Column::ID).toLongLong(), Column::OPENING_STOCK,
                    QStringLiteral("a whole number"), shown(r.value(Column::OPENING_STOCK)),
                    QStringLiteral("item %1").arg(lot.itemId));
            itemRunning[lot.itemId] += lot.running;
            lots.insert(r.value(Column::ID).toLongLong(), lot);
        }

        for (const QSqlRecord &r : stockRows.records)
            checkStockRow(r, &lots, &itemRunning);

        // After every row, each lot's stored BALANCE_STOCK must equal its running total; lots
        // missing from ITEMS_STOCK are not checked here.
        for (auto it = lots.cbegin(); it != lots.cend(); ++it) {
            const QVariant stored = it.value().record.value(Column::BALANCE_STOCK);
            qint64 balance = 0;
            if (!wholeOf(stored, &balance) || balance != it.value().running)
                add(Table::ITEMS_STOCK, it.key(), Column::BALANCE_STOCK, QString::number(it.value().running),
                    shown(stored), QStringLiteral("item %1").arg(it.value().itemId));
        }
    }

    void checkStockRow(const QSqlRecord &r, QMap<qint64, Lot> *lots, QHash<qint64, qint64> *itemRunning)
    {
        const QString &T = Table::STOCK_TRANSACTIONS;
        const qint64 id = r.value(Column::ID).toLongLong();
        const qint64 itemId = r.value(Column::ITEM_ID).toLongLong();
        const qint64 lotId = r.value(Column::STOCK_ID).toLongLong();
        const QString context = QStringLiteral("item %1 lot %2, %3 %4 at %5")
                                    .arg(itemId)
                                    .arg(lotId)
                                    .arg(r.value(Column::TRANSACTION_TYPE).toString(),
                                         r.value(Column::ENTRY_NO).toString(), timeText(r.value(Column::TIMESTAMP)));
        if (r.value(Column::TIMESTAMP).isNull())
            add(T, id, Column::TIMESTAMP, QStringLiteral("a time"), QStringLiteral("NULL"), context);
        // A lot that exists but belongs to another item is reported on ITEM_ID, with the lot's
        // item as expected.
        if (!lots->contains(lotId))
            add(T, id, Column::STOCK_ID, QStringLiteral("an existing stock lot"), shown(r.value(Column::STOCK_ID)),
                context);
        else if (lots->value(lotId).itemId != itemId)
            add(T, id, Column::ITEM_ID, QString::number(lots->value(lotId).itemId) + QStringLiteral(" (the lot's item)"),
                shown(r.value(Column::ITEM_ID)), context);
        qint64 count = 0;
        // A count that is not a whole number is reported.
        if (!wholeOf(r.value(Column::STOCK_COUNT), &count))
            add(T, id, Column::STOCK_COUNT, QStringLiteral("a whole number"), shown(r.value(Column::STOCK_COUNT)),
                context);

        // Example: an item opening of 20 and a row with STOCK_COUNT -6 need BALANCE_STOCK 14 on
        // that row.
        qint64 &item = (*itemRunning)[itemId];
        item += count;
        // Rows of an unknown lot still run a balance, kept in m_missingLots, so each later row of
        // that lot is checked against it.
        qint64 &lotRunning = lots->contains(lotId) ? (*lots)[lotId].running : m_missingLots[lotId];
        lotRunning += count;

        qint64 stored = 0;
        // BALANCE_STOCK holds the item's running total, STOCK_SPECIFIC_BALANCE_STOCK the lot's.
        if (!wholeOf(r.value(Column::BALANCE_STOCK), &stored) || stored != item)
            add(T, id, Column::BALANCE_STOCK, QString::number(item), shown(r.value(Column::BALANCE_STOCK)), context);
        if (!wholeOf(r.value(Column::STOCK_SPECIFIC_BALANCE_STOCK), &stored) || stored != lotRunning)
            add(T, id, Column::STOCK_SPECIFIC_BALANCE_STOCK, QString::number(lotRunning),
                shown(r.value(Column::STOCK_SPECIFIC_BALANCE_STOCK)), context);
    }

    QSqlDatabase m_db;
    QList<BalanceFinding> m_findings;
    // Running stock of lots that ITEMS_STOCK does not hold.
    QHash<qint64, qint64> m_missingLots;
};

} // namespace

QString BalanceFinding::toString() const
{
    // Reads as table, id and column, then expected and found, then the context in brackets.
    return QStringLiteral("%1 id %2 %3: expected %4, found %5 (%6)").arg(table).arg(id).arg(column, expected, found, context);
}

QList<BalanceFinding> BalanceChecker::findingsOn(const QSqlDatabase &db)
{
    // A closed database gives one finding carrying the driver's last error and the file name.
    if (!db.isOpen())
        return {BalanceFinding{QString(), -1, QString(), QStringLiteral("an open year file"), db.lastError().text(),
                               db.databaseName()}};
    return Checker(db).run();
}

QList<BalanceFinding> BalanceChecker::findings()
{
    // Checks the connection the program currently works on.
    return findingsOn(QSqlDatabase::database(DBManager::currentConnectionName()));
}

QList<BalanceFinding> BalanceChecker::findingsIn(const QString &databasePath)
{
    // A separate named connection, so the program's own connection is left as it is.
    const QString name = QStringLiteral("balance-checker");
    QList<BalanceFinding> found;
    {
        // The handle lives only in this block so it is gone before removeDatabase, which Qt
        // expects no copy of the connection to outlive.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(databasePath);
        // A failed open is left for findingsOn to report as a finding.
        db.open();
        found = findingsOn(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return found;
}

namespace {

QStringList lines(const QList<BalanceFinding> &findings)
{
    QStringList out;
    for (const BalanceFinding &f : findings)
        out << f.toString();
    return out;
}

} // namespace

QStringList BalanceChecker::check()
{
    return lines(findings());
}

QStringList BalanceChecker::check(const QString &databasePath)
{
    return lines(findingsIn(databasePath));
}

QString BalanceChecker::report(const QStringList &found)
{
    // No findings give an empty text; otherwise a count line heads one finding per line.
    if (found.isEmpty())
        return QString();
    return QStringLiteral("%1 balance finding(s):\n").arg(found.size()) + found.join(QLatin1Char('\n'));
}
