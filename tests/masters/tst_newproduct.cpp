/*
 * Tests NewProduct in its new-item mode 0 and its modify mode 1, checking both the widgets and the
 * ITEMS and ITEMS_STOCK rows it writes. Before each test, init clears the settings and switches on
 * the HSN, minimum, maximum and expiry rows. It also opens a fresh company database seeded with
 * two companies, a category, a rack and two HSN rows that share code 1001 at 5% and 12% IGST, and
 * creates the host window. Helpers drive a field's picker through its "Select..." entry, Down and
 * Return, and read back an item and its first lot by SQL. The tests cover saving, Enter
 * navigation, input filters, duplicate and failure handling, unreadable lots, switched-off rows,
 * expiry defaults and the Escape question.
 */
#include "BaseTableView.h"
#include "CategoryMasterWindow.h"
#include "ComboBox.h"
#include "CompanyMasterWindow.h"
#include "Constants.h"
#include "DBHSN.h"
#include "DBMisc.h"
#include "DBProducts.h"
#include "DatabaseProbe.h"
#include "DateLineEdit.h"
#include "Fixtures.h"
#include "HeaderLabel.h"
#include "HsnSacSelect.h"
#include "Label.h"
#include "LineEdit.h"
#include "MasterTestSupport.h"
#include "NewProduct.h"
#include "ReadFailure.h"
#include "RackNumberMasterWindow.h"
#include "ScreenShots.h"
#include "SelectionComboBox.h"
#include "SettingsAccess.h"

#include <QAbstractItemView>
#include <QSignalSpy>
#include <QStandardItemModel>

using namespace MasterTestSupport;

namespace {

// Toast shown for an empty required field; a company left at NONE has its own message instead.
const QString MANDATORY = QStringLiteral("Please fill all the mandatory fields");

// Writes one switch under SettingKey::SETTINGS; tests flip the switches before opening a form.
void setSwitch(const QString &key, const QString &value)
{
    setSetting(key, value, SettingKey::SETTINGS);
}

qint64 addCode(const QString &code, const QString &igst, const QString &shortName)
{
    // CGST and SGST are each half the IGST: "12" gives "6" and "5" gives "2.5", because the 'g'
    // format drops a trailing .0.
    const QString half = QString::number(igst.toDouble() / 2, 'g', 6);
    DBHSN::instance()->insertHsnCode(code, shortName, half, half, igst, 1, "NOS", "0");
    // Returns the ID of the first row with this code and rate, which tells apart the 5% and 12%
    // rows of code 1001.
    return DBHSN::instance()->hsnCodesByCodeAndRate(code, igst).value(0).ID;
}

NewProduct *openForm(int mode, const ItemDelegate &item, QWidget *parent)
{
    // Mode 0 opens an empty form titled NEW PRODUCT; mode 1 loads the given item under MODIFY
    // PRODUCT.
    auto *form = new NewProduct(mode, item, parent);
    form->show();
    return form;
}

template<typename T>
T *onlyScreen()
{
    // Null unless exactly one such screen is open.
    const QList<T *> screens = openScreens<T>();
    return screens.size() == 1 ? screens.first() : nullptr;
}

// "Select..." chosen in the field's list opens the picker; the operator
// moves down to the row and takes it with Enter.
template<typename Picker>
bool pick(SelectionComboBox *field, int row)
{
    field->setCurrentIndex(1);
    Picker *picker = onlyScreen<Picker>();
    if (!picker)
        return false;
    // The row counts from the picker's first row. Company row 1 is O'Brien & Sons, HSN row 1 is
    // the 12% code and HSN row 0 is the 5% one.
    for (int i = 0; i < row; ++i)
        press(picker->tableView(), Qt::Key_Down);
    press(picker->tableView(), Qt::Key_Return);
    // True only when the picker has closed after Return, which is the sign that a row was taken.
    return openScreens<Picker>().isEmpty();
}

QVariantList itemRow(const QString &path, qint64 id)
{
    // Tests read this list by position: UNIT_ID at 2, HSN_ID at 4, SALE_RATE at 6, STATUS at 7,
    // and the quantities at 10 and 11. An unknown ID gives an empty list.
    return DatabaseProbe::rows(path, QString("SELECT ITEM_NAME, COMPANY_ID, UNIT_ID, MRP, HSN_ID, PURCHASE_RATE, "
                                             "SALE_RATE, STATUS, RACK_NO_ID, CATEGORY_ID, MINIMUM_QUANTITY, "
                                             "MAXIMUM_QUANTITY FROM ITEMS WHERE ID = %1")
                                         .arg(id))
        .value(0);
}

QVariantList lotRow(const QString &path, qint64 itemId)
{
    // Returns only the lot with the smallest ID; tests read BARCODE at 5 and EXPIRY_DATE at 7.
    return DatabaseProbe::rows(path, QString("SELECT MRP, PURCHASE_RATE, SALE_RATE, OPENING_STOCK, BALANCE_STOCK, "
                                             "BARCODE, BATCH_NO, EXPIRY_DATE FROM ITEMS_STOCK WHERE ITEM_ID = %1 "
                                             "ORDER BY ID LIMIT 1")
                                         .arg(itemId))
        .value(0);
}

int itemCount(const QString &path)
{
    return DatabaseProbe::value(path, "SELECT COUNT(*) FROM ITEMS").toInt();
}

// The item as the item list hands it to the form.
ItemDelegate listed(qint64 itemId)
{
    for (const ItemDelegate &item : DBProducts::instance()->items(QString(), QString(), QString())) {
        if (item.ID == itemId)
            return item;
    }
    // An ID not in the list yields a default-constructed ItemDelegate.
    return ItemDelegate();
}

void typeInto(QLineEdit *field, const QString &text)
{
    // Selecting first makes the typing replace what the field holds, which matters when a form
    // keeps or loads values.
    field->selectAll();
    QTest::keyClicks(field, text);
}

} // namespace

