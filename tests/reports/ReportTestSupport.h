/*
 * Shared helpers for the report tests. openYear prepares a fresh data folder with the year
 * database, the master database and the business profile. item, secondLot and line build stock and
 * bill lines, and the posting helpers send each bill through the Transaction engine. openScreens,
 * labelText and tableText read back what the widgets show. PrintToFiles sends Ctrl+P printouts to
 * PDF files for as long as it lives. The tests call openYear in init, then make items and post
 * bills, and only then open screens.
 */
#pragma once

#include "../printing/PrintTestSupport.h"

#include "AppSettings.h"
#include "BaseTableView.h"
#include "DBStockTransaction.h"
#include "DatabaseProbe.h"
#include "Label.h"
#include "Screen.h"
#include "ScreenDriving.h"
#include "ScreenShots.h"
#include "SettingsAccess.h"

#include <QApplication>
#include <QPointer>
#include <QtTest>

#include <memory>

// What the report tests share: a year file with a business profile, items
// and documents posted through the posting engine, screens found as the
// operator sees them, printouts sent to PDF files and read back.
namespace ReportTest {

// Ledger id that retailReturn looks up and posts every retail return against.
const qint64 CASH = 1;

// ms is added after the conversion so a test can stamp the first or last millisecond of a day;
// at(2024, 6, 12, 23, 59, 59, 999) is one millisecond before 13 June begins in India time.
inline qint64 at(int year, int month, int day, int hour = 12, int minute = 0, int second = 0, int ms = 0)
{
    return TestSupport::indiaTime(year, month, day, hour, minute, second).toMSecsSinceEpoch() + ms;
}

// june(10) is 10 June 2024 at 12:00, and june(11, 15) is 11 June at 15:00.
inline qint64 june(int day, int hour = 12, int minute = 0)
{
    return at(2024, 6, day, hour, minute);
}

// Range bounds are given at 10:00. The first- and last-millisecond bills of the profit tests show
// that the reports take whole days, so the hour does not cut the range.
inline QDateTime day(int year, int month, int dayOfMonth)
{
    return TestSupport::indiaTime(year, month, dayOfMonth, 10, 0, 0);
}

// A fresh data folder with the year file, MASTER.DB and the business
// profile; the locale the program sets at start.
inline QString openYear(const QString &fileName = QStringLiteral("01042024-31032025.DB"))
{
    // Set before anything formats a number, so amounts read back with India grouping, for example
    // 1,000.00.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::India));
    // Cleared first so that no setting of an earlier test, the data folder among them, carries
    // into this one.
    TestSupport::clearSettings();
    setSetting(SettingKey::DATA_DIRECTORY, TestSupport::freshDataDirectory(), QString());
    const QString path = Fixtures::openFreshCompanyDatabase(fileName);
    // The master database must exist before the company information can be stored in it; the
    // reports print this profile's name.
    AppSettings::instance()->createMasterDatabase();
    if (!DBMaster::instance()->insertCompanyInformation(PrintTest::business()))
        qFatal("cannot store the business profile");
    return path;
}

// An item without GST, so that a line's amount is the bill's.
inline Fixtures::ItemFixture item(const QString &name, const QString &purchaseRate, const QString &openingStock,
                                  const QString &saleRate = QStringLiteral("100.00"))
{
    Fixtures::ItemFields fields;
    fields.name = name;
    fields.igst = QStringLiteral("0");
    fields.hsnCode = QStringLiteral("0000");
    fields.purchaseRate = purchaseRate;
    fields.saleRate = saleRate;
    fields.mrp = saleRate;
    fields.openingStock = openingStock;
    return Fixtures::makeItem(fields);
}

// A second lot of the item ("00002"), bought at its own rate.
inline ItemStockDelegate secondLot(const Fixtures::ItemFixture &item, const QString &purchaseRate,
                                   const QString &openingStock)
{
    // The copy keeps the item's other fields. The ID is zeroed and the balance cleared so that the
    // new lot takes neither the first lot's identity nor its stock. Every second lot gets the same
    // batch number.
    ItemStockDelegate lot = item.stock;
    lot.ID = 0;
    lot.PURCHASE_RATE = purchaseRate;
    lot.OPENING_STOCK = openingStock;
    lot.BALANCE_STOCK.clear();
    lot.BATCH_NO = QStringLiteral("00002");
    return Fixtures::makeStockLot(lot);
}

// stockId names the lot the line sells from, as the TEA test passes its dearer lot; 0 names none.
inline TransactionItemDelegate line(const Fixtures::ItemFixture &item, int quantity, const QString &amount,
                                    qint64 stockId = 0)
{
    return Fixtures::itemLine(item, QString::number(quantity), amount, stockId);
}

// Summed in integer paise so that no rounding creeps in; 700.00 and 300.00 give 100000 paise.
inline QString totalOf(const QList<TransactionItemDelegate> &lines)
{
    qint64 paise = 0;
    for (const TransactionItemDelegate &l : lines)
        paise += Money::parsePaise(l.amount);
    return Money::fromPaise(paise);
}

// The bill's total is the sum of its lines, the three other amounts are 0.00 and prices are
// tax-inclusive. A failed post stops the run with qFatal instead of letting later checks fail on
// missing data.
inline void retailSale(const QString &number, const QList<TransactionItemDelegate> &lines, qint64 timestamp)
{
    if (!Transaction::instance()->postRetailSale(lines, totalOf(lines), "0.00", "0.00", "0.00", number, -1,
                                                 timestamp, QString(), TaxMode::INCLUSIVE))
        qFatal("retail sale %s not posted", qPrintable(number));
}

inline void wholeSale(const LedgerDelegate &party, const QString &number, const QList<TransactionItemDelegate> &lines,
                      qint64 timestamp)
{
    if (!Transaction::instance()->postWholeSale(party, lines, totalOf(lines), "0.00", "0.00", "0.00", number,
                                                QString(), timestamp, TaxMode::INCLUSIVE))
        qFatal("wholesale %s not posted", qPrintable(number));
}

inline void retailReturn(const QString &number, const QList<TransactionItemDelegate> &lines, qint64 timestamp)
{
    // Every retail return goes against the CASH ledger.
    if (!Transaction::instance()->postSaleReturn(false, DBLedger::instance()->ledgerById(CASH), lines, number,
                                                 QString(), timestamp, QString(), totalOf(lines), -1))
        qFatal("sale return %s not posted", qPrintable(number));
}

inline void purchase(const LedgerDelegate &supplier, const QString &number,
                     const QList<TransactionItemDelegate> &lines, qint64 timestamp)
{
    // The supplier's invoice number is "INV-" plus the entry number, and its date is always
    // 01/06/2024.
    if (!Transaction::instance()->postPurchase(supplier, lines, number, QStringLiteral("INV-") + number, timestamp,
                                               QStringLiteral("01/06/2024"), totalOf(lines), TaxMode::INCLUSIVE))
        qFatal("purchase %s not posted", qPrintable(number));
}

inline void purchaseReturn(const LedgerDelegate &supplier, const QString &number,
                           const QList<TransactionItemDelegate> &lines, qint64 timestamp)
{
    if (!Transaction::instance()->postPurchaseReturn(supplier, lines, number, QString(), timestamp,
                                                     QStringLiteral("01/06/2024"), totalOf(lines)))
        qFatal("purchase return %s not posted", qPrintable(number));
}

// A plain frameless window of the main window's size at the top-left.
inline std::unique_ptr<QWidget> mainWindowStandIn(const QSize &size = QSize(1366, 768))
{
    // Screens are parented to this window, so resetting it in cleanup also deletes any screen that
    // a test left behind.
    auto window = std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint);
    window->setGeometry(QRect(QPoint(0, 0), size));
    window->show();
    return window;
}

