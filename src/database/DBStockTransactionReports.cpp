// The stock and sales report queries of DBStockTransaction.
#include "DBStockTransaction.h"

#include "Constants.h"
#include "DBAccountTransaction.h"
#include "DBProducts.h"
#include "Money.h"
#include "SqlHelpers.h"

namespace {

const QString &ST = Table::STOCK_TRANSACTIONS;
const QString &AT = Table::ACCOUNT_TRANSACTIONS;

QString col(const QString &table, const QString &column)
{
    return table + QLatin1Char('.') + column;
}

QString st(const QString &column)
{
    return col(ST, column);
}

QString join(const QString &table, const QString &left, const QString &right)
{
    return QStringLiteral(" INNER JOIN %1 ON %2 = %3").arg(table, left, right);
}

QString joinById(const QString &table, const QString &foreignKey)
{
    return join(table, foreignKey, col(table, Column::ID));
}

bool hasRange(qint64 rangeStart, qint64 rangeEnd)
{
    return rangeStart > 0 && rangeEnd > 0;
}

QString inRange()
{
    return st(Column::TIMESTAMP) + QStringLiteral(" BETWEEN ? AND ?");
}

QString where(const QStringList &conditions)
{
    return conditions.isEmpty() ? QString() : QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
}

// A stored decimal text as a number: a thousands separator must not cut it
// short ("1,200.00" is 1200, not 1).
QString number(const QString &column)
{
    return QStringLiteral("CAST(REPLACE(%1, ',', '') AS REAL)").arg(column);
}

// Whole paise of one line, so that the sums cannot drift by a paisa.
QString paise(const QString &expression)
{
    return QStringLiteral("CAST(ROUND(%1 * 100) AS INTEGER)").arg(expression);
}

QString rupeesOfSum(const QString &paiseExpression)
{
    return QStringLiteral("SUM(%1) / 100.0").arg(paiseExpression);
}

// Report days are the trader's calendar days, not UTC ones.
QString localDate()
{
    return QStringLiteral("DATE(%1 / 1000, 'unixepoch', 'localtime')").arg(st(Column::TIMESTAMP));
}

QString as(const QString &expression, const QString &name)
{
    return expression + QStringLiteral(" AS ") + name;
}

// The group's first line by (TIMESTAMP, ID), as a text that sorts that way.
QString firstLine()
{
    // Concatenated, not arg(): the printf format holds % signs.
    return QStringLiteral("MIN(printf('%020d %020d', ") + st(Column::TIMESTAMP) + QStringLiteral(", ")
           + st(Column::ID) + QStringLiteral("))");
}

// Free pieces leave with a sale and come back with its return.
QString netFree()
{
    return QStringLiteral("SUM(CASE WHEN %1 LIKE '%Return%' THEN -1 ELSE 1 END * CAST(%2 AS INTEGER))")
        .arg(st(Column::TRANSACTION_TYPE), st(Column::FREE_DISCOUNT));
}

// The first line is the only MIN or MAX of the list, so SQLite takes the
// group's plain columns (time, item, free quantity, ledger) from that line.
QString salesSelect(bool perBill)
{
    const QString amount = paise(number(st(Column::AMOUNT)));
    const QString cost =
        paise(number(st(Column::PURCHASE_RATE)) + QStringLiteral(" * ") + number(st(Column::STOCK_COUNT)));
    QStringList columns = {as(localDate(), Column::TRANSACTION_DATE),
                           as(firstLine(), QStringLiteral("FIRST_LINE")),
                           as(st(Column::TIMESTAMP), Column::TIMESTAMP),
                           as(st(Column::FREE_DISCOUNT), Column::FREE_DISCOUNT)};
    if (perBill)
        columns << as(st(Column::ENTRY_NO), Column::ENTRY_NO)
                << as(st(Column::TRANSACTION_TYPE), Column::TRANSACTION_TYPE)
                << as(st(Column::LEDGER_ID), Column::LEDGER_ID)
                << as(col(Table::LEDGERS, Column::LEDGER_NAME), Column::LEDGER_NAME);
    columns << as(st(Column::ITEM_ID), Column::ITEM_ID) << as(col(Table::ITEMS, Column::ITEM_NAME), Column::ITEM_NAME)
            << as(QStringLiteral("SUM(CAST(%1 AS INTEGER))").arg(st(Column::STOCK_COUNT)), Column::STOCK_COUNT)
            << as(netFree(), QStringLiteral("FREE_QUANTITY"))
            << as(rupeesOfSum(amount), Column::SALES_AMOUNT) << as(rupeesOfSum(cost), Column::COST)
            // From the two sums SQLite already keeps (the same whole paise
            // as summing each line's difference): the amount and the cost
            // of every line are worked out once, not twice.
            << as(QStringLiteral("(SUM(%1) + SUM(%2)) / 100.0").arg(amount, cost), Column::GROSS_PROFIT);
    QString sql = QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + ST
                  + joinById(Table::ITEMS, st(Column::ITEM_ID));
    if (perBill)
        sql += joinById(Table::LEDGERS, st(Column::LEDGER_ID));
    return sql;
}

// Sales and their returns, retail and wholesale.
QString salesWhere(qint64 rangeStart, qint64 rangeEnd, QVariantList *values)
{
    QStringList conditions = {st(Column::TRANSACTION_TYPE) + QStringLiteral(" LIKE ?")};
    *values << QStringLiteral("%Sale%");
    if (hasRange(rangeStart, rangeEnd)) {
        conditions << inRange();
        *values << rangeStart << rangeEnd;
    }
    return where(conditions);
}

// A stock line with its ledger, unit, item and the item's company.
QString stockLineJoins()
{
    return QStringLiteral(" FROM ") + ST + joinById(Table::LEDGERS, st(Column::LEDGER_ID))
           + joinById(Table::UNITS, st(Column::UNIT_ID)) + joinById(Table::ITEMS, st(Column::ITEM_ID))
           + joinById(Table::COMPANIES, col(Table::ITEMS, Column::COMPANY_ID));
}

QStringList summaryColumns()
{
    QStringList columns;
    for (const QString &column :
         {Column::ID, Column::ITEM_ID, Column::STOCK_ID, Column::UNIT_ID, Column::STOCK_COUNT, Column::PURCHASE_RATE,
          Column::SALE_RATE, Column::DISCOUNT_1, Column::FREE_DISCOUNT, Column::TIMESTAMP, Column::BALANCE_STOCK,
          Column::ENTRY_NO, Column::TRANSACTION_TYPE, Column::AMOUNT, Column::STOCK_SPECIFIC_BALANCE_STOCK})
        columns << as(st(column), column);
    columns << as(col(Table::LEDGERS, Column::LEDGER_NAME), Column::LEDGER_NAME)
            << as(col(Table::ITEMS, Column::ITEM_NAME), Column::ITEM_NAME)
            << as(col(Table::UNITS, Column::UNIT_NAME), Column::UNIT_NAME)
            << as(col(Table::COMPANIES, Column::COMPANY_NAME), Column::COMPANY_NAME);
    return columns;
}

QStringList reportColumns()
{
    return {st(Column::ID),
            col(Table::LEDGERS, Column::LEDGER_NAME),
            col(Table::ITEMS, Column::ITEM_NAME),
            st(Column::ITEM_ID),
            st(Column::STOCK_ID),
            st(Column::UNIT_ID),
            col(Table::UNITS, Column::UNIT_NAME),
            st(Column::STOCK_COUNT),
            st(Column::PURCHASE_RATE),
            st(Column::SALE_RATE),
            col(Table::ITEMS_STOCK, Column::MRP),
            st(Column::DISCOUNT_1),
            st(Column::FREE_DISCOUNT),
            st(Column::TIMESTAMP),
            st(Column::BALANCE_STOCK),
            // The line's entry number comes first, so the readers take it.
            st(Column::ENTRY_NO),
            st(Column::TRANSACTION_TYPE),
            st(Column::AMOUNT),
            col(AT, Column::ENTRY_NO),
            col(AT, Column::PARTY_NO),
            col(AT, Column::BILL_DATE),
            col(AT, Column::TAX_TYPE),
            col(Table::COMPANIES, Column::COMPANY_NAME),
            st(Column::STOCK_SPECIFIC_BALANCE_STOCK)};
}

} // namespace

