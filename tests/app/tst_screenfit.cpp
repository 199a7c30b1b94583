// Every screen the main window opens, every picker and every form lies inside
// the main window at the counter's 1366x768 (display factor 0.71, the small
// style sheet) and at 1920x1080: nothing of it is off the screen.

#include "AppTestSupport.h"
#include "BatchScreen.h"
#include "CategoryMasterWindow.h"
#include "CompanyCreation.h"
#include "CompanyMasterWindow.h"
#include "DueBillsScreen.h"
#include "Fixtures.h"
#include "Groups.h"
#include "HeaderLabel.h"
#include "HsnSacDetail.h"
#include "HsnSacSelect.h"
#include "ItemOpenerNames.h"
#include "LedgerMaster.h"
#include "ModifyOpeningBalance.h"
#include "MessageBox.h"
#include "ModifyStock.h"
#include "NewCategoryWindow.h"
#include "NewCompanyWindow.h"
#include "NewLedgerScreen.h"
#include "NewProduct.h"
#include "NewRackNumberWindow.h"
#include "NewStockScreen.h"
#include "NewUser.h"
#include "OptionSelection.h"
#include "PasswordChangePopup.h"
#include "PasswordPopup.h"
#include "ProductMaster.h"
#include "RackNumberMasterWindow.h"
#include "SaleBillPick.h"
#include "ScreenOpeners.h"
#include "ReportScreen.h"
#include "SalesBookModel.h"
#include "SalesBookScreen.h"
#include "SalesSummaryModel.h"
#include "SalesSummaryScreen.h"
#include "ScreenShots.h"
#include "ToastMessage.h"
#include "Transaction.h"
#include "UsernamePopup.h"
#include "BatchTableModel.h"
#include "BaseTableView.h"
#include "PurchaseReportModel.h"

#include <QHeaderView>

#include <QApplication>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// One check: a row name for the data table, and a function that opens its window on the main
// window and returns the top-level widget to measure. A null return fails the row as "nothing
// opened".
struct FitCase
{
    QString name;
    // Called only inside the test function after initTestCase, so anything it reads from masters()
    // is already stored.
    std::function<QWidget *(MainWindow *window)> open;
    // A question box or a notice itself: left open for the check instead of
    // answered.
    bool isDialog = false;
};

// What the cases need from the year file: an item with two lots (a long
// name and barcode, as traders keep them), a customer and a supplier.
struct Masters
{
    // The item with its first lot; the second lot is stored from a copy of that lot.
    Fixtures::ItemFixture item;
    ItemStockDelegate secondLot;
    LedgerDelegate customer;
    LedgerDelegate supplier;
};

// A function-local static, so all cases share one Masters that initTestCase fills once. The
// lambdas call masters() when they run, not when the list is built.
Masters &masters()
{
    static Masters made;
    return made;
}

// From one second into the financial year's first day to its last second. This covers the pinned
// clock and the posted bill, so every report and list opened with these bounds includes that bill.
QDateTime yearStart()
{
    return TestSupport::indiaTime(2024, 4, 1, 0, 0, 1);
}

QDateTime yearEnd()
{
    return TestSupport::indiaTime(2025, 3, 31, 23, 59, 59);
}

// Shows the screen and returns it as a plain QWidget pointer, so lambdas over different screen
// classes all fit FitCase::open's one std::function type.
template<typename T>
QWidget *shown(T *screen)
{
    screen->show();
    return screen;
}

