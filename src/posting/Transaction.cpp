/*
 * Posts each kind of document (cash and wholesale sales, purchases, both kinds of return, stock
 * issues and receipts, payment and receipt vouchers) and keeps the open screens' pending stock
 * quantities. Each posting turns its amount texts into paise first. It then opens a
 * TransactionGuard, reads the ledger as stored now and prepares the lines. Next it fills a
 * Document's bill row and hands the guard, document, lines and a pointer for the bill's ID to
 * postDocument, and outcome or finished turns the result into what the caller gets. Sales post
 * their three tax rows through a callback handed to postDocument, while vouchers write their rows
 * and commit the guard themselves. The singleton's two pending lists live only in memory and are
 * never written to the year file.
 */
#include "Transaction.h"

#include "Constants.h"
#include "DBAccountTransaction.h"
#include "DBMisc.h"
#include "DBProducts.h"
#include "DocumentPosting.h"
#include "Money.h"
#include "PostingRows.h"
#include "TransactionGuard.h"

using namespace DocumentPosting;

namespace {

// Put on each tax ledger's copy before its row is built, so every tax row is built from this
// account name rather than the one stored on the GST, CGST or SGST ledger.
const QString DUTIES_AND_TAXES = QStringLiteral("Duties and Taxes");

} // namespace

// A function-local static, built on the first call; with the private constructor it is the only
// Transaction there is, so every screen shares its pending lists.
Transaction *Transaction::instance()
{
    static Transaction transaction;
    return &transaction;
}

namespace {

// The three tax rows of a sale: the CGST and SGST figures must be the
// halves of the GST that the one split gives.
bool postTaxRows(qint64 gst, qint64 cgst, qint64 sgst, const QString &billNo, qint64 timestamp)
{
    // Only the split Money::splitGst gives is accepted, not any pair that adds up. For example,
    // with a GST of 1001 paise and the odd paisa on CGST, CGST 501 and SGST 500 pass, while CGST
    // 500 and SGST 501 are refused although they sum the same.
    const Money::GstSplit split = Money::splitGst(gst);
    if (split.cgst != cgst || split.sgst != sgst)
        return refuse(QStringLiteral("CGST %1 and SGST %2 are not the halves of the GST %3 (%4 and %5)")
                          .arg(Money::fromPaise(cgst), Money::fromPaise(sgst), Money::fromPaise(gst),
                               Money::fromPaise(split.cgst), Money::fromPaise(split.sgst)));
    // The GST ledger takes the whole figure and CGST and SGST each take their half. The rows are
    // written in this order, and the first failure returns false with the earlier rows left to the
    // enclosing transaction's rollback.
    const QList<QPair<qint64, qint64>> taxes = {{GST_LEDGER, gst}, {CGST_LEDGER, cgst}, {SGST_LEDGER, sgst}};
    for (const auto &tax : taxes) {
        LedgerDelegate ledger;
        if (!storedLedger(tax.first, &ledger))
            return false;
        ledger.ACCOUNT_NAME = DUTIES_AND_TAXES;
        AccountTransactionDelegate row = documentRow(ledger, RowKind::TAXES, billNo, timestamp);
        // The tax rows carry the bill number in PARTY_NO as well, so they can be tied back to
        // their bill.
        row.PARTY_NO = billNo;
        // Every tax row is posted on the debit side with its own figure.
        if (!PostingRows::postAccountRow(row, true, tax.second))
            return false;
    }
    return true;
}

// A sale's four figures in paise, each left 0 until checked; postTaxEntries fills all but amount.
struct SaleFigures
{
    qint64 amount = 0;
    qint64 gst = 0;
    qint64 cgst = 0;
    qint64 sgst = 0;
};

bool saleFigures(const QString &amount, const QString &gst, const QString &cgst, const QString &sgst,
                 SaleFigures *figures)
{
    // The && chain stops at the first text that is no amount, so the later fields keep 0 and the
    // refusal names that field.
    return checkedAmount("amount", amount, &figures->amount) && checkedAmount("GST", gst, &figures->gst)
           && checkedAmount("CGST", cgst, &figures->cgst) && checkedAmount("SGST", sgst, &figures->sgst);
}

} // namespace

