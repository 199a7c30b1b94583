// The retail sale receipt on thermal roll paper, plain or "Modern".
#include "CustomPrintManager.h"

#include "AmountInWords.h"
#include "AppSettings.h"
#include "Constants.h"
#include "Money.h"
#include "PrintText.h"
#include "PrinterChoice.h"
#include "SettingsAccess.h"

#include <QDateTime>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPrinter>

#include <cmath>

namespace {

// Printed under the terms heading only when no retail-sale terms are configured in AppSettings.
const QString FIXED_TERMS = QStringLiteral(
    "1. Goods once sold will not be taken back or exchanged.\n2. All disputes are subject to this jurisdiction only.");

// True for roll widths from 1 to 76 mm. A width of 0 or less is treated as not small. Small paper
// gets wider gaps in the terms section.
bool smallPaper(const QString &paperSize)
{
    return PrinterChoice::rollWidthMm(paperSize) > 0 && PrinterChoice::rollWidthMm(paperSize) <= 76;
}

// The step from one baseline to the next: at least minimum, and never less
// than the font's line height, so stacked lines cannot touch.
int lineStep(const QFont &font, QPaintDevice *device, int minimum)
{
    // Adding 0.999 rounds the height up. For example, with a minimum of 75 and a font height of
    // 80.2, the step is 81.
    return qMax(minimum, int(QFontMetricsF(font, device).height() + 0.999));
}

void drawCentred(QPainter *painter, int width, int y, const QString &text)
{
    const QFontMetricsF metrics(painter->font(), painter->device());
    // Capping the measured width at the page width makes over-long text start at x = 0 instead of
    // at a negative x. drawAt then receives the page width as its limit.
    const qreal textWidth = qMin<qreal>(metrics.horizontalAdvance(text), width);
    PrintText::drawAt(painter, int(width / 2 - textWidth / 2), y, text, width);
}

void drawRightAligned(QPainter *painter, int right, int y, const QString &text)
{
    const QFontMetricsF metrics(painter->font(), painter->device());
    // The text ends exactly at right. Nothing clips it, so long text extends leftwards.
    painter->drawText(QPointF(right - metrics.horizontalAdvance(text), y), text);
}

// Draws text wrapped into (x, y, width) and gives the height it took, at
// least minimum.
int drawWrapped(QPainter *painter, qreal x, int y, qreal width, const QString &text, int minimum)
{
    const int height = PrintText::wrappedHeight(painter, width, text);
    painter->drawText(QRectF(x, y, width, height), Qt::TextWordWrap, text);
    // The text is drawn only to its measured height, but the returned value is at least minimum.
    // Callers that add the returned value therefore always keep the minimum spacing.
    return qMax(minimum, height);
}

} // namespace

// Returns false when painting cannot begin on the printer.
bool CustomPrintManager::drawRollReceipt(const PrintJob &job, QPrinter *printer)
{
    QPainter painter;
    if (!painter.begin(printer))
        return false;
    drawRollReceiptContent(job, painter, printer);
    return painter.end();
}

// Measures the receipt's length by drawing it into a one-pixel-high image with the printer's
// resolution. drawRollReceiptContent's return value is the bottom of the receipt. Dots per metre
// is dpi / 0.0254, so 203 dpi gives about 7992. The scale is dpi/600, so layout counts become
// device pixels at 600 dpi; at 203 dpi the scale is about 0.338.
int CustomPrintManager::rollReceiptHeight(const PrintJob &job, int dpi, int width)
{
    // A strip as wide as the page at the printer's resolution, so that
    // fonts measure as they print; what falls below it is not kept.
    QImage strip(qMax(1, width), 1, QImage::Format_ARGB32);
    strip.setDotsPerMeterX(int(dpi / 0.0254));
    strip.setDotsPerMeterY(int(dpi / 0.0254));
    PrintJob measured = job;
    measured.scale = dpi / 600.0;
    QPainter painter(&strip);
    return drawRollReceiptContent(measured, painter, &strip);
}

