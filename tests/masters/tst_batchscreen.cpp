#include "BaseTableView.h"
#include "BatchScreen.h"
#include "BatchTableModel.h"
#include "DBProducts.h"
#include "Label.h"
#include "LineEdit.h"
#include "ModifyStock.h"
#include "NewStockScreen.h"
#include "ScreenShots.h"
#include "SearchWidget.h"
#include "StockTestSupport.h"

#include <QHeaderView>
#include <QSignalSpy>

using namespace MasterTestSupport;
using namespace StockTestSupport;

// The stock-lot list in its four modes: which lots it lists, its STOCK with
// what open documents hold, the lot handed over by the pickers, the details
// panel, and the forms its keys open.
class TestBatchScreen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void modes_data();
    void modes();
    void pendingQuantities_data();
    void pendingQuantities();
    void pickerHandsOverTheHighlightedLot_data();
    void pickerHandsOverTheHighlightedLot();
    void emptyPickerHandsNothingOver_data();
    void emptyPickerHandsNothingOver();
    void searchMatchesBatchAndBarcode_data();
    void searchMatchesBatchAndBarcode();
    void expiryColumn_data();
    void expiryColumn();
    void detailsPanel();
    void keysOpenTheForms_data();
    void keysOpenTheForms();
    void newLotIsSelected();
    void firstLotOfAnEmptyList();
    void changedOpeningReloadsAndSignals();
    void screenshots();

private:
    BatchScreen *openLots(int mode, bool hideOpening = true, bool withOpening = false,
                          const ItemDelegate &item = ItemDelegate());
    QStringList listedBatches(BatchScreen *screen) const;
    QString cell(BatchScreen *screen, int row, int column) const;
    QString detail(BatchScreen *screen, const char *name) const;

    QString m_path;
    std::unique_ptr<QWidget> m_window;
    Fixtures::ItemFixture m_soap;
    ItemStockDelegate m_empty;
    ItemStockDelegate m_negative;
};

void TestBatchScreen::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::India));
    // The registration lets QSignalSpy record ItemStockDelegate arguments and lets
    // value<ItemStockDelegate>() read them back.
    qRegisterMetaType<ItemStockDelegate>();
}

// SOAP: lot 00001 with 10, lot 00002 empty (barcode 8901), lot 00003 at -2.
void TestBatchScreen::init()
{
    // Switches left by an earlier test, such as negative stock or expiry, would change which lots
    // and columns are shown.
    TestSupport::clearSettings();
    m_path = Fixtures::openFreshCompanyDatabase();
    Fixtures::ItemFields soap;
    soap.barcode = "111";
    m_soap = Fixtures::makeItem(soap);
    // The new lots start as copies of 00001, keeping its item and rates and changing only what is
    // set. The MRP of 52.00 set for 00002 therefore carries over to 00003.
    ItemStockDelegate lot = m_soap.stock;
    lot.BATCH_NO = "00002";
    lot.BARCODE = "8901";
    lot.OPENING_STOCK = "0";
    lot.BALANCE_STOCK = "0";
    lot.MRP = "52.00";
    m_empty = Fixtures::makeStockLot(lot);
    lot.BATCH_NO = "00003";
    // With its barcode cleared, 00003 can be found only by its batch number.
    lot.BARCODE.clear();
    lot.OPENING_STOCK = "5";
    lot.BALANCE_STOCK = "-2";
    m_negative = Fixtures::makeStockLot(lot);
    m_window = mainWindowStandIn();
}

void TestBatchScreen::cleanup()
{
    // The Transaction instance keeps pending quantities across tests, so they are cleared before
    // the next test counts stock. Resetting the window deletes the screens created with it as
    // parent.
    Transaction::instance()->clearPendingSaleQuantities();
    Transaction::instance()->clearPendingPurchaseQuantities();
    closeToasts();
    m_window.reset();
}

BatchScreen *TestBatchScreen::openLots(int mode, bool hideOpening, bool withOpening, const ItemDelegate &item)
{
    // An item with ID 0 means SOAP's item.
    auto *screen = new BatchScreen(mode, item.ID ? item : m_soap.item, hideOpening, withOpening, m_window.get());
    screen->show();
    // Processing events lets what showing the screen queued run before the test inspects it.
    QApplication::processEvents();
    return screen;
}

