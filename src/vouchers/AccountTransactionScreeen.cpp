/*
 * Lists account rows for one mode. contentWidget() sets up the model from the mode's Setup (kinds,
 * an optional range, an optional ledger), reads it, and shows it in a table above a search box.
 * Each keystroke restarts a single-shot timer, and the model is filtered only when the timer
 * fires. Enter or a double-click first applies any pending search. It then opens the row for
 * modify and reloads after a save, or in picker modes opens it for return marking, emits the bill
 * and the marked lines, and closes after a delay. Ctrl+P prints the shown rows.
 */
#include "AccountTransactionScreeen.h"

#include "AccountTransactionModel.h"
#include "BaseTableView.h"
#include "Constants.h"
#include "CustomPrintManager.h"
#include "DBLedger.h"
#include "DrCrItemDelegate.h"
#include "ReadFailure.h"
#include "SearchWidget.h"
#include "StoredDocumentOpeners.h"

#include <QHeaderView>
#include <QVBoxLayout>

namespace {

const int RIGHT_CENTRED = Qt::AlignRight | Qt::AlignVCenter;

// Modify maps to 0, but openCurrentRow() returns before openForReturn() for Modify, so only the
// three return picks reach it.
int markingModeOf(AccountTransactionModes::Pick pick)
{
    switch (pick) {
    case AccountTransactionModes::Pick::PurchaseReturn: return 2;
    case AccountTransactionModes::Pick::RetailSaleReturn: return 3;
    case AccountTransactionModes::Pick::WholeSaleReturn: return 4;
    case AccountTransactionModes::Pick::Modify: break;
    }
    return 0;
}

} // namespace

AccountTransactionScreeen::AccountTransactionScreeen(int mode, const LedgerDelegate &ledger, const QDateTime &from,
                                                     const QDateTime &to, QWidget *parent)
    : Screen(parent)
    , m_mode(AccountTransactionModes::isValid(mode) ? mode : AccountTransactionModes::LedgerTransactions)
    , m_ledger(ledger)
    , m_rangeStart(from)
    , m_rangeEnd(to)
{
    build();
}

AccountTransactionScreeen::AccountTransactionScreeen(int mode, const LedgerDelegate &ledger, QWidget *parent)
    : AccountTransactionScreeen(mode, ledger, QDateTime(), QDateTime(), parent)
{
}

void AccountTransactionScreeen::build()
{
    // Started only after a pick, to close the screen once the picked lines are emitted.
    m_closeTimer.setSingleShot(true);
    connect(&m_closeTimer, &QTimer::timeout, this, &QWidget::close);
    m_searchTimer.setSingleShot(true);
    m_searchTimer.setInterval(SEARCH_PAUSE_MS);
    // The pause is part of what the operator waits for at each search.
    m_searchTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_searchTimer, &QTimer::timeout, this, &AccountTransactionScreeen::applySearch);
    setupChrome();
    setTitle(tr("ACCOUNT TRANSACTIONS"));
    addFooterButton(tr("Ctrl+P -> Print"));
}

