/*
 * Tests the table model of an item's last trades: purchases in mode 1, which is the default, and
 * wholesale sales in mode 0. The tests store bills, point the model at an item with setItemId and
 * call reload. They then check the row order, the six columns, the headers, the font, the flags
 * and the signals of reload and clear. When the history cannot be read, a reload shows no rows and
 * raises one toast over the window that owns the model. Once the database is mended, the rows come
 * back.
 */
#include "PrintTestSupport.h"

#include "BrokenRead.h"
#include "DBManager.h"
#include "DatabaseProbe.h"
#include "ReadFailure.h"
#include "StockTransactionShowPurchaseModel.h"

#include <QSignalSpy>

using namespace PrintTest;

// An item's last three purchases or wholesale sales, newest stored first.
class TestStockTransactionShowPurchaseModel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void lastThreePurchasesNewestFirst();
    void saleHistoryShowsOnlyWholesales();
    void clearOnAnEmptyModelIsSilent();
    void aHistoryNotReadShowsNoRows_data();
    void aHistoryNotReadShowsNoRows();

private:
    // The display text of one cell.
    QString cell(const StockTransactionShowPurchaseModel &model, int row, int column)
    {
        return model.data(model.index(row, column)).toString();
    }

    World m_world;
    LedgerDelegate m_party;
};

void TestStockTransactionShowPurchaseModel::init()
{
    m_world = openWorld(false);
    m_party = Fixtures::makeLedger("RAVI AGENCIES");
}

void TestStockTransactionShowPurchaseModel::lastThreePurchasesNewestFirst()
{
    // Stored in this order, dated backwards: the rows come by storage.
    for (int i = 1; i <= 4; ++i) {
        // Purchase i is i SOAP for 80.00 x i at a purchase rate of (80 + i).00, dated at(20 - i).
        TransactionItemDelegate line = PrintTest::line({&m_world.soap, i, 0, "0", Money::fromPaise(8000LL * i)});
        line.purchaseRate = QString::number(80 + i) + ".00";
        QVERIFY(Transaction::instance()->postPurchase(m_party, {line}, QStringLiteral("P/E-%1").arg(i), "", at(20 - i),
                                                      "", Money::fromPaise(8000LL * i), "EXCLUSIVE"));
    }
    // A wholesale of SOAP that must not appear among purchases.
    postWholeSale(m_party, "WS-1", {{&m_world.soap, 2, 0, "0", "200.00"}}, true, "236.00", "36.00");
    StockTransactionShowPurchaseModel model;
    QCOMPARE(model.mode(), 1);
    model.setItemId(int(m_world.soap.item.ID));
    // Attached before reload, so a single reload is seen sending one dataChanged.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.reload();
    QCOMPARE(changed.size(), 1);
    // Four purchases, three rows: P/E-1 drops out.
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.columnCount(), 6);
    QCOMPARE(cell(model, 0, 0), QString("P/E-4"));
    QCOMPARE(cell(model, 2, 0), QString("P/E-2"));
    // P/E-4 was dated at(16).
    QCOMPARE(cell(model, 0, 1), QString("16/06/2024"));
    QCOMPARE(cell(model, 0, 2), QString("RAVI AGENCIES"));
    // The MRP comes from SOAP's lot; the purchase rate of P/E-4 is 84.00.
    QCOMPARE(cell(model, 0, 3), QString("150.00"));
    QCOMPARE(cell(model, 0, 4), QString("84.00"));
    QCOMPARE(model.data(model.index(0, 5)).toDouble(), 4.0);
    QCOMPARE(model.headerData(4, Qt::Horizontal).toString(), QString("P.Rate"));
    QCOMPARE(model.headerData(0, Qt::Horizontal, Qt::TextAlignmentRole).toInt(), int(Qt::AlignLeft));
    QCOMPARE(model.data(model.index(0, 0), Qt::FontRole).value<QFont>().pixelSize(), 18);
    QVERIFY(!(model.flags(model.index(0, 0)) & Qt::ItemIsEditable));

    // A lot that is gone shows no MRP.
    QVERIFY(DBManager::deleteWhere(Table::ITEMS_STOCK, {Column::ID, m_world.soap.stock.ID}));
    model.reload();
    QCOMPARE(cell(model, 0, 3), QString());
}

