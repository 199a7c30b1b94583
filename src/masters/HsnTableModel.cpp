/*
 * Holds HSNDelegate records fetched from DBHSN by search key and shows five of their text fields
 * as columns. reload resets the model, so views lose their current index and callers reselect a
 * row. removeHsn deletes through MasterDeletion and then reloads.
 */
#include "HsnTableModel.h"

#include "Constants.h"
#include "DBHSN.h"
#include "MasterDeletion.h"

namespace {
// Same order as data's columns; columnCount and headerData's bound of 5 follow it.
const char *const HEADERS[] = {"HSN/SAC", "SHORT NAME", "SGST", "CGST", "IGST"};
}

HsnTableModel::HsnTableModel(QObject *parent)
    : QAbstractTableModel(parent)
{
    reload();
}

int HsnTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows.size();
}

int HsnTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 5;
}

QVariant HsnTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size() || role != Qt::DisplayRole)
        return QVariant();
    const HSNDelegate &hsn = m_rows.at(index.row());
    switch (index.column()) {
    case 0: return hsn.HSN_CODE;
    case 1: return hsn.SHORT_NAME;
    case 2: return hsn.SGST;
    case 3: return hsn.CGST;
    case 4: return hsn.IGST;
    default: return QVariant();
    }
}

QVariant HsnTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Left alignment is given for both orientations and every section.
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    if (role == Qt::DisplayRole && orientation == Qt::Horizontal && section >= 0 && section < 5)
        return QString::fromLatin1(HEADERS[section]);
    return QVariant();
}

void HsnTableModel::setSearchKey(const QString &searchKey)
{
    m_searchKey = searchKey;
}

void HsnTableModel::reload()
{
    beginResetModel();
    m_rows = DBHSN::instance()->hsnCodes(m_searchKey);
    endResetModel();
}

HSNDelegate HsnTableModel::hsnAt(const QModelIndex &index) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_rows.size())
        return HSNDelegate();
    return m_rows.at(index.row());
}

bool HsnTableModel::removeHsn(const QModelIndex &index)
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return false;
    // The ID is read before reload, which replaces m_rows.
    const bool removed = MasterDeletion::deleteWithItems(Table::HSN_CODES, Column::HSN_ID, m_rows.at(index.row()).ID);
    // Reloads whether or not the deletion worked, so the rows match the database either way.
    reload();
    return removed;
}
