#include "ProductModel.h"

#include "Constants.h"
#include "DBProducts.h"
#include "ItemListSaving.h"
#include "ItemSettings.h"
#include "PendingStock.h"
#include "StockFigures.h"

#include <QFont>

namespace {
const char *const HEADERS[] = {"ITEM NAME", "COMPANY", "UNIT", "HSN", "M.R.P.", "S. RATE", "P. RATE", "STOCK",
                               "OPENING"};

bool rightAligned(int column)
{
    return column >= ProductModel::MRP;
}
} // namespace

ProductModel::ProductModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

int ProductModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows.size();
}

int ProductModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : COLUMN_COUNT;
}

QVariant ProductModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return QVariant();
    const ItemDelegate &item = m_rows.at(index.row());
    if (role == Qt::TextAlignmentRole)
        return int((rightAligned(index.column()) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    if (role == Qt::FontRole && !item.STATUS) {
        QFont font;
        font.setStrikeOut(true);
        return font;
    }
    if (role != Qt::DisplayRole)
        return QVariant();
    switch (index.column()) {
    case NAME: return item.ITEM_NAME;
    case COMPANY: return item.COMPANY_NAME;
    case UNIT: return item.UNIT_NAME;
    case HSN: return item.HSN_CODE;
    case MRP: return StockFigures::currency(item.MRP);
    case SALE_RATE: return StockFigures::currency(item.SALE_RATE);
    case PURCHASE_RATE: return StockFigures::currency(item.PURCHASE_RATE);
    case STOCK: return stockOf(item);
    case OPENING: return StockFigures::openingCell(item.OPENING_STOCK);
    default: return QVariant();
    }
}

QVariant ProductModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= COLUMN_COUNT)
        return QVariant();
    if (role == Qt::TextAlignmentRole)
        return int((rightAligned(section) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    if (role == Qt::DisplayRole)
        return QString::fromLatin1(HEADERS[section]);
    return QVariant();
}

Qt::ItemFlags ProductModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void ProductModel::reload()
{
    const QString company = m_companyFilter ? m_companyName : QString();
    const QString category = m_categoryFilter ? m_categoryName : QString();
    DBProducts *products = DBProducts::instance();
    beginResetModel();
    m_rows = m_activeOnly ? products->activeItems(m_searchKey, company, category, m_includeOutOfStock)
                          : products->items(m_searchKey, company, category);
    endResetModel();
    m_totalStock = 0;
    m_totalStockValue = 0;
    for (const ItemDelegate &item : qAsConst(m_rows)) {
        const qint64 balance = StockFigures::wholeQuantity(item.BALANCE_STOCK);
        m_totalStock += balance;
        m_totalStockValue += StockFigures::valuePaise(balance, item.PURCHASE_RATE);
    }
}

void ProductModel::setSearchKey(const QString &searchKey)
{
    m_searchKey = searchKey;
}

QString ProductModel::searchKey() const
{
    return m_searchKey;
}

void ProductModel::setCompanyFilter(const QString &companyName)
{
    m_companyName = companyName;
    m_companyFilter = true;
    m_categoryFilter = false;
}

void ProductModel::setCategoryFilter(const QString &categoryName)
{
    m_categoryName = categoryName;
    m_categoryFilter = true;
    m_companyFilter = false;
}

void ProductModel::clearFilters()
{
    m_companyFilter = false;
    m_categoryFilter = false;
    reload();
}

void ProductModel::setSalePickerMode()
{
    m_activeOnly = true;
    m_includeOutOfStock = ItemSettings::isTrue(SettingKey::ENABLE_NEGATIVE_STOCK);
    m_lessPendingSale = true;
    reload();
}

void ProductModel::setPurchasePickerMode()
{
    m_activeOnly = true;
    m_includeOutOfStock = true;
    m_lessPendingSale = false;
    reload();
}

bool ProductModel::isSalePicker() const
{
    return m_lessPendingSale;
}

ItemDelegate ProductModel::itemAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row) : ItemDelegate();
}

int ProductModel::rowOfItem(qint64 itemId) const
{
    for (int row = 0; row < m_rows.size(); ++row) {
        if (m_rows.at(row).ID == itemId)
            return row;
    }
    return 0;
}

qint64 ProductModel::stockOf(const ItemDelegate &item) const
{
    return StockFigures::stockFigure(item.BALANCE_STOCK, PendingStock::itemChange(item.ID, m_lessPendingSale));
}

qint64 ProductModel::totalStock() const
{
    return m_totalStock;
}

qint64 ProductModel::totalStockValue() const
{
    return m_totalStockValue;
}

bool ProductModel::removeItem(const QModelIndex &index)
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return false;
    const bool removed = ItemListSaving::deleteItem(m_rows.at(index.row()).ID);
    reload();
    return removed;
}

QList<QStringList> ProductModel::printRows() const
{
    QList<QStringList> rows;
    for (int row = 0; row < m_rows.size(); ++row) {
        const ItemDelegate &item = m_rows.at(row);
        rows << QStringList{QString::number(row + 1), item.ITEM_NAME, item.UNIT_NAME, item.BALANCE_STOCK};
    }
    return rows;
}
