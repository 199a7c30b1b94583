/*
 * Window for one item's stock ledger: a table over a StockTransactionModel set to that item, every
 * kind and a wide date span, with a StockLedgerPanel and a search bar below it. The current row
 * drives the panel, and typing a search key reloads the model filtered by that key. Enter or a
 * double click opens the row's stored document. A save there reloads the ledger, keeps the cursor
 * near its old row and emits signalStockModified.
 */
#include "StockTransactionScreen.h"

#include "AppSettings.h"
#include "BaseTableView.h"
#include "ColumnWidths.h"
#include "Constants.h"
#include "CustomPrintManager.h"
#include "DBManager.h"
#include "IssueReceiveDelegate.h"
#include "Label.h"
#include "ReadFailure.h"
#include "ScreenPlacement.h"
#include "SearchWidget.h"
#include "StockLedgerPanel.h"
#include "StockTransactionModel.h"
#include "StoredDocumentOpener.h"

#include <QEvent>
#include <QVBoxLayout>

StockTransactionScreen::StockTransactionScreen(const ItemDelegate &item, QWidget *parent)
    : Screen(parent, true)
    , m_item(item)
{
    setupChrome();
    setTitle(tr("Financial Year"));
    addFooterButton(tr("Ctrl+P -> Print"));
    // The panel is filled here because the first row is selected in contentWidget before
    // currentChanged is connected.
    updateItemDetails();
    new ScreenPlacement(this, 1.5, 1.0);
    m_table->setFocus();
}

QWidget *StockTransactionScreen::contentWidget()
{
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);

    m_model = new StockTransactionModel(this);
    m_model->setItemId(m_item.ID);
    m_model->setTransactionTypes(QStringList());
    // The span is wide enough to take in any line's date, and setDateRange widens it to whole
    // days.
    m_model->setDateRange(QDateTime(QDate(1971, 1, 1), QTime(0, 0)), QDateTime(QDate(2050, 12, 31), QTime(0, 0)));
    connect(m_model, &StockTransactionModel::readFailed, this,
            [this] { ReadFailure::report(QStringLiteral("the stock ledger of ") + m_item.ITEM_NAME, this); });
    // The read happens before the table gets the model. readFailed is connected first, so a
    // failure on this first read is reported.
    m_model->reload();

    // The title names the year; the item is named above its lines.
    auto *itemName = new Label(m_item.ITEM_NAME, 18, true, false);
    itemName->setObjectName(QStringLiteral("itemName"));
    layout->addWidget(itemName);

    m_table = new BaseTableView;
    // The delegates take no parent of their own: the table keeps them.
    for (int column : {IssueReceiveDelegate::RECEIVE_COLUMN, IssueReceiveDelegate::ISSUE_COLUMN}) {
        auto *delegate = new IssueReceiveDelegate(m_table);
        delegate->setParent(m_table);
        m_table->setItemDelegateForColumn(column, delegate);
    }
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_table->setModel(m_model);
    // The viewport's resizes come to eventFilter, which sets the column widths as shares of the
    // new width.
    m_table->viewport()->installEventFilter(this);
    layout->addWidget(m_table, 1);
    // This selection comes before currentChanged is connected, so it doesn't call
    // updateItemDetails while m_panel is still null.
    selectRow(0);

    connect(m_table->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &StockTransactionScreen::updateItemDetails);
    connect(m_table, &BaseTableView::searchKeyModified, this, &StockTransactionScreen::slotSearch);
    connect(m_table, &QAbstractItemView::doubleClicked, this, [this] { onEnterKey(); });

    m_panel = new StockLedgerPanel;
    m_searchWidget = new SearchWidget;
    connect(m_table, &BaseTableView::searchModeActivated, this, [this] { m_searchWidget->setSearchActive(true); });
    connect(m_table, &BaseTableView::searchModeDeactivated, this, [this] { m_searchWidget->setSearchActive(false); });
    layout->addWidget(m_panel);
    layout->addWidget(m_searchWidget);
    return content;
}

