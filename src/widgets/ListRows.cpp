/*
 * Keeps a table's selection and current index together. select marks a whole row and puts the
 * cursor on its first column, or clears both when the row is out of range. The reload helpers run
 * the caller's reload and then choose a row again.
 */
#include "ListRows.h"

#include <QTableView>

namespace ListRows {

void select(QTableView *view, int row)
{
    if (row < 0 || row >= view->model()->rowCount()) {
        view->clearSelection();
        view->setCurrentIndex(QModelIndex());
        return;
    }
    view->selectRow(row);
    view->setCurrentIndex(view->model()->index(row, 0));
}

bool hasCurrent(const QTableView *view)
{
    const QModelIndex current = view->currentIndex();
    return current.isValid() && current.row() < view->model()->rowCount();
}

void reloadKeepingRow(QTableView *view, const std::function<void()> &reload)
{
    const int row = view->currentIndex().row();
    reload();
    // If the old row is gone after the reload, row 0 is used; on an empty model, select then
    // clears the cursor.
    select(view, row >= 0 && row < view->model()->rowCount() ? row : 0);
}

void reloadToLastRow(QTableView *view, const std::function<void()> &reload)
{
    reload();
    view->scrollToBottom();
    // An empty model gives -1, which select treats as no row.
    select(view, view->model()->rowCount() - 1);
}

} // namespace ListRows
