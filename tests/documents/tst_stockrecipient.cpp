/*
 * Tests the stock recipient screen on its own, parented to a window the test owns. init builds two
 * items (one with two lots), an employee party and an open year file. Each test opens a new or
 * stored receipt, drives it with keys, pickers or direct slot calls, and checks the grid, the
 * footer figures, the rows written to the year file, lot balances, pending quantities and captured
 * print jobs. Dialogs are answered through DialogAnswerer before the keys that raise them, and
 * DatabaseProbe edits or dumps the year file to set up failures and to prove nothing was written.
 * cleanup restores the shared opener and print state between tests.
 */
#include "BalanceChecker.h"
#include "DBLedger.h"
#include "DBProducts.h"
#include "HeaderLabel.h"
#include "PrintTestSupport.h"
#include "ScreenOpeners.h"
#include "ScreenShots.h"
#include "StockRecipient.h"
#include "StockRecipientModel.h"
#include "StockTestSupport.h"

#include <QSignalSpy>
#include <QTemporaryDir>

using namespace StockTest;
using TestSupport::DialogAnswerer;

namespace {

// The save question on a new receipt and the one on a stored receipt have these titles. The
// answerer matches dialogs by title.
const QString SAVE_QUESTION = QStringLiteral("STOCK RECIPIENT");
const QString MODIFY_QUESTION = QStringLiteral("MODIFY STOCK RECIPIENT");

} // namespace

// The stock recipient screen driven by keys: the item picker and then the
// lot picker (or the first lot when it is switched off), barcodes, the
// stock brought in, saving, a stored receipt changed and printed, and
// "Save & Payment".
class TestStockRecipient : public QObject
{
    Q_OBJECT

private slots:
    // Registers the delegate types once for the whole class, so they can be carried by signals and
    // recorded by QSignalSpy.
    void initTestCase();
    void init();
    void cleanup();

    void receivedFromTheKeys();
    void firstLotWhenTheLotPickerIsOff();
    void scannedLinesAndNoStockLimit();
    void itemWithoutALotCannotBeSaved();
    void discardQuestionAndRefusals();
    void storedReceiptChanged();
    void failedModificationKeepsTheScreen();
    void saveAndPayment_data();
    void saveAndPayment();
    void printedReceipt();
    void receiptThatCannotBeReadBackSaysSo();
    void screenshots();

private:
    StockRecipient *openNew();
    StockRecipient *openStored(const QString &entryNo);
    void postReceipt(const QString &entryNo, const QList<TransactionItemDelegate> &lines, const QString &amount);
    void save(DialogAnswerer &answers, const QString &title, int key);

    // The year file returned by openYear. The probes below read and edit it directly.
    QString m_path;
    std::unique_ptr<QWidget> m_window;
    Fixtures::ItemFixture m_soap;
    // SOAP's second lot, with barcode 112.
    ItemStockDelegate m_soapB;
    Fixtures::ItemFixture m_oil;
    LedgerDelegate m_party;
};

void TestStockRecipient::initTestCase()
{
    qRegisterMetaType<ItemStockDelegate>();
    qRegisterMetaType<ItemDelegate>();
}

// SOAP: lot A of 10 at P.RATE 12.75, lot B of 4; OIL: one lot of 20 at
// 80.00, barcode 222.
void TestStockRecipient::init()
{
    m_path = openYear();
    m_soap = makeSaleItem(QStringLiteral("SOAP"), QStringLiteral("111"));
    // Lot A's purchase rate is set directly in the file and then read back, so m_soap.stock holds
    // the new rate.
    QVERIFY(DatabaseProbe::exec(m_path, QStringLiteral("UPDATE ITEMS_STOCK SET PURCHASE_RATE = '12.75' WHERE ID = %1")
                                            .arg(m_soap.stock.ID)));
    m_soap.stock = DBProducts::instance()->itemStockById(m_soap.stock.ID);
    // Lot B of SOAP gets barcode 112 and 4 units.
    m_soapB = addLot(m_soap, QStringLiteral("112"), QStringLiteral("4"));
    m_oil = makeSaleItem(QStringLiteral("OIL"), QStringLiteral("222"), QStringLiteral("20"), QStringLiteral("5"));
    m_party = Fixtures::makeLedger(QStringLiteral("RAVI KUMAR"), LedgerGroupName::EMPLOYEE_ACCOUNT);
    m_window = mainWindowStandIn();
}