QList<SalesProfitDelegate> DBStockTransaction::dailySales(bool perItem, qint64 rangeStart, qint64 rangeEnd, bool *ok)
{
    QVariantList values;
    QString sql = salesSelect(false) + salesWhere(rangeStart, rangeEnd, &values) + QStringLiteral(" GROUP BY ")
                  + Column::TRANSACTION_DATE;
    if (perItem)
        sql += QStringLiteral(", ") + st(Column::ITEM_ID);
    sql += QStringLiteral(" ORDER BY ") + Column::TRANSACTION_DATE;
    if (perItem)
        sql += QStringLiteral(", ") + st(Column::ITEM_ID);
    return selectSalesProfit(sql, values, ok);
}

// A bill is its number and kind (a sale and a return may share a number in
// an older file) on its ledger. Its bill row is not looked up here: a whole
// year's look-ups cost the list about half as much again, and only the bill
// the operator opens needs one (billIdOf).
QList<SalesProfitDelegate> DBStockTransaction::salesByBill(qint64 rangeStart, qint64 rangeEnd, bool *ok)
{
    QVariantList values;
    const QString sql = salesSelect(true) + salesWhere(rangeStart, rangeEnd, &values)
                        + QStringLiteral(" GROUP BY %1, %2, %3 ORDER BY %4, FIRST_LINE")
                              .arg(st(Column::ENTRY_NO), st(Column::TRANSACTION_TYPE), st(Column::LEDGER_ID),
                                   Column::TRANSACTION_DATE);
    return selectSalesProfit(sql, values, ok);
}

