// Random years of postings and modifications, reproducible by seed: every
// balance must agree with the rows after every step, a refused modification
// must leave the file as it was, and a document modified and modified back
// must leave every value as it was. Sales are modified too (lines, lots,
// GST, party and date); every row of a sale stands at its bill's time and
// the sales report follows the bills' dates. VORNDAL_MODIFY_SEED=<n> runs
// one seed only (the failing one named in the test's data tag).

#include "ModificationTestSupport.h"

#include <random>

using namespace PostingTest;
using namespace ModificationTest;

namespace {

// Drives a seeded random sequence of document postings, vouchers and document modifications
// against a fresh company file. After each step it checks that balances agree with the rows, and
// that sale rows and the sales report keep their bills' times. randomYear() seeds m_random and
// rolls an action for each of STEPS steps. modifyRandomDocument() reads a stored document back
// through shown(), alters it with mutate() and modifies it; first it may try a modification that
// must be refused, and afterwards it may modify back and compare a values dump. Each action adds a
// line to m_trail, which cleanup() prints when the seed fails.
const int STEPS = 45;
// randomTime() draws a day from 1 to 28 and one of these hours, so only 84 distinct times exist in
// a run of 45 steps.
const QList<int> HOURS = {9, 12, 15}; // documents often share a time

// Kept only for kinds in MODIFIABLE_KINDS or SALE_KINDS; the kind and entry number are all
// modifyRandomDocument() needs to reload the stored rows.
struct Document
{
    QString kind;
    QString entryNo;
};

// A stored document as its screen shows it again: the lines' quantities,
// rates, discounts and amounts, the total, the texts and the ledger.
struct Shown
{
    QList<TransactionItemDelegate> lines;
    QString amount;
    Change change;
    LedgerDelegate ledger;
};

// The stock rows become grid lines again, with the quantity unsigned and a sale return's amount
// sign-flipped; for example, a stored -45.00 on a RetailSaleReturn row shows as 45.00. The
// remaining line fields are fixed texts, so a line read back and saved unchanged differs from the
// stored row only where those texts do.
Shown shown(const StoredDocument &document)
{
    Shown s;
    for (const StockTransactionDelegate &row : document.lines) {
        qint64 count = 0;
        Money::parseWholeQuantity(row.STOCK_COUNT, &count);
        const qint64 amount = Money::parsePaise(row.AMOUNT);
        s.lines << TransactionItemDelegate(row.ITEM_NAME, row.ITEM_ID, QString(), row.MRP, row.UNIT_NAME,
                                           QString::number(qAbs(count)), row.FREE_DISCOUNT, row.PURCHASE_RATE,
                                           row.SALE_RATE, row.DISCOUNT_1, row.DISCOUNT_2, QStringLiteral("18"),
                                           Money::fromPaise(row.TRANSACTION_TYPE.endsWith("SaleReturn") ? -amount
                                                                                                          : amount),
                                           QStringLiteral("9"), QStringLiteral("9"), row.STOCK_ID, QString(),
                                           QStringLiteral("0"), QStringLiteral("0"));
    }
    // The total is shown unsigned: a bill stored as -500.00 reads back as 500.00.
    s.amount = Money::fromPaise(qAbs(Money::parsePaise(document.bill.AMOUNT)));
    s.change.billDate = document.bill.BILL_DATE;
    s.change.partyNo = document.bill.PARTY_NO;
    s.change.remark = document.bill.REMARK;
    s.change.timestamp = document.bill.TIMESTAMP;
    s.ledger = ledger(document.bill.LEDGER_ID);
    // Only a Taxes row on ledger 2 sets the GST text. With several such rows the last one read
    // wins; with none, gst keeps the default of Change.
    for (const AccountTransactionDelegate &row : DBAccountTransaction::instance()->accountTransactionsWhere(
             Table::ACCOUNT_TRANSACTIONS, Column::ENTRY_NO, document.bill.ENTRY_NO)) {
        if (row.TRANSACTION_TYPE == RowKind::TAXES && row.LEDGER_ID == 2)
            s.change.gst = row.AMOUNT;
    }
    return s;
}

// Every row of every sale at its bill's time, and each sale with lines
// reported on its bill's local date.
void verifySalesAgree(const QString &path)
{
    // Every row sharing an entry number with a RetailSale or WholeSale bill row is compared with
    // that bill row's timestamp. This is run on both tables, and neither may have a mismatch.
    const QString misplaced = QStringLiteral(
        "SELECT COUNT(*) FROM %1 r JOIN ACCOUNT_TRANSACTIONS b ON b.ENTRY_NO = r.ENTRY_NO AND b.TRANSACTION_TYPE IN "
        "('RetailSale', 'WholeSale') WHERE r.TIMESTAMP != b.TIMESTAMP");
    QCOMPARE(DatabaseProbe::value(path, misplaced.arg("ACCOUNT_TRANSACTIONS")).toInt(), 0);
    QCOMPARE(DatabaseProbe::value(path, misplaced.arg("STOCK_TRANSACTIONS")).toInt(), 0);
    // Because the check above already ties every row of a sale to its bill's time, any non-Taxes
    // row gives that time. The report's date must equal its local calendar date.
    for (const SalesProfitDelegate &bill : DBStockTransaction::instance()->salesByBill(0, 0)) {
        const QString sql = QStringLiteral("SELECT TIMESTAMP FROM ACCOUNT_TRANSACTIONS WHERE ENTRY_NO = '%1' AND "
                                           "TRANSACTION_TYPE != 'Taxes'")
                                .arg(bill.ENTRY_NO);
        const qint64 when = DatabaseProbe::value(path, sql).toLongLong();
        QCOMPARE(bill.TRANSACTION_DATE, QDateTime::fromMSecsSinceEpoch(when).date());
    }
}

} // namespace

