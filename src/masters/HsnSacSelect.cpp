/*
 * Lists HSN/SAC codes from an HsnTableModel in a searchable table, either as the master list or as
 * a picker. Its footer buttons depend on the mode, and onFooterButton maps their indexes back to
 * the same key handlers. F2 and F3 open HsnSacDetail forms parented to this screen, whose signals
 * reload the list. Del checks stock use and item use before the model deletes. Selecting emits the
 * current row's HSNDelegate and closes.
 */
#include "HsnSacSelect.h"

#include "BaseTableView.h"
#include "Constants.h"
#include "DBProducts.h"
#include "DBStockTransaction.h"
#include "HsnSacDetail.h"
#include "HsnTableModel.h"
#include "ListRows.h"
#include "MasterDialogs.h"
#include "ScreenPlacement.h"
#include "SearchWidget.h"
#include "ToastMessage.h"

#include <QEvent>
#include <QHeaderView>
#include <QVBoxLayout>

namespace {
const QString DELETE_TITLE = QStringLiteral("DELETE HSN");
// Shares of the list's width: code, short name, then the three rates.
const double COLUMN_SHARES[] = {0.2, 0.5, 0.1, 0.1, 0.1};
}

HsnSacSelect::HsnSacSelect(bool selectionMode, QWidget *parent)
    : Screen(parent)
    , m_selectionMode(selectionMode)
{
    m_model = new HsnTableModel(this);
    setupChrome();
    addFooterButton(QStringLiteral("F2 -> New"));
    if (selectionMode) {
        setTitle(QStringLiteral("SELECT HSN/SAC"));
        addFooterButton(QStringLiteral("F3 -> Modify"));
        addFooterButton(QStringLiteral("ENTER -> Select"));
    } else {
        setTitle(QStringLiteral("HSN/SAC DETAILS"));
        addFooterButton(QStringLiteral("F3 / ENTER -> Modify"));
    }
    addFooterButton(QStringLiteral("DEL -> Delete"));
    new ScreenPlacement(this, ScreenPlacement::LeftList);
    // Uses m_view, which contentWidget creates, and starts the cursor on row 0 of the rows the
    // model loaded at construction.
    selectRow(0);
    m_view->setFocus();
}

BaseTableView *HsnSacSelect::tableView() const
{
    return m_view;
}

HsnTableModel *HsnSacSelect::model() const
{
    return m_model;
}

SearchWidget *HsnSacSelect::searchWidget() const
{
    return m_searchWidget;
}

QWidget *HsnSacSelect::contentWidget()
{
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    m_view = new BaseTableView;
    m_view->setModel(m_model);
    // The scroll bar always shows and the last section doesn't stretch, so sizeColumns works from
    // a viewport width that stays the same while rows come and go.
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_view->horizontalHeader()->setStretchLastSection(false);
    m_view->viewport()->installEventFilter(this);
    m_searchWidget = new SearchWidget;
    layout->addWidget(m_view);
    layout->addWidget(m_searchWidget);

    connect(m_view, &BaseTableView::searchKeyModified, this, &HsnSacSelect::slotSearch);
    m_searchWidget->followSearchMode(m_view);
    // A double-click acts like Enter: it selects in the picker and modifies in the master list.
    connect(m_view, &QAbstractItemView::doubleClicked, this, [this] { onEnterKey(); });
    return content;
}

bool HsnSacSelect::eventFilter(QObject *watched, QEvent *event)
{
    // m_view is checked because it stays null until contentWidget runs.
    if (m_view && watched == m_view->viewport() && event->type() == QEvent::Resize)
        sizeColumns();
    return Screen::eventFilter(watched, event);
}

void HsnSacSelect::sizeColumns()
{
    const int width = m_view->viewport()->width();
    for (int column = 0; column < 5; ++column)
        m_view->horizontalHeader()->resizeSection(column, int(width * COLUMN_SHARES[column]));
}

void HsnSacSelect::slotSearch(const QString &searchKey)
{
    m_searchWidget->setSearchKey(searchKey);
    m_model->setSearchKey(searchKey);
    m_model->reload();
    // The old row may be gone after a new search, so the cursor goes back to the first row.
    selectRow(0);
}

