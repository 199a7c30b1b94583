#pragma once

#include "ReportModel.h"
#include "ReportRecords.h"

// Every stock line of the purchases (kind "Purchase": purchases and
// purchase returns) or of the sales (kind "Sale": sales and sale returns)
// of a range, newest first: date, bill, item, pieces, the item's company,
// the supplier or buyer, the first discount and the line amount. Returns
// count against their side: a purchase return's amount shows negative, as
// a sale return's is stored.
//
// A year's sales are some hundred thousand lines: a reload reads only each
// line's ID and amount (enough for the row count and the total), and the
// rest of a line is read with its page when a row of that page is first
// asked for.
class PurchaseReportModel : public ReportModel
{
    Q_OBJECT

public:
    enum Column { DATE, BILL_NO, ITEM, QUANTITY, COMPANY, PARTY, DISCOUNT, AMOUNT, COLUMN_COUNT };
    static const int DEFAULT_PAGE_ROWS = 256;

    explicit PurchaseReportModel(QObject *parent = nullptr);

    // "Purchase" or "Sale"; the party column is the supplier or the buyer.
    void setKind(const QString &kind);
    QString kind() const;
    // How many lines are read at a time; takes effect at the next reload.
    void setPageRows(int rows);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    // The line of the row, read now when its page was not; an empty line
    // (ID 0) for an index outside the rows or a line gone since the reload.
    StockReportLine rowAt(const QModelIndex &index) const;
    // The pages read since the last reload.
    int pagesRead() const;
    // A line's amount as it counts in the total, in paise.
    static qint64 signedPaise(qint64 paise, bool purchaseReturn);
    // The sum of the lines' amounts, returns netted.
    double totals() const;

protected:
    bool loadRows() override;
    QString displayText(int row, int column) const override;

private:
    const StockReportLine &lineAt(int row) const;

    QString m_kind = QStringLiteral("Purchase");
    int m_pageRows = DEFAULT_PAGE_ROWS;
    QVector<StockReportKey> m_keys;
    // Per page of m_pageRows rows, its lines in row order once read; an
    // empty page is one not read yet.
    mutable QVector<QVector<StockReportLine>> m_pages;
    mutable int m_pagesRead = 0;
    qint64 m_totalPaise = 0;
};