// The visible screens of class T.
template<typename T>
QList<T *> openScreens()
{
    QList<T *> found;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        // Only visible ones count, so a screen that is closed but not yet deleted is skipped.
        if (auto *screen = qobject_cast<T *>(widget); screen && screen->isVisible())
            found << screen;
    }
    return found;
}

template<typename T>
T *openScreen()
{
    const QList<T *> found = openScreens<T>();
    // Gives nullptr when no screen or more than one is open, so a duplicate screen fails the
    // comparison.
    return found.size() == 1 ? found.first() : nullptr;
}

inline void closeAllScreens()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<Screen *>(widget) && widget->isVisible())
            widget->close();
    }
    TestSupport::closeToasts();
    // Delivers pending deleteLater calls now, so screens and toasts are gone before the next test
    // starts.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

inline QString labelText(QWidget *root, const QString &name)
{
    auto *label = root->findChild<QLabel *>(name);
    // A missing label gives a placeholder that names it, so a failed comparison shows which label
    // was absent rather than an empty string.
    return label ? label->text() : QStringLiteral("<no label %1>").arg(name);
}

// One row of a table as it shows, cells joined with "|".
inline QString rowText(const QAbstractItemModel *model, int row)
{
    QStringList cells;
    for (int column = 0; column < model->columnCount(); ++column)
        cells << model->index(row, column).data().toString();
    return cells.join(QLatin1Char('|'));
}

inline QStringList tableText(const QAbstractItemModel *model)
{
    QStringList rows;
    for (int row = 0; row < model->rowCount(); ++row)
        rows << rowText(model, row);
    return rows;
}

inline QStringList headers(const QAbstractItemModel *model)
{
    QStringList captions;
    for (int column = 0; column < model->columnCount(); ++column)
        captions << model->headerData(column, Qt::Horizontal).toString();
    return captions;
}

// Printouts go to PDF files at once, without a preview.
class PrintToFiles
{
public:
    PrintToFiles()
    {
        // A scoped object: the constructor points printing at PDF files under the data folder and
        // prints without a preview, and the destructor undoes each step in reverse order, setting
        // job handling back to Preview.
        Platform::setPrintersOverride({}, QString());
        PrintTarget::setTestOutput(TestSupport::dataDirectory() + QStringLiteral("/out"), 600);
        CustomPrintManager::instance()->setJobHandling(CustomPrintManager::JobHandling::PrintAtOnce);
    }
    ~PrintToFiles()
    {
        PrintTarget::clearTestOutput();
        Platform::clearPrintersOverride();
        CustomPrintManager::instance()->setJobHandling(CustomPrintManager::JobHandling::Preview);
    }
    // Presses Ctrl+P on the screen; the words of the PDF it printed, or an
    // empty text when nothing was printed.
    QString printWords(QWidget *screen)
    {
        // The file name is compared before and after the key press, so a file printed earlier is
        // never read as this press's output. The check right after the press relies on PrintAtOnce
        // finishing the job within the key event.
        const QString before = CustomPrintManager::instance()->lastPrintedFile();
        QTest::keyClick(screen, Qt::Key_P, Qt::ControlModifier);
        const QString path = CustomPrintManager::instance()->lastPrintedFile();
        if (path.isEmpty() || path == before)
            return QString();
        PrintTest::keepCopy(path);
        // Kept so that a test can run layout checks on the same file.
        lastFile = path;
        return PrintTest::pdfWords(path);
    }
    QString lastFile;
};

} // namespace ReportTest
