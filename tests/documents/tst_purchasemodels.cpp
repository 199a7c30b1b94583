/*
 * Qt Test cases for the purchase and purchase return grid models and for the static figure
 * functions that total their lines. Before each test, init opens a fresh year and makes the SOAP
 * item. Grid tests build a model with no parent, put an item and lot on a row, type cells through
 * setData, and watch handleEnterTriggered and valueRefused with QSignalSpy. Pending quantities are
 * read from the shared Transaction singleton, which outlives each model and each test. Figure
 * tests pass lists built by line() straight to totals(), and the last test posts a purchase and a
 * return and reads the stored lines back.
 */
#include "BrokenRead.h"
#include "DBHSN.h"
#include "PurchaseReturnFigures.h"
#include "PurchaseTestSupport.h"
#include "StoredPurchase.h"

#include <QSignalSpy>

using namespace DocumentTest;
using PurchaseTest::Bought;

namespace {

// A grid line with an item: rate, quantity, free, discounts, GST %.
TransactionItemDelegate line(qint64 stockId, const QString &rate, const QString &quantity, const QString &free,
                             const QString &discount1, const QString &discount2, const QString &gst,
                             const QString &taxType = QString())
{
    // The name, the leading numbers and "PCS" are fixed, so figure cases differ only in the
    // arguments passed here.
    TransactionItemDelegate l(QStringLiteral("SOAP"), 1, "10", "150.00", "PCS", quantity, free, rate, "", discount1,
                              discount2, gst, QString(), QString(), QString(), stockId, taxType, "0", "0");
    // The amount is set as a grid row's would be, so the totals functions work from the same line
    // amount the grid shows.
    l.amount = PurchaseModel::lineAmount(l);
    return l;
}

} // namespace

// The purchase and purchase return grids' own parts (columns, typed cells,
// the line amount, pending quantities, marks and limits) and the figures
// of both documents: totals, tax, free goods and lines merged by lot.
class TestPurchaseModels : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function, so each test starts from a new year file and a new SOAP
    // item.
    void init();

    void purchaseColumnsAndCells();
    void purchaseTypedCells_data();
    void purchaseTypedCells();
    void purchaseReadOnlyRefusesEveryEdit();
    void purchasePendingQuantities();
    void purchaseMarksRepeat();
    void returnColumnsAndCells();
    void returnTypedCells_data();
    void returnTypedCells();
    void returnLotFillsTaxTypeAndTheItemsOwnRates();
    void returnLineGivenBackKeepsItsBillLine();
    void returnPickWhoseStockIsNotReadBringsNoLine();
    void purchaseTotals_data();
    void purchaseTotals();
    void returnTotals_data();
    void returnTotals();
    void returnMergesLinesOfALot();
    void storedPurchaseLessItsReturns_data();
    void storedPurchaseLessItsReturns();

private:
    // Path of the open year file; tests that change the file directly (tax type, broken stock
    // column) need it.
    QString m_path;
    Fixtures::ItemFixture m_soap;
};

void TestPurchaseModels::init()
{
    m_path = openYear();
    m_soap = makeSaleItem(QStringLiteral("SOAP"), QStringLiteral("111"));
}