class TestNewProduct : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void newItemWithThePickedHsnRow();
    void enterWalksTheFieldsAndSavesAtTheEnd();
    void mandatoryFields_data();
    void mandatoryFields();
    void companyListOpensOnlyWhileNoneIsChosen_data();
    void companyListOpensOnlyWhileNoneIsChosen();
    void sameNameAndCompany();
    void barcodeOfAnotherLot_data();
    void barcodeOfAnotherLot();
    void failedLotInsertLeavesNothing();
    void unitChoice();
    void modifyLoadsAndKeepsThePickedHsn();
    void modifyWithAStoredUnitNoLongerShown();
    void lotsThatCannotBeReadAreNotTakenForNone_data();
    void lotsThatCannotBeReadAreNotTakenForNone();
    void switchedOffRows_data();
    void switchedOffRows();
    void typedNumbers();
    void expiry_data();
    void expiry();
    void escapeAsks_data();
    void escapeAsks();
    void screenshots();

private:
    // Fills every field of a new item but the ones a test changes.
    void fillNewItem(NewProduct *form, const QString &name = QStringLiteral("WHEAT FLOUR"));

    QString m_path;
    // Parent of every form opened; resetting it in cleanup deletes those forms along with it.
    std::unique_ptr<QWidget> m_window;
    // IDs of the two HSN rows for code 1001, the 5% one and the 12% one, set by init before each
    // test.
    qint64 m_fivePercent = 0;
    qint64 m_twelvePercent = 0;
};

void TestNewProduct::initTestCase()
{
    // The Indian English locale is set once for the whole run, before any form is built.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::India));
}

void TestNewProduct::init()
{
    // The settings are cleared and then the four optional rows switched on, so each test starts
    // with every row shown; switchedOffRows turns them off itself.
    TestSupport::clearSettings();
    for (const QString &key : {SettingKey::ENABLE_HSN, SettingKey::ENABLE_MINIMUM_QUANTITY,
                               SettingKey::ENABLE_MAXIMUM_QUANTITY, SettingKey::ENABLE_EXPIRY_DATE})
        setSwitch(key, Flag::TRUE_TEXT);
    m_path = Fixtures::openFreshCompanyDatabase();
    DBMisc::instance()->insertCompany("AASHIRVAAD");
    // This second company, whose name holds an apostrophe and an ampersand, is the one fillNewItem
    // picks.
    DBMisc::instance()->insertCompany("O'Brien & Sons");
    DBMisc::instance()->insertCategory("GROCERY");
    DBMisc::instance()->insertRack("R-12");
    m_fivePercent = addCode("1001", "5", "Wheat");
    m_twelvePercent = addCode("1001", "12", "Wheat flour");
    m_window = mainWindowStandIn();
}

void TestNewProduct::cleanup()
{
    // Queued message box answers are cancelled, so an answer one test left unused cannot answer a
    // later test's question.
    cancelMessageBoxAnswers();
    closeToasts();
    m_window.reset();
}

void TestNewProduct::fillNewItem(NewProduct *form, const QString &name)
{
    typeInto(form->nameField(), name);
    QVERIFY(pick<CompanyMasterWindow>(form->companyBox(), 1));
    // The HSN box is absent when its switch is off, so it is picked only when the form has one.
    if (form->hsnBox())
        QVERIFY(pick<HsnSacSelect>(form->hsnBox(), 1));
    typeInto(form->mrpField(), "50");
    typeInto(form->saleRateField(), "45.5");
    typeInto(form->purchaseRateField(), "40.25");
}

