/*
 * Runs one ledger list screen. The constructor builds a LedgerTableModel, then the content widget
 * (table, search box, details pane), then a footer whose buttons match Actions by position. Keys,
 * footer clicks and double clicks all go through run(), which opens the new-ledger or modify form,
 * the opening editor or the transactions screen, deletes a ledger, or emits the picked one. Forms
 * that change data connect back to slotLedgerAdded or slotLedgerModified. These reload the model,
 * restore a row through selectRow and refresh the pane with updateLedgerDetails. The mode is fixed
 * at construction and chooses the title, the footer, the Enter action and which amount columns
 * show.
 */
#include "LedgerMaster.h"

#include "BaseTableView.h"
#include "Constants.h"
#include "DBAccountTransaction.h"
#include "LedgerDetailsPane.h"
#include "LedgerTableModel.h"
#include "MasterDialogs.h"
#include "MessageBox.h"
#include "ModifyOpeningBalance.h"
#include "NewLedgerScreen.h"
#include "ScreenOpeners.h"
#include "ScreenPlacement.h"
#include "SearchWidget.h"
#include "ToastMessage.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// The offset and duration arguments shared by every error toast this screen shows.
const int TOAST_OFFSET = 350;
const int TOAST_MS = 2000;

// The three picker modes all fall to the default and share the "SELECT LEDGER" title.
QString titleOf(LedgerMaster::Mode mode)
{
    switch (mode) {
    case LedgerMaster::Master: return QStringLiteral("LEDGER DETAILS");
    case LedgerMaster::Openings: return QStringLiteral("LEDGER OPENING");
    case LedgerMaster::Transactions: return QStringLiteral("LEDGER TRANSACTIONS");
    default: return QStringLiteral("SELECT LEDGER");
    }
}

// The constructor uses this to skip loading the list. A picker gets its rows only from
// setGroupFilter().
bool isPicker(LedgerMaster::Mode mode)
{
    return mode == LedgerMaster::Picker || mode == LedgerMaster::PurchasePicker || mode == LedgerMaster::SalePicker;
}

} // namespace

// m_model is created first because contentWidget() hands it to the view and reads its row count
// through selectRow(0).
LedgerMaster::LedgerMaster(Mode mode, QWidget *parent)
    : Screen(parent)
    , m_mode(mode)
{
    m_model = new LedgerTableModel(this);
    // A picker loads nothing here, so its list never briefly holds every ledger before
    // setGroupFilter() narrows it.
    if (!isPicker(m_mode))
        m_model->reload();
    setupChrome();
    setTitle(titleOf(m_mode));
    buildFooter();
    new ScreenPlacement(this, ScreenPlacement::WideLeftList);
    // Fills the pane for the row contentWidget() made current, or clears it when the list is
    // empty.
    updateLedgerDetails();
}

// The table gets stretch factor 1, so it takes all spare height above the search box and the
// details pane.
QWidget *LedgerMaster::contentWidget()
{
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);

    m_view = new BaseTableView(content);
    m_view->setModel(m_model);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_searchWidget = new SearchWidget(content);
    m_details = new LedgerDetailsPane(content);
    layout->addWidget(m_view, 1);
    layout->addWidget(m_searchWidget);
    layout->addWidget(m_details);
    // This runs before currentChanged is connected below, so no details refresh fires here. The
    // constructor's updateLedgerDetails() call covers the first row.
    selectRow(0);

    connect(m_view, &BaseTableView::searchKeyModified, this, &LedgerMaster::slotSearch);
    // A double click does whatever Enter does in this mode.
    connect(m_view, &QAbstractItemView::doubleClicked, this, [this] { run(enterAction()); });
    connect(m_view->selectionModel(), &QItemSelectionModel::currentChanged, this, &LedgerMaster::updateLedgerDetails);
    m_searchWidget->followSearchMode(m_view);

    // The openings list shows the opening credit and debit and hides the balance columns; every
    // other mode shows the reverse pair.
    const bool openings = m_mode == Openings;
    m_view->setColumnHidden(LedgerTableModel::OpeningCreditColumn, !openings);
    m_view->setColumnHidden(LedgerTableModel::OpeningDebitColumn, !openings);
    m_view->setColumnHidden(LedgerTableModel::CreditColumn, openings);
    m_view->setColumnHidden(LedgerTableModel::DebitColumn, openings);
    return content;
}