QStringList TestBatchScreen::listedBatches(BatchScreen *screen) const
{
    QStringList batches;
    for (int row = 0; row < screen->model()->rowCount(); ++row)
        batches << cell(screen, row, BatchTableModel::BATCH);
    return batches;
}

QString TestBatchScreen::cell(BatchScreen *screen, int row, int column) const
{
    return screen->model()->index(row, column).data().toString();
}

QString TestBatchScreen::detail(BatchScreen *screen, const char *name) const
{
    auto *label = screen->findChild<Label *>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("<none>");
}

void TestBatchScreen::modes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("negativeStock");
    QTest::addColumn<bool>("hideOpening");
    QTest::addColumn<QStringList>("footer");
    QTest::addColumn<QStringList>("batches");
    const QStringList all = {"00001", "00002", "00003"};
    const QStringList picker = {"F2 -> New Stock", "ENTER -> Select Stock"};
    QTest::newRow("opening") << 0 << "" << false
                             << QStringList{"F2 -> New Stock", "F3 -> Modify Stock", "ENTER -> Modify Opening"} << all;
    // With the switch unset, only the lot with a positive balance is offered, as with FALSE.
    QTest::newRow("sale picker") << 1 << "" << true << picker << QStringList{"00001"};
    QTest::newRow("sale picker, negative stock off") << 1 << "FALSE" << true << picker << QStringList{"00001"};
    // With negative stock on, the sale picker also offers 00002 at 0 and 00003 at -2.
    QTest::newRow("sale picker, negative stock on") << 1 << "TRUE" << true << picker << all;
    QTest::newRow("purchase picker") << 2 << "" << true << picker << all;
    QTest::newRow("details") << 3 << "" << true << QStringList{"F2 -> New Stock", "F3 / ENTER -> Modify Stock"} << all;
}

void TestBatchScreen::modes()
{
    QFETCH(int, mode);
    QFETCH(QString, negativeStock);
    QFETCH(bool, hideOpening);
    QFETCH(QStringList, footer);
    QFETCH(QStringList, batches);
    if (!negativeStock.isEmpty())
        setSwitch(SettingKey::ENABLE_NEGATIVE_STOCK, negativeStock);
    // Only the openings list gets withOpening; hideOpening comes from the data row.
    BatchScreen *screen = openLots(mode, hideOpening, mode == 0);
    QCOMPARE(title(screen), QString("BATCH DETAILS"));
    QCOMPARE(footerTexts(screen), footer);
    QCOMPARE(listedBatches(screen), batches);
    QCOMPARE(screen->tableView()->isColumnHidden(BatchTableModel::OPENING), hideOpening);
    // The first row is highlighted as soon as the screen opens.
    QCOMPARE(screen->tableView()->currentIndex().row(), 0);
    QCOMPARE(screen->model()->headerData(BatchTableModel::STOCK, Qt::Horizontal).toString(), QString("STOCK"));
    // The screen takes 1 / 1.5 by 1 / 1.2 of the window over which it opens.
    QCOMPARE(screen->size(), QSize(910, 640));
}

void TestBatchScreen::pendingQuantities_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("pendingSale");
    QTest::addColumn<QString>("stock");
    QTest::addColumn<QString>("current");
    // Lot 00001 stores 10, and 3 is pending. The sale picker subtracts pending sales in both the
    // column and the panel: 10 - 3 = 7. The purchase picker adds pending purchases (13) and
    // ignores pending sales (10). In details mode the column adds only pending purchases and the
    // panel subtracts only pending sales, giving 13 against 10 and 10 against 7.
    QTest::newRow("sale picker, pending sale") << 1 << true << "7" << "7";
    QTest::newRow("purchase picker, pending purchase") << 2 << false << "13" << "13";
    QTest::newRow("purchase picker, pending sale") << 2 << true << "10" << "10";
    QTest::newRow("details, pending purchase") << 3 << false << "13" << "10";
    QTest::newRow("details, pending sale") << 3 << true << "10" << "7";
}

