/*
 * Holds the purchase return grid's lines and bounds what each row may give back. data and setData
 * map the eight columns onto a TransactionItemDelegate. setData checks a typed quantity first
 * against the row's bill line and then against its lot, and recomputes the amount through
 * PurchaseModel::lineAmount. appendPickedLines stores per (bill, lot) what a pick handed over in
 * m_billLimits and tags each new row in m_rowBillLines, which the row signal handlers keep one per
 * row. lotAssigned and restoreRow drop a row's tag when its lot changes and give it back when the
 * change is abandoned.
 */
#include "PurchaseReturnModel.h"

#include "Constants.h"
#include "DBProducts.h"
#include "EntryFigures.h"
#include "PurchaseModel.h"
#include "ReadFailure.h"
#include "SettingsAccess.h"

using EntryFigures::wholeOrZero;

namespace {

// No bill line: billLineOf refuses any tag whose lot is not above 0, so this never matches a
// limit.
const QPair<qint64, qint64> NO_BILL_LINE(-1, -1);

// Only the exact FALSE text refuses; any other stored value leaves negative stock allowed.
bool negativeStockRefused()
{
    return getSetting(SettingKey::ENABLE_NEGATIVE_STOCK, SettingKey::SETTINGS).toString() == Flag::FALSE_TEXT;
}

} // namespace

PurchaseReturnModel::PurchaseReturnModel(QObject *parent)
    : EntryGridModel(PendingSide::Sale, parent)
{
    // Rows the base model already holds get a tag each, so the list starts one per row.
    for (int row = 0; row < rowCount(); ++row)
        m_rowBillLines << NO_BILL_LINE;
    connect(this, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex &, int first, int last) {
        for (int row = first; row <= last; ++row)
            m_rowBillLines.insert(row, NO_BILL_LINE);
        // The remembered row index may now name another line, so it is forgotten.
        m_billLineLeft = qMakePair(-1, NO_BILL_LINE);
    });
    connect(this, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex &, int first, int last) {
        // Removed from last to first so the earlier indices stay valid; the size check skips rows
        // the list never had.
        for (int row = last; row >= first; --row) {
            if (row < m_rowBillLines.size())
                m_rowBillLines.removeAt(row);
        }
        m_billLineLeft = qMakePair(-1, NO_BILL_LINE);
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
    // The fallback shows only on a line with an item and an empty field: an item with no quantity
    // typed shows "1", a blank line shows nothing.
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
        // Checked in order: lot present, whole number, then the bill line and lot limits through
        // quantityRefusal.
        if (!hasItemAndLot(l))
            return refuseValue(NO_ITEM);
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
    case Discount2: {
        const QString refusal = discountRefusal(text, true);
        if (!refusal.isEmpty())
            return refuseValue(refusal);
        (index.column() == Discount1 ? l.discount1 : l.discount2) = text;
        break;
    }
    default: return false;
    }
    // Recomputed for every accepted edit; a FREE change leaves it as it was, since free goods do
    // not enter the amount.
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
    // A limit of -1 (row of no bill line) skips this check and leaves only the lot.
    const qint64 limit = quantity ? quantityLimit(row) : freeLimit(row);
    if (limit >= 0 && typed > limit)
        return INVALID_QUANTITY;
    const TransactionItemDelegate current = rowAt(row);
    // The lot sees the typed value with the other stored field: a row of QTY 4 and FREE 1 typing
    // FREE 2 asks the lot for 4 paid and 2 free.
    const qint64 paid = quantity ? typed : wholeOrZero(current.quantity);
    const qint64 free = quantity ? wholeOrZero(current.freeQuantity) : typed;
    return lotRefusal(row, paid, free);
}

