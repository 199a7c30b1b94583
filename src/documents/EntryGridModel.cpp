/*
 * Holds an entry grid's lines as a flat table model and keeps this grid's share of Transaction's
 * pending sale or purchase table in step with them. Row operations change m_rows first.
 * announcePair then recounts heldQuantity for each affected (item, lot) pair, and announceShare
 * moves the pending entry by the difference from what m_announced says this grid put in before.
 * Quantity checks combine the lot's available quantity with that share. Derived grids supply
 * columns, editing and isEmptyLine, and may override lotAssigned, repeatsReturnMarks and
 * restoreRow; the destructor announces 0 for every remembered pair.
 */
#include "EntryGridModel.h"

#include "Constants.h"
#include "EntryFigures.h"
#include "ReadFailure.h"
#include "SettingsAccess.h"
#include "Transaction.h"

#include <QFont>
#include <QRegExp>
#include <QRegExpValidator>
#include <QSet>

using EntryFigures::wholeOrZero;

// The texts refuseValue hands to the view through valueRefused; derived grids use them from their
// setData.
const QString EntryGridModel::NOT_WHOLE = QStringLiteral("Quantity must be a whole number");
const QString EntryGridModel::OVER_STOCK = QStringLiteral("Quantity more than available stock");
const QString EntryGridModel::INVALID_QUANTITY = QStringLiteral("Invalid quantity");
const QString EntryGridModel::DISCOUNT_NOT_WHOLE = QStringLiteral("Discount must be a whole number");
const QString EntryGridModel::INVALID_DISCOUNT = QStringLiteral("Invalid discount");
const QString EntryGridModel::DISCOUNT_OVER_WHOLE = QStringLiteral("Discount cannot be more than 100 %");
const QString EntryGridModel::INVALID_RATE = QStringLiteral("Invalid rate");
const QString EntryGridModel::INVALID_GST = QStringLiteral("Invalid GST");
const QString EntryGridModel::NO_ITEM = QStringLiteral("No item on this line");
const QString EntryGridModel::READ_ONLY = QStringLiteral("Lines cannot be changed while picking");

EntryGridModel::EntryGridModel(PendingSide side, QObject *parent)
    : QAbstractTableModel(parent)
    , m_side(side)
{
    // A new grid starts with one blank line, so there is always a row to type into.
    m_rows << blankLine();
}

EntryGridModel::~EntryGridModel()
{
    // The keys are copied first because announceShare with 0 removes each pair from m_announced
    // while this loop runs.
    const QList<QPair<qint64, qint64>> pairs = m_announced.keys();
    for (const auto &pair : pairs)
        announceShare(pair.first, pair.second, 0);
}

int EntryGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows.size();
}

TransactionItemDelegate EntryGridModel::blankLine()
{
    TransactionItemDelegate line;
    line.balanceStock = QStringLiteral("-1");
    line.previousQuantity = QStringLiteral("0");
    line.previousFree = QStringLiteral("0");
    return line;
}

void EntryGridModel::appendBlankRows(int count)
{
    if (count < 1)
        return;
    // One notification covers the whole range: three lines added to five rows announce rows 5 to
    // 7.
    beginInsertRows(QModelIndex(), m_rows.size(), m_rows.size() + count - 1);
    for (int i = 0; i < count; ++i)
        m_rows << blankLine();
    endInsertRows();
}

void EntryGridModel::appendRow(const QString &itemName, qint64 itemId, const QString &balanceStock,
                               const QString &mrp, const QString &unitName, const QString &quantity,
                               const QString &freeQuantity, const QString &purchaseRate, const QString &saleRate,
                               const QString &discount1, const QString &discount2, const QString &gstPercent,
                               const QString &amount, const QString &cgstPercent, const QString &sgstPercent,
                               qint64 stockId, const QString &taxType, const QString &previousQuantity,
                               const QString &previousFree)
{
    appendLine(TransactionItemDelegate(itemName, itemId, balanceStock, mrp, unitName, quantity, freeQuantity,
                                       purchaseRate, saleRate, discount1, discount2, gstPercent, amount,
                                       cgstPercent, sgstPercent, stockId, taxType, previousQuantity, previousFree));
}

