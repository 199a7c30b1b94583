#pragma once

#include "DBManager.h"
#include "MasterUse.h"
#include "FieldSource.h"
#include "ReportRecords.h"
#include "ItemRecords.h"
#include "TransactionItemDelegate.h"
#include "TransactionRecords.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <QVector>

// The item lines of a year file's documents (STOCK_TRANSACTIONS), their
// audit triggers and the audit trail table itself. Stock quantities and
// balances are whole numbers; anything else is refused.
class DBStockTransaction : public DBManager
{
    Q_OBJECT

public:
    static DBStockTransaction *instance();

    // Read with the lines the lists open bills from, never stored: the ID
    // of a line's bill row.
    static const QString BILL_ID_COLUMN;
    // The result column BILL_ID_COLUMN of a stock line of that table or
    // alias: one look-up per line, through the bill number's index.
    static QString billIdOfLine(const QString &line);

    bool createAuditTrailTable();
    // Also the look-up indexes the postings need.
    bool createTable();
    bool createInsertAuditTrigger();
    bool createUpdateAuditTrigger();

    bool insertStockTransaction(const StockTransactionDelegate &row);
    // Rewrites the stored line(s) of the item in the document from an edited
    // line; rowId 0 means every line of that item in the document.
    bool updateStockTransaction(const TransactionItemDelegate &line, const QString &entryNo, qint64 unitId,
                                qint64 rowId, qint64 ledgerId);
    bool updateBalanceStock(const QString &entryNo, qint64 itemId, const QString &balanceStock, qint64 rowId);
    // rowId 0 means every row of that lot in the document.
    bool updateStockSpecificBalance(const QString &entryNo, qint64 stockId, const QString &balanceStock,
                                    qint64 rowId);
    // An audit row with ACTION and TABLE_NAME both set to action.
    bool insertAuditRecord(const QString &action);

    // Whether any stock line uses the master (so it must not be deleted);
    // Unknown when the count failed.
    MasterUse countByItem(qint64 itemId);
    MasterUse countByCategory(qint64 categoryId);
    MasterUse countByCompany(qint64 companyId);
    MasterUse countByHsn(qint64 hsnId);
    MasterUse countByRack(qint64 rackId);

    // Lines whose column equals value (as a number when value is a whole
    // number of the int range), oldest first; every line for an empty value.
    // *ok (when given) tells whether the read succeeded.
    QList<StockTransactionDelegate> stockTransactionsWhere(const QString &column, const QString &value,
                                                           bool *ok = nullptr);
    // Empty filters (no types, item <= 0, a range bound <= 0, no search)
    // select nothing away; oldest first; each line with its BILL_ID. *ok
    // (when given) tells whether the read succeeded.
    QList<StockTransactionDelegate> stockTransactions(const QStringList &types, qint64 rangeStart, qint64 rangeEnd,
                                                      qint64 itemId, const QString &search, bool *ok = nullptr);
    // The lines of entry number text, or whose ledger or item name contains
    // it; every line for an empty text. Ascending ID.
    QList<StockTransactionDelegate> searchStockTransactions(const QString &text);
    // The three latest "Purchase" (purchase) or "WholeSale" lines whose
    // column equals value, newest first; *ok as above.
    QList<StockTransactionDelegate> recentTransactions(bool purchase, const QString &column, const QString &value,
                                                       bool *ok = nullptr);

    // The item's and the lot's stock just before (timestamp, id). A lot's is
    // its latest earlier row's lot balance, else its opening stock; the
    // item's is the sum of that over all its lots. laterRows tells whether
    // any row of the item comes after. False when the lot is not one of the
    // item's or the statement fails.
    bool stockBefore(qint64 itemId, qint64 stockId, qint64 timestamp, qint64 id, qint64 *itemStock,
                     qint64 *lotStock, bool *laterRows = nullptr);
    // A change of delta in the lot at (timestamp, id): moves the item balance
    // of the item's later rows and the lot balance of the lot's later rows,
    // in one statement (the lot's rows are among its item's).
    bool moveStockAfter(qint64 itemId, qint64 stockId, qint64 timestamp, qint64 id, qint64 delta);
    // The lot's stored balance (ITEMS_STOCK), the end of its running balance,
    // moved by delta.
    bool moveStoredLotBalance(qint64 stockId, qint64 delta);