PurchaseReturnModel::PickCuts PurchaseReturnModel::appendPickedLines(qint64 billId,
                                                                     const QList<TransactionItemDelegate> &lines)
{
    // A pick with no bill gets a fresh negative number, -2, -3 and so on, never the -1 of no bill
    // line and never shared by two picks.
    const qint64 bill = billId > 0 ? billId : --m_unnamedBill;
    // A lot may stand on several lines of the bill: its bill line is all of
    // them.
    QHash<qint64, Goods> handedOver;
    // A lot on several bill lines sums them, negatives taken as 0: lines of 3 and 2 give that lot
    // a limit of 5.
    for (const TransactionItemDelegate &picked : lines) {
        Goods &lot = handedOver[picked.stockId];
        lot.quantity += qMax<qint64>(0, wholeOrZero(picked.quantity));
        lot.free += qMax<qint64>(0, wholeOrZero(picked.freeQuantity));
    }
    // insert replaces an earlier limit of the same (bill, lot), so a second pick of the bill sets
    // it to what that pick handed over.
    for (auto lot = handedOver.cbegin(); lot != handedOver.cend(); ++lot)
        m_billLimits.insert(BillLine(bill, lot.key()), lot.value());

    PickCuts cuts;
    const int firstRow = rowCount();
    for (const TransactionItemDelegate &picked : lines) {
        // Appended holding nothing, so the rows of the bill line already placed in this loop count
        // against this row's limit.
        TransactionItemDelegate newLine = picked;
        newLine.quantity = QStringLiteral("0");
        newLine.freeQuantity = QStringLiteral("0");
        newLine.previousQuantity = QStringLiteral("0");
        newLine.previousFree = QStringLiteral("0");
        appendLine(newLine);
        const int row = rowCount() - 1;
        m_rowBillLines[row] = BillLine(bill, picked.stockId);

        const qint64 wanted = qMax<qint64>(0, wholeOrZero(picked.quantity));
        const qint64 wantedFree = qMax<qint64>(0, wholeOrZero(picked.freeQuantity));
        // Wanted 5 with a limit of 5 and other rows holding 3 gives quantity 2 and marks the cut
        // by bill.
        qint64 quantity = qMin(wanted, qMax<qint64>(0, quantityLimit(row)));
        qint64 free = qMin(wantedFree, qMax<qint64>(0, freeLimit(row)));
        cuts.byBill = cuts.byBill || quantity < wanted || free < wantedFree;
        // Taken before the lot cut, so byLot is set only when the lot cuts further than the bill
        // did.
        const qint64 billAllows = quantity + free;
        bool read = true;
        if (cutToLot(row, &quantity, &free, &read))
            cuts.byLot = cuts.byLot || quantity + free < billAllows;
        if (!read) {
            cuts.notRead = true;
            break;
        }

        TransactionItemDelegate &l = line(row);
        l.quantity = QString::number(quantity);
        l.freeQuantity = QString::number(free);
        // The pick's own amount is kept only for an uncut paid quantity; a cut FREE does not
        // change the amount.
        l.amount = quantity == wanted ? picked.amount : PurchaseModel::lineAmount(l);
        updatePendingQuantity(row);
        rowChanged(row);
    }
    // A lot whose stock was not read gives no figure to cut to: the pick
    // brings no line.
    while (cuts.notRead && rowCount() > firstRow)
        removeRow(rowCount() - 1);
    return cuts;
}

// Paid goods first: the free goods take what the lot has left after them.
bool PurchaseReturnModel::cutToLot(int row, qint64 *quantity, qint64 *free, bool *read) const
{
    const TransactionItemDelegate current = rowAt(row);
    // No cut when negative stock is allowed or the line lacks item or lot; read stays true then.
    if (!negativeStockRefused() || current.itemId <= 0 || current.stockId <= 0)
        return false;
    const qint64 room = qMax<qint64>(0, lotRoomFor(row, read));
    if (!*read)
        return false;
    *quantity = qMin(*quantity, room);
    *free = qMin(*free, room - *quantity);
    return true;
}

void PurchaseReturnModel::forgetBillLines()
{
    m_billLimits.clear();
    // Rows keep their lines and lose their tags, so each row is afterwards a row of no bill line.
    for (BillLine &billLine : m_rowBillLines)
        billLine = NO_BILL_LINE;
}