void TestStockTransactionShowPurchaseModel::saleHistoryShowsOnlyWholesales()
{
    // A retail sale is not counted in mode 0.
    postRetailSale("RS-1", {{&m_world.soap, 1, 0, "0", "100.00"}}, false, "100.00", "15.25");
    StockTransactionShowPurchaseModel model;
    model.setMode(0);
    model.setItemId(int(m_world.soap.item.ID));
    model.reload();
    QCOMPARE(model.rowCount(), 0);
    postWholeSale(m_party, "WS-1", {{&m_world.soap, 3, 0, "0", "300.00"}}, true, "354.00", "54.00");
    model.reload();
    QCOMPARE(model.rowCount(), 1);
    // The rate shown is 300.00 / 3.
    QCOMPARE(cell(model, 0, 4), QString("100.00"));
    // Stored as -3; shown as a quantity.
    QCOMPARE(model.data(model.index(0, 5)).toDouble(), 3.0);
    QCOMPARE(model.headerData(4, Qt::Horizontal).toString(), QString("RATE"));
    // The header follows the mode without a reload.
    model.setMode(1);
    QCOMPARE(model.headerData(4, Qt::Horizontal).toString(), QString("P.Rate"));
}

void TestStockTransactionShowPurchaseModel::clearOnAnEmptyModelIsSilent()
{
    StockTransactionShowPurchaseModel model;
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    // Clearing an empty model sends no rowsRemoved; clearing one row sends it once.
    model.clear();
    QCOMPARE(removed.size(), 0);
    postWholeSale(m_party, "WS-1", {{&m_world.soap, 1, 0, "0", "100.00"}}, true, "118.00", "18.00");
    model.setMode(0);
    model.setItemId(int(m_world.soap.item.ID));
    model.reload();
    model.clear();
    QCOMPARE(removed.size(), 1);
    QCOMPARE(model.rowCount(), 0);
}

void TestStockTransactionShowPurchaseModel::aHistoryNotReadShowsNoRows_data()
{
    QTest::addColumn<QString>("table");
    // Each row breaks the read of a different table that the history needs.
    QTest::newRow("the purchases") << "STOCK_TRANSACTIONS";
    QTest::newRow("the lots' MRP") << "ITEMS_STOCK";
}

// The panel showed SOAP's purchases; OIL's history cannot be read: no row
// is shown (neither SOAP's nor part of OIL's), and each failed reload says
// so once over the screen the panel belongs to.
void TestStockTransactionShowPurchaseModel::aHistoryNotReadShowsNoRows()
{
    QFETCH(QString, table);
    for (const Fixtures::ItemFixture *item : {&m_world.soap, &m_world.oil}) {
        const TransactionItemDelegate line = PrintTest::line({item, 2, 0, "0", "160.00"});
        // Each purchase entry is named after its item's ID.
        QVERIFY(Transaction::instance()->postPurchase(m_party, {line}, QStringLiteral("P/E-%1").arg(item->item.ID), "",
                                                      at(3), "", "160.00", "EXCLUSIVE"));
    }
    auto screen = TestSupport::mainWindowStandIn();
    auto *model = new StockTransactionShowPurchaseModel(screen.get());
    model->setItemId(int(m_world.soap.item.ID));
    model->reload();
    QCOMPARE(model->rowCount(), 1);
    // A good read raises no toast.
    QCOMPARE(TestSupport::toastTexts(1), QStringList());

    const QString path = m_world.dataFolder + QStringLiteral("/01042024-31032025.DB");
    const BrokenRead broken = BrokenRead::tableGone(table);
    // The table stays broken until mendIn.
    QVERIFY(broken.breakIn(path));
    model->setItemId(int(m_world.oil.item.ID));
    model->reload();
    // SOAP's earlier row is gone too: a failed read leaves the model empty.
    QCOMPARE(model->rowCount(), 0);
    // QTRY polls because the toast may show after reload returns.
    QTRY_COMPARE(TestSupport::toastTexts(1), QStringList{ReadFailure::TOAST});
    model->reload();
    QCOMPARE(model->rowCount(), 0);
    // Each failed reload adds its own toast.
    QTRY_COMPARE(TestSupport::toastTexts(1), (QStringList{ReadFailure::TOAST, ReadFailure::TOAST}));
    QVERIFY(broken.mendIn(path));
    model->reload();
    QCOMPARE(model->rowCount(), 1);
    // OIL's row returns once the table is mended, with its own MRP.
    QCOMPARE(cell(*model, 0, 3), QStringLiteral("210.00"));
}

VORNDAL_TEST_MAIN_WIDGETS(TestStockTransactionShowPurchaseModel)
#include "tst_stocktransactionshowpurchasemodel.moc"
