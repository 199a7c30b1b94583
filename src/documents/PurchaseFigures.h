#pragma once

#include "EntryFigures.h"
#include "TransactionItemDelegate.h"

#include <QList>
#include <QString>
#include <QtGlobal>

// The figures of a purchase from its grid lines, in paise: what the purchase
// screen shows and what it hands to the posting engine. Each line's GST is
// taken on its amount after both discounts (EntryFigures::billFigures), so
// VALUE OF GOODS + GST is the bill value to the paisa and CGST + SGST is the
// GST with the odd paisa on CGST. Plain functions, no database, no widgets.
namespace PurchaseFigures {

struct Totals
{
    // VALUE OF GOODS, GST, bill value and the CGST/SGST halves.
    EntryFigures::BillFigures bill;
    // The first discounts: DIS1 % of rate x quantity, line by line.
    qint64 discountPaise = 0;
    // Quantity plus free quantity of every line.
    qint64 quantity = 0;
    // The amount of the last line.
    qint64 lastAmountPaise = 0;
    // The lines with an item as the posting engine takes them.
    QList<TransactionItemDelegate> documentLines;

    // The bill value in fixed two decimals, as the posting takes it.
    QString billTotalText() const;
};

// The line as posted: quantity + free as the quantity (the stock that comes
// in), the free quantity apart, the amount in fixed two decimals.
TransactionItemDelegate documentLine(const TransactionItemDelegate &line);

Totals totals(const QList<TransactionItemDelegate> &lines, bool taxInclusive);

} // namespace PurchaseFigures