// The labels and m_footerActions are filled in the same order, so footer button i runs
// m_footerActions[i]. In Openings the order is New, Modify, Opening Balance, Delete, so button 2
// runs OpeningBalance.
void LedgerMaster::buildFooter()
{
    QList<QPair<QString, Action>> buttons = {{QStringLiteral("F2 -> New"), NewLedger}};
    switch (m_mode) {
    case Master:
        buttons << qMakePair(QStringLiteral("F3 / ENTER -> Modify"), ModifyLedger);
        break;
    case Openings:
        buttons << qMakePair(QStringLiteral("F3 -> Modify"), ModifyLedger)
                << qMakePair(QStringLiteral("ENTER -> Opening Balance"), OpeningBalance);
        break;
    case Picker:
    case PurchasePicker:
    case SalePicker:
        buttons << qMakePair(QStringLiteral("F3 -> Modify"), ModifyLedger)
                << qMakePair(QStringLiteral("ENTER -> Select"), SelectLedger);
        break;
    case Transactions:
        buttons << qMakePair(QStringLiteral("F3 -> Modify"), ModifyLedger)
                << qMakePair(QStringLiteral("ENTER -> Open Transactions"), OpenTransactions);
        break;
    }
    buttons << qMakePair(QStringLiteral("DEL -> Delete"), DeleteLedger);
    // Only the purchase and sale pickers get a fifth button, matching onF9Key().
    if (m_mode == PurchasePicker || m_mode == SalePicker)
        buttons << qMakePair(QStringLiteral("F9 -> Open Transactions"), OpenTransactions);
    for (const auto &button : buttons) {
        addFooterButton(button.first);
        m_footerActions << button.second;
    }
}

LedgerMaster::Mode LedgerMaster::mode() const
{
    return m_mode;
}

// The current row becomes the last row with that name. A name that is not listed gives row -1,
// which clears the selection. The pane is refreshed directly: when the row number stays the same
// the view emits no currentChanged, yet after the reload that row may hold another ledger.
void LedgerMaster::setGroupFilter(const QStringList &groups, const QString &ledgerName)
{
    m_model->setGroupFilter(groups);
    m_model->reload();
    if (ledgerName.isEmpty()) {
        selectRow(0);
    } else {
        const QModelIndex found = m_model->indexOfLedger(ledgerName);
        selectRow(found.isValid() ? found.row() : -1);
    }
    updateLedgerDetails();
}

LedgerTableModel *LedgerMaster::model() const
{
    return m_model;
}

BaseTableView *LedgerMaster::view() const
{
    return m_view;
}

LedgerDetailsPane *LedgerMaster::detailsPane() const
{
    return m_details;
}

SearchWidget *LedgerMaster::searchWidget() const
{
    return m_searchWidget;
}

// Picks the last row, where a newly stored ledger is expected. An empty list gives -1 and clears
// the selection. Under an active search key the last row may be some other ledger.
void LedgerMaster::slotLedgerAdded()
{
    m_model->reload();
    m_view->scrollToBottom();
    selectRow(m_model->rowCount() - 1);
    updateLedgerDetails();
}

// Keeps the row number across the reload. If it is now out of range, or there was no current row
// (-1), the first row is taken instead. For example, row 7 of a list that shrank to 5 rows falls
// back to row 0.
void LedgerMaster::slotLedgerModified()
{
    const int row = m_view->currentIndex().row();
    m_model->reload();
    selectRow(row >= 0 && row < m_model->rowCount() ? row : 0);
    updateLedgerDetails();
}

// The search box mirrors the key, and the model filters on it only at the reload below.
void LedgerMaster::slotSearch(const QString &searchKey)
{
    m_searchWidget->setSearchKey(searchKey);
    m_model->setSearchKey(searchKey);
    m_model->reload();
    selectRow(0);
    updateLedgerDetails();
}

// Nothing happens until contentWidget() has built the pane.
void LedgerMaster::updateLedgerDetails()
{
    if (!m_details)
        return;
    if (hasCurrentLedger())
        m_details->showLedger(currentLedger());
    else
        m_details->clear();
}

void LedgerMaster::onEnterKey()
{
    run(enterAction());
}

void LedgerMaster::onEscapeKey()
{
    close();
}

void LedgerMaster::onF2Key()
{
    run(NewLedger);
}

void LedgerMaster::onF3Key()
{
    run(ModifyLedger);
}