namespace {

// A customer typed on a retail bill, stored with it: the new row's ID.
bool storeCustomer(const CustomerDelegate &typed, qint64 *customerId)
{
    // A copy, so the caller's delegate is left as typed; only REMARK passes through assigned.
    CustomerDelegate row = typed;
    row.REMARK = assigned(row.REMARK);
    // A failed insert and an insert that hands back an ID of 0 or below are both refused, so the
    // bill never takes a customer ID that is not a stored row.
    if (!DBMisc::instance()->insertCustomer(row, customerId) || *customerId <= 0)
        return refuse(QStringLiteral("the customer %1 (%2) was not stored").arg(typed.CUSTOMER_NAME, typed.MOBILE));
    return true;
}

bool typedCustomer(const CustomerDelegate &customer)
{
    // Either a name or a mobile number is enough; with both empty the customerId passed stays on
    // the bill.
    return !customer.CUSTOMER_NAME.isEmpty() || !customer.MOBILE.isEmpty();
}

} // namespace

PostedDocument Transaction::postRetailSale(const QList<TransactionItemDelegate> &lines, const QString &amount,
                                           const QString &gst, const QString &cgst, const QString &sgst,
                                           const QString &billNo, qint64 customerId, qint64 timestamp,
                                           const QString &remark, const QString &taxMode,
                                           const CustomerDelegate &newCustomer)
{
    const Logger::Batch logBatch;
    beginOperation();
    // Stays 0 on every early refusal, so outcome reports no bill ID for a document that was not
    // stored.
    qint64 billId = 0;
    log(4) << "RetailSale - billNo: " << billNo << " Customer Id: " << customerId << " Total amount: " << amount
           << " Tax Type: " << taxMode;
    const QString document = QStringLiteral("RetailSale ") + billNo;
    SaleFigures figures;
    // The amount texts are checked before the guard opens, so a bad text refuses without starting
    // a database transaction.
    if (!saleFigures(amount, gst, cgst, sgst, &figures))
        return outcome(false, document, billId, billNo);
    LedgerDelegate cash;
    QList<PostingLine> prepared;
    // The posting's reads run in its own transaction, before its first write.
    TransactionGuard guard;
    if (!guard.isActive() || !storedLedger(CASH_LEDGER, &cash) || !prepareLines(lines, &prepared))
        return outcome(false, document, billId, billNo);
    // A customer typed on the bill is stored with it or not at all.
    if (typedCustomer(newCustomer) && !storeCustomer(newCustomer, &customerId))
        return outcome(false, document, billId, billNo);
    // A retail sale's stock move and bill row both stand on the cash ledger, whatever customer it
    // is for.
    Document sale(stockMoveFor(TransactionType::RETAIL_SALE, CASH_LEDGER));
    sale.row = documentRow(cash, TransactionType::RETAIL_SALE, billNo, timestamp);
    sale.row.CUSTOMER_ID = customerId;
    sale.row.REMARK = assigned(remark);
    sale.row.TAX_TYPE = assigned(taxMode);
    sale.amountPaise = figures.amount;
    // Posted first: the bill's ID is known only then.
    const bool posted = postDocument(guard, sale, prepared, &billId, [&] {
        return postTaxRows(figures.gst, figures.cgst, figures.sgst, billNo, timestamp);
    });
    return outcome(posted, document, billId, billNo);
}

bool Transaction::postTaxEntries(const QString &gst, const QString &cgst, const QString &sgst, const QString &billNo,
                                 qint64 timestamp)
{
    SaleFigures figures;
    // insideTransaction is checked first, so outside a transaction no text is even parsed; amount
    // is left 0 because tax rows do not use it.
    return insideTransaction("postTaxEntries") && checkedAmount("GST", gst, &figures.gst)
           && checkedAmount("CGST", cgst, &figures.cgst) && checkedAmount("SGST", sgst, &figures.sgst)
           && postTaxRows(figures.gst, figures.cgst, figures.sgst, billNo, timestamp);
}

