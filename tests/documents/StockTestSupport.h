#pragma once

#include "BaseTableView.h"
#include "BatchScreen.h"
#include "BatchTableModel.h"
#include "DocumentTestSupport.h"
#include "LedgerMaster.h"
#include "LedgerTableModel.h"
#include "ProductMaster.h"
#include "StockDocumentScreen.h"
#include "StockFigurePanel.h"
#include "StockGridModel.h"

// What the stock issue and stock recipient tests share on top of the entry
// screens' support: the screen shown and driven by keys, its party and
// lots picked in the real pickers, and its cells and figures read back.
namespace StockTest {

using namespace DocumentTest;

template<typename S>
S *showScreen(S *screen)
{
    keyTarget() = screen;
    screen->show();
    QApplication::setActiveWindow(screen);
    if (!QTest::qWaitForWindowActive(screen))
        qWarning("the stock screen did not become active");
    return screen;
}

inline QLineEdit *lineField(StockDocumentScreen *screen, const char *name)
{
    return screen->findChild<QLineEdit *>(QString::fromLatin1(name));
}

inline QPoint currentCell(StockDocumentScreen *screen)
{
    const QModelIndex index = screen->grid()->currentIndex();
    return QPoint(index.column(), index.row());
}

inline void goTo(StockDocumentScreen *screen, int row, int column)
{
    screen->grid()->setFocus();
    screen->grid()->setCurrentIndex(screen->model()->index(row, column));
}

inline QString cell(StockDocumentScreen *screen, int row, int column)
{
    return screen->model()->index(row, column).data().toString().trimmed();
}

inline QString figure(StockDocumentScreen *screen, const QString &caption)
{
    return screen->figurePanel()->figureByCaption(caption).trimmed();
}

using TestSupport::visibleChild;

// Enter on the name field opens the party picker; the party is chosen by
// its name with Enter. The keys then go back to the screen.
inline bool pickLedger(StockDocumentScreen *screen, const QString &name)
{
    lineField(screen, "name")->setFocus();
    press(Qt::Key_Return);
    LedgerMaster *picker = nullptr;
    if (!QTest::qWaitFor([&] { return (picker = visibleChild<LedgerMaster>(screen)) != nullptr; }, 10000))
        return false;
    const QModelIndex row = picker->model()->indexOfLedger(name);
    if (!row.isValid())
        return false;
    picker->view()->setCurrentIndex(row);
    QApplication::setActiveWindow(picker);
    QPointer<LedgerMaster> open(picker);
    QTest::keyClick(picker->view(), Qt::Key_Return);
    QApplication::processEvents();
    return !open || !open->isVisible();
}

// The text typed into the current product cell with Enter.
inline void typeProduct(const QString &text)
{
    press(Qt::Key_Return);
    typeAndEnter(text);
}

// Picks the lot lotId in a visible lot picker with Enter.
inline bool pickLotIn(QWidget *owner, qint64 lotId)
{
    BatchScreen *lots = nullptr;
    if (!QTest::qWaitFor([&] { return (lots = visibleChild<BatchScreen>(owner)) != nullptr; }, 10000))
        return false;
    for (int row = 0; row < lots->model()->rowCount(); ++row) {
        if (lots->model()->lotAt(row).ID == lotId) {
            lots->tableView()->setCurrentIndex(lots->model()->index(row, 0));
            QApplication::setActiveWindow(lots);
            QTest::keyClick(lots->tableView(), Qt::Key_Return);
            QApplication::processEvents();
            return true;
        }
    }
    return false;
}

// A name typed into the current product cell; the item picker's
// highlighted item is taken with Enter.
inline bool pickItem(StockDocumentScreen *screen, ProductMaster *picker, const QString &name)
{
    Q_UNUSED(screen)
    typeProduct(name);
    if (!QTest::qWaitFor([&] { return picker && picker->isVisible(); }, 10000))
        return false;
    QApplication::setActiveWindow(picker);
    QTest::keyClick(picker->tableView(), Qt::Key_Return);
    QApplication::processEvents();
    return !picker->isVisible();
}

inline QString accountRow(const QString &path, const QString &entryNo, const QString &kind)
{
    return value(path, QStringLiteral("SELECT LEDGER_ID || ' ' || AMOUNT || ' ' || REMARK FROM ACCOUNT_TRANSACTIONS "
                                      "WHERE ENTRY_NO = '%1' AND TRANSACTION_TYPE = '%2'")
                           .arg(entryNo, kind));
}

// STOCK_ID:STOCK_COUNT of the document's stock rows, in row order.
inline QString stockRows(const QString &path, const QString &entryNo, const QString &kind)
{
    return value(path, QStringLiteral("SELECT GROUP_CONCAT(STOCK_ID || ':' || STOCK_COUNT, ' ') FROM (SELECT * FROM "
                                      "STOCK_TRANSACTIONS WHERE ENTRY_NO = '%1' AND TRANSACTION_TYPE = '%2' ORDER BY "
                                      "ID)")
                           .arg(entryNo, kind));
}

// DEBIT and CREDIT of a ledger as stored.
inline QString ledgerTotals(const QString &path, qint64 ledgerId)
{
    return value(path, QStringLiteral("SELECT DEBIT || ' ' || CREDIT FROM LEDGERS WHERE ID = %1").arg(ledgerId));
}

} // namespace StockTest
