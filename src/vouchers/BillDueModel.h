#pragma once

#include "TransactionRecords.h"

#include <QAbstractTableModel>
#include <QList>

// The bills of one ledger not fully settled (its purchases and sales whose
// PAYMENT_SETTLED differs from AMOUNT), in stored order, and a last "No
// Bill" row (ID 0) for a voucher made against no bill. Columns: "Bill No."
// and "Amount Due" (the amount still due with " Dr" for a bill the ledger
// owes, " Cr" otherwise).
class BillDueModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit BillDueModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // Whose bills refresh() lists.
    void setLedgerId(qint64 ledgerId);
    qint64 ledgerId() const;
    // Narrows the list to the bills whose number (ours or the party's)
    // contains the key, letter case ignored; empty: every bill.
    void setSearchKey(const QString &key);
    QString searchKey() const;
    // Reads the ledger's unsettled bills again; "No Bill" stays last. A read
    // that fails lists only "No Bill" and emits readFailed().
    void refresh();
    // A copy of the row; a record with ID -1 for a row out of range.
    AccountTransactionDelegate rowInfo(const QModelIndex &index) const;

    // The record of the "No Bill" row.
    static AccountTransactionDelegate noBillRow();

signals:
    void readFailed();

private:
    QList<AccountTransactionDelegate> m_rows;
    qint64 m_ledgerId = -1;
    QString m_searchKey;
};
