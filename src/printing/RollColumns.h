#pragma once

#include <QList>
#include <QVector>

// How the item rows of a roll receipt share the roll's width. Every cell
// prints in the row's own size, on every roll from 55 to 115 mm: the
// description wraps onto more lines, and where the figures do not fit
// beside a readable description the MRP column is left out first, then the
// RATE column. DESCRIPTION, QTY and AMT always print. Widths in device
// pixels.
namespace RollColumns {

// The cells of a roll row, in the order BillRows gives them.
enum Cell { Description = 0, Quantity, Mrp, Rate, Amount, CellCount };

struct Column
{
    Cell cell;
    int width;
};

// The columns kept, in cell order, their widths adding up to tableWidth.
// needed holds per cell the width its widest text takes (heading or any
// row, with its padding); shares the part of the table a column takes
// when there is room to spare (a figure never less than it needs, the
// description what the figures leave). A description narrower than
// descriptionMinimum makes the next figure of the leaving order go.
QList<Column> plan(int tableWidth, const QVector<int> &needed, const QVector<double> &shares, int descriptionMinimum);

} // namespace RollColumns
