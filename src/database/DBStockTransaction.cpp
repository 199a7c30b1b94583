/*
 * Stores and reads document stock lines: each row ties a ledger, item, lot and unit to a quantity,
 * a running item balance (BALANCE_STOCK) and a running lot balance (STOCK_SPECIFIC_BALANCE_STOCK).
 * Every write first passes its quantities through wholeQuantity, so a refused quantity stops the
 * call before any statement runs. Reads are assembled from lineSelect or storedLineColumns plus
 * conditions and decoded by readStockTransaction. The balance methods order an item's rows by the
 * pair (TIMESTAMP, ID). stockBefore reads the balances at a point in that order, and
 * moveStockAfter, moveStockBetween and rewriteStockRow add a delta to stored balances rather than
 * recomputing them. Two triggers copy every insert and update into AUDIT_TRAIL_TABLE.
 */
#include "DBStockTransaction.h"

#include "Constants.h"
#include "Logger.h"
#include "Money.h"
#include "PreparedStatements.h"
#include "SqlHelpers.h"

#include <QSqlError>

namespace {

const QString &T = Table::STOCK_TRANSACTIONS;

// Qualifies a column so names shared by the joined tables (ID, ITEM_ID) are unambiguous;
// col("ITEMS", "ID") gives "ITEMS.ID".
QString col(const QString &table, const QString &column)
{
    return table + QLatin1Char('.') + column;
}

// The same, for a column of the stock lines table.
QString col(const QString &column)
{
    return col(T, column);
}

// The leading space lets joins be appended back to back; join("UNITS", "a", "b") gives " INNER
// JOIN UNITS ON a = b".
QString join(const QString &table, const QString &left, const QString &right)
{
    return QStringLiteral(" INNER JOIN %1 ON %2 = %3").arg(table, left, right);
}

// A line with its ledger, unit, item and lot; a row missing any of them is
// not returned. extra columns follow the line's own.
QString lineSelect(const QStringList &extra = QStringList())
{
    // MRP comes from the lot row and the three names from their masters; everything else is the
    // line's own.
    const QStringList columns = {col(Column::ID),
                                 col(Table::LEDGERS, Column::LEDGER_NAME),
                                 col(Table::ITEMS, Column::ITEM_NAME),
                                 col(Column::ITEM_ID),
                                 col(Column::STOCK_ID),
                                 col(Column::UNIT_ID),
                                 col(Table::UNITS, Column::UNIT_NAME),
                                 col(Column::STOCK_COUNT),
                                 col(Column::PURCHASE_RATE),
                                 col(Column::SALE_RATE),
                                 col(Table::ITEMS_STOCK, Column::MRP),
                                 col(Column::DISCOUNT_1),
                                 col(Column::DISCOUNT_2),
                                 col(Column::FREE_DISCOUNT),
                                 col(Column::TIMESTAMP),
                                 col(Column::BALANCE_STOCK),
                                 col(Column::ENTRY_NO),
                                 col(Column::TRANSACTION_TYPE),
                                 col(Column::AMOUNT),
                                 col(Column::STOCK_SPECIFIC_BALANCE_STOCK)};
    // The trailing space lets callers append a WHERE clause directly, and the four INNER JOINs are
    // what drop a line lacking any of its masters.
    return QStringLiteral("SELECT ") + (columns + extra).join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + T
           + join(Table::LEDGERS, col(Column::LEDGER_ID), col(Table::LEDGERS, Column::ID))
           + join(Table::UNITS, col(Column::UNIT_ID), col(Table::UNITS, Column::ID))
           + join(Table::ITEMS, col(Column::ITEM_ID), col(Table::ITEMS, Column::ID))
           + join(Table::ITEMS_STOCK, col(Column::STOCK_ID), col(Table::ITEMS_STOCK, Column::ID)) + QLatin1Char(' ');
}

// Every column a stock line is stored with, named: a statement read again
// after another program added a column reads the same columns.
QString storedLineColumns()
{
    // Only the line's own columns, with no joined names; readStockTransaction does not set
    // LEDGER_ID, so callers using this set it themselves.
    return SqlHelpers::qualified(T, {Column::ID, Column::LEDGER_ID, Column::ITEM_ID, Column::STOCK_ID,
                                     Column::UNIT_ID, Column::STOCK_COUNT, Column::PURCHASE_RATE, Column::SALE_RATE,
                                     Column::DISCOUNT_1, Column::DISCOUNT_2, Column::FREE_DISCOUNT, Column::TIMESTAMP,
                                     Column::BALANCE_STOCK, Column::ENTRY_NO, Column::TRANSACTION_TYPE, Column::AMOUNT,
                                     Column::STOCK_SPECIFIC_BALANCE_STOCK});
}

QString oldestFirst()
{
    // ID breaks ties between rows sharing a TIMESTAMP, giving the same total order that the
    // row-value comparisons (TIMESTAMP, ID) < (?, ?) use below.
    return QStringLiteral(" ORDER BY %1 ASC, %2 ASC").arg(col(Column::TIMESTAMP), col(Column::ID));
}

QString where(const QStringList &conditions)
{
    // An empty list gives an empty string, so callers append it unconditionally; {"a = ?", "b =
    // ?"} gives "WHERE a = ? AND b = ?".
    return conditions.isEmpty() ? QString() : QStringLiteral("WHERE ") + conditions.join(QStringLiteral(" AND "));
}

// A stock quantity as stored: a whole number, or NULL for a text never
// assigned, or an empty text kept as it is.
bool wholeQuantity(const QString &text, QVariant *stored)
{
    // A null text stays null, while a blank one is stored untouched, spaces included; only
    // non-blank texts must parse.
    if (text.isNull()) {
        *stored = QVariant(QString());
        return true;
    }
    if (text.trimmed().isEmpty()) {
        *stored = text;
        return true;
    }
    qint64 value = 0;
    // Each caller checks all its quantities before running a statement, so this refusal leaves the
    // table untouched.
    if (!Money::parseWholeQuantity(text, &value)) {
        Logger::instance()->stream(6, 0) << "Refused a stock quantity that is not a whole number: " << text;
        return false;
    }
    *stored = QString::number(value);
    return true;
}

QVariant storedAmount(const QString &text)
{
    // A null amount stays null; any other text, empty included, goes through Money::toStored.
    return text.isNull() ? QVariant(QString()) : QVariant(Money::toStored(text));
}

// An int-range whole number compares as a number, anything else as a text.
QVariant numberOrText(const QString &value)
{
    bool isInt = false;
    // toInt fails on other characters or beyond int range: "42" binds the number 42, while "A42"
    // or "3000000000" binds the text as given.
    const int number = value.toInt(&isInt, 10);
    return isInt ? QVariant(qint64(number)) : QVariant(value);
}

} // namespace

