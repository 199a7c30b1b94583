#include "RollColumns.h"

#include <iterator>

namespace RollColumns {

namespace {

const Cell FIGURES[] = {Quantity, Mrp, Rate, Amount};
// The order in which figures leave a roll too narrow for them.
const Cell LEAVING_ORDER[] = {Mrp, Rate};

QList<Column> laidOut(int tableWidth, const QList<Cell> &figures, const QVector<int> &needed,
                      const QVector<double> &shares, bool spare)
{
    QList<Column> columns;
    int used = 0;
    for (Cell cell : figures) {
        int width = needed.value(cell);
        if (spare)
            width = qMax(width, int(tableWidth * shares.value(cell)));
        columns << Column{cell, width};
        used += width;
    }
    columns.prepend(Column{Description, tableWidth - used});
    return columns;
}

} // namespace

QList<Column> plan(int tableWidth, const QVector<int> &needed, const QVector<double> &shares, int descriptionMinimum)
{
    QList<Cell> figures(std::begin(FIGURES), std::end(FIGURES));
    QList<Column> columns;
    for (int leaving = 0;; ++leaving) {
        for (bool spare : {true, false}) {
            columns = laidOut(tableWidth, figures, needed, shares, spare);
            if (columns.first().width >= descriptionMinimum)
                return columns;
        }
        if (leaving == int(std::size(LEAVING_ORDER)))
            break;
        figures.removeOne(LEAVING_ORDER[leaving]);
    }
    // Even QTY and AMT alone leave too little: the description keeps its
    // minimum where the table has it, and the amount gives the rest.
    const int description = qMin(descriptionMinimum, tableWidth / 2);
    columns.first().width = description;
    int left = tableWidth - description;
    for (int i = 1; i < columns.size(); ++i) {
        columns[i].width = i + 1 < columns.size() ? qMin(columns[i].width, left) : qMax(0, left);
        left -= columns[i].width;
    }
    return columns;
}

} // namespace RollColumns