void TestPurchaseModels::purchaseColumnsAndCells()
{
    // A model built with no parent starts with exactly one blank row.
    PurchaseModel model(nullptr);
    QCOMPARE(model.rowCount(), 1);
    QStringList headers;
    for (int c = 0; c < model.columnCount(); ++c) {
        headers << model.headerData(c, Qt::Horizontal).toString();
        // A blank line shows nothing, no defaults.
        QCOMPARE(model.index(0, c).data().toString(), QString());
    }
    QCOMPARE(headers, QStringList({"PRODUCT", "MRP", "P.RATE", "QTY", "FREE", "DIS1%", "DIS2%", "GST%", "AMOUNT"}));
    // The alignment role holds combined flags, so only the horizontal bit is masked out and
    // compared.
    QCOMPARE(model.headerData(0, Qt::Horizontal, Qt::TextAlignmentRole).toInt() & Qt::AlignLeft, int(Qt::AlignLeft));
    QCOMPARE(model.headerData(3, Qt::Horizontal, Qt::TextAlignmentRole).toInt() & Qt::AlignRight,
             int(Qt::AlignRight));
    // A column counts as typed only when its flags are exactly enabled and editable; every other
    // column must carry no flags at all, not even selectable.
    const Qt::ItemFlags typed = Qt::ItemIsEnabled | Qt::ItemIsEditable;
    QList<int> editable;
    for (int c = 0; c < model.columnCount(); ++c) {
        if (model.flags(model.index(0, c)) == typed)
            editable << c;
        else
            QCOMPARE(model.flags(model.index(0, c)), Qt::ItemFlags(Qt::NoItemFlags));
    }
    QCOMPARE(editable, QList<int>({PurchaseModel::Product, PurchaseModel::Quantity, PurchaseModel::Free,
                                   PurchaseModel::Discount1, PurchaseModel::Discount2}));

    // Once SOAP is on the row, Quantity, Free and Discount2 show 1, 0 and 0, yet rowAt(0).quantity
    // stays empty: these are shown defaults, not stored values.
    model.setRowItemStock(0, m_soap.item, m_soap.stock.ID);
    QCOMPARE(model.index(0, PurchaseModel::Quantity).data().toString(), QStringLiteral("1"));
    QCOMPARE(model.index(0, PurchaseModel::Free).data().toString(), QStringLiteral("0"));
    QCOMPARE(model.index(0, PurchaseModel::Discount2).data().toString(), QStringLiteral("0"));
    // The shown rate and GST text may be padded, hence the trim.
    QCOMPARE(model.index(0, PurchaseModel::Rate).data().toString().trimmed(), QStringLiteral("80.00"));
    QCOMPARE(model.index(0, PurchaseModel::Gst).data().toString().trimmed(), QStringLiteral("18.00"));
    QCOMPARE(model.rowAt(0).quantity, QString());
    QVERIFY(!model.index(0, PurchaseModel::Quantity).data(Qt::ToolTipRole).isValid());
}

// SOAP bought at 80.00: a typed cell, whether it is taken, and the line's
// amount afterwards.
void TestPurchaseModels::purchaseTypedCells_data()
{
    QTest::addColumn<QString>("rate");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("refusal"); // what the grid's view is told; empty: nothing
    const int qty = PurchaseModel::Quantity;
    const QString notWhole = QStringLiteral("Quantity must be a whole number");
    QTest::newRow("quantity") << "100" << qty << "3" << true << "300.00" << "";
    // 250000 x 5 gives 1250000.00: no thousands separators, two decimals.
    QTest::newRow("a million and more in two decimals") << "250000" << qty << "5" << true << "1250000.00" << "";
    QTest::newRow("quantity 2.5 refused") << "100" << qty << "2.5" << false << "100.00" << notWhole;
    QTest::newRow("free -1 refused") << "100" << int(PurchaseModel::Free) << "-1" << false << "100.00" << notWhole;
    QTest::newRow("free leaves the amount") << "100" << int(PurchaseModel::Free) << "2" << true << "100.00" << "";
    QTest::newRow("discount 12.5") << "100" << int(PurchaseModel::Discount1) << "12.5" << true << "87.50" << "";
    // A trailing point with no digits after it is not a valid discount.
    QTest::newRow("discount 12. refused") << "100" << int(PurchaseModel::Discount1) << "12." << false << "100.00"
                                          << "Invalid discount";
    QTest::newRow("second discount") << "100" << int(PurchaseModel::Discount2) << "10" << true << "90.00" << "";
    QTest::newRow("second discount 1,5 refused") << "100" << int(PurchaseModel::Discount2) << "1,5" << false
                                                 << "100.00" << "Invalid discount";
    QTest::newRow("rate typed") << "100" << int(PurchaseModel::Rate) << "120" << true << "120.00" << "";
    QTest::newRow("rate 1,20 refused") << "100" << int(PurchaseModel::Rate) << "1,20" << false << "100.00"
                                       << "Invalid rate";
    // Amount is worked out, not typed: setData still returns true and raises enter, but the amount
    // stays 100.00.
    QTest::newRow("amount is not typed") << "100" << int(PurchaseModel::Amount) << "5" << true << "100.00" << "";
}

