/*
 * Sales book screen built on ReportFrame. createModel and createPanel supply the model and the
 * profit panel, and this screen keeps both so that updateSummary can fill the panel from the
 * model's totals. updateSummary dereferences both pointers, which start null, so they must be set
 * by the time the constructor calls it after setupFrame. Enter opens the current bill. A save
 * there reloads the rows, refreshes the totals and emits signalSalesModified.
 */
#include "SalesBookScreen.h"

#include "Constants.h"
#include "ProfitSummaryPanel.h"
#include "SalesBookModel.h"
#include "StoredDocumentOpener.h"

SalesBookScreen::SalesBookScreen(const QDateTime &from, const QDateTime &to, QWidget *parent)
    : ReportFrame(from, to, parent)
{
    setupFrame(tr("SALES BOOK"));
    updateSummary();
}

ReportModel *SalesBookScreen::createModel()
{
    m_model = new SalesBookModel(this);
    return m_model;
}

SalesBookModel *SalesBookScreen::model() const
{
    return m_model;
}

QString SalesBookScreen::boxTitle() const
{
    return tr("SALES BOOK");
}

QWidget *SalesBookScreen::createPanel()
{
    m_panel = new ProfitSummaryPanel;
    return m_panel;
}

QList<double> SalesBookScreen::columnShares() const
{
    // The party's name widest: at 1366x768 a trader's name shows whole.
    return {0.10, 0.10, 0.32, 0.12, 0.12, 0.12, 0.12};
}

void SalesBookScreen::updateSummary()
{
    // The read flag goes with the totals, because after a failed read the totals are those of no
    // rows.
    m_panel->showTotals(m_model->totals(), m_model->isRead());
}

void SalesBookScreen::slotTableModified()
{
    // The reload must come first: totals are summed from the rows present when updateSummary runs.
    reloadRows();
    updateSummary();
    emit signalSalesModified();
}

void SalesBookScreen::onEnterKey()
{
    const int row = currentRow();
    // With no current row, as in an empty table, nothing opens.
    if (row < 0)
        return;
    const SalesProfitDelegate &bill = m_model->rows().at(row);
    // The bill is found by its number, kind and party. The callback runs slotTableModified once a
    // change is saved there.
    StoredDocumentOpener::openForLines(bill.ENTRY_NO, bill.TRANSACTION_TYPE, bill.LEDGER_ID, this, this,
                                       [this] { slotTableModified(); });
}

QString SalesBookScreen::printKind() const
{
    return PrintKind::SALES_BOOK_REPORT;
}

double SalesBookScreen::printTotal() const
{
    return m_model->totals().sales();
}
