// The sale screen on a full year: the time from a scanned barcode (its
// digits and Enter typed into the product cell) to the filled line with the
// bill's totals on the repainted screen, and the time from Ctrl+S on a
// 20-line retail bill ("Save" in the question) to the cleared screen, the
// print manager's hand-over included. Every fourth line of a bill is one
// of ten best sellers, whose lot has 20,000 earlier rows and whose second
// lot no row has moved. Drives the real screen offscreen. Prints figures;
// asserts nothing.

#include "AppSettings.h"
#include "BenchAims.h"
#include "BenchEnvironment.h"
#include "Constants.h"
#include "CustomPrintManager.h"
#include "CustomPrintPreviewDialog.h"
#include "PreviewPagesView.h"
#include "DBAccountTransaction.h"
#include "DBHSN.h"
#include "DBMisc.h"
#include "DBProducts.h"
#include "DBStockTransaction.h"
#include "EditableTableView.h"
#include "MessageBox.h"
#include "PostingYear.h"
#include "SaleModel.h"
#include "SaleProduct.h"
#include "SettingsAccess.h"
#include "Transaction.h"
#include "TransactionGuard.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QSet>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>

namespace {

const int ITEMS = 20000;
const int LOTS_PER_ITEM = 2;
const int LINES = 20;
const int BILLS = 7;
// A scanned barcode to the filled line with the bill's totals.
const double SCAN_AIM_MS = 50;
// Ctrl+S on a 20-line bill to the cleared screen, at the median.
const double SAVE_AIM_MS = 50;
// Ctrl+S to the print preview's first page on screen.
const double PREVIEW_AIM_MS = 100;
const QString YEAR_FILE = QStringLiteral("01042024-31032025.DB");
// Items sold in many bills: each has this many earlier rows on its first
// lot and a second lot that no row moves; every fourth line of a bill is
// one of them.
const int BEST_SELLERS = 10;
const int BEST_SELLER_ROWS = 20000;
const int BEST_SELLER_EVERY = 4;
const int BEST_SELLERS_A_BILL = LINES / BEST_SELLER_EVERY;

struct Figures : Samples
{
    QString text() const
    {
        return QStringLiteral("median %1 ms, 90th %2 ms, max %3 ms (%4 runs)")
            .arg(median(), 0, 'f', 2)
            .arg(at(9, 10), 0, 'f', 2)
            .arg(max(), 0, 'f', 2)
            .arg(count());
    }
};

// The year's own 500 items first, then items up to 20,000, each with two
// lots of random stock (some sold out) and a barcode per lot.
void addItems(std::mt19937 &random)
{
    DBMisc *misc = DBMisc::instance();
    DBProducts *products = DBProducts::instance();
    misc->insertCompany(QStringLiteral("BENCH"));
    const qint64 company = misc->companyIdByName(QStringLiteral("BENCH"));
    const qint64 unit = misc->unitIdByName(QStringLiteral("PCS"));
    const qint64 category = misc->categoryIdByName(QStringLiteral("GROCERY"));
    const qint64 hsn = DBHSN::instance()->hsnCodesByCodeAndRate(QStringLiteral("3401"), QStringLiteral("18")).value(0).ID;
    TransactionGuard guard;
    for (int i = int(products->maxItemId()); i < ITEMS; ++i) {
        ItemDelegate item;
        item.ITEM_NAME = QStringLiteral("BENCH ITEM %1").arg(i);
        item.COMPANY_ID = company;
        item.UNIT_ID = unit;
        item.HSN_ID = hsn;
        item.CATEGORY_ID = category;
        item.RACK_NO_ID = misc->rackIdByName(QStringLiteral("NONE"));
        item.MRP = QStringLiteral("50.00");
        item.PURCHASE_RATE = QStringLiteral("40.00");
        item.SALE_RATE = QStringLiteral("45.00");
        item.STATUS = true;
        if (!products->insertItem(item))
            qFatal("cannot insert item %d", i);
    }
    PostingYear::addLots(ITEMS, LOTS_PER_ITEM, random, TaxMode::EXCLUSIVE);
    if (!guard.commit())
        qFatal("cannot commit the items");
}

// The best sellers: the first BEST_SELLERS added items whose first lot
// opened with stock for every bill. Each has that lot's long history and a
// second lot no row has moved (an older batch, not sold since); their
// history is written when missing (a year kept by an earlier run).
QList<ItemStockDelegate> bestSellers()
{
    DBProducts *products = DBProducts::instance();
    QList<ItemStockDelegate> chosen;
    for (qint64 itemId = PostingYear::ITEMS + 1; chosen.size() < BEST_SELLERS && itemId <= ITEMS; ++itemId) {
        const QList<ItemStockDelegate> lots = products->itemStocks(itemId, QString(), true);
        if (lots.size() == 2 && lots.first().OPENING_STOCK.toInt() >= 30 && !lots.first().BARCODE.isEmpty())
            chosen << lots.first();
    }
    if (chosen.size() < BEST_SELLERS)
        qFatal("not enough best sellers");
    TransactionGuard guard;
    for (const ItemStockDelegate &lot : chosen) {
        if (DBStockTransaction::instance()->countByItem(lot.ITEM_ID) == MasterUse::Unused)
            PostingYear::addHistory(lot.ITEM_ID, lot.ID, BEST_SELLER_ROWS, PostingYear::yearStart());
    }
    if (!guard.commit())
        qFatal("cannot write the best sellers' history");
    return chosen;
}

// The barcodes of every bill, line by line: every fourth line one of the
// best sellers (five different ones in a bill), the others lots of other
// items with enough stock for a few bills.
QStringList billBarcodes(int bills, const QList<ItemStockDelegate> &sellers, std::mt19937 &random)
{
    QSet<qint64> sellerItems;
    for (const ItemStockDelegate &lot : sellers)
        sellerItems.insert(lot.ITEM_ID);
    QStringList others;
    for (const ItemStockDelegate &lot : DBProducts::instance()->itemStocks(0, QString(), false)) {
        if (!lot.BARCODE.isEmpty() && lot.BALANCE_STOCK.toInt() >= 10 && !sellerItems.contains(lot.ITEM_ID))
            others << lot.BARCODE;
    }
    std::shuffle(others.begin(), others.end(), random);
    QStringList codes;
    for (int bill = 0; bill < bills; ++bill) {
        for (int line = 0; line < LINES; ++line) {
            if (line % BEST_SELLER_EVERY == 0)
                codes << sellers.at((bill * BEST_SELLERS_A_BILL + line / BEST_SELLER_EVERY) % sellers.size()).BARCODE;
            else if (!others.isEmpty())
                codes << others.takeFirst();
        }
    }
    if (codes.size() < bills * LINES)
        qFatal("not enough stocked lots");
    return codes;
}

QWidget *focused()
{
    return QApplication::focusWidget();
}

// Each bill starts on the grid's first product cell, the screen active
// (the offscreen platform hands no activation back when a window closes).
void startBill(SaleProduct *sale)
{
    if (QApplication::activeWindow() != sale) {
        QApplication::setActiveWindow(sale);
        if (!QTest::qWaitForWindowActive(sale))
            qFatal("the sale screen did not become active");
    }
    sale->grid()->setFocus();
    sale->grid()->setCurrentIndex(sale->model()->index(0, SaleModel::Product));
    if (focused() != sale->grid())
        qFatal("the grid has no focus");
}

// The part of the last scan spent painting the screen.
qint64 g_paintNs = 0;

// The digits as a scanner types them into the focused cell, then Enter
// (the look-up runs inside the key press); then the screen drawn once with
// all that changed, as the event loop's next paint would.
qint64 timedScan(SaleProduct *sale, const QString &code)
{
    QElapsedTimer timer;
    timer.start();
    for (const QChar c : code)
        QTest::keyClick(focused(), c.toLatin1());
    QTest::keyClick(focused(), Qt::Key_Return);
    const qint64 handled = timer.nsecsElapsed();
    sale->repaint();
    QCoreApplication::processEvents();
    const qint64 total = timer.nsecsElapsed();
    g_paintNs = total - handled;
    return total;
}

// Ctrl+S, "Save" pressed as soon as the question shows, to the cleared
// and repainted screen.
qint64 timedSave(SaleProduct *sale, bool untilIdle = true)
{
    QTimer::singleShot(0, [] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *box = qobject_cast<MessageBox *>(w); box && box->isVisible())
                QTest::keyClick(box, Qt::Key_S);
        }
    });
    QElapsedTimer timer;
    timer.start();
    QTest::keyClick(focused(), Qt::Key_S, Qt::ControlModifier);
    sale->repaint();
    if (untilIdle)
        QCoreApplication::processEvents();
    return timer.nsecsElapsed();
}

