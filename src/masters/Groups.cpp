/*
 * Shows the ledger groups in a table with a search field under it, over a GroupsTableModel that it
 * owns and reloads. Typing in the view reaches slotSearch, which sets the key on both the search
 * widget and the model, reloads, and puts the cursor on the first row. F9 flips the all-groups
 * flag and reloads. Enter, or the first footer button, emits the current row's name through
 * accountSelected and closes, but only in selection mode.
 */
#include "Groups.h"

#include "BaseTableView.h"
#include "GroupsTableModel.h"
#include "ScreenPlacement.h"
#include "SearchWidget.h"

#include <QHeaderView>
#include <QVBoxLayout>

Groups::Groups(bool selectionMode, QWidget *parent)
    : Screen(parent)
    , m_selectionMode(selectionMode)
{
    // Created first, because contentWidget and selectRow both read m_model.
    m_model = new GroupsTableModel(this);
    setupChrome();
    setTitle(QStringLiteral("GROUPS"));
    addFooterButton(QStringLiteral("ENTER -> Select"));
    addFooterButton(QStringLiteral("F9 -> All Groups"));
    new ScreenPlacement(this, ScreenPlacement::LeftList);
}

QWidget *Groups::contentWidget()
{
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);

    m_view = new BaseTableView(content);
    m_view->setModel(m_model);
    m_searchWidget = new SearchWidget(content);
    layout->addWidget(m_view);
    layout->addWidget(m_searchWidget);
    // The model loaded its rows in its constructor, so an empty list leaves no current row and a
    // non-empty one starts on row 0.
    selectRow(0);

    connect(m_view, &BaseTableView::searchKeyModified, this, &Groups::slotSearch);
    m_searchWidget->followSearchMode(m_view);
    return content;
}

GroupsTableModel *Groups::model() const
{
    return m_model;
}

BaseTableView *Groups::view() const
{
    return m_view;
}

bool Groups::allGroups() const
{
    return m_allGroups;
}

void Groups::slotSearch(const QString &searchKey)
{
    m_searchWidget->setSearchKey(searchKey);
    m_model->setSearchKey(searchKey);
    m_model->reload();
    selectRow(0);
}

void Groups::onEnterKey()
{
    const QModelIndex current = m_view->currentIndex();
    if (!m_selectionMode || !current.isValid() || current.row() >= m_model->rowCount())
        return;
    const QString name = m_model->groupAt(current);
    emit accountSelected(name);
    close();
}

void Groups::onEscapeKey()
{
    close();
}

void Groups::onF9Key()
{
    m_allGroups = !m_allGroups;
    m_model->setAllGroups(m_allGroups);
    m_model->reload();
    // The current row stays where it was, unless the shorter list ends
    // before it.
    if (m_view->currentIndex().row() >= m_model->rowCount())
        selectRow(0);
}

void Groups::onFooterButton(int buttonIndex)
{
    if (buttonIndex == 0)
        onEnterKey();
    else if (buttonIndex == 1)
        onF9Key();
}

void Groups::showEvent(QShowEvent *event)
{
    Screen::showEvent(event);
    m_view->setFocus();
}

void Groups::resizeEvent(QResizeEvent *event)
{
    Screen::resizeEvent(event);
    const int width = m_view->horizontalHeader()->width();
    // Splits the header width 60/20/20 with integer division: 500 pixels give 300, 100 and 100,
    // while 333 give 199, 66 and 66, leaving 2 pixels unassigned.
    m_view->setColumnWidth(0, width * 60 / 100);
    m_view->setColumnWidth(1, width * 20 / 100);
    m_view->setColumnWidth(2, width * 20 / 100);
}

void Groups::selectRow(int row)
{
    // An out-of-range row, such as 0 in an empty list, clears the current index rather than
    // leaving a stale one.
    if (row < 0 || row >= m_model->rowCount()) {
        m_view->setCurrentIndex(QModelIndex());
        return;
    }
    m_view->selectRow(row);
    m_view->setCurrentIndex(m_model->index(row, 0));
}