bool StockTransactionScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (m_table && watched == m_table->viewport() && event->type() == QEvent::Resize)
        ColumnWidths::apply(m_table, {0.17, 0.13, 0.4, 0.1, 0.1, 0.1});
    return Screen::eventFilter(watched, event);
}

StockTransactionModel *StockTransactionScreen::model() const
{
    return m_model;
}

BaseTableView *StockTransactionScreen::tableView() const
{
    return m_table;
}

SearchWidget *StockTransactionScreen::searchWidget() const
{
    return m_searchWidget;
}

StockLedgerPanel *StockTransactionScreen::panel() const
{
    return m_panel;
}

void StockTransactionScreen::selectRow(int row)
{
    // An out-of-range row, which is any row of an empty model, selects nothing.
    if (row < 0 || row >= m_model->rowCount())
        return;
    m_table->selectRow(row);
    m_table->setCurrentIndex(m_model->index(row, 0));
}

void StockTransactionScreen::updateItemDetails()
{
    // Returns early while the panel doesn't exist yet.
    if (!m_panel)
        return;
    // A failed read is checked before emptiness, because a failed read also leaves no rows.
    if (!m_model->isRead()) {
        m_panel->showNotRead();
        return;
    }
    if (m_model->rowCount() == 0) {
        m_panel->clearQuantities();
        return;
    }
    const QModelIndex current = m_table->currentIndex();
    // With rows but no current index, the panel keeps what it last showed.
    if (!current.isValid())
        return;
    m_panel->showRow(*m_model, m_model->rowAt(current));
}

void StockTransactionScreen::slotSearch(const QString &searchKey)
{
    m_searchWidget->setSearchKey(searchKey);
    m_model->setSearchKey(searchKey);
    m_model->reload();
    // The cursor returns to the first row, since the old row may no longer be among the matches.
    selectRow(0);
    updateItemDetails();
}

void StockTransactionScreen::slotTableModified()
{
    // The row number is taken before the reload resets the model and its current index.
    const int row = m_table->currentIndex().row();
    m_model->reload();
    // The row is clamped into the new row count: row 7 of a ledger now 5 rows long becomes 4, and
    // a negative row becomes 0. An empty ledger gives -1, which selectRow ignores.
    selectRow(qMin(qMax(row, 0), m_model->rowCount() - 1));
    updateItemDetails();
    emit signalStockModified();
}

void StockTransactionScreen::onEnterKey()
{
    const QModelIndex current = m_table->currentIndex();
    if (!current.isValid())
        return;
    const StockTransactionDelegate row = m_model->rowAt(current);
    // The opening row is built by the model and has no document to open.
    if (StockTransactionModel::isOpeningRow(row))
        return;
    StoredDocumentOpener::open(row.BILL_ID, this, this, [this] { slotTableModified(); });
}

void StockTransactionScreen::onPrintKey()
{
    // A failed read leaves an empty table, so the failure is reported again instead of printing
    // nothing.
    if (!m_model->isRead()) {
        ReadFailure::report(QStringLiteral("the stock ledger of ") + m_item.ITEM_NAME, this);
        return;
    }
    CustomPrintManager::ReportHandOver report;
    report.kind = PrintKind::STOCK_TRANSACTION;
    report.rows = m_model->printRows();
    // The ledger holds the whole year file open (its connection is named
    // after the file): its period is that year's.
    QString period = AppSettings::periodText(DBManager::currentConnectionName());
    report.heading = tr("Item : %1").arg(m_item.ITEM_NAME);
    // Without a period, the heading names only the item. Dashes in the period get spaces around
    // them.
    if (!period.isEmpty())
        report.heading += tr("    Period : %1").arg(period.replace(QLatin1Char('-'), QStringLiteral(" - ")));
    CustomPrintManager::instance()->printReportRows(this, report);
}

void StockTransactionScreen::onFooterButton(int buttonIndex)
{
    // Index 0 is the print button added in the constructor, the only footer button.
    if (buttonIndex == 0)
        onPrintKey();
}

void StockTransactionScreen::onEscapeKey()
{
    close();
}
