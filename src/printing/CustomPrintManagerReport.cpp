// The printout of every job that is not a bill: reports, the account list,
// stock issues and receipts, payment and receipt vouchers.
#include "CustomPrintManager.h"

#include "AppSettings.h"
#include "PrintParts.h"
#include "PrintText.h"
#include "ReportLayout.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>

namespace {

// Pen colour shared by every drawing method in this file; each method sets it again before
// drawing, so none relies on the state another left behind.
const QColor INK(QStringLiteral("#231F20"));

} // namespace

// Lays out a whole non-bill printout from the top down: title, then the financial year or heading,
// the business box, the row grid in its frame, and a closing block chosen by the job's kind.
// Returns false when painting cannot begin on the printer; otherwise it returns the result of
// ending the painter. Every distance is a fixed count multiplied by job.scale; for example, at
// scale 0.5 the title baseline falls at 100.
bool CustomPrintManager::drawReport(const PrintJob &job, QPrinter *printer)
{
    QPainter painter;
    if (!painter.begin(printer))
        return false;
    const double s = job.scale;
    const int W = printer->width();
    const int H = printer->height();
    const QFont titleFont = PrintText::font(12, true);
    const QFont labelFont = PrintText::font(8, true);
    painter.setPen(QPen(INK));

    // Title, and the financial year under a voucher's.
    const int yTitle = int(200 * s);
    painter.setFont(titleFont);
    PrintText::drawCentredAt(&painter, W / 2, yTitle, ReportLayout::title(job.kind), 0, W);
    // The second line sits one title-font line height below the title baseline. It is measured
    // against the printer, so the gap matches the printed font.
    const int ySecond = int(yTitle + QFontMetricsF(titleFont, printer).height());
    // A voucher always shows its financial year here and never shows job.heading. Any other kind
    // shows the heading, but only when the heading is non-empty.
    if (ReportLayout::isVoucher(job.kind)) {
        const QString period = AppSettings::instance()->financialYearPeriod();
        PrintText::drawCentredAt(&painter, W / 2, ySecond, tr("(FY: %1)").arg(period), 0, W);
    } else if (!job.heading.isEmpty()) {
        painter.setFont(labelFont);
        PrintText::drawCentredAt(&painter, W / 2, ySecond, job.heading, 0, W);
    }

    // The business in its box.
    const QRect partyBox(int(60 * s), int(200 * s + yTitle), int(W - 120 * s), int(1200 * s));
    painter.setBrush(Qt::white);
    painter.drawRect(partyBox);
    painter.setBrush(Qt::NoBrush);
    painter.setFont(labelFont);
    int yHeader = int(partyBox.top() + 150 * s);
    drawHeaderBlock(job, yHeader, &painter, int(W - 120 * s), int(partyBox.left() + 40 * s), job.issuerLines);

    // The table frame, unless rows run past its bottom edge.
    int y = int(yHeader + 450 * s);
    // The frame stops 1200*s above the page bottom. drawBalanceLine uses that room for its rule at
    // +1030*s and its totals at +1130*s below the frame.
    const QRect frame(int(50 * s), y, int(W - 100 * s), int(H - y - 1200 * s));
    const int frameBottom = frame.top() + frame.height();
    // The pages are planned before anything is drawn. The frame is drawn only when all rows fit on
    // one page and end at or above its bottom edge; otherwise the rows would cross it.
    const QList<GridPlan::Page> pages = GridPlan::plan(gridInput(job, false, H, y, H - y, 0));
    if (pages.size() == 1 && pages.first().rowsBottom <= frameBottom)
        painter.drawRect(frame);

    const ReportLayout::Columns columns = ReportLayout::columns(job.kind, int(W - 100 * s));
    // drawItemGrid returns the y below the last row, and the Amount and Voucher blocks start
    // there.
    y = drawItemGrid(job, false, printer, &painter, y, H - y, 0, columns.headers, columns.widths);

    switch (ReportLayout::blockOf(job.kind)) {
    case ReportLayout::Block::Amount:
    case ReportLayout::Block::Voucher: {
        // These blocks need 800*s of height and are never split. For example, with H = 7000, s = 1
        // and y = 6500, the sum 7300 is past the page, so the block moves to the top of a new
        // page.
        if (y + 800 * s > H) {
            printer->newPage();
            y = 0;
        }
        const QRect block(int(50 * s), y, int(W - 100 * s), int(800 * s));
        if (ReportLayout::blockOf(job.kind) == ReportLayout::Block::Amount)
            drawAmountBlock(job, &painter, block);
        else
            drawVoucherBlock(job, &painter, block);
        break;
    }
    // The balance totals are placed from the frame's bottom edge, not from where the rows ended.
    case ReportLayout::Block::Balance:
        // The frame's bottom edge closes the rows on a later last page too.
        if (pages.size() > 1)
            painter.drawLine(frame.left(), frameBottom, frame.left() + frame.width(), frameBottom);
        drawBalanceLine(job, &painter, frame);
        break;
    case ReportLayout::Block::None:
        break;
    }
    return painter.end();
}