void TestPurchaseModels::purchaseTypedCells()
{
    QFETCH(QString, rate);
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(bool, taken);
    QFETCH(QString, amount);
    QFETCH(QString, refusal);
    PurchaseModel model(nullptr);
    ItemDelegate item = m_soap.item;
    // The rate is set per case, so the starting amount is rate x 1, e.g. 100.00.
    item.PURCHASE_RATE = rate;
    model.setRowItemStock(0, item, m_soap.stock.ID);
    // Quantity 1 is typed before the spies exist, so that edit is not counted in the figures
    // below.
    QVERIFY(model.setData(model.index(0, PurchaseModel::Quantity), "1"));
    QSignalSpy entered(&model, &PurchaseModel::handleEnterTriggered);
    QSignalSpy refused(&model, &PurchaseModel::valueRefused);
    QCOMPARE(model.setData(model.index(0, column), text), taken);
    // handleEnterTriggered fires once exactly when the edit is taken, and not at all when it is
    // refused.
    QCOMPARE(entered.count(), taken ? 1 : 0);
    QCOMPARE(model.rowAt(0).amount, amount);
    // valueRefused carries the message for the view as its first argument.
    QCOMPARE(refused.count(), refusal.isEmpty() ? 0 : 1);
    if (!refusal.isEmpty())
        QCOMPARE(refused.first().value(0).toString(), refusal);
}

void TestPurchaseModels::purchaseReadOnlyRefusesEveryEdit()
{
    // Read-only is set after the item is placed, so the item can still be set; after that, every
    // column's setData returns false.
    PurchaseModel model(nullptr, PurchaseModel::PendingSide::None);
    model.setRowItemStock(0, m_soap.item, m_soap.stock.ID);
    model.setReadOnly(true);
    QSignalSpy entered(&model, &PurchaseModel::handleEnterTriggered);
    for (int c = 0; c < model.columnCount(); ++c)
        QVERIFY(!model.setData(model.index(0, c), "3"));
    QVERIFY(entered.isEmpty());
    // Quantity stays empty, so none of the refused "3" edits reached the row.
    QCOMPARE(model.rowAt(0).quantity, QString());
}

// Two lines of one lot (5 + 1 free and 3) hold 9; a stored line holds only
// its change, and a stored line lowered holds nothing (never less); the
// model's end clears the table.
void TestPurchaseModels::purchasePendingQuantities()
{
    // Transaction is a singleton holding pending quantities keyed by item and lot, on separate
    // purchase and sale sides.
    Transaction *t = Transaction::instance();
    {
        PurchaseModel model(nullptr);
        model.setRowItemStock(0, m_soap.item, m_soap.stock.ID);
        model.appendBlankRows(1);
        model.setRowItemStock(1, m_soap.item, m_soap.stock.ID);
        model.setData(model.index(0, PurchaseModel::Quantity), "5");
        model.setData(model.index(0, PurchaseModel::Free), "1");
        model.setData(model.index(1, PurchaseModel::Quantity), "3");
        // 5 + 1 free + 3 = 9 on the purchase side; a purchase grid adds nothing to the sale side.
        QCOMPARE(t->pendingPurchaseQuantity(m_soap.item.ID, m_soap.stock.ID), qint64(9));
        QCOMPARE(t->pendingSaleQuantity(m_soap.item.ID, m_soap.stock.ID), qint64(0));
        // Removing row 0 takes away its 6, leaving the 3 of the other row.
        model.removeRow(0);
        QCOMPARE(t->pendingPurchaseQuantity(m_soap.item.ID, m_soap.stock.ID), qint64(3));
        TransactionItemDelegate stored = model.rowAt(0);
        // previousQuantity 10 makes the line look stored, against its current quantity of 3.
        stored.previousQuantity = "10";
        model.clearRows();
        model.appendLine(stored);
        // After appendLine, the test calls this so the table is worked out again from the grid's
        // rows.
        model.updatePendingQuantities();
        QCOMPARE(t->pendingPurchaseQuantity(m_soap.item.ID, m_soap.stock.ID), qint64(0));
    }
    QCOMPARE(t->pendingPurchaseQuantity(m_soap.item.ID, m_soap.stock.ID), qint64(0));
    // A grid that only shows a stored purchase leaves the table alone.
    t->setPendingPurchaseQuantity(m_soap.item.ID, m_soap.stock.ID, 4);
    {
        PurchaseModel shown(nullptr, PurchaseModel::PendingSide::None);
        shown.setRowItemStock(0, m_soap.item, m_soap.stock.ID);
    }
    QCOMPARE(t->pendingPurchaseQuantity(m_soap.item.ID, m_soap.stock.ID), qint64(4));
    // The singleton outlives the test, so the hand-set 4 is cleared here to keep it out of later
    // tests.
    t->clearPendingPurchaseQuantities();
}

