#include "ProductModel.h"

#include "Constants.h"
#include "DBProducts.h"
#include "ItemListSaving.h"
#include "ItemSettings.h"
#include "PendingStock.h"
#include "StockFigures.h"
#include "StockValue.h"
#include "TableWatch.h"

#include <QFont>
#include <QSet>

#include <algorithm>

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
    , m_watch(new TableWatch({Table::ITEMS, Table::ITEMS_STOCK},
                             {Table::COMPANIES, Table::UNITS, Table::HSN_CODES, Table::CATEGORIES,
                              Table::RACK_NUMBERS}))
{
}

ProductModel::~ProductModel() = default;

int ProductModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_shown.size();
}

int ProductModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : COLUMN_COUNT;
}

QVariant ProductModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_shown.size())
        return QVariant();
    const ItemDelegate &item = row(index.row());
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
    loadRows(m_searchKey);
    showRows(m_searchKey);
}

void ProductModel::showKept(const QString &searchKey)
{
    m_searchKey = searchKey;
    if (!narrowsInMemory(QString(), searchKey)) {
        reload();
        return;
    }
    if (!m_loadedKey.isEmpty() || !refreshChangedRows())
        loadRows(QString());
    showRows(searchKey);
}

bool ProductModel::refreshChangedRows()
{
    const TableWatch::Changes changes = m_watch->take();
    if (changes.everything)
        return false;
    QSet<qint64> itemIds = changes.rows.value(Table::ITEMS);
    const QSet<qint64> lotIds = changes.rows.value(Table::ITEMS_STOCK);
    DBProducts *products = DBProducts::instance();
    if (!lotIds.isEmpty()) {
        // A lot that is gone no longer tells its item.
        const QHash<qint64, qint64> itemOfLot = products->itemIdsOfLots(lotIds.values());
        if (itemOfLot.size() != lotIds.size())
            return false;
        for (qint64 itemId : itemOfLot)
            itemIds.insert(itemId);
    }
    if (itemIds.isEmpty())
        return true;
    QList<qint64> ids = itemIds.values();
    std::sort(ids.begin(), ids.end());
    const QString company = m_companyFilter ? m_companyName : QString();
    const QString category = m_categoryFilter ? m_categoryName : QString();
    const QList<ItemDelegate> listed =
        products->listedItemsWithIds(ids, m_activeOnly, company, category, m_includeOutOfStock);
    // Rows of the changed items go, and come back as they read now.
    QList<ItemDelegate> kept;
    QVector<RowFacts> keptFacts;
    kept.reserve(m_loaded.size());
    keptFacts.reserve(m_loaded.size());
    for (int i = 0; i < m_loaded.size(); ++i) {
        if (itemIds.contains(m_loaded.at(i).ID))
            continue;
        kept << m_loaded.at(i);
        keptFacts << m_facts.at(i);
    }
    m_loaded = kept;
    m_facts = keptFacts;
    for (const ItemDelegate &item : listed)
        placeRow(item, factsOf(item, StockValue::ofLots(products->itemStocks(item.ID, QString(), true))));
    return true;
}

// In ascending ID, as the list is read.
void ProductModel::placeRow(const ItemDelegate &item, const RowFacts &facts)
{
    const auto at = std::lower_bound(m_loaded.begin(), m_loaded.end(), item.ID,
                                     [](const ItemDelegate &row, qint64 id) { return row.ID < id; });
    const int index = int(at - m_loaded.begin());
    m_loaded.insert(index, item);
    m_facts.insert(index, facts);
}

ProductModel::RowFacts ProductModel::factsOf(const ItemDelegate &item, qint64 valuePaise) const
{
    RowFacts facts;
    facts.name = foldAscii(item.ITEM_NAME);
    facts.company = foldAscii(item.COMPANY_NAME);
    facts.hsn = foldAscii(item.HSN_CODE);
    facts.balance = StockFigures::wholeQuantity(item.BALANCE_STOCK);
    facts.valuePaise = valuePaise;
    return facts;
}

void ProductModel::search(const QString &searchKey)
{
    m_searchKey = searchKey;
    if (narrowsInMemory(m_loadedKey, searchKey))
        showRows(searchKey);
    else
        reload();
}

// SQLite's LIKE folds the case of ASCII letters only.
QString ProductModel::foldAscii(const QString &text)
{
    QString folded = text;
    for (QChar &c : folded) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    }
    return folded;
}

// A key with LIKE's wildcards or characters outside ASCII is left to the
// database, so that the list is exactly what it would read.
bool ProductModel::narrowsInMemory(const QString &loadedKey, const QString &searchKey)
{
    if (!searchKey.startsWith(loadedKey))
        return false;
    for (const QChar c : searchKey) {
        if (c.unicode() > 126 || c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
            return false;
    }
    return true;
}

const ItemDelegate &ProductModel::row(int row) const
{
    return m_loaded.at(m_shown.at(row));
}

void ProductModel::loadRows(const QString &searchKey)
{
    const QString company = m_companyFilter ? m_companyName : QString();
    const QString category = m_categoryFilter ? m_categoryName : QString();
    DBProducts *products = DBProducts::instance();
    // Before the read: a write between the two is then read again next time.
    m_watch->reset();
    m_loaded = m_activeOnly ? products->activeItems(searchKey, company, category, m_includeOutOfStock)
                            : products->items(searchKey, company, category);
    m_loadedKey = searchKey;
    m_facts.clear();
    m_facts.reserve(m_loaded.size());
    // Every lot at once: one read, whatever the rows' number.
    const QHash<qint64, qint64> worth = StockValue::byItem(products->itemStocks(0, QString(), true));
    for (const ItemDelegate &item : qAsConst(m_loaded))
        m_facts << factsOf(item, worth.value(item.ID));
}

void ProductModel::showRows(const QString &searchKey)
{
    const QString key = foldAscii(searchKey);
    const bool narrowing = searchKey.size() > m_loadedKey.size();
    beginResetModel();
    m_shown.clear();
    m_totalStock = 0;
    m_totalStockValue = 0;
    for (int i = 0; i < m_loaded.size(); ++i) {
        const RowFacts &facts = m_facts.at(i);
        if (narrowing && !facts.name.contains(key) && !facts.company.contains(key) && !facts.hsn.contains(key))
            continue;
        m_shown << i;
        m_totalStock += facts.balance;
        m_totalStockValue += facts.valuePaise;
    }
    endResetModel();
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
    return row >= 0 && row < m_shown.size() ? this->row(row) : ItemDelegate();
}

int ProductModel::rowOfItem(qint64 itemId) const
{
    for (int i = 0; i < m_shown.size(); ++i) {
        if (row(i).ID == itemId)
            return i;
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
    if (!index.isValid() || index.row() >= m_shown.size())
        return false;
    const bool removed = ItemListSaving::deleteItem(row(index.row()).ID);
    reload();
    return removed;
}

QList<QStringList> ProductModel::printRows() const
{
    QList<QStringList> rows;
    for (int i = 0; i < m_shown.size(); ++i) {
        const ItemDelegate &item = row(i);
        rows << QStringList{QString::number(i + 1), item.ITEM_NAME, item.UNIT_NAME, item.BALANCE_STOCK,
                            StockFigures::currencyOfPaise(m_facts.at(m_shown.at(i)).valuePaise)};
    }
    rows << QStringList{QString(), QStringLiteral("TOTAL"), QString(), QString::number(m_totalStock),
                        StockFigures::currencyOfPaise(m_totalStockValue)};
    return rows;
}
