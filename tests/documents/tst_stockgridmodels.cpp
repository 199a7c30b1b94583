/*
 * Exercises the stock issue and stock recipient grid models through their shared StockGridModel
 * interface. Each test fills a line from a lot with setRowLot, types a quantity through setData,
 * and checks the cells, the valueRefused and handleEnterTriggered signals, and the pending
 * quantities kept by the Transaction singleton. init runs before every test and opens a fresh year
 * with one SOAP item and its lot, so no test depends on another. Issue grids move only pending
 * sale quantities and recipient grids move only pending purchase quantities. The negative stock
 * switch is set, changed or removed per data row.
 */
#include "DocumentTestSupport.h"
#include "SaleModel.h"
#include "StockIssueModel.h"
#include "StockRecipientModel.h"

#include <QFont>
#include <QSignalSpy>

using namespace DocumentTest;

namespace {

QString setting(const QString &text)
{
    // Maps the word "absent" to a null QString so a data row can ask for the switch to be removed;
    // any other text, "false" included, passes through unchanged.
    return text == QLatin1String("absent") ? QString() : text;
}

void applyNegativeStock(const QString &value)
{
    // A null value removes the key under the SETTINGS group, so the model sees no switch at all,
    // which is different from a switch holding any text.
    if (value.isNull())
        QSettings().remove(SettingKey::SETTINGS + QLatin1Char('/') + SettingKey::ENABLE_NEGATIVE_STOCK);
    else
        setSwitch(SettingKey::ENABLE_NEGATIVE_STOCK, value);
}

} // namespace

// The grids of the stock issue and the stock recipient: their cells, the
// quantity typed (accepted or refused, with and without negative stock),
// the amounts in fixed two decimals and the pending quantities they hold,
// their own share only.
class TestStockGridModels : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void newGridShowsOneBlankLine();
    void cellsOfAFilledLine();
    void issueQuantity_data();
    void issueQuantity();
    void recipientQuantity_data();
    void recipientQuantity();
    void columnsOutsideTheGridRefuse();
    void twoLinesOfALotHoldTheirSum();
    void anotherLotStartsAfresh();
    void anotherGridKeepsItsFigures_data();
    void anotherGridKeepsItsFigures();

private:
    ItemDelegate lotItem(const Fixtures::ItemFixture &item, const ItemStockDelegate &lot) const;

    // Path of the year database opened by init; DatabaseProbe uses it to rewrite the lot's balance
    // directly.
    QString m_path;
    Fixtures::ItemFixture m_soap;
};

void TestStockGridModels::init()
{
    m_path = openYear();
    m_soap = makeSaleItem(QStringLiteral("SOAP"), QStringLiteral("111"), QStringLiteral("5"));
}

// The item as the screens fill a line from one of its lots.
ItemDelegate TestStockGridModels::lotItem(const Fixtures::ItemFixture &fixture, const ItemStockDelegate &lot) const
{
    // Starts from the fixture's item and overwrites its rates, MRP and balance with the lot's, so
    // the grid shows the lot's figures rather than the item's.
    ItemDelegate item = fixture.item;
    item.SALE_RATE = lot.SALE_RATE;
    item.PURCHASE_RATE = lot.PURCHASE_RATE;
    item.MRP = lot.MRP;
    item.BALANCE_STOCK = lot.BALANCE_STOCK;
    return item;
}