DBStockTransaction::DBStockTransaction(QObject *parent)
    : DBManager(parent)
{
}

DBStockTransaction *DBStockTransaction::instance()
{
    // Created on the first call and shared by every caller after it.
    static DBStockTransaction stock;
    return &stock;
}

bool DBStockTransaction::createAuditTrailTable()
{
    // The table both triggers below insert into; it has to exist before either trigger fires.
    return executeQuery(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS AUDIT_TRAIL_TABLE (AUDIT_ID INTEGER PRIMARY KEY AUTOINCREMENT,ACTION TEXT NOT "
        "NULL,TIMESTAMP DATETIME DEFAULT CURRENT_TIMESTAMP, TABLE_NAME TEXT DEFAULT NULL,RECORD_ID INTEGER,OLD_DATA "
        "TEXT,NEW_DATA TEXT,USER_ID INTEGER);"));
}

bool DBStockTransaction::createTable()
{
    // Quantities, rates and amounts are TEXT columns; the balance statements below CAST them to
    // INTEGER before doing arithmetic.
    const bool ok = executeQuery(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS STOCK_TRANSACTIONS (ID INTEGER PRIMARY KEY AUTOINCREMENT DEFAULT 1,LEDGER_ID "
        "INTEGER DEFAULT NULL,ITEM_ID INTEGER DEFAULT NULL,PURCHASE_RATE TEXT DEFAULT NULL,SALE_RATE TEXT DEFAULT "
        "NULL, STOCK_COUNT TEXT DEFAULT NULL,BALANCE_STOCK TEXT DEFAULT NULL,UNIT_ID INTEGER DEFAULT NULL, DISCOUNT_1 "
        "TEXT DEFAULT NULL, DISCOUNT_2 TEXT DEFAULT NULL, FREE_DISCOUNT TEXT DEFAULT NULL, ENTRY_NO TEXT DEFAULT -1, "
        "TRANSACTION_TYPE TEXT DEFAULT NULL,AMOUNT TEXT DEFAULT NULL, STOCK_ID INTEGER DEFAULT -1, TIMESTAMP INTEGER "
        "DEFAULT NULL, STOCK_SPECIFIC_BALANCE_STOCK INTEGER DEFAULT NULL, FOREIGN KEY (UNIT_ID) REFERENCES "
        "UNITS(ID),FOREIGN KEY (LEDGER_ID) REFERENCES LEDGERS(ID),FOREIGN KEY (ITEM_ID) REFERENCES "
        "ITEMS(ID),FOREIGN KEY (STOCK_ID) REFERENCES ITEMS_STOCK(ID));"));
    // An item's rows in running-balance order; a lot's rows in the same
    // order, so that the lot's row just before or after a time is one seek
    // even for a lot with no row at all among thousands of its item's (a
    // batch carried into the year and never sold); a document's lines by
    // number. The lot index holds the item too: its look-ups name both, and
    // with two columns matched the planner takes it over the item's index.
    // An existing year file gets a missing index when it is opened.
    return ok
           && executeQuery(QStringLiteral("CREATE INDEX IF NOT EXISTS STOCK_TRANSACTIONS_ITEM_TIME_INDEX ON %1 "
                                          "(%2, %3, %4)")
                               .arg(T, Column::ITEM_ID, Column::TIMESTAMP, Column::ID))
           && executeQuery(QStringLiteral("CREATE INDEX IF NOT EXISTS STOCK_TRANSACTIONS_LOT_TIME_INDEX ON %1 "
                                          "(%2, %3, %4, %5)")
                               .arg(T, Column::STOCK_ID, Column::ITEM_ID, Column::TIMESTAMP, Column::ID))
           && executeQuery(QStringLiteral("CREATE INDEX IF NOT EXISTS STOCK_TRANSACTIONS_ENTRY_NO_INDEX ON %1 (%2)")
                               .arg(T, Column::ENTRY_NO));
}

bool DBStockTransaction::createInsertAuditTrigger()
{
    // For an insert OLD_DATA is a single space, NEW_DATA is a "NAME: value, ..." text, and USER_ID
    // is NULL; since || yields NULL when any operand is NULL, NEW_DATA is NULL for a line with any
    // listed column NULL.
    return executeQuery(QStringLiteral(
        "CREATE TRIGGER IF NOT EXISTS stock_transactions_insert_audit AFTER INSERT ON STOCK_TRANSACTIONS BEGIN INSERT "
        "INTO AUDIT_TRAIL_TABLE (ACTION, TABLE_NAME, RECORD_ID, OLD_DATA, NEW_DATA, USER_ID) VALUES ('INSERT', "
        "'STOCK_TRANSACTIONS', NEW.ID,  \" \",  (\"STOCK_COUNT: \" || NEW.STOCK_COUNT || \", BALANCE_STOCK: \"|| "
        "NEW.BALANCE_STOCK || \", UNIT_ID: \"|| NEW.UNIT_ID ||  \", DISCOUNT_1: \"|| NEW.DISCOUNT_1 || \", "
        "DISCOUNT_2: \"|| NEW.DISCOUNT_2 || \", PURCHASE_RATE: \"|| NEW.PURCHASE_RATE ||  \", FREE_DISCOUNT: \"|| "
        "NEW.FREE_DISCOUNT || \", ENTRY_NO: \" || NEW.ENTRY_NO ||  \", TRANSACTION_TYPE: \" || NEW.TRANSACTION_TYPE || "
        "\", AMOUNT: \" || NEW.AMOUNT), NULL); END;"));
}

