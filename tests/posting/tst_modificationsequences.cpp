/*
 * Runs seeded random sequences of document and voucher postings, voucher modifications, ledger and
 * stock opening changes, refused saves and one reset. After every step it checks balances and that
 * each bill's settled amount matches the vouchers that name it. setUpYear() builds lots, parties
 * with opening rows and other ledgers. The posting steps record bills and vouchers in m_purchases,
 * m_sales and m_vouchers, which later steps draw from and resetYear() empties. Round-trip steps
 * compare valuesDump(), while refused steps compare the full DatabaseProbe::dump().
 * modifyThenModifyBack() does one of each change with fixed values.
 */
#include "DBProducts.h"
#include "ModificationTestSupport.h"
#include "Money.h"
#include "VoucherTestSupport.h"

#include <QRandomGenerator>

using namespace PostingTest;
using namespace ModificationTest;
using namespace VoucherTest;

namespace {

// ledgerId is the party the bill was posted on, so a voucher naming the bill is posted on that
// same party.
struct Bill
{
    QString entryNo;
    qint64 ledgerId = -1;
};

// The item is repeated for each of its lots, giving SOAP two entries with different stockId
// values.
struct Lot
{
    Fixtures::ItemFixture item;
    qint64 stockId = -1;
};

// Says how to run a failed sequence again.
struct FailureNote
{
    quint32 seed = 0;
    int step = -1;
    QString operation;

    // The destructor runs when randomSequences() returns, including the early return after a
    // failed step, so it reports the last step and operation reached.
    ~FailureNote()
    {
        if (QTest::currentTestFailed())
            qWarning().noquote() << QStringLiteral("Sequence failed at step %1 (%2); run it again with "
                                                   "VORNDAL_SEQUENCE_SEED=%3")
                                        .arg(step)
                                        .arg(operation)
                                        .arg(seed);
    }
};

LedgerDelegate ledgerWithOpening(const QString &name, const QString &group, const QString &debit,
                                 const QString &credit)
{
    const LedgerDelegate made = Fixtures::makeLedger(name, group, debit, credit);
    // The run stops at once when the ledger or its opening rows cannot be made.
    // ledgerOpeningThereAndBack() draws only from ledgers holding an Opening row.
    if (made.ID <= 0 || !DBAccountTransaction::instance()->insertOpeningBalances({made}))
        qFatal("cannot make the ledger %s", qPrintable(name));
    return made;
}

bool hasOpeningRow(const QString &path, qint64 ledgerId)
{
    return DatabaseProbe::value(path, QStringLiteral("SELECT COUNT(*) FROM ACCOUNT_TRANSACTIONS WHERE LEDGER_ID = %1 "
                                                     "AND TRANSACTION_TYPE = 'Opening'")
                                          .arg(ledgerId))
               .toInt()
           > 0;
}

} // namespace

class TestModificationSequences : public QObject
{
    Q_OBJECT

private slots:
    void randomSequences_data();
    void randomSequences();
    void modifyThenModifyBack();

private:
    QRandomGenerator m_rng;
    QString m_path;
    int m_number = 0;
    qint64 m_unique = 0;
    QList<Lot> m_lots;
    QList<LedgerDelegate> m_suppliers;
    QList<LedgerDelegate> m_shops;
    QList<qint64> m_expenses;
    QList<qint64> m_moneyLedgers;
    QList<qint64> m_allLedgers;
    QList<Bill> m_purchases;
    QList<Bill> m_sales;
    QStringList m_vouchers;

    void setUpYear();
    // pick() needs a size of at least 1. chance() takes a percentage, and money() gives 1.00 to
    // 4999.99 in paise steps.
    int pick(int size) { return int(m_rng.bounded(size)); }
    bool chance(int percent) { return int(m_rng.bounded(100)) < percent; }
    // bounded(100, 500000) yields 100 to 499999, so the division gives whole paise.
    double money() { return m_rng.bounded(100, 500000) / 100.0; }
    qint64 time();
    QString number(const QString &prefix) { return prefix + QString::number(++m_number); }
    QList<TransactionItemDelegate> lines();

