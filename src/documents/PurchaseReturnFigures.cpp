/*
 * Sums a purchase return's grid lines into the figures its summary shows and the lines its posting
 * takes. totals walks each line once. It parses the amount to paise and takes the line's tax as
 * inside or on top by its taxType. It adds goods, tax, total and first discount, and folds each
 * line with an item into the first row of its lot. The GST is split into CGST and SGST once, after
 * the loop.
 */
#include "PurchaseReturnFigures.h"

#include "Constants.h"
#include "EntryFigures.h"
#include "Money.h"

namespace PurchaseReturnFigures {

using EntryFigures::wholeOrZero;

QString Totals::totalText() const
{
    return Money::fromPaise(totalPaise);
}

bool isInclusive(const TransactionItemDelegate &line)
{
    return line.taxType == TaxMode::INCLUSIVE;
}

Totals totals(const QList<TransactionItemDelegate> &lines)
{
    Totals totals;
    QList<qint64> amounts;
    for (const TransactionItemDelegate &line : lines) {
        const qint64 amount = Money::parsePaise(line.amount);
        const bool exclusive = !isInclusive(line);
        // The last argument is true for a line not bought inclusive, so its tax goes on top of the
        // amount instead of inside it.
        const qint64 tax = EntryFigures::lineTaxPaise(amount, line.gstPercent, exclusive);
        totals.taxPaise += tax;
        // With a tax of 1200 paise: an inclusive amount of 11200 gives goods 10000 and total
        // 11200; an exclusive amount of 10000 gives the same goods and total.
        totals.goodsPaise += exclusive ? amount : amount - tax;
        totals.totalPaise += exclusive ? amount + tax : amount;
        // Rate x quantity with no discount; the discount added is that less the amount after DIS1
        // alone, so DIS2 never enters discountPaise.
        const qint64 gross = EntryFigures::lineAmountPaise(line.purchaseRate, line.quantity, QString(), QString());
        totals.discountPaise +=
            gross - EntryFigures::lineAmountPaise(line.purchaseRate, line.quantity, line.discount1, QString());
        // A line without an item still counts in the figures above but gives no document line.
        if (line.itemId <= 0)
            continue;
        const qint64 free = wholeOrZero(line.freeQuantity);
        // The posted quantity takes the free goods in: QTY 5 and FREE 1 post quantity "6", free
        // "1".
        const qint64 count = wholeOrZero(line.quantity) + free;
        int merged = -1;
        // Linear search for the first posted row of the same lot; merged stays -1 when there is
        // none.
        for (int i = 0; i < totals.documentLines.size() && merged < 0; ++i) {
            if (totals.documentLines.at(i).stockId == line.stockId)
                merged = i;
        }
        if (merged < 0) {
            TransactionItemDelegate posted = line;
            posted.quantity = QString::number(count);
            posted.freeQuantity = QString::number(free);
            totals.documentLines << posted;
            // Amounts are kept in paise beside documentLines, index for index, so merged rows add
            // exactly before they turn back into text.
            amounts << amount;
        } else {
            TransactionItemDelegate &posted = totals.documentLines[merged];
            posted.quantity = QString::number(wholeOrZero(posted.quantity) + count);
            posted.freeQuantity = QString::number(wholeOrZero(posted.freeQuantity) + free);
            amounts[merged] += amount;
        }
    }
    // Every posted row's amount text is rewritten from paise, merged or not.
    for (int i = 0; i < totals.documentLines.size(); ++i)
        totals.documentLines[i].amount = Money::fromPaise(amounts.at(i));
    const Money::GstSplit split = Money::splitGst(totals.taxPaise);
    totals.cgstPaise = split.cgst;
    totals.sgstPaise = split.sgst;
    return totals;
}

} // namespace PurchaseReturnFigures
