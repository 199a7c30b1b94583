/*
 * Builds, for each kind of stored document, the screen that reopens it for change or for return
 * marking, using two tables filled on first use. Callers go through openModify or openForReturn:
 * the kind picks an entry, and load reads the parts that entry needs into a StoredDocument. A
 * failed or short read is refused with a toast, and only a whole document reaches the entry's
 * opener, which builds the screen and wires its change signal through Follow. The tables are
 * shared static state: setModifyOpener and setReturnOpener change them until restoreDefaults
 * rebuilds both.
 */
#include "StoredDocumentOpeners.h"

#include "Constants.h"
#include "DBAccountTransaction.h"
#include "DBLedger.h"
#include "ModifyOpeningBalance.h"
#include "PurchaseProduct.h"
#include "PurchaseReturnEntry.h"
#include "ReadFailure.h"
#include "SaleProduct.h"
#include "SaleReturnEntry.h"
#include "StockIssue.h"
#include "StockRecipient.h"
#include "StoredDocumentLines.h"
#include "StoredRead.h"
#include "ToastMessage.h"
#include "VoucherPayment.h"
#include "VoucherReceipt.h"

#include <QHash>
#include <QWidget>

// These are the texts for Loaded::Missing, which refuse shows as an error toast. LINES_MISSING
// also covers a row with a negative ID.
const QString StoredDocumentOpeners::LEDGER_MISSING = QStringLiteral("Ledger of this entry not found");
const QString StoredDocumentOpeners::SALE_MISSING = QStringLiteral("Bill of this entry not found");
const QString StoredDocumentOpeners::LINES_MISSING = QStringLiteral("No items stored for this bill");