QList<FitCase> pickersAndForms()
{
    // Makes one opener per mode and ledger group. Mode and group are copied into the inner lambda
    // because the outer call's arguments are gone by the time the case runs.
    const auto ledgerPicker = [](LedgerMaster::Mode mode, const QString &group) {
        return [mode, group](MainWindow *w) -> QWidget * {
            auto *picker = new LedgerMaster(mode, w);
            picker->setGroupFilter({group});
            return shown(picker);
        };
    };
    // This order is the order of the data rows, which refer to cases by index into allCases.
    return {
        {"item picker (sale)", [](MainWindow *w) { return shown(new ProductMaster(ProductMaster::SalePicker, w)); }},
        {"item picker (purchase)",
         [](MainWindow *w) { return shown(new ProductMaster(ProductMaster::PurchasePicker, w)); }},
        {"lot picker (sale)",
         [](MainWindow *w) {
             return shown(new BatchScreen(BatchScreen::SalePickerMode, masters().item.item, true, false, w));
         }},
        {"lot picker (purchase)",
         [](MainWindow *w) {
             return shown(new BatchScreen(BatchScreen::PurchasePickerMode, masters().item.item, true, false, w));
         }},
        {"lot details",
         [](MainWindow *w) {
             return shown(new BatchScreen(BatchScreen::DetailsMode, masters().item.item, false, true, w));
         }},
        {"ledger picker", ledgerPicker(LedgerMaster::Picker, LedgerGroupName::SUNDRY_DEBTORS)},
        {"ledger picker (sale)", ledgerPicker(LedgerMaster::SalePicker, LedgerGroupName::SUNDRY_DEBTORS)},
        {"ledger picker (purchase)", ledgerPicker(LedgerMaster::PurchasePicker, LedgerGroupName::SUNDRY_CREDITORS)},
        {"group picker", [](MainWindow *w) { return shown(new Groups(true, w)); }},
        {"HSN/SAC picker", [](MainWindow *w) { return shown(new HsnSacSelect(true, w)); }},
        {"company picker", [](MainWindow *w) { return shown(new CompanyMasterWindow(true, w)); }},
        {"category picker", [](MainWindow *w) { return shown(new CategoryMasterWindow(true, w)); }},
        {"rack picker", [](MainWindow *w) { return shown(new RackNumberMasterWindow(true, w)); }},
        {"bills due", [](MainWindow *w) { return shown(new DueBillsScreen(masters().customer, w)); }},
        {"new item", [](MainWindow *w) { return shown(new NewProduct(0, ItemDelegate(), w)); }},
        {"modify item", [](MainWindow *w) { return shown(new NewProduct(1, masters().item.item, w)); }},
        {"new lot",
         [](MainWindow *w) {
             return shown(new NewStockScreen(0, masters().item.item, ItemStockDelegate(), true, w));
         }},
        {"modify lot",
         [](MainWindow *w) { return shown(new NewStockScreen(1, masters().item.item, masters().secondLot, true, w)); }},
        {"lot stock", [](MainWindow *w) { return shown(new ModifyStock(masters().secondLot, w)); }},
        {"new ledger", [](MainWindow *w) { return shown(new NewLedgerScreen(w)); }},
        {"modify ledger", [](MainWindow *w) { return shown(new NewLedgerScreen(masters().customer, w)); }},
        {"ledger opening", [](MainWindow *w) { return shown(new ModifyOpeningBalance(masters().customer, w)); }},
        {"new HSN/SAC", [](MainWindow *w) { return shown(new HsnSacDetail(false, HSNDelegate(), w)); }},
        {"new company", [](MainWindow *w) { return shown(new NewCompanyWindow(0, QString(), w)); }},
        {"new category", [](MainWindow *w) { return shown(new NewCategoryWindow(0, QString(), w)); }},
        {"new rack", [](MainWindow *w) { return shown(new NewRackNumberWindow(0, QString(), w)); }},
        {"business profile (new)", [](MainWindow *w) { return shown(new CompanyCreation(0, w)); }},
        {"new user", [](MainWindow *w) { return shown(new NewUser(0, UserDelegate(), w)); }},
        {"login", [](MainWindow *w) { return shown(new UsernamePopup(w)); }},
        {"administrator password", [](MainWindow *w) { return shown(new PasswordPopup(0, w)); }},
        {"password change", [](MainWindow *w) { return shown(new PasswordChangePopup(0, w)); }},
        {"ledger transactions",
         [](MainWindow *w) { return ScreenOpeners::open(OpenerName::LEDGER_TRANSACTIONS, w, masters().customer); }},
        {"item stock ledger",
         [](MainWindow *w) { return ScreenOpeners::open(OpenerName::STOCK_TRANSACTIONS, w, masters().item.item); }},
        {"purchase bill picker",
         [](MainWindow *w) { return ScreenOpeners::open(OpenerName::PURCHASE_BILL_PICKER, w, masters().supplier); }},
        {"question box",
         [](MainWindow *w) -> QWidget * {
             auto *box = new MessageBox(w);
             // WA_DeleteOnClose lets the close at the end of the test free the box.
             box->setAttribute(Qt::WA_DeleteOnClose);
             box->setIcon(3);
             box->setText(QStringLiteral("SALE PRODUCT"), QStringLiteral("Do you want to save the bill?"));
             // The box itself is the window measured; its isDialog flag keeps the Esc answerer
             // from closing it before the check.
             box->addButton(QStringLiteral("Save & Receipt"), Qt::Key_R, false, true);
             box->addButton(QStringLiteral("Save"), Qt::Key_S, true, true);
             box->addButton(QStringLiteral("Cancel"), Qt::Key_C, false, true);
             box->show();
             return box;
         },
         true},
        {"option list",
         [](MainWindow *w) -> QWidget * {
             auto *options = new OptionSelection(QStringLiteral("TAX"), QStringLiteral("Select the tax type"), w);
             options->setAttribute(Qt::WA_DeleteOnClose);
             options->addOption(QStringLiteral("INCLUSIVE"), Qt::Key_I, true, true);
             options->addOption(QStringLiteral("EXCLUSIVE"), Qt::Key_E, false, true);
             options->show();
             return options;
         },
         true},
        {"toast",
         [](MainWindow *w) -> QWidget * {
             // showInfo gives back nothing to hold, so the toast is looked up among the visible
             // windows. If none is found, null is returned and the row fails as "nothing opened".
             ToastMessage::showInfo(QStringLiteral("Settings saved"), 250, 2000, w);
             for (QWidget *shownWindow : TestSupport::visibleWindows()) {
                 if (auto *toast = qobject_cast<ToastMessage *>(shownWindow))
                     return toast;
             }
             return nullptr;
         },
         true},
        {"sales summary", [](MainWindow *w) { return shown(new SalesSummaryScreen(yearStart(), yearEnd(), w)); }},
        {"sales book", [](MainWindow *w) { return shown(new SalesBookScreen(yearStart(), yearEnd(), w)); }},
        {"sale bill picker",
         [](MainWindow *w) {
             // SaleBillPick carries both the customer and the main window as receiver, as the
             // single argument the opener takes.
             SaleBillPick pick;
             pick.ledger = masters().customer;
             pick.receiver = w;
             return ScreenOpeners::open(OpenerName::SALE_BILL_PICKER, w, pick);
         }},
    };
}

