// A stored document whose read fails part-way is never opened, shown, saved
// or printed: each way a stored document opens again (for modification or
// for picking a return), each read it needs, and the save of one that
// opened whole.

#include "AccountTransactionModel.h"
#include "AccountTransactionScreeen.h"
#include "BaseTableView.h"
#include "BatchScreen.h"
#include "BatchTableModel.h"
#include "BillPickerLists.h"
#include "BrokenRead.h"
#include "DBLedger.h"
#include "DBProducts.h"
#include "DocumentTestSupport.h"
#include "EditableTableView.h"
#include "EntryFigures.h"
#include "LedgerMaster.h"
#include "LedgerTableModel.h"
#include "LineEdit.h"
#include "Money.h"
#include "PurchaseModel.h"
#include "PurchaseProduct.h"
#include "ProductMaster.h"
#include "PurchaseReturnEntry.h"
#include "PurchaseReturnModel.h"
#include "ReadFailure.h"
#include "SaleReturnEntry.h"
#include "ScreenShots.h"
#include "StockGridModel.h"
#include "StockIssue.h"
#include "StockRecipient.h"
#include "StoredDocumentOpeners.h"
#include "TransactionFilterPopup.h"
#include "VoucherStoredRows.h"

#include <QPointer>
#include <QRegularExpression>

using namespace DocumentTest;

namespace {

qint64 at(int day)
{
    return TestSupport::indiaTime(2024, 6, day, 10).toMSecsSinceEpoch();
}

QStringList errorToasts()
{
    return TestSupport::toastTexts(1);
}

using TestSupport::visibleChild;

// What a line holds that a fill from a lot changes.
QString lineText(const TransactionItemDelegate &line)
{
    return QStringList({QString::number(line.itemId), QString::number(line.stockId), line.itemName, line.quantity,
                        line.freeQuantity, line.gstPercent, line.taxType})
        .join(QLatin1Char('|'));
}

} // namespace

class TestStoredReadFailures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void aDocumentReadInPartIsNotOpened_data();
    void aDocumentReadInPartIsNotOpened();
    void everyWayInStopsOnAFailedRead_data();
    void everyWayInStopsOnAFailedRead();
    void aSaveWhoseReadFailsKeepsTheScreen_data();
    void aSaveWhoseReadFailsKeepsTheScreen();
    void aStockDocumentReadInPartIsNotPrinted_data();
    void aStockDocumentReadInPartIsNotPrinted();
    void aPickOrPrintWhoseReadFailsStops_data();
    void aPickOrPrintWhoseReadFailsStops();
    void aLineWhoseReadFailsIsNotFilled_data();
    void aLineWhoseReadFailsIsNotFilled();

private:
    TransactionItemDelegate line(const QString &quantity, bool bought) const;
    void postDocuments();
    // The row opened as the account transaction list opens it: for
    // modification (marking 0) or for picking a return (marking 2, 3).
    QWidget *open(const AccountTransactionDelegate &row, int marking);
    // Nothing of the failed open is left: no screen, nothing held of the
    // lot, nothing printed.
    void expectNothingOpened();
    // The roads of aPickOrPrintWhoseReadFailsStops, each from a whole year
    // file until the read is broken just before the key that needs it.
    void pickForAReturn(const QString &entry, const QString &kind, const BrokenRead &broken);
    void printStoredDocument(const QString &entry, const QString &kind, const BrokenRead &broken);
    void lotOfATypedLine(const BrokenRead &broken);
    void printAfterSave(const QString &entry, const QString &kind, const QString &table, const QString &column);
    // A new entry screen of the kind, its cursor on the first product cell.
    EditableTableView *openEntry(const QString &kind);

    QString m_path;
    std::unique_ptr<QWidget> m_window;
    Fixtures::ItemFixture m_soap;
    LedgerDelegate m_party;
    LedgerDelegate m_supplier;
};

void TestStoredReadFailures::initTestCase()
{
    qRegisterMetaType<QList<TransactionItemDelegate>>();
    QApplication::setQuitOnLastWindowClosed(false);
}

void TestStoredReadFailures::init()
{
    m_path = openYear();
    m_soap = makeSaleItem(QStringLiteral("SOAP"), QStringLiteral("111"), QStringLiteral("50"));
    m_party = Fixtures::makeLedger(QStringLiteral("RAVI TRADERS"), LedgerGroupName::SUNDRY_DEBTORS);
    m_supplier = Fixtures::makeLedger(QStringLiteral("RAM TRADERS"), LedgerGroupName::SUNDRY_CREDITORS);
    m_window = mainWindowStandIn();
    postDocuments();
}

void TestStoredReadFailures::cleanup()
{
    TestSupport::closeScreens();
    m_window.reset();
    QApplication::processEvents();
}

// quantity pieces of SOAP's lot at its purchase or sale rate.
TransactionItemDelegate TestStoredReadFailures::line(const QString &quantity, bool bought) const
{
    return DocumentTest::lotLine(m_soap, quantity, bought);
}