// Outside the two entry-side pickers F9 does nothing; no footer button offers it either.
void LedgerMaster::onF9Key()
{
    if (m_mode == PurchasePicker || m_mode == SalePicker)
        run(OpenTransactions);
}

void LedgerMaster::onDeleteKey()
{
    run(DeleteLedger);
}

// The bounds check ignores indices beyond the actions buildFooter() registered.
void LedgerMaster::onFooterButton(int buttonIndex)
{
    if (buttonIndex >= 0 && buttonIndex < m_footerActions.size())
        run(m_footerActions.at(buttonIndex));
}

// Focus goes to the table on show, so the function keys and search typing reach the view at once.
void LedgerMaster::showEvent(QShowEvent *event)
{
    Screen::showEvent(event);
    m_view->setFocus();
}

// The name column takes 60% of the header width and each amount column 20%. The loop relies on the
// four amount columns being consecutive in ColumnIndex, and it also sizes the two hidden ones.
// With a 900-pixel header the name is 540 and each visible amount is 180, filling the width.
void LedgerMaster::resizeEvent(QResizeEvent *event)
{
    Screen::resizeEvent(event);
    const int width = m_view->horizontalHeader()->width();
    m_view->setColumnWidth(LedgerTableModel::NameColumn, width * 60 / 100);
    for (int column = LedgerTableModel::OpeningCreditColumn; column <= LedgerTableModel::DebitColumn; ++column)
        m_view->setColumnWidth(column, width * 20 / 100);
}

// Only NewLedger works with no current row. Every other action silently does nothing on an empty
// list or a cleared selection. The NewLedger case below is listed only so the switch names every
// Action.
void LedgerMaster::run(Action action)
{
    if (action == NewLedger) {
        newLedger();
        return;
    }
    if (!hasCurrentLedger())
        return;
    switch (action) {
    case ModifyLedger: modifyLedger(); break;
    case OpeningBalance: openOpeningBalance(); break;
    case SelectLedger: selectLedger(); break;
    case OpenTransactions: openTransactions(); break;
    case DeleteLedger: deleteLedger(); break;
    case NewLedger: break;
    }
}

// The default covers the three picker modes, which all select on Enter.
LedgerMaster::Action LedgerMaster::enterAction() const
{
    switch (m_mode) {
    case Master: return ModifyLedger;
    case Openings: return OpeningBalance;
    case Transactions: return OpenTransactions;
    default: return SelectLedger;
    }
}

// The row bound guards against a current index left beyond the rows of a list that has just
// shrunk.
bool LedgerMaster::hasCurrentLedger() const
{
    const QModelIndex current = m_view ? m_view->currentIndex() : QModelIndex();
    return current.isValid() && current.row() < m_model->rowCount();
}

// Callers check hasCurrentLedger() first. An out-of-range index would yield a default-constructed
// record.
LedgerDelegate LedgerMaster::currentLedger() const
{
    return m_model->ledgerAt(m_view->currentIndex());
}

// Any row outside the list, -1 included, clears both the selection and the current index.
// hasCurrentLedger() then turns false and the pane can be cleared.
void LedgerMaster::selectRow(int row)
{
    if (!m_view)
        return;
    if (row < 0 || row >= m_model->rowCount()) {
        m_view->clearSelection();
        m_view->setCurrentIndex(QModelIndex());
        return;
    }
    const QModelIndex index = m_model->index(row, 0);
    m_view->setCurrentIndex(index);
    m_view->selectRow(row);
    m_view->scrollTo(index);
}

// Forms open over the root window, not over this list. The purchase and sale pickers preset the
// group to Sundry Creditors or Sundry Debtors, so a ledger made while picking falls inside that
// picker's filter.
void LedgerMaster::newLedger()
{
    QWidget *host = ScreenPlacement::rootWindow(this);
    NewLedgerScreen *form = nullptr;
    if (m_mode == PurchasePicker)
        form = new NewLedgerScreen(LedgerGroupName::SUNDRY_CREDITORS, host);
    else if (m_mode == SalePicker)
        form = new NewLedgerScreen(LedgerGroupName::SUNDRY_DEBTORS, host);
    else
        form = new NewLedgerScreen(host);
    connect(form, &NewLedgerScreen::signalLedgerAdded, this, &LedgerMaster::slotLedgerAdded);
    form->show();
}

