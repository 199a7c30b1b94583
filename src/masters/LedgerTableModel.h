#pragma once

#include "LedgerDelegate.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

// The rows of the ledger list: the ledgers of the group filter whose name or
// ID contains the search key, in the order they were stored. Five columns:
// 0 "LEDGER NAME"; 1 and 2 the opening ("CREDIT", "DEBIT"; the openings
// list shows these); 3 and 4 the current balance on its side ("CREDIT",
// "DEBIT"; every other list). A zero amount shows as an empty cell.
class LedgerTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum ColumnIndex { NameColumn = 0, OpeningCreditColumn, OpeningDebitColumn, CreditColumn, DebitColumn };

    explicit LedgerTableModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    void reload();
    // Neither reloads.
    void setSearchKey(const QString &searchKey);
    void setGroupFilter(const QStringList &groups);
    QStringList groupFilter() const;

    // A copy of the row's record; ID -1 and empty texts outside the list.
    LedgerDelegate ledgerAt(const QModelIndex &index) const;
    // The last row of that name; invalid when there is none.
    QModelIndex indexOfLedger(const QString &name) const;
    // Deletes the row's ledger from the year file and reloads. False when
    // the index is outside the list or the delete failed.
    bool removeLedger(const QModelIndex &index);

private:
    QList<LedgerDelegate> m_ledgers;
    QString m_searchKey;
    QStringList m_groups;
};
