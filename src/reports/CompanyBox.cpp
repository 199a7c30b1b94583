/*
 * Builds the bordered heading widget shown above a report. Its grid puts the title across both
 * columns, then the business name beside the period, then the address, then optional state, GSTIN
 * and phone lines. Both constructors end in build(); the first one reads the business profile from
 * the master database itself. periodText and addressText are static, so the same texts can be
 * formatted without a widget. periodLabel returns the label build() made.
 */
#include "CompanyBox.h"

#include "DBMaster.h"
#include "Label.h"
#include "ReportFigures.h"

#include <QGridLayout>

CompanyBox::CompanyBox(const QString &title, const QDateTime &from, const QDateTime &to, QWidget *parent)
    : QWidget(parent)
{
    build(title, DBMaster::instance()->companyInformation(), from, to);
}

CompanyBox::CompanyBox(const QString &title, const CompanyInformationDelegate &company, const QDateTime &from,
                       const QDateTime &to, QWidget *parent)
    : QWidget(parent)
{
    build(title, company, from, to);
}

QString CompanyBox::periodText(const QDateTime &from, const QDateTime &to)
{
    QString text = tr("<b>Date: </b>");
    // Both ends must be set; if either is null, the text stays only the bold prefix. The dates are
    // converted to local time before the day is taken.
    if (!from.isNull() && !to.isNull())
        text += ReportFigures::dateText(from.toLocalTime().date()) + QStringLiteral(" - ")
                + ReportFigures::dateText(to.toLocalTime().date());
    return text;
}

QString CompanyBox::addressText(const CompanyInformationDelegate &company)
{
    QString text = company.ADDRESS;
    // Empty extra address lines are skipped, so ADDRESS "Main Rd" with only ADDRESS_TWO "Town"
    // gives "Main Rd, Town".
    for (const QString &part : {company.ADDRESS_ONE, company.ADDRESS_TWO}) {
        if (!part.isEmpty())
            text += QStringLiteral(", ") + part;
    }
    return text;
}

Label *CompanyBox::periodLabel() const
{
    return m_period;
}

void CompanyBox::build(const QString &title, const CompanyInformationDelegate &company, const QDateTime &from,
                       const QDateTime &to)
{
    setObjectName(QStringLiteral("companyInfo"));
    // WA_StyledBackground lets the style sheet draw its border on a plain QWidget, and the
    // object-name selector keeps that border off the child labels.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#companyInfo {border: 1px solid grey;}"));
    auto *grid = new QGridLayout(this);

    auto *titleLabel = new Label(title, 20, true, false);
    titleLabel->setObjectName(QStringLiteral("reportTitle"));
    grid->addWidget(titleLabel, 0, 0, 1, 2, Qt::AlignHCenter | Qt::AlignVCenter);

    auto *name = new Label(company.COMPANY_NAME, 20, true, false);
    name->setObjectName(QStringLiteral("companyName"));
    name->setStyleSheet(QStringLiteral("color: red;"));
    grid->addWidget(name, 1, 0);
    m_period = new Label(periodText(from, to), 16, false, false);
    m_period->setObjectName(QStringLiteral("period"));
    grid->addWidget(m_period, 1, 1, Qt::AlignRight);
    grid->addWidget(new Label(addressText(company), 16, false, false), 2, 0);

    // Rows 0 to 2 are fixed; each optional line takes the next free row, so the grid has no gaps.
    int row = 3;
    // The state line only for a state that exists.
    const StateDelegate state = DBMaster::instance()->stateById(company.STATE_ID);
    // Both the company's STATE_ID and the looked-up ID are checked, so a zero or negative id never
    // shows a state line.
    if (company.STATE_ID > 0 && state.ID >= 0)
        grid->addWidget(new Label(tr("<b>STATE: </b>") + state.STATE_NAME.trimmed(), 16, false, false), row++, 0);
    if (!company.GSTIN.isEmpty())
        grid->addWidget(new Label(tr("<b>GSTIN: </b>") + company.GSTIN, 16, false, false), row++, 0);
    if (!company.PHONE.isEmpty())
        grid->addWidget(new Label(tr("<b>PHONE: </b>") + company.PHONE, 16, false, false), row++, 0);
}