    // The row as stored, LEDGER_ID included and no joined names; ID -1 when
    // there is none.
    StockTransactionDelegate stockRowById(qint64 id);
    // The ID of the bill row of a document's lines, found as billIdOfLine
    // finds it for one of them; 0 when there is none. *ok tells whether the
    // read succeeded.
    qint64 billIdOf(const QString &entryNo, const QString &kind, qint64 ledgerId, bool *ok);
    // Rewrites the row with row's ID from row's ledger, unit, count, rates,
    // discounts, free quantity and amount, and moves its own two balances by
    // delta. A row that would not change is not written (no audit row).
    // False for a count or free quantity that is not a whole number.
    bool rewriteStockRow(const StockTransactionDelegate &row, qint64 delta);
    // Every line of the document (entry number and kind) onto the ledger;
    // lines already on it are not written.
    bool moveDocumentToLedger(const QString &entryNo, const QString &transactionType, qint64 ledgerId);

    // The moveStockAfter of the rows after (timestamp, id) and before
    // (untilTimestamp, untilId), both ends excluded.
    bool moveStockBetween(qint64 itemId, qint64 stockId, qint64 timestamp, qint64 id, qint64 untilTimestamp,
                          qint64 untilId, qint64 delta);
    // Rewrites the row with row's ID from every value row holds: ledger, unit,
    // count, rates, discounts, free quantity, amount, time and both balances.
    // A row that would not change is not written (no audit row). False for a
    // quantity or balance that is not a whole number.
    bool updateStockRow(const StockTransactionDelegate &row);
    // Every line of the document (entry number and kind) as stored, LEDGER_ID
    // included, whatever its unit or ledger; ascending ID. Each line's
    // UNIT_NAME is that of its own UNIT_ID (empty when no unit has that ID),
    // never the item's unit of today. *ok (when given)
    // tells whether the read succeeded: after a failure the lines are only
    // those read before it, never the document.
    QList<StockTransactionDelegate> documentLines(const QString &entryNo, const QString &transactionType,
                                                  bool *ok = nullptr);

    // What a posting reads of a line's lot: ID, ITEM_ID, rates and balance;
    // ID 0 when the lot or its item does not exist.
    ItemStockDelegate lotForPosting(qint64 stockId);
    // The same for every lot of a document in one statement, by lot ID; a
    // lot that does not exist (or whose item does not) is missing. False
    // when the statement fails.
    bool lotsForPosting(const QList<qint64> &stockIds, QHash<qint64, ItemStockDelegate> *lots);

    static StockTransactionDelegate readStockTransaction(const QSqlRecord &record);
    static StockTransactionDelegate readStockTransaction(FieldSource &fields);

private:
    explicit DBStockTransaction(QObject *parent = nullptr);

    QList<StockTransactionDelegate> selectLines(const QString &sql, const QVariantList &values, bool *ok = nullptr);
    MasterUse usageOf(const QString &sql, const QVariant &value);
    MasterUse countByItemColumn(const QString &itemColumn, qint64 id);

    // ---- Stock and sales reports (DBStockTransactionReports.cpp) ----
public:
    // A range bound of 0 or less drops the range; both bounds are included.
    // Sale lines are those whose kind contains "Sale" (sales and their
    // returns); days are local calendar dates. *ok (when given) tells
    // whether the read succeeded: after a failure the rows are only those
    // read before it.

