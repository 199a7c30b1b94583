// The parts several layouts share: the item grid, the roll rows, the
// header block of the issuing party and the business's images.
#include "CustomPrintManager.h"

#include "AppSettings.h"
#include "Constants.h"
#include "Platform.h"
#include "PrintText.h"

#include <QFile>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPixmap>

namespace {

const QColor LINE_COLOUR(QStringLiteral("#231F20"));
const QColor BAND_COLOUR(QStringLiteral("#E8E8E8"));

bool linedFormat(const QString &format)
{
    return format == QLatin1String("Default") || format == QLatin1String("TaxInvoice_1")
           || format == QLatin1String("TaxInvoice_2");
}

QStringList termsOf(const QString &kind)
{
    if (kind == TransactionType::WHOLE_SALE)
        return AppSettings::instance()->wholeSaleTermsAndConditions();
    if (kind == TransactionType::PURCHASE)
        return AppSettings::instance()->purchaseTermsAndConditions();
    if (kind == TransactionType::RETAIL_SALE)
        return AppSettings::instance()->retailSaleTermsAndConditions();
    return QStringList();
}

// Room kept below the grid on its last page for the layout's totals and
// footer, in 1/600 inch.
int footerReserve(const QString &kind, bool discountLineShown)
{
    if (kind == TransactionType::WHOLE_SALE || kind == TransactionType::PURCHASE
        || kind == TransactionType::RETAIL_SALE) {
        const int t = qBound(2, int(termsOf(kind).size()), 5);
        return (discountLineShown ? 1300 : 1200) + (t - 2) * 400 / 3;
    }
    if (CustomPrintManager::isReturnKind(kind))
        return 1200;
    return 800;
}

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
    const double pad = qMin(10 * scale, width / 8.0);
    return QRectF(x + pad, y, width - 2 * pad, height);
}

void drawCell(QPainter *painter, int x, int y, int width, int height, const QString &text, double scale)
{
    PrintText::drawInRect(painter, cellRect(x, y, width, height, scale), Qt::AlignCenter | Qt::TextWordWrap, text);
}

} // namespace

int CustomPrintManager::drawItemGrid(const PrintJob &job, bool discountLineShown, QPaintDevice *device,
                                     QPainter *painter, int &y, int availableHeight, int firstRow,
                                     const QStringList &headers, const QVector<int> &widths)
{
    const double s = job.scale;
    const QString format = sheetFormat(job.printFormat);
    const bool lined = linedFormat(format);
    const bool bill = isBillKind(job.kind);
    const bool wholeHeight = job.kind == QLatin1String("AccountTransaction")
                             || job.kind == QLatin1String("ItemStockDetail");
    const int r = int(250 * s);
    const int W = device->width();
    const int H = device->height();
    // A bill's totals take the grid's last band, which no row may share.
    const int totalsBand = bill ? r : 0;
    const int h = int(footerReserve(job.kind, discountLineShown) * s);

    const int rowCount = job.rows.size() - firstRow;
    int u = availableHeight - h;
    if (u <= (rowCount + 1) * r + totalsBand || wholeHeight)
        u = availableHeight;
    int gridTop = y;
    QRect R(int(50 * s), y, W - int(100 * s), u);
    const QVector<int> x = columnStarts(R.left(), widths);

    painter->setPen(QPen(LINE_COLOUR));
    if (lined)
        painter->drawRect(R);
    const QRect headerBand(R.left(), R.top(), R.width(), r);
    painter->fillRect(headerBand, BAND_COLOUR);
    painter->drawRect(headerBand);
    painter->setFont(PrintText::font(8, true));
    for (int i = 0; i < headers.size() && i < widths.size(); ++i) {
        drawCell(painter, x[i], y, widths[i], r, headers[i], s);
        if (lined && i + 1 < headers.size())
            painter->drawLine(x[i] + widths[i], R.top(), x[i] + widths[i], R.bottom());
    }
    if (lined)
        painter->drawLine(R.left(), y, R.right(), y);
    y += r;
    if (lined)
        painter->drawLine(R.left(), y, R.right(), y);

    painter->setFont(PrintText::font(8, false));
    auto *paged = static_cast<QPagedPaintDevice *>(device);
    for (int row = firstRow; row < job.rows.size(); ++row) {
        if (y + r > gridTop + u - totalsBand) {
            paged->newPage();
            gridTop = 0;
            y = 0;
            if (format == QLatin1String("Simple"))
                painter->drawRect(0, 0, W, H);
            const int left = job.rows.size() - row;
            u = H - h;
            if (u <= left * r + totalsBand || wholeHeight)
                u = H;
            R = QRect(int(50 * s), 0, W - int(100 * s), u);
            if (lined) {
                painter->drawRect(R);
                for (int i = 0; i + 1 < headers.size() && i < widths.size(); ++i)
                    painter->drawLine(x[i + 1], R.top(), x[i + 1], R.bottom());
            }
        }
        const QStringList &cells = job.rows.at(row);
        for (int i = 0; i < headers.size() && i < widths.size(); ++i)
            drawCell(painter, x[i], y, widths[i], r, cells.value(i), s);
        y += r;
        if (lined)
            painter->drawLine(R.left(), y, R.right(), y);
    }

    if (bill) {
        const int yt = gridTop + u - r;
        const bool returns = isReturnKind(job.kind);
        if (format == QLatin1String("Default")) {
            painter->drawLine(R.left(), yt, R.right(), yt);
            painter->setFont(PrintText::font(8, true));
            drawCell(painter, x.value(1), yt, widths.value(1), r, tr("Total"), s);
            drawCell(painter, x.value(4), yt, widths.value(4), r, job.mrpTotal, s);
            drawCell(painter, x.value(6), yt, widths.value(6), r, job.quantityTotal, s);
            const int totalColumn = returns ? 8 : 10;
            drawCell(painter, x.value(totalColumn), yt, widths.value(totalColumn), r, job.total, s);
        }
    }
    return gridTop + u;
}

