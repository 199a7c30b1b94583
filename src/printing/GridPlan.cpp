/*
 * Splits a grid's rows across pages. Each pass of the loop makes one Page. The first page starts
 * at the input's top and leaves one row height for the heading; later pages start at 0 and have
 * the full page height. The loop always makes at least one page, even for zero rows, and stops
 * once every row has been placed.
 */
#include "GridPlan.h"

#include <QtGlobal>

namespace GridPlan {

int Page::bottom() const
{
    return top + height;
}

namespace {

int rowsThatFit(int from, int limit, int rowHeight)
{
    // Returns 0, never a negative count, when the limit lies above the start.
    return limit >= from ? (limit - from) / rowHeight : 0;
}

} // namespace

QList<Page> plan(const Input &in)
{
    // Raising the row height to at least 1 keeps the divisions in rowsThatFit from dividing by
    // zero.
    const int r = qMax(1, in.rowHeight);
    QList<Page> pages;
    int next = 0;
    bool first = true;
    while (first || next < in.rows) {
        Page page;
        page.top = first ? in.top : 0;
        const int available = first ? in.available : in.pageHeight;
        page.rowsTop = first ? page.top + r : page.top;
        const int remaining = in.rows - next;
        // The rows still to come, with the heading on the first page.
        const int needed = (first ? remaining + 1 : remaining) * r + in.totalsBand;
        page.height = available - in.reserve;
        // For example, with available 1000, reserve 200, r 50 and no totals band: 3 rows need 200,
        // which is less than 800, so the reserve is kept; 20 rows need 1050, so the grid takes all
        // 1000.
        if (page.height <= needed || in.wholeHeight)
            page.height = available;
        const int limit = page.top + page.height - in.totalsBand;
        int count = rowsThatFit(page.rowsTop, limit, r);
        // Holds back the last row when all the remaining rows fit but some would pass within
        // keepClear of the bottom, so that row moves to a new page.
        if (in.keepClear > 0 && remaining <= count) {
            const int clear = rowsThatFit(page.rowsTop, page.top + page.height - in.keepClear, r);
            if (remaining > clear)
                count = remaining - 1;
        }
        // A later page takes at least one row, however tall, so the plan ends.
        if (!first)
            count = qMax(1, count);
        page.firstRow = next;
        page.rowCount = qMin(count, remaining);
        page.rowsBottom = page.rowsTop + page.rowCount * r;
        next += page.rowCount;
        pages << page;
        first = false;
    }
    return pages;
}

} // namespace GridPlan