bool DBStockTransaction::createUpdateAuditTrigger()
{
    // Fires once for each row an UPDATE changes, balance shifts included, recording the listed
    // columns before and after.
    return executeQuery(QStringLiteral(
        "CREATE TRIGGER IF NOT EXISTS stock_transactions_update_audit AFTER UPDATE ON STOCK_TRANSACTIONS BEGIN INSERT "
        "INTO AUDIT_TRAIL_TABLE (ACTION, TABLE_NAME, RECORD_ID, OLD_DATA, NEW_DATA, USER_ID) VALUES ('UPDATE', "
        "'STOCK_TRANSACTIONS', NEW.ID,  ( \"STOCK_COUNT: \" || OLD.STOCK_COUNT || \", BALANCE_STOCK: \"|| "
        "OLD.BALANCE_STOCK || \", UNIT_ID: \" || OLD.UNIT_ID ||  \", DISCOUNT_1: \" || OLD.DISCOUNT_1 || \", "
        "DISCOUNT_2: \" || OLD.DISCOUNT_2 || \", PURCHASE_RATE: \"|| OLD.PURCHASE_RATE ||  \", FREE_DISCOUNT: \" || "
        "OLD.FREE_DISCOUNT || \", ENTRY_NO: \"|| OLD.ENTRY_NO ||  \", TRANSACTION_TYPE: \" || OLD.TRANSACTION_TYPE || "
        "\", AMOUNT: \" || OLD.AMOUNT),  (\"STOCK_COUNT: \" || NEW.STOCK_COUNT || \", BALANCE_STOCK: \"|| "
        "NEW.BALANCE_STOCK || \", UNIT_ID: \"|| NEW.UNIT_ID ||  \", DISCOUNT_1: \" || NEW.DISCOUNT_1 || \", "
        "DISCOUNT_2: \" || NEW.DISCOUNT_2 || \", PURCHASE_RATE: \"|| NEW.PURCHASE_RATE ||  \", FREE_DISCOUNT: \" || "
        "NEW.FREE_DISCOUNT || \", ENTRY_NO: \" || NEW.ENTRY_NO ||  \", TRANSACTION_TYPE: \" || NEW.TRANSACTION_TYPE || "
        "\", AMOUNT: \" || NEW.AMOUNT), NULL); END;"));
}

bool DBStockTransaction::insertStockTransaction(const StockTransactionDelegate &row)
{
    // Built once, on the first call; the value list below must follow this column order exactly.
    static const QString sql = PreparedStatements::insertStatement(
        T, {Column::LEDGER_ID, Column::ITEM_ID, Column::STOCK_COUNT, Column::BALANCE_STOCK, Column::UNIT_ID,
            Column::DISCOUNT_1, Column::DISCOUNT_2, Column::PURCHASE_RATE, Column::SALE_RATE, Column::FREE_DISCOUNT,
            Column::ENTRY_NO, Column::TRANSACTION_TYPE, Column::AMOUNT, Column::TIMESTAMP, Column::STOCK_ID,
            Column::STOCK_SPECIFIC_BALANCE_STOCK});
    QVariant count;
    QVariant balance;
    QVariant lotBalance;
    QVariant free;
    // All four quantities are checked before anything runs; a single refused one returns false
    // with nothing written.
    if (!wholeQuantity(row.STOCK_COUNT, &count) || !wholeQuantity(row.BALANCE_STOCK, &balance)
        || !wholeQuantity(row.STOCK_SPECIFIC_BALANCE_STOCK, &lotBalance) || !wholeQuantity(row.FREE_DISCOUNT, &free))
        return false;
    const QVariantList values = {row.LEDGER_ID,     row.ITEM_ID,          count,
                                 balance,           row.UNIT_ID,          row.DISCOUNT_1,
                                 row.DISCOUNT_2,    row.PURCHASE_RATE,    row.SALE_RATE,
                                 free,              row.ENTRY_NO,         row.TRANSACTION_TYPE,
                                 storedAmount(row.AMOUNT), row.TIMESTAMP, row.STOCK_ID,
                                 lotBalance};
    // runPrepared hands back the executed query here; nothing is read from an insert.
    QSqlQuery *query = nullptr;
    return runPrepared(sql, values, &query);
}

bool DBStockTransaction::updateStockTransaction(const TransactionItemDelegate &line, const QString &entryNo,
                                                qint64 unitId, qint64 rowId, qint64 ledgerId)
{
    QVariant count;
    QVariant balance;
    QVariant free;
    if (!wholeQuantity(line.quantity, &count) || !wholeQuantity(line.balanceStock, &balance)
        || !wholeQuantity(line.freeQuantity, &free))
        return false;
    // Keyed by entry number and item, of any transaction type; with rowId 0 every line of that
    // item under that entry number is changed. SALE_RATE, DISCOUNT_2, lot balance, TIMESTAMP and
    // STOCK_ID are left as stored.
    ColumnValues keys = {{Column::ENTRY_NO, entryNo}, {Column::ITEM_ID, line.itemId}};
    if (rowId != 0)
        keys << ColumnValue(Column::ID, rowId);
    return writeRecord(Update, T,
                       {{Column::STOCK_COUNT, count},
                        {Column::BALANCE_STOCK, balance},
                        {Column::UNIT_ID, unitId},
                        {Column::DISCOUNT_1, line.discount1},
                        {Column::PURCHASE_RATE, line.purchaseRate},
                        {Column::FREE_DISCOUNT, free},
                        {Column::AMOUNT, storedAmount(line.amount)},
                        {Column::LEDGER_ID, ledgerId}},
                       keys);
}