// m_items and m_lots are parallel lists, and m_lots[i] holds the stock IDs of m_items[i].
// m_documents holds what may later be modified. Every random choice goes through m_random, so a
// seed replays the same steps.
class TestModificationSequence : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void randomYear_data();
    void randomYear();

private:
    // Uniform over 0 to n-1, so n must be at least 1. chance(n) is therefore true once in n draws
    // on average.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }
    bool chance(int inN) { return pick(inN) == 0; }
    qint64 randomTime() { return at(1 + pick(28), HOURS[pick(HOURS.size())]); }
    TransactionItemDelegate randomLine();
    QList<TransactionItemDelegate> randomLines(int least);
    LedgerDelegate randomLedger(const QString &kind);
    // Each action records itself here before it posts, so the trail printed on failure ends with
    // the step that failed.
    void step(const QString &what) { m_trail << what; }

    void postRandomDocument();
    void postRandomVoucher();
    void modifyRandomDocument();
    void mutate(const Document &document, Shown *s, bool keepLinesMatched);

    std::mt19937 m_random;
    QString m_path;
    QList<Fixtures::ItemFixture> m_items;
    // The first ID of each list is the item's own stock row; SOAP and GHEE get a second lot.
    QList<QList<qint64>> m_lots;
    QList<LedgerDelegate> m_suppliers;
    QList<LedgerDelegate> m_customers;
    QList<Document> m_documents;
    QStringList m_trail;
    // Shared by D- and V- numbers. It is not reset in init(), so numbers keep growing across data
    // rows of one run.
    int m_number = 0;
};

