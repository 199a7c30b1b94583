/*
 * Tests the posting engine for each of the eight document kinds, each test starting from a fresh
 * company database. Each test posts through Transaction and then checks the stored
 * ACCOUNT_TRANSACTIONS and STOCK_TRANSACTIONS rows, the ledger totals, the lot balances and the
 * logger entries. Failure tests add an SQLite trigger that raises ABORT on a chosen insert, or
 * hand in a faulty line. They then compare a full dump taken before the call with one taken after,
 * to show nothing was written. The file-local post() maps a kind name to its Transaction method,
 * so data-driven tests can loop over ALL_KINDS.
 */
#include "Constants.h"
#include "DBProducts.h"
#include "Logger.h"
#include "PostingTestSupport.h"
#include "SettingsAccess.h"
#include "Transaction.h"

#include <algorithm>

using namespace PostingTest;

namespace {

// These are the only names post() accepts. mixedYearInAnyOrder indexes its eight days by this
// order, so the two lists must stay the same length.
const QStringList ALL_KINDS = {"RetailSale",      "WholeSale",        "Purchase",   "PurchaseReturn",
                               "WholeSaleReturn", "RetailSaleReturn", "StockIssue", "StockRecipient"};

// Posts one document of the kind with the usual screen arguments.
PostedDocument post(const QString &kind, const LedgerDelegate &ledger, const QList<TransactionItemDelegate> &lines,
          const QString &entryNo, qint64 timestamp, const QString &amount = "100")
{
    // The PostedDocument that comes back converts to bool, which is how the tests write !post(...)
    // for a refusal.
    Transaction *t = Transaction::instance();
    // Purchases and returns take the total in a later argument slot than amount, but it is the
    // same string.
    const QString &total = amount;
    // A retail sale takes no ledger argument, so the ledger passed in is ignored.
    if (kind == "RetailSale")
        return t->postRetailSale(lines, amount, "10", "5", "5", entryNo, 3, timestamp, "r", TaxMode::INCLUSIVE);
    if (kind == "WholeSale")
        return t->postWholeSale(ledger, lines, amount, "10", "5", "5", entryNo, "r", timestamp, TaxMode::EXCLUSIVE);
    if (kind == "Purchase")
        return t->postPurchase(ledger, lines, entryNo, "INV-1", timestamp, "01/06/2024", total, TaxMode::EXCLUSIVE);
    if (kind == "PurchaseReturn")
        return t->postPurchaseReturn(ledger, lines, entryNo, "INV-1", timestamp, "01/06/2024", total);
    // true selects the wholesale return. The last argument, -1 here and 3 for retail, shows up as
    // the second column of the stored account row: retailSaleReturnPostsToCash expects 3 there,
    // the other kinds -1.
    if (kind == "WholeSaleReturn")
        return t->postSaleReturn(true, ledger, lines, entryNo, "WS-1", timestamp, "02/06/2024", total, -1);
    if (kind == "RetailSaleReturn")
        return t->postSaleReturn(false, ledger, lines, entryNo, "RS-1", timestamp, "02/06/2024", total, 3);
    if (kind == "StockIssue")
        return t->postStockIssue(ledger, lines, amount, entryNo, "r", timestamp);
    if (kind == "StockRecipient")
        return t->postStockRecipient(ledger, lines, amount, entryNo, "r", timestamp);
    // An unknown name in a data table stops the whole run here rather than failing one row. The
    // return below is never reached.
    qFatal("unknown kind");
    return PostedDocument();
}

// Returns the texts of the logger entries at one level, in logged order. Tests read level 4 for
// bill lines, level 2 for stock-amount lines, and level 6 for the "Refused:" and "not saved"
// lines.
QStringList logTexts(int level)
{
    QStringList texts;
    for (const LogEntry &entry : Logger::instance()->entries()) {
        if (entry.level == level)
            texts << entry.text;
    }
    return texts;
}

} // namespace

// Each slot is run by Qt Test with init() first, so tests share no rows. Any data-driven slot runs
// once per row of its _data table.
class TestDocuments : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void wholeSale();
    void wholeSaleFailingTaxRowRollsBack();
    void purchaseTotals_data();
    void purchaseTotals();
    void purchaseLine();
    void purchaseLogLines();
    void purchaseReturn();
    void purchaseReturnWithoutLines();
    void wholeSaleReturn();
    void retailSaleReturnPostsToCash();
    void saleReturnTaxMode_data();
    void saleReturnTaxMode();
    void stockIssue();
    void stockRecipient();
    void emptyDocuments_data();
    void emptyDocuments();
    void refusedBeforeWriting_data();
    void refusedBeforeWriting();
    void secondStockRowFails_data();
    void secondStockRowFails();
    void mixedYearInAnyOrder();
    void postingHandsBackItsBill_data();
    void postingHandsBackItsBill();
    void refusalGivesItsReason();
    void lotBelowZero_data();
    void lotBelowZero();
    void lotAlreadyBelowZero();