PostedDocument Transaction::postWholeSale(const LedgerDelegate &ledger, const QList<TransactionItemDelegate> &lines,
                                          const QString &amount, const QString &gst, const QString &cgst,
                                          const QString &sgst, const QString &billNo, const QString &remark,
                                          qint64 timestamp, const QString &taxMode)
{
    const Logger::Batch logBatch;
    beginOperation();
    qint64 billId = 0;
    log(4) << "WholeSale - billNo: " << billNo << " Ledger Name: " << ledger.LEDGER_NAME << " Total amount: " << amount
           << " Tax Type: " << taxMode;
    const QString document = QStringLiteral("WholeSale ") + billNo;
    SaleFigures figures;
    if (!saleFigures(amount, gst, cgst, sgst, &figures))
        return outcome(false, document, billId, billNo);
    LedgerDelegate party;
    QList<PostingLine> prepared;
    TransactionGuard guard;
    // Only ledger.ID is used from the caller's delegate; everything else of the party is read
    // again as stored now.
    if (!guard.isActive() || !storedLedger(ledger.ID, &party) || !prepareLines(lines, &prepared))
        return outcome(false, document, billId, billNo);
    Document sale(stockMoveFor(TransactionType::WHOLE_SALE, party.ID));
    sale.row = documentRow(party, TransactionType::WHOLE_SALE, billNo, timestamp);
    sale.row.REMARK = assigned(remark);
    sale.row.TAX_TYPE = assigned(taxMode);
    sale.amountPaise = figures.amount;
    // Posted first: the bill's ID is known only then.
    const bool posted = postDocument(guard, sale, prepared, &billId, [&] {
        return postTaxRows(figures.gst, figures.cgst, figures.sgst, billNo, timestamp);
    });
    return outcome(posted, document, billId, billNo);
}

PostedDocument Transaction::postPurchase(const LedgerDelegate &ledger, const QList<TransactionItemDelegate> &lines,
                                         const QString &entryNo, const QString &partyNo, qint64 timestamp,
                                         const QString &billDate, const QString &total, const QString &taxMode)
{
    const Logger::Batch logBatch;
    beginOperation();
    qint64 billId = 0;
    qint64 totalPaise = 0;
    // Checked before the log line so the log shows the amount as read in paise, while a bad text
    // is logged as typed and refused just after.
    const bool amountOk = checkedAmount("total", total, &totalPaise);
    log(4) << "PURCHASE: LEDGER_NAME " << ledger.LEDGER_NAME << " Entry no: " << entryNo << " Bill No: " << partyNo
           << " Total amount: " << (amountOk ? Money::fromPaise(totalPaise) : total);
    const QString document = QStringLiteral("Purchase ") + entryNo;
    LedgerDelegate supplier;
    QList<PostingLine> prepared;
    if (!amountOk)
        return outcome(false, document, billId, entryNo);
    TransactionGuard guard;
    if (!guard.isActive() || !storedLedger(ledger.ID, &supplier) || !prepareLines(lines, &prepared))
        return outcome(false, document, billId, entryNo);
    Document purchase(stockMoveFor(TransactionType::PURCHASE, supplier.ID));
    purchase.row = documentRow(supplier, TransactionType::PURCHASE, entryNo, timestamp);
    purchase.row.PARTY_NO = assigned(partyNo);
    purchase.row.BILL_DATE = assigned(billDate);
    purchase.row.TAX_TYPE = assigned(taxMode);
    // The supplier's side is the credit side, unlike a sale's bill row.
    purchase.debitSide = false;
    purchase.amountPaise = totalPaise;
    purchase.logAmountLine = true;
    // The lots the purchase brings in take the purchase's tax mode through the stock move.
    purchase.move.purchaseTaxMode = assigned(taxMode);
    const bool posted = postDocument(guard, purchase, prepared, &billId);
    return outcome(posted, document, billId, entryNo);
}

