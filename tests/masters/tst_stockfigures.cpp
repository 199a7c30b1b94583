/*
 * Checks, row by row, how StockFigures reads quantities and money from stored text, how
 * StockLotSaving recomputes a lot's balance and parses expiry text, and what ProductMasterModes
 * gives each numbered mode of the item list: title, footer keys, hidden columns and column widths.
 * Each test slot has a _data slot that QtTest runs first to fill a table. The slot then fetches
 * one row at a time and compares a single call against it. initTestCase sets the default locale
 * before any row runs, and the expected strings are written for that locale.
 */
#include "ItemRecords.h"
#include "ProductMasterModes.h"
#include "ProductModel.h"
#include "StockFigures.h"
#include "StockLotSaving.h"
#include "TestSupport.h"

#include <QtTest>

// The figures behind the item and lot lists, and what the item list's modes
// show, without a screen.
class TestStockFigures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void wholeQuantity_data();
    void wholeQuantity();
    void stockFigure_data();
    void stockFigure();
    void currentFigure_data();
    void currentFigure();
    void openingCell_data();
    void openingCell();
    void currency_data();
    void currency();
    void valueInPaise();
    void balanceAfterOpening_data();
    void balanceAfterOpening();
    void expiryFromText_data();
    void expiryFromText();
    void modes_data();
    void modes();
    void columnShares_data();
    void columnShares();
};

void TestStockFigures::initTestCase()
{
    // The expected strings below, such as the lakh grouping 1,23,456.79 and the grouped quantity
    // 1,200, are written for English (India).
    QLocale::setDefault(QLocale(QLocale::English, QLocale::India));
}

void TestStockFigures::wholeQuantity_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("plain") << "12" << qint64(12);
    QTest::newRow("negative") << "-3" << qint64(-3);
    QTest::newRow("sum read back as a decimal") << "10.0" << qint64(10);
    QTest::newRow("grouped") << "1,200" << qint64(1200);
    QTest::newRow("empty") << "" << qint64(0);
    // A real fraction yields 0, as empty or non-numeric text does, whereas 10.0 above is read as
    // 10 because its fractional part is zero.
    QTest::newRow("fraction") << "2.5" << qint64(0);
    QTest::newRow("text") << "ten" << qint64(0);
}

void TestStockFigures::wholeQuantity()
{
    QFETCH(QString, text);
    QFETCH(qint64, expected);
    QCOMPARE(StockFigures::wholeQuantity(text), expected);
}

void TestStockFigures::stockFigure_data()
{
    QTest::addColumn<QString>("balance");
    QTest::addColumn<qint64>("pendingChange");
    QTest::addColumn<qint64>("expected");
    // The figure is the stored balance plus the pending change, e.g. 10 + (-3) = 7, and it may go
    // below zero (2 - 5 = -3).
    QTest::newRow("sale side") << "10" << qint64(-3) << qint64(7);
    QTest::newRow("purchase side") << "10" << qint64(3) << qint64(13);
    QTest::newRow("sold beyond the balance") << "2" << qint64(-5) << qint64(-3);
    // A balance of 0 or empty yields 0 whatever the pending change; currentFigure differs here,
    // where a stored 0 with -3 gives -3.
    QTest::newRow("zero stays zero") << "0" << qint64(-3) << qint64(0);
    QTest::newRow("empty stays zero") << "" << qint64(4) << qint64(0);
    // Only a zero or empty balance is held at 0: a negative one still moves, -2 + 3 = 1.
    QTest::newRow("negative balance moves") << "-2" << qint64(3) << qint64(1);
}

void TestStockFigures::stockFigure()
{
    QFETCH(QString, balance);
    QFETCH(qint64, pendingChange);
    QFETCH(qint64, expected);
    QCOMPARE(StockFigures::stockFigure(balance, pendingChange), expected);
}

void TestStockFigures::currentFigure_data()
{
    QTest::addColumn<QString>("balance");
    QTest::addColumn<qint64>("pendingChange");
    QTest::addColumn<QString>("expected");
    // Returns text. An empty balance shows 0, but a stored 0 moves with the change and shows -3,
    // unlike stockFigure, where both stay 0.
    QTest::newRow("empty") << "" << qint64(-3) << "0";
    QTest::newRow("zero moves") << "0" << qint64(-3) << "-3";
    QTest::newRow("less sale") << "10" << qint64(-3) << "7";
    QTest::newRow("plus purchase") << "10" << qint64(2) << "12";
}