void HsnSacSelect::slotHsnAdded()
{
    // Connected to each new-code form opened by F2, so this runs after every save there while the
    // form stays open.
    ListRows::reloadToLastRow(m_view, [this] { m_model->reload(); });
}

void HsnSacSelect::slotHsnModified()
{
    ListRows::reloadKeepingRow(m_view, [this] { m_model->reload(); });
}

bool HsnSacSelect::hasCurrentRow() const
{
    return ListRows::hasCurrent(m_view);
}

void HsnSacSelect::selectRow(int row)
{
    ListRows::select(m_view, row);
}

void HsnSacSelect::onEnterKey()
{
    if (m_selectionMode)
        selectCurrent();
    else
        onF3Key();
}

void HsnSacSelect::onEscapeKey()
{
    close();
}

void HsnSacSelect::onF2Key()
{
    auto *detail = new HsnSacDetail(false, HSNDelegate(), this);
    connect(detail, &HsnSacDetail::signalHsnAdded, this, &HsnSacSelect::slotHsnAdded);
    detail->show();
}

void HsnSacSelect::onF3Key()
{
    if (!hasCurrentRow())
        return;
    // The form gets a copy of the current row's record.
    auto *detail = new HsnSacDetail(true, m_model->hsnAt(m_view->currentIndex()), this);
    connect(detail, &HsnSacDetail::signalHsnModified, this, &HsnSacSelect::slotHsnModified);
    detail->show();
}

void HsnSacSelect::onDeleteKey()
{
    if (hasCurrentRow())
        deleteCurrent();
}

void HsnSacSelect::onFooterButton(int buttonIndex)
{
    // The picker has "ENTER -> Select" between modify and delete.
    const int deleteIndex = m_selectionMode ? 3 : 2;
    if (buttonIndex == 0)
        onF2Key();
    else if (buttonIndex == 1)
        onF3Key();
    else if (m_selectionMode && buttonIndex == 2)
        selectCurrent();
    else if (buttonIndex == deleteIndex)
        onDeleteKey();
}

void HsnSacSelect::selectCurrent()
{
    if (!hasCurrentRow())
        return;
    emit signalHsnSelected(m_model->hsnAt(m_view->currentIndex()));
    close();
}

void HsnSacSelect::deleteCurrent()
{
    const QModelIndex current = m_view->currentIndex();
    // The row and record are read first, because removeHsn reloads the model and the current index
    // then no longer points at them.
    const int row = current.row();
    const HSNDelegate hsn = m_model->hsnAt(current);
    const MasterUse use = DBStockTransaction::instance()->countByHsn(hsn.ID);
    // Unknown means the stock check could not be made; deletion is refused then, as well as when
    // stock rows use the code.
    if (use == MasterUse::Unknown) {
        MasterDialogs::refuseUncheckedUse(this, DELETE_TITLE, QStringLiteral("HSN \"%1\"").arg(hsn.HSN_CODE));
        return;
    }
    if (use == MasterUse::Used) {
        MasterDialogs::refuse(this, DELETE_TITLE,
                              QStringLiteral("HSN \"%1\" cannot be deleted. It is already part of system transactions.")
                                  .arg(hsn.HSN_CODE));
        return;
    }
    // Items that use the code don't block deletion; they only change the warning text.
    const bool itemsUseIt = DBProducts::instance()->countItemsWhere(Column::HSN_ID, hsn.ID) > 0;
    const QString question =
        itemsUseIt ? QStringLiteral("HSN \"%1\" will be deleted.\n\nAll items that were associated with this HSN will "
                                    "be lost. Are you sure you want to continue?")
                   : QStringLiteral("HSN \"%1\" will be deleted.\n\nAre you sure you want to continue?");
    if (!MasterDialogs::confirm(this, DELETE_TITLE, question.arg(hsn.HSN_CODE), 0))
        return;
    if (!m_model->removeHsn(current))
        ToastMessage::showError(QStringLiteral("Error: HSN Not Deleted"), 120, 2000, this);
    // Reselects even on failure, since the model has reloaded either way. Deleting the last of
    // five rows (row 4) selects row 3; any other deleted row keeps its row number.
    selectRow(qMin(row, m_model->rowCount() - 1));
}
