/*
 * Tests the row bookkeeping that entry grids share, through two small models built on
 * EntryGridModel: PlainGrid, which shows name and quantity and can repeat return marks, and
 * CappedGrid, which refuses quantities above 5 through refuseValue. Each test starts with both
 * pending tables of the Transaction singleton cleared. It fills lines with setRowItemStock,
 * setRowItem and setQuantities, then reads the singleton back through pending() to see what each
 * unsaved line holds per item and lot. A line holds its quantity plus free, less what a stored
 * line already took, and never less than zero. Lines that are removed, moved or destroyed give
 * back only their own share. The last test drives an EditableTableView by keys.
 */
#include "EditableTableView.h"
#include "EntryGridModel.h"
#include "ScreenDriving.h"
#include "TestSupport.h"
#include "Transaction.h"

#include <QApplication>
#include <QSignalSpy>

#include <memory>

namespace {

// The smallest grid: lines shown by name and quantity, a line empty when
// it has neither; purchase grids mark a lot as often as asked.
class PlainGrid : public EntryGridModel
{
public:
    // No parent object is passed. The side picks which pending table the grid announces to, and
    // None announces to neither. repeatMarks is what repeatsReturnMarks returns.
    PlainGrid(PendingSide side, bool repeatMarks = false)
        : EntryGridModel(side, nullptr)
        , m_repeatMarks(repeatMarks)
    {
    }
    int columnCount(const QModelIndex & = QModelIndex()) const override { return 2; }
    // Only DisplayRole answers. Column 0 gives productText of the line, which for a marked lot the
    // tests expect as "R   SOAP". Any other column gives the raw quantity text.
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole)
            return QVariant();
        const TransactionItemDelegate l = rowAt(index.row());
        return index.column() == 0 ? productText(l) : l.quantity;
    }
    // Quantity and free quantity of a line, as a grid's setData stores them.
    void setQuantities(int row, const QString &quantity, const QString &free)
    {
        line(row).quantity = quantity;
        line(row).freeQuantity = free;
        updatePendingQuantity(row);
    }

protected:
    bool isEmptyLine(const TransactionItemDelegate &l) const override
    {
        // A line is empty only when both its name and its quantity are blank. So removeEmptyRows
        // keeps a line that has a quantity but no item.
        return l.itemName.isEmpty() && l.quantity.isEmpty();
    }
    // When true, each setReturnMark(true) on a lot counts, and one unmark leaves a twice-marked
    // lot still marked. When false, one unmark clears the lot however often it was marked.
    bool repeatsReturnMarks() const override { return m_repeatMarks; }

private:
    bool m_repeatMarks;
};

// A grid whose quantity (column 1) takes no more than 5, refused the way
// every entry grid refuses.
class CappedGrid : public PlainGrid
{
public:
    CappedGrid()
        : PlainGrid(PendingSide::None)
    {
    }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        // Only column 1 is editable, so the view opens an editor on the quantity cell and nowhere
        // else.
        return Qt::ItemIsEnabled | (index.column() == 1 ? Qt::ItemIsEditable : Qt::NoItemFlags);
    }
    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        // Anything but an EditRole write to column 1 is turned down without a message. Text that
        // is not a number reads as 0 through toInt and is accepted.
        if (role != Qt::EditRole || index.column() != 1)
            return false;
        // refuseValue's result is returned as setData's result. The test expects the toast "Over
        // five", the old quantity kept, and no handleEnterTriggered.
        if (value.toInt() > 5)
            return refuseValue(QStringLiteral("Over five"));
        // An accepted value is stored with an empty free quantity. The single handleEnterTriggered
        // that follows is what the view test counts.
        setQuantities(index.row(), value.toString(), QString());
        emit handleEnterTriggered();
        return true;
    }
};

// The field values are the ones the tests compare against: sale 45.00, purchase 40.00, balance 10,
// and IGST 18 with CGST and SGST 9 each. IGST is expected to land in gstPercent.
ItemDelegate item(qint64 id, const QString &name)
{
    ItemDelegate item;
    item.ID = id;
    item.ITEM_NAME = name;
    item.UNIT_NAME = QStringLiteral("PCS");
    item.MRP = QStringLiteral("50.00");
    item.PURCHASE_RATE = QStringLiteral("40.00");
    item.SALE_RATE = QStringLiteral("45.00");
    item.BALANCE_STOCK = QStringLiteral("10");
    item.IGST = QStringLiteral("18");
    item.CGST = QStringLiteral("9");
    item.SGST = QStringLiteral("9");
    return item;
}