// Screens are closed before their parent window goes. The payment opener is removed because
// saveAndPayment registers one. Printing goes back to capture because printedReceipt switches it
// to printing at once. processEvents lets deferred deletions run before the next test.
void TestStockRecipient::cleanup()
{
    TestSupport::closeScreens();
    ScreenOpeners::unregisterOpener(OpenerName::PAYMENT_FOR_BILL);
    CustomPrintManager::instance()->setJobHandling(CustomPrintManager::JobHandling::CaptureOnly);
    m_window.reset();
    QApplication::processEvents();
}

// A new-entry screen under the test window, already shown.
StockRecipient *TestStockRecipient::openNew()
{
    return showScreen(new StockRecipient(StockRecipient::NewEntry, m_window.get()));
}

// Opens a stored receipt by its number, in modify mode, under the test window.
StockRecipient *TestStockRecipient::openStored(const QString &entryNo)
{
    return showScreen(
        StockRecipient::openStoredDocument(storedBill(entryNo, TransactionType::STOCK_RECIPIENT), m_window.get()));
}

// Posts a receipt for the fixture party straight through Transaction, bypassing the screen. It
// carries the remark "returned" and a fixed time.
void TestStockRecipient::postReceipt(const QString &entryNo, const QList<TransactionItemDelegate> &lines,
                                     const QString &amount)
{
    QVERIFY(Transaction::instance()->postStockRecipient(m_party, lines, amount, entryNo, QStringLiteral("returned"),
                                                        TestSupport::indiaTime(2024, 6, 5, 10).toMSecsSinceEpoch()));
}

// The answer is set before Ctrl+S, so the question raised by the key is answered at once.
void TestStockRecipient::save(DialogAnswerer &answers, const QString &title, int key)
{
    answers.answer(title, key);
    press(Qt::Key_S, Qt::ControlModifier);
}

