/*
 * Shared list screen for the one-name masters: a BaseTableView over a NameListModel with a
 * SearchWidget below it. Typing in the view reaches slotSearch, which filters the model and
 * selects the first row. F2 and F3 open the form that the member creates through createForm and
 * reload the list through nameAdded or nameModified. Delete checks stock use, asks with a question
 * chosen by item use, and deletes through the model. In selection mode Enter emits the chosen name
 * and closes instead of renaming.
 */
#include "NameMasterWindow.h"

#include "BaseTableView.h"
#include "DBProducts.h"
#include "ListRows.h"
#include "MasterDialogs.h"
#include "NameForm.h"
#include "NameListModel.h"
#include "ScreenPlacement.h"
#include "SearchWidget.h"
#include "ToastMessage.h"

#include <QScrollBar>
#include <QVBoxLayout>

NameMasterWindow::NameMasterWindow(NameListModel *model, bool selectionMode, QWidget *parent)
    : Screen(parent)
    , m_model(model)
    , m_selectionMode(selectionMode)
{
    // Reparented so the model is deleted with the window, as the header's ownership note promises.
    m_model->setParent(this);
    setupChrome();
    setTitle(m_model->kind().listTitle);
    addFooterButton(QStringLiteral("F2 -> New"));
    // The footer button order differs by mode, which onFooterButton has to undo.
    if (m_selectionMode) {
        addFooterButton(QStringLiteral("F3 -> Modify"));
        addFooterButton(QStringLiteral("ENTER -> Select"));
    } else {
        addFooterButton(QStringLiteral("F3 / ENTER -> Modify"));
    }
    addFooterButton(QStringLiteral("Del -> Delete"));
    new ScreenPlacement(this, ScreenPlacement::LeftList);
    // The first row is selected at once so Enter, F3 and Del work without a click.
    selectRow(0);
    m_view->setFocus();
}

BaseTableView *NameMasterWindow::tableView() const
{
    return m_view;
}

NameListModel *NameMasterWindow::model() const
{
    return m_model;
}

SearchWidget *NameMasterWindow::searchWidget() const
{
    return m_searchWidget;
}

bool NameMasterWindow::isSelectionMode() const
{
    return m_selectionMode;
}

QWidget *NameMasterWindow::contentWidget()
{
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    m_view = new BaseTableView;
    m_view->setModel(m_model);
    m_searchWidget = new SearchWidget;
    layout->addWidget(m_view);
    layout->addWidget(m_searchWidget);

    connect(m_view, &BaseTableView::searchKeyModified, this, &NameMasterWindow::slotSearch);
    m_searchWidget->followSearchMode(m_view);
    // A double-click does whatever Enter does in the current mode.
    connect(m_view, &QAbstractItemView::doubleClicked, this, [this] { onEnterKey(); });
    return content;
}

void NameMasterWindow::slotSearch(const QString &searchKey)
{
    m_searchWidget->setSearchKey(searchKey);
    // The key is stored before the reload so the model filters with the new key.
    m_model->setSearchKey(searchKey);
    m_model->reload();
    // The old current row may be gone after filtering, so the selection restarts at the top.
    selectRow(0);
}

void NameMasterWindow::nameAdded()
{
    // A new name is taken to be at the end of the list, so the last row is selected after the
    // reload.
    ListRows::reloadToLastRow(m_view, [this] { m_model->reload(); });
}

void NameMasterWindow::nameModified()
{
    ListRows::reloadKeepingRow(m_view, [this] { m_model->reload(); });
}

bool NameMasterWindow::hasCurrentRow() const
{
    return ListRows::hasCurrent(m_view);
}

void NameMasterWindow::selectRow(int row)
{
    ListRows::select(m_view, row);
}

void NameMasterWindow::onEnterKey()
{
    if (m_selectionMode) {
        // With no current row nothing is emitted and the picker stays open.
        if (!hasCurrentRow())
            return;
        emit signalNameSelected(m_model->record(m_view->currentIndex()).NAME);
        close();
        return;
    }
    onF3Key();
}

void NameMasterWindow::onEscapeKey()
{
    close();
}

void NameMasterWindow::onF2Key()
{
    createForm(0, QString())->show();
}

void NameMasterWindow::onF3Key()
{
    if (!hasCurrentRow())
        return;
    createForm(1, m_model->record(m_view->currentIndex()).NAME)->show();
}

void NameMasterWindow::onDeleteKey()
{
    if (hasCurrentRow())
        deleteCurrent();
}

void NameMasterWindow::onFooterButton(int buttonIndex)
{
    // A picker has "ENTER -> Select" between modify and delete.
    if (m_selectionMode && buttonIndex == 2) {
        onEnterKey();
        return;
    }
    // Delete is button 3 in a picker and 2 otherwise; the mapping lets the switch below serve
    // both.
    if (m_selectionMode && buttonIndex == 3)
        buttonIndex = 2;
    switch (buttonIndex) {
    case 0: onF2Key(); break;
    case 1: onF3Key(); break;
    case 2: onDeleteKey(); break;
    default: break;
    }
}

void NameMasterWindow::deleteCurrent()
{
    // The row is taken before the delete, since the reload afterwards invalidates this index.
    const QModelIndex current = m_view->currentIndex();
    const int row = current.row();
    const IdNameDelegate record = m_model->record(current);
    const NameMasterKind &kind = m_model->kind();
    const MasterUse use = kind.usedByStock(record.ID);
    // An unanswered check counts as a refusal: nothing is deleted.
    if (use == MasterUse::Unknown) {
        MasterDialogs::refuseUncheckedUse(this, kind.deleteTitle,
                                          QStringLiteral("%1 \"%2\"").arg(kind.word, record.NAME));
        return;
    }
    if (use == MasterUse::Used) {
        MasterDialogs::refuse(this, kind.deleteTitle, kind.refusal.arg(record.NAME));
        return;
    }
    // Item use does not block the delete; it only chooses the question that warns the items will
    // be lost with the name.
    const bool itemsUseIt = DBProducts::instance()->countItemsWhere(kind.itemColumn, record.ID) > 0;
    const QString question = (itemsUseIt ? kind.cascadeQuestion : kind.question).arg(record.NAME);
    // Icon 0 means no icon; "No" is the default button, so a stray Enter does not delete.
    if (!MasterDialogs::confirm(this, kind.deleteTitle, question, 0))
        return;
    if (!m_model->removeRecord(current))
        ToastMessage::showError(kind.notDeletedToast, 120, 2000, this);
    // Keeps the cursor where the deleted row was, clamped to the new end: with 5 rows and row 4
    // deleted, row 3 is selected.
    selectRow(qMin(row, m_model->rowCount() - 1));
}
