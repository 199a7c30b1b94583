/*
 * Keeps returns within the goods they give back from, per lot and separately for paid and free
 * goods. watch is called with the stored document before a posting's writes. It clears all state
 * and records, for a return, its own goods under its hold, or, for a bill, the lots its returns
 * took, what was returned of them and what was held. holds is then called with the document as
 * written: a return may not ask more than is left beside the other returns, and a changed bill may
 * not keep less than was returned. The recorded before values let a document that does not get
 * worse pass even when a limit is already broken.
 */
#include "ReturnLimit.h"

#include "Constants.h"
#include "DBAccountTransaction.h"
#include "DBStockTransaction.h"
#include "DocumentPosting.h"
#include "Money.h"

#include <QSet>

namespace DocumentPosting {

namespace {

using Goods = ReturnLimit::Goods;
using Lots = ReturnLimit::Lots;
using Hold = ReturnLimit::Hold;
using Lines = QList<StockTransactionDelegate>;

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

// The kind of return that gives a bill's goods back; empty for any other
// kind.
QString returnKindOf(const QString &billKind)
{
    if (billKind == TransactionType::PURCHASE)
        return TransactionType::PURCHASE_RETURN;
    if (billKind == TransactionType::RETAIL_SALE)
        return TransactionType::RETAIL_SALE_RETURN;
    if (billKind == TransactionType::WHOLE_SALE)
        return TransactionType::WHOLE_SALE_RETURN;
    return QString();
}

QString partyName(qint64 ledgerId)
{
    const LedgerDelegate ledger = DBAccountTransaction::instance()->ledgerForPosting(ledgerId);
    // Falls back to "ledger N" when the ledger cannot be read back under that ID, so messages
    // still name it.
    return ledger.ID == ledgerId && ledgerId > 0 ? ledger.LEDGER_NAME : QStringLiteral("ledger %1").arg(ledgerId);
}

bool notRead(const QString &what, const QString &detail)
{
    return refuse(QStringLiteral("%1 could not be read").arg(what), detail);
}

// A stored line's goods: its count without its sign (goods going out are
// stored negative) holds its free goods too.
bool addGoods(const StockTransactionDelegate &line, Lots *lots)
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
    // Example: STOCK_COUNT -10 with FREE_DISCOUNT 3 adds 7 paid and 3 free. A free of 15 is capped
    // at 10, which leaves 0 paid, and an empty free counts as none.
    count = qAbs(count);
    free = qMin(count, qAbs(free));
    // operator[] creates the lot's entry at zero the first time the lot is seen.
    Goods &lot = (*lots)[line.STOCK_ID];
    lot.paid += count - free;
    lot.free += free;
    return true;
}

// The goods of the lines of the lots asked for; the others are not read.
bool addLotGoods(const Lines &lines, const QSet<qint64> &lots, Lots *goods)
{
    for (const StockTransactionDelegate &line : lines) {
        if (lots.contains(line.STOCK_ID) && !addGoods(line, goods))
            return false;
    }
    return true;
}

// What the return is held to: the bill it names (a sale) or that bill's
// supplier (a purchase). None for a return that names no bill of its kind.
bool holdOf(const AccountTransactionDelegate &giveBack, Hold *hold)
{
    *hold = Hold();
    hold->billKind = billKindOf(giveBack.TRANSACTION_TYPE);
    // billKind stays set while kind stays None, so a return that names no bill is not limited.
    if (hold->billKind.isEmpty() || giveBack.PARTY_NO.isEmpty())
        return true;
    bool read = true;
    // Rows of other kinds can carry the same number. Only a row of the bill kind with exactly that
    // number is taken, and the first one found wins.
    const QList<AccountTransactionDelegate> numbered = DBAccountTransaction::instance()->accountTransactionsWhere(
        Table::ACCOUNT_TRANSACTIONS, Column::ENTRY_NO, giveBack.PARTY_NO, &read);
    if (!read)
        return notRead(QStringLiteral("the bill %1").arg(giveBack.PARTY_NO),
                       QStringLiteral("return %1").arg(giveBack.ENTRY_NO));
    for (const AccountTransactionDelegate &row : numbered) {
        if (row.TRANSACTION_TYPE != hold->billKind || row.ENTRY_NO != giveBack.PARTY_NO)
            continue;
        hold->kind = hold->billKind == TransactionType::PURCHASE ? Hold::Supplier : Hold::Bill;
        hold->billNo = row.ENTRY_NO;
        hold->billParty = row.LEDGER_ID;
        hold->party = giveBack.LEDGER_ID;
        return true;
    }
    return true;
}

bool sameHold(const Hold &a, const Hold &b)
{
    // Two None holds never match, so a return without a bill gets no allowance from its stored
    // goods.
    if (a.kind != b.kind || a.kind == Hold::None)
        return false;
    return a.kind == Hold::Bill ? a.billKind == b.billKind && a.billNo == b.billNo : a.party == b.party;
}

// What was given under the hold (the bill's lines, or the supplier's
// purchases) and what was given back under it (the bill's returns, or the
// supplier's returns that name one of his bills).
bool readHold(const Hold &hold, const QString &returnKind, Lines *given, Lines *givenBack)
{
    DBStockTransaction *stock = DBStockTransaction::instance();
    // A bill hold reads only that bill and the returns naming it. A supplier hold reads every
    // purchase of the party and every return of his that names one of his purchases.
    const bool read = hold.kind == Hold::Bill
                          ? stock->documentGoods(hold.billKind, hold.billNo, given)
                                && stock->returnsNaming(returnKind, hold.billNo, givenBack)
                          : stock->ledgerGoods(hold.billKind, hold.party, given)
                                && stock->ledgerReturnsNamingItsBills(returnKind, hold.billKind, hold.party, givenBack);
    return read
           || notRead(hold.kind == Hold::Bill ? QStringLiteral("the lines of %1 and of its returns").arg(hold.billNo)
                                              : QStringLiteral("the purchases and returns of %1").arg(partyName(hold.party)),
                      QStringLiteral("ledger %1").arg(hold.party));
}

QString counted(qint64 count, const QString &side)
{
    return side.isEmpty() ? QString::number(count) : QStringLiteral("%1 %2").arg(count).arg(side);
}

// One side of a lot (paid or free goods) of a return: refused when it asks
// more than is left beside the other returns, and more than it gave back
// before. The holder says whose goods: "B-1 has", "the purchases from RAM
// TRADERS have".
bool returnSideHolds(const QString &lot, const QString &holder, const QString &side, qint64 had, qint64 gone,
                     qint64 asked, qint64 before, const QString &detail)
{
    // Example: 10 given and 6 given back by others leaves 4. Asking 5 is refused unless this
    // return already gave back 5 or more before, so an unchanged return passes even after others
    // have overdrawn the lot.
    const qint64 left = qMax<qint64>(0, had - gone);
    if (asked <= left || asked <= before)
        return true;
    // In one pass: an item's name may hold a "%".
    return refuse(QStringLiteral("%1: %2 %3 left to return, %4 asked")
                      .arg(lot, holder, counted(left, side), counted(asked, side)),
                  QStringLiteral("%1; given %2, given back by the others %3, by this one before %4")
                      .arg(detail)
                      .arg(had)
                      .arg(gone)
                      .arg(before));
}

// One side of a lot of a changed bill: refused when it would keep less
// than was returned of it, and less than it held before. The holder:
// "RS-1", "the purchases from RAM TRADERS".
bool billSideHolds(const QString &lot, const QString &holder, const QString &returnedTo, const QString &side,
                   qint64 after, qint64 returned, qint64 before, const QString &detail)
{
    // Example: 6 returned, 10 held before and 5 now is refused. Had the bill held 4 before, 5
    // would pass, since the change does not make it worse.
    if (after >= returned || after >= before)
        return true;
    return refuse(QStringLiteral("%1: %2 would keep %3 while %4 gave back %5")
                      .arg(lot, holder, counted(after, side), returnedTo, counted(returned, side)),
                  QStringLiteral("%1; held %2 before").arg(detail).arg(before));
}

} // namespace

