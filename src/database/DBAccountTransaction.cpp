/*
 * Reads and writes ACCOUNT_TRANSACTIONS rows through one shared DBAccountTransaction object built
 * on DBManager. Amounts are stored as text through Money::toStored, while sums and balance shifts
 * are worked in paise. Lists join each row to its ledger for the ledger name and are read back by
 * column name in readAccountTransaction. Running balances follow the (TIMESTAMP, ID) order:
 * balanceBefore gives the balance before a position, and moveBalancesAfter or moveBalancesBetween
 * shift later rows by a paise difference. Opening rows carry the entry number "OPENING" and the
 * timestamp from openingTimestamp.
 */
#include "DBAccountTransaction.h"

#include "Clock.h"
#include "Constants.h"
#include "Money.h"
#include "PreparedStatements.h"
#include "SqlHelpers.h"

#include <QRegularExpression>
#include <QSqlError>

#include <limits>

namespace {

// T is a short alias for the table name, used to build most statements in this file.
const QString &T = Table::ACCOUNT_TRANSACTIONS;

QString col(const QString &column)
{
    // col("ID") gives the table name, a dot and the column name. This keeps joined queries
    // unambiguous where LEDGERS also has an ID column.
    return T + QLatin1Char('.') + column;
}

// The fifteen columns of a row with its ledger's name (PARTY_NO twice, as
// the lists have always read it). Rows whose ledger is gone are left out,
// unless the ledger's join is LEFT.
QString rowSelect(const QString &ledgerJoin = QStringLiteral("INNER"))
{
    // %1 is the row's ID, %2 the ledgers table, %3 the ledger name and %4 the remaining qualified
    // columns. %8 is the join kind. The string ends in a space so a WHERE clause can be appended
    // directly.
    return QStringLiteral("SELECT %1, %2.%3, %4 FROM %5 %8 JOIN %2 ON %6 = %2.%7 ")
        .arg(col(Column::ID), Table::LEDGERS, Column::LEDGER_NAME,
             SqlHelpers::qualified(T, {Column::LEDGER_ID, Column::LEDGER_TYPE, Column::AMOUNT, Column::TIMESTAMP,
                                       Column::ENTRY_NO, Column::PARTY_NO, Column::BILL_DATE, Column::PARTY_NO,
                                       Column::BALANCE_AMOUNT, Column::TRANSACTION_TYPE, Column::CUSTOMER_ID,
                                       Column::PAYMENT_SETTLED, Column::REMARK, Column::TAX_TYPE}),
             T, col(Column::LEDGER_ID), Column::ID, ledgerJoin);
}

QString inIdOrder()
{
    // The list order is the row ID. Callers append this after any WHERE clause.
    return QStringLiteral(" ORDER BY ") + col(Column::ID);
}

// Two decimals, but a text the caller never assigned stays NULL.
QVariant storedAmount(const QString &text)
{
    // The check is isNull, not isEmpty, so an assigned empty text still goes through
    // Money::toStored.
    return text.isNull() ? QVariant(QString()) : QVariant(Money::toStored(text));
}

} // namespace

DBAccountTransaction::DBAccountTransaction(QObject *parent)
    : DBManager(parent)
{
}

DBAccountTransaction *DBAccountTransaction::instance()
{
    // A function-local static is built on the first call and shared by all later calls.
    static DBAccountTransaction accounts;
    return &accounts;
}

bool DBAccountTransaction::createTable()
{
    // The && chain creates the indexes only after the table, and it stops at the first statement
    // that fails.
    const bool ok = executeQuery(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS ACCOUNT_TRANSACTIONS (ID INTEGER PRIMARY KEY AUTOINCREMENT DEFAULT 1,LEDGER_ID "
        "INTEGER,CUSTOMER_ID INTEGER,LEDGER_TYPE TEXT, AMOUNT TEXT, ENTRY_NO TEXT, PARTY_NO TEXT, BILL_DATE TEXT, "
        "TIMESTAMP INTEGER DEFAULT NULL, BALANCE_AMOUNT TEXT, TRANSACTION_TYPE TEXT, PAYMENT_SETTLED TEXT DEFAULT "
        "\"0\", REMARK TEXT, TAX_TYPE TEXT, FOREIGN KEY (LEDGER_ID) REFERENCES LEDGER(ID), FOREIGN KEY (CUSTOMER_ID) "
        "REFERENCES CUSTOMERS_DETAILS(ID));"));
    // A ledger's rows in running-balance order; bills by number; the last
    // document of a kind for numbering.
    return ok
           && executeQuery(QStringLiteral("CREATE INDEX IF NOT EXISTS ACCOUNT_TRANSACTIONS_LEDGER_TIME_INDEX ON %1 "
                                          "(%2, %3, %4)")
                               .arg(T, Column::LEDGER_ID, Column::TIMESTAMP, Column::ID))
           && executeQuery(QStringLiteral("CREATE INDEX IF NOT EXISTS ACCOUNT_TRANSACTIONS_ENTRY_NO_INDEX ON %1 (%2)")
                               .arg(T, Column::ENTRY_NO))
           && executeQuery(QStringLiteral("CREATE INDEX IF NOT EXISTS ACCOUNT_TRANSACTIONS_TYPE_INDEX ON %1 (%2)")
                               .arg(T, Column::TRANSACTION_TYPE));
}