void TestModificationSequence::init()
{
    // Each data row starts from its own fresh file, so one seed's documents cannot affect
    // another's.
    m_path = Fixtures::openFreshCompanyDatabase();
    m_items.clear();
    m_lots.clear();
    m_documents.clear();
    m_trail.clear();
    const QStringList names = {"SOAP", "OIL", "GHEE"};
    for (int i = 0; i < names.size(); ++i) {
        Fixtures::ItemFields fields;
        fields.name = names[i];
        // Opening stocks are 0, 5 and 10 for SOAP, OIL and GHEE.
        fields.openingStock = QString::number(5 * i);
        m_items << Fixtures::makeItem(fields);
        QList<qint64> lots = {m_items.last().stock.ID};
        // OIL keeps a single lot. SOAP and GHEE get lot "00002" with openings 3 and 5.
        if (i != 1) {
            ItemStockDelegate lot = m_items.last().stock;
            // The copy keeps the first lot's other fields; its ID and balance are blanked before
            // it goes to makeStockLot, whose returned ID becomes the second lot.
            lot.ID = 0;
            lot.BATCH_NO = "00002";
            lot.OPENING_STOCK = QString::number(3 + i);
            lot.BALANCE_STOCK.clear();
            lots << Fixtures::makeStockLot(lot).ID;
        }
        m_lots << lots;
    }
    m_suppliers = {Fixtures::makeLedger("RAM TRADERS", LedgerGroupName::SUNDRY_CREDITORS, "0.00", "1500.00"),
                   Fixtures::makeLedger("SITA STORES", LedgerGroupName::SUNDRY_CREDITORS)};
    m_customers = {Fixtures::makeLedger("SHOP", LedgerGroupName::SUNDRY_DEBTORS, "250.50", "0.00"),
                   Fixtures::makeLedger("BRANCH", LedgerGroupName::SUNDRY_DEBTORS)};
}

void TestModificationSequence::cleanup()
{
    // The trail is printed only on failure, so a passing run stays quiet and a failing one lists
    // its steps in order.
    if (QTest::currentTestFailed())
        qWarning().noquote() << "Steps of this seed:\n" + m_trail.join(QLatin1Char('\n'));
}

TransactionItemDelegate TestModificationSequence::randomLine()
{
    // Quantity is 0 to 5 and the amount is quantity × 45.00 plus 0 to 99 paise. For example, 3 and
    // 17 give 13517 paise, 135.17. A zero quantity gives a line worth under 1.00.
    const int item = pick(m_items.size());
    const qint64 lot = m_lots[item][pick(m_lots[item].size())];
    const int quantity = pick(6);
    TransactionItemDelegate line = Fixtures::itemLine(m_items[item], QString::number(quantity),
                                                      Money::fromPaise(quantity * 4500 + pick(100)), lot);
    // Discount "5" comes one time in three and one free unit one time in four.
    line.discount1 = chance(3) ? "5" : "0";
    line.freeQuantity = chance(4) ? "1" : "0";
    return line;
}

QList<TransactionItemDelegate> TestModificationSequence::randomLines(int least)
{
    QList<TransactionItemDelegate> lines;
    // least + pick(4 - least) lines: least 0 gives 0 to 3 lines and least 1 gives 1 to 3. least
    // must stay below 4.
    for (int i = 0, n = least + pick(4 - least); i < n; ++i)
        lines << randomLine();
    return lines;
}

LedgerDelegate TestModificationSequence::randomLedger(const QString &kind)
{
    // Purchase and PurchaseReturn draw a supplier. Every other kind, stock issues and receipts
    // included, draws a customer.
    const QList<LedgerDelegate> &from = kind.startsWith("Purchase") ? m_suppliers : m_customers;
    return from[pick(from.size())];
}

void TestModificationSequence::postRandomDocument()
{
    static const QStringList kinds = {"RetailSale",      "WholeSale",        "Purchase",   "PurchaseReturn",
                                      "WholeSaleReturn", "RetailSaleReturn", "StockIssue", "StockRecipient"};
    // Each of the eight kinds is equally likely. Only PurchaseReturn is forced to have at least
    // one line.
    const QString kind = kinds[pick(kinds.size())];
    const QString entryNo = QStringLiteral("D-%1").arg(++m_number);
    const qint64 when = randomTime();
    const QList<TransactionItemDelegate> lines = randomLines(kind == "PurchaseReturn" ? 1 : 0);
    // 1000 to 50999 paise, 10.00 to 509.99, drawn independently of the lines' amounts.
    const QString amount = Money::fromPaise(1000 + pick(50000));
    step(QStringLiteral("post %1 %2 at %3 with %4 lines, %5").arg(kind, entryNo).arg(when).arg(lines.size()).arg(amount));
    // A failed QVERIFY returns only from this helper, so randomYear() checks currentTestFailed()
    // itself.
    QVERIFY(post(kind, randomLedger(kind), lines, entryNo, when, amount));
    // Other kinds are posted but never chosen for modification.
    if (MODIFIABLE_KINDS.contains(kind) || SALE_KINDS.contains(kind))
        m_documents << Document{kind, entryNo};
}

