/*
 * Works out a sale's figures from its grid lines. totals takes the bill figures from
 * EntryFigures::billFigures. In one pass over the lines it adds the input tax, the first
 * discounts, the MRP value and the quantity sold. It also collects each line with an item as
 * posted. The accessors format the paise figures, and CGST and SGST are split from the net tax.
 */
#include "SaleFigures.h"

#include "Constants.h"
#include "Money.h"

namespace SaleFigures {

using EntryFigures::wholeOrZero;

QString Totals::billTotalText() const
{
    return Money::fromPaise(bill.billPaise);
}

QString Totals::netTaxText() const
{
    return Money::fromPaise(netTaxPaise);
}

QString Totals::cgstText() const
{
    return Money::fromPaise(EntryFigures::splitGst(netTaxPaise).cgst);
}

QString Totals::sgstText() const
{
    return Money::fromPaise(EntryFigures::splitGst(netTaxPaise).sgst);
}

qint64 inputTaxPaise(const TransactionItemDelegate &line)
{
    const qint64 bought = EntryFigures::lineAmountPaise(line.purchaseRate, line.quantity, QString(), QString());
    // The input tax is on purchase rate x quantity with no discounts, inside or on top by the
    // line's own taxType.
    return EntryFigures::lineTaxPaise(bought, line.gstPercent, line.taxType != TaxMode::INCLUSIVE);
}

TransactionItemDelegate documentLine(const TransactionItemDelegate &line)
{
    TransactionItemDelegate posted = line;
    const qint64 free = wholeOrZero(line.freeQuantity);
    // Free goods go into the posted quantity: QTY 5 and FREE 1 post "6" and "1". The amount is
    // reformatted through paise.
    posted.quantity = QString::number(wholeOrZero(line.quantity) + free);
    posted.freeQuantity = QString::number(free);
    posted.amount = Money::fromPaise(Money::parsePaise(line.amount));
    return posted;
}

Totals totals(const QList<TransactionItemDelegate> &lines, bool taxInclusive)
{
    Totals totals;
    // The flag passed means tax on top, hence the negation of taxInclusive.
    totals.bill = EntryFigures::billFigures(lines, !taxInclusive);
    for (const TransactionItemDelegate &line : lines) {
        const qint64 quantity = wholeOrZero(line.quantity);
        const qint64 amount = Money::parsePaise(line.amount);
        totals.inputTaxPaise += inputTaxPaise(line);
        const qint64 gross = EntryFigures::lineAmountPaise(line.saleRate, line.quantity, QString(), QString());
        totals.discountPaise += gross - EntryFigures::lineAmountPaise(line.saleRate, line.quantity, line.discount1,
                                                                      QString());
        // MRP counts paid quantity only, while saleQuantity below adds the free goods.
        totals.mrpValuePaise += Money::parsePaise(line.mrp) * quantity;
        totals.saleQuantity += quantity + wholeOrZero(line.freeQuantity);
        // Overwritten on every line, so it ends as the amount of the last line, whatever that line
        // holds.
        totals.lastAmountPaise = amount;
        if (line.itemId > 0)
            totals.documentLines << documentLine(line);
    }
    totals.netTaxPaise = totals.bill.taxPaise - totals.inputTaxPaise;
    return totals;
}

} // namespace SaleFigures