void TestNewProduct::newItemWithThePickedHsnRow()
{
    NewProduct *form = openForm(0, ItemDelegate(), m_window.get());
    QSignalSpy added(form, &NewProduct::signalProductAdded);
    QCOMPARE(form->headerLabel()->title(), QString("NEW PRODUCT"));
    // A new item has no status box. Before any HSN pick, the short name reads NONE and every tax
    // is 0%.
    QVERIFY(!form->statusBox());
    QCOMPARE(form->shortNameLine()->text(), QString("Short name: NONE"));
    QCOMPARE(form->taxLine()->text(), QString("SGST: 0%, CGST: 0%, IGST: 0%"));

    fillNewItem(form);
    QCOMPARE(form->companyBox()->currentText(), QString("O'Brien & Sons"));
    QCOMPARE(form->hsnBox()->currentText(), QString("1001"));
    // Picking the 12% row fills the short name and splits its tax into SGST 6% and CGST 6%.
    QCOMPARE(form->shortNameLine()->text(), QString("Short Name: Wheat flour"));
    QCOMPARE(form->taxLine()->text(), QString("SGST: 6%, CGST: 6%, IGST: 12%"));
    QVERIFY(pick<CategoryMasterWindow>(form->categoryBox(), 0));
    QVERIFY(pick<RackNumberMasterWindow>(form->rackBox(), 0));
    typeInto(form->barcodeField(), "8901234");
    typeInto(form->minimumField(), "5");
    typeInto(form->maximumField(), "50");
    press(form->nameField(), Qt::Key_S, Qt::ControlModifier);

    QCOMPARE(toastTexts(), QStringList({"New item saved"}));
    QCOMPARE(added.count(), 1);
    QCOMPARE(itemCount(m_path), 1);
    const qint64 id = DatabaseProbe::value(m_path, "SELECT MAX(ID) FROM ITEMS").toLongLong();
    DBMisc *misc = DBMisc::instance();
    // Worked values: sale rate "45.5" is stored as 45.50, PCS is used because it is the only unit
    // shown, STATUS is 1, and HSN_ID is the 12% row even though code 1001 also has a 5% row.
    QCOMPARE(itemRow(m_path, id),
             QVariantList({"WHEAT FLOUR", misc->companyIdByName("O'Brien & Sons"), misc->unitIdByName("PCS"), "50.00",
                           m_twelvePercent, "40.25", "45.50", 1, misc->rackIdByName("R-12"),
                           misc->categoryIdByName("GROCERY"), 5, 50}));
    const QVariantList lot = lotRow(m_path, id);
    // The first lot carries the three rates, zero opening and balance stock, the barcode and batch
    // 00001; its expiry is not checked here.
    QCOMPARE(lot.mid(0, 7), QVariantList({"50.00", "40.25", "45.50", "0", "0", "8901234", "00001"}));

    // Ready for the next item with the same choices.
    QVERIFY(form->isVisible());
    for (LineEdit *field : {form->nameField(), form->barcodeField(), form->mrpField(), form->saleRateField(),
                            form->purchaseRateField(), form->minimumField(), form->maximumField()})
        QCOMPARE(field->text(), QString());
    QCOMPARE(form->companyBox()->currentText(), QString("O'Brien & Sons"));
    QCOMPARE(form->hsnBox()->currentText(), QString("1001"));
    QCOMPARE(form->categoryBox()->currentText(), QString("GROCERY"));
    QCOMPARE(form->rackBox()->currentText(), QString("R-12"));

    closeToasts();
    // The second item types only the text fields and relies on the company, HSN, category and rack
    // choices kept from the first.
    typeInto(form->nameField(), "SEMOLINA");
    typeInto(form->mrpField(), "30");
    typeInto(form->saleRateField(), "28");
    typeInto(form->purchaseRateField(), "25");
    form->slotButtonClicked(0);
    QCOMPARE(toastTexts(), QStringList({"New item saved"}));
    QCOMPARE(itemCount(m_path), 2);
    // The next item also points at the 12% row, so the kept pick is the picked row and not the 5%
    // row inserted first.
    QCOMPARE(itemRow(m_path, id + 1).value(4).toLongLong(), m_twelvePercent);
}

void TestNewProduct::enterWalksTheFieldsAndSavesAtTheEnd()
{
    NewProduct *form = openForm(0, ItemDelegate(), m_window.get());
    // QTRY waits for the name field to receive the form's first focus.
    QTRY_COMPARE(form->focusWidget(), static_cast<QWidget *>(form->nameField()));
    fillNewItem(form);
    form->nameField()->setFocus();
    // Enter moves on field by field; the unit box, disabled, is passed over.
    const QList<QWidget *> order = {form->barcodeField(),     form->companyBox(), form->hsnBox(),
                                    form->mrpField(),         form->saleRateField(),
                                    form->purchaseRateField(), form->rackBox(),    form->minimumField(),
                                    form->maximumField(),     form->categoryBox(), form->expiryField()};
    // Each Enter goes to whatever has focus. A combo box reached this way may open its list, so
    // the list is hidden before the next Enter.
    for (QWidget *next : order) {
        press(form->focusWidget(), Qt::Key_Return);
        if (auto *box = qobject_cast<QComboBox *>(form->focusWidget()))
            box->hidePopup();
        QCOMPARE(form->focusWidget(), next);
    }
    // Nothing is saved during the walk; only Enter on the expiry field, the last one, saves.
    QCOMPARE(itemCount(m_path), 0);
    press(form->expiryField(), Qt::Key_Return);
    QCOMPARE(toastTexts(), QStringList({"New item saved"}));
    QCOMPARE(itemCount(m_path), 1);
}

void TestNewProduct::mandatoryFields_data()
{
    QTest::addColumn<int>("emptied");
    QTest::addColumn<QString>("message");
    QTest::newRow("name") << 0 << MANDATORY;
    QTest::newRow("M.R.P.") << 1 << MANDATORY;
    QTest::newRow("sale rate") << 2 << MANDATORY;
    QTest::newRow("purchase rate") << 3 << MANDATORY;
    // A company left at NONE gets its own message instead of the general one.
    QTest::newRow("company left at NONE") << 4 << "Company is required";
    QTest::newRow("HSN/SAC") << 5 << MANDATORY;
}

