#include "DocumentPosting.h"

#include "Constants.h"
#include "DBAccountTransaction.h"
#include "DBMisc.h"
#include "DBProducts.h"
#include "DBStockTransaction.h"
#include "Money.h"
#include "PostingRows.h"
#include "SettingsAccess.h"

#include <QHash>

namespace DocumentPosting {

LoggerStream log(int level)
{
    return Logger::instance()->stream(level, 0);
}

QString assigned(const QString &text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

namespace {

// One operation runs at a time, on the program's one thread.
QString &firstReason()
{
    static QString reason;
    return reason;
}

} // namespace

bool refuse(const QString &why)
{
    log(6) << "Refused: " << why;
    if (firstReason().isEmpty())
        firstReason() = why;
    return false;
}

void beginOperation()
{
    firstReason().clear();
}

bool checkedAmount(const QString &argument, const QString &text, qint64 *paise)
{
    const Money::CheckedPaise checked = Money::checkedPaise(text);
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
    if (finished(ok && billId > 0, document)) {
        posted.id = billId;
        posted.number = number;
        return posted;
    }
    posted.refusal = firstReason().isEmpty() ? QStringLiteral("the year file refused a write") : firstReason();
    return posted;
}

bool insideTransaction(const char *operation)
{
    return DBManager::inTransaction()
           || refuse(
               QStringLiteral("%1 works only inside an open database transaction").arg(QLatin1String(operation)));
}

namespace {

bool refuseLine(const QString &why, const TransactionItemDelegate &line)
{
    return refuse(QStringLiteral("%1: item %2 lot %3 quantity %4 amount %5")
                      .arg(why)
                      .arg(line.itemId)
                      .arg(line.stockId)
                      .arg(line.quantity, line.amount));
}

} // namespace

// The document's lots are read together, in one statement.
bool prepareLines(const QList<TransactionItemDelegate> &lines, QList<PostingLine> *prepared)
{
    QList<qint64> stockIds;
    for (const TransactionItemDelegate &line : lines) {
        if (!stockIds.contains(line.stockId))
            stockIds << line.stockId;
    }
    QHash<qint64, ItemStockDelegate> lots;
    if (!DBStockTransaction::instance()->lotsForPosting(stockIds, &lots))
        return false;
    QHash<QString, qint64> units;
    for (const TransactionItemDelegate &line : lines) {
        PostingLine p;
        p.line = line;
        if (!Money::parseWholeQuantity(line.quantity, &p.quantity) || p.quantity < 0)
            return refuseLine(QStringLiteral("the quantity is not a whole number"), line);
        qint64 free = 0;
        if (!line.freeQuantity.trimmed().isEmpty() && !Money::parseWholeQuantity(line.freeQuantity, &free))
            return refuseLine(QStringLiteral("the free quantity is not a whole number"), line);
        if (!Money::checkedPaise(line.amount).ok)
            return refuseLine(QStringLiteral("the line amount is not an amount"), line);
        p.lot = lots.value(line.stockId);
        if (p.lot.ID <= 0 || p.lot.ITEM_ID != line.itemId)
            return refuseLine(QStringLiteral("no such stock lot of the item"), line);
        if (!units.contains(line.unitName))
            units.insert(line.unitName, DBMisc::instance()->unitIdByName(line.unitName));
        p.unitId = units.value(line.unitName);
        prepared->append(p);
    }
    return true;
}

bool storedLedger(qint64 id, LedgerDelegate *ledger)
{
    *ledger = DBAccountTransaction::instance()->ledgerForPosting(id);
    if (ledger->ID == id && id > 0)
        return true;
    return refuse(QStringLiteral("no ledger %1").arg(id));
}

StockMove::StockMove(const QString &kind, qint64 ledgerId, bool inward)
    : kind(kind)
    , ledgerId(ledgerId)
    , inward(inward)
{
}

StockMove stockMoveFor(const QString &kind, qint64 ledgerId)
{
    const bool inward = kind == TransactionType::PURCHASE || kind == TransactionType::RETAIL_SALE_RETURN
                        || kind == TransactionType::WHOLE_SALE_RETURN || kind == TransactionType::STOCK_RECIPIENT;
    StockMove move(kind, ledgerId, inward);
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
    return row;
}

bool postStockLine(const PostingLine &p, const QString &entryNo, qint64 timestamp, const StockMove &move)
{
    const StockTransactionDelegate row = stockRow(p, entryNo, timestamp, move);
    const auto logLine = [&move](const StockTransactionDelegate &done) {
        if (!move.logPrefix.isEmpty())
            logStockLine(move.logPrefix, done);
    };
    return PostingRows::postStockRow(row, move.inward ? p.quantity : -p.quantity, logLine)
           && (move.purchaseTaxMode.isNull()
               || DBProducts::instance()->updatePurchaseTaxType(row.STOCK_ID, move.purchaseTaxMode));
}

namespace {

bool postStockLines(const QList<PostingLine> &lines, const QString &entryNo, qint64 timestamp,
                    const StockMove &move)
{
    for (const PostingLine &line : lines) {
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
    LotFloor floor(document.move.kind);
    QList<qint64> lots;
    for (const PostingLine &line : lines)
        lots << line.lot.ID;
    if (DBAccountTransaction::instance()->billNumberTaken(document.row.ENTRY_NO))
        return refuse(
            QStringLiteral("the number %1 is already taken by a stored document").arg(document.row.ENTRY_NO));
    const auto logAmount = [&document](const AccountTransactionDelegate &row) {
        if (document.logAmountLine)
            log(4) << "Amount: " << row.AMOUNT << " EntryNo: " << row.ENTRY_NO
                   << " BalanceAmount: " << row.BALANCE_AMOUNT;
    };
    return floor.watch(lots)
           && PostingRows::postAccountRow(document.row, document.debitSide, document.amountPaise, logAmount, billId)
           && (!afterAccountRow || afterAccountRow())
           && postStockLines(lines, document.row.ENTRY_NO, document.row.TIMESTAMP, document.move) && floor.holds()
           && guard.commit();
}

LotFloor::LotFloor(const QString &kind)
{
    static const QStringList outward = {TransactionType::RETAIL_SALE, TransactionType::WHOLE_SALE,
                                        TransactionType::STOCK_ISSUE, TransactionType::PURCHASE_RETURN};
    m_active = outward.contains(kind)
               && getSetting(SettingKey::ENABLE_NEGATIVE_STOCK, SettingKey::SETTINGS).toString() == Flag::FALSE_TEXT;
}

bool LotFloor::watch(const QList<qint64> &stockIds)
{
    if (!m_active)
        return true;
    QHash<qint64, ItemStockDelegate> lots;
    if (!DBStockTransaction::instance()->lotsForPosting(stockIds, &lots))
        return false;
    for (auto it = lots.cbegin(); it != lots.cend(); ++it) {
        qint64 balance = 0;
        if (!Money::parseWholeQuantity(it.value().BALANCE_STOCK, &balance))
            return refuse(QStringLiteral("lot %1 has no whole balance").arg(it.key()));
        m_before.insert(it.key(), balance);
    }
    return true;
}

bool LotFloor::holds() const
{
    if (!m_active || m_before.isEmpty())
        return true;
    QHash<qint64, ItemStockDelegate> lots;
    if (!DBStockTransaction::instance()->lotsForPosting(m_before.keys(), &lots))
        return false;
    for (auto it = lots.cbegin(); it != lots.cend(); ++it) {
        qint64 after = 0;
        if (!Money::parseWholeQuantity(it.value().BALANCE_STOCK, &after))
            return refuse(QStringLiteral("lot %1 has no whole balance").arg(it.key()));
        if (after < 0 && after < m_before.value(it.key()))
            return refuse(QStringLiteral("Not enough stock of %1: lot %2 would be left at %3")
                              .arg(DBProducts::instance()->itemById(it.value().ITEM_ID).ITEM_NAME)
                              .arg(it.key())
                              .arg(after));
    }
    return true;
}

} // namespace DocumentPosting