// The latest line is chosen by (TIMESTAMP, ID), not by the highest ID: a
// back-dated line stored later must not stand for the lot's stock at the end.
// Each lot's latest line up to the range's end is one look-up in the lot's
// rows in time order (the index on STOCK_ID, ITEM_ID, TIMESTAMP, ID); it stands
// for the lot when it lies in the range, that is when the lot has a line in
// the range. Only lines with their ledger and unit count, as the report
// joins them.
QList<StockReportDelegate> DBStockTransaction::stockSummary(bool firstDate, qint64 rangeStart, qint64 rangeEnd,
                                                             bool *ok)
{
    Q_UNUSED(firstDate)
    const bool range = hasRange(rangeStart, rangeEnd);
    QVariantList values;
    QString upToEnd;
    if (range) {
        upToEnd = QStringLiteral(" AND t.%1 <= ?").arg(Column::TIMESTAMP);
        values << rangeEnd;
    }
    const QString latest =
        QStringLiteral("SELECT (SELECT t.%1 FROM %2 t WHERE t.%3 = lot.%3 AND t.%4 = lot.%1%5 AND EXISTS (SELECT 1 FROM "
                       "%6 l WHERE l.%1 = t.%7) AND EXISTS (SELECT 1 FROM %8 u WHERE u.%1 = t.%9) ORDER BY t.%10 DESC, "
                       "t.%1 DESC LIMIT 1) FROM %11 lot")
            .arg(Column::ID, ST, Column::ITEM_ID, Column::STOCK_ID, upToEnd, Table::LEDGERS, Column::LEDGER_ID,
                 Table::UNITS, Column::UNIT_ID)
            .arg(Column::TIMESTAMP, Table::ITEMS_STOCK);
    QStringList conditions = {st(Column::ID) + QStringLiteral(" IN (") + latest + QLatin1Char(')')};
    if (range) {
        conditions << st(Column::TIMESTAMP) + QStringLiteral(" >= ?");
        values << rangeStart;
    }
    const QString sql = QStringLiteral("SELECT ") + summaryColumns().join(QStringLiteral(", ")) + stockLineJoins()
                        + where(conditions) + QStringLiteral(" ORDER BY ") + st(Column::STOCK_ID);
    return selectStockReport(sql, values, ok);
}

// The kind and range conditions stockReport and reportLines share.
QStringList DBStockTransaction::reportConditions(const QString &transactionType, qint64 rangeStart, qint64 rangeEnd,
                                                 QVariantList *values)
{
    QStringList conditions;
    if (!transactionType.isEmpty() && transactionType != PrintKind::PROFIT_AND_LOSS) {
        conditions << SqlHelpers::containsPattern(st(Column::TRANSACTION_TYPE));
        *values << transactionType;
    }
    if (hasRange(rangeStart, rangeEnd)) {
        conditions << inRange();
        *values << rangeStart << rangeEnd;
    }
    return conditions;
}