// Lot A of 10 at 12.75: QTY 8 is 102.00, the stock reads 10 + 8 = 18, and
// "SR-1" credits the party with 102.00.
void TestStockRecipient::receivedFromTheKeys()
{
    StockRecipient *recipient = openNew();
    QCOMPARE(recipient->headerLabel()->title(), QStringLiteral("STOCK RECIPIENT ENTRY"));
    QCOMPARE(recipient->billNumber(), QStringLiteral("SR-1"));
    // Focus starts on the date. Return moves it to the party.
    QCOMPARE(focused(), lineField(recipient, "date"));
    press(Qt::Key_Return);
    QVERIFY(pickLedger(recipient, m_party.LEDGER_NAME));
    QTRY_COMPARE(focused(), lineField(recipient, "remark"));
    press(Qt::Key_Return);
    // QPoint holds the column first and then the row, so this is the product cell of row 0.
    QCOMPARE(currentCell(recipient), QPoint(StockGridModel::Product, 0));

    QVERIFY(pickItem(recipient, recipient->itemPicker(), QStringLiteral("SOAP")));
    // The lot picker lists both lots of the item.
    BatchScreen *lots = nullptr;
    // Picking the item opens the lot picker. QTRY_VERIFY waits for it and keeps it in lots.
    QTRY_VERIFY((lots = visibleChild<BatchScreen>(recipient)));
    QCOMPARE(lots->mode(), int(BatchScreen::PurchasePickerMode));
    QCOMPARE(lots->model()->rowCount(), 2);
    // Picking lot A fills quantity 1 and takes the lot's purchase rate of 12.75.
    QVERIFY(pickLotIn(recipient, m_soap.stock.ID));
    QCOMPARE(cell(recipient, 0, StockGridModel::Product), QStringLiteral("SOAP"));
    QCOMPARE(cell(recipient, 0, StockGridModel::Quantity), QStringLiteral("1"));
    QCOMPARE(cell(recipient, 0, StockGridModel::Rate), QStringLiteral("12.75"));
    QCOMPARE(currentCell(recipient), QPoint(StockGridModel::Quantity, 0));
    // 8 × 12.75 = 102.00. Enter then moves to the product cell of the next row.
    typeAndEnter(QStringLiteral("8"));
    QCOMPARE(cell(recipient, 0, StockGridModel::Amount), QStringLiteral("102.00"));
    QCOMPARE(currentCell(recipient), QPoint(StockGridModel::Product, 1));
    QCOMPARE(recipient->invoiceValue(), QStringLiteral("102.00"));
    QCOMPARE(figure(recipient, "Balance:"), QStringLiteral("102.00 Cr"));
    goTo(recipient, 0, StockGridModel::Product);
    // The lot's 10 plus the 8 being received gives 18.
    QCOMPARE(figure(recipient, "Stock:"), QStringLiteral("10 + 8 = 18"));
    QCOMPARE(figure(recipient, "Receive Qty:"), QStringLiteral("8"));
    // While unsaved, the line is counted as a pending purchase quantity of 8. It drops back to 0
    // once saved, as the last check shows.
    QCOMPARE(Transaction::instance()->pendingPurchaseQuantity(m_soap.item.ID, m_soap.stock.ID), qint64(8));
    QCOMPARE(Transaction::instance()->pendingSaleQuantity(m_soap.item.ID, m_soap.stock.ID), qint64(0));

    DialogAnswerer answers;
    // S picks Save.
    save(answers, SAVE_QUESTION, Qt::Key_S);
    QCOMPARE(answers.titles, QStringList{SAVE_QUESTION});
    QVERIFY2(answers.asked.first().endsWith("Save Print Cancel"), qPrintable(answers.asked.first()));
    QVERIFY(TestSupport::toastTexts(0).contains(QStringLiteral("Stock Received Successfully")));
    // The account row holds the party id, the amount and an empty remark. A receipt is stored as
    // -102.00.
    QCOMPARE(accountRow(m_path, "SR-1", "StockRecipient"), QStringLiteral("%1 -102.00 ").arg(m_party.ID));
    // Stock rows are written as lot id and quantity.
    QCOMPARE(stockRows(m_path, "SR-1", "StockRecipient"), QStringLiteral("%1:8").arg(m_soap.stock.ID));
    QCOMPARE(ledgerTotals(m_path, m_party.ID), QStringLiteral("0.00 102.00"));
    QCOMPARE(lotBalance(m_path, m_soap.stock.ID), QStringLiteral("18"));
    VORNDAL_VERIFY_BALANCES();
    // One job is captured even though Save, not Print, was chosen.
    const QList<PrintJob> jobs = CustomPrintManager::instance()->capturedJobs();
    QCOMPARE(jobs.size(), 1);
    QCOMPARE(jobs.first().kind, QStringLiteral("StockRecipient"));
    QCOMPARE(jobs.first().rows, QList<QStringList>({{"1", "SOAP", "150.00", "8", "12.75", "102.00"}}));
    QCOMPARE(jobs.first().total, QStringLiteral("102.00"));
    // After saving, the screen clears to one blank row with the next number and keeps the party.
    QCOMPARE(recipient->billNumber(), QStringLiteral("SR-2"));
    QCOMPARE(recipient->model()->rowCount(), 1);
    QCOMPARE(lineField(recipient, "name")->text(), m_party.LEDGER_NAME);
    QCOMPARE(Transaction::instance()->pendingPurchaseQuantity(m_soap.item.ID, m_soap.stock.ID), qint64(0));
}

void TestStockRecipient::firstLotWhenTheLotPickerIsOff()
{
    // With the lot picker switched off, picking an item takes its first lot directly.
    setSwitch(SettingKey::ENABLE_BATCH_SCREEN, "FALSE");
    StockRecipient *recipient = openNew();
    goTo(recipient, 0, StockGridModel::Product);
    QVERIFY(pickItem(recipient, recipient->itemPicker(), QStringLiteral("SOAP")));
    QVERIFY(!visibleChild<BatchScreen>(recipient));
    QCOMPARE(recipient->model()->rowAt(0).stockId, m_soap.stock.ID);
    QCOMPARE(cell(recipient, 0, StockGridModel::Quantity), QStringLiteral("1"));
    QCOMPARE(currentCell(recipient), QPoint(StockGridModel::Quantity, 0));
    // The item picked next is preselected the next time.
    goTo(recipient, 1, StockGridModel::Product);
    recipient->model()->appendBlankRows(1);
    goTo(recipient, 1, StockGridModel::Product);
    typeProduct(QString());
    QTRY_VERIFY(recipient->itemPicker()->isVisible());
    QCOMPARE(recipient->itemPicker()->highlightedItem().ID, m_soap.item.ID);
}