    void postDocument(QString *what);
    void postVoucher(bool payment, QString *what);
    QList<VoucherLedgerEntry> changedLines(const QList<AccountTransactionDelegate> &rows);
    void modifyVoucher(QString *what);
    void voucherThereAndBack(QString *what);
    QList<QString> randomOpening();
    void changeLedgerOpening(QString *what);
    void ledgerOpeningThereAndBack(QString *what);
    void changeStockOpening(bool andBack, QString *what);
    void refusedChange(QString *what);
    void resetYear(QString *what);
    QStringList settlementFindings();
};

void TestModificationSequences::setUpYear()
{
    // Called by each test slot rather than an init(), so counters and lists restart with every
    // data row.
    m_path = Fixtures::openFreshCompanyDatabase();
    m_number = 0;
    m_unique = 0;
    m_lots.clear();
    m_purchases.clear();
    m_sales.clear();
    m_vouchers.clear();
    const Fixtures::ItemFixture soap = Fixtures::makeItem();
    ItemStockDelegate second = soap.stock;
    second.ID = 0;
    second.BATCH_NO = "00002";
    second.OPENING_STOCK = "5";
    second.BALANCE_STOCK.clear();
    Fixtures::ItemFields oilFields;
    oilFields.name = "OIL";
    oilFields.openingStock = "20";
    const Fixtures::ItemFixture oil = Fixtures::makeItem(oilFields);
    // Three lots: SOAP's own, SOAP's second lot "00002" with opening 5, and OIL's with opening 20.
    m_lots = {{soap, soap.stock.ID}, {soap, Fixtures::makeStockLot(second).ID}, {oil, oil.stock.ID}};

    m_suppliers = {ledgerWithOpening("RAM TRADERS", LedgerGroupName::SUNDRY_CREDITORS, "0.00", "1500.00"),
                   ledgerWithOpening("SITA AGENCIES", LedgerGroupName::SUNDRY_CREDITORS, "0.00", "0.00")};
    m_shops = {ledgerWithOpening("SHOP", LedgerGroupName::SUNDRY_DEBTORS, "250.50", "0.00"),
               ledgerWithOpening("CORNER STORE", LedgerGroupName::SUNDRY_DEBTORS, "0.00", "0.00")};
    m_expenses = {Fixtures::makeLedger("RENT", LedgerGroupName::EXPENSES).ID,
                  Fixtures::makeLedger("SALARY", LedgerGroupName::EXPENSES).ID};
    // Ledger 1 is paired with the new bank ledger as the two money sides of vouchers.
    m_moneyLedgers = {1, Fixtures::makeLedger("BANK", LedgerGroupName::BANK_ACCOUNT).ID};
    // IDs 1 to 5 of the fresh file, then suppliers, shops, expenses and bank; these are the
    // ledgers whose openings may change or that vouchers may add.
    m_allLedgers = {1, 2, 3, 4, 5};
    for (const LedgerDelegate &l : m_suppliers + m_shops)
        m_allLedgers << l.ID;
    m_allLedgers << m_expenses << m_moneyLedgers.last();
    // A new ledger's totals hold the column default "0"; as "0.00" they
    // read the same and compare equal after a change and its undoing.
    QVERIFY(DBLedger::instance()->resetLedgerBalances());
}

qint64 TestModificationSequences::time()
{
    // Day 1 to 28, hour 9 to 19 and minute 0 to 59. The growing m_unique is added, so two equal
    // draws still give different times.
    return at(1 + pick(28), 9 + pick(11), pick(60)) + ++m_unique;
}

