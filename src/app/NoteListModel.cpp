/*
 * Holds the names of the quick-note files, newest first, filtered by a search key. refresh reads
 * the folder again each time, skips names that QuickNoteFolder::titleError rejects, and keeps
 * those that contain the key with case ignored; an empty key keeps them all. The table has a
 * single column, headed FILE NAME.
 */
#include "NoteListModel.h"

#include "QuickNoteFolder.h"

#include <QDir>

NoteListModel::NoteListModel(QObject *parent)
    : QAbstractTableModel(parent)
{
    // The list is filled at once, so a new model already shows the folder's notes.
    refresh();
}

void NoteListModel::setSearchKey(const QString &searchKey)
{
    // The key takes effect only at the next refresh.
    m_searchKey = searchKey;
}

QString NoteListModel::searchKey() const
{
    return m_searchKey;
}

void NoteListModel::refresh()
{
    emit layoutAboutToBeChanged();
    m_fileNames.clear();
    // The key is matched as plain text: "*" or "[" in it are only letters.
    const QFileInfoList entries =
        QDir(QuickNoteFolder::path()).entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Time);
    // Entries arrive sorted by modification time, newest first, and the list keeps that order.
    for (const QFileInfo &entry : entries) {
        const QString name = entry.fileName();
        // A name that titleError reports a problem for is left out.
        if (entry.isDir() || !QuickNoteFolder::titleError(name).isEmpty())
            continue;
        if (m_searchKey.isEmpty() || name.contains(m_searchKey, Qt::CaseInsensitive))
            m_fileNames << name;
    }
    emit layoutChanged();
    // dataChanged over all rows follows the layout change; nothing more is emitted for an empty
    // list.
    if (!m_fileNames.isEmpty())
        emit dataChanged(index(0, 0), index(m_fileNames.size() - 1, 0));
}

QString NoteListModel::fileName(const QModelIndex &index) const
{
    // An invalid or out-of-range index gives an empty name, which NoteList treats as no selection.
    if (!index.isValid() || index.row() < 0 || index.row() >= m_fileNames.size())
        return QString();
    return m_fileNames.at(index.row());
}

int NoteListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_fileNames.size();
}

int NoteListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 1;
}

QVariant NoteListModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || index.column() != 0 || index.row() < 0 || index.row() >= m_fileNames.size())
        return QVariant();
    return m_fileNames.at(index.row());
}

QVariant NoteListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Left alignment is returned for every section and orientation.
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    if (role == Qt::DisplayRole && orientation == Qt::Horizontal && section == 0)
        return QStringLiteral("FILE NAME");
    return QVariant();
}
