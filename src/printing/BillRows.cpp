/*
 * Turns a bill's stored stock lines into printed rows and paise totals. shapeFor picks a row
 * layout from the kind, format and paper; build walks the lines once, adding each line into the
 * bill's totals and into one row per stock lot, then cells lays each row out in its shape's cell
 * order. lineTaxPaise gives each line's tax in whole paise, and sgstPaise and cgstPaise split a
 * GST figure into two halves.
 */
#include "BillRows.h"

#include "Constants.h"
#include "Money.h"

#include <QHash>

#include <cmath>

namespace BillRows {

Shape shapeFor(const QString &kind, const QString &printFormat, bool rollPaper)
{
    // The checks run in order: retail on roll paper wins over any format, and a named format wins
    // over a return kind, so a return printed as "Modern" gets ModernSimple rows rather than
    // Return rows.
    if (kind == TransactionType::RETAIL_SALE && rollPaper)
        return Shape::Roll;
    if (printFormat == QLatin1String("Modern") || printFormat == QLatin1String("Simple"))
        return Shape::ModernSimple;
    if (printFormat == QLatin1String("TaxInvoice_1"))
        return Shape::TaxInvoice1;
    if (printFormat == QLatin1String("TaxInvoice_2"))
        return Shape::TaxInvoice2;
    if (kind == TransactionType::PURCHASE_RETURN || kind == TransactionType::RETAIL_SALE_RETURN
        || kind == TransactionType::WHOLE_SALE_RETURN)
        return Shape::Return;
    return Shape::Full;
}

qint64 wholeCount(const QString &text)
{
    qint64 value = 0;
    // Text that parseWholeQuantity rejects gives 0; an accepted negative value is returned as its
    // size.
    if (!Money::parseWholeQuantity(text, &value))
        return 0;
    return value < 0 ? -value : value;
}

qint64 lineTaxPaise(qint64 amountPaise, double gstPercent, bool exclusive)
{
    const double amount = double(amountPaise);
    // Exclusive: 10000 paise at 18% gives 1800. Inclusive: 11800 paise at 18% gives 11800 -
    // 11800*100/118 = 1800, the tax already inside the amount.
    const double tax = exclusive ? amount * gstPercent / 100.0 : amount - amount * 100.0 / (100.0 + gstPercent);
    // A GST percent of -100 divides by zero in the inclusive formula; any non-finite result gives
    // no tax rather than reaching llround.
    if (!std::isfinite(tax))
        return 0;
    return std::llround(tax);
}

qint64 sgstPaise(qint64 gstPaise)
{
    // Integer division: 101 paise gives SGST 50 and CGST 51, so the two halves always add back to
    // the GST.
    return gstPaise / 2;
}

qint64 cgstPaise(qint64 gstPaise)
{
    return gstPaise - sgstPaise(gstPaise);
}

namespace {

struct Row
{
    Line line;
    qint64 quantity = 0;
    qint64 free = 0;
    qint64 taxPaise = 0;
    qint64 amountPaise = 0;
};

QString money(const QString &text)
{
    // Blank or all-space text prints as an empty cell instead of going through Money::toStored.
    return text.trimmed().isEmpty() ? QString() : Money::toStored(text);
}

QStringList cells(const Row &row, int n, Shape shape)
{
    const Line &l = row.line;
    const QString number = QString::number(n);
    const QString quantity = QString::number(row.quantity);
    const QString amount = Money::fromPaise(row.amountPaise);
    const QString tax = Money::fromPaise(row.taxPaise);
    switch (shape) {
    case Shape::Roll: return {l.name, quantity, money(l.mrp), money(l.rate), amount};
    case Shape::ModernSimple: return {number, l.name, money(l.mrp), money(l.rate), quantity, amount};
    case Shape::TaxInvoice1: return {number, l.name, quantity, money(l.rate), amount};
    case Shape::TaxInvoice2: return {number, l.name, quantity, money(l.rate), tax, amount};
    case Shape::Return:
        return {number, l.name, l.unit, l.hsn, money(l.mrp), money(l.rate), quantity, tax, amount};
    case Shape::Full:
        break;
    }
    // Only the Full shape prints free goods and a discount; a blank discount prints as "0.0", and
    // the twelfth cell is left empty.
    const QString discount = l.discount.trimmed().isEmpty() ? QStringLiteral("0.0") : l.discount;
    return {number,   l.name, l.unit, l.hsn, money(l.mrp), money(l.rate), quantity, QString::number(row.free),
            discount, tax,    amount, QString()};
}

} // namespace

Figures build(const QList<Line> &lines, Shape shape, bool exclusive)
{
    Figures figures;
    QList<Row> rows;
    QHash<qint64, int> rowOfLot;
    // A return slip counts every piece that went back, free ones included;
    // a bill counts the pieces charged for.
    const bool wholeCount = shape == Shape::Return;
    for (const Line &line : lines) {
        // A line of count 12 with 2 free prints 10 on a bill and 12 on a return; qMax keeps a line
        // with more free goods than its count at 0 rather than below.
        const qint64 quantity = wholeCount ? line.count : qMax<qint64>(0, line.count - line.free);
        // OfBill takes the bill's `exclusive`; Inclusive always gives false and Exclusive always
        // true.
        const bool lineExclusive = line.tax == Line::Tax::OfBill ? exclusive : line.tax == Line::Tax::Exclusive;
        const qint64 tax = lineTaxPaise(line.amountPaise, line.gstPercent, lineExclusive);
        figures.quantity += quantity;
        figures.taxPaise += tax;
        // Only an exclusive line adds its tax to the total, since an inclusive amount already
        // holds it.
        figures.totalPaise += line.amountPaise + (lineExclusive ? tax : 0);
        // The MRP total uses the printed quantity, so free goods add MRP on a return but not on a
        // bill.
        figures.mrpPaise += Money::parsePaise(line.mrp) * quantity;

        // rowOfLot maps a stockId to its index in rows; a lot seen for the first time gets a new
        // empty row at the end.
        const auto found = rowOfLot.constFind(line.stockId);
        if (found == rowOfLot.constEnd()) {
            rowOfLot.insert(line.stockId, rows.size());
            rows.append(Row());
        }
        Row &row = rows[rowOfLot.value(line.stockId)];
        // Texts follow the later line of a lot; the figures add up.
        row.line = line;
        row.quantity += quantity;
        row.free += line.free;
        row.taxPaise += tax;
        row.amountPaise += line.amountPaise;
    }
    for (int i = 0; i < rows.size(); ++i)
        figures.rows << cells(rows.at(i), i + 1, shape);
    return figures;
}

} // namespace BillRows