void EntryGridModel::appendLine(const TransactionItemDelegate &newLine)
{
    // What another grid remembered of the line is no concern of this one.
    TransactionItemDelegate added = newLine;
    // Only a line with both item and lot above 0 gets remembered ids; any other line keeps -1, so
    // startAfreshOnNewLot never finds it a home lot.
    const bool placed = hasItemAndLot(added);
    added.storedItemId = placed ? added.itemId : -1;
    added.storedStockId = placed ? added.stockId : -1;
    added.storedQuantity = placed ? added.previousQuantity : QString();
    added.storedFree = placed ? added.previousFree : QString();
    // Nothing is announced here; the new line's pair counts once updatePendingQuantity,
    // updatePendingQuantities or another announcement of that pair runs.
    beginInsertRows(QModelIndex(), m_rows.size(), m_rows.size());
    m_rows << added;
    endInsertRows();
}

void EntryGridModel::clearRows()
{
    if (m_rows.isEmpty())
        return;
    // The pairs are collected before clearing; after it heldQuantity is 0, so each announcePair
    // releases this grid's whole share. A pair listed twice is a no-op the second time, since held
    // equals what was announced.
    QList<QPair<qint64, qint64>> pairs;
    for (const TransactionItemDelegate &row : qAsConst(m_rows))
        pairs << qMakePair(row.itemId, row.stockId);
    beginRemoveRows(QModelIndex(), 0, m_rows.size() - 1);
    m_rows.clear();
    endRemoveRows();
    for (const auto &pair : qAsConst(pairs))
        announcePair(pair.first, pair.second);
}

void EntryGridModel::removeRow(int row)
{
    if (!hasRow(row))
        return;
    // A copy is kept because the pair must be announced after removal, counting only the remaining
    // lines: lines holding 3 and 2 of a pair, with the 2 removed, leave a share of 3.
    const TransactionItemDelegate removed = m_rows.at(row);
    beginRemoveRows(QModelIndex(), row, row);
    m_rows.removeAt(row);
    endRemoveRows();
    announcePair(removed.itemId, removed.stockId);
}

void EntryGridModel::removeEmptyRows()
{
    // Walking backwards keeps the indexes not yet checked valid as removeRow shifts later rows up.
    for (int row = m_rows.size() - 1; row >= 0; --row) {
        if (isEmptyLine(m_rows.at(row)))
            removeRow(row);
    }
}

bool EntryGridModel::isLastRowEmpty() const
{
    // Only the item id is tested here, not the derived grid's isEmptyLine rule.
    return m_rows.isEmpty() || m_rows.last().itemId < 0;
}

TransactionItemDelegate EntryGridModel::rowAt(int row) const
{
    return hasRow(row) ? m_rows.at(row) : TransactionItemDelegate();
}

QList<TransactionItemDelegate> EntryGridModel::rows() const
{
    return m_rows;
}

void EntryGridModel::copyItem(TransactionItemDelegate &target, const ItemDelegate &item) const
{
    target.itemName = item.ITEM_NAME;
    target.purchaseRate = item.PURCHASE_RATE;
    target.unitName = item.UNIT_NAME;
    target.mrp = item.MRP;
    target.itemId = item.ID;
    target.balanceStock = item.BALANCE_STOCK;
    target.saleRate = item.SALE_RATE;
    target.gstPercent = item.IGST;
    target.cgstPercent = item.CGST;
    target.sgstPercent = item.SGST;
}

void EntryGridModel::setRowItem(int row, const ItemDelegate &item)
{
    if (!hasRow(row))
        return;
    // The old line is copied before copyItem changes it: it is needed for the item comparison, for
    // startAfreshOnNewLot and to recount the old pair.
    const TransactionItemDelegate old = m_rows.at(row);
    TransactionItemDelegate &changed = m_rows[row];
    copyItem(changed, item);
    // Another item has none of the old item's lots: the line waits for its own.
    if (changed.itemId != old.itemId)
        changed.stockId = -1;
    startAfreshOnNewLot(changed, old);
    // The old pair is recounted without this line and the new one with it; when both are the same
    // pair, the second call finds nothing changed.
    announcePair(old.itemId, old.stockId);
    announcePair(changed.itemId, changed.stockId);
    rowChanged(row);
}