QList<TransactionItemDelegate> TestModificationSequences::lines()
{
    QList<TransactionItemDelegate> made;
    // One or two lines of 1 to 15 units at 45 each; for example, 7 units give "315".
    for (int i = 0, n = 1 + pick(2); i < n; ++i) {
        const Lot &lot = m_lots[pick(m_lots.size())];
        const int quantity = 1 + pick(15);
        made << Fixtures::itemLine(lot.item, QString::number(quantity), QString::number(quantity * 45), lot.stockId);
    }
    return made;
}

void TestModificationSequences::postDocument(QString *what)
{
    // Purchases and wholesale bills twice as often: vouchers settle them.
    static const QStringList kinds = {TransactionType::PURCHASE,          TransactionType::WHOLE_SALE,
                                      TransactionType::PURCHASE,          TransactionType::WHOLE_SALE,
                                      TransactionType::RETAIL_SALE,       TransactionType::PURCHASE_RETURN,
                                      TransactionType::WHOLE_SALE_RETURN, TransactionType::RETAIL_SALE_RETURN,
                                      TransactionType::STOCK_ISSUE,       TransactionType::STOCK_RECIPIENT};
    // Purchase and WholeSale each come 20% of the time and the other six kinds 10%.
    const QString kind = kinds[pick(kinds.size())];
    // StockRecipient goes with purchases to a supplier. Every other kind goes to a shop.
    const bool supplierSide = kind == TransactionType::PURCHASE || kind == TransactionType::PURCHASE_RETURN
                              || kind == TransactionType::STOCK_RECIPIENT;
    const LedgerDelegate party = supplierSide ? m_suppliers[pick(m_suppliers.size())] : m_shops[pick(m_shops.size())];
    // The prefix is the kind's first two characters. The shared counter keeps numbers distinct
    // even where two kinds share a prefix.
    const QString entryNo = number(kind.left(2) + "-");
    const QString amount = Money::toStored(money());
    *what = QStringLiteral("post %1 %2 of %3 on ledger %4").arg(kind, entryNo, amount).arg(party.ID);
    QVERIFY2(post(kind, party, lines(), entryNo, time(), amount), qPrintable(*what));
    // Only purchases and wholesale bills are recorded, because these are the bills vouchers may
    // name.
    if (kind == TransactionType::PURCHASE)
        m_purchases << Bill{entryNo, party.ID};
    if (kind == TransactionType::WHOLE_SALE)
        m_sales << Bill{entryNo, party.ID};
}

// A payment pays a supplier or an expense from cash or bank; a receipt
// takes money from shops. Most of them name a bill of their party.
void TestModificationSequences::postVoucher(bool payment, QString *what)
{
    const QList<Bill> &bills = payment ? m_purchases : m_sales;
    QString billNo;
    // pick(2) relies on exactly two suppliers and two shops from setUpYear().
    qint64 party = payment ? m_suppliers[pick(2)].ID : m_shops[pick(2)].ID;
    // Seventy percent of vouchers name a recorded bill and then take that bill's party.
    if (!bills.isEmpty() && chance(70)) {
        const Bill bill = bills[pick(bills.size())];
        billNo = bill.entryNo;
        party = bill.ledgerId;
    }
    QList<LedgerDelegate> parties = {ledger(party)};
    QList<double> partyAmounts = {money()};
    if (chance(40)) {
        // In 40% of vouchers a second party is added: an expense for a payment, or the other shop
        // for a receipt.
        const qint64 other = payment ? m_expenses[pick(2)] : (party == m_shops[0].ID ? m_shops[1].ID : m_shops[0].ID);
        parties << ledger(other);
        partyAmounts << money();
    }
    QList<LedgerDelegate> payers = {ledger(m_moneyLedgers[pick(2)])};
    double total = 0;
    for (double amount : partyAmounts)
        total += amount;
    QList<double> moneyAmounts = {total};
    if (chance(30)) {
        payers << ledger(payers.first().ID == 1 ? m_moneyLedgers[1] : 1);
        // Half the total is rounded through toStored() and the other ledger takes the remainder,
        // so the two parts always add up to total.
        moneyAmounts = {Money::parse(Money::toStored(total / 2)), total - Money::parse(Money::toStored(total / 2))};
    }
    const QString entryNo = number(payment ? "PV-" : "RV-");
    *what = QStringLiteral("post %1 against %2").arg(entryNo, billNo.isEmpty() ? "no bill" : billNo);
    Transaction *t = Transaction::instance();
    // The money ledgers come first for a payment and the parties first for a receipt, and the bill
    // number is passed in either case.
    const bool posted = payment
                            ? t->postPaymentReceipt(payers, amountTexts(moneyAmounts), parties,
                                                    amountTexts(partyAmounts), entryNo, time(), true, billNo, "posted")
                            : t->postPaymentReceipt(parties, amountTexts(partyAmounts), payers,
                                                    amountTexts(moneyAmounts), entryNo, time(), false, billNo,
                                                    "posted");
    QVERIFY2(posted, qPrintable(*what));
    m_vouchers << entryNo;
}