void TestNewProduct::mandatoryFields()
{
    QFETCH(int, emptied);
    QFETCH(QString, message);
    NewProduct *form = openForm(0, ItemDelegate(), m_window.get());
    fillNewItem(form);
    switch (emptied) {
    case 0: form->nameField()->clear(); break;
    case 1: form->mrpField()->clear(); break;
    case 2: form->saleRateField()->clear(); break;
    case 3: form->purchaseRateField()->clear(); break;
    // Cases 4 and 5 put a picker-backed box back to no choice; any value above 4 takes the HSN
    // branch.
    case 4: form->companyBox()->resetSelection(); break;
    default: form->hsnBox()->resetSelection(); break;
    }
    press(form->nameField(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(toastTexts(), QStringList({message}));
    QCOMPARE(toastType(message), 1);
    QCOMPARE(itemCount(m_path), 0);
    QVERIFY(form->isVisible());
    if (emptied == 4) {
        // The cursor waits in the field that is missing.
        QCOMPARE(form->focusWidget(), static_cast<QWidget *>(form->companyBox()));
        QCOMPARE(form->nameField()->text(), QString("WHEAT FLOUR"));
        TestSupport::saveScreenshots(form, "new_product_company_required");
    }
}

// Enter on Barcode moves on to Company; its list opens there only while no
// company is chosen.
void TestNewProduct::companyListOpensOnlyWhileNoneIsChosen_data()
{
    QTest::addColumn<bool>("chosen");
    QTest::newRow("company chosen") << true;
    QTest::newRow("company still NONE") << false;
}

void TestNewProduct::companyListOpensOnlyWhileNoneIsChosen()
{
    QFETCH(bool, chosen);
    NewProduct *form = openForm(0, ItemDelegate(), m_window.get());
    typeInto(form->nameField(), "WHEAT FLOUR");
    if (chosen)
        QVERIFY(pick<CompanyMasterWindow>(form->companyBox(), 1));
    // The list opens on a focus the window system delivers: the form is
    // the active window, as at the counter.
    QApplication::setActiveWindow(form);
    QVERIFY(QTest::qWaitForWindowActive(form));
    form->barcodeField()->setFocus();
    QTRY_VERIFY(form->barcodeField()->hasFocus());
    typeInto(form->barcodeField(), "8901234");
    press(form->barcodeField(), Qt::Key_Return);
    QCOMPARE(form->focusWidget(), static_cast<QWidget *>(form->companyBox()));
    if (chosen) {
        // A list that must not open: wait for the next field to be reached.
        QVERIFY(!form->companyBox()->view()->isVisible());
        // Enter on an already chosen company moves straight to HSN, without opening the list or
        // the company picker.
        press(form->companyBox(), Qt::Key_Return);
        QTRY_COMPARE(form->focusWidget(), static_cast<QWidget *>(form->hsnBox()));
        QVERIFY(!form->companyBox()->view()->isVisible());
        QCOMPARE(form->companyBox()->currentText(), QString("O'Brien & Sons"));
        QVERIFY(openScreens<CompanyMasterWindow>().isEmpty());
    } else {
        // QTRY is used because the list opens on the delivered focus event, not immediately.
        QTRY_VERIFY(form->companyBox()->view()->isVisible());
        form->companyBox()->hidePopup();
    }
}

void TestNewProduct::sameNameAndCompany()
{
    NewProduct *form = openForm(0, ItemDelegate(), m_window.get());
    fillNewItem(form, "ATTA");
    press(form->nameField(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(itemCount(m_path), 1);
    closeToasts();

    fillNewItem(form, "ATTA");
    press(form->nameField(), Qt::Key_S, Qt::ControlModifier);
    // A second ATTA with the same company is refused, and the typed name stays for correction.
    QCOMPARE(toastTexts(), QStringList({"Same item name and company combination already exists"}));
    QCOMPARE(itemCount(m_path), 1);
    QCOMPARE(form->nameField()->text(), QString("ATTA"));
    closeToasts();

    // Letter case counts, and so does the company.
    typeInto(form->nameField(), "Atta");
    press(form->nameField(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(toastTexts(), QStringList({"New item saved"}));
    closeToasts();
    fillNewItem(form, "ATTA");
    // Picking row 0 after fillNewItem swaps in the other company, so only the company differs from
    // the first ATTA.
    QVERIFY(pick<CompanyMasterWindow>(form->companyBox(), 0));
    press(form->nameField(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(toastTexts(), QStringList({"New item saved"}));
    // Three items now exist: ATTA, Atta, and ATTA under the other company.
    QCOMPARE(itemCount(m_path), 3);
}

void TestNewProduct::barcodeOfAnotherLot_data()
{
    QTest::addColumn<bool>("byEnter");
    QTest::newRow("Enter in the field") << true;
    QTest::newRow("left by Tab, saved with Ctrl+S") << false;
}

void TestNewProduct::barcodeOfAnotherLot()
{
    QFETCH(bool, byEnter);
    Fixtures::ItemFields soap;
    soap.barcode = "8901";
    // An existing item whose lot holds barcode 8901.
    Fixtures::makeItem(soap);
    NewProduct *form = openForm(0, ItemDelegate(), m_window.get());
    fillNewItem(form);
    form->barcodeField()->setFocus();
    typeInto(form->barcodeField(), "8901");
    // The clash is caught both on Enter in the barcode field and at a save after leaving it by
    // Tab; either way focus returns to the barcode field.
    if (byEnter) {
        press(form->barcodeField(), Qt::Key_Return);
    } else {
        press(form->barcodeField(), Qt::Key_Tab);
        QCOMPARE(form->focusWidget(), static_cast<QWidget *>(form->companyBox()));
        form->companyBox()->hidePopup(); // reached by Tab, its list opened
        press(form->companyBox(), Qt::Key_S, Qt::ControlModifier);
    }
    QCOMPARE(toastTexts(), QStringList({"Barcode already exists"}));
    QCOMPARE(form->focusWidget(), static_cast<QWidget *>(form->barcodeField()));
    QCOMPARE(itemCount(m_path), 1);

    // Part of another barcode is no clash.
    closeToasts();
    // A prefix of 8901 is accepted, so only a whole barcode match counts as a clash.
    typeInto(form->barcodeField(), "890");
    press(form->barcodeField(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(toastTexts(), QStringList({"New item saved"}));
    QCOMPARE(itemCount(m_path), 2);
}

void TestNewProduct::failedLotInsertLeavesNothing()
{
    // The trigger refuses every lot insert. Since no item row is kept either, an item and its lot
    // are stored together or not at all.
    QVERIFY(DatabaseProbe::exec(m_path, "CREATE TRIGGER refuse BEFORE INSERT ON ITEMS_STOCK BEGIN SELECT RAISE(ABORT, "
                                        "'refused'); END"));
    NewProduct *form = openForm(0, ItemDelegate(), m_window.get());
    QSignalSpy added(form, &NewProduct::signalProductAdded);
    fillNewItem(form);
    typeInto(form->barcodeField(), "777");
    press(form->nameField(), Qt::Key_S, Qt::ControlModifier);

    QCOMPARE(toastTexts(), QStringList({"Error: Item Not Saved"}));
    QCOMPARE(toastType("Error: Item Not Saved"), 1);
    QCOMPARE(itemCount(m_path), 0);
    QCOMPARE(DatabaseProbe::value(m_path, "SELECT COUNT(*) FROM ITEMS_STOCK").toInt(), 0);
    QCOMPARE(added.count(), 0);
    // The form stays with all the typed input, so the retry below needs no retyping.
    QVERIFY(form->isVisible());
    QCOMPARE(form->nameField()->text(), QString("WHEAT FLOUR"));
    QCOMPARE(form->barcodeField()->text(), QString("777"));
    QCOMPARE(form->mrpField()->text(), QString("50"));

    // The refusal gone, the same input saves.
    QVERIFY(DatabaseProbe::exec(m_path, "DROP TRIGGER refuse"));
    closeToasts();
    press(form->nameField(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(toastTexts(), QStringList({"New item saved"}));
    QCOMPARE(itemCount(m_path), 1);
}

void TestNewProduct::unitChoice()
{
    NewProduct *form = openForm(0, ItemDelegate(), m_window.get());
    // With only PCS shown, the unit box holds it alone and is disabled, which is why Enter
    // navigation passes over it.
    QVERIFY(!form->unitBox()->isEnabled());
    QCOMPARE(form->unitBox()->count(), 1);
    QCOMPARE(form->unitBox()->currentText(), QString("PCS"));
    form->close();

    // Making KG visible gives the box a disabled "Select Unit" entry plus two units, and that
    // placeholder is the current entry.
    QVERIFY(DBMisc::instance()->setUnitVisible("KG", true));
    form = openForm(0, ItemDelegate(), m_window.get());
    QVERIFY(form->unitBox()->isEnabled());
    QCOMPARE(form->unitBox()->currentText(), QString("Select Unit"));
    QCOMPARE(form->unitBox()->count(), 3);
    auto *model = qobject_cast<QStandardItemModel *>(form->unitBox()->model());
    QVERIFY(model && !model->item(0)->isEnabled());

    fillNewItem(form);
    press(form->nameField(), Qt::Key_S, Qt::ControlModifier);
    // Saving while "Select Unit" is current is refused with the general message.
    QCOMPARE(toastTexts(), QStringList({MANDATORY}));
    QCOMPARE(itemCount(m_path), 0);
    closeToasts();

    press(form->unitBox(), Qt::Key_Down);
    QCOMPARE(form->unitBox()->currentText(), QString("KG"));
    press(form->unitBox(), Qt::Key_Up); // "Select Unit" cannot be chosen again
    QCOMPARE(form->unitBox()->currentText(), QString("KG"));
    press(form->nameField(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(toastTexts(), QStringList({"New item saved"}));
    // The item saved here, read as ID 1, carries KG's unit ID.
    QCOMPARE(itemRow(m_path, 1).value(2).toLongLong(), DBMisc::instance()->unitIdByName("KG"));
}

void TestNewProduct::modifyLoadsAndKeepsThePickedHsn()
{
    Fixtures::ItemFields fields;
    fields.name = "WHEAT FLOUR";
    fields.hsnCode = "1001";
    fields.igst = "12";
    fields.barcode = "777";
    fields.openingStock = "12";
    const Fixtures::ItemFixture made = Fixtures::makeItem(fields);
    // The fixture resolves code 1001 at 12% to the 12% row.
    QCOMPARE(made.hsnId, m_twelvePercent);
    // Minimum and maximum are set directly by SQL, so the form must load them from the row.
    QVERIFY(DatabaseProbe::exec(m_path, QString("UPDATE ITEMS SET MINIMUM_QUANTITY = 3, MAXIMUM_QUANTITY = 30 WHERE "
                                                "ID = %1")
                                            .arg(made.item.ID)));
    NewProduct *form = openForm(1, listed(made.item.ID), m_window.get());
    // A QPointer is used because a successful modify deletes the form.
    QPointer<NewProduct> alive(form);
    QSignalSpy modified(form, &NewProduct::signalProductModified);

    QCOMPARE(form->headerLabel()->title(), QString("MODIFY PRODUCT"));
    QCOMPARE(form->nameField()->text(), QString("WHEAT FLOUR"));
    QCOMPARE(form->barcodeField()->text(), QString("777"));
    QCOMPARE(form->unitBox()->currentText(), QString("PCS"));
    // Company HUL, rack A1 and category TOILETRIES come from the fixture, since this test does not
    // set them.
    QCOMPARE(form->companyBox()->currentText(), QString("HUL"));
    QCOMPARE(form->hsnBox()->currentText(), QString("1001"));
    QCOMPARE(form->shortNameLine()->text(), QString("Short name: Wheat flour"));
    QCOMPARE(form->taxLine()->text(), QString("SGST: 6%, CGST: 6%, IGST: 12%"));
    QCOMPARE(form->statusBox()->currentText(), QString("ACTIVE"));
    QCOMPARE(form->mrpField()->text(), QString("50.00"));
    QCOMPARE(form->saleRateField()->text(), QString("45.00"));
    QCOMPARE(form->purchaseRateField()->text(), QString("40.00"));
    QCOMPARE(form->rackBox()->currentText(), QString("A1"));
    QCOMPARE(form->minimumField()->text(), QString("3"));
    QCOMPARE(form->maximumField()->text(), QString("30"));
    QCOMPARE(form->categoryBox()->currentText(), QString("TOILETRIES"));

    // Its own barcode is no clash; the stored HSN row stays although the
    // code's first row is another.
    typeInto(form->saleRateField(), "47");
    // Down on the status box moves ACTIVE to DISCONTINUED, which is stored as STATUS 0.
    press(form->statusBox(), Qt::Key_Down);
    QCOMPARE(form->statusBox()->currentText(), QString("DISCONTINUED"));
    press(form->nameField(), Qt::Key_S, Qt::ControlModifier);
    QTRY_VERIFY(alive.isNull());
    QCOMPARE(modified.count(), 1);
    const QVariantList item = itemRow(m_path, made.item.ID);
    QCOMPARE(item.value(4).toLongLong(), m_twelvePercent);
    QCOMPARE(item.value(6).toString(), QString("47.00"));
    QCOMPARE(item.value(7).toInt(), 0);
    // The lot keeps its opening and balance stock of 12 and its barcode; only the sale rate
    // changes, to 47.00.
    QCOMPARE(lotRow(m_path, made.item.ID).mid(0, 7),
             QVariantList({"50.00", "40.00", "47.00", "12", "12", "777", "00001"}));

    // A new pick replaces it; a cleared barcode is stored empty.
    form = openForm(1, listed(made.item.ID), m_window.get());
    QCOMPARE(form->statusBox()->currentText(), QString("DISCONTINUED"));
    // Picking row 0 switches to the 5% row, and the tax line follows with SGST 2.5% and CGST 2.5%.
    QVERIFY(pick<HsnSacSelect>(form->hsnBox(), 0));
    QCOMPARE(form->taxLine()->text(), QString("SGST: 2.5%, CGST: 2.5%, IGST: 5%"));
    form->barcodeField()->clear();
    press(form->nameField(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(itemRow(m_path, made.item.ID).value(4).toLongLong(), m_fivePercent);
    // An emptied barcode field stores an empty string, not the old 777.
    QCOMPARE(lotRow(m_path, made.item.ID).value(5).toString(), QString(""));
}

void TestNewProduct::modifyWithAStoredUnitNoLongerShown()
{
    Fixtures::ItemFields fields;
    fields.unit = "KG";
    // KG is stored on the item, but only PCS is shown because init leaves KG hidden.
    const Fixtures::ItemFixture made = Fixtures::makeItem(fields);
    NewProduct *form = openForm(1, listed(made.item.ID), m_window.get());
    QVERIFY(form->unitBox()->isEnabled());
    // The box is enabled and shows "Select Unit", and the save below is refused without touching
    // the stored unit.
    QCOMPARE(form->unitBox()->currentText(), QString("Select Unit"));
    press(form->nameField(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(toastTexts(), QStringList({MANDATORY}));
    QCOMPARE(itemRow(m_path, made.item.ID).value(2).toLongLong(), made.unitId);
    QVERIFY(form->isVisible());

    press(form->unitBox(), Qt::Key_Down);
    QCOMPARE(form->unitBox()->currentText(), QString("PCS"));
    press(form->nameField(), Qt::Key_S, Qt::ControlModifier);
    // After a valid unit is chosen, the successful modify closes the form.
    QTRY_VERIFY(openScreens<NewProduct>().isEmpty());
    QCOMPARE(itemRow(m_path, made.item.ID).value(2).toLongLong(), DBMisc::instance()->unitIdByName("PCS"));
}

void TestNewProduct::lotsThatCannotBeReadAreNotTakenForNone_data()
{
    QTest::addColumn<bool>("whileFilling");
    QTest::addColumn<QStringList>("breaking");
    QTest::addColumn<QStringList>("mending");

    // Renaming the table away makes both reads and writes of ITEMS_STOCK fail; back undoes it.
    const QStringList gone{"ALTER TABLE ITEMS_STOCK RENAME TO ITEMS_STOCK_GONE"};
    const QStringList back{"ALTER TABLE ITEMS_STOCK_GONE RENAME TO ITEMS_STOCK"};
    // A read that fails while writes still go through: the lots' table
    // behind a view that cannot be read and takes inserts.
    const QStringList unreadable{
        "ALTER TABLE ITEMS_STOCK RENAME TO LOTS_KEPT",
        "CREATE VIEW ITEMS_STOCK AS SELECT * FROM LOTS_KEPT WHERE abs(ID - ID - 9223372036854775807 - 1) >= 0",
        "CREATE TRIGGER lots_written INSTEAD OF INSERT ON ITEMS_STOCK BEGIN INSERT INTO LOTS_KEPT (ITEM_ID, MRP, "
        "OPENING_STOCK, BALANCE_STOCK, PURCHASE_RATE, SALE_RATE, BARCODE, BATCH_NO, PUR_TAX_TYPE, SALE_TAX_TYPE, "
        "EXPIRY_DATE) VALUES (NEW.ITEM_ID, NEW.MRP, NEW.OPENING_STOCK, NEW.BALANCE_STOCK, NEW.PURCHASE_RATE, "
        "NEW.SALE_RATE, NEW.BARCODE, NEW.BATCH_NO, NEW.PUR_TAX_TYPE, NEW.SALE_TAX_TYPE, NEW.EXPIRY_DATE); END"};
    // The first two rows break the lots after the form has loaded them. The third breaks them
    // before the form opens and mends them before the save.
    QTest::newRow("at the save, the lots unreadable but writable") << false << unreadable << QStringList();
    QTest::newRow("at the save, the lots gone") << false << gone << QStringList();
    QTest::newRow("when the form was filled") << true << gone << back;
}

// Changing an item reads its first lot twice: to fill the form and to
// update the lot. A read that fails there is not an item without a lot:
// no second lot is inserted, no barcode is overwritten with the empty one
// shown, nothing is written, and the form stays with what was typed.
void TestNewProduct::lotsThatCannotBeReadAreNotTakenForNone()
{
    QFETCH(bool, whileFilling);
    QFETCH(QStringList, breaking);
    QFETCH(QStringList, mending);
    Fixtures::ItemFields fields;
    fields.name = "WHEAT FLOUR";
    fields.barcode = "777";
    fields.openingStock = "12";
    const Fixtures::ItemFixture made = Fixtures::makeItem(fields);
    const ItemDelegate shown = listed(made.item.ID);
    // listed gives a default delegate for an unknown ID, so the ID check stops the form from
    // opening on an empty item.
    QCOMPARE(shown.ID, made.item.ID);
    // Runs the statements in order and stops at the first one that fails.
    const auto run = [this](const QStringList &statements) {
        for (const QString &statement : statements) {
            if (!DatabaseProbe::exec(m_path, statement))
                return false;
        }
        return true;
    };

    if (whileFilling)
        QVERIFY(run(breaking));
    NewProduct *form = openForm(1, shown, m_window.get());
    QSignalSpy modified(form, &NewProduct::signalProductModified);
    if (whileFilling) {
        // A read failure while filling shows ReadFailure's toast. Mending the table afterwards
        // does not make the form accept what it showed, since the save below must still refuse.
        QTRY_COMPARE(toastTexts(1), QStringList{ReadFailure::TOAST});
        QVERIFY(run(mending));
        closeToasts();
    } else {
        // Here the lot was read normally, as its barcode 777 shows, before the lots are broken.
        QCOMPARE(form->barcodeField()->text(), QString("777"));
        QVERIFY(run(breaking));
    }
    // A full dump taken before saving and compared afterwards proves that the refused save wrote
    // nothing.
    const QString before = DatabaseProbe::dump(m_path);
    typeInto(form->saleRateField(), "47");
    press(form->nameField(), Qt::Key_S, Qt::ControlModifier);

    QTRY_COMPARE(toastTexts(1), QStringList{ReadFailure::TOAST});
    QCOMPARE(DatabaseProbe::dump(m_path), before);
    QCOMPARE(modified.count(), 0);
    QVERIFY(form->isVisible());
    QCOMPARE(form->saleRateField()->text(), QString("47"));
}

void TestNewProduct::switchedOffRows_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("new item") << 0;
    QTest::newRow("changed item") << 1;
}

void TestNewProduct::switchedOffRows()
{
    QFETCH(int, mode);
    // The existing item gets quantities and an expiry on its lots, values that a changed item must
    // keep once their rows are switched off.
    const Fixtures::ItemFixture made = Fixtures::makeItem();
    QVERIFY(DatabaseProbe::exec(m_path, QString("UPDATE ITEMS SET MINIMUM_QUANTITY = 3, MAXIMUM_QUANTITY = 30 WHERE "
                                                "ID = %1")
                                            .arg(made.item.ID)));
    const qint64 expiry = TestSupport::indiaTime(2027, 3, 31).toMSecsSinceEpoch();
    QVERIFY(DatabaseProbe::exec(m_path, QString("UPDATE ITEMS_STOCK SET EXPIRY_DATE = %1").arg(expiry)));
    for (const QString &key : {SettingKey::ENABLE_HSN, SettingKey::ENABLE_MINIMUM_QUANTITY,
                               SettingKey::ENABLE_MAXIMUM_QUANTITY, SettingKey::ENABLE_EXPIRY_DATE})
        setSwitch(key, Flag::FALSE_TEXT);
    NewProduct *form = openForm(mode, mode == 1 ? listed(made.item.ID) : ItemDelegate(), m_window.get());
    // With the switches off, the form builds none of the HSN, short name, tax, minimum, maximum or
    // expiry widgets, so each accessor returns null.
    QVERIFY(!form->hsnBox() && !form->shortNameLine() && !form->taxLine());
    QVERIFY(!form->minimumField() && !form->maximumField() && !form->expiryField());
    if (mode == 0)
        fillNewItem(form, "SOAP BAR");
    press(form->nameField(), Qt::Key_S, Qt::ControlModifier);

    // A new item follows the fixture's item and takes the next ID.
    const qint64 id = mode == 1 ? made.item.ID : made.item.ID + 1;
    const QVariantList item = itemRow(m_path, id);
    // Worked values: a new item stores HSN_ID 1, quantities of 0 and an expiry of 0, while a
    // changed item keeps its HSN row, 3, 30 and the 2027 expiry.
    QCOMPARE(item.value(4).toLongLong(), mode == 1 ? made.hsnId : qint64(1));
    QCOMPARE(item.value(10).toInt(), mode == 1 ? 3 : 0);
    QCOMPARE(item.value(11).toInt(), mode == 1 ? 30 : 0);
    QCOMPARE(lotRow(m_path, id).value(7).toLongLong(), mode == 1 ? expiry : 0);
}

void TestNewProduct::typedNumbers()
{
    NewProduct *form = openForm(0, ItemDelegate(), m_window.get());
    // Quantities take digits only: "2.5" becomes "25" and "1,0" becomes "10".
    QTest::keyClicks(form->minimumField(), "2.5");
    QTest::keyClicks(form->maximumField(), "1,0");
    QCOMPARE(form->minimumField()->text(), QString("25"));
    QCOMPARE(form->maximumField()->text(), QString("10"));
    // Rates take one dot and two decimals: "12.5.0a" drops the second dot and the letter to give
    // "12.50", and "10.125" stops at "10.12".
    QTest::keyClicks(form->mrpField(), "12.5.0a");
    QCOMPARE(form->mrpField()->text(), QString("12.50"));
    QTest::keyClicks(form->saleRateField(), "10.125");
    QCOMPARE(form->saleRateField()->text(), QString("10.12"));
}

void TestNewProduct::expiry_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDateTime>("stored");
    // With the clock pinned at 15 August 2024 11:20:05, an empty field stores the same moment ten
    // years later.
    QTest::newRow("empty: ten years ahead") << "" << TestSupport::indiaTime(2034, 8, 15, 11, 20, 5);
    // A typed ddMMyyyy date keeps the pinned time of day.
    QTest::newRow("a date keeps the time of day") << "15062030" << TestSupport::indiaTime(2030, 6, 15, 11, 20, 5);
    // A day and month alone take the current year, 2024.
    QTest::newRow("day and month: this year") << "3112" << TestSupport::indiaTime(2024, 12, 31, 11, 20, 5);
}

void TestNewProduct::expiry()
{
    QFETCH(QString, typed);
    QFETCH(QDateTime, stored);
    TestSupport::ClockPin pin(TestSupport::indiaTime(2024, 8, 15, 11, 20, 5));
    NewProduct *form = openForm(0, ItemDelegate(), m_window.get());
    fillNewItem(form);
    QTest::keyClicks(form->expiryField(), typed);
    press(form->nameField(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(toastTexts(), QStringList({"New item saved"}));
    // After a save, the expiry field is cleared like the other text fields.
    QCOMPARE(form->expiryField()->text(), QString());
    QCOMPARE(lotRow(m_path, 1).value(7).toLongLong(), stored.toMSecsSinceEpoch());

    // The changed item shows its stored date.
    form->close();
    form = openForm(1, listed(1), m_window.get());
    // Modify mode shows the stored expiry as dd/MM/yyyy.
    QCOMPARE(form->expiryField()->text(), stored.toString("dd/MM/yyyy"));
}

void TestNewProduct::escapeAsks_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("question");
    // The question box titles, NEW ITEM and MODIFY ITEM, differ from the form headers NEW PRODUCT
    // and MODIFY PRODUCT.
    QTest::newRow("new") << 0 << "NEW ITEM" << "Are you sure you want to close item creation?";
    QTest::newRow("modify") << 1 << "MODIFY ITEM" << "Are you sure you want to close item modification?";
}

void TestNewProduct::escapeAsks()
{
    QFETCH(int, mode);
    QFETCH(QString, title);
    QFETCH(QString, question);
    const Fixtures::ItemFixture made = Fixtures::makeItem();
    QPointer<NewProduct> form = openForm(mode, mode == 1 ? listed(made.item.ID) : ItemDelegate(), m_window.get());
    typeInto(form->nameField(), "KEPT INPUT");

    // SeenBox records the title, text and buttons of the box that was shown.
    SeenBox seen;
    answerMessageBox(Qt::Key_Return, &seen); // "No" is the default
    press(form->nameField(), Qt::Key_Escape);
    QVERIFY(seen.shown);
    QCOMPARE(seen.title, title);
    QCOMPARE(seen.text, question);
    QCOMPARE(seen.buttons, QStringList({"Yes", "No"}));
    // Answering No keeps the form alive with its input.
    QVERIFY(form);
    QCOMPARE(form->nameField()->text(), QString("KEPT INPUT"));

    SeenBox yes;
    answerMessageBox(Qt::Key_Y, &yes);
    // The header's close button asks the same question; answering Y means Yes, and the form is
    // deleted.
    form->headerLabel()->slotCloseClicked();
    QVERIFY(yes.shown);
    QTRY_VERIFY(form.isNull());
    // Only the fixture's item exists, so closing the form saved nothing.
    QCOMPARE(itemCount(m_path), 1);
}

void TestNewProduct::screenshots()
{
    // KG is made visible so that the screenshot shows the unit box enabled.
    QVERIFY(DBMisc::instance()->setUnitVisible("KG", true));
    NewProduct *form = openForm(0, ItemDelegate(), m_window.get());
    fillNewItem(form);
    typeInto(form->barcodeField(), "8901234567890");
    TestSupport::saveScreenshots(form, "new_product");
    // With every switch on, the filled form must be at least 600 pixels tall.
    QVERIFY(form->height() >= 600);
    form->close();

    const Fixtures::ItemFixture made = Fixtures::makeItem();
    form = openForm(1, listed(made.item.ID), m_window.get());
    TestSupport::saveScreenshots(form, "modify_product");
    // Modify mode adds the status box, which new mode lacks.
    QVERIFY(form->statusBox());
}

VORNDAL_TEST_MAIN_WIDGETS(TestNewProduct)
#include "tst_newproduct.moc"