// The box is split by rules at top+200*s and top+400*s into a total row, an amount-in-words row
// and a lower area. A vertical rule at right-1400*s divides the lower area, and
// drawReportSignature fills its right part.
void CustomPrintManager::drawAmountBlock(const PrintJob &job, QPainter *painter, const QRect &box)
{
    const double s = job.scale;
    const int left = box.left();
    const int right = box.left() + box.width();
    const int top = box.top();
    const QFont labelFont = PrintText::font(8, true);
    painter->setPen(QPen(INK));
    painter->drawRect(box);

    PrintText::drawLabelValue(painter, labelFont, labelFont, int(right - 1200 * s), int(top + 150 * s),
                              tr("Total Amount :"), int(right - 600 * s), job.total, int(right - 20 * s));
    painter->drawLine(left, int(top + 200 * s), right, int(top + 200 * s));
    const int yWords = int(top + 325 * s);
    painter->setFont(labelFont);
    painter->drawText(QPointF(int(left + 50 * s), yWords), tr("Amount (in words) :"));
    // The words start at left+850*s, or later when the label prints wider; see wordsX.
    PrintText::drawFittedAt(painter, wordsX(painter, int(left + 50 * s), int(left + 850 * s)), yWords,
                            PrintParts::totalInWords(job.total), int(right - 50 * s));
    painter->drawLine(left, int(top + 400 * s), right, int(top + 400 * s));
    painter->drawLine(int(right - 1400 * s), int(top + 400 * s), int(right - 1400 * s), box.top() + box.height());
    drawReportSignature(job, painter, box);
}

// The layout matches drawAmountBlock, with the rules at top+200*s and top+400*s and the vertical
// rule at right-1400*s. On the "Narration :" line, job.total is drawn in two columns: one ends at
// right-800*s and the other at right-20*s.
void CustomPrintManager::drawVoucherBlock(const PrintJob &job, QPainter *painter, const QRect &box)
{
    const double s = job.scale;
    const int left = box.left();
    const int right = box.left() + box.width();
    const int top = box.top();
    const int bottom = box.top() + box.height();
    const QFont labelFont = PrintText::font(8, true);
    painter->setPen(QPen(INK));
    painter->drawRect(box);
    painter->setFont(labelFont);

    const int yTotals = int(top + 100 * s);
    painter->drawText(QPointF(int(left + 100 * s), yTotals), tr("Narration :"));
    PrintText::drawFittedAt(painter, int(right - 1750 * s), yTotals, job.total, int(right - 800 * s));
    PrintText::drawFittedAt(painter, int(right - 750 * s), yTotals, job.total, int(right - 20 * s));
    painter->drawLine(left, int(top + 200 * s), right, int(top + 200 * s));

    const int yWords = int(top + 300 * s);
    painter->drawText(QPointF(int(left + 100 * s), yWords), tr("Amount (in words) :"));
    PrintText::drawFittedAt(painter, wordsX(painter, int(left + 100 * s), int(left + 1050 * s)), yWords,
                            PrintParts::totalInWords(job.total), int(right - 50 * s));
    painter->drawLine(left, int(top + 400 * s), right, int(top + 400 * s));

    // The remark wraps in the room left of the signature.
    const int yRemark = int(top + 500 * s);
    painter->drawText(QPointF(int(left + 100 * s), yRemark), tr("Remark :"));
    const QFont valueFont = PrintText::font(8, false);
    painter->setFont(valueFont);
    // Subtracting the ascent from the label's baseline puts the wrapped box's top level with the
    // label's letters. The box runs from left+1050*s to 50*s short of the vertical rule, and it
    // stops 20*s above the block's bottom.
    const int remarkTop = yRemark - int(QFontMetricsF(valueFont, painter->device()).ascent());
    const QRect remarkBox(int(left + 1050 * s), remarkTop, int(right - 1400 * s - 50 * s) - int(left + 1050 * s),
                          bottom - remarkTop - int(20 * s));
    PrintText::drawInRect(painter, remarkBox, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, job.remark, 5);

    // The bold label font is restored because drawReportSignature measures and draws with it.
    painter->setFont(labelFont);
    painter->drawLine(int(right - 1400 * s), int(top + 400 * s), int(right - 1400 * s), bottom);
    drawReportSignature(job, painter, box);
}