// One document of each kind: a purchase and its return, a retail bill to a
// customer and its return, a wholesale bill, a stock issue and receipt, and
// a payment settling the purchase.
void TestStoredReadFailures::postDocuments()
{
    Transaction *t = Transaction::instance();
    const LedgerDelegate cash = DBLedger::instance()->ledgerById(1);
    CustomerDelegate anu;
    anu.CUSTOMER_NAME = QStringLiteral("ANU");
    anu.MOBILE = QStringLiteral("9000000001");
    const bool posted =
        t->postPurchase(m_supplier, {line("10", true)}, "P/E-1", "INV-9", at(2), "01/06/2024", "800.00",
                        TaxMode::EXCLUSIVE)
        && t->postPurchaseReturn(m_supplier, {line("2", true)}, "PR-1", "P/E-1", at(3), "03/06/2024", "160.00")
        && t->postRetailSale({line("3", false)}, "354.00", "54.00", "27.00", "27.00", "RS-1", -1, at(4), "",
                             TaxMode::EXCLUSIVE, anu)
        && t->postSaleReturn(false, cash, {line("2", false)}, "RS/R-1", "RS-1", at(5), "05/06/2024", "236.00", -1,
                             TaxMode::EXCLUSIVE)
        && t->postWholeSale(m_party, {line("3", false)}, "354.00", "54.00", "27.00", "27.00", "WS-1", "", at(6),
                            TaxMode::EXCLUSIVE)
        && t->postStockIssue(m_party, {line("2", false)}, "200.00", "SI-1", "", at(7))
        && t->postStockRecipient(m_supplier, {line("2", true)}, "160.00", "SR-1", "", at(8))
        && t->postPaymentReceipt({cash}, {"100.00"}, {m_supplier}, {"100.00"}, "PV-1", at(9), true, "P/E-1", "");
    QVERIFY(posted);
}

QWidget *TestStoredReadFailures::open(const AccountTransactionDelegate &row, int marking)
{
    if (marking == 0)
        return StoredDocumentOpeners::openModify(row, m_window.get(), StoredDocumentOpeners::Follow(),
                                                 m_window.get());
    return StoredDocumentOpeners::openForReturn(
        row, marking, m_window.get(), this, [](const QList<TransactionItemDelegate> &) {}, m_window.get());
}

void TestStoredReadFailures::expectNothingOpened()
{
    QTRY_COMPARE(errorToasts(), QStringList{ReadFailure::TOAST});
    QVERIFY(TestSupport::openScreens<Screen>().isEmpty());
    QCOMPARE(Transaction::instance()->pendingSaleQuantity(m_soap.item.ID, m_soap.stock.ID), qint64(0));
    QCOMPARE(Transaction::instance()->pendingPurchaseQuantity(m_soap.item.ID, m_soap.stock.ID), qint64(0));
    QVERIFY(CustomPrintManager::instance()->capturedJobs().isEmpty());
}

void TestStoredReadFailures::aDocumentReadInPartIsNotOpened_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("marking");
    QTest::addColumn<QString>("table");
    // With an entry number: only that document's rows are unreadable, read
    // whole, or their column named after the colon.
    QTest::addColumn<QString>("unreadable");

    QTest::newRow("retail sale: its lines") << "RS-1" << "RetailSale" << 0 << "STOCK_TRANSACTIONS" << "";
    QTest::newRow("retail sale: its items") << "RS-1" << "RetailSale" << 0 << "ITEMS" << "";
    QTest::newRow("retail sale: its lots") << "RS-1" << "RetailSale" << 0 << "ITEMS_STOCK" << "";
    QTest::newRow("retail sale: its customer") << "RS-1" << "RetailSale" << 0 << "CUSTOMERS_DETAILS" << "";
    QTest::newRow("wholesale: its party") << "WS-1" << "WholeSale" << 0 << "LEDGERS" << "";
    QTest::newRow("tax row: its sale") << "RS-1" << "Taxes" << 0 << "ACCOUNT_TRANSACTIONS" << "";
    QTest::newRow("sale return: its lots") << "RS/R-1" << "RetailSaleReturn" << 0 << "ITEMS_STOCK" << "";
    QTest::newRow("purchase: its lots") << "P/E-1" << "Purchase" << 0 << "ITEMS_STOCK" << "";
    QTest::newRow("purchase: its supplier") << "P/E-1" << "Purchase" << 0 << "LEDGERS" << "";
    QTest::newRow("purchase return: its items") << "PR-1" << "PurchaseReturn" << 0 << "ITEMS" << "";
    QTest::newRow("stock issue: its lots") << "SI-1" << "StockIssue" << 0 << "ITEMS_STOCK" << "";
    QTest::newRow("stock receipt: its items") << "SR-1" << "StockRecipient" << 0 << "ITEMS" << "";
    QTest::newRow("payment: its rows") << "PV-1" << "Payment" << 0 << "ACCOUNT_TRANSACTIONS" << "";
    QTest::newRow("payment: the bill it settled") << "PV-1" << "Payment" << 0 << "ACCOUNT_TRANSACTIONS"
                                                  << "P/E-1:TAX_TYPE";
    QTest::newRow("sale picked for a return: what came back")
        << "RS-1" << "RetailSale" << 3 << "ACCOUNT_TRANSACTIONS" << "";
    QTest::newRow("sale picked for a return: the returns' lines")
        << "RS-1" << "RetailSale" << 3 << "STOCK_TRANSACTIONS" << "RS/R-1:STOCK_COUNT";
    QTest::newRow("purchase picked for a return: what came back")
        << "P/E-1" << "Purchase" << 2 << "ACCOUNT_TRANSACTIONS" << "";
    QTest::newRow("purchase picked for a return: its lots") << "P/E-1" << "Purchase" << 2 << "ITEMS_STOCK" << "";
}

