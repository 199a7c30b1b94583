#include "Transaction.h"

#include "Constants.h"
#include "DBLedger.h"
#include "DBMisc.h"
#include "DBProducts.h"
#include "Logger.h"
#include "Money.h"
#include "PostingRows.h"
#include "TransactionGuard.h"

#include <QDebug>
#include <QHash>

namespace {

// The default ledgers every year file has, by their fixed IDs.
constexpr qint64 CASH_LEDGER = 1;
constexpr qint64 GST_LEDGER = 2;
constexpr qint64 CGST_LEDGER = 3;
constexpr qint64 SGST_LEDGER = 4;

const QString DUTIES_AND_TAXES = QStringLiteral("Duties and Taxes");

LoggerStream log(int level)
{
    return Logger::instance()->stream(level, 0);
}

// Texts the posting writes are always assigned, so that no audit summary
// turns NULL for a missing rate or discount.
QString assigned(const QString &text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

// A document line checked before anything is written.
struct PostingLine
{
    TransactionItemDelegate line;
    qint64 quantity = 0;
    ItemStockDelegate lot;
    qint64 unitId = -1;
};

bool refuse(const QString &why, const TransactionItemDelegate &line)
{
    qDebug().noquote() << "Posting refused:" << why << "item" << line.itemId << "lot" << line.stockId
                       << "quantity" << line.quantity;
    return false;
}

// Every line: a whole, non-negative quantity and free quantity, and a lot
// that exists and belongs to the line's item.
bool prepareLines(const QList<TransactionItemDelegate> &lines, QList<PostingLine> *prepared)
{
    QHash<QString, qint64> units;
    for (const TransactionItemDelegate &line : lines) {
        PostingLine p;
        p.line = line;
        if (!Money::parseWholeQuantity(line.quantity, &p.quantity) || p.quantity < 0)
            return refuse(QStringLiteral("the quantity is not a whole number"), line);
        qint64 free = 0;
        if (!line.freeQuantity.trimmed().isEmpty() && !Money::parseWholeQuantity(line.freeQuantity, &free))
            return refuse(QStringLiteral("the free quantity is not a whole number"), line);
        p.lot = DBProducts::instance()->itemStockById(line.stockId);
        if (p.lot.ID <= 0 || p.lot.ITEM_ID != line.itemId)
            return refuse(QStringLiteral("no such stock lot of the item"), line);
        if (!units.contains(line.unitName))
            units.insert(line.unitName, DBMisc::instance()->unitIdByName(line.unitName));
        p.unitId = units.value(line.unitName);
        prepared->append(p);
    }
    return true;
}

// How a document's lines move stock.
struct StockMove
{
    QString kind;
    qint64 ledgerId = -1;
    bool inward = false;
    bool lotRates = false;      // the lot's rates instead of the line's
    bool zeroDiscounts = false; // "0" for both discounts and the free quantity
    bool negatedAmount = false;
    QString logPrefix;          // empty: no line log
    QString purchaseTaxMode;    // not null: stored on the lot
};

bool postStockLine(const PostingLine &p, const QString &entryNo, qint64 timestamp, const StockMove &move)
{
    const qint64 delta = move.inward ? p.quantity : -p.quantity;
    const QString zero = QStringLiteral("0");
    StockTransactionDelegate row;
    row.LEDGER_ID = move.ledgerId;
    row.UNIT_ID = p.unitId;
    row.ITEM_ID = p.line.itemId;
    row.STOCK_ID = p.line.stockId;
    row.ENTRY_NO = entryNo;
    row.STOCK_COUNT = QString::number(delta);
    row.PURCHASE_RATE = assigned(move.lotRates ? p.lot.PURCHASE_RATE : p.line.purchaseRate);
    row.SALE_RATE = assigned(move.lotRates ? p.lot.SALE_RATE : p.line.saleRate);
    row.DISCOUNT_1 = move.zeroDiscounts ? zero : assigned(p.line.discount1);
    row.DISCOUNT_2 = move.zeroDiscounts ? zero : assigned(p.line.discount2);
    row.FREE_DISCOUNT = move.zeroDiscounts ? zero : assigned(p.line.freeQuantity);
    row.TRANSACTION_TYPE = move.kind;
    row.TIMESTAMP = timestamp;
    const qint64 amount = Money::parsePaise(p.line.amount);
    row.AMOUNT = Money::fromPaise(move.negatedAmount ? -amount : amount);
    if (!PostingRows::completeStockRow(&row, delta))
        return false;
    if (!move.logPrefix.isEmpty())
        log(2) << move.logPrefix << row.AMOUNT << " stock ledger id: " << row.LEDGER_ID << " Total amount: "
               << row.ITEM_ID << " bill Number: " << row.ENTRY_NO << " StockCount: " << row.STOCK_COUNT
               << " BalanceStock: " << row.BALANCE_STOCK << " stockId: " << row.STOCK_ID
               << " PurchaseRate: " << row.PURCHASE_RATE << " SaleRate: " << row.SALE_RATE;
    if (!PostingRows::storeStockRow(row, delta))
        return false;
    return move.purchaseTaxMode.isNull()
           || DBProducts::instance()->updatePurchaseTaxType(row.STOCK_ID, move.purchaseTaxMode);
}

bool postStockLines(const QList<PostingLine> &lines, const QString &entryNo, qint64 timestamp,
                    const StockMove &move)
{
    for (const PostingLine &line : lines) {
        if (!postStockLine(line, entryNo, timestamp, move))
            return false;
    }
    return true;
}

AccountTransactionDelegate documentRow(qint64 ledgerId, const QString &ledgerType, const QString &kind,
                                       const QString &entryNo, qint64 timestamp)
{
    AccountTransactionDelegate row;
    row.CUSTOMER_ID = -1;
    row.LEDGER_ID = ledgerId;
    row.LEDGER_TYPE = assigned(ledgerType);
    row.ENTRY_NO = entryNo;
    row.PARTY_NO = QStringLiteral("");
    row.TIMESTAMP = timestamp;
    row.BILL_DATE = QStringLiteral("");
    row.TRANSACTION_TYPE = kind;
    row.REMARK = QStringLiteral("");
    row.TAX_TYPE = QStringLiteral("");
    return row;
}

bool postAccountRow(AccountTransactionDelegate row, bool debitSide, qint64 amountPaise)
{
    return PostingRows::completeAccountRow(&row, debitSide, amountPaise)
           && PostingRows::storeAccountRow(row, debitSide, amountPaise);
}

} // namespace

Transaction *Transaction::instance()
{
    static Transaction transaction;
    return &transaction;
}

bool Transaction::postRetailSale(const QList<TransactionItemDelegate> &lines, const QString &amount,
                                 const QString &gst, const QString &cgst, const QString &sgst, const QString &billNo,
                                 qint64 customerId, qint64 timestamp, const QString &remark, const QString &taxMode)
{
    log(4) << "RetailSale - billNo: " << billNo << " Customer Id: " << customerId << " Total amount: " << amount
           << " Tax Type: " << taxMode;
    QList<PostingLine> prepared;
    const LedgerDelegate cash = DBLedger::instance()->ledgerById(CASH_LEDGER);
    if (cash.ID != CASH_LEDGER || !prepareLines(lines, &prepared))
        return false;

    TransactionGuard guard;
    if (!guard.isActive())
        return false;
    AccountTransactionDelegate row =
        documentRow(CASH_LEDGER, cash.ACCOUNT_NAME, TransactionType::RETAIL_SALE, billNo, timestamp);
    row.CUSTOMER_ID = customerId;
    row.REMARK = assigned(remark);
    row.TAX_TYPE = assigned(taxMode);
    StockMove move;
    move.kind = TransactionType::RETAIL_SALE;
    move.ledgerId = CASH_LEDGER;
    move.lotRates = true;
    move.logPrefix = QStringLiteral("RetailSale - Stock Amount: ");
    return postAccountRow(row, true, Money::parsePaise(amount)) && postTaxEntries(gst, cgst, sgst, billNo, timestamp)
           && postStockLines(prepared, billNo, timestamp, move) && guard.commit();
}

bool Transaction::postTaxEntries(const QString &gst, const QString &cgst, const QString &sgst, const QString &billNo,
                                 qint64 timestamp)
{
    const QList<QPair<qint64, QString>> taxes = {{GST_LEDGER, gst}, {CGST_LEDGER, cgst}, {SGST_LEDGER, sgst}};
    for (const auto &tax : taxes) {
        if (DBLedger::instance()->ledgerById(tax.first).ID != tax.first) {
            qDebug() << "Posting refused: no tax ledger" << tax.first;
            return false;
        }
        AccountTransactionDelegate row = documentRow(tax.first, DUTIES_AND_TAXES, RowKind::TAXES, billNo, timestamp);
        row.PARTY_NO = billNo;
        if (!postAccountRow(row, true, Money::parsePaise(tax.second)))
            return false;
    }
    return true;
}