void TestStockFigures::currentFigure()
{
    QFETCH(QString, balance);
    QFETCH(qint64, pendingChange);
    QFETCH(QString, expected);
    QCOMPARE(StockFigures::currentFigure(balance, pendingChange), expected);
}

void TestStockFigures::openingCell_data()
{
    QTest::addColumn<QString>("opening");
    QTest::addColumn<QString>("expected");
    // Empty text, text that is not a number and a zero written with decimals (0.00) all show as
    // the plain text 0.
    QTest::newRow("number") << "15" << "15";
    QTest::newRow("empty") << "" << "0";
    QTest::newRow("zero in decimals") << "0.00" << "0";
    QTest::newRow("not a number") << "x" << "0";
}

void TestStockFigures::openingCell()
{
    QFETCH(QString, opening);
    QFETCH(QString, expected);
    QCOMPARE(StockFigures::openingCell(opening), expected);
}

void TestStockFigures::currency_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("expected");
    // Every row expects two decimals, rounded: 123456.789 becomes 1,23,456.79 in Indian grouping.
    // A value already stored with a comma (1,200) is read and regrouped, and empty shows 0.00.
    QTest::newRow("rate") << "45.5" << "45.50";
    QTest::newRow("lakh grouping") << "123456.789" << "1,23,456.79";
    QTest::newRow("empty") << "" << "0.00";
    QTest::newRow("stored with comma") << "1,200" << "1,200.00";
}

void TestStockFigures::currency()
{
    QFETCH(QString, amount);
    QFETCH(QString, expected);
    QCOMPARE(StockFigures::currency(amount), expected);
}

void TestStockFigures::valueInPaise()
{
    // Paise are quantity times rate times 100: 3 × 40.35 = 121.05 rupees, so 12105. A negative
    // quantity gives a negative value (-2 × 10 = -2000).
    QCOMPARE(StockFigures::valuePaise(3, "40.35"), qint64(12105));
    QCOMPARE(StockFigures::valuePaise(-2, "10"), qint64(-2000));
    // 1,000,000 pieces at 0.07: no drift through floating point.
    QCOMPARE(StockFigures::valuePaise(1000000, "0.07"), qint64(7000000));
    // Converts paise back to rupees and keeps the sign: -12105 becomes -121.05.
    QCOMPARE(StockFigures::currencyOfPaise(-12105), QString("-121.05"));
}

void TestStockFigures::balanceAfterOpening_data()
{
    QTest::addColumn<QString>("opening");
    QTest::addColumn<QString>("balance");
    QTest::addColumn<QString>("newOpening");
    QTest::addColumn<QString>("expected");
    // The balance shifts by the change in opening: 7 + (12 - 10) = 9. Lowering to 1 gives 7 + (1 -
    // 10) = -2, and that is returned without clamping.
    QTest::newRow("raised") << "10" << "7" << "12" << "9";
    QTest::newRow("unchanged") << "10" << "7" << "10" << "7";
    QTest::newRow("lowered below what was sold") << "10" << "7" << "1" << "-2";
    // With neither opening nor balance stored, the new opening becomes the balance.
    QTest::newRow("no opening stored") << "" << "" << "5" << "5";
}

void TestStockFigures::balanceAfterOpening()
{
    QFETCH(QString, opening);
    QFETCH(QString, balance);
    QFETCH(QString, newOpening);
    QFETCH(QString, expected);
    // Only the two stock fields are set, and the rest of the lot keeps its defaults.
    ItemStockDelegate lot;
    lot.OPENING_STOCK = opening;
    lot.BALANCE_STOCK = balance;
    QCOMPARE(StockLotSaving::balanceAfterOpening(lot, newOpening), expected);
}

void TestStockFigures::expiryFromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("expected");
    // Rows are read against a fixed now of 10 June 2024 14:30 India time. Empty text means ten
    // years after that day. Four digits are day then month in the current year (0108 is 1 August
    // 2024). An impossible date such as 31 February makes the call fail.
    QTest::newRow("full date") << "15/08/2026" << QDate(2026, 8, 15);
    QTest::newRow("empty: ten years ahead") << "" << QDate(2034, 6, 10);
    QTest::newRow("day and month") << "0108" << QDate(2024, 8, 1);
    QTest::newRow("no date") << "31/02/2025" << QDate();
}

