// What a bill gave and what its returns gave back, read for the posting of
// a return.
#include "DBStockTransaction.h"

#include "Constants.h"

#include <QSqlQuery>

namespace {

QString lineColumns()
{
    return QStringList{Column::ID,       Column::ENTRY_NO,    Column::TRANSACTION_TYPE, Column::ITEM_ID,
                       Column::STOCK_ID, Column::STOCK_COUNT, Column::FREE_DISCOUNT}
        .join(QStringLiteral(", s."));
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
    return line;
}

} // namespace

// Both look-ups go through the entry number's indexes: the bill's lines by
// their number, the returns' rows among the ledger's rows.
bool DBStockTransaction::billAndReturnLines(const QString &billKind, const QString &returnKind, qint64 ledgerId,
                                            const QString &billNo, QList<StockTransactionDelegate> *billLines,
                                            QList<StockTransactionDelegate> *returnLines)
{
    static const QString ofBill =
        QStringLiteral("SELECT s.%1 FROM %2 s WHERE s.%3 = ? AND s.%4 = ? AND EXISTS (SELECT 1 FROM %5 a WHERE "
                       "a.%3 = s.%3 AND a.%4 = s.%4 AND a.%6 = ?) ORDER BY s.%7")
            .arg(lineColumns(), Table::STOCK_TRANSACTIONS, Column::ENTRY_NO, Column::TRANSACTION_TYPE,
                 Table::ACCOUNT_TRANSACTIONS, Column::LEDGER_ID, Column::ID);
    static const QString ofReturns =
        QStringLiteral("SELECT s.%1 FROM %2 s WHERE s.%4 = ? AND s.%3 IN (SELECT a.%3 FROM %5 a WHERE a.%4 = ? AND "
                       "a.%6 = ? AND a.%8 = ?) ORDER BY s.%7")
            .arg(lineColumns(), Table::STOCK_TRANSACTIONS, Column::ENTRY_NO, Column::TRANSACTION_TYPE,
                 Table::ACCOUNT_TRANSACTIONS, Column::LEDGER_ID, Column::ID, Column::PARTY_NO);
    billLines->clear();
    returnLines->clear();
    return readRows(ofBill, {billNo, billKind, ledgerId},
                    [billLines](const QSqlQuery &row) { billLines->append(lineOf(row)); })
           && readRows(ofReturns, {returnKind, returnKind, ledgerId, billNo},
                       [returnLines](const QSqlQuery &row) { returnLines->append(lineOf(row)); });
}
