// The parts several layouts share: the item grid, the roll rows, the
// header block of the issuing party and the business's images.
#include "CustomPrintManager.h"

#include "AppSettings.h"
#include "Constants.h"
#include "Platform.h"
#include "PrintParts.h"
#include "PrintText.h"
#include "RollColumns.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPixmap>

namespace {

// Colour of the grid lines and cell borders.
const QColor LINE_COLOUR(QStringLiteral("#231F20"));
// Fill colour of the heading and totals bands.
const QColor BAND_COLOUR(QStringLiteral("#E8E8E8"));

// Only these formats draw cell borders and column lines; every other format prints its cells
// without lines.
bool linedFormat(const QString &format)
{
    return format == QLatin1String("Default") || format == QLatin1String("TaxInvoice_1")
           || format == QLatin1String("TaxInvoice_2");
}

// Returns one more position than there are widths, the last being the table's right edge. For
// example, left 50 with widths {100, 200} gives {50, 150, 350}.
QVector<int> columnStarts(int left, const QVector<int> &widths)
{
    QVector<int> x{left};
    for (int w : widths)
        x << x.last() + w;
    return x;
}

// A cell's text keeps a small gap to the cell's edges and its neighbours.
QRectF cellRect(int x, int y, int width, int height, double scale)
{
    // On narrow cells the pad shrinks to an eighth of the width, so some text room always remains.
    // For example, width 40 at scale 1 gives a pad of 5 and text width 30.
    const double pad = qMin(10 * scale, width / 8.0);
    return QRectF(x + pad, y, width - 2 * pad, height);
}

void drawCell(QPainter *painter, int x, int y, int width, int height, const QString &text, double scale)
{
    PrintText::drawInRect(painter, cellRect(x, y, width, height, scale), Qt::AlignCenter | Qt::TextWordWrap, text);
}

} // namespace

// Returns unscaled design units; the caller multiplies by the job scale. Sales and purchases
// depend on format and term count, returns always reserve 1200, and every other kind reserves 800.
int CustomPrintManager::footerReserve(const QString &kind, const QString &format, bool discountLineShown)
{
    if (kind == TransactionType::WHOLE_SALE || kind == TransactionType::PURCHASE
        || kind == TransactionType::RETAIL_SALE) {
        const int t = qBound(2, int(PrintParts::termsOf(kind).size()), 5);
        // The tax invoice's strip and footer box, which grow by their own
        // steps with the terms.
        if (format == QLatin1String("TaxInvoice_1") || format == QLatin1String("TaxInvoice_2"))
            return TAX_STRIP_ROOM + taxInvoiceFooterHeight(t);
        // This is the same formula drawModernBill uses for its footer height.
        return (discountLineShown ? 1300 : 1200) + (t - 2) * 400 / 3;
    }
    if (isReturnKind(kind))
        return 1200;
    return 800;
}

// Grows by 110 units per term line above two. For example, two lines give 700 and five lines give
// 1030.
int CustomPrintManager::taxInvoiceFooterHeight(int termLines)
{
    const int t = qBound(2, termLines, 5);
    return 700 + ((t - 2) * 330) / 3;
}

GridPlan::Input CustomPrintManager::gridInput(const PrintJob &job, bool discountLineShown, int pageHeight, int top,
                                             int availableHeight, int firstRow) const
{
    const double s = job.scale;
    GridPlan::Input in;
    // Rows remaining after firstRow; never negative, even when firstRow is past the end.
    in.rows = qMax(0, int(job.rows.size()) - firstRow);
    in.top = top;
    in.available = availableHeight;
    in.pageHeight = pageHeight;
    // Kept at least 1 so that a tiny scale never produces zero-height rows.
    in.rowHeight = qMax(1, int(250 * s));
    in.reserve = int(footerReserve(job.kind, sheetFormat(job.printFormat), discountLineShown) * s);
    // A bill's totals take the grid's last band, which no row may share.
    in.totalsBand = isBillKind(job.kind) ? in.rowHeight : 0;
    in.wholeHeight = job.kind == QLatin1String("AccountTransaction") || job.kind == QLatin1String("ItemStockDetail");
    // The balance line of the account list sits near the page bottom.
    if (job.kind == QLatin1String("AccountTransaction"))
        in.keepClear = int(1200 * s);
    return in;
}