bool PurchaseReturnModel::holdsPickedLines() const
{
    BillLine billLine;
    for (int row = 0; row < rowCount(); ++row) {
        if (billLineOf(row, &billLine))
            return true;
    }
    return false;
}

bool PurchaseReturnModel::billLineOf(int row, BillLine *billLine) const
{
    if (!hasRow(row) || row >= m_rowBillLines.size())
        return false;
    const BillLine own = m_rowBillLines.at(row);
    // A row fails with no tag, with a lot other than the one it was tagged with, or with its
    // limits forgotten.
    if (own.second <= 0 || rowAt(row).stockId != own.second || !m_billLimits.contains(own))
        return false;
    *billLine = own;
    return true;
}

PurchaseReturnModel::Goods PurchaseReturnModel::heldOfBillLine(const BillLine &billLine, int exceptRow) const
{
    Goods held;
    for (int row = 0; row < rowCount(); ++row) {
        BillLine other;
        if (row == exceptRow || !billLineOf(row, &other) || other != billLine)
            continue;
        const TransactionItemDelegate l = rowAt(row);
        held.quantity += wholeOrZero(l.quantity);
        held.free += wholeOrZero(l.freeQuantity);
    }
    return held;
}

qint64 PurchaseReturnModel::quantityLimit(int row) const
{
    BillLine billLine;
    if (!billLineOf(row, &billLine))
        return -1;
    // A limit of 10 with other rows holding 6 leaves 4; holding 12 leaves 0, never below.
    return qMax<qint64>(0, m_billLimits.value(billLine).quantity - heldOfBillLine(billLine, row).quantity);
}

qint64 PurchaseReturnModel::freeLimit(int row) const
{
    BillLine billLine;
    if (!billLineOf(row, &billLine))
        return -1;
    return qMax<qint64>(0, m_billLimits.value(billLine).free - heldOfBillLine(billLine, row).free);
}

QVariant PurchaseReturnModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // A valid value from headerLook for this section and role is returned as it is.
    const QVariant look = headerLook(section, role);
    if (look.isValid())
        return look;
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return QVariant();
    static const QStringList headers = {tr("PRODUCT"), tr("PACK"),  tr("QTY"),   tr("FREE"),
                                        tr("P.RATE"),  tr("DIS1%"), tr("DIS2%"), tr("AMOUNT")};
    // A section past the eighth gets an empty string from value.
    return headers.value(section);
}

Qt::ItemFlags PurchaseReturnModel::flags(const QModelIndex &index) const
{
    // PACK, P.RATE and AMOUNT are shown only; the index's validity is not checked.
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

// A line on another lot is no picked line any more: it leaves its bill line.
// Without the lot's tax type the line would be returned exclusive whatever
// the lot was bought as: when it cannot be read the line stays as it was.
bool PurchaseReturnModel::lotAssigned(int row, const TransactionItemDelegate &before)
{
    TransactionItemDelegate &l = line(row);
    bool read = true;
    const QString taxType = DBProducts::instance()->itemStockById(l.stockId, &read).PUR_TAX_TYPE;
    // Refused before anything is changed, so the line keeps its former tax type and tag.
    if (!read)
        return refuseValue(ReadFailure::TOAST);
    l.taxType = taxType;
    // The tag is remembered before it may be cleared, even when the lot stays, so restoreRow can
    // give it back.
    m_billLineLeft = qMakePair(row, m_rowBillLines.value(row, NO_BILL_LINE));
    if (l.itemId == before.itemId && l.stockId == before.stockId)
        return true;
    if (row < m_rowBillLines.size())
        m_rowBillLines[row] = NO_BILL_LINE;
    return true;
}

// A line the screen gave up filling never left its bill line.
void PurchaseReturnModel::restoreRow(int row, const TransactionItemDelegate &before)
{
    // The line comes back first; the tag only when it was remembered for this same row, and the
    // memory is cleared either way.
    EntryGridModel::restoreRow(row, before);
    if (m_billLineLeft.first == row && row < m_rowBillLines.size())
        m_rowBillLines[row] = m_billLineLeft.second;
    m_billLineLeft = qMakePair(-1, NO_BILL_LINE);
}
