#include "ReturnLimit.h"

#include "Constants.h"
#include "DBStockTransaction.h"
#include "DocumentPosting.h"
#include "Money.h"

namespace DocumentPosting {

namespace {

using Goods = ReturnLimit::Goods;

// The kind of bill a return gives goods back from; empty for any other
// kind.
QString billKindOf(const QString &returnKind)
{
    if (returnKind == TransactionType::PURCHASE_RETURN)
        return TransactionType::PURCHASE;
    if (returnKind == TransactionType::RETAIL_SALE_RETURN)
        return TransactionType::RETAIL_SALE;
    if (returnKind == TransactionType::WHOLE_SALE_RETURN)
        return TransactionType::WHOLE_SALE;
    return QString();
}

bool namesABill(const AccountTransactionDelegate &row)
{
    return !billKindOf(row.TRANSACTION_TYPE).isEmpty() && !row.PARTY_NO.isEmpty() && row.LEDGER_ID > 0;
}

bool sameBill(const AccountTransactionDelegate &a, const AccountTransactionDelegate &b)
{
    return a.TRANSACTION_TYPE == b.TRANSACTION_TYPE && a.LEDGER_ID == b.LEDGER_ID && a.PARTY_NO == b.PARTY_NO
           && a.ENTRY_NO == b.ENTRY_NO;
}

// A stored line's goods: its count without its sign (goods going out are
// stored negative) holds its free goods too.
bool addGoods(const StockTransactionDelegate &line, QHash<qint64, Goods> *lots)
{
    qint64 count = 0;
    qint64 free = 0;
    const QString freeText = line.FREE_DISCOUNT.trimmed();
    if (!Money::parseWholeQuantity(line.STOCK_COUNT, &count)
        || (!freeText.isEmpty() && !Money::parseWholeQuantity(freeText, &free)))
        return refuse(QStringLiteral("the quantities stored on %1 for %2 are not whole numbers")
                          .arg(line.ENTRY_NO, lotName(line.STOCK_ID, line.ITEM_ID)),
                      QStringLiteral("stock line %1: count \"%2\", free \"%3\"")
                          .arg(line.ID)
                          .arg(line.STOCK_COUNT, line.FREE_DISCOUNT));
    count = qAbs(count);
    free = qMin(count, qAbs(free));
    Goods &lot = (*lots)[line.STOCK_ID];
    lot.paid += count - free;
    lot.free += free;
    return true;
}

// What the return's bill gave, what the bill's other returns gave back and
// what the return itself gives back, for the lots of the return; the
// return's lots in the order of its lines.
struct Shares
{
    QList<qint64> lots;
    QHash<qint64, qint64> itemOf;
    QHash<qint64, Goods> bill;
    QHash<qint64, Goods> others;
    QHash<qint64, Goods> own;
};

bool readShares(const AccountTransactionDelegate &giveBack, Shares *shares)
{
    QList<StockTransactionDelegate> billLines;
    QList<StockTransactionDelegate> returnLines;
    if (!DBStockTransaction::instance()->billAndReturnLines(billKindOf(giveBack.TRANSACTION_TYPE),
                                                            giveBack.TRANSACTION_TYPE, giveBack.LEDGER_ID,
                                                            giveBack.PARTY_NO, &billLines, &returnLines))
        return refuse(QStringLiteral("the lines of %1 and of its returns could not be read").arg(giveBack.PARTY_NO),
                      QStringLiteral("ledger %1, return %2").arg(giveBack.LEDGER_ID).arg(giveBack.ENTRY_NO));
    for (const StockTransactionDelegate &line : qAsConst(returnLines)) {
        if (line.ENTRY_NO == giveBack.ENTRY_NO && !shares->lots.contains(line.STOCK_ID)) {
            shares->lots << line.STOCK_ID;
            shares->itemOf.insert(line.STOCK_ID, line.ITEM_ID);
        }
    }
    for (const StockTransactionDelegate &line : qAsConst(billLines)) {
        if (shares->lots.contains(line.STOCK_ID) && !addGoods(line, &shares->bill))
            return false;
    }
    for (const StockTransactionDelegate &line : qAsConst(returnLines)) {
        QHash<qint64, Goods> *side = line.ENTRY_NO == giveBack.ENTRY_NO ? &shares->own : &shares->others;
        if (shares->lots.contains(line.STOCK_ID) && !addGoods(line, side))
            return false;
    }
    return true;
}

// One side of a lot (paid or free goods): refused when the return asks more
// than the bill has left beside its other returns, and more than it gave
// back before.
bool sideHolds(const QString &lot, const QString &billNo, const char *side, qint64 had, qint64 gone, qint64 asked,
               qint64 before, const QString &detail)
{
    const qint64 left = qMax<qint64>(0, had - gone);
    if (asked <= left || asked <= before)
        return true;
    // In one pass: an item's name may hold a "%".
    const QString goods = QLatin1String(side);
    const auto counted = [&goods](qint64 count) {
        return goods.isEmpty() ? QString::number(count) : QStringLiteral("%1 %2").arg(count).arg(goods);
    };
    return refuse(QStringLiteral("%1: %2 has %3 left to return, %4 asked")
                      .arg(lot, billNo, counted(left), counted(asked)),
                  QStringLiteral("%1; the bill gave %2, its other returns %3, this one before %4")
                      .arg(detail)
                      .arg(had)
                      .arg(gone)
                      .arg(before));
}

} // namespace

bool ReturnLimit::watch(const AccountTransactionDelegate &storedReturn)
{
    m_stored = storedReturn;
    m_before.clear();
    if (!namesABill(storedReturn))
        return true;
    Shares shares;
    if (!readShares(storedReturn, &shares))
        return false;
    m_before = shares.own;
    return true;
}

bool ReturnLimit::holds(const AccountTransactionDelegate &returnRow) const
{
    if (!namesABill(returnRow))
        return true;
    Shares shares;
    if (!readShares(returnRow, &shares))
        return false;
    const bool changed = sameBill(m_stored, returnRow);
    for (qint64 lot : qAsConst(shares.lots)) {
        if (!shares.bill.contains(lot))
            continue;
        const Goods had = shares.bill.value(lot);
        const Goods gone = shares.others.value(lot);
        const Goods asked = shares.own.value(lot);
        const Goods before = changed ? m_before.value(lot) : Goods();
        const QString name = lotName(lot, shares.itemOf.value(lot));
        const QString detail = QStringLiteral("item %1, lot %2, return %3 of ledger %4")
                                   .arg(shares.itemOf.value(lot))
                                   .arg(lot)
                                   .arg(returnRow.ENTRY_NO)
                                   .arg(returnRow.LEDGER_ID);
        if (!sideHolds(name, returnRow.PARTY_NO, "", had.paid, gone.paid, asked.paid, before.paid, detail)
            || !sideHolds(name, returnRow.PARTY_NO, "free", had.free, gone.free, asked.free, before.free,
                          detail + QStringLiteral(", free goods")))
            return false;
    }
    return true;
}

} // namespace DocumentPosting