void TestPurchaseModels::purchaseMarksRepeat()
{
    PurchaseModel model(nullptr);
    // Stock ID 7 is used as given, both for the row and for the marks set below.
    model.setRowItemStock(0, m_soap.item, 7);
    model.setReturnMark(true, 7);
    // Marks are counted: after two sets and one clear the row still shows "R   SOAP", and only the
    // second clear removes it.
    model.setReturnMark(true, 7);
    model.setReturnMark(false, 7);
    QCOMPARE(model.index(0, PurchaseModel::Product).data().toString(), QStringLiteral("R   SOAP"));
    model.setReturnMark(false, 7);
    QCOMPARE(model.index(0, PurchaseModel::Product).data().toString(), QStringLiteral("SOAP"));
}

void TestPurchaseModels::returnColumnsAndCells()
{
    PurchaseReturnModel model(nullptr);
    QCOMPARE(model.rowCount(), 1);
    QStringList headers;
    for (int c = 0; c < model.columnCount(); ++c) {
        headers << model.headerData(c, Qt::Horizontal).toString();
        QCOMPARE(model.index(0, c).data().toString(), QString());
    }
    // The return grid has PACK and no MRP or GST% columns, and P.RATE comes after FREE.
    QCOMPARE(headers, QStringList({"PRODUCT", "PACK", "QTY", "FREE", "P.RATE", "DIS1%", "DIS2%", "AMOUNT"}));
    QCOMPARE(model.flags(model.index(0, PurchaseReturnModel::Rate)), Qt::ItemFlags(Qt::NoItemFlags));
    QCOMPARE(model.flags(model.index(0, PurchaseReturnModel::Free)),
             Qt::ItemFlags(Qt::ItemIsEnabled | Qt::ItemIsEditable));
    // A line with only a name and an item ID shows, from PACK on, 0, 1, 0, an empty rate, 0, 0 and
    // an empty amount.
    TransactionItemDelegate named;
    named.itemName = QStringLiteral("SOAP");
    named.itemId = m_soap.item.ID;
    model.clearRows();
    model.appendLine(named);
    QStringList shown;
    for (int c = PurchaseReturnModel::Pack; c < model.columnCount(); ++c)
        shown << model.index(0, c).data().toString();
    QCOMPARE(shown, QStringList({"0", "1", "0", "", "0", "0", ""}));
    QVERIFY(!model.index(0, 0).data(Qt::ToolTipRole).isValid());
    // A line not brought by a pick has limit -1.
    QCOMPARE(model.quantityLimit(0), qint64(-1));
}

void TestPurchaseModels::returnTypedCells_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QString>("amount");
    QTest::newRow("quantity 3") << int(PurchaseReturnModel::Quantity) << "3" << true << "300.00";
    QTest::newRow("quantity 2.5 refused") << int(PurchaseReturnModel::Quantity) << "2.5" << false << "100.00";
    QTest::newRow("free 2.5 refused") << int(PurchaseReturnModel::Free) << "2.5" << false << "100.00";
    QTest::newRow("DIS1 2.5") << int(PurchaseReturnModel::Discount1) << "2.5" << true << "97.50";
    QTest::newRow("DIS2 alone") << int(PurchaseReturnModel::Discount2) << "10" << true << "90.00";
    // Unlike the purchase grid, a typed rate is refused here, and the amount stays 100.00.
    QTest::newRow("rate is not typed") << int(PurchaseReturnModel::Rate) << "5" << false << "100.00";
}

