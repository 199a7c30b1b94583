/*
 * Shows one ledger's unsettled bills from BillDueModel under a search line and hands back the
 * chosen bill. Typing rereads the model with the key and selects the first row again. Enter emits
 * signalBillSelected with the current row, "No Bill" included, and Esc emits signalNoBillSelected;
 * both then close the screen.
 */
#include "DueBillsScreen.h"

#include "BaseTableView.h"
#include "BillDueModel.h"
#include "ReadFailure.h"
#include "SearchWidget.h"

#include <QHeaderView>
#include <QVBoxLayout>

DueBillsScreen::DueBillsScreen(const LedgerDelegate &ledger, QWidget *parent)
    : Screen(parent, true)
    , m_ledger(ledger)
{
    setupChrome();
    setTitle(tr("BILLS"));
    setFooterText(tr("ESC - EXIT"));
    // The screen is sized here and again in showEvent, so its size follows the opener's size at
    // show time.
    fitToOpener();
}

QWidget *DueBillsScreen::contentWidget()
{
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);

    m_model = new BillDueModel(this);
    m_model->setLedgerId(m_ledger.ID);
    // Connected before the first refresh(), so a failure while opening is reported too.
    connect(m_model, &BillDueModel::readFailed, this,
            [this] { ReadFailure::report(QStringLiteral("the bills due of ") + m_ledger.LEDGER_NAME, this); });
    m_model->refresh();

    m_table = new BaseTableView;
    m_table->setObjectName(QStringLiteral("dueBills"));
    m_table->setModel(m_model);
    m_header = m_table->horizontalHeader();
    m_searchWidget = new SearchWidget;
    layout->addWidget(m_table);
    layout->addWidget(m_searchWidget);

    connect(m_table, &BaseTableView::searchKeyModified, this, &DueBillsScreen::slotSearch);
    m_searchWidget->followSearchMode(m_table);
    selectFirstRow();
    return content;
}

BaseTableView *DueBillsScreen::table() const
{
    return m_table;
}

BillDueModel *DueBillsScreen::model() const
{
    return m_model;
}

SearchWidget *DueBillsScreen::searchWidget() const
{
    return m_searchWidget;
}

void DueBillsScreen::selectFirstRow()
{
    // Row 0 always exists, since "No Bill" is never filtered out.
    m_table->setCurrentIndex(m_model->index(0, 0));
    m_table->selectRow(0);
}

void DueBillsScreen::slotSearch(const QString &searchKey)
{
    m_searchWidget->setSearchKey(searchKey);
    m_model->setSearchKey(searchKey);
    m_model->refresh();
    selectFirstRow();
}

void DueBillsScreen::onEnterKey()
{
    const AccountTransactionDelegate picked = m_model->rowInfo(m_table->currentIndex());
    // A record with an ID below zero means there is no valid current row, so Enter does nothing.
    // "No Bill" has ID 0 and is emitted.
    if (picked.ID < 0)
        return;
    emit signalBillSelected(picked);
    close();
}

// Esc leaves the list as it leaves every other list; nothing typed here
// would be lost by it.
void DueBillsScreen::onEscapeKey()
{
    emit signalNoBillSelected();
    close();
}

void DueBillsScreen::fitToOpener()
{
    if (QWidget *opener = parentWidget())
        setScreenSize(QSize(int(opener->width() / 1.5), int(opener->height() / 1.5)));
}

void DueBillsScreen::showEvent(QShowEvent *event)
{
    fitToOpener();
    Screen::showEvent(event);
    // The table takes the focus, so typed keys reach its search.
    m_table->setFocus();
}

void DueBillsScreen::resizeEvent(QResizeEvent *event)
{
    Screen::resizeEvent(event);
    const int width = m_header->width();
    // The header width is split 60/40: 800 pixels gives 480 and 320.
    m_header->resizeSection(0, int(width * 0.6));
    m_header->resizeSection(1, int(width * 0.4));
}
