/*
 * Tests the sale grid's model on its own, with no screen around it. Each test builds a SaleModel
 * and puts SOAP's lot on a line through fillLine. It then types into cells with setData in the
 * edit role. The spies on handleEnterTriggered and valueRefused tell an accepted edit, which moves
 * the screen on, from a refused one. Stock tests write the lot's balance straight into the year
 * file, then read the reservations that Transaction holds for the lot. init opens a fresh year
 * with SOAP before every test, so no reservation or balance carries over between tests.
 */
#include "DBProducts.h"
#include "DocumentTestSupport.h"

#include <QSignalSpy>

using namespace DocumentTest;

// The sale grid's own part: its nine columns, what each typed cell takes,
// the line amount, and the stock check of quantity plus free quantity
// against the lot and the other unsaved lines.
class TestSaleModel : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test slot, so every test starts on a newly opened year file with a fresh
    // SOAP item and lot.
    void init();

    void columnsAndFlags();
    void cellsOfALineAndOfABlankLine();
    void typedCells_data();
    void typedCells();
    void readOnlyRefusesEveryEdit();
    void lotTaxTypeComesWithTheLot();
    void removeEmptyRowsKeepsTypedLines();
    void stockCheck_data();
    void stockCheck();
    void refusedQuantityKeepsTheLinesReservation();

private:
    // The grid with SOAP's lot on line 0.
    void fillLine(SaleModel &model, int row, qint64 stockId = 0);

    // Path of the year file that openYear returned; stockCheck hands it to DatabaseProbe to
    // overwrite the lot's balance.
    QString m_path;
    // SOAP's item and its first lot, the line that every test puts on the grid.
    Fixtures::ItemFixture m_soap;
};

void TestSaleModel::init()
{
    m_path = openYear();
    m_soap = makeSaleItem(QStringLiteral("SOAP"), QStringLiteral("111"));
}

void TestSaleModel::fillLine(SaleModel &model, int row, qint64 stockId)
{
    // A stockId of zero or below falls back to SOAP's own lot, so callers pass one only for
    // another lot, such as the inclusive lot in lotTaxTypeComesWithTheLot.
    const qint64 lot = stockId > 0 ? stockId : m_soap.stock.ID;
    ItemDelegate item = m_soap.item;
    // The lot's sale rate, MRP and balance overwrite those of a copy of the item before
    // setRowItemStock, so the line carries the chosen lot's figures while m_soap keeps its own.
    const ItemStockDelegate stock = DBProducts::instance()->itemStockById(lot);
    item.SALE_RATE = stock.SALE_RATE;
    item.MRP = stock.MRP;
    item.BALANCE_STOCK = stock.BALANCE_STOCK;
    model.setRowItemStock(row, item, lot);
}

void TestSaleModel::columnsAndFlags()
{
    SaleModel model(nullptr);
    // The nine columns, PRODUCT at 0 through AMOUNT at 8, are the positions SaleModel's column
    // constants name in the tests below.
    QCOMPARE(model.columnCount(), 9);
    QStringList headers;
    for (int c = 0; c < model.columnCount(); ++c)
        headers << model.headerData(c, Qt::Horizontal).toString();
    QCOMPARE(headers, QStringList({"PRODUCT", "MRP", "QTY", "RATE", "FREE", "DIS1%", "DIS2%", "GST%", "AMOUNT"}));
    // The alignment is tested by masking, so a vertical flag combined into the role's value does
    // not break the comparison.
    QCOMPARE(model.headerData(0, Qt::Horizontal, Qt::TextAlignmentRole).toInt() & Qt::AlignLeft, int(Qt::AlignLeft));
    QCOMPARE(model.headerData(8, Qt::Horizontal, Qt::TextAlignmentRole).toInt() & Qt::AlignRight, int(Qt::AlignRight));
    // The grid has no row headers: a vertical header asks for nothing valid.
    QVERIFY(!model.headerData(0, Qt::Vertical).isValid());
    // Only the cells the operator types (PRODUCT, QTY, FREE, DIS1%, DIS2%) are enabled and
    // editable; the rest carry no flags at all, not even enabled.
    const Qt::ItemFlags typed = Qt::ItemIsEnabled | Qt::ItemIsEditable;
    for (int c : {0, 2, 4, 5, 6})
        QCOMPARE(model.flags(model.index(0, c)), typed);
    for (int c : {1, 3, 7, 8})
        QCOMPARE(model.flags(model.index(0, c)), Qt::ItemFlags(Qt::NoItemFlags));
}

