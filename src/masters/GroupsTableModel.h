#pragma once

#include <QAbstractTableModel>
#include <QStringList>

// The ledger groups a ledger can be put in: "Account Name" with two empty
// columns "Credit" and "Debit". At first only the groups a new ledger
// usually takes; all nineteen with the all-groups flag.
class GroupsTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit GroupsTableModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Names containing the search key, the initial groups only unless the
    // all-groups flag is set; in the table's order.
    void reload();
    // The row's name; empty for an index outside the list.
    QString groupAt(const QModelIndex &index) const;
    // Neither reloads.
    void setAllGroups(bool allGroups);
    void setSearchKey(const QString &searchKey);

private:
    QStringList m_groups;
    QString m_searchKey;
    bool m_allGroups = false;
};
