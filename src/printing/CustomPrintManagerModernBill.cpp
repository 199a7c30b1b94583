// The "Modern" and "Simple" A4 bills of purchases and sales: one drawing
// routine, Simple adding a page frame, a divider, a lighter title and a
// "BILL TO" band across the page.
#include "CustomPrintManager.h"

#include "Money.h"
#include "PrintParts.h"
#include "PrintText.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>

namespace {

// Pen colour for the badge box and, from the badge onward, for the bands and footer lines.
const QColor INK(QStringLiteral("#231F20"));
const QColor BAND(QStringLiteral("#E8E8E8"));

// The band is filled first so that its outline, drawn with the current pen and brush, stays
// visible on top of the fill.
void drawBand(QPainter *painter, const QRectF &band)
{
    painter->fillRect(band, BAND);
    painter->drawRect(band);
}

} // namespace

// Returns false when the painter cannot begin on the printer; otherwise it returns whatever ending
// the painter reports. With simple set, it adds the page frame and the middle divider, uses the
// lighter heading font, and draws the full-width "BILL TO" band.
bool CustomPrintManager::drawModernBill(const PrintJob &job, QPrinter *printer, bool simple)
{
    QPainter painter;
    if (!painter.begin(printer))
        return false;
    // Every length below is in design units and is multiplied by s to get device pixels.
    const double s = job.scale;
    const int W = printer->width();
    const int H = printer->height();
    const int c = W / 2;
    // When set, the footer gets a discount-percent line and is 100 units taller.
    const bool discountSwitch = PrintParts::discountPercentShown(job.kind);
    const QFont titleFont = PrintText::font(12, true);
    const QFont badgeFont = PrintText::font(10, false);
    const QFont labelFont = PrintText::font(8, true);
    const QFont valueFont = PrintText::font(8, false);
    const QString badge = tr("ORIGINAL FOR RECIPIENT");
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen());

    if (simple)
        painter.drawRect(QRectF(0, 0, W, H));
    // b is the width of each half column, with a 120-unit gutter. For example, W = 4960 and s = 1
    // give b = 2420, L starting at 40 and R starting at 2500.
    const int b = int((W - 120 * s) * 0.5);
    const QRect L(int(c - b - 20 * s), 0, b, int(650 * s));
    const QRect R(int(c + 20 * s), 0, b, int(650 * s));
    if (simple)
        painter.drawLine(c, L.top(), c, L.top() + L.height());

    // The business: logo, name, contact and e-mail.
    const int y0 = int(L.top() + 150 * s);
    drawCompanyLogo(job, int(L.left() + 20 * s), int(y0 - 50 * s), &painter);
    // The business texts start right of the logo when the logo file exists. For example, with b =
    // 2420 and s = 1, they start at 803 with a logo and at 102 without one.
    const int xT = companyLogoExists() ? int(b / 6 + 400 * s) : int(b / 8 - 200 * s);
    // In Simple the texts may run up to the divider at c; in Modern they stop at the left column's
    // edge. Both keep a 20-unit margin.
    const int businessRight = (simple ? c : L.left() + L.width()) - int(20 * s);
    painter.setFont(labelFont);
    PrintText::drawFittedAt(&painter, xT, y0, job.issuerLines.value(0), businessRight);
    const int y1 = int(150 * s + y0);
    PrintText::drawLabelValue(&painter, labelFont, valueFont, xT, y1, tr("CONTACT NO :"), int(500 * s + xT),
                              job.issuerLines.value(4), businessRight);
    PrintText::drawLabelValue(&painter, labelFont, valueFont, xT, int(150 * s + y1), tr("EMAIL :"), int(400 * s + xT),
                              job.issuerLines.value(5), businessRight);

    // Title and badge; they move left as far as they must to end on the page.
    const QFont headingFont = simple ? badgeFont : titleFont;
    const QString heading = tr("BILL OF SUPPLY");
    const qreal w1 = QFontMetricsF(headingFont, printer).horizontalAdvance(heading);
    const qreal w2 = QFontMetricsF(badgeFont, printer).horizontalAdvance(badge);
    const qreal badgeGap = (simple ? 100 : 50) * s;
    const int yb = int(R.top() + 150 * s);
    // The heading starts 50 units into the right column, pulled left so that heading, gap and
    // badge box end 20 units before the page edge, but never left of R. For example, W = 4960, s =
    // 1, w1 = 900, w2 = 1400 and a gap of 50 give min(2550, 2490) = 2490, then max(2500, 2490) =
    // 2500.
    const int xr = qMax(R.left(), qMin(int(R.left() + 50 * s), int(W - 20 * s - w1 - badgeGap - w2 - 100 * s)));
    painter.setFont(headingFont);
    painter.drawText(QPointF(xr, yb), heading);
    painter.setPen(QPen(INK));
    // The badge box has 50 units of padding on each side of the badge text and reaches 125 units
    // above the baseline and 50 below it.
    painter.drawRect(QRectF(xr + w1 + badgeGap, yb - 125 * s, w2 + 100 * s, 175 * s));
    painter.setFont(badgeFont);
    painter.drawText(QPointF(int(xr + w1 + badgeGap + 50 * s), yb), badge);

    // The bill's number, date and time.
    const QStringList labels = {tr("Invoice No : "), tr("DATE :"), tr("TIME :")};
    // The invoice number is the fourth recipient line.
    const QStringList values = {job.recipientLines.value(3), job.billDate, job.billTime};
    int yRow = yb;
    for (int i = 0; i < labels.size(); ++i) {
        // Each row sits 150 units below the previous one, the first row 150 units below the
        // heading.
        yRow = int(150 * s + yRow);
        PrintText::drawLabelValue(&painter, labelFont, valueFont, xr, yRow, labels[i], int(R.left() + b / 3),
                                  values[i], int(W - 20 * s));
    }

    // Whom the bill is for.
    const int xb = int(L.left() + 50 * s);
    const int yBillTo = int(150 * s + yRow);
    // The Modern band's width is measured from the badge text set in the label font, not from the
    // "BILL TO" text.
    const qreal wo = QFontMetricsF(labelFont, printer).horizontalAdvance(badge);
    if (simple)
        drawBand(&painter, QRectF(50 * s, yBillTo - 115 * s, W - 120 * s, 175 * s));
    else
        drawBand(&painter, QRectF(xb, yBillTo - 115 * s, wo + 100 * s, 175 * s));
    painter.setFont(labelFont);
    painter.drawText(QPointF(simple ? xb : int(xb + 50 * s), yBillTo), simple ? tr("BILL TO") : tr("BILL TO  "));
    const int yName = int(150 * s + yBillTo);
    PrintText::drawFittedAt(&painter, xb, yName, job.recipientLines.value(0), int(W - 50 * s));
    const int yAddress = int(150 * s + yName);
    painter.setFont(valueFont);
    PrintText::drawFittedAt(&painter, xb, yAddress, job.recipientLines.value(1), int(W - 50 * s));

    // Items.
    int y = int(250 * s + yAddress);
    // The item column takes half the table, the serial-number column 4%, and the four figure
    // columns share the rest equally. For example, Wt = 4860 gives item 2430, SN 194 and u = 559.
    const int Wt = int(W - 100 * s);
    const int item = int(Wt * 0.5);
    const int sn = int(Wt * 0.04);
    const int u = (Wt - sn - item) / 4;
    // drawItemGrid may start new pages; it leaves y at the bottom of the last page's grid and
    // returns that same value.
    y = drawItemGrid(job, discountSwitch, printer, &painter, y, H - y, 0,
                     {tr("SN"), tr("ITEM"), tr("MRP"), tr("RATE"), tr("QTY"), tr("AMT")}, {sn, item, u, u, u, u});

    // The footer, on a page of its own when it does not fit below the grid.
    const QStringList terms = PrintParts::termsOf(job.kind);
    // This is the same footer height footerReserve gives a sale or purchase, with the term count
    // clamped to 2 through 5. For example, four terms with the discount line give 1300 + 800 / 3 =
    // 1566.
    const int h = (discountSwitch ? 1300 : 1200) + ((qBound(2, int(terms.size()), 5) - 2) * 400) / 3;
    // A footer that would cross the page bottom goes to the top of a fresh page instead.
    if (y + h * s > H) {
        printer->newPage();
        y = 0;
    }
    const QRectF F(50 * s, y, W - 100 * s, h * s);
    const int left = int(F.left());
    const int right = int(F.right());
    const int bottom = int(F.bottom());
    painter.setPen(QPen(INK));

    const QList<QPair<QString, QString>> taxLines = {
        {tr("@Cgst :"), job.cgstTotal}, {tr("@Sgst :"), job.sgstTotal}, {tr("@Gst  :"), job.taxTotal}};
    int yLine = int(F.top());
    for (const auto &line : taxLines) {
        yLine = int(100 * s + yLine);
        PrintText::drawLabelValue(&painter, labelFont, labelFont, int(right - 800 * s), yLine, line.first,
                                  int(right - 600 * s), line.second, right);
    }
    // The discount is the MRP total less the bill total, worked out in paise so that no rounding
    // enters.
    const qint64 discountPaise = PrintParts::paiseOf(job.mrpTotal) - PrintParts::paiseOf(job.total);
    yLine = int(100 * s + yLine);
    PrintText::drawLabelValue(&painter, labelFont, labelFont, int(right - 800 * s), yLine, tr("Discount : "),
                              int(right - 350 * s), Money::fromPaise(discountPaise), right);
    if (discountSwitch) {
        const qint64 mrpPaise = PrintParts::paiseOf(job.mrpTotal);
        // A zero MRP total gives 0% rather than dividing by zero. For example, a discount of 15000
        // paise on an MRP total of 100000 paise prints 15.00.
        const double percent = mrpPaise != 0 ? double(discountPaise) * 100.0 / double(mrpPaise) : 0.0;
        yLine = int(100 * s + yLine);
        PrintText::drawLabelValue(&painter, labelFont, labelFont, int(right - 800 * s), yLine,
                                  simple ? tr("Disc% : ") : tr("Discount % : "),
                                  int(right - (simple ? 500 : 350) * s), QString::number(percent, 'f', 2), right);
    }

    // The total in words on its band.
    const int yBand = int(100 * s + yLine);
    // The band is 250 units tall; the words' baseline sits 150 units below its top.
    drawBand(&painter, QRectF(F.left(), yBand, F.width(), 250 * s));
    const int yWords = int(150 * s + yBand);
    painter.setFont(labelFont);
    painter.drawText(QPointF(int(left + 50 * s), yWords), tr("Amount (in words) :"));
    PrintText::drawFittedAt(&painter, wordsX(&painter, int(left + 50 * s), int(left + 850 * s)), yWords,
                            PrintParts::totalInWords(job.total), int(right - 50 * s));

    // Terms, kept clear of the QR code and the signature.
    const bool qr = qrCodeExists();
    // Terms stop 1600 units short of the right edge when a QR code is printed, and 900 units short
    // otherwise, leaving the signature clear.
    const int termsRight = int(right - (qr ? 1600 : 900) * s);
    const int yTerms = int(250 * s + yWords);
    drawBillTerms(job, &painter, int(left + 50 * s), yTerms, terms, termsRight);

    // Signature, whatever the terms.
    const int minTop = int(yBand + 260 * s);
    if (qr)
        drawQrBlock(job, &painter, int(right - 1450 * s), int(bottom - 440 * s), int(right - 1580 * s),
                    int(bottom - 50 * s), minTop);
    drawBillSignature(job, &painter, right, bottom, minTop);
    // The result reports whether the painter ended without error.
    return painter.end();
}
