/*
 * Drives the print manager in capture mode, where each job it builds is kept in a list instead of
 * being shown, and checks those jobs. The checks cover row columns and totals against stored
 * bills, party lines read by ID, refusals with their toasts, read failures after a table is
 * broken, and jobs that drop the previous job's fields. They also cover the print format and
 * printer chosen per kind and the page set on a printer. init opens a fresh world and clears the
 * captured jobs, so lastJob only sees jobs of the current test. cleanup closes toasts, drops the
 * printer list override and puts the manager back in preview mode.
 */
#include "PrintTestSupport.h"

#include "BillRows.h"
#include "DBManager.h"
#include "DatabaseProbe.h"
#include "PrinterChoice.h"
#include "ReadFailure.h"
#include "SettingsAccess.h"

#include <QPrinter>
#include <QProgressBar>

using namespace PrintTest;

// What the print manager makes of a job, seen through its captured jobs:
// rows and totals against the stored bills, the parties' lines, the
// guards, the printer and page chosen for a kind, and clean job state.
class TestPrintManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void printedTotalIsTheStoredAmount_data();
    void printedTotalIsTheStoredAmount();
    void partiesAreReadByTheirIds();
    void billsThatCannotPrintSayWhy();
    void billsReadInPartPrintNothing_data();
    void billsReadInPartPrintNothing();
    void reportRowsAndTheirFallback();
    void aJobStartsClean();
    void printFormatByKind();
    void targetByKind_data();
    void targetByKind();
    void pageSetUp_data();
    void pageSetUp();

private:
    CustomPrintManager *manager() { return CustomPrintManager::instance(); }
    // Returns the last captured job. QList::value gives a default PrintJob when nothing was
    // captured, so the comparisons fail instead of reading out of range.
    PrintJob lastJob() { return manager()->capturedJobs().value(manager()->capturedJobs().size() - 1); }

    // Rebuilt by init for each test and holds the soap and oil fixtures, the year file path and
    // the data folder.
    World m_world;
};

void TestPrintManager::initTestCase()
{
    prepareFontsAndLocale();
}

void TestPrintManager::init()
{
    m_world = openPrintWorld();
    // Capture mode keeps each built job in capturedJobs, so the tests can read its rows, totals
    // and lines directly.
    manager()->setJobHandling(CustomPrintManager::JobHandling::CaptureOnly);
    manager()->clearCapturedJobs();
}

void TestPrintManager::cleanup()
{
    closeToasts();
    Platform::clearPrintersOverride();
    // The manager is left in preview mode between tests.
    manager()->setJobHandling(CustomPrintManager::JobHandling::Preview);
}

void TestPrintManager::printedTotalIsTheStoredAmount_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("exclusive");
    QTest::addColumn<QList<LineSpec>>("specs");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("gst");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<int>("rows");

    // SOAP: GST 18 %, MRP 150, rate 100; OIL: GST 5 %, MRP 210, rate 200.
    const Fixtures::ItemFixture *soap = &m_world.soap;
    const Fixtures::ItemFixture *oil = &m_world.oil;
    QTest::newRow("exclusive, discounted") << "RetailSale" << true
                                           << QList<LineSpec>{{soap, 3, 0, "10", "270.00"}} << "318.60" << "48.60"
                                           << "3" << 1;
    // 2 at 100, inclusive: the 200.00 already holds 200 x 18/118 = 30.51 of tax.
    QTest::newRow("inclusive") << "RetailSale" << false << QList<LineSpec>{{soap, 2, 0, "0", "200.00"}} << "200.00"
                               << "30.51" << "2" << 1;
    // 4 paid at 100 plus one free: 400.00 with 72.00 GST makes 472.00, and the quantity is 4.
    QTest::newRow("exclusive, free goods")
        << "RetailSale" << true << QList<LineSpec>{{soap, 4, 1, "0", "400.00"}} << "472.00" << "72.00" << "4" << 1;
    // Soap 5 x 100 less 5 % is 475.00 and holds 72.46 of tax. Oil 200.00 at 5 % holds 9.52, so the
    // tax is 81.98. The two free pieces stay out of the quantity of 6.
    QTest::newRow("inclusive, free goods and discount")
        << "RetailSale" << false << QList<LineSpec>{{soap, 5, 2, "5", "475.00"}, {oil, 1, 0, "0", "200.00"}}
        << "675.00" << "81.98" << "6" << 2;
    // Both soap lines are the same lot and merge into one row of 3 at 300.00 with 54.00 tax. Oil
    // is 600 less 2.5 % = 585.00 with 29.25 tax. Together: 885.00 + 83.25 = 968.25 over two rows.
    QTest::newRow("exclusive, one lot twice, two items")
        << "WholeSale" << true
        << QList<LineSpec>{{soap, 2, 0, "0", "200.00"}, {oil, 3, 0, "2.5", "585.00"}, {soap, 1, 0, "0", "100.00"}}
        << "968.25" << "83.25" << "6" << 2;
    // 12.50 carries 2.25, and 10.10 x 5 % = 0.505 rounds to 0.51. So 22.60 + 2.76 = 25.36.
    QTest::newRow("exclusive, odd paisa") << "WholeSale" << true
                                          << QList<LineSpec>{{soap, 1, 0, "87.5", "12.50"}, {oil, 1, 0, "0", "10.10"}}
                                          << "25.36" << "2.76" << "2" << 2;
}