void TestSaleModel::cellsOfALineAndOfABlankLine()
{
    SaleModel model(nullptr);
    model.appendBlankRows(1);
    fillLine(model, 0);
    QStringList line;
    QStringList blank;
    for (int c = 0; c < model.columnCount(); ++c) {
        // The filled line's texts are trimmed before comparing, while the blank line's texts are
        // compared exactly as they come.
        line << model.index(0, c).data().toString().trimmed();
        blank << model.index(1, c).data().toString();
    }
    // No amount yet: MRP, rate and amount stay empty; QTY shows 1.
    QCOMPARE(line, QStringList({"SOAP", "", "1", "", "0", "0", "0", "18.00", ""}));
    // The blank line gives an empty string in each of its nine cells.
    QCOMPARE(blank.join(QString()), QString());
    QCOMPARE(blank.size(), 9);
    // Typing QTY 2 fills the figures from the lot: MRP 150.00, rate 100.00, and an amount of 2 ×
    // 100 = 200.00.
    QVERIFY(model.setData(model.index(0, SaleModel::Quantity), "2", Qt::EditRole));
    line.clear();
    for (int c = 0; c < model.columnCount(); ++c)
        line << model.index(0, c).data().toString().trimmed();
    QCOMPARE(line, QStringList({"SOAP", "150.00", "2", "100.00", "0", "0", "0", "18.00", "200.00"}));
    // A filled product cell carries no tooltip.
    QCOMPARE(model.index(0, 0).data(Qt::ToolTipRole), QVariant());
}

// Rate 100: what a typed text does to the line, and whether the edit
// counts as accepted (the screen moves on) or refused (it stays).
void TestSaleModel::typedCells_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("refusal"); // what the grid's view is told; empty: nothing
    const QString notWhole = QStringLiteral("Quantity must be a whole number");
    const QString discountNotWhole = QStringLiteral("Discount must be a whole number");
    // 3 × 100.00 = 300.00, and the edit is accepted.
    QTest::newRow("quantity") << int(SaleModel::Quantity) << "3" << true << "300.00" << "";
    // A refused value leaves the amount of the quantity 1 typed beforehand, 100.00, and sends the
    // refusal text to the view.
    QTest::newRow("quantity 2.5") << int(SaleModel::Quantity) << "2.5" << false << "100.00" << notWhole;
    // A negative figure is refused with the same not-whole text.
    QTest::newRow("quantity -1") << int(SaleModel::Quantity) << "-1" << false << "100.00" << notWhole;
    // FREE is accepted but leaves the amount unchanged: only QTY is charged.
    QTest::newRow("free 2") << int(SaleModel::Free) << "2" << true << "100.00" << "";
    QTest::newRow("free x") << int(SaleModel::Free) << "x" << false << "100.00" << notWhole;
    // DIS1 10 takes 10 % off 100.00, giving 90.00; DIS2 5 below gives 95.00 the same way.
    QTest::newRow("DIS1 10") << int(SaleModel::Discount1) << "10" << true << "90.00" << "";
    QTest::newRow("DIS1 10.5") << int(SaleModel::Discount1) << "10.5" << false << "100.00" << discountNotWhole;
    QTest::newRow("DIS2 5") << int(SaleModel::Discount2) << "5" << true << "95.00" << "";
    QTest::newRow("DIS2 x") << int(SaleModel::Discount2) << "x" << false << "100.00" << discountNotWhole;
    // GST% 12.5 is accepted, yet the line's GST stays at 18, as the final check of typedCells
    // shows.
    QTest::newRow("GST 12.5 is not stored") << int(SaleModel::Gst) << "12.5" << true << "100.00" << "";
    QTest::newRow("GST x") << int(SaleModel::Gst) << "x" << false << "100.00" << "Invalid GST";
    // AMOUNT cannot be typed, yet setData still returns true and Enter fires once; the amount
    // stays at 100.00.
    QTest::newRow("amount is not typed") << int(SaleModel::Amount) << "5" << true << "100.00" << "";
}

void TestSaleModel::typedCells()
{
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QFETCH(QString, refusal);
    SaleModel model(nullptr);
    fillLine(model, 0);
    // QTY 1 is stored first, so every row starts from a stored quantity and an amount of 100.00
    // before the edit under test.
    QVERIFY(model.setData(model.index(0, SaleModel::Quantity), "1", Qt::EditRole));
    QSignalSpy enter(&model, &SaleModel::handleEnterTriggered);
    QSignalSpy refused(&model, &SaleModel::valueRefused);
    QCOMPARE(model.setData(model.index(0, column), text, Qt::EditRole), accepted);
    // handleEnterTriggered fires once exactly when the edit is accepted, and never when it is
    // refused.
    QCOMPARE(enter.count(), accepted ? 1 : 0);
    QTEST(model.rowAt(0).amount, "amount");
    QCOMPARE(refused.count(), refusal.isEmpty() ? 0 : 1);
    if (!refusal.isEmpty())
        QCOMPARE(refused.first().value(0).toString(), refusal);
    // GST stays "18" in every row, including the accepted 12.5.
    QCOMPARE(model.rowAt(0).gstPercent, QStringLiteral("18"));
}