namespace {

const int TOAST_OFFSET = 20;
const int TOAST_MS = 2000;

using Need = StoredDocumentOpeners::Need;
using Follow = StoredDocumentOpeners::Follow;

// A stored retail or wholesale bill, with its lines and its party.
SaleProduct *storedSale(const StoredDocument &document, int mode, QWidget *parent)
{
    // mode tells SaleProduct what to do with the bill: ModifySale to change it, or the marking
    // mode passed in for return marking.
    return new SaleProduct(document.lines, document.bill, document.ledger, mode, parent);
}

QWidget *modifySale(const StoredDocument &document, QWidget *parent, const Follow &follow)
{
    SaleProduct *sale = storedSale(document, SaleProduct::ModifySale, parent);
    follow.changeSignal(sale, &SaleProduct::signalSaleModified);
    return sale;
}

QWidget *markSaleReturn(const StoredDocument &document, int markingMode, QWidget *parent, QObject *receiver,
                        const StoredDocumentOpeners::MarkedLines &marked)
{
    SaleProduct *sale = storedSale(document, markingMode, parent);
    // Each batch of marked lines goes to marked. receiver is the connection's context, so the
    // connection ends when receiver is destroyed.
    QObject::connect(sale, &SaleProduct::signalSaleReturnItemAdded, receiver, marked);
    return sale;
}

// A stored retail or wholesale return, with its own lines.
QWidget *modifySaleReturn(const StoredDocument &document, QWidget *parent, const Follow &follow)
{
    // Unlike the sale, the return screen is not handed the ledger, though load still read and
    // checked it.
    auto *screen = new SaleReturnEntry(document.lines, document.bill, SaleReturnEntry::ModifyReturn, parent);
    follow.changeSignal(screen, &SaleReturnEntry::signalSaleReturnModified);
    return screen;
}

// A stored purchase in the purchase screen: changed and saved again, or its
// lines marked for a return (marking mode 2).
QWidget *modifyPurchase(const StoredDocument &document, QWidget *parent, const Follow &follow)
{
    auto *purchase = new PurchaseProduct(document.lines, document.bill, PurchaseProduct::ModifyPurchase, parent);
    follow.changeSignal(purchase, &PurchaseProduct::signalPurchaseModified);
    return purchase;
}

QWidget *markPurchaseReturn(const StoredDocument &document, int, QWidget *parent, QObject *receiver,
                            const StoredDocumentOpeners::MarkedLines &marked)
{
    auto *purchase = new PurchaseProduct(document.lines, document.bill, PurchaseProduct::ReturnPicking, parent);
    QObject::connect(purchase, &PurchaseProduct::signalPurchaseReturnItemAdded, receiver, marked);
    return purchase;
}

QWidget *modifyPurchaseReturn(const StoredDocument &document, QWidget *parent, const Follow &follow)
{
    auto *giveBack =
        new PurchaseReturnEntry(document.lines, document.bill, PurchaseReturnEntry::ModifyReturn, parent);
    follow.changeSignal(giveBack, &PurchaseReturnEntry::signalPurchaseReturnModified);
    return giveBack;
}

// A stored stock issue or receipt, with its own lines and its party.
template<typename StockScreen, typename Signal>
QWidget *modifyStockDocument(const StoredDocument &document, QWidget *parent, const Follow &follow, Signal changed)
{
    // StockIssue and StockRecipient share this constructor shape and a Modify mode, so one
    // template serves both; changed is the screen's own change signal.
    auto *screen = new StockScreen(document.lines, document.bill, document.ledger, StockScreen::Modify, parent);
    follow.changeSignal(screen, changed);
    return screen;
}

// The stored documents that open in a screen, by kind.
QList<StoredDocumentOpeners::ModifyEntry> modifyTable()
{
    // Each entry gives a kind, the parts load must read for it, and its opener. The opening
    // balance needs only the ledger, which load always reads, and a voucher gets every row of its
    // entry number.
    return {
        {TransactionType::RETAIL_SALE, Need::Lines, modifySale},
        {TransactionType::WHOLE_SALE, Need::Lines, modifySale},
        {TransactionType::PURCHASE, Need::Lines, modifyPurchase},
        {TransactionType::PURCHASE_RETURN, Need::Lines, modifyPurchaseReturn},
        {TransactionType::RETAIL_SALE_RETURN, Need::Lines, modifySaleReturn},
        {TransactionType::WHOLE_SALE_RETURN, Need::Lines, modifySaleReturn},
        {TransactionType::STOCK_ISSUE, Need::Lines,
         [](const StoredDocument &document, QWidget *parent, const Follow &follow) -> QWidget * {
             return modifyStockDocument<StockIssue>(document, parent, follow, &StockIssue::signalStockIssueModified);
         }},
        {TransactionType::STOCK_RECIPIENT, Need::Lines,
         [](const StoredDocument &document, QWidget *parent, const Follow &follow) -> QWidget * {
             return modifyStockDocument<StockRecipient>(document, parent, follow,
                                                        &StockRecipient::signalStockRecipientModified);
         }},
        {RowKind::OPENING, Need::Nothing,
         [](const StoredDocument &document, QWidget *parent, const Follow &follow) -> QWidget * {
             auto *editor = new ModifyOpeningBalance(document.ledger, parent);
             follow.changeSignal(editor, &ModifyOpeningBalance::signalBalanceModified);
             return editor;
         }},
        {TransactionType::PAYMENT, Need::VoucherRows,
         [](const StoredDocument &document, QWidget *parent, const Follow &follow) -> QWidget * {
             auto *voucher = new VoucherPayment(document.voucherRows, parent);
             follow.changeSignal(voucher, &VoucherPayment::signalPaymentModified);
             return voucher;
         }},
        {TransactionType::RECEIPT, Need::VoucherRows,
         [](const StoredDocument &document, QWidget *parent, const Follow &follow) -> QWidget * {
             auto *voucher = new VoucherReceipt(document.voucherRows, parent);
             follow.changeSignal(voucher, &VoucherReceipt::signalReceiptModified);
             return voucher;
         }},
    };
}

// Kind -> return marking: "RetailSale" and "WholeSale" (marking modes 3
// and 4), "Purchase" (mode 2).
QHash<QString, StoredDocumentOpeners::ReturnOpener> returnTable()
{
    // Only sales and purchases can be marked for return; any other kind finds no entry here and
    // opens nothing.
    return {{TransactionType::RETAIL_SALE, markSaleReturn},
            {TransactionType::WHOLE_SALE, markSaleReturn},
            {TransactionType::PURCHASE, markPurchaseReturn}};
}

struct Tables
{
    QHash<QString, StoredDocumentOpeners::ModifyEntry> modify;
    QHash<QString, StoredDocumentOpeners::ReturnOpener> returns;