bool EntryGridModel::setRowItemStock(int row, const ItemDelegate &item, qint64 stockId)
{
    if (!hasRow(row))
        return false;
    const TransactionItemDelegate old = m_rows.at(row);
    TransactionItemDelegate &changed = m_rows[row];
    copyItem(changed, item);
    changed.stockId = stockId;
    startAfreshOnNewLot(changed, old);
    // The hook sees the line already on its new item and lot. On refusal the old line is put back
    // before anything is announced, so the pending table never saw the change.
    if (!lotAssigned(row, old)) {
        m_rows[row] = old;
        return false;
    }
    announcePair(old.itemId, old.stockId);
    announcePair(changed.itemId, changed.stockId);
    rowChanged(row);
    return true;
}

void EntryGridModel::restoreRow(int row, const TransactionItemDelegate &before)
{
    if (!hasRow(row))
        return;
    const TransactionItemDelegate given = m_rows.at(row);
    // Both pairs are announced: the one the row held a moment ago is recounted without it, and the
    // restored one with it.
    m_rows[row] = before;
    announcePair(given.itemId, given.stockId);
    announcePair(before.itemId, before.stockId);
    rowChanged(row);
}

// What a stored line took or brought was of its old lot; on another lot the
// line holds nothing until its quantity is given there, and then all of it.
// Back on its own lot, what the stored document holds there is its own
// again, or a line that sold a lot's last pieces could not take them back.
void EntryGridModel::startAfreshOnNewLot(TransactionItemDelegate &changed, const TransactionItemDelegate &old)
{
    // A line that had no item keeps its typed texts. A line whose item and lot did not change
    // keeps everything.
    if (old.itemId <= 0 || (changed.itemId == old.itemId && changed.stockId == old.stockId))
        return;
    changed.quantity.clear();
    changed.freeQuantity.clear();
    // Example: a line stored on item 7, lot 3 with quantity 5 moved to lot 4 gets previous "0";
    // moved back to lot 3, it gets previous "5" again, so an unchanged quantity there holds 0.
    const bool home = changed.storedStockId > 0 && changed.itemId == changed.storedItemId
                      && changed.stockId == changed.storedStockId;
    changed.previousQuantity = home ? changed.storedQuantity : QStringLiteral("0");
    changed.previousFree = home ? changed.storedFree : QStringLiteral("0");
}

bool EntryGridModel::lotAssigned(int, const TransactionItemDelegate &)
{
    // The base grid accepts every lot.
    return true;
}

qint64 EntryGridModel::lineHolding(const TransactionItemDelegate &l)
{
    // A stored line with quantity 10, free 2 and previous 8 and 0 holds 4; lowered to quantity 6
    // it holds -2.
    return wholeOrZero(l.quantity) + wholeOrZero(l.freeQuantity) - wholeOrZero(l.previousQuantity)
           - wholeOrZero(l.previousFree);
}

qint64 EntryGridModel::heldQuantity(qint64 itemId, qint64 stockId) const
{
    qint64 sum = 0;
    // Blank lines form the pair (-1, -1) and are counted under it too; announcePair ignores that
    // pair.
    for (const TransactionItemDelegate &row : m_rows) {
        if (row.itemId == itemId && row.stockId == stockId)
            sum += lineHolding(row);
    }
    return sum;
}

void EntryGridModel::updatePendingQuantity(int row)
{
    if (hasRow(row))
        announcePair(m_rows.at(row).itemId, m_rows.at(row).stockId);
}

void EntryGridModel::updatePendingQuantities()
{
    // The set makes each pair announced once, however many lines hold it.
    QSet<QPair<qint64, qint64>> done;
    for (const TransactionItemDelegate &row : qAsConst(m_rows)) {
        const auto pair = qMakePair(row.itemId, row.stockId);
        if (!done.contains(pair)) {
            done.insert(pair);
            announcePair(pair.first, pair.second);
        }
    }
}

EntryGridModel::PendingSide EntryGridModel::pendingSide() const
{
    return m_side;
}

qint64 EntryGridModel::lotRoomFor(int row, bool *ok) const
{
    if (ok)
        *ok = true;
    const TransactionItemDelegate current = rowAt(row);
    // With no item or lot there is nothing to read, and ok stays true.
    if (current.itemId <= 0 || current.stockId <= 0)
        return 0;
    const auto pair = qMakePair(current.itemId, current.stockId);
    bool read = true;
    const qint64 available = Transaction::instance()->availableQuantity(current.itemId, current.stockId, &read);
    if (ok)
        *ok = read;
    if (!read)
        return 0;
    // What other screens hold is the pending entry less this grid's share;
    // the lot less that is what this grid's lines of the pair may hold.
    const qint64 forThisGrid = available + m_announced.value(pair);
    return forThisGrid - (heldQuantity(current.itemId, current.stockId) - lineHolding(current));
}

