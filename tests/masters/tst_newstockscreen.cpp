/*
 * Tests the stock-lot form in its three modes and the opening editor by driving them with keys and
 * footer clicks, then reading the company database back. Mode 0 makes a new lot, mode 1 changes a
 * lot together with its opening, and mode 2 changes a lot without showing the opening. Each test
 * starts from a fresh database holding two items, SOAP with barcode 111 and OIL with barcode 222,
 * and a window that parents the forms. Results are checked through the save signals, the toasts,
 * the stored lot row and a full database dump, which must stay unchanged whenever a save is
 * refused.
 */
#include "DBProducts.h"
#include "DateLineEdit.h"
#include "ItemMetaTypes.h"
#include "Label.h"
#include "LineEdit.h"
#include "ModifyStock.h"
#include "NewStockScreen.h"
#include "ScreenShots.h"
#include "StockTestSupport.h"

#include <QSignalSpy>

using namespace MasterTestSupport;
using namespace StockTestSupport;

// The stock-lot form and the opening editor, driven by keys: new lots with
// their batch numbers, changed lots, opening changes through the posting
// engine, and the barcode check in every mode.
class TestNewStockScreen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void newLotWalkedWithEnter();
    void openingTakesWholeNumbersOnly();
    void batchNumberIsTakenAtTheSave();
    void mandatoryFields_data();
    void mandatoryFields();
    void barcodeCheckedInEveryMode_data();
    void barcodeCheckedInEveryMode();
    void enterInATakenBarcodeStays();
    void lotChangedWithItsOpening();
    void lotChangedWithoutItsOpening();
    void openingEditor_data();
    void openingEditor();
    void failedOpeningChangeWritesNothing_data();
    void failedOpeningChangeWritesNothing();
    void expiry();
    void escapeClosesWithoutSaving();
    void screenshots();

private:
    // Builds a form for the soap item in the given mode, parented to the test window so that
    // cleanup destroys it, and shows it before returning.
    NewStockScreen *openForm(int mode, const ItemStockDelegate &lot, bool withOpening);
    // Types valid values into all three rate fields, so that a save can only fail on whatever the
    // test changes next.
    void fillRates(NewStockScreen *form);

    // Database file of the current test, reopened fresh in each init(); lotRow, count and dump
    // read from it.
    QString m_path;
    std::unique_ptr<QWidget> m_window;
    Fixtures::ItemFixture m_soap;
    Fixtures::ItemFixture m_oil;
};

void TestNewStockScreen::initTestCase()
{
    // QSignalSpy can only store a signal argument of a registered type, and both save signals
    // carry an ItemStockDelegate.
    qRegisterMetaType<ItemStockDelegate>();
    // Pins the default locale so that number and date text such as "55.00" and "10/06/2034" is
    // formatted the same on every machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::India));
}

void TestNewStockScreen::init()
{
    TestSupport::clearSettings();
    m_path = Fixtures::openFreshCompanyDatabase();
    Fixtures::ItemFields soap;
    // The barcode rows depend on these two codes: 111 belongs to the soap lot under test and 222
    // belongs to another item's lot.
    soap.barcode = "111";
    m_soap = Fixtures::makeItem(soap);
    Fixtures::ItemFields oil;
    oil.name = "OIL";
    oil.barcode = "222";
    m_oil = Fixtures::makeItem(oil);
    m_window = mainWindowStandIn();
}

void TestNewStockScreen::cleanup()
{
    // Clears the toasts so that toastTexts() in the next test sees only that test's notices.
    closeToasts();
    // Destroying the window also destroys every form that was opened on it.
    m_window.reset();
}

NewStockScreen *TestNewStockScreen::openForm(int mode, const ItemStockDelegate &lot, bool withOpening)
{
    auto *form = new NewStockScreen(mode, m_soap.item, lot, withOpening, m_window.get());
    form->show();
    // Lets the pending show events run before the test starts typing.
    QApplication::processEvents();
    return form;
}

void TestNewStockScreen::fillRates(NewStockScreen *form)
{
    typeInto(form->mrpField(), "55");
    typeInto(form->saleRateField(), "50");
    typeInto(form->purchaseRateField(), "42.5");
}