PostedDocument Transaction::postPurchaseReturn(const LedgerDelegate &ledger,
                                               const QList<TransactionItemDelegate> &lines, const QString &entryNo,
                                               const QString &partyNo, qint64 timestamp, const QString &billDate,
                                               const QString &total)
{
    const Logger::Batch logBatch;
    beginOperation();
    qint64 billId = 0;
    log(4) << "RETURN PURCHASE: LEDGER_NAME " << ledger.LEDGER_NAME;
    const QString document = QStringLiteral("PurchaseReturn ") + entryNo;
    LedgerDelegate supplier;
    QList<PostingLine> prepared;
    qint64 totalPaise = 0;
    if (!checkedAmount("total", total, &totalPaise))
        return outcome(false, document, billId, entryNo);
    // An empty return is refused before any transaction is opened or any ledger is read.
    if (lines.isEmpty())
        return outcome(refuse(QStringLiteral("a purchase return needs its lines")), document, billId, entryNo);
    TransactionGuard guard;
    if (!guard.isActive() || !storedLedger(ledger.ID, &supplier) || !prepareLines(lines, &prepared))
        return outcome(false, document, billId, entryNo);
    Document giveBack(stockMoveFor(TransactionType::PURCHASE_RETURN, supplier.ID));
    giveBack.row = documentRow(supplier, TransactionType::PURCHASE_RETURN, entryNo, timestamp);
    giveBack.row.PARTY_NO = assigned(partyNo);
    giveBack.row.BILL_DATE = assigned(billDate);
    giveBack.amountPaise = totalPaise;
    giveBack.logAmountLine = true;
    const bool posted = postDocument(guard, giveBack, prepared, &billId);
    return outcome(posted, document, billId, entryNo);
}

// A retail return is posted to the cash ledger, and its total goes to the
// cash ledger's credit too, so that the ledger's totals match its rows.
PostedDocument Transaction::postSaleReturn(bool wholeSale, const LedgerDelegate &ledger,
                                           const QList<TransactionItemDelegate> &lines, const QString &entryNo,
                                           const QString &partyNo, qint64 timestamp, const QString &billDate,
                                           const QString &total, qint64 customerId, const QString &taxMode)
{
    const Logger::Batch logBatch;
    beginOperation();
    qint64 billId = 0;
    log(4) << "RETURN SALE: LEDGER_NAME " << ledger.LEDGER_NAME;
    // The kind decides the document's name in the log, its stock move and its bill row's
    // TRANSACTION_TYPE.
    const QString kind = wholeSale ? TransactionType::WHOLE_SALE_RETURN : TransactionType::RETAIL_SALE_RETURN;
    const QString document = kind + QLatin1Char(' ') + entryNo;
    LedgerDelegate credited;
    QList<PostingLine> prepared;
    qint64 totalPaise = 0;
    if (!checkedAmount("total", total, &totalPaise))
        return outcome(false, document, billId, entryNo);
    TransactionGuard guard;
    // A retail return reads the cash ledger and ignores the ledger passed; a wholesale return
    // reads the passed ledger by its ID.
    if (!guard.isActive() || !storedLedger(wholeSale ? ledger.ID : CASH_LEDGER, &credited)
        || !prepareLines(lines, &prepared))
        return outcome(false, document, billId, entryNo);
    Document takeBack(stockMoveFor(kind, credited.ID));
    takeBack.row = documentRow(credited, kind, entryNo, timestamp);
    // A wholesale return keeps no customer (-1), whatever customerId is passed.
    takeBack.row.CUSTOMER_ID = wholeSale ? -1 : customerId;
    takeBack.row.PARTY_NO = assigned(partyNo);
    takeBack.row.BILL_DATE = assigned(billDate);
    takeBack.row.TAX_TYPE = assigned(taxMode);
    // The credited side, like a purchase: the returned goods are owed back to the party.
    takeBack.debitSide = false;
    takeBack.amountPaise = totalPaise;
    takeBack.logAmountLine = true;
    const bool posted = postDocument(guard, takeBack, prepared, &billId);
    return outcome(posted, document, billId, entryNo);
}

