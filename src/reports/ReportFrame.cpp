/*
 * Hosts a report table screen: the constructor normalises the period to whole local days,
 * setupFrame() builds the chrome and calls contentWidget(), which asks the subclass for its model
 * and then its panel in that order, reloads the model and places the company box, the table and
 * the panel. Column widths are reapplied from the subclass's shares whenever the table's viewport
 * resizes. Printing checks the model's read state before and after the rows are gathered, because
 * gathering can read further pages.
 */
#include "ReportFrame.h"

#include "BaseTableView.h"
#include "ColumnWidths.h"
#include "CompanyBox.h"
#include "PrintParts.h"
#include "ReadFailure.h"
#include "ReportFigures.h"
#include "ReportModel.h"
#include "ScreenPlacement.h"

#include <QEvent>
#include <QHeaderView>
#include <QVBoxLayout>

ReportFrame::ReportFrame(const QDateTime &from, const QDateTime &to, QWidget *parent)
    : Screen(parent, true)
{
    // When either date is null both stay null, which the models read as every date.
    if (!from.isNull() && !to.isNull()) {
        m_from = ReportFigures::dayStart(from.toLocalTime().date());
        m_to = ReportFigures::dayEnd(to.toLocalTime().date());
    }
}

void ReportFrame::setupFrame(const QString &title)
{
    setupChrome();
    setTitle(title);
    addFooterButton(tr("Ctrl+P -> Print"));
    // The placement object is given this screen and is not kept here.
    new ScreenPlacement(this, 1.2, 1.0);
    // Focus goes to the table, which contentWidget() has built by this point.
    m_table->setFocus();
}

QWidget *ReportFrame::contentWidget()
{
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);

    // The model is created, ranged and reloaded before createPanel() runs, so a panel can read the
    // model and its first totals.
    m_model = createModel();
    m_model->setDateRange(m_from, m_to);
    // Connected before the first reload, so a failure in that reload already shows the toast.
    connect(m_model, &ReportModel::readFailed, this, [this] { ReadFailure::report(boxTitle(), this); });
    m_model->reload();

    m_companyBox = new CompanyBox(boxTitle(), m_from, m_to);
    m_table = new BaseTableView;
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_table->setModel(m_model);
    m_table->viewport()->installEventFilter(this);
    layout->addWidget(m_companyBox);
    layout->addWidget(m_table, 1);
    layout->addWidget(createPanel());
    // Does nothing when the model has no rows.
    selectRow(0);

    connect(m_table, &BaseTableView::searchKeyModified, this, &ReportFrame::slotSearch);
    connect(m_table, &QAbstractItemView::doubleClicked, this, [this] { onEnterKey(); });
    return content;
}

bool ReportFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (m_table && watched == m_table->viewport() && event->type() == QEvent::Resize)
        ColumnWidths::apply(m_table, columnShares());
    return Screen::eventFilter(watched, event);
}

BaseTableView *ReportFrame::tableView() const
{
    return m_table;
}

CompanyBox *ReportFrame::companyBox() const
{
    return m_companyBox;
}

QDateTime ReportFrame::from() const
{
    return m_from;
}

QDateTime ReportFrame::to() const
{
    return m_to;
}

ReportModel *ReportFrame::reportModel() const
{
    return m_model;
}

void ReportFrame::slotSearch(const QString &)
{
}

int ReportFrame::currentRow() const
{
    const QModelIndex current = m_table->currentIndex();
    // A current index can outlive a reload that shrank the rows, so rows beyond the count give -1.
    return current.isValid() && current.row() < m_model->rowCount() ? current.row() : -1;
}

void ReportFrame::selectRow(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    m_table->selectRow(row);
    m_table->setCurrentIndex(m_model->index(row, 0));
}

void ReportFrame::reloadRows()
{
    const int row = currentRow();
    m_model->reload();
    // Cursor on row 7 of 10, reload to 5 rows: qMin(7, 4) selects row 4; -1 becomes row 0; an
    // empty model gives -1 and selects nothing.
    selectRow(qMin(qMax(row, 0), m_model->rowCount() - 1));
}

CustomPrintManager::ReportHandOver ReportFrame::printHandOver() const
{
    CustomPrintManager::ReportHandOver report;
    report.kind = printKind();
    report.rows = m_model->printRows();
    report.total = printTotal();
    report.heading = PrintParts::periodHeading(m_from.date(), m_to.date());
    return report;
}

// Rows that could not be read are never printed as the report. A model
// that reads its rows as they are shown reads the rest now: when that
// fails, the model has said so (readFailed) and nothing is printed.
void ReportFrame::onPrintKey()
{
    if (!m_model->isRead()) {
        ReadFailure::report(boxTitle(), this);
        return;
    }
    // Building the hand-over calls printRows(), which may read the remaining pages and fail.
    const CustomPrintManager::ReportHandOver report = printHandOver();
    if (!m_model->isRead())
        return;
    CustomPrintManager::instance()->printReportRows(this, report);
}

void ReportFrame::onFooterButton(int buttonIndex)
{
    // Index 0 is the print button setupFrame() adds.
    if (buttonIndex == 0)
        onPrintKey();
}

void ReportFrame::onEscapeKey()
{
    close();
}