void TestNewStockScreen::newLotWalkedWithEnter()
{
    NewStockScreen *form = openForm(0, ItemStockDelegate(), true);
    QSignalSpy added(form, &NewStockScreen::signalNewStockAdded);
    QCOMPARE(title(form), QString("NEW STOCK"));
    QCOMPARE(footerTexts(form), QStringList{"Ctrl+S -> Save"});
    // The new lot's batch number is proposed as the next one after the soap's own 00001, and the
    // user cannot edit it.
    QCOMPARE(form->batchField()->text(), QString("00002"));
    QVERIFY(form->batchField()->isReadOnly());
    QTRY_COMPARE(QApplication::focusWidget(), form->mrpField());

    QTest::keyClicks(form->mrpField(), "55");
    press(form->mrpField(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), form->saleRateField());
    QTest::keyClicks(form->saleRateField(), "50");
    press(form->saleRateField(), Qt::Key_Return);
    QTest::keyClicks(form->purchaseRateField(), "42.5");
    press(form->purchaseRateField(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), form->barcodeField());
    QTest::keyClicks(form->barcodeField(), "333");
    press(form->barcodeField(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), form->openingField());
    QTest::keyClicks(form->openingField(), "5");
    QCOMPARE(added.count(), 0);
    // Return in the last visible field saves the lot, so nothing may be emitted before it.
    press(form->openingField(), Qt::Key_Return);

    QCOMPARE(added.count(), 1);
    const ItemStockDelegate lot = added.at(0).at(0).value<ItemStockDelegate>();
    // The new row must come after both fixture lots.
    QVERIFY(lot.ID > m_oil.stock.ID);
    QCOMPARE(lot.ITEM_ID, m_soap.item.ID);
    // Row columns are opening, balance, M.R.P., sale rate, purchase rate, barcode, batch and
    // expiry; the expiry is 0 because the expiry switch is off.
    QCOMPARE(lotRow(m_path, lot.ID),
             (QVariantList{"5", "5", "55.00", "50.00", "42.50", "333", "00002", 0}));
    QVERIFY(toastTexts().contains("New stock saved"));
    QCOMPARE(toastType("New stock saved"), 0);
    QTRY_VERIFY(openScreens<NewStockScreen>().isEmpty());
}

void TestNewStockScreen::openingTakesWholeNumbersOnly()
{
    NewStockScreen *form = openForm(0, ItemStockDelegate(), true);
    typeInto(form->openingField(), "2.5");
    // The field drops the dot and keeps the digits, so 2.5 becomes 25 rather than being rounded.
    QCOMPARE(form->openingField()->text(), QString("25"));
    form->close();

    auto *editor = new ModifyStock(m_soap.stock, m_window.get());
    editor->show();
    typeInto(editor->openingField(), "2.5");
    QCOMPARE(editor->openingField()->text(), QString("25"));
}

void TestNewStockScreen::batchNumberIsTakenAtTheSave()
{
    NewStockScreen *form = openForm(0, ItemStockDelegate(), false);
    QCOMPARE(form->batchField()->text(), QString("00002"));
    ItemStockDelegate meanwhile;
    meanwhile.ITEM_ID = m_soap.item.ID;
    meanwhile.BATCH_NO = "00007";
    meanwhile.OPENING_STOCK = "1";
    // Another lot is added behind the open form, which still shows 00002.
    Fixtures::makeStockLot(meanwhile);

    QSignalSpy added(form, &NewStockScreen::signalNewStockAdded);
    fillRates(form);
    press(form, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(added.count(), 1);
    const qint64 id = added.at(0).at(0).value<ItemStockDelegate>().ID;
    // Without the opening field the lot starts with no stock.
    QCOMPARE(lotRow(m_path, id).mid(0, 2), (QVariantList{"0", "0"}));
    // The stored batch is 00008, one past the lot that was added meanwhile, so the number is
    // worked out again at the save rather than copied from the field.
    QCOMPARE(lotRow(m_path, id).value(6), QVariant("00008"));
}

void TestNewStockScreen::mandatoryFields_data()
{
    QTest::addColumn<int>("emptied");
    QTest::newRow("M.R.P.") << 0;
    QTest::newRow("sale rate") << 1;
    QTest::newRow("purchase rate") << 2;
}

void TestNewStockScreen::mandatoryFields()
{
    QFETCH(int, emptied);
    NewStockScreen *form = openForm(0, ItemStockDelegate(), true);
    fillRates(form);
    const QList<LineEdit *> rates = {form->mrpField(), form->saleRateField(), form->purchaseRateField()};
    // Only the row's column is emptied; the other two rates stay filled, so the refusal must come
    // from that field alone.
    rates.at(emptied)->clear();
    const int lots = count(m_path, "ITEMS_STOCK");
    clickFooter(form, "Ctrl+S -> Save");
    QCOMPARE(toastTexts(), QStringList{"Please fill all the mandatory fields"});
    // The refused save must not add a row, and the form stays open so that the user can correct
    // it.
    QCOMPARE(count(m_path, "ITEMS_STOCK"), lots);
    QVERIFY(form->isVisible());
}

void TestNewStockScreen::barcodeCheckedInEveryMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("barcode");
    QTest::addColumn<bool>("saved");
    for (int mode : {0, 1, 2}) {
        const QByteArray m = QByteArray::number(mode);
        // 222 is held by the oil lot, so it is refused in every mode.
        QTest::newRow(("mode " + m + ", another lot's").constData()) << mode << "222" << false;
        // An empty barcode is never treated as taken, even though several lots may lack one.
        QTest::newRow(("mode " + m + ", empty").constData()) << mode << "" << true;
        QTest::newRow(("mode " + m + ", unused").constData()) << mode << "999" << true;
    }
    // The lot keeps its own barcode; a new lot cannot take it.
    QTest::newRow("mode 0, the item's first lot's") << 0 << "111" << false;
    QTest::newRow("mode 1, its own") << 1 << "111" << true;
    QTest::newRow("mode 2, its own") << 2 << "111" << true;
}

