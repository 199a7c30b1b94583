#include "PurchaseReportModel.h"

#include "Constants.h"
#include "DBStockTransaction.h"
#include "Money.h"

#include <QDebug>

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

PurchaseReportModel::~PurchaseReportModel()
{
    qDebug() << "PurchaseReportModel destroyed";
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

StockReportDelegate PurchaseReportModel::rowAt(const QModelIndex &index) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_rows.size())
        return StockReportDelegate();
    return m_rows.at(index.row());
}

const QList<StockReportDelegate> &PurchaseReportModel::rows() const
{
    return m_rows;
}

qint64 PurchaseReportModel::signedAmountPaise(const StockReportDelegate &row)
{
    const qint64 paise = Money::parsePaise(row.stock.AMOUNT);
    // A purchase return's line keeps a positive amount; it takes goods back.
    return row.stock.TRANSACTION_TYPE == TransactionType::PURCHASE_RETURN ? -paise : paise;
}

double PurchaseReportModel::totals() const
{
    qint64 paise = 0;
    for (const StockReportDelegate &row : m_rows)
        paise += signedAmountPaise(row);
    return paise / 100.0;
}

void PurchaseReportModel::loadRows()
{
    const ReportFigures::Range days = range();
    m_rows = DBStockTransaction::instance()->stockReport(m_kind, days.start, days.end, 0, QString());
}

QString PurchaseReportModel::displayText(int row, int column) const
{
    const StockReportDelegate &r = m_rows.at(row);
    switch (column) {
    case DATE: return ReportFigures::localDate(r.stock.TIMESTAMP);
    case BILL_NO: return r.stock.ENTRY_NO;
    case ITEM: return r.item.ITEM_NAME;
    case QUANTITY: return ReportFigures::absoluteQuantity(r.stock.STOCK_COUNT);
    case COMPANY: return r.item.COMPANY_NAME;
    case PARTY: return r.stock.LEDGER_NAME;
    case DISCOUNT: return r.stock.DISCOUNT_1;
    case AMOUNT: return ReportFigures::amountOfPaise(signedAmountPaise(r));
    default: return QString();
    }
}