bool EntryGridModel::lotHasStockFor(int row, qint64 quantity, qint64 free, bool *ok) const
{
    if (ok)
        *ok = true;
    // Stock is checked only when the setting reads exactly FALSE_TEXT; any other value allows
    // negative stock.
    if (getSetting(SettingKey::ENABLE_NEGATIVE_STOCK, SettingKey::SETTINGS).toString() != Flag::FALSE_TEXT)
        return true;
    const TransactionItemDelegate current = rowAt(row);
    if (current.itemId <= 0 || current.stockId <= 0)
        return true;
    TransactionItemDelegate wanted = current;
    wanted.quantity = QString::number(quantity);
    wanted.freeQuantity = QString::number(free);
    // needed keeps the line's previous values with the new quantities. A change that holds no more
    // passes without reading the lot: lowering 10 to 8 is never refused.
    const qint64 needed = lineHolding(wanted);
    if (needed <= lineHolding(current))
        return true;
    bool read = true;
    const qint64 room = lotRoomFor(row, &read);
    if (ok)
        *ok = read;
    // A failed read refuses, with ok false, rather than letting an unchecked quantity through.
    return read && needed <= room;
}

QString EntryGridModel::lotRefusal(int row, qint64 quantity, qint64 free) const
{
    bool read = true;
    if (lotHasStockFor(row, quantity, free, &read))
        return QString();
    // A read failure gets the read-failure toast text instead of OVER_STOCK.
    return read ? OVER_STOCK : ReadFailure::TOAST;
}

qint64 EntryGridModel::announcedQuantity(qint64 itemId, qint64 stockId) const
{
    return m_announced.value(qMakePair(itemId, stockId));
}

void EntryGridModel::announcePair(qint64 itemId, qint64 stockId)
{
    // A grid on the None side and lines without an item or lot announce nothing.
    if (m_side == PendingSide::None || itemId < 0 || stockId < 0)
        return;
    // A stored document lowered gives its goods back only when it is saved:
    // until then other screens are offered no more than the lot has.
    announceShare(itemId, stockId, qMax<qint64>(0, heldQuantity(itemId, stockId)));
}

void EntryGridModel::setPending(qint64 itemId, qint64 stockId, qint64 quantity)
{
    Transaction *transaction = Transaction::instance();
    if (m_side == PendingSide::Sale)
        transaction->setPendingSaleQuantity(itemId, stockId, quantity);
    else
        transaction->setPendingPurchaseQuantity(itemId, stockId, quantity);
}

qint64 EntryGridModel::pendingNow(qint64 itemId, qint64 stockId) const
{
    const Transaction *transaction = Transaction::instance();
    return m_side == PendingSide::Sale ? transaction->pendingSaleQuantity(itemId, stockId)
                                       : transaction->pendingPurchaseQuantity(itemId, stockId);
}

// The pair's entry moves by the change of this grid's share; an entry that
// comes to 0 is removed.
void EntryGridModel::announceShare(qint64 itemId, qint64 stockId, qint64 held)
{
    const auto pair = qMakePair(itemId, stockId);
    const qint64 before = m_announced.value(pair);
    if (held == before)
        return;
    // Only this grid's part moves: an entry of 12 with 5 from this grid, now holding 8, becomes 12
    // - 5 + 8 = 15, and the other screens' 7 stay.
    const qint64 total = pendingNow(itemId, stockId) - before + held;
    // A total of 0 releases the entry instead of storing a 0 quantity.
    if (total == 0)
        releasePending(itemId, stockId);
    else
        setPending(itemId, stockId, total);
    // Only non-zero shares are remembered, so the destructor's key list holds just the pairs this
    // grid still has something in.
    if (held == 0)
        m_announced.remove(pair);
    else
        m_announced.insert(pair, held);
}

// A reduction by the whole entry removes it, whatever its sign.
void EntryGridModel::releasePending(qint64 itemId, qint64 stockId)
{
    Transaction *transaction = Transaction::instance();
    if (m_side == PendingSide::Sale)
        transaction->reducePendingSaleQuantity(itemId, stockId, transaction->pendingSaleQuantity(itemId, stockId));
    else
        transaction->reducePendingPurchaseQuantity(itemId, stockId,
                                                   transaction->pendingPurchaseQuantity(itemId, stockId));
}