void TestStockGridModels::newGridShowsOneBlankLine()
{
    StockIssueModel issue(nullptr);
    StockRecipientModel recipient(nullptr);
    // Both models run the same checks through a base-class pointer, since the blank line and the
    // flags belong to StockGridModel.
    for (StockGridModel *grid : {static_cast<StockGridModel *>(&issue), static_cast<StockGridModel *>(&recipient)}) {
        QCOMPARE(grid->rowCount(), 1);
        QCOMPARE(grid->columnCount(), 5);
        for (int column = 0; column < 5; ++column)
            QCOMPARE(grid->index(0, column).data().toString(), QString());
        QCOMPARE(grid->totalPaise(), qint64(0));
        // Only Product and Quantity can be edited; the MRP, Rate and Amount cells carry no flags
        // at all, not even enabled.
        QCOMPARE(grid->flags(grid->index(0, StockGridModel::Product)), Qt::ItemIsEnabled | Qt::ItemIsEditable);
        QCOMPARE(grid->flags(grid->index(0, StockGridModel::Quantity)), Qt::ItemIsEnabled | Qt::ItemIsEditable);
        for (int column : {StockGridModel::Mrp, StockGridModel::Rate, StockGridModel::Amount})
            QCOMPARE(grid->flags(grid->index(0, column)), Qt::NoItemFlags);
        // The header of column 0 is left-aligned and that of column 4 right-aligned; column 2
        // (QTY) has a bold header font.
        QCOMPARE(grid->headerData(0, Qt::Horizontal, Qt::TextAlignmentRole).toInt(),
                 int(Qt::AlignLeft | Qt::AlignVCenter));
        QCOMPARE(grid->headerData(4, Qt::Horizontal, Qt::TextAlignmentRole).toInt(),
                 int(Qt::AlignRight | Qt::AlignVCenter));
        QVERIFY(grid->headerData(2, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
    }
    QStringList issueHeaders;
    QStringList recipientHeaders;
    for (int column = 0; column < 5; ++column) {
        issueHeaders << issue.headerData(column, Qt::Horizontal).toString();
        recipientHeaders << recipient.headerData(column, Qt::Horizontal).toString();
    }
    // The headers differ only in column 3: the issue shows the sale rate as RATE, and the
    // recipient shows the purchase rate as P.RATE.
    QCOMPARE(issueHeaders, QStringList({"PRODUCT", "MRP", "QTY", "RATE", "AMOUNT"}));
    QCOMPARE(recipientHeaders, QStringList({"PRODUCT", "MRP", "QTY", "P.RATE", "AMOUNT"}));
}

// A line filled from the lot (MRP 150, purchase 80, sale 100) before and
// after its quantity.
void TestStockGridModels::cellsOfAFilledLine()
{
    StockIssueModel issue(nullptr);
    StockRecipientModel recipient(nullptr);
    const ItemDelegate item = lotItem(m_soap, m_soap.stock);
    // setRowLot fills the line with a quantity of 1 but leaves the amount empty, as the first
    // comparisons show; the amount appears only once a quantity is typed.
    issue.setRowLot(0, item, m_soap.stock.ID);
    recipient.setRowLot(0, item, m_soap.stock.ID);
    const auto cells = [](StockGridModel &grid) {
        QStringList texts;
        for (int column = 0; column < 5; ++column)
            texts << grid.index(0, column).data().toString().trimmed();
        return texts;
    };
    QCOMPARE(cells(issue), QStringList({"SOAP", "150.00", "1", "100.00", ""}));
    QCOMPARE(cells(recipient), QStringList({"SOAP", "150.00", "1", "80.00", ""}));
    // The amount is rate times quantity with two decimals: 100 × 3 = 300.00 on the issue and 80 ×
    // 3 = 240.00 on the recipient.
    QVERIFY(issue.setData(issue.index(0, StockGridModel::Quantity), "3"));
    QVERIFY(recipient.setData(recipient.index(0, StockGridModel::Quantity), "3"));
    QCOMPARE(cells(issue), QStringList({"SOAP", "150.00", "3", "100.00", "300.00"}));
    QCOMPARE(cells(recipient), QStringList({"SOAP", "150.00", "3", "80.00", "240.00"}));
    QCOMPARE(issue.rowAt(0).amount, QStringLiteral("300.00"));
    // totalPaise counts hundredths, so 300.00 becomes 30000 and 240.00 becomes 24000.
    QCOMPARE(issue.totalPaise(), qint64(30000));
    QCOMPARE(recipient.totalPaise(), qint64(24000));
}

// Lot balance 5, sale rate 100. A stored line holds its stored quantity as
// its previous quantity.
void TestStockGridModels::issueQuantity_data()
{
    QTest::addColumn<QString>("negativeStock");
    QTest::addColumn<QString>("lotBalance");
    QTest::addColumn<QString>("storedQuantity");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("amount");
    // refusals counts "more than available stock" messages and notWhole counts "whole number"
    // messages; pending is the expected pendingSaleQuantity after the typing.
    QTest::addColumn<int>("refusals");
    QTest::addColumn<int>("notWhole");
    QTest::addColumn<qint64>("pending");

    QTest::newRow("the whole lot") << "FALSE" << "5" << "" << "5" << true << "5" << "500.00" << 0 << 0 << qint64(5);
    // A refused 6 keeps the earlier quantity of 1, its amount of 100.00 and its pending 1.
    QTest::newRow("more than the lot") << "FALSE" << "5" << "" << "6" << false << "1" << "100.00" << 1 << 0
                                       << qint64(1);
    QTest::newRow("negative stock on") << "TRUE" << "5" << "" << "100000" << true << "100000" << "10000000.00" << 0
                                       << 0 << qint64(100000);
    // Only the exact text FALSE limits the quantity by the lot: with the switch absent or set to
    // lowercase "false", 6 is accepted over a lot of 5.
    QTest::newRow("switch absent") << "absent" << "5" << "" << "6" << true << "6" << "600.00" << 0 << 0 << qint64(6);
    QTest::newRow("any other text") << "false" << "5" << "" << "6" << true << "6" << "600.00" << 0 << 0 << qint64(6);
    QTest::newRow("a million and more") << "TRUE" << "5" << "" << "12346" << true << "12346" << "1234600.00" << 0
                                        << 0 << qint64(12346);
    QTest::newRow("leading zeros") << "FALSE" << "5" << "" << "004" << true << "4" << "400.00" << 0 << 0 << qint64(4);
    // Decimals, negatives, an empty entry, letters and a value past the limit all give a
    // not-whole-number refusal rather than a stock refusal, even with negative stock on.
    QTest::newRow("decimal") << "FALSE" << "5" << "" << "2.5" << false << "1" << "100.00" << 0 << 1 << qint64(1);
    QTest::newRow("negative") << "FALSE" << "5" << "" << "-1" << false << "1" << "100.00" << 0 << 1 << qint64(1);
    QTest::newRow("empty") << "TRUE" << "5" << "" << "" << false << "1" << "100.00" << 0 << 1 << qint64(1);
    QTest::newRow("letters") << "TRUE" << "5" << "" << "two" << false << "1" << "100.00" << 0 << 1 << qint64(1);
    QTest::newRow("too large") << "TRUE" << "5" << "" << "10000000000" << false << "1" << "100.00" << 0 << 1
                               << qint64(1);
    // A stored issue of 5 from a lot now empty.
    // Lowered: the lot gets the 2 back when the issue is saved, not before.
    QTest::newRow("stored 5 lowered") << "FALSE" << "0" << "5" << "3" << true << "3" << "300.00" << 0 << 0
                                      << qint64(0);
    // Keeping the stored 5 uses no stock, so pending stays 0 although the lot is empty.
    QTest::newRow("stored 5 kept") << "FALSE" << "0" << "5" << "5" << true << "5" << "500.00" << 0 << 0 << qint64(0);
    // Raising the stored 5 to 6 needs 1 more than the lot's 0, so it is refused and the stored 5
    // stays.
    QTest::newRow("stored 5 raised") << "FALSE" << "0" << "5" << "6" << false << "5" << "500.00" << 1 << 0
                                     << qint64(0);
    // The line may grow by the lot's balance over its previous quantity: 5 + 2 allows 7, and
    // pending holds only the growth, 7 − 5 = 2.
    QTest::newRow("stored 5, lot of 2, raised by 2") << "FALSE" << "2" << "5" << "7" << true << "7" << "700.00" << 0
                                                     << 0 << qint64(2);
}

void TestStockGridModels::issueQuantity()
{
    QFETCH(QString, negativeStock);
    QFETCH(QString, lotBalance);
    QFETCH(QString, storedQuantity);
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    applyNegativeStock(setting(negativeStock));
    // Each row rewrites the lot's balance in ITEMS_STOCK; the stored rows rely on it being 0 or 2,
    // while the fixture's copy in lotItem stays unchanged.
    QVERIFY(DatabaseProbe::exec(m_path, QStringLiteral("UPDATE ITEMS_STOCK SET BALANCE_STOCK = '%1' WHERE ID = %2")
                                            .arg(lotBalance)
                                            .arg(m_soap.stock.ID)));
    StockIssueModel grid(nullptr);
    if (storedQuantity.isEmpty()) {
        grid.setRowLot(0, lotItem(m_soap, m_soap.stock), m_soap.stock.ID);
        // Fresh rows type 1 first, so a refused entry can be seen leaving quantity 1, amount
        // 100.00 and pending 1 behind.
        grid.setData(grid.index(0, StockGridModel::Quantity), "1");
    } else {
        // Stored rows replace the blank line with a saved line whose previous quantity equals its
        // quantity; updatePendingQuantities then counts no pending use, because nothing has grown.
        grid.clearRows();
        TransactionItemDelegate stored = EntryGridModel::blankLine();
        stored.itemName = QStringLiteral("SOAP");
        stored.itemId = m_soap.item.ID;
        stored.stockId = m_soap.stock.ID;
        stored.saleRate = QStringLiteral("100.00");
        stored.quantity = storedQuantity;
        stored.previousQuantity = storedQuantity;
        stored.amount = QStringLiteral("500.00");
        grid.appendLine(stored);
        grid.updatePendingQuantities();
    }
    // The spies are created after setup, so only the signals from the typed entry are counted.
    QSignalSpy refused(&grid, &StockGridModel::valueRefused);
    QSignalSpy entered(&grid, &StockGridModel::handleEnterTriggered);
    QCOMPARE(grid.setData(grid.index(0, StockGridModel::Quantity), typed), accepted);
    QTEST(grid.rowAt(0).quantity, "quantity");
    QTEST(grid.rowAt(0).amount, "amount");
    QTEST(refusalsWith(refused, QStringLiteral("Quantity more than available stock")), "refusals");
    QTEST(refusalsWith(refused, QStringLiteral("Quantity must be a whole number")), "notWhole");
    // handleEnterTriggered fires once for an accepted entry and never for a refused one.
    QCOMPARE(entered.size(), accepted ? 1 : 0);
    QTEST(Transaction::instance()->pendingSaleQuantity(m_soap.item.ID, m_soap.stock.ID), "pending");
    QCOMPARE(Transaction::instance()->pendingPurchaseQuantity(m_soap.item.ID, m_soap.stock.ID), qint64(0));
}

// Lot of 10 at P.RATE 12.75: no quantity is limited by stock.
void TestStockGridModels::recipientQuantity_data()
{
    QTest::addColumn<QString>("negativeStock");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<qint64>("pending");
    // 8 × 12.75 = 102.00; the recipient accepts even 100000 with the switch FALSE, because
    // receiving stock is never limited by the lot.
    QTest::newRow("eight") << "FALSE" << "8" << true << "8" << "102.00" << qint64(8);
    QTest::newRow("far beyond the lot") << "FALSE" << "100000" << true << "100000" << "1275000.00" << qint64(100000);
    QTest::newRow("decimal") << "TRUE" << "2.5" << false << "1" << "12.75" << qint64(1);
    QTest::newRow("empty") << "FALSE" << "" << false << "1" << "12.75" << qint64(1);
}

void TestStockGridModels::recipientQuantity()
{
    QFETCH(QString, negativeStock);
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    applyNegativeStock(negativeStock);
    ItemStockDelegate lot = m_soap.stock;
    // Only this copy of the lot gets the 12.75 purchase rate, and it reaches the grid through
    // lotItem.
    lot.PURCHASE_RATE = QStringLiteral("12.75");
    StockRecipientModel grid(nullptr);
    grid.setRowLot(0, lotItem(m_soap, lot), m_soap.stock.ID);
    // Typing 1 first sets a pending purchase of 1, which every refused row keeps.
    QVERIFY(grid.setData(grid.index(0, StockGridModel::Quantity), "1"));
    QSignalSpy entered(&grid, &StockGridModel::handleEnterTriggered);
    QCOMPARE(grid.setData(grid.index(0, StockGridModel::Quantity), typed), accepted);
    QTEST(grid.rowAt(0).quantity, "quantity");
    QTEST(grid.rowAt(0).amount, "amount");
    QCOMPARE(entered.size(), accepted ? 1 : 0);
    QTEST(Transaction::instance()->pendingPurchaseQuantity(m_soap.item.ID, m_soap.stock.ID), "pending");
    QCOMPARE(Transaction::instance()->pendingSaleQuantity(m_soap.item.ID, m_soap.stock.ID), qint64(0));
}

void TestStockGridModels::columnsOutsideTheGridRefuse()
{
    StockIssueModel grid(nullptr);
    grid.setRowLot(0, lotItem(m_soap, m_soap.stock), m_soap.stock.ID);
    QSignalSpy entered(&grid, &StockGridModel::handleEnterTriggered);
    // Column 5 lies past the five columns, row 3 past the only row, and DisplayRole is not the
    // EditRole that setData uses by default; each is refused without an enter signal.
    QVERIFY(!grid.setData(grid.index(0, 5), "3"));
    QVERIFY(!grid.setData(grid.index(3, StockGridModel::Quantity), "3"));
    QVERIFY(!grid.setData(grid.index(0, StockGridModel::Quantity), "3", Qt::DisplayRole));
    QVERIFY(entered.isEmpty());
    // A blank line takes no quantity.
    grid.appendBlankRows(1);
    // The appended line has no lot, so its quantity is refused and stays empty.
    QVERIFY(!grid.setData(grid.index(1, StockGridModel::Quantity), "3"));
    QCOMPARE(grid.rowAt(1).quantity, QString());
    // The shown cells ignore what is typed into them, and move the walk on.
    QVERIFY(grid.setData(grid.index(0, StockGridModel::Rate), "1"));
    QCOMPARE(grid.rowAt(0).saleRate, QStringLiteral("100.00"));
    QCOMPARE(entered.size(), 1);
}

void TestStockGridModels::twoLinesOfALotHoldTheirSum()
{
    // The switch is FALSE, so the lot of 5 limits the lines taken together.
    setSwitch(SettingKey::ENABLE_NEGATIVE_STOCK, "FALSE");
    StockIssueModel grid(nullptr);
    const ItemDelegate item = lotItem(m_soap, m_soap.stock);
    grid.setRowLot(0, item, m_soap.stock.ID);
    grid.setData(grid.index(0, StockGridModel::Quantity), "2");
    grid.appendBlankRows(1);
    grid.setRowLot(1, item, m_soap.stock.ID);
    QVERIFY(grid.setData(grid.index(1, StockGridModel::Quantity), "3"));
    // Pending sums both lines of the lot: 2 + 3 = 5.
    QCOMPARE(Transaction::instance()->pendingSaleQuantity(m_soap.item.ID, m_soap.stock.ID), qint64(5));
    // The lot of 5 is used up: the second line may not grow.
    QSignalSpy refused(&grid, &StockGridModel::valueRefused);
    // Growing the second line to 4 would need 2 + 4 = 6 out of 5, so it is refused and keeps 3.
    QVERIFY(!grid.setData(grid.index(1, StockGridModel::Quantity), "4"));
    QCOMPARE(refusalsWith(refused, QStringLiteral("Quantity more than available stock")), 1);
    QCOMPARE(grid.rowAt(1).quantity, QStringLiteral("3"));
    // 2 × 100.00 + 3 × 100.00 = 500.00, which is 50000 paise.
    QCOMPARE(grid.totalPaise(), qint64(50000));
    // Removing the first line gives back its 2, leaving 3; the remaining line, now row 0, may then
    // take the whole lot of 5.
    grid.removeRow(0);
    QCOMPARE(Transaction::instance()->pendingSaleQuantity(m_soap.item.ID, m_soap.stock.ID), qint64(3));
    QVERIFY(grid.setData(grid.index(0, StockGridModel::Quantity), "5"));
    QCOMPARE(grid.rowAt(0).quantity, QStringLiteral("5"));
}

// A stored line of 5 from lot A moved to lot B takes B's stock from
// nothing: its previous quantity was A's.
void TestStockGridModels::anotherLotStartsAfresh()
{
    const ItemStockDelegate lotB = addLot(m_soap, QStringLiteral("112"), QStringLiteral("4"));
    StockIssueModel grid(nullptr);
    grid.clearRows();
    TransactionItemDelegate stored = EntryGridModel::blankLine();
    stored.itemName = QStringLiteral("SOAP");
    stored.itemId = m_soap.item.ID;
    stored.stockId = m_soap.stock.ID;
    stored.saleRate = QStringLiteral("100.00");
    stored.quantity = QStringLiteral("5");
    stored.previousQuantity = QStringLiteral("5");
    grid.appendLine(stored);
    // The stored quantity equals the previous quantity, so nothing is pending on lot A before the
    // switch.
    grid.updatePendingQuantities();
    // A different lot resets the previous quantity to "0" and empties the quantity, so lot B's
    // stock is counted from nothing.
    grid.setRowLot(0, lotItem(m_soap, lotB), lotB.ID);
    QCOMPARE(grid.rowAt(0).previousQuantity, QStringLiteral("0"));
    QCOMPARE(grid.rowAt(0).quantity, QString());
    QVERIFY(grid.setData(grid.index(0, StockGridModel::Quantity), "2"));
    // Lot B's pending is 2 − 0 = 2, and lot A is left with nothing pending.
    QCOMPARE(Transaction::instance()->pendingSaleQuantity(m_soap.item.ID, lotB.ID), qint64(2));
    QCOMPARE(Transaction::instance()->pendingSaleQuantity(m_soap.item.ID, m_soap.stock.ID), qint64(0));
    // The same lot again keeps the line as it is.
    grid.setRowLot(0, lotItem(m_soap, lotB), lotB.ID);
    QCOMPARE(grid.rowAt(0).quantity, QStringLiteral("2"));
}

// Another open grid holds 3 of the lot (and 7 of another): this grid's
// changes move the figure by its own share, and clearing or destroying it
// takes back only that share.
void TestStockGridModels::anotherGridKeepsItsFigures_data()
{
    QTest::addColumn<bool>("issue");
    QTest::newRow("stock issue") << true;
    QTest::newRow("stock recipient") << false;
}

void TestStockGridModels::anotherGridKeepsItsFigures()
{
    QFETCH(bool, issue);
    Transaction *t = Transaction::instance();
    // Both lambdas choose the sale or the purchase figures, so the same steps check either kind of
    // grid.
    const auto setPending = [t, issue](qint64 item, qint64 lot, qint64 quantity) {
        issue ? t->setPendingSaleQuantity(item, lot, quantity) : t->setPendingPurchaseQuantity(item, lot, quantity);
    };
    const auto pending = [t, issue](qint64 item, qint64 lot) {
        return issue ? t->pendingSaleQuantity(item, lot) : t->pendingPurchaseQuantity(item, lot);
    };
    const qint64 item = m_soap.item.ID;
    const qint64 lot = m_soap.stock.ID;
    // The 3 stands for another grid's share of this lot; the 7 on item 99, lot 98 is an unrelated
    // pair that must not move.
    setPending(item, lot, 3);
    setPending(99, 98, 7);
    {
        // Held in a unique_ptr so that the grid is destroyed at the end of the block, before the
        // final checks.
        std::unique_ptr<StockGridModel> grid;
        if (issue)
            grid.reset(new StockIssueModel(nullptr));
        else
            grid.reset(new StockRecipientModel(nullptr));
        grid->setRowLot(0, lotItem(m_soap, m_soap.stock), lot);
        QVERIFY(grid->setData(grid->index(0, StockGridModel::Quantity), "2"));
        // Changes move the figure by their difference: 3 + 2 = 5, and lowering to 1 gives 5 − 1 =
        // 4.
        QCOMPARE(pending(item, lot), qint64(5));
        QVERIFY(grid->setData(grid->index(0, StockGridModel::Quantity), "1"));
        QCOMPARE(pending(item, lot), qint64(4));
        // Clearing takes back only this grid's 1, leaving 3; it also leaves no rows, so a blank
        // one is appended before the lot is set again.
        grid->clearRows();
        QCOMPARE(pending(item, lot), qint64(3));
        grid->appendBlankRows(1);
        grid->setRowLot(0, lotItem(m_soap, m_soap.stock), lot);
        QVERIFY(grid->setData(grid->index(0, StockGridModel::Quantity), "2"));
        QCOMPARE(pending(item, lot), qint64(5));
    }
    // Destroying the grid takes back its 2, leaving the other grid's 3, and the unrelated 7 stays
    // untouched.
    QCOMPARE(pending(item, lot), qint64(3));
    QCOMPARE(pending(99, 98), qint64(7));
    // A sale grid that held nothing takes nothing back either.
    if (issue) {
        { SaleModel sale(nullptr); }
        QCOMPARE(pending(item, lot), qint64(3));
        QCOMPARE(pending(99, 98), qint64(7));
    }
}

VORNDAL_TEST_MAIN_WIDGETS(TestStockGridModels)
#include "tst_stockgridmodels.moc"
