#pragma once

#include "TransactionItemDelegate.h"

#include <QList>
#include <QString>
#include <QtGlobal>

// The figures of a purchase return from its grid lines, in paise. Each line
// is returned the way its lot was bought (its taxType): a line bought
// tax-inclusive has the tax inside its amount, any other line has the GST
// added on top, so the supplier is debited what he was credited for the
// goods. The tax is taken on each line's amount after both discounts and
// rounded per line; VALUE OF GOODS + GST = the return's total, CGST + SGST
// = GST with the odd paisa on CGST. Plain functions.
namespace PurchaseReturnFigures {

struct Totals
{
    qint64 goodsPaise = 0;
    qint64 taxPaise = 0;
    qint64 totalPaise = 0;
    qint64 cgstPaise = 0;
    qint64 sgstPaise = 0;
    // The first discounts: DIS1 % of rate x quantity, line by line.
    qint64 discountPaise = 0;
    // The lines with an item as the posting takes them, one per lot: the
    // rows of a lot add their quantity (free goods included), free quantity
    // and amount into the first row of that lot.
    QList<TransactionItemDelegate> documentLines;

    QString totalText() const;
};

// True when the line's lot was bought tax-inclusive.
bool isInclusive(const TransactionItemDelegate &line);

Totals totals(const QList<TransactionItemDelegate> &lines);

} // namespace PurchaseReturnFigures
