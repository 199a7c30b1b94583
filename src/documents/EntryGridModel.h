#pragma once

#include "ItemRecords.h"
#include "TransactionItemDelegate.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QPair>
#include <QList>
#include <QString>

// The rows of every entry grid (sale, purchase, purchase return, sale
// return, stock issue, stock recipient): one TransactionItemDelegate per
// line, the operations on lines, the marks of lines picked for a return,
// the number check of typed cells, and the pending quantities the unsaved
// lines announce to the posting engine.
//
// How a grid model builds on it
// -----------------------------
// A grid model derives from EntryGridModel, names its pending side in the
// constructor and adds what is its own: columns (columnCount, data,
// headerData, flags), what a typed cell does (setData, which ends with
// emit handleEnterTriggered() for an accepted edit) and its blank-line rule
// for removeEmptyRows (isEmptyLine). SaleModel is the worked example:
//
//     class StockIssueModel : public EntryGridModel {
//     public:
//         explicit StockIssueModel(QObject *parent)
//             : EntryGridModel(PendingSide::Sale, parent) {}
//         int columnCount(const QModelIndex &) const override { return 6; }
//         QVariant data(const QModelIndex &index, int role) const override;
//         bool setData(const QModelIndex &index, const QVariant &value, int role) override;
//         ...
//     protected:
//         bool isEmptyLine(const TransactionItemDelegate &line) const override;
//     };
//
// A typed value the grid turns down (not a whole number, more than the lot
// has, a quantity whose lot's balance could not be read, more than a picked
// bill allows, a discount, rate or GST that is no number the grid takes, a
// discount above 100 %, a quantity or free quantity on a line without its
// item and lot, anything typed into a grid that only offers lines for
// picking) goes through refuseValue() with the text that says what is
// wrong: nothing is stored, setData returns false and no
// handleEnterTriggered follows, so the cell keeps the value it had;
// valueRefused carries the text to the grid's view
// (EditableTableView::refuseEdit), which shows it and keeps the cursor on
// the cell whether Enter or Tab ended the edit. A grid has no other way to
// refuse, and its screen has nothing to do for a refusal.
//
// Inside setData a model changes a line through line(row), then calls
// updatePendingQuantity(row) when quantity or free quantity changed and
// rowChanged(row) (or its own dataChanged) for the view. The line amount
// of a grid is EntryFigures::lineAmountPaise (written with
// Money::fromPaise: fixed two decimals); the bill's tax and totals are
// EntryFigures::billFigures, the rule the printout uses.
//
// Pending quantities
// ------------------
// The side (Sale: sale, stock issue, purchase return; Purchase: purchase,
// stock recipient; None: sale return, and any grid that only shows a
// stored document) picks the table of Transaction the grid keeps. A line
// holds quantity + free - previousQuantity - previousFree of its (item, lot)
// pair (a new line's previous values are "0"; a stored document's lines
// announce only their change). The grid keeps the table equal to the sum
// over its lines, never less than 0, for every pair it touches (a stored
// document lowered gives its goods back when it is saved, not before): a
// changed quantity, an added, replaced or removed line, clearRows. A pair
// no line holds any more is released, so deleting a line, or choosing
// another item or lot on it, gives its stock back at once. Blank lines
// (item -1) announce nothing, and take no quantity (NO_ITEM). A stored
// line moved to another lot and back holds there what it held before it
// left (setRowItemStock).
//
// Several grids may be open at once (a sale opens a stored sale to be
// changed over itself; a sale and a purchase of one lot). Each grid owns
// its share of the table: a pair's entry moves by the change of what this
// grid holds, and clearing or destroying the grid takes back exactly what
// it put in, so that another open grid's figures stay. Nothing clears a
// whole side on behalf of others.
//
// The screen's side: "Stock:" and the pickers read the table
// (Transaction::pendingSaleQuantity, PendingStock); a quantity check asks
// lotRoomFor / lotHasStockFor, which count the grid's own share apart from
// what other screens hold.
class EntryGridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum class PendingSide { None, Sale, Purchase };

    // The refusals the grids share.
    static const QString NOT_WHOLE;
    static const QString OVER_STOCK;
    static const QString INVALID_QUANTITY;
    static const QString DISCOUNT_NOT_WHOLE;
    static const QString INVALID_DISCOUNT;
    static const QString DISCOUNT_OVER_WHOLE;
    static const QString INVALID_RATE;
    static const QString INVALID_GST;
    static const QString NO_ITEM;
    static const QString READ_ONLY;

    EntryGridModel(PendingSide side, QObject *parent);
    // Takes back what this grid put into its side's pending table.
    ~EntryGridModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;

    // The line of a blank row: no item (ids -1), balance "-1", previous
    // values "0", every other text empty.
    static TransactionItemDelegate blankLine();

    // ---- Lines ----
    // count blank lines at the end, in one insert notification; nothing
    // for a count below 1.
    void appendBlankRows(int count);
    // One line at the end, built by the field constructor (same order).
    void appendRow(const QString &itemName, qint64 itemId, const QString &balanceStock, const QString &mrp,
                   const QString &unitName, const QString &quantity, const QString &freeQuantity,
                   const QString &purchaseRate, const QString &saleRate, const QString &discount1,
                   const QString &discount2, const QString &gstPercent, const QString &amount,
                   const QString &cgstPercent, const QString &sgstPercent, qint64 stockId, const QString &taxType,
                   const QString &previousQuantity, const QString &previousFree);
    // The line's item, lot and previous values are kept as what it came in
    // with (storedItemId, storedStockId, storedQuantity, storedFree): for a
    // stored document's line, what it was stored with.
    void appendLine(const TransactionItemDelegate &line);
    // Every line goes (no blank line is added) and their pairs are
    // released.
    void clearRows();
    // The line goes and its pair is announced again (released when no
    // other line holds it). Rows out of range: nothing.
    void removeRow(int row);
    // Removes, from the last line to the first, every line isEmptyLine()
    // calls empty.
    void removeEmptyRows();
    // True with no lines or when the last line has no item.
    bool isLastRowEmpty() const;
    // A copy; a default line (ids -1, texts empty) out of range.
    TransactionItemDelegate rowAt(int row) const;
    QList<TransactionItemDelegate> rows() const;

    // ---- Filling a line from a chosen item ----
    // ITEM_NAME, PURCHASE_RATE, UNIT_NAME, MRP, ID, BALANCE_STOCK,
    // SALE_RATE, IGST (gstPercent), CGST and SGST of the item. Another item
    // leaves the line without a lot (stock id -1) until one is chosen.
    void setRowItem(int row, const ItemDelegate &item);
    // The same and the lot; the line's old pair is released (or recounted)
    // and the new one announced. lotAssigned() runs before that; when it
    // refuses the lot the line stays as it was and this is false.
    //
    // A line that takes another item or lot starts afresh there: its
    // quantity and free quantity are cleared and its previous values are
    // "0", since what a stored line took or brought was of its old lot,
    // which gets it back. Its discounts and rates stay. The screen gives the
    // line its quantity on the new lot next, which then holds all of it.
    // A stored line that comes back to the item and lot it was stored with
    // takes its stored quantities as previous values again: what it holds
    // there counts as before it left.
    bool setRowItemStock(int row, const ItemDelegate &item, qint64 stockId);
    // The row put back as a screen found it (a copy from rowAt) when it
    // gives up filling it, with what it holds announced again.
    virtual void restoreRow(int row, const TransactionItemDelegate &before);

    // ---- Pending quantities ----
    void updatePendingQuantity(int row);
    // Every pair the lines hold.
    void updatePendingQuantities();
    // What the lines of the pair hold (their sum of quantity + free -
    // previous quantity - previous free).
    qint64 heldQuantity(qint64 itemId, qint64 stockId) const;
    static qint64 lineHolding(const TransactionItemDelegate &line);
    PendingSide pendingSide() const;
    // The most the row's line may hold (quantity + free - previous values)
    // of its lot: the lot's balance less what other open screens hold of it
    // and less what this grid's other lines of the lot hold. It can be
    // below 0. 0 for a line without an item or lot. *ok (when given) is
    // false when the lot's balance could not be read; the room is then no
    // figure (0).
    qint64 lotRoomFor(int row, bool *ok = nullptr) const;
    // With "ENABLE_NEGATIVE_STOCK" "FALSE": whether the row's lot has
    // enough for the line to hold quantity and free quantity: the lot's
    // available quantity with what the line holds now counted as its own
    // (the pending table already holds it). Always true with negative
    // stock allowed, for a line without an item or lot, and for a line that
    // would hold no more than it does. False with *ok false when the lot's
    // balance could not be read: neither enough nor short.
    bool lotHasStockFor(int row, qint64 quantity, qint64 free, bool *ok = nullptr) const;
    // What this grid has put into the pair's entry.
    qint64 announcedQuantity(qint64 itemId, qint64 stockId) const;

    // ---- Return marks ----
    // Marked: the stock id is added (once, unless repeatsReturnMarks());
    // unmarked: its first occurrence goes. Marks go by lot, so every line
    // of a marked lot shows marked. No notification.
    void setReturnMark(bool marked, qint64 stockId);
    bool isReturnMarked(qint64 stockId) const;
    QList<qint64> returnMarks() const;
    // "R   " and the item name for a marked line, else the item name.
    QString productText(const TransactionItemDelegate &line) const;

    // ---- Cell editing ----
    bool isReadOnly() const;
    void setReadOnly(bool readOnly);
    // The whole text matches [0-9]+(\.[0-9]+)? (decimal) or [0-9]+.
    static bool isValidNumber(const QString &text, bool decimal);
    // Why a typed discount is not taken: above 100 % (any plain decimal
    // over it, whole or not), or no number the grid takes (a whole number,
    // or a plain decimal with `decimal`). Empty when it is taken; 100 % is
    // a free line.
    static QString discountRefusal(const QString &text, bool decimal);
    // A line that may take a quantity or free quantity: it has its item and
    // its lot. A line without them holds nothing, and a quantity typed on
    // it would come onto whatever lot it is given next.
    static bool hasItemAndLot(const TransactionItemDelegate &line);