// Opened with the year whole the document shows; with one read it needs
// failing, nothing opens, the operator is told, and nothing is written,
// held or printed.
void TestStoredReadFailures::aDocumentReadInPartIsNotOpened()
{
    QFETCH(QString, entry);
    QFETCH(QString, kind);
    QFETCH(int, marking);
    QFETCH(QString, table);
    QFETCH(QString, unreadable);
    const AccountTransactionDelegate row = storedBill(entry, kind);
    QVERIFY(row.ID > 0);
    if (kind == TransactionType::PAYMENT)
        QCOMPARE(VoucherStoredRows::settledBill(row).ENTRY_NO, QStringLiteral("P/E-1"));

    QPointer<QWidget> whole = open(row, marking);
    QVERIFY(whole && whole->isVisible());
    whole->close();
    QTRY_VERIFY(!whole);
    QCOMPARE(errorToasts(), QStringList());

    const QString unreadableEntry = unreadable.section(QLatin1Char(':'), 0, 0);
    const BrokenRead broken =
        unreadableEntry.isEmpty()
            ? BrokenRead::tableGone(table)
            : BrokenRead::rowsUnreadable(table, QStringLiteral("ENTRY_NO = '%1'").arg(unreadableEntry),
                                         unreadable.section(QLatin1Char(':'), 1));
    const QString before = DatabaseProbe::dump(m_path);
    QVERIFY(broken.breakIn(m_path));
    QVERIFY(!open(row, marking));
    expectNothingOpened();
    QVERIFY(broken.mendIn(m_path));
    QCOMPARE(DatabaseProbe::dump(m_path), before);
}

void TestStoredReadFailures::everyWayInStopsOnAFailedRead_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("entry");
    QTest::newRow("the account list") << "list" << int(AccountTransactionModes::RetailSales) << "RS-1";
    QTest::newRow("the find-bill popup") << "find" << -1 << "RS-1";
    QTest::newRow("the sale return's bill picker") << "list" << int(AccountTransactionModes::RetailSalePicker)
                                                   << "RS-1";
    QTest::newRow("the purchase return's bill picker")
        << "list" << int(AccountTransactionModes::PurchasePickerBillWise) << "P/E-1";
}

// The lines of the bill cannot be read once the list (or popup) is open:
// Enter on the bill opens nothing over it and says why, whichever way in.
void TestStoredReadFailures::everyWayInStopsOnAFailedRead()
{
    QFETCH(QString, way);
    QFETCH(int, mode);
    QFETCH(QString, entry);
    Screen *from = nullptr;
    QWidget *enterOn = nullptr;
    if (way == QLatin1String("find")) {
        auto *popup = TestSupport::showActive(new TransactionFilterPopup(m_window.get()));
        QTest::keyClicks(popup->numberField(), entry);
        from = popup;
        enterOn = popup->numberField();
    } else {
        auto *list = TestSupport::showActive(new AccountTransactionScreeen(mode, LedgerDelegate(), m_window.get()));
        bool found = false;
        for (int row = 0; row < list->model()->rowCount() && !found; ++row) {
            if (list->model()->rowInfo(list->model()->index(row, 0)).ENTRY_NO == entry) {
                list->view()->setCurrentIndex(list->model()->index(row, 0));
                found = true;
            }
        }
        QVERIFY(found);
        from = list;
        enterOn = list->view();
    }
    const BrokenRead broken = BrokenRead::tableGone(Table::STOCK_TRANSACTIONS);
    const QString before = DatabaseProbe::dump(m_path);
    QVERIFY(broken.breakIn(m_path));
    TestSupport::activate(from);
    QTest::keyClick(enterOn, Qt::Key_Return);
    QTRY_COMPARE(errorToasts(), QStringList{ReadFailure::TOAST});
    QCOMPARE(TestSupport::openScreens<Screen>(), QList<Screen *>{from});
    QVERIFY(CustomPrintManager::instance()->capturedJobs().isEmpty());
    QVERIFY(broken.mendIn(m_path));
    QCOMPARE(DatabaseProbe::dump(m_path), before);
}

void TestStoredReadFailures::aSaveWhoseReadFailsKeepsTheScreen_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("quantityColumn");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("failed");
    QTest::newRow("retail sale") << "RS-1" << "RetailSale" << int(SaleGridModel::Quantity) << "2" << "MODIFY SALE"
                                 << "Sale Failed";
    QTest::newRow("wholesale") << "WS-1" << "WholeSale" << int(SaleGridModel::Quantity) << "2" << "MODIFY SALE"
                               << "Sale Failed";
    QTest::newRow("sale return") << "RS/R-1" << "RetailSaleReturn" << int(SaleGridModel::Quantity) << "1"
                                 << "MODIFY PRODUCT" << "Modification Failed";
    QTest::newRow("purchase") << "P/E-1" << "Purchase" << int(PurchaseModel::Quantity) << "9" << "MODIFY PRODUCT"
                              << "Modification Failed";
    QTest::newRow("purchase return") << "PR-1" << "PurchaseReturn" << int(PurchaseReturnModel::Quantity) << "1"
                                     << "MODIFY PRODUCT" << "Modification Failed";
    QTest::newRow("stock issue") << "SI-1" << "StockIssue" << int(StockGridModel::Quantity) << "1"
                                 << "MODIFY STOCK ISSUED" << "Stock Issue Failed";
    QTest::newRow("stock receipt") << "SR-1" << "StockRecipient" << int(StockGridModel::Quantity) << "1"
                                   << "MODIFY STOCK RECIPIENT" << "Modification Failed";
}