void TestPurchaseModels::returnTypedCells()
{
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(bool, taken);
    QFETCH(QString, amount);
    PurchaseReturnModel model(nullptr);
    ItemDelegate item = m_soap.item;
    item.PURCHASE_RATE = "100";
    model.setRowItemStock(0, item, m_soap.stock.ID);
    QVERIFY(model.setData(model.index(0, PurchaseReturnModel::Quantity), "1"));
    QSignalSpy entered(&model, &PurchaseReturnModel::handleEnterTriggered);
    QCOMPARE(model.setData(model.index(0, column), text), taken);
    QCOMPARE(entered.count(), taken ? 1 : 0);
    QCOMPARE(model.rowAt(0).amount, amount);
    // 100 x 3 less 10 % less 5 % of the rest.
    model.setData(model.index(0, PurchaseReturnModel::Quantity), "3");
    model.setData(model.index(0, PurchaseReturnModel::Discount1), "10");
    model.setData(model.index(0, PurchaseReturnModel::Discount2), "5");
    QCOMPARE(model.rowAt(0).amount, QStringLiteral("256.50"));
}

// One HSN code at two rates: SOAP (the 18 % row) is returned at 18 % and
// RICE (the 5 % row) at 5 %, whatever row a search by the code finds.
void TestPurchaseModels::returnLotFillsTaxTypeAndTheItemsOwnRates()
{
    Fixtures::ItemFields fields;
    fields.name = QStringLiteral("RICE");
    fields.hsnCode = QStringLiteral("3401");
    fields.igst = QStringLiteral("5");
    const Fixtures::ItemFixture rice = Fixtures::makeItem(fields);
    // A lookup by code 3401 finds RICE's 5 % row, so a rate read by code alone would be wrong for
    // SOAP.
    QCOMPARE(DBHSN::instance()->hsnByCode(QStringLiteral("3401")).IGST, QStringLiteral("5"));
    // The tax type is written into SOAP's lot in the year file, so the return line must read it
    // from the lot.
    PurchaseTest::setPurchaseTaxType(m_path, m_soap.stock.ID, TaxMode::INCLUSIVE);
    PurchaseReturnModel model(nullptr);
    // Items are read again from DBProducts rather than taken from the fixtures, so the rows see
    // stored values.
    model.setRowItemStock(0, DBProducts::instance()->itemById(m_soap.item.ID), m_soap.stock.ID);
    model.appendBlankRows(1);
    model.setRowItemStock(1, DBProducts::instance()->itemById(rice.item.ID), rice.stock.ID);
    const TransactionItemDelegate soap = model.rowAt(0);
    // The 18 % GST is split evenly into CGST and SGST, 9.00 each; RICE's 5 % is split into 2.50
    // each.
    QCOMPARE(QStringList({soap.gstPercent, soap.cgstPercent, soap.sgstPercent}), QStringList({"18", "9.00", "9.00"}));
    QCOMPARE(soap.taxType, TaxMode::INCLUSIVE);
    const TransactionItemDelegate riceLine = model.rowAt(1);
    QCOMPARE(QStringList({riceLine.gstPercent, riceLine.cgstPercent, riceLine.sgstPercent}),
             QStringList({"5", "2.50", "2.50"}));
    // Filling return rows leaves the purchase side of the table untouched.
    QCOMPARE(Transaction::instance()->pendingPurchaseQuantity(m_soap.item.ID, m_soap.stock.ID), qint64(0));
}

