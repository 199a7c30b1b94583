#pragma once

#include "ItemRecords.h"

#include <QAbstractTableModel>
#include <QList>

// The stock lots of one item for the lot list: batch, barcode, MRP, the two
// rates, expiry, opening and stock, in ascending lot id. On the sale side
// (setSalePickerMode) only lots holding stock are listed unless
// ENABLE_NEGATIVE_STOCK is "TRUE", and STOCK is the balance less what the
// open documents are about to sell; elsewhere every lot is listed and
// STOCK adds what they are about to bring in.
class BatchTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { BATCH, BARCODE, MRP, SALE_RATE, PURCHASE_RATE, EXPIRY, OPENING, STOCK, COLUMN_COUNT };

    explicit BatchTableModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    void setItemId(qint64 itemId);
    void setSearchKey(const QString &searchKey);
    // For the lifetime of the model.
    void setSalePickerMode();
    bool isSalePicker() const;
    void reload();
    // An empty record with id 0 outside the list.
    ItemStockDelegate lotAt(int row) const;
    // The STOCK figure of a row's lot.
    qint64 stockOf(const ItemStockDelegate &lot) const;

private:
    QList<ItemStockDelegate> m_rows;
    QString m_searchKey;
    qint64 m_itemId = 0;
    bool m_includeOutOfStock = true;
    bool m_lessPendingSale = false;
};
