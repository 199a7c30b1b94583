#include "BalanceChecker.h"
#include "DatabaseProbe.h"
#include "HeaderLabel.h"
#include "Numbering.h"
#include "PrintTestSupport.h"
#include "ProductMaster.h"
#include "ProductModel.h"
#include "SaleReturnTestSupport.h"
#include "ScreenShots.h"

#include <QSignalSpy>
#include <QTemporaryDir>

using namespace SaleReturnTest;
using TestSupport::DialogAnswerer;

namespace {

const QString SAVE_QUESTION = QStringLiteral("SALE PRODUCT");
const QString MODIFY_QUESTION = QStringLiteral("MODIFY PRODUCT");
const QStringList BILL_FIGURES = {"VALUE OF GOODS:", "GST:", "CGST:", "SGST:", "Bill Value:", "DISCOUNT:"};

} // namespace

// The sale return screen driven by keys: what each mode opens with, the
// lines of a picked sale and their limits, lines typed in, the tax of the
// bill returned, the save dialog's answers with the stored rows, lot
// balances and running balances after each, a stored return changed, and
// the printout of the return just saved.
class TestSaleReturnEntry : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void opensAsItsMode_data();
    void opensAsItsMode();
    void pickedLinesAndTheirLimit();
    void pickedQuantityAboveTheBillIsRefused_data();
    void pickedQuantityAboveTheBillIsRefused();
    void pickedFreeGoodsAndTheirLimit_data();
    void pickedFreeGoodsAndTheirLimit();
    void oneBillPerReturn();
    void savedAsTheBillWasTaxed_data();
    void savedAsTheBillWasTaxed();
    void soldOutLotComesBack();
    void typedTextIsNeverSql();
    void typedLinesWithoutABill();
    void storedReturnLoadsAsStored();
    void storedReturnChanged();
    void dialogAnswers_data();
    void dialogAnswers();
    void refusedBeforeTheQuestion_data();
    void refusedBeforeTheQuestion();
    void escapeAsksFirstInANewReturn();
    void wholesaleReturnPrintsItsOwnNumber();
    void twoNewReturnsOpenAtOnce_data();
    void twoNewReturnsOpenAtOnce();
    void billOfACodeStoredWithBlanks();
    void screenshots();

private:
    SaleReturnEntry *openReturn(int mode);
    // The list opened without a bill to pick, closed with Esc and gone; the
    // keys go back to the return.
    void closeList(SaleReturnEntry *screen);
    // A retail return of SOAP picked from RS-1 (SOAP 4, OIL 2, exclusive),
    // its lines on the screen and the keys in the grid.
    SaleReturnEntry *pickedRetailReturn();

    QString m_path;
    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<BillPickerStandIn> m_picker;
    Fixtures::ItemFixture m_soap;
    Fixtures::ItemFixture m_oil;
    LedgerDelegate m_party;
};

void TestSaleReturnEntry::initTestCase()
{
    qRegisterMetaType<ItemStockDelegate>();
    qRegisterMetaType<ItemDelegate>();
    qRegisterMetaType<QList<TransactionItemDelegate>>();
}

void TestSaleReturnEntry::init()
{
    m_path = DocumentTest::openYear();
    m_soap = DocumentTest::makeSaleItem(QStringLiteral("SOAP"), QStringLiteral("111"), QStringLiteral("50"));
    m_oil = DocumentTest::makeSaleItem(QStringLiteral("OIL"), QStringLiteral("222"), QStringLiteral("20"),
                                       QStringLiteral("5"));
    m_party = Fixtures::makeLedger(QStringLiteral("MEHTA STORES"));
    m_window = DocumentTest::mainWindowStandIn();
    m_picker = std::make_unique<BillPickerStandIn>();
}

void TestSaleReturnEntry::cleanup()
{
    TestSupport::closeScreens();
    m_picker.reset();
    m_window.reset();
    PrintTarget::setTestOutput(QString(), 600);
    CustomPrintManager::instance()->setJobHandling(CustomPrintManager::JobHandling::CaptureOnly);
}

SaleReturnEntry *TestSaleReturnEntry::openReturn(int mode)
{
    auto *screen = showReturn(new SaleReturnEntry(mode, m_window.get()));
    // The list opens right after the screen, from the event loop.
    if (mode == SaleReturnEntry::RetailReturn || mode == SaleReturnEntry::BillWiseReturn)
        if (!QTest::qWaitFor([this] { return !m_picker->asked.isEmpty(); }, 10000))
            qWarning("the list of bills did not open");
    return screen;
}

void TestSaleReturnEntry::closeList(SaleReturnEntry *screen)
{
    if (m_picker->shown) {
        QTest::keyClick(m_picker->shown, Qt::Key_Escape);
        QTRY_VERIFY(!m_picker->shown);
    }
    activate(screen);
}

SaleReturnEntry *TestSaleReturnEntry::pickedRetailReturn()
{
    m_picker->bill = postSale("RS-1", {{m_soap, "4", "", ""}, {m_oil, "2", "", ""}}, false);
    SaleReturnEntry *screen = openReturn(SaleReturnEntry::RetailReturn);
    markAllAndReturn(screen);
    return screen;
}

// Mode, the kind of bills the picker is asked for and its ledger, "Name:",
// where the keys start, the title and the entry number.
void TestSaleReturnEntry::opensAsItsMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("asked");
    QTest::addColumn<bool>("wholesale");
    QTest::addColumn<qint64>("ledgerId");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("entry");
    QTest::newRow("retail: cash, its retail sales") << 0 << 1 << false << qint64(1) << "CASH" << "date" << "RS/R-1";
    QTest::newRow("bill-wise: every party's wholesale bills") << 1 << 1 << true << qint64(-1) << "" << "name"
                                                              << "WS/R-1";
    QTest::newRow("ledger-wise: waits for the party") << 2 << 0 << true << qint64(-1) << "" << "name" << "WS/R-1";
}