QWidget *AccountTransactionScreeen::contentWidget()
{
    const AccountTransactionModes::Setup setup = AccountTransactionModes::setup(m_mode);
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);

    m_model = new AccountTransactionModel(this);
    m_model->setTransactionTypes(setup.kinds);
    // The range applies only when the mode takes one and both dates are set. Otherwise the model's
    // range stays invalid and refresh() passes 0 for both ends.
    if (setup.takesRange && !m_rangeStart.isNull() && !m_rangeEnd.isNull())
        m_model->setDateRange(m_rangeStart, m_rangeEnd);
    // Modes that take a ledger pass its ID. Per the model, an ID of 0 or less lists every ledger.
    if (setup.takesLedger)
        m_model->setLedgerId(int(m_ledger.ID));
    // Connected before the first refresh(), so a failure of that first read is reported as well.
    connect(m_model, &AccountTransactionModel::readFailed, this,
            [this] { ReadFailure::report(QStringLiteral("the account transactions"), this); });
    m_model->refresh();

    m_view = new BaseTableView(content);
    m_view->setModel(m_model);
    // Balance and Amount Due carry " Dr"/" Cr" texts and get their own delegate.
    for (int column : {AccountTransactionModel::BalanceColumn, AccountTransactionModel::AmountDueColumn}) {
        // The delegate takes no parent of its own: the view keeps it.
        auto *amounts = new DrCrItemDelegate(RIGHT_CENTRED, m_view);
        amounts->setParent(m_view);
        m_view->setItemDelegateForColumn(column, amounts);
    }
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    for (int column : setup.hiddenColumns)
        m_view->setColumnHidden(column, true);
    // The header is kept for setColumnWidths(), which runs on every resize.
    m_header = m_view->horizontalHeader();
    m_searchWidget = new SearchWidget(content);
    layout->addWidget(m_view, 1);
    layout->addWidget(m_searchWidget);
    // Selects row 0, or clears the current index when the list is empty.
    selectRow(0);

    connect(m_view, &BaseTableView::searchKeyModified, this, &AccountTransactionScreeen::slotSearch);
    connect(m_view, &QAbstractItemView::doubleClicked, this, [this] { onEnterKey(); });
    m_searchWidget->followSearchMode(m_view);
    return content;
}

int AccountTransactionScreeen::mode() const
{
    return m_mode;
}

LedgerDelegate AccountTransactionScreeen::ledger() const
{
    return m_ledger;
}

AccountTransactionModel *AccountTransactionScreeen::model() const
{
    return m_model;
}

BaseTableView *AccountTransactionScreeen::view() const
{
    return m_view;
}

SearchWidget *AccountTransactionScreeen::searchWidget() const
{
    return m_searchWidget;
}

void AccountTransactionScreeen::slotSearch(const QString &searchKey)
{
    // The search box shows the key at once. Each keystroke restarts the timer, so only the last
    // key typed within the pause reaches the model.
    m_searchWidget->setSearchKey(searchKey);
    m_pendingKey = searchKey;
    m_searchTimer.start();
}

void AccountTransactionScreeen::applySearch()
{
    // Stopped, so a call from onEnterKey() is not followed by a second apply when the timer fires.
    m_searchTimer.stop();
    m_model->applySearchKey(m_pendingKey);
    // After narrowing, the first match becomes current.
    selectRow(0);
}

void AccountTransactionScreeen::slotTableModified()
{
    // The ledger is read again after a save, and its stored copy replaces m_ledger only when found
    // under the same ID.
    if (m_ledger.ID > 0) {
        const LedgerDelegate stored = DBLedger::instance()->ledgerById(m_ledger.ID);
        if (stored.ID == m_ledger.ID)
            m_ledger = stored;
    }
    // Keeps the current position: row 7 stays current if the reloaded list has at least 8 rows,
    // and row 0 is selected otherwise.
    const int row = m_view->currentIndex().row();
    m_model->refresh();
    selectRow(row >= 0 && row < m_model->rowCount() ? row : 0);
    emit signalTransactionsModified();
}

void AccountTransactionScreeen::selectRow(int row)
{
    if (row < 0 || row >= m_model->rowCount()) {
        m_view->setCurrentIndex(QModelIndex());
        return;
    }
    const QModelIndex index = m_model->index(row, 0);
    m_view->setCurrentIndex(index);
    m_view->selectRow(row);
    m_view->scrollTo(index);
}

void AccountTransactionScreeen::onEnterKey()
{
    // The operator may press Enter before the pause after typing is over:
    // the row opened is one of the list the typed key gives.
    if (m_searchTimer.isActive())
        applySearch();
    openCurrentRow();
}

