#pragma once

#include "ItemRecords.h"
#include "TransactionRecords.h"

#include <QAbstractTableModel>
#include <QDateTime>
#include <QList>
#include <QStringList>

// One item's stock ledger: an "Opening" row with the item's opening stock
// (when it has one), dated the first day of the open year, then every stock
// line of the item in the range, oldest first, with the pieces received or
// issued and the item's running balance as posted. The item, its lots and
// the ledger's sums are read once per reload, so moving the cursor reads
// nothing.
class StockTransactionModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { BILL_NO, DATE, LEDGER, RECEIVE, ISSUE, BALANCE, COLUMN_COUNT };

    static const QString OPENING;

    explicit StockTransactionModel(QObject *parent = nullptr);

    void setItemId(qint64 itemId);
    // Empty: every kind.
    void setTransactionTypes(const QStringList &types);
    // Whole days: from the first day's start to the last day's end.
    void setDateRange(const QDateTime &from, const QDateTime &to);
    // Found literally in the line's ledger name, bill number or kind; the
    // opening row stays. Takes effect at the next reload.
    void setSearchKey(const QString &searchKey);
    QString searchKey() const;
    // A read that fails leaves no rows, no item, no lots and no sums, and
    // emits readFailed().
    void reload();
    // Whether the last reload's reads succeeded.
    bool isRead() const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // A copy of the row; the default record (ID -1) for an invalid index.
    StockTransactionDelegate rowAt(const QModelIndex &index) const;
    const QList<StockTransactionDelegate> &rows() const;
    static bool isOpeningRow(const StockTransactionDelegate &row);
    // Serial number, bill, date, ledger, received, issued, balance.
    QList<QStringList> printRows() const;

    // Net sums over the rows shown, all of them the ledger's item whatever
    // name a row was stored under (the absolute value of the signed sum):
    // pieces sold less returned, and their value at sale rate; pieces
    // bought less returned, and their value at purchase rate. Stock issues,
    // receipts and the opening row count in none.
    qint64 saleQuantity() const;
    double saleValue() const;
    qint64 purchaseQuantity() const;
    double purchaseValue() const;

    // As read at the last reload.
    const ItemDelegate &item() const;
    const QList<ItemStockDelegate> &lots() const;
    // The lot of that ID; a default record (ID 0) for -1 or an unknown lot.
    ItemStockDelegate lot(qint64 stockId) const;

    // Pieces as whole numbers, in full: "1234567", never "1.23457e+06".
    static QString receivedText(const StockTransactionDelegate &row);
    static QString issuedText(const StockTransactionDelegate &row);

signals:
    void readFailed();

private:
    QString displayText(const StockTransactionDelegate &row, int column) const;
    void computeSums();

    QList<StockTransactionDelegate> m_rows;
    QString m_searchKey;
    qint64 m_itemId = 0;
    QStringList m_types;
    QDateTime m_from;
    QDateTime m_to;

    ItemDelegate m_item;
    QList<ItemStockDelegate> m_lots;
    qint64 m_saleQuantity = 0;
    qint64 m_purchaseQuantity = 0;
    qint64 m_saleValuePaise = 0;
    qint64 m_purchaseValuePaise = 0;
    bool m_read = true;
};
