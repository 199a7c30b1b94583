#pragma once

#include <QList>

// Where the rows of an item or report grid fall on the pages: the same
// plan draws the grid and places what a layout puts around it (the table
// frame of a report, the blocks below it), so the two never disagree.
//
// A grid starts with its heading band; the heading is not repeated on later
// pages. On the page where the grid ends it leaves `reserve` free for the
// layout's totals or footer when the rows allow it; when they don't, the
// grid takes the whole page and what follows goes to a new page.
namespace GridPlan {

struct Input
{
    int rows = 0;       // rows to draw
    int top = 0;        // top of the grid on its first page
    int available = 0;  // height from top to the bottom of the first page
    int pageHeight = 0; // height of every later page
    int rowHeight = 1;
    int reserve = 0;    // kept free below the grid on its last page
    int totalsBand = 0; // the grid's own last band (a bill's totals), never shared with a row
    bool wholeHeight = false; // the grid runs down to the page bottom on every page
    // Whole-height grids whose totals sit at a fixed place near the page
    // bottom: on the page where the grid ends, rows end this far above the
    // page bottom (a row moves to a new page rather than pass under them).
    int keepClear = 0;
};

struct Page
{
    int top = 0;      // the grid's top on this page
    int height = 0;   // the grid's height on this page
    int rowsTop = 0;  // where the first row of this page starts
    int firstRow = 0;
    int rowCount = 0;
    int rowsBottom = 0; // where the last row of this page ends
    int bottom() const;
};

// One entry per page the grid touches, the first page first.
QList<Page> plan(const Input &input);

} // namespace GridPlan
