/*
 * Builds the voucher's header panel once, at construction, from the company record and the open
 * year; later changes to either are not shown. Only the date and number are set afterwards, and
 * each is kept both as label text and as plain text for dateText and numberText.
 */
#include "VoucherCompanyPanel.h"

#include "AppSettings.h"
#include "DBMaster.h"
#include "Label.h"

#include <QGridLayout>
#include <QStringList>

namespace {

QString addressLine(const CompanyInformationDelegate &company)
{
    // ADDRESS always comes first, even when blank; the other two parts join only when filled, so
    // "A", "", "B" gives "A, B".
    QStringList parts{company.ADDRESS};
    for (const QString &more : {company.ADDRESS_ONE, company.ADDRESS_TWO}) {
        if (!more.isEmpty())
            parts << more;
    }
    return parts.join(QStringLiteral(", "));
}

} // namespace

VoucherCompanyPanel::VoucherCompanyPanel(const QString &heading, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("companyInfo"));
    // A plain QWidget paints its style-sheet border only with WA_StyledBackground. The object-name
    // selector keeps the border off the child labels.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#companyInfo {border: 1px solid grey;}"));
    auto *grid = new QGridLayout(this);

    const CompanyInformationDelegate company = DBMaster::instance()->companyInformation();
    grid->addWidget(new Label(heading.arg(AppSettings::instance()->financialYearPeriod()), 20, true, false), 0, 0,
                    1, 2, Qt::AlignCenter);
    auto *name = new Label(company.COMPANY_NAME, 20, true, false);
    name->setStyleSheet(QStringLiteral("color: red;"));
    grid->addWidget(name, 1, 0);
    m_dateLabel = new Label(16, false, false);
    grid->addWidget(m_dateLabel, 1, 1, Qt::AlignRight);
    grid->addWidget(new Label(addressLine(company), 16, false, false), 2, 0);
    m_numberLabel = new Label(16, false, false);
    grid->addWidget(m_numberLabel, 2, 1, Qt::AlignRight);

    // Each optional line takes the next free row, so a missing line leaves no gap.
    int nextRow = 3;
    // A state the profile names but the states table lacks shows no line.
    const StateDelegate state = company.STATE_ID > 0 ? DBMaster::instance()->stateById(company.STATE_ID)
                                                     : StateDelegate();
    if (state.ID > 0 && !state.STATE_NAME.isEmpty())
        grid->addWidget(new Label(tr("<b>STATE: </b>") + state.STATE_NAME, 16, false, false), nextRow++, 0);
    if (!company.GSTIN.isEmpty())
        grid->addWidget(new Label(tr("<b>GSTIN: </b>") + company.GSTIN, 16, false, false), nextRow++, 0);
    if (!company.PHONE.isEmpty())
        grid->addWidget(new Label(tr("<b>PHONE: </b>") + company.PHONE, 16, false, false), nextRow, 0);
    // Column 0 takes the spare width, which keeps the date and number at the right edge.
    grid->setColumnStretch(0, 1);
}

void VoucherCompanyPanel::setVoucherDate(const QDateTime &date)
{
    m_dateText = date.toString(QStringLiteral("dd/MM/yyyy"));
    m_dateLabel->setText(tr("<b>Date: </b>") + m_dateText);
}

void VoucherCompanyPanel::setVoucherNumber(const QString &number)
{
    m_numberText = number;
    m_numberLabel->setText(tr("<b>Voucher No.: </b>") + number);
}

QString VoucherCompanyPanel::dateText() const
{
    return m_dateText;
}

QString VoucherCompanyPanel::numberText() const
{
    return m_numberText;
}

Label *VoucherCompanyPanel::dateLabel() const
{
    return m_dateLabel;
}

Label *VoucherCompanyPanel::numberLabel() const
{
    return m_numberLabel;
}