private:
    // Path of the database opened by init(). The row, total and dump probes take it.
    QString m_path;
    // Default fixture item. The expected rows show its lot at 10, purchase rate 40.00 and sale
    // rate 45.00.
    Fixtures::ItemFixture m_soap;
    // Lot opening stock of 3 lets purchases and receipts be checked by simple sums, for example 3
    // + 5 = 8.
    Fixtures::ItemFixture m_oil;
    // The counterparty for every kind except the retail ones, which go to the cash ledger.
    LedgerDelegate m_party;
};

// Settings are cleared, so the negative-stock switch is absent unless a test sets it. The database
// is fresh, so the expected rows can name the fixed ledger IDs 1 to 4.
void TestDocuments::init()
{
    TestSupport::clearSettings();
    m_path = Fixtures::openFreshCompanyDatabase();
    m_soap = Fixtures::makeItem();
    Fixtures::ItemFields oil;
    oil.name = "OIL";
    oil.purchaseRate = "100.00";
    oil.saleRate = "120.00";
    oil.openingStock = "3";
    m_oil = Fixtures::makeItem(oil);
    m_party = Fixtures::makeLedger("RAM TRADERS", LedgerGroupName::SUNDRY_CREDITORS);
}

// Selling 4 of SOAP leaves 6 in the lot: the free quantity of 1 is stored but not taken out of the
// balance. The stored rates are the lot's 40.00 and 45.00, not the 1.00 set on the line. The bill
// of 212.40 is 180 plus the three tax amounts, with one row for each of tax ledgers 2, 3 and 4.
void TestDocuments::wholeSale()
{
    TransactionItemDelegate line = Fixtures::itemLine(m_soap, "4", "180");
    line.saleRate = "1.00";
    line.discount1 = "10";
    line.freeQuantity = "1";
    QVERIFY(Transaction::instance()->postWholeSale(m_party, {line}, "212.40", "32.40", "16.20", "16.20", "WS-1",
                                                   "credit 30 days", at(4), TaxMode::EXCLUSIVE));
    const qint64 id = m_party.ID;
    QCOMPARE(accountRows(m_path),
             (QList<QVariantList>{
                 {id, -1, "Sundry Creditors", "212.40", "WS-1", "", "", at(4), "212.40", "WholeSale", "0",
                  "credit 30 days", "EXCLUSIVE"},
                 {2, -1, "Duties and Taxes", "32.40", "WS-1", "WS-1", "", at(4), "32.40", "Taxes", "0", "", ""},
                 {3, -1, "Duties and Taxes", "16.20", "WS-1", "WS-1", "", at(4), "16.20", "Taxes", "0", "", ""},
                 {4, -1, "Duties and Taxes", "16.20", "WS-1", "WS-1", "", at(4), "16.20", "Taxes", "0", "", ""}}));
    QCOMPARE(stockRows(m_path),
             (QList<QVariantList>{{id, m_soap.unitId, m_soap.item.ID, m_soap.stock.ID, "-4", "6", 6, "40.00", "45.00",
                                   "10", "0", "1", "WS-1", "WholeSale", at(4), "180.00"}}));
    QCOMPARE(totals(m_path, id), (QVariantList{"212.40", "0.00"}));
    QCOMPARE(lotBalance(m_path, m_soap.stock.ID), QStringLiteral("6"));
    QVERIFY(logTexts(4).contains("WholeSale - billNo: WS-1 Ledger Name: RAM TRADERS Total amount: 212.40 Tax Type: "
                                 "EXCLUSIVE"));
    QVERIFY(logTexts(2).last().startsWith("WholeSale - Stock Amount: 180.00 stock ledger id: "));
    VERIFY_BALANCES_CONSISTENT(m_path);
}

void TestDocuments::wholeSaleFailingTaxRowRollsBack()
{
    // The trigger refuses only the row for tax ledger 3, which comes after the party row and the
    // ledger 2 row. An unchanged dump therefore means those earlier inserts were undone too.
    QVERIFY(DatabaseProbe::exec(m_path, "CREATE TRIGGER inject BEFORE INSERT ON ACCOUNT_TRANSACTIONS WHEN NEW.LEDGER_ID "
                                        "= 3 BEGIN SELECT RAISE(ABORT, 'injected'); END"));
    const QString before = DatabaseProbe::dump(m_path);
    QVERIFY(!post("WholeSale", m_party, {Fixtures::itemLine(m_soap, "1", "45")}, "WS-1", at(4)));
    QCOMPARE(DatabaseProbe::dump(m_path), before);
}