void TestPrintManager::printedTotalIsTheStoredAmount()
{
    QFETCH(QString, kind);
    QFETCH(bool, exclusive);
    QFETCH(QList<LineSpec>, specs);
    QFETCH(QString, amount);
    QFETCH(QString, gst);
    QFETCH(QString, quantity);
    QFETCH(int, rows);
    // Wholesales need a party ledger, while retail sales are posted without one.
    const AccountTransactionDelegate bill =
        kind == "RetailSale" ? postRetailSale("RS-1", specs, exclusive, amount, gst)
                             : postWholeSale(Fixtures::makeLedger("RAVI AGENCIES"), "WS-1", specs, exclusive, amount,
                                             gst);
    QCOMPARE(bill.AMOUNT, amount);
    QVERIFY(manager()->printStoredBill(nullptr, bill));
    const PrintJob job = lastJob();
    QCOMPARE(job.kind, kind);
    QCOMPARE(job.total, bill.AMOUNT);
    QCOMPARE(job.taxTotal, gst);
    QCOMPARE(job.quantityTotal, quantity);
    QCOMPARE(job.rows.size(), rows);
    qint64 amounts = 0;
    qint64 taxes = 0;
    qint64 quantities = 0;
    // Every row has 12 columns, with quantity, tax and amount at 6, 9 and 10. Their sums must give
    // the job's own totals.
    for (const QStringList &row : job.rows) {
        QCOMPARE(row.size(), 12);
        quantities += row.at(6).toLongLong();
        taxes += Money::parsePaise(row.at(9));
        amounts += Money::parsePaise(row.at(10));
    }
    QCOMPARE(QString::number(quantities), job.quantityTotal);
    QCOMPARE(Money::fromPaise(taxes), job.taxTotal);
    // Exclusive amounts leave tax out, so the total adds it back. Inclusive amounts already hold
    // the tax.
    QCOMPARE(Money::fromPaise(amounts + (exclusive ? taxes : 0)), job.total);
    QCOMPARE(Money::parsePaise(job.cgstTotal) + Money::parsePaise(job.sgstTotal), taxes);
    // CGST and SGST must add up to the tax, and CGST may exceed SGST by no more than one paisa.
    QVERIFY(Money::parsePaise(job.cgstTotal) - Money::parsePaise(job.sgstTotal) <= 1);
}