bool DBAccountTransaction::createInsertAuditTrigger()
{
    // Each insert adds an audit row with the listed new values. In SQLite, || with any NULL
    // operand yields NULL, so NEW_DATA is NULL when one of those columns is NULL.
    return executeQuery(QStringLiteral(
        "CREATE TRIGGER IF NOT EXISTS account_transactions_insert_audit AFTER INSERT ON ACCOUNT_TRANSACTIONS BEGIN "
        "INSERT INTO AUDIT_TRAIL_TABLE (ACTION, TABLE_NAME, RECORD_ID, OLD_DATA, NEW_DATA, USER_ID) VALUES ('INSERT', "
        "'ACCOUNT_TRANSACTIONS', NEW.ID,  \" \", (\"LEDGER_ID: \" || NEW.LEDGER_ID || \", AMOUNT: \"|| NEW.AMOUNT || "
        "\", ENTRY_NO: \"|| NEW.ENTRY_NO ||  \", PARTY_NO: \"|| NEW.PARTY_NO || \", BILL_DATE: \"|| NEW.BILL_DATE || "
        "\", TIMESTAMP: \" || NEW.TIMESTAMP ||  \", BALANCE_AMOUNT: \" || NEW.BALANCE_AMOUNT), NULL);END;"));
}

bool DBAccountTransaction::createUpdateAuditTrigger()
{
    // Updates are audited the same way, with old and new values. The trigger fires only for rows
    // an UPDATE actually changes, which updateAccountRow relies on.
    return executeQuery(QStringLiteral(
        "CREATE TRIGGER IF NOT EXISTS account_transactions_update_audit AFTER UPDATE ON ACCOUNT_TRANSACTIONS BEGIN "
        "INSERT INTO AUDIT_TRAIL_TABLE (ACTION, TABLE_NAME, RECORD_ID, OLD_DATA, NEW_DATA, USER_ID) VALUES ('UPDATE', "
        "'ACCOUNT_TRANSACTIONS', NEW.ID, (\"LEDGER_ID: \" || OLD.LEDGER_ID || \", AMOUNT: \"|| OLD.AMOUNT || \", "
        "ENTRY_NO: \"|| OLD.ENTRY_NO ||  \", PARTY_NO: \" || OLD.PARTY_NO || \", BILL_DATE: \" || OLD.BILL_DATE || \", "
        "TIMESTAMP: \" || OLD.TIMESTAMP ||  \", BALANCE_AMOUNT: \" || OLD.BALANCE_AMOUNT), (\"LEDGER_ID: \" || "
        "NEW.LEDGER_ID || \", AMOUNT: \" || NEW.AMOUNT || \", ENTRY_NO: \" || NEW.ENTRY_NO ||  \", PARTY_NO: \" || "
        "NEW.PARTY_NO || \", BILL_DATE: \" || NEW.BILL_DATE || \", TIMESTAMP: \" || NEW.TIMESTAMP ||  \", "
        "BALANCE_AMOUNT: \" || NEW.BALANCE_AMOUNT), NULL);END;"));
}

