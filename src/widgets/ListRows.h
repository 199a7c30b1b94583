#pragma once

#include <functional>

class QTableView;

// The operator's row in a whole-row list screen: the view's current index,
// with that one row selected. The list screens keep it across reloads,
// searches and deletions through these, so every list moves its row the
// same way.
namespace ListRows {

// Makes `row` current and selected; a row the model does not have leaves
// the list with no current row and nothing selected.
void select(QTableView *view, int row);

// Whether the view's current row is still one of its model's rows.
bool hasCurrent(const QTableView *view);

// Reloads the model (through `reload`) and selects again the row the
// operator was on while the model still has it, else the first.
void reloadKeepingRow(QTableView *view, const std::function<void()> &reload);

// Reloads the model and selects its last row (where a new record lands).
void reloadToLastRow(QTableView *view, const std::function<void()> &reload);

} // namespace ListRows