void TestSaleReturnEntry::opensAsItsMode()
{
    QFETCH(int, mode);
    QFETCH(int, asked);
    QFETCH(bool, wholesale);
    QFETCH(qint64, ledgerId);
    QFETCH(QString, name);
    QFETCH(QString, focus);
    QFETCH(QString, entry);
    SaleReturnEntry *screen = openReturn(mode);
    // What the screen opens by itself it opens from the event loop right
    // after it shows; a ledger-wise return must have opened nothing by then.
    QVERIFY(TestSupport::runTimersStartedBefore());
    QCOMPARE(m_picker->asked.size(), asked);
    QCOMPARE(field(screen, "name")->text(), name);
    QCOMPARE(screen->headerLabel()->title(), QStringLiteral("SALE RETURN ENTRY"));
    QCOMPARE(screen->entryNumber(), entry);
    QCOMPARE(field(screen, "date")->text(), QStringLiteral("10/06/2024"));
    QCOMPARE(DocumentTest::footerTexts(screen), QStringList({"Ctrl+S -> Save", "DEL -> Delete"}));
    if (asked > 0) {
        QCOMPARE(m_picker->asked.first().wholesale, wholesale);
        QCOMPARE(m_picker->asked.first().ledger.ID, ledgerId);
        // The list is on top of the return, its child.
        QVERIFY(m_picker->shown && m_picker->shown->isVisible());
        QCOMPARE(m_picker->shown->parentWidget(), static_cast<QWidget *>(screen));
        closeList(screen);
    }
    activate(screen);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(field(screen, qPrintable(focus))));
    if (mode == SaleReturnEntry::LedgerWiseReturn) {
        screen->slotLedgerSelected(m_party);
        QCOMPARE(m_picker->asked.size(), 1);
        QVERIFY(m_picker->asked.first().wholesale);
        QCOMPARE(m_picker->asked.first().ledger.ID, m_party.ID);
        QCOMPARE(field(screen, "name")->text(), QStringLiteral("MEHTA STORES"));
    }
}

// SOAP 4 and OIL 2 marked in RS-1 come over with the bill's number, date
// and tax; each lot takes back no more than was sold, wherever its line
// stands: after Del on the SOAP line, OIL is still limited to 2.
void TestSaleReturnEntry::pickedLinesAndTheirLimit()
{
    SaleReturnEntry *screen = pickedRetailReturn();
    QCOMPARE(field(screen, "name")->text(), QStringLiteral("CASH"));
    QCOMPARE(field(screen, "partyNo")->text(), QStringLiteral("RS-1"));
    QCOMPARE(field(screen, "billDate")->text(), QStringLiteral("03/06/2024"));
    QCOMPARE(screen->taxMode(), TaxMode::EXCLUSIVE);
    QCOMPARE(labelText(screen, "taxMode"), QStringLiteral("EXCLUSIVE"));
    QCOMPARE(lines(screen), QStringList({"SOAP:4:0", "OIL:2:0"}));
    QCOMPARE(screen->invoiceValue(), QStringLiteral("682.00"));

    walkIntoGrid(screen);
    QCOMPARE(currentCell(screen), QPoint(SaleReturnModel::Product, 0));
    press(Qt::Key_Delete);
    QCOMPARE(lines(screen), QStringList({"OIL:2:0"}));
    goTo(screen, 0, SaleReturnModel::Quantity);
    typeAndEnter("3");
    QCOMPARE(lines(screen), QStringList({"OIL:2:0"}));
    QCOMPARE(TestSupport::toastTexts(1), QStringList{"Invalid quantity"});
    QCOMPARE(currentCell(screen), QPoint(SaleReturnModel::Quantity, 0));
    TestSupport::closeToasts();
    goTo(screen, 0, SaleReturnModel::Quantity);
    typeAndEnter("1");
    QCOMPARE(lines(screen).first(), QStringLiteral("OIL:1:0"));
    QVERIFY(TestSupport::toastTexts(1).isEmpty());

    // A second OIL line typed in shares the lot's 2 with the first.
    goTo(screen, 1, SaleReturnModel::Product);
    DocumentTest::scan(QStringLiteral("222"));
    QCOMPARE(lines(screen), QStringList({"OIL:1:0", "OIL:1:", "::"}));
    goTo(screen, 1, SaleReturnModel::Quantity);
    typeAndEnter("2");
    QCOMPARE(lines(screen).mid(0, 2), QStringList({"OIL:1:0", "OIL:1:"}));
    QCOMPARE(TestSupport::toastTexts(1), QStringList{"Invalid quantity"});
    QCOMPARE(screen->totals().itemList.size(), 1);
    QCOMPARE(screen->totals().itemList.first().quantity, QStringLiteral("2"));
}

// RS-1 sold SOAP 4 and OIL 2. A QTY above 4 on the SOAP line is refused
// with "Invalid quantity" where it was typed, whether Enter or Tab ended
// it: the cell keeps 4, the cursor stays, no line is added, and the 3
// typed next is what the return saves.
void TestSaleReturnEntry::pickedQuantityAboveTheBillIsRefused_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    QTest::newRow("Tab") << int(Qt::Key_Tab);
}

