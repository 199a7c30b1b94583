#pragma once

#include "ItemRecords.h"
#include "LedgerDelegate.h"
#include "Logger.h"
#include "PostedDocument.h"
#include "TransactionGuard.h"
#include "TransactionItemDelegate.h"
#include "TransactionRecords.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>

// The steps every new document goes through, shared by the operations of
// Transaction: reading and checking its ledger and lines, writing its bill
// row and its stock lines, and committing.
namespace DocumentPosting {

// The default ledgers every year file has, by their fixed IDs.
constexpr qint64 CASH_LEDGER = 1;
constexpr qint64 GST_LEDGER = 2;
constexpr qint64 CGST_LEDGER = 3;
constexpr qint64 SGST_LEDGER = 4;

LoggerStream log(int level);

// A refusal or failure reaches the program's log (level 6) with its reason
// and, when given, the row IDs behind it; false, for returning. The reason
// is what the operator reads, so it names items, lots, ledgers and bills as
// the screens show them, never by a row ID: the IDs go in detail, which only
// the log shows. The first reason since the operation began is kept for its
// PostedDocument.
bool refuse(const QString &why, const QString &detail = QString());
// The start of an operation that hands back a PostedDocument or a reason:
// no reason of an earlier one is taken for its own.
void beginOperation();
// Why the current operation was not done: the first reason given since it
// began, or a write the database refused, when the engine gave none.
QString refusalText();
// An item's lot as the screens show it: the item's name with the lot's
// barcode, or with its MRP when it has none ("SOAP (barcode 8901234)",
// "SOAP (MRP 45.00)"). The item's stored name, else nameShown.
QString lotName(qint64 stockId, qint64 itemId = -1, const QString &nameShown = QString());
// An amount argument in paise through the checked parse; a text that is no
// amount is refused, naming the operation's argument.
bool checkedAmount(const QString &argument, const QString &text, qint64 *paise);
// The end of an operation: a failure is followed in the log by the
// document's failure line, so that no line before it reads as booked.
bool finished(bool ok, const QString &document);
// finished() for an operation that stores a document: the bill row it
// stored, or the first reason given (a write the database refused, when the
// engine gave none).
PostedDocument outcome(bool ok, const QString &document, qint64 billId, const QString &number);
// The helpers that work inside the caller's database transaction refuse to
// run outside one.
bool insideTransaction(const char *operation);

// Texts the posting writes are always assigned, so that no audit summary
// turns NULL for a missing rate or discount.
QString assigned(const QString &text);

// A document line checked before anything is written.
struct PostingLine
{
    TransactionItemDelegate line;
    qint64 quantity = 0;
    ItemStockDelegate lot;
    qint64 unitId = -1;
};

// Every line: a whole, non-negative quantity and free quantity, an amount
// of 0.00 or more, and a lot that exists and belongs to the line's item.
// False at the first that fails.
bool prepareLines(const QList<TransactionItemDelegate> &lines, QList<PostingLine> *prepared);

// A document's total (what its lines add up to, with their tax) is 0.00 or
// more for every kind: its side of the ledger gives it its sign. A sale's
// GST is not held to this: what is left after the input tax may be below
// zero.
bool totalNotBelowZero(qint64 paise);

// The ledger as stored now (ID, name, group name); false when it does not
// exist.
bool storedLedger(qint64 id, LedgerDelegate *ledger);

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

    StockMove(const QString &kind, qint64 ledgerId, bool inward);
};

// How the lines of a document of this kind move stock, as its posting
// writes them: stock in for purchases, sale returns and stock receipts,
// out for the rest.
StockMove stockMoveFor(const QString &kind, qint64 ledgerId);

// The stock row of a checked line as the move writes it; its balances are
// not filled yet.
StockTransactionDelegate stockRow(const PostingLine &line, const QString &entryNo, qint64 timestamp,
                                  const StockMove &move);
// Writes that row with its running balances (and the purchase's tax mode on
// the lot).
bool postStockLine(const PostingLine &line, const QString &entryNo, qint64 timestamp, const StockMove &move);

// An account row of the document with the fields every kind shares: no
// customer, party number, bill date, remark or tax mode yet.
AccountTransactionDelegate documentRow(const LedgerDelegate &ledger, const QString &kind, const QString &entryNo,
                                       qint64 timestamp);

// One bill: its account row, what follows it (a sale's tax rows) and its
// stock lines.
struct Document
{
    AccountTransactionDelegate row;
    bool debitSide = true;
    qint64 amountPaise = 0;
    bool logAmountLine = false;
    StockMove move;

    explicit Document(const StockMove &move);
};

// Writes the document inside guard's transaction and commits it; billId
// gets its bill row's ID.
bool postDocument(TransactionGuard &guard, const Document &document, const QList<PostingLine> &lines,
                  qint64 *billId, const std::function<bool()> &afterAccountRow = nullptr);

// With negative stock refused (ENABLE_NEGATIVE_STOCK "FALSE"), nothing that
// moves stock may leave a lot below zero: a new document, a stored one
// changed (a purchase lowered after its goods were sold on, a line moved to
// another lot, lines removed) or a lot's opening lowered. The screens check
// what they can first; this holds for every road, and when two open screens
// sold the same last pieces. Lots already below zero may rise, or stay as
// they are.
class LotFloor
{
public:
    // Whether the setting refuses negative stock.
    LotFloor();
    // The lots' stored balances now, inside the operation's transaction,
    // before its first write.
    bool watch(const QList<qint64> &stockIds);
    // After the writes: refused, naming the item and lot and the balance it
    // would have, when a watched lot ended below zero and lower than it
    // began.
    bool holds() const;

private:
    bool m_active = false;
    QList<qint64> m_watched;
    QHash<qint64, qint64> m_before;
};

} // namespace DocumentPosting
