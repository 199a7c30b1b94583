#pragma once

#include "ReportModel.h"
#include "ReportRecords.h"

// Every stock line of the purchases (kind "Purchase": purchases and
// purchase returns) or of the sales (kind "Sale": sales and sale returns)
// of a range, newest first: date, bill, item, pieces, the item's company,
// the supplier or buyer, the first discount and the line amount. Returns
// count against their side: a purchase return's amount shows negative, as
// a sale return's is stored.
class PurchaseReportModel : public ReportModel
{
    Q_OBJECT

public:
    enum Column { DATE, BILL_NO, ITEM, QUANTITY, COMPANY, PARTY, DISCOUNT, AMOUNT, COLUMN_COUNT };

    explicit PurchaseReportModel(QObject *parent = nullptr);

    // "Purchase" or "Sale"; the party column is the supplier or the buyer.
    void setKind(const QString &kind);
    QString kind() const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    StockReportLine rowAt(const QModelIndex &index) const;
    const QVector<StockReportLine> &rows() const;
    // The line's amount as it counts in the total, in paise.
    static qint64 signedAmountPaise(const StockReportLine &row);
    // The sum of the lines' amounts, returns netted.
    double totals() const;

protected:
    void loadRows() override;
    QString displayText(int row, int column) const override;

private:
    QString m_kind = QStringLiteral("Purchase");
    QVector<StockReportLine> m_rows;
    // Summed once per load: the panel and the printout both ask.
    qint64 m_totalPaise = 0;
};