int CustomPrintManager::drawRollRows(const PrintJob &job, QPaintDevice *device, QPainter *painter, const int &y,
                                     int firstRow, const QStringList &headers, const QVector<int> &widths)
{
    const double s = job.scale;
    const int r = int(140 * s);
    const int rows = job.rows.size();
    const QRect R(int(50 * s), y, device->width() - int(100 * s), rows * (r + 1));
    const QVector<int> x = columnStarts(R.left(), widths);
    painter->setPen(QPen(LINE_COLOUR));
    painter->drawLine(R.left(), y, R.right(), y);
    painter->setFont(PrintText::font(7, true));
    for (int i = 0; i < headers.size() && i < widths.size(); ++i)
        drawCell(painter, x[i], y, widths[i], r, headers[i], s);
    painter->drawLine(R.left(), y + r, R.right(), y + r);
    painter->setFont(PrintText::font(8, true));
    int top = y + r;
    for (int row = firstRow; row < rows; ++row) {
        const QStringList &cells = job.rows.at(row);
        for (int i = 0; i < widths.size(); ++i) {
            // The description keeps its left edge; figures are centred.
            const int flags = i == 0 ? int(Qt::AlignLeft | Qt::AlignVCenter) : int(Qt::AlignCenter);
            PrintText::drawInRect(painter, cellRect(x[i], top, widths[i], r, s), flags, cells.value(i), i == 0 ? 6 : 4);
        }
        top += r;
    }
    return y + rows * (r + 1);
}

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
    PrintText::drawLabelValue(painter, bold, normal, x, y, tr("GSTIN :"), int(x + 500 * s), lines.value(3), right);
    y += step;
    PrintText::drawLabelValue(painter, bold, normal, x, y, tr("CONTACT NO :"), int(x + 500 * s), lines.value(4),
                              right);
    y += step;
    PrintText::drawLabelValue(painter, bold, normal, x, y, tr("EMAIL :"), int(x + 400 * s), lines.value(5), right);
    if (job.kind == QLatin1String("VoucherPayment") || job.kind == QLatin1String("VoucherReceipt")) {
        y -= step;
        const int labelX = 4 * width / 6;
        const int valueX = width / 6 + 4 * width / 6;
        PrintText::drawLabelValue(painter, bold, normal, labelX, y, tr("DATE:"), valueX, job.voucherDate);
        y += step;
        PrintText::drawLabelValue(painter, bold, normal, labelX, y, tr("VOUCHER NO.:"), valueX, job.voucherNumber);
    }
    return y;
}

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
    const QPixmap pixmap(dataFile(name));
    if (pixmap.isNull())
        return;
    const QSize size(int(width * job.scale), int(height * job.scale));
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
