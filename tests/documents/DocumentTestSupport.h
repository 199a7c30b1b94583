#pragma once

#include "AppSettings.h"
#include "Clock.h"
#include "Constants.h"
#include "CustomPrintManager.h"
#include "DBAccountTransaction.h"
#include "DBProducts.h"
#include "DatabaseProbe.h"
#include "EditableTableView.h"
#include "EntryFigures.h"
#include "Fixtures.h"
#include "FooterWidget.h"
#include "ItemMetaTypes.h"
#include "Money.h"
#include "PrintTarget.h"
#include "SaleFigurePanel.h"
#include "SaleModel.h"
#include "SaleProduct.h"
#include "ScreenDriving.h"
#include "SettingsAccess.h"
#include "TestSupport.h"
#include "Transaction.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QtTest>

#include <memory>

// What the entry screens' tests share: a year file with items whose lots
// scan by barcode, the screen shown over a stand-in for the main window,
// keys sent where the operator's would go, and the bill's stored rows.
namespace DocumentTest {

// quantity pieces of the item's own lot as an entry screen hands them over:
// the lot as stored now, at its purchase rate (bought) or sale rate, no
// free quantity or discounts.
inline TransactionItemDelegate lotLine(const Fixtures::ItemFixture &fixture, const QString &quantity, bool bought)
{
    const ItemStockDelegate lot = DBProducts::instance()->itemStockById(fixture.stock.ID);
    const ItemDelegate &item = fixture.item;
    TransactionItemDelegate made(item.ITEM_NAME, item.ID, lot.BALANCE_STOCK, lot.MRP, item.UNIT_NAME, quantity, "0",
                                 lot.PURCHASE_RATE, lot.SALE_RATE, QString(), QString(), item.IGST, QString(),
                                 item.CGST, item.SGST, lot.ID, lot.PUR_TAX_TYPE, "0", "0");
    made.amount = Money::fromPaise(
        EntryFigures::lineAmountPaise(bought ? made.purchaseRate : made.saleRate, made.quantity, "", ""));
    return made;
}

// A fresh data folder and year file 2024-25 with MASTER.DB, settings
// cleared (a switch that is absent is not "FALSE"), the clock fixed at
// 11:30 on 10 June 2024, printouts captured instead of previewed. The
// first call makes the year file; later calls start from a copy of it,
// which is many times faster than making the schema again.
inline QString openYear()
{
    Clock::setFixed(TestSupport::indiaTime(2024, 6, 10, 11, 30));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::India));
    TestSupport::clearSettings();
    static QString emptyYear;
    const QString path = TestSupport::freshDataDirectory() + QStringLiteral("/01042024-31032025.DB");
    if (emptyYear.isEmpty()) {
        Fixtures::reopenCompanyDatabase(path);
        emptyYear = TestSupport::rootPath() + QStringLiteral("/empty-year.DB");
        if (!QFile::copy(path, emptyYear))
            qFatal("cannot keep the empty year file");
    } else {
        if (!QFile::copy(emptyYear, path))
            qFatal("cannot copy the empty year file");
        Fixtures::reopenCompanyDatabase(path);
    }
    AppSettings::instance()->createMasterDatabase();
    Transaction::instance()->clearPendingSaleQuantities();
    Transaction::instance()->clearPendingPurchaseQuantities();
    CustomPrintManager::instance()->setJobHandling(CustomPrintManager::JobHandling::CaptureOnly);
    CustomPrintManager::instance()->clearCapturedJobs();
    return path;
}

// How many times a grid refused a typed value with this text
// (EntryGridModel::valueRefused, spied on).
inline int refusalsWith(const QSignalSpy &refused, const QString &text)
{
    int count = 0;
    for (const QList<QVariant> &arguments : refused)
        count += arguments.value(0).toString() == text ? 1 : 0;
    return count;
}

inline void setSwitch(const QString &key, const QString &value)
{
    setSetting(key, value, SettingKey::SETTINGS);
}

// SOAP: MRP 150.00, bought at 80.00 (exclusive), sold at 100.00, GST 18 %,
// one lot of `stock` pieces that scans as `barcode`.
inline Fixtures::ItemFixture makeSaleItem(const QString &name, const QString &barcode, const QString &stock = "10",
                                          const QString &igst = "18")
{
    Fixtures::ItemFields fields;
    fields.name = name;
    fields.barcode = barcode;
    fields.openingStock = stock;
    fields.mrp = QStringLiteral("150.00");
    fields.purchaseRate = QStringLiteral("80.00");
    fields.saleRate = QStringLiteral("100.00");
    fields.igst = igst;
    return Fixtures::makeItem(fields);
}