qint64 pending(EntryGridModel::PendingSide side, qint64 itemId, qint64 stockId)
{
    Transaction *t = Transaction::instance();
    // Any side but Sale, None included, reads the purchase table.
    return side == EntryGridModel::PendingSide::Sale ? t->pendingSaleQuantity(itemId, stockId)
                                                     : t->pendingPurchaseQuantity(itemId, stockId);
}

using Side = EntryGridModel::PendingSide;

} // namespace

// Needed so PendingSide can be the type of a QTest data column.
Q_DECLARE_METATYPE(EntryGridModel::PendingSide)

// The row operations every entry grid shares: blank lines, appending,
// clearing and removing lines, reading them back, the number check, return
// marks, and the pending quantities the unsaved lines hold.
class TestEntryGridModel : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void newGridHoldsOneBlankLine();
    void appendBlankRows_data();
    void appendBlankRows();
    void clearRows();
    void removeRowAndEmptyRows();
    void lastRowAndRowAt();
    void setRowItemKeepsQuantities();
    void validNumbers_data();
    void validNumbers();
    void returnMarks_data();
    void returnMarks();

    void pendingFollowsTheLines_data();
    void pendingFollowsTheLines();
    void storedLinesHoldOnlyTheirChange();
    void storedLineOnAnotherLotStartsAfresh_data();
    void storedLineOnAnotherLotStartsAfresh();
    void storedLineBackOnItsOwnLotHoldsAsBefore_data();
    void storedLineBackOnItsOwnLotHoldsAsBefore();
    void removedOrReplacedLinesGiveTheirStockBack_data();
    void removedOrReplacedLinesGiveTheirStockBack();
    void gridsTakeBackOnlyTheirOwnShare_data();
    void gridsTakeBackOnlyTheirOwnShare();
    void gridWithoutASideAnnouncesNothing();

    void refusedValueStaysInItsCell_data();
    void refusedValueStaysInItsCell();
};

void TestEntryGridModel::init()
{
    // Both tables are cleared before every test. Figures left by an earlier grid, or set directly
    // as in gridsTakeBackOnlyTheirOwnShare, would otherwise add to the next test's sums.
    Transaction::instance()->clearPendingSaleQuantities();
    Transaction::instance()->clearPendingPurchaseQuantities();
}

void TestEntryGridModel::newGridHoldsOneBlankLine()
{
    PlainGrid grid(Side::Sale);
    QCOMPARE(grid.rowCount(), 1);
    const TransactionItemDelegate blank = grid.rowAt(0);
    // A blank line carries -1 for item, lot and balance stock, and "0" for the previous quantities
    // that the pending arithmetic subtracts.
    QCOMPARE(blank.itemId, qint64(-1));
    QCOMPARE(blank.stockId, qint64(-1));
    QCOMPARE(blank.balanceStock, QStringLiteral("-1"));
    QCOMPARE(blank.previousQuantity, QStringLiteral("0"));
    QCOMPARE(blank.previousFree, QStringLiteral("0"));
    QVERIFY(blank.itemName.isEmpty() && blank.quantity.isEmpty() && blank.amount.isEmpty());
}

void TestEntryGridModel::appendBlankRows_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("notifications");
    // rows includes the blank line a new grid starts with, so appending 3 gives 4. A count of zero
    // or less inserts nothing and sends no rowsInserted.
    QTest::newRow("three") << 3 << 4 << 1;
    QTest::newRow("one") << 1 << 2 << 1;
    QTest::newRow("none") << 0 << 1 << 0;
    QTest::newRow("negative") << -2 << 1 << 0;
}