void TestSaleModel::readOnlyRefusesEveryEdit()
{
    SaleModel model(nullptr, SaleModel::PendingSide::None);
    fillLine(model, 0);
    model.setReadOnly(true);
    QSignalSpy enter(&model, &SaleModel::handleEnterTriggered);
    // Every column refuses, the typed ones included, and no Enter is sent.
    for (int c = 0; c < model.columnCount(); ++c)
        QVERIFY(!model.setData(model.index(0, c), "1", Qt::EditRole));
    QVERIFY(enter.isEmpty());
    // The quantity stays empty, because fillLine stores none; the "1" that QTY shows on a filled
    // line is display only.
    QVERIFY(model.rowAt(0).quantity.isEmpty());
}

void TestSaleModel::lotTaxTypeComesWithTheLot()
{
    // A second SOAP lot is added and switched to inclusive purchase tax, so the two lots differ
    // only in tax type.
    ItemStockDelegate inclusive = addLot(m_soap, "222", "5");
    QVERIFY(DBProducts::instance()->updatePurchaseTaxType(inclusive.ID, TaxMode::INCLUSIVE));
    SaleModel model(nullptr);
    fillLine(model, 0);
    QCOMPARE(model.rowAt(0).taxType, TaxMode::EXCLUSIVE);
    fillLine(model, 0, inclusive.ID);
    QCOMPARE(model.rowAt(0).taxType, TaxMode::INCLUSIVE);
    QCOMPARE(model.rowAt(0).stockId, inclusive.ID);
}

void TestSaleModel::removeEmptyRowsKeepsTypedLines()
{
    SaleModel model(nullptr);
    model.appendBlankRows(3);
    fillLine(model, 1);
    QVERIFY(model.setData(model.index(3, SaleModel::Discount1), "5", Qt::EditRole));
    model.removeEmptyRows();
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.rowAt(0).itemName, QStringLiteral("SOAP"));
}

// Lot of 10. Lines as quantity/free typed in order on lines 0 and 1 of the
// same lot; stored = the line was loaded from a stored bill holding 4.
void TestSaleModel::stockCheck_data()
{
    QTest::addColumn<QString>("negativeStock");
    QTest::addColumn<QString>("balance");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QList<bool>>("accepted");
    // 10 of a lot of 10 passes, while 11 is refused unless negative stock is on; with the switch
    // absent, 11 is accepted as well.
    QTest::newRow("10 of 10") << "FALSE" << "10" << false << QStringList{"0:Q:10"} << QList<bool>{true};
    QTest::newRow("11 of 10") << "FALSE" << "10" << false << QStringList{"0:Q:11"} << QList<bool>{false};
    QTest::newRow("11 with negative stock on") << "TRUE" << "10" << false << QStringList{"0:Q:11"} << QList<bool>{true};
    QTest::newRow("11, switch absent") << "" << "10" << false << QStringList{"0:Q:11"} << QList<bool>{true};
    // QTY and FREE count together, in either order: 8 + 3 = 11 is refused whichever comes second.
    QTest::newRow("8 and 3 free") << "FALSE" << "10" << false << QStringList{"0:Q:8", "0:F:3"}
                                  << QList<bool>{true, false};
    QTest::newRow("3 free, then 8") << "FALSE" << "10" << false << QStringList{"0:F:3", "0:Q:8"}
                                    << QList<bool>{true, false};
    // The other unsaved line counts too: 6 + 5 = 11 is refused, and 6 + 4 = 10 passes.
    QTest::newRow("6 and 5 on two lines") << "FALSE" << "10" << false << QStringList{"0:Q:6", "1:Q:5", "1:Q:4"}
                                          << QList<bool>{true, false, true};
    // A line lowered from 8 to 1 is accepted even though 8 + 2 = 10 already holds the whole lot.
    QTest::newRow("lowering never needs stock") << "FALSE" << "10" << false << QStringList{"0:Q:8", "1:Q:2", "0:Q:1"}
                                                << QList<bool>{true, true, true};
    // The stored line's own 4 counts alongside the balance of 2, so up to 2 + 4 = 6 passes and 7
    // is refused.
    QTest::newRow("stored 4, balance now 2: 6") << "FALSE" << "2" << true << QStringList{"0:Q:6"} << QList<bool>{true};
    QTest::newRow("stored 4, balance now 2: 7") << "FALSE" << "2" << true << QStringList{"0:Q:7"} << QList<bool>{false};
}