void TestNewStockScreen::barcodeCheckedInEveryMode()
{
    QFETCH(int, mode);
    QFETCH(QString, barcode);
    QFETCH(bool, saved);
    const QString before = DatabaseProbe::dump(m_path);
    // Modes 1 and 2 edit the soap lot itself; only mode 1 shows the opening field.
    NewStockScreen *form = openForm(mode, mode == 0 ? ItemStockDelegate() : m_soap.stock, mode == 1);
    QSignalSpy added(form, &NewStockScreen::signalNewStockAdded);
    QSignalSpy modified(form, &NewStockScreen::signalStockModified);
    fillRates(form);
    typeInto(form->barcodeField(), barcode);
    if (mode == 1)
        typeInto(form->openingField(), "12");
    press(form, Qt::Key_S, Qt::ControlModifier);

    QCOMPARE(added.count() + modified.count(), saved ? 1 : 0);
    if (!saved) {
        QCOMPARE(toastTexts(), QStringList{"Barcode already exists"});
        QCOMPARE(toastType("Barcode already exists"), 1);
        // Comparing the full dump proves that neither the rates nor the opening were written.
        QCOMPARE(DatabaseProbe::dump(m_path), before);
        QVERIFY(form->isVisible());
        return;
    }
    const qint64 id = mode == 0 ? added.at(0).at(0).value<ItemStockDelegate>().ID : m_soap.stock.ID;
    QCOMPARE(lotRow(m_path, id).value(5).toString(), barcode);
    QCOMPARE(lotRow(m_path, id).value(2), QVariant("55.00"));
    if (mode == 1)
        QCOMPARE(lotRow(m_path, id).mid(0, 2), (QVariantList{"12", "12"}));
}

void TestNewStockScreen::enterInATakenBarcodeStays()
{
    NewStockScreen *form = openForm(2, m_soap.stock, false);
    typeInto(form->barcodeField(), "222");
    // Return in the barcode field checks the code on the spot rather than waiting for the save.
    press(form->barcodeField(), Qt::Key_Return);
    QCOMPARE(toastTexts(), QStringList{"Barcode already exists"});
    // Focus stays on the barcode field so that it can be corrected, and the stored barcode is
    // still the lot's own 111.
    QCOMPARE(QApplication::focusWidget(), form->barcodeField());
    QCOMPARE(lotRow(m_path, m_soap.stock.ID).value(5), QVariant("111"));
    QVERIFY(form->isVisible());
}

