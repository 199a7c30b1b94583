// The stock and sales report queries of DBStockTransaction.
#include "DBStockTransaction.h"

#include "Constants.h"
#include "DBAccountTransaction.h"
#include "DBProducts.h"
#include "SqlHelpers.h"

#include <QDebug>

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
                << as(col(Table::LEDGERS, Column::LEDGER_NAME), Column::LEDGER_NAME);
    columns << as(st(Column::ITEM_ID), Column::ITEM_ID) << as(col(Table::ITEMS, Column::ITEM_NAME), Column::ITEM_NAME)
            << as(QStringLiteral("SUM(CAST(%1 AS INTEGER))").arg(st(Column::STOCK_COUNT)), Column::STOCK_COUNT)
            << as(rupeesOfSum(amount), Column::SALES_AMOUNT) << as(rupeesOfSum(cost), Column::COST)
            << as(rupeesOfSum(amount + QStringLiteral(" + ") + cost), Column::GROSS_PROFIT);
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

QList<SalesProfitDelegate> DBStockTransaction::dailySales(bool perItem, qint64 rangeStart, qint64 rangeEnd)
{
    QVariantList values;
    QString sql = salesSelect(false) + salesWhere(rangeStart, rangeEnd, &values) + QStringLiteral(" GROUP BY ")
                  + Column::TRANSACTION_DATE;
    if (perItem)
        sql += QStringLiteral(", ") + st(Column::ITEM_ID);
    sql += QStringLiteral(" ORDER BY ") + Column::TRANSACTION_DATE;
    if (perItem)
        sql += QStringLiteral(", ") + st(Column::ITEM_ID);
    return selectSalesProfit(sql, values);
}

QList<SalesProfitDelegate> DBStockTransaction::salesByBill(qint64 rangeStart, qint64 rangeEnd)
{
    QVariantList values;
    const QString sql = salesSelect(true) + salesWhere(rangeStart, rangeEnd, &values) + QStringLiteral(" GROUP BY ")
                        + st(Column::ENTRY_NO)
                        + QStringLiteral(" ORDER BY %1, FIRST_LINE").arg(Column::TRANSACTION_DATE);
    return selectSalesProfit(sql, values);
}

// The latest line is chosen by (TIMESTAMP, ID), not by the highest ID: a
// back-dated line stored later must not stand for the lot's stock at the end.
QList<StockReportDelegate> DBStockTransaction::stockSummary(bool firstDate, qint64 rangeStart, qint64 rangeEnd)
{
    Q_UNUSED(firstDate)
    QStringList conditions;
    QVariantList values;
    if (hasRange(rangeStart, rangeEnd)) {
        conditions << inRange();
        values << rangeStart << rangeEnd;
    }
    const QString rank = QStringLiteral("ROW_NUMBER() OVER (PARTITION BY %1 ORDER BY %2 DESC, %3 DESC) AS LATEST_FIRST")
                             .arg(st(Column::STOCK_ID), st(Column::TIMESTAMP), st(Column::ID));
    const QString lines = QStringLiteral("SELECT ") + summaryColumns().join(QStringLiteral(", ")) + QStringLiteral(", ")
                          + rank + stockLineJoins() + where(conditions);
    const QString sql = QStringLiteral("SELECT * FROM (%1) WHERE LATEST_FIRST = 1 ORDER BY %2").arg(lines, Column::STOCK_ID);
    return selectStockReport(sql, values);
}

QList<StockReportDelegate> DBStockTransaction::stockReport(const QString &transactionType, qint64 rangeStart,
                                                           qint64 rangeEnd, qint64 ledgerId, const QString &search)
{
    QStringList conditions;
    QVariantList values;
    if (!transactionType.isEmpty() && transactionType != PrintKind::PROFIT_AND_LOSS) {
        // The account row's kind keeps a sale's tax rows (same entry number)
        // from repeating its lines.
        conditions << SqlHelpers::containsPattern(st(Column::TRANSACTION_TYPE))
                   << SqlHelpers::containsPattern(col(AT, Column::TRANSACTION_TYPE));
        values << transactionType << transactionType;
    }
    if (ledgerId > 0) {
        conditions << col(Table::LEDGERS, Column::ID) + QStringLiteral(" = ?");
        values << ledgerId;
    }
    if (hasRange(rangeStart, rangeEnd)) {
        conditions << inRange();
        values << rangeStart << rangeEnd;
    }
    if (!search.isEmpty()) {
        // ITEM_ID has integer affinity, so the text "5" matches the item 5.
        conditions << QStringLiteral("(%1 = ? OR %2 = ? OR %3 = ? OR %4 = ?)")
                          .arg(col(Table::LEDGERS, Column::LEDGER_NAME), col(AT, Column::ENTRY_NO),
                               col(AT, Column::TRANSACTION_TYPE), st(Column::ITEM_ID));
        values << search << search << search << search;
    }
    const QString sql = QStringLiteral("SELECT ") + reportColumns().join(QStringLiteral(", ")) + stockLineJoins()
                        + joinById(Table::ITEMS_STOCK, st(Column::STOCK_ID))
                        + join(AT, st(Column::ENTRY_NO), col(AT, Column::ENTRY_NO)) + where(conditions)
                        + QStringLiteral(" ORDER BY %1 DESC, %2 DESC").arg(st(Column::TIMESTAMP), st(Column::ID));
    return selectStockReport(sql, values);
}

SalesProfitDelegate DBStockTransaction::readSalesProfit(const QSqlRecord &record)
{
    SalesProfitDelegate row;
    row.TRANSACTION_DATE = QDate::fromString(textOf(record, Column::TRANSACTION_DATE), Qt::ISODate);
    row.ITEM_ID = integerOf(record, Column::ITEM_ID);
    row.TIMESTAMP = integerOf(record, Column::TIMESTAMP);
    row.SALES_AMOUNT = record.value(Column::SALES_AMOUNT).toDouble();
    row.COST = record.value(Column::COST).toDouble();
    row.GROSS_PROFIT = record.value(Column::GROSS_PROFIT).toDouble();
    row.ITEM_NAME = textOf(record, Column::ITEM_NAME);
    row.STOCK_COUNT = textOf(record, Column::STOCK_COUNT);
    row.FREE_DISCOUNT = textOf(record, Column::FREE_DISCOUNT);
    row.ENTRY_NO = textOf(record, Column::ENTRY_NO);
    row.LEDGER_NAME = textOf(record, Column::LEDGER_NAME);
    return row;
}

StockReportDelegate DBStockTransaction::readStockReport(const QSqlRecord &record)
{
    return StockReportDelegate(DBAccountTransaction::readAccountTransaction(record), readStockTransaction(record),
                               DBProducts::readItem(record));
}

QList<SalesProfitDelegate> DBStockTransaction::selectSalesProfit(const QString &sql, const QVariantList &values)
{
    QList<SalesProfitDelegate> rows;
    QSqlQuery query(database());
    if (!runQuery(query, sql, values)) {
        qDebug().noquote() << "Query String :" << sql;
        return rows;
    }
    while (query.next())
        rows << readSalesProfit(query.record());
    return rows;
}

QList<StockReportDelegate> DBStockTransaction::selectStockReport(const QString &sql, const QVariantList &values)
{
    QList<StockReportDelegate> rows;
    QSqlQuery query(database());
    if (!runQuery(query, sql, values)) {
        qDebug().noquote() << "Query String :" << sql;
        return rows;
    }
    while (query.next())
        rows << readStockReport(query.record());
    return rows;
}
