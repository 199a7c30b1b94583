// The windows with pages by keys alone: the settings window's page list and
// the tabs of "PRINT SETTINGS" turn with Ctrl+Tab / Ctrl+PgDn and back with
// Ctrl+Shift+Tab / Ctrl+PgUp wherever the focus is, the footer names those
// keys, the focused field shows it, Apply says what it did, and the Accounts
// page's keys work as soon as it is chosen.

#include "SettingsTestSupport.h"

#include "AccountsSettings.h"
#include "BaseTableView.h"
#include "ComboBox.h"
#include "ConfigureScreen.h"
#include "DBMaster.h"
#include "DatabaseSettings.h"
#include "FooterWidget.h"
#include "HeaderLabel.h"
#include "LineEdit.h"
#include "NewUser.h"
#include "PrintConfiguration.h"
#include "UserModel.h"

#include <QPointer>
#include <QTabWidget>

using namespace SettingsTest;

namespace {

// The pages of a window as the test turns them: the index shown, the page
// widget shown, and how many there are.
struct Pages
{
    std::function<int()> current;
    std::function<QWidget *()> currentPage;
    int count = 0;
};

Pages pagesOf(QWidget *window)
{
    if (auto *settings = qobject_cast<SettingsWidget *>(window)) {
        return {[settings] { return settings->pageList()->currentRow(); },
                [settings] { return settings->pages()->currentWidget(); }, settings->pageList()->count()};
    }
    auto *printSettings = qobject_cast<ConfigureScreen *>(window);
    return {[printSettings] { return printSettings->tabs()->currentIndex(); },
            [printSettings] { return printSettings->tabs()->currentWidget(); }, printSettings->tabs()->count()};
}

} // namespace

class TestPageKeys : public QObject
{
    Q_OBJECT

    std::unique_ptr<QWidget> owner;
    std::unique_ptr<TestSupport::ClockPin> clock;

    // "settings" (the administrator's six pages), "user settings" (three) or
    // "print settings" (four tabs), shown and active.
    QWidget *openWindow(const QString &which)
    {
        QWidget *window = nullptr;
        if (which == "print settings")
            window = new ConfigureScreen(owner.get());
        else
            window = new SettingsWidget(owner.get(), which == "settings" ? 0 : 2);
        TestSupport::showActive(window);
        return window;
    }

private slots:
    void initTestCase()
    {
        ProgramStart::setDefaultLocale();
        QApplication::setQuitOnLastWindowClosed(false);
        Platform::initResources();
    }

    void init()
    {
        clock.reset(new TestSupport::ClockPin(now()));
        openDatabases();
        Platform::setPrintersOverride({QStringLiteral("HP LaserJet"), QStringLiteral("TVS RP3160")},
                                      QStringLiteral("HP LaserJet"));
        // The counter's screen, as the program sets itself up for it.
        ProgramStart::applyStyleSheet();
        owner.reset(new QWidget);
        owner->resize(1366, 768);
        owner->show();
    }

    void cleanup()
    {
        AppTest::closeScreens();
        owner.reset();
        clock.reset();
        Platform::clearPrintersOverride();
        qApp->setStyleSheet(QString());
    }

