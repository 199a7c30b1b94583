#include "BaseTableView.h"
#include "DBMisc.h"
#include "DBProducts.h"
#include "DocumentTestSupport.h"
#include "LogRecord.h"
#include "Logger.h"
#include "ProductMaster.h"
#include "ProductModel.h"
#include "ReadFailure.h"
#include "SqlHelpers.h"

#include <QLineEdit>

#include <sqlite3.h>

using namespace DocumentTest;
using TestSupport::DialogAnswerer;

namespace {
const QString SAVE_QUESTION = QStringLiteral("SALE PRODUCT");
}

// The sale screen keeps its item picker, rows and all, from one line to
// the next and from one bill to the next. What it lists must still be what
// the year file and the open documents hold: after this bill's own lines,
// after its save, after another sale screen reserves or saves, and after
// items and lots are written by anyone else.
class TestSalePickerKept : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void followsThisBillAndItsSave();
    void followsAnotherScreen();
    void followsWritesElsewhere_data();
    void followsWritesElsewhere();
    void keepsItsItemsWhenAReadFails_data();
    void keepsItsItemsWhenAReadFails();
    void readsManyChangedItemsWithinEverySqlite();
    void readsWholeListsOnAnotherSqlite();

private:
    SaleProduct *openSale();
    // The picker opened with no key on the row's empty product cell; the
    // rows it lists as "NAME=STOCK", then closed again with Esc.
    QStringList pickerRows(SaleProduct *sale, int row);
    // The item typed into the row's product cell, its (only) lot picked,
    // and the quantity typed.
    void pick(SaleProduct *sale, int row, const QString &name, const QString &quantity);
    void save();

    QString m_path;
    std::unique_ptr<QWidget> m_window;
    Fixtures::ItemFixture m_soap;
    Fixtures::ItemFixture m_oil;
};

void TestSalePickerKept::initTestCase()
{
    qRegisterMetaType<ItemStockDelegate>();
    qRegisterMetaType<ItemDelegate>();
}

// SOAP: 10 pieces (barcode 111); OIL: 20 pieces (barcode 222).
void TestSalePickerKept::init()
{
    m_path = openYear();
    m_soap = makeSaleItem(QStringLiteral("SOAP"), QStringLiteral("111"));
    m_oil = makeSaleItem(QStringLiteral("OIL"), QStringLiteral("222"), QStringLiteral("20"));
    m_window = mainWindowStandIn();
}

void TestSalePickerKept::cleanup()
{
    SqlHelpers::setLinkedSourceOverride(QString());
    TestSupport::closeScreens();
    m_window.reset();
    QApplication::processEvents();
}

SaleProduct *TestSalePickerKept::openSale()
{
    return show(new SaleProduct(SaleProduct::RetailSale, m_window.get()));
}

namespace {
void goToLine(SaleProduct *sale, int row)
{
    activate(sale);
    while (sale->model()->rowCount() <= row)
        sale->model()->appendBlankRows(1);
    goTo(sale, row, SaleModel::Product);
}
} // namespace

QStringList TestSalePickerKept::pickerRows(SaleProduct *sale, int row)
{
    goToLine(sale, row);
    scan(QString());
    QStringList rows;
    if (!QTest::qWaitFor([sale] { return sale->itemPicker() && sale->itemPicker()->isVisible(); }, 10000))
        return {QStringLiteral("<no picker>")};
    ProductModel *model = sale->itemPicker()->model();
    for (int i = 0; i < model->rowCount(); ++i)
        rows << model->index(i, ProductModel::NAME).data().toString() + QLatin1Char('=')
                    + model->index(i, ProductModel::STOCK).data().toString();
    QApplication::setActiveWindow(sale->itemPicker());
    QTest::keyClick(sale->itemPicker()->tableView(), Qt::Key_Escape);
    if (!QTest::qWaitFor([sale] { return !sale->itemPicker()->isVisible(); }, 10000))
        rows << QStringLiteral("<picker stays>");
    activate(sale);
    // Back in the product cell's editor, which Esc leaves as it was.
    for (QLineEdit *editor : sale->grid()->findChildren<QLineEdit *>()) {
        if (editor->isVisible()) {
            editor->setFocus();
            QTest::keyClick(editor, Qt::Key_Escape);
        }
    }
    return rows;
}

