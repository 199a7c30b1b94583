/*
 * Serves the items read through DBProducts as a table model, keeping three parallel structures.
 * m_loaded holds the rows last read, in ascending ID order. m_facts holds each row's stored
 * balance and lot value at the same index. m_shown lists the indices of m_loaded that are visible
 * now. loadRows fills the first two from the database; refreshChangedRows and replaceRows patch
 * them from the row ids the TableWatch collected; showRows rebuilds m_shown and the totals by
 * matching the key in memory. Filters and picker modes only set fields, and the next read applies
 * them.
 */
#include "ProductModel.h"

#include "Constants.h"
#include "DBProducts.h"
#include "ItemListSaving.h"
#include "ItemSettings.h"
#include "PendingStock.h"
#include "StockFigures.h"
#include "TableWatch.h"

#include <QFont>
#include <QSet>

#include <algorithm>

namespace {
const char *const HEADERS[] = {"ITEM NAME", "COMPANY", "UNIT", "HSN", "M.R.P.", "S. RATE", "P. RATE", "STOCK",
                               "OPENING"};

bool rightAligned(int column)
{
    // Columns from MRP onward (the three rates, STOCK and OPENING) hold figures and align right,
    // in cells and headers alike.
    return column >= ProductModel::MRP;
}
} // namespace