// Opening 10, three sold: balance 7. The form changes the rates and the
// opening together; the balance and the later stock rows move by the change.
void TestNewStockScreen::lotChangedWithItsOpening()
{
    // Three are sold from the lot before it is edited, giving a balance of 7 that the change must
    // shift.
    QVERIFY(sell(m_soap, m_soap.stock.ID, 3, TestSupport::indiaTime(2024, 5, 1).toMSecsSinceEpoch()));
    const ItemStockDelegate lot = DBProducts::instance()->itemStockById(m_soap.stock.ID);
    QCOMPARE(lot.BALANCE_STOCK, QString("7"));

    NewStockScreen *form = openForm(1, lot, true);
    QCOMPARE(title(form), QString("MODIFY STOCK"));
    QCOMPARE(form->openingField()->text(), QString("10"));
    QCOMPARE(form->batchField()->text(), QString("00001"));
    QSignalSpy modified(form, &NewStockScreen::signalStockModified);
    typeInto(form->mrpField(), "60");
    typeInto(form->openingField(), "12");
    press(form, Qt::Key_S, Qt::ControlModifier);

    QCOMPARE(modified.count(), 1);
    QTRY_VERIFY(openScreens<NewStockScreen>().isEmpty());
    // Raising the opening from 10 to 12 moves the balance by the same 2, from 7 to 9, while the
    // new M.R.P. is saved in the same write.
    QCOMPARE(lotRow(m_path, lot.ID).mid(0, 3), (QVariantList{"12", "9", "60.00"}));
    // The sale's transaction row carries the running balance, and it must move by the same 2.
    QCOMPARE(DatabaseProbe::value(m_path, "SELECT BALANCE_STOCK FROM STOCK_TRANSACTIONS").toString(), QString("9"));
    QCOMPARE(Fixtures::runningBalanceErrors(m_path), QStringList());
}

void TestNewStockScreen::lotChangedWithoutItsOpening()
{
    NewStockScreen *form = openForm(2, m_soap.stock, false);
    // In mode 2 the opening is hidden and is not written, so the stored opening and balance stay
    // at 10.
    QVERIFY(!form->openingField()->isVisible());
    QSignalSpy modified(form, &NewStockScreen::signalStockModified);
    typeInto(form->saleRateField(), "47.25");
    clickFooter(form, "Ctrl+S -> Save");
    QCOMPARE(modified.count(), 1);
    QCOMPARE(lotRow(m_path, m_soap.stock.ID).mid(0, 7), (QVariantList{"10", "10", "50.00", "47.25", "40.00", "111",
                                                                      "00001"}));
}

void TestNewStockScreen::openingEditor_data()
{
    QTest::addColumn<QString>("opening");
    QTest::addColumn<QVariantList>("stored");
    QTest::addColumn<QString>("rowBalance");
    QTest::newRow("raised by 2") << "12" << QVariantList{"12", "9"} << "9";
    QTest::newRow("the same again") << "10" << QVariantList{"10", "7"} << "7";
    // Lowering the opening from 10 to 0 with 3 sold leaves a balance of -3; the balance is not
    // clamped at zero.
    QTest::newRow("lowered to 0") << "0" << QVariantList{"0", "-3"} << "-3";
}

void TestNewStockScreen::openingEditor()
{
    QFETCH(QString, opening);
    QFETCH(QVariantList, stored);
    QFETCH(QString, rowBalance);
    QVERIFY(sell(m_soap, m_soap.stock.ID, 3, TestSupport::indiaTime(2024, 5, 1).toMSecsSinceEpoch()));
    const ItemStockDelegate lot = DBProducts::instance()->itemStockById(m_soap.stock.ID);
    auto *editor = new ModifyStock(lot, m_window.get());
    QSignalSpy modified(editor, &ModifyStock::signalStockModified);
    editor->show();
    QCOMPARE(title(editor), QString("MODIFY OPENING"));
    QCOMPARE(editor->productLabel()->text(), QString("SOAP"));
    QCOMPARE(editor->mrpLabel()->text(), QString("50.00"));
    QCOMPARE(editor->openingField()->text(), QString("10"));
    QTRY_COMPARE(QApplication::focusWidget(), editor->openingField());

    // The editor opens holding the current opening of 10, so the text is selected first to be
    // replaced rather than appended to.
    editor->openingField()->selectAll();
    QTest::keyClicks(editor->openingField(), opening);
    press(editor->openingField(), Qt::Key_Return);
    QCOMPARE(modified.count(), 1);
    QTRY_VERIFY(openScreens<ModifyStock>().isEmpty());
    QCOMPARE(lotRow(m_path, lot.ID).mid(0, 2), stored);
    QCOMPARE(DatabaseProbe::value(m_path, "SELECT BALANCE_STOCK FROM STOCK_TRANSACTIONS").toString(), rowBalance);
    QCOMPARE(Fixtures::runningBalanceErrors(m_path), QStringList());
}

void TestNewStockScreen::failedOpeningChangeWritesNothing_data()
{
    QTest::addColumn<bool>("lotForm");
    QTest::newRow("lot form") << true;
    QTest::newRow("opening editor") << false;
}