void TestSalePickerKept::pick(SaleProduct *sale, int row, const QString &name, const QString &quantity)
{
    goToLine(sale, row);
    scan(name);
    QTRY_VERIFY_WITH_TIMEOUT(sale->itemPicker() && sale->itemPicker()->isVisible(), 10000);
    QApplication::setActiveWindow(sale->itemPicker());
    QTest::keyClick(sale->itemPicker()->tableView(), Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(!sale->itemPicker()->isVisible(), 10000);
    activate(sale);
    typeAndEnter(quantity);
}

void TestSalePickerKept::save()
{
    DialogAnswerer answers;
    answers.answer(SAVE_QUESTION, Qt::Key_S);
    press(Qt::Key_S, Qt::ControlModifier);
}

// The bill takes all of SOAP and 3 OIL: the picker subtracts the lines at
// once, and after the save lists what the lots hold now, the sold-out SOAP
// no longer (a sold-out item is not offered without negative stock).
void TestSalePickerKept::followsThisBillAndItsSave()
{
    SaleProduct *sale = openSale();
    QCOMPARE(pickerRows(sale, 0), (QStringList{"SOAP=10", "OIL=20"}));
    pick(sale, 0, "SOAP", "10");
    QCOMPARE(cell(sale, 0, SaleModel::Quantity), QStringLiteral("10"));
    QCOMPARE(pickerRows(sale, 1), (QStringList{"SOAP=0", "OIL=20"}));
    pick(sale, 1, "OIL", "3");
    QCOMPARE(pickerRows(sale, 2), (QStringList{"SOAP=0", "OIL=17"}));
    // The line changed to 5: the figure follows without a read.
    goTo(sale, 1, SaleModel::Quantity);
    typeAndEnter("5");
    QCOMPARE(cell(sale, 1, SaleModel::Quantity), QStringLiteral("5"));
    QCOMPARE(pickerRows(sale, 2), (QStringList{"SOAP=0", "OIL=15"}));

    save();
    QTRY_COMPARE(sale->billNumber(), QStringLiteral("RS-2"));
    QCOMPARE(lotBalance(m_path, m_oil.stock.ID), QStringLiteral("15"));
    QCOMPARE(pickerRows(sale, 0), (QStringList{"OIL=15"}));
}

// Two sale screens, each with its own picker. What the other screen's lines
// hold is subtracted while they are on it, given back when the line goes,
// and read from the lot once it is saved.
void TestSalePickerKept::followsAnotherScreen()
{
    SaleProduct *first = openSale();
    QCOMPARE(pickerRows(first, 0), (QStringList{"SOAP=10", "OIL=20"}));
    SaleProduct *second = openSale();
    pick(second, 0, "OIL", "4");
    QCOMPARE(pickerRows(first, 0), (QStringList{"SOAP=10", "OIL=16"}));

    activate(second);
    goTo(second, 0, SaleModel::Product);
    press(Qt::Key_Delete);
    QCOMPARE(cell(second, 0, SaleModel::Product), QString());
    QCOMPARE(pickerRows(first, 0), (QStringList{"SOAP=10", "OIL=20"}));

    pick(second, 0, "SOAP", "10");
    pick(second, 1, "OIL", "4");
    save();
    QTRY_COMPARE(second->billNumber(), QStringLiteral("RS-2"));
    QCOMPARE(lotBalance(m_path, m_soap.stock.ID), QStringLiteral("0"));
    QCOMPARE(pickerRows(first, 0), (QStringList{"OIL=16"}));
}

enum class Write { NewItem, NewLot, Discontinued, Renamed, CompanyRenamed, OtherConnection, LotDeleted };
Q_DECLARE_METATYPE(Write)

void TestSalePickerKept::followsWritesElsewhere_data()
{
    QTest::addColumn<Write>("write");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("new item") << Write::NewItem << QStringList{"SOAP=10", "OIL=20", "DAL=7"};
    QTest::newRow("new lot of a listed item") << Write::NewLot << QStringList{"SOAP=15", "OIL=20"};
    QTest::newRow("item discontinued") << Write::Discontinued << QStringList{"SOAP=10"};
    QTest::newRow("item renamed") << Write::Renamed << QStringList{"SOAP=10", "MUSTARD OIL=20"};
    QTest::newRow("company renamed") << Write::CompanyRenamed << QStringList{"SOAP=10", "OIL=20"};
    QTest::newRow("lot written by another connection") << Write::OtherConnection << QStringList{"SOAP=10", "OIL=2"};
    QTest::newRow("lot deleted") << Write::LotDeleted << QStringList{"SOAP=10"};
}

// Items and lots written while the sale screen's picker is kept (an item
// form, a lot form, another program on the same file).
void TestSalePickerKept::followsWritesElsewhere()
{
    QFETCH(Write, write);
    QFETCH(QStringList, rows);
    SaleProduct *sale = openSale();
    QCOMPARE(pickerRows(sale, 0), (QStringList{"SOAP=10", "OIL=20"}));
    DBProducts *products = DBProducts::instance();
    switch (write) {
    case Write::NewItem: {
        Fixtures::ItemFields dal;
        dal.name = QStringLiteral("DAL");
        dal.openingStock = QStringLiteral("7");
        Fixtures::makeItem(dal);
        break;
    }
    case Write::NewLot:
        addLot(m_soap, QStringLiteral("333"), QStringLiteral("5"));
        break;
    case Write::Discontinued: {
        ItemDelegate oil = products->itemById(m_oil.item.ID);
        oil.STATUS = false;
        QVERIFY(products->updateItem(oil));
        break;
    }
    case Write::Renamed: {
        ItemDelegate oil = products->itemById(m_oil.item.ID);
        oil.ITEM_NAME = QStringLiteral("MUSTARD OIL");
        QVERIFY(products->updateItem(oil));
        break;
    }
    case Write::CompanyRenamed:
        QVERIFY(DBManager::executeQuery(QStringLiteral("UPDATE COMPANIES SET COMPANY_NAME = 'HUL LTD'")));
        break;
    case Write::OtherConnection:
        QVERIFY(DatabaseProbe::exec(m_path, QStringLiteral("UPDATE ITEMS_STOCK SET BALANCE_STOCK = '2' WHERE ID = %1")
                                                .arg(m_oil.stock.ID)));
        break;
    case Write::LotDeleted:
        QVERIFY(DBManager::executeQuery(QStringLiteral("DELETE FROM ITEMS_STOCK WHERE ID = %1").arg(m_oil.stock.ID)));
        break;
    }
    QCOMPARE(pickerRows(sale, 0), rows);
    if (write == Write::CompanyRenamed)
        QCOMPARE(sale->itemPicker()->model()->itemAt(0).COMPANY_NAME, QStringLiteral("HUL LTD"));
}

namespace {
// What an SQLite before 3.32 allows (or less): no statement of the
// program's connection binds more values.
void limitBoundValues(int most)
{
    sqlite3 *handle = SqlHelpers::sqliteHandle(QSqlDatabase::database(DBManager::currentConnectionName()));
    QVERIFY(handle);
    sqlite3_limit(handle, SQLITE_LIMIT_VARIABLE_NUMBER, most);
}

} // namespace

enum class Failure { ChangedItemsUnread, NothingRead };
Q_DECLARE_METATYPE(Failure)

void TestSalePickerKept::keepsItsItemsWhenAReadFails_data()
{
    QTest::addColumn<Failure>("failure");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("toasts");
    // Every statement that binds a value is refused; the whole list binds none.
    // The details panel cannot read the highlighted item's lots either way.
    QTest::newRow("changed items not read") << Failure::ChangedItemsUnread
                                            << QStringList{"SOAP=10", "MUSTARD OIL=20"}
                                            << QStringList{ReadFailure::TOAST};
    QTest::newRow("nothing read") << Failure::NothingRead << QStringList{"SOAP=10", "OIL=20"}
                                  << QStringList{"Error: Items Not Read", ReadFailure::TOAST};
}

// OIL renamed while the picker is kept, then its reads fail: the changed
// item is read with the whole list, or, when nothing can be read, the
// picker says so and keeps listing what it held, and reads everything once
// it can.
void TestSalePickerKept::keepsItsItemsWhenAReadFails()
{
    QFETCH(Failure, failure);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, toasts);
    SaleProduct *sale = openSale();
    QCOMPARE(pickerRows(sale, 0), (QStringList{"SOAP=10", "OIL=20"}));
    DBProducts *products = DBProducts::instance();
    ItemDelegate oil = products->itemById(m_oil.item.ID);
    oil.ITEM_NAME = QStringLiteral("MUSTARD OIL");
    QVERIFY(products->updateItem(oil));
    TestSupport::closeToasts();
    if (failure == Failure::ChangedItemsUnread)
        limitBoundValues(0);
    else
        QVERIFY(DBManager::executeQuery(QStringLiteral("ALTER TABLE ITEMS_STOCK RENAME TO LOTS_AWAY")));
    QCOMPARE(pickerRows(sale, 0), rows);
    QTRY_COMPARE(TestSupport::toastTexts(1), toasts);
    if (failure == Failure::ChangedItemsUnread)
        limitBoundValues(SqlHelpers::MAX_BOUND_VALUES);
    else
        QVERIFY(DBManager::executeQuery(QStringLiteral("ALTER TABLE LOTS_AWAY RENAME TO ITEMS_STOCK")));
    QCOMPARE(pickerRows(sale, 0), (QStringList{"SOAP=10", "MUSTARD OIL=20"}));
}