bool DBAccountTransaction::insertAccountTransaction(const AccountTransactionDelegate &row, qint64 *insertedId)
{
    // The statement text is built once. The values below must follow the same column order.
    static const QString sql = PreparedStatements::insertStatement(
        T, {Column::LEDGER_ID, Column::CUSTOMER_ID, Column::LEDGER_TYPE, Column::AMOUNT, Column::ENTRY_NO,
            Column::PARTY_NO, Column::TIMESTAMP, Column::BILL_DATE, Column::BALANCE_AMOUNT, Column::TRANSACTION_TYPE,
            Column::REMARK, Column::TAX_TYPE});
    const QVariantList values = {row.LEDGER_ID,
                                 row.CUSTOMER_ID,
                                 row.LEDGER_TYPE,
                                 storedAmount(row.AMOUNT),
                                 row.ENTRY_NO,
                                 row.PARTY_NO,
                                 row.TIMESTAMP,
                                 row.BILL_DATE,
                                 storedAmount(row.BALANCE_AMOUNT),
                                 row.TRANSACTION_TYPE,
                                 row.REMARK,
                                 row.TAX_TYPE};
    QSqlQuery *query = nullptr;
    if (!runPrepared(sql, values, &query))
        return false;
    if (!insertedId)
        return true;
    // The row just written on this connection.
    QSqlQuery last(database());
    if (!runQuery(last, QStringLiteral("SELECT last_insert_rowid()"), {}) || !last.next())
        return false;
    *insertedId = last.value(0).toLongLong();
    // An ID of zero or less counts as a failure, even though the insert ran.
    return *insertedId > 0;
}

bool DBAccountTransaction::updateAccountTransaction(const AccountTransactionDelegate &row)
{
    // Only these six columns always change. CUSTOMER_ID is set only for retail sales, and
    // LEDGER_ID is left untouched for TAXES rows.
    ColumnValues values = {{Column::AMOUNT, storedAmount(row.AMOUNT)},
                           {Column::TIMESTAMP, row.TIMESTAMP},
                           {Column::BILL_DATE, row.BILL_DATE},
                           {Column::BALANCE_AMOUNT, storedAmount(row.BALANCE_AMOUNT)},
                           {Column::REMARK, row.REMARK},
                           {Column::PARTY_NO, row.PARTY_NO}};
    if (row.TRANSACTION_TYPE == TransactionType::RETAIL_SALE)
        values << ColumnValue(Column::CUSTOMER_ID, row.CUSTOMER_ID);
    if (row.TRANSACTION_TYPE != RowKind::TAXES)
        values << ColumnValue(Column::LEDGER_ID, row.LEDGER_ID);
    // Rows are matched by entry number, and by type as well for wholesale and retail sales. A
    // PURCHASE update therefore reaches every row with that entry number, of any type.
    ColumnValues keys = {{Column::ENTRY_NO, row.ENTRY_NO}};
    if (row.TRANSACTION_TYPE == TransactionType::WHOLE_SALE || row.TRANSACTION_TYPE == TransactionType::RETAIL_SALE)
        keys << ColumnValue(Column::TRANSACTION_TYPE, row.TRANSACTION_TYPE);
    return writeRecord(Update, T, values, keys);
}

bool DBAccountTransaction::updateLedgerEntry(const AccountTransactionDelegate &row)
{
    // Narrower than updateAccountTransaction: it sets only the same six columns, for the rows of
    // one ledger with this entry number.
    return writeRecord(Update, T,
                       {{Column::AMOUNT, storedAmount(row.AMOUNT)},
                        {Column::TIMESTAMP, row.TIMESTAMP},
                        {Column::BILL_DATE, row.BILL_DATE},
                        {Column::BALANCE_AMOUNT, storedAmount(row.BALANCE_AMOUNT)},
                        {Column::REMARK, row.REMARK},
                        {Column::PARTY_NO, row.PARTY_NO}},
                       {{Column::ENTRY_NO, row.ENTRY_NO}, {Column::LEDGER_ID, row.LEDGER_ID}});
}

QStringList DBAccountTransaction::documentKinds()
{
    // These eight kinds define both the placeholders of oneOfKinds and the values of kindValues,
    // so the two always pair up in this order.
    return {TransactionType::PURCHASE,   TransactionType::PURCHASE_RETURN,    TransactionType::RETAIL_SALE,
            TransactionType::RETAIL_SALE_RETURN, TransactionType::WHOLE_SALE, TransactionType::WHOLE_SALE_RETURN,
            TransactionType::STOCK_ISSUE, TransactionType::STOCK_RECIPIENT};
}

namespace {

QString oneOfKinds(const QString &column)
{
    QStringList marks;
    // There is one "?" per kind, giving "col IN (?, ?, ?, ?, ?, ?, ?, ?)" for the eight kinds.
    for (int i = 0; i < DBAccountTransaction::documentKinds().size(); ++i)
        marks << QStringLiteral("?");
    return QStringLiteral("%1 IN (%2)").arg(column, marks.join(QStringLiteral(", ")));
}

QVariantList kindValues()
{
    QVariantList values;
    for (const QString &kind : DBAccountTransaction::documentKinds())
        values << kind;
    return values;
}

} // namespace

