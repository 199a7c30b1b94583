// What bills gave and what returns gave back, read for the posting of a
// return or of a bill changed.
#include "DBStockTransaction.h"

#include "Constants.h"

#include <QSqlQuery>

namespace {

// The line's own columns and the ledger of its bill row. The "+"s keep
// every look-up of a bill row on the bill number's index: the kind's index
// would walk every bill of the kind.
QString lineColumns()
{
    const QString own = QStringList{Column::ID,       Column::ENTRY_NO,    Column::TRANSACTION_TYPE, Column::ITEM_ID,
                                    Column::STOCK_ID, Column::STOCK_COUNT, Column::FREE_DISCOUNT}
                            .join(QStringLiteral(", s."));
    return QStringLiteral("s.%1, (SELECT b.%2 FROM %3 b WHERE b.%4 = s.%4 AND +b.%5 = s.%5 ORDER BY b.%6 LIMIT 1)")
        .arg(own, Column::LEDGER_ID, Table::ACCOUNT_TRANSACTIONS, Column::ENTRY_NO, Column::TRANSACTION_TYPE,
             Column::ID);
}

StockTransactionDelegate lineOf(const QSqlQuery &row)
{
    StockTransactionDelegate line;
    line.ID = row.value(0).toLongLong();
    line.ENTRY_NO = row.value(1).toString();
    line.TRANSACTION_TYPE = row.value(2).toString();
    line.ITEM_ID = row.value(3).toLongLong();
    line.STOCK_ID = row.value(4).toLongLong();
    line.STOCK_COUNT = row.value(5).toString();
    line.FREE_DISCOUNT = row.value(6).toString();
    line.LEDGER_ID = row.value(7).isNull() ? -1 : row.value(7).toLongLong();
    return line;
}

// The lines of kind whose number the condition on the bill rows (a) gives.
QString linesOfBillsWhere(const QString &billCondition)
{
    return QStringLiteral("SELECT %1 FROM %2 s WHERE s.%3 = ? AND s.%4 IN (SELECT a.%4 FROM %5 a WHERE %6) "
                          "ORDER BY s.%7")
        .arg(lineColumns(), Table::STOCK_TRANSACTIONS, Column::TRANSACTION_TYPE, Column::ENTRY_NO,
             Table::ACCOUNT_TRANSACTIONS, billCondition, Column::ID);
}

} // namespace

bool DBStockTransaction::documentGoods(const QString &kind, const QString &entryNo,
                                       QList<StockTransactionDelegate> *lines)
{
    static const QString sql = QStringLiteral("SELECT %1 FROM %2 s WHERE s.%3 = ? AND s.%4 = ? ORDER BY s.%5")
                                   .arg(lineColumns(), Table::STOCK_TRANSACTIONS, Column::ENTRY_NO,
                                        Column::TRANSACTION_TYPE, Column::ID);
    lines->clear();
    return readRows(sql, {entryNo, kind}, [lines](const QSqlQuery &row) { lines->append(lineOf(row)); });
}

// Returns are few beside the bills: their kind's index finds them.
bool DBStockTransaction::returnsNaming(const QString &returnKind, const QString &billNo,
                                       QList<StockTransactionDelegate> *lines)
{
    static const QString sql =
        linesOfBillsWhere(QStringLiteral("a.%1 = ? AND a.%2 = ?").arg(Column::TRANSACTION_TYPE, Column::PARTY_NO));
    lines->clear();
    return readRows(sql, {returnKind, returnKind, billNo},
                    [lines](const QSqlQuery &row) { lines->append(lineOf(row)); });
}

// The "+" keeps the bill rows' look-up on the ledger's index: a busy
// year's purchases are many more than one supplier's.
bool DBStockTransaction::ledgerGoods(const QString &kind, qint64 ledgerId, QList<StockTransactionDelegate> *lines)
{
    static const QString sql =
        linesOfBillsWhere(QStringLiteral("a.%1 = ? AND +a.%2 = ?").arg(Column::LEDGER_ID, Column::TRANSACTION_TYPE));
    lines->clear();
    return readRows(sql, {kind, ledgerId, kind}, [lines](const QSqlQuery &row) { lines->append(lineOf(row)); });
}

bool DBStockTransaction::ledgerReturnsNamingItsBills(const QString &returnKind, const QString &billKind,
                                                     qint64 ledgerId, QList<StockTransactionDelegate> *lines)
{
    static const QString sql = linesOfBillsWhere(
        QStringLiteral("a.%1 = ? AND +a.%2 = ? AND EXISTS (SELECT 1 FROM %3 n WHERE n.%4 = a.%5 AND +n.%2 = ? AND "
                       "+n.%1 = a.%1)")
            .arg(Column::LEDGER_ID, Column::TRANSACTION_TYPE, Table::ACCOUNT_TRANSACTIONS, Column::ENTRY_NO,
                 Column::PARTY_NO));
    lines->clear();
    return readRows(sql, {returnKind, ledgerId, returnKind, billKind},
                    [lines](const QSqlQuery &row) { lines->append(lineOf(row)); });
}
