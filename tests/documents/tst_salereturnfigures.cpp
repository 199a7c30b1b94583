/*
 * Tests how a sale return's grid lines become its figures, its posted lines and its printout
 * total, and how the return grid takes typed cells. Each grid line is built by a helper that works
 * out its amount the way the grid does. A second helper rebuilds the printout total from posted
 * lines, so a test can check that the screen and the printout agree. The tests share process-wide
 * state: the default locale, the stored settings and the pending sale quantities held by the
 * `Transaction` instance. `cleanup` clears that state after every test function, so the order of
 * the tests does not matter.
 */
#include "BillRows.h"
#include "Constants.h"
#include "DocumentMetaTypes.h"
#include "EntryFigures.h"
#include "Money.h"
#include "SaleReturnFigures.h"
#include "SaleReturnModel.h"
#include "SettingsAccess.h"
#include "TestSupport.h"
#include "Transaction.h"

#include <QSignalSpy>

namespace {

using Lines = QList<TransactionItemDelegate>;
using TypedCells = QList<QPair<int, QString>>;

// A grid line of the return as the grid holds it, its amount worked out
// from rate, quantity and discounts as the grid does.
TransactionItemDelegate returnLine(qint64 stockId, const QString &rate, const QString &quantity, const QString &gst,
                                   const QString &discount1 = QString(), const QString &discount2 = QString(),
                                   const QString &free = QString())
{
    TransactionItemDelegate line;
    // The item id is the stock id plus 100, so item and lot ids never match. For stock 1 the item
    // is 101, which is the id `gridHoldsNothingPending` queries.
    line.itemId = 100 + stockId;
    line.stockId = stockId;
    line.itemName = QStringLiteral("ITEM %1").arg(stockId);
    line.unitName = QStringLiteral("PCS");
    line.saleRate = rate;
    line.quantity = quantity;
    line.freeQuantity = free;
    line.discount1 = discount1;
    line.discount2 = discount2;
    line.gstPercent = gst;
    // MRP and purchase rate are fixed for every line, so the grid's MRP cell reads "150.00"
    // whatever the rate.
    line.mrp = QStringLiteral("150.00");
    line.purchaseRate = QStringLiteral("80.00");
    // Free quantity is not passed to `lineAmountPaise`, so free goods add nothing to the amount.
    // For example, rate 100, quantity 3, DIS1 10 and DIS2 5 give 300, then 270, then 256.50, with
    // DIS2 taken on the amount already discounted.
    line.amount = Money::fromPaise(EntryFigures::lineAmountPaise(rate, quantity, discount1, discount2));
    return line;
}

// What the printout makes of the posted lines, as it reads them back from
// the stored stock rows.
qint64 printedTotal(const Lines &posted, bool exclusive)
{
    // The amount is parsed back from its text and the counts from their strings, as the stored
    // rows hold them. A quantity that is not a number counts as 0.
    QList<BillRows::Line> printed;
    for (const TransactionItemDelegate &line : posted) {
        BillRows::Line p;
        p.stockId = line.stockId;
        p.name = line.itemName;
        p.rate = line.saleRate;
        p.count = line.quantity.toLongLong();
        p.free = line.freeQuantity.toLongLong();
        p.amountPaise = Money::parsePaise(line.amount);
        p.gstPercent = Money::parse(line.gstPercent);
        printed << p;
    }
    // Only the total is compared, and it is built in the return's shape with the same tax mode the
    // screen used.
    return BillRows::build(printed, BillRows::Shape::Return, exclusive).totalPaise;
}

// Puts paise in the same text form as the line amounts, so whole lists of figures can be compared
// at once.
QString money(qint64 paise)
{
    return Money::fromPaise(paise);
}

} // namespace

// The sale return's figures in paise (the tax of the bill returned,
// exclusive or inclusive, on the discounted amounts, worked out on the lines
// it posts), the lines it posts (one per lot), the limit of picked
// quantities per lot, and its grid: what each typed cell takes, and that
// nothing of a return is held pending.
class TestSaleReturnFigures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void figures_data();
    void figures();
    void postedLinesOnePerLot_data();
    void postedLinesOnePerLot();
    void screenAndPrintoutAgree_data();
    void screenAndPrintoutAgree();
    void pickedQuantityLimit_data();
    void pickedQuantityLimit();
    void storedLineLoadsAsStored();

    void gridColumnsAndCells();
    void gridTypedCells_data();
    void gridTypedCells();
    void gridHoldsNothingPending();
};

