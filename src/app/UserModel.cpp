/*
 * A one-column table model of user names, read from DBMaster for the current search key.
 * setSearchKey only stores the key; the rows change at the next refresh. deleteUser removes the
 * chosen user's record and then reloads the rows.
 */
#include "UserModel.h"

#include "Constants.h"
#include "DBMaster.h"


UserModel::UserModel(QObject *parent)
    : QAbstractTableModel(parent)
{
    // The first load uses an empty search key.
    refresh();
}

void UserModel::setSearchKey(const QString &searchKey)
{
    m_searchKey = searchKey;
}

QString UserModel::searchKey() const
{
    return m_searchKey;
}

void UserModel::refresh()
{
    // The layout signals wrap the row swap so attached views drop their old rows and read the new
    // ones.
    emit layoutAboutToBeChanged();
    m_rows = DBMaster::instance()->users(m_searchKey);
    emit layoutChanged();
    // With no rows there is no valid range to report, so dataChanged is skipped.
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, 0), index(m_rows.size() - 1, 0));
}

bool UserModel::deleteUser(const QModelIndex &index)
{
    const UserDelegate chosen = user(index);
    // user() gives ID -1 for an invalid row, so nothing is deleted and no refresh happens.
    if (chosen.ID < 0)
        return false;
    const bool deleted = DBMaster::deleteWhere(Table::USER_INFORMATION, {Column::ID, chosen.ID});
    // The rows are reloaded even when the delete failed.
    refresh();
    return deleted;
}

UserDelegate UserModel::user(const QModelIndex &index) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_rows.size())
        return UserDelegate();
    return m_rows.at(index.row());
}

int UserModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent means a child level, which this flat table does not have.
    return parent.isValid() ? 0 : m_rows.size();
}

int UserModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 1;
}

QVariant UserModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || index.column() != 0 || index.row() < 0 || index.row() >= m_rows.size())
        return QVariant();
    return m_rows.at(index.row()).USER_NAME;
}

QVariant UserModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Left alignment is returned for every section and orientation, before the display role is
    // checked.
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    if (role == Qt::DisplayRole && orientation == Qt::Horizontal && section == 0)
        return QStringLiteral("USERNAME");
    return QVariant();
}