void TestEntryGridModel::appendBlankRows()
{
    QFETCH(int, count);
    PlainGrid grid(Side::Sale);
    QSignalSpy inserted(&grid, &QAbstractItemModel::rowsInserted);
    grid.appendBlankRows(count);
    QTEST(grid.rowCount(), "rows");
    QTEST(int(inserted.count()), "notifications");
    // rowsInserted carries (parent, first, last). The new rows start at 1, after the initial blank
    // line, so for count 3 they are rows 1 to 3 and last equals count.
    if (!inserted.isEmpty()) {
        QCOMPARE(inserted.first().at(1).toInt(), 1);
        QCOMPARE(inserted.first().at(2).toInt(), count);
    }
}

void TestEntryGridModel::clearRows()
{
    PlainGrid grid(Side::Sale);
    grid.appendBlankRows(2);
    QSignalSpy removed(&grid, &QAbstractItemModel::rowsRemoved);
    // clearRows removes every row, the initial blank line included, in one rowsRemoved whose last
    // is 2 (rows 0 to 2). A second clear on an empty grid sends nothing, and isLastRowEmpty is
    // true with no rows at all.
    grid.clearRows();
    QCOMPARE(grid.rowCount(), 0);
    QCOMPARE(removed.count(), 1);
    QCOMPARE(removed.first().at(2).toInt(), 2);
    grid.clearRows();
    QCOMPARE(removed.count(), 1);
    QVERIFY(grid.isLastRowEmpty());
}

void TestEntryGridModel::removeRowAndEmptyRows()
{
    PlainGrid grid(Side::Sale);
    grid.setRowItemStock(0, item(5, "SOAP"), 9);
    grid.appendBlankRows(3);
    grid.setQuantities(2, "4", "");
    // removeRow with 7 or -1 is out of range and leaves all four rows.
    grid.removeRow(7);
    grid.removeRow(-1);
    QCOMPARE(grid.rowCount(), 4);
    // Of the four rows, only SOAP's row 0 and the quantity-only row 2 survive. Row 2 then moves up
    // to row 1.
    grid.removeEmptyRows();
    QCOMPARE(grid.rowCount(), 2);
    QCOMPARE(grid.rowAt(0).itemName, QStringLiteral("SOAP"));
    QCOMPARE(grid.rowAt(1).quantity, QStringLiteral("4"));
    // Removing row 0 shifts the quantity-only line up to row 0.
    grid.removeRow(0);
    QCOMPARE(grid.rowCount(), 1);
    QCOMPARE(grid.rowAt(0).quantity, QStringLiteral("4"));
}

void TestEntryGridModel::lastRowAndRowAt()
{
    PlainGrid grid(Side::Sale);
    QVERIFY(grid.isLastRowEmpty());
    grid.setRowItemStock(0, item(5, "SOAP"), 9);
    QVERIFY(!grid.isLastRowEmpty());
    grid.appendBlankRows(1);
    QVERIFY(grid.isLastRowEmpty());
    // Outside the range, rowAt returns a default line: -1 ids but an empty balanceStock, where a
    // blank grid line has "-1".
    for (int row : {-1, grid.rowCount()}) {
        const TransactionItemDelegate outside = grid.rowAt(row);
        QCOMPARE(outside.itemId, qint64(-1));
        QCOMPARE(outside.stockId, qint64(-1));
        QVERIFY(outside.itemName.isEmpty() && outside.balanceStock.isEmpty());
    }
}

void TestEntryGridModel::setRowItemKeepsQuantities()
{
    PlainGrid grid(Side::Purchase);
    // Quantities are set before the item. setRowItem then fills the item's fields in a single
    // dataChanged and leaves quantity, free and the lot (stockId stays -1) untouched.
    grid.setQuantities(0, "3", "1");
    QSignalSpy changed(&grid, &QAbstractItemModel::dataChanged);
    grid.setRowItem(0, item(5, "SOAP"));
    const TransactionItemDelegate line = grid.rowAt(0);
    QCOMPARE(line.itemName, QStringLiteral("SOAP"));
    QCOMPARE(line.itemId, qint64(5));
    QCOMPARE(line.saleRate, QStringLiteral("45.00"));
    QCOMPARE(line.purchaseRate, QStringLiteral("40.00"));
    QCOMPARE(line.gstPercent, QStringLiteral("18"));
    QCOMPARE(line.cgstPercent, QStringLiteral("9"));
    QCOMPARE(line.balanceStock, QStringLiteral("10"));
    QCOMPARE(line.quantity, QStringLiteral("3"));
    QCOMPARE(line.freeQuantity, QStringLiteral("1"));
    QCOMPARE(line.stockId, qint64(-1));
    QCOMPARE(changed.count(), 1);
    // Row 4 does not exist: nothing changes and no signal is sent.
    grid.setRowItem(4, item(6, "OIL"));
    QCOMPARE(changed.count(), 1);
}