QList<StockReportDelegate> DBStockTransaction::stockReport(const QString &transactionType, qint64 rangeStart,
                                                           qint64 rangeEnd, qint64 ledgerId, const QString &search)
{
    QVariantList values;
    QStringList conditions = reportConditions(transactionType, rangeStart, rangeEnd, &values);
    if (ledgerId > 0) {
        conditions << col(Table::LEDGERS, Column::ID) + QStringLiteral(" = ?");
        values << ledgerId;
    }
    if (!search.isEmpty()) {
        // ITEM_ID has integer affinity, so the text "5" matches the item 5.
        conditions << QStringLiteral("(%1 = ? OR %2 = ? OR %3 = ? OR %4 = ?)")
                          .arg(col(Table::LEDGERS, Column::LEDGER_NAME), col(AT, Column::ENTRY_NO),
                               col(AT, Column::TRANSACTION_TYPE), st(Column::ITEM_ID));
        values << search << search << search << search;
    }
    // The bill row is found through the index on its number: the "+" keeps
    // SQLite from looking for it among every row of its kind instead.
    const QString billRow = QStringLiteral(" INNER JOIN %1 ON %2 = %3 AND +%4 = %5")
                                .arg(AT, col(AT, Column::ENTRY_NO), st(Column::ENTRY_NO),
                                     col(AT, Column::TRANSACTION_TYPE), st(Column::TRANSACTION_TYPE));
    const QString sql = QStringLiteral("SELECT ") + reportColumns().join(QStringLiteral(", ")) + stockLineJoins()
                        + joinById(Table::ITEMS_STOCK, st(Column::STOCK_ID))
                        + billRow + where(conditions)
                        + QStringLiteral(" ORDER BY %1 DESC, %2 DESC").arg(st(Column::TIMESTAMP), st(Column::ID));
    return selectStockReport(sql, values);
}

// The joins every report line passes and the look-up of its bill row, so
// that the lines, their keys and a line read again by its ID agree. The
// bill row only has to exist, so it is looked up, not read.
QString DBStockTransaction::reportLinesSql(const QStringList &columns, const QStringList &conditions)
{
    QStringList all = conditions;
    // The "+" keeps the look-up on the bill number's index, as in stockReport.
    all << QStringLiteral("EXISTS (SELECT 1 FROM %1 WHERE %2 = %3 AND +%4 = %5)")
               .arg(AT, col(AT, Column::ENTRY_NO), st(Column::ENTRY_NO), col(AT, Column::TRANSACTION_TYPE),
                    st(Column::TRANSACTION_TYPE));
    return QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + stockLineJoins()
           + joinById(Table::ITEMS_STOCK, st(Column::STOCK_ID)) + where(all);
}

namespace {

QString newestFirst()
{
    return QStringLiteral(" ORDER BY %1 DESC, %2 DESC").arg(st(Column::TIMESTAMP), st(Column::ID));
}

enum LineColumn { L_ID, L_TIMESTAMP, L_ENTRY_NO, L_TRANSACTION_TYPE, L_ITEM_NAME, L_COMPANY_NAME, L_LEDGER_NAME,
                  L_STOCK_COUNT, L_DISCOUNT_1, L_AMOUNT, L_BILL_ID };

// Ten columns instead of stockReport's three whole records: on a year of
// sales most of the time went to handing the unused ones over.
QStringList lineColumns()
{
    return {st(Column::ID),
            st(Column::TIMESTAMP),
            st(Column::ENTRY_NO),
            st(Column::TRANSACTION_TYPE),
            col(Table::ITEMS, Column::ITEM_NAME),
            col(Table::COMPANIES, Column::COMPANY_NAME),
            col(Table::LEDGERS, Column::LEDGER_NAME),
            st(Column::STOCK_COUNT),
            st(Column::DISCOUNT_1),
            st(Column::AMOUNT)};
}

StockReportLine readLine(const QSqlQuery &row)
{
    StockReportLine line;
    line.ID = row.value(L_ID).toLongLong();
    line.TIMESTAMP = row.value(L_TIMESTAMP).toLongLong();
    line.ENTRY_NO = row.value(L_ENTRY_NO).toString();
    line.TRANSACTION_TYPE = row.value(L_TRANSACTION_TYPE).toString();
    line.ITEM_NAME = row.value(L_ITEM_NAME).toString();
    line.COMPANY_NAME = row.value(L_COMPANY_NAME).toString();
    line.LEDGER_NAME = row.value(L_LEDGER_NAME).toString();
    line.STOCK_COUNT = row.value(L_STOCK_COUNT).toString();
    line.DISCOUNT_1 = row.value(L_DISCOUNT_1).toString();
    line.AMOUNT = row.value(L_AMOUNT).toString();
    // Only the lines read by ID carry it.
    line.BILL_ID = row.value(L_BILL_ID).toLongLong();
    return line;
}

} // namespace

// The same lines as stockReport's, with only what the reports show.
QVector<StockReportLine> DBStockTransaction::reportLines(const QString &transactionType, qint64 rangeStart,
                                                         qint64 rangeEnd)
{
    QVariantList values;
    const QStringList conditions = reportConditions(transactionType, rangeStart, rangeEnd, &values);
    QVector<StockReportLine> lines;
    readRows(reportLinesSql(lineColumns(), conditions) + newestFirst(), values,
             [&](const QSqlQuery &row) { lines << readLine(row); });
    return lines;
}