    void pagesTurnByKeysWhereverTheFocusIs_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("step");
        const int ctrl = Qt::ControlModifier;
        const int ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
        for (const char *which : {"settings", "user settings", "print settings"}) {
            QTest::addRow("%s Ctrl+Tab", which) << which << int(Qt::Key_Tab) << ctrl << 1;
            QTest::addRow("%s Ctrl+PgDn", which) << which << int(Qt::Key_PageDown) << ctrl << 1;
            QTest::addRow("%s Ctrl+Shift+Tab", which) << which << int(Qt::Key_Backtab) << ctrlShift << -1;
            QTest::addRow("%s Ctrl+Shift+Tab as Tab", which) << which << int(Qt::Key_Tab) << ctrlShift << -1;
            QTest::addRow("%s Ctrl+PgUp", which) << which << int(Qt::Key_PageUp) << ctrl << -1;
        }
    }

    // From a field inside the page, each press shows the next (or the one
    // before) page, round at the ends, and the cursor goes into it.
    void pagesTurnByKeysWhereverTheFocusIs()
    {
        QFETCH(QString, which);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, step);
        QWidget *window = openWindow(which);
        const Pages pages = pagesOf(window);
        QVERIFY(pages.count >= 3);
        QCOMPARE(pages.current(), 0);
        QWidget *field = pages.currentPage()->nextInFocusChain();
        while (!pages.currentPage()->isAncestorOf(field) || !(field->focusPolicy() & Qt::TabFocus)
               || !field->isEnabled())
            field = field->nextInFocusChain();
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());

        QList<int> seen;
        for (int press = 0; press < pages.count; ++press) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            seen << pages.current();
            QWidget *focused = QApplication::focusWidget();
            QVERIFY2(focused && pages.currentPage()->isAncestorOf(focused),
                     qPrintable(QString("page %1: the focus is on %2")
                                    .arg(pages.current())
                                    .arg(focused ? focused->metaObject()->className() : "nothing")));
        }
        QList<int> expected;
        for (int press = 1; press <= pages.count; ++press)
            expected << (step * press % pages.count + pages.count) % pages.count;
        QCOMPARE(seen, expected);
    }

    // The page list: the cursor is in it when the window opens, the arrows
    // choose the page, Ctrl+Tab turns the page with the cursor staying in
    // the list, Tab goes into the page and round to the list again.
    void thePageListIsReachedByKeys()
    {
        auto *settings = static_cast<SettingsWidget *>(openWindow("settings"));
        QListWidget *list = settings->pageList();
        QTRY_VERIFY(list->hasFocus());
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(settings->pages()->currentIndex(), 1);
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(settings->pages()->currentIndex(), 2);
        QTest::keyClick(list, Qt::Key_Up);
        QCOMPARE(settings->pages()->currentIndex(), 1);
        QTest::keyClick(list, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(settings->pages()->currentIndex(), 2);
        QVERIFY(list->hasFocus());
        QTest::keyClick(list, Qt::Key_PageUp, Qt::ControlModifier);
        QCOMPARE(settings->pages()->currentIndex(), 1);
        QVERIFY(list->hasFocus());

        QTest::keyClick(list, Qt::Key_Tab);
        QWidget *inPage = QApplication::focusWidget();
        QVERIFY(inPage && settings->pages()->currentWidget()->isAncestorOf(inPage));
        int presses = 0;
        while (!list->hasFocus() && presses < 60) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            ++presses;
        }
        QVERIFY2(list->hasFocus(), "Tab never came back to the page list");
        QVERIFY(settings->applyButton()->focusPolicy() & Qt::TabFocus);
    }

    void footersNameThePageKeys_data()
    {
        QTest::addColumn<QString>("which");
        QTest::newRow("settings") << "settings";
        QTest::newRow("print settings") << "print settings";
    }

    void footersNameThePageKeys()
    {
        QFETCH(QString, which);
        auto *window = static_cast<Screen *>(openWindow(which));
        const QString footer = TestSupport::labelTexts(window->footerWidget());
        for (const char *named : {"Ctrl+Tab", "PgDn", "Ctrl+Shift+Tab", "PgUp", "Esc"})
            QVERIFY2(footer.contains(QLatin1String(named)), qPrintable(footer));
        SettingsTest::screenshots(window, QStringLiteral("page_keys_") + which);
    }

    void theFocusedFieldShowsOnEveryPage_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<int>("page");
        QTest::newRow("settings as it opens") << "settings" << -1;
        for (int page = 0; page < 6; ++page)
            QTest::addRow("settings page %d", page) << "settings" << page;
        for (int page = 0; page < 4; ++page)
            QTest::addRow("print settings tab %d", page) << "print settings" << page;
    }

    // Where the cursor is when the window opens or a page is turned to, it
    // is seen: the field in the focus colours. In the settings window the
    // cursor starts in the page list; Tab takes it into the page.
    void theFocusedFieldShowsOnEveryPage()
    {
        QFETCH(QString, which);
        QFETCH(int, page);
        QWidget *window = openWindow(which);
        const Pages pages = pagesOf(window);
        QTRY_VERIFY(QApplication::focusWidget());
        if (page >= 0) {
            if (which == "settings")
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            for (int press = 0; press < page; ++press)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown, Qt::ControlModifier);
            QCOMPARE(pages.current(), page);
            QVERIFY(pages.currentPage()->isAncestorOf(QApplication::focusWidget()));
        }
        QWidget *focused = QApplication::focusWidget();
        QVERIFY(focused && focused->isVisible());
        const int shown = TestSupport::focusPixels(focused);
        QVERIFY2(shown >= focused->width() + focused->height(),
                 qPrintable(QString("%1 shows %2 focus pixels").arg(focused->metaObject()->className()).arg(shown)));
        TestSupport::saveScreenshot(window, QStringLiteral("page_focus_%1_%2").arg(which).arg(page), QSize(1366, 768));
    }

    void accountKeysWorkFromThePageList_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("opens");
        QTest::newRow("F2") << int(Qt::Key_F2) << "NEW USER";
        QTest::newRow("F3") << int(Qt::Key_F3) << "MODIFY USER";
        QTest::newRow("F4") << int(Qt::Key_F4) << "ADMIN PASSWORD";
        QTest::newRow("Del") << int(Qt::Key_Delete) << QString();
    }

    // Down to "Accounts" in the page list, then the key at once: no click
    // into the user list first.
    void accountKeysWorkFromThePageList()
    {
        QFETCH(int, key);
        QFETCH(QString, opens);
        UserDelegate user;
        user.USER_NAME = QStringLiteral("RAMESH");
        user.PASSWORD = DBMaster::passwordDigest(QStringLiteral("counter1"));
        QVERIFY(DBMaster::instance()->insertUser(user));
        QStringList before;
        for (const UserDelegate &stored : DBMaster::instance()->users())
            before << stored.USER_NAME;

        auto *settings = static_cast<SettingsWidget *>(openWindow("settings"));
        QListWidget *list = settings->pageList();
        QTRY_VERIFY(list->hasFocus());
        while (list->currentItem()->text() != QLatin1String("Accounts") && list->currentRow() < list->count() - 1)
            QTest::keyClick(list, Qt::Key_Down);
        auto *accounts = qobject_cast<AccountsSettings *>(settings->currentPage());
        QVERIFY(accounts);
        QVERIFY(list->hasFocus());
        const QString highlighted =
            accounts->userModel()->user(accounts->userList()->currentIndex()).USER_NAME;
        QVERIFY(before.contains(highlighted));

        QTest::keyClick(list, Qt::Key(key));
        QStringList after;
        if (opens.isEmpty()) {
            QTRY_COMPARE(accounts->userModel()->rowCount(), before.size() - 1);
            before.removeOne(highlighted);
        } else {
            QTRY_VERIFY(TestSupport::visibleScreen(opens));
            if (key == Qt::Key_F3) {
                auto *form = qobject_cast<NewUser *>(TestSupport::visibleScreen(opens));
                QVERIFY(form);
                QCOMPARE(form->userNameField()->text(), highlighted);
            }
        }
        for (const UserDelegate &stored : DBMaster::instance()->users())
            after << stored.USER_NAME;
        QCOMPARE(after, before);
    }

    // Apply tells that the settings were stored, or what was refused
    // (without the success notice).
    void applySaysWhatItDid()
    {
        auto *settings = static_cast<SettingsWidget *>(openWindow("settings"));
        TestSupport::closeToasts();
        apply(settings);
        QCOMPARE(TestSupport::toastTexts(0), QStringList{"Settings saved"});
        QVERIFY(TestSupport::toastTexts(1).isEmpty());

        TestSupport::closeToasts();
        auto *database = page<DatabaseSettings>(settings, "Database");
        QVERIFY(database);
        database->automaticBackupBox()->setChecked(true);
        database->backupTimeField()->setText(QStringLiteral("25:99"));
        apply(settings);
        QCOMPARE(TestSupport::toastTexts(1), QStringList{"Invalid time"});
        QVERIFY(TestSupport::toastTexts(0).isEmpty());
    }

    void printSettingsApplySaysItStored()
    {
        QPointer<QWidget> window = openWindow("print settings");
        auto *printSettings = static_cast<ConfigureScreen *>(window.data());
        TestSupport::closeToasts();
        QTest::mouseClick(printSettings->applyButton(), Qt::LeftButton);
        QTRY_VERIFY(!window || !window->isVisible());
        QCOMPARE(TestSupport::toastTexts(0), QStringList{"Print settings saved"});
    }
};

VORNDAL_TEST_MAIN_WIDGETS(TestPageKeys)
#include "tst_pagekeys.moc"