void TestEntryGridModel::validNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("decimal");
    QTest::addColumn<bool>("valid");
    // With decimal, one dot is allowed if there are digits on both sides. Without it only digits
    // pass, so "2.5" and "-3" fail. Empty text, a thousands comma and a space fail either way.
    QTest::newRow("decimal 12.50") << "12.50" << true << true;
    QTest::newRow("decimal 7") << "7" << true << true;
    QTest::newRow("decimal 12.") << "12." << true << false;
    QTest::newRow("decimal .5") << ".5" << true << false;
    QTest::newRow("decimal empty") << "" << true << false;
    QTest::newRow("decimal 1,200") << "1,200" << true << false;
    QTest::newRow("decimal with a space") << "1 2" << true << false;
    QTest::newRow("whole 2.5") << "2.5" << false << false;
    QTest::newRow("whole -3") << "-3" << false << false;
    QTest::newRow("whole 15") << "15" << false << true;
}

void TestEntryGridModel::validNumbers()
{
    QFETCH(QString, text);
    QFETCH(bool, decimal);
    QTEST(EntryGridModel::isValidNumber(text, decimal), "valid");
}

void TestEntryGridModel::returnMarks_data()
{
    QTest::addColumn<bool>("repeat");
    QTest::addColumn<bool>("markedAfterOneUnmark");
    QTest::newRow("purchase grid: marked twice, unmarked once") << true << true;
    QTest::newRow("sale grid: marked once however often") << false << false;
}

// Marks go by lot: both lines of lot 9 show marked.
void TestEntryGridModel::returnMarks()
{
    QFETCH(bool, repeat);
    PlainGrid grid(Side::Sale, repeat);
    grid.setRowItemStock(0, item(5, "SOAP"), 9);
    grid.appendBlankRows(1);
    grid.setRowItemStock(1, item(5, "SOAP"), 9);
    // Lot 9 is marked twice. With repeats on, the unmark below leaves it marked. With repeats off,
    // the second mark adds nothing and one unmark clears it.
    grid.setReturnMark(true, 9);
    grid.setReturnMark(true, 9);
    QCOMPARE(grid.data(grid.index(0, 0), Qt::DisplayRole).toString(), QStringLiteral("R   SOAP"));
    QCOMPARE(grid.data(grid.index(1, 0), Qt::DisplayRole).toString(), QStringLiteral("R   SOAP"));
    grid.setReturnMark(false, 9);
    QTEST(grid.isReturnMarked(9), "markedAfterOneUnmark");
    // Lot 4 was never marked; the call is made with nothing checked after it.
    grid.setReturnMark(false, 4);
}

// Lines as (item, lot, quantity, free); the pending quantity each pair is
// left with.
void TestEntryGridModel::pendingFollowsTheLines_data()
{
    QTest::addColumn<Side>("side");
    QTest::addColumn<QList<QStringList>>("lines");
    QTest::addColumn<QList<QStringList>>("expected");
    // Item 5, lot 9: (5 + 1) + (3 + 0) = 9 held, whichever side the grid is on.
    const QList<QStringList> twoLinesOneLot = {{"5", "9", "5", "1"}, {"5", "9", "3", "0"}};
    QTest::newRow("sale: two lines of one lot with free") << Side::Sale << twoLinesOneLot
                                                          << QList<QStringList>{{"5", "9", "9"}};
    QTest::newRow("purchase: two lines of one lot with free") << Side::Purchase << twoLinesOneLot
                                                              << QList<QStringList>{{"5", "9", "9"}};
    QTest::newRow("two lots of one item") << Side::Sale << QList<QStringList>{{"5", "9", "2", ""}, {"5", "10", "4", ""}}
                                          << QList<QStringList>{{"5", "9", "2"}, {"5", "10", "4"}};
    // "2.5" and "x" each count 0, so only the second line's 3 is held.
    QTest::newRow("texts that are not whole count 0")
        << Side::Sale << QList<QStringList>{{"5", "9", "2.5", "x"}, {"5", "9", "3", ""}}
        << QList<QStringList>{{"5", "9", "3"}};
}