// Every row of the main window's opener table, as its menu entry or key
// opens it; the lists and reports over this financial year.
QList<FitCase> openerCases()
{
    // Cases are collected in opener table order, with at most one per kind of date filter action.
    QList<FitCase> cases;
    // The date filter's actions open the one date filter, with its ledger
    // field or without: one action of each kind stands for the rest.
    QList<bool> filterKinds;
    for (const OpenerRow &row : openerTable()) {
        if (row.isDateFilterAction) {
            // filterKinds can only hold true and false, so at most two date filter rows become
            // cases. With three such rows showing the ledger and two not, the first of each kind
            // is kept and the other three are skipped.
            if (filterKinds.contains(row.ledgerShown))
                continue;
            filterKinds << row.ledgerShown;
        }
        const Opener id = row.id;
        // Falls back to the row's name when it has no title. The result names both the QTest row
        // and the screenshot file.
        const QString name = row.title.isEmpty() ? row.name : row.title;
        cases.append({name, [id](MainWindow *w) {
                          // Every opener gets the same arguments, built fresh on each call: the
                          // financial year, the customer, and Opener::SaleReport as then.
                          OpenerArguments arguments;
                          arguments.startDate = yearStart();
                          arguments.endDate = yearEnd();
                          arguments.ledger = masters().customer;
                          arguments.then = Opener::SaleReport;
                          return w->openScreen(id, arguments);
                      }});
    }
    return cases;
}

const QList<FitCase> &allCases()
{
    // Built once, on the first call: the opener table's cases first, then the pickers and forms.
    // Because it is static, an index stored by a data row finds the same case in the test.
    static const QList<FitCase> cases = openerCases() + pickersAndForms();
    return cases;
}

