#pragma once

#include "BalanceChecker.h"
#include "Constants.h"
#include "DBAccountTransaction.h"
#include "DBStockTransaction.h"
#include "Logger.h"
#include "Money.h"
#include "PostingTestSupport.h"
#include "Transaction.h"

#include <algorithm>

// Shared by the tests of the ripple and of document modification: posting a
// document of any kind, reading it back as an entry screen does, and
// looking at what changed.
namespace ModificationTest {

const QStringList MODIFIABLE_KINDS = {TransactionType::PURCHASE, TransactionType::PURCHASE_RETURN,
                                      TransactionType::WHOLE_SALE_RETURN, TransactionType::RETAIL_SALE_RETURN,
                                      TransactionType::STOCK_ISSUE, TransactionType::STOCK_RECIPIENT};

// Sales are modified with their tax rows and may be dated again.
const QStringList SALE_KINDS = {TransactionType::RETAIL_SALE, TransactionType::WHOLE_SALE};

inline bool isInward(const QString &kind)
{
    return kind == TransactionType::PURCHASE || kind == TransactionType::WHOLE_SALE_RETURN
           || kind == TransactionType::RETAIL_SALE_RETURN || kind == TransactionType::STOCK_RECIPIENT;
}

// Posts one document of the kind with the usual screen arguments.
inline PostedDocument post(const QString &kind, const LedgerDelegate &ledger, const QList<TransactionItemDelegate> &lines,
                 const QString &entryNo, qint64 timestamp, const QString &amount = QStringLiteral("100"))
{
    Transaction *t = Transaction::instance();
    const QString &total = amount;
    if (kind == TransactionType::RETAIL_SALE)
        return t->postRetailSale(lines, amount, "10", "5", "5", entryNo, 3, timestamp, "r", TaxMode::INCLUSIVE);
    if (kind == TransactionType::WHOLE_SALE)
        return t->postWholeSale(ledger, lines, amount, "10", "5", "5", entryNo, "r", timestamp, TaxMode::EXCLUSIVE);
    if (kind == TransactionType::PURCHASE)
        return t->postPurchase(ledger, lines, entryNo, "INV-1", timestamp, "01/06/2024", total, TaxMode::EXCLUSIVE);
    if (kind == TransactionType::PURCHASE_RETURN)
        return t->postPurchaseReturn(ledger, lines, entryNo, "INV-1", timestamp, "01/06/2024", total);
    if (kind == TransactionType::WHOLE_SALE_RETURN)
        return t->postSaleReturn(true, ledger, lines, entryNo, "WS-1", timestamp, "02/06/2024", total, -1);
    if (kind == TransactionType::RETAIL_SALE_RETURN)
        return t->postSaleReturn(false, ledger, lines, entryNo, "RS-1", timestamp, "02/06/2024", total, 3);
    if (kind == TransactionType::STOCK_ISSUE)
        return t->postStockIssue(ledger, lines, amount, entryNo, "r", timestamp);
    if (kind == TransactionType::STOCK_RECIPIENT)
        return t->postStockRecipient(ledger, lines, amount, entryNo, "r", timestamp);
    qFatal("unknown kind %s", qPrintable(kind));
    return PostedDocument();
}

// A stored document as its entry screen reads it for modification.
struct StoredDocument
{
    AccountTransactionDelegate bill;
    QList<StockTransactionDelegate> lines;
};

inline StoredDocument stored(const QString &entryNo, const QString &kind)
{
    StoredDocument document;
    for (const AccountTransactionDelegate &row :
         DBAccountTransaction::instance()->accountTransactionsWhere(Table::ACCOUNT_TRANSACTIONS, Column::ENTRY_NO,
                                                                    entryNo)) {
        if (row.TRANSACTION_TYPE == kind)
            document.bill = row;
    }
    for (const StockTransactionDelegate &line :
         DBStockTransaction::instance()->stockTransactionsWhere(Column::ENTRY_NO, entryNo)) {
        if (line.TRANSACTION_TYPE == kind)
            document.lines << line;
    }
    std::sort(document.lines.begin(), document.lines.end(),
              [](const StockTransactionDelegate &a, const StockTransactionDelegate &b) { return a.ID < b.ID; });
    return document;
}

// A modification with the usual screen arguments; the amount is the new
// document total, the texts are kept as posted unless given.
struct Change
{
    QString billDate = QStringLiteral("01/06/2024");
    QString partyNo = QStringLiteral("INV-1");
    QString remark = QStringLiteral("r");
    qint64 timestamp = 0; // 0: the stored time
    QString gst = QStringLiteral("10"); // a sale's GST total
};

inline PostedDocument modify(const QString &kind, const StoredDocument &document, const LedgerDelegate &ledger,
                   const QList<TransactionItemDelegate> &lines, const QString &amount, const Change &change = Change())
{
    Transaction *t = Transaction::instance();
    const QString &total = amount;
    const qint64 when = change.timestamp ? change.timestamp : document.bill.TIMESTAMP;
    if (kind == TransactionType::PURCHASE)
        return t->modifyPurchase(document.lines, document.bill, ledger, lines, change.billDate, change.partyNo, total);
    if (kind == TransactionType::PURCHASE_RETURN)
        return t->modifyPurchaseReturn(document.lines, document.bill, ledger, lines, change.billDate, change.partyNo,
                                       total);
    if (kind == TransactionType::WHOLE_SALE_RETURN || kind == TransactionType::RETAIL_SALE_RETURN)
        return t->modifySaleReturn(document.lines, document.bill, ledger, lines, change.billDate, change.partyNo,
                                   total);
    if (kind == TransactionType::STOCK_ISSUE)
        return t->modifyStockIssue(document.lines, document.bill, ledger, lines, amount, change.remark, when);
    if (kind == TransactionType::STOCK_RECIPIENT)
        return t->modifyStockRecipient(document.lines, document.bill, ledger, lines, amount, change.remark, when);
    if (SALE_KINDS.contains(kind))
        return t->modifySale(document.lines, document.bill, ledger, lines, amount, change.gst, change.remark, when);
    qFatal("no modification for %s", qPrintable(kind));
    return PostedDocument();
}

// Every value of the year file but row IDs and the audit trail, rows as
// sorted lists: equal exactly when every balance, total and row value is.
// Ledger totals compare as amounts: a ledger that never moved holds the
// column default "0", which a total moved and moved back writes as "0.00".
inline QString valuesDump(const QString &path)
{
    QString text;
    const QStringList tables = {Table::ACCOUNT_TRANSACTIONS, Table::STOCK_TRANSACTIONS, Table::LEDGERS,
                                Table::ITEMS_STOCK};
    for (const QString &table : tables) {
        const QString select = table == Table::LEDGERS
                                   ? QStringLiteral("SELECT *, CAST(ROUND(DEBIT * 100) AS INTEGER), CAST(ROUND(CREDIT * "
                                                    "100) AS INTEGER) FROM LEDGERS")
                                   : QStringLiteral("SELECT * FROM %1").arg(table);
        const QList<QVariantList> all = DatabaseProbe::rows(path, select);
        const QStringList columns = table == Table::LEDGERS ? DBManager::tableColumns(table) : QStringList();
        QStringList rows;
        for (const QVariantList &row : all) {
            QStringList cells;
            for (int i = table.endsWith(QLatin1String("TRANSACTIONS")) ? 1 : 0; i < row.size(); ++i) {
                const QString column = columns.value(i);
                if (column == Column::DEBIT || column == Column::CREDIT)
                    continue;
                cells << (row[i].isNull() ? QStringLiteral("NULL") : row[i].toString());
            }
            rows << cells.join(QLatin1Char('|'));
        }
        rows.sort();
        text += QStringLiteral("== %1\n").arg(table) + rows.join(QLatin1Char('\n')) + QLatin1Char('\n');
    }
    return text;
}

inline qint64 lastAuditId(const QString &path)
{
    return DatabaseProbe::value(path, QStringLiteral("SELECT COALESCE(MAX(AUDIT_ID), 0) FROM AUDIT_TRAIL_TABLE"))
        .toLongLong();
}

// "ACTION TABLE_NAME RECORD_ID" of each audit row after the given one.
inline QStringList auditRowsAfter(const QString &path, qint64 auditId)
{
    QStringList found;
    for (const QVariantList &row :
         DatabaseProbe::rows(path, QStringLiteral("SELECT ACTION, TABLE_NAME, RECORD_ID FROM AUDIT_TRAIL_TABLE WHERE "
                                                  "AUDIT_ID > %1 ORDER BY AUDIT_ID")
                                       .arg(auditId)))
        found << QStringLiteral("%1 %2 %3").arg(row[0].toString(), row[1].toString(), row[2].toString());
    return found;
}

// What a change did: whether it was stored, and the reason the engine
// handed back (empty for the calls that answer with a bool alone).
struct Outcome
{
    bool done = false;
    QString refusal;
};

inline Outcome outcomeOf(const PostedDocument &posted)
{
    return {posted.stored(), posted.refusal};
}

// The last refusal the posting logged ("Refused: why (row IDs)"); empty
// when none was.
inline QString lastRefusalLogged()
{
    const QList<LogEntry> entries = Logger::instance()->entries();
    for (auto it = entries.crbegin(); it != entries.crend(); ++it) {
        if (it->level == 6 && it->text.startsWith(QLatin1String("Refused: ")))
            return it->text;
    }
    return QString();
}

} // namespace ModificationTest

