/*
 * Derives a purchase's totals from its grid lines in one pass. totals() takes the goods value, the
 * GST and the bill value from EntryFigures::billFigures, then adds its own discount, quantity and
 * last-amount sums. It also reshapes each line that has an item into its posted form through
 * documentLine.
 */
#include "PurchaseFigures.h"

#include "Money.h"

namespace PurchaseFigures {

using EntryFigures::wholeOrZero;

QString Totals::billTotalText() const
{
    return Money::fromPaise(bill.billPaise);
}

TransactionItemDelegate documentLine(const TransactionItemDelegate &line)
{
    TransactionItemDelegate posted = line;
    const qint64 free = wholeOrZero(line.freeQuantity);
    // Free quantity is folded into the posted quantity. For example, quantity "10" with free "2"
    // posts quantity "12" and free "2".
    posted.quantity = QString::number(wholeOrZero(line.quantity) + free);
    posted.freeQuantity = QString::number(free);
    posted.amount = Money::fromPaise(Money::parsePaise(line.amount));
    return posted;
}

Totals totals(const QList<TransactionItemDelegate> &lines, bool taxInclusive)
{
    Totals totals;
    // The second argument is the negation of taxInclusive, so it is true when GST is added on top
    // of the line amounts.
    totals.bill = EntryFigures::billFigures(lines, !taxInclusive);
    for (const TransactionItemDelegate &line : lines) {
        // Only DIS1 counts here: the gross amount less the amount after DIS1 alone. For example,
        // rate 100, quantity 2 and DIS1 10 give 20000 - 18000 = 2000 paise.
        const qint64 gross = EntryFigures::lineAmountPaise(line.purchaseRate, line.quantity, QString(), QString());
        totals.discountPaise +=
            gross - EntryFigures::lineAmountPaise(line.purchaseRate, line.quantity, line.discount1, QString());
        totals.quantity += wholeOrZero(line.quantity) + wholeOrZero(line.freeQuantity);
        // This is overwritten on every line, lines without an item included, so it ends as the
        // last line's amount, or stays 0 when there are no lines.
        totals.lastAmountPaise = Money::parsePaise(line.amount);
        if (line.itemId > 0)
            totals.documentLines << documentLine(line);
    }
    return totals;
}

} // namespace PurchaseFigures
