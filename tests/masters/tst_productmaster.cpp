#include "BaseTableView.h"
#include "BatchScreen.h"
#include "BatchTableModel.h"
#include "CategoryMasterWindow.h"
#include "CompanyMasterWindow.h"
#include "CustomPrintManager.h"
#include "DBProducts.h"
#include "ItemOpenerNames.h"
#include "Label.h"
#include "LineEdit.h"
#include "ModifyStock.h"
#include "NewProduct.h"
#include "NewStockScreen.h"
#include "ProductMaster.h"
#include "ProductModel.h"
#include "ProductSelectionDelegate.h"
#include "ReadFailure.h"
#include "ScreenOpeners.h"
#include "ScreenShots.h"
#include "SearchWidget.h"
#include "StockTestSupport.h"

#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>

using namespace MasterTestSupport;
using namespace StockTestSupport;

// Stands in for the stock transactions of an item, which report a changed
// document by signalStockModified().
class StockTransactionsStandIn : public QWidget
{
    Q_OBJECT

signals:
    // Emitted by the test itself to stand for a document changed on the stock transactions screen,
    // which should make the list read its stock again.
    void signalStockModified();
};

// The item list and the item pickers in their five modes: what each lists
// and shows, the lot handed over by the sale-side picker, searches, filters,
// delete and duplicate, the guards for an item without a lot, and the keys
// that reach screens of other folders through the named openers.
class TestProductMaster : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void modes_data();
    void modes();
    void stockColumnAndCurrent_data();
    void stockColumnAndCurrent();
    void salePickerPicksALot_data();
    void salePickerPicksALot();
    void purchasePickerSelectsTheItem();
    void searchAndSelect_data();
    void searchAndSelect();
    void typingSearches();
    void typedKeysListWhatTheDatabaseLists_data();
    void typedKeysListWhatTheDatabaseLists();
    void filters();
    void cancelledFilterStillTakesTheFirstEsc();
    void detailsPanel();
    void deleteItem_data();
    void deleteItem();
    void deletingTheLastRowSelectsTheNewLast();
    void duplicateKeepsTheStoredMasters();
    void itemWithoutALot_data();
    void itemWithoutALot();
    void discontinuedItemsAreStruckOut();
    void keysForScreensOfOtherFolders_data();
    void keysForScreensOfOtherFolders();
    void printHandsTheRowsOver();
    void aStockListNotReadPrintsNothing_data();
    void aStockListNotReadPrintsNothing();
    void detailsOfLotsNotRead();
    void itemFormKeys();
    void newLotFromTheItemDetails();
    void openingChangedFromTheItemOpenings();
    void itemCellDelegate();
    void screenshots();

private:
    ProductMaster *openList(int mode);
    QStringList listedNames(ProductMaster *list) const;
    QString stockOf(ProductMaster *list, const QString &name) const;
    int rowOf(ProductMaster *list, const QString &name) const;
    QString detail(ProductMaster *list, const char *name) const;
    void select(ProductMaster *list, const QString &name);

    // Path of the year database from openYear, used by every DatabaseProbe query and by count.
    QString m_path;
    // Parent of every list and picker; deleting it also deletes the children still attached to it.
    std::unique_ptr<QWidget> m_window;
    Fixtures::ItemFixture m_soap;
    Fixtures::ItemFixture m_oil;
    Fixtures::ItemFixture m_rice;
    // SOAP's second lot, with no stock and its own purchase rate, made in init.
    ItemStockDelegate m_soapEmptyLot;
};

void TestProductMaster::initTestCase()
{
    // Set once, before any test, so the lists format under one fixed locale whatever the machine's
    // own locale is.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::India));
    // QSignalSpy can record signals carrying these types only once they are registered, and
    // value<T>() reads them back from the recorded arguments.
    qRegisterMetaType<ItemStockDelegate>();
    qRegisterMetaType<ItemDelegate>();
}

// SOAP (HUL, TOILETRIES): lot 00001 with 10 (barcode 111), lot 00002 empty.
// OIL (MARICO, GROCERY): one lot without stock. RICE (HUL, GROCERY):
// discontinued, one lot with 4.
void TestProductMaster::init()
{
    // Clears the switches a previous test turned on (negative stock, lot list, expiry), so only
    // what a test sets itself applies.
    TestSupport::clearSettings();
    // MASTER.DB too: the stock list prints under the business profile.
    m_path = MasterTestSupport::openYear();
    Fixtures::ItemFields soap;
    soap.barcode = "111";
    m_soap = Fixtures::makeItem(soap);
    // The second lot starts as a copy of SOAP's first lot and then changes batch, barcode, stock
    // and rate.
    ItemStockDelegate lot = m_soap.stock;
    lot.BATCH_NO = "00002";
    lot.BARCODE.clear();
    lot.OPENING_STOCK = "0";
    lot.BALANCE_STOCK = "0";
    // At 38 this lot's worth differs from the first lot's 40, which is how detailsPanel tells the
    // lots apart in its worth.
    lot.PURCHASE_RATE = "38.00";
    m_soapEmptyLot = Fixtures::makeStockLot(lot);
    Fixtures::ItemFields oil;
    oil.name = "OIL";
    oil.company = "MARICO";
    oil.category = "GROCERY";
    // With no stock the lot keeps OIL out of the sale picker unless negative stock is on.
    oil.openingStock = "0";
    oil.mrp = "120.00";
    oil.purchaseRate = "100.00";
    oil.saleRate = "110.00";
    m_oil = Fixtures::makeItem(oil);
    Fixtures::ItemFields rice;
    rice.name = "RICE";
    rice.category = "GROCERY";
    rice.openingStock = "4";
    // Discontinued: struck out in the lists and left out of both pickers.
    rice.active = false;
    m_rice = Fixtures::makeItem(rice);
    m_window = mainWindowStandIn();
}

void TestProductMaster::cleanup()
{
    // Order: answers and pending quantities are cleared before the window is reset, so nothing
    // left over applies to the next test.
    cancelMessageBoxAnswers();
    Transaction::instance()->clearPendingSaleQuantities();
    Transaction::instance()->clearPendingPurchaseQuantities();
    // A test that registered an opener would otherwise leave its lambda, holding references to its
    // locals, for the next test.
    ScreenOpeners::unregisterOpener(OpenerName::STOCK_TRANSACTIONS);
    closeToasts();
    m_window.reset();
}

ProductMaster *TestProductMaster::openList(int mode)
{
    auto *list = new ProductMaster(mode, m_window.get());
    list->show();
    // Lets the events queued by show run before the test reads rows, the current index or the
    // detail labels.
    QApplication::processEvents();
    return list;
}

QStringList TestProductMaster::listedNames(ProductMaster *list) const
{
    QStringList names;
    // Reads only the rows the model has now, so after a search or filter it gives the narrowed
    // list in its shown order.
    for (int row = 0; row < list->model()->rowCount(); ++row)
        names << list->model()->index(row, ProductModel::NAME).data().toString();
    return names;
}

int TestProductMaster::rowOf(ProductMaster *list, const QString &name) const
{
    // Gives -1 when the name is not listed; select checks for that before using the row.
    return listedNames(list).indexOf(name);
}

QString TestProductMaster::stockOf(ProductMaster *list, const QString &name) const
{
    return list->model()->index(rowOf(list, name), ProductModel::STOCK).data().toString();
}

QString TestProductMaster::detail(ProductMaster *list, const char *name) const
{
    auto *label = list->findChild<Label *>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("<none>");
}