void TestPrintManager::partiesAreReadByTheirIds()
{
    CustomerDelegate customer;
    customer.CUSTOMER_NAME = "ANITHA MENON";
    customer.MOBILE = "9847012345";
    customer.ADDRESS = "Kuriachira";
    QVERIFY(DBMisc::instance()->insertCustomer(customer));
    // A customer whose name is another's ID must not be found for it.
    customer.CUSTOMER_NAME = "1";
    customer.ADDRESS = "Elsewhere";
    QVERIFY(DBMisc::instance()->insertCustomer(customer));

    // The last argument 1 is the customer ID. It must find the first customer inserted, not the
    // one named "1".
    const auto withCustomer = postRetailSale("RS-1", {{&m_world.soap, 1, 0, "0", "100.00"}}, false, "100.00", "15.25", 1);
    QVERIFY(manager()->printStoredBill(nullptr, withCustomer));
    // The recipient lines are the name, the address, an empty third line and the entry number.
    QCOMPARE(lastJob().recipientLines, QStringList({"ANITHA MENON", "Kuriachira", "", "RS-1"}));
    // The issuer lines come from the business profile, six of them.
    QCOMPARE(lastJob().issuerLines,
             QStringList({"SRI LAKSHMI STORES", "12 Market Road Near Bus Stand Thrissur", "MEGHALAYA",
                          "32ABCDE1234F1Z5", "0487 2420011", "lakshmi@example.in"}));

    const auto walkIn = postRetailSale("RS-2", {{&m_world.soap, 1, 0, "0", "100.00"}}, false, "100.00", "15.25");
    QVERIFY(manager()->printStoredBill(nullptr, walkIn));
    // A bill without a customer still gets four recipient lines, three of them empty.
    QCOMPARE(lastJob().recipientLines, QStringList({"", "", "", "RS-2"}));

    // Two parties whose names hold each other's IDs; the one without a
    // state prints no state line.
    LedgerDelegate party = Fixtures::makeLedger("RAVI AGENCIES 8");
    party.ADDRESS = "Round North";
    party.GSTIN = "32AAAAA0000A1Z1";
    party.MOBILE = "9400000001";
    // A STATE_ID of -1 means no state, so the third line is expected empty.
    party.STATE_ID = -1;
    QVERIFY(DBLedger::instance()->updateLedger(party));
    // A second ledger named with the first ledger's ID. The wholesale must still resolve its party
    // by ID and not by this name.
    const LedgerDelegate other = Fixtures::makeLedger(QString::number(party.ID));
    const auto wholeSale = postWholeSale(party, "WS-1", {{&m_world.soap, 1, 0, "0", "100.00"}}, true, "118.00",
                                         "18.00");
    QVERIFY(manager()->printStoredBill(nullptr, wholeSale));
    QCOMPARE(lastJob().recipientLines, QStringList({"RAVI AGENCIES 8", "Round North", "", "WS-1"}));
    QVERIFY(other.ID != party.ID);

    // In a purchase the supplier's six lines are the issuer, and the business moves to the
    // recipient side with the entry number last.
    QVERIFY(Transaction::instance()->postPurchase(party, lines({{&m_world.soap, 10, 0, "0", "800.00"}}), "P/E-1",
                                                  "INV-77", at(5), "05/06/2024", "944.00", "EXCLUSIVE"));
    QVERIFY(manager()->printStoredBill(nullptr, storedBill("P/E-1")));
    const PrintJob purchase = lastJob();
    QCOMPARE(purchase.issuerLines,
             QStringList({"RAVI AGENCIES 8", "Round North", "", "32AAAAA0000A1Z1", "9400000001", ""}));
    QCOMPARE(purchase.recipientLines,
             QStringList({"SRI LAKSHMI STORES", "12 Market Road Near Bus Stand Thrissur", "MEGHALAYA", "P/E-1"}));
    // Column 5 holds the rate: 800.00 over 10 pieces is 80.00.
    QCOMPARE(purchase.rows.value(0).value(5), QString("80.00"));
    // 800.00 plus 18 % GST makes 944.00.
    QCOMPARE(purchase.total, QString("944.00"));
}

