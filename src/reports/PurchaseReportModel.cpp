/*
 * Gives the purchase and sale report table its rows in two steps: a reload reads only every line's
 * ID, amount and return flag, which fix the row count and the netted total, and each page of full
 * lines is fetched by ID the first time one of its rows is shown or printed. The pages cache lives
 * in mutable members, so const calls such as displayText() fill it. A failed page read is passed
 * to ReportModel::noteReadFailure(), which clears isRead().
 */
#include "PurchaseReportModel.h"

#include "Constants.h"
#include "DBStockTransaction.h"

#include <QHash>

// Only Discount and Amount are amount columns, so only they are right-aligned and grouped on
// screen.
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
    // Any kind other than the purchase kind labels the party column "Buyer".
    setColumnCaption(PARTY, kind == PrintKind::PURCHASE ? "Supplier" : "Buyer");
}

QString PurchaseReportModel::kind() const
{
    return m_kind;
}

void PurchaseReportModel::setPageRows(int rows)
{
    // At least one row per page, so the page arithmetic in loadRows() and lineAt() never divides
    // by zero.
    m_pageRows = qMax(1, rows);
}

int PurchaseReportModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_keys.size();
}

StockReportLine PurchaseReportModel::rowAt(const QModelIndex &index) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_keys.size())
        return StockReportLine();
    return lineAt(index.row());
}

int PurchaseReportModel::pagesRead() const
{
    return m_pagesRead;
}

qint64 PurchaseReportModel::signedPaise(qint64 paise, bool purchaseReturn)
{
    // A purchase return's line keeps a positive amount; it takes goods back.
    return purchaseReturn ? -paise : paise;
}

double PurchaseReportModel::totals() const
{
    return m_totalPaise / 100.0;
}

bool PurchaseReportModel::loadRows()
{
    const ReportFigures::Range days = range();
    bool read = false;
    // The keys arrive in row order; a failed read leaves no rows rather than a partial list.
    m_keys = DBStockTransaction::instance()->reportKeys(m_kind, days.start, days.end, &read);
    if (!read)
        m_keys.clear();
    m_pages.clear();
    // Rounds up to whole pages: 600 keys at 256 rows a page give (600 + 255) / 256 = 3 pages, the
    // last holding 88 rows.
    m_pages.resize((m_keys.size() + m_pageRows - 1) / m_pageRows);
    m_pagesRead = 0;
    m_totalPaise = 0;
    // The total is taken from the keys alone, so it is known before any page is read.
    for (const StockReportKey &key : qAsConst(m_keys))
        m_totalPaise += signedPaise(key.AMOUNT_PAISE, key.PURCHASE_RETURN);
    return read;
}

const StockReportLine &PurchaseReportModel::lineAt(int row) const
{
    // For row 530 at 256 rows a page: page 2, first row 512, count min(256, 600 - 512) = 88, and
    // the row is entry 18 of the page.
    QVector<StockReportLine> &page = m_pages[row / m_pageRows];
    const int first = row - row % m_pageRows;
    if (page.isEmpty()) {
        const int count = qMin(m_pageRows, m_keys.size() - first);
        QVector<qint64> ids;
        ids.reserve(count);
        for (int i = first; i < first + count; ++i)
            ids << m_keys.at(i).ID;
        QHash<qint64, StockReportLine> read;
        bool readOk = false;
        // Lines are matched by ID, so the order the read returns them in does not matter.
        for (StockReportLine &line : DBStockTransaction::instance()->reportLinesById(ids, &readOk))
            read.insert(line.ID, std::move(line));
        // The page's lines stay empty, as lines gone do.
        if (!readOk) {
            read.clear();
            noteReadFailure();
        }
        // A line gone since the reload (another screen changed its bill)
        // stays an empty line of ID 0 until the next reload, in its place.
        page.resize(count);
        for (int i = 0; i < count; ++i)
            page[i] = read.value(ids.at(i));
        ++m_pagesRead;
    }
    return page.at(row - first);
}

QString PurchaseReportModel::displayText(int row, int column) const
{
    if (column == AMOUNT) {
        // From the key, so the rows always add up to the total.
        const StockReportKey &key = m_keys.at(row);
        // A purchase return's amount is negated here exactly as in the total.
        return ReportFigures::amountOfPaise(signedPaise(key.AMOUNT_PAISE, key.PURCHASE_RETURN));
    }
    const StockReportLine &r = lineAt(row);
    // An empty line blanks every column except the amount, which comes from the key.
    if (r.ID == 0)
        return QString();
    switch (column) {
    case DATE: return ReportFigures::localDate(r.TIMESTAMP);
    case BILL_NO: return r.ENTRY_NO;
    case ITEM: return r.ITEM_NAME;
    // Shows the quantity without its sign, and as "0" when the stored text is not a whole number.
    case QUANTITY: return ReportFigures::absoluteQuantity(r.STOCK_COUNT);
    case COMPANY: return r.COMPANY_NAME;
    case PARTY: return r.LEDGER_NAME;
    case DISCOUNT: return r.DISCOUNT_1;
    default: return QString();
    }
}