// refreshChangedRows reads changed row ids only for the first group, ITEMS and ITEMS_STOCK.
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
    // row() goes through m_shown, because the view's row number is not an index into m_loaded.
    const ItemDelegate &item = row(index.row());
    if (role == Qt::TextAlignmentRole)
        return int((rightAligned(index.column()) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    // Only rows whose STATUS is false get a font; other rows fall through and return none, so the
    // view's default font applies.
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
    // Worked out at draw time from the stored balance and PendingStock, so it follows open
    // documents without a reload. The totals and printRows use the stored balance instead.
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

// A key read from the database that cannot be read lists nothing.
void ProductModel::reload()
{
    // On failure the held rows are dropped and m_loadedKey is set to the current key, so showRows
    // lists nothing and does not narrow. loadRows leaves m_stale true, so the next showKept reads
    // everything.
    if (!loadRows(m_searchKey)) {
        m_loaded.clear();
        m_facts.clear();
        m_loadedKey = m_searchKey;
    }
    showRows(m_searchKey);
}

void ProductModel::showKept(const QString &searchKey)
{
    m_searchKey = searchKey;
    // An empty loaded key is a prefix of every key, so this rejects only keys with LIKE wildcards,
    // a backslash or characters above 126.
    if (!narrowsInMemory(QString(), searchKey)) {
        reload();
        return;
    }
    // The whole list is read again in three cases: an earlier read failed, the rows held were read
    // for a non-empty key and are only part of the list, or the changes cannot be applied row by
    // row. Because of the short-circuit, the watch is taken only when a whole, fresh list is held;
    // otherwise loadRows resets it. If this read fails too, loadRows leaves m_loaded as it was,
    // and the old rows are listed.
    if (m_stale || !m_loadedKey.isEmpty() || !refreshChangedRows())
        loadRows(QString());
    showRows(searchKey);
}

bool ProductModel::refreshChangedRows()
{
    const TableWatch::Changes changes = m_watch->take();
    // A change the watch cannot pin to rows forces the whole read.
    if (changes.everything)
        return false;
    QSet<qint64> itemIds = changes.rows.value(Table::ITEMS);
    const QSet<qint64> lotIds = changes.rows.value(Table::ITEMS_STOCK);
    DBProducts *products = DBProducts::instance();
    bool read = true;
    if (!lotIds.isEmpty()) {
        // A lot that is gone no longer tells its item.
        const QHash<qint64, qint64> itemOfLot = products->itemIdsOfLots(lotIds.values(), &read);
        // A lot deleted since has no row to tell its item. Fewer answers than lot ids therefore
        // means some item cannot be found, and the whole list is read instead.
        if (!read || itemOfLot.size() != lotIds.size())
            return false;
        for (qint64 itemId : itemOfLot)
            itemIds.insert(itemId);
    }
    if (itemIds.isEmpty())
        return true;
    const QList<qint64> ids = itemIds.values();
    // The same filter fields as loadRows, so an item that no longer passes them comes back missing
    // and replaceRows removes its row.
    const QString company = m_companyFilter ? m_companyName : QString();
    const QString category = m_categoryFilter ? m_categoryName : QString();
    const QList<ItemDelegate> listed =
        products->listedItemsWithIds(ids, m_activeOnly, company, category, m_includeOutOfStock, &read);
    if (!read)
        return false;
    QList<qint64> listedIds;
    for (const ItemDelegate &item : listed)
        listedIds << item.ID;
    QHash<qint64, qint64> worth;
    // Lot values are summed per item; lots of 1200 and 800 paise give 2000.
    for (const DBProducts::LotValue &lot : products->lotValuesOfItems(listedIds, &read))
        worth[lot.itemId] += lot.paise;
    if (!read)
        return false;
    replaceRows(ids, listed, worth);
    return true;
}

// Each changed item's row is replaced where it stands, added in ID order,
// or removed when the item is no longer listed; the other rows stay as
// they are.
void ProductModel::replaceRows(const QList<qint64> &itemIds, const QList<ItemDelegate> &listed,
                               const QHash<qint64, qint64> &worth)
{
    // byId points into listed, which outlives this call, the only place byId is used.
    QHash<qint64, const ItemDelegate *> byId;
    for (const ItemDelegate &item : listed)
        byId.insert(item.ID, &item);
    for (qint64 id : itemIds) {
        // lower_bound needs m_loaded sorted by ascending ID, and inserting at the found position
        // keeps it sorted. With IDs 3, 7, 9 and a newly listed 8, the index is 2 and the list
        // becomes 3, 7, 8, 9.
        const auto at = std::lower_bound(m_loaded.cbegin(), m_loaded.cend(), id,
                                         [](const ItemDelegate &row, qint64 itemId) { return row.ID < itemId; });
        const int index = int(at - m_loaded.cbegin());
        const bool held = at != m_loaded.cend() && at->ID == id;
        const ItemDelegate *item = byId.value(id);
        if (!item) {
            if (held) {
                m_loaded.removeAt(index);
                // m_facts is removed, replaced and inserted at the same index as m_loaded, so the
                // two stay parallel.
                m_facts.remove(index);
            }
            continue;
        }
        const RowFacts facts = factsOf(*item, worth.value(id));
        if (held) {
            m_loaded[index] = *item;
            m_facts[index] = facts;
        } else {
            m_loaded.insert(index, *item);
            m_facts.insert(index, facts);
        }
    }
}

ProductModel::RowFacts ProductModel::factsOf(const ItemDelegate &item, qint64 valuePaise)
{
    RowFacts facts;
    // The balance text is turned into a whole number once here, not on every showRows.
    facts.balance = StockFigures::wholeQuantity(item.BALANCE_STOCK);
    facts.valuePaise = valuePaise;
    return facts;
}

void ProductModel::search(const QString &searchKey)
{
    m_searchKey = searchKey;
    // The key is compared with m_loadedKey, not with the previous search key. After loading "pa",
    // "par" narrows in memory while "p" goes to the database.
    if (narrowsInMemory(m_loadedKey, searchKey))
        showRows(searchKey);
    else
        reload();
}

namespace {
// SQLite's LIKE folds the case of ASCII letters only.
QChar foldedChar(QChar c)
{
    // Only A to Z become a to z; every other character, including letters outside ASCII, is
    // compared as it is.
    return c >= QLatin1Char('A') && c <= QLatin1Char('Z') ? QChar(c.unicode() + ('a' - 'A')) : c;
}
} // namespace

QString ProductModel::foldAscii(const QString &text)
{
    QString folded = text;
    for (QChar &c : folded)
        c = foldedChar(c);
    return folded;
}

// The rows keep their texts as read: folded as they are compared, not
// copied folded beside every row.
bool ProductModel::containsFolded(const QString &text, const QString &foldedKey)
{
    const int keySize = foldedKey.size();
    const QChar *key = foldedKey.constData();
    const QChar *chars = text.constData();
    // The key must already be folded; only the text is folded here, one character at a time. An
    // empty key matches any text, even an empty one.
    for (int from = 0; from + keySize <= text.size(); ++from) {
        int matched = 0;
        while (matched < keySize && foldedChar(chars[from + matched]) == key[matched])
            ++matched;
        if (matched == keySize)
            return true;
    }
    return false;
}

// A key with LIKE's wildcards or characters outside ASCII is left to the
// database, so that the list is exactly what it would read.
bool ProductModel::narrowsInMemory(const QString &loadedKey, const QString &searchKey)
{
    // The new key must extend the loaded one (an equal key counts); otherwise rows the database
    // would match might not be held.
    if (!searchKey.startsWith(loadedKey))
        return false;
    for (const QChar c : searchKey) {
        // The whole key is checked, not only the part added to the loaded key.
        if (c.unicode() > 126 || c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
            return false;
    }
    return true;
}

const ItemDelegate &ProductModel::row(int row) const
{
    // row is a view row; m_shown turns it into an index into m_loaded.
    return m_loaded.at(m_shown.at(row));
}

bool ProductModel::loadRows(const QString &searchKey)
{
    const QString company = m_companyFilter ? m_companyName : QString();
    const QString category = m_categoryFilter ? m_categoryName : QString();
    DBProducts *products = DBProducts::instance();
    // Before the read: a write between the two is then read again next time.
    m_watch->reset();
    bool read = false;
    // With m_activeOnly, the active-items read also applies m_includeOutOfStock; the full read
    // does not take it.
    const QList<ItemDelegate> items =
        m_activeOnly ? products->activeItems(searchKey, company, category, m_includeOutOfStock, &read)
                     : products->items(searchKey, company, category, &read);
    // Every lot at once: one read, whatever the rows' number.
    const QVector<DBProducts::LotValue> lots = read ? products->lotValues(&read) : QVector<DBProducts::LotValue>();
    // read covers both calls: lots are read only after the items succeed, and a failed lot read
    // fails the load too.
    m_stale = !read;
    if (!read) {
        emit readFailed();
        // m_loaded, m_facts and m_loadedKey are left as they were.
        return false;
    }
    m_loaded = items;
    m_loadedKey = searchKey;
    QVector<qint64> ids(m_loaded.size());
    m_facts.resize(m_loaded.size());
    for (int i = 0; i < m_loaded.size(); ++i) {
        ids[i] = m_loaded.at(i).ID;
        m_facts[i] = factsOf(m_loaded.at(i), 0);
    }
    for (const DBProducts::LotValue &lot : lots) {
        // Lots of items not loaded find no match and are skipped; the rest add to their item, so
        // lots of 100 and 250 paise give 350. The search relies on the items coming back in
        // ascending ID order.
        const auto at = std::lower_bound(ids.cbegin(), ids.cend(), lot.itemId);
        if (at != ids.cend() && *at == lot.itemId)
            m_facts[int(at - ids.cbegin())].valuePaise += lot.paise;
    }
    return true;
}

void ProductModel::showRows(const QString &searchKey)
{
    const QString key = foldAscii(searchKey);
    // The rows are narrowed only when the key is longer than the one they were read with; an equal
    // key was already matched by the database. With rows read for "pa", the key "par" filters
    // them, while "pa" lists them all.
    const bool narrowing = searchKey.size() > m_loadedKey.size();
    // A full reset, so views drop every index they held into the old m_shown.
    beginResetModel();
    m_shown.clear();
    m_shown.reserve(m_loaded.size());
    m_totalStock = 0;
    m_totalStockValue = 0;
    for (int i = 0; i < m_loaded.size(); ++i) {
        const ItemDelegate &item = m_loaded.at(i);
        if (narrowing && !containsFolded(item.ITEM_NAME, key) && !containsFolded(item.COMPANY_NAME, key)
            && !containsFolded(item.HSN_CODE, key))
            continue;
        m_shown << i;
        // The totals cover only the rows listed and use the stored balance, not the
        // pending-adjusted STOCK figure.
        m_totalStock += m_facts.at(i).balance;
        m_totalStockValue += m_facts.at(i).valuePaise;
    }
    endResetModel();
}

void ProductModel::setSearchKey(const QString &searchKey)
{
    // Only stores the key; reload and showKept use it later.
    m_searchKey = searchKey;
}

QString ProductModel::searchKey() const
{
    return m_searchKey;
}

void ProductModel::setCompanyFilter(const QString &companyName)
{
    // Nothing is read here; the filter applies from the next database read, since loadRows and
    // refreshChangedRows take it from these fields.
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
    // Out-of-stock items are listed only when negative stock is allowed. m_lessPendingSale selects
    // the sale-side pending change in stockOf.
    m_includeOutOfStock = ItemSettings::isTrue(SettingKey::ENABLE_NEGATIVE_STOCK);
    m_lessPendingSale = true;
    reload();
}

void ProductModel::setPurchasePickerMode()
{
    m_activeOnly = true;
    // Every active item is listed, whatever its stock.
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
    // A copy, so it stays valid after the next model reset.
    return row >= 0 && row < m_shown.size() ? this->row(row) : ItemDelegate();
}

int ProductModel::rowOfItem(qint64 itemId) const
{
    for (int i = 0; i < m_shown.size(); ++i) {
        if (row(i).ID == itemId)
            return i;
    }
    // 0 is also the first row, so a caller cannot tell a missing item from the top row.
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
    // The item id is taken before reload replaces the rows. reload runs even when nothing was
    // deleted, so the list matches the database either way.
    const bool removed = ItemListSaving::deleteItem(row(index.row()).ID);
    reload();
    return removed;
}

bool ProductModel::isRead() const
{
    return !m_stale;
}

QList<QStringList> ProductModel::printRows() const
{
    QList<QStringList> rows;
    for (int i = 0; i < m_shown.size(); ++i) {
        const ItemDelegate &item = row(i);
        // The balance is the stored text as read. The value comes from m_facts through m_shown,
        // because m_facts is indexed like m_loaded.
        rows << QStringList{QString::number(i + 1), item.ITEM_NAME, item.UNIT_NAME, item.BALANCE_STOCK,
                            StockFigures::currencyOfPaise(m_facts.at(m_shown.at(i)).valuePaise)};
    }
    rows << QStringList{QString(), QStringLiteral("TOTAL"), QString(), QString::number(m_totalStock),
                        StockFigures::currencyOfPaise(m_totalStockValue)};
    return rows;
}