void EntryGridModel::setReturnMark(bool marked, qint64 stockId)
{
    if (marked) {
        // When repeatsReturnMarks is true a stock id can be listed several times; removeOne drops
        // one occurrence, so a lot marked twice stays marked after one unmark.
        if (repeatsReturnMarks() || !m_returnMarks.contains(stockId))
            m_returnMarks << stockId;
    } else {
        m_returnMarks.removeOne(stockId);
    }
}

bool EntryGridModel::isReturnMarked(qint64 stockId) const
{
    return m_returnMarks.contains(stockId);
}

QList<qint64> EntryGridModel::returnMarks() const
{
    return m_returnMarks;
}

QString EntryGridModel::productText(const TransactionItemDelegate &l) const
{
    return isReturnMarked(l.stockId) ? QStringLiteral("R   ") + l.itemName : l.itemName;
}

bool EntryGridModel::repeatsReturnMarks() const
{
    return false;
}

bool EntryGridModel::isReadOnly() const
{
    return m_readOnly;
}

void EntryGridModel::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
}

bool EntryGridModel::isValidNumber(const QString &text, bool decimal)
{
    // Only Acceptable counts, so a text that only partly matches the pattern is refused.
    QRegExp pattern(decimal ? QStringLiteral("[0-9]+(\\.[0-9]+)?") : QStringLiteral("[0-9]+"));
    QRegExpValidator validator(pattern);
    QString copy = text;
    int position = 0;
    return validator.validate(copy, position) == QValidator::Acceptable;
}

QString EntryGridModel::discountRefusal(const QString &text, bool decimal)
{
    // The 100 % check runs on any plain decimal, even in a grid that takes whole numbers only, so
    // "150.5" is refused as over 100 % rather than as not whole.
    if (isValidNumber(text, true)) {
        // Compared as written: no rounding may let 100.00001 % through.
        const int point = text.indexOf(QLatin1Char('.'));
        QString whole = point < 0 ? text : text.left(point);
        const QString fraction = point < 0 ? QString() : text.mid(point + 1);
        // Leading zeros go before the comparison: "0100" counts as 100. More than three digits
        // left counts as 1000, so "00012345" is refused without any toInt overflow.
        while (whole.size() > 1 && whole.startsWith(QLatin1Char('0')))
            whole.remove(0, 1);
        const int wholePercent = whole.size() > 3 ? 1000 : whole.toInt();
        const bool fractionAbove = fraction.contains(QRegExp(QStringLiteral("[1-9]")));
        // "100.000" is taken, since its fraction has no digit above 0; "100.01" is refused.
        if (wholePercent > 100 || (wholePercent == 100 && fractionAbove))
            return DISCOUNT_OVER_WHOLE;
    }
    // After the range check, the grid's own number rule decides between whole numbers and
    // decimals.
    if (!isValidNumber(text, decimal))
        return decimal ? INVALID_DISCOUNT : DISCOUNT_NOT_WHOLE;
    return QString();
}

bool EntryGridModel::hasItemAndLot(const TransactionItemDelegate &l)
{
    // Blank lines carry -1, so both ids must be above 0.
    return l.itemId > 0 && l.stockId > 0;
}

bool EntryGridModel::refuseValue(const QString &message)
{
    emit valueRefused(message);
    // Returns false so setData can end with return refuseValue(...).
    return false;
}

bool EntryGridModel::hasRow(int row) const
{
    return row >= 0 && row < m_rows.size();
}

TransactionItemDelegate &EntryGridModel::line(int row)
{
    // No range check here: callers must pass a row that hasRow accepts.
    return m_rows[row];
}

void EntryGridModel::rowChanged(int row)
{
    // qMax keeps the last column at 0 for a grid that reports no columns.
    if (hasRow(row))
        emit dataChanged(index(row, 0), index(row, qMax(0, columnCount() - 1)));
}

QVariant EntryGridModel::headerLook(int section, int role)
{
    if (role == Qt::TextAlignmentRole)
        return section == 0 ? int(Qt::AlignLeft | Qt::AlignVCenter) : int(Qt::AlignRight | Qt::AlignVCenter);
    if (role == Qt::FontRole) {
        QFont font;
        // Weight 75 is Qt's bold weight.
        font.setWeight(75);
        return font;
    }
    return QVariant();
}
