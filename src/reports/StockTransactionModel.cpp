/*
 * Stock ledger model for one item. The setters only store the item, kinds, day range and search
 * key; nothing is read until reload. reload reads the item, its lots and its lines inside one
 * model reset, puts a built opening row first, and computes the sale and purchase sums once, so
 * the view and the panel afterwards only read members. A failed read empties everything and emits
 * readFailed after the reset has ended.
 */
#include "StockTransactionModel.h"

#include "Constants.h"
#include "DBAccountTransaction.h"
#include "DBProducts.h"
#include "DBStockTransaction.h"
#include "Money.h"
#include "ReportFigures.h"

// The opening row is told apart by this text in both its bill number and its kind, as isOpeningRow
// checks.
const QString StockTransactionModel::OPENING = QStringLiteral("Opening");

namespace {

bool isSaleKind(const QString &kind)
{
    // Returns count as sales too: in computeSums their positive counts net against the sales'
    // negative ones.
    return kind == TransactionType::RETAIL_SALE || kind == TransactionType::WHOLE_SALE
           || kind == TransactionType::WHOLE_SALE_RETURN || kind == TransactionType::RETAIL_SALE_RETURN;
}

bool isPurchaseKind(const QString &kind)
{
    return kind == TransactionType::PURCHASE || kind == TransactionType::PURCHASE_RETURN;
}

} // namespace

StockTransactionModel::StockTransactionModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void StockTransactionModel::setItemId(qint64 itemId)
{
    m_itemId = itemId;
}

void StockTransactionModel::setTransactionTypes(const QStringList &types)
{
    m_types = types;
}

void StockTransactionModel::setDateRange(const QDateTime &from, const QDateTime &to)
{
    // The date is taken after converting to local time, so a stamp near midnight falls on the
    // local day that the table shows.
    m_from = ReportFigures::dayStart(from.toLocalTime().date());
    m_to = ReportFigures::dayEnd(to.toLocalTime().date());
}

void StockTransactionModel::setSearchKey(const QString &searchKey)
{
    m_searchKey = searchKey;
}

QString StockTransactionModel::searchKey() const
{
    return m_searchKey;
}

void StockTransactionModel::reload()
{
    beginResetModel();
    m_rows.clear();
    bool itemRead = false;
    m_item = DBProducts::instance()->itemById(m_itemId, &itemRead);
    // This starts true. When the item was not found (ID not above 0), no lot read is made and only
    // the other reads decide.
    bool lotsRead = true;
    m_lots = m_item.ID > 0 ? DBProducts::instance()->itemStocks(m_itemId, QString(), true, &lotsRead)
                           : QList<ItemStockDelegate>();
    // The opening row is added only when the whole opening quantity is nonzero. It is built here
    // rather than read, so the search key and the kinds do not filter it.
    if (ReportFigures::wholeQuantity(m_item.OPENING_STOCK) != 0) {
        StockTransactionDelegate opening;
        opening.ID = 0;
        opening.ITEM_ID = m_itemId;
        // Matches no lot: the opening row shows no lot's rates.
        opening.STOCK_ID = -1;
        opening.ENTRY_NO = OPENING;
        opening.TRANSACTION_TYPE = OPENING;
        opening.LEDGER_NAME = QStringLiteral("OPENING");
        opening.STOCK_COUNT = m_item.OPENING_STOCK;
        opening.BALANCE_STOCK = m_item.OPENING_STOCK;
        opening.TIMESTAMP = DBAccountTransaction::openingTimestamp();
        m_rows << opening;
    }
    const ReportFigures::Range range = ReportFigures::wholeDays(m_from, m_to);
    bool linesRead = false;
    // The lines are appended after the opening row, so the opening row stays first.
    m_rows << DBStockTransaction::instance()->stockTransactions(m_types, range.start, range.end, m_itemId,
                                                                m_searchKey, &linesRead);
    // A part of the ledger would show a wrong running story: none is shown,
    // and nothing of the previous reload stays to be shown in its place.
    m_read = itemRead && lotsRead && linesRead;
    if (!m_read) {
        m_rows.clear();
        m_lots.clear();
        m_item = ItemDelegate();
    }
    // The sums run after the clearing, so a failed read leaves them at zero.
    computeSums();
    endResetModel();
    // The signal is emitted after endResetModel, so a handler already sees the emptied model.
    if (!m_read)
        emit readFailed();
}

bool StockTransactionModel::isRead() const
{
    return m_read;
}