void TestPrintManager::billsThatCannotPrintSayWhy()
{
    // A shown parent widget for the toasts, and for the progress bar that must be gone afterwards.
    QWidget screen;
    screen.resize(800, 600);
    screen.show();
    // This bill was never posted, so no lines exist for RS-404 and the manager refuses it.
    AccountTransactionDelegate missing;
    missing.ENTRY_NO = "RS-404";
    missing.LEDGER_ID = 1;
    missing.TRANSACTION_TYPE = "RetailSale";
    QVERIFY(!manager()->printStoredBill(&screen, missing));
    QCOMPARE(toastTexts(1), QStringList({"Bill RS-404 has no items to print"}));
    closeToasts();

    const LedgerDelegate party = Fixtures::makeLedger("GONE TRADERS");
    const auto bill = postWholeSale(party, "WS-1", {{&m_world.soap, 1, 0, "0", "100.00"}}, true, "118.00", "18.00");
    // Deleting the ledger after posting leaves a bill whose party can no longer be read.
    QVERIFY(DBManager::deleteWhere(Table::LEDGERS, {Column::ID, party.ID}));
    QVERIFY(!manager()->printStoredBill(&screen, bill));
    QCOMPARE(toastTexts(1), QStringList({"The ledger of bill WS-1 no longer exists"}));
    // Neither refusal captured a job or left a preview dialog open.
    QVERIFY(manager()->capturedJobs().isEmpty());
    QVERIFY(!manager()->previewDialog());
    // The refused job's progress bar is gone with it.
    QCOMPARE(screen.findChildren<QProgressBar *>().size(), 0);
}

void TestPrintManager::billsReadInPartPrintNothing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("format");
    // rollPaper stores a roll size in row 2, and withCustomer attaches a customer to the retail
    // sale. inMaster runs the breaking statement on MASTER.DB instead of the year file.
    QTest::addColumn<bool>("rollPaper");
    QTest::addColumn<bool>("withCustomer");
    QTest::addColumn<bool>("inMaster");
    QTest::addColumn<QString>("breaking");

    // Each statement takes away what one read of the printout needs while
    // the program holds the files open. The bill's lines join the ledger,
    // unit, item and lot; the items also join their HSN/SAC row, so without
    // that the lines still read and only the items fail.
    const QString lines = "ALTER TABLE STOCK_TRANSACTIONS RENAME TO STOCK_TRANSACTIONS_GONE";
    const QString items = "ALTER TABLE HSN_CODES RENAME TO HSN_CODES_GONE";
    const QString ledgers = "ALTER TABLE LEDGERS RENAME TO LEDGERS_GONE";
    const QString customers = "DROP TABLE CUSTOMERS_DETAILS";
    const QString profile = "DROP TABLE COMPANY_INFORMATION";
    const QString states = "DROP TABLE STATES";
    QTest::newRow("retail sale: its lines") << "RetailSale" << "Default" << false << false << false << lines;
    QTest::newRow("retail sale on roll paper: its items")
        << "RetailSale" << "Default" << true << false << false << items;
    QTest::newRow("retail sale on roll paper: its customer")
        << "RetailSale" << "Modern" << true << true << false << customers;
    QTest::newRow("retail sale in Simple: its customer")
        << "RetailSale" << "Simple" << false << true << false << customers;
    QTest::newRow("wholesale in TaxInvoice_2: its items")
        << "WholeSale" << "TaxInvoice_2" << false << false << false << items;
    QTest::newRow("wholesale in Modern: the business profile")
        << "WholeSale" << "Modern" << false << false << true << profile;
    QTest::newRow("purchase in TaxInvoice_1: the supplier")
        << "Purchase" << "TaxInvoice_1" << false << false << false << ledgers;
    QTest::newRow("purchase: the business's state") << "Purchase" << "Default" << false << false << true << states;
    QTest::newRow("purchase return: its items") << "PurchaseReturn" << "" << false << false << false << items;
    QTest::newRow("retail sale return: its lines") << "RetailSaleReturn" << "" << false << false << false << lines;
    QTest::newRow("wholesale return: the business profile")
        << "WholeSaleReturn" << "" << false << false << true << profile;
}