// Opened whole and changed by the operator, the document is saved while
// a read the save depends on fails (a line's unit): the save is refused
// with its reason, the screen stays with the operator's change, and the
// year file is as it was.
void TestStoredReadFailures::aSaveWhoseReadFailsKeepsTheScreen()
{
    QFETCH(QString, entry);
    QFETCH(QString, kind);
    QFETCH(int, quantityColumn);
    QFETCH(QString, quantity);
    QFETCH(QString, question);
    QFETCH(QString, failed);
    QPointer<QWidget> screen = open(storedBill(entry, kind), 0);
    QVERIFY(screen && screen->isVisible());
    auto *grid = screen->findChild<EditableTableView *>();
    QVERIFY(grid);
    activate(screen);
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(0, quantityColumn));
    typeAndEnter(quantity);
    QCOMPARE(grid->model()->index(0, quantityColumn).data().toString(), quantity);

    const BrokenRead broken = BrokenRead::tableGone(Table::UNITS);
    const QString before = DatabaseProbe::dump(m_path);
    QVERIFY(broken.breakIn(m_path));
    TestSupport::DialogAnswerer answers;
    answers.answer(question, Qt::Key_S);
    activate(screen);
    press(Qt::Key_S, Qt::ControlModifier);
    QTRY_VERIFY(errorToasts().contains(failed));
    QVERIFY2(errorToasts().filter(QStringLiteral("could not be read")).size() == 1,
             qPrintable(errorToasts().join(QStringLiteral(" | "))));
    QCOMPARE(answers.titles, QStringList{question});
    QVERIFY(screen && screen->isVisible());
    QCOMPARE(grid->model()->index(0, quantityColumn).data().toString(), quantity);
    QVERIFY(CustomPrintManager::instance()->capturedJobs().isEmpty());
    TestSupport::saveScreenshots(screen, QStringLiteral("storedreadfailures_save_") + kind);
    QVERIFY(broken.mendIn(m_path));
    QCOMPARE(DatabaseProbe::dump(m_path), before);
}

void TestStoredReadFailures::aStockDocumentReadInPartIsNotPrinted_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("table");
    QTest::newRow("stock issue: its lots' MRP") << "SI-1" << "StockIssue" << "ITEMS_STOCK";
    QTest::newRow("stock issue: its items' names") << "SI-1" << "StockIssue" << "ITEMS";
    QTest::newRow("stock receipt: its lots' MRP") << "SR-1" << "StockRecipient" << "ITEMS_STOCK";
}

// Ctrl+P prints a stored stock document as stored, read again: once that
// read fails, nothing is printed, the operator is told, and the screen
// stays as it was.
void TestStoredReadFailures::aStockDocumentReadInPartIsNotPrinted()
{
    QFETCH(QString, entry);
    QFETCH(QString, kind);
    QFETCH(QString, table);
    printStoredDocument(entry, kind, BrokenRead::tableGone(table));
}

void TestStoredReadFailures::aPickOrPrintWhoseReadFailsStops_data()
{
    QTest::addColumn<QString>("road");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("table");
    // Empty: the table is gone; otherwise the column that cannot be read on
    // the document's rows.
    QTest::addColumn<QString>("column");

    QTest::newRow("purchase return pick: the lots") << "pick" << "P/E-1" << "Purchase" << "ITEMS_STOCK" << "";
    QTest::newRow("purchase return pick: the items") << "pick" << "P/E-1" << "Purchase" << "ITEMS" << "";
    QTest::newRow("purchase return pick: the supplier") << "pick" << "P/E-1" << "Purchase" << "LEDGERS" << "";
    QTest::newRow("sale return pick: the lots") << "pick" << "RS-1" << "RetailSale" << "ITEMS_STOCK" << "";
    QTest::newRow("sale return pick: the items") << "pick" << "RS-1" << "RetailSale" << "ITEMS" << "";
    QTest::newRow("sale return pick: the party") << "pick" << "RS-1" << "RetailSale" << "LEDGERS" << "";
    // PAYMENT_SETTLED: read with the bill row, never written by a save.
    QTest::newRow("Ctrl+P on a stored sale")
        << "print" << "RS-1" << "RetailSale" << "ACCOUNT_TRANSACTIONS" << "PAYMENT_SETTLED";
    QTest::newRow("Ctrl+P on a stored purchase")
        << "print" << "P/E-1" << "Purchase" << "ACCOUNT_TRANSACTIONS" << "PAYMENT_SETTLED";
    QTest::newRow("Ctrl+P on a stored sale return")
        << "print" << "RS/R-1" << "RetailSaleReturn" << "ACCOUNT_TRANSACTIONS" << "PAYMENT_SETTLED";
    QTest::newRow("Ctrl+P on a stored stock issue")
        << "print" << "SI-1" << "StockIssue" << "ACCOUNT_TRANSACTIONS" << "PAYMENT_SETTLED";
    QTest::newRow("purchase return line given a lot: its tax type")
        << "lot" << "" << "PurchaseReturn" << "ITEMS_STOCK" << "";
    // The column renamed away: the save never names it, the bill row's read
    // does.
    QTest::newRow("print after save of a sale")
        << "save" << "RS-1" << "RetailSale" << "ACCOUNT_TRANSACTIONS" << "PAYMENT_SETTLED";
    QTest::newRow("print after save of a purchase")
        << "save" << "P/E-1" << "Purchase" << "ACCOUNT_TRANSACTIONS" << "PAYMENT_SETTLED";
}