bool DBStockTransaction::updateBalanceStock(const QString &entryNo, qint64 itemId, const QString &balanceStock,
                                            qint64 rowId)
{
    QVariant balance;
    // Unlike updateStockSpecificBalance, the row ID is always part of the key here, whatever rowId
    // holds.
    return wholeQuantity(balanceStock, &balance)
           && writeRecord(Update, T, {{Column::BALANCE_STOCK, balance}},
                          {{Column::ENTRY_NO, entryNo}, {Column::ITEM_ID, itemId}, {Column::ID, rowId}});
}

bool DBStockTransaction::updateStockSpecificBalance(const QString &entryNo, qint64 stockId,
                                                    const QString &balanceStock, qint64 rowId)
{
    QVariant balance;
    if (!wholeQuantity(balanceStock, &balance))
        return false;
    // Keyed by the lot rather than the item; with rowId 0 every line of that lot under that entry
    // number gets the same balance.
    ColumnValues keys = {{Column::ENTRY_NO, entryNo}, {Column::STOCK_ID, stockId}};
    if (rowId != 0)
        keys << ColumnValue(Column::ID, rowId);
    return writeRecord(Update, T, {{Column::STOCK_SPECIFIC_BALANCE_STOCK, balance}}, keys);
}

bool DBStockTransaction::insertAuditRecord(const QString &action)
{
    // A row on its own: the action text goes into both ACTION and TABLE_NAME, and TIMESTAMP takes
    // the column default.
    const QString sql = QStringLiteral("INSERT INTO AUDIT_TRAIL_TABLE (ACTION, TABLE_NAME) VALUES (?, ?)");
    QSqlQuery query(database());
    return runQuery(query, sql, {action, action});
}

MasterUse DBStockTransaction::usageOf(const QString &sql, const QVariant &value)
{
    QSqlQuery query(database());
    // Unknown, kept apart from Unused, when the statement fails or yields no row; sql must select
    // a count first and take one bound value.
    if (!runQuery(query, sql, {value}) || !query.next())
        return MasterUse::Unknown;
    return query.value(0).toLongLong() > 0 ? MasterUse::Used : MasterUse::Unused;
}

MasterUse DBStockTransaction::countByItem(qint64 itemId)
{
    // Used when at least one line, of any kind, names the item.
    return usageOf(QStringLiteral("SELECT COUNT(%1) FROM %2 WHERE %3 = ?").arg(Column::ID, T, Column::ITEM_ID), itemId);
}

MasterUse DBStockTransaction::countByItemColumn(const QString &itemColumn, qint64 id)
{
    // itemColumn is spliced into the text, not bound; countByCompany(5) counts lines whose item's
    // COMPANY_ID is 5.
    const QString sql = QStringLiteral("SELECT COUNT(%1) FROM %2 WHERE %3 IN (SELECT %1 FROM %4 WHERE %5 = ?)")
                            .arg(Column::ID, T, Column::ITEM_ID, Table::ITEMS, itemColumn);
    return usageOf(sql, id);
}

MasterUse DBStockTransaction::countByCategory(qint64 categoryId)
{
    // Each of these wrappers names the ITEMS column that holds its master's ID.
    return countByItemColumn(Column::CATEGORY_ID, categoryId);
}

MasterUse DBStockTransaction::countByCompany(qint64 companyId)
{
    return countByItemColumn(Column::COMPANY_ID, companyId);
}

MasterUse DBStockTransaction::countByHsn(qint64 hsnId)
{
    return countByItemColumn(Column::HSN_ID, hsnId);
}

MasterUse DBStockTransaction::countByRack(qint64 rackId)
{
    return countByItemColumn(Column::RACK_NO_ID, rackId);
}

StockTransactionDelegate DBStockTransaction::readStockTransaction(const QSqlRecord &record)
{
    // Wraps the record so both overloads share a single reading path.
    RecordFields fields(record);
    return readStockTransaction(fields);
}

StockTransactionDelegate DBStockTransaction::readStockTransaction(FieldSource &fields)
{
    StockTransactionDelegate row;
    // LEDGER_ID is not read here, so callers whose statement selects it set it themselves.
    row.ID = fields.integer(Column::ID);
    row.UNIT_ID = fields.integer(Column::UNIT_ID);
    row.ITEM_ID = fields.integer(Column::ITEM_ID);
    row.STOCK_ID = fields.integer(Column::STOCK_ID);
    row.ENTRY_NO = fields.text(Column::ENTRY_NO);
    row.LEDGER_NAME = fields.text(Column::LEDGER_NAME);
    row.ITEM_NAME = fields.text(Column::ITEM_NAME);
    row.UNIT_NAME = fields.text(Column::UNIT_NAME);
    row.STOCK_COUNT = fields.text(Column::STOCK_COUNT);
    row.BALANCE_STOCK = fields.text(Column::BALANCE_STOCK);
    row.PURCHASE_RATE = fields.text(Column::PURCHASE_RATE);
    row.SALE_RATE = fields.text(Column::SALE_RATE);
    row.MRP = fields.text(Column::MRP);
    row.DISCOUNT_1 = fields.text(Column::DISCOUNT_1);
    row.DISCOUNT_2 = fields.text(Column::DISCOUNT_2);
    row.FREE_DISCOUNT = fields.text(Column::FREE_DISCOUNT);
    row.TRANSACTION_TYPE = fields.text(Column::TRANSACTION_TYPE);
    row.TIMESTAMP = fields.integer(Column::TIMESTAMP);
    row.AMOUNT = fields.text(Column::AMOUNT);
    row.STOCK_SPECIFIC_BALANCE_STOCK = fields.text(Column::STOCK_SPECIFIC_BALANCE_STOCK);
    // Only statements that add billIdOfLine's column, such as stockTransactions, carry BILL_ID.
    row.BILL_ID = fields.integer(BILL_ID_COLUMN);
    return row;
}