// Amounts changed, ledgers dropped, moved to the other side or added; the
// row that settles a named bill stays first on its side.
QList<VoucherLedgerEntry> TestModificationSequences::changedLines(const QList<AccountTransactionDelegate> &rows)
{
    // The first row decides the voucher's kind and whether it names a bill.
    const bool payment = rows.first().TRANSACTION_TYPE == TransactionType::PAYMENT;
    const bool named = !rows.first().PARTY_NO.isEmpty();
    int settling = -1;
    // The settling row is the first with a non-negative amount in a payment or a negative one in a
    // receipt, which is the row settlementFindings() counts.
    for (int i = 0; i < rows.size() && settling < 0; ++i) {
        if ((Money::parsePaise(rows[i].AMOUNT) >= 0) == payment)
            settling = i;
    }
    QList<VoucherLedgerEntry> debit;
    QList<VoucherLedgerEntry> credit;
    QSet<qint64> used;
    for (const AccountTransactionDelegate &row : rows)
        used << row.LEDGER_ID;
    for (int i = 0; i < rows.size(); ++i) {
        const bool isSettling = i == settling && named;
        // Any row but the settling one of a named voucher may be dropped, one time in four, as
        // long as the voucher has more than one row.
        if (!isSettling && chance(25) && rows.size() > 1)
            continue;
        // Thirty percent of rows keep their old unsigned amount and the rest get a new money()
        // value.
        double amount = chance(30) ? qAbs(rows[i].AMOUNT.toDouble()) : money();
        bool debitSide = Money::parsePaise(rows[i].AMOUNT) >= 0;
        // A row before the settling one switched to its side would settle
        // the bill in its place.
        if (!isSettling && !(named && i < settling) && chance(10))
            debitSide = !debitSide;
        // A debit line is positive and a credit line negative, as line() takes them.
        const VoucherLedgerEntry entry = line(rows[i].LEDGER_ID, debitSide ? amount : -amount);
        QList<VoucherLedgerEntry> &side = debitSide ? debit : credit;
        if (isSettling)
            side.prepend(entry);
        else
            side << entry;
    }
    // A ledger is added 40% of the time, or always when every row was dropped. A drawn ledger
    // already on the voucher is used only in that empty case, alone on the credit side.
    if (chance(40) || debit.size() + credit.size() == 0) {
        const qint64 added = m_allLedgers[pick(m_allLedgers.size())];
        if (!used.contains(added)) {
            const bool debitSide = chance(50);
            (debitSide ? debit : credit) << line(added, debitSide ? money() : -money());
        } else if (debit.size() + credit.size() == 0) {
            credit << line(added, -money());
        }
    }
    // Debits are listed before credits, so a settling debit or credit is first on its side.
    return debit + credit;
}