void TestEntryGridModel::pendingFollowsTheLines()
{
    QFETCH(Side, side);
    QFETCH(QList<QStringList>, lines);
    QFETCH(QList<QStringList>, expected);
    PlainGrid grid(side);
    // Dropping the initial blank line makes grid rows match the data rows one to one.
    grid.clearRows();
    for (int row = 0; row < lines.size(); ++row) {
        const QStringList &l = lines.at(row);
        grid.appendBlankRows(1);
        grid.setRowItemStock(row, item(l.at(0).toLongLong(), "SOAP"), l.at(1).toLongLong());
        grid.setQuantities(row, l.at(2), l.at(3));
    }
    for (const QStringList &e : expected)
        QCOMPARE(pending(side, e.at(0).toLongLong(), e.at(1).toLongLong()), e.at(2).toLongLong());
    // A grid announces only to its own side's table, so the other side stays 0 for every pair.
    const Side other = side == Side::Sale ? Side::Purchase : Side::Sale;
    for (const QStringList &e : expected)
        QCOMPARE(pending(other, e.at(0).toLongLong(), e.at(1).toLongLong()), qint64(0));
}

// A stored bill's line of 4 + 1 free, loaded as it stands, holds nothing;
// raised to 6, it holds 2 more; lowered below what the bill took, it holds
// nothing: the goods are the lot's again only once the bill is saved.
void TestEntryGridModel::storedLinesHoldOnlyTheirChange()
{
    PlainGrid grid(Side::Sale);
    grid.clearRows();
    // A stored line: quantity 4 and free 1, with the last two arguments as its previous quantity
    // and free.
    TransactionItemDelegate stored("SOAP", 5, "10", "50.00", "PCS", "4", "1", "40.00", "45.00", "", "", "18",
                                   "180.00", "9", "9", 9, "EXCLUSIVE", "4", "1");
    grid.appendLine(stored);
    grid.updatePendingQuantities();
    // (4 + 1) - (4 + 1) = 0 once pending is recomputed after the append.
    QCOMPARE(pending(Side::Sale, 5, 9), qint64(0));
    grid.setQuantities(0, "6", "1");
    // (6 + 1) - (4 + 1) = 2.
    QCOMPARE(pending(Side::Sale, 5, 9), qint64(2));
    grid.setQuantities(0, "3", "0");
    // (3 + 0) - (4 + 1) = -2, which is held as 0. The grid's own announced share is 0 as well.
    QCOMPARE(pending(Side::Sale, 5, 9), qint64(0));
    QCOMPARE(grid.announcedQuantity(5, 9), qint64(0));
}

// A stored line of 5 given another lot: what it took of lot 9 goes back to
// lot 9 (nothing held there), and on lot 11 it starts with no quantity and
// no previous one, so the quantity it is given there is held whole.
void TestEntryGridModel::storedLineOnAnotherLotStartsAfresh_data()
{
    QTest::addColumn<Side>("side");
    QTest::addColumn<bool>("sameItem");
    QTest::newRow("sale, another item") << Side::Sale << false;
    QTest::newRow("sale, another lot of the item") << Side::Sale << true;
    QTest::newRow("purchase, another item") << Side::Purchase << false;
    QTest::newRow("purchase, another lot of the item") << Side::Purchase << true;
}