// Plans the pages first, then draws each page's frame, heading and rows, and finally the totals
// band for bills. On return, y holds the bottom of the last drawn row, and the result is the last
// planned page's bottom. When more than one page is planned, the device is used as a
// QPagedPaintDevice to start new pages. The code relies on the plan holding at least one page.
int CustomPrintManager::drawItemGrid(const PrintJob &job, bool discountLineShown, QPaintDevice *device,
                                     QPainter *painter, int &y, int availableHeight, int firstRow,
                                     const QStringList &headers, const QVector<int> &widths)
{
    const double s = job.scale;
    const QString format = sheetFormat(job.printFormat);
    const bool lined = linedFormat(format);
    const int W = device->width();
    const int H = device->height();
    const GridPlan::Input input = gridInput(job, discountLineShown, H, y, availableHeight, firstRow);
    const QList<GridPlan::Page> pages = GridPlan::plan(input);
    const int r = input.rowHeight;
    // Extra headers or widths beyond the shorter list are ignored.
    const int columns = qMin(headers.size(), widths.size());
    const QVector<int> x = columnStarts(int(50 * s), widths);

    // The caller's brush is put back before returning.
    const QBrush brush = painter->brush();
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(LINE_COLOUR));
    auto *paged = static_cast<QPagedPaintDevice *>(device);
    QRect R;
    for (int p = 0; p < pages.size(); ++p) {
        const GridPlan::Page &page = pages.at(p);
        R = QRect(int(50 * s), page.top, W - int(100 * s), page.height);
        // Each later page starts a new sheet, and Simple redraws its page frame there.
        if (p > 0) {
            paged->newPage();
            if (format == QLatin1String("Simple"))
                painter->drawRect(0, 0, W, H);
        }
        if (lined) {
            painter->drawRect(R);
            // The first page's inner column lines come with the heading.
            for (int i = 0; p > 0 && i + 1 < columns; ++i)
                painter->drawLine(x[i + 1], R.top(), x[i + 1], R.bottom());
        }
        // Rows on every page start at the top the planner gave for that page.
        y = page.top;
        if (p == 0) {
            const QRect headerBand(R.left(), R.top(), R.width(), r);
            painter->fillRect(headerBand, BAND_COLOUR);
            painter->drawRect(headerBand);
            painter->setFont(PrintText::font(8, true));
            for (int i = 0; i < columns; ++i) {
                drawCell(painter, x[i], y, widths[i], r, headers[i], s);
                if (lined && i + 1 < columns)
                    painter->drawLine(x[i] + widths[i], R.top(), x[i] + widths[i], R.bottom());
            }
            if (lined)
                painter->drawLine(R.left(), y, R.right(), y);
            y += r;
            if (lined)
                painter->drawLine(R.left(), y, R.right(), y);
        }
        painter->setFont(PrintText::font(8, false));
        // The planner counts rows from firstRow, so its indices are offset back into job.rows.
        for (int row = firstRow + page.firstRow; row < firstRow + page.firstRow + page.rowCount; ++row) {
            const QStringList &cells = job.rows.at(row);
            // A short row prints empty cells where its texts end.
            for (int i = 0; i < columns; ++i)
                drawCell(painter, x[i], y, widths[i], r, cells.value(i), s);
            y += r;
            if (lined)
                painter->drawLine(R.left(), y, R.right(), y);
        }
    }
    // R still holds the last page's rectangle here; the totals go in its last row-height, which
    // gridInput keeps free of rows for bills.
    const GridPlan::Page &last = pages.last();
    if (isBillKind(job.kind))
        drawTotalsBand(job, painter, R, last.bottom() - r, r, x, widths);
    painter->setBrush(brush);
    return last.bottom();
}

