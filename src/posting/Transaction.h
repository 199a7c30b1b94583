#pragma once

#include "LedgerDelegate.h"
#include "MiscRecords.h"
#include "PostedDocument.h"
#include "TransactionItemDelegate.h"
#include "TransactionRecords.h"
#include "VoucherLedgerEntry.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

// What the open documents hold of one stock lot, not yet saved.
struct PendingItemQuantity
{
    qint64 itemId = 0;
    qint64 stockId = 0;
    qint64 quantity = 0;
};

// The one way a document reaches the year file. Each posting writes its
// account rows, tax rows and stock rows with running balances inside one
// database transaction and hands back the bill row it stored (ID and
// number) after the commit, or, after a rollback at the first failed step
// (nothing of the document stays), the reason it was refused. Amounts are texts
// read through Money::checkedPaise: a text that is no amount (the empty text
// is 0.00) refuses the whole operation before anything is written.
// Quantities must be whole numbers and every line's lot must exist and
// belong to its item; otherwise the posting is refused too. A refusal or
// failure writes its reason to the program's log, followed by a line saying
// the document was not saved.
class Transaction : public QObject
{
    Q_OBJECT

public:
    static Transaction *instance();

    // A new document is refused when its number is already taken by a
    // stored document's bill row. With "ENABLE_NEGATIVE_STOCK" "FALSE" any
    // posting, modification or opening change that would leave a lot below
    // zero, and lower than it was, is refused too: a sale taking more than
    // the lot has, or a purchase, sale return or stock receipt lowered,
    // moved to another lot or emptied after its goods went out again. A
    // line amount or a document total below zero is refused on every road
    // (a discount above 100 %); a sale's GST, what is left after the input
    // tax, may be below zero. What is given back is held to what was given
    // (DocumentPosting::ReturnLimit): a return that names a bill of the
    // returned kind (PARTY_NO = the bill's number) must stand on the bill's
    // party, and gives back no more of a lot, paid or free goods, than the
    // bill gave (a purchase return: than the supplier's purchases gave) less
    // what the other returns gave back; a stored bill changed keeps at least
    // what was returned of it, and its party while a return names it. A
    // refusal's reason names items, lots and bills as the screens show them.

    // A cash sale on ledger 1 with its GST, CGST and SGST rows; stock leaves
    // each line's lot. CGST and SGST must be the halves of the GST that
    // Money::splitGst gives (the odd paisa on CGST). A newCustomer with a
    // name or mobile number is stored as a new customer row inside the
    // bill's transaction and the bill takes its ID instead of customerId.
    PostedDocument postRetailSale(const QList<TransactionItemDelegate> &lines, const QString &amount,
                                  const QString &gst, const QString &cgst, const QString &sgst, const QString &billNo,
                                  qint64 customerId, qint64 timestamp, const QString &remark, const QString &taxMode,
                                  const CustomerDelegate &newCustomer = CustomerDelegate());
    // The three tax rows of a sale, inside the caller's transaction (refused
    // outside one), with the same check of the halves.
    bool postTaxEntries(const QString &gst, const QString &cgst, const QString &sgst, const QString &billNo,
                        qint64 timestamp);