void TestEntryGridModel::storedLineOnAnotherLotStartsAfresh()
{
    QFETCH(Side, side);
    QFETCH(bool, sameItem);
    PlainGrid grid(side);
    grid.clearRows();
    // Stored as 5 + 1 on lot 9, with DIS1% 10.
    grid.appendLine(TransactionItemDelegate("SOAP", 5, "10", "50.00", "PCS", "5", "1", "40.00", "45.00", "10", "",
                                            "18", "225.00", "9", "9", 9, "EXCLUSIVE", "5", "1"));
    grid.updatePendingQuantities();
    const qint64 newItem = sameItem ? 5 : 7;
    // On lot 11 the quantity and free are emptied and the previous ones zeroed, but discount1
    // keeps the line's 10.
    grid.setRowItemStock(0, item(newItem, sameItem ? "SOAP" : "TEA"), 11);
    TransactionItemDelegate line = grid.rowAt(0);
    QVERIFY(line.quantity.isEmpty());
    QVERIFY(line.freeQuantity.isEmpty());
    QCOMPARE(line.previousQuantity, QStringLiteral("0"));
    QCOMPARE(line.previousFree, QStringLiteral("0"));
    QCOMPARE(line.discount1, QStringLiteral("10"));
    QCOMPARE(pending(side, 5, 9), qint64(0));
    QCOMPARE(pending(side, newItem, 11), qint64(0));
    // Nothing was taken from lot 11 before, so all 5 are held there.
    grid.setQuantities(0, "5", "");
    QCOMPARE(pending(side, newItem, 11), qint64(5));
    QCOMPARE(pending(side, 5, 9), qint64(0));

    // Another item without its lot yet holds nothing anywhere.
    grid.setRowItem(0, item(8, "OIL"));
    // On a line that had an item and lot, setRowItem drops the lot and the quantity, and lot 11's
    // 5 is given back. This differs from setRowItemKeepsQuantities, where the line had no item
    // yet.
    QCOMPARE(grid.rowAt(0).stockId, qint64(-1));
    QVERIFY(grid.rowAt(0).quantity.isEmpty());
    QCOMPARE(pending(side, newItem, 11), qint64(0));
}

void TestEntryGridModel::storedLineBackOnItsOwnLotHoldsAsBefore_data()
{
    QTest::addColumn<Side>("side");
    QTest::addColumn<bool>("throughAnotherItem");
    QTest::newRow("receipt, by another lot") << Side::Purchase << false;
    QTest::newRow("receipt, by another item without its lot") << Side::Purchase << true;
    QTest::newRow("sale, by another lot") << Side::Sale << false;
    QTest::newRow("sale, by another item without its lot") << Side::Sale << true;
}

// A stored line of 5 + 1 free on lot 9, raised to 7 + 1 (it holds 2),
// taken away to lot 11 (which holds the 3 it is given there) and back to
// lot 9: its stored quantities are its previous values again, so 7 + 1
// holds 2 once more, and lot 11 nothing.
void TestEntryGridModel::storedLineBackOnItsOwnLotHoldsAsBefore()
{
    QFETCH(Side, side);
    QFETCH(bool, throughAnotherItem);
    PlainGrid grid(side);
    grid.clearRows();
    grid.appendLine(TransactionItemDelegate("SOAP", 5, "10", "50.00", "PCS", "5", "1", "40.00", "45.00", "", "",
                                            "18", "225.00", "9", "9", 9, "EXCLUSIVE", "5", "1"));
    grid.updatePendingQuantities();
    // 7 + 1 against the stored 5 + 1 holds 2.
    grid.setQuantities(0, "7", "1");
    QCOMPARE(pending(side, 5, 9), qint64(2));

    // Either route takes the line off lot 9, so lot 9 must then hold 0.
    if (throughAnotherItem) {
        grid.setRowItem(0, item(7, "TEA"));
    } else {
        grid.setRowItemStock(0, item(5, "SOAP"), 11);
        grid.setQuantities(0, "3", "");
        // Away from its stored lot the line starts from no previous quantity, so the 3 is held
        // whole.
        QCOMPARE(pending(side, 5, 11), qint64(3));
    }
    QCOMPARE(pending(side, 5, 9), qint64(0));

    // Back on lot 9 the previous 5 and 1 return even though the quantity is blank. So the same 7 +
    // 1 again holds only 2, and lot 11 gets its 3 back.
    grid.setRowItemStock(0, item(5, "SOAP"), 9);
    TransactionItemDelegate line = grid.rowAt(0);
    QVERIFY(line.quantity.isEmpty());
    QCOMPARE(line.previousQuantity, QStringLiteral("5"));
    QCOMPARE(line.previousFree, QStringLiteral("1"));
    QCOMPARE(pending(side, 5, 9), qint64(0));
    QCOMPARE(pending(side, 5, 11), qint64(0));
    grid.setQuantities(0, "7", "1");
    QCOMPARE(pending(side, 5, 9), qint64(2));
    QCOMPARE(grid.announcedQuantity(5, 9), qint64(2));
    QCOMPARE(pending(side, 5, 11), qint64(0));
}

