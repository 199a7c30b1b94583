/*
 * Sales summary screen built on ReportFrame. createModel and createPanel supply the summary model
 * and a panel of six figures that updateSummary fills from the model's totals. updateSummary
 * dereferences both, so they must exist when the constructor calls it after setupFrame. Enter
 * opens a SalesBookScreen over the same range. That screen's signalSalesModified reloads this one
 * and is emitted again here, so a change saved two screens down reaches this screen's own
 * listener.
 */
#include "SalesSummaryScreen.h"

#include "Constants.h"
#include "Label.h"
#include "Money.h"
#include "SalesBookScreen.h"
#include "SalesSummaryModel.h"
#include "SummaryPanel.h"

SalesSummaryScreen::SalesSummaryScreen(const QDateTime &from, const QDateTime &to, QWidget *parent)
    : ReportFrame(from, to, parent)
{
    setupFrame(tr("SALES SUMMARY"));
    updateSummary();
}

ReportModel *SalesSummaryScreen::createModel()
{
    m_model = new SalesSummaryModel(this);
    return m_model;
}

SalesSummaryModel *SalesSummaryScreen::model() const
{
    return m_model;
}

QString SalesSummaryScreen::boxTitle() const
{
    return tr("SALES SUMMARY");
}

QWidget *SalesSummaryScreen::createPanel()
{
    auto *panel = new SummaryPanel;
    m_panel = panel;
    m_total = panel->addFigure(tr("Total :"), 0, 0, QStringLiteral("totalValue"));
    m_quantity = panel->addFigure(tr("Qty. :"), 0, 2, QStringLiteral("quantityValue"));
    m_free = panel->addFigure(tr("Free :"), 0, 4, QStringLiteral("freeValue"));
    m_net = panel->addFigure(tr("Net :"), 0, 6, QStringLiteral("netValue"));
    m_cost = panel->addFigure(tr("Cost :"), 1, 2, QStringLiteral("costValue"));
    m_grossProfit = panel->addFigure(tr("G.P. :"), 1, 4, QStringLiteral("grossProfitValue"));
    return panel;
}

QList<double> SalesSummaryScreen::columnShares() const
{
    return {0.3, 0.1, 0.15, 0.15, 0.15, 0.15};
}

void SalesSummaryScreen::updateSummary()
{
    using ReportFigures::amount;
    // After a failed read the panel says so, instead of showing the sums of no rows.
    if (!m_model->isRead()) {
        m_panel->showNotRead();
        return;
    }
    const SalesProfitModel::Totals totals = m_model->totals();
    m_total->setText(Money::toDisplay(totals.sales()));
    // qAbs keeps the count positive even when returns outweigh sales.
    m_quantity->setText(amount(double(qAbs(totals.quantity))));
    m_free->setText(QString::number(totals.freeQuantity));
    // The pieces charged for: what left less what went free.
    m_net->setText(amount(double(qAbs(totals.quantity - totals.freeQuantity))));
    m_cost->setText(Money::toDisplay(totals.cost()));
    m_grossProfit->setText(Money::toDisplay(totals.profit()));
}

void SalesSummaryScreen::slotTableModified()
{
    reloadRows();
    updateSummary();
    emit signalSalesModified();
}

void SalesSummaryScreen::onEnterKey()
{
    // The book covers the whole range whichever row is current. This check only keeps an empty
    // table from opening it.
    if (currentRow() < 0)
        return;
    auto *book = new SalesBookScreen(from(), to(), this);
    // The book's saved changes come back through slotTableModified, which reloads and re-sums this
    // screen and passes the signal up.
    connect(book, &SalesBookScreen::signalSalesModified, this, &SalesSummaryScreen::slotTableModified);
    book->show();
}

QString SalesSummaryScreen::printKind() const
{
    return PrintKind::SALE_SUMMARY_REPORT;
}

double SalesSummaryScreen::printTotal() const
{
    return m_model->totals().sales();
}