void TestSaleModel::stockCheck()
{
    QFETCH(QString, negativeStock);
    QFETCH(QString, balance);
    QFETCH(bool, stored);
    QFETCH(QStringList, typed);
    QFETCH(QList<bool>, accepted);
    // An empty value leaves the switch unset; the row that does this expects 11 to be accepted.
    if (!negativeStock.isEmpty())
        setSwitch(SettingKey::ENABLE_NEGATIVE_STOCK, negativeStock);
    // The balance is written straight into the year file through DatabaseProbe, not through the
    // model.
    QVERIFY(DatabaseProbe::exec(m_path, QStringLiteral("UPDATE ITEMS_STOCK SET BALANCE_STOCK = '%1' WHERE ID = %2")
                                            .arg(balance)
                                            .arg(m_soap.stock.ID)));
    SaleModel model(nullptr);
    // The rows are cleared so that the stored line appended below lands at row 0, where the typed
    // entries aim.
    model.clearRows();
    if (stored) {
        // A line as loaded from a stored bill, holding quantity 4 of SOAP's lot.
        TransactionItemDelegate line("SOAP", m_soap.item.ID, "6", "150.00", "PCS", "4", "0", "80.00", "100.00", "",
                                     "", "18", "400.00", "9", "9", m_soap.stock.ID, "EXCLUSIVE", "4", "0");
        model.appendLine(line);
        // Reserves the loaded lines; the "stored" rows show that the line's own 4 then counts in
        // its favour, not against it.
        model.updatePendingQuantities();
    } else {
        model.appendBlankRows(2);
        fillLine(model, 0);
        fillLine(model, 1);
    }
    QSignalSpy refused(&model, &SaleModel::valueRefused);
    QSignalSpy entered(&model, &SaleModel::handleEnterTriggered);
    for (int i = 0; i < typed.size(); ++i) {
        // Each entry reads "row:column:value", where Q means QTY and F means FREE.
        const QStringList parts = typed.at(i).split(QLatin1Char(':'));
        const int row = parts.at(0).toInt();
        const int column = parts.at(1) == "Q" ? SaleModel::Quantity : SaleModel::Free;
        // Refusals carrying the stock text are counted before each edit; the count must stay the
        // same exactly when the edit is accepted.
        const int before = refusalsWith(refused, QStringLiteral("Quantity more than available stock"));
        const int enteredBefore = entered.count();
        QCOMPARE(model.setData(model.index(row, column), parts.at(2), Qt::EditRole), accepted.at(i));
        // An accepted value is stored exactly as typed, and a refused one leaves the field as it
        // was.
        const bool kept = (column == SaleModel::Quantity ? model.rowAt(row).quantity : model.rowAt(row).freeQuantity)
                          == parts.at(2);
        QVERIFY2(kept == accepted.at(i), qPrintable(typed.at(i)));
        QCOMPARE(refusalsWith(refused, QStringLiteral("Quantity more than available stock")) == before,
                 accepted.at(i));
        // A refused value ends the edit where it is: the screen's walk does not run.
        QCOMPARE(entered.count() - enteredBefore, accepted.at(i) ? 1 : 0);
    }
}

// A refused 11 leaves the 3 the line held reserved for it.
void TestSaleModel::refusedQuantityKeepsTheLinesReservation()
{
    // Negative stock is off, so the lot's 10 is a hard limit.
    setSwitch(SettingKey::ENABLE_NEGATIVE_STOCK, "FALSE");
    SaleModel model(nullptr);
    fillLine(model, 0);
    // QTY 3 reserves 3 of the lot in Transaction for this line.
    QVERIFY(model.setData(model.index(0, SaleModel::Quantity), "3", Qt::EditRole));
    QCOMPARE(Transaction::instance()->pendingSaleQuantity(m_soap.item.ID, m_soap.stock.ID), qint64(3));
    // isQuantityAvailable counts the other lines and the balance, and refuses 11 of a lot of 10.
    QVERIFY(!model.isQuantityAvailable("11", 0));
    QVERIFY(!model.setData(model.index(0, SaleModel::Quantity), "11", Qt::EditRole));
    QCOMPARE(model.rowAt(0).quantity, QStringLiteral("3"));
    QCOMPARE(Transaction::instance()->pendingSaleQuantity(m_soap.item.ID, m_soap.stock.ID), qint64(3));
    // Availability stays at 10 − 3 = 7, since the refused 11 changed no reservation.
    QCOMPARE(Transaction::instance()->availableQuantity(m_soap.item.ID, m_soap.stock.ID), qint64(7));
}

// The test entry point, with widget support, for TestSaleModel.
VORNDAL_TEST_MAIN_WIDGETS(TestSaleModel)
#include "tst_salemodel.moc"