// Writes the totals row for the sheet format: Default, Modern or Simple, or any other format
// treated as a tax invoice.
void CustomPrintManager::drawTotalsBand(const PrintJob &job, QPainter *painter, const QRect &grid, int yt, int r,
                                        const QVector<int> &x, const QVector<int> &widths)
{
    const double s = job.scale;
    const QString format = sheetFormat(job.printFormat);
    const auto cell = [&](int column, const QString &text) {
        drawCell(painter, x.value(column), yt, widths.value(column), r, text, s);
    };
    painter->setFont(PrintText::font(8, true));
    if (format == QLatin1String("Default")) {
        painter->drawLine(grid.left(), yt, grid.right(), yt);
        cell(1, tr("Total"));
        cell(4, job.mrpTotal);
        cell(6, job.quantityTotal);
        // Return bills print their total in column 8, other bills in column 10.
        cell(isReturnKind(job.kind) ? 8 : 10, job.total);
    } else if (format == QLatin1String("Modern") || format == QLatin1String("Simple")) {
        const QRect band(grid.left(), yt, grid.width(), r);
        painter->fillRect(band, BAND_COLOUR);
        painter->drawRect(band);
        cell(1, tr("Total"));
        // MRP and quantity are drawn at the MRP and QTY column starts; in the Modern grid these
        // figure columns all share one width.
        drawCell(painter, x.value(2), yt, widths.value(4), r, job.mrpTotal, s);
        drawCell(painter, x.value(4), yt, widths.value(3), r, job.quantityTotal, s);
        cell(5, job.total);
    } else {
        // TaxInvoice_2 adds a shaded cell that runs from column 5 to the grid's right edge, and
        // the total goes there.
        const bool taxColumn = format == QLatin1String("TaxInvoice_2");
        const QPen pen = painter->pen();
        painter->setPen(QPen(Qt::black, 1));
        painter->setBrush(BAND_COLOUR);
        // Shaded boxes in a 1-pixel black pen for the first five columns; x.value and widths.value
        // give 0 for missing columns.
        for (int i = 0; i <= 4; ++i)
            painter->drawRect(x.value(i), yt, widths.value(i), r);
        if (taxColumn)
            painter->drawRect(x.value(5), yt, grid.right() - x.value(5), r);
        // The brush is cleared and the pen restored, so the text cells draw unboxed.
        painter->setBrush(Qt::NoBrush);
        painter->setPen(pen);
        cell(1, tr("Total"));
        cell(2, job.quantityTotal);
        if (taxColumn)
            drawCell(painter, x.value(5), yt, grid.right() - x.value(5), r, job.total, s);
        else
            cell(4, job.total);
    }
}