// A picked line given another lot, then put back as it was (the screen
// could not read the new lot's stock): its lot, quantity, what it holds of
// the lot and its bill line's limit are as before, the other lot holds
// nothing.
void TestPurchaseModels::returnLineGivenBackKeepsItsBillLine()
{
    // A second lot of SOAP, code "222", for the row to be moved to.
    const ItemStockDelegate second = addLot(m_soap, QStringLiteral("222"), QStringLiteral("5"));
    PurchaseReturnModel model(nullptr);
    // A picked bill line of 3 sets the row's limit to 3 and holds 3 of the lot on the sale side.
    model.appendPickedLines(7, {lotLine(m_soap, QStringLiteral("3"), true)});
    const int row = model.rowCount() - 1;
    QCOMPARE(model.quantityLimit(row), qint64(3));
    const TransactionItemDelegate before = model.rowAt(row);
    const Transaction *t = Transaction::instance();
    QCOMPARE(t->pendingSaleQuantity(m_soap.item.ID, m_soap.stock.ID), qint64(3));

    // Moving the row to the other lot drops the bill line's limit (back to -1) and releases the 3
    // held on the first lot.
    QVERIFY(model.setRowItemStock(row, DBProducts::instance()->itemById(m_soap.item.ID), second.ID));
    QCOMPARE(model.quantityLimit(row), qint64(-1));
    QCOMPARE(t->pendingSaleQuantity(m_soap.item.ID, m_soap.stock.ID), qint64(0));
    // restoreRow takes the snapshot made before the move and brings back the lot, quantity, limit
    // and held count together.
    model.restoreRow(row, before);
    QCOMPARE(model.rowAt(row).stockId, m_soap.stock.ID);
    QCOMPARE(model.rowAt(row).quantity, QStringLiteral("3"));
    QCOMPARE(model.quantityLimit(row), qint64(3));
    QCOMPARE(t->pendingSaleQuantity(m_soap.item.ID, m_soap.stock.ID), qint64(3));
    QCOMPARE(t->pendingSaleQuantity(m_soap.item.ID, second.ID), qint64(0));
}

// With negative stock refused a picked line is cut to what its lot has: a
// lot whose stock cannot be read gives no figure, and the pick brings no
// line and holds nothing.
void TestPurchaseModels::returnPickWhoseStockIsNotReadBringsNoLine()
{
    // Negative stock is switched off, so a pick is checked against its lot's stock.
    setSwitch(SettingKey::ENABLE_NEGATIVE_STOCK, Flag::FALSE_TEXT);
    PurchaseReturnModel model(nullptr);
    const int rowsBefore = model.rowCount();
    const TransactionItemDelegate picked = lotLine(m_soap, QStringLiteral("3"), true);
    // Breaks the lot's balance column in the year file, so reading the lot's stock fails.
    QVERIFY(BrokenRead::columnGone(Table::ITEMS_STOCK, Column::BALANCE_STOCK).breakIn(m_path));
    // The returned cuts record the failed read, and no row is added.
    const PurchaseReturnModel::PickCuts cuts = model.appendPickedLines(7, {picked});
    QVERIFY(cuts.notRead);
    QCOMPARE(model.rowCount(), rowsBefore);
    QVERIFY(!model.holdsPickedLines());
    QCOMPARE(Transaction::instance()->pendingSaleQuantity(m_soap.item.ID, m_soap.stock.ID), qint64(0));
}

// One line: rate, quantity, free, DIS1, GST % on a bill inclusive or not.
void TestPurchaseModels::purchaseTotals_data()
{
    QTest::addColumn<QList<TransactionItemDelegate>>("lines");
    QTest::addColumn<bool>("inclusive");
    QTest::addColumn<QStringList>("figures"); // goods, GST, bill, CGST, SGST, discount, quantity
    // Each case is a single line on stock 1 with no second discount.
    const auto one = [](const QString &rate, const QString &qty, const QString &free, const QString &d1,
                        const QString &gst) { return QList<TransactionItemDelegate>{line(1, rate, qty, free, d1, "", gst)}; };
    QTest::newRow("exclusive, GST on the discounted amount")
        << one("100", "2", "", "10", "18") << false
        << QStringList{"180.00", "32.40", "212.40", "16.20", "16.20", "20.00", "2"};
    // The discounted 180.00 already includes tax: 180 / 1.18 = 152.54 goods and 27.46 GST, split
    // 13.73 each.
    QTest::newRow("inclusive") << one("100", "2", "", "10", "18") << true
                               << QStringList{"152.54", "27.46", "180.00", "13.73", "13.73", "20.00", "2"};
    // 18 % of 10.05 is 1.809, giving 1.81; the odd paisa goes to CGST (0.91) and SGST gets 0.90,
    // so the halves still add to 1.81.
    QTest::newRow("odd paisa on CGST") << one("10.05", "1", "", "", "18") << false
                                       << QStringList{"10.05", "1.81", "11.86", "0.91", "0.90", "0.00", "1"};
    // 5 x 100 = 500.00 at 5 % is 25.00; the 2 free count in quantity (7) but not in the amount.
    QTest::newRow("free goods carry no amount") << one("100", "5", "2", "", "5") << false
                                                << QStringList{"500.00", "25.00", "525.00", "12.50", "12.50", "0.00", "7"};
    // 118 at 18 % inclusive is 100 + 18, and 2 x 105 at 5 % is 200 + 10, so goods 300, GST 28,
    // bill 328; the blank line adds nothing.
    QTest::newRow("two rates, a blank line")
        << QList<TransactionItemDelegate>{line(1, "118", "1", "", "", "", "18"), line(2, "105", "2", "", "", "", "5"),
                                          EntryGridModel::blankLine()}
        << true << QStringList{"300.00", "28.00", "328.00", "14.00", "14.00", "0.00", "3"};
}

