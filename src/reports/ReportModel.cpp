/*
 * Holds what every report table model shares: the column specs, the whole-day range, and the read
 * state that reload() sets and noteReadFailure() can later clear. Subclasses supply loadRows() and
 * displayText(); data() adds grouping and alignment on screen, while printRows() uses the plain
 * texts.
 */
#include "ReportModel.h"

#include "Money.h"

ReportModel::ReportModel(const QList<ColumnSpec> &columns, QObject *parent)
    : QAbstractTableModel(parent)
    , m_columns(columns)
{
}

void ReportModel::setDateRange(const QDateTime &from, const QDateTime &to)
{
    // Either bound null clears both, so a half-open range is never kept.
    if (from.isNull() || to.isNull()) {
        m_from = QDateTime();
        m_to = QDateTime();
        return;
    }
    m_from = ReportFigures::dayStart(from.toLocalTime().date());
    m_to = ReportFigures::dayEnd(to.toLocalTime().date());
}

void ReportModel::setColumnCaption(int column, const char *caption)
{
    if (column < 0 || column >= m_columns.size())
        return;
    m_columns[column].caption = caption;
    // Tells attached views to repaint that header caption.
    emit headerDataChanged(Qt::Horizontal, column, column);
}

QDateTime ReportModel::from() const
{
    return m_from;
}

QDateTime ReportModel::to() const
{
    return m_to;
}

ReportFigures::Range ReportModel::range() const
{
    return ReportFigures::wholeDays(m_from, m_to);
}

void ReportModel::reload()
{
    // The reset brackets the load so views drop every old index; readFailed is emitted after the
    // reset, so its handlers see the empty rows.
    beginResetModel();
    m_read = loadRows();
    endResetModel();
    if (!m_read)
        emit readFailed();
}

bool ReportModel::isRead() const
{
    return m_read;
}

void ReportModel::noteReadFailure() const
{
    // Only the change from read to not read emits, so many failing page reads after one reload
    // raise a single toast.
    const bool first = m_read;
    m_read = false;
    // The signal is emitted from a const method, hence the cast.
    if (first)
        emit const_cast<ReportModel *>(this)->readFailed();
}

int ReportModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns.size();
}

QVariant ReportModel::data(const QModelIndex &index, int role) const
{
    // Checks against the subclass's row count, so a stale index yields nothing.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= m_columns.size())
        return QVariant();
    // On screen amounts are grouped as everywhere else; printRows() keeps
    // the plain two decimals of the printed reports.
    if (role == Qt::DisplayRole) {
        const QString text = displayText(index.row(), index.column());
        return m_columns.at(index.column()).amount ? Money::displayText(text) : text;
    }
    if (role == Qt::TextAlignmentRole)
        return int((m_columns.at(index.column()).amount ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    return QVariant();
}

QVariant ReportModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (section < 0 || section >= m_columns.size())
        return QVariant();
    if (role == Qt::TextAlignmentRole)
        return int((m_columns.at(section).amount ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    if (role == Qt::DisplayRole && orientation == Qt::Horizontal)
        return tr(m_columns.at(section).caption);
    return QVariant();
}

Qt::ItemFlags ReportModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::ItemIsEnabled;
    // Cells are selectable but never editable.
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

QList<QStringList> ReportModel::printRows() const
{
    QList<QStringList> printed;
    for (int row = 0; row < rowCount(); ++row) {
        QStringList cells{QString::number(row + 1)};
        for (int column = 0; column < m_columns.size(); ++column)
            cells << displayText(row, column);
        printed << cells;
    }
    return printed;
}