struct Round
{
    Figures scans;
    Figures scanPaints;
    Figures firstScans;
    Figures lastScans;
    Figures saves;
};

// BILLS bills of LINES scanned lines each, saved one after the other.
Round sell(SaleProduct *sale, const QStringList &codes, int firstBill)
{
    Round round;
    for (int bill = 0; bill < BILLS; ++bill) {
        startBill(sale);
        for (int line = 0; line < LINES; ++line) {
            const qint64 ns = timedScan(sale, codes.at((firstBill + bill) * LINES + line));
            round.scans.add(ns);
            round.scanPaints.add(g_paintNs);
            if (line == 0)
                round.firstScans.add(ns);
            if (line == LINES - 1)
                round.lastScans.add(ns);
        }
        if (sale->model()->rows().at(LINES - 1).itemId <= 0 || sale->model()->rowCount() != LINES + 1)
            qFatal("bill %d: the scanned lines are not on the grid", bill);
        const QString number = sale->billNumber();
        round.saves.add(timedSave(sale));
        if (sale->model()->rowCount() != 1 || sale->billNumber() == number)
            qFatal("bill %s was not saved and cleared", qPrintable(number));
    }
    return round;
}

} // namespace

// The program's debug lines (one per stock check) would drown the figures.
void quietDebug(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtDebugMsg && type != QtInfoMsg && !message.startsWith(QLatin1String("This plugin does not support")))
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