void AccountTransactionScreeen::openCurrentRow()
{
    // Nothing opens when the list is empty or no row is current.
    if (!m_view->currentIndex().isValid())
        return;
    const AccountTransactionDelegate row = m_model->rowInfo(m_view->currentIndex());
    if (row.ID < 0)
        return;
    const AccountTransactionModes::Pick pick = AccountTransactionModes::setup(m_mode).pick;
    if (pick == AccountTransactionModes::Pick::Modify) {
        StoredDocumentOpeners::openModify(row, this, StoredDocumentOpeners::Follow(this, [this] { slotTableModified(); }),
                                          this);
        return;
    }
    // The bill is kept because the marked lines come back later, through the callback.
    m_picked = row;
    // Both sale picks take the sale path; only PurchaseReturn takes the purchase path.
    const bool sale = pick != AccountTransactionModes::Pick::PurchaseReturn;
    StoredDocumentOpeners::openForReturn(
        row, markingModeOf(pick), this, this,
        [this, sale](const QList<TransactionItemDelegate> &lines) {
            if (sale)
                slotSaleReturnAdded(lines);
            else
                slotPurchaseReturnAdded(lines);
        },
        this);
}

void AccountTransactionScreeen::slotPurchaseReturnAdded(const QList<TransactionItemDelegate> &purchaseItemList)
{
    pickedLines(purchaseItemList, false);
}

void AccountTransactionScreeen::slotSaleReturnAdded(const QList<TransactionItemDelegate> &purchaseItemList)
{
    pickedLines(purchaseItemList, true);
}

void AccountTransactionScreeen::pickedLines(const QList<TransactionItemDelegate> &lines, bool sale)
{
    // The receiver takes the bill first, then its lines.
    if (m_picked.ID >= 0)
        emit signalAccountTransactionDetails(m_picked);
    // A sale return also gets the picked bill's timestamp; a purchase return gets only the lines.
    if (sale)
        emit signalSaleReturnItem(lines, m_picked.TIMESTAMP);
    else
        emit signalPurchaseReturnItem(lines);
    // The screen closes from the timer after CLOSE_AFTER_PICK_MS, not straight away.
    m_closeTimer.start(CLOSE_AFTER_PICK_MS);
}

void AccountTransactionScreeen::onEscapeKey()
{
    close();
}

void AccountTransactionScreeen::onPrintKey()
{
    // A failed read leaves no rows, so the read failure is reported instead of printing an empty
    // list.
    if (!m_model->isRead()) {
        ReadFailure::report(QStringLiteral("the account transactions"), this);
        return;
    }
    CustomPrintManager::ReportHandOver report;
    report.kind = PrintKind::ACCOUNT_TRANSACTION;
    // Prints only the shown rows, and the totals are summed over those same rows.
    report.rows = m_model->printRows();
    report.creditTotal = m_model->creditTotal();
    report.debitTotal = m_model->debitTotal();
    CustomPrintManager::instance()->printReportRows(this, report);
}

void AccountTransactionScreeen::onFooterButton(int buttonIndex)
{
    // Index 0 is the only footer button, the print button added in build().
    if (buttonIndex == 0)
        onPrintKey();
}

void AccountTransactionScreeen::showEvent(QShowEvent *event)
{
    Screen::showEvent(event);
    // Focus goes to the table, so typing and Enter reach it as soon as the screen shows.
    m_view->setFocus();
}

void AccountTransactionScreeen::resizeEvent(QResizeEvent *event)
{
    Screen::resizeEvent(event);
    // Widths are percents of the header's width, so they are worked out again on each resize.
    setColumnWidths();
}

void AccountTransactionScreeen::setColumnWidths()
{
    const int width = m_header->width();
    const QList<int> percents = AccountTransactionModes::columnPercents(m_mode);
    // Widths are set by column index, and integer division rounds each one down: a 1000-pixel
    // header at 12 % gives 120 pixels.
    for (int column = 0; column < percents.size(); ++column)
        m_view->setColumnWidth(column, width * percents.at(column) / 100);
}