void TestBatchScreen::pendingQuantities()
{
    QFETCH(int, mode);
    QFETCH(bool, pendingSale);
    QFETCH(QString, stock);
    QFETCH(QString, current);
    Transaction *t = Transaction::instance();
    if (pendingSale) {
        t->setPendingSaleQuantity(m_soap.item.ID, m_soap.stock.ID, 3);
        // The pending quantity on the empty lot is what the final check expects to be ignored. The
        // sale picker does not list that lot, so the check is skipped in mode 1.
        t->setPendingSaleQuantity(m_soap.item.ID, m_empty.ID, 3);
    } else {
        t->setPendingPurchaseQuantity(m_soap.item.ID, m_soap.stock.ID, 3);
        t->setPendingPurchaseQuantity(m_soap.item.ID, m_empty.ID, 3);
    }
    BatchScreen *screen = openLots(mode);
    QCOMPARE(cell(screen, 0, BatchTableModel::STOCK), stock);
    QCOMPARE(detail(screen, "currentValue"), current);
    // A lot whose stored balance is 0 shows 0 whatever is pending.
    if (mode != 1)
        QCOMPARE(cell(screen, 1, BatchTableModel::STOCK), QString("0"));
}

void TestBatchScreen::pickerHandsOverTheHighlightedLot_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("how");
    for (int mode : {1, 2}) {
        const QByteArray m = "mode " + QByteArray::number(mode) + ", ";
        QTest::newRow((m + "Enter").constData()) << mode << "enter";
        QTest::newRow((m + "Esc").constData()) << mode << "escape";
        QTest::newRow((m + "close button").constData()) << mode << "close";
        QTest::newRow((m + "footer").constData()) << mode << "footer";
        QTest::newRow((m + "double click").constData()) << mode << "double";
    }
}

void TestBatchScreen::pickerHandsOverTheHighlightedLot()
{
    QFETCH(int, mode);
    QFETCH(QString, how);
    // Negative stock is switched on so that the sale picker also lists 00002, placing it at row 1
    // in both pickers.
    setSwitch(SettingKey::ENABLE_NEGATIVE_STOCK, Flag::TRUE_TEXT);
    BatchScreen *screen = openLots(mode);
    QSignalSpy picked(screen, &BatchScreen::signalItemStockSelected);
    // Down moves the highlight from row 0 to 00002. Every way of leaving, Esc and the close button
    // included, must hand that lot over.
    press(screen->tableView(), Qt::Key_Down);
    if (how == "enter") {
        press(screen->tableView(), Qt::Key_Return);
    } else if (how == "escape") {
        press(screen->tableView(), Qt::Key_Escape);
    } else if (how == "close") {
        screen->headerLabel()->closeButton()->click();
    } else if (how == "footer") {
        QVERIFY(clickFooter(screen, "ENTER -> Select Stock"));
    } else {
        // A double click comes after a click, as the view expects.
        const QPoint at = screen->tableView()->visualRect(screen->tableView()->currentIndex()).center();
        QTest::mouseClick(screen->tableView()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(screen->tableView()->viewport(), Qt::LeftButton, {}, at);
    }
    // Each way of leaving emits exactly one selection.
    QCOMPARE(picked.count(), 1);
    const ItemStockDelegate lot = picked.at(0).at(0).value<ItemStockDelegate>();
    QCOMPARE(lot.ID, m_empty.ID);
    QCOMPARE(lot.ITEM_ID, m_soap.item.ID);
    QCOMPARE(lot.BATCH_NO, QString("00002"));
    // QTRY_VERIFY polls until the screen is gone, since closing may finish only after more events
    // run.
    QTRY_VERIFY(openScreens<BatchScreen>().isEmpty());
}

void TestBatchScreen::emptyPickerHandsNothingOver_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Esc") << int(Qt::Key_Escape);
}

void TestBatchScreen::emptyPickerHandsNothingOver()
{
    QFETCH(int, key);
    // With every balance at 0 and the switch unset, the sale picker lists nothing.
    QVERIFY(DatabaseProbe::exec(m_path, "UPDATE ITEMS_STOCK SET BALANCE_STOCK = '0'"));
    BatchScreen *screen = openLots(1);
    QSignalSpy picked(screen, &BatchScreen::signalItemStockSelected);
    QCOMPARE(screen->model()->rowCount(), 0);
    // With no current lot, the panel shows empty text rather than stale values.
    QCOMPARE(detail(screen, "unitValue"), QString());
    press(screen->tableView(), Qt::Key(key));
    // Neither key hands anything over, yet both close the screen.
    QCOMPARE(picked.count(), 0);
    QTRY_VERIFY(openScreens<BatchScreen>().isEmpty());
}

