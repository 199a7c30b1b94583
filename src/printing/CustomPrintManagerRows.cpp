// What a bill or report job prints: rows, totals and the parties' lines.
#include "CustomPrintManager.h"

#include "BillRows.h"
#include "Constants.h"
#include "DBLedger.h"
#include "DBMaster.h"
#include "DBMisc.h"
#include "DBProducts.h"
#include "DBStockTransaction.h"
#include "Logger.h"
#include "Money.h"
#include "ReadFailure.h"

#include <QDateTime>
#include <QHash>

namespace {

// A document whose ledger id is below this value takes its recipient lines from its customer
// record instead of a ledger.
const qint64 CASH_LEDGER_LIMIT = 2;

// For these kinds the ledger's party is the issuer and the business is the recipient. Every other
// kind reverses the two.
bool issuedByParty(const QString &kind)
{
    return kind == TransactionType::PURCHASE || CustomPrintManager::isReturnKind(kind);
}

// Clears *whole when a read failed; a job keeps one such flag for all the
// reads it makes.
void noteRead(bool *whole, bool read)
{
    // The flag is only ever cleared, never set. A flag that starts true therefore stays false
    // after any failed read. A null pointer is ignored.
    if (!read && whole)
        *whole = false;
}

// The document's own stock lines: those of its entry number and kind (an
// entry number may be shared by documents of different kinds).
QList<StockTransactionDelegate> documentLines(const AccountTransactionDelegate &document, bool *whole)
{
    bool read = false;
    QList<StockTransactionDelegate> lines;
    const auto stored =
        DBStockTransaction::instance()->stockTransactionsWhere(Column::ENTRY_NO, document.ENTRY_NO, &read);
    noteRead(whole, read);
    for (const StockTransactionDelegate &line : stored) {
        if (document.TRANSACTION_TYPE.isEmpty() || line.TRANSACTION_TYPE == document.TRANSACTION_TYPE)
            lines << line;
    }
    return lines;
}

} // namespace

QString CustomPrintManager::stateName(qint64 stateId, bool *whole)
{
    // Ids of 0 or less return an empty name without a read. An id the lookup does not return also
    // gives an empty name.
    if (stateId <= 0)
        return QString();
    bool read = false;
    const StateDelegate state = DBMaster::instance()->stateById(stateId, &read);
    noteRead(whole, read);
    return state.ID == stateId ? state.STATE_NAME : QString();
}

CompanyInformationDelegate CustomPrintManager::readBusiness(bool *whole, QStringList *lines)
{
    bool read = false;
    const CompanyInformationDelegate company = DBMaster::instance()->companyInformation(&read);
    noteRead(whole, read);
    // simplified() collapses the spaces that empty address parts would leave. The lines are name,
    // address, state, GSTIN, phone and email; other code reads the name at index 0 and the phone
    // at index 4.
    const QString address = QStringList({company.ADDRESS, company.ADDRESS_ONE, company.ADDRESS_TWO})
                                .join(QLatin1Char(' '))
                                .simplified();
    if (lines)
        *lines = QStringList{company.COMPANY_NAME, address,       stateName(company.STATE_ID, whole),
                             company.GSTIN,        company.PHONE, company.EMAIL};
    return company;
}

QStringList CustomPrintManager::businessLines(bool *ok)
{
    // Uses its own flag starting at true, so only this call's reads, including the state lookup,
    // decide *ok.
    bool whole = true;
    QStringList lines;
    readBusiness(&whole, &lines);
    if (ok)
        *ok = whole;
    return lines;
}

QStringList CustomPrintManager::ledgerLines(qint64 ledgerId, bool *whole)
{
    bool read = false;
    const LedgerDelegate ledger = DBLedger::instance()->ledgerById(ledgerId, &read);
    noteRead(whole, read);
    // An unknown ledger still yields six entries, so indexed reads such as value(4) keep lining up
    // with a found ledger's layout.
    if (ledger.ID < 0)
        return QStringList({QString(), QString(), QString(), QString(), QString(), QString()});
    return {ledger.LEDGER_NAME, ledger.ADDRESS, stateName(ledger.STATE_ID, whole), ledger.GSTIN, ledger.MOBILE,
            ledger.EMAIL};
}

CustomerDelegate CustomPrintManager::customerOf(const AccountTransactionDelegate &document, bool *whole)
{
    if (document.CUSTOMER_ID <= 0)
        return CustomerDelegate();
    bool read = false;
    const CustomerDelegate customer = DBMisc::instance()->customerById(document.CUSTOMER_ID, &read);
    noteRead(whole, read);
    return customer;
}