void TestDocuments::purchaseTotals_data()
{
    // total is the string the screen sends, which may contain grouping commas. amount is the
    // signed stored value and credit is the ledger's credit total.
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("credit");
    QTest::newRow("1000") << "1000" << "-1000.00" << "1000.00";
    QTest::newRow("every paisa") << "12,345.67" << "-12345.67" << "12345.67";
    QTest::newRow("large") << "98765432.1" << "-98765432.10" << "98765432.10";
    // The third decimal is 5 and rounds up, so .435 becomes .44 in both the amount and the credit.
    QTest::newRow("half paisa above a crore") << "760238523.435" << "-760238523.44" << "760238523.44";
}

// Amount, balance and credit total all keep two decimals.
void TestDocuments::purchaseTotals()
{
    QFETCH(QString, total);
    QFETCH(QString, amount);
    QFETCH(QString, credit);
    // With no lines, a purchase writes only its one account row, negative by the total.
    QVERIFY(Transaction::instance()->postPurchase(m_party, {}, "P/E-1", "INV-77", at(4), "03/06/2024", total,
                                                  TaxMode::INCLUSIVE));
    QCOMPARE(accountRows(m_path),
             (QList<QVariantList>{{m_party.ID, -1, "Sundry Creditors", amount, "P/E-1", "INV-77", "03/06/2024", at(4),
                                   amount, "Purchase", "0", "", "INCLUSIVE"}}));
    QCOMPARE(totals(m_path, m_party.ID), (QVariantList{"0.00", credit}));
}

void TestDocuments::purchaseLine()
{
    TransactionItemDelegate line = Fixtures::itemLine(m_oil, "5", "450");
    line.purchaseRate = "90.00";
    line.saleRate = "125.00";
    line.discount2 = "3";
    // 5 bought into a lot of 3 gives 8. A purchase stores its line's own rates, 90.00 and 125.00,
    // on the stock row.
    QVERIFY(post("Purchase", m_party, {line}, "P/E-1", at(4), "450"));
    QCOMPARE(stockRows(m_path),
             (QList<QVariantList>{{m_party.ID, m_oil.unitId, m_oil.item.ID, m_oil.stock.ID, "5", "8", 8, "90.00",
                                   "125.00", "0", "3", "0", "P/E-1", "Purchase", at(4), "450.00"}}));
    QCOMPARE(lotBalance(m_path, m_oil.stock.ID), QStringLiteral("8"));
    // The lot's purchase tax type follows the latest purchase: EXCLUSIVE from post(), then
    // INCLUSIVE after the second bill below, which also shows an empty bill date is accepted.
    QCOMPARE(DBProducts::instance()->itemStockById(m_oil.stock.ID).PUR_TAX_TYPE, TaxMode::EXCLUSIVE);
    QVERIFY(Transaction::instance()->postPurchase(m_party, {line}, "P/E-2", "INV-2", at(5), "", "450",
                                                  TaxMode::INCLUSIVE));
    QCOMPARE(DBProducts::instance()->itemStockById(m_oil.stock.ID).PUR_TAX_TYPE, TaxMode::INCLUSIVE);
    VERIFY_BALANCES_CONSISTENT(m_path);
}

void TestDocuments::purchaseLogLines()
{
    // The logged bill number INV-1 comes from post(), not from the test. The total of 1000 is
    // logged as 1000.00 and the stored amount as -1000.00.
    QVERIFY(post("Purchase", m_party, {Fixtures::itemLine(m_oil, "5", "450")}, "P/E-1", at(4), "1000"));
    const QStringList info = logTexts(4);
    QVERIFY(info.contains("PURCHASE: LEDGER_NAME RAM TRADERS Entry no: P/E-1 Bill No: INV-1 Total amount: 1000.00"));
    QVERIFY(info.contains("Amount: -1000.00 EntryNo: P/E-1 BalanceAmount: -1000.00"));
    QVERIFY(logTexts(2).last().startsWith("PURCHASE - Stock Amount: 450.00 stock ledger id: "));
}

