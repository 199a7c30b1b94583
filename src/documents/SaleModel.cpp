#include "SaleModel.h"

#include "Constants.h"
#include "DBProducts.h"
#include "EntryFigures.h"
#include "Money.h"
#include "SettingsAccess.h"
#include "Transaction.h"

#include <QDebug>
#include <QFont>

using EntryFigures::wholeOrZero;

SaleModel::SaleModel(QObject *parent, PendingSide side)
    : EntryGridModel(side, parent)
{
}

SaleModel::~SaleModel()
{
    qDebug() << "SaleModel destroyed";
}

int SaleModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant SaleModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    const TransactionItemDelegate l = rowAt(index.row());
    const bool hasName = !l.itemName.isEmpty();
    const auto orDefault = [hasName](const QString &text, const char *fallback) {
        return hasName && text.isEmpty() ? QString::fromLatin1(fallback) : text;
    };
    const auto amountOrEmpty = [&l](const QString &text) {
        return l.amount.isEmpty() ? QString() : EntryFigures::amountText(text.isEmpty() ? QStringLiteral("0") : text);
    };
    switch (index.column()) {
    case Product: return productText(l);
    case Mrp: return amountOrEmpty(l.mrp);
    case Quantity: return orDefault(l.quantity, "1");
    case Rate: return amountOrEmpty(l.saleRate);
    case Free: return orDefault(l.freeQuantity, "0");
    case Discount1: return orDefault(l.discount1, "0");
    case Discount2: return orDefault(l.discount2, "0");
    case Gst: return l.gstPercent.isEmpty() ? QString() : EntryFigures::amountText(l.gstPercent);
    case Amount: return EntryFigures::amountText(l.amount);
    default: return QVariant();
    }
}

bool SaleModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || isReadOnly() || role != Qt::EditRole || !hasRow(index.row()))
        return false;
    const int row = index.row();
    const QString text = value.toString().trimmed();
    switch (index.column()) {
    case Product:
    case Mrp:
    case Rate:
    case Amount: break;
    case Quantity:
    case Free:
        if (!isValidNumber(text, false)) {
            emit signalQuantityNotWhole();
            return false;
        }
        storeQuantity(row, index.column(), text);
        break;
    case Discount1:
    case Discount2:
        if (!isValidNumber(text, false))
            return false;
        (index.column() == Discount1 ? line(row).discount1 : line(row).discount2) = text;
        break;
    case Gst:
        if (!isValidNumber(text, true))
            return false;
        break;
    default: return false;
    }
    recomputeAmount(line(row));
    rowChanged(row);
    emit handleEnterTriggered();
    return true;
}

bool SaleModel::storeQuantity(int row, int column, const QString &text)
{
    const TransactionItemDelegate &l = line(row);
    const qint64 quantity = column == Quantity ? wholeOrZero(text) : wholeOrZero(l.quantity);
    const qint64 free = column == Free ? wholeOrZero(text) : wholeOrZero(l.freeQuantity);
    if (!fitsStock(row, quantity, free)) {
        emit signalNegativeStockTriggered();
        return false;
    }
    (column == Quantity ? line(row).quantity : line(row).freeQuantity) = text;
    updatePendingQuantity(row);
    return true;
}

bool SaleModel::isQuantityAvailable(const QString &text, int row)
{
    if (!isValidNumber(text, false) || !hasRow(row))
        return false;
    if (fitsStock(row, wholeOrZero(text), wholeOrZero(line(row).freeQuantity)))
        return true;
    emit signalNegativeStockTriggered();
    return false;
}

bool SaleModel::fitsStock(int row, qint64 quantity, qint64 free)
{
    if (getSetting(SettingKey::ENABLE_NEGATIVE_STOCK, SettingKey::SETTINGS).toString() != Flag::FALSE_TEXT)
        return true;
    const TransactionItemDelegate &current = line(row);
    if (current.itemId <= 0 || current.stockId <= 0)
        return true;
    TransactionItemDelegate wanted = current;
    wanted.quantity = QString::number(quantity);
    wanted.freeQuantity = QString::number(free);
    const qint64 holding = lineHolding(current);
    const qint64 needed = lineHolding(wanted);
    if (needed <= holding)
        return true;
    // The pending table counts this line's holding too; it is the line's own.
    const qint64 available = Transaction::instance()->availableQuantity(current.itemId, current.stockId) + holding;
    return needed <= available;
}

void SaleModel::recomputeAmount(TransactionItemDelegate &l) const
{
    if (l.itemId <= 0)
        return;
    l.amount = Money::fromPaise(EntryFigures::lineAmountPaise(l.saleRate, l.quantity, l.discount1, l.discount2));
}

QVariant SaleModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::TextAlignmentRole)
        return section == Product ? int(Qt::AlignLeft | Qt::AlignVCenter) : int(Qt::AlignRight | Qt::AlignVCenter);
    if (role == Qt::FontRole) {
        QFont font;
        font.setWeight(75);
        return font;
    }
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return QVariant();
    static const QStringList headers = {QStringLiteral("PRODUCT"), QStringLiteral("MRP"),   QStringLiteral("QTY"),
                                        QStringLiteral("RATE"),    QStringLiteral("FREE"),  QStringLiteral("DIS1%"),
                                        QStringLiteral("DIS2%"),   QStringLiteral("GST%"),  QStringLiteral("AMOUNT")};
    return headers.value(section);
}

Qt::ItemFlags SaleModel::flags(const QModelIndex &index) const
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

bool SaleModel::isEmptyLine(const TransactionItemDelegate &l) const
{
    return l.itemName.isEmpty() && l.mrp.isEmpty() && l.quantity.isEmpty() && l.freeQuantity.isEmpty()
           && l.saleRate.isEmpty() && l.gstPercent.isEmpty() && l.amount.isEmpty();
}

void SaleModel::lotAssigned(TransactionItemDelegate &l)
{
    l.taxType = DBProducts::instance()->itemStockById(l.stockId).PUR_TAX_TYPE;
}
