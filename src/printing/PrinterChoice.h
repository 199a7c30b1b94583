#pragma once

#include <QSizeF>
#include <QString>
#include <QStringList>

// Which printer row, printer, paper and format a print kind uses. PRINTER_SETTINGS
// rows: 0 the fall-back written at start, 1 every kind but the three below,
// 2 "RetailSale", 3 "WholeSale", 4 "Purchase".
//
// What is not stored (a new MASTER.DB, or one from before the rows were
// written) has one default, here: A4 paper (MasterSchema::
// DEFAULT_PAPER_SIZE) and the "Default" format. The printing and the print
// settings screen both read through these functions, so the screen shows
// what prints.
namespace PrinterChoice {

int rowForKind(const QString &kind);

// PRINTER_NAME and PAPER_SIZE of the kind's row, or of row 0 when the
// kind's row is missing (an empty name when both are); an empty paper size
// is the default one.
struct StoredRow
{
    QString printerName;
    QString paperSize;
};
StoredRow storedRowForKind(const QString &kind);

// The target a job of the kind goes to: the kind's stored printer when it
// is installed (or is "PDF"), else row 0's printer, else the platform's
// default printer, else the first installed one, else "PDF".
QString targetForKind(const QString &kind);

// The bill format: the one stored for "RetailSale", "WholeSale" or
// "Purchase", else "Default"; every other kind prints "Default".
QString formatForKind(const QString &kind);

// The six roll sizes, "(55 x 85 mm)" .. "(115 x 130 mm)".
QStringList rollPaperSizes();
bool isRollPaper(const QString &paperSize);
// The roll's width in millimetres; 0 for any other text.
int rollWidthMm(const QString &paperSize);
// The roll page's height: "Modern" 130 mm up to 5 rows, else 150 + 5.5 per
// row beyond 5; other formats 120, else 140 + 5.5 per row; whole mm.
int rollHeightMm(const QString &printFormat, int rowCount);
QSizeF rollPageSizeMm(const QString &paperSize, const QString &printFormat, int rowCount);

} // namespace PrinterChoice