    // The party is debited, with the sale's tax rows; stock leaves.
    PostedDocument postWholeSale(const LedgerDelegate &ledger, const QList<TransactionItemDelegate> &lines,
                                 const QString &amount, const QString &gst, const QString &cgst, const QString &sgst,
                                 const QString &billNo, const QString &remark, qint64 timestamp,
                                 const QString &taxMode);
    // The supplier is credited with the total; stock comes in at the line's
    // rates and each lot takes the purchase's tax mode.
    PostedDocument postPurchase(const LedgerDelegate &ledger, const QList<TransactionItemDelegate> &lines,
                                const QString &entryNo, const QString &partyNo, qint64 timestamp,
                                const QString &billDate, const QString &total, const QString &taxMode);
    // The supplier is debited; stock leaves. Refused without lines.
    PostedDocument postPurchaseReturn(const LedgerDelegate &ledger, const QList<TransactionItemDelegate> &lines,
                                      const QString &entryNo, const QString &partyNo, qint64 timestamp,
                                      const QString &billDate, const QString &total);
    // A wholesale return credits the ledger; a retail return credits the
    // cash ledger (1) with the customer. Stock comes back. taxMode
    // ("INCLUSIVE" or "EXCLUSIVE", as the bill returned was taxed) is stored
    // in TAX_TYPE, so that the printout adds its tax up as the screen did.
    PostedDocument postSaleReturn(bool wholeSale, const LedgerDelegate &ledger,
                                  const QList<TransactionItemDelegate> &lines, const QString &entryNo,
                                  const QString &partyNo, qint64 timestamp, const QString &billDate,
                                  const QString &total, qint64 customerId, const QString &taxMode = QString());
    // Goods issued to the ledger (debited), valued by the caller; no tax.
    PostedDocument postStockIssue(const LedgerDelegate &ledger, const QList<TransactionItemDelegate> &lines,
                                  const QString &amount, const QString &billNo, const QString &remark,
                                  qint64 timestamp);
    // Goods received from the ledger (credited).
    PostedDocument postStockRecipient(const LedgerDelegate &ledger, const QList<TransactionItemDelegate> &lines,
                                      const QString &amount, const QString &billNo, const QString &remark,
                                      qint64 timestamp);
    // Debit rows first, then credit rows, each side's amounts in the order
    // of its ledgers; with a bill number, the bill is settled by the first
    // debit row (payment) or first credit row (receipt).
    bool postPaymentReceipt(const QList<LedgerDelegate> &creditLedgers, const QStringList &creditAmounts,
                            const QList<LedgerDelegate> &debitLedgers, const QStringList &debitAmounts,
                            const QString &entryNo, qint64 timestamp, bool isPayment, const QString &againstBillNo,
                            const QString &remark);
    // Inside the caller's transaction (refused outside one): moves the
    // settled amount of the ledger's bill of that number towards the bill's
    // amount. A payment settles a bill the ledger was credited with
    // (purchase, sale return, stock receipt), a receipt one it was debited
    // with (sale, purchase return, stock issue). False when the ledger has
    // no such bill, or more than one.
    bool settleBill(bool isPayment, const QString &ledgerId, const QString &billNo, const QString &amount);

    // What open documents hold, per (item, lot), before they are saved: the
    // pending-sale list for documents taking stock out, the pending-purchase
    // list for those bringing it in. Set replaces the pair's quantity (or
    // adds the pair); reduce lowers it and drops the pair at 0 or below.
    // Each open grid moves an entry only by its own share
    // (EntryGridModel); the clears empty a whole list, for a fresh start
    // with no document open, and are never a screen's way to give its
    // share back.
    void setPendingSaleQuantity(qint64 itemId, qint64 stockId, qint64 quantity);
    void reducePendingSaleQuantity(qint64 itemId, qint64 stockId, qint64 quantity);
    qint64 pendingSaleQuantity(qint64 itemId, qint64 stockId) const;
    qint64 pendingSaleQuantityOfItem(qint64 itemId) const;
    void clearPendingSaleQuantities();
    // The lot's stored balance less its pending sale; may be negative. *ok
    // (when given) is false when the lot could not be read: 0 is then no
    // figure.
    qint64 availableQuantity(qint64 itemId, qint64 stockId, bool *ok = nullptr);

    void setPendingPurchaseQuantity(qint64 itemId, qint64 stockId, qint64 quantity);
    void reducePendingPurchaseQuantity(qint64 itemId, qint64 stockId, qint64 quantity);
    qint64 pendingPurchaseQuantity(qint64 itemId, qint64 stockId) const;
    qint64 pendingPurchaseQuantityOfItem(qint64 itemId) const;
    void clearPendingPurchaseQuantities();

    // ---- Balance ripple (TransactionModification.cpp) ----
    // Inside the caller's database transaction (refused outside one); false
    // means it must roll back. Running balances follow (TIMESTAMP, ID): a row
    // is after the point (T, R) when its time is later, or the same with a
    // higher ID (so R = 0 puts every row at T after it, R = NEW_ROW_ID none).
    // Each moves the later rows with one statement per ledger, item or lot; a
    // row whose balance does not change is not written and gets no audit row.