void StockTransactionModel::computeSums()
{
    m_saleQuantity = 0;
    m_purchaseQuantity = 0;
    m_saleValuePaise = 0;
    m_purchaseValuePaise = 0;
    for (const StockTransactionDelegate &row : qAsConst(m_rows)) {
        const qint64 count = ReportFigures::wholeQuantity(row.STOCK_COUNT);
        // Each line's count keeps its sign: a sale of 3 (-3) and a return of 1 (+1) net to -2, and
        // the getters report 2. Kinds that are neither sale nor purchase, including the opening
        // row, add nothing.
        if (isSaleKind(row.TRANSACTION_TYPE)) {
            m_saleQuantity += count;
            // The value is the count times the line's own rate in paise. For example, -3 at a rate
            // of 1000 paise adds -3000.
            m_saleValuePaise += count * Money::parsePaise(row.SALE_RATE);
        } else if (isPurchaseKind(row.TRANSACTION_TYPE)) {
            m_purchaseQuantity += count;
            m_purchaseValuePaise += count * Money::parsePaise(row.PURCHASE_RATE);
        }
    }
}

int StockTransactionModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows.size();
}

int StockTransactionModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : COLUMN_COUNT;
}

QString StockTransactionModel::receivedText(const StockTransactionDelegate &row)
{
    const qint64 count = ReportFigures::wholeQuantity(row.STOCK_COUNT);
    // A positive count shows under Receive, and a negative one shows under Issue as its magnitude.
    // Zero shows in neither.
    return count > 0 ? QString::number(count) : QString();
}

QString StockTransactionModel::issuedText(const StockTransactionDelegate &row)
{
    const qint64 count = ReportFigures::wholeQuantity(row.STOCK_COUNT);
    return count < 0 ? QString::number(-count) : QString();
}

QString StockTransactionModel::displayText(const StockTransactionDelegate &row, int column) const
{
    switch (column) {
    case BILL_NO: return row.ENTRY_NO;
    case DATE: return ReportFigures::localDate(row.TIMESTAMP);
    case LEDGER: return row.LEDGER_NAME;
    case RECEIVE: return receivedText(row);
    case ISSUE: return issuedText(row);
    case BALANCE: return row.BALANCE_STOCK;
    default: return QString();
    }
}

QVariant StockTransactionModel::data(const QModelIndex &index, int role) const
{
    // Only display text is supplied. Other roles, and rows past the end, get an empty QVariant.
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_rows.size())
        return QVariant();
    return displayText(m_rows.at(index.row()), index.column());
}

QVariant StockTransactionModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Headers align left in either orientation.
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignLeft);
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return QVariant();
    switch (section) {
    case BILL_NO: return tr("Bill No.");
    case DATE: return tr("Date");
    case LEDGER: return tr("Ledger");
    case RECEIVE: return tr("Receive");
    case ISSUE: return tr("Issue");
    case BALANCE: return tr("Balance");
    default: return QVariant();
    }
}

Qt::ItemFlags StockTransactionModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::ItemIsEnabled;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

StockTransactionDelegate StockTransactionModel::rowAt(const QModelIndex &index) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_rows.size())
        return StockTransactionDelegate();
    return m_rows.at(index.row());
}

const QList<StockTransactionDelegate> &StockTransactionModel::rows() const
{
    return m_rows;
}

bool StockTransactionModel::isOpeningRow(const StockTransactionDelegate &row)
{
    // Both fields must match, so a real bill numbered "Opening" alone is not taken for the opening
    // row.
    return row.ENTRY_NO == OPENING && row.TRANSACTION_TYPE == OPENING;
}

QList<QStringList> StockTransactionModel::printRows() const
{
    QList<QStringList> printed;
    for (int i = 0; i < m_rows.size(); ++i) {
        const StockTransactionDelegate &row = m_rows.at(i);
        // The serial number counts from 1, with the opening row included.
        printed << QStringList{QString::number(i + 1), row.ENTRY_NO,      ReportFigures::localDate(row.TIMESTAMP),
                               row.LEDGER_NAME,        receivedText(row), issuedText(row),
                               row.BALANCE_STOCK};
    }
    return printed;
}

qint64 StockTransactionModel::saleQuantity() const
{
    // The signed sum for sales comes out negative, so for example -2 is reported as 2.
    return qAbs(m_saleQuantity);
}

double StockTransactionModel::saleValue() const
{
    return qAbs(m_saleValuePaise) / 100.0;
}

qint64 StockTransactionModel::purchaseQuantity() const
{
    return qAbs(m_purchaseQuantity);
}

double StockTransactionModel::purchaseValue() const
{
    return qAbs(m_purchaseValuePaise) / 100.0;
}

const ItemDelegate &StockTransactionModel::item() const
{
    return m_item;
}

const QList<ItemStockDelegate> &StockTransactionModel::lots() const
{
    return m_lots;
}

ItemStockDelegate StockTransactionModel::lot(qint64 stockId) const
{
    // A linear scan. The opening row's -1 and any unknown ID fall through to the default record.
    for (const ItemStockDelegate &lot : m_lots) {
        if (lot.ID == stockId)
            return lot;
    }
    return ItemStockDelegate();
}