bool DBAccountTransaction::setPaymentSettled(qint64 ledgerId, const QString &billKind, const QString &entryNo,
                                             const QString &settledAmount)
{
    // The result is true only when exactly one row changed. If several rows matched, the UPDATE
    // has already written them all and the call still returns false.
    const QString sql = QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ? AND %4 = ? AND %5 = ?")
                            .arg(T, Column::PAYMENT_SETTLED, Column::LEDGER_ID, Column::TRANSACTION_TYPE,
                                 Column::ENTRY_NO);
    QSqlQuery query(database());
    return runQuery(query, sql, {Money::toStored(settledAmount), ledgerId, billKind, entryNo})
           && query.numRowsAffected() == 1;
}

QList<AccountTransactionDelegate> DBAccountTransaction::billsByNumber(qint64 ledgerId, const QString &entryNo)
{
    // The values go in placeholder order: ledger, entry number, then the eight kinds.
    const QString sql = rowSelect()
                        + QStringLiteral("WHERE %1 = ? AND %2 = ? AND ")
                              .arg(col(Column::LEDGER_ID), col(Column::ENTRY_NO))
                        + oneOfKinds(col(Column::TRANSACTION_TYPE)) + inIdOrder();
    return selectRows(sql, QVariantList{ledgerId, entryNo} + kindValues());
}

bool DBAccountTransaction::billNumberTaken(const QString &entryNo)
{
    // Without a join here, the columns need no table prefix.
    const QString sql = QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 WHERE %2 = ? AND ").arg(T, Column::ENTRY_NO)
                        + oneOfKinds(Column::TRANSACTION_TYPE) + QLatin1Char(')');
    // taken starts true, so a failed read counts the number as taken.
    bool taken = true;
    readRows(sql, QVariantList{entryNo} + kindValues(),
             [&taken](const QSqlQuery &row) { taken = row.value(0).toBool(); });
    return taken;
}

qint64 DBAccountTransaction::openingTimestamp()
{
    // A connection name that begins with 0104, four digits and a dash gives the year. Any other
    // name uses the current date instead, where a month before April gives the previous calendar
    // year.
    static const QRegularExpression yearFile(QStringLiteral("^0104(\\d{4})-"));
    const QRegularExpressionMatch match = yearFile.match(currentConnectionName());
    int year = 0;
    if (match.hasMatch()) {
        year = match.captured(1).toInt();
    } else {
        const QDate today = Clock::today();
        year = today.month() >= 4 ? today.year() : today.year() - 1;
    }
    // Midnight local time on day 1 of month 4 of that year, in milliseconds since the epoch.
    return QDateTime(QDate(year, 4, 1), QTime(0, 0), Qt::LocalTime).toMSecsSinceEpoch();
}

// The opening follows the cash ledger's own opening, which is 0.00 in a
// new file.
bool DBAccountTransaction::createOpeningEntry()
{
    // Here the cash ledger is the ledger with ID 1.
    const qint64 cashLedger = 1;
    // Only a cash ledger with no rows at all gets an opening. Unknown, a failed count, also
    // returns false.
    if (countByLedger(cashLedger) != MasterUse::Unused)
        return false;
    QString opening = QStringLiteral("0.00");
    {
        QSqlQuery query(database());
        const QString sql = QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ?")
                                .arg(Column::OPENING_DEBIT, Column::OPENING_CREDIT, Table::LEDGERS, Column::ID);
        // The opening is debit minus credit. For example, 500.00 and 120.50 give 379.50. A failed
        // read keeps 0.00.
        if (runQuery(query, sql, {cashLedger}) && query.next())
            opening = Money::fromPaise(Money::parsePaise(query.value(0).toString())
                                       - Money::parsePaise(query.value(1).toString()));
    }
    AccountTransactionDelegate row;
    row.LEDGER_ID = cashLedger;
    row.CUSTOMER_ID = -1;
    row.LEDGER_TYPE = LedgerGroupName::CASH_IN_HAND;
    row.AMOUNT = opening;
    row.BALANCE_AMOUNT = opening;
    row.TRANSACTION_TYPE = RowKind::OPENING;
    row.ENTRY_NO = QStringLiteral("OPENING");
    row.REMARK = QStringLiteral("");
    row.TAX_TYPE = QStringLiteral("");
    row.TIMESTAMP = openingTimestamp();
    return insertAccountTransaction(row);
}