namespace {

// A stock issue (debit) or receipt (credit) of goods valued by the caller.
bool postStockDocument(const QString &kind, bool debitSide, const LedgerDelegate &ledger,
                       const QList<TransactionItemDelegate> &lines, const QString &amount, const QString &billNo,
                       const QString &remark, qint64 timestamp, qint64 *billId)
{
    // Shared by stock issues and receipts, which differ only in kind and side; it returns a bare
    // bool and leaves the outcome to the caller.
    log(4) << kind << " - billNo: " << billNo << " Total amount: " << amount;
    qint64 amountPaise = 0;
    // Checked before the guard opens, as in the other postings.
    if (!checkedAmount("amount", amount, &amountPaise))
        return false;
    LedgerDelegate party;
    QList<PostingLine> prepared;
    TransactionGuard guard;
    if (!guard.isActive() || !storedLedger(ledger.ID, &party) || !prepareLines(lines, &prepared))
        return false;
    Document document(stockMoveFor(kind, party.ID));
    document.row = documentRow(party, kind, billNo, timestamp);
    document.row.REMARK = assigned(remark);
    document.debitSide = debitSide;
    document.amountPaise = amountPaise;
    return postDocument(guard, document, prepared, billId);
}

} // namespace

PostedDocument Transaction::postStockIssue(const LedgerDelegate &ledger, const QList<TransactionItemDelegate> &lines,
                                           const QString &amount, const QString &billNo, const QString &remark,
                                           qint64 timestamp)
{
    const Logger::Batch logBatch;
    beginOperation();
    qint64 billId = 0;
    // An issue debits the ledger the goods go to.
    const bool posted = postStockDocument(TransactionType::STOCK_ISSUE, true, ledger, lines, amount, billNo, remark,
                                          timestamp, &billId);
    return outcome(posted, TransactionType::STOCK_ISSUE + QLatin1Char(' ') + billNo, billId, billNo);
}

PostedDocument Transaction::postStockRecipient(const LedgerDelegate &ledger,
                                               const QList<TransactionItemDelegate> &lines, const QString &amount,
                                               const QString &billNo, const QString &remark, qint64 timestamp)
{
    const Logger::Batch logBatch;
    beginOperation();
    qint64 billId = 0;
    // A receipt credits the ledger the goods come from.
    const bool posted = postStockDocument(TransactionType::STOCK_RECIPIENT, false, ledger, lines, amount, billNo, remark,
                                          timestamp, &billId);
    return outcome(posted, TransactionType::STOCK_RECIPIENT + QLatin1Char(' ') + billNo, billId, billNo);
}

