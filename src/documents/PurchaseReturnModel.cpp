#include "PurchaseReturnModel.h"

#include "DBProducts.h"
#include "EntryFigures.h"
#include "PurchaseModel.h"

using EntryFigures::wholeOrZero;

PurchaseReturnModel::PurchaseReturnModel(QObject *parent)
    : EntryGridModel(PendingSide::Sale, parent)
{
    for (int row = 0; row < rowCount(); ++row)
        m_limits << Limits();
    connect(this, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex &, int first, int last) {
        for (int row = first; row <= last; ++row)
            m_limits.insert(row, Limits());
    });
    connect(this, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex &, int first, int last) {
        for (int row = last; row >= first; --row) {
            if (row < m_limits.size())
                m_limits.removeAt(row);
        }
    });
}

int PurchaseReturnModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant PurchaseReturnModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    const TransactionItemDelegate l = rowAt(index.row());
    const bool hasName = !l.itemName.isEmpty();
    const auto orDefault = [hasName](const QString &text, const char *fallback) {
        return hasName && text.isEmpty() ? QString::fromLatin1(fallback) : text;
    };
    switch (index.column()) {
    case Product: return l.itemName;
    case Pack: return orDefault(l.unitName, "0");
    case Quantity: return orDefault(l.quantity, "1");
    case Free: return orDefault(l.freeQuantity, "0");
    case Rate: return EntryFigures::amountText(l.purchaseRate);
    case Discount1: return orDefault(l.discount1, "0");
    case Discount2: return orDefault(l.discount2, "0");
    case Amount: return EntryFigures::amountText(l.amount);
    default: return QVariant();
    }
}

bool PurchaseReturnModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !hasRow(index.row()))
        return false;
    const int row = index.row();
    const QString text = value.toString().trimmed();
    TransactionItemDelegate &l = line(row);
    switch (index.column()) {
    case Quantity:
    case Free: {
        if (!isValidNumber(text, false))
            return refuseValue(NOT_WHOLE);
        const QString refusal = quantityRefusal(row, index.column(), wholeOrZero(text));
        if (!refusal.isEmpty())
            return refuseValue(refusal);
        (index.column() == Quantity ? l.quantity : l.freeQuantity) = text;
        updatePendingQuantity(row);
        break;
    }
    case Discount1:
    case Discount2:
        if (!isValidNumber(text, true))
            return refuseValue(INVALID_DISCOUNT);
        (index.column() == Discount1 ? l.discount1 : l.discount2) = text;
        break;
    default: return false;
    }
    l.amount = PurchaseModel::lineAmount(l);
    rowChanged(row);
    emit handleEnterTriggered();
    return true;
}

// A picked line's limit first: the bill is what the operator returns
// against; then the lot, with QTY and FREE leaving it together.
QString PurchaseReturnModel::quantityRefusal(int row, int column, qint64 typed) const
{
    const bool quantity = column == Quantity;
    const qint64 limit = quantity ? quantityLimit(row) : freeLimit(row);
    if (limit >= 0 && typed > limit)
        return INVALID_QUANTITY;
    const TransactionItemDelegate current = rowAt(row);
    const qint64 paid = quantity ? typed : wholeOrZero(current.quantity);
    const qint64 free = quantity ? wholeOrZero(current.freeQuantity) : typed;
    return lotHasStockFor(row, paid, free) ? QString() : OVER_STOCK;
}

void PurchaseReturnModel::appendPickedLine(const TransactionItemDelegate &picked)
{
    TransactionItemDelegate newLine = picked;
    newLine.previousQuantity = QStringLiteral("0");
    newLine.previousFree = QStringLiteral("0");
    appendLine(newLine);
    Limits &limits = m_limits.last();
    limits.quantity = wholeOrZero(picked.quantity);
    limits.free = wholeOrZero(picked.freeQuantity);
    updatePendingQuantity(rowCount() - 1);
}

qint64 PurchaseReturnModel::quantityLimit(int row) const
{
    return m_limits.value(row).quantity;
}

qint64 PurchaseReturnModel::freeLimit(int row) const
{
    return m_limits.value(row).free;
}

QVariant PurchaseReturnModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    const QVariant look = headerLook(section, role);
    if (look.isValid())
        return look;
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return QVariant();
    static const QStringList headers = {tr("PRODUCT"), tr("PACK"),  tr("QTY"),   tr("FREE"),
                                        tr("P.RATE"),  tr("DIS1%"), tr("DIS2%"), tr("AMOUNT")};
    return headers.value(section);
}

Qt::ItemFlags PurchaseReturnModel::flags(const QModelIndex &index) const
{
    switch (index.column()) {
    case Product:
    case Quantity:
    case Free:
    case Discount1:
    case Discount2: return Qt::ItemIsEnabled | Qt::ItemIsEditable;
    default: return Qt::NoItemFlags;
    }
}

bool PurchaseReturnModel::isEmptyLine(const TransactionItemDelegate &l) const
{
    return PurchaseModel::isBlankLine(l);
}

// A line on another lot is no picked line any more: no bill's line limits it.
void PurchaseReturnModel::lotAssigned(int row, const TransactionItemDelegate &before)
{
    TransactionItemDelegate &l = line(row);
    l.taxType = DBProducts::instance()->itemStockById(l.stockId).PUR_TAX_TYPE;
    if (l.itemId == before.itemId && l.stockId == before.stockId)
        return;
    if (row < m_limits.size())
        m_limits[row] = Limits();
}
