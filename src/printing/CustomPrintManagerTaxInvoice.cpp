// The A4 tax invoice of purchases and sales, "TaxInvoice_1" and
// "TaxInvoice_2" (the second with a tax column), with its strip of tax
// figures under the items.
#include "CustomPrintManager.h"

#include "Money.h"
#include "PrintParts.h"
#include "PrintText.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>

namespace {

// INK is the pen for frames, texts and rules; BAND fills the caption cells of the tax strip.
const QColor INK(QStringLiteral("#231F20"));
const QColor BAND(QStringLiteral("#E8E8E8"));

// Where the two rules of the signature block run, from and to (1/600 inch
// below the footer's top), for 2 to 5 terms lines.
QPair<int, int> ruleSpan(int termLines)
{
    // The default case is reached only with 2 lines, because the caller draws the block only for 2
    // to 5 terms lines. For example, 4 lines run the rules from 270 to 910 times the scale below
    // the footer's top.
    switch (termLines) {
    case 3: return {260, 800};
    case 4: return {270, 910};
    case 5: return {260, 1030};
    default: return {270, 700};
    }
}

} // namespace

// Returns false only if the painter cannot begin on the printer; otherwise it returns the result
// of ending the painter. The page is drawn from the top down: title, boxes, item grid, then the
// tax strip and footer, which may go to a new page.
bool CustomPrintManager::drawTaxInvoice(const PrintJob &job, QPrinter *printer)
{
    QPainter painter;
    if (!painter.begin(printer))
        return false;
    // Every layout constant below is multiplied by s before use.
    const double s = job.scale;
    const int W = printer->width();
    const int H = printer->height();
    // c is where the business box ends and the bill box begins.
    const int c = W / 2;
    // Only the "TaxInvoice_2" format adds the TAX column; every other format gets the layout
    // without it.
    const bool taxColumn = sheetFormat(job.printFormat) == QLatin1String("TaxInvoice_2");
    const QFont titleFont = PrintText::font(12, true);
    const QFont captionFont = PrintText::font(10, false);
    const QFont labelFont = PrintText::font(8, true);
    const QFont valueFont = PrintText::font(8, false);
    const QPen ink(INK);
    painter.setPen(ink);
    painter.setBrush(Qt::NoBrush);

    // Title and badge. The badge's frame reaches 125 units above the
    // title's baseline, so the baseline sits low enough for both to start
    // on the page.
    const QFontMetricsF titleMetrics(titleFont, printer);
    // The 0.999 rounds the ascent up. For example, with s at 1 and an ascent of 140.2, the larger
    // of 125 and 141 is 141.
    const int yTitle = qMax(int(125 * s), int(titleMetrics.ascent() + 0.999));
    const QString title = tr("TAX INVOICE :");
    painter.setFont(titleFont);
    painter.drawText(QPointF(int(40 * s), yTitle), title);
    const qreal wt = titleMetrics.horizontalAdvance(title);
    const QString badge = tr("ORIGINAL FOR RECIPIENT");
    const qreal wo = QFontMetricsF(captionFont, printer).horizontalAdvance(badge);
    // The frame starts 100 scaled units past the title's end and is 100 wider than the badge text,
    // leaving 50 on each side of the text at wt + 150. It runs from 125 above the baseline to 50
    // below it.
    painter.drawRect(QRectF(wt + 100 * s, yTitle - 125 * s, wo + 100 * s, 175 * s));
    painter.setFont(captionFont);
    painter.drawText(QPointF(int(wt + 150 * s), yTitle), badge);

    // The business and bill boxes, touching at the page's centre.
    const int b = int((W - 120 * s) * 0.5);
    const int top = int(100 * s + yTitle);
    const QRect L(c - b, top, b, int(600 * s));
    const QRect R(c, top, b, int(600 * s));
    // The white fill is reset to no brush right after, so later rectangles are drawn as frames
    // only.
    painter.setBrush(Qt::white);
    painter.drawRect(L);
    painter.drawRect(R);
    painter.setBrush(Qt::NoBrush);

    const bool logo = companyLogoExists();
    if (logo)
        drawCompanyLogo(job, int(L.left() + 20 * s), int(50 * s + int(L.top() + 50 * s)), &painter);
    // Text starts further right when a logo takes the box's left part. For example, b 2420 with s
    // at 1 gives 553 with a logo and 272 without.
    const int xT = logo ? int(b / 6 + 150 * s) : int(b / 10 + 30 * s);
    const int businessRight = L.left() + L.width() - int(30 * s);
    const int yCentre = int(L.top() + L.height() / 2.0);
    painter.setFont(titleFont);
    // The first issuer line is drawn on the box's vertical centre and kept left of businessRight;
    // a missing line gives an empty string through value().
    PrintText::drawFittedAt(&painter, xT, yCentre, job.issuerLines.value(0), businessRight);
    // The mobile line comes 100 units lower, or as much lower as the two
    // fonts need not to touch.
    const QFontMetricsF captionMetrics(captionFont, printer);
    const int yMobile = yCentre + qMax(int(100 * s), int(titleMetrics.descent() + captionMetrics.ascent() + 10 * s));
    // The fifth issuer line is the mobile value, which starts 500 scaled units right of the
    // label's start.
    PrintText::drawLabelValue(&painter, captionFont, valueFont, xT, yMobile, tr("MOBILE NO :"), int(500 * s + xT),
                              job.issuerLines.value(4), businessRight);

    const int xR = int(R.left() + 150 * s);
    const int y1 = int(R.top() + 250 * s);
    // half splits the bill box into the Invoice No. column and the Invoice Date column.
    const int half = int(R.width() * 0.5);
    const int billRight = R.left() + R.width() - int(30 * s);
    painter.setFont(captionFont);
    painter.drawText(QPointF(xR, y1), tr("Invoice No."));
    painter.drawText(QPointF(int(xR + half - 100 * s), y1), tr("Invoice Date"));
    painter.setFont(valueFont);
    // The invoice number is the fourth recipient line, kept 150 units short of where the date
    // column starts.
    PrintText::drawAt(&painter, xR, int(150 * s + y1), job.recipientLines.value(3), int(xR + half - 150 * s));
    PrintText::drawAt(&painter, xR + half, int(150 * s + y1), job.billDate, billRight);

    // Whom the bill is for; the state is not printed.
    const QRect billTo(L.left(), R.top() + R.height(), int(W - 120 * s), int(500 * s));
    painter.setBrush(Qt::white);
    painter.drawRect(billTo);
    painter.setBrush(Qt::NoBrush);
    const int xB = int(billTo.left() + 50 * s);
    const int billToRight = billTo.left() + billTo.width() - int(50 * s);
    // The label, name and address baselines follow 150 scaled units apart.
    const int yB = int(150 * s + billTo.top());
    painter.setFont(labelFont);
    painter.drawText(QPointF(xB, yB), tr("BILL TO"));
    const int yN = int(150 * s + yB);
    painter.setFont(titleFont);
    PrintText::drawFittedAt(&painter, xB, yN, job.recipientLines.value(0), billToRight);
    const int yA = int(150 * s + yN);
    const QString addressLabel = tr("Address : ");
    painter.setFont(valueFont);
    painter.drawText(QPointF(xB, yA), addressLabel);
    const qreal labelWidth = QFontMetricsF(valueFont, printer).horizontalAdvance(addressLabel);
    // The measured label width puts the address straight after "Address : ".
    PrintText::drawAt(&painter, int(50 * s + billTo.left() + labelWidth), yA, job.recipientLines.value(1), billToRight);

    // Items.
    int y = int(billTo.top() + billTo.height() + 15 * s);
    const int Wt = int(W - 100 * s);
    const int serial = int(Wt * 0.1);
    const int items = int(Wt * 0.3);
    // The serial column takes 10 percent, the items column 30 percent, and the rest is split
    // evenly among the other columns. For example, Wt 4860 gives serial 486 and items 1458, with u
    // 972 for three columns or 729 for four.
    const int u = (Wt - serial - items) / (taxColumn ? 4 : 3);
    QStringList headers = {tr("S.NO."), tr("ITEMS"), tr("QTY"), tr("RATE")};
    QVector<int> widths = {serial, items, u, u};
    if (taxColumn) {
        headers << tr("TAX");
        widths << u;
    }
    headers << tr("AMOUNT");
    widths << u;
    // The grid is given the height left on the page, and the y it returns is where the strip is
    // placed below.
    y = drawItemGrid(job, false, printer, &painter, y, H - y, 0, headers, widths);

    // The strip and the footer go to a page of their own when they do not
    // fit below the grid.
    const QStringList terms = PrintParts::termsOf(job.kind);
    const int termLines = int(terms.size());
    const int h = taxInvoiceFooterHeight(termLines);
    // The strip and the footer need TAX_STRIP_ROOM plus the footer height, both scaled. If they
    // would pass the page's bottom, a new page starts and y restarts at 0.
    if (y + (TAX_STRIP_ROOM + h) * s > H) {
        printer->newPage();
        y = 0;
    }

    // The tax figures, from the bill's totals in paise: taxable value + GST
    // is the total, CGST + SGST the GST.
    const QRectF T(50 * s, y + 100 * s, W - 100 * s, 350 * s);
    painter.setPen(ink);
    painter.drawRect(T);
    const int tw = int(T.width());
    const int stripTop = int(T.top());
    QVector<int> cellX = {int(T.left())};
    // The first four cells take 15, 22, 22 and 22 percent of the width, and the last cell runs to
    // the right edge. For example, tw 4860 from 50 puts the edges at 50, 779, 1848, 2917, 3986 and
    // 4910. cellX ends with six entries, so cellX[i + 1] exists for each of the five cells.
    for (double share : {0.15, 0.22, 0.22, 0.22})
        cellX << cellX.last() + int(tw * share);
    cellX << int(T.right());
    const qint64 totalPaise = PrintParts::paiseOf(job.total);
    const qint64 taxPaise = PrintParts::paiseOf(job.taxTotal);
    const QStringList captions = {tr("TOTAL DISCOUNT"), tr("TAXABLE VALUE"), tr("CGST"), tr("SGST"),
                                  tr("TOTAL TAX AMOUNT")};
    // The figures are worked in whole paise: the discount is the MRP total less the total, and the
    // taxable value is the total less the tax. For example, a total of 1180.00 with tax of 180.00
    // gives 118000 − 18000 = 100000 paise. The last figure is printed as the job gives it.
    const QStringList figures = {Money::fromPaise(PrintParts::paiseOf(job.mrpTotal) - totalPaise),
                                 Money::fromPaise(totalPaise - taxPaise),
                                 Money::fromPaise(PrintParts::paiseOf(job.cgstTotal)),
                                 Money::fromPaise(PrintParts::paiseOf(job.sgstTotal)), job.taxTotal};
    const double pad = 10 * s;
    for (int i = 0; i < captions.size(); ++i) {
        const QRect head(cellX[i], stripTop, cellX[i + 1] - cellX[i], int(200 * s));
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(BAND);
        painter.drawRect(head);
        painter.setBrush(Qt::NoBrush);
        painter.setFont(labelFont);
        // Each caption wraps inside its cell, less the padding on both sides.
        PrintText::drawInRect(&painter, QRectF(head).adjusted(pad, 0, -pad, 0),
                              Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap, captions[i]);
        painter.setFont(valueFont);
        // The value row sits directly under its caption cell, with the same padding.
        const QRectF value(head.left() + pad, head.top() + head.height(), head.width() - 2 * pad, int(150 * s));
        PrintText::drawInRect(&painter, value, Qt::AlignHCenter | Qt::AlignVCenter, figures[i]);
    }
    painter.setPen(ink);
    // The dividers run the full strip height, so they also separate the value row, which has no
    // frame of its own.
    for (int i = 1; i < captions.size(); ++i)
        painter.drawLine(cellX[i], stripTop, cellX[i], int(350 * s + T.top()));

    // The footer box: total in words, terms, signature.
    const int yFooter = int(500 * s + stripTop);
    // The footer uses the same height h that was checked against the page's room above.
    const QRectF F(50 * s, yFooter, W - 100 * s, h * s);
    painter.setBrush(Qt::white);
    painter.drawRect(F);
    painter.setBrush(Qt::NoBrush);
    const int left = int(F.left());
    const int right = int(F.right());
    const int footerTop = int(F.top());
    const int bottom = int(F.bottom());
    const int yWordsLabel = int(100 * s + yFooter);
    const int yWords = int(100 * s + yWordsLabel);
    painter.setFont(labelFont);
    painter.drawText(QPointF(int(left + 50 * s), yWordsLabel), tr("Amount (in words) :"));
    PrintText::drawFittedAt(&painter, int(left + 50 * s), yWords, PrintParts::totalInWords(job.total),
                            int(right - 50 * s));
    // The rule sits 60 scaled units below the baseline of the words, and the terms start 100 below
    // the rule.
    const int yRule = int(60 * s + yWords);
    painter.drawLine(left, yRule, right, yRule);

    const bool signatureBlock = termLines >= 2 && termLines <= 5;
    // With the signature block, the terms stop 1670 short of the right edge to leave room for it;
    // without it they run to within 50 of the edge.
    const int termsRight = int(right - (signatureBlock ? 1670 : 50) * s);
    const int yTerms = int(100 * s + yRule);
    drawBillTerms(job, &painter, int(left + 50 * s), yTerms, terms, termsRight);

    if (signatureBlock) {
        const QPair<int, int> span = ruleSpan(termLines);
        // Two vertical rules divide the signature block, with their vertical extent taken from
        // ruleSpan for the number of terms lines.
        for (int x : {int(right - 900 * s), int(right - 1650 * s)})
            painter.drawLine(x, int(footerTop + span.first * s), x, int(footerTop + span.second * s));
        // minTop keeps the QR block and the signature from rising above 20 scaled units below the
        // words rule.
        const int minTop = int(yRule + 20 * s);
        if (qrCodeExists())
            drawQrBlock(job, &painter, int(right - 1450 * s), int(bottom - 430 * s), int(right - 1580 * s),
                        int(bottom - 40 * s), minTop);
        drawBillSignature(job, &painter, right, bottom, minTop);
    }
    return painter.end();
}
