/*
 * Screen showing the trading account as two bordered columns side by side, below a CompanyBox. The
 * constructor widens the dates to whole local days and reads the account once into m_account, with
 * success in m_read. contentWidget and side build their labels from that stored account and never
 * read it again. When a read failed, every value label shows ReadFailure's not-read text instead
 * of a figure, and a failure toast is raised.
 */
#include "ProfitLossReportScreen.h"

#include "CompanyBox.h"
#include "Label.h"
#include "Money.h"
#include "ReadFailure.h"
#include "ScreenPlacement.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QSpacerItem>
#include <QVBoxLayout>

ProfitLossReportScreen::ProfitLossReportScreen(const QDateTime &from, const QDateTime &to, QWidget *parent)
    : Screen(parent, true)
{
    // Both ends must be set; otherwise m_from and m_to stay null and the account covers every
    // date.
    if (!from.isNull() && !to.isNull()) {
        m_from = ReportFigures::dayStart(from.toLocalTime().date());
        m_to = ReportFigures::dayEnd(to.toLocalTime().date());
    }
    // read() sets m_read to true first and to false on any failed read.
    m_account = ProfitLossFigures::read(m_from, m_to, &m_read);
    setupChrome();
    setTitle(tr(" PROFIT AND LOSS REPORT"));
    setFooterText(tr("ESC - CLOSE"));
    new ScreenPlacement(this, 1.2, 1.0);
    // The toast is raised once, after the screen's title and footer are set.
    if (!m_read)
        ReadFailure::report(QStringLiteral("the profit and loss account"), this);
}

const ProfitLossFigures::Account &ProfitLossReportScreen::account() const
{
    return m_account;
}

bool ProfitLossReportScreen::isRead() const
{
    return m_read;
}

QDateTime ProfitLossReportScreen::from() const
{
    return m_from;
}

QDateTime ProfitLossReportScreen::to() const
{
    return m_to;
}

QWidget *ProfitLossReportScreen::contentWidget()
{
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new CompanyBox(tr("Profit and Loss Account"), m_from, m_to));
    layout->addWidget(accountWidget(), 1);
    return content;
}

QWidget *ProfitLossReportScreen::accountWidget()
{
    auto *widget = new QWidget;
    widget->setObjectName(QStringLiteral("ProfitLossWidget"));
    auto *layout = new QHBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    // Each side lists four figures and then its total, and the value names follow the same order.
    const ProfitLossFigures::Account &a = m_account;
    layout->addWidget(side(QStringLiteral("ExpenseWidget"),
                           {{tr("Opening stock"), a.openingStock},
                            {tr("Purchase Accounts"), a.purchases},
                            {tr("Indirect Expenses"), a.indirectExpenses},
                            {tr("Nett Profit"), a.nettProfit},
                            {tr("Total"), a.expenseTotal}},
                           {QStringLiteral("openingStockValue"), QStringLiteral("purchasesValue"),
                            QStringLiteral("indirectExpensesValue"), QStringLiteral("nettProfitValue"),
                            QStringLiteral("expenseTotalValue")}));
    layout->addWidget(side(QStringLiteral("IncomeWidget"),
                           {{tr("Sales Account"), a.sales},
                            {tr("Indirect Income"), a.indirectIncome},
                            {tr("Closing Stock"), a.closingStock},
                            {tr("Nett Loss"), a.nettLoss},
                            {tr("Total"), a.incomeTotal}},
                           {QStringLiteral("salesValue"), QStringLiteral("indirectIncomeValue"),
                            QStringLiteral("closingStockValue"), QStringLiteral("nettLossValue"),
                            QStringLiteral("incomeTotalValue")}));
    return widget;
}

// Two blank rows, four figures, a spacer that pushes the total to the
// bottom, the total.
QWidget *ProfitLossReportScreen::side(const QString &name, const QList<QPair<QString, qint64>> &figures,
                                      const QStringList &valueNames)
{
    auto *widget = new QWidget;
    widget->setObjectName(name);
    widget->setAttribute(Qt::WA_StyledBackground);
    widget->setStyleSheet(QStringLiteral("QWidget#%1 {border: 1px solid grey;}").arg(name));
    auto *grid = new QGridLayout(widget);
    grid->addWidget(new Label(QStringLiteral(" "), 20, false, false), 0, 0, 1, 2);
    grid->addWidget(new Label(QStringLiteral(" "), 20, false, false), 1, 0, 1, 2);
    for (int i = 0; i < figures.size(); ++i) {
        // Figures 0 to 3 take rows 2 to 5, row 6 holds the spacer, and the total takes row 7.
        const int row = i < 4 ? i + 2 : 7;
        // What a failed read left is not the account: no figure stands.
        auto *value = new Label(m_read ? Money::display(figures.at(i).second) : ReadFailure::NOT_READ, 20, false, true);
        // The object names let each value label be found by name.
        value->setObjectName(valueNames.at(i));
        grid->addWidget(new Label(figures.at(i).first, 20, false, false), row, 0, Qt::AlignLeft);
        grid->addWidget(value, row, 1, Qt::AlignRight);
    }
    // The label column stretches, so the values stay at the right edge.
    grid->setColumnStretch(0, 1);
    // The vertical spacer sits in row 6, the empty row between the fourth figure and the total.
    grid->addItem(new QSpacerItem(6, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), 6, 0);
    return widget;
}

void ProfitLossReportScreen::onEscapeKey()
{
    // Escape closes the screen.
    close();
}
