#pragma once

#include "TransactionRecords.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>

// The last three purchases (mode 1) or wholesale sales (mode 0) of one
// item, newest first, for the table under an entry screen's grid: bill
// number, date, ledger, the lot's MRP, the rate and the quantity. A history
// that could not be read shows no rows (neither the last item's nor part of
// this one's), and the error toast says so over the model's parent widget
// once per failed reload.
class StockTransactionShowPurchaseModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit StockTransactionShowPurchaseModel(QObject *parent = nullptr);

    // 1 purchase history, 0 sale history.
    void setMode(int mode);
    int mode() const;
    void setItemId(int itemId);
    // Reads the rows, and each row's lot MRP once; false (and no rows) when
    // a read failed.
    bool reload();
    void clear();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    QList<StockTransactionDelegate> m_rows;
    QList<QString> m_lotMrp;
    int m_itemId = 0;
    int m_mode = 1;
};