void TestSaleReturnFigures::initTestCase()
{
    // Fixes the default locale, so formatted figures such as "1,000.00" don't depend on the
    // machine running the tests.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::India));
    TestSupport::clearSettings();
}

void TestSaleReturnFigures::cleanup()
{
    // Qt calls `cleanup` after each test function. This drops the pending quantity that
    // `gridHoldsNothingPending` sets, so it cannot carry over into a later test.
    Transaction::instance()->clearPendingSaleQuantities();
    TestSupport::clearSettings();
}

// One line of a return: rate, quantity, DIS1, DIS2, GST, free and the
// bill's tax mode; its amount and the return's figures.
void TestSaleReturnFigures::figures_data()
{
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("discount1");
    QTest::addColumn<QString>("discount2");
    QTest::addColumn<QString>("gst");
    QTest::addColumn<QString>("free");
    QTest::addColumn<bool>("exclusive");
    QTest::addColumn<QStringList>("expected"); // amount, goods, GST, CGST, SGST, bill, discount, quantity

    // 100 × 2 = 200, and 10 % off leaves 180. 18 % of 180 is 32.40, halved to 16.20 each for CGST
    // and SGST, so the bill is 212.40. DISCOUNT is the 20.00 taken off.
    QTest::newRow("exclusive, DIS1 10 %: tax on the discounted amount")
        << "100" << "2" << "10" << "" << "18" << "" << true
        << QStringList{"180.00", "180.00", "32.40", "16.20", "16.20", "212.40", "20.00", "2"};
    // Inclusive, the rate already holds the tax: 118 / 1.18 leaves 100 of goods and 18 of GST.
    QTest::newRow("inclusive at 118: the tax contained")
        << "118" << "1" << "" << "" << "18" << "" << false
        << QStringList{"118.00", "100.00", "18.00", "9.00", "9.00", "118.00", "0.00", "1"};
    // 300 less 10 % is 270, and less 5 % is 256.50. 18 % of that is 46.17, an odd paisa, which
    // goes to CGST (23.09 against 23.08). DISCOUNT counts only the first 30.00.
    QTest::newRow("two discounts; DISCOUNT is the first one's share")
        << "100" << "3" << "10" << "5" << "18" << "" << true
        << QStringList{"256.50", "256.50", "46.17", "23.09", "23.08", "302.67", "30.00", "3"};
    // 236 less 10 % is 212.40. Inside that sit 180 of goods and 32.40 of tax, and DISCOUNT is 10 %
    // of 236, which is 23.60.
    QTest::newRow("inclusive with discounts")
        << "118" << "2" << "10" << "" << "18" << "" << false
        << QStringList{"212.40", "180.00", "32.40", "16.20", "16.20", "212.40", "23.60", "2"};
    // The one free piece raises the quantity to 3, while 5 % is taken only on the 200 of paid
    // goods.
    QTest::newRow("free goods carry no amount")
        << "100" << "2" << "" << "" << "5" << "1" << true
        << QStringList{"200.00", "200.00", "10.00", "5.00", "5.00", "210.00", "0.00", "3"};
    // 18 % of 0.61 is 0.1098, which rounds to 0.11. It splits unevenly as 0.06 and 0.05, with CGST
    // taking the extra paisa.
    QTest::newRow("odd paisa on CGST")
        << "0.61" << "1" << "" << "" << "18" << "" << true
        << QStringList{"0.61", "0.61", "0.11", "0.06", "0.05", "0.72", "0.00", "1"};
    // An empty GST percent means no tax at all, so goods and bill are equal.
    QTest::newRow("no GST") << "45.50" << "4" << "" << "" << "" << "" << true
                            << QStringList{"182.00", "182.00", "0.00", "0.00", "0.00", "182.00", "0.00", "4"};
}