QVector<StockReportKey> DBStockTransaction::reportKeys(const QString &transactionType, qint64 rangeStart,
                                                       qint64 rangeEnd, bool *ok)
{
    // The kind is compared in SQL: a text per line would cost more than the
    // rest of the key.
    const QStringList columns = {st(Column::ID), st(Column::AMOUNT),
                                 st(Column::TRANSACTION_TYPE) + QStringLiteral(" = ?")};
    QVariantList values = {TransactionType::PURCHASE_RETURN};
    const QStringList conditions = reportConditions(transactionType, rangeStart, rangeEnd, &values);
    QVector<StockReportKey> keys;
    tellOk(ok, readRows(reportLinesSql(columns, conditions) + newestFirst(), values, [&](const QSqlQuery &row) {
        StockReportKey key;
        key.ID = row.value(0).toLongLong();
        key.AMOUNT_PAISE = Money::parsePaise(row.value(1).toString());
        key.PURCHASE_RETURN = row.value(2).toLongLong() != 0;
        keys << key;
    }));
    return keys;
}

QVector<StockReportLine> DBStockTransaction::reportLinesById(const QVector<qint64> &ids, bool *ok)
{
    tellOk(ok, true);
    if (ids.isEmpty())
        return {};
    QVariantList values;
    values.reserve(ids.size());
    for (qint64 id : ids)
        values << id;
    QStringList placeholders;
    placeholders.reserve(ids.size());
    for (int i = 0; i < ids.size(); ++i)
        placeholders << QStringLiteral("?");
    const QStringList conditions = {st(Column::ID) + QStringLiteral(" IN (") + placeholders.join(QLatin1Char(','))
                                    + QLatin1Char(')')};
    QVector<StockReportLine> lines;
    lines.reserve(ids.size());
    tellOk(ok, readRows(reportLinesSql(lineColumns() << billIdOfLine(ST), conditions), values,
                        [&](const QSqlQuery &row) { lines << readLine(row); }));
    return lines;
}

SalesProfitDelegate DBStockTransaction::readSalesProfit(const QSqlRecord &record)
{
    RecordFields fields(record);
    return readSalesProfit(fields);
}

SalesProfitDelegate DBStockTransaction::readSalesProfit(FieldSource &fields)
{
    SalesProfitDelegate row;
    row.TRANSACTION_DATE = QDate::fromString(fields.text(Column::TRANSACTION_DATE), Qt::ISODate);
    row.ITEM_ID = fields.integer(Column::ITEM_ID);
    row.TIMESTAMP = fields.integer(Column::TIMESTAMP);
    row.SALES_AMOUNT = fields.value(Column::SALES_AMOUNT).toDouble();
    row.COST = fields.value(Column::COST).toDouble();
    row.GROSS_PROFIT = fields.value(Column::GROSS_PROFIT).toDouble();
    row.ITEM_NAME = fields.text(Column::ITEM_NAME);
    row.STOCK_COUNT = fields.text(Column::STOCK_COUNT);
    row.FREE_DISCOUNT = fields.text(Column::FREE_DISCOUNT);
    row.FREE_QUANTITY = fields.integer(QStringLiteral("FREE_QUANTITY"));
    row.ENTRY_NO = fields.text(Column::ENTRY_NO);
    row.LEDGER_NAME = fields.text(Column::LEDGER_NAME);
    row.TRANSACTION_TYPE = fields.text(Column::TRANSACTION_TYPE);
    row.LEDGER_ID = fields.integer(Column::LEDGER_ID);
    return row;
}

StockReportDelegate DBStockTransaction::readStockReport(const QSqlRecord &record)
{
    RecordFields fields(record);
    return readStockReport(fields);
}

StockReportDelegate DBStockTransaction::readStockReport(FieldSource &fields)
{
    const AccountTransactionDelegate account = DBAccountTransaction::readAccountTransaction(fields);
    const StockTransactionDelegate stock = readStockTransaction(fields);
    return StockReportDelegate(account, stock, DBProducts::readItem(fields));
}

QList<SalesProfitDelegate> DBStockTransaction::selectSalesProfit(const QString &sql, const QVariantList &values,
                                                                  bool *ok)
{
    return readRecords<SalesProfitDelegate>(sql, values, [](FieldSource &fields) { return readSalesProfit(fields); }, ok);
}

QList<StockReportDelegate> DBStockTransaction::selectStockReport(const QString &sql, const QVariantList &values,
                                                                 bool *ok)
{
    return readRecords<StockReportDelegate>(sql, values, [](FieldSource &fields) { return readStockReport(fields); }, ok);
}