// A bill of which a read fails is not printed short, without its tax or
// without its parties: no file, no job, and the operator is told. The same
// bill printed before the read broke shows the road itself prints.
void TestPrintManager::billsReadInPartPrintNothing()
{
    QFETCH(QString, kind);
    QFETCH(QString, format);
    QFETCH(bool, rollPaper);
    QFETCH(bool, withCustomer);
    QFETCH(bool, inMaster);
    QFETCH(QString, breaking);
    // An empty format leaves the stored format for the kind as it is.
    if (!format.isEmpty())
        QVERIFY(DBMaster::instance()->savePrintFormat(kind, format));
    if (rollPaper)
        storePrinterRow(2, PrintTarget::pdfName(), "(76 x 85 mm)");
    // -1 stands for no customer when the case has none.
    qint64 customerId = -1;
    if (withCustomer) {
        CustomerDelegate customer;
        customer.CUSTOMER_NAME = "ANITHA MENON";
        customer.ADDRESS = "Kuriachira";
        customer.MOBILE = "9847012345";
        QVERIFY(DBMisc::instance()->insertCustomer(customer, &customerId));
    }
    const LedgerDelegate party = Fixtures::makeLedger("RAVI AGENCIES");
    const QList<LineSpec> sold = {{&m_world.soap, 2, 0, "0", "200.00"}, {&m_world.oil, 1, 0, "0", "200.00"}};
    AccountTransactionDelegate bill;
    if (kind == "RetailSale") {
        // 200.00 soap holds 30.51 and 200.00 oil holds 9.52 of inclusive tax, 40.03 in all.
        bill = postRetailSale("RS-1", sold, false, "400.00", "40.03", customerId);
    } else if (kind == "WholeSale") {
        // 400.00 exclusive, plus 36.00 and 10.00 GST, makes 446.00.
        bill = postWholeSale(party, "WS-1", sold, true, "446.00", "46.00");
    } else if (kind == "Purchase") {
        QVERIFY(Transaction::instance()->postPurchase(party, lines({{&m_world.soap, 10, 0, "0", "800.00"}}), "P/E-1",
                                                      "INV-77", at(5), "05/06/2024", "944.00", "EXCLUSIVE"));
        bill = storedBill("P/E-1");
    } else if (kind == "PurchaseReturn") {
        QVERIFY(Transaction::instance()->postPurchaseReturn(party, lines({{&m_world.soap, 1, 0, "0", "80.00"}}),
                                                            "P/R-1", "INV-77", at(6), "06/06/2024", "94.40"));
        bill = storedBill("P/R-1");
    } else {
        const bool wholeSale = kind == "WholeSaleReturn";
        // Wholesale returns go to the party ledger and retail returns to ledger 1.
        const LedgerDelegate ledger = wholeSale ? party : DBLedger::instance()->ledgerById(1);
        QVERIFY(Transaction::instance()->postSaleReturn(wholeSale, ledger, lines({{&m_world.soap, 1, 0, "0", "100.00"}}),
                                                        "R-1", "S-9", at(7), "07/06/2024", "100.00", -1, "INCLUSIVE"));
        bill = storedBill("R-1");
    }
    QCOMPARE(bill.TRANSACTION_TYPE, kind);

    QWidget screen;
    screen.resize(800, 600);
    screen.show();
    // Printing goes to PDF files in this folder, so the count of .pdf files shows whether anything
    // was written.
    const QString output = printToPdfAtOnce(m_world);
    const auto printedFiles = [&output] {
        return QDir(output).entryList({QStringLiteral("*.pdf")}, QDir::Files).size();
    };
    // First print, before anything is broken: one file, one job, and roll paper exactly when it
    // was stored.
    QVERIFY(manager()->printStoredBill(&screen, bill));
    QCOMPARE(printedFiles(), 1);
    QCOMPARE(manager()->capturedJobs().size(), 1);
    QCOMPARE(manager()->capturedJobs().first().rollPaper, rollPaper);
    // Toasts from the good print are closed, so the next check sees only the failure's toast.
    closeToasts();

    QVERIFY(DatabaseProbe::exec(inMaster ? m_world.dataFolder + "/MASTER.DB" : m_world.yearPath, breaking));
    QVERIFY(!manager()->printStoredBill(&screen, bill));
    QCOMPARE(toastTexts(1), QStringList{ReadFailure::TOAST});
    // The failed print adds no file and no captured job.
    QCOMPARE(printedFiles(), 1);
    QCOMPARE(manager()->capturedJobs().size(), 1);
    QVERIFY(!manager()->previewDialog());
    QCOMPARE(screen.findChildren<QProgressBar *>().size(), 0);
    // This class's cleanup doesn't end PDF printing, so the test ends it itself.
    endPdfPrinting();
}