bool DBAccountTransaction::insertOpeningBalances(const QList<LedgerDelegate> &ledgers)
{
    // All openings share one timestamp. The first failed insert stops the loop, and the rows
    // already written stay.
    const qint64 timestamp = openingTimestamp();
    for (const LedgerDelegate &ledger : ledgers) {
        AccountTransactionDelegate row;
        row.CUSTOMER_ID = -1;
        row.LEDGER_ID = ledger.ID;
        row.LEDGER_TYPE = ledger.ACCOUNT_NAME;
        row.TIMESTAMP = timestamp;
        row.TRANSACTION_TYPE = RowKind::OPENING;
        row.ENTRY_NO = QStringLiteral("OPENING");
        row.REMARK = QStringLiteral("");
        row.TAX_TYPE = QStringLiteral("");
        // The value is signed: a larger opening credit gives a negative amount and balance.
        row.AMOUNT = Money::fromPaise(Money::parsePaise(ledger.OPENING_DEBIT) - Money::parsePaise(ledger.OPENING_CREDIT));
        row.BALANCE_AMOUNT = row.AMOUNT;
        if (!insertAccountTransaction(row))
            return false;
    }
    return true;
}

AccountTransactionDelegate DBAccountTransaction::readAccountTransaction(const QSqlRecord &record)
{
    RecordFields fields(record);
    return readAccountTransaction(fields);
}

AccountTransactionDelegate DBAccountTransaction::readAccountTransaction(FieldSource &fields)
{
    AccountTransactionDelegate row;
    // Fields are read by column name. LEDGER_NAME comes from the ledger join in rowSelect.
    row.ID = fields.integer(Column::ID);
    row.CUSTOMER_ID = fields.integer(Column::CUSTOMER_ID);
    row.LEDGER_ID = fields.integer(Column::LEDGER_ID);
    row.LEDGER_NAME = fields.text(Column::LEDGER_NAME);
    row.LEDGER_TYPE = fields.text(Column::LEDGER_TYPE);
    row.AMOUNT = fields.text(Column::AMOUNT);
    row.ENTRY_NO = fields.text(Column::ENTRY_NO);
    row.PARTY_NO = fields.text(Column::PARTY_NO);
    row.TIMESTAMP = fields.integer(Column::TIMESTAMP);
    row.BILL_DATE = fields.text(Column::BILL_DATE);
    row.BALANCE_AMOUNT = fields.text(Column::BALANCE_AMOUNT);
    row.TRANSACTION_TYPE = fields.text(Column::TRANSACTION_TYPE);
    row.PAYMENT_SETTLED = fields.text(Column::PAYMENT_SETTLED);
    row.REMARK = fields.text(Column::REMARK);
    row.TAX_TYPE = fields.text(Column::TAX_TYPE);
    return row;
}

QList<AccountTransactionDelegate> DBAccountTransaction::selectRows(const QString &sql, const QVariantList &values,
                                                                   bool *ok)
{
    // Every list read goes through readRecords, with readAccountTransaction building one row per
    // record.
    return readRecords<AccountTransactionDelegate>(sql, values, [](FieldSource &fields) { return readAccountTransaction(fields); }, ok);
}

QList<AccountTransactionDelegate> DBAccountTransaction::accountTransactionsWhere(const QString &table,
                                                                                 const QString &column,
                                                                                 const QString &value, bool *ok)
{
    // The table and column are placed into the SQL text, not bound, so both are checked first. A
    // rejected name sets ok to false and gives an empty list.
    if (!SqlHelpers::isPlainName(table) || !SqlHelpers::isLookupColumn(column)) {
        tellOk(ok, false);
        return {};
    }
    const QString sql = rowSelect() + QStringLiteral("WHERE %1.%2 = ?").arg(table, column) + inIdOrder();
    return selectRows(sql, {value}, ok);
}

