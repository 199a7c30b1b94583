#pragma once

#include "DBLedger.h"
#include "DBMaster.h"
#include "DBProducts.h"
#include "DocumentTestSupport.h"
#include "EntryFigures.h"
#include "Money.h"
#include "PurchaseDetailPanel.h"
#include "PurchaseFigures.h"
#include "PurchaseModel.h"
#include "PurchaseProduct.h"
#include "PurchaseReturnEntry.h"
#include "PurchaseReturnModel.h"
#include "PurchaseReturnSummary.h"

// What the purchase and purchase return tests share on top of the sale's
// support: purchases and returns posted as the screens post them, and the
// screens driven by keys.
namespace PurchaseTest {

using DocumentTest::focused;
using DocumentTest::press;
using DocumentTest::typeAndEnter;

// A supplier in "Sundry Creditors".
inline LedgerDelegate makeSupplier(const QString &name = QStringLiteral("MEHTA TRADERS"))
{
    return Fixtures::makeLedger(name, LedgerGroupName::SUNDRY_CREDITORS);
}

// The business profile with a registration kind ("" for none).
inline void storeRegistration(const QString &kind)
{
    CompanyInformationDelegate company;
    company.COMPANY_NAME = QStringLiteral("SHREE TRADERS");
    company.STATE_ID = 32;
    company.COMPANY_REGISTRATION = kind;
    if (!DBMaster::instance()->insertCompanyInformation(company))
        qFatal("cannot store the business profile");
}

// One line of a fixture purchase: the item's fixture lot, quantity, free
// quantity and first discount.
struct Bought
{
    Fixtures::ItemFixture item;
    QString quantity;
    QString free;
    QString discount1;
};

inline TransactionItemDelegate gridLineOf(const Bought &bought)
{
    const ItemStockDelegate lot = DBProducts::instance()->itemStockById(bought.item.stock.ID);
    const ItemDelegate &item = bought.item.item;
    TransactionItemDelegate line(item.ITEM_NAME, item.ID, lot.BALANCE_STOCK, lot.MRP, item.UNIT_NAME, bought.quantity,
                                 bought.free, lot.PURCHASE_RATE, lot.SALE_RATE, bought.discount1, QString(),
                                 item.IGST, QString(), item.CGST, item.SGST, lot.ID, QString(), "0", "0");
    line.amount = PurchaseModel::lineAmount(line);
    return line;
}

// A purchase posted as the purchase screen posts it.
inline void postPurchase(const QString &entryNo, const LedgerDelegate &supplier, const QList<Bought> &lines,
                         bool inclusive = false, const QString &partyNo = QStringLiteral("INV-1"),
                         const QDateTime &when = TestSupport::indiaTime(2024, 6, 3, 10))
{
    QList<TransactionItemDelegate> grid;
    for (const Bought &bought : lines)
        grid << gridLineOf(bought);
    const PurchaseFigures::Totals totals = PurchaseFigures::totals(grid, inclusive);
    if (!Transaction::instance()->postPurchase(supplier, totals.documentLines, entryNo, partyNo,
                                               when.toMSecsSinceEpoch(), when.toString("dd/MM/yyyy"),
                                               totals.billTotalText(),
                                               inclusive ? TaxMode::INCLUSIVE : TaxMode::EXCLUSIVE))
        qFatal("cannot post the purchase %s", qPrintable(entryNo));
}

// A return of quantity (and free) pieces of the item's lot against partyNo,
// at the purchase rate, exclusive.
inline void postReturn(const QString &entryNo, const QString &partyNo, const LedgerDelegate &supplier,
                       const Fixtures::ItemFixture &item, const QString &quantity, const QString &free = "0")
{
    TransactionItemDelegate line = gridLineOf({item, quantity, free, QString()});
    line.quantity = QString::number(quantity.toLongLong() + free.toLongLong());
    const QString total =
        Money::fromPaise(Money::parsePaise(line.amount)
                         + EntryFigures::lineTaxPaise(Money::parsePaise(line.amount), line.gstPercent, true));
    if (!Transaction::instance()->postPurchaseReturn(supplier, {line}, entryNo, partyNo,
                                                     TestSupport::indiaTime(2024, 6, 5, 10).toMSecsSinceEpoch(),
                                                     "03/06/2024", total))
        qFatal("cannot post the return %s", qPrintable(entryNo));
}

inline void setPurchaseTaxType(const QString &path, qint64 lotId, const QString &taxType)
{
    if (!DatabaseProbe::exec(path, QStringLiteral("UPDATE ITEMS_STOCK SET PUR_TAX_TYPE = '%1' WHERE ID = %2")
                                       .arg(taxType)
                                       .arg(lotId)))
        qFatal("cannot set the lot's tax type");
}

using DocumentTest::show;

// The keys go to the screen again, once a window over it has closed.
inline void backTo(QWidget *screen)
{
    DocumentTest::activate(screen);
}

inline QLineEdit *lineField(QWidget *screen, const char *name)
{
    return screen->findChild<QLineEdit *>(QString::fromLatin1(name));
}

template<typename ScreenType>
QPoint currentCell(ScreenType *screen)
{
    const QModelIndex current = screen->grid()->currentIndex();
    return QPoint(current.column(), current.row());
}

template<typename ScreenType>
void goTo(ScreenType *screen, int row, int column)
{
    screen->grid()->setFocus();
    screen->grid()->setCurrentIndex(screen->model()->index(row, column));
}

// The cell's value typed key by key on the screen made active (an editor
// that the first key opens takes the rest), ended by the key.
template<typename ScreenType>
void typeInto(ScreenType *screen, int row, int column, const QString &text, Qt::Key end = Qt::Key_Return)
{
    DocumentTest::activate(screen);
    goTo(screen, row, column);
    for (const QChar c : text) {
        QWidget *target = focused();
        QVERIFY2(target, "no widget has the focus");
        QTest::keyClick(target, c.toLatin1());
    }
    press(end);
}

template<typename ScreenType>
QString cell(ScreenType *screen, int row, int column)
{
    return screen->model()->index(row, column).data().toString();
}

// A barcode (or a name) typed into the current product cell and Enter.
inline void scan(const QString &text)
{
    press(Qt::Key_Return);
    typeAndEnter(text);
}

inline QString figure(PurchaseProduct *screen, const QString &caption)
{
    return screen->detailPanel()->figureByCaption(caption).trimmed();
}

inline QString figure(PurchaseReturnEntry *screen, const QString &caption)
{
    return screen->summary()->figureByCaption(caption).trimmed();
}

inline QString value(const QString &path, const QString &sql)
{
    return DatabaseProbe::value(path, sql).toString();
}

} // namespace PurchaseTest
