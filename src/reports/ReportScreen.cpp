/*
 * Shows the purchase or sale report on the frame: createModel() builds a paged purchase-report
 * model of the mode's kind, createPanel() puts its total beneath the table, and Enter opens the
 * current line's bill. A save in that bill screen calls slotTableModified(), which reloads the
 * rows and refreshes the total.
 */
#include "ReportScreen.h"

#include "Constants.h"
#include "Label.h"
#include "Money.h"
#include "PurchaseReportModel.h"
#include "ReadFailure.h"
#include "StoredDocumentOpener.h"
#include "SummaryPanel.h"

#include <QGridLayout>

ReportScreen::ReportScreen(int mode, const LedgerDelegate &ledger, const QDateTime &from, const QDateTime &to,
                           QWidget *parent)
    : ReportFrame(from, to, parent)
    , m_mode(mode == SaleMode ? SaleMode : PurchaseMode)
    , m_ledger(ledger)
{
    // Runs while this object is being built, so the hooks called through it are the ones of this
    // class, and m_mode and m_ledger are set before it.
    setupFrame();
}

void ReportScreen::setupFrame()
{
    ReportFrame::setupFrame(m_mode == SaleMode ? tr(" SALE REPORT") : tr(" PURCHASE REPORT"));
}

int ReportScreen::mode() const
{
    return m_mode;
}

LedgerDelegate ReportScreen::ledger() const
{
    return m_ledger;
}

PurchaseReportModel *ReportScreen::model() const
{
    return m_model;
}

Label *ReportScreen::totalLabel() const
{
    return m_total;
}

ReportModel *ReportScreen::createModel()
{
    m_model = new PurchaseReportModel(this);
    m_model->setKind(m_mode == SaleMode ? PrintKind::SALE : PrintKind::PURCHASE);
    return m_model;
}

QString ReportScreen::boxTitle() const
{
    return m_mode == SaleMode ? tr("SALE REPORT") : tr("PURCHASE REPORT");
}

QWidget *ReportScreen::createPanel()
{
    auto *panel = new SummaryPanel(QStringLiteral("totalWidget"));
    QGridLayout *grid = panel->grid();
    grid->addWidget(new Label(20, false, false), 0, 1);
    auto *caption = new Label(m_mode == SaleMode ? tr("Total Sales : ") : tr("Total Purchases : "), 20, true, false);
    grid->addWidget(caption, 1, 0, 1, 15, Qt::AlignRight);
    // The first text comes after the frame's reload, since the model is created and reloaded
    // before this panel.
    m_total = new Label(totalText(), 20, true, false);
    m_total->setObjectName(QStringLiteral("totalValue"));
    // Lines read as they are shown may fail after the total was put up.
    connect(m_model, &ReportModel::readFailed, m_total, [this] { m_total->setText(totalText()); });
    grid->addWidget(m_total, 1, 16, Qt::AlignLeft);
    grid->addWidget(new Label(20, false, false), 2, 1);
    return panel;
}

QList<double> ReportScreen::columnShares() const
{
    // The item's name widest: at 1366x768 it shows whole.
    return {0.10, 0.09, 0.27, 0.07, 0.13, 0.14, 0.09, 0.11};
}

void ReportScreen::slotTableModified()
{
    reloadRows();
    // The total is reset after the reload, which recomputes the model's sum.
    m_total->setText(totalText());
}

QString ReportScreen::totalText() const
{
    return m_model->isRead() ? Money::toDisplay(m_model->totals()) : ReadFailure::NOT_READ;
}

void ReportScreen::onEnterKey()
{
    // With no current row the index is invalid and rowAt() returns an empty line, which the next
    // check stops.
    const StockReportLine line = m_model->rowAt(m_model->index(currentRow(), 0));
    if (line.ID == 0)
        return;
    // This screen is passed as both arguments, and the callback reloads the report after a save.
    StoredDocumentOpener::open(line.BILL_ID, this, this, [this] { slotTableModified(); });
}

QString ReportScreen::printKind() const
{
    return m_mode == SaleMode ? RowKind::SALE_REPORT : RowKind::PURCHASE_REPORT;
}

double ReportScreen::printTotal() const
{
    // The model's paise total divided by 100.
    return m_model->totals();
}
