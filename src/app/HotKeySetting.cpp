/*
 * Builds the "Hot Keys" page. Two DefaultHotKeyModel lists share one HotKeyArrangement owned by
 * this page, and the arrow buttons between them edit that arrangement. Each move changes
 * m_arrangement, refreshes the affected list models from it and then restores a selection. apply
 * writes the assigned list to the database, reloads the arrangement from storage and keeps the row
 * positions. The models hold a pointer to m_arrangement, so it is reassigned in place, never
 * replaced by another object.
 */
#include "HotKeySetting.h"

#include "BaseTableView.h"
#include "DBMaster.h"
#include "DefaultHotKeyModel.h"
#include "DisplayScale.h"
#include "PageNotice.h"
#include "SettingsWidget.h"

#include <QPushButton>

namespace {

// The tiny epsilon keeps a product that should be whole from truncating one pixel short; for
// example 400 x 0.71 gives 284.
int truncated(double value)
{
    return static_cast<int>(value + 1e-9);
}

} // namespace

HotKeySetting::HotKeySetting(SettingsWidget *settingsWindow, int userType)
    : QWidget(settingsWindow)
    , m_userType(userType)
    , m_settingsWindow(settingsWindow)
    , m_factor(DisplayScale::factor())
{
    Q_UNUSED(m_userType)
    reloadArrangement();
    const auto makeList = [this](const QString &kind, DefaultHotKeyModel **model) {
        *model = new DefaultHotKeyModel(this);
        (*model)->setKind(kind);
        (*model)->setArrangement(&m_arrangement);
        (*model)->refresh();
        auto *view = new BaseTableView(this);
        view->setModel(*model);
        view->setFixedSize(truncated(m_factor * 400), truncated(m_factor * 560));
        return view;
    };
    const auto makeButton = [this](const QString &text) {
        auto *button = new QPushButton(text, this);
        button->setFixedSize(truncated(m_factor * 40), truncated(m_factor * 30));
        return button;
    };
    m_unassignedView = makeList(QStringLiteral("Default"), &m_unassignedModel);
    // Row 0 of the unassigned list is selected if it has any rows; an empty list gets an invalid
    // current index instead.
    select(m_unassignedView, 0);
    m_leftButton = makeButton(QStringLiteral("\u2190"));
    m_rightButton = makeButton(QStringLiteral("\u2192"));
    m_assignedView = makeList(QStringLiteral("Selected"), &m_assignedModel);
    // If the unassigned list is empty, the assigned list gets the starting selection instead.
    if (!m_unassignedView->currentIndex().isValid())
        select(m_assignedView, 0);
    m_upButton = makeButton(QStringLiteral("\u2191"));
    m_downButton = makeButton(QStringLiteral("\u2193"));
    // Keyboard order runs left list, right arrow, left arrow, right list, up, down, which is not
    // the creation order of the widgets.
    setTabOrder(m_unassignedView, m_rightButton);
    setTabOrder(m_rightButton, m_leftButton);
    setTabOrder(m_leftButton, m_assignedView);
    setTabOrder(m_assignedView, m_upButton);
    setTabOrder(m_upButton, m_downButton);

    connect(m_rightButton, &QPushButton::clicked, this, &HotKeySetting::moveHotkeyToRight);
    connect(m_leftButton, &QPushButton::clicked, this, &HotKeySetting::moveHotkeyToLeft);
    connect(m_upButton, &QPushButton::clicked, this, &HotKeySetting::moveHotkeyUp);
    connect(m_downButton, &QPushButton::clicked, this, &HotKeySetting::moveHotkeyDown);
    connect(m_settingsWindow, &SettingsWidget::signalApplySettings, this, &HotKeySetting::apply);
}

BaseTableView *HotKeySetting::unassignedView() const
{
    return m_unassignedView;
}

BaseTableView *HotKeySetting::assignedView() const
{
    return m_assignedView;
}

DefaultHotKeyModel *HotKeySetting::unassignedModel() const
{
    return m_unassignedModel;
}

DefaultHotKeyModel *HotKeySetting::assignedModel() const
{
    return m_assignedModel;
}

QPushButton *HotKeySetting::leftButton() const
{
    return m_leftButton;
}

QPushButton *HotKeySetting::rightButton() const
{
    return m_rightButton;
}

QPushButton *HotKeySetting::upButton() const
{
    return m_upButton;
}

QPushButton *HotKeySetting::downButton() const
{
    return m_downButton;
}

