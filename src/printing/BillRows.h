#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// The figures of a printed bill from its stored stock lines, kept in paise
// so that the printed rows add up to the printed totals and the grand total
// equals the bill's stored amount.
namespace BillRows {

// Cell orders of a bill row (n is the running number from 1):
//   Roll:         name, qty, MRP, rate, amount
//   ModernSimple: n, name, MRP, rate, qty, amount
//   TaxInvoice1:  n, name, qty, rate, amount
//   TaxInvoice2:  n, name, qty, rate, tax, amount
//   Return:       n, name, unit, HSN, MRP, rate, qty, tax, amount
//   Full:         n, name, unit, HSN, MRP, rate, qty, free, discount, tax, amount, ""
enum class Shape { Roll, ModernSimple, TaxInvoice1, TaxInvoice2, Return, Full };

// The row shape of a kind printed in a format ("RetailSale" on roll paper
// always prints roll rows).
Shape shapeFor(const QString &kind, const QString &printFormat, bool rollPaper);

// One stored stock line as the bill prints it.
struct Line
{
    qint64 stockId = -1;
    QString name;
    QString unit;
    QString hsn;
    QString mrp;
    QString rate;
    // |STOCK_COUNT|, free goods included, and FREE_DISCOUNT; whole numbers.
    qint64 count = 0;
    qint64 free = 0;
    QString discount;
    // |AMOUNT|: the line's amount after its discounts, before tax.
    qint64 amountPaise = 0;
    double gstPercent = 0;
    // How the line's tax is taken: as the bill says, or the line's own way
    // (a purchase return gives each lot back as it was bought).
    enum class Tax { OfBill, Inclusive, Exclusive };
    Tax tax = Tax::OfBill;
};

// Reads a stored quantity: a whole number without sign; any other text 0.
qint64 wholeCount(const QString &text);

// The tax of a line amount: exclusive, GST % of the amount; inclusive, the
// tax contained in it. Rounded to the paisa, half away from zero.
qint64 lineTaxPaise(qint64 amountPaise, double gstPercent, bool exclusive);
// SGST is half the GST rounded down, CGST the rest (the odd paisa).
qint64 sgstPaise(qint64 gstPaise);
qint64 cgstPaise(qint64 gstPaise);

struct Figures
{
    QList<QStringList> rows;
    qint64 quantity = 0;
    qint64 mrpPaise = 0;
    qint64 taxPaise = 0;
    // Amounts, plus the tax on an exclusive bill.
    qint64 totalPaise = 0;
};

// One row per stock lot, in the order the lots first appear: lines of one
// lot add their quantity, free goods, tax and amount into one row. A line
// whose tax is its own ignores `exclusive`. On a bill the printed quantity
// is the count less the free goods, which carry no amount and no tax; on a
// return (Shape::Return) it is the whole count taken back, free goods
// included. The MRP total is MRP x printed quantity.
Figures build(const QList<Line> &lines, Shape shape, bool exclusive);

} // namespace BillRows