// Lines picked from a bill into a return take their GST and tax type from
// the bill's items and lots; a print is made from the document's row read
// again. When such a read fails the pick brings no line and the print
// prints nothing, and the operator is told.
void TestStoredReadFailures::aPickOrPrintWhoseReadFailsStops()
{
    QFETCH(QString, road);
    QFETCH(QString, entry);
    QFETCH(QString, kind);
    QFETCH(QString, table);
    QFETCH(QString, column);
    const BrokenRead broken =
        column.isEmpty()
            ? BrokenRead::tableGone(table)
            : BrokenRead::rowsUnreadable(table, QStringLiteral("ENTRY_NO = '%1'").arg(entry), column);
    if (road == QLatin1String("pick"))
        pickForAReturn(entry, kind, broken);
    else if (road == QLatin1String("print"))
        printStoredDocument(entry, kind, broken);
    else if (road == QLatin1String("lot"))
        lotOfATypedLine(broken);
    else
        printAfterSave(entry, kind, table, column);
}

// The return opens its list of bills, the bill opens for marking, every
// line is marked (Ctrl+G); the read breaks; Ctrl+W hands the lines over.
void TestStoredReadFailures::pickForAReturn(const QString &entry, const QString &kind, const BrokenRead &broken)
{
    BillPickerLists::Registered pickers;
    const bool purchase = kind == TransactionType::PURCHASE;
    QWidget *giveBack = purchase ? static_cast<QWidget *>(show(
                                       new PurchaseReturnEntry(PurchaseReturnEntry::BillWise, m_window.get())))
                                 : static_cast<QWidget *>(show(
                                       new SaleReturnEntry(SaleReturnEntry::RetailReturn, m_window.get())));
    auto *grid = giveBack->findChild<EditableTableView *>();
    QVERIFY(grid);
    QTRY_VERIFY(BillPickerLists::shownList());
    AccountTransactionScreeen *list = BillPickerLists::shownList();
    QTRY_VERIFY(BillPickerLists::selectBill(list, entry));
    activate(list);
    QTest::keyClick(list->view(), Qt::Key_Return);
    QWidget *marking = nullptr;
    QTRY_VERIFY(marking = purchase ? static_cast<QWidget *>(TestSupport::openScreens<PurchaseProduct>().value(0))
                                   : static_cast<QWidget *>(TestSupport::openScreens<SaleProduct>().value(0)));
    activate(marking);
    press(Qt::Key_G, Qt::ControlModifier);

    const QString before = DatabaseProbe::dump(m_path);
    QVERIFY(broken.breakIn(m_path));
    activate(marking);
    press(Qt::Key_W, Qt::ControlModifier);
    QTRY_VERIFY(!BillPickerLists::shownList());
    QTRY_COMPARE(errorToasts(), QStringList{ReadFailure::TOAST});
    TestSupport::saveScreenshots(giveBack, QStringLiteral("storedreadfailures_pick_") + kind);
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        QCOMPARE(grid->model()->index(row, 0).data().toString(), QString());
    QCOMPARE(Transaction::instance()->pendingSaleQuantity(m_soap.item.ID, m_soap.stock.ID), qint64(0));
    QCOMPARE(Transaction::instance()->pendingPurchaseQuantity(m_soap.item.ID, m_soap.stock.ID), qint64(0));
    QVERIFY(giveBack->isVisible());
    QVERIFY(broken.mendIn(m_path));
    QCOMPARE(DatabaseProbe::dump(m_path), before);
}

// Ctrl+P prints the stored document; once its row cannot be read, it
// prints nothing.
void TestStoredReadFailures::printStoredDocument(const QString &entry, const QString &kind, const BrokenRead &broken)
{
    QPointer<QWidget> screen = open(storedBill(entry, kind), 0);
    QVERIFY(screen && screen->isVisible());
    activate(screen);
    press(Qt::Key_P, Qt::ControlModifier);
    QTRY_COMPARE(CustomPrintManager::instance()->capturedJobs().size(), 1);
    CustomPrintManager::instance()->clearCapturedJobs();

    const QString before = DatabaseProbe::dump(m_path);
    QVERIFY(broken.breakIn(m_path));
    activate(screen);
    press(Qt::Key_P, Qt::ControlModifier);
    QTRY_COMPARE(errorToasts(), QStringList{ReadFailure::TOAST});
    QVERIFY(CustomPrintManager::instance()->capturedJobs().isEmpty());
    QVERIFY(screen && screen->isVisible());
    QVERIFY(broken.mendIn(m_path));
    QCOMPARE(DatabaseProbe::dump(m_path), before);
}