bool ReturnLimit::watch(const AccountTransactionDelegate &stored)
{
    // Every watch starts from empty state, so the same ReturnLimit can serve posting after
    // posting. holds compares against whatever the last watch recorded.
    m_stored = stored;
    m_hold = Hold();
    m_ownBefore.clear();
    m_heldLots.clear();
    m_itemOf.clear();
    m_billBefore.clear();
    m_returned.clear();
    m_namingParties.clear();
    if (!billKindOf(stored.TRANSACTION_TYPE).isEmpty())
        return watchReturn(stored);
    if (!returnKindOf(stored.TRANSACTION_TYPE).isEmpty())
        return watchBill(stored);
    return true;
}

bool ReturnLimit::holds(const AccountTransactionDelegate &now) const
{
    if (!billKindOf(now.TRANSACTION_TYPE).isEmpty())
        return returnHolds(now);
    // A new bill takes nothing from its returns.
    const bool watchedBill = m_stored.ID > 0 && m_stored.ID == now.ID && m_stored.ENTRY_NO == now.ENTRY_NO;
    if (!returnKindOf(now.TRANSACTION_TYPE).isEmpty() && watchedBill)
        return billHolds(now);
    return true;
}

bool ReturnLimit::watchReturn(const AccountTransactionDelegate &stored)
{
    Hold hold;
    if (!holdOf(stored, &hold))
        return false;
    // A stored return on another party than its supplier's bill had no
    // purchases of its own party to give back.
    if (hold.kind == Hold::None || (hold.kind == Hold::Supplier && hold.billParty != hold.party))
        return true;
    // Its own lines are what it gave back under the hold: the hold's other
    // goods are read after the writes.
    Lines own;
    if (!DBStockTransaction::instance()->documentGoods(stored.TRANSACTION_TYPE, stored.ENTRY_NO, &own))
        return notRead(QStringLiteral("the lines of %1").arg(stored.ENTRY_NO),
                       QStringLiteral("ledger %1").arg(stored.LEDGER_ID));
    // m_hold is set only once the lines are read, so a failed read leaves it None.
    m_hold = hold;
    for (const StockTransactionDelegate &line : qAsConst(own)) {
        if (!addGoods(line, &m_ownBefore))
            return false;
    }
    return true;
}