void TestSaleReturnFigures::figures()
{
    QFETCH(QString, rate);
    QFETCH(QString, quantity);
    QFETCH(QString, discount1);
    QFETCH(QString, discount2);
    QFETCH(QString, gst);
    QFETCH(QString, free);
    QFETCH(bool, exclusive);
    QFETCH(QStringList, expected);
    const TransactionItemDelegate line = returnLine(1, rate, quantity, gst, discount1, discount2, free);
    const SaleReturnFigures::Totals totals = SaleReturnFigures::totals({line}, exclusive);
    // The figures are listed in the order the `expected` column names them. The line's own amount
    // comes first, unformatted, as the helper set it.
    const QStringList got = {line.amount,
                             money(totals.bill.goodsPaise),
                             money(totals.bill.taxPaise),
                             money(totals.bill.cgstPaise),
                             money(totals.bill.sgstPaise),
                             money(totals.bill.billPaise),
                             money(totals.discountPaise),
                             QString::number(totals.returnQuantity)};
    QCOMPARE(got, expected);
    // The shown bill value must be the same text as the bill figure in paise.
    QCOMPARE(totals.billValueText(), expected.at(5));
    // These two checks hold for every row: goods plus tax make the bill, and CGST plus SGST make
    // the tax.
    QCOMPARE(totals.bill.goodsPaise + totals.bill.taxPaise, totals.bill.billPaise);
    QCOMPARE(totals.bill.cgstPaise + totals.bill.sgstPaise, totals.bill.taxPaise);
}

// Lines of one lot become one posted line with quantity (free included),
// free quantity and amount summed; lines without an item, and lots that
// bring nothing back, post nothing.
void TestSaleReturnFigures::postedLinesOnePerLot_data()
{
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<QStringList>("posted"); // lot:quantity:free:amount

    // A line with no item or lot is marked by ids of -1 and empty text fields.
    TransactionItemDelegate blank;
    blank.itemId = -1;
    blank.stockId = -1;
    // Quantity is 2 + 1 free + 3 = 6, with free 1. The amount is 200 + 270 = 470, since the second
    // line takes DIS1 10 %.
    QTest::newRow("two lines of one lot, free on the first")
        << Lines{returnLine(1, "100", "2", "18", "", "", "1"), returnLine(1, "100", "3", "18", "10")}
        << QStringList{"1:6:1:470.00"};
    // Lot 2 comes first because it appears first. Its two lines merge into quantity 3 and 50 + 100
    // = 150.00.
    QTest::newRow("lots in the order they first appear")
        << Lines{returnLine(2, "50", "1", "5"), returnLine(1, "100", "1", "18"), returnLine(2, "50", "2", "5")}
        << QStringList{"2:3:0:150.00", "1:1:0:100.00"};
    // Lot 3 is at quantity 0 and brings nothing back, so only lot 1 posts.
    QTest::newRow("a blank line and a lot at 0") << Lines{blank, returnLine(3, "10", "0", "5"), returnLine(1, "7", "1", "5")}
                                                << QStringList{"1:1:0:7.00"};
    QTest::newRow("only a blank line") << Lines{blank} << QStringList{};
}

void TestSaleReturnFigures::postedLinesOnePerLot()
{
    QFETCH(Lines, lines);
    QFETCH(QStringList, posted);
    QStringList got;
    for (const TransactionItemDelegate &line : SaleReturnFigures::itemList(lines))
        got << QStringLiteral("%1:%2:%3:%4").arg(line.stockId).arg(line.quantity, line.freeQuantity, line.amount);
    QCOMPARE(got, posted);
    // When nothing posts, the totals must be zero too, since they are worked out on the posted
    // lines.
    if (posted.isEmpty()) {
        const SaleReturnFigures::Totals totals = SaleReturnFigures::totals(lines, true);
        QCOMPARE(totals.bill.billPaise, qint64(0));
        QCOMPARE(totals.returnQuantity, qint64(0));
    }
}

// Amounts whose tax rounds differently line by line than on their sum: the
// screen takes the tax on the posted lines, so its bill value is the one the
// printout adds up from the stored rows.
void TestSaleReturnFigures::screenAndPrintoutAgree_data()
{
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<bool>("exclusive");
    QTest::addColumn<QString>("bill");
    // Both lines are lot 1, so they post as one 0.06 line. Its 18 % tax of 1.08 paise rounds to 1
    // paisa, so the bill is 0.07.
    QTest::newRow("two lines of 0.03 at 18 %, exclusive")
        << Lines{returnLine(1, "0.03", "1", "18"), returnLine(1, "0.03", "1", "18")} << true << "0.07";
    // Inclusive, the tax sits inside the 0.06, so the bill stays at the posted amount.
    QTest::newRow("the same, inclusive") << Lines{returnLine(1, "0.03", "1", "18"), returnLine(1, "0.03", "1", "18")}
                                         << false << "0.06";
    QTest::newRow("three lots, discounts")
        << Lines{returnLine(1, "99.99", "3", "12", "7.5"), returnLine(2, "10.10", "7", "28", "", "3"),
                 returnLine(1, "99.99", "1", "12")}
        << true << "510.54";
}