void TestModificationSequence::postRandomVoucher()
{
    // Half payments to a supplier and half receipts from a customer, both against ledger 1 as the
    // code's cash.
    const bool payment = chance(2);
    const LedgerDelegate party = payment ? m_suppliers[pick(m_suppliers.size())] : m_customers[pick(m_customers.size())];
    const LedgerDelegate cash = ledger(1);
    // pick(2000) / 4.0 gives 0 to 499.75 in quarters, so amounts run from 1.00 to 500.75.
    const double amount = 1 + pick(2000) / 4.0;
    const QString entryNo = QStringLiteral("V-%1").arg(++m_number);
    const qint64 when = randomTime();
    step(QStringLiteral("voucher %1 at %2, %3").arg(entryNo).arg(when).arg(amount));
    // A payment passes cash first with true; a receipt swaps the two lists and passes false. No
    // bill number is named.
    if (payment)
        QVERIFY(Transaction::instance()->postPaymentReceipt({cash}, amountTexts({amount}), {party},
                                                            amountTexts({amount}), entryNo, when, true, QString(),
                                                            QString()));
    else
        QVERIFY(Transaction::instance()->postPaymentReceipt({party}, amountTexts({amount}), {cash},
                                                            amountTexts({amount}), entryNo, when, false, QString(),
                                                            QString()));
}

// Changes quantities, lines, lots, the total, the texts, the ledger and the
// date at random. With keepLinesMatched every stored line stays taken by a
// grid line of its item and lot, so that modifying back restores it.
void TestModificationSequence::mutate(const Document &document, Shown *s, bool keepLinesMatched)
{
    QList<TransactionItemDelegate> lines;
    for (TransactionItemDelegate line : s->lines) {
        // Only a free mutation drops a line (one time in six) or switches its lot. A matched one
        // must keep every stored line present.
        if (!keepLinesMatched && chance(6))
            continue;
        if (chance(3))
            line.quantity = QString::number(pick(7));
        if (chance(4))
            line.amount = Money::fromPaise(pick(90000));
        if (!keepLinesMatched && chance(6)) {
            // The loop finds the line's item among m_items and draws any of its lots, possibly the
            // same one.
            for (int i = 0; i < m_items.size(); ++i) {
                if (m_items[i].item.ID == line.itemId)
                    line.stockId = m_lots[i][pick(m_lots[i].size())];
            }
        }
        if (chance(5))
            line.discount1 = "7.5";
        lines << line;
    }
    // One time in three, 1 to 3 fresh lines are inserted at random positions, including at the
    // end.
    if (chance(3)) {
        for (const TransactionItemDelegate &line : randomLines(1))
            lines.insert(pick(lines.size() + 1), line);
    }
    // Keeps the rule from postRandomDocument(): a PurchaseReturn never goes without lines.
    if (lines.isEmpty() && document.kind == "PurchaseReturn")
        lines << randomLine();
    s->lines = lines;
    // The total is always replaced, by 0.00 to 599.99.
    s->amount = Money::fromPaise(pick(60000));
    if (chance(3))
        s->change.partyNo = QStringLiteral("CHANGED-%1").arg(pick(100));
    if (chance(3))
        s->change.remark = QStringLiteral("remark %1").arg(pick(100));
    if (chance(3))
        s->change.timestamp = randomTime();
    if (chance(3))
        s->change.gst = Money::fromPaise(pick(5000));
    // A RetailSaleReturn keeps its ledger. Every other kind redraws it one time in three from the
    // same side as randomLedger() picks.
    if (chance(3) && document.kind != "RetailSaleReturn")
        s->ledger = randomLedger(document.kind);
}