// 500 items renamed and the lots of 500 others sold down after the picker
// was shown: as many of each as the watch tells row by row, more items
// together than an SQLite before 3.32 binds in one statement. They are read
// in runs, without a refused statement.
void TestSalePickerKept::readsManyChangedItemsWithinEverySqlite()
{
    QVERIFY(DBManager::executeQuery(
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
                       "INSERT INTO ITEMS (ITEM_NAME, COMPANY_ID, UNIT_ID, HSN_ID, CATEGORY_ID, RACK_NO_ID, MRP, "
                       "PURCHASE_RATE, SALE_RATE, STATUS) SELECT 'ITEM ' || i, COMPANY_ID, UNIT_ID, HSN_ID, "
                       "CATEGORY_ID, RACK_NO_ID, MRP, PURCHASE_RATE, SALE_RATE, 1 FROM n, ITEMS WHERE ITEMS.ID = %1")
            .arg(m_soap.item.ID)));
    const qint64 first = m_oil.item.ID + 1;
    QVERIFY(DBManager::executeQuery(QStringLiteral("INSERT INTO ITEMS_STOCK (ITEM_ID, PURCHASE_RATE, OPENING_STOCK, "
                                                   "BALANCE_STOCK) SELECT ID, '40.00', '3', '3' FROM ITEMS WHERE ID >= %1")
                                        .arg(first)));
    SaleProduct *sale = openSale();
    QCOMPARE(pickerRows(sale, 0).size(), 1002);
    limitBoundValues(SqlHelpers::MAX_BOUND_VALUES);
    const LogRecord log;
    QVERIFY(DBManager::executeQuery(QStringLiteral("UPDATE ITEMS SET ITEM_NAME = ITEM_NAME || ' NEW' "
                                                   "WHERE ID BETWEEN %1 AND %2")
                                        .arg(first)
                                        .arg(first + 499)));
    QVERIFY(DBManager::executeQuery(
        QStringLiteral("UPDATE ITEMS_STOCK SET BALANCE_STOCK = '2' WHERE ITEM_ID >= %1").arg(first + 500)));
    const QStringList rows = pickerRows(sale, 0);
    QCOMPARE(rows.size(), 1002);
    QCOMPARE(rows.mid(0, 3), (QStringList{"SOAP=10", "OIL=20", "ITEM 1 NEW=3"}));
    QCOMPARE(rows.mid(501, 2), (QStringList{"ITEM 500 NEW=3", "ITEM 501=2"}));
    QCOMPARE(rows.last(), QStringLiteral("ITEM 1000=2"));
    QCOMPARE(log.errors(), QStringList());
}

