/*
 * Starts the working main window over a stored profile and checks it as the operator meets it. The
 * checks cover which menu entries show for each feature switch and which are enabled, and that
 * every menu letter is unique. Menu keys, hot keys, the hot-key panel and the recent-screens panel
 * must open the same screens at the same size and place. The key map, the panels and the layout
 * sizes are checked too. start installs a probe through which the window reports each opener name
 * it reaches, collected in reached. StandIns give openers factories, so a test can count what was
 * built and with which arguments. A pinned clock fixes the financial-year range, and cleanup
 * closes screens before dropping the window and then the clock.
 */
#include "AccountTransactionModel.h"
#include "AccountTransactionScreeen.h"
#include "AppTestSupport.h"
#include "BaseTableView.h"
#include "Calculator.h"
#include "Clock.h"
#include "CustomHotkeyItemDelegate.h"
#include "DateFilter.h"
#include "HotkeyName.h"
#include "LineEdit.h"
#include "LedgerMaster.h"
#include "Notepad.h"
#include "PixmapWidget.h"
#include "BaseTableView.h"
#include "ProductMaster.h"
#include "RecentScreens.h"
#include "ScreenOpeners.h"
#include "ScreenShots.h"
#include "SelectionComboBox.h"
#include "TitleBar.h"
#include "ToastMessage.h"
#include "TransactionFilterPopup.h"

#include <QAbstractItemView>
#include <QHash>
#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QProgressBar>

#include <functional>

// Lets QTest data columns hold Qt::KeyboardModifiers, as itemListEntries_data and keyMap_data do.
Q_DECLARE_METATYPE(Qt::KeyboardModifiers)

using AppTest::StandIns;

// The working main window: its menus and which entries are enabled, the
// openers with their feature switches and titles, the recent-screens list,
// the key map, the hot-key panel, and the layout's sizes.
class TestMainWindow : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<MainWindow> window;
    // Opener names the window reported through the probe, in order. start empties it, so it holds
    // only what the test itself reached.
    QStringList reached;
    // Pins the time every test sees, so the financial-year range the filter offers is the same on
    // every run. It is reset last in cleanup, after the window is gone.
    std::unique_ptr<TestSupport::ClockPin> clock;

    // A working window over a stored profile, its probe noting every opener.
    void start()
    {
        AppTest::storeProfile();
        window = AppTest::startWindow();
        QVERIFY(window);
        reached.clear();
        // The probe reports an opener's name even when the opener has no screen factory, as
        // recentRowOfAScreenNotBuiltOpensNothing shows. Switches that shape the menus are set
        // before start, or followed by updateUiSensitivities.
        window->setOpenerProbe([this](const QString &name) { reached << name; });
    }

    bool entryVisible(const QString &path) const
    {
        // A missing entry counts as not visible, so a misspelt path fails the same way as a hidden
        // entry.
        QAction *action = window->menuEntry(path);
        return action && action->isVisible();
    }

    static Qt::Key mnemonicOf(const QString &text)
    {
        // The letter after the first ampersand, upper-cased, is the key code. "Purchase Re&turn"
        // gives 'T', which is Qt::Key_T, since Qt's letter keys use upper-case character codes.
        // Text without an ampersand gives Qt::Key_unknown.
        const int at = text.indexOf(QLatin1Char('&'));
        return at < 0 ? Qt::Key_unknown : Qt::Key(text.at(at + 1).toUpper().unicode());
    }

    // Chooses "<menu> > <entry>" as the operator does: Alt and the menu's
    // letter, then the entry's letter (again while another entry of the menu
    // shares it) and Return when it is only marked. Leaves the menu closed.
    void chooseByMenuKeys(const QString &path)
    {
        const QStringList parts = path.split(QStringLiteral(" > "));
        QMenu *menu = nullptr;
        for (QAction *action : window->menuBar()->actions()) {
            if (action->text() == parts.first())
                menu = action->menu();
        }
        // QVERIFY2 inside this helper only returns from it. Callers therefore test
        // QTest::currentTestFailed before going on.
        QVERIFY2(menu, qPrintable(parts.first()));
        // The Alt shortcut reaches the menu bar only while the window is the active one.
        QApplication::setActiveWindow(window.get());
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(window.get(), mnemonicOf(parts.first()), Qt::AltModifier);
        QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), 10000);
        QAction *wanted = window->menuEntry(path);
        // Each press of a letter shared by several entries marks the next of them, so no more
        // presses than the menu has entries reach the wanted one. A unique letter triggers its
        // entry and closes the menu, which ends the loop.
        for (int tries = menu->actions().size(); tries > 0 && menu->isVisible(); --tries) {
            QTest::keyClick(menu, mnemonicOf(parts.last()));
            // The wanted entry is only marked: Return triggers it and closes the menu.
            if (menu->isVisible() && menu->activeAction() == wanted)
                QTest::keyClick(menu, Qt::Key_Return);
        }
        // Still open when no press reached an entry, as happens for a hidden one. Esc closes it so
        // the window takes keys again.
        if (menu->isVisible())
            QTest::keyClick(menu, Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!menu->isVisible(), 10000);
    }

    // What shows over the window under this header title: how many, the
    // first one's size and place and whether the main window holds it;
    // then every screen is closed again.
    QString shownAndClosed(const QString &screenTitle)
    {
        const QList<Screen *> shown = TestSupport::visibleScreens(screenTitle);
        // The result reads like "1 shown, 546x768 at 0,0 over the main window", so one comparison
        // checks count, size, place and parent.
        QString seen = QStringLiteral("%1 shown").arg(shown.size());
        if (!shown.isEmpty()) {
            const Screen *screen = shown.first();
            seen += QStringLiteral(", %1x%2 at %3,%4").arg(screen->width()).arg(screen->height())
                        .arg(screen->x()).arg(screen->y());
            if (screen->parentWidget() == window.get())
                seen += QStringLiteral(" over the main window");
        }
        // Closing every screen lets the next way of opening start from none shown, and makes a
        // second opening count again.
        AppTest::closeScreens();
        return seen;
    }

    // The offscreen desktop is smaller than the counter's screen: the window
    // gets the 1366x768 the masters size themselves on.
    void atCounterSize()
    {
        // Leaves the maximised or full-screen state first; otherwise setGeometry may not give the
        // exact size compared next.
        window->setWindowState(Qt::WindowNoState);
        window->setGeometry(0, 0, 1366, 768);
        QCOMPARE(window->size(), QSize(1366, 768));
    }

    void clickRow(QListWidget *list, const QString &text)
    {
        // Exactly one row must carry the text. The click goes to that row's centre on the
        // viewport, where the list's mouse events arrive.
        const QList<QListWidgetItem *> rows = list->findItems(text, Qt::MatchExactly);
        QCOMPARE(rows.size(), 1);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->visualItemRect(rows.first()).center());
    }