    void reset()
    {
        // modify is cleared first, so entries added by setModifyOpener do not survive a reset;
        // returns is replaced whole for the same reason.
        modify.clear();
        for (const StoredDocumentOpeners::ModifyEntry &entry : modifyTable())
            modify.insert(entry.kind, entry);
        returns = returnTable();
    }
};

Tables &tables()
{
    // The tables are built once, on the first call, by a static initialiser that runs reset. Every
    // later call, the setters included, changes this same instance.
    static Tables t = [] {
        Tables made;
        made.reset();
        return made;
    }();
    return t;
}

const StoredDocumentOpeners::ModifyEntry *entryFor(const QString &kind)
{
    const auto found = tables().modify.constFind(kind);
    // Returns null when the kind has no entry or its opener is empty. The pointer points into the
    // hash and is usable only until the table is next changed.
    return found == tables().modify.constEnd() || !found.value().open ? nullptr : &found.value();
}

bool isSale(const QString &kind)
{
    return kind == TransactionType::RETAIL_SALE || kind == TransactionType::WHOLE_SALE;
}

using Loaded = StoredDocumentOpeners::Loaded;

// Never an empty number: the look-up would read every row.
QList<AccountTransactionDelegate> entryRows(const QString &entryNo, bool *read)
{
    // An empty number returns no rows and leaves *read as the caller set it.
    if (entryNo.isEmpty())
        return {};
    return DBAccountTransaction::instance()->accountTransactionsWhere(Table::ACCOUNT_TRANSACTIONS, Column::ENTRY_NO,
                                                                      entryNo, read);
}

Loaded fail(QString *failure, Loaded why, const QString &text)
{
    // failure may be null; then the text is dropped and only the verdict is returned.
    if (failure)
        *failure = text;
    return why;
}

void refuse(Loaded why, const QString &failure, QWidget *anchor)
{
    // NotRead goes to ReadFailure, with failure naming what was not read; Missing shows failure
    // itself as the refusal.
    if (why == Loaded::NotRead)
        ReadFailure::report(failure, anchor);
    else
        ToastMessage::showError(failure, TOAST_OFFSET, TOAST_MS, anchor);
}

QString named(const AccountTransactionDelegate &bill)
{
    // For a row of kind K and entry number N this gives "the stored K N".
    return QStringLiteral("the stored %1 %2").arg(bill.TRANSACTION_TYPE, bill.ENTRY_NO);
}

} // namespace

// A Follow with no receiver or no callback, such as Follow(), makes changeSignal connect nothing.
StoredDocumentOpeners::Follow::Follow(QObject *receiver, std::function<void()> changed)
    : m_receiver(receiver)
    , m_changed(std::move(changed))
{
}

StoredDocumentOpeners::Loaded StoredDocumentOpeners::load(const AccountTransactionDelegate &row, Need need,
                                                          StoredDocument *document, QString *failure)
{
    // bill starts as the row itself, and only TaxedSale replaces it with the sale, so the ledger
    // and lines below follow the document's own row. *document is written only on Whole, so a
    // refusal leaves the caller's copy untouched.
    StoredDocument loaded;
    loaded.row = row;
    loaded.bill = row;
    if (row.ID < 0)
        return fail(failure, Loaded::Missing, LINES_MISSING);
    // read starts true so that a look-up skipped for an empty entry number does not count as a
    // failed read.
    bool read = true;
    if (need == Need::TaxedSale) {
        // The first row of the entry number is taken as the sale. value(0) yields a default record
        // when no row came back, and the ID and kind checks then decide.
        const AccountTransactionDelegate sale = entryRows(row.ENTRY_NO, &read).value(0);
        if (!read)
            return fail(failure, Loaded::NotRead, QStringLiteral("the rows of ") + row.ENTRY_NO);
        if (sale.ID < 0 || !isSale(sale.TRANSACTION_TYPE))
            return fail(failure, Loaded::Missing, SALE_MISSING);
        loaded.bill = sale;
    }
    // Every document belongs to a ledger that must still be there, whether
    // or not its screen is handed the record.
    loaded.ledger = DBLedger::instance()->ledgerById(loaded.bill.LEDGER_ID, &read);
    if (!read)
        return fail(failure, Loaded::NotRead, QStringLiteral("the ledger of ") + named(loaded.bill));
    if (loaded.ledger.ID < 0)
        return fail(failure, Loaded::Missing, LEDGER_MISSING);
    // Lines are read by the bill's entry number and kind, so for a tax row they are the sale's
    // lines; an empty list is refused.
    if (need == Need::Lines || need == Need::TaxedSale) {
        // Its own lines: its entry number and kind, exactly.
        loaded.lines = StoredDocumentLines::ofDocument(loaded.bill.ENTRY_NO, loaded.bill.TRANSACTION_TYPE, &read);
        if (!read)
            return fail(failure, Loaded::NotRead, QStringLiteral("the lines of ") + named(loaded.bill));
        if (loaded.lines.isEmpty())
            return fail(failure, Loaded::Missing, LINES_MISSING);
    }
    // Voucher rows come from the picked row's entry number; only a failed read is refused here,
    // not an empty result.
    if (need == Need::VoucherRows) {
        loaded.voucherRows = entryRows(row.ENTRY_NO, &read);
        if (!read)
            return fail(failure, Loaded::NotRead, QStringLiteral("the rows of ") + named(row));
    }
    *document = loaded;
    return Loaded::Whole;
}