// A barcode brings its lot with 1 and moves to the next line; no quantity
// is refused, negative stock switched off or not.
void TestStockRecipient::scannedLinesAndNoStockLimit()
{
    // Negative stock is switched off to show that it does not limit what a receipt brings in.
    setSwitch(SettingKey::ENABLE_NEGATIVE_STOCK, "FALSE");
    StockRecipient *recipient = openNew();
    goTo(recipient, 0, StockGridModel::Product);
    // Barcode 112 brings lot B with quantity 1 and moves to the product cell of the next row.
    typeProduct(QStringLiteral("112"));
    QCOMPARE(recipient->model()->rowAt(0).stockId, m_soapB.ID);
    QCOMPARE(currentCell(recipient), QPoint(StockGridModel::Product, 1));
    typeProduct(QStringLiteral("222"));
    // After the second scan there are three rows: two filled and one blank.
    QCOMPARE(recipient->model()->rowCount(), 3);
    goTo(recipient, 1, StockGridModel::Quantity);
    // 100000 × 80.00 = 8000000.00, shown with Indian grouping as 80,00,000.00. Adding lot B's
    // 12.75 gives 80,00,012.75, and documentAmount gives the same value ungrouped.
    typeAndEnter(QStringLiteral("100000"));
    // No warning toast appears for the large quantity.
    QVERIFY(TestSupport::toastTexts(1).isEmpty());
    QCOMPARE(cell(recipient, 1, StockGridModel::Amount), QStringLiteral("80,00,000.00"));
    QCOMPARE(recipient->invoiceValue(), QStringLiteral("80,00,012.75"));
    QCOMPARE(recipient->documentAmount(), QStringLiteral("8000012.75"));
    goTo(recipient, 1, StockGridModel::Product);
    QCOMPARE(figure(recipient, "Stock:"), QStringLiteral("20 + 100000 = 100020"));
    // Delete removes the oil row. Its pending quantity returns to 0 and the total falls back to
    // lot B's 12.75.
    press(Qt::Key_Delete);
    QCOMPARE(Transaction::instance()->pendingPurchaseQuantity(m_oil.item.ID, m_oil.stock.ID), qint64(0));
    QCOMPARE(recipient->invoiceValue(), QStringLiteral("12.75"));
}

// An item handed over whose lots are gone by then (the item picker does
// not offer an item without lots): the lot picker has nothing to hand over,
// the line keeps its item without a lot, Enter opens the lot picker again,
// and the receipt cannot be saved. With the lot picker switched off the
// line is refused at once.
void TestStockRecipient::itemWithoutALotCannotBeSaved()
{
    // Removes every lot of OIL from the file, so the item has none.
    QVERIFY(DatabaseProbe::exec(m_path, QStringLiteral("DELETE FROM ITEMS_STOCK WHERE ITEM_ID = %1").arg(m_oil.item.ID)));
    StockRecipient *recipient = openNew();
    // The slots are called directly because the item picker would not offer an item without lots.
    recipient->slotLedgerSelected(m_party);
    goTo(recipient, 0, StockGridModel::Product);
    recipient->slotItemSelected(m_oil.item);
    BatchScreen *lots = nullptr;
    QTRY_VERIFY((lots = visibleChild<BatchScreen>(recipient)));
    // The lot picker opens empty.
    QCOMPARE(lots->model()->rowCount(), 0);
    QApplication::setActiveWindow(lots);
    QTest::keyClick(lots->tableView(), Qt::Key_Escape);
    QTRY_VERIFY(!visibleChild<BatchScreen>(recipient));
    QCOMPARE(cell(recipient, 0, StockGridModel::Product), QStringLiteral("OIL"));
    // A stockId of -1 marks a line whose item has no lot. Such a line adds nothing to the value.
    QCOMPARE(recipient->model()->rowAt(0).stockId, qint64(-1));
    QCOMPARE(recipient->invoiceValue(), QStringLiteral("0.00"));
    goTo(recipient, 0, StockGridModel::Product);
    // Return on the product cell opens the lot picker again.
    press(Qt::Key_Return);
    QTRY_VERIFY((lots = visibleChild<BatchScreen>(recipient)));
    QApplication::setActiveWindow(lots);
    QTest::keyClick(lots->tableView(), Qt::Key_Escape);
    QTRY_VERIFY(!visibleChild<BatchScreen>(recipient));
    // The file dump is taken before the save attempt so the test can prove nothing was written.
    const QString before = DatabaseProbe::dump(m_path);
    // The answerer is ready with S. Its empty titles list below shows that no question was raised.
    DialogAnswerer answers(Qt::Key_S);
    press(Qt::Key_S, Qt::ControlModifier);
    QVERIFY(TestSupport::toastTexts(1).contains(QStringLiteral("No batch selected for OIL")));
    QVERIFY(answers.titles.isEmpty());
    QCOMPARE(DatabaseProbe::dump(m_path), before);
    recipient->close();

    // Earlier toasts are closed so the next check sees only the new message.
    TestSupport::closeToasts();
    setSwitch(SettingKey::ENABLE_BATCH_SCREEN, "FALSE");
    StockRecipient *switchedOff = openNew();
    goTo(switchedOff, 0, StockGridModel::Product);
    switchedOff->slotItemSelected(m_oil.item);
    // With the lot picker off, the item is refused at once with its own message.
    QVERIFY(TestSupport::toastTexts(1).contains(QStringLiteral("No batch for this item")));
    QVERIFY(!visibleChild<BatchScreen>(switchedOff));
    QCOMPARE(switchedOff->model()->rowAt(0).stockId, qint64(-1));
}