// A line typed on a purchase return takes its lot's purchase tax type when
// the lot is picked for it: SOAP found by name, its lots listed; the read
// breaks; Enter on the lot. The line takes no lot.
void TestStoredReadFailures::lotOfATypedLine(const BrokenRead &broken)
{
    PurchaseReturnEntry *giveBack = show(new PurchaseReturnEntry(PurchaseReturnEntry::LedgerWise, m_window.get()));
    giveBack->grid()->setFocus();
    giveBack->grid()->setCurrentIndex(giveBack->model()->index(0, PurchaseReturnModel::Product));
    scan(QStringLiteral("SOAP"));
    QTRY_VERIFY(giveBack->itemPicker() && giveBack->itemPicker()->isVisible());
    TestSupport::activate(giveBack->itemPicker());
    QTest::keyClick(giveBack->itemPicker()->tableView(), Qt::Key_Return);
    BatchScreen *lots = nullptr;
    QTRY_VERIFY((lots = giveBack->findChild<BatchScreen *>()) && lots->isVisible());
    QCOMPARE(giveBack->model()->rowAt(0).itemId, m_soap.item.ID);
    lots->tableView()->setCurrentIndex(lots->tableView()->model()->index(0, 0));

    const QString before = DatabaseProbe::dump(m_path);
    QVERIFY(broken.breakIn(m_path));
    TestSupport::activate(lots);
    QTest::keyClick(lots->tableView(), Qt::Key_Return);
    QTRY_COMPARE(errorToasts(), QStringList{ReadFailure::TOAST});
    TestSupport::saveScreenshots(giveBack, QStringLiteral("storedreadfailures_lot"));
    QCOMPARE(giveBack->model()->rowAt(0).stockId, qint64(-1));
    QCOMPARE(giveBack->model()->rowAt(0).quantity, QString());
    QCOMPARE(Transaction::instance()->pendingSaleQuantity(m_soap.item.ID, m_soap.stock.ID), qint64(0));
    QVERIFY(broken.mendIn(m_path));
    QCOMPARE(DatabaseProbe::dump(m_path), before);
}

// A new bill of one SOAP saved to be printed: saved, but its row cannot be
// read back, so nothing is printed. In a year without documents: the new
// bill's number is then not read from the row of the one before it.
void TestStoredReadFailures::printAfterSave(const QString &entry, const QString &kind, const QString &table,
                                            const QString &column)
{
    m_path = openYear();
    m_soap = makeSaleItem(QStringLiteral("SOAP"), QStringLiteral("111"), QStringLiteral("50"));
    m_supplier = Fixtures::makeLedger(QStringLiteral("RAM TRADERS"), LedgerGroupName::SUNDRY_CREDITORS);
    TestSupport::DialogAnswerer answers;
    answers.answer(QStringLiteral("TAX TYPE"), Qt::Key_E);
    QString number;
    if (kind == TransactionType::RETAIL_SALE) {
        answers.answer(QStringLiteral("SALE PRODUCT"), Qt::Key_S);
        SaleProduct *sale = show(new SaleProduct(SaleProduct::RetailSale, m_window.get()));
        number = sale->billNumber();
        walkIntoGrid(sale);
        scan(QStringLiteral("111"));
        QCOMPARE(cell(sale, 0, SaleModel::Product), QStringLiteral("SOAP"));
    } else {
        answers.answer(QStringLiteral("PURCHASE PRODUCT"), Qt::Key_P);
        auto *purchase = show(new PurchaseProduct(PurchaseProduct::NewPurchase, m_window.get()));
        number = purchase->billNumber();
        press(Qt::Key_Return);
        LedgerMaster *picker = nullptr;
        QTRY_VERIFY((picker = purchase->findChild<LedgerMaster *>()) && picker->isVisible());
        const QModelIndex supplier = picker->model()->indexOfLedger(m_supplier.LEDGER_NAME);
        QVERIFY(supplier.isValid());
        picker->view()->setCurrentIndex(supplier);
        TestSupport::activate(picker);
        QTest::keyClick(picker->view(), Qt::Key_Return);
        QTRY_COMPARE(purchase->ledger().ID, m_supplier.ID);
        activate(purchase);
        purchase->findChild<QLineEdit *>(QStringLiteral("supplierBillNo"))->setText(QStringLiteral("INV-77"));
        for (const char *field : {"date", "supplierBillNo", "billDate"}) {
            purchase->findChild<QWidget *>(QString::fromLatin1(field))->setFocus();
            press(Qt::Key_Return);
        }
        QTRY_COMPARE(focused(), static_cast<QWidget *>(purchase->grid()));
        scan(QStringLiteral("111"));
        QCOMPARE(purchase->model()->index(0, PurchaseModel::Product).data().toString(), QStringLiteral("SOAP"));
    }
    QCOMPARE(number, entry);
    const QString countStored =
        QStringLiteral("SELECT COUNT(*) FROM ACCOUNT_TRANSACTIONS WHERE ENTRY_NO = '%1' AND TRANSACTION_TYPE = '%2'")
            .arg(number, kind);
    QCOMPARE(value(m_path, countStored), QStringLiteral("0"));

    const BrokenRead broken = BrokenRead::columnGone(table, column);
    QVERIFY(broken.breakIn(m_path));
    press(Qt::Key_S, Qt::ControlModifier);
    QTRY_COMPARE(value(m_path, countStored), QStringLiteral("1"));
    QTRY_COMPARE(errorToasts(), QStringList{ReadFailure::TOAST});
    QCOMPARE(TestSupport::toastTexts(0).filter(QStringLiteral("Successful")).size(), 1);
    QVERIFY(CustomPrintManager::instance()->capturedJobs().isEmpty());
    QVERIFY(broken.mendIn(m_path));
    QCOMPARE(value(m_path, countStored), QStringLiteral("1"));
    QCOMPARE(Fixtures::runningBalanceErrors(m_path), QStringList());
}