void TestSaleReturnFigures::screenAndPrintoutAgree()
{
    QFETCH(Lines, lines);
    QFETCH(bool, exclusive);
    QFETCH(QString, bill);
    const SaleReturnFigures::Totals totals = SaleReturnFigures::totals(lines, exclusive);
    QCOMPARE(totals.billValueText(), bill);
    // The printout reads the posted lines back as stored rows, and its total must equal the
    // screen's bill in paise.
    QCOMPARE(printedTotal(totals.itemList, exclusive), totals.bill.billPaise);
}

// Picked SOAP 4 and OIL 2: what each grid line may bring back, by lot and
// not by position; a lot not picked has no limit (-1).
void TestSaleReturnFigures::pickedQuantityLimit_data()
{
    QTest::addColumn<Lines>("grid");
    QTest::addColumn<QList<qint64>>("allowed");
    QTest::addColumn<int>("firstOver");

    // The pick list is SOAP (lot 1) at 4 and OIL (lot 2) at 2. The copies change only the
    // quantity, so they keep the same lot.
    const TransactionItemDelegate soap = returnLine(1, "100", "4", "18");
    const TransactionItemDelegate oil = returnLine(2, "50", "2", "5");
    TransactionItemDelegate soapOne = soap;
    soapOne.quantity = "1";
    TransactionItemDelegate oilThree = oil;
    oilThree.quantity = "3";
    // Lot 3 is never picked.
    const TransactionItemDelegate other = returnLine(3, "10", "9", "5");
    QTest::newRow("as picked") << Lines{soap, oil} << QList<qint64>{4, 2} << -1;
    QTest::newRow("SOAP deleted: OIL still 2") << Lines{oil} << QList<qint64>{2} << -1;
    // A line may bring back its lot's cap less what the lot's other lines hold: 4 − 1 = 3 and 4 −
    // 4 = 0. The first line over is row 2, where the lot's running total reaches 5 of 4.
    QTest::newRow("SOAP on two lines shares 4") << Lines{soap, oil, soapOne} << QList<qint64>{3, 2, 0} << 2;
    // OIL at 3 passes its cap of 2 on row 0 by itself. -1 in `firstOver` means no line is over.
    QTest::newRow("OIL over its 2") << Lines{oilThree, soap} << QList<qint64>{2, 4} << 0;
    QTest::newRow("a lot not picked") << Lines{other, soap} << QList<qint64>{-1, 4} << -1;
}

void TestSaleReturnFigures::pickedQuantityLimit()
{
    QFETCH(Lines, grid);
    QFETCH(QList<qint64>, allowed);
    QFETCH(int, firstOver);
    const QHash<SaleReturnFigures::LotKey, qint64> caps =
        SaleReturnFigures::pickedCaps({returnLine(1, "100", "4", "18"), returnLine(2, "50", "2", "5")});
    QList<qint64> got;
    for (int row = 0; row < grid.size(); ++row)
        got << SaleReturnFigures::allowedQuantity(grid, row, caps);
    QCOMPARE(got, allowed);
    QCOMPARE(SaleReturnFigures::firstLineOverCap(grid, caps), firstOver);
}

