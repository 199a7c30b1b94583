#include "PurchaseReportModel.h"

#include "Constants.h"
#include "DBStockTransaction.h"
#include "Money.h"


PurchaseReportModel::PurchaseReportModel(QObject *parent)
    : ReportModel({{"Date", false},
                   {"Bill No", false},
                   {"Item", false},
                   {"Quantity", false},
                   {"Company", false},
                   {"Supplier", false},
                   {"Discount", true},
                   {"Amount", true}},
                  parent)
{
}

void PurchaseReportModel::setKind(const QString &kind)
{
    m_kind = kind;
    setColumnCaption(PARTY, kind == PrintKind::PURCHASE ? "Supplier" : "Buyer");
}

QString PurchaseReportModel::kind() const
{
    return m_kind;
}

int PurchaseReportModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows.size();
}

StockReportLine PurchaseReportModel::rowAt(const QModelIndex &index) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_rows.size())
        return StockReportLine();
    return m_rows.at(index.row());
}

const QVector<StockReportLine> &PurchaseReportModel::rows() const
{
    return m_rows;
}

qint64 PurchaseReportModel::signedAmountPaise(const StockReportLine &row)
{
    const qint64 paise = Money::parsePaise(row.AMOUNT);
    // A purchase return's line keeps a positive amount; it takes goods back.
    return row.TRANSACTION_TYPE == TransactionType::PURCHASE_RETURN ? -paise : paise;
}

double PurchaseReportModel::totals() const
{
    return m_totalPaise / 100.0;
}

void PurchaseReportModel::loadRows()
{
    const ReportFigures::Range days = range();
    m_rows = DBStockTransaction::instance()->reportLines(m_kind, days.start, days.end);
    m_totalPaise = 0;
    for (const StockReportLine &row : qAsConst(m_rows))
        m_totalPaise += signedAmountPaise(row);
}

QString PurchaseReportModel::displayText(int row, int column) const
{
    const StockReportLine &r = m_rows.at(row);
    switch (column) {
    case DATE: return ReportFigures::localDate(r.TIMESTAMP);
    case BILL_NO: return r.ENTRY_NO;
    case ITEM: return r.ITEM_NAME;
    case QUANTITY: return ReportFigures::absoluteQuantity(r.STOCK_COUNT);
    case COMPANY: return r.COMPANY_NAME;
    case PARTY: return r.LEDGER_NAME;
    case DISCOUNT: return r.DISCOUNT_1;
    case AMOUNT: return ReportFigures::amountOfPaise(signedAmountPaise(r));
    default: return QString();
    }
}
