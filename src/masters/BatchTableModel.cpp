/*
 * Presents one item's stock lots as an eight-column read-only table, fetched from DBProducts for
 * the item id, search key and out-of-stock choice held here. The setters only store values; rows
 * change only in reload(), which resets the model around the new list. The STOCK column combines
 * each lot's balance with its pending change, taking off the pending sale only after
 * setSalePickerMode().
 */
#include "BatchTableModel.h"

#include "Constants.h"
#include "DBProducts.h"
#include "ItemSettings.h"
#include "PendingStock.h"
#include "StockFigures.h"

#include <QDateTime>

namespace {
// Order matches the column enum and BatchScreen's column shares.
const char *const HEADERS[] = {"Batch", "Barcode", "MRP", "S. RATE", "P. RATE", "EXP", "OPENING", "STOCK"};
}

BatchTableModel::BatchTableModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

int BatchTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows.size();
}

int BatchTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : COLUMN_COUNT;
}

QVariant BatchTableModel::data(const QModelIndex &index, int role) const
{
    // Indexes beyond the current list give an empty value.
    if (!index.isValid() || index.row() >= m_rows.size())
        return QVariant();
    if (role == Qt::TextAlignmentRole)
        return int((index.column() == BATCH ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return QVariant();
    const ItemStockDelegate &lot = m_rows.at(index.row());
    switch (index.column()) {
    case BATCH: return lot.BATCH_NO;
    case BARCODE: return lot.BARCODE;
    case MRP: return StockFigures::currency(lot.MRP);
    case SALE_RATE: return StockFigures::currency(lot.SALE_RATE);
    case PURCHASE_RATE: return StockFigures::currency(lot.PURCHASE_RATE);
    case EXPIRY:
        // EXPIRY_DATE is milliseconds since the epoch, shown in local time; 0 or less means no
        // date and leaves the cell blank.
        return lot.EXPIRY_DATE >= 1 ? QDateTime::fromMSecsSinceEpoch(lot.EXPIRY_DATE).toString(QStringLiteral("dd/MM/yyyy"))
                                    : QString();
    case OPENING: return StockFigures::openingCell(lot.OPENING_STOCK);
    case STOCK: return stockOf(lot);
    default: return QVariant();
    }
}

QVariant BatchTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= COLUMN_COUNT)
        return QVariant();
    if (role == Qt::TextAlignmentRole)
        return int((section == BATCH ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    if (role == Qt::DisplayRole)
        return QString::fromLatin1(HEADERS[section]);
    return QVariant();
}

Qt::ItemFlags BatchTableModel::flags(const QModelIndex &index) const
{
    // No ItemIsEditable flag, so the view cannot edit cells.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void BatchTableModel::setItemId(qint64 itemId)
{
    // Takes effect only at the next reload().
    m_itemId = itemId;
}

void BatchTableModel::setSearchKey(const QString &searchKey)
{
    m_searchKey = searchKey;
}

void BatchTableModel::setSalePickerMode()
{
    // Out-of-stock lots are included only when ENABLE_NEGATIVE_STOCK is true.
    m_includeOutOfStock = ItemSettings::isTrue(SettingKey::ENABLE_NEGATIVE_STOCK);
    m_lessPendingSale = true;
    reload();
}

bool BatchTableModel::isSalePicker() const
{
    return m_lessPendingSale;
}

// Lots of item 0 would be every lot of every item: a list without an item
// stays empty.
void BatchTableModel::reload()
{
    beginResetModel();
    m_rows = m_itemId > 0 ? DBProducts::instance()->itemStocks(m_itemId, m_searchKey, m_includeOutOfStock)
                          : QList<ItemStockDelegate>();
    endResetModel();
}

ItemStockDelegate BatchTableModel::lotAt(int row) const
{
    // Out-of-range rows, such as -1 for no selection, give a default ItemStockDelegate.
    return row >= 0 && row < m_rows.size() ? m_rows.at(row) : ItemStockDelegate();
}

qint64 BatchTableModel::stockOf(const ItemStockDelegate &lot) const
{
    // Passes the lot's pending change, less the pending sale when m_lessPendingSale is set, to
    // StockFigures together with the balance to get the figure shown.
    return StockFigures::stockFigure(lot.BALANCE_STOCK, PendingStock::lotChange(lot.ITEM_ID, lot.ID, m_lessPendingSale));
}