// A stored return of 3 + 1 free at 95: it loads as stored, whatever the lot
// sells at now.
void TestSaleReturnFigures::storedLineLoadsAsStored()
{
    StockTransactionDelegate stored;
    stored.ID = 41;
    stored.ITEM_ID = 7;
    stored.STOCK_ID = 9;
    stored.ITEM_NAME = QStringLiteral("SOAP");
    stored.UNIT_NAME = QStringLiteral("PCS");
    // The stored count of 4 includes the 1 free piece, and the stored amount is negative, as a
    // return's stock row holds it.
    stored.STOCK_COUNT = QStringLiteral("4");
    stored.FREE_DISCOUNT = QStringLiteral("1");
    stored.SALE_RATE = QStringLiteral("95.00");
    stored.PURCHASE_RATE = QStringLiteral("80.00");
    stored.DISCOUNT_1 = QStringLiteral("0");
    stored.DISCOUNT_2 = QStringLiteral("0");
    stored.AMOUNT = QStringLiteral("-285.00");
    ItemStockDelegate lot;
    lot.ID = 9;
    lot.ITEM_ID = 7;
    lot.MRP = QStringLiteral("150.00");
    // The lot's current rate of 110 differs from the stored 95, to show that the stored rate wins.
    lot.SALE_RATE = QStringLiteral("110.00");
    ItemDelegate item;
    item.ID = 7;
    // Only IGST matches the line's GST percent of 18.
    item.IGST = QStringLiteral("18");
    item.CGST = QStringLiteral("9");
    item.SGST = QStringLiteral("9");
    const TransactionItemDelegate line = SaleReturnFigures::storedLine(stored, lot, item);
    QCOMPARE(QStringList({line.quantity, line.freeQuantity, line.saleRate, line.amount, line.gstPercent, line.mrp}),
             QStringList({"3", "1", "95.00", "285.00", "18", "150.00"}));
    // Posted again unchanged, it is the stored line.
    const TransactionItemDelegate posted = SaleReturnFigures::itemList({line}).value(0);
    QCOMPARE(QStringList({posted.quantity, posted.freeQuantity, posted.amount}), QStringList({"4", "1", "285.00"}));
}

void TestSaleReturnFigures::gridColumnsAndCells()
{
    SaleReturnModel model(nullptr);
    // A new grid starts with one blank row.
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.columnCount(), 9);
    QStringList headers;
    QStringList blank;
    for (int c = 0; c < model.columnCount(); ++c) {
        headers << model.headerData(c, Qt::Horizontal).toString();
        blank << model.index(0, c).data().toString();
    }
    QCOMPARE(headers, QStringList({"PRODUCT", "MRP", "QTY", "RATE", "FREE", "DIS1%", "DIS2%", "GST%", "AMOUNT"}));
    // `QVector<QString>(9)` gives nine empty strings, one for each cell of the blank row.
    QCOMPARE(blank, QVector<QString>(9).toList());
    const Qt::ItemFlags typed = Qt::ItemIsEnabled | Qt::ItemIsEditable;
    // Product, QTY, FREE, DIS1% and DIS2% can be typed. MRP, RATE, GST% and AMOUNT carry no flags
    // at all.
    for (int c : {0, 2, 4, 5, 6})
        QCOMPARE(model.flags(model.index(0, c)), typed);
    for (int c : {1, 3, 7, 8})
        QCOMPARE(model.flags(model.index(0, c)), Qt::ItemFlags(Qt::NoItemFlags));

    // The line is chosen with no quantity and a zero amount. The appended row shows quantity 1 but
    // keeps the amount of 0.00.
    TransactionItemDelegate chosen = returnLine(1, "1000", "", "18");
    chosen.amount = QStringLiteral("0.00");
    model.appendLine(chosen);
    QStringList cells;
    for (int c = 0; c < model.columnCount(); ++c)
        cells << model.index(1, c).data().toString().trimmed();
    // The appended line lands on row 1, after the blank row. Cells are trimmed before comparing,
    // and the rate shows group separators.
    QCOMPARE(cells, QStringList({"ITEM 1", "150.00", "1", "1,000.00", "0", "0", "0", "18.00", "0.00"}));
}

