#pragma once

#include <QList>

class QTableView;

// Sizes a list's columns as shares of its visible width, none narrower than
// its header text; what that costs comes off the columns with the most room
// to spare, so the list does not scroll sideways.
namespace ColumnWidths {

// shares[i] is column i's share of the width; hidden columns are skipped.
void apply(QTableView *view, const QList<double> &shares);

} // namespace ColumnWidths
