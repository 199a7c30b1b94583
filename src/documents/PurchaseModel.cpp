/*
 * Grid model for the purchase lines, built on EntryGridModel. data() formats each line's stored
 * strings and shows defaults on named lines. setData() checks the typed text by column, writes it
 * into the line, recomputes the amount and updates the pending quantity after a quantity edit. It
 * then reports the row through rowChanged and emits handleEnterTriggered so the screen can move
 * on. flags() opens only PRODUCT, QTY, FREE, DIS1% and DIS2% to editing.
 */
#include "PurchaseModel.h"

#include "EntryFigures.h"
#include "Money.h"


PurchaseModel::PurchaseModel(QObject *parent, PendingSide side)
    : EntryGridModel(side, parent)
{
}

int PurchaseModel::columnCount(const QModelIndex &parent) const
{
    // A child of a valid index has no columns, which keeps the model a flat table.
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant PurchaseModel::data(const QModelIndex &index, int role) const
{
    // Display and edit return the same text, so an editor opens on the value that was shown.
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    const TransactionItemDelegate l = rowAt(index.row());
    const bool hasName = !l.itemName.isEmpty();
    // Defaults appear only on a line with an item name; a blank line shows empty cells, and the
    // stored fields stay empty either way.
    const auto orDefault = [hasName](const QString &text, const char *fallback) {
        return hasName && text.isEmpty() ? QString::fromLatin1(fallback) : text;
    };
    switch (index.column()) {
    case Product: return productText(l);
    // An empty MRP on a named line shows "0" directly instead of going through amountText.
    case Mrp: return hasName && l.mrp.isEmpty() ? QStringLiteral("0") : EntryFigures::amountText(l.mrp);
    case Rate: return EntryFigures::amountText(l.purchaseRate);
    case Quantity: return orDefault(l.quantity, "1");
    case Free: return orDefault(l.freeQuantity, "0");
    case Discount1: return orDefault(l.discount1, "0");
    case Discount2: return orDefault(l.discount2, "0");
    case Gst: return EntryFigures::amountText(l.gstPercent);
    case Amount: return EntryFigures::amountText(l.amount);
    default: return QVariant();
    }
}

bool PurchaseModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    // A read-only grid, as in return picking, refuses every edit before any check on the text.
    if (isReadOnly())
        return refuseValue(READ_ONLY);
    const int row = index.row();
    const QString text = value.toString().trimmed();
    const int column = index.column();
    // All checks run before the row is looked up. Columns not tested here (Product, Mrp, Gst,
    // Amount) pass with no check at all.
    if (column == Quantity || column == Free) {
        if (!hasItemAndLot(rowAt(row)))
            return refuseValue(NO_ITEM);
        if (!isValidNumber(text, false))
            return refuseValue(NOT_WHOLE);
    } else if (column == Rate) {
        if (!isValidNumber(text, true))
            return refuseValue(INVALID_RATE);
    } else if (column == Discount1 || column == Discount2) {
        const QString refusal = discountRefusal(text, true);
        if (!refusal.isEmpty())
            return refuseValue(refusal);
    } else if (column < 0 || column >= ColumnCount) {
        // An out-of-range column is rejected silently, without a refusal message.
        return false;
    }
    // For a row that does not exist, nothing is written, yet the method still emits
    // handleEnterTriggered and returns true.
    if (hasRow(row)) {
        TransactionItemDelegate &l = line(row);
        switch (column) {
        // A rate is written only over an existing one, so a line without a rate stays without one.
        case Rate:
            // A line without a rate has no item to price yet.
            if (!l.purchaseRate.isEmpty())
                l.purchaseRate = text;
            break;
        case Quantity: l.quantity = text; break;
        case Free: l.freeQuantity = text; break;
        case Discount1: l.discount1 = text; break;
        case Discount2: l.discount2 = text; break;
        // Product, Mrp, Gst and Amount accept the text here but store nothing.
        default: break;
        }
        // The amount is recomputed after every accepted edit, including one that stored nothing.
        l.amount = lineAmount(l);
        // Only QTY and FREE change what the line brings in, so only they update the pending
        // quantity.
        if (column == Quantity || column == Free)
            updatePendingQuantity(row);
        rowChanged(row);
    }
    emit handleEnterTriggered();
    return true;
}

QString PurchaseModel::lineAmount(const TransactionItemDelegate &l)
{
    // A line without a positive item id keeps its stored amount unchanged.
    if (l.itemId <= 0)
        return l.amount;
    // The amount is worked out in paise and turned back into text by Money::fromPaise, which keeps
    // the fixed two decimals.
    return Money::fromPaise(EntryFigures::lineAmountPaise(l.purchaseRate, l.quantity, l.discount1, l.discount2));
}

QVariant PurchaseModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // headerLook answers first for any section and role it handles; only after that does the
    // display text apply.
    const QVariant look = headerLook(section, role);
    if (look.isValid())
        return look;
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return QVariant();
    // The static list follows the Column order. QStringList::value returns an empty string for a
    // section beyond AMOUNT.
    static const QStringList headers = {tr("PRODUCT"), tr("MRP"),   tr("P.RATE"), tr("QTY"),   tr("FREE"),
                                        tr("DIS1%"),   tr("DIS2%"), tr("GST%"),   tr("AMOUNT")};
    return headers.value(section);
}

Qt::ItemFlags PurchaseModel::flags(const QModelIndex &index) const
{
    // The index is not checked for validity here. P.RATE gets no edit flag, even though setData
    // handles the Rate column.
    switch (index.column()) {
    case Product:
    case Quantity:
    case Free:
    case Discount1:
    case Discount2: return Qt::ItemIsEnabled | Qt::ItemIsEditable;
    default: return Qt::NoItemFlags;
    }
}

bool PurchaseModel::isEmptyLine(const TransactionItemDelegate &l) const
{
    // The instance check forwards to the static rule, so the grid and the purchase return use the
    // same test.
    return isBlankLine(l);
}

bool PurchaseModel::isBlankLine(const TransactionItemDelegate &l)
{
    return l.itemName.isEmpty() && l.unitName.isEmpty() && l.quantity.isEmpty() && l.freeQuantity.isEmpty()
           && l.purchaseRate.isEmpty() && l.discount1.isEmpty() && l.discount2.isEmpty() && l.amount.isEmpty();
}

bool PurchaseModel::repeatsReturnMarks() const
{
    // Returning true makes return marks go by lot and repeat, as EntryGridModel applies them.
    return true;
}