void TestDocuments::purchaseReturn()
{
    // A purchase return is a positive (debit) amount and takes stock out, 10 - 4 = 6. It is given
    // no tax mode, so the stored tax type is empty.
    QVERIFY(post("PurchaseReturn", m_party, {Fixtures::itemLine(m_soap, "4", "160")}, "P/R-1", at(4), "160.5"));
    QCOMPARE(accountRows(m_path),
             (QList<QVariantList>{{m_party.ID, -1, "Sundry Creditors", "160.50", "P/R-1", "INV-1", "01/06/2024", at(4),
                                   "160.50", "PurchaseReturn", "0", "", ""}}));
    QCOMPARE(stockRows(m_path).value(0).mid(4, 3), (QVariantList{"-4", "6", 6}));
    QCOMPARE(totals(m_path, m_party.ID), (QVariantList{"160.50", "0.00"}));
    QVERIFY(logTexts(4).contains("RETURN PURCHASE: LEDGER_NAME RAM TRADERS"));
    VERIFY_BALANCES_CONSISTENT(m_path);
}

void TestDocuments::purchaseReturnWithoutLines()
{
    const QString before = DatabaseProbe::dump(m_path);
    // Unlike every other kind, a purchase return with no lines is refused and leaves the database
    // unchanged, which is why emptyDocuments skips it.
    QVERIFY(!post("PurchaseReturn", m_party, {}, "P/R-1", at(4)));
    QCOMPARE(DatabaseProbe::dump(m_path), before);
}

void TestDocuments::wholeSaleReturn()
{
    // The return's purchase rate of 39.00 is stored, while the sale rate comes from the lot
    // (45.00). The 2 returned bring the lot from 10 to 12, and both the account and stock amounts
    // are -250.00.
    TransactionItemDelegate line = Fixtures::itemLine(m_soap, "2", "250.00");
    line.purchaseRate = "39.00";
    QVERIFY(post("WholeSaleReturn", m_party, {line}, "WS/R-1", at(4), "250"));
    QCOMPARE(accountRows(m_path),
             (QList<QVariantList>{{m_party.ID, -1, "Sundry Creditors", "-250.00", "WS/R-1", "WS-1", "02/06/2024", at(4),
                                   "-250.00", "WholeSaleReturn", "0", "", ""}}));
    QCOMPARE(stockRows(m_path),
             (QList<QVariantList>{{m_party.ID, m_soap.unitId, m_soap.item.ID, m_soap.stock.ID, "2", "12", 12, "39.00",
                                   "45.00", "0", "0", "0", "WS/R-1", "WholeSaleReturn", at(4), "-250.00"}}));
    QCOMPARE(totals(m_path, m_party.ID), (QVariantList{"0.00", "250.00"}));
    QCOMPARE(lotBalance(m_path, m_soap.stock.ID), QStringLiteral("12"));
    QVERIFY(logTexts(4).contains("RETURN SALE: LEDGER_NAME RAM TRADERS"));
}

// Whatever ledger the screen hands over, the retail return is the cash
// ledger's row and the cash ledger's credit.
void TestDocuments::retailSaleReturnPostsToCash()
{
    // The account row goes to ledger 1, "Cash In Hand", with the 3 from post(). The party's totals
    // come back as unformatted "0", which shows it got no row.
    QVERIFY(post("RetailSaleReturn", m_party, {Fixtures::itemLine(m_soap, "1", "45")}, "RS/R-1", at(4), "45"));
    QCOMPARE(accountRows(m_path),
             (QList<QVariantList>{{1, 3, "Cash In Hand", "-45.00", "RS/R-1", "RS-1", "02/06/2024", at(4), "-45.00",
                                   "RetailSaleReturn", "0", "", ""}}));
    QCOMPARE(stockRows(m_path).value(0).value(0).toLongLong(), qint64(1));
    QCOMPARE(totals(m_path, 1), (QVariantList{"0.00", "45.00"}));
    QCOMPARE(totals(m_path, m_party.ID), (QVariantList{"0", "0"}));
    VERIFY_BALANCES_CONSISTENT(m_path);
}

void TestDocuments::saleReturnTaxMode_data()
{
    QTest::addColumn<bool>("wholeSale");
    QTest::addColumn<QString>("taxMode");
    QTest::addColumn<QString>("stored");
    QTest::newRow("wholesale, exclusive") << true << TaxMode::EXCLUSIVE << "EXCLUSIVE";
    QTest::newRow("wholesale, inclusive") << true << TaxMode::INCLUSIVE << "INCLUSIVE";
    QTest::newRow("retail, exclusive") << false << TaxMode::EXCLUSIVE << "EXCLUSIVE";
    // A null tax mode is stored as an empty TAX_TYPE.
    QTest::newRow("retail, none given") << false << QString() << "";
}