const QString DBStockTransaction::BILL_ID_COLUMN = QStringLiteral("BILL_ID");

QList<StockTransactionDelegate> DBStockTransaction::selectLines(const QString &sql, const QVariantList &values,
                                                                bool *ok)
{
    // The shared reader for lineSelect statements; ok reports whether the read succeeded.
    return readRecords<StockTransactionDelegate>(sql, values, [](FieldSource &fields) { return readStockTransaction(fields); }, ok);
}

// The account row of the line's entry number and kind, as a report joins
// it, on the line's own ledger when one is: an older file may hold a number
// twice. (SQLite refuses an outer column in a subquery's ORDER BY, hence
// the two looks.)
QString DBStockTransaction::billIdOfLine(const QString &line)
{
    // The "+"s keep each look-up on the bill number's index: without them
    // SQLite reads every row of the kind, or of the ledger, for each line.
    const QString ofNumberAndKind =
        QStringLiteral("SELECT MIN(bill.%1) FROM %2 bill WHERE bill.%3 = %4.%3 AND +bill.%5 = %4.%5")
            .arg(Column::ID, Table::ACCOUNT_TRANSACTIONS, Column::ENTRY_NO, line, Column::TRANSACTION_TYPE);
    // Appending to the first subquery's text extends its WHERE with the line's ledger. MIN over no
    // rows is NULL, so COALESCE then falls back to any ledger. Example: entry "12" of one kind has
    // account rows 7 (ledger 3) and 9 (ledger 4): a line on ledger 4 gets 9, and a line on ledger
    // 5 gets 7.
    return QStringLiteral("COALESCE((%1 AND +bill.%2 = %3.%2), (%1)) AS %4")
        .arg(ofNumberAndKind, Column::LEDGER_ID, line, BILL_ID_COLUMN);
}

QList<StockTransactionDelegate> DBStockTransaction::stockTransactionsWhere(const QString &column, const QString &value,
                                                                          bool *ok)
{
    // The column is spliced into the SQL, so a name not accepted as a look-up column fails the
    // call with ok false.
    if (!SqlHelpers::isLookupColumn(column)) {
        tellOk(ok, false);
        return {};
    }
    // An empty value lists every line rather than none.
    if (value.isEmpty())
        return selectLines(lineSelect() + oldestFirst(), {}, ok);
    return selectLines(lineSelect() + where({col(column) + QStringLiteral(" = ?")}) + oldestFirst(),
                       {numberOrText(value)}, ok);
}

QList<StockTransactionDelegate> DBStockTransaction::stockTransactions(const QStringList &types, qint64 rangeStart,
                                                                      qint64 rangeEnd, qint64 itemId,
                                                                      const QString &search, bool *ok)
{
    QStringList conditions;
    QVariantList values;
    // Each type adds one placeholder; {"A", "B"} binds A and B to two OR'ed tests.
    if (!types.isEmpty()) {
        QStringList alternatives;
        for (const QString &type : types) {
            alternatives << col(Column::TRANSACTION_TYPE) + QStringLiteral(" = ?");
            values << type;
        }
        // Bracketed so the OR'ed types stay one condition when AND'ed with the rest.
        conditions << QLatin1Char('(') + alternatives.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    }
    // itemId 0 or below leaves the item unfiltered.
    if (itemId > 0) {
        conditions << col(Table::ITEMS, Column::ID) + QStringLiteral(" = ?");
        values << itemId;
    }
    // A range with either end 0 is dropped entirely, not half-applied; BETWEEN includes both ends.
    if (rangeStart > 0 && rangeEnd > 0) {
        conditions << col(Column::TIMESTAMP) + QStringLiteral(" BETWEEN ? AND ?");
        values << rangeStart << rangeEnd;
    }
    if (!search.isEmpty()) {
        conditions << QStringLiteral("(%1 OR %2 OR %3)")
                          .arg(SqlHelpers::containsPattern(col(Table::LEDGERS, Column::LEDGER_NAME)),
                               SqlHelpers::containsPattern(col(Column::ENTRY_NO)),
                               SqlHelpers::containsPattern(col(Column::TRANSACTION_TYPE)));
        // One bound copy of the search for each of the three contains patterns, in the same order.
        values << search << search << search;
    }
    // Adds the BILL_ID column, so each returned line carries its account row's ID.
    return selectLines(lineSelect({billIdOfLine(T)}) + where(conditions) + oldestFirst(), values, ok);
}

QList<StockTransactionDelegate> DBStockTransaction::searchStockTransactions(const QString &text)
{
    QString sql = lineSelect();
    QVariantList values;
    if (!text.isEmpty()) {
        // The entry number must match exactly, while the two names only need to contain the text;
        // the three tests form the whole WHERE, so no brackets are needed.
        sql += QStringLiteral("WHERE %1 = ? OR %2 OR %3")
                   .arg(col(Column::ENTRY_NO), SqlHelpers::containsPattern(col(Table::LEDGERS, Column::LEDGER_NAME)),
                        SqlHelpers::containsPattern(col(Table::ITEMS, Column::ITEM_NAME)));
        values << text << text << text;
    }
    // Ordered by ID, not by time, and with no ok to tell a failed read from no match.
    return selectLines(sql + QStringLiteral(" ORDER BY ") + col(Column::ID), values);
}