// Every cell prints in its own size (headings 7 pt, rows 8 pt): a long
// description takes more lines and its row grows; figures that do not fit
// beside it leave in RollColumns' order rather than print smaller.
int CustomPrintManager::drawRollRows(const PrintJob &job, QPaintDevice *device, QPainter *painter, int y,
                                     const QStringList &headers)
{
    using RollColumns::Description;
    using Planned = RollColumns::Column;
    const double s = job.scale;
    // r is the minimum row height; a row grows only for a wrapped description.
    const int r = int(140 * s);
    const int pad = int(10 * s);
    const QFont headingFont = PrintText::font(7, true);
    const QFont rowFont = PrintText::font(8, true);
    const QFontMetricsF headingMetrics(headingFont, device);
    const QFontMetricsF rowMetrics(rowFont, device);
    // Holds, for each cell from Quantity onward, the width its widest heading or row text needs,
    // plus both pads and 1 pixel. For example, a widest text of 300 px with a pad of 10 needs 321.
    QVector<int> needed(RollColumns::CellCount, 0);
    for (int cell = RollColumns::Quantity; cell < RollColumns::CellCount; ++cell) {
        qreal widest = headingMetrics.horizontalAdvance(headers.value(cell));
        for (const QStringList &row : job.rows)
            widest = qMax(widest, rowMetrics.horizontalAdvance(row.value(cell)));
        needed[cell] = int(widest + 2 * pad + 1);
    }
    const int tableWidth = device->width() - int(100 * s);
    // The description is never planned narrower than ten 'M's in the row font or its heading,
    // whichever is wider.
    const int descriptionMinimum = int(qMax(rowMetrics.horizontalAdvance(QString(10, QLatin1Char('M'))),
                                            headingMetrics.horizontalAdvance(headers.value(Description)))
                                       + 2 * pad + 1);
    const QList<Planned> columns =
        RollColumns::plan(tableWidth, needed, {0.41, 0.09, 0.14, 0.14, 0.22}, descriptionMinimum);

    const int left = int(50 * s);
    const int right = left + tableWidth;
    painter->setPen(QPen(LINE_COLOUR));
    painter->drawLine(left, y, right, y);
    painter->setFont(headingFont);
    int x = left;
    for (const Planned &column : columns) {
        PrintText::drawInRect(painter, cellRect(x, y, column.width, r, s), Qt::AlignCenter | Qt::TextWordWrap,
                              headers.value(column.cell), headingFont.pointSizeF());
        x += column.width;
    }
    y += r;
    painter->drawLine(left, y, right, y);
    painter->setFont(rowFont);
    for (const QStringList &cells : job.rows) {
        const QString name = cells.value(Description);
        // The description is set in the first planned column's width.
        const QRectF nameRoom = cellRect(left, 0, columns.first().width, 0, s);
        // A word longer than its column breaks inside, as nothing prints smaller.
        const bool longWord =
            rowMetrics.boundingRect(QRectF(0, 0, nameRoom.width(), 1e9), Qt::TextWordWrap, name).width()
            > nameRoom.width() + 0.5;
        const int nameFlags = int(Qt::AlignLeft | Qt::AlignVCenter) | int(Qt::TextWordWrap)
                              | (longWord ? int(Qt::TextWrapAnywhere) : 0);
        const qreal nameHeight =
            rowMetrics.boundingRect(QRectF(0, 0, nameRoom.width(), 1e9), nameFlags, name).height();
        // The row is at least r tall and is rounded up to fit the wrapped name. For example, a
        // name height of 250.3 with a pad of 10 gives 271.
        const int height = qMax(r, int(nameHeight + 2 * pad + 0.999));
        x = left;
        for (const Planned &column : columns) {
            const QRectF room = cellRect(x, y, column.width, height, s);
            if (column.cell == Description)
                painter->drawText(room, nameFlags, name);
            else
                PrintText::drawInRect(painter, room, Qt::AlignCenter, cells.value(column.cell), rowFont.pointSizeF());
            x += column.width;
        }
        y += height;
    }
    // Returns the y just below the last row.
    return y;
}

// Prints six lines: three bold lines, then GSTIN, contact and e-mail, each 150 units lower. y is
// advanced by reference and also returned, standing on the e-mail row. Bills indent further than
// other kinds; for example, width 4860 with a logo at scale 1 puts bill texts at 1210.
int CustomPrintManager::drawHeaderBlock(const PrintJob &job, int &y, QPainter *painter, int width, int logoX,
                                        const QStringList &lines)
{
    const double s = job.scale;
    const bool logo = companyLogoExists();
    int x;
    if (isBillKind(job.kind))
        x = logo ? int(width / 6 + 400 * s) : int(width / 8 - 200 * s);
    else
        x = logo ? int(width / 6 + 100 * s) : int(width / 8 - 400 * s);
    // On a narrow (roll) page the texts start right of the logo.
    if (logo)
        x = qMax(x, int(logoX + 440 * s));
    // Texts stay inside the block's width, left of it being the logo.
    const int right = logoX - int(20 * s) + width - int(40 * s);
    if (logo)
        drawCompanyLogo(job, logoX, int(y - 50 * s), painter);
    const QFont bold = PrintText::font(8, true);
    const QFont normal = PrintText::font(8, false);
    const int step = int(150 * s);
    painter->setFont(bold);
    for (int i = 0; i < 3; ++i) {
        PrintText::drawAt(painter, x, y, lines.value(i), right);
        y += step;
    }
    const bool voucher = job.kind == QLatin1String("VoucherPayment") || job.kind == QLatin1String("VoucherReceipt");
    // A voucher's labels start at four sixths of the width and its values at five sixths.
    const int voucherLabelX = 4 * width / 6;
    // A voucher's date and number stand right of the contact and e-mail.
    const int lowerRight = voucher ? voucherLabelX - int(40 * s) : right;
    PrintText::drawLabelValue(painter, bold, normal, x, y, tr("GSTIN :"), int(x + 500 * s), lines.value(3), right);
    y += step;
    PrintText::drawLabelValue(painter, bold, normal, x, y, tr("CONTACT NO :"), int(x + 500 * s), lines.value(4),
                              lowerRight);
    y += step;
    PrintText::drawLabelValue(painter, bold, normal, x, y, tr("EMAIL :"), int(x + 400 * s), lines.value(5),
                              lowerRight);
    if (voucher) {
        // The date goes back up to the contact row, and the voucher number sits on the e-mail row.
        y -= step;
        const int valueX = width / 6 + 4 * width / 6;
        PrintText::drawLabelValue(painter, bold, normal, voucherLabelX, y, tr("DATE:"), valueX, job.voucherDate,
                                  right);
        y += step;
        PrintText::drawLabelValue(painter, bold, normal, voucherLabelX, y, tr("VOUCHER NO.:"), valueX,
                                  job.voucherNumber, right);
    }
    return y;
}

