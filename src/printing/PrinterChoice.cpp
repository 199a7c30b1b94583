/*
 * Maps a print kind to its stored printer row, print target, bill format and roll paper size,
 * reading the printer and format settings through DBMaster. rowForKind picks the row.
 * storedRowForKind falls back on row 0 only when the kind's row is missing, while targetForKind
 * hands both rows' printer names, then the platform default, to PrintTarget::choose. Roll sizes
 * are matched by their exact text, and the widths table is indexed in the order of rollPaperSizes.
 */
#include "PrinterChoice.h"

#include "Constants.h"
#include "DBMaster.h"
#include "MasterSchema.h"
#include "Platform.h"
#include "PrintTarget.h"

namespace PrinterChoice {

namespace {
const int DEFAULT_ROW = 0;

// A row that is not there reads as two empty texts; a missing row is no
// fault (nothing was chosen yet), so it is not asked for.
QPair<QString, QString> storedRow(int row)
{
    DBMaster *master = DBMaster::instance();
    return master->printerSettingsExists(row) ? master->printerSettings(row) : QPair<QString, QString>();
}
} // namespace

int rowForKind(const QString &kind)
{
    if (kind == TransactionType::RETAIL_SALE)
        return 2;
    if (kind == TransactionType::WHOLE_SALE)
        return 3;
    if (kind == TransactionType::PURCHASE)
        return 4;
    return 1;
}

StoredRow storedRowForKind(const QString &kind)
{
    // A kind's row that exists but holds an empty printer name still wins over row 0 here.
    const int row = DBMaster::instance()->printerSettingsExists(rowForKind(kind)) ? rowForKind(kind) : DEFAULT_ROW;
    const QPair<QString, QString> stored = storedRow(row);
    // Only the paper size gets a default; an empty printer name stays empty.
    return {stored.first, stored.second.isEmpty() ? MasterSchema::DEFAULT_PAPER_SIZE : stored.second};
}

QString targetForKind(const QString &kind)
{
    return PrintTarget::choose(
        {storedRow(rowForKind(kind)).first, storedRow(DEFAULT_ROW).first, Platform::defaultPrinterName()});
}

QString formatForKind(const QString &kind)
{
    if (kind == TransactionType::RETAIL_SALE || kind == TransactionType::WHOLE_SALE
        || kind == TransactionType::PURCHASE) {
        const auto formats = DBMaster::instance()->printFormats(kind);
        // Only the first stored format is read, and an empty one counts as none.
        if (!formats.isEmpty() && !formats.first().second.isEmpty())
            return formats.first().second;
    }
    return MasterSchema::DEFAULT_PRINT_FORMAT;
}

QStringList rollPaperSizes()
{
    return {QStringLiteral("(55 x 85 mm)"),  QStringLiteral("(63 x 85 mm)"),   QStringLiteral("(76 x 85 mm)"),
            QStringLiteral("(89 x 130 mm)"), QStringLiteral("(101 x 130 mm)"), QStringLiteral("(115 x 130 mm)")};
}

bool isRollPaper(const QString &paperSize)
{
    return rollPaperSizes().contains(paperSize);
}

int rollWidthMm(const QString &paperSize)
{
    static const int widths[] = {55, 63, 76, 89, 101, 115};
    const int index = rollPaperSizes().indexOf(paperSize);
    // An unlisted text gives index -1 and so 0; the table must keep the order and length of
    // rollPaperSizes.
    return index < 0 ? 0 : widths[index];
}

int rollHeightMm(const QString &printFormat, int rowCount)
{
    const bool modern = printFormat == QLatin1String("Modern");
    if (rowCount <= 5)
        return modern ? 130 : 120;
    // Half millimetres, so the truncation is exact.
    const int halves = (modern ? 300 : 280) + 11 * (rowCount - 5);
    return halves / 2;
}

QSizeF rollPageSizeMm(const QString &paperSize, const QString &printFormat, int rowCount)
{
    return QSizeF(rollWidthMm(paperSize), rollHeightMm(printFormat, rowCount));
}

} // namespace PrinterChoice
