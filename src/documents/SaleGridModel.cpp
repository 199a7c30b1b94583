/*
 * Implements the grid shared by the sale and sale-return screens. data() renders each line's
 * stored texts, filling in defaults on a line that has an item name. setData() checks a typed
 * quantity or discount, stores it and completes the edit. fillQuantity() completes an edit the
 * same way but skips the checks. A line's amount is rebuilt only from its sale rate, quantity and
 * two discounts. lotAssigned() copies the lot's purchase tax type onto the line so the bill's
 * input tax can treat that lot as inclusive or exclusive.
 */
#include "SaleGridModel.h"

#include "DBProducts.h"
#include "EntryFigures.h"
#include "Money.h"
#include "ReadFailure.h"


SaleGridModel::SaleGridModel(PendingSide side, QObject *parent)
    : EntryGridModel(side, parent)
{
}

int SaleGridModel::columnCount(const QModelIndex &parent) const
{
    // Only the root index has the nine columns; a child index has none.
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant SaleGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    const TransactionItemDelegate l = rowAt(index.row());
    const bool hasName = !l.itemName.isEmpty();
    // On a line with an item name, an empty quantity shows as "1" and an empty free quantity or
    // discount as "0"; a blank line shows these cells empty.
    const auto orDefault = [hasName](const QString &text, const char *fallback) {
        return hasName && text.isEmpty() ? QString::fromLatin1(fallback) : text;
    };
    // MRP and RATE stay blank until the line has an amount text; once it has one, an empty MRP or
    // rate shows as 0 in the amount format.
    const auto amountOrEmpty = [&l](const QString &text) {
        return l.amount.isEmpty() ? QString() : EntryFigures::amountText(text.isEmpty() ? QStringLiteral("0") : text);
    };
    switch (index.column()) {
    case Product: return productCell(l);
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

bool SaleGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Only Qt::EditRole edits to rows that already exist are taken.
    if (!index.isValid() || role != Qt::EditRole || !hasRow(index.row()))
        return false;
    // A read-only grid turns down every value before any other check runs.
    if (isReadOnly())
        return refuseValue(READ_ONLY);
    const int row = index.row();
    const QString text = value.toString().trimmed();
    switch (index.column()) {
    // These columns store no typed text here, yet they still reach the recompute, the row signal
    // and handleEnterTriggered below.
    case Product:
    case Mrp:
    case Rate:
    case Amount: break;
    case Quantity:
    case Free:
    {
        // The checks run in this order: item and lot, then whole number, then the grid's own
        // quantityRefusal(). The text is stored only after all three pass, so a refused value
        // leaves the field as it was.
        if (!hasItemAndLot(line(row)))
            return refuseValue(NO_ITEM);
        if (!isValidNumber(text, false))
            return refuseValue(NOT_WHOLE);
        const QString refusal = quantityRefusal(row, index.column(), text);
        if (!refusal.isEmpty())
            return refuseValue(refusal);
        (index.column() == Quantity ? line(row).quantity : line(row).freeQuantity) = text;
        // Runs after the store so that it sees the new quantity.
        updatePendingQuantity(row);
        break;
    }
    case Discount1:
    case Discount2: {
        const QString refusal = discountRefusal(text, false);
        if (!refusal.isEmpty())
            return refuseValue(refusal);
        (index.column() == Discount1 ? line(row).discount1 : line(row).discount2) = text;
        break;
    }
    case Gst:
        // The GST text is checked but never written to the line.
        if (!isValidNumber(text, true))
            return refuseValue(INVALID_GST);
        break;
    default: return false;
    }
    // Every accepted edit ends here, even one to a column that stored nothing. The amount is
    // rebuilt, the row is announced, and handleEnterTriggered fires, which the sale screen
    // connects to its Enter handling.
    recomputeAmount(line(row));
    rowChanged(row);
    emit handleEnterTriggered();
    return true;
}

void SaleGridModel::fillQuantity(int row, qint64 quantity)
{
    // A row that does not exist, or a line without its item and lot, is left untouched.
    if (!hasRow(row) || !hasItemAndLot(rowAt(row)))
        return;
    // The quantity goes in without the whole-number or quantityRefusal() checks that a typed one
    // passes.
    line(row).quantity = QString::number(quantity);
    updatePendingQuantity(row);
    recomputeAmount(line(row));
    rowChanged(row);
    emit handleEnterTriggered();
}

QString SaleGridModel::quantityRefusal(int, int, const QString &)
{
    // By default every whole quantity is taken.
    return QString();
}

void SaleGridModel::recomputeAmount(TransactionItemDelegate &l) const
{
    // A line without an item (itemId 0 or below) keeps its amount text as it is.
    if (l.itemId <= 0)
        return;
    // For example, rate 100.00, quantity 2, DIS1 10 and DIS2 5 give 200.00, then 180.00 after
    // DIS1, then 171.00 after 5 % of the rest.
    l.amount = Money::fromPaise(EntryFigures::lineAmountPaise(l.saleRate, l.quantity, l.discount1, l.discount2));
}

QVariant SaleGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    const QVariant look = headerLook(section, role);
    // Any role that headerLook() answers overrides the texts below.
    if (look.isValid())
        return look;
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return QVariant();
    static const QStringList headers = {QStringLiteral("PRODUCT"), QStringLiteral("MRP"),   QStringLiteral("QTY"),
                                        QStringLiteral("RATE"),    QStringLiteral("FREE"),  QStringLiteral("DIS1%"),
                                        QStringLiteral("DIS2%"),   QStringLiteral("GST%"),  QStringLiteral("AMOUNT")};
    // A section outside the nine gives an empty string.
    return headers.value(section);
}

Qt::ItemFlags SaleGridModel::flags(const QModelIndex &index) const
{
    // Only PRODUCT, QTY, FREE, DIS1% and DIS2% are enabled and editable; the shown-only columns
    // are not even enabled.
    switch (index.column()) {
    case Product:
    case Quantity:
    case Free:
    case Discount1:
    case Discount2: return Qt::ItemIsEnabled | Qt::ItemIsEditable;
    default: return Qt::NoItemFlags;
    }
}

bool SaleGridModel::isEmptyLine(const TransactionItemDelegate &l) const
{
    // Discounts are not checked, so a line holding only discount texts still counts as empty.
    return l.itemName.isEmpty() && l.mrp.isEmpty() && l.quantity.isEmpty() && l.freeQuantity.isEmpty()
           && l.saleRate.isEmpty() && l.gstPercent.isEmpty() && l.amount.isEmpty();
}

// Without the lot's tax type the bill's input tax would take the line as
// exclusive whatever the lot was bought as: a lot that cannot be read is
// not taken.
bool SaleGridModel::lotAssigned(int row, const TransactionItemDelegate &)
{
    // A reference into the stored row, so the tax type written below stays on the line.
    TransactionItemDelegate &l = line(row);
    bool read = true;
    const QString taxType = DBProducts::instance()->itemStockById(l.stockId, &read).PUR_TAX_TYPE;
    // On a failed read the lot is refused and the line's previous tax type is kept.
    if (!read)
        return refuseValue(ReadFailure::TOAST);
    l.taxType = taxType;
    return true;
}