void TestPrintManager::reportRowsAndTheirFallback()
{
    // Found by name among the ledgers of a fresh world.
    const LedgerDelegate department = DBLedger::instance()->ledgers("PRODUCTION DEPARTMENT").value(0);
    QVERIFY(department.ID > 0);
    // The two lines total 240.00 + 170.50 = 410.50, the amount passed here.
    QVERIFY(Transaction::instance()->postStockIssue(department, lines({{&m_world.soap, 3, 0, "0", "240.00"},
                                                                       {&m_world.oil, 1, 0, "0", "170.50"}}),
                                                    "410.50", "SI-1", QString(), at(6)));
    CustomPrintManager::ReportHandOver issue;
    issue.kind = "StockIssue";
    issue.transactions = {storedBill("SI-1")};
    // With no rows handed over, the manager builds the rows from the stored document's lines.
    QVERIFY(manager()->printReportRows(nullptr, issue));
    PrintJob job = lastJob();
    QCOMPARE(job.rows.size(), 2);
    // In the columns of the printout: SN, product, MRP, quantity, sale rate, amount.
    QCOMPARE(job.rows.first().join('|'), QString("1|SOAP|150.00|3|100.00|240.00"));
    QCOMPARE(job.rows.last().join('|'), QString("2|COCONUT OIL 1 LITRE|210.00|1|200.00|170.50"));
    QCOMPARE(job.total, QString("410.50"));
    QCOMPARE(job.issuerLines.value(0), QString("SRI LAKSHMI STORES"));

    // Rows handed over are printed as they are, with the caller's total.
    issue.rows = {{"1", "SI-1", "SOAP"}};
    issue.total = 999.5;
    QVERIFY(manager()->printReportRows(nullptr, issue));
    QCOMPARE(lastJob().rows, QList<QStringList>({{"1", "SI-1", "SOAP"}}));
    QCOMPARE(lastJob().total, QString("999.50"));

    // No rows and no document to build them from: nothing to print.
    QWidget screen;
    screen.show();
    CustomPrintManager::ReportHandOver empty;
    empty.kind = "StockIssue";
    // One default-built transaction gives no rows and none to read, so the manager refuses, shows
    // a toast and captures nothing.
    empty.transactions = {AccountTransactionDelegate()};
    // Captured job count before the refusals, so both of them can be shown to add no job.
    const int before = manager()->capturedJobs().size();
    QVERIFY(!manager()->printReportRows(&screen, empty));
    QCOMPARE(manager()->capturedJobs().size(), before);
    QCOMPARE(toastTexts(1), QStringList({"No item added"}));

    // A document whose lines cannot be read has not "No item added": it is
    // not printed, and the operator is told the year file was not read.
    closeToasts();
    QVERIFY(DatabaseProbe::exec(m_world.yearPath, "ALTER TABLE STOCK_TRANSACTIONS RENAME TO STOCK_TRANSACTIONS_GONE"));
    CustomPrintManager::ReportHandOver unread;
    unread.kind = "StockIssue";
    // The same stored stock issue as above but without rows, so its lines must be read from the
    // now renamed table.
    unread.transactions = issue.transactions;
    QVERIFY(!manager()->printReportRows(&screen, unread));
    QCOMPARE(manager()->capturedJobs().size(), before);
    QCOMPARE(toastTexts(1), QStringList{ReadFailure::TOAST});
}

void TestPrintManager::aJobStartsClean()
{
    // Row 2 on roll paper makes this retail bill print on a roll.
    storePrinterRow(2, PrintTarget::pdfName(), "(76 x 85 mm)");
    const auto bill = postRetailSale("RS-1", {{&m_world.soap, 1, 0, "0", "100.00"}}, true, "118.00", "18.00");
    QVERIFY(manager()->printStoredBill(nullptr, bill));
    QVERIFY(lastJob().rollPaper);

    // A voucher printed right after must not keep the bill's roll paper, recipient lines, date or
    // totals.
    CustomPrintManager::ReportHandOver voucher;
    voucher.kind = "VoucherPayment";
    voucher.rows = {{"1", "RAVI AGENCIES", "500.00"}};
    voucher.total = 500;
    voucher.voucherDate = "07/06/2024";
    voucher.voucherNumber = "PV-1";
    voucher.remark = "A/ST P/E-1";
    QVERIFY(manager()->printReportRows(nullptr, voucher));
    const PrintJob printed = lastJob();
    QCOMPARE(printed.voucherNumber, QString("PV-1"));
    QCOMPARE(printed.total, QString("500.00"));
    QVERIFY(printed.recipientLines.isEmpty());
    QVERIFY(printed.billDate.isEmpty() && printed.taxTotal.isEmpty() && printed.mrpTotal.isEmpty());
    QVERIFY(!printed.rollPaper);

    // A list report printed after the voucher must drop the voucher number, remark and date.
    CustomPrintManager::ReportHandOver list;
    list.kind = "SalesBookReport";
    list.rows = {{"RS-1", "118.00"}};
    QVERIFY(manager()->printReportRows(nullptr, list));
    QVERIFY(lastJob().voucherNumber.isEmpty() && lastJob().remark.isEmpty() && lastJob().voucherDate.isEmpty());
}