EditableTableView *TestStoredReadFailures::openEntry(const QString &kind)
{
    EditableTableView *grid = nullptr;
    if (kind == QLatin1String("sale"))
        grid = show(new SaleProduct(SaleProduct::RetailSale, m_window.get()))->grid();
    else if (kind == QLatin1String("purchase"))
        grid = show(new PurchaseProduct(PurchaseProduct::NewPurchase, m_window.get()))->grid();
    else if (kind == QLatin1String("purchase return"))
        grid = show(new PurchaseReturnEntry(PurchaseReturnEntry::LedgerWise, m_window.get()))->grid();
    else if (kind == QLatin1String("sale return"))
        grid = show(new SaleReturnEntry(SaleReturnEntry::LedgerWiseReturn, m_window.get()))->grid();
    else if (kind == QLatin1String("stock issue"))
        grid = show(new StockIssue(StockDocumentScreen::NewEntry, m_window.get()))->grid();
    else if (kind == QLatin1String("stock receipt"))
        grid = show(new StockRecipient(StockDocumentScreen::NewEntry, m_window.get()))->grid();
    if (grid) {
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(0, 0));
    }
    return grid;
}

void TestStoredReadFailures::aLineWhoseReadFailsIsNotFilled_data()
{
    QTest::addColumn<QString>("kind");
    // pick: SOAP found by name, its lot taken from the lot list; scan: the
    // lot's barcode; quantity: 2 typed over the 1 of a scanned line.
    QTest::addColumn<QString>("road");
    // Empty: every read works. Otherwise the column renamed away, or (with
    // lotOnly) unreadable on SOAP's lot.
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<bool>("lotOnly");

    const auto add = [](const char *name, const char *kind, const char *road, const char *table = "",
                        const char *column = "", bool lotOnly = false) {
        QTest::newRow(name) << kind << road << table << column << lotOnly;
    };
    // The item's GST comes from its HSN/SAC row: the lot lists never read it.
    for (const char *kind : {"sale", "purchase", "purchase return", "sale return", "stock issue", "stock receipt"}) {
        add(qPrintable(QStringLiteral("%1: lot picked").arg(kind)), kind, "pick");
        add(qPrintable(QStringLiteral("%1: lot picked, its item").arg(kind)), kind, "pick", "HSN_CODES", "IGST");
    }
    // The lot's purchase tax type is read only once the lot is on the line.
    add("sale: lot scanned", "sale", "scan");
    add("sale: lot scanned, its tax type", "sale", "scan", "ITEMS_STOCK", "PUR_TAX_TYPE");
    add("sale: lot picked, its tax type", "sale", "pick", "ITEMS_STOCK", "PUR_TAX_TYPE");
    add("sale return: lot scanned", "sale return", "scan");
    add("sale return: lot scanned, its tax type", "sale return", "scan", "ITEMS_STOCK", "PUR_TAX_TYPE");
    add("sale return: barcode scanned", "sale return", "scan", "HSN_CODES", "IGST");
    add("purchase return: lot scanned", "purchase return", "scan");
    add("purchase return: barcode scanned", "purchase return", "scan", "HSN_CODES", "IGST");
    // The item's own rates: the barcode's read takes the lot's.
    add("purchase return: barcode scanned, its item", "purchase return", "scan", "ITEMS", "MRP");
    // The stock issue's grid takes no tax type: the lot's row is first read
    // for its stock.
    add("stock issue: lot picked, its stock", "stock issue", "pick", "ITEMS_STOCK", "PUR_TAX_TYPE");
    for (const char *kind : {"sale", "stock issue", "purchase return"}) {
        add(qPrintable(QStringLiteral("%1: quantity typed").arg(kind)), kind, "quantity");
        add(qPrintable(QStringLiteral("%1: quantity typed, its lot's balance").arg(kind)), kind, "quantity",
            "ITEMS_STOCK", "BALANCE_STOCK", true);
    }
}