    // The item's rows after (timestamp, rowId) move by difference in
    // BALANCE_STOCK, those of the lot stockId also in
    // STOCK_SPECIFIC_BALANCE_STOCK. Lots' stored balances are the caller's.
    bool UpdateAllBalanceStock(qint64 timestamp, qint64 difference, qint64 itemId, qint64 stockId, qint64 rowId);
    // The rows of row's ledger (LEDGER_ID) after row move by difference.
    bool updateAllPurchaseAndSaleBalance(const AccountTransactionDelegate &row, const QString &difference);
    // The rows of the GST ledger after the row with ID rowId move by
    // difference, those of the CGST and SGST ledgers by its halves
    // (Money::splitGst). False when there is no such row.
    bool updateTaxLedgerBalances(qint64 rowId, const QString &difference);
    // For a row just put on its ledger (by its ID, as stored now): its
    // balance becomes the balance just before it plus its amount, and the
    // ledger's later rows move by its amount. False when there is no such row.
    bool rebaseBalanceAmount(const AccountTransactionDelegate &row);

    // ---- Modification of stored documents (TransactionModification.cpp) ----
    // Each is one database transaction: the bill (its ID and number) after
    // the commit, the reason with nothing written. The stored lines and the bill are the document as
    // the screen read it; only their IDs are relied on, everything is read
    // again. The bill's ledger is found by its LEDGER_ID; the ledger passed
    // is the one chosen now (the document moves onto it: its amount leaves
    // the old ledger's total and later rows and reaches the new one's). A
    // grid line takes the first untaken stored line of its item and lot and
    // rewrites it (its time, kind and lot kept); a line without one is added
    // at the bill's time; stored lines no grid line took are dropped. Every
    // amount is the new document total, positive. Quantities must be whole;
    // any refused line refuses the whole modification.

    // The bill date and supplier's bill number replace the stored ones; a
    // purchase keeps its time.
    PostedDocument modifyPurchase(const QList<StockTransactionDelegate> &storedLines,
                                  const AccountTransactionDelegate &bill, const LedgerDelegate &ledger,
                                  const QList<TransactionItemDelegate> &lines, const QString &billDate,
                                  const QString &partyNo, const QString &amount);
    // Refused without lines, as the posting is.
    PostedDocument modifyPurchaseReturn(const QList<StockTransactionDelegate> &storedLines,
                                        const AccountTransactionDelegate &bill, const LedgerDelegate &ledger,
                                        const QList<TransactionItemDelegate> &lines, const QString &billDate,
                                        const QString &partyNo, const QString &amount);
    // Wholesale and retail returns; a retail return stays on the cash
    // ledger whatever ledger is passed. A taxMode given replaces the stored
    // TAX_TYPE; a null one keeps it.
    PostedDocument modifySaleReturn(const QList<StockTransactionDelegate> &storedLines,
                                    const AccountTransactionDelegate &bill, const LedgerDelegate &ledger,
                                    const QList<TransactionItemDelegate> &lines, const QString &billDate,
                                    const QString &partyNo, const QString &amount, const QString &taxMode = QString());
    // The bill takes the remark and the time given (0 keeps its time); lines
    // added now are written at that time, kept lines keep theirs.
    PostedDocument modifyStockIssue(const QList<StockTransactionDelegate> &storedLines,
                                    const AccountTransactionDelegate &bill, const LedgerDelegate &ledger,
                                    const QList<TransactionItemDelegate> &lines, const QString &amount,
                                    const QString &remark, qint64 timestamp);
    PostedDocument modifyStockRecipient(const QList<StockTransactionDelegate> &storedLines,
                                        const AccountTransactionDelegate &bill, const LedgerDelegate &ledger,
                                        const QList<TransactionItemDelegate> &lines, const QString &amount,
                                        const QString &remark, qint64 timestamp);

    // Inside the caller's transaction (refused outside one): a grid line
    // that no stored line took, written into the stored document as a line
    // of the kind (stock in for purchases, sale returns and stock receipts)
    // on the ledger, its balances from the item's and lot's latest rows
    // before it (else their openings); later rows and the lot's balance
    // move. False for a quantity that is not whole, a lot that is not the
    // item's, or (negative stock refused) a lot it leaves below zero.
    bool addNewItemInModify(const QString &kind, const LedgerDelegate &ledger, const TransactionItemDelegate &line,
                            const QString &entryNo, qint64 timestamp);
    // Inside the caller's transaction (refused outside one): every stored
    // line whose matched entry is 0 is deleted and its count taken off the
    // later rows of its item and lot and off the lot (stockIn only names the
    // direction in the log). False when the lists differ in length, a line
    // is gone, (negative stock refused) a lot is left below zero, or a bill
    // would keep less than was returned of it.
    bool deleteItemInModify(bool stockIn, const QList<StockTransactionDelegate> &storedLines,
                            const QList<int> &matched);