void TestStockFigures::expiryFromText()
{
    QFETCH(QString, text);
    QFETCH(QDate, expected);
    // A fixed now keeps the empty and day-and-month rows independent of the day the test runs.
    const QDateTime now = TestSupport::indiaTime(2024, 6, 10, 14, 30);
    qint64 ms = -1;
    const bool ok = StockLotSaving::expiryFromText(text, now, &ms);
    // An invalid expected date marks a row where parsing must fail. The output ms is compared only
    // when the call succeeds.
    QCOMPARE(ok, expected.isValid());
    if (ok)
        QCOMPARE(QDateTime::fromMSecsSinceEpoch(ms), QDateTime(expected, QTime(14, 30)));
}

void TestStockFigures::modes_data()
{
    // Modes are plain ints: 0 details, 1 opening, 2 sale picker, 3 current stocks and 4 purchase
    // picker, as the row names and titles show.
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("batchScreenOn");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("footer");
    QTest::addColumn<QList<int>>("footerKeys");
    QTest::addColumn<QList<int>>("hidden");
    QTest::addColumn<bool>("deletedOnClose");

    // Both pickers share this one footer and key list, even though the sale picker row has the lot
    // list on and the purchase picker row has it off.
    const QList<int> pickerKeys = {Qt::Key_F2, Qt::Key_F3,     Qt::Key_Return, Qt::Key_F4,
                                   Qt::Key_Delete, Qt::Key_F7, Qt::Key_F8,     Qt::Key_F9};
    const QStringList pickerFooter = {"F2 -> New",      "F3 -> Modify",
                                      "ENTER -> Select", "F4 -> Duplicate",
                                      "DEL -> Delete",   "F7 -> Stock Transactions",
                                      "F8 -> Company Filter", "F9 -> Category Filter"};
    // Texts are compared exactly, so spacing matters, such as "ENTER-> Batch Details" here against
    // "ENTER -> Batch Details" in the opening mode.
    QTest::newRow("details, lot list on")
        << 0 << true << "ITEM DETAILS"
        << QStringList{"F2 -> New", "F3 -> Modify", "F4 -> Duplicate", "ENTER-> Batch Details", "DEL -> Delete",
                       "F8 -> Company Filter", "F9 -> Category Filter"}
        << QList<int>{Qt::Key_F2, Qt::Key_F3, Qt::Key_F4, Qt::Key_Return, Qt::Key_Delete, Qt::Key_F8, Qt::Key_F9}
        << QList<int>{ProductModel::OPENING} << true;
    // With the lot list off, details drops its ENTER entry entirely.
    QTest::newRow("details, lot list off")
        << 0 << false << "ITEM DETAILS"
        << QStringList{"F2 -> New", "F3 -> Modify", "F4 -> Duplicate", "DEL -> Delete", "F8 -> Company Filter",
                       "F9 -> Category Filter"}
        << QList<int>{Qt::Key_F2, Qt::Key_F3, Qt::Key_F4, Qt::Key_Delete, Qt::Key_F8, Qt::Key_F9}
        << QList<int>{ProductModel::OPENING} << true;
    QTest::newRow("opening, lot list on")
        << 1 << true << "ITEM OPENING"
        << QStringList{"F2 -> New", "F3 -> Modify", "ENTER -> Batch Details", "DEL -> Delete",
                       "F8 -> Company Filter", "F9 -> Category Filter"}
        << QList<int>{Qt::Key_F2, Qt::Key_F3, Qt::Key_Return, Qt::Key_Delete, Qt::Key_F8, Qt::Key_F9}
        << QList<int>{ProductModel::STOCK} << true;
    // With the lot list off, opening keeps ENTER but labels it Modify Opening instead of Batch
    // Details.
    QTest::newRow("opening, lot list off")
        << 1 << false << "ITEM OPENING"
        << QStringList{"F2 -> New", "F3 -> Modify", "ENTER -> Modify Opening", "DEL -> Delete",
                       "F8 -> Company Filter", "F9 -> Category Filter"}
        << QList<int>{Qt::Key_F2, Qt::Key_F3, Qt::Key_Return, Qt::Key_Delete, Qt::Key_F8, Qt::Key_F9}
        << QList<int>{ProductModel::STOCK} << true;
    // The two pickers are the only modes not deleted on close. The sale picker hides company, HSN
    // and opening, while the purchase picker hides nothing.
    QTest::newRow("sale picker") << 2 << true << "SELECT ITEM" << pickerFooter << pickerKeys
                                 << QList<int>{ProductModel::COMPANY, ProductModel::HSN, ProductModel::OPENING}
                                 << false;
    // Current stocks hides six columns, rates included, and is the only mode whose ENTER leads to
    // Stock Transactions.
    QTest::newRow("current stocks")
        << 3 << true << "STOCK TRANSACTIONS"
        << QStringList{"F2 -> New", "F3 -> Modify", "ENTER -> Stock Transactions", "F4 -> Duplicate",
                       "DEL -> Delete", "F8 -> Company Filter", "F9 -> Category Filter"}
        << QList<int>{Qt::Key_F2, Qt::Key_F3, Qt::Key_Return, Qt::Key_F4, Qt::Key_Delete, Qt::Key_F8, Qt::Key_F9}
        << QList<int>{ProductModel::COMPANY, ProductModel::HSN, ProductModel::MRP, ProductModel::SALE_RATE,
                      ProductModel::PURCHASE_RATE, ProductModel::OPENING}
        << true;
    QTest::newRow("purchase picker") << 4 << false << "SELECT ITEM" << pickerFooter << pickerKeys << QList<int>()
                                     << false;
}