QList<StockTransactionDelegate> DBStockTransaction::recentTransactions(bool purchase, const QString &column,
                                                                       const QString &value, bool *ok)
{
    // The column is spliced into the text, hence the plain-name check before anything runs.
    if (!SqlHelpers::isPlainName(column)) {
        tellOk(ok, false);
        return {};
    }
    // The three lines of that kind with the highest IDs, newest inserted first, whatever their
    // TIMESTAMP.
    const QString sql = lineSelect()
                        + QStringLiteral("WHERE %1 = ? AND %2 = ? ORDER BY %3 DESC LIMIT 3")
                              .arg(col(column), col(Column::TRANSACTION_TYPE), col(Column::ID));
    return selectLines(sql, {numberOrText(value), purchase ? TransactionType::PURCHASE : TransactionType::WHOLE_SALE},
                       ok);
}

bool DBStockTransaction::stockBefore(qint64 itemId, qint64 stockId, qint64 timestamp, qint64 id, qint64 *itemStock,
                                     qint64 *lotStock, bool *laterRows)
{
    // Per lot of the item: the lot balance of its latest row before (ts, id),
    // else its opening stock. Only the lot's rows of this item count; the lot
    // index finds the latest one, or none, in one seek.
    static const QString lotBalance =
        QStringLiteral("COALESCE((SELECT CAST(t.%1 AS INTEGER) FROM %2 t WHERE t.%3 = s.%3 AND t.%4 = s.%5 AND (t.%6, "
                       "t.%5) < (?, ?) ORDER BY t.%6 DESC, t.%5 DESC LIMIT 1), CAST(s.%7 AS INTEGER), 0)")
            .arg(Column::STOCK_SPECIFIC_BALANCE_STOCK, T, Column::ITEM_ID, Column::STOCK_ID, Column::ID,
                 Column::TIMESTAMP, Column::OPENING_STOCK);
    // Placeholders run stockId, then itemId and the point for EXISTS, then the point again for
    // each lot's look-up, then itemId for the lots. Example: lot 10 whose latest earlier row holds
    // 8, and lot 11 with no row and opening stock 3, give itemStock 11, and lotStock 8 for lot 10.
    static const QString sql =
        QStringLiteral("SELECT SUM(b), SUM(CASE WHEN lot = ? THEN b END), EXISTS (SELECT 1 FROM %5 WHERE %4 = ? AND "
                       "(%6, %1) > (?, ?)) FROM (SELECT s.%1 AS lot, %2 AS b FROM %3 s WHERE s.%4 = ?)")
            .arg(Column::ID, lotBalance, Table::ITEMS_STOCK, Column::ITEM_ID, T, Column::TIMESTAMP);
    QSqlQuery *query = nullptr;
    // SUM over no matching CASE is NULL, so a stockId that is not among the item's lots fails the
    // call like a failed read; the outputs are then left unset.
    if (!runPrepared(sql, {stockId, itemId, timestamp, id, timestamp, id, itemId}, &query) || !query->next()
        || query->value(1).isNull())
        return false;
    *itemStock = query->value(0).toLongLong();
    *lotStock = query->value(1).toLongLong();
    if (laterRows)
        *laterRows = query->value(2).toBool();
    // Ends the read so this prepared statement can be run again.
    query->finish();
    return true;
}

// The lot's rows are among its item's, so one statement moves both
// balances: each later row is touched (and audited) once.
bool DBStockTransaction::moveStockAfter(qint64 itemId, qint64 stockId, qint64 timestamp, qint64 id, qint64 delta)
{
    // A zero delta runs no statement, so later rows are neither rewritten nor audited.
    if (delta == 0)
        return true;
    static const QString laterRows =
        QStringLiteral("UPDATE %1 SET %2 = CAST(%2 AS INTEGER) + ?, %3 = CASE WHEN %4 = ? THEN CAST(%3 AS INTEGER) + ? "
                       "ELSE %3 END WHERE %5 = ? AND (%6, %7) > (?, ?)")
            .arg(T, Column::BALANCE_STOCK, Column::STOCK_SPECIFIC_BALANCE_STOCK, Column::STOCK_ID, Column::ITEM_ID,
                 Column::TIMESTAMP, Column::ID);
    QSqlQuery *query = nullptr;
    // Only rows strictly after the point move; rows with the same TIMESTAMP and a lower ID stay.
    // For delta -2 on lot 10, every later row's item balance drops by 2, and only lot 10's rows
    // also lose 2 from their lot balance.
    return runPrepared(laterRows, {delta, stockId, delta, itemId, timestamp, id}, &query);
}

bool DBStockTransaction::moveStoredLotBalance(qint64 stockId, qint64 delta)
{
    // Moves the lot row's own balance, not any line's.
    static const QString sql = QStringLiteral("UPDATE %1 SET %2 = CAST(%2 AS INTEGER) + ? WHERE %3 = ?")
                                   .arg(Table::ITEMS_STOCK, Column::BALANCE_STOCK, Column::ID);
    QSqlQuery *query = nullptr;
    // Success also needs exactly one row changed, so a lot ID that does not exist reports false
    // even though the statement ran.
    return runPrepared(sql, {delta, stockId}, &query) && query->numRowsAffected() == 1;
}

StockTransactionDelegate DBStockTransaction::stockRowById(qint64 id)
{
    static const QString sql =
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(storedLineColumns(), T, Column::ID);
    StockTransactionDelegate row;
    QSqlQuery *query = nullptr;
    // A failed read and a missing ID both return the default record.
    if (!runPrepared(sql, {id}, &query) || !query->next())
        return row;
    row = readStockTransaction(query->record());
    // Stored columns only, so the joined names stay empty; LEDGER_ID is read here because
    // readStockTransaction does not set it.
    row.LEDGER_ID = integerOf(query->record(), Column::LEDGER_ID);
    query->finish();
    return row;
}