namespace {

// One side of a voucher: its ledgers as stored now and its amounts checked.
bool voucherSide(const char *side, const QList<LedgerDelegate> &ledgers, const QStringList &amounts,
                 QList<LedgerDelegate> *stored, QList<qint64> *paise)
{
    // Ledgers and amounts are paired by position, so unequal counts cannot be paired and are
    // refused.
    if (ledgers.size() != amounts.size())
        return refuse(
            QStringLiteral("a voucher side has %1 ledgers and %2 amounts").arg(ledgers.size()).arg(amounts.size()));
    for (int i = 0; i < ledgers.size(); ++i) {
        qint64 amount = 0;
        LedgerDelegate current;
        // The refusal label numbers rows from 1, e.g. "credit amount 2" for the second row; any
        // bad amount or missing ledger stops the side.
        if (!checkedAmount(QStringLiteral("%1 %2").arg(QLatin1String(side)).arg(i + 1), amounts[i], &amount)
            || !storedLedger(ledgers[i].ID, &current))
            return false;
        // Appended in the side's own order, so stored[i] and paise[i] stay paired for
        // postVoucherSide.
        stored->append(current);
        paise->append(amount);
    }
    return true;
}

bool postVoucherSide(const QList<LedgerDelegate> &ledgers, const QList<qint64> &amounts, bool debitSide,
                     const AccountTransactionDelegate &voucher)
{
    for (int i = 0; i < ledgers.size(); ++i) {
        // Each row starts as a copy of the voucher template and takes its own ledger's ID and
        // account name.
        AccountTransactionDelegate row = voucher;
        row.LEDGER_ID = ledgers[i].ID;
        row.LEDGER_TYPE = assigned(ledgers[i].ACCOUNT_NAME);
        // Handed to postAccountRow, which calls it with the row as written, so the log shows the
        // stored amount and running balance.
        const auto logRow = [&](const AccountTransactionDelegate &done) {
            log(2) << (debitSide ? "Debtor: " : "Creditor: ") << ledgers[i].LEDGER_NAME
                   << (debitSide ? " Debit amount: " : " Credit amount: ") << done.AMOUNT
                   << " Balance amount: " << done.BALANCE_AMOUNT;
        };
        if (!PostingRows::postAccountRow(row, debitSide, amounts[i], logRow))
            return false;
    }
    return true;
}

} // namespace

bool Transaction::postPaymentReceipt(const QList<LedgerDelegate> &creditLedgers, const QStringList &creditAmounts,
                                     const QList<LedgerDelegate> &debitLedgers, const QStringList &debitAmounts,
                                     const QString &entryNo, qint64 timestamp, bool isPayment,
                                     const QString &againstBillNo, const QString &remark)
{
    const Logger::Batch logBatch;
    const QString kind = isPayment ? TransactionType::PAYMENT : TransactionType::RECEIPT;
    log(4) << "Payment/Receipt: " << kind << " Entry no: " << entryNo
           << " Against bill no: " << (againstBillNo.isEmpty() ? QStringLiteral("No bill") : againstBillNo);
    const QString document = kind + QLatin1Char(' ') + entryNo;
    QList<LedgerDelegate> credits;
    QList<LedgerDelegate> debits;
    QList<qint64> creditPaise;
    QList<qint64> debitPaise;
    // Both sides are read and checked inside the guard before anything is written.
    TransactionGuard guard;
    if (!guard.isActive() || !voucherSide("credit amount", creditLedgers, creditAmounts, &credits, &creditPaise)
        || !voucherSide("debit amount", debitLedgers, debitAmounts, &debits, &debitPaise))
        return finished(false, document);
    // The settling row is the first of the paid (payment) or receiving
    // (receipt) side; without it the bill cannot be settled.
    const QList<LedgerDelegate> &settling = isPayment ? debits : credits;
    const QList<qint64> &settlingPaise = isPayment ? debitPaise : creditPaise;
    // A voucher naming a bill needs at least one ledger on its settling side; without one it is
    // refused before any row is written.
    if (!againstBillNo.isEmpty() && settling.isEmpty())
        return finished(refuse(QStringLiteral("the voucher names a bill but has no row to settle it with")), document);
    // An empty ledger: the template carries only kind, number, time, bill and remark, and each row
    // then takes its own ledger.
    AccountTransactionDelegate voucher = documentRow(LedgerDelegate(), kind, entryNo, timestamp);
    voucher.PARTY_NO = assigned(againstBillNo);
    voucher.REMARK = assigned(remark);
    // Debit rows, then credit rows, then the settling, then the commit; the && chain stops at the
    // first failure, so the commit is reached only when every step succeeded.
    return finished(postVoucherSide(debits, debitPaise, true, voucher)
                        && postVoucherSide(credits, creditPaise, false, voucher)
                        && (againstBillNo.isEmpty()
                            || settleBill(isPayment, QString::number(settling.first().ID), againstBillNo,
                                          Money::fromPaise(settlingPaise.first())))
                        && guard.commit(),
                    document);
}

