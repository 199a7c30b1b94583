// The sale-side item picker on a large item master: the first picker of a
// sale screen, from Enter on the empty product cell to the drawn list; the
// picker shown again, and after a saved bill; the time per keystroke of its
// search, from the key to the repainted list, and the time to open the lot
// picker on a chosen item. Drives the real screens offscreen, with the
// program's fonts, style sheet and scale of a 1366x768 screen. Prints
// figures; asserts nothing.

#include "AppSettings.h"
#include "BaseTableView.h"
#include "BenchAims.h"
#include "BatchScreen.h"
#include "BenchEnvironment.h"
#include "BenchShell.h"
#include "Constants.h"
#include "DBHSN.h"
#include "DBMisc.h"
#include "DBProducts.h"
#include "EditableTableView.h"
#include "Platform.h"
#include "PostingYear.h"
#include "ProductMaster.h"
#include "ProductModel.h"
#include "SaleModel.h"
#include "SaleProduct.h"
#include "SettingsAccess.h"
#include "Transaction.h"
#include "TransactionGuard.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <QSet>
#include <QVector>
#include <QtTest>

#include <algorithm>
#include <cstdio>
#include <random>

namespace {

const int ITEMS = 20000;
const int LOTS_PER_ITEM = 2;
const int ROUNDS = 7;
// The first picker of a sale screen on the drawn screen.
const double FIRST_AIM_MS = 300;
// The picker shown again for the next line of a bill.
const double RESHOW_AIM_MS = 50;
// The picker shown again after a saved bill wrote some of its lots.
const double AFTER_SAVE_AIM_MS = 15;
// A keystroke in the picker's search, and Enter to the lot picker.
const double KEY_AIM_MS = 50;
const QString YEAR_FILE = QStringLiteral("01042024-31032025.DB");

const char *const BRANDS[] = {"HUL", "ITC", "DABUR", "MARICO", "NIRMA", "GODREJ", "PATANJALI", "EMAMI",
                              "WIPRO", "CAVINKARE", "JYOTHY", "AMUL", "BRITANNIA", "PARLE", "TATA", "NESTLE"};
const char *const PRODUCTS[] = {"SOAP", "SHAMPOO", "SOAP BAR", "OIL", "RICE", "SUGAR", "SALT", "SODA",
                                "DETERGENT", "TOOTHPASTE", "BISCUIT", "TEA", "COFFEE", "NOODLES", "SAUCE",
                                "ATTA", "DAL", "GHEE", "CREAM", "LOTION", "POWDER", "JAM", "PICKLE", "SOYA"};
const char *const SIZES[] = {"50G", "100G", "125G", "200G", "250G", "500G", "1KG", "2KG", "5KG", "100ML",
                             "200ML", "500ML", "1L"};

template<typename T, size_t N>
constexpr int countOf(T (&)[N])
{
    return int(N);
}

// 20,000 items in 16 companies, each with two lots; a fifth of the lots
// are sold out. The benchmark year's own 500 items come first.
void addItems(std::mt19937 &random)
{
    DBMisc *misc = DBMisc::instance();
    DBProducts *products = DBProducts::instance();
    for (const char *brand : BRANDS) {
        if (misc->companyIdByName(QString::fromLatin1(brand)) < 0)
            misc->insertCompany(QString::fromLatin1(brand));
    }
    const qint64 unit = misc->unitIdByName(QStringLiteral("PCS"));
    const qint64 category = misc->categoryIdByName(QStringLiteral("GROCERY"));
    const qint64 rack = misc->rackIdByName(QStringLiteral("A1"));
    const qint64 hsn = DBHSN::instance()->hsnCodesByCodeAndRate(QStringLiteral("3401"), QStringLiteral("18")).value(0).ID;
    std::uniform_int_distribution<int> brandOf(0, countOf(BRANDS) - 1);
    std::uniform_int_distribution<int> productOf(0, countOf(PRODUCTS) - 1);
    std::uniform_int_distribution<int> sizeOf(0, countOf(SIZES) - 1);

    TransactionGuard guard;
    const int existing = int(products->maxItemId());
    for (int i = existing; i < ITEMS; ++i) {
        const QString brand = QString::fromLatin1(BRANDS[brandOf(random)]);
        ItemDelegate item;
        item.ITEM_NAME = QStringLiteral("%1 %2 %3 %4")
                             .arg(brand, QString::fromLatin1(PRODUCTS[productOf(random)]),
                                  QString::fromLatin1(SIZES[sizeOf(random)]))
                             .arg(i);
        item.COMPANY_ID = misc->companyIdByName(brand);
        item.UNIT_ID = unit;
        item.HSN_ID = hsn;
        item.CATEGORY_ID = category;
        item.RACK_NO_ID = rack;
        item.MRP = QStringLiteral("50.00");
        item.PURCHASE_RATE = QStringLiteral("40.00");
        item.SALE_RATE = QStringLiteral("45.00");
        item.STATUS = true;
        if (!products->insertItem(item))
            qFatal("cannot insert item %d", i);
    }
    PostingYear::addLots(ITEMS, LOTS_PER_ITEM, random);
    if (!guard.commit())
        qFatal("cannot commit the items");
}

// What the operator waits for: the key handled, then the window drawn with
// what changed (once: the pending updates are painted by the repaint).
qint64 timed(QWidget *window, const std::function<void()> &action)
{
    QElapsedTimer timer;
    timer.start();
    action();
    window->repaint();
    QCoreApplication::processEvents();
    return timer.nsecsElapsed();
}

struct Figures : Samples
{
    QString text() const
    {
        return QStringLiteral("median %1 ms, max %2 ms").arg(median(), 0, 'f', 1).arg(max(), 0, 'f', 1);
    }
};

// As the program starts on a 1366x768 screen: its embedded fonts, its
// font, the style sheet and the scale of that screen.
void applyProgramLook()
{
    Platform::setPrimaryScreenSizeOverride(QSize(1366, 768));
    Platform::initResources();
    Platform::registerApplicationFonts();
    QFont font(QStringLiteral("Consolas"));
    font.setStyleHint(QFont::Monospace);
    QApplication::setFont(font);
    setSetting(SettingKey::DISPLAY_RESOLUTION_FACTOR, QStringLiteral("0.71"), QString());
    qApp->setStyleSheet(loadStyleSheet(QStringLiteral(":/resource/qss/blue_theme_1366x768.qss")));
}

QWidget *focused()
{
    return QApplication::focusWidget();
}

// A new sale screen over the window, active, on its first product cell.
SaleProduct *openSale(QWidget *window)
{
    auto *sale = new SaleProduct(SaleProduct::RetailSale, window);
    sale->show();
    QApplication::setActiveWindow(sale);
    if (!QTest::qWaitForWindowActive(sale))
        qFatal("the sale screen did not become active");
    sale->grid()->setFocus();
    sale->grid()->setCurrentIndex(sale->model()->index(0, SaleModel::Product));
    sale->repaint();
    QCoreApplication::processEvents();
    return sale;
}

// Enter on the empty product cell (its editor opened first, as the
// operator's first Enter does) to the picker drawn over the screen.
qint64 timedFirstPicker(SaleProduct *sale)
{
    QTest::keyClick(focused(), Qt::Key_Return);
    QElapsedTimer timer;
    timer.start();
    QTest::keyClick(focused(), Qt::Key_Return);
    while (!sale->itemPicker() || !sale->itemPicker()->isVisible()) {
        if (timer.elapsed() > 10000)
            qFatal("the item picker did not open");
        QCoreApplication::processEvents();
    }
    sale->itemPicker()->repaint();
    QCoreApplication::processEvents();
    return timer.nsecsElapsed();
}

// The program's debug lines would drown the figures.
void quietDebug(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtDebugMsg && type != QtInfoMsg && !message.startsWith(QLatin1String("This plugin does not support")))
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

int main(int argc, char *argv[])
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    qInstallMessageHandler(quietDebug);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchEnvironment environment;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::India));
    applyProgramLook();

    const QString path = environment.dataDirectory() + QLatin1Char('/') + YEAR_FILE;
    PostingYear::open(path);
    PostingYear::createYearSchema();
    const PostingYear::Year year = PostingYear::makeMasters();
    std::mt19937 random(2024);
    QElapsedTimer building;
    building.start();
    addItems(random);
    const QList<ItemDelegate> all = DBProducts::instance()->items(QString(), QString(), QString());
    std::printf("year with %d items and %d lots built in %.1f s\n", all.size(),
                DBProducts::instance()->itemStocks(0, QString(), true).size(), building.elapsed() / 1000.0);

    AppSettings::instance()->createMasterDatabase();
    // An open sale holds a few lines.
    for (int i = 0; i < 5; ++i)
        Transaction::instance()->setPendingSaleQuantity(year.itemIds.at(i), year.lotIds.at(i), 2);

    // Each new sale screen makes its picker at its first item look-up. The
    // first of the process also finds Qt's caches cold.
    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.setGeometry(0, 0, 1366, 768);
    window.show();
    SaleProduct *sale = nullptr;
    qint64 firstOfProcess = 0;
    Figures firstPicker;
    for (int round = 0; round <= ROUNDS; ++round) {
        if (sale) {
            sale->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        sale = openSale(&window);
        const qint64 shown = timedFirstPicker(sale);
        if (round == 0)
            firstOfProcess = shown;
        else
            firstPicker.add(shown);
        QTest::keyClick(sale->itemPicker()->tableView(), Qt::Key_Escape);
    }
    ProductMaster *picker = sale->itemPicker();
    std::printf("first picker of a sale screen, Enter on the empty item cell to the drawn list of %d items: %s  %s\n",
                picker->model()->rowCount(), qPrintable(firstPicker.text()),
                BenchAims::ms(firstPicker.median(), FIRST_AIM_MS).c_str());
    std::printf("  the first one of the process: %.1f ms  %s\n", milliseconds(firstOfProcess),
                BenchAims::ms(milliseconds(firstOfProcess), FIRST_AIM_MS).c_str());

    BaseTableView *view = picker->tableView();
    const QList<QPair<QString, int>> keys = {{"s", Qt::Key_S},      {"so", Qt::Key_O},      {"soa", Qt::Key_A},
                                             {"soap", Qt::Key_P},   {"soapq (a miss)", Qt::Key_Q},
                                             {"backspace to soap", Qt::Key_Backspace}};
    QVector<Figures> perKey(keys.size());
    QVector<int> rows(keys.size());
    Figures reshow;
    for (int round = 0; round < ROUNDS; ++round) {
        reshow.add(timed(picker, [&] {
            picker->searchAndSelect(QString(), 0);
            picker->show();
        }));
        for (int k = 0; k < keys.size(); ++k) {
            const int key = keys.at(k).second;
            perKey[k].add(timed(picker, [&] { QTest::keyClick(view, Qt::Key(key), Qt::NoModifier); }));
            rows[k] = picker->model()->rowCount();
        }
        QTest::keyClick(view, Qt::Key_Escape);
    }
    // Once more, for the statements it runs.
    StatementLog statements;
    statements.attach();
    statements.start();
    picker->searchAndSelect(QString(), 0);
    const QStringList reshowSql = statements.stop();
    const double reshowShell = shellMilliseconds(path, reshowSql, ROUNDS);
    std::printf("picker shown again for a line (searchAndSelect with no key): %s  %s\n", qPrintable(reshow.text()),
                BenchAims::ms(reshow.median(), RESHOW_AIM_MS).c_str());
    std::printf("  its %d statement(s) in the sqlite3 shell: %.1f ms; ratio %.2fx\n", int(reshowSql.size()),
                reshowShell, ratioToShell(reshow.median(), reshowShell));
    // After a saved bill of 20 lines: their lots' balances written, the
    // picker shown again for the next bill's first line.
    Figures afterSave;
    const QList<ItemStockDelegate> lots = DBProducts::instance()->itemStocks(0, QString(), false);
    for (int round = 0; round < ROUNDS; ++round) {
        {
            TransactionGuard guard;
            for (int line = 0; line < 20; ++line) {
                const ItemStockDelegate &lot = lots.at((round * 20 + line) % lots.size());
                const qint64 balance = lot.BALANCE_STOCK.toLongLong() - round - 1;
                DBProducts::instance()->updateBalanceStock(lot.ID, QString::number(qMax<qint64>(balance, 1)));
            }
            if (!guard.commit())
                qFatal("cannot save the lots");
        }
        afterSave.add(timed(picker, [&] {
            picker->searchAndSelect(QString(), 0);
            picker->show();
        }));
        QTest::keyClick(view, Qt::Key_Escape);
    }
    std::printf("picker shown again after a bill of 20 lines was saved: %s  %s\n", qPrintable(afterSave.text()),
                BenchAims::ms(afterSave.median(), AFTER_SAVE_AIM_MS).c_str());
    for (int k = 0; k < keys.size(); ++k)
        std::printf("keystroke to \"%s\" (%d items listed): %s  %s\n", qPrintable(keys.at(k).first), rows.at(k),
                    qPrintable(perKey.at(k).text()), BenchAims::ms(perKey.at(k).median(), KEY_AIM_MS).c_str());

    // An item whose two lots both hold stock: Enter opens the lot picker.
    qint64 chosen = 0;
    for (const ItemDelegate &item : all) {
        const QList<ItemStockDelegate> lots = DBProducts::instance()->itemStocks(item.ID, QString(), false);
        if (lots.size() == LOTS_PER_ITEM && item.ITEM_NAME.contains(QStringLiteral("SOAP"))) {
            chosen = item.ID;
            break;
        }
    }
    Figures lotPicker;
    Figures reshowKeyed;
    for (int round = 0; round < ROUNDS; ++round) {
        reshowKeyed.add(timed(picker, [&] {
            picker->searchAndSelect(QStringLiteral("soap"), chosen);
            picker->show();
        }));
        BatchScreen *lots = nullptr;
        lotPicker.add(timed(picker, [&] {
            QTest::keyClick(view, Qt::Key_Return);
            lots = picker->findChild<BatchScreen *>();
            if (lots)
                lots->repaint();
        }));
        if (!lots || !lots->isVisible())
            qFatal("the lot picker did not open");
        QTest::keyClick(lots->tableView(), Qt::Key_Escape);
        // The closed lot picker is deleted before the next round looks for one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    std::printf("picker shown again for a line typed \"soap\" (searchAndSelect with the key): %s  %s\n",
                qPrintable(reshowKeyed.text()), BenchAims::ms(reshowKeyed.median(), RESHOW_AIM_MS).c_str());
    std::printf("Enter on an item with two lots to the lot picker shown: %s  %s\n", qPrintable(lotPicker.text()),
                BenchAims::ms(lotPicker.median(), KEY_AIM_MS).c_str());
    delete sale;
    return 0;
}
