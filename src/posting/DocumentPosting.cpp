/*
 * Implements the steps every new document shares, as pure checks and writes inside the caller's
 * database transaction. A single static reason records the first refusal since beginOperation, and
 * refusalText and outcome read it back for the operator. prepareLines turns screen lines into
 * checked PostingLines, reading all lots in one batch. stockMoveFor, stockRow and documentRow
 * shape the rows by kind. postDocument chains the checks and writes in a fixed order and reaches
 * commit only when each returns true. LotFloor's watch must run before the first write and holds
 * after the last.
 */
#include "DocumentPosting.h"

#include "Constants.h"
#include "DBAccountTransaction.h"
#include "DBMisc.h"
#include "DBProducts.h"
#include "DBStockTransaction.h"
#include "Money.h"
#include "PostingRows.h"
#include "ReturnLimit.h"
#include "SettingsAccess.h"

#include <QHash>

namespace DocumentPosting {

LoggerStream log(int level)
{
    return Logger::instance()->stream(level, 0);
}

QString assigned(const QString &text)
{
    // A null text becomes the empty literal, so a line with no discount entered is written as ""
    // rather than NULL.
    return text.isNull() ? QStringLiteral("") : text;
}

namespace {

// One operation runs at a time, on the program's one thread.
QString &firstReason()
{
    // Function-local static shared by every call, so refuse, beginOperation and refusalText all
    // see the same reason for the operation in progress.
    static QString reason;
    return reason;
}

} // namespace

bool refuse(const QString &why, const QString &detail)
{
    if (detail.isEmpty())
        log(6) << "Refused: " << why;
    else
        log(6) << "Refused: " << why << " (" << detail << ")";
    // Only the first reason is kept; later refusals still reach the log but cannot replace it. An
    // outer failure caused by an inner one therefore still reports the inner cause.
    if (firstReason().isEmpty())
        firstReason() = why;
    return false;
}

void beginOperation()
{
    firstReason().clear();
}

QString refusalText()
{
    // Falls back to a generic text when no step called refuse, as when a database write failed on
    // its own.
    return firstReason().isEmpty() ? QStringLiteral("the year file refused a write") : firstReason();
}

QString lotName(qint64 stockId, qint64 itemId, const QString &nameShown)
{
    DBProducts *products = DBProducts::instance();
    const ItemStockDelegate lot = stockId > 0 ? products->itemStockById(stockId) : ItemStockDelegate();
    // A lot counts only when it was found with a positive ID and, if an item is named, belongs to
    // that item; an itemId of zero or below accepts any found lot.
    const bool itemsLot = lot.ID > 0 && (itemId <= 0 || lot.ITEM_ID == itemId);
    QString name = itemsLot ? lot.ITEM_NAME : QString();
    // The name falls back from the lot's item to the item's stored name, then to nameShown, then
    // to the fixed text.
    if (name.isEmpty() && itemId > 0)
        name = products->itemById(itemId).ITEM_NAME;
    if (name.isEmpty())
        name = nameShown.isEmpty() ? QStringLiteral("an item no longer stored") : nameShown;
    // A lot of another item would name the wrong goods: the item alone.
    if (!itemsLot)
        return name;
    // The barcode is preferred; a barcode of only spaces is trimmed to empty and falls back to the
    // MRP.
    if (!lot.BARCODE.trimmed().isEmpty())
        return QStringLiteral("%1 (barcode %2)").arg(name, lot.BARCODE.trimmed());
    return QStringLiteral("%1 (MRP %2)").arg(name, Money::displayText(lot.MRP));
}

bool checkedAmount(const QString &argument, const QString &text, qint64 *paise)
{
    const Money::CheckedPaise checked = Money::checkedPaise(text);
    // refuse returns false, so the caller gets false and *paise is left as it was.
    if (!checked.ok)
        return refuse(QStringLiteral("the %1 \"%2\" is not an amount").arg(argument, text));
    *paise = checked.paise;
    return true;
}

bool finished(bool ok, const QString &document)
{
    if (!ok)
        log(6) << document << " not saved";
    return ok;
}

PostedDocument outcome(bool ok, const QString &document, qint64 billId, const QString &number)
{
    PostedDocument posted;
    // A positive billId is also required: ok with a billId of 0 still yields a refusal text and no
    // id.
    if (finished(ok && billId > 0, document)) {
        posted.id = billId;
        posted.number = number;
        return posted;
    }
    posted.refusal = refusalText();
    return posted;
}

bool insideTransaction(const char *operation)
{
    // Short-circuit: refuse is called, and the reason recorded, only when no transaction is open.
    return DBManager::inTransaction()
           || refuse(
               QStringLiteral("%1 works only inside an open database transaction").arg(QLatin1String(operation)));
}

namespace {

// The line as the screen shows it, its row IDs for the log.
bool refuseLine(const QString &why, const TransactionItemDelegate &line)
{
    // The operator's reason carries the lot's display name; the raw IDs and texts go only into the
    // logged detail.
    return refuse(QStringLiteral("%1: %2").arg(lotName(line.stockId, line.itemId, line.itemName), why),
                  QStringLiteral("item %1, lot %2, quantity %3, amount %4")
                      .arg(line.itemId)
                      .arg(line.stockId)
                      .arg(line.quantity, line.amount));
}

} // namespace

// The document's lots are read together, in one statement.
bool prepareLines(const QList<TransactionItemDelegate> &lines, QList<PostingLine> *prepared)
{
    QList<qint64> stockIds;
    // Duplicate stock IDs are dropped so each lot is asked for once.
    for (const TransactionItemDelegate &line : lines) {
        if (!stockIds.contains(line.stockId))
            stockIds << line.stockId;
    }
    QHash<qint64, ItemStockDelegate> lots;
    // A failed read returns false here without a reason of its own.
    if (!DBStockTransaction::instance()->lotsForPosting(stockIds, &lots))
        return false;
    QHash<QString, qint64> units;
    for (const TransactionItemDelegate &line : lines) {
        PostingLine p;
        p.line = line;
        // "2.5" fails the whole-number parse and "-1" fails the sign test; both are refused before
        // anything is written.
        if (!Money::parseWholeQuantity(line.quantity, &p.quantity) || p.quantity < 0)
            return refuseLine(
                QStringLiteral("the quantity \"%1\" is not a whole number of 0 or more").arg(line.quantity), line);
        qint64 free = 0;
        // A blank free quantity is accepted and leaves free at 0.
        if (!line.freeQuantity.trimmed().isEmpty() && !Money::parseWholeQuantity(line.freeQuantity, &free))
            return refuseLine(QStringLiteral("the free quantity \"%1\" is not a whole number").arg(line.freeQuantity),
                              line);
        const Money::CheckedPaise amount = Money::checkedPaise(line.amount);
        if (!amount.ok)
            return refuseLine(QStringLiteral("the amount \"%1\" is not an amount").arg(line.amount), line);
        // Every caller hands a line's amount as the operator sees it (a sale
        // return's is stored negated by its move): below zero it is a
        // discount above 100 %, never a sign.
        if (amount.paise < 0)
            return refuseLine(
                QStringLiteral("the line amount %1 is below zero").arg(Money::fromPaise(amount.paise)), line);
        p.lot = lots.value(line.stockId);
        // A lot that was read but belongs to another item is refused here as well.
        if (p.lot.ID <= 0 || p.lot.ITEM_ID != line.itemId)
            return refuseLine(QStringLiteral("the lot chosen is not one of the item's stored lots"), line);
        // Unit IDs are cached by name, so each distinct unit is looked up once per document.
        if (!units.contains(line.unitName)) {
            // A unit not read is no unit: the line would be stored without one.
            bool read = true;
            const qint64 unitId = DBMisc::instance()->unitIdByName(line.unitName, &read);
            if (!read)
                return refuseLine(QStringLiteral("its unit \"%1\" could not be read").arg(line.unitName), line);
            units.insert(line.unitName, unitId);
        }
        p.unitId = units.value(line.unitName);
        prepared->append(p);
    }
    return true;
}

bool totalNotBelowZero(qint64 paise)
{
    // Zero is allowed; for example a total of -1 paise is refused with the reason shown as a
    // negative amount.
    return paise >= 0
           || refuse(QStringLiteral("the total %1 is below zero").arg(Money::fromPaise(paise)),
                     QStringLiteral("every line is 0.00 or more"));
}

bool storedLedger(qint64 id, LedgerDelegate *ledger)
{
    *ledger = DBAccountTransaction::instance()->ledgerForPosting(id);
    // The row read must carry the requested ID and that ID must be positive; anything else means
    // the ledger is gone.
    if (ledger->ID == id && id > 0)
        return true;
    return refuse(QStringLiteral("the ledger chosen is no longer stored"), QStringLiteral("ledger %1").arg(id));
}

StockMove::StockMove(const QString &kind, qint64 ledgerId, bool inward)
    : kind(kind)
    , ledgerId(ledgerId)
    , inward(inward)
{
}

StockMove stockMoveFor(const QString &kind, qint64 ledgerId)
{
    // Only these four kinds bring goods in; sales, stock issues and any other kind move stock out.
    const bool inward = kind == TransactionType::PURCHASE || kind == TransactionType::RETAIL_SALE_RETURN
                        || kind == TransactionType::WHOLE_SALE_RETURN || kind == TransactionType::STOCK_RECIPIENT;
    StockMove move(kind, ledgerId, inward);
    // Purchases keep the line's own rates and discounts, sale returns only negate the amount, and
    // a kind not listed gets no flags and no line log.
    if (kind == TransactionType::RETAIL_SALE || kind == TransactionType::WHOLE_SALE) {
        move.lotRates = true;
        move.logPrefix = kind + QStringLiteral(" - Stock Amount: ");
    } else if (kind == TransactionType::PURCHASE) {
        move.logPrefix = QStringLiteral("PURCHASE - Stock Amount: ");
    } else if (kind == TransactionType::RETAIL_SALE_RETURN || kind == TransactionType::WHOLE_SALE_RETURN) {
        move.negatedAmount = true;
    } else if (kind == TransactionType::STOCK_ISSUE || kind == TransactionType::STOCK_RECIPIENT) {
        move.lotRates = true;
        move.zeroDiscounts = true;
        move.logPrefix = kind + QStringLiteral(" - Stock Amount: ");
    }
    return move;
}

namespace {

void logStockLine(const QString &prefix, const StockTransactionDelegate &row)
{
    log(2) << prefix << row.AMOUNT << " stock ledger id: " << row.LEDGER_ID << " Total amount: " << row.ITEM_ID
           << " bill Number: " << row.ENTRY_NO << " StockCount: " << row.STOCK_COUNT
           << " BalanceStock: " << row.BALANCE_STOCK << " stockId: " << row.STOCK_ID
           << " PurchaseRate: " << row.PURCHASE_RATE << " SaleRate: " << row.SALE_RATE;
}

} // namespace

StockTransactionDelegate stockRow(const PostingLine &p, const QString &entryNo, qint64 timestamp,
                                  const StockMove &move)
{
    // For example a sale of 3 stores STOCK_COUNT "-3" and a purchase of 3 stores "3".
    const qint64 delta = move.inward ? p.quantity : -p.quantity;
    const QString zero = QStringLiteral("0");
    StockTransactionDelegate row;
    row.LEDGER_ID = move.ledgerId;
    row.UNIT_ID = p.unitId;
    row.ITEM_ID = p.line.itemId;
    row.STOCK_ID = p.line.stockId;
    row.ENTRY_NO = entryNo;
    row.STOCK_COUNT = QString::number(delta);
    // With lotRates the rates come from the stored lot read in prepareLines, not from what the
    // screen sent.
    row.PURCHASE_RATE = assigned(move.lotRates ? p.lot.PURCHASE_RATE : p.line.purchaseRate);
    row.SALE_RATE = assigned(move.lotRates ? p.lot.SALE_RATE : p.line.saleRate);
    row.DISCOUNT_1 = move.zeroDiscounts ? zero : assigned(p.line.discount1);
    row.DISCOUNT_2 = move.zeroDiscounts ? zero : assigned(p.line.discount2);
    row.FREE_DISCOUNT = move.zeroDiscounts ? zero : assigned(p.line.freeQuantity);
    row.TRANSACTION_TYPE = move.kind;
    row.TIMESTAMP = timestamp;
    // The amount was already checked in prepareLines; a sale return entered as 150.00 is stored as
    // -150.00.
    const qint64 amount = Money::parsePaise(p.line.amount);
    row.AMOUNT = Money::fromPaise(move.negatedAmount ? -amount : amount);
    return row;
}

bool postStockLine(const PostingLine &p, const QString &entryNo, qint64 timestamp, const StockMove &move)
{
    const StockTransactionDelegate row = stockRow(p, entryNo, timestamp, move);
    const auto logLine = [&move](const StockTransactionDelegate &done) {
        if (!move.logPrefix.isEmpty())
            logStockLine(move.logPrefix, done);
    };
    // The same signed count drives the running balances. The lot's tax type is written only after
    // the row succeeds, and stockMoveFor leaves purchaseTaxMode null, so only a caller that sets
    // it triggers this.
    return PostingRows::postStockRow(row, move.inward ? p.quantity : -p.quantity, logLine)
           && (move.purchaseTaxMode.isNull()
               || DBProducts::instance()->updatePurchaseTaxType(row.STOCK_ID, move.purchaseTaxMode));
}

namespace {

bool postStockLines(const QList<PostingLine> &lines, const QString &entryNo, qint64 timestamp,
                    const StockMove &move)
{
    for (const PostingLine &line : lines) {
        // Stops at the first failing line; rows already written stay uncommitted because
        // postDocument's chain stops before commit.
        if (!postStockLine(line, entryNo, timestamp, move))
            return false;
    }
    return true;
}

} // namespace

AccountTransactionDelegate documentRow(const LedgerDelegate &ledger, const QString &kind, const QString &entryNo,
                                       qint64 timestamp)
{
    AccountTransactionDelegate row;
    // -1 stands for no customer until a kind that takes one fills it in.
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

Document::Document(const StockMove &move)
    : move(move)
{
}

bool postDocument(TransactionGuard &guard, const Document &document, const QList<PostingLine> &lines,
                  qint64 *billId, const std::function<bool()> &afterAccountRow)
{
    // A fresh floor per document, reading the negative-stock setting at construction.
    LotFloor floor;
    QList<qint64> lots;
    for (const PostingLine &line : lines)
        lots << line.lot.ID;
    // Both checks run before any write, so a negative total or a taken number touches nothing.
    if (!totalNotBelowZero(document.amountPaise))
        return false;
    if (DBAccountTransaction::instance()->billNumberTaken(document.row.ENTRY_NO))
        return refuse(
            QStringLiteral("the number %1 is already taken by a stored document").arg(document.row.ENTRY_NO));
    const auto logAmount = [&document](const AccountTransactionDelegate &row) {
        if (document.logAmountLine)
            log(4) << "Amount: " << row.AMOUNT << " EntryNo: " << row.ENTRY_NO
                   << " BalanceAmount: " << row.BALANCE_AMOUNT;
    };
    // Order matters. watch snapshots the balances before the bill row, and afterAccountRow (a
    // sale's tax rows) runs between the bill and the stock lines. holds and ReturnLimit then see
    // every write, and commit is reached only when all steps return true.
    return floor.watch(lots)
           && PostingRows::postAccountRow(document.row, document.debitSide, document.amountPaise, logAmount, billId)
           && (!afterAccountRow || afterAccountRow())
           && postStockLines(lines, document.row.ENTRY_NO, document.row.TIMESTAMP, document.move) && floor.holds()
           && ReturnLimit().holds(document.row) && guard.commit();
}

LotFloor::LotFloor()
{
    // Active only when the setting's text equals FALSE_TEXT; any other value allows negative
    // stock.
    m_active = getSetting(SettingKey::ENABLE_NEGATIVE_STOCK, SettingKey::SETTINGS).toString() == Flag::FALSE_TEXT;
}

namespace {

bool wholeBalance(const ItemStockDelegate &lot, qint64 *balance)
{
    // A balance that is not a whole number is refused and names the lot.
    return Money::parseWholeQuantity(lot.BALANCE_STOCK, balance)
           || refuse(QStringLiteral("the stock of %1 is not a whole number").arg(lotName(lot.ID, lot.ITEM_ID)),
                     QStringLiteral("lot %1 balance \"%2\"").arg(lot.ID).arg(lot.BALANCE_STOCK));
}

} // namespace

bool LotFloor::watch(const QList<qint64> &stockIds)
{
    if (!m_active)
        return true;
    QHash<qint64, ItemStockDelegate> lots;
    if (!DBStockTransaction::instance()->lotsForPosting(stockIds, &lots))
        return false;
    for (qint64 id : stockIds) {
        qint64 balance = 0;
        // Lots not found are skipped, and an ID already watched keeps its first snapshot, so a
        // repeated or later watch cannot overwrite the before value.
        if (!lots.contains(id) || m_before.contains(id))
            continue;
        if (!wholeBalance(lots.value(id), &balance))
            return false;
        m_watched << id;
        m_before.insert(id, balance);
    }
    return true;
}

// The lots in the order the operation named them, so that the reason given
// is the same every time.
bool LotFloor::holds() const
{
    if (!m_active || m_watched.isEmpty())
        return true;
    QHash<qint64, ItemStockDelegate> lots;
    if (!DBStockTransaction::instance()->lotsForPosting(m_watched, &lots))
        return false;
    for (qint64 id : m_watched) {
        const ItemStockDelegate lot = lots.value(id);
        qint64 after = 0;
        // A lot not read back after the writes is not checked.
        if (lot.ID != id)
            continue;
        if (!wholeBalance(lot, &after))
            return false;
        const qint64 before = m_before.value(id);
        // For example, before 5 and after -2 is refused, and before -1 and after -3 is refused.
        // Before -4 and after -2 passes because the lot rose, and before -3 and after -3 passes
        // because it stayed the same.
        if (after < 0 && after < before)
            return refuse(QStringLiteral("Not enough stock of %1: the lot would be left at %2")
                              .arg(lotName(id, lot.ITEM_ID))
                              .arg(after),
                          QStringLiteral("item %1, lot %2, balance %3 before").arg(lot.ITEM_ID).arg(id).arg(before));
    }
    return true;
}

} // namespace DocumentPosting