void TestProductMaster::select(ProductMaster *list, const QString &name)
{
    const int row = rowOf(list, name);
    // On failure QVERIFY2 returns from this helper only, naming the item; the test is already
    // marked failed and carries on.
    QVERIFY2(row >= 0, qPrintable(name));
    // Column 0 is enough: the detail panel follows the current row whatever its column.
    list->tableView()->setCurrentIndex(list->model()->index(row, 0));
}

void TestProductMaster::modes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("negativeStock");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("footerCount");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<int>>("shownColumns");
    QTest::addColumn<bool>("deletedOnClose");
    // Rows give the mode as a number; the row name says which screen that number opens.
    const QStringList all = {"SOAP", "OIL", "RICE"};
    const QList<int> everyColumn = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    QTest::newRow("item details") << 0 << "" << "ITEM DETAILS" << 6 << all << QList<int>{0, 1, 2, 3, 4, 5, 6, 7}
                                  << true;
    QTest::newRow("item opening") << 1 << "" << "ITEM OPENING" << 6 << all << QList<int>{0, 1, 2, 3, 4, 5, 6, 8}
                                  << true;
    // The sale picker lists only items with stock to sell: OIL's lot holds 0 and RICE is
    // discontinued. With negative stock on, OIL comes in too, but RICE still does not.
    QTest::newRow("sale picker") << 2 << "" << "SELECT ITEM" << 8 << QStringList{"SOAP"}
                                 << QList<int>{0, 2, 4, 5, 6, 7} << false;
    QTest::newRow("sale picker, negative stock") << 2 << "TRUE" << "SELECT ITEM" << 8 << QStringList{"SOAP", "OIL"}
                                                 << QList<int>{0, 2, 4, 5, 6, 7} << false;
    // The purchase picker below shows every column and leaves out only the discontinued RICE.
    QTest::newRow("current stocks") << 3 << "" << "STOCK TRANSACTIONS" << 7 << all << QList<int>{0, 2, 7} << true;
    QTest::newRow("purchase picker") << 4 << "" << "SELECT ITEM" << 8 << QStringList{"SOAP", "OIL"} << everyColumn
                                     << false;
}

void TestProductMaster::modes()
{
    QFETCH(int, mode);
    QFETCH(QString, negativeStock);
    QFETCH(QString, title);
    QFETCH(int, footerCount);
    QFETCH(QStringList, names);
    QFETCH(QList<int>, shownColumns);
    QFETCH(bool, deletedOnClose);
    // An empty value leaves the switch as init cleared it.
    if (!negativeStock.isEmpty())
        setSwitch(SettingKey::ENABLE_NEGATIVE_STOCK, negativeStock);
    ProductMaster *list = openList(mode);
    QCOMPARE(StockTestSupport::title(list), title);
    QCOMPARE(footerTexts(list).size(), footerCount);
    QCOMPARE(listedNames(list), names);
    QList<int> shown;
    for (int column = 0; column < ProductModel::COLUMN_COUNT; ++column) {
        if (!list->tableView()->isColumnHidden(column))
            shown << column;
    }
    QCOMPARE(shown, shownColumns);
    QCOMPARE(list->testAttribute(Qt::WA_DeleteOnClose), deletedOnClose);
    // Every mode opens with the first row current.
    QCOMPARE(list->tableView()->currentIndex().row(), 0);
    // The list takes the window it opens over, less a thousandth of its width.
    QCOMPARE(list->size(), QSize(1364, 768));
    // QPointer turns null when the widget is deleted, which tells a deleted list from one only
    // hidden.
    QPointer<ProductMaster> guard(list);
    press(list->tableView(), Qt::Key_Escape);
    // Lists with WA_DeleteOnClose are destroyed some time after Esc, so the check waits; the
    // pickers only hide and stay alive for the screen that opened them.
    if (deletedOnClose) {
        QTRY_VERIFY(guard.isNull());
    } else {
        QVERIFY(!list->isVisible());
        QVERIFY(TestSupport::runTimersStartedBefore());
        QVERIFY(!guard.isNull());
    }
}

void TestProductMaster::stockColumnAndCurrent_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("pendingSale");
    QTest::addColumn<QString>("stock");
    QTest::addColumn<QString>("current");
    // SOAP's first lot holds 10 and 3 are pending. The sale picker shows 10 - 3 = 7 for pending
    // sales and ignores pending purchases; the purchase picker shows 10 + 3 = 13 for pending
    // purchases and ignores pending sales.
    QTest::newRow("sale picker, pending sale") << 2 << true << "7" << "7";
    QTest::newRow("sale picker, pending purchase") << 2 << false << "10" << "10";
    QTest::newRow("purchase picker, pending purchase") << 4 << false << "13" << "13";
    QTest::newRow("purchase picker, pending sale") << 4 << true << "10" << "10";
    // In the item details the STOCK column adds pending purchases (13) but leaves out pending
    // sales (10), while the current-stock label takes pending sales off (7) and ignores purchases
    // (10).
    QTest::newRow("item details, pending purchase") << 0 << false << "13" << "10";
    QTest::newRow("item details, pending sale") << 0 << true << "10" << "7";
    QTest::newRow("current stocks, pending sale") << 3 << true << "10" << "7";
}

// SOAP: 10 in its first lot; open documents hold 3 of it.
void TestProductMaster::stockColumnAndCurrent()
{
    QFETCH(int, mode);
    QFETCH(bool, pendingSale);
    QFETCH(QString, stock);
    QFETCH(QString, current);
    // Negative stock on keeps OIL listed in the sale picker, so the final compare finds its row.
    setSwitch(SettingKey::ENABLE_NEGATIVE_STOCK, Flag::TRUE_TEXT);
    Transaction *t = Transaction::instance();
    for (qint64 itemId : {m_soap.item.ID, m_oil.item.ID}) {
        // Each item's pending 3 goes on its first lot, as a document line would hold it.
        const qint64 lotId = itemId == m_soap.item.ID ? m_soap.stock.ID : m_oil.stock.ID;
        if (pendingSale)
            t->setPendingSaleQuantity(itemId, lotId, 3);
        else
            t->setPendingPurchaseQuantity(itemId, lotId, 3);
    }
    ProductMaster *list = openList(mode);
    QCOMPARE(stockOf(list, "SOAP"), stock);
    QCOMPARE(detail(list, "currentValue"), current);
    // A stored balance of 0 shows 0 whatever the open documents hold.
    QCOMPARE(stockOf(list, "OIL"), QString("0"));
}

void TestProductMaster::salePickerPicksALot_data()
{
    QTest::addColumn<QString>("batchScreen");
    QTest::addColumn<bool>("firstLotEmpty");
    QTest::addColumn<bool>("lotListOpens");
    QTest::addColumn<QString>("batch");
    // Default setting: the lot list opens and only the lot with stock is offered.
    QTest::newRow("two lots, one in stock") << "" << false << true << "00001";
    QTest::newRow("lot list on") << "TRUE" << false << true << "00001";
    QTest::newRow("lot list off") << "FALSE" << false << false << "00001";
    // With the lot list off the first lot goes, wherever the stock is.
    QTest::newRow("lot list off, first lot empty") << "FALSE" << true << false << "00001";
}