void HotKeySetting::reloadArrangement()
{
    DBMaster *master = DBMaster::instance();
    // hotkeys(true) gives the unassigned entries and hotkeys(false) the assigned ones, matching
    // the flag DefaultHotKeyModel passes.
    m_arrangement = HotKeyArrangement(master->hotkeys(true), master->hotkeys(false));
}

void HotKeySetting::refreshLists()
{
    m_unassignedModel->refresh();
    m_assignedModel->refresh();
}

int HotKeySetting::currentRow(BaseTableView *view) const
{
    const QModelIndex current = view->currentIndex();
    // Gives -1 when there is no current row, or when the current row lies beyond the model's rows
    // after a refresh.
    return current.isValid() && current.row() < view->model()->rowCount() ? current.row() : -1;
}

void HotKeySetting::select(BaseTableView *view, int row)
{
    const int rows = view->model()->rowCount();
    // An empty list gets an invalid current index, so currentRow later gives -1 for it.
    if (rows == 0) {
        view->setCurrentIndex(QModelIndex());
        return;
    }
    // qBound clamps out-of-range rows: -1 becomes 0, and row 7 in a five-row list becomes 4.
    row = qBound(0, row, rows - 1);
    view->selectRow(row);
    view->setCurrentIndex(view->model()->index(row, 0));
}

void HotKeySetting::moveHotkeyToRight()
{
    const int row = currentRow(m_unassignedView);
    // A false return from the arrangement leaves both lists and both selections as they were.
    if (!m_arrangement.assign(row))
        return;
    refreshLists();
    // The same place now shows the next entry; after the last, the new last.
    select(m_unassignedView, row);
    // The entry just moved is selected at the end of the assigned list, where it was appended.
    select(m_assignedView, m_assignedModel->rowCount() - 1);
}

void HotKeySetting::moveHotkeyToLeft()
{
    const int row = currentRow(m_assignedView);
    if (!m_arrangement.unassign(row))
        return;
    refreshLists();
    // Only the assigned list's position is restored; the unassigned list keeps whatever current
    // index it had.
    select(m_assignedView, row);
}

void HotKeySetting::moveHotkeyUp()
{
    const int row = currentRow(m_assignedView);
    if (!m_arrangement.moveUp(row))
        return;
    m_assignedModel->refresh();
    // The selection follows the moved entry: moving row 3 up leaves it at row 2, which is then
    // selected.
    select(m_assignedView, row - 1);
}

void HotKeySetting::moveHotkeyDown()
{
    const int row = currentRow(m_assignedView);
    if (!m_arrangement.moveDown(row))
        return;
    m_assignedModel->refresh();
    select(m_assignedView, row + 1);
}

void HotKeySetting::apply()
{
    // With no moves since the last load or save, apply writes nothing.
    if (!m_arrangement.isModified())
        return;
    if (!DBMaster::instance()->applyHotkeys(m_arrangement.assigned())) {
        // On failure the arrangement is kept, so the unsaved moves stay on screen and can be
        // applied again.
        PageNotice::showError(this, tr("Hot keys not saved"));
        return;
    }
    // What is stored now is the starting point of the next moves.
    const int unassignedRow = currentRow(m_unassignedView);
    const int assignedRow = currentRow(m_assignedView);
    // Reloading replaces the arrangement in place; the models keep pointing at it and see the
    // stored state on refresh.
    reloadArrangement();
    refreshLists();
    // The row numbers taken before the reload are reapplied, and select clamps them to the new row
    // counts.
    select(m_unassignedView, unassignedRow);
    select(m_assignedView, assignedRow);
}

void HotKeySetting::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The lists keep their design height while the page has room for it.
    const int h = qMin(truncated(m_factor * 560), height());
    m_unassignedView->setFixedHeight(h);
    m_assignedView->setFixedHeight(h);
    const int top = qMax(0, (height() - h) / 2);
    const int buttonY = top + h / 2 - m_rightButton->height();
    // Widgets are placed by hand from left to right, each 15 pixels past the right edge of the one
    // before, so the x positions depend on this order.
    m_unassignedView->move(truncated(m_factor * 60), top);
    m_rightButton->move(m_unassignedView->geometry().right() + 15, buttonY);
    m_leftButton->move(m_rightButton->x(), buttonY + 50);
    m_assignedView->move(m_rightButton->geometry().right() + 15, top);
    m_upButton->move(m_assignedView->geometry().right() + 15, buttonY);
    m_downButton->move(m_upButton->x(), buttonY + 50);
}
