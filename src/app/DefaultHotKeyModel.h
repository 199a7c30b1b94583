#pragma once

#include "MasterRecords.h"

#include <QAbstractTableModel>
#include <QList>

class HotKeyArrangement;

// One of the two lists of the hot-key page: the entries off the operator's
// list (kind "Default") or the list itself in its order (any other kind,
// the page uses "Selected"). Without an arrangement it shows the stored
// entries; with one, that arrangement's unsaved state.
class DefaultHotKeyModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit DefaultHotKeyModel(QObject *parent = nullptr);

    void setKind(const QString &kind);
    bool isUnassignedList() const;
    // Read when the model refreshes; the arrangement outlives the model.
    void setArrangement(const HotKeyArrangement *arrangement);
    void refresh();
    // A record with ID -1 and empty texts for a row that does not exist.
    HotKeyDelegate record(const QModelIndex &index) const;
    int largestOrderNumber() const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    QList<HotKeyDelegate> m_rows;
    QString m_searchText;
    bool m_unassigned = false;
    const HotKeyArrangement *m_arrangement = nullptr;
};