void TestProductMaster::salePickerPicksALot()
{
    QFETCH(QString, batchScreen);
    QFETCH(bool, firstLotEmpty);
    QFETCH(bool, lotListOpens);
    QFETCH(QString, batch);
    if (!batchScreen.isEmpty())
        setSwitch(SettingKey::ENABLE_BATCH_SCREEN, batchScreen);
    // Moves the stock from the first lot to the second: first 0, second 6.
    if (firstLotEmpty) {
        QVERIFY(DatabaseProbe::exec(m_path, QString("UPDATE ITEMS_STOCK SET BALANCE_STOCK = '0' WHERE ID = %1;")
                                                .arg(m_soap.stock.ID)));
        QVERIFY(DatabaseProbe::exec(m_path, QString("UPDATE ITEMS_STOCK SET BALANCE_STOCK = '6' WHERE ID = %1;")
                                                .arg(m_soapEmptyLot.ID)));
    }
    ProductMaster *picker = openList(ProductMaster::SalePicker);
    QSignalSpy picked(picker, &ProductMaster::signalItemStockSelected);
    select(picker, "SOAP");
    press(picker->tableView(), Qt::Key_Return);
    if (lotListOpens) {
        BatchScreen *lots = onlyScreen<BatchScreen>();
        QVERIFY(lots);
        QCOMPARE(lots->mode(), int(BatchScreen::SalePickerMode));
        // One row: the empty lot 00002 is not offered, and the opening column is hidden in this
        // mode.
        QCOMPARE(lots->model()->rowCount(), 1);
        QVERIFY(lots->tableView()->isColumnHidden(BatchTableModel::OPENING));
        // While the lot list is open, no lot has been handed over yet.
        QCOMPARE(picked.count(), 0);
        // Leaving the lot list with Esc still picks its highlighted lot.
        press(lots->tableView(), Qt::Key_Escape);
    }
    QCOMPARE(picked.count(), 1);
    // The lot is the first argument of the first emission.
    const ItemStockDelegate lot = picked.at(0).at(0).value<ItemStockDelegate>();
    QCOMPARE(lot.ITEM_ID, m_soap.item.ID);
    QCOMPARE(lot.BATCH_NO, batch);
    QTRY_VERIFY(!picker->isVisible());
    QTRY_VERIFY(openScreens<BatchScreen>().isEmpty());

    // Kept by its entry screen: shown again for the next line.
    picker->searchAndSelect(QString(), m_soap.item.ID);
    picker->show();
    QVERIFY(picker->isVisible());
    // The item handed to searchAndSelect is current again when the picker is shown.
    QCOMPARE(picker->tableView()->currentIndex().row(), rowOf(picker, "SOAP"));
}

void TestProductMaster::purchasePickerSelectsTheItem()
{
    // Unlike the sale picker, the purchase picker hands over the item, not a lot, and opens no lot
    // list.
    ProductMaster *picker = openList(ProductMaster::PurchasePicker);
    QSignalSpy picked(picker, &ProductMaster::signalItemSelected);
    select(picker, "OIL");
    // Clicking the footer's Enter label does what the Return key does.
    QVERIFY(clickFooter(picker, "ENTER -> Select"));
    QCOMPARE(picked.count(), 1);
    const ItemDelegate item = picked.at(0).at(0).value<ItemDelegate>();
    QCOMPARE(item.ID, m_oil.item.ID);
    QCOMPARE(item.COMPANY_NAME, QString("MARICO"));
    QTRY_VERIFY(!picker->isVisible());
    QVERIFY(openScreens<BatchScreen>().isEmpty());
}

void TestProductMaster::searchAndSelect_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("row");
    // "o" is in both SOAP and OIL, so OIL is selected on row 1. "soa" leaves OIL out, and the
    // first row is taken instead.
    QTest::newRow("key and listed item") << "o" << "OIL" << QStringList{"SOAP", "OIL"} << 1;
    QTest::newRow("item not listed") << "soa" << "OIL" << QStringList{"SOAP"} << 0;
    // "mar" matches OIL through its company, MARICO; "340" matches through the HSN code.
    QTest::newRow("company matches") << "mar" << "OIL" << QStringList{"OIL"} << 0;
    QTest::newRow("HSN code matches") << "340" << "OIL" << QStringList{"SOAP", "OIL"} << 1;
    // No key: every item the purchase picker lists, which is SOAP and OIL, without RICE.
    QTest::newRow("no key") << "" << "OIL" << QStringList{"SOAP", "OIL"} << 1;
}

void TestProductMaster::searchAndSelect()
{
    QFETCH(QString, key);
    QFETCH(QString, item);
    QFETCH(QStringList, names);
    QFETCH(int, row);
    ProductMaster *picker = new ProductMaster(ProductMaster::PurchasePicker, m_window.get());
    // Before the picker is shown, "xyz" matches nothing and empties the model; the next call then
    // sets its own key instead of adding to this one.
    picker->searchAndSelect("xyz", 0);
    QCOMPARE(picker->model()->rowCount(), 0);
    picker->searchAndSelect(key, item == "OIL" ? m_oil.item.ID : m_soap.item.ID);
    picker->show();
    QCOMPARE(listedNames(picker), names);
    QCOMPARE(picker->tableView()->currentIndex().row(), row);
    QCOMPARE(picker->searchWidget()->searchKey(), key);
    QCOMPARE(picker->tableView()->searchKey(), key);
    // The table's search is active only while there is a key.
    QCOMPARE(picker->tableView()->isSearchActive(), !key.isEmpty());
    QCOMPARE(detail(picker, "itemValue"), names.value(row));
    // Typing goes on from the key handed over.
    QTest::keyClicks(picker->tableView(), "z");
    QCOMPARE(picker->model()->searchKey(), key + "z");
}

void TestProductMaster::typingSearches()
{
    ProductMaster *list = openList(ProductMaster::ItemDetails);
    // "ice" is only in RICE, so one row is left and it becomes the current one.
    QTest::keyClicks(list->tableView(), "ice");
    QCOMPARE(listedNames(list), QStringList{"RICE"});
    QCOMPARE(list->searchWidget()->searchKey(), QString("ice"));
    QCOMPARE(detail(list, "itemValue"), QString("RICE"));
    // "ic" is also in OIL's company, MARICO.
    press(list->tableView(), Qt::Key_Backspace);
    QCOMPARE(listedNames(list), (QStringList{"OIL", "RICE"}));
    QCOMPARE(detail(list, "itemValue"), QString("OIL"));
    // Two more Backspaces take the key from "ic" through "i" to empty: all three rows come back,
    // the search ends, and the list stays open.
    press(list->tableView(), Qt::Key_Backspace);
    press(list->tableView(), Qt::Key_Backspace);
    QCOMPARE(listedNames(list).size(), 3);
    QVERIFY(!list->tableView()->isSearchActive());
    QVERIFY(list->isVisible());
}

void TestProductMaster::typedKeysListWhatTheDatabaseLists_data()
{
    QTest::addColumn<QString>("key");
    QTest::newRow("lower case") << "soap";
    QTest::newRow("upper case") << "OIL";
    QTest::newRow("mixed case, company") << "mArIc";
    QTest::newRow("HSN code") << "3401";
    QTest::newRow("miss") << "soapq";
    QTest::newRow("LIKE's any-string sign") << "%";
    QTest::newRow("LIKE's any-character sign") << "s_a";
    // Non-ASCII letters in both cases check that case folding matches between the narrowing of
    // rows and the database.
    QTest::newRow("letters outside ASCII") << "sá";
    QTest::newRow("letter outside ASCII, other case") << "SÁ";
}