void TestEntryGridModel::removedOrReplacedLinesGiveTheirStockBack_data()
{
    QTest::addColumn<Side>("side");
    QTest::newRow("sale") << Side::Sale;
    QTest::newRow("purchase") << Side::Purchase;
}

void TestEntryGridModel::removedOrReplacedLinesGiveTheirStockBack()
{
    QFETCH(Side, side);
    PlainGrid grid(side);
    grid.setRowItemStock(0, item(5, "SOAP"), 9);
    grid.setQuantities(0, "6", "");
    grid.appendBlankRows(1);
    grid.setRowItemStock(1, item(5, "SOAP"), 9);
    grid.setQuantities(1, "5", "");
    grid.appendBlankRows(1);
    grid.setRowItemStock(2, item(6, "OIL"), 12);
    grid.setQuantities(2, "2", "1");
    // Item 5, lot 9: 6 + 5 = 11. OIL's 2 + 1 on lot 12 is separate.
    QCOMPARE(pending(side, 5, 9), qint64(11));

    // Row 0's 6 is given back, leaving 5. The lines shift up, so OIL's line becomes row 1.
    grid.removeRow(0);
    QCOMPARE(pending(side, 5, 9), qint64(5));
    // Another lot on the line: lot 9 has no line left, lot 10 holds what
    // the line is given there.
    grid.setRowItemStock(0, item(5, "SOAP"), 10);
    QCOMPARE(pending(side, 5, 9), qint64(0));
    QCOMPARE(pending(side, 5, 10), qint64(0));
    grid.setQuantities(0, "5", "");
    QCOMPARE(pending(side, 5, 10), qint64(5));
    // Row 1 is now OIL's line, and its 2 + 1 are given back.
    grid.removeRow(1);
    QCOMPARE(pending(side, 6, 12), qint64(0));
    // Clearing gives back what remains, lot 10's 5.
    grid.clearRows();
    QCOMPARE(pending(side, 5, 10), qint64(0));
}

// Two open grids hold the same pair (A 8, B 1) and some other document
// holds another; however B lets its line go, it takes back its own 1 and
// nothing else, and A's going leaves only the other document's figures.
void TestEntryGridModel::gridsTakeBackOnlyTheirOwnShare_data()
{
    QTest::addColumn<Side>("side");
    QTest::addColumn<QString>("bEnds");
    for (const QString &ends : {"destroyed", "cleared", "line removed", "line emptied", "another lot"}) {
        QTest::newRow(qPrintable("sale, " + ends)) << Side::Sale << ends;
        QTest::newRow(qPrintable("purchase, " + ends)) << Side::Purchase << ends;
    }
}

void TestEntryGridModel::gridsTakeBackOnlyTheirOwnShare()
{
    QFETCH(Side, side);
    QFETCH(QString, bEnds);
    const Side other = side == Side::Sale ? Side::Purchase : Side::Sale;
    Transaction *t = Transaction::instance();
    // Pair (1, 1) at 3 on both sides stands for another document's holdings, which no grid here
    // may touch.
    t->setPendingSaleQuantity(1, 1, 3);
    t->setPendingPurchaseQuantity(1, 1, 3);
    auto a = std::make_unique<PlainGrid>(side);
    a->setRowItemStock(0, item(5, "SOAP"), 9);
    a->setQuantities(0, "8", "");
    auto b = std::make_unique<PlainGrid>(side);
    b->setRowItemStock(0, item(5, "SOAP"), 9);
    b->setQuantities(0, "1", "");
    // A's 8 + B's 1 = 9.
    QCOMPARE(pending(side, 5, 9), qint64(9));
    QCOMPARE(b->announcedQuantity(5, 9), qint64(1));

    // Each way B lets go of its line must take back exactly its 1, leaving A's 8.
    if (bEnds == "destroyed")
        b.reset();
    else if (bEnds == "cleared")
        b->clearRows();
    else if (bEnds == "line removed")
        b->removeRow(0);
    else if (bEnds == "line emptied")
        b->setQuantities(0, "0", "");
    else
        b->setRowItemStock(0, item(5, "SOAP"), 10);
    QCOMPARE(pending(side, 5, 9), qint64(8));
    QCOMPARE(pending(side, 1, 1), qint64(3));

    // Destroying A gives back its 8; pair (1, 1) stays 3 on both sides.
    a.reset();
    QCOMPARE(pending(side, 5, 9), qint64(0));
    QCOMPARE(pending(side, 1, 1), qint64(3));
    QCOMPARE(pending(other, 1, 1), qint64(3));
    // B holds nothing on lot 10 in any data row, so after it is gone lot 10 is 0 and (1, 1) is
    // still 3.
    b.reset();
    QCOMPARE(pending(side, 5, 10), qint64(0));
    QCOMPARE(pending(side, 1, 1), qint64(3));
}