qint64 DBStockTransaction::billIdOf(const QString &entryNo, const QString &kind, qint64 ledgerId, bool *ok)
{
    // The bound values form a one-row table aliased line, so billIdOfLine's correlated look-ups
    // run without any stored line.
    static const QString sql = QStringLiteral("SELECT %1 FROM (SELECT ? AS %2, ? AS %3, ? AS %4) line")
                                   .arg(billIdOfLine(QStringLiteral("line")), Column::ENTRY_NO,
                                        Column::TRANSACTION_TYPE, Column::LEDGER_ID);
    qint64 billId = 0;
    // A NULL result reads as 0, so 0 means either no account row or a failed read; ok tells the
    // two apart.
    tellOk(ok, readRows(sql, {entryNo, kind, ledgerId},
                        [&billId](const QSqlQuery &row) { billId = row.value(0).toLongLong(); }));
    return billId;
}

bool DBStockTransaction::rewriteStockRow(const StockTransactionDelegate &row, qint64 delta)
{
    static const QStringList columns = {Column::LEDGER_ID,     Column::UNIT_ID,    Column::STOCK_COUNT,
                                        Column::PURCHASE_RATE, Column::SALE_RATE,  Column::DISCOUNT_1,
                                        Column::DISCOUNT_2,    Column::FREE_DISCOUNT, Column::AMOUNT};
    static const QString sql = [] {
        QStringList assignments;
        // A nonzero delta alone forces the update; otherwise the row is written only if a listed
        // column differs, so an unchanged save writes no audit row.
        QStringList differences = {QStringLiteral("? != 0")};
        for (const QString &column : columns) {
            assignments << column + QStringLiteral(" = ?");
            differences << column + QStringLiteral(" IS NOT ?");
        }
        // Both balances of this row move by the same delta, added to the stored value; TIMESTAMP,
        // ITEM_ID, STOCK_ID, ENTRY_NO and kind are untouched.
        for (const QString &balance : {Column::BALANCE_STOCK, Column::STOCK_SPECIFIC_BALANCE_STOCK})
            assignments << QStringLiteral("%1 = CAST(%1 AS INTEGER) + ?").arg(balance);
        return QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ? AND (%4)")
            .arg(T, assignments.join(QStringLiteral(", ")), Column::ID, differences.join(QStringLiteral(" OR ")));
    }();
    QVariant count;
    QVariant free;
    if (!wholeQuantity(row.STOCK_COUNT, &count) || !wholeQuantity(row.FREE_DISCOUNT, &free))
        return false;
    const QVariantList values = {row.LEDGER_ID, row.UNIT_ID,    count,          row.PURCHASE_RATE,       row.SALE_RATE,
                                 row.DISCOUNT_1, row.DISCOUNT_2, free, storedAmount(row.AMOUNT)};
    QSqlQuery *query = nullptr;
    // Bound order: the nine new values, delta for each balance, the row ID, delta for "? != 0",
    // then the nine values again for the IS NOT tests.
    return runPrepared(sql, values + QVariantList{delta, delta, row.ID, delta} + values, &query);
}

bool DBStockTransaction::moveDocumentToLedger(const QString &entryNo, const QString &transactionType, qint64 ledgerId)
{
    // IS NOT skips lines already on that ledger, so they are not rewritten or audited, while lines
    // with a NULL ledger are moved.
    static const QString sql = QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ? AND %4 = ? AND %2 IS NOT ?")
                                   .arg(T, Column::LEDGER_ID, Column::ENTRY_NO, Column::TRANSACTION_TYPE);
    QSqlQuery *query = nullptr;
    return runPrepared(sql, {ledgerId, entryNo, transactionType, ledgerId}, &query);
}

bool DBStockTransaction::moveStockBetween(qint64 itemId, qint64 stockId, qint64 timestamp, qint64 id,
                                          qint64 untilTimestamp, qint64 untilId, qint64 delta)
{
    // As in moveStockAfter, a zero delta touches nothing.
    if (delta == 0)
        return true;
    static const QString sql =
        QStringLiteral("UPDATE %1 SET %2 = CAST(%2 AS INTEGER) + ?, %3 = CASE WHEN %4 = ? THEN CAST(%3 AS INTEGER) + ? "
                       "ELSE %3 END WHERE %5 = ? AND (%6, %7) > (?, ?) AND (%6, %7) < (?, ?)")
            .arg(T, Column::BALANCE_STOCK, Column::STOCK_SPECIFIC_BALANCE_STOCK, Column::STOCK_ID, Column::ITEM_ID,
                 Column::TIMESTAMP, Column::ID);
    QSqlQuery *query = nullptr;
    // Both ends are exclusive: only rows strictly after (timestamp, id) and strictly before
    // (untilTimestamp, untilId) move.
    return runPrepared(sql, {delta, stockId, delta, itemId, timestamp, id, untilTimestamp, untilId}, &query);
}

