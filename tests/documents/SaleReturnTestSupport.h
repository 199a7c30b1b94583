#pragma once

#include "DBLedger.h"
#include "DBProducts.h"
#include "DocumentTestSupport.h"
#include "EntryFigures.h"
#include "Money.h"
#include "SaleBillPick.h"
#include "SalePosting.h"
#include "SaleReturnEntry.h"
#include "SaleReturnModel.h"
#include "ScreenOpeners.h"

#include <QLabel>

// What the sale return's tests share: sales stored as the sale screen
// stores them, a stand-in for the bill picker that the program registers
// under OpenerName::SALE_BILL_PICKER, and the keys of the return screen.
namespace SaleReturnTest {

using DocumentTest::press;
using DocumentTest::typeAndEnter;

// One line of a fixture sale: the item's lot, quantity, free quantity, first
// discount.
struct Sold
{
    Fixtures::ItemFixture item;
    QString quantity;
    QString free;
    QString discount1;
};

inline TransactionItemDelegate saleLine(const Sold &sold)
{
    const ItemStockDelegate lot = DBProducts::instance()->itemStockById(sold.item.stock.ID);
    const ItemDelegate &item = sold.item.item;
    TransactionItemDelegate line(item.ITEM_NAME, item.ID, lot.BALANCE_STOCK, lot.MRP, item.UNIT_NAME, sold.quantity,
                                 sold.free, lot.PURCHASE_RATE, lot.SALE_RATE, sold.discount1, QString(), item.IGST,
                                 QString(), item.CGST, item.SGST, lot.ID, lot.PUR_TAX_TYPE, "0", "0");
    line.amount = Money::fromPaise(EntryFigures::lineAmountPaise(line.saleRate, line.quantity, line.discount1, ""));
    return line;
}

// A sale posted as the sale screen posts it, on 3 June 2024; its bill row.
inline AccountTransactionDelegate postSale(const QString &billNo, const QList<Sold> &lines, bool inclusive,
                                           const LedgerDelegate &party = LedgerDelegate())
{
    QList<TransactionItemDelegate> grid;
    for (const Sold &sold : lines)
        grid << saleLine(sold);
    SalePosting::NewBill bill;
    bill.wholesale = party.ID > 0;
    bill.ledger = party;
    bill.totals = SaleFigures::totals(grid, inclusive);
    bill.billNo = billNo;
    bill.timestamp = TestSupport::indiaTime(2024, 6, 3, 10).toMSecsSinceEpoch();
    bill.taxType = inclusive ? TaxMode::INCLUSIVE : TaxMode::EXCLUSIVE;
    if (!SalePosting::postNew(bill))
        qFatal("cannot post the sale %s", qPrintable(billNo));
    return DocumentTest::storedBill(billNo, bill.wholesale ? TransactionType::WHOLE_SALE : TransactionType::RETAIL_SALE);
}

// The return's own row as stored.
inline AccountTransactionDelegate storedReturn(const QString &entryNo)
{
    for (const QString &kind : {TransactionType::RETAIL_SALE_RETURN, TransactionType::WHOLE_SALE_RETURN}) {
        const AccountTransactionDelegate row = DocumentTest::storedBill(entryNo, kind);
        if (row.ID > 0)
            return row;
    }
    return AccountTransactionDelegate();
}

// The list of bills the return asks for, standing in for the account
// transaction list: it notes what it was asked, and opens the sale set in
// `bill` for return marking, whose marked lines (Ctrl+W) it hands back as
// the list does: the bill first, then the lines with the bill's time.
// Without a bill an empty list opens, which Esc closes.
class BillPickerStandIn
{
public:
    BillPickerStandIn()
    {
        ScreenOpeners::registerOpener(OpenerName::SALE_BILL_PICKER,
                                      [this](QWidget *parent, const std::any &argument) -> QWidget * {
                                          return open(parent, argument);
                                      });
    }
    ~BillPickerStandIn() { ScreenOpeners::unregisterOpener(OpenerName::SALE_BILL_PICKER); }

    AccountTransactionDelegate bill;
    QList<SaleBillPick> asked;
    QPointer<QWidget> shown;

private:
    class EmptyList : public Screen
    {
    public:
        explicit EmptyList(QWidget *parent)
            : Screen(parent, true)
        {
            setupChrome();
            setTitle(QStringLiteral("ACCOUNT TRANSACTIONS"));
        }