void TestEntryGridModel::gridWithoutASideAnnouncesNothing()
{
    // 4 set directly for item 5, lot 9, as though another document held it.
    Transaction::instance()->setPendingSaleQuantity(5, 9, 4);
    {
        // A grid with no side writes, removes and is destroyed without moving the 4.
        PlainGrid grid(Side::None);
        grid.setRowItemStock(0, item(5, "SOAP"), 9);
        grid.setQuantities(0, "2", "");
        grid.removeRow(0);
        QCOMPARE(pending(Side::Sale, 5, 9), qint64(4));
    }
    QCOMPARE(pending(Side::Sale, 5, 9), qint64(4));
}

// A value typed into a grid's view and refused by its model is not stored,
// its text is shown, and the cursor stays on the cell whichever key ended
// the edit; an accepted one is stored and Tab moves on.
void TestEntryGridModel::refusedValueStaysInItsCell_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("refused");
    QTest::newRow("refused, Enter") << int(Qt::Key_Return) << "9" << true;
    QTest::newRow("refused, keypad Enter") << int(Qt::Key_Enter) << "9" << true;
    QTest::newRow("refused, Tab") << int(Qt::Key_Tab) << "9" << true;
    QTest::newRow("refused, Shift+Tab") << int(Qt::Key_Backtab) << "9" << true;
    QTest::newRow("taken, Enter") << int(Qt::Key_Return) << "4" << false;
    QTest::newRow("taken, Tab") << int(Qt::Key_Tab) << "4" << false;
}

void TestEntryGridModel::refusedValueStaysInItsCell()
{
    QFETCH(int, key);
    QFETCH(QString, typed);
    QFETCH(bool, refused);
    CappedGrid grid;
    grid.appendBlankRows(1);
    grid.setRowItemStock(0, item(5, "SOAP"), 9);
    grid.setQuantities(0, "2", "");
    EditableTableView view;
    view.setModel(&grid);
    view.resize(400, 300);
    TestSupport::showActive(&view);
    view.setFocus();
    const QModelIndex quantity = grid.index(0, 1);
    view.setCurrentIndex(quantity);
    QSignalSpy entered(&grid, &EntryGridModel::handleEnterTriggered);

    // The first typed key opens the quantity editor, which takes focus away from the view.
    QTest::keyClicks(&view, typed);
    QWidget *editor = QApplication::focusWidget();
    QVERIFY(editor && editor != &view);
    // Keypad Enter is sent with KeypadModifier, as a real keypad sends it.
    QTest::keyClick(editor, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    // The editor closes from the event loop; the keys are the grid's again.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(&view));

    // Refused: the quantity stays "2", one "Over five" toast, and no handleEnterTriggered. Taken:
    // the typed text is stored and the signal is sent once.
    QCOMPARE(grid.rowAt(0).quantity, refused ? QStringLiteral("2") : typed);
    QCOMPARE(TestSupport::toastTexts(1), refused ? QStringList{QStringLiteral("Over five")} : QStringList());
    QCOMPARE(entered.count(), refused ? 0 : 1);
    // An accepted value ended by Enter also leaves the cursor on the cell; only an accepted Tab
    // moves it on.
    if (refused || key != Qt::Key_Tab)
        QCOMPARE(view.currentIndex(), quantity);
    else
        QVERIFY(view.currentIndex() != quantity);
    // Toasts are closed so the next data row starts with none showing.
    TestSupport::closeToasts();
}

VORNDAL_TEST_MAIN_WIDGETS(TestEntryGridModel)
#include "tst_entrygridmodel.moc"