// The WHERE clause of the account lists (empty when nothing filters).
QString DBAccountTransaction::listConditions(const QStringList &types, qint64 rangeStart, qint64 rangeEnd,
                                             qint64 ledgerId, const QString &search, QVariantList *values)
{
    // Each condition appends its values in placeholder order. For example, types {A, B} and ledger
    // 7 give "(… = ? OR … = ?) AND LEDGERS.ID = ?" with A, B, 7.
    QStringList conditions;
    if (!types.isEmpty()) {
        QStringList alternatives;
        for (const QString &type : types) {
            alternatives << col(Column::TRANSACTION_TYPE) + QStringLiteral(" = ?");
            *values << type;
        }
        conditions << QLatin1Char('(') + alternatives.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    }
    if (ledgerId > 0) {
        conditions << Table::LEDGERS + QLatin1Char('.') + Column::ID + QStringLiteral(" = ?");
        *values << ledgerId;
    }
    // The time range applies only when both ends are positive. A zero in either end drops the
    // range entirely.
    if (rangeStart > 0 && rangeEnd > 0) {
        conditions << col(Column::TIMESTAMP) + QStringLiteral(" BETWEEN ? AND ?");
        *values << rangeStart << rangeEnd;
    }
    if (!search.isEmpty()) {
        // The search text is bound four times, once for each pattern.
        conditions << QStringLiteral("(%1 OR %2 OR %3 OR %4)")
                          .arg(SqlHelpers::containsPattern(Table::LEDGERS + QLatin1Char('.') + Column::LEDGER_NAME),
                               SqlHelpers::containsPattern(col(Column::ENTRY_NO)),
                               SqlHelpers::containsPattern(col(Column::PARTY_NO)),
                               SqlHelpers::containsPattern(col(Column::TRANSACTION_TYPE)));
        *values << search << search << search << search;
    }
    return conditions.isEmpty() ? QString() : QStringLiteral("WHERE ") + conditions.join(QStringLiteral(" AND "));
}

QList<AccountTransactionDelegate> DBAccountTransaction::accountTransactions(const QStringList &types,
                                                                            qint64 rangeStart, qint64 rangeEnd,
                                                                            qint64 ledgerId, const QString &search,
                                                                            bool *ok)
{
    QVariantList values;
    const QString sql = rowSelect() + listConditions(types, rangeStart, rangeEnd, ledgerId, search, &values);
    // The ID order is appended after the WHERE clause, which may be empty.
    return selectRows(sql + inIdOrder(), values, ok);
}

// Summed here, not by SQLite: the amounts are texts, and a sum of their
// REAL values could miss a paisa that Money::parsePaise keeps.
bool DBAccountTransaction::amountSumPaise(const QStringList &types, qint64 rangeStart, qint64 rangeEnd,
                                          qint64 ledgerId, qint64 *sumPaise)
{
    QVariantList values;
    // The same join as the lists: a row whose ledger is gone counts in none.
    const QString sql = QStringLiteral("SELECT %1 FROM %2 INNER JOIN %3 ON %4 = %3.%5 ")
                            .arg(col(Column::AMOUNT), T, Table::LEDGERS, col(Column::LEDGER_ID), Column::ID)
                        + listConditions(types, rangeStart, rangeEnd, ledgerId, QString(), &values);
    qint64 paise = 0;
    // A year's sales are tens of thousands of rows: read as SQLite's texts.
    const bool read = readTexts(sql, values, [&paise](const char *text, int size) {
        // Each amount text is parsed to paise and added to the running total.
        paise += Money::parsePaise(QString::fromUtf8(text, size));
    });
    *sumPaise = paise;
    return read;
}

QList<AccountTransactionDelegate> DBAccountTransaction::unsettledBills(qint64 ledgerId, bool *ok)
{
    // A bill is unsettled when its settled value and amount differ as numbers, so "100" and
    // "100.00" count as equal. Only purchases, wholesale sales and retail sales are considered.
    const QString sql = rowSelect()
                        + QStringLiteral("WHERE %1 = ? AND CAST(%2 AS NUMBER) != CAST(%3 AS NUMBER) AND (%4 = ? OR "
                                         "%4 = ? OR %4 = ?)")
                              .arg(col(Column::LEDGER_ID), col(Column::PAYMENT_SETTLED), col(Column::AMOUNT),
                                   col(Column::TRANSACTION_TYPE))
                        + inIdOrder();
    return selectRows(sql, {ledgerId, TransactionType::PURCHASE, TransactionType::WHOLE_SALE,
                            TransactionType::RETAIL_SALE},
                      ok);
}