bool StoredDocumentOpeners::canModify(const QString &kind)
{
    if (kind == RowKind::TAXES)
        return entryFor(TransactionType::RETAIL_SALE) || entryFor(TransactionType::WHOLE_SALE);
    return entryFor(kind) != nullptr;
}

QWidget *StoredDocumentOpeners::openModify(const AccountTransactionDelegate &row, QWidget *parent,
                                           const Follow &follow, QWidget *toastAnchor)
{
    // A tax row opens the sale it was posted with, as that sale's kind.
    const bool taxes = row.TRANSACTION_TYPE == RowKind::TAXES;
    // For other kinds the entry is checked before load, so a kind without a screen reads nothing
    // and shows no toast.
    const ModifyEntry *entry = taxes ? nullptr : entryFor(row.TRANSACTION_TYPE);
    if (!taxes && !entry)
        return nullptr;
    StoredDocument document;
    QString failure;
    const Loaded loaded = load(row, taxes ? Need::TaxedSale : entry->need, &document, &failure);
    if (loaded != Loaded::Whole) {
        refuse(loaded, failure, toastAnchor);
        return nullptr;
    }
    // The second look-up uses the sale's kind; if that kind has no entry, nothing opens and no
    // toast is shown.
    if (taxes)
        entry = entryFor(document.bill.TRANSACTION_TYPE);
    if (!entry)
        return nullptr;
    // The built screen goes to StoredRead::showWhole together with the document's name, and its
    // result is what the caller gets.
    return StoredRead::showWhole(entry->open(document, parent, follow), toastAnchor, named(document.bill));
}

QWidget *StoredDocumentOpeners::openForReturn(const AccountTransactionDelegate &row, int markingMode,
                                              QWidget *parent, QObject *receiver, const MarkedLines &marked,
                                              QWidget *toastAnchor)
{
    const auto found = tables().returns.constFind(row.TRANSACTION_TYPE);
    // A kind with no entry or an empty opener opens nothing and reads nothing; otherwise the
    // document is always loaded with its lines.
    if (found == tables().returns.constEnd() || !found.value())
        return nullptr;
    StoredDocument document;
    QString failure;
    const Loaded loaded = load(row, Need::Lines, &document, &failure);
    if (loaded != Loaded::Whole) {
        refuse(loaded, failure, toastAnchor);
        return nullptr;
    }
    return StoredRead::showWhole(found.value()(document, markingMode, parent, receiver, marked), toastAnchor,
                                 named(document.bill));
}

void StoredDocumentOpeners::setModifyOpener(const QString &kind, Need need, const ModifyOpener &open)
{
    // The kind is stored inside the entry as well, so the hash key and the entry's kind agree.
    tables().modify.insert(kind, ModifyEntry{kind, need, open});
}

void StoredDocumentOpeners::setReturnOpener(const QString &kind, const ReturnOpener &open)
{
    tables().returns.insert(kind, open);
}

void StoredDocumentOpeners::restoreDefaults()
{
    tables().reset();
}
