/*
 * Holds the rows of one hot-key list for a one-column table view. setKind picks which list it is,
 * and setArrangement optionally points it at an in-memory arrangement. refresh then reloads the
 * rows, from that arrangement or otherwise from DBMaster. Nothing is read until refresh runs, so
 * callers set kind and arrangement first. The other methods only read the cached row list.
 */
#include "DefaultHotKeyModel.h"

#include "DBMaster.h"
#include "HotKeyArrangement.h"


DefaultHotKeyModel::DefaultHotKeyModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void DefaultHotKeyModel::setKind(const QString &kind)
{
    // Only the exact text "Default" makes this the unassigned list; any other text, such as
    // "Selected", gives the assigned one.
    m_unassigned = kind == QLatin1String("Default");
}

bool DefaultHotKeyModel::isUnassignedList() const
{
    return m_unassigned;
}

void DefaultHotKeyModel::setArrangement(const HotKeyArrangement *arrangement)
{
    m_arrangement = arrangement;
}

void DefaultHotKeyModel::refresh()
{
    // The layout signals wrap the swap of the row list so that attached views re-read the row
    // count afterwards.
    emit layoutAboutToBeChanged();
    // With an arrangement, the rows are its unsaved state; without one, they are the stored
    // entries, filtered by the search text.
    if (m_arrangement)
        m_rows = m_unassigned ? m_arrangement->unassigned() : m_arrangement->assigned();
    else
        m_rows = DBMaster::instance()->hotkeys(m_unassigned, m_searchText);
    emit layoutChanged();
    // With one column, dataChanged spans column 0 from the first to the last row; an empty list
    // sends nothing.
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, 0), index(m_rows.size() - 1, 0));
}

HotKeyDelegate DefaultHotKeyModel::record(const QModelIndex &index) const
{
    // Rows outside the cached list yield a default-constructed record rather than an assert.
    if (!index.isValid() || index.row() < 0 || index.row() >= m_rows.size())
        return HotKeyDelegate();
    return m_rows.at(index.row());
}

int DefaultHotKeyModel::largestOrderNumber() const
{
    // Starts at 0, so an empty list, or one with only negative order numbers, gives 0.
    int largest = 0;
    for (const HotKeyDelegate &row : m_rows)
        largest = qMax(largest, row.ORDER_NUMBER);
    return largest;
}

int DefaultHotKeyModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows.size();
}

int DefaultHotKeyModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 1;
}

QVariant DefaultHotKeyModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || index.column() != 0 || index.row() < 0 || index.row() >= m_rows.size())
        return QVariant();
    return m_rows.at(index.row()).HOTKEY_NAME;
}

QVariant DefaultHotKeyModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    if (role == Qt::DisplayRole && orientation == Qt::Horizontal && section == 0)
        return tr("Hot Key");
    return QVariant();
}

Qt::ItemFlags DefaultHotKeyModel::flags(const QModelIndex &index) const
{
    // An invalid index, such as the empty area below the rows, is enabled but not selectable.
    if (!index.isValid())
        return Qt::ItemIsEnabled;
    return QAbstractTableModel::flags(index) | Qt::ItemIsSelectable;
}
