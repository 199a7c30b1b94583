#include "PurchaseReturnModel.h"

#include "DBProducts.h"
#include "EntryFigures.h"
#include "PurchaseModel.h"


namespace {

qint64 limitOf(const QString &text)
{
    return text.trimmed().isEmpty() ? -1 : EntryFigures::wholeOrZero(text);
}

} // namespace

PurchaseReturnModel::PurchaseReturnModel(QObject *parent)
    : EntryGridModel(PendingSide::None, parent)
{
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
    case Free:
        if (!isValidNumber(text, false)) {
            emit signalQuantityNotWhole();
            return false;
        }
        if (index.column() == Free && freeLimit(row) >= 0 && EntryFigures::wholeOrZero(text) > freeLimit(row)) {
            emit signalFreeOverLimit();
            return false;
        }
        (index.column() == Quantity ? l.quantity : l.freeQuantity) = text;
        break;
    case Discount1:
    case Discount2:
        if (!isValidNumber(text, true))
            return false;
        (index.column() == Discount1 ? l.discount1 : l.discount2) = text;
        break;
    default: return false;
    }
    l.amount = PurchaseModel::lineAmount(l);
    rowChanged(row);
    emit handleEnterTriggered();
    return true;
}

void PurchaseReturnModel::appendPickedLine(const TransactionItemDelegate &picked)
{
    TransactionItemDelegate limited = picked;
    limited.flag = true;
    limited.previousQuantity = QString::number(EntryFigures::wholeOrZero(picked.quantity));
    limited.previousFree = QString::number(EntryFigures::wholeOrZero(picked.freeQuantity));
    appendLine(limited);
}

qint64 PurchaseReturnModel::quantityLimit(int row) const
{
    return hasRow(row) && rowAt(row).flag ? limitOf(rowAt(row).previousQuantity) : -1;
}

qint64 PurchaseReturnModel::freeLimit(int row) const
{
    return hasRow(row) && rowAt(row).flag ? limitOf(rowAt(row).previousFree) : -1;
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

void PurchaseReturnModel::lotAssigned(TransactionItemDelegate &l)
{
    l.flag = false;
    l.taxType = DBProducts::instance()->itemStockById(l.stockId).PUR_TAX_TYPE;
}