private slots:
    void initTestCase()
    {
        ProgramStart::setDefaultLocale();
        QApplication::setQuitOnLastWindowClosed(false);
    }

    void init()
    {
        AppTest::newInstallation();
        // A new installation for each test, and the clock pinned for it.
        clock.reset(new TestSupport::ClockPin(TestSupport::indiaTime(2025, 3, 15)));
    }

    void cleanup()
    {
        // Screens first, then the window they sit over, then the clock.
        AppTest::closeScreens();
        window.reset();
        clock.reset();
    }

    void defaultMenusShowOnlyWhatIsSwitchedOn()
    {
        // After a new installation, Purchase is the only Transactions document that shows. The
        // other documents, Payment, Receipt and the HSN/SAC master wait for their switches. The
        // bar holds eight menus in this order.
        start();
        const QString t = QStringLiteral("&Transactions > ");
        QVERIFY(entryVisible(t + "&Purchase"));
        for (const char *hidden : {"Sale (&Retail)", "Sale (&Wholesale)", "Stock Issue", "Stock Recipient",
                                   "Purchase Re&turn", "&Sale (Retail) Return", "Sale (W&holesale) Return"})
            QVERIFY2(!entryVisible(t + hidden), hidden);
        QVERIFY(!entryVisible("&Accounts > &Payment"));
        QVERIFY(!entryVisible("&Accounts > &Receipt"));
        QVERIFY(!entryVisible("&Masters > &HSN/SAC Master"));
        QStringList menus;
        for (QAction *action : window->menuBar()->actions())
            menus << action->text();
        QCOMPARE(menus, QStringList({"&Masters", "&Transactions", "&Stocks", "&Accounts", "&Books", "&Reports",
                                     "T&ools", "&Help"}));
        TestSupport::saveScreenshots(window.get(), QStringLiteral("mainwindow_working"));
    }

    void switchesShowTheirEntries_data()
    {
        QTest::addColumn<QString>("featureSwitch");
        QTest::addColumn<QString>("path");
        // Each row names a switch and the one entry it shows. The switch names are used as
        // written, ENABLE_RATAIL_SALE included, and double as data tags.
        const QList<QPair<const char *, const char *>> entries = {
            {"ENABLE_HSN", "&Masters > &HSN/SAC Master"},
            {"ENABLE_RATAIL_SALE", "&Transactions > Sale (&Retail)"},
            {"ENABLE_WHOLESALE", "&Transactions > Sale (&Wholesale)"},
            {"ENABLE_STOCK_ISSUE", "&Transactions > Stock Issue"},
            {"ENABLE_STOCK_RECIPIENT", "&Transactions > Stock Recipient"},
            {"ENABLE_PURCHASE_RETURN", "&Transactions > Purchase Re&turn"},
            {"ENABLE_RETAILSALE_RETURN", "&Transactions > &Sale (Retail) Return"},
            {"ENABLE_WHOLESALE_RETURN", "&Transactions > Sale (W&holesale) Return"},
            {"ENABLE_PAYMENT", "&Accounts > &Payment"},
            {"ENABLE_RECEIPT", "&Accounts > &Receipt"},
        };
        for (const auto &entry : entries)
            QTest::newRow(entry.first) << QString::fromLatin1(entry.first) << QString::fromLatin1(entry.second);
    }

    void switchesShowTheirEntries()
    {
        QFETCH(QString, featureSwitch);
        QFETCH(QString, path);
        start();
        // Only the exact text TRUE shows the entry: lower-case true, YES and an absent value hide
        // it. The closing TRUE proves that a refresh shows a hidden entry again.
        for (const QString &value : {QStringLiteral("TRUE"), QStringLiteral("true"), QStringLiteral("YES"),
                                     QString(), QStringLiteral("TRUE")}) {
            AppTest::setSwitch(featureSwitch, value);
            window->updateUiSensitivities();
            QCOMPARE(entryVisible(path), value == QStringLiteral("TRUE"));
        }
    }

    // Every entry of every menu shown, each letter leading to one entry only.
    void menuLettersAreUniqueInEveryMenu()
    {
        // All ten switches go on before start, so every document entry and its submenu is in the
        // menus walked.
        for (const char *featureSwitch :
             {"ENABLE_HSN", "ENABLE_RATAIL_SALE", "ENABLE_WHOLESALE", "ENABLE_STOCK_ISSUE", "ENABLE_STOCK_RECIPIENT",
              "ENABLE_PURCHASE_RETURN", "ENABLE_RETAILSALE_RETURN", "ENABLE_WHOLESALE_RETURN", "ENABLE_PAYMENT",
              "ENABLE_RECEIPT"})
            AppTest::setSwitch(QString::fromLatin1(featureSwitch), QStringLiteral("TRUE"));
        start();
        QStringList clashes;
        int menusSeen = 0;
        // walk counts each action list it visits as one menu and recurses into submenus. It
        // collects clashes as "where: first / second".
        std::function<void(const QString &, const QList<QAction *> &)> walk =
            [&](const QString &where, const QList<QAction *> &actions) {
                ++menusSeen;
                QHash<int, QString> byKey;
                for (QAction *action : actions) {
                    if (action->isSeparator())
                        continue;
                    // Separators are skipped, as are entries without an ampersand, which give an
                    // empty mnemonic.
                    const QKeySequence letter = QKeySequence::mnemonic(action->text());
                    if (!letter.isEmpty()) {
                        // QKeySequence::mnemonic gives Alt plus the letter. Masking off the
                        // modifier bits leaves the bare key, so a 'P' in two entries of one menu
                        // compares equal.
                        const int key = letter[0] & ~int(Qt::KeyboardModifierMask);
                        if (byKey.contains(key))
                            clashes << QStringLiteral("%1: %2 / %3").arg(where, byKey.value(key), action->text());
                        // The latest entry with a letter replaces the earlier one, so a third
                        // entry sharing it is reported against the second.
                        byKey.insert(key, action->text());
                    }
                    if (action->menu())
                        walk(where + QStringLiteral(" > ") + action->text(), action->menu()->actions());
                }
            };
        walk(QStringLiteral("menu bar"), window->menuBar()->actions());
        QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(QStringLiteral("; "))));
        // The bar, its eight menus and the submenus of the documents.
        QCOMPARE(menusSeen, 1 + 8 + 12);
    }

    // The letters that two entries of a menu once shared: one press of the
    // letter reaches the entry that carries it.
    void oneLetterReachesItsEntry_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("key");
        // Letters may repeat across menus, as P in Transactions and Books does. Within one menu,
        // each row's letter must now lead straight to its entry.
        QTest::newRow("purchase") << "&Transactions > &Purchase" << int(Qt::Key_P);
        QTest::newRow("purchase return") << "&Transactions > Purchase Re&turn" << int(Qt::Key_T);
        QTest::newRow("retail return") << "&Transactions > &Sale (Retail) Return" << int(Qt::Key_S);
        QTest::newRow("wholesale return") << "&Transactions > Sale (W&holesale) Return" << int(Qt::Key_H);
        QTest::newRow("company master") << "&Masters > &Company Master" << int(Qt::Key_C);
        QTest::newRow("category master") << "&Masters > Ca&tegory Master" << int(Qt::Key_T);
        QTest::newRow("all payment") << "&Books > All &Payment" << int(Qt::Key_P);
        QTest::newRow("all purchase") << "&Books > All P&urchase" << int(Qt::Key_U);
    }

    void oneLetterReachesItsEntry()
    {
        QFETCH(QString, path);
        QFETCH(int, key);
        // The three return switches go on, so the entries that share letters with Purchase and
        // Sale are in the menu.
        for (const char *featureSwitch : {"ENABLE_PURCHASE_RETURN", "ENABLE_RETAILSALE_RETURN", "ENABLE_WHOLESALE_RETURN"})
            AppTest::setSwitch(QString::fromLatin1(featureSwitch), QStringLiteral("TRUE"));
        start();
        atCounterSize();
        const QString menuTitle = path.section(QStringLiteral(" > "), 0, 0);
        QMenu *menu = nullptr;
        for (QAction *action : window->menuBar()->actions()) {
            if (action->text() == menuTitle)
                menu = action->menu();
        }
        QVERIFY(menu);
        QAction *wanted = window->menuEntry(path);
        QVERIFY(wanted);
        QSignalSpy triggered(wanted, &QAction::triggered);
        QApplication::setActiveWindow(window.get());
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        // Alt with the menu's letter opens the menu. The entry's key is then pressed once only,
        // with no Return.
        QTest::keyClick(window.get(), mnemonicOf(menuTitle), Qt::AltModifier);
        QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), 1000);
        QTest::keyClick(menu, Qt::Key(key));
        // An entry holding a submenu opens the submenu on its letter instead of triggering. Both
        // menus are then closed with Esc in turn.
        if (wanted->menu()) {
            // A submenu opens at once, over its menu.
            QTRY_VERIFY_WITH_TIMEOUT(wanted->menu()->isVisible(), 1000);
            QCOMPARE(menu->activeAction(), wanted);
            QTest::keyClick(wanted->menu(), Qt::Key_Escape);
            QTest::keyClick(menu, Qt::Key_Escape);
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(triggered.count(), 1, 1000);
        }
        QTRY_VERIFY_WITH_TIMEOUT(!menu->isVisible(), 1000);
    }

    void onlyBuiltScreensHaveEnabledEntries_data()
    {
        // Entries that must be enabled in a new installation; each is also triggered once.
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("calculator") << "T&ools > &Calculator" << true;
        QTest::newRow("modify company") << "T&ools > &Modify Company Info" << true;
        QTest::newRow("select year") << "T&ools > Select &F/Y" << true;
        QTest::newRow("exit") << "&Masters > E&xit" << true;
        QTest::newRow("company master") << "&Masters > &Company Master" << true;
        QTest::newRow("ledger openings") << "&Masters > Ledger &Openings" << true;
        QTest::newRow("all ledgers") << "&Books > &All Ledgers" << true;
        QTest::newRow("item master") << "&Masters > &Item Master" << true;
        QTest::newRow("stock openings") << "&Masters > &Stock Openings" << true;
        QTest::newRow("current stocks") << "&Stocks > &Current Stocks" << true;
        QTest::newRow("new purchase") << "&Transactions > &Purchase > &New Purchase" << true;
        QTest::newRow("modify purchase") << "&Transactions > &Purchase > &Modify Purchase" << true;
        QTest::newRow("modify retail sale") << "&Transactions > Sale (&Retail) > &Modify Sale" << true;
        QTest::newRow("modify payment") << "&Accounts > &Payment > &Modify Payment" << true;
        QTest::newRow("all sale") << "&Books > All &Sale" << true;
        QTest::newRow("modify issue") << "&Transactions > Stock Issue > &Modify Issue" << true;
        QTest::newRow("modify recipient") << "&Transactions > Stock Recipient > &Modify Recipient" << true;
        QTest::newRow("modify purchase return") << "&Transactions > Purchase Re&turn > &Modify Return" << true;
        QTest::newRow("modify retail return") << "&Transactions > &Sale (Retail) Return > &Modify Return" << true;
        QTest::newRow("settings") << "T&ools > &Settings" << true;
        QTest::newRow("notes") << "T&ools > &Notepad" << true;
        QTest::newRow("printer") << "T&ools > &Printer Setup" << true;
        QTest::newRow("report") << "&Reports > &Sale Report" << true;
        QTest::newRow("about") << "&Help > &About" << true;
    }

    void onlyBuiltScreensHaveEnabledEntries()
    {
        QFETCH(QString, path);
        QFETCH(bool, enabled);
        start();
        QAction *action = window->menuEntry(path);
        QVERIFY(action);
        QCOMPARE(action->isEnabled(), enabled);
        // Dialogs an entry raises are answered, N by default and Esc for the one titled SELECT
        // USER, so triggering does not wait on a modal question.
        TestSupport::DialogAnswerer answers(Qt::Key_N);
        answers.answer(QStringLiteral("SELECT USER"), Qt::Key_Escape);
        action->trigger();
        if (!enabled)
            QVERIFY(window->visitedTitles().isEmpty());
    }

    void aStandInEnablesItsEntry()
    {
        // Modify Issue needs both of its steps built: the date filter, and the filtered list of
        // stock issues it leads to.
        start();
        StandIns standIns;
        QAction *modify = window->menuEntry("&Transactions > Stock Issue > &Modify Issue");
        // The filter is built, the list of stock issues taken away: the
        // filter's answer would lead nowhere.
        window->setScreenFactory(Opener::FilteredStockIssue, OpenerRow::Factory());
        // The filter alone is built, yet the entry stays disabled because the list it leads to has
        // no factory.
        QVERIFY(window->isEntryEnabled(Opener::DateFilter));
        QVERIFY(!modify->isEnabled());
        standIns.standIn(window.get(), Opener::DateFilter);
        QVERIFY(!modify->isEnabled());
        // With both openers given factories by standIn, the entry is enabled.
        standIns.standIn(window.get(), Opener::FilteredStockIssue);
        QVERIFY(modify->isEnabled());
        modify->trigger();
        // Triggering builds only the first step: a date filter without the ledger row, whose
        // answer goes on to FilteredStockIssue. It also records the entry's title.
        QCOMPARE(reached, QStringList{"dateLedgerFilter modifyStockIssue"});
        QCOMPARE(standIns.built.size(), 1);
        QCOMPARE(standIns.built.first().id, Opener::DateFilter);
        QVERIFY(!standIns.built.first().arguments.ledgerShown);
        QCOMPARE(standIns.built.first().arguments.then, Opener::FilteredStockIssue);
        QCOMPARE(window->visitedTitles(), QStringList{"Modify Issue"});
    }

    void openersRefuseOnlyAnExactFalse_data()
    {
        // Only a switch reading exactly FALSE stops openScreen: absent and lower-case false still
        // open. An opener tied to no switch, here the item master, ignores ENABLE_HSN.
        QTest::addColumn<int>("opener");
        QTest::addColumn<QString>("featureSwitch");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("opens");
        QTest::newRow("sale FALSE") << int(Opener::Sale) << "ENABLE_RATAIL_SALE" << "FALSE" << false;
        QTest::newRow("sale absent") << int(Opener::Sale) << "ENABLE_RATAIL_SALE" << QString() << true;
        QTest::newRow("sale other text") << int(Opener::Sale) << "ENABLE_RATAIL_SALE" << "false" << true;
        QTest::newRow("hsn FALSE") << int(Opener::HsnSacMaster) << "ENABLE_HSN" << "FALSE" << false;
        QTest::newRow("hsn TRUE") << int(Opener::HsnSacMaster) << "ENABLE_HSN" << "TRUE" << true;
        QTest::newRow("wholesale FALSE") << int(Opener::Wholesale) << "ENABLE_WHOLESALE" << "FALSE" << false;
        QTest::newRow("issue FALSE") << int(Opener::StockIssue) << "ENABLE_STOCK_ISSUE" << "FALSE" << false;
        QTest::newRow("recipient FALSE") << int(Opener::StockRecipient) << "ENABLE_STOCK_RECIPIENT" << "FALSE" << false;
        QTest::newRow("payment FALSE") << int(Opener::VoucherPayment) << "ENABLE_PAYMENT" << "FALSE" << false;
        QTest::newRow("receipt absent") << int(Opener::VoucherReceipt) << "ENABLE_RECEIPT" << QString() << true;
        QTest::newRow("item master, any switch") << int(Opener::ItemMaster) << "ENABLE_HSN" << "FALSE" << true;
    }

    void openersRefuseOnlyAnExactFalse()
    {
        QFETCH(int, opener);
        QFETCH(QString, featureSwitch);
        QFETCH(QString, value);
        QFETCH(bool, opens);
        start();
        const auto id = static_cast<Opener>(opener);
        StandIns standIns;
        // The factory is given first, so a refusal shows as nothing built rather than as a missing
        // factory.
        standIns.standIn(window.get(), id);
        AppTest::setSwitch(featureSwitch, value);
        QWidget *shown = window->openScreen(id);
        QCOMPARE(shown != nullptr, opens);
        QCOMPARE(standIns.built.size(), opens ? 1 : 0);
        QCOMPARE(window->visitedTitles().size(), opens ? 1 : 0);
        if (opens) {
            QVERIFY(shown->isVisible());
            // The recorded title is the opener row's own title.
            QCOMPARE(window->visitedTitles().first(), openerRow(id).title);
        }
    }

    void aTitleIsRecordedOnce()
    {
        // Two triggers build two screens but record the title and its recent row only once.
        start();
        StandIns standIns;
        standIns.standIn(window.get(), Opener::ItemMaster);
        window->menuEntry("&Masters > &Item Master")->trigger();
        window->menuEntry("&Masters > &Item Master")->trigger();
        QCOMPARE(standIns.built.size(), 2);
        QCOMPARE(window->visitedTitles(), QStringList{"Item Master"});
        QCOMPARE(window->recentList()->count(), 1);
        QCOMPARE(window->recentList()->item(0)->text(), QStringLiteral("Item Master"));
    }

    void mastersOpenEveryWay_data()
    {
        QTest::addColumn<QString>("menuPath");
        QTest::addColumn<QString>("hotkey");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("screenTitle");
        QTest::addColumn<QString>("shown");
        // The plain masters show 546 wide and the ledger ones 910. Both are the full 768 high at
        // the window's corner, parented to it, at the size atCounterSize sets. Rows without a hot
        // key pass an empty name and key 0, which skips the hot-key ways.
        const QString list = QStringLiteral("1 shown, 546x768 at 0,0 over the main window");
        const QString wideList = QStringLiteral("1 shown, 910x768 at 0,0 over the main window");
        QTest::newRow("company") << "&Masters > &Company Master" << "Company Master(Ctrl + C)" << int(Qt::Key_C)
                                 << "Company Master" << "COMPANY" << list;
        QTest::newRow("category") << "&Masters > Ca&tegory Master" << QString() << 0 << "Category Master"
                                  << "CATEGORY" << list;
        QTest::newRow("rack number") << "&Masters > &Rack Number Master" << QString() << 0 << "Rack Number Master"
                                     << "RACK NUMBERS" << list;
        QTest::newRow("hsn/sac") << "&Masters > &HSN/SAC Master" << "HSN/SAC Master(Ctrl + H)" << int(Qt::Key_H)
                                 << "HSN/SAC Master" << "HSN/SAC DETAILS" << list;
        QTest::newRow("ledger master") << "&Masters > &Ledger Master" << "Ledger Master(F8)" << int(Qt::Key_F8)
                                       << "Ledger Master" << "LEDGER DETAILS" << wideList;
        QTest::newRow("ledger openings") << "&Masters > Ledger &Openings" << "Ledger Openings(Ctrl + O)"
                                         << int(Qt::Key_O) << "Ledger Openings" << "LEDGER OPENING" << wideList;
        QTest::newRow("all ledgers") << "&Books > &All Ledgers" << "All Ledgers(Ctrl + G)" << int(Qt::Key_G)
                                     << "All Ledgers" << "LEDGER TRANSACTIONS" << wideList;
    }

    // Each master as the operator reaches it: the menu keys, its hot key,
    // its row on the hot-key panel and its row on the recent-screens panel.
    void mastersOpenEveryWay()
    {
        QFETCH(QString, menuPath);
        QFETCH(QString, hotkey);
        QFETCH(int, key);
        QFETCH(QString, title);
        QFETCH(QString, screenTitle);
        QFETCH(QString, shown);
        // HSN is on for its row and both side panels are on. The title is stored as a recent item,
        // so the recent panel has its row from the start.
        AppTest::setSwitch(SettingKey::ENABLE_HSN, QStringLiteral("TRUE"));
        AppTest::setSwitch(SettingKey::ENABLE_HOT_KEYS_WIDGET, QStringLiteral("TRUE"));
        AppTest::setSwitch(SettingKey::ENABLE_RECENT_WIDGET, QStringLiteral("TRUE"));
        AppSettings::instance()->setRecentItems({title});
        if (!hotkey.isEmpty())
            AppTest::assignHotkeys({hotkey});
        start();
        atCounterSize();

        chooseByMenuKeys(menuPath);
        // chooseByMenuKeys reports failure through a QVERIFY that returns only from itself. Stop
        // here rather than check a screen that never opened.
        if (QTest::currentTestFailed())
            return;
        QVERIFY(TestSupport::visibleScreen(screenTitle));
        TestSupport::saveScreenshots(TestSupport::visibleScreen(screenTitle),
                                     QStringLiteral("mainwindow_") + QString::fromLatin1(QTest::currentDataTag()));
        QCOMPARE(shownAndClosed(screenTitle), shown);
        QCOMPARE(window->visitedTitles(), QStringList{title});

        if (!hotkey.isEmpty()) {
            // F8 is pressed alone and every other assigned key with Ctrl, as the hot-key names
            // read.
            const Qt::KeyboardModifiers modifiers = key == Qt::Key_F8 ? Qt::NoModifier : Qt::ControlModifier;
            QTest::keyClick(window.get(), Qt::Key(key), modifiers);
            QCOMPARE(shownAndClosed(screenTitle), shown);
            clickRow(window->hotkeyList(), hotkey);
            QCOMPARE(shownAndClosed(screenTitle), shown);
        }
        clickRow(window->recentList(), title);
        QCOMPARE(shownAndClosed(screenTitle), shown);
        // Four ways in give one recorded title and still one recent row, the stored one.
        QCOMPARE(window->visitedTitles(), QStringList{title});
        QCOMPARE(window->recentList()->count(), 1);
    }

    // The HSN/SAC entry shows only with ENABLE_HSN "TRUE"; its hot key and
    // rows open the master unless the switch reads "FALSE" (as after the
    // first start).
    void hsnMasterFollowsItsSwitch_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("entryShown");
        QTest::addColumn<bool>("opens");
        QTest::newRow("FALSE, as installed") << "FALSE" << false << false;
        QTest::newRow("TRUE") << "TRUE" << true << true;
        QTest::newRow("absent") << QString() << false << true;
    }

    void hsnMasterFollowsItsSwitch()
    {
        QFETCH(QString, value);
        QFETCH(bool, entryShown);
        QFETCH(bool, opens);
        const QString hotkey = QStringLiteral("HSN/SAC Master(Ctrl + H)");
        const QString screenTitle = QStringLiteral("HSN/SAC DETAILS");
        const QString opened = opens ? QStringLiteral("1 shown, 546x768 at 0,0 over the main window")
                                     : QStringLiteral("0 shown");
        // Absent differs from FALSE. The menu hides the entry unless the switch reads TRUE, while
        // the key and the rows refuse only FALSE.
        AppTest::setSwitch(SettingKey::ENABLE_HSN, value);
        AppTest::setSwitch(SettingKey::ENABLE_HOT_KEYS_WIDGET, QStringLiteral("TRUE"));
        AppTest::assignHotkeys({hotkey});
        start();
        atCounterSize();

        QCOMPARE(entryVisible("&Masters > &HSN/SAC Master"), entryShown);
        chooseByMenuKeys("&Masters > &HSN/SAC Master");
        if (QTest::currentTestFailed())
            return;
        // A hidden entry is not reached by the menu keys, so nothing shows.
        QCOMPARE(shownAndClosed(screenTitle), entryShown ? opened : QStringLiteral("0 shown"));
        QTest::keyClick(window.get(), Qt::Key_H, Qt::ControlModifier);
        QCOMPARE(shownAndClosed(screenTitle), opened);
        clickRow(window->hotkeyList(), hotkey);
        QCOMPARE(shownAndClosed(screenTitle), opened);
        // Opening by title follows the same rule as the key and the panel row.
        window->openScreenByTitle(QStringLiteral("HSN/SAC Master"));
        QCOMPARE(shownAndClosed(screenTitle), opened);
        // FALSE leaves no title at all, while an absent switch records the title once over all its
        // openings.
        QCOMPARE(window->visitedTitles(), opens ? QStringList{"HSN/SAC Master"} : QStringList());
    }

    // Enter on a ledger of "All Ledgers" opens that ledger's account
    // transactions over the window.
    void allLedgersEnterOpensTheLedgersTransactions()
    {
        start();
        atCounterSize();
        window->menuEntry("&Books > &All Ledgers")->trigger();
        auto *list = qobject_cast<LedgerMaster *>(TestSupport::visibleScreen(QStringLiteral("LEDGER TRANSACTIONS")));
        QVERIFY(list);
        // The ledger-transactions opener is registered by name once the window is up.
        QVERIFY(ScreenOpeners::isRegistered(OpenerName::LEDGER_TRANSACTIONS));
        // Enter needs a current row to act on. In a new installation that row is the CASH ledger
        // with id 1, as checked below.
        QVERIFY(list->view()->currentIndex().isValid());
        QTest::keyClick(list->view(), Qt::Key_Return);
        auto *transactions =
            qobject_cast<AccountTransactionScreeen *>(TestSupport::visibleScreen(QStringLiteral("ACCOUNT TRANSACTIONS")));
        QVERIFY(transactions);
        QCOMPARE(transactions->mode(), int(AccountTransactionModes::LedgerTransactions));
        QCOMPARE(transactions->ledger().LEDGER_NAME, QStringLiteral("CASH"));
        QCOMPARE(transactions->model()->ledgerId(), 1);
        // Opened over the main window and sized to it.
        QCOMPARE(transactions->parentWidget(), window.get());
        QCOMPARE(transactions->size(), window->size());
        TestSupport::saveScreenshots(transactions, QStringLiteral("mainwindow_ledgertransactions"));
    }

    void booksOpenTheLists_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("title");
        QTest::newRow("all payment") << "&Books > All &Payment" << int(AccountTransactionModes::Payments)
                                     << "All Payment";
        QTest::newRow("all receipt") << "&Books > All &Receipt" << int(AccountTransactionModes::Receipts)
                                     << "All Receipt";
        QTest::newRow("all purchase") << "&Books > All P&urchase" << int(AccountTransactionModes::Purchases)
                                      << "All Purchase";
        QTest::newRow("all sale") << "&Books > All &Sale" << int(AccountTransactionModes::AllSales) << "All Sale";
    }

    // The Books entries open the whole list of their kind: no range, no
    // ledger.
    void booksOpenTheLists()
    {
        QFETCH(QString, path);
        QFETCH(int, mode);
        QFETCH(QString, title);
        start();
        QAction *entry = window->menuEntry(path);
        QVERIFY2(entry, qPrintable(path));
        QVERIFY(entry->isEnabled());
        entry->trigger();
        auto *list =
            qobject_cast<AccountTransactionScreeen *>(TestSupport::visibleScreen(QStringLiteral("ACCOUNT TRANSACTIONS")));
        QVERIFY(list);
        QCOMPARE(list->mode(), mode);
        // A null start and ledgerId -1 stand for the whole list, with no range and no ledger.
        QVERIFY(list->model()->rangeStart().isNull());
        QCOMPARE(list->model()->ledgerId(), -1);
        QCOMPARE(window->visitedTitles(), QStringList{title});
    }

    void modifyListsThroughTheFilter_data()
    {
        // Sales record only the Modify title. Purchases, payments and receipts also record their
        // All title when the list opens. Purchase needs no switch, since it shows after
        // installation.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("featureSwitch");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("titles");
        QTest::newRow("retail sales") << "&Transactions > Sale (&Retail) > &Modify Sale" << "ENABLE_RATAIL_SALE"
                                      << int(AccountTransactionModes::RetailSales)
                                      << QStringList{"Modify Sale (Retail)"};
        QTest::newRow("wholesale") << "&Transactions > Sale (&Wholesale) > &Modify Sale" << "ENABLE_WHOLESALE"
                                   << int(AccountTransactionModes::WholeSales)
                                   << QStringList{"Modify Sale (Wholesale)"};
        QTest::newRow("purchases") << "&Transactions > &Purchase > &Modify Purchase" << QString()
                                   << int(AccountTransactionModes::Purchases)
                                   << QStringList{"Modify Purchase", "All Purchase"};
        QTest::newRow("payments") << "&Accounts > &Payment > &Modify Payment" << "ENABLE_PAYMENT"
                                  << int(AccountTransactionModes::Payments)
                                  << QStringList{"Modify Payment", "All Payment"};
        QTest::newRow("receipts") << "&Accounts > &Receipt > &Modify Receipt" << "ENABLE_RECEIPT"
                                  << int(AccountTransactionModes::Receipts)
                                  << QStringList{"Modify Receipt", "All Receipt"};
    }

    // A Modify entry asks the filter (ledger row shown) for the range and the
    // ledger; "Year's" and Enter on the ledger field open the list of the
    // financial year so far for every ledger.
    void modifyListsThroughTheFilter()
    {
        QFETCH(QString, path);
        QFETCH(QString, featureSwitch);
        QFETCH(int, mode);
        QFETCH(QStringList, titles);
        if (!featureSwitch.isEmpty())
            AppTest::setSwitch(featureSwitch, QStringLiteral("TRUE"));
        start();
        atCounterSize();
        QAction *entry = window->menuEntry(path);
        QVERIFY2(entry && entry->isEnabled(), qPrintable(path));
        entry->trigger();
        auto *filter = qobject_cast<DateFilter *>(TestSupport::visibleScreen(QStringLiteral("Filter")));
        QVERIFY(filter);
        QVERIFY(filter->isLedgerVisible());
        QCOMPARE(filter->parentWidget(), window.get());
        // The Modify title is recorded as soon as the filter shows, before any answer.
        QCOMPARE(window->visitedTitles(), QStringList{titles.first()});
        // Keys reach the filter only while it is the active window.
        QApplication::setActiveWindow(filter);
        QVERIFY(QTest::qWaitForWindowActive(filter));
        // Y picks the year's range and moves focus to the ledger field.
        QTest::keyClick(filter, Qt::Key_Y);
        QCOMPARE(filter->focusWidget(), filter->ledgerField());
        // The ledger field's popup list is closed first, so Return reaches the field itself. With
        // no ledger chosen, Return means every ledger.
        filter->ledgerField()->hidePopup();
        QTest::keyClick(filter->ledgerField(), Qt::Key_Return);
        auto *list =
            qobject_cast<AccountTransactionScreeen *>(TestSupport::visibleScreen(QStringLiteral("ACCOUNT TRANSACTIONS")));
        QVERIFY(list);
        QCOMPARE(list->mode(), mode);
        // The pinned day lies in the financial year that began on the April first before it. The
        // range therefore runs from that midnight to the last millisecond of the pinned day, with
        // ledgerId -1 for every ledger.
        QCOMPARE(list->model()->rangeStart(), QDateTime(QDate(2024, 4, 1), QTime(0, 0)));
        QCOMPARE(list->model()->rangeEnd(), QDateTime(QDate(2025, 3, 15), QTime(23, 59, 59, 999)));
        QCOMPARE(list->model()->ledgerId(), -1);
        QCOMPARE(window->visitedTitles(), titles);
        TestSupport::saveScreenshots(list, QStringLiteral("mainwindow_modify_") + QString::fromLatin1(QTest::currentDataTag()));
    }

    // "?" opens the find-bill popup; it knows whether anyone logged in.
    void questionMarkFindsABill()
    {
        start();
        // The question mark is sent as Key_Question with Shift, as a keyboard produces it.
        QTest::keyClick(window.get(), Qt::Key_Question, Qt::ShiftModifier);
        auto *popup = qobject_cast<TransactionFilterPopup *>(TestSupport::visibleScreen(QStringLiteral("Filter")));
        QVERIFY(popup);
        QCOMPARE(popup->parentWidget(), window.get());
        TestSupport::saveScreenshots(popup, QStringLiteral("mainwindow_findbill"));
        // Closing the first popup leaves the second as the only Filter screen.
        AppTest::closeScreens();

        // With protection switched on and nobody logged in, it looks nothing up.
        AppTest::setSwitch(SettingKey::ENABLE_PASSWORD_PROTECTION, QStringLiteral("TRUE"));
        QVERIFY(!window->isLoggedIn());
        // Opened straight through its opener, because the switch was set after start and nobody
        // has logged in.
        popup = qobject_cast<TransactionFilterPopup *>(window->openScreen(Opener::TransactionFilter));
        QVERIFY(popup);
        QTest::keyClicks(popup->numberField(), "XYZ-9");
        QTest::keyClick(popup->numberField(), Qt::Key_Return);
        // The lookup of XYZ-9 is refused with the popup's own LOGIN_REFUSAL text.
        QCOMPARE(TestSupport::toastTexts(1), QStringList{TransactionFilterPopup::LOGIN_REFUSAL});
    }

    void itemListEntries_data()
    {
        // Each row pairs an item-list entry with its assigned key, the ProductMaster mode and
        // header title it must open in, and the title it records.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("hotkey");
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("screenTitle");
        QTest::addColumn<QString>("recorded");
        QTest::newRow("item master") << "&Masters > &Item Master" << "Item Master(F9)" << int(Qt::Key_F9)
                                     << Qt::KeyboardModifiers(Qt::NoModifier) << int(ProductMaster::ItemDetails)
                                     << "ITEM DETAILS" << "Item Master";
        QTest::newRow("stock openings") << "&Masters > &Stock Openings" << "Stock Openings(Ctrl + N)" << int(Qt::Key_N)
                                        << Qt::KeyboardModifiers(Qt::ControlModifier)
                                        << int(ProductMaster::ItemOpening) << "ITEM OPENING" << "Stock Openings";
        QTest::newRow("current stocks") << "&Stocks > &Current Stocks" << "Current Stocks(Ctrl + T)" << int(Qt::Key_T)
                                        << Qt::KeyboardModifiers(Qt::ControlModifier)
                                        << int(ProductMaster::CurrentStocks) << "STOCK TRANSACTIONS"
                                        << "Current Stocks";
    }

    // The entry and its assigned key open the item list in its mode over the
    // window, recording the title once; Esc closes it.
    void itemListEntries()
    {
        QFETCH(QString, path);
        QFETCH(QString, hotkey);
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(int, mode);
        QFETCH(QString, screenTitle);
        QFETCH(QString, recorded);
        // Only this row's key is assigned, so no other hot key can open a list.
        AppTest::assignHotkeys({hotkey});
        start();
        // Yields the list only when exactly one screen of the title shows. A second copy opened by
        // the key therefore counts as a failure, and the result is null once Esc has closed the
        // list.
        const auto openList = [&screenTitle] {
            const QList<Screen *> shown = TestSupport::visibleScreens(screenTitle);
            return shown.size() == 1 ? qobject_cast<ProductMaster *>(shown.first()) : nullptr;
        };
        QAction *entry = window->menuEntry(path);
        QVERIFY(entry && entry->isEnabled());
        entry->trigger();
        ProductMaster *list = openList();
        QVERIFY(list);
        QCOMPARE(list->mode(), mode);
        QCOMPARE(list->parentWidget(), window.get());
        QCOMPARE(window->visitedTitles(), QStringList{recorded});
        TestSupport::saveScreenshots(list, QStringLiteral("mainwindow_") + QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_'));
        // Esc on the table closes the list; QTRY waits until it has gone.
        QTest::keyClick(list->tableView(), Qt::Key_Escape);
        QTRY_VERIFY(!openList());

        QTest::keyClick(window.get(), static_cast<Qt::Key>(key), modifiers);
        list = openList();
        QVERIFY(list);
        QCOMPARE(list->mode(), mode);
        // The key opens the same mode again without recording the title a second time.
        QCOMPARE(window->visitedTitles(), QStringList{recorded});
    }

    void allPaymentIsUnfilteredFromBooksAndFilteredFromTheDateFilter()
    {
        // The Books entry passes no range. showAllPayment passes its range and ledger through the
        // arguments the factory from standIn receives, and both openings together record one
        // title.
        start();
        StandIns standIns;
        standIns.standIn(window.get(), Opener::AllPayment);
        window->menuEntry("&Books > All &Payment")->trigger();
        QCOMPARE(standIns.built.size(), 1);
        QVERIFY(standIns.built.at(0).arguments.startDate.isNull());

        LedgerDelegate ledger;
        ledger.ID = 7;
        ledger.LEDGER_NAME = QStringLiteral("RAVI AGENCIES");
        // One second past midnight, so the comparison below proves the range is passed on as given
        // rather than moved to the start of the day.
        const QDateTime from = TestSupport::indiaTime(2024, 4, 1, 0, 0, 1);
        const QDateTime to = TestSupport::indiaTime(2024, 6, 30, 23, 59, 59);
        window->showAllPayment(from, to, ledger);
        QCOMPARE(standIns.built.size(), 2);
        QCOMPARE(standIns.built.at(1).arguments.startDate, from);
        QCOMPARE(standIns.built.at(1).arguments.endDate, to);
        QCOMPARE(standIns.built.at(1).arguments.ledger.ID, qint64(7));
        QCOMPARE(window->visitedTitles(), QStringList{"All Payment"});
    }

    void modifyRecordsItsTitleWhenTheFilterShows()
    {
        start();
        // Set after start and followed by a refresh, so the retail sale entry shows.
        AppTest::setSwitch(SettingKey::ENABLE_RATAIL_SALE, QStringLiteral("TRUE"));
        window->updateUiSensitivities();
        StandIns standIns;
        standIns.standIn(window.get(), Opener::DateFilter);
        standIns.standIn(window.get(), Opener::FilteredRetailSale);
        window->menuEntry("&Transactions > Sale (&Retail) > &Modify Sale")->trigger();
        // The screen standIn built for the date filter shows under the title DateFilter.
        Screen *filter = TestSupport::visibleScreen(QStringLiteral("DateFilter"));
        QVERIFY(filter);
        // Closing the filter without an answer keeps the title, which was recorded when the filter
        // showed.
        filter->close();
        QCOMPARE(window->visitedTitles(), QStringList{"Modify Sale (Retail)"});
        QCOMPARE(standIns.built.first().arguments.then, Opener::FilteredRetailSale);
    }

    void recentListKeepsItsLimit()
    {
        start();
        QCOMPARE(window->recentRowLimit(), 16);
        StandIns standIns;
        QList<Opener> titled;
        // Takes every opener row that records a title and is not a date-filter step. Its
        // unlessFalse switch is turned on so openScreen does not refuse it.
        for (const OpenerRow &row : openerTable()) {
            if (row.recordsTitle && !row.isDateFilterAction) {
                // A document's row opens once its switch is on.
                if (!row.unlessFalse.isEmpty())
                    AppTest::setSwitch(row.unlessFalse, QStringLiteral("TRUE"));
                titled << row.id;
            }
        }
        // Eighteen are needed: two more than the sixteen rows kept.
        QVERIFY(titled.size() >= 18);
        QStringList titles;
        for (int i = 0; i < 18; ++i) {
            standIns.standIn(window.get(), titled.at(i));
            titles << openerRow(titled.at(i)).title;
        }
        // Seventeen openings against a limit of sixteen: the first title drops, the rows are
        // titles 1 to 16, and the last of them is current at row 15.
        for (int i = 0; i < 17; ++i)
            window->openScreen(titled.at(i));
        const auto rows = [this] {
            QStringList texts;
            for (int i = 0; i < window->recentList()->count(); ++i)
                texts << window->recentList()->item(i)->text();
            return texts;
        };
        QCOMPARE(rows(), titles.mid(1, 16));
        QCOMPARE(window->recentList()->currentRow(), 15);

        // On the eighteenth, every visited title missing from the rows is appended in visited
        // order, here title 0 and title 17. The oldest two, titles 1 and 2, drop: 14 + 2 = 16
        // rows.
        window->openScreen(titled.at(17));
        QCOMPARE(rows(), titles.mid(3, 14) + QStringList({titles.at(0), titles.at(17)}));

        // Reopening a recorded title changes nothing, even one dropped earlier.
        window->openScreen(titled.at(1));
        QCOMPARE(rows(), titles.mid(3, 14) + QStringList({titles.at(0), titles.at(17)}));
    }

    void storedRecentListIsShownInFull()
    {
        // Twenty stored titles all show at start, more than the sixteen kept when titles are
        // appended. The last row is current.
        QStringList stored;
        for (int i = 0; i < 20; ++i)
            stored << QStringLiteral("Screen %1").arg(i);
        AppSettings::instance()->setRecentItems(stored);
        setSetting(SettingKey::ENABLE_RECENT_WIDGET, QStringLiteral("TRUE"), SettingKey::SETTINGS);
        start();
        QCOMPARE(window->recentList()->count(), 20);
        QCOMPARE(window->recentList()->currentRow(), 19);
        QVERIFY(window->recentList()->isVisible());
    }

    void recentRowOfAScreenNotBuiltOpensNothing()
    {
        AppSettings::instance()->setRecentItems({QStringLiteral("New Recipient"), QStringLiteral("Modify Issue")});
        setSetting(SettingKey::ENABLE_RECENT_WIDGET, QStringLiteral("TRUE"), SettingKey::SETTINGS);
        setSetting(SettingKey::ENABLE_STOCK_RECIPIENT, QStringLiteral("TRUE"), SettingKey::SETTINGS);
        start();
        // Screens not built yet: rows without a factory.
        window->setScreenFactory(Opener::StockRecipient, OpenerRow::Factory());
        window->setScreenFactory(Opener::FilteredStockIssue, OpenerRow::Factory());
        QListWidget *list = window->recentList();
        // With no factories, the rows still reach their openers, as reached shows, but nothing is
        // built and no title is recorded. Once standIn gives a factory, the same row builds and
        // records.
        for (int row = 0; row < 2; ++row) {
            const QRect rect = list->visualItemRect(list->item(row));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
        }
        QCOMPARE(reached, QStringList({"showStockRecipient", "dateLedgerFilter modifyStockIssue"}));
        QVERIFY(window->visitedTitles().isEmpty());

        StandIns standIns;
        standIns.standIn(window.get(), Opener::StockRecipient);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->visualItemRect(list->item(0)).center());
        QCOMPARE(standIns.built.size(), 1);
        QCOMPARE(window->visitedTitles(), QStringList{"New Recipient"});
    }

    void keyMap_data()
    {
        // expected is the one opener name the probe must report, empty for none. Assigned document
        // keys act only while assigned and with their switch TRUE, while the HSN master's Ctrl+H
        // also opens with its switch absent. Shift leaves F4 working, but an extra Shift on Ctrl+C
        // or Meta on Ctrl+Alt+Shift+W stops the key. Return, keypad Enter, F10, F11, ?, Ctrl+X,
        // Ctrl+Z and Ctrl+Alt+Shift+W act with nothing assigned.
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QString>("switchOn");
        QTest::addColumn<QStringList>("assigned");
        QTest::addColumn<QString>("expected");
        const Qt::KeyboardModifiers none = Qt::NoModifier;
        const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
        const QStringList sale = {QStringLiteral("New Sale (Retail)(F2)")};
        const QStringList purchase = {QStringLiteral("New Purchase(F4)")};
        const QStringList company = {QStringLiteral("Company Master(Ctrl + C)")};
        QTest::newRow("F2 assigned, switch absent") << int(Qt::Key_F2) << none << QString() << sale << QString();
        QTest::newRow("F2 assigned, switch on") << int(Qt::Key_F2) << none << "ENABLE_RATAIL_SALE" << sale << "showSale";
        QTest::newRow("F2 unassigned, switch on") << int(Qt::Key_F2) << none << "ENABLE_RATAIL_SALE" << QStringList()
                                                  << QString();
        QTest::newRow("F4") << int(Qt::Key_F4) << none << QString() << purchase << "showPurchase";
        QTest::newRow("Shift+F4") << int(Qt::Key_F4) << Qt::KeyboardModifiers(Qt::ShiftModifier) << QString()
                                  << purchase << "showPurchase";
        QTest::newRow("F4 unassigned") << int(Qt::Key_F4) << none << QString() << QStringList() << QString();
        QTest::newRow("Ctrl+C") << int(Qt::Key_C) << ctrl << QString() << company << "showCompanyMaster";
        QTest::newRow("Ctrl+Shift+C") << int(Qt::Key_C) << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier)
                                      << QString() << company << QString();
        QTest::newRow("C alone") << int(Qt::Key_C) << none << QString() << company << QString();
        QTest::newRow("F3") << int(Qt::Key_F3) << none << "ENABLE_RATAIL_SALE"
                            << QStringList{"Modify Sale (Retail)(F3)"} << "dateLedgerFilter modifyRetailSale";
        QTest::newRow("F5") << int(Qt::Key_F5) << none << QString() << QStringList{"Modify Purchase(F5)"}
                            << "dateLedgerFilter modifyPurchase";
        QTest::newRow("F6 switch absent") << int(Qt::Key_F6) << none << QString()
                                          << QStringList{"New Receipt(F6)"} << QString();
        QTest::newRow("F7") << int(Qt::Key_F7) << none << "ENABLE_PAYMENT" << QStringList{"New Payment(F7)"}
                            << "showVoucherPayment";
        QTest::newRow("F8") << int(Qt::Key_F8) << none << QString() << QStringList{"Ledger Master(F8)"}
                            << "showLedgerMaster";
        QTest::newRow("F9") << int(Qt::Key_F9) << none << QString() << QStringList{"Item Master(F9)"}
                            << "showItemMaster";
        QTest::newRow("Ctrl+H, switch absent") << int(Qt::Key_H) << ctrl << QString()
                                               << QStringList{"HSN/SAC Master(Ctrl + H)"} << "showHSNSACMaster";
        QTest::newRow("Ctrl+J") << int(Qt::Key_J) << ctrl << "ENABLE_WHOLESALE"
                                << QStringList{"Modify Sale (Wholesale)(Ctrl + J)"} << "dateLedgerFilter modifyWholesale";
        QTest::newRow("Ctrl+W") << int(Qt::Key_W) << ctrl << "ENABLE_WHOLESALE"
                                << QStringList{"New Sale (Wholesale)(Ctrl + W)"} << "showWholesale";
        QTest::newRow("Ctrl+E") << int(Qt::Key_E) << ctrl << "ENABLE_PAYMENT"
                                << QStringList{"Modify Payment(Ctrl + E)"} << "dateLedgerFilter modifyPayment";
        QTest::newRow("Ctrl+M") << int(Qt::Key_M) << ctrl << QString() << QStringList{"All Payment(Ctrl + M)"}
                                << "showAllPayment";
        QTest::newRow("Ctrl+U") << int(Qt::Key_U) << ctrl << QString() << QStringList{"All Sale(Ctrl + U)"}
                                << "showAllSale";
        QTest::newRow("Ctrl+G") << int(Qt::Key_G) << ctrl << QString() << QStringList{"All Ledgers(Ctrl + G)"}
                                << "showLedgerAccountTransaction";
        QTest::newRow("Return") << int(Qt::Key_Return) << none << QString() << QStringList() << "showSale";
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << QString()
                                      << QStringList() << "showSale";
        QTest::newRow("F10") << int(Qt::Key_F10) << none << QString() << QStringList() << "showCalculator";
        QTest::newRow("F11") << int(Qt::Key_F11) << none << QString() << QStringList() << "showNotepad";
        QTest::newRow("?") << int(Qt::Key_Question) << Qt::KeyboardModifiers(Qt::ShiftModifier) << QString()
                           << QStringList() << "showTransactionFilter";
        QTest::newRow("Ctrl+X") << int(Qt::Key_X) << ctrl << QString() << QStringList() << "showSettings";
        QTest::newRow("Ctrl+Z") << int(Qt::Key_Z) << ctrl << QString() << QStringList() << "showAbout";
        QTest::newRow("Ctrl+Alt+Shift+W")
            << int(Qt::Key_W) << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier)
            << QString() << QStringList() << "showDealerForm";
        QTest::newRow("Ctrl+Alt+Shift+Meta+W")
            << int(Qt::Key_W)
            << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier | Qt::MetaModifier)
            << QString() << QStringList() << QString();
    }

    void keyMap()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, switchOn);
        QFETCH(QStringList, assigned);
        QFETCH(QString, expected);
        AppTest::assignHotkeys(assigned);
        if (!switchOn.isEmpty())
            AppTest::setSwitch(switchOn, QStringLiteral("TRUE"));
        // Retail sale is TRUE only for the rows naming it and absent for all others. Return and
        // keypad Enter are therefore checked with the switch absent, not as installed.
        AppTest::setSwitch(SettingKey::ENABLE_RATAIL_SALE, switchOn == "ENABLE_RATAIL_SALE" ? "TRUE" : QString());
        start();
        // The settings key asks who is asking: nobody answers.
        TestSupport::DialogAnswerer answers(Qt::Key_Escape);
        QTest::keyClick(window.get(), static_cast<Qt::Key>(key), modifiers);
        // Exactly the expected name, or nothing at all.
        QCOMPARE(reached, expected.isEmpty() ? QStringList() : QStringList{expected});
    }

    void calculatorAndNotepadOpenOverTheWindow()
    {
        start();
        QTest::keyClick(window.get(), Qt::Key_F10);
        QTRY_VERIFY(Calculator::isOpen());
        TestSupport::saveScreenshots(window.get(), QStringLiteral("mainwindow_calculator"));
        AppTest::closeScreens();
        QTest::keyClick(window.get(), Qt::Key_F11);
        QTRY_VERIFY(Notepad::isOpen());
        // Neither tool records a title.
        QVERIFY(window->visitedTitles().isEmpty());
    }

    void hotkeyPanelListsTheAssignedKeys()
    {
        AppTest::assignHotkeys({QStringLiteral("Item Master(F9)"), QStringLiteral("New Sale (Retail)(F2)"),
                                QStringLiteral("HSN/SAC Master(Ctrl + H)")});
        setSetting(SettingKey::ENABLE_HOT_KEYS_WIDGET, QStringLiteral("TRUE"), SettingKey::SETTINGS);
        start();
        QListWidget *list = window->hotkeyList();
        QVERIFY(list->isVisible());
        // Rows follow the order of assignment, so the F2 name is the second row.
        QCOMPARE(list->count(), 3);
        QCOMPARE(list->item(1)->text(), QStringLiteral("New Sale (Retail)(F2)"));
        // isHotkeyAssigned matches the bracketed key text exactly, case included.
        QVERIFY(window->isHotkeyAssigned(QStringLiteral("(F2)")));
        QVERIFY(!window->isHotkeyAssigned(QStringLiteral("(f2)")));
        QVERIFY(!window->isHotkeyAssigned(QStringLiteral("(F4)")));
        TestSupport::saveScreenshots(window.get(), QStringLiteral("mainwindow_hotkeys"));

        // F2 acts only with the switch "TRUE"; a click on its row opens it
        // whenever the switch does not read "FALSE".
        QTest::keyClick(window.get(), Qt::Key_F2);
        QVERIFY(reached.isEmpty());
        // Clicking rows 1 and 2, the F2 sale and the HSN master, makes the probe report both.
        for (int row : {1, 2}) {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                              list->visualItemRect(list->item(row)).center());
        }
        QCOMPARE(reached, QStringList({"showSale", "showHSNSACMaster"}));
    }

    void hotkeyRowWithoutAKeyOpensNothing()
    {
        // A row whose text carries no bracketed key opens nothing when slotOpenScreen acts on the
        // current row.
        start();
        window->hotkeyList()->addItem(QStringLiteral("Item Master"));
        window->hotkeyList()->setCurrentRow(0);
        window->slotOpenScreen();
        QVERIFY(reached.isEmpty());
    }

    void hotkeyNames_data()
    {
        // keyText is the trailing bracketed key, or the whole name when there is none. title drops
        // the key and trims spaces. screenTitle is empty when no key follows a title, and a name
        // that is only a key has no title part.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("keyText");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("screenTitle");
        QTest::newRow("F key") << "New Sale (Retail)(F2)" << "(F2)" << "New Sale (Retail)" << "New Sale (Retail)";
        QTest::newRow("Ctrl key") << "Modify Sale (Wholesale)(Ctrl + J)" << "(Ctrl + J)" << "Modify Sale (Wholesale)"
                                  << "Modify Sale (Wholesale)";
        QTest::newRow("slash in title") << "HSN/SAC Master(Ctrl + H)" << "(Ctrl + H)" << "HSN/SAC Master"
                                        << "HSN/SAC Master";
        QTest::newRow("spaces") << "  Item Master (F9)  " << "(F9)" << "Item Master" << "Item Master";
        QTest::newRow("no key") << "Item Master" << "Item Master" << "Item Master" << QString();
        QTest::newRow("Ctrl first") << "(Ctrl + C)" << "(Ctrl + C)" << "(Ctrl + C)" << QString();
    }

    void hotkeyNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, keyText);
        QFETCH(QString, title);
        QFETCH(QString, screenTitle);
        QCOMPARE(HotkeyName::keyText(name), keyText);
        QCOMPARE(HotkeyName::title(name), title);
        QCOMPARE(HotkeyName::screenTitle(name), screenTitle);
    }

    void hotkeyRowPainting()
    {
        CustomHotkeyItemDelegate delegate;
        QListWidget list;
        list.addItem(QStringLiteral("New Purchase(F4)"));
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, 300, 10);
        // The delegate asks for 40 pixels per row, whatever height the option carries, here 10.
        QCOMPARE(delegate.sizeHint(option, list.model()->index(0, 0)).height(), 40);

        // Under the mouse the row turns light blue.
        const auto render = [&](bool hovered) {
            QImage image(300, 40, QImage::Format_ARGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            QStyleOptionViewItem row;
            row.rect = QRect(0, 0, 300, 40);
            row.font = list.font();
            row.palette = list.palette();
            row.state = QStyle::State_Enabled | (hovered ? QStyle::State_MouseOver : QStyle::State_None);
            delegate.paint(&painter, row, list.model()->index(0, 0));
            return image;
        };
        const QImage plain = render(false);
        const QImage hovered = render(true);
        QVERIFY(plain != hovered);
        const QColor blue(CustomHotkeyItemDelegate::HOVER_COLOUR);
        int near = 0;
        // One sample every third pixel along the middle line gives 100 samples. More than 10
        // within 24 of HOVER_COLOUR in each channel shows the hover colour was painted.
        for (int x = 0; x < 300; x += 3) {
            const QColor c = hovered.pixelColor(x, 20);
            if (qAbs(c.red() - blue.red()) < 24 && qAbs(c.green() - blue.green()) < 24 && qAbs(c.blue() - blue.blue()) < 24)
                ++near;
        }
        QVERIFY2(near > 10, qPrintable(QString::number(near)));
    }

    void recentScreensUpdate_data()
    {
        // update appends every visited title missing from the rows, in visited order, then keeps
        // the last limit rows; appended tells whether anything was added. In the last row A and D
        // are missing: B, C, A, D trimmed to two gives A, D.
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("visited");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("appended");
        QTest::newRow("nothing new") << QStringList{"A", "B"} << QStringList{"B"} << 16 << QStringList{"A", "B"} << false;
        QTest::newRow("appends") << QStringList{"A"} << QStringList{"B", "C"} << 16 << QStringList{"A", "B", "C"} << true;
        QTest::newRow("drops oldest") << QStringList{"A", "B"} << QStringList{"C"} << 2 << QStringList{"B", "C"} << true;
        QTest::newRow("dropped title returns") << QStringList{"B", "C"} << QStringList{"A", "B", "C", "D"} << 2
                                               << QStringList{"A", "D"} << true;
    }

    void recentScreensUpdate()
    {
        QFETCH(QStringList, rows);
        QFETCH(QStringList, visited);
        QFETCH(int, limit);
        QFETCH(QStringList, expected);
        QFETCH(bool, appended);
        const RecentScreens::Update update = RecentScreens::update(rows, visited, limit);
        QCOMPARE(update.rows, expected);
        QCOMPARE(update.appended, appended);
    }

    void progressBarStaysCentred()
    {
        // A bare window that was never started: its progress bar is visible with the range 1 to 4.
        auto bare = std::make_unique<MainWindow>();
        QProgressBar *bar = bare->progressBar();
        QVERIFY(!bar->isHidden());
        QCOMPARE(bar->minimum(), 1);
        QCOMPARE(bar->maximum(), 4);
        bar->hide();
        bare->setWindowState(Qt::WindowNoState);
        bare->resize(1000, 700);
        QResizeEvent resize(QSize(1000, 700), QSize(1366, 768));
        // The resize event is sent directly, so the handler runs at once. It centres the bar even
        // while hidden: for 1000x700 the top left is half the size less half the bar's.
        QApplication::sendEvent(bare.get(), &resize);
        QCOMPARE(bar->pos(), QPoint(500 - bar->width() / 2, 350 - bar->height() / 2));
    }

    void smallScreenScalesThePanels()
    {
        // A display factor of 0.71 gives the three information panels 120 pixels of height, the
        // menu bar's holder 35, and the recent list 14-pixel text. The recent panel gets 17
        // percent of 1366, int(232.22) = 232.
        setSetting(SettingKey::DISPLAY_RESOLUTION_FACTOR, QStringLiteral("0.71"), QString());
        setSetting(SettingKey::ENABLE_RECENT_WIDGET, QStringLiteral("TRUE"), SettingKey::SETTINGS);
        start();
        for (const char *name : {"company-info", "authorized-dealer-info", "marketing-team-info"}) {
            QWidget *panel = window->findChild<QWidget *>(QString::fromLatin1(name));
            QVERIFY(panel);
            QCOMPARE(panel->height(), 120);
        }
        QCOMPARE(window->menuBar()->parentWidget()->height(), 35);
        QVERIFY(window->recentList()->styleSheet().contains(QStringLiteral("font-size: 14px")));
        QCOMPARE(window->findChild<QWidget *>(QStringLiteral("recentWidget"))->width(), int(0.17 * 1366));
        TestSupport::saveScreenshots(window.get(), QStringLiteral("mainwindow_small"));
    }

    void panelsShowTheProfileAndTheDealer()
    {
        // No storeProfile here: the company inserted below and an empty dealer are what the window
        // shows.
        AppSettings::instance()->createMasterDatabase();
        CompanyInformationDelegate company = AppTest::profile(QStringLiteral("SHREE TRADERS"));
        company.GSTIN.clear();
        company.ADDRESS_TWO = QStringLiteral("Kochi");
        DBMaster::instance()->insertCompanyInformation(company);
        DealerDelegate dealer;
        dealer.DEALER_NAME = QString();
        DBMaster::instance()->insertDealerInformation(dealer);
        window = AppTest::startWindow();
        QVERIFY(window);
        QWidget *companyPanel = window->findChild<QWidget *>(QStringLiteral("company-info"));
        QWidget *dealerPanel = window->findChild<QWidget *>(QStringLiteral("authorized-dealer-info"));
        const QString texts = TestSupport::labelTexts(companyPanel);
        QVERIFY(texts.contains(QStringLiteral("14, MG Road, Near Bus Stand, Kochi")));
        QVERIFY(texts.contains(QStringLiteral("PHONE: 0484 2201234")));
        // An empty GSTIN leaves no GSTIN text, and ADDRESS_TWO is added after the profile's
        // address with a comma.
        QVERIFY(!texts.contains(QStringLiteral("GSTIN")));
        // A dealer with an empty name keeps the dealer panel hidden.
        QVERIFY(dealerPanel->isHidden());

        dealer.ID = 1;
        dealer.DEALER_NAME = QStringLiteral("KERALA SOFT SOLUTIONS");
        dealer.PINCODE = QStringLiteral("682011");
        dealer.ADDRESS = QStringLiteral("Palarivattom");
        DBMaster::instance()->updateDealerInformation(dealer);
        // slotDealerInfoAdded rereads the dealer. Now that it has a name, the panel shows and
        // joins ADDRESS and PINCODE with a dash.
        window->slotDealerInfoAdded();
        QVERIFY(!dealerPanel->isHidden());
        QVERIFY(TestSupport::labelTexts(dealerPanel).contains(QStringLiteral("Palarivattom - 682011")));
        TestSupport::saveScreenshots(window.get(), QStringLiteral("mainwindow_dealer"));
    }

    void fullScreenSwitchChangesTheWindowState()
    {
        // TRUE starts the window full screen. After FALSE, a refresh leaves full screen for
        // maximised.
        setSetting(SettingKey::ENABLE_FULLSCREEN, QStringLiteral("TRUE"), SettingKey::SETTINGS);
        start();
        QVERIFY(window->windowState() & Qt::WindowFullScreen);
        setSetting(SettingKey::ENABLE_FULLSCREEN, QStringLiteral("FALSE"), SettingKey::SETTINGS);
        window->updateUiSensitivities();
        QVERIFY(window->windowState() & Qt::WindowMaximized);
        QVERIFY(!(window->windowState() & Qt::WindowFullScreen));
    }

    void sidePanelSwitchesWaitForTheNextRefresh()
    {
        start();
        // The hot-key panel ignores updateUiSensitivities in both directions and follows its
        // switch only on updateCompanyInfo.
        QWidget *hotkeys = window->findChild<QWidget *>(QStringLiteral("HotkeysList"));
        QVERIFY(hotkeys->isHidden());
        setSetting(SettingKey::ENABLE_HOT_KEYS_WIDGET, QStringLiteral("TRUE"), SettingKey::SETTINGS);
        window->updateUiSensitivities();
        QVERIFY(hotkeys->isHidden());
        window->updateCompanyInfo();
        QVERIFY(!hotkeys->isHidden());
        setSetting(SettingKey::ENABLE_HOT_KEYS_WIDGET, QStringLiteral("FALSE"), SettingKey::SETTINGS);
        window->updateUiSensitivities();
        QVERIFY(!hotkeys->isHidden());
    }

    void backgroundPictureFromTheDataFolder()
    {
        start();
        QImage picture(40, 20, QImage::Format_RGB32);
        picture.fill(Qt::red);
        // A picture saved as BACKGROUND_IMAGE in the data directory, with no extension, is taken
        // up by the next refresh. The centre of the grabbed widget must show the picture's red.
        QVERIFY(picture.save(AppSettings::dataDirectory() + QStringLiteral("/BACKGROUND_IMAGE"), "PNG"));
        window->updateUiSensitivities();
        const QImage shown = window->backgroundPicture()->grab().toImage();
        const QPoint centre(shown.width() / 2, shown.height() / 2);
        QCOMPARE(shown.pixelColor(centre), QColor(Qt::red));
    }
};

VORNDAL_TEST_MAIN_WIDGETS(TestMainWindow)
#include "tst_mainwindow.moc"