// Draws the receipt from the top down and returns the y just below the final shop-name line, which
// rollReceiptHeight uses as the receipt's length. The bill number and date come from the first
// transaction. value(0) gives a default record when there are no transactions.
int CustomPrintManager::drawRollReceiptContent(const PrintJob &job, QPainter &painter, QPaintDevice *printer)
{
    const double s = job.scale;
    const int W = printer->width();
    const bool modern = job.printFormat == QLatin1String("Modern");
    const bool small = smallPaper(job.paperSize);
    const QFont heading = PrintText::font(9, true);
    const QFont body = PrintText::font(7, true);
    const QFont customerFont = PrintText::font(6, true);
    const CompanyInformationDelegate &company = job.business;
    const AccountTransactionDelegate bill = job.transactions.value(0);
    const QDateTime time = QDateTime::fromMSecsSinceEpoch(bill.TIMESTAMP);
    const QString date = time.toString(QStringLiteral("dd/MM/yyyy"));
    const int margin = int(50 * s);
    painter.setPen(Qt::black);

    // Shop heading.
    painter.setFont(heading);
    int y = int(150 * s);
    drawCentred(&painter, W, y, tr("INVOICE"));
    // The first issuer line is the shop name. The two extra address parts are joined by a space,
    // and each line is trimmed before it is centred.
    const QStringList shopLines = {job.issuerLines.value(0), company.ADDRESS,
                                   company.ADDRESS_ONE + QLatin1Char(' ') + company.ADDRESS_TWO};
    const int headingStep = lineStep(heading, printer, int(75 * s));
    for (const QString &line : shopLines) {
        y += headingStep;
        drawCentred(&painter, W, y, line.trimmed());
    }
    y += headingStep;

    // issuerLines index 4 is the phone entry in the lists that readBusiness and ledgerLines build.
    // The Modern format labels it, while the plain format prints it bare.
    if (!modern) {
        drawCentred(&painter, W, y, job.issuerLines.value(4));
        painter.setFont(body);
        y = int(150 * s + y);
        const QFontMetricsF metrics(body, printer);
        // The bill number is clipped 20*s before the right-aligned date, so the two cannot
        // overlap.
        const int dateLeft = int(W - margin - metrics.horizontalAdvance(date));
        PrintText::drawAt(&painter, margin, y, tr("Bill No: %1").arg(bill.ENTRY_NO), dateLeft - int(20 * s));
        drawRightAligned(&painter, W - margin, y, date);
    } else {
        drawCentred(&painter, W, y, tr("Phone: %1").arg(job.issuerLines.value(4)));
        if (!company.GSTIN.isEmpty()) {
            y += headingStep;
            drawCentred(&painter, W, y, tr("GSTIN: %1").arg(company.GSTIN));
        }
        y = int(50 * s + y);
        painter.drawLine(margin, y, W - margin, y);
        const CustomerDelegate &customer = job.customer;
        painter.setFont(customerFont);
        const int leftX = int(55 * s);
        // The right column starts 550*s from the right edge. The left column's text stops 20*s
        // before it.
        const int rightX = int(W - 50 * s - 500 * s);
        const int leftEnd = rightX - int(20 * s);
        const int customerStep = lineStep(customerFont, printer, int(50 * s));
        y += customerStep;
        PrintText::drawAt(&painter, leftX, y, tr("Customer: %1").arg(customer.CUSTOMER_NAME), leftEnd);
        PrintText::drawAt(&painter, rightX, y, tr("Bill No: %1").arg(bill.ENTRY_NO), W);
        y += customerStep;
        PrintText::drawAt(&painter, leftX, y, tr("Mobile: %1").arg(customer.MOBILE), leftEnd);
        PrintText::drawAt(&painter, rightX, y, tr("Date: %1").arg(date), W);
        y += customerStep;
        const QString addressLabel = tr("Address: ");
        painter.drawText(QPointF(leftX, y), addressLabel);
        const qreal boxLeft = leftX + QFontMetricsF(customerFont, printer).horizontalAdvance(addressLabel);
        // The box starts 40*s above the label's baseline and is 120*s tall. This lets a wrapped
        // address begin on the label's line, while the time is drawn on that same baseline on the
        // right.
        const QRectF addressBox(boxLeft, y - 40 * s, leftEnd - boxLeft, 120 * s);
        PrintText::drawInRect(&painter, addressBox, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                              customer.ADDRESS, customerFont.pointSizeF());
        PrintText::drawAt(&painter, rightX, y, tr("Time: %1").arg(time.toString(QStringLiteral("hh:mm:ss"))), W);
    }

    // Item rows.
    y = int(100 * s + y);
    // drawRollRows returns the y below the last item row, and the totals are placed from there.
    y = drawRollRows(job, printer, &painter, y, {tr("DESCRIPTION"), tr("QTY"), tr("MRP"), tr("RATE"), tr("AMT")});

    const int yLine = int(10 * s + y);
    painter.setPen(Qt::black);
    painter.drawLine(margin, yLine, W - margin, yLine);
    const QRectF T(50 * s, yLine, W - 100 * s, 400 * s);
    painter.setFont(body);
    // The discount is the MRP total minus the bill total, in paise. For example, 1250.00 minus
    // 1100.00 gives 15000 paise.
    const qint64 discountPaise = Money::parsePaise(job.mrpTotal) - Money::parsePaise(job.total);
    const QString discount = Money::fromPaise(discountPaise);
    const QString rowCount = QString::number(job.rows.size());
    const int tl = int(T.left());
    const int tr_ = int(T.right());
    const int bodyStep = lineStep(body, printer, int(75 * s));
    const int yA = int(110 * s + yLine);
    const int yB = yA + bodyStep;
    const int rightLabelX = int(tr_ - 680 * s);
    auto pair = [&](int x, int y, const QString &label, int valueX, const QString &value, int maxRight) {
        PrintText::drawLabelValue(&painter, body, body, x, y, label, valueX, value, maxRight);
    };
    // The two formats use different labels and value offsets. Left-column values stop where the
    // right-column label starts, so the columns never run together.
    if (modern) {
        pair(rightLabelX, yA, tr("MRP TOTAL:"), int(tr_ - 300 * s), job.mrpTotal, W);
        pair(int(tl + 10 * s), yA, tr("Total qty:"), int(tl + 370 * s), job.quantityTotal, rightLabelX);
        pair(rightLabelX, yB, tr("CASH DISC:"), int(tr_ - 300 * s), discount, W);
        pair(int(tl + 10 * s), yB, tr("Total Items:"), int(tl + 445 * s), rowCount, rightLabelX);
    } else {
        pair(rightLabelX, yA, tr("Total Mrp:"), int(tr_ - 300 * s), job.mrpTotal, W);
        pair(int(tl + 10 * s), yA, tr("Quantity:"), int(tl + 350 * s), job.quantityTotal, rightLabelX);
        pair(int(tr_ - 645 * s), yB, tr("Discount:"), int(tr_ - 300 * s), discount, W);
        pair(int(tl + 10 * s), yB, tr("Total Items:"), int(tl + 455 * s), rowCount, int(tr_ - 645 * s));
    }
    int yLast = yB;
    // Printed only when the setting's string is exactly "TRUE". The percentage is the discount in
    // rupees over the MRP total: 150 / 1250 * 100 = 12.00. A zero MRP total gives 0.
    if (getSetting(SettingKey::SHOW_DISCOUNT_PERCENTAGE, SettingKey::SETTINGS).toString() == QLatin1String("TRUE")) {
        const double mrp = Money::parse(job.mrpTotal);
        const double percent = mrp != 0 ? double(discountPaise) / 100.0 / mrp * 100.0 : 0.0;
        const int yC = yB + bodyStep;
        pair(int(tr_ - 480 * s), yC, tr("Disc% : "), int(tr_ - 250 * s), QString::number(percent, 'f', 2), W);
        yLast = yC;
    }
    if (!modern) {
        // Below the discount percentage, which would otherwise share its line.
        const int yPay = int(120 * s + yLast);
        const QFont payFont = PrintText::font(9, true);
        const QFontMetricsF payMetrics(payFont, printer);
        const QString label = tr("Pay Amount : ");
        const qreal w1 = payMetrics.horizontalAdvance(label);
        const qreal w2 = payMetrics.horizontalAdvance(job.total);
        painter.setFont(payFont);
        // The label and the value are centred together as one run, and the value follows directly
        // after the label's measured width.
        const int payX = int(W / 2 - (w1 + w2) / 2);
        painter.drawText(QPointF(payX, yPay), label);
        painter.drawText(QPointF(payX + w1, yPay), job.total);
        painter.setFont(body);
        // yLast returns to its earlier value. The terms heading, 300*s below it, therefore clears
        // this pay line at +120*s.
        yLast = yPay - int(120 * s);
    }
    if (modern) {
        const int ySaving = yLast + lineStep(body, printer, int(90 * s));
        pair(int(tl + 10 * s), ySaving, tr("YOUR SAVING:"), int(tl + 485 * s), discount, W);
        // What the customer pays: the total rounded to whole rupees.
        const qint64 payRupees = std::llround(double(Money::parsePaise(job.total)) / 100.0);
        const int yPay = ySaving + lineStep(heading, printer, int(100 * s));
        painter.setFont(heading);
        drawCentred(&painter, W, yPay, tr("PAY AMOUNT : %1").arg(payRupees) + QStringLiteral(".00"));
        const int yRule = int(50 * s + yPay);
        painter.drawLine(margin, yRule, W - margin, yRule);
        painter.setFont(body);
        const int wordsTop = int(10 * s + yRule);
        const int wordsHeight = drawWrapped(&painter, T.left() + 20 * s, wordsTop, T.width() - 20 * s,
                                            tr("Rs.") + moneyInWords(payRupees * 100), int(90 * s));
        const int yRule2 = wordsTop + wordsHeight + int(10 * s);
        painter.drawLine(margin, yRule2, W - margin, yRule2);
        const int yThanks = int(10 * s + yRule2);
        const int thanksHeight = drawWrapped(&painter, T.left() + 20 * s, yThanks, T.width() - 20 * s,
                                             tr("Thank you for shopping at ") + job.issuerLines.value(0), 0);
        // The terms heading keeps its distance from the wrapped text.
        yLast = yThanks + thanksHeight - int(180 * s);
    }

    // Terms.
    painter.setFont(body);
    const int yTermsHeading = int(300 * s + yLast);
    painter.drawText(QPointF(int(T.left() + 20 * s), yTermsHeading), tr("TERMS AND CONDITIONS"));
    // Small paper puts 30*s between the heading and the first term; other paper puts 40*s.
    int yTerm = int((small ? 30 : 40) * s + yTermsHeading);
    const QStringList terms = AppSettings::instance()->retailSaleTermsAndConditions();
    const qreal termWidth = T.width() - 20 * s;
    if (terms.isEmpty()) {
        yTerm += drawWrapped(&painter, T.left() + 20 * s, yTerm, termWidth, FIXED_TERMS, 0);
    } else {
        // At most the first two configured terms print. Each one advances at least 130*s on small
        // paper and at least 65*s otherwise.
        for (const QString &line : terms.mid(0, 2))
            yTerm += drawWrapped(&painter, T.left() + 20 * s, yTerm, termWidth, line, int((small ? 130 : 65) * s));
    }
    painter.setFont(heading);
    // The E.&.O.E baseline sits one heading ascent plus 30*s below the end of the terms.
    const int yEoe = yTerm + int(QFontMetricsF(heading, printer).ascent()) + int(30 * s);
    painter.drawText(QPointF(int(T.left() + 20 * s), yEoe), tr("E.&.O.E"));
    const int lineHeight = int(QFontMetricsF(heading, printer).height());
    // The shop name's baseline falls k2*s below E.&.O.E, right-aligned k3*s in from the right. The
    // return value adds the heading descent plus 1, so the measured length covers the name's
    // lowest letters.
    const int k2 = small ? 100 : 35;
    const int k3 = small ? 10 : 25;
    const QRect nameRect(int(T.left()), int(k2 * s + yEoe) - lineHeight, int(T.width() - int(k3 * s)), lineHeight);
    painter.drawText(nameRect, Qt::AlignRight, job.issuerLines.value(0));
    return int(k2 * s + yEoe) + int(QFontMetricsF(heading, printer).descent() + 1);
}