bool ReturnLimit::returnHolds(const AccountTransactionDelegate &giveBack) const
{
    Hold hold;
    if (!holdOf(giveBack, &hold))
        return false;
    if (hold.kind == Hold::None)
        return true;
    const bool purchase = hold.kind == Hold::Supplier;
    // When the bill's party and the return's differ, the return is refused unless it is the
    // watched row saved with the same ledger and bill number. In that case a purchase return
    // passes unchecked, while a sale return is still checked against its bill.
    if (hold.billParty != hold.party) {
        // Saved again as it was stored, from a year file before this held.
        const bool asStored = m_stored.ID > 0 && m_stored.ID == giveBack.ID
                              && m_stored.LEDGER_ID == giveBack.LEDGER_ID && m_stored.PARTY_NO == giveBack.PARTY_NO;
        if (!asStored)
            return refuse((purchase ? QStringLiteral("%1 was bought from %2") : QStringLiteral("%1 was billed to %2"))
                              .arg(hold.billNo, partyName(hold.billParty)),
                          QStringLiteral("return %1 of ledger %2, the bill's ledger %3")
                              .arg(giveBack.ENTRY_NO)
                              .arg(giveBack.LEDGER_ID)
                              .arg(hold.billParty));
        if (purchase)
            return true;
    }
    Lines given;
    Lines givenBack;
    // The hold is read after the writes, so givenBack already holds this return's new lines; they
    // are told apart from the others by ENTRY_NO.
    if (!readHold(hold, giveBack.TRANSACTION_TYPE, &given, &givenBack))
        return false;
    QList<qint64> lots;
    QHash<qint64, qint64> itemOf;
    Lots own;
    Lines othersLines;
    for (const StockTransactionDelegate &line : qAsConst(givenBack)) {
        if (line.ENTRY_NO != giveBack.ENTRY_NO) {
            othersLines << line;
            continue;
        }
        // lots keeps the order in which lots first appear, so refusals name them in the return's
        // own order.
        if (!lots.contains(line.STOCK_ID)) {
            lots << line.STOCK_ID;
            itemOf.insert(line.STOCK_ID, line.ITEM_ID);
        }
        if (!addGoods(line, &own))
            return false;
    }
    const QSet<qint64> asked(lots.cbegin(), lots.cend());
    Lots had;
    Lots others;
    if (!addLotGoods(given, asked, &had) || !addLotGoods(othersLines, asked, &others))
        return false;
    // Stored goods count as allowance only for the same row under the same hold; a return that now
    // names another bill or supplier meets the full limit.
    const Lots before = sameHold(m_hold, hold) && m_stored.ID == giveBack.ID ? m_ownBefore : Lots();
    const QString holder = purchase ? QStringLiteral("the purchases from %1 have").arg(partyName(hold.party))
                                    : QStringLiteral("%1 has").arg(hold.billNo);
    for (qint64 lot : qAsConst(lots)) {
        // A lot that was never given under the hold is not limited here.
        if (!had.contains(lot))
            continue;
        const QString name = lotName(lot, itemOf.value(lot));
        const QString detail = QStringLiteral("item %1, lot %2, return %3 of ledger %4")
                                   .arg(itemOf.value(lot))
                                   .arg(lot)
                                   .arg(giveBack.ENTRY_NO)
                                   .arg(giveBack.LEDGER_ID);
        if (!returnSideHolds(name, holder, QString(), had[lot].paid, others.value(lot).paid, own[lot].paid,
                             before.value(lot).paid, detail)
            || !returnSideHolds(name, holder, QStringLiteral("free"), had[lot].free, others.value(lot).free,
                                own[lot].free, before.value(lot).free, detail + QStringLiteral(", free goods")))
            return false;
    }
    return true;
}