void TestModificationSequences::modifyVoucher(QString *what)
{
    // With no voucher recorded the step posts one instead, so every roll still changes the file.
    if (m_vouchers.isEmpty())
        return postVoucher(chance(50), what);
    const QString entryNo = m_vouchers[pick(m_vouchers.size())];
    const QList<AccountTransactionDelegate> rows = voucherRows(entryNo);
    QVERIFY2(!rows.isEmpty(), qPrintable(entryNo));
    *what = QStringLiteral("modify %1").arg(entryNo);
    QVERIFY2(Transaction::instance()->modifyPaymentReceipt(rows, changedLines(rows), "changed"), qPrintable(*what));
}

// Changed and changed back: every value of the year file is as before,
// the voucher's rows keeping their values if not their IDs.
void TestModificationSequences::voucherThereAndBack(QString *what)
{
    if (m_vouchers.isEmpty())
        return postVoucher(chance(50), what);
    const QString entryNo = m_vouchers[pick(m_vouchers.size())];
    const QList<AccountTransactionDelegate> rows = voucherRows(entryNo);
    *what = QStringLiteral("modify %1 and back").arg(entryNo);
    const QString before = valuesDump(m_path);
    Transaction *t = Transaction::instance();
    QVERIFY2(t->modifyPaymentReceipt(rows, changedLines(rows), "there"), qPrintable(*what));
    VORNDAL_VERIFY_BALANCES();
    // The rows are read again because the first modification replaced them. linesOf(rows) and the
    // old remark rebuild the voucher as it was.
    QVERIFY2(t->modifyPaymentReceipt(voucherRows(entryNo), linesOf(rows), rows.first().REMARK), qPrintable(*what));
    QCOMPARE(valuesDump(m_path), before);
}

// Debit and credit texts as the opening editor or the ledger form give
// them: one side, the other, or both.
QList<QString> TestModificationSequences::randomOpening()
{
    // Thirty percent are display-formatted texts of 10.00 to 49999.90. The rest use the stored
    // form, as the ledger form gives them.
    const QString amount = chance(30) ? Money::toDisplay(money() * 10) : Money::toStored(money());
    switch (pick(3)) {
    case 0:
        return {QStringLiteral("0.00"), amount};
    case 1:
        return {amount, QStringLiteral("0.00")};
    default:
        // In this case both sides carry a non-zero amount.
        return {Money::toStored(money()), amount};
    }
}

void TestModificationSequences::changeLedgerOpening(QString *what)
{
    const qint64 id = m_allLedgers[pick(m_allLedgers.size())];
    const QList<QString> opening = randomOpening();
    *what = QStringLiteral("opening of ledger %1: credit %2 debit %3").arg(id).arg(opening[0], opening[1]);
    QVERIFY2(Transaction::instance()->modifyLedgerOpening(opening[0], opening[1], ledger(id)), qPrintable(*what));
}

void TestModificationSequences::ledgerOpeningThereAndBack(QString *what)
{
    // Only ledgers that hold an Opening row are drawn. The ledger is read before the change, so
    // its stored opening texts can restore it.
    QList<qint64> withRow;
    for (qint64 id : m_allLedgers) {
        if (hasOpeningRow(m_path, id))
            withRow << id;
    }
    const LedgerDelegate stored = ledger(withRow[pick(withRow.size())]);
    const QList<QString> opening = randomOpening();
    *what = QStringLiteral("opening of ledger %1 and back").arg(stored.ID);
    const QString before = valuesDump(m_path);
    Transaction *t = Transaction::instance();
    QVERIFY2(t->modifyLedgerOpening(opening[0], opening[1], stored), qPrintable(*what));
    VORNDAL_VERIFY_BALANCES();
    QVERIFY2(t->modifyLedgerOpening(stored.OPENING_CREDIT, stored.OPENING_DEBIT, stored), qPrintable(*what));
    QCOMPARE(valuesDump(m_path), before);
}