    protected:
        void onEscapeKey() override { close(); }
    };

    QWidget *open(QWidget *parent, const std::any &argument)
    {
        const SaleBillPick *pick = ScreenOpeners::argumentAs<SaleBillPick>(argument);
        if (!pick)
            return nullptr;
        asked << *pick;
        if (bill.ID <= 0) {
            shown = new EmptyList(parent);
            shown->show();
            return shown;
        }
        auto *sale = SaleProduct::openStoredBill(
            bill, pick->wholesale ? SaleProduct::WholeSaleReturnPicking : SaleProduct::RetailReturnPicking, parent);
        const SaleBillPick handBack = *pick;
        const AccountTransactionDelegate picked = bill;
        QObject::connect(sale, &SaleProduct::signalSaleReturnItemAdded, handBack.receiver.data(),
                         [handBack, picked](const QList<TransactionItemDelegate> &lines) {
                             handBack.billPicked(picked);
                             handBack.linesPicked(lines, picked.TIMESTAMP);
                         });
        shown = sale;
        return sale;
    }
};

using DocumentTest::activate;

inline SaleReturnEntry *showReturn(SaleReturnEntry *screen)
{
    screen->show();
    activate(screen);
    return screen;
}

// The visible sale screen that marks lines for the return, if any.
inline SaleProduct *markingScreen()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        auto *sale = qobject_cast<SaleProduct *>(w);
        if (sale && sale->isVisible() && sale->mode() >= SaleProduct::RetailReturnPicking)
            return sale;
    }
    return nullptr;
}

// In the sale opened for marking: every line marked (Ctrl+G) and handed
// over (Ctrl+W); the keys go back to the return.
inline void markAllAndReturn(SaleReturnEntry *screen)
{
    QTRY_VERIFY_WITH_TIMEOUT(markingScreen(), 10000);
    activate(markingScreen());
    press(Qt::Key_G, Qt::ControlModifier);
    press(Qt::Key_W, Qt::ControlModifier);
    QTRY_VERIFY_WITH_TIMEOUT(!markingScreen(), 10000);
    activate(screen);
}

inline QLineEdit *field(SaleReturnEntry *screen, const char *name)
{
    return screen->findChild<QLineEdit *>(QString::fromLatin1(name));
}

inline QString labelText(SaleReturnEntry *screen, const char *name)
{
    QLabel *label = screen->findChild<QLabel *>(QString::fromLatin1(name));
    return label ? label->text().trimmed() : QString();
}

// Enter from "Date:" through "Party No." and "Dt:" into the grid.
inline void walkIntoGrid(SaleReturnEntry *screen)
{
    for (const char *name : {"date", "partyNo", "billDate"}) {
        if (DocumentTest::focused() != field(screen, name))
            field(screen, name)->setFocus();
        press(Qt::Key_Return);
    }
}

inline void goTo(SaleReturnEntry *screen, int row, int column)
{
    screen->grid()->setFocus();
    screen->grid()->setCurrentIndex(screen->model()->index(row, column));
}

inline QPoint currentCell(SaleReturnEntry *screen)
{
    const QModelIndex current = screen->grid()->currentIndex();
    return QPoint(current.column(), current.row());
}

inline QString cell(SaleReturnEntry *screen, int row, int column)
{
    return screen->model()->index(row, column).data().toString().trimmed();
}

// "NAME:quantity:free" of every line.
inline QStringList lines(SaleReturnEntry *screen)
{
    QStringList texts;
    for (const TransactionItemDelegate &line : screen->model()->rows())
        texts << QStringLiteral("%1:%2:%3").arg(line.itemName, line.quantity, line.freeQuantity);
    return texts;
}

inline QString figure(SaleReturnEntry *screen, const QString &caption)
{
    return screen->figurePanel()->figureByCaption(caption).trimmed();
}

// The figures of the panel, by caption.
inline QStringList figures(SaleReturnEntry *screen, const QStringList &captions)
{
    QStringList values;
    for (const QString &caption : captions)
        values << figure(screen, caption);
    return values;
}

} // namespace SaleReturnTest