void TestPurchaseModels::purchaseTotals()
{
    QFETCH(QList<TransactionItemDelegate>, lines);
    QFETCH(bool, inclusive);
    QFETCH(QStringList, figures);
    const PurchaseFigures::Totals t = PurchaseFigures::totals(lines, inclusive);
    QCOMPARE(QStringList({Money::fromPaise(t.bill.goodsPaise), Money::fromPaise(t.bill.taxPaise),
                          Money::fromPaise(t.bill.billPaise), Money::fromPaise(t.bill.cgstPaise),
                          Money::fromPaise(t.bill.sgstPaise), Money::fromPaise(t.discountPaise),
                          QString::number(t.quantity)}),
             figures);
    // The bill's text form must match the formatted bill figure.
    QCOMPARE(t.billTotalText(), figures.at(2));
    // Goods plus tax equals the bill to the paisa, so rounding never loses or adds a paisa.
    QCOMPARE(t.bill.goodsPaise + t.bill.taxPaise, t.bill.billPaise);
}

// Each line returned as its lot was bought.
void TestPurchaseModels::returnTotals_data()
{
    QTest::addColumn<QList<TransactionItemDelegate>>("lines");
    QTest::addColumn<QStringList>("figures"); // goods, GST, total, CGST, SGST
    // Each line is taxed by its own lot's type: 118 inclusive at 18 % is 100.00 goods and 18.00
    // GST.
    QTest::newRow("bought inclusive") << QList<TransactionItemDelegate>{line(1, "118", "1", "", "", "", "18", "INCLUSIVE")}
                                      << QStringList{"100.00", "18.00", "118.00", "9.00", "9.00"};
    QTest::newRow("bought exclusive") << QList<TransactionItemDelegate>{line(1, "100", "2", "", "", "", "5", "EXCLUSIVE")}
                                      << QStringList{"200.00", "10.00", "210.00", "5.00", "5.00"};
    // An empty tax type is taxed as exclusive: 100 less 10 % is 90.00, plus 18 % (16.20), giving
    // 106.20.
    QTest::newRow("no tax type: exclusive")
        << QList<TransactionItemDelegate>{line(1, "100", "1", "", "10", "", "18")}
        << QStringList{"90.00", "16.20", "106.20", "8.10", "8.10"};
    // One inclusive 118 (100 + 18) and one exclusive 100 (100 + 18) give 200.00 and 36.00.
    QTest::newRow("one of each") << QList<TransactionItemDelegate>{line(1, "118", "1", "", "", "", "18", "INCLUSIVE"),
                                                                   line(2, "100", "1", "", "", "", "18", "EXCLUSIVE")}
                                 << QStringList{"200.00", "36.00", "236.00", "18.00", "18.00"};
}

void TestPurchaseModels::returnTotals()
{
    QFETCH(QList<TransactionItemDelegate>, lines);
    QFETCH(QStringList, figures);
    const PurchaseReturnFigures::Totals t = PurchaseReturnFigures::totals(lines);
    QCOMPARE(QStringList({Money::fromPaise(t.goodsPaise), Money::fromPaise(t.taxPaise), t.totalText(),
                          Money::fromPaise(t.cgstPaise), Money::fromPaise(t.sgstPaise)}),
             figures);
}