// Where a value after a label starts: at x, or after the label when the
// label prints wider.
int CustomPrintManager::wordsX(QPainter *painter, int labelX, int x)
{
    // Both callers draw this same label, so it is measured here in the same bold 8-point font. For
    // example, with labelX 50, a label 700 wide and an average character width of 20, the sum is
    // 770, so 850 is returned.
    const QFontMetricsF metrics(PrintText::font(8, true), painter->device());
    return qMax(x, int(labelX + metrics.horizontalAdvance(tr("Amount (in words) :")) + metrics.averageCharWidth()));
}

// Places the signature, its caption and the name from the box's bottom-right corner. minTop =
// top+410*s keeps the signature below the rule at top+400*s.
void CustomPrintManager::drawReportSignature(const PrintJob &job, QPainter *painter, const QRect &box)
{
    const double s = job.scale;
    const int right = box.left() + box.width();
    const int bottom = box.top() + box.height();
    const QFontMetricsF label(PrintText::font(8, true), painter->device());
    const QFontMetricsF value(PrintText::font(8, false), painter->device());
    const int nameBaseline = int(bottom - 30 * s);
    const int nameTop = nameBaseline - int(value.ascent());
    SignaturePlace place;
    place.signatureX = int(right - 1000 * s);
    place.signatureTop = int(bottom - 350 * s);
    place.captionCentre = int(right - 700 * s);
    // The caption's letters stay clear of the name below it.
    place.captionBaseline = qMin(int(bottom - 90 * s), nameTop - int(label.descent()));
    place.nameTop = nameTop;
    // Adding 0.999 before truncating rounds the fractional font height up, so the name's height is
    // never cut short.
    place.nameHeight = int(value.ascent() + value.descent() + 0.999);
    place.right = int(right - 20 * s);
    place.minTop = int(box.top() + 410 * s);
    drawSignatureBlock(job, painter, place);
}

// Draws the totals line in the 1200*s left below the frame: a rule at +1030*s, then a totals
// baseline at +1130*s. Credit fills right-1620*s to right-1000*s, debit fills right-1000*s to
// right-480*s, and the balance text fills the rest. Each value stops gap (20*s) before the next
// column starts.
void CustomPrintManager::drawBalanceLine(const PrintJob &job, QPainter *painter, const QRect &frame)
{
    const double s = job.scale;
    const int b = frame.top() + frame.height();
    const int left = frame.left();
    const int right = frame.left() + frame.width();
    painter->setPen(QPen(INK));
    painter->drawLine(left, int(b + 1030 * s), right, int(b + 1030 * s));
    painter->setFont(PrintText::font(8, true));
    const int y = int(b + 1130 * s);
    const int gap = int(20 * s);
    painter->drawText(QPointF(int(left + 400 * s), y), tr("TOTAL"));
    PrintText::drawFittedAt(painter, int(right - 1620 * s), y, job.creditTotal, int(right - 1000 * s) - gap);
    PrintText::drawFittedAt(painter, int(right - 1000 * s), y, job.debitTotal, int(right - 480 * s) - gap);
    PrintText::drawFittedAt(painter, int(right - 480 * s), y, PrintParts::balanceText(job.debitTotal, job.creditTotal),
                            right - gap);
}