// The return keeps the tax mode of the bill it returns, for its printout.
void TestDocuments::saleReturnTaxMode()
{
    QFETCH(bool, wholeSale);
    QFETCH(QString, taxMode);
    QFETCH(QString, stored);
    // A total of 53.10 is stored as a credit of -53.10 on the return's row.
    QVERIFY(Transaction::instance()->postSaleReturn(wholeSale, m_party, {Fixtures::itemLine(m_soap, "1", "45")},
                                                    "R-1", "S-1", at(4), "02/06/2024", "53.10", -1, taxMode));
    QCOMPARE(DatabaseProbe::value(m_path, "SELECT TAX_TYPE FROM ACCOUNT_TRANSACTIONS WHERE ENTRY_NO = 'R-1'").toString(),
             stored);
    QCOMPARE(DatabaseProbe::value(m_path, "SELECT AMOUNT FROM ACCOUNT_TRANSACTIONS WHERE ENTRY_NO = 'R-1'").toString(),
             QStringLiteral("-53.10"));
}

void TestDocuments::stockIssue()
{
    // On the stored stock row, the discounts, free quantity and purchase rate set on this line are
    // replaced by zeros and the lot's rates. The lot goes 10 - 3 = 7.
    TransactionItemDelegate line = Fixtures::itemLine(m_soap, "3", "135");
    line.discount1 = "10";
    line.discount2 = "5";
    line.freeQuantity = "2";
    line.purchaseRate = "1.00";
    QVERIFY(post("StockIssue", m_party, {line}, "SI-1", at(4), "135"));
    QCOMPARE(accountRows(m_path),
             (QList<QVariantList>{{m_party.ID, -1, "Sundry Creditors", "135.00", "SI-1", "", "", at(4), "135.00",
                                   "StockIssue", "0", "r", ""}}));
    QCOMPARE(stockRows(m_path),
             (QList<QVariantList>{{m_party.ID, m_soap.unitId, m_soap.item.ID, m_soap.stock.ID, "-3", "7", 7, "40.00",
                                   "45.00", "0", "0", "0", "SI-1", "StockIssue", at(4), "135.00"}}));
    QCOMPARE(totals(m_path, m_party.ID), (QVariantList{"135.00", "0.00"}));
    // This log line carries the amount as passed ("135"), while the stock line below shows the
    // formatted 135.00.
    QVERIFY(logTexts(4).contains("StockIssue - billNo: SI-1 Total amount: 135"));
    QVERIFY(logTexts(2).last().startsWith("StockIssue - Stock Amount: 135.00"));
}

void TestDocuments::stockRecipient()
{
    TransactionItemDelegate line = Fixtures::itemLine(m_oil, "5", "500");
    line.discount1 = "10";
    // A receipt credits the party (-500.00) and brings 5 into OIL's lot of 3, giving 8 at the
    // lot's rates of 100.00 and 120.00.
    QVERIFY(post("StockRecipient", m_party, {line}, "SR-1", at(4), "500.00"));
    QCOMPARE(accountRows(m_path),
             (QList<QVariantList>{{m_party.ID, -1, "Sundry Creditors", "-500.00", "SR-1", "", "", at(4), "-500.00",
                                   "StockRecipient", "0", "r", ""}}));
    QCOMPARE(stockRows(m_path),
             (QList<QVariantList>{{m_party.ID, m_oil.unitId, m_oil.item.ID, m_oil.stock.ID, "5", "8", 8, "100.00",
                                   "120.00", "0", "0", "0", "SR-1", "StockRecipient", at(4), "500.00"}}));
    QCOMPARE(totals(m_path, m_party.ID), (QVariantList{"0.00", "500.00"}));
    QVERIFY(logTexts(4).contains("StockRecipient - billNo: SR-1 Total amount: 500.00"));
}

void TestDocuments::emptyDocuments_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("accountRows");
    // RetailSale and WholeSale add a row for each of the three tax ledgers to the bill row, giving
    // 4. The other kinds write only the bill row, and PurchaseReturn is left out because it
    // refuses empty lines.
    for (const QString &kind : ALL_KINDS) {
        if (kind != "PurchaseReturn")
            QTest::newRow(qPrintable(kind)) << kind << (kind.endsWith("Sale") ? 4 : 1);
    }
}