// Keys typed into the list narrow the rows already read; the rows must be
// exactly those the database gives for the key.
void TestProductMaster::typedKeysListWhatTheDatabaseLists()
{
    QFETCH(QString, key);
    // Two extra items whose names differ only in the case of non-ASCII letters. With them there
    // are five items in all.
    Fixtures::ItemFields foreign;
    foreign.name = "sábão";
    Fixtures::makeItem(foreign);
    foreign.name = "SÁBÃO EXTRA";
    Fixtures::makeItem(foreign);
    ProductModel typed;
    typed.reload();
    // Feeds the key one character at a time, as typing does, each call working from the rows the
    // previous one left.
    for (int length = 1; length <= key.size(); ++length)
        typed.search(key.left(length));
    ProductModel read;
    // The second model reads the full key from the database in one read, as the reference for
    // names and totals.
    read.setSearchKey(key);
    read.reload();
    QStringList typedNames;
    QStringList readNames;
    for (int row = 0; row < read.rowCount(); ++row)
        readNames << read.itemAt(row).ITEM_NAME;
    for (int row = 0; row < typed.rowCount(); ++row)
        typedNames << typed.itemAt(row).ITEM_NAME;
    QCOMPARE(typedNames, readNames);
    QCOMPARE(typed.totalStock(), read.totalStock());
    QCOMPARE(typed.totalStockValue(), read.totalStockValue());
    // Going back below the key the rows were read with reads them again.
    typed.search(QString());
    // Five: the three items of init and the two added here.
    QCOMPARE(typed.rowCount(), 5);
}

void TestProductMaster::filters()
{
    ProductMaster *list = openList(ProductMaster::CurrentStocks);
    // F8 opens the company list, and picking HUL filters the list to HUL's items, SOAP and RICE.
    press(list->tableView(), Qt::Key_F8);
    CompanyMasterWindow *companies = onlyScreen<CompanyMasterWindow>();
    QVERIFY(companies);
    QTest::keyClicks(companies->tableView(), "HUL");
    press(companies->tableView(), Qt::Key_Return);
    QTRY_VERIFY(openScreens<CompanyMasterWindow>().isEmpty());
    QCOMPARE(list->searchWidget()->message(), QString("COMPANY FILTER ACTIVE"));
    QCOMPARE(listedNames(list), (QStringList{"SOAP", "RICE"}));

    // One filter at a time: the category's items of every company.
    clickFooter(list, "F9 -> Category Filter");
    CategoryMasterWindow *categories = onlyScreen<CategoryMasterWindow>();
    QVERIFY(categories);
    QTest::keyClicks(categories->tableView(), "GROCERY");
    press(categories->tableView(), Qt::Key_Return);
    QTRY_VERIFY(openScreens<CategoryMasterWindow>().isEmpty());
    QCOMPARE(list->searchWidget()->message(), QString("CATEGORY FILTER ACTIVE"));
    QCOMPARE(listedNames(list), (QStringList{"OIL", "RICE"}));

    // The first Esc clears the filter and its message and shows all three items again. Only the
    // second Esc closes the list.
    press(list->tableView(), Qt::Key_Escape);
    QVERIFY(list->isVisible());
    QCOMPARE(list->searchWidget()->message(), QString());
    QCOMPARE(listedNames(list).size(), 3);
    press(list->tableView(), Qt::Key_Escape);
    // Current stocks deletes itself on close, so no ProductMaster is left open.
    QTRY_VERIFY(openScreens<ProductMaster>().isEmpty());
}

void TestProductMaster::cancelledFilterStillTakesTheFirstEsc()
{
    ProductMaster *list = openList(ProductMaster::ItemDetails);
    press(list->tableView(), Qt::Key_F8);
    CompanyMasterWindow *companies = onlyScreen<CompanyMasterWindow>();
    QVERIFY(companies);
    // The company list is left with Esc and nothing picked. The list's first Esc is still taken
    // and does not close it; only the second does.
    press(companies->tableView(), Qt::Key_Escape);
    QTRY_VERIFY(openScreens<CompanyMasterWindow>().isEmpty());
    press(list->tableView(), Qt::Key_Escape);
    QVERIFY(list->isVisible());
    press(list->tableView(), Qt::Key_Escape);
    QTRY_VERIFY(openScreens<ProductMaster>().isEmpty());
}

void TestProductMaster::detailsPanel()
{
    setSwitch(SettingKey::ENABLE_EXPIRY_DATE, Flag::TRUE_TEXT);
    // The expiry is stored as milliseconds at India time and shown as 31/03/2026.
    QVERIFY(DatabaseProbe::exec(m_path, QString("UPDATE ITEMS_STOCK SET EXPIRY_DATE = %1 WHERE ID = %2")
                                            .arg(TestSupport::indiaTime(2026, 3, 31).toMSecsSinceEpoch())
                                            .arg(m_soap.stock.ID)));
    // SOAP's second lot goes to -2, so SOAP's current stock is 10 - 2 = 8.
    QVERIFY(DatabaseProbe::exec(m_path, QString("UPDATE ITEMS_STOCK SET BALANCE_STOCK = '-2' WHERE ID = %1")
                                            .arg(m_soapEmptyLot.ID)));
    ProductMaster *list = openList(ProductMaster::ItemDetails);
    // Worth, traced: opening 10 × 40 = 400.00; current 10 × 40 + (-2) × 38 = 324.00. The totals
    // cover every item: stock 8 + 0 + 4 = 12, worth 324 + 0 + 4 × 40 = 484.00.
    const QList<QPair<const char *, QString>> soap = {
        {"itemValue", "SOAP"},        {"companyValue", "HUL"},     {"categoryValue", "TOILETRIES"},
        {"hsnValue", "3401"},         {"unitValue", "PCS"},        {"barcodeValue", "111"},
        {"batchValue", "00001"},      {"rackValue", "A1"},         {"mrpValue", "50.00"},
        {"purRateValue", "40.00"},    {"saleRateValue", "45.00"},  {"expiryValue", "31/03/2026"},
        {"statusValue", "ACTIVE"},    {"openingValue", "10"},      {"openingWorth", "400.00"},
        {"currentValue", "8"},        {"currentWorth", "324.00"},  {"totalStockValue", "12"},
        {"totalWorth", "484.00"}};
    for (const auto &expected : soap)
        QCOMPARE(detail(list, expected.first), expected.second);
    // Rows are SOAP, OIL, RICE, so two Downs reach RICE.
    press(list->tableView(), Qt::Key_Down);
    press(list->tableView(), Qt::Key_Down);
    QCOMPARE(detail(list, "itemValue"), QString("RICE"));
    QCOMPARE(detail(list, "statusValue"), QString("DISCONTINUED"));
    // RICE's lot has no expiry stored, so its label is blank.
    QCOMPARE(detail(list, "expiryValue"), QString());
    // The totals do not follow the highlighted row and stay at 12.
    QCOMPARE(detail(list, "totalStockValue"), QString("12"));
    // A key that matches nothing empties the list, and every label of the panel is blank.
    QTest::keyClicks(list->tableView(), "nothing");
    QCOMPARE(list->model()->rowCount(), 0);
    QCOMPARE(detail(list, "itemValue"), QString());
    QCOMPARE(detail(list, "totalWorth"), QString());
}

void TestProductMaster::deleteItem_data()
{
    // Each case sets up the item's stock rows differently before Delete.
    QTest::addColumn<QString>("stock"); // the item's stock rows: "sold", "unreadable" or "none"
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("deleted");
    // The answer key closes the box. A refusal offers only OK.
    QTest::newRow("used by a sale") << "sold" << int(Qt::Key_O) << false;
    // A check that cannot be read refuses, never reads as unused.
    QTest::newRow("check fails") << "unreadable" << int(Qt::Key_O) << false;
    QTest::newRow("confirmed") << "none" << int(Qt::Key_Y) << true;
    QTest::newRow("declined") << "none" << int(Qt::Key_N) << false;
}