void TestModificationSequence::modifyRandomDocument()
{
    // randomYear() calls this only when m_documents is non-empty.
    const Document document = m_documents[pick(m_documents.size())];
    const StoredDocument before = stored(document.entryNo, document.kind);
    const Shown original = shown(before);

    // One time in six, a mutated copy gains a line of 2.5 units. modify() must refuse it and leave
    // the full dump unchanged, so before still matches the file for the modification below.
    if (chance(6)) {
        Shown bad = original;
        mutate(document, &bad, false);
        TransactionItemDelegate wrong = randomLine();
        wrong.quantity = "2.5";
        bad.lines.insert(pick(bad.lines.size() + 1), wrong);
        step(QStringLiteral("refused modification of %1").arg(document.entryNo));
        const QString dump = DatabaseProbe::dump(m_path);
        QVERIFY(!modify(document.kind, before, bad.ledger, bad.lines, bad.amount, bad.change));
        QCOMPARE(DatabaseProbe::dump(m_path), dump);
    }

    // A round trip mutates with matched lines, so modifying back with original can restore every
    // stored line.
    const bool roundTrip = chance(3);
    Shown changed = original;
    mutate(document, &changed, roundTrip);
    step(QStringLiteral("modify %1 %2: %3 lines, %4, GST %5, ledger %6, time %7%8")
             .arg(document.kind, document.entryNo)
             .arg(changed.lines.size())
             .arg(changed.amount, changed.change.gst)
             .arg(changed.ledger.ID)
             .arg(changed.change.timestamp)
             .arg(roundTrip ? QStringLiteral(", and back") : QString()));
    // Taken before the first modification, so the round trip compares against the file as it was.
    const QString values = valuesDump(m_path);
    QVERIFY(modify(document.kind, before, changed.ledger, changed.lines, changed.amount, changed.change));
    VORNDAL_VERIFY_BALANCES();
    if (roundTrip) {
        // The stored rows are reloaded because the first modification replaced them; before no
        // longer describes the file.
        QVERIFY(modify(document.kind, stored(document.entryNo, document.kind), original.ledger, original.lines,
                       original.amount, original.change));
        VORNDAL_VERIFY_BALANCES();
        QCOMPARE(valuesDump(m_path), values);
    }
}

void TestModificationSequence::randomYear_data()
{
    QTest::addColumn<quint32>("seed");
    // A set seed gives one row tagged in the same "seed N" form, so the tag of a failing row names
    // the value to set. A non-numeric value becomes seed 0.
    const QByteArray chosen = qgetenv("VORNDAL_MODIFY_SEED");
    if (!chosen.isEmpty()) {
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(chosen.toUInt()))) << quint32(chosen.toUInt());
        return;
    }
    for (quint32 seed : {1u, 2u, 3u, 20240601u, 77u, 4242u, 160u, 9001u})
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
}

void TestModificationSequence::randomYear()
{
    QFETCH(quint32, seed);
    m_random.seed(seed);
    for (int i = 0; i < STEPS; ++i) {
        // Rolls 0 to 3 post a document (40%), 4 posts a voucher (10%) and 5 to 9 modify (50%). A
        // document is always posted while none is recorded.
        const int what = pick(10);
        if (m_documents.isEmpty() || what < 4)
            postRandomDocument();
        else if (what < 5)
            postRandomVoucher();
        else
            modifyRandomDocument();
        // Stops before the balance checks, so the first failure stays the one reported.
        if (QTest::currentTestFailed())
            return;
        VORNDAL_VERIFY_BALANCES();
        verifySalesAgree(m_path);
        if (QTest::currentTestFailed())
            return;
    }
}

VORNDAL_TEST_MAIN_CORE(TestModificationSequence)
#include "tst_modificationsequence.moc"