AccountTransactionDelegate DBAccountTransaction::transactionByEntryNo(const QString &ledgerId, const QString &entryNo)
{
    const QString sql = rowSelect()
                        + QStringLiteral("WHERE %1 = ? AND %2 = ?").arg(col(Column::LEDGER_ID), col(Column::ENTRY_NO))
                        + inIdOrder();
    const QList<AccountTransactionDelegate> rows = selectRows(sql, {ledgerId, entryNo});
    // When several rows match, the one with the highest ID is returned.
    return rows.isEmpty() ? AccountTransactionDelegate() : rows.last();
}

AccountTransactionDelegate DBAccountTransaction::lastTransactionOfType(const QString &transactionType)
{
    // An ID of zero or less means no row of that type, giving an empty record.
    const qint64 id = maxIdWhere(T, Column::TRANSACTION_TYPE, transactionType);
    if (id <= 0)
        return AccountTransactionDelegate();
    return accountTransactionsWhere(T, Column::ID, QString::number(id)).value(0);
}

bool DBAccountTransaction::countIsPositive(const QString &sql, const QVariantList &values)
{
    QSqlQuery query(database());
    // A failed query also gives false, the same as a zero count.
    return runQuery(query, sql, values) && query.next() && query.value(0).toLongLong() > 0;
}

bool DBAccountTransaction::countPartyBill(qint64 ledgerId, const QString &partyNo, const QString &transactionType)
{
    const QString sql = QStringLiteral("SELECT COUNT(%1) FROM %2 WHERE %3 = ? AND %4 = ? AND %5 = ?")
                            .arg(Column::ID, T, Column::LEDGER_ID, Column::PARTY_NO, Column::TRANSACTION_TYPE);
    return countIsPositive(sql, {ledgerId, partyNo, transactionType});
}

MasterUse DBAccountTransaction::countByLedger(qint64 ledgerId)
{
    const QString sql = QStringLiteral("SELECT COUNT(%1) FROM %2 WHERE %3 = ?").arg(Column::ID, T, Column::LEDGER_ID);
    QSqlQuery query(database());
    if (!runQuery(query, sql, {ledgerId}) || !query.next())
        return MasterUse::Unknown;
    // Unknown, for a failed query, is kept apart from Unused, so callers can tell an error from an
    // empty ledger.
    return query.value(0).toLongLong() > 0 ? MasterUse::Used : MasterUse::Unused;
}

bool DBAccountTransaction::balanceBefore(qint64 ledgerId, qint64 timestamp, qint64 id, qint64 *paise, bool *laterRows)
{
    // A single row gives four values: the balance of the ledger's latest row before (timestamp,
    // id), excluding the row id itself; the ledger's opening debit and credit; and whether any
    // later row exists. The row-value comparisons order rows by timestamp first and then by ID.
    static const QString sql =
        QStringLiteral("SELECT (SELECT %1 FROM %2 WHERE %3 = ? AND (%4, %5) < (?, ?) AND %5 != ? ORDER BY %4 DESC, %5 "
                       "DESC LIMIT 1), %6, %7, EXISTS (SELECT 1 FROM %2 WHERE %3 = ? AND (%4, %5) > (?, ?) AND %5 != ?) "
                       "FROM %8 WHERE %9 = ?")
            .arg(Column::BALANCE_AMOUNT, T, Column::LEDGER_ID, Column::TIMESTAMP, Column::ID, Column::OPENING_DEBIT,
                 Column::OPENING_CREDIT, Table::LEDGERS, Column::ID);
    QSqlQuery *query = nullptr;
    // The bindings are ledger, timestamp, id, id for the first subquery, the same four for the
    // EXISTS, and the ledger for the outer WHERE.
    if (!runPrepared(sql, {ledgerId, timestamp, id, id, ledgerId, timestamp, id, id, ledgerId}, &query)
        || !query->next())
        return false;
    if (!query->value(0).isNull())
        *paise = Money::parsePaise(query->value(0).toString());
    else
        *paise = Money::parsePaise(query->value(1).toString()) - Money::parsePaise(query->value(2).toString());
    if (laterRows)
        *laterRows = query->value(3).toBool();
    // The shared prepared query is finished so its result is released before its next use.
    query->finish();
    return true;
}

bool DBAccountTransaction::moveBalancesAfter(qint64 ledgerId, qint64 timestamp, qint64 id, qint64 deltaPaise)
{
    // The largest qint64 as the end position reaches every row after the start.
    const qint64 end = std::numeric_limits<qint64>::max();
    return moveBalancesBetween(ledgerId, timestamp, id, end, end, deltaPaise);
}

