// The "Default" A4 bill of every trading kind.
#include "CustomPrintManager.h"

#include "Constants.h"
#include "Money.h"
#include "PrintParts.h"
#include "PrintText.h"
#include "SettingsAccess.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>

namespace {

QString titleOf(const QString &kind)
{
    // Only the three return kinds get their own title; every other kind, a purchase return
    // excepted, prints "Invoice".
    if (kind == TransactionType::PURCHASE_RETURN)
        return QStringLiteral("Purchase Return Invoice");
    if (kind == TransactionType::RETAIL_SALE_RETURN)
        return QStringLiteral("Retail Sale Return Invoice");
    if (kind == TransactionType::WHOLE_SALE_RETURN)
        return QStringLiteral("Wholesale Return Invoice");
    return QStringLiteral("Invoice");
}

} // namespace

// Draws from top to bottom on one painter: the centred title, the two party boxes, the item grid,
// then the footer box with tax and discount lines, the amount in words, the terms and, for some
// kinds, the signature and QR columns. A failed begin returns false before anything is drawn;
// otherwise the result is that of ending the painter.
bool CustomPrintManager::drawDefaultBill(const PrintJob &job, QPrinter *printer)
{
    QPainter painter;
    if (!painter.begin(printer))
        return false;
    // Every length below is in 1/600 inch multiplied by the job's scale, so at scale 1 and 600
    // dpi, 100 is one sixth of an inch.
    const double s = job.scale;
    const int W = printer->width();
    const int H = printer->height();
    const int c = W / 2;
    const bool returns = isReturnKind(job.kind);
    // The discount percentage line is shown only for a retail sale, and only when the stored
    // setting reads exactly "TRUE".
    const bool discountSwitch = job.kind == TransactionType::RETAIL_SALE
                                && getSetting(SettingKey::SHOW_DISCOUNT_PERCENTAGE, SettingKey::SETTINGS).toString()
                                       == QLatin1String("TRUE");
    const QFont titleFont = PrintText::font(12, true);
    const QFont labelFont = PrintText::font(8, true);
    const QFont valueFont = PrintText::font(8, false);
    painter.setPen(QPen(QColor(QStringLiteral("#231F20"))));

    // Title.
    const int yTitle = int(100 * s);
    painter.setFont(titleFont);
    const QString title = titleOf(job.kind);
    painter.drawText(QPointF(c - QFontMetricsF(titleFont, printer).horizontalAdvance(title) / 2, yTitle), title);

    // The two party boxes.
    const int b = int((W - 3 * 40 * s) * 0.5);
    const int top = int(100 * s + yTitle);
    const int boxHeight = int(1200 * s);
    const QRect leftBox(int(c - b - 20 * s), top, b, boxHeight);
    const QRect rightBox(int(c + 20 * s), top, b, boxHeight);
    painter.setBrush(Qt::white);
    painter.drawRect(leftBox);
    painter.drawRect(rightBox);
    painter.setBrush(Qt::NoBrush);
    int yHeader = int(top + 150 * s);
    drawHeaderBlock(job, yHeader, &painter, b, int(leftBox.left() + 20 * s), job.issuerLines);

    const QStringList labels = {tr("INVOICE NO. :"), tr("DATE :"),    tr("TIME :"),
                                tr("BILL TO :"),     tr("ADDRESS :"), tr("STATE :")};
    // The recipient lines are indexed as buildRecipientLines orders them: 3 is the entry number, 0
    // the name, 1 the address, 2 the state. A missing line prints empty, because QList::value
    // returns an empty string.
    const QStringList values = {job.recipientLines.value(3), job.billDate, job.billTime, job.recipientLines.value(0),
                                job.recipientLines.value(1), job.recipientLines.value(2)};
    int yRow = int(top + 150 * s);
    const int valueRight = rightBox.right() - int(20 * s);
    // The six rows stand 150 apart, the first 150 below the box top, so the last sits at top +
    // 900, inside the 1200-high box.
    for (int i = 0; i < labels.size(); ++i) {
        if (i > 0)
            yRow += int(150 * s);
        PrintText::drawLabelValue(&painter, labelFont, valueFont, int(rightBox.left() + 20 * s), yRow, labels[i],
                                  b + b / 3, values[i], valueRight);
    }

    // Item grid.
    int y = int(450 * s + yRow);
    const int Wt = int(W - 100 * s);
    // The serial number takes 4% and the description 30% of the width inside the 50 margins. The
    // rest is split evenly, and the remainder of the integer division stays unused. For example,
    // with Wt = 4700 on a sale: gst = 470, u = (4700 - 188 - 1410 - 470) / 8 = 329.
    const int sn = int(Wt * 0.04);
    const int description = int(Wt * 0.30);
    QStringList headers;
    QVector<int> widths;
    // Return bills have no FREE or DISC% columns, so they use six equal columns instead of eight,
    // and a 9% GST column.
    if (returns) {
        const int gst = int(Wt * 0.09);
        const int u = (Wt - sn - description - gst) / 6;
        headers = QStringList({"SN", "PRODUCT DESCRIPTION", "PACK", "HSN", "MRP", "RATE", "QTY", "GST", "AMOUNT"});
        widths = {sn, description, u, u, u, u, u, gst, u};
    } else {
        const int gst = int(Wt * 0.10);
        const int u = (Wt - sn - description - gst) / 8;
        headers = QStringList(
            {"SN", "PRODUCT DESCRIPTION", "PACK", "HSN", "MRP", "RATE", "QTY", "FREE", "DISC%", "GST", "AMT"});
        widths = {sn, description, u, u, u, u, u, u, u, gst, u};
    }
    // The grid starts on page one at row 0 with the rest of the page available. The value it
    // returns becomes the top of the footer.
    y = drawItemGrid(job, discountSwitch, printer, &painter, y, H - y, 0, headers, widths);

    // Footer box, on a page of its own when it does not fit below the grid.
    const int h0 = discountSwitch ? 1300 : 1200;
    // Only the base height h0 is tested here, not the grown height h worked out below.
    if (y + h0 * s > H) {
        printer->newPage();
        y = 0;
    }
    const QStringList terms = PrintParts::termsOf(job.kind);
    const int termCount = terms.size();
    // Sale and purchase footers grow by 400/3 for each terms line beyond two, with the count
    // clamped to 2..5. So 3 lines give 1200 + 133, 5 lines give 1600, and 0 or 1 line gives h0.
    const int h = returns ? h0 : h0 + ((qBound(2, termCount, 5) - 2) * 400) / 3;
    const QRectF footer(50 * s, y, W - 100 * s, h * s);
    const int left = int(footer.left());
    const int right = int(footer.right());
    const int footerTop = int(footer.top());
    const int bottom = int(footer.bottom());
    painter.setBrush(Qt::white);
    painter.drawRect(footer);
    painter.setBrush(Qt::NoBrush);

    // Tax lines.
    QList<QPair<QString, QString>> taxLines = {
        {tr("@Cgst :"), job.cgstTotal}, {tr("@Sgst :"), job.sgstTotal}, {tr("@Gst  :"), job.taxTotal}};
    QList<QPair<QString, QString>> discountLines;
    // The discount is the MRP total minus the bill total, worked out in paise so that the
    // subtraction is exact.
    const qint64 discountPaise = Money::parsePaise(job.mrpTotal) - Money::parsePaise(job.total);
    if (!returns)
        discountLines << qMakePair(tr("Discount : "), Money::fromPaise(discountPaise));
    if (discountSwitch) {
        const double mrp = Money::parse(job.mrpTotal);
        // The percent is taken against the MRP, and is 0 when the MRP is 0. For example, an MRP of
        // 1000.00 and a total of 900.00 give 10000 paise, which prints as 10.00.
        const double percent = mrp != 0 ? double(discountPaise) / 100.0 / mrp * 100.0 : 0.0;
        discountLines << qMakePair(tr("Discount % : "), QString::number(percent, 'f', 2));
    }
    // The lines step down 100 at a time from the footer top. The discount values start further
    // right (at -350) than the tax values (at -600).
    int yTax = footerTop;
    for (const auto &line : taxLines) {
        yTax = int(100 * s + yTax);
        PrintText::drawLabelValue(&painter, labelFont, labelFont, int(right - 800 * s), yTax, line.first,
                                  int(right - 600 * s), line.second, right);
    }
    for (const auto &line : discountLines) {
        yTax = int(100 * s + yTax);
        PrintText::drawLabelValue(&painter, labelFont, labelFont, int(right - 800 * s), yTax, line.first,
                                  int(right - 350 * s), line.second, right);
    }
    const int yRule = int(100 * s + yTax);
    painter.drawLine(left, yRule, right, yRule);

    // Amount in words: the total printed above, paise included; a long
    // wording is drawn smaller rather than cut.
    const int yWords = int(150 * s + yRule);
    painter.setFont(labelFont);
    painter.drawText(QPointF(int(left + 50 * s), yWords), tr("Amount (in words) :"));
    PrintText::drawFittedAt(&painter, wordsX(&painter, int(left + 50 * s), int(left + 850 * s)), yWords,
                            PrintParts::totalInWords(job.total), int(right - 50 * s));
    const int yRule2 = int(100 * s + yWords);
    painter.drawLine(left, yRule2, right, yRule2);

    // Terms.
    const int yTerms = int(150 * s + yRule2);
    painter.setFont(labelFont);
    painter.drawText(QPointF(int(left + 50 * s), yTerms), tr("TERMS AND CONDITIONS"));
    painter.setFont(valueFont);
    // The signature columns appear on every return. Other kinds get them only with 2 to 5 terms
    // lines; with any other count, the terms run the full width.
    const bool signatureBlock = returns || (termCount >= 2 && termCount <= 5);
    // The terms stop at the leftmost column divider drawn below: right - 1250 for returns, right -
    // 1650 for other kinds.
    const int termsRight = !signatureBlock ? right : returns ? int(right - 1250 * s) : int(right - 1650 * s);
    int yLine = yTerms;
    // Returns, and kinds without terms of their own, print the two fixed lines instead.
    if (!returns && !terms.isEmpty()) {
        for (const QString &line : terms) {
            yLine = int(125 * s + yLine);
            PrintText::drawAt(&painter, int(left + 50 * s), yLine, line, termsRight - int(20 * s));
        }
    } else {
        const QStringList fixed = PrintParts::fixedTerms();
        yLine = int(125 * s + yLine);
        PrintText::drawAt(&painter, int(left + 50 * s), yLine, fixed.at(0), termsRight - int(20 * s));
        yLine = int(100 * s + yLine);
        PrintText::drawAt(&painter, int(left + 50 * s), yLine, fixed.at(1), termsRight - int(20 * s));
    }

    // Signature block.
    if (signatureBlock) {
        const QString company = job.business.COMPANY_NAME;
        const QString caption = tr("Authorised Signatory");
        const QFontMetricsF labelMetrics(labelFont, printer);
        const int captionBaseline = int(bottom - 150 * s);
        // The picture ends above the caption's letters.
        const int signatureBottom = captionBaseline - int(labelMetrics.ascent()) - int(10 * s);
        // qMin keeps whichever top is higher on the page: at most 420 above the bottom, and at
        // least 250 above the caption's letters.
        const int signatureTop = qMin(int(bottom - 420 * s), signatureBottom - int(250 * s));
        int captionCentre;
        if (returns) {
            painter.drawLine(int(right - 1250 * s), yRule2, int(right - 1250 * s), bottom);
            drawAuthorisedSignature(job, int(right - 950 * s), signatureTop, &painter);
            captionCentre = int(right - 640 * s);
        } else {
            // The two dividers make a QR column between -1650 and -900 and a signature column
            // right of -900. The QR column stays blank when there is no code picture.
            painter.drawLine(int(right - 900 * s), yRule2, int(right - 900 * s), bottom);
            painter.drawLine(int(right - 1650 * s), yRule2, int(right - 1650 * s), bottom);
            if (qrCodeExists()) {
                // The code ends above its caption's letters.
                const int qrCaption = int(bottom - 50 * s);
                // As with the signature, the QR code starts no lower than 440 above the bottom,
                // and ends clear of its caption's letters.
                const int qrTop = qMin(int(bottom - 440 * s), qrCaption - int(labelMetrics.ascent())
                                                                  - int(10 * s) - int(350 * s));
                drawQrCode(job, int(right - 1450 * s), qrTop, &painter);
                painter.setFont(labelFont);
                painter.drawText(QPointF(int(right - 1580 * s), qrCaption), tr("Payment QR Code"));
            }
            drawAuthorisedSignature(job, int(right - 750 * s), signatureTop, &painter);
            captionCentre = int(right - 440 * s);
        }
        painter.setFont(labelFont);
        const int captionX = int(captionCentre - labelMetrics.horizontalAdvance(caption) / 2);
        painter.drawText(QPointF(captionX, captionBaseline), caption);
        painter.setFont(valueFont);
        // The business name sits in a 130-high band at the very bottom, starting at the caption's
        // left. It is 810 wide, or narrower where the footer's right edge comes first.
        const QRectF nameBox(captionX, int(bottom - 130 * s), qMin(int(810 * s), right - captionX), int(130 * s));
        PrintText::drawInRect(&painter, nameBox, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap, company, 5);
    }
    return painter.end();
}