bool DBStockTransaction::updateStockRow(const StockTransactionDelegate &row)
{
    static const QStringList columns = {Column::LEDGER_ID,     Column::UNIT_ID,       Column::STOCK_COUNT,
                                        Column::PURCHASE_RATE, Column::SALE_RATE,     Column::DISCOUNT_1,
                                        Column::DISCOUNT_2,    Column::FREE_DISCOUNT, Column::AMOUNT,
                                        Column::TIMESTAMP,     Column::BALANCE_STOCK,
                                        Column::STOCK_SPECIFIC_BALANCE_STOCK};
    // Unlike rewriteStockRow, the balances and TIMESTAMP are set to the given values, not shifted,
    // and the row is written only when some column differs.
    static const QString sql = [] {
        QStringList assignments;
        QStringList differences;
        for (const QString &column : columns) {
            assignments << column + QStringLiteral(" = ?");
            differences << column + QStringLiteral(" IS NOT ?");
        }
        return QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ? AND (%4)")
            .arg(T, assignments.join(QStringLiteral(", ")), Column::ID, differences.join(QStringLiteral(" OR ")));
    }();
    QVariant count;
    QVariant free;
    QVariant balance;
    QVariant lotBalance;
    if (!wholeQuantity(row.STOCK_COUNT, &count) || !wholeQuantity(row.FREE_DISCOUNT, &free)
        || !wholeQuantity(row.BALANCE_STOCK, &balance) || !wholeQuantity(row.STOCK_SPECIFIC_BALANCE_STOCK, &lotBalance))
        return false;
    // The lot balance column is declared INTEGER; compare it as one.
    const QVariant lotNumber = lotBalance.isNull() ? lotBalance : QVariant(lotBalance.toLongLong());
    const QVariantList values = {row.LEDGER_ID,  row.UNIT_ID,    count, row.PURCHASE_RATE,     row.SALE_RATE,
                                 row.DISCOUNT_1, row.DISCOUNT_2, free,  storedAmount(row.AMOUNT), row.TIMESTAMP,
                                 balance,        lotNumber};
    QSqlQuery *query = nullptr;
    // The twelve values fill the SET list, then the row ID, then the same twelve for the IS NOT
    // tests.
    return runPrepared(sql, values + QVariantList{row.ID} + values, &query);
}

QList<StockTransactionDelegate> DBStockTransaction::documentLines(const QString &entryNo,
                                                                  const QString &transactionType, bool *ok)
{
    // The unit is the line's own, by its UNIT_ID: the item's unit may have
    // changed since, and a line opened and saved again must keep what it
    // was stored with. A unit that is gone leaves the name empty; the line
    // is still the document's.
    static const QString sql =
        QStringLiteral("SELECT %1, %2 FROM %3 LEFT JOIN %4 ON %5 = %6 WHERE %7 = ? AND %8 = ? ORDER BY %9")
            .arg(storedLineColumns(), col(Table::UNITS, Column::UNIT_NAME), T, Table::UNITS,
                 col(Table::UNITS, Column::ID), col(Column::UNIT_ID), col(Column::ENTRY_NO),
                 col(Column::TRANSACTION_TYPE), col(Column::ID));
    return readRecords<StockTransactionDelegate>(
        sql, {entryNo, transactionType},
        [](FieldSource &fields) {
            StockTransactionDelegate line = readStockTransaction(fields);
            line.LEDGER_ID = fields.integer(Column::LEDGER_ID);
            return line;
        },
        ok);
}

bool DBStockTransaction::lotsForPosting(const QList<qint64> &stockIds, QHash<qint64, ItemStockDelegate> *lots)
{
    // An empty list reads nothing and counts as success.
    if (stockIds.isEmpty())
        return true;
    QStringList marks;
    QVariantList values;
    // One placeholder per ID in a single statement; a repeated ID still yields one row and one map
    // entry.
    for (qint64 id : stockIds) {
        marks << QStringLiteral("?");
        values << id;
    }
    // The join to ITEMS leaves out a lot whose item row is gone, so that lot is absent from the
    // map just like an unknown ID.
    const QString sql = QStringLiteral("SELECT s.%1, s.%2, s.%3, s.%4, s.%5 FROM %6 s INNER JOIN %7 i ON i.%1 = s.%2 "
                                       "WHERE s.%1 IN (%8)")
                            .arg(Column::ID, Column::ITEM_ID, Column::PURCHASE_RATE, Column::SALE_RATE,
                                 Column::BALANCE_STOCK, Table::ITEMS_STOCK, Table::ITEMS, marks.join(QStringLiteral(", ")));
    return readRows(sql, values, [lots](const QSqlQuery &row) {
        ItemStockDelegate lot;
        lot.ID = row.value(0).toLongLong();
        lot.ITEM_ID = row.value(1).toLongLong();
        lot.PURCHASE_RATE = row.value(2).toString();
        lot.SALE_RATE = row.value(3).toString();
        lot.BALANCE_STOCK = row.value(4).toString();
        // Adds to or replaces entries in the caller's map; entries for other IDs already in it
        // stay.
        lots->insert(lot.ID, lot);
    });
}

// Read through the posting's prepared statements.
ItemStockDelegate DBStockTransaction::lotForPosting(qint64 stockId)
{
    static const QString sql = QStringLiteral("SELECT s.%1, s.%2, s.%3, s.%4, s.%5 FROM %6 s INNER JOIN %7 i ON i.%1 = "
                                              "s.%2 WHERE s.%1 = ?")
                                   .arg(Column::ID, Column::ITEM_ID, Column::PURCHASE_RATE, Column::SALE_RATE,
                                        Column::BALANCE_STOCK, Table::ITEMS_STOCK, Table::ITEMS);
    ItemStockDelegate lot;
    QSqlQuery *query = nullptr;
    // A missing lot and a failed read both give the default record, so callers cannot tell them
    // apart here.
    if (!runPrepared(sql, {stockId}, &query) || !query->next())
        return lot;
    lot.ID = query->value(0).toLongLong();
    lot.ITEM_ID = query->value(1).toLongLong();
    lot.PURCHASE_RATE = query->value(2).toString();
    lot.SALE_RATE = query->value(3).toString();
    lot.BALANCE_STOCK = query->value(4).toString();
    // Ends the read so this prepared statement can be reused by the next call.
    query->finish();
    return lot;
}