// When the posting engine refuses the opening, the lot form stops there: no
// opening is stored without the balance moves that go with it. The reason
// the engine hands back follows the notice.
void TestNewStockScreen::failedOpeningChangeWritesNothing()
{
    QFETCH(bool, lotForm);
    // The trigger aborts any write to the opening column, standing in for an engine refusal of the
    // opening.
    QVERIFY(DatabaseProbe::exec(m_path, "CREATE TRIGGER refuse_opening BEFORE UPDATE OF OPENING_STOCK ON ITEMS_STOCK "
                                        "BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
    const QString before = DatabaseProbe::dump(m_path);
    Screen *screen = nullptr;
    QLineEdit *opening = nullptr;
    if (lotForm) {
        NewStockScreen *form = openForm(1, m_soap.stock, true);
        // The lot form also gets a rate change, which must be held back along with the opening.
        typeInto(form->mrpField(), "61");
        screen = form;
        opening = form->openingField();
    } else {
        auto *editor = new ModifyStock(m_soap.stock, m_window.get());
        editor->show();
        screen = editor;
        opening = editor->openingField();
    }
    typeInto(opening, "14");
    press(screen, Qt::Key_S, Qt::ControlModifier);

    // The general notice comes first, followed by the reason text from the engine.
    QCOMPARE(toastTexts(), QStringList({"Modification Failed", "the year file refused a write"}));
    QCOMPARE(toastType("Modification Failed"), 1);
    QCOMPARE(DatabaseProbe::dump(m_path), before);
    QVERIFY(screen->isVisible());
    // The screen stays open with the user's entry intact so that it can be saved again.
    QCOMPARE(opening->text(), QString("14"));
}

void TestNewStockScreen::expiry()
{
    setSwitch(SettingKey::ENABLE_EXPIRY_DATE, Flag::TRUE_TEXT);
    // Fixes the clock, because the default expiry is counted from the current time.
    TestSupport::ClockPin pin(TestSupport::indiaTime(2024, 6, 10, 14, 30));
    NewStockScreen *form = openForm(0, ItemStockDelegate(), false);
    QVERIFY(form->expiryField());
    QSignalSpy added(form, &NewStockScreen::signalNewStockAdded);
    fillRates(form);
    form->barcodeField()->setFocus();
    // Return in the barcode field goes to the expiry field when expiry is switched on, and Return
    // there saves.
    press(form->barcodeField(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), form->expiryField());
    press(form->expiryField(), Qt::Key_Return);
    QCOMPARE(added.count(), 1);
    const qint64 id = added.at(0).at(0).value<ItemStockDelegate>().ID;
    // Left untouched, the expiry defaults to exactly ten years after the pinned time, 2024-06-10
    // 14:30 becoming 2034-06-10 14:30.
    QCOMPARE(QDateTime::fromMSecsSinceEpoch(lotRow(m_path, id).value(7).toLongLong()),
             TestSupport::indiaTime(2034, 6, 10, 14, 30));

    const ItemStockDelegate stored = DBProducts::instance()->itemStocks(m_soap.item.ID, QString(), true).last();
    form = openForm(2, stored, false);
    // Reopened in mode 2, the stored expiry is shown as day, month and year.
    QCOMPARE(form->expiryField()->text(), QString("10/06/2034"));
}

void TestNewStockScreen::escapeClosesWithoutSaving()
{
    const QString before = DatabaseProbe::dump(m_path);
    NewStockScreen *form = openForm(2, m_soap.stock, false);
    typeInto(form->mrpField(), "99");
    press(form, Qt::Key_Escape);
    QTRY_VERIFY(openScreens<NewStockScreen>().isEmpty());
    // Escape closes the form and discards the typed M.R.P. of 99 without any write.
    QCOMPARE(DatabaseProbe::dump(m_path), before);
}

void TestNewStockScreen::screenshots()
{
    // Switched on so that the pictures include the expiry field.
    setSwitch(SettingKey::ENABLE_EXPIRY_DATE, Flag::TRUE_TEXT);
    NewStockScreen *form = openForm(1, m_soap.stock, true);
    TestSupport::saveScreenshots(form, "modify_stock");
    QVERIFY(form->openingField()->isVisible());
    form->close();
    auto *editor = new ModifyStock(m_soap.stock, m_window.get());
    editor->show();
    TestSupport::saveScreenshots(editor, "modify_opening");
    QVERIFY(editor->isVisible());
}

VORNDAL_TEST_MAIN_WIDGETS(TestNewStockScreen)
#include "tst_newstockscreen.moc"
