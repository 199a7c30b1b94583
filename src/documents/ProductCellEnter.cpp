/*
 * Puts a search delegate on the grid's product column and swallows the one Enter that ends a
 * search. The delegate's text signal sets m_enterTaken, then calls the lookup. While the flag is
 * set, the grid's event filter eats the next Return or Enter. A zero-delay timer clears the flag
 * once control returns to the event loop, so a later Enter is not swallowed.
 */
#include "ProductCellEnter.h"

#include "ProductSelectionDelegate.h"

#include <QKeyEvent>
#include <QTableView>
#include <QTimer>

ProductCellEnter::ProductCellEnter(QTableView *grid, int productColumn, std::function<void(const QString &)> lookUp)
    : QObject(grid)
    , m_grid(grid)
    , m_lookUp(std::move(lookUp))
{
    auto *itemCell = new ProductSelectionDelegate(grid);
    grid->setItemDelegateForColumn(productColumn, itemCell);
    connect(itemCell, &ProductSelectionDelegate::signalTextEntered, this, [this](const QString &text) {
        // The flag is set before the lookup runs, so it is already up for whatever that call
        // triggers.
        m_enterTaken = true;
        QTimer::singleShot(0, this, [this] { m_enterTaken = false; });
        m_lookUp(text);
    });
    grid->installEventFilter(this);
}

bool ProductCellEnter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress && m_enterTaken) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            m_enterTaken = false;
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