signals:
    // After every accepted cell edit: the screen runs its Enter handling.
    void handleEnterTriggered();
    // A typed value was not stored (refuseValue); the grid's view shows the
    // text. The signature is what EditableTableView::setModel looks for.
    void valueRefused(const QString &message);

protected:
    // The grid's own rule for removeEmptyRows.
    virtual bool isEmptyLine(const TransactionItemDelegate &line) const = 0;
    // The purchase grid marks a lot once per Ctrl+R, even when marked.
    virtual bool repeatsReturnMarks() const;
    // setRowItemStock's hook for what a grid also takes from the lot: the
    // row has its item and lot, `before` is the line as it was. False (after
    // refuseValue with the reason) when the lot may not be taken: the line
    // is then put back as it was.
    virtual bool lotAssigned(int row, const TransactionItemDelegate &before);
    // The refusal of a quantity and free quantity on the row by its lot
    // (lotHasStockFor): OVER_STOCK when the lot is short, the read failure's
    // toast when its balance could not be read, empty when it has room.
    QString lotRefusal(int row, qint64 quantity, qint64 free) const;

    // The one refusal of a typed value: emits valueRefused and gives the
    // false setData returns.
    bool refuseValue(const QString &message);

    bool hasRow(int row) const;
    TransactionItemDelegate &line(int row);
    // The grids' header look, for Qt::TextAlignmentRole and Qt::FontRole:
    // bold, the product column (0) left-aligned, the others right-aligned;
    // an invalid QVariant for any other role.
    static QVariant headerLook(int section, int role);
    // A data-change notification for every column of the row.
    void rowChanged(int row);
    // Moves the pair's pending entry to this grid's heldQuantity() (0 when
    // no line holds the pair).
    void announcePair(qint64 itemId, qint64 stockId);

private:
    void setPending(qint64 itemId, qint64 stockId, qint64 quantity);
    void releasePending(qint64 itemId, qint64 stockId);
    qint64 pendingNow(qint64 itemId, qint64 stockId) const;
    void announceShare(qint64 itemId, qint64 stockId, qint64 held);
    void copyItem(TransactionItemDelegate &line, const ItemDelegate &item) const;
    static void startAfreshOnNewLot(TransactionItemDelegate &changed, const TransactionItemDelegate &old);

    PendingSide m_side;
    // Per (item, lot), what this grid has put in.
    QHash<QPair<qint64, qint64>, qint64> m_announced;
    QList<TransactionItemDelegate> m_rows;
    QList<qint64> m_returnMarks;
    bool m_readOnly = false;
};