QStringList CustomPrintManager::buildIssuerLines(const AccountTransactionDelegate &document, bool *ok)
{
    // A document with no kind of its own falls back to the job's kind.
    const QString kind = document.TRANSACTION_TYPE.isEmpty() ? m_job.kind : document.TRANSACTION_TYPE;
    bool whole = true;
    const QStringList lines = issuedByParty(kind) ? ledgerLines(document.LEDGER_ID, &whole) : businessLines(&whole);
    if (ok)
        *ok = whole;
    return lines;
}

QStringList CustomPrintManager::buildRecipientLines(const AccountTransactionDelegate &document, bool *ok)
{
    const QString kind = document.TRANSACTION_TYPE.isEmpty() ? m_job.kind : document.TRANSACTION_TYPE;
    bool whole = true;
    QStringList lines;
    // Each branch gives three party lines. The document's entry number is always appended as a
    // fourth. A customer has no third line, so an empty string holds its place.
    if (issuedByParty(kind)) {
        lines = businessLines(&whole).mid(0, 3);
    } else if (document.LEDGER_ID < CASH_LEDGER_LIMIT) {
        const CustomerDelegate customer = customerOf(document, &whole);
        lines << customer.CUSTOMER_NAME << customer.ADDRESS << QString();
    } else {
        lines = ledgerLines(document.LEDGER_ID, &whole).mid(0, 3);
    }
    lines << document.ENTRY_NO;
    if (ok)
        *ok = whole;
    return lines;
}

// A bill printed from what could be read of it would be a short bill under
// the stored total, or a bill without its party or tax: it is not printed.
bool CustomPrintManager::refuseUnread(const QString &what)
{
    // Logs the cause, then refuses the job with the read-failure message and returns refuseJob's
    // result.
    Logger::instance()->stream(6, 0) << "Not printed, its read failed: " << what;
    return refuseJob(ReadFailure::TOAST);
}