void TestProductMaster::deleteItem()
{
    QFETCH(QString, stock);
    QFETCH(int, answer);
    QFETCH(bool, deleted);
    // A sale leaves a stock transaction for SOAP, so SOAP counts as used.
    if (stock == "sold")
        QVERIFY(sell(m_soap, m_soap.stock.ID, 1, TestSupport::indiaTime(2024, 5, 1).toMSecsSinceEpoch()));
    if (stock == "unreadable")
        QVERIFY(DatabaseProbe::exec(m_path, "ALTER TABLE STOCK_TRANSACTIONS RENAME TO STOCK_TRANSACTIONS_GONE"));
    ProductMaster *list = openList(ProductMaster::ItemDetails);
    SeenBox seen;
    // The next message box is answered with this key, and its title, text and buttons are recorded
    // in seen.
    answerMessageBox(answer, &seen);
    press(list->tableView(), Qt::Key_Delete);
    QVERIFY(seen.shown);
    QCOMPARE(seen.title, QString("DELETE ITEM"));
    if (stock == "sold") {
        QCOMPARE(seen.text, QString("Item \"SOAP\" cannot be deleted. It is already part of system transactions.\n"
                                    "THE ITEM CAN BE DISABLED IF YOU DON'T WANT IT TO BE PART OF SALE AND PURCHASE."));
        QCOMPARE(seen.buttons, QStringList{"OK"});
    } else if (stock == "unreadable") {
        QCOMPARE(seen.text, QString("Item \"SOAP\" was not deleted: whether it is part of system transactions could "
                                    "not be checked."));
        QCOMPARE(seen.buttons, QStringList{"OK"});
    } else {
        QCOMPARE(seen.text, QString("Item \"SOAP\" will be deleted.\n\nAre you sure you want to continue?"));
        QCOMPARE(seen.buttons, (QStringList{"Yes", "No"}));
    }
    QCOMPARE(listedNames(list).contains("SOAP"), !deleted);
    const QString soapLots = QString("SELECT COUNT(*) FROM ITEMS_STOCK WHERE ITEM_ID = %1").arg(m_soap.item.ID);
    // Deleting the item also removes both of its lots.
    QCOMPARE(DatabaseProbe::value(m_path, soapLots).toInt(), deleted ? 0 : 2);
    QCOMPARE(count(m_path, "ITEMS"), deleted ? 2 : 3);
    // Row 0 stays current either way. After a delete it holds OIL, which moves up.
    QCOMPARE(list->tableView()->currentIndex().row(), 0);
    QCOMPARE(detail(list, "itemValue"), deleted ? QString("OIL") : QString("SOAP"));
}

void TestProductMaster::deletingTheLastRowSelectsTheNewLast()
{
    ProductMaster *list = openList(ProductMaster::ItemDetails);
    // Each pass deletes the last row: RICE, then OIL. The new last row, OIL and then SOAP, becomes
    // current.
    for (const QString expected : {"OIL", "SOAP"}) {
        list->tableView()->setCurrentIndex(list->model()->index(list->model()->rowCount() - 1, 0));
        SeenBox seen;
        answerMessageBox(Qt::Key_Y, &seen);
        press(list->tableView(), Qt::Key_Delete);
        QVERIFY(seen.shown);
        QCOMPARE(list->tableView()->currentIndex().row(), list->model()->rowCount() - 1);
        QCOMPARE(detail(list, "itemValue"), QString(expected));
    }
    SeenBox seen;
    answerMessageBox(Qt::Key_Y, &seen);
    // The footer's DEL label deletes the last item, SOAP. The list ends empty, with no current
    // index and no lots left.
    clickFooter(list, "DEL -> Delete");
    QVERIFY(seen.shown);
    QCOMPARE(list->model()->rowCount(), 0);
    QVERIFY(!list->tableView()->currentIndex().isValid());
    QCOMPARE(detail(list, "itemValue"), QString());
    QCOMPARE(count(m_path, "ITEMS_STOCK"), 0);
}

// SHAMPOO's HSN row shares its code with SOAP's: looked up by its code the
// copy would get SOAP's row and rate.
void TestProductMaster::duplicateKeepsTheStoredMasters()
{
    Fixtures::ItemFields shampoo;
    shampoo.name = "SHAMPOO";
    shampoo.igst = "12";
    shampoo.rack = "B7";
    shampoo.openingStock = "3";
    const Fixtures::ItemFixture source = Fixtures::makeItem(shampoo);
    // SHAMPOO has its own HSN row, apart from SOAP's.
    QVERIFY(source.hsnId != m_soap.hsnId);
    // An expiry on the source lot shows whether a copy's lot keeps it.
    QVERIFY(DatabaseProbe::exec(m_path, QString("UPDATE ITEMS_STOCK SET EXPIRY_DATE = 1767225600000 WHERE ID = %1")
                                            .arg(source.stock.ID)));
    ProductMaster *list = openList(ProductMaster::ItemDetails);
    select(list, "SHAMPOO");
    // F4 adds the copy "SHAMPOO #1" at the end of the list and makes it current.
    press(list->tableView(), Qt::Key_F4);
    QCOMPARE(listedNames(list).last(), QString("SHAMPOO #1"));
    QCOMPARE(list->tableView()->currentIndex().row(), list->model()->rowCount() - 1);
    // A second copy of SHAMPOO takes #2, and a copy of the copy adds its own "#1" to the end of
    // the name.
    select(list, "SHAMPOO");
    press(list->tableView(), Qt::Key_F4);
    select(list, "SHAMPOO #1");
    clickFooter(list, "F4 -> Duplicate");
    // The first four rows are SOAP, OIL, RICE and SHAMPOO; the copies follow in the order they
    // were made.
    QCOMPARE(listedNames(list).mid(4), (QStringList{"SHAMPOO #1", "SHAMPOO #2", "SHAMPOO #1 #1"}));

    // The whole master row of each copy must equal the source's, HSN_ID included.
    const QString masters = "SELECT COMPANY_ID, UNIT_ID, HSN_ID, CATEGORY_ID, RACK_NO_ID, MRP, PURCHASE_RATE, "
                            "SALE_RATE, STATUS, MINIMUM_QUANTITY, MAXIMUM_QUANTITY FROM ITEMS WHERE ITEM_NAME = '%1'";
    const QVariantList stored = DatabaseProbe::rows(m_path, masters.arg("SHAMPOO")).value(0);
    QCOMPARE(stored.value(2).toLongLong(), source.hsnId);
    for (const QString copy : {"SHAMPOO #1", "SHAMPOO #2", "SHAMPOO #1 #1"})
        QCOMPARE(DatabaseProbe::rows(m_path, masters.arg(copy)).value(0), stored);
    const qint64 copyId = DatabaseProbe::value(m_path, "SELECT ID FROM ITEMS WHERE ITEM_NAME = 'SHAMPOO #1'").toLongLong();
    const QList<QVariantList> lots = DatabaseProbe::rows(
        m_path, QString("SELECT OPENING_STOCK, BALANCE_STOCK, MRP, PURCHASE_RATE, SALE_RATE, BARCODE, BATCH_NO, "
                        "EXPIRY_DATE, PUR_TAX_TYPE FROM ITEMS_STOCK WHERE ITEM_ID = %1")
                    .arg(copyId));
    QCOMPARE(lots.size(), 1);
    // The copy's single lot starts with 0 opening and 0 balance and an empty barcode and purchase
    // tax type. It keeps the rates, the batch number and the expiry of the source's lot.
    QCOMPARE(lots.first(), (QVariantList{"0", "0", "50.00", "40.00", "45.00", "", "00001", 1767225600000LL, ""}));
}

