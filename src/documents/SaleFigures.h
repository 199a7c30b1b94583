#pragma once

#include "EntryFigures.h"
#include "TransactionItemDelegate.h"

#include <QList>
#include <QString>
#include <QtGlobal>

// The figures of a sale bill from its grid lines, in paise: what the sale
// screen shows in its figures panel and the texts it hands to the posting
// engine. Plain functions, no database and no widgets.
namespace SaleFigures {

struct Totals
{
    // VALUE OF GOODS, GST (the output tax of the lines), bill value and the
    // CGST/SGST halves of that GST.
    EntryFigures::BillFigures bill;
    // The first discounts: DIS1 % of rate x quantity, line by line.
    qint64 discountPaise = 0;
    // MRP x quantity.
    qint64 mrpValuePaise = 0;
    // Quantity plus free quantity.
    qint64 saleQuantity = 0;
    // The tax of the same quantities at the lots' purchase rates, each lot
    // inclusive or exclusive as it was bought.
    qint64 inputTaxPaise = 0;
    // Output tax less input tax: what the bill posts on the GST ledger.
    qint64 netTaxPaise = 0;
    // The amount of the last line.
    qint64 lastAmountPaise = 0;
    // The lines with an item, as the posting engine takes them: quantity
    // plus free as the quantity, the free quantity apart.
    QList<TransactionItemDelegate> documentLines;

    // The four texts the posting takes, in fixed two decimals; CGST and
    // SGST are the halves of the net tax (the odd paisa on CGST).
    QString billTotalText() const;
    QString netTaxText() const;
    QString cgstText() const;
    QString sgstText() const;
};

// The tax of the line's quantity at its purchase rate: inclusive when its
// lot was bought inclusive (taxType "INCLUSIVE"), else exclusive.
qint64 inputTaxPaise(const TransactionItemDelegate &line);

// The line as the posting engine takes it.
TransactionItemDelegate documentLine(const TransactionItemDelegate &line);

Totals totals(const QList<TransactionItemDelegate> &lines, bool taxInclusive);

} // namespace SaleFigures