    // One row per day, or per day and item, ascending date (then item).
    QList<SalesProfitDelegate> dailySales(bool perItem, qint64 rangeStart, qint64 rangeEnd, bool *ok = nullptr);
    // One row per bill (entry number, kind and ledger), ascending date, then
    // time.
    QList<SalesProfitDelegate> salesByBill(qint64 rangeStart, qint64 rangeEnd, bool *ok = nullptr);
    // One row per stock lot with a line in the range: the lot's latest line
    // by (TIMESTAMP, ID), whose lot balance is the lot's stock at the range
    // end (its item balance is the item's after that line). firstDate
    // changes nothing in the rows returned. Ascending lot ID. Each lot's line
    // is one look-up in the lot's rows by time.
    QList<StockReportDelegate> stockSummary(bool firstDate, qint64 rangeStart, qint64 rangeEnd, bool *ok = nullptr);
    // Stock lines with their document's bill row (the account row of their
    // entry number and kind: a sale's tax rows are not its bill), once each,
    // newest first. A kind (unless empty or "ProfitAndLoss") must occur in
    // the line's kind; ledgerId > 0 filters the line's ledger; search must
    // equal the ledger name, entry number, account kind or item ID.
    QList<StockReportDelegate> stockReport(const QString &transactionType, qint64 rangeStart, qint64 rangeEnd,
                                           qint64 ledgerId, const QString &search);
    // The lines stockReport(transactionType, rangeStart, rangeEnd, 0, "")
    // gives, in its order, with only what the purchase and sale reports
    // show: a year's sales are some hundred thousand lines.
    QVector<StockReportLine> reportLines(const QString &transactionType, qint64 rangeStart, qint64 rangeEnd);
    // The same lines in the same order, each as its ID and amount only: a
    // report holds these for a year's lines and reads the rest of a line
    // when it is shown (reportLinesById).
    QVector<StockReportKey> reportKeys(const QString &transactionType, qint64 rangeStart, qint64 rangeEnd,
                                       bool *ok = nullptr);
    // The lines of these IDs as reportLines reads them, each with its bill
    // row's BILL_ID, in no set order; a line that no longer stands in the
    // report (gone, or its item, ledger, unit, lot or bill row gone) is left
    // out.
    QVector<StockReportLine> reportLinesById(const QVector<qint64> &ids, bool *ok = nullptr);

    static SalesProfitDelegate readSalesProfit(const QSqlRecord &record);
    static SalesProfitDelegate readSalesProfit(FieldSource &fields);
    static StockReportDelegate readStockReport(const QSqlRecord &record);
    static StockReportDelegate readStockReport(FieldSource &fields);

private:
    QList<SalesProfitDelegate> selectSalesProfit(const QString &sql, const QVariantList &values, bool *ok);
    QList<StockReportDelegate> selectStockReport(const QString &sql, const QVariantList &values, bool *ok = nullptr);
    static QStringList reportConditions(const QString &transactionType, qint64 rangeStart, qint64 rangeEnd,
                                        QVariantList *values);
    static QString reportLinesSql(const QStringList &columns, const QStringList &conditions);

    // ---- What was given and what was given back (DBStockTransactionReturns.cpp) ----
public:
    // Each reader gives stock lines with their ID, ENTRY_NO,
    // TRANSACTION_TYPE, ITEM_ID, STOCK_ID, STOCK_COUNT and FREE_DISCOUNT,
    // and in LEDGER_ID the ledger of their document's bill row (-1 when the
    // bill row is gone), in ascending ID; false when a read failed: the
    // lines are then no figure.

    // The lines of the document of the kind with this number.
    bool documentGoods(const QString &kind, const QString &entryNo, QList<StockTransactionDelegate> *lines);
    // The lines of every return of returnKind whose PARTY_NO is billNo
    // exactly ("B-10"'s returns are not "B-1"'s), on whatever ledger.
    bool returnsNaming(const QString &returnKind, const QString &billNo, QList<StockTransactionDelegate> *lines);
    // The lines of every document of the kind whose bill row is on the
    // ledger (a supplier's purchases).
    bool ledgerGoods(const QString &kind, qint64 ledgerId, QList<StockTransactionDelegate> *lines);
    // The lines of the returns of returnKind on the ledger whose PARTY_NO is
    // the number of a document of billKind on the same ledger (a supplier's
    // returns that name one of his bills).
    bool ledgerReturnsNamingItsBills(const QString &returnKind, const QString &billKind, qint64 ledgerId,
                                     QList<StockTransactionDelegate> *lines);
};