// Images are looked up by bare name in the application's data directory.
QString CustomPrintManager::dataFile(const QString &name) const
{
    return Platform::joinPath(AppSettings::dataDirectory(), name);
}

bool CustomPrintManager::companyLogoExists() const
{
    return QFile::exists(dataFile(QStringLiteral("COMPANY_LOGO")));
}

bool CustomPrintManager::qrCodeExists() const
{
    return QFile::exists(dataFile(QStringLiteral("QR_CODE")));
}

void CustomPrintManager::drawImage(const QString &name, double width, double height, const PrintJob &job, int x,
                                   int y, QPainter *painter)
{
    // The design size is scaled by the job scale before drawing.
    drawImageSized(name, QSize(int(width * job.scale), int(height * job.scale)), x, y, painter);
}

void CustomPrintManager::drawImageSized(const QString &name, const QSize &size, int x, int y, QPainter *painter)
{
    // An empty size, or a file that is missing or will not load, draws nothing.
    if (size.isEmpty())
        return;
    const QPixmap pixmap(dataFile(name));
    if (pixmap.isNull())
        return;
    // The picture is stretched to exactly the given size, without keeping its proportions.
    painter->drawPixmap(x, y, pixmap.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

void CustomPrintManager::drawCompanyLogo(const PrintJob &job, const int &x, int y, QPainter *painter)
{
    drawImage(QStringLiteral("COMPANY_LOGO"), 400, 450, job, x, y, painter);
}

void CustomPrintManager::drawAuthorisedSignature(const PrintJob &job, const int &x, int y, QPainter *painter)
{
    drawImage(QStringLiteral("AUTHORISED_SIGNATURE"), 600, 250, job, x, y, painter);
}

void CustomPrintManager::drawQrCode(const PrintJob &job, const int &x, int y, QPainter *painter)
{
    drawImage(QStringLiteral("QR_CODE"), 350, 350, job, x, y, painter);
}

namespace {

// A picture of width x height ending at bottom, drawn smaller (keeping its
// proportions) where it would start above minTop.
QRect pictureBox(int x, int bottom, int width, int height, int minTop)
{
    // A minTop of zero or less turns the limit off. For example, bottom 1000, height 250, width
    // 600 and minTop 850 give a 360 × 150 box from 850 to 1000.
    if (minTop > 0 && bottom - height < minTop) {
        const int fitted = qMax(0, bottom - minTop);
        width = height > 0 ? width * fitted / height : 0;
        height = fitted;
    }
    return QRect(x, bottom - height, width, height);
}

} // namespace

void CustomPrintManager::drawSignatureBlock(const PrintJob &job, QPainter *painter, const SignaturePlace &place)
{
    const double s = job.scale;
    const QFont labelFont = PrintText::font(8, true);
    const QFontMetricsF labelMetrics(labelFont, painter->device());
    const int height = int(250 * s);
    // The picture's bottom is the lower limit of its own height or 10 units above the caption's
    // ascent, so it never overlaps the caption.
    const int bottom = qMin(place.signatureTop + height,
                            place.captionBaseline - int(labelMetrics.ascent()) - int(10 * s));
    const QRect picture = pictureBox(place.signatureX, bottom, int(600 * s), height, place.minTop);
    drawImageSized(QStringLiteral("AUTHORISED_SIGNATURE"), picture.size(), picture.left(), picture.top(), painter);

    const QString caption = tr("Authorised Signatory");
    const int captionX = int(place.captionCentre - labelMetrics.horizontalAdvance(caption) / 2);
    painter->setFont(labelFont);
    painter->drawText(QPointF(captionX, place.captionBaseline), caption);

    QRect nameBox;
    if (place.nameWidth > 0) {
        // With a name width, the name box starts at the caption's left and is clipped to right;
        // without one, it is centred on the caption's centre and reaches out to right.
        nameBox = QRect(captionX, place.nameTop, qMin(place.nameWidth, place.right - captionX), place.nameHeight);
    } else {
        const int half = place.right - place.captionCentre;
        nameBox = QRect(place.captionCentre - half, place.nameTop, 2 * half, place.nameHeight);
    }
    painter->setFont(PrintText::font(8, false));
    PrintText::drawInRect(painter, nameBox, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap,
                          job.business.COMPANY_NAME, 5);
}

void CustomPrintManager::drawBillSignature(const PrintJob &job, QPainter *painter, int right, int bottom, int minTop)
{
    const double s = job.scale;
    SignaturePlace place;
    // Every position is measured back from the footer's right and bottom edges.
    place.signatureX = int(right - 750 * s);
    place.signatureTop = int(bottom - 420 * s);
    place.captionCentre = int(right - 440 * s);
    place.captionBaseline = int(bottom - 150 * s);
    place.nameTop = int(bottom - 130 * s);
    place.nameWidth = int(810 * s);
    place.nameHeight = int(130 * s);
    place.right = right;
    place.minTop = minTop;
    drawSignatureBlock(job, painter, place);
}

void CustomPrintManager::drawBillTerms(const PrintJob &job, QPainter *painter, int x, int yHeading,
                                       const QStringList &terms, int right)
{
    const double s = job.scale;
    painter->setFont(PrintText::font(8, true));
    painter->drawText(QPointF(x, yHeading), tr("TERMS AND CONDITIONS"));
    painter->setFont(PrintText::font(8, false));
    // With no terms of its own, the kind prints the fixed terms, spaced 100 units apart after the
    // first; a kind's own terms are spaced 125 units.
    const QStringList printed = terms.isEmpty() ? PrintParts::fixedTerms() : terms;
    int yTerm = yHeading;
    for (int i = 0; i < printed.size(); ++i) {
        yTerm = int((terms.isEmpty() && i > 0 ? 100 : 125) * s + yTerm);
        PrintText::drawAt(painter, x, yTerm, printed.at(i), right);
    }
}

void CustomPrintManager::drawQrBlock(const PrintJob &job, QPainter *painter, int x, int top, int captionX,
                                     int captionBaseline, int minTop)
{
    const double s = job.scale;
    const QFont labelFont = PrintText::font(8, true);
    const QFontMetricsF labelMetrics(labelFont, painter->device());
    const int side = int(350 * s);
    // The code's bottom stays at least 10 units above the caption's ascent, and pictureBox shrinks
    // it further to respect minTop.
    const int bottom = qMin(top + side, captionBaseline - int(labelMetrics.ascent()) - int(10 * s));
    const QRect code = pictureBox(x, bottom, side, side, minTop);
    drawImageSized(QStringLiteral("QR_CODE"), code.size(), code.left(), code.top(), painter);
    painter->setFont(labelFont);
    painter->drawText(QPointF(captionX, captionBaseline), tr("Payment QR Code"));
}
