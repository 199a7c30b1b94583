#pragma once

#include "MiscRecords.h"
#include "NameMasterKind.h"

#include <QAbstractTableModel>
#include <QList>

// The rows of a one-name master for its list screen: one column, the names
// that contain the search key, in stored order. Loads at construction.
class NameListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    NameListModel(const NameMasterKind &kind, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // Changes the name in memory only; the screens never edit cells.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    void setSearchKey(const QString &searchKey);
    QString searchKey() const;
    void reload();
    // ID -1 and an empty name for a row outside the list.
    IdNameDelegate record(const QModelIndex &index) const;
    // Deletes the row with the items that refer to it and their lots (all or
    // nothing) and reloads; false when nothing was deleted.
    bool removeRecord(const QModelIndex &index);

    const NameMasterKind &kind() const;

private:
    const NameMasterKind &m_kind;
    QList<IdNameDelegate> m_rows;
    QString m_searchKey;
};
