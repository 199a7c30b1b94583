/*
 * Table model of one column listing the names of a one-name master, loaded through the kind's list
 * function filtered by the search key. setSearchKey only stores the key; reload applies it with a
 * model reset. record and removeRecord turn a view index into the stored row, and removeRecord
 * deletes through MasterDeletion before reloading.
 */
#include "NameListModel.h"

#include "MasterDeletion.h"

NameListModel::NameListModel(const NameMasterKind &kind, QObject *parent)
    : QAbstractTableModel(parent)
    , m_kind(kind)
{
    // The rows are read at construction, so a new model is filled before any view is attached.
    reload();
}

int NameListModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: a valid parent has no children.
    return parent.isValid() ? 0 : m_rows.size();
}

int NameListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 1;
}

QVariant NameListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size() || role != Qt::DisplayRole)
        return QVariant();
    // Only the display role returns the name; edit and other roles give an empty variant.
    return m_rows.at(index.row()).NAME;
}

QVariant NameListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Alignment is given for every section and orientation, so row headers align left too.
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    if (role == Qt::DisplayRole && orientation == Qt::Horizontal && section == 0)
        return m_kind.columnHeader;
    return QVariant();
}

bool NameListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.row() >= m_rows.size() || role != Qt::EditRole)
        return false;
    m_rows[index.row()].NAME = value.toString();
    emit dataChanged(index, index);
    return true;
}

void NameListModel::setSearchKey(const QString &searchKey)
{
    // The key does not reload by itself; the caller calls reload after setting it.
    m_searchKey = searchKey;
}

QString NameListModel::searchKey() const
{
    return m_searchKey;
}

void NameListModel::reload()
{
    // A full reset, so views drop their old indexes and selection when the row set changes.
    beginResetModel();
    m_rows = m_kind.list(m_searchKey);
    endResetModel();
}

IdNameDelegate NameListModel::record(const QModelIndex &index) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_rows.size())
        return IdNameDelegate();
    return m_rows.at(index.row());
}

bool NameListModel::removeRecord(const QModelIndex &index)
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return false;
    // The ID comes from the loaded row, so a row removed elsewhere since the last reload is
    // deleted by a stale ID.
    const bool removed = MasterDeletion::deleteWithItems(m_kind.table, m_kind.itemColumn, m_rows.at(index.row()).ID);
    // The list is reloaded even after a failed delete, so the rows match the database either way.
    reload();
    return removed;
}

const NameMasterKind &NameListModel::kind() const
{
    return m_kind;
}