int main(int argc, char *argv[])
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    qInstallMessageHandler(quietDebug);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchEnvironment environment;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::India));

    // BENCH_SALE_YEAR=<file> keeps the built year there for the next run.
    const QString kept = qEnvironmentVariable("BENCH_SALE_YEAR");
    const QString path = environment.dataDirectory() + QLatin1Char('/') + YEAR_FILE;
    QElapsedTimer building;
    building.start();
    std::mt19937 random(2024);
    if (!kept.isEmpty() && QFile::exists(kept)) {
        if (!QFile::copy(kept, path))
            qFatal("cannot copy %s", qPrintable(kept));
        PostingYear::open(path);
    } else {
        std::printf("building the year (a few minutes)\n");
        PostingYear::open(path);
        PostingYear::createYearSchema();
        const PostingYear::Year year = PostingYear::makeMasters();
        PostingYear::fillYear(year);
        addItems(random);
        bestSellers();
        if (!kept.isEmpty() && !QFile::copy(path, kept))
            qFatal("cannot keep the year in %s", qPrintable(kept));
    }
    AppSettings::instance()->createMasterDatabase();
    const int accountRows = DBAccountTransaction::instance()->accountTransactions({}, 0, 0, 0, QString()).size();
    std::printf("year with %d account rows, %d items and %d lots ready in %.0f s\n", accountRows,
                DBProducts::instance()->items(QString(), QString(), QString()).size(),
                DBProducts::instance()->itemStocks(0, QString(), true).size(), building.elapsed() / 1000.0);

    setSetting(SettingKey::ENABLE_NEGATIVE_STOCK, Flag::FALSE_TEXT, SettingKey::SETTINGS);
    setSetting(SettingKey::ENABLE_HSN, Flag::TRUE_TEXT, SettingKey::SETTINGS);
    setSetting(SettingKey::SHOW_RETAILSALE_TAX_OPTION, Flag::FALSE_TEXT, SettingKey::SETTINGS);
    const QList<ItemStockDelegate> sellers = bestSellers();
    std::printf("%d best sellers with %d earlier rows each and a second lot no row has moved; every fourth line "
                "of a bill is one of them\n",
                BEST_SELLERS, BEST_SELLER_ROWS);
    const QStringList codes = billBarcodes(3 * BILLS, sellers, random);

    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.setGeometry(0, 0, 1366, 768);
    window.show();
    auto *sale = new SaleProduct(SaleProduct::RetailSale, &window);
    sale->show();
    QApplication::setActiveWindow(sale);
    if (!QTest::qWaitForWindowActive(sale))
        qFatal("the sale screen did not become active");

    CustomPrintManager *printing = CustomPrintManager::instance();
    printing->setJobHandling(CustomPrintManager::JobHandling::CaptureOnly);
    const Round captured = sell(sale, codes, 0);
    std::printf("\nretail bills of %d scanned lines, the printout handed to the print manager's capture seam:\n",
                LINES);
    std::printf("scan to filled line with totals, every line: %s  %s\n", qPrintable(captured.scans.text()),
                BenchAims::ms(captured.scans.median(), SCAN_AIM_MS).c_str());
    std::printf("  of which drawing the screen: %s\n", qPrintable(captured.scanPaints.text()));
    std::printf("  first line of a bill: %s\n", qPrintable(captured.firstScans.text()));
    std::printf("  20th line of a bill: %s\n", qPrintable(captured.lastScans.text()));
    std::printf("Ctrl+S to the cleared screen, 20 lines: %s  %s\n", qPrintable(captured.saves.text()),
                BenchAims::ms(captured.saves.median(), SAVE_AIM_MS).c_str());

    // As the program runs: the preview opens (without waiting) over the
    // screen; its page is drawn by the event loop once the screen is clear.
    printing->setJobHandling(CustomPrintManager::JobHandling::Preview);
    Figures previewSaves;
    Figures previewShown;
    for (int bill = 0; bill < BILLS; ++bill) {
        startBill(sale);
        for (int line = 0; line < LINES; ++line)
            timedScan(sale, codes.at((2 * BILLS + bill) * LINES + line));
        QElapsedTimer timer;
        timer.start();
        previewSaves.add(timedSave(sale, false));
        CustomPrintPreviewDialog *preview = printing->previewDialog();
        if (!preview)
            qFatal("the preview did not open");
        bool shown = false;
        QObject::connect(preview->previewWidget(), &PreviewPagesView::pageShown, [&shown] { shown = true; });
        while (!shown && timer.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        if (!shown)
            qFatal("the preview showed no page");
        previewShown.add(timer.nsecsElapsed());
        preview->close();
        QCoreApplication::processEvents();
    }
    std::printf("\nCtrl+S to the cleared screen with the print preview opened as the program does: %s  %s\n",
                qPrintable(previewSaves.text()), BenchAims::ms(previewSaves.median(), SAVE_AIM_MS).c_str());
    std::printf("Ctrl+S to the preview's first page on screen: %s  %s\n", qPrintable(previewShown.text()),
                BenchAims::ms(previewShown.median(), PREVIEW_AIM_MS).c_str());
    delete sale;
    return 0;
}