void TestBatchScreen::searchMatchesBatchAndBarcode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("batches");
    // Typed text matches any part of a batch number or a barcode: "89" is found only in 8901, and
    // "7" is in none of 111, 8901 or the three batch numbers.
    QTest::newRow("barcode part") << 3 << "89" << QStringList{"00002"};
    QTest::newRow("batch part") << 3 << "003" << QStringList{"00003"};
    QTest::newRow("every batch") << 3 << "000" << QStringList{"00001", "00002", "00003"};
    QTest::newRow("no match") << 3 << "7" << QStringList();
    QTest::newRow("sale picker keeps to stock") << 1 << "000" << QStringList{"00001"};
}

void TestBatchScreen::searchMatchesBatchAndBarcode()
{
    QFETCH(int, mode);
    QFETCH(QString, typed);
    QFETCH(QStringList, batches);
    BatchScreen *screen = openLots(mode);
    // Keys typed on the table go to the screen's search widget.
    QTest::keyClicks(screen->tableView(), typed);
    QCOMPARE(screen->searchWidget()->searchKey(), typed);
    QCOMPARE(listedBatches(screen), batches);
    // The first Esc clears the search and restores the full list instead of closing the screen.
    press(screen->tableView(), Qt::Key_Escape);
    QCOMPARE(listedBatches(screen).size(), mode == 1 ? 1 : 3);
    QVERIFY(screen->isVisible());
}

void TestBatchScreen::expiryColumn_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<bool>("hidden");
    QTest::newRow("switched off") << "FALSE" << true;
    QTest::newRow("switched on") << "TRUE" << false;
    // An unset switch shows the column, as TRUE does.
    QTest::newRow("not set") << "" << false;
}

void TestBatchScreen::expiryColumn()
{
    QFETCH(QString, setting);
    QFETCH(bool, hidden);
    if (!setting.isEmpty())
        setSwitch(SettingKey::ENABLE_EXPIRY_DATE, setting);
    // Expiry is stored as milliseconds since the epoch.
    QVERIFY(DatabaseProbe::exec(
        m_path, QString("UPDATE ITEMS_STOCK SET EXPIRY_DATE = %1 WHERE ID = %2")
                    .arg(TestSupport::indiaTime(2026, 3, 31).toMSecsSinceEpoch())
                    .arg(m_soap.stock.ID)));
    BatchScreen *screen = openLots(3);
    QCOMPARE(screen->tableView()->isColumnHidden(BatchTableModel::EXPIRY), hidden);
    QCOMPARE(cell(screen, 0, BatchTableModel::EXPIRY), QString("31/03/2026"));
    // A lot with no stored expiry shows empty text.
    QCOMPARE(cell(screen, 1, BatchTableModel::EXPIRY), QString());
    const QHeaderView *header = screen->tableView()->horizontalHeader();
    // The shown columns share the room of the hidden opening and expiry;
    // the barcode has a fifth of the whole.
    const double share =
        double(header->sectionSize(BatchTableModel::BARCODE)) / screen->tableView()->viewport()->width();
    // The barcode takes 0.20 of the whole, the hidden opening column 0.12 and the expiry column
    // 0.10, and the other shown columns share that room. Details mode hides the opening column, so
    // the barcode's share is 0.20 / 0.88, about 0.227, with expiry shown, and 0.20 / 0.78, about
    // 0.256, with it hidden.
    const double expected = 0.20 / (hidden ? 0.78 : 0.88);
    QVERIFY2(qAbs(share - expected) < 0.01, qPrintable(QString::number(share)));
}

