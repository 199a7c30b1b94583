/*
 * Reads a stored stock issue or receipt back as grid lines, printed rows and an amount total.
 * storedLines fetches the stored rows and linesOfKind filters them by kind. gridLines and
 * printRows read each line's lot (gridLines also reads its item) through DBProducts, stop at the
 * first failed read, and report the result through ok via StoredDocumentLines::tell. Counts pass
 * through StoredDocumentLines::unsignedCount and amounts through their magnitude, so signed stored
 * rows load and print as positive figures.
 */
#include "StockDocument.h"

#include "Constants.h"
#include "DBProducts.h"
#include "EntryFigures.h"
#include "Money.h"
#include "StoredDocumentLines.h"

#include <QHash>

namespace StockDocument {

namespace {

qint64 absolute(qint64 value)
{
    return value < 0 ? -value : value;
}

qint64 countOf(const StockTransactionDelegate &line)
{
    return StoredDocumentLines::unsignedCount(line.STOCK_COUNT);
}

// A blank amount stays blank instead of printing as zero; any other amount is parsed to paise and
// written back in fixed form.
QString fixed(const QString &amount)
{
    return amount.trimmed().isEmpty() ? QString() : Money::fromPaise(Money::parsePaise(amount));
}

} // namespace

QList<StockTransactionDelegate> storedLines(const AccountTransactionDelegate &bill, bool *ok)
{
    return StoredDocumentLines::ofDocument(bill.ENTRY_NO, bill.TRANSACTION_TYPE, ok);
}

QList<StockTransactionDelegate> linesOfKind(const QList<StockTransactionDelegate> &lines, const QString &kind)
{
    QList<StockTransactionDelegate> own;
    for (const StockTransactionDelegate &line : lines) {
        // Lines with no recorded type are kept along with those of the kind.
        if (line.TRANSACTION_TYPE.isEmpty() || line.TRANSACTION_TYPE == kind)
            own << line;
    }
    return own;
}

QList<TransactionItemDelegate> gridLines(const QList<StockTransactionDelegate> &stored, bool *ok)
{
    // Each item is read once and cached by id, while a lot is read for every line.
    QHash<qint64, ItemDelegate> items;
    QList<TransactionItemDelegate> lines;
    bool read = true;
    for (const StockTransactionDelegate &s : stored) {
        const ItemStockDelegate lot = DBProducts::instance()->itemStockById(s.STOCK_ID, &read);
        if (read && !items.contains(s.ITEM_ID))
            items.insert(s.ITEM_ID, DBProducts::instance()->itemById(s.ITEM_ID, &read));
        // The first failed read ends the loop: the lines built so far are returned, and ok reports
        // the failure.
        if (!read)
            break;
        const ItemDelegate &item = items[s.ITEM_ID];
        const QString quantity = QString::number(countOf(s));
        lines << TransactionItemDelegate(s.ITEM_NAME.isEmpty() ? item.ITEM_NAME : s.ITEM_NAME, s.ITEM_ID,
                                         s.BALANCE_STOCK, lot.MRP, s.UNIT_NAME.isEmpty() ? item.UNIT_NAME : s.UNIT_NAME,
                                         quantity, QStringLiteral("0"), s.PURCHASE_RATE, s.SALE_RATE, s.DISCOUNT_1,
                                         s.DISCOUNT_2, item.IGST, Money::fromPaise(absolute(Money::parsePaise(s.AMOUNT))),
                                         item.CGST, item.SGST, s.STOCK_ID, lot.PUR_TAX_TYPE, quantity,
                                         QStringLiteral("0"));
    }
    StoredDocumentLines::tell(ok, read);
    return lines;
}

qint64 storedQuantity(const QList<StockTransactionDelegate> &stored, qint64 stockId)
{
    qint64 sum = 0;
    for (const StockTransactionDelegate &line : stored) {
        if (line.STOCK_ID == stockId)
            sum += countOf(line);
    }
    return sum;
}

QList<QStringList> printRows(const QList<StockTransactionDelegate> &stored, const QString &kind, bool *ok)
{
    const bool received = kind == TransactionType::STOCK_RECIPIENT;
    QList<QStringList> rows;
    bool read = true;
    for (const StockTransactionDelegate &line : stored) {
        const QString mrp = DBProducts::instance()->itemStockById(line.STOCK_ID, &read).MRP;
        if (!read)
            break;
        // The serial number is the count of rows already built plus one, so it runs 1, 2, 3 in
        // stored order.
        rows << QStringList({QString::number(rows.size() + 1), line.ITEM_NAME, fixed(mrp),
                             QString::number(countOf(line)), fixed(received ? line.PURCHASE_RATE : line.SALE_RATE),
                             Money::fromPaise(absolute(Money::parsePaise(line.AMOUNT)))});
    }
    StoredDocumentLines::tell(ok, read);
    return rows;
}

qint64 totalPaise(const QList<StockTransactionDelegate> &stored)
{
    qint64 total = 0;
    // Amounts are summed as magnitudes, matching the printed AMOUNT column.
    for (const StockTransactionDelegate &line : stored)
        total += absolute(Money::parsePaise(line.AMOUNT));
    return total;
}

QList<TransactionItemDelegate> linesToSave(const QList<TransactionItemDelegate> &gridRows)
{
    QList<TransactionItemDelegate> lines;
    for (const TransactionItemDelegate &line : gridRows) {
        // Blank grid rows have no item id and are dropped.
        if (line.itemId > 0)
            lines << line;
    }
    return lines;
}

} // namespace StockDocument