void TestPrintManager::printFormatByKind()
{
    QVERIFY(DBMaster::instance()->savePrintFormat("Purchase", "Modern"));
    QVERIFY(DBMaster::instance()->savePrintFormat("RetailSale", "TaxInvoice_1"));
    // As in targetByKind, showProgress is called before setTransactions. setTransactions then
    // reads the stored format for the kind into the job.
    manager()->showProgress(nullptr);
    manager()->setTransactions({}, "Purchase");
    QCOMPARE(manager()->job().printFormat, QString("Modern"));
    // Kinds with no stored format get Default.
    manager()->setTransactions({}, "PurchaseReturn");
    QCOMPARE(manager()->job().printFormat, QString("Default"));
    manager()->setTransactions({}, "WholeSale");
    QCOMPARE(manager()->job().printFormat, QString("Default"));

    // A stored format prints its own rows; one without a layout prints the
    // Default rows.
    const auto bill = postRetailSale("RS-1", {{&m_world.soap, 1, 0, "0", "100.00"}}, true, "118.00", "18.00");
    QVERIFY(manager()->printStoredBill(nullptr, bill));
    QCOMPARE(lastJob().printFormat, QString("TaxInvoice_1"));
    // TaxInvoice_1 rows have five cells, against the twelve of Default.
    QCOMPARE(lastJob().rows.value(0), QStringList({"1", "SOAP", "1", "100.00", "100.00"}));
    // An unknown format name is accepted when stored. It prints Default's 12-cell rows, since
    // sheetFormat maps it to Default.
    QVERIFY(DBMaster::instance()->savePrintFormat("RetailSale", "Fancy"));
    QVERIFY(manager()->printStoredBill(nullptr, bill));
    QCOMPARE(lastJob().rows.value(0).size(), 12);
    QCOMPARE(CustomPrintManager::sheetFormat("Fancy"), QString("Default"));
    for (const char *format : {"Default", "Modern", "Simple", "TaxInvoice_1", "TaxInvoice_2"})
        QCOMPARE(CustomPrintManager::sheetFormat(format), QString(format));
}

void TestPrintManager::targetByKind_data()
{
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QString>("platformDefault");
    QTest::addColumn<QString>("row0");
    QTest::addColumn<QString>("kindRow");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("target");
    // The cases cover a kind row that is installed or PDF, a kind row whose printer is gone, no
    // rows at all, no platform default, and no printers installed at all.
    const QStringList two = {"Counter Laser", "Office Jet"};
    QTest::newRow("nothing installed") << QStringList() << "" << "" << "" << "RetailSale" << "PDF";
    QTest::newRow("stored and installed") << two << "Counter Laser" << "Counter Laser" << "Office Jet" << "RetailSale"
                                          << "Office Jet";
    QTest::newRow("stored PDF") << two << "Counter Laser" << "Counter Laser" << "PDF" << "Purchase" << "PDF";
    QTest::newRow("stored, gone: row 0") << two << "" << "Office Jet" << "Old Printer" << "WholeSale" << "Office Jet";
    QTest::newRow("no row: platform default") << two << "Office Jet" << "" << "" << "PurchaseReturn" << "Office Jet";
    QTest::newRow("no default: first installed") << two << "" << "Gone" << "" << "VoucherReceipt" << "Counter Laser";
    QTest::newRow("printers gone: PDF") << QStringList() << "" << "Office Jet" << "Counter Laser" << "Purchase"
                                        << "PDF";
}