// A DEFAULT_LEDGER of "YES" marks a system ledger, which is refused with a toast and no form. On
// save, signalLedgerModified reloads the list and keeps the row number.
void LedgerMaster::modifyLedger()
{
    const LedgerDelegate ledger = currentLedger();
    if (ledger.DEFAULT_LEDGER == QLatin1String("YES")) {
        ToastMessage::showError(QStringLiteral("System ledger cannot be modified"), TOAST_OFFSET, TOAST_MS, this);
        return;
    }
    auto *form = new NewLedgerScreen(ledger, ScreenPlacement::rootWindow(this));
    connect(form, &NewLedgerScreen::signalLedgerModified, this, &LedgerMaster::slotLedgerModified);
    form->show();
}

// The editor's signal reuses slotLedgerModified, so the changed opening reloads while the current
// row stays put.
void LedgerMaster::openOpeningBalance()
{
    auto *editor = new ModifyOpeningBalance(currentLedger(), ScreenPlacement::rootWindow(this));
    connect(editor, &ModifyOpeningBalance::signalBalanceModified, this, &LedgerMaster::slotLedgerModified);
    editor->show();
}

// The signal is emitted before close(), while the picker and its current row still exist.
void LedgerMaster::selectLedger()
{
    emit signalLedgerSelected(currentLedger());
    close();
}

void LedgerMaster::openTransactions()
{
    // When the opened transaction list changes data, this list reloads through slotLedgerModified.
    // A null result skips the connection.
    QWidget *opened =
        ScreenOpeners::open(OpenerName::LEDGER_TRANSACTIONS, ScreenPlacement::rootWindow(this), currentLedger());
    // The list is in a folder above this one: its change signal is found by
    // name, and a screen without one is simply not followed.
    if (opened && opened->metaObject()->indexOfSignal("signalTransactionsModified()") >= 0)
        connect(opened, SIGNAL(signalTransactionsModified()), this, SLOT(slotLedgerModified()));
}

// The checks run in order. A system ledger is refused. A ledger whose use could not be counted
// (Unknown) is refused. A ledger already in transactions is refused. Only after that does the
// Yes/No question come.
void LedgerMaster::deleteLedger()
{
    const LedgerDelegate ledger = currentLedger();
    if (ledger.DEFAULT_LEDGER == QLatin1String("YES")) {
        ToastMessage::showError(QStringLiteral("System ledger cannot be deleted"), TOAST_OFFSET, TOAST_MS, this);
        return;
    }
    const MasterUse use = DBAccountTransaction::instance()->countByLedger(ledger.ID);
    if (use == MasterUse::Unknown) {
        MasterDialogs::refuseUncheckedUse(this, QStringLiteral("DELETE LEDGER"),
                                          QStringLiteral("Ledger \"%1\"").arg(ledger.LEDGER_NAME));
        return;
    }
    if (use == MasterUse::Used) {
        MessageBox refusal(this);
        refusal.setWindowTitle(QStringLiteral("DELETE LEDGER"));
        refusal.setIcon(4);
        refusal.setText(
            QStringLiteral("Ledger \"%1\" cannot be deleted. It is already part of system transactions.").arg(ledger.LEDGER_NAME),
            QString());
        refusal.addButton(QStringLiteral("OK"), Qt::Key_O, true, true);
        refusal.exec();
        return;
    }
    MessageBox question(this);
    question.setWindowTitle(QStringLiteral("DELETE LEDGER"));
    question.setText(
        QStringLiteral("Ledger \"%1\" will be deleted.\n\nAre you sure you want to continue?").arg(ledger.LEDGER_NAME),
        QString());
    question.addButton(QStringLiteral("Yes"), Qt::Key_Y, false, true);
    question.addButton(QStringLiteral("No"), Qt::Key_N, true, true);
    // Only an answer equal to Qt::Key_Y deletes.
    if (question.exec() == Qt::Key_Y) {
        const int row = m_view->currentIndex().row();
        if (!m_model->removeLedger(m_model->index(row, 0)))
            ToastMessage::showError(QStringLiteral("Error: Ledger Not Deleted"), TOAST_OFFSET, TOAST_MS, this);
        // The same row number now holds the next ledger. When the last row was deleted, the new
        // last row is taken instead: deleting row 9 of 10 selects row 8. An empty list gives -1
        // and clears the selection. The model reloads even when the delete fails, so this runs
        // either way.
        selectRow(row < m_model->rowCount() ? row : m_model->rowCount() - 1);
    }
    // This is reached on every path that did not return early, including a "No" answer.
    updateLedgerDetails();
}