void TestProductMaster::itemWithoutALot_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("batchScreen");
    QTest::newRow("item details") << 0 << "";
    QTest::newRow("item opening, lot list") << 1 << "TRUE";
    QTest::newRow("item opening, editor") << 1 << "FALSE";
    QTest::newRow("sale picker") << 2 << "";
    QTest::newRow("current stocks") << 3 << "";
    QTest::newRow("purchase picker") << 4 << "";
}

void TestProductMaster::itemWithoutALot()
{
    QFETCH(int, mode);
    QFETCH(QString, batchScreen);
    setSwitch(SettingKey::ENABLE_NEGATIVE_STOCK, Flag::TRUE_TEXT);
    if (!batchScreen.isEmpty())
        setSwitch(SettingKey::ENABLE_BATCH_SCREEN, batchScreen);
    // OIL is left with no lot at all, which is a different case from a lot holding 0.
    QVERIFY(DatabaseProbe::exec(m_path, QString("DELETE FROM ITEMS_STOCK WHERE ITEM_ID = %1").arg(m_oil.item.ID)));
    int opened = 0;
    // Counts calls to the stock transactions opener, the screen Enter opens in current stocks.
    ScreenOpeners::registerOpener(OpenerName::STOCK_TRANSACTIONS, [&opened](QWidget *, const std::any &) {
        ++opened;
        return nullptr;
    });
    ProductMaster *list = openList(mode);
    QSignalSpy lotPicked(list, &ProductMaster::signalItemStockSelected);
    QSignalSpy itemPicked(list, &ProductMaster::signalItemSelected);
    // The sale picker may leave OIL out; every other mode must list it.
    if (mode != 2)
        QVERIFY(listedNames(list).contains("OIL"));
    // A test that gets here without OIL listed has nothing more to check.
    if (!listedNames(list).contains("OIL"))
        return;
    select(list, "OIL");
    QCOMPARE(detail(list, "itemValue"), QString("OIL"));
    QCOMPARE(detail(list, "batchValue"), QString());
    press(list->tableView(), Qt::Key_Return);
    // Enter on an item without a lot does nothing: no signal, no opener call, no lot list or
    // editor, and the list stays open.
    QCOMPARE(lotPicked.count() + itemPicked.count() + opened, 0);
    QVERIFY(openScreens<BatchScreen>().isEmpty());
    QVERIFY(openScreens<ModifyStock>().isEmpty());
    QVERIFY(list->isVisible());
}

void TestProductMaster::discontinuedItemsAreStruckOut()
{
    ProductMaster *list = openList(ProductMaster::ItemOpening);
    const QModelIndex rice = list->model()->index(rowOf(list, "RICE"), ProductModel::NAME);
    const QModelIndex soap = list->model()->index(rowOf(list, "SOAP"), ProductModel::NAME);
    // Discontinued RICE is struck out in the name column, while SOAP is not.
    QVERIFY(rice.data(Qt::FontRole).value<QFont>().strikeOut());
    QVERIFY(!soap.data(Qt::FontRole).value<QFont>().strikeOut());
    // The opening column still shows RICE's 4.
    QCOMPARE(list->model()->index(rice.row(), ProductModel::OPENING).data().toString(), QString("4"));
}

void TestProductMaster::keysForScreensOfOtherFolders_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("opens");
    // Enter in current stocks and F7 in both pickers go to stock transactions. F7 in the item
    // details and in current stocks does not.
    QTest::newRow("current stocks: Enter") << 3 << int(Qt::Key_Return) << true;
    QTest::newRow("sale picker: F7") << 2 << int(Qt::Key_F7) << true;
    QTest::newRow("purchase picker: F7") << 4 << int(Qt::Key_F7) << true;
    QTest::newRow("item details: F7") << 0 << int(Qt::Key_F7) << false;
    QTest::newRow("current stocks: F7") << 3 << int(Qt::Key_F7) << false;
}

// The stock transactions are a report screen: the key goes through the
// opener the shell registers, with the highlighted item; the list reloads
// when that screen reports a change.
void TestProductMaster::keysForScreensOfOtherFolders()
{
    QFETCH(int, mode);
    QFETCH(int, key);
    QFETCH(bool, opens);
    ProductMaster *list = openList(mode);
    select(list, "SOAP");
    // Nothing registered: nothing opens.
    press(list->tableView(), Qt::Key(key));
    QVERIFY(list->isVisible());

    QList<ItemDelegate> handed;
    QPointer<StockTransactionsStandIn> shown;
    ScreenOpeners::registerOpener(OpenerName::STOCK_TRANSACTIONS,
                                  [&](QWidget *parent, const std::any &argument) -> QWidget * {
                                      // argumentAs gives null when the argument holds no
                                      // ItemDelegate, and then nothing is recorded.
                                      if (const ItemDelegate *item = ScreenOpeners::argumentAs<ItemDelegate>(argument))
                                          handed << *item;
                                      shown = new StockTransactionsStandIn;
                                      shown->setParent(parent);
                                      return shown;
                                  });
    press(list->tableView(), Qt::Key(key));
    QCOMPARE(handed.size(), opens ? 1 : 0);
    if (!opens)
        return;
    QCOMPARE(handed.first().ID, m_soap.item.ID);
    // A document changed from there: the list shows the stock of now.
    QVERIFY(shown);
    // Changing the database alone does not change what the list shows: it still shows 10 until the
    // signal comes.
    QVERIFY(DatabaseProbe::exec(m_path, QString("UPDATE ITEMS_STOCK SET BALANCE_STOCK = '25' WHERE ID = %1")
                                            .arg(m_soap.stock.ID)));
    QCOMPARE(stockOf(list, "SOAP"), QString("10"));
    emit shown->signalStockModified();
    // After the signal the list has read the stock again, and SOAP stays the highlighted item.
    QCOMPARE(stockOf(list, "SOAP"), QString("25"));
    QCOMPARE(detail(list, "itemValue"), QString("SOAP"));
}