void TestPrintManager::targetByKind()
{
    QFETCH(QStringList, installed);
    QFETCH(QString, platformDefault);
    QFETCH(QString, row0);
    QFETCH(QString, kindRow);
    QFETCH(QString, kind);
    QFETCH(QString, target);
    // Fakes the list of installed printers and the platform default. cleanup clears this again.
    Platform::setPrintersOverride(installed, platformDefault);
    // Row 0 is stored only when the case names a printer for it.
    if (!row0.isEmpty())
        storePrinterRow(0, row0, "A4 (210 x 297 mm)");
    if (!kindRow.isEmpty())
        storePrinterRow(PrinterChoice::rowForKind(kind), kindRow, "A4 (210 x 297 mm)");
    // The static choice and the job's selectPrinter must agree on the target.
    QCOMPARE(PrinterChoice::targetForKind(kind), target);
    manager()->showProgress(nullptr);
    manager()->setTransactions({}, kind);
    manager()->selectPrinter();
    QCOMPARE(manager()->job().target, target);
}

void TestPrintManager::pageSetUp_data()
{
    QTest::addColumn<QString>("paper");
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<QSizeF>("pageMm");
    QTest::addColumn<double>("marginPoints");
    QTest::addColumn<double>("scale");
    // A4 gets 40 pt margins on every side, while roll sizes get none.
    QTest::newRow("A4") << "A4 (210 x 297 mm)" << "Default" << 3 << 600 << QSizeF(210, 297) << 40.0 << 1.0;
    // Paper that isn't recognized falls back to A4.
    QTest::newRow("unknown paper is A4") << "Letter" << "Default" << 3 << 300 << QSizeF(210, 297) << 40.0 << 0.5;
    // Roll height follows the row count. 55 mm gives 120 mm for three rows, 145 for six and 151
    // for seven, while 101 mm Modern keeps 130 for five.
    QTest::newRow("55 mm, 3 rows") << "(55 x 85 mm)" << "Default" << 3 << 600 << QSizeF(55, 120) << 0.0 << 1.0;
    QTest::newRow("55 mm, 6 rows") << "(55 x 85 mm)" << "Default" << 6 << 600 << QSizeF(55, 145) << 0.0 << 1.0;
    QTest::newRow("55 mm, 7 rows") << "(55 x 85 mm)" << "Default" << 7 << 1200 << QSizeF(55, 151) << 0.0 << 2.0;
    QTest::newRow("76 mm, Modern, 8 rows") << "(76 x 85 mm)" << "Modern" << 8 << 600 << QSizeF(76, 166) << 0.0 << 1.0;
    QTest::newRow("101 mm, Modern, 5 rows") << "(101 x 130 mm)" << "Modern" << 5 << 600 << QSizeF(101, 130) << 0.0
                                            << 1.0;
}

void TestPrintManager::pageSetUp()
{
    QFETCH(QString, paper);
    QFETCH(QString, format);
    QFETCH(int, rows);
    QFETCH(int, dpi);
    QFETCH(QSizeF, pageMm);
    QFETCH(double, marginPoints);
    QFETCH(double, scale);
    PrintJob job;
    job.kind = "PurchaseReturn";
    job.paperSize = paper;
    job.printFormat = format;
    for (int i = 0; i < rows; ++i)
        job.rows << QStringList({"x"});
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setResolution(dpi);
    manager()->setupPage(&printer, job);
    const QPageLayout layout = printer.pageLayout();
    QCOMPARE(layout.pageSize().size(QPageSize::Millimeter), pageMm);
    QCOMPARE(layout.orientation(), QPageLayout::Portrait);
    QCOMPARE(layout.margins(QPageLayout::Point), QMarginsF(marginPoints, marginPoints, marginPoints, marginPoints));
    // scale is dpi / 600 in every case, so this checks that setupPage keeps the resolution set
    // above: 300 gives 0.5 and 1200 gives 2.0.
    QCOMPARE(printer.resolution() / 600.0, scale);
}

VORNDAL_TEST_MAIN_WIDGETS(TestPrintManager)
#include "tst_printmanager.moc"
