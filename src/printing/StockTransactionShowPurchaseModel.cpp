/*
 * Table model over one item's recent transactions. reload() reads the rows for m_itemId in the
 * direction m_mode picks, then looks up each row's stock lot for its MRP. The MRPs are kept in
 * m_lotMrp, matched to m_rows by index. setMode only redraws the header and the rate column, so
 * the rows stay those of the old mode until the caller reloads. Any failed read empties both lists
 * before they replace the shown ones.
 */
#include "StockTransactionShowPurchaseModel.h"

#include "Constants.h"
#include "DBProducts.h"
#include "DBStockTransaction.h"
#include "ReadFailure.h"

#include <QDateTime>
#include <QFont>
#include <QWidget>

#include <cmath>

namespace {
// The columns are bill number, date, ledger, MRP, rate and quantity; only column 4 depends on the
// mode.
const int COLUMNS = 6;
}

StockTransactionShowPurchaseModel::StockTransactionShowPurchaseModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void StockTransactionShowPurchaseModel::setMode(int mode)
{
    m_mode = mode;
    // Column 4's heading and cells both read m_mode, so views are told to redraw just that column.
    emit headerDataChanged(Qt::Horizontal, 4, 4);
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, 4), index(m_rows.size() - 1, 4));
}

int StockTransactionShowPurchaseModel::mode() const
{
    return m_mode;
}

void StockTransactionShowPurchaseModel::setItemId(int itemId)
{
    m_itemId = itemId;
}

bool StockTransactionShowPurchaseModel::reload()
{
    bool read = true;
    // A non-zero mode asks for the purchase side; the rows are filtered by the item's id, passed
    // as text.
    QList<StockTransactionDelegate> rows =
        DBStockTransaction::instance()->recentTransactions(m_mode != 0, Column::ITEM_ID, QString::number(m_itemId),
                                                           &read);
    QList<QString> lotMrp;
    // The loop stops at the first failed lot read, so later rows are not looked up.
    for (int i = 0; read && i < rows.size(); ++i) {
        const ItemStockDelegate lot = DBProducts::instance()->itemStockById(rows.at(i).STOCK_ID, &read);
        // A lot whose ID is not positive gives an empty MRP, which keeps one entry per row so
        // m_lotMrp lines up with m_rows.
        lotMrp << (lot.ID > 0 ? lot.MRP : QString());
    }
    // A partial read is thrown away, so the view never shows rows with missing MRPs or keeps the
    // previous item's rows.
    if (!read) {
        rows.clear();
        lotMrp.clear();
    }
    // The whole row set is swapped inside a layout change; dataChanged afterwards refreshes the
    // cells of rows whose positions stayed the same.
    emit layoutAboutToBeChanged();
    m_rows = rows;
    m_lotMrp = lotMrp;
    emit layoutChanged();
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, 0), index(m_rows.size() - 1, COLUMNS - 1));
    if (!read)
        ReadFailure::report(QStringLiteral("the %1 history of item %2")
                                .arg(m_mode != 0 ? QStringLiteral("purchase") : QStringLiteral("sale"))
                                .arg(m_itemId),
                            qobject_cast<QWidget *>(QObject::parent()));
    return read;
}

void StockTransactionShowPurchaseModel::clear()
{
    if (m_rows.isEmpty())
        return;
    // Unlike reload, clear reports a plain row removal.
    beginRemoveRows(QModelIndex(), 0, m_rows.size() - 1);
    m_rows.clear();
    m_lotMrp.clear();
    endRemoveRows();
}

int StockTransactionShowPurchaseModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows.size();
}

int StockTransactionShowPurchaseModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : COLUMNS;
}

QVariant StockTransactionShowPurchaseModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return QVariant();
    if (role == Qt::FontRole) {
        QFont font;
        // Every cell uses an 18-pixel font.
        font.setPixelSize(18);
        return font;
    }
    if (role != Qt::DisplayRole)
        return QVariant();
    const StockTransactionDelegate &row = m_rows.at(index.row());
    switch (index.column()) {
    case 0: return row.ENTRY_NO;
    // TIMESTAMP is milliseconds since the epoch, shown in local time as day/month/year.
    case 1: return QDateTime::fromMSecsSinceEpoch(row.TIMESTAMP).toString(QStringLiteral("dd/MM/yyyy"));
    case 2: return row.LEDGER_NAME;
    // value() gives an empty string for a row that has no entry.
    case 3: return m_lotMrp.value(index.row());
    case 4: return m_mode != 0 ? row.PURCHASE_RATE : row.SALE_RATE;
    // The quantity is shown without its sign, so text "-3" shows as 3.
    case 5: return std::fabs(row.STOCK_COUNT.toDouble());
    default: return QVariant();
    }
}

QVariant StockTransactionShowPurchaseModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignLeft);
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return QVariant();
    switch (section) {
    case 0: return tr("BILL NO.");
    case 1: return tr("DATE");
    case 2: return tr("LEDGERS");
    case 3: return tr("MRP");
    // This heading follows the same mode test as the cells of column 4.
    case 4: return m_mode != 0 ? tr("P.Rate") : tr("RATE");
    case 5: return tr("QTY");
    default: return QVariant();
    }
}

Qt::ItemFlags StockTransactionShowPurchaseModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::ItemIsEnabled;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}