void TestDocuments::emptyDocuments()
{
    QFETCH(QString, kind);
    QFETCH(int, accountRows);
    QVERIFY(post(kind, m_party, {}, "X-1", at(4)));
    // Qualified because the fetched int named accountRows hides the probe function.
    QCOMPARE(PostingTest::accountRows(m_path).size(), accountRows);
    QCOMPARE(count(m_path, "STOCK_TRANSACTIONS"), 0);
}

void TestDocuments::refusedBeforeWriting_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("fault");
    // The table has 8 kinds times 6 faults, less 2 retail rows, giving 46 rows.
    for (const QString &kind : ALL_KINDS) {
        for (const char *fault : {"quantity 2.5", "lot of another item", "no such ledger", "amount not a number",
                                  "line amount not a number", "number of a stored document"}) {
            if (QLatin1String(fault) == QLatin1String("no such ledger") && kind.startsWith("Retail"))
                continue; // retail documents go to the cash ledger
            QTest::newRow(qPrintable(kind + ": " + fault)) << kind << QString(fault);
        }
    }
}

void TestDocuments::refusedBeforeWriting()
{
    QFETCH(QString, kind);
    QFETCH(QString, fault);
    // Each fault goes on the second line, after a valid SOAP line. The unchanged dump then shows
    // that every line is checked before anything is written.
    TransactionItemDelegate bad = Fixtures::itemLine(m_oil, "1", "100");
    LedgerDelegate ledger = m_party;
    QString amount = "145";
    if (fault == "quantity 2.5")
        bad.quantity = "2.5";
    else if (fault == "lot of another item")
        bad.stockId = m_soap.stock.ID;
    else if (fault == "amount not a number")
        amount = "1,45.0O";
    else if (fault == "line amount not a number")
        bad.amount = "1OO";
    else if (fault == "number of a stored document")
        QVERIFY(post(kind == "StockIssue" ? "Purchase" : "StockIssue", m_party, {}, "X-1", at(2), "10"));
    else
        ledger.ID = 999;
    const QString before = DatabaseProbe::dump(m_path);
    // Only entries added by the refused posting are checked below.
    const int logged = Logger::instance()->entries().size();
    QVERIFY(!post(kind, ledger, {Fixtures::itemLine(m_soap, "1", "45"), bad}, "X-1", at(4), amount));
    QCOMPARE(DatabaseProbe::dump(m_path), before);
    // The reason and the failure reach the log.
    const QList<LogEntry> entries = Logger::instance()->entries().mid(logged);
    QVERIFY(std::any_of(entries.begin(), entries.end(),
                        [](const LogEntry &e) { return e.level == 6 && e.text.startsWith("Refused: "); }));
    QVERIFY(entries.last().level == 6 && entries.last().text == kind + " X-1 not saved");
}

void TestDocuments::secondStockRowFails_data()
{
    QTest::addColumn<QString>("kind");
    for (const QString &kind : ALL_KINDS)
        QTest::newRow(qPrintable(kind)) << kind;
}

void TestDocuments::secondStockRowFails()
{
    QFETCH(QString, kind);
    const QList<TransactionItemDelegate> lines = {Fixtures::itemLine(m_soap, "1", "45"),
                                                  Fixtures::itemLine(m_oil, "1", "120")};
    // X-1 goes in before the trigger exists. The trigger then refuses any stock row whose entry
    // number already has one, so X-2's first stock row is inserted and its second aborts.
    QVERIFY(post(kind, m_party, lines, "X-1", at(20)));
    QVERIFY(DatabaseProbe::exec(m_path, "CREATE TRIGGER inject BEFORE INSERT ON STOCK_TRANSACTIONS WHEN (SELECT "
                                        "COUNT(*) FROM STOCK_TRANSACTIONS WHERE ENTRY_NO = NEW.ENTRY_NO) >= 1 BEGIN "
                                        "SELECT RAISE(ABORT, 'injected'); END"));
    const QString before = DatabaseProbe::dump(m_path);
    const int logged = Logger::instance()->entries().size();
    // X-2 is dated before X-1, so its posting also moves X-1's later balances. The equal dump
    // shows those updates were undone with the inserts.
    QVERIFY(!post(kind, m_party, lines, "X-2", at(10)));
    QCOMPARE(DatabaseProbe::dump(m_path), before);
    // Whatever the posting logged of the bill before it failed (its amount
    // line, its first stock line), the log ends with the failure: the SQL
    // error with its statement, then the bill not saved.
    const QList<LogEntry> entries = Logger::instance()->entries().mid(logged);
    // The last two entries must be the SQL error, naming the trigger message and the statement,
    // then the "not saved" line.
    QVERIFY(entries.size() >= 2);
    QCOMPARE(entries.last().text, kind + " X-2 not saved");
    QCOMPARE(entries.last().level, 6);
    QVERIFY(entries[entries.size() - 2].text.contains("injected"));
    QVERIFY(entries[entries.size() - 2].text.contains("INSERT INTO STOCK_TRANSACTIONS"));
}