// When the driver runs another SQLite than the one linked, nothing tells
// the rows written: the picker reads the whole list at each showing, and
// still follows a new item and a lot written elsewhere.
void TestSalePickerKept::readsWholeListsOnAnotherSqlite()
{
    const LogRecord log;
    SqlHelpers::setLinkedSourceOverride(QStringLiteral("another SQLite"));
    SaleProduct *sale = openSale();
    QCOMPARE(pickerRows(sale, 0), (QStringList{"SOAP=10", "OIL=20"}));
    Fixtures::ItemFields dal;
    dal.name = QStringLiteral("DAL");
    dal.openingStock = QStringLiteral("7");
    Fixtures::makeItem(dal);
    QVERIFY(DBProducts::instance()->updateBalanceStock(m_soap.stock.ID, QStringLiteral("4")));
    QCOMPARE(pickerRows(sale, 0), (QStringList{"SOAP=4", "OIL=20", "DAL=7"}));
    QCOMPARE(pickerRows(sale, 0), (QStringList{"SOAP=4", "OIL=20", "DAL=7"}));
    QCOMPARE(log.count(QStringLiteral("does not run the SQLite linked to the program")), 1);
}

VORNDAL_TEST_MAIN_WIDGETS(TestSalePickerKept)
#include "tst_salepickerkept.moc"