// The stock editors pass the new opening and the balance it gives.
void TestModificationSequences::changeStockOpening(bool andBack, QString *what)
{
    const qint64 stockId = m_lots[pick(m_lots.size())].stockId;
    const ItemStockDelegate lot = DBProducts::instance()->itemStockById(stockId);
    // The new opening is 0 to 40 whole units.
    const qint64 opening = m_rng.bounded(41);
    // The balance moves by the opening's change. For example, balance 14 and opening 10 with new
    // opening 3 give 7.
    const qint64 balance = lot.BALANCE_STOCK.toLongLong() + opening - lot.OPENING_STOCK.toLongLong();
    *what = QStringLiteral("opening stock of lot %1: %2 -> %3%4")
                .arg(stockId)
                .arg(lot.OPENING_STOCK)
                .arg(opening)
                .arg(andBack ? " and back" : "");
    const QString before = valuesDump(m_path);
    Transaction *t = Transaction::instance();
    QVERIFY2(t->modifyStockOpening(stockId, QString::number(opening), QString::number(balance)), qPrintable(*what));
    // Without andBack the new opening stays, and the step's balance check runs in
    // randomSequences().
    if (!andBack)
        return;
    VORNDAL_VERIFY_BALANCES();
    QVERIFY2(t->modifyStockOpening(stockId, lot.OPENING_STOCK, lot.BALANCE_STOCK), qPrintable(*what));
    QCOMPARE(valuesDump(m_path), before);
}

// Saves that must be refused store nothing at all.
void TestModificationSequences::refusedChange(QString *what)
{
    Transaction *t = Transaction::instance();
    // The full dump is taken, not valuesDump(), so even a changed ID or an added row counts.
    const QString before = DatabaseProbe::dump(m_path);
    bool done = false;
    // Each of the four refusals is equally likely. The two voucher cases return untried, with
    // nothing to compare, when no voucher is recorded.
    switch (pick(4)) {
    case 0:
        *what = QStringLiteral("refused: opening stock 2.5");
        done = t->modifyStockOpening(m_lots[pick(m_lots.size())].stockId, "2.5", "10");
        break;
    case 1:
        *what = QStringLiteral("refused: opening not an amount");
        done = t->modifyLedgerOpening("0.00", "1O0", ledger(m_allLedgers[pick(m_allLedgers.size())]));
        break;
    case 2: {
        *what = QStringLiteral("refused: a line on the wrong side");
        if (m_vouchers.isEmpty())
            return;
        const QList<AccountTransactionDelegate> rows = voucherRows(m_vouchers[pick(m_vouchers.size())]);
        QList<VoucherLedgerEntry> wrong = linesOf(rows);
        // The first line is moved to the other side while its amount stays the same.
        wrong.first().isDebit = !wrong.first().isDebit;
        done = t->modifyPaymentReceipt(rows, wrong, "wrong");
        break;
    }
    default: {
        *what = QStringLiteral("refused: a voucher read before a row was added");
        if (m_vouchers.isEmpty())
            return;
        QList<AccountTransactionDelegate> rows = voucherRows(m_vouchers[pick(m_vouchers.size())]);
        const QList<VoucherLedgerEntry> lines = linesOf(rows);
        // The rows passed lack the last stored row, while the lines still describe all of them.
        rows.removeLast();
        done = t->modifyPaymentReceipt(rows, lines, "stale");
        break;
    }
    }
    QVERIFY2(!done, qPrintable(*what));
    QCOMPARE(DatabaseProbe::dump(m_path), before);
}

void TestModificationSequences::resetYear(QString *what)
{
    *what = QStringLiteral("reset");
    // The lists are emptied so that later steps name no bill or voucher posted before the reset.
    QVERIFY(Transaction::instance()->resetAllTransactions());
    QCOMPARE(count(m_path, "STOCK_TRANSACTIONS"), 0);
    m_purchases.clear();
    m_sales.clear();
    m_vouchers.clear();
}