void TestStockRecipient::discardQuestionAndRefusals()
{
    StockRecipient *recipient = openNew();
    QPointer<StockRecipient> alive(recipient);
    goTo(recipient, 0, StockGridModel::Product);
    DialogAnswerer answers;
    // Ctrl+S on an empty screen is refused with No item added, before any question is asked.
    press(Qt::Key_S, Qt::ControlModifier);
    QVERIFY(TestSupport::toastTexts(1).contains(QStringLiteral("No item added")));
    TestSupport::closeToasts();
    // With an item but no party, the refusal becomes No ledger selected.
    typeProduct(QStringLiteral("222"));
    press(Qt::Key_S, Qt::ControlModifier);
    QVERIFY(TestSupport::toastTexts(1).contains(QStringLiteral("No ledger selected")));
    QVERIFY(answers.titles.isEmpty());
    // Escape with lines asks under the screen's header title. Y clears the lines but keeps the
    // screen open.
    answers.answer(QStringLiteral("STOCK RECIPIENT ENTRY"), Qt::Key_Y);
    press(Qt::Key_Escape);
    QVERIFY(answers.asked.last().contains("Product list will be deleted."));
    QVERIFY(alive && recipient->isVisible());
    QCOMPARE(cell(recipient, 0, StockGridModel::Product), QString());
    // Clearing the lines also clears their pending purchase quantity.
    QCOMPARE(Transaction::instance()->pendingPurchaseQuantity(m_oil.item.ID, m_oil.stock.ID), qint64(0));
    // A second Escape on the emptied screen closes it.
    press(Qt::Key_Escape);
    QTRY_VERIFY(!alive);
}

