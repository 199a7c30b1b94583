#pragma once

#include "HSNDelegate.h"

#include <QAbstractTableModel>
#include <QList>

// The HSN/SAC codes of the HSN/SAC list: code, short name and the three
// rates of every code whose code or short name contains the search key,
// without the default code. Loads at construction.
class HsnTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit HsnTableModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    void setSearchKey(const QString &searchKey);
    void reload();
    // ID -1 and empty texts for a row outside the list.
    HSNDelegate hsnAt(const QModelIndex &index) const;
    // Deletes the code with the items that use it and their lots (all or
    // nothing) and reloads; false when nothing was deleted.
    bool removeHsn(const QModelIndex &index);

private:
    QList<HSNDelegate> m_rows;
    QString m_searchKey;
};