// A purchase's returns are its supplier's: a return picked from several of
// his bills names only the last.
bool ReturnLimit::watchBill(const AccountTransactionDelegate &stored)
{
    const QString returnKind = returnKindOf(stored.TRANSACTION_TYPE);
    const bool purchase = stored.TRANSACTION_TYPE == TransactionType::PURCHASE;
    DBStockTransaction *stock = DBStockTransaction::instance();
    Lines naming;
    Lines returned;
    Lines own;
    const QString detail = QStringLiteral("bill %1 of ledger %2").arg(stored.ENTRY_NO).arg(stored.LEDGER_ID);
    if (!stock->returnsNaming(returnKind, stored.ENTRY_NO, &naming)
        || (purchase && !stock->ledgerReturnsNamingItsBills(returnKind, stored.TRANSACTION_TYPE, stored.LEDGER_ID,
                                                            &returned)))
        return notRead(QStringLiteral("the returns of %1").arg(stored.ENTRY_NO), detail);
    // m_namingParties keeps each ledger that has returns naming this bill once, with the first
    // such return's number, for the ledger-change check in billHolds.
    QSet<qint64> parties;
    for (const StockTransactionDelegate &line : qAsConst(naming)) {
        if (!parties.contains(line.LEDGER_ID)) {
            parties.insert(line.LEDGER_ID);
            m_namingParties << qMakePair(line.LEDGER_ID, line.ENTRY_NO);
        }
    }
    // A sale's returns are only those that name it.
    if (!purchase)
        returned = naming;
    if (returned.isEmpty())
        return true;
    if (!stock->documentGoods(stored.TRANSACTION_TYPE, stored.ENTRY_NO, &own))
        return notRead(QStringLiteral("the lines of %1").arg(stored.ENTRY_NO), detail);
    QSet<qint64> returnedLots;
    for (const StockTransactionDelegate &line : qAsConst(returned))
        returnedLots.insert(line.STOCK_ID);
    for (const StockTransactionDelegate &line : qAsConst(own)) {
        // Only lots that this bill holds and a return has taken are watched; the contains check
        // keeps them unique in first-seen order.
        if (returnedLots.contains(line.STOCK_ID) && !m_heldLots.contains(line.STOCK_ID)) {
            m_heldLots << line.STOCK_ID;
            m_itemOf.insert(line.STOCK_ID, line.ITEM_ID);
        }
    }
    if (m_heldLots.isEmpty())
        return true;
    const QSet<qint64> held(m_heldLots.cbegin(), m_heldLots.cend());
    if (!addLotGoods(returned, held, &m_returned))
        return false;
    // For a purchase, what was held is every purchase of the lot from the supplier, which matches
    // how its returns are limited.
    if (!purchase)
        return addLotGoods(own, held, &m_billBefore);
    Lines given;
    return (stock->ledgerGoods(stored.TRANSACTION_TYPE, stored.LEDGER_ID, &given)
            || notRead(QStringLiteral("the purchases of %1").arg(partyName(stored.LEDGER_ID)), detail))
           && addLotGoods(given, held, &m_billBefore);
}