// Each bill is settled by what the vouchers naming it settle: the first row
// of a payment's debit side or of a receipt's credit side, minus its amount
// (a payment moves a purchase's settled amount down, a receipt a sale's up).
QStringList TestModificationSequences::settlementFindings()
{
    QMap<QString, qint64> expected;
    // Every recorded bill starts at 0, so a bill no voucher names must read as settled 0.
    for (const Bill &bill : m_purchases + m_sales)
        expected.insert(bill.entryNo, 0);
    QSet<QString> seen;
    const QString voucherRowsNamingBills = "SELECT ENTRY_NO, PARTY_NO, TRANSACTION_TYPE, AMOUNT FROM "
                                           "ACCOUNT_TRANSACTIONS WHERE TRANSACTION_TYPE IN ('Payment', 'Receipt') AND "
                                           "PARTY_NO != '' ORDER BY ID";
    // Rows are read in ID order, and only the first row of each voucher whose sign fits its kind
    // is counted. A payment of 1000.00 naming P-1 gives -1000.00, and a receipt row of -118.00
    // gives 118.00.
    for (const QVariantList &row : DatabaseProbe::rows(m_path, voucherRowsNamingBills)) {
        const qint64 amount = Money::parsePaise(row[3].toString());
        const bool payment = row[2].toString() == TransactionType::PAYMENT;
        if ((amount >= 0) != payment || seen.contains(row[0].toString()))
            continue;
        seen << row[0].toString();
        expected[row[1].toString()] -= amount;
    }
    QStringList findings;
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        const QString stored = settled(m_path, it.key());
        // A stored text holding a comma is reported whatever amount it parses to.
        if (stored.contains(',') || Money::parsePaise(stored) != it.value())
            findings << QStringLiteral("bill %1 settled %2, vouchers give %3")
                            .arg(it.key(), stored, Money::fromPaise(it.value()));
    }
    return findings;
}

void TestModificationSequences::randomSequences_data()
{
    QTest::addColumn<quint32>("seed");
    const QByteArray chosen = qgetenv("VORNDAL_SEQUENCE_SEED");
    if (!chosen.isEmpty()) {
        // A set seed's own text becomes the tag.
        QTest::newRow(chosen.constData()) << chosen.toUInt();
        return;
    }
    for (quint32 seed : {1u, 2u, 20240601u})
        QTest::newRow(qPrintable(QString::number(seed))) << seed;
    // Besides the fixed seeds, one fresh seed is drawn per run, and its value is in the tag so
    // FailureNote's variable can replay it.
    const quint32 fresh = QRandomGenerator::global()->generate();
    QTest::newRow(qPrintable(QStringLiteral("fresh %1").arg(fresh))) << fresh;
}

// Postings of every kind, voucher modifications, opening changes and one
// reset in a seeded random order; after every step every running balance,
// ledger total and lot balance agrees with the rows.
void TestModificationSequences::randomSequences()
{
    QFETCH(quint32, seed);
    m_rng.seed(seed);
    FailureNote note;
    note.seed = seed;
    setUpYear();
    const int steps = 70;
    // The single reset falls on a step from 40 to 59, after enough postings for it to clear
    // something.
    const int resetStep = 40 + pick(20);
    for (int step = 0; step < steps; ++step) {
        note.step = step;
        note.operation.clear();
        // Rolls split 30 document, 20 voucher, 14 voucher modification, 7 voucher round trip, 8
        // ledger opening, 4 opening round trip, 9 stock opening and 8 refused. At resetStep the
        // roll is drawn but ignored.
        const int roll = pick(100);
        if (step == resetStep)
            resetYear(&note.operation);
        else if (roll < 30)
            postDocument(&note.operation);
        else if (roll < 50)
            postVoucher(chance(50), &note.operation);
        else if (roll < 64)
            modifyVoucher(&note.operation);
        else if (roll < 71)
            voucherThereAndBack(&note.operation);
        else if (roll < 79)
            changeLedgerOpening(&note.operation);
        else if (roll < 83)
            ledgerOpeningThereAndBack(&note.operation);
        else if (roll < 92)
            changeStockOpening(chance(40), &note.operation);
        else
            refusedChange(&note.operation);
        // A helper's failed QVERIFY returns only from that helper, so the loop stops here before
        // further checks.
        if (QTest::currentTestFailed())
            return;
        VORNDAL_VERIFY_BALANCES();
        const QStringList unsettled = settlementFindings();
        QVERIFY2(unsettled.isEmpty(), qPrintable(unsettled.join('\n')));
    }
}

