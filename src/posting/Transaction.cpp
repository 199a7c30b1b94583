#include "Transaction.h"

#include "Constants.h"
#include "DBAccountTransaction.h"
#include "DBLedger.h"
#include "DBMisc.h"
#include "DBProducts.h"
#include "Logger.h"
#include "Money.h"
#include "PostingRows.h"
#include "TransactionGuard.h"

#include <QDebug>
#include <QHash>

#include <functional>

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

AccountTransactionDelegate documentRow(const LedgerDelegate &ledger, const QString &kind, const QString &entryNo,
                                       qint64 timestamp)
{
    AccountTransactionDelegate row;
    row.CUSTOMER_ID = -1;
    row.LEDGER_ID = ledger.ID;
    row.LEDGER_TYPE = assigned(ledger.ACCOUNT_NAME);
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

// The ledger as stored now; false when it does not exist.
bool storedLedger(qint64 id, LedgerDelegate *ledger)
{
    *ledger = DBLedger::instance()->ledgerById(id);
    if (ledger->ID == id && id > 0)
        return true;
    qDebug() << "Posting refused: no ledger" << id;
    return false;
}

// One bill: its account row, what follows it (a sale's tax rows) and its
// stock lines, in one database transaction.
struct Document
{
    AccountTransactionDelegate row;
    bool debitSide = true;
    qint64 amountPaise = 0;
    bool logAmountLine = false;
    StockMove move;
};

bool postDocument(const Document &document, const QList<PostingLine> &lines,
                  const std::function<bool()> &afterAccountRow = nullptr)
{
    TransactionGuard guard;
    if (!guard.isActive())
        return false;
    AccountTransactionDelegate row = document.row;
    if (!PostingRows::completeAccountRow(&row, document.debitSide, document.amountPaise))
        return false;
    if (document.logAmountLine)
        log(4) << "Amount: " << row.AMOUNT << " EntryNo: " << row.ENTRY_NO << " BalanceAmount: " << row.BALANCE_AMOUNT;
    return PostingRows::storeAccountRow(row, document.debitSide, document.amountPaise)
           && (!afterAccountRow || afterAccountRow()) && postStockLines(lines, row.ENTRY_NO, row.TIMESTAMP, document.move)
           && guard.commit();
}

StockMove stockMove(const QString &kind, qint64 ledgerId, bool inward)
{
    StockMove move;
    move.kind = kind;
    move.ledgerId = ledgerId;
    move.inward = inward;
    return move;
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
    LedgerDelegate cash;
    QList<PostingLine> prepared;
    if (!storedLedger(CASH_LEDGER, &cash) || !prepareLines(lines, &prepared))
        return false;
    Document sale;
    sale.row = documentRow(cash, TransactionType::RETAIL_SALE, billNo, timestamp);
    sale.row.CUSTOMER_ID = customerId;
    sale.row.REMARK = assigned(remark);
    sale.row.TAX_TYPE = assigned(taxMode);
    sale.amountPaise = Money::parsePaise(amount);
    sale.move = stockMove(TransactionType::RETAIL_SALE, CASH_LEDGER, false);
    sale.move.lotRates = true;
    sale.move.logPrefix = QStringLiteral("RetailSale - Stock Amount: ");
    return postDocument(sale, prepared, [&] { return postTaxEntries(gst, cgst, sgst, billNo, timestamp); });
}

bool Transaction::postTaxEntries(const QString &gst, const QString &cgst, const QString &sgst, const QString &billNo,
                                 qint64 timestamp)
{
    const QList<QPair<qint64, QString>> taxes = {{GST_LEDGER, gst}, {CGST_LEDGER, cgst}, {SGST_LEDGER, sgst}};
    for (const auto &tax : taxes) {
        LedgerDelegate ledger;
        if (!storedLedger(tax.first, &ledger))
            return false;
        ledger.ACCOUNT_NAME = DUTIES_AND_TAXES;
        AccountTransactionDelegate row = documentRow(ledger, RowKind::TAXES, billNo, timestamp);
        row.PARTY_NO = billNo;
        if (!postAccountRow(row, true, Money::parsePaise(tax.second)))
            return false;
    }
    return true;
}

bool Transaction::postWholeSale(const LedgerDelegate &ledger, const QList<TransactionItemDelegate> &lines,
                                const QString &amount, const QString &gst, const QString &cgst, const QString &sgst,
                                const QString &billNo, const QString &remark, qint64 timestamp, const QString &taxMode)
{
    log(4) << "WholeSale - billNo: " << billNo << " Ledger Name: " << ledger.LEDGER_NAME << " Total amount: " << amount
           << " Tax Type: " << taxMode;
    LedgerDelegate party;
    QList<PostingLine> prepared;
    if (!storedLedger(ledger.ID, &party) || !prepareLines(lines, &prepared))
        return false;
    Document sale;
    sale.row = documentRow(party, TransactionType::WHOLE_SALE, billNo, timestamp);
    sale.row.REMARK = assigned(remark);
    sale.row.TAX_TYPE = assigned(taxMode);
    sale.amountPaise = Money::parsePaise(amount);
    sale.move = stockMove(TransactionType::WHOLE_SALE, party.ID, false);
    sale.move.lotRates = true;
    sale.move.logPrefix = QStringLiteral("WholeSale - Stock Amount: ");
    return postDocument(sale, prepared, [&] { return postTaxEntries(gst, cgst, sgst, billNo, timestamp); });
}

bool Transaction::postPurchase(const LedgerDelegate &ledger, const QList<TransactionItemDelegate> &lines,
                               const QString &entryNo, const QString &partyNo, qint64 timestamp,
                               const QString &billDate, const double &total, const QString &taxMode)
{
    log(4) << "PURCHASE: LEDGER_NAME " << ledger.LEDGER_NAME << " Entry no: " << entryNo << " Bill No: " << partyNo
           << " Total amount: " << Money::toStored(total);
    LedgerDelegate supplier;
    QList<PostingLine> prepared;
    if (!storedLedger(ledger.ID, &supplier) || !prepareLines(lines, &prepared))
        return false;
    Document purchase;
    purchase.row = documentRow(supplier, TransactionType::PURCHASE, entryNo, timestamp);
    purchase.row.PARTY_NO = assigned(partyNo);
    purchase.row.BILL_DATE = assigned(billDate);
    purchase.row.TAX_TYPE = assigned(taxMode);
    purchase.debitSide = false;
    purchase.amountPaise = Money::toPaise(total);
    purchase.logAmountLine = true;
    purchase.move = stockMove(TransactionType::PURCHASE, supplier.ID, true);
    purchase.move.logPrefix = QStringLiteral("PURCHASE - Stock Amount: ");
    purchase.move.purchaseTaxMode = assigned(taxMode);
    return postDocument(purchase, prepared);
}

bool Transaction::postPurchaseReturn(const LedgerDelegate &ledger, const QList<TransactionItemDelegate> &lines,
                                     const QString &entryNo, const QString &partyNo, qint64 timestamp,
                                     const QString &billDate, const double &total)
{
    log(4) << "RETURN PURCHASE: LEDGER_NAME " << ledger.LEDGER_NAME;
    LedgerDelegate supplier;
    QList<PostingLine> prepared;
    if (lines.isEmpty() || !storedLedger(ledger.ID, &supplier) || !prepareLines(lines, &prepared))
        return false;
    Document giveBack;
    giveBack.row = documentRow(supplier, TransactionType::PURCHASE_RETURN, entryNo, timestamp);
    giveBack.row.PARTY_NO = assigned(partyNo);
    giveBack.row.BILL_DATE = assigned(billDate);
    giveBack.amountPaise = Money::toPaise(total);
    giveBack.logAmountLine = true;
    giveBack.move = stockMove(TransactionType::PURCHASE_RETURN, supplier.ID, false);
    return postDocument(giveBack, prepared);
}

// A retail return is posted to the cash ledger, and its total goes to the
// cash ledger's credit too, so that the ledger's totals match its rows.
bool Transaction::postSaleReturn(bool wholeSale, const QList<TransactionItemDelegate> &originalLines,
                                 const LedgerDelegate &ledger, const QList<TransactionItemDelegate> &lines,
                                 const QString &entryNo, const QString &partyNo, qint64 timestamp,
                                 const QString &billDate, const double &total, qint64 customerId,
                                 qint64 originalTimestamp)
{
    Q_UNUSED(originalLines)
    Q_UNUSED(originalTimestamp)
    log(4) << "RETURN SALE: LEDGER_NAME " << ledger.LEDGER_NAME;
    LedgerDelegate credited;
    QList<PostingLine> prepared;
    if (!storedLedger(wholeSale ? ledger.ID : CASH_LEDGER, &credited) || !prepareLines(lines, &prepared))
        return false;
    const QString kind = wholeSale ? TransactionType::WHOLE_SALE_RETURN : TransactionType::RETAIL_SALE_RETURN;
    Document takeBack;
    takeBack.row = documentRow(credited, kind, entryNo, timestamp);
    takeBack.row.CUSTOMER_ID = wholeSale ? -1 : customerId;
    takeBack.row.PARTY_NO = assigned(partyNo);
    takeBack.row.BILL_DATE = assigned(billDate);
    takeBack.debitSide = false;
    takeBack.amountPaise = Money::toPaise(total);
    takeBack.logAmountLine = true;
    takeBack.move = stockMove(kind, credited.ID, true);
    takeBack.move.negatedAmount = true;
    return postDocument(takeBack, prepared);
}

bool Transaction::postStockIssue(const LedgerDelegate &ledger, const QList<TransactionItemDelegate> &lines,
                                 const QString &amount, const QString &billNo, const QString &remark,
                                 qint64 timestamp)
{
    log(4) << "StockIssue - billNo: " << billNo << " Total amount: " << amount;
    LedgerDelegate party;
    QList<PostingLine> prepared;
    if (!storedLedger(ledger.ID, &party) || !prepareLines(lines, &prepared))
        return false;
    Document issue;
    issue.row = documentRow(party, TransactionType::STOCK_ISSUE, billNo, timestamp);
    issue.row.REMARK = assigned(remark);
    issue.amountPaise = Money::parsePaise(amount);
    issue.move = stockMove(TransactionType::STOCK_ISSUE, party.ID, false);
    issue.move.lotRates = true;
    issue.move.zeroDiscounts = true;
    issue.move.logPrefix = QStringLiteral("StockIssue - Stock Amount: ");
    return postDocument(issue, prepared);
}

bool Transaction::postStockRecipient(const LedgerDelegate &ledger, const QList<TransactionItemDelegate> &lines,
                                     const QString &amount, const QString &billNo, const QString &remark,
                                     qint64 timestamp)
{
    log(4) << "StockRecipient - billNo: " << billNo << " Total amount: " << amount;
    LedgerDelegate party;
    QList<PostingLine> prepared;
    if (!storedLedger(ledger.ID, &party) || !prepareLines(lines, &prepared))
        return false;
    Document receipt;
    receipt.row = documentRow(party, TransactionType::STOCK_RECIPIENT, billNo, timestamp);
    receipt.row.REMARK = assigned(remark);
    receipt.debitSide = false;
    receipt.amountPaise = Money::parsePaise(amount);
    receipt.move = stockMove(TransactionType::STOCK_RECIPIENT, party.ID, true);
    receipt.move.lotRates = true;
    receipt.move.zeroDiscounts = true;
    receipt.move.logPrefix = QStringLiteral("StockRecipient - Stock Amount: ");
    return postDocument(receipt, prepared);
}

namespace {

// One side of a voucher, its ledgers as stored now.
bool voucherSide(const QList<LedgerDelegate> &ledgers, const QList<double> &amounts, QList<LedgerDelegate> *stored)
{
    if (ledgers.size() != amounts.size()) {
        qDebug() << "Posting refused: a voucher side has" << ledgers.size() << "ledgers and" << amounts.size()
                 << "amounts";
        return false;
    }
    for (const LedgerDelegate &ledger : ledgers) {
        LedgerDelegate current;
        if (!storedLedger(ledger.ID, &current))
            return false;
        stored->append(current);
    }
    return true;
}

bool postVoucherSide(const QList<LedgerDelegate> &ledgers, const QList<double> &amounts, bool debitSide,
                     const AccountTransactionDelegate &voucher)
{
    for (int i = 0; i < ledgers.size(); ++i) {
        AccountTransactionDelegate row = voucher;
        row.LEDGER_ID = ledgers[i].ID;
        row.LEDGER_TYPE = assigned(ledgers[i].ACCOUNT_NAME);
        const qint64 paise = Money::toPaise(amounts[i]);
        if (!PostingRows::completeAccountRow(&row, debitSide, paise))
            return false;
        log(2) << (debitSide ? "Debtor: " : "Creditor: ") << ledgers[i].LEDGER_NAME
               << (debitSide ? " Debit amount: " : " Credit amount: ") << row.AMOUNT
               << " Balance amount: " << row.BALANCE_AMOUNT;
        if (!PostingRows::storeAccountRow(row, debitSide, paise))
            return false;
    }
    return true;
}

} // namespace

bool Transaction::postPaymentReceipt(const QList<LedgerDelegate> &creditLedgers, const QList<double> &creditAmounts,
                                     const QList<LedgerDelegate> &debitLedgers, const QList<double> &debitAmounts,
                                     const QString &entryNo, qint64 timestamp, bool isPayment,
                                     const QString &againstBillNo, const QString &remark)
{
    const QString kind = isPayment ? TransactionType::PAYMENT : TransactionType::RECEIPT;
    log(4) << "Payment/Receipt: " << kind << " Entry no: " << entryNo
           << " Against bill no: " << (againstBillNo.isEmpty() ? QStringLiteral("No bill") : againstBillNo);
    QList<LedgerDelegate> credits;
    QList<LedgerDelegate> debits;
    if (!voucherSide(creditLedgers, creditAmounts, &credits) || !voucherSide(debitLedgers, debitAmounts, &debits))
        return false;
    // The settling row is the first of the paid (payment) or receiving
    // (receipt) side; without it the bill cannot be settled.
    const QList<LedgerDelegate> &settling = isPayment ? debits : credits;
    const QList<double> &settlingAmounts = isPayment ? debitAmounts : creditAmounts;
    if (!againstBillNo.isEmpty() && settling.isEmpty()) {
        qDebug() << "Posting refused: the voucher names a bill but has no row to settle it with";
        return false;
    }
    TransactionGuard guard;
    if (!guard.isActive())
        return false;
    AccountTransactionDelegate voucher = documentRow(LedgerDelegate(), kind, entryNo, timestamp);
    voucher.PARTY_NO = assigned(againstBillNo);
    voucher.REMARK = assigned(remark);
    if (!postVoucherSide(debits, debitAmounts, true, voucher) || !postVoucherSide(credits, creditAmounts, false, voucher))
        return false;
    if (!againstBillNo.isEmpty()
        && !settleBill(isPayment, QString::number(settling.first().ID), againstBillNo,
                       Money::toStored(settlingAmounts.first())))
        return false;
    return guard.commit();
}

bool Transaction::settleBill(bool isPayment, const QString &ledgerId, const QString &billNo, const QString &amount)
{
    DBAccountTransaction *accounts = DBAccountTransaction::instance();
    const AccountTransactionDelegate bill = accounts->transactionByEntryNo(ledgerId, billNo);
    if (bill.ID == -1) {
        qDebug().noquote() << "No bill" << billNo << "of ledger" << ledgerId << "to settle";
        return false;
    }
    const qint64 settled = Money::parsePaise(bill.PAYMENT_SETTLED);
    const qint64 paid = Money::parsePaise(amount);
    return accounts->setPaymentSettled(billNo, Money::fromPaise(isPayment ? settled - paid : settled + paid));
}

namespace {

void setPending(QList<PendingItemQuantity> *list, qint64 itemId, qint64 stockId, qint64 quantity)
{
    for (PendingItemQuantity &entry : *list) {
        if (entry.itemId == itemId && entry.stockId == stockId) {
            entry.quantity = quantity;
            return;
        }
    }
    list->append({itemId, stockId, quantity});
}

void reducePending(QList<PendingItemQuantity> *list, qint64 itemId, qint64 stockId, qint64 quantity)
{
    for (int i = 0; i < list->size(); ++i) {
        PendingItemQuantity &entry = (*list)[i];
        if (entry.itemId != itemId || entry.stockId != stockId)
            continue;
        if (entry.quantity - quantity > 0)
            entry.quantity -= quantity;
        else
            list->removeAt(i);
        return;
    }
}

// Summed in 64 bits: no quantity is cut to its low 32 bits.
qint64 sumPending(const QList<PendingItemQuantity> &list, qint64 itemId, bool anyLot, qint64 stockId = 0)
{
    qint64 sum = 0;
    for (const PendingItemQuantity &entry : list) {
        if (entry.itemId == itemId && (anyLot || entry.stockId == stockId))
            sum += entry.quantity;
    }
    return sum;
}

} // namespace

void Transaction::setPendingSaleQuantity(qint64 itemId, qint64 stockId, qint64 quantity)
{
    setPending(&m_pendingSale, itemId, stockId, quantity);
}

void Transaction::reducePendingSaleQuantity(qint64 itemId, qint64 stockId, qint64 quantity)
{
    reducePending(&m_pendingSale, itemId, stockId, quantity);
}

qint64 Transaction::pendingSaleQuantity(qint64 itemId, qint64 stockId) const
{
    return sumPending(m_pendingSale, itemId, false, stockId);
}

qint64 Transaction::pendingSaleQuantityOfItem(qint64 itemId) const
{
    return sumPending(m_pendingSale, itemId, true);
}

void Transaction::clearPendingSaleQuantities()
{
    m_pendingSale.clear();
}

qint64 Transaction::availableQuantity(qint64 itemId, qint64 stockId)
{
    const qint64 pending = pendingSaleQuantity(itemId, stockId);
    qDebug() << "Total quantity of item from transaction:" << pending;
    qint64 balance = 0;
    if (!Money::parseWholeQuantity(DBProducts::instance()->itemStockById(stockId).BALANCE_STOCK, &balance))
        balance = 0;
    qDebug() << "Final quantity:" << balance - pending;
    return balance - pending;
}

void Transaction::setPendingPurchaseQuantity(qint64 itemId, qint64 stockId, qint64 quantity)
{
    setPending(&m_pendingPurchase, itemId, stockId, quantity);
}

void Transaction::reducePendingPurchaseQuantity(qint64 itemId, qint64 stockId, qint64 quantity)
{
    reducePending(&m_pendingPurchase, itemId, stockId, quantity);
}

qint64 Transaction::pendingPurchaseQuantity(qint64 itemId, qint64 stockId) const
{
    return sumPending(m_pendingPurchase, itemId, false, stockId);
}

qint64 Transaction::pendingPurchaseQuantityOfItem(qint64 itemId) const
{
    return sumPending(m_pendingPurchase, itemId, true);
}

void Transaction::clearPendingPurchaseQuantities()
{
    m_pendingPurchase.clear();
}