// Every kind, some back-dated between others: every running balance, ledger
// total and lot balance still agrees with the rows.
void TestDocuments::mixedYearInAnyOrder()
{
    // A debtor with an opening balance of 250.00 receives every non-purchase kind. Both purchase
    // kinds go to m_party.
    const LedgerDelegate customer = Fixtures::makeLedger("SHOP", LedgerGroupName::SUNDRY_DEBTORS, "250.00", "0.00");
    // Late and early days by turns, so that most documents move later rows.
    const QList<int> days = {28, 5, 26, 8, 22, 12, 18, 15};
    int n = 0;
    // Each kind is posted twice on its day, at hours 9 and 15, so n runs from 1 to 16. For
    // example, n = 3 gives SOAP quantity 1 + 0 = 1 and a total of 34.5.
    for (int k = 0; k < ALL_KINDS.size(); ++k) {
        const QString &kind = ALL_KINDS[k];
        const LedgerDelegate ledger = kind.contains("Purchase") ? m_party : customer;
        for (int hour : {9, 15}) {
            ++n;
            const QList<TransactionItemDelegate> lines = {
                Fixtures::itemLine(m_soap, QString::number(1 + n % 3), "45"),
                Fixtures::itemLine(m_oil, "1", "120")};
            QVERIFY2(post(kind, ledger, lines, QStringLiteral("M-%1").arg(n), at(days[k], hour),
                          QString::number(n * 11.5)),
                     qPrintable(kind));
        }
    }
    // 16 documents with two lines each give 32 stock rows.
    QCOMPARE(count(m_path, "STOCK_TRANSACTIONS"), 32);
    VERIFY_BALANCES_CONSISTENT(m_path);
}

// Every kind hands back the bill row it stored, by its ID and number, as
// the screens print and settle it.
void TestDocuments::postingHandsBackItsBill_data()
{
    QTest::addColumn<QString>("kind");
    for (const QString &kind : ALL_KINDS)
        QTest::newRow(qPrintable(kind)) << kind;
}

void TestDocuments::postingHandsBackItsBill()
{
    QFETCH(QString, kind);
    // A row of another kind under the same number on the same ledger is not
    // the bill.
    QVERIFY(post("StockRecipient", m_party, {Fixtures::itemLine(m_oil, "1", "100")}, "X-1", at(3)));
    const PostedDocument posted = post(kind, m_party, {Fixtures::itemLine(m_soap, "1", "45")}, "D-7", at(4), "45");
    QVERIFY(posted.stored());
    QCOMPARE(posted.number, QStringLiteral("D-7"));
    QVERIFY(posted.refusal.isEmpty());
    // ENTRY_NO and TRANSACTION_TYPE are joined with a space, so one string proves the ID points at
    // this kind's bill row.
    QCOMPARE(DatabaseProbe::value(m_path, QStringLiteral("SELECT ENTRY_NO || ' ' || TRANSACTION_TYPE FROM "
                                                         "ACCOUNT_TRANSACTIONS WHERE ID = %1")
                                              .arg(posted.id))
                 .toString(),
             QStringLiteral("D-7 ") + kind);
}

// A refused posting hands back no bill and the first reason the engine
// gave, the one the log shows.
void TestDocuments::refusalGivesItsReason()
{
    const PostedDocument first = post("Purchase", m_party, {Fixtures::itemLine(m_soap, "1", "40")}, "P/E-1", at(3), "40");
    QVERIFY2(first, qPrintable(first.refusal));
    // The same number on the same ledger is refused, with no ID and the reason below. The log line
    // at level 6 is that reason prefixed with "Refused: ".
    const PostedDocument taken =
        post("Purchase", m_party, {Fixtures::itemLine(m_soap, "1", "40")}, "P/E-1", at(4), "40");
    QVERIFY(!taken);
    QCOMPARE(taken.id, qint64(0));
    QCOMPARE(taken.refusal, QStringLiteral("the number P/E-1 is already taken by a stored document"));
    QVERIFY(logTexts(6).contains(QStringLiteral("Refused: ") + taken.refusal));

    // The next operation starts without the old reason.
    const PostedDocument noAmount =
        post("Purchase", m_party, {Fixtures::itemLine(m_soap, "1", "40")}, "P/E-2", at(4), "forty");
    // The reason is only the new one, with nothing kept from the refusal above.
    QCOMPARE(noAmount.refusal, QStringLiteral("the total \"forty\" is not an amount"));
}