bool ReturnLimit::billHolds(const AccountTransactionDelegate &bill) const
{
    if (bill.LEDGER_ID != m_stored.LEDGER_ID) {
        // A move to another ledger is refused while any return naming the bill is on a different
        // ledger; the first such return is named.
        for (const QPair<qint64, QString> &party : m_namingParties) {
            if (party.first != bill.LEDGER_ID)
                return refuse(QStringLiteral("%1 cannot move to %2: its return %3 is on %4")
                                  .arg(bill.ENTRY_NO, partyName(bill.LEDGER_ID), party.second,
                                       partyName(party.first)),
                              QStringLiteral("bill %1 from ledger %2 to %3")
                                  .arg(bill.ENTRY_NO)
                                  .arg(m_stored.LEDGER_ID)
                                  .arg(bill.LEDGER_ID));
        }
    }
    // With no watched lot there is nothing the bill must keep.
    if (m_heldLots.isEmpty())
        return true;
    const bool purchase = bill.TRANSACTION_TYPE == TransactionType::PURCHASE;
    DBStockTransaction *stock = DBStockTransaction::instance();
    Lines now;
    // A purchase is read through the stored supplier's purchases as now written, and a sale
    // through its own lines.
    const bool read = purchase ? stock->ledgerGoods(bill.TRANSACTION_TYPE, m_stored.LEDGER_ID, &now)
                               : stock->documentGoods(bill.TRANSACTION_TYPE, bill.ENTRY_NO, &now);
    const QString detail = QStringLiteral("bill %1 of ledger %2").arg(bill.ENTRY_NO).arg(m_stored.LEDGER_ID);
    Lots after;
    if (!read)
        return notRead(QStringLiteral("the lines of %1").arg(bill.ENTRY_NO), detail);
    if (!addLotGoods(now, QSet<qint64>(m_heldLots.cbegin(), m_heldLots.cend()), &after))
        return false;
    const QString supplier = partyName(m_stored.LEDGER_ID);
    const QString holder = purchase ? QStringLiteral("the purchases from %1").arg(supplier) : bill.ENTRY_NO;
    const QString returnedTo =
        purchase ? QStringLiteral("the returns to %1").arg(supplier) : QStringLiteral("its returns");
    // Only lots recorded by watchBill are checked, each side against what was returned of it and
    // what was held before.
    for (qint64 lot : m_heldLots) {
        const QString name = lotName(lot, m_itemOf.value(lot));
        const QString lotDetail = QStringLiteral("item %1, lot %2, %3").arg(m_itemOf.value(lot)).arg(lot).arg(detail);
        if (!billSideHolds(name, holder, returnedTo, QString(), after.value(lot).paid, m_returned.value(lot).paid,
                           m_billBefore.value(lot).paid, lotDetail)
            || !billSideHolds(name, holder, returnedTo, QStringLiteral("free"), after.value(lot).free,
                              m_returned.value(lot).free, m_billBefore.value(lot).free,
                              lotDetail + QStringLiteral(", free goods")))
            return false;
    }
    return true;
}

} // namespace DocumentPosting