// Returns false through a refusal on any failed read, a missing ledger, or a bill with no lines.
// Otherwise it fills m_job's rows, totals and parties and returns true. Those fields are written
// only after every read has succeeded. billDate and billTime are set earlier, once the lines are
// read.
bool CustomPrintManager::buildBillRows(const AccountTransactionDelegate &document)
{
    bool whole = true;
    // Here the read flag is passed to the lookup directly, so a failed ledger read is caught
    // before the existence check runs.
    const LedgerDelegate ledger = DBLedger::instance()->ledgerById(document.LEDGER_ID, &whole);
    if (!whole)
        return refuseUnread(tr("the ledger of bill %1").arg(document.ENTRY_NO));
    if (ledger.ID < 0)
        return refuseJob(tr("The ledger of bill %1 no longer exists").arg(document.ENTRY_NO));
    const QList<StockTransactionDelegate> stored = documentLines(document, &whole);
    if (!whole)
        return refuseUnread(tr("the lines of bill %1").arg(document.ENTRY_NO));
    if (stored.isEmpty())
        return refuseJob(tr("Bill %1 has no items to print").arg(document.ENTRY_NO));

    // The bill's date and time come from its first stock line.
    const QDateTime time = QDateTime::fromMSecsSinceEpoch(stored.first().TIMESTAMP);
    m_job.billDate = time.toString(QStringLiteral("dd/MM/yyyy"));
    m_job.billTime = time.toString(QStringLiteral("hh:mm:ss"));
    const bool purchaseRates = m_job.kind == TransactionType::PURCHASE
                               || m_job.kind == TransactionType::PURCHASE_RETURN;
    // A purchase return carries no tax mode of its own: each lot goes back
    // the way it was bought, and its stored amount was worked out so.
    const bool lotsTaxMode = m_job.kind == TransactionType::PURCHASE_RETURN && document.TAX_TYPE.isEmpty();

    // Caches the items, so each item is read once per bill however many lines use it.
    QHash<qint64, ItemDelegate> items;
    QList<BillRows::Line> lines;
    for (const StockTransactionDelegate &s : stored) {
        if (!items.contains(s.ITEM_ID)) {
            bool read = false;
            items.insert(s.ITEM_ID, DBProducts::instance()->itemById(s.ITEM_ID, &read));
            if (!read)
                return refuseUnread(tr("the items of bill %1").arg(document.ENTRY_NO));
        }
        const ItemDelegate &item = items[s.ITEM_ID];
        BillRows::Line line;
        line.stockId = s.STOCK_ID;
        // Uses the item's current name when it still exists, and the name stored on the line
        // otherwise.
        line.name = item.ID > 0 ? item.ITEM_NAME : s.ITEM_NAME;
        line.unit = s.UNIT_NAME;
        line.hsn = item.HSN_CODE;
        line.mrp = s.MRP;
        line.rate = purchaseRates ? s.PURCHASE_RATE : s.SALE_RATE;
        line.count = BillRows::wholeCount(s.STOCK_COUNT);
        line.free = BillRows::wholeCount(s.FREE_DISCOUNT);
        line.discount = s.DISCOUNT_1;
        // Stored amounts may be negative; the absolute value is used, so a row's amount is never
        // printed negative.
        line.amountPaise = qAbs(Money::parsePaise(s.AMOUNT));
        line.gstPercent = Money::parse(item.IGST);
        if (lotsTaxMode) {
            bool read = false;
            const ItemStockDelegate lot = DBProducts::instance()->itemStockById(s.STOCK_ID, &read);
            if (!read)
                return refuseUnread(tr("the lots of bill %1").arg(document.ENTRY_NO));
            // Only a purchase return without its own tax type reads its lots. Other bills leave
            // line.tax at its default, and exclusive below decides instead.
            const bool inclusive = lot.PUR_TAX_TYPE == QLatin1String("INCLUSIVE");
            line.tax = inclusive ? BillRows::Line::Tax::Inclusive : BillRows::Line::Tax::Exclusive;
        }
        lines << line;
    }
    const CompanyInformationDelegate business = readBusiness(&whole);
    const CustomerDelegate customer = customerOf(document, &whole);
    bool issuerRead = false;
    bool recipientRead = false;
    const QStringList issuer = buildIssuerLines(document, &issuerRead);
    const QStringList recipient = buildRecipientLines(document, &recipientRead);
    // The business, customer and both party reads are checked together. The bill is refused if any
    // one of them failed.
    if (!whole || !issuerRead || !recipientRead)
        return refuseUnread(tr("the parties of bill %1").arg(document.ENTRY_NO));

    const bool exclusive = document.TAX_TYPE == QLatin1String("EXCLUSIVE");
    const BillRows::Shape shape = BillRows::shapeFor(m_job.kind, sheetFormat(m_job.printFormat), m_job.rollPaper);
    const BillRows::Figures figures = BillRows::build(lines, shape, exclusive);

    m_job.rows = figures.rows;
    m_job.quantityTotal = QString::number(figures.quantity);
    m_job.mrpTotal = Money::fromPaise(figures.mrpPaise);
    m_job.total = Money::fromPaise(figures.totalPaise);
    m_job.taxTotal = Money::fromPaise(figures.taxPaise);
    // CGST and SGST are both derived from the single tax total through BillRows.
    m_job.cgstTotal = Money::fromPaise(BillRows::cgstPaise(figures.taxPaise));
    m_job.sgstTotal = Money::fromPaise(BillRows::sgstPaise(figures.taxPaise));
    m_job.issuerLines = issuer;
    m_job.recipientLines = recipient;
    m_job.business = business;
    m_job.customer = customer;
    return true;
}

// A stock issue or receipt handed over without rows prints its stored
// lines, in the columns of its printout: SN, product, MRP, quantity, rate
// (the sale rate of an issue, the purchase rate of a receipt), amount.
bool CustomPrintManager::buildFallbackReportRows(bool *whole)
{
    // Returns false, leaving m_job unchanged, when there is no first transaction, its entry number
    // is empty, the read fails, or no lines are stored.
    if (m_job.transactions.isEmpty() || m_job.transactions.first().ENTRY_NO.isEmpty())
        return false;
    const AccountTransactionDelegate &document = m_job.transactions.first();
    const bool received = m_job.kind == TransactionType::STOCK_RECIPIENT;
    qint64 totalPaise = 0;
    QList<QStringList> rows;
    bool read = true;
    const QList<StockTransactionDelegate> stored = documentLines(document, &read);
    noteRead(whole, read);
    if (!read)
        return false;
    for (const StockTransactionDelegate &line : stored) {
        const qint64 amount = qAbs(Money::parsePaise(line.AMOUNT));
        totalPaise += amount;
        const QString rate = received ? line.PURCHASE_RATE : line.SALE_RATE;
        // Rows are numbered from 1 in stored order. An empty MRP or rate stays empty instead of
        // being formatted. The amount is the absolute value that is also added to the total.
        rows << QStringList({QString::number(rows.size() + 1), line.ITEM_NAME,
                             line.MRP.isEmpty() ? QString() : Money::toStored(line.MRP),
                             QString::number(BillRows::wholeCount(line.STOCK_COUNT)),
                             rate.isEmpty() ? QString() : Money::toStored(rate), Money::fromPaise(amount)});
    }
    if (rows.isEmpty())
        return false;
    m_job.rows = rows;
    m_job.total = Money::fromPaise(totalPaise);
    return true;
}
