#pragma once

#include "MasterRecords.h"

#include <QAbstractTableModel>
#include <QList>

// The login users by name (never their password digests), filtered by a
// search key.
class UserModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit UserModel(QObject *parent = nullptr);

    void setSearchKey(const QString &searchKey);
    QString searchKey() const;
    void refresh();
    // Deletes the user of the row and refreshes; false when nothing was
    // deleted.
    bool deleteUser(const QModelIndex &index);
    // A record with ID -1 and empty texts for a row that does not exist.
    UserDelegate user(const QModelIndex &index) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<UserDelegate> m_rows;
    QString m_searchKey;
};