// Ctrl+P on the stock list hands its rows, with the stored balances, to the
// print manager as the item stock list.
void TestProductMaster::printHandsTheRowsOver()
{
    CustomPrintManager *printing = CustomPrintManager::instance();
    // CaptureOnly keeps jobs in the print manager instead of printing them. Clearing first lets
    // the counts start at zero.
    printing->setJobHandling(CustomPrintManager::JobHandling::CaptureOnly);
    printing->clearCapturedJobs();
    ProductMaster *details = openList(ProductMaster::ItemDetails);
    // Ctrl+P in the item details makes no job.
    press(details->tableView(), Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(printing->capturedJobs().size(), 0);
    details->close();

    ProductMaster *list = openList(ProductMaster::CurrentStocks);
    // The pending sale of 3 does not reach the print: SOAP prints its stored 10.
    Transaction::instance()->setPendingSaleQuantity(m_soap.item.ID, m_soap.stock.ID, 3);
    press(list->tableView(), Qt::Key_P, Qt::ControlModifier);
    // "i" narrows the list to OIL and RICE (OIL's company, MARICO, also has an "i"). The second
    // job numbers its rows from 1 again and totals only them: 4 and 160.00.
    QTest::keyClicks(list->tableView(), "i");
    press(list->tableView(), Qt::Key_P, Qt::ControlModifier);
    const QList<PrintJob> jobs = printing->capturedJobs();
    // Handling is reset before the compares, since a failing compare returns at once and would
    // otherwise leave capture on for later tests.
    printing->setJobHandling(CustomPrintManager::JobHandling::Preview);
    QCOMPARE(jobs.size(), 2);
    QCOMPARE(jobs.first().kind, QString("ItemStockDetail"));
    // Worth is stock × purchase rate: SOAP 10 × 40 = 400.00, RICE 4 × 40 = 160.00, total 14 and
    // 560.00.
    QCOMPARE(jobs.first().rows, (QList<QStringList>{{"1", "SOAP", "PCS", "10", "400.00"},
                                                    {"2", "OIL", "PCS", "0", "0.00"},
                                                    {"3", "RICE", "PCS", "4", "160.00"},
                                                    {"", "TOTAL", "", "14", "560.00"}}));
    QCOMPARE(jobs.last().rows, (QList<QStringList>{{"1", "OIL", "PCS", "0", "0.00"},
                                                   {"2", "RICE", "PCS", "4", "160.00"},
                                                   {"", "TOTAL", "", "4", "160.00"}}));
}

void TestProductMaster::aStockListNotReadPrintsNothing_data()
{
    QTest::addColumn<QString>("breaking");
    QTest::addColumn<bool>("reopened");
    // The items table is renamed and the list reopened, so its first read fails.
    QTest::newRow("opened after the items were lost") << "ALTER TABLE ITEMS RENAME TO ITEMS_GONE" << true;
    // A key with a wildcard is matched by the database, so it reads again.
    QTest::newRow("searched after the lots were lost") << "ALTER TABLE ITEMS_STOCK RENAME TO ITEMS_STOCK_GONE"
                                                       << false;
}

// A stock list that could not be read is not printed as an empty stock
// ("TOTAL 0"): Ctrl+P says the year file could not be read.
void TestProductMaster::aStockListNotReadPrintsNothing()
{
    QFETCH(QString, breaking);
    QFETCH(bool, reopened);
    CustomPrintManager *printing = CustomPrintManager::instance();
    printing->setJobHandling(CustomPrintManager::JobHandling::CaptureOnly);
    printing->clearCapturedJobs();
    ProductMaster *list = openList(ProductMaster::CurrentStocks);
    press(list->tableView(), Qt::Key_P, Qt::ControlModifier);
    // Before anything breaks, the list prints once.
    QCOMPARE(printing->capturedJobs().size(), 1);

    QVERIFY(DatabaseProbe::exec(m_path, breaking));
    if (reopened) {
        list->close();
        list = openList(ProductMaster::CurrentStocks);
    } else {
        // Typing "%" makes the open list read again, and that read fails.
        QTest::keyClicks(list->tableView(), "%");
    }
    QTRY_VERIFY(toastTexts(1).contains("Error: Items Not Read"));
    // A failed read leaves no rows.
    QCOMPARE(list->model()->rowCount(), 0);
    // Closing the error toast lets the next check see only the toast Ctrl+P raises.
    closeToasts();
    press(list->tableView(), Qt::Key_P, Qt::ControlModifier);
    // Instead of a job, Ctrl+P shows the read-failure toast, and the captured jobs stay at the
    // first one.
    QTRY_COMPARE(toastTexts(1), QStringList{ReadFailure::TOAST});
    const int jobs = printing->capturedJobs().size();
    printing->setJobHandling(CustomPrintManager::JobHandling::Preview);
    QCOMPARE(jobs, 1);
}

// The panel reads the highlighted item's lots for their worth and the
// first lot's barcode, batch and expiry; when that read fails none of them
// is shown as read, and the operator is told once.
void TestProductMaster::detailsOfLotsNotRead()
{
    // Expiry on, so the expiry label is one of those checked.
    setSwitch(SettingKey::ENABLE_EXPIRY_DATE, Flag::TRUE_TEXT);
    ProductMaster *list = openList(ProductMaster::ItemDetails);
    QCOMPARE(detail(list, "itemValue"), QString("SOAP"));
    QCOMPARE(detail(list, "openingWorth"), QString("400.00"));
    QCOMPARE(detail(list, "currentWorth"), QString("400.00"));
    QCOMPARE(detail(list, "barcodeValue"), QString("111"));

    // The lots table is renamed after the list was read, so only the panel's per-row reads of lots
    // fail.
    QVERIFY(DatabaseProbe::exec(m_path, "ALTER TABLE ITEMS_STOCK RENAME TO ITEMS_STOCK_GONE"));
    for (const QString &item : {QString("OIL"), QString("RICE")}) {
        press(list->tableView(), Qt::Key_Down);
        QCOMPARE(detail(list, "itemValue"), item);
        for (const char *name : {"openingWorth", "currentWorth", "barcodeValue", "batchValue", "expiryValue"})
            QCOMPARE(detail(list, name), ReadFailure::NOT_READ);
        // Each move waits for a toast before the next, so a second toast would have had time to
        // appear.
        QTRY_VERIFY(!toastTexts(1).isEmpty());
    }
    // Told once, not for every row passed.
    QCoreApplication::processEvents();
    QCOMPARE(toastTexts(1), QStringList{ReadFailure::TOAST});
    // What the list itself read still shows.
    QCOMPARE(detail(list, "openingValue"), QString("4"));
    // Saves the panel with its not-read values.
    TestSupport::saveScreenshots(list, QStringLiteral("item_details_lots_not_read"));
}

void TestProductMaster::itemFormKeys()
{
    ProductMaster *list = openList(ProductMaster::ItemDetails);
    select(list, "OIL");
    // F3 opens the form in mode 1 with the highlighted item filled in.
    press(list->tableView(), Qt::Key_F3);
    NewProduct *form = onlyScreen<NewProduct>();
    QVERIFY(form);
    QCOMPARE(form->mode(), 1);
    QCOMPARE(form->nameField()->text(), QString("OIL"));
    typeInto(form->nameField(), "COCONUT OIL");
    // Ctrl+S saves the form. The renamed item keeps its row and stays current, and the panel shows
    // the new name.
    press(form, Qt::Key_S, Qt::ControlModifier);
    QTRY_VERIFY(openScreens<NewProduct>().isEmpty());
    QCOMPARE(listedNames(list), (QStringList{"SOAP", "COCONUT OIL", "RICE"}));
    QCOMPARE(list->tableView()->currentIndex().row(), 1);
    QCOMPARE(detail(list, "itemValue"), QString("COCONUT OIL"));

    // F2 opens the form in mode 0, empty.
    press(list->tableView(), Qt::Key_F2);
    form = onlyScreen<NewProduct>();
    QVERIFY(form);
    QCOMPARE(form->mode(), 0);
    QCOMPARE(form->nameField()->text(), QString());
}

// "ITEM DETAILS", Enter: "BATCH DETAILS"; F2: "NEW STOCK"; a valid lot is
// stored with the item's next batch number.
void TestProductMaster::newLotFromTheItemDetails()
{
    // With the lot list on, Enter in the item details opens the lots in DetailsMode.
    setSwitch(SettingKey::ENABLE_BATCH_SCREEN, Flag::TRUE_TEXT);
    ProductMaster *list = openList(ProductMaster::ItemDetails);
    select(list, "RICE");
    press(list->tableView(), Qt::Key_Return);
    BatchScreen *lots = onlyScreen<BatchScreen>();
    QVERIFY(lots);
    QCOMPARE(title(lots), QString("BATCH DETAILS"));
    QCOMPARE(lots->mode(), int(BatchScreen::DetailsMode));
    press(lots->tableView(), Qt::Key_F2);
    NewStockScreen *form = onlyScreen<NewStockScreen>();
    QVERIFY(form);
    QCOMPARE(title(form), QString("NEW STOCK"));
    // A new lot has no opening field on this form.
    QVERIFY(!form->openingField()->isVisible());
    typeInto(form->mrpField(), "60");
    typeInto(form->saleRateField(), "55");
    typeInto(form->purchaseRateField(), "50");
    typeInto(form->barcodeField(), "4455");
    // Return in the barcode field saves the form.
    press(form->barcodeField(), Qt::Key_Return);
    QTRY_VERIFY(openScreens<NewStockScreen>().isEmpty());
    QVERIFY(toastTexts().contains("New stock saved"));
    const QList<QVariantList> stored = DatabaseProbe::rows(
        m_path, QString("SELECT BATCH_NO, BARCODE, MRP FROM ITEMS_STOCK WHERE ITEM_ID = %1 ORDER BY ID").arg(m_rice.item.ID));
    QCOMPARE(stored.size(), 2);
    // RICE already had lot 00001, so the new lot is stored as 00002 with the typed barcode and
    // MRP.
    QCOMPARE(stored.last(), (QVariantList{"00002", "4455", "60.00"}));
    QCOMPARE(lots->model()->rowCount(), 2);
    // The lot list reads the lots again and makes the new lot current.
    QCOMPARE(lots->tableView()->currentIndex().row(), 1);
}

// "ITEM OPENING", Enter, Enter: "MODIFY OPENING" on a lot that opened with
// 10 and sold 2 and 1 (balance 7).
void TestProductMaster::openingChangedFromTheItemOpenings()
{
    setSwitch(SettingKey::ENABLE_BATCH_SCREEN, Flag::TRUE_TEXT);
    QVERIFY(sell(m_soap, m_soap.stock.ID, 2, TestSupport::indiaTime(2024, 5, 1).toMSecsSinceEpoch()));
    QVERIFY(sell(m_soap, m_soap.stock.ID, 1, TestSupport::indiaTime(2024, 5, 2).toMSecsSinceEpoch()));
    // The lot opened with 10 and sold 2 and 1: balance 10 - 3 = 7.
    QCOMPARE(lotRow(m_path, m_soap.stock.ID).mid(0, 2), (QVariantList{"10", "7"}));
    ProductMaster *list = openList(ProductMaster::ItemOpening);
    QSignalSpy modified(list, &ProductMaster::signalStockModified);
    select(list, "SOAP");
    // Both passes type 12. The first changes the opening by +2; the second changes nothing.
    for (const QString opening : {"12", "12"}) {
        press(list->tableView(), Qt::Key_Return);
        BatchScreen *lots = onlyScreen<BatchScreen>();
        QVERIFY(lots);
        QCOMPARE(lots->mode(), int(BatchScreen::OpeningMode));
        QVERIFY(!lots->tableView()->isColumnHidden(BatchTableModel::OPENING));
        press(lots->tableView(), Qt::Key_Return);
        ModifyStock *editor = onlyScreen<ModifyStock>();
        QVERIFY(editor);
        QCOMPARE(title(editor), QString("MODIFY OPENING"));
        const QString before = DatabaseProbe::dump(m_path);
        typeInto(editor->openingField(), opening);
        press(editor->openingField(), Qt::Key_Return);
        QTRY_VERIFY(openScreens<ModifyStock>().isEmpty());
        // Opening 12 and balance 7 + 2 = 9 after either pass.
        QCOMPARE(lotRow(m_path, m_soap.stock.ID).mid(0, 2), (QVariantList{"12", "9"}));
        // The later stock rows moved by 2 (8 and 7 before), once.
        const QList<QVariantList> rows =
            DatabaseProbe::rows(m_path, "SELECT BALANCE_STOCK, STOCK_SPECIFIC_BALANCE_STOCK FROM STOCK_TRANSACTIONS "
                                        "ORDER BY TIMESTAMP");
        QCOMPARE(rows, (QList<QVariantList>{{"10", "10"}, {"9", "9"}}));
        // After the second save nothing in the database differs from before it, since the opening
        // was already 12.
        if (modified.count() == 2)
            QCOMPARE(DatabaseProbe::dump(m_path), before);
        // The list shows the new opening while the lot list is still open over it.
        QCOMPARE(list->model()->index(rowOf(list, "SOAP"), ProductModel::OPENING).data().toString(), QString("12"));
        press(lots->tableView(), Qt::Key_Escape);
        QTRY_VERIFY(openScreens<BatchScreen>().isEmpty());
    }
    // The list signals once for each save, even the one that changed nothing.
    QCOMPARE(modified.count(), 2);
    // The running balances of all stock rows still add up after both changes.
    QCOMPARE(Fixtures::runningBalanceErrors(m_path), QStringList());
}

void TestProductMaster::itemCellDelegate()
{
    QStandardItemModel model(2, 3);
    model.setItem(0, 0, new QStandardItem("SOAP"));
    model.setItem(1, 0, new QStandardItem("OIL"));
    QTableView grid;
    auto *itemCell = new ProductSelectionDelegate(&grid);
    // The delegate is set on column 1 only.
    grid.setItemDelegateForColumn(1, itemCell);
    grid.setModel(&model);
    grid.show();
    QSignalSpy entered(itemCell, &ProductSelectionDelegate::signalTextEntered);

    const QModelIndex cell = model.index(1, 1);
    grid.setCurrentIndex(cell);
    grid.edit(cell);
    auto *editor = grid.findChild<QLineEdit *>();
    QVERIFY(editor);
    QCOMPARE(editor->placeholderText(), QString("Type text and press Enter"));
    // The edited cell (1, 1) is empty in the model, yet the editor shows "OIL", the text of row
    // 1's column 0.
    QCOMPARE(editor->text(), QString("OIL"));
    // The editor covers exactly the cell's rectangle.
    QCOMPARE(editor->geometry(), grid.visualRect(cell));
    editor->selectAll();
    QTest::keyClicks(editor, "8901");
    // Return emits the typed text once and writes nothing into the model.
    press(editor, Qt::Key_Return);
    QCOMPARE(entered.count(), 1);
    QCOMPARE(entered.at(0).at(0).toString(), QString("8901"));
    QCOMPARE(model.index(1, 1).data().toString(), QString());

    // Esc closes the editor without emitting, and the cell stays empty.
    press(editor, Qt::Key_Escape);
    QTRY_VERIFY(!grid.findChild<QLineEdit *>() || !grid.findChild<QLineEdit *>()->isVisible());
    QCOMPARE(entered.count(), 1);
    QCOMPARE(model.index(1, 1).data().toString(), QString());
}

void TestProductMaster::screenshots()
{
    setSwitch(SettingKey::ENABLE_EXPIRY_DATE, Flag::TRUE_TEXT);
    setSwitch(SettingKey::ENABLE_BATCH_SCREEN, Flag::TRUE_TEXT);
    ProductMaster *list = openList(ProductMaster::ItemDetails);
    TestSupport::saveScreenshots(list, "item_details");
    list->close();
    list = openList(ProductMaster::CurrentStocks);
    // Calls the slot directly with HUL instead of going through the company list.
    list->slotCompanyAdded("HUL");
    TestSupport::saveScreenshots(list, "current_stocks_company_filter");
    list->close();
    auto *picker = new ProductMaster(ProductMaster::SalePicker, m_window.get());
    // The picker gets the key "so" with SOAP selected before it is shown.
    picker->searchAndSelect("so", m_soap.item.ID);
    picker->show();
    TestSupport::saveScreenshots(picker, "sale_item_picker");
    // With the lot list on, Return opens the lots over the picker, which is saved again.
    press(picker->tableView(), Qt::Key_Return);
    TestSupport::saveScreenshots(picker, "sale_lot_picker");
    QVERIFY(onlyScreen<BatchScreen>());
}

VORNDAL_TEST_MAIN_WIDGETS(TestProductMaster)
#include "tst_productmaster.moc"
