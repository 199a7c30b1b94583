#include "Transaction.h"

#include "Constants.h"
#include "DBAccountTransaction.h"
#include "DBProducts.h"
#include "DocumentPosting.h"
#include "Money.h"
#include "PostingRows.h"
#include "TransactionGuard.h"

#include <QDebug>

using namespace DocumentPosting;

namespace {

const QString DUTIES_AND_TAXES = QStringLiteral("Duties and Taxes");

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
    // The posting's reads run in its own transaction, before its first write.
    TransactionGuard guard;
    if (!guard.isActive() || !storedLedger(CASH_LEDGER, &cash) || !prepareLines(lines, &prepared))
        return false;
    Document sale(StockMove(TransactionType::RETAIL_SALE, CASH_LEDGER, false));
    sale.row = documentRow(cash, TransactionType::RETAIL_SALE, billNo, timestamp);
    sale.row.CUSTOMER_ID = customerId;
    sale.row.REMARK = assigned(remark);
    sale.row.TAX_TYPE = assigned(taxMode);
    sale.amountPaise = Money::parsePaise(amount);
    sale.move.lotRates = true;
    sale.move.logPrefix = QStringLiteral("RetailSale - Stock Amount: ");
    return postDocument(guard, sale, prepared, [&] { return postTaxEntries(gst, cgst, sgst, billNo, timestamp); });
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
        if (!PostingRows::postAccountRow(row, true, Money::parsePaise(tax.second)))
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
    TransactionGuard guard;
    if (!guard.isActive() || !storedLedger(ledger.ID, &party) || !prepareLines(lines, &prepared))
        return false;
    Document sale(StockMove(TransactionType::WHOLE_SALE, party.ID, false));
    sale.row = documentRow(party, TransactionType::WHOLE_SALE, billNo, timestamp);
    sale.row.REMARK = assigned(remark);
    sale.row.TAX_TYPE = assigned(taxMode);
    sale.amountPaise = Money::parsePaise(amount);
    sale.move.lotRates = true;
    sale.move.logPrefix = QStringLiteral("WholeSale - Stock Amount: ");
    return postDocument(guard, sale, prepared, [&] { return postTaxEntries(gst, cgst, sgst, billNo, timestamp); });
}

bool Transaction::postPurchase(const LedgerDelegate &ledger, const QList<TransactionItemDelegate> &lines,
                               const QString &entryNo, const QString &partyNo, qint64 timestamp,
                               const QString &billDate, const double &total, const QString &taxMode)
{
    log(4) << "PURCHASE: LEDGER_NAME " << ledger.LEDGER_NAME << " Entry no: " << entryNo << " Bill No: " << partyNo
           << " Total amount: " << Money::toStored(total);
    LedgerDelegate supplier;
    QList<PostingLine> prepared;
    TransactionGuard guard;
    if (!guard.isActive() || !storedLedger(ledger.ID, &supplier) || !prepareLines(lines, &prepared))
        return false;
    Document purchase(StockMove(TransactionType::PURCHASE, supplier.ID, true));
    purchase.row = documentRow(supplier, TransactionType::PURCHASE, entryNo, timestamp);
    purchase.row.PARTY_NO = assigned(partyNo);
    purchase.row.BILL_DATE = assigned(billDate);
    purchase.row.TAX_TYPE = assigned(taxMode);
    purchase.debitSide = false;
    purchase.amountPaise = Money::toPaise(total);
    purchase.logAmountLine = true;
    purchase.move.logPrefix = QStringLiteral("PURCHASE - Stock Amount: ");
    purchase.move.purchaseTaxMode = assigned(taxMode);
    return postDocument(guard, purchase, prepared);
}

