/*
 * Fits a list's columns in three passes: share-based sizes with the header hint as the floor,
 * trimming of any overflow from the columns with the most slack, then resizing of the shown
 * sections.
 */
#include "ColumnWidths.h"

#include <QHeaderView>
#include <QTableView>

namespace ColumnWidths {

void apply(QTableView *view, const QList<double> &shares)
{
    QHeaderView *header = view->horizontalHeader();
    const int width = view->viewport()->width();
    QList<int> sizes;
    QList<int> minimums;
    int total = 0;
    for (int column = 0; column < shares.size(); ++column) {
        const bool shown = !view->isColumnHidden(column);
        const int minimum = shown ? header->sectionSizeHint(column) : 0;
        const int size = shown ? qMax(int(width * shares.at(column)), minimum) : 0;
        minimums << minimum;
        sizes << size;
        total += size;
    }
    // Example: width 300, sizes 200 and 150 over minimums 50 and 140 give an excess of 50; column
    // 0 has the most slack (150 against 10), so it drops to 150 and both columns fit.
    for (int excess = total - width; excess > 0;) {
        int roomiest = -1;
        for (int column = 0; column < sizes.size(); ++column) {
            if (sizes.at(column) > minimums.at(column)
                && (roomiest < 0 || sizes.at(column) - minimums.at(column)
                                        > sizes.at(roomiest) - minimums.at(roomiest)))
                roomiest = column;
        }
        // When every shown column is at its minimum, nothing is left to take and the columns stay
        // wider than the view.
        if (roomiest < 0)
            break;
        const int taken = qMin(excess, sizes.at(roomiest) - minimums.at(roomiest));
        sizes[roomiest] -= taken;
        excess -= taken;
    }
    for (int column = 0; column < sizes.size(); ++column) {
        if (!view->isColumnHidden(column))
            header->resizeSection(column, sizes.at(column));
    }
}

} // namespace ColumnWidths