// What a typed cell does to a line of rate 100: the text, whether it is
// taken, and the line's quantity, free, DIS1, DIS2 and amount after it.
void TestSaleReturnFigures::gridTypedCells_data()
{
    QTest::addColumn<TypedCells>("typed");
    QTest::addColumn<bool>("lastTaken");
    QTest::addColumn<QStringList>("line");
    QTest::addColumn<QStringList>("refusals");
    using Typed = TypedCells;
    const QStringList notWhole{QStringLiteral("Quantity must be a whole number")};
    // Each `line` list holds quantity, free, DIS1, DIS2 and amount, read after every cell has been
    // typed.
    QTest::newRow("quantity 3, DIS1 10, DIS2 5")
        << Typed{{2, "3"}, {5, "10"}, {6, "5"}} << true << QStringList{"3", "", "10", "5", "256.50"} << QStringList();
    // The refused 2.5 leaves the 2 typed before it, and the amount that goes with it.
    QTest::newRow("quantity 2.5 refused") << Typed{{2, "2"}, {2, "2.5"}} << false
                                          << QStringList{"2", "", "", "", "200.00"} << notWhole;
    QTest::newRow("letters as quantity refused") << Typed{{2, "ab"}} << false
                                                 << QStringList{"1", "", "", "", "100.00"} << notWhole;
    QTest::newRow("free quantity") << Typed{{4, "2"}} << true << QStringList{"1", "2", "", "", "100.00"}
                                   << QStringList();
    QTest::newRow("letters as discount refused") << Typed{{5, "x"}} << false
                                                 << QStringList{"1", "", "", "", "100.00"}
                                                 << QStringList{"Discount must be a whole number"};
    // Typing into the RATE and AMOUNT cells is reported as taken, yet it changes nothing on the
    // line.
    QTest::newRow("rate and amount are not typed") << Typed{{3, "5"}, {8, "1"}} << true
                                                   << QStringList{"1", "", "", "", "100.00"} << QStringList();
    // Column 9 lies beyond the grid: it is not taken, and no refusal text is sent.
    QTest::newRow("a column beyond the grid") << Typed{{9, "1"}} << false << QStringList{"1", "", "", "", "100.00"}
                                              << QStringList();
}

void TestSaleReturnFigures::gridTypedCells()
{
    QFETCH(TypedCells, typed);
    QFETCH(bool, lastTaken);
    QFETCH(QStringList, line);
    QFETCH(QStringList, refusals);
    SaleReturnModel model(nullptr);
    // Removing the blank row puts the test line at row 0.
    model.removeRow(0);
    model.appendLine(returnLine(1, "100", "1", "18"));
    // One Enter signal is expected for each cell that is taken. Each refusal carries its message
    // as the first argument.
    QSignalSpy entered(&model, &SaleReturnModel::handleEnterTriggered);
    QSignalSpy refused(&model, &SaleReturnModel::valueRefused);
    bool taken = false;
    int accepted = 0;
    for (const auto &cell : typed) {
        // `taken` keeps only the result of the last cell typed, which is what `lastTaken` checks.
        taken = model.setData(model.index(0, cell.first), cell.second, Qt::EditRole);
        accepted += taken ? 1 : 0;
    }
    QCOMPARE(taken, lastTaken);
    const TransactionItemDelegate l = model.rowAt(0);
    QCOMPARE(QStringList({l.quantity, l.freeQuantity, l.discount1, l.discount2, l.amount}), line);
    QCOMPARE(entered.count(), accepted);
    QStringList texts;
    for (const QList<QVariant> &arguments : refused)
        texts << arguments.value(0).toString();
    QCOMPARE(texts, refusals);
}

// Goods come back: no quantity is checked against the lot (which has none
// here and refuses negative stock), nothing is announced pending, and a
// return closed leaves what an open sale holds alone.
void TestSaleReturnFigures::gridHoldsNothingPending()
{
    // With negative stock refused, a lot that has no stock would block a sale quantity. The return
    // must not check it.
    setSetting(SettingKey::ENABLE_NEGATIVE_STOCK, Flag::FALSE_TEXT, SettingKey::SETTINGS);
    // This stands for an open sale holding 3 of item 201, lot 1.
    Transaction::instance()->setPendingSaleQuantity(201, 1, 3);
    {
        SaleReturnModel model(nullptr);
        model.appendLine(returnLine(1, "100", "1", "18"));
        // Row 1 is the appended line, and 25 is taken even though the lot has no stock.
        QVERIFY(model.setData(model.index(1, SaleReturnModel::Quantity), "25", Qt::EditRole));
        QVERIFY(model.setData(model.index(1, SaleReturnModel::Free), "2", Qt::EditRole));
        QCOMPARE(model.rowAt(1).quantity, QStringLiteral("25"));
        // Item 101 on lot 1 is this return's own line, and it has nothing announced as pending.
        QCOMPARE(Transaction::instance()->pendingSaleQuantity(101, 1), qint64(0));
        QCOMPARE(model.pendingSide(), EntryGridModel::PendingSide::None);
    }
    // The block has destroyed the model by this point, and the open sale's 3 must still be held.
    QCOMPARE(Transaction::instance()->pendingSaleQuantity(201, 1), qint64(3));
}

VORNDAL_TEST_MAIN_WIDGETS(TestSaleReturnFigures)
#include "tst_salereturnfigures.moc"