// A stored receipt of 8 from lot A: raised to 10 and given a line of lot
// B; the lots, the party's credit and the running balances follow, and the
// screen closes.
void TestStockRecipient::storedReceiptChanged()
{
    // 8 × 12.75 = 102.00, which takes lot A from 10 to 18.
    postReceipt(QStringLiteral("SR-1"), {Fixtures::itemLine(m_soap, "8", "102.00")}, QStringLiteral("102.00"));
    QCOMPARE(lotBalance(m_path, m_soap.stock.ID), QStringLiteral("18"));
    StockRecipient *recipient = openStored(QStringLiteral("SR-1"));
    QPointer<StockRecipient> alive(recipient);
    // The spy counts the screen's modified signal, which must fire once on saving.
    QSignalSpy modified(recipient, &StockRecipient::signalStockRecipientModified);
    QCOMPARE(recipient->headerLabel()->title(), QStringLiteral("MODIFY STOCK RECIPIENT ENTRY"));
    QCOMPARE(footerTexts(recipient), QStringList({"Ctrl+S -> Modify", "Del -> Delete", "Ctrl + P -> Print"}));
    QCOMPARE(cell(recipient, 0, StockGridModel::Quantity), QStringLiteral("8"));
    QCOMPARE(cell(recipient, 0, StockGridModel::Rate), QStringLiteral("12.75"));
    QCOMPARE(figure(recipient, "Balance:"), QStringLiteral("102.00 Cr"));
    goTo(recipient, 0, StockGridModel::Product);
    // The Stock figure leaves out the stored 8. It shows the lot's 18 minus 8 = 10, plus the
    // line's 8.
    QCOMPARE(figure(recipient, "Stock:"), QStringLiteral("10 + 8 = 18"));
    goTo(recipient, 0, StockGridModel::Quantity);
    typeAndEnter(QStringLiteral("10"));
    QCOMPARE(currentCell(recipient), QPoint(StockGridModel::Product, 1));
    // Barcode 112 adds lot B at 1. The total is 10 × 12.75 + 12.75 = 140.25.
    typeProduct(QStringLiteral("112"));
    QCOMPARE(recipient->invoiceValue(), QStringLiteral("140.25"));
    goTo(recipient, 0, StockGridModel::Product);
    QCOMPARE(figure(recipient, "Stock:"), QStringLiteral("10 + 10 = 20"));

    DialogAnswerer answers;
    save(answers, MODIFY_QUESTION, Qt::Key_S);
    // The screen closes after the change is saved.
    QTRY_VERIFY(!alive);
    QCOMPARE(modified.size(), 1);
    // The original remark "returned" is kept through the change.
    QCOMPARE(accountRow(m_path, "SR-1", "StockRecipient"), QStringLiteral("%1 -140.25 returned").arg(m_party.ID));
    QCOMPARE(stockRows(m_path, "SR-1", "StockRecipient"),
             QStringLiteral("%1:10 %2:1").arg(m_soap.stock.ID).arg(m_soapB.ID));
    // Lot A now holds 10 + 10 = 20, and lot B holds 4 + 1 = 5.
    QCOMPARE(lotBalance(m_path, m_soap.stock.ID), QStringLiteral("20"));
    QCOMPARE(lotBalance(m_path, m_soapB.ID), QStringLiteral("5"));
    QCOMPARE(ledgerTotals(m_path, m_party.ID), QStringLiteral("0.00 140.25"));
    QCOMPARE(Transaction::instance()->pendingPurchaseQuantity(m_soap.item.ID, m_soapB.ID), qint64(0));
    VORNDAL_VERIFY_BALANCES();
    // One print job is captured, carrying the new total.
    QCOMPARE(CustomPrintManager::instance()->capturedJobs().size(), 1);
    QCOMPARE(CustomPrintManager::instance()->capturedJobs().first().total, QStringLiteral("140.25"));
}

// The stored line is gone when the change is saved: "Modification Failed",
// nothing written, the screen and its edits stay.
void TestStockRecipient::failedModificationKeepsTheScreen()
{
    postReceipt(QStringLiteral("SR-1"), {Fixtures::itemLine(m_soap, "8", "102.00")}, QStringLiteral("102.00"));
    StockRecipient *recipient = openStored(QStringLiteral("SR-1"));
    QPointer<StockRecipient> alive(recipient);
    goTo(recipient, 0, StockGridModel::Quantity);
    typeAndEnter(QStringLiteral("9"));
    // Deletes the stored stock lines behind the open screen, so the modification has nothing to
    // replace.
    QVERIFY(DatabaseProbe::exec(m_path, QStringLiteral("DELETE FROM STOCK_TRANSACTIONS WHERE ENTRY_NO = 'SR-1'")));
    const QString before = DatabaseProbe::dump(m_path);
    DialogAnswerer answers;
    save(answers, MODIFY_QUESTION, Qt::Key_S);
    QVERIFY(TestSupport::toastTexts(1).contains(QStringLiteral("Modification Failed")));
    // The file is unchanged, the screen stays open with the edited 9, and nothing is printed.
    QCOMPARE(DatabaseProbe::dump(m_path), before);
    QVERIFY(alive && recipient->isVisible());
    QCOMPARE(cell(recipient, 0, StockGridModel::Quantity), QStringLiteral("9"));
    QVERIFY(CustomPrintManager::instance()->capturedJobs().isEmpty());
}