// One of each change, then its undoing: every value as it was.
void TestModificationSequences::modifyThenModifyBack()
{
    setUpYear();
    Transaction *t = Transaction::instance();
    const LedgerDelegate supplier = m_suppliers.first();
    // P-1 is bought for 1000 and PV-1 pays 1100 from ledger 1: 1000 to the supplier naming P-1 and
    // 100 to RENT.
    QVERIFY(post("Purchase", supplier, {Fixtures::itemLine(m_lots[0].item, "4", "160")}, "P-1", at(2), "1000"));
    QVERIFY(t->postPaymentReceipt({ledger(1)}, amountTexts({1100}), {supplier, ledger(m_expenses[0])},
                                  amountTexts({1000, 100}), "PV-1", at(3), true, "P-1", "posted"));
    QVERIFY(post("WholeSale", m_shops[0], {Fixtures::itemLine(m_lots[1].item, "2", "90", m_lots[1].stockId)}, "WS-1",
                 at(4), "118"));
    QVERIFY(t->postPaymentReceipt({ledger(1)}, amountTexts({60}), {ledger(m_expenses[1])}, amountTexts({60}), "PV-2",
                                  at(6), true, "", "later"));
    const QString before = valuesDump(m_path);

    const QList<AccountTransactionDelegate> rows = voucherRows("PV-1");
    // PV-1 becomes 700 to the supplier, 45 to SALARY and 745 from ledger 1, so P-1 now reads
    // settled -700.00.
    QVERIFY(t->modifyPaymentReceipt(rows, {line(supplier.ID, 700), line(m_expenses[1], 45), line(1, -745)}, "x"));
    QCOMPARE(settled(m_path, "P-1"), QStringLiteral("-700.00"));
    VORNDAL_VERIFY_BALANCES();
    QVERIFY(t->modifyPaymentReceipt(voucherRows("PV-1"), linesOf(rows), "posted"));
    QCOMPARE(valuesDump(m_path), before);

    // "300" goes in as credit and "0.00" as debit. The stored supplier's own texts then restore
    // it.
    QVERIFY(t->modifyLedgerOpening("300", "0.00", supplier));
    VORNDAL_VERIFY_BALANCES();
    QVERIFY(t->modifyLedgerOpening(supplier.OPENING_CREDIT, supplier.OPENING_DEBIT, supplier));
    QCOMPARE(valuesDump(m_path), before);

    // Lot 0 goes from opening 10 and balance 14 to 3 and 7 (14 + 3 - 10). Restoring 10 and 14 must
    // give back the first values dump.
    QVERIFY(t->modifyStockOpening(m_lots[0].stockId, "3", "7"));
    QCOMPARE(lotBalance(m_path, m_lots[0].stockId), QStringLiteral("7"));
    VORNDAL_VERIFY_BALANCES();
    QVERIFY(t->modifyStockOpening(m_lots[0].stockId, "10", "14"));
    QCOMPARE(valuesDump(m_path), before);
    VORNDAL_VERIFY_BALANCES();
}

VORNDAL_TEST_MAIN_CORE(TestModificationSequences)
#include "tst_modificationsequences.moc"
