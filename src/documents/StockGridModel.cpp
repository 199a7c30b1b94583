/*
 * Implements the item grid shared by the stock issue and stock recipient screens, on top of
 * EntryGridModel. data() shows each row's product, MRP, quantity, rate and amount, and setData()
 * stores only a typed quantity. An accepted quantity is parsed as a whole number and offered to
 * the subclass's quantityRefusal(). It is then stored and passed to updatePendingQuantity(), and
 * the line's amount is recomputed from rateOf() before rowChanged() and handleEnterTriggered()
 * fire. The screens fill rows through setRowLot() and setRowItemOnly(), and totalPaise() sums the
 * amounts of rows that carry an item id.
 */
#include "StockGridModel.h"

#include "EntryFigures.h"
#include "Money.h"

namespace {

// Whole quantities the grids take: digits only, up to this many pieces.
constexpr qint64 LARGEST_QUANTITY = 999999999;

} // namespace

StockGridModel::StockGridModel(PendingSide side, QObject *parent)
    : EntryGridModel(side, parent)
{
}

int StockGridModel::columnCount(const QModelIndex &parent) const
{
    // The model is flat: child indexes have no columns, and the root has ColumnCount, which is
    // five.
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant StockGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    const TransactionItemDelegate l = rowAt(index.row());
    const bool hasItem = !l.itemName.isEmpty();
    switch (index.column()) {
    case Product: return l.itemName;
    case Mrp: return hasItem ? EntryFigures::amountText(l.mrp) : QString();
    // A row that has an item but no quantity yet reads as "1" in both the display and edit roles,
    // so an editor opens on 1 rather than on an empty cell.
    case Quantity: return hasItem && l.quantity.isEmpty() ? QStringLiteral("1") : l.quantity;
    case Rate: return hasItem ? EntryFigures::amountText(rateOf(l)) : QString();
    // Unlike MRP and rate, the amount shows even when the row has no item name.
    case Amount: return EntryFigures::amountText(l.amount);
    default: return QVariant();
    }
}

bool StockGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !hasRow(index.row()))
        return false;
    // The read-only refusal comes after the row checks, so an index outside the rows returns false
    // without any message.
    if (isReadOnly())
        return refuseValue(READ_ONLY);
    const int row = index.row();
    switch (index.column()) {
    case Product:
    case Mrp:
    case Rate:
    // These columns store nothing, but they still fall through to the amount recompute,
    // rowChanged() and handleEnterTriggered() below.
    case Amount: break;
    case Quantity: {
        // A line without its lot takes no quantity: it has no lot to hold
        // it from.
        if (!hasItemAndLot(line(row)))
            return refuseValue(NO_ITEM);
        const QString text = value.toString().trimmed();
        bool ok = false;
        // Text that isValidNumber() rejects never reaches toLongLong(), so ok stays false and it
        // is refused as not whole. "12" gives 12, while "1000000000" parses but is over
        // LARGEST_QUANTITY.
        const qint64 quantity = isValidNumber(text, false) ? text.toLongLong(&ok) : 0;
        if (!ok || quantity > LARGEST_QUANTITY)
            return refuseValue(NOT_WHOLE);
        // The subclass gets the final say; the base version accepts every quantity.
        const QString refusal = quantityRefusal(row, quantity);
        if (!refusal.isEmpty())
            return refuseValue(refusal);
        // The quantity is stored in its normalised form, so a typed " 007" is kept as "7".
        line(row).quantity = QString::number(quantity);
        // The pending table is updated before the amount is recomputed and the row is announced.
        updatePendingQuantity(row);
        break;
    }
    default: return false;
    }
    recomputeAmount(line(row));
    rowChanged(row);
    // Only an accepted edit gets here; every refusal has already returned, so the screen's Enter
    // handling does not run for it.
    emit handleEnterTriggered();
    return true;
}

QString StockGridModel::quantityRefusal(int, qint64)
{
    // Empty means accepted.
    return QString();
}

void StockGridModel::recomputeAmount(TransactionItemDelegate &l) const
{
    // A row without an item id keeps its amount untouched. Otherwise the amount is rate times
    // quantity from lineAmountPaise(), with empty discount and tax arguments, turned back into
    // text by Money::fromPaise(). For example, rate 12.50 and quantity 3 gives 3750 paise.
    if (l.itemId <= 0)
        return;
    // No amount until the line has its quantity (the screens give it one at
    // once): an empty quantity holds nothing of the lot.
    if (l.quantity.isEmpty())
        l.amount.clear();
    else
        l.amount = Money::fromPaise(EntryFigures::lineAmountPaise(rateOf(l), l.quantity, QString(), QString()));
}

QVariant StockGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // headerLook() is asked first, so whatever it returns for a role takes precedence over the
    // captions below.
    const QVariant look = headerLook(section, role);
    if (look.isValid())
        return look;
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return QVariant();
    switch (section) {
    case Product: return QStringLiteral("PRODUCT");
    case Mrp: return QStringLiteral("MRP");
    case Quantity: return QStringLiteral("QTY");
    // Each subclass names its own rate column.
    case Rate: return rateHeader();
    case Amount: return QStringLiteral("AMOUNT");
    default: return QVariant();
    }
}

Qt::ItemFlags StockGridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Only product and quantity can be edited; every other cell is not even enabled.
    if (index.column() == Product || index.column() == Quantity)
        return Qt::ItemIsEnabled | Qt::ItemIsEditable;
    return Qt::NoItemFlags;
}

bool StockGridModel::isEmptyLine(const TransactionItemDelegate &l) const
{
    // Both rates are checked because each subclass uses a different one.
    return l.itemName.isEmpty() && l.mrp.isEmpty() && l.quantity.isEmpty() && l.saleRate.isEmpty()
           && l.purchaseRate.isEmpty() && l.amount.isEmpty();
}

bool StockGridModel::setRowLot(int row, const ItemDelegate &item, qint64 stockId)
{
    // When setRowItemStock() fails, the row is left as it was and nothing is recomputed or
    // announced.
    if (!hasRow(row) || !setRowItemStock(row, item, stockId))
        return false;
    recomputeAmount(line(row));
    rowChanged(row);
    return true;
}

void StockGridModel::setRowItemOnly(int row, const ItemDelegate &item)
{
    if (!hasRow(row))
        return;
    // The old lot is given back: the line holds nothing until its lot comes.
    setRowItemStock(row, item, -1);
    // The amount is cleared here rather than through recomputeAmount(), because the row now has no
    // lot (stock id -1) to value.
    line(row).amount.clear();
    rowChanged(row);
}

qint64 StockGridModel::totalPaise() const
{
    qint64 total = 0;
    for (const TransactionItemDelegate &l : rows()) {
        // A row without an item id adds nothing, even if its amount text is filled.
        if (l.itemId > 0)
            total += Money::parsePaise(l.amount);
    }
    return total;
}