// SOAP has 10 in its lot. With negative stock refused, the documents that
// take stock out may take 10 but not 11, and the refusal names the item
// and the balance it would leave; with the switch "TRUE" or absent, 11 is
// taken and the lot goes to -1.
void TestDocuments::lotBelowZero_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("negativeStock");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("balance"); // empty: refused
    // 4 outgoing kinds times 4 cases, plus the receipt row, give 17 rows. SOAP's 10 less 11 is -1,
    // and 10 plus 11 is 21.
    for (const QString kind : {"RetailSale", "WholeSale", "StockIssue", "PurchaseReturn"}) {
        QTest::newRow(qPrintable(kind + " refused")) << kind << "FALSE" << "11" << "";
        QTest::newRow(qPrintable(kind + " all of it")) << kind << "FALSE" << "10" << "0";
        QTest::newRow(qPrintable(kind + " allowed")) << kind << "TRUE" << "11" << "-1";
        QTest::newRow(qPrintable(kind + " switch absent")) << kind << "" << "11" << "-1";
    }
    // Documents that bring stock in are not held to it.
    QTest::newRow("StockRecipient") << "StockRecipient" << "FALSE" << "11" << "21";
}

void TestDocuments::lotBelowZero()
{
    QFETCH(QString, kind);
    QFETCH(QString, negativeStock);
    QFETCH(QString, quantity);
    QFETCH(QString, balance);
    // An empty value leaves the switch unset after init(), which the table expects to behave like
    // "TRUE".
    if (!negativeStock.isEmpty())
        setSetting(SettingKey::ENABLE_NEGATIVE_STOCK, negativeStock, SettingKey::SETTINGS);
    const QString before = DatabaseProbe::dump(m_path);
    const PostedDocument posted = post(kind, m_party, {Fixtures::itemLine(m_soap, quantity, "45")}, "D-1", at(4), "45");
    QCOMPARE(posted.stored(), !balance.isEmpty());
    if (balance.isEmpty()) {
        // The screen text names the item and the balance it would leave. The log line adds the
        // item ID, the lot ID and the balance before.
        QCOMPARE(posted.refusal, QStringLiteral("Not enough stock of SOAP (MRP 50.00): the lot would be left at -1"));
        QVERIFY(logTexts(6).contains(QStringLiteral("Refused: %1 (item %2, lot %3, balance 10 before)")
                                         .arg(posted.refusal)
                                         .arg(m_soap.item.ID)
                                         .arg(m_soap.stock.ID)));
        QCOMPARE(DatabaseProbe::dump(m_path), before);
        return;
    }
    QCOMPARE(lotBalance(m_path, m_soap.stock.ID), balance);
    VERIFY_BALANCES_CONSISTENT(m_path);
}

// A lot already below zero (sold while negative stock was allowed) is not
// the new document's doing: a bill that leaves it as it is goes through,
// one that takes it lower is refused.
void TestDocuments::lotAlreadyBelowZero()
{
    // With the switch absent, 5 of OIL's 3 are sold, leaving -2.
    QVERIFY(post("RetailSale", m_party, {Fixtures::itemLine(m_oil, "5", "500")}, "RS-1", at(3), "500"));
    QCOMPARE(lotBalance(m_path, m_oil.stock.ID), QStringLiteral("-2"));
    setSetting(SettingKey::ENABLE_NEGATIVE_STOCK, "FALSE", SettingKey::SETTINGS);
    // The zero-quantity OIL line leaves the lot at -2, so this bill is accepted while SOAP goes 10
    // - 2 = 8.
    QVERIFY(post("RetailSale", m_party, {Fixtures::itemLine(m_soap, "2", "90"), Fixtures::itemLine(m_oil, "0", "0")},
                 "RS-2", at(4), "90"));
    const PostedDocument lower =
        post("RetailSale", m_party, {Fixtures::itemLine(m_oil, "1", "100")}, "RS-3", at(5), "100");
    QVERIFY(!lower);
    QVERIFY2(lower.refusal.endsWith("would be left at -3"), qPrintable(lower.refusal));
    QCOMPARE(lotBalance(m_path, m_oil.stock.ID), QStringLiteral("-2"));
    QCOMPARE(lotBalance(m_path, m_soap.stock.ID), QStringLiteral("8"));
}

VORNDAL_TEST_MAIN_CORE(TestDocuments)
#include "tst_documents.moc"