void TestStockFigures::modes()
{
    QFETCH(int, mode);
    QFETCH(bool, batchScreenOn);
    QFETCH(QString, title);
    QFETCH(QStringList, footer);
    QFETCH(QList<int>, footerKeys);
    QFETCH(QList<int>, hidden);
    QFETCH(bool, deletedOnClose);
    QCOMPARE(ProductMasterModes::title(mode), title);
    QStringList texts;
    QList<int> keys;
    // Each footer entry pairs a label with a key. Splitting them into two lists checks their order
    // as well as their content.
    for (const ProductMasterModes::FooterKey &entry : ProductMasterModes::footer(mode, batchScreenOn)) {
        texts << entry.text;
        keys << entry.key;
    }
    QCOMPARE(texts, footer);
    QCOMPARE(keys, footerKeys);
    QCOMPARE(ProductMasterModes::hiddenColumns(mode), hidden);
    QCOMPARE(ProductMasterModes::deletedOnClose(mode), deletedOnClose);
}

void TestStockFigures::columnShares_data()
{
    QTest::addColumn<QList<int>>("hidden");
    QTest::addColumn<double>("nameShare");
    // Shares of hidden columns go to the name column. With none hidden it has 0.27, and hiding
    // opening raises it to 0.34, so opening's own share is 0.07.
    QTest::newRow("none hidden") << QList<int>() << 0.27;
    QTest::newRow("opening hidden") << QList<int>{ProductModel::OPENING} << 0.34;
    // Name gets its base 0.27 plus the shares of the six columns this mode hides.
    QTest::newRow("current stocks")
        << ProductMasterModes::hiddenColumns(3) << 0.27 + 0.14 + 0.07 + 0.08 + 0.08 + 0.08 + 0.07;
}

void TestStockFigures::columnShares()
{
    QFETCH(QList<int>, hidden);
    QFETCH(double, nameShare);
    QVERIFY(qFuzzyCompare(ProductMasterModes::columnShare(ProductModel::NAME, hidden), nameShare));
    double visible = 0;
    // Sums the shares of the columns left visible.
    for (int column = 0; column < ProductModel::COLUMN_COUNT; ++column) {
        if (!hidden.contains(column))
            visible += ProductMasterModes::columnShare(column, hidden);
    }
    // In every row the visible shares add up to 0.92 of the width. qFuzzyCompare absorbs
    // floating-point error in the sums.
    QVERIFY(qFuzzyCompare(visible, 0.92));
}

VORNDAL_TEST_MAIN_CORE(TestStockFigures)
#include "tst_stockfigures.moc"
