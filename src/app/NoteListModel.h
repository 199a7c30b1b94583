#pragma once

#include <QAbstractTableModel>
#include <QStringList>

// The quick notes in the notes folder, newest first, by file name; with a
// search key only the names that contain it (letter case aside). Files the
// quick-note editor could not open by their name are left out.
class NoteListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit NoteListModel(QObject *parent = nullptr);

    void setSearchKey(const QString &searchKey);
    QString searchKey() const;
    void refresh();
    // Empty for a row that does not exist.
    QString fileName(const QModelIndex &index) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QStringList m_fileNames;
    QString m_searchKey;
};