    // ---- Stored vouchers, openings and the reset (TransactionVouchers.cpp,
    // TransactionOpenings.cpp) ----
    // Each runs in one database transaction of its own: true after the
    // commit, false with nothing stored.

    // A stored payment or receipt saved again. voucherRows are its rows as
    // the screen read them (all of them: a row that is not, or no longer,
    // stored refuses the save); entries are the grid's lines. Each entry
    // takes over a row of its ledger (same side first) and the row gets the
    // entry's amount, the later rows of its ledger and its ledger's totals
    // moving with it; a row no entry takes is deleted and an entry without
    // a row is added, both with their totals and ripple. Every row gets the
    // remark. The bill the voucher names is settled again: the old settling
    // row's amount comes off it and the new one's goes on. The settling row
    // is the first debit row of a payment, the first credit row of a
    // receipt, in row order (an added line comes after the kept rows).
    bool modifyPaymentReceipt(const QList<AccountTransactionDelegate> &voucherRows,
                              const QList<VoucherLedgerEntry> &entries, const QString &remark);

    // The ledger's opening becomes debit - credit. Its "Opening" row takes
    // it (one is inserted, dated at the start of the financial year, when
    // the ledger has none) and every other row of the ledger moves by the
    // change; the year's totals stay. False for a text that is not an
    // amount or a ledger that does not exist.
    bool modifyLedgerOpening(const QString &openingCredit, const QString &openingDebit,
                             const LedgerDelegate &ledger);
    // The lot's opening stock becomes openingStock (a whole number, not
    // negative); its stored balance and every stock row of its item move by
    // the change (the lot's rows in their lot balance too). balanceStock is
    // the screen's idea of the new balance: it must be a whole number, but
    // the balance stored is the lot's own moved by the change. With negative
    // stock refused, an opening lowered below what the lot has given out
    // since is refused. refusal, when given, gets the reason of a refusal,
    // for the screen.
    bool modifyStockOpening(qint64 stockId, const QString &openingStock, const QString &balanceStock,
                            QString *refusal = nullptr);
    // Deletes every account and stock row but the "Opening" rows; lots go
    // back to their opening stock, ledger totals to "0.00"; one "RESET"
    // audit row. Not held to the lot floor: every lot returns to the opening
    // the year began with.
    bool resetAllTransactions();

    // ---- Sale modification (TransactionSales.cpp) ----
    // A stored retail or wholesale sale saved again, in one database
    // transaction as the other modifications (above). A retail sale stays on
    // the cash ledger and takes the bill's CUSTOMER_ID as the screen hands
    // it, unless customer has a name or mobile number: then, inside the same
    // transaction, the bill's customer row is updated when it has that
    // mobile number, else a new customer row is stored and the bill takes it; a wholesale sale
    // moves onto the ledger passed. The bill takes the amount, the remark and
    // the time given (0 keeps its time); a new time moves every row of the
    // document with it (bill, tax rows and stock lines), with the later rows
    // of each ledger, item and lot. The tax rows become the GST total and its
    // CGST and SGST halves (Money::splitGst).
    PostedDocument modifySale(const QList<StockTransactionDelegate> &storedLines,
                              const AccountTransactionDelegate &bill, const LedgerDelegate &ledger,
                              const QList<TransactionItemDelegate> &lines, const QString &amount, const QString &gst,
                              const QString &remark, qint64 timestamp,
                              const CustomerDelegate &customer = CustomerDelegate());
    // Inside the caller's transaction (refused outside one): the three
    // "Taxes" rows of the bill number (exactly one on each of GST, CGST and
    // SGST, found by the exact number) take the GST total and its halves,
    // keeping their time; their ledgers' DEBIT totals and later rows move.
    // False when a row is missing or not alone.
    bool modifyTaxEntries(const QString &gst, const QString &billNo);

private:
    Transaction() = default;

    QList<PendingItemQuantity> m_pendingSale;
    QList<PendingItemQuantity> m_pendingPurchase;
};