// A receipt is settled by a payment: "Save & Payment" on a stored receipt
// of a party other than the cash ledger, while the payment's opener is
// registered.
void TestStockRecipient::saveAndPayment_data()
{
    // The columns are: whether the payment opener is registered, whether the party is the cash
    // ledger, and whether Save & Payment is expected to be offered.
    QTest::addColumn<bool>("registered");
    QTest::addColumn<bool>("cashParty");
    QTest::addColumn<bool>("offered");
    QTest::newRow("party, payment registered") << true << false << true;
    QTest::newRow("no payment yet") << false << false << false;
    QTest::newRow("cash ledger") << true << true << false;
}

void TestStockRecipient::saveAndPayment()
{
    QFETCH(bool, registered);
    QFETCH(bool, cashParty);
    QFETCH(bool, offered);
    QList<AccountTransactionDelegate> opened;
    QList<QWidget *> parents;
    // This receipt opener aborts the run if it is ever called, because a stock receipt must not
    // ask for a receipt voucher.
    ScreenOpeners::registerOpener(OpenerName::RECEIPT_FOR_BILL, [](QWidget *, const std::any &) -> QWidget * {
        qFatal("a receipt was asked for a stock receipt");
        return nullptr;
    });
    if (registered) {
        // Records the bill and the parent handed to the payment opener. It returns no screen, so
        // nothing else opens.
        ScreenOpeners::registerOpener(OpenerName::PAYMENT_FOR_BILL,
                                      [&](QWidget *parent, const std::any &argument) -> QWidget * {
                                          if (const auto *b = ScreenOpeners::argumentAs<AccountTransactionDelegate>(
                                                  argument))
                                              opened << *b;
                                          parents << parent;
                                          return nullptr;
                                      });
    }
    if (cashParty)
        m_party = DBLedger::instance()->ledgerById(1);
    // 5 units at 400.00, that is 80.00 each. Raising the quantity to 6 makes 480.00, stored as
    // -480.00.
    postReceipt(QStringLiteral("SR-1"), {Fixtures::itemLine(m_oil, "5", "400.00")}, QStringLiteral("400.00"));
    StockRecipient *recipient = openStored(QStringLiteral("SR-1"));
    QPointer<StockRecipient> alive(recipient);
    goTo(recipient, 0, StockGridModel::Quantity);
    typeAndEnter(QStringLiteral("6"));
    DialogAnswerer answers;
    // R picks Save & Payment when it is offered. Otherwise C cancels and the screen stays open.
    save(answers, MODIFY_QUESTION, offered ? Qt::Key_R : Qt::Key_C);
    // Removed right after the save, because cleanup only removes the payment opener.
    ScreenOpeners::unregisterOpener(OpenerName::RECEIPT_FOR_BILL);
    QVERIFY(!answers.asked.last().contains("Save & Receipt"));
    QCOMPARE(answers.asked.last().contains("Save & Payment"), offered);
    if (!offered) {
        QVERIFY(alive);
        QVERIFY(opened.isEmpty());
        return;
    }
    QTRY_VERIFY(!alive);
    QCOMPARE(opened.size(), 1);
    // The payment is asked for under the same window the receipt screen had.
    QCOMPARE(parents.value(0), m_window.get());
    QCOMPARE(opened.first().ENTRY_NO, QStringLiteral("SR-1"));
    QCOMPARE(opened.first().TRANSACTION_TYPE, QStringLiteral("StockRecipient"));
    QCOMPARE(opened.first().AMOUNT, QStringLiteral("-480.00"));
}