void TestBatchScreen::detailsPanel()
{
    BatchScreen *screen = openLots(3);
    // The worth values are quantity times purchase rate: 10 x 40.00 = 400.00.
    const QList<QPair<const char *, QString>> first = {
        {"unitValue", "PCS"},       {"barcodeValue", "111"},     {"batchValue", "00001"},
        {"mrpValue", "50.00"},      {"purRateValue", "40.00"},   {"saleRateValue", "45.00"},
        {"openingValue", "10"},     {"openingWorth", "400.00"},  {"currentValue", "10"},
        {"currentWorth", "400.00"}};
    for (const auto &expected : first)
        QCOMPARE(detail(screen, expected.first), expected.second);
    press(screen->tableView(), Qt::Key_Down);
    press(screen->tableView(), Qt::Key_Down);
    // Two Downs from row 0 reach row 2, lot 00003.
    QCOMPARE(screen->currentLot().ID, m_negative.ID);
    QCOMPARE(detail(screen, "mrpValue"), QString("52.00"));
    QCOMPARE(detail(screen, "currentValue"), QString("-2"));
    // -2 x 40.00 = -80.00, while the opening worth uses the opening of 5: 5 x 40.00 = 200.00.
    QCOMPARE(detail(screen, "currentWorth"), QString("-80.00"));
    QCOMPARE(detail(screen, "openingWorth"), QString("200.00"));
}

void TestBatchScreen::keysOpenTheForms_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("opened");
    QTest::addColumn<int>("formMode");
    QTest::addColumn<bool>("openingShown");
    // Form mode 0 is a new lot with an empty MRP; modes 1 and 2 start from the highlighted lot's
    // MRP of 50.00. The opening field appears only when the form comes from the openings list.
    QTest::newRow("opening: F2") << 0 << int(Qt::Key_F2) << "NewStockScreen" << 0 << true;
    QTest::newRow("opening: F3") << 0 << int(Qt::Key_F3) << "NewStockScreen" << 1 << true;
    QTest::newRow("opening: Enter") << 0 << int(Qt::Key_Return) << "ModifyStock" << -1 << true;
    QTest::newRow("details: F2") << 3 << int(Qt::Key_F2) << "NewStockScreen" << 0 << false;
    QTest::newRow("details: F3") << 3 << int(Qt::Key_F3) << "NewStockScreen" << 2 << false;
    QTest::newRow("details: Enter") << 3 << int(Qt::Key_Return) << "NewStockScreen" << 2 << false;
    // The sale picker answers F3 even though its footer lists only F2 and ENTER.
    QTest::newRow("sale picker: F3") << 1 << int(Qt::Key_F3) << "NewStockScreen" << 2 << false;
    QTest::newRow("purchase picker: F2") << 2 << int(Qt::Key_F2) << "NewStockScreen" << 0 << false;
}

void TestBatchScreen::keysOpenTheForms()
{
    QFETCH(int, mode);
    QFETCH(int, key);
    QFETCH(QString, opened);
    QFETCH(int, formMode);
    QFETCH(bool, openingShown);
    // Only the openings list shows the opening column and gets withOpening.
    BatchScreen *screen = openLots(mode, mode != 0, mode == 0);
    press(screen->tableView(), Qt::Key(key));
    if (opened == "ModifyStock") {
        ModifyStock *editor = onlyScreen<ModifyStock>();
        QVERIFY(editor);
        // The editor opens on the highlighted lot, row 0, with its opening of 10.
        QCOMPARE(editor->openingField()->text(), QString("10"));
        return;
    }
    NewStockScreen *form = onlyScreen<NewStockScreen>();
    QVERIFY(form);
    QCOMPARE(form->mode(), formMode);
    QCOMPARE(form->openingField()->isVisible(), openingShown);
    QCOMPARE(form->mrpField()->text(), formMode == 0 ? QString() : QString("50.00"));
    // The form is a child of the lot list, not of the window.
    QCOMPARE(form->parentWidget(), screen);
}

void TestBatchScreen::newLotIsSelected()
{
    BatchScreen *screen = openLots(3);
    press(screen->tableView(), Qt::Key_F2);
    NewStockScreen *form = onlyScreen<NewStockScreen>();
    QVERIFY(form);
    typeInto(form->mrpField(), "70");
    typeInto(form->saleRateField(), "65");
    typeInto(form->purchaseRateField(), "60");
    // Ctrl+S saves the form and closes it.
    press(form, Qt::Key_S, Qt::ControlModifier);
    QTRY_VERIFY(openScreens<NewStockScreen>().isEmpty());
    // The new lot is numbered after 00003, and the list reloads and highlights it at row 3.
    QCOMPARE(listedBatches(screen), (QStringList{"00001", "00002", "00003", "00004"}));
    QCOMPARE(screen->tableView()->currentIndex().row(), 3);
    QCOMPARE(detail(screen, "mrpValue"), QString("70.00"));
    // The details form has no opening field, so the new lot starts at 0.
    QCOMPARE(cell(screen, 3, BatchTableModel::STOCK), QString("0"));
    QVERIFY(toastTexts().contains("New stock saved"));
}