bool DBAccountTransaction::moveBalancesBetween(qint64 ledgerId, qint64 timestamp, qint64 id, qint64 untilTimestamp,
                                               qint64 untilId, qint64 deltaPaise)
{
    // A zero shift writes nothing and counts as success.
    if (deltaPaise == 0)
        return true;
    static const QString sql =
        QStringLiteral("UPDATE %1 SET %2 = ").arg(T, Column::BALANCE_AMOUNT)
        + SqlHelpers::storedFromPaiseSql(QStringLiteral("(%1 + ?)").arg(SqlHelpers::paiseOfSql(Column::BALANCE_AMOUNT)))
        + QStringLiteral(" WHERE %1 = ? AND (%2, %3) > (?, ?) AND (%2, %3) < (?, ?)")
              .arg(Column::LEDGER_ID, Column::TIMESTAMP, Column::ID);
    // The moved value appears three times in the formatting.
    QSqlQuery *query = nullptr;
    return runPrepared(sql, {deltaPaise, deltaPaise, deltaPaise, ledgerId, timestamp, id, untilTimestamp, untilId},
                       &query);
}

bool DBAccountTransaction::updateAccountRow(const AccountTransactionDelegate &row)
{
    static const QStringList columns = {Column::LEDGER_ID, Column::LEDGER_TYPE,    Column::CUSTOMER_ID,
                                        Column::AMOUNT,    Column::PARTY_NO,       Column::BILL_DATE,
                                        Column::TIMESTAMP, Column::BALANCE_AMOUNT, Column::REMARK,
                                        Column::TAX_TYPE};
    // The SET and WHERE lists come from the same columns, built once.
    static const QString sql = [] {
        QStringList assignments;
        QStringList differences;
        for (const QString &column : columns) {
            assignments << column + QStringLiteral(" = ?");
            // IS NOT also compares NULLs, so the row is written only when some column really
            // differs. An unchanged row is neither rewritten nor audited.
            differences << column + QStringLiteral(" IS NOT ?");
        }
        return QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ? AND (%4)")
            .arg(T, assignments.join(QStringLiteral(", ")), Column::ID, differences.join(QStringLiteral(" OR ")));
    }();
    const QVariantList values = {row.LEDGER_ID,
                                 row.LEDGER_TYPE,
                                 row.CUSTOMER_ID,
                                 storedAmount(row.AMOUNT),
                                 row.PARTY_NO,
                                 row.BILL_DATE,
                                 row.TIMESTAMP,
                                 storedAmount(row.BALANCE_AMOUNT),
                                 row.REMARK,
                                 row.TAX_TYPE};
    QSqlQuery *query = nullptr;
    // The values are bound twice: once for SET, then the ID, then once more for the difference
    // test.
    return runPrepared(sql, values + QVariantList{row.ID} + values, &query);
}

AccountTransactionDelegate DBAccountTransaction::accountRowById(qint64 id, bool *ok)
{
    // The inner join means a row whose ledger is gone is not found, giving an empty record.
    return accountTransactionsWhere(T, Column::ID, QString::number(id), ok).value(0);
}

AccountTransactionDelegate DBAccountTransaction::storedRowById(qint64 id, bool *ok)
{
    // The LEFT join still returns a row whose ledger is gone, with an empty ledger name.
    const QString sql = rowSelect(QStringLiteral("LEFT")) + QStringLiteral("WHERE %1 = ?").arg(col(Column::ID));
    return selectRows(sql, {id}, ok).value(0);
}

LedgerDelegate DBAccountTransaction::ledgerForPosting(qint64 ledgerId)
{
    // The ledger is joined to its group to get the group's account name. A missing ledger or group
    // gives a default LedgerDelegate.
    static const QString sql = QStringLiteral("SELECT l.%1, l.%2, g.%3 FROM %4 l INNER JOIN %5 g ON g.%1 = l.%6 WHERE "
                                              "l.%1 = ?")
                                   .arg(Column::ID, Column::LEDGER_NAME, Column::ACCOUNT_NAME, Table::LEDGERS,
                                        Table::LEDGER_GROUPS, Column::GROUP_ID);
    LedgerDelegate ledger;
    QSqlQuery *query = nullptr;
    if (!runPrepared(sql, {ledgerId}, &query) || !query->next())
        return ledger;
    ledger.ID = query->value(0).toLongLong();
    ledger.LEDGER_NAME = query->value(1).toString();
    ledger.ACCOUNT_NAME = query->value(2).toString();
    query->finish();
    return ledger;
}