// A second lot of the item, with its own barcode.
inline ItemStockDelegate addLot(const Fixtures::ItemFixture &item, const QString &barcode, const QString &stock,
                                const QString &batch = QStringLiteral("00002"))
{
    ItemStockDelegate lot = item.stock;
    lot.ID = 0;
    lot.BARCODE = barcode;
    lot.BATCH_NO = batch;
    lot.OPENING_STOCK = stock;
    lot.BALANCE_STOCK = stock;
    return Fixtures::makeStockLot(lot);
}

using TestSupport::mainWindowStandIn;

// The screen the keys go to. The offscreen platform gives no window the
// activation back when a modal question closes, as a desktop does; keys
// then go to this one again.
inline QPointer<QWidget> &keyTarget()
{
    static QPointer<QWidget> target;
    return target;
}

// The keys go to the screen, made the active window (as it is when shown,
// or when a window over it closes).
inline void activate(QWidget *screen)
{
    keyTarget() = screen;
    TestSupport::activate(screen);
}

// Shows the screen as the operator gets it: active, its first field
// focused.
template<typename ScreenType>
ScreenType *show(ScreenType *screen)
{
    keyTarget() = screen;
    screen->show();
    activate(screen);
    return screen;
}

inline QWidget *focused()
{
    if (!QApplication::activeWindow() && keyTarget() && keyTarget()->isVisible())
        TestSupport::activate(keyTarget());
    return QApplication::focusWidget();
}

inline void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *target = focused();
    QVERIFY2(target, "no widget has the focus");
    QTest::keyClick(target, key, modifiers);
    // A cell editor commits from the event loop.
    QApplication::processEvents();
}

// Types text where the focus is, key by key (an editor that the first key
// opens takes the rest), then Enter.
inline void typeAndEnter(const QString &text)
{
    for (const QChar c : text)
        QTest::keyClick(focused(), c.toLatin1());
    press(Qt::Key_Return);
}

template<typename T>
T *field(SaleProduct *screen, const char *name)
{
    return screen->findChild<T *>(QString::fromLatin1(name));
}

inline QLineEdit *lineField(SaleProduct *screen, const char *name)
{
    return field<QLineEdit>(screen, name);
}

// Enter through date, mobile, name, address and remark into the grid (a
// retail bill; a tax question on the way is the caller's).
inline void walkIntoGrid(SaleProduct *screen)
{
    for (const char *name : {"date", "mobile", "name", "address", "remark"}) {
        if (focused() != lineField(screen, name))
            lineField(screen, name)->setFocus();
        press(Qt::Key_Return);
    }
}

inline QModelIndex current(SaleProduct *screen)
{
    return screen->grid()->currentIndex();
}

inline QPoint currentCell(SaleProduct *screen)
{
    return QPoint(current(screen).column(), current(screen).row());
}

inline void goTo(SaleProduct *screen, int row, int column)
{
    screen->grid()->setFocus();
    screen->grid()->setCurrentIndex(screen->model()->index(row, column));
}

// A barcode (or a name) typed into the current product cell and Enter.
inline void scan(const QString &text)
{
    press(Qt::Key_Return);
    typeAndEnter(text);
}

inline QString cell(SaleProduct *screen, int row, int column)
{
    return screen->model()->index(row, column).data().toString();
}

inline QString figure(SaleProduct *screen, const QString &caption)
{
    return screen->figurePanel()->figureByCaption(caption).trimmed();
}

inline QStringList footerTexts(Screen *screen)
{
    QStringList texts;
    for (QPushButton *button : screen->footerWidget()->findChildren<QPushButton *>())
        texts << button->text();
    return texts;
}

inline QString value(const QString &path, const QString &sql)
{
    return DatabaseProbe::value(path, sql).toString();
}

inline QString lotBalance(const QString &path, qint64 lotId)
{
    return value(path, QStringLiteral("SELECT BALANCE_STOCK FROM ITEMS_STOCK WHERE ID = %1").arg(lotId));
}

// The bill's own row as stored.
inline AccountTransactionDelegate storedBill(const QString &entryNo, const QString &kind)
{
    for (const AccountTransactionDelegate &row :
         DBAccountTransaction::instance()->accountTransactionsWhere(Table::ACCOUNT_TRANSACTIONS, Column::ENTRY_NO,
                                                                    entryNo)) {
        if (row.TRANSACTION_TYPE == kind)
            return row;
    }
    return AccountTransactionDelegate();
}

} // namespace DocumentTest