// A window's visible rectangle on the desktop: a screen's white frame (the
// strip around it only carries the frame's shadow), else the window itself.
QRect visibleRect(QWidget *window)
{
    // A Screen's visible frame is its direct child named "screen". Measuring that child's global
    // position and size keeps the shadow strip around it from failing the check.
    if (qobject_cast<Screen *>(window)) {
        if (auto *frame = window->findChild<QWidget *>(QStringLiteral("screen"), Qt::FindDirectChildrenOnly))
            return QRect(frame->mapToGlobal(QPoint(0, 0)), frame->size());
    }
    // For any other window, frameGeometry includes the frame the window system adds, so a title
    // bar above the top edge counts as outside.
    return window->frameGeometry();
}

QString describe(QWidget *window)
{
    // The result reads like ModifyStock at 200,96 size 960x576, with the header's title in quotes
    // after the class name when the Screen has a header label.
    QString title = window->metaObject()->className();
    if (auto *screen = qobject_cast<Screen *>(window); screen && screen->headerLabel())
        title += QStringLiteral(" \"%1\"").arg(screen->headerLabel()->title());
    const QRect r = visibleRect(window);
    return QStringLiteral("%1 at %2,%3 size %4x%5").arg(title).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

class TestScreenFit : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestSupport::ClockPin> clock;
    // The one main window every case opens on, built in initTestCase and reset in cleanupTestCase
    // before the clock pin.
    std::unique_ptr<MainWindow> window;
    // The display the window was last laid out for. It starts as an invalid QSize, so the first
    // layOutFor call always lays out.
    QSize laidOutFor;

    // The counter's screen as the program sets itself up for it at start:
    // the display factor and the style sheet of that height, the main
    // window covering the screen.
    void layOutFor(const QSize &display)
    {
        // Rows are ordered by display, so this lays out once when the 1366x768 rows begin and once
        // for 1920x1080. namesShowAtTheCountersSize switches back to 1366x768.
        if (laidOutFor == display)
            return;
        Platform::setPrimaryScreenSizeOverride(display);
        // Applied after the override, so the sheet and factor match this height: the small sheet
        // and 0.71 at 768, the full sheet and 1 at 1080.
        ProgramStart::applyStyleSheet();
        // Cleared first so a maximized or full screen state cannot size the window in place of the
        // geometry set next.
        window->setWindowState(Qt::WindowNoState);
        window->setGeometry(QRect(QPoint(0, 0), display));
        // Lets the resize and relayout happen before any case measures against the window.
        QApplication::processEvents();
        laidOutFor = display;
    }

private slots:
    void initTestCase()
    {
        ProgramStart::setDefaultLocale();
        QApplication::setQuitOnLastWindowClosed(false);
        AppTest::newInstallation();
        // The switches are written as "TRUE" before startWindow, so the window is created with all
        // of these features on.
        for (const char *featureSwitch :
             {"ENABLE_HSN", "ENABLE_RATAIL_SALE", "ENABLE_WHOLESALE", "ENABLE_STOCK_ISSUE", "ENABLE_STOCK_RECIPIENT",
              "ENABLE_PURCHASE_RETURN", "ENABLE_RETAILSALE_RETURN", "ENABLE_WHOLESALE_RETURN", "ENABLE_PAYMENT",
              "ENABLE_RECEIPT"})
            AppTest::setSwitch(QString::fromLatin1(featureSwitch), QStringLiteral("TRUE"));
        // Pinned before the fixtures and the bill are stored, and held in a member so it lasts
        // until cleanupTestCase.
        clock.reset(new TestSupport::ClockPin(TestSupport::indiaTime(2024, 6, 10, 11, 30)));
        AppTest::storeProfile();
        window = AppTest::startWindow();
        QVERIFY(window);

        Fixtures::ItemFields fields;
        fields.name = QStringLiteral("HIMALAYA NEEM FACE WASH 150 ML");
        fields.company = QStringLiteral("HIMALAYA WELLNESS");
        fields.barcode = QStringLiteral("8901138511180");
        masters().item = Fixtures::makeItem(fields);
        ItemStockDelegate lot = masters().item.stock;
        // The copy gets ID -1 and its own batch number and barcode, and is stored as a second lot
        // of the same item; the check below confirms it got an ID.
        lot.ID = -1;
        lot.BATCH_NO = QStringLiteral("00002");
        lot.BARCODE = QStringLiteral("8901138511197");
        masters().secondLot = Fixtures::makeStockLot(lot);
        masters().customer = Fixtures::makeLedger(QStringLiteral("SREE KRISHNA PROVISION STORES"));
        masters().supplier = Fixtures::makeLedger(QStringLiteral("KERALA CONSUMER GOODS DISTRIBUTORS"),
                                                  LedgerGroupName::SUNDRY_CREDITORS);
        // IDs above 0 show the item, its second lot and the customer were stored before any case
        // opens a screen on them.
        QVERIFY(masters().item.item.ID > 0);
        QVERIFY(masters().secondLot.ID > 0);
        QVERIFY(masters().customer.ID > 0);
        // One wholesale bill, so that the sales reports have a row to show.
        const TransactionItemDelegate sold = Fixtures::itemLine(masters().item, QStringLiteral("2"),
                                                                QStringLiteral("1,360.00"));
        // Quantities and amounts are passed as text; the time is given in milliseconds since the
        // epoch, earlier on the pinned day.
        QVERIFY(Transaction::instance()->postWholeSale(masters().customer, {sold}, QStringLiteral("1360.00"),
                                                       QStringLiteral("0.00"), QStringLiteral("0.00"),
                                                       QStringLiteral("0.00"), QStringLiteral("WS0001"), QString(),
                                                       TestSupport::indiaTime(2024, 6, 10, 11, 0).toMSecsSinceEpoch(),
                                                       TaxMode::INCLUSIVE));
    }

    void cleanupTestCase()
    {
        // Screens are closed before the main window they are parented to is destroyed, and the
        // clock pin is released last. The style sheet is cleared so nothing stays styled for the
        // rest of the process.
        AppTest::closeScreens();
        window.reset();
        clock.reset();
        qApp->setStyleSheet(QString());
    }

    // QtTest runs cleanup after every row, passed or failed, so one row's screens are closed
    // before the next row opens its own.
    void cleanup() { AppTest::closeScreens(); }

    void everyScreenLiesInsideTheWindow_data()
    {
        // Each row carries an index, not the FitCase, because a std::function cannot go into a
        // QTest column. Row names read like "1366x768 new ledger".
        QTest::addColumn<QSize>("display");
        QTest::addColumn<int>("index");
        for (const QSize &display : {QSize(1366, 768), QSize(1920, 1080)}) {
            for (int i = 0; i < allCases().size(); ++i) {
                const QString row = QStringLiteral("%1x%2 %3").arg(display.width()).arg(display.height())
                                        .arg(allCases().at(i).name);
                QTest::newRow(qPrintable(row)) << display << i;
            }
        }
    }

    void everyScreenLiesInsideTheWindow()
    {
        QFETCH(QSize, display);
        QFETCH(int, index);
        layOutFor(display);
        QCOMPARE(window->geometry(), QRect(QPoint(0, 0), display));
        const FitCase &fit = allCases().at(index);
        // A question a screen asks on opening is answered with Esc.
        std::unique_ptr<TestSupport::DialogAnswerer> answerer;
        // Dialog cases get no answerer, since it would press Esc on the very box being measured.
        if (!fit.isDialog)
            answerer = std::make_unique<TestSupport::DialogAnswerer>(Qt::Key_Escape);

        QWidget *opened = fit.open(window.get());
        QVERIFY2(opened, "nothing opened");
        // QTRY_VERIFY polls until the window is visible, processing events between tries.
        QTRY_VERIFY(opened->isVisible());
        QApplication::processEvents();

        const QRect inside = window->geometry();
        QStringList outside;
        int checked = 0;
        // Every visible top-level window other than the main window is checked, including any
        // question the opened screen raised beside the widget returned.
        for (QWidget *shownWindow : TestSupport::visibleWindows()) {
            if (shownWindow == window.get())
                continue;
            ++checked;
            // QRect::contains counts touching edges as inside. At 1366x768, a rectangle at 0,0 of
            // size 1366x768 passes, and one at 1,0 of the same size fails.
            if (!inside.contains(visibleRect(shownWindow)))
                outside << describe(shownWindow);
        }
        // At least one window must have been checked, or an opener that put nothing on screen
        // would pass.
        QVERIFY(checked > 0);
        // Saved before anything is closed, so a failing row's layout is on file.
        TestSupport::saveScreenshot(window.get(), QStringLiteral("fit_") + fit.name, display);
        // Boxes and option lists made by the case are closed here. The toast is left, and screens
        // are closed in cleanup.
        if (fit.isDialog && !qobject_cast<ToastMessage *>(opened))
            opened->close();
        // The failure message lists every window found outside, each as describe() gives it,
        // joined by "; ".
        QVERIFY2(outside.isEmpty(), qPrintable(outside.join(QStringLiteral("; "))));
    }

    void namesShowAtTheCountersSize_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("column");
        // Each row names a screen and the column whose texts run longest there.
        QTest::newRow("lot barcodes") << "lots" << int(BatchTableModel::BARCODE);
        QTest::newRow("sales book party names") << "sales book" << int(SalesBookModel::PARTY_NAME);
        QTest::newRow("sale report item names") << "sale report" << int(PurchaseReportModel::ITEM);
        QTest::newRow("sales summary last heading") << "sales summary" << int(SalesSummaryModel::PROFIT_PERCENT);
    }

    // The column takes what its heading and its texts need at 1366x768, so
    // that a barcode, a party's or an item's name is not cut.
    void namesShowAtTheCountersSize()
    {
        QFETCH(QString, screen);
        QFETCH(int, column);
        layOutFor(QSize(1366, 768));
        QWidget *opened = nullptr;
        BaseTableView *table = nullptr;
        if (screen == "lots") {
            auto *lots = new BatchScreen(BatchScreen::DetailsMode, masters().item.item, false, true, window.get());
            table = lots->tableView();
            opened = lots;
        } else if (screen == "sales book") {
            auto *book = new SalesBookScreen(yearStart(), yearEnd(), window.get());
            table = book->tableView();
            opened = book;
        } else if (screen == "sales summary") {
            auto *summary = new SalesSummaryScreen(yearStart(), yearEnd(), window.get());
            table = summary->tableView();
            opened = summary;
        } else {
            // The else branch is the sale report over all ledgers, given as an empty
            // LedgerDelegate, for the year.
            auto *report = new ReportScreen(ReportScreen::SaleMode, LedgerDelegate(), yearStart(), yearEnd(),
                                            window.get());
            table = report->tableView();
            opened = report;
        }
        opened->show();
        QTRY_VERIFY(opened->isVisible());
        QApplication::processEvents();
        // The second lot and the posted bill give each table at least one row, so widths are
        // measured against real texts rather than an empty table.
        QVERIFY(table->model()->rowCount() > 0);
        TestSupport::saveScreenshot(opened, QStringLiteral("names_") + screen, QSize(1366, 768));

        QHeaderView *header = table->horizontalHeader();
        // The width the column was laid out with must hold at least the size its heading asks for.
        const int width = header->sectionSize(column);
        QVERIFY2(header->sectionSizeHint(column) <= width,
                 qPrintable(QString("heading needs %1, has %2").arg(header->sectionSizeHint(column)).arg(width)));
        // What the delegate asks for the column's longest text of the rows.
        const int needed = static_cast<QAbstractItemView *>(table)->sizeHintForColumn(column);
        QVERIFY2(needed <= width, qPrintable(QString("texts need %1, have %2").arg(needed).arg(width)));
        // The columns share the table's width: nothing lies beyond its edge.
        int total = 0;
        // Hidden columns count as zero. For example, visible widths 300, 450 and 560 sum to 1310,
        // which fails in a 1300-wide viewport.
        for (int c = 0; c < header->count(); ++c)
            total += header->isSectionHidden(c) ? 0 : header->sectionSize(c);
        QVERIFY(total <= table->viewport()->width());
    }
};

VORNDAL_TEST_MAIN_WIDGETS(TestScreenFit)
#include "tst_screenfit.moc"