bool Transaction::postPurchaseReturn(const LedgerDelegate &ledger, const QList<TransactionItemDelegate> &lines,
                                     const QString &entryNo, const QString &partyNo, qint64 timestamp,
                                     const QString &billDate, const double &total)
{
    log(4) << "RETURN PURCHASE: LEDGER_NAME " << ledger.LEDGER_NAME;
    LedgerDelegate supplier;
    QList<PostingLine> prepared;
    if (lines.isEmpty())
        return false;
    TransactionGuard guard;
    if (!guard.isActive() || !storedLedger(ledger.ID, &supplier) || !prepareLines(lines, &prepared))
        return false;
    Document giveBack(StockMove(TransactionType::PURCHASE_RETURN, supplier.ID, false));
    giveBack.row = documentRow(supplier, TransactionType::PURCHASE_RETURN, entryNo, timestamp);
    giveBack.row.PARTY_NO = assigned(partyNo);
    giveBack.row.BILL_DATE = assigned(billDate);
    giveBack.amountPaise = Money::toPaise(total);
    giveBack.logAmountLine = true;
    return postDocument(guard, giveBack, prepared);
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
    TransactionGuard guard;
    if (!guard.isActive() || !storedLedger(wholeSale ? ledger.ID : CASH_LEDGER, &credited)
        || !prepareLines(lines, &prepared))
        return false;
    const QString kind = wholeSale ? TransactionType::WHOLE_SALE_RETURN : TransactionType::RETAIL_SALE_RETURN;
    Document takeBack(StockMove(kind, credited.ID, true));
    takeBack.row = documentRow(credited, kind, entryNo, timestamp);
    takeBack.row.CUSTOMER_ID = wholeSale ? -1 : customerId;
    takeBack.row.PARTY_NO = assigned(partyNo);
    takeBack.row.BILL_DATE = assigned(billDate);
    takeBack.debitSide = false;
    takeBack.amountPaise = Money::toPaise(total);
    takeBack.logAmountLine = true;
    takeBack.move.negatedAmount = true;
    return postDocument(guard, takeBack, prepared);
}

bool Transaction::postStockIssue(const LedgerDelegate &ledger, const QList<TransactionItemDelegate> &lines,
                                 const QString &amount, const QString &billNo, const QString &remark,
                                 qint64 timestamp)
{
    log(4) << "StockIssue - billNo: " << billNo << " Total amount: " << amount;
    LedgerDelegate party;
    QList<PostingLine> prepared;
    TransactionGuard guard;
    if (!guard.isActive() || !storedLedger(ledger.ID, &party) || !prepareLines(lines, &prepared))
        return false;
    Document issue(StockMove(TransactionType::STOCK_ISSUE, party.ID, false));
    issue.row = documentRow(party, TransactionType::STOCK_ISSUE, billNo, timestamp);
    issue.row.REMARK = assigned(remark);
    issue.amountPaise = Money::parsePaise(amount);
    issue.move.lotRates = true;
    issue.move.zeroDiscounts = true;
    issue.move.logPrefix = QStringLiteral("StockIssue - Stock Amount: ");
    return postDocument(guard, issue, prepared);
}

bool Transaction::postStockRecipient(const LedgerDelegate &ledger, const QList<TransactionItemDelegate> &lines,
                                     const QString &amount, const QString &billNo, const QString &remark,
                                     qint64 timestamp)
{
    log(4) << "StockRecipient - billNo: " << billNo << " Total amount: " << amount;
    LedgerDelegate party;
    QList<PostingLine> prepared;
    TransactionGuard guard;
    if (!guard.isActive() || !storedLedger(ledger.ID, &party) || !prepareLines(lines, &prepared))
        return false;
    Document receipt(StockMove(TransactionType::STOCK_RECIPIENT, party.ID, true));
    receipt.row = documentRow(party, TransactionType::STOCK_RECIPIENT, billNo, timestamp);
    receipt.row.REMARK = assigned(remark);
    receipt.debitSide = false;
    receipt.amountPaise = Money::parsePaise(amount);
    receipt.move.lotRates = true;
    receipt.move.zeroDiscounts = true;
    receipt.move.logPrefix = QStringLiteral("StockRecipient - Stock Amount: ");
    return postDocument(guard, receipt, prepared);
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
        const auto logRow = [&](const AccountTransactionDelegate &done) {
            log(2) << (debitSide ? "Debtor: " : "Creditor: ") << ledgers[i].LEDGER_NAME
                   << (debitSide ? " Debit amount: " : " Credit amount: ") << done.AMOUNT
                   << " Balance amount: " << done.BALANCE_AMOUNT;
        };
        if (!PostingRows::postAccountRow(row, debitSide, paise, logRow))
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
    TransactionGuard guard;
    if (!guard.isActive() || !voucherSide(creditLedgers, creditAmounts, &credits)
        || !voucherSide(debitLedgers, debitAmounts, &debits))
        return false;
    // The settling row is the first of the paid (payment) or receiving
    // (receipt) side; without it the bill cannot be settled.
    const QList<LedgerDelegate> &settling = isPayment ? debits : credits;
    const QList<double> &settlingAmounts = isPayment ? debitAmounts : creditAmounts;
    if (!againstBillNo.isEmpty() && settling.isEmpty()) {
        qDebug() << "Posting refused: the voucher names a bill but has no row to settle it with";
        return false;
    }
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