void TestBatchScreen::firstLotOfAnEmptyList()
{
    QVERIFY(DatabaseProbe::exec(m_path, "DELETE FROM ITEMS_STOCK"));
    BatchScreen *screen = openLots(0, false, true);
    QCOMPARE(screen->model()->rowCount(), 0);
    press(screen->tableView(), Qt::Key_F3);
    press(screen->tableView(), Qt::Key_Return);
    // With no lot highlighted, F3 and Enter open nothing.
    QVERIFY(openScreens<NewStockScreen>().isEmpty());
    QVERIFY(openScreens<ModifyStock>().isEmpty());

    press(screen->tableView(), Qt::Key_F2);
    NewStockScreen *form = onlyScreen<NewStockScreen>();
    QVERIFY(form);
    // With no lots at all, the form proposes the first batch number.
    QCOMPARE(form->batchField()->text(), QString("00001"));
    typeInto(form->mrpField(), "70");
    typeInto(form->saleRateField(), "65");
    typeInto(form->purchaseRateField(), "60");
    typeInto(form->openingField(), "5");
    press(form, Qt::Key_S, Qt::ControlModifier);
    QTRY_VERIFY(openScreens<NewStockScreen>().isEmpty());
    QCOMPARE(listedBatches(screen), QStringList{"00001"});
    QCOMPARE(screen->tableView()->currentIndex().row(), 0);
    QCOMPARE(cell(screen, 0, BatchTableModel::OPENING), QString("5"));
    // The new lot's stock equals the opening typed into the form.
    QCOMPARE(cell(screen, 0, BatchTableModel::STOCK), QString("5"));
}

void TestBatchScreen::changedOpeningReloadsAndSignals()
{
    BatchScreen *screen = openLots(0, false, true);
    QSignalSpy modified(screen, &BatchScreen::signalStockModified);
    // Row 2 is 00003, with an opening of 5 and a balance of -2.
    press(screen->tableView(), Qt::Key_Down);
    press(screen->tableView(), Qt::Key_Down);
    press(screen->tableView(), Qt::Key_Return);
    ModifyStock *editor = onlyScreen<ModifyStock>();
    QVERIFY(editor);
    typeInto(editor->openingField(), "9");
    press(editor->openingField(), Qt::Key_Return);
    QTRY_VERIFY(openScreens<ModifyStock>().isEmpty());
    QCOMPARE(modified.count(), 1);
    // After the reload, the highlight stays on the edited row.
    QCOMPARE(screen->tableView()->currentIndex().row(), 2);
    QCOMPARE(cell(screen, 2, BatchTableModel::OPENING), QString("9"));
    // The balance moves with the opening: -2 + (9 - 5) = 2.
    QCOMPARE(cell(screen, 2, BatchTableModel::STOCK), QString("2"));
    QCOMPARE(detail(screen, "currentValue"), QString("2"));
}

void TestBatchScreen::screenshots()
{
    setSwitch(SettingKey::ENABLE_EXPIRY_DATE, Flag::TRUE_TEXT);
    // The pending sale and the expiry column make both appear in the images.
    Transaction::instance()->setPendingSaleQuantity(m_soap.item.ID, m_soap.stock.ID, 3);
    BatchScreen *screen = openLots(0, false, true);
    TestSupport::saveScreenshots(screen, "batch_details_openings");
    // The first screen is closed, so only the sale picker is open for the second images.
    screen->close();
    screen = openLots(1);
    TestSupport::saveScreenshots(screen, "batch_details_sale_picker");
    QVERIFY(screen->isVisible());
}

VORNDAL_TEST_MAIN_WIDGETS(TestBatchScreen)
#include "tst_batchscreen.moc"