// Two rows of one lot (2 + 1 free and 3) and one of another: two lines to
// post, the first with quantity 6, free 1 and both amounts.
void TestPurchaseModels::returnMergesLinesOfALot()
{
    // Lines on stock 4 share a lot and merge, stock 9 stays apart, and the blank line is dropped.
    const PurchaseReturnFigures::Totals t = PurchaseReturnFigures::totals(
        {line(4, "100", "2", "1", "", "", "18"), line(9, "50", "1", "", "", "", "18"),
         line(4, "100", "3", "", "", "", "18"), EntryGridModel::blankLine()});
    QCOMPARE(t.documentLines.size(), 2);
    const TransactionItemDelegate &merged = t.documentLines.first();
    // 2 + 3 = 6 quantity, free 1, amount 200 + 300 = 500.00.
    QCOMPARE(QStringList({merged.quantity, merged.freeQuantity, merged.amount}), QStringList({"6", "1", "500.00"}));
    QCOMPARE(t.documentLines.at(1).quantity, QStringLiteral("1"));
    // Goods 500 + 50 = 550 at 18 % gives 649.00.
    QCOMPARE(t.totalText(), QStringLiteral("649.00"));
}

// P/E-1 bought 10 + 2 free of SOAP's lot in one line; what its returns took
// back comes off in the return pick-up, never below 0.
void TestPurchaseModels::storedPurchaseLessItsReturns_data()
{
    QTest::addColumn<QString>("returnedQuantity");
    QTest::addColumn<QString>("returnedFree");
    QTest::addColumn<QString>("partyNo");
    QTest::addColumn<QStringList>("picking"); // quantity, free, amount
    // The stored line is 800.00 for 10, so 80 each; 6 left gives 480.00, and the 2 free stay.
    QTest::newRow("4 returned") << "4" << "0" << "P/E-1" << QStringList{"6", "2", "480.00"};
    QTest::newRow("4 and 1 free returned") << "4" << "1" << "P/E-1" << QStringList{"6", "1", "480.00"};
    // Everything returned leaves 0, 0 and 0.00.
    QTest::newRow("all returned") << "10" << "2" << "P/E-1" << QStringList{"0", "0", "0.00"};
    // A return quoting P/E-10 does not come off P/E-1, so the match is on the whole number.
    QTest::newRow("a return of P/E-10") << "4" << "0" << "P/E-10" << QStringList{"10", "2", "800.00"};
}

void TestPurchaseModels::storedPurchaseLessItsReturns()
{
    QFETCH(QString, returnedQuantity);
    QFETCH(QString, returnedFree);
    QFETCH(QString, partyNo);
    QFETCH(QStringList, picking);
    const LedgerDelegate supplier = PurchaseTest::makeSupplier();
    PurchaseTest::postPurchase("P/E-1", supplier, {{m_soap, "10", "2", ""}});
    // The return quotes partyNo, so only some cases take anything back from P/E-1.
    PurchaseTest::postReturn("P/R-1", partyNo, supplier, m_soap, returnedQuantity, returnedFree);
    const AccountTransactionDelegate bill = storedBill("P/E-1", TransactionType::PURCHASE);
    const QList<StockTransactionDelegate> stored = StoredPurchase::storedLines(bill);
    QCOMPARE(stored.size(), 1);
    // The 10 bought and 2 free are stored as one stock line counting 12.
    QCOMPARE(stored.first().STOCK_COUNT, QStringLiteral("12"));
    const TransactionItemDelegate asStored = StoredPurchase::gridLines(stored).first();
    // Read back without returns, the grid line keeps the bought 10 and 2 as both its current and
    // its previous values.
    QCOMPARE(QStringList({asStored.quantity, asStored.freeQuantity, asStored.amount, asStored.previousQuantity,
                          asStored.previousFree, asStored.saleRate}),
             QStringList({"10", "2", "800.00", "10", "2", "100.00"}));
    // With the bill's returned quantities given, these come off the quantity, free and amount.
    const TransactionItemDelegate left =
        StoredPurchase::gridLines(stored, StoredPurchase::returnedQuantities(bill)).first();
    QCOMPARE(QStringList({left.quantity, left.freeQuantity, left.amount}), picking);
    // The previous quantity stays at the bought 10, whatever was returned.
    QCOMPARE(left.previousQuantity, QStringLiteral("10"));
}

// TestPurchaseModels is a Q_OBJECT class defined in this .cpp, so its moc output is included right
// after.
VORNDAL_TEST_MAIN_WIDGETS(TestPurchaseModels)
#include "tst_purchasemodels.moc"
