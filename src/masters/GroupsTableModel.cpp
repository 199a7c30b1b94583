/*
 * Holds the group names as a string list fetched from DBLedger by search key and all-groups flag.
 * They are shown as three columns, of which only the first carries text.
 */
#include "GroupsTableModel.h"

#include "DBLedger.h"

GroupsTableModel::GroupsTableModel(QObject *parent)
    : QAbstractTableModel(parent)
{
    reload();
}

int GroupsTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_groups.size();
}

int GroupsTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 3;
}

QVariant GroupsTableModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_groups.size())
        return QVariant();
    // Columns 1 and 2 give an empty string for every row, so Credit and Debit stay blank.
    return index.column() == 0 ? m_groups.at(index.row()) : QString();
}

QVariant GroupsTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return QVariant();
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case 0: return QStringLiteral("Account Name");
    case 1: return QStringLiteral("Credit");
    case 2: return QStringLiteral("Debit");
    default: return QVariant();
    }
}

void GroupsTableModel::reload()
{
    emit layoutAboutToBeChanged();
    // The list is replaced between layoutAboutToBeChanged and layoutChanged, and the row count can
    // change here, for example from the initial groups to all of them.
    m_groups = DBLedger::instance()->groupNames(m_searchKey, m_allGroups);
    emit layoutChanged();
    // Every cell from (0,0) to the last row's column 2 is then reported changed; an empty list
    // skips this, since index(-1, 2) would be invalid.
    if (!m_groups.isEmpty())
        emit dataChanged(index(0, 0), index(m_groups.size() - 1, columnCount() - 1));
}

QString GroupsTableModel::groupAt(const QModelIndex &index) const
{
    if (index.row() < 0 || index.row() >= m_groups.size())
        return QString();
    return m_groups.at(index.row());
}

void GroupsTableModel::setAllGroups(bool allGroups)
{
    m_allGroups = allGroups;
}

void GroupsTableModel::setSearchKey(const QString &searchKey)
{
    m_searchKey = searchKey;
}