// A fresh year with two lots of soap, one of oil, a supplier and two
// customers (one with an opening of 250.00), for the modification tests.
class ModificationYearTest : public QObject
{
protected:
    void openYear()
    {
        m_path = Fixtures::openFreshCompanyDatabase();
        m_soap = Fixtures::makeItem();
        ItemStockDelegate lot = m_soap.stock;
        lot.ID = 0;
        lot.BATCH_NO = "00002";
        lot.OPENING_STOCK = "5";
        lot.BALANCE_STOCK.clear();
        m_soapB = Fixtures::makeStockLot(lot);
        Fixtures::ItemFields oil;
        oil.name = "OIL";
        oil.purchaseRate = "100.00";
        oil.saleRate = "120.00";
        oil.openingStock = "3";
        m_oil = Fixtures::makeItem(oil);
        m_supplier = Fixtures::makeLedger("RAM TRADERS", LedgerGroupName::SUNDRY_CREDITORS);
        m_shop = Fixtures::makeLedger("SHOP", LedgerGroupName::SUNDRY_DEBTORS, "250.00", "0.00");
        m_other = Fixtures::makeLedger("SITA STORES", LedgerGroupName::SUNDRY_DEBTORS);
    }

    // The party a document of the kind is posted for: the cash ledger for
    // retail, the supplier for what comes from or goes back to one, the
    // shop for the rest.
    LedgerDelegate ledgerFor(const QString &kind) const
    {
        if (kind == TransactionType::RETAIL_SALE || kind == TransactionType::RETAIL_SALE_RETURN)
            return PostingTest::ledger(1);
        return kind.startsWith(QLatin1String("Purchase")) || kind == TransactionType::STOCK_RECIPIENT ? m_supplier
                                                                                                     : m_shop;
    }

    QString m_path;
    Fixtures::ItemFixture m_soap;
    ItemStockDelegate m_soapB;
    Fixtures::ItemFixture m_oil;
    LedgerDelegate m_supplier;
    LedgerDelegate m_shop;
    LedgerDelegate m_other;
};
