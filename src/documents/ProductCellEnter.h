#pragma once

#include <QObject>

#include <functional>

class QTableView;

// The product cell of an entry grid: its search editor hands the typed text
// to the screen's item lookup. The Enter that ends that editor goes on,
// unaccepted, to the grid, which would open an editor on the cell the
// cursor moved to; this filter on the grid swallows that one Enter.
class ProductCellEnter : public QObject
{
    Q_OBJECT

public:
    // Puts a ProductSelectionDelegate on the grid's product column; lookUp
    // gets each text entered there.
    ProductCellEnter(QTableView *grid, int productColumn, std::function<void(const QString &)> lookUp);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QTableView *m_grid;
    std::function<void(const QString &)> m_lookUp;
    // The Enter that handed the product cell's text over is done with.
    bool m_enterTaken = false;
};