// A line filled from a lot takes its item's name and GST and the lot's tax
// type, and a quantity typed on it the lot's balance. With negative stock
// refused and one of these reads failing just before the operator's key,
// the line stays as it was: the operator is told, nothing is held of the
// lot for it, the item list is not offered in its place, and nothing is
// written. With every read working the same keys fill the line.
void TestStoredReadFailures::aLineWhoseReadFailsIsNotFilled()
{
    QFETCH(QString, kind);
    QFETCH(QString, road);
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(bool, lotOnly);
    setSwitch(SettingKey::ENABLE_NEGATIVE_STOCK, Flag::FALSE_TEXT);
    // A second lot: every screen then lists SOAP's lots to pick from.
    QVERIFY(addLot(m_soap, QStringLiteral("222"), QStringLiteral("5")).ID > 0);
    TestSupport::DialogAnswerer answers;
    answers.answer(QStringLiteral("TAX TYPE"), Qt::Key_E);
    EditableTableView *grid = openEntry(kind);
    QVERIFY(grid);
    QWidget *screen = grid->window();
    const auto *model = qobject_cast<EntryGridModel *>(grid->model());
    QVERIFY(model);

    QWidget *keysTo = nullptr;
    if (road == QLatin1String("pick")) {
        scan(QStringLiteral("SOAP"));
        ProductMaster *items = nullptr;
        QTRY_VERIFY((items = visibleChild<ProductMaster>(screen)));
        QCOMPARE(items->highlightedItem().ID, m_soap.item.ID);
        TestSupport::activate(items);
        QTest::keyClick(items->tableView(), Qt::Key_Return);
        BatchScreen *lots = nullptr;
        QTRY_VERIFY((lots = visibleChild<BatchScreen>(screen)));
        int lotRow = -1;
        for (int row = 0; row < lots->model()->rowCount(); ++row) {
            if (lots->model()->lotAt(row).ID == m_soap.stock.ID)
                lotRow = row;
        }
        QVERIFY(lotRow >= 0);
        lots->tableView()->setCurrentIndex(lots->model()->index(lotRow, 0));
        TestSupport::activate(lots);
        keysTo = lots->tableView();
    } else if (road == QLatin1String("quantity")) {
        scan(QStringLiteral("111"));
        QTRY_COMPARE(model->rowAt(0).quantity, QStringLiteral("1"));
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(0, kind == QLatin1String("sale") ? int(SaleGridModel::Quantity)
                                                         : kind == QLatin1String("stock issue")
                                                             ? int(StockGridModel::Quantity)
                                                             : int(PurchaseReturnModel::Quantity)));
        activate(screen);
    } else {
        activate(screen);
    }
    QVERIFY(errorToasts().isEmpty());
    const QString lineBefore = lineText(model->rowAt(0));
    const qint64 soldBefore = Transaction::instance()->pendingSaleQuantity(m_soap.item.ID, m_soap.stock.ID);
    const qint64 boughtBefore = Transaction::instance()->pendingPurchaseQuantity(m_soap.item.ID, m_soap.stock.ID);

    const BrokenRead broken =
        lotOnly ? BrokenRead::rowsUnreadable(table, QStringLiteral("ID = %1").arg(m_soap.stock.ID), column)
                : BrokenRead::columnGone(table, column);
    const QString before = DatabaseProbe::dump(m_path);
    if (!table.isEmpty())
        QVERIFY(broken.breakIn(m_path));
    if (road == QLatin1String("pick"))
        QTest::keyClick(keysTo, Qt::Key_Return);
    else if (road == QLatin1String("scan"))
        scan(QStringLiteral("111"));
    else
        typeAndEnter(QStringLiteral("2"));

    if (table.isEmpty()) {
        const QString quantity = road == QLatin1String("quantity") ? QStringLiteral("2") : QStringLiteral("1");
        QTRY_COMPARE(model->rowAt(0).quantity, quantity);
        QCOMPARE(model->rowAt(0).itemName, m_soap.item.ITEM_NAME);
        QCOMPARE(model->rowAt(0).stockId, m_soap.stock.ID);
        QCOMPARE(model->rowAt(0).gstPercent, m_soap.item.IGST);
        QCOMPARE(errorToasts(), QStringList());
        QCOMPARE(DatabaseProbe::dump(m_path), before);
        return;
    }
    QTRY_COMPARE(errorToasts(), QStringList{ReadFailure::TOAST});
    TestSupport::saveScreenshots(screen, QStringLiteral("storedreadfailures_line_")
                                             + QString::fromLatin1(QTest::currentDataTag())
                                                   .replace(QRegularExpression(QStringLiteral("[^A-Za-z]+")), "_"));
    QCOMPARE(lineText(model->rowAt(0)), lineBefore);
    QCOMPARE(Transaction::instance()->pendingSaleQuantity(m_soap.item.ID, m_soap.stock.ID), soldBefore);
    QCOMPARE(Transaction::instance()->pendingPurchaseQuantity(m_soap.item.ID, m_soap.stock.ID), boughtBefore);
    if (road == QLatin1String("scan"))
        QVERIFY(!visibleChild<ProductMaster>(screen));
    QVERIFY(screen->isVisible());
    QVERIFY(broken.mendIn(m_path));
    QCOMPARE(DatabaseProbe::dump(m_path), before);
}

VORNDAL_TEST_MAIN_WIDGETS(TestStoredReadFailures)
#include "tst_storedreadfailures.moc"