void TestSaleReturnEntry::pickedQuantityAboveTheBillIsRefused()
{
    QFETCH(int, key);
    const Qt::KeyboardModifiers modifiers = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
    SaleReturnEntry *screen = pickedRetailReturn();
    walkIntoGrid(screen);
    goTo(screen, 0, SaleReturnModel::Quantity);
    QTest::keyClick(DocumentTest::focused(), '5', modifiers);
    press(Qt::Key(key), modifiers);
    QCOMPARE(TestSupport::toastTexts(1), QStringList{"Invalid quantity"});
    QCOMPARE(lines(screen), QStringList({"SOAP:4:0", "OIL:2:0"}));
    QCOMPARE(currentCell(screen), QPoint(SaleReturnModel::Quantity, 0));
    QCOMPARE(DocumentTest::focused(), static_cast<QWidget *>(screen->grid()));
    if (key == Qt::Key_Return)
        TestSupport::saveScreenshots(screen, QStringLiteral("salereturn_refused"));
    TestSupport::closeToasts();

    QTest::keyClick(DocumentTest::focused(), '3', modifiers);
    press(Qt::Key(key), modifiers);
    QVERIFY(TestSupport::toastTexts(1).isEmpty());
    QCOMPARE(lines(screen).first(), QStringLiteral("SOAP:3:0"));
    DialogAnswerer answers;
    answers.answer(SAVE_QUESTION, Qt::Key_S);
    press(Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(answers.titles, QStringList{SAVE_QUESTION});
    QCOMPARE(DocumentTest::value(m_path, QStringLiteral("SELECT STOCK_COUNT FROM STOCK_TRANSACTIONS WHERE ENTRY_NO = "
                                                        "'RS/R-1' AND STOCK_ID = %1")
                                             .arg(m_soap.stock.ID)),
             QStringLiteral("3"));
}

// RS-1 sold SOAP 4 + 2 free and OIL 2 without free goods; an earlier
// return may have taken back SOAP 1 + 1 free. FREE typed on a picked line
// takes at most what the bill gave less what came back; more is refused
// with "Invalid quantity", the cell keeping its value and the cursor.
void TestSaleReturnEntry::pickedFreeGoodsAndTheirLimit_data()
{
    QTest::addColumn<bool>("earlierReturn");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("kept");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<int>("key"); // that ends the typed quantity
    const int enter = Qt::Key_Return;
    QTest::newRow("all that was given") << false << 0 << "2" << QStringList{"SOAP:4:2", "OIL:2:0"} << false << enter;
    QTest::newRow("more than given") << false << 0 << "3" << QStringList{"SOAP:4:2", "OIL:2:0"} << true << enter;
    QTest::newRow("more than given, Tab") << false << 0 << "3" << QStringList{"SOAP:4:2", "OIL:2:0"} << true
                                          << int(Qt::Key_Tab);
    QTest::newRow("sold without free goods") << false << 1 << "5" << QStringList{"SOAP:4:2", "OIL:2:0"} << true
                                             << enter;
    QTest::newRow("what is left after a return") << true << 0 << "1" << QStringList{"SOAP:3:1", "OIL:2:0"} << false
                                                 << enter;
    QTest::newRow("more than is left") << true << 0 << "2" << QStringList{"SOAP:3:1", "OIL:2:0"} << true << enter;
}

void TestSaleReturnEntry::pickedFreeGoodsAndTheirLimit()
{
    QFETCH(bool, earlierReturn);
    QFETCH(int, row);
    QFETCH(QString, typed);
    QFETCH(QStringList, kept);
    QFETCH(bool, refused);
    QFETCH(int, key);
    m_picker->bill = postSale("RS-1", {{m_soap, "4", "2", ""}, {m_oil, "2", "", ""}}, false);
    if (earlierReturn) {
        TransactionItemDelegate back = saleLine({m_soap, "1", "1", ""});
        back.quantity = QStringLiteral("2");
        QVERIFY(Transaction::instance()->postSaleReturn(false, DBLedger::instance()->ledgerById(1), {back}, "RS/R-1",
                                                        "RS-1", TestSupport::indiaTime(2024, 6, 4).toMSecsSinceEpoch(),
                                                        "", back.amount, -1, TaxMode::EXCLUSIVE));
    }
    SaleReturnEntry *screen = openReturn(SaleReturnEntry::RetailReturn);
    markAllAndReturn(screen);
    const QStringList picked = lines(screen);
    walkIntoGrid(screen);
    goTo(screen, row, SaleReturnModel::Free);
    for (const QChar c : typed)
        QTest::keyClick(DocumentTest::focused(), c.toLatin1());
    press(Qt::Key(key));
    QCOMPARE(lines(screen).mid(0, 2), kept);
    if (refused) {
        QCOMPARE(lines(screen).mid(0, 2), picked.mid(0, 2));
        QCOMPARE(TestSupport::toastTexts(1), QStringList{"Invalid quantity"});
        QCOMPARE(currentCell(screen), QPoint(SaleReturnModel::Free, row));
        QCOMPARE(DocumentTest::focused(), static_cast<QWidget *>(screen->grid()));
    } else {
        QVERIFY(TestSupport::toastTexts(1).isEmpty());
        QCOMPARE(currentCell(screen), QPoint(SaleReturnModel::Product, row + 1));
    }
    // What is saved is what the grid kept: SOAP's count holds its free goods.
    DialogAnswerer answers;
    answers.answer(SAVE_QUESTION, Qt::Key_S);
    press(Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(answers.titles, QStringList{SAVE_QUESTION});
    const QString entry = earlierReturn ? QStringLiteral("RS/R-2") : QStringLiteral("RS/R-1");
    const QStringList soap = kept.first().split(QLatin1Char(':'));
    QCOMPARE(DocumentTest::value(m_path, QStringLiteral("SELECT STOCK_COUNT || ':' || FREE_DISCOUNT FROM "
                                                        "STOCK_TRANSACTIONS WHERE ENTRY_NO = '%1' AND STOCK_ID = %2")
                                             .arg(entry)
                                             .arg(m_soap.stock.ID)),
             QStringLiteral("%1:%2").arg(soap.at(1).toInt() + soap.at(2).toInt()).arg(soap.at(2)));
}

// A scanned line of a picked lot counts against what the bill left: the
// save is refused with the cursor on it. Another bill picked takes the
// place of the first one's lines, number and tax.
void TestSaleReturnEntry::oneBillPerReturn()
{
    SaleReturnEntry *screen = pickedRetailReturn();
    walkIntoGrid(screen);
    goTo(screen, 1, SaleReturnModel::Quantity);
    typeAndEnter("2");
    QCOMPARE(currentCell(screen), QPoint(SaleReturnModel::Product, 2));
    DocumentTest::scan(QStringLiteral("111"));
    QCOMPARE(lines(screen), QStringList({"SOAP:4:0", "OIL:2:0", "SOAP:1:", "::"}));
    DialogAnswerer answers;
    press(Qt::Key_S, Qt::ControlModifier);
    QVERIFY(answers.titles.isEmpty());
    QCOMPARE(TestSupport::toastTexts(1), QStringList{"Invalid quantity"});
    QCOMPARE(currentCell(screen), QPoint(SaleReturnModel::Quantity, 2));
    TestSupport::closeToasts();

    m_picker->bill = postSale("RS-2", {{m_oil, "1", "", ""}}, true);
    field(screen, "name")->setFocus();
    press(Qt::Key_Return);
    markAllAndReturn(screen);
    QCOMPARE(lines(screen), QStringList{"OIL:1:0"});
    QCOMPARE(field(screen, "partyNo")->text(), QStringLiteral("RS-2"));
    QCOMPARE(screen->taxMode(), TaxMode::INCLUSIVE);
    QCOMPARE(screen->invoiceValue(), QStringLiteral("100.00"));
}

// The bill returned decides the tax: one line of rate 100, QTY 2, DIS1 10 %
// from an exclusive bill, and one piece at 118 from an inclusive one.
void TestSaleReturnEntry::savedAsTheBillWasTaxed_data()
{
    QTest::addColumn<QString>("saleRate");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("discount1");
    QTest::addColumn<bool>("inclusive");
    QTest::addColumn<QStringList>("figures");
    QTest::addColumn<QString>("amount");
    QTest::newRow("exclusive bill") << "100.00" << "2" << "10" << false
                                    << QStringList{"180.00", "32.40", "16.20", "16.20", "212.40", "20.00"}
                                    << "-212.40";
    QTest::newRow("inclusive bill at 118") << "118.00" << "1" << "" << true
                                           << QStringList{"100.00", "18.00", "9.00", "9.00", "118.00", "0.00"}
                                           << "-118.00";
}

void TestSaleReturnEntry::savedAsTheBillWasTaxed()
{
    QFETCH(QString, saleRate);
    QFETCH(QString, quantity);
    QFETCH(QString, discount1);
    QFETCH(bool, inclusive);
    QFETCH(QStringList, figures);
    QFETCH(QString, amount);
    ItemStockDelegate lot = m_soap.stock;
    lot.SALE_RATE = saleRate;
    QVERIFY(DBProducts::instance()->updateItemStock(lot));
    m_picker->bill = postSale("RS-1", {{m_soap, quantity, "", discount1}}, inclusive);
    const QString soldLeft = DocumentTest::lotBalance(m_path, m_soap.stock.ID);
    SaleReturnEntry *screen = openReturn(SaleReturnEntry::RetailReturn);
    markAllAndReturn(screen);
    QCOMPARE(SaleReturnTest::figures(screen, BILL_FIGURES), figures);
    QCOMPARE(screen->taxMode(), inclusive ? TaxMode::INCLUSIVE : TaxMode::EXCLUSIVE);

    DialogAnswerer answers;
    answers.answer(SAVE_QUESTION, Qt::Key_S);
    walkIntoGrid(screen);
    press(Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(answers.titles, QStringList{SAVE_QUESTION});
    QVERIFY(answers.asked.value(0).contains("Select any of the option below."));
    QCOMPARE(TestSupport::toastTexts(0), QStringList{"Return Successful"});
    const AccountTransactionDelegate saved = storedReturn("RS/R-1");
    QCOMPARE(saved.TRANSACTION_TYPE, TransactionType::RETAIL_SALE_RETURN);
    QCOMPARE(saved.LEDGER_ID, qint64(1));
    QCOMPARE(saved.AMOUNT, amount);
    QCOMPARE(saved.TAX_TYPE, inclusive ? TaxMode::INCLUSIVE : TaxMode::EXCLUSIVE);
    QCOMPARE(saved.PARTY_NO, QStringLiteral("RS-1"));
    QCOMPARE(saved.BILL_DATE, QStringLiteral("03/06/2024"));
    QCOMPARE(DocumentTest::lotBalance(m_path, m_soap.stock.ID).toLongLong(),
             soldLeft.toLongLong() + quantity.toLongLong());
    // The printout adds up to what was stored.
    QCOMPARE(CustomPrintManager::instance()->capturedJobs().size(), 0);
    QVERIFY(CustomPrintManager::instance()->printStoredBill(screen, saved));
    QCOMPARE(CustomPrintManager::instance()->capturedJobs().last().total, amount.mid(1));
    // Cleared for the next return.
    QCOMPARE(screen->entryNumber(), QStringLiteral("RS/R-2"));
    QCOMPARE(screen->model()->rowCount(), 0);
    QCOMPARE(field(screen, "partyNo")->text(), QString());
    VORNDAL_VERIFY_BALANCES();
}

// Goods come back to a sold-out lot even when negative stock is refused: a
// typed return of 2 is taken without a word and the lot goes from 0 to 2;
// the item picker lists the sold-out item too.
void TestSaleReturnEntry::soldOutLotComesBack()
{
    DocumentTest::setSwitch(SettingKey::ENABLE_NEGATIVE_STOCK, Flag::FALSE_TEXT);
    const Fixtures::ItemFixture soldOut =
        DocumentTest::makeSaleItem(QStringLiteral("TOOTH PASTE"), QStringLiteral("333"), QStringLiteral("0"));
    SaleReturnEntry *screen = openReturn(SaleReturnEntry::LedgerWiseReturn);
    screen->slotLedgerSelected(m_party);
    closeList(screen);
    DialogAnswerer answers;
    answers.answer(QStringLiteral("TAX TYPE"), Qt::Key_E);
    walkIntoGrid(screen);
    QCOMPARE(answers.titles, QStringList{"TAX TYPE"});
    QCOMPARE(screen->taxMode(), TaxMode::EXCLUSIVE);
    press(Qt::Key_Return);
    typeAndEnter(QStringLiteral("PASTE"));
    QVERIFY(screen->itemPicker() && screen->itemPicker()->isVisible());
    QCOMPARE(screen->itemPicker()->model()->rowCount(), 1);
    QCOMPARE(screen->itemPicker()->highlightedItem().ID, soldOut.item.ID);
    activate(screen->itemPicker());
    press(Qt::Key_Return);
    activate(screen);
    QCOMPARE(lines(screen), QStringList{"TOOTH PASTE:1:"});
    QCOMPARE(currentCell(screen), QPoint(SaleReturnModel::Quantity, 0));
    typeAndEnter("2");
    QCOMPARE(lines(screen), QStringList({"TOOTH PASTE:2:", "::"}));
    QVERIFY(TestSupport::toastTexts(1).isEmpty());
    QCOMPARE(Transaction::instance()->pendingSaleQuantity(soldOut.item.ID, soldOut.stock.ID), qint64(0));
    answers.answer(SAVE_QUESTION, Qt::Key_S);
    press(Qt::Key_S, Qt::ControlModifier);
    const AccountTransactionDelegate saved = storedReturn("WS/R-1");
    QCOMPARE(saved.LEDGER_ID, m_party.ID);
    QCOMPARE(saved.AMOUNT, QStringLiteral("-236.00"));
    QCOMPARE(saved.TAX_TYPE, TaxMode::EXCLUSIVE);
    QCOMPARE(DocumentTest::lotBalance(m_path, soldOut.stock.ID), QStringLiteral("2"));
    VORNDAL_VERIFY_BALANCES();
}

// A typed text is a value, never a piece of a statement: "BARCODE" is no
// lot's barcode, and names no item.
void TestSaleReturnEntry::typedTextIsNeverSql()
{
    SaleReturnEntry *screen = openReturn(SaleReturnEntry::RetailReturn);
    closeList(screen);
    DialogAnswerer answers;
    walkIntoGrid(screen);
    press(Qt::Key_Return);
    typeAndEnter(QStringLiteral("BARCODE"));
    QCOMPARE(screen->model()->rowAt(0).itemId, qint64(-1));
    QVERIFY(screen->itemPicker() && screen->itemPicker()->isVisible());
    QCOMPARE(screen->itemPicker()->model()->rowCount(), 0);
}

// Scanned lines of a return without a bill are taxed as a retail sale
// would be: with its tax option switched off, tax-inclusive, no question.
void TestSaleReturnEntry::typedLinesWithoutABill()
{
    DocumentTest::setSwitch(SettingKey::SHOW_RETAILSALE_TAX_OPTION, Flag::FALSE_TEXT);
    SaleReturnEntry *screen = openReturn(SaleReturnEntry::RetailReturn);
    closeList(screen);
    DialogAnswerer answers;
    walkIntoGrid(screen);
    DocumentTest::scan(QStringLiteral("111"));
    DocumentTest::scan(QStringLiteral("222"));
    DocumentTest::scan(QStringLiteral("111"));
    QVERIFY(answers.titles.isEmpty());
    QCOMPARE(screen->taxMode(), TaxMode::INCLUSIVE);
    QCOMPARE(lines(screen), QStringList({"SOAP:1:", "OIL:1:", "SOAP:1:", "::"}));
    // 300.00 inclusive: SOAP 200.00 at 18 % holds 30.51, OIL 100.00 at 5 % 4.76.
    QCOMPARE(SaleReturnTest::figures(screen, {"VALUE OF GOODS:", "GST:", "Bill Value:", "Sale Qty:"}),
             QStringList({"264.73", "35.27", "300.00", "3"}));
    goTo(screen, 2, SaleReturnModel::Product);
    QCOMPARE(figure(screen, "Stock:"), QStringLiteral("2/50"));
    QCOMPARE(figure(screen, "Total Upto:"), QStringLiteral("300.00"));
    goTo(screen, 1, SaleReturnModel::Product);
    QCOMPARE(figure(screen, "Total Upto:"), QStringLiteral("200.00"));
    QCOMPARE(figure(screen, "Amount:"), QStringLiteral("100.00"));
    QCOMPARE(figure(screen, "Sale Qty:"), QStringLiteral("2"));
}

// A stored return of 3 + 1 free at 95, the lot now selling at 110: it shows
// as stored, and saved unchanged writes nothing; the screen closes and its
// opener hears of it.
void TestSaleReturnEntry::storedReturnLoadsAsStored()
{
    TransactionItemDelegate line = saleLine({m_soap, "4", "1", ""});
    line.saleRate = QStringLiteral("95.00");
    line.amount = QStringLiteral("285.00");
    QVERIFY(Transaction::instance()->postSaleReturn(true, m_party, {line}, "WS/R-1", "WS-7",
                                                    TestSupport::indiaTime(2024, 6, 5, 10).toMSecsSinceEpoch(),
                                                    "04/06/2024", "336.30", -1, TaxMode::EXCLUSIVE));
    ItemStockDelegate lot = DBProducts::instance()->itemStockById(m_soap.stock.ID);
    lot.SALE_RATE = QStringLiteral("110.00");
    QVERIFY(DBProducts::instance()->updateItemStock(lot));

    QPointer<SaleReturnEntry> screen = SaleReturnEntry::openStoredReturn(storedReturn("WS/R-1"), m_window.get());
    activate(screen);
    QCOMPARE(screen->mode(), int(SaleReturnEntry::ModifyReturn));
    QCOMPARE(screen->headerLabel()->title(), QStringLiteral("MODIFY SALE RETURN ENTRY"));
    QCOMPARE(DocumentTest::footerTexts(screen), QStringList({"Ctrl+S -> Modify", "DEL -> Delete", "Ctrl + P -> Print"}));
    QCOMPARE(QStringList({field(screen, "name")->text(), screen->entryNumber(), field(screen, "partyNo")->text(),
                          field(screen, "date")->text(), field(screen, "billDate")->text(), screen->taxMode()}),
             QStringList({"MEHTA STORES", "WS/R-1", "WS-7", "05/06/2024", "04/06/2024", "EXCLUSIVE"}));
    QCOMPARE(screen->model()->rowCount(), 1);
    QCOMPARE(QStringList({cell(screen, 0, SaleReturnModel::Quantity), cell(screen, 0, SaleReturnModel::Free),
                          cell(screen, 0, SaleReturnModel::Rate), cell(screen, 0, SaleReturnModel::Amount)}),
             QStringList({"3", "1", "95.00", "285.00"}));
    QCOMPARE(screen->invoiceValue(), QStringLiteral("336.30"));
    QVERIFY(m_picker->asked.isEmpty());

    QSignalSpy modified(screen.data(), &SaleReturnEntry::signalSaleReturnModified);
    const QString before = DatabaseProbe::dump(m_path);
    DialogAnswerer answers;
    answers.answer(MODIFY_QUESTION, Qt::Key_S);
    press(Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(answers.titles, QStringList{MODIFY_QUESTION});
    QCOMPARE(modified.count(), 1);
    QTRY_VERIFY(!screen);
    QCOMPARE(DatabaseProbe::dump(m_path), before);
}

// A stored return changed: its bill row, its line and the lot move by the
// change, the ledger's later rows with it.
void TestSaleReturnEntry::storedReturnChanged()
{
    m_picker->bill = postSale("WS-1", {{m_soap, "4", "", ""}, {m_oil, "2", "", ""}}, false, m_party);
    SaleReturnEntry *screen = openReturn(SaleReturnEntry::BillWiseReturn);
    markAllAndReturn(screen);
    DialogAnswerer answers;
    answers.answer(SAVE_QUESTION, Qt::Key_S);
    press(Qt::Key_S, Qt::ControlModifier);
    const AccountTransactionDelegate saved = storedReturn("WS/R-1");
    QCOMPARE(saved.AMOUNT, QStringLiteral("-682.00"));
    QCOMPARE(DocumentTest::lotBalance(m_path, m_soap.stock.ID), QStringLiteral("50"));
    screen->close();

    QPointer<SaleReturnEntry> modify = SaleReturnEntry::openStoredReturn(saved, m_window.get());
    activate(modify);
    goTo(modify, 0, SaleReturnModel::Quantity);
    typeAndEnter("1");
    QCOMPARE(modify->invoiceValue(), QStringLiteral("328.00"));
    QSignalSpy modified(modify.data(), &SaleReturnEntry::signalSaleReturnModified);
    answers.answer(MODIFY_QUESTION, Qt::Key_S);
    press(Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(modified.count(), 1);
    QTRY_VERIFY(!modify);
    const AccountTransactionDelegate changed = storedReturn("WS/R-1");
    QCOMPARE(changed.AMOUNT, QStringLiteral("-328.00"));
    QCOMPARE(changed.TAX_TYPE, TaxMode::EXCLUSIVE);
    QCOMPARE(DocumentTest::lotBalance(m_path, m_soap.stock.ID), QStringLiteral("47"));
    VORNDAL_VERIFY_BALANCES();
}

// The answer, in a new return and in a stored one: what is stored, what
// is printed, and what stays on the screen.
void TestSaleReturnEntry::dialogAnswers_data()
{
    QTest::addColumn<bool>("stored");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("amountAfter");
    QTest::addColumn<int>("printed");
    QTest::addColumn<bool>("open");
    QTest::addColumn<int>("linesLeft");
    QTest::newRow("new, Save") << false << int(Qt::Key_S) << "-100.00" << 0 << true << 0;
    QTest::newRow("new, Print") << false << int(Qt::Key_P) << "-100.00" << 1 << true << 0;
    QTest::newRow("new, Cancel") << false << int(Qt::Key_C) << "" << 0 << true << 1;
    QTest::newRow("new, closed") << false << int(Qt::Key_Escape) << "" << 0 << true << 1;
    QTest::newRow("stored, Cancel") << true << int(Qt::Key_C) << "-200.00" << 0 << true << 1;
    QTest::newRow("stored, closed") << true << int(Qt::Key_Escape) << "-200.00" << 0 << true << 1;
    QTest::newRow("stored, Print") << true << int(Qt::Key_P) << "-200.00" << 1 << true << 1;
    QTest::newRow("stored, Save") << true << int(Qt::Key_S) << "-100.00" << 0 << false << 0;
}

void TestSaleReturnEntry::dialogAnswers()
{
    QFETCH(bool, stored);
    QFETCH(int, key);
    QFETCH(QString, amountAfter);
    QFETCH(int, printed);
    QFETCH(bool, open);
    QFETCH(int, linesLeft);
    DocumentTest::setSwitch(SettingKey::SHOW_RETAILSALE_TAX_OPTION, Flag::FALSE_TEXT);
    QPointer<SaleReturnEntry> screen;
    if (stored) {
        TransactionItemDelegate line = saleLine({m_soap, "2", "", ""});
        QVERIFY(Transaction::instance()->postSaleReturn(false, DBLedger::instance()->ledgerById(1), {line}, "RS/R-1",
                                                        "", TestSupport::indiaTime(2024, 6, 5).toMSecsSinceEpoch(),
                                                        "", "200.00", -1, TaxMode::INCLUSIVE));
        screen = SaleReturnEntry::openStoredReturn(storedReturn("RS/R-1"), m_window.get());
        activate(screen);
        goTo(screen, 0, SaleReturnModel::Quantity);
        typeAndEnter("1");
    } else {
        screen = openReturn(SaleReturnEntry::RetailReturn);
        closeList(screen);
        walkIntoGrid(screen);
        DocumentTest::scan(QStringLiteral("111"));
    }
    const QString lot = DocumentTest::lotBalance(m_path, m_soap.stock.ID);
    DialogAnswerer answers;
    answers.answer(stored ? MODIFY_QUESTION : SAVE_QUESTION, key);
    press(Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(answers.titles, QStringList{stored ? MODIFY_QUESTION : SAVE_QUESTION});
    QVERIFY(answers.asked.value(0).contains("Save") && answers.asked.value(0).contains("Print")
            && answers.asked.value(0).contains("Cancel"));
    QCOMPARE(storedReturn("RS/R-1").AMOUNT, amountAfter);
    const QList<PrintJob> jobs = CustomPrintManager::instance()->capturedJobs();
    QCOMPARE(jobs.size(), printed);
    if (printed) {
        QCOMPARE(jobs.first().kind, TransactionType::RETAIL_SALE_RETURN);
        QCOMPARE(jobs.first().total, amountAfter.mid(1));
    }
    QTRY_COMPARE(bool(screen), open);
    if (open) {
        int withItem = 0;
        for (const TransactionItemDelegate &line : screen->model()->rows())
            withItem += line.itemId > 0 ? 1 : 0;
        QCOMPARE(withItem, linesLeft);
    }
    if (amountAfter.isEmpty())
        QCOMPARE(DocumentTest::lotBalance(m_path, m_soap.stock.ID), lot);
    VORNDAL_VERIFY_BALANCES();
}

void TestSaleReturnEntry::refusedBeforeTheQuestion_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("withLine");
    QTest::addColumn<QString>("toast");
    QTest::newRow("nothing typed") << 0 << false << "No item added";
    QTest::newRow("ledger-wise without a party") << 2 << true << "No ledger selected";
    QTest::newRow("bill-wise without a party") << 1 << true << "No ledger selected";
}

void TestSaleReturnEntry::refusedBeforeTheQuestion()
{
    QFETCH(int, mode);
    QFETCH(bool, withLine);
    QFETCH(QString, toast);
    SaleReturnEntry *screen = openReturn(mode);
    if (m_picker->shown)
        closeList(screen);
    DialogAnswerer answers;
    walkIntoGrid(screen);
    if (withLine)
        DocumentTest::scan(QStringLiteral("111"));
    answers.answer(SAVE_QUESTION, Qt::Key_S);
    press(Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!answers.titles.contains(SAVE_QUESTION));
    QCOMPARE(TestSupport::toastTexts(1), QStringList{toast});
    QCOMPARE(DocumentTest::value(m_path, "SELECT COUNT(*) FROM ACCOUNT_TRANSACTIONS WHERE TRANSACTION_TYPE LIKE "
                                         "'%SaleReturn'"),
             QStringLiteral("0"));
}

// Esc on a new return with items asks first; "Yes" clears it and keeps it
// open, "No" keeps everything. A stored return closes at once.
void TestSaleReturnEntry::escapeAsksFirstInANewReturn()
{
    SaleReturnEntry *screen = pickedRetailReturn();
    DialogAnswerer answers;
    answers.answer(QStringLiteral("SALE RETURN"), Qt::Key_N);
    press(Qt::Key_Escape);
    QCOMPARE(answers.titles, QStringList{"SALE RETURN"});
    QVERIFY(answers.asked.value(0).contains("Product list will be deleted."));
    QCOMPARE(lines(screen).size(), 2);
    answers.answer(QStringLiteral("SALE RETURN"), Qt::Key_Y);
    press(Qt::Key_Escape);
    QVERIFY(screen->isVisible());
    QCOMPARE(screen->model()->rowCount(), 0);
    QCOMPARE(field(screen, "partyNo")->text(), QString());
    QVERIFY(screen->pickedLines().isEmpty());
    QCOMPARE(field(screen, "name")->text(), QStringLiteral("CASH"));
    QCOMPARE(DocumentTest::focused(), static_cast<QWidget *>(field(screen, "name")));
    // After the reset the next bill is picked from Enter on "Name:".
    press(Qt::Key_Return);
    QCOMPARE(m_picker->asked.size(), 2);
    markAllAndReturn(screen);
    QCOMPARE(lines(screen).size(), 2);
    // Empty, Esc closes.
    walkIntoGrid(screen);
    press(Qt::Key_Delete);
    press(Qt::Key_Delete);
    QPointer<SaleReturnEntry> guard(screen);
    press(Qt::Key_Escape);
    QTRY_VERIFY(!guard);
    QCOMPARE(answers.titles.size(), 2);
}

// "Print" on a wholesale return prints the return just stored under its own
// number, not the latest return of another kind.
void TestSaleReturnEntry::wholesaleReturnPrintsItsOwnNumber()
{
    QTemporaryDir folder;
    PrintTarget::setTestOutput(folder.path(), 600);
    CustomPrintManager::instance()->setJobHandling(CustomPrintManager::JobHandling::PrintAtOnce);
    AppSettings::instance()->createMasterDatabase();
    DBMaster::instance()->insertCompanyInformation(PrintTest::business());
    m_picker->bill = postSale("WS-1", {{m_soap, "3", "", "10"}}, false, m_party);
    // A retail return stored after it: the latest return row is not the one
    // to print.
    QVERIFY(Transaction::instance()->postSaleReturn(false, DBLedger::instance()->ledgerById(1),
                                                    {saleLine({m_oil, "1", "", ""})}, "RS/R-1", "",
                                                    TestSupport::indiaTime(2024, 6, 1).toMSecsSinceEpoch(), "",
                                                    "100.00", -1, TaxMode::INCLUSIVE));
    SaleReturnEntry *screen = openReturn(SaleReturnEntry::BillWiseReturn);
    markAllAndReturn(screen);
    QCOMPARE(field(screen, "name")->text(), QStringLiteral("MEHTA STORES"));
    DialogAnswerer answers;
    answers.answer(SAVE_QUESTION, Qt::Key_P);
    press(Qt::Key_S, Qt::ControlModifier);
    const QString pdf = CustomPrintManager::instance()->lastPrintedFile();
    QVERIFY(!pdf.isEmpty());
    const QString text = PrintTest::pdfWords(pdf);
    QVERIFY2(text.contains("Wholesale Return Invoice"), qPrintable(text));
    QVERIFY2(text.contains("WS/R-1") && !text.contains("RS/R-1"), qPrintable(text));
    QVERIFY2(text.contains("MEHTA STORES") && text.contains("318.60"), qPrintable(text));
    const QStringList faults = PrintTest::layoutFaults(pdf);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    QCOMPARE(storedReturn("WS/R-1").AMOUNT, QStringLiteral("-318.60"));
    QCOMPARE(screen->entryNumber(), QStringLiteral("WS/R-2"));
}

// Two new returns of one kind open at once, both showing its first number:
// SOAP typed into the first, OIL into the second. The first saved takes
// that number; the second, saved or printed after it, is stored under the
// next one, that is the return its printout shows, and it clears for the
// one after.
void TestSaleReturnEntry::twoNewReturnsOpenAtOnce_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<int>("secondAnswer");
    for (const int answer : {int(Qt::Key_S), int(Qt::Key_P)}) {
        const char *how = answer == Qt::Key_S ? "saved" : "printed";
        QTest::addRow("retail, the second %s", how)
            << int(SaleReturnEntry::RetailReturn) << TransactionType::RETAIL_SALE_RETURN << "RS/R-" << answer;
        QTest::addRow("wholesale, the second %s", how)
            << int(SaleReturnEntry::LedgerWiseReturn) << TransactionType::WHOLE_SALE_RETURN << "WS/R-" << answer;
    }
}

void TestSaleReturnEntry::twoNewReturnsOpenAtOnce()
{
    QFETCH(int, mode);
    QFETCH(QString, kind);
    QFETCH(QString, prefix);
    QFETCH(int, secondAnswer);
    DocumentTest::setSwitch(SettingKey::SHOW_RETAILSALE_TAX_OPTION, Flag::FALSE_TEXT);
    DocumentTest::setSwitch(SettingKey::SHOW_WHOLESALE_TAX_OPTION, Flag::FALSE_TEXT);
    QList<SaleReturnEntry *> screens;
    for (const QString &barcode : {QStringLiteral("111"), QStringLiteral("222")}) {
        m_picker->asked.clear();
        SaleReturnEntry *screen = openReturn(mode);
        if (mode == SaleReturnEntry::LedgerWiseReturn)
            screen->slotLedgerSelected(m_party);
        closeList(screen);
        walkIntoGrid(screen);
        DocumentTest::scan(barcode);
        QCOMPARE(screen->entryNumber(), prefix + "1");
        screens << screen;
    }

    DialogAnswerer answers;
    answers.answer(SAVE_QUESTION, Qt::Key_S);
    activate(screens.at(0));
    press(Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(TestSupport::toastTexts(), QStringList{"Return Successful"});
    TestSupport::closeToasts();
    answers.answer(SAVE_QUESTION, secondAnswer);
    activate(screens.at(1));
    press(Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(answers.titles, QStringList({SAVE_QUESTION, SAVE_QUESTION}));
    const QStringList toasts = TestSupport::toastTexts();
    QVERIFY2(toasts == QStringList{"Return Successful"}, qPrintable(toasts.join(" | ")));

    const qint64 ledgerId = mode == SaleReturnEntry::RetailReturn ? 1 : m_party.ID;
    QCOMPARE(DocumentTest::value(m_path, QStringLiteral("SELECT GROUP_CONCAT(ENTRY_NO || ' ' || LEDGER_ID || ' ' || "
                                                        "AMOUNT, ', ') FROM (SELECT ENTRY_NO, LEDGER_ID, AMOUNT FROM "
                                                        "ACCOUNT_TRANSACTIONS WHERE TRANSACTION_TYPE = '%1' ORDER BY "
                                                        "ID)")
                                             .arg(kind)),
             QStringLiteral("%1 %3 -100.00, %2 %3 -100.00").arg(prefix + "1", prefix + "2", QString::number(ledgerId)));
    QCOMPARE(DocumentTest::value(m_path, QStringLiteral("SELECT GROUP_CONCAT(ENTRY_NO || ' ' || STOCK_ID || ':' || "
                                                        "STOCK_COUNT, ', ') FROM (SELECT ENTRY_NO, STOCK_ID, "
                                                        "STOCK_COUNT FROM STOCK_TRANSACTIONS WHERE TRANSACTION_TYPE = "
                                                        "'%1' ORDER BY ID)")
                                             .arg(kind)),
             QStringLiteral("%1 %3:1, %2 %4:1")
                 .arg(prefix + "1", prefix + "2", QString::number(m_soap.stock.ID), QString::number(m_oil.stock.ID)));
    QCOMPARE(DocumentTest::lotBalance(m_path, m_soap.stock.ID), QStringLiteral("51"));
    QCOMPARE(DocumentTest::lotBalance(m_path, m_oil.stock.ID), QStringLiteral("21"));
    VORNDAL_VERIFY_BALANCES();
    const QList<PrintJob> jobs = CustomPrintManager::instance()->capturedJobs();
    QCOMPARE(jobs.size(), secondAnswer == Qt::Key_P ? 1 : 0);
    if (!jobs.isEmpty())
        QCOMPARE(jobs.first().transactions.value(0).ENTRY_NO, prefix + "2");

    SaleReturnEntry *second = screens.at(1);
    QCOMPARE(second->entryNumber(), prefix + "3");
    QCOMPARE(second->model()->rowCount(), 0);
    QCOMPARE(field(second, "partyNo")->text(), QString());
    QCOMPARE(DocumentTest::focused(), static_cast<QWidget *>(field(second, "name")));
}

// A retail code kept with blanks around it (" RS ", as an earlier version
// stored it) numbers the bill RS-1, the number its returns are tied to:
// picked again after a return of one, the bill offers only what is left.
void TestSaleReturnEntry::billOfACodeStoredWithBlanks()
{
    DocumentTest::setSwitch(SettingKey::RETAIL_SALE_ENTRY_CODE, QStringLiteral(" RS "));
    m_picker->bill = postSale(nextEntryNumber(TransactionType::RETAIL_SALE), {{m_soap, "4", "", ""}}, false);
    SaleReturnEntry *screen = openReturn(SaleReturnEntry::RetailReturn);
    markAllAndReturn(screen);
    QCOMPARE(field(screen, "partyNo")->text(), QStringLiteral("RS-1"));
    QCOMPARE(field(screen, "partyNo")->text(), m_picker->bill.ENTRY_NO);
    QCOMPARE(lines(screen), QStringList{"SOAP:4:0"});
    walkIntoGrid(screen);
    goTo(screen, 0, SaleReturnModel::Quantity);
    typeAndEnter("1");
    DialogAnswerer answers;
    answers.answer(SAVE_QUESTION, Qt::Key_S);
    press(Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(storedReturn("RS/R-1").PARTY_NO, QStringLiteral("RS-1"));

    QCOMPARE(DocumentTest::focused(), static_cast<QWidget *>(field(screen, "name")));
    press(Qt::Key_Return);
    markAllAndReturn(screen);
    QCOMPARE(lines(screen), QStringList{"SOAP:3:0"});
}

// At the display factor the program sets for each screen size.
void TestSaleReturnEntry::screenshots()
{
    m_picker->bill = postSale("WS-4", {{m_soap, "12", "1", "10"}, {m_oil, "5", "", ""}}, false, m_party);
    for (const QString &factor : {QStringLiteral("0.71"), QStringLiteral("1")}) {
        setSetting(SettingKey::DISPLAY_RESOLUTION_FACTOR, factor, QString());
        const QString suffix = factor == "1" ? QStringLiteral("_scale1") : QStringLiteral("_scale071");
        SaleReturnEntry *screen = openReturn(SaleReturnEntry::BillWiseReturn);
        QTRY_VERIFY_WITH_TIMEOUT(markingScreen(), 10000);
        TestSupport::saveScreenshots(markingScreen(), QStringLiteral("salereturn_marking") + suffix);
        markAllAndReturn(screen);
        walkIntoGrid(screen);
        goTo(screen, 1, SaleReturnModel::Quantity);
        typeAndEnter("3");
        goTo(screen, 0, SaleReturnModel::Product);
        TestSupport::saveScreenshots(screen, QStringLiteral("salereturn_wholesale") + suffix);
        screen->close();
        m_picker->asked.clear();
    }
}

VORNDAL_TEST_MAIN_WIDGETS(TestSaleReturnEntry)
#include "tst_salereturnentry.moc"