// The bill is the ledger's one bill of that number on the side the voucher
// settles: a number alone could name another ledger's bill, or the ledger's
// bill of another kind under the same operator-chosen prefix.
bool Transaction::settleBill(bool isPayment, const QString &ledgerId, const QString &billNo, const QString &amount)
{
    // The bill kinds a ledger is credited with: a payment may settle only these, and a receipt
    // only the others.
    static const QStringList creditedBills = {TransactionType::PURCHASE, TransactionType::RETAIL_SALE_RETURN,
                                              TransactionType::WHOLE_SALE_RETURN, TransactionType::STOCK_RECIPIENT};
    qint64 paid = 0;
    bool isId = false;
    // A ledgerId that is no number leaves bills empty, so it is refused below as "0 bills".
    const qint64 ledger = ledgerId.toLongLong(&isId);
    // Refused outside a transaction before the amount text is parsed.
    if (!insideTransaction("settleBill") || !checkedAmount("settled amount", amount, &paid))
        return false;
    QList<AccountTransactionDelegate> bills;
    if (isId) {
        for (const AccountTransactionDelegate &row : DBAccountTransaction::instance()->billsByNumber(ledger, billNo)) {
            // The comparison keeps the credited kinds for a payment (true == true) and every other
            // kind for a receipt (false == false).
            if (creditedBills.contains(row.TRANSACTION_TYPE) == isPayment)
                bills << row;
        }
    }
    // None and several are both refused, the count naming which, so a number shared by two bills
    // on one side never settles either.
    if (bills.size() != 1)
        return refuse(QStringLiteral("%1 bills %2 of ledger %3 to settle by a %4")
                          .arg(bills.size())
                          .arg(billNo, ledgerId, isPayment ? QStringLiteral("payment") : QStringLiteral("receipt")));
    const AccountTransactionDelegate &bill = bills.first();
    const qint64 settled = Money::parsePaise(bill.PAYMENT_SETTLED);
    // For example, with 500.00 settled and 200.00 paid, a payment stores 300.00 and a receipt
    // stores 700.00.
    const QString now = Money::fromPaise(isPayment ? settled - paid : settled + paid);
    // The bill is found again by its ledger, kind and entry number, the three fields the row was
    // matched by.
    return DBAccountTransaction::instance()->setPaymentSettled(bill.LEDGER_ID, bill.TRANSACTION_TYPE, bill.ENTRY_NO, now);
}

namespace {

// Set replaces the quantity rather than adding to it, and an absent pair is appended; only the
// first matching entry is ever touched.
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
        // For example, 5 reduced by 2 leaves 3, while 5 reduced by 5 or more drops the pair; a
        // pair not listed is left alone.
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
    // With anyLot the stockId is ignored, so the default 0 only matters for a lot-by-lot sum.
    qint64 sum = 0;
    for (const PendingItemQuantity &entry : list) {
        if (entry.itemId == itemId && (anyLot || entry.stockId == stockId))
            sum += entry.quantity;
    }
    return sum;
}

} // namespace

// The pending-sale list, counted against lot balances by availableQuantity.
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

qint64 Transaction::availableQuantity(qint64 itemId, qint64 stockId, bool *ok)
{
    bool read = true;
    // read is passed by pointer so a lot that cannot be read is told apart from a lot with 0 in
    // stock.
    const ItemStockDelegate lot = DBProducts::instance()->itemStockById(stockId, &read);
    if (ok)
        *ok = read;
    if (!read)
        return 0;
    const qint64 pending = pendingSaleQuantity(itemId, stockId);
    qint64 balance = 0;
    // A balance text that is no whole number counts as 0, so the result is then minus the pending
    // sale.
    if (!Money::parseWholeQuantity(lot.BALANCE_STOCK, &balance))
        balance = 0;
    // For example, a balance of 10 with 3 pending gives 7, and with 12 pending gives -2; the
    // result is never clamped.
    return balance - pending;
}

// The pending-purchase list; nothing in this class subtracts it from a lot balance.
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