// The printout as it leaves the printer, from the real screen.
void TestStockRecipient::printedReceipt()
{
    // The temporary folder and its files are removed when the test ends.
    QTemporaryDir folder;
    PrintTarget::setTestOutput(folder.path(), 600);
    // PrintAtOnce makes Ctrl+P write a real file instead of only capturing the job.
    CustomPrintManager::instance()->setJobHandling(CustomPrintManager::JobHandling::PrintAtOnce);
    postReceipt(QStringLiteral("SR-1"),
                {Fixtures::itemLine(m_soap, "8", "102.00"), Fixtures::itemLine(m_oil, "3", "240.00")},
                QStringLiteral("342.00"));
    StockRecipient *recipient = openStored(QStringLiteral("SR-1"));
    // File names are compared before and after Ctrl+P to prove a new file was written.
    const QString before = CustomPrintManager::instance()->lastPrintedFile();
    press(Qt::Key_P, Qt::ControlModifier);
    const QString pdf = CustomPrintManager::instance()->lastPrintedFile();
    QVERIFY(!pdf.isEmpty() && pdf != before);
    PrintTest::keepCopy(pdf);
    const QString words = PrintTest::pdfWords(pdf);
    // The expected words are the title, both items, lot A's rate and line amount, and the total
    // 102.00 + 240.00 = 342.00.
    for (const char *expected : {"Stock Recipient Report", "SOAP", "OIL", "12.75", "102.00", "342.00"})
        QVERIFY2(words.contains(QLatin1String(expected)),
                 qPrintable(QStringLiteral("%1 missing in: %2").arg(expected, words)));
    QCOMPARE(PrintTest::layoutFaults(pdf), QStringList());
    recipient->close();
}

// A stored receipt whose lines are gone from the year file prints nothing
// and says so by its number, not "No item added".
void TestStockRecipient::receiptThatCannotBeReadBackSaysSo()
{
    postReceipt(QStringLiteral("SR-1"), {Fixtures::itemLine(m_soap, "8", "102.00")}, QStringLiteral("102.00"));
    openStored(QStringLiteral("SR-1"));
    // The lines are deleted after the screen has opened, so only printing finds them gone.
    QVERIFY(DatabaseProbe::exec(m_path, QStringLiteral("DELETE FROM STOCK_TRANSACTIONS WHERE ENTRY_NO = 'SR-1'")));
    press(Qt::Key_P, Qt::ControlModifier);
    QVERIFY(CustomPrintManager::instance()->capturedJobs().isEmpty());
    QCOMPARE(TestSupport::toastTexts(1), QStringList{QStringLiteral("SR-1 could not be read back for printing")});
}

void TestStockRecipient::screenshots()
{
    // Runs only when the environment variable is set. Otherwise the test is skipped.
    if (qEnvironmentVariableIsEmpty("VORNDAL_SCREENSHOTS"))
        QSKIP("pictures only: VORNDAL_SCREENSHOTS is not set");
    postReceipt(QStringLiteral("SR-1"),
                {Fixtures::itemLine(m_soap, "8", "102.00"), Fixtures::itemLine(m_oil, "3", "240.00")},
                QStringLiteral("342.00"));
    // The screens are captured at two resolution factors, each saved under its own suffix.
    for (const QString &factor : {QStringLiteral("0.71"), QStringLiteral("1")}) {
        setSetting(SettingKey::DISPLAY_RESOLUTION_FACTOR, factor, QString());
        const QString suffix = factor == "1" ? QStringLiteral("_scale1") : QStringLiteral("_scale071");
        StockRecipient *recipient = openNew();
        recipient->slotLedgerSelected(m_party);
        lineField(recipient, "remark")->setText(QStringLiteral("UNUSED SAMPLES BACK FROM THE FAIR"));
        goTo(recipient, 0, StockGridModel::Product);
        // Three scans give SOAP lot A, OIL and SOAP lot B. The first line is then raised to 24.
        for (const char *code : {"111", "222", "112"})
            typeProduct(QString::fromLatin1(code));
        goTo(recipient, 0, StockGridModel::Quantity);
        typeAndEnter(QStringLiteral("24"));
        goTo(recipient, 0, StockGridModel::Product);
        TestSupport::saveScreenshots(recipient, QStringLiteral("stock_recipient") + suffix);
        recipient->close();
        // Lets the closed screen go away before the stored receipt opens.
        QApplication::processEvents();

        StockRecipient *stored = openStored(QStringLiteral("SR-1"));
        goTo(stored, 1, StockGridModel::Product);
        TestSupport::saveScreenshots(stored, QStringLiteral("stock_recipient_modify") + suffix);
        stored->close();
        QApplication::processEvents();
    }
}

VORNDAL_TEST_MAIN_WIDGETS(TestStockRecipient)
#include "tst_stockrecipient.moc"
